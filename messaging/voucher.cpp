/*
 * Builds the HTML page of a manifest from two templates read from the database: the row template
 * is filled once per manifest line, and the joined rows go into the page template's LINEAS
 * variable. The ArmarMail that takes a key loads the manifest and its company into cached objects
 * and passes them to the other overload, which does the filling. Those cached objects are loaded
 * again by later calls, so nothing should rely on their content between calls. The names of places
 * and vehicles come from global master-data objects, which must exist before a page is built.
 */
#include "messaging/voucher.h"

#include "core/campos.h"
#include "core/dberror.h"
#include "core/fechas.h"
#include "core/numeros.h"
#include "core/page_buffer.h"
#include "core/tabla_maestra.h"
#include "core/vlx_query.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "masterdata/aduanas.h"
#include "masterdata/camiones.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/semis.h"
#include "messaging/descripciones_mensajeria.h"

voucher_t *voucher = nullptr;

void creo_voucher(DBConn *dbDNA, DBConn *dbMic) { voucher = new voucher_t(dbDNA, dbMic); }

namespace {

constexpr int kPagina = 1;
constexpr int kFila = 2;

// One line of a template; the kind and the order choose and sort the lines.
struct linea_plantilla_t {
    QString texto;
};

const Campos<linea_plantilla_t> &campos_plantilla()
{
    static const Campos<linea_plantilla_t> c{tabla_voucher(), {{"texto", &linea_plantilla_t::texto}}};
    return c;
}

QString html(const QString &valor) { return valor.toHtmlEscaped(); }

QString entero(int valor) { return QString::number(valor); }

}  // namespace

voucher_t::voucher_t(DBConn *db, DBConn *db_mics) : cons(std::make_unique<TVlxQuery>(db, true)), db_mics_(db_mics)
{
    TablaMaestra(db, tabla_voucher()).preparo();
}

voucher_t::~voucher_t() = default;

void voucher_t::cargo_html(int tipo, QStringList &l)
{
    l.clear();
    cons->Open({"select texto from " + campos_plantilla().tabla(), "where codigo=" + entero(tipo), "order by orden"});
    for (; !cons->Eof(); cons->Next()) {
        linea_plantilla_t linea;
        campos_plantilla().cargo(linea, *cons);
        l.append(linea.texto);
    }
    cons->Close();
}

mic_t &voucher_t::manifiesto()
{
    // Manifest and company are made together, so empresa_ can be used once this method has run;
    // the ArmarMail that takes a key relies on that order.
    if (!mic_) {
        mic_ = std::make_unique<mic_t>(db_mics_);
        empresa_ = std::make_unique<empresa_t>(db_mics_);
    }
    return *mic_;
}

crt_t &voucher_t::crt_de(DBConn *db)
{
    // The CRT object belongs to one connection and is reused only for manifests of that same
    // connection. Another connection replaces it, which ends the life of references handed out
    // before.
    if (!crt_ || crt_->db() != db)
        crt_ = std::make_unique<crt_t>(db);
    return *crt_;
}

void voucher_t::ArmarMail(int codigo, QStringList &Pagina_Mail)
{
    mic_t &m = manifiesto();
    m.cargo(codigo);  // none: the cleared manifest
    empresa_->cargo(m.empresa);
    ArmarMail(m, *empresa_, Pagina_Mail);
}

QString voucher_t::numero_manifiesto(int codigo) { return manifiesto().doy_numero(codigo); }

void voucher_t::ArmarMail(const mic_t &m, const empresa_t &e, QStringList &Pagina_Mail)
{
    QStringList lineas;
    TPageBuffer pagina, fila;
    // One list serves both templates because cargo_html clears it, so the page text has to be
    // taken before the row lines are loaded.
    cargo_html(kPagina, lineas);
    pagina.SourceFromString(lineas.join("\r\n"));
    cargo_html(kFila, lineas);
    fila.SourceFromString(lineas.join("\r\n"));

    pagina.SetVarVal("MIC", html(m.numero));
    pagina.SetVarVal("DNA", html(m.numero_dna));
    pagina.SetVarVal("TRANSPORTISTA", html(e.nombre));
    pagina.SetVarVal("FECHA", formato_fecha(m.fecha_cruce, "dd/MM/yyyy"));
    pagina.SetVarVal("PARTIDA", html(Ciudades->Doy_nombre(m.ciudad_partida)));
    pagina.SetVarVal("DESTINO", html(Ciudades->Doy_nombre(m.ciudad_destino)));
    pagina.SetVarVal("CAMION", html(camiones->doy_matricula(m.camion)));
    pagina.SetVarVal("SEMI", html(semis->doy_matricula(m.semi)));
    pagina.SetVarVal("ZEZEZI_INGRESO", html(aduanas->doy_Nombre(m.zezezi_ingreso)));
    pagina.SetVarVal("ZEZEZI_SALIDA", html(aduanas->doy_Nombre(m.zezezi_partida)));

    crt_t &crt = crt_de(m.db());
    QString filas;
    for (int i = 0; i < m.crts.Count(); ++i) {
        const Mic_CRT_t &c = *m.crts.get_item(i);
        // A CRT without manifest lines gives no rows, so its record is not even read.
        if (c.lineas.Count() == 0)
            continue;
        // The consignment and its parties are read once for all its lines.
        crt.cargo(c.cod_crt);
        const QString remitente = html(clientes->doy_nombre(crt.remitente));
        const QString destinatario = html(clientes->doy_nombre(crt.destinatario));
        for (int j = 0; j < c.lineas.Count(); ++j) {
            const Mic_linea_t &l = *c.lineas.get_item(j);
            // The same buffer makes all the rows, so the values of the previous line are cleared
            // before this line sets its own.
            fila.ResetVarVals();
            const crt_lin_t *lc = crt.get_item(l.linea == 0 ? 0 : l.linea - 1);
            if (!lc)
                throw AppError("El CRT " + crt.Numero + " no tiene la linea " + entero(l.linea) +
                               " que lleva el manifiesto " + m.numero + ".");
            fila.SetVarVal("CRT", html(crt.Numero));
            fila.SetVarVal("DNA", entero(c.numero_dna));
            fila.SetVarVal("BRUTO", formateo_3_decimales(l.pesobruto));
            fila.SetVarVal("VALOR", formateo_3_decimales(l.valor));
            fila.SetVarVal("BULTOS", formateo_3_decimales(l.bultos) + " " + html(lc->tipobulto));
            fila.SetVarVal("LINEA", entero(l.linea));
            fila.SetVarVal("REMITENTE", remitente);
            fila.SetVarVal("DESTINATARIO", destinatario);
            fila.SetVarVal("DESCRIPCION", html(lc->LineasDescripcion.join("\r\n")));
            filas += fila.Content() + "\r\n";
        }
    }
    // The rows go in unescaped because their values were escaped one by one; escaping them here
    // would show their tags as text.
    pagina.SetVarVal("LINEAS", filas);
    Pagina_Mail.append(pagina.Content());
}
