#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "core/mensajes.h"
#include "support/qt_gtest.h"

// A dialog layer for tests: keeps every message and answers from a script.
// Questions without a scripted answer get `respuesta_defecto`.
class DialogosGrabados : public TDialogos {
public:
    struct Mensaje {
        TipoMensaje tipo;
        QString texto;
        bool pregunta;
    };

    DialogosGrabados() { instalo_dialogos(this); }
    ~DialogosGrabados() override { instalo_dialogos(nullptr); }

    bool mensaje(TipoMensaje tipo, const QString &texto, bool preguntar) override;
    void error_sistema(const QStringList &lineas) override { errores_sistema << lineas; }
    bool pido_texto(const QString &titulo, const QString &pregunta, QString &valor) override;
    bool pido_clave(const QString &titulo, const QString &pregunta, QString &valor) override
    {
        preguntas_clave << pregunta;
        return pido_texto(titulo, pregunta, valor);
    }
    QString archivo_abrir(const QString &, const QString &, const QString &) override { return siguiente_archivo(); }
    QString archivo_guardar(const QString &, const QString &, const QString &) override { return siguiente_archivo(); }
    QString directorio(const QString &, const QString &) override { return siguiente_archivo(); }
    RespuestaCambios pregunto_cambios(const QString &texto) override;

    QString siguiente_archivo() { return archivos.isEmpty() ? QString() : archivos.takeFirst(); }
    // The texts of all messages shown, in order.
    QStringList textos() const;
    QString ultimo() const { return mensajes.isEmpty() ? QString() : mensajes.last().texto; }

    QList<Mensaje> mensajes;
    QList<QStringList> errores_sistema;
    // clang-format off
    QList<bool> respuestas;        // answers to questions, in order
    // clang-format on
    bool respuesta_defecto = false;
    // answers to "save the changes?", in order; unscripted: discard
    QList<RespuestaCambios> respuestas_cambios;
    // clang-format off
    QStringList textos_a_ingresar; // answers to input boxes; empty = cancelled
    QStringList archivos;          // answers to file and folder dialogs
    QStringList preguntas_texto;   // prompts of the input boxes shown
    QStringList preguntas_clave;   // prompts of those that hid what was typed
    // clang-format on
};
