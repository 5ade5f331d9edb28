/*
 * Talks to the remote data service: writes a request as XML text, posts it over HTTP and reads the
 * answer into a table. CreateRequest takes the credentials and Query from the object, Execute
 * posts the bytes it wrote, and leo_tabla_web turns the answer into column names and rows.
 * Failures of transport and of format both come out as DbError.
 */
#include "core/db_request.h"

#include <QDate>
#include <QDateTime>

#include "core/textos.h"
#include "platform/curl_cliente.h"
#include "platform/xml_doc.h"

namespace {
const char *accion(TDBAction a)
{
    switch (a) {
    case DbConnect:
        return "CONNECT";
    case DbActive:
        return "ACTIVE";
    case DbExecSql:
        return "EXECSQL";
    }
    return "";
}
}  // namespace

void TDBRequest::CreateRequest(TDBAction Operacion, QByteArray &ms) const
{
    ms.clear();
    QString consulta;
    for (const QString &l : Query)
        consulta += l + "\r\n";
    // In the Query element toHtmlEscaped runs last, so an ampersand written by the first encoding
    // is escaped as well: reading the XML gives back the first step's text, not the plain SQL.
    const QStringList lineas = {"<xml>",
                                "<Alias>" + Alias + "</Alias>",
                                "<Username>" + UserName + "</Username>",
                                "<Password>" + Password + "</Password>",
                                "<Action>" + QString(accion(Operacion)) + "</Action>",
                                "<Query>" + codifico_entidades_html(consulta).toHtmlEscaped() + "</Query>",
                                "</xml>"};
    for (const QString &l : lineas)
        ms += l.toUtf8() + "\r\n";
}

QString TDBRequest::Execute(const QByteArray &ms) const
{
    ClienteCurl cliente;
    const RespuestaHttp r = cliente.post(Host, ms, "text/xml");
    // The error quotes Query, not `ms`, so Query must still hold the lines `ms` was written from.
    // Status 0 means that no HTTP answer came.
    if (!r.ok())
        throw DbError(Query.join("\r\n"), r.status == 0
                                              ? "El servicio de datos remoto no responde: " + r.error
                                              : "El servicio de datos remoto respondió " + QString::number(r.status));
    return r.texto();
}

TablaWeb leo_tabla_web(const QString &respuesta)
{
    XmlDoc doc;
    if (!doc.cargo_texto(respuesta) || !doc.raiz())
        throw DbError({}, "La respuesta del servicio de datos remoto no es un documento XML");
    const XmlNodo raiz = doc.raiz();
    const XmlNodo campos = raiz.hijo("Fields");
    if (!campos)
        throw DbError({}, "La respuesta del servicio de datos remoto no trae sus campos");

    enum Tipo { Texto, Entero, Real, Fecha, Hora, FechaHora, Ninguno };
    TablaWeb t;
    // Runs parallel to t.campos: tipos[i] is the type of column i. A type name not listed below
    // keeps its column, with null values.
    QList<Tipo> tipos;
    for (const XmlNodo &c : campos.hijos()) {
        t.campos << c.hijo("FieldName").texto();
        const QString tipo = c.hijo("FieldType").texto();
        Tipo k = Ninguno;
        if (tipo == "ftString")
            k = Texto;
        else if (tipo == "ftSmallint" || tipo == "ftInteger" || tipo == "ftWord")
            k = Entero;
        else if (tipo == "ftFloat" || tipo == "ftCurrency")
            k = Real;
        else if (tipo == "tDate")
            k = Fecha;
        else if (tipo == "ftTime")
            k = Hora;
        else if (tipo == "ftDateTime")
            k = FechaHora;
        tipos << k;
    }
    for (const XmlNodo &fila : raiz.hijo("Data").hijos()) {
        // Starts as all nulls; values are placed by column name, so their order in the row is free
        // and a missing one stays null.
        QVariantList valores(t.campos.size());
        for (const XmlNodo &v : fila.hijos()) {
            const int i = int(t.campos.indexOf(v.hijo("FieldName").texto()));
            if (i < 0)
                continue;
            const QString s = v.hijo("FieldValue").texto();
            switch (tipos[i]) {
            case Texto:
                valores[i] = s;
                break;
            case Entero:
                // Text that is not a number gives 0, and so does empty text.
                valores[i] = s.trimmed().toLongLong();
                break;
            case Real:
                valores[i] = s.trimmed().toDouble();
                break;
            case Fecha:
            case Hora:
            case FechaHora: {
                // Only the first eight characters count: 20240315T1030 gives the date 2024-03-15,
                // and text that is no valid date leaves null.
                const QDate d = QDate::fromString(s.left(8), "yyyyMMdd");
                if (d.isValid())
                    valores[i] = d;
                break;
            }
            case Ninguno:
                break;
            }
        }
        t.filas << valores;
    }
    return t;
}
