/*
 * Edits what each printed box holds, keeping the text in Memo and the pending tag references in
 * editadas_ until they are stored. The combos give a document type, company and country;
 * BitBtn1Click loads that composition into the global armado_campos and shows the chosen box as
 * text. Saving runs the other way: salvo_campo parses the memo, rebuilds armado_campos with that
 * single box and stores it through acepto. The copy and import actions also load into
 * armado_campos and store it under another key, so code that needs a given composition has to load
 * it first. cambios_ records unsaved edits and makes reject ask before closing.
 */
#include "printing/ui/frm_conf_armado.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/dbconn.h"
#include "core/dberror.h"
#include "core/mensajes.h"
#include "core/numeros.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/empresas.h"
#include "masterdata/paises.h"
#include "printing/armado_campos.h"
#include "printing/cajas_decididas.h"
#include "printing/campos_plantilla.h"
#include "printing/definicion_armado.h"
#include "printing/ui/frm_armado_copiar_desde.h"
#include "printing/ui/frm_nuevo_campo.h"

namespace {

QPushButton *boton(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    return b;
}

QComboBox *lista(QWidget *padre, const char *nombre)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(nombre);
    return c;
}

}  // namespace

// Builds the window in code, fills the combos and only then connects the signals, so nothing done
// during filling reaches a slot. The dialog keeps its own empresa_t on db; dbDNA is used for the
// letter size alone.
Tfrm_conf_armado::Tfrm_conf_armado(DBConn *db, DBConn *dbDNA, QWidget *parent)
    : QDialog(parent), db_(db), dbDNA_(dbDNA), empresas_(std::make_unique<empresa_t>(db))
{
    setObjectName("frm_conf_armado");
    setWindowTitle("Armado de Campos de Impresion");

    cmbTipo = lista(this, "cmbTipo");
    cmbTipo->addItems({"CRT", "MIC", "MIC LINEAS"});
    // Adding items to an empty combo selects the first one, so the selection is taken off again.
    // The user then has to choose a document, and until that happens doy_tipo_documento works on
    // an empty text.
    cmbTipo->setCurrentIndex(-1);
    empresa = lista(this, "empresa");
    cmbpais = lista(this, "cmbpais");
    cmbCampo = lista(this, "cmbCampo");
    nuevo_destino = new QToolButton(this);
    nuevo_destino->setObjectName("nuevo_destino");
    nuevo_destino->setText("+");
    nuevo_destino->setAutoRaise(true);
    nuevo_destino->setToolTip("Agregar Campo");
    QFont negrita = nuevo_destino->font();
    negrita.setBold(true);
    nuevo_destino->setFont(negrita);
    BitBtn1 = boton(this, "BitBtn1", "Definir");
    BitBtn2 = boton(this, "BitBtn2", "Guardar");
    Button1 = boton(this, "Button1", "Importar");
    BitBtn5 = boton(this, "BitBtn5", "Tamaño de letra");
    BitBtn3 = boton(this, "BitBtn3", "Copiar Desde");
    BitBtn4 = boton(this, "BitBtn4", "Copiar a Todas");
    cmbSeparadorMiles = lista(this, "cmbSeparadorMiles");
    cmbSeparadorMiles->addItems({"Punto", "Coma"});
    cmbSeparadorMiles->setCurrentIndex(-1);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    lblDecidida = new QLabel(this);
    lblDecidida->setObjectName("lblDecidida");
    lblDecidida->setWordWrap(true);
    lblDecidida->hide();
    lvSustituibles = new QTreeWidget(this);
    lvSustituibles->setObjectName("lvSustituibles");
    lvSustituibles->setHeaderLabels({"Codigo", "Descripcion"});
    lvSustituibles->setColumnWidth(0, 150);
    lvSustituibles->setColumnWidth(1, 350);
    lvSustituibles->setRootIsDecorated(false);
    lvSustituibles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this policy the tree emits customContextMenuRequested instead of handling the menu
    // itself. The position it sends is relative to the viewport, which is why the slot maps it
    // through viewport() and not through the tree.
    lvSustituibles->setContextMenuPolicy(Qt::CustomContextMenu);
    popSustituibles = new QMenu(this);
    popSustituibles->setObjectName("popSustituibles");
    connect(popSustituibles->addAction("Agregar referencia"), &QAction::triggered, this,
            &Tfrm_conf_armado::agrego_referencia);
    connect(popSustituibles->addAction("Eliminar referencia"), &QAction::triggered, this,
            &Tfrm_conf_armado::elimino_referencia);
    connect(lvSustituibles, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popSustituibles->popup(lvSustituibles->viewport()->mapToGlobal(p)); });

    // Layout: choices on top, definition and tags in the middle, options below.
    auto *arriba = new QGridLayout;
    arriba->addWidget(new QLabel("Documento", this), 0, 0);
    arriba->addWidget(cmbTipo, 1, 0);
    arriba->addWidget(new QLabel("Empresa:", this), 0, 1);
    arriba->addWidget(empresa, 1, 1);
    arriba->addWidget(new QLabel("Pais Destino:", this), 0, 2);
    arriba->addWidget(cmbpais, 1, 2);
    arriba->addWidget(new QLabel("Campo", this), 0, 3);
    auto *campo = new QHBoxLayout;
    campo->addWidget(cmbCampo, 1);
    campo->addWidget(nuevo_destino);
    campo->addWidget(BitBtn1);
    arriba->addLayout(campo, 1, 3);
    auto *medio = new QGridLayout;
    medio->addWidget(new QLabel("Definicion", this), 0, 0);
    medio->addWidget(Memo, 1, 0);
    medio->addWidget(lblDecidida, 2, 0);
    medio->addWidget(new QLabel("Sustituibles", this), 0, 1);
    medio->addWidget(lvSustituibles, 1, 1);
    auto *dna = new QGroupBox("Opciones desde DNA", this);
    auto *ld = new QHBoxLayout(dna);
    ld->addWidget(Button1);
    ld->addWidget(BitBtn5);
    auto *opc = new QGroupBox("Opciones", this);
    auto *lo = new QHBoxLayout(opc);
    lo->addWidget(BitBtn3);
    lo->addWidget(BitBtn4);
    auto *sep = new QGroupBox("Separador de Miles", this);
    auto *ls = new QHBoxLayout(sep);
    ls->addWidget(cmbSeparadorMiles);
    auto *abajo = new QHBoxLayout;
    abajo->addWidget(dna);
    abajo->addWidget(opc);
    abajo->addWidget(sep);
    abajo->addStretch();
    abajo->addWidget(BitBtn2);
    auto *v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addLayout(medio, 1);
    v->addLayout(abajo);
    resize(1000, 600);

    // FormCreate
    lleno_combo(empresa, empresas_->opciones());
    // Companies are sorted by name through the model, and the selection is removed afterwards
    // because filling and sorting may leave a row current.
    empresa->model()->sort(0);
    empresa->setCurrentIndex(-1);
    if (paises)
        lleno_combo(cmbpais, paises->nombres_tipo_1());
    // The order matters: the countries are sorted first and the blank row is put in front later,
    // so it stays at row 0. A blank country is a real choice here and reads as code 0 in doy_pais.
    cmbpais->model()->sort(0);
    cmbpais->insertItem(0, QString());
    cmbpais->setCurrentIndex(0);

    // QComboBox::activated fires when the user picks a row, not when code calls setCurrentIndex or
    // refills the list. Code that changes a combo must therefore call the matching refresh itself
    // when it needs one.
    connect(cmbTipo, &QComboBox::activated, this, &Tfrm_conf_armado::cmbTipoChange);
    connect(empresa, &QComboBox::activated, this, &Tfrm_conf_armado::cmbTipoChange);
    connect(cmbpais, &QComboBox::activated, this, &Tfrm_conf_armado::cmbTipoChange);
    connect(cmbCampo, &QComboBox::activated, this, &Tfrm_conf_armado::cargo_sustituibles);
    connect(cmbCampo, &QComboBox::activated, this, &Tfrm_conf_armado::muestro_decidida);
    connect(cmbSeparadorMiles, &QComboBox::activated, this, &Tfrm_conf_armado::cmbSeparadorMilesChange);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_conf_armado::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrm_conf_armado::BitBtn2Click);
    connect(nuevo_destino, &QToolButton::clicked, this, &Tfrm_conf_armado::nuevo_destinoClick);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrm_conf_armado::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tfrm_conf_armado::BitBtn4Click);
    connect(Button1, &QPushButton::clicked, this, &Tfrm_conf_armado::Button1Click);
    connect(BitBtn5, &QPushButton::clicked, this, &Tfrm_conf_armado::BitBtn5Click);
    connect(lvSustituibles, &QTreeWidget::itemDoubleClicked, this, &Tfrm_conf_armado::inserto_tag);
    connect(Memo, &QPlainTextEdit::cursorPositionChanged, this, &Tfrm_conf_armado::actualizo_caret);
    // textChanged also fires when the program loads a text, so llenando_ tells both cases apart
    // and a freshly loaded definition does not count as an edit.
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!llenando_)
            cambios_ = true;
    });
}

// setPlainText emits textChanged before it returns, so raising llenando_ around the call is enough
// to keep cambios_ untouched. The flag cambios_ is not cleared here; a caller that loads a stored
// definition does that itself.
void Tfrm_conf_armado::muestro_definicion(const QString &texto)
{
    llenando_ = true;
    Memo->setPlainText(texto);
    llenando_ = false;
}

// Escape and the window's close button both end here. The callback given to cierro_sin_guardar
// closes the dialog only if BitBtn2Click reports a successful store, so a definition that is
// refused leaves the window open with the text still in it.
void Tfrm_conf_armado::reject()
{
    if (cierro_sin_guardar(cambios_, [this] {
            if (BitBtn2Click())
                QDialog::reject();
        }))
        QDialog::reject();
}

// An open drop-down gets the key first. Without this, Escape meant for the list would reach
// QDialog and start closing the whole window.
void Tfrm_conf_armado::keyPressEvent(QKeyEvent *e)
{
    if (!cierro_lista_abierta(this, e))
        QDialog::keyPressEvent(e);
}

// Defined here because the header only forward declares empresa_t, and unique_ptr needs the
// complete type to destroy it.
Tfrm_conf_armado::~Tfrm_conf_armado() = default;

int Tfrm_conf_armado::doy_tipo_documento() const { return tipo_documento_armado(cmbTipo->currentText()); }

int Tfrm_conf_armado::doy_empresa() const
{
    return empresa->currentText().isEmpty() ? 0 : empresas_->doy_codigo(empresa->currentText());
}

// Returns 0 for the blank row and also when the global paises has not been created.
int Tfrm_conf_armado::doy_pais() const
{
    return cmbpais->currentText().isEmpty() || !paises ? 0 : paises->doy_codigo(cmbpais->currentText());
}

// Keeps the caret as a zero-based line and column. Blocks of the memo are separated by line
// breaks, so the block number is the same index that inserto_tag uses after splitting the text on
// '\n'.
void Tfrm_conf_armado::actualizo_caret()
{
    const QTextCursor c = Memo->textCursor();
    Lpos = c.blockNumber();
    Cpos = c.positionInBlock();
}

// Runs when the type, the company or the country changes. The box numbers depend on all three, the
// tags on the type alone, and the notice on the box left current after the refill, so it has to
// come last.
void Tfrm_conf_armado::cmbTipoChange()
{
    lleno_combo(cmbCampo, armado_campos->nros_campo(doy_empresa(), doy_pais(), doy_tipo_documento()));
    cargo_sustituibles();
    muestro_decidida();
}

// Collects the reasons why code decides the chosen box and shows them under the memo. With no box
// chosen the list stays empty and the label is hidden.
void Tfrm_conf_armado::muestro_decidida()
{
    const int tipo = doy_tipo_documento();
    const QString nro = cmbCampo->currentIndex() < 0 ? QString() : cmbCampo->currentText();
    QStringList motivos;
    if (!nro.isEmpty() && armado_campos) {
        // A row of the CRT places composes the first place's box and the
        // second's ("B" names, type 4).
        for (int t : tipo == 3 ? QList<int>{3, 4} : QList<int>{tipo}) {
            // The same box number can carry a different name in type 3 and in type 4, so the name
            // is looked up per type. If both give the same reason it is shown once; two different
            // reasons take two lines.
            const QString m =
                motivo_caja_decidida(caja_decidida(t, armado_campos->doy_nombre_campo_por_codigo_campo(t, nro)));
            if (!m.isEmpty() && !motivos.contains(m))
                motivos << m;
        }
    }
    lblDecidida->setText(motivos.join("\n"));
    lblDecidida->setVisible(!motivos.isEmpty());
}

// Pending references are keyed by tag alone and belong to the box being edited, so they are
// dropped together with their icons when the box or the document type changes.
void Tfrm_conf_armado::cargo_sustituibles()
{
    editadas_.clear();
    lleno_lista(lvSustituibles, armado_campos->descripcion_datos(doy_tipo_documento()));
    for (int i = 0; i < lvSustituibles->topLevelItemCount(); ++i)
        lvSustituibles->topLevelItem(i)->setIcon(0, QIcon());
}

// Loads the whole composition of the type, company and country, then shows the chosen box. If the
// box has no stored row, the memo and cambios_ are left as they were.
void Tfrm_conf_armado::BitBtn1Click()
{
    Lpos = Cpos = 0;
    const QString nro = cmbCampo->currentText();
    if (cmbCampo->currentIndex() < 0 || nro.isEmpty())
        return;
    armado_campos->cargo(doy_tipo_documento(), doy_empresa(), doy_pais());
    TCampoArmado *c = nullptr;
    // The loop does not stop at the first match, so if a box number appeared twice the last item
    // would win.
    for (int i = 0; i < armado_campos->Count(); ++i)
        if (armado_campos->get_item(i)->nro_campo == nro)
            c = armado_campos->get_item(i);
    if (!c)
        return;
    muestro_definicion(definicion_de_valores(c->valores).join('\n'));
    cambios_ = false;
    // Loading the text can move the caret and call actualizo_caret. Zeroing again makes the first
    // tag go to the start of the definition.
    Lpos = Cpos = 0;
    muestro_decidida();
}

// Inserts the double-clicked code in brackets at the remembered caret. With Cpos 6 on the line
// "Peso: kg" and the tag PESO, left(6) gives "Peso: " and mid(6) gives "kg", so the line becomes
// "Peso: [PESO]kg".
void Tfrm_conf_armado::inserto_tag(QTreeWidgetItem *item)
{
    if (!item)
        return;
    QStringList lineas = Memo->toPlainText().split('\n');
    // Pads with empty lines when the remembered line lies beyond the text: Lpos 2 over a single
    // line adds two. The reference to the line is taken after this loop because appending may move
    // the list's storage.
    while (lineas.size() <= Lpos)
        lineas << QString();
    QString &l = lineas[Lpos];
    // The column may be left over from a longer line, so it is cut to the present length and the
    // tag then goes at the end.
    const int c = qMin(Cpos, int(l.size()));
    l = l.left(c) + "[" + item->text(0) + "]" + l.mid(c);
    // Done without muestro_definicion on purpose, so textChanged sets cambios_ and closing the
    // window asks about the inserted tag.
    Memo->setPlainText(lineas.join('\n'));  // the user's own edit
}

// The pointer goes into editadas_ and is valid until the hash is next changed. Use it at once, as
// salvo_campo does, and do not keep it.
const dataCampoSusutituible *Tfrm_conf_armado::referencia_editada(const QString &tag) const
{
    auto it = editadas_.constFind(tag);
    return it == editadas_.constEnd() ? nullptr : &it.value();
}

// Opens the reference dialog for the selected tag. Nothing reaches the database here: an accepted
// reference waits in editadas_ until salvo_campo reads it through referencia_editada.
void Tfrm_conf_armado::agrego_referencia()
{
    if (cmbCampo->currentIndex() < 0 || cmbCampo->currentText().isEmpty()) {
        muestro_error("Debe seleccionar el campo");
        return;
    }
    QTreeWidgetItem *item = lvSustituibles->currentItem();
    if (!item)
        return;
    const QString tag = item->text(0);
    // The first edit of a tag starts from what CargoReferencias gives for this box. A later one
    // finds the entry already there and continues from the pending values, so earlier accepted
    // changes are not overwritten by the stored ones.
    if (!editadas_.contains(tag)) {
        const auto r = armado_campos->CargoReferencias(tag, cmbCampo->currentText(), doy_tipo_documento());
        editadas_.insert(tag, {cmbCampo->currentText(), tag, r.tabla, r.campo, r.base, r.tipof, r.formato, r.valor});
    }
    // The dialog works on a copy, and its values go back into editadas_ only after it is accepted.
    dataCampoSusutituible copia = editadas_.value(tag);
    TfrmConfigTag f(this);
    f.muestro(copia);
    if (f.exec() == QDialog::Accepted) {
        f.copio(copia);
        editadas_.insert(tag, copia);
        cambios_ = true;
        item->setIcon(0, style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    } else {
        editadas_.remove(tag);
    }
}

// Drops the pending edit of the selected tag, after which salvo_campo asks CargoReferencias for
// that tag again. A tag without a pending edit changes nothing, not even cambios_.
void Tfrm_conf_armado::elimino_referencia()
{
    QTreeWidgetItem *item = lvSustituibles->currentItem();
    if (item && editadas_.remove(item->text(0))) {
        item->setIcon(0, QIcon());
        cambios_ = true;
    }
}

// Parses first and touches armado_campos afterwards, so a definition refused with ErrorDefinicion
// leaves both the global composition and the stored one alone.
bool Tfrm_conf_armado::salvo_campo()
{
    const QString nro = cmbCampo->currentText();
    const int tipo = doy_tipo_documento();
    // The codes listed in the tree are the column names handed to the parser along with the text.
    QSet<QString> columnas;
    for (int i = 0; i < lvSustituibles->topLevelItemCount(); ++i)
        columnas.insert(lvSustituibles->topLevelItem(i)->text(0));
    const QString texto = Memo->toPlainText();
    // Splitting an empty text would give one empty line. The test turns an empty memo into no
    // lines at all, which is how a new box is first stored.
    const QStringList lineas = texto.isEmpty() ? QStringList() : texto.split('\n');
    std::vector<TValor_campo> valores;
    try {
        valores = valores_de_definicion(lineas, columnas, [&](const QString &tag) {
            // A pending edit takes precedence over the stored reference. The result is built by
            // position, so its order has to follow the fields of TArmado_campos::Referencias.
            if (const dataCampoSusutituible *d = referencia_editada(tag))
                return TArmado_campos::Referencias{d->tablaRef,    d->campoRef, d->baseRef,
                                                   d->tipoformato, d->formato,  d->valor};
            return armado_campos->CargoReferencias(tag, nro, tipo);
        });
    } catch (const ErrorDefinicion &e) {
        muestro_error(e.mensaje);
        return false;
    }
    // From here armado_campos holds just this box, and the store is limited to its number. The
    // other boxes are no longer in memory, which is why BitBtn1Click loads the composition again
    // each time.
    armado_campos->Clear();
    TCampoArmado *c = armado_campos->add();
    c->nro_campo = nro;
    c->valores = std::move(valores);
    const bool guardado =
        acepto(this, {.chequeos = {},
                      .guardo = [&] { armado_campos->SalvoXEmpDocPais(doy_empresa(), doy_pais(), tipo, nro); },
                      .cierro = false});
    // The edits count as stored only when acepto says so; after a failure closing the window still
    // asks.
    if (guardado)
        cambios_ = false;
    return guardado;
}

// The result matters to reject, which closes the window only on true.
bool Tfrm_conf_armado::BitBtn2Click()
{
    if (cmbCampo->currentIndex() < 0 || cmbCampo->currentText().isEmpty()) {
        muestro_error("Debe seleccionar el campo");
        return false;
    }
    return salvo_campo();
}

// Adds a box and stores it at once with an empty definition. The name is trimmed and put in
// capitals before the duplicate check, so " peso " is compared and added as "PESO".
void Tfrm_conf_armado::nuevo_destinoClick()
{
    TfrmNuevoCampo f(this);
    if (f.exec() != QDialog::Accepted)
        return;
    const QString nombre = f.txtCampo->text().trimmed().toUpper();
    if (nombre.isEmpty())
        return;
    if (cmbCampo->findText(nombre, Qt::MatchExactly) >= 0) {
        muestro_informacion("El campo agregado ya existe en la configuración.");
        return;
    }
    muestro_definicion({});
    cmbCampo->addItem(nombre);
    // addItem does not move the selection, and salvo_campo takes the box number from the current
    // text, so the new row has to be selected before storing.
    cmbCampo->setCurrentIndex(cmbCampo->count() - 1);
    salvo_campo();
}

// Needs type, company and country, all three different from 0, because the change is applied to
// the composition they name. Unlike the copy actions, it does not accept a blank country.
void Tfrm_conf_armado::cmbSeparadorMilesChange()
{
    if (doy_tipo_documento() == 0) {
        muestro_error("Debe seleccionar un tipo de documento");
        return;
    }
    if (doy_empresa() == 0) {
        muestro_error("Debe seleccionar una empresa");
        return;
    }
    if (doy_pais() == 0) {
        muestro_error("Debe seleccionar un pais");
        return;
    }
    const QString eleccion = cmbSeparadorMiles->currentText();
    // The mask swaps both signs together: choosing the point for thousands makes the comma the
    // decimal sign, and choosing the comma does the opposite.
    const QString formato = eleccion == "Punto" ? "#.##0,00" : "#,##0.00";
    if (!pregunto_confirmacion("Se cambiara el separador de miles a " + eleccion + " ¿Continua?"))
        return;
    acepto(this, {.chequeos = {},
                  .guardo =
                      [&] {
                          armado_campos->cambio_separador_de_miles(doy_empresa(), doy_pais(), doy_tipo_documento(),
                                                                   formato);
                      },
                  .cierro = false});
}

// Copies a composition chosen in a dialog over the one selected here. The target's codes are read
// first; the source is loaded into armado_campos and then saved under the target's key.
void Tfrm_conf_armado::BitBtn3Click()
{
    const int emp = doy_empresa(), tipo = doy_tipo_documento(), pais = doy_pais();
    if (emp <= 0) {
        muestro_error("Debe seleccionar una empresa para configurar. ");
        return;
    }
    if (tipo == 0) {
        muestro_error("Debe seleccionar un tipo de documento para configurar.");
        return;
    }
    TfrmArmadoCopiarDesde f(this);
    f.cargo_form(db_);
    if (f.exec() != QDialog::Accepted || f.doy_tipo_documento() == 0)
        return;
    armado_campos->cargo(f.doy_tipo_documento(), f.doy_empresa(), f.doy_pais());
    // A source without boxes stores nothing, so the target keeps its composition. The box list is
    // refilled only after a successful store.
    if (armado_campos->Count() > 0 &&
        acepto(this, {.chequeos = {}, .guardo = [&] { armado_campos->salvo(emp, pais, tipo); }, .cierro = false}))
        lleno_combo(cmbCampo, armado_campos->nros_campo(emp, pais, tipo));
}

// Writes the composition of one company to the others in the combo. The source country comes from
// the dialog, while the target country is the one selected in this window.
void Tfrm_conf_armado::BitBtn4Click()
{
    TfrmArmadoCopiarDesde f(this);
    f.cargo_form(db_);
    if (f.exec() != QDialog::Accepted)
        return;
    if (!pregunto_confirmacion("Atencion: se van a sobreescribir todos los armados de campos, ¿continuar?"))
        return;
    const int tipo = f.doy_tipo_documento();
    if (tipo == 0)
        return;
    const int origen = f.doy_empresa(), pais = doy_pais();
    acepto(this, {.chequeos = {},
                  .guardo =
                      [&] {
                          for (int i = 0; i < empresa->count(); ++i) {
                              const int emp = empresas_->doy_codigo(empresa->itemText(i));
                              // The source company is skipped: with companies 1, 2 and 3 and
                              // source 2, only 1 and 3 are written.
                              if (emp == origen)
                                  continue;
                              armado_campos->cargo(tipo, origen, f.doy_pais());
                              if (armado_campos->Count() > 0)
                                  armado_campos->salvo(emp, pais, tipo);
                              lleno_combo(cmbCampo,
                                          armado_campos->nros_campo(doy_empresa(), doy_pais(), doy_tipo_documento()));
                          }
                      },
                  .cierro = false});
}

// Replaces the company's composition with the factory one for the document type. It is loaded into
// memory before acepto is called, so the stored rows are not touched until there is something to
// replace them.
void Tfrm_conf_armado::Button1Click()
{
    const int tipo = doy_tipo_documento(), emp = doy_empresa();
    if (tipo == 0) {
        muestro_error("Debe elegir tipo de documento.");
        cmbTipo->setFocus();
        return;
    }
    if (emp == 0) {
        muestro_error("Debe elegir empresa.");
        empresa->setFocus();
        return;
    }
    if (!pregunto_confirmacion("Se va a sobrescribir la configuracion para " + empresa->currentText()))
        return;
    armado_campos->cargo_dna(tipo);
    const bool guardada = acepto(this, {.chequeos = {},
                                        .guardo =
                                            [&] {
                                                // The old compositions go only when the factory one is stored.
                                                DBConn::Transaction tx(*db_);
                                                // EliminoCFG receives company and type but no
                                                // country, while salvo stores under the chosen
                                                // country. If either throws, commit is not reached.
                                                armado_campos->EliminoCFG(emp, tipo);
                                                armado_campos->salvo(emp, doy_pais(), tipo);
                                                tx.commit();
                                            },
                                        .cierro = false});
    if (guardada)
        lleno_combo(cmbCampo, armado_campos->nros_campo(emp, doy_pais(), tipo));
}

// Changes the letter size of the chosen box in the templates that print it. It finds the objects
// first, asks for a size, applies it and then reads the objects again to report the outcome.
void Tfrm_conf_armado::BitBtn5Click()
{
    const QString doc = cmbTipo->currentText();
    if (doc.isEmpty()) {
        muestro_error("Falta documento");
        return;
    }
    const QString nro = cmbCampo->currentText();
    if (cmbCampo->currentIndex() < 0 || nro.isEmpty()) {
        muestro_error("Falta campo");
        return;
    }
    // The objects that print the box: the document's own data set; the
    // lines of a CRT carried by a manifest print on its continuation sheets
    // (as the first and the second CRT of a sheet) and, for the first CRT,
    // on the face sheet, whose data set carries them under the same names.
    QList<QPair<QString, QStringList>> juegos;
    if (doc == "MIC LINEAS")
        juegos = {{"XMLMicCrt", campos_de_caja(nro, true)}, {"XMLCabezalMIC", campos_de_caja(nro, false)}};
    else
        juegos = {{doc == "MIC" ? "XMLCabezalMIC" : "XMLCabezalCRT", campos_de_caja(nro, false)}};
    CamposPlantilla_t campos(dbDNA_, db_);
    // Called twice, before the change to get the objects and after it to see their real sizes, so
    // it queries again instead of keeping a result.
    const auto objetos_de_la_caja = [&] {
        std::vector<ObjetoDeCaja> r;
        for (const auto &[juego, nombres] : juegos)
            for (const ObjetoDeCaja &o : campos.objetos_de_caja(juego, nombres, std::max(0, doy_empresa())))
                r.push_back(o);
        return r;
    };
    const std::vector<ObjetoDeCaja> objetos = objetos_de_la_caja();
    if (objetos.empty()) {
        muestro_error("Ninguna plantilla imprime el campo " + nro + " del " + doc +
                      ": no hay tamaño de letra que cambiar.");
        return;
    }
    // The proposed value is the size of the first object found; the others may have a different
    // one and all receive the new size.
    QString valor = QString::number(objetos.front().tamano);
    if (!InputQuery("Tamaño de letra", "Nuevo tamaño", valor))
        return;
    bool ok = false;
    const int n = leo_entero_tecleado(valor, &ok);
    // Text that is not a whole number clears ok. The limits are included: 1 and 200 pass, 0 and
    // 201 are refused.
    if (!ok || n < 1 || n > 200) {
        muestro_error("El tamaño de letra debe ser un numero entero entre 1 y 200");
        return;
    }
    // A database error is shown but does not end the method, because the count below must still
    // tell which templates hold the new size.
    try {
        campos.cambio_tamano(objetos, n);
    } catch (const DbError &e) {
        muestro_error("No se pudo cambiar el tamaño de letra del campo " + nro + ": " + e.driverMessage());
    }
    // What the templates hold now is what the window tells.
    QSet<QPair<bool, int>> plantillas, sin_cambio;
    for (const ObjetoDeCaja &o : objetos_de_la_caja())
        (o.tamano == n ? plantillas : sin_cambio).insert({o.dna, o.plantilla});
    const auto en = [](qsizetype k) { return QString::number(k) + (k == 1 ? " plantilla" : " plantillas"); };
    if (sin_cambio.isEmpty()) {
        muestro_informacion("El campo " + nro + " se imprime con letra de " + QString::number(n) + " puntos en " +
                            en(plantillas.size()) + ".");
        return;
    }
    // With two templates left at another size and one at 12 points, the message reports 2
    // plantillas unchanged and 1 plantilla at 12. The second half is left out when no template has
    // the new size.
    muestro_error("El tamaño de letra del campo " + nro + " no se pudo cambiar en " + en(sin_cambio.size()) +
                  (plantillas.isEmpty()
                       ? QString(".")
                       : "; quedo en " + QString::number(n) + " puntos en " + en(plantillas.size()) + "."));
}
