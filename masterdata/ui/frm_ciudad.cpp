#include "masterdata/ui/frm_ciudad.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ui/botones_dialogo.h"
#include "core/ui/creo_control.h"
#include "masterdata/ciudades.h"
#include "masterdata/empresas_referencias.h"
#include "masterdata/ui/frm_empresa_comun.h"

Tform_ciudades::Tform_ciudades(QWidget *parent) : QDialog(parent)
{
    setObjectName("form_ciudades");
    setWindowTitle("Mantenimiento de Ciudades");
    cmbPais = creo_control<QComboBox>(this, "cmbPais");
    edtNombre = creo_control<QLineEdit>(this, "edtNombre");
    // The name's column holds 50 characters: longer names cannot be typed.
    edit_mayusculas(edtNombre, ciudades_t::tabla().largo("nombre"));
    edtNombre->setMinimumWidth(edtNombre->fontMetrics().horizontalAdvance(QString(30, 'N')));
    codigo = creo_control<QLineEdit>(this, "codigo");
    edit_mayusculas(codigo, ciudades_t::tabla().largo("codigo_iso"));
    lugares = creo_control<QComboBox>(this, "lugares");
    lugares->setVisible(false);
    btnLugares = creo_control<QToolButton>(this, "btnLugares");
    btnLugares->setText("...");

    auto *fila = new QHBoxLayout;
    fila->addWidget(codigo);
    fila->addWidget(btnLugares);
    auto *f = new QFormLayout;
    f->addRow("Pais:", cmbPais);
    f->addRow("Nombre:", edtNombre);
    f->addRow("Codigo:", fila);
    f->addRow(QString(), lugares);

    auto *botones = botones_aceptar_cancelar(this, BitBtn1, "BitBtn1", BitBtn2, "BitBtn2", true);
    connect(BitBtn1, &QPushButton::clicked, this, &Tform_ciudades::BitBtn1Click);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(botones);

    referencias::cargo_paises_sin_eleccion(cmbPais);
    connect(cmbPais, &QComboBox::currentIndexChanged, this, [this] { cargo_lugares(); });
    connect(lugares, &QComboBox::activated, this, [this] { lugar_elegido(); });
    connect(btnLugares, &QToolButton::clicked, this, [this] {
        lugares->setVisible(true);
        lugares->showPopup();
    });
}

void Tform_ciudades::cargo_lugares()
{
    const int p = referencias::codigo_pais(texto_elegido(cmbPais));
    referencias::cargo_lugares(lugares, p > 0 ? referencias::prefijo_pais(p) : QString());
}

void Tform_ciudades::lugar_elegido()
{
    const int p = referencias::codigo_pais(texto_elegido(cmbPais));
    codigo->setText(referencias::iso_lugar(referencias::prefijo_pais(p), texto_elegido(lugares)));
}

void Tform_ciudades::Cargo_form()
{
    selecciono_texto(cmbPais, referencias::nombre_pais(Ciudades->Pais));
    cmbPais->setEnabled(false);
    edtNombre->setText(Ciudades->Nombre);
    codigo->setText(Ciudades->Codigo_ISO);
    cargo_lugares();
}

void Tform_ciudades::BitBtn1Click()
{
    ciudades_t &c = *Ciudades;
    const std::vector<Chequeo> chequeos{
        {[&] { return cmbPais->currentIndex() < 0; }, "Debe seleccionar el Pais", cmbPais},
        {[&] { return edtNombre->text().trimmed().isEmpty(); }, "Debe indicar el nombre de la Ciudad", edtNombre},
        {[&] {
             c.Pais = referencias::codigo_pais(texto_elegido(cmbPais));
             c.Nombre = edtNombre->text();
             c.Codigo_ISO = codigo->text();
             return c.ciudad_existe(c.Nombre, c.Pais, c.id());
         },
         "Ciudad ya existe", edtNombre},
    };
    if (!verifico(chequeos))
        return;
    try {
        c.SalvoCiudad();
    } catch (const std::exception &ex) {
        muestro_error_sistema("form_ciudades", "No se pudo guardar la ciudad", &ex, {});
        return;
    }
    accept();
}

bool pregunto_eliminar_ciudad(const QString &ciudad, const QString &pais)
{
    return dialogos().mensaje(TipoMensaje::Informacion,
                              "Seguro desea eliminar la Ciudad \"" + ciudad + "\" de " + pais + "?", true);
}
