#pragma once
#include <QDate>
#include <QDialog>

class QLabel;

// The start form: version, holiday picture and progress of start-up.
class Tinicio : public QDialog {
    Q_OBJECT
public:
    explicit Tinicio(QWidget *parent = nullptr, const QDate &hoy = QDate::currentDate());
    void muestro_proceso(const QString &texto);
    // The holiday picture shows from 20 December to 6 January.
    static bool es_fiesta(const QDate &d);

    QLabel *lblProceso, *version, *opsys, *fiestas;
};
