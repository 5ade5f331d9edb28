/*
 * Declares a dialog whose list and buttons are public, so outside code can fill and drive them.
 */
#pragma once
// The manifest allocations of one CRT.
#include <QDialog>

class QPushButton;
class QTreeWidget;

class TfrmAfectacionesManifiestos : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAfectacionesManifiestos(QWidget *parent = nullptr);

    QTreeWidget *lista;
    QPushButton *btnPlanilla, *btnCancelar;

    void Planilla();
};
