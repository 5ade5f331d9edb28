/*
 * Extends the composition fixture until whole documents can be exported. SetUp adds its tables and
 * objects on top of the base's, and TearDown clears its own globals before handing over to the
 * base. The PDF folder is a temporary directory that disappears with the fixture.
 */
#pragma once
// The print fixture with what an export to PDF needs: the factory templates,
// the legends, the companies, the document list and a folder for the files.
#include <QTemporaryDir>
#include <memory>

#include "core/ajustes.h"
#include "core/carga_sql.h"
#include "entorno_armado.h"
#include "masterdata/empresas.h"
#include "printing/documentos.h"
#include "printing/impresion_opciones.h"
#include "printing/leyendas.h"

class ExportacionPdf : public BasesArmado {
protected:
    void SetUp() override
    {
        BasesArmado::SetUp();
        if (IsSkipped())
            return;
        cargo_script_sql(dna, leo_fuente("data/dna/42_plantillas_fabrica.sql"));
        ejecuto(db, "create table Tr000036 (leytip varchar(3), leynro integer, leydes varchar(85))");
        leyendas_obj = std::make_unique<leyendas_t>(db);
        leyendas = leyendas_obj.get();
        empresa_obj = std::make_unique<empresa_t>(db);
        empresa = empresa_obj.get();
        documentos_obj = std::make_unique<TDocumentos>(dna, db);
        documentos = documentos_obj.get();
        // The setting is shared by the program and outlives the fixture, so TearDown blanks it;
        // otherwise it would still name a folder that has been deleted.
        ajustes::DIR_PDF.grabo_texto(pdfs.path());
        reinicio_opciones_impresion();
    }
    void TearDown() override
    {
        ajustes::DIR_PDF.grabo_texto({});
        leyendas = nullptr;
        empresa = nullptr;
        documentos = nullptr;
        BasesArmado::TearDown();
    }

    QTemporaryDir pdfs;
    std::unique_ptr<leyendas_t> leyendas_obj;
    std::unique_ptr<empresa_t> empresa_obj;
    std::unique_ptr<TDocumentos> documentos_obj;
};
