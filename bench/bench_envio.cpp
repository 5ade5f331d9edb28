// A send of 20 manifests of 10 lines each (BANCO_LINEAS changes the shape)
// to the fake gateway answering at once (checks, build, sign, post, answer
// applied and stored), against the same manifests built, signed, zipped and
// posted alone (the gateway's own time and the transport included on both
// sides). Run by hand: build/bench/bench_envio. On SQLite and, when
// DOVEZIRUV_PG_PORT is set, on PostgreSQL, one engine after the other: the two
// sides in strictly alternated rounds (15, or BANCO_RONDAS; the side going
// first swapped each round; a round's time is the mean of five runs of a
// side), every manifest put back as pending between runs, untimed. The send
// must have every manifest accepted, and each bare post an answer of the
// gateway; otherwise the program ends with 1 and prints no ratio. Prints both
// medians, the program's own work per manifest, and the ratio of the medians
// with its lowest and highest of one round.
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>

#include "core/fechas.h"
#include "core/registro.h"
#include "masterdata/errores_dna.h"
#include "masterdata/representante.h"
#include "messaging/envio_dna.h"
#include "messaging/resultados_envio.h"
#include "messaging/soap_dna.h"
#include "support/gateway_aduana.h"

#include "banco_mensajeria.h"

namespace {

constexpr int kCrts = 1;
// BANCO_LINEAS=N (1 to 200) sends manifests of N lines, as many as make 200
// lines and at least five; 20 manifests of 10 lines when it is not set.
int lineas_por_manifiesto()
{
    const int n = qEnvironmentVariableIntValue("BANCO_LINEAS");
    return n >= 1 && n <= 200 ? n : 10;
}
const int kLineas = lineas_por_manifiesto();
const int kMics = std::max(5, 200 / kLineas);

struct Entorno : BaseMensajeria {
    errores_dna_t errores_{base_dna.db()};
    representante_t rep_{base.db()};
    TSoapDNA soap;
    GatewayAduana gateway{{AutoridadPrueba::comun().pem()}};
    QList<int> codigos;
    bool listadas = false;  // BANCO_SENTENCIAS: the first send of this engine was listed

    Entorno()
        : BaseMensajeria(motor_banco, kCrts, kLineas,
                         "insert into TR600005 (codigo, matricula, propietario, ano, arrastre, cap_carga) values "
                         "(1, 'ABC1234', 1, 2019, 25000, 30)")
    {
        DBConn *db = base.db();
        errores_dna = &errores_;
        representante = &rep_;
        certificado_x509 = cert.get();
        firmador_x509 = &firmador;
        soap_dna = &soap;
        envio.dir_temp = almacen.filePath("tmp");
        creo_tabla(base_dna.db(), "DUA00047 (codigo integer primary key, nombre varchar(250), tranca char(1))");
        ejecuto(db,
                "insert into TR600029 (codigo, nombre, nro_doc, tipo_doc, userdna, passdna) values "
                "(1, 'Rep', '12345678', 1, 'usuario', 'clave')");
        // The gateway stand-in's default declarant (tests/support/ws_prueba).
        ejecuto(db, "update TR600010 set nro_doc_rep='12345678'");
        grabo_texto_registro("CERT12345678", "BANCO");
        ajustes::GATEWAY_DNA.grabo_texto(gateway.url(""));
        for (int n = 1; n <= kMics; ++n) {
            empresa->cargo(1);
            mic_t &m = *mic;
            m.inicializo();
            m.numero = QString("M-%1").arg(n, 4, 10, QChar('0'));
            m.empresa = 1;
            m.tipo_reg = "A";
            m.camion = 1;
            m.chofer = 1;
            m.ciudad_partida = m.ciudad_destino = m.ciudad_salida = m.ciudad_entrada = 100;
            m.fecha_cruce = dias_de_fecha(QDate(2026, 12, 11));
            Mic_CRT_t *e = m.crts.agrego_crt(1);
            e->numero_crt = "UY1";
            for (int i = 1; i <= kLineas; ++i) {
                Mic_linea_t *l = e->lineas.agrego_linea(i);
                l->bultos = 1;
                l->pesobruto = 25;
                l->valor = 150;
            }
            m.salvo(false);
            codigos << m.id();
        }
    }

    // Every manifest pending again as a first registration.
    void pendientes()
    {
        ejecuto(base.db(), "update TR600007 set modificado=1, tipo_reg='A', numero_dna='', numerado=0, estado=0");
        ejecuto(base.db(), "delete from TR600012");
        // Every round rewrites the manifests' rows: the dead ones go before
        // the next, so that no side finds more of them than the other.
        if (base.db()->isPostgres())
            ejecuto(base.db(), "vacuum TR600007, TR600008, TR600009, TR600012, TR600003");
    }
};

// The send's list of the manifests, as the send window hands it over.
ResultadosEnvio resultados(Entorno &e)
{
    ResultadosEnvio res;
    for (int c : e.codigos) {
        FilaEnvio f;
        f.codigo = c;
        f.numero = e.objetos.mic_.doy_numero(c);
        res.filas << f;
    }
    return res;
}

// The program's send of every manifest; fails unless each was accepted.
void envio_completo(Entorno &e, ResultadosEnvio &res, int &numero)
{
    envio_dna_t envio(res, e.objetos.mic_.db(), e.base_dna.db(), *e.cert, e.firmador);
    envio.reloj = e.armado.reloj;
    envio.oficializo = [&](const mic_t &) { e.gateway.numero_manifiesto = QString::number(2026000000 + ++numero); };
    e.gateway.numero_manifiesto = QString::number(2026000000 + ++numero);
    QString error = envio.preparo(1, e.codigos);
    if (!envio.ruta_log.isEmpty()) {
        QFile f(envio.ruta_log);
        f.open(QIODevice::ReadOnly);
        error += " " + QString::fromLocal8Bit(f.readAll().left(300));
    }
    if (error.isEmpty())
        error = envio.envio("Transportes del Sur");
    if (!error.isEmpty())
        falla("send: " + error);
    for (const FilaEnvio &f : res.filas)
        if (f.imagen != IMG_ACEPTADO)
            falla("send: not accepted: " + f.respuesta);
}

// The same manifests, each built (its first registration stored), signed,
// zipped and posted: the sum the send is measured against. Each post must
// get the gateway's answer.
void gateway_solo(Entorno &e)
{
    for (int c : e.codigos) {
        QStringList l;
        e.armado.armo_mensaje_ws(e.objetos.mic_, e.objetos.empresa_, "Transportes del Sur", c, l);
        const QString firmado = e.firmador.SignXml(l.join("\n"));
        const RespuestaGateway r = e.soap.RequestSoapDna("MANIF", {firmado}, "usuario", "clave", false, true);
        if (r.status != 200 || r.cuerpo.isEmpty())
            falla(QString("bare post: status %1").arg(r.status));
    }
}

void corro_motor(Motor m)
{
    motor_banco = m;
    Entorno e;
    const char *motor = nombre_motor(m);
    int numero = 0;
    // The first send, untimed: BANCO_SENTENCIAS=1 lists its statements, each
    // after the microseconds since the one before it (what the statement
    // before took, with the work between the two).
    e.pendientes();
    ResultadosEnvio res = resultados(e);
    if (qEnvironmentVariableIsSet("BANCO_SENTENCIAS"))
        observo_sql([](const DBConn *, const QString &sql) {
            static QElapsedTimer desde;
            const qint64 us = desde.isValid() ? desde.nsecsElapsed() / 1000 : 0;
            desde.restart();
            std::printf("  | %7lld %s\n", static_cast<long long>(us), qPrintable(sql.simplified().left(150)));
        });
    envio_completo(e, res, numero);
    observo_sql({});

    // Between runs, untimed: every manifest pending again, and the next
    // send's list.
    const auto entre = [&] {
        e.pendientes();
        res = resultados(e);
    };
    entre();
    // The gateway's own time moves from one run to the next by a fifth: a
    // round is the mean of five runs of a side, over fifteen rounds.
    const ParMedido p =
        comparo([&] { envio_completo(e, res, numero); }, [&] { gateway_solo(e); }, entre, 5, rondas_banco(15));
    std::printf(
        "%s: send of %d manifests of %d lines: %.2f ms, build, sign and post alone %.2f ms; own work %.2f ms a "
        "manifest; ratio of medians %.2f [%.2f-%.2f, %d rounds]\n",
        motor, kMics, kLineas, p.clase, p.bare, (p.clase - p.bare) / kMics, p.razon(), p.razon_min, p.razon_max,
        p.rondas);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv)
{
    EntornoBanco entorno(argc, argv);
    corro_motor(Motor::SQLite);
    if (hay_postgres())
        corro_motor(Motor::PostgreSQL);
    return salida_banco();
}
