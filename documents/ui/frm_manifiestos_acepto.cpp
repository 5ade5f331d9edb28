// "Aceptar" of the manifest window: the checks in their order (copying the
// controls into `mic` as they go), the pending customs action, the numbering,
// the save in one unit and what follows it.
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
#include "documents/mic.h"
#include "documents/oficializacion.h"
#include "documents/ui/controles_mic.h"
#include "documents/ui/frm_manifiestos.h"
#include "documents/ui/panel_mic_doc_pre.h"
#include "documents/ui/panel_mic_oficializacion.h"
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

namespace {
constexpr int kPaisPropio = 858;
constexpr int kLargoPiezaRuta = 240;
constexpr int kLargoRutaConvertida = 3 * kLargoPiezaRuta;

bool sin_eleccion(const QComboBox *c) { return c->currentIndex() < 0; }
bool sin_texto(const QComboBox *c) { return c->currentText().isEmpty(); }
double fecha_de(const QLineEdit *e) { return leo_fecha_pantalla(texto_mascara(e)); }
}  // namespace

std::vector<Chequeo> TFrm_Manifiestos::chequeos()
{
    auto a_general = [this] { paginas->setCurrentWidget(tab_general); };
    auto a_ruta = [this] { paginas->setCurrentWidget(tab_ruta); };
    const QString propio = nombre_pais(kPaisPropio);
    const int dir = codigo_tipo();
    std::vector<Chequeo> c{
        {[this] { return numero->text().trimmed().isEmpty(); }, "Debe declarar Nro de MIC/DTA", numero, a_general},
        {[this] { return sin_eleccion(empresa); }, "Debe declarar Empresa de MIC/DTA", empresa, a_general},
        {[this] { return sin_eleccion(paisorigen); }, "Debe seleccionar pais de Origen", paisorigen, a_general},
        {[this] { return sin_eleccion(paisdestino); }, "Debe seleccionar pais de Destino", paisdestino, a_general},
        {[this] { return !tipotransporte->isHidden() && sin_eleccion(tipotransporte); },
         "Debe declarar tipo de MIC/DTA", tipotransporte, a_general},
        {[this] { return tipotransporte->isHidden() && sin_eleccion(tipotransporte); },
         "Falta el tipo de Manifiesto. Comunicarse con Velantrix Ltda."},
        {[this] { return fecha_de(fecha) == 0; }, "Fecha de Cruce Incorrecta", fecha, a_general},
        {[this] { return fecha_de(fecha_emision) == 0; }, "Fecha de Emision Incorrecta", fecha_emision, a_general},
        {[this] { return fecha_de(fecha_llegada) == 0; }, "Fecha de Llegada Incorrecta", fecha_llegada, a_general},
        {[this] {
             mic->dias = dias->text().trimmed().toInt();
             return mic->dias == 0;
         },
         "Dias de duracion del viaje Incorrecto", dias, a_general},
        {[this] { return fecha_de(fecha) > fecha_de(fecha_llegada); }, "Fecha de llegada menor a fecha de cruce",
         fecha_llegada, a_general},
        {[this] {
             const int cod = ::empresa->doy_codigo(empresa->currentText());
             ::empresa->cargo(cod);
             return mic->existe_mic(numero->text(), cod, mic->id());
         },
         "Nro de MIC/DTA ya existe", numero},
        {[this] { return sin_eleccion(partida); }, "Debe indicar Lugar de partida del viaje", partida, a_general},
        {[this] { return sin_texto(destino); }, "Debe indicar Lugar de Destino del viaje", destino, a_general},
        {[this] { return sin_eleccion(mat_trac); }, "Debe declarar Matricula del Tractor", mat_trac, a_general},
        {[this] { return sin_eleccion(tipo); }, "Debe declarar Tipo de Manifiesto", tipo, a_general},
    };
    auto mas = [&c](Chequeo ch) { c.push_back(std::move(ch)); };
    auto origen_propio = [this] { return pais_origen() == kPaisPropio; };
    auto destino_propio = [this] { return pais_destino() == kPaisPropio; };
    if (dir == INGRESO) {
        mas({origen_propio, "Si es MIC de ingreso Pais de origen no puede ser " + propio, paisorigen, a_general});
        mas({[=] { return !destino_propio(); }, "Si es MIC de ingreso Pais de Destino debe ser " + propio, paisdestino,
             a_general});
        mas({[this] { return sin_texto(ingreso); }, "Debe seleccionar aduana de Ingreso", ingreso, a_general});
        mas({[this] { return !sin_texto(salida); }, "En manifiesto de Ingreso no se debe seleccionar aduana de salida",
             salida, a_general});
    } else if (dir == EGRESO) {
        mas({[=] {
                 return !origen_propio() &&
                        !pregunto_confirmacion("Si es MIC de egreso Pais de origen debe ser " + propio + ", continua?");
             },
             "", paisorigen, a_general});
        mas({destino_propio, "Si es MIC de egreso Pais de Destino no puede ser " + propio, paisdestino, a_general});
        mas({[this] { return sin_texto(salida); }, "Debe seleccionar aduana de Salida", salida, a_general});
        mas({[this] { return !sin_texto(ingreso); }, "En manifiesto de Salida no se debe seleccionar aduana de Ingreso",
             ingreso, a_general});
    } else if (dir == INTERNACIONAL) {
        auto aviso = [](const QString &t) { return !dialogos().mensaje(TipoMensaje::Informacion, t, true); };
        mas({[=] {
                 return origen_propio() &&
                        aviso("Atencion: MIC de Transito Internacional - Pais de origen no deberia ser " + propio +
                              " Continua?");
             },
             "", paisorigen, a_general});
        mas({[=] {
                 return destino_propio() &&
                        aviso("Atencion: MIC de Transito Internacional - Pais de destino no deberia ser " + propio +
                              " Continua?");
             },
             "", paisdestino, a_general});
        mas({[this] { return sin_texto(ingreso); }, "Debe seleccionar aduana de Ingreso", ingreso, a_general});
        mas({[this] { return sin_texto(salida); }, "Debe seleccionar aduana de Salida", salida, a_general});
    }
    // Vehicles without owner: asked, no tab and no focus.
    mas({[this] {
             if (!camiones->cargo(camiones->doy_codigo(mat_trac->currentText())) || camiones->propietario != 0)
                 return false;
             return !pregunto_confirmacion("Camion " + mat_trac->currentText() + " no tiene propietario. Continua?");
         },
         ""});
    mas({[this] {
             const int cod = semis->doy_codigo(mat_ac->currentText());
             if (cod <= 0 || !semis->cargo(cod) || semis->propietario != 0)
                 return false;
             return !pregunto_confirmacion("Semi/Acoplado " + mat_ac->currentText() +
                                           " no tiene propietario. Continua?");
         },
         ""});
    mas({[this] { return ruta->toPlainText().trimmed().isEmpty(); }, "Debe indicar la Ruta", ruta, [this, a_ruta] {
             a_ruta();
             ruta->clear();
         }});
    mas({[this] { return !itinerario_a_piezas(); },
         "La descripcion del itinerario es demasiado larga: convertida supera los " +
             QString::number(kLargoRutaConvertida) + " caracteres",
         ruta, a_ruta});
    mas({[this] { return sin_eleccion(ciudad_salida); }, "Debe indicar ciudad de Salida", ciudad_salida, a_ruta});
    mas({[this] { return sin_eleccion(ciudad_entrada); }, "Debe indicar ciudad de Entrada", ciudad_entrada, a_ruta});
    mas({[this] { return sin_eleccion(zezezi_entrada); }, "Debe indicar Zezezi de Entrada", zezezi_entrada, a_ruta});
    mas({[this] { return sin_eleccion(lugar_op_entrada); }, "Debe indicar Lugar operativo de Entrada",
         lugar_op_entrada, a_ruta});
    mas({[this] { return sin_eleccion(zezezi_destino); }, "Debe indicar Zezezi de Destino", zezezi_destino, a_ruta});
    mas({[this] { return sin_eleccion(lugar_op_destino); }, "Debe indicar Lugar operativo de Destino",
         lugar_op_destino, a_ruta});
    mas({[this] { return sin_eleccion(choferes) || sin_texto(choferes); }, "Debe seleccionar un chofer", choferes,
         a_general});
    // Copy of the trip's data, then the insurance of the print kind 1.
    mas({[this] {
             const int po = pais_origen(), pd = pais_destino();
             auto ciudad = [](int pais, const QComboBox *c) {
                 return Ciudades->doy_Codigo_Por_Pais_y_Nombre(pais, c->currentText());
             };
             mic->numero = numero->text();
             mic->empresa = ::empresa->doy_codigo(empresa->currentText());
             mic->tipo = codigo_tipo();
             mic->tipo_transp = tipo_transp ? tipo_transp->doy_codigo(tipotransporte->currentText()) : 0;
             mic->pais_origen = po;
             mic->pais_destino = pd;
             mic->ciudad_partida = ciudad(po, partida);
             mic->ciudad_salida = ciudad(po, ciudad_salida);
             mic->ciudad_destino = ciudad(pd, destino);
             mic->ciudad_entrada = ciudad(pd, ciudad_entrada);
             mic->fecha_cruce = fecha_de(fecha);
             mic->fecha_llegada = fecha_de(fecha_llegada);
             mic->fecha_emision = fecha_de(fecha_emision);
             mic->camion = camiones->doy_codigo(mat_trac->currentText());
             mic->semi = semis->doy_codigo(mat_ac->currentText());
             mic->chofer = chofer->doy_codigo(choferes->currentText());
             mic->segundoChofer = cmbSegundoChofer->currentText().isEmpty()
                                      ? 0
                                      : chofer->doy_codigo(cmbSegundoChofer->currentText());
             mic->cantidadPasajeros = txtCantidadPasajeros->text().trimmed().toInt();
             mic->zezezi_ingreso = aduanas->Doy_Codigo_Por_Nombre_y_Pais(ingreso->currentText(), kPaisPropio);
             mic->zezezi_partida = aduanas->Doy_Codigo_Por_Nombre_y_Pais(salida->currentText(), kPaisPropio);
             if (mic->doy_tipoImpresion() != 1)
                 return false;
             if (propietarios)
                 propietarios->cargo(camiones->propietario);
             return propietarios && ::empresa->nro_doc_ex == propietarios->rol && ::empresa->nroSeguro.isEmpty();
         },
         "Faltan datos de poliza en la empresa", empresa, a_general});
    mas({[this] {
             if (mic->doy_tipoImpresion() != 1)
                 return false;
             if (propietarios && ::empresa->nro_doc_ex == propietarios->rol)
                 return false;
             return camiones->nroSeguro.isEmpty();
         },
         "Faltan datos de poliza en el camion", mat_trac, a_general});
    // Offices and places of the destination; the officialisation.
    mas({[this] {
             const int pd = pais_destino();
             mic->zezezi_entrada = aduanas->Doy_Codigo_Por_Nombre_y_Pais(zezezi_entrada->currentText(), pd);
             mic->zezezi_destino = aduanas->Doy_Codigo_Por_Nombre_y_Pais(zezezi_destino->currentText(), pd);
             mic->lugar_op_entrada = lugar_operativo->doy_codigo(mic->zezezi_entrada, lugar_op_entrada->currentText());
             mic->lugar_op_destino = lugar_operativo->doy_codigo(mic->zezezi_destino, lugar_op_destino->currentText());
             return !oficializacion->isHidden() && !oficializacion->fecha_vacia() &&
                    oficializacion->fecha_leida().isEmpty();
         },
         "Fecha de Oficializacion Invalida", oficializacion->fecha_ofi, a_general});
    mas({[this] {
             if (oficializacion->isHidden())
                 return false;
             if (oficializacion->fecha_vacia()) {
                 mic->FechaOficializacion.clear();
                 if (oficializacion->chkOficializar->isChecked()) {
                     mic->tipo_reg = "O";
                     mic->modificado = true;
                 }
                 return false;
             }
             const QString hora = oficializacion->hora_leida();
             if (hora.isEmpty())
                 return true;
             mic->FechaOficializacion = oficializacion->fecha_leida() + hora;
             return false;
         },
         "Hora de Oficializacion Invalida", oficializacion->hora_ofi, a_general});
    // The previous document, the pending action and the numbering (may ask).
    mas({[this] {
             mic->transito = transito->isChecked();
             mic->celular = celular->text();
             mic->tipo_doc_pre = doc_pre->tipo_doc_pre->currentIndex();
             mic->tipo_transp_doc_pre = tipo_transp ? tipo_transp->doy_codigo(doc_pre->tipo_transp_pre->currentText()) : 0;
             mic->tipo_mic_doc_pre = doc_pre->tipo_mic_doc_pre->currentIndex();
             mic->nro_mic_doc_pre = doc_pre->nro_mic_doc_pre->text();
             mic->depo_mic_doc_pre = doc_pre->recinto_doc_pre->text();
             mic->fecha_mic_doc_pre = fecha_de(doc_pre->fecha_doc_pre);
             mic->gex_doc_pre = doc_pre->gex_doc_pre->text();
             accion_pendiente();
             return !numeracion_aceptada();
         },
         ""});
    return c;
}

bool TFrm_Manifiestos::itinerario_a_piezas()
{
    QString texto = ruta->toPlainText().trimmed();
    texto.replace("\r\n", "\n").replace("\n", "\r\n");
    const QString convertido = convierto_controles("OUT", texto);
    // A longer text is refused rather than cut (a cut may split a "#13;").
    if (convertido.size() > kLargoRutaConvertida)
        return false;
    mic->ruta1 = convertido.mid(0, kLargoPiezaRuta);
    mic->ruta2 = convertido.mid(kLargoPiezaRuta, kLargoPiezaRuta);
    mic->ruta3 = convertido.mid(2 * kLargoPiezaRuta, kLargoPiezaRuta);
    return true;
}

void TFrm_Manifiestos::accion_pendiente()
{
    desnumerar_ = false;
    if (!mic->numerado)
        mic->tiene_cambios = true;
    if (nro->isEnabled()) {
        mic->tiene_cambios = true;
        const QString t = nro->text().trimmed();
        if (t.isEmpty() || t == "0") {
            // The CRTs are un-registered by the save (their image rows are
            // written in its unit).
            mic->fecha_manif.clear();
            mic->deposito.clear();
            desnumerar_ = true;  // the stored flag goes to 0 with the save
            mic->estado = Preparado;
            mic->numero_dna.clear();
        }
    }
    const bool oficializar = !oficializacion->isHidden() && oficializacion->chkOficializar->isChecked();
    if (mic->tiene_cambios) {
        if (mic->numero_dna.isEmpty()) {
            mic->tipo_reg = "A";
            mic->estado = Preparado;
        } else if (!oficializar) {
            mic->tipo_reg = "M";
            mic->estado = ConCambios;
        }
        mic->modificado = true;
    } else if (mic->crts.tiene_cambios()) {
        mic->estado = mic->numero_dna.isEmpty() ? Preparado : ConCambios;
        mic->modificado = true;
    }
    if (!mic->numero_dna.isEmpty() && (mic->deposito.isEmpty() || mic->fecha_manif.isEmpty()))
        consulto_datos_dna(*mic);
}

bool TFrm_Manifiestos::numeracion_aceptada()
{
    guardar_numeracion_ = false;
    if (!alta)
        return true;
    ::empresa->cargo(mic->empresa);
    switch (::empresa->Numeraciones.avanzo("MIC", mic->numero, mic->numero_automatico, mic->pais_destino)) {
    case Numeraciones_t::Avance::Guardar:
        guardar_numeracion_ = true;
        return true;
    case Numeraciones_t::Avance::NoCumple:
        return pregunto_error(mic->numero + " no cumple el formato establecido. ¿Desea continuar?");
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
    const int codigo = mic->id();
    const QString texto = mic->numero;
    mic->db()->reintento_bloqueo([&] {
        mic->repongo_id(codigo);
        mic->numero = texto;
        try {
            DBConn::Transaction tx(*mic->db());
            // Whatever the check above found, the counter decides here (the
            // proposal takes the next number; a number typed above it moves it).
            if (alta && ::empresa)
                mic->numero = ::empresa->Numeraciones.numero_en_la_transaccion(mic->empresa, "MIC", mic->pais_destino,
                                                                               texto, mic->numero_automatico);
            if (desnumerar_)
                mic->desnumero_crts();
            exijo(mic->salvo(false), "No se guardo el manifiesto");
            if (desnumerar_)
                mic->seteo_numerado(mic->id(), false);
            tx.commit();
        } catch (...) {
            mic->repongo_id(codigo);
            throw;
        }
    });
}

void TFrm_Manifiestos::despues_de_guardar()
{
    // The manifest is stored: what follows reports its own failures and the window closes.
    try {
        Lastre_Anterior_Sin_Oficializar(*mic);
    } catch (const std::exception &e) {
        muestro_fallo("No se pudo verificar el Mic Lastre anterior.", e);
    }
    try {
        if (ruta) {
            QString texto = ruta->toPlainText();
            const int oficina = mic->tipo == INGRESO ? mic->zezezi_ingreso : mic->zezezi_partida;
            ::ruta->salvo(mic->ciudad_partida, mic->ciudad_destino, texto.split('\n'), oficina);
        }
    } catch (const std::exception &e) {
        muestro_fallo("No se pudo guardar la ruta.", e);
    }
    fijo_empresa_def(empresa->currentText());
    bool rearmo = true;
    if (ajustes::PREGUNTO_ARMADO.entero() == 1 && !alta)
        rearmo = pregunto_confirmacion("¿Desea rearmar la impresión?");
    if (rearmo && rearmo_impresion()) {
        try {
            rearmo_impresion()(*mic);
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
