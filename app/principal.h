#pragma once
#include <QMainWindow>

// The main window: carries the action list, the menus and the tool bars.
class TPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TPrincipal(QWidget *parent = nullptr);
    void Actualizar() {}
    void crear_menues() {}
};

extern TPrincipal *Principal;
