#pragma once
#include <QByteArray>
#include <QMutex>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QThread>

// A throwaway self-signed certificate for "localhost" and 127.0.0.1, with its
// key; `pem` is the certificate as a CA file for clients that must trust it.
struct CertificadoPrueba {
    QSslCertificate certificado;
    QSslKey clave;
    QByteArray pem;
};
CertificadoPrueba genero_certificado_prueba();

// A small SMTP server on 127.0.0.1 in its own thread, for connection tests.
// It greets, answers EHLO/HELO, STARTTLS, AUTH PLAIN and LOGIN, NOOP, RSET,
// VRFY and QUIT, and keeps the commands it received.
class ServidorSmtp {
public:
    enum class Modo {
        Plano,        // no TLS offered
        StartTls,     // offers STARTTLS and refuses AUTH before it
        TlsImplicito  // TLS from the first byte
    };

    // The certificate is needed by the two TLS modes.
    explicit ServidorSmtp(Modo modo, const CertificadoPrueba &cert = CertificadoPrueba(), QString usuario = {},
                          QString clave = {});
    ~ServidorSmtp();
    ServidorSmtp(const ServidorSmtp &) = delete;
    ServidorSmtp &operator=(const ServidorSmtp &) = delete;

    quint16 puerto() const { return puerto_; }
    // Commands received, in order (AUTH data hidden).
    QStringList comandos() const;
    // Whether some session ran its commands over TLS.
    bool hubo_tls() const;
    // Whether some session logged in.
    bool hubo_login() const;

private:
    friend class SesionSmtp;
    void registro(const QString &comando, bool tls);
    void login_ok();

    Modo modo_;
    CertificadoPrueba cert_;
    QString usuario_, clave_;
    QThread hilo_;
    quint16 puerto_ = 0;
    mutable QMutex mutex_;
    QStringList comandos_;
    bool tls_ = false;
    bool login_ = false;
};
