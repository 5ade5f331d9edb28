#pragma once
#include <QApplication>

// The application object: an exception that reaches the event loop is shown in
// the standard error box and the program goes on.
class TAplicacion : public QApplication {
public:
    TAplicacion(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Runs the whole start-up and the message loop; the process's exit status.
int ejecuto_programa(int argc, char **argv);
