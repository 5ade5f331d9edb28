#pragma once
// The stored print values of one document sheet (TR600023): the finished
// text of every box, composed once from the document and then printed as
// stored. Also the built-in print queries whose rows feed the composition,
// and the editable copy of them in IMPTE007 of the reference database.
//
//     datos->cargo(2, cod_crt, 0);                 // the CRT's sheet
//     if (Tdato *d = datos->get_campo("CAMPO5-0")) ... d->datos ...
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "printing/filas_impresion.h"

class DBConn;
class TVlxQuery;

class Tdato {
public:
    QStringList datos;  // the box's lines
    QString datos1;     // the stored pieces while loading
    bool modificado = false;
    QString nombre;
    QString NombrePlantilla;
};

class Tdatos {
public:
    // Creates TR600023 and its index when the table cannot be read.
    Tdatos(DBConn *db, DBConn *dbDNA);
    ~Tdatos();
    Tdatos(const Tdatos &) = delete;
    Tdatos &operator=(const Tdatos &) = delete;

    int codigo = 0, tipo = 0, orden = 0;

    void inicializar();
    Tdato *add();
    Tdato *add_campo(const QString &nombre);
    Tdato *get_campo(const QString &campo) const;
    Tdato *get_campo_por_NombrePlantilla(const QString &campo) const;
    int Count() const { return int(items_.size()); }
    Tdato *get_item(int i) const { return items_.at(size_t(i)).get(); }
    void Marcar_Modificados(bool Modificado);

    bool Existen_Datos_Cargados(int tipoID, int codigoID);
    // Loads a stored sheet: each box gets back the lines it was stored with,
    // so that storing it again writes the same pieces.
    void cargo(int tipoID, int codigoID, int ordenID);
    // Replaces the stored sheet `codigo`, `tipo`, `orden` (for type 1 every
    // sheet of the manifest) by the boxes held, in one unit. Without
    // `borro_previa` the sheet is known to be gone (its manifest's face sheet
    // was stored in the same unit) and is only written.
    void salvo(bool borro_previa = true);
    // A document's sheets as edited, stored in one unit: the first (the face
    // sheet) replaces what was stored, the others are written after it. For a
    // manifest that removes every sheet of it, so its MIC-CRT sheets (type 4)
    // are read first and written again.
    static void salvo_hojas(DBConn *db, DBConn *dbDNA, const std::vector<Tdatos *> &hojas);
    // The sheet numbers stored for a document and type, in order.
    static QList<int> ordenes_guardados(DBConn *db, int codigo, int tipo);

    // ---- Print queries ----
    // Opens the built-in query of a type (1 MIC, 2 CRT, 3 and 4 MIC-CRT) for
    // a document in cons_impr and reads its rows into `filas`; any other type
    // does nothing. Fails with "Error al intentar ejecutar consulta de impresion. ERROR: ".
    void cargo_consulta_impresion(int tipo, int cod);
    // The built-in statement of a type ("" for others), "[CODIGO]" in place of the code.
    static QString consulta_impresion(int tipo);
    void cargoConsultaDeImpresion(QStringList *lres, int tipoDoc);
    void modificarConsultaDeImpresion(const QStringList *newQuery, int tipoDoc);
    void ejecutarConsultaDeImpresion(const QStringList *query);

    // The customs number (box "CAMPO4-0") and issue date ("CAMPO6-0") into
    // the stored values: type 1 writes the face sheet and every continuation
    // sheet. Each stored sheet's box becomes one encoded piece.
    void seteo_numDNA_enImpresion(int cod, int tipoDoc, const QString &numDNA);
    void seteo_fecEmision_enImpresion(int cod, int tipoDoc, const QString &fecEmision);
    void seteo_dato_enImpresion(int cod, int tipoDoc, const QString &campo, const QString &valor);
    // A manifest's registration data, both boxes in one unit: the number
    // ("CAMPO4-0") and the date ("CAMPO6-0") on every stored sheet.
    void seteo_registro_mic(int cod, const QString &numero, const QString &fecha);
    // A duplicated CRT's print values: the stored sheet of CRT `origen`
    // stored again for CRT `copia`, the number box ("CAMPO2-0") holding the
    // copy's number; nothing when the source has none. Raises on failure.
    void copio_crt(int origen, int copia, const QString &numero);
    void copia_limpia_deDatos(int tipoID, int ordenID, int codigoOrigen, int codigoDestino);

    TVlxQuery &cons_impr() { return *cons_impr_; }
    DBConn *db() const;
    // The rows of the last print query opened.
    FilasImpresion filas;

    // A box's lines as stored: each followed by CR LF, encoded, cut into
    // pieces of 240 characters (one empty piece for no lines).
    static QStringList piezas(const QStringList &lineas);

private:
    void reemplazo_campo(int cod, int tipoDoc, const QString &campo, const QString &texto, bool continuacion);

    std::unique_ptr<TVlxQuery> cons, consDNA, cons_impr_;
    std::vector<std::unique_ptr<Tdato>> items_;
};

extern Tdatos *datos;
