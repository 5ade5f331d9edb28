#pragma once
// The PDF field map: where each printed box lies on each sheet kind
// (TRCamposPDF: 1 manifest face sheet, 2 continuation sheet, 3 CRT), the
// imported texts mapped to final codes (TRRelImpoPDF), and the steps of an
// import of manifests and CRTs from the PDF files of their printed forms.
// The import's windows are in printing/ui/importo_pdf.h.
//
//     CamposPDF->leo(ruta, avance);                  // texts of the file in their boxes
//     for (const DocumentoPdf &d : CamposPDF->documentos(1)) ...
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "printing/lector_pdf.h"

class DBConn;
class TVlxQuery;
class mic_t;
class crt_t;

// The rows of the seed are valid from this date; the boxes of this program's
// own factory-template exports from the next one.
constexpr const char *kValidoDesdeSemilla = "19000101";
constexpr const char *kValidoDesdeFabrica = "20260101";

struct CajaPdf {
    int tipo = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // mm from the lower left corner
    double campo = 0;
    QString validodesde;
};

// One document found in a file: its number, the pages it takes and the text
// of each box (box number to lines, top to bottom).
struct DocumentoPdf {
    int tipo = 0;  // 1 manifest, 3 CRT
    QString numero;
    QList<int> paginas;
    QHash<QString, QStringList> cajas;  // "4", "24.1"; continuation sheet n: "Hn/24.1"
    // The CRT numbers a manifest carries, face sheet then continuation sheets.
    QStringList crts() const;
};

class CamposPDF_t {
public:
    CamposPDF_t(DBConn *dbDNA, DBConn *dbMic);
    ~CamposPDF_t();
    CamposPDF_t(const CamposPDF_t &) = delete;
    CamposPDF_t &operator=(const CamposPDF_t &) = delete;

    // The boxes of a sheet kind of the map version `validodesde`.
    QList<CajaPdf> cajas(int tipo, const QString &validodesde);

    // Reads a file and places its texts. False with `error()` when it cannot
    // be read, has no text or no page of it matches a version of the map;
    // `cancelado()` when the progress stopped it.
    bool leo(const QString &ruta, const AvancePdf &avance = {});
    const QString &error() const { return error_; }
    bool cancelado() const { return cancelado_; }
    // The documents of a kind (1 manifest, 3 CRT) of the last file read.
    QList<DocumentoPdf> documentos(int tipo) const;

    // The import's choice list: one entry per document, code 1 or more =
    // importable (its position + 1), 0 = already in the database.
    struct Entrada {
        QString texto;
        int codigo = 0;
    };
    QList<Entrada> entradas(int tipo);
    // Puts the document of an entry into the object (not stored: the user
    // saves it from its window, in one transaction); false when the entry is
    // no document. Of a manifest: number, issue date, carrier, truck, route
    // and the stored CRTs it carries with their lines' packages (and amounts,
    // for a consignment of one line); of a CRT: number, the parties, declared value, invoice and the
    // goods lines (packages, package kind, description; weights, value and
    // currency when the CRT has one line: the form prints their totals).
    bool importo(int codigo, mic_t &mic);
    bool importo(int codigo, crt_t &crt);

    QStringList ListoFuentes(const QString &archivo);

    bool se_creo_tabla = false;
    std::unique_ptr<TVlxQuery> cons, consGeneral;

private:
    void creo_tablas();
    void agrego_cajas_fabrica();
    void leo_lineas(const DocumentoPdf &d, crt_t &c);
    void leo_crts(const DocumentoPdf &d, mic_t &m);
    QString error_;
    bool cancelado_ = false;
    QList<DocumentoPdf> documentos_;
};

extern CamposPDF_t *CamposPDF;
void creo_CamposPDF(DBConn *dbDNA, DBConn *dbMic);
