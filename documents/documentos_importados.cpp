/*
 * Turns imported data into stored CRTs and one manifest, in three steps that share `crt_`, `mic_`
 * and a cache of CRTs keyed by company and number. Creating the CRTs comes first and fills the
 * cache, so the allocation step can check the new lines from memory, while lines of CRTs stored
 * earlier are checked against the database. Allocations are added to the manifest in memory,
 * although currency and package kind changes go to the stored CRT line at once. Saving the
 * manifest comes last, because it is what writes those allocations.
 */
#include "documents/documentos_importados.h"

#include "core/dberror.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "documents/crt.h"
#include "documents/mic.h"

bool guardo_importacion_t::creo_crts(QList<CrtImportado> &crts)
{
    for (CrtImportado &i : crts) {
        // A number the company already has keeps its stored CRT: only the code is filled in, and
        // the imported header and lines are ignored.
        i.codigo = crt_.doy_codigo(i.numero, i.empresa);
        if (i.codigo != 0)
            continue;
        crt_t &c = crt_;
        // One `crt_t` serves the whole list, so it is reset before it takes the next CRT's data.
        c.inicializo();
        c.Numero = i.numero;
        c.empresa = i.empresa;
        c.remitente = i.remitente;
        c.destinatario = i.destinatario;
        c.consignatario = i.consignatario;
        c.notificar = i.notificar;
        c.PaisOrigen = i.PaisOrigen;
        c.PaisDestino = i.PaisDestino;
        c.destino = i.destino;
        c.transito = i.transito;
        c.destinatario_transito = i.destinatario_transito;
        c.origen_mercaderia = i.PaisOrigen;
        c.Monto_Flete = i.flete;
        c.Monto_Seguro = i.seguro;
        c.Prorrateo_Flete = i.Prorrateo_Flete;
        c.Prorrateo_Seguro = i.Prorrateo_Seguro;
        c.imagen = i.imagen;
        c.fecha_creado = ahora();
        for (const LineaCrtImportada &l : i.lineas) {
            crt_lin_t *n = c.add();
            n->linea = l.linea;
            n->tipobulto = l.tipobulto;
            n->valor = l.valor;
            n->bultos = l.bultos;
            n->setDescripcion(l.descripcion);
            n->pesobruto = l.pesobruto;
            n->moneda = l.moneda;
            n->volumen = l.volumen;
        }
        c.salvo();
        // The new code is read only after the save.
        i.codigo = c.ID();
        CrtConocido k;
        k.codigo = i.codigo;
        k.imagen = i.imagen;
        k.creado = true;
        // Keyed by line number, so of two imported lines with the same number the later one stays
        // in the cache.
        for (const LineaCrtImportada &l : i.lineas)
            k.creadas.insert(l.linea, l);
        // The key must be built exactly as in `conocido`, for example "3/1200"; otherwise the new
        // CRT would be looked up as one stored earlier and lose its `creadas`.
        conocidos_.insert(QString::number(i.empresa) + "/" + i.numero, k);
    }
    return true;
}

// The reference points into the hash, and a later insert can move its entries, so use it only
// until the next call. A CRT that was not found is cached too, with code 0.
const guardo_importacion_t::CrtConocido &guardo_importacion_t::conocido(const QString &numero, int empresa)
{
    const QString clave = QString::number(empresa) + "/" + numero;
    auto i = conocidos_.find(clave);
    if (i == conocidos_.end()) {
        CrtConocido k;
        // Company 0 is not looked up; its code stays 0 and `asigno` refuses the allocation.
        k.codigo = empresa != 0 ? crt_.doy_codigo(numero, empresa) : 0;
        if (k.codigo != 0)
            k.imagen = crt_.doy_imagen(k.codigo);
        i = conocidos_.insert(clave, k);
    }
    return i.value();
}

bool guardo_importacion_t::asigno(const QList<AsignacionImportada> &asignaciones)
{
    for (const AsignacionImportada &a : asignaciones) {
        const QString prefijo = "ASOCIACION: crt " + a.crt;
        const CrtConocido &k = conocido(a.crt, a.empresa);
        const int cod = k.codigo;
        if (cod == 0) {
            errores << prefijo + " no se pudo cargar.";
            return false;
        }
        if (mic_.esta_Crt_en_las_lineas(cod, a.linea)) {
            errores << "ASOCIACION: la linea " + QString::number(a.linea) + " del crt " + a.crt +
                           "ya fue asociada al mic.";
            return false;
        }
        const QString cantidad = QString::number(a.bultos, 'f', 2);
        if (a.bultos <= 0) {
            errores << prefijo + " cantidad de bultos " + cantidad + " invalida.";
            return false;
        }
        // A line of a CRT created here has all its packages left.
        double bultos = 0, peso = 0, valor = 0;
        const auto creada = k.creadas.constFind(a.linea);
        // A line number missing from a CRT created here leaves `bultos` at 0, so the check below
        // refuses it without a query.
        if (creada != k.creadas.cend())
            bultos = creada->bultos;
        else if (!k.creado)
            crt_.saldo_de_la_linea(cod, a.linea, bultos, peso, valor);
        // An excess does not return at once, so it gives two messages: asking for 12 packages with
        // 10 left reports the balance and then the mandatory data.
        bool falla = false;
        if (a.bultos > bultos + 1e-9) {
            errores << prefijo + " cantidad de bultos " + cantidad + " supera el saldo de la linea.";
            falla = true;
        }
        if (falla || a.valor <= 0 || a.pesobruto <= 0 || a.flete <= 0 || a.seguro <= 0 || a.moneda == 0 ||
            a.tipobulto.trimmed().isEmpty()) {
            errores << prefijo + " linea[" + QString::number(a.linea) + "] Error en datos obligatorios.";
            return false;
        }
        Mic_CRT_t *e = mic_.crts.agrego_crt(cod);
        e->numero_crt = a.crt;
        e->imagen = k.imagen;
        if (e->imagen != 0)
            e->imagenes.add_imagen(e->imagen)->crt = cod;
        Mic_linea_t *l = e->lineas.add();
        l->linea = a.linea;
        l->operacion = "A";
        l->bultos = a.bultos;
        l->valor = a.valor;
        l->pesobruto = a.pesobruto;
        l->monto_flete = a.flete;
        l->monto_seguro = a.seguro;
        // The stored line takes them (a line created here with them already
        // has them); refused while a manifest that carries it is being sent.
        try {
            // A line created here is updated only where the allocation differs from what was
            // imported; a line stored earlier is always updated.
            if (creada == k.creadas.cend() || creada->moneda != a.moneda)
                crt_.cambio_moneda_linea(cod, a.linea, a.moneda);
            if (creada == k.creadas.cend() || creada->tipobulto != a.tipobulto)
                crt_.cambio_tipo_bulto_linea(cod, a.linea, a.tipobulto);
        } catch (const AppError &e) {
            // Only an `AppError` becomes a message here; other exceptions go on to the caller.
            errores << prefijo + ": " + e.message();
            return false;
        }
    }
    return true;
}

bool guardo_importacion_t::salvo_mic()
{
    // These go on the manifest before `salvo`, which stores it. A standard exception from the save
    // becomes a message and false, so the caller can roll back.
    mic_.tipo_reg = "A";
    mic_.estado = Preparado;
    mic_.modificado = true;
    try {
        mic_.salvo(false);
    } catch (const std::exception &e) {
        errores << "No se pudo guardar mic." << texto_excepcion(e);
        return false;
    }
    return true;
}
