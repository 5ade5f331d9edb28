#pragma once
#include <QApplication>
#include <QStringList>

// The application object: an exception that reaches the event loop is shown in
// the standard error box and the program goes on.
class TAplicacion : public QApplication {
public:
    TAplicacion(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Start-up from the start form to the shown main window. False when start-up
// failed: the main window was never shown and the program must end.
bool arranco_programa(const QStringList &argumentos);

// Runs the whole start-up and the message loop; the process's exit status.
int ejecuto_programa(int argc, char **argv);
