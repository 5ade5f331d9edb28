/*
 * Splits, replaces, pads, trims and escapes text in memory, returning new strings and keeping no
 * state between calls. The field functions rest on one splitter that understands double quotes,
 * and the replacements rest on reemplazo_texto. The cleaners for XML and plain text are chains of
 * such steps whose order matters: the ampersand is escaped before anything that adds entities, and
 * damaged sequences are repaired before their stray bytes are replaced or dropped.
 */
#include "core/textos.h"

#include "core/fechas.h"

namespace {

// Fields of the text split at the separator; with `comillas`, separators
// between double quotes do not split. Double quotes are removed.
QStringList parto(const QString &texto, QChar separador, bool comillas)
{
    // With ';' and comillas, a;"b;c";d gives a, b;c and d. An unclosed quote keeps the rest as one
    // field. There is at least one field, even for empty text.
    QStringList campos;
    QString actual;
    bool dentro = false;
    for (const QChar c : texto) {
        if (c == u'"') {
            dentro = !dentro;
            continue;
        }
        if (c == separador && !(comillas && dentro)) {
            campos.append(actual);
            actual.clear();
            continue;
        }
        actual.append(c);
    }
    campos.append(actual);
    return campos;
}

QString reemplazo_todos(QString t, const QString &buscado, const QString &nuevo)
{
    return reemplazo_texto(t, buscado, nuevo, kReemplazoTodos);
}

// `quitar` is a set of single characters, not a substring to look for.
QString quito_caracteres(const QString &texto, const QString &quitar)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (!quitar.contains(c))
            r.append(c);
    return r;
}

// Accented Spanish letters to plain ones.
QString sin_acentos(const QString &texto)
{
    // The two strings run in parallel: the letter at position 10, Ñ, becomes the N at position 10.
    // A letter added to one needs its partner at the same place in the other.
    static const QString con = QStringLiteral(u"ÁÉÍÓÚáéíóúÑñ");
    static const QString sin = QStringLiteral("AEIOUaeiouNn");
    QString r = texto;
    for (qsizetype i = 0; i < r.size(); ++i)
        if (const qsizetype p = con.indexOf(r[i]); p >= 0)
            r[i] = sin[p];
    return r;
}

// UTF-8 "ñ", "ó", "í", "Ñ" read as single-byte text, back to plain letters.
QString reparo_utf8_mal_leido(QString t)
{
    t = reemplazo_todos(t, QString(QChar(0xC3)) + QChar(0xB1), "n");
    t = reemplazo_todos(t, QString(QChar(0xC3)) + QChar(0xB3), "o");
    t = reemplazo_todos(t, QString(QChar(0xC3)) + QChar(0xAD), "i");
    // The second UTF-8 byte of Ñ is 0x91, which Windows-1252 reads as the quote U+2018, hence a
    // code above 0xFF here.
    t = reemplazo_todos(t, QString(QChar(0xC3)) + QChar(0x2018), "N");
    return t;
}

}  // namespace

// Cuts control characters as well as spaces from both ends, since everything up to code 32 counts;
// a no-break space stays.
QString recorto(const QString &texto)
{
    qsizetype i = 0, j = texto.size();
    while (i < j && texto[i].unicode() <= 32)
        ++i;
    while (j > i && texto[j - 1].unicode() <= 32)
        --j;
    return texto.mid(i, j - i);
}

QString reemplazo_texto(const QString &texto, const QString &buscado, const QString &nuevo, int flags)
{
    // An empty search text would match without moving `desde` forward, and the loop would not end
    // when replacing all.
    if (buscado.isEmpty())
        return texto;
    const Qt::CaseSensitivity cs = (flags & kIgnoroMayusculas) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString r;
    qsizetype desde = 0;
    while (true) {
        const qsizetype p = texto.indexOf(buscado, desde, cs);
        if (p < 0)
            break;
        r += texto.mid(desde, p - desde);
        r += nuevo;
        // The search resumes after the match in the original text, so inserted text is not
        // searched again: "&" can become "&amp;" without looping.
        desde = p + buscado.size();
        if (!(flags & kReemplazoTodos))
            break;
    }
    r += texto.mid(desde);
    return r;
}

// Fields count from 1: n = 2 of "a;b;c" gives b. A field out of range gives empty text, just as an
// empty field does.
QString doy_campo(const QString &texto, int n, QChar separador, bool recortar)
{
    if (texto.isEmpty() || n < 1)
        return {};
    const QStringList campos = parto(texto, separador, true);
    if (n > campos.size())
        return {};
    return recortar ? recorto(campos[n - 1]) : campos[n - 1];
}

// Appends to `lista` without clearing it.
void separo_campos(QStringList &lista, const QString &texto, QChar separador, bool con_comillas)
{
    if (texto.isEmpty())
        return;
    const QStringList campos = parto(texto, separador, con_comillas);
    for (qsizetype i = 0; i < campos.size(); ++i) {
        // Only a blank last field is dropped: "a;b;" gives a and b, while the empty middle field
        // of "a;;b" stays.
        if (i == campos.size() - 1 && recorto(campos[i]).isEmpty())
            break;
        lista.append(campos[i]);
    }
}

QStringList separo_campos(const QString &texto, QChar separador, bool con_comillas)
{
    QStringList l;
    separo_campos(l, texto, separador, con_comillas);
    return l;
}

QStringList corto_en_lineas(const QString &texto, int largo)
{
    const QString t = reemplazo_todos(texto, "\r\n", " ");
    QStringList l;
    if (t.isEmpty())
        return l;
    if (largo <= 0)
        return {t};
    // Ten characters with `largo` 4 give pieces of 4, 4 and 2; words are not respected.
    for (qsizetype i = 0; i < t.size(); i += largo)
        l.append(t.mid(i, largo));
    return l;
}

// OUT turns control characters and spaces into marks and IN turns them back; any other `sentido`
// returns the text unchanged.
QString convierto_controles(const QString &sentido, const QString &texto)
{
    static const QString crudos[] = {"\r", "\n", "\t", " "};
    static const QString marcas[] = {"#13;", "#10;", "#09;", "#32;"};
    QString t = texto;
    if (sentido == "OUT") {
        for (int i = 0; i < 4; ++i)
            t = reemplazo_todos(t, crudos[i], marcas[i]);
    } else if (sentido == "IN") {
        for (int i = 0; i < 4; ++i)
            t = reemplazo_todos(t, marcas[i], crudos[i]);
    }
    return t;
}

QString espacios_a_ceros(const QString &texto)
{
    QString t = texto;
    t.replace(u' ', u'0');
    return t;
}

// "42" to length 5 gives "00042" on the left or "42000" on the right. Longer text is not cut.
QString relleno_ceros(const QString &texto, int largo, bool a_la_izquierda)
{
    if (texto.size() >= largo)
        return texto;
    const QString ceros(largo - texto.size(), u'0');
    return a_la_izquierda ? ceros + texto : texto + ceros;
}

// Accepts digits and unaccented capitals only; empty text gives true.
bool es_alfanumerico(const QString &texto)
{
    for (const QChar c : texto)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')))
            return false;
    return true;
}

QString codifico_xml(const QString &texto)
{
    // The ampersand goes first: later, it would turn "&lt;" into "&amp;lt;".
    QString t = reemplazo_todos(texto, "&", "&amp;");
    t = reemplazo_todos(t, "\"", "&quot;");
    t = reemplazo_todos(t, "<", "&lt;");
    t = reemplazo_todos(t, ">", "&gt;");
    t = reemplazo_todos(t, "'", "&apos;");
    t = quito_caracteres(t, "\r\n");
    return recorto(t);
}

QString codifico_acentos(const QString &texto)
{
    static const QString letras = QStringLiteral(u"áéíóúÁÉÍÓÚÑñ");
    QString r;
    // Ampersands are escaped before the loop, so those of the numeric entities added here stay
    // intact.
    for (const QChar c : reemplazo_todos(texto, "&", "&amp;")) {
        if (letras.contains(c))
            r += "&#" + QString::number(c.unicode()) + ";";
        else
            r += c;
    }
    return r;
}

// Ampersands pass unchanged, so entities already in the text survive. An ñ becomes "&#241;".
QString codifico_entidades_html(const QString &texto)
{
    QString r;
    for (const QChar c : texto) {
        const ushort u = c.unicode();
        if (c == u'$')
            r += "&#036;";
        else if ((u >= 0xA1 && u <= 0xFF && u != 0xAD) || u == 0xA0)
            r += "&#" + QString::number(u) + ";";
        else
            r += c;
    }
    return r;
}

QString limpio_texto_ascii(const QString &texto, int largo)
{
    QString t = reemplazo_todos(texto, "&", "&amp;");
    t = quito_caracteres(t, "<>");
    t = sin_acentos(t);
    t = reparo_utf8_mal_leido(t);
    t = quito_caracteres(t, "\n\r");
    // Must follow the repair, which needs 0xC3 to recognise its pairs, and precede the filter
    // below, which would drop it.
    t.replace(QChar(0xC3), u'A');
    QString r;
    for (const QChar c : t) {
        const ushort u = c.unicode();
        if (c == u'?' || u == 0x81 || (u >= 0x8B && u <= 0xFF))
            continue;
        r += c;
    }
    // The limit applies to the text left after filtering; zero or less means no limit.
    if (largo > 0)
        r = r.left(largo);
    return r;
}

QString normalizo_nro_documento(const QString &numero, const QString &fecha_referencia)
{
    const QString n = recorto(numero);
    const QString ref = fecha_referencia.isEmpty() ? fecha_a_yyyymmdd(hoy()) : fecha_referencia;
    QString r;
    // Text comparison follows date order because both sides are yyyymmdd. With 20230611 "A-123"
    // gives "A123"; from 20230612 on it gives "123", and letters survive only when the whole
    // number is NC, in any case.
    if (ref < QLatin1String("20230612")) {
        for (const QChar c : n)
            if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
                r += c;
    } else if (n.compare(QLatin1String("NC"), Qt::CaseInsensitive) == 0) {
        r = "NC";
    } else {
        for (const QChar c : n)
            if (c >= u'0' && c <= u'9')
                r += c;
    }
    // Keeps the last 15 characters when there are more.
    return r.right(15);
}

// Unlike limpio_texto_ascii, keeps question marks and trims at the end, after the cut, so the
// result can be shorter than `maximo`.
QString limpio_texto_xml(const QString &texto, int maximo)
{
    QString t = reemplazo_todos(texto, "&", "&amp;");
    t = quito_caracteres(t, "<>");
    t = sin_acentos(t);
    t = reparo_utf8_mal_leido(t);
    t = quito_caracteres(t, "\n\r");
    t.replace(QChar(0xC3), u'A');
    t = quito_caracteres(t, QString(QChar(0x81)));
    if (maximo > 0)
        t = t.left(maximo);
    return recorto(t);
}

QString codifico_amp(const QString &texto, int maximo)
{
    QString t = reemplazo_todos(texto, "&", "&amp;");
    if (maximo > 0)
        t = t.left(maximo);
    return recorto(t);
}

QString doy_campo_xml(const QString &texto, int n, QChar separador, bool recortar)
{
    return doy_campo(texto, n, separador, recortar);
}

QString espacios_a_ceros_xml(const QString &texto) { return espacios_a_ceros(texto); }

// "ns:total" gives "total", and "a:b:c" gives only "b"; a name without a colon comes back whole.
QString quito_prefijo(const QString &nombre)
{
    return nombre.contains(u':') ? doy_campo_xml(nombre, 2, u':', false) : nombre;
}
