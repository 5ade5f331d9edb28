#pragma once
// "Importar manifiestos": the XML files of the import folder, imported one
// after another by "Comenzar"; each row shows whether its file had messages,
// and "Errores" (the list's pop-up menu) shows them.
#include <QDialog>
#include <memory>

#include "core/trabajo_en_hilo.h"
#include "messaging/archivos_importar.h"

class mic_t;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTreeWidget;
class ImportadorMics;

class TfrmImportarMic : public QDialog {
    Q_OBJECT
public:
    // Lists the configured import folder.
    // `m`: the manifest object the window works on.
    explicit TfrmImportarMic(mic_t &m, QWidget *parent = nullptr);
    ~TfrmImportarMic() override;

    TListaArchivos archivos;
    QLineEdit *txtDirectorio = nullptr;
    QTreeWidget *lvArchivos = nullptr;
    QLabel *lblProgreso = nullptr;
    QProgressBar *pbProgreso = nullptr;

    // "Comenzar": lists the folder in the box again and imports its files;
    // "Cancelar" in the progress window of a file's reading stops the run
    // before that file.
    void comenzar();
    // How the window waits for a file's reading (TProgresoPedido::espera
    // when unset; the tests put their own).
    EsperaTrabajo espera_lectura;
    // "Errores": the selected file's messages in an error box.
    void muestro_errores();

private:
    void listo();
    void refresco_lista();
    std::unique_ptr<ImportadorMics> importador_;
    mic_t &mic_;
};
