/*
 * Gives a test a private, disposable WS database: the constructor prepares the engine, connects,
 * creates the tables, writes the declarant's PKCS#12 and loads the default rows. The test's own
 * connection and the intermediaries both take their settings from parametros(), so they work on
 * the same data. Certificate folder, SQLite file and archive path sit under one temporary
 * directory that goes away with the object.
 */
#include "support/ws_prueba.h"

#include <QDir>
#include <stdexcept>

#include "messaging/intermediario_dna.h"
#include "support/autoridad_prueba.h"
#include "support/odbc_entorno.h"

BaseWs::BaseWs(Motor m) : motor_(m), dir_(QDir::tempPath() + "/carvant-ws-XXXXXX")
{
    preparo_odbc_pruebas();
    if (m == Motor::SQLite)
        ruta_ = dir_.filePath("ws.db");
    else
        base_pg_ = creo_base_postgres();
    db_ = std::make_unique<DBConn>();
    if (!db_->Connect(parametros()))
        throw std::runtime_error(("no se pudo abrir la base WS de prueba: " + db_->lastError()).toStdString());
    // Only mensajes gets a generated key, whose syntax differs by engine; the default rows of the
    // other tables state their ids. wsdeclarantes.id is not a key, because the default filling
    // repeats id 1.
    const QString clave = m == Motor::SQLite ? "id integer primary key autoincrement" : "id serial primary key";
    for (const QString &t : {QString("wsintercambio (id integer primary key, nombre varchar(40))"),
                             QString("wsdeclarantes (id integer, tipo_doc integer, nro_doc varchar(20), intercambio "
                                     "integer, certserial varchar(64), pfxfile varchar(255), pfxpass varchar(100), "
                                     "vencimiento varchar(8))"),
                             QString("wsclientes (id integer primary key, certserial varchar(64), vencimiento "
                                     "varchar(8))"),
                             QString("wsautorizaciones (iddeclarante integer, idcliente integer, intercambio integer, "
                                     "tipo_firmado integer)"),
                             "mensajes (" + clave +
                                 ", hash varchar(40), fecha varchar(14), declarante integer, cliente integer, "
                                 "intercambio integer, userdna varchar(60), passdna varchar(60))"})
        ejecuto(db_.get(), "create table " + t);
    // QTemporaryDir creates only its root, so the subfolder must exist before the PKCS#12 is
    // written into it.
    QDir().mkpath(carpeta_cert());
    Emision e;
    e.sujeto = {{"C", "UY"}, {"CN", kCnDeclarante}};
    e.serie = QByteArray::fromHex(kSerialDeclarante);
    AutoridadPrueba::comun().emito(e)->p12(QDir(carpeta_cert()).filePath(kPfx), kClavePfx);
    lleno_por_defecto();
}

BaseWs::~BaseWs()
{
    // Members are destroyed after this body, so without the reset the connection object would
    // outlive the drop; PostgreSQL by default refuses to drop a database with open sessions.
    db_.reset();
    borro_base_postgres(base_pg_, true);
}

TDBParameters BaseWs::parametros() const
{
    // Only the location changes with the engine: Path for SQLite, Alias for PostgreSQL.
    TDBParameters p = IntermediarioDNA::parametros_ws();
    if (motor_ == Motor::SQLite)
        p.Path = ruta_;
    else
        p.Alias = cadena_postgres(base_pg_);
    return p;
}

std::unique_ptr<IntermediarioDNA> BaseWs::intermediario() const
{
    auto i = std::make_unique<IntermediarioDNA>(parametros());
    i->dir_archivo = carpeta_archivo();
    i->dir_cert = carpeta_cert();
    return i;
}

void BaseWs::lleno_por_defecto()
{
    DBConn *db = db_.get();
    // Deleting rows does not restart the mensajes counter on either engine, so a test must not
    // expect ids from 1 after a refill.
    for (const char *t : {"wsintercambio", "wsdeclarantes", "wsclientes", "wsautorizaciones", "mensajes"})
        ejecuto(db, QString("delete from ") + t);
    ejecuto(db, QString("insert into wsintercambio (id, nombre) values (%1, 'WS_MANIFIESTO'), (%2, 'WS_CONSOLIDA_DUA')")
                    .arg(kManifiesto)
                    .arg(kConsolida));
    // The send tests' representative, declarant 1 with document 12345678: the
    // manifest's message names its type "CI" (a text code, so 0), the
    // consolidation's by its number, 2.
    for (const int intercambio : {kManifiesto, kConsolida}) {
        // With the outer loop this gives four rows for declarant 1: exchange 8 with types 0 and 2,
        // then exchange 10 with the same two.
        for (const int tipo_doc : {0, 2})
            ejecuto(db, QString("insert into wsdeclarantes (id, tipo_doc, nro_doc, intercambio, certserial, pfxfile, "
                                "pfxpass, vencimiento) values (1, %1, '%2', %3, '%4', '%5', '%6', '')")
                            .arg(tipo_doc)
                            .arg(kNroDoc)
                            .arg(intercambio)
                            .arg(kSerialDeclarante, kPfx, kClavePfx));
        ejecuto(db, QString("insert into wsautorizaciones (iddeclarante, idcliente, intercambio, tipo_firmado) "
                            "values (1, 1, %1, 0)")
                        .arg(intercambio));
    }
    ejecuto(db,
            QString("insert into wsclientes (id, certserial, vencimiento) values (1, '%1', '')").arg(kSerialCliente));
}
