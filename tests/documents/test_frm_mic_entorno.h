/*
 * Puts the global objects behind the manifest windows in place for a test and takes them away
 * afterwards. SetUp builds each global over the operational or the reference database, then
 * fixture() stores its records through those same globals. Tests add CRTs with crt_con_lineas()
 * and open windows on the shared mic and crt, so what a window allocates can be read straight from
 * mic. TearDown deletes the globals in reverse order of creation and puts back the previous dbDNA.
 */
#pragma once
// The manifest windows on a fresh operational database of each engine and a
// reference database of its own with the shipped reference data, every global
// object the windows read on the database the start-up gives it, and a small fixture (an own company
// with MIC numbering, cities of 858 and 32, a truck with owner and insurance,
// a driver, a place for an Argentinian office). Messages recorded.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <memory>

#include "core/carga_sql.h"
#include "core/config.h"
#include "core/dbconn.h"
#include "core/empresa_def.h"
#include "core/referencias.h"
#include "documents/afectaciones_crt.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "documents/mics_lista.h"
#include "documents/objetos.h"
#include "masterdata/aduanas.h"
#include "masterdata/bultos.h"
#include "masterdata/calificadores_contenedores.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/errores_dna.h"
#include "masterdata/lugar_operativo.h"
#include "masterdata/monedas.h"
#include "masterdata/objetos.h"
#include "masterdata/paises.h"
#include "masterdata/propietarios.h"
#include "masterdata/representante.h"
#include "masterdata/ruta.h"
#include "masterdata/semis.h"
#include "masterdata/tamano_cont.h"
#include "masterdata/tipo_doc_personal.h"
#include "masterdata/tipo_transp.h"
#include "masterdata/tipos_impresion.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"

// Takes the pointer by reference so that the global itself becomes null, not a copy; deleting one
// that is already null does nothing.
template <class T>
void borro_global(T *&p)
{
    delete p;
    p = nullptr;
}

class EntornoMicUi : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // set-up would go on here.
        if (IsSkipped())
            return;
        DBConn *dna = db_dna();
        cargo_carpeta_sql(dna, QString(DOVEZIRUV_SOURCE_DIR) + "/data/dna");
        ejecuto(dna,
                "insert into TR600099 (codigo, nombre, aduana, codigo_dna) values (50, 'PUERTO BUENOS AIRES', 101, "
                "'AR11')");
        // The own customs offices (a table of an upgrade step).
        ejecuto(db,
                "create table TR600118 (codigo integer, nombre varchar(20), desde varchar(8), hasta varchar(8), "
                "pais integer, codigo_dna varchar(50))");
        // Swapped before the globals are built and the fixture is saved, so a read of dbDNA during
        // those steps meets this test's reference database. The old pointer is kept for TearDown.
        dna_antes = std::exchange(dbDNA, dna);
        olvido_referencias();
        creo_chofer(db);
        creo_camiones(db);
        creo_representante(db);
        creo_semis(db);
        creo_Ciudades(db);
        creo_mic(db);
        creo_crt(db);
        creo_afectaciones_crt(db);
        creo_empresa(db);
        creo_propietarios(db);
        creo_ruta(db);
        creo_TiposImpresion(dna);
        creo_Tipo_Doc_Personal(dna);
        creo_aduanas(dna, db);
        creo_clientes(db, db);
        creo_monedas(dna);
        // The operational database goes first here, but second in creo_aduanas; both arguments are
        // connections, so check the order when copying a call.
        creo_bultos(db, dna);
        creo_errores_dna(dna);
        creo_lugar_operativo(dna);
        creo_calificadores_contenedores(dna);
        creo_tamano_cont(dna);
        creo_paises(dna);
        creo_tipo_transp(dna);
        creo_mics_lista(db);
        config = new config_t(db);
        // Comes last because it saves through the globals created above.
        fixture();
    }
    void TearDown() override
    {
        // If SetUp returned early, dna_antes is still null, and going on would write that null
        // into dbDNA.
        if (!base)
            return;
        borro_global(config);
        borro_global(mics_lista);
        borro_global(tipo_transp);
        borro_global(paises);
        borro_global(tamano_cont);
        borro_global(calificadores_contenedores);
        borro_global(lugar_operativo);
        borro_global(errores_dna);
        borro_global(bultos);
        borro_global(monedas);
        borro_global(clientes);
        borro_global(aduanas);
        borro_global(Tipo_Doc_Personal);
        borro_global(TiposImpresion);
        borro_global(ruta);
        borro_global(propietarios);
        borro_global(empresa);
        borro_global(afectaciones_crt);
        borro_global(crt);
        borro_global(mic);
        borro_global(Ciudades);
        borro_global(semis);
        borro_global(representante);
        borro_global(camiones);
        borro_global(chofer);
        dbDNA = dna_antes;
        // This global outlives the test object, so the name set by fixture() would otherwise carry
        // over into the next test.
        empresa_def.clear();
    }

    void fixture()
    {
        empresa->inicializo();
        empresa->nombre = "TRANSPORTES SUR";
        empresa->pais = 858;
        empresa->nroSeguro = "POL-1";
        Numeracion_t *n = empresa->Numeraciones.add();
        n->pais = 0;
        n->mic = 41;
        n->formato_mic = "UY@00000";
        cod_empresa = empresa->salvo();
        empresa_def = "TRANSPORTES SUR";
        // Only the first entry spells out std::pair: the element type is deduced from it and the
        // plain braces convert to it.
        for (auto [pais, nombre] : {std::pair{858, "MONTEVIDEO"}, {858, "FRAY BENTOS"}, {32, "BUENOS AIRES"}}) {
            Ciudades->inicializo();
            Ciudades->Pais = pais;
            Ciudades->Nombre = nombre;
            Ciudades->SalvoCiudad();
        }
        propietarios->inicializo();
        propietarios->nombre = "DUENIO";
        propietarios->salvo();
        chofer->inicializo();
        chofer->nombre = "JUAN PEREZ";
        chofer->telefono1 = "099111222";
        chofer->salvo();
        camiones->inicializo();
        camiones->matricula = "ABC1234";
        // The owner's id is read after propietarios->salvo(), while that object still holds the
        // owner just stored.
        camiones->propietario = propietarios->id();
        camiones->nroSeguro = "SEG-9";
        camiones->salvo();
        cod_camion = camiones->doy_codigo("ABC1234");
    }

    // A CRT of the company with lines of these packages (value 10 per package,
    // weight 2 per package), freight 100 prorated by packages; its code.
    int crt_con_lineas(const QString &numero, const QList<double> &bultos, double flete = 100)
    {
        crt->inicializo();
        crt->Numero = numero;
        crt->empresa = cod_empresa;
        crt->Monto_Flete = flete;
        crt->Prorrateo_Flete = ProrrateoBultos;
        crt->Monto_Seguro = 10;
        crt->Prorrateo_Seguro = ProrrateoBultos;
        for (int i = 0; i < bultos.size(); ++i) {
            crt_lin_t *l = crt->add();
            l->linea = i + 1;
            l->bultos = bultos[i];
            l->valor = 10 * bultos[i];
            l->pesobruto = 2 * bultos[i];
            l->setDescripcion("MERCADERIA " + QString::number(i + 1));
        }
        crt->salvo();
        return crt->ID();
    }

    // Tests queue answers in respuestas before an action that asks, then compare the recorded
    // text.
    DialogosGrabados dialogos;
    DBConn *dna_antes = nullptr;
    int cod_empresa = 0, cod_camion = 0;
};
