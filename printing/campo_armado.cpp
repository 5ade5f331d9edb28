// Composing the text of one box from its values (TCampoArmado) and the look-ups
// the values use.
#include <QRegularExpression>

#include "core/dberror.h"
#include "core/fechas.h"
#include "core/numero_letras.h"
#include "core/numeros.h"
#include "documents/mic.h"
#include "masterdata/aduanas.h"
#include "masterdata/lugar_operativo.h"
#include "masterdata/paises.h"
#include "printing/armado_campos.h"
#include "printing/filas_impresion.h"

namespace {

// A value with this name in `campo` prints its own `valor_fijo` instead of a column's text.
const QString kValorFijo = QStringLiteral("VALOR FIJO");
constexpr int kLargoLinea = 240;

// Which composing method is calling `formateo`: Consulta reads the print rows, Texto is handed its
// text by the caller, Campo38 walks the manifest's lines. Some format kinds take their input from
// a different place in each.
enum class Modo { Consulta, Texto, Campo38 };

// What a value's format kind needs besides the value text.
struct Entrada {
    // Built anew for each value, so a number read for one value never reaches the next.
    FilasImpresion &cons;
    ContextoArmado &ctx;
    Modo modo;
    bool hay_numero = false;  // the column's text read as a whole number (Consulta)
    qint64 numero = 0;
    int linea38 = 0;  // the manifest line (Campo38)
};

// Gives 0 both for a real zero and for text that is no int; a caller that must tell them apart
// passes `ok`.
int entero(const QString &v, bool *ok = nullptr)
{
    bool b = false;
    const int n = v.trimmed().toInt(&b);
    if (ok)
        *ok = b;
    return b ? n : 0;
}

// Checks the form only, not the range: a run of digits too long for an int still matches.
bool es_entero(const QString &v)
{
    static const QRegularExpression re("^\\s*-?\\d+\\s*$");
    return re.match(v).hasMatch();
}

// Swaps a code for the text it stands for when the value names one of the two databases; with any
// other base the text passes through unchanged.
QString referencia(const TValor_campo &v, const QString &V, ContextoArmado &ctx)
{
    const QString base = v.base_referencia.trimmed();
    TVlxQuery *q = base == "DNA" ? ctx.consDNA : base == "MIC" ? ctx.consMic : nullptr;
    if (!q)
        return V;
    // The separator keeps neighbouring parts apart: without it, table "AB" with field "C" and
    // table "A" with field "BC" would share one answer.
    const QString clave = base + '\x1f' + v.tabla_referencia + '\x1f' + v.campo_referencia + '\x1f' + V;
    const auto m = ctx.memoria.constFind(clave);
    if (m != ctx.memoria.constEnd())
        return *m;
    const QString r = TCampoArmado::Doy_Valor_Codificado(*q, v.tabla_referencia, v.campo_referencia, V);
    ctx.memoria.insert(clave, r);
    return r;
}

// A look-up's answer, asked once per composition.
template <class F>
QString recuerdo(ContextoArmado &ctx, const QString &clave, F &&pregunta)
{
    // `pregunta` runs only on a miss, and an empty answer is remembered like any other. If it
    // throws, nothing is stored and the next value asks again.
    const auto m = ctx.memoria.constFind(clave);
    if (m != ctx.memoria.constEnd())
        return *m;
    const QString r = pregunta();
    ctx.memoria.insert(clave, r);
    return r;
}

// The package kinds of a CRT's goods lines, read once per CRT.
QString tipo_bulto_crt(ContextoArmado &ctx, int crt, int linea)
{
    const QString clave = "TIPOBULTO\x1f" + QString::number(crt);
    if (!ctx.memoria.contains(clave)) {
        // The bare key marks the CRT as read, so one without goods lines is not queried again for
        // each line asked.
        ctx.memoria.insert(clave, {});
        TVlxQuery &q = *ctx.consMic;
        q.Open({"select linea, tipobulto from TR600003", "where numero = " + QString::number(crt)});
        for (; !q.Eof(); q.Next())
            ctx.memoria.insert(clave + '\x1f' + QString::number(q.Field(0).AsInteger()),
                               q.Field(1).AsString().trimmed());
        q.Close();
    }
    return ctx.memoria.value(clave + '\x1f' + QString::number(linea));
}

// The short copy of a line's description, for a line without the long text
// (written before it was kept): the short copy holds "&" as "&amp;".
QString descripcion_corta(TVlxQuery &q, const QString &linea, int crt)
{
    return TCampoArmado::Doy_Renglones_CRTSHORT(q, linea, crt).replace("&amp;", "&", Qt::CaseInsensitive);
}

// Takes the character at a position counted from the end, the position being in `formato`: with
// "1234" and format "2" it is at(4 - 2), "3". A text shorter than the position gives "0", and a
// position of zero or less gives nothing.
QString busco_caracter(const TValor_campo &v, QString V, bool hay_numero, qint64 numero, ContextoArmado &ctx)
{
    // A negative number is first turned into its customs code, and the character is then taken
    // from that code.
    if (hay_numero && numero < 0 && aduanas)
        V = recuerdo(ctx, "ADUDNA\x1f" + QString::number(numero), [&] { return aduanas->doy_CodigoDNA(int(numero)); });
    bool ok = false;
    const int n = v.formato.trimmed().toInt(&ok);
    if (!ok)
        throw AppError("El formato \"" + v.formato + "\" del campo " + v.campo + " no es un numero entero");
    if (V.size() < n)
        return "0";
    return n > 0 ? QString(V.at(V.size() - n)) : QString();
}

// Runs after `referencia`, so `V` may already be a looked-up text. A kind not listed here leaves
// it as it came.
QString formateo(const TValor_campo &v, QString V, Entrada &e)
{
    const QString &k = v.tipo_formato;
    if (k.isEmpty())
        return V;
    if (k == "PAISZEZEZI") {
        // Text that is not a positive whole number stays as it is, so a name already written out
        // still prints.
        const int c = entero(V);
        if (c > 0 && paises)
            V = paises->doy_nombre(c);
    } else if (k == "LISTA") {
        // The incoming text plays no part: the list is that of the manifest in hand, whose id is
        // in the key because the answer depends on it.
        const int cod = mic ? mic->id() : 0;
        V = recuerdo(e.ctx,
                     "LISTA\x1f" + v.tabla_referencia + '\x1f' + v.campo_referencia + '\x1f' + QString::number(cod),
                     [&] {
                         return TCampoArmado::Doy_Lista_Valores(*e.ctx.consMic, v.tabla_referencia, v.campo_referencia,
                                                                cod);
                     });
    } else if (k == "RENGCRT") {
        try {
            // When composing by manifest line, the goods line is the one being walked; otherwise
            // the value's own text is the line number.
            const QString linea = e.modo == Modo::Campo38 ? QString::number(e.linea38) : V;
            const int c = e.cons.FieldByName("codigoC").AsInteger();
            V = recuerdo(e.ctx, "RENG\x1f" + QString::number(c) + '\x1f' + linea, [&] {
                const QString t = TCampoArmado::Doy_Renglones_CRT(*e.ctx.consMic, linea, c);
                return t.trimmed().isEmpty() ? descripcion_corta(*e.ctx.consMic, linea, c) : t;
            });
        } catch (const std::exception &) {
            // A description that cannot be read leaves the value blank instead of stopping the
            // whole composition.
            V.clear();
        }
    } else if (k == "RENGCRTSHORT") {
        if (e.modo == Modo::Campo38) {
            const int c = e.cons.FieldByName("codigoC").AsInteger();
            const QString linea = QString::number(e.linea38);
            V = recuerdo(e.ctx, "RENGS\x1f" + QString::number(c) + '\x1f' + linea,
                         [&] { return descripcion_corta(*e.ctx.consMic, linea, c); });
        }
    } else if (k == "NOMBREZEZEZI") {
        if (aduanas) {
            const int c = entero(V);
            V = recuerdo(e.ctx, "ADU\x1f" + QString::number(c), [&] { return aduanas->doy_Nombre(c); });
        }
    } else if (k == "NOMBRELUGAROP") {
        if (lugar_operativo) {
            const int c = entero(V);
            V = recuerdo(e.ctx, "LUGAR\x1f" + QString::number(c), [&] { return lugar_operativo->doy_nombre(c); });
        }
    } else if (k == "FECHA") {
        const double d = convierto_fecha(V.trimmed());
        V = d == 0 ? QString() : formato_fecha(d, v.formato);
    } else if (k == "TRUE") {
        // Here `formato` names a column, not a format: the fixed text prints when that column
        // holds 1. FALSE does the same for 0, so a column holding 2 prints nothing under either
        // kind.
        V = e.cons.FieldByName(v.formato).AsInteger() == 1 ? v.valor_fijo : QString();
    } else if (k == "FALSE") {
        V = e.cons.FieldByName(v.formato).AsInteger() == 0 ? v.valor_fijo : QString();
    } else if (k == "BUSCOCHAR") {
        bool hay = e.hay_numero;
        qint64 n = e.numero;
        // In Consulta mode the number was read from the column before any look-up replaced the
        // text; the other modes have only the text at hand.
        if (e.modo != Modo::Consulta)
            n = V.trimmed().toLongLong(&hay);
        V = busco_caracter(v, V, hay, n, e.ctx);
    } else if (k == "FLOAT") {
        // An amount the document does not have prints as nothing.
        if (e.modo != Modo::Campo38) {
            // Reads the column again as a number, so the text in `V` is not used. Campo38 is left
            // out because its package count is already formatted.
            const TVlxField x = e.cons.FieldByName(v.campo);
            V = x.IsNull() || x.AsString().trimmed().isEmpty() ? QString() : formateo_numero(v.formato, x.AsFloat());
        }
    } else if (k == "TEXTO_VALOR") {
        V = importe_en_letras(e.cons.FieldByName(v.formato).AsFloat());
    }
    return V;
}

// Step 1e: a line break ends the line; the box's last value adds the line
// built so far.
void cierro_valor(const TValor_campo &v, bool ultimo, QString &T, QStringList &lineas)
{
    // A last value that also breaks the line must add it once, hence the else: two separate tests
    // would add an empty line after it.
    if (v.baja_linea) {
        lineas << T;
        T.clear();
    } else if (ultimo) {
        lineas << T;
    }
}

}  // namespace

// Moves full lines from `T` to `lineas` until at most 240 characters are left; that rest stays in
// `T`, so the next value goes on from it.
void corto_240(QString &T, QStringList &lineas, bool junto_saltos)
{
    while (T.size() > kLargoLinea) {
        if (junto_saltos)
            T.replace("\r\n", " ");
        // Each joined break shortens the text by one character, so it may now fit. Text that fits
        // from the start never enters the loop and keeps its breaks.
        if (T.size() <= kLargoLinea)
            break;
        const QString P = T.left(kLargoLinea);
        const int blanco = P.lastIndexOf(' ');
        // `k` is how far to step back so that the line ends with its last blank. With that blank
        // at index 200, k is 39, the line takes 201 characters and the rest starts at 201. With no
        // blank, k is 0 and the word is cut at 240.
        const int k = blanco >= 0 ? kLargoLinea - 1 - blanco : 0;
        lineas << (k > 0 ? T.left(kLargoLinea - k) : P);
        T = T.mid(kLargoLinea - k);
    }
}

// Reads a printed amount back: "1,234.50 " gives 1234.5. Two lines "12 " and "34 " join as "12
// 34", which is no number and gives 0.
double leo_importe(const QStringList &lineas)
{
    QString t = lineas.join("\r\n");
    t.remove("\r\n");
    t = t.trimmed();
    t.remove(',');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

// The new value belongs to `valores` and is filled in through the pointer; values print in the
// order they are added.
TValor_campo *TCampoArmado::add_valor()
{
    valores.emplace_back();
    return &valores.back();
}

// Starts with an empty memory, so look-ups are shared within this box only. To share them between
// boxes, pass one context to the other overload.
void TCampoArmado::armo_contenido(QStringList &lineas, FilasImpresion &cons, TVlxQuery &consMic, TVlxQuery &consDNA)
{
    ContextoArmado ctx{&consMic, &consDNA, {}};
    armo_contenido(lineas, cons, ctx);
}

void TCampoArmado::armo_contenido(QStringList &lineas, FilasImpresion &cons, ContextoArmado &ctx)
{
    // Composition starts at the current row, not the first, and the position is put back at the
    // end so that the next box starts from the same row.
    const int inicio = cons.fila();
    const size_t n = valores.size();
    while (!cons.Eof()) {
        // Each row's line starts empty: a value without a line break at the
        // end of the box must not carry one row's text into the next.
        QString T;
        for (size_t i = 0; i < n; ++i) {
            const TValor_campo &v = valores[i];
            Entrada e{cons, ctx, Modo::Consulta};
            QString V;
            // A column the rows do not have falls back to the fixed text instead of failing.
            if (v.campo != kValorFijo && cons.HasField(v.campo)) {
                V = cons.FieldByName(v.campo).AsString();
                e.numero = V.trimmed().toLongLong(&e.hay_numero);
            } else {
                V = v.valor_fijo;
            }
            V = formateo(v, referencia(v, V, ctx), e);
            // The blank is added even after an empty value, so lines end in one. Unlike the other
            // two composing methods, this one does not cut long lines.
            T += V + " ";
            cierro_valor(v, i + 1 == n, T, lineas);
        }
        if (!tieneVariasLineas)
            break;
        cons.Next();
    }
    cons.voy_a(inicio);
}

void TCampoArmado::armo_contenidoSinUsarConsImpr(const QString &valorCampoBD, QStringList &lineas, FilasImpresion &cons,
                                                 ContextoArmado &ctx)
{
    QString T;
    const size_t n = valores.size();
    for (size_t i = 0; i < n; ++i) {
        const TValor_campo &v = valores[i];
        Entrada e{cons, ctx, Modo::Texto};
        // Every value starts from the same given text; what differs between them is the look-up
        // and the format.
        const QString V = formateo(v, referencia(v, valorCampoBD, ctx), e);
        T += V + " ";
        corto_240(T, lineas, true);
        cierro_valor(v, i + 1 == n, T, lineas);
    }
}

void TCampoArmado::armo_contenidoCampo38(QStringList &lineas, FilasImpresion &cons, ContextoArmado &ctx,
                                         const Mic_CRT_t &crt)
{
    const size_t n = valores.size();
    for (const Mic_linea_t &l : crt.lineas) {
        // As in a multi-line box, each manifest line starts empty.
        QString T;
        for (size_t i = 0; i < n; ++i) {
            const TValor_campo &v = valores[i];
            QString V =
                v.campo != kValorFijo && cons.HasField(v.campo) ? cons.FieldByName(v.campo).AsString() : v.valor_fijo;
            // These two come from the manifest line even when the print row has such a column, and
            // are set before the look-up and the format so that both still apply.
            if (v.campo == "CANT_BULTO")
                V = formateo_numero("0.00", l.bultos);
            else if (v.campo == "TIPO_BULTO_DESC")
                V = tipo_bulto_impreso(ctx, crt, l.linea);
            Entrada e{cons, ctx, Modo::Campo38};
            e.linea38 = l.linea;
            V = formateo(v, referencia(v, V, ctx), e);
            T += V + " ";
            // Cutting before the line is closed leaves `cierro_valor` only a rest that fits.
            // Breaks inside the text are kept here.
            corto_240(T, lineas, false);
            cierro_valor(v, i + 1 == n, T, lineas);
        }
    }
}

// With a positive `linea`, the kind of that line, empty if the CRT entry lacks it; otherwise the
// kind all its lines share, empty when they differ or there are none.
QString tipo_bulto_impreso(ContextoArmado &ctx, const Mic_CRT_t &crt, int linea)
{
    const auto de = [&](const Mic_linea_t &l) {
        const QString t = tipo_bulto_crt(ctx, crt.cod_crt, l.linea);
        // The CRT's own goods line comes first; the kind on the manifest line serves only when
        // that is blank.
        return t.isEmpty() ? l.tipoBulto : t;
    };
    if (linea > 0) {
        const Mic_linea_t *l = crt.lineas.get_linea(linea);
        return l ? de(*l) : QString();
    }
    QString r;
    bool primera = true;
    for (const Mic_linea_t &l : crt.lineas) {
        const QString t = de(l);
        // `primera` lets a blank first kind count as a kind: blank followed by "X" differs, where
        // testing `r` for emptiness would let it pass.
        if (!primera && t != r)
            return {};
        r = t;
        primera = false;
    }
    return r;
}

// The first value bound to a column decides, and later ones are not added to it. Only a box
// without such a value has its composed text read back as a number.
double TCampoArmado::importe(const FilasImpresion &cons, const QStringList &lineas) const
{
    for (const TValor_campo &v : valores)
        if (v.campo != kValorFijo && cons.HasField(v.campo))
            return cons.FieldByName(v.campo).AsFloat();
    return leo_importe(lineas);
}

// ---- Look-ups ----

QString TCampoArmado::Doy_Valor_Codificado(TVlxQuery &Consulta, const QString &Tabla, const QString &Campo,
                                           const QString &codigo)
{
    // No code, nothing to look up.
    if (codigo.trimmed().isEmpty())
        return {};
    // A code from the document's text goes into the statement bare only when
    // it is an integer.
    const QString c = es_entero(codigo) ? codigo.trimmed() : Consulta.StrQuoted(codigo);
    try {
        Consulta.Open({"select " + Campo, "from " + Tabla, "where codigo = " + c});
        const QString r = Consulta.Eof() ? QString() : Consulta.FieldByName(Campo).AsString();
        Consulta.Close();
        return r;
    } catch (const DbError &) {
        // A failed statement counts as no answer, so a wrong table or column in a value's setup
        // prints blank instead of stopping the printout.
        Consulta.Close();
        return {};
    }
}

namespace {
// A list item as comma text writes it: in double quotes (inner ones doubled)
// when it is empty or holds a blank, a control character, a comma or a quote.
QString item_coma(const QString &s)
{
    // Quoting an empty item keeps it visible in the joined list.
    bool comillas = s.isEmpty();
    for (QChar c : s)
        if (c <= QChar(' ') || c == ',' || c == '"')
            comillas = true;
    if (!comillas)
        return s;
    QString r = s;
    // For example, a "b" becomes "a ""b""".
    r.replace("\"", "\"\"");
    return "\"" + r + "\"";
}
}  // namespace

// Rows holding A and B C give A,"B C"; no rows, or a failed statement, give an empty text.
QString TCampoArmado::Doy_Lista_Valores(TVlxQuery &Consulta, const QString &Tabla, const QString &Campo, int codigo)
{
    try {
        Consulta.Open({"select " + Campo + " from " + Tabla + " where codigo = " + QString::number(codigo)});
        QStringList l;
        for (; !Consulta.Eof(); Consulta.Next())
            l << item_coma(Consulta.Field(0).AsString());
        Consulta.Close();
        return l.join(',');
    } catch (const DbError &) {
        Consulta.Close();
        return {};
    }
}

QString TCampoArmado::Doy_Renglones_CRT(TVlxQuery &Consulta, const QString &Linea, int codigo)
{
    Consulta.Open({"select texto from TR600127", "where cod_crt = " + QString::number(codigo),
                   "and linea = " + QString::number(entero(Linea)), "order by orden"});
    QString t;
    for (; !Consulta.Eof(); Consulta.Next())
        t += Consulta.Field(0).AsString();
    Consulta.Close();
    // Done after joining, so that a mark split between two rows is still recognised.
    t.replace("&amp9;", "\t", Qt::CaseInsensitive);
    t.replace("&amp10;", "\n", Qt::CaseInsensitive);
    t.replace("&amp13;", "\r", Qt::CaseInsensitive);
    return t;
}

// Returns the description as stored, with its "&amp;" marks; `descripcion_corta` is what turns
// them back.
QString TCampoArmado::Doy_Renglones_CRTSHORT(TVlxQuery &Consulta, const QString &Linea, int codigo)
{
    Consulta.Open({"select descripcion from TR600003", "where numero = " + QString::number(codigo),
                   "and linea = " + QString::number(entero(Linea))});
    const QString r = Consulta.Eof() ? QString() : Consulta.Field(0).AsString();
    Consulta.Close();
    return r;
}

int TCampoArmado::Doy_Origen_CRT(TVlxQuery &Consulta, int codigo)
{
    Consulta.Open({"select origen_mercaderia from TR600004 where codigo = " + QString::number(codigo)});
    // 0 also means that the CRT was not found.
    const int r = Consulta.Eof() ? 0 : Consulta.Field(0).AsInteger();
    Consulta.Close();
    return r;
}
