/*
 * Shows one template object's properties in a form and reports the user's changes to the designer.
 * `muestro` fills the controls from an object; an edit emits `editado`, after which `rect_pedido`
 * gives the geometry and `leo` writes the other properties into an object. The link to a data
 * field goes apart, through `vinculado`. `llenando_` keeps the controls' own signals from counting
 * as edits during a fill. `cargo_juegos` has to run before `muestro`, or an object's data set is
 * not found in the list.
 */
#include "printing/ui/panel_propiedades.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/mensajes.h"
#include "core/numeros.h"
#include "printing/datos_impresion.h"
#include "printing/ui/medidas_disenador.h"

using namespace disenador;

namespace {

// A millimetre field read through the program's number reader, whatever the
// process locale: "28,2" and "28.2" are 28.2 mm. A text that is no number is
// refused as the field is left, with a word (`no_leido`).
class CajaMilimetros : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    // May be left empty; the refusal then goes without a word.
    std::function<void(const QString &texto)> no_leido;

protected:
    QValidator::State validate(QString &texto, int &) const override
    {
        // The suffix goes first, or its letters would make every text invalid.
        const QString t = sin_sufijo(texto);
        for (const QChar c : t)
            if (!c.isDigit() && c != u',' && c != u'.' && c != u'-' && c != u'+' && c != u' ')
                return QValidator::Invalid;
        bool ok = false;
        const double v = leo_numero_tecleado(t, &ok);
        // Invalid blocks the keystroke, while Intermediate lets the text stand until the field is
        // left. With a range of 0 to 2000, "28,2" is accepted, "3000" waits as Intermediate and
        // "28x" cannot be typed.
        return ok && v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }
    double valueFromText(const QString &texto) const override
    {
        bool ok = false;
        const double v = leo_numero_tecleado(sin_sufijo(texto), &ok);
        // An unreadable text keeps the present value.
        return ok ? v : value();
    }
    // QString::number ignores the locale, so the decimal sign is always a point.
    QString textFromValue(double v) const override { return QString::number(v, 'f', decimals()); }
    void fixup(QString &texto) const override
    {
        // Called once or twice as the field is left with a text it cannot
        // take: one word for it, after the field has put its value back.
        if (!no_leido || aviso_pendiente_)
            return;
        aviso_pendiente_ = true;
        // A zero timer fires once control is back in the event loop. With the box as its context
        // the call is dropped if the box is destroyed first; the const_cast is needed because
        // `fixup` is const.
        QTimer::singleShot(0, const_cast<CajaMilimetros *>(this), [this, t = sin_sufijo(texto)] {
            aviso_pendiente_ = false;
            no_leido(t);
        });
    }

private:
    QString sin_sufijo(QString t) const
    {
        t = t.trimmed();
        const QString s = suffix().trimmed();
        if (!s.isEmpty() && t.endsWith(s))
            t.chop(s.size());
        return t.trimmed();
    }
    // Mutable because the const `fixup` sets it; it merges repeated calls into one message.
    mutable bool aviso_pendiente_ = false;
};

// A text box's size in points: its own, else from its font height (pixels at 96 dpi), else 10.
int puntos(const Campo_t &c)
{
    // With FontSize 0, a height of -16 gives 16 * 72 / 96 = 12 points. A height of zero or more
    // falls back to 10.
    return c.FontSize > 0 ? c.FontSize : c.FontHeight < 0 ? int(std::lround(-c.FontHeight * 72.0 / 96)) : 10;
}

}  // namespace

PanelPropiedades::PanelPropiedades(QWidget *parent) : QWidget(parent)
{
    setObjectName("panelPropiedades");
    setFixedWidth(280);
    auto *f = new QFormLayout(this);
    // `titulo` is captured by value, since the handler runs long after the constructor has ended.
    const auto mm = [this](const char *nombre, const QString &titulo) {
        auto *s = new CajaMilimetros(this);
        s->setObjectName(nombre);
        s->setRange(0, 2000);
        s->setDecimals(1);
        s->setSuffix(" mm");
        // Without this each typed digit would raise valueChanged and count as an edit.
        s->setKeyboardTracking(false);
        s->no_leido = [titulo](const QString &texto) {
            muestro_error(titulo + " \"" + texto +
                          "\" no es una medida en milimetros entre 0 y 2000. Escriba por ejemplo 28,2 o 28.2.");
        };
        // valueChanged also fires when the program sets a value, hence the check in `edito`.
        connect(s, &QDoubleSpinBox::valueChanged, this, [this] { edito(); });
        return s;
    };
    const auto linea = [this](const char *nombre) {
        auto *e = new QLineEdit(this);
        e->setObjectName(nombre);
        connect(e, &QLineEdit::editingFinished, this, [this] { edito(); });
        return e;
    };
    const auto casilla = [this](const char *nombre, const QString &texto) {
        auto *e = new QCheckBox(texto, this);
        e->setObjectName(nombre);
        connect(e, &QCheckBox::toggled, this, [this] { edito(); });
        return e;
    };
    const auto lista = [this](const char *nombre, const QStringList &items) {
        auto *e = new QComboBox(this);
        e->setObjectName(nombre);
        e->addItems(items);
        // `activated` comes only from the user's choice, not from setCurrentIndex.
        connect(e, &QComboBox::activated, this, [this] { edito(); });
        return e;
    };
    nombre_ = new QLabel(this);
    nombre_->setObjectName("lblNombre");
    x_ = mm("izquierda", "Izquierda:");
    y_ = mm("arriba", "Arriba:");
    ancho_ = mm("ancho", "Ancho:");
    alto_ = mm("alto", "Alto:");
    fuente_ = new QFontComboBox(this);
    fuente_->setObjectName("fuente");
    connect(fuente_, &QFontComboBox::activated, this, [this] { edito(); });
    tamano_ = new QSpinBox(this);
    tamano_->setObjectName("tamano");
    tamano_->setRange(1, 200);
    tamano_->setKeyboardTracking(false);
    connect(tamano_, &QSpinBox::valueChanged, this, [this] { edito(); });
    negrita_ = casilla("negrita", "Negrita");
    cursiva_ = casilla("cursiva", "Cursiva");
    subrayado_ = casilla("subrayado", "Subrayado");
    ajuste_ = casilla("ajuste", "Ajuste de línea");
    visible_ = casilla("visible", "Visible");
    color_ = linea("color");
    alineacion_ = lista("alineacion", {"haLeft", "haCenter", "haRight", "haBlock"});
    marco_ancho_ = linea("marcoAncho");
    marco_color_ = linea("marcoColor");
    forma_ = lista("forma", {"skRectangle", "skRoundRectangle", "skEllipse", "skTriangle", "skDiamond", "skDiagonal1",
                             "skDiagonal2"});
    diagonal_ = casilla("diagonal", "Diagonal");
    juego_ = new QComboBox(this);
    juego_->setObjectName("juego");
    campo_ = new QComboBox(this);
    campo_->setObjectName("campo");
    // Choosing a data set only refills the field list; the link is reported when a field is
    // chosen. The blank first entry is there to remove a link.
    connect(juego_, &QComboBox::activated, this, [this] {
        // The fields of the chosen data set.
        campo_->clear();
        campo_->addItem(QString());
        for (DatosImpresion_t *d : datos_impresion)
            if (d && d->nombre() == juego_->currentText())
                for (int i = 0; i < d->Count(); ++i)
                    campo_->addItem(d->get_item(i)->Nombre);
    });
    connect(campo_, &QComboBox::activated, this, [this] {
        // A blank field clears the data set's name as well, so the two are empty together.
        emit vinculado(campo_->currentText().isEmpty() ? QString() : juego_->currentText(), campo_->currentText());
    });
    f->addRow("Objeto:", nombre_);
    f->addRow("Izquierda:", x_);
    f->addRow("Arriba:", y_);
    f->addRow("Ancho:", ancho_);
    f->addRow("Alto:", alto_);
    f->addRow("Fuente:", fuente_);
    f->addRow("Tamaño:", tamano_);
    f->addRow(negrita_);
    f->addRow(cursiva_);
    f->addRow(subrayado_);
    f->addRow("Color:", color_);
    f->addRow("Alineación:", alineacion_);
    f->addRow(ajuste_);
    f->addRow("Ancho del marco:", marco_ancho_);
    f->addRow("Color del marco:", marco_color_);
    f->addRow("Forma:", forma_);
    f->addRow(diagonal_);
    f->addRow(visible_);
    f->addRow("Juego de datos:", juego_);
    f->addRow("Campo:", campo_);
    // Stays disabled until `muestro` is given an object.
    setEnabled(false);
}

void PanelPropiedades::edito()
{
    if (!llenando_)
        emit editado();
}

void PanelPropiedades::cargo_juegos()
{
    // The blank first entry stands for an object without a data set, and null entries in
    // `datos_impresion` are skipped.
    juego_->clear();
    juego_->addItem(QString());
    for (DatosImpresion_t *d : datos_impresion)
        if (d)
            juego_->addItem(d->nombre());
}

// For no selection or several objects: the controls keep their last values but cannot be edited.
void PanelPropiedades::muestro_varios(int n)
{
    setEnabled(false);
    nombre_->setText(n == 0 ? QString() : QString::number(n) + " objetos");
}

void PanelPropiedades::muestro(const Campo_t &c, const QRectF &r)
{
    setEnabled(true);
    // The setters below raise valueChanged and toggled; without the flag each would emit `editado`
    // while the panel is half filled, mixing the previous object's values with the new ones.
    llenando_ = true;
    nombre_->setText(c.Nombre);
    x_->setValue(r.left());
    y_->setValue(r.top());
    ancho_->setValue(r.width());
    alto_->setValue(r.height());
    const bool texto = c.TipoCampo == "TfrxMemoView";
    // Font, alignment and data link apply to text boxes only; position, size, frame and visibility
    // stay open for every type.
    for (QWidget *w :
         {static_cast<QWidget *>(fuente_), static_cast<QWidget *>(tamano_), static_cast<QWidget *>(negrita_),
          static_cast<QWidget *>(cursiva_), static_cast<QWidget *>(subrayado_), static_cast<QWidget *>(color_),
          static_cast<QWidget *>(alineacion_), static_cast<QWidget *>(ajuste_), static_cast<QWidget *>(juego_),
          static_cast<QWidget *>(campo_)})
        w->setEnabled(texto);
    forma_->setEnabled(c.TipoCampo == "TfrxShapeView");
    diagonal_->setEnabled(es_linea(c));
    fuente_->setCurrentFont(QFont(c.FontName.trimmed().isEmpty() ? "Arial" : c.FontName.trimmed()));
    tamano_->setValue(puntos(c));
    // FontStyle is a set of bits: 1 bold, 2 italic, 4 underlined, so 5 is bold and underlined.
    negrita_->setChecked(c.FontStyle & 1);
    cursiva_->setChecked(c.FontStyle & 2);
    subrayado_->setChecked(c.FontStyle & 4);
    color_->setText(nombre_color(c.FontColor));
    // findText gives -1 for a text not in the list; the max turns that into the first entry.
    alineacion_->setCurrentIndex(std::max(0, alineacion_->findText(c.HAlign.trimmed())));
    marco_ancho_->setText(c.FrameWidth);
    marco_color_->setText(c.FrameColor);
    forma_->setCurrentIndex(std::max(0, forma_->findText(c.Shape.trimmed())));
    diagonal_->setChecked(c.Diagonal);
    ajuste_->setChecked(c.WordWrap);
    visible_->setChecked(c.Visible);
    juego_->setCurrentIndex(std::max(0, juego_->findText(c.DataSetName)));
    // Only the linked field is listed for now; the rest of the data set's fields come when
    // `juego_` is activated.
    campo_->clear();
    campo_->addItem(c.DataField);
    llenando_ = false;
}

QRectF PanelPropiedades::rect_pedido() const
{
    // In the same paper millimetres that `muestro` received, rounded to the one decimal the boxes
    // keep.
    return QRectF(x_->value(), y_->value(), ancho_->value(), alto_->value());
}

// `c` must arrive with the object's present values: the size and colour are compared with them,
// and the other style bits are kept. Position, size and data link are not written here.
void PanelPropiedades::leo(Campo_t &c) const
{
    if (c.TipoCampo == "TfrxMemoView") {
        c.FontName = fuente_->currentFont().family();
        const int pedidos = tamano_->value();
        // Written only when changed, because points are rounded: a height of -14 shows as 11
        // points, and writing 11 back would make it -15.
        if (pedidos != puntos(c)) {
            // The height is stored negative, in pixels at 96 dpi: 12 points give -16.
            c.FontHeight = -int(std::lround(pedidos * 96.0 / 72));
            // `puntos` prefers FontSize, so it must follow when in use; a box sized by its height
            // alone stays that way.
            if (c.FontSize > 0)
                c.FontSize = pedidos;
        }
        // Replaces the three known bits and keeps any others: 9 with only underline ticked becomes
        // 8 + 4 = 12.
        c.FontStyle = (c.FontStyle & ~7) | (negrita_->isChecked() ? 1 : 0) | (cursiva_->isChecked() ? 2 : 0) |
                      (subrayado_->isChecked() ? 4 : 0);
        const QColor col(color_->text().trimmed());
        // A text that is no colour leaves the old one, and an equal colour keeps its stored
        // number.
        if (col.isValid() && col != color_windows(c.FontColor))
            c.FontColor = a_windows(col);
        c.HAlign = alineacion_->currentText();
        c.WordWrap = ajuste_->isChecked();
        c.ParentFont = false;
    }
    // Frame width and colour are stored as typed, apart from outer blanks, for every type of
    // object.
    c.FrameWidth = marco_ancho_->text().trimmed();
    c.FrameColor = marco_color_->text().trimmed();
    if (c.TipoCampo == "TfrxShapeView")
        c.Shape = forma_->currentText();
    // Shape and diagonal are written only for the types that use them, so a disabled control's
    // value does not reach another type.
    if (es_linea(c))
        c.Diagonal = diagonal_->isChecked();
    c.Visible = visible_->isChecked();
}
