#pragma once
#include <QDialog>

class QComboBox;
class QPushButton;
class QTreeWidget;
class Consolidado_t;

// "Envio de Consolidado a DNA": sends one consolidation with a pending action,
// loaded into `c`, signed with the representative's certificate of the chosen
// company, and lists the answer. One send per window.
class TfrmEnvConsDna : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEnvConsDna(Consolidado_t &c, QWidget *parent = nullptr);

    QComboBox *consolidados, *empresa;
    QTreeWidget *respuestas;
    QPushButton *enviar, *BitBtn2;

    void enviarClick();

private:
    // Loads the chosen consolidation, sends it and lists the answer; throws on failure.
    void envio(int cod);

    Consolidado_t &c_;
};
