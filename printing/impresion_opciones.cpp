#include "printing/impresion_opciones.h"

#include <QCheckBox>
#include <QLineEdit>

#include "printing/ui/frm_selimpresion.h"

opciones_impresion_t opciones_impresion;

void reinicio_opciones_impresion()
{
    opciones_impresion_t &o = opciones_impresion;
    o.impresora_doc = -1;
    o.mantener = -1;
    o.cantidad_impresiones = 1;
    o.hoja_continuacion = 0;
    o.cancelada = false;
}

bool impresion_cancelada() { return opciones_impresion.cancelada; }

void pido_opciones_impresion(const QString &empresa, const QString &numero, int tipo, int continuaciones)
{
    opciones_impresion_t &o = opciones_impresion;
    if (o.mantener == 1)
        return;
    TfrmSelimpresion f;
    o.cancelada = true;
    f.CargoForm(tipo);
    f.txtEmpresa->setText(empresa);
    f.txtNumero->setText(numero);
    f.muestro_continuaciones(continuaciones);
    if (f.exec() != QDialog::Accepted)
        return;
    o.cancelada = false;
    o.mantener = f.chkMantenerCfg->isChecked() ? 1 : 0;
    o.hoja_continuacion = std::min(f.nroHojaContinuacion, continuaciones);
    o.cantidad_impresiones = f.getCantImpresiones();
}
