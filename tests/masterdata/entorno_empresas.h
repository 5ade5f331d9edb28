#pragma once
// The company and city windows on a test's two databases: fresh catalogue
// objects (countries, document types, places, offices) on the reference
// database `dna`, which becomes dbDNA, and company and city objects on the
// operational one `db`, built after the fixture's tables; the document
// columns that keep master records are registered, as the documents do at
// start-up. Everything comes back as it was when the object goes.
#include <utility>

#include "core/dbconn.h"
#include "core/referencias.h"
#include "documents/referencias_documentos.h"
#include "masterdata/aduanas.h"
#include "masterdata/ciudades.h"
#include "masterdata/empresas.h"
#include "masterdata/lugares.h"
#include "masterdata/paises.h"
#include "masterdata/tipo_doc_dgi.h"
#include "masterdata/tipo_doc_personal.h"

class EntornoEmpresas {
public:
    EntornoEmpresas(DBConn *db, DBConn *dna)
        : dna_(std::exchange(dbDNA, dna)),
          paises_(std::exchange(paises, new TPaises(dna))),
          tipos_(std::exchange(Tipo_Doc_Personal, new Tipo_Doc_Personal_t(dna))),
          dgi_(std::exchange(tipo_doc_DGI, new TTipo_doc_DGI(dna))),
          lugares_(std::exchange(lugares, new lugares_t(dna))),
          aduanas_(std::exchange(aduanas, new aduanas_t(dna, db)))
    {
        empresa = new empresa_t(db);
        Ciudades = new ciudades_t(db);
        registro_referencias_documentos();
    }
    ~EntornoEmpresas()
    {
        delete empresa;
        empresa = nullptr;
        delete Ciudades;
        Ciudades = nullptr;
        dbDNA = dna_;
        delete std::exchange(paises, paises_);
        delete std::exchange(Tipo_Doc_Personal, tipos_);
        delete std::exchange(tipo_doc_DGI, dgi_);
        delete std::exchange(lugares, lugares_);
        delete std::exchange(aduanas, aduanas_);
        olvido_referencias();
    }
    EntornoEmpresas(const EntornoEmpresas &) = delete;
    EntornoEmpresas &operator=(const EntornoEmpresas &) = delete;

private:
    DBConn *dna_;
    TPaises *paises_;
    Tipo_Doc_Personal_t *tipos_;
    TTipo_doc_DGI *dgi_;
    lugares_t *lugares_;
    aduanas_t *aduanas_;
};
