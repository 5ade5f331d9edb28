#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/ajustes.h"
#include "core/descripcion_tabla.h"
#include "core/tabla_maestra.h"

// The customs representative (TR600029): the person who signs and sends the
// messages to the customs authority for a company, with the user and password
// of the authority's web service. The common name of the signing certificate
// lives in the per-user setting "CERT" + document number.
class representante_t {
public:
    explicit representante_t(DBConn *db);

    static const DescripcionTabla &tabla();

    int Id() const { return Codigo; }
    int Codigo = 0;
    QString nombre;
    QString direccion;
    int tipo_doc = 0;
    QString nro_doc;
    QString email;
    QString userdna;
    QString passdna;
    bool se_creo_tabla = false;

    // Key, type, name, address and number cleared (e-mail, user and password stay).
    void inicializo();
    bool cargo(int codigo);
    // Reserves the key of a new representative and writes it, in one unit; the key.
    int salvo();
    // Every representative's name, by name.
    QStringList nombres();
    void elimino(int codigo);
    QString doy_nombre(int codigo);
    // By the name trimmed and upper-cased; 0 when none.
    int doy_codigo(const QString &nombre);
    bool nombre_existe(const QString &nombre, int codigo);
    // Another representative (not `codigo`) with that document; its code or 0.
    int doy_rep_por_tipo_y_nro_doc(int codigo, int tipo, const QString &nro);
    // A representative with that document number, whatever its type; its
    // code or 0.
    int doy_rep_por_nro_doc(const QString &nro);

    // Every representative's document and name, by name, in one statement
    // (what the company window offers).
    struct Documento {
        int tipo_doc = 0;
        QString nro_doc, nombre;
    };
    QList<Documento> documentos();

    // The setting that holds the signing certificate's common name.
    static QString clave_certificado(const QString &nro_doc) { return ajustes::CERT.clave(nro_doc); }
    static QString leo_certificado(const QString &nro_doc);
    static void grabo_certificado(const QString &nro_doc, const QString &nombre_comun);

private:
    TablaMaestra t;
};

// Hours a certificate must stay valid to be offered for signing.
constexpr int kHorasVigenciaFirma = 3;

// The common names of the certificates of the personal store `carpeta` that
// have their private key and are still valid three hours after `ahora`, sorted.
QStringList certificados_para_firma(const QString &carpeta, const QDateTime &ahora);

extern representante_t *representante;
