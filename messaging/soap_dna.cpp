#include "messaging/soap_dna.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <optional>

#include "core/ajustes.h"
#include "core/dberror.h"
#include "core/registro.h"
#include "platform/curl_cliente.h"
#include "platform/error_http.h"
#include "platform/lib_zip.h"
#include "platform/texto_http.h"

TSoapDNA *soap_dna = nullptr;

namespace {

const QByteArray kBom = "\xEF\xBB\xBF";

// The busy cursor while a request runs, put back on every way out.
class CursorOcupado {
public:
    CursorOcupado()
    {
        // Only the window's thread may change the cursor (a send runs its
        // request on a thread of its own, under a progress window).
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) &&
            QThread::currentThread() == QCoreApplication::instance()->thread()) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
            puesto_ = true;
        }
    }
    ~CursorOcupado()
    {
        if (puesto_)
            QGuiApplication::restoreOverrideCursor();
    }
    CursorOcupado(const CursorOcupado &) = delete;
    CursorOcupado &operator=(const CursorOcupado &) = delete;

private:
    bool puesto_ = false;
};

// One ZIP archive in memory holding `contenido` as its only entry.
QByteArray zip_de(const QString &entrada, const QByteArray &contenido)
{
    // libzip is opened here the first time; without it nothing is sent.
    const LibZip &zl = lib_zip();
    if (!zl.error.isEmpty())
        throw ErrorHttp(zl.error);
    zip_error_t err;
    zl.error_init(&err);
    zip_source_t *fuente = zl.source_buffer_create(nullptr, 0, 0, &err);
    if (!fuente) {
        zl.error_fini(&err);
        throw ErrorHttp("No se pudo comprimir el mensaje para el gateway aduanero.");
    }
    zl.source_keep(fuente);
    QByteArray bytes;
    bool ok = false;
    if (zip_t *z = zl.open_from_source(fuente, ZIP_TRUNCATE, &err)) {
        zip_source_t *datos = zl.source_buffer(z, contenido.constData(), zip_uint64_t(contenido.size()), 0);
        ok = datos && zl.file_add(z, entrada.toUtf8().constData(), datos, ZIP_FL_ENC_UTF_8) >= 0;
        if (!ok && datos)
            zl.source_free(datos);
        ok = zl.close(z) == 0 && ok;
        if (!ok)
            zl.discard(z);
    }
    if (ok && zl.source_open(fuente) == 0) {
        zl.source_seek(fuente, 0, SEEK_END);
        bytes.resize(qsizetype(zl.source_tell(fuente)));
        zl.source_seek(fuente, 0, SEEK_SET);
        ok = zl.source_read(fuente, bytes.data(), zip_uint64_t(bytes.size())) == bytes.size();
        zl.source_close(fuente);
    } else {
        ok = false;
    }
    zl.source_free(fuente);
    zl.error_fini(&err);
    if (!ok)
        throw ErrorHttp("No se pudo comprimir el mensaje para el gateway aduanero.");
    return bytes;
}

// One form parameter line: split at the first "=", each part encoded (letters,
// digits and * - . _ stay, a blank becomes "+", the rest %XX), joined by "=".
QByteArray formulario(const QByteArray &texto)
{
    const auto codifico = [](const QByteArray &t) {
        QByteArray r = QUrl::toPercentEncoding(QString::fromLatin1(t), "* ", "~");
        return r.replace(' ', '+');
    };
    const qsizetype igual = texto.indexOf('=');
    return igual < 0 ? codifico(texto) : codifico(texto.left(igual)) + "=" + codifico(texto.mid(igual + 1));
}

// The answer read as UTF-8 text lines, each followed by CR LF.
QString lineas_de(const QByteArray &cuerpo)
{
    QString t = QString::fromUtf8(cuerpo.startsWith(kBom) ? cuerpo.mid(3) : cuerpo);
    if (t.isEmpty())
        return {};
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    if (!t.endsWith(u'\n'))
        t += u'\n';
    return t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// The gateway's address: "http(s)://host[:port]" of the setting, without a
// path of its own.
QString direccion_gateway()
{
    const QString valor = ajustes::GATEWAY_DNA.texto().trimmed();
    const QUrl url(valor);
    const QString esquema = url.scheme().toLower();
    if (valor.isEmpty() || !url.isValid() || url.host().isEmpty() || (esquema != "http" && esquema != "https"))
        throw ErrorHttp("La direccion del gateway aduanero (ajuste " + ajustes::GATEWAY_DNA.clave() +
                        ") no esta configurada o no es valida: \"" + valor +
                        "\". Debe ser http://servidor:puerto o https://servidor:puerto.");
    QString base = valor;
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

}  // namespace

QString doy_dir_intercambio()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/" + nombre_programa() +
           "/Intercambio";
}

TSoapDNA::TSoapDNA() : IntermediarioDNA(), pag_(std::make_unique<ClienteCurl>()) {}

TSoapDNA::~TSoapDNA() = default;

QByteArray TSoapDNA::documento_utf8(const QStringList &Dae)
{
    QByteArray r = kBom;
    for (const QString &l : Dae)
        r += l.toUtf8() + "\r\n";
    return r;
}

QByteArray TSoapDNA::cuerpo_de(const QString &tipo, const QStringList &Dae)
{
    return formulario(zip_de(tipo.toUpper() + ".xml", documento_utf8(Dae)).toBase64());
}

void TSoapDNA::preparo_copias() const
{
    const QString dir = doy_dir_intercambio();
    if (!QDir().mkpath(dir))
        throw AppError("Se establecio guardar archivos de Intercambio y no se pudo crear " + dir);
}

void TSoapDNA::guardo_copia(const QString &nombre, const QByteArray &bytes) const
{
    QFile f(doy_dir_intercambio() + "/" + nombre);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

RespuestaGateway TSoapDNA::RequestSoapDna(const QString &tipo, const QStringList &Dae, const QString &username,
                                          const QString &password, bool Desa, bool Noti,
                                          const std::function<bool()> &cancelado)
{
    // A request run through `espero` shows its own progress window.
    std::optional<CursorOcupado> cursor;
    if (!espero)
        cursor.emplace();
    const bool prueba = Desa || es_desarrollo();

    // The credential of this request only: none is carried over from an
    // earlier request of the run. Without the user's own, the request goes
    // with the system provider's provisional one, as the warning says; the
    // gateway decides whether it still takes it.
    QByteArray agente;
    const QString usuario = username.trimmed(), clave = password.trimmed();
    if (!usuario.isEmpty() && !clave.isEmpty()) {
        agente = "BASIC " + (usuario + ":" + clave).toLatin1().toBase64();
    } else {
        if (Noti && !notificado) {
            notificado = true;
            if (aviso_usuario)
                aviso_usuario();
        }
        agente = kAgenteProvisional;
    }

    const QString t = tipo.toUpper();
    const QString ruta = ruta_de(t);
    if (ruta.isEmpty())
        throw ErrorHttp("El gateway aduanero no recibe mensajes del tipo \"" + t + "\".");
    const QString url = direccion_gateway() + ruta + (prueba ? "/desa" : "");

    const bool copias = ajustes::SAVEREQUESTWS.entero() == 1;
    if (copias)
        preparo_copias();
    if (copias)
        guardo_copia(t + "_OU.xml", bytes_ansi(Dae.isEmpty() ? QString() : Dae.join("\r\n") + "\r\n"));

    PedidoHttp p;
    p.url = url;
    p.metodo = "POST";
    p.cuerpo = cuerpo_de(t, Dae);
    p.tipo_contenido = "text/xml;charset=UTF-8";
    p.agente = agente;
    p.timeout_total_ms = 0;  // the limits of the user's settings
    p.redireccion_a_otro_servidor = false;
    RespuestaHttp r;
    if (espero) {
        TrabajoEnHilo hilo;
        p.cancelado = [&hilo, c = cancelado] { return hilo.cancelado() || (c && c()); };
        espero(hilo, "Enviando el mensaje " + t + " al gateway aduanero...", [&] { r = pag_->ejecuto(p); });
    } else {
        p.cancelado = cancelado;
        r = pag_->ejecuto(p);
    }
    if (r.status == 0)
        throw ErrorHttp(r.error_es.isEmpty() ? "No se pudo conectar con el gateway aduanero " + url + ": " + r.error
                                             : r.error_es);
    if (r.status >= 400)
        throw ErrorHttp("El gateway aduanero respondio con el error HTTP " + QString::number(r.status) + " (" + url +
                        ").");

    ResponseStream = r.cuerpo;
    httpRes = r.status;
    RespuestaGateway respuesta{r.status, r.cuerpo, lineas_de(r.cuerpo)};
    if (copias)
        guardo_copia(t + "_IN.xml", kBom + respuesta.texto.toUtf8());
    return respuesta;
}
