// "Aceptar" of the manifest window: the panels' checks in their order, the
// manifest read back from the panels, the pending customs action, the
// numbering, the save in one unit and what follows it.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "core/ajustes.h"
#include "core/combos.h"
#include "core/dbconn.h"
#include "core/empresa_def.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/textos.h"
#include "core/ui/ventana_registro.h"
#include "documents/envio_en_curso.h"
#include "documents/mic.h"
#include "documents/oficializacion.h"
#include "documents/ui/controles_mic.h"
#include "documents/ui/frm_manifiestos.h"
#include "documents/ui/panel_mic_cabezal.h"
#include "documents/ui/panel_mic_crts.h"
#include "documents/ui/panel_mic_general.h"
#include "documents/ui/panel_mic_oficializacion.h"
#include "documents/ui/panel_mic_ruta.h"
#include "masterdata/aduanas.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/empresas.h"
#include "masterdata/lugar_operativo.h"
#include "masterdata/paises.h"
#include "masterdata/propietarios.h"
#include "masterdata/ruta.h"
#include "masterdata/semis.h"
#include "masterdata/tipo_transp.h"

std::vector<Chequeo> TFrm_Manifiestos::chequeos()
{
    // Each panel's checks in the order the user reads the form; the direction
    // is the one chosen when "Aceptar" was pressed.
    std::vector<Chequeo> c = cabezal->chequeos_identidad();
    agrego_chequeos(c, general->chequeos_paises());
    agrego_chequeos(c, cabezal->chequeos_fechas());
    agrego_chequeos(c, general->chequeos_viaje());
    agrego_chequeos(c, cabezal->chequeos_tipo());
    agrego_chequeos(c, general->chequeos_sentido(codigo_tipo()));
    agrego_chequeos(c, ruta_viaje->chequeos());
    agrego_chequeos(c, general->chequeos_chofer());
    const auto a_general = [this] { paginas->setCurrentWidget(tab_general); };
    // Without CRT lines the manifest travels in ballast: only when the user says so.
    c.push_back({[this] {
                     return !mic_.crts.tiene_lineas() && !lastre_guardado_ &&
                            !pregunto_confirmacion(
                                "El manifiesto no tiene lineas de CRT afectadas.\r"
                                "¿Desea guardarlo como manifiesto en lastre (sin carga)?");
                 },
                 "", area_crts->lista, a_general});
    // The manifest read back from every panel, then the insurance of the print kind 1.
    c.push_back({[this] {
                     for (const PanelDocumento<mic_t> *p : paneles())
                         p->leo(mic_);
                     seguro_falta_ = seguro_que_falta();
                     return seguro_falta_ == Seguro::DeEmpresa;
                 },
                 "Faltan datos de poliza en la empresa " + cabezal->empresa->currentText() +
                     ".\rComplete \"Nro. seguro:\" en la ventana \"Datos de la Empresa\" (boton \"Editar Empresa\", "
                     "junto a \"Empresa:\").",
                 cabezal->empresa, a_general});
    c.push_back({[this] { return seguro_falta_ == Seguro::DeCamion; },
                 "Faltan datos de poliza en el camion " + general->mat_trac->currentText() +
                     ".\rComplete \"Nro. Seguro:\" en la ventana \"Camion\" (boton \"Editar Camion\", junto a "
                     "\"Matricula Tractor:\").",
                 general->mat_trac, a_general});
    agrego_chequeos(c, general->oficializacion->chequeos(a_general));
    // The officialisation, the pending action and the numbering (may ask).
    c.push_back({[this] {
                     general->oficializacion->leo(mic_);
                     accion_pendiente();
                     return !numeracion_aceptada();
                 },
                 ""});
    return c;
}

TFrm_Manifiestos::Seguro TFrm_Manifiestos::seguro_que_falta()
{
    if (mic_.doy_tipoImpresion() != 1)
        return Seguro::NoPide;
    // The manifest's own truck, its owner and company, read afresh: never
    // what another window left in the global records.
    camiones_t &c = camion();
    const bool hay_camion = mic_.camion > 0 && c.cargo(mic_.camion);
    propietarios_t &p = propietario();
    const bool hay_dueno = hay_camion && c.propietario > 0 && p.cargo(c.propietario);
    empresa_t &e = empresa_leida();
    const bool hay_empresa = mic_.empresa > 0 && e.cargo(mic_.empresa);
    if (hay_dueno && hay_empresa && !p.rol.trimmed().isEmpty() && e.nro_doc_ex == p.rol)
        return e.nroSeguro.isEmpty() ? Seguro::DeEmpresa : Seguro::NoPide;
    // A manifest without a truck is refused by the truck's own check.
    return hay_camion && c.nroSeguro.isEmpty() ? Seguro::DeCamion : Seguro::NoPide;
}

void TFrm_Manifiestos::accion_pendiente()
{
    desnumerar_ = false;
    if (!mic_.numerado)
        mic_.tiene_cambios = true;
    if (nro->isEnabled()) {
        mic_.tiene_cambios = true;
        const QString t = nro->text().trimmed();
        if (t.isEmpty() || t == "0") {
            // The CRTs are un-registered by the save (their image rows are
            // written in its unit).
            mic_.fecha_manif.clear();
            mic_.deposito.clear();
            desnumerar_ = true;  // the stored flag goes to 0 with the save
            mic_.estado = Preparado;
            mic_.numero_dna.clear();
        }
    }
    const bool oficializar =
        !general->oficializacion->isHidden() && general->oficializacion->chkOficializar->isChecked();
    if (mic_.tiene_cambios) {
        if (mic_.numero_dna.isEmpty()) {
            mic_.tipo_reg = "A";
            mic_.estado = Preparado;
        } else if (!oficializar) {
            mic_.tipo_reg = "M";
            mic_.estado = ConCambios;
        }
        mic_.modificado = true;
    } else if (mic_.crts.tiene_cambios()) {
        mic_.estado = mic_.numero_dna.isEmpty() ? Preparado : ConCambios;
        mic_.modificado = true;
    }
    if (!mic_.numero_dna.isEmpty() && (mic_.deposito.isEmpty() || mic_.fecha_manif.isEmpty()))
        consulto_datos_dna(mic_);
}

bool TFrm_Manifiestos::numeracion_aceptada()
{
    guardar_numeracion_ = false;
    if (!alta)
        return true;
    ::empresa->cargo(mic_.empresa);
    switch (::empresa->Numeraciones.avanzo("MIC", mic_.numero, mic_.numero_automatico, mic_.pais_destino)) {
    case Numeraciones_t::Avance::Guardar:
        guardar_numeracion_ = true;
        return true;
    case Numeraciones_t::Avance::NoCumple:
        return pregunto_error(mic_.numero + " no cumple el formato establecido. ¿Desea continuar?");
    case Numeraciones_t::Avance::SinCambio:
        break;
    }
    return true;
}

void TFrm_Manifiestos::guardo()
{
    // The numbering, the manifest and its un-registering (with the CRTs'
    // image rows) are one unit; a deadlock victim runs it again from the
    // values it started with.
    const int codigo = mic_.id();
    const QString texto = mic_.numero;
    mic_.db()->reintento_bloqueo([&] {
        mic_.repongo_id(codigo);
        mic_.numero = texto;
        try {
            DBConn::Transaction tx(*mic_.db());
            // Whatever the check above found, the counter decides here (the
            // proposal takes the next number; a number typed above it moves it).
            if (alta && ::empresa)
                mic_.numero =
                    ::empresa->Numeraciones.numero_en_la_transaccion(mic_.empresa, "MIC", mic_.pais_destino, texto,
                                                                     mic_.numero_automatico, [this](const QString &t) {
                                                                         return mic_.existe_mic(t, mic_.empresa, 0);
                                                                     });
            if (desnumerar_)
                mic_.desnumero_crts();
            mic_.salvo(false);
            if (desnumerar_)
                mic_.seteo_numerado(mic_.id(), false);
            tx.commit();
        } catch (const EnvioEnCurso &e) {
            // A send in flight elsewhere: what was not done, then why.
            mic_.repongo_id(codigo);
            const QString n = mic_.numero.trimmed();
            throw AppError(
                e.tras(n.isEmpty() ? QStringLiteral("No se guardó el manifiesto") : "No se guardó el manifiesto " + n));
        } catch (...) {
            mic_.repongo_id(codigo);
            throw;
        }
    });
    if (alta && mic_.numero != texto)
        muestro_informacion("El número " + texto +
                            " fue tomado por otro puesto: el manifiesto se guardó con el número " + mic_.numero + ".");
}

void TFrm_Manifiestos::despues_de_guardar()
{
    // The manifest is stored: what follows reports its own failures and the window closes.
    try {
        if (const QString aviso = Lastre_Anterior_Sin_Oficializar(mic_).aviso; !aviso.isEmpty())
            muestro_error(aviso);
    } catch (const std::exception &e) {
        muestro_fallo("No se pudo verificar el Mic Lastre anterior.", e);
    }
    try {
        if (::ruta) {
            QString texto = ruta_viaje->ruta->toPlainText();
            const int oficina = mic_.tipo == INGRESO ? mic_.zezezi_ingreso : mic_.zezezi_partida;
            ::ruta->salvo(mic_.ciudad_partida, mic_.ciudad_destino, texto.split('\n'), oficina);
        }
    } catch (const std::exception &e) {
        muestro_fallo("No se pudo guardar la ruta.", e);
    }
    fijo_empresa_def(cabezal->empresa->currentText());
    bool rearmo = true;
    if (ajustes::PREGUNTO_ARMADO.entero() == 1 && !alta)
        rearmo = pregunto_confirmacion("¿Desea rearmar la impresión?");
    if (rearmo && rearmo_impresion()) {
        try {
            rearmo_impresion()(mic_);
        } catch (const std::exception &e) {
            muestro_fallo("No se pudo rearmar la impresion del manifiesto.", e);
        }
    }
}

void TFrm_Manifiestos::okClick()
{
    if (acepto(this, {.chequeos = chequeos(),
                      .guardo = [this] { guardo(); },
                      .si_falla = "No se pudo guardar el manifiesto."}))
        despues_de_guardar();
}
