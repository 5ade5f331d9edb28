#include "security/definiciones_seguridad.h"

#include <QHash>
#include <QList>
#include <QSet>

#include "core/mensajes.h"
#include "core/servicios_web.h"
#include "core/vlx_query.h"
#include "platform/xml_doc.h"
#include "security/derechos.h"

namespace {

struct Componente {
    int num = 0;
    QString form, componente, propiedad, si, no, texto;
};
struct Tarea {
    int num = 0, padre = 0;
    QString nombre;
};
struct Enlace {
    int tarea = 0, componente = 0;
};

// The text of a child element that is a text element; false when missing.
bool texto_hijo(const XmlNodo &item, const char *nombre, QString &valor, bool vacio_permitido = true)
{
    const XmlNodo h = item.hijo(nombre);
    if (!h)
        return false;
    if (!h.es_elemento_texto() && !h.hijos().isEmpty())
        return false;
    valor = h.texto();
    return vacio_permitido || !valor.trimmed().isEmpty();
}

bool numero_hijo(const XmlNodo &item, const char *nombre, int &valor)
{
    QString t;
    if (!texto_hijo(item, nombre, t, false))
        return false;
    valor = entero_inicial(t);
    return true;
}

bool num_de(const XmlNodo &item, int &valor)
{
    if (!item.tiene_atributo("NUM") || item.atributo("NUM").trimmed().isEmpty())
        return false;
    valor = entero_inicial(item.atributo("NUM"));
    return true;
}

QList<XmlNodo> elementos(const XmlNodo &n)
{
    QList<XmlNodo> r;
    for (const XmlNodo &h : n.hijos())
        if (h.es_elemento())
            r << h;
    return r;
}

void incompleto(const QString &lista, int posicion, const QString &falta)
{
    muestro_error(QString::fromUtf8("Las definiciones de seguridad están incompletas: el elemento %1 de %2 no tiene "
                                    "%3.\rNo se modificó la seguridad del programa.")
                      .arg(posicion)
                      .arg(lista, falta));
}

}  // namespace

bool aplico_definiciones_seguridad(TVlxQuery &cons, int programa, const QByteArray &documento)
{
    XmlDoc xml;
    if (documento.trimmed().isEmpty() || !xml.cargo(documento)) {
        muestro_error(
            QString::fromUtf8("No se pudieron leer las definiciones de seguridad descargadas.\r"
                              "No se modificó la seguridad del programa."));
        return false;
    }
    XmlNodo entrada;
    for (const XmlNodo &e : elementos(xml.raiz())) {
        int num = 0;
        if (num_de(e, num) && num == programa)
            entrada = e;
    }
    if (!entrada) {
        muestro_informacion("No hay informacion para la seguridad de la aplicacion seleccionada");
        return false;
    }

    // Everything is read and checked before anything is written.
    const XmlNodo nc = entrada.hijo("COMPONENTES"), nt = entrada.hijo("TAREAS"),
                  ne = entrada.hijo("TAREAS_COMPONENTES");
    QList<Componente> componentes;
    QList<Tarea> tareas;
    QList<Enlace> enlaces;
    int pos = 0;
    if (nc) {
        for (const XmlNodo &i : elementos(nc)) {
            ++pos;
            Componente c;
            const char *falta = nullptr;
            if (!num_de(i, c.num))
                falta = "NUM";
            else if (!texto_hijo(i, "FORM", c.form, false))
                falta = "FORM";
            else if (!texto_hijo(i, "COMPONENTE", c.componente, false))
                falta = "COMPONENTE";
            else if (!texto_hijo(i, "PROPIEDAD", c.propiedad, false))
                falta = "PROPIEDAD";
            else if (!texto_hijo(i, "VALORSI", c.si))
                falta = "VALORSI";
            else if (!texto_hijo(i, "VALORNO", c.no))
                falta = "VALORNO";
            if (falta) {
                incompleto("COMPONENTES", pos, falta);
                return false;
            }
            texto_hijo(i, "TEXTO", c.texto);
            componentes << c;
        }
    }
    pos = 0;
    if (nt) {
        for (const XmlNodo &i : elementos(nt)) {
            ++pos;
            Tarea t;
            const char *falta = nullptr;
            if (!num_de(i, t.num))
                falta = "NUM";
            else if (!texto_hijo(i, "NOMBRE", t.nombre))
                falta = "NOMBRE";
            else if (!numero_hijo(i, "PADRE", t.padre))
                falta = "PADRE";
            if (falta) {
                incompleto("TAREAS", pos, falta);
                return false;
            }
            tareas << t;
        }
        // The task tree must end at the top from every task.
        QHash<int, int> padres;
        for (const Tarea &t : tareas)
            padres.insert(t.num, t.padre);
        for (const Tarea &t : tareas) {
            QSet<int> vistas;
            for (int id = t.num; id != 0 && padres.contains(id); id = padres.value(id)) {
                if (vistas.contains(id)) {
                    muestro_error(QString::fromUtf8("El árbol de tareas de las definiciones de seguridad vuelve sobre "
                                                    "sí mismo en la tarea %1.\rNo se modificó la seguridad del "
                                                    "programa.")
                                      .arg(t.num));
                    return false;
                }
                vistas.insert(id);
            }
        }
    }
    pos = 0;
    if (ne) {
        for (const XmlNodo &i : elementos(ne)) {
            ++pos;
            Enlace e;
            const char *falta = nullptr;
            if (!numero_hijo(i, "TAREA", e.tarea))
                falta = "TAREA";
            else if (!numero_hijo(i, "COMPONENTE", e.componente))
                falta = "COMPONENTE";
            if (falta) {
                incompleto("TAREAS_COMPONENTES", pos, falta);
                return false;
            }
            enlaces << e;
        }
    }

    const QString id = QString::number(programa);
    auto q = [&cons](const QString &s) { return cons.StrQuoted(s); };
    try {
        DBConn::Transaction tx(*cons.Database());
        if (nc) {
            cons.ExecSQL({"delete from SEG_COMPONENTES", "where sistema=" + id});
            for (const Componente &c : componentes)
                cons.ExecSQL(
                    {"insert into SEG_COMPONENTES (ID,SISTEMA,FORM,COMPONENTE,PROPIEDAD,VALOR_SI,VALOR_NO,TEXTO) "
                     "values (",
                     QString::number(c.num) + ",", id + ",", q(c.form) + ",", q(c.componente) + ",",
                     q(c.propiedad) + ",", q(c.si) + ",", q(c.no) + ",", q(c.texto) + ")"});
        }
        if (nt) {
            cons.ExecSQL({"delete from SEG_TAREAS", "where sistema=" + id});
            for (const Tarea &t : tareas)
                cons.ExecSQL({"insert into SEG_TAREAS (ID,SISTEMA,NOMBRE,PADRE,RESERVADO) values (",
                              QString::number(t.num) + ",", id + ",", q(t.nombre) + ",",
                              QString::number(t.padre) + ",0)"});
        }
        if (ne) {
            cons.ExecSQL({"delete from SEG_TAREA_COMP", "where sistema=" + id});
            for (const Enlace &e : enlaces)
                cons.ExecSQL({"insert into SEG_TAREA_COMP (tarea,componente, SISTEMA) values (",
                              QString::number(e.tarea) + ",", QString::number(e.componente) + ",", id + ")"});
        }
        tx.commit();
    } catch (const DbError &e) {
        // Rolled back: the program keeps its previous definitions.
        muestro_error(QString::fromUtf8("No se pudieron grabar las definiciones de seguridad.\r") + e.driverMessage() +
                      QString::fromUtf8("\rNo se modificó la seguridad del programa."));
        return false;
    }
    return true;
}

bool actualizo_definiciones_seguridad(TVlxQuery &cons, int programa, const QString &nombre)
{
    RespuestaHttp r = pido_servicio_web_cifrado("/seguridad/security" + nombre + ".xml");
    if (r.status != 200)
        r = pido_servicio_web_cifrado("/seguridad/security.xml");
    if (r.status != 200) {
        muestro_error(QString::fromUtf8("No se pudieron descargar las definiciones de seguridad (%1).")
                          .arg(r.status == 0 ? r.error_es : "HTTP " + QString::number(r.status)));
        return false;
    }
    return aplico_definiciones_seguridad(cons, programa, r.cuerpo);
}
