#pragma once
// The officialisation group of a registered ballast manifest: the date and
// time of its crossing confirmation and "Oficializar Lastre".
#include <QGroupBox>

class QCheckBox;
class QLineEdit;

class panel_mic_oficializacion_t : public QGroupBox {
    Q_OBJECT
public:
    explicit panel_mic_oficializacion_t(QWidget *parent = nullptr);

    QLineEdit *fecha_ofi, *hora_ofi;
    QCheckBox *chkOficializar;

    // fecha_ofi and hora_ofi from "yyyyMMddhhnnss".
    void muestro(const QString &momento);
    // Whether the date field holds nothing (the empty mask).
    bool fecha_vacia() const;
    // The typed date as "yyyyMMdd"; empty when it is not a date.
    QString fecha_leida() const;
    // The typed time as "hhnnss": every part typed and within its range
    // (00:00:00 is a valid time); empty otherwise.
    QString hora_leida() const;
};
