/*
 * Builds, saves and prints one voucher per key, in list order, through the global `voucher`, which
 * must have been created before. A failure adds a text to a list that is raised as one exception
 * after the loop, so the caller can receive an error although some vouchers were printed, and then
 * gets no count.
 */
#include "messaging/voucher_impresion.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include "core/config.h"
#include "core/dberror.h"
#include "core/mensajes.h"
#include "core/page_buffer.h"
#include "core/registro.h"
#include "messaging/voucher.h"

int imprimo_vouchers(const QList<int> &claves, const QString &carpeta, const ImpresoraVoucher &impresora)
{
    QDir().mkpath(carpeta);
    int impresos = 0;
    QStringList fallas;
    for (int i = 0; i < claves.size(); ++i) {
        QStringList pagina;
        try {
            voucher->ArmarMail(claves[i], pagina);
        } catch (const std::exception &e) {
            fallas << "No se pudo imprimir el voucher del manifiesto " + voucher->numero_manifiesto(claves[i]) + ".\r" +
                          texto_excepcion(e);
            continue;
        }
        TPageBuffer b;
        b.SourceFromString(pagina.join("\r\n"));
        // The name follows the position in the list, not the key, so another run into the same
        // folder uses rep0.html, rep1.html and so on again.
        const QString archivo = carpeta + "/rep" + QString::number(i) + ".html";
        if (!b.SaveContentInFile(archivo)) {
            fallas << "No se pudo escribir el archivo " + archivo + ".";
            continue;
        }
        std::unique_ptr<QPrinter> pr = impresora ? impresora() : nullptr;
        if (!pr) {
            fallas << "No hay impresora para imprimir los vouchers.";
            // The page of this key is already saved; the later keys are neither built nor saved.
            break;
        }
        QTextDocument doc;
        doc.setHtml(b.Content());
        doc.print(pr.get());
        ++impresos;
    }
    if (!fallas.isEmpty())
        throw AppError(fallas.join("\r"));
    return impresos;
}

QString carpeta_vouchers() { return config && !config->dir_temp.isEmpty() ? config->dir_temp : doy_dir_temp(); }

std::unique_ptr<QPrinter> impresora_predeterminada()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}
