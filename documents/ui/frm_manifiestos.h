#pragma once
// "Manifiestos": the window in which one MIC/DTA manifest is written or
// changed. It edits the global manifest `mic` in place: the caller clears or
// loads it (and calls Cargo_form for a loaded one), the window shows it, and
// "Aceptar" checks every field in order, decides the pending customs action,
// stores the number in the company's numbering and saves the manifest.
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "core/ui/chequeos.h"

class mic_t;

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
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
    explicit TFrm_Manifiestos(QWidget *parent = nullptr);

    bool alta = true;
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

    // The controls the window's own code works with, by their names.
    QLineEdit *numero, *fecha, *fecha_llegada, *fecha_emision, *dias, *txtCantidadPasajeros, *celular;
    QComboBox *tipo, *empresa, *tipotransporte, *paisorigen, *paisdestino, *partida, *destino, *mat_trac, *mat_ac,
        *choferes, *cmbSegundoChofer, *ingreso, *salida, *ciudad_salida, *ciudad_entrada, *zezezi_entrada,
        *zezezi_destino, *lugar_op_entrada, *lugar_op_destino;
    QCheckBox *transito, *oficializaWeb;
    panel_mic_oficializacion_t *oficializacion;
    QPlainTextEdit *ruta;
    QWidget *dna, *PanelPDF;
    QLineEdit *nro;
    QToolButton *rayo, *sbVerPDF;
    QPushButton *mal, *boton_precintos, *ok, *cancelar;

    void Cargo_form();
    // The number proposal of a new manifest.
    void armo_numero_mic(bool cambioDesdePaisDestino);
    // The itinerary proposal for the chosen places and office.
    void propongo_ruta();
    // The checks of "Aceptar" in their order; they copy the controls into
    // `mic` as they go, and the last one decides the pending action and asks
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
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void lleno_combos();
    void conecto();
    void marco_cambio();
    int codigo_tipo() const;
    int pais_origen() const;
    int pais_destino() const;
    void muestro_fechas();
    void muestro_oficializacion();
    void lineas_mostradas(int filas);

    void cambio_empresa();
    void cambio_paisorigen();
    void cambio_paisdestino();
    void cambio_zezezi(QComboBox *aduana, QComboBox *lugar);
    void cambio_camion();
    void cambio_chofer();

    void abro_precintos();
    // The manifest's authorized economic operators, edited in memory.
    void abro_oea();
    void abro_errores();
    void nuevo_camion();
    void edito_camion();
    void nuevo_semi();
    void edito_semi();
    void nuevo_chofer(QComboBox *combo);
    void edito_chofer(QComboBox *combo);
    void nueva_ciudad(QComboBox *combo, int pais);
    void edito_ciudad(QComboBox *combo, int pais);
    void edito_empresa();

    // Steps of "Aceptar" after the copies.
    bool itinerario_a_piezas();
    void accion_pendiente();
    bool numeracion_aceptada();
    void guardo();
    void despues_de_guardar();

    QString nombre_aduana_ruta_;
    bool desnumerar_ = false;
    bool guardar_numeracion_ = false;
    bool editado_ = false;
};
