#include "support/dna_prueba.h"

#include "core/dbconn.h"
#include "core/registro.h"
#include "core/tt.h"

DnaDePrueba::DnaDePrueba(DBConn *db, const QString &url) : previa_db_(dbDNA), previa_cons_(cons_dna)
{
    dbDNA = db;
    cons_dna = nullptr;
    grabo_texto_registro("URL_WEB", url);
}

DnaDePrueba::~DnaDePrueba()
{
    dbDNA = previa_db_;
    cons_dna = previa_cons_;
    grabo_texto_registro("URL_WEB", "");
}
