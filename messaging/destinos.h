#pragma once
// The recipients of the voucher mails (carga037 of the operational
// database): a person at a border customs office, by name (the key), with
// an e-mail address and the office's code.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class DBConn;
template <class R>
class CatalogoPorNombre;

class destinos_t {
public:
    // Creates carga037 when missing.
    explicit destinos_t(DBConn *db);
    ~destinos_t();

    QString nombre;
    QString casilla;
    int frontera = 0;

    // Loads the recipient of that name; false (fields untouched) when none.
    bool cargo(const QString &nom);
    // Writes the fields under `nombre`, inserting the name first when new.
    void salvo();
    void bajo(const QString &nom);
    // Renames the recipient `anterior` to the current `nombre` and writes the
    // other fields, in one unit. Refused (AppError, nothing changed) when
    // another recipient has that name already or `anterior` does not exist.
    void renombro(const QString &anterior);
    // Whether a recipient has that name.
    bool existe(const QString &nom);
    // Every name, in the catalogue's order.
    QStringList nombres();
    // One row per recipient, by name: name, address, customs office name.
    QList<QStringList> filas();

private:
    std::unique_ptr<CatalogoPorNombre<destinos_t>> catalogo_;
};

extern destinos_t *destinos;
void creo_destinos(DBConn *dbMic);
