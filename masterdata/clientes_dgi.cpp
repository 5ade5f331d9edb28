/*
 * Cuts, normalizes and classifies client data for electronic invoicing. Each function works on its
 * arguments alone, so no load or call order matters. The client classes use them to set an
 * addendum, normalize a document number or map its type.
 */
#include "masterdata/clientes_dgi.h"

QStringList corto_adenda(const QString &texto)
{
    QStringList lineas;
    // Cuts by position, not at words or line breaks: 500 characters give lines of 240, 240 and 20.
    for (int i = 0; i < texto.size(); i += kLargoLineaAdenda)
        lineas << texto.mid(i, kLargoLineaAdenda);
    return lineas;
}

QString normalizo_cedula_para_dgi(const QString &numero)
{
    QString digitos;
    for (const QChar c : numero)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    // Read as a whole number: leading zeros go; no digit at all reads as 0.
    int i = 0;
    // Stops one short of the end, so "000" keeps its last zero and gives "0".
    while (i < digitos.size() - 1 && digitos[i] == QLatin1Char('0'))
        ++i;
    digitos = digitos.mid(i);
    return digitos.isEmpty() ? QStringLiteral("0") : digitos;
}

int tipo_documento_efact(int tipo_documento)
{
    switch (tipo_documento) {
    case 6:
        return 5;
    case 4:
        return 2;
    case 2:
        return 3;
    default:
        return 0;
    }
}

int tipo_dgi_de_tipo_documento(int tipo_documento)
{
    switch (tipo_documento) {
    case 1:
        return 3;
    case 2:
        return 2;
    case 3:
        return 5;
    default:
        return 0;
    }
}

bool es_cedula(int tipo_documento_dgi, int cod_ci)
{
    // A tax authority type that is set wins over the code: (2, 1) is false, (0, 1) is true.
    return tipo_documento_dgi != 0 ? tipo_documento_dgi == 3 : cod_ci == 1;
}

bool es_ruc(int tipo_documento_dgi, int cod_ruc)
{
    return tipo_documento_dgi != 0 ? tipo_documento_dgi == 2 : cod_ruc == 2;
}

QString faltantes_datos_dgi(const QString &direccion, const QString &ciudad, int pais)
{
    // Blanks alone count as missing, and the checks go on after a hit, so one text lists
    // everything.
    QString r;
    if (direccion.trimmed().isEmpty())
        r += QStringLiteral("Debe indicar Direccion del Receptor") + QChar('\r');
    if (ciudad.trimmed().isEmpty())
        r += QStringLiteral("Debe indicar Ciudad del Receptor") + QChar('\r');
    if (pais == 0)
        r += QStringLiteral("Debe indicar Pais del Receptor") + QChar('\r');
    return r;
}
