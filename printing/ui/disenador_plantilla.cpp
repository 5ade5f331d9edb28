/*
 * Edits a print template on a scene measured in millimetres, where items_[i] always stands for
 * object i of t_->Campos. An edit copies the object list, alters the copy and gives it to
 * registro, which pushes an undo step; the push runs redo, and aplico then writes the list into
 * the template and updates the items. A drag moves the items first and reaches the template
 * through confirmo_arrastre. Each object's picture comes from the print renderer, working on the
 * scratch template borrador_. Stored positions count from the margins, scene positions from the
 * paper's corner.
 */
#include "printing/ui/disenador_plantilla.h"

#include <QAction>
#include <QFile>
#include <QFontDatabase>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>
#include <cmath>

#include "core/dberror.h"
#include "core/mensajes.h"
#include "platform/archivos_protegidos.h"
#include "printing/datos_impresion.h"
#include "printing/plantilla_impresion.h"
#include "printing/render.h"
#include "printing/ui/cambio_objetos.h"
#include "printing/ui/hoja_disenador.h"
#include "printing/ui/medidas_disenador.h"
#include "printing/ui/objeto_disenador.h"
#include "printing/ui/panel_propiedades.h"
#include "printing/ui/vista_disenador.h"

using namespace disenador;

// Copies member by member, so a member not listed here keeps the value it had in `a`. A new
// template member needs a line here if copies are to carry it.
void copio_plantilla(PlantillaImpresion_t &a, const PlantillaImpresion_t &de)
{
    a.Codigo = de.Codigo;
    a.Nombre = de.Nombre;
    a.Ancho = de.Ancho;
    a.Alto = de.Alto;
    a.TamanoPapel = de.TamanoPapel;
    a.MargenIZQ = de.MargenIZQ;
    a.MargenDER = de.MargenDER;
    a.MargenARR = de.MargenARR;
    a.MargenABA = de.MargenABA;
    a.AnchoColumnas = de.AnchoColumnas;
    a.TextoColumnas = de.TextoColumnas;
    a.GuiasH = de.GuiasH;
    a.GuiasV = de.GuiasV;
    a.Campos.copio_de(de.Campos.copia());
    a.Pais = de.Pais;
    a.Empresa = de.Empresa;
    a.Tipo = de.Tipo;
    a.SoloDatos = de.SoloDatos;
    a.Img = de.Img;
}

DisenadorPlantilla::DisenadorPlantilla(DBConn *db, QWidget *parent)
    : QWidget(parent),
      db_(db),
      borrador_(std::make_unique<PlantillaImpresion_t>(db, db)),
      escena_(new QGraphicsScene(this)),
      pila_(new QUndoStack(this))
{
    setObjectName("disenador");
    vista_ = new VistaDisenador(escena_, this);
    vista_->setObjectName("vistaDisenador");
    auto *barra = new QToolBar(this);
    barra->setObjectName("barraDisenador");
    const auto nuevo = [this](const QString &tipo) {
        const QRectF p = pagina_mm();
        const double alto = tipo == "TfrxLineView" ? 0 : 8;
        agrego(tipo, QRectF(p.left() + t_->MargenIZQ + 10, p.top() + t_->MargenARR + 10, 40, alto));
    };
    barra->addAction("Texto", this, [=] { nuevo("TfrxMemoView"); })->setObjectName("accTexto");
    barra->addAction("Forma", this, [=] { nuevo("TfrxShapeView"); })->setObjectName("accForma");
    barra->addAction("Línea", this, [=] { nuevo("TfrxLineView"); })->setObjectName("accLinea");
    barra->addAction("Imagen", this, [=] { nuevo("TfrxPictureView"); })->setObjectName("accImagen");
    barra->addAction("Eliminar", this, [this] { elimino_seleccion(); })->setObjectName("accEliminar");
    barra->addSeparator();
    QAction *deshacer = pila_->createUndoAction(this, "Deshacer");
    deshacer->setShortcut(QKeySequence::Undo);
    QAction *rehacer = pila_->createRedoAction(this, "Rehacer");
    rehacer->setShortcut(QKeySequence::Redo);
    barra->addAction(deshacer);
    barra->addAction(rehacer);
    barra->addSeparator();
    barra->addAction("Acercar", this, [this] { zoom(1.25); });
    barra->addAction("Alejar", this, [this] { zoom(0.8); });

    panel_ = new PanelPropiedades(this);
    connect(panel_, &PanelPropiedades::editado, this, [this] { desde_panel(); });
    connect(panel_, &PanelPropiedades::vinculado, this, [this](const QString &juego, const QString &campo) {
        // A binding goes to one object only; with none or several selected the request is dropped.
        const QList<int> s = seleccion();
        if (s.size() == 1)
            vinculo(s[0], juego, campo);
    });
    aviso_ = new QLabel(this);
    aviso_->setObjectName("lblAviso");
    auto *izq = new QVBoxLayout;
    izq->setContentsMargins(0, 0, 0, 0);
    izq->addWidget(barra);
    izq->addWidget(vista_, 1);
    izq->addWidget(aviso_);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(izq, 1);
    l->addWidget(panel_);
    connect(escena_, &QGraphicsScene::selectionChanged, this, [this] { refresco_panel(); });
    // A factor of 1 keeps the scale but sets the first transform; until then one millimetre would
    // show as one pixel.
    zoom(1);
}

QWidget *DisenadorPlantilla::panel() const { return panel_; }

DisenadorPlantilla::~DisenadorPlantilla()
{
    // Disconnected first, because clearing a scene that has a selection can emit selectionChanged,
    // and refresco_panel would run on a designer being destroyed.
    escena_->disconnect(this);
    escena_->clear();
}

// ---- The template ----

void DisenadorPlantilla::edito(PlantillaImpresion_t *t, const FuentesRender *valores)
{
    t_ = t;
    valores_ = valores;
    // The old steps hold objects of the previous template, and undoing one would write them into
    // this one. Both pointers are kept without taking ownership, so they must stay valid while
    // editing goes on; `valores` may be null.
    pila_->clear();
    panel_->cargo_juegos();
    recargo();
}

// Pixels per millimetre; zoom sets the same factor for both axes, so m11 speaks for both.
double DisenadorPlantilla::escala_vista() const { return vista_->transform().m11(); }

QRectF DisenadorPlantilla::pagina_mm() const
{
    if (!t_)
        return {};
    // The template's own size counts only when both sides are set: 210 x 0 falls back to the paper
    // code.
    const QSizeF p = t_->Ancho > 0 && t_->Alto > 0 ? QSizeF(t_->Ancho, t_->Alto) : papel_de_codigo(t_->TamanoPapel);
    return QRectF(QPointF(0, 0), p);
}

void DisenadorPlantilla::recargo()
{
    llenando_ = true;
    // Emptied before the scene deletes the items, so that no dangling pointer is left in the list.
    // The scene's signals are blocked for the same stretch, which keeps selectionChanged from
    // refreshing the panel halfway through.
    items_.clear();
    {
        const QSignalBlocker b(escena_);
        escena_->clear();
    }
    if (t_) {
        const QRectF p = pagina_mm();
        escena_->addItem(new HojaDisenador(*t_, p.size()));
        // Leaves a strip of kRegla + 2 mm to the left of the paper and above it, and 5 mm on the
        // other two sides.
        escena_->setSceneRect(p.adjusted(-kRegla - 2, -kRegla - 2, 5, 5));
        for (int i = 0; i < t_->Campos.Count(); ++i) {
            auto *o = new ObjetoDisenador(this, i);
            // Stacking follows the list: a later object lies over an earlier one.
            o->setZValue(i);
            escena_->addItem(o);
            // Has to come before redibujo(i), which looks the item up in items_.
            items_ << o;
            redibujo(i);
        }
    }
    llenando_ = false;
    refresco_panel();
}

void DisenadorPlantilla::redibujo(int i)
{
    ObjetoDisenador *o = items_.at(i);
    const Campo_t &c = *t_->Campos.get_item(i);
    const QRectF r = rect_objeto_mm(*t_, c);
    // The previous value is put back instead of false, because recargo calls this with the flag
    // already set and needs it to stay so.
    const bool antes = llenando_;
    llenando_ = true;
    o->pongo_rect(r);
    llenando_ = antes;
    // The object alone on a scratch page of its size, drawn by the renderer.
    PlantillaImpresion_t &b = *borrador_;
    b.inicializo();
    b.SoloDatos = t_->SoloDatos;
    // The page is the object plus a border of kBorde on each side. With margins of kBorde and the
    // copy placed at 0,0, the object sits just inside that border, leaving room for what is drawn
    // on its edge.
    b.Ancho = r.width() + 2 * kBorde;
    b.Alto = r.height() + 2 * kBorde;
    b.MargenIZQ = b.MargenARR = kBorde;
    Campo_t copia = c;
    copia.CLeft = copia.CTop = 0;
    if (!valores_ && !copia.DataField.trimmed().isEmpty() && copia.TipoCampo == "TfrxMemoView") {
        // No values: the box shows its binding.
        copia.Texto = QStringList{copia.DataSetName + "." + copia.DataField};
        // The text now holds the binding's name, so the binding itself is removed and the renderer
        // has no value to look up. SoloDatos is turned off on the scratch page alone.
        copia.DataField.clear();
        copia.DataSetName.clear();
        b.SoloDatos = false;
    }
    // Worked out from the template's object, not from the copy, whose binding and visibility may
    // have been changed for drawing.
    o->dibujable_ = objeto_visible(*t_, c);
    // A hidden object is drawn all the same, faint, so that it can be found.
    o->oculto_ = !c.Visible;
    copia.Visible = true;
    *b.Campos.add() = copia;
    FuentesRender sin_valores;
    // If the renderer raises an AppError, the page is built again with "[" and "]" replaced by
    // single angle quotes and without the binding, so nothing is left to resolve. The template
    // keeps its text; only the copy is altered.
    try {
        o->pagina_ = std::make_unique<PaginaRender>(b, valores_ ? *valores_ : sin_valores);
    } catch (const AppError &) {
        // A reference to a field the values do not hold: shown as written.
        for (QString &l : copia.Texto)
            l.replace('[', QChar(0x2039)).replace(']', QChar(0x203A));
        copia.DataField.clear();
        *b.Campos.get_item(0) = copia;
        o->pagina_ = std::make_unique<PaginaRender>(b, sin_valores);
    }
    // A font that is not installed is drawn with the nearest one; said once.
    const QString familia = c.FontName.trimmed();
    // Checked for text boxes only. The family is remembered, so redrawing the box with each change
    // does not repeat the notice.
    if (c.TipoCampo == "TfrxMemoView" && !familia.isEmpty() && !fuentes_avisadas_.contains(familia) &&
        !QFontDatabase::families().contains(familia, Qt::CaseInsensitive)) {
        fuentes_avisadas_ << familia;
        aviso_->setText("La fuente \"" + familia + "\" no está instalada: se dibuja con la más parecida.");
    }
    o->update();
}

void DisenadorPlantilla::aplico(const std::vector<Campo_t> &objetos)
{
    const QList<int> sel = seleccion();
    // With another number of objects the indices no longer match the items, so the whole scene is
    // rebuilt. With the same number, only the objects that differ are touched.
    if (int(objetos.size()) != t_->Campos.Count()) {
        t_->Campos.copio_de(objetos);
        recargo();
    } else {
        for (int i = 0; i < int(objetos.size()); ++i) {
            Campo_t &c = *t_->Campos.get_item(i);
            if (c == objetos[size_t(i)])
                continue;
            // True when the two objects are equal once the position is set aside. The picture does
            // not depend on the position, so the item is just moved and the renderer is not run.
            const bool solo_lugar =
                c.Width == objetos[size_t(i)].Width && c.Height == objetos[size_t(i)].Height && [&] {
                    Campo_t a = c, b = objetos[size_t(i)];
                    a.CLeft = b.CLeft;
                    a.CTop = b.CTop;
                    return a == b;
                }();
            c = objetos[size_t(i)];
            if (solo_lugar) {
                const QRectF r = rect_objeto_mm(*t_, c);
                llenando_ = true;
                items_[i]->setPos(r.topLeft());
                llenando_ = false;
            } else {
                redibujo(i);
            }
        }
    }
    // The selection is kept by index, and a shorter list may no longer reach it: with 0 and 4
    // selected and three objects left, only 0 is selected again.
    QList<int> validos;
    for (int i : sel)
        if (i < items_.size())
            validos << i;
    selecciono(validos);
    refresco_panel();
    // Sent for new edits, undo and redo alike, since all three come through here.
    emit cambiado();
}

void DisenadorPlantilla::registro(const QString &texto, const std::vector<Campo_t> &despues)
{
    std::vector<Campo_t> antes = t_->Campos.copia();
    // An edit that changes nothing leaves no step, so undo never seems to do nothing.
    if (antes == despues)
        return;
    // push calls redo at once. When registro returns the template already holds `despues`, which
    // is why callers change a copy and never the template itself.
    pila_->push(new CambioObjetos(this, texto, std::move(antes), despues));
}

QString DisenadorPlantilla::nombre_libre(const QString &tipo) const
{
    // "TfrxMemoView" gives "Memo"; with Memo1 and MEMO2 taken the result is Memo3, as case is
    // ignored.
    QString base = tipo;
    base.remove("Tfrx").remove("View");
    QStringList usados;
    for (int i = 0; i < t_->Campos.Count(); ++i)
        usados << t_->Campos.get_item(i)->Nombre.toUpper();
    for (int n = 1;; ++n)
        if (!usados.contains((base + QString::number(n)).toUpper()))
            return base + QString::number(n);
}

int DisenadorPlantilla::agrego(const QString &tipo, const QRectF &mm)
{
    if (!t_)
        return -1;
    Campo_t c;
    c.TipoCampo = tipo;
    c.Nombre = nombre_libre(tipo);
    // The rectangle arrives in page millimetres; the object stores its place from the margins and
    // in the template's own units.
    c.CLeft = a_unidades(mm.left() - t_->MargenIZQ);
    c.CTop = a_unidades(mm.top() - t_->MargenARR);
    c.Width = a_unidades(mm.width());
    c.Height = a_unidades(mm.height());
    if (tipo == "TfrxMemoView") {
        c.FontName = "Arial";
        c.FontHeight = -13;
        c.FontColor = 0;
        c.FontCharset = 1;
        c.HAlign = "haLeft";
    } else if (tipo == "TfrxShapeView") {
        c.Shape = "skRectangle";
    } else if (tipo == "TfrxPictureView") {
        const QString archivo =
            dialogos().archivo_abrir("Imagen", QString(), "Imágenes (*.png *.jpg *.jpeg *.bmp *.gif)");
        if (archivo.isEmpty())
            return -1;
        if (const QString r = rechazo_archivo_protegido(archivo); !r.isEmpty()) {
            muestro_error(r);
            return -1;
        }
        QFile f(archivo);
        QByteArray datos;
        if (f.open(QIODevice::ReadOnly))
            datos = f.readAll();
        // A file that could not be opened leaves `datos` empty and ends here too, with the same
        // message. Leaving before registro means a refused image adds no object and no undo step.
        if (QImage::fromData(datos).isNull()) {
            muestro_error("El archivo " + archivo + " no es una imagen");
            return -1;
        }
        const QString hex = QString::fromLatin1(datos.toHex().toUpper());
        // Each line holds 200 hex digits, that is 100 bytes: an image of 250 bytes takes lines of
        // 200, 200 and 100 digits.
        for (qsizetype i = 0; i < hex.size(); i += 200)
            c.Img << hex.mid(i, 200);
    }
    std::vector<Campo_t> nuevos = t_->Campos.copia();
    nuevos.push_back(c);
    registro("Agregar " + c.Nombre, nuevos);
    // registro has already applied the new list, so the last index is the object just added.
    const int i = t_->Campos.Count() - 1;
    selecciono({i});
    return i;
}

void DisenadorPlantilla::elimino_seleccion()
{
    const QList<int> s = seleccion();
    if (s.isEmpty())
        return;
    std::vector<Campo_t> nuevos;
    const std::vector<Campo_t> actuales = t_->Campos.copia();
    for (int i = 0; i < int(actuales.size()); ++i)
        if (!s.contains(i))
            nuevos.push_back(actuales[size_t(i)]);
    // aplico selects again by index, and the objects after a deleted one move down. Deleting 1 out
    // of 0, 1, 2 with the selection still set would leave the former 2 selected.
    escena_->clearSelection();
    registro("Eliminar", nuevos);
}

void DisenadorPlantilla::muevo_seleccion(double dx_mm, double dy_mm)
{
    const QList<int> s = seleccion();
    if (s.isEmpty())
        return;
    const QRectF pag = pagina_mm();
    std::vector<Campo_t> nuevos = t_->Campos.copia();
    for (int i : s) {
        Campo_t &c = nuevos[size_t(i)];
        // Each object is stopped at the edge by itself, so a group pushed against it can lose its
        // spacing. On a 210 mm page an object 40 mm wide at 165, moved by 10, ends at 170. The
        // inner max keeps the range valid for an object larger than the paper, which stays at the
        // left or top edge.
        QRectF r = rect_objeto_mm(*t_, c).translated(dx_mm, dy_mm);
        // Kept on the paper.
        r.moveLeft(std::clamp(r.left(), pag.left(), std::max(pag.left(), pag.right() - r.width())));
        r.moveTop(std::clamp(r.top(), pag.top(), std::max(pag.top(), pag.bottom() - r.height())));
        c.CLeft = a_unidades(r.left() - t_->MargenIZQ);
        c.CTop = a_unidades(r.top() - t_->MargenARR);
    }
    registro("Mover", nuevos);
}

QRectF DisenadorPlantilla::rect_mm(int i) const { return rect_objeto_mm(*t_, *t_->Campos.get_item(i)); }

void DisenadorPlantilla::cambio_rect(int i, const QRectF &mm)
{
    std::vector<Campo_t> nuevos = t_->Campos.copia();
    Campo_t &c = nuevos[size_t(i)];
    // A line may have no width or no height; other objects keep at least kMinimo on both sides.
    const double minimo = es_linea(c) ? 0 : kMinimo;
    const QRectF pag = pagina_mm();
    // The size is limited before the place, so the upper bound for x and y cannot fall below the
    // page's start. On a 210 mm page, x = 200 with a width of 40 becomes x = 170.
    const double w = std::clamp(mm.width(), minimo, pag.width()), h = std::clamp(mm.height(), minimo, pag.height());
    const double x = std::clamp(mm.left(), pag.left(), pag.right() - w);
    const double y = std::clamp(mm.top(), pag.top(), pag.bottom() - h);
    // The same size at another place is a move, and its undo says so.
    const QRectF antes = rect_objeto_mm(*t_, c);
    // Differences under 0.05 mm count as the same size. This decides only the step's name; the new
    // size is stored either way.
    const bool mismo_tamano = std::abs(w - antes.width()) < 0.05 && std::abs(h - antes.height()) < 0.05;
    c.CLeft = a_unidades(x - t_->MargenIZQ);
    c.CTop = a_unidades(y - t_->MargenARR);
    c.Width = a_unidades(w);
    c.Height = a_unidades(h);
    registro(mismo_tamano ? "Mover" : "Tamaño", nuevos);
}

void DisenadorPlantilla::vinculo(int i, const QString &juego, const QString &campo)
{
    // `i` must be the index of an existing object, here and in the two methods below; it is not
    // checked.
    std::vector<Campo_t> nuevos = t_->Campos.copia();
    Campo_t &c = nuevos[size_t(i)];
    c.DataSetName = juego;
    c.DataField = campo;
    registro("Vincular " + c.Nombre, nuevos);
}

void DisenadorPlantilla::cambio_texto(int i, const QString &texto)
{
    std::vector<Campo_t> nuevos = t_->Campos.copia();
    // An empty text means no lines, whereas split would give one empty line. Lines are separated
    // by CR LF, so a caller with plain line feeds converts them first, as the in-place editor
    // does.
    nuevos[size_t(i)].Texto = texto.isEmpty() ? QStringList() : texto.split("\r\n");
    registro("Texto", nuevos);
}

void DisenadorPlantilla::cambio_objeto(int i, const Campo_t &c)
{
    std::vector<Campo_t> nuevos = t_->Campos.copia();
    nuevos[size_t(i)] = c;
    registro("Propiedades", nuevos);
}

void DisenadorPlantilla::confirmo_arrastre()
{
    if (!t_)
        return;
    // During a drag only the scene items have moved, and the template still holds the old places.
    // All the differences are gathered into one list, so a single undo takes back the drag of a
    // whole group.
    std::vector<Campo_t> nuevos = t_->Campos.copia();
    bool tamano = false;  // a handle changed a size; otherwise it was a move
    for (int i = 0; i < items_.size(); ++i) {
        const ObjetoDisenador *o = items_[i];
        Campo_t &c = nuevos[size_t(i)];
        const QRectF actual = rect_objeto_mm(*t_, c);
        const QRectF r(o->pos(), o->rect_.size());
        // Objects that did not move are left out, so converting to millimetres and back cannot
        // alter their stored values.
        if (std::abs(r.left() - actual.left()) < 1e-6 && std::abs(r.top() - actual.top()) < 1e-6 &&
            std::abs(r.width() - actual.width()) < 1e-6 && std::abs(r.height() - actual.height()) < 1e-6)
            continue;
        c.CLeft = a_unidades(r.left() - t_->MargenIZQ);
        c.CTop = a_unidades(r.top() - t_->MargenARR);
        tamano =
            tamano || std::abs(r.width() - actual.width()) >= 1e-6 || std::abs(r.height() - actual.height()) >= 1e-6;
        c.Width = a_unidades(r.width());
        c.Height = a_unidades(r.height());
    }
    registro(tamano ? "Tamaño" : "Mover", nuevos);
}

void DisenadorPlantilla::selecciono(const QList<int> &indices)
{
    // With the signals blocked, the panel is refreshed once at the end and not for each item.
    // Indices out of range are ignored.
    const QSignalBlocker b(escena_);
    escena_->clearSelection();
    for (int i : indices)
        if (i >= 0 && i < items_.size())
            items_[i]->setSelected(true);
    refresco_panel();
}

QList<int> DisenadorPlantilla::seleccion() const
{
    QList<int> r;
    // The items are the only record of the selection; the indices come out in ascending order.
    for (int i = 0; i < items_.size(); ++i)
        if (items_[i]->isSelected())
            r << i;
    return r;
}

QPlainTextEdit *DisenadorPlantilla::edito_en_sitio(int i)
{
    if (i < 0 || i >= items_.size() || t_->Campos.get_item(i)->TipoCampo != "TfrxMemoView")
        return nullptr;
    const QRect r = vista_->mapFromScene(items_[i]->mapRectToScene(items_[i]->rect_)).boundingRect();
    auto *e = new QPlainTextEdit(vista_->viewport());
    e->setObjectName("editorEnSitio");
    // At least 120 x 40 pixels from the box's top left corner, so a small box or a distant zoom
    // still leaves room to type.
    e->setGeometry(r.adjusted(0, 0, 0, 0).united(QRect(r.topLeft(), QSize(120, 40))));
    // The editor works with plain line feeds; termino puts the CR LF back before storing.
    e->setPlainText(t_->Campos.get_item(i)->Texto.join("\r\n").replace("\r\n", "\n"));
    e->show();
    e->setFocus();
    // Ctrl+Enter or losing the focus stores the text, Escape drops it, and a plain Enter stays
    // with the editor as a new line. The filter is a child of the editor and is deleted with it.
    struct Filtro : QObject {
        Filtro(DisenadorPlantilla *d, QPlainTextEdit *e, int i) : QObject(e), d_(d), e_(e), i_(i) {}
        bool eventFilter(QObject *, QEvent *ev) override
        {
            // Hiding the editor takes its focus away and brings another FocusOut. Without this
            // check that event would store a text dropped with Escape, or finish a second time.
            if (hecho_)
                return false;
            if (ev->type() == QEvent::KeyPress) {
                auto *k = static_cast<QKeyEvent *>(ev);
                if (k->key() == Qt::Key_Escape) {
                    termino(false);
                    return true;
                }
                if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                    (k->modifiers() & Qt::ControlModifier)) {
                    termino(true);
                    return true;
                }
            } else if (ev->type() == QEvent::FocusOut) {
                termino(true);
            }
            return false;
        }
        void termino(bool guardo)
        {
            // Set before anything else, since storing and hiding can both lead back into
            // eventFilter.
            hecho_ = true;
            if (guardo)
                d_->cambio_texto(i_, e_->toPlainText().replace("\n", "\r\n"));
            e_->hide();
            // Deleted later because this runs inside the editor's own event handling; deleting it
            // here would destroy the editor and this filter while both are in use.
            e_->deleteLater();
        }
        DisenadorPlantilla *d_;
        QPlainTextEdit *e_;
        int i_;
        bool hecho_ = false;
    };
    e->installEventFilter(new Filtro(this, e, i));
    return e;
}

void DisenadorPlantilla::zoom(double factor)
{
    escala_ = std::clamp(escala_ * factor, 0.1, 10.0);
    // At 96 dpi and scale 1 this gives about 3.78 pixels per millimetre, so a 210 mm page is about
    // 794 pixels wide.
    const double px_mm = vista_->logicalDpiX() / 25.4 * escala_;
    vista_->setTransform(QTransform::fromScale(px_mm, px_mm));
}

// ---- The properties panel ----

void DisenadorPlantilla::refresco_panel()
{
    const QList<int> s = seleccion();
    // The template is not read in this branch, so the panel can be refreshed before one has been
    // set, when there are no items to select.
    if (s.size() != 1)
        panel_->muestro_varios(int(s.size()));
    else
        panel_->muestro(*t_->Campos.get_item(s[0]), rect_mm(s[0]));
}

void DisenadorPlantilla::desde_panel()
{
    const QList<int> s = seleccion();
    // While llenando_ is set, the values are being filled in by the code and are not the user's
    // edits.
    if (llenando_ || s.size() != 1)
        return;
    const int i = s[0];
    const QRectF actual = rect_mm(i);
    const QRectF pedido = panel_->rect_pedido();
    // Up to 0.05 mm counts as no change, so 10.00 in the panel for an object stored at 10.03 does
    // not move it when another property is edited.
    if (std::abs(pedido.left() - actual.left()) > 0.05 || std::abs(pedido.top() - actual.top()) > 0.05 ||
        std::abs(pedido.width() - actual.width()) > 0.05 || std::abs(pedido.height() - actual.height()) > 0.05) {
        // A place or size that would take the object off the paper is
        // refused with a word, and the panel shows the object as it is.
        const QRectF pag = pagina_mm();
        // The same tolerance applies at the paper's edge: a right side at 210.04 on a 210 mm sheet
        // is accepted, and cambio_rect brings it back to 210.
        constexpr double kHolgura = 0.05;
        if (pedido.left() < pag.left() - kHolgura || pedido.top() < pag.top() - kHolgura ||
            pedido.right() > pag.right() + kHolgura || pedido.bottom() > pag.bottom() + kHolgura) {
            const auto mm = [](double v) { return QString::number(v, 'f', 1); };
            muestro_error("El objeto quedaria fuera de la hoja, que mide " + mm(pag.width()) + " x " +
                          mm(pag.height()) + " mm: izquierda mas ancho no puede pasar de " + mm(pag.width()) +
                          " mm, ni arriba mas alto de " + mm(pag.height()) + " mm.");
            refresco_panel();
            return;
        }
        cambio_rect(i, pedido);
        return;
    }
    // Starts from the current object, so whatever the panel does not set keeps its value. If
    // nothing differs in the end, registro adds no step.
    Campo_t c = *t_->Campos.get_item(i);
    panel_->leo(c);
    cambio_objeto(i, c);
}
