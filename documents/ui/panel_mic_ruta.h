#pragma once
// The manifest window's "Ruta del Viaje" tab: the itinerary text, the exit
// and entry cities, the destination country's offices and operative places,
// the officialisation phone, the countries of passage and the authorized
// economic operators button.
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class panel_mic_paises_paso_t;

class panel_mic_ruta_t : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLargoRuta = 300;

    explicit panel_mic_ruta_t(QWidget *parent = nullptr);

    QPlainTextEdit *ruta;
    QComboBox *ciudad_salida, *ciudad_entrada;
    QToolButton *SpeedButton8, *SpeedButton13, *SpeedButton9, *SpeedButton14;
    QComboBox *zezezi_entrada, *zezezi_destino, *lugar_op_entrada, *lugar_op_destino;
    QLineEdit *celular;
    panel_mic_paises_paso_t *paises;
    QPushButton *BotonOEA;
};
