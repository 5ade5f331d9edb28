#pragma once
#include <QDialog>

class mic_t;
class QLabel;
class QLineEdit;
class QPushButton;

// "Descargar MIC": fetches a manifest registered at the customs authority by
// its customs number and stores it at once (state 5, numbered). Every result
// is written in the window's label; the window stays open for another number.
class TfrmDescargarMIC : public QDialog {
    Q_OBJECT
public:
    // `m`: the manifest object the window works on.
    explicit TfrmDescargarMIC(mic_t &m, QWidget *parent = nullptr);

    QLineEdit *edtDNA;
    QPushButton *btnDescargar;
    QLabel *lblResultado;

    void descargo();

private:
    void informo(const QString &texto, bool foco);
    mic_t &mic_;
};
