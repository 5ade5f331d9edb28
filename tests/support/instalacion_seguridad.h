#pragma once
#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QTemporaryDir>
#include <memory>

#include "core/dbconn.h"
#include "security/ui/security.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"

// An operational database reached through a data source of its own, as the
// program reaches it, on either engine; and the starts of the program on it.
class InstalacionSeguridad {
public:
    explicit InstalacionSeguridad(Motor m);
    ~InstalacionSeguridad();

    const QString &dsn() const { return dsn_; }
    // A connection of its own to the database (as dbMic is for a start).
    std::unique_ptr<DBConn> conecto() const;

    // One start of the program: a main window with its menu bar and the
    // component, initialised with the scripted logins (user, password; an
    // empty user name cancels).
    struct Arranque {
        std::unique_ptr<DBConn> operativa;
        std::unique_ptr<QMainWindow> ventana;
        TSecurity *seg = nullptr;
        QList<QPair<QString, QString>> logins;
        int logins_pedidos = 0;
        QStringList items_menu() const;
    };
    std::unique_ptr<Arranque> arranco(QList<QPair<QString, QString>> logins = {}, bool inicializo = true);

    // Security switched on with the fixed credentials and the tables created
    // by the next start; the built-in administrator's password changed to
    // `clave_admin`.
    void preparo_seguridad(const QString &clave_admin = "Admin.2026");

    QString valor(const QString &sql) const;
    void ejecuto(const QString &sql) const;
    // A user with the password `clave` (coded, in both password columns),
    // no mail, last changed on `fecha` (yyyymmdd).
    void agrego_usuario(int id, const QString &usuario, const QString &clave, const QString &descripcion,
                        const QString &fecha) const;

    static constexpr const char *kRuta = "/opt/velantrix/carvant";

private:
    Motor motor_;
    QTemporaryDir dir_;
    QString dsn_, base_pg_;
    std::unique_ptr<DBConn> consulta_;
};
