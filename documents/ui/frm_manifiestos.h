#pragma once
// "Manifiestos": the window in which one MIC/DTA manifest is written or
// changed. It edits the manifest it is given in place: the caller clears or
// loads it (and calls Cargo_form for a loaded one), the window shows it, and
// "Aceptar" checks every field in order, decides the pending customs action,
// stores the number in the company's numbering and saves the manifest.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/ui/chequeos.h"
#include "documents/ui/panel_documento.h"
#include "documents/ui/pedido_maestro.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class camiones_t;
class chofer_t;
class crt_t;
class empresa_t;
class mic_t;
class propietarios_t;
class panel_mic_cabezal_t;
class panel_mic_contenedores_t;
class panel_mic_crts_t;
class panel_mic_doc_pre_t;
class panel_mic_general_t;
class panel_mic_oficializacion_t;
class panel_mic_ruta_t;

class TFrm_Manifiestos : public QDialog {
    Q_OBJECT
public:
    // `c`: the CRT the CRT area reads balances with and "Modificar CRT" edits.
    TFrm_Manifiestos(mic_t &m, crt_t &c, QWidget *parent = nullptr);
    ~TFrm_Manifiestos() override;

    bool alta = true;  // a manifest not stored yet (from the manifest handed)
    bool cargando = false;
    int empresaAnterior = 0;
    bool cambiarNumero = true;
    QString CaminoPDF;

    // Rebuilds the print values of the manifest just saved (the print
    // subsystem sets it at start-up); empty: nothing is rebuilt.
    static std::function<void(const mic_t &saved)> &rearmo_impresion();

    panel_mic_cabezal_t *cabezal;
    panel_mic_general_t *general;
    panel_mic_crts_t *area_crts;
    panel_mic_ruta_t *ruta_viaje;
    panel_mic_doc_pre_t *doc_pre;
    panel_mic_contenedores_t *conts;
    QTabWidget *paginas;
    QWidget *tab_general, *tab_ruta, *tab_doc_pre, *tab_contenedores;

    // The bottom panel.
    QWidget *dna, *PanelPDF;
    QLineEdit *nro;
    QToolButton *rayo, *sbVerPDF;
    QPushButton *mal, *boton_precintos, *ok, *cancelar;

    // Shows the manifest on each panel in turn, then the window's own parts.
    void Cargo_form();
    // The number proposal of a new manifest.
    void armo_numero_mic(bool cambioDesdePaisDestino);
    // The itinerary proposal for the chosen places and office.
    void propongo_ruta();
    // The checks of "Aceptar": the panels' checks in the order the form is
    // read; then the manifest is read back from every panel before the
    // insurance checks, and the last one decides the pending action and asks
    // about the numbering.
    std::vector<Chequeo> chequeos();
    void okClick();

    // Leaving the company and the destination country (the number proposal).
    void salgo_empresa();
    void salgo_paisdestino();

    // Whether the user changed anything since the window was filled.
    bool editado() const { return editado_; }
    // Closing: a window with changes asks whether to save them first.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    mic_t &mic_;
    // Records of the window's own, on the manifest's database, that it reads
    // a truck, its owner, a driver or a company into: the global ones are
    // the master-data windows' and hold whatever was read last.
    std::unique_ptr<camiones_t> camion_;
    std::unique_ptr<propietarios_t> propietario_;
    std::unique_ptr<chofer_t> chofer_;
    std::unique_ptr<empresa_t> empresa_;
    camiones_t &camion();
    propietarios_t &propietario();
    chofer_t &chofer_leido();
    empresa_t &empresa_leida();
    // The insurance that must be on record for the manifest's truck: the
    // company's when the company owns the truck, else the truck's own.
    enum class Seguro { NoPide, DeEmpresa, DeCamion };
    Seguro seguro_que_falta();
    Seguro seguro_falta_ = Seguro::NoPide;  // as the first of the two checks found it
    void lleno_combos();
    void conecto();
    void marco_cambio();
    int codigo_tipo() const;
    int pais_origen() const;
    int pais_destino() const;
    // The arrival and issue dates a manifest lacks (from its crossing date).
    void completo_fechas();
    // The panels in the order they are shown and read back.
    std::vector<PanelDocumento<mic_t> *> paneles() const;
    void muestro_oficializacion();
    void lineas_mostradas(int filas);

    void cambio_empresa();
    void cambio_paisorigen();
    void cambio_paisdestino();
    void cambio_chofer();

    void abro_precintos();
    void abro_errores();
    // The panels' requests for master data: the record's window opened, the
    // answer in the request.
    void atiendo_camion(PedidoMaestro &p);
    void atiendo_semi(PedidoMaestro &p);
    void atiendo_chofer(PedidoMaestro &p);
    void atiendo_ciudad(PedidoMaestro &p);
    void atiendo_empresa(PedidoMaestro &p);

    // Steps of "Aceptar" after the copies.
    void accion_pendiente();
    bool numeracion_aceptada();
    void guardo();
    void despues_de_guardar();

    QString nombre_aduana_ruta_;
    bool desnumerar_ = false;
    // Loaded as stored without CRT lines (in ballast): saved again without asking.
    bool lastre_guardado_ = false;
    bool guardar_numeracion_ = false;
    bool editado_ = false;
};
