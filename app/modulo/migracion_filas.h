#pragma once
// A row of an older table, read into memory (columns by lower-case name), so
// the copy writes while no read is open. A column the row lacks reads as
// empty, 0 or no date, as a swallowed read would leave it.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include "core/fechas.h"

class FilaVieja {
public:
    void pongo(const QString &columna, const QVariant &v) { v_.insert(columna.toLower(), v); }
    bool tiene(const QString &columna) const { return v_.contains(columna.toLower()); }
    QVariant valor(const QString &columna) const { return v_.value(columna.toLower()); }
    // By position, for reads whose columns have no names of their own.
    QVariant valor(int i) const { return i >= 0 && i < orden_.size() ? valor(orden_[i]) : QVariant(); }
    void orden(const QStringList &columnas) { orden_ = columnas; }

    QString texto(const QString &c) const { return valor(c).toString(); }
    int entero(const QString &c) const
    {
        const QVariant v = valor(c);
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? int(d) : v.toString().trimmed().toInt();
    }
    double real(const QString &c) const { return valor(c).toDouble(); }
    // A date column (a date, a time stamp, yyyyMMdd text or days since
    // 1899-12-30) as days since 1899-12-30; 0 when none.
    double fecha(const QString &c) const
    {
        const QVariant v = valor(c);
        if (v.isNull())
            return 0;
        switch (v.metaType().id()) {
        case QMetaType::QDate:
            return dias_de_fecha(v.toDate());
        case QMetaType::QDateTime:
            return dias_de_fecha(v.toDateTime().date());
        case QMetaType::Double:
        case QMetaType::Int:
        case QMetaType::LongLong:
            return double(qint64(v.toDouble()));
        default:
            break;
        }
        const QString s = v.toString().trimmed();
        QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        if (!d.isValid())
            d = QDate::fromString(s.left(8), "yyyyMMdd");
        return dias_de_fecha(d);
    }

private:
    QHash<QString, QVariant> v_;
    QStringList orden_;
};
