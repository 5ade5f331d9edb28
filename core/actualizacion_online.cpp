#include "core/actualizacion_online.h"

#include <QCoreApplication>

#include "core/consultas_generales.h"
#include "core/servicios_web.h"

namespace {

// Answers of the level query are tiny; the check runs in the window thread.
constexpr int kEsperaConsultaMs = 30000;
constexpr int kEsperaDescargaMs = 300000;

QString programa_o_actual(const QString &programa) { return programa.isEmpty() ? nombre_programa() : programa; }

// The general query of the reference database (cons_dna), which start-up
// creates on the connection it opened.
class ConsultaDna {
public:
    ConsultaDna() : q_(cons_dna)
    {
        if (!q_)
            throw DbError({}, "No hay conexión a la base de datos de referencia");
    }
    TVlxQuery &operator*() { return *q_; }
    TVlxQuery *operator->() { return q_; }

private:
    TVlxQuery *q_ = nullptr;
};

}  // namespace

int consulto_ultima_actualizacion(const QString &programa, QString *aviso)
{
    QString sin_aviso;
    QString &texto = aviso ? *aviso : sin_aviso;
    texto.clear();
    const QString host = host_servicios_web();
    if (host.isEmpty())
        return 0;  // no updates are looked for
    const RespuestaHttp r =
        pido_servicio_web(ruta_ultima_actualizacion(programa_o_actual(programa)), kEsperaConsultaMs);
    if (r.status == 0) {
        texto = "No se pudo conectar con el servidor de actualizaciones (" + host + ")";
        return 0;
    }
    if (!r.ok()) {
        texto = "El servidor de actualizaciones (" + host + ") respondió con el error " + QString::number(r.status);
        return 0;
    }
    const QString cuerpo = QString::fromLatin1(r.cuerpo);
    qsizetype i = 0;
    while (i < cuerpo.size() && cuerpo[i].isSpace())
        ++i;
    qint64 n = 0;
    bool digitos = false;
    for (; i < cuerpo.size() && cuerpo[i] >= '0' && cuerpo[i] <= '9'; ++i) {
        n = n * 10 + (cuerpo[i].unicode() - '0');
        if (n > 1000000000) {
            digitos = false;  // not an update number
            break;
        }
        digitos = true;
    }
    if (!digitos) {
        texto = "El servidor de actualizaciones (" + host + ") no dio el número de la última actualización";
        return 0;
    }
    return int(n);
}

bool bajo_actualizacion(int n, QStringList &lista, const QString &programa)
{
    lista.clear();
    const RespuestaHttp r = pido_servicio_web(ruta_actualizacion(programa_o_actual(programa), n), kEsperaDescargaMs);
    // An error page is not an update: running it would raise the level.
    if (!r.ok())
        return false;
    QString texto = r.texto();
    texto.replace("\r\n", "\n").replace('\r', '\n');
    lista = texto.split('\n');
    if (!lista.isEmpty() && lista.last().isEmpty())
        lista.removeLast();
    return true;
}

int doy_ult_online()
{
    ConsultaDna q;
    q->Open({"select ult_online from config01"});
    const int n = q->Eof() ? 0 : q->FieldByName("ult_online").AsInteger();
    q->Close();
    return n;
}

void grabo_ult_online(int n)
{
    ConsultaDna q;
    q->ExecSQL({"update config01", "set ult_online=" + QString::number(n), "where 1=1"});
}

void ejecuto_actualizacion_online(int n, const QStringList &lista, const ProgresoActualizacion &barra)
{
    if (doy_ult_online() >= n)
        return;
    auto avance = [&](int posicion) {
        if (barra) {
            barra(posicion);
            QCoreApplication::processEvents();
        }
    };
    ConsultaDna q;
    avance(0);
    // Each line runs by itself: a failing one is skipped alone and the update
    // goes on. (Inside one transaction the PostgreSQL driver would undo the
    // lines before a failing one as well.) The level is written last, once the
    // bar is hidden, so an update cut short is offered again.
    const qsizetype total = lista.size();
    for (qsizetype i = 0; i < total; ++i) {
        const QString linea = lista[i].trimmed();
        if (!linea.isEmpty()) {
            try {
                q->ExecSQL({linea});
            } catch (const DbError &) {
            }
        }
        avance(int((i + 1) * 100 / total));
    }
    avance(-1);
    grabo_ult_online(n);
}

namespace {

QString actualizaciones(int n) { return QString::number(n) + (n == 1 ? " actualización" : " actualizaciones"); }

}  // namespace

int aplico_actualizaciones_online(const std::function<void(const QString &)> &estado, int *pendientes_)
{
    const auto digo = [&](const QString &texto) {
        if (estado)
            estado(texto);
    };
    QString aviso;
    const int ultima = consulto_ultima_actualizacion({}, &aviso);
    int i = doy_ult_online();
    const int pendientes = ultima - i;
    if (pendientes_)
        *pendientes_ = pendientes;
    if (!aviso.isEmpty()) {
        digo(aviso);
        return 0;
    }
    if (host_servicios_web().isEmpty()) {
        digo(texto_sin_servicios_web());
        return 0;
    }
    if (pendientes <= 0) {
        digo("No hay actualizaciones pendientes");
        return 0;
    }
    int k = 0, aplicadas = 0;
    while (i < ultima) {
        ++i;
        ++k;
        digo("Procesando " + QString::number(k) + " de " + QString::number(pendientes) + " actualizaciones");
        QStringList lista;
        if (!bajo_actualizacion(i, lista)) {
            digo("Se aplicaron " + QString::number(aplicadas) + " de " + actualizaciones(pendientes) +
                 ": no se pudo descargar la actualización " + QString::number(i));
            return aplicadas;
        }
        ejecuto_actualizacion_online(i, lista);
        ++aplicadas;
    }
    digo(aplicadas == 1 ? "Se aplicó 1 actualización" : "Se aplicaron " + actualizaciones(aplicadas));
    return aplicadas;
}

bool verifico_dll(const QString &nombre)
{
    (void)nombre;
    return true;
}
