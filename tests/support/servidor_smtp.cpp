/*
 * Builds a throwaway certificate with OpenSSL and runs a scripted SMTP server against which
 * clients can try plain, STARTTLS and implicit TLS connections. The server object belongs to the
 * test, while the listener and its sessions live in hilo_; the constructor blocks until the port
 * is known. Each accepted socket gets a session that reads line by line, answers, and reports
 * commands and logins back to the server object. Those reports cross threads and go through
 * mutex_, whereas the mode, certificate and credentials are set before the thread starts and only
 * read afterwards.
 */
#include "support/servidor_smtp.h"

#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <QSemaphore>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>

namespace {

QByteArray pem_de(int (*escribo)(BIO *, void *), void *objeto)
{
    BIO *bio = BIO_new(BIO_s_mem());
    escribo(bio, objeto);
    char *datos = nullptr;
    // datos points into the BIO's own buffer, so the bytes must be copied into r before BIO_free.
    const long largo = BIO_get_mem_data(bio, &datos);
    QByteArray r(datos, int(largo));
    BIO_free(bio);
    return r;
}

// Passes x as both issuer and subject, as fits a self-signed certificate. The "hash" value is
// computed from the public key, so X509_set_pubkey has to come first. X509_add_ext stores a copy,
// which is why ext is freed here.
void agrego_extension(X509 *x, int nid, const char *valor)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    X509_add_ext(x, ext, -1);
    X509_EXTENSION_free(ext);
}

}  // namespace

CertificadoPrueba genero_certificado_prueba()
{
    EVP_PKEY *clave = EVP_RSA_gen(2048);
    X509 *x = X509_new();
    // The field counts from zero: 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Starting an hour in the past keeps the certificate valid for a client whose clock runs
    // slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
    X509_set_pubkey(x, clave);
    X509_NAME *nombre = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(nombre, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("localhost"), -1, -1,
                               0);
    X509_set_issuer_name(x, nombre);
    agrego_extension(x, NID_basic_constraints, "critical,CA:TRUE");
    agrego_extension(x, NID_subject_key_identifier, "hash");
    agrego_extension(x, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    // The signature covers everything set above, so any new field or extension must be added
    // before this call.
    X509_sign(x, clave, EVP_sha256());

    CertificadoPrueba c;
    c.pem = pem_de([](BIO *b, void *o) { return PEM_write_bio_X509(b, static_cast<X509 *>(o)); }, x);
    const QByteArray clave_pem = pem_de(
        [](BIO *b, void *o) {
            return PEM_write_bio_PrivateKey(b, static_cast<EVP_PKEY *>(o), nullptr, nullptr, 0, nullptr, nullptr);
        },
        clave);
    c.certificado = QSslCertificate(c.pem, QSsl::Pem);
    c.clave = QSslKey(clave_pem, QSsl::Rsa, QSsl::Pem);
    EXPECT_FALSE(c.certificado.isNull());
    EXPECT_FALSE(c.clave.isNull());
    X509_free(x);
    EVP_PKEY_free(clave);
    return c;
}

// One SMTP session, living in the server's thread.
class SesionSmtp : public QObject {
public:
    // The session is a child of the listener and the socket a child of the session, so the
    // deleteLater on disconnect frees both, and destroying the listener frees the sessions still
    // open.
    SesionSmtp(ServidorSmtp *s, QSslSocket *sock, QObject *padre) : QObject(padre), s_(s), sock_(sock)
    {
        sock_->setParent(this);
        if (s_->modo_ != ServidorSmtp::Modo::Plano) {
            sock_->setLocalCertificate(s_->cert_.certificado);
            sock_->setPrivateKey(s_->cert_.clave);
        }
        connect(sock_, &QSslSocket::readyRead, this, &SesionSmtp::leo);
        connect(sock_, &QSslSocket::disconnected, this, &QObject::deleteLater);
        // With implicit TLS the greeting waits for the handshake to finish; the other two modes
        // greet in clear at once.
        if (s_->modo_ == ServidorSmtp::Modo::TlsImplicito) {
            connect(sock_, &QSslSocket::encrypted, this, [this] { envio("220 localhost ESMTP prueba"); });
            sock_->startServerEncryption();
        } else {
            envio("220 localhost ESMTP prueba");
        }
    }

private:
    void envio(const QByteArray &linea) { sock_->write(linea + "\r\n"); }

    // One readyRead may bring several lines or part of one: the loop drains the complete lines,
    // and a partial one stays buffered until the rest arrives.
    void leo()
    {
        while (sock_->canReadLine()) {
            const QByteArray linea = sock_->readLine().trimmed();
            atiendo(linea);
        }
    }

    void credenciales(const QString &usuario, const QString &clave)
    {
        // Cleared on success and on failure alike, so that the next line is read as a command
        // again.
        paso_auth_ = 0;
        if (usuario == s_->usuario_ && clave == s_->clave_) {
            s_->login_ok();
            envio("235 Authentication successful");
        } else {
            envio("535 Authentication failed");
        }
    }

    // A line that belongs to a running AUTH exchange is data, not a command. It is handled first
    // and returns before registro(), which keeps credentials out of the command list.
    void atiendo(const QByteArray &linea)
    {
        const bool tls = sock_->isEncrypted();
        if (paso_auth_ == 1) {  // AUTH PLAIN, the data after the 334
            // The decoded data is identity, user and password separated by NUL: "\0ana\0x" splits
            // into "", "ana" and "x". value() yields an empty array for a missing part instead of
            // failing.
            const QList<QByteArray> p = QByteArray::fromBase64(linea).split('\0');
            credenciales(QString::fromUtf8(p.value(1)), QString::fromUtf8(p.value(2)));
            return;
        }
        if (paso_auth_ == 2) {  // AUTH LOGIN user
            usuario_login_ = QString::fromUtf8(QByteArray::fromBase64(linea));
            paso_auth_ = 3;
            envio("334 UGFzc3dvcmQ6");
            return;
        }
        if (paso_auth_ == 3) {
            credenciales(usuario_login_, QString::fromUtf8(QByteArray::fromBase64(linea)));
            return;
        }
        const QByteArray verbo = linea.split(' ').value(0).toUpper();
        // For AUTH only the mechanism is kept: "AUTH PLAIN abc" is stored as "AUTH PLAIN". The tls
        // flag was taken before the command runs, so STARTTLS itself counts as sent in clear.
        s_->registro(verbo == "AUTH" ? "AUTH " + QString::fromLatin1(linea.split(' ').value(1))
                                     : QString::fromUtf8(linea),
                     tls);
        // Turns false once the socket is encrypted, so a second EHLO in the same session offers
        // AUTH instead of STARTTLS, and a repeated STARTTLS ends in the 502 branch.
        const bool falta_tls = s_->modo_ == ServidorSmtp::Modo::StartTls && !tls;
        if (verbo == "EHLO") {
            envio("250-localhost");
            if (falta_tls)
                envio("250-STARTTLS");
            else
                envio("250-AUTH PLAIN LOGIN");
            envio("250 8BITMIME");
        } else if (verbo == "HELO") {
            envio("250 localhost");
        } else if (verbo == "STARTTLS" && falta_tls) {
            // This reply must leave in clear before the handshake begins. No second greeting
            // follows it, since only implicit TLS connects one to encrypted.
            envio("220 Ready to start TLS");
            sock_->startServerEncryption();
        } else if (verbo == "QUIT") {
            envio("221 Bye");
            sock_->disconnectFromHost();
        } else if (verbo == "NOOP" || verbo == "RSET") {
            envio("250 OK");
        } else if (falta_tls) {
            // The verbs matched above work without encryption; AUTH, VRFY and unknown ones are
            // refused here until STARTTLS is done.
            envio("530 Must issue a STARTTLS command first");
        } else if (verbo == "AUTH") {
            const QList<QByteArray> p = linea.split(' ');
            const QByteArray mecanismo = p.value(1).toUpper();
            // "AUTH PLAIN abc" has three parts and is checked at once; a bare "AUTH PLAIN" asks
            // for the data, which arrives as the next line under step 1.
            if (mecanismo == "PLAIN" && p.size() > 2) {
                const QList<QByteArray> d = QByteArray::fromBase64(p[2]).split('\0');
                credenciales(QString::fromUtf8(d.value(1)), QString::fromUtf8(d.value(2)));
            } else if (mecanismo == "PLAIN") {
                paso_auth_ = 1;
                envio("334 ");
            } else if (mecanismo == "LOGIN") {
                paso_auth_ = 2;
                envio("334 VXNlcm5hbWU6");
            } else {
                envio("504 Unrecognized authentication type");
            }
        } else if (verbo == "VRFY") {
            envio("252 Cannot verify");
        } else {
            envio("502 Command not implemented");
        }
    }

    ServidorSmtp *s_;
    QSslSocket *sock_;
    // 0 expects a command, 1 the PLAIN data, 2 the LOGIN user, 3 the LOGIN password.
    int paso_auth_ = 0;
    QString usuario_login_;
};

namespace {
class ServidorTcp : public QTcpServer {
public:
    explicit ServidorTcp(ServidorSmtp *s) : s_(s) {}

protected:
    // Makes a QSslSocket instead of the default plain socket. It runs in hilo_, where the listener
    // lives, so the socket and its session get that thread too.
    void incomingConnection(qintptr descriptor) override
    {
        auto *sock = new QSslSocket;
        if (!sock->setSocketDescriptor(descriptor)) {
            delete sock;
            return;
        }
        new SesionSmtp(s_, sock, this);
    }

private:
    ServidorSmtp *s_;
};
}  // namespace

ServidorSmtp::ServidorSmtp(Modo modo, const CertificadoPrueba &cert, QString usuario, QString clave)
    : modo_(modo), cert_(cert), usuario_(std::move(usuario)), clave_(std::move(clave))
{
    QSemaphore listo;
    auto *servidor = new ServidorTcp(this);
    servidor->moveToThread(&hilo_);
    // listo is a local captured by reference, which holds because the constructor waits for it
    // below. It is released even when listen() fails, so the test reports a failure rather than
    // hanging.
    QObject::connect(&hilo_, &QThread::started, servidor, [this, servidor, &listo] {
        if (!servidor->listen(QHostAddress::LocalHost, 0))
            ADD_FAILURE() << "el servidor SMTP de prueba no escucha: " << servidor->errorString().toStdString();
        puerto_ = servidor->serverPort();
        listo.release();
    });
    QObject::connect(&hilo_, &QThread::finished, servidor, &QObject::deleteLater);
    hilo_.start();
    listo.acquire();
    EXPECT_NE(puerto_, 0);
}

ServidorSmtp::~ServidorSmtp()
{
    // Sessions use this object through s_, so the thread has to end before the members are
    // destroyed.
    hilo_.quit();
    hilo_.wait();
}

void ServidorSmtp::registro(const QString &comando, bool tls)
{
    QMutexLocker l(&mutex_);
    comandos_ << comando;
    // Never reset: one encrypted command in any session is enough.
    if (tls)
        tls_ = true;
}

void ServidorSmtp::login_ok()
{
    QMutexLocker l(&mutex_);
    login_ = true;
}

QStringList ServidorSmtp::comandos() const
{
    QMutexLocker l(&mutex_);
    return comandos_;
}

bool ServidorSmtp::hubo_tls() const
{
    QMutexLocker l(&mutex_);
    return tls_;
}

bool ServidorSmtp::hubo_login() const
{
    QMutexLocker l(&mutex_);
    return login_;
}
