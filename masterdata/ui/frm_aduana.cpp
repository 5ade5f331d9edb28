#include "masterdata/ui/frm_aduana.h"

#include <QPushButton>

#include "masterdata/aduanas.h"
#include "masterdata/paises.h"
#include "masterdata/ui/formulario_ventana.h"
#include "masterdata/ui/frm_empresa_comun.h"

Tfrm_Zezezis::Tfrm_Zezezis(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Zezezis");
    setWindowTitle("Alta de Zezezis");
    pais = lista(this, "pais");
    codigo = campo_mayusculas(this, "codigo", 7);
    nombre = campo_mayusculas(this, "nombre", 240);

    coloco_formulario(this, formulario({{"Pais:", pais}, {"Codigo:", codigo}, {"Nombre:", nombre}}), btnAceptar,
                      "btnAceptar", btnCancelar);
    btnAceptar->setText("Ac&eptar");
    btnCancelar->setText("C&ancelar");
    // Wide enough for an office name of a few words.
    setMinimumWidth(380);
    connect(btnAceptar, &QPushButton::clicked, this, &Tfrm_Zezezis::okClick);

    if (paises)
        paises->cargo_combo_tipo_1(pais);
}

void Tfrm_Zezezis::Cargo_Form()
{
    if (!aduanas)
        return;
    const QString n = paises ? paises->doy_nombre(aduanas->Pais) : QString();
    pais->setCurrentIndex(n.isEmpty() ? -1 : pais->findText(n, Qt::MatchFixedString));
    pais->setEnabled(false);
    codigo->setText(aduanas->Codigo_DNA);
    nombre->setText(aduanas->Nombre);
}

std::vector<Chequeo> Tfrm_Zezezis::chequeos()
{
    return {
        {[this] { return pais->currentIndex() < 0; }, "Seleccione un pais", pais},
        {[this] { return codigo->text().trimmed().isEmpty(); }, "Ingrese un codigo", codigo},
        {[this] { return nombre->text().trimmed().isEmpty(); }, "Ingrese un Nombre", nombre},
        {[this] {
             aduanas->Pais = codigo_pais_elegido(pais);
             return aduanas->existe_nombre(nombre->text(), aduanas->Pais, aduanas->id());
         },
         "Nombre de la Zezezi ya existe para ese Pais", nombre},
    };
}

void Tfrm_Zezezis::okClick()
{
    if (!aduanas || !verifico(chequeos()))
        return;
    aduanas->Codigo_DNA = codigo->text();
    aduanas->Nombre = nombre->text();
    try {
        aduanas->salvo();
    } catch (const DbError &e) {
        muestro_error("No se pudo guardar la Zezezi.\r" + e.driverMessage());
        return;
    }
    accept();
}
