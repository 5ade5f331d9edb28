/*
 * Loads, edits and stores print templates chosen by company, country and document type.
 * defino_plantilla loads into the global PlantillaImpresion, al_disenador copies that into
 * trabajo_, and the designer edits the copy; guardo_plantilla brings the layout back into the
 * global and stores it. While a template is defined the filter is locked, and Button2Click reads
 * that lock to tell a defined template from a new one. IDPlantillaGlobal and NombrePlantillaGlobal
 * remember what was loaded, so saving can choose between updating and adding. cargo_form has to
 * fill the combos before the window is of use.
 */
#include "printing/ui/frm_config_impresion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include "core/dberror.h"
#include "core/mensajes.h"
#include "core/ui/creo_control.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/empresas.h"
#include "masterdata/paises.h"
#include "printing/plantilla_impresion.h"
#include "printing/ui/disenador_plantilla.h"
#include "printing/ui/frm_lista_configuradas.h"

namespace {

const char *const kFiltroArchivo = "*.fr3";

// The wait cursor while a block runs.
struct CursorEspera {
    // Qt keeps override cursors on a stack, so each set needs its own restore. Pairing them in
    // constructor and destructor covers early returns and exceptions too.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// Creates the controls, the designer and the menu, and ends with an empty template in the
// designer. The combos stay empty until cargo_form is called.
TfrmConfigImpresion::TfrmConfigImpresion(DBConn *db, DBConn *dbDna, QWidget *parent)
    : QDialog(parent), trabajo_(std::make_unique<PlantillaImpresion_t>(dbDna, db))
{
    setObjectName("frmConfigImpresion");
    setWindowTitle("Configuración de Impresión");
    setWindowState(Qt::WindowMaximized);
    empresas = creo_control<QComboBox>(this, "empresas");
    paises = creo_control<QComboBox>(this, "paises");
    tipos = creo_control<QComboBox>(this, "tipos");
    Button1 = creo_control<QPushButton>(this, "Button1");
    Button1->setText("Definir");
    SpeedButton6 = creo_control<QToolButton>(this, "SpeedButton6");
    SpeedButton6->setText("Cancelar");
    chkPlantillasDNA = creo_control<QCheckBox>(this, "chkPlantillasDNA");
    chkPlantillasDNA->setText("Trabajar sobre plantillas de la DNA");
    lblReferencia = creo_control<QLabel>(this, "lblReferencia");
    lblCantidadDePlantillas = creo_control<QLabel>(this, "lblCantidadDePlantillas");
    lblSoloImpresion = creo_control<QLabel>(this, "lblSoloImpresion");
    lblSoloImpresion->setText(
        "Las plantillas de la empresa se usan al imprimir. La exportacion a PDF usa siempre "
        "las plantillas de la DNA.");
    lblSoloImpresion->setWordWrap(true);
    lblSoloImpresion->setStyleSheet("color: #8b0000;");
    Button2 = creo_control<QPushButton>(this, "Button2");
    Button2->setText("Salvar");
    chkPredeterminada = creo_control<QCheckBox>(this, "chkPredeterminada");
    chkPredeterminada->setText("Utilizar como Predeterminada");
    chkSoloDatos = creo_control<QCheckBox>(this, "chkSoloDatos");
    chkSoloDatos->setText("Imprime Formulario");
    salvarFondo = creo_control<QCheckBox>(this, "salvarFondo");
    salvarFondo->setText("Salvar Imagen de Fondo");
    btnEliminar = creo_control<QPushButton>(this, "btnEliminar");
    btnEliminar->setText("Eliminar plantilla");
    Designer = new DisenadorPlantilla(db, this);
    Designer->setObjectName("PanelDisenador");
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    QMenu *m = MainMenu1->addMenu("Plantilla");
    accExportar = m->addAction("Exportar", this, [this] { Exportar(); });
    accImportar = m->addAction("Importar", this, [this] { Importar(); });
    accAplicar = m->addAction("Aplicar configuracion a", this, [this] { AplicarConfiguracionA(); });
    // It asks for a target and a confirmation and applies nothing yet: not
    // offered until it does.
    accAplicar->setVisible(false);
    accCopiar = m->addAction("Copiar desde", this, [this] { CopiarDesde(); });
    accEliminarTodas = m->addAction("Eliminar todas", this, [this] { EliminarTodas(); });
    m->addSeparator();
    accLista = m->addAction("Lista de Configuradas", this, [this] { abro_lista(); });

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel("Empresa:"));
    filtro->addWidget(empresas, 2);
    filtro->addWidget(new QLabel("Pais:"));
    filtro->addWidget(paises, 1);
    filtro->addWidget(new QLabel("Tipo:"));
    filtro->addWidget(tipos, 1);
    filtro->addWidget(Button1);
    filtro->addWidget(SpeedButton6);
    filtro->addWidget(chkPlantillasDNA);
    auto *acciones = new QHBoxLayout;
    acciones->addWidget(lblReferencia);
    acciones->addWidget(lblCantidadDePlantillas);
    acciones->addStretch();
    acciones->addWidget(chkSoloDatos);
    acciones->addWidget(salvarFondo);
    acciones->addWidget(chkPredeterminada);
    acciones->addWidget(btnEliminar);
    acciones->addWidget(Button2);
    auto *l = new QVBoxLayout(this);
    l->setMenuBar(MainMenu1);
    l->addLayout(filtro);
    l->addWidget(lblSoloImpresion);
    l->addLayout(acciones);
    l->addWidget(Designer, 1);

    lblReferencia->hide();
    lblCantidadDePlantillas->hide();
    btnEliminar->hide();
    // currentIndexChanged also fires when code changes the selection, which is why cargo_form
    // blocks the signals of this combo while filling it.
    connect(empresas, &QComboBox::currentIndexChanged, this, [this] { empresasChange(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(btnEliminar, &QPushButton::clicked, this, [this] { btnEliminarClick(); });
    // Cancelling only unlocks the filter; the template in the designer stays. With the filter
    // unlocked, Button2Click treats whatever is there as a possible new template.
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { habilito_filtro(true); });
    // The notice speaks about the company's templates, so it is hidden while the DNA box is
    // checked.
    connect(chkPlantillasDNA, &QCheckBox::toggled, lblSoloImpresion, &QLabel::setHidden);
    // Return in a field of the designer applies that field: no button of the
    // window is pressed by it (a "Definir" would reload over the edits).
    for (QPushButton *b : findChildren<QPushButton *>()) {
        // In a QDialog push buttons are auto-default unless told otherwise. findChildren also goes
        // into the designer, so this loop has to run after the designer and the buttons have been
        // created.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    muestro_vacia();
}

TfrmConfigImpresion::~TfrmConfigImpresion() = default;

// Translates the visible name into the type code; an unknown or empty name gives 0, which callers
// treat as nothing chosen. "DORSO CRT" gives 6, for example. Codes above 4 are accepted only when
// working on the DNA templates.
int TfrmConfigImpresion::doy_codigo_tipo(const QString &nombre)
{
    static const QHash<QString, int> tipos{{"MIC", 1},       {"CRT", 2},       {"CONTINUACION", 3},
                                           {"DORSO MIC", 5}, {"DORSO CRT", 6}, {"DORSO CONT", 7}};
    return tipos.value(nombre, 0);
}

// Fills the three combos, with a fixed first row for companies and a blank first row for
// countries.
void TfrmConfigImpresion::cargo_form()
{
    tipos->clear();
    lleno_combo(tipos, PlantillaImpresion->nombres());
    // Filling would pass through row 0, which empresasChange takes as the default template: it
    // would check chkPredeterminada and disable the countries before the user had chosen anything.
    empresas->blockSignals(true);
    empresas->clear();
    if (empresa)
        lleno_combo(empresas, empresa->opciones());
    // Inserted after the companies so that it lands at row 0. The rest of the class recognises the
    // default template by that index and not by its text, so the row must stay first.
    empresas->insertItem(0, "Predeterminada");
    empresas->setCurrentIndex(-1);
    empresas->blockSignals(false);
    paises->clear();
    // The member combo hides the global catalogue of the same name, so the global one needs the ::
    // prefix.
    if (::paises)
        lleno_combo(paises, ::paises->nombres_tipo_1());
    paises->insertItem(0, QString());
    paises->setCurrentIndex(0);
}

// Gives 0 both for no selection (-1) and for the Predeterminada row (0). Code that must tell them
// apart looks at the index, as Button2Click does.
int TfrmConfigImpresion::empresa_elegida() const
{
    if (empresas->currentIndex() <= 0 || !empresa)
        return 0;
    return empresa->doy_codigo(empresas->currentText());
}

// A blank country, no selection or a missing catalogue all give 0.
int TfrmConfigImpresion::pais_elegido() const
{
    return paises->currentText().isEmpty() || !::paises ? 0 : ::paises->doy_codigo(paises->currentText());
}

// The default template has no country, so row 0 empties and disables that combo and makes
// pais_elegido return 0. It also checks and locks chkPredeterminada, because there the default is
// the only thing to store; choosing a company clears and frees it.
void TfrmConfigImpresion::empresasChange()
{
    const bool predeterminada = empresas->currentIndex() == 0;
    paises->setEnabled(!predeterminada);
    if (predeterminada)
        paises->setCurrentIndex(-1);
    chkPredeterminada->setChecked(predeterminada);
    chkPredeterminada->setEnabled(!predeterminada);
}

void TfrmConfigImpresion::limpio_referencia()
{
    lblReferencia->clear();
    lblCantidadDePlantillas->clear();
    btnEliminar->hide();
}

// Locks the filter while a template is defined, so the codes read when saving are the ones it was
// loaded with. The enabled state of tipos doubles as the flag for this in Button2Click.
void TfrmConfigImpresion::habilito_filtro(bool b)
{
    for (QWidget *w : {static_cast<QWidget *>(tipos), static_cast<QWidget *>(empresas), static_cast<QWidget *>(paises),
                       static_cast<QWidget *>(chkPlantillasDNA)})
        w->setEnabled(b);
    // Unlocking must not enable the country for the default row, which empresasChange had
    // disabled.
    if (b && empresas->currentIndex() == 0)
        paises->setEnabled(false);
}

// The designer works on its own copy, so dropping edits never needs the global template to be
// restored. Loading this way is not an import, hence the cleared flag.
void TfrmConfigImpresion::al_disenador()
{
    copio_plantilla(*trabajo_, *PlantillaImpresion);
    Designer->edito(trabajo_.get());
    importada_ = false;
}

// An import is tracked by its own flag, next to the undo stack's clean mark. Undoing back to that
// mark counts as having no changes.
bool TfrmConfigImpresion::hay_cambios() const { return importada_ || !Designer->pila()->isClean(); }

// Refusing the question keeps the window open with the edits in place.
void TfrmConfigImpresion::reject()
{
    if (hay_cambios() && !pregunto_advertencia("La plantilla tiene cambios sin salvar que se perderan. Continua?"))
        return;
    QDialog::reject();
}

// Empties the global template and the designer together, so both stay in step.
void TfrmConfigImpresion::muestro_vacia()
{
    PlantillaImpresion->inicializo();
    al_disenador();
}

// Loads the template for the filter into the global and passes it to the designer. The DNA box
// takes precedence and uses the type alone; otherwise company 0 means the default, and any other
// company is searched together with its country. When nothing is found it shows an error, empties
// the designer and returns false.
bool TfrmConfigImpresion::defino_plantilla(int tipo, int emp, int pais)
{
    PlantillaImpresion_t &t = *PlantillaImpresion;
    t.inicializo();
    bool cargada = false;
    if (chkPlantillasDNA->isChecked()) {
        cargada = t.CargoPorCodigoDNA(tipo, true);
        t.SetCodigo(tipo);
    } else if (emp == 0) {
        // Code 0 means that the type has no default template; nothing is loaded and the method
        // ends in the error below.
        const int cod = PlantillaImpresion_t::codigo_predeterminado(tipo);
        if (cod != 0)
            cargada = t.CargoPorCodigo(cod);
        t.Pais = 0;
        t.Empresa = 0;
        t.Tipo = PlantillaImpresion_t::Doy_desc_tipo_Doc(tipo);
        // guardo_plantilla writes the default template only while this box is checked.
        if (cargada)
            chkPredeterminada->setChecked(true);
    } else {
        if (emp > 0 && tipo > 0) {
            cargada = t.Cargo_X_Pais_Empresa(pais, emp, tipo);
            // Asking for company 8 and country 3 may bring a template with country 0. The copy
            // then gets 3 and 8 with code 0, and that 0 is how Button1Click knows that it is not
            // the pair's own template.
            if (cargada && (t.Pais != pais || t.Empresa != emp)) {
                // Found through a fallback: storing makes the pair's own template.
                t.Pais = pais;
                t.Empresa = emp;
                t.Tipo = PlantillaImpresion_t::Doy_desc_tipo_Doc(tipo);
                t.SetCodigo(0);
            }
        }
        chkPredeterminada->setChecked(false);
    }
    if (!cargada) {
        muestro_error("No se encontro ninguna plantilla");
        muestro_vacia();
        return false;
    }
    // The box means the opposite of SoloDatos: checked prints the form as well as the data.
    // guardo_plantilla inverts it back.
    chkSoloDatos->setChecked(!t.SoloDatos);
    al_disenador();
    return true;
}

// Asks about unsaved edits before anything is cleared, then checks the type and loads. The filter
// is locked only after a template has been found, so a failed search leaves it free to be changed.
void TfrmConfigImpresion::Button1Click()
{
    if (hay_cambios() && !pregunto_advertencia("La plantilla tiene cambios sin salvar que se perderan. Continua?"))
        return;
    limpio_referencia();
    const int tipo = doy_codigo_tipo(tipos->currentText());
    if (tipo == 0) {
        muestro_error("Debe seleccionar un tipo de documento");
        return;
    }
    if (!chkPlantillasDNA->isChecked() && tipo > 4) {
        muestro_error("Este tipo de documento pertenece a la DNA, no a las plantillas del cliente");
        return;
    }
    const int emp = empresa_elegida(), pais = pais_elegido();
    if (!defino_plantilla(tipo, emp, pais))
        return;
    const PlantillaImpresion_t &t = *PlantillaImpresion;
    if (t.Codigo == 0) {
        // Found through a fallback (the company's for every country, the
        // default): a copy that "Salvar" stores as the filter's own template.
        IDPlantillaGlobal = 0;
        NombrePlantillaGlobal = t.Nombre;
        lblReferencia->setText("Plantilla nueva, copia de \"" + t.Nombre + "\"");
        lblReferencia->show();
        habilito_filtro(false);
        return;
    }
    // Code and name are kept apart from the global template so that guardo_plantilla can later
    // compare them and decide whether it is storing the same template.
    IDPlantillaGlobal = t.Codigo;
    NombrePlantillaGlobal = t.Nombre;
    // Factory templates are never deleted from here.
    btnEliminar->setVisible(!chkPlantillasDNA->isChecked());
    lblReferencia->setText("Referencia de plantilla: " + QString::number(t.Codigo));
    lblReferencia->show();
    // The count is shown from two templates on; with a single one the reference label is enough.
    const int n = PlantillaImpresion->doyCantidadDePlantillas(tipo, pais, emp);
    if (n > 1) {
        lblCantidadDePlantillas->setText("Se encontraron " + QString::number(n) + " plantillas para este filtro");
        lblCantidadDePlantillas->show();
    }
    habilito_filtro(false);
}

// Chooses the question by what the store will do: replace, write the default, or add a new
// template. It reads the global template's code, so Button2Click resets that template before
// asking when nothing was defined.
QString TfrmConfigImpresion::pregunta_salvar() const
{
    if (chkPlantillasDNA->isChecked() || PlantillaImpresion->Codigo != 0)
        return "Reemplazara los datos existentes. Continua?";
    if (empresas->currentIndex() == 0)
        return "Se guardara como plantilla predeterminada de " + tipos->currentText() + ". Continua?";
    QString p = "Se guardara una plantilla nueva de " + tipos->currentText() + " para " + empresas->currentText();
    if (!paises->currentText().isEmpty())
        p += " y el pais " + paises->currentText();
    p += ".";
    if (chkPredeterminada->isChecked())
        p += " Tambien reemplazara la plantilla predeterminada.";
    return p + " Continua?";
}

// Stores the designer's layout after a confirmation. An unlocked filter means that no template is
// defined, and then there must be unsaved changes and a complete filter.
void TfrmConfigImpresion::Button2Click()
{
    if (tipos->isEnabled()) {
        // Nothing defined for the filter: a template imported (or laid out)
        // in the designer is stored as a new template of the filter. A
        // factory template is only stored over the one defined.
        if (chkPlantillasDNA->isChecked() || !hay_cambios()) {
            muestro_error("Debe definir la plantilla primero");
            return;
        }
        const int tipo = doy_codigo_tipo(tipos->currentText());
        // Types above 4 exist only as DNA templates, so no new template can be made for them.
        if (tipo == 0 || tipo > 4) {
            muestro_error("Debe seleccionar un tipo de documento");
            return;
        }
        // Only the lack of a selection is refused; row 0 passes and stores the default template.
        if (empresas->currentIndex() < 0) {
            muestro_error("Debe seleccionar una empresa");
            return;
        }
        // Resets the global template, not the layout: that is in trabajo_ and is copied over in
        // guardo_plantilla.
        PlantillaImpresion->inicializo();
        IDPlantillaGlobal = 0;
        NombrePlantillaGlobal.clear();
    }
    if (!pregunto_advertencia(pregunta_salvar()))
        return;
    // Created after the question, so the wait cursor covers the store and not the time the user
    // takes to answer.
    CursorEspera espera;
    // When only the default is stored, guardo_plantilla does not update IDPlantillaGlobal, so the
    // test above 0 keeps a new default from being shown as a company template.
    if (acepto(this, {.chequeos = {}, .guardo = [this] { guardo_plantilla(); }, .cierro = false}) &&
        !chkPlantillasDNA->isChecked() && IDPlantillaGlobal > 0) {
        // Stored: the filter's template is defined, and "Salvar" stores over it.
        lblReferencia->setText("Referencia de plantilla: " + QString::number(IDPlantillaGlobal));
        lblReferencia->show();
        btnEliminar->setVisible(true);
        habilito_filtro(false);
    }
}

// Runs inside acepto. It brings the layout into the global template, gives it the identity of the
// filter and stores it as the company's template, as the default, or as both. With the DNA box
// checked it stores there and returns before any of that.
void TfrmConfigImpresion::guardo_plantilla()
{
    PlantillaImpresion_t &t = *PlantillaImpresion;
    // The designer's layout; the template keeps its code, name, company, country and type.
    {
        // copio_plantilla copies from trabajo_, whose identity may come from an imported file, so
        // the identity of the global template is saved before and put back after.
        const int codigo = t.Codigo, pais = t.Pais, emp = t.Empresa;
        const QString nombre = t.Nombre, tipo_texto = t.Tipo;
        copio_plantilla(t, *trabajo_);
        t.Codigo = codigo;
        t.Nombre = nombre;
        t.Pais = pais;
        t.Empresa = emp;
        t.Tipo = tipo_texto;
    }
    if (chkPlantillasDNA->isChecked()) {
        t.SalvoDNA();
        salvada();
        return;
    }
    const int tipo = doy_codigo_tipo(tipos->currentText());
    t.SoloDatos = !chkSoloDatos->isChecked();
    t.Tipo = PlantillaImpresion_t::Doy_desc_tipo_Doc(tipo);
    t.Pais = pais_elegido();
    t.Empresa = empresa_elegida();
    // A template stored for the first time takes its company's name unless it
    // keeps the one of the company's template it was copied from.
    if (t.Codigo != IDPlantillaGlobal || t.Codigo == 0) {
        // Reached when the template has no code or a different one from the template defined, so
        // it is stored as new and its name is decided here.
        t.Codigo = 0;
        // "Predeterminado" has 14 letters, so a copy of a default never keeps that name. The
        // generated name joins company, type and country: Norte, CRT and 3 give "Norte-CRT-3".
        if (t.Nombre.isEmpty() || NombrePlantillaGlobal.left(14) == "Predeterminado" ||
            t.Nombre != NombrePlantillaGlobal)
            t.Nombre = empresas->currentText() + "-" + t.Tipo.toUpper() + "-" + QString::number(t.Pais);
        else
            t.Nombre = NombrePlantillaGlobal;
    }
    // Negative codes belong to the default templates stored below. A company's template must not
    // carry one, or it would be stored over a default.
    if (t.Codigo < 0)
        t.Codigo = 0;
    // Row 0 has no company template of its own; for it the block below does the storing.
    if (empresas->currentIndex() != 0) {
        t.Salvo(salvarFondo->isChecked());
        // Storing again updates this template instead of adding another.
        IDPlantillaGlobal = t.Codigo;
        NombrePlantillaGlobal = t.Nombre;
    }
    if (chkPredeterminada->isChecked()) {
        const QString tipo_texto = t.Tipo.toUpper();
        // Each default has a fixed code: -1 for MIC, -2 for CRT and -3 for MICCRT. Any other type
        // gives 0 and stores no default, even with the box checked.
        const int cod = tipo_texto == "MIC" ? -1 : tipo_texto == "CRT" ? -2 : tipo_texto == "MICCRT" ? -3 : 0;
        if (cod != 0) {
            // The default is stored under company 0 and country 0; the
            // company's own template and its assignment stay as stored.
            const int codigo = t.Codigo, pais = t.Pais, emp = t.Empresa;
            const QString nombre = t.Nombre;
            t.Codigo = cod;
            t.Nombre = "Predeterminado-" + tipo_texto + "-0";
            t.Pais = 0;
            t.Empresa = 0;
            // Passes true where the company's store passes the state of salvarFondo, so that box
            // has no effect on the default template.
            t.Salvo(true);
            // With a company chosen, the global template gets its identity back, so the next save
            // updates the company's template and not the default. For row 0 it stays as the
            // default.
            if (empresas->currentIndex() != 0) {
                t.Codigo = codigo;
                t.Nombre = nombre;
                t.Pais = pais;
                t.Empresa = emp;
            }
        }
    }
    chkPredeterminada->setChecked(false);
    salvada();
}

// Clears both things that hay_cambios looks at. Clearing just one would leave the window asking
// about changes already stored.
void TfrmConfigImpresion::salvada()
{
    Designer->pila()->setClean();
    importada_ = false;
}

// Deletes the template defined last, by the code kept in IDPlantillaGlobal, and then empties the
// designer so that the deleted layout is not left in it.
void TfrmConfigImpresion::btnEliminarClick()
{
    if (chkPlantillasDNA->isChecked()) {
        muestro_error("Las plantillas de la DNA no se eliminan desde esta ventana");
        return;
    }
    const int emp = empresa_elegida(), tipo = doy_codigo_tipo(tipos->currentText());
    // Company 0 includes the Predeterminada row, so a default template is not deleted from here.
    if (emp == 0 || tipo == 0) {
        muestro_error("Falta seleccionar documento para eliminar");
        empresas->setFocus();
        return;
    }
    if (!pregunto_advertencia("Eliminar la plantilla (" + QString::number(IDPlantillaGlobal) + ") " +
                              tipos->currentText() + " de " + empresas->currentText() + " para el pais " +
                              paises->currentText() + "?"))
        return;
    PlantillaImpresion->EliminoPlantilla(IDPlantillaGlobal);
    limpio_referencia();
    muestro_vacia();
    muestro_informacion("Proceso terminado");
}

void TfrmConfigImpresion::Exportar()
{
    const QString archivo = dialogos().archivo_guardar("Exportar", QString(), kFiltroArchivo);
    // An empty name means that the dialog was cancelled.
    if (archivo.isEmpty())
        return;
    try {
        PlantillaImpresion->SalvoEnArchivo(archivo, nullptr);
    } catch (const AppError &e) {
        muestro_error(texto_excepcion(e));
    }
}

// Reads the file into trabajo_ and leaves the global template alone. Saving then puts the imported
// layout under the template already defined or, with none defined, stores it as a new one for the
// filter.
void TfrmConfigImpresion::Importar()
{
    const QString archivo = dialogos().archivo_abrir("Importar", QString(), kFiltroArchivo);
    if (archivo.isEmpty())
        return;
    try {
        // A file that does not parse leaves the designer's template as it was.
        trabajo_->CargoDesdeArchivo(archivo, nullptr);
        // The designer is given the template again so that it shows the new content, and the flag
        // makes hay_cambios report the import even before any edit.
        Designer->edito(trabajo_.get());
        importada_ = true;
    } catch (const AppError &e) {
        muestro_error(e.message());
    }
}

// Asks for the other side of a copy. destino is the side fixed by the filter and origen receives
// what the user picks; AplicarConfiguracionA calls it with the roles swapped. Returns false on a
// cancelled dialog or an incomplete side.
bool TfrmConfigImpresion::pido_origen_copia(int tipo, DataCopia &origen, const QString &eleccion,
                                            const QString &mostrado, const DataCopia &destino)
{
    if (tipo == 0 || destino.empresa == 0) {
        muestro_error("Debe seleccionar el tipo de documento y la empresa");
        return false;
    }
    origen = DataCopia{};
    Tform_config_impresion_copiar f(this);
    f.gbTarea->setTitle(eleccion);
    f.gbMensaje->setTitle(mostrado);
    f.cargoForm(tipos->currentText(), origen, destino);
    if (f.exec() != QDialog::Accepted)
        return false;
    origen = f.elegido();
    // Company 0 is refused, so the default template cannot be picked as the other side.
    if (origen.empresa == 0) {
        muestro_error("La empresa desde la que quiere copiar es incorrecta");
        return false;
    }
    return true;
}

// Copies another company's template to the company and country of the filter. The source is loaded
// into the global template, relabelled with the target's identity and stored; the target is read
// before, while the combos still define it.
void TfrmConfigImpresion::CopiarDesde()
{
    const int tipo = doy_codigo_tipo(tipos->currentText());
    DataCopia destino{empresa_elegida(), empresas->currentText(), pais_elegido(), paises->currentText()};
    DataCopia origen;
    if (!pido_origen_copia(tipo, origen, "Copiar la configuracion desde", "Destino de la copia", destino))
        return;
    if (!pregunto_advertencia("Reemplazara toda la informacion de la empresa seleccionada como origen. Continua?"))
        return;
    // A source without a template stores nothing.
    if (!defino_plantilla(tipo, origen.empresa, origen.pais))
        return;
    PlantillaImpresion_t &t = *PlantillaImpresion;
    // Code 0 detaches the copy from its source; with the source's code still in place, the store
    // would go to the source's template.
    t.SetCodigo(0);
    t.Pais = destino.pais;
    t.Empresa = destino.empresa;
    t.Tipo = PlantillaImpresion_t::Doy_desc_tipo_Doc(tipo);
    // Loads the filter again after the store, so the designer, the reference label and the lock
    // belong to the new template.
    if (acepto(this, {.chequeos = {}, .guardo = [&t] { t.Salvo(true); }, .cierro = false}))
        Button1Click();
}

void TfrmConfigImpresion::AplicarConfiguracionA()
{
    const int tipo = doy_codigo_tipo(tipos->currentText());
    DataCopia origen{empresa_elegida(), empresas->currentText(), pais_elegido(), paises->currentText()};
    DataCopia destino;
    if (!pido_origen_copia(tipo, destino, "Aplicar configuracion a", "Origen de la configuracion", origen))
        return;
    pregunto_advertencia("La configuracion seleccionada se aplicara al resto de las plantillas. Continua?");
}

// Deletes by company, type and country, regardless of the template that is defined. A blank
// country is passed as 0 and is left out of the question.
void TfrmConfigImpresion::EliminarTodas()
{
    const int emp = empresa_elegida(), tipo = doy_codigo_tipo(tipos->currentText()), pais = pais_elegido();
    if (emp == 0 || tipo == 0) {
        muestro_error("Falta seleccionar documento y/o empresa");
        return;
    }
    QString pregunta = "Eliminara TODAS las plantillas del " + tipos->currentText() + " de " + empresas->currentText();
    if (!paises->currentText().isEmpty())
        pregunta += " para el pais " + paises->currentText() + "?";
    pregunta += ". Continua?";
    if (!pregunto_advertencia(pregunta))
        return;
    PlantillaImpresion->EliminoTodasLasPlantillas(pais, emp, tipo);
    limpio_referencia();
    muestro_vacia();
    muestro_informacion("Proceso terminado");
}

// The list is created and filled on each opening, so it includes templates stored since the last
// time.
void TfrmConfigImpresion::abro_lista()
{
    TfrmListaConfiguradas f(this);
    f.cargo_form();
    f.exec();
}
