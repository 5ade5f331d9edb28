// The main window's actions on the transport documents.
#include <QDialog>
#include <QLineEdit>

#include "app/acciones.h"
#include "app/acciones_registro.h"
#include "core/dberror.h"
#include "core/ui/ventana_registro.h"
#include "documents/crt.h"
#include "documents/mics_lista.h"
#include "documents/ui/frm_crt.h"
#include "documents/ui/frm_crt_imagenes.h"
#include "documents/ui/frm_crts_eliminar.h"
#include "documents/ui/frm_crts_saldar.h"
#include "documents/ui/sel_crt.h"
#include "printing/armado_campos.h"
#include "printing/datos_impresion.h"
#include "printing/tdatos.h"

namespace {

// CRT

// The CRT chosen in the CRT picker; 0 when none.
int elijo_crt()
{
    Tsel_crt s(duenio());
    if (s.exec() != QDialog::Accepted)
        return 0;
    return s.codigo_seleccionado();
}

// A saved CRT's print values are composed again on the CRT print data set.
const bool rearmo_instalado = [] {
    instalo_rearmo_impresion_crt([](int codigo) {
        // The composition works on the print objects of start-up; without
        // them there is nothing to compose with.
        if (!datos || !armado_campos || !datos_impresion[1])
            return;
        datos_impresion[1]->armo_campos_impresion(2, codigo, true);
    });
    return true;
}();

const RegistroAccion nuevo_crt("nuevo_crt", [] {
    crt->inicializo();
    TFrm_Crt f(duenio());
    f.exec();
});

const RegistroAccion modificar_crt("modificar_crt", [] {
    const int cod = elijo_crt();
    if (cod <= 0 || !crt->cargo(cod))
        return;
    TFrm_Crt f(duenio());
    f.alta = false;
    f.Cargo_Form(true);
    f.exec();
});

// The source's stored print values go to the copy, with its own number.
void copio_impresion(int origen, int copia, const QString &numero)
{
    if (!datos)
        return;
    try {
        if (!datos->Existen_Datos_Cargados(2, origen))
            return;
        datos->cargo(2, origen, 0);
        datos->codigo = copia;
        if (Tdato *d = datos->get_campo("CAMPO2-0"))
            d->datos = QStringList{numero};
        datos->salvo();
    } catch (const std::exception &e) {
        muestro_fallo("No se pudieron copiar los datos de impresión del CRT.", e);
    }
}

const RegistroAccion duplicar_crt("duplicar_crt", [] {
    const int origen = elijo_crt();
    if (origen <= 0 || !crt->cargo(origen))
        return;
    TFrm_Crt f(duenio());
    crt->poner_id_cero();
    f.Cargo_Form(true);
    f.numero->clear();
    f.armo_numero_crt(false);
    if (f.exec() == QDialog::Accepted)
        copio_impresion(origen, crt->Codigo, crt->Numero);
});

const RegistroAccion eliminar_crt("eliminar_crt", [] {
    Tfrmelimino_crt f(duenio());
    f.exec();
});

const RegistroAccion saldar_crt("saldar_crt", [] {
    Tfrm_saldar_crts f(duenio());
    f.exec();
});

const RegistroAccion crt_imagenes("crt_imagenes", [] {
    const int cod = elijo_crt();
    if (cod <= 0)
        return;
    mics_lista->inicializar();
    mics_lista->cargo_por_crt_imagenes(cod);
    TfrmCrtImagenes f(duenio());
    f.codCrt = cod;
    f.cargo_form();
    f.exec();
});

}  // namespace
