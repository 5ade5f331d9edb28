/*
 * Allocates CRT lines to the manifest being edited and maintains those allocations in memory.
 * Choosing a company fills `crts`, choosing a CRT fills `lista`, and a drop, a double click or
 * Enter on a row there leads to asigno_linea, which adds the line to mic_.crts. The menu actions
 * find their entry and line again from the selected row, change them, and finish in
 * mostrar_crt_afectados, which rebuilds the tree. The object crt_ is shared by these methods, so
 * each one that needs a CRT's contents loads it first.
 */
#include "documents/ui/panel_mic_crts.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "core/numeros.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/vlx_query.h"
#include "documents/afectaciones_crt.h"
#include "documents/crt.h"
#include "documents/id_en_lista.h"
#include "documents/mic.h"
#include "documents/mics_lista.h"
#include "documents/prorrateo_afectacion.h"
#include "documents/ui/controles_mic.h"
#include "documents/ui/frm_crt.h"
#include "documents/ui/frm_crt_imagenes.h"
#include "documents/ui/frm_img_lineas_crt.h"
#include "documents/ui/frm_numera_manual.h"
#include "documents/ui/lleno_lista_documentos.h"
#include "documents/ui/modi_linea.h"
#include "documents/ui/panel_crt_generales.h"
#include "documents/ui/panel_crt_lineas.h"

namespace {
// Role under which a row of `lineas` keeps its line number as an integer, so that linea_de need
// not parse the padded column text.
constexpr int kRolLinea = Qt::UserRole + 2;
QString n(int v) { return QString::number(v); }
}  // namespace

// ---- the drop target ----

lista_lineas_t::lista_lineas_t(QTreeWidget *origen, QWidget *parent) : QTreeWidget(parent), origen_(origen)
{
    setAcceptDrops(true);
    // An item view receives its drag and drop events through the viewport, so that widget has to
    // accept drops too.
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
}

// Compares the source by pointer and then reads the balance flag of the row selected there, not
// the dragged data. The drag handlers and afecto_elegida share this test, so mouse and keyboard
// follow the same rule.
bool lista_lineas_t::acepto_arrastre(const QObject *fuente) const
{
    if (fuente != origen_)
        return false;
    const QTreeWidgetItem *it = fila_elegida(origen_);
    return it && id_en_lista_de(it).saldo == 1;
}

void lista_lineas_t::dragEnterEvent(QDragEnterEvent *e)
{
    if (acepto_arrastre(e->source())) {
        // The base handler is not called, so acepto_arrastre alone decides. accept() keeps the
        // Copy action just set, where acceptProposedAction() would put the proposed one back.
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else
        e->ignore();
}

void lista_lineas_t::dragMoveEvent(QDragMoveEvent *e)
{
    if (acepto_arrastre(e->source())) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else
        e->ignore();
}

// Inserts no row: the base class would decode the dragged items into this tree. It emits soltada
// instead, and asigno_linea changes the manifest and rebuilds the list from it.
void lista_lineas_t::dropEvent(QDropEvent *e)
{
    if (!acepto_arrastre(e->source())) {
        e->ignore();
        return;
    }
    // A copy: the CRT line stays in its list whatever the allocation does.
    e->setDropAction(Qt::CopyAction);
    e->accept();
    emit soltada();
}

// ---- the panel ----

panel_mic_crts_t::panel_mic_crts_t(mic_t &m, crt_t &c, QWidget *parent) : QWidget(parent), mic_(m), crt_(c)
{
    setObjectName("panel_crts");
    // The :: is needed because the member `lista`, the tree, hides the free function of that name.
    empresa_crt = ::lista(this, "empresa_crt");
    crts = ::lista(this, "crts");
    lista = creo_control<QTreeWidget>(this, "lista");
    preparo_lista(lista, {"Linea", "Mercaderia"});
    lista->setDragEnabled(true);
    lista->setDragDropMode(QAbstractItemView::DragOnly);
    // QAbstractItemView removes the dragged rows from the source when a drag ends as a Move, hence
    // Copy here as well as in the drop target.
    lista->setDefaultDropAction(Qt::CopyAction);
    // Built after `lista` because it keeps that pointer as the one drag source it accepts.
    lineas = new lista_lineas_t(lista, this);
    lineas->setObjectName("lineas");
    preparo_lista(lineas,
                  {"Numero", "Dna", "Linea", "Mercaderia", "Cant. Bultos", "Peso", "Valor", "Imagen", "Sec. imagen"});
    for (auto [col, ancho] : {std::pair{0, 110}, {1, 40}, {2, 45}, {3, 220}, {4, 90}, {5, 90}, {6, 90}, {7, 60}})
        lineas->setColumnWidth(col, ancho);
    // The same columns are right-aligned in mostrar_crt_afectados; change both lists together.
    for (int col : {1, 2, 4, 5, 6, 7, 8})
        lineas->headerItem()->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    lista->setColumnWidth(0, 45);

    menuPopup = new QMenu(this);
    menuPopup->setObjectName("menuPopup");
    Modificar2 = accion_menu(menuPopup, "Modificar2", "Modificar");
    Eliminar2 = accion_menu(menuPopup, "Eliminar2", "Eliminar");
    ModificarCRT1 = accion_menu(menuPopup, "ModificarCRT1", "Modificar CRT");
    numera_manual = accion_menu(menuPopup, "numera_manual", "Numerar Manual CRT");
    QMenu *sub = menuPopup->addMenu("Numerar Manual Linea");
    NumerarManualLinea1 = sub->menuAction();
    NumerarManualLinea1->setObjectName("NumerarManualLinea1");
    Numerada1 = accion_menu(sub, "Numerada1", "Numerada");
    NoNUmerada1 = accion_menu(sub, "NoNUmerada1", "No Numerada");
    QuemarTodo1 = accion_menu(menuPopup, "QuemarTodo1", "ImagenesOLD");
    QuemarTodo1->setVisible(false);
    Imagenes1 = accion_menu(menuPopup, "Imagenes1", "Imagenes");
    lineas->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lineas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { menuPopup->popup(lineas->viewport()->mapToGlobal(p)); });
    // Evaluated each time the menu opens, so the entry follows mic_.numerado as it stands then and
    // not as it was at construction.
    connect(menuPopup, &QMenu::aboutToShow, this, [this] { numera_manual->setVisible(mic_.numerado); });
    connect(Modificar2, &QAction::triggered, this, &panel_mic_crts_t::modifico_linea);
    connect(lineas, &QTreeWidget::itemDoubleClicked, this, &panel_mic_crts_t::modifico_linea);
    connect(Eliminar2, &QAction::triggered, this, &panel_mic_crts_t::elimino_linea);
    connect(ModificarCRT1, &QAction::triggered, this, &panel_mic_crts_t::modifico_crt);
    connect(numera_manual, &QAction::triggered, this, &panel_mic_crts_t::numero_manual);
    connect(Numerada1, &QAction::triggered, this, [this] { marco_linea(true); });
    connect(NoNUmerada1, &QAction::triggered, this, [this] { marco_linea(false); });
    connect(QuemarTodo1, &QAction::triggered, this, &panel_mic_crts_t::imagenes_viejas);
    connect(Imagenes1, &QAction::triggered, this, &panel_mic_crts_t::imagenes);
    // Refilling a combo also emits this signal, which is why cargo_empresas and cambio_empresa
    // block it while they fill.
    connect(empresa_crt, &QComboBox::currentIndexChanged, this, &panel_mic_crts_t::cambio_empresa);
    connect(crts, &QComboBox::currentIndexChanged, this, &panel_mic_crts_t::cambio_crt);
    connect(lineas, &lista_lineas_t::soltada, this, &panel_mic_crts_t::asigno_linea);
    connect(lista, &QTreeWidget::itemDoubleClicked, this, &panel_mic_crts_t::afecto_elegida);
    lista->installEventFilter(this);
    empresa_crt->installEventFilter(this);
    crts->installEventFilter(this);

    auto *izq = new QVBoxLayout;
    izq->addWidget(new QLabel("Empresa:", this));
    izq->addWidget(empresa_crt);
    izq->addWidget(new QLabel("Crt:", this));
    izq->addWidget(crts);
    izq->addWidget(lista, 1);
    auto *ayuda = new QLabel(
        "Para afectar una linea al manifiesto, arrastrela a \"Crts Afectados\", "
        "o haga doble clic sobre ella o pulse Enter.",
        this);
    ayuda->setObjectName("ayuda_afectar");
    ayuda->setWordWrap(true);
    izq->addWidget(ayuda);
    sin_saldo = new QLabel("Ningun CRT de ninguna empresa tiene lineas con saldo para afectar.", this);
    sin_saldo->setObjectName("sin_saldo");
    sin_saldo->setWordWrap(true);
    sin_saldo->setStyleSheet("color: #a00000;");
    // Stays hidden until cargo_empresas has read the companies; before that, an empty combo says
    // nothing about balances.
    sin_saldo->hide();
    izq->addWidget(sin_saldo);
    auto *caja = new QGroupBox("Crts Afectados", this);
    auto *v = new QVBoxLayout(caja);
    v->addWidget(lineas);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addLayout(izq, 1);
    h->addWidget(caja, 3);
}

// Before the first read this just records the name, and a later call overwrites it, so the last
// company given is the one leo_pendiente looks up.
void panel_mic_crts_t::elijo_empresa(const QString &nombre_empresa)
{
    if (empresas_leidas_) {
        cargo_empresas(nombre_empresa);
        return;
    }
    empresa_pendiente_ = nombre_empresa;
    pendiente_ = true;
}

void panel_mic_crts_t::leo_pendiente()
{
    if (pendiente_)
        cargo_empresas(empresa_pendiente_);
}

void panel_mic_crts_t::cargo_empresas(const QString &nombre_empresa)
{
    // Cleared first, so the event filter does not start a second read. If afectaciones_crt is null
    // the companies stay unread, and the next elijo_empresa leaves its name pending again.
    pendiente_ = false;
    {
        // Filling the combo and setting its index would each run cambio_empresa. With the signals
        // blocked, the one call is the explicit one at the end.
        const QSignalBlocker b(empresa_crt);
        if (!empresas_leidas_ && afectaciones_crt) {
            lleno_combo(empresa_crt, afectaciones_crt->empresas_con_crts_con_saldo());
            empresas_leidas_ = true;
            sin_saldo->setVisible(empresa_crt->count() == 0);
            empresa_crt->setPlaceholderText(empresa_crt->count() == 0 ? "Sin CRTs con saldo" : QString());
        }
        // findText gives -1 for a company that is not in the combo, and that index clears the
        // selection.
        empresa_crt->setCurrentIndex(empresa_crt->findText(nombre_empresa, Qt::MatchExactly));
    }
    // No selection counts as code 0. Since empresa_listada_ starts at -1, the first call refreshes
    // the list even for 0; later, choosing company 7 while 7 is listed keeps the CRTs and the one
    // selected.
    const int cod = empresa_crt->currentIndex() < 0 ? 0 : empresa_crt->currentData().toInt();
    if (cod != empresa_listada_)
        cambio_empresa();
}

void panel_mic_crts_t::cambio_empresa()
{
    const int cod = empresa_crt->currentIndex() < 0 ? 0 : empresa_crt->currentData().toInt();
    empresa_listada_ = cod;
    {
        const QSignalBlocker b(crts);
        crts->clear();
        if (cod > 0)
            lleno_combo(crts, crt_.opciones_con_saldo(cod));
        crts->setCurrentIndex(-1);
    }
    // The blocker kept cambio_crt from running, so the rows of the former CRT are removed here.
    lista->clear();
}

void panel_mic_crts_t::cambio_crt()
{
    lista->clear();
    if (crts->currentIndex() < 0)
        return;
    // Each row keeps its line's keys, balance flag and package type.
    lleno_lista_marcada(
        lista, crt_.lineas_listadas(crts->currentData().toInt()), [](const crt_t::LineaListada &l) { return l.fila; },
        [](QTreeWidgetItem *it, const crt_t::LineaListada &l) {
            id_en_lista id;
            id.codigo = l.codigo;
            id.linea = l.linea;
            id.saldo = l.saldo;
            id.tipoDeBulto = l.tipo_bulto;
            pongo_id_en_lista(it, id);
        });
    // Has to follow the fill, because it reads the balance flag just stored on each row.
    pinto_sin_saldo();
}

// Background and tooltip belong to single cells in a QTreeWidgetItem, hence the loop over columns.
// The greyed rows can still be selected, and afecto_elegida answers for them.
void panel_mic_crts_t::pinto_sin_saldo()
{
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = lista->topLevelItem(i);
        if (id_en_lista_de(it).saldo == 0)
            for (int c = 0; c < lista->columnCount(); ++c) {
                it->setBackground(c, QColor(192, 192, 192));
                it->setToolTip(c, "Sin saldo: ya esta afectada entera a manifiestos.");
            }
    }
}

// Allocates all that is free of the selected CRT line. The new line gets its amounts first, then
// the freight and insurance derived from them, and last its container associations.
void panel_mic_crts_t::asigno_linea()
{
    const QTreeWidgetItem *fila = fila_elegida(lista);
    if (!fila || crts->currentIndex() < 0)
        return;
    const id_en_lista id = id_en_lista_de(fila);
    const int cod_crt = crts->currentData().toInt();
    if (mic_.esta_Crt_en_las_lineas(cod_crt, id.linea)) {
        muestro_informacion("La linea " + n(id.linea) + " del CRT " + crts->currentText() +
                            " ya esta en el manifiesto.");
        return;
    }
    // Loaded before anything is added, so a failed load leaves the manifest unchanged. The image
    // and the freight calculation below read from crt_.
    if (!crt_.cargo(cod_crt))
        return;
    Mic_CRT_t *e = mic_.crts.agrego_crt(cod_crt);
    e->numero_crt = crts->currentText();
    e->imagen = crt_.imagen;
    if (crt_.imagen != 0)
        e->imagenes.add_imagen(crt_.imagen)->crt = cod_crt;
    // Free: the line less what other manifests hold and less what this one
    // holds now (its last save may hold more, or less).
    double bultos = 0, peso = 0, valor = 0, en_b = 0, en_p = 0, en_v = 0;
    crt_.saldo_de_la_linea(cod_crt, id.linea, bultos, peso, valor, mic_.id());
    mic_.crts.afectado(cod_crt, id.linea, en_b, en_p, en_v);
    // If the query gives 70 packages and this manifest holds 20, 50 are allocated. Subtracting
    // doubles can leave a tiny remainder (0.3 - 0.1 - 0.2 is not exactly 0), so each difference
    // goes through sin_residuo.
    bultos = sin_residuo(bultos - en_b);
    peso = sin_residuo(peso - en_p);
    valor = sin_residuo(valor - en_v);
    // Added after the balance has been worked out, so the line cannot count against itself.
    Mic_linea_t *l = e->lineas.add();
    l->linea = id.linea;
    l->operacion = "A";
    l->bultos = bultos;
    l->pesobruto = peso;
    l->valor = valor;
    // Mind the argument order: weight, packages, value here, but packages, weight, value in
    // saldo_de_la_linea and afectado. All are doubles, so the compiler would not notice a swap.
    const FleteSeguro fs = flete_y_seguro_de_afectacion(crt_, mic_, l, peso, bultos, valor);
    l->monto_flete = fs.flete;
    l->monto_seguro = fs.seguro;
    l->tipoBulto = id.tipoDeBulto;
    // Each container already on the manifest is passed the line's full package count: with 50
    // packages and two containers, both calls receive 50.
    for (const Contenedor_t &c : mic_.Contenedores)
        l->Asoc_Cont.agregar_aso(c.numero, l->bultos);
    mostrar_crt_afectados();
}

void panel_mic_crts_t::afecto_elegida()
{
    const QTreeWidgetItem *fila = fila_elegida(lista);
    if (!fila)
        return;
    // A line without balance is listed (greyed) so that the CRT shows whole;
    // asked to allocate it, the window says why it does not.
    if (id_en_lista_de(fila).saldo != 1) {
        muestro_informacion("La linea " + fila->text(0) + " del CRT " + crts->currentText() +
                            " no tiene saldo para afectar: sus bultos, peso y valor ya estan afectados a "
                            "manifiestos.");
        return;
    }
    // Applies the drop's own test, with `lista` as the source, before taking the same route as a
    // drop.
    if (lineas->acepto_arrastre(lista))
        asigno_linea();
}

bool panel_mic_crts_t::eventFilter(QObject *o, QEvent *e)
{
    // The first use of either list reads them.
    if ((o == empresa_crt || o == crts) && pendiente_) {
        switch (e->type()) {
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            // The event is not consumed. The filter runs before the combo sees it, so the click or
            // key acts on lists already filled.
            leo_pendiente();
            break;
        default:
            break;
        }
    }
    // Enter on a CRT line allocates it (and does not reach the window's "Aceptar").
    if (o == lista && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        // Key_Return is the main keyboard's key and Key_Enter the keypad's.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            afecto_elegida();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// The rows come from mic_, the manifest given to the constructor; `m` just decides whether the
// image action is enabled.
void panel_mic_crts_t::muestro(const mic_t &m)
{
    Imagenes1->setEnabled(!m.numero_dna.isEmpty());
    mostrar_crt_afectados();
}

// Makes one row per allocated line, those marked "B" included. Clearing the tree destroys its
// items, so a row pointer taken before this call must not be used after it.
void panel_mic_crts_t::mostrar_crt_afectados()
{
    lineas->clear();
    // The descriptions of every allocated CRT line, in one read.
    QList<int> codigos;
    for (const Mic_CRT_t &e : mic_.crts)
        codigos << e.cod_crt;
    // Keyed by CRT code and line number; a pair that is not found shows an empty description.
    const QHash<QPair<int, int>, QString> descripciones = crt_.descripciones_de_lineas(codigos);
    for (const Mic_CRT_t &e : mic_.crts) {
        const mic_crt_imagen_t *img = e.imagenes.get_imagen_ultima();
        for (const Mic_linea_t &l : e.lineas) {
            // Column 0 must stay the CRT number and column 2 the line number, because entrada_de
            // searches by the first and marco_linea parses the second. Padding makes text order
            // agree with number order: "  2" sorts before " 10".
            auto *it = new QTreeWidgetItem(lineas, QStringList{e.numero_crt, n(e.numero_dna).rightJustified(2),
                                                               n(l.linea).rightJustified(3),
                                                               descripciones.value({e.cod_crt, l.linea}),
                                                               entero_campo(l.bultos), fijo(l.pesobruto, 3),
                                                               fijo(l.valor, 2), img ? n(img->imagen) : QString(),
                                                               img ? n(img->secuencial) : QString()});
            it->setData(0, kRolLinea, l.linea);
            for (int col : {1, 2, 4, 5, 6, 7, 8})
                it->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
            it->setIcon(0, icono_item(indice_icono_item(l.numerado, l.operacion)));
        }
    }
    emit mostradas(lineas->topLevelItemCount());
}

// Looks the entry up by the CRT number shown in column 0, so it works for rows of `lineas` and not
// for those of `lista`.
Mic_CRT_t *panel_mic_crts_t::entrada_de(const QTreeWidgetItem *fila) const
{
    return fila ? mic_.crts.get_numero_crt(fila->text(0)) : nullptr;
}

Mic_linea_t *panel_mic_crts_t::linea_de(const QTreeWidgetItem *fila) const
{
    Mic_CRT_t *e = entrada_de(fila);
    return e ? e->lineas.get_linea(fila->data(0, kRolLinea).toInt()) : nullptr;
}

void panel_mic_crts_t::modifico_linea()
{
    const QTreeWidgetItem *fila = fila_elegida(lineas);
    Mic_CRT_t *e = entrada_de(fila);
    Mic_linea_t *l = linea_de(fila);
    if (!e || !l)
        return;
    Tmodi_linea d(this);
    d.lin_Mic = l;
    d.manifiesto = &mic_;
    // When the load fails the dialog gets null, so that it does not work with whatever CRT crt_
    // held before.
    d.cargo_form(crt_.cargo(e->cod_crt) ? &crt_ : nullptr);
    if (d.exec() != QDialog::Accepted)
        return;
    // A line to be added makes its entry an addition too, provided the entry has neither an
    // operation nor a DNA number; otherwise the entry keeps its state.
    if (l->operacion == "A" && e->operacion.isEmpty() && e->numero_dna == 0)
        e->operacion = "A";
    mostrar_crt_afectados();
}

// A line marked numerado stays in the manifest with operation "B"; any other is deleted at once,
// and its entry with it when no line remains.
void panel_mic_crts_t::elimino_linea()
{
    const QTreeWidgetItem *fila = fila_elegida(lineas);
    Mic_CRT_t *e = entrada_de(fila);
    Mic_linea_t *l = linea_de(fila);
    if (!e || !l)
        return;
    if (!pregunto_advertencia("Va a desafectar la linea " + n(l->linea) + " del CRT " + e->numero_crt + "." + "\r" +
                              "¿Confirma?"))
        return;
    if (l->numerado) {
        l->operacion = "B";
        if (!e->lineas.tiene_lineas_sin_baja())
            e->operacion = "B";
    } else {
        // Delete takes a position, so the line is found by comparing pointers. Stop right after
        // it: the positions have shifted and `l` must not be used again.
        for (int i = 0; i < e->lineas.Count(); ++i)
            if (e->lineas.get_item(i) == l) {
                e->lineas.Delete(i);
                break;
            }
        if (e->lineas.vacia())
            for (int i = 0; i < mic_.crts.Count(); ++i)
                if (mic_.crts.get_item(i) == e) {
                    mic_.crts.Delete(i);
                    break;
                }
    }
    mostrar_crt_afectados();
}

void panel_mic_crts_t::modifico_crt()
{
    Mic_CRT_t *e = entrada_de(fila_elegida(lineas));
    if (!e || !crt_.cargo(e->cod_crt))
        return;
    TFrm_Crt f(crt_, this);
    f.alta = false;
    // The lines this manifest allocates, saved or not, stay in the CRT.
    for (const Mic_linea_t &l : e->lineas)
        f.generales->lineas->lineas_en_mic_abierto.insert(l.linea);
    f.Cargo_Form(false);
    // The result is held so that sigo_escrituras_propias runs before the early return, however the
    // window was closed.
    const int exec = f.exec();
    // Its save moved this manifest's version on (it carries the CRT).
    mic_.sigo_escrituras_propias();
    if (exec != QDialog::Accepted)
        return;
    const bool cambio_datos = f.cambio_datos;
    const int imagen = val_entero(f.generales->imagen->text());
    // An entry with numero_dna 0 becomes "A", one with number 5 becomes "M".
    if (cambio_datos)
        e->operacion = e->numero_dna <= 0 ? "A" : "M";
    if (imagen != 0) {
        if (mic_crt_imagen_t *ult = e->imagenes.get_imagen_ultima()) {
            // A last image still in state "A" is overwritten, so choosing 12 and then 15 leaves
            // one record with 15. Otherwise a record is appended, and as Count() is read after
            // add(), the third record gets secuencial 3.
            if (ult->operacion == "A") {
                ult->imagen = imagen;
            } else if (ult->imagen != imagen) {
                mic_crt_imagen_t *nueva = e->imagenes.add();
                nueva->imagen = imagen;
                nueva->crt = e->cod_crt;
                nueva->secuencial = e->imagenes.Count();
                nueva->operacion = "A";
            }
        } else {
            e->imagenes.add_imagen(imagen)->crt = e->cod_crt;
        }
        // When the data changed too, the entry already carries "A" or "M" and the image mark is
        // left out.
        if (!cambio_datos)
            e->marco_cambio_imagen();
    }
    // The CRT's new totals reach the allocations just when no other manifest shares it; for a
    // shared CRT the amounts here stay as they were.
    if (cambio_datos && mic_.crt_esta_afectado_solo_a_este_mic(mic_.id(), e->cod_crt))
        mic_.modifico_afectaciones_a_totales_crt(crt_);
    mostrar_crt_afectados();
}

void panel_mic_crts_t::numero_manual()
{
    Mic_CRT_t *e = entrada_de(fila_elegida(lineas));
    if (!e)
        return;
    TFrm_numera_manual d(this);
    d.conoc->setText(crt_.doy_numero(e->cod_crt));
    d.imagen->setText(n(e->imagen));
    d.secuencial->setText(n(e->imagenes.Count()));
    if (d.exec() != QDialog::Accepted)
        return;
    e->numero_dna = leo_entero_tecleado(d.nro_dna->text());
    // Setting both fields to the same image leaves no difference for imagenes_viejas to take as a
    // pending change.
    e->imagen = e->imagen_num = leo_entero_tecleado(d.imagen->text());
    const int sec = leo_entero_tecleado(d.secuencial->text());
    // sec_imagen is kept one behind the typed sequence: typing 3 stores 2 here and 3 in
    // sec_imagen_num.
    e->sec_imagen = sec - 1;
    e->sec_imagen_num = sec;
    // A number other than 0 numbers all the entry's lines and clears its operation; 0 undoes the
    // numbering of the lines and leaves the operation alone.
    if (e->numero_dna != 0) {
        e->lineas.numero_lineas();
        e->operacion.clear();
    } else {
        e->lineas.desnumero_lineas();
    }
    mostrar_crt_afectados();
}

void panel_mic_crts_t::marco_linea(bool numerada)
{
    const QTreeWidgetItem *fila = fila_elegida(lineas);
    Mic_CRT_t *e = entrada_de(fila);
    if (!e)
        return;
    Mic_linea_t *l = e->lineas.get_linea(fila->text(2).trimmed().toInt());
    if (!l)
        return;
    // The two fields change together: a numbered line has no pending operation, an unnumbered one
    // is "A". Either choice replaces a "B" mark, and it decides whether elimino_linea will mark
    // the line or delete it.
    l->numerado = numerada;
    l->operacion = numerada ? QString() : QString("A");
    mostrar_crt_afectados();
}

void panel_mic_crts_t::imagenes()
{
    Mic_CRT_t *e = entrada_de(fila_elegida(lineas));
    if (!e || !mics_lista)
        return;
    // mics_lista is a global list, so it is reset before the manifests of this CRT are read into
    // it for the window.
    mics_lista->inicializar();
    mics_lista->cargo_por_crt_imagenes(e->cod_crt);
    TfrmCrtImagenes f(this);
    f.codCrt = e->cod_crt;
    f.cargo_form();
    const int exec = f.exec();
    // Its save moved this manifest's version on.
    mic_.sigo_escrituras_propias();
    if (exec != QDialog::Accepted)
        return;
    // The window edits the shared list, so this manifest's images are copied back from there. If
    // the list does not hold this manifest, the entry keeps its images.
    if (mic_lista_t *m = mics_lista->get_mic(mic_.id())) {
        e->imagenes.Clear();
        e->imagenes.copio_de(m->imagenes);
        if (m->cambio_imagenes())
            e->marco_cambio_imagen();
    }
    mostrar_crt_afectados();
}

// The window works on the entry itself and its result is not consulted; the entry's state is
// derived afterwards from its image fields.
void panel_mic_crts_t::imagenes_viejas()
{
    Mic_CRT_t *e = entrada_de(fila_elegida(lineas));
    if (!e)
        return;
    TfrmImgLineasCrt f(this);
    f.crt = e;
    f.cargo_form();
    f.exec();
    // A difference between the two images is a pending image change. When they agree just an "I"
    // is withdrawn, so an "A", "M" or "B" survives.
    if (e->imagen != e->imagen_num)
        e->marco_cambio_imagen();
    else if (e->operacion == "I")
        e->operacion.clear();
    mostrar_crt_afectados();
}
