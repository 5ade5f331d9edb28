#include "printing/lector_pdf.h"

#include <zlib.h>
#include <QFile>
#include <QRegularExpression>
#include <vector>

#include "platform/modulo_programa.h"
#include "printing/lector_pdf_modulo.h"

namespace {

// Counts the bytes a stream compressed with `capas` FlateDecode filters
// inflates to, and stops as soon as they pass `tope`: the data are never kept.
class Inflado {
public:
    Inflado(int capas, qint64 tope) : z_(size_t(capas)), tope_(tope)
    {
        for (z_stream &z : z_)
            inflateInit(&z);
    }
    ~Inflado()
    {
        for (z_stream &z : z_)
            inflateEnd(&z);
    }
    Inflado(const Inflado &) = delete;
    Inflado &operator=(const Inflado &) = delete;

    // False once the total passed the limit.
    bool empujo(const QByteArray &datos)
    {
        return empujo(0, reinterpret_cast<const Bytef *>(datos.constData()), uInt(datos.size()));
    }
    qint64 total() const { return total_; }

private:
    bool empujo(size_t capa, const Bytef *datos, uInt largo)
    {
        z_stream &z = z_[capa];
        z.next_in = const_cast<Bytef *>(datos);
        z.avail_in = largo;
        Bytef salida[16384];
        for (;;) {
            z.next_out = salida;
            z.avail_out = sizeof salida;
            const int rc = inflate(&z, Z_NO_FLUSH);
            const uInt n = uInt(sizeof salida - z.avail_out);
            if (n > 0) {
                if (capa + 1 == z_.size()) {
                    total_ += n;
                    if (total_ > tope_)
                        return false;
                } else if (!empujo(capa + 1, salida, n)) {
                    return false;
                }
            }
            // The end of the data, damaged data, or all input taken.
            if (rc != Z_OK || (z.avail_in == 0 && z.avail_out > 0))
                return true;
        }
    }

    std::vector<z_stream> z_;
    qint64 tope_;
    qint64 total_ = 0;
};

// How many FlateDecode filters a stream dictionary names, when it names no
// other filter (0 otherwise: nothing to measure).
int capas_flate(const QByteArray &diccionario)
{
    static const QRegularExpression filtro(R"(/Filter\s*(\[[^\]]*\]|/[A-Za-z0-9]+))");
    const QRegularExpressionMatch m = filtro.match(QString::fromLatin1(diccionario));
    if (!m.hasMatch())
        return 0;
    static const QRegularExpression nombre(R"(/([A-Za-z0-9]+))");
    int capas = 0;
    for (auto it = nombre.globalMatch(m.captured(1)); it.hasNext();) {
        if (it.next().captured(1) != "FlateDecode")
            return 0;
        ++capas;
    }
    return capas;
}

QString megas(qint64 bytes) { return QString::number(double(bytes) / (1024 * 1024), 'f', 0); }

ModuloPrograma &modulo()
{
    static ModuloPrograma m(DOVEZIRUV_PDF_NOMBRE, DOVEZIRUV_PDF_MODULO);
    return m;
}

// The module's entry points, or why it could not be loaded.
struct ModuloPdf {
    LeoPdfModulo leo = nullptr;
    FuentesPdfModulo fuentes = nullptr;
    QString error;
};

// Loaded on the first call, by one thread; later calls take the result.
ModuloPdf modulo_pdf()
{
    ModuloPdf m;
    m.leo = reinterpret_cast<LeoPdfModulo>(modulo().funcion(kLeoPdfModulo, &m.error));
    if (m.leo)
        m.fuentes = reinterpret_cast<FuentesPdfModulo>(modulo().funcion(kFuentesPdfModulo, &m.error));
    if (!m.fuentes) {
        m.leo = nullptr;
        m.error = "No se pudo cargar el lector de PDF: " + m.error;
    }
    return m;
}

}  // namespace

QString reviso_tamano_pdf(const QString &ruta, qint64 maximo)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return "No se puede abrir el archivo " + ruta;
    if (f.size() > maximo)
        return "El archivo " + ruta + " ocupa más de " + megas(maximo) +
               " MB: no es un formulario impreso y no se importa";
    const QByteArray datos = f.readAll();
    // Each stream: its dictionary lies between the object's start and the
    // keyword; its data between the end of that line and "endstream".
    qsizetype desde = 0;
    for (;;) {
        const qsizetype clave = datos.indexOf("stream", desde);
        if (clave < 0)
            break;
        desde = clave + 6;
        if (clave >= 3 && datos.mid(clave - 3, 3) == "end")
            continue;
        qsizetype inicio = desde;
        if (datos.mid(inicio, 2) == "\r\n")
            inicio += 2;
        else if (inicio < datos.size() && (datos.at(inicio) == '\n' || datos.at(inicio) == '\r'))
            ++inicio;
        else
            continue;  // not the keyword
        const qsizetype objeto = datos.lastIndexOf(" obj", clave);
        const int capas = capas_flate(datos.mid(objeto < 0 ? 0 : objeto, clave - (objeto < 0 ? 0 : objeto)));
        qsizetype fin = datos.indexOf("endstream", inicio);
        if (fin < 0)
            fin = datos.size();
        if (capas > 0 && capas <= 8) {
            Inflado inflado(capas, maximo);
            if (!inflado.empujo(QByteArray::fromRawData(datos.constData() + inicio, fin - inicio)))
                return "El archivo " + ruta + " tiene una página cuyo contenido pasa de " + megas(maximo) +
                       " MB: no es un formulario impreso y no se importa";
        } else if (capas > 8) {
            return "El archivo " + ruta + " tiene contenido comprimido de forma anómala: no se importa";
        }
        desde = fin;
    }
    return {};
}

void busco_modulo_pdf_en(const QString &ruta) { modulo().busco_en(ruta); }

LecturaPdf leo_pdf(const QString &ruta, const AvancePdf &avance)
{
    LecturaPdf r;
    const ModuloPdf m = modulo_pdf();
    if (m.leo)
        m.leo(ruta, avance, &reviso_tamano_pdf, &r);
    else
        r.error = m.error;
    return r;
}

QStringList fuentes_pdf(const QString &ruta)
{
    QStringList l;
    if (const ModuloPdf m = modulo_pdf(); m.fuentes)
        m.fuentes(ruta, &l);
    return l;
}
