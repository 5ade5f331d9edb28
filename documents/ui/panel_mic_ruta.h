#pragma once
// The manifest window's "Ruta del Viaje" tab: the itinerary text, the exit
// and entry cities, the destination country's offices and operative places,
// the officialisation phone, the countries of passage and the authorized
// economic operators button, with how they are shown, read back and checked.
// An office lists its operative places here; the panel asks its window for
// the cities' window.
#include <QWidget>
#include <functional>
#include <vector>

#include "core/ui/chequeos.h"
#include "documents/ui/panel_documento.h"
#include "documents/ui/pedido_maestro.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class panel_mic_paises_paso_t;
class mic_t;

class panel_mic_ruta_t : public QWidget, public PanelDocumento<mic_t> {
    Q_OBJECT
public:
    static constexpr int kLargoRuta = 300;
    // The itinerary is stored converted in three pieces of 240 characters.
    static constexpr int kLargoPiezaRuta = 240;
    static constexpr int kLargoRutaConvertida = 3 * kLargoPiezaRuta;

    // `m`: the manifest whose countries of passage and authorized economic
    // operators the tab edits.
    panel_mic_ruta_t(mic_t &m, QWidget *parent = nullptr);

    QPlainTextEdit *ruta;
    QComboBox *ciudad_salida, *ciudad_entrada;
    QToolButton *SpeedButton8, *SpeedButton13, *SpeedButton9, *SpeedButton14;
    QComboBox *zezezi_entrada, *zezezi_destino, *lugar_op_entrada, *lugar_op_destino;
    QLineEdit *celular;
    panel_mic_paises_paso_t *paises;
    QPushButton *BotonOEA;
    // The countries of origin and destination chosen in the window, and what
    // brings the panel's page to the front; set by the window.
    std::function<int()> pais_origen, pais_destino;
    std::function<void()> al_frente;

    // The cities' and offices' lists of the countries, then the manifest's
    // choices, the itinerary, the phone and the countries of passage.
    void muestro(const mic_t &m) override;
    // The itinerary is read only when it fits its three pieces (a check refuses it otherwise).
    void leo(mic_t &m) const override;
    // The itinerary, the cities, the offices and operative places.
    std::vector<Chequeo> chequeos();
    // The operative places of the office chosen in `aduana`, none chosen.
    void lleno_lugares(QComboBox *aduana, QComboBox *lugar);
    // Another country chosen: its cities (and, for the destination, its
    // offices with no place chosen).
    void cambio_pais_origen();
    void cambio_pais_destino();

signals:
    // A field of the tab or its countries of passage changed.
    void cambio();
    // A city's "+" and "..." buttons: a new one, or the one the list shows edited.
    void pido_ciudad(PedidoMaestro &p);

private:
    void conecto();
    mic_t &mic_;
    // While the panel shows a manifest its own rules wait.
    bool mostrando_ = false;
    void agrego_ciudad(QComboBox *lista, int pais);
    void modifico_ciudad(QComboBox *lista, int pais);
    // The manifest's authorized economic operators, edited in memory.
    void abro_oea();

    // The itinerary as stored (#13; and the like); empty when it does not fit.
    QString itinerario_convertido() const;
};
