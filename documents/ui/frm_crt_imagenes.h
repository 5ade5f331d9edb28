#pragma once
// "Imagenes mic - crt": the image history of one CRT on every manifest that
// carries it (the global `mics_lista`, filled by the caller). A new image is
// added to the ticked manifests in memory; "Aceptar" writes every listed
// manifest's history in one unit, marks the manifests whose last entry is
// pending, and stores the image added as the CRT's own.
#include "core/ui/ventana_registro.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TfrmCrtImagenes : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit TfrmCrtImagenes(QWidget *parent = nullptr);

    int codCrt = 0;

    QLineEdit *txtEmpresa, *txtCrt;
    QTreeWidget *lvMics;
    QAction *mnuHistorico, *mnuEliminar;
    QLineEdit *txtImagen, *txtSecuencialDNA;
    QComboBox *cboOperacion;
    QPushButton *btnActualizar;
    QCheckBox *chkMarcarTodos;
    QPushButton *btnAceptar, *btnCancelar;

    void cargo_form();
    void refresco();
    void btnActualizarClick();
    void HistoricoClick();
    void EliminarClick();
    void btnAceptarClick();
    // The last image added while the window is open (0: none).
    int imagen_agregada() const { return imagen; }

private:
    int imagen = 0;
};
