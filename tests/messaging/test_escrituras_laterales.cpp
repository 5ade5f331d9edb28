// Writes that reach a manifest or a CRT without its own window's save (a
// master record deleted or merged, an import that rewrites a CRT line, the
// image window, a CRT's save) made from another workstation: windows loaded
// before them refuse their saves, a registered manifest they change is left
// pending (or a deletion that would change it is refused), and a send in
// flight keeps what customs was sent equal to what is stored.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "core/trabajo_en_hilo.h"
#include "documents/crt.h"
#include "documents/documentos_importados.h"
#include "documents/envio_en_curso.h"
#include "documents/mic.h"
#include "documents/mics_lista.h"
#include "envio_gateway_prueba.h"
#include "masterdata/bajas_maestras.h"
#include "masterdata/bultos.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/semis.h"
#include "messaging/envio_dna.h"
#include "messaging/reclamo_envio.h"
#include "messaging/resultados_envio.h"

namespace {

const QString kModificado = QStringLiteral("El registro fue modificado en otro puesto.");

// Manifest M-0001 (truck 1, semi-trailer 1, driver 1, leaving from city 100)
// carrying CRT 10 (sender client 3; line 1 in CJ and currency 2, with image 5
// on the manifest), while `otra` plays another workstation.
class EscriturasLaterales : public ReclamosEnMotor {
protected:
    void SetUp() override
    {
        ReclamosEnMotor::SetUp();
        if (IsSkipped())
            return;
        // Room on the CRT's lines for an import to allocate.
        ejecuto(db, "update TR600003 set bultos = bultos * 100");
        ejecuto(db, "insert into TR600098 (codigo, pais, codigo_iso, nombre) values (300, 858, 'UYMV2', 'Mvd 2')");
        bultos_ = std::make_unique<bultos_t>(db, db_dna());
        bultos = bultos_.get();
    }
    void TearDown() override
    {
        bultos = nullptr;
        bultos_.reset();
        ReclamosEnMotor::TearDown();
    }
    QString c() const { return QString::number(codigo); }

    // The manifest anew: registered with customs and answered (nothing
    // pending), pending a modification of its header and CRT, or never
    // registered.
    enum class Estado { Registrado, ConCambios, SinRegistrar };
    void manifiesto(Estado e)
    {
        for (const char *t : {"envios_en_curso", "TR600128"})
            ejecuto(db, QString("delete from ") + t);
        if (codigo)
            mic->eliminar(codigo);
        lleno_base();
        mic->cantidadPasajeros = 1;
        mic->salvo(false);
        codigo = mic->id();
        ejecuto(db, "insert into TR600128 (mic, crt, orden, imagen, secuencial, operacion) values (" + c() +
                        ", 10, 0, 5, 1, '')");
        if (e == Estado::SinRegistrar) {
            ejecuto(db,
                    "update TR600007 set numero_dna='', numerado=0, tipo_reg='A', modificado=1, estado=0 "
                    "where codigo=" +
                        c());
        } else {
            for (const char *t : {"TR600008", "TR600013", "TR600015", "TR600019"})
                ejecuto(db, QString("update ") + t + " set operacion='' where codigo=" + c());
            for (const char *t : {"TR600009", "TR600016"})
                ejecuto(db, QString("update ") + t + " set operacion='', numerado=1 where codigo=" + c());
            ejecuto(db,
                    e == Estado::Registrado
                        ? "update TR600007 set numerado=1, tipo_reg='', modificado=0, estado=1 where codigo=" + c()
                        : "update TR600007 set numerado=1, tipo_reg='M', modificado=1, estado=5 where codigo=" + c());
            // Pending with its CRT, which the message then carries.
            if (e == Estado::ConCambios)
                ejecuto(db, "update TR600008 set operacion='M' where codigo=" + c());
        }
        res.filas.clear();
        FilaEnvio f;
        f.numero = "M-0001";
        f.codigo = codigo;
        res.filas.append(f);
    }

    // What the references hold: truck, semi-trailer, driver, departure city,
    // the CRT's sender, its line 1's package kind and currency, its number,
    // its destination and its change code on the manifest.
    QString referencias() const
    {
        return valor(db,
                     "select camion || '|' || semi || '|' || chofer || '|' || ciudad_partida from TR600007 "
                     "where codigo=" +
                         c()) +
               "|" + valor(db, "select remitente from TR600004 where codigo=10") + "|" +
               valor(db, "select tipobulto || ',' || moneda from TR600003 where numero=10 and linea=1") + "|" +
               valor(db, "select numero from TR600004 where codigo=10") + "|" +
               valor(db, "select destino from TR600004 where codigo=10") + "," +
               valor(db, "select operacion from TR600008 where cod_crt=10");
    }
    // What stays to be sent: header change code, pending flag, state, and the listing's text.
    QString pendiente() const
    {
        mic_t m(db);
        if (!m.cargo(codigo))
            return "sin manifiesto";
        return m.tipo_reg + "/" + QString::number(m.modificado) + "/" + QString::number(m.estado) + " " +
               m.doy_operacion_pendiente();
    }

    // The other workstation's writes; each gives "hecho" or what it was told.
    static QString hecho(const std::function<void()> &f)
    {
        try {
            f();
            return "hecho";
        } catch (const AppError &e) {
            return e.message();
        } catch (const DbError &e) {
            return e.driverMessage();
        }
    }
    QString importo_linea_1()
    {
        mic_t nuevo(otra.get());
        crt_t x(otra.get());
        nuevo.inicializo();
        DBConn::Transaction tx(*otra);
        guardo_importacion_t g(nuevo, x);
        AsignacionImportada a;
        a.empresa = 1;
        a.crt = "UY001&2";
        a.linea = 1;
        a.bultos = a.valor = a.pesobruto = a.flete = a.seguro = 1;
        a.moneda = 840;
        a.tipobulto = "BX";
        if (!g.asigno({a})) {
            tx.rollback();
            return g.errores.join(" ");
        }
        tx.commit();
        return "hecho";
    }
    // The master records an earlier case deleted, and the CRT as it was.
    void repongo_maestros()
    {
        const QStringList filas{
            "TR600005|insert into TR600005 (codigo, matricula, propietario, ano, arrastre) values "
            "(1, 'ABC1234', 1, 2019, 25000)",
            "TR600011|insert into TR600011 (codigo, matricula, propietario, tipo) values (1, 'SEMI001', 2, 0)",
            "TR600028|insert into TR600028 (codigo, nombre, nro_doc, pais, tipo_doc) values "
            "(1, 'Juan Pérez', '4.123.456-7', 858, 2)",
            "TR600098|insert into TR600098 (codigo, pais, codigo_iso, nombre) values (100, 858, 'UYMVD', 'Montevideo')",
            "iclientes|insert into iclientes (codigo, nombre, direccion, tipodocumento, numerodocumento, pais) values "
            "(3, 'Exportadora <Andina> SA', 'Calle <3>', 3, 'AR-30', 32)",
            "TR600001|insert into TR600001 (codigo) values (3)",
            "TR600006|insert into TR600006 (codigo, nombre, pais, tipo_doc, nro_doc, tipo_doc_rep, nro_doc_rep, rol) "
            "values (1, 'Propietario <Uno> & Hijos del Norte SA', 858, 1, '2100', 2, '999', 'ROL')",
            "TR600118|insert into TR600118 (codigo, codigo_dna, nombre) values (-1, 'P01', 'Propia')",
            "DUA00016|insert into DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) values "
            "('CJ', 'CAJA', '', '', 0)"};
        for (const QString &f : filas) {
            const QString tabla = f.section('|', 0, 0), insercion = f.section('|', 1);
            const QString clave = insercion.section("values (", 1).section(QRegularExpression("[,)]"), 0, 0);
            ejecuto(db, "delete from " + tabla + " where codigo=" + clave);
            ejecuto(db, insercion);
        }
        ejecuto(db, "update TR600005 set propietario=1 where codigo in (1, 2)");
        ejecuto(db, "update TR600004 set remitente=3, numero='UY001&2', destino=100 where codigo=10");
        ejecuto(db, "update TR600003 set tipobulto='CJ', moneda=2 where numero=10 and linea=1");
    }
    // The side writes of the tables, by name.
    std::function<QString()> escritura(const QString &cual)
    {
        DBConn *o = otra.get();
        if (cual == "truck deleted")
            return [o] { return hecho([o] { camiones_t(o).elimino_con_referencias(1); }); };
        if (cual == "semi-trailer deleted")
            return [o] { return hecho([o] { semis_t(o).elimino_con_referencias(1); }); };
        if (cual == "driver deleted")
            return [o] { return hecho([o] { chofer_t(o).elimino_con_referencias(1); }); };
        if (cual == "sender deleted")
            return [o] { return hecho([o] { clientes_t(o, o).elimino_con_referencias(3); }); };
        if (cual == "city merged")
            return [o] { return hecho([o] { ciudades_t(o).fusiono(100, 300); }); };
        if (cual == "city deleted")
            return [o] { return hecho([o] { ciudades_t(o).elimino_con_referencias(100); }); };
        if (cual == "import rewrites line 1")
            return [this] { return importo_linea_1(); };
        if (cual == "CRT renumbered")
            return [o] {
                return hecho([o] {
                    crt_t x(o);
                    x.cargo(10);
                    x.Numero = "UY999";
                    x.salvo();
                });
            };
        if (cual == "image window accepted")
            return [this, o] {
                mics_lista_t l(o);
                l.cargo_por_crt_imagenes(10);
                return imagenes_aceptadas(l, o);
            };
        ADD_FAILURE() << cual.toStdString();
        return {};
    }
    // The image window's acceptance over the manifests it listed.
    static QString imagenes_aceptadas(mics_lista_t &l, DBConn *con)
    {
        return hecho([&] {
            DBConn::Transaction tx(*con);
            for (const mic_lista_t &m : l)
                l.tomo_manifiesto(m.codigo);
            for (const mic_lista_t &m : l)
                l.borro_imagenes(m.codigo, 10);
            l.salvo_imagenes();
            tx.commit();
        });
    }

    // Sends the manifest; `durante` runs once its message is built, before
    // the gateway answers.
    QString envio_con(const std::function<void()> &durante) { return envio_retenido(res, codigo, durante); }
    // The values the side writes change, as a manifest message carries them.
    static QString en_mensaje(const QString &mensaje)
    {
        QStringList r;
        for (const char *e : {"TractoraMatricula", "SemiRemolqueMatricula", "ConductorNombre", "CiudadPartidaCodigo",
                              "ConocimientoOriginalNumero", "RemitenteNombre", "BultoTipo", "ValorDeclaradoMoneda"}) {
            const QRegularExpressionMatch m = QRegularExpression(QString("<%1>([^<]*)</%1>").arg(e)).match(mensaje);
            r << (m.hasMatch() ? m.captured(1) : "-");
        }
        return r.join("|");
    }
    QString enviado() const { return gateway.recibidos().isEmpty() ? "nada" : en_mensaje(gateway.ultimo().texto); }
    // The same, from a message built now from what is stored.
    QString guardado()
    {
        if (!mic->cargo(codigo))
            return "sin manifiesto";
        return en_mensaje(QString::fromUtf8(armo()));
    }

    ResultadosEnvio res;
    std::unique_ptr<bultos_t> bultos_;
    int codigo = 0;
};
EN_AMBOS_MOTORES(EscriturasLaterales);

}  // namespace

// Windows loaded before the write save afterwards, in the order given: the
// manifest window (m), the CRT window (c) and the image window (i), each
// refused as changed elsewhere (R) or saved (G). A refused write moves no
// version: the windows save.
TEST_P(EscriturasLaterales, AStaleWindowIsRefusedAfterASideWriteAndARegisteredManifestIsLeftPendingOrKept)
{
    const QString base = "1|1|1|100|3|CJ,2|UY001&2|100,";
    const QString alta = "A/1/0 Alta de Manifiesto";
    const QString nada = "/0/1 Modificacion de ";
    const QString en_uso =
        "lo usa el manifiesto M-0001, registrado en la aduana; eliminarlo cambiaría lo que la aduana tiene registrado.";
    const struct Caso {
        const char *escritura;
        Estado estado;
        QString dicho;        // what the other workstation is told
        QString referencias;  // what is stored after the write and the windows' saves
        QString ventanas;     // the stale windows saved, and how
        QString pendiente;    // tipo_reg/modificado/estado and the listing's text
    } casos[] = {
        {"truck deleted", Estado::SinRegistrar, "hecho", "0|1|1|100|3|CJ,2|UY001&2|100,A", "mR iR", alta},
        {"semi-trailer deleted", Estado::SinRegistrar, "hecho", "1|0|1|100|3|CJ,2|UY001&2|100,A", "mR iR", alta},
        {"driver deleted", Estado::SinRegistrar, "hecho", "1|1|0|100|3|CJ,2|UY001&2|100,A", "mR iR", alta},
        {"sender deleted", Estado::SinRegistrar, "hecho", "1|1|1|100|0|CJ,2|UY001&2|100,A", "mR cR iR", alta},
        {"city deleted", Estado::SinRegistrar, "hecho", "1|1|1|0|3|CJ,2|UY001&2|0,A", "mR cR iR", alta},
        {"import rewrites line 1", Estado::SinRegistrar, "hecho", "1|1|1|100|3|BX,840|UY001&2|100,A", "mR cR iR", alta},
        {"CRT renumbered", Estado::SinRegistrar, "hecho", "1|1|1|100|3|CJ,2|UY999|100,A", "mR cR iR", alta},
        {"image window accepted", Estado::SinRegistrar, "hecho", base + "A", "mR iR cG", alta},
        // Registered: a deletion would change what customs holds; a merge
        // or a rewrite is a change for the next send.
        {"truck deleted", Estado::Registrado, en_uso, base, "mG", nada},
        {"semi-trailer deleted", Estado::Registrado, en_uso, base, "iG", nada},
        {"driver deleted", Estado::Registrado, en_uso, base, "mG", nada},
        {"sender deleted", Estado::Registrado, en_uso, base, "cG", nada},
        {"city deleted", Estado::Registrado, en_uso, base, "mG", nada},
        {"city merged", Estado::Registrado, "hecho", "1|1|1|300|3|CJ,2|UY001&2|300,M", "mR cR iR",
         "M/1/5 Modificacion de Manifiesto"},
        {"import rewrites line 1", Estado::Registrado, "hecho", "1|1|1|100|3|BX,840|UY001&2|100,", "mR cR iR",
         "/1/5 Modificacion de Lineas"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.escritura) + (k.estado == Estado::Registrado ? " (registered)" : ""));
        repongo_maestros();
        manifiesto(k.estado);

        mic_t ventana_mic(db);
        ASSERT_TRUE(ventana_mic.cargo(codigo));
        crt_t ventana_crt(db);
        ASSERT_TRUE(ventana_crt.cargo(10));
        mics_lista_t ventana_imagenes(db);
        ventana_imagenes.cargo_por_crt_imagenes(10);

        EXPECT_EQ(escritura(k.escritura)(), k.dicho);
        EXPECT_EQ(pendiente(), k.pendiente);

        QStringList ventanas;
        for (const QString &v : k.ventanas.split(' ')) {
            QString r;
            if (v[0] == 'm')
                r = hecho([&] {
                    ventana_mic.Observaciones = "otra";
                    ventana_mic.salvo(false);
                });
            else if (v[0] == 'c')
                r = hecho([&] { ventana_crt.salvo(); });
            else
                r = imagenes_aceptadas(ventana_imagenes, db);
            ventanas << v.left(1) + (r == "hecho" ? "G" : r.contains(kModificado) ? "R" : "?" + r);
        }
        EXPECT_EQ(ventanas.join(' '), k.ventanas);
        EXPECT_EQ(referencias(), k.referencias);
    }
}

// Each side write made while the manifest's message is at customs is refused
// as a manifest's save is; once the answer is stored, what customs was sent is
// what is stored and nothing stays pending.
TEST_P(EscriturasLaterales, ASideWriteDuringASendIsRefusedAndTheAnswerMatchesWhatIsStored)
{
    for (const char *cual : {"truck deleted", "semi-trailer deleted", "driver deleted", "sender deleted", "city merged",
                             "city deleted", "import rewrites line 1", "CRT renumbered", "image window accepted"}) {
        SCOPED_TRACE(cual);
        repongo_maestros();
        manifiesto(Estado::ConCambios);
        gateway.respondo(GatewayAduana::Modo::Aceptado);
        const std::function<QString()> f = escritura(cual);
        QString dicho;
        EXPECT_EQ(envio_con([&] { dicho = f(); }), "");
        EXPECT_TRUE(sin_hora(dicho).endsWith(enviandose("el manifiesto M-0001"))) << dicho.toStdString();
        ASSERT_FALSE(res.detalles(codigo).isEmpty());
        EXPECT_FALSE(res.filas[0].respuesta.contains("Aviso")) << res.filas[0].respuesta.toStdString();
        EXPECT_EQ(guardado(), enviado());
        EXPECT_EQ(enviado(), "ABC1234|SEMI001|Juan Pérez|UYMVD|UY001&amp;2|Exportadora &lt;Andina&gt; SA|CJ|002");
        EXPECT_EQ(pendiente(), "/0/1 Modificacion de ");
        EXPECT_EQ(valor(db, "select count(*) from envios_en_curso"), "0");
    }
}

// A CRT whose save read the claims before a send claimed its manifest, and
// that commits while the message is at customs: the answer finds the
// manifest changed and leaves it pending. On SQLite the claim itself waits
// for the CRT's save, so the send builds from the saved CRT.
TEST_P(EscriturasLaterales, ACrtSavedAsItsManifestIsClaimedLeavesTheAnswerPending)
{
    if (!db->isPostgres())
        GTEST_SKIP() << "on SQLite the claim waits for the CRT's save";
    manifiesto(Estado::ConCambios);
    gateway.respondo(GatewayAduana::Modo::Aceptado);
    std::atomic<bool> leidos{false}, seguir{false};
    QString dicho;
    std::thread puesto([&] {
        std::unique_ptr<DBConn> con = base->otra_conexion();
        crt_t x(con.get());
        x.cargo(10);
        x.remitente = 1;
        dicho = hecho([&] {
            x.salvo([&] {
                leidos = true;
                for (QDeadlineTimer t(10000); !seguir && !t.hasExpired();)
                    QThread::msleep(5);
            });
        });
    });
    for (QDeadlineTimer t(10000); !leidos && !t.hasExpired();)
        QThread::msleep(5);
    EXPECT_EQ(envio_con([&] {
                  seguir = true;
                  puesto.join();
              }),
              "");
    if (puesto.joinable())
        puesto.join();
    EXPECT_EQ(dicho, "hecho");
    EXPECT_TRUE(enviado().contains("|Exportadora &lt;Andina&gt; SA|")) << enviado().toStdString();
    EXPECT_EQ(valor(db, "select remitente from TR600004 where codigo=10"), "1");
    EXPECT_TRUE(res.filas[0].respuesta.contains("el manifiesto cambió en otro puesto durante el envío"))
        << res.filas[0].respuesta.toStdString();
    EXPECT_TRUE(pendiente().startsWith("M/1/")) << pendiente().toStdString();
}

// The image window opened before a send saves after the answer: refused, and
// what customs registered stays as the answer left it.
TEST_P(EscriturasLaterales, AnImageWindowOpenedBeforeASendIsRefusedAfterTheAnswer)
{
    manifiesto(Estado::ConCambios);
    mics_lista_t ventana(db);
    ventana.cargo_por_crt_imagenes(10);
    ventana.get_item(0)->imagenes.get_item(0)->operacion = "A";
    gateway.respondo(GatewayAduana::Modo::Aceptado);
    EXPECT_EQ(envio_con({}), "");
    ASSERT_EQ(pendiente(), "/0/1 Modificacion de ");
    EXPECT_EQ(imagenes_aceptadas(ventana, db), kModificado);
    EXPECT_EQ(pendiente(), "/0/1 Modificacion de ");
    EXPECT_EQ(valor(db, "select operacion from TR600128 where mic=" + c()), "");
}

// A CRT edited from the manifest's window moves the manifest's version: the
// window that asked for it follows the move and saves; a window of another
// workstation loaded before still refuses, and so does the asking window
// when another workstation changed the manifest before the CRT was saved.
TEST_P(EscriturasLaterales, TheManifestWindowFollowsTheCrtSaveItAskedFor)
{
    manifiesto(Estado::SinRegistrar);
    const auto guardo_crt = [this] {
        crt_t x(db);
        ASSERT_TRUE(x.cargo(10));
        x.remitente = 1;
        x.salvo();
    };
    mic_t ventana(db), ajena(otra.get());
    ASSERT_TRUE(ventana.cargo(codigo));
    ASSERT_TRUE(ajena.cargo(codigo));
    guardo_crt();
    ventana.sigo_escrituras_propias();
    ventana.Observaciones = "propia";
    EXPECT_NO_THROW(ventana.salvo(false));
    ajena.Observaciones = "ajena";
    EXPECT_TRUE(hecho([&] { ajena.salvo(false); }).contains(kModificado));

    ASSERT_TRUE(ventana.cargo(codigo));
    ejecuto(otra.get(), "update TR600007 set version=version+1 where codigo=" + c());
    guardo_crt();
    ventana.sigo_escrituras_propias();
    EXPECT_TRUE(hecho([&] { ventana.salvo(false); }).contains(kModificado));
    EXPECT_EQ(valor(db, "select observaciones from TR600007 where codigo=" + c()), "propia");
}

namespace {

// A record of each master kind that manifest M-0001 carries, directly or
// through another record: its code, the code a merge keeps, where it is kept
// and where the manifest's side holds it.
struct UsoMaestro {
    QString codigo, conservo;
    QString existe;  // select giving 1 while the record exists
    QString uso;     // select giving what holds the reference
};
std::optional<UsoMaestro> uso_de(Maestro m, const QString &mic)
{
    switch (m) {
    case Maestro::Ciudad:
        return UsoMaestro{"100", "300", "select count(*) from TR600098 where codigo=100",
                          "select ciudad_partida from TR600007 where codigo=" + mic};
    case Maestro::Cliente:
        return UsoMaestro{"3", "", "select count(*) from iclientes where codigo=3",
                          "select remitente from TR600004 where codigo=10"};
    case Maestro::Aduana:
        return UsoMaestro{"-1", "", "select count(*) from TR600118 where codigo=-1",
                          "select zezezi_destino from TR600007 where codigo=" + mic};
    case Maestro::Camion:
        return UsoMaestro{"1", "", "select count(*) from TR600005 where codigo=1",
                          "select camion from TR600007 where codigo=" + mic};
    case Maestro::Semi:
        return UsoMaestro{"1", "", "select count(*) from TR600011 where codigo=1",
                          "select semi from TR600007 where codigo=" + mic};
    case Maestro::Chofer:
        return UsoMaestro{"1", "", "select count(*) from TR600028 where codigo=1",
                          "select chofer from TR600007 where codigo=" + mic};
    case Maestro::Propietario:  // through the manifest's truck
        return UsoMaestro{"1", "", "select count(*) from TR600006 where codigo=1",
                          "select propietario from TR600005 where codigo=1"};
    case Maestro::Bulto:  // through the line of the manifest's CRT
        return UsoMaestro{"CJ", "", "select count(*) from DUA00016 where codigo='CJ'",
                          "select tipobulto from TR600003 where numero=10 and linea=1"};
    default:
        return std::nullopt;
    }
}

}  // namespace

// Every delete and merge of the main window's master data, made while
// manifest M-0001 carries the record: never sent, it loses the reference and
// its version moves; registered, a delete is refused naming it and a merge
// leaves it pending; claimed by a send of another workstation, nothing is
// changed.
TEST_P(EscriturasLaterales, EveryMasterDeleteAndMergeGoesThroughTheDocumentsThatCarryTheRecord)
{
    const QString en_uso =
        "lo usa el manifiesto M-0001, registrado en la aduana; eliminarlo cambiaría lo que la aduana tiene registrado.";
    enum class Caso { SinRegistrar, Registrado, EnVuelo };
    int probadas = 0;
    for (const BajaMaestra &b : bajas_maestras()) {
        if (!b.maestro)
            continue;  // no document refers to it
        ++probadas;
        for (const Caso caso : {Caso::SinRegistrar, Caso::Registrado, Caso::EnVuelo}) {
            SCOPED_TRACE(b.accion.toStdString() + " " + std::to_string(int(caso)));
            repongo_maestros();
            manifiesto(caso == Caso::Registrado ? Estado::Registrado : Estado::SinRegistrar);
            const std::optional<UsoMaestro> u = uso_de(*b.maestro, c());
            if (!u) {
                ADD_FAILURE() << "no manifest here carries a record of this kind";
                continue;
            }
            const QString uso = valor(db, u->uso),
                          version = valor(db, "select version from TR600007 where codigo=" + c());
            ASSERT_NE(uso, b.maestro == Maestro::Bulto ? "" : "0");
            reclamo_envio_t otro(otra.get());
            otro.puesto = "OTRO PUESTO";
            if (caso == Caso::EnVuelo)
                ASSERT_TRUE(otro.reclamo(codigo, 600));
            const QString antes = pendiente();

            QString dicho = "hecho";
            try {
                if (b.elimino)
                    b.elimino(u->codigo);
                else
                    b.fusiono(u->codigo.toInt(), u->conservo.toInt());
            } catch (const EnvioEnCurso &) {
                dicho = "en curso";
            } catch (const AppError &e) {
                dicho = e.message();
            }
            const bool fusion = !b.elimino;
            const QString vacio = b.maestro == Maestro::Bulto ? "" : "0";
            if (caso == Caso::EnVuelo || (caso == Caso::Registrado && !fusion)) {
                EXPECT_EQ(dicho, caso == Caso::EnVuelo ? "en curso" : en_uso);
                EXPECT_EQ(valor(db, u->existe), "1");
                EXPECT_EQ(valor(db, u->uso), uso);
                EXPECT_EQ(valor(db, "select version from TR600007 where codigo=" + c()), version);
                EXPECT_EQ(pendiente(), antes);
            } else {
                EXPECT_EQ(dicho, "hecho");
                EXPECT_EQ(valor(db, u->existe), "0");
                EXPECT_EQ(valor(db, u->uso), fusion ? u->conservo : vacio);
                EXPECT_GT(valor(db, "select version from TR600007 where codigo=" + c()).toInt(), version.toInt());
                EXPECT_EQ(pendiente(),
                          caso == Caso::Registrado ? "M/1/5 Modificacion de Manifiesto" : "A/1/0 Alta de Manifiesto");
            }
            otro.libero(codigo);
        }
    }
    EXPECT_GT(probadas, 0);
}
