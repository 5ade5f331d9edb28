#include "app/modulo/pasos_reparacion.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>

#include "app/modulo/tt.h"
#include "core/actualizaciones.h"
#include "core/ajustes.h"
#include "core/registro.h"
#include "core/tabla_maestra.h"
#include "documents/crt.h"
#include "documents/mic.h"

namespace {

using A = Actualizador;

std::function<void(const QString &)> &progreso()
{
    static std::function<void(const QString &)> p;
    return p;
}

void anoto(const QString &texto)
{
    registro_reparaciones() << texto;
    if (t)
        t->log(texto);
}

QString n(int v) { return QString::number(v); }

// The global object, when it works on the step's connection.
template <class T>
T &objeto(T *global, Actualizador &a, const char *nombre)
{
    if (!global || global->db() != &a.mic())
        throw AppError(QString("El objeto %1 no esta creado sobre la base de datos que se actualiza").arg(nombre));
    return *global;
}

// Every row of a read, its columns as integers.
QList<QList<int>> leo_enteros(TVlxQuery &q, const QStringList &sql, int columnas)
{
    QList<QList<int>> filas;
    q.Open(sql);
    for (; !q.Eof(); q.Next()) {
        QList<int> f;
        for (int i = 0; i < columnas; ++i)
            f << q.Field(i).AsInteger();
        filas << f;
    }
    q.Close();
    return filas;
}

}  // namespace

QStringList &registro_reparaciones()
{
    static QStringList l;
    return l;
}

// ---- 18: duplicate CRT numbers ----

void paso18_crts_duplicados(Actualizador &a)
{
    crt_t &c = objeto(crt, a, "crt");
    TVlxQuery &q = a.act();
    struct Par {
        QString numero;
        int empresa;
    };
    QList<Par> pares;
    q.Open({"select numero,empresa from TR600004", "group by numero, empresa", "having count(*)>1"});
    for (; !q.Eof(); q.Next())
        pares << Par{q.FieldByName("numero").AsString(), q.FieldByName("empresa").AsInteger()};
    q.Close();
    for (const Par &p : pares) {
        QList<int> codigos;
        for (const QList<int> &f : leo_enteros(a.act1(),
                                               {"select codigo from TR600004", "where numero=" + q.StrQuoted(p.numero),
                                                "and empresa=" + n(p.empresa), "order by codigo"},
                                               1))
            codigos << f[0];
        // A CRT that a manifest carries stays (deleting it would leave the
        // manifest pointing at nothing); without any, the lowest code stays.
        QList<int> quedan;
        for (int cod : codigos)
            if (c.doy_cantidad_mics_afectados(cod) > 0)
                quedan << cod;
        if (quedan.isEmpty())
            quedan << codigos.value(0);
        const QString cual = "CRT " + p.numero + " de la empresa " + n(p.empresa);
        // Late, on a database upgraded before, the repeated numbers are the
        // users' documents of later years: named, none deleted.
        if (a.tardio()) {
            QStringList l;
            for (int cod : codigos)
                l << n(cod);
            anoto("Actualizacion 18: el " + cual + " esta repetido (codigos " + l.join(", ") +
                  "); no se elimina ninguno");
            continue;
        }
        for (int cod : codigos) {
            if (quedan.contains(cod))
                continue;
            try {
                c.elimino(cod);
            } catch (const AppError &e) {
                throw AppError("No se pudo eliminar el " + cual + " (codigo " + n(cod) + ")\r" + e.message());
            }
            anoto("Actualizacion 18: se elimino el " + cual + " (codigo " + n(cod) + "), duplicado del codigo " +
                  n(quedan.first()));
        }
        if (quedan.size() > 1) {
            QStringList l;
            for (int cod : quedan)
                l << n(cod);
            anoto("Actualizacion 18: el " + cual + " queda repetido (codigos " + l.join(", ") +
                  ") porque cada uno esta en un manifiesto");
        }
    }
}

// ---- 22: image numbers of the CRTs on manifests ----

void paso22_imagenes_crts_mic(Actualizador &a)
{
    for (const char *col : {"imagen", "sec_imagen", "imagen_num", "sec_imagen_num"})
        A::agrego_columna(a.act(), "TR600008", col, "integer");
    mic_t &m = objeto(mic, a, "mic");
    TVlxQuery &q = a.act();
    QList<QList<int>> crts;
    // Only CRTs whose manifest rows carry no image yet: those that do were
    // set (by this step before, or by the manifests since) and stay.
    q.Open({"select * from TR600004", "where ((imagen>0) or (imagen_numerada>0))",
            "and not exists (select 1 from TR600008 mc where mc.cod_crt = TR600004.codigo",
            "and (coalesce(mc.imagen, 0) <> 0 or coalesce(mc.imagen_num, 0) <> 0))"});
    for (; !q.Eof(); q.Next())
        crts << QList<int>{q.FieldByName("codigo").AsInteger(), q.FieldByName("imagen").AsInteger(),
                           q.FieldByName("imagen_numerada").AsInteger()};
    q.Close();
    for (const QList<int> &c : crts) {
        const int cod = c[0], i = c[1], num = c[2];
        if (i == num) {
            m.seteo_imagen_todas(0, cod, i, 1);
        } else if (num > 0) {
            m.seteo_imagen_numerada(0, cod, num, 1);
            m.seteo_imagen(0, cod, i, 2);
        }
    }
}

// ---- 62 ----

void paso62_imagen_desde_numerada(Actualizador &a)
{
    A::intento(a.act(), {"UPDATE TR600008 SET", "imagen = imagen_num", "WHERE imagen = 0", "AND imagen_num <> 0"});
}

// ---- 64: image history of the CRTs inside manifests ----

namespace {

void muestro_64(const QString &texto)
{
    if (progreso())
        progreso()(texto);
    QCoreApplication::processEvents();
}

void historia_imagenes(Actualizador &a)
{
    const QList<QList<int>> filas =
        leo_enteros(a.act(),
                    {"SELECT mc.codigo, mc.orden, mc.cod_crt, mc.imagen,mc.imagen_num,mc.sec_imagen,mc.sec_imagen_num",
                     "FROM TR600008 mc", "WHERE mc.cod_crt NOT IN (",
                     " SELECT crt FROM TR600128 WHERE mic = mc.codigo AND crt = mc.cod_crt", ")"},
                    7);
    TVlxQuery &w = a.act1();
    for (int k = 0; k < filas.size(); ++k) {
        const QList<int> &f = filas[k];
        const int i = f[3], num = f[4];
        const int s = f[6] == 0 ? 1 : f[6];
        if (i != 0 || num != 0) {
            const QString letra = num == 0 ? "A" : (i == 0 ? "B" : "");
            const int imagen = i == 0 ? num : i;
            A::intento(w, {"INSERT INTO TR600128 (mic, crt, orden, imagen, secuencial, operacion)",
                           "VALUES (" + n(f[0]) + "," + n(f[2]) + "," + n(f[1]) + "," + n(imagen) + "," + n(s) + "," +
                               w.StrQuoted(letra) + ")"});
        }
        muestro_64("Actualizacion 64..." + n(int(qint64(k + 1) * 100 / filas.size())) + " %");
    }
}

}  // namespace

void paso64_historia_imagenes(Actualizador &a)
{
    muestro_64("Actualizacion 64...");
    // One guard over the whole step: a failed read ends it silently.
    DBConn &db = a.mic();
    const QString sp = db.inTransaction() ? db.savepoint() : QString();
    try {
        historia_imagenes(a);
    } catch (const DbError &) {
        if (!sp.isEmpty())
            db.rollbackToSavepoint(sp);
        return;
    }
    if (!sp.isEmpty())
        db.releaseSavepoint(sp);
}

// ---- 69: transport clients re-keyed to the invoicing codes ----

void paso69_reclaveo_clientes(Actualizador &a)
{
    // codOld there already: the clients were re-keyed before (their former
    // codes are in it), and a second re-keying would both lose those and
    // move clients the documents name by their present code.
    if (existe_sql(a.act(), "select codOld from TR600001 where 1=0"))
        return;
    A::agrego_columna(a.act(), "TR600001", "codOld", "integer");
    if (!existe_sql(a.act(), "select codOld from TR600001 where 1=0"))
        return;
    if (!A::intento(a.act(), {"update TR600001 set", "codOld = codigo", "where 1=1"}))
        return;

    struct Cliente {
        int codigo;
        QString nombre;
        int nuevo;
    };
    QList<Cliente> transporte;
    QHash<QString, int> por_nombre;  // transport clients per name
    TVlxQuery &q = a.act();
    q.Open({"select codigo, nombre from TR600001"});
    for (; !q.Eof(); q.Next()) {
        const int c = q.FieldByName("codigo").AsInteger();
        transporte << Cliente{c, q.FieldByName("nombre").AsString(), c};
        ++por_nombre[transporte.last().nombre];
    }
    q.Close();
    QHash<QString, QList<int>> facturacion;
    q.Open({"select codigo, nombre from iclientes"});
    for (; !q.Eof(); q.Next())
        facturacion[q.FieldByName("nombre").AsString()] << q.FieldByName("codigo").AsInteger();
    q.Close();

    // Only a name that one invoicing client and one transport client share
    // gives a code; any other name keeps its client as it is.
    for (Cliente &c : transporte) {
        const QList<int> f = facturacion.value(c.nombre);
        if (f.size() == 1 && por_nombre.value(c.nombre) == 1)
            c.nuevo = f.first();
        else if (f.size() > 1 || (f.size() == 1 && por_nombre.value(c.nombre) > 1))
            anoto("Actualizacion 69: el cliente " + c.nombre + " (codigo " + n(c.codigo) +
                  ") conserva su codigo: su nombre se repite");
    }
    // No two clients may end with one code: a move onto a code another
    // client keeps is left out, until none is.
    for (bool cambio = true; cambio;) {
        cambio = false;
        QHash<int, int> usos;
        for (const Cliente &c : transporte)
            ++usos[c.nuevo];
        for (Cliente &c : transporte)
            if (c.nuevo != c.codigo && usos.value(c.nuevo) > 1) {
                anoto("Actualizacion 69: el cliente " + c.nombre + " (codigo " + n(c.codigo) +
                      ") conserva su codigo: el " + n(c.nuevo) + " ya es de otro cliente");
                c.nuevo = c.codigo;
                cambio = true;
            }
    }
    // Through negative codes, so two clients may swap theirs.
    TVlxQuery &w = a.act1();
    bool hubo = false;
    for (const Cliente &c : transporte)
        if (c.nuevo != c.codigo) {
            A::ejecuto(w, {"update TR600001 set", "codigo = " + n(-c.nuevo), "where codOld = " + n(c.codigo),
                           "and nombre = " + w.StrQuoted(c.nombre)});
            hubo = true;
        }
    if (hubo)
        A::ejecuto(w, {"update TR600001 set", "codigo = -codigo", "where codigo < 0"});
}

// ---- 70 ----

void paso70_tipo_envio(Actualizador &)
{
    // Only a way an older version kept machine-wide moves: a new installation
    // has none, and its user keeps the default.
    if (leo_texto_maquina(ajustes::TIPO_ENVIO_MAQUINA.clave()).trimmed().isEmpty())
        return;
    // A value the user chose stays.
    if (!ajustes::TIPO_ENVIO.existe() || ajustes::TIPO_ENVIO.entero() == 0)
        ajustes::TIPO_ENVIO.grabo_entero(ajustes::TIPO_ENVIO_MAQUINA.entero());
}

// ---- 78 ----

void paso78_codigos_clientes(Actualizador &a)
{
    A::intento(a.act(), {"UPDATE TR600001 SET", "codigo = codOld", "WHERE (codOld > 0)", "AND   (codigo = 0)"});
}

ProgresoReparaciones::ProgresoReparaciones(std::function<void(const QString &)> p) { progreso() = std::move(p); }

ProgresoReparaciones::~ProgresoReparaciones() { progreso() = nullptr; }

void registro_pasos_reparacion()
{
    registro_paso(18, paso18_crts_duplicados);
    registro_paso(22, paso22_imagenes_crts_mic);
    registro_paso(62, paso62_imagen_desde_numerada);
    registro_paso(64, paso64_historia_imagenes);
    registro_paso(69, paso69_reclaveo_clientes);
    registro_paso(70, paso70_tipo_envio);
    registro_paso(78, paso78_codigos_clientes);
}
