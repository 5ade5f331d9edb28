#pragma once
#include <QString>

#include "core/consultas_sql.h"
#include "core/descripcion_tabla.h"
#include "core/tabla_maestra.h"

// An owner of trucks and semi-trailers (TR600006).
class propietarios_t {
public:
    explicit propietarios_t(DBConn *db);
    static const DescripcionTabla &tabla();

    int id() const { return codigo; }
    QString nombre;
    QString direccion;
    int pais = 0;
    int tipo_doc = 0;
    QString nro_doc;
    int tipo_doc_rep = 0;
    QString nro_doc_rep;
    QString telefono1, telefono2;
    QString fax;
    QString contacto;
    QString email;
    QString rol;
    bool se_creo_tabla = false;

    void inicializo();
    // False when no row has the code (the object is left as it was).
    bool cargo(int cod);
    // An empty item (no code), then every non-empty owner's name by name
    // with its code.
    QList<OpcionClave> opciones();
    // Reserves the key of a new owner and writes it, in one unit.
    void salvo();
    bool existe_nombre(const QString &nom, int cod);
    int doy_codigo(const QString &nom);
    QString doy_nombre(int cod);
    void eliminar(int cod);
    // Deletes the owner and clears it from every truck and semi-trailer, in one unit.
    void elimino_con_vehiculos(int cod);
    // Every owner by name, for the export window: name, address, country,
    // document type and number, the representative's, telephones, fax,
    // contact, e-mail and role.
    QList<QStringList> filasParaExportar();

private:
    TablaMaestra t;
    int codigo = 0;
};

extern propietarios_t *propietarios;
