#include "support/dna_prueba.h"

#include <gtest/gtest.h>

#include "core/consultas_generales.h"
#include "core/dbconn.h"
#include "core/registro.h"
#include "core/vlx_query.h"

DnaDePrueba::DnaDePrueba(DBConn *db, const QString &url)
    : previa_db_(dbDNA), previa_cons_(cons_dna), cons_(std::make_unique<TVlxQuery>(db))
{
    dbDNA = db;
    cons_dna = cons_.get();
    grabo_texto_registro("URL_WEB", url);
    // The tests' settings must be writable, or every request would go to no host.
    EXPECT_EQ(leo_texto_registro("URL_WEB"), url);
}

DnaDePrueba::~DnaDePrueba()
{
    dbDNA = previa_db_;
    cons_dna = previa_cons_;
    grabo_texto_registro("URL_WEB", "");
}
