#pragma once
#include <QString>
#include <memory>

#include "core/vlx_query.h"

// The configuration record: the row of config01 (settings shared by every
// workstation of the operational database) joined with per-user settings.
class config_t {
public:
    // Adds config01.noEnvioWebLastre when the column is missing.
    explicit config_t(DBConn *db);
    // Loads the shared row (errors swallowed: what was read stays) and then,
    // always, the per-user values.
    void cargo();
    // Writes the shared settings back to config01; errors reach the caller.
    // The per-user values are written by the settings window itself.
    void salvo();

    std::unique_ptr<TVlxQuery> cons;
    QString userDna, pwdDna;
    QString dir_temp, dir_pdf, dir_importacion;
    bool verifico_cliDuplicados = false;
    bool noEnvioWebLastre = false;
    QString EnvioMail_Host;
    int EnvioMail_Port = 0;
    QString EnvioMail_Username, EnvioMail_Password, EnvioMail_Remitente, EnvioMail_Nombre, EnvioMail_cco,
        EnvioMail_Texto;
    bool EnvioMail_valida_mail = false;
    bool EnvioMail_por_smtp = false;
};

extern config_t *config;
