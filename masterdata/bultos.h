#pragma once
#include <QString>
#include <memory>

#include "core/vlx_query.h"

class QComboBox;
struct DescripcionTabla;

// Package types (DUA00016). The operational database keeps its own copy of the
// customs reference catalogue: each run adds the reference types it lacks (a
// new table at once, an existing one when the types are first read), and
// never overwrites a type it already has.
class bultos_t {
public:
    bultos_t(DBConn *db, DBConn *db_referencia);
    ~bultos_t();
    // DUA00016 of the operational database.
    static const DescripcionTabla &tabla();

    QString codigo;
    QString nombre;
    QString codExterno;
    QString codZezezi;
    bool granel = false;

    // Widths of the columns (the windows limit their edits to them).
    static constexpr int largo_codigo = 3, largo_nombre = 42, largo_externo = 3, largo_zezezi = 255;

    void inicializar();
    bool cargo(const QString &cod);
    // Inserts the loaded type. False, with the reason in ultimo_error(), when the
    // code is empty or already exists, or when the engine refuses the insert.
    bool alta();
    // Writes every field of the loaded type; false when the engine refuses it,
    // or when another workstation changed or deleted the type since it was
    // loaded (nothing is written; ultimo_error() says which).
    bool modificar();
    // Writes only the customs print code and the bulk flag of the loaded type
    // (the name and the external code stay as stored), refused the same way.
    bool modifico_impresion();
    bool eliminar(const QString &cod);
    bool existe(const QString &cod);
    // A single blank when no type has the code.
    QString doy_nombre(const QString &cod);
    QString doy_codigo(const QString &nom);
    QString doy_cod_zezezi(const QString &cod, bool desdeDNA);
    void cargo_combo_nombre(QComboBox *combo);
    void cargo_combo_codigo(QComboBox *combo);
    // Codes into the first combo and names into the second, row by row.
    void cargo_combo_codigoNombre(QComboBox *combo_codigo, QComboBox *combo_nombre);

    QString ultimo_error() const { return error_; }

    // Construction steps, public for the start-up log and the tests.
    bool existe_tabla();
    void creo_tabla();
    // Copies the reference types the operational copy lacks; the number copied.
    int sincronizo_desde_dna();

private:
    // The reference's new types copied, once a run, before the first read.
    void sincronizo_si_falta();
    bool ejecuto(const QStringList &lineas);
    bool actualizo(const QStringList &columnas);
    // The version of the type loaded last, and its code; -1: none (a new one,
    // or a table without it).
    int version_ = -1;
    QString cargado_;
    std::unique_ptr<TVlxQuery> cons;
    std::unique_ptr<TVlxQuery> consDNA;
    QString error_;
    bool por_sincronizar_ = false;
};

extern bultos_t *bultos;
