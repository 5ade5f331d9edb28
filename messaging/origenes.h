#pragma once
// The accounts the voucher mails leave from (carga038 of the operational
// database): by name (the key), with the server's user, the server, the
// account's address and the default mark (`def` 1). No password is kept.
#include <QString>
#include <memory>

class DBConn;
class QComboBox;
class QTreeWidget;
template <class R>
class CatalogoPorNombre;

class origenes_t {
public:
    // Creates carga038 when missing.
    explicit origenes_t(DBConn *db);
    ~origenes_t();

    QString nombre;
    QString usuario;
    QString servidor;
    QString casilla;
    int def = 0;

    // Loads the account of that name; false (fields untouched) when none.
    bool cargo(const QString &nom);
    // Writes the fields under `nombre`, inserting the name first when new.
    void salvo();
    void bajo(const QString &nom);
    // No account remains the default.
    void elimino_predeterminadas();
    // Saves the loaded account as the only default one (`def` 1, every
    // other account's mark cleared), in one unit.
    void salvo_como_predeterminada();
    // Every name; the only one selected, else the last default one, else none.
    void cargo_combo(QComboBox *combo);
    // One row per account, by name: name, address, "Predeterminada" or "".
    void cargo_lista(QTreeWidget *lista);

private:
    std::unique_ptr<CatalogoPorNombre<origenes_t>> catalogo_;
};

extern origenes_t *origenes;
void creo_origenes(DBConn *dbMic);
