#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/dbconn.h"

// The remote data service: a database reached over HTTP at the maker's web
// host. A request is a small XML text with the credentials, the operation and
// the SQL lines; the answer of an ACTIVE request is the result set as XML.
class TDBRequest {
public:
    // Writes the request for `Operacion` into `ms` (cleared first).
    void CreateRequest(TDBAction Operacion, QByteArray &ms) const;
    // Posts `ms` to Host and gives the answer body. A request that got no
    // answer, or an answer that is not a success, throws DbError.
    QString Execute(const QByteArray &ms) const;

    QString Alias, UserName, Password, Host;
    QStringList Query;
};

// A result set of the remote data service, read from its ACTIVE answer:
// <Fields> with one child per column (FieldName, FieldType, FieldSize) and
// <Data> with one child per row whose children hold FieldName and FieldValue.
struct TablaWeb {
    QStringList campos;
    QList<QVariantList> filas;
};
// Throws DbError when the answer is not such a document.
TablaWeb leo_tabla_web(const QString &respuesta);
