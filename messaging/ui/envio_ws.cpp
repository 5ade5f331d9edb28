/*
 * Lists a company's pending manifests, sends the chosen ones to customs and repaints each row as
 * its result changes. `res_.filas` runs parallel to the rows of `lista_`: empresaChange builds
 * both in the same order, and painting and sending go from one to the other by index, so the list
 * must not be sorted or lose rows on its own. The send works on `res_`, whose callback paints the
 * row. Printing and the detail window read the same results afterwards.
 */
#include "messaging/ui/envio_ws.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/combos.h"
#include "core/config.h"
#include "core/empresa_def.h"
#include "core/mensajes.h"
#include "core/registro.h"
#include "core/trabajo_en_hilo.h"
#include "core/ui/lleno_controles.h"
#include "core/ui/progreso_pedido.h"
#include "core/ui/ventana_registro.h"
#include "documents/id_en_lista.h"
#include "documents/mic.h"
#include "documents/mic_listas.h"
#include "documents/ui/lleno_lista_documentos.h"
#include "masterdata/empresas.h"
#include "messaging/envio_dna.h"
#include "messaging/ui/detalle_resp.h"
#include "messaging/voucher_impresion.h"
#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"

namespace {
// The company of the last completed send, for the next opening.
QString &ultima_empresa()
{
    // A function's static lives until the program ends, so the name outlasts the window; it is
    // returned by reference so that enviarClick can assign to it.
    static QString s;
    return s;
}

// The refusal of a send whose checks failed, with their lines (the first
// ones, when they are many) and where the whole list was written.
QString texto_rechazo(const QString &error, const envio_dna_t &envio)
{
    constexpr int kLineas = 40;
    QStringList lineas = envio.texto_log.trimmed().split('\n');
    // With 45 lines `mas` is 5: the first 40 stay and a closing line tells of 5 more. With 40 or
    // fewer it is zero or negative and nothing is cut.
    const qsizetype mas = lineas.size() - kLineas;
    if (mas > 0) {
        lineas = lineas.mid(0, kLineas);
        lineas << "... y " + QString::number(mas) + " líneas más.";
    }
    QString t = error + "\n\n" + lineas.join('\n');
    if (!envio.ruta_log.isEmpty())
        t += "\n\nLa lista queda en " + envio.ruta_log + ".";
    return t;
}
}  // namespace

// The `::` picks the free function with three arguments; without it the name would find this
// static member, which takes only the keys.
std::function<void(const QList<int> &)> TenvioWS::imprimo_vouchers = [](const QList<int> &claves) {
    ::imprimo_vouchers(claves, carpeta_vouchers(), impresora_predeterminada);
};

QIcon TenvioWS::imagen(int n)
{
    // clang-format off
    const QStyle::StandardPixmap p[] = {QStyle::SP_FileIcon,          QStyle::SP_DriveNetIcon,
                                        QStyle::SP_MessageBoxCritical, QStyle::SP_DialogApplyButton,
                                        QStyle::SP_DirHomeIcon,       QStyle::SP_MessageBoxWarning};
    // clang-format on
    return QApplication::style()->standardIcon(p[qBound(0, n, 5)]);
}

TenvioWS::TenvioWS(mic_t &m, QWidget *parent) : QDialog(parent), mic_(m)
{
    setWindowTitle("Envio de mensajes a aduana");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel("MIC/DTA a enviar a DNA"));
    lista_ = new QTreeWidget;
    lista_->setHeaderLabels({"Mic", "Camion", "Nro Dna", "Operacion", "Respuesta"});
    for (int i : {0, 1, 2, 3, 4})
        lista_->setColumnWidth(i, QList<int>{140, 85, 100, 260, 300}[i]);
    lista_->setRootIsDecorated(false);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lista_, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu m;
        m.addAction("Ver Detalle", this, &TenvioWS::VerDetalle1Click);
        // A scroll area reports the menu position in its viewport's coordinates, so the viewport,
        // not the list, must map it to the screen.
        m.exec(lista_->viewport()->mapToGlobal(p));
    });
    v->addWidget(lista_);
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel("Empresa:"));
    empresa_ = new QComboBox;
    h->addWidget(empresa_, 1);
    todos_ = new QCheckBox("Todos");
    h->addWidget(todos_);
    enviar_ = new QPushButton("Enviar");
    imprimir_ = new QPushButton("Imprimir");
    enviar_->setFlat(true);
    imprimir_->setFlat(true);
    imprimir_->setEnabled(false);
    h->addWidget(enviar_);
    h->addWidget(imprimir_);
    // The answer's lines of a row: this button, a double click on the row or
    // the row's right-click menu.
    auto *detalle = new QPushButton("Ver Detalle");
    detalle->setObjectName("VerDetalle");
    detalle->setFlat(true);
    h->addWidget(detalle);
    connect(detalle, &QPushButton::clicked, this, &TenvioWS::VerDetalle1Click);
    connect(lista_, &QTreeWidget::itemDoubleClicked, this, &TenvioWS::VerDetalle1Click);
    v->addLayout(h);
    resize(920, 300);

    // Handling events after each change shows the row at once, not when the whole send has ended.
    // It also delivers clicks, so code reached from here can run in the middle of a send.
    res_.al_cambiar = [this](int fila) {
        pinto_fila(fila);
        QApplication::processEvents();
    };
    lleno_combo(empresa_, empresa->opciones());
    // The company of the last send of this run, else the default company,
    // else the first own company (the only one, on most installations).
    empresa_->setCurrentIndex(empresa_->count() > 0 ? 0 : -1);
    for (const QString &nombre : {ultima_empresa(), empresa_def}) {
        const int i = nombre.isEmpty() ? -1 : empresa_->findText(nombre);
        if (i >= 0) {
            empresa_->setCurrentIndex(i);
            break;
        }
    }
    // Called directly because the index was set before the signal was connected. The first fill
    // thus happens once, with the company already chosen.
    empresaChange();
    connect(empresa_, &QComboBox::currentIndexChanged, this, &TenvioWS::empresaChange);
    connect(todos_, &QCheckBox::clicked, this, &TenvioWS::todosClick);
    connect(enviar_, &QPushButton::clicked, this, &TenvioWS::enviarClick);
    connect(imprimir_, &QPushButton::clicked, this, &TenvioWS::imprimirClick);
}

void TenvioWS::muestro(mic_t &m)
{
    TenvioWS w(m);
    w.exec();
}

void TenvioWS::empresaChange()
{
    const int cod = empresa->doy_codigo(empresa_->currentText());
    lleno_lista_documentos(lista_, pendientes_de_envio(mic_, cod), CodigoEn::IdEnLista);
    todosClick();  // each row ticked as "Todos" says
    // The old results go with the old rows. One FilaEnvio is then appended per row, in row order,
    // so index i means the same manifest on both sides; pinto_fila comes after the append because
    // it reads that entry.
    res_.filas.clear();
    res_.limpio_detalles();
    for (int i = 0; i < lista_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = lista_->topLevelItem(i);
        FilaEnvio f;
        f.numero = it->text(0);
        f.numero_dna = it->text(2);
        f.codigo = id_en_lista_de(it).codigo;
        res_.filas.append(f);
        pinto_fila(i);
    }
}

void TenvioWS::pinto_fila(int fila)
{
    QTreeWidgetItem *it = lista_->topLevelItem(fila);
    // topLevelItem gives null for an index outside the list; the second test covers a row whose
    // result has not been appended yet.
    if (!it || fila >= res_.filas.size())
        return;
    it->setIcon(0, imagen(res_.filas[fila].imagen));
    it->setText(2, res_.filas[fila].numero_dna);
    it->setText(4, res_.filas[fila].respuesta);
}

void TenvioWS::todosClick()
{
    for (int i = 0; i < lista_->topLevelItemCount(); ++i)
        lista_->topLevelItem(i)->setCheckState(0, todos_->isChecked() ? Qt::Checked : Qt::Unchecked);
}

void TenvioWS::enviarClick()
{
    QList<int> marcados;
    for (int i = 0; i < lista_->topLevelItemCount(); ++i)
        if (lista_->topLevelItem(i)->checkState(0) == Qt::Checked)
            marcados << res_.filas[i].codigo;
    // Nothing ticked: the highlighted row is the choice.
    if (marcados.isEmpty())
        for (int i = 0; i < lista_->topLevelItemCount(); ++i)
            if (lista_->topLevelItem(i)->isSelected())
                marcados << res_.filas[i].codigo;
    envio_dna_t envio(res_, mic_.db(), dbDNA, *certificado_x509, *firmador_x509);
    TProgresoPedido progreso("Envio de mensajes a aduana", this);
    // The callback holds `progreso` by reference, so it may be used only while this function runs;
    // preparo and envio are both called before it returns.
    envio.espero = [&progreso](TrabajoEnHilo &t, const QString &texto, const std::function<void()> &trabajo) {
        progreso.corro(t, texto, trabajo);
    };
    const QString error = envio.preparo(doy_codigo_combo(empresa_), marcados);
    if (!error.isEmpty()) {
        muestro_error(envio.texto_log.isEmpty() ? error : texto_rechazo(error, envio));
        return;
    }
    // Disabled only after the checks have passed: a refusal above leaves the button usable, so the
    // user can correct the data and try again. Nothing enables it later, not even a failed send or
    // another company.
    enviar_->setEnabled(false);
    const QString falla = envio.envio(empresa_->currentText());
    if (!falla.isEmpty()) {
        muestro_error(falla);
        return;
    }
    // Reached only when the send gave no failure text. That does not mean that customs accepted
    // every manifest, which is why imprimirClick looks at each row's `aceptada`.
    ultima_empresa() = empresa_->currentText();
    imprimir_->setEnabled(true);
}

void TenvioWS::imprimirClick()
{
    QList<int> claves;
    // A key is taken once even if several rows carry it: accepted rows with codes 7, 7 and 9 give
    // 7 and 9.
    for (const FilaEnvio &f : res_.filas)
        if (f.aceptada && !claves.contains(f.codigo))
            claves << f.codigo;
    // An empty std::function tests as false, and calling it would throw; with no accepted manifest
    // there is nothing to print either.
    if (imprimo_vouchers && !claves.isEmpty())
        acepto(this, {.chequeos = {}, .guardo = [&claves] { imprimo_vouchers(claves); }, .cierro = false});
}

void TenvioWS::VerDetalle1Click()
{
    // A double click makes its row the current one first, so the button, the menu and the double
    // click can share this method.
    QTreeWidgetItem *it = lista_->currentItem();
    if (!it) {
        muestro_informacion("Elija en la lista el manifiesto cuya respuesta quiere ver.");
        return;
    }
    // Looked up by the manifest's code, not by row; an empty list covers both a manifest not sent
    // yet and one without answer lines.
    const QList<LineaDetalle> l = res_.detalles(id_en_lista_de(it).codigo);
    if (l.isEmpty()) {
        muestro_informacion("El manifiesto " + it->text(0) + " no tiene respuesta de la aduana en este envio.");
        return;
    }
    TDetalle_Resp d(l, this);
    d.exec();
}
