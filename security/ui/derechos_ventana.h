#pragma once
// Applies the user's rights to the controls of a window.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include "security/derechos.h"

class QWidget;
class TDerechos;

// Sets the registered controls of a window to their allowed or denied
// values. A control that a right denies is watched: when the window's own
// code enables or shows it again, the denied value goes back at once, so no
// scan of the window is needed on every paint.
class TDerechosVentana : public QObject {
    Q_OBJECT
public:
    explicit TDerechosVentana(TDerechos &derechos, QObject *parent = nullptr);

    // Applies the rights to the window (its entry by its object name, any
    // letter case). Controls are looked up among the window's descendants
    // (widgets and actions) by object name; the last in order wins.
    void aplico(QWidget *ventana);
    // Forgets the watched controls (after the rights were loaded again).
    void olvido();

    // The default rule for registering a control.
    static void doy_propiedad_defecto(QObject *control, const QString &texto, QString &propiedad, QString &si,
                                      QString &no);

private slots:
    void cambio_propiedad();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Sets one value; true when the control knows the property.
    bool fijo(QObject *control, const TFormComponent &c, bool permitido);
    void vigilo(QObject *control, const TFormComponent &c);
    void reaplico(QObject *control);

    TDerechos &derechos_;
    // Denied controls and the entries that apply to them.
    struct Vigilado {
        QPointer<QObject> control;
        QList<TFormComponent> entradas;
    };
    QHash<QObject *, Vigilado> vigilados_;
    bool aplicando_ = false;
};
