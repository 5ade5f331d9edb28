// The document parts of the migration: CRTs and manifests.
#include <QMultiHash>

#include "app/modulo/migracion.h"
#include "core/vlx_query.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "masterdata/camiones.h"
#include "masterdata/clientes.h"
#include "masterdata/deposito_def.h"
#include "masterdata/semis.h"

namespace {

// Rows of a child table grouped by (number, company name), in the order read.
class Hijos {
public:
    // `filas` by their column `campo` and their company.
    Hijos(const QList<FilaVieja> &filas, const QString &campo)
    {
        // Appending keeps the order of the query inside each group, so a document's lines come out
        // by line number when the read was ordered that way.
        for (const FilaVieja &f : filas)
            filas_[clave(f.texto(campo), f.texto("empresa"))] << f;
    }
    QList<FilaVieja> de(const QString &numero, const QString &empresa) const
    {
        // A document without child rows gets an empty list, so the caller's loop does nothing and
        // the document is saved without children.
        return filas_.value(clave(numero, empresa));
    }

private:
    // The separator keeps the two parts apart: "12" with "3X" and "123" with "X" would otherwise
    // give the same key. The match is exact, case included, so a child row must spell the company
    // as its document's row does.
    static QString clave(const QString &numero, const QString &empresa) { return numero + '\x1f' + empresa; }
    QHash<QString, QList<FilaVieja>> filas_;
};

}  // namespace

// Resolves the company first, because the number identifies a document only within its company,
// then looks for an existing copy, and only then opens the record's transaction through copio.
void Migracion::parte_documentos(int indice, const QString &titulo, const QString &tabla, const QStringList &sql,
                                 const QString &campo, const std::function<int(const QString &, int)> &existe,
                                 const std::function<bool(const DocumentoViejo &, ResultadoParte &)> &grabo)
{
    // The true asks parte for the time-left estimate.
    parte(indice, titulo, tabla, sql, true, [&](const FilaVieja &f, ResultadoParte &r) {
        const QString numero = f.texto(campo);
        const QString nombre_empresa = f.texto("empresa");
        // d keeps a reference to the row, so it is valid only while this row's callback runs.
        const DocumentoViejo d{f, numero, nombre_empresa, numero + " (" + nombre_empresa + ")",
                               codigo_empresa(nombre_empresa)};
        if (d.emp <= 0) {
            r.no_copiados << d.clave + ": la empresa no existe";
            return;
        }
        // Existing documents are left untouched, even when the older row differs from them.
        if (existe(numero, d.emp) > 0) {
            ++r.existentes;
            return;
        }
        copio(r, d.clave, [&] { return grabo(d, r); });
    });
}

// Clients and companies must be in the current tables before this runs, since the sender,
// recipient and company are found by name. The manifests in turn look up the CRTs saved here.
void Migracion::copio_crts()
{
    // The lines of every older CRT in one read, by CRT number and company.
    const Hijos lineas(existe_tabla("TR000003") ? leo({"select * from TR000003", "order by numero, empresa, linea"})
                                                : QList<FilaVieja>{},
                       "numero");
    // Every older CRT once, whether a manifest carries it or not.
    parte_documentos(
        7, "Conocimientos", "TR000004", {"SELECT c.* FROM TR000004 c", "order by c.crt"}, "crt",
        [](const QString &numero, int emp) { return crt->doy_codigo(numero, emp); },
        [&](const DocumentoViejo &d, ResultadoParte &) {
            const FilaVieja &f = d.f;
            const QString &numero = d.numero, &nombre_empresa = d.nombre_empresa;
            const int emp = d.emp;
            crt_t &c = *crt;
            // One global crt serves every row, so it is initialised before any field is set;
            // otherwise values and lines of the previous CRT could carry over.
            c.inicializo();
            c.Numero = numero;
            c.empresa = emp;
            // The country of the number's prefix, unless a known sender
            // (recipient) gives its own.
            c.PaisOrigen = pais_por_prefijo(numero);
            // An unknown sender leaves the country found by prefix in place, because the next
            // assignment runs only for a positive code.
            c.remitente = clientes->doy_codigo(f.texto("remitente"));
            if (c.remitente > 0)
                c.PaisOrigen = clientes->doy_pais(c.remitente);
            c.destinatario = clientes->doy_codigo(f.texto("destinatario"));
            c.consignatario = c.destinatario;
            // The number's prefix is used for the origin only, so an unknown recipient leaves the
            // destination country at 0.
            c.PaisDestino = c.destinatario > 0 ? clientes->doy_pais(c.destinatario) : 0;
            // The two flags are stored differently in the older row: this one is the text "S", the
            // transit one the number 1. Other values, or an absent column, read as false.
            c.peligrosa = f.texto("peligrosa") == "S";
            c.transito = f.entero("transito") == 1;
            c.Prorrateo_Flete = ProrrateoPeso;
            c.Prorrateo_Seguro = ProrrateoPeso;
            // The column may be absent; then no lookup is made and the field keeps its initial
            // value.
            if (f.tiene("notificar"))
                c.notificar = clientes->doy_codigo(f.texto("notificar"));
            c.lugar_carga = f.texto("lugcarga");
            c.lugar_emision = f.texto("lugemision");
            c.fecha_carga = f.fecha("fechacarga");
            c.condicion = f.texto("condicion");
            c.porc_nacional = f.real("PorNac");
            c.porc_internacional = f.real("PorLim");
            c.porc_cruce = f.real("PorCru");
            c.decl_condicion = f.texto("declcond");
            c.decl_valor = f.real("declvalor");
            c.reembolso = f.real("reembolso");
            c.flete_externo = f.real("fleteext");
            c.incl_flete = f.real("incfle");
            // Lines are found by the company name as the older table writes it, not by the new
            // code, since the child rows know only the name.
            for (const FilaVieja &l : lineas.de(numero, nombre_empresa)) {
                crt_lin_t *x = c.add();
                x->tipobulto = l.texto("codbulto");
                x->linea = l.entero("linea");
                x->valor = l.real("valor");
                x->bultos = l.real("bultos");
                x->setDescripcion(l.texto("descripcion"));
                x->pesobruto = l.real("bruto");
                x->pesoneto = l.real("neto");
                x->moneda = l.entero("codmoneda");
            }
            c.salvo();
            return true;
        });
}

// Trucks, semi-trailers, cities and CRTs have to be copied first: they are referred to here by
// codes looked up from older texts. A place text missing from ciudades gives city 0.
void Migracion::copio_manifiestos()
{
    // Here the grouping column is the manifest number, so each group holds the CRT rows of one
    // manifest.
    const Hijos crts_mic(existe_tabla("TR000008") ? leo({"select * from tr000008", "order by mic, empresa, crt"})
                                                  : QList<FilaVieja>{},
                         "mic");
    parte_documentos(
        9, "Manifiestos", "TR000007", {"select * from TR000007", "order by mic"}, "mic",
        [](const QString &numero, int emp) { return mic->doy_codigo_por_numero(numero, emp); },
        [&](const DocumentoViejo &d, ResultadoParte &r) {
            const FilaVieja &f = d.f;
            const QString &numero = d.numero, &nombre_empresa = d.nombre_empresa, &clave = d.clave;
            const int emp = d.emp;
            mic_t &m = *mic;
            m.inicializo();
            m.numero = numero;
            m.empresa = emp;
            // A positive value means the manifest already has its number. It is kept as text, and
            // numerado then decides how the CRTs and lines below are marked and whether
            // seteo_numerado runs after the save.
            const int dna = f.entero("dna");
            if (dna > 0) {
                m.numero_dna = QString::number(dna).trimmed();
                m.numerado = true;
            }
            m.tipo = f.entero("tipo");
            m.tipo_transp = f.entero("tipomic");
            m.fecha_cruce = f.fecha("fecha");
            m.tipo_reg = f.texto("tipo_modif");
            m.camion = camiones->doy_codigo(f.texto("matricula"));
            m.semi = semis->doy_codigo(f.texto("acoplado"));
            m.ciudad_partida = ciudades.doy_codigo(f.texto("partida"));
            m.ciudad_destino = ciudades.doy_codigo(f.texto("destino"));
            m.zezezi_ingreso = f.entero("ingreso");
            m.zezezi_partida = f.entero("salida");
            m.pais_destino = f.entero("paisdestino");
            // Derived from the two values set just above, so it must stay after them.
            m.deposito = deposito_def->doy_codigo(m.zezezi_ingreso, m.zezezi_partida);
            m.estado = convierto_estado_viejo(f.entero("estado"));
            m.modificado = f.entero("modificado") == 1;
            m.pais_origen = pais_por_prefijo(numero);
            for (const FilaVieja &x : crts_mic.de(numero, nombre_empresa)) {
                // A CRT may belong to another company than the manifest that carries it, so it is
                // looked up under the company named in its own row.
                const int cod_crt = crt->doy_codigo(x.texto("crt"), codigo_empresa(x.texto("empresa_crt")));
                // Only this CRT is left out, with a message. The manifest is still saved with the
                // others.
                if (cod_crt <= 0) {
                    r.no_copiados << clave + ": su CRT " + x.texto("crt") + " no existe";
                    continue;
                }
                // Must be asked before agrego_crt, after which the CRT would be found in any case.
                // One CRT can span several rows, one for each line, and its own fields are set
                // just on the first.
                const bool nueva = !m.crts.get_cod_crt(cod_crt);
                Mic_CRT_t *e = m.crts.agrego_crt(cod_crt);
                if (nueva) {
                    // Count already includes the CRT just added. For a numbered manifest with rows
                    // A, A, B, the first A gets 1, the second changes nothing and B gets 2;
                    // without a number they get 0 and operation "A".
                    e->numero_dna = m.numerado ? m.crts.Count() : 0;
                    if (!m.numerado)
                        e->operacion = "A";
                }
                Mic_linea_t *l = e->lineas.agrego_linea(x.entero("linea"));
                l->valor = x.real("valor");
                l->bultos = x.real("bultos");
                l->pesobruto = x.real("bruto");
                l->numerado = m.numerado;
            }
            m.salvo(false);
            // Runs after the save because it works on the record by its id.
            if (m.numerado)
                m.seteo_numerado(m.id(), true);
            return true;
        });
}
