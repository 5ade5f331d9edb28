#include "core/config.h"

#include "core/ajustes.h"
#include "core/registro.h"
#include "core/tabla_maestra.h"

config_t *config = nullptr;

config_t::config_t(DBConn *db) : cons(std::make_unique<TVlxQuery>(db, true))
{
    // The column is probed (answered by the catalogue on a current database)
    // and added when missing.
    if (existe_sql(*cons, "select noEnvioWebLastre from config01"))
        return;
    try {
        cons->Close();
        cons->SQL().Clear();
        cons->SQL().Add("alter table config01 add noEnvioWebLastre integer");
        cons->ExecSQL();
    } catch (const std::exception &) {
    }
}

void config_t::cargo()
{
    try {
        cons->Close();
        cons->SQL().Clear();
        cons->SQL().Add("select userDna, pwdDna, verifico_clienteDuplicado, noEnvioWebLastre from config01");
        cons->Open();
        if (!cons->Eof()) {
            userDna = cons->FieldByName("userDna").AsString();
            pwdDna = cons->FieldByName("pwdDna").AsString();
            verifico_cliDuplicados = cons->FieldByName("verifico_clienteDuplicado").AsInteger() == 1;
            noEnvioWebLastre = cons->FieldByName("noEnvioWebLastre").AsInteger() == 1;
        }
        cons->Close();
    } catch (const std::exception &) {
        cons->Close();
    }

    // Per-user values. With no temporary folder set, the program's own stays
    // the working one (an empty folder would mean the current one).
    dir_temp = ajustes::DIR_TEMP.texto();
    dir_pdf = ajustes::DIR_PDF.texto();
    dir_importacion = ajustes::DIR_IMPORTACION.texto();
    EnvioMail_Host = ajustes::HOST.texto();
    EnvioMail_Port = ajustes::PORT.entero();
    EnvioMail_Username = ajustes::USER.texto();
    EnvioMail_Password = leo_clave_smtp();
    EnvioMail_Remitente = ajustes::REMITENTE.texto();
    EnvioMail_Nombre = ajustes::NOMBRE_REMITENTE.texto();
    EnvioMail_cco = ajustes::COPIA.texto();
    EnvioMail_valida_mail = ajustes::VALIDAR_MAIL.marcado();
    EnvioMail_por_smtp = ajustes::ENVIOMAIL_POR_SMTP.marcado();
}

void config_t::salvo()
{
    cons->Close();
    cons->SQL().Clear();
    // An empty text is written as two quotes on every engine.
    auto literal = [this](const QString &t) { return t.isEmpty() ? QStringLiteral("''") : cons->StrQuoted(t); };
    cons->SQL().Add("UPDATE config01 SET");
    cons->SQL().Add("userDna =" + literal(userDna) + ",");
    cons->SQL().Add("pwdDna=" + literal(pwdDna) + ",");
    cons->SQL().Add(noEnvioWebLastre ? "noEnvioWebLastre=1," : "noEnvioWebLastre=0,");
    cons->SQL().Add(QString("verifico_clienteDuplicado = ") + (verifico_cliDuplicados ? "1" : "0"));
    cons->SQL().Add(" where 1=1");
    cons->ExecSQL();
}
