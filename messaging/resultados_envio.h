#pragma once
// The results of one send as the send window shows them: one row per pending
// manifest (its picture and its "Respuesta" text) and, per manifest key, the
// answer lines "Ver Detalle" lists. Kept apart from the window so that the
// application of the answers runs and is checked without one.
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

// The row pictures.
enum ImagenFilaEnvio {
    // clang-format off
    IMG_PENDIENTE = 0,    // a sheet of paper: not answered
    IMG_QUEMANDO = 1,     // a burning letter
    IMG_ERROR = 2,        // a red prohibition sign
    IMG_ACEPTADO = 3,     // a green tick
    IMG_SOBRE = 4,        // an envelope
    IMG_AVISO = 5,        // a yellow warning triangle: mixed or warning
};

struct FilaEnvio {
    QString numero;      // the manifest's own number (the row caption)
    int codigo = 0;      // the manifest key
    // clang-format on
    QString camion, numero_dna, operacion;
    QString respuesta;
    int imagen = IMG_PENDIENTE;
    bool marcada = true;
    // Customs accepted the manifest, with warnings or not, and refused
    // nothing of it: its voucher prints.
    bool aceptada = false;
};

struct LineaDetalle {
    int imagen = 0;
    QString texto;
};

class ResultadosEnvio {
public:
    QList<FilaEnvio> filas;

    // The last row whose caption is `numero`; -1 when none.
    int busco_item(const QString &numero) const;
    // Records one result (tipo 2 error, 3 success, 5 warning) on the row and
    // adds "texto detalle" to the answer lines of manifest `codigo`. A
    // warning after a success (the manifest still pending, say) turns the
    // row into a warning that shows both. Nothing at all is recorded without
    // a row.
    void seteo_resultado(int fila, const QString &texto, int tipo, const QString &detalle, int codigo);
    // Puts a message on the row whatever it showed before (a bad answer, a
    // failed send) and adds it to the manifest's answer lines.
    void marco_falla(int fila, const QString &texto, const QString &detalle, int codigo);

    const QList<LineaDetalle> detalles(int codigo) const { return detalles_.value(codigo); }
    void agrego_detalle(int codigo, int tipo, const QString &linea) { detalles_[codigo].append({tipo, linea}); }
    void limpio_detalles() { detalles_.clear(); }

    // Called when a row changed so the window can repaint it at once.
    std::function<void(int fila)> al_cambiar;

private:
    QHash<int, QList<LineaDetalle>> detalles_;
};
