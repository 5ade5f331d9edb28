#include "printing/impresion.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QStandardPaths>
#include <optional>

#include "core/ajustes.h"
#include "core/dberror.h"
#include "core/mensajes.h"
#include "core/vlx_query.h"
#include "masterdata/empresas.h"
#include "masterdata/paises.h"
#include "printing/armo_impresion.h"
#include "printing/documentos.h"
#include "printing/impresion_impresoras.h"
#include "printing/impresion_opciones.h"
#include "printing/impresion_salida.h"
#include "printing/leyendas.h"

namespace {

// A stored sheet's boxes: name -> lines.
using Hoja = QHash<QString, QStringList>;
Hoja entradas(const Tdatos &t)
{
    Hoja e;
    for (int i = 0; i < t.Count(); ++i)
        e.insert(t.get_item(i)->nombre, t.get_item(i)->datos);
    return e;
}

// A data set filled from a stored sheet: each box's lines, "&#13;&#10;" as
// line breaks; every other field empty.
void lleno(DatosImpresion_t &j, const Hoja &h) { j.Relleno(h, false, true); }
void lleno(DatosImpresion_t &j, const Tdatos &t) { lleno(j, entradas(t)); }

// A box of a stored sheet that the template a print uses draws only in part.
struct CajaCortada {
    QString caja;
    int lineas = 0, dibujadas = 0;
};

// The bound text boxes of a template as its page draws them, kept apart from
// the template (the print job reloads its one template per sheet), to
// measure stored sheets against: every line a sheet holds must be drawn.
class MedidaPlantilla {
public:
    MedidaPlantilla() = default;
    explicit MedidaPlantilla(const PlantillaImpresion_t &t) : nombre(t.Nombre)
    {
        // Text is measured with the fonts of a graphical application only.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return;
        for (int i = 0; i < t.Campos.Count(); ++i) {
            const Campo_t &c = *t.Campos.get_item(i);
            if (c.TipoCampo == "TfrxMemoView" && !c.DataField.trimmed().isEmpty() && objeto_visible(t, c))
                cajas_.push_back({c, caja_de_texto(t, c)});
        }
    }

    // The first bound box whose value, as the sources give it, the page does
    // not draw whole (empty lines after its last text aside); none when
    // every line is drawn.
    std::optional<CajaCortada> cortada(const FuentesRender &f) const
    {
        for (const Caja &c : cajas_) {
            QStringList ignoradas;
            QString texto = texto_objeto(c.campo, f, &ignoradas);
            texto.replace("\r\n", "\n").replace('\r', '\n');
            QStringList parrafos = texto.split('\n');
            while (!parrafos.isEmpty() && parrafos.last().trimmed().isEmpty())
                parrafos.removeLast();
            if (parrafos.isEmpty())
                continue;
            ElementoRender e = c.caja;
            int lineas = 0;
            for (const QString &p : std::as_const(parrafos)) {
                e.texto = p;
                lineas += p.isEmpty() ? 1 : std::max(1, int(lineas_envueltas(e).size()));
            }
            e.texto = parrafos.join('\n');
            const int dibujadas = lineas_que_entran(e);
            if (dibujadas < lineas)
                return CajaCortada{c.campo.DataField.trimmed(), lineas, dibujadas};
        }
        return std::nullopt;
    }

    QString nombre;

private:
    struct Caja {
        Campo_t campo;
        ElementoRender caja;
    };
    std::vector<Caja> cajas_;
};

// The sheet `hoja` of document `doc` ("MIC M-46") holds a box its template
// draws only in part: the user chooses to compose the document again (true)
// or the print is refused, naming the box (PlantillaFaltante, which the batch
// reports before going on with the next document). After a composition made
// for this very template (`rearmada`) it is refused at once.
bool rearmo_o_rechazo(const QString &doc, int hoja, const CajaCortada &c, const QString &plantilla, bool rearmada)
{
    const QString donde = "la casilla " + c.caja + " de la hoja " + QString::number(hoja) +
                          " no entra en la plantilla \"" + plantilla + "\": dibuja " + QString::number(c.dibujadas) +
                          " de sus " + QString::number(c.lineas) + " lineas";
    if (!rearmada &&
        pregunto_confirmacion("La impresion guardada del " + doc + " fue armada para otra plantilla: " + donde +
                              ".\n¿Desea rearmar la impresion? Se arma de nuevo desde el "
                              "documento; lo corregido a mano en ella se pierde."))
        return true;
    throw PlantillaFaltante("No se imprimio el " + doc + ": " + donde + ". Rearme su impresion para imprimirlo.");
}

QString nombre_empresa(int c) { return empresa ? empresa->doy_nombre(c) : QString(); }

AjustePapel ajuste_mic() { return {ajustes::AJUSTO_MIC.marcado(), ajustes::HOJA_MIC.entero()}; }
AjustePapel ajuste_crt() { return {ajustes::AJUSTO_CRT.marcado(), ajustes::HOJA_CRT.entero()}; }

QStringList &faltantes()
{
    static QStringList f;
    return f;
}

// Notes the values a page of template `t` lacked.
void anoto_campos(const PlantillaImpresion_t &t, const PaginaRender &p)
{
    for (const QString &n : p.faltantes())
        anoto_faltante("Campo " + n + " de la plantilla \"" + t.Nombre + "\" (se imprimio vacio)");
}

// A page of a template with its data; what the data do not hold prints
// empty and is noted.
std::unique_ptr<PaginaRender> pagina(const PlantillaImpresion_t &t, const DatosImpresion_t &j)
{
    FuentesRender f;
    f.agrego(&j);
    auto p = std::make_unique<PaginaRender>(t, f);
    anoto_campos(t, *p);
    return p;
}

QString plantilla_faltante(const QString &doc, int pais)
{
    return "No se encontro Plantilla de " + doc + " para esa Empresa y Pais Destino: " + nombre_pais(pais);
}

// Writes the pages to `ruta`; the name (empty for no pages). A file of that
// name, an earlier export, is replaced only when the user says so (empty
// otherwise). AppError "No se pudo guardar el archivo." when it fails.
QString guardo_pdf(const QString &ruta, const std::vector<const PaginaRender *> &paginas, AjustePapel ajuste,
                   const PreguntoParte &pregunto)
{
    if (paginas.empty())
        return {};
    if (QFile::exists(ruta) &&
        !pregunto("El archivo " + QDir::toNativeSeparators(ruta) + " ya existe. ¿Desea reemplazarlo?"))
        return {};
    QFile::remove(ruta);
    if (!escribo_pdf(ruta, paginas, ajuste, QFileInfo(ruta).completeBaseName()))
        throw AppError("No se pudo guardar el archivo.");
    return ruta;
}

// Prints every pass of one sheet, its data set filled already.
void imprimo_pasadas(TDocumento &d, DatosImpresion_t &j, const std::vector<Pasada> &ps, int impresora,
                     AjustePapel ajuste)
{
    d.TotMarcadas = leyendas->CantidadMarcadas();
    d.TotImpresiones = int(ps.size());
    for (d.Copia = 1; d.Copia <= d.TotImpresiones; ++d.Copia) {
        const Pasada &p = ps[size_t(d.Copia - 1)];
        j.Modifico_Valor("Pie", p.pie);
        FuentesRender f;
        f.agrego(&j);
        imprimo_plantilla(d.Plantilla, f, impresora, p.copias, ajuste);
    }
}

// The factory template `codigo` into the job's template; noted as missing
// (`que`) when the reference database lacks it.
bool fabrica(TDocumento &d, int codigo, const QString &que)
{
    if (d.Plantilla.CargoPorCodigoDNA(codigo, true))
        return true;
    anoto_faltante("Plantilla de fabrica " + que + " (codigo " + QString::number(codigo) + ")");
    return false;
}

}  // namespace

std::vector<Pasada> pasadas(const leyendas_t &l, int cantidad_impresiones, const QString &pie_copia,
                            bool vacia_es_copia)
{
    std::vector<Pasada> r;
    const int m = l.CantidadMarcadas();
    for (int i = 0; i < m; ++i) {
        QString pie = l.DoyLyendaXItemMarcado(i);
        if (vacia_es_copia && pie.isEmpty())
            pie = "Copia ";
        r.push_back({pie, cantidad_impresiones});
    }
    if (l.copias > 0)
        r.push_back({pie_copia, l.copias});
    return r;
}

void imprimo_plantilla(const PlantillaImpresion_t &t, const FuentesRender &f, int impresora, int copias,
                       AjustePapel ajuste)
{
    try {
        const PaginaRender p(t, f);
        anoto_campos(t, p);
        const QStringList nombres = impresoras().nombres();
        if (impresora < 0 || impresora >= nombres.size())
            throw AppError("No se encontro la impresora elegida");
        std::unique_ptr<QPrinter> pr = impresoras().abro(nombres[impresora]);
        if (!pr)
            throw AppError("No se pudo abrir la impresora " + nombres[impresora]);
        pr->setCopyCount(std::max(1, copias));
        pr->setDocName(t.Nombre);
        if (!imprimo_paginas(*pr, {&p}, ajuste))
            throw AppError("La impresora " + nombres[impresora] + " no acepto el documento");
        impresoras().impreso(*pr);
    } catch (const AppError &e) {
        throw AppError(kErrorImpresion + e.message());
    }
}

void anoto_faltante(const QString &que)
{
    if (!faltantes().contains(que))
        faltantes() << que;
}

QStringList faltantes_impresion() { return faltantes(); }

QString tomo_aviso_faltantes()
{
    if (faltantes().isEmpty())
        return {};
    const QString texto = "No se pudo imprimir todo; se imprimio el resto. Falta:\n" + faltantes().join("\n");
    faltantes().clear();
    return texto;
}

QString carpeta_pdf()
{
    const QString pdf = ajustes::DIR_PDF.texto().trimmed();
    return pdf.isEmpty() ? carpeta_pdf_documentos() : pdf;
}

QString carpeta_pdf_documentos()
{
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    const QString c = docs + "/Doveziruv PDF";
    if (!QDir(c).exists()) {
        QDir().mkpath(docs);
        QDir().mkdir(c, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return c;
}

int continuaciones_guardadas(DBConn *db, int codigo)
{
    TVlxQuery q(db);
    q.Open({"select max(orden) from TR600023", "where codigo = " + QString::number(codigo) + " and tipo = 3"});
    const int n = q.Eof() ? 0 : q.Field(0).AsInteger();
    q.Close();
    return std::max(0, n);
}

void imprimo_mic(int codigo, const PreguntoOpciones &pregunto)
{
    TDocumento &d = *documentos->get_Doc();
    if (!d.mic.CargoXImpresion(codigo))
        return;
    const mic_t &m = d.mic;
    armo_campos_impresion(m, false);
    const QString doc = "MIC " + m.numero;
    for (bool rearmada = false;; rearmada = true) {
        const int n = continuaciones_guardadas(documentos->BaseCarv, codigo);
        // A layout held from an earlier document (another company's, or a CRT's)
        // is never used: each sheet prints on its own template or not at all.
        const bool con_cont = n > 0 && d.Plantilla.cargo_para_imprimir(m.pais_destino, m.empresa, 3);
        const MedidaPlantilla medida_cont = con_cont ? MedidaPlantilla(d.Plantilla) : MedidaPlantilla();
        const bool con_cara = d.Plantilla.cargo_para_imprimir(m.pais_destino, m.empresa, 1);
        if (!con_cara && !con_cont)
            throw PlantillaFaltante(plantilla_faltante("MIC", m.pais_destino));
        if (!con_cara)
            anoto_faltante(plantilla_faltante("MIC", m.pais_destino));
        if (n > 0 && !con_cont)
            anoto_faltante(plantilla_faltante("Continuacion de MIC", m.pais_destino));
        d.Datos_Impresion.cargo(1, codigo, 0);
        // A composition made again keeps the options chosen for it.
        if (!rearmada) {
            pido_opciones_impresion({nombre_empresa(m.empresa), m.numero, 1, n}, pregunto);
            if (impresion_cancelada())
                return;
        }
        const opciones_impresion_t &o = opciones_impresion;
        const AjustePapel ajuste = ajuste_mic();

        // Every sheet to print is read and measured against its template
        // before anything prints: a stored composition whose lines a
        // template does not draw whole prints nowhere as it is.
        const bool cara = con_cara && o.imprime_caratula;
        if (cara) {
            lleno(d.JuegoDatosMic, d.Datos_Impresion);
            FuentesRender f;
            f.agrego(&d.JuegoDatosMic);
            if (const auto c = MedidaPlantilla(d.Plantilla).cortada(f)) {
                if (rearmo_o_rechazo(doc, 1, *c, d.Plantilla.Nombre, rearmada)) {
                    armo_campos_impresion(m, true);
                    continue;
                }
            }
        }
        std::vector<std::pair<int, Hoja>> continuaciones;
        if (con_cont && o.imprime_continuaciones)
            for (int k = 1; k <= n; ++k) {
                if (o.hoja_continuacion != 0 && k != o.hoja_continuacion)
                    continue;
                d.Datos_Impresion.cargo(3, codigo, k);
                continuaciones.emplace_back(k, entradas(d.Datos_Impresion));
            }
        bool vuelvo = false;
        for (const auto &[k, h] : continuaciones) {
            lleno(d.JuegoDatosMicCrt, h);
            FuentesRender f;
            f.agrego(&d.JuegoDatosMicCrt);
            if (const auto c = medida_cont.cortada(f)) {
                vuelvo = rearmo_o_rechazo(doc, k + 1, *c, medida_cont.nombre, rearmada);
                break;
            }
        }
        if (vuelvo) {
            armo_campos_impresion(m, true);
            continue;
        }

        if (cara)
            imprimo_pasadas(d, d.JuegoDatosMic, pasadas(*leyendas, o.cantidad_impresiones, "Copia", false),
                            o.impresora_doc, ajuste);
        if (continuaciones.empty())
            return;
        d.Plantilla.cargo_para_imprimir(m.pais_destino, m.empresa, 3);
        for (const auto &[k, h] : continuaciones) {
            lleno(d.JuegoDatosMicCrt, h);
            imprimo_pasadas(d, d.JuegoDatosMicCrt, pasadas(*leyendas, o.cantidad_impresiones, "Copia ", true),
                            o.impresora_cont, ajuste);
        }
        return;
    }
}

void imprimo_crt(int codigo, const PreguntoOpciones &pregunto)
{
    TDocumento &d = *documentos->get_Doc();
    if (!d.crt.cargo(codigo))
        return;
    const crt_t &c = d.crt;
    if (!d.Plantilla.cargo_para_imprimir(c.PaisDestino, c.empresa, 2))
        throw PlantillaFaltante(plantilla_faltante("CRT", c.PaisDestino));
    armo_campos_impresion(c, false);
    DatosImpresion_t &j = d.JuegoDatosCrt;
    for (bool rearmada = false;; rearmada = true) {
        d.Datos_Impresion.cargo(2, codigo, 0);
        if (!rearmada) {
            pido_opciones_impresion({nombre_empresa(c.empresa), c.Numero, 2, 0}, pregunto);
            if (impresion_cancelada())
                return;
        }
        lleno(j, d.Datos_Impresion);
        // The stored sheet, measured against the template before it prints.
        FuentesRender f;
        f.agrego(&j);
        const auto cortada = MedidaPlantilla(d.Plantilla).cortada(f);
        if (!cortada)
            break;
        if (rearmo_o_rechazo("CRT " + c.Numero, 1, *cortada, d.Plantilla.Nombre, rearmada))
            armo_campos_impresion(c, true);
    }
    const opciones_impresion_t &o = opciones_impresion;
    // The goods box may name the long description of one line of the CRT.
    const QString caja11 = j.Doy_Valor_x_nombre_campo("CAMPO11-0");
    if (caja11.startsWith("DESCLARGA_"))
        j.Modifico_Valor("CAMPO11-0", d.crt.DoyDescLarga(codigo, caja11.mid(10, 10).trimmed().toInt()));
    imprimo_pasadas(d, j, pasadas(*leyendas, o.cantidad_impresiones, "Copia ", false), o.impresora_doc, ajuste_crt());
}

QString exporto_mic_pdf(const mic_t &m, const PreguntoParte &pregunto)
{
    TDocumento &d = *documentos->get_Doc();
    const AjustePapel ajuste = ajuste_mic();
    const int codigo = m.id();
    const QString ruta = carpeta_pdf() + "/" + QString(m.numero).replace('/', '-') + "_MIC.pdf";
    armo_campos_impresion(m, false);
    const int n = continuaciones_guardadas(documentos->BaseCarv, codigo);

    std::vector<std::unique_ptr<PaginaRender>> paginas;
    if (pregunto("¿Desea exportar MIC Carátula. Numero: " + m.numero + "?") && fabrica(d, 1, "del MIC")) {
        d.Datos_Impresion.cargo(1, codigo, 0);
        lleno(d.JuegoDatosMic, d.Datos_Impresion);
        paginas.push_back(pagina(d.Plantilla, d.JuegoDatosMic));
    }
    if (n > 0 && pregunto("¿Desea exportar continuaciones?") && fabrica(d, 3, "de la continuacion del MIC")) {
        for (int k = 1; k <= n; ++k) {
            d.Datos_Impresion.cargo(3, codigo, k);
            lleno(d.JuegoDatosMicCrt, d.Datos_Impresion);
            paginas.push_back(pagina(d.Plantilla, d.JuegoDatosMicCrt));
        }
    }
    std::vector<const PaginaRender *> ps;
    for (const auto &p : paginas)
        ps.push_back(p.get());
    return guardo_pdf(ruta, ps, ajuste, pregunto);
}

QString exporto_crt_pdf(const crt_t &c, const PreguntoParte &pregunto)
{
    TDocumento &d = *documentos->get_Doc();
    const AjustePapel ajuste = ajuste_crt();
    const QString ruta = carpeta_pdf() + "/" + QString(c.Numero).replace('/', '-') + ".pdf";
    armo_campos_impresion(c, false);
    if (!pregunto("¿Desea exportar CRT. Numero: " + c.Numero + "?"))
        return {};
    if (!fabrica(d, 2, "del CRT"))
        return {};
    d.Datos_Impresion.cargo(2, c.Codigo, 0);
    lleno(d.JuegoDatosCrt, d.Datos_Impresion);
    const auto p = pagina(d.Plantilla, d.JuegoDatosCrt);
    return guardo_pdf(ruta, {p.get()}, ajuste, pregunto);
}

void imprimo_dorso(int codigo, int copias)
{
    TDocumento &d = *documentos->get_Doc();
    const AjustePapel ajuste = ajuste_mic();
    if (!d.Plantilla.CargoPorCodigoDNA(codigo, true))
        throw AppError("No se encontro la plantilla de fabrica " + QString::number(codigo));
    const PaginaRender p(d.Plantilla, FuentesRender{});
    // An empty template would print blank sheets.
    if (p.elementos().empty() && p.fondo().isNull())
        throw AppError("El dorso \"" + d.Plantilla.Nombre +
                       "\" no tiene nada que imprimir: su plantilla esta vacia. Definala en la configuracion de "
                       "impresion de la DNA antes de imprimirlo.");
    QPrinter pr(QPrinter::HighResolution);
    if (!impresoras().dialogo(pr))
        return;
    pr.setCopyCount(std::max(1, copias));
    pr.setDocName(d.Plantilla.Nombre);
    if (!imprimo_paginas(pr, {&p}, ajuste))
        throw AppError(kErrorImpresion + "La impresora no acepto el documento");
    impresoras().impreso(pr);
}
