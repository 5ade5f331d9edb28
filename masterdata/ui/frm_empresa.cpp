/*
 * Edits one company, the global `empresa`, on two tabs: its general data and its document
 * numberings. Cargo_Form fills the controls; BitBtn1Click parses the insurance expiry, runs the
 * checks, and then copio writes the controls into the object before salvo stores it. Numberings
 * take another path: their handlers change `empresa->Numeraciones` at once and redraw the list
 * from it. The company's country drives the list of its foreign document types, while the company
 * and representative types come from the home country.
 */
#include "masterdata/ui/frm_empresa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/dberror.h"
#include "core/fechas.h"
#include "core/ui/acciones_lista.h"
#include "core/ui/controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/empresas.h"
#include "masterdata/empresas_referencias.h"
#include "masterdata/representante.h"
#include "masterdata/ui/frm_numeracion.h"

namespace {

// The types of the company and of its representative are listed and resolved in this country,
// whatever country the company itself has.
constexpr int kPaisLocal = 858;

// An invalid date stands for "no date" and gives an empty text.
QString texto_fecha(const QDate &d) { return d.isValid() ? formato_fecha(d, "dd/MM/yyyy") : QString(); }

// Draws the grid lines of a report list: a line under and right of each cell.
class DelegadoGrilla : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &op, const QModelIndex &i) const override
    {
        // The cell is painted first, so that its background does not cover the lines.
        QStyledItemDelegate::paint(p, op, i);
        // The view uses the same painter for the following cells, so the pen has to be restored.
        p->save();
        p->setPen(op.palette.color(QPalette::Mid));
        p->drawLine(op.rect.bottomLeft(), op.rect.bottomRight());
        p->drawLine(op.rect.topRight(), op.rect.bottomRight());
        p->restore();
    }
};

}  // namespace

TfrmEmpresas::TfrmEmpresas(QWidget *parent) : TVentanaRegistro(parent)
{
    setObjectName("frmEmpresas");
    setWindowTitle("Datos de la Empresa");

    const DescripcionTabla &te = empresas_t::tabla();
    const DescripcionTabla &td = empresa_t::tabla_datos();
    // Edits never take more than their column holds.
    auto edit = [this](const char *n, int largo, bool mayus) {
        // `mayus` chooses between upper-cased text and text kept as typed, which is used for the
        // permit, the insurance number and "Emp. Factura".
        return mayus ? edit_mayusculas(this, n, largo) : edit_texto(this, n, largo);
    };
    auto combo = [this](const char *n) { return lista(this, n); };

    paginas = creo_control<QTabWidget>(this, "paginas");
    paginas->setDocumentMode(true);
    // Created without a parent: addTab gives each page to the tab widget, which then owns it.
    datos_generales = new QWidget;
    datos_generales->setObjectName("datos_generales");
    numeraciones = new QWidget;
    numeraciones->setObjectName("numeraciones");
    paginas->addTab(datos_generales, "Datos Generales");
    paginas->addTab(numeraciones, "Numeraciones");

    nombre = edit("nombre", te.largo("nombre"), true);
    direccion = edit("direccion", te.largo("direccion"), true);
    ciudad = edit("ciudad", te.largo("ciudad"), true);
    paises = combo("paises");
    tipo_doc_ex = combo("tipo_doc_ex");
    nro_doc_ex = edit("nro_doc_ex", td.largo("nro_doc_ext"), true);
    telefono1 = edit("telefono1", te.largo("telefono"), true);
    telefono2 = edit("telefono2", te.largo("telefono1"), true);
    fax = edit("fax", te.largo("fax"), true);
    casilla = edit("casilla", td.largo("lugar"), true);
    tipo_doc_rep = combo("tipo_doc_rep");
    nro_doc_rep = edit("nro_doc_rep", td.largo("nro_doc_rep"), true);
    elijo_rep = creo_control<QToolButton>(this, "elijo_rep");
    elijo_rep->setText("...");
    elijo_rep->setToolTip("Elegir entre los representantes ingresados");
    tipo_doc = combo("tipo_doc");
    nro_doc = edit("nro_doc", te.largo("nro_doc"), true);
    // The `::` is required: the member `casilla`, a line edit, hides the function that creates
    // check boxes.
    oea = ::casilla(this, "oea", "Operador Economico Autorizado");
    celular = edit("celular", td.largo("celular"), true);
    txtnroPermiso = edit("txtnroPermiso", td.largo("nro_permiso"), false);
    txtnroSeguro = edit("txtnroSeguro", td.largo("nro_seguro"), false);
    txtSeguroVencimiento = edit_fecha(this, "txtSeguroVencimiento");
    tipo_doc_dgi = combo("tipo_doc_dgi");
    tipo_doc_dgi->setToolTip(
        "Tipo de documento con que la DGI (impuestos) identifica a la empresa, "
        "por ejemplo R.U.T.\nVa en los datos exportados para facturación.");
    // A fixed limit of 50, unlike the other text edits, whose limit comes from their column.
    empresa_factura = edit("empresa_factura", 50, false);
    chkMostrarEnFacturacion = ::casilla(this, "chkMostrarEnFacturacion", "Mostrar en facturacion");

    // First tab.
    auto *g = new QGridLayout(datos_generales);
    int fila = 0;
    // Adds one row to a grid of four columns: the label in column 0, and the control over the
    // other three. With an `extra` control the first takes column 1 and the extra one columns 2
    // and 3, as the two telephones do. It advances `fila`, so the order of the calls is the order
    // on screen.
    auto fila_de = [&](const char *etiqueta, QWidget *w, QWidget *extra = nullptr) {
        auto *l = new QLabel(etiqueta);
        l->setBuddy(w);
        g->addWidget(l, fila, 0);
        g->addWidget(w, fila, 1, 1, extra ? 1 : 3);
        if (extra)
            g->addWidget(extra, fila, 2, 1, 2);
        ++fila;
    };
    fila_de("Nombre:", nombre);
    fila_de("Direccion:", direccion);
    fila_de("Ciudad:", ciudad);
    fila_de("Pais:", paises);
    // Three document numbers, each captioned with whose it is: the company's
    // abroad (issued in its own country), its representative's and its own.
    fila_de("Tipo Doc. en su país:", tipo_doc_ex);
    fila_de("Nro. Doc. en su país:", nro_doc_ex);
    fila_de("Telefono:", telefono1, telefono2);
    fila_de("Fax:", fax);
    fila_de("Casilla:", casilla);
    auto *rep = new QGroupBox("Representante");
    auto *fr = new QFormLayout(rep);
    fr->addRow("Tipo Doc. Representante:", tipo_doc_rep);
    auto *nro_rep = new QHBoxLayout;
    nro_rep->addWidget(nro_doc_rep, 1);
    nro_rep->addWidget(elijo_rep);
    fr->addRow("Nro. Doc. Representante:", nro_rep);
    // The caption names the edit, not the row's button.
    if (auto *l = qobject_cast<QLabel *>(fr->labelForField(nro_rep)))
        l->setBuddy(nro_doc_rep);
    auto *emp = new QGroupBox("Empresa");
    auto *fe = new QFormLayout(emp);
    fe->addRow("Tipo Doc. Empresa:", tipo_doc);
    fe->addRow("Nro. Doc. Empresa:", nro_doc);
    // Both groups share one row, two columns each, so `fila` is advanced by hand after the second.
    g->addWidget(rep, fila, 0, 1, 2);
    g->addWidget(emp, fila, 2, 1, 2);
    ++fila;
    g->addWidget(oea, fila, 0, 1, 2);
    g->addWidget(new QLabel("Celular:"), fila, 2);
    g->addWidget(celular, fila, 3);
    ++fila;
    fila_de("Nro. idoneidad:", txtnroPermiso);
    fila_de("Nro. seguro:", txtnroSeguro);
    fila_de("Vencimiento:", txtSeguroVencimiento);
    fila_de("Tipo Doc DGI:", tipo_doc_dgi);
    fila_de("Emp. Factura:", empresa_factura);
    g->addWidget(chkMostrarEnFacturacion, fila, 1, 1, 3);

    // Second tab.
    lista_numeraciones = new QTreeWidget;
    lista_numeraciones->setObjectName("lista_numeraciones");
    lista_numeraciones->setRootIsDecorated(false);
    lista_numeraciones->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_numeraciones->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_numeraciones->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list is the delegate's parent and deletes it; setItemDelegate alone does not take
    // ownership.
    lista_numeraciones->setItemDelegate(new DelegadoGrilla(lista_numeraciones));
    lista_numeraciones->setHeaderLabels({"Pais", "Ultimo Mic", "Ultimo CRT", "Formato Mic", "Formato Crt"});
    // Never narrower than the column's caption.
    const int anchos[] = {101, 66, 66, 146, 146};
    int total = 0;
    for (int i = 0; i < 5; ++i) {
        // Takes the larger of the planned width and the one the caption needs: a plan of 66 with a
        // caption needing 80 gives 80. The plans alone add up to 101 + 66 + 66 + 146 + 146 = 525.
        lista_numeraciones->setColumnWidth(i, std::max(anchos[i], lista_numeraciones->header()->sectionSizeHint(i)));
        // Adds the width the column really got, so widened captions count in the list's minimum
        // width.
        total += lista_numeraciones->columnWidth(i);
    }
    // Every column in sight.
    lista_numeraciones->setMinimumWidth(total + 2 * lista_numeraciones->frameWidth() + 4);
    lista_numeraciones->headerItem()->setTextAlignment(1, Qt::AlignRight);
    lista_numeraciones->headerItem()->setTextAlignment(2, Qt::AlignRight);
    menu_numeraciones = creo_control<QMenu>(this, "menu_numeraciones");
    QAction *agregar = menu_numeraciones->addAction("Agregar", this, &TfrmEmpresas::Agregar1Click);
    agregar->setObjectName("Agregar1");
    QAction *modificar = menu_numeraciones->addAction("Modificar", this, &TfrmEmpresas::Modificar1Click);
    modificar->setObjectName("Modificar1");
    QAction *eliminar = menu_numeraciones->addAction("Eliminar", this, &TfrmEmpresas::Eliminar1Click);
    eliminar->setObjectName("Eliminar1");
    // With this policy the list sends a signal instead of showing a menu of its own. The position
    // arrives in viewport coordinates, so it is the viewport that maps it to the screen.
    lista_numeraciones->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lista_numeraciones, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { menu_numeraciones->popup(lista_numeraciones->viewport()->mapToGlobal(p)); });
    // Help text only: the window neither parses nor checks a format. In the example, read with the
    // legend, UY is the prefix, 1006 the permit, 00 the leading zeros, ## the place of the number
    // and yy the year.
    auto *formato = new QGroupBox("Formato MIC/CRT");
    auto *vf = new QVBoxLayout(formato);
    vf->addWidget(new QLabel("Ejemplo: UY1006@00##@yy"));
    // clang-format off
    for (const char *l : {"1- Prefijo del pais", "2- Numero de permiso de idoneidad",
                          "3- Primer @ obligatorio para formar el numero del documento",
                          "4- Cantidad de ceros que iran delante del numero del documento",
                          "5- Los # seran reemplazados por el numero del documento", "6- Segundo @ marca comienzo de año",
                          "7- Las YYYY se refieren al año (formato admitido: YY, YYYY)"})
        vf->addWidget(new QLabel(QString::fromUtf8(l)));
    // clang-format on
    auto *vn = new QVBoxLayout(numeraciones);
    vn->addWidget(lista_numeraciones);
    // The buttons reuse the menu's actions, so both ways of working run the same handlers.
    vn->addWidget(
        acciones_de_lista(lista_numeraciones, {agregar, modificar, eliminar},
                          QStringLiteral(
                              "Sin numeraciones. Para agregar una: el botón «Agregar», la tecla Insert o el botón "
                              "derecho del ratón.")));
    vn->addWidget(formato);

    // Sets BitBtn1 and BitBtn2, and therefore comes before the connection to BitBtn1.
    coloco_formulario(this, paginas, BitBtn1, BitBtn2, {.aceptar = "BitBtn1", .cancelar = "BitBtn2"});
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmEmpresas::BitBtn1Click);

    // Connected before the countries are loaded, so pais_cambiado must cope with having no country
    // selected.
    connect(paises, &QComboBox::currentIndexChanged, this, [this] { pais_cambiado(); });
    connect(oea, &QCheckBox::toggled, this, [this] { oea_cambiado(); });

    // Creation: the lists, "R.U.T." for company and representative.
    referencias::cargo_paises_sin_eleccion(paises);
    referencias::cargo_tipos_doc(tipo_doc_rep, kPaisLocal);
    referencias::cargo_tipos_doc(tipo_doc, kPaisLocal);
    // Initial choice for a new company; Cargo_Form replaces it with the types of the loaded one.
    // It can be selected only after both lists are filled.
    selecciono_texto(tipo_doc_rep, "R.U.T.");
    selecciono_texto(tipo_doc, "R.U.T.");
    referencias::cargo_tipos_doc_dgi(tipo_doc_dgi);
    // Matches the "oea" box, which starts unticked; an unticked box sends no `toggled` that would
    // disable the edit.
    celular->setEnabled(false);
    paginas->setCurrentWidget(datos_generales);
    cargo_numeraciones();
    ofrezco_representantes();
}

void TfrmEmpresas::ofrezco_representantes()
{
    // Each representative as "number  name (type)"; choosing one writes its
    // number and selects its document type, so the two always agree.
    constexpr int kNumero = Qt::UserRole + 1, kTipo = Qt::UserRole + 2;
    auto *modelo = new QStandardItemModel(this);
    // Without the table of representatives the model stays empty, which disables the button below.
    if (representante)
        for (const representante_t::Documento &d : representante->documentos()) {
            const QString tipo = referencias::nombre_tipo_doc(d.tipo_doc);
            // Number "123", name "NOMBRE" and type "C.I." show as "123  NOMBRE (C.I.)"; without a
            // type the brackets are left out. Number and type are also kept apart in their own
            // roles, so choosing an entry never means taking this text to pieces.
            auto *it = new QStandardItem(d.nro_doc + "  " + d.nombre + (tipo.isEmpty() ? "" : " (" + tipo + ")"));
            it->setData(d.nro_doc, kNumero);
            it->setData(tipo, kTipo);
            modelo->appendRow(it);
        }
    representantes = new QCompleter(modelo, this);
    representantes->setObjectName("representantes");
    // What is typed is compared with the number alone, while the popup shows the whole text with
    // name and type.
    representantes->setCompletionRole(kNumero);
    representantes->setCaseSensitivity(Qt::CaseInsensitive);
    nro_doc_rep->setCompleter(representantes);
    // QCompleter has two `activated` signals; the one with the index is needed, because the
    // document type is stored in the row and not in the completed text.
    connect(representantes, qOverload<const QModelIndex &>(&QCompleter::activated), this, [this](const QModelIndex &i) {
        nro_doc_rep->setText(i.data(kNumero).toString());
        selecciono_texto(tipo_doc_rep, i.data(kTipo).toString());
    });
    elijo_rep->setEnabled(modelo->rowCount() > 0);
    connect(elijo_rep, &QToolButton::clicked, this, [this] {
        nro_doc_rep->setFocus();
        // An empty prefix matches every row, so the button offers the full list whatever the edit
        // contains. Without it the popup would be limited by the last prefix typed.
        representantes->setCompletionPrefix(QString());
        representantes->complete();
    });
}

void TfrmEmpresas::pais_cambiado()
{
    // Rebuilds the list for the new country, so a type chosen earlier has to be selected again.
    referencias::cargo_tipos_doc(tipo_doc_ex, referencias::codigo_pais(texto_elegido(paises)));
}

void TfrmEmpresas::oea_cambiado()
{
    celular->setEnabled(oea->isChecked());
    // The cell phone belongs to the "oea" status: unticking the box erases the number at once, and
    // ticking it again does not bring it back.
    if (!oea->isChecked())
        celular->clear();
}

void TfrmEmpresas::Cargo_Form()
{
    // Needs a loaded company: unlike cargo_numeraciones, it does not test for null.
    const empresa_t &e = *empresa;
    nombre->setText(e.nombre);
    direccion->setText(e.direccion);
    selecciono_texto(tipo_doc, referencias::nombre_tipo_doc(e.tipo_doc));
    nro_doc->setText(e.nro_doc);
    selecciono_texto(tipo_doc_rep, referencias::nombre_tipo_doc(e.tipo_doc_rep));
    nro_doc_rep->setText(e.nro_doc_rep);
    selecciono_texto(paises, referencias::nombre_pais(e.pais));
    // Changing the country already rebuilds this list through its signal, but no signal comes when
    // the index stays the same. Loading it here covers both cases, and it has to come before the
    // type is selected.
    referencias::cargo_tipos_doc(tipo_doc_ex, e.pais);
    selecciono_texto(tipo_doc_ex, referencias::nombre_tipo_doc(e.tipo_doc_ex));
    nro_doc_ex->setText(e.nro_doc_ex);
    selecciono_texto(tipo_doc_dgi, referencias::nombre_tipo_doc_dgi(e.TipoDocumentoDGI));
    ciudad->setText(e.ciudad);
    // The names are shifted by one: the window's telefono1 holds the company's `telefono`, and
    // telefono2 its `telefono1`. copio undoes the shift in the same way.
    telefono1->setText(e.telefono);
    telefono2->setText(e.telefono1);
    fax->setText(e.fax);
    // The edit `casilla` shows the field `lugar`, and takes its limit from that column.
    casilla->setText(e.lugar);
    oea->setChecked(e.oea);
    celular->setText(e.oea ? e.celular : QString());
    // Set explicitly, since `toggled` is not sent when the box already had this state.
    celular->setEnabled(e.oea);
    txtnroPermiso->setText(e.nroPermiso);
    txtnroSeguro->setText(e.nroSeguro);
    txtSeguroVencimiento->setText(texto_fecha(e.vencimientoSeguro));
    empresa_factura->setText(e.empresa_factura);
    cargo_numeraciones();
    chkMostrarEnFacturacion->setChecked(e.mostrarEnFacturacion);
}

void TfrmEmpresas::cargo_numeraciones()
{
    lista_numeraciones->clear();
    // The constructor also calls this, possibly with no company yet; the list is then just empty.
    if (!empresa)
        return;
    Numeraciones_t &ns = empresa->Numeraciones;
    // Rows follow the order of the collection. Modificar1Click and Eliminar1Click use the row
    // number as the index in it, so sorting or filtering the list would make them act on another
    // numbering.
    for (int i = 0; i < ns.count(); ++i) {
        const Numeracion_t *n = ns.get_item(i);
        auto *it =
            new QTreeWidgetItem(lista_numeraciones,
                                {n->pais == 0 ? QString() : referencias::nombre_pais(n->pais), QString::number(n->mic),
                                 QString::number(n->crt), n->formato_mic, n->formato_crt});
        it->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        it->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TfrmEmpresas::Agregar1Click()
{
    Numeraciones_t &ns = empresa->Numeraciones;
    // The new numbering joins the collection first and the dialog works on it through `f.n`. If
    // the dialog is cancelled, the last entry, the one just added, is taken out again, and no
    // change is marked.
    Numeracion_t *n = ns.add();
    Tfrm_numeraciones f(this);
    f.n = n;
    if (f.exec() != QDialog::Accepted)
        ns.remove(ns.count() - 1);
    else
        marco_cambio();
    cargo_numeraciones();
}

void TfrmEmpresas::Modificar1Click()
{
    QTreeWidgetItem *it = lista_numeraciones->currentItem();
    // Qt can keep a current row that is not selected. Both are required, so that the action falls
    // on the row the user sees highlighted.
    if (!it || !it->isSelected()) {
        aviso_sin_fila(lista_numeraciones, "modificar");
        return;
    }
    // The row number is the position in the collection; if nothing is found there, nothing
    // happens.
    Numeracion_t *n = empresa->Numeraciones.get_item(lista_numeraciones->indexOfTopLevelItem(it));
    if (!n)
        return;
    Tfrm_numeraciones f(this);
    f.n = n;
    // `f.n` has to be set first: it tells the dialog which numbering to show.
    f.cargo_form();
    if (f.exec() == QDialog::Accepted) {
        marco_cambio();
        cargo_numeraciones();
    }
}

void TfrmEmpresas::Eliminar1Click()
{
    QTreeWidgetItem *it = lista_numeraciones->currentItem();
    if (!it || !it->isSelected()) {
        aviso_sin_fila(lista_numeraciones, "eliminar");
        return;
    }
    // The index is taken before the question is shown and used after it.
    const int i = lista_numeraciones->indexOfTopLevelItem(it);
    // A company not saved yet, with an id of 0 or less, loses the numbering without a question.
    // With id 5, for example, the removal waits for the user's confirmation.
    if (empresa->id() <= 0 ||
        dialogos().mensaje(TipoMensaje::Informacion,
                           "Seguro desea eliminar la Numeracion de " + nombre->text() + " para " + it->text(0), true)) {
        empresa->Numeraciones.remove(i);
        marco_cambio();
    }
    cargo_numeraciones();
}

void TfrmEmpresas::BitBtn1Click()
{
    // An expiry left wholly blank means no date; one partly typed is refused
    // like an impossible one.
    const bool sin_vencimiento = QString(txtSeguroVencimiento->text()).remove('/').trimmed().isEmpty();
    QDate vencimiento;
    // In a masked edit text() leaves out the blanks, so only displayText() shows the "_" of
    // positions not filled in. With just the day typed the date is not parsed, `vencimiento` stays
    // invalid and the check below refuses it.
    if (!sin_vencimiento && !txtSeguroVencimiento->displayText().contains('_')) {
        const double d = leo_fecha_dma(txtSeguroVencimiento->text());
        // A result of 0 or less from the reader counts as an impossible date and also reaches the
        // check as an invalid one.
        vencimiento = d > 0 ? fecha_de_dias(d) : QDate();
    }
    // Each check carries a last step that brings the first tab forward: the user may press Aceptar
    // from the numberings, where the field to correct is hidden. The lambdas refer to local
    // variables, which is possible because acepto uses them before this method returns.
    std::vector<Chequeo> chequeos{
        {[&] { return nombre->text().trimmed().isEmpty(); }, "Debe digitar Nombre de la Empresa", nombre,
         [&] { paginas->setCurrentWidget(datos_generales); }},
        {[&] { return nro_doc->text().trimmed().isEmpty(); },
         "Debe digitar Numero de Documento de la Empresa (\"Nro. Doc. Empresa\")", nro_doc,
         [&] { paginas->setCurrentWidget(datos_generales); }},
        {[&] { return nro_doc_rep->text().trimmed().isEmpty(); },
         "Debe digitar Numero de Documento del Representante (\"Nro. Doc. Representante\")", nro_doc_rep,
         [&] { paginas->setCurrentWidget(datos_generales); }},
        {[&] { return !sin_vencimiento && !vencimiento.isValid(); }, "Fecha de vencimiento invalida",
         txtSeguroVencimiento, [&] { paginas->setCurrentWidget(datos_generales); }},
        // Names are stored upper-cased: compare the name as it will be stored.
        repetido({[&] { return empresa->existe_nombre(nombre->text().toUpper(), empresa->id()); },
                  "Nombre de Empresa ya existe", nombre, [&] { paginas->setCurrentWidget(datos_generales); }}),
    };
    // The copy comes after the checks, so a refused form leaves the company's general data as it
    // was.
    acepto(this, {.chequeos = std::move(chequeos),
                  .copio = [&] { copio(vencimiento); },
                  .guardo = [] { empresa->salvo(); },
                  .si_falla = "No se pudo guardar la empresa."});
}

void TfrmEmpresas::copio(const QDate &vencimiento)
{
    // Numberings are not copied here, since their handlers have already changed them in the
    // object.
    empresa_t &e = *empresa;
    e.nombre = nombre->text();
    e.direccion = direccion->text();
    e.ciudad = ciudad->text();
    e.pais = referencias::codigo_pais(texto_elegido(paises));
    // Uses `e.pais`, so the country must be assigned first; otherwise the type would be looked up
    // in the previous country.
    e.tipo_doc_ex = referencias::codigo_tipo_doc(texto_elegido(tipo_doc_ex), e.pais);
    e.nro_doc_ex = nro_doc_ex->text();
    e.telefono = telefono1->text();
    e.telefono1 = telefono2->text();
    e.fax = fax->text();
    e.lugar = casilla->text();
    // Resolved in the same country whose types the constructor put in the list, not in the
    // company's own.
    e.tipo_doc_rep = referencias::codigo_tipo_doc(texto_elegido(tipo_doc_rep), kPaisLocal);
    e.nro_doc_rep = nro_doc_rep->text();
    e.tipo_doc = referencias::codigo_tipo_doc(texto_elegido(tipo_doc), kPaisLocal);
    e.nro_doc = nro_doc->text();
    e.oea = oea->isChecked();
    // Without the "oea" box the number is stored empty, whatever the edit holds.
    e.celular = e.oea ? celular->text() : QString();
    e.nroPermiso = txtnroPermiso->text();
    e.nroSeguro = txtnroSeguro->text();
    // Invalid only when the expiry was left blank, as the checks stop any other invalid date;
    // Cargo_Form then shows it as empty again.
    e.vencimientoSeguro = vencimiento;
    e.TipoDocumentoDGI = referencias::codigo_tipo_doc_dgi(texto_elegido(tipo_doc_dgi));
    e.empresa_factura = empresa_factura->text();
    e.mostrarEnFacturacion = chkMostrarEnFacturacion->isChecked();
}
