#include "messaging/mics_a_enviar.h"

#include <QDir>
#include <QHash>
#include <vector>
#include <QFileInfo>

#include "core/ajustes.h"
#include "core/dberror.h"
#include "core/fechas.h"
#include "core/ini.h"
#include "core/mensajes.h"
#include "core/registro.h"
#include "core/textos.h"
#include "documents/afectaciones_crt.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "masterdata/aduanas.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/lugar_operativo.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "masterdata/tipo_doc_personal.h"
#include "messaging/formato_dae.h"

Mics_a_Enviar_t *Mics_a_Enviar = nullptr;

using namespace formato_dae;

namespace {

constexpr int kPaisLocal = 858;

// A work folder: its setting, else the CARVANT.INI [VAN] value, which is
// then kept in the setting.
QString leo_directorio(const Ajuste &ajuste, const char *clave_ini)
{
    const QString v = ajuste.guardado();
    if (!v.isEmpty())
        return v;
    const QString ini = leo_ini_registro("CARVANT.INI", "VAN", clave_ini);
    if (!ini.isEmpty())
        ajuste.grabo_texto(ini);
    return ini;
}

QString nombre_ciudad(int codigo)
{
    if (!Ciudades->CargoCiudad(codigo))
        return {};
    return Ciudades->Nombre;
}

QString lugar(int ciudad) { return texto(Ciudades->doy_Codigo_ISO(ciudad)); }
QString oficina(int aduana) { return texto(aduanas->doy_CodigoDNA(aduana)); }
QString operativo(int lugar_op) { return texto(lugar_operativo->doy_codigo_dna(lugar_op)); }

// The route: the three parts joined, trimmed, single blanks, control markers back.
QString texto_ruta(const mic_t &m)
{
    QString r = (m.ruta1 + " " + m.ruta2 + " " + m.ruta3).trimmed();
    while (r.contains(QStringLiteral("  ")))
        r.replace(QStringLiteral("  "), QStringLiteral(" "));
    return convierto_controles("IN", r);
}

// The DAE namespace of the installation; refused while it is empty.
QString espacio_dae()
{
    const QString ns = ajustes::DAE_NAMESPACE.texto().trimmed();
    if (ns.isEmpty())
        throw AppError("No se puede armar el mensaje del manifiesto: falta el espacio de nombres DAE de la aduana "
                       "(ajuste " + ajustes::DAE_NAMESPACE.clave() + " del equipo).");
    return ns;
}

void cargo_propietario(int codigo)
{
    propietarios->inicializo();
    propietarios->cargo(codigo);
}

// The goods description as the user typed it: the CRT keeps it with "&" as
// "&amp;", and the message escapes it once on the way out.
QString descripcion_tipeada(QString guardada) { return guardada.replace("&amp;", "&", Qt::CaseInsensitive); }

// What one build reads more than once, read once: document-type codes, the
// parties and the CRTs (each CRT is loaded once, when its lines are checked).
// The global objects are left holding the last CRT and the last addressee.
class ArmadoDae {
public:
    struct Parte {
        QString nombre, direccion, documento;
        int pais = 0, tipo_doc = 0;
    };
    struct LineaCrt {
        QString tipobulto, descripcion;
        int moneda = 0;
    };
    struct DatosCrt {
        QString numero;
        int consignatario = 0, remitente = 0, destinatario = 0, destino = 0;
        bool peligrosa = false;
        std::vector<LineaCrt> lineas;
    };

    QString doc_code(int tipo_doc)
    {
        auto i = docs_.find(tipo_doc);
        if (i == docs_.end())
            i = docs_.insert(tipo_doc, texto(Tipo_Doc_Personal->doy_cod_doc_por_codigo(tipo_doc)));
        return *i;
    }

    const Parte &parte(int codigo)
    {
        auto i = partes_.find(codigo);
        if (i == partes_.end()) {
            clientes->inicializo();
            clientes->cargo_por_id(codigo, true);
            cliente_cargado_ = codigo;
            i = partes_.insert(codigo, Parte{clientes->Nombre, clientes->Direccion, clientes->NumeroDocumento,
                                             clientes->Pais, clientes->TipoDocumento});
        }
        ultimo_cliente_ = codigo;
        return *i;
    }

    // Every manifest line must name a goods line its CRT has; checked before
    // anything is saved or written.
    void verifico_lineas()
    {
        for (const Mic_CRT_t &e : mic->crts) {
            crt->inicializo();
            if (!crt->cargo(e.cod_crt))
                throw AppError("El CRT " + e.numero_crt + " del manifiesto " + mic->numero + " no existe.");
            crt_cargado_ = e.cod_crt;
            DatosCrt d{crt->Numero, crt->consignatario, crt->remitente, crt->destinatario, crt->destino,
                       crt->peligrosa, {}};
            for (int i = 0; i < crt->Count(); ++i) {
                const crt_lin_t *c = crt->get_item(i);
                d.lineas.push_back({c->tipobulto, descripcion_tipeada(c->descripcionEnvio), c->moneda});
            }
            for (const Mic_linea_t &l : e.lineas)
                if (l.linea < 1 || l.linea > int(d.lineas.size()))
                    throw AppError("El manifiesto " + mic->numero + " lleva la linea " + QString::number(l.linea) +
                                   " del CRT " + crt->Numero + ", que no tiene esa linea de mercaderia.");
            crts_.insert(e.cod_crt, std::move(d));
        }
    }

    void escribo_conocimiento(QStringList &l, Mic_CRT_t &e, const QString &consolidado);

    // The globals end as a build that loaded each record in turn leaves them.
    void dejo_cargados()
    {
        if (ultimo_crt_ != 0 && ultimo_crt_ != crt_cargado_) {
            crt->inicializo();
            crt->cargo(ultimo_crt_);
        }
        if (ultimo_cliente_ >= 0 && ultimo_cliente_ != cliente_cargado_) {
            clientes->inicializo();
            clientes->cargo_por_id(ultimo_cliente_, true);
        }
    }

private:
    QHash<int, QString> docs_;
    QHash<int, Parte> partes_;
    QHash<int, DatosCrt> crts_;
    int crt_cargado_ = 0, ultimo_crt_ = 0;
    int cliente_cargado_ = -1, ultimo_cliente_ = -1;
};

void ArmadoDae::escribo_conocimiento(QStringList &l, Mic_CRT_t &e, const QString &consolidado)
{
    const DatosCrt &d = crts_[e.cod_crt];
    ultimo_crt_ = e.cod_crt;
    l << "<Conocimiento>";
    l << elemento("ConocimientoNumeroSecuencial", codigo3(e.numero_dna != 0 ? e.numero_dna : e.numero_armado));
    l << elemento("ConocimientoOriginalNumero", texto(e.numero_crt));
    l << elemento("PuertoEmbarque");
    if (e.operacion != "I" && e.operacion.isEmpty() && e.numero_dna == 0)
        e.operacion = "A";
    l << elemento("RegistroTipo", e.operacion == "I" ? QString() : texto(e.operacion));
    l << elemento("OperacionTipo") << elemento("ConocimientoTipo") << elemento("ConocimientoMasterNumero")
      << elemento("PuertoDescarga");

    const Parte &consignatario = parte(d.consignatario);
    const bool local_c = consignatario.pais == kPaisLocal;
    l << elemento("ConsignatarioTipoDocumento", local_c ? doc_code(consignatario.tipo_doc) : QString());
    l << elemento("ConsignatarioDocumento", local_c ? texto(consignatario.documento) : QString());
    l << elemento("ConsignatarioNombre",
                  local_c && consignatario.tipo_doc == 2 ? QString() : texto(consignatario.nombre, 60));
    l << elemento("EndosoLugar") << elemento("MercaderiaDestino");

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
    l << elemento("Fraccionado", sn(afectaciones_crt->crt_es_parcial(e.cod_crt)));

    l << "<Lineas>";
    for (const Mic_linea_t &li : e.lineas) {
        const LineaCrt &c = d.lineas[size_t(li.linea - 1)];  // checked before the build
        l << "<Linea>";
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
        l << "<ContenedoresLinea>";
        for (const aso_linea_conten_t &a : li.Asoc_Cont) {
            l << "<ContenedorLinea>";
            l << elemento("ContenedorNumero", texto(a.contenedor));
            l << elemento("RegistroTipo", texto(a.operacion));
            l << elemento("CantidadBultos", decimal(a.bultos, 17, 3));
            l << "</ContenedorLinea>";
        }
        l << "</ContenedoresLinea>";
        l << "</Linea>";
    }
    l << "</Lineas>";

    l << "<Imagenes>";
    if (const mic_crt_imagen_t *im = e.imagenes.get_imagen_ultima(); im && !im->operacion.isEmpty()) {
        l << "<Imagen>";
        l << elemento("ImagenNumeroSecuencial", QString::number(im->secuencial));
        l << elemento("ImagenNumero", QString::number(im->imagen));
        l << elemento("RegistroTipo", texto(im->operacion.toUpper()));
        l << "</Imagen>";
    }
    l << "</Imagenes>";
    l << "</Conocimiento>";
}

void escribo_contenedores(QStringList &l)
{
    l << "<Contenedores>";
    if (mic->tipo_reg != "B") {
        for (const Contenedor_t &c : mic->Contenedores) {
            if (c.operacion.isEmpty())
                continue;
            l << "<Contenedor>";
            l << elemento("ContenedorNumero", texto(c.numero));
            l << elemento("RegistroTipo", texto(c.operacion));
            l << elemento("Calificador", texto(c.calificador));
            l << elemento("TamanoCodigo", texto(c.tamano));
            l << elemento("CompletoCodigo", c.lleno ? "5" : "4");
            l << elemento("PesoBruto", decimal(c.Peso_Bruto, 17, 3));
            for (int i = 0; i < 9; ++i)
                l << elemento("Precinto" + QString::number(i + 1), texto(normalizo_nro_documento(c.precinto[i])));
            l << elemento("DepositoDestinoCodigo") << elemento("ManifiestoDestinoNumero")
              << elemento("ManifiestoDestinoFechaSalida", "0") << elemento("OperacionTipo")
              << elemento("Observacion");
            l << "</Contenedor>";
        }
    }
    l << "</Contenedores>";
}

void escribo_precintos_y_paises(QStringList &l)
{
    // Before registration every seal is new to customs (one removed before
    // then was never told); a registered manifest sends the seals it has
    // not been answered about, each with its own operation.
    l << "<Precintos>";
    const bool registrado = !mic->numero_dna.isEmpty();
    if (!registrado || mic->tipo_reg != "B") {
        for (const precinto_t &p : mic->Precintos) {
            const QString op = registrado ? p.operacion : p.operacion == "B" ? QString() : QStringLiteral("A");
            if (op.isEmpty())
                continue;
            l << "<Precinto>";
            l << elemento("PrecintoNumero", texto(p.precinto));
            l << elemento("RegistroTipo", texto(op));
            l << "</Precinto>";
        }
    }
    l << "</Precintos>";

    l << "<PaisesDePaso>";
    int i = 0;
    for (const pais_paso_t &p : mic->Paises_Paso) {
        l << "<PaisDePaso>";
        l << elemento("PaisDePasoNumeroSecuencial", QString::number(++i));
        l << elemento("PaisDePasoCodigo", codigo3(p.pais));
        l << elemento("CiudadEntradaCodigo", lugar(p.ciudad_entrada));
        l << elemento("ZezeziDeEntradaCodigo", oficina(p.zezezi_entrada));
        l << elemento("LugarOperativoEntradaCodigo", operativo(p.lugar_entrada));
        l << elemento("CiudadSalidaCodigo", lugar(p.ciudad_salida));
        l << elemento("ZezeziSalidaCodigo", oficina(p.zezezi_salida));
        l << elemento("LugarOperativoSalidaCodigo", operativo(p.lugar_salida));
        l << elemento("RegistroTipo", texto(p.operacion));
        l << "</PaisDePaso>";
    }
    l << "</PaisesDePaso>";
}

}  // namespace

Mics_a_Enviar_t::Mics_a_Enviar_t()
    : dir_in(leo_directorio(ajustes::DIR_IN, "ENTRADA")),
      dir_out(leo_directorio(ajustes::DIR_OUT, "SALIDA")),
      dir_temp(leo_directorio(ajustes::DIR_TEMP, "TEMPORAL"))
{
}

Mic_a_Enviar_t *Mics_a_Enviar_t::add()
{
    items_.push_back(std::make_unique<Mic_a_Enviar_t>());
    return items_.back().get();
}

Mic_a_Enviar_t *Mics_a_Enviar_t::Get_Item(int i) const
{
    return i >= 0 && i < Count() ? items_[size_t(i)].get() : nullptr;
}

bool Mics_a_Enviar_t::limpio_directorios()
{
    for (const auto &[dir, mensaje] : {std::pair{dir_temp, "Directorio Temporal Incorrecto"},
                                       {dir_in, "Directorio de Entrada Incorrecto"},
                                       {dir_out, "Directorio de Salida Incorrecto"}}) {
        if (dir.size() <= 3) {
            muestro_error(mensaje);
            return false;
        }
        QDir d(dir);
        for (const QFileInfo &f : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(f.absoluteFilePath());
    }
    return true;
}

void Mics_a_Enviar_t::armo_mensaje_ws(const QString &nombre_empresa, int codigo, QStringList &l)
{
    espacio_dae();

    // 1-3. The company and the manifest; nothing is written or saved unless both load.
    const int cod_empresa = empresa->doy_codigo(nombre_empresa);
    if (cod_empresa == 0 || !empresa->cargo(cod_empresa))
        throw AppError("No se encontro la empresa \"" + nombre_empresa + "\" para armar el mensaje del manifiesto.");
    mic->inicializo();
    if (!mic->cargo(codigo))
        throw AppError("No se encontro el manifiesto " + QString::number(codigo) + " para armar su mensaje.");
    armo_mensaje_cargado(l);
}

void Mics_a_Enviar_t::armo_mensaje_cargado(QStringList &l)
{
    const QString ns = espacio_dae();
    const QDateTime momento = reloj();
    ArmadoDae a;

    // 5 (decided first): the CRT switch, and the lines checked while nothing is saved yet.
    const QString tipo_reg_guardado = mic->tipo_reg;
    const bool oficializacion = tipo_reg_guardado == "O";
    // A header change carries the CRTs too when any of them, their lines,
    // images or line-container associations has something pending: one
    // message tells customs everything the manifest has to tell.
    bool con_crts = mic->tipo_reg != "B" && (mic->tipo_reg != "M" || mic->crts_por_enviar());
    const bool alta = !mic->numerado;
    if (alta)
        con_crts = true;
    if (mic->mic_aut == 1)
        con_crts = false;
    if (con_crts)
        a.verifico_lineas();
    if (alta) {
        mic->marcar_como_alta();
        mic->salvo(false);
    }

    l.clear();
    l << R"(<?xml version="1.0" encoding="utf-8" ?>)";
    l << "<DAE xmlns=\"" + texto(ns).replace(u'"', QStringLiteral("&quot;")) + "\">";
    l << elemento("TipoDocumento", a.doc_code(empresa->tipo_doc_rep));
    l << elemento("IdDocumento", texto(empresa->nro_doc_rep));
    l << elemento("FechaHoraDocumentoElectronico", formato_fecha(momento, "yyyy-MM-dd") + "T" +
                                                       formato_fecha(momento, "hh:nn:ss"));
    l << "<CodigoIntercambio>WS_MANIFIESTO</CodigoIntercambio>";
    l << "<Objeto>" << "<Manifiestos>";

    // 4. Elements 1 to 8.
    l << "<Manifiesto>";
    l << elemento("TransporteTipo", QString::number(mic->tipo_transp));
    l << elemento("ManifiestoTipo", QString::number(mic->tipo));
    l << elemento("ManifiestoNumero", texto(mic->numero_dna));
    l << elemento("Recinto", texto(mic->deposito));
    l << elemento("FechaArribo",
                  mic->fecha_manif.isEmpty() ? formato_fecha(momento.date(), "yyyyMMdd") : texto(mic->fecha_manif));
    l << elemento("RegistroTipo", oficializacion ? QStringLiteral("M") : texto(tipo_reg_guardado));
    if (mic->mic_aut != 1 && !oficializacion) {
        l << elemento("AgenteTransportistaTipoDocumento", a.doc_code(empresa->tipo_doc));
        l << elemento("AgenteTransportistaDocumento", texto(empresa->nro_doc));
    }

    // 6. Elements 9 to 68.
    for (const char *vacio : {"LugarPartidaCodigo", "LugarDestinoCodigo", "UltimoPuerto", "MedioTransporteMatricula",
                              "MedioTransporteNacionalidad", "Observacion", "MedioTransporteNombre"})
        l << elemento(vacio);
    l << elemento("OperacionTipo", mic->tipo_reg == "O" ? QStringLiteral("O") : QString());
    l << elemento("ManifiestoOriginalNumero", texto(mic->numero));
    if (!oficializacion) {
        l << elemento("AgenteTransportistaNombre", texto(empresa->nombre, 30));
        l << elemento("AgenteTransportistaPais", codigo3(empresa->pais));
        l << elemento("AgenteTransportistaDireccion", texto(empresa->direccion, 30));
        l << elemento("LugarPartida", texto(nombre_ciudad(mic->ciudad_partida), 30));
        l << elemento("LugarDestino", texto(nombre_ciudad(mic->ciudad_destino), 30));
    }
    l << elemento("ZezeziIngresoCodigo", mic->zezezi_ingreso >= 1 ? codigo3(mic->zezezi_ingreso) : QString());
    l << elemento("ZezeziSalidaCodigo", mic->zezezi_partida >= 1 ? codigo3(mic->zezezi_partida) : QString());
    l << elemento("FechaPasajeFrontera", fecha(mic->fecha_cruce));
    l << elemento("TractoraMatricula", texto(camiones->doy_matricula(mic->camion)));

    semis->inicializo();
    const bool con_semi = mic->semi >= 1 && semis->cargo(mic->semi);
    l << elemento("RemolqueMatricula", con_semi && semis->tipo != 0 ? texto(semis->matricula) : QString());
    l << elemento("SemiRemolqueMatricula", con_semi && semis->tipo == 0 ? texto(semis->matricula) : QString());

    camiones->inicializo();
    camiones->cargo(mic->camion);
    cargo_propietario(camiones->propietario);
    l << elemento("TransportistaEfectivo", texto(propietarios->nombre, 25));
    const bool mismo_doc = empresa->tipo_doc_rep == empresa->tipo_doc;
    l << elemento("AgenteTransportistaRepresentanteTipoDoc", mismo_doc ? QString() : a.doc_code(empresa->tipo_doc_rep));
    l << elemento("AgenteTransportistaRepresentanteDoc", mismo_doc ? QString() : texto(empresa->nro_doc_rep));
    l << elemento("PaisOrigenCodigo", codigo3(mic->pais_origen));
    l << elemento("PaisDestinoCodigo", codigo3(mic->pais_destino));
    const bool tipo7 = mic->tipo_transp == 7;
    l << elemento("TransportistaEfectivoRepresentanteTipoDoc", tipo7 ? a.doc_code(propietarios->tipo_doc_rep) : QString());
    l << elemento("TransportistaEfectivoRepresentanteDoc", tipo7 ? texto(propietarios->nro_doc_rep) : QString());
    l << elemento("TransportistaEfectivoTipoDocumento", a.doc_code(propietarios->tipo_doc));
    l << elemento("TransportistaEfectivoDocumento", texto(propietarios->nro_doc));

    semis->inicializo();
    semis->cargo(mic->semi);
    cargo_propietario(semis->propietario);
    const bool dueno_semi = tipo7 && mic->semi >= 1;
    l << elemento("RemolqueDuenoTipoDocumento", dueno_semi ? a.doc_code(propietarios->tipo_doc) : QString());
    l << elemento("RemolqueDuenoDocumento", dueno_semi ? texto(propietarios->nro_doc) : QString());

    const bool sin_crts = mic->crts.vacia();
    l << elemento("Lastre", mic->mic_aut == 1 ? sn(mic->lastre_aut == 1) : sn(sin_crts));

    chofer->inicializo();
    chofer->cargo(mic->chofer);
    l << elemento("ConductorNombre", texto(chofer->nombre, 30));
    Tipo_Doc_Personal->inicializo();
    const bool doc_chofer = Tipo_Doc_Personal->Cargo(chofer->tipo_doc);
    l << elemento("ConductorTipoDocumento", doc_chofer ? texto(Tipo_Doc_Personal->Cod_Doc.left(5)) : QString());
    l << elemento("ConductorDocumento", doc_chofer ? texto(chofer->nro_doc) : QString());
    l << elemento("FechaLlegadaPrevista", fecha(mic->fecha_llegada));
    l << elemento("PlazoOrigenDestino", QString::number(mic->dias));
    l << elemento("RutaDescripcion", texto(texto_ruta(*mic), 100));
    l << elemento("CiudadPartidaCodigo", lugar(mic->ciudad_partida));
    l << elemento("CiudadSalidaCodigo", lugar(mic->ciudad_salida));
    l << elemento("CiudadEntradaCodigo", lugar(mic->ciudad_entrada));
    l << elemento("ZezeziEntradaCodigo", oficina(mic->zezezi_entrada));
    l << elemento("LugarOperativoEntradaCodigo", operativo(mic->lugar_op_entrada));
    l << elemento("CiudadDestinoCodigo", lugar(mic->ciudad_destino));
    l << elemento("ZezeziDestinoCodigo", oficina(mic->zezezi_destino));
    l << elemento("LugarOperativoDestinoCodigo", operativo(mic->lugar_op_destino));
    for (const char *vacio :
         {"PaisTrasbordoCodigo", "CiudadTrasbordoCodigo", "ZezeziTrasbordoCodigo", "LugarOperativoTrasbordoCodigo"})
        l << elemento(vacio);
    l << elemento("TransitoAduanero", sn(mic->transito));
    l << elemento("AgenteTransportistaRepresentanteDocExtranjero",
                  empresa->pais == kPaisLocal ? QString() : texto(empresa->nro_doc_ex.left(15)));
    cargo_propietario(camiones->propietario);
    l << elemento("TransportistaEfectivoRepresentanteDocExtranjero",
                  propietarios->pais == kPaisLocal ? QString() : texto(propietarios->rol.left(15)));
    const double arrastre = camiones->arrastre > 1000 ? camiones->arrastre / 1000 : camiones->arrastre;
    l << elemento("MedioTransporteCapacidadArrastre", decimal(arrastre, 8, 1));
    l << elemento("MedioTransporteAnoFabricacion", QString::number(camiones->ano));
    l << elemento("MicCelularSMS", sin_crts || empresa->oea ? texto(mic->celular) : QString());

    if (formato_fecha(momento.date(), "yyyyMMdd") >= "20201005") {
        bool segundo = false;
        if (mic->segundoChofer >= 1) {
            chofer->inicializo();
            Tipo_Doc_Personal->inicializo();
            segundo = chofer->cargo(mic->segundoChofer) && Tipo_Doc_Personal->Cargo(chofer->tipo_doc);
        }
        if (segundo) {
            l << elemento("ConductorNombre2", texto(chofer->nombre));
            l << elemento("ConductorTipoDocumento2", texto(Tipo_Doc_Personal->Cod_Doc.left(5)));
            l << elemento("ConductorDocumento2", texto(chofer->nro_doc));
        }
        l << elemento("CantidadPasajeros", QString::number(mic->cantidadPasajeros + 1 + (segundo ? 1 : 0)));
    }

    // 7. The CRTs in message order.
    l << "<Conocimientos>";
    if (con_crts) {
        const QString consolidado = mic->crts.Count() >= 2 ? "S" : "N";
        mic->crts.ordenar_por_nro_dna();
        for (Mic_CRT_t &e : mic->crts)
            a.escribo_conocimiento(l, e, consolidado);
    }
    l << "</Conocimientos>";
    a.dejo_cargados();

    // 8-9.
    escribo_contenedores(l);
    escribo_precintos_y_paises(l);
    if (mic->OEA && mic->OEA->Count() > 0)
        l << mic->OEA->Xml().trimmed();
    l << "</Manifiesto>";
    l << "</Manifiestos>" << "</Objeto>" << "</DAE>";
}
