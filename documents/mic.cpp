#include "documents/mic.h"

#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/referencias.h"
#include "documents/crt.h"
#include "documents/mic_saldos.h"
#include "documents/mic_tablas.h"
#include "documents/referencias_documentos.h"

mic_t *mic = nullptr;

QString texto_estado_mic(int estado)
{
    switch (estado) {
    case Preparado: return "Preparado";
    case Aceptado: return "Aceptado";
    case EnviadoDNA: return "Enviado a DNA";
    case ConErrores: return "Con Errores";
    case EncoladoDNA: return "Encolado DNA";
    default: return {};
    }
}

QString texto_tipo_mic(int tipo)
{
    switch (tipo) {
    case INGRESO: return "INGRESO";
    case EGRESO: return "EGRESO";
    case INTERNACIONAL: return "INTERNACIONAL";
    default: return {};
    }
}

mic_t::mic_t(DBConn *db)
    : OEA(std::make_unique<TOperadoresEconomicosAutorizados>(db)), db_(db),
      cons(std::make_unique<TVlxQuery>(db, true)), cons_envio(std::make_unique<TVlxQuery>(db, true)),
      cons_err(std::make_unique<TVlxQuery>(db, true)),
      tabla(std::make_unique<TablaMaestra>(db, tablas_mic::cabezal()))
{
    creo_tablas();
    registro_referencias_documentos();
    inicializo();
}

mic_t::~mic_t() = default;

crt_t &mic_t::crt_propio()
{
    if (!crt_)
        crt_ = std::make_unique<crt_t>(db_);
    return *crt_;
}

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

void mic_t::inicializo()
{
    codigoID = 0;
    numero.clear();
    numero_dna.clear();
    deposito.clear();
    fecha_manif.clear();
    tipo_reg.clear();
    Observaciones.clear();
    ruta1.clear();
    ruta2.clear();
    ruta3.clear();
    FechaOficializacion.clear();
    empresa = tipo = tipo_transp = estado = camion = semi = 0;
    ciudad_partida = ciudad_destino = zezezi_ingreso = zezezi_partida = 0;
    pais_origen = pais_destino = chofer = segundoChofer = cantidadPasajeros = mic_aut = lastre_aut = 0;
    fecha_cruce = fecha_emision = hoy();
    fecha_llegada = hoy() + 1;
    dias = 1;
    transito = numerado = tiene_cambios = false;
    modificado = true;
    // A new manifest starts without the previous one's values here too.
    ciudad_salida = ciudad_entrada = zezezi_entrada = zezezi_destino = 0;
    lugar_op_entrada = lugar_op_destino = 0;
    celular.clear();
    numero_automatico = 0;
    tipo_doc_pre = tipo_transp_doc_pre = tipo_mic_doc_pre = 0;
    nro_mic_doc_pre.clear();
    depo_mic_doc_pre.clear();
    fecha_mic_doc_pre = 0;
    gex_doc_pre.clear();
    OficializaWeb = false;
    crts.inicializar();
    Precintos.Clear();
    Paises_Paso.Clear();
    Contenedores.Clear();
    OEA->Clear();
}

void mic_t::leo_cabezal(const TVlxQuery &q)
{
    auto s = [&](const char *c) { return q.FieldByName(c).AsString(); };
    auto n = [&](const char *c) { return q.FieldByName(c).AsInteger(); };
    auto f = [&](const char *c) { return q.strYYYYMMDDtodate(s(c)); };
    codigoID = n("codigo");
    numero = s("numero");
    empresa = n("empresa");
    numero_dna = s("numero_dna").trimmed();
    tipo = n("tipo");
    tipo_transp = n("tipo_transp");
    estado = n("estado");
    deposito = s("deposito").trimmed();
    fecha_manif = s("fecha_manif").trimmed();
    fecha_cruce = f("fecha_cruce");
    fecha_llegada = f("fecha_llegada");
    fecha_emision = f("fecha_emision");
    dias = n("dias");
    tipo_reg = s("tipo_reg").trimmed();
    Observaciones = s("observaciones").trimmed();
    camion = n("camion");
    semi = n("semi");
    ciudad_partida = n("ciudad_partida");
    ciudad_destino = n("ciudad_destino");
    ciudad_salida = n("ciudad_salida");
    ciudad_entrada = n("ciudad_entrada");
    zezezi_ingreso = n("zezezi_ingreso");
    zezezi_partida = n("zezezi_partida");
    zezezi_entrada = n("zezezi_entrada");
    zezezi_destino = n("zezezi_destino");
    lugar_op_entrada = n("lugar_op_entrada");
    lugar_op_destino = n("lugar_op_destino");
    transito = n("transito") == 1;
    modificado = n("modificado") == 1;
    pais_origen = n("pais_origen");
    pais_destino = n("pais_destino");
    chofer = n("chofer");
    segundoChofer = n("segundoChofer");
    cantidadPasajeros = n("cantidadPasajeros");
    mic_aut = n("mic_aut");
    lastre_aut = n("lastre_aut");
    ruta1 = s("ruta1").trimmed();
    ruta2 = s("ruta2").trimmed();
    ruta3 = s("ruta3").trimmed();
    celular = s("celular").trimmed();
    numerado = n("numerado") == 1;
    tipo_doc_pre = s("tipo_doc_pre").trimmed().toInt();
    tipo_transp_doc_pre = s("tipo_transp_doc_pre").trimmed().toInt();
    tipo_mic_doc_pre = s("tipo_mic_doc_pre").trimmed().toInt();
    nro_mic_doc_pre = s("nro_mic_doc_pre");
    depo_mic_doc_pre = s("depo_mic_doc_pre");
    fecha_mic_doc_pre = f("fecha_mic_doc_pre");
    gex_doc_pre = s("gex_doc_pre");
    FechaOficializacion = s("oficializacion");
    OficializaWeb = n("oficializaweb") == 1;
    tiene_cambios = false;
}

bool mic_t::cargo(int cod)
{
    inicializo();
    if (!tabla->cargo(cod)) {
        tabla->cons().Close();
        return false;
    }
    leo_cabezal(tabla->cons());
    tabla->cons().Close();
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

RegistroMaestro mic_t::registro_cabezal() const
{
    auto fecha = [](double d) { return formato_fecha(d, "yyyyMMdd"); };
    RegistroMaestro r;
    r.texto("numero", numero)
        .entero("tipo", tipo)
        .entero("tipo_transp", tipo_transp)
        .entero("estado", estado)
        .entero("empresa", empresa)
        .texto("numero_dna", numero_dna)
        .texto("deposito", deposito)
        .texto("fecha_manif", fecha_manif)
        .texto("fecha_cruce", fecha(fecha_cruce))
        .texto("fecha_llegada", fecha(fecha_llegada))
        .texto("fecha_emision", fecha(fecha_emision))
        .entero("dias", dias)
        .texto("tipo_reg", tipo_reg)
        .texto("observaciones", Observaciones)
        .entero("camion", camion)
        .entero("semi", semi)
        .bandera("transito", transito)
        .bandera("modificado", modificado)
        .bandera("oficializaweb", OficializaWeb)
        .entero("ciudad_partida", ciudad_partida)
        .entero("ciudad_destino", ciudad_destino)
        .entero("ciudad_salida", ciudad_salida)
        .entero("ciudad_entrada", ciudad_entrada)
        .entero("zezezi_ingreso", zezezi_ingreso)
        .entero("zezezi_partida", zezezi_partida)
        .entero("zezezi_entrada", zezezi_entrada)
        .entero("zezezi_destino", zezezi_destino)
        .entero("lugar_op_entrada", lugar_op_entrada)
        .entero("lugar_op_destino", lugar_op_destino)
        .entero("pais_origen", pais_origen)
        .entero("pais_destino", pais_destino)
        .texto("oficializacion", FechaOficializacion)
        .entero("mic_aut", mic_aut)
        .entero("lastre_aut", lastre_aut)
        .bandera("lastre", crts.vacia())
        .texto("ruta1", ruta1)
        .texto("ruta2", ruta2)
        .texto("ruta3", ruta3)
        .texto("celular", celular)
        .texto("tipo_doc_pre", QString::number(tipo_doc_pre))
        .texto("tipo_transp_doc_pre", QString::number(tipo_transp_doc_pre))
        .texto("tipo_mic_doc_pre", QString::number(tipo_mic_doc_pre))
        .texto("nro_mic_doc_pre", nro_mic_doc_pre)
        .texto("depo_mic_doc_pre", depo_mic_doc_pre)
        .texto("fecha_mic_doc_pre", fecha(fecha_mic_doc_pre))
        .texto("gex_doc_pre", gex_doc_pre)
        .entero("chofer", chofer)
        .entero("segundoChofer", segundoChofer)
        .entero("cantidadPasajeros", cantidadPasajeros);
    return r;
}

bool mic_t::salvo(bool solo_cabezal)
{
    int cod = codigoID;
    try {
        DBConn::Transaction tx(*db_);
        if (cod == 0)
            cod = tabla->cons().ProximoCodigo("TR600007", 0, "CODIGO");
        // No row: another workstation deleted the manifest since it was loaded.
        if (tabla->actualizo(cod, registro_cabezal()) == 0)
            throw AppError(texto_documento_eliminado("Manifiesto " + numero));
        OEA->Salvo(cod);
        if (!solo_cabezal) {
            // The lines it allocates are locked and checked against what
            // they have left before anything of them is written.
            QList<Asignacion> asignaciones;
            for (const Mic_CRT_t &c : crts)
                for (const Mic_linea_t &l : c.lineas)
                    asignaciones << Asignacion{c.cod_crt, c.numero_crt, l.linea, l.bultos};
            verifico_asignaciones(*cons, codigoID, asignaciones);
            crts.salvo(cod, *cons, crt_propio());
            Precintos.salvo(cod, *cons);
            Paises_Paso.salvo(cod, *cons);
            Contenedores.salvo(cod, *cons);
        }
        tx.commit();
        codigoID = cod;
    } catch (const DbError &e) {
        throw DbError(e.sql(), "No se pudo guardar el manifiesto " + numero + ": " + e.driverMessage(),
                      e.nativeCode());
    } catch (const AppError &e) {
        throw AppError("No se pudo guardar el manifiesto " + numero + ": " + e.message());
    }
    return true;
}

void mic_t::eliminar(int codigo)
{
    const QString c = QString::number(codigo);
    try {
        DBConn::Transaction tx(*db_);
        // The header first, as a save of the manifest locks it (its UPDATE):
        // a save running now waits and then finds the manifest gone.
        if (db_->isPostgres()) {
            cons->Open({"select codigo from TR600007 where codigo=" + c, "for update"});
            cons->Close();
        }
        QList<LineaCrt> lineas;
        cons->Open({"select cod_crt,linea from TR600009 where codigo=" + c});
        while (!cons->Eof()) {
            lineas << LineaCrt{cons->Field(0).AsInteger(), cons->Field(1).AsInteger()};
            cons->Next();
        }
        cons->Close();
        for (const char *s : {"delete from TR600009 where codigo=", "delete from TR600008 where codigo=",
                                 "delete from TR600019 where codigo=", "delete from TR600128 where mic=",
                                 "delete from TR600013 where codigo=", "delete from TR600015 where codigo=",
                                 "delete from TR600016 where codigo=", "delete from TR600012 where codigo=",
                                 "delete from DUA00207 where cod="})
            cons->ExecSQL({s + c});
        recalculo_saldos(*cons, lineas, crt_propio());
        cons->ExecSQL({"delete from TR600007 where codigo=" + c});
        tx.commit();
    } catch (const DbError &e) {
        throw DbError(e.sql(), "No se pudo eliminar el manifiesto: " + e.driverMessage(), e.nativeCode());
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

void mic_t::desnumero_crts()
{
    crt_t &c = crt_propio();
    for (Mic_CRT_t &e : crts) {
        c.cargo(e.cod_crt);
        c.elimino_imagenes(e.cod_crt);
        e.numero_dna = 0;
        e.operacion = "A";
        e.imagen = c.imagen;
        e.imagen_num = 0;
        e.sec_imagen = 0;
        e.sec_imagen_num = 1;
        if (mic_crt_imagen_t *u = e.imagenes.get_imagen_ultima())
            u->operacion = "A";
        e.lineas.desnumero_lineas();
    }
}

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
    return crts.operacion_de_crts();
}
