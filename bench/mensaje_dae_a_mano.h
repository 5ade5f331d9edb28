/*
 * Builds the XML in two phases that must stay in this order. First armo runs its selects through
 * filas, which copies each result into memory as Fila rows, and sorts them into hashes keyed by
 * code. Then it walks the manifest and writes the elements through Escritor, taking names and
 * codes from those hashes without running another select. A code missing from a catalogue hash
 * yields an empty element, while a missing company, CRT or goods line goes to falla, and the code
 * after such a call relies on it not returning.
 */
#pragma once
// The DAE message of a manifest in memory, built as a careful hand writes it
// for the same result: the master data it shows read once, in few selects
// (the company; the truck with its owner, the trailer with its owner and the
// drivers in one join; the CRTs with their three parties, their destination
// and the figures that tell a split CRT in one; their goods lines in one;
// the cities and the document types once each), every row read once and its
// values by position, and the document written with QXmlStreamWriter. None
// of the program's builders or formatters are used. Codes below 1 of
// cities, offices and operators name nothing (offices of the installation's
// own, negative, are read from TR600118).
#include <QBuffer>
#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QXmlStreamWriter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "banco_comun.h"
#include "core/dbconn.h"
#include "documents/mic.h"

namespace a_mano {

// One result row held apart from the query. Positions count from 0 in the order of the select list
// and are not range-checked, so adding or moving a column means renumbering the reads. A null
// reads as an empty text or 0, which is how rows absent from a left join show up.
struct Fila {
    std::vector<QVariant> v;
    QString s(int i) const { return v[size_t(i)].toString(); }
    int n(int i) const { return v[size_t(i)].toInt(); }
    double d(int i) const { return v[size_t(i)].toDouble(); }
};

// Every row of `sql`, each value read once by position.
inline std::vector<Fila> filas(QSqlQuery &q, const QString &sql)
{
    std::vector<Fila> r;
    if (!q.exec(sql))
        falla(sql + "\n" + q.lastError().text());
    // The column count belongs to the statement, so it is taken once before the rows are walked.
    const int columnas = q.record().count();
    while (q.next()) {
        Fila f;
        f.v.reserve(size_t(columnas));
        for (int i = 0; i < columnas; ++i)
            f.v.push_back(q.value(i));
        r.push_back(std::move(f));
    }
    // Frees the result so that the same query object can run the next statement; the rows are
    // already copied into r.
    q.finish();
    return r;
}

// Joins the codes for an `in (...)` list. A QSet has no fixed order, which does not matter there,
// and it drops duplicates. An empty set would give `in ()`, so callers test for that first or pass
// a set that cannot be empty.
inline QString lista(const QSet<int> &codigos)
{
    QStringList l;
    for (int c : codigos)
        l << QString::number(c);
    return l.join(',');
}

// Cuts first and trims afterwards, so leading blanks count towards the width: two blanks and "ABC"
// cut to 4 give "AB".
inline QString corto(const QString &t, int ancho) { return t.left(ancho).trimmed(); }
// Pads with blanks on the left up to the width: 1.5 with width 8 and one decimal becomes five
// blanks and "1.5". A longer number is kept whole, not cut.
inline QString num(double v, int ancho, int decimales)
{
    return QString::number(v, 'f', decimales).rightJustified(ancho, u' ');
}
// Pads with zeros to three digits: 32 becomes "032", 858 stays as it is.
inline QString tres(int v) { return QString::number(v).rightJustified(3, u'0'); }
// Dates arrive as a count of days from 30 December 1899, with 0 meaning no date. The cast drops
// any fraction of a day: 43831.75 gives "2020-01-01".
inline QString dia(double dias)
{
    return dias == 0 ? QString() : QDate(1899, 12, 30).addDays(qint64(dias)).toString("yyyy-MM-dd");
}
inline QString sn(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }

// Filled by position from five consecutive columns in armo, so the order of these members must
// follow the order of that column list. tipo_doc is a code still to be looked up in the document
// types.
struct Parte {
    QString nombre, direccion, documento;
    int pais = 0, tipo_doc = 0;
};
struct Crt {
    QString numero, destino;
    bool peligrosa = false, parcial = false;
    Parte consignatario, remitente, destinatario;
    // Position 0 of each row is the CRT code it was selected by, so these three columns are read
    // at 1, 2 and 3.
    std::vector<Fila> lineas;  // tipobulto, descripcion, moneda in line order
};

// Writes `<nombre>valor</nombre>` on a line of its own.
class Escritor {
public:
    // The writer appends straight into the caller's array, which must outlive this object.
    // Whatever the array held is replaced by the XML header, and this has to happen before the
    // buffer is opened in append mode.
    explicit Escritor(QByteArray &destino) : buffer_(&destino)
    {
        destino = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";  // the writer starts the next line
        buffer_.open(QIODevice::WriteOnly | QIODevice::Append);
        w_.setDevice(&buffer_);
        w_.setAutoFormatting(true);
        // Auto-formatting with an indent of 0 gives the line breaks without leading blanks.
        w_.setAutoFormattingIndent(0);
    }
    // The writer escapes the text itself, so values are passed raw.
    void e(const QString &nombre, const QString &valor = {}) { w_.writeTextElement(nombre, valor); }
    void abro(const QString &nombre) { w_.writeStartElement(nombre); }
    // An element with children: an empty one still closes on the next line.
    void cierro(bool vacio = false)
    {
        // Without this line break the end tag would follow the start tag on the same line. The
        // class does not track children, so the caller has to say whether it wrote any.
        if (vacio)
            w_.writeCharacters("\n");
        w_.writeEndElement();
    }
    QXmlStreamWriter &w() { return w_; }

private:
    // Declared before w_ so that it is destroyed after it: the writer never outlives its device.
    QBuffer buffer_;
    QXmlStreamWriter w_;
};

// The message of manifest `m` (in memory) sent by company `empresa`, at `momento`, under namespace `ns`;
// the catalogues read from the reference database `dna`.
inline QByteArray armo(DBConn &db, DBConn &dna, const mic_t &m, int empresa, const QDateTime &momento,
                       const QString &ns)
{
    // The country code that decides whether a party is local. CRT parties show their document only
    // when they are local; the representatives' foreign documents are shown only when the company
    // or the truck's owner is not.
    constexpr int kLocal = 858;
    // q reads the program's own tables; r reads the customs offices, the operators and the
    // document types from the reference database.
    QSqlQuery q(db.db()), r(dna.db());
    // Has to be set before a statement runs. It is enough here because filas goes through each
    // result once, from first to last.
    q.setForwardOnly(true);
    r.setForwardOnly(true);
    const auto numero = [](int c) { return QString::number(c); };

    // The company.
    const std::vector<Fila> emp =
        filas(q,
              "select e.nombre, e.direccion, e.pais, e.tipo_doc, e.nro_doc, d.tipo_doc_rep, d.nro_doc_rep, "
              "d.nro_doc_ext, d.oea from TR600110 e left join TR600010 d on d.codigo=e.codigo where e.codigo=" +
                  numero(empresa));
    // Only a missing TR600110 row ends here. A company without its TR600010 row still gives one
    // row, with positions 5 to 8 null.
    if (emp.empty())
        falla("a mano: no está la empresa");
    const Fila &E = emp.front();

    // The truck and its owner, the trailer and its owner, the drivers.
    const std::vector<Fila> veh =
        filas(q,
              "select c.matricula, c.ano, c.arrastre, p.nombre, p.pais, p.tipo_doc, p.nro_doc, p.tipo_doc_rep, "
              "p.nro_doc_rep, p.rol, s.codigo, s.tipo, s.matricula, ps.tipo_doc, ps.nro_doc, "
              "h.codigo, h.nombre, h.tipo_doc, h.nro_doc, h2.codigo, h2.nombre, h2.tipo_doc, h2.nro_doc "
              "from (select 1 as uno) x left join TR600005 c on c.codigo=" +
                  numero(m.camion) +
                  " left join TR600006 p on p.codigo=c.propietario left join TR600011 s on s.codigo=" + numero(m.semi) +
                  " left join TR600006 ps on ps.codigo=s.propietario left join TR600028 h on h.codigo=" +
                  numero(m.chofer) + " left join TR600028 h2 on h2.codigo=" + numero(m.segundoChofer));
    // Needs no test for emptiness: the one-row subselect on the left of the joins yields a row
    // even when no truck, trailer or driver is found. Positions: truck 0 to 2, its owner 3 to 9,
    // trailer 10 to 12, its owner 13 and 14, first driver 15 to 18, second driver 19 to 22.
    const Fila &V = veh.front();

    // The CRTs, their parties, destination and split figures; their goods lines.
    const bool con_crts =
        m.mic_aut != 1 && ((m.tipo_reg != "B" && (m.tipo_reg != "M" || m.crts_por_enviar())) || !m.numerado);
    QSet<int> codigos_crt;
    for (const Mic_CRT_t &c : m.crts)
        codigos_crt << c.cod_crt;
    QHash<int, Crt> crts;
    // con_crts is false whenever mic_aut is 1. Otherwise it is true while numerado is false; once
    // numbered, it is false for tipo_reg B, and for M when crts_por_enviar() says there are none.
    // The same flag guards the writing of the Conocimientos, which relies on what is read here.
    if (con_crts && !codigos_crt.isEmpty()) {
        const QString en = lista(codigos_crt);
        // arg replaces every %1, so each alias gives the same five columns. After the four leading
        // ones, k takes positions 4 to 8, r 9 to 13 and t 14 to 18, and the three split figures
        // come at 19 to 21.
        const QString parte = "%1.nombre, %1.direccion, %1.numerodocumento, %1.pais, %1.tipodocumento";
        for (const Fila &f : filas(q, "select c.codigo, c.numero, c.peligrosa, d.nombre, " + parte.arg("k") + ", " +
                                          parte.arg("r") + ", " + parte.arg("t") +
                                          ", (select count(*) from TR600008 a where a.cod_crt=c.codigo), "
                                          "(select sum(l.bultos) from TR600009 l where l.cod_crt=c.codigo), "
                                          "(select sum(b.bultos) from TR600003 b where b.numero=c.codigo) "
                                          "from TR600004 c left join TR600098 d on d.codigo=c.destino "
                                          "left join iclientes k on k.codigo=c.consignatario "
                                          "left join iclientes r on r.codigo=c.remitente "
                                          "left join iclientes t on t.codigo=c.destinatario where c.codigo in (" +
                                          en + ")")) {
            Crt c;
            c.numero = f.s(1);
            c.peligrosa = f.n(2) != 0;
            c.destino = f.s(3);
            // Same order as the aliases k, r and t in the select, as the loop steps five columns
            // per party: i = 1 reads the sender from 9 to 13.
            Parte *partes[] = {&c.consignatario, &c.remitente, &c.destinatario};
            for (int i = 0; i < 3; ++i)
                *partes[i] = Parte{f.s(4 + 5 * i), f.s(5 + 5 * i), f.s(6 + 5 * i), f.n(7 + 5 * i), f.n(8 + 5 * i)};
            // A CRT is split when two or more rows of TR600008 name it, or when the packages
            // placed in manifests differ from those of its goods lines: 4 of 10 is split, 10 of 10
            // in one manifest is not. Both sums are compared as whole thousandths, so that
            // floating-point residue in a sum does not count as a difference.
            c.parcial = f.n(19) >= 2 || std::llround(f.d(20) * 1000) != std::llround(f.d(21) * 1000);
            crts.insert(f.n(0), std::move(c));
        }
        // The order by linea matters: a goods row is found later by its place in the vector, not
        // by a line number. The rows are taken by non-const reference so that they can be moved.
        for (Fila &f : filas(q, "select numero, tipobulto, descripcion, moneda from TR600003 where numero in (" + en +
                                    ") order by numero, linea")) {
            auto i = crts.find(f.n(0));
            if (i != crts.end())
                i->lineas.push_back(std::move(f));
        }
        for (const Mic_CRT_t &c : m.crts) {
            const auto i = crts.constFind(c.cod_crt);
            if (i == crts.constEnd())
                falla("a mano: falta el CRT " + c.numero_crt);
            for (const Mic_linea_t &l : c.lineas)
                if (l.linea < 1 || l.linea > int(i->lineas.size()))
                    falla("a mano: el CRT " + i->numero + " no tiene la línea " + numero(l.linea));
        }
    }

    // The cities of the manifest and of its countries of passage.
    QSet<int> ciudades{m.ciudad_partida, m.ciudad_destino, m.ciudad_salida, m.ciudad_entrada};
    for (const pais_paso_t &p : m.Paises_Paso)
        ciudades << p.ciudad_entrada << p.ciudad_salida;
    // 0 means no city was given; without it the set may be empty, and then the select is skipped.
    ciudades.remove(0);
    QHash<int, std::pair<QString, QString>> ciudad;  // name, ISO code
    if (!ciudades.isEmpty())
        for (const Fila &f :
             filas(q, "select codigo, nombre, codigo_iso from TR600098 where codigo in (" + lista(ciudades) + ")"))
            ciudad.insert(f.n(0), {f.s(1), f.s(2)});

    // The customs offices and operators named.
    QSet<int> aduanas, propias, lugares;
    // The sign of the code chooses the table: 12 is looked up in DUA00002 through r, -3 in
    // TR600118 through q, and 0 is dropped. Both results go into the one hash oficina, where the
    // signs keep them from colliding.
    const auto oficina_de = [&](int c) {
        if (c > 0)
            aduanas << c;
        else if (c < 0)
            propias << c;
    };
    for (int c : {m.zezezi_entrada, m.zezezi_destino})
        oficina_de(c);
    lugares << m.lugar_op_entrada << m.lugar_op_destino;
    for (const pais_paso_t &p : m.Paises_Paso) {
        oficina_de(p.zezezi_entrada);
        oficina_de(p.zezezi_salida);
        lugares << p.lugar_entrada << p.lugar_salida;
    }
    lugares.remove(0);
    QHash<int, QString> oficina, operativo;
    if (!aduanas.isEmpty())
        for (const Fila &f :
             filas(r, "select codigo, Codigo_DNA from DUA00002 where codigo in (" + lista(aduanas) + ")"))
            oficina.insert(f.n(0), f.s(1));
    if (!propias.isEmpty())
        for (const Fila &f :
             filas(q, "select codigo, codigo_dna from TR600118 where codigo in (" + lista(propias) + ")"))
            oficina.insert(f.n(0), f.s(1));
    if (!lugares.isEmpty())
        for (const Fila &f :
             filas(r, "select codigo, codigo_dna from TR600099 where codigo in (" + lista(lugares) + ")"))
            operativo.insert(f.n(0), f.s(1));

    // The document types of everyone the message names.
    QSet<int> tipos{E.n(3), E.n(5), V.n(5), V.n(7), V.n(13), V.n(17), V.n(21)};
    // The CRT parties add their types to those of the company, owners and drivers. That initial
    // list always leaves at least one code in the set, even if it is 0, so the select below needs
    // no test for emptiness.
    for (const Crt &c : crts)
        tipos << c.consignatario.tipo_doc << c.remitente.tipo_doc << c.destinatario.tipo_doc;
    QHash<int, QString> doc;
    for (const Fila &f : filas(r, "select codigo, cod_doc from TR600112 where codigo in (" + lista(tipos) + ")"))
        doc.insert(f.n(0), f.s(1));

    // The document.
    QByteArray salida;
    salida.reserve(96 * 1024);
    // Each call on x appends to salida, so the order of the statements below is the order of the
    // elements in the message.
    Escritor x(salida);
    // Type O is not sent as such: RegistroTipo becomes M and OperacionTipo carries the O. The
    // carrier's elements and the two place names are then left out altogether, not written empty.
    const bool oficializacion = m.tipo_reg == "O";
    x.abro("DAE");
    // An attribute can only be written straight after its start element, before any child.
    x.w().writeAttribute("xmlns", ns);
    x.e("TipoDocumento", doc.value(E.n(5)));
    x.e("IdDocumento", E.s(6));
    x.e("FechaHoraDocumentoElectronico", momento.toString("yyyy-MM-dd'T'hh:mm:ss"));
    x.e("CodigoIntercambio", "WS_MANIFIESTO");
    x.abro("Objeto");
    x.abro("Manifiestos");
    x.abro("Manifiesto");
    x.e("TransporteTipo", numero(m.tipo_transp));
    x.e("ManifiestoTipo", numero(m.tipo));
    x.e("ManifiestoNumero", m.numero_dna);
    x.e("Recinto", m.deposito);
    // Without a date of its own the manifest takes the day of momento, written without dashes.
    x.e("FechaArribo", m.fecha_manif.isEmpty() ? momento.date().toString("yyyyMMdd") : m.fecha_manif);
    x.e("RegistroTipo", oficializacion ? QStringLiteral("M") : m.tipo_reg);
    if (m.mic_aut != 1 && !oficializacion) {
        x.e("AgenteTransportistaTipoDocumento", doc.value(E.n(3)));
        x.e("AgenteTransportistaDocumento", E.s(4));
    }
    for (const char *vacio : {"LugarPartidaCodigo", "LugarDestinoCodigo", "UltimoPuerto", "MedioTransporteMatricula",
                              "MedioTransporteNacionalidad", "Observacion", "MedioTransporteNombre"})
        x.e(vacio);
    x.e("OperacionTipo", oficializacion ? QStringLiteral("O") : QString());
    x.e("ManifiestoOriginalNumero", m.numero);
    if (!oficializacion) {
        x.e("AgenteTransportistaNombre", corto(E.s(0), 30));
        x.e("AgenteTransportistaPais", tres(E.n(2)));
        x.e("AgenteTransportistaDireccion", corto(E.s(1), 30));
        x.e("LugarPartida", corto(ciudad.value(m.ciudad_partida).first, 30));
        x.e("LugarDestino", corto(ciudad.value(m.ciudad_destino).first, 30));
    }
    x.e("ZezeziIngresoCodigo", m.zezezi_ingreso >= 1 ? tres(m.zezezi_ingreso) : QString());
    x.e("ZezeziSalidaCodigo", m.zezezi_partida >= 1 ? tres(m.zezezi_partida) : QString());
    x.e("FechaPasajeFrontera", dia(m.fecha_cruce));
    x.e("TractoraMatricula", V.s(0));
    // Needs both a trailer code in the manifest and a row found for it. The trailer's tipo then
    // chooses which one of the next two elements gets the plate: 0 fills SemiRemolqueMatricula,
    // anything else RemolqueMatricula.
    const bool con_semi = m.semi >= 1 && V.n(10) != 0;
    x.e("RemolqueMatricula", con_semi && V.n(11) != 0 ? V.s(12) : QString());
    x.e("SemiRemolqueMatricula", con_semi && V.n(11) == 0 ? V.s(12) : QString());
    x.e("TransportistaEfectivo", corto(V.s(3), 25));
    // The representative is named only when its document type differs from the company's own; the
    // numbers are not compared.
    const bool mismo_doc = E.n(5) == E.n(3);
    x.e("AgenteTransportistaRepresentanteTipoDoc", mismo_doc ? QString() : doc.value(E.n(5)));
    x.e("AgenteTransportistaRepresentanteDoc", mismo_doc ? QString() : E.s(6));
    x.e("PaisOrigenCodigo", tres(m.pais_origen));
    x.e("PaisDestinoCodigo", tres(m.pais_destino));
    const bool tipo7 = m.tipo_transp == 7;
    x.e("TransportistaEfectivoRepresentanteTipoDoc", tipo7 ? doc.value(V.n(7)) : QString());
    x.e("TransportistaEfectivoRepresentanteDoc", tipo7 ? V.s(8) : QString());
    x.e("TransportistaEfectivoTipoDocumento", doc.value(V.n(5)));
    x.e("TransportistaEfectivoDocumento", V.s(6));
    const bool dueno_semi = tipo7 && m.semi >= 1;
    x.e("RemolqueDuenoTipoDocumento", dueno_semi ? doc.value(V.n(13)) : QString());
    x.e("RemolqueDuenoDocumento", dueno_semi ? V.s(14) : QString());
    const bool sin_crts = m.crts.vacia();
    // With mic_aut 1 the CRTs are not sent, so the answer comes from lastre_aut; otherwise S means
    // that the manifest has no CRTs.
    x.e("Lastre", m.mic_aut == 1 ? sn(m.lastre_aut == 1) : sn(sin_crts));
    x.e("ConductorNombre", corto(V.s(16), 30));
    // contains, not value, because an unknown type must blank the number too: a document number
    // does not go out without its type.
    const bool doc_chofer = doc.contains(V.n(17));
    x.e("ConductorTipoDocumento", doc_chofer ? doc.value(V.n(17)).left(5) : QString());
    x.e("ConductorDocumento", doc_chofer ? V.s(18) : QString());
    x.e("FechaLlegadaPrevista", dia(m.fecha_llegada));
    x.e("PlazoOrigenDestino", numero(m.dias));
    // simplified collapses the blanks that empty route parts leave behind, before the cut to 100.
    x.e("RutaDescripcion", corto((m.ruta1 + " " + m.ruta2 + " " + m.ruta3).simplified(), 100));
    x.e("CiudadPartidaCodigo", ciudad.value(m.ciudad_partida).second);
    x.e("CiudadSalidaCodigo", ciudad.value(m.ciudad_salida).second);
    x.e("CiudadEntradaCodigo", ciudad.value(m.ciudad_entrada).second);
    x.e("ZezeziEntradaCodigo", oficina.value(m.zezezi_entrada));
    x.e("LugarOperativoEntradaCodigo", operativo.value(m.lugar_op_entrada));
    x.e("CiudadDestinoCodigo", ciudad.value(m.ciudad_destino).second);
    x.e("ZezeziDestinoCodigo", oficina.value(m.zezezi_destino));
    x.e("LugarOperativoDestinoCodigo", operativo.value(m.lugar_op_destino));
    for (const char *vacio :
         {"PaisTrasbordoCodigo", "CiudadTrasbordoCodigo", "ZezeziTrasbordoCodigo", "LugarOperativoTrasbordoCodigo"})
        x.e(vacio);
    x.e("TransitoAduanero", sn(m.transito));
    x.e("AgenteTransportistaRepresentanteDocExtranjero", E.n(2) == kLocal ? QString() : E.s(7).left(15));
    x.e("TransportistaEfectivoRepresentanteDocExtranjero", V.n(4) == kLocal ? QString() : V.s(9).left(15));
    // Figures above 1000 are divided by 1000, so 25000 and 25 are both written as 25.0; exactly
    // 1000 is left as it is.
    const double arrastre = V.d(2) > 1000 ? V.d(2) / 1000 : V.d(2);
    x.e("MedioTransporteCapacidadArrastre", num(arrastre, 8, 1));
    x.e("MedioTransporteAnoFabricacion", numero(V.n(1)));
    // The condition groups as (no CRTs or oea not 0), and only then is the number written.
    x.e("MicCelularSMS", sin_crts || E.n(8) != 0 ? m.celular : QString());
    // These elements exist only for messages dated from 5 October 2020. The test uses momento, not
    // today's date, so the same manifest gives a different message for an earlier moment.
    if (momento.date() >= QDate(2020, 10, 5)) {
        const bool segundo = m.segundoChofer >= 1 && V.n(19) != 0 && doc.contains(V.n(21));
        if (segundo) {
            x.e("ConductorNombre2", V.s(20));
            x.e("ConductorTipoDocumento2", doc.value(V.n(21)).left(5));
            x.e("ConductorDocumento2", V.s(22));
        }
        // The drivers count as occupants: 3 passengers with a second driver give 5. A second
        // driver whose document type is unknown is neither named nor counted.
        x.e("CantidadPasajeros", numero(m.cantidadPasajeros + 1 + (segundo ? 1 : 0)));
    }

    x.abro("Conocimientos");
    if (con_crts) {
        // Registered entries first by their number, the others after them in their order.
        std::vector<const Mic_CRT_t *> orden;
        for (const Mic_CRT_t &c : m.crts)
            orden.push_back(&c);
        // Entries without a number compare as INT_MAX and so go last; the stable sort keeps them
        // in manifest order. Numbers 0, 2, 0, 1 come out as 1, 2 and then the two zeros.
        std::stable_sort(orden.begin(), orden.end(), [](const Mic_CRT_t *a, const Mic_CRT_t *b) {
            return (a->numero_dna >= 1 ? a->numero_dna : INT_MAX) < (b->numero_dna >= 1 ? b->numero_dna : INT_MAX);
        });
        const QString consolidado = orden.size() >= 2 ? "S" : "N";
        // New entries continue from the highest number in use, so the two zeros of that example
        // get 003 and 004. Gaps are not filled: after 1 and 5 comes 6.
        int siguiente = 0;
        for (const Mic_CRT_t *e : orden)
            siguiente = std::max(siguiente, e->numero_dna);
        for (const Mic_CRT_t *e : orden) {
            const Crt &c = crts[e->cod_crt];
            x.abro("Conocimiento");
            x.e("ConocimientoNumeroSecuencial", tres(e->numero_dna >= 1 ? e->numero_dna : ++siguiente));
            x.e("ConocimientoOriginalNumero", e->numero_crt);
            x.e("PuertoEmbarque");
            const QString op = e->operacion.isEmpty() && e->numero_dna == 0 ? QStringLiteral("A") : e->operacion;
            x.e("RegistroTipo", op == "I" ? QString() : op);
            for (const char *vacio :
                 {"OperacionTipo", "ConocimientoTipo", "ConocimientoMasterNumero", "PuertoDescarga"})
                x.e(vacio);
            const Parte &k = c.consignatario;
            const bool local_k = k.pais == kLocal;
            x.e("ConsignatarioTipoDocumento", local_k ? doc.value(k.tipo_doc) : QString());
            x.e("ConsignatarioDocumento", local_k ? k.documento : QString());
            // The name is left out only for a local consignee with document type 2; a foreign one
            // has its name but no document.
            x.e("ConsignatarioNombre", local_k && k.tipo_doc == 2 ? QString() : corto(k.nombre, 60));
            x.e("EndosoLugar");
            x.e("MercaderiaDestino");
            for (const auto &[p, prefijo] : {std::pair{&c.remitente, "Remitente"}, {&c.destinatario, "Destinatario"}}) {
                const bool local = p->pais == kLocal;
                const QString n = QString::fromLatin1(prefijo);
                x.e(n + "TipoDocumento", local ? doc.value(p->tipo_doc) : QString());
                x.e(n + "Documento", local ? p->documento : QString());
                x.e(n + "Nombre", corto(p->nombre, 30));
                x.e(n + "Direccion", corto(p->direccion, 30));
            }
            x.e("MercaderiaDestinoFinal", corto(c.destino, 30));
            x.e("MercaderiaPeligrosa", sn(c.peligrosa));
            // Freight and insurance are summed from this manifest's lines, so a split CRT shows
            // only the share carried here.
            double flete = 0, seguro = 0;
            for (const Mic_linea_t &l : e->lineas) {
                flete += l.monto_flete;
                seguro += l.monto_seguro;
            }
            x.e("FleteMonto", num(flete, 15, 2));
            x.e("SeguroMonto", num(seguro, 15, 2));
            x.e("Consolidado", consolidado);
            x.e("Fraccionado", sn(c.parcial));
            x.abro("Lineas");
            for (const Mic_linea_t &l : e->lineas) {
                // Line numbers start at 1 and rows at 0. The range was checked when the CRTs were
                // read.
                const Fila &g = c.lineas[size_t(l.linea - 1)];
                x.abro("Linea");
                x.e("LineaNumero", tres(l.linea));
                x.e("RegistroTipo", l.operacion);
                x.e("PesoBruto", num(l.pesobruto, 17, 3));
                x.e("BultoTipo", g.s(1));
                x.e("BultoCantidad", num(l.bultos, 17, 3));
                x.e("Marcas");
                // A stored "&amp;" is turned back into "&" because the writer escapes it again;
                // otherwise it would go out doubled. Replacing before the cut makes the 250 count
                // real characters.
                x.e("MercaderiaDescripcion", corto(g.s(2).replace("&amp;", "&", Qt::CaseInsensitive), 250));
                for (const char *vacio :
                     {"DepositoFinalCodigo", "MercaderiaPeligrosaCodigo", "OperacionTipo", "ActaTexto"})
                    x.e(vacio);
                x.e("ValorDeclaradoImporte", num(l.valor, 16, 2));
                x.e("ValorDeclaradoMoneda", tres(g.n(3)));
                x.abro("ContenedoresLinea");
                for (const aso_linea_conten_t &a : l.Asoc_Cont) {
                    x.abro("ContenedorLinea");
                    x.e("ContenedorNumero", a.contenedor);
                    x.e("RegistroTipo", a.operacion);
                    x.e("CantidadBultos", num(a.bultos, 17, 3));
                    x.cierro();
                }
                x.cierro(l.Asoc_Cont.vacia());
                x.cierro();
            }
            x.cierro(e->lineas.vacia());
            x.abro("Imagenes");
            const mic_crt_imagen_t *im = e->imagenes.get_imagen_ultima();
            // The last image may be null, and one without an operation is not sent; the Imagenes
            // element is written in either case.
            const bool imagen = im && !im->operacion.isEmpty();
            if (imagen) {
                x.abro("Imagen");
                x.e("ImagenNumeroSecuencial", numero(im->secuencial));
                x.e("ImagenNumero", numero(im->imagen));
                x.e("RegistroTipo", im->operacion.toUpper());
                x.cierro();
            }
            x.cierro(!imagen);
            x.cierro();
        }
    }
    x.cierro(!con_crts || m.crts.vacia());

    // Entries can be skipped below, so an empty list is not the test for an empty element; algo
    // records whether one was really written.
    bool algo = false;
    x.abro("Contenedores");
    if (m.tipo_reg != "B")
        for (const Contenedor_t &c : m.Contenedores) {
            if (c.operacion.isEmpty())
                continue;
            algo = true;
            x.abro("Contenedor");
            x.e("ContenedorNumero", c.numero);
            x.e("RegistroTipo", c.operacion);
            x.e("Calificador", c.calificador);
            x.e("TamanoCodigo", c.tamano);
            x.e("CompletoCodigo", c.lleno ? "5" : "4");
            x.e("PesoBruto", num(c.Peso_Bruto, 17, 3));
            // All nine seal elements, Precinto1 to Precinto9, are written, the unused ones empty.
            for (int i = 0; i < 9; ++i)
                x.e("Precinto" + numero(i + 1), c.precinto[i].trimmed());
            x.e("DepositoDestinoCodigo");
            x.e("ManifiestoDestinoNumero");
            x.e("ManifiestoDestinoFechaSalida", "0");
            x.e("OperacionTipo");
            x.e("Observacion");
            x.cierro();
        }
    x.cierro(!algo);

    algo = false;
    x.abro("Precintos");
    const bool registrado = !m.numero_dna.isEmpty();
    if (!registrado || m.tipo_reg != "B")
        for (const precinto_t &p : m.Precintos) {
            // Once the manifest has a customs number each seal carries its own operation, and one
            // without any is skipped. Before that, a seal marked B is dropped and every other one
            // goes as A, whatever its operation.
            const QString op = registrado ? p.operacion : p.operacion == "B" ? QString() : QStringLiteral("A");
            if (op.isEmpty())
                continue;
            algo = true;
            x.abro("Precinto");
            x.e("PrecintoNumero", p.precinto);
            x.e("RegistroTipo", op);
            x.cierro();
        }
    x.cierro(!algo);

    x.abro("PaisesDePaso");
    // Counts from 1 as the sequence number, and a final 0 tells cierro that no country was
    // written.
    int i = 0;
    for (const pais_paso_t &p : m.Paises_Paso) {
        x.abro("PaisDePaso");
        x.e("PaisDePasoNumeroSecuencial", numero(++i));
        x.e("PaisDePasoCodigo", tres(p.pais));
        x.e("CiudadEntradaCodigo", ciudad.value(p.ciudad_entrada).second);
        x.e("ZezeziDeEntradaCodigo", oficina.value(p.zezezi_entrada));
        x.e("LugarOperativoEntradaCodigo", operativo.value(p.lugar_entrada));
        x.e("CiudadSalidaCodigo", ciudad.value(p.ciudad_salida).second);
        x.e("ZezeziSalidaCodigo", oficina.value(p.zezezi_salida));
        x.e("LugarOperativoSalidaCodigo", operativo.value(p.lugar_salida));
        x.e("RegistroTipo", p.operacion);
        x.cierro();
    }
    x.cierro(i == 0);
    x.cierro();  // Manifiesto
    x.cierro();  // Manifiestos
    x.cierro();  // Objeto
    x.cierro();  // DAE
    return salida;
}

}  // namespace a_mano
