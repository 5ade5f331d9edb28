/*
 * Prepares the database and the global objects that the CRT window tests run on, and saves the
 * companies, clients, cities, CRTs and manifests they start from. SetUp loads the reference
 * scripts and then swaps the globals for objects bound to the test connection, queuing an undo
 * step with every swap; TearDown runs those steps backwards. The helpers work on the swapped
 * globals, so they may be called only after SetUp has finished, and they leave the record they
 * saved loaded in the global they used.
 */
#include "test_frm_crt_entorno.h"

#include <QFile>
#include <utility>

#include "core/carga_sql.h"
#include "core/consultas_generales.h"
#include "core/empresa_def.h"
#include "core/fechas.h"
#include "documents/afectaciones_crt.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "documents/mics_lista.h"
#include "masterdata/aduanas.h"
#include "masterdata/bultos.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/condicion.h"
#include "masterdata/empresas.h"
#include "masterdata/monedas.h"
#include "masterdata/paises.h"
#include "masterdata/prorrateos.h"

namespace {

// Replaces a global for the test; the list of undo steps puts it back.
template <class T, class... A>
void reemplazo(std::vector<std::function<void()>> &restauro, T *&global, A &&...args)
{
    // The new object is built before the exchange, so its constructor still sees the old global.
    // The undo step captures the global itself by reference, which stays valid after this function
    // returns.
    T *previo = std::exchange(global, new T(std::forward<A>(args)...));
    restauro.push_back([&global, previo] {
        delete global;
        global = previo;
    });
}

}  // namespace

void EntornoCrt::SetUp()
{
    PruebaEnMotor::SetUp();
    // A skip raised in the base SetUp returns from that function alone, so it has to be tested
    // again here before the connection is used.
    if (IsSkipped())
        return;
    for (const char *f : {"10_paises.sql", "10_catalogos.sql", "10_aduanas_muestra.sql"}) {
        QFile a(QString(DOVEZIRUV_SOURCE_DIR) + "/data/dna/" + f);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << f;
        cargo_script_sql(db, QString::fromUtf8(a.readAll()));
    }
    ejecuto(db,
            "create table TR600118 (codigo integer, nombre varchar(250), desde varchar(8), hasta varchar(8), "
            "pais integer, codigo_dna varchar(50))");
    // The connection and the company are swapped before the objects below are built, and so are
    // put back after those objects are deleted.
    DBConn *previa = std::exchange(dbDNA, db);
    restauro_.push_back([previa] { dbDNA = previa; });
    const QString def = std::exchange(empresa_def, QString("ACME"));
    restauro_.push_back([def] { empresa_def = def; });
    reemplazo(restauro_, paises, db);
    reemplazo(restauro_, monedas, db);
    reemplazo(restauro_, condicion, db);
    reemplazo(restauro_, prorrateos, db);
    reemplazo(restauro_, bultos, db, db);
    reemplazo(restauro_, aduanas, db, db);
    reemplazo(restauro_, clientes, db, db);
    reemplazo(restauro_, Ciudades, db);
    reemplazo(restauro_, empresa, db);
    reemplazo(restauro_, mic, db);
    reemplazo(restauro_, crt, db);
    reemplazo(restauro_, afectaciones_crt, db);
    reemplazo(restauro_, mics_lista, db);
}

void EntornoCrt::TearDown()
{
    // Last in, first out: mics_lista goes first and dbDNA comes back last. If SetUp stopped early,
    // the list holds just the swaps already made.
    for (auto i = restauro_.rbegin(); i != restauro_.rend(); ++i)
        (*i)();
    restauro_.clear();
}

int EntornoCrt::empresa_propia(const QString &nombre, const std::vector<Numeracion> &numeraciones)
{
    empresa->inicializo();
    empresa->nombre = nombre;
    empresa->pais = 858;
    for (const Numeracion &n : numeraciones) {
        Numeracion_t *e = empresa->Numeraciones.add();
        e->pais = n.pais;
        e->crt = n.ultimo;
        e->formato_crt = n.formato;
    }
    // A failed save is recorded without stopping the helper, so the caller still receives the
    // code.
    const int cod = empresa->salvo();
    EXPECT_GT(cod, 0);
    return cod;
}

int EntornoCrt::cliente(const QString &nombre, int pais)
{
    clientes->inicializo();
    clientes->Nombre = nombre;
    clientes->Direccion = "D";
    clientes->ciudad = "C";
    clientes->Pais = pais;
    clientes->salvo(true);
    return clientes->Codigo;
}

int EntornoCrt::ciudad(const QString &nombre, int pais)
{
    Ciudades->inicializo();
    Ciudades->Nombre = nombre;
    Ciudades->Pais = pais;
    return Ciudades->SalvoCiudad();
}

int EntornoCrt::crt_guardado(const QString &numero, int emp, int remitente, const QString &creado, double bultos_)
{
    crt->inicializo();
    crt->Numero = numero;
    crt->empresa = emp;
    crt->remitente = remitente;
    crt->fecha_creado = convierto_fecha(creado);
    crt_lin_t *l = crt->add();
    l->linea = 1;
    l->bultos = bultos_;
    l->setDescripcion("CAJAS");
    crt->salvo();
    return crt->Codigo;
}

// Writes the manifest header, its link to the CRT and the carried line directly in SQL. Every call
// inserts a header too, so use a new cod_mic each time; 2 gives the number 'M2'.
void EntornoCrt::en_manifiesto(int cod_mic, int cod_crt, int linea)
{
    const QString m = QString::number(cod_mic), c = QString::number(cod_crt);
    ejecuto(db, "insert into TR600007 (codigo, numero, empresa) values (" + m + ", 'M" + m + "', 1)");
    ejecuto(db, "insert into TR600008 (codigo, cod_crt) values (" + m + ", " + c + ")");
    ejecuto(db, "insert into TR600009 (codigo, cod_crt, linea, bultos) values (" + m + ", " + c + ", " +
                    QString::number(linea) + ", 1)");
}
