#pragma once
// The values of one record in the order the statements write them, and the
// pieces of statement text built from them: literals in the dialect of the
// query object, UPDATE assignments, INSERT column and value lists.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/descripcion_tabla.h"
#include "core/vlx_query.h"

// Values of one record, in the order the statements write them.
class RegistroMaestro {
public:
    RegistroMaestro &entero(const QString &col, qint64 v);
    RegistroMaestro &texto(const QString &col, const QString &v);
    RegistroMaestro &bandera(const QString &col, bool v);
    RegistroMaestro &fecha(const QString &col, const QString &yyyymmdd);
    RegistroMaestro &fecha(const QString &col, double dias);  // days since 1899-12-30, 0 = none
    RegistroMaestro &real(const QString &col, double v);
    // A text written as a bound value ("col=?"): a secret (a web-service
    // password) never becomes part of a statement text, so neither an error
    // message nor the SQL log shows it.
    RegistroMaestro &ligado(const QString &col, const QString &v);
    // Appends the values of another record.
    RegistroMaestro &agrego(const RegistroMaestro &otro);
    // The values of the named columns only, in this record's order.
    RegistroMaestro solo(const QStringList &columnas) const;

    struct Valor {
        QString columna;
        TipoColumna tipo;
        QVariant valor;
        bool ligado = false;
    };
    const QList<Valor> &valores() const { return valores_; }
    bool vacio() const { return valores_.isEmpty(); }

    // The literal of one value in the dialect of `q`, cut to the width `d` gives.
    static QString literal(const Valor &v, const TVlxQuery &q, const DescripcionTabla *d = nullptr);

private:
    QList<Valor> valores_;
};

// "col=lit, col=lit" of an UPDATE, and the column and value lists of an INSERT.
QString sql_asignaciones(const RegistroMaestro &r, const TVlxQuery &q, const DescripcionTabla *d = nullptr);
QString sql_columnas(const RegistroMaestro &r);
QString sql_valores(const RegistroMaestro &r, const TVlxQuery &q, const DescripcionTabla *d = nullptr);

// One line per value for statements that write each assignment on a line of
// its own: "col<igual>literal", with the comma ending every line but the last
// (`coma_delante`: opening every line but the first).
QStringList lineas_asignacion(const RegistroMaestro &r, const TVlxQuery &q, const DescripcionTabla *d,
                              const QString &igual, bool coma_delante);
