#pragma once
#include <QDialog>

class QComboBox;
class QPushButton;
class QTreeWidget;

// "Envio de Consolidado a DNA": sends one consolidation with a pending action,
// signed with the representative's certificate of the chosen company, and
// lists the answer. One send per window.
class TfrmEnvConsDna : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEnvConsDna(QWidget *parent = nullptr);

    QComboBox *consolidados, *empresa;
    QTreeWidget *respuestas;
    QPushButton *enviar, *BitBtn2;

    void enviarClick();
};
