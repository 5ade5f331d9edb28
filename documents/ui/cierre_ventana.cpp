/*
 * Decides whether a window with changes may close, lets Escape shut an open drop-down list, and
 * reports the user's edits through a callback.
 */
#include "documents/ui/cierre_ventana.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/mensajes.h"

bool cierro_sin_guardar(bool con_cambios, const std::function<void()> &guardo)
{
    if (!con_cambios)
        return true;
    switch (pregunto_guardar_cambios()) {
    case RespuestaCambios::Descartar: return true;
    // Answers false even after saving, so the caller gets no leave to close from this branch.
    case RespuestaCambios::Guardar: guardo(); return false;
    case RespuestaCambios::Volver: return false;
    }
    return false;
}

bool cierro_lista_abierta(QWidget *ventana, const QKeyEvent *e)
{
    if (e->key() != Qt::Key_Escape)
        return false;
    for (QComboBox *c : ventana->findChildren<QComboBox *>()) {
        if (c->view() && c->view()->isVisible()) {
            c->hidePopup();
            return true;
        }
    }
    return false;
}

void sigo_ediciones(QWidget *ventana, const std::function<void()> &marca)
{
    // These signals come from the user, not from setText, setCurrentIndex or setChecked, so
    // filling the window marks no change. Controls created after this call are not followed.
    for (QLineEdit *e : ventana->findChildren<QLineEdit *>())
        QObject::connect(e, &QLineEdit::textEdited, ventana, [marca] { marca(); });
    for (QComboBox *c : ventana->findChildren<QComboBox *>())
        QObject::connect(c, &QComboBox::activated, ventana, [marca] { marca(); });
    for (QCheckBox *c : ventana->findChildren<QCheckBox *>())
        QObject::connect(c, &QCheckBox::clicked, ventana, [marca] { marca(); });
}
