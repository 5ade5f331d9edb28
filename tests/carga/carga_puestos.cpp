// Load test of several workstations on one PostgreSQL database.
//
//     carga_puestos [puestos] [segundos]
//
// Makes a new database in the tests' PostgreSQL cluster (DOVEZIRUV_PG_PORT),
// starts `puestos` copies of itself as separate processes, each of them a
// workstation that for `segundos` seconds runs the operations of kOperaciones
// as the windows do: new CRTs and manifests (allocating lines of CRTs that
// every workstation shares, on purpose more than they hold), edits of its own
// documents, package counts and lines of the shared CRTs changed and removed,
// allocations of shared manifests changed, drivers created, edited and
// deleted by all, security users created and renamed under the same few
// names at the same moment. Half-way the
// database drops every connection and refuses new ones for a moment (an
// outage). Every operation is timed and its refusal kept; then the
// coordinator checks in SQL what must hold whatever happened (kInvariantes),
// that no deleted record came back and no save was silently undone by an
// earlier one, that every refusal is one of rechazos(), that no operation blocked past
// kLentaMs, and prints the figures. Run with arguments by hand (exit code 0:
// every check held; 1: one failed; 77: no cluster); without them it is the
// GoogleTest case CargaPuestos.Corta of the test command.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "core/dbconn.h"
#include "core/vlx_query.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "masterdata/chofer.h"
#include "masterdata/numeraciones.h"
#include "security/esquema_seguridad.h"
#include "security/ob_usuario.h"
#include "security/seguridad_datos.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/odbc_entorno.h"

namespace {

constexpr int kCrtsCompartidos = 4;  // shared CRT k: two lines of 20 packages
constexpr int kEmpresas = 2;
constexpr int kChoferes = 40;      // shared drivers, edited and deleted; more are created
constexpr qint64 kLentaMs = 5000;  // an operation slower than this is a fault

void escribo(const QString &t)
{
    std::fprintf(stdout, "%s\n", t.toUtf8().constData());
    std::fflush(stdout);
}

std::unique_ptr<DBConn> conecto(const QString &base)
{
    auto db = std::make_unique<DBConn>();
    TDBParameters p;
    p.Alias = cadena_postgres(base);
    if (!db->Connect(p))
        throw std::runtime_error(("no se pudo conectar: " + db->lastError()).toStdString());
    return db;
}

QString uno(DBConn *db, const QString &sql)
{
    TVlxQuery q(db);
    q.Open({sql});
    return q.Eof() ? QString() : q.Field(0).AsString();
}

QList<int> enteros(DBConn *db, const QString &sql)
{
    QList<int> r;
    TVlxQuery q(db);
    for (q.Open({sql}); !q.Eof(); q.Next())
        r << q.Field(0).AsInteger();
    return r;
}

// The proposal a window shows for a company's next document.
void propuesta(DBConn *db, int empresa, const QString &tipo, QString &texto, int &numero)
{
    Numeraciones_t n(db);
    n.cargo(empresa);
    const Numeracion_t *e = n.doy_numeracion_para_pais(0);
    numero = (tipo == "CRT" ? e->crt : e->mic) + 1;
    texto = numeracion::formateo_numero(numero, tipo == "CRT" ? e->formato_crt : e->formato_mic);
}

void lleno_crt(crt_t &c, int empresa, const QString &marca, int lineas, double bultos)
{
    c.inicializo();
    c.empresa = empresa;
    c.factura = marca;
    c.Monto_Flete = 100;
    for (int i = 1; i <= lineas; ++i) {
        crt_lin_t *l = c.add();
        l->linea = i;
        l->bultos = bultos;
        l->pesobruto = 10 * bultos;
        l->valor = 100;
    }
}

// ---- What a refusal may say ----

// The refusals a workstation may get, as their first sentence begins (after
// the "could not save" wrappers of the documents); those of an outage only
// while the server is down. Anything else that reaches
// the user (a driver's text, a deadlock) is a fault.
struct Rechazo {
    const char *nombre;
    QRegularExpression patron;
    bool de_caida;  // only while the server is down
};

const std::vector<Rechazo> &rechazos()
{
    static const std::vector<Rechazo> r = [] {
        std::vector<Rechazo> v;
        for (const auto &[nombre, patron, caida] : std::initializer_list<std::tuple<const char *, const char *, bool>>{
                 {"modificado en otro puesto", R"(^El registro fue modificado en otro puesto\.)", false},
                 {"registro eliminado en otro puesto", R"(^El registro fue eliminado en otro puesto\.)", false},
                 {"documento eliminado en otro puesto", R"(^El documento fue eliminado en otro puesto\.)", false},
                 {"linea con menos bultos que lo asignado",
                  R"(^La linea \d+ del CRT \S+ no puede tener menos de [\d.,]+ bultos: )", false},
                 {"linea asignada no puede eliminarse", R"(^La linea \d+ del CRT \S+ no puede eliminarse: )", false},
                 {"linea sin saldo", R"(^La linea \d+ del CRT \S+ no tiene saldo para )", false},
                 {"linea que no existe",
                  R"(^La linea \d+ del CRT \S+ no existe \(el CRT pudo ser modificado o eliminado en otro puesto\)\.)",
                  false},
                 {"CRT en un manifiesto", R"(^No se puede eliminar el crt \S+ porque está en un manifiesto)", false},
                 {"usuario ya existe", R"(^Usuario ya existe$)", false},
                 {"usuario no encontrado", R"(^No se encontro usuario$)", false},
                 {"conexion perdida",
                  R"(^Se perdió la conexión con la base de datos[.;] [Ll]a operación no se completó)", true},
                 {"servidor inaccesible", R"(^No se pudo conectar con la base de datos: )", true},
                 // The workstation's own text for a load that found nothing.
                 {"carga fallida", R"(^no se pudo cargar )", true},
             })
            v.push_back({nombre, QRegularExpression(patron), caida});
        return v;
    }();
    return r;
}

// The refusal `mensaje` (its lines joined by " | ") is, or nullptr when it is
// none of them. The caption of the step that failed may stand before it on a
// line of its own ("No se pudo actualizar la informacion de la linea nro 2").
const Rechazo *rechazo_de(const QString &mensaje)
{
    static const QRegularExpression envoltura(
        R"(^(No se pudo (guardar|eliminar) el manifiesto[^:]*: |Ocurrieron errores al intentar (guardar|eliminar) el crt\. Error: ))");
    static const QRegularExpression paso(R"(^No se (pudo|pudieron|pueden) )");
    QString texto = mensaje;
    texto.remove(envoltura);
    for (const QString &parte : texto.split(" | ")) {
        for (const Rechazo &r : rechazos())
            if (r.patron.match(parte.trimmed()).hasMatch())
                return &r;
        if (!paso.match(parte).hasMatch())
            return nullptr;
    }
    return nullptr;
}

// ---- One workstation ----

// What an operation ended with: stored, or the refusal; `codigo` the record it
// made or touched.
struct Hecho {
    Hecho(bool ok_ = true, int codigo_ = 0, QString mensaje_ = {}, QString de_ = {})
        : ok(ok_), codigo(codigo_), mensaje(std::move(mensaje_)), de(std::move(de_))
    {}
    bool ok;
    int codigo;
    QString mensaje;
    QString de;  // a deleted document's creation mark (keys are used again)
};

class Puesto {
public:
    Puesto(const QString &base, int id)
        : db_(conecto(base)),
          c_(db_.get()),
          m_(db_.get()),
          chofer_(db_.get()),
          usuario_(db_.get()),
          numeraciones_(db_.get()),
          azar_(quint32(id * 7919 + 17))
    {
        crts_compartidos_ =
            enteros(db_.get(), "select codigo from TR600004 where factura='compartido' order by codigo");
        TVlxQuery q(db_.get());
        for (q.Open({"select a.codigo, a.cod_crt from TR600009 a, TR600007 m where m.codigo=a.codigo",
                     "and m.observaciones='compartido' order by a.codigo"});
             !q.Eof(); q.Next())
            mics_compartidos_.push_back({q.Field(0).AsInteger(), q.Field(1).AsInteger()});
    }

    // A new CRT: the window proposes, the save takes the number.
    Hecho crt_nuevo(const QString &marca)
    {
        const int empresa = 1 + azar_.bounded(kEmpresas);
        QString texto;
        int prop = 0;
        propuesta(db_.get(), empresa, "CRT", texto, prop);
        lleno_crt(c_, empresa, marca, 2, 5);
        c_.Numero = texto;
        const Hecho h = guardo_crt([&] {
            c_.salvo({}, [&] { c_.Numero = numeraciones_.numero_en_la_transaccion(empresa, "CRT", 0, texto, prop); });
        });
        if (h.ok)
            mis_crts_[c_.Codigo] = marca;
        return h;
    }

    // A new manifest allocating lines of shared and recent CRTs.
    Hecho mic_nuevo(const QString &marca)
    {
        const int empresa = 1 + azar_.bounded(kEmpresas);
        QString texto;
        int prop = 0;
        propuesta(db_.get(), empresa, "MIC", texto, prop);
        m_.inicializo();
        m_.empresa = empresa;
        m_.Observaciones = marca;
        std::set<std::pair<int, int>> elegidas;
        for (int i = 0, n = 1 + azar_.bounded(3); i < n; ++i) {
            int crt = al_azar(crts_compartidos_);
            if (azar_.bounded(3) == 0) {
                const int otro = uno(db_.get(), "select codigo from TR600004 order by random() limit 1").toInt();
                if (otro > 0)
                    crt = otro;
            }
            const int linea = 1 + azar_.bounded(2);
            if (elegidas.insert({crt, linea}).second)
                m_.crts.agrego_crt(crt)->lineas.agrego_linea(linea)->bultos = 1 + azar_.bounded(4);
        }
        const int antes = m_.id();
        try {
            db_->reintento_bloqueo([&] {
                m_.repongo_id(antes);
                DBConn::Transaction tx(*db_);
                m_.numero = numeraciones_.numero_en_la_transaccion(empresa, "MIC", 0, texto, prop);
                m_.salvo(false);
                tx.commit();
            });
        } catch (const std::exception &e) {
            m_.repongo_id(antes);
            return {false, 0, QString::fromUtf8(e.what())};
        }
        mis_mics_[m_.id()] = marca;
        return {true, m_.id(), {}};
    }

    Hecho mic_edito_propio(const QString &marca) { return mic_edito(marca, false); }
    // A shared manifest (several workstations at once) with a new amount on its line.
    Hecho mic_edito_compartido(const QString &marca) { return mic_edito(marca, true); }
    // One of its own manifests, or once in three anyone's, which its owner may
    // be deleting.
    Hecho mic_edito(const QString &marca, bool compartido)
    {
        const int ajeno = compartido || azar_.bounded(3) ? 0 : de_otro("TR600007", "observaciones");
        if (!compartido && !ajeno && mis_mics_.empty())
            return {false, 0, "sin manifiestos propios"};
        const auto [cod, crt] =
            compartido ? al_azar(mics_compartidos_) : std::pair{ajeno ? ajeno : al_azar_clave(mis_mics_), 0};
        if (!m_.cargo(cod))
            return {false, cod, ajeno ? "sin manifiesto: ya eliminado" : "no se pudo cargar el manifiesto"};
        m_.celular = marca;
        if (compartido)
            m_.crts.agrego_crt(crt)->lineas.agrego_linea(1)->bultos = 1 + azar_.bounded(4);
        try {
            m_.salvo(false);
        } catch (const std::exception &e) {
            return {false, cod, QString::fromUtf8(e.what())};
        }
        return {true, cod, {}};
    }

    // One of its own CRTs, or once in three anyone's.
    Hecho crt_edito(const QString &marca)
    {
        const int ajeno = azar_.bounded(3) ? 0 : de_otro("TR600004", "factura");
        if (!ajeno && mis_crts_.empty())
            return {false, 0, "sin CRT propios"};
        const int cod = ajeno ? ajeno : al_azar_clave(mis_crts_);
        if (!c_.cargo(cod))
            return {false, cod, ajeno ? "sin CRT: ya eliminado" : "no se pudo cargar el CRT"};
        c_.lugar_carga = marca;
        return guardo_crt([&] { c_.salvo(); }, cod);
    }

    // New package counts on every line of a shared CRT, some below what the
    // manifests carry.
    Hecho bultos(const QString &marca)
    {
        const int cod = al_azar(crts_compartidos_);
        if (!c_.cargo(cod))
            return {false, cod, "no se pudo cargar el CRT"};
        c_.lugar_carga = marca;
        for (int i = 0; i < c_.Count(); ++i) {
            crt_lin_t *l = c_.get_item(i);
            l->bultos = 4 + azar_.bounded(21);
            l->pesobruto = 10 * l->bultos;
        }
        return guardo_crt([&] { c_.salvo(); }, cod);
    }

    // A line of a shared CRT or of one of its own removed, or put back when
    // it is gone.
    Hecho quito_linea(const QString &marca)
    {
        const int cod = mis_crts_.empty() || azar_.bounded(2) ? al_azar(crts_compartidos_) : al_azar_clave(mis_crts_);
        if (!c_.cargo(cod))
            return {false, cod, "no se pudo cargar el CRT"};
        c_.lugar_carga = marca;
        const int linea = 1 + azar_.bounded(2);
        int pos = -1;
        for (int i = 0; i < c_.Count(); ++i)
            if (c_.get_item(i)->linea == linea)
                pos = i;
        if (pos >= 0) {
            c_.elimino_item(pos);
        } else {
            crt_lin_t *l = c_.add();
            l->linea = linea;
            l->bultos = 20;
            l->pesobruto = 200;
            l->valor = 100;
        }
        return guardo_crt([&] { c_.salvo(); }, cod);
    }

    Hecho mic_elimino(const QString &)
    {
        if (mis_mics_.empty())
            return {false, 0, "sin manifiestos propios"};
        const int cod = al_azar_clave(mis_mics_);
        try {
            m_.eliminar(cod);
        } catch (const std::exception &e) {
            return {false, cod, QString::fromUtf8(e.what())};
        }
        const QString de = mis_mics_[cod];
        mis_mics_.erase(cod);
        return {true, cod, {}, de};
    }

    // Refused while a manifest carries it.
    Hecho crt_elimino(const QString &)
    {
        if (mis_crts_.empty())
            return {false, 0, "sin CRT propios"};
        const int cod = al_azar_clave(mis_crts_);
        try {
            c_.elimino(cod);
        } catch (const AppError &e) {
            return {false, cod, e.message()};
        }
        const QString de = mis_crts_[cod];
        mis_crts_.erase(cod);
        return {true, cod, {}, de};
    }

    Hecho chofer_nuevo(const QString &marca)
    {
        chofer_.inicializo();
        chofer_.nombre = marca;
        try {
            chofer_.salvo();
        } catch (const std::exception &e) {
            return {false, 0, QString::fromUtf8(e.what())};
        }
        return {true, chofer_.id(), {}};
    }

    Hecho chofer_edito(const QString &marca)
    {
        const int cod = un_chofer();
        if (!chofer_.cargo(cod))
            return {false, cod, "sin chofer: ya eliminado"};
        chofer_.nombre = marca;
        try {
            chofer_.salvo();
        } catch (const std::exception &e) {
            return {false, cod, QString::fromUtf8(e.what())};
        }
        return {true, cod, {}};
    }

    Hecho chofer_elimino(const QString &)
    {
        const int cod = un_chofer();
        try {
            chofer_.elimino(cod);
        } catch (const std::exception &e) {
            return {false, cod, QString::fromUtf8(e.what())};
        }
        return {true, cod, {}};
    }

    // A user created under one of the three names of the current second,
    // which every workstation uses at the same time.
    QString nombre_de_usuario()
    {
        return QString("u%1-%2").arg(QDateTime::currentMSecsSinceEpoch() / 1000 % 100000).arg(azar_.bounded(3));
    }
    Hecho usuario_nuevo(const QString &marca)
    {
        usuario_.inicializar();
        usuario_.usuario = nombre_de_usuario();
        usuario_.password = "Clave.de." + marca;
        usuario_.mail = marca;
        return guardo_usuario();
    }

    // A user renamed to one of those names.
    Hecho usuario_edito(const QString &marca)
    {
        const int id = uno(db_.get(), "select id from SEG_USUARIOS where id>0 order by random() limit 1").toInt();
        if (id <= 0 || !usuario_.cargo(id))
            return {false, id, "sin usuario: ninguno o ya eliminado"};
        usuario_.usuario = nombre_de_usuario();
        usuario_.mail = marca;
        usuario_.guardo_clave = false;
        return guardo_usuario();
    }

    DialogosGrabados dialogos;

private:
    int un_chofer() { return uno(db_.get(), "select codigo from TR600028 order by random() limit 1").toInt(); }
    // A document of any workstation, not a shared one; 0 when none.
    int de_otro(const QString &tabla, const QString &marca)
    {
        return uno(db_.get(),
                   QString("select codigo from %1 where %2<>'compartido' order by random() limit 1").arg(tabla, marca))
            .toInt();
    }
    template <class T>
    T al_azar(const QList<T> &l)
    {
        return l.value(azar_.bounded(int(l.size())));
    }
    int al_azar_clave(const std::map<int, QString> &m)
    {
        return std::next(m.begin(), azar_.bounded(int(m.size())))->first;
    }
    QString ultimo_dialogo() const
    {
        const QStringList t = dialogos.textos();
        return t.isEmpty() ? QString("(sin mensaje)") : t.last();
    }
    Hecho guardo_crt(const std::function<void()> &salvo, int cod = 0)
    {
        try {
            salvo();
        } catch (const std::exception &e) {
            return {false, cod, QString::fromUtf8(e.what())};
        }
        return {true, c_.Codigo, {}};
    }
    Hecho guardo_usuario()
    {
        try {
            usuario_.salvo();
        } catch (const std::exception &e) {
            return {false, usuario_.id, QString::fromUtf8(e.what())};
        }
        return {true, usuario_.id, {}};
    }

    std::unique_ptr<DBConn> db_;
    crt_t c_;
    mic_t m_;
    chofer_t chofer_;
    usuario_t usuario_;
    Numeraciones_t numeraciones_;
    QRandomGenerator azar_;
    QList<int> crts_compartidos_;
    QList<std::pair<int, int>> mics_compartidos_;  // manifest, the shared CRT it allocates line 1 of
    std::map<int, QString> mis_crts_, mis_mics_;   // code -> creation mark
};

// The operations of a workstation: name, weight in a hundred, what it does,
// and where its mark is stored (table, column) when it stores one.
struct Operacion {
    const char *nombre;
    int peso;
    Hecho (Puesto::*hago)(const QString &marca);
    const char *tabla;
    const char *columna;
};

const Operacion kOperaciones[] = {
    {"CRT", 12, &Puesto::crt_nuevo, "TR600004", "factura"},
    {"MIC", 20, &Puesto::mic_nuevo, "TR600007", "observaciones"},
    {"EDMIC", 6, &Puesto::mic_edito_propio, "TR600007", "celular"},
    {"MICCOMP", 8, &Puesto::mic_edito_compartido, "TR600007", "celular"},
    {"EDCRT", 5, &Puesto::crt_edito, "TR600004", "lugar_carga"},
    {"BULTOS", 10, &Puesto::bultos, "TR600004", "lugar_carga"},
    {"QUITOLIN", 6, &Puesto::quito_linea, "TR600004", "lugar_carga"},
    {"BAJAMIC", 5, &Puesto::mic_elimino, nullptr, nullptr},
    {"BAJACRT", 4, &Puesto::crt_elimino, nullptr, nullptr},
    {"NUEVOCHOFER", 3, &Puesto::chofer_nuevo, "TR600028", "nombre"},
    {"CHOFER", 8, &Puesto::chofer_edito, "TR600028", "nombre"},
    {"BAJACHOFER", 3, &Puesto::chofer_elimino, nullptr, nullptr},
    {"USUARIO", 5, &Puesto::usuario_nuevo, "SEG_USUARIOS", "mail"},
    {"EDUSUARIO", 5, &Puesto::usuario_edito, "SEG_USUARIOS", "mail"},
};

const Operacion *operacion(const QString &nombre)
{
    for (const Operacion &o : kOperaciones)
        if (nombre == o.nombre)
            return &o;
    return nullptr;
}

int puesto(const QString &base, int id, int segundos, const QString &archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    QTextStream log(&f);
    Puesto p(base, id);
    int total = 0;
    for (const Operacion &o : kOperaciones)
        total += o.peso;
    QRandomGenerator azar(quint32(id * 104729 + 3));
    QElapsedTimer reloj;
    reloj.start();
    for (int k = 1; reloj.elapsed() < segundos * 1000; ++k) {
        const QString marca = QString("p%1-%2").arg(id).arg(k);
        int r = azar.bounded(total);
        const Operacion *o = kOperaciones;
        for (; r >= o->peso; ++o)
            r -= o->peso;
        const qint64 inicio = QDateTime::currentMSecsSinceEpoch();
        Hecho h;
        try {
            h = std::invoke(o->hago, p, marca);
        } catch (const std::exception &e) {
            h = {false, 0, QString::fromUtf8(e.what())};
        }
        const qint64 fin = QDateTime::currentMSecsSinceEpoch();
        log << o->nombre << '\t' << marca << '\t' << (h.ok ? "ok" : "falla") << '\t' << h.codigo << '\t' << inicio
            << '\t' << fin << '\t' << h.de << '\t'
            << QString(h.mensaje).replace('\t', ' ').replace(QRegularExpression("[\r\n]+"), " | ") << '\n';
        log.flush();
    }
    return 0;
}

// ---- The coordinator ----

struct Linea {
    QString op, marca;
    bool ok;
    int codigo;
    qint64 inicio, fin;
    QString de, mensaje;
    bool de_caida = false;  // refused for the outage
};

// What a run found: the checks that failed and how many operations of each
// kind the workstations ran and stored.
struct Carga {
    bool omitida = false;
    QStringList fallas;
    std::map<QString, int> bien, hechas;
    int operaciones = 0;
};

// What must hold whatever the workstations did: each query finds no row.
const std::pair<const char *, const char *> kInvariantes[] = {
    {"CRT numbers repeated in a company",
     "select empresa, numero from TR600004 group by empresa, numero having count(*) > 1"},
    {"manifest numbers repeated in a company",
     "select empresa, numero from TR600007 group by empresa, numero having count(*) > 1"},
    {"lines allocated beyond their packages",
     "select l.numero, l.linea from TR600003 l join (select cod_crt, linea, sum(bultos) b from TR600009 "
     "group by cod_crt, linea) a on a.cod_crt = l.numero and a.linea = l.linea where a.b > l.bultos + 1e-6"},
    {"allocations of zero packages or less", "select * from TR600009 where bultos <= 0"},
    {"allocated lines without their manifest",
     "select * from TR600009 a where not exists (select 1 from TR600007 m where m.codigo = a.codigo)"},
    {"manifest CRTs without their manifest",
     "select * from TR600008 a where not exists (select 1 from TR600007 m where m.codigo = a.codigo)"},
    {"allocations of lines that do not exist",
     "select * from TR600009 a where not exists (select 1 from TR600003 l where l.numero = a.cod_crt "
     "and l.linea = a.linea)"},
    {"CRT lines without their CRT",
     "select * from TR600003 l where not exists (select 1 from TR600004 c where c.codigo = l.numero)"},
    {"lines repeated in a CRT", "select numero, linea from TR600003 group by numero, linea having count(*) > 1"},
    {"security user names repeated", "select usuario from SEG_USUARIOS group by usuario having count(*) > 1"},
    {"group memberships of users that do not exist",
     "select * from SEG_GRUPO_USER g where not exists (select 1 from SEG_USUARIOS u where u.id = g.id_usuario)"},
};

// The database of a run: counters, the shared CRTs and manifests, the drivers
// and the security tables.
QString preparo_base()
{
    const QString base = creo_base_postgres();
    auto db = conecto(base);
    crt_t c(db.get());
    mic_t m(db.get());
    chofer_t chofer(db.get());
    db->exec(
        "create table TR600018 (codigo integer,pais integer,mic integer,crt integer,"
        "formato_mic varchar(50),formato_crt varchar(50))");
    db->exec("create unique index TR600018PX on TR600018 (codigo,pais)");
    for (int e = 1; e <= kEmpresas; ++e)
        db->exec(QString("insert into TR600018 values (%1, 0, 0, 0, 'M%1-@00000', 'C%1-@00000')").arg(e));
    for (int i = 1; i <= kCrtsCompartidos; ++i) {
        lleno_crt(c, 1, "compartido", 2, 20);
        c.Numero = QString("COMP%1").arg(i);
        c.salvo();
        // A shared manifest on its line 1.
        m.inicializo();
        m.empresa = 1;
        m.numero = QString("MCOMP%1").arg(i);
        m.Observaciones = "compartido";
        m.crts.agrego_crt(c.Codigo)->lineas.agrego_linea(1)->bultos = 2;
        m.salvo(false);
    }
    for (int i = 1; i <= kChoferes; ++i) {
        chofer.inicializo();
        chofer.nombre = "inicial";
        chofer.salvo();
    }
    TSeguridadDatos seg;
    seg.uso_base_operativa(db.get());
    seg.seguridad_esta_activada(db->Alias);
    seg.leo_parametros_seguridad();
    seg.ruta_programa = "/opt/carga/carvant";
    if (!seg.conecto_seguridad(db->Alias))
        throw std::runtime_error("no se pudo abrir la base de seguridad");
    TEsquemaSeguridad(seg).verifico();
    return base;
}

// Drops every connection to `base` and refuses new ones for `ms`; the
// outage's start and end (ms since the epoch).
std::pair<qint64, qint64> caida(const QString &base, int ms)
{
    auto adm = conecto("postgres");
    const qint64 inicio = QDateTime::currentMSecsSinceEpoch();
    adm->exec("alter database \"" + base + "\" allow_connections false");
    uno(adm.get(), "select count(pg_terminate_backend(pid)) from pg_stat_activity where datname = '" + base +
                       "' and pid <> pg_backend_pid()");
    QThread::msleep(ms);
    adm->exec("alter database \"" + base + "\" allow_connections true");
    return {inicio, QDateTime::currentMSecsSinceEpoch()};
}

// When the server last started: a later time at the end of a run means
// someone restarted it meanwhile (an outage the run did not plan).
QDateTime arranque_servidor()
{
    auto adm = conecto("postgres");
    return QDateTime::fromString(uno(adm.get(),
                                     "select to_char(pg_postmaster_start_time() at time zone 'UTC', "
                                     "'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')"),
                                 Qt::ISODateWithMs);
}

Carga coordinador(const QString &programa, int puestos, int segundos)
{
    Carga r;
    if (!hay_postgres()) {
        escribo("sin servidor PostgreSQL de pruebas (DOVEZIRUV_PG_PORT): se omite");
        r.omitida = true;
        return r;
    }
    DialogosGrabados dialogos;
    const QString base = preparo_base();
    const QDateTime arranque_previo = arranque_servidor();
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (int i = 0; i < puestos; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(programa, {"--puesto", base, QString::number(i + 1), QString::number(segundos),
                            dir.filePath(QString("puesto%1.log").arg(i + 1))});
        procesos.push_back(std::move(p));
    }
    QThread::msleep(segundos * 500);
    const auto [caida_inicio, caida_fin] = caida(base, 700);
    int caidos = 0;
    for (auto &p : procesos) {
        p->waitForFinished(segundos * 1000 + 120000);
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
            ++caidos;
    }

    QList<Linea> lineas;
    for (int i = 0; i < puestos; ++i) {
        QFile f(dir.filePath(QString("puesto%1.log").arg(i + 1)));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString &t : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList c = t.split('\t');
            lineas << Linea{c.value(0),
                            c.value(1),
                            c.value(2) == "ok",
                            c.value(3).toInt(),
                            c.value(4).toLongLong(),
                            c.value(5).toLongLong(),
                            c.value(6),
                            c.value(7)};
        }
    }

    // A restart by someone else during the run: refused for an outage up to
    // a moment after the server came back, like the planned one.
    const QDateTime arranque = arranque_servidor();
    const qint64 reinicio_fin = arranque.isValid() && arranque_previo.isValid() && arranque > arranque_previo
                                    ? arranque.toMSecsSinceEpoch()
                                    : 0;
    const bool hubo_reinicio = reinicio_fin > 0;

    auto db = conecto(base);
    QStringList fallas;
    for (const auto &[que, sql] : kInvariantes) {
        const QString n = uno(db.get(), QString("select count(*) from (%1) x").arg(sql));
        if (n != "0")
            fallas << QString(que) + ": " + n;
    }

    // Each refusal: expected, or refused for the outage (a connection lost
    // while the server was down, or in the moment after), or a fault.
    std::map<QString, int> ok, falla, por_rechazo;
    int de_la_caida = 0, del_reinicio = 0;
    const Linea *lenta = nullptr;
    for (Linea &l : lineas) {
        (l.ok ? ok : falla)[l.op]++;
        if (!l.ok) {
            const Rechazo *ref = rechazo_de(l.mensaje);
            const bool en_la_caida = l.fin >= caida_inicio && l.inicio <= caida_fin + 2000;
            const bool en_el_reinicio = hubo_reinicio && l.inicio <= reinicio_fin + 2000;
            if (ref && ref->de_caida && en_la_caida) {
                l.de_caida = true;
                ++de_la_caida;
            } else if (ref && ref->de_caida && en_el_reinicio) {
                l.de_caida = true;
                ++del_reinicio;
            } else if (ref && !ref->de_caida) {
                por_rechazo[ref->nombre]++;
            } else if (l.mensaje.startsWith("sin ")) {  // "sin CRT propios": nothing to do yet
                por_rechazo["(" + l.mensaje + ")"]++;
            } else {
                fallas << QString("%1 %2 refused with an unexpected text: %3").arg(l.op, l.marca, l.mensaje.left(200));
            }
        }
        // One that waited for the restarted server to come back is not slow.
        const bool espero_reinicio = hubo_reinicio && l.inicio <= reinicio_fin && l.fin >= reinicio_fin;
        if (!l.de_caida && !espero_reinicio && l.fin - l.inicio > kLentaMs)
            fallas << QString("%1 %2 took %3 s").arg(l.op, l.marca).arg((l.fin - l.inicio) / 1000.0, 0, 'f', 1);
        if (!lenta || l.fin - l.inicio > lenta->fin - lenta->inicio)
            lenta = &l;
    }

    // What each workstation reported against what is stored.
    std::set<QString> bajas;  // creation marks of the documents deleted
    std::map<std::pair<QString, int>, QString> creados;
    std::map<QString, const Linea *> por_marca;
    for (const Linea &l : lineas) {
        por_marca[l.marca] = &l;
        if (l.ok && (l.op == "CRT" || l.op == "MIC"))
            creados[{l.op, l.codigo}] = l.marca;
    }
    for (const Linea &l : lineas)
        if (l.ok && (l.op == "BAJAMIC" || l.op == "BAJACRT"))
            bajas.insert(l.de);
    auto cuenta = [&](const Operacion &o, const QString &marca) {
        return uno(db.get(), QString("select count(*) from %1 where %2 = '%3'").arg(o.tabla, o.columna, marca)).toInt();
    };
    for (const Linea &l : lineas) {
        const Operacion *o = operacion(l.op);
        if (!o || !o->tabla || l.de_caida)  // a lost commit may or may not have been stored
            continue;
        const int n = cuenta(*o, l.marca);
        if (!l.ok && n != 0)
            fallas << QString("a refused %1 left its value: %2").arg(l.op, l.marca);
        if ((l.op == "CRT" || l.op == "MIC") && l.ok && n != (bajas.count(l.marca) ? 0 : 1))
            fallas << QString("a %1 %2 is %3").arg(l.op, l.marca, n ? "stored after its delete" : "not stored");
    }
    // A deleted driver stored again, unless a new driver took its key (the
    // highest plus one) after the delete.
    for (const Linea &baja : lineas) {
        if (!baja.ok || baja.op != "BAJACHOFER")
            continue;
        const QString nombre =
            uno(db.get(), QString("select max(nombre) from TR600028 where codigo=%1").arg(baja.codigo));
        const bool nuevo = std::any_of(lineas.begin(), lineas.end(), [&](const Linea &l) {
            return l.ok && l.op == "NUEVOCHOFER" && l.codigo == baja.codigo && l.fin >= baja.fin;
        });
        if (!nombre.isEmpty() && !nuevo)
            fallas << QString("driver %1 deleted by %2 is stored again, named %3 (%4)")
                          .arg(baja.codigo)
                          .arg(baja.marca, nombre, por_marca.count(nombre) ? por_marca[nombre]->op : "?");
    }
    // A save silently undone: the record holds the mark of a save although
    // another save of it started after that one had ended, and was stored.
    {
        std::map<std::pair<QString, int>, std::vector<const Linea *>> guardados;  // (table, key) -> saves
        for (const Linea &l : lineas)
            if (const Operacion *o = operacion(l.op); l.ok && o && o->tabla && l.codigo > 0)
                guardados[{o->tabla, l.codigo}].push_back(&l);
        for (const auto &[registro, saves] : guardados) {
            const auto &[tabla, codigo] = registro;
            const QString clave = tabla == "SEG_USUARIOS" ? "id" : "codigo";
            QSet<QString> columnas;
            for (const Linea *l : saves)
                columnas << operacion(l->op)->columna;
            for (const QString &columna : columnas) {
                const QString marca =
                    uno(db.get(), QString("select %1 from %2 where %3 = %4").arg(columna, tabla, clave).arg(codigo));
                const auto it = por_marca.find(marca);
                if (marca.isEmpty() || it == por_marca.end() || !it->second->ok)
                    continue;
                for (const Linea *l : saves)
                    if (operacion(l->op)->columna == columna && l->inicio > it->second->fin)
                        fallas << QString("%1 %2 undid the later %3 %4").arg(it->second->op, marca, l->op, l->marca);
            }
        }
    }
    if (caidos)
        fallas << QString::number(caidos) + " workstations ended abnormally";
    if (!fallas.isEmpty()) {
        dir.setAutoRemove(false);
        escribo("  registros de los puestos: " + dir.path() + ", base " + base);
    }

    escribo(QString("%1 puestos, %2 s, %3 operaciones").arg(puestos).arg(segundos).arg(lineas.size()));
    for (const Operacion &o : kOperaciones) {
        r.hechas[o.nombre] = ok[o.nombre] + falla[o.nombre];
        escribo(QString("  %1: %2 bien, %3 rechazadas").arg(o.nombre, -10).arg(ok[o.nombre]).arg(falla[o.nombre]));
    }
    for (const auto &[motivo, n] : por_rechazo)
        escribo(QString("  rechazo \"%1\": %2").arg(motivo).arg(n));
    escribo(QString("  caida del servidor de %1 ms: %2 operaciones rechazadas por ella")
                .arg(caida_fin - caida_inicio)
                .arg(de_la_caida));
    if (hubo_reinicio)
        escribo(QString("  reinicio del servidor ajeno a la prueba (arrancó %1): %2 operaciones rechazadas por él")
                    .arg(arranque.toString(Qt::ISODateWithMs))
                    .arg(del_reinicio));
    if (lenta)
        escribo(QString("  la mas lenta: %1 %2, %3 ms").arg(lenta->op, lenta->marca).arg(lenta->fin - lenta->inicio));
    escribo(QString("  CRT: %1, manifiestos: %2, lineas asignadas: %3, choferes: %4, usuarios: %5")
                .arg(uno(db.get(), "select count(*) from TR600004"), uno(db.get(), "select count(*) from TR600007"),
                     uno(db.get(), "select count(*) from TR600009"), uno(db.get(), "select count(*) from TR600028"),
                     uno(db.get(), "select count(*) from SEG_USUARIOS")));
    for (const QString &f : fallas.mid(0, 40))
        escribo("FALLA: " + f);
    if (fallas.size() > 40)
        escribo(QString("FALLA: ... y %1 mas").arg(fallas.size() - 40));
    if (fallas.isEmpty())
        escribo("Todas las comprobaciones se cumplen.");
    r.fallas = fallas;
    r.bien = ok;
    r.operaciones = int(lineas.size());
    return r;
}

}  // namespace

// The short run of the test command: twenty workstations for five seconds,
// as many as an office runs on one database. Every check holds (no deadlock
// and no driver's text reached a user), every kind of operation ran, and new
// documents were stored (a run where every save failed would hold the
// invariants trivially).
TEST(CargaPuestos, Corta)
{
    const Carga r = coordinador(QCoreApplication::applicationFilePath(), 20, 5);
    if (r.omitida)
        GTEST_SKIP() << "sin servidor PostgreSQL de pruebas (DOVEZIRUV_PG_PORT)";
    EXPECT_TRUE(r.fallas.isEmpty()) << r.fallas.join("\n").toStdString();
    for (const auto &[op, n] : r.hechas)
        EXPECT_GT(n, 0) << op.toStdString();
    for (const char *op : {"CRT", "MIC"})
        EXPECT_GT(r.bien.count(op) ? r.bien.at(op) : 0, 0) << op;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    preparo_odbc_pruebas();
    const QStringList a = app.arguments();
    try {
        if (a.value(1) == "--puesto")
            return puesto(a.value(2), a.value(3).toInt(), a.value(4).toInt(), a.value(5));
        if (a.size() > 1 && !a.value(1).startsWith("--gtest")) {
            // A run by hand: carga_puestos PUESTOS SEGUNDOS.
            const int puestos = a.value(1).toInt();
            const int segundos = a.size() > 2 ? a.value(2).toInt() : 3;
            const Carga r = coordinador(app.applicationFilePath(), std::max(puestos, 1), std::max(segundos, 1));
            return r.omitida ? 77 : r.fallas.isEmpty() ? 0 : 1;
        }
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    } catch (const std::exception &e) {
        escribo(QString("error: ") + e.what());
        return 2;
    }
}
