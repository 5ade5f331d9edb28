#pragma once
#include <QDialog>

class QLabel;
class QTreeWidget;

// "Errores y Mensajes de MIC/DTA": the customs errors stored for a manifest.
class Tpanta_err : public QDialog {
    Q_OBJECT
public:
    explicit Tpanta_err(QWidget *parent = nullptr);

    QLabel *mic;
    QTreeWidget *lista;

    // The manifest's number and its stored errors.
    void muestro(int codigo, const QString &numero);
};
