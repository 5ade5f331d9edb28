#include "messaging/ui/frm_enviar_correo.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/combos.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/page_buffer.h"
#include "core/registro.h"
#include "core/ui/controles.h"
#include "core/ui/listview_ex.h"
#include "documents/id_en_lista.h"
#include "documents/mic.h"
#include "documents/mic_listas.h"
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
    destinos->cargo_combo(para);
    if (empresa)
        empresa->cargo_combo(empresas);
    empresas->insertItem(0, kTodas, 0);
    empresas->setCurrentIndex(0);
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
    cargo_mics_para_enviar(mic_, aduana, doy_codigo_combo(empresas), fecha->currentIndex(), lista);
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        lista->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void TfrmEnviarCorreo::EnviarClick()
{
    if (!origenes->cargo(texto_elegido(de))) {
        muestro_error("Seleccione la cuenta de correo desde la que se envian los vouchers.");
        de->setFocus();
        return;
    }
    if (!destinos->cargo(texto_elegido(para))) {
        muestro_error("Seleccione el destino de correo de los vouchers.");
        para->setFocus();
        return;
    }
    QList<int> claves;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (lista->topLevelItem(i)->checkState(0) == Qt::Checked)
            claves << id_en_lista_de(lista->topLevelItem(i)).codigo;
    if (claves.isEmpty()) {
        muestro_error("Marque los manifiestos cuyos vouchers desea enviar.");
        lista->setFocus();
        return;
    }
    QStringList paginas;
    for (int clave : claves) {
        try {
            voucher->ArmarMail(clave, paginas);
        } catch (const std::exception &e) {
            muestro_error("No se pudo armar el voucher del manifiesto " + mic_.doy_numero(clave) + ".\r" +
                          texto_excepcion(e));
            return;
        }
    }
    TPageBuffer b;
    b.SourceFromString(paginas.join("\r\n"));
    QDir().mkpath(carpeta);
    const QString archivo = carpeta + "/temp.html";
    if (!b.SaveContentInFile(archivo)) {
        muestro_error("No se pudo escribir el archivo " + archivo + ".");
        return;
    }
    TMailClient *c = creo_cliente_correo();
    c->Clear();
    c->Subject = "MIC-Voucher";
    c->AttachmentFiles.AddAttachment(archivo, archivo);
    c->MailTo.AddMail(destinos->casilla, destinos->casilla);
    if (!c->Send()) {
        // Without a mail program chosen the sender has said so already.
        if (c->programa())
            muestro_error("No se pudo abrir el programa de correo para enviar los vouchers.");
        return;
    }
    accept();
}
