/*
 * Cuts delimited texts into pieces and reads single settings from ini files or the per-user store.
 * The list functions all rest on the appending `separo_lista`. Settings are looked up in the
 * user's store first and in the program's ini file second, while saving writes to the user's store
 * alone.
 */
#include "printing/listas_texto.h"

#include <QFile>

#include "core/ini.h"
#include "core/registro.h"
#include "platform/archivos_protegidos.h"

// Appends to `lista` without clearing it, so pieces already there stay in front.
void separo_lista(QStringList &lista, const QString &texto, const QString &delimitador)
{
    // Delimiters outside quotes become "|"; the text is then cut at every "|".
    QString marcado;
    marcado.reserve(texto.size());
    bool dentro = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'"')
            dentro = !dentro;
        if (!dentro && !delimitador.isEmpty() && texto.mid(i, delimitador.size()) == delimitador) {
            marcado += u'|';
            // The loop's own step adds the last one, so a delimiter of three characters advances
            // three in all.
            i += delimitador.size() - 1;
            continue;
        }
        marcado += c;
    }
    const QStringList piezas = marcado.split(u'|');
    for (qsizetype i = 0; i < piezas.size(); ++i) {
        QString p = piezas[i];
        p.remove(u'"');
        // Only the last piece is dropped when blank: with ";" as delimiter, "a;;b;" gives "a", ""
        // and "b".
        if (i == piezas.size() - 1 && p.trimmed().isEmpty())
            break;
        lista << p;
    }
}

QStringList separo_lista(const QString &texto, const QString &delimitador)
{
    QStringList l;
    separo_lista(l, texto, delimitador);
    return l;
}

QString doy_campo_lista(const QString &texto, int n, const QString &delimitador, bool recorto)
{
    if (texto.isEmpty() || n < 1)
        return {};
    const QStringList l = separo_lista(texto, delimitador);
    // Because a blank last piece is not counted, asking for the third of "a;b;" ends here.
    if (l.size() < n)
        return {};
    return recorto ? l[n - 1].trimmed() : l[n - 1];
}

QString leo_valor_ini(const QString &archivo, const QString &seccion, const QString &clave)
{
    const QString ruta = busco_archivo_ini(archivo);
    QFile f(ruta);
    if (ruta.isEmpty() || !abro_archivo_usuario(f).isEmpty())
        return {};
    QString texto = QString::fromUtf8(f.readAll());
    texto.replace("\r\n", "\n");
    const QStringList lineas = texto.split(u'\n');
    const QString cabecera = ("[" + seccion + "]").toUpper();
    const QString k = clave.toUpper();
    qsizetype i = 0;
    while (i < lineas.size() && lineas[i].toUpper() != cabecera)
        ++i;
    // Steps past the header line first. When no header matched, `i` is already at the end and the
    // loop does not run.
    for (++i; i < lineas.size(); ++i) {
        const qsizetype igual = lineas[i].indexOf(u'=');
        if (igual >= 0 && lineas[i].left(igual).toUpper() == k)
            return lineas[i].mid(igual + 1);
    }
    return {};
}

namespace {
QString clave_cfg(const QString &seccion) { return nombre_programa().toUpper() + "\\CFG\\" + seccion; }
}  // namespace

QString leo_valor_cfg(const QString &seccion, const QString &nombre)
{
    const QString v = leo_texto_clave(clave_cfg(seccion), nombre);
    // An empty stored value counts as missing, so saving an empty text brings the ini file's value
    // back.
    return v.isEmpty() ? leo_valor_ini(QString(), seccion, nombre) : v;
}

void salvo_valor_cfg(const QString &seccion, const QString &nombre, const QString &valor)
{
    grabo_texto_clave(clave_cfg(seccion), nombre, valor);
}
