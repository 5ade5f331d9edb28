/*
 * Lists the files of an import folder and imports them one by one, keeping the messages of each
 * file on its entry in archivos. listo reads the folder into archivos and refresco_lista turns the
 * entries into rows in the same order, so a row's position is also the index of its entry.
 * comenzar settles the folder, lists it again and then, for each file, reads on a worker thread
 * and stores on the calling thread. The rows are rebuilt at the end of a run, and muestro_errores
 * goes from the selected row back to its entry.
 */
#include "messaging/ui/frm_importar_mic.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/config.h"
#include "core/mensajes.h"
#include "core/trabajo_en_hilo.h"
#include "core/ui/progreso_pedido.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "messaging/importo_mics.h"

TfrmImportarMic::TfrmImportarMic(mic_t &m, QWidget *parent) : QDialog(parent), mic_(m)
{
    setObjectName("frmImportarMic");
    setWindowTitle("Importar manifiestos");

    auto *grupo = new QGroupBox("Parametros", this);
    txtDirectorio = new QLineEdit(grupo);
    txtDirectorio->setObjectName("txtDirectorio");
    auto *comenzar_ = new QPushButton("Comenzar", grupo);
    comenzar_->setObjectName("btnComenzar");
    auto *fila = new QHBoxLayout(grupo);
    fila->addWidget(new QLabel("Directorio", grupo));
    fila->addWidget(txtDirectorio, 1);
    fila->addWidget(comenzar_);

    lvArchivos = new QTreeWidget(this);
    lvArchivos->setObjectName("lvArchivos");
    lvArchivos->setHeaderLabels({"Archivo", "Detalle"});
    lvArchivos->setColumnWidth(0, 250);
    lvArchivos->setColumnWidth(1, 300);
    lvArchivos->setRootIsDecorated(false);
    lvArchivos->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvArchivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvArchivos->setIconSize(QSize(16, 16));
    // With this policy Qt builds the pop-up menu from the list's own actions, so adding the action
    // below is enough to offer "Errores".
    lvArchivos->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *errores = new QAction("Errores", lvArchivos);
    errores->setObjectName("mnErrores");
    lvArchivos->addAction(errores);

    lblProgreso = new QLabel(this);
    lblProgreso->setObjectName("lblProgreso");
    lblProgreso->hide();
    pbProgreso = new QProgressBar(this);
    pbProgreso->setObjectName("pbProgreso");
    pbProgreso->setRange(0, 100);
    pbProgreso->hide();
    auto *cancelar = new QPushButton("Cancelar", this);
    cancelar->setObjectName("btnCancelar");

    auto *todo = new QVBoxLayout(this);
    todo->addWidget(grupo);
    todo->addWidget(lvArchivos, 1);
    todo->addWidget(lblProgreso);
    todo->addWidget(pbProgreso);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cancelar);
    todo->addLayout(botones);
    resize(600, 400);

    connect(comenzar_, &QPushButton::clicked, this, &TfrmImportarMic::comenzar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(errores, &QAction::triggered, this, &TfrmImportarMic::muestro_errores);

    // The box must be filled before listo, which takes the folder from it. Without a config object
    // the box stays empty.
    txtDirectorio->setText(config ? config->dir_importacion : QString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    listo();
    QApplication::restoreOverrideCursor();
}

TfrmImportarMic::~TfrmImportarMic() = default;

void TfrmImportarMic::listo()
{
    archivos.listo(txtDirectorio->text().trimmed());
    refresco_lista();
}

// Rows must stay in the order of archivos.items, one for each entry, because muestro_errores uses
// the row's index to find the messages. Sorting the widget by itself would show the messages of
// another file.
void TfrmImportarMic::refresco_lista()
{
    lvArchivos->clear();
    for (const TArchivoImportar &a : archivos.items) {
        auto *it = new QTreeWidgetItem(lvArchivos, {a.nombre, a.errores.isEmpty() ? QString() : "Con errores."});
        it->setIcon(0, style()->standardIcon(a.errores.isEmpty() ? QStyle::SP_DialogApplyButton
                                                                 : QStyle::SP_MessageBoxWarning));
    }
}

void TfrmImportarMic::comenzar()
{
    QString carpeta = txtDirectorio->text().trimmed();
    // An empty box is tested apart because QDir takes an empty path as the current directory,
    // which exists. Leaving the dialog without a folder ends here, before the list or the box
    // changes.
    if (carpeta.isEmpty() || !QDir(carpeta).exists()) {
        carpeta = dialogos().directorio("Seleccione directorio de importacion", carpeta);
        if (carpeta.isEmpty())
            return;
        txtDirectorio->setText(carpeta);
    }
    // The files as they are now: those moved or removed since the last run
    // are not imported again.
    listo();
    // A new importer reads the master data of this run afresh.
    importador_ = std::make_unique<ImportadorMics>(mic_, *crt);
    lblProgreso->show();
    pbProgreso->show();
    // Counted after listo, so it matches the list being imported. With no files the loop does not
    // run and the division by total is never reached.
    const int total = archivos.items.size();
    // Each file is read and parsed on a thread of its own while a progress
    // window offers "Cancelar"; it is stored here, on the connection's thread.
    TProgresoPedido progreso("Importar manifiestos", this);
    try {
        for (int k = 0; k < total; ++k) {
            TArchivoImportar &a = archivos.items[k];
            const QString texto =
                "Archivo: " + a.nombre + " (" + QString::number(k + 1) + " de " + QString::number(total) + "...)";
            lblProgreso->setText(texto);
            // A new job for each file, so its cancelled state speaks of this file alone.
            TrabajoEnHilo t;
            ImportadorMics::Leido leido;
            bool leido_bien = false;
            // The lambda writes to locals of this iteration by reference, so the wait has to last
            // until the reading is over. leo also gets a way to ask whether the user cancelled, so
            // that it can stop midway.
            corro_esperando(espera_lectura ? espera_lectura : progreso.espera(), t, "Leyendo " + texto,
                            [&] { leido_bien = importador_->leo(carpeta, a, leido, [&t] { return t.cancelado(); }); });
            // Tested before storing, so a file cancelled during its reading is not stored even if
            // leo managed to finish. Files handed to guardo earlier in the run are not undone
            // here.
            if (t.cancelado())
                break;
            // A file that could not be read is passed over and the run goes on with the next one.
            // The bar advances for it too: with 3 files it shows 33, 66 and 100.
            if (leido_bien)
                importador_->guardo(carpeta, a, leido);
            pbProgreso->setValue((k + 1) * 100 / total);
            QApplication::processEvents();
        }
    } catch (const std::exception &e) {
        muestro_error(texto_excepcion(e));
    }
    lblProgreso->clear();
    lblProgreso->hide();
    pbProgreso->hide();
    // Reached after a full run, a cancel or a failure, so the icons show the messages gathered up
    // to that point.
    refresco_lista();
}

void TfrmImportarMic::muestro_errores()
{
    const QTreeWidgetItem *it = lvArchivos->currentItem();
    if (!it)
        return;
    const int i = lvArchivos->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(it));
    if (i >= 0 && i < archivos.items.size() && !archivos.items.at(i).errores.isEmpty())
        muestro_error(archivos.items.at(i).errores.join("\n"));
}
