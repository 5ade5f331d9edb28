#pragma once
// The manifest window's "Datos generales" groups: origin and destination of
// the trip, the vehicles and drivers, the customs offices of 858, and the
// officialisation of a ballast manifest.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class panel_mic_oficializacion_t;

class panel_mic_general_t : public QWidget {
    Q_OBJECT
public:
    explicit panel_mic_general_t(QWidget *parent = nullptr);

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

    // Reloads the semi-trailer and driver lists (a truck's window may have
    // added some), each keeping the entry it shows, without change signals.
    void recargo_semis_y_choferes();
};

// An add button ("+") and an edit button ("...") beside a list.
QToolButton *boton_agregar(QWidget *padre, const QString &nombre, const QString &ayuda);
QToolButton *boton_editar(QWidget *padre, const QString &nombre, const QString &ayuda);
