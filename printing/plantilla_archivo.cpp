// A template as a report file of fixed shape, and the page of any report file
// read back into a template.
#include <QFile>
#include <cmath>

#include "core/dberror.h"
#include "platform/archivos_protegidos.h"
#include "platform/xml_doc.h"
#include "printing/data_packet.h"
#include "printing/plantilla_impresion.h"
#include "printing/texto_ansi.h"

namespace {

const char *const kCabeza =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<TfrxReport Version=\"4.3\" DotMatrixReport=\"False\" IniFile=\"\\Software\\Fast Reports\" "
    "PreviewOptions.Buttons=\"4095\" PreviewOptions.Zoom=\"1\" PrintOptions.Printer=\"Default\" "
    "PrintOptions.PrintOnSheet=\"0\" "
    "ReportOptions.CreateDate=\"40631.421830625\" ReportOptions.Description.Text=\"\" "
    "ReportOptions.LastChange=\"40631.7298933912\" ScriptLanguage=\"PascalScript\" "
    "ScriptText.Text=\"begin&#13;&#10;&#13;&#10;end.\" "
    "PropData=\"044C656674025403546F7002080844617461736574730100095661726961626C65730100055374796C650100\">\r\n"
    "  <TfrxDataPage Name=\"Data\" Height=\"1000\" Left=\"0\" Top=\"0\" Width=\"1000\"/>\r\n";

const char *const kError = "ERROR: pueden existir caracteres no validos en el documento. Verifique";

QString numero(double v) { return QString::number(v, 'g', 15); }

// An attribute value that keeps the document well-formed.
QString escapo(QString v) { return v.replace('&', "&amp;").replace('<', "&lt;").replace('"', "&quot;"); }

// One element: name and attributes in order. Values are written in the code
// page, except the text of text boxes, which is UTF-8.
class Elemento {
public:
    Elemento(const char *sangria, const QString &nombre) : b_(QByteArray(sangria) + "<" + a_ansi(nombre)) {}
    Elemento &at(const QString &nombre, const QString &valor)
    {
        b_ += " " + a_ansi(nombre) + "=\"" + a_ansi(escapo(valor)) + "\"";
        return *this;
    }
    Elemento &at(const QString &nombre, double v) { return at(nombre, numero(v)); }
    Elemento &at(const QString &nombre, int v) { return at(nombre, QString::number(v)); }
    Elemento &si(const QString &nombre, const QString &valor)
    {
        return recorto(valor).isEmpty() ? *this : at(nombre, valor);
    }
    Elemento &texto_utf8(const QString &nombre, const QString &valor)
    {
        b_ += " " + a_ansi(nombre) + "=\"" + valor.toUtf8() + "\"";
        return *this;
    }
    QByteArray cierro(const char *fin) const { return b_ + fin + "\r\n"; }

private:
    QByteArray b_;
};

// The Text attribute of a text box: every line ended by CR LF; inside a
// field reference ("[DataSet. Field ]") every blank becomes a double quote
// reference, the engine's form of the reference. Blanks outside the brackets
// stay blanks.
QString texto_memo(const Campo_t &c)
{
    QString t;
    for (const QString &l : c.Texto)
        t += l + "\r\n";
    t = por_ansi(t);
    QString r;
    bool dentro = false;
    for (const QChar ch : std::as_const(t)) {
        if (ch == '[')
            dentro = true;
        else if (ch == ']')
            dentro = false;
        r += dentro && ch == ' ' ? QStringLiteral("&#34;") : escapo(QString(ch));
    }
    return r;
}

// A text box's text as read: the line breaks back as lines (the last line's
// break dropped), and inside a field reference the engine's double quotes
// back as the blanks they stand for.
QStringList lineas_memo(const QString &texto)
{
    if (texto.isEmpty())
        return {};
    QString t;
    bool dentro = false;
    for (const QChar ch : texto) {
        if (ch == '[')
            dentro = true;
        else if (ch == ']')
            dentro = false;
        t += dentro && ch == '"' ? QChar(' ') : ch;
    }
    t.replace("\r\n", "\n").replace('\r', '\n');
    if (t.endsWith('\n'))
        t.chop(1);
    return t.split('\n');
}

// Raw line breaks inside the Text attributes as character references, so the
// parser keeps them (it turns a raw break of an attribute into a blank).
QByteArray saltos_en_textos(const QByteArray &bytes)
{
    static const QByteArray clave(" Text=\"");
    QByteArray r;
    r.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype a = bytes.indexOf(clave, i);
        const qsizetype b = a < 0 ? -1 : bytes.indexOf('"', a + clave.size());
        if (b < 0) {
            r += bytes.mid(i);
            break;
        }
        r += bytes.mid(i, a + clave.size() - i);
        QByteArray valor = bytes.mid(a + clave.size(), b - a - clave.size());
        valor.replace("\r\n", "&#13;&#10;").replace("\n", "&#10;").replace("\r", "&#13;");
        r += valor;
        r += '"';
        i = b + 1;
    }
    return r;
}

QByteArray objeto(const Campo_t &c, bool solo_datos)
{
    const bool tipo_conocido = c.TipoCampo == "TfrxShapeView" || c.TipoCampo == "TfrxLineView" ||
                               c.TipoCampo == "TfrxPictureView" || c.TipoCampo == "TfrxMemoView";
    if (!tipo_conocido)
        return {};
    Elemento e("    ", c.TipoCampo);
    e.at("Name", c.Nombre).at("Left", c.CLeft).at("Top", c.CTop).at("Width", c.Width).at("Height", c.Height);
    if (c.TipoCampo == "TfrxPictureView") {
        e.at("Picture.PropData", c.Img.join(QString()));
        if (!c.Visible)
            e.at("Visible", QStringLiteral("False"));
        return e.cierro("/>");
    }
    if (c.TipoCampo == "TfrxMemoView") {
        e.at("DisplayFormat.DecimalSeparator", QStringLiteral("."))
            .at("Font.Charset", c.FontCharset)
            .at("Font.Color", c.FontColor)
            .at("Font.Height", c.FontHeight)
            .at("Font.Name", c.FontName)
            .at("Font.Style", c.FontStyle);
        if (c.FontSize > 0)
            e.at("Font.Size", c.FontSize);
        e.si("HAlign", c.HAlign)
            .at("ParentFont", QString(c.ParentFont ? "True" : "False"))
            .si("DataSetName", c.DataSetName)
            .si("DataField", c.DataField)
            .si("DataSet", c.DataSet);
        if (!c.WordWrap)
            e.at("WordWrap", QStringLiteral("False"));
        if (!c.Visible || (solo_datos && recorto(c.DataField).isEmpty()))
            e.at("Visible", QStringLiteral("False"));
        return e.texto_utf8("Text", texto_memo(c)).cierro("/>");
    }
    e.si("Frame.Color", c.FrameColor).si("Frame.Width", c.FrameWidth);
    if (c.TipoCampo == "TfrxShapeView")
        e.si("Shape", c.Shape);
    else if (c.Diagonal)
        e.at("Diagonal", QStringLiteral("True"));
    if (!c.Visible || (solo_datos && c.DataField.isEmpty()))
        e.at("Visible", QStringLiteral("False"));
    return e.cierro("/>");
}

// Picture data cut into pieces of 200 characters.
QStringList trozos(QString v)
{
    v.replace("\r\n", " ");
    QStringList r;
    for (qsizetype i = 0; i < v.size(); i += 200)
        r << v.mid(i, 200);
    return r;
}

// A number attribute; false when it is there but is no finite number ("abc",
// "NaN", "INF"). `destino` changes only when a number was read.
bool leo_numero(const XmlNodo &n, const char *nombre, double &destino)
{
    if (!n.tiene_atributo(nombre))
        return true;
    bool ok = false;
    const double v = n.atributo(nombre).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    destino = v;
    return true;
}

void leo_entero(const XmlNodo &n, const char *nombre, int &destino)
{
    if (!n.tiene_atributo(nombre))
        return;
    bool ok = false;
    const int v = n.atributo(nombre).trimmed().toInt(&ok);
    if (ok)
        destino = v;
}

void leo_texto(const XmlNodo &n, const char *nombre, QString &destino)
{
    if (n.tiene_atributo(nombre))
        destino = n.atributo(nombre);
}

bool verdadero(const XmlNodo &n, const char *nombre) { return n.atributo(nombre).toUpper() == "TRUE"; }

// An object prints on the paper: a place or size that is no number, a
// negative size or a place far beyond the paper is refused, naming the object.
QString objeto_fuera_del_papel(const Campo_t &c, double ancho, double alto)
{
    const double izq = c.CLeft / kUnidadesPorMm, arr = c.CTop / kUnidadesPorMm;
    const double w = c.Width / kUnidadesPorMm, h = c.Height / kUnidadesPorMm;
    const auto mm = [](double v) { return QString::number(v, 'g', 6); };
    const bool numeros = std::isfinite(izq) && std::isfinite(arr) && std::isfinite(w) && std::isfinite(h);
    if (numeros && w >= 0 && h >= 0 && (ancho <= 0 || std::abs(izq) <= ancho) && (alto <= 0 || std::abs(arr) <= alto))
        return {};
    if (numeros && (w < 0 || h < 0))
        return QStringLiteral("ERROR: el objeto %1 tiene un tamaño negativo (ancho %2 mm, alto %3 mm). Verifique")
            .arg(c.Nombre, mm(w), mm(h));
    return QStringLiteral("ERROR: el objeto %1 está fuera del papel (izquierda %2 mm, arriba %3 mm). Verifique")
        .arg(c.Nombre, mm(izq), mm(arr));
}

Campo_t leo_objeto(const XmlNodo &n)
{
    Campo_t c;
    c.TipoCampo = n.nombre();
    leo_texto(n, "Name", c.Nombre);
    leo_numero(n, "Left", c.CLeft);
    leo_numero(n, "Top", c.CTop);
    leo_numero(n, "Height", c.Height);
    leo_numero(n, "Width", c.Width);
    c.Diagonal = verdadero(n, "Diagonal");
    leo_entero(n, "Font.Charset", c.FontCharset);
    leo_entero(n, "Font.Color", c.FontColor);
    leo_entero(n, "Font.Height", c.FontHeight);
    leo_entero(n, "Font.Style", c.FontStyle);
    leo_texto(n, "Font.Name", c.FontName);
    c.ParentFont = verdadero(n, "ParentFont");
    leo_texto(n, "HAlign", c.HAlign);
    leo_texto(n, "Frame.Width", c.FrameWidth);
    leo_texto(n, "Frame.Color", c.FrameColor);
    leo_texto(n, "Shape", c.Shape);
    leo_texto(n, "DataField", c.DataField);
    leo_texto(n, "DataSetName", c.DataSetName);
    leo_texto(n, "DataSet", c.DataSet);
    c.Visible = n.atributo("Visible").trimmed().toUpper() != "FALSE";
    c.WordWrap = n.atributo("WordWrap").trimmed().toUpper() != "FALSE";
    if (n.tiene_atributo("Picture.PropData"))
        c.Img = trozos(n.atributo("Picture.PropData"));
    if (n.tiene_atributo("Text"))
        c.Texto = lineas_memo(por_ansi(n.atributo("Text")));
    return c;
}

// Column positions and guides: the ".Text" form, which this writer and the
// report designer write; the bare name of older files when that is absent.
void leo_lista(const XmlNodo &n, const QString &nombre, QString &destino)
{
    if (n.tiene_atributo(nombre + ".Text"))
        destino = n.atributo(nombre + ".Text");
    else if (n.tiene_atributo(nombre))
        destino = n.atributo(nombre);
}

}  // namespace

QByteArray PlantillaImpresion_t::TextoArchivo() const
{
    QByteArray r(kCabeza);
    r += Elemento("  ", "TfrxReportPage")
             .at("Name", QStringLiteral("Page1"))
             .at("PaperWidth", Ancho)
             .at("PaperHeight", Alto)
             .at("PaperSize", TamanoPapel)
             .at("LeftMargin", MargenIZQ)
             .at("RightMargin", MargenDER)
             .at("TopMargin", MargenARR)
             .at("BottomMargin", MargenABA)
             .at("ColumnWidth", AnchoColumnas)
             .at("ColumnPositions.Text", recorto(TextoColumnas))
             .at("HGuides.Text", recorto(GuiasH))
             .at("VGuides.Text", recorto(GuiasV))
             .at("BackPicture.PropData", Img.join(QString()))
             .cierro(">");
    for (int i = 0; i < Campos.Count(); ++i)
        r += objeto(*Campos.get_item(i), SoloDatos);
    r += "  </TfrxReportPage>\r\n</TfrxReport>\r\n";
    return r;
}

void PlantillaImpresion_t::SalvoEnArchivo(const QString &archivo, QByteArray *stream) const
{
    const QByteArray texto = TextoArchivo();
    if (archivo.isEmpty()) {
        if (stream)
            *stream = texto;
        return;
    }
    grabo_archivo(archivo, texto);
}

void PlantillaImpresion_t::CargoDesdeArchivo(const QString &Archivo, const QByteArray *stream)
{
    if (!Archivo.isEmpty()) {
        QFile f(Archivo);
        if (const QString error = abro_archivo_usuario(f); !error.isEmpty())
            throw AppError(error);
        CargoDesdeTexto(f.readAll());
        return;
    }
    CargoDesdeTexto(stream ? *stream : QByteArray());
}

void PlantillaImpresion_t::CargoDesdeTexto(const QByteArray &bytes)
{
    XmlDoc doc;
    if (!doc.cargo(saltos_en_textos(bytes)) || !doc.raiz())
        throw AppError(kError + (doc.error().isEmpty() ? QString() : "\n" + doc.error()));
    XmlNodo pagina;
    for (const XmlNodo &n : doc.raiz().hijos())
        if (n.nombre() == "TfrxReportPage") {
            pagina = n;
            break;
        }
    if (!pagina)
        throw AppError("ERROR: el documento no tiene una pagina de reporte. Verifique");
    // Read into copies; the template changes only when everything was read.
    QStringList img = Img;
    double ancho = Ancho, alto = Alto, izq = MargenIZQ, der = MargenDER, arr = MargenARR, aba = MargenABA;
    double columnas = AnchoColumnas;
    int papel = TamanoPapel;
    QString texto_columnas = TextoColumnas, guias_h = GuiasH, guias_v = GuiasV;
    if (pagina.tiene_atributo("BackPicture.PropData"))
        img = trozos(pagina.atributo("BackPicture.PropData"));
    // A paper of no size (or of a size that is no number) would print
    // nothing, or everything on one point: the file is refused.
    const auto tamano_valido = [&](const char *nombre, double &destino) {
        return leo_numero(pagina, nombre, destino) && (!pagina.tiene_atributo(nombre) || destino > 0);
    };
    if (!tamano_valido("PaperWidth", ancho) || !tamano_valido("PaperHeight", alto))
        throw AppError(QStringLiteral("ERROR: el tamaño del papel del documento no es válido (ancho %1, alto %2). "
                                      "Verifique")
                           .arg(pagina.atributo("PaperWidth"), pagina.atributo("PaperHeight")));
    leo_entero(pagina, "PaperSize", papel);
    // Margins that are no number are left as they were.
    leo_numero(pagina, "LeftMargin", izq);
    leo_numero(pagina, "RightMargin", der);
    leo_numero(pagina, "TopMargin", arr);
    leo_numero(pagina, "BottomMargin", aba);
    leo_numero(pagina, "ColumnWidth", columnas);
    leo_lista(pagina, "ColumnPositions", texto_columnas);
    leo_lista(pagina, "HGuides", guias_h);
    leo_lista(pagina, "VGuides", guias_v);
    std::vector<Campo_t> objetos;
    for (const XmlNodo &n : pagina.hijos()) {
        objetos.push_back(leo_objeto(n));
        if (const QString error = objeto_fuera_del_papel(objetos.back(), ancho, alto); !error.isEmpty())
            throw AppError(error);
    }

    Img = img;
    Ancho = ancho;
    Alto = alto;
    MargenIZQ = izq;
    MargenDER = der;
    MargenARR = arr;
    MargenABA = aba;
    AnchoColumnas = columnas;
    TamanoPapel = papel;
    TextoColumnas = texto_columnas;
    GuiasH = guias_h;
    GuiasV = guias_v;
    Campos.copio_de(objetos);
}
