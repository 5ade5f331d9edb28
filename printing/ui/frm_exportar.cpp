/*
 * Shows six kinds of records on tabs, each with a list to fill, a count label and a button that
 * exports the ticked rows. A local table describes the pages, and one loop in the constructor
 * builds them all from it, storing the widgets in the form's members through references. Listar
 * empties and refills its page's list; Planilla copies the ticked rows to a temporary list and
 * hands that to exporto_lista. Nothing is listed until the user presses Listar, and Planilla works
 * on the rows listed at that moment.
 */
#include "printing/ui/frm_exportar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "documents/mic.h"
#include "documents/mic_listas.h"
#include "documents/ui/lleno_lista_documentos.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/empresas.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "printing/ui/frm_listado_mics.h"
#include "printing/ui/lista_listado.h"
#include "printing/ui/muestro_planilla.h"

namespace {

// Builds the column descriptions from their titles. numeros and fechas pick columns by exact
// title, so a title changed in one list has to change in the other: "Volumen" is right-aligned for
// the trucks only because it appears in both.
QList<ColumnaListado> columnas(const QStringList &titulos, const QStringList &numeros = {},
                               const QStringList &fechas = {})
{
    QList<ColumnaListado> r;
    for (const QString &t : titulos)
        r << ColumnaListado{t, t == "Nombre" || t == "Direccion" ? 200 : 100,
                            numeros.contains(t) ? Qt::AlignRight : Qt::AlignLeft, fechas.contains(t)};
    return r;
}

// Every page ticks its rows: the user unticks what is not to be exported.
void tildo_filas(QTreeWidget *l)
{
    // Column 0 carries the check state, the same column Planilla tests. Setting it is also what
    // makes the row show a check box, so this has to run after the rows are added.
    for (int k = 0, n = l->topLevelItemCount(); k < n; ++k)
        l->topLevelItem(k)->setCheckState(0, Qt::Checked);
}

// Every manifest, of every company and state, with the manifest listing's
// columns.
void lista_manifiestos(QTreeWidget *l)
{
    lleno_lista_documentos(l, mics_listado_completo(*mic, 0, 6, QString(), "99991231", QString()),
                           CodigoEn::IndiceEstado);
    tildo_filas(l);
}

// Every owner, ticked as the other pages' rows are (the owners' rows carry
// no code).
void lista_propietarios(QTreeWidget *l)
{
    lleno_lista(l, propietarios->filasParaExportar());
    tildo_filas(l);
}

// One page of the window.
struct Pagina {
    // sufijo forms the object names of the page's widgets and palabra ends the count message. The
    // reference members are bound to the form's own pointers, so assigning through a Pagina, even
    // a const one, sets the form's member.
    QString titulo, sufijo;
    QList<ColumnaListado> columnas;
    std::function<void(QTreeWidget *)> relleno;
    QString palabra;
    QTreeWidget *&lista;
    QLabel *&etiqueta;
    QPushButton *&listar, *&planilla;
};

}  // namespace

TformExportar::TformExportar(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmExportar");
    setWindowTitle("Exportar datos");
    paginas = creo_control<QTabWidget>(this, "paginas");
    // The references are bound here while the form's pointers are still unset; the loop below
    // gives them their values. A new page needs its four members in the class and one entry here,
    // in the position its tab should take.
    const Pagina todas[] = {
        {"Manifiestos", "Mic", columnas_listado_mics(), lista_manifiestos, "manifiestos", listaManif, labMic,
         btnListarMic, btnPlanillaMic},
        {"Propietarios", "Propietarios",
         columnas({"Nombre", "Direccion", "Pais", "T. Doc.", "Num Doc.", "T. Doc. Rep.", "Num. Doc. Rep.", "Telefono",
                   "Telefono 2", "Fax", "Contacto", "Email", "Rol"}),
         lista_propietarios, "propietarios", listaPropietarios, labPropietarios, btnListarPropietarios,
         btnPlanillaPropietarios},
        {"Empresas", "Empresas",
         columnas({"Nombre",       "Direccion",      "Ciudad",   "Pais",     "Telefono",     "Telefono 2",
                   "Fax",          "T. Doc.",        "Num Doc.", "Contacto", "T. Doc. Rep.", "Num. Doc. Rep.",
                   "T. Doc. Ext.", "Num. Doc. Ext.", "Lugar",    "OEA",      "Celular",      "Permiso",
                   "Seguro",       "Ven. Seguro"},
                  {}, {"Ven. Seguro"}),
         [](QTreeWidget *l) { lleno_lista_con_codigos(l, empresa->filasParaExportar(), true); }, "empresas",
         listaEmpresas, labEmpresas, btnListarEmpresas, btnPlanillaEmpresas},
        {"Camiones", "Camiones",
         columnas({"Matricula", "Propietario", "Marca", "Modelo", "Año", "Chassis", "Acoplado", "Chofer", "C. Arrastre",
                   "C. Carga", "Volumen", "Seguro"},
                  {"C. Arrastre", "C. Carga", "Volumen"}),
         [](QTreeWidget *l) { lleno_lista_con_codigos(l, camiones->filasParaExportar(), true); }, "camiones",
         listaCamiones, labCamiones, btnListarCamiones, btnPlanillaCamiones},
        {"Semi / Acoplado", "Semi",
         columnas({"Matricula", "Propietario", "Marca", "Modelo", "Año", "Chassi", "Tipo", "Arrastre", "Cap. Carga",
                   "Vol. Carga"},
                  {"Arrastre", "Cap. Carga", "Vol. Carga"}),
         [](QTreeWidget *l) { lleno_lista_con_codigos(l, semis->filasParaExportar(), true); }, "semis", listaSemi,
         labSemi, btnListarSemi, btnPlanillaSemi},
        {"Choferes", "Choferes", columnas({"Nombre", "Direccion", "Pais", "T. Doc.", "Documento", "Telefono"}),
         [](QTreeWidget *l) { lleno_lista_con_codigos(l, chofer->filasParaExportar(), true); }, "choferes",
         listaChoferes, labChoferes, btnListarChoferes, btnPlanillaChoferes},
    };
    for (const Pagina &p : todas) {
        auto *w = new QWidget(paginas);
        p.listar = boton(w, "btnListar" + p.sufijo, "Listar");
        p.planilla = boton(w, "btnPlanilla" + p.sufijo, "Planilla");
        p.etiqueta = creo_control<QLabel>(w, "lab" + p.sufijo);
        // The manifest list does not follow the naming rule of the others: the suffix "Mic" gives
        // "listaManif", while "Semi" gives "listaSemi".
        const QString nombre = p.sufijo == "Mic" ? QStringLiteral("listaManif") : "lista" + p.sufijo;
        QTreeWidget *l = p.lista = lista_listado(w, nombre, p.columnas);
        auto *v = new QVBoxLayout(w);
        auto *arriba = new QHBoxLayout;
        arriba->addWidget(p.listar);
        arriba->addWidget(p.etiqueta, 1);
        arriba->addWidget(p.planilla);
        v->addLayout(arriba);
        v->addWidget(l, 1);
        paginas->addTab(w, p.titulo);
        QLabel *et = p.etiqueta;
        // The filler, the word and the columns are captured by value because the table of pages is
        // local to the constructor and is gone when the button is pressed. The list and the label
        // are captured as plain pointers to widgets the form owns.
        connect(p.listar, &QPushButton::clicked, this,
                [l, et, relleno = p.relleno, palabra = p.palabra, cols = p.columnas] {
                    CursorEspera c;
                    // Listing again shows the records once, not twice.
                    l->clear();
                    relleno(l);
                    // Works on existing rows, so it has to follow the filling.
                    alineo_filas(l, cols);
                    et->setText("Se listaron " + QString::number(l->topLevelItemCount()) + " " + palabra);
                });
        // The lambda does not capture the form, which works because Planilla is called without an
        // object.
        connect(p.planilla, &QPushButton::clicked, this, [l] { Planilla(l); });
    }
    // Column 4 is "Año" in both lists. This has to come after the loop, which creates the lists,
    // and the index must be adjusted if a column is inserted before it.
    listaCamiones->headerItem()->setTextAlignment(4, Qt::AlignHCenter);
    listaSemi->headerItem()->setTextAlignment(4, Qt::AlignHCenter);
    auto *v = new QVBoxLayout(this);
    v->addWidget(paginas, 1);
    resize(900, 500);
}

// Clears only the count messages; rows listed earlier and their ticks remain.
void TformExportar::cargo_form()
{
    for (QLabel *l : {labChoferes, labCamiones, labSemi, labEmpresas, labPropietarios, labMic})
        l->clear();
}

// Exports only the rows ticked in column 0, in their listed order: of five rows with two unticked,
// three go out. The list on screen is not changed.
void TformExportar::Planilla(const QTreeWidget *lista)
{
    // This list is never shown and lives until the method returns, so exporto_lista must be
    // finished with it by then. It takes ownership of the header and rows added to it, which is
    // why they are clones: an item belongs to one tree at a time.
    QTreeWidget tildadas;
    tildadas.setColumnCount(lista->columnCount());
    tildadas.setHeaderItem(lista->headerItem()->clone());
    for (int k = 0, n = lista->topLevelItemCount(); k < n; ++k)
        if (lista->topLevelItem(k)->checkState(0) == Qt::Checked)
            tildadas.addTopLevelItem(lista->topLevelItem(k)->clone());
    // Tells apart the two ways to end up with no rows: a list never filled or without records, and
    // one whose rows are all unticked.
    if (tildadas.topLevelItemCount() == 0) {
        muestro_error(lista->topLevelItemCount() == 0 ? "No hay elementos en la lista"
                                                      : "No hay filas tildadas en la lista");
        return;
    }
    exporto_lista(&tildadas);
}
