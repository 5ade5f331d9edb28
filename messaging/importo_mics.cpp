/*
 * Reads a manifest from an XML file, checks it and stores it together with its CRTs and
 * allocations. The work has two halves: leo reads, measures and parses without touching the
 * database, and guardo stores the parsed tree in one transaction, writes the processed copy and
 * removes the source file. Inside guardo, importo_documento fills the manifest header, gathers the
 * CRTs in memory and only then lets guardo_importacion_t write. Names become codes through Vistos,
 * which remembers most answers between files. Messages gather in one list that has to be empty
 * when a reading step begins, because the steps take an empty list as success.
 */
#include "messaging/importo_mics.h"

#include "core/numeros.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cmath>

#include "core/consultas_sql.h"
#include "core/dbconn.h"
#include "core/fechas.h"
#include "core/numeros.h"
#include "core/xml_nodos.h"
#include "documents/crt.h"
#include "documents/documentos_importados.h"
#include "documents/mic.h"
#include "documents/mic_crt_imagenes.h"
#include "masterdata/aduanas.h"
#include "masterdata/bultos.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/lugar_operativo.h"
#include "masterdata/monedas.h"
#include "masterdata/paises.h"
#include "masterdata/semis.h"
#include "masterdata/tipo_transp.h"
#include "platform/archivos_protegidos.h"

namespace {

// "dd/MM/yyyy" as days; 0 when it is no date.
double fecha(const XmlNodo &n, const QString &nombre)
{
    return dias_de_fecha(QDate::fromString(doy_texto_nodo(n, nombre), "dd/MM/yyyy"));
}

}  // namespace

// The reads of the import. The master data, which the import never writes:
// each value once for the importer's life (one run over a folder), a name the
// master data does not know staying unknown (0) for the run. Whether a
// manifest is stored: read for every file.
class ImportadorMics::Vistos {
public:
    explicit Vistos(DBConn *db) : empresas_(db), q_(db) {}

    // Whether the company has a manifest of that number: the key alone, by
    // the (numero, empresa) index, and not the whole stored row.
    bool mic_existe(const QString &numero, int empresa)
    {
        // Not remembered in vistos_, because a file imported earlier in the same run may have
        // stored this very number.
        return existe_fila(q_, {"select codigo from TR600007 where numero=" + q_.StrQuoted(numero),
                                "and empresa=" + QString::number(empresa), "and codigo<>0"});
    }

    int empresa(const QString &nro)
    {
        // A blank number is answered here, without a query or an entry in vistos_. The trimming
        // serves this test only; the look-up gets the text as it came.
        if (nro.trimmed().isEmpty())
            return 0;
        return busco("empresa", {nro}, [&] {
            // empresas_ is one object reused for each look-up, so it is cleared before loading. A
            // company that is not found gives 0, which busco remembers too.
            empresas_.inicializo();
            return empresas_.cargo_por_NumDocumento(nro) ? empresas_.id() : 0;
        });
    }
    // Asked of the global object each time, without going through busco.
    int pais(const QString &t) { return paises->doy_codigo(t); }
    int ciudad(const QString &t, int pais)
    {
        // The country is part of the key, since the same city name may stand for different codes
        // in two countries.
        return busco("ciudad", {QString::number(pais), t},
                     [&] { return Ciudades->doy_Codigo_Por_Pais_y_Nombre(pais, t); });
    }
    int aduana(const QString &t, int pais)
    {
        return busco("aduana", {QString::number(pais), t},
                     [&] { return aduanas->Doy_Codigo_Por_Nombre_y_Pais(t, pais); });
    }
    int lugar_operativo(const QString &t, int aduana)
    {
        // The "::" is needed: inside this class the plain name is the method, which hides the
        // global object. The same holds for chofer and tipo_transp below.
        return busco("lugar", {QString::number(aduana), t}, [&] { return ::lugar_operativo->doy_codigo(aduana, t); });
    }
    int camion(const QString &t)
    {
        return busco("camion", {t}, [&] { return camiones->doy_codigo(t); });
    }
    int chofer(const QString &t)
    {
        return busco("chofer", {t}, [&] { return ::chofer->doy_codigo(t); });
    }
    int semi(const QString &t)
    {
        return busco("semi", {t}, [&] { return semis->doy_codigo(t); });
    }
    int tipo_transp(const QString &t)
    {
        return busco("tipo_transp", {t}, [&] { return ::tipo_transp->doy_codigo(t); });
    }
    int cliente(const QString &t)
    {
        return busco("cliente", {t}, [&] { return clientes->doy_codigo(t); });
    }
    bool tipo_bulto(const QString &t)
    {
        // Kept as 1 or 0 so that it fits the table of codes; a kind that does not exist is
        // remembered as well.
        return busco("bulto", {t}, [&] { return bultos->existe(t) ? 1 : 0; }) != 0;
    }

private:
    template <class F>
    int busco(const char *que, const QStringList &valores, F lee)
    {
        // The kind of look-up opens the key, so a truck and a semi with the same plate do not
        // share an entry. The separator 0x1f keeps the parts apart: without it, "1" with "23" and
        // "12" with "3" would give one key. The text is compared exactly, so another spelling is
        // another look-up.
        const QString clave = QLatin1String(que) + QChar(0x1f) + valores.join(QChar(0x1f));
        auto i = vistos_.constFind(clave);
        if (i == vistos_.cend())
            i = vistos_.insert(clave, lee());
        return i.value();
    }
    empresa_t empresas_;
    TVlxQuery q_;
    QHash<QString, int> vistos_;
};

namespace {

// An unknown name gives 0 just as an empty element does, and no message is added; Lugares, by
// contrast, refuses unknown names.
int cliente(ImportadorMics::Vistos &v, const XmlNodo &n, const QString &nombre)
{
    const QString t = doy_texto_nodo(n, nombre);
    return t.isEmpty() ? 0 : v.cliente(t);
}

// Look-ups of a named place: 0 for an empty element; a name that the master
// data does not know is refused with its message.
class Lugares {
public:
    // Keeps references to the look-ups, the node and the message list, so all three must outlive
    // this object; only the prefix is copied.
    Lugares(ImportadorMics::Vistos &v, const XmlNodo &n, const QString &prefijo, QStringList &errores)
        : v_(v), n_(n), prefijo_(prefijo), errores_(errores)
    {}
    int pais(const QString &e)
    {
        return busco(e, "el pais", [&](const QString &t) { return v_.pais(t); });
    }
    int ciudad(const QString &e, int pais)
    {
        return busco(e, "la ciudad", [&](const QString &t) { return v_.ciudad(t, pais); });
    }
    int aduana(const QString &e, int pais)
    {
        return busco(e, "la aduana", [&](const QString &t) { return v_.aduana(t, pais); });
    }
    int lugar_operativo(const QString &e, int aduana)
    {
        return busco(e, "el lugar operativo", [&](const QString &t) { return v_.lugar_operativo(t, aduana); });
    }

private:
    template <class F>
    int busco(const QString &e, const QString &que, F codigo)
    {
        const QString t = doy_texto_nodo(n_, e);
        if (t.isEmpty())
            return 0;
        const int c = codigo(t);
        // With prefix "CRT [2]: " and element "PAISDESTINO" the message begins "CRT [2]:
        // PAISDESTINO: no se encuentra el pais". The 0 is still returned, so the caller goes on
        // and can gather further messages before it stops.
        if (c == 0)
            errores_ << prefijo_ + e + ": no se encuentra " + que + " " + t + ".";
        return c;
    }
    ImportadorMics::Vistos &v_;
    const XmlNodo &n_;
    QString prefijo_;
    QStringList &errores_;
};

// A size for the user, in KB below a megabyte: rounded up (`arriba`) or
// down, so that a file past a limit never reads as the limit itself.
QString tamano(qint64 bytes, bool arriba)
{
    const bool megas = bytes >= 1024 * 1024;
    // Scaled by 10 so that ceil and floor work on tenths. One byte past 100 MB gives 1000.00001,
    // which rounds up to 1001 and reads "100.1 MB", while the limit itself rounds down to "100.0
    // MB".
    const double v = double(bytes) / (megas ? 1024 * 1024 : 1024) * 10;
    const double r = (arriba ? std::ceil(v) : std::floor(v)) / 10;
    return QString::number(r, 'f', 1) + (megas ? " MB" : " KB");
}

}  // namespace

ImportadorMics::ImportadorMics(mic_t &mic, crt_t &crt)
    : mic_(mic), crt_(crt), vistos_(std::make_unique<Vistos>(mic.db()))
{}

// Defined here and not in the header because unique_ptr needs the complete Vistos to destroy it.
ImportadorMics::~ImportadorMics() = default;

bool ImportadorMics::importo(const QString &carpeta, TArchivoImportar &a)
{
    Leido leido;
    // guardo runs only after leo has succeeded, so it can count on a parsed document with a root.
    return leo(carpeta, a, leido) && guardo(carpeta, a, leido);
}

bool ImportadorMics::leo(const QString &carpeta, TArchivoImportar &a, Leido &leido,
                         const std::function<bool()> &cancelado) const
{
    const QString ruta = QDir(carpeta).filePath(a.nombre);
    if (a.extension.compare(".xml", Qt::CaseInsensitive) != 0 || !QFileInfo(ruta).isFile())
        return false;
    QFile f(ruta);
    // An empty answer means that the file is open; otherwise the text is the message for the user.
    if (const QString error = abro_archivo_usuario(f); !error.isEmpty()) {
        a.errores << error;
        return false;
    }
    // Checked before readAll, so that an oversized file does not take up memory.
    if (f.size() > tamano_maximo) {
        a.errores << "El archivo " + a.nombre + " ocupa " + tamano(f.size(), true) +
                         ", más que cualquier manifiesto (" + tamano(tamano_maximo, false) +
                         " como máximo): no se importó.";
        return false;
    }
    leido.texto = f.readAll();
    f.close();
    // Cancelling is looked at between the slow steps, after the read and again after the
    // measuring, but not during either of them. It leaves no message, so the caller must tell it
    // from a refusal by its own flag.
    if (cancelado && cancelado())
        return false;
    if (const QString exceso = explico_exceso(mido_xml(leido.texto, limites), limites); !exceso.isEmpty()) {
        a.errores << "El archivo " + a.nombre + " " + exceso + ", más que cualquier manifiesto: no se importó.";
        return false;
    }
    if (cancelado && cancelado())
        return false;
    // The tree is built inside the caller's Leido, next to its bytes, because guardo needs both
    // later: the tree to import and the bytes for the processed copy.
    XmlDoc &doc = leido.doc;
    doc.limites = nullptr;  // measured above
    if (leido.texto.trimmed().isEmpty() || !doc.cargo(leido.texto) || !doc.raiz()) {
        a.errores << "XML mal formado" + (doc.error().isEmpty() ? QString() : ": " + doc.error());
        return false;
    }
    return true;
}

bool ImportadorMics::guardo(const QString &carpeta, TArchivoImportar &a, const Leido &leido)
{
    const QDir dir(carpeta);
    const QString ruta = dir.filePath(a.nombre);
    const QByteArray &texto = leido.texto;
    const XmlDoc &doc = leido.doc;
    const QString procesados = dir.filePath("procesados");
    const QString destino = QDir(procesados).filePath(a.nombre + ".pro");
    QStringList errores;
    bool copiado = false;
    try {
        // Opened on the manifest's connection before the first check, so the test for an existing
        // manifest and the writes that follow it belong to the same unit.
        DBConn::Transaction tx(*mic_.db());
        bool bien = importo_documento(doc.raiz(), errores);
        // The processed copy is written before the unit is committed: a file
        // that cannot be moved is not imported either.
        if (bien) {
            QFile::remove(destino);
            QFile pro(destino);
            // The order matters: the folder must exist before the file is opened, and a short
            // write counts as a failure. The flush hands Qt's buffer to the system, so that an
            // error there shows up while the transaction can still be undone.
            if (!QDir().mkpath(procesados) || !pro.open(QIODevice::WriteOnly) || pro.write(texto) != texto.size() ||
                !pro.flush()) {
                errores << "No se pudo escribir " + destino + ": " + pro.errorString();
                bien = false;
            }
            // Set even when the write failed, so that a partial copy is removed below. By then
            // `pro` has gone out of scope and closed the file.
            copiado = pro.isOpen();
        }
        if (!bien) {
            tx.rollback();
            if (copiado)
                QFile::remove(destino);
            // Both objects are shared with the caller and may hold data of the refused file, so
            // they are cleared after the rollback.
            mic_.inicializo();
            crt_.inicializo();
            a.errores << errores;
            return false;
        }
        tx.commit();
    } catch (...) {
        // Also reached when the commit throws: the copy already exists by then and must not stay
        // behind for a manifest that was not stored. The exception goes on to the caller after the
        // clean-up.
        if (copiado)
            QFile::remove(destino);
        mic_.inicializo();
        crt_.inicializo();
        a.errores << errores;
        throw;
    }
    // The commit is done, so a file that cannot be removed is only a warning and the result stays
    // true. If that file is imported again, the check for an existing number refuses it.
    if (!QFile::remove(ruta))
        a.errores << "El manifiesto se importo pero no se pudo quitar el archivo " + a.nombre + " de la carpeta.";
    return true;
}

bool ImportadorMics::importo_documento(const XmlNodo &raiz, QStringList &errores)
{
    // The header and the CRTs are read completely before anything is written, so a fault in the
    // last CRT is found before the first one is created.
    if (!leo_cabezal(raiz, errores))
        return false;
    QList<CrtImportado> crts;
    if (!leo_crts(raiz, crts, errores))
        return false;
    guardo_importacion_t g(mic_, crt_);
    // The chain stops at the first failure, and its order is needed: allocations refer to lines of
    // CRTs, so the CRTs are created first, and the manifest is saved last. The messages are copied
    // whatever the result.
    const bool bien = g.creo_crts(crts) && g.asigno(leo_asignaciones(raiz)) && g.salvo_mic();
    errores << g.errores;
    return bien;
}

bool ImportadorMics::leo_cabezal(const XmlNodo &raiz, QStringList &errores)
{
    mic_t &m = mic_;
    m.inicializo();
    m.numero = doy_texto_nodo(raiz, "NUMERO");
    m.empresa = vistos_->empresa(doy_texto_nodo(raiz, "EMPRESA"));
    const QString tipo = doy_texto_nodo(raiz, "TIPO");
    // The match is exact, capitals included. Since 0 is a valid type (INGRESO), -1 marks an
    // unknown or missing one.
    m.tipo = tipo == "INGRESO" ? 0 : tipo == "EGRESO" ? 1 : tipo == "OPCIONAL" ? 2 : -1;
    if (m.numero.isEmpty())
        errores << "Falta numero de mic";
    if (m.empresa == 0)
        errores << "Falta empresa de mic";
    if (m.tipo == -1)
        errores << "Falta tipo de mic";
    // The three faults above are reported together, and the query for an existing manifest runs
    // only with a usable number and company.
    if (!errores.isEmpty())
        return false;
    if (vistos_->mic_existe(m.numero, m.empresa)) {
        errores << "Manifiesto " + m.numero + " ya existe.";
        return false;
    }

    m.fecha_cruce = fecha(raiz, "FCHCRUCE");
    m.fecha_llegada = fecha(raiz, "FCHLLEGADA");
    m.fecha_emision = fecha(raiz, "FCHEMISION");
    // The order of the look-ups below follows their dependencies: a country before its cities and
    // customs offices, and an office before its operating place. Messages gather here and are
    // judged once, at the end of the method.
    Lugares l(*vistos_, raiz, {}, errores);
    m.pais_origen = l.pais("PAISORIGEN");
    m.ciudad_partida = l.ciudad("LUGARPARTIDA", m.pais_origen);
    m.ciudad_salida = l.ciudad("CIUDADSALIDA", m.pais_origen);
    m.pais_destino = l.pais("PAISDESTINO");
    m.ciudad_destino = l.ciudad("LUGARDESTINO", m.pais_destino);
    m.ciudad_entrada = l.ciudad("CIUDADENTRADA", m.pais_destino);
    m.zezezi_entrada = l.aduana("ZEZEZIENTRADA", m.pais_destino);
    m.lugar_op_entrada = l.lugar_operativo("LUGAR_OPERENTRADA", m.zezezi_entrada);
    m.zezezi_destino = l.aduana("ZEZEZIDESTINO", m.pais_destino);
    m.lugar_op_destino = l.lugar_operativo("LUGAR_OPERDESTINO", m.zezezi_destino);
    // These two offices are looked up under country 858, whatever countries the file names.
    m.zezezi_ingreso = l.aduana("ZEZEZIINGRESO", 858);
    m.zezezi_partida = l.aduana("ZEZEZISALIDA", 858);
    const QString camion = doy_texto_nodo(raiz, "MAT_TRACTOR");
    // A plate that is not found becomes 0 without a message, and so do the driver and the semi
    // below; they do not stop the import.
    m.camion = camion.isEmpty() ? 0 : vistos_->camion(camion);
    const QString chofer_ = doy_texto_nodo(raiz, "CHOFER");
    m.chofer = chofer_.isEmpty() ? 0 : vistos_->chofer(chofer_);
    const QString semi = doy_texto_nodo(raiz, "MAT_SEMI");
    m.semi = semi.isEmpty() ? 0 : vistos_->semi(semi);
    const QString ruta = doy_texto_nodo(raiz, "RUTA");
    // The route is spread over three fields of 100 characters: 250 characters fill the first two
    // and put 50 in the third. Text past 300 is not kept, and a short route leaves the later
    // fields empty.
    m.ruta1 = ruta.mid(0, 100);
    m.ruta2 = ruta.mid(100, 100);
    m.ruta3 = ruta.mid(200, 100);
    m.OficializaWeb = doy_entero_nodo(raiz, "OficializaWeb") == 1;
    m.tipo_transp = vistos_->tipo_transp("VIA CARRETERA");
    return errores.isEmpty();
}

namespace {

// One goods line of the `n`th CRT (its number already in `li`); false with
// the messages of what is missing or invalid.
bool leo_linea_crt(ImportadorMics::Vistos &vistos, const XmlNodo &y, int n, LineaCrtImportada &li, QStringList &errores)
{
    li.descripcion = doy_texto_nodo(y, "DESCRIPCION");
    li.tipobulto = doy_texto_nodo(y, "TIPOBULTO");
    li.bultos = doy_real_nodo(y, "BULTOS");
    li.pesobruto = doy_real_nodo(y, "BRUTO");
    li.valor = doy_real_nodo(y, "VALOR");
    // A code of 0 is reported below as a missing currency, whatever text the element held.
    li.moneda = monedas->doy_codigo(doy_texto_nodo(y, "MONEDA"));
    li.volumen = doy_real_nodo(y, "VOLUMEN");
    const QString linea = "LINEA [" + QString::number(li.linea) + "] del CRT[" + QString::number(n) + "]: ";
    // Quantities must be above 0: a missing one is reported as
    // missing, a negative one as invalid.
    auto cantidad = [&](double v, const QString &falta, const QString &invalida) {
        if (v == 0)
            errores << linea + falta;
        else if (v < 0)
            errores << linea + invalida;
    };
    if (li.descripcion.isEmpty())
        errores << linea + "Falta descripcion.";
    if (li.tipobulto.isEmpty())
        errores << linea + "Falta tipo de bulto.";
    else if (!vistos.tipo_bulto(li.tipobulto))
        errores << linea + "Tipo de bulto " + li.tipobulto + " desconocido.";
    cantidad(li.bultos, "Falta cantidad de bultos.", "Cantidad de bultos invalida.");
    cantidad(li.pesobruto, "Falta peso bruto.", "Peso bruto invalido.");
    cantidad(li.valor, "Falta valor.", "Valor invalido.");
    if (li.moneda == 0)
        errores << linea + "Falta moneda.";
    cantidad(li.volumen, "Falta volumen.", "Volumen invalido.");
    // Tells the state of the whole list, not just of this line, so the list must be empty on
    // entry; leo_crts ensures this by stopping at the first line with messages. The faults of one
    // line are reported together.
    return errores.isEmpty();
}

// The image history of the `n`th CRT; false at the first image with a
// message.
bool leo_imagenes_crt(const XmlNodo &x, int n, mic_crt_imagenes_t &imagenes, QStringList &errores)
{
    int i = 0;
    // A CRT without this element is accepted with an empty history.
    if (const XmlNodo lista_img = busco_nodo(x, "IMAGENES"))
        for (const XmlNodo &y : lista_img.hijos()) {
            // Added before it is checked; after a fault the caller drops the whole collection.
            mic_crt_imagen_t *e = imagenes.add();
            e->imagen = doy_entero_nodo(y, "IMAGENNUMERO");
            e->secuencial = doy_entero_nodo(y, "IMAGENNUMSECUENCIAL");
            e->operacion = doy_texto_nodo(y, "REGISTROTIPO");
            const QString img = "IMAGEN [" + QString::number(++i) + "] del CRT [" + QString::number(n) + "]: ";
            if (e->imagen == 0)
                errores << img + "Falta numero.";
            if (e->secuencial == 0)
                errores << img + "Falta secuencial.";
            if (e->operacion.isEmpty())
                errores << img + "Falta registro tipo.";
            if (!errores.isEmpty())
                return false;
        }
    return true;
}

}  // namespace

bool ImportadorMics::leo_crts(const XmlNodo &raiz, QList<CrtImportado> &crts, QStringList &errores)
{
    const XmlNodo lista = busco_nodo(raiz, "CRTS");
    // No list of CRTs is not an error here: the manifest goes on with none.
    if (!lista)
        return true;
    int n = 0;
    for (const XmlNodo &x : lista.hijos()) {
        const QString crt = "CRT [" + QString::number(++n) + "]: ";
        CrtImportado c;
        c.numero = doy_texto_nodo(x, "NUMCRT");
        c.empresa = vistos_->empresa(doy_texto_nodo(x, "EMPRESA"));
        if (c.numero.isEmpty())
            errores << crt + "Falta numero.";
        if (c.empresa == 0)
            errores << crt + "Falta empresa.";
        // A CRT without a number or company stops the reading, so later CRTs are not checked.
        if (!errores.isEmpty())
            return false;
        Lugares l(*vistos_, x, crt, errores);
        c.PaisOrigen = l.pais("PAISEMBARQUE");
        c.PaisDestino = l.pais("PAISDESTINO");
        c.destino = l.ciudad("CIUDADDESTINO", c.PaisDestino);
        c.remitente = cliente(*vistos_, x, "REMITENTE");
        c.destinatario = cliente(*vistos_, x, "DESTINATARIO");
        c.consignatario = cliente(*vistos_, x, "CONSIGNATARIO");
        // Only the exact text "1" means transit; a missing element or other text gives false.
        c.transito = doy_texto_nodo(x, "ESTRANSITO") == "1";
        c.destinatario_transito = cliente(*vistos_, x, "DESTINATARIOTRANSITO");
        c.flete = doy_real_nodo(x, "FLETE");
        c.seguro = doy_real_nodo(x, "SEGURO");
        c.Prorrateo_Flete = doy_entero_nodo(x, "PRORRATEOFLETE");
        c.Prorrateo_Seguro = doy_entero_nodo(x, "PRORRATEOSEGURO");
        // Stops on unknown places before the lines are read, since leo_linea_crt needs an empty
        // message list.
        if (!errores.isEmpty())
            return false;

        int k = 0;
        if (const XmlNodo lineas = busco_nodo(x, "LINEAS"))
            for (const XmlNodo &y : lineas.hijos()) {
                LineaCrtImportada li;
                // Lines are numbered from 1 by their position in the file, not by a number read
                // from it.
                li.linea = ++k;
                if (!leo_linea_crt(*vistos_, y, n, li, errores))
                    return false;
                c.lineas << li;
            }
        if (c.lineas.isEmpty()) {
            errores << crt + "Faltan lineas.";
            return false;
        }

        // A new collection for each CRT, so that one history does not mix with the next. Only the
        // image number picked from it is kept.
        mic_crt_imagenes_t imagenes;
        if (!leo_imagenes_crt(x, n, imagenes, errores))
            return false;
        c.imagen = imagenes.get_numero_ultimaSegunSecuencial();
        crts << c;
    }
    return true;
}

// Adds no messages of its own: a company that is not found goes on as 0, and judging the
// allocations is left to guardo_importacion_t. Runs only once the CRTs have been created.
QList<AsignacionImportada> ImportadorMics::leo_asignaciones(const XmlNodo &raiz)
{
    QList<AsignacionImportada> l;
    const XmlNodo lista = busco_nodo(raiz, "ASOCIACIONES");
    if (!lista)
        return l;
    for (const XmlNodo &x : lista.hijos()) {
        AsignacionImportada a;
        a.empresa = vistos_->empresa(doy_texto_nodo(x, "EMPRESA"));
        a.crt = doy_texto_nodo(x, "CRT");
        a.linea = doy_entero_nodo(x, "LINEA");
        a.bultos = doy_real_nodo(x, "BULTOS");
        a.valor = doy_real_nodo(x, "VALOR");
        a.pesobruto = doy_real_nodo(x, "BRUTO");
        a.flete = doy_real_nodo(x, "FLETE");
        a.seguro = doy_real_nodo(x, "SEGURO");
        a.moneda = monedas->doy_codigo(doy_texto_nodo(x, "MONEDA"));
        a.tipobulto = doy_texto_nodo(x, "TIPOBULTO");
        // An unknown package kind is as good as none.
        if (!a.tipobulto.isEmpty() && !vistos_->tipo_bulto(a.tipobulto))
            a.tipobulto.clear();
        l << a;
    }
    return l;
}
