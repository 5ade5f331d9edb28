#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/vlx_query.h"

// The last itinerary written for a departure city, destination city and
// customs office (TR600117), kept as up to three pieces of 240 characters.
struct DescripcionTabla;

class ruta_t {
public:
    explicit ruta_t(DBConn *db);
    ~ruta_t();
    static const DescripcionTabla &tabla();

    static constexpr int largo_pieza = 240;
    static constexpr int piezas = 3;
    static constexpr int largo_maximo = largo_pieza * piezas;  // the memo holds no more

    // The stored pieces into `ruta`, one line each; false (and `ruta` untouched)
    // when nothing is stored for exactly that office (0 = none; an own office
    // has a negative code).
    bool cargo(int lugar_partida, int lugar_destino, QStringList &ruta, int aduana);
    // Replaces the stored route in one unit: the lines joined by blanks and
    // trimmed, cut into pieces of 240 characters. False when the text is longer
    // than the three pieces hold (nothing is changed then). A route this
    // object looked up is written only while it is still what the look-up
    // found: one another workstation stored, changed or deleted meanwhile is
    // refused (AppError) and nothing is changed.
    bool salvo(int lugar_partida, int lugar_destino, const QStringList &ruta, int aduana);

    // The text a list of memo lines is stored as.
    static QString texto_unido(const QStringList &ruta);

private:
    std::unique_ptr<TVlxQuery> cons;
    // The version each route looked up had (-1: none was stored), by
    // departure, destination and office; only of a table that keeps versions.
    QHash<QString, int> versiones_;
    // Deletes the route looked up as version `v` (-1: none); raises the refusal
    // when it is no longer that.
    void borro_cargada(const QStringList &donde, int v);
};

extern ruta_t *ruta;
