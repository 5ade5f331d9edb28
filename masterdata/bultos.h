#pragma once
#include <QString>
#include <QStringList>
#include <memory>

#include "core/vlx_query.h"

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
    // Inserts the loaded type. Refused (AppError) when the code is empty or
    // already exists; DbError when the engine refuses the insert.
    void alta();
    // Writes every field of the loaded type. Refused (AppError, nothing
    // written) when another workstation changed or deleted the type since it
    // was loaded; DbError when the engine refuses it.
    void modificar();
    // Writes only the customs print code and the bulk flag of the loaded type
    // (the name and the external code stay as stored), refused the same way.
    void modifico_impresion();
    // DbError when the engine refuses the delete.
    void eliminar(const QString &cod);
    // Deletes the type after clearing the references the documents registered
    // for package kinds (a CRT line's kind, ...; core/referencias.h), in one unit.
    void elimino_con_referencias(const QString &cod);
    bool existe(const QString &cod);
    // A single blank when no type has the code.
    QString doy_nombre(const QString &cod);
    QString doy_codigo(const QString &nom);
    QString doy_cod_zezezi(const QString &cod, bool desdeDNA);
    // The names in alphabetical order / the codes in the table's order; empty
    // ones left out.
    QStringList nombres();
    QStringList codigos();
    // Every type's code and name, the same type at the same position in both.
    struct CodigosNombres {
        QStringList codigos, nombres;
    };
    CodigosNombres codigos_y_nombres();

    // Construction steps, public for the start-up log and the tests.
    bool existe_tabla();
    void creo_tabla();
    // Copies the reference types the operational copy lacks; the number copied.
    int sincronizo_desde_dna();

private:
    // The reference's new types copied, once a run, before the first read.
    void sincronizo_si_falta();
    void actualizo(const QStringList &columnas);
    QStringList columna(const QStringList &lineas, const QString &campo);
    // The version of the type loaded last, and its code; -1: none (a new one,
    // or a table without it).
    int version_ = -1;
    QString cargado_;
    std::unique_ptr<TVlxQuery> cons;
    std::unique_ptr<TVlxQuery> consDNA;
    bool por_sincronizar_ = false;
};

extern bultos_t *bultos;
