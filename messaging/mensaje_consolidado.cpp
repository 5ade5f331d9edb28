/*
 * Builds the message as a list of lines in document order, joined at the end. Field values go
 * through elemento, which escapes them. The action filters the DUAs and decides whether deposits
 * are listed, but the enclosing DUAs and Recorridos tags are written even with nothing between
 * them.
 */
#include "messaging/mensaje_consolidado.h"

#include <QStringList>

#include "core/ajustes.h"
#include "core/dberror.h"
#include "documents/consolidado.h"

namespace {
// The values go out escaped as HTML (quotes included), as the gateway has
// always received this message; the manifest's formats (formato_dae) differ.
QString escapo(const QString &s) { return s.toHtmlEscaped(); }
QString elemento(const QString &nombre, const QString &valor)
{
    return "<" + nombre + ">" + escapo(valor) + "</" + nombre + ">";
}
// Pads on the left and never cuts: 7 with width 3 gives 007, while 1234 with width 3 stays 1234.
QString relleno_ceros(int valor, int ancho)
{
    return QString::number(valor).rightJustified(ancho, ' ').replace(' ', '0');
}
}  // namespace

QString mensaje_consolidado(const Consolidado_t &c, const QString &tipo_doc, const QString &nro_doc,
                            const QDateTime &momento)
{
    // A setting of blanks only counts as missing, so the call stops before any line is built.
    const QString ns = ajustes::DAE_NAMESPACE.texto().trimmed();
    if (ns.isEmpty())
        throw AppError(
            "No se puede armar el mensaje del consolidado: falta el espacio de nombres DAE de la aduana "
            "(ajuste " +
            ajustes::DAE_NAMESPACE.clave() + " del equipo).");
    QStringList l;
    l << "<DAE xmlns=\"" + escapo(ns) + "\">";
    l << elemento("TipoDocumento", tipo_doc);
    l << elemento("IdDocumento", nro_doc);
    l << elemento("FechaHoraDocumentoElectronico", momento.toString("yyyy-MM-dd'T'hh:mm:ss"));
    l << elemento("CodigoIntercambio", "WS_CONSOLIDA_DUA");
    l << "<Objeto>";
    l << elemento("MatriculaTractora", c.MatriculaTractora);
    l << elemento("MatriculaRemolque", c.MatriculaRemolque);
    l << elemento("MatriculaSemiRemolque", c.MatriculaSemiRemolque);
    // Without a valid start the element still goes out, empty.
    l << elemento("InicioViaje", c.InicioViaje.isValid() ? c.InicioViaje.date().toString("yyyy-MM-dd") : QString());
    l << elemento("Accion", c.Accion);
    l << elemento("Operacion", c.Operacion);
    l << elemento("NumeroViaje", c.NumeroViaje);
    l << "<DUAs>";
    int orden = 0;
    if (c.Accion != "B")
        for (const TDuaConsolidado &d : c.Duas) {
            if (c.Accion == "Q" && d.operacion != "B")
                continue;
            if (c.Accion == "G" && d.operacion != "A")
                continue;
            l << "<DUA>";
            // Only DUAs numbered below 700000 take an order; the others carry an empty one and use
            // none up. DUAs 123, 700001 and 456 get 1, empty and 2.
            l << elemento("DUAOrden", d.dua < 700000 ? QString::number(++orden) : QString());
            l << elemento("DUAZezezi", relleno_ceros(d.zezezi, 3));
            // The year is padded with blanks, unlike the two numbers around it.
            l << elemento("DUAAno", QString::number(d.ano).rightJustified(4, ' '));
            l << elemento("DUANumero", relleno_ceros(d.dua, 6));
            l << "<Precintos>";
            for (const TPrecinto &p : d.Precintos) {
                l << "<Precinto>";
                l << elemento("PrecintoNumero", p.numero);
                l << elemento("PrecintoTipo", p.tipo);
                l << "</Precinto>";
            }
            l << "</Precintos>";
            l << "</DUA>";
        }
    l << "</DUAs>";
    l << "<Recorridos>";
    // Additions and removals still list all the deposits; those actions narrow only the DUAs.
    if (c.Accion != "B")
        for (int i = 0; i < c.Depositos.Count(); ++i)
            l << "<Deposito NUM=\"" + QString::number(i + 1) + "\">" + escapo(c.Depositos.get_item(i)->codigo) +
                     "</Deposito>";
    l << "</Recorridos>";
    l << "</Objeto>";
    l << "</DAE>";
    return l.join("\r\n");
}
