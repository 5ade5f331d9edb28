/*
 * Deletes a picked record and builds the picks and questions that the record actions are put
 * together from. por_nombre, por_item and pregunta only return closures; their windows open later,
 * when elimino or the modifico template calls them. An empty pick or a refused question ends
 * elimino before anything is deleted, and a failed delete ends in the error box.
 */
#include "app/programa/acciones_registro.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

#include "core/dberror.h"
#include "core/errores_motor.h"
#include "core/mensajes.h"
#include "core/ui/frmpedir.h"
#include "masterdata/bajas_maestras.h"

QWidget *duenio() { return QApplication::activeWindow(); }

void aviso_grabado(const QString &texto)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *principal = qobject_cast<QMainWindow *>(w))
            principal->statusBar()->showMessage(texto, 20000);
}

QString texto_no_eliminado(const QString &que, const QString &nombre, const std::exception &e)
{
    // The reason as the user reads it: a database failure in Spanish first.
    QString motivo;
    if (auto *d = dynamic_cast<const DbError *>(&e))
        motivo = explico_error_motor(*d);
    else if (auto *a = dynamic_cast<const AppError *>(&e))
        motivo = explico_texto_motor(a->message());
    else
        motivo = texto_excepcion(e);
    return QString::fromUtf8("No se eliminó ") + que + " " + nombre + ": " + motivo;
}

void elimino(const QString &accion, const Elijo &elijo, const SobreElegido &pregunto)
{
    // Looked up before the pick and outside the try: an exception here goes to the caller before
    // any window opens.
    const BajaMaestra &baja = baja_maestra(accion);
    const std::optional<Elegido> e = elijo();
    if (!e || !pregunto(*e))
        return;
    try {
        // Code 12 is passed as "12"; code 0 means the pick carried none, so the chosen text is the
        // key.
        baja.elimino(e->codigo != 0 ? QString::number(e->codigo) : e->nombre);
    } catch (const std::exception &x) {
        muestro_error(texto_no_eliminado(baja.que, e->nombre, x));
    }
}

Elijo por_nombre(const QString &titulo, const QString &etiqueta, const std::function<void(QComboBox *)> &llenar,
                 const std::function<int(const QString &)> &codigo)
{
    // Captures by copy, because the closure runs after the reference parameters may be gone.
    return [=]() -> std::optional<Elegido> {
        QString nombre;
        if (!Tfrmpedir::pido(titulo, etiqueta, llenar, &nombre, nullptr, duenio()))
            return std::nullopt;
        const int cod = codigo(nombre);
        if (cod <= 0)
            return std::nullopt;
        return Elegido{cod, nombre};
    };
}

Elijo por_item(const QString &titulo, const QString &etiqueta, const std::function<void(QComboBox *)> &llenar)
{
    return [=]() -> std::optional<Elegido> {
        QString nombre;
        int cod = 0;
        if (!Tfrmpedir::pido(titulo, etiqueta, llenar, &nombre, &cod, duenio()))
            return std::nullopt;
        // Unlike por_nombre, a code of 0 is let through, which elimino answers by deleting by
        // name.
        return Elegido{cod, nombre};
    };
}

bool pregunto_eliminar(const QString &texto) { return dialogos().mensaje(TipoMensaje::Informacion, texto, true); }

SobreElegido pregunta(const QString &texto)
{
    return [texto](const Elegido &e) { return pregunto_eliminar(texto + e.nombre + "?"); };
}
