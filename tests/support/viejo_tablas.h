#pragma once
// A database of the older table layout, as the previous generation of the
// program left it, and the global objects the migration and the repair steps
// save through, on a test's operational database and its reference database.
#include <memory>

class DBConn;
class clientes_t;
class propietarios_t;
class chofer_t;
class semis_t;
class camiones_t;
class empresa_t;
class ciudades_t;
class crt_t;
class mic_t;
class TPaises;
class Tipo_Doc_Personal_t;
class deposito_def_t;

// The reference catalogues the copy reads: countries with prefixes
// (URUGUAY 858 "UY", ARGENTINA 32 "AR", BRASIL 76 "BR"), personal document
// types (customs codes 1 to 3) and a default deposit for office 10, in the
// reference database `dna`.
void creo_referencias_viejas(DBConn *dna);

// The older tables with a small installation: three clients (one with a
// document, one named nowhere else), two owners, a driver of a 300-character
// name, a semi-trailer and a truck, two companies with numbering, four CRTs
// (one on no manifest, one on two manifests, one of an unknown company) with
// their lines, and three manifests (one numbered, states 3 and 4).
void creo_tablas_viejas(DBConn *db);

// While it lives, the globals (clientes, crt, mic, paises...) are objects on
// the database that holds their tables (`db` the operational one, `dna` the
// reference one); it puts nullptr back when it goes.
class ObjetosDePrueba {
public:
    ObjetosDePrueba(DBConn *db, DBConn *dna);
    ~ObjetosDePrueba();
    ObjetosDePrueba(const ObjetosDePrueba &) = delete;
    ObjetosDePrueba &operator=(const ObjetosDePrueba &) = delete;

private:
    std::unique_ptr<TPaises> paises_;
    std::unique_ptr<Tipo_Doc_Personal_t> tipos_;
    std::unique_ptr<deposito_def_t> depositos_;
    std::unique_ptr<clientes_t> clientes_;
    std::unique_ptr<propietarios_t> propietarios_;
    std::unique_ptr<chofer_t> chofer_;
    std::unique_ptr<semis_t> semis_;
    std::unique_ptr<camiones_t> camiones_;
    std::unique_ptr<empresa_t> empresa_;
    std::unique_ptr<ciudades_t> ciudades_;
    std::unique_ptr<crt_t> crt_;
    std::unique_ptr<mic_t> mic_;
};
