// The two phases of the installed program's test, each run as the program in
// a process of its own (see instalado.h): the program's own application
// object and start-up, as main() runs them, on the data sources "MIC" and
// "DNA"; the day is worked once the main window shows, through the main
// window's actions and the windows they open, answered as a user would.
#include <gtest/gtest.h>

#include <poppler-qt6.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <functional>
#include <memory>

#include "app/modulo/frm_config.h"
#include "app/modulo/frm_config_gateway.h"
#include "app/modulo/frm_config_mensajeria.h"
#include "app/modulo/frm_config_web.h"
#include "app/programa/acciones.h"
#include "app/programa/aplicacion.h"
#include "app/programa/principal.h"
#include "core/dbconn.h"
#include "core/ui/controles.h"
#include "core/ui/frm_config_paginas.h"
#include "core/ui/listview_ex.h"
#include "core/vlx_query.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "documents/ui/frm_consolidado.h"
#include "documents/ui/frm_crt.h"
#include "documents/ui/frm_dua_cons.h"
#include "documents/ui/frm_manifiestos.h"
#include "documents/ui/leer_mic.h"
#include "documents/ui/lin_crt.h"
#include "documents/ui/nuevo_cont.h"
#include "documents/ui/panel_crt_generales.h"
#include "documents/ui/panel_crt_lineas.h"
#include "documents/ui/panel_crt_partes.h"
#include "documents/ui/panel_mic_cabezal.h"
#include "documents/ui/panel_mic_contenedores.h"
#include "documents/ui/panel_mic_crts.h"
#include "documents/ui/panel_mic_general.h"
#include "documents/ui/panel_mic_oficializacion.h"
#include "documents/ui/panel_mic_ruta.h"
#include "instalado/instalado.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/representante.h"
#include "masterdata/semis.h"
#include "masterdata/ui/frm_camion.h"
#include "masterdata/ui/frm_chofer.h"
#include "masterdata/ui/frm_ciudad.h"
#include "masterdata/ui/frm_cliente.h"
#include "masterdata/ui/frm_empresa.h"
#include "masterdata/ui/frm_numeracion.h"
#include "masterdata/ui/frm_propietario.h"
#include "masterdata/ui/frm_representante.h"
#include "masterdata/ui/frm_semi.h"
#include "masterdata/ui/panel_vehiculo.h"
#include "messaging/soap_dna.h"
#include "messaging/ui/envio_ws.h"
#include "messaging/ui/frm_env_consolidado.h"
#include "printing/celdas.h"
#include "support/autoridad_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/gateway_aduana.h"
#include "support/servidor_http.h"
#include "support/ventanas_prueba.h"

namespace {

// Names are typed into edits that write capitals.
const QString kMayusculas = texto_mezclado().toUpper();
const QString kEmpresa = "TRANSPORTES DEL LITORAL";
const QString kRemitente = "EXPORTADORA " + kMayusculas;
const QString kChofer = "JOSÉ " + kMayusculas;
const QString kRepresentante = "MARÍA " + kMayusculas;
// (within the seal's twelve characters)
const QString kPrecinto = "P-" + kMayusculas;
const QString kDestinatario = "IMPORTADORA PAMPA";
const QString kNumeroDna = "26UY000777";
const QString kNumeroLastre = "26UY000778";
const QString kConsolidado = "CONSOLIDADO ÑANDÚ";
const QString kNumeroViaje = "V-2026-0001";
const QString kRutaNueva = "MONTEVIDEO - PAYSANDU - COLON - BUENOS AIRES";
// The goods lines: description, packages, gross weight, value.
struct Linea {
    QString descripcion;
    const char *bultos, *bruto, *valor;
};
const Linea kLineas[] = {
    {"Plumas de " + texto_mezclado(), "10", "120.5", "1500"},
    {"CUEROS CURTIDOS", "4", "80", "900"},
    {"LANA LAVADA", "6", "60.25", "700"},
};

std::unique_ptr<DialogosGrabados> dlg;
std::function<void()> trabajo;

QString mensajes() { return dlg ? dlg->textos().join(" | ") : QString(); }

// Runs the program as main() does, with every message recorded from its
// first moment; `f` runs once the main window shows, then the program ends.
int corro_programa(std::function<void()> f)
{
    // The process inherits the locale the test chose, and no other.
    const QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    const QString locale = e.value(kLocaleInstalado);
    for (const QString &v : e.keys()) {
        if (v == "LANG" || v.startsWith("LC_")) {
            EXPECT_EQ(e.value(v), locale) << v.toStdString();
        }
    }
    trabajo = std::move(f);
    qAddPreRoutine([] {
        dlg = std::make_unique<DialogosGrabados>();
        dlg->respuesta_defecto = true;
        auto *t = new QTimer;
        QObject::connect(t, &QTimer::timeout, [t] {
            if (!Principal || !Principal->isVisible())
                return;
            t->stop();
            t->deleteLater();
            trabajo();
            QCoreApplication::exit(0);
        });
        t->start(20);
    });
    static char nombre[] = "carvant";
    char *argv[] = {nombre, nullptr};
    int argc = 1;
    return ejecuto_programa(argc, argv);
}

void elijo(QComboBox *c, const QString &texto)
{
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << c->objectName().toStdString() << " sin " << texto.toStdString() << ": "
                    << textos_combo(*c).join(" | ").toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

// A window still open after its OK was refused: the test says why and closes it.
void cierro_si_sigue(QDialog *w)
{
    if (!w->isVisible())
        return;
    ADD_FAILURE() << w->windowTitle().toStdString() << " quedo abierta: " << mensajes().toStdString();
    dlg->respuestas_cambios = {RespuestaCambios::Descartar};
    w->reject();
}

// Runs the main window's action; `lleno` works the window it opens.
template <class W>
void en_ventana(const char *accion, std::function<void(W *)> lleno)
{
    bool abierta = false;
    al_abrir<W>([&](W *w) {
        abierta = true;
        lleno(w);
        cierro_si_sigue(w);
    });
    const ManejadorAccion m = manejador_accion(accion);
    ASSERT_TRUE(bool(m)) << accion;
    m();
    EXPECT_TRUE(abierta) << accion;
}

// Opens a nested window with `abro` and works it with `lleno`.
template <class W>
void anidada(const std::function<void()> &abro, std::function<void(W *)> lleno)
{
    al_abrir<W>([lleno](W *w) {
        lleno(w);
        cierro_si_sigue(w);
    });
    abro();
}

// The files the program hands to the desktop to open.
class Abiertos : public QObject {
    Q_OBJECT
public:
    Abiertos() { QDesktopServices::setUrlHandler("file", this, "abro"); }
    ~Abiertos() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList archivos;
public slots:
    void abro(const QUrl &url) { archivos << url.toLocalFile(); }
};

// The text of every page of a PDF, through poppler.
QString texto_pdf(const QString &ruta)
{
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(ruta);
    if (!doc || doc->isLocked())
        return {};
    QString t;
    for (int i = 0; i < doc->numPages(); ++i)
        if (std::unique_ptr<Poppler::Page> p = doc->page(i))
            t += p->text(QRectF()) + "\n";
    return t;
}

// The Latin-script part of a text, as the PDF is checked: what a PDF can
// carry of other scripts depends on the fonts the machine has (one without
// Chinese or emoji fonts prints neither).
QString parte_latina(const QString &texto)
{
    QString r;
    for (const QChar c : texto)
        if (c.unicode() < 0x250 && !c.isSurrogate())
            r += c;
    return r.simplified();
}

// The bytes a column holds, as hexadecimal in capitals, on either engine.
QString bytes_de(const QString &columna, const QString &resto)
{
    const QString hex = dbMic->isPostgres() ? "upper(encode(convert_to(" + columna + ", 'UTF8'), 'hex'))"
                                            : "upper(hex(" + columna + "))";
    TVlxQuery q(dbMic);
    q.Open({"select " + hex + " as b " + resto});
    return q.Eof() ? QString("(ninguna fila)") : q.FieldByName("b").AsString();
}
QString hex_utf8(const QString &s) { return QString::fromLatin1(s.toUtf8().toHex().toUpper()); }

// ---- the day ----

// A newcomer's setup, from the README and the window alone: the messaging
// page as a new installation has it, the gateway's address and namespace
// typed there, the maker's web host typed on its page and tried.
void configuracion(const GatewayAduana &gateway, const ServidorHttp &web)
{
    en_ventana<TfrmConfig>("configuracion", [&](TfrmConfig *w) {
        QTabWidget *t = w->PageControl1;
        for (int i = 0; i < t->count(); ++i)
            if (t->tabText(i) == "Mensajeria")
                t->setCurrentIndex(i);
        TPaginaMensajeria *m = w->tsMensajeria;
        ASSERT_EQ(t->currentWidget(), m);
        EXPECT_EQ(m->tipo_mensaje->currentText(), "DAE - Web Service");
        EXPECT_EQ(m->enviodna->currentText(), "Via WebService");
        // The installation's own settings: this user may write them.
        ASSERT_FALSE(m->gateway->txtGatewayDna->isReadOnly());
        QTest::keyClicks(m->gateway->txtGatewayDna, gateway.url(""));
        QTest::keyClicks(m->gateway->txtDaeNamespace, "urn:prueba:dae");
        // The customs user of the consolidations, on the page the send's warning names.
        w->PageControl1->setCurrentWidget(w->tsZezezi);
        QTest::keyClicks(w->tsZezezi->txtUsuarioZezezi, "usuario");
        QTest::keyClicks(w->tsZezezi->txtContrasenaZezezi, "clave");

        auto *p = t->findChild<TPaginaServiciosWeb *>("tsServiciosWeb");
        ASSERT_TRUE(p);
        t->setCurrentWidget(p);
        EXPECT_EQ(p->txtUrlWeb->text(), "");
        QTest::keyClicks(p->txtUrlWeb, web.url(""));
        p->btnProbarWeb->click();
        EXPECT_EQ(dlg->textos().value(dlg->textos().size() - 1),
                  "Conexión correcta con los servicios web del fabricante " + web.url("") + " (HTTP 200).");
        w->OK->click();
    });
}

void ciudades()
{
    const struct {
        const char *pais, *nombre, *codigo;
    } ciudades[] = {{"URUGUAY", "MONTEVIDEO", "UYMVD"},
                    {"URUGUAY", "FRAY BENTOS", "UYFZB"},
                    {"ARGENTINA", "BUENOS AIRES", "ARBUE"}};
    for (const auto &c : ciudades)
        en_ventana<Tform_ciudades>("nueva_ciudad", [&](Tform_ciudades *w) {
            elijo(w->cmbPais, c.pais);
            w->edtNombre->setText(c.nombre);
            w->codigo->setText(c.codigo);
            w->BitBtn1->click();
        });
}

void empresa_con_numeracion()
{
    en_ventana<TfrmEmpresas>("nueva_empresa", [](TfrmEmpresas *w) {
        w->nombre->setText(kEmpresa);
        w->direccion->setText("RUTA 2 KM 300");
        elijo(w->paises, "URUGUAY");
        w->nro_doc->setText("210000000011");
        elijo(w->tipo_doc_rep, "R.U.T.");
        w->nro_doc_rep->setText("12345678");
        w->txtnroSeguro->setText("POL-1");
        anidada<Tfrm_numeraciones>([w] { w->Agregar1Click(); },
                                   [](Tfrm_numeraciones *n) {
                                       n->ultimo_crt->setText("0");
                                       n->formato_crt->setText("UY@0000");
                                       n->ultimo_mic->setText("0");
                                       n->formato_mic->setText("M@0000");
                                       n->BitBtn1->click();
                                   });
        EXPECT_EQ(w->lista_numeraciones->topLevelItemCount(), 1);
        w->BitBtn1->click();
    });
}

void representante_con_certificado(const QString &carpeta)
{
    const QString p12 = carpeta + "/representante.p12";
    AutoridadPrueba::comun().emito("REPRESENTANTE DE PRUEBA")->p12(p12, "clave-p12");
    en_ventana<TfrmRepresentante>("nuevo_representante", [&](TfrmRepresentante *w) {
        w->nombre->setText(kRepresentante);
        elijo(w->tipo_doc, "R.U.T.");
        w->nro_doc->setText("12345678");
        w->userdna->setText("usuario");
        w->passdna->setText("clave");
        dlg->archivos = {p12};
        dlg->textos_a_ingresar = {"clave-p12"};
        w->btnImportarCertificado->click();
        EXPECT_EQ(w->certificado->currentText(), "REPRESENTANTE DE PRUEBA") << mensajes().toStdString();
        w->btnAceptar->click();
    });
}

void clientes_del_dia()
{
    const struct {
        QString nombre;
        const char *pais, *tipo, *doc;
    } clientes[] = {{kRemitente, "URUGUAY", "R.U.T.", "217777770018"},
                    {kDestinatario, "ARGENTINA", "C.U.I.T.", "30-12345678-1"}};
    for (const auto &c : clientes)
        en_ventana<Tfrmcliente>("nuevo_cliente", [&](Tfrmcliente *w) {
            w->nombre->setText(c.nombre);
            w->direccion->setText("CALLE 1");
            w->ciudad->setText("CIUDAD");
            elijo(w->paises, c.pais);
            elijo(w->tipo_doc, c.tipo);
            w->nro_doc->setText(c.doc);
            w->r->click();
        });
}

void vehiculos_y_chofer()
{
    en_ventana<Tfrmcamion>("nuevo_camion", [](Tfrmcamion *w) {
        PanelVehiculo *v = w->vehiculo;
        v->matricula->setText("ABC1234");
        v->ano->setText("2019");
        anidada<Tprop>([v] { v->nuevo_propietario(); },
                       [](Tprop *p) {
                           p->nombre->setText("DUEÑO DEL CAMION");
                           elijo(p->pais, "URUGUAY");
                           p->nro_doc->setText("210000000011");
                           p->nro_doc_rep->setText("12345678");
                           p->btnAceptar->click();
                       });
        EXPECT_EQ(v->propietario->currentText(), "DUEÑO DEL CAMION");
        v->arrastre->setText("25");
        v->cap_carga->setText("30");
        w->nroSeguro->setText("SEG-9");
        w->btnAceptar->click();
    });
    en_ventana<TfrmSemi>("nuevo_semi", [](TfrmSemi *w) {
        w->vehiculo->matricula->setText("SEM0001");
        elijo(w->vehiculo->propietario, "DUEÑO DEL CAMION");
        w->vehiculo->arrastre->setText("0");
        w->vehiculo->cap_carga->setText("28");
        w->btnAceptar->click();
    });
    en_ventana<TfrmChofer>("nuevo_chofer", [](TfrmChofer *w) {
        w->nombre->setText(kChofer);
        elijo(w->pais, "URUGUAY");
        elijo(w->tipo_doc, "CEDULA DE IDENTIDAD");
        w->nro_doc->setText("1.234.567-2");
        w->telefono1->setText("099111222");
        w->btnAceptar->click();
    });
}

void crt_de_tres_lineas()
{
    en_ventana<TFrm_Crt>("nuevo_crt", [](TFrm_Crt *f) {
        elijo(f->empresa, kEmpresa);
        Panel_crt_partes *p = f->partes();
        elijo(p->pais_embarque, "URUGUAY");
        elijo(p->remitente, kRemitente);
        elijo(p->pais_destino, "ARGENTINA");
        elijo(p->destinatario, kDestinatario);
        elijo(p->consignatario, kDestinatario);
        elijo(p->destino, "BUENOS AIRES");
        Panel_crt_generales *g = f->generales;
        g->edtMontoFlete->setText("1000");
        g->edtMontoSeguro->setText("50");
        g->prorrateo_flete->setCurrentIndex(0);
        g->prorrateo_seguro->setCurrentIndex(0);
        for (const Linea &l : kLineas)
            anidada<Tlin_crt>([g] { g->lineas->agrego(); },
                              [&l](Tlin_crt *d) {
                                  d->descripcion->setPlainText(l.descripcion);
                                  elijo(d->bultos_desc, "CAJA");
                                  d->bultos->setText(l.bultos);
                                  d->bruto->setText(l.bruto);
                                  d->valor->setText(l.valor);
                                  if (d->monedas->currentText().isEmpty())
                                      d->monedas->setCurrentIndex(0);
                                  d->BitBtn1->click();
                              });
        EXPECT_EQ(g->lineas->lista->topLevelItemCount(), 3);
        EXPECT_EQ(f->numero->text(), "UY0001");
        f->ok->click();
    });
}

// The day's trip on a new manifest's header, route and vehicles.
void viaje_del_dia(TFrm_Manifiestos *w)
{
    elijo(w->cabezal->empresa, kEmpresa);
    elijo(w->cabezal->tipo, "EGRESO");
    elijo(w->general->paisorigen, "URUGUAY");
    elijo(w->general->partida, "MONTEVIDEO");
    elijo(w->general->paisdestino, "ARGENTINA");
    elijo(w->general->destino, "BUENOS AIRES");
    elijo(w->general->mat_trac, "ABC1234");
    elijo(w->general->mat_ac, "SEM0001");
    elijo(w->general->choferes, kChofer);  // as typed, accents and all, before any line is allocated
    elijo(w->general->salida, "FRAY BENTOS");
    elijo(w->ruta_viaje->ciudad_salida, "FRAY BENTOS");
    elijo(w->ruta_viaje->ciudad_entrada, "BUENOS AIRES");
    for (QComboBox *o : {w->ruta_viaje->zezezi_entrada, w->ruta_viaje->zezezi_destino})
        elijo(o, "COLON");
    for (QComboBox *l : {w->ruta_viaje->lugar_op_entrada, w->ruta_viaje->lugar_op_destino})
        l->setCurrentIndex(0);
    const QString hoy = QDate::currentDate().toString("dd/MM/yyyy");
    w->cabezal->fecha->setText(hoy);
    w->cabezal->fecha_emision->setText(hoy);
    w->cabezal->fecha_llegada->setText(QDate::currentDate().addDays(1).toString("dd/MM/yyyy"));
}

void manifiesto_con_contenedor()
{
    en_ventana<TFrm_Manifiestos>("nuevo_manifiesto", [](TFrm_Manifiestos *w) {
        viaje_del_dia(w);
        // Every line of the CRT dropped on the manifest.
        w->area_crts->cargo_empresas(kEmpresa);
        elijo(w->area_crts->crts, "UY0001");
        ASSERT_EQ(w->area_crts->lista->topLevelItemCount(), 3);
        for (int i = 0; i < 3; ++i) {
            w->area_crts->lista->setCurrentItem(w->area_crts->lista->topLevelItem(i));
            w->area_crts->asigno_linea();
        }
        anidada<Tnuevo_cont>([w] { w->conts->agrego(); },
                             [](Tnuevo_cont *d) {
                                 d->edtnumero->setText("CSQU3054383");
                                 selecciono_texto(d->tamano, d->tamano->itemText(0));
                                 elijo(d->calif, "USO GENERAL");
                                 d->edtPesoBruto->setText("9000");
                                 d->edtPrecinto1->setText(kPrecinto);
                                 d->okClick();
                             });
        EXPECT_EQ(w->conts->asos_contenedores->topLevelItemCount(), 3);
        EXPECT_EQ(w->cabezal->numero->text(), "M0001");
        w->okClick();
    });
}

// Picks the manifest `numero` in the finder (ticked when the finder ticks) and accepts.
void elijo_manifiesto(Tleer_mic *f, bool marcar, const QString &numero = "M0001")
{
    f->fecha->setCurrentIndex(f->fecha->count() - 1);
    const QList<QTreeWidgetItem *> filas = f->Lista->findItems(numero, Qt::MatchExactly, 0);
    ASSERT_EQ(filas.size(), 1) << f->windowTitle().toStdString() << " sin " << numero.toStdString();
    QTreeWidgetItem *it = filas[0];
    if (marcar)
        it->setCheckState(0, Qt::Checked);
    f->Lista->setCurrentItem(it);
    f->okClick();
}

void pdf_del_manifiesto()
{
    Abiertos abiertos;
    en_ventana<Tleer_mic>("pdf_manifiesto", [](Tleer_mic *f) { elijo_manifiesto(f, true); });
    ASSERT_EQ(abiertos.archivos.size(), 1) << mensajes().toStdString();
    const QString texto = texto_pdf(abiertos.archivos[0]);
    ASSERT_FALSE(texto.isEmpty()) << abiertos.archivos[0].toStdString();
    QStringList esperados{"M0001", "UY0001", kEmpresa, kRemitente, kDestinatario, "ABC1234", "SEM0001", "BUENOS AIRES"};
    for (const Linea &l : kLineas)
        esperados << l.descripcion;
    for (const QString &t : esperados)
        EXPECT_TRUE(texto.contains(parte_latina(t))) << parte_latina(t).toStdString() << " no esta en el PDF:\n"
                                                     << texto.toStdString();
}

// "Enviar a DNA": the company's pending manifest sent; its row's result.
QString envio_por_ventana()
{
    QString resultado;
    en_ventana<TenvioWS>("enviar_dna", [&](TenvioWS *w) {
        elijo(w->empresa_combo(), kEmpresa);
        ASSERT_EQ(w->lista()->topLevelItemCount(), 1);
        w->todos()->setChecked(true);
        w->todosClick();
        w->enviarClick();
        resultado = w->lista()->topLevelItem(0)->text(4);
        w->reject();
    });
    return resultado;
}

void envio_y_modificacion(GatewayAduana &gateway)
{
    gateway.numero_manifiesto = kNumeroDna;
    gateway.respondo(GatewayAduana::Modo::AMedida);
    gateway.a_medida = [](const GatewayAduana::Recibido &r) {
        return GatewayAduana::respuesta_aceptando(r.texto, kNumeroDna);
    };
    // The certificate's password is asked once, at the first signature.
    dlg->textos_a_ingresar = {"clave-p12"};
    EXPECT_EQ(envio_por_ventana(), "Numerado OK - Nro Dna: " + kNumeroDna) << mensajes().toStdString();
    ASSERT_EQ(gateway.recibidos().size(), 1) << mensajes().toStdString();
    const GatewayAduana::Recibido alta = gateway.ultimo();
    EXPECT_TRUE(alta.firma_valida) << alta.error.toStdString();
    EXPECT_EQ(alta.usuario, "usuario");
    EXPECT_TRUE(alta.texto.contains(kRemitente)) << alta.texto.toStdString();
    // Every goods line, with what the message keeps of the text beyond Latin.
    EXPECT_EQ(alta.texto.count("<MercaderiaDescripcion>"), 3) << alta.texto.toStdString();
    EXPECT_TRUE(alta.texto.contains("李 😀</MercaderiaDescripcion>")) << alta.texto.toStdString();

    // The answer applied: the manifest holds its customs number, nothing pending.
    TVlxQuery q(dbMic);
    q.Open({"select numero_dna, modificado from TR600007 where numero='M0001'"});
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("numero_dna").AsString(), kNumeroDna);
    EXPECT_EQ(q.FieldByName("modificado").AsInteger(), 0);
    q.Close();

    // An edit of the registered manifest goes as a modification.
    en_ventana<Tleer_mic>("modificar_manifiesto", [](Tleer_mic *f) {
        anidada<TFrm_Manifiestos>([f] { elijo_manifiesto(f, false); },
                                  [](TFrm_Manifiestos *w) {
                                      EXPECT_EQ(w->cabezal->numero->text(), "M0001");
                                      w->ruta_viaje->celular->setText("098765432");
                                      w->ruta_viaje->ruta->setPlainText(kRutaNueva);
                                      w->okClick();
                                  });
    });
    EXPECT_EQ(envio_por_ventana(), "Modificado OK") << mensajes().toStdString();
    ASSERT_EQ(gateway.recibidos().size(), 2) << mensajes().toStdString();
    const QString cambio = gateway.ultimo().texto;
    EXPECT_TRUE(cambio.contains("<RegistroTipo>M</RegistroTipo>")) << cambio.toStdString();
    EXPECT_TRUE(cambio.contains("<RutaDescripcion>" + kRutaNueva + "</RutaDescripcion>")) << cambio.toStdString();
}

// A ballast manifest (no CRT) marked "Oficializar Via Web": once customs
// registers it, its data is posted to the maker's web host; then "Oficializar
// Lastre" on the registered manifest goes to customs, and its answer is the
// officialisation stored.
void lastre_oficializado(GatewayAduana &gateway, const ServidorHttp &web)
{
    gateway.a_medida = [](const GatewayAduana::Recibido &r) {
        return GatewayAduana::respuesta_aceptando(r.texto, kNumeroLastre);
    };
    en_ventana<TFrm_Manifiestos>("nuevo_manifiesto", [](TFrm_Manifiestos *w) {
        viaje_del_dia(w);
        EXPECT_TRUE(w->general->oficializaWeb->isChecked());
        EXPECT_EQ(w->cabezal->numero->text(), "M0002");
        w->okClick();  // "¿Desea guardarlo como manifiesto en lastre?": yes
    });
    const auto posteos = [&web] {
        QList<PedidoRecibido> r;
        for (const PedidoRecibido &p : web.pedidos())
            if (p.ruta == "/ws/ofimic.exe/in")
                r << p;
        return r;
    };
    EXPECT_EQ(envio_por_ventana(), "Numerado OK - Nro Dna: " + kNumeroLastre) << mensajes().toStdString();
    ASSERT_EQ(posteos().size(), 1) << mensajes().toStdString();
    const QByteArray ofi = posteos()[0].cuerpo;
    EXPECT_TRUE(ofi.contains("<NroDna>" + kNumeroLastre.toLatin1() + "</NroDna>\r\n<NroOriginal>M0002</NroOriginal>"))
        << ofi.toStdString();

    en_ventana<Tleer_mic>("modificar_manifiesto", [](Tleer_mic *f) {
        anidada<TFrm_Manifiestos>([f] { elijo_manifiesto(f, false, "M0002"); },
                                  [](TFrm_Manifiestos *w) {
                                      panel_mic_general_t *g = w->general;
                                      ASSERT_TRUE(g->oficializacion->isVisible());
                                      // Beside the vehicle group at the window's size: the offices'
                                      // lists as tall as the driver's, the group under them.
                                      EXPECT_EQ(g->ingreso->height(), g->choferes->height());
                                      EXPECT_GE(g->oficializacion->y(), g->salida->parentWidget()->geometry().bottom());
                                      g->oficializacion->chkOficializar->click();
                                      w->okClick();
                                  });
    });
    EXPECT_EQ(envio_por_ventana(), "Oficializado OK") << mensajes().toStdString();
    EXPECT_TRUE(gateway.ultimo().texto.contains("<OperacionTipo>O</OperacionTipo>"))
        << gateway.ultimo().texto.toStdString();
    EXPECT_EQ(posteos().size(), 1);
    TVlxQuery q(dbMic);
    q.Open({"select numero_dna, oficializacion, modificado from TR600007 where numero='M0002'"});
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("numero_dna").AsString(), kNumeroLastre);
    EXPECT_TRUE(q.FieldByName("oficializacion").AsString().startsWith(QDate::currentDate().toString("yyyyMMdd")))
        << q.FieldByName("oficializacion").AsString().toStdString();
    EXPECT_EQ(q.FieldByName("modificado").AsInteger(), 0);
}

// A consolidation of one DUA written and sent to the gateway; its answer
// registers it with its trip number, and the answer's copy is kept.
void consolidado_enviado(GatewayAduana &gateway)
{
    en_ventana<TfrmConsolidado>("nuevoConsolidado", [](TfrmConsolidado *w) {
        w->nombre->setText(kConsolidado);
        w->fecha->setText(QDate::currentDate().toString("dd/MM/yyyy"));
        w->matriculatractora->setText("ABC1234");
        anidada<TfrmDuaCons>([w] { w->Agregar1->trigger(); },
                             [](TfrmDuaCons *d) {
                                 d->dua->setText("45");
                                 d->ano->setText(QString::number(QDate::currentDate().year()));
                                 elijo(d->aduanas, "FRAY BENTOS");
                                 d->btnAceptar->click();
                             });
        EXPECT_EQ(w->listaDuas->topLevelItemCount(), 1);
        w->BitBtn1->click();
    });
    const QByteArray aceptado =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DAERespuesta><Respuestas><Respuesta><Tipo>N</Tipo>"
        "<Codigo>CD00</Codigo><Descripcion>Consolidado registrado</Descripcion><Referencias><Referencia>"
        "<Codigo>VJE</Codigo><Valor>" +
        kNumeroViaje.toLatin1() + "</Valor></Referencia></Referencias></Respuesta></Respuestas></DAERespuesta>";
    gateway.a_medida = [aceptado](const GatewayAduana::Recibido &) { return aceptado; };
    const qsizetype antes = gateway.recibidos().size();
    en_ventana<TfrmEnvConsDna>("enviar_consolidado", [](TfrmEnvConsDna *w) {
        elijo(w->consolidados, kConsolidado);
        elijo(w->empresa, kEmpresa);
        w->enviar->click();
        ASSERT_EQ(w->respuestas->topLevelItemCount(), 1) << mensajes().toStdString();
        EXPECT_EQ(w->respuestas->topLevelItem(0)->text(0), "Consolidado registrado");
        w->reject();
    });
    ASSERT_EQ(gateway.recibidos().size(), antes + 1) << mensajes().toStdString();
    const GatewayAduana::Recibido r = gateway.ultimo();
    EXPECT_EQ(r.entrada, "CONSOLIDA.xml");
    EXPECT_TRUE(r.firma_valida) << r.error.toStdString();
    EXPECT_EQ(r.usuario, "usuario");
    EXPECT_TRUE(r.texto.contains("<DUANumero>000045</DUANumero>")) << r.texto.toStdString();
    TVlxQuery q(dbMic);
    q.Open({"select numerado, accion, numeroviaje from TR600121 where nombre=" + q.StrQuoted(kConsolidado)});
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("numerado").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("accion").AsString(), "");
    EXPECT_EQ(q.FieldByName("numeroviaje").AsString(), kNumeroViaje);
    q.Close();
    QFile copia(QDir(doy_dir_intercambio()).filePath("consolidaResp.xml"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly)) << copia.fileName().toStdString();
    EXPECT_EQ(copia.readAll().trimmed(), aceptado);
}

// A workbook of the day's figures, as a listing hands it to the spreadsheet
// program: numbers with decimals and thousands, a negative one, a text. The
// test reads it back with a standard reader.
void planilla_del_dia()
{
    TCeldas g(0);
    const char *contenidos[] = {"120.5", "1,500.25", "-3"};
    int columna = 0;
    for (const char *c : contenidos) {
        TCelda &celda = g.Add();
        celda.Columna = columna++;
        celda.Contenido = c;
    }
    TCelda &texto = g.Add();
    texto.Columna = columna;
    texto.Contenido = kRemitente;
    const QString error = g.escribo_xlsx(QDir::current().filePath(kPlanillaInstalado));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

}  // namespace

// The first day on a new installation.
TEST(Programa, Dia)
{
    QTemporaryDir carpeta;
    const int salida = corro_programa([&] {
        // The customs gateway's stand-in, on this program's loopback.
        GatewayAduana gateway{{AutoridadPrueba::comun().pem()}};
        // The maker's web host's stand-in: it tells the workstation's address
        // and takes the officialisations.
        ServidorHttp web;
        web.ruta("GET", "/ws/update.exe/ip", 200, "127.0.0.1");
        web.ruta("POST", "/ws/ofimic.exe/in", 200, "OK");
        const std::function<void()> pasos[] = {
            [&] { configuracion(gateway, web); },
            ciudades,
            empresa_con_numeracion,
            [&] { representante_con_certificado(carpeta.path()); },
            clientes_del_dia,
            vehiculos_y_chofer,
            crt_de_tres_lineas,
            manifiesto_con_contenedor,
            pdf_del_manifiesto,
            [&] { envio_y_modificacion(gateway); },
            [&] { lastre_oficializado(gateway, web); },
            [&] { consolidado_enviado(gateway); },
            planilla_del_dia,
        };
        for (const auto &p : pasos) {
            const qsizetype antes = dlg->mensajes.size();
            p();
            // No step of the day ends in an error message.
            for (qsizetype i = antes; i < dlg->mensajes.size(); ++i)
                if (dlg->mensajes[i].tipo == TipoMensaje::Error)
                    ADD_FAILURE() << "error: " << dlg->mensajes[i].texto.toStdString();
            if (::testing::Test::HasFailure())
                break;
        }
        EXPECT_TRUE(dlg->errores_sistema.isEmpty());
    });
    EXPECT_EQ(salida, 0) << mensajes().toStdString();
}

// A second start reads back what the day typed, as typed.
TEST(Programa, Relectura)
{
    const int salida = corro_programa([] {
        const QString c = QString::number(clientes->doy_codigo(kRemitente));
        EXPECT_NE(c, "0") << "no se encontro el cliente " << kRemitente.toStdString();
        // As stored: the bytes of the text in UTF-8, whatever the process's locale.
        EXPECT_EQ(bytes_de("nombre", "from iclientes where codigo=" + c), hex_utf8(kRemitente));
        // The goods line's text as typed (the line's own column keeps only what customs takes).
        EXPECT_TRUE(bytes_de("texto", "from TR600127 where linea=1 order by orden")
                        .startsWith(hex_utf8(kLineas[0].descripcion)))
            << bytes_de("texto", "from TR600127 where linea=1 order by orden").toStdString();

        TVlxQuery q(dbMic);
        q.Open({"select codigo from TR600004 where numero='UY0001'"});
        ASSERT_FALSE(q.Eof());
        const int cod_crt = q.FieldByName("codigo").AsInteger();
        q.Close();
        ASSERT_TRUE(crt->cargo(cod_crt));
        EXPECT_EQ(crt->remitente, c.toInt());
        ASSERT_EQ(crt->Count(), 3);
        for (int i = 0; i < 3; ++i) {
            // (kept as lines: the memo ends its last one)
            EXPECT_EQ(crt->get_item(i)->descripcion().trimmed(), kLineas[i].descripcion);
            EXPECT_DOUBLE_EQ(crt->get_item(i)->bultos, QString(kLineas[i].bultos).toDouble());
            EXPECT_DOUBLE_EQ(crt->get_item(i)->pesobruto, QString(kLineas[i].bruto).toDouble());
        }
        // The weights as the engine holds them, compared by the engine itself.
        q.Open({"select count(*) as n from TR600003 where numero=" + QString::number(cod_crt) +
                " and pesobruto in (120.5, 80, 60.25)"});
        EXPECT_EQ(q.FieldByName("n").AsInteger(), 3);
        q.Close();
        clientes->cargo_por_id(c.toInt(), true);
        EXPECT_EQ(clientes->Nombre, kRemitente);

        q.Open({"select codigo from TR600007 where numero='M0001'"});
        ASSERT_FALSE(q.Eof());
        const int cod_mic = q.FieldByName("codigo").AsInteger();
        q.Close();
        ASSERT_TRUE(mic->cargo(cod_mic));
        EXPECT_EQ(mic->numero_dna, kNumeroDna);
        EXPECT_FALSE(mic->modificado);
        EXPECT_EQ(mic->celular, "098765432");
        ASSERT_EQ(mic->crts.Count(), 1);
        EXPECT_EQ(mic->crts.get_item(0)->lineas.Count(), 3);
        ASSERT_EQ(mic->Contenedores.Count(), 1);
        EXPECT_EQ(mic->Contenedores.get_item(0)->precinto[0], kPrecinto);
        camiones->cargo(mic->camion);
        EXPECT_EQ(camiones->matricula, "ABC1234");
        chofer->cargo(mic->chofer);
        EXPECT_EQ(chofer->nombre, kChofer);
        representante->cargo(1);
        EXPECT_EQ(representante->nombre, kRepresentante);
    });
    EXPECT_EQ(salida, 0) << mensajes().toStdString();
}

#include "dia_instalado.moc"
