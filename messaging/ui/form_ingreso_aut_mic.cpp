/*
 * Fetches a manifest from customs by its number, lets the user complete it with company, vehicle
 * and driver, and saves it as an authorization. descargo copies the answer into `mic_`, muestro
 * carries it to the controls, and guardo reads the choices back into `mic_` and saves it. The
 * combos hold names and plates, so codes are translated in both directions through the shared
 * catalogue objects. The dialogs for trucks, semis and drivers work on those shared objects too,
 * while `camion()` and `propietario()` are records kept for this window.
 */
#include "messaging/ui/form_ingreso_aut_mic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/registro_propio.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/progreso_pedido.h"
#include "core/ui/ventana_registro.h"
#include "documents/mic.h"
#include "masterdata/aduanas.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/empresas.h"
#include "masterdata/paises.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "masterdata/ui/frm_camion.h"
#include "masterdata/ui/frm_chofer.h"
#include "masterdata/ui/frm_semi.h"
#include "messaging/consulta_mic.h"

namespace {

constexpr int kPaisPropio = 858;

void con_item_vacio(QComboBox *c) { c->insertItem(0, QString()); }

// A combo box has no read-only mode, so it is disabled: the user cannot change it, but the code
// can still select an item to show.
QComboBox *solo_lectura(QComboBox *c)
{
    c->setEnabled(false);
    return c;
}

}  // namespace

Tform_ingreso_aut_mic::~Tform_ingreso_aut_mic() = default;

Tform_ingreso_aut_mic::Tform_ingreso_aut_mic(mic_t &m, QWidget *parent) : QDialog(parent), mic_(m)
{
    setObjectName("form_ingreso_aut_mic");
    setWindowTitle("Ingreso de Autorizacion de MIC");

    nro_dna = edit_texto(this, "nro_dna");
    btnDescargar = boton(this, "btnDescargar", "Descargar");
    auto *pedido = new QHBoxLayout;
    pedido->addWidget(new QLabel("Nro DNA del Mic:", this));
    pedido->addWidget(nro_dna, 1);
    pedido->addWidget(btnDescargar);

    grpDatos = new QGroupBox("Datos del Manifiesto", this);
    grpDatos->setObjectName("grpDatos");
    nro_original = edit_texto(grpDatos, "nro_original");
    nro_original->setReadOnly(true);
    fecha = edit_fecha(grpDatos, "fecha");
    fecha->setReadOnly(true);
    zezezi_ingreso = solo_lectura(lista(grpDatos, "zezezi_ingreso"));
    zezezi_salida = solo_lectura(lista(grpDatos, "zezezi_salida"));
    for (QComboBox *c : {zezezi_ingreso, zezezi_salida}) {
        // Without the catalogue of customs offices the two combos are left with the empty item
        // alone.
        if (aduanas)
            lleno_combo(c, aduanas->nombres(kPaisPropio));
        con_item_vacio(c);
        c->setCurrentIndex(-1);
    }
    tipo_mic = solo_lectura(lista(grpDatos, "tipo_mic"));
    // The order of these items is the manifest's type code, since muestro uses `tipo` as the
    // index: 0 is INGRESO, 1 EGRESO and 2 INTERNACIONAL. Reordering them would show the wrong
    // type.
    tipo_mic->addItems({"INGRESO", "EGRESO", "INTERNACIONAL"});
    tipo_mic->setCurrentIndex(-1);
    deposito = edit_texto(grpDatos, "deposito");
    deposito->setReadOnly(true);
    chkLastre = casilla(grpDatos, "chkLastre", "Es Lastre");
    chkLastre->setEnabled(false);
    pais_origen = solo_lectura(lista(grpDatos, "pais_origen"));
    pais_destino = solo_lectura(lista(grpDatos, "pais_destino"));
    for (QComboBox *c : {pais_origen, pais_destino})
        if (paises)
            lleno_combo(c, paises->nombres_tipo_1());
    auto *datos = formulario({{"Nro Original:", nro_original},
                              {"Fecha:", fecha},
                              {"Zezezi Ingreso:", zezezi_ingreso},
                              {"Zezezi Salida:", zezezi_salida},
                              {"Tipo Manifiesto:", tipo_mic},
                              {"Deposito:", deposito},
                              {"", chkLastre},
                              {"Pais de Origen:", pais_origen},
                              {"Pais de Destino:", pais_destino}});
    grpDatos->setLayout(datos);
    // Hidden until descargo has fetched a manifest to show in it.
    grpDatos->hide();

    cmbEmpresa = lista(this, "cmbEmpresa");
    lleno_combo(cmbEmpresa, empresa->opciones());
    // No company is proposed, so the check in chequeos makes the user choose one unless muestro
    // finds the truck owner's.
    cmbEmpresa->setCurrentIndex(-1);

    auto *transporte = new QGroupBox("Medio de Transporte", this);
    transporte->setObjectName("grpTransporte");
    mat_tractor = lista(transporte, "mat_tractor");
    mat_semi = lista(transporte, "mat_semi");
    cmbChofer = lista(transporte, "cmbChofer");
    btnAgregarCamion = boton(transporte, "btnAgregarCamion", "Agregar Camion");
    btnEditarCamion = boton(transporte, "btnEditarCamion", "Editar Camion");
    btnAgregarSemi = boton(transporte, "btnAgregarSemi", "Agregar Semi/Acoplado");
    btnEditarSemi = boton(transporte, "btnEditarSemi", "Editar Semi/Acoplado");
    btnAgregarChofer = boton(transporte, "btnAgregarChofer", "Agregar Chofer");
    auto *g = new QGridLayout(transporte);
    g->setColumnStretch(1, 1);
    const QList<std::tuple<QString, QComboBox *, QList<QPushButton *>>> filas = {
        {"Matricula Tractor:", mat_tractor, {btnAgregarCamion, btnEditarCamion}},
        {"Matricula Semi:", mat_semi, {btnAgregarSemi, btnEditarSemi}},
        {"Chofer:", cmbChofer, {btnAgregarChofer}}};
    // Row i has its label in column 0, its combo in column 1, which takes the spare width, and its
    // buttons from column 2 on: the truck's two go in columns 2 and 3, the driver's one in column
    // 2.
    for (int i = 0; i < filas.size(); ++i) {
        const auto &[texto, combo, botones] = filas[i];
        g->addWidget(new QLabel(texto, transporte), i, 0);
        g->addWidget(combo, i, 1);
        for (int b = 0; b < botones.size(); ++b)
            g->addWidget(botones[b], i, 2 + b);
    }
    lleno_camiones();
    lleno_semis();
    lleno_choferes();

    btnGuardar = boton(this, "btnGuardar", "Guardar");
    auto *pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnGuardar);

    auto *todo = new QVBoxLayout(this);
    todo->addLayout(pedido);
    todo->addWidget(grpDatos);
    todo->addLayout(formulario({{"Empresa:", cmbEmpresa}}));
    todo->addWidget(transporte);
    todo->addLayout(pie);

    connect(btnDescargar, &QPushButton::clicked, this, &Tform_ingreso_aut_mic::descargo);
    connect(btnGuardar, &QPushButton::clicked, this, &Tform_ingreso_aut_mic::guardo);
    // `activated` is sent only when the user picks an item, not when the code selects one. That is
    // why muestro, agrego_camion and edito_camion call cambio_tractor themselves.
    connect(mat_tractor, &QComboBox::activated, this, &Tform_ingreso_aut_mic::cambio_tractor);
    connect(btnAgregarCamion, &QPushButton::clicked, this, &Tform_ingreso_aut_mic::agrego_camion);
    connect(btnEditarCamion, &QPushButton::clicked, this, &Tform_ingreso_aut_mic::edito_camion);
    connect(btnAgregarSemi, &QPushButton::clicked, this, &Tform_ingreso_aut_mic::agrego_semi);
    connect(btnEditarSemi, &QPushButton::clicked, this, &Tform_ingreso_aut_mic::edito_semi);
    connect(btnAgregarChofer, &QPushButton::clicked, this, &Tform_ingreso_aut_mic::agrego_chofer);
}

void Tform_ingreso_aut_mic::lleno_camiones()
{
    lleno_combo(mat_tractor, camiones->opciones());
    ordeno_combo(mat_tractor);
    // Refilling loses the choice, so a caller that wants one must select it afterwards, as
    // agrego_camion does.
    mat_tractor->setCurrentIndex(-1);
}

void Tform_ingreso_aut_mic::lleno_semis()
{
    lleno_combo(mat_semi, semis->opciones());
    ordeno_combo(mat_semi);
    // Inserted after the sort so that it stays at the top. Choosing it gives an empty text, the
    // way to declare no semi.
    con_item_vacio(mat_semi);
    mat_semi->setCurrentIndex(-1);
}

void Tform_ingreso_aut_mic::lleno_choferes()
{
    lleno_combo(cmbChofer, chofer->nombres());
    ordeno_combo(cmbChofer);
    cmbChofer->setCurrentIndex(-1);
}

// ---- fetch ----

void Tform_ingreso_aut_mic::descargo()
{
    const QString nro = nro_dna->text().trimmed();
    if (nro.isEmpty()) {
        muestro_error("Debe ingresar Nro DNA del Mic");
        nro_dna->setFocus();
        return;
    }
    // Reset before the request, so that values of an earlier manifest do not mix with the new
    // answer.
    mic_.inicializo();
    ConsultaMic c;
    TProgresoPedido progreso(windowTitle(), this);
    c.espero = progreso.espera();
    switch (c.consulto(nro)) {
    case ConsultaMic::Ok:
        break;
    case ConsultaMic::FallaPedido:
        muestro_error("No se pudo obtener datos del Mic desde DNA: " + c.error);
        return;
    default:
        muestro_error(c.error);
        return;
    }
    // A request can succeed and still bring no manifest; the missing original number tells so.
    // This is tested before copying, so an empty answer does not reach `mic_`.
    if (!c.hay_texto("NRO_ORIGINAL")) {
        muestro_error("Datos del mic no existen en DNA");
        return;
    }
    c.copio_autorizacion(mic_);
    muestro();
    // From here the number stays tied to the data fetched for it. The failures above return
    // earlier and leave both controls enabled for another try.
    nro_dna->setEnabled(false);
    btnDescargar->setEnabled(false);
    grpDatos->show();
}

void Tform_ingreso_aut_mic::muestro()
{
    const mic_t &m = mic_;
    nro_original->setText(m.numero);
    fecha->setText(formateo_fecha(m.fecha_manif, "dd/MM/yyyy"));
    // A code of 0 is not looked up in the catalogue; an empty text is passed instead. The exit
    // office below follows the same rule.
    selecciono_texto(zezezi_ingreso, m.zezezi_ingreso ? aduanas->doy_Nombre(m.zezezi_ingreso) : QString());
    selecciono_texto(zezezi_salida, m.zezezi_partida ? aduanas->doy_Nombre(m.zezezi_partida) : QString());
    // A type without an item shows no choice: 2 selects INTERNACIONAL, while 3 or -1 gives -1.
    tipo_mic->setCurrentIndex(m.tipo >= 0 && m.tipo < tipo_mic->count() ? m.tipo : -1);
    deposito->setText(m.deposito);
    chkLastre->setChecked(m.lastre_aut == 1);
    selecciono_texto(pais_origen, nombre_pais(m.pais_origen));
    selecciono_texto(pais_destino, nombre_pais(m.pais_destino));
    mat_tractor->setCurrentIndex(-1);
    if (m.camion > 0)
        selecciono_texto(mat_tractor, camiones->doy_matricula(m.camion));
    // Brings the truck's usual semi and driver, and must run before the manifest's own semi is
    // selected, so that the latter wins: with usual semi 12 and a manifest that names 15, the
    // combo ends on 15.
    cambio_tractor();
    selecciono_texto(mat_semi, m.semi > 0 ? semis->doy_matricula(m.semi) : QString());
    // The company whose document is the truck owner's.
    if (m.camion > 0 && camion().cargo(m.camion) && camion().propietario > 0 &&
        propietario().cargo(camion().propietario)) {
        // Reached only when the truck and then its owner have been loaded: `&&` stops at the first
        // failure, and the owner's key comes from the truck record just read. Without a matching
        // company the combo is left as it is.
        const int cod = empresa->doy_codigo_por_nro_documento(propietario().nro_doc);
        if (cod > 0)
            selecciono_texto(cmbEmpresa, empresa->doy_nombre(cod));
    }
}

// ---- save ----

std::vector<Chequeo> Tform_ingreso_aut_mic::chequeos()
{
    // Gives back a function that looks at the combo when it is called, not when the list is built,
    // so it sees the choice of that moment. Semi and driver have no such check and may stay blank.
    auto vacio = [](QComboBox *c) { return [c] { return texto_elegido(c).isEmpty(); }; };
    return {
        {vacio(cmbEmpresa), "Debe seleccionar Empresa", cmbEmpresa},
        {vacio(pais_origen), "Debe seleccionar pais de Origen", pais_origen},
        {vacio(pais_destino), "Debe seleccionar pais de Destino", pais_destino},
        {vacio(mat_tractor), "Debe declarar Matricula del Tractor", mat_tractor},
    };
}

void Tform_ingreso_aut_mic::guardo()
{
    acepto(this, {.chequeos = chequeos(),
                  .copio =
                      [this] {
                          mic_t &m = mic_;
                          // Only these fields are taken from the controls; number, date, customs
                          // offices, type and deposit stay in `mic_` as descargo left them.
                          m.empresa = empresa->doy_codigo(texto_elegido(cmbEmpresa));
                          m.pais_origen = codigo_pais(texto_elegido(pais_origen));
                          m.pais_destino = codigo_pais(texto_elegido(pais_destino));
                          m.camion = camiones->doy_codigo(texto_elegido(mat_tractor));
                          m.semi = semis->doy_codigo(texto_elegido(mat_semi));
                          m.chofer = chofer->doy_codigo(texto_elegido(cmbChofer));
                          m.mic_aut = 1;
                          m.lastre_aut = chkLastre->isChecked() ? 1 : 0;
                      },
                  .guardo = [this] { guardo_autorizacion(mic_); },
                  .si_falla = "No se pudo guardar la autorización del Mic."});
}

// ---- vehicles and driver ----

void Tform_ingreso_aut_mic::cambio_tractor()
{
    // Uses the window's own truck record, so loading here leaves the current record of the shared
    // `camiones` alone.
    camiones_t &c = camion();
    const int cod = c.doy_codigo(texto_elegido(mat_tractor));
    // With no truck chosen, or one that cannot be loaded, semi and driver keep their present
    // choice.
    if (cod <= 0 || !c.cargo(cod))
        return;
    // Only a truck with a usual semi replaces the one chosen; a 0 here leaves the combo untouched.
    // The driver below works the same way.
    if (c.acoplado > 0)
        selecciono_texto(mat_semi, semis->doy_matricula(c.acoplado));
    if (c.chofer > 0)
        selecciono_texto(cmbChofer, chofer->doy_nombre(c.chofer));
}

// Each call must give the same record: muestro loads it in one call and reads `propietario` in the
// next. Its values hold only until the next cargo, and cambio_tractor does one too.
camiones_t &Tform_ingreso_aut_mic::camion() { return registro_propio(camion_, mic_.db()); }

propietarios_t &Tform_ingreso_aut_mic::propietario() { return registro_propio(propietario_, mic_.db()); }

void Tform_ingreso_aut_mic::agrego_camion()
{
    camiones->inicializo();
    Tfrmcamion f(this);
    if (f.exec() != QDialog::Accepted)
        return;
    // Copied before the refill, which clears the combo's choice and goes through the same
    // `camiones` object.
    const QString plate = camiones->matricula;
    lleno_camiones();
    selecciono_texto(mat_tractor, plate);
    cambio_tractor();
}

void Tform_ingreso_aut_mic::edito_camion()
{
    const int cod = camiones->doy_codigo(texto_elegido(mat_tractor));
    if (cod <= 0 || !camiones->cargo(cod))
        return;
    Tfrmcamion f(this);
    f.Cargo_Form();
    // The edit may have changed the truck's usual semi or driver, so they are brought again; a
    // cancelled edit leaves the choices alone.
    if (f.exec() == QDialog::Accepted)
        cambio_tractor();
}

void Tform_ingreso_aut_mic::agrego_semi()
{
    // The refill clears the choice, so the earlier one is kept here and put back, whether the
    // dialog was accepted or not. A new semi is therefore in the list but not selected, unlike a
    // new truck or driver.
    const QString previo = texto_elegido(mat_semi);
    semis->inicializo();
    TfrmSemi f(this);
    f.cargo_form();
    f.exec();
    lleno_semis();
    selecciono_texto(mat_semi, previo);
}

void Tform_ingreso_aut_mic::edito_semi()
{
    const int cod = semis->doy_codigo(texto_elegido(mat_semi));
    // The dialog works on the record loaded into the shared `semis`, so it does not open when no
    // semi is chosen or the load fails.
    if (cod <= 0 || !semis->cargo(cod))
        return;
    TfrmSemi f(this);
    f.cargo_form();
    f.exec();
}

void Tform_ingreso_aut_mic::agrego_chofer()
{
    chofer->inicializo();
    TfrmChofer f(this);
    f.cargo_form();
    if (f.exec() != QDialog::Accepted)
        return;
    // As with a new truck, the name is copied before the refill and selected after it; cancelling
    // has already returned, with list and choice untouched.
    const QString nombre = chofer->nombre;
    lleno_choferes();
    selecciono_texto(cmbChofer, nombre);
}
