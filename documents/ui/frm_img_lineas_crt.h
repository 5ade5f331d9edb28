#pragma once
// "Imagenes Crt": the older image fields of a CRT on the loaded manifest (the
// image to report and the one registered, each with its sequence). Its
// changes apply at once to the manifest's CRT entry in memory.
#include <QDialog>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class Mic_CRT_t;

// What the row of the fields shows.
struct EstadoImagenCrt {
    QString estado, operacion;
    int icono = 1;  // 0 pending, 1 nothing to do, 3 withdrawn
};
EstadoImagenCrt estado_imagen(const Mic_CRT_t &c);

// The transitions of the window on the four fields.
void imagen_actualizo(Mic_CRT_t &c, bool alta, int imagen, int secuencial);
void imagen_marco_alta(Mic_CRT_t &c);
void imagen_marco_baja(Mic_CRT_t &c);
void imagen_marco_sin_operacion(Mic_CRT_t &c);  // also "Numerado"
void imagen_marco_anulado(Mic_CRT_t &c);
void imagen_elimino(Mic_CRT_t &c);

class TfrmImgLineasCrt : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImgLineasCrt(QWidget *parent = nullptr);

    Mic_CRT_t *crt = nullptr;

    QTreeWidget *lvImagenes;
    QLineEdit *txtImagen, *txtSecuencialDNA;
    QComboBox *cboOperacion;
    QPushButton *btnActualizar;
    QAction *mnuAlta, *mnuBaja, *mnuSinOperacion, *mnuNumerado, *mnuAnulado, *mnuEliminar;
    QLineEdit *txtCambiarSecuencial;
    QPushButton *btnCambiarSecuencial;

    void cargo_form();
    void refresco();
    void btnActualizarClick();

private:
    // Runs a transition on the entry when a row is selected, then refills.
    void sobre_fila(void (*transicion)(Mic_CRT_t &));
};
