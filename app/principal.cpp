/*
 * Sets up the main window's identity: its object name and displayed title.
 */
#include "app/principal.h"

#include <QApplication>

TPrincipal *Principal = nullptr;

TPrincipal::TPrincipal(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("Principal");
    setWindowTitle("Doveziruv");
    QApplication::setApplicationDisplayName("Doveziruv");
}
