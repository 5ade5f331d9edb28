/*
 * Replaces a program's stored security definitions with those of an XML document. The document is
 * downloaded or handed in, the entry whose NUM matches the program is picked, and its lists are
 * parsed into memory and checked. Only then does one transaction delete the old rows and insert
 * the new ones. Errors reach the caller as AppError, database errors being reworded with the
 * driver's text.
 */
#include "security/definiciones_seguridad.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <optional>

#include "core/dberror.h"
#include "core/servicios_web.h"
#include "core/vlx_query.h"
#include "platform/xml_doc.h"
#include "security/derechos.h"
#include "security/registros_seguridad.h"

namespace {

const QString kSinCambios = QString::fromUtf8("No se modificó la seguridad del programa.");

// One row of SEG_COMPONENTES, `num` being its ID. `texto` may stay empty, since the reader treats
// it as optional.
struct Componente {
    int num = 0;
    QString form, componente, propiedad, si, no, texto;
};
// `padre` is the number of another task; 0 marks the top of the tree.
struct Tarea {
    int num = 0, padre = 0;
    QString nombre;
};
struct Enlace {
    int tarea = 0, componente = 0;
};

// The lists a program's entry holds; a list the entry lacks keeps the stored one.
struct Definiciones {
    // An unset optional differs from an empty list: unset leaves the stored rows alone, while an
    // empty list deletes them and inserts none.
    std::optional<QList<Componente>> componentes;
    std::optional<QList<Tarea>> tareas;
    std::optional<QList<Enlace>> enlaces;
};

// The text of a child element that is a text element; false when missing.
bool texto_hijo(const XmlNodo &item, const char *nombre, QString &valor, bool vacio_permitido = true)
{
    const XmlNodo h = item.hijo(nombre);
    if (!h)
        return false;
    // An element holding nested elements is refused, but one with no children at all counts as
    // present, so an empty VALORNO can be told from a missing one.
    if (!h.es_elemento_texto() && !h.hijos().isEmpty())
        return false;
    // `valor` is set even when the blank test below then refuses it, so callers must look at the
    // result first.
    valor = h.texto();
    return vacio_permitido || !valor.trimmed().isEmpty();
}

// A blank child counts as missing. Otherwise the leading integer is taken, so "12 a" gives 12 and
// a text without leading digits gives 0.
bool numero_hijo(const XmlNodo &item, const char *nombre, int &valor)
{
    QString t;
    if (!texto_hijo(item, nombre, t, false))
        return false;
    valor = entero_inicial(t);
    return true;
}

// NUM is an attribute of the element, unlike the other values, which are child elements.
bool num_de(const XmlNodo &item, int &valor)
{
    if (!item.tiene_atributo("NUM") || item.atributo("NUM").trimmed().isEmpty())
        return false;
    valor = entero_inicial(item.atributo("NUM"));
    return true;
}

// Direct children only. Dropping nodes that are not elements keeps the positions in the error
// messages a count of real items.
QList<XmlNodo> elementos(const XmlNodo &n)
{
    QList<XmlNodo> r;
    for (const XmlNodo &h : n.hijos())
        if (h.es_elemento())
            r << h;
    return r;
}

// Does not return, so `leo_lista` appends only complete elements. `posicion` counts from 1.
[[noreturn]] void incompleto(const QString &lista, qsizetype posicion, const QString &falta)
{
    throw AppError(QString::fromUtf8("Las definiciones de seguridad están incompletas: el elemento %1 de %2 no tiene "
                                     "%3.\r")
                       .arg(posicion)
                       .arg(lista, falta) +
                   kSinCambios);
}

// Reads every element of the list `nodo` with `leo`, which names the first
// part an element lacks (nullptr when it is complete).
template <class T>
QList<T> leo_lista(const XmlNodo &nodo, const char *lista, const char *(*leo)(const XmlNodo &, T &))
{
    QList<T> r;
    const QList<XmlNodo> items = elementos(nodo);
    for (qsizetype i = 0; i < items.size(); ++i) {
        // A fresh value for each element, so an optional part that is missing cannot keep the text
        // of the element before.
        T x;
        if (const char *falta = leo(items[i], x))
            incompleto(lista, i + 1, falta);
        r << x;
    }
    return r;
}

// The parts are tested in a fixed order, so the message names the first gap. FORM, COMPONENTE and
// PROPIEDAD need text, while VALORSI and VALORNO must exist but may be empty.
const char *leo_componente(const XmlNodo &i, Componente &c)
{
    if (!num_de(i, c.num))
        return "NUM";
    if (!texto_hijo(i, "FORM", c.form, false))
        return "FORM";
    if (!texto_hijo(i, "COMPONENTE", c.componente, false))
        return "COMPONENTE";
    if (!texto_hijo(i, "PROPIEDAD", c.propiedad, false))
        return "PROPIEDAD";
    if (!texto_hijo(i, "VALORSI", c.si))
        return "VALORSI";
    if (!texto_hijo(i, "VALORNO", c.no))
        return "VALORNO";
    // The result is ignored on purpose of the format: an element without TEXTO is still complete.
    texto_hijo(i, "TEXTO", c.texto);
    return nullptr;
}

// NOMBRE must exist but may be blank. PADRE must hold text even for a top task, which gives 0.
const char *leo_tarea(const XmlNodo &i, Tarea &t)
{
    if (!num_de(i, t.num))
        return "NUM";
    if (!texto_hijo(i, "NOMBRE", t.nombre))
        return "NOMBRE";
    if (!numero_hijo(i, "PADRE", t.padre))
        return "PADRE";
    return nullptr;
}

const char *leo_enlace(const XmlNodo &i, Enlace &e)
{
    if (!numero_hijo(i, "TAREA", e.tarea))
        return "TAREA";
    if (!numero_hijo(i, "COMPONENTE", e.componente))
        return "COMPONENTE";
    return nullptr;
}

// The task tree must end at the top from every task.
void compruebo_arbol(const QList<Tarea> &tareas)
{
    // With a repeated task number the later parent replaces the earlier one.
    QHash<int, int> padres;
    for (const Tarea &t : tareas)
        padres.insert(t.num, t.padre);
    for (const Tarea &t : tareas) {
        QSet<int> vistas;
        // Climbs from each task until it reaches 0 or a parent that is not in the list; only a
        // loop is refused. With 1 under 2 and 2 under 1, the walk from 1 visits 1 and 2, meets 1
        // again and throws.
        for (int id = t.num; id != 0 && padres.contains(id); id = padres.value(id)) {
            if (vistas.contains(id))
                throw AppError(QString::fromUtf8("El árbol de tareas de las definiciones de seguridad vuelve sobre "
                                                 "sí mismo en la tarea %1.\r")
                                   .arg(t.num) +
                               kSinCambios);
            vistas.insert(id);
        }
    }
}

// The program's entry of the document.
XmlNodo entrada_del_programa(const XmlDoc &xml, int programa)
{
    // Entries without a NUM are passed over, and the last match wins when a number is repeated.
    XmlNodo entrada;
    for (const XmlNodo &e : elementos(xml.raiz())) {
        int num = 0;
        if (num_de(e, num) && num == programa)
            entrada = e;
    }
    if (!entrada)
        throw AppError("No hay informacion para la seguridad de la aplicacion seleccionada");
    return entrada;
}

// Everything is read and checked before anything is written.
Definiciones leo_definiciones(const XmlNodo &entrada)
{
    Definiciones d;
    if (const XmlNodo n = entrada.hijo("COMPONENTES"))
        d.componentes = leo_lista<Componente>(n, "COMPONENTES", leo_componente);
    if (const XmlNodo n = entrada.hijo("TAREAS")) {
        d.tareas = leo_lista<Tarea>(n, "TAREAS", leo_tarea);
        // Runs on the complete list, because a task may name a parent that comes later in the
        // document.
        compruebo_arbol(*d.tareas);
    }
    if (const XmlNodo n = entrada.hijo("TAREAS_COMPONENTES"))
        d.enlaces = leo_lista<Enlace>(n, "TAREAS_COMPONENTES", leo_enlace);
    return d;
}

// Deletes the program's rows before inserting, so components dropped from the document disappear.
// The numbers come from the document, which lets its links refer to them. Must run inside the
// caller's transaction, as must the two functions below.
void grabo_componentes(TVlxQuery &cons, const QString &id, const QList<Componente> &componentes)
{
    auto q = [&cons](const QString &s) { return cons.StrQuoted(s); };
    cons.ExecSQL({"delete from SEG_COMPONENTES", "where sistema=" + id});
    for (const Componente &c : componentes)
        cons.ExecSQL(
            {"insert into SEG_COMPONENTES (ID,SISTEMA,FORM,COMPONENTE,PROPIEDAD,VALOR_SI,VALOR_NO,TEXTO) "
             "values (",
             QString::number(c.num) + ",", id + ",", q(c.form) + ",", q(c.componente) + ",", q(c.propiedad) + ",",
             q(c.si) + ",", q(c.no) + ",", q(c.texto) + ")"});
}

// Every task written here gets RESERVADO 0.
void grabo_tareas(TVlxQuery &cons, const QString &id, const QList<Tarea> &tareas)
{
    cons.ExecSQL({"delete from SEG_TAREAS", "where sistema=" + id});
    for (const Tarea &t : tareas)
        cons.ExecSQL({"insert into SEG_TAREAS (ID,SISTEMA,NOMBRE,PADRE,RESERVADO) values (",
                      QString::number(t.num) + ",", id + ",", cons.StrQuoted(t.nombre) + ",",
                      QString::number(t.padre) + ",0)"});
}

void grabo_enlaces(TVlxQuery &cons, const QString &id, const QList<Enlace> &enlaces)
{
    cons.ExecSQL({"delete from SEG_TAREA_COMP", "where sistema=" + id});
    for (const Enlace &e : enlaces)
        cons.ExecSQL({"insert into SEG_TAREA_COMP (tarea,componente, SISTEMA) values (", QString::number(e.tarea) + ",",
                      QString::number(e.componente) + ",", id + ")"});
}

// In one transaction: a failure leaves the program's previous definitions.
void grabo_definiciones(TVlxQuery &cons, int programa, const Definiciones &d, administrador_activo_t *administrador)
{
    const QString id = QString::number(programa);
    try {
        DBConn::Transaction tx(*cons.Database());
        // Checked inside the transaction and before the first delete, so a refusal leaves the rows
        // as they were.
        compruebo_administrador(cons, administrador);
        if (d.componentes)
            grabo_componentes(cons, id, *d.componentes);
        if (d.tareas)
            grabo_tareas(cons, id, *d.tareas);
        if (d.enlaces)
            grabo_enlaces(cons, id, *d.enlaces);
        // Reached only when every present list has been written; an exception above leaves the
        // block without committing.
        tx.commit();
    } catch (const DbError &e) {
        throw AppError(QString::fromUtf8("No se pudieron grabar las definiciones de seguridad.\r") + e.driverMessage() +
                       "\r" + kSinCambios);
    }
}

}  // namespace

void aplico_definiciones_seguridad(TVlxQuery &cons, int programa, const QByteArray &documento,
                                   administrador_activo_t *administrador)
{
    XmlDoc xml;
    // A blank document is refused before the parser sees it.
    if (documento.trimmed().isEmpty() || !xml.cargo(documento))
        throw AppError(QString::fromUtf8("No se pudieron leer las definiciones de seguridad descargadas.\r") +
                       kSinCambios);
    // The nested calls finish or throw before `grabo_definiciones` is entered, so no transaction
    // is open while the document is being checked.
    grabo_definiciones(cons, programa, leo_definiciones(entrada_del_programa(xml, programa)), administrador);
}

void actualizo_definiciones_seguridad(TVlxQuery &cons, int programa, const QString &nombre,
                                      administrador_activo_t *administrador)
{
    RespuestaHttp r = pido_servicio_web_cifrado("/seguridad/security" + nombre + ".xml");
    // Any status other than 200, not just 404, leads to the general file.
    if (r.status != 200)
        r = pido_servicio_web_cifrado("/seguridad/security.xml");
    // The status reported is that of the last request. A status of 0 carries its own error text;
    // others read like "HTTP 404".
    if (r.status != 200)
        throw AppError(QString::fromUtf8("No se pudieron descargar las definiciones de seguridad (%1).")
                           .arg(r.status == 0 ? r.error_es : "HTTP " + QString::number(r.status)));
    aplico_definiciones_seguridad(cons, programa, r.cuerpo, administrador);
}
