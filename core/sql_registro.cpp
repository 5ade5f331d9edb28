/*
 * Collects the column values of a record and turns them into pieces of UPDATE and INSERT text. The
 * adders append a typed value and return the record, so calls chain and their order is the order
 * of the statement. RegistroMaestro::literal then formats each value by its type for the functions
 * that write values. Nothing merges repeated columns: one added twice is written twice.
 */
#include "core/sql_registro.h"

#include <QDate>

#include "core/vlx_query.h"

// ---- RegistroMaestro ----

RegistroMaestro &RegistroMaestro::entero(const QString &col, qint64 v)
{
    valores_.append({col, TipoColumna::Entero, QVariant(v)});
    return *this;
}

RegistroMaestro &RegistroMaestro::texto(const QString &col, const QString &v)
{
    valores_.append({col, TipoColumna::Texto, QVariant(v)});
    return *this;
}

RegistroMaestro &RegistroMaestro::bandera(const QString &col, bool v)
{
    valores_.append({col, TipoColumna::Bandera, QVariant(v)});
    return *this;
}

RegistroMaestro &RegistroMaestro::fecha(const QString &col, const QString &yyyymmdd)
{
    valores_.append({col, TipoColumna::Fecha, QVariant(yyyymmdd)});
    return *this;
}

RegistroMaestro &RegistroMaestro::fecha(const QString &col, double dias)
{
    QString t;
    // Below 1 the text stays empty, meaning no date. The fraction, a time of day, is dropped:
    // 45292.75 gives "20240101".
    if (dias >= 1)
        t = QDate(1899, 12, 30).addDays(qint64(dias)).toString("yyyyMMdd");
    return fecha(col, t);
}

RegistroMaestro &RegistroMaestro::agrego(const RegistroMaestro &otro)
{
    valores_ += otro.valores_;
    return *this;
}

RegistroMaestro RegistroMaestro::solo(const QStringList &columnas) const
{
    RegistroMaestro r;
    // Walks the record and not `columnas`, which keeps the record's order; a requested name the
    // record lacks is passed over.
    for (const Valor &v : valores_)
        if (columnas.contains(v.columna, Qt::CaseInsensitive))
            r.valores_.append(v);
    return r;
}

RegistroMaestro &RegistroMaestro::real(const QString &col, double v)
{
    valores_.append({col, TipoColumna::Real, QVariant(v)});
    return *this;
}

RegistroMaestro &RegistroMaestro::ligado(const QString &col, const QString &v)
{
    valores_.append({col, TipoColumna::Texto, QVariant(v), true});
    return *this;
}

QString RegistroMaestro::literal(const Valor &v, const TVlxQuery &q, const DescripcionTabla *d)
{
    switch (v.tipo) {
    case TipoColumna::Entero:
        return QString::number(v.valor.toLongLong());
    case TipoColumna::Bandera:
        return v.valor.toBool() ? "1" : "0";
    case TipoColumna::Real:
        return q.FloatToStr(v.valor.toDouble());
    case TipoColumna::Fecha:
        // Keeps only the yyyyMMdd part of a longer text: "20240131 1030" is written as 20240131.
        return q.StrQuoted(v.valor.toString().left(8));
    case TipoColumna::Texto:
        break;
    }
    const QString t = v.valor.toString();
    // The cut comes before the quoting, so the width counts the text alone and the closing quote
    // cannot be lost. Without a description the text goes in whole.
    return q.StrQuoted(d ? d->ajusto(v.columna, t) : t);
}

QString sql_asignaciones(const RegistroMaestro &r, const TVlxQuery &q, const DescripcionTabla *d)
{
    QStringList a;
    for (const RegistroMaestro::Valor &v : r.valores())
        a << v.columna + "=" + RegistroMaestro::literal(v, q, d);
    return a.join(", ");
}

QString sql_columnas(const RegistroMaestro &r)
{
    QStringList a;
    for (const RegistroMaestro::Valor &v : r.valores())
        a << v.columna;
    return a.join(",");
}

// Walks the same list as sql_columnas, so the nth literal belongs to the nth column; both must be
// given the same unchanged record.
QString sql_valores(const RegistroMaestro &r, const TVlxQuery &q, const DescripcionTabla *d)
{
    QStringList a;
    for (const RegistroMaestro::Valor &v : r.valores())
        a << RegistroMaestro::literal(v, q, d);
    return a.join(",");
}

QStringList lineas_asignacion(const RegistroMaestro &r, const TVlxQuery &q, const DescripcionTabla *d,
                              const QString &igual, bool coma_delante)
{
    QStringList l;
    const QList<RegistroMaestro::Valor> &v = r.valores();
    // With a=1, b=2 and "=" as `igual`, the lines are "a=1," and "b=2", or "a=1" and ",b=2" with
    // `coma_delante`. A single value gets no comma, and an empty record gives no lines.
    for (int i = 0; i < v.size(); ++i) {
        QString t = v[i].columna + igual + RegistroMaestro::literal(v[i], q, d);
        if (coma_delante && i > 0)
            t.prepend(',');
        if (!coma_delante && i + 1 < v.size())
            t.append(',');
        l << t;
    }
    return l;
}
