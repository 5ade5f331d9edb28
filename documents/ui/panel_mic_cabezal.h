#pragma once
// The manifest window's top panel: number, direction, company, transport
// mode, the three dates and the days of the trip, with how they are shown,
// read back and checked. It tells its window when the company, the number or
// the direction change, and asks it for the company's window.
#include <QWidget>
#include <functional>
#include <vector>

#include "core/ui/chequeos.h"
#include "documents/ui/panel_documento.h"
#include "documents/ui/pedido_maestro.h"

class QComboBox;
class QLineEdit;
class QToolButton;
class mic_t;

class panel_mic_cabezal_t : public QWidget, public PanelDocumento<mic_t> {
    Q_OBJECT
public:
    // `m`: the manifest whose number must not repeat.
    panel_mic_cabezal_t(mic_t &m, QWidget *parent = nullptr);

    QLineEdit *numero;
    QComboBox *tipo;
    QComboBox *empresa;
    QToolButton *btnModEmpresa;
    QComboBox *tipotransporte;
    QLineEdit *fecha, *fecha_llegada, *fecha_emision;
    QLineEdit *dias;
    // Brings the panel's page to the front before a check's message; set by the window.
    std::function<void()> al_frente;

    // The directions, the transport kinds (the box hidden when there is only
    // one) and the own companies, none chosen.
    void lleno_listas();
    // The stored number over any proposal; dates as the manifest has them.
    void muestro(const mic_t &m) override;
    void muestro_fechas(const mic_t &m);
    // "Dias" typed: the arrival is the crossing date plus the days.
    void llegada_por_dias();
    void leo(mic_t &m) const override;
    // The code of the own company chosen (the list carries it; a company of
    // another category may have the same name); 0 when none is chosen.
    int codigo_empresa() const;
    // The checks in the window's order: the number and the company; the
    // transport kind, the dates, the days and a repeated number; the
    // direction.
    std::vector<Chequeo> chequeos_identidad();
    std::vector<Chequeo> chequeos_fechas();
    std::vector<Chequeo> chequeos_tipo();

signals:
    // A field of the header changed.
    void cambio();
    // The company chosen changed, or the focus left its list.
    void empresa_cambio();
    void empresa_dejada();
    // The number's text changed.
    void numero_cambio();
    // The direction chosen changed.
    void tipo_cambio();
    // "Editar Empresa": the company the list shows, edited.
    void pido_empresa(PedidoMaestro &p);

protected:
    // Leaving the company; a double click puts today's date into a date field.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    mic_t &mic_;
};
