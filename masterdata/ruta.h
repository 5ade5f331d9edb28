#pragma once
#include <QString>
#include <QStringList>
#include <memory>

#include "core/vlx_query.h"

// The last itinerary written for a departure city, destination city and
// customs office (TR600117), kept as up to three pieces of 240 characters.
class ruta_t {
public:
    explicit ruta_t(DBConn *db);
    ~ruta_t();

    static constexpr int largo_pieza = 240;
    static constexpr int piezas = 3;
    static constexpr int largo_maximo = largo_pieza * piezas;  // the memo holds no more

    // The stored pieces into `ruta`, one line each; false (and `ruta` untouched)
    // when nothing is stored for exactly that office (0 = none; an own office
    // has a negative code).
    bool cargo(int lugar_partida, int lugar_destino, QStringList &ruta, int aduana);
    // Replaces the stored route in one unit: the lines joined by blanks and
    // trimmed, cut into pieces of 240 characters. False when the text is longer
    // than the three pieces hold (nothing is changed then).
    bool salvo(int lugar_partida, int lugar_destino, const QStringList &ruta, int aduana);

    // The text a list of memo lines is stored as.
    static QString texto_unido(const QStringList &ruta);

private:
    std::unique_ptr<TVlxQuery> cons;
};

extern ruta_t *ruta;
