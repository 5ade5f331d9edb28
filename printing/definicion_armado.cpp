/*
 * Turns the text of a box definition into its list of values and back. valores_de_definicion
 * checks the line lengths, cuts each line with separo_tags, and makes one value per token, asking
 * the callback for a tag's references and formato_valido about its format. definicion_de_valores
 * goes the other way. Both directions rely on baja_linea, which marks the value that closes a
 * printed line.
 */
#include "printing/definicion_armado.h"

#include <QRegularExpression>

ErrorDefinicion::ErrorDefinicion(int l, const QString &m) : std::runtime_error(m.toStdString()), linea(l), mensaje(m) {}

QStringList separo_tags(const QString &linea)
{
    QStringList tokens;
    QString resto = linea;
    // Each pass removes at least one character, so the loop ends. "Total: [FLETE] USD" gives
    // "Total: ", then "[FLETE]", and the rest " USD" is added after the loop.
    while (resto.contains('[') && resto.contains(']')) {
        if (resto.startsWith('[')) {
            const int cierre = resto.indexOf(']');
            tokens << resto.left(cierre + 1);
            resto = resto.mid(cierre + 1);
        } else {
            const int apertura = resto.indexOf('[');
            tokens << resto.left(apertura);
            resto = resto.mid(apertura);
        }
    }
    if (!resto.isEmpty())
        tokens << resto;
    return tokens;
}

QStringList definicion_de_valores(const std::vector<TValor_campo> &valores)
{
    QStringList lineas;
    QString actual;
    for (const TValor_campo &v : valores) {
        // The marker for fixed text is compared without regard to case; any other campo is written
        // as a tag, and its valor_fijo is not shown.
        if (v.campo.toUpper() != "VALOR FIJO")
            actual += "[" + v.campo + "]";
        else
            actual += v.valor_fijo;
        if (v.baja_linea) {
            lineas << actual;
            actual.clear();
        }
    }
    // Values after the last baja_linea still form a line of their own.
    if (!actual.isEmpty())
        lineas << actual;
    return lineas;
}

bool formato_valido(const QString &tipo_formato, const QString &formato)
{
    const QString t = tipo_formato.trimmed().toUpper();
    if (t == "FLOAT") {
        // Digits, then groups of a separator and exactly three places, then an optional separator
        // with zeros. "#,##0.00" matches as "#", ",##0", ".00"; "#,#0" is refused, as ",#0" is
        // neither a full group nor all zeros. An empty format is accepted.
        static const QRegularExpression picture(R"(^[#0]+([.,][#0]{3})*([.,]0+)?$)");
        return formato.isEmpty() || picture.match(formato.trimmed()).hasMatch();
    }
    if (t == "BUSCOCHAR") {
        bool ok = false;
        // An empty text is no number and is refused here, unlike for FLOAT; "0" is accepted and
        // "-1" is not.
        const int n = formato.trimmed().toInt(&ok);
        return ok && n >= 0;
    }
    return true;
}

std::vector<TValor_campo> valores_de_definicion(const QStringList &lineas, const QSet<QString> &columnas,
                                                const ReferenciasDeTag &referencias)
{
    // The last line that is too long is the one named, as the user fixes them from the bottom.
    for (int i = lineas.size() - 1; i >= 0; --i)
        if (lineas.at(i).size() >= kLargoLineaDefinicion)
            throw ErrorDefinicion(i + 1, "La linea numero " + QString::number(i + 1) + " sobrepasa el largo admitido");
    std::vector<TValor_campo> valores;
    for (int i = 0; i < lineas.size(); ++i) {
        const QStringList tokens = separo_tags(lineas.at(i));
        for (int k = 0; k < tokens.size(); ++k) {
            const QString &t = tokens.at(k);
            TValor_campo v;
            // separo_tags never leaves both brackets in a fixed text, so a token holding both is a
            // tag, and mid() strips its first and last characters.
            if (!(t.contains('[') && t.contains(']'))) {
                v.campo = "VALOR FIJO";
                v.valor_fijo = t;
            } else {
                const QString tag = t.mid(1, t.size() - 2);
                if (!columnas.isEmpty() && !columnas.contains(tag))
                    throw ErrorDefinicion(i + 1, "La linea numero " + QString::number(i + 1) + " usa el dato [" + tag +
                                                     "], que no es un dato de este documento");
                const TArmado_campos::Referencias r = referencias(tag);
                if (!formato_valido(r.tipof, r.formato))
                    throw ErrorDefinicion(i + 1, "La linea numero " + QString::number(i + 1) + " usa el formato \"" +
                                                     r.formato + "\" que no sirve para " + r.tipof);
                v.campo = tag;
                v.tabla_referencia = r.tabla;
                v.campo_referencia = r.campo;
                v.base_referencia = r.base;
                v.tipo_formato = r.tipof;
                v.formato = r.formato;
                v.valor_fijo = r.valor;
            }
            // Only the last token ends the line: of the three values of "Total: [FLETE] USD", just
            // " USD" gets the mark.
            v.baja_linea = k == tokens.size() - 1;
            valores.push_back(v);
        }
    }
    return valores;
}
