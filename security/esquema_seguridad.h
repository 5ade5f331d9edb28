#pragma once
// The security database's creation, checks and upgrade steps.
#include <QString>
#include <QStringList>

class TSeguridadDatos;

// Creation, checks and upgrade steps of the security database. Statements run
// on the security connection; the version reached is recorded in secure_vlx of
// the operational database. Each creation or step runs in one transaction of
// the security connection; its DDL errors (another program sharing the
// database got there first) are ignored, the version is recorded after it.
class TEsquemaSeguridad {
public:
    explicit TEsquemaSeguridad(TSeguridadDatos &d) : d_(d) {}

    // Runs every check and pending step in order; true when the tables were
    // just created (the program must restart), false otherwise.
    bool verifico();

    bool existe_sistema();
    // Creates the tables, registers the program and the built-in administrator.
    void creo_tablas();
    bool existe_columna_passwrd();
    void migro_claves();
    bool existe_administrador();
    // The table of the highest ids ever given (users, groups), started at
    // the highest ids the tables hold.
    bool existen_ultimos_ids();
    void creo_ultimos_ids();
    void creo_administrador();
    void actualizo_seguridad_1();
    void actualizo_seguridad_2();
    void actualizo_seguridad_3();
    void actualizo_seguridad_4();
    void actualizo_seguridad_5();
    void actualizo_seguridad_6();
    // The unique keys of user and group ids.
    void actualizo_seguridad_7();
    // Unique names of users and groups, and of a program at one path. A
    // database holding repeated names gets them reported and stays at version
    // 7, so the step runs again at the next start once they are corrected.
    void actualizo_seguridad_8();

    // The last schema version.
    static constexpr int kUltimaVersion = 8;

    // What the steps could not do and the user must correct; the component
    // shows it.
    QStringList avisos;

private:
    // The statements of a step: the columns it adds, the indexes it creates.
    QStringList sql_columnas_del_paso(int paso) const;
    QStringList sql_indices_del_paso(int paso) const;
    // Runs a statement, ignoring its error; whether it ran.
    bool intento(const QString &sql);
    // Runs `pasos` in one transaction of the security connection, then records `version`.
    void paso(int version, const QStringList &sentencias);

    TSeguridadDatos &d_;
};
