#include "printing/ui/disenador_plantilla.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionGraphicsItem>
#include <QToolBar>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>
#include <cmath>

#include "core/dberror.h"
#include "core/mensajes.h"
#include "printing/datos_impresion.h"
#include "printing/plantilla_impresion.h"
#include "printing/render.h"

namespace {

// clang-format off
constexpr double kBorde = 2;       // millimetres drawn around an object (its frame's pen)
constexpr double kAsa = 7;         // handle size in screen pixels
constexpr double kRegla = 8;       // ruler band, millimetres
constexpr double kMinimo = 1;      // smallest width and height of a box, millimetres
// clang-format on

double a_mm(double u) { return u / kUnidadesPorMm; }
double a_unidades(double mm) { return mm * kUnidadesPorMm; }
double redondeo_mm(double v) { return std::round(v); }

bool es_linea(const Campo_t &c) { return c.TipoCampo == "TfrxLineView"; }

// Windows colour value (0x00BBGGRR) of a colour, and back.
int a_windows(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
QString nombre_color(int v) { return color_windows(v).name(); }

QStringList lista_guias(const QString &s)
{
    return s.split(QRegularExpression("[\\s;,]+"), Qt::SkipEmptyParts);
}

}  // namespace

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

// ---- One object of the page ----

class ObjetoDisenador : public QGraphicsItem {
public:
    ObjetoDisenador(DisenadorPlantilla *d, int indice) : indice_(indice), d_(d)
    {
        setFlags(ItemIsSelectable | ItemIsMovable | ItemSendsGeometryChanges);
        setAcceptHoverEvents(true);
        // Drawn once per content and zoom; a move only places the picture.
        setCacheMode(DeviceCoordinateCache);
    }

    int indice_;
    QRectF rect_;  // local: (0, 0, width, height), millimetres
    std::unique_ptr<PaginaRender> pagina_;
    bool dibujable_ = false;
    bool oculto_ = false;  // not printed: drawn faint

    void pongo_rect(const QRectF &r)
    {
        prepareGeometryChange();
        setPos(r.topLeft());
        rect_ = QRectF(QPointF(0, 0), r.size());
    }

    QRectF boundingRect() const override { return rect_.adjusted(-kBorde, -kBorde, kBorde, kBorde); }

    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        if (pagina_) {
            p->save();
            if (oculto_)
                p->setOpacity(0.35);
            pagina_->dibujo(*p, QRectF(-kBorde, -kBorde, rect_.width() + 2 * kBorde, rect_.height() + 2 * kBorde));
            p->restore();
        }
        const double px = std::max(0.01, p->worldTransform().m11());  // screen pixels per millimetre
        QPen guia(QColor(150, 150, 150), 0, Qt::DotLine);
        p->setBrush(Qt::NoBrush);
        if (!dibujable_ || !pagina_ || pagina_->elementos().empty()) {
            p->setPen(guia);
            p->drawRect(rect_);
        }
        if (!isSelected())
            return;
        p->setPen(QPen(QColor(0, 90, 200), 0, Qt::DashLine));
        p->drawRect(rect_);
        p->setPen(QPen(QColor(0, 90, 200), 0));
        p->setBrush(Qt::white);
        const double a = kAsa / px;
        for (const QPointF &q : asas())
            p->drawRect(QRectF(q.x() - a / 2, q.y() - a / 2, a, a));
    }

    // The eight handles: corners and middles, clockwise from the top left.
    QList<QPointF> asas() const
    {
        const QRectF r = rect_;
        // clang-format off
        return {r.topLeft(),  QPointF(r.center().x(), r.top()),    r.topRight(),
                QPointF(r.right(), r.center().y()), r.bottomRight(), QPointF(r.center().x(), r.bottom()),
                r.bottomLeft(), QPointF(r.left(), r.center().y())};
        // clang-format on
    }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &v) override
    {
        if (change == ItemPositionChange && !d_->llenando_ && asa_ < 0) {
            // On the millimetre grid (from the margins) and on the paper.
            QPointF q = v.toPointF();
            const QRectF pag = d_->pagina_mm();
            const double mx = d_->t_->MargenIZQ, my = d_->t_->MargenARR;
            if (d_->ajuste_mm)
                q = QPointF(redondeo_mm(q.x() - mx) + mx, redondeo_mm(q.y() - my) + my);
            q.setX(std::clamp(q.x(), pag.left(), std::max(pag.left(), pag.right() - rect_.width())));
            q.setY(std::clamp(q.y(), pag.top(), std::max(pag.top(), pag.bottom() - rect_.height())));
            return q;
        }
        return QGraphicsItem::itemChange(change, v);
    }

    void mousePressEvent(QGraphicsSceneMouseEvent *e) override
    {
        asa_ = -1;
        if (isSelected() && e->button() == Qt::LeftButton && scene() && scene()->selectedItems().size() == 1) {
            const double px = std::max(0.01, e->widget() ? vista_escala() : 1.0);
            const QList<QPointF> qs = asas();
            for (int k = 0; k < qs.size(); ++k)
                if (std::abs(e->pos().x() - qs[k].x()) * px <= kAsa && std::abs(e->pos().y() - qs[k].y()) * px <= kAsa) {
                    asa_ = k;
                    inicio_ = QRectF(pos(), rect_.size());
                    e->accept();
                    return;
                }
        }
        QGraphicsItem::mousePressEvent(e);
    }

    void mouseMoveEvent(QGraphicsSceneMouseEvent *e) override
    {
        if (asa_ < 0) {
            QGraphicsItem::mouseMoveEvent(e);
            return;
        }
        QPointF q = e->scenePos();
        const double mx = d_->t_->MargenIZQ, my = d_->t_->MargenARR;
        if (d_->ajuste_mm)
            q = QPointF(redondeo_mm(q.x() - mx) + mx, redondeo_mm(q.y() - my) + my);
        const QRectF pag = d_->pagina_mm();
        q.setX(std::clamp(q.x(), pag.left(), pag.right()));
        q.setY(std::clamp(q.y(), pag.top(), pag.bottom()));
        QRectF r = inicio_;
        const double minimo = es_linea(*d_->t_->Campos.get_item(indice_)) ? 0 : kMinimo;
        if (asa_ == 0 || asa_ == 6 || asa_ == 7)
            r.setLeft(std::min(q.x(), r.right() - minimo));
        if (asa_ == 2 || asa_ == 3 || asa_ == 4)
            r.setRight(std::max(q.x(), r.left() + minimo));
        if (asa_ == 0 || asa_ == 1 || asa_ == 2)
            r.setTop(std::min(q.y(), r.bottom() - minimo));
        if (asa_ == 4 || asa_ == 5 || asa_ == 6)
            r.setBottom(std::max(q.y(), r.top() + minimo));
        prepareGeometryChange();
        setPos(r.topLeft());
        rect_ = QRectF(QPointF(0, 0), r.size());
        update();
    }

    void mouseReleaseEvent(QGraphicsSceneMouseEvent *e) override
    {
        const bool redimensiono = asa_ >= 0;
        asa_ = -1;
        if (!redimensiono)
            QGraphicsItem::mouseReleaseEvent(e);
        d_->confirmo_arrastre();
    }

    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *) override { d_->edito_en_sitio(indice_); }

private:
    double vista_escala() const { return d_->vista_->transform().m11(); }

    DisenadorPlantilla *d_;
    int asa_ = -1;
    QRectF inicio_;
};

// ---- The paper, its margins, guides and ruler ----

namespace {

class Hoja : public QGraphicsItem {
public:
    Hoja(const PlantillaImpresion_t &t, QSizeF papel) : t_(t), papel_(papel)
    {
        setZValue(-10);
        setCacheMode(DeviceCoordinateCache);
        if (!t.Img.isEmpty())
            fondo_ = imagen_de_hex(t.Img.join(QString()));
    }
    QRectF boundingRect() const override
    {
        return QRectF(-kRegla, -kRegla, papel_.width() + kRegla + 2, papel_.height() + kRegla + 2);
    }
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const QRectF hoja(QPointF(0, 0), papel_);
        p->fillRect(hoja.translated(0.8, 0.8), QColor(120, 120, 120));
        p->fillRect(hoja, Qt::white);
        if (!fondo_.isNull())
            p->drawImage(hoja, fondo_);
        // Margins and guides.
        const QRectF util(t_.MargenIZQ, t_.MargenARR, papel_.width() - t_.MargenIZQ - t_.MargenDER,
                          papel_.height() - t_.MargenARR - t_.MargenABA);
        p->setPen(QPen(QColor(190, 190, 190), 0, Qt::DashLine));
        p->setBrush(Qt::NoBrush);
        p->drawRect(util);
        p->setPen(QPen(QColor(60, 160, 220), 0, Qt::DashDotLine));
        for (const QString &g : lista_guias(t_.GuiasH)) {
            const double y = util.top() + a_mm(g.toDouble());
            p->drawLine(QPointF(0, y), QPointF(papel_.width(), y));
        }
        for (const QString &g : lista_guias(t_.GuiasV)) {
            const double x = util.left() + a_mm(g.toDouble());
            p->drawLine(QPointF(x, 0), QPointF(x, papel_.height()));
        }
        // The millimetre ruler along the top and left edges.
        p->fillRect(QRectF(-kRegla, -kRegla, papel_.width() + kRegla, kRegla), QColor(240, 240, 230));
        p->fillRect(QRectF(-kRegla, 0, kRegla, papel_.height()), QColor(240, 240, 230));
        p->setPen(QPen(Qt::black, 0));
        QFont f;
        f.setPixelSize(3);
        p->setFont(f);
        for (int mm = 0; mm <= int(papel_.width()); ++mm) {
            const double largo = mm % 10 == 0 ? 4 : mm % 5 == 0 ? 2.5 : 1.2;
            p->drawLine(QPointF(mm, -largo), QPointF(mm, 0));
            if (mm % 10 == 0 && mm > 0)
                p->drawText(QPointF(mm + 0.5, -kRegla + 3), QString::number(mm / 10));
        }
        for (int mm = 0; mm <= int(papel_.height()); ++mm) {
            const double largo = mm % 10 == 0 ? 4 : mm % 5 == 0 ? 2.5 : 1.2;
            p->drawLine(QPointF(-largo, mm), QPointF(0, mm));
            if (mm % 10 == 0 && mm > 0)
                p->drawText(QPointF(-kRegla + 0.3, mm - 0.5), QString::number(mm / 10));
        }
    }

private:
    const PlantillaImpresion_t &t_;
    QSizeF papel_;
    QImage fondo_;
};

}  // namespace

// ---- The view: keys, wheel zoom, end of a drag ----

class VistaDisenador : public QGraphicsView {
public:
    VistaDisenador(QGraphicsScene *s, DisenadorPlantilla *d) : QGraphicsView(s), d_(d)
    {
        setDragMode(QGraphicsView::RubberBandDrag);
        setRubberBandSelectionMode(Qt::IntersectsItemShape);
        setBackgroundBrush(QColor(200, 200, 200));
        setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        const double paso = (e->modifiers() & Qt::AltModifier) ? 0.1 : 1;
        switch (e->key()) {
        case Qt::Key_Left: d_->muevo_seleccion(-paso, 0); return;
        case Qt::Key_Right: d_->muevo_seleccion(paso, 0); return;
        case Qt::Key_Up: d_->muevo_seleccion(0, -paso); return;
        case Qt::Key_Down: d_->muevo_seleccion(0, paso); return;
        case Qt::Key_Delete: d_->elimino_seleccion(); return;
        default: QGraphicsView::keyPressEvent(e);
        }
    }
    void wheelEvent(QWheelEvent *e) override
    {
        if (e->modifiers() & Qt::ControlModifier) {
            d_->zoom(e->angleDelta().y() > 0 ? 1.25 : 0.8);
            return;
        }
        QGraphicsView::wheelEvent(e);
    }

private:
    DisenadorPlantilla *d_;
};

// ---- Undo: the objects before and after one change ----

class CambioObjetos : public QUndoCommand {
public:
    CambioObjetos(DisenadorPlantilla *d, const QString &texto, std::vector<Campo_t> antes, std::vector<Campo_t> despues)
        : QUndoCommand(texto), d_(d), antes_(std::move(antes)), despues_(std::move(despues))
    {
    }
    void undo() override { d_->aplico(antes_); }
    void redo() override { d_->aplico(despues_); }

private:
    DisenadorPlantilla *d_;
    std::vector<Campo_t> antes_, despues_;
};

// ---- The panel's controls ----

struct DisenadorPlantilla::Controles {
    QDoubleSpinBox *x, *y, *ancho, *alto;
    QFontComboBox *fuente;
    QSpinBox *tamano;
    QCheckBox *negrita, *cursiva, *subrayado, *diagonal, *ajuste, *visible;
    QLineEdit *color, *marco_ancho, *marco_color;
    QComboBox *alineacion, *forma, *juego, *campo;
    QLabel *nombre, *aviso;
    QStringList fuentes_avisadas;
};

DisenadorPlantilla::DisenadorPlantilla(DBConn *db, QWidget *parent)
    : QWidget(parent), db_(db), borrador_(std::make_unique<PlantillaImpresion_t>(db, db)),
      escena_(new QGraphicsScene(this)), pila_(new QUndoStack(this)), c_(std::make_unique<Controles>())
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

    armo_panel();
    auto *izq = new QVBoxLayout;
    izq->setContentsMargins(0, 0, 0, 0);
    izq->addWidget(barra);
    izq->addWidget(vista_, 1);
    izq->addWidget(c_->aviso);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(izq, 1);
    l->addWidget(panel_);
    connect(escena_, &QGraphicsScene::selectionChanged, this, [this] { refresco_panel(); });
    zoom(1);
}

DisenadorPlantilla::~DisenadorPlantilla()
{
    escena_->disconnect(this);
    escena_->clear();
}

void DisenadorPlantilla::armo_panel()
{
    panel_ = new QWidget(this);
    panel_->setObjectName("panelPropiedades");
    panel_->setFixedWidth(280);
    Controles &c = *c_;
    auto *f = new QFormLayout(panel_);
    const auto mm = [this](const char *nombre) {
        auto *s = new QDoubleSpinBox(panel_);
        s->setObjectName(nombre);
        s->setRange(0, 2000);
        s->setDecimals(1);
        s->setSuffix(" mm");
        s->setKeyboardTracking(false);
        connect(s, &QDoubleSpinBox::valueChanged, this, [this] { desde_panel(); });
        return s;
    };
    const auto linea = [this](const char *nombre) {
        auto *e = new QLineEdit(panel_);
        e->setObjectName(nombre);
        connect(e, &QLineEdit::editingFinished, this, [this] { desde_panel(); });
        return e;
    };
    const auto casilla = [this](const char *nombre, const QString &texto) {
        auto *e = new QCheckBox(texto, panel_);
        e->setObjectName(nombre);
        connect(e, &QCheckBox::toggled, this, [this] { desde_panel(); });
        return e;
    };
    const auto lista = [this](const char *nombre, const QStringList &items) {
        auto *e = new QComboBox(panel_);
        e->setObjectName(nombre);
        e->addItems(items);
        connect(e, &QComboBox::activated, this, [this] { desde_panel(); });
        return e;
    };
    c.nombre = new QLabel(panel_);
    c.nombre->setObjectName("lblNombre");
    c.x = mm("izquierda");
    c.y = mm("arriba");
    c.ancho = mm("ancho");
    c.alto = mm("alto");
    c.fuente = new QFontComboBox(panel_);
    c.fuente->setObjectName("fuente");
    connect(c.fuente, &QFontComboBox::activated, this, [this] { desde_panel(); });
    c.tamano = new QSpinBox(panel_);
    c.tamano->setObjectName("tamano");
    c.tamano->setRange(1, 200);
    c.tamano->setKeyboardTracking(false);
    connect(c.tamano, &QSpinBox::valueChanged, this, [this] { desde_panel(); });
    c.negrita = casilla("negrita", "Negrita");
    c.cursiva = casilla("cursiva", "Cursiva");
    c.subrayado = casilla("subrayado", "Subrayado");
    c.ajuste = casilla("ajuste", "Ajuste de línea");
    c.visible = casilla("visible", "Visible");
    c.color = linea("color");
    c.alineacion = lista("alineacion", {"haLeft", "haCenter", "haRight", "haBlock"});
    c.marco_ancho = linea("marcoAncho");
    c.marco_color = linea("marcoColor");
    c.forma = lista("forma", {"skRectangle", "skRoundRectangle", "skEllipse", "skTriangle", "skDiamond",
                              "skDiagonal1", "skDiagonal2"});
    c.diagonal = casilla("diagonal", "Diagonal");
    c.juego = new QComboBox(panel_);
    c.juego->setObjectName("juego");
    c.campo = new QComboBox(panel_);
    c.campo->setObjectName("campo");
    connect(c.juego, &QComboBox::activated, this, [this] {
        // The fields of the chosen data set.
        c_->campo->clear();
        c_->campo->addItem(QString());
        for (DatosImpresion_t *d : datos_impresion)
            if (d && d->Nombre == c_->juego->currentText())
                for (int i = 0; i < d->Count(); ++i)
                    c_->campo->addItem(d->get_item(i)->Nombre);
    });
    connect(c.campo, &QComboBox::activated, this, [this] {
        const QList<int> s = seleccion();
        if (s.size() == 1)
            vinculo(s[0], c_->campo->currentText().isEmpty() ? QString() : c_->juego->currentText(),
                    c_->campo->currentText());
    });
    c.aviso = new QLabel(this);
    c.aviso->setObjectName("lblAviso");
    f->addRow("Objeto:", c.nombre);
    f->addRow("Izquierda:", c.x);
    f->addRow("Arriba:", c.y);
    f->addRow("Ancho:", c.ancho);
    f->addRow("Alto:", c.alto);
    f->addRow("Fuente:", c.fuente);
    f->addRow("Tamaño:", c.tamano);
    f->addRow(c.negrita);
    f->addRow(c.cursiva);
    f->addRow(c.subrayado);
    f->addRow("Color:", c.color);
    f->addRow("Alineación:", c.alineacion);
    f->addRow(c.ajuste);
    f->addRow("Ancho del marco:", c.marco_ancho);
    f->addRow("Color del marco:", c.marco_color);
    f->addRow("Forma:", c.forma);
    f->addRow(c.diagonal);
    f->addRow(c.visible);
    f->addRow("Juego de datos:", c.juego);
    f->addRow("Campo:", c.campo);
    panel_->setEnabled(false);
}

// ---- The template ----

void DisenadorPlantilla::edito(PlantillaImpresion_t *t, const FuentesRender *valores)
{
    t_ = t;
    valores_ = valores;
    pila_->clear();
    c_->juego->clear();
    c_->juego->addItem(QString());
    for (DatosImpresion_t *d : datos_impresion)
        if (d)
            c_->juego->addItem(d->Nombre);
    recargo();
}

QRectF DisenadorPlantilla::pagina_mm() const
{
    if (!t_)
        return {};
    const QSizeF p = t_->Ancho > 0 && t_->Alto > 0 ? QSizeF(t_->Ancho, t_->Alto) : papel_de_codigo(t_->TamanoPapel);
    return QRectF(QPointF(0, 0), p);
}

void DisenadorPlantilla::recargo()
{
    llenando_ = true;
    items_.clear();
    {
        const QSignalBlocker b(escena_);
        escena_->clear();
    }
    if (t_) {
        const QRectF p = pagina_mm();
        escena_->addItem(new Hoja(*t_, p.size()));
        escena_->setSceneRect(p.adjusted(-kRegla - 2, -kRegla - 2, 5, 5));
        for (int i = 0; i < t_->Campos.Count(); ++i) {
            auto *o = new ObjetoDisenador(this, i);
            o->setZValue(i);
            escena_->addItem(o);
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
    const bool antes = llenando_;
    llenando_ = true;
    o->pongo_rect(r);
    llenando_ = antes;
    // The object alone on a scratch page of its size, drawn by the renderer.
    PlantillaImpresion_t &b = *borrador_;
    b.inicializo();
    b.SoloDatos = t_->SoloDatos;
    b.Ancho = r.width() + 2 * kBorde;
    b.Alto = r.height() + 2 * kBorde;
    b.MargenIZQ = b.MargenARR = kBorde;
    Campo_t copia = c;
    copia.CLeft = copia.CTop = 0;
    if (!valores_ && !copia.DataField.trimmed().isEmpty() && copia.TipoCampo == "TfrxMemoView") {
        // No values: the box shows its binding.
        copia.Texto = QStringList{copia.DataSetName + "." + copia.DataField};
        copia.DataField.clear();
        copia.DataSetName.clear();
        b.SoloDatos = false;
    }
    o->dibujable_ = objeto_visible(*t_, c);
    // A hidden object is drawn all the same, faint, so that it can be found.
    o->oculto_ = !c.Visible;
    copia.Visible = true;
    *b.Campos.add() = copia;
    FuentesRender sin_valores;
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
    if (c.TipoCampo == "TfrxMemoView" && !familia.isEmpty() && !c_->fuentes_avisadas.contains(familia) &&
        !QFontDatabase::families().contains(familia, Qt::CaseInsensitive)) {
        c_->fuentes_avisadas << familia;
        c_->aviso->setText("La fuente \"" + familia + "\" no está instalada: se dibuja con la más parecida.");
    }
    o->update();
}

void DisenadorPlantilla::aplico(const std::vector<Campo_t> &objetos)
{
    const QList<int> sel = seleccion();
    if (int(objetos.size()) != t_->Campos.Count()) {
        t_->Campos.copio_de(objetos);
        recargo();
    } else {
        for (int i = 0; i < int(objetos.size()); ++i) {
            Campo_t &c = *t_->Campos.get_item(i);
            if (c == objetos[size_t(i)])
                continue;
            const bool solo_lugar = c.Width == objetos[size_t(i)].Width && c.Height == objetos[size_t(i)].Height &&
                                    [&] {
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
    QList<int> validos;
    for (int i : sel)
        if (i < items_.size())
            validos << i;
    selecciono(validos);
    refresco_panel();
    emit cambiado();
}

void DisenadorPlantilla::registro(const QString &texto, const std::vector<Campo_t> &despues)
{
    std::vector<Campo_t> antes = t_->Campos.copia();
    if (antes == despues)
        return;
    pila_->push(new CambioObjetos(this, texto, std::move(antes), despues));
}

QString DisenadorPlantilla::nombre_libre(const QString &tipo) const
{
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
        QFile f(archivo);
        QByteArray datos;
        if (f.open(QIODevice::ReadOnly))
            datos = f.readAll();
        if (QImage::fromData(datos).isNull()) {
            muestro_error("El archivo " + archivo + " no es una imagen");
            return -1;
        }
        const QString hex = QString::fromLatin1(datos.toHex().toUpper());
        for (qsizetype i = 0; i < hex.size(); i += 200)
            c.Img << hex.mid(i, 200);
    }
    std::vector<Campo_t> nuevos = t_->Campos.copia();
    nuevos.push_back(c);
    registro("Agregar " + c.Nombre, nuevos);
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
    const double minimo = es_linea(c) ? 0 : kMinimo;
    const QRectF pag = pagina_mm();
    const double w = std::clamp(mm.width(), minimo, pag.width()), h = std::clamp(mm.height(), minimo, pag.height());
    const double x = std::clamp(mm.left(), pag.left(), pag.right() - w);
    const double y = std::clamp(mm.top(), pag.top(), pag.bottom() - h);
    c.CLeft = a_unidades(x - t_->MargenIZQ);
    c.CTop = a_unidades(y - t_->MargenARR);
    c.Width = a_unidades(w);
    c.Height = a_unidades(h);
    registro("Tamaño", nuevos);
}

void DisenadorPlantilla::vinculo(int i, const QString &juego, const QString &campo)
{
    std::vector<Campo_t> nuevos = t_->Campos.copia();
    Campo_t &c = nuevos[size_t(i)];
    c.DataSetName = juego;
    c.DataField = campo;
    registro("Vincular " + c.Nombre, nuevos);
}

void DisenadorPlantilla::cambio_texto(int i, const QString &texto)
{
    std::vector<Campo_t> nuevos = t_->Campos.copia();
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
    std::vector<Campo_t> nuevos = t_->Campos.copia();
    for (int i = 0; i < items_.size(); ++i) {
        const ObjetoDisenador *o = items_[i];
        Campo_t &c = nuevos[size_t(i)];
        const QRectF actual = rect_objeto_mm(*t_, c);
        const QRectF r(o->pos(), o->rect_.size());
        if (std::abs(r.left() - actual.left()) < 1e-6 && std::abs(r.top() - actual.top()) < 1e-6 &&
            std::abs(r.width() - actual.width()) < 1e-6 && std::abs(r.height() - actual.height()) < 1e-6)
            continue;
        c.CLeft = a_unidades(r.left() - t_->MargenIZQ);
        c.CTop = a_unidades(r.top() - t_->MargenARR);
        c.Width = a_unidades(r.width());
        c.Height = a_unidades(r.height());
    }
    registro("Mover", nuevos);
}

void DisenadorPlantilla::selecciono(const QList<int> &indices)
{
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
    e->setGeometry(r.adjusted(0, 0, 0, 0).united(QRect(r.topLeft(), QSize(120, 40))));
    e->setPlainText(t_->Campos.get_item(i)->Texto.join("\r\n").replace("\r\n", "\n"));
    e->show();
    e->setFocus();
    struct Filtro : QObject {
        Filtro(DisenadorPlantilla *d, QPlainTextEdit *e, int i) : QObject(e), d_(d), e_(e), i_(i) {}
        bool eventFilter(QObject *, QEvent *ev) override
        {
            if (hecho_)
                return false;
            if (ev->type() == QEvent::KeyPress) {
                auto *k = static_cast<QKeyEvent *>(ev);
                if (k->key() == Qt::Key_Escape) {
                    termino(false);
                    return true;
                }
                if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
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
            hecho_ = true;
            if (guardo)
                d_->cambio_texto(i_, e_->toPlainText().replace("\n", "\r\n"));
            e_->hide();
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
    const double px_mm = vista_->logicalDpiX() / 25.4 * escala_;
    vista_->setTransform(QTransform::fromScale(px_mm, px_mm));
}

// ---- The properties panel ----

void DisenadorPlantilla::refresco_panel()
{
    const QList<int> s = seleccion();
    panel_->setEnabled(s.size() == 1);
    if (s.size() != 1) {
        c_->nombre->setText(s.isEmpty() ? QString() : QString::number(s.size()) + " objetos");
        return;
    }
    llenando_ = true;
    const Campo_t &c = *t_->Campos.get_item(s[0]);
    const QRectF r = rect_mm(s[0]);
    Controles &k = *c_;
    k.nombre->setText(c.Nombre);
    k.x->setValue(r.left());
    k.y->setValue(r.top());
    k.ancho->setValue(r.width());
    k.alto->setValue(r.height());
    const bool texto = c.TipoCampo == "TfrxMemoView";
    for (QWidget *w : {static_cast<QWidget *>(k.fuente), static_cast<QWidget *>(k.tamano),
                       static_cast<QWidget *>(k.negrita), static_cast<QWidget *>(k.cursiva),
                       static_cast<QWidget *>(k.subrayado), static_cast<QWidget *>(k.color),
                       static_cast<QWidget *>(k.alineacion), static_cast<QWidget *>(k.ajuste),
                       static_cast<QWidget *>(k.juego),
                       static_cast<QWidget *>(k.campo)})
        w->setEnabled(texto);
    k.forma->setEnabled(c.TipoCampo == "TfrxShapeView");
    k.diagonal->setEnabled(es_linea(c));
    k.fuente->setCurrentFont(QFont(c.FontName.trimmed().isEmpty() ? "Arial" : c.FontName.trimmed()));
    k.tamano->setValue(c.FontSize > 0 ? c.FontSize : c.FontHeight < 0 ? int(std::lround(-c.FontHeight * 72.0 / 96)) : 10);
    k.negrita->setChecked(c.FontStyle & 1);
    k.cursiva->setChecked(c.FontStyle & 2);
    k.subrayado->setChecked(c.FontStyle & 4);
    k.color->setText(nombre_color(c.FontColor));
    k.alineacion->setCurrentIndex(std::max(0, k.alineacion->findText(c.HAlign.trimmed())));
    k.marco_ancho->setText(c.FrameWidth);
    k.marco_color->setText(c.FrameColor);
    k.forma->setCurrentIndex(std::max(0, k.forma->findText(c.Shape.trimmed())));
    k.diagonal->setChecked(c.Diagonal);
    k.ajuste->setChecked(c.WordWrap);
    k.visible->setChecked(c.Visible);
    k.juego->setCurrentIndex(std::max(0, k.juego->findText(c.DataSetName)));
    k.campo->clear();
    k.campo->addItem(c.DataField);
    llenando_ = false;
}

void DisenadorPlantilla::desde_panel()
{
    const QList<int> s = seleccion();
    if (llenando_ || s.size() != 1)
        return;
    const int i = s[0];
    Controles &k = *c_;
    Campo_t c = *t_->Campos.get_item(i);
    const QRectF actual = rect_mm(i);
    const QRectF pedido(k.x->value(), k.y->value(), k.ancho->value(), k.alto->value());
    if (std::abs(pedido.left() - actual.left()) > 0.05 || std::abs(pedido.top() - actual.top()) > 0.05 ||
        std::abs(pedido.width() - actual.width()) > 0.05 || std::abs(pedido.height() - actual.height()) > 0.05) {
        cambio_rect(i, pedido);
        return;
    }
    if (c.TipoCampo == "TfrxMemoView") {
        c.FontName = k.fuente->currentFont().family();
        const int puntos = k.tamano->value();
        const int previos = c.FontSize > 0 ? c.FontSize : c.FontHeight < 0 ? int(std::lround(-c.FontHeight * 72.0 / 96)) : 10;
        if (puntos != previos) {
            c.FontHeight = -int(std::lround(puntos * 96.0 / 72));
            if (c.FontSize > 0)
                c.FontSize = puntos;
        }
        c.FontStyle = (c.FontStyle & ~7) | (k.negrita->isChecked() ? 1 : 0) | (k.cursiva->isChecked() ? 2 : 0) |
                      (k.subrayado->isChecked() ? 4 : 0);
        const QColor col(k.color->text().trimmed());
        if (col.isValid() && col != color_windows(c.FontColor))
            c.FontColor = a_windows(col);
        c.HAlign = k.alineacion->currentText();
        c.WordWrap = k.ajuste->isChecked();
        c.ParentFont = false;
    }
    c.FrameWidth = k.marco_ancho->text().trimmed();
    c.FrameColor = k.marco_color->text().trimmed();
    if (c.TipoCampo == "TfrxShapeView")
        c.Shape = k.forma->currentText();
    if (es_linea(c))
        c.Diagonal = k.diagonal->isChecked();
    c.Visible = k.visible->isChecked();
    cambio_objeto(i, c);
}
