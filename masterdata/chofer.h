#pragma once
#include <QString>

#include "core/descripcion_tabla.h"
#include "core/tabla_maestra.h"
#include "masterdata/vehiculos_comun.h"

// A driver (TR600028).
class chofer_t {
public:
    explicit chofer_t(DBConn *db);
    static const DescripcionTabla &tabla();

    int Id() const { return Codigo; }
    int id() const { return Codigo; }
    QString nombre;
    QString direccion;
    int pais = 0;
    int tipo_doc = 0;
    QString nro_doc;
    QString telefono1;
    bool se_creo_tabla = false;
    // The repeated rows that kept an older table from its unique index
    // (completo_indices); the records' window shows it once.
    QString informe_indices;

    void inicializo();
    // False when no row has the code (the object keeps what it held).
    bool cargo(int cod);
    // The driver with exactly that name.
    bool CargoPorNombre(const QString &nom);
    void salvo();
    // Every non-empty name, by name, without codes.
    QStringList nombres();
    // The name trimmed and upper-cased, then matched exactly; 0 when none.
    int doy_codigo(const QString &nom);
    QString doy_nombre(int cod);
    void elimino(int cod);
    // Deletes the driver and clears it from every truck and manifest (first
    // and second driver), in one unit.
    void elimino_con_referencias(int cod);

    // Every driver by name: name, address, country, document type, document
    // number, telephone.
    QList<FilaRegistro> filasParaExportar();
    // The same rows, of the drivers whose name and/or document contain the texts.
    QList<FilaRegistro> filas_por_nombre_documento(const QString &nom, const QString &documento);

private:
    QList<FilaRegistro> filas(const QStringList &sql);
    TablaMaestra t;
    int Codigo = 0;
};

extern chofer_t *chofer;
