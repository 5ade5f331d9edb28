#pragma once
#include <QDialog>

#include "messaging/consulta_mic.h"

class mic_t;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// "Restaurar desde DNA": once shown, fetches the manifest query of the loaded
// global `mic` and applies it (messaging/restauro_mic.h), step by step on a
// timer so that the window paints its progress. It stores nothing: its result
// tells the caller what to do.
class Trestaurar : public QDialog {
    Q_OBJECT
public:
    // Closing results: Cancelar (any close but the two buttons), Guardar
    // ("Guardar") and GuardarYAbrir ("Guardar y Abrir").
    enum Resultado { Cancelar = QDialog::Rejected, GuardarYAbrir = QDialog::Accepted, Guardar = 2 };
    enum Paso { Descarga = 0, Analisis = 1, Aplicacion = 2, Fin = 3, Terminado = 99 };

    // `m`: the manifest object the window works on.
    explicit Trestaurar(mic_t &m, QWidget *parent = nullptr);

    int paso = Descarga;
    QString respuesta;  // the answer text of the query
    QTimer *timer;
    QLabel *lblProceso, *imgError, *imgOk;
    QProgressBar *animacion;
    QPushButton *btnGuardar, *btnGuardarYAbrir;
    QPushButton *btnCerrar;  // shown when the restore failed: closes as Cancelar

    // One timer event: the steps that can run now, one after another.
    void timerTimer();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void fallo(const QString &texto);
    void repinto();

    ConsultaMic consulta_;
    mic_t &mic_;
    bool numerado_al_cargar_;
    bool en_curso_ = false;
};
