/*
 * Builds the data the CRT tests start from: manifest tables, allocations of CRT lines to
 * manifests, and saved CRTs. SetUp creates the tables before the objects and points the globals
 * crt and afectaciones_crt at them; guardo_crt then works through the global crt, so it needs
 * SetUp to have run.
 */
#include "crt_prueba.h"

void creo_tablas_manifiesto(DBConn *db)
{
    ejecuto(db,
            "create table TR600007 (codigo integer, numero varchar(20), empresa integer, numerado integer, "
            "version integer default 0)");
    ejecuto(db, "create table TR600008 (codigo integer, cod_crt integer)");
    ejecuto(db,
            "create table TR600009 (codigo integer, cod_crt integer, linea integer, bultos double precision, "
            "pesobruto double precision, valor double precision, monto_flete double precision, "
            "monto_seguro double precision)");
}

void asigno(DBConn *db, int mic, int cod_crt, int linea, double bultos, double peso, double valor_)
{
    const QString m = QString::number(mic), c = QString::number(cod_crt);
    // The manifest and its CRT row are added once, while each call adds another allocated line.
    if (valor(db, "select count(*) from TR600007 where codigo=" + m) == "0")
        ejecuto(db, "insert into TR600007 values (" + m + ", 'M" + m + "', 1, 0, 0)");
    if (valor(db, "select count(*) from TR600008 where codigo=" + m + " and cod_crt=" + c) == "0")
        ejecuto(db, "insert into TR600008 values (" + m + ", " + c + ")");
    // 17 significant digits bring a double back unchanged; the two closing zeros are the freight
    // and insurance amounts.
    ejecuto(db, QString("insert into TR600009 values (%1, %2, %3, %4, %5, %6, 0, 0)")
                    .arg(m, c)
                    .arg(linea)
                    .arg(bultos, 0, 'g', 17)
                    .arg(peso, 0, 'g', 17)
                    .arg(valor_, 0, 'g', 17));
}

void CrtEnMotor::SetUp()
{
    PruebaEnMotor::SetUp();
    // A skip in the base class returns from that function alone, so it has to be checked again
    // here.
    if (IsSkipped())
        return;
    creo_tablas_manifiesto(db);
    objeto = std::make_unique<crt_t>(db);
    afectaciones = std::make_unique<afectaciones_crt_t>(db);
    crt = objeto.get();
    afectaciones_crt = afectaciones.get();
}

void CrtEnMotor::TearDown()
{
    // The fixture owns both objects, so the globals are cleared before its members are destroyed.
    crt = nullptr;
    afectaciones_crt = nullptr;
}

int CrtEnMotor::guardo_crt(const QString &numero, int empresa, int lineas, int remitente, int destinatario)
{
    crt->inicializo();
    crt->Numero = numero;
    crt->empresa = empresa;
    crt->remitente = remitente;
    crt->destinatario = destinatario;
    for (int i = 1; i <= lineas; ++i) {
        crt_lin_t *l = crt->add();
        l->linea = i;
        l->bultos = 10;
        l->setDescripcion("LINEA " + QString::number(i));
    }
    crt->salvo();
    // Read after salvo, once the record is stored.
    return crt->Codigo;
}
