/*
 * Turns a goods line's description from the typed text into its two stored forms and back: a short
 * cleaned text on the line's own row, and the whole text, with tabs and line breaks coded, cut
 * into pieces for a second table. Loading goes the other way: the pieces are joined in order and
 * then decoded, with the short text as the fallback when there are none. Lists read both forms in
 * bulk, and the maps at the end tie the fields to their columns.
 */
#include "documents/crt_lin.h"

#include "core/textos.h"
#include "core/vlx_query.h"
#include "documents/crt_descripciones.h"

namespace {

// Trims blanks and control characters at both ends.
QString recorto_controles(const QString &t)
{
    qsizetype a = 0, b = t.size();
    while (a < b && t[a].unicode() <= ' ')
        ++a;
    while (b > a && t[b - 1].unicode() <= ' ')
        --b;
    return t.mid(a, b - a);
}

// The first `n` UTF-16 units, never splitting a surrogate pair.
QString corto_sin_partir(const QString &t, int n)
{
    if (t.size() <= n)
        return t;
    // With n = 250 and a high surrogate at index 249, only 249 units are taken, so the pair goes
    // whole into the next piece.
    if (n > 0 && t[n - 1].isHighSurrogate())
        --n;
    return t.left(n);
}

}  // namespace

QString crt_lin_t::descripcion() const
{
    QString r;
    // The last entry gets a line break too; descripcion_larga_codificada trims it off before
    // storing.
    for (const QString &l : LineasDescripcion)
        r += l + "\r\n";
    return r;
}

void crt_lin_t::setDescripcion(const QString &texto) { LineasDescripcion = QStringList{texto}; }

QString crt_lin_t::codifico_controles(const QString &texto)
{
    QString t = texto;
    t.replace(u'\t', "&amp9;");
    t.replace(u'\n', "&amp10;");
    t.replace(u'\r', "&amp13;");
    return t;
}

QString crt_lin_t::decodifico_controles(const QString &texto)
{
    QString t = texto;
    t.replace("&amp9;", "\t", Qt::CaseInsensitive);
    t.replace("&amp10;", "\n", Qt::CaseInsensitive);
    t.replace("&amp13;", "\r", Qt::CaseInsensitive);
    return t;
}

QString crt_lin_t::descripcion_corta() const
{
    if (LineasDescripcion.isEmpty())
        return {};
    const int largo = tabla_crt_lineas().largo("descripcion");
    const QString limpio = limpio_texto_ascii(LineasDescripcion.first(), 0);
    QString r = corto_sin_partir(limpio, largo);
    if (r.size() < limpio.size()) {
        // An "&amp;" cut in two would read as a broken text: drop its head.
        const qsizetype amp = r.lastIndexOf(u'&');
        // With a limit of 240, an "&amp;" starting at 237 leaves "&am" and is cut off at 237; one
        // starting at 235 just fits and stays.
        if (amp >= 0 && amp > r.size() - 5 && limpio.mid(amp, 5) == "&amp;")
            r.truncate(amp);
    }
    return r;
}

// Trimming has to come before coding: afterwards a trailing line break would be the visible text
// "&amp13;&amp10;" and would stay.
QString crt_lin_t::descripcion_larga_codificada() const { return codifico_controles(recorto_controles(descripcion())); }

QStringList crt_lin_t::piezas_descripcion() const
{
    const int largo = tabla_crt_descripciones().largo("texto");
    QStringList piezas;
    QString resto = descripcion_larga_codificada();
    while (!resto.isEmpty()) {
        const QString p = corto_sin_partir(resto, largo);
        piezas << p;
        // Removes what was really taken, which may be one unit under the limit. 600 plain units
        // give pieces of 250, 250 and 100. A cut may fall inside a control mark, so pieces must be
        // joined before they are decoded.
        resto.remove(0, p.size());
    }
    return piezas;
}

void crt_lin_t::tomo_descripcion_larga(const QString &piezas_unidas)
{
    // The short text holds "&" as "&amp;", which is undone here. When both texts are empty the
    // line still gets one entry, an empty one.
    if (piezas_unidas.isEmpty() && !descripcionEnvio.trimmed().isEmpty()) {
        QString t = descripcionEnvio;
        LineasDescripcion = QStringList{t.replace("&amp;", "&")};
    } else {
        LineasDescripcion = QStringList{decodifico_controles(piezas_unidas)};
    }
}

QString descripcion_a_la_vista(const QString &piezas_unidas, const QString &corta)
{
    if (piezas_unidas.isEmpty()) {
        QString t = corta;
        return t.replace("&amp;", "&").simplified();
    }
    // Decoding comes first so that simplified() can fold the line breaks:
    // "CAJAS&amp13;&amp10;ROJAS" shows as "CAJAS ROJAS".
    return crt_lin_t::decodifico_controles(piezas_unidas).simplified();
}

QHash<QPair<int, int>, QString> descripciones_a_la_vista(DBConn *db, const QList<int> &codigos)
{
    QHash<QPair<int, int>, QString> cortas, piezas;
    TVlxQuery q(db);
    // A bounded list of keys per statement, whatever the number of CRTs.
    constexpr int kPorConsulta = 500;
    // 1200 codes go as 500, 500 and 200; an empty list runs no query and gives an empty result.
    for (qsizetype i = 0; i < codigos.size(); i += kPorConsulta) {
        QStringList lista;
        for (int c : codigos.mid(i, kPorConsulta))
            lista << QString::number(c);
        const QString en = " in (" + lista.join(',') + ")";
        for (q.Open({"select numero, linea, descripcion from TR600003 where numero" + en}); !q.Eof(); q.Next())
            cortas.insert({q.Field(0).AsInteger(), q.Field(1).AsInteger()}, q.Field(2).AsString());
        // The pieces are appended as they arrive, so the text is right only because the rows come
        // sorted by orden.
        for (q.Open(
                 {"select cod_crt, linea, texto from TR600127 where cod_crt" + en, "order by cod_crt, linea, orden"});
             !q.Eof(); q.Next())
            piezas[{q.Field(0).AsInteger(), q.Field(1).AsInteger()}] += q.Field(2).AsString();
        q.Close();
    }
    QHash<QPair<int, int>, QString> r;
    // The lines' rows decide what is returned: pieces without a line are left out, and a line
    // without pieces shows its short text.
    for (auto i = cortas.cbegin(); i != cortas.cend(); ++i)
        r.insert(i.key(), descripcion_a_la_vista(piezas.value(i.key()), i.value()));
    return r;
}

const Campos<crt_lin_t> &campos_crt_lineas()
{
    // The key column numero is not in this map, so the code that uses it has to supply the CRT's
    // code.
    static const Campos<crt_lin_t> c{tabla_crt_lineas(),
                                     {{"linea", &crt_lin_t::linea, Campo_SinEscribir},
                                      {"tipobulto", &crt_lin_t::tipobulto},
                                      {"moneda", &crt_lin_t::moneda},
                                      {"valor", &crt_lin_t::valor},
                                      {"bultos", &crt_lin_t::bultos},
                                      // Loaded as it was sent; a save writes the first entry cleaned and cut.
                                      {"descripcion", &crt_lin_t::descripcionEnvio,
                                       [](const crt_lin_t &l) { return l.descripcion_corta(); }},
                                      {"pesobruto", &crt_lin_t::pesobruto},
                                      {"volumen", &crt_lin_t::volumen},
                                      {"pesoneto", &crt_lin_t::pesoneto},
                                      {"valorDeclarado", &crt_lin_t::valorDeclarado},
                                      {"saldo", [](const crt_lin_t &l) { return l.con_saldo ? 1 : 0; }}}};
    return c;
}

const Campos<pieza_descripcion_crt_t> &campos_crt_descripciones()
{
    using P = pieza_descripcion_crt_t;
    static const Campos<P> c{
        tabla_crt_descripciones(),
        {{"cod_crt", &P::cod_crt}, {"linea", &P::linea}, {"orden", &P::orden}, {"texto", &P::texto}}};
    return c;
}
