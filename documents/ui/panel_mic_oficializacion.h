#pragma once
// The officialisation group of a registered ballast manifest: the date and
// time of its crossing confirmation and "Oficializar Lastre".
#include <QGroupBox>
#include <functional>
#include <vector>

#include "core/ui/chequeos.h"
#include "documents/ui/panel_documento.h"

class QCheckBox;
class QLineEdit;
class mic_t;

class panel_mic_oficializacion_t : public QGroupBox, public PanelDocumento<mic_t> {
    Q_OBJECT
public:
    explicit panel_mic_oficializacion_t(QWidget *parent = nullptr);

    QLineEdit *fecha_ofi, *hora_ofi;
    QCheckBox *chkOficializar;

    // fecha_ofi and hora_ofi from "yyyyMMddhhnnss".
    void muestro(const QString &momento);
    // When shown: the manifest's officialisation moment, if it has one.
    void muestro(const mic_t &m) override;
    // Whether the date field holds nothing (the empty mask).
    bool fecha_vacia() const;
    // The typed date as "yyyyMMdd"; empty when it is not a date.
    QString fecha_leida() const;
    // The typed time as "hhnnss": every part typed and within its range
    // (00:00:00 is a valid time); empty otherwise.
    QString hora_leida() const;

    // When shown: a date typed must be a date and then its time a time
    // (`al_frente` brings the group's page to the front first).
    std::vector<Chequeo> chequeos(const std::function<void()> &al_frente);
    // When shown: the moment typed, or none; with none and "Oficializar
    // Lastre" ticked the manifest is marked for its officialisation.
    void leo(mic_t &m) const override;

signals:
    // The date, the time or the box changed.
    void cambio();
};
