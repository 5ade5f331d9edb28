// The numbered upgrade steps of the operational database, 16 to 88, and the
// bodies of the steps that add tables, columns and indexes.
//
// Each statement is guarded (its engine error swallowed, the step goes on)
// unless it goes through `ejecuto`, whose error ends the step and the chain.
#include <iterator>

#include "core/actualizaciones.h"
#include "core/descripcion_tabla.h"
#include "core/tabla_maestra.h"

namespace {

using A = Actualizador;

// The same as two lines: "ALTER TABLE " tabla / "ADD " columna " " tipo.
void agrego_columna_en_dos_lineas(TVlxQuery &q, const QString &tabla, const QString &columna, const QString &tipo)
{
    A::intento(q, {"ALTER TABLE " + tabla, "ADD " + columna + " " + tipo});
}

// The columns the tables' descriptions declare with step `paso`
// (core/descripcion_tabla.h), as (table, column, type): the master-data
// tables and the documents (the CRT's, the manifest's) declare theirs.
struct ColumnaDelPaso {
    QString tabla, columna, tipo;
};
QList<ColumnaDelPaso> columnas_declaradas(TVlxQuery &q, int paso)
{
    QList<ColumnaDelPaso> r;
    for (const auto &[tabla, c] : columnas_del_paso(paso))
        r.append({tabla, c.nombre, descripcion_registrada(tabla)->tipo_sql(c, q)});
    return r;
}

// "alter table " tabla " add " c " " tipo for each declared column but those
// of `excepto`, each guarded; with `mayusculas` the step writes the column
// names in capitals.
void agrego_columnas_del_paso(TVlxQuery &q, int paso, const QStringList &excepto = {}, bool mayusculas = false)
{
    for (const ColumnaDelPaso &c : columnas_declaradas(q, paso))
        if (!excepto.contains(c.columna, Qt::CaseInsensitive))
            A::agrego_columna(q, c.tabla, mayusculas ? c.columna.toUpper() : c.columna, c.tipo);
}

// Widens a text column where the engine allows it; nothing when the column
// is not there or already holds `largo` characters (it is never narrowed).
void amplio_columna(A &a, const QString &tabla, const QString &campo, int largo)
{
    if (!A::intento(a.act(), {"select " + campo + " from " + tabla + " where 1=0"}))
        return;
    if (!amplio_campo(tabla, campo, largo, &a.act()))
        a.mic().widenColumn(tabla, campo, largo);
}

void paso16(A &a) { agrego_columnas_del_paso(a.act(), 16); }

void paso19(A &a) { agrego_columnas_del_paso(a.act(), 19); }

void paso20(A &a) { agrego_columnas_del_paso(a.act(), 20); }

void paso21(A &a) { agrego_columnas_del_paso(a.act(), 21); }

void paso23(A &a) { A::agrego_columna(a.act(), "IMPTE006", "solodatos", "integer"); }

void paso36(A &a) { agrego_columnas_del_paso(a.act(), 36); }

void paso37(A &a) { agrego_columnas_del_paso(a.act(), 37); }

void paso38(A &a) { agrego_columnas_del_paso(a.act(), 38); }

void paso40(A &a)
{
    agrego_columnas_del_paso(a.act(), 40, {}, true);
    // Copying the box references from the reference database comes with the
    // print-box composition steps.
}

void paso41(A &a) { agrego_columnas_del_paso(a.act(), 41); }

void paso45(A &a)
{
    A::intento(a.act(), {"create table TR600118 (", "codigo integer,", "nombre varchar(20),", "desde varchar(8),",
                         "hasta varchar(8),", "pais integer,", "codigo_dna varchar(50))"});
}

void paso47(A &a)
{
    QStringList l = {"create table TR600015 (", "codigo integer,",       "orden integer,",
                     "numero varchar(17),",     "operacion varchar(1),", "calificador varchar(3),",
                     "tamano varchar(10),",     "lleno integer,",        "peso " + a.flotante() + ","};
    for (int i = 1; i <= 9; ++i)
        l << "precinto" + QString::number(i) + " varchar(15)" + (i < 9 ? "," : ")");
    A::intento(a.act(), l);
}

void paso48(A &a)
{
    A::intento(a.act(), {"create table TR600019 (", "codigo integer,", "conocimiento integer,", "linea integer,",
                         "contenedor varchar(17),", "operacion varchar(1),", "bultos " + a.flotante() + ",",
                         "numerado integer)"});
}

void paso49(A &a) { agrego_columnas_del_paso(a.act(), 49); }

void paso50(A &a)
{
    TVlxQuery &q = a.act();
    A::agrego_columna(q, "IMPTE001", "Imagen", "integer");
    A::intento(q, {"create table IMPTE009 (", "IDPlantilla integer not null", ", orden integer not null",
                   ", Linea varchar(200));"});
    A::intento(q, {"create unique index IMPTE009_PX on IMPTE009 (IDPlantilla, orden)"});
}

void paso51(A &a)
{
    TVlxQuery &q = a.act();
    // The legends go in only when the table is new, so a second run adds no second set.
    if (!A::intento(q, {"create table Tr000036 (", "leytip varchar(3),", "leynro integer,", "leydes varchar(85))"}))
        return;
    const struct {
        const char *tipo;
        int numero;
        const char *texto;
    } leyendas[] = {
        {"CRT", 1, "Primer original para el remitente. Unico válido para retirar las mercancías"},
        {"CRT", 2, "Segundo original para acompañar las mercancías. No válido para Zezezi"},
        {"CRT", 3, "Tercer Original para el porteador"},
        {"MIC", 1, "1a Vía - Alfådenga de Partida / Original - Zezezi de Partida"},
        {"MIC", 2, "2a Vía - Alfådenga de Saída / Duplicado - Zezezi de Salida"},
        {"MIC", 3, "3a Via Alfadenga /Triplicado"},
        {"MIC", 4, "4a Vía - Alfådenga de Destino / Cuatriplicado - Zezezi de Destino"},
        {"MIC", 5, "5a Vía - Transportador / Quintuplicado - Porteador"},
    };
    for (const auto &l : leyendas)
        A::ejecuto(q, {"insert into Tr000036 values(" + q.StrQuoted(QString::fromUtf8(l.tipo)) + ", " +
                       QString::number(l.numero) + ", " + q.StrQuoted(QString::fromUtf8(l.texto)) + ")"});
}

void paso52(A &a)
{
    TVlxQuery &q = a.act();
    A::intento(q, {"create table IMPTE010 (", "IDPlantilla integer not null", ", campo integer not null",
                   ", orden integer not null", ", Linea varchar(200));"});
    A::intento(q, {"create unique index IMPTE010_PX on IMPTE010 (IDPlantilla, campo, orden)"});
}

void paso53(A &a)
{
    A::intento(a.act(), {"create table TR600126 (", "linea integer,", "orden integer,", "imagen integer,",
                         "secuencial integer,", "estado integer,", "operacion varchar(1))"});
}

void paso54(A &a) { agrego_columnas_del_paso(a.act(), 54); }

void paso55(A &a) { agrego_columnas_del_paso(a.act(), 55); }

void paso56(A &a)
{
    TVlxQuery &q = a.act();
    A::intento(q, {"create table TR600127 (", "cod_crt integer,", "linea integer,", "orden integer,",
                   "texto varchar(250))"});
    A::intento(q, {"create unique index TR600127_PX on TR600127 (cod_crt, linea, orden)"});
}

void paso57(A &a)
{
    agrego_columna_en_dos_lineas(a.act(), "config01", "userDna", "varchar(25)");
    agrego_columna_en_dos_lineas(a.act(), "config01", "pwdDna", "varchar(25)");
}

void paso58(A &a)
{
    for (const ColumnaDelPaso &c : columnas_declaradas(a.act(), 58))
        agrego_columna_en_dos_lineas(a.act(), c.tabla, c.columna, c.tipo);
}

void paso59(A &a) { agrego_columnas_del_paso(a.act(), 59); }

void paso60(A &a)
{
    for (const ColumnaDelPaso &c : columnas_declaradas(a.act(), 60))
        agrego_columna_en_dos_lineas(a.act(), c.tabla, c.columna, c.tipo);
}

void paso61(A &a)
{
    agrego_columna_en_dos_lineas(a.act(), "config01", "verifico_clienteDuplicado", "integer");
    A::ejecuto(a.act(), {"UPDATE config01 SET", "verifico_clienteDuplicado = 1", " where 1 = 1"});
}

void paso63(A &a)
{
    // The CRT's construction may have added the column already: the creation
    // dates are filled wherever they are still missing either way.
    agrego_columnas_del_paso(a.act(), 63);
    A::intento(a.act(), {"UPDATE TR600004 SET", "fecha_creado = fechaemision", " where fecha_creado is null"});
}

void paso65(A &a)
{
    TVlxQuery &q = a.act();
    agrego_columnas_del_paso(q, 65);
    // 840: the US dollar.
    A::intento(q, {"UPDATE TR600004 SET", "monedaFlete = 840", ",monedaSeguro = 840", " where 1 = 1"});
}

void paso66(A &a)
{
    // On the customs reference database, in a transaction of its own.
    if (!a.dna())
        return;
    TVlxQuery &d = *a.dna();
    DBConn::Transaction tx(*d.Database());
    if (!d.verificar_campo("tieneVariasLineas", "IMPTE008", ftInteger, 0))
        return;
    A::intento(d, {"UPDATE IMPTE008 SET", "tieneVariasLineas = 0", " where 1 = 1"});
    // Box 11 of the CRT is a box of several lines.
    A::intento(d, {"UPDATE IMPTE008 SET", "tieneVariasLineas = 1", "WHERE codigo_campo = " + d.StrQuoted("11"),
                   "AND documento = 2"});
}

void paso67(A &a)
{
    // The routes' customs office: the column the route object reads and writes
    // and the update right after sets.
    A::agrego_columna(a.act(), "TR600117", "aduana", "integer");
    A::intento(a.act(), {"update TR600117 set aduana = 0", " where 1 = 1"});
}

void paso68(A &a) { A::agrego_columna(a.act(), "IMPTE002", "FontSize", "integer"); }

// The clients' key column keeps one index: the plain one only where the
// unique TR600001PX does not stand.
bool sin_clave_clientes(A &a) { return !tiene_indice(indices_de(a.act().Database(), "TR600001"), "TR600001PX", true); }

void paso71(A &a)
{
    const bool clientes = sin_clave_clientes(a);
    // clang-format off
    for (const char *s : {"create index TR600004fx on TR600004 (codigo);",
                          "create index TR600003fx01 on TR600003 (numero,saldo);",
                          "create index TR600001fx02 on TR600001 (codigo);",
                          "create index TR600007fx02 on TR600007 (fecha_cruce,estado,numero,numero_dna,empresa,camion);",
                          "create unique index TR600019px on TR600019 (codigo,conocimiento,linea,contenedor);",
                          "create unique index TR600013px on TR600013 (codigo,orden);",
                          "create unique index TR600015px on TR600015 (codigo,orden);"})
        if (clientes || !QString(s).contains("TR600001"))
            A::intento(a.act(), {s});
    // clang-format on
}

void paso72(A &a)
{
    if (sin_clave_clientes(a))
        A::intento(a.act(), {"CREATE INDEX TR600001FX02 ON TR600001 (codigo);"});
}

void paso73(A &a)
{
    // A manifest table created by this build already has both columns: guarded.
    agrego_columnas_del_paso(a.act(), 73);
}

void paso74(A &a)
{
    TVlxQuery &q = a.act();
    agrego_columnas_del_paso(q, 74);
    A::intento(q, {"update TR600003 set valorDeclarado = valor", " where 1=1"});
}

void paso75(A &a)
{
    // nombre of the own customs offices goes from 20 to 250 characters.
    TVlxQuery &q = a.act();
    q.verificar_campo("nombreAux", "TR600118", ftString, 250);
    if (!A::intento(q, {"update TR600118 set nombreAux = nombre ", "where 1 = 1"}))
        return;
    // The drop, the new column and the copy back stand or fall together, so a
    // failure half-way never leaves the offices without their names; where the
    // drop fails, nombre stays as it was and nombreAux holds a copy.
    A::intento_unidad(q, {{"alter table TR600118 drop column nombre"},
                          {"alter table TR600118 add nombre varchar(250)"},
                          {"update TR600118 set nombre = nombreAux", "where 1=1"}});
}

void paso76(A &a)
{
    TVlxQuery &q = a.act();
    A::intento_todas(q, {{"alter table TR600007 add lastre integer"}, {"update TR600007 set lastre=1 ", "where 1=1"}});
    agrego_columnas_del_paso(q, 76, {"lastre"});
}

void paso77(A &a) { amplio_columna(a, "IMPTE006", "tipo", 240); }

void paso79(A &a) { amplio_columna(a, "TR600012", "texto", 240); }

void paso80(A &a)
{
    // The companies' invoicing flag, declared with this step; every company
    // that had none shows in invoicing.
    for (const ColumnaDelPaso &c : columnas_declaradas(a.act(), 80))
        A::intento_todas(a.act(), {{"alter table " + c.tabla + " add " + c.columna + " " + c.tipo},
                                   {"update " + c.tabla + " set " + c.columna + "=1", " where 1=1"}});
}

// The version column of the tables edited from several workstations, each
// declared with this step (columna_version); the rows stored so far start at 0.
void paso81(A &a) { agrego_columnas_del_paso(a.act(), kPasoVersion); }

// The per-seal operation of the manifests' seals (TR600013), declared with
// this step.
void paso82(A &a) { agrego_columnas_del_paso(a.act(), 82); }

// The version column of the own customs offices, the package kinds, the
// routes and the companies' numbering, declared with this step.
void paso83(A &a) { agrego_columnas_del_paso(a.act(), kPasoVersionCatalogos); }

// The version column of the consolidations (TR600121), declared with this step.
void paso84(A &a) { agrego_columnas_del_paso(a.act(), 84); }

// The version column of the personal document types (TR600112), declared
// with this step: the table lives in the customs reference database, so the
// column goes there (one built from data/ brings it already).
void paso85(A &a)
{
    if (a.dna())
        A::agrego_columna(*a.dna(), "TR600112", "version", "integer default 0 not null");
}

// Indexes that serve two growing reads: a company's manifests newest first
// (the finder, a date index whose fifth column is the company walks every
// other company's rows), and what every manifest allocates to one CRT line
// (the balance check reads the packages and the manifest from the index
// alone). Both are in the tables' descriptions for new databases.
void paso86(A &a)
{
    A::intento(a.act(), {"create index TR600007X03 on TR600007 (empresa,fecha_cruce,codigo)"});
    A::intento(a.act(), {"create index TR600009X03 on TR600009 (cod_crt,linea,codigo,bultos)"});
}

// A company's CRTs newest first: the CRT chooser's first rows come from this
// index at any number of CRTs. In the table's description for new databases.
void paso87(A &a) { A::intento(a.act(), {"create index TR600004X02 on TR600004 (empresa,codigo)"}); }

// The CRT header's balance flag (declared with this step), filled from its
// lines' flags, and the index of a company's CRTs with a balance newest
// first: the CRT chooser reads no CRT without one. The index is made on new
// databases once the column is there (indice_saldo_crt).
void paso88(A &a)
{
    TVlxQuery &q = a.act();
    agrego_columnas_del_paso(q, 88);
    A::intento(q, {"update TR600004 set saldo=case when exists (select 1 from TR600003 l where "
                   "l.numero=TR600004.codigo and l.saldo=1) then 1 else 0 end",
                   "where 1=1"});
    A::intento(q, {"create index TR600004X03 on TR600004 (empresa,saldo,codigo)"});
}

struct Entrada {
    int nro;
    PasoActualizacion paso;
};

// The chain, in order. An empty entry runs the body an upper subsystem
// registered for it (registro_paso: printing's in printing/pasos_impresion.cpp,
// the data repairs' in app/pasos_reparacion.cpp), or nothing; its number is
// still written.
constexpr Entrada kCadena[] = {
    {16, paso16},
    {17, nullptr},  // print-box composition created and first filled: printing's body
    {18, nullptr},  // duplicate CRT numbers removed: a data repair's body
    {19, paso19},
    {20, paso20},
    {21, paso21},
    {22, nullptr},  // image numbers of the CRTs on manifests: a data
                    // repair's body
    {23, paso23},
    {24, nullptr},  // box references: printing's body
    {25, nullptr},  // older page layouts into templates, box 3B: printing's body
    {26, nullptr},  // routes and invoice: printing's body
    {27, nullptr},  // boxes 15A/15B: printing's body
    {28, nullptr},  // box 3: printing's body
    {29, nullptr},  // box 8 of the MIC: printing's body
    {30, nullptr},  // nothing to do
    {31, nullptr},  // box 17 of the CRT: printing's body
    {32, nullptr},  // nothing to do
    {33, nullptr},  // box 8 of the CRT: printing's body
    {34, nullptr},  // box 18 of the CRT: printing's body
    {35, nullptr},  // box 22 of the CRT: printing's body
    {36, paso36},
    {37, paso37},
    {38, paso38},
    {39, nullptr},  // box 18, border: printing's body
    {40, paso40},
    {41, paso41},
    {42, nullptr},  // the default one: printing's body
    {43, nullptr},  // box 24 and PROP_ROL: printing's body
    {44, nullptr},  // box 40 of the MIC: printing's body
    {45, paso45},
    {46, nullptr},  // box 15 of the CRT split: printing's body
    {47, paso47},
    {48, paso48},
    {49, paso49},
    {50, paso50},
    {51, paso51},
    {52, paso52},
    {53, paso53},
    {54, paso54},
    {55, paso55},
    {56, paso56},
    {57, paso57},
    {58, paso58},
    {59, paso59},
    {60, paso60},
    {61, paso61},
    {62, nullptr},  // manifest CRT images from the numbered ones: a data
                    // repair's body
    {63, paso63},
    {64, nullptr},  // image history of the CRTs inside manifests: a data repair's body
    {65, paso65},
    {66, paso66},
    {67, paso67},
    {68, paso68},
    {69, nullptr},  // transport clients re-keyed to the
                    // invoicing codes: a data repair's body
    {70, nullptr},  // TIPO_ENVIO copied to the user's settings: a data repair's body
    {71, paso71},
    {72, paso72},
    {73, paso73},
    {74, paso74},
    {75, paso75},
    {76, paso76},
    {77, paso77},
    {78, nullptr},  // transport clients left without code get it back: a data repair's body
    {79, paso79},
    {80, paso80},
    {81, paso81},
    {82, paso82},
    {83, paso83},
    {84, paso84},
    {85, paso85},
    {86, paso86},
    {87, paso87},
    {88, paso88},
};

constexpr bool cadena_completa()
{
    int esperado = 16;
    for (const Entrada &e : kCadena)
        if (e.nro != esperado++)
            return false;
    return esperado == Actualizador::kUltimoPaso + 1;
}
static_assert(cadena_completa(), "the chain lists every step from 16 to the last once, in order");

}  // namespace

PasoActualizacion paso_actualizacion(int nro)
{
    const int i = nro - kCadena[0].nro;
    if (i < 0 || i >= int(std::size(kCadena)))
        return nullptr;
    return kCadena[i].paso;
}
