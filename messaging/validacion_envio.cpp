#include "messaging/validacion_envio.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringEncoder>
#include <optional>

#include "core/numeros.h"
#include "core/vlx_query.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "documents/mic_tablas.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/empresas.h"
#include "masterdata/propietarios.h"
#include "masterdata/vehiculos_comun.h"
#include "messaging/mics_a_enviar.h"

namespace {

// The codes one check of a send loaded last into each shared record object:
// a record the manifests share (their company, mostly their truck, driver,
// CRTs and cities) is read once per check, and each object is left holding
// what the last manifest loaded, as if every one had been loaded again.
struct Cargados {
    std::optional<int> camion, propietario, empresa, chofer, crt;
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
    QString codigo_iso(int ciudad)
    {
        const auto i = iso.constFind(ciudad);
        if (i != iso.constEnd())
            return *i;
        return *iso.insert(ciudad, Ciudades->doy_Codigo_ISO(ciudad));
    }
};

void valido(Mic_a_Enviar_t &it, mic_t &m, Cargados &cargados)
{
    m.cargo_para_validar(it.codigo);
    Cargados::cargo(cargados.camion, m.camion, [&] { camiones->cargo(m.camion); });
    const auto falla = [&](const QString &mensaje) {
        it.l << mensaje;
        it.estado = 1;
        it.nro_mic = m.numero;
    };
    const QString placa = camiones->matricula;
    if (camiones->cap_carga > kMaximaCapacidadCarga)
        falla("Camion: " + placa + ". Cap. Carga invalida: mas de 100 toneladas");
    if (camiones->propietario == 0)
        falla("Camion: " + placa + ". Propietario Invalido");
    if (camiones->arrastre <= 0)
        falla("Camion: " + placa + ". Capacidad de arrastre invalida");
    if (camiones->propietario > 0) {
        Cargados::cargo(cargados.propietario, camiones->propietario,
                        [] { propietarios->cargo(camiones->propietario); });
        if (propietarios->pais != 858 && propietarios->rol.isEmpty())
            falla("Propietario: " + propietarios->nombre + ". Nro de Doc Externo Invalido");
    }
    Cargados::cargo(cargados.empresa, m.empresa, [&] { empresa->cargo(m.empresa); });
    if (empresa->pais != 858 && empresa->nro_doc_ex.isEmpty())
        falla("Empresa: " + empresa->nombre + ". Nro de Doc Externo Invalido");
    if (m.chofer == 0) {
        falla("Chofer no indicado");
    } else {
        Cargados::cargo(cargados.chofer, m.chofer, [&] { chofer->cargo(m.chofer); });
        if (chofer->tipo_doc == 0)
            falla("Chofer: " + chofer->nombre + ". Tipo de Documento Invalido");
        if (chofer->nro_doc.isEmpty())
            falla("Chofer: " + chofer->nombre + ". Numero de Documento Invalido");
    }
    // Customs needs the package kind of every line the message carries.
    if (m.mic_aut != 1 && m.tipo_reg != "B")
        for (const Mic_CRT_t &e : m.crts) {
            Cargados::cargo(cargados.crt, e.cod_crt, [&] {
                crt->inicializo();
                cargados.crt_hallado = crt->cargo(e.cod_crt);
            });
            if (!cargados.crt_hallado)
                continue;
            for (const Mic_linea_t &l : e.lineas) {
                const crt_lin_t *c = l.linea >= 1 ? crt->get_item(l.linea - 1) : nullptr;
                if (c && l.operacion != "B" && c->tipobulto.trimmed().isEmpty())
                    falla("CRT: " + crt->Numero + ". Linea " + QString::number(l.linea) +
                          " sin tipo de bulto (indicarlo en la linea del CRT)");
            }
        }
    // The containers of a line cannot hold more packages than the line.
    TVlxQuery q(m.db());
    q.Open({"select conocimiento, linea, sum(bultos) as bultos from " + tablas_mic::asociaciones().tabla,
            "where codigo=" + QString::number(it.codigo) + " and (operacion is null or operacion <> " +
                q.StrQuoted("B") + ")",
            "group by conocimiento, linea", "order by conocimiento, linea"});
    for (; !q.Eof(); q.Next()) {
        const Mic_CRT_t *e = m.crts.get_cod_crt(q.FieldByName("conocimiento").AsInteger());
        const Mic_linea_t *l = e ? e->lineas.get_linea(q.FieldByName("linea").AsInteger()) : nullptr;
        const double en_contenedores = q.FieldByName("bultos").AsFloat();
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
        for (const auto &l : lugares)
            if (cargados.codigo_iso(l.ciudad).isEmpty())
                falla(QString::fromUtf8(l.mensaje));
    }
}

}  // namespace

bool valido_mics(Mics_a_Enviar_t &envio, mic_t &m)
{
    bool ok = true;
    Cargados cargados;
    for (int i = 0; i < envio.Count(); ++i) {
        Mic_a_Enviar_t &it = *envio.Get_Item(i);
        it.l.clear();
        it.estado = 0;
        valido(it, m, cargados);
        ok = ok && it.estado == 0;
    }
    return ok;
}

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

QString escribo_errores_log(const Mics_a_Enviar_t &envio)
{
    QDir().mkpath(envio.dir_temp);
    const QString ruta = QDir(envio.dir_temp).filePath("errores.log");
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    QStringEncoder cod(QStringConverter::System);
    const QByteArray bytes = cod.encode(texto_errores_log(envio));
    if (f.write(bytes) != bytes.size())
        return {};
    return ruta;
}
