#include "app/programa/acciones_registro.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

#include "core/mensajes.h"
#include "core/ui/frmpedir.h"

QWidget *duenio() { return QApplication::activeWindow(); }

void aviso_grabado(const QString &texto)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *principal = qobject_cast<QMainWindow *>(w))
            principal->statusBar()->showMessage(texto, 20000);
}

void elimino(const Elijo &elijo, const SobreElegido &pregunto, const std::function<void(const Elegido &)> &borro)
{
    const std::optional<Elegido> e = elijo();
    if (!e || !pregunto(*e))
        return;
    borro(*e);
}

Elijo por_nombre(const QString &titulo, const QString &etiqueta, const std::function<void(QComboBox *)> &llenar,
                 const std::function<int(const QString &)> &codigo)
{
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
        return Elegido{cod, nombre};
    };
}

bool pregunto_eliminar(const QString &texto) { return dialogos().mensaje(TipoMensaje::Informacion, texto, true); }

SobreElegido pregunta(const QString &texto)
{
    return [texto](const Elegido &e) { return pregunto_eliminar(texto + e.nombre + "?"); };
}
