/*
 * Collects loose cells and the rows of on-screen lists and writes them as an .xlsx workbook, which
 * it can then open in the user's spreadsheet program. Loose cells and list headers are copied when
 * added, but list rows are only registered and are read from the widget during writing, so the
 * list must still exist then. Writing merges both sources in ascending row order, because the
 * library sends each row to the file as it goes. Saving works through a temporary name and reports
 * failure with an exception. The program type is settled at construction and decides how a saved
 * file is opened.
 */
#include "printing/celdas.h"

#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

#include "core/ajustes.h"
#include "core/dberror.h"
#include "core/registro.h"
#include "core/ui/listview_ex.h"
#include "platform/lib_xlsxwriter.h"
#include "printing/listas_texto.h"

// ---- colours ----

void TCelda::TodosLosBordes()
{
    // Width 2 comes out as a thin line in the workbook (see estilo_borde).
    BordeArriba = BordeAbajo = BordeDerecha = BordeIzquierda = true;
    BordeAncho = 2;
}

// Windows keeps red in the lowest byte, so the bytes are written from low to high: 0x0000FF gives
// "FF0000". Padding keeps a small byte at two digits.
QString TCelda::Color2Hex(quint32 color)
{
    const auto dos = [](quint32 v) { return QString::number(v & 0xFF, 16).toUpper().rightJustified(2, u'0'); };
    return dos(color) + dos(color >> 8) + dos(color >> 16);
}

quint32 color_a_rgb(quint32 color)
{
    // The usual values of the Windows system colours, by index.
    static const quint32 sistema[] = {0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
                                      0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0,
                                      0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
                                      0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0xF0F0F0, 0xF0F0F0};
    // A high byte of 0x80 marks a system colour, with its index in the lowest byte. The table is
    // already in red-green-blue order and is returned unswapped; an index past its end gives
    // black.
    if ((color & 0xFF000000u) == 0x80000000u) {
        const quint32 i = color & 0xFF;
        return i < std::size(sistema) ? sistema[i] : 0;
    }
    // Swaps red and blue: 0xFF8000 has red 0x00, green 0x80 and blue 0xFF, and becomes 0x0080FF.
    const quint32 r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    return (r << 16) | (g << 8) | b;
}

// The first of each pair is the text stored in the configuration, and its number is the value of
// Tipo. A stored value that is not in this list is ignored by the constructor.
const QList<QPair<QString, QString>> &programas_planilla()
{
    static const QList<QPair<QString, QString>> l{{"0", "Microsoft Excel"}, {"1", "OpenOffice"}};
    return l;
}

// ---- platform hooks ----

namespace {

// The first of these names found on the PATH wins; an empty string means none is installed.
QString programa_calc()
{
    for (const char *p : {"soffice", "libreoffice", "localc"}) {
        const QString r = QStandardPaths::findExecutable(p);
        if (!r.isEmpty())
            return r;
    }
    return {};
}

}  // namespace

// Type 1 tries the calc program first. When it is not found or does not start, the file goes to
// the desktop's default program, as for the other types.
std::function<bool(const QString &, int)> TCeldas::abro_planilla = [](const QString &archivo, int tipo) {
    if (tipo == 1) {
        const QString calc = programa_calc();
        if (!calc.isEmpty() && QProcess::startDetached(calc, {"--calc", archivo}))
            return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(archivo));
};

// The pair answers for type 0 and type 1 in that order. Type 0 counts as present when xdg-open is
// found, since its files are opened through the desktop.
std::function<QPair<bool, bool>()> TCeldas::programas_instalados = [] {
    return QPair<bool, bool>(!QStandardPaths::findExecutable("xdg-open").isEmpty(), !programa_calc().isEmpty());
};

// The answer holds the chosen type and whether to remember it. This default asks nothing, and its
// empty answer leaves Tipo unchanged.
std::function<std::optional<QPair<int, bool>>()> TCeldas::elijo_programa = [] {
    return std::optional<QPair<int, bool>>();
};

// ---- the grid ----

TCeldas::TCeldas()
{
    // The user's stored choice comes first, then the program setting. Detection runs only when the
    // value matches no listed type.
    QString t = leo_valor_cfg("PLANILLA", "TIPO");
    if (t.isEmpty())
        t = QString::number(ajustes::TIPO_PLANILLA.entero());
    for (const auto &p : programas_planilla())
        if (p.first == t) {
            Tipo = t.toInt();
            return;
        }
    Detector();
}

// Takes the type as given, with no look at the configuration and no detection.
TCeldas::TCeldas(int tipo) : Tipo(tipo) {}

// With a single program present its type is taken without asking. With neither, or when the
// question gets no answer, Tipo stays as it was.
void TCeldas::Detector()
{
    const auto [excel, calc] = programas_instalados();
    if (excel && !calc)
        Tipo = 0;
    else if (calc && !excel)
        Tipo = 1;
    else if (excel && calc) {
        if (const auto e = elijo_programa()) {
            Tipo = e->first;
            // Once stored, the default constructor finds this value and detection no longer runs.
            if (e->second)
                salvo_valor_cfg("PLANILLA", "TIPO", QString::number(e->first));
        }
    }
}

// Does not look for a cell already at the same position; CeldaXColumnaFila does.
TCelda &TCeldas::Add()
{
    items_.emplace_back();
    return items_.back();
}

void TCeldas::SetItem(int i, const TCelda &c) { items_[size_t(i)] = c; }

// Searches every cell in turn and gives the first match. The sheet is not compared, so a cell of
// another sheet can be the one found.
TCelda *TCeldas::get_celdaXColumnaFila(int columna, int fila)
{
    for (auto &c : items_)
        if (c.Columna == columna && c.Linea == fila)
            return &c;
    return nullptr;
}

// Finds or creates, so repeated calls for one position reach the same cell. As each call walks the
// whole list, Add suits bulk filling better.
TCelda &TCeldas::CeldaXColumnaFila(int columna, int fila)
{
    if (TCelda *c = get_celdaXColumnaFila(columna, fila))
        return *c;
    items_.emplace_back();
    TCelda &c = items_.back();
    c.Columna = columna;
    c.Linea = fila;
    return c;
}

// Row 0 is left out as the usual header row. It reaches only cells already added: rows registered
// by FilasDeLista are not among them and take their format from their column's kind.
void TCeldas::formatoPorColumna(int columna, const QString &formato)
{
    for (auto &c : items_)
        if (c.Columna == columna && c.Linea != 0)
            c.formato = formato;
}

namespace {

// The header's mark of a date column (TListViewEx's column tag).
constexpr int kRolTipoColumna = Qt::UserRole + 1;

}  // namespace

void TCeldas::CargoXListView(const QTreeWidget *lista) { CargoXListViewEx(lista, 0, 0); }

// The header takes the first row and the items start right below it.
void TCeldas::CargoXListViewEx(const QTreeWidget *lista, int primerFila, int primeraColumna)
{
    cabecera_de_lista(lista, primerFila, primeraColumna);
    FilasDeLista(lista, primerFila + 1, primeraColumna);
}

// The alignment of the header decides: only in a right-aligned column do digits become numeric
// cells, elsewhere they stay text.
bool columna_de_numeros(const QTreeWidget *lista, int columna)
{
    return (Qt::Alignment(lista->headerItem()->textAlignment(columna)) & Qt::AlignRight) != 0;
}

bool columna_de_fechas(const QTreeWidget *lista, int columna)
{
    return lista->headerItem()->data(columna, kRolTipoColumna).toInt() == TListViewEx::Fecha;
}

// The mark is read when the workbook is written, so it can be set after the list was loaded into
// the grid but must be there before saving.
void marco_columna_de_fechas(QTreeWidget *lista, int columna)
{
    lista->headerItem()->setData(columna, kRolTipoColumna, int(TListViewEx::Fecha));
}

void TCeldas::cabecera_de_lista(const QTreeWidget *lista, int primerFila, int primeraColumna)
{
    const QTreeWidgetItem *cabecera = lista->headerItem();
    for (int c = 0; c < lista->columnCount(); ++c) {
        TCelda &x = Add();
        x.Columna = primeraColumna + c;
        x.Linea = primerFila;
        x.Contenido = cabecera->text(c);
    }
}

// Keeps only the pointer and the position. The list must live until the workbook is written, and
// changes made to its items before then appear in the file.
void TCeldas::FilasDeLista(const QTreeWidget *lista, int primerFila, int primeraColumna)
{
    listas_.push_back({lista, primerFila, primeraColumna});
}

// ---- the workbook ----

namespace {

// A number as the listings write amounts and quantities: an optional minus,
// digits (thousands grouped by "," or not at all) and decimals after a
// point. A leading zero ("00123", "0012") marks a code, and more than 15
// digits would lose some: both stay text.
struct Numero {
    double valor = 0;
    int decimales = 0;
    bool miles = false;
};

// Accepts "-1,234.50" as -1234.5 with two decimals and grouping. Refuses "12,34", ".5" and "5.",
// which the caller then handles as other text.
std::optional<Numero> numero_de(const QString &texto)
{
    qsizetype i = 0, n = texto.size();
    while (i < n && texto[i] == u' ')
        ++i;
    while (n > i && texto[n - 1] == u' ')
        --n;
    const qsizetype inicio = i;
    if (i < n && texto[i] == u'-')
        ++i;
    const qsizetype entero = i;
    // "grupo" is -1 until the first comma and afterwards counts the digits since the last one.
    int digitos = 0, grupo = -1;
    Numero r;
    for (; i < n; ++i) {
        const QChar c = texto[i];
        if (c.isDigit() && c.unicode() < 128) {
            ++digitos;
            if (grupo >= 0)
                ++grupo;
        } else if (c == u',') {
            // A group mark: after 1 to 3 digits first, then exactly 3.
            if (i == entero || (grupo < 0 ? i - entero > 3 : grupo != 3))
                return std::nullopt;
            r.miles = true;
            grupo = 0;
        } else {
            break;
        }
    }
    // The last group must be complete as well: "1,23" is no number.
    if (digitos == 0 || (grupo >= 0 && grupo != 3))
        return std::nullopt;
    // "0.50" passes, because only the digits before the point are counted.
    if (digitos > 1 && texto[entero] == u'0')
        return std::nullopt;
    if (i < n) {
        if (texto[i] != u'.' || i + 1 == n)
            return std::nullopt;
        for (++i; i < n; ++i) {
            if (!texto[i].isDigit() || texto[i].unicode() >= 128)
                return std::nullopt;
            ++r.decimales;
        }
    }
    if (digitos + r.decimales > 15)
        return std::nullopt;
    QString limpio = texto.mid(inicio, n - inicio);
    if (r.miles)
        limpio.remove(u',');
    bool ok = false;
    r.valor = limpio.toDouble(&ok);
    return ok ? std::optional<Numero>(r) : std::nullopt;
}

// The number format that shows the value as the listing wrote it ("0.000",
// "#,##0.00"); empty for a plain whole number.
QByteArray formato_de(const Numero &n)
{
    // "1,234.50" gives "#,##0.00" and "12.500" gives "0.000", so trailing zeros stay visible.
    // "1234" needs no format.
    if (!n.miles && n.decimales == 0)
        return {};
    QByteArray f = n.miles ? "#,##0" : "0";
    if (n.decimales > 0)
        f += "." + QByteArray(n.decimales, '0');
    return f;
}

// MM/dd/yyyy (the list loaders' form of a date), or with `dia_primero`
// dd/MM/yyyy (the program's own), without a parser per cell. None when the
// text is no such date.
std::optional<lxw_datetime> fecha_lxw_de_texto(const QString &t, bool dia_primero)
{
    if (t.size() != 10 || t[2] != u'/' || t[5] != u'/')
        return std::nullopt;
    int v[8], k = 0;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!t[i].isDigit() || t[i].unicode() >= 128)
            return std::nullopt;
        v[k++] = t[i].unicode() - '0';
    }
    // For "03/04/2000", a is 3 and b is 4: 4 March when the month comes first, 3 April when the
    // day does.
    const int a = v[0] * 10 + v[1], b = v[2] * 10 + v[3];
    const QDate d(v[4] * 1000 + v[5] * 100 + v[6] * 10 + v[7], dia_primero ? b : a, dia_primero ? a : b);
    // The workbook counts its dates from 1900, so an earlier one is refused here and stays text.
    if (!d.isValid() || d.year() < 1900)
        return std::nullopt;
    return lxw_datetime{d.year(), d.month(), d.day(), 0, 0, 0};
}

std::optional<lxw_datetime> fecha_lxw(const QDate &d)
{
    if (!d.isValid() || d.year() < 1900)
        return std::nullopt;
    return lxw_datetime{d.year(), d.month(), d.day(), 0, 0, 0};
}

// An empty text counts as blank too.
bool en_blanco(const QString &t)
{
    for (const QChar c : t)
        if (!c.isSpace())
            return false;
    return true;
}

// The cell's format, one per distinct combination.
class Formatos {
public:
    // The formats belong to the workbook and are freed when it closes, so nothing obtained here
    // may be used after that.
    Formatos(const LibXlsxwriter &xl, lxw_workbook *wb) : xl_(xl), wb_(wb) {}

    lxw_format *de(const TCelda &c, const QByteArray &numero)
    {
        const bool bordes = c.BordeArriba || c.BordeAbajo || c.BordeIzquierda || c.BordeDerecha;
        // Zero stands for "not set" in the colours and the size. Border colour and width do not
        // count while no side has a border.
        const bool simple = !c.Color && !c.TextoNegrita && !c.TextoColor && !c.TextoTamano && !bordes;
        // A null format is the library's default, so plain cells create none.
        if (simple && numero.isEmpty())
            return nullptr;
        // Most cells of a listing carry a number format alone.
        if (simple) {
            // This shortcut avoids building and comparing the full key for each plain cell.
            if (lxw_format *f = solo_numero_.value(numero))
                return f;
        }
        // clang-format off
        const Clave k{c.Color,       c.TextoNegrita, c.TextoColor,  c.TextoTamano, c.BordeArriba, c.BordeAbajo,
                      c.BordeIzquierda, c.BordeDerecha, c.BordeColor, c.BordeAncho,  numero};
        // clang-format on
        auto it = formatos_.find(k);
        // The key must hold every attribute applied below. If a new one were left out of it, cells
        // that differ only there would share the first one's format.
        if (it != formatos_.end())
            return it->second;
        lxw_format *f = xl_.workbook_add_format(wb_);
        if (c.Color) {
            xl_.format_set_pattern(f, LXW_PATTERN_SOLID);
            xl_.format_set_bg_color(f, color(c.Color));
        }
        if (c.TextoNegrita)
            xl_.format_set_bold(f);
        if (c.TextoColor)
            xl_.format_set_font_color(f, color(c.TextoColor));
        if (c.TextoTamano)
            xl_.format_set_font_size(f, c.TextoTamano);
        if (bordes) {
            const uint8_t estilo = estilo_borde(c.BordeAncho);
            if (c.BordeArriba)
                xl_.format_set_top(f, estilo);
            if (c.BordeAbajo)
                xl_.format_set_bottom(f, estilo);
            if (c.BordeIzquierda)
                xl_.format_set_left(f, estilo);
            if (c.BordeDerecha)
                xl_.format_set_right(f, estilo);
            if (c.BordeColor)
                xl_.format_set_border_color(f, color(c.BordeColor));
        }
        if (numero == "@")
            xl_.format_set_num_format_index(f, 49);  // the built-in text format
        else if (!numero.isEmpty())
            xl_.format_set_num_format(f, numero.constData());
        formatos_.emplace(k, f);
        if (simple)
            solo_numero_.insert(numero, f);
        return f;
    }

private:
    using Clave = std::tuple<quint32, bool, quint32, int, bool, bool, bool, bool, quint32, int, QByteArray>;
    const LibXlsxwriter &xl_;
    lxw_workbook *wb_;
    std::map<Clave, lxw_format *> formatos_;
    QHash<QByteArray, lxw_format *> solo_numero_;

    static lxw_color_t color(quint32 windows)
    {
        // The library reads 0 as "no colour", so black needs its own constant. A colour reaches
        // this point as black through a system index such as 0x80000008.
        const quint32 rgb = color_a_rgb(windows);
        return rgb ? lxw_color_t(rgb) : lxw_color_t(LXW_COLOR_BLACK);
    }
    // The weights of the border line: 1 hairline, 0 or 2 thin, 3 (or the
    // medium weight's value) medium, 4 or more thick.
    static uint8_t estilo_borde(int ancho)
    {
        if (ancho == 1)
            return LXW_BORDER_HAIR;
        if (ancho == 3 || ancho == -4138)
            return LXW_BORDER_MEDIUM;
        if (ancho >= 4)
            return LXW_BORDER_THICK;
        return LXW_BORDER_THIN;
    }
};

lxw_error escribo_texto(const LibXlsxwriter &xl, lxw_worksheet *h, lxw_row_t fila, lxw_col_t col, const QString &texto,
                        lxw_format *f)
{
    // A blank cell is written only for the sake of its fill or borders; without a format nothing
    // goes to the file.
    if (en_blanco(texto))
        return f ? xl.worksheet_write_blank(h, fila, col, f) : LXW_NO_ERROR;
    return xl.worksheet_write_string(h, fila, col, texto.toUtf8().constData(), f);
}

// Writes one cell's value with its format. A text is written as a text cell
// exactly as it is: a cell never becomes a formula from its text ("=1+1"
// stays those four characters), only from `Formula`. Without `fechas` a
// month-first text is no date.
lxw_error escribo_celda(const LibXlsxwriter &xl, lxw_worksheet *h, const TCelda &c, Formatos &formatos,
                        bool fechas = true)
{
    const lxw_row_t fila = lxw_row_t(c.Linea);
    const lxw_col_t col = lxw_col_t(c.Columna);
    // A formula takes precedence over Contenido. Its leading "=" is optional.
    if (!c.Formula.isEmpty()) {
        QString f = c.Formula;
        if (f.startsWith(u'='))
            f.remove(0, 1);
        return xl.worksheet_write_formula(h, fila, col, f.toUtf8().constData(), formatos.de(c, c.formato.toUtf8()));
    }
    const QString &texto = c.Contenido;
    // Digits stay text here, so "00123" keeps its zeros. A blank cell gets no text format, so one
    // without colours or borders is not written at all.
    if (c.formato == QLatin1String("@"))
        return escribo_texto(xl, h, fila, col, texto, formatos.de(c, en_blanco(texto) ? QByteArray() : "@"));
    if (c.formato == QLatin1String("dd/mm/aaaa")) {
        const QString t = texto.trimmed();
        // Longer texts are accepted because only the first ten characters are used, which drops a
        // time after the date.
        if (t.size() >= 10) {
            // Day first: characters 4-5 are the month.
            bool ok = false;
            const int mes = t.mid(3, 2).toInt(&ok);
            // A middle part above 12 cannot be a month, so the text goes on to the tests below:
            // "12/25/2000" ends there as a month-first date and still shows day first.
            if (ok && mes <= 12)
                if (auto d = fecha_lxw(QDate::fromString(t.left(10), "dd/MM/yyyy")))
                    return xl.worksheet_write_datetime(h, fila, col, &*d, formatos.de(c, "dd/mm/yyyy"));
        }
    }
    // "dd/mm/aaaa" only asks for a date and is not passed to the workbook as a format; if the text
    // was no date, the cell is handled as if no format had been given.
    const QByteArray pedido =
        (c.formato.isEmpty() || c.formato == QLatin1String("dd/mm/aaaa")) ? QByteArray() : c.formato.toUtf8();
    // A format asked for by the cell wins over the one derived from how the number was written.
    if (const auto n = numero_de(texto))
        return xl.worksheet_write_number(h, fila, col, n->valor,
                                         formatos.de(c, pedido.isEmpty() ? formato_de(*n) : pedido));
    // A month-first date (as the list loaders leave them) is a real date.
    if (auto d = fechas ? fecha_lxw_de_texto(texto, false) : std::nullopt)
        return xl.worksheet_write_datetime(h, fila, col, &*d,
                                           formatos.de(c, pedido.isEmpty() ? QByteArray("dd/mm/yyyy") : pedido));
    return escribo_texto(xl, h, fila, col, texto, formatos.de(c, pedido));
}

}  // namespace

namespace {

// What a list's column gives a workbook.
enum class Columna { Texto, Numeros, Fechas };

// The cells of one list item at row `fila`, written as the row is read.
lxw_error escribo_item(const LibXlsxwriter &xl, lxw_worksheet *h, const QTreeWidgetItem *it, int fila,
                       int primeraColumna, const std::vector<Columna> &columnas, Formatos &formatos)
{
    lxw_error error = LXW_NO_ERROR;
    // One cell is reused for the whole row. Its colours and borders keep their defaults, so only
    // the number format varies.
    TCelda x;
    x.Linea = fila;
    for (int c = 0; c < int(columnas.size()); ++c) {
        const QString t = it->text(c);
        if (t.isEmpty())
            continue;
        x.Columna = primeraColumna + c;
        x.Contenido = t;
        x.formato.clear();
        // Every date of a date column is a date cell (also 01/01 or 12/12,
        // which read the same either way); anything else there is text.
        if (columnas[size_t(c)] == Columna::Fechas)
            if (auto d = fecha_lxw_de_texto(t, true)) {
                const lxw_error e = xl.worksheet_write_datetime(h, lxw_row_t(x.Linea), lxw_col_t(x.Columna), &*d,
                                                                formatos.de(x, "dd/mm/yyyy"));
                if (e != LXW_NO_ERROR && error == LXW_NO_ERROR)
                    error = e;
                continue;
            }
        // In a column of numbers the format stays empty, which lets escribo_celda recognise the
        // number.
        if (columnas[size_t(c)] != Columna::Numeros)
            x.formato = QStringLiteral("@");
        // Dates are switched off because a month-first reading would swap day and month of a
        // list's day-first text; outside date columns such a text stays text.
        const lxw_error e = escribo_celda(xl, h, x, formatos, false);
        if (e != LXW_NO_ERROR && error == LXW_NO_ERROR)
            error = e;
    }
    return error;
}

}  // namespace

// Gives an empty string on success and otherwise the text of the error. It walks loose cells and
// list rows together in one pass, since neither source alone is in the order of the final sheet.
QString TCeldas::escribo_xlsx(const QString &archivo) const
{
    // libxlsxwriter is opened here the first time; without it no file is made.
    const LibXlsxwriter &xl = lib_xlsxwriter();
    if (!xl.error.isEmpty())
        return xl.error;
    const QByteArray ruta = QFile::encodeName(archivo);
    // Row after row: each row goes to the file as the next one starts.
    lxw_workbook_options opciones{};
    // In this mode a row can no longer be written once a later one has begun; the sorting and
    // merging below exist for that reason.
    opciones.constant_memory = LXW_TRUE;
    lxw_workbook *wb = xl.workbook_new_opt(ruta.constData(), &opciones);
    if (!wb)
        return "no se pudo crear el libro";
    // There is at least one sheet, and the highest sheet number in use sets how many are made.
    int hojas = 1;
    for (const TCelda &c : items_)
        hojas = std::max(hojas, c.Hoja + 1);
    std::vector<lxw_worksheet *> h;
    for (int i = 0; i < hojas; ++i)
        h.push_back(xl.workbook_add_worksheet(wb, QByteArray("Hoja" + QByteArray::number(i + 1)).constData()));
    // The grid's cells in the order of their rows (a row once left is written).
    std::vector<const TCelda *> orden;
    for (const TCelda &c : items_)
        if (c.Hoja >= 0 && c.Columna >= 0 && c.Linea >= 0)
            orden.push_back(&c);
    // The sort is stable, so cells on the same position are written in the order they were added.
    std::stable_sort(orden.begin(), orden.end(), [](const TCelda *a, const TCelda *b) {
        return std::tie(a->Hoja, a->Linea, a->Columna) < std::tie(b->Hoja, b->Linea, b->Columna);
    });
    // The lists' items go to the first sheet, in the order of their rows.
    std::vector<FilasLista> listas = listas_;
    // The lists are emitted one after another, so their row ranges must not overlap. With ten
    // items from row 1, a second list may start at row 11 but not at row 5.
    std::stable_sort(listas.begin(), listas.end(),
                     [](const FilasLista &a, const FilasLista &b) { return a.fila < b.fila; });
    Formatos formatos(xl, wb);
    lxw_error error = LXW_NO_ERROR;
    // Keeps the first error only; writing goes on so that the workbook is still closed in the
    // normal way.
    const auto anoto = [&error](lxw_error e) {
        if (e != LXW_NO_ERROR && error == LXW_NO_ERROR)
            error = e;
    };
    // Runs on across the sheets, as the cells are sorted by sheet first.
    size_t i = 0;
    for (int hoja = 0; hoja < hojas; ++hoja) {
        lxw_worksheet *s = h[size_t(hoja)];
        size_t l = 0;
        int k = 0;  // the next item of listas[l]
        std::vector<Columna> columnas;
        for (;;) {
            // A loop and not a single test, so that empty lists are passed over as well. Clearing
            // the kinds makes the next list work out its own.
            while (hoja == 0 && l < listas.size() && k >= listas[l].lista->topLevelItemCount()) {
                ++l;
                k = 0;
                columnas.clear();
            }
            const bool hay_lista = hoja == 0 && l < listas.size();
            const bool hay_celda = i < orden.size() && orden[i]->Hoja == hoja;
            if (!hay_lista && !hay_celda)
                break;
            // The largest int stands for a source with nothing left. With a list of three items
            // from row 1 and cells in rows 0 and 2, the rows come out as 0, 1, 2, 3, and row 2
            // takes both.
            const int fila_lista = hay_lista ? listas[l].fila + k : std::numeric_limits<int>::max();
            const int fila = std::min(fila_lista, hay_celda ? orden[i]->Linea : std::numeric_limits<int>::max());
            if (fila_lista == fila) {
                const QTreeWidget *lv = listas[l].lista;
                // Worked out once per list, at its first item. The date mark is tested first, so a
                // right-aligned date column is still one of dates.
                if (columnas.empty())
                    for (int c = 0; c < lv->columnCount(); ++c)
                        columnas.push_back(columna_de_fechas(lv, c)    ? Columna::Fechas
                                           : columna_de_numeros(lv, c) ? Columna::Numeros
                                                                       : Columna::Texto);
                anoto(escribo_item(xl, s, lv->topLevelItem(k), fila, listas[l].columna, columnas, formatos));
                ++k;
            }
            // The loose cells of a row follow the list item, so a cell placed over an item's
            // column is written after it.
            for (; i < orden.size() && orden[i]->Hoja == hoja && orden[i]->Linea == fila; ++i) {
                const TCelda &c = *orden[i];
                // The height is set while this row is still the current one. Zero leaves the
                // default height, and likewise the default column width below.
                if (c.AltoFila != 0)
                    xl.worksheet_set_row(s, lxw_row_t(c.Linea), c.AltoFila, nullptr);
                anoto(escribo_celda(xl, s, c, formatos));
                if (c.AnchoColumna != 0)
                    xl.worksheet_set_column(s, lxw_col_t(c.Columna), lxw_col_t(c.Columna), c.AnchoColumna, nullptr);
            }
        }
    }
    // Closing writes the file and frees the workbook with its sheets and formats, so it must run
    // even after a write error. Its own error is reported first.
    const lxw_error cierre = xl.workbook_close(wb);
    if (cierre != LXW_NO_ERROR)
        return QString::fromUtf8(xl.lxw_strerror(cierre));
    if (error != LXW_NO_ERROR)
        return QString::fromUtf8(xl.lxw_strerror(error));
    return {};
}

namespace {

// Writes through a temporary name in the same folder, so a failure leaves no
// half file under the final name.
QString escribo_entero(const TCeldas &g, const QString &archivo)
{
    const QString parcial = archivo + ".parcial";
    // Removes what an interrupted earlier run may have left under this name.
    QFile::remove(parcial);
    QString error = g.escribo_xlsx(parcial);
    if (error.isEmpty()) {
        // What a listing holds is the user's: no one else reads the file.
        QFile::setPermissions(parcial, QFile::ReadOwner | QFile::WriteOwner);
        // QFile::rename does not overwrite, so the old file has to go first. This is reached only
        // after a complete write, so a failed write leaves the old file in place.
        QFile::remove(archivo);
        if (!QFile::rename(parcial, archivo))
            error = "no se pudo reemplazar el archivo";
    }
    if (!error.isEmpty())
        QFile::remove(parcial);
    return error;
}

// Shows the wait cursor for the lifetime of the object, so it is also restored when saving ends in
// an exception.
struct Reloj {
    Reloj() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Reloj() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

QString carpeta_planillas()
{
    // A folder chosen in the settings is used as it is and created when needed; the Documents
    // folder is only the default.
    const QString elegida = ajustes::DIR_TEMP.guardado().trimmed();
    if (!elegida.isEmpty()) {
        QDir().mkpath(elegida);
        return elegida;
    }
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    const QString c = docs + "/Doveziruv Planillas";
    if (!QDir(c).exists()) {
        // mkdir creates just the last level, so the parent must exist before it. The owner-only
        // permissions are given at creation; a folder that already exists keeps its own.
        QDir().mkpath(docs);
        QDir().mkdir(c, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return c;
}

// For a type other than 0 or 1 nothing is written and the path comes back empty, so a caller
// should test it before opening.
QString TCeldas::GuardoPlanilla()
{
    if (Tipo != 0 && Tipo != 1)
        return {};
    Reloj r;
    // The counter keeps names distinct within one run even when two workbooks are saved in the
    // same millisecond.
    static int serie = 0;
    const QString archivo = QDir(carpeta_planillas())
                                .filePath(QString("planilla_%1_%2.xlsx")
                                              .arg(QDateTime::currentDateTime().toString("yyyyMMdd_hhmmsszzz"))
                                              .arg(++serie));
    const QString error = escribo_entero(*this, archivo);
    if (!error.isEmpty())
        throw AppError("No se pudo escribir la planilla " + QDir::toNativeSeparators(archivo) + ": " + error);
    return archivo;
}

void TCeldas::AbroPlanilla(const QString &archivo) const
{
    // The hook's answer is the only sign of failure, and it is turned into an exception here.
    if (!abro_planilla(archivo, Tipo))
        throw AppError("No se pudo abrir la planilla " + QDir::toNativeSeparators(archivo));
}

// The name comes without its extension, and a file already there under that name is replaced.
// Unlike GuardoPlanilla it writes for any Tipo, and it does not create the folder.
void TCeldas::GuardoPlanillaEnCarpeta(const QString &rutaCarpeta, const QString &nombreArchivo)
{
    Reloj r;
    const QString archivo = QDir(rutaCarpeta).filePath(nombreArchivo + ".xlsx");
    const QString error = escribo_entero(*this, archivo);
    if (!error.isEmpty())
        throw AppError("No se pudo escribir la planilla " + QDir::toNativeSeparators(archivo) + ": " + error);
}
