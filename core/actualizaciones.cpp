#include "core/actualizaciones.h"

#include <QElapsedTimer>
#include <QSet>
#include <map>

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
    creo_registro_pasos(exec_);
    const QString n = QString::number(nro);
    exec_.ExecSQL({"delete from pasos_ejecutados where nro=" + n});
    exec_.ExecSQL({"insert into pasos_ejecutados (nro) values (" + n + ")"});
}

QList<int> Actualizador::registrados_pendientes()
{
    QList<int> r;
    if (registrados().empty())
        return r;
    creo_registro_pasos(exec_);
    QSet<int> corridos;
    act_.Open({"select nro from pasos_ejecutados"});
    for (; !act_.Eof(); act_.Next())
        corridos.insert(act_.Field(0).AsInteger());
    act_.Close();
    for (const auto &[nro, paso] : registrados())
        if (paso && nro <= ult_act_ && !corridos.contains(nro))
            r << nro;
    return r;
}

void Actualizador::ejecuto_pendientes()
{
    BloqueoCadena bloqueo(mic());
    // A config01 without its row would run every step at every start.
    exec_.ExecSQL({"insert into config01 (carv_0) select " + QString::number(kVersionMinima),
                   "where not exists (select 1 from config01)"});
    // Read under the lock: another workstation may have run the chain meanwhile.
    ult_act_ = doy_ultima_actualizacion();
    // Steps passed before their bodies were registered come first: they are
    // earlier in the chain than every pending one.
    for (int nro : registrados_pendientes())
        ejecuto_paso(nro, false, false);
    for (int k = kVersionMinima; k < kUltimoPaso; ++k)
        if (ult_act_ == k)
            ejecutarActualizacion(k + 1, true);
}

void Actualizador::ejecuto(TVlxQuery &q, const QStringList &lineas) { q.ExecSQL(lineas); }

namespace {

// The statements under a savepoint of their own (when inside a transaction),
// rolled back to it when one fails: the failure leaves nothing of itself and
// the transaction goes on, on either engine.
bool intento_lista(TVlxQuery &q, const QList<QStringList> &sentencias)
{
    DBConn &db = *q.Database();
    const QString sp = db.inTransaction() ? db.savepoint() : QString();
    bool ok = true;
    try {
        for (const QStringList &s : sentencias)
            Actualizador::ejecuto(q, s);
    } catch (const DbError &) {
        ok = false;
    }
    if (!sp.isEmpty()) {
        if (ok)
            db.releaseSavepoint(sp);
        else
            db.rollbackToSavepoint(sp);
    }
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
