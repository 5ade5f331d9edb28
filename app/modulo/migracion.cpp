/*
 * Copies the data of the older tables into the current objects, part by part, and keeps a record
 * that it ran. copio_tablas fixes the order; parte reads a part's rows into memory, calls a
 * function for each and reports progress; copio saves one record in a transaction and turns its
 * failure into an entry of the part's result. A record that fails inside copio therefore does not
 * stop the run, while an exception from a row function outside it does. The results gathered in
 * resultados_ feed the totals and the summary.
 */
#include "app/modulo/migracion.h"

#include <QElapsedTimer>
#include <QTime>

#include "core/consultas_sql.h"
#include "core/mensajes.h"
#include "core/vlx_query.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/deposito_def.h"
#include "masterdata/empresas.h"
#include "masterdata/paises.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "masterdata/tipo_doc_personal.h"

namespace {

// The older tables, each read by one part.
const QStringList kTablasViejas{"TR000001", "TR000006", "TR000028", "TR000011", "TR000005", "TR000010",
                                "TR000018", "TR000004", "TR000003", "TR000007", "TR000008"};

// Where the run of the migration is recorded.
const QString kTablaRegistro = "MIGRACION01";

}  // namespace

// While one record is copied, the messages the saves show (a save that fails
// tells why in a message box) are kept as the record's failure instead of
// stopping the copy for each of them.
class Migracion::Capturo : public TDialogos {
public:
    // The initialiser keeps the previous dialogs before the body installs this object; the
    // destructor puts them back, also when an exception leaves the block.
    explicit Capturo(QStringList &destino) : destino_(destino), previo_(&dialogos()) { instalo_dialogos(this); }
    ~Capturo() override { instalo_dialogos(previo_); }
    Capturo(const Capturo &) = delete;
    Capturo &operator=(const Capturo &) = delete;
    bool mensaje(TipoMensaje, const QString &texto, bool) override
    {
        destino_ << texto;
        return false;
    }
    void error_sistema(const QStringList &lineas) override { destino_ << lineas.join(' '); }
    // From here down each request is answered as not given and no window opens, so the copy does
    // not stop to wait for the user.
    bool pido_texto(const QString &, const QString &, QString &) override { return false; }
    QString archivo_abrir(const QString &, const QString &, const QString &) override { return {}; }
    QString archivo_guardar(const QString &, const QString &, const QString &) override { return {}; }
    QString directorio(const QString &, const QString &) override { return {}; }

private:
    QStringList &destino_;
    TDialogos *previo_;
};

QString AvanceMigracion::texto_faltan() const
{
    if (faltan_ms <= 0)
        return {};
    // 3725000 ms are 3725 s: 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, shown as
    // "Faltan 01:02:05".
    const qint64 s = faltan_ms / 1000;
    return "Faltan " + QString("%1:%2:%3")
                           .arg(s / 3600, 2, 10, QChar('0'))
                           .arg(s / 60 % 60, 2, 10, QChar('0'))
                           .arg(s % 60, 2, 10, QChar('0'));
}

Migracion::Migracion(DBConn *mic, DBConn *dna)
    : mic_(mic),
      dna_(dna),
      cons_(std::make_unique<TVlxQuery>(mic, true)),
      cons_dna_(std::make_unique<TVlxQuery>(dna ? dna : mic, true))
{}

Migracion::~Migracion() = default;

int Migracion::convierto_estado_viejo(int estado)
{
    // Both tests return at once, so an old 4 becomes 3 and is not turned on into 1; an old 3
    // becomes 1, and other values pass unchanged.
    if (estado == 4)
        return 3;
    if (estado == 3)
        return 1;
    return estado;
}

QString Migracion::limpio_ciudad(const QString &texto, const QString &pais)
{
    QString s = texto;
    // Hyphens go only along with the country: "ROSARIO - ARGENTINA" for "ARGENTINA" leaves
    // "ROSARIO", while a hyphen in a text without the country name stays.
    if (!pais.isEmpty() && s.contains(pais)) {
        s.remove(pais, Qt::CaseInsensitive);
        s.remove('-');
    }
    return s.trimmed().toUpper();
}

bool Migracion::existe_tabla(const QString &tabla) const { return mic_->tableExists(tabla); }

QList<FilaVieja> Migracion::leo(const QStringList &sql)
{
    // All rows are read and the shared query is closed before returning, so the code handling the
    // rows can use cons_ or call leo again.
    QList<FilaVieja> filas;
    TVlxQuery &q = *cons_;
    q.Open(sql);
    QStringList columnas;
    q.GetFieldNames(columnas);
    while (!q.Eof()) {
        FilaVieja f;
        f.orden(columnas);
        for (int i = 0; i < columnas.size(); ++i)
            f.pongo(columnas[i], q.Field(i).Value());
        filas << f;
        q.Next();
    }
    q.Close();
    return filas;
}

void Migracion::parte(int indice, const QString &titulo, const QString &tabla, const QStringList &sql, bool con_faltan,
                      const std::function<void(const FilaVieja &, ResultadoParte &)> &fila)
{
    ResultadoParte r;
    r.titulo = titulo;
    AvanceMigracion a;
    a.parte = indice;
    a.titulo = titulo;
    if (avance)
        avance(a);
    QList<FilaVieja> filas;
    if (!existe_tabla(tabla)) {
        r.sin_tabla = true;
    } else {
        try {
            filas = leo(sql);
        } catch (const std::exception &e) {
            // A failed read is marked like a missing table, which makes copio_ciudades stop there,
            // but the failure entry keeps resumen from saying that there was no older data.
            r.sin_tabla = true;
            r.fallas << "No se pudo leer " + tabla + ": " + texto_excepcion(e);
        }
    }
    a.total = int(filas.size());
    QElapsedTimer reloj;
    reloj.start();
    for (const FilaVieja &f : filas) {
        ++r.leidos;
        fila(f, r);
        a.hechos = r.leidos;
        // Average time so far times the rows left: after 20 of 100 rows in 5000 ms, 80 * 250 =
        // 20000 ms. hechos is at least 1 here, and an average below 1 ms divides to 0, for which
        // texto_faltan shows nothing.
        if (con_faltan)
            a.faltan_ms = (a.total - a.hechos) * (reloj.elapsed() / a.hechos);
        if (avance)
            avance(a);
    }
    // Appended only once the part is done; a part left by an exception is missing from the
    // summary.
    resultados_ << r;
}

void Migracion::copio(ResultadoParte &r, const QString &clave, const std::function<bool()> &grabo)
{
    mensajes_.clear();
    try {
        // Declared before the transaction, so it is destroyed after it and still catches messages
        // shown while the transaction is being closed.
        Capturo captura(mensajes_);
        DBConn::Transaction tx(*mic_);
        // A false result is turned into an exception so that both ways of failing skip the commit
        // and end in the same handler; the texts the save tried to show become the reason.
        if (!grabo())
            throw AppError(mensajes_.isEmpty() ? QString("no se pudo grabar") : mensajes_.join(" "));
        tx.commit();
        ++r.copiados;
    } catch (const std::exception &e) {
        r.fallas << clave + ": " + texto_excepcion(e);
    }
}

void Migracion::leo_prefijos()
{
    prefijos_.clear();
    TVlxQuery &q = *cons_dna_;
    q.Open({"SELECT * from DUA00007 where tipo=1"});
    while (!q.Eof()) {
        const QString p = q.FieldByName("prefijo").AsString().trimmed();
        // An empty prefix would "occur" in every number.
        if (!p.isEmpty())
            prefijos_ << Prefijo{p.toUpper(), q.FieldByName("codigo").AsInteger()};
        q.Next();
    }
    q.Close();
}

int Migracion::pais_por_prefijo(const QString &numero) const
{
    // No early exit: when several prefixes occur in the number, the last one read wins. With AB
    // for country 5 and then BC for 7, "xabc1" gives 7. Without a match the result is 0.
    int pais = 0;
    const QString n = numero.toUpper();
    for (const Prefijo &p : prefijos_)
        if (n.contains(p.prefijo))
            pais = p.pais;
    return pais;
}

void Migracion::copio_tablas()
{
    // Checked before anything is cleared or copied: ciudad_de_texto and actualizo_saldos, for two,
    // use these objects without testing them.
    const void *objetos[] = {clientes, propietarios,      chofer, semis, camiones, empresa,
                             Ciudades, Tipo_Doc_Personal, crt,    mic,   paises,   deposito_def};
    for (const void *o : objetos)
        if (!o)
            throw AppError("La migracion necesita los objetos del sistema creados");
    resultados_.clear();
    empresas_.clear();
    leo_prefijos();
    copio_clientes();
    copio_propietarios();
    copio_choferes();
    copio_semis();
    copio_camiones();
    copio_empresas();
    copio_numeraciones();
    copio_crts();
    copio_ciudades();
    copio_manifiestos();
    actualizo_saldos();
}

// ---- Cities (part 8) ----

void Migracion::ciudad_de_texto(const QString &texto, int pais, ResultadoParte &r)
{
    // The key is the full old text in capitals, country included; only the name to be saved is
    // cleaned.
    const QString clave = texto.toUpper();
    const QString nombre = limpio_ciudad(texto, paises->doy_nombre(pais));
    // Nothing is left when the text was empty or held only the country; the row then counts as
    // neither copied nor existing.
    if (nombre.isEmpty())
        return;
    const int existente = Ciudades->doy_Codigo_Por_Pais_y_Nombre(pais, nombre);
    if (existente > 0) {
        // The manifests naming it get that city.
        if (!ciudades.existe(clave))
            ciudades.agrego(clave, existente);
        ++r.existentes;
        return;
    }
    copio(r, texto, [&] {
        Ciudades->inicializo();
        Ciudades->Pais = pais;
        Ciudades->Nombre = nombre;
        const int codigo = Ciudades->SalvoCiudad();
        if (codigo > 0 && !ciudades.existe(clave))
            ciudades.agrego(clave, codigo);
        return codigo > 0;
    });
}

void Migracion::copio_ciudades()
{
    parte(8, "Ciudades", "TR000007", {"SELECT destino,paisdestino from tr000007 group by destino,paisdestino"}, false,
          [&](const FilaVieja &f, ResultadoParte &r) {
              ciudad_de_texto(f.valor(0).toString(), f.valor(1).toInt(), r);
          });
    // The departure texts, by the country prefix the manifest number carries.
    if (resultados_.last().sin_tabla)
        return;
    // The reference stays valid because neither leo nor ciudad_de_texto adds to resultados_; the
    // departures are counted together with the destinations.
    ResultadoParte &r = resultados_.last();
    for (const Prefijo &p : prefijos_) {
        QList<FilaVieja> filas;
        try {
            filas = leo(
                {"SELECT distinct(partida) from tr000007 where mic like " + cons_->StrQuoted("%" + p.prefijo + "%")});
        } catch (const std::exception &e) {
            r.fallas << "partidas " + p.prefijo + ": " + texto_excepcion(e);
            continue;
        }
        for (const FilaVieja &f : filas) {
            ++r.leidos;
            ciudad_de_texto(f.valor(0).toString(), p.pais, r);
        }
    }
}

// ---- Balances (part 10) ----

void Migracion::actualizo_saldos()
{
    parte(9, "Actualizando Saldos...", "TR600009",
          {"SELECT l.numero, l.linea, l.bultos - sum(a.bultos) as saldo", "from TR600009 a, TR600003 l",
           "where l.numero=a.cod_crt", "and l.linea=a.linea", "and l.saldo>0", "group by l.numero, l.linea, l.bultos"},
          true, [&](const FilaVieja &f, ResultadoParte &r) {
              const int numero = f.entero("numero"), linea = f.entero("linea");
              copio(r, QString::number(numero) + "/" + QString::number(linea), [&] {
                  crt->seteo_con_saldo_a_la_linea(numero, linea);
                  // There is no result to test, so only an exception makes the line a failure.
                  return true;
              });
          });
}

// ---- The result ----

int Migracion::total_copiados() const
{
    int n = 0;
    for (const ResultadoParte &r : resultados_)
        n += r.copiados;
    return n;
}

int Migracion::total_fallas() const
{
    int n = 0;
    for (const ResultadoParte &r : resultados_)
        n += int(r.fallas.size());
    return n;
}

QString Migracion::resumen() const
{
    QStringList l{"Migracion de datos finalizada."};
    for (const ResultadoParte &r : resultados_) {
        if (r.sin_tabla && r.fallas.isEmpty()) {
            l << r.titulo + ": no hay datos anteriores";
            continue;
        }
        QString s = r.titulo + ": " + QString::number(r.copiados) + " copiados";
        if (r.existentes > 0)
            s += ", " + QString::number(r.existentes) + " ya existian";
        if (!r.no_copiados.isEmpty())
            s += ", " + QString::number(r.no_copiados.size()) + " sin copiar";
        if (!r.fallas.isEmpty())
            s += ", " + QString::number(r.fallas.size()) + " con error";
        l << s;
        for (const QString &x : r.no_copiados)
            l << "   sin copiar " + x;
        for (const QString &x : r.fallas)
            l << "   error " + x;
    }
    return l.join('\r');
}

// ---- When it runs ----

bool hay_tablas_viejas(DBConn *mic)
{
    // The engine's list of tables read once, not once per old table.
    QStringList tablas;
    mic->GetTableNames(tablas);
    for (const QString &t : kTablasViejas)
        if (tablas.contains(t, Qt::CaseInsensitive))
            return true;
    return false;
}

bool migracion_registrada(DBConn *mic)
{
    // Tested first because the count below needs the table. One row is enough to count as
    // recorded, whatever its text says.
    if (!mic->tableExists(kTablaRegistro))
        return false;
    TVlxQuery q(mic, true);
    return primer_valor(q, {"select count(*) as n from " + kTablaRegistro}).AsInteger() > 0;
}

void registro_migracion(DBConn *mic, const QString &resultado)
{
    TVlxQuery q(mic, true);
    if (!mic->tableExists(kTablaRegistro))
        q.ExecSQL({"create table " + kTablaRegistro + " (fecha varchar(14), resultado varchar(250))"});
    // Both values are made to fit their columns: the time is 4 + 5 * 2 = 14 digits, and the text
    // is cut to 250 characters.
    q.ExecSQL({"insert into " + kTablaRegistro + " (fecha, resultado) values (" +
               q.StrQuoted(QDateTime::currentDateTime().toString("yyyyMMddhhmmss")) + "," +
               q.StrQuoted(resultado.left(250)) + ")"});
}

DecisionMigracion decido_migracion(DBConn *mic, bool clientes_recien_creados)
{
    // Without old tables the record is not even looked at. A recorded run or refusal also ends
    // here, even if the old tables remain.
    if (!hay_tablas_viejas(mic) || migracion_registrada(mic))
        return DecisionMigracion::Ninguna;
    return clientes_recien_creados ? DecisionMigracion::Migrar : DecisionMigracion::Ofrecer;
}
