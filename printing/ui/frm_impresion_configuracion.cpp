/*
 * Administers print queries through one controladorImpresion_t, which loads, runs and stores the
 * text for the type chosen in the combo. A loaded query carries the mark [CODIGO]; a test run puts
 * a document's code in its place, and such a text can be run again but not stored until the mark
 * is back. cambios_ records the user's edits alone, because the program's own writes to the editor
 * go through muestro_consulta. The other pages list print fields, replace template pictures and
 * repair clients, each independently of the query text.
 */
#include "printing/ui/frm_impresion_configuracion.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/dberror.h"
#include "core/mensajes.h"
#include "core/textos.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "documents/ui/leer_mic.h"
#include "documents/ui/sel_crt.h"
#include "masterdata/clientes.h"
#include "platform/xml_doc.h"
#include "printing/tdatos.h"
#include "printing/ui/controlador_impresion.h"
#include "printing/ui/tipo_de_documento.h"

namespace {

QPushButton *boton(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    return b;
}

// Opens the picker as a modal window that lives only for this call. Gives 0 when it is cancelled
// and for a type that has no picker.
int elijo_por_defecto(QWidget *padre, int tipo)
{
    if (tipo == 1 || tipo == 3) {
        Tleer_mic f(padre);
        f.setWindowTitle("Modificar MIC/DTA");
        f.cargar_mics();
        return f.exec() == QDialog::Accepted ? f.codigo_elegido() : 0;
    }
    if (tipo == 2) {
        Tsel_crt s(padre);
        return s.exec() == QDialog::Accepted ? s.codigo_seleccionado() : 0;
    }
    return 0;
}

}  // namespace

TfrmImpresionConfiguracion::TfrmImpresionConfiguracion(Tdatos *datos, QWidget *parent) : QDialog(parent), datos_(datos)
{
    setObjectName("frmImpresionConfiguracion");
    setWindowTitle("Configuracion");
    cmbTipos = new QComboBox(this);
    cmbTipos->setObjectName("cmbTipos");
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");

    auto *datosPag = new QWidget(PageControl1);
    txtQuery = new QPlainTextEdit(datosPag);
    txtQuery->setObjectName("txtQuery");
    txtQuery->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblCantidad = new QLabel(datosPag);
    lblCantidad->setObjectName("lblCantidad");
    btnEjecutar = boton(datosPag, "btnEjecutar", "Ejecutar caso de prueba");
    btnEjecutarQuery = boton(datosPag, "btnEjecutarQuery", "Volver a ejecutar >>");
    Button2 = boton(datosPag, "Button2", "Cargar consulta de DNA");
    btnGuardar = boton(datosPag, "btnGuardar", "Guardar consulta");
    lv = new QTableWidget(datosPag);
    lv->setObjectName("lv");
    lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *bd = new QHBoxLayout;
    bd->addWidget(btnEjecutar);
    bd->addWidget(btnEjecutarQuery);
    bd->addWidget(Button2);
    bd->addWidget(btnGuardar);
    bd->addStretch();
    bd->addWidget(new QLabel("Filas:", datosPag));
    bd->addWidget(lblCantidad);
    auto *vd = new QVBoxLayout(datosPag);
    vd->addWidget(txtQuery, 1);
    vd->addLayout(bd);
    vd->addWidget(lv, 2);
    PageControl1->addTab(datosPag, "Datos de impresion");

    auto *camposPag = new QWidget(PageControl1);
    lvCampos = new QTreeWidget(camposPag);
    lvCampos->setObjectName("lvCampos");
    lvCampos->setHeaderLabels({"Disponibles"});
    lvCampos->setColumnWidth(0, 155);
    lvCampos->setRootIsDecorated(false);
    (new QVBoxLayout(camposPag))->addWidget(lvCampos);
    PageControl1->addTab(camposPag, "Campos");

    auto *plantillaPag = new QWidget(PageControl1);
    Button1 = boton(plantillaPag, "Button1", "Reemplazar imagen desde fr3");
    Button1->setVisible(false);
    (new QVBoxLayout(plantillaPag))->addWidget(Button1);
    PageControl1->addTab(plantillaPag, "Pantilla");

    auto *inconsPag = new QWidget(PageControl1);
    lvClientes = new QTreeWidget(inconsPag);
    lvClientes->setObjectName("lvClientes");
    lvClientes->setHeaderLabels({"Codigo", "Cliente"});
    lvClientes->setColumnWidth(0, 100);
    lvClientes->setColumnWidth(1, 250);
    lvClientes->setRootIsDecorated(false);
    Button4 = boton(inconsPag, "Button4", "Cargar clientes sin codigo en la tabla TR600001");
    Button3 = boton(inconsPag, "Button3", "Solucionar");
    auto *vi = new QVBoxLayout(inconsPag);
    vi->addWidget(lvClientes);
    auto *bi = new QHBoxLayout;
    bi->addWidget(Button4);
    bi->addWidget(Button3);
    vi->addLayout(bi);
    PageControl1->addTab(inconsPag, "Inconsistenacias");

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel("Documento", this));
    arriba->addWidget(cmbTipos);
    arriba->addStretch();
    auto *v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(PageControl1);
    resize(900, 650);

    // FormCreate
    lblCantidad->clear();
    // The combo is filled and then left without a selection, so codigo_tipo() gives 0 until the
    // user picks a type.
    _tipoDeDocumento = std::make_unique<tipoDeDocumento_t>();
    _tipoDeDocumento->cargoCombo(cmbTipos);
    cmbTipos->setCurrentIndex(-1);
    _controladorImpresion = std::make_unique<controladorImpresion_t>(datos_);
    // A replaceable function: btnEjecutarClick asks for its document through it, so another way of
    // choosing can be set without opening the pickers.
    elijo_documento = [this](int tipo) { return elijo_por_defecto(this, tipo); };

    // activated comes from the user's choice, not from setCurrentIndex, and it also comes when the
    // same type is picked again, which reloads its query.
    connect(cmbTipos, &QComboBox::activated, this, &TfrmImpresionConfiguracion::cmbTiposChange);
    connect(Button2, &QPushButton::clicked, this, &TfrmImpresionConfiguracion::cmbTiposChange);
    connect(btnEjecutar, &QPushButton::clicked, this, &TfrmImpresionConfiguracion::btnEjecutarClick);
    connect(btnEjecutarQuery, &QPushButton::clicked, this, &TfrmImpresionConfiguracion::btnEjecutarQueryClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmImpresionConfiguracion::PageControl1Change);
    connect(Button4, &QPushButton::clicked, this, &TfrmImpresionConfiguracion::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmImpresionConfiguracion::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmImpresionConfiguracion::Button1Click);
    connect(btnGuardar, &QPushButton::clicked, this, &TfrmImpresionConfiguracion::btnGuardarClick);
    // Runs at every change of the text, whoever makes it; llenando_ tells the program's writes
    // from the user's typing.
    connect(txtQuery, &QPlainTextEdit::textChanged, this, [this] {
        if (!llenando_)
            cambios_ = true;
    });
}

void TfrmImpresionConfiguracion::muestro_consulta(const QString &texto)
{
    // setPlainText emits textChanged before it returns, so the flag has to be up around the call.
    // Without it, loading a query would count as an edit and closing would ask about it.
    llenando_ = true;
    txtQuery->setPlainText(texto);
    llenando_ = false;
}

// Escape and the window's close button both end here. With edits pending, the callback closes the
// window only if btnGuardarClick stored the query; a refused save leaves it open with the text
// intact.
void TfrmImpresionConfiguracion::reject()
{
    if (cierro_sin_guardar(cambios_, [this] {
            if (btnGuardarClick())
                QDialog::reject();
        }))
        QDialog::reject();
}

// A key that cierro_lista_abierta takes must not reach QDialog, where Escape would go on to
// reject() and close the whole window.
void TfrmImpresionConfiguracion::keyPressEvent(QKeyEvent *e)
{
    if (!cierro_lista_abierta(this, e))
        QDialog::keyPressEvent(e);
}

// Defined here, not in the header, because the unique_ptr members need the complete types of what
// they delete and the header only declares them.
TfrmImpresionConfiguracion::~TfrmImpresionConfiguracion() = default;

// 0 stands for no type chosen; the callers test for it.
int TfrmImpresionConfiguracion::codigo_tipo() const
{
    return cmbTipos->currentIndex() < 0 ? 0 : cmbTipos->currentData().toInt();
}

// Only AppError and DbError become a message; another exception passes through to the caller.
// Steps in f after the one that throws are not run, so the row count is not written after a failed
// query.
bool TfrmImpresionConfiguracion::ejecuto(const std::function<void()> &f)
{
    try {
        f();
        return true;
    } catch (const AppError &e) {
        muestro_error(e.message());
    } catch (const DbError &e) {
        muestro_error(e.driverMessage());
    }
    return false;
}

void TfrmImpresionConfiguracion::cmbTiposChange()
{
    // The stored lines are joined into one text and trimmed. This replaces whatever was in the
    // editor, so afterwards there is nothing unsaved and cambios_ is lowered.
    QStringList l;
    _controladorImpresion->cargoConsulta(&l, codigo_tipo());
    muestro_consulta(l.join('\n').trimmed());
    cambios_ = false;
}

void TfrmImpresionConfiguracion::btnEjecutarClick()
{
    const int tipo = codigo_tipo();
    // Only types 1, 2 and 3 ask for a document. The others run with code 0, and so does a
    // cancelled picker.
    ejecuto_caso(tipo == 1 || tipo == 2 || tipo == 3 ? elijo_documento(tipo) : 0);
}

void TfrmImpresionConfiguracion::ejecuto_caso(int codigo)
{
    // With codigo 57, "= [CODIGO]" becomes "= 57", at every place the mark appears. The editor
    // then shows the replaced text, which is why a second test for another document needs the
    // query loaded again.
    const QString q = txtQuery->toPlainText().trimmed().replace("[CODIGO]", QString::number(codigo));
    muestro_consulta(q);
    // A member and not a local, since the controller receives its address and the list must
    // outlive this call.
    consulta_ = QStringList{q};
    // Emptied before the run, so a query that fails does not leave the count of the previous one
    // on show.
    lblCantidad->clear();
    ejecuto([&] {
        _controladorImpresion->ejecutarYMostrarResultadoDeConsulta(lv, &consulta_);
        lblCantidad->setText(QString::number(lv->rowCount()));
    });
}

void TfrmImpresionConfiguracion::btnEjecutarQueryClick()
{
    // The mark still in the text means no document has been put in it yet, and it is not something
    // the database could run.
    if (txtQuery->toPlainText().contains("[CODIGO]")) {
        muestro_error("No se puede ejecutar la consulta. Debe seleccionar un caso de prueba antes.");
        return;
    }
    ejecuto([&] {
        _controladorImpresion->ejecutarUltimaConsultaHecha(lv);
        lblCantidad->setText(QString::number(lv->rowCount()));
    });
}

void TfrmImpresionConfiguracion::PageControl1Change()
{
    // 1 is the position of "Campos" in the order of the addTab calls; inserting a page before it
    // means changing this number. The fields are read again each time the page is opened with a
    // type chosen.
    if (PageControl1->currentIndex() != 1 || codigo_tipo() == 0)
        return;
    lvCampos->clear();
    for (const QString &c : _controladorImpresion->obtenerCamposDeImpresion(codigo_tipo()))
        new QTreeWidgetItem(lvCampos, {c});
}

void TfrmImpresionConfiguracion::Button4Click()
{
    if (clientes)
        lleno_lista(lvClientes, clientes->filas_inconsistentes());
}

void TfrmImpresionConfiguracion::Button3Click()
{
    try {
        if (clientes)
            clientes->solucionarInconsistencias();
        // Reached only if the repair did not throw; after an error the listed clients stay in
        // view.
        lvClientes->clear();
        muestro_informacion("Procedimiento finalizado correctamente");
    } catch (const std::exception &e) {
        muestro_error(texto_excepcion(e));
    }
}

// Nothing is replaced until the file has the right extension and parses as XML, the user has
// agreed and a picture has been found. Each earlier failure shows a message and returns.
void TfrmImpresionConfiguracion::Button1Click()
{
    const QString nombre = dialogos().archivo_abrir({}, {}, "*.fr3|*.fr3").trimmed();
    // suffix() is the part after the last dot and is compared in capitals, so "hoja.v2.Fr3"
    // passes. A cancelled dialog gives an empty name and ends here too.
    if (nombre.isEmpty() || QFileInfo(nombre).suffix().toUpper() != "FR3") {
        muestro_error("Archivo invalido");
        return;
    }
    XmlDoc xml;
    if (!xml.cargo_archivo(nombre) || !xml.raiz()) {
        muestro_error("ERROR: pueden existir caracteres no validos en el documento. Verifique" +
                      (xml.error().isEmpty() ? QString() : "\n" + xml.error()));
        return;
    }
    if (!pregunto_advertencia("Reemplazara la imagen de todas las plantillas. ¿Continua?"))
        return;
    QStringList lineas;
    // A file without the page node leaves lineas empty, which ends in the message below. Line
    // breaks inside the picture data become spaces before it is cut up.
    if (const XmlNodo pagina = xml.raiz().hijo("TfrxReportPage"))
        lineas = corto_en_lineas(pagina.atributo("BackPicture.PropData").replace('\n', ' ').replace('\r', ' '), 200);
    if (lineas.isEmpty()) {
        muestro_error("No se encontro imagen en el archivo");
        return;
    }
    _controladorImpresion->reemplazarImagenDeTodasLasPlantillas(cmbTipos->currentText(), lineas);
}

// Each check is a condition that is true when something is wrong, with its message and the control
// concerned. reject() relies on the result to decide whether it may close, so false must mean that
// nothing was stored.
bool TfrmImpresionConfiguracion::btnGuardarClick()
{
    const QStringList q{txtQuery->toPlainText()};
    // A query run for one document holds that document's code: stored so,
    // every print of the type would print that document.
    const bool guardada =
        acepto(this, {.chequeos = {{[this] { return codigo_tipo() == 0; },
                                    "Elija en \"Documento\" el tipo de documento de la consulta.", cmbTipos},
                                   {[this] { return !txtQuery->toPlainText().contains("[CODIGO]"); },
                                    "La consulta debe llevar [CODIGO] donde va el codigo del documento. Si la "
                                    "ejecuto para un documento, cargue la consulta otra vez y repita los cambios.",
                                    txtQuery}},
                      .guardo = [&] { _controladorImpresion->guardarConsulta(&q, codigo_tipo()); },
                      .cierro = false});
    // A refused or failed save keeps the edits marked as pending, and closing will ask about them
    // again.
    if (guardada)
        cambios_ = false;
    return guardada;
}
