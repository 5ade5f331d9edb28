/*
 * Sends one consolidated manifest to customs and lists the answer rows. enviarClick validates the
 * choice and hands envio to acepto, which turns its exceptions into the failure message; envio
 * reloads the manifest and the company, gathers the representative's data, certificate and
 * credentials, and makes the request. The window allows a single attempt, after which the button
 * stays off.
 */
#include "messaging/ui/frm_env_consolidado.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/ajustes.h"
#include "core/combos.h"
#include "core/config.h"
#include "core/dberror.h"
#include "core/empresa_def.h"
#include "core/ui/controles.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/progreso_pedido.h"
#include "core/ui/ventana_registro.h"
#include "documents/consolidado.h"
#include "documents/ui/controles_mic.h"
#include "masterdata/empresas.h"
#include "masterdata/tipo_doc_personal.h"
#include "messaging/consolidado_envio.h"
#include "messaging/soap_dna.h"
#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"

TfrmEnvConsDna::TfrmEnvConsDna(Consolidado_t &c, QWidget *parent) : QDialog(parent), c_(c)
{
    setObjectName("frmEnvConsDna");
    setWindowTitle("Envio de Consolidado a DNA");
    consolidados = lista(this, "consolidados");
    empresa = lista(this, "empresa");
    // The leading :: is the global company record; the plain name is this window's combo.
    if (::empresa) {
        lleno_combo(empresa, ::empresa->opciones());
        ordeno_combo(empresa);
        selecciono_texto(empresa, empresa_def);
    }
    lleno_combo(consolidados, c_.opciones_envios());
    respuestas = new QTreeWidget(this);
    respuestas->setObjectName("respuestas");
    preparo_lista(respuestas, {"Descripcion", "Ayuda"});
    auto *v = new QVBoxLayout;
    v->addLayout(formulario({{"Consolidado:", consolidados}, {"Empresa:", empresa}}));
    v->addWidget(respuestas);
    coloco_formulario(this, v, enviar, BitBtn2, {.aceptar = "enviar", .cancelar = "BitBtn2", .por_defecto = true});
    // enviar is set by coloco_formulario, so the text and the connection come after that call.
    enviar->setText("Enviar");
    connect(enviar, &QPushButton::clicked, this, &TfrmEnvConsDna::enviarClick);
    resize(560, 380);
}

void TfrmEnvConsDna::enviarClick()
{
    // No selection counts as code 0, and codes of 0 or less end the click without a message.
    const int cod = consolidados->currentIndex() < 0 ? 0 : doy_codigo_combo(consolidados);
    if (cod <= 0)
        return;
    // Tells a failed check from a failed send. With no company chosen the lambda never runs, the
    // flag stays false and the user can correct and retry; once envio starts, even an exception
    // leaves it true.
    bool intentado = false;
    acepto(this, {.chequeos = {{[this] { return empresa->currentIndex() < 0; }, "Seleccione la empresa", empresa}},
                  .guardo =
                      [&] {
                          intentado = true;
                          envio(cod);
                      },
                  .si_falla = "No se pudo enviar el consolidado.",
                  .cierro = false});
    // One send per window: once tried, its answer or its failure stays on screen.
    if (intentado)
        enviar->setEnabled(false);
}

void TfrmEnvConsDna::envio(int cod)
{
    // Loaded again at send time, since the combo was filled when the window opened and the record
    // may have been deleted since.
    if (!c_.Cargo(cod))
        throw AppError("El consolidado fue eliminado en otro puesto.");
    // The company whole (its representative's document with it), in a record
    // of the send's own: never the one the windows edit, nor what was last
    // loaded into it.
    empresa_t e(c_.db());
    if (!e.cargo(doy_codigo_combo(empresa)))
        throw AppError("La empresa " + empresa->currentText() + " fue eliminada en otro puesto.");
    if (e.nro_doc_rep.trimmed().isEmpty())
        throw AppError("La empresa " + e.nombre +
                       " no tiene representante: indique el tipo y el número de documento de su representante en la "
                       "ventana de la empresa (Datos Maestros › Empresas › Modificar Empresa, recuadro "
                       "\"Representante\").");
    DatosEnvioCons d;
    d.nro_doc = e.nro_doc_rep;
    d.tipo_doc = Tipo_Doc_Personal ? Tipo_Doc_Personal->doy_cod_doc_por_codigo(e.tipo_doc_rep) : QString();
    // The certificate is looked up by the representative's document number, so that number must be
    // checked for blank first. User and password come from the general configuration instead, and
    // stay unset without it.
    d.certificado = ajustes::CERT.texto(d.nro_doc);
    if (config) {
        d.usuario = config->userDna;
        d.clave = config->pwdDna;
    }
    // The request runs off this thread under a progress window with "Cancelar".
    TProgresoPedido progreso("Envio de Consolidado a DNA", this);
    soap_dna->espero =
        progreso.espera("Enviando el consolidado " + consolidados->currentText() + " al gateway aduanero...");
    // Clears the hook on every way out, exceptions included, because soap_dna is shared and
    // outlives progreso. Declared after progreso, it is destroyed first, so the hook never refers
    // to a window already gone.
    struct SinEspera {
        ~SinEspera() { soap_dna->espero = nullptr; }
    } sin_espera;
    const QList<FilaRespuestaCons> filas = envio_consolidado(c_, d, *certificado_x509, *firmador_x509, *soap_dna);
    // Reached only when the request returned; a failure throws before this and leaves the list as
    // it was. Each new item is owned by the list.
    respuestas->clear();
    for (const FilaRespuestaCons &f : filas)
        new QTreeWidgetItem(respuestas, QStringList{f.descripcion, f.ayuda});
}
