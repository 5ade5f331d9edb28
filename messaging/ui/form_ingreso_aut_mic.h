#pragma once
#include <QDialog>
#include <memory>
#include <vector>

#include "core/ui/chequeos.h"

class camiones_t;
class mic_t;
class propietarios_t;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Ingreso de Autorizacion de MIC": fetches a manifest registered at the
// customs authority by its customs number into the global `mic`, lets the
// user pick the company, the vehicles and the driver, and stores it as an
// authorisation to send. One fetch per window.
class Tform_ingreso_aut_mic : public QDialog {
    Q_OBJECT
public:
    // `m`: the manifest object the window works on.
    explicit Tform_ingreso_aut_mic(mic_t &m, QWidget *parent = nullptr);
    ~Tform_ingreso_aut_mic() override;

    QLineEdit *nro_dna;
    QPushButton *btnDescargar;
    QGroupBox *grpDatos;  // "Datos del Manifiesto", hidden until fetched
    QLineEdit *nro_original, *fecha, *deposito;
    QComboBox *zezezi_ingreso, *zezezi_salida, *tipo_mic, *pais_origen, *pais_destino;
    QCheckBox *chkLastre;
    QComboBox *cmbEmpresa;
    QComboBox *mat_tractor, *mat_semi, *cmbChofer;
    QPushButton *btnAgregarCamion, *btnEditarCamion, *btnAgregarSemi, *btnEditarSemi, *btnAgregarChofer;
    QPushButton *btnGuardar;

    void descargo();
    std::vector<Chequeo> chequeos();
    void guardo();

    // The truck chosen: its usual semi-trailer and driver are selected.
    void cambio_tractor();
    void agrego_camion();
    void edito_camion();
    void agrego_semi();
    void edito_semi();
    void agrego_chofer();

private:
    void muestro();
    void lleno_camiones();
    void lleno_semis();
    void lleno_choferes();
    // Records of the window's own, on the manifest's connection, made on
    // first use: what it reads of a truck and its owner leaves the records
    // the master-data windows edit as they are.
    camiones_t &camion();
    propietarios_t &propietario();
    mic_t &mic_;
    std::unique_ptr<camiones_t> camion_;
    std::unique_ptr<propietarios_t> propietario_;
};
