#pragma once
// "Historico de imagenes": the image history of one CRT on one manifest (an
// entry of the global `mics_lista`), edited in memory; the images window
// writes it when accepted.
#include <QDialog>

class QAction;
class QTreeWidget;
class mic_lista_t;

class TfrmCrtImagenesLineas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCrtImagenesLineas(QWidget *parent = nullptr);

    mic_lista_t *mic = nullptr;

    QTreeWidget *lvImagenes;
    QAction *mnuAlta, *mnuSinOperacion, *mnuBaja, *mnuEliminar;

    void cargo_form();
    void refresco();
    // The selected entry's operation: "A", "B" or "" (processed).
    void marco(const QString &operacion);
    void EliminarClick();
};
