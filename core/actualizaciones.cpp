#include "core/actualizaciones.h"

#include <QElapsedTimer>
#include <QSet>
#include <map>
#include <optional>

#include "core/catalogo_esquema.h"
#include "core/mensajes.h"
#include "core/tabla_maestra.h"

namespace {

MedidorPaso &medidor()
{
    static MedidorPaso m;
    return m;
}

std::map<int, PasoActualizacion> &registrados()
{
    static std::map<int, PasoActualizacion> m;
    return m;
}

// Key of the advisory lock that serialises the chain between workstations.
constexpr qint64 kBloqueoActualizaciones = 0x63617276616E7401LL;

// Holds the chain's lock for a scope. The steps done inside stay done when an
// exception leaves it.
class BloqueoCadena {
public:
    explicit BloqueoCadena(DBConn &db) : db_(db) { db_.lockJob(kBloqueoActualizaciones); }
    ~BloqueoCadena() noexcept(false)
    {
        if (std::uncaught_exceptions() > uncaught_) {
            try {
                db_.unlockJob(kBloqueoActualizaciones);
            } catch (...) {
            }
            return;
        }
        db_.unlockJob(kBloqueoActualizaciones);
    }
    BloqueoCadena(const BloqueoCadena &) = delete;
    BloqueoCadena &operator=(const BloqueoCadena &) = delete;

private:
    DBConn &db_;
    int uncaught_ = std::uncaught_exceptions();
};

}  // namespace

Actualizador::Actualizador(TVlxQuery &cons_act, TVlxQuery &cons_act1, TVlxQuery &cons_act_exec, TVlxQuery *cons_dna,
                           int &ult_act)
    : act_(cons_act), act1_(cons_act1), exec_(cons_act_exec), dna_(cons_dna), ult_act_(ult_act)
{}

int Actualizador::doy_ultima_actualizacion()
{
    act_.Open({"select carv_0 from config01"});
    const int v = act_.Eof() ? 0 : act_.FieldByName("carv_0").AsInteger();
    act_.Close();
    return v < kVersionMinima ? kVersionMinima : v;
}

void Actualizador::grabo_version(int n)
{
    exec_.ExecSQL({"update config01 set carv_0=" + QString::number(n), " where 1 = 1"});
    ult_act_ = n;
}

bool Actualizador::ejecutarActualizacion(int nro, bool setAct) { return ejecuto_paso(nro, true, setAct); }

bool Actualizador::ejecuto_paso(int nro, bool cadena, bool setAct)
{
    // A step and its version write form one unit: a failure leaves neither.
    const int previa = ult_act_;
    const bool cambio_previo = cambio_;
    const int cambios_previos = cambios_, completo_previo = completo_en;
    bool corrio = false;
    tardio_ = !cadena;
    QElapsedTimer reloj;
    reloj.start();
    try {
        DBConn::Transaction tx(mic());
        if (PasoActualizacion paso = cadena ? paso_actualizacion(nro) : nullptr) {
            paso(*this);
            corrio = true;
        }
        if (PasoActualizacion paso = paso_registrado(nro)) {
            paso(*this);
            anoto_registrado(nro);
            corrio = true;
        }
        if (setAct)
            grabo_version(nro);
        tx.commit();
    } catch (...) {
        ult_act_ = previa;
        cambio_ = cambio_previo;
        cambios_ = cambios_previos;
        completo_en = completo_previo;
        // The record's table may have been created in the unit rolled back,
        // and so may whatever the catalogue learnt during the step.
        registro_pasos_ = false;
        if (CatalogoEsquema *c = CatalogoEsquema::de(&mic()))
            c->olvido();
        tardio_ = false;
        throw;
    }
    tardio_ = false;
    if (medidor())
        medidor()(nro, reloj.nsecsElapsed());
    return corrio;
}

namespace {
// The record of the registered bodies that ran; guarded, as every DDL of the chain.
void creo_registro_pasos(TVlxQuery &q)
{
    if (!existe_sql(q, "select nro from pasos_ejecutados where nro=0"))
        Actualizador::intento(q, {"create table pasos_ejecutados (nro integer not null primary key)"});
}
}  // namespace

void Actualizador::anoto_registrado(int nro)
{
    if (!registro_pasos_) {
        creo_registro_pasos(exec_);
        registro_pasos_ = true;
    }
    const QString n = QString::number(nro);
    exec_.ExecSQL({"delete from pasos_ejecutados where nro=" + n});
    exec_.ExecSQL({"insert into pasos_ejecutados (nro) values (" + n + ")"});
}

namespace {

// The numbers of the registered bodies that ran here; nothing when the record
// cannot be read (a database without it). A failed read leaves nothing behind.
std::optional<QSet<int>> leo_corridos(TVlxQuery &q)
{
    QSet<int> corridos;
    DBConn &db = *q.Database();
    const QString sp = db.inTransaction() ? db.savepoint() : QString();
    bool leido = true;
    try {
        q.Open({"select nro from pasos_ejecutados"});
        for (; !q.Eof(); q.Next())
            corridos.insert(q.Field(0).AsInteger());
    } catch (const DbError &) {
        leido = false;
    }
    q.Close();
    if (!sp.isEmpty()) {
        if (leido)
            db.releaseSavepoint(sp);
        else
            db.rollbackToSavepoint(sp);
    }
    if (!leido)
        return std::nullopt;
    return corridos;
}

// The registered steps up to `version` not in `corridos`, in ascending order.
QList<int> pendientes(const QSet<int> &corridos, int version)
{
    QList<int> r;
    for (const auto &[nro, paso] : registrados())
        if (paso && nro <= version && !corridos.contains(nro))
            r << nro;
    return r;
}

}  // namespace

QList<int> Actualizador::registrados_pendientes()
{
    if (registrados().empty())
        return {};
    // The record read where it exists; created (empty) where it does not.
    const std::optional<QSet<int>> corridos = leo_corridos(act_);
    if (!corridos)
        creo_registro_pasos(exec_);
    registro_pasos_ = true;
    return pendientes(corridos.value_or(QSet<int>()), ult_act_);
}

bool Actualizador::ejecuto_pendientes(int version_leida)
{
    // A database that was at the last version when the start read it has no
    // step of the chain left (the version only grows): with every registered
    // body run there too, there is nothing to run and nothing to lock for.
    if (version_leida >= kUltimoPaso) {
        const std::optional<QSet<int>> corridos =
            registrados().empty() ? std::optional<QSet<int>>(QSet<int>()) : leo_corridos(act_);
        if (corridos && pendientes(*corridos, version_leida).isEmpty()) {
            ult_act_ = version_leida;
            return false;
        }
    }
    BloqueoCadena bloqueo(mic());
    // A config01 without its row would run every step at every start.
    exec_.ExecSQL({"insert into config01 (carv_0) select " + QString::number(kVersionMinima),
                   "where not exists (select 1 from config01)"});
    // Read under the lock: another workstation may have run the chain meanwhile.
    ult_act_ = doy_ultima_actualizacion();
    const QList<int> tardios = registrados_pendientes();
    // With steps to run, what the database holds is read once: the guarded
    // DDL of the steps that would only fail (a column, table or index that a
    // database built by this version has already) is not sent.
    std::optional<CatalogoEsquema> catalogo;
    if (!tardios.isEmpty() || ult_act_ < kUltimoPaso) {
        catalogo.emplace(mic(), mic().transactionDepth());
        catalogo->leo();
    }
    // Steps passed before their bodies were registered come first: they are
    // earlier in the chain than every pending one.
    for (int nro : tardios)
        ejecuto_paso(nro, false, false);
    for (int k = kVersionMinima; k < kUltimoPaso; ++k)
        if (ult_act_ == k)
            ejecutarActualizacion(k + 1, true);
    return true;
}

namespace {

CatalogoEsquema *catalogo_de(TVlxQuery &q) { return CatalogoEsquema::de(q.Database()); }

// One statement, with what it drops or alters forgotten by the catalogue first.
void corro(TVlxQuery &q, const QStringList &lineas)
{
    if (CatalogoEsquema *c = catalogo_de(q))
        c->antes(lineas.join(' '));
    q.ExecSQL(lineas);
}

}  // namespace

void Actualizador::ejecuto(TVlxQuery &q, const QStringList &lineas)
{
    corro(q, lineas);
    if (CatalogoEsquema *c = catalogo_de(q))
        c->ejecutada(lineas.join(' '));
}

namespace {

// The statements under a savepoint of their own (when inside a transaction),
// rolled back to it when one fails: the failure leaves nothing of itself and
// the transaction goes on, on either engine.
// A first statement the catalogue shows would fail is not sent (nothing has
// run before it, so the list fails leaving nothing, as it would have); a
// lone probe it shows would succeed is not sent either.
bool intento_lista(TVlxQuery &q, const QList<QStringList> &sentencias)
{
    DBConn &db = *q.Database();
    CatalogoEsquema *catalogo = catalogo_de(q);
    if (catalogo && !sentencias.isEmpty()) {
        const QString primera = sentencias.first().join(' ');
        if (catalogo->fallaria(primera))
            return false;
        if (sentencias.size() == 1 && catalogo->sonda_cierta(primera))
            return true;
    }
    const QString sp = db.inTransaction() ? db.savepoint() : QString();
    bool ok = true;
    try {
        for (const QStringList &s : sentencias)
            corro(q, s);
    } catch (const DbError &) {
        ok = false;
    }
    if (!sp.isEmpty()) {
        if (ok)
            db.releaseSavepoint(sp);
        else
            db.rollbackToSavepoint(sp);
    }
    // What the list created stays (unless the step rolls back, which the
    // catalogue hears of): it is there for the steps that follow.
    if (ok && (catalogo = catalogo_de(q)))
        for (const QStringList &s : sentencias)
            catalogo->ejecutada(s.join(' '));
    return ok;
}

}  // namespace

bool Actualizador::intento(TVlxQuery &q, const QStringList &lineas) { return intento_lista(q, {lineas}); }

bool Actualizador::intento_todas(TVlxQuery &q, std::initializer_list<QStringList> sentencias)
{
    for (const QStringList &s : sentencias)
        if (!intento(q, s))
            return false;
    return true;
}

bool Actualizador::intento_unidad(TVlxQuery &q, std::initializer_list<QStringList> sentencias)
{
    return intento_lista(q, QList<QStringList>(sentencias));
}

bool Actualizador::agrego_columna(TVlxQuery &q, const QString &tabla, const QString &columna, const QString &tipo)
{
    return intento(q, {"alter table " + tabla + " add " + columna + " " + tipo});
}

ArranqueAlDia::ArranqueAlDia(DBConn &db) : db_(db)
{
    int version = 0;
    TVlxQuery q(&db, true);
    // A failure here (no config01 yet) leaves nothing behind on either engine.
    const QString sp = db.inTransaction() ? db.savepoint() : QString();
    try {
        q.Open({"select carv_0 from config01"});
        version = q.Eof() ? 0 : q.Field(0).AsInteger();
        q.Close();
    } catch (const DbError &) {
        version = 0;
    }
    if (!sp.isEmpty()) {
        if (version > 0)
            db.releaseSavepoint(sp);
        else
            db.rollbackToSavepoint(sp);
    }
    if (version < Actualizador::kUltimoPaso)
        return;
    version_ = version;
    catalogo_.emplace(db, db.transactionDepth());
    catalogo_->leo_al_dia();
}

ArranqueAlDia::~ArranqueAlDia()
{
    if (catalogo_)
        db_.anoto_tablas_completas(catalogo_->tablas_al_dia());
}

void instalo_medidor_pasos(MedidorPaso m) { medidor() = std::move(m); }

void registro_paso(int nro, PasoActualizacion paso) { registrados()[nro] = paso; }

PasoActualizacion paso_registrado(int nro)
{
    const auto i = registrados().find(nro);
    return i == registrados().end() ? nullptr : i->second;
}

void olvido_pasos_registrados() { registrados().clear(); }

void agrego_campos_clientes(DBConn *db)
{
    TVlxQuery q(db, true);
    Actualizador::agrego_columna(q, "iclientes", "tipoDocumentoPDF", "varchar(240)");
    Actualizador::agrego_columna(q, "iclientes", "diasCredito", "integer");
    Actualizador::agrego_columna(q, "iclientes", "razonSocial", "varchar(240)");
}
