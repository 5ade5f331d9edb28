/*
 * Gives each parameterized test its database and creates small tables from a column definition and
 * literal rows. The named helpers fix the column lists, and creo_tabla() counts the rows back, so
 * a faulty fixture shows up at its creation.
 */
#include "support/tablas_prueba.h"

void PruebaEnMotor::SetUp()
{
    SALTO_SIN_POSTGRES(GetParam());
    base = std::make_unique<BasePrueba>(GetParam());
    db = base->db();
}

DBConn *PruebaEnMotor::db_dna()
{
    // Made once per test; later calls return the same connection.
    if (!base_dna_)
        base_dna_ = std::make_unique<BasePrueba>(GetParam());
    return base_dna_->db();
}

void creo_tabla(DBConn *db, const QString &definicion, const QStringList &filas)
{
    ejecuto(db, "create table " + definicion);
    // The name is the text before the first space: "T (a integer)" gives "T", but "T(a integer)"
    // would give "T(a". Rows are pasted in as SQL, so text needs its own quotes.
    const QString nombre = definicion.section(' ', 0, 0);
    for (const QString &f : filas)
        ejecuto(db, "insert into " + nombre + " values (" + f + ")");
    EXPECT_EQ(valor(db, "select count(*) from " + nombre), QString::number(filas.size())) << nombre.toStdString();
}

void creo_paises(DBConn *db, const QStringList &filas)
{
    creo_tabla(db, "DUA00007 (codigo integer, nombre varchar(100), tipo integer, pais varchar(2), region integer)",
               filas);
}

void creo_tipos_documento(DBConn *db, const QStringList &filas)
{
    creo_tabla(db, "TR600112 (codigo integer, pais integer, Cod_doc varchar(20), Nombre varchar(100))", filas);
}

void creo_tablas_menu(DBConn *db)
{
    ejecuto(db,
            "create table TRMENU01 (id integer, padre integer, caption varchar(60), idioma varchar(2), "
            "nombre varchar(60), evento varchar(60), tipo varchar(20), visible integer, imagen integer, "
            "imagen_disab integer, barra_hija integer, fila integer)");
    ejecuto(db, "create table TRMENU02 (id integer, idioma varchar(2), caption varchar(60))");
    EXPECT_EQ(valor(db, "select count(*) from TRMENU01"), "0");
    EXPECT_EQ(valor(db, "select count(*) from TRMENU02"), "0");
}
