#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/archivos_base.h"
#include "core/consultas_generales.h"
#include "core/vlx_query.h"

// The start-up data module: opens both databases, creates the global data
// objects, loads the configuration and runs the pending schema upgrades.
class Tt {
public:
    // Progress texts of the start form go through `progreso`.
    using Progreso = std::function<void(const QString &)>;

    // Runs the database part of start-up. `argumentos` are the command-line
    // arguments after the program name. On return, `terminar` tells whether
    // the program must end.
    void FormCreate(const QStringList &argumentos, const Progreso &progreso = {});
    // The part of start-up after both connections are open: the global
    // objects, the configuration and the pending schema upgrades.
    void inicializo_objetos(DBConn *mic, DBConn *dna, const Progreso &progreso = {});
    void log(const QString &texto) { llog.append(texto); }

    QString alias = "MIC";
    QString alias_zezezi = "DNA";
    std::unique_ptr<TVlxQuery> cons_act, cons_act1, cons_act_exec;
    QStringList llog;
    int ult_act = 0;
    bool terminar = false;
    // Set when an exception ended the steps after the connections.
    QString error_inicio;
};

extern Tt *t;

// The program's end: every connection it opened (operational, reference,
// security, the intermediary's) is closed, so an SQLite database's log is
// written into its file and removed, and the file alone holds the day.
void cierro_conexiones();

// Applies the command line to the two aliases.
void leo_linea_comandos(const QStringList &argumentos, QString &alias, QString &alias_zezezi);

// Creates the global data objects, in the fixed order of start-up.
void creo_objetos(DBConn *dbMic, DBConn *dbDNA);

// ---- The upgrade chain over t's queries and cons_dna ----
int doy_ultima_actualizacion();
bool ejecutarActualizacion(int n, bool grabar);
void grabo_version(int n);
bool ejecuto_actualizaciones_pendientes(int version_leida = 0);
// The main window's rerun of one step: asks for its number, and for a number
// above 16 or above the stored version asks for confirmation, runs the step
// without writing the version and tells the user to restart.
void ejecuto_actualizacion_pedida();
