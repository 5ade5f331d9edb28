/*
 * Shows, checks and reads back the officialisation date and time of a manifest, kept there as one
 * "yyyyMMddhhnnss" text and here as two masked fields. The emptiness of the date decides the rest:
 * without it the time is neither checked nor stored. Reading back expects the checks to have
 * passed, and a hidden group takes no part in showing, checking or reading.
 */
#include "documents/ui/panel_mic_oficializacion.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "core/ui/controles.h"
#include "documents/mic.h"
#include "documents/ui/controles_mic.h"

panel_mic_oficializacion_t::panel_mic_oficializacion_t(QWidget *parent) : QGroupBox("Oficializacion", parent)
{
    setObjectName("oficializacion");
    fecha_ofi = edit_fecha_opcional(this, "fecha_ofi");
    hora_ofi = edit_hora(this, "hora_ofi");
    chkOficializar = casilla(this, "chkOficializar", "Oficializar Lastre");
    auto *h = new QHBoxLayout(this);
    // One row under its title, tight enough to stand with the offices beside
    // the vehicle group without making the panel taller.
    h->setContentsMargins(h->contentsMargins().left(), 2, h->contentsMargins().right(), 2);
    h->addWidget(new QLabel("Fecha:", this));
    h->addWidget(fecha_ofi);
    h->addWidget(new QLabel("Hora:", this));
    h->addWidget(hora_ofi);
    h->addWidget(chkOficializar);
    h->addStretch();
    sigo_valores(this, {fecha_ofi, hora_ofi, chkOficializar}, [this] { emit cambio(); });
}

// Cuts by fixed positions: "20240315093000" shows as 15/03/2024 and 09:30:00.
void panel_mic_oficializacion_t::muestro(const QString &m)
{
    fecha_ofi->setText(m.mid(6, 2) + "/" + m.mid(4, 2) + "/" + m.mid(0, 4));
    hora_ofi->setText(m.mid(8, 2) + ":" + m.mid(10, 2) + ":" + m.mid(12, 2));
}

void panel_mic_oficializacion_t::muestro(const mic_t &m)
{
    // isHidden() rather than !isVisible(): a group on a tab page not in front is not visible, yet
    // still counts as shown.
    if (!isHidden() && !m.FechaOficializacion.isEmpty())
        muestro(m.FechaOficializacion);
}

bool panel_mic_oficializacion_t::fecha_vacia() const
{
    return texto_mascara(fecha_ofi).remove('/').trimmed().isEmpty();
}

QString panel_mic_oficializacion_t::fecha_leida() const
{
    // The pattern wants every digit typed; QDate then rejects days the calendar lacks, so
    // 31/02/2024 matches but gives an empty text.
    static const QRegularExpression re("^(\\d{2})/(\\d{2})/(\\d{4})$");
    const auto m = re.match(texto_mascara(fecha_ofi));
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return d.isValid() ? d.toString("yyyyMMdd") : QString();
}

QString panel_mic_oficializacion_t::hora_leida() const
{
    static const QRegularExpression re("^(\\d{2}):(\\d{2}):(\\d{2})$");
    const auto m = re.match(texto_mascara(hora_ofi));
    if (!m.hasMatch() || m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59 || m.captured(3).toInt() > 59)
        return {};
    return m.captured(1) + m.captured(2) + m.captured(3);
}

std::vector<Chequeo> panel_mic_oficializacion_t::chequeos(const std::function<void()> &al_frente)
{
    // Each condition is true when the field is wrong, and reads the fields when it is run, not
    // when the list is built.
    return {
        {[this] { return !isHidden() && !fecha_vacia() && fecha_leida().isEmpty(); },
         "Fecha de Oficializacion Invalida", fecha_ofi, al_frente},
        {[this] { return !isHidden() && !fecha_vacia() && hora_leida().isEmpty(); }, "Hora de Oficializacion Invalida",
         hora_ofi, al_frente},
    };
}

void panel_mic_oficializacion_t::leo(mic_t &m) const
{
    if (isHidden())
        return;
    if (fecha_vacia()) {
        m.FechaOficializacion.clear();
        // The box counts only without a date; with one typed, the moment is stored and tipo_reg
        // stays as it was.
        if (chkOficializar->isChecked()) {
            m.tipo_reg = "O";
            m.modificado = true;
        }
        return;
    }
    m.FechaOficializacion = fecha_leida() + hora_leida();
}
