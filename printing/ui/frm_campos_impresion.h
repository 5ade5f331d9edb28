#pragma once
// "Campos de Impresión": a document's stored print values laid out on its
// print template, one tab per printed sheet ("Caratula", "Hoja 2", ...). The
// preview form shows each page drawn by the renderer; the edit form shows
// each sheet in the template designer with the stored values as the texts of
// their boxes, and "Guardar y Cerrar" stores the texts changed there.
#include <QDialog>
#include <QImage>
#include <QList>
#include <memory>
#include <vector>

class DBConn;
class DisenadorPlantilla;
class QPushButton;
class QTabWidget;

class TfrmCamposImpresion : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCamposImpresion(QWidget *parent = nullptr);
    ~TfrmCamposImpresion() override;

    QTabWidget *paginas;
    QPushButton *btnGuardar;  // the edit form's; hidden in the preview
    int GlobTipoDoc = 0, GlobCodigoDoc = 0, GlobOrdenDoc = 0;

    void seteo_bases(DBConn *db, DBConn *dbDna);
    // Builds a tab per sheet of document type 1 (MIC: face sheet and every
    // stored continuation sheet) or 2 (CRT), on the template of the company
    // and destination country; the first tab active.
    void Cargo_Form(int TipoDocumento, int cod_emp, int cod_pais, int CodigoDocumento, int OrdenDoc, bool vista_previa);
    // The page drawn on each tab of the preview, in tab order.
    const QList<QImage> &imagenes() const { return imagenes_; }
    // The designer of each tab of the edit form, in tab order.
    QList<DisenadorPlantilla *> disenadores() const;
    // "Guardar y Cerrar": the changed texts of every sheet stored in one unit;
    // closes, or says why it could not and stays open.
    void btnGuardarClick();

private:
    struct Hoja;
    void agrego_hoja(const QString &nombre, const QString &titulo, int tipo_datos, int tipo, int orden);
    void copio_textos();
    void agrego_hoja_edicion(const QString &nombre, const QString &titulo, int tipo, int orden);

    DBConn *db_ = nullptr, *dbDna_ = nullptr;
    QList<QImage> imagenes_;
    std::vector<std::unique_ptr<Hoja>> hojas_;
};
