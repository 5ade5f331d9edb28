/*
 * Builds the XML as a list of lines, section by section, then encodes the whole list and saves it
 * in one step. Each section reads its list of codes first and then loads one record after another
 * into the shared objects of Registros, reached through r_, which armo sets before the first
 * section runs. Representatives, drivers' documents and plates come from tables read beforehand,
 * so no section queries them per record. The truck export, nested in the owners' section, also
 * collects lines in relaciones_, and that is why the relations are written after the owners.
 */
#include "printing/exportacion_datos.h"

#include <QDate>
#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <stdexcept>

#include "core/fechas.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "core/vlx_query.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/paises.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"

namespace {

const char *const kArchivo = "ExportacionDoveziruv.xml";
// The encoding named here has to agree with codifico, which writes one byte for each character up
// to 0xFF.
const char *const kDeclaracion = "<?xml version = \"1.0\" encoding = \"ISO-8859-1\"?>";

// Control characters cannot stand in XML 1.0, not even as references.
QString sin_controles(QString t)
{
    // Tab, line feed and carriage return are the three characters below 0x20 that XML 1.0 accepts,
    // so they stay; the rest are dropped without a replacement.
    t.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r'; });
    return t;
}
// Control characters are removed last, so none that limpio_texto_xml leaves can reach the file.
// The result goes to campo as it is, without a further escapo.
QString limpio(const QString &t) { return sin_controles(limpio_texto_xml(t, 0)); }
QString entero(int v) { return QString::number(v); }
QString marca(bool v) { return v ? "1" : "0"; }
// Ten characters, three decimals: 25.5 gives "    25.500".
QString importe(double v) { return formato_decimales(v, 3).rightJustified(10, u' '); }
// A date that is not valid is written as the base date, so the element holds a date in the same
// format whatever the record has.
QString fecha(const QDate &d) { return (d.isValid() ? d : fecha_base()).toString("dd/MM/yyyy"); }
QString fecha(double dias) { return fecha(fecha_de_dias(dias)); }

}  // namespace

// The export's own records, on its connection: it never loads the objects
// the windows edit. Made once per export.
struct TExportacionDatos::Registros {
    // The client record takes two connections; the export gives it the same one twice, so
    // everything is read from a single database.
    explicit Registros(DBConn *db) : cliente(db, db), chofer(db), empresa(db), propietario(db), camion(db), semi(db) {}
    clientes_t cliente;
    chofer_t chofer;
    empresa_t empresa;
    propietarios_t propietario;
    camiones_t camion;
    semis_t semi;
    // Read once for the whole export: the representatives of each client and
    // driver, the drivers' documents and the semi-trailers' plates.
    QHash<int, QStringList> representantes_cliente, representantes_chofer;
    // Keyed by record code. They are read with value(), which gives an empty text for a code that
    // has no row and adds nothing to the table.
    QHash<int, QString> documento_chofer, matricula_semi;
};

TExportacionDatos::TExportacionDatos(DBConn *db) : db_(db) {}

TExportacionDatos::~TExportacionDatos() = default;

QString TExportacionDatos::escapo(const QString &texto)
{
    // Works on one character at a time, so an ampersand added by a replacement is not replaced
    // again. Text that is already escaped must not come through here: its ampersands would be
    // escaped a second time. Quotes stay as they are, which suits element content but not
    // attribute values.
    QString r;
    r.reserve(texto.size());
    for (const QChar c : sin_controles(texto)) {
        switch (c.unicode()) {
        case '&':
            r += "&amp;";
            break;
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        default:
            r += c;
        }
    }
    return r;
}

QByteArray TExportacionDatos::codifico(const QStringList &lineas)
{
    // Walks code points rather than QChars, so a surrogate pair becomes one reference instead of
    // two invalid ones. For example, U+00F1 is the single byte F1, while the euro sign, U+20AC,
    // becomes a reference to 8364. The ampersand of a reference is added here, after the texts
    // were escaped; escaping later would spoil it.
    QByteArray b;
    for (const QString &linea : lineas) {
        for (const char32_t u : linea.toUcs4()) {
            if (u <= 0xFF)
                b += char(u);
            else
                b += "&#" + QByteArray::number(uint(u)) + ';';
        }
        b += "\r\n";
    }
    return b;
}

QString TExportacionDatos::carpeta_destino(const QString &texto)
{
    // Typed the Windows way: a backslash separates folders; a trailing one is dropped.
    QString c = texto;
    // "C:\datos\" gives "C:/datos", and several trailing separators all go. The size test keeps a
    // lone "/", which names the root and would otherwise end up empty.
    c.replace(u'\\', u'/');
    while (c.size() > 1 && c.endsWith(u'/'))
        c.chop(1);
    return c;
}

QString TExportacionDatos::doy_tipo_semi(int codigo) { return semis_t::nombre_tipo(codigo); }

void TExportacionDatos::campo(const QString &tag, const QString &valor)
{
    // The value is written as received, so the caller must already have escaped or cleaned it;
    // numbers, dates and marks need neither.
    l_ << "<" + tag + ">" + valor + "</" + tag + ">";
}

void TExportacionDatos::avanzo(Barra b, int k, int total)
{
    // k counts from 1 and the division drops the fraction: record 1 of 3 reports 33 and record 3
    // of 3 reports 100. Without a callback nothing happens, and the test on total keeps the
    // division from zero.
    if (avance && total > 0)
        avance(b, k * 100 / total);
}

QList<int> TExportacionDatos::codigos(const QStringList &sql)
{
    // The whole list is read before any record is loaded.
    TVlxQuery q(db_);
    // The codes keep the order of the statement, which is the order of the records in the file.
    // Only the first column is read.
    QList<int> r;
    for (q.Open(sql); !q.Eof(); q.Next())
        r << q.Field(0).AsInteger();
    q.Close();
    return r;
}

namespace {

// Party -> the distinct representatives' documents, in order, from a
// statement giving (party, document) rows.
QHash<int, QStringList> por_parte(DBConn *db, const QStringList &sql)
{
    // Rows of one party may be scattered through the result: each goes to that party's list,
    // created on its first row, and a document already in the list is skipped.
    QHash<int, QStringList> r;
    TVlxQuery q(db);
    for (q.Open(sql); !q.Eof(); q.Next()) {
        QStringList &l = r[q.Field(0).AsInteger()];
        const QString doc = q.Field(1).AsString();
        if (!l.contains(doc))
            l << doc;
    }
    q.Close();
    // Sorting makes the output independent of the order in which the database returns the rows.
    // The comparison is by text, so "10" comes before "9".
    for (QStringList &l : r)
        std::sort(l.begin(), l.end());
    return r;
}

QHash<int, QString> textos_por_codigo(DBConn *db, const QStringList &sql)
{
    // If a code came twice, the later row would replace the earlier one.
    QHash<int, QString> r;
    TVlxQuery q(db);
    for (q.Open(sql); !q.Eof(); q.Next())
        r.insert(q.Field(0).AsInteger(), q.Field(1).AsString());
    q.Close();
    return r;
}

// The CRT parties (or manifest drivers) with the companies' representatives,
// one statement for every party.
QStringList partes(const QString &tabla, const QStringList &columnas)
{
    // Builds one SELECT per column with UNION between them: two columns give three lines, SELECT,
    // UNION, SELECT. A party found in several roles therefore ends up with a single list of
    // representatives. The join is an inner one, so a document whose company is not in TR600010
    // contributes nothing.
    QStringList sql;
    for (const QString &c : columnas) {
        if (!sql.isEmpty())
            sql << "UNION";
        sql << "SELECT d." + c + ", e.nro_doc_rep FROM " + tabla + " d JOIN TR600010 e ON d.empresa = e.codigo";
    }
    return sql;
}

}  // namespace

QStringList TExportacionDatos::armo()
{
    // Both lists are emptied first, so a second call on the same object starts a new document
    // instead of adding to the last one.
    l_.clear();
    relaciones_.clear();
    // The records live on this function's stack and r_ merely points at them; the section methods
    // cannot be called outside armo.
    Registros r(db_);
    r_ = &r;
    r.representantes_cliente = por_parte(db_, partes("TR600004", {"remitente", "destinatario", "notificar",
                                                                  "destinatario_transito", "Consignatario"}));
    r.representantes_chofer = por_parte(db_, partes("TR600007", {"chofer", "segundoChofer"}));
    r.documento_chofer = textos_por_codigo(db_, {"select codigo, nro_doc from TR600028"});
    r.matricula_semi = textos_por_codigo(db_, {"select codigo, matricula from TR600011"});
    // Clears r_ when armo returns or a section throws. Declared after r, it is destroyed before
    // it, so r_ is null by the time the records go.
    struct Suelto {
        Registros *&r;
        ~Suelto() { r = nullptr; }
    } suelto{r_};
    l_ << kDeclaracion << "<xml>";
    exportar_Clientes();
    exportar_Choferes();
    exportar_Empresas();
    exportar_Propietarios();
    // Has to follow exportar_Propietarios: relaciones_ stays empty until the trucks of each owner
    // have been walked.
    l_ << "<Relaciones>" << relaciones_ << ""
       << "</Relaciones>"
       << "</xml>";
    return l_;
}

QString TExportacionDatos::exportar_Datos(const QString &carpeta)
{
    // All lines are built and encoded before the file is opened, so a database error leaves an
    // earlier export untouched.
    const QByteArray bytes = codifico(armo());
    const QString ruta = QDir(carpeta_destino(carpeta)).filePath(kArchivo);
    // QSaveFile writes to a temporary file and commit puts it in place of the old one. If a step
    // of the condition below fails, commit is not reached or reports the failure, and the previous
    // file remains. The permissions are set between opening and writing, so the data are never in
    // the file under wider ones.
    QSaveFile f(ruta);
    // The master data are the user's: no one else reads the file, as with
    // the PDFs and the spreadsheets.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(
            QString("No se pudo escribir el archivo " + QDir::toNativeSeparators(ruta) + ": " + f.errorString())
                .toStdString());
    return ruta;
}

void TExportacionDatos::representantes(const QStringList &documentos)
{
    // The enclosing element is written even when there are no documents, so each client and driver
    // has one.
    l_ << "<Representantes>";
    for (const QString &d : documentos)
        campo("DocRepresentante", escapo(d));
    l_ << "</Representantes>";
}

void TExportacionDatos::exportar_representantes_crt(int cliente)
{
    // A client that appears in no CRT has no entry; value() then gives an empty list, not an
    // error.
    representantes(r_->representantes_cliente.value(cliente));
}

void TExportacionDatos::exportar_representantes_choferes(int cod)
{
    representantes(r_->representantes_chofer.value(cod));
}

void TExportacionDatos::exportar_Clientes()
{
    l_ << "<Clientes>";
    TVlxQuery q(db_);
    // Clients with a null name are left out by the query itself, so the progress total counts just
    // the records that will be written.
    const QList<int> cods =
        codigos({"select codigo from iclientes", "where ((nombre is not null) and (nombre>" + q.StrQuoted("") + "))",
                 "order by codigo"});
    for (int k = 0; k < cods.size(); ++k) {
        r_->cliente.cargo_por_id(cods[k], false);
        // A reference to the one shared record, not a copy: the next load overwrites what it
        // shows, so everything needed from a client must be written within its own turn.
        const clientes_t &c = r_->cliente;
        l_ << "<Cliente>";
        campo("Nombre", limpio(c.Nombre));
        campo("Direccion", limpio(c.Direccion));
        campo("Ciudad", limpio(c.ciudad));
        campo("Pais", entero(c.Pais));
        campo("TipoDocumento", entero(c.TipoDocumento));
        campo("NumeroDocumento", escapo(c.NumeroDocumento));
        campo("TipoDocumentoDGI", entero(c.TipoDocumentoDGI));
        campo("Telefono1", escapo(c.telefono1));
        campo("Telefono2", escapo(c.telefono2));
        campo("Fax", escapo(c.fax));
        campo("Inactivo", marca(c.Inactivo));
        exportar_representantes_crt(cods[k]);
        l_ << "</Cliente>";
        avanzo(Clientes, k + 1, int(cods.size()));
    }
    l_ << "</Clientes>";
}

void TExportacionDatos::exportar_Choferes()
{
    l_ << "<Choferes>";
    const QList<int> cods = codigos({"select codigo from TR600028", "order by codigo"});
    for (int k = 0; k < cods.size(); ++k) {
        r_->chofer.cargo(cods[k]);
        const chofer_t &c = r_->chofer;
        l_ << "<Chofer>";
        campo("Nombre", escapo(c.nombre));
        campo("Direccion", limpio(c.direccion));
        // Drivers carry the country's name, while clients, companies and owners carry its code.
        // The name comes from the country list when that object exists and otherwise from
        // nombre_pais.
        campo("Pais", escapo(paises ? paises->doy_nombre(c.pais) : nombre_pais(c.pais)));
        campo("TipoDocumento", entero(c.tipo_doc));
        campo("NumeroDocumento", escapo(c.nro_doc));
        campo("Telefono1", escapo(c.telefono1));
        exportar_representantes_choferes(cods[k]);
        l_ << "</Chofer>";
        avanzo(Choferes, k + 1, int(cods.size()));
    }
    l_ << "</Choferes>";
}

void TExportacionDatos::exportar_Empresas()
{
    l_ << "<Empresas>";
    // Exports the companies that have category 3 in TR600111, and orders them by name where the
    // other main sections go by code.
    const QList<int> cods = codigos({"select e.codigo", "from TR600110 e, TR600111 c", "where c.id_empresa=e.codigo",
                                     "and c.id_categoria=3", "order by e.nombre"});
    for (int k = 0; k < cods.size(); ++k) {
        r_->empresa.cargo(cods[k]);
        const empresa_t &e = r_->empresa;
        l_ << "<Empresa>";
        campo("Nombre", limpio(e.nombre));
        campo("Direccion", limpio(e.direccion));
        campo("Ciudad", limpio(e.ciudad));
        campo("Pais", entero(e.pais));
        campo("TipoDocumento", entero(e.tipo_doc));
        campo("TipoDocumentoDGI", entero(e.TipoDocumentoDGI));
        campo("NumeroDocumento", escapo(e.nro_doc));
        campo("TipoDocumentoExtranjero", entero(e.tipo_doc_ex));
        campo("NumeroDocumentoExtranjero", escapo(e.nro_doc_ex));
        campo("Telefono1", escapo(e.telefono));
        campo("Telefono2", escapo(e.telefono1));
        campo("Celular", escapo(e.celular));
        campo("OperadorEconomicoAutorizado", marca(e.oea));
        campo("Fax", escapo(e.fax));
        campo("Casilla", escapo(e.lugar));
        campo("NumeroPermiso", escapo(e.nroPermiso));
        campo("NumeroSeguro", escapo(e.nroSeguro));
        campo("SeguroVencimiento", fecha(e.vencimientoSeguro));
        campo("EmpresaFactura", escapo(e.empresa_factura));
        campo("TipoDocumentoRepresentante", entero(e.tipo_doc_rep));
        campo("NumeroDocumentoRepresentante", escapo(e.nro_doc_rep));
        // The numbering is nested in its company, one entry per country with the last MIC and CRT
        // numbers and their formats. A company without any still gets the empty element.
        l_ << "<Numeraciones>";
        for (int i = 0; i < e.Numeraciones.count(); ++i) {
            const Numeracion_t *n = r_->empresa.Numeraciones.get_item(i);
            l_ << "<Numeracion>";
            campo("Pais", entero(n->pais));
            campo("UltimoMic", entero(n->mic));
            campo("UltimoCrt", entero(n->crt));
            campo("FormatoMic", escapo(n->formato_mic));
            campo("FormatoCrt", escapo(n->formato_crt));
            l_ << "</Numeracion>";
        }
        l_ << "</Numeraciones>";
        l_ << "</Empresa>";
        avanzo(Empresas, k + 1, int(cods.size()));
        if (tras_empresa)
            tras_empresa();
    }
    l_ << "</Empresas>";
}

void TExportacionDatos::exportar_Propietarios()
{
    l_ << "<Propietarios>";
    // Trucks and semi-trailers are reached through their owner, so a vehicle whose owner code
    // matches no row in TR600006 is not exported.
    const QList<int> cods = codigos({"select codigo from TR600006", "order by codigo"});
    for (int k = 0; k < cods.size(); ++k) {
        r_->propietario.cargo(cods[k]);
        const propietarios_t &p = r_->propietario;
        l_ << "<Propietario>";
        campo("Nombre", limpio(p.nombre));
        campo("Direccion", limpio(p.direccion));
        campo("Pais", entero(p.pais));
        campo("NumeroDocumentoExtranjero", escapo(p.rol));
        campo("Telefono1", escapo(p.telefono1));
        campo("Telefono2", escapo(p.telefono2));
        campo("Fax", escapo(p.fax));
        campo("Contacto", escapo(p.contacto));
        campo("Email", escapo(p.email));
        campo("TipoDocumento", entero(p.tipo_doc));
        campo("NumeroDocumento", escapo(p.nro_doc));
        campo("TipoDocumentoRepresentante", entero(p.tipo_doc_rep));
        campo("NumeroDocumentoRepresentante", escapo(p.nro_doc_rep));
        // Already cleaned, so the vehicle methods pass it straight to campo. Each vehicle thus
        // repeats exactly the text of its owner's Nombre element.
        const QString nombre = limpio(p.nombre);
        exportar_Camiones(cods[k], nombre);
        exportar_Semis(cods[k], nombre);
        l_ << "</Propietario>";
        avanzo(Propietarios, k + 1, int(cods.size()));
    }
    l_ << "</Propietarios>";
}

void TExportacionDatos::exportar_Camiones(int propietario, const QString &nombre_propietario)
{
    l_ << "<Camiones>";
    // Runs once per owner, so the progress of the trucks goes from its first step to 100 again for
    // each owner that has any.
    const QList<int> cods = codigos({"select codigo from TR600005", "where propietario =" + entero(propietario)});
    for (int k = 0; k < cods.size(); ++k) {
        r_->camion.cargo(cods[k]);
        const camiones_t &c = r_->camion;
        l_ << "<Camion>";
        campo("Matricula", escapo(c.matricula));
        campo("Propietario", nombre_propietario);
        campo("Marca", escapo(c.marca));
        campo("Modelo", escapo(c.modelo));
        campo("Ano", entero(c.ano));
        campo("Chassis", escapo(c.chassis));
        campo("Arrastre", importe(c.arrastre));
        campo("CapacidadCarga", importe(c.cap_carga));
        campo("VolumenCarga", importe(c.vol_carga));
        campo("NumeroSeguro", escapo(c.nroSeguro));
        campo("FechaVencimientoSeguro", fecha(c.vencimientoSeguro));
        l_ << "</Camion>";
        // Adds to relaciones_ and not to l_, so the relation does not land inside the list of
        // trucks.
        exportar_relacion_camion_chofer_semi(c.matricula, c.acoplado, c.chofer);
        avanzo(Camiones, k + 1, int(cods.size()));
    }
    l_ << "</Camiones>";
}

void TExportacionDatos::exportar_Semis(int propietario, const QString &nombre_propietario)
{
    l_ << "<Semis>";
    const QList<int> cods = codigos({"select codigo from TR600011", "where propietario =" + entero(propietario)});
    for (int k = 0; k < cods.size(); ++k) {
        // Loads into semi, a different object from the truck's, and the owner's record stays
        // loaded as well; the three never overwrite one another.
        r_->semi.cargo(cods[k]);
        const semis_t &s = r_->semi;
        l_ << "<Semi>";
        campo("Matricula", escapo(s.matricula));
        campo("Propietario", nombre_propietario);
        campo("Marca", escapo(s.marca));
        campo("Modelo", escapo(s.modelo));
        campo("Chassis", escapo(s.chassis));
        campo("Ano", entero(s.ano));
        campo("Tipo", entero(s.tipo));
        campo("CapacidadArrastre", importe(s.arrastre));
        campo("CapacidadCarga", importe(s.cap_carga));
        campo("VolumenCarga", importe(s.vol_carga));
        l_ << "</Semi>";
        avanzo(Semis, k + 1, int(cods.size()));
    }
    l_ << "</Semis>";
}

void TExportacionDatos::exportar_relacion_camion_chofer_semi(const QString &matricula, int semi, int cod_chofer)
{
    // A truck with neither a semi-trailer nor a driver has nothing to relate. A driver alone
    // counts only if a document is known for that code, which the second test checks.
    if (semi == 0 && cod_chofer == 0)
        return;
    const QString documento = cod_chofer != 0 ? r_->documento_chofer.value(cod_chofer) : QString();
    if (semi == 0 && documento.isEmpty())
        return;
    const auto tag = [](const QString &t, const QString &v) { return "<" + t + ">" + v + "</" + t + ">"; };
    // The missing side is written as an empty element. A truck with semi-trailer 7 and driver 0
    // gives the truck's plate, the plate stored for 7 and an empty DocumentoChofer. A semi-trailer
    // code with no plate on record still gives a relation, with MatriculaSemi empty.
    relaciones_ << "<Relacion>" << tag("MatriculaCamion", escapo(matricula))
                << tag("MatriculaSemi", semi ? escapo(r_->matricula_semi.value(semi)) : QString())
                << tag("DocumentoChofer", escapo(documento)) << "</Relacion>";
}
