#pragma once
#include <QDialog>
#include <QStringList>

// "Envios de Webservices Aduaneros": the warning that the representative has
// no customs user or password. Fixed size, centred, one button "Aceptar".
class TFormAvisoUserPass : public QDialog {
    Q_OBJECT
public:
    explicit TFormAvisoUserPass(QWidget *parent = nullptr);

    // Its lines: what to set and where, and what the send does meanwhile.
    static QStringList textos();
    // Creates the window, shows it modally and releases it.
    static void muestro();
};
