#pragma once
// "Lista de Configuradas": every template assignment, by company, country and document.
#include <QDialog>

class QTreeWidget;

class TfrmListaConfiguradas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmListaConfiguradas(QWidget *parent = nullptr);
    QTreeWidget *lstPlantillas;
    void cargo_form();
};
