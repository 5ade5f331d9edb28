#pragma once
// "Campos de Impresión": a document's stored print values laid out on its
// print template, one tab per printed sheet ("Caratula", "Hoja 2", ...), each
// page drawn read-only by the renderer.
#include <QDialog>
#include <QImage>
#include <QList>

class DBConn;
class QPushButton;
class QTabWidget;

class TfrmCamposImpresion : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCamposImpresion(QWidget *parent = nullptr);

    QTabWidget *paginas;
    QPushButton *btnGuardar;  // the edit form's; hidden in the preview
    int GlobTipoDoc = 0, GlobCodigoDoc = 0, GlobOrdenDoc = 0;

    void seteo_bases(DBConn *db, DBConn *dbDna);
    // Builds a tab per sheet of document type 1 (MIC: face sheet and its
    // stored continuation sheets) or 2 (CRT), on the template of the company
    // and destination country; the first tab active.
    void Cargo_Form(int TipoDocumento, int cod_emp, int cod_pais, int CodigoDocumento, int OrdenDoc, bool vista_previa);
    // The page drawn on each tab, in tab order.
    const QList<QImage> &imagenes() const { return imagenes_; }

private:
    void agrego_hoja(const QString &nombre, const QString &titulo, int tipo_datos, int tipo, int orden);

    DBConn *db_ = nullptr, *dbDna_ = nullptr;
    QList<QImage> imagenes_;
};
