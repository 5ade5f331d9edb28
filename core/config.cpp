#include "core/config.h"

#include "core/numeros.h"
#include "core/registro.h"

config_t *config = nullptr;

config_t::config_t(DBConn *db) : cons(std::make_unique<TVlxQuery>(db, true))
{
    try {
        cons->Close();
        cons->SQL().Clear();
        cons->SQL().Add("select noEnvioWebLastre from config01");
        cons->Open();
        cons->Close();
    } catch (const std::exception &) {
        try {
            cons->Close();
            cons->SQL().Clear();
            cons->SQL().Add("alter table config01 add noEnvioWebLastre integer");
            cons->ExecSQL();
        } catch (const std::exception &) {
        }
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

    // Per-user values. With no DIR_TEMP set, the program's own temporary
    // folder stays the working one (an empty folder would mean the current one).
    const QString temp = leo_texto_registro("DIR_TEMP");
    dir_temp = temp.trimmed().isEmpty() ? doy_dir_temp() : temp;
    dir_pdf = leo_texto_registro("DIR_PDF");
    dir_importacion = leo_texto_registro("DIR_IMPORTACION");
    EnvioMail_Host = leo_texto_registro("HOST");
    EnvioMail_Port = val_entero(leo_texto_registro("PORT"));
    EnvioMail_Username = leo_texto_registro("USER");
    EnvioMail_Password = leo_clave_smtp();
    EnvioMail_Remitente = leo_texto_registro("REMITENTE");
    EnvioMail_Nombre = leo_texto_registro("NOMBRE_REMITENTE");
    EnvioMail_cco = leo_texto_registro("COPIA");
    EnvioMail_valida_mail = val_entero(leo_texto_registro("VALIDAR_MAIL")) == 1;
    EnvioMail_por_smtp = val_entero(leo_texto_registro("ENVIOMAIL_POR_SMTP")) == 1;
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
