// The main window's actions on the transport documents.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include "app/programa/acciones.h"
#include "app/programa/acciones_registro.h"
#include "app/programa/elijo_documentos.h"
#include "core/dberror.h"
#include "core/empresa_def.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/ui/progreso_pedido.h"
#include "core/ui/ventana_registro.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "documents/mic_impresion.h"
#include "documents/mics_lista.h"
#include "documents/oficializacion.h"
#include "documents/ui/frm_crt.h"
#include "documents/ui/frm_crt_imagenes.h"
#include "documents/ui/frm_crts_eliminar.h"
#include "documents/ui/frm_crts_saldar.h"
#include "documents/ui/frm_manifiestos.h"
#include "documents/ui/leer_mic.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/empresas.h"
#include "masterdata/representante.h"
#include "masterdata/semis.h"
#include "masterdata/tipo_doc_personal.h"
#include "printing/armado_campos.h"
#include "printing/datos_impresion.h"
#include "printing/tdatos.h"

namespace {

// CRT

// A saved CRT's print values are composed again on the CRT print data set.
const bool rearmo_instalado = [] {
    instalo_rearmo_impresion_crt([](const crt_t &guardado) {
        // The composition works on the print objects of start-up; without
        // them there is nothing to compose with.
        if (!datos || !armado_campos || !datos_impresion[1])
            return;
        datos_impresion[1]->armo_campos_impresion(guardado, true);
    });
    return true;
}();

void aviso_crt() { aviso_grabado("Se grabó el CRT " + crt->Numero + "."); }

const RegistroAccion nuevo_crt("nuevo_crt", [] {
    crt->inicializo();
    TFrm_Crt f(*crt, duenio());
    if (f.exec() == QDialog::Accepted)
        aviso_crt();
});

const RegistroAccion modificar_crt("modificar_crt", [] {
    const int cod = elijo_crt();
    if (cod <= 0 || !crt->cargo(cod))
        return;
    TFrm_Crt f(*crt, duenio());
    f.alta = false;
    f.Cargo_Form(true);
    if (f.exec() == QDialog::Accepted)
        aviso_crt();
});

// The source's stored print values go to the copy, with its own number.
void copio_impresion(int origen, int copia, const QString &numero)
{
    if (!datos)
        return;
    try {
        datos->copio_crt(origen, copia, numero);
    } catch (const std::exception &e) {
        muestro_fallo("No se pudieron copiar los datos de impresión del CRT.", e);
    }
}

const RegistroAccion duplicar_crt("duplicar_crt", [] {
    const int origen = elijo_crt();
    if (origen <= 0 || !crt->cargo(origen))
        return;
    TFrm_Crt f(*crt, duenio());
    crt->poner_id_cero();
    f.Cargo_Form(true);
    f.numero->clear();
    f.armo_numero_crt(false);
    if (f.exec() == QDialog::Accepted) {
        copio_impresion(origen, crt->Codigo, crt->Numero);
        aviso_crt();
    }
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

// Manifiestos

namespace {

// The manifest chosen in the finder, loaded into `mic`; false when none.
bool cargo_manifiesto_elegido(const QString &titulo, bool fijo_empresa,
                              const std::function<void(Tleer_mic &)> &preparo = {})
{
    const int cod = elijo_manifiesto(titulo, fijo_empresa, preparo);
    return cod > 0 && mic->cargo(cod);
}

// Manifests sent and waiting for the customs answer are not opened.
bool pendiente_de_dna()
{
    if (mic->estado != EnviadoDNA && mic->estado != EncoladoDNA)
        return false;
    muestro_error("Mic pendiente de respuesta de DNA.");
    return true;
}

// A manifest's registration data go to the stored print values of start-up.
const bool registro_instalado = [] {
    instalo_registro_impresion_mic([](int codigo, const QString &numero, const QString &fecha) {
        if (datos)
            datos->seteo_registro_mic(codigo, numero, fecha);
    });
    return true;
}();

// The manifest window's rebuild of the print values after a save.
const bool rearmo_enlazado = [] {
    TFrm_Manifiestos::rearmo_impresion() = [](const mic_t &guardado) {
        if (!datos_impresion[0])
            throw std::runtime_error("Los datos de impresion del MIC no estan creados");
        datos_impresion[0]->armo_campos_impresion(guardado, true);
        guardado.modifico_datos_impresion();
    };
    return true;
}();

void aviso_manifiesto() { aviso_grabado("Se grabó el MIC/DTA " + mic->numero + "."); }

const RegistroAccion nuevo_manifiesto("nuevo_manifiesto", [] {
    mic->inicializo();
    TFrm_Manifiestos f(*mic, *crt, duenio());
    if (f.exec() == QDialog::Accepted)
        aviso_manifiesto();
});

const RegistroAccion modificar_manifiesto("modificar_manifiesto", [] {
    if (!cargo_manifiesto_elegido("Modificar MIC/DTA", true) || pendiente_de_dna())
        return;
    TFrm_Manifiestos f(*mic, *crt, duenio());
    f.alta = false;
    f.Cargo_form();
    if (f.exec() == QDialog::Accepted)
        aviso_manifiesto();
});

const RegistroAccion eliminar_manifiesto("eliminar_manifiesto", [] {
    if (!cargo_manifiesto_elegido("Eliminar MIC/DTA", false) || pendiente_de_dna())
        return;
    if (!pregunto_eliminar("Seguro desea eliminar el manifiesto " + mic->numero + "?"))
        return;
    try {
        if (!mic->numero_dna.isEmpty()) {
            // A registered manifest stays, marked for its deletion message.
            mic->tipo_reg = "B";
            mic->estado = ConCambios;
            mic->modificado = true;
            mic->salvo(false);
        } else {
            mic->eliminar(mic->id());
        }
    } catch (const std::exception &e) {
        muestro_fallo("No se pudo eliminar el manifiesto.", e);
    }
});

const RegistroAccion envio_ofi_web("EnvioOfiWeb", [] {
    const bool elegido = cargo_manifiesto_elegido("Enviar MIC/DTA", true, [](Tleer_mic &f) {
        f.tipo_carga->setCurrentIndex(2);
        f.tipo_carga->setEnabled(false);
        f.filtro->setCurrentIndex(1);
        f.filtro->setEnabled(false);
        f.cargar_mics();
    });
    if (!elegido)
        return;
    // A manifest the service does not take: nothing is posted, and the user is told why.
    if (const QString motivo = sin_oficializacion_web(*mic); !motivo.isEmpty()) {
        muestro_informacion(motivo);
        return;
    }
    try {
        // The records the document reads, apart from the ones the windows edit.
        chofer_t chofer_ofi(mic->db());
        empresa_t empresa_ofi(mic->db());
        representante_t representante_ofi(mic->db());
        camiones_t camion_ofi(mic->db());
        semis_t semi_ofi(mic->db());
        const fichas_oficializacion_t fichas{chofer_ofi, empresa_ofi, representante_ofi,
                                             camion_ofi, semi_ofi,    *Tipo_Doc_Personal};
        TProgresoPedido progreso("Envio Oficializacion Web", duenio());
        if (const QString aviso = WebServiceOficializacion(*mic, fichas, true, true, progreso.espera()).aviso;
            !aviso.isEmpty())
            muestro_informacion(aviso);
    } catch (const std::exception &e) {
        muestro_fallo({}, e);
    }
});

}  // namespace
