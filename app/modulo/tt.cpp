#include "app/modulo/tt.h"

#include <QDir>
#include <QFile>

#include "app/modulo/frm_migracion.h"
#include "app/modulo/pasos_reparacion.h"
#include "core/actualizaciones.h"
#include "core/ajustes.h"
#include "core/apertura_conexion.h"
#include "core/config.h"
#include "core/dberror.h"
#include "core/mensajes.h"
#include "core/registro.h"
#include "core/ui/precarga.h"
#include "core/vlx_query.h"
#include "masterdata/clientes.h"
#include "printing/pasos_impresion.h"

Tt *t = nullptr;

void cierro_conexiones() { cierro_todas_las_conexiones(); }

void leo_linea_comandos(const QStringList &argumentos, QString &alias, QString &alias_zezezi)
{
    for (const QString &a : argumentos) {
        if (a.isEmpty())
            break;
        const QStringList campos = a.toUpper().split('=');
        const QString clave = campos.value(0).trimmed();
        const QString valor = campos.value(1).trimmed();
        if (clave == "/ALIAS")
            alias = valor;
        else if (clave == "/ALIAS_ZEZEZI")
            alias_zezezi = valor;
    }
}

void Tt::FormCreate(const QStringList &argumentos, const Progreso &progreso)
{
    llog.clear();

    // The operational database's password; the default when none is set
    // (it is not written into the user's settings).
    QString passwd = ajustes::PASSWD.texto();
    if (passwd.isEmpty())
        passwd = clave_bd_defecto();

    alias = "MIC";
    alias_zezezi = "DNA";
    leo_linea_comandos(argumentos, alias, alias_zezezi);

    // Customs reference database: its data source, or the file "dna.db" here.
    TDBParameters p_dna;
    p_dna.Tipo = BDFireDac;
    p_dna.Alias = alias_zezezi;
    p_dna.Username = "sysdba";
    p_dna.Password = clave_bd_defecto();
    // Operational database: always its own data source.
    TDBParameters p_mic;
    p_mic.Tipo = BDFireDac;
    p_mic.Username = "sysdba";
    p_mic.Password = passwd;
    p_mic.Alias = alias;
    dbDNA = new DBConn;
    log("dbDNA");
    dbMic = new DBConn;
    log("dbMic");
    // Both data sources open at the same time (the reference one on a
    // worker); their failures are reported as if opened one after the other.
    const auto [bien_mic, bien_dna] = conecto_a_la_vez(*dbMic, p_mic, *dbDNA, p_dna);
    if (!bien_dna) {
        const QString ruta = QDir::currentPath() + "/dna.db";
        p_dna.Path = ruta;
        // An absent file is not created: that would be an empty reference database.
        if (!QFile::exists(ruta) || !dbDNA->Connect(p_dna)) {
            muestro_error("No se pudo conectar a base de datos de Zezezi\rNo se encuentra " + ruta);
            terminar = true;
            return;
        }
    }
    parametros_bd = p_mic;
    if (!bien_mic) {
        muestro_error("No se pudo conectar a base de datos de Mic. Alias: " + alias);
        terminar = true;
        return;
    }

    protejo_archivos_de(dbDNA);
    protejo_archivos_de(dbMic);
    inicializo_objetos(dbMic, dbDNA, progreso);
}

void Tt::inicializo_objetos(DBConn *mic, DBConn *dna, const Progreso &progreso)
{
    // The databases are open: the objects' creation is the start's longest
    // stretch without text or pictures: fonts and image plugins load meanwhile.
    precargo_en_segundo_plano();
    // Progress is reported only for work a start on a database at the last
    // version does not do: creating tables, upgrade steps, repairs.
    auto muestro = [&](const QString &s) {
        if (progreso)
            progreso(s);
    };
    // The invoicing columns of iclientes are added by the clients' own
    // construction when missing (probed, never a failing ALTER).

    int version_al_dia = 0;
    try {
        // A database at the last version is complete: its objects probe nothing.
        const ArranqueAlDia al_dia(*mic);
        version_al_dia = al_dia.version();
        // Workstations starting together on a new database create its
        // tables one after the other: the others wait here, then find them
        // made. A database at the last version has them all: nothing to wait for.
        const bool espero = !al_dia.al_dia();
        if (espero) {
            muestro("Inicializando objetos...");
            mic->lockJob(kBloqueoPuestos);
        }
        try {
            creo_objetos(mic, dna);
        } catch (...) {
            try {
                if (espero)
                    mic->unlockJob(kBloqueoPuestos);
            } catch (...) {
            }
            throw;
        }
        if (espero)
            mic->unlockJob(kBloqueoPuestos);
    } catch (const std::exception &e) {
        // Going on half-built would fail later in unexpected places.
        error_inicio = texto_excepcion(e);
        muestro_error("No se pudieron crear los objetos del sistema:\r" + error_inicio);
        terminar = true;
        return;
    }

    try {
        // A new database (its clients table created just now) holding the
        // older layout gets it copied, before the configuration is loaded;
        // one that an earlier build created without copying it is offered that once.
        migro_si_corresponde(mic, dna, clientes && clientes->se_creo_tabla);
        cons_act = std::make_unique<TVlxQuery>(mic, true);
        cons_act1 = std::make_unique<TVlxQuery>(mic, true);
        cons_act_exec = std::make_unique<TVlxQuery>(mic, true);
        config->cargo();
        if (version_al_dia == 0)
            muestro("Verificando actualizaciones...");
        // The bodies the printing subsystem and the data repairs give the
        // chain's steps.
        registro_pasos_impresion();
        registro_pasos_reparacion();
        const ProgresoReparaciones avance_64(progreso);
        // Every pending step from the version read up to the last, under a lock
        // between workstations, each step with its version write in one transaction.
        if (ejecuto_actualizaciones_pendientes(version_al_dia))
            config->cargo();
    } catch (const std::exception &e) {
        // The remaining steps are skipped; the program goes on.
        error_inicio = texto_excepcion(e);
        muestro_error(error_inicio);
    }
}

// ---- The upgrade chain over t's queries ----

namespace {
Actualizador actualizador_de_t()
{
    if (!t || !t->cons_act || !t->cons_act1 || !t->cons_act_exec)
        throw AppError("Las consultas de actualizacion no estan creadas");
    return Actualizador(*t->cons_act, *t->cons_act1, *t->cons_act_exec, cons_dna, t->ult_act);
}
}  // namespace

int doy_ultima_actualizacion() { return actualizador_de_t().doy_ultima_actualizacion(); }

bool ejecutarActualizacion(int n, bool grabar) { return actualizador_de_t().ejecutarActualizacion(n, grabar); }

void grabo_version(int n)
{
    Actualizador a = actualizador_de_t();
    DBConn::Transaction tx(a.mic());
    a.grabo_version(n);
}

bool ejecuto_actualizaciones_pendientes(int version_leida)
{
    return actualizador_de_t().ejecuto_pendientes(version_leida);
}

void ejecuto_actualizacion_pedida()
{
    QString texto;
    if (!InputQuery("Numero de la actualizacion a ejecutar", "", texto))
        return;
    bool es_numero = false;
    const int nro = texto.trimmed().toInt(&es_numero);
    if (!es_numero) {
        muestro_error("\"" + texto + "\" no es un numero de actualizacion valido");
        return;
    }
    if (!(nro > 16 || nro > doy_ultima_actualizacion()))
        return;
    if (!pregunto_advertencia("Esta seguro que desea ejecutar la actualizacion " + QString::number(nro) + "?"))
        return;
    ejecutarActualizacion(nro, false);
    muestro_informacion("Proceso finalizado. Cierre y abra nuevamente la aplicacion.");
}
