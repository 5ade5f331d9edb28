#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "core/dbconn.h"
#include "support/base_prueba.h"

class IntermediarioDNA;

// The intermediary's own database ("WS"), apart from the operational and the
// reference ones: its five tables on one engine, an archive folder and the
// declarants' PKCS#12 folder. The default filling is one declarant enabled
// for the manifest and consolidation exchanges with a certificate of its own
// (a PKCS#12 under kClavePfx), one client (the serial every certificate of
// AutoridadPrueba::emito(cn) carries) and the client's authorization to sign
// for the declarant in both exchanges.
class BaseWs {
public:
    // clang-format off
    static constexpr const char *kNroDoc = "12345678";        // the representative of the send tests
    static constexpr const char *kSerialCliente = "0100";
    static constexpr const char *kSerialDeclarante = "0DEC";
    static constexpr const char *kCnDeclarante = "DECLARANTE";
    static constexpr const char *kPfx = "declarante.pfx";
    static constexpr const char *kClavePfx = "clave-pfx";
    static constexpr int kManifiesto = 8, kConsolida = 10;    // wsintercambio ids
    // clang-format on

    explicit BaseWs(Motor m = Motor::SQLite);
    ~BaseWs();
    BaseWs(const BaseWs &) = delete;
    BaseWs &operator=(const BaseWs &) = delete;

    Motor motor() const { return motor_; }
    // The test's own connection.
    DBConn *db() { return db_.get(); }
    // Opens the database for an intermediary.
    TDBParameters parametros() const;
    QString carpeta_archivo() const { return dir_.filePath("soapdna"); }
    QString carpeta_cert() const { return dir_.filePath("cert"); }
    // An intermediary on this database and these folders (made in the calling thread).
    std::unique_ptr<IntermediarioDNA> intermediario() const;

    // Empties the five tables and puts the default filling back.
    void lleno_por_defecto();

private:
    Motor motor_;
    QTemporaryDir dir_;
    QString ruta_, base_pg_;
    std::unique_ptr<DBConn> db_;
};
