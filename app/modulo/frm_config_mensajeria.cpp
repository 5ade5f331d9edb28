/*
 * Shows and stores the choices of the messaging page and passes cargo and salvo on to the embedded
 * gateway group. The message type is kept as a code but picked by name, so te_tipos_mensajes
 * translates in both directions; the sending form is kept as the bare index of its list. The
 * ballast flag goes to the shared config object instead of a setting. Both te_tipos_mensajes and
 * config may be null, and the page then leaves out the step that needs them.
 */
#include "app/modulo/frm_config_mensajeria.h"

#include "app/modulo/frm_config_gateway.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

#include "core/ajustes.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/ui/frm_config_paginas.h"
#include "messaging/te_tipos_mensajes.h"

using namespace pagina_config;

TPaginaMensajeria::TPaginaMensajeria(QWidget *parent) : QWidget(parent)
{
    setObjectName("tsMensajeria");
    auto *f = new QFormLayout(this);
    tipo_mensaje = lista(this, "tipo_mensaje");
    tipo_mensaje->setToolTip(
        "Forma de intercambio con la aduana que se registra para este equipo (la lista viene de la base de "
        "referencia).\n\"DAE - Web Service\" es la de los envíos por el gateway aduanero de abajo.");
    f->addRow("Tipo de Mensajeria DNA:", tipo_mensaje);
    enviodna = lista(this, "enviodna");
    // The position is the stored value: 0 is "Via Van" and 1 is "Via WebService". Reordering or
    // inserting items would change the meaning of settings already saved.
    enviodna->addItems({"Via Van", "Via WebService"});
    enviodna->setItemData(0, "Valor de instalaciones anteriores, que enviaban por una red de valor agregado (VAN).",
                          Qt::ToolTipRole);
    enviodna->setItemData(1, "Los manifiestos se envían al gateway aduanero indicado abajo.", Qt::ToolTipRole);
    enviodna->setToolTip("Forma de envío registrada para este usuario.");
    f->addRow("Tipo de Envio a DNA:", enviodna);
    auto *nota = new QLabel(
        "\"Enviar a DNA\" manda los manifiestos siempre por el gateway aduanero de abajo (web service). Estas dos "
        "elecciones quedan registradas para el equipo y el usuario; ninguna cambia el envío. Una instalación nueva "
        "empieza con \"DAE - Web Service\" y \"Via WebService\".",
        this);
    nota->setObjectName("lblTipoEnvio");
    nota->setWordWrap(true);
    f->addRow(nota);
    noEnvioWebLastre = check(this, "noEnvioWebLastre", "No marcar Nuevos Lastres para envio Web");
    f->addRow(noEnvioWebLastre);
    gateway = new TGrupoGateway(this);
    f->addRow(gateway);
    if (te_tipos_mensajes)
        te_tipos_mensajes->cargo_combo(tipo_mensaje);
}

void TPaginaMensajeria::cargo()
{
    const QString nombre =
        te_tipos_mensajes ? te_tipos_mensajes->doy_nombre(ajustes::TIPO_MENSAJERIA.entero()) : QString();
    // An index of -1 leaves nothing selected, both for a code without a name and for a name that
    // is not in the list.
    tipo_mensaje->setCurrentIndex(nombre.isEmpty() ? -1 : tipo_mensaje->findText(nombre, Qt::MatchExactly));
    enviodna->setCurrentIndex(ajustes::TIPO_ENVIO.entero());
    noEnvioWebLastre->setChecked(config && config->noEnvioWebLastre);
    gateway->cargo();
}

void TPaginaMensajeria::salvo()
{
    // Without the type table no code can be looked up, so the stored one is left alone.
    if (te_tipos_mensajes) {
        const int codigo = te_tipos_mensajes->doy_codigo(tipo_mensaje->currentText());
        // The write reports nothing here, so reading the value back is what shows whether it took.
        ajustes::TIPO_MENSAJERIA.grabo_entero(codigo);
        // The machine-wide settings may be closed to this user: say so rather
        // than let the choice vanish.
        if (ajustes::TIPO_MENSAJERIA.entero() != codigo)
            muestro_error(
                "No se pudo grabar el tipo de mensajeria: la configuracion del equipo no admite "
                "cambios de este usuario");
    }
    ajustes::TIPO_ENVIO.grabo_entero(enviodna->currentIndex());
    gateway->salvo();
    if (config)
        config->noEnvioWebLastre = noEnvioWebLastre->isChecked();
}
