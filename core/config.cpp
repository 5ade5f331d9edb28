#include "core/config.h"

config_t *config = nullptr;

config_t::config_t(DBConn *db) : cons(std::make_unique<TVlxQuery>(db, true)) {}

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
    }
}

void config_t::salvo() {}
