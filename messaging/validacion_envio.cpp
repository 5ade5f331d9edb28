/*
 * Checks the manifests of a send before they go out and writes what is wrong with them to a log.
 * valido_mics clears the previous result of each entry and runs valido on it, which loads the
 * manifest into the shared object m and its related records into r. Messages collect in the
 * entry's l, and estado turns to 1 with the first one. texto_errores_log and escribo_errores_log
 * only read those results, so they have to follow valido_mics.
 */
#include "messaging/validacion_envio.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringEncoder>
#include <optional>

#include "core/numeros.h"
#include "core/vlx_query.h"
#include "documents/mic.h"
#include "documents/mic_tablas.h"
#include "masterdata/vehiculos_comun.h"
#include "messaging/armado_dae.h"
#include "messaging/mics_a_enviar.h"

namespace {

// The codes one check of a send loaded last into each of the send's record
// objects: a record the manifests share (their company, mostly their truck,
// driver, CRTs and cities) is read once per check.
struct Cargados {
    // Empty until the first load, so that a code of 0 is not mistaken for one already loaded.
    std::optional<int> camion, propietario, empresa, chofer, crt;
    // Whether the last CRT load found its record. It is kept because a load skipped for a repeated
    // code gives no answer of its own.
    bool crt_hallado = false;
    QHash<int, QString> iso;

    // Loads `codigo` into the object unless it was the last code loaded there.
    template <class F>
    static void cargo(std::optional<int> &ultimo, int codigo, F &&carga)
    {
        if (ultimo == codigo)
            return;
        carga();
        ultimo = codigo;
    }
    // Unlike the records, every city looked up is kept. An empty ISO code is stored as well, so a
    // city without one is not queried again.
    QString codigo_iso(ciudades_t &ciudades, int ciudad)
    {
        const auto i = iso.constFind(ciudad);
        if (i != iso.constEnd())
            return *i;
        return *iso.insert(ciudad, ciudades.doy_Codigo_ISO(ciudad));
    }
};

// Reports all the problems it finds instead of stopping at the first, so the user can correct a
// manifest in one go.
void valido(Mic_a_Enviar_t &it, mic_t &m, registros_envio_t &r, Cargados &cargados)
{
    m.cargo_para_validar(it.codigo);
    Cargados::cargo(cargados.camion, m.camion, [&] { r.camion.cargo(m.camion); });
    // Any message marks the entry as failed. The number is copied because m will hold another
    // manifest by the time the log is written.
    const auto falla = [&](const QString &mensaje) {
        it.l << mensaje;
        it.estado = 1;
        it.nro_mic = m.numero;
    };
    const QString placa = r.camion.matricula;
    if (r.camion.cap_carga > kMaximaCapacidadCarga)
        falla("Camion: " + placa + ". Cap. Carga invalida: mas de 100 toneladas");
    if (r.camion.propietario == 0)
        falla("Camion: " + placa + ". Propietario Invalido");
    if (r.camion.arrastre <= 0)
        falla("Camion: " + placa + ". Capacidad de arrastre invalida");
    // Owner 0 was reported above and there is no record to load for it, so the owner's own checks
    // are skipped.
    if (r.camion.propietario > 0) {
        Cargados::cargo(cargados.propietario, r.camion.propietario, [&] { r.propietario.cargo(r.camion.propietario); });
        // An owner from a country other than 858 must have rol filled in; the company below has
        // the same exemption but is tested on nro_doc_ex.
        if (r.propietario.pais != 858 && r.propietario.rol.isEmpty())
            falla("Propietario: " + r.propietario.nombre + ". Nro de Doc Externo Invalido");
    }
    Cargados::cargo(cargados.empresa, m.empresa, [&] { r.empresa.cargo(m.empresa); });
    if (r.empresa.pais != 858 && r.empresa.nro_doc_ex.isEmpty())
        falla("Empresa: " + r.empresa.nombre + ". Nro de Doc Externo Invalido");
    if (m.chofer == 0) {
        falla("Chofer no indicado");
    } else {
        Cargados::cargo(cargados.chofer, m.chofer, [&] { r.chofer.cargo(m.chofer); });
        if (r.chofer.tipo_doc == 0)
            falla("Chofer: " + r.chofer.nombre + ". Tipo de Documento Invalido");
        if (r.chofer.nro_doc.isEmpty())
            falla("Chofer: " + r.chofer.nombre + ". Numero de Documento Invalido");
    }
    // Customs needs the package kind of every line the message carries.
    if (m.mic_aut != 1 && m.tipo_reg != "B")
        for (const Mic_CRT_t &e : m.crts) {
            Cargados::cargo(cargados.crt, e.cod_crt, [&] {
                // Emptied before loading, so a CRT that is not found does not leave the previous
                // one's lines in the object.
                r.crt.inicializo();
                cargados.crt_hallado = r.crt.cargo(e.cod_crt);
            });
            // A CRT that was not found is passed over without a message.
            if (!cargados.crt_hallado)
                continue;
            for (const Mic_linea_t &l : e.lineas) {
                const crt_lin_t *c = l.linea >= 1 ? r.crt.get_item(l.linea - 1) : nullptr;
                if (c && l.operacion != "B" && c->tipobulto.trimmed().isEmpty())
                    falla("CRT: " + r.crt.Numero + ". Linea " + QString::number(l.linea) +
                          " sin tipo de bulto (indicarlo en la linea del CRT)");
            }
        }
    // The containers of a line cannot hold more packages than the line.
    TVlxQuery q(m.db());
    // One row for each CRT and line, with the packages of all its containers added up. The null
    // test is needed because in SQL a null operacion compared with "B" is not true, and those rows
    // would drop out of the sum.
    q.Open({"select conocimiento, linea, sum(bultos) as bultos from " + tablas_mic::asociaciones().tabla,
            "where codigo=" + QString::number(it.codigo) + " and (operacion is null or operacion <> " +
                q.StrQuoted("B") + ")",
            "group by conocimiento, linea", "order by conocimiento, linea"});
    for (; !q.Eof(); q.Next()) {
        // An association whose CRT or line is not in the loaded manifest gives a null pointer here
        // and is ignored below.
        const Mic_CRT_t *e = m.crts.get_cod_crt(q.FieldByName("conocimiento").AsInteger());
        const Mic_linea_t *l = e ? e->lineas.get_linea(q.FieldByName("linea").AsInteger()) : nullptr;
        const double en_contenedores = q.FieldByName("bultos").AsFloat();
        // The margin absorbs rounding in sums of fractions: three containers of 0.1 can add up to
        // 0.30000000000000004, which must not count as more than 0.3.
        if (l && l->operacion != "B" && en_contenedores > l->bultos + 1e-9)
            falla("CRT: " + e->numero_crt + ". Linea " + QString::number(l->linea) + ": los contenedores suman " +
                  decimal_mas_corto(en_contenedores) + " bultos, mas que los " + decimal_mas_corto(l->bultos) +
                  " de la linea");
    }
    q.Close();
    if (m.mic_aut != 1) {
        const struct {
            int ciudad;
            const char *mensaje;
        } lugares[] = {{m.ciudad_partida, "Ciudad Partida, código incorrecto."},
                       {m.ciudad_destino, "Ciudad Destino, código incorrecto."},
                       {m.ciudad_salida, "Ciudad Salida, código incorrecto."},
                       {m.ciudad_entrada, "Ciudad Entrada, código incorrecto."}};
        // A city counts as wrong when its ISO code is empty. Two places sharing one such city give
        // two messages from a single lookup.
        for (const auto &l : lugares)
            if (cargados.codigo_iso(r.ciudades, l.ciudad).isEmpty())
                falla(QString::fromUtf8(l.mensaje));
    }
}

}  // namespace

// Returns true only if no manifest has messages, and also for an empty send. All entries are
// checked even after one fails, and m and r are left holding the last records loaded.
bool valido_mics(Mics_a_Enviar_t &envio, mic_t &m, registros_envio_t &r)
{
    bool ok = true;
    Cargados cargados;
    for (int i = 0; i < envio.Count(); ++i) {
        Mic_a_Enviar_t &it = *envio.Get_Item(i);
        it.l.clear();
        it.estado = 0;
        valido(it, m, r, cargados);
        ok = ok && it.estado == 0;
    }
    return ok;
}

// Manifests without errors are left out, so the text is empty when the whole send is valid.
QString texto_errores_log(const Mics_a_Enviar_t &envio)
{
    QString t;
    for (int i = 0; i < envio.Count(); ++i) {
        const Mic_a_Enviar_t &it = *envio.Get_Item(i);
        if (it.estado == 0)
            continue;
        t += "MIC: - " + it.nro_mic + "\n" + QString(36, '-') + "\n";
        for (const QString &m : it.l)
            t += m + "\n";
        t += "\n";
    }
    return t;
}

// Returns the path of the log, or an empty string if the file cannot be opened or a write falls
// short. Each call replaces the earlier log in dir_temp.
QString escribo_errores_log(const Mics_a_Enviar_t &envio)
{
    QDir().mkpath(envio.dir_temp);
    const QString ruta = QDir(envio.dir_temp).filePath("errores.log");
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    // Encodes in the system's own character set, so the bytes and their count can differ from the
    // characters of the text; the check below compares bytes.
    QStringEncoder cod(QStringConverter::System);
    const QByteArray bytes = cod.encode(texto_errores_log(envio));
    if (f.write(bytes) != bytes.size())
        return {};
    return ruta;
}
