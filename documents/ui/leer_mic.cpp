/*
 * Searches manifests by the filters on top and fills the list in batches. cargar_mics copies the
 * filters into busqueda_ and reads the first rows; the timer sigo_ then calls leo_filas until a
 * batch comes up short. ultima_ holds the date and code of the last row read, from which the next
 * select goes on. Typing a number or ticking all rows needs the whole list, so those paths call
 * completo_lista first. okClick accepts once a row is chosen, and the caller then asks for the
 * codes.
 */
#include "documents/ui/leer_mic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/empresa_def.h"
#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "core/ui/listview_ex.h"
#include "core/ui/lleno_controles.h"
#include "core/vlx_query.h"
#include "documents/id_en_lista.h"
#include "documents/mic.h"
#include "documents/mic_listas.h"
#include "documents/ui/controles_mic.h"
#include "masterdata/camiones.h"
#include "masterdata/empresas.h"

Tleer_mic::Tleer_mic(QWidget *parent) : QDialog(parent)
{
    setObjectName("leer_mic");
    setWindowTitle("Leer MIC/DTA");
    Lista = creo_control<TListViewEx>(this, "Lista");
    preparo_lista(Lista, {"Nro. MIC", "Nro. DNA", "Empresa", "Estado", "Fecha", "Matricula"});
    Lista->setTagColumna(1, TListViewEx::Numero);
    Lista->setTagColumna(4, TListViewEx::Fecha);
    Lista->setColumnWidth(0, 140);
    Lista->setColumnWidth(1, 150);
    Lista->setColumnWidth(2, 200);
    filtro = lista(this, "filtro");
    // The query receives the item's index and not its text, so the order of these items matters;
    // the same holds for fecha and tipo_carga. Index 6, all manifests, is also the default of
    // Busqueda::estado.
    filtro->addItems({"Nuevos", "Numerados", "Enviados a DNA", "Con Errores", "Encolados a DNA",
                      "Numerados Modificados", "Todos los Manifiestos"});
    filtro->setCurrentIndex(6);
    fecha = lista(this, "fecha");
    fecha->addItems({"del ultimo mes", "de los ultimos 3 meses", "de los ultimos 6 meses", "del ultimo año",
                     "todos los manifiestos"});
    fecha->setCurrentIndex(0);
    empresas = lista(this, "empresas");
    if (empresa)
        lleno_combo(empresas, empresa->opciones());
    ordeno_combo(empresas);
    // findText gives -1 when empresa_def is not listed; no company is then selected and the search
    // uses code 0.
    empresas->setCurrentIndex(empresas->findText(empresa_def, Qt::MatchExactly));
    tipo_carga = lista(this, "tipo_carga");
    tipo_carga->addItems({"Todos los Manifiestos", "Manifiestos Cargados", "Manifiestos en Lastre"});
    tipo_carga->setCurrentIndex(0);
    num = edit_mayusculas(this, "num");
    dna = edit_texto(this, "dna");
    matricula = edit_mayusculas(this, "matricula");
    SpeedButton1 = creo_control<QToolButton>(this, "SpeedButton1");
    SpeedButton1->setText("Buscar");
    chkMarcarTodos = casilla(this, "chkMarcarTodos", "Marcar todos");
    chkMarcarTodos->setVisible(false);
    OK = boton(this, "OK", "Aceptar");
    CancelBtn = boton(this, "CancelBtn", "Cancelar");

    auto *f1 = new QHBoxLayout;
    f1->addWidget(new QLabel("Estado:", this));
    f1->addWidget(filtro);
    f1->addWidget(new QLabel("Fecha:", this));
    f1->addWidget(fecha);
    f1->addWidget(new QLabel("Empresa:", this));
    f1->addWidget(empresas, 1);
    f1->addWidget(new QLabel("Tipo:", this));
    f1->addWidget(tipo_carga);
    auto *f2 = new QHBoxLayout;
    f2->addWidget(new QLabel("MIC/DTA:", this));
    f2->addWidget(num);
    f2->addWidget(new QLabel("Nro DNA:", this));
    f2->addWidget(dna);
    f2->addWidget(new QLabel("Matricula", this));
    f2->addWidget(matricula);
    f2->addWidget(SpeedButton1);
    f2->addStretch();
    auto *f3 = new QHBoxLayout;
    f3->addWidget(chkMarcarTodos);
    f3->addStretch();
    f3->addWidget(OK);
    f3->addWidget(CancelBtn);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f1);
    v->addLayout(f2);
    v->addWidget(Lista, 1);
    v->addLayout(f3);
    resize(900, 520);

    // Connected after the starting indexes are set, so building the window does not launch a
    // search; it begins with cargar_mics or a changed filter.
    for (QComboBox *c : {filtro, empresas, fecha, tipo_carga})
        connect(c, &QComboBox::currentIndexChanged, this, &Tleer_mic::cargar_mics);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tleer_mic::cargar_mics);
    // textEdited fires for typing and not for setText, so filling num from a clicked row does not
    // start a lookup.
    connect(num, &QLineEdit::textEdited, this, &Tleer_mic::busco_numero);
    connect(Lista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *it) {
        numero = it->text(0);
        const QSignalBlocker b(num);
        num->setText(numero);
        OK->setEnabled(true);
    });
    // The row shown as the list's current one is the chosen one: the list
    // taking the focus makes its first row current, and OK must take what
    // the user sees highlighted.
    connect(Lista, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *actual) {
        if (actual && !actual->isSelected()) {
            Lista->clearSelection();
            actual->setSelected(true);
        }
    });
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *it) {
        if (casillas_)
            it->setCheckState(0, Qt::Checked);
        okClick();
    });
    connect(chkMarcarTodos, &QCheckBox::toggled, this, [this](bool v) {
        // Rows still to be read would arrive unticked, so the list is completed before the boxes
        // are set.
        completo_lista();
        for (int i = 0; i < Lista->topLevelItemCount(); ++i)
            Lista->topLevelItem(i)->setCheckState(0, v ? Qt::Checked : Qt::Unchecked);
    });
    connect(OK, &QPushButton::clicked, this, &Tleer_mic::okClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // An interval of 0 fires once the pending events are handled, so the window keeps answering
    // between batches.
    sigo_.setInterval(0);
    connect(&sigo_, &QTimer::timeout, this, [this] { leo_filas(kLote); });
}

Tleer_mic::~Tleer_mic() = default;

void Tleer_mic::con_casillas(bool si)
{
    casillas_ = si;
    for (int i = 0; i < Lista->topLevelItemCount(); ++i)
        Lista->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void Tleer_mic::liberar_memoria()
{
    // Stopping the timer and clearing quedan_ keeps a batch of the old search from landing in the
    // emptied list.
    sigo_.stop();
    quedan_ = false;
    Lista->clear();
}

void Tleer_mic::cargar_mics()
{
    liberar_memoria();
    if (!mic)
        return;
    // Code 0 is used when no company is chosen or its table is null, and likewise for a blank
    // plate.
    const int emp = empresas->currentIndex() < 0 || !empresa ? 0 : empresa->doy_codigo(empresas->currentText());
    const int camion = matricula->text().isEmpty() || !camiones ? 0 : camiones->doy_codigo(matricula->text());
    // The values follow the order of the fields in Busqueda, so a field moved there must move here
    // too. The copy lets later batches go on with the same search even if the user edits the text
    // boxes meanwhile.
    busqueda_ = {num->text(),           dna->text(), emp, filtro->currentIndex(), tipo_carga->currentIndex(),
                 fecha->currentIndex(), camion};
    quedan_ = true;
    // With this false the first select gets no starting point, and the ultima_ left by an earlier
    // search is ignored.
    hay_ultima_ = false;
    leo_filas(kPrimeras);
    if (quedan_)
        sigo_.start();
}

void Tleer_mic::leo_filas(int n)
{
    if (!quedan_)
        return;
    // Checked again because the timer can call this well after the search began.
    if (!mic) {
        sigo_.stop();
        quedan_ = false;
        return;
    }
    // The rows are gathered outside the tree and added together once the whole batch has been
    // read.
    QList<QTreeWidgetItem *> filas;
    try {
        TVlxQuery q(mic->db());
        const Busqueda &b = busqueda_;
        for (q.Open(sql_lista_leer(q, b.numero, b.empresa, b.estado, b.tipo_carga, b.fecha, b.dna, b.camion, n,
                                   hay_ultima_ ? &ultima_ : nullptr));
             !q.Eof(); q.Next()) {
            const FilaLeer f = fila_lista_leer(q);
            auto *it = new QTreeWidgetItem(f.fila);
            id_en_lista id;
            id.codigo = f.codigo;
            pongo_id_en_lista(it, id);
            pongo_indice_estado(it, f.estado);
            it->setIcon(0, icono_estado(f.estado));
            if (casillas_)
                it->setCheckState(0, Qt::Unchecked);
            filas << it;
            // Saved on each row, so after the loop it marks the last one, where the next select
            // resumes.
            ultima_.fecha = q.Field(4).AsString();
            ultima_.codigo = q.Field(0).AsInteger();
        }
        q.Close();
    } catch (...) {
        // These rows do not belong to the tree yet, so they are freed by hand. The search is ended
        // before the error goes on, or the timer would repeat the failing select.
        qDeleteAll(filas);
        sigo_.stop();
        quedan_ = false;
        throw;
    }
    hay_ultima_ = hay_ultima_ || !filas.isEmpty();
    Lista->addTopLevelItems(filas);
    // A batch shorter than asked for is the last. With 650 matches the reads give 100, 500 and 50,
    // and the 50 ends the search; with exactly 600 a further read gives 0 rows and ends it.
    if (n == 0 || filas.size() < n) {
        sigo_.stop();
        quedan_ = false;
    }
}

void Tleer_mic::completo_lista() { leo_filas(0); }

void Tleer_mic::busco_numero(const QString &texto)
{
    // The first keystroke reads what remains; after that quedan_ is false and this returns at
    // once.
    completo_lista();
    for (int i = 0; i < Lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = Lista->topLevelItem(i);
        if (it->text(0) == texto) {
            // The row is made current before the focus moves, since a list that gains the focus
            // without a current row picks its first one. Without an exact match the selection
            // stays as it was.
            Lista->setCurrentItem(it);
            Lista->setFocus();
            Lista->scrollToItem(it);
            OK->setEnabled(true);
            return;
        }
    }
}

// The selected row: the current row is always selected with it.
QTreeWidgetItem *Tleer_mic::fila_seleccionada() const
{
    const QList<QTreeWidgetItem *> s = Lista->selectedItems();
    return s.isEmpty() ? nullptr : s.first();
}

int Tleer_mic::codigo_elegido() const { return id_en_lista_de(fila_seleccionada()).codigo; }

QList<int> Tleer_mic::codigos_tildados() const
{
    QList<int> r;
    // Looking at the loaded rows is enough: a row not read yet cannot have been ticked.
    for (int i = 0; i < Lista->topLevelItemCount(); ++i)
        if (Lista->topLevelItem(i)->checkState(0) == Qt::Checked)
            r << id_en_lista_de(Lista->topLevelItem(i)).codigo;
    return r;
}

QList<int> Tleer_mic::codigos_elegidos() const
{
    const QList<int> r = codigos_tildados();
    if (!r.isEmpty() || !fila_seleccionada())
        return r;
    return {codigo_elegido()};
}

void Tleer_mic::okClick()
{
    // codigos_elegidos falls back on the selected row, so a highlighted row is enough in both
    // modes, even with no box ticked.
    const bool hay = casillas_ ? !codigos_elegidos().isEmpty() : fila_seleccionada() != nullptr;
    if (!hay) {
        muestro_error("Debe seleccionar al menos un MIC de la lista");
        return;
    }
    accept();
}
