// The manifest's small operations by code: state and flag setters, image
// fields, clearing references to master data, look-ups, the customs error rows
// and the print type.
#include "core/campos.h"
#include "core/consultas_sql.h"
#include "core/fechas.h"
#include "documents/mic.h"
#include "documents/mic_tablas.h"
#include "masterdata/errores_dna.h"
#include "masterdata/tipos_impresion.h"

namespace {
// Takes 64 bits, so the int codes and values used in this file all fit.
QString n(qint64 v) { return QString::number(v); }
}  // namespace

// ---- state and flags ----

void mic_t::seteo_estado(int codigo, int Estado)
{
    // Updates the row of the code passed in, not this object: a manifest held in memory keeps its
    // own field value until it is loaded again. The setters by code further down work the same
    // way.
    cons->ExecSQL({"update TR600007", "set estado=" + n(Estado), "where codigo=" + n(codigo)});
}

void mic_t::seteo_numerado(int codigo, bool num)
{
    cons->ExecSQL({"update TR600007", num ? "set numerado=1" : "set numerado=0", "where codigo=" + n(codigo)});
}

void mic_t::seteo_modificado(int codigo, bool modif)
{
    // A value of 1 is what lista_envios_pendientes and pendientes_de_envio select on, so true puts
    // the manifest among the pending ones and false takes it out.
    cons->ExecSQL(
        {"update TR600007 set " + QString(modif ? "modificado=1" : "modificado=0"), "where codigo=" + n(codigo)});
}

void mic_t::seteo_valorModificado(int codigo, int valor)
{
    // Stores the integer as given. The pending lists compare with exactly 1, so a value such as 2
    // leaves the manifest out of them.
    cons->ExecSQL({"update TR600007", "set modificado=" + n(valor), "where codigo=" + n(codigo)});
}

// Stops at the first pending change it meets: first what the CRT collection itself reports, then,
// entry by entry, the last image and the packages per container.
bool mic_t::crts_por_enviar() const
{
    if (crts.tiene_cambios())
        return true;
    for (const Mic_CRT_t &e : crts) {
        // The pointer is tested before its code is read because an entry may have no last image.
        // Codes on earlier images are not looked at here.
        if (const mic_crt_imagen_t *u = e.imagenes.get_imagen_ultima(); u && !u->operacion.isEmpty())
            return true;
        for (const Mic_linea_t &l : e.lineas)
            for (const aso_linea_conten_t &a : l.Asoc_Cont)
                if (!a.operacion.isEmpty())
                    return true;
    }
    return false;
}

// Answers from the collections in memory, so the manifest has to be loaded with them first. A
// non-empty tipo_reg settles it at once; otherwise one pending code in the CRTs, containers,
// transit countries or seals is enough.
bool mic_t::queda_por_enviar() const
{
    if (!tipo_reg.isEmpty() || crts_por_enviar())
        return true;
    for (const Contenedor_t &c : Contenedores)
        if (!c.operacion.isEmpty())
            return true;
    for (const pais_paso_t &p : Paises_Paso)
        if (!p.operacion.isEmpty())
            return true;
    return Precintos.tiene_pendientes();
}

void mic_t::seteo_operacion(int codigo, const QString &operacion)
{
    cons->ExecSQL({"update TR600007 set tipo_reg=" + cons->StrQuoted(operacion), "where codigo=" + n(codigo)});
}

// ---- image fields ----

namespace {
// The condition shared by the three image setters. With cod_mic 7 and cod_crt 15 it gives "where
// cod_crt=15 and codigo=7"; with cod_mic 0 or less the second part is left out, and the update
// reaches that CRT's rows on every manifest that carries it.
QStringList donde_crt(int cod_mic, int cod_crt)
{
    QStringList l{"where cod_crt=" + n(cod_crt)};
    if (cod_mic > 0)
        l << "and codigo=" + n(cod_mic);
    return l;
}
}  // namespace

void mic_t::seteo_imagen(int cod_mic, int cod_crt, int imagen, int secuencial)
{
    cons->ExecSQL(QStringList{"update TR600008", "set imagen=" + n(imagen) + ",", "sec_imagen=" + n(secuencial)} +
                  donde_crt(cod_mic, cod_crt));
}

// Touches the "_num" pair and leaves imagen and sec_imagen alone, the reverse of seteo_imagen.
void mic_t::seteo_imagen_numerada(int cod_mic, int cod_crt, int imagen, int secuencial)
{
    cons->ExecSQL(
        QStringList{"update TR600008", "set imagen_num=" + n(imagen) + ",", "sec_imagen_num=" + n(secuencial)} +
        donde_crt(cod_mic, cod_crt));
}

// Writes the same image and sequence to both pairs in one statement. Mic_CRT_t::tiene_cambioImagen
// reports no change only when an image equals both imagen and imagen_num, so the two have to move
// together for an image to stop counting as changed.
void mic_t::seteo_imagen_todas(int cod_mic, int cod_crt, int imagen, int secuencial)
{
    cons->ExecSQL(QStringList{"update TR600008", "set imagen=" + n(imagen) + ",", "sec_imagen=" + n(secuencial) + ",",
                              "imagen_num=" + n(imagen) + ",", "sec_imagen_num=" + n(secuencial)} +
                  donde_crt(cod_mic, cod_crt));
}

// ---- look-ups ----

bool mic_t::existe_mic(const QString &nro, int emp, int codigo)
{
    // Leaving out the manifest's own codigo keeps its stored row from counting as a duplicate of
    // itself while it is edited. The same number under another company does not count either.
    return existe_fila(*cons, {"select * from TR600007 where numero=" + cons->StrQuoted(nro), "and empresa=" + n(emp),
                               "and codigo<>" + n(codigo)});
}

bool mic_t::existe_mic_dna(const QString &nro)
{
    // Unlike existe_mic, looks across all companies and leaves no manifest out.
    return existe_fila(*cons, {"select * from TR600007 where numero_dna=" + cons->StrQuoted(nro)});
}

int mic_t::doy_codigo_por_nro_dna_empresa(const QString &nro, int emp)
{
    return primer_valor(*cons, {"select codigo from TR600007", "where numero_dna=" + cons->StrQuoted(nro),
                                "and empresa=" + n(emp)})
        .AsInteger();
}

int mic_t::doy_codigo_por_nro_dna(const QString &nro)
{
    return primer_valor(*cons, {"select codigo from TR600007", "where numero_dna = " + cons->StrQuoted(nro)})
        .AsInteger();
}

int mic_t::doy_codigo_por_numero(const QString &nro, int emp)
{
    // A number can be found on several manifests, above all when emp is 0 or less and the company
    // is not checked. The descending order makes the highest code win: with codes 12 and 40 the
    // answer is 40.
    QStringList l{"select codigo from TR600007", "where numero=" + cons->StrQuoted(nro)};
    if (emp > 0)
        l << "and empresa=" + n(emp);
    l << "order by codigo desc";
    return primer_valor(*cons, l).AsInteger();
}

QString mic_t::doy_numero(int cod)
{
    return primer_valor(*cons, {"select numero from TR600007 where codigo = " + n(cod)}).AsString();
}

QString mic_t::doy_numero_por_dna(const QString &nro)
{
    return primer_valor(*cons, {"select numero from TR600007", "where numero_dna=" + cons->StrQuoted(nro)}).AsString();
}

QString mic_t::doy_numero_dna_por_codigo(int codigo)
{
    return primer_valor(*cons, {"select numero_dna from TR600007", "where codigo=" + n(codigo)}).AsString();
}

int mic_t::doy_empresa(int codigo)
{
    return primer_valor(*cons, {"select empresa from TR600007", "where codigo=" + n(codigo)}).AsInteger();
}

QString mic_t::doy_numero_dna_por_numMic(const QString &numMic)
{
    return primer_valor(*cons, {"select numero_dna from TR600007", "where numero=" + cons->StrQuoted(numMic)})
        .AsString();
}

bool mic_t::crt_esta_afectado_solo_a_este_mic(int id_mic, int id_crt)
{
    // Looks for a row of some other manifest, so the answer is also true when the CRT is on no
    // manifest at all, id_mic included.
    return !existe_fila(*cons, {"select * from TR600008", "where codigo<>" + n(id_mic), "and cod_crt=" + n(id_crt)});
}

// Lists the manifests' numbers from the highest code down, separated by a carriage return; callers
// that split the text must use that character. A CRT on no manifest gives an empty text.
QString mic_t::doy_mic_por_crt_afectado(int cod_crt)
{
    QStringList numeros;
    cons->Open({"select m.numero", "from TR600007 m, TR600008 a", "where m.codigo=a.codigo",
                "and a.cod_crt=" + n(cod_crt), "order by m.codigo desc"});
    while (!cons->Eof()) {
        numeros << cons->Field(0).AsString();
        cons->Next();
    }
    cons->Close();
    return numeros.join('\r');
}

int mic_t::frontera_segun_crt(int id_crt)
{
    cons->Open({"select m.zezezi_ingreso,m.zezezi_partida", "from TR600007 m, TR600008 c", "where m.codigo=c.codigo",
                "and c.cod_crt=" + n(id_crt), "order by m.codigo desc"});
    // Reads one row, the manifest with the highest code that carries the CRT. Its zezezi_ingreso
    // is used unless it is 0, then zezezi_partida. If both are 0 the result is 0, without trying
    // lower codes; a CRT on no manifest also gives 0.
    int r = 0;
    if (!cons->Eof()) {
        r = cons->Field(0).AsInteger();
        if (r == 0)
            r = cons->Field(1).AsInteger();
    }
    cons->Close();
    return r;
}

int mic_t::camion_segun_crt(int id_crt)
{
    // Picks the manifest as frontera_segun_crt does, by highest code, so both answers come from
    // the same one.
    return primer_valor(*cons, {"select m.camion", "from TR600007 m, TR600008 c", "where m.codigo=c.codigo",
                                "and c.cod_crt=" + n(id_crt), "order by m.codigo desc"})
        .AsInteger();
}

bool mic_t::micTieneCrt(int codMic)
{
    // Tests the allocated lines (TR600009), not the CRT rows (TR600008): a CRT entry with no line
    // allocated gives false.
    return existe_fila(*cons, {"SELECT codigo  FROM TR600009", "where codigo = " + n(codMic)});
}

int mic_t::doy_cantidad_documentos_impresion(int cod)
{
    // Counts allocated lines, so one CRT with three lines on the manifest adds three.
    return primer_valor(*cons, {"select count(*) as CantDocs from TR600009", "where codigo = " + n(cod)}).AsInteger();
}

QStringList mic_t::lista_envios_pendientes()
{
    QStringList l;
    cons->Open({"SELECT codigo", "FROM TR600007", "WHERE modificado=1"});
    while (!cons->Eof()) {
        l << QString::number(cons->Field(0).AsInteger());
        cons->Next();
    }
    cons->Close();
    return l;
}

// ---- customs error rows ----

namespace {
// One error of a customs answer (TR600012), in the order its row is written.
struct error_mic_t {
    int codigo = 0;
    int orden = 0;
    int error = 0;
    QString tipo;
    QString texto;
};

// One map serves both directions: salvo_error takes the values to insert from it and
// errores_listado fills an error from a row with it. A new column has to be added here and in the
// struct.
const Campos<error_mic_t> &campos_error()
{
    using E = error_mic_t;
    static const Campos<E> c{
        tablas_mic::errores(),
        {{"codigo", &E::codigo}, {"orden", &E::orden}, {"error", &E::error}, {"tipo", &E::tipo}, {"texto", &E::texto}}};
    return c;
}
}  // namespace

void mic_t::salvo_error(int cod, int error, const QString &tipo, const QString &texto)
{
    const DescripcionTabla &d = tablas_mic::errores();
    DBConn::Transaction tx(*db_);
    // The order runs per manifest: if its highest stored order is 4, the new row gets 5. The read
    // and the insert share one transaction, and the row is kept once commit is reached.
    const int orden =
        primer_valor(*cons_err, {"select max(orden) from " + d.tabla, "where codigo=" + n(cod)}).AsInteger();
    // The braces fill error_mic_t by position, so this list must follow the order in which the
    // struct declares its members.
    const RegistroMaestro r = campos_error().valores({cod, orden + 1, error, tipo, texto});
    cons_err->ExecSQL(
        {"insert into " + d.tabla + " (" + sql_columnas(r) + ") values (" + sql_valores(r, *cons_err, &d) + ")"});
    tx.commit();
}

void mic_t::borro_errores(int codigo)
{
    cons_err->ExecSQL({"delete from " + tablas_mic::errores().tabla, "where codigo=" + n(codigo)});
}

bool mic_t::tiene_errores(int codigo)
{
    return existe_fila(*cons_err, {"select * from " + tablas_mic::errores().tabla, "where codigo=" + n(codigo)});
}

QList<mic_t::ErrorListado> mic_t::errores_listado(int codigo)
{
    static const struct {
        const char *tipo, *texto;
    } tipos[] = {
        {"M", "Manifiesto"}, {"C", "Conocimiento"}, {"L", "Linea"}, {"S", "Pais de Paso"}, {"I", "Imagen de CRT"}};
    QList<ErrorListado> r;
    cons_err->Open({"select * from " + tablas_mic::errores().tabla, "where codigo=" + n(codigo), "order by orden"});
    for (; !cons_err->Eof(); cons_err->Next()) {
        error_mic_t e;
        campos_error().cargo(e, *cons_err);
        QString tipo = e.tipo;
        // A type outside the table stays as its stored code. The loop runs on after a match
        // without harm, since the replaced text equals none of the one-letter codes.
        for (const auto &t : tipos)
            if (tipo == t.tipo)
                tipo = t.texto;
        QString nombre;
        bool tranca = false;
        // Without the error catalogue the rows are still listed, with an empty name and not marked
        // as blocking.
        if (errores_dna) {
            nombre = errores_dna->doy_nombre(e.error);
            tranca = errores_dna->doy_tranca(e.error) == "S";
        }
        r.append({{tipo, nombre, e.texto}, tranca});
    }
    cons_err->Close();
    return r;
}

// ---- print values ----

int mic_t::doy_tipoImpresion() const
{
    if (!TiposImpresion)
        return 0;
    // The type is chosen with today's date, not one of the manifest's, and with zezezi_partida for
    // EGRESO or zezezi_ingreso otherwise. The 0 returned without a catalogue makes
    // modifico_datos_impresion write nothing.
    return TiposImpresion->doy_tipo(1, tipo, hoy(), tipo == EGRESO ? zezezi_partida : zezezi_ingreso);
}
