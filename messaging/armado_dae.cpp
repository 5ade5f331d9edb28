/*
 * Builds the customs XML message of a manifest as a list of text lines. armo_mensaje_ws loads the
 * company and the manifest and hands them to armo_mensaje_cargado, which decides whether the CRTs
 * go, checks their lines, saves the marks of a first registration and then has MensajeDae and two
 * free functions append the elements in order. ArmadoDae keeps the look-ups of one build, so that
 * a code met twice is read once. The truck, trailer, owner, driver and CRT are read into the
 * shared registros_envio_t, and some of them are overwritten during the build, so the order of the
 * steps matters.
 */
#include "messaging/armado_dae.h"

#include <QHash>
#include <vector>

#include "core/ajustes.h"
#include "core/dberror.h"
#include "core/fechas.h"
#include "core/textos.h"
#include "core/vlx_query.h"
#include "documents/afectaciones_crt.h"
#include "documents/crt_descripciones.h"
#include "documents/crt_lin.h"
#include "documents/mic.h"
#include "documents/mic_tablas.h"
#include "masterdata/aduanas.h"
#include "masterdata/lugar_operativo.h"
#include "messaging/formato_dae.h"

using namespace formato_dae;

// Only the document types are read through the second connection; the other records use the first.
registros_envio_t::registros_envio_t(DBConn *db, DBConn *dna)
    : empresa(db),
      representante(db),
      crt(db),
      camion(db),
      semi(db),
      propietario(db),
      chofer(db),
      tipo_doc(dna),
      ciudades(db)
{}

namespace {

// Country code that decides which documents go: a CRT party of this country sends its document
// type and number, one of another country leaves them empty. The two foreign-document elements of
// the carrier and the truck's owner work the other way round.
constexpr int kPaisLocal = 858;

// The route: the three parts joined, trimmed, single blanks, control markers back.
QString texto_ruta(const mic_t &m)
{
    QString r = (m.ruta1 + " " + m.ruta2 + " " + m.ruta3).trimmed();
    // One pass can leave pairs behind: four blanks become two, and the next pass makes them one.
    // An empty middle part of the route leaves two blanks and closes up the same way.
    while (r.contains(QStringLiteral("  ")))
        r.replace(QStringLiteral("  "), QStringLiteral(" "));
    return convierto_controles("IN", r);
}

// The DAE namespace of the installation; refused while it is empty.
QString espacio_dae()
{
    const QString ns = ajustes::DAE_NAMESPACE.texto().trimmed();
    if (ns.isEmpty())
        throw AppError(
            "No se puede armar el mensaje del manifiesto: falta el espacio de nombres DAE de la aduana "
            "(ajuste " +
            ajustes::DAE_NAMESPACE.clave() + " del equipo).");
    return ns;
}

// Owner `codigo` into `p` (emptied when there is none).
void cargo_propietario(propietarios_t &p, int codigo)
{
    // Emptied first because codes below 1 load nothing, and the record would otherwise keep the
    // owner read before.
    p.inicializo();
    if (codigo >= 1)
        p.cargo(codigo);
}

// The goods description as the user typed it: the CRT keeps it with "&" as
// "&amp;", and the message escapes it once on the way out.
QString descripcion_tipeada(QString guardada) { return guardada.replace("&amp;", "&", Qt::CaseInsensitive); }

// What one build reads more than once, read once: document-type codes,
// cities, offices, operators and the CRTs (each CRT is read once, when its
// lines are checked); the parties of every CRT are read together. Codes that
// name nothing (0, and below 1 for cities and operators) are not looked up.
// Records are read into the send's own objects.
class ArmadoDae {
public:
    // Keeps references, not copies: the manifest and the send's records must outlive this object.
    ArmadoDae(const mic_t &m, registros_envio_t &r) : m_(m), r_(r) {}

    struct Parte {
        QString nombre, direccion, documento;
        int pais = 0, tipo_doc = 0;
    };
    struct LineaCrt {
        QString tipobulto, descripcion;
        int moneda = 0;
    };
    // What the message takes from a CRT. The goods lines are found by position: lineas[0] is the
    // one a manifest line calls 1.
    struct DatosCrt {
        QString numero;
        int consignatario = 0, remitente = 0, destinatario = 0, destino = 0;
        bool peligrosa = false;
        std::vector<LineaCrt> lineas;
    };

    QString doc_code(int tipo_doc)
    {
        // An empty answer is kept like any other, so a code without a text is not asked for again.
        auto i = docs_.find(tipo_doc);
        if (i == docs_.end())
            i = docs_.insert(tipo_doc, texto(r_.tipo_doc.doy_cod_doc_por_codigo(tipo_doc)));
        return *i;
    }

    struct Ciudad {
        QString nombre, iso;
    };
    // City `codigo`, read the first time.
    const Ciudad &ciudad(int codigo)
    {
        // A code below 1, or one that does not load, is kept as an empty city and not tried again.
        // The reference returned points into the hash, and a later insert may move it, so
        // nombre_ciudad and lugar copy what they need at once.
        auto i = ciudades_.find(codigo);
        if (i == ciudades_.end()) {
            Ciudad c;
            if (codigo >= 1 && r_.ciudades.CargoCiudad(codigo))
                c = {r_.ciudades.Nombre, r_.ciudades.Codigo_ISO};
            i = ciudades_.insert(codigo, c);
        }
        return *i;
    }
    QString nombre_ciudad(int codigo) { return ciudad(codigo).nombre; }
    QString lugar(int codigo) { return texto(ciudad(codigo).iso); }
    // The customs office's code (own offices have negative codes).
    QString oficina(int aduana)
    {
        auto i = oficinas_.find(aduana);
        // The test is for 0 and not for below 1, as with cities and operators: a negative code
        // names an office and has to be looked up.
        if (i == oficinas_.end())
            i = oficinas_.insert(aduana, aduana == 0 ? QString() : texto(aduanas->doy_CodigoDNA(aduana)));
        return *i;
    }
    QString operativo(int lugar_op)
    {
        auto i = operativos_.find(lugar_op);
        if (i == operativos_.end())
            i = operativos_.insert(lugar_op,
                                   lugar_op < 1 ? QString() : texto(lugar_operativo->doy_codigo_dna(lugar_op)));
        return *i;
    }

    // Party `codigo` of a CRT, as read with the others (empty when there is none).
    const Parte &parte(int codigo)
    {
        // Needs leo_partes to have run, since a code not found here becomes an empty party and is
        // not read. As that insert may move the others, finish with one party before asking for
        // the next, as escribo_conocimiento does.
        auto i = partes_.find(codigo);
        if (i == partes_.end())
            i = partes_.insert(codigo, Parte{});
        return *i;
    }

    // The consignees, senders and addressees of every CRT in one statement,
    // each value by position.
    void leo_partes()
    {
        QStringList codigos;
        // Takes the codes from crts_, which must be filled by now: operator[] would add an empty
        // CRT for a code it lacks. A party named by several CRTs enters the list once.
        for (const Mic_CRT_t &e : m_.crts)
            for (const DatosCrt &d = crts_[e.cod_crt]; int c : {d.consignatario, d.remitente, d.destinatario})
                if (c >= 1 && !codigos.contains(QString::number(c)))
                    codigos << QString::number(c);
        // With no party to read there is no statement, as an empty "in ()" is not valid SQL.
        if (codigos.isEmpty())
            return;
        TVlxQuery q(m_.db());
        q.Open({"select codigo, nombre, direccion, numerodocumento, pais, tipodocumento from iclientes",
                "where codigo in (" + codigos.join(',') + ")"});
        for (; !q.Eof(); q.Next())
            partes_.insert(q.Field(0).AsInteger(),
                           Parte{q.Field(1).AsString(), q.Field(2).AsString(), q.Field(3).AsString(),
                                 q.Field(4).AsInteger(), q.Field(5).AsInteger()});
        q.Close();
    }

    // Every manifest line must name a goods line its CRT has; checked before
    // anything is saved or written. The last CRT is loaded whole into the
    // send's CRT; the others are read together, their headers in one
    // statement and their lines in another.
    void verifico_lineas()
    {
        const Mic_CRT_t *ultimo = nullptr;
        QStringList otros;
        // Ends at the last CRT, which is then told from the others by its address, not its code.
        // It stays null when the manifest has no CRTs, and then nothing is loaded or refused.
        for (const Mic_CRT_t &e : m_.crts)
            ultimo = &e;
        for (const Mic_CRT_t &e : m_.crts)
            if (&e != ultimo)
                otros << QString::number(e.cod_crt);
        QHash<int, DatosCrt> leidos = leo_crts(otros);
        for (const Mic_CRT_t &e : m_.crts) {
            DatosCrt d;
            if (&e == ultimo) {
                crt_t &crt = r_.crt;
                crt.inicializo();
                if (!crt.cargo(e.cod_crt))
                    throw AppError("El CRT " + e.numero_crt + " del manifiesto " + m_.numero + " no existe.");
                d = DatosCrt{crt.Numero, crt.consignatario, crt.remitente, crt.destinatario, crt.destino, crt.peligrosa,
                             {}};
                // Filled by position, so that index i answers to manifest line i + 1, as it does
                // for the CRTs that leo_crts reads in line order.
                for (int i = 0; i < crt.Count(); ++i) {
                    const crt_lin_t *c = crt.get_item(i);
                    d.lineas.push_back({c->tipobulto, descripcion_tipeada(c->descripcionEnvio), c->moneda});
                }
            } else if (auto i = leidos.find(e.cod_crt); i != leidos.end()) {
                d = *i;
            } else {
                throw AppError("El CRT " + e.numero_crt + " del manifiesto " + m_.numero + " no existe.");
            }
            // Manifest lines count from 1: for a CRT with three goods lines, 1 to 3 pass, and 0 or
            // 4 stop the message. escribo_conocimiento indexes with linea - 1 and makes no test of
            // its own, so it relies on this one.
            for (const Mic_linea_t &l : e.lineas)
                if (l.linea < 1 || l.linea > int(d.lineas.size()))
                    throw AppError("El manifiesto " + m_.numero + " lleva la linea " + QString::number(l.linea) +
                                   " del CRT " + d.numero + ", que no tiene esa linea de mercaderia.");
            crts_.insert(e.cod_crt, std::move(d));
        }
        // Comes after the loop because it gathers the party codes from crts_, which is complete
        // only now.
        leo_partes();
    }

    // The headers and goods lines (in line order) of the CRTs `codigos`: the
    // columns the message shows, each value by position.
    QHash<int, DatosCrt> leo_crts(const QStringList &codigos) const
    {
        // A code without a header row is simply absent from the result; verifico_lineas turns that
        // absence into the refusal.
        QHash<int, DatosCrt> r;
        if (codigos.isEmpty())
            return r;
        const QString lista = codigos.join(',');
        TVlxQuery q(m_.db());
        q.Open({"select codigo, Numero, consignatario, remitente, destinatario, destino, peligrosa from " +
                    tabla_crt().tabla,
                "where codigo in (" + lista + ")"});
        for (; !q.Eof(); q.Next())
            r.insert(q.Field(0).AsInteger(), DatosCrt{q.Field(1).AsString(),
                                                      q.Field(2).AsInteger(),
                                                      q.Field(3).AsInteger(),
                                                      q.Field(4).AsInteger(),
                                                      q.Field(5).AsInteger(),
                                                      q.Field(6).AsInteger() == 1,
                                                      {}});
        q.Close();
        q.Open({"select numero, tipobulto, descripcion, moneda from " + campos_crt_lineas().tabla() +
                    " where numero in (" + lista + ")",
                "order by numero, linea"});
        // The statement's order puts the lines of a CRT in sequence, so appending is enough to
        // give each its position. A line whose header was not read is passed over.
        for (; !q.Eof(); q.Next()) {
            const auto i = r.find(q.Field(0).AsInteger());
            if (i != r.end())
                i->lineas.push_back(
                    {q.Field(1).AsString(), descripcion_tipeada(q.Field(2).AsString()), q.Field(3).AsInteger()});
        }
        q.Close();
        return r;
    }

    // Whether CRT `cod_crt` is split: it travels in two manifests or more,
    // or the stored manifests carry other than all its packages. Read for
    // every CRT of the manifest in one statement, on first use.
    bool parcial(int cod_crt)
    {
        // An empty map means nothing has been read yet; the first call fills it for the whole
        // manifest. The figures are the stored ones, not those of the manifest in memory. One
        // manifest carrying 6 of a CRT's 10 packages makes it split. So do two manifests with 5
        // each: the totals agree, but the count is 2.
        if (parciales_.isEmpty()) {
            QStringList codigos;
            for (const Mic_CRT_t &e : m_.crts)
                codigos << QString::number(e.cod_crt);
            TVlxQuery q(m_.db());
            q.Open({"select c.codigo, (select count(*) from TR600008 a where a.cod_crt=c.codigo),",
                    "(select sum(l.bultos) from TR600009 l where l.cod_crt=c.codigo),",
                    "(select sum(t.bultos) from TR600003 t where t.numero=c.codigo)",
                    "from TR600004 c where c.codigo in (" + codigos.join(',') + ")"});
            for (; !q.Eof(); q.Next())
                parciales_.insert(q.Field(0).AsInteger(),
                                  q.Field(1).AsInteger() >= 2 ||
                                      difieren_en_milesimos(q.Field(2).AsFloat(), q.Field(3).AsFloat()));
            q.Close();
        }
        // A CRT the statement did not return gives false.
        return parciales_.value(cod_crt);
    }

    void escribo_conocimiento(QStringList &l, Mic_CRT_t &e, const QString &consolidado);

private:
    const mic_t &m_;
    registros_envio_t &r_;
    QHash<int, QString> docs_;
    QHash<int, Parte> partes_;
    QHash<int, DatosCrt> crts_;
    QHash<int, bool> parciales_;
    QHash<int, Ciudad> ciudades_;
    QHash<int, QString> oficinas_, operativos_;
};

void ArmadoDae::escribo_conocimiento(QStringList &l, Mic_CRT_t &e, const QString &consolidado)
{
    // Relies on verifico_lineas having filled crts_. Both depend on the same con_crts switch in
    // armo_mensaje_cargado, so a CRT written here has been read and checked.
    const DatosCrt &d = crts_[e.cod_crt];
    l << QStringLiteral("<Conocimiento>");
    // numero_dna goes out unless it is 0; numero_armado takes its place until then.
    l << elemento("ConocimientoNumeroSecuencial", codigo3(e.numero_dna != 0 ? e.numero_dna : e.numero_armado));
    l << elemento("ConocimientoOriginalNumero", texto(e.numero_crt));
    l << elemento("PuertoEmbarque");
    // A CRT with neither an operation nor a numero_dna goes as "A". This is set on the manifest's
    // own record, not on a copy, so the caller finds it there after the build. An "I" stays on the
    // record, but its RegistroTipo gets no value.
    if (e.operacion != "I" && e.operacion.isEmpty() && e.numero_dna == 0)
        e.operacion = "A";
    l << elemento("RegistroTipo", e.operacion == "I" ? QString() : texto(e.operacion));
    l << elemento("OperacionTipo") << elemento("ConocimientoTipo") << elemento("ConocimientoMasterNumero")
      << elemento("PuertoDescarga");

    const Parte &consignatario = parte(d.consignatario);
    // A foreign consignee goes by name, without document. A local one sends the document, and the
    // name as well unless its document type is 2.
    const bool local_c = consignatario.pais == kPaisLocal;
    l << elemento("ConsignatarioTipoDocumento", local_c ? doc_code(consignatario.tipo_doc) : QString());
    l << elemento("ConsignatarioDocumento", local_c ? texto(consignatario.documento) : QString());
    l << elemento("ConsignatarioNombre",
                  local_c && consignatario.tipo_doc == 2 ? QString() : texto(consignatario.nombre, 60));
    l << elemento("EndosoLugar") << elemento("MercaderiaDestino");

    // The prefix makes the element names, "Remitente" giving RemitenteTipoDocumento and so on,
    // with the sender's four elements ahead of the addressee's. Here the name goes whatever the
    // country or document type, unlike the consignee's.
    for (const auto &[codigo, prefijo] : {std::pair{d.remitente, "Remitente"}, {d.destinatario, "Destinatario"}}) {
        const Parte &p = parte(codigo);
        const bool local = p.pais == kPaisLocal;
        const QString n = QString::fromLatin1(prefijo);
        l << elemento(n + "TipoDocumento", local ? doc_code(p.tipo_doc) : QString());
        l << elemento(n + "Documento", local ? texto(p.documento) : QString());
        l << elemento(n + "Nombre", texto(p.nombre, 30));
        l << elemento(n + "Direccion", texto(p.direccion, 30));
    }
    l << elemento("MercaderiaDestinoFinal", texto(nombre_ciudad(d.destino), 30));
    l << elemento("MercaderiaPeligrosa", sn(d.peligrosa));
    l << elemento("FleteMonto", decimal(e.monto_flete(), 15, 2));
    l << elemento("SeguroMonto", decimal(e.monto_seguro(), 15, 2));
    l << elemento("Consolidado", consolidado);
    l << elemento("Fraccionado", sn(parcial(e.cod_crt)));

    l << QStringLiteral("<Lineas>");
    for (const Mic_linea_t &li : e.lineas) {
        const LineaCrt &c = d.lineas[size_t(li.linea - 1)];  // checked before the build
        l << QStringLiteral("<Linea>");
        l << elemento("LineaNumero", relleno_ceros(QString::number(li.linea), 3));
        l << elemento("RegistroTipo", texto(li.operacion));
        l << elemento("PesoBruto", decimal(li.pesobruto, 17, 3));
        l << elemento("BultoTipo", texto(c.tipobulto));
        l << elemento("BultoCantidad", decimal(li.bultos, 17, 3));
        l << elemento("Marcas");
        l << elemento("MercaderiaDescripcion", texto(c.descripcion, 250));
        l << elemento("DepositoFinalCodigo") << elemento("MercaderiaPeligrosaCodigo") << elemento("OperacionTipo")
          << elemento("ActaTexto");
        l << elemento("ValorDeclaradoImporte", decimal(li.valor, 16, 2));
        l << elemento("ValorDeclaradoMoneda", codigo3(c.moneda));
        l << QStringLiteral("<ContenedoresLinea>");
        for (const aso_linea_conten_t &a : li.Asoc_Cont) {
            l << QStringLiteral("<ContenedorLinea>");
            l << elemento("ContenedorNumero", texto(a.contenedor));
            l << elemento("RegistroTipo", texto(a.operacion));
            l << elemento("CantidadBultos", decimal(a.bultos, 17, 3));
            l << QStringLiteral("</ContenedorLinea>");
        }
        l << QStringLiteral("</ContenedoresLinea>");
        l << QStringLiteral("</Linea>");
    }
    l << QStringLiteral("</Lineas>");

    l << QStringLiteral("<Imagenes>");
    // One image at most is sent, the one get_imagen_ultima gives, and only while it has an
    // operation. The null test has to come first; with no image the Imagenes block is still opened
    // and closed.
    if (const mic_crt_imagen_t *im = e.imagenes.get_imagen_ultima(); im && !im->operacion.isEmpty()) {
        l << QStringLiteral("<Imagen>");
        l << elemento("ImagenNumeroSecuencial", QString::number(im->secuencial));
        l << elemento("ImagenNumero", QString::number(im->imagen));
        l << elemento("RegistroTipo", texto(im->operacion.toUpper()));
        l << QStringLiteral("</Imagen>");
    }
    l << QStringLiteral("</Imagenes>");
    l << QStringLiteral("</Conocimiento>");
}

void escribo_contenedores(const mic_t &m, QStringList &l)
{
    l << QStringLiteral("<Contenedores>");
    // A manifest with tipo_reg "B" sends the block without containers. In the others, a container
    // with no operation has nothing to tell and is skipped.
    if (m.tipo_reg != "B") {
        for (const Contenedor_t &c : m.Contenedores) {
            if (c.operacion.isEmpty())
                continue;
            l << QStringLiteral("<Contenedor>");
            l << elemento("ContenedorNumero", texto(c.numero));
            l << elemento("RegistroTipo", texto(c.operacion));
            l << elemento("Calificador", texto(c.calificador));
            l << elemento("TamanoCodigo", texto(c.tamano));
            l << elemento("CompletoCodigo", c.lleno ? "5" : "4");
            l << elemento("PesoBruto", decimal(c.Peso_Bruto, 17, 3));
            // Nine seal elements go for each container, used or not: index 0 gives Precinto1 and
            // index 8 Precinto9. c.precinto must therefore hold nine places.
            for (int i = 0; i < 9; ++i)
                l << elemento("Precinto" + QString::number(i + 1), texto(normalizo_nro_documento(c.precinto[i])));
            l << elemento("DepositoDestinoCodigo") << elemento("ManifiestoDestinoNumero")
              << elemento("ManifiestoDestinoFechaSalida", "0") << elemento("OperacionTipo") << elemento("Observacion");
            l << QStringLiteral("</Contenedor>");
        }
    }
    l << QStringLiteral("</Contenedores>");
}

void escribo_precintos_y_paises(const mic_t &m, QStringList &l, ArmadoDae &a)
{
    // Before registration every seal is new to customs (one removed before
    // then was never told); a registered manifest sends the seals it has
    // not been answered about, each with its own operation.
    l << QStringLiteral("<Precintos>");
    const bool registrado = !m.numero_dna.isEmpty();
    // A registered manifest with tipo_reg "B" sends no seals; one not registered yet still goes
    // through them.
    if (!registrado || m.tipo_reg != "B") {
        for (const precinto_t &p : m.Precintos) {
            // Three cases: once registered, the seal's own operation; before that, nothing for a
            // seal marked "B" and "A" for any other. A seal marked "M" thus goes as "M" after
            // registration and as "A" before it.
            const QString op = registrado ? p.operacion : p.operacion == "B" ? QString() : QStringLiteral("A");
            if (op.isEmpty())
                continue;
            l << QStringLiteral("<Precinto>");
            l << elemento("PrecintoNumero", texto(p.precinto));
            l << elemento("RegistroTipo", texto(op));
            l << QStringLiteral("</Precinto>");
        }
    }
    l << QStringLiteral("</Precintos>");

    l << QStringLiteral("<PaisesDePaso>");
    // The countries are numbered from 1 in list order. Unlike containers and seals they go
    // whatever their operation or the manifest's tipo_reg, an empty operation included.
    int i = 0;
    for (const pais_paso_t &p : m.Paises_Paso) {
        l << QStringLiteral("<PaisDePaso>");
        l << elemento("PaisDePasoNumeroSecuencial", QString::number(++i));
        l << elemento("PaisDePasoCodigo", codigo3(p.pais));
        l << elemento("CiudadEntradaCodigo", a.lugar(p.ciudad_entrada));
        l << elemento("ZezeziDeEntradaCodigo", a.oficina(p.zezezi_entrada));
        l << elemento("LugarOperativoEntradaCodigo", a.operativo(p.lugar_entrada));
        l << elemento("CiudadSalidaCodigo", a.lugar(p.ciudad_salida));
        l << elemento("ZezeziSalidaCodigo", a.oficina(p.zezezi_salida));
        l << elemento("LugarOperativoSalidaCodigo", a.operativo(p.lugar_salida));
        l << elemento("RegistroTipo", texto(p.operacion));
        l << QStringLiteral("</PaisDePaso>");
    }
    l << QStringLiteral("</PaisesDePaso>");
}

}  // namespace

void armado_dae_t::armo_mensaje_ws(mic_t &m, empresa_t &emp, const QString &nombre_empresa, int codigo, QStringList &l)
{
    // Called for its refusal alone, and the value is dropped: armo_mensaje_cargado reads it again.
    // Asking here stops the send before the company or the manifest is read.
    espacio_dae();

    // 1-3. The company and the manifest; nothing is written or saved unless both load.
    const int cod_empresa = emp.doy_codigo(nombre_empresa);
    if (cod_empresa == 0 || !emp.cargo(cod_empresa))
        throw AppError("No se encontro la empresa \"" + nombre_empresa + "\" para armar el mensaje del manifiesto.");
    // The caller's manifest is emptied and read afresh by code, so the message is built from what
    // is stored and not from what the object held.
    m.inicializo();
    if (!m.cargo(codigo))
        throw AppError("No se encontro el manifiesto " + QString::number(codigo) + " para armar su mensaje.");
    armo_mensaje_cargado(m, emp, l);
}

namespace {

// One build of the message of manifest `m` sent by company `e`.
struct MensajeDae {
    mic_t &m;
    const empresa_t &e;
    QStringList &l;
    ArmadoDae &a;
    registros_envio_t &r;
    // Taken once per build, so the header's stamp, the default arrival date and the date test in
    // segundo_conductor agree even when midnight passes meanwhile.
    QDateTime momento;
    // Set when the manifest came with tipo_reg "O". RegistroTipo then goes as "M", and the
    // carrier's document, name, country and address and the two place names stay out.
    bool oficializacion = false;
    // Copied before marcar_como_alta runs, so RegistroTipo shows the value the manifest came with,
    // whatever the marks do to it.
    QString tipo_reg_guardado;

    void cabecera(const QString &ns);
    void elementos_1_a_8();
    void elementos_9_a_20();
    void vehiculos_y_propietarios();
    void conductor_y_recorrido();
    void segundo_conductor();
    void conocimientos(bool con_crts);
};

void MensajeDae::cabecera(const QString &ns)
{
    // Empties the caller's list, so this must be the first step to write: lines added earlier
    // would be lost.
    l.clear();
    l << R"(<?xml version="1.0" encoding="utf-8" ?>)";
    // The namespace stands between double quotes, and a quote inside it would end the attribute;
    // hence the &quot;.
    l << "<DAE xmlns=\"" + texto(ns).replace(u'"', QStringLiteral("&quot;")) + "\">";
    l << elemento("TipoDocumento", a.doc_code(e.tipo_doc_rep));
    l << elemento("IdDocumento", texto(e.nro_doc_rep));
    l << elemento("FechaHoraDocumentoElectronico",
                  formato_fecha(momento, "yyyy-MM-dd") + "T" + formato_fecha(momento, "hh:nn:ss"));
    l << QStringLiteral("<CodigoIntercambio>WS_MANIFIESTO</CodigoIntercambio>");
    // Objeto and Manifiestos stay open, like DAE, until armo_mensaje_cargado closes them after the
    // last element.
    l << QStringLiteral("<Objeto>") << QStringLiteral("<Manifiestos>");
}

void MensajeDae::elementos_1_a_8()
{
    l << QStringLiteral("<Manifiesto>");
    l << elemento("TransporteTipo", QString::number(m.tipo_transp));
    l << elemento("ManifiestoTipo", QString::number(m.tipo));
    l << elemento("ManifiestoNumero", texto(m.numero_dna));
    l << elemento("Recinto", texto(m.deposito));
    // The build's own day fills in for an empty fecha_manif in the message alone; the manifest
    // keeps it empty.
    l << elemento("FechaArribo",
                  m.fecha_manif.isEmpty() ? formato_fecha(momento.date(), "yyyyMMdd") : texto(m.fecha_manif));
    l << elemento("RegistroTipo", oficializacion ? QStringLiteral("M") : texto(tipo_reg_guardado));
    // The carrier's document is held back both for mic_aut 1 and for an "O" manifest, while its
    // name, country and address in elementos_9_a_20 depend on the "O" alone.
    if (m.mic_aut != 1 && !oficializacion) {
        l << elemento("AgenteTransportistaTipoDocumento", a.doc_code(e.tipo_doc));
        l << elemento("AgenteTransportistaDocumento", texto(e.nro_doc));
    }
}

void MensajeDae::elementos_9_a_20()
{
    for (const char *vacio : {"LugarPartidaCodigo", "LugarDestinoCodigo", "UltimoPuerto", "MedioTransporteMatricula",
                              "MedioTransporteNacionalidad", "Observacion", "MedioTransporteNombre"})
        l << elemento(vacio);
    l << elemento("OperacionTipo", m.tipo_reg == "O" ? QStringLiteral("O") : QString());
    l << elemento("ManifiestoOriginalNumero", texto(m.numero));
    if (!oficializacion) {
        l << elemento("AgenteTransportistaNombre", texto(e.nombre, 30));
        l << elemento("AgenteTransportistaPais", codigo3(e.pais));
        l << elemento("AgenteTransportistaDireccion", texto(e.direccion, 30));
        l << elemento("LugarPartida", texto(a.nombre_ciudad(m.ciudad_partida), 30));
        l << elemento("LugarDestino", texto(a.nombre_ciudad(m.ciudad_destino), 30));
    }
    // These two offices go as the manifest has them, without the look-up of `oficina`; anything
    // below 1 gives no value.
    l << elemento("ZezeziIngresoCodigo", m.zezezi_ingreso >= 1 ? codigo3(m.zezezi_ingreso) : QString());
    l << elemento("ZezeziSalidaCodigo", m.zezezi_partida >= 1 ? codigo3(m.zezezi_partida) : QString());
    l << elemento("FechaPasajeFrontera", fecha(m.fecha_cruce));
    // Emptied even when there is no truck: the record may hold one from before, and later steps
    // take the owner, the hauling capacity and the year from it.
    r.camion.inicializo();
    if (m.camion >= 1)
        r.camion.cargo(m.camion);
    l << elemento("TractoraMatricula", texto(r.camion.matricula));
}

// The trailer, the truck's owner and the representatives, the trailer's
// owner. The trailer's owner is read first, the truck's last: the owner
// record keeps the truck's, whose foreign document goes further on.
void MensajeDae::vehiculos_y_propietarios()
{
    r.semi.inicializo();
    const bool con_semi = m.semi >= 1 && r.semi.cargo(m.semi);
    // `tipo` picks one element of the two: 0 puts the plate in SemiRemolqueMatricula, any other
    // value in RemolqueMatricula. When no trailer was loaded both go without a plate.
    l << elemento("RemolqueMatricula", con_semi && r.semi.tipo != 0 ? texto(r.semi.matricula) : QString());
    l << elemento("SemiRemolqueMatricula", con_semi && r.semi.tipo == 0 ? texto(r.semi.matricula) : QString());

    // Transport type 7 adds the representative of the truck's owner and, if there is a trailer,
    // the document of the trailer's owner. Other types give those elements no value.
    const bool tipo7 = m.tipo_transp == 7;
    const bool dueno_semi = tipo7 && m.semi >= 1;
    QString tipo_doc_dueno_semi, doc_dueno_semi;
    // Kept as texts because the next cargo_propietario writes over the same record, while their
    // elements come at the end of this method.
    if (dueno_semi) {
        cargo_propietario(r.propietario, r.semi.propietario);
        tipo_doc_dueno_semi = a.doc_code(r.propietario.tipo_doc);
        doc_dueno_semi = texto(r.propietario.nro_doc);
    }

    cargo_propietario(r.propietario, r.camion.propietario);
    l << elemento("TransportistaEfectivo", texto(r.propietario.nombre, 25));
    const bool mismo_doc = e.tipo_doc_rep == e.tipo_doc;
    l << elemento("AgenteTransportistaRepresentanteTipoDoc", mismo_doc ? QString() : a.doc_code(e.tipo_doc_rep));
    l << elemento("AgenteTransportistaRepresentanteDoc", mismo_doc ? QString() : texto(e.nro_doc_rep));
    l << elemento("PaisOrigenCodigo", codigo3(m.pais_origen));
    l << elemento("PaisDestinoCodigo", codigo3(m.pais_destino));
    l << elemento("TransportistaEfectivoRepresentanteTipoDoc",
                  tipo7 ? a.doc_code(r.propietario.tipo_doc_rep) : QString());
    l << elemento("TransportistaEfectivoRepresentanteDoc", tipo7 ? texto(r.propietario.nro_doc_rep) : QString());
    l << elemento("TransportistaEfectivoTipoDocumento", a.doc_code(r.propietario.tipo_doc));
    l << elemento("TransportistaEfectivoDocumento", texto(r.propietario.nro_doc));
    l << elemento("RemolqueDuenoTipoDocumento", tipo_doc_dueno_semi);
    l << elemento("RemolqueDuenoDocumento", doc_dueno_semi);
}

// The ballast flag, the driver, the trip and its places, the truck's figures.
void MensajeDae::conductor_y_recorrido()
{
    // This asks whether the manifest has CRTs, not whether the message carries them: a header
    // change sent without its CRTs is still not in ballast. With mic_aut 1 the stored lastre_aut
    // decides instead.
    const bool sin_crts = m.crts.vacia();
    l << elemento("Lastre", m.mic_aut == 1 ? sn(m.lastre_aut == 1) : sn(sin_crts));

    r.chofer.inicializo();
    if (m.chofer >= 1)
        r.chofer.cargo(m.chofer);
    l << elemento("ConductorNombre", texto(r.chofer.nombre, 30));
    r.tipo_doc.inicializo();
    // The driver's document goes only if its type can be loaded; otherwise type and number are
    // both left empty, though the name still goes.
    const bool doc_chofer = r.chofer.tipo_doc >= 1 && r.tipo_doc.Cargo(r.chofer.tipo_doc);
    l << elemento("ConductorTipoDocumento", doc_chofer ? texto(r.tipo_doc.Cod_Doc.left(5)) : QString());
    l << elemento("ConductorDocumento", doc_chofer ? texto(r.chofer.nro_doc) : QString());
    l << elemento("FechaLlegadaPrevista", fecha(m.fecha_llegada));
    l << elemento("PlazoOrigenDestino", QString::number(m.dias));
    l << elemento("RutaDescripcion", texto(texto_ruta(m), 100));
    l << elemento("CiudadPartidaCodigo", a.lugar(m.ciudad_partida));
    l << elemento("CiudadSalidaCodigo", a.lugar(m.ciudad_salida));
    l << elemento("CiudadEntradaCodigo", a.lugar(m.ciudad_entrada));
    l << elemento("ZezeziEntradaCodigo", a.oficina(m.zezezi_entrada));
    l << elemento("LugarOperativoEntradaCodigo", a.operativo(m.lugar_op_entrada));
    l << elemento("CiudadDestinoCodigo", a.lugar(m.ciudad_destino));
    l << elemento("ZezeziDestinoCodigo", a.oficina(m.zezezi_destino));
    l << elemento("LugarOperativoDestinoCodigo", a.operativo(m.lugar_op_destino));
    for (const char *vacio :
         {"PaisTrasbordoCodigo", "CiudadTrasbordoCodigo", "ZezeziTrasbordoCodigo", "LugarOperativoTrasbordoCodigo"})
        l << elemento(vacio);
    l << elemento("TransitoAduanero", sn(m.transito));
    l << elemento("AgenteTransportistaRepresentanteDocExtranjero",
                  e.pais == kPaisLocal ? QString() : texto(e.nro_doc_ex.left(15)));
    // r.propietario must still be the truck's owner, as vehiculos_y_propietarios left it; loading
    // another owner between the two steps would send the wrong one.
    l << elemento("TransportistaEfectivoRepresentanteDocExtranjero",
                  r.propietario.pais == kPaisLocal ? QString() : texto(r.propietario.rol.left(15)));
    // A figure above 1000 is divided by 1000, so 45000 and 45 both go out as 45; 1000 itself is
    // left as it is.
    const double arrastre = r.camion.arrastre > 1000 ? r.camion.arrastre / 1000 : r.camion.arrastre;
    l << elemento("MedioTransporteCapacidadArrastre", decimal(arrastre, 8, 1));
    l << elemento("MedioTransporteAnoFabricacion", QString::number(r.camion.ano));
    l << elemento("MicCelularSMS", sin_crts || e.oea ? texto(m.celular) : QString());
}

// The second driver and the passengers, from 5 October 2020 on.
void MensajeDae::segundo_conductor()
{
    // Written as year, month and day, the dates compare as texts in calendar order. Before that
    // day neither the second driver nor the passenger count goes.
    if (formato_fecha(momento.date(), "yyyyMMdd") < "20201005")
        return;
    bool segundo = false;
    if (m.segundoChofer >= 1) {
        // Uses the same two records as the first driver, whose elements conductor_y_recorrido must
        // already have written.
        r.chofer.inicializo();
        r.tipo_doc.inicializo();
        // The second driver counts only when the record and its document type both load. Otherwise
        // the three elements are left out and the person is not added to the count below.
        segundo = r.chofer.cargo(m.segundoChofer) && r.chofer.tipo_doc >= 1 && r.tipo_doc.Cargo(r.chofer.tipo_doc);
    }
    if (segundo) {
        l << elemento("ConductorNombre2", texto(r.chofer.nombre));
        l << elemento("ConductorTipoDocumento2", texto(r.tipo_doc.Cod_Doc.left(5)));
        l << elemento("ConductorDocumento2", texto(r.chofer.nro_doc));
    }
    // Drivers are included: 2 passengers give 3 with one driver and 4 with a second.
    l << elemento("CantidadPasajeros", QString::number(m.cantidadPasajeros + 1 + (segundo ? 1 : 0)));
}

// The CRTs in message order.
void MensajeDae::conocimientos(bool con_crts)
{
    l << QStringLiteral("<Conocimientos>");
    if (con_crts) {
        // Every CRT of the message gets the same letter: one alone gives "N", two or more "S".
        const QString consolidado = m.crts.Count() >= 2 ? "S" : "N";
        // Sorts the manifest's own list, which keeps this order after the build. What was read of
        // each CRT is found by code, so the new order does not disturb it.
        m.crts.ordenar_por_nro_dna();
        for (Mic_CRT_t &c : m.crts)
            a.escribo_conocimiento(l, c, consolidado);
    }
    l << QStringLiteral("</Conocimientos>");
}

}  // namespace

namespace {

// Whether the stored manifest `m` is no longer the version `m` was loaded with.
bool cambio_al_guardar(const mic_t &m)
{
    const QString v = tablas_mic::cabezal().columna_version();
    // With no version column, or a negative version in `m`, there is nothing to compare; false
    // makes the caller pass the save's own error on.
    if (v.isEmpty() || m.version() < 0)
        return false;
    TVlxQuery q(m.db());
    q.Open({"select " + v + " from TR600007 where codigo=" + QString::number(m.id())});
    // A row that is gone counts as changed too. For a manifest loaded at version 4, a stored 5
    // means another save came between; a stored 4 means this one failed for some other reason.
    const bool cambio = q.Eof() || q.Field(0).AsInteger() != m.version();
    q.Close();
    return cambio;
}

}  // namespace

void armado_dae_t::armo_mensaje_cargado(mic_t &m, const empresa_t &emp, QStringList &l)
{
    const QString ns = espacio_dae();
    ArmadoDae a(m, r_);
    // Filled by position, so the fields of MensajeDae must keep this order.
    MensajeDae d{m, emp, l, a, r_, reloj(), m.tipo_reg == "O", m.tipo_reg};

    // 5 (decided first): the CRT switch, and the lines checked while nothing is saved yet.
    // A header change carries the CRTs too when any of them, their lines,
    // images or line-container associations has something pending: one
    // message tells customs everything the manifest has to tell.
    bool con_crts = m.tipo_reg != "B" && (m.tipo_reg != "M" || m.crts_por_enviar());
    // A first registration takes the CRTs even where the line above gave false, as with tipo_reg
    // "M" and nothing pending.
    const bool alta = !m.numerado;
    if (alta)
        con_crts = true;
    // Has the last word, so it must stay after the test of `alta`: with mic_aut 1 the CRTs stay
    // out even of a first registration.
    if (m.mic_aut == 1)
        con_crts = false;
    if (con_crts)
        a.verifico_lineas();
    if (alta && !m.marcado_como_alta()) {
        // Only the rows the marks change are written (the rows as loaded
        // just before): a first registration sent again rewrites nothing.
        mic_t::Filas guardadas = m.filas();
        // The copy of the rows has to be taken before this call; taken after, it would hold the
        // marks already and show no difference to save.
        m.marcar_como_alta();
        try {
            // Saved before the first line is written: if this throws, `l` is still as the caller
            // gave it.
            m.salvo(false, guardadas);
        } catch (const AppError &) {
            // A save of another workstation that began before this send's
            // claim, and committed since: nothing was sent, and the manifest
            // can be sent again as it is stored now.
            if (!cambio_al_guardar(m))
                throw;
            throw AppError(
                "cambió en otro puesto mientras se preparaba este envío, y no se envió nada a aduana. Puede "
                "enviarlo de nuevo: irá como quedó guardado.");
        }
    }

    // The order of these calls is the order of the elements, and the shared records depend on it
    // as well: the truck loaded in elementos_9_a_20 gives vehiculos_y_propietarios its owner, that
    // owner is used in conductor_y_recorrido, and segundo_conductor then replaces the driver.
    d.cabecera(ns);
    d.elementos_1_a_8();   // 4
    d.elementos_9_a_20();  // 6
    d.vehiculos_y_propietarios();
    d.conductor_y_recorrido();
    d.segundo_conductor();
    d.conocimientos(con_crts);   // 7
    // Containers, seals and transit countries do not depend on con_crts, so a header change sent
    // without CRTs still carries them.
    escribo_contenedores(m, l);  // 8-9
    escribo_precintos_y_paises(m, l, a);
    // A manifest with no OEA object, or an empty one, adds nothing. Otherwise its whole XML goes
    // in as one entry, so an entry of `l` need not be a single element.
    if (m.OEA && m.OEA->Count() > 0)
        l << m.OEA->Xml().trimmed();
    // Closes what elementos_1_a_8 and cabecera opened, innermost first.
    l << QStringLiteral("</Manifiesto>");
    l << QStringLiteral("</Manifiestos>") << QStringLiteral("</Objeto>") << QStringLiteral("</DAE>");
}
