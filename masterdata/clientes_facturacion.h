#pragma once
#include <QString>
#include <QStringList>

#include "masterdata/clientes_identidad.h"

// A client's invoicing data (credit days, business name, the document type
// shown on PDF invoices, the addendum in iclientesAdendas). Base part of the
// client object; never used on its own.
class TClienteFacturacion : public TCliente {
public:
    explicit TClienteFacturacion(DBConn *db);

    static const DescripcionTabla &tabla_adendas();

    int diasCredito = 0;
    QString razonSocial;
    QString TipoDocumentoPDF;

    // The addendum: lines joined with line breaks; writing cuts the text into
    // lines of 240 characters.
    QString Adenda() const { return FAdenda.join('\n'); }
    void setAdenda(const QString &texto);
    const QStringList &lineas_adenda() const { return FAdenda; }

    void inicializo();
    bool cargo(int codigo, bool cargoAdenda);
    bool cargo(const QString &nombre, bool cargoAdenda);
    bool cargo(int tipo, const QString &nro, bool cargoAdenda);
    bool cargoPorRazonSocial(const QString &razon, bool cargoAdenda);
    // Identity and invoicing (and with `guardarAdenda` the addendum) in one
    // unit; raises as TCliente::salvo (nothing written).
    void salvo(bool guardarAdenda);
    // Replaces the stored addendum of `codigo` by the lines; DbError (nothing
    // changed) when a statement fails.
    void salvo_adenda(int codigo);

    int DoyCodigoPorRazonSocial(const QString &razon, bool inactivo);
    int DoyDiasCreditoPorCodigo(int codigo);
    QString DoyRazonSocialPorCodigo(int codigo);
    // The active clients' business names with their codes, by business name;
    // with a text (not blank), only the names that contain it.
    QList<OpcionClave> opciones_por_razon_social(const QString &texto);
    // With document type 2 the number keeps only its digits, read as a number.
    void Normalizo_Cedula_para_DGI();

protected:
    // Identity and invoicing columns with one UPDATE (the key reserved when
    // new), then the addendum when asked.
    void escribo_facturacion(bool guardarAdenda);
    void escribo_adenda(int codigo);
    // guardo (TCliente) that also forgets what a rolled-back unit wrote of the addendum.
    void guardo_facturacion(const std::function<void()> &escritura);

private:
    TablaMaestra ta_;  // iclientesAdendas
    TablaMaestra tf_;  // iclientes with its invoicing columns
    QStringList FAdenda;
    // The addendum rows known to be stored for `adenda_de_` (loaded or
    // written by this object); -1 when not known.
    int filas_adenda_ = -1;
    int adenda_de_ = 0;
};
