/*
 * Lets the user choose sender, recipient, period and company, lists the matching manifests and
 * mails the vouchers of the checked ones. A change of recipient, period or company rebuilds the
 * list through refresco, which drops the checks made so far. EnviarClick gathers the checked codes
 * and hands acepto its conditions together with envio as the action. Those conditions also load
 * the chosen account and recipient into the shared origenes and destinos objects, and envio then
 * takes the address from destinos, so it depends on them having run first.
 */
#include "messaging/ui/frm_enviar_correo.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/combos.h"
#include "core/config.h"
#include "core/dberror.h"
#include "core/mensajes.h"
#include "core/page_buffer.h"
#include "core/registro.h"
#include "core/ui/controles.h"
#include "core/ui/listview_ex.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/ventana_registro.h"
#include "documents/id_en_lista.h"
#include "documents/mic.h"
#include "documents/mic_listas.h"
#include "documents/ui/lleno_lista_documentos.h"
#include "masterdata/empresas.h"
#include "messaging/destinos.h"
#include "messaging/mail_client.h"
#include "messaging/origenes.h"
#include "messaging/voucher.h"
#include "messaging/voucher_impresion.h"

namespace {
const QString kTodas = "-- Todas las Empresas";
}  // namespace

TfrmEnviarCorreo::TfrmEnviarCorreo(mic_t &m, QWidget *parent) : QDialog(parent), mic_(m)
{
    setObjectName("frmEnviarCorreo");
    setWindowTitle("Envio de Vouchers via mail");
    de = ::lista(this, "de");
    para = ::lista(this, "para");
    fecha = ::lista(this, "fecha");
    empresas = ::lista(this, "empresas");
    fecha->addItems({"Del Ultimo Mes", "De los Ultimos seis Meses", "Del Ultimo Año", "Todos"});
    fecha->setCurrentIndex(0);
    lista = new TListViewEx(this);
    lista->setObjectName("lista");
    lista->setSorted(false);
    lista->setHeaderLabels({"Numero", "Empresa", "Dna"});
    lista->setColumnWidth(0, 150);
    lista->setColumnWidth(1, 200);
    lista->setColumnWidth(2, 122);
    lista->setRootIsDecorated(false);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnEnviar = boton(this, "btnEnviar", "Enviar");
    btnCancelar = boton(this, "btnCancelar", "Cancelar");

    auto *v = new QVBoxLayout(this);
    auto *f = formulario({{"De:", de}, {"Para:", para}, {"Fecha:", fecha}, {"Empresa:", empresas}});
    v->addLayout(f);
    v->addWidget(lista, 1);
    auto *h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(btnEnviar);
    h->addWidget(btnCancelar);
    v->addLayout(h);
    resize(520, 420);

    carpeta = carpeta_vouchers();
    origenes->cargo_combo(de);
    lleno_combo(para, destinos->nombres(), Eleccion::Unica);
    if (empresa)
        lleno_combo(empresas, empresa->opciones());
    // Carries 0 as its item data where a company would carry its code. With no empresa object the
    // combo still offers this entry.
    empresas->insertItem(0, kTodas, 0);
    empresas->setCurrentIndex(0);
    // The signals are connected further down, so filling the combos listed nothing and the first
    // list is made here. An index of -1 means there is no recipient to choose, and the list then
    // starts empty.
    if (para->currentIndex() >= 0)
        refresco();

    connect(para, &QComboBox::currentIndexChanged, this, &TfrmEnviarCorreo::refresco);
    connect(fecha, &QComboBox::currentIndexChanged, this, &TfrmEnviarCorreo::refresco);
    connect(empresas, &QComboBox::currentIndexChanged, this, &TfrmEnviarCorreo::refresco);
    connect(btnEnviar, &QPushButton::clicked, this, &TfrmEnviarCorreo::EnviarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmEnviarCorreo::refresco()
{
    // Without a recipient the manifests of every office are listed.
    const int aduana = destinos->cargo(texto_elegido(para)) ? destinos->frontera : 0;
    lleno_lista_documentos(lista, mics_para_enviar(mic_, aduana, doy_codigo_combo(empresas), fecha->currentIndex()),
                           CodigoEn::IdEnLista);
    // A tree item shows a check box only once it has a check state, so this also makes the rows
    // checkable on screen.
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        lista->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void TfrmEnviarCorreo::EnviarClick()
{
    // The lambdas below hold this local by reference, so they must not outlive this call.
    QList<int> claves;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (lista->topLevelItem(i)->checkState(0) == Qt::Checked)
            claves << id_en_lista_de(lista->topLevelItem(i)).codigo;
    acepto(this, {.chequeos = {{[this] { return !origenes->cargo(texto_elegido(de)); },
                                "Seleccione la cuenta de correo desde la que se envian los vouchers.", de},
                               {[this] { return !destinos->cargo(texto_elegido(para)); },
                                "Seleccione el destino de correo de los vouchers.", para},
                               {[&claves] { return claves.isEmpty(); },
                                "Marque los manifiestos cuyos vouchers desea enviar.", lista}},
                  .guardo = [this, &claves] { envio(claves); }});
}

void TfrmEnviarCorreo::envio(const QList<int> &claves)
{
    QStringList paginas;
    // ArmarMail receives the same page list each time, so the vouchers add up in the order of the
    // codes. The first one that fails ends the send before a file is written or the mail client is
    // created.
    for (int clave : claves) {
        try {
            voucher->ArmarMail(clave, paginas);
        } catch (const std::exception &e) {
            throw AppError("No se pudo armar el voucher del manifiesto " + voucher->numero_manifiesto(clave) + ".\r" +
                           texto_excepcion(e));
        }
    }
    TPageBuffer b;
    b.SourceFromString(paginas.join("\r\n"));
    QDir().mkpath(carpeta);
    // The name is fixed, so every send from this folder uses the same file.
    const QString archivo = carpeta + "/temp.html";
    exijo(b.SaveContentInFile(archivo), "No se pudo escribir el archivo " + archivo + ".");
    TMailClient *c = creo_cliente_correo();
    c->Clear();
    c->Subject = "MIC-Voucher";
    c->AttachmentFiles.AddAttachment(archivo, archivo);
    // casilla belongs to the recipient last loaded by destinos->cargo, which is the one
    // EnviarClick checked.
    c->MailTo.AddMail(destinos->casilla, destinos->casilla);
    exijo(c->Send(), "No se pudo abrir el programa de correo para enviar los vouchers.");
}
