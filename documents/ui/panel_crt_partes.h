#pragma once
// The parties of the CRT window's "Datos Generales" tab: the embarkation and
// destination countries with the clients of each side, the destination city
// and the transit receiver. The lists follow the countries; each party's
// "show all" box lists every client instead.
#include <QWidget>
#include <vector>

#include "core/ui/chequeos.h"
#include "documents/ui/panel_documento.h"

class QCheckBox;
class QComboBox;
class QToolButton;
class crt_t;

class Panel_crt_partes : public QWidget, public PanelDocumento<crt_t> {
    Q_OBJECT
public:
    explicit Panel_crt_partes(QWidget *parent = nullptr);

    QComboBox *pais_embarque, *remitente;
    QCheckBox *chkRemitente;
    QToolButton *SpeedButton1, *SpeedButton8;  // sender: "Agregar Cliente", "Modificar Cliente"
    QComboBox *pais_destino, *destinatario;
    QCheckBox *chkDestinatario;
    QToolButton *SpeedButton7, *SpeedButton9;  // receiver
    QComboBox *destino;
    QToolButton *nuevo_destino;
    QComboBox *consignatario;
    QCheckBox *chkConsignatario;
    QToolButton *SpeedButtonaltaconsig, *SpeedButton6;  // consignee
    QComboBox *notificar;
    QCheckBox *chkTodosNotificar;
    QToolButton *nuevo_notificar, *modi_notificar;  // party to notify
    QCheckBox *transito;
    QWidget *panel_transito;
    QComboBox *dest_transito;
    QToolButton *SpeedButton2, *SpeedButton3;  // transit receiver

    // Codes of what is chosen (0 for none).
    int cod_pais_embarque() const;
    int cod_pais_destino() const;
    static int cod_cliente(const QComboBox *c);
    int cod_destino() const;

    // The CRT's countries, parties, destination and transit; read back; the
    // checks of a sender, a receiver and a destination city.
    void muestro(const crt_t &c) override;
    void leo(crt_t &c) const override;
    std::vector<Chequeo> chequeos() const;

    // Selects a client's name; when the list lacks it, ticks the party's box
    // (every client listed) and selects it again.
    void selecciono_cliente(QComboBox *lista, QCheckBox *todos, int codigo);
    // The country-driven lists after a country was chosen.
    void cambio_pais_embarque();
    void cambio_pais_destino();

signals:
    // A party, a country, the city or the transit box changed.
    void cambio();
    void pais_embarque_cambio(int pais);
    void pais_destino_cambio(int pais);

private:
    void lleno_clientes(QComboBox *lista, QCheckBox *todos, int pais, bool con_vacio);
    void agrego_cliente(QComboBox *lista);
    void modifico_cliente(QComboBox *lista);
    void agrego_ciudad();
    void muestro_transito();
};
