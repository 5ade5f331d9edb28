#include "documents/mic.h"

#include <optional>

#include "core/campos.h"
#include "core/errores_motor.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/referencias.h"
#include "documents/cambios_laterales.h"
#include "documents/crt.h"
#include "documents/envio_en_curso.h"
#include "documents/mic_listas.h"
#include "documents/mic_saldos.h"
#include "documents/mic_tablas.h"
#include "documents/referencias_documentos.h"

mic_t *mic = nullptr;

QString texto_estado_mic(int estado)
{
    switch (estado) {
    case Preparado:
        return "Preparado";
    case Aceptado:
        return "Aceptado";
    case EnviadoDNA:
        return "Enviado a DNA";
    case ConErrores:
        return "Con Errores";
    case EncoladoDNA:
        return "Encolado DNA";
    case ConCambios:
        return "Numerado Modificado";
    default:
        return {};
    }
}

QString texto_tipo_mic(int tipo)
{
    switch (tipo) {
    case INGRESO:
        return "INGRESO";
    case EGRESO:
        return "EGRESO";
    case INTERNACIONAL:
        return "INTERNACIONAL";
    default:
        return {};
    }
}

mic_t::mic_t(DBConn *db)
    : OEA(std::make_unique<TOperadoresEconomicosAutorizados>(db)),
      db_(db),
      cons(std::make_unique<TVlxQuery>(db, true)),
      cons_envio(std::make_unique<TVlxQuery>(db, true)),
      cons_err(std::make_unique<TVlxQuery>(db, true)),
      tabla(std::make_unique<TablaMaestra>(db, tablas_mic::cabezal()))
{
    creo_tablas();
    registro_referencias_documentos();
    registro_protectores_documentos();
    inicializo();
}

mic_t::~mic_t() = default;

void mic_t::creo_tablas()
{
    // A missing header table is the normal state of a new database: the
    // tables are created without alarming the user with an error window.
    const bool existia = tabla->existe_tabla();
    // An older header table gets `lastre` now: derived below from its CRTs.
    const bool sin_lastre = existia && !existe_sql(*cons, "select lastre from TR600007 where codigo=0");
    se_creo_tabla = tabla->preparo();
    for (const DescripcionTabla *d :
         {&tablas_mic::operadores(), &tablas_mic::crts(), &tablas_mic::lineas(), &tablas_mic::precintos(),
          &tablas_mic::errores(), &tablas_mic::paises_paso(), &tablas_mic::imagenes(), &tablas_mic::contenedores(),
          &tablas_mic::asociaciones()}) {
        TablaMaestra t(db_, *d);
        t.preparo();
    }
    // The look-up of a CRT's images in every manifest got its index later.
    if (const QString informe = completo_indices(*cons, tablas_mic::imagenes()); !informe.isEmpty())
        muestro_error(informe);
    if (sin_lastre) {
        DBConn::Transaction tx(*db_);
        cons->ExecSQL({"update TR600007 set lastre=1", "where 1=1"});
        cons->ExecSQL({"update TR600007 set lastre=0 where codigo in (", "select m.codigo from TR600007 m, TR600008 a",
                       "where a.codigo=m.codigo)"});
        tx.commit();
    }
    for (const char *c : {"ruta1", "ruta2", "ruta3"})
        db_->widenColumn("TR600007", c, 240);
    // One manifest number per company, where the stored numbers allow it.
    const QString informe = indice_numero_unico(*cons, "TR600007", "TR600007UX");
    if (!informe.isEmpty())
        muestro_error(informe);
}

namespace {
// The header's columns, in the order its UPDATE writes them; types and widths
// come from the table's description.
const Campos<mic_t> &campos_cabezal()
{
    using M = mic_t;
    static const Campos<M> c{tablas_mic::cabezal(),
                             {{"numero", &M::numero},
                              {"tipo", &M::tipo},
                              {"tipo_transp", &M::tipo_transp},
                              {"estado", &M::estado},
                              {"empresa", &M::empresa},
                              {"numero_dna", &M::numero_dna, Campo_Recorto},
                              {"deposito", &M::deposito, Campo_Recorto},
                              {"fecha_manif", &M::fecha_manif, Campo_Recorto},
                              {"fecha_cruce", &M::fecha_cruce},
                              {"fecha_llegada", &M::fecha_llegada},
                              {"fecha_emision", &M::fecha_emision},
                              {"dias", &M::dias},
                              {"tipo_reg", &M::tipo_reg, Campo_Recorto},
                              {"observaciones", &M::Observaciones, Campo_Recorto},
                              {"camion", &M::camion},
                              {"semi", &M::semi},
                              {"transito", &M::transito},
                              {"modificado", &M::modificado},
                              {"oficializaweb", &M::OficializaWeb},
                              {"ciudad_partida", &M::ciudad_partida},
                              {"ciudad_destino", &M::ciudad_destino},
                              {"ciudad_salida", &M::ciudad_salida},
                              {"ciudad_entrada", &M::ciudad_entrada},
                              {"zezezi_ingreso", &M::zezezi_ingreso},
                              {"zezezi_partida", &M::zezezi_partida},
                              {"zezezi_entrada", &M::zezezi_entrada},
                              {"zezezi_destino", &M::zezezi_destino},
                              {"lugar_op_entrada", &M::lugar_op_entrada},
                              {"lugar_op_destino", &M::lugar_op_destino},
                              {"pais_origen", &M::pais_origen},
                              {"pais_destino", &M::pais_destino},
                              {"oficializacion", &M::FechaOficializacion},
                              {"mic_aut", &M::mic_aut},
                              {"lastre_aut", &M::lastre_aut},
                              // A manifest without CRTs travels empty.
                              {"lastre", [](const M &m) { return QVariant(m.crts.vacia()); }},
                              {"ruta1", &M::ruta1, Campo_Recorto},
                              {"ruta2", &M::ruta2, Campo_Recorto},
                              {"ruta3", &M::ruta3, Campo_Recorto},
                              {"celular", &M::celular, Campo_Recorto},
                              {"tipo_doc_pre", &M::tipo_doc_pre},
                              {"tipo_transp_doc_pre", &M::tipo_transp_doc_pre},
                              {"tipo_mic_doc_pre", &M::tipo_mic_doc_pre},
                              {"nro_mic_doc_pre", &M::nro_mic_doc_pre},
                              {"depo_mic_doc_pre", &M::depo_mic_doc_pre},
                              {"fecha_mic_doc_pre", &M::fecha_mic_doc_pre},
                              {"gex_doc_pre", &M::gex_doc_pre},
                              {"chofer", &M::chofer},
                              {"segundoChofer", &M::segundoChofer},
                              {"cantidadPasajeros", &M::cantidadPasajeros},
                              // Set apart, by the customs registration.
                              {"numerado", &M::numerado, Campo_SinEscribir}}};
    return c;
}
}  // namespace

void mic_t::inicializo()
{
    codigoID = 0;
    campos_cabezal().limpio(*this);
    // A new manifest crosses today and arrives tomorrow.
    fecha_cruce = fecha_emision = hoy();
    fecha_llegada = hoy() + 1;
    dias = 1;
    modificado = true;
    tiene_cambios = false;
    numero_automatico = 0;
    crts.inicializar();
    Precintos.Clear();
    Paises_Paso.Clear();
    Contenedores.Clear();
    OEA->Clear();
}

bool mic_t::cargo_cabezal(int cod)
{
    inicializo();
    if (!tabla->cargo(cod)) {
        tabla->cons().Close();
        return false;
    }
    codigoID = cod;
    campos_cabezal().cargo(*this, tabla->cons());
    tabla->cons().Close();
    return true;
}

int mic_t::version() const { return codigoID == 0 ? -1 : tabla->version_cargada(codigoID); }

void mic_t::sigo_escrituras_propias()
{
    const int v = version();
    if (const int sigue = v < 0 ? v : version_tras_movidas(db_, codigoID, v); sigue != v)
        tabla->adopto_version(codigoID, sigue);
}

bool mic_t::cargo_para_validar(int cod)
{
    if (!cargo_cabezal(cod))
        return false;
    crts.cargo(codigoID, *cons, false);
    return true;
}

bool mic_t::cargo(int cod)
{
    if (!cargo_cabezal(cod))
        return false;
    crts.cargo(codigoID, *cons);
    Precintos.cargo(codigoID, *cons);
    Paises_Paso.cargo(codigoID, *cons);
    Contenedores.cargo(codigoID, *cons);
    OEA->Cargo(codigoID);
    return true;
}

bool mic_t::cargo_por_numero_y_empresa(const QString &nro, int emp)
{
    const TVlxField c = primer_valor(*cons, {"select codigo from TR600007", "where numero=" + cons->StrQuoted(nro),
                                             "and empresa=" + QString::number(emp)});
    return !c.IsNull() && cargo(c.AsInteger());
}

bool mic_t::cargo_por_dna(const QString &nro)
{
    const TVlxField c =
        primer_valor(*cons, {"select codigo from TR600007", "where numero_dna=" + cons->StrQuoted(nro)});
    return !c.IsNull() && cargo(c.AsInteger());
}

bool mic_t::CargoXImpresion(int cod)
{
    if (!cargo(cod))
        return false;
    crts.cargo_para_impresion(cod, *cons);
    return true;
}

mic_t::Filas mic_t::filas()
{
    Filas f{campos_cabezal().valores(*this).bandera("numerado", numerado),
            OEA->filas(),
            crts.filas(codigoID),
            Precintos.filas(),
            Paises_Paso.filas(),
            Contenedores.filas(),
            {},
            Precintos.en_posicion() && Paises_Paso.en_posicion() && Contenedores.en_posicion()};
    for (const Mic_CRT_t &c : crts)
        for (const Mic_linea_t &l : c.lineas)
            f.asignaciones << std::tuple{c.cod_crt, l.linea, l.bultos};
    return f;
}

void mic_t::salvo(bool solo_cabezal) { salvo(solo_cabezal, nullptr); }

void mic_t::salvo(bool solo_cabezal, Filas &guardadas) { salvo(solo_cabezal, &guardadas); }

namespace {

// The columns whose stored literal differs from `antes` to `ahora` (the
// same columns in the same order); every column when they do not match so.
QStringList columnas_cambiadas(const RegistroMaestro &antes, const RegistroMaestro &ahora, const TVlxQuery &q,
                               const DescripcionTabla &d)
{
    const QList<RegistroMaestro::Valor> &a = antes.valores(), &b = ahora.valores();
    QStringList r;
    for (int i = 0; i < b.size(); ++i)
        if (a.size() != b.size() || a[i].columna != b[i].columna ||
            RegistroMaestro::literal(a[i], q, &d) != RegistroMaestro::literal(b[i], q, &d))
            r << b[i].columna;
    return r;
}

bool filas_iguales(const QList<RegistroMaestro> &antes, const QList<RegistroMaestro> &ahora, const TVlxQuery &q,
                   const DescripcionTabla &d)
{
    if (antes.size() != ahora.size())
        return false;
    for (int i = 0; i < ahora.size(); ++i)
        if (!columnas_cambiadas(antes[i], ahora[i], q, d).isEmpty())
            return false;
    return true;
}

// Only the rows that changed since `antes`, when the lines allocate what
// they did: no line is locked or has its balance recomputed.
bool salvo_cambios(int cod, TVlxQuery &q, const mic_t::Filas &antes, const mic_t::Filas &ahora)
{
    if (antes.asignaciones != ahora.asignaciones || !antes.en_posicion)
        return false;
    const RegistroMaestro manifiesto = RegistroMaestro().entero("codigo", cod);
    return Mic_CRTS_t::salvo_cambios(cod, q, antes.crts, ahora.crts) &&
           actualizo_hijos(q, tablas_mic::precintos(), manifiesto, antes.precintos, ahora.precintos, {}, "orden", 1) &&
           actualizo_hijos(q, tablas_mic::paises_paso(), manifiesto, antes.paises, ahora.paises, {}, "orden", 0) &&
           actualizo_hijos(q, tablas_mic::contenedores(), manifiesto, antes.contenedores, ahora.contenedores, {},
                           "orden", 1);
}

// The header's values a save over what is stored writes: those that changed,
// or one that did not when none did (the version moves on all the same).
RegistroMaestro cabezal_cambiado(const mic_t::Filas &guardadas, const mic_t::Filas &escritas, TVlxQuery &cons)
{
    QStringList cambiadas = columnas_cambiadas(guardadas.cabezal, escritas.cabezal, cons, tablas_mic::cabezal());
    if (cambiadas.isEmpty())
        cambiadas << "modificado";
    return escritas.cabezal.solo(cambiadas);
}

// Every row under the header written whole. The lines it allocates and those
// it gives back are locked and checked against what they have left before
// anything of them is written.
void salvo_filas_enteras(mic_t &m, TVlxQuery &cons, int cod, bool nuevo)
{
    QList<Asignacion> asignaciones;
    for (const Mic_CRT_t &c : m.crts)
        for (const Mic_linea_t &l : c.lineas)
            asignaciones << Asignacion{c.cod_crt, c.numero_crt, l.linea, l.bultos};
    const QList<LineaCrt> previas = nuevo ? QList<LineaCrt>() : Mic_CRTS_t::lineas_guardadas(cod, cons);
    verifico_asignaciones(cons, m.id(), asignaciones, previas);
    m.crts.salvo(cod, cons, nuevo, previas);
    m.Precintos.salvo(cod, cons, nuevo);
    m.Paises_Paso.salvo(cod, cons, nuevo);
    m.Contenedores.salvo(cod, cons, nuevo);
}

// What is stored after a save over `guardadas` that wrote `escritas`: a
// header-only save leaves the rows under it as they were stored.
mic_t::Filas lo_guardado(mic_t::Filas guardadas, mic_t::Filas escritas, bool solo_cabezal)
{
    if (solo_cabezal) {
        escritas.crts = std::move(guardadas.crts);
        escritas.precintos = std::move(guardadas.precintos);
        escritas.paises = std::move(guardadas.paises);
        escritas.contenedores = std::move(guardadas.contenedores);
        escritas.asignaciones = std::move(guardadas.asignaciones);
        escritas.en_posicion = guardadas.en_posicion;
    }
    return escritas;
}

}  // namespace

namespace {
// A database failure of a manifest's unit: a deadlock the retries did not
// overcome is said without the driver's text.
[[noreturn]] void refuso_db(const DbError &e, const QString &inicio)
{
    if (clasifico_error_motor(e) == FalloMotor::BloqueoMutuo)
        throw AppError(inicio + frase_fallo_motor(FalloMotor::BloqueoMutuo));
    throw DbError(e.sql(), inicio + e.driverMessage(), e.nativeCode());
}
}  // namespace

void mic_t::salvo(bool solo_cabezal, Filas *guardadas)
{
    // A new manifest: the header in one INSERT under the next key, and its
    // rows inserted (it has none to delete and gave no line back).
    const bool nuevo = codigoID == 0;
    std::optional<Filas> escritas;
    if (guardadas && !nuevo) {
        escritas = filas();
        // Nothing of the header or its operators changed, and nothing else
        // is to be written: the stored manifest is this one already.
        if (solo_cabezal &&
            columnas_cambiadas(guardadas->cabezal, escritas->cabezal, *cons, tablas_mic::cabezal()).isEmpty() &&
            filas_iguales(guardadas->operadores, escritas->operadores, *cons, tablas_mic::operadores()))
            return;
    }
    try {
        // A deadlock victim runs the whole unit again.
        db_->reintento_bloqueo([&] {
            int cod = codigoID;
            DBConn::Transaction tx(*db_);
            // The header's row is locked first (its UPDATE), then the CRTs
            // and lines, as a deletion of the manifest locks them. Saved
            // over what is stored (`guardadas`), it names the values that
            // changed, or one that did not when none did: the version moves
            // on all the same.
            const RegistroMaestro cabezal =
                escritas ? cabezal_cambiado(*guardadas, *escritas, *cons) : campos_cabezal().valores(*this);
            if (nuevo)
                cod = tabla->salvo(0, cabezal);
            else if (tabla->actualizo(cod, cabezal) == 0)
                // No row: another workstation saved or deleted the manifest since it was loaded.
                throw AppError(texto_documento_sin_fila(*tabla, cod, "Manifiesto " + numero));
            else
                verifico_sin_envio(db_, QString::number(cod));
            if (!escritas ||
                !filas_iguales(guardadas->operadores, escritas->operadores, *cons, tablas_mic::operadores()))
                OEA->Salvo(cod, nuevo);
            bool hijos = !solo_cabezal;
            if (escritas && hijos)
                // Anything that does not match is rewritten whole below,
                // over what was written here.
                hijos = !salvo_cambios(cod, *cons, *guardadas, *escritas);
            if (hijos) {
                salvo_filas_enteras(*this, *cons, cod, nuevo);
                // Rewritten whole: every row now stands at its position.
                if (escritas)
                    escritas->en_posicion = true;
            }
            tx.commit();
            codigoID = cod;
        });
        if (escritas)
            *guardadas = lo_guardado(std::move(*guardadas), std::move(*escritas), solo_cabezal);
    } catch (const EnvioEnCurso &) {
        throw;
    } catch (const DbError &e) {
        refuso_db(e, "No se pudo guardar el manifiesto " + numero + ": ");
    } catch (const AppError &e) {
        throw AppError("No se pudo guardar el manifiesto " + numero + ": " + e.message());
    }
}

void mic_t::salvo_estado_envio()
{
    RegistroMaestro r = campos_cabezal().valores(*this).solo({"estado", "modificado"});
    r.bandera("numerado", numerado);
    try {
        if (tabla->actualizo(codigoID, r) == 0)
            throw AppError(texto_documento_sin_fila(*tabla, codigoID, "Manifiesto " + numero));
    } catch (const DbError &e) {
        throw DbError(e.sql(), "No se pudo guardar el manifiesto " + numero + ": " + e.driverMessage(), e.nativeCode());
    } catch (const AppError &e) {
        throw AppError("No se pudo guardar el manifiesto " + numero + ": " + e.message());
    }
}

void mic_t::eliminar(int codigo)
{
    const QString c = QString::number(codigo);
    try {
        // A deadlock victim runs the whole unit again.
        db_->reintento_bloqueo([&] {
            DBConn::Transaction tx(*db_);
            // The locks in the order of a save: the header first (a save
            // running now waits and then finds the manifest gone), then the
            // CRTs and lines it allocates, before any row is deleted.
            if (db_->isPostgres()) {
                cons->Open({"select codigo from TR600007 where codigo=" + c, "for update"});
                cons->Close();
            }
            verifico_sin_envio(db_, c);
            const QList<LineaCrt> lineas = Mic_CRTS_t::lineas_guardadas(codigo, *cons);
            verifico_asignaciones(*cons, codigo, {}, lineas);
            for (const DescripcionTabla *d :
                 {&tablas_mic::lineas(), &tablas_mic::crts(), &tablas_mic::asociaciones(), &tablas_mic::imagenes(),
                  &tablas_mic::precintos(), &tablas_mic::contenedores(), &tablas_mic::paises_paso(),
                  &tablas_mic::errores(), &tablas_mic::operadores()})
                cons->ExecSQL({"delete from " + d->tabla + " where " + d->clave + "=" + c});
            saldos_de_lineas_bloqueadas(*cons, lineas);
            cons->ExecSQL({"delete from TR600007 where codigo=" + c});
            tx.commit();
        });
    } catch (const EnvioEnCurso &) {
        throw;
    } catch (const DbError &e) {
        refuso_db(e, "No se pudo eliminar el manifiesto: ");
    } catch (const AppError &e) {
        throw AppError("No se pudo eliminar el manifiesto: " + e.message());
    }
}

bool mic_t::esta_Crt_en_las_lineas(int CodCrt, int linea) const
{
    const Mic_CRT_t *c = crts.get_cod_crt(CodCrt);
    return c && c->lineas.get_linea(linea);
}

void mic_t::marcar_como_alta()
{
    tipo_reg = "A";
    crts.marco_alta();
}

bool mic_t::marcado_como_alta() const
{
    if (tipo_reg != "A")
        return false;
    for (const Mic_CRT_t &c : crts) {
        if (c.operacion_a_guardar() != "A" || c.numero_dna != 0)
            return false;
        for (const Mic_linea_t &l : c.lineas)
            if (l.numerado || l.operacion_a_guardar() != "A")
                return false;
    }
    return true;
}

void mic_t::desnumero_crts() { desnumero_crts(true); }

void mic_t::modifico_afectaciones_a_totales_crt(const crt_t &c)
{
    for (Mic_CRT_t &e : crts) {
        if (e.cod_crt != c.Codigo)
            continue;
        for (Mic_linea_t &l : e.lineas) {
            const crt_lin_t *cl = l.linea >= 1 ? c.get_item(l.linea - 1) : nullptr;
            if (!cl)
                continue;
            l.valor = cl->valor;
            l.bultos = cl->bultos;
            l.pesobruto = cl->pesobruto;
            l.operacion = l.numerado ? "M" : "A";
        }
    }
}

void mic_t::numero_conocimientos()
{
    bool cambio = true;
    while (cambio) {
        cambio = false;
        for (int i = 0; i + 1 < crts.Count(); ++i)
            if (crts.get_item(i)->numero_crt > crts.get_item(i + 1)->numero_crt) {
                crts.Exchange(i, i + 1);
                cambio = true;
            }
    }
    int n = 0;
    for (Mic_CRT_t &c : crts)
        c.numero_dna = ++n;
}

int mic_t::doy_cantidad_continuacion() const
{
    const int n = crts.Count();
    return n <= 1 ? 0 : n / 2;
}

QString mic_t::doy_operacion_pendiente() const
{
    if (mic_aut == 1)
        return "Autorizacion de Mic";
    if (tipo_reg == "A")
        return "Alta de Manifiesto";
    if (tipo_reg == "M")
        return "Modificacion de Manifiesto";
    if (tipo_reg == "B")
        return "Baja de Manifiesto";
    if (tipo_reg == "O")
        return "Oficializacion de Manifiesto";
    return texto_modificacion(*this);
}
