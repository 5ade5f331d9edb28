#pragma once
#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>
#include <QStringList>

// The application object: an exception that reaches the event loop is shown in
// the standard error box and the program goes on.
class TAplicacion : public QApplication {
public:
    TAplicacion(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The platform's style, with each standard icon made once. Qt's style reads
// and decodes an icon's picture files every time the icon is asked for, and
// the menu bar and every tool bar (seventeen of them, most hidden) ask for the
// same extension arrow when they are made: that arrow is decoded only when
// first drawn. A standard icon depends only on the layout direction (the icon
// theme does not change during a run).
class EstiloPrograma : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icono, const QStyleOption *opcion = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    mutable QHash<int, QIcon> iconos_;
};

// What the application object needs before the start-up, made once per
// process: the program's style. TAplicacion's constructor calls it.
void preparo_aplicacion();

// Start-up from the start form to the shown main window. False when start-up
// failed: the main window was never shown and the program must end.
bool arranco_programa(const QStringList &argumentos);

// Runs the whole start-up and the message loop; the process's exit status.
int ejecuto_programa(int argc, char **argv);
