#pragma once
// The CRT window (caption "CRT"): edits the CRT it is given. The caller clears
// or loads that CRT, creates the window, fills it with Cargo_Form when
// editing, and shows it; "Aceptar" checks, copies back, records a new CRT's
// number with its company, saves, and rebuilds the CRT's print values. The
// header (number, company, dangerous goods) is the window's own; each tab is
// a panel that shows, reads back and checks its part.
#include <functional>
#include <vector>

#include "core/ui/ventana_registro.h"
#include "documents/ui/panel_documento.h"
#include "masterdata/numeraciones.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class Panel_crt_adicionales;
class Panel_crt_generales;
class Panel_crt_partes;
class Panel_crt_flete;
struct Chequeo;
class crt_t;

class TFrm_Crt : public TVentanaRegistro {
    Q_OBJECT
public:
    TFrm_Crt(crt_t &c, QWidget *parent = nullptr);

    bool alta = true;           // a CRT not stored yet; callers editing a stored one set false
    bool cambio_datos = false;  // a tracked value differs from the loaded CRT; never reset
    QString CaminoPDF;          // the PDF the CRT was imported from

    QLineEdit *numero;
    QComboBox *empresa;
    QCheckBox *peligro;
    QTabWidget *paginas;
    Panel_crt_generales *generales;
    Panel_crt_adicionales *adicionales;
    QPushButton *ok, *BitBtn2;

    void Cargo_Form(bool mostrarAfectaciones);
    // Proposes an automatic number for a new CRT from its company's numbering.
    void armo_numero_crt(bool cambioDesdePaisDestino);
    std::vector<Chequeo> chequeos();
    void okClick();

    Panel_crt_partes *partes() const;
    Panel_crt_flete *flete() const;

    // Whether the window holds anything the user changed.
    bool con_cambios() const override { return cambio_datos || TVentanaRegistro::con_cambios(); }

private:
    crt_t &crt_;
    // The tabs, in the order they are shown, read and checked.
    std::vector<PanelDocumento<crt_t> *> paneles() const;
    void salida_empresa();
    void reviso_cambios();
    void copio_a_crt();
    void guardo();
    void rearmo_impresion();

    bool cargando = false;
    int empresaAnterior = 0;
    bool cambiarNumero = true;
    Numeraciones_t::Avance numeracion_ = Numeraciones_t::Avance::SinCambio;
    QString numero_propuesto_;  // the company's next number as shown; empty: none
};

// Printing sits above the documents: the program installs how a saved CRT's
// print values are rebuilt (the CRT just saved); without it nothing is rebuilt.
class crt_t;
using RearmoImpresionCrt = std::function<void(const crt_t &saved)>;
void instalo_rearmo_impresion_crt(RearmoImpresionCrt rearmo);
