#pragma once
// The manifest window's "Datos generales" groups: origin and destination of
// the trip, the vehicles and drivers, the customs offices of 858, and the
// officialisation of a ballast manifest, with how they are shown, read back
// and checked. A country lists its cities and a truck brings its usual driver
// and semi-trailer here; the panel tells its window what the other panels
// follow (the countries, the places, the driver) and asks it for the master
// data's windows.
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/ui/chequeos.h"
#include "documents/ui/panel_documento.h"
#include "documents/ui/pedido_maestro.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class panel_mic_oficializacion_t;
class mic_t;
class DBConn;
class camiones_t;
class semis_t;

class panel_mic_general_t : public QWidget, public PanelDocumento<mic_t> {
    Q_OBJECT
public:
    explicit panel_mic_general_t(QWidget *parent = nullptr);
    ~panel_mic_general_t() override;

    // The database of the manifest: the panel reads a truck or a
    // semi-trailer into records of its own there (the global ones belong to
    // the master-data windows). Set by the window; without it nothing is read.
    DBConn *db = nullptr;

    QComboBox *paisorigen, *partida;
    QToolButton *boton_nueva_ciudad_partida, *SpeedButton11;
    QComboBox *paisdestino, *destino;
    QToolButton *SpeedButton6, *SpeedButton12;
    QComboBox *mat_trac, *mat_ac, *choferes, *cmbSegundoChofer;
    QToolButton *SpeedButton1, *SpeedButton3, *SpeedButton2, *SpeedButton4;
    QToolButton *SpeedButton7, *SpeedButton15, *SpeedButton10, *btnModSegChofer;
    QLineEdit *txtCantidadPasajeros;
    QComboBox *ingreso, *salida;
    QCheckBox *transito;
    panel_mic_oficializacion_t *oficializacion;
    QCheckBox *oficializaWeb;
    // Brings the panel's page to the front before a check's message; set by the window.
    std::function<void()> al_frente;

    // The codes of the chosen countries (0 for none).
    int cod_pais_origen() const;
    int cod_pais_destino() const;

    // The countries, vehicles, drivers and offices 858 has, none chosen (the
    // semi-trailer and the second driver with an empty first entry).
    void lleno_listas();
    // The countries with their cities, the vehicles and drivers, the offices
    // and the transit box (the officialisation group is the window's).
    void muestro(const mic_t &m) override;
    void leo(mic_t &m) const override;
    // The checks in the window's order: the two countries; the places of
    // departure and destination and the truck; by the manifest's direction
    // `dir` its countries and offices, then the vehicles without owner
    // (asked); the driver.
    std::vector<Chequeo> chequeos_paises();
    std::vector<Chequeo> chequeos_viaje();
    std::vector<Chequeo> chequeos_sentido(int dir);
    std::vector<Chequeo> chequeos_chofer();

    // Reloads the semi-trailer and driver lists (a truck's window may have
    // added some), each keeping the entry it shows, without change signals.
    void recargo_semis_y_choferes();

signals:
    // A field of the tab changed (its officialisation group's too).
    void cambio();
    // A country chosen (its cities are listed already), or the focus left
    // the destination country.
    void pais_origen_cambio(int pais);
    void pais_destino_cambio(int pais);
    void pais_destino_dejado();
    // The place of departure or destination or an office changed.
    void lugares_cambio();
    // The driver chosen changed, or was edited.
    void chofer_cambio();
    void oficializa_web_cambio(bool oficializa);
    // The "+" and "..." buttons: a new record, or the one the list shows edited.
    void pido_camion(PedidoMaestro &p);
    void pido_semi(PedidoMaestro &p);
    void pido_chofer(PedidoMaestro &p);
    void pido_ciudad(PedidoMaestro &p);

protected:
    // Leaving the destination country.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // While the panel fills or shows its lists its own rules wait.
    bool mostrando_ = false;
    std::unique_ptr<camiones_t> camion_;
    std::unique_ptr<semis_t> semi_;
    // The panel's own truck and semi-trailer records (null without `db`).
    camiones_t *camion();
    semis_t *semi();
    void creo_controles();
    void ordeno_controles();
    void conecto();
    // The chosen truck's usual driver and semi-trailer chosen.
    void propongo_habituales();
    void agrego_camion();
    void modifico_camion();
    void agrego_semi();
    void modifico_semi();
    void agrego_chofer(QComboBox *lista);
    void modifico_chofer(QComboBox *lista);
    void agrego_ciudad(QComboBox *lista, int pais);
    void modifico_ciudad(QComboBox *lista, int pais);
};

// An add button ("+") and an edit button ("...") beside a list.
QToolButton *boton_agregar(QWidget *padre, const QString &nombre, const QString &ayuda);
QToolButton *boton_editar(QWidget *padre, const QString &nombre, const QString &ayuda);
