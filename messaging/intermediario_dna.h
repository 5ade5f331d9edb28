#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/dbconn.h"
#include "messaging/respuestas_intermediario.h"
#include "messaging/x509_signer.h"

class TX509Certificate;
class XmlNodo;

// Where the intermediary's service is published (read by the answer for
// status -5 only).
struct TServicioWeb {
    QString direccion, aplicacion, wsdl, Service, Port;
};

// The user and password the SOAP client's HTTP layer sends.
struct ClienteSoap {
    QString usuario, clave;
};

// The part of a SOAP request the intermediary reads: its Authorization header.
struct PedidoSoap {
    QByteArray Authorization;
};

// The intermediary's own side of the exchange with the customs authority: it
// checks an incoming declaration against its database (the data source "WS":
// tables wsdeclarantes, wsclientes, wsautorizaciones, wsintercambio and
// mensajes, which the program never creates), answers a refusal with
// XmlError, signs a declaration again with the declarant's certificate when a
// client signed it, and registers and archives the exchanged messages.
//
//     IntermediarioDNA i;                       // opens "WS"; silent when it does not open
//     QString dae;
//     const int estado = i.GetXmlStatus(base64, dae);
//     if (estado < 0) return i.XmlError(estado);
//     const QString firmado = i.SignDae(base64);  // the declarant's signature
//     i.salvo_archivo_in(base64, "MANIF");        // registers it in mensajes and archives it
//
// Every value of a declaration reaches SQL as a bound value. A declaration is
// parsed with no DTD and no entity expansion. An operation that needs the
// database throws AppError when it is not available; a database error throws
// DbError.
class IntermediarioDNA {
public:
    // The intermediary's database: the data source "WS", user "sysdba",
    // password "quintarol".
    static TDBParameters parametros_ws();

    explicit IntermediarioDNA(const TDBParameters &ws = parametros_ws());
    virtual ~IntermediarioDNA();
    IntermediarioDNA(const IntermediarioDNA &) = delete;
    IntermediarioDNA &operator=(const IntermediarioDNA &) = delete;

    // The largest declaration taken, decoded.
    static constexpr qsizetype kLimiteDeclaracion = 10 * 1024 * 1024;

    // Checks the declaration `req` (Base64): 0 when it may go on, else the
    // negative status XmlError answers. `DAE` gets the decoded text with "<"
    // and ">" escaped. The progress lines go to `log`.
    int GetXmlStatus(const QString &req, QString &DAE);
    // The answer for a status with what the last GetXmlStatus found.
    QString XmlError(int status) const;
    // What XmlError gives for each status, from the last check.
    DatosRespuesta datos_respuesta() const;

    // The declaration `dae` (Base64) as it goes on: as it came when the
    // declarant signed it or the authorization says so (tipo_de_firma 1),
    // else signed again with the declarant's certificate. Throws ErrorFirma.
    QString SignDae(const QString &dae);
    // Registers a message in mensajes (its hash, now, declarant, client and
    // exchange number, the customs user; never the password); its id.
    int GetIdMensaje(const QString &hash, int intercambio);
    // Registers the declaration `DAE` (Base64) and saves it as
    // <archive>/<tipo>/<yyyyMMdd>/IN<id in 14 digits>.xml; the registration
    // is undone when the file cannot be written (AppError).
    void salvo_archivo_in(const QString &DAE, const QString &tipo);
    // Saves lines, or one text, under the last registered message's name:
    // IN... and OU... in the same dated folder.
    void salvo_archivo_in_DNA(const QStringList &l, const QString &tipo);
    void salvo_archivo_out(const QString &DAE, const QString &tipo);
    // The file the last salvo_archivo_* wrote.
    const QString &ultimo_archivo() const { return ultimo_archivo_; }

    // The exchange number of a message type ("VIAJES" 1 ... "AMPARO" 15, 0 otherwise).
    static int numero_intercambio(const QString &tipo);
    // The text of the first grandchild's first child of a SOAP envelope's
    // body; "error" when the text is not XML.
    static QString ExtractResponse(const QString &source);
    // The lines of a file joined by line breaks, in Base64 (one byte per character).
    static QString GetTestFile(const QString &archivo);
    // The customs user and password: from a BASIC Authorization header of
    // `request`, else from zezezi.ini [CONFIGSOAP] USER and PASS; the SOAP
    // client takes them.
    void setSoapuserPass(ClienteSoap &soap, const PedidoSoap *request);
    // Rewrites a SOAP envelope for the operation `Request`.
    static void ConfigRequest(const QString &Request, QByteArray &SOAPRequest);
    // The PKCS#12 file and password of the declarant of R.U.T. `Rut`; both
    // unchanged when there is none.
    void Get_Certificate_Data(const QString &Rut, QString &PfxFile, QString &Pfxpass);

    // The archive folder and the declarants' PKCS#12 folder (defaults below).
    QString dir_archivo, dir_cert;

    // clang-format off
    TServicioWeb Datos;
    QString _dae;               // the last declaration, "<" and ">" escaped
    int tipo_doc = 0;
    QString nro_doc;
    QString Intercambio;        // upper-cased
    std::unique_ptr<TX509Certificate> cert;       // from the declaration's signature
    std::unique_ptr<TX509Certificate> certDecla;  // the declarant's, from its PKCS#12
    QString sn_mensaje, sn_decla;
    int coddecla = 0, codcliente = 0, codintercambio = 0, id_mensaje = 0;
    int tipo_de_firma = 0;
    QString userdna, passdna;
    QStringList log;
    ClienteSoap Soap;
    TX509Signer Sign;
    // clang-format on

    DBConn &base() { return base_; }
    bool base_disponible() const { return base_.IsConnected(); }

private:
    // The PKCS#12 file and password the declarant's row names.
    struct PfxDeclarante {
        QString archivo, clave;
    };
    // The steps of GetXmlStatus, each 0 or the status that ends it.
    void olvido_declaracion(QString &DAE);
    void tomo_texto(const QString &texto, QString &DAE);
    int leo_documento(const XmlNodo &raiz);
    int busco_declarante(PfxDeclarante &pfx);
    int registro_seriales();
    int reviso_firma(const PfxDeclarante &pfx);

    void exijo_base() const;
    // The dated folder of a type (the type's own when that cannot be made).
    QString carpeta_del_tipo(const QString &tipo) const;
    QString nombre_del_mensaje(const QString &prefijo) const;
    void escribo(const QString &ruta, const QByteArray &bytes);

    DBConn base_;
    QString error_base_;
    QString texto_;  // the last declaration as decoded
    QString ultimo_archivo_;
    bool firmado_por_declarante_ = false;
};

// The intermediary's archive in the user's data folder (~/.local/share/carvant/soapdna).
QString doy_dir_soapdna();
// The declarants' PKCS#12 files, beside the certificate store (~/.local/share/carvant/soapdna_cert).
QString doy_dir_cert_declarantes();
