#include "printing/lector_pdf.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/archivos_protegidos.h"

namespace {

// One decoding stage of a stream's filter chain: takes the bytes the stage
// before it gives, hands what it decodes to the next one. False once the
// total passed the limit: nothing is kept, only counted.
class Etapa {
public:
    virtual ~Etapa() = default;
    virtual bool empujo(const uchar *datos, qsizetype largo) = 0;
    Etapa *siguiente = nullptr;

protected:
    bool paso(const uchar *datos, qsizetype largo) { return largo <= 0 || siguiente->empujo(datos, largo); }
};

// The end of the chain: counts.
class Cuenta : public Etapa {
public:
    explicit Cuenta(qint64 tope) : tope_(tope) {}
    bool empujo(const uchar *, qsizetype largo) override
    {
        total_ += largo;
        return total_ <= tope_;
    }
    qint64 total() const { return total_; }

private:
    qint64 tope_;
    qint64 total_ = 0;
};

class Flate : public Etapa {
public:
    Flate() { inflateInit(&z_); }
    ~Flate() override { inflateEnd(&z_); }
    bool empujo(const uchar *datos, qsizetype largo) override
    {
        if (fin_)
            return true;
        z_.next_in = const_cast<Bytef *>(datos);
        z_.avail_in = uInt(largo);
        Bytef salida[16384];
        for (;;) {
            z_.next_out = salida;
            z_.avail_out = sizeof salida;
            const int rc = inflate(&z_, Z_NO_FLUSH);
            if (!paso(salida, qsizetype(sizeof salida - z_.avail_out)))
                return false;
            // The end of the data, damaged data, or all input taken.
            if (rc != Z_OK) {
                fin_ = true;
                return true;
            }
            if (z_.avail_in == 0 && z_.avail_out > 0)
                return true;
        }
    }

private:
    z_stream z_{};
    bool fin_ = false;
};

// Collects decoded bytes and hands them on in blocks.
class ConSalida : public Etapa {
protected:
    bool pongo(uchar c)
    {
        salida_[n_++] = c;
        return n_ < qsizetype(sizeof salida_) || vacio();
    }
    bool vacio()
    {
        const qsizetype n = n_;
        n_ = 0;
        return paso(salida_, n);
    }

private:
    uchar salida_[16384];
    qsizetype n_ = 0;
};

class Hex : public ConSalida {
public:
    bool empujo(const uchar *datos, qsizetype largo) override
    {
        for (qsizetype i = 0; i < largo && !fin_; ++i) {
            const uchar c = datos[i];
            if (c == '>') {
                fin_ = true;
                if (medio_ >= 0 && !pongo(uchar(medio_ << 4)))
                    return false;
                break;
            }
            const int v = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (v < 0)
                continue;
            if (medio_ < 0) {
                medio_ = v;
            } else {
                if (!pongo(uchar(medio_ << 4 | v)))
                    return false;
                medio_ = -1;
            }
        }
        return vacio();
    }

private:
    int medio_ = -1;
    bool fin_ = false;
};

class A85 : public ConSalida {
public:
    bool empujo(const uchar *datos, qsizetype largo) override
    {
        for (qsizetype i = 0; i < largo && !fin_; ++i) {
            const uchar c = datos[i];
            if (c == '~') {
                fin_ = true;
                if (leidos_ > 1) {  // a last partial group
                    const int n = leidos_;
                    while (leidos_ < 5)
                        grupo_ = grupo_ * 85 + 84, ++leidos_;
                    for (int k = 0; k < n - 1; ++k)
                        if (!pongo(uchar(grupo_ >> (24 - 8 * k))))
                            return false;
                }
                break;
            }
            if (c == 'z' && leidos_ == 0) {
                for (int k = 0; k < 4; ++k)
                    if (!pongo(0))
                        return false;
                continue;
            }
            if (c < '!' || c > 'u')
                continue;
            grupo_ = grupo_ * 85 + (c - '!');
            if (++leidos_ == 5) {
                for (int k = 0; k < 4; ++k)
                    if (!pongo(uchar(grupo_ >> (24 - 8 * k))))
                        return false;
                grupo_ = 0;
                leidos_ = 0;
            }
        }
        return vacio();
    }

private:
    quint32 grupo_ = 0;
    int leidos_ = 0;
    bool fin_ = false;
};

class RunLength : public ConSalida {
public:
    bool empujo(const uchar *datos, qsizetype largo) override
    {
        for (qsizetype i = 0; i < largo && !fin_; ++i) {
            const uchar c = datos[i];
            if (copiando_ > 0) {
                --copiando_;
                if (!pongo(c))
                    return false;
            } else if (repito_ > 0) {
                for (int k = 0; k < repito_; ++k)
                    if (!pongo(c))
                        return false;
                repito_ = 0;
            } else if (c < 128) {
                copiando_ = c + 1;
            } else if (c > 128) {
                repito_ = 257 - c;
            } else {
                fin_ = true;
            }
        }
        return vacio();
    }

private:
    int copiando_ = 0, repito_ = 0;
    bool fin_ = false;
};

// Variable-width codes of 9 to 12 bits, 256 clearing the table, 257 the end;
// the width grows one code early, as PDF writers do by default.
class Lzw : public ConSalida {
public:
    Lzw() { limpio(); }
    bool empujo(const uchar *datos, qsizetype largo) override
    {
        for (qsizetype i = 0; i < largo && !fin_; ++i) {
            bits_ = bits_ << 8 | datos[i];
            nbits_ += 8;
            while (nbits_ >= ancho_ && !fin_) {
                nbits_ -= ancho_;
                const int codigo = int(bits_ >> nbits_) & ((1 << ancho_) - 1);
                if (!proceso(codigo))
                    return false;
            }
        }
        return vacio();
    }

private:
    void limpio()
    {
        tabla_.assign(258, {-1, 0, 1});
        for (int i = 0; i < 256; ++i)
            tabla_[i] = {-1, uchar(i), 1};
        ancho_ = 9;
        previo_ = -1;
    }
    uchar primero(int c) const
    {
        while (tabla_[c].previo >= 0)
            c = tabla_[c].previo;
        return tabla_[c].ultimo;
    }
    bool escribo(int c)
    {
        const int largo = tabla_[c].largo;
        std::vector<uchar> s(static_cast<size_t>(largo));
        for (int k = largo - 1; k >= 0; --k, c = tabla_[c].previo)
            s[size_t(k)] = tabla_[c].ultimo;
        for (uchar b : s)
            if (!pongo(b))
                return false;
        return true;
    }
    bool proceso(int codigo)
    {
        if (codigo == 256) {
            limpio();
            return true;
        }
        if (codigo == 257) {
            fin_ = true;
            return true;
        }
        if (previo_ < 0) {
            if (codigo > 255) {
                fin_ = true;  // damaged
                return true;
            }
            previo_ = codigo;
            return escribo(codigo);
        }
        const int siguiente = int(tabla_.size());
        uchar inicial;
        if (codigo < siguiente)
            inicial = primero(codigo);
        else if (codigo == siguiente)
            inicial = primero(previo_);
        else {
            fin_ = true;  // damaged
            return true;
        }
        if (siguiente < 4096)
            tabla_.push_back({previo_, inicial, tabla_[size_t(previo_)].largo + 1});
        if (!escribo(codigo))
            return false;
        previo_ = codigo;
        const int total = int(tabla_.size());
        if (total + 1 >= (1 << ancho_) && ancho_ < 12)
            ++ancho_;
        return true;
    }

    struct Entrada {
        int previo;
        uchar ultimo;
        int largo;
    };
    std::vector<Entrada> tabla_;
    quint64 bits_ = 0;
    int nbits_ = 0, ancho_ = 9, previo_ = -1;
    bool fin_ = false;
};

// A filter's name in full: escapes (#xx) decoded, abbreviations expanded.
QByteArray nombre_filtro(QByteArray n)
{
    static const QHash<QByteArray, QByteArray> abreviados{
        {"Fl", "FlateDecode"},     {"AHx", "ASCIIHexDecode"}, {"A85", "ASCII85Decode"}, {"LZW", "LZWDecode"},
        {"RL", "RunLengthDecode"}, {"CCF", "CCITTFaxDecode"}, {"DCT", "DCTDecode"},
    };
    return abreviados.value(n, n);
}

// The decoding stage of a filter; null for a filter that ends what can be
// measured (images, which reading the texts does not decode, or a name the
// reader does not know either).
std::unique_ptr<Etapa> etapa_de(const QByteArray &filtro)
{
    if (filtro == "FlateDecode")
        return std::make_unique<Flate>();
    if (filtro == "ASCIIHexDecode")
        return std::make_unique<Hex>();
    if (filtro == "ASCII85Decode")
        return std::make_unique<A85>();
    if (filtro == "RunLengthDecode")
        return std::make_unique<RunLength>();
    if (filtro == "LZWDecode")
        return std::make_unique<Lzw>();
    return nullptr;
}

// Decodes the #xx escapes of the names of a piece of PDF syntax.
QByteArray sin_escapes(const QByteArray &texto)
{
    if (!texto.contains('#'))
        return texto;
    QByteArray r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == '#' && i + 2 < texto.size()) {
            bool ok = false;
            const int v = texto.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                r += char(v);
                i += 2;
                continue;
            }
        }
        r += texto[i];
    }
    return r;
}

// The file's objects by number, as written: the text between "N G obj" and
// "endobj", and those held in object streams once they are decoded.
class Objetos {
public:
    explicit Objetos(const QByteArray &datos) : datos_(datos)
    {
        static const QRegularExpression obj(R"((?<![0-9])([0-9]+)\s+[0-9]+\s+obj\b)");
        for (auto it = obj.globalMatch(QString::fromLatin1(datos)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            posiciones_.insert(m.captured(1).toInt(), m.capturedEnd());
        }
    }
    // Every value written for object `n` (up to its stream or endobj): a file
    // may hold several (updates appended, decoys), and only its cross-reference
    // table says which one a reader takes; empty when unknown.
    QList<QByteArray> valores(int n) const
    {
        QList<QByteArray> r;
        for (const qsizetype desde : posiciones_.values(n)) {
            qsizetype hasta = datos_.indexOf("endobj", desde);
            const qsizetype stream = datos_.indexOf("stream", desde);
            if (stream >= 0 && (hasta < 0 || stream < hasta))
                hasta = stream;
            r << datos_.mid(desde, hasta < 0 ? -1 : hasta - desde);
        }
        r << en_flujos_.values(n);
        return r;
    }
    // The objects an object stream holds (its decoded text).
    void agrego_flujo(const QByteArray &texto, int cantidad, int primero)
    {
        const QList<QByteArray> cabecera = texto.left(primero).simplified().split(' ');
        QList<QPair<int, qsizetype>> l;
        for (int i = 0; i + 1 < cabecera.size() && i / 2 < cantidad; i += 2)
            l.append({cabecera[i].toInt(), cabecera[i + 1].toLongLong()});
        for (int i = 0; i < l.size(); ++i) {
            const qsizetype desde = primero + l[i].second;
            const qsizetype hasta = i + 1 < l.size() ? primero + l[i + 1].second : texto.size();
            en_flujos_.insert(l[i].first, texto.mid(desde, hasta - desde));
        }
    }

private:
    const QByteArray &datos_;
    QMultiHash<int, qsizetype> posiciones_;
    QMultiHash<int, QByteArray> en_flujos_;
};

// The filters a stream dictionary names, in decoding order, however written:
// a name or an array, abbreviated, with escapes, or through an indirect
// object. An indirect object written more than once gives one chain per
// value (each is measured); their number is bounded.
using Cadena = QList<QByteArray>;
constexpr int kMaximoCadenas = 16;

QList<Cadena> filtros(const QByteArray &diccionario, const Objetos &objetos)
{
    static const QRegularExpression clave(R"(/Filter\s*)");
    static const QRegularExpression elemento(R"(\G\s*(?:/([^\s/\[\]<>()%{}]+)|([0-9]+)\s+[0-9]+\s+R))");
    const QString texto = QString::fromLatin1(sin_escapes(diccionario));
    const QRegularExpressionMatch m = clave.match(texto);
    if (!m.hasMatch())
        return {Cadena{}};
    // The value: one element, or an array of them; an indirect one is looked
    // up (twice at most: deeper references name nothing).
    std::function<QList<Cadena>(const QString &, qsizetype, int)> leo = [&](const QString &t, qsizetype desde,
                                                                            int nivel) {
        QList<Cadena> r{Cadena{}};
        qsizetype p = desde;
        while (p < t.size() && t[p].isSpace())
            ++p;
        const bool arreglo = p < t.size() && t[p] == '[';
        if (arreglo)
            ++p;
        for (;;) {
            const QRegularExpressionMatch e =
                elemento.match(t, p, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (!e.hasMatch())
                break;
            p = e.capturedEnd();
            QList<Cadena> parte;
            if (!e.captured(1).isEmpty()) {
                parte = {Cadena{nombre_filtro(e.captured(1).toLatin1())}};
            } else if (nivel < 2) {
                for (const QByteArray &v : objetos.valores(e.captured(2).toInt()))
                    parte << leo(QString::fromLatin1(sin_escapes(v)), 0, nivel + 1);
            }
            if (!parte.isEmpty()) {
                QList<Cadena> combinadas;
                for (const Cadena &a : r)
                    for (const Cadena &b : parte)
                        if (combinadas.size() < kMaximoCadenas)
                            combinadas << a + b;
                r = combinadas;
            }
            if (!arreglo)
                break;
        }
        return r;
    };
    return leo(texto, m.capturedEnd(), 0);
}

// An integer entry of a dictionary (0 when missing).
int entero(const QByteArray &diccionario, const char *clave)
{
    const QRegularExpression re(QString("/%1\\s+([0-9]+)").arg(QLatin1String(clave)));
    return re.match(QString::fromLatin1(sin_escapes(diccionario))).captured(1).toInt();
}

// More filters on one stream than any honest file uses.
constexpr int kMaximoFiltros = 8;

QString megas(qint64 bytes) { return QString::number(double(bytes) / (1024 * 1024), 'f', 0); }

}  // namespace

namespace {

// Each stream of the file, found as a reader finds it: the keyword "stream"
// (blanks or anything else may follow it up to its line's end), its
// dictionary (between its object's start and the keyword), its object's
// number, and its data both ways a reader may take it: the /Length bytes
// after the keyword's line, and the bytes up to the next "endstream" (which
// compressed data may hold).
struct Flujo {
    QByteArray diccionario;
    int objeto = -1;
    qsizetype inicio = 0, fin = 0;  // the data up to the first "endstream"
};

// The object numbers and where each "N G obj" ends, in the file's order.
QList<std::pair<qsizetype, int>> inicios_de_objetos(const QByteArray &datos)
{
    static const QRegularExpression obj(R"((?<![0-9])([0-9]+)\s+[0-9]+\s+obj\b)");
    QList<std::pair<qsizetype, int>> r;
    for (auto it = obj.globalMatch(QString::fromLatin1(datos)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r.append({m.capturedEnd(), m.captured(1).toInt()});
    }
    return r;
}

// The values /Length may take in a dictionary: written there, or each value
// written for the object it names.
QList<qint64> largos(const QByteArray &diccionario, const Objetos &objetos)
{
    static const QRegularExpression directo(R"(/Length\s+([0-9]+)(?!\s+[0-9]+\s+R))");
    static const QRegularExpression indirecto(R"(/Length\s+([0-9]+)\s+[0-9]+\s+R)");
    static const QRegularExpression numero(R"(^\s*([0-9]+))");
    const QString texto = QString::fromLatin1(sin_escapes(diccionario));
    QList<qint64> r;
    if (const QRegularExpressionMatch m = directo.match(texto); m.hasMatch())
        r << m.captured(1).toLongLong();
    if (const QRegularExpressionMatch m = indirecto.match(texto); m.hasMatch())
        for (const QByteArray &v : objetos.valores(m.captured(1).toInt()))
            if (const QRegularExpressionMatch n = numero.match(QString::fromLatin1(v)); n.hasMatch())
                r << n.captured(1).toLongLong();
    return r;
}

QList<Flujo> flujos(const QByteArray &datos)
{
    const QList<std::pair<qsizetype, int>> inicios = inicios_de_objetos(datos);
    QList<Flujo> r;
    qsizetype desde = 0;
    for (;;) {
        const qsizetype clave = datos.indexOf("stream", desde);
        if (clave < 0)
            break;
        desde = clave + 6;
        if (clave >= 3 && datos.mid(clave - 3, 3) == "end")
            continue;
        // The data start after the keyword's line.
        qsizetype inicio = desde;
        while (inicio < datos.size() && datos.at(inicio) != '\n' && datos.at(inicio) != '\r')
            ++inicio;
        if (datos.mid(inicio, 2) == "\r\n")
            inicio += 2;
        else if (inicio < datos.size())
            ++inicio;
        Flujo f;
        auto obj = std::upper_bound(inicios.cbegin(), inicios.cend(), clave,
                                    [](qsizetype c, const std::pair<qsizetype, int> &o) { return c < o.first; });
        const qsizetype objeto = obj == inicios.cbegin() ? 0 : std::prev(obj)->first;
        if (obj != inicios.cbegin())
            f.objeto = std::prev(obj)->second;
        f.diccionario = datos.mid(objeto, clave - objeto);
        qsizetype fin = datos.indexOf("endstream", inicio);
        if (fin < 0)
            fin = datos.size();
        f.inicio = inicio;
        f.fin = fin;
        r.append(f);
        // Scanning goes on after the first "endstream": a stream whose
        // /Length runs further is measured whole all the same, and nothing
        // written after it is skipped.
        desde = std::max(desde, fin);
    }
    return r;
}

// The stream's data each way a reader may take them (views into the file's
// bytes): up to "endstream", and as long as each value of its /Length says.
QList<QByteArray> datos_de(const Flujo &f, const QByteArray &archivo, const Objetos &objetos)
{
    QList<QByteArray> r{QByteArray::fromRawData(archivo.constData() + f.inicio, f.fin - f.inicio)};
    for (const qint64 largo : largos(f.diccionario, objetos))
        if (largo > 0 && largo != f.fin - f.inicio)
            r << QByteArray::fromRawData(archivo.constData() + f.inicio,
                                         qsizetype(std::min<qint64>(largo, archivo.size() - f.inicio)));
    return r;
}

enum class Medida { Dentro, Pasa, Anomala };

struct Medicion {
    Medida medida = Medida::Dentro;
    qint64 bytes = 0;  // what a reader decodes of it
};

Medicion mido(const QByteArray &datos, const Cadena &nombres, qint64 tope, QByteArray *guardo);

// Decodes the stream through every filter that can be measured, counting
// what comes out of the last one against `tope`, each way its data and its
// filters may be read; the most it decodes to. `guardo`, when given, keeps
// the decoded bytes (an object stream, within the limit).
Medicion mido(const Flujo &f, const QByteArray &archivo, const Objetos &objetos, qint64 tope,
              QByteArray *guardo = nullptr)
{
    Medicion r;
    const QList<QByteArray> maneras = datos_de(f, archivo, objetos);
    for (const Cadena &nombres : filtros(f.diccionario, objetos))
        for (const QByteArray &datos : maneras) {
            QByteArray decodificado;
            const Medicion m = mido(datos, nombres, tope, guardo ? &decodificado : nullptr);
            if (m.medida != Medida::Dentro)
                return m;
            if (m.bytes >= r.bytes) {
                r.bytes = m.bytes;
                if (guardo)
                    *guardo = decodificado;
            }
        }
    return r;
}

Medicion mido(const QByteArray &datos, const Cadena &nombres, qint64 tope, QByteArray *guardo)
{
    if (nombres.size() > kMaximoFiltros)
        return {Medida::Anomala, 0};
    std::vector<std::unique_ptr<Etapa>> etapas;
    for (const QByteArray &n : nombres) {
        std::unique_ptr<Etapa> e = etapa_de(n);
        if (!e)
            break;  // what follows is not decoded for reading texts
        etapas.push_back(std::move(e));
    }
    if (!nombres.isEmpty() && etapas.empty())
        return {};  // a picture: reading the texts never decodes it
    class Guardo : public Cuenta {
    public:
        Guardo(qint64 tope, QByteArray *b) : Cuenta(tope), b_(b) {}
        bool empujo(const uchar *d, qsizetype n) override
        {
            if (b_)
                b_->append(reinterpret_cast<const char *>(d), n);
            return Cuenta::empujo(d, n);
        }

    private:
        QByteArray *b_;
    } cuenta(tope, guardo);
    for (size_t i = 0; i < etapas.size(); ++i)
        etapas[i]->siguiente = i + 1 < etapas.size() ? etapas[i + 1].get() : &cuenta;
    Etapa &primera = etapas.empty() ? static_cast<Etapa &>(cuenta) : *etapas.front();
    const bool dentro = primera.empujo(reinterpret_cast<const uchar *>(datos.constData()), datos.size());
    return {dentro ? Medida::Dentro : Medida::Pasa, cuenta.total()};
}

// How many times each object is named ("N G R") in the file and in the
// object streams: a content stream named several times is read as often.
class Usos {
public:
    void cuento(const QByteArray &texto)
    {
        static const QRegularExpression ref(R"((?<![0-9])([0-9]+)\s+[0-9]+\s+R\b)");
        for (auto it = ref.globalMatch(QString::fromLatin1(texto)); it.hasNext();)
            ++usos_[it.next().captured(1).toInt()];
    }
    // Once at least: a stream named nowhere may still be read.
    qint64 de(int objeto) const { return std::max<qint64>(1, usos_.value(objeto)); }

private:
    QHash<int, qint64> usos_;
};

const QRegularExpression &patron_objstm()
{
    static const QRegularExpression r(R"(/Type\s*/ObjStm\b)");
    return r;
}

const QRegularExpression &patron_imagen()
{
    static const QRegularExpression r(R"(/Subtype\s*/Image\b)");
    return r;
}

// A file's streams measured one by one against the limit: each decodes
// within it, and so does the whole file, each stream counted as often as it
// is named. Every step gives the refusal, or nothing when the file passes.
class RevisionFlujos {
public:
    RevisionFlujos(const QString &ruta, const QByteArray &datos, qint64 maximo)
        : datos_(datos),
          maximo_(maximo),
          objetos_(datos),
          lista_(flujos(datos)),
          pasa_("El archivo " + ruta + " tiene una página cuyo contenido pasa de " + megas(maximo) +
                " MB: no es un formulario impreso y no se importa"),
          mucho_("El archivo " + ruta + " tiene contenido que, leído, pasa de " + megas(maximo) +
                 " MB: no es un formulario impreso y no se importa"),
          anomalo_("El archivo " + ruta + " tiene contenido comprimido de forma anómala: no se importa"),
          medido_(lista_.size(), false)
    {
        usos_.cuento(datos);
    }

    // The object streams first: the objects they hold (a filter named
    // through one of them, a reference) count for the other streams.
    QString reviso_contenedores()
    {
        for (qsizetype i = 0; i < lista_.size(); ++i) {
            if (!patron_objstm().match(QString::fromLatin1(sin_escapes(lista_[i].diccionario))).hasMatch())
                continue;
            QByteArray texto;
            const Medicion m = mido(lista_[i], datos_, objetos_, maximo_, &texto);
            if (const QString e = rechazo(lista_[i], m); !e.isEmpty())
                return e;
            objetos_.agrego_flujo(texto, entero(lista_[i].diccionario, "N"), entero(lista_[i].diccionario, "First"));
            usos_.cuento(texto);
            medido_[i] = true;
        }
        return {};
    }

    QString reviso_resto()
    {
        for (qsizetype i = 0; i < lista_.size(); ++i) {
            if (medido_[i])
                continue;
            const Medicion m = mido(lista_[i], datos_, objetos_, maximo_);
            if (const QString e = rechazo(lista_[i], m); !e.isEmpty())
                return e;
        }
        return {};
    }

private:
    // One stream's measure: refused when anomalous or past the limit, else
    // added to the whole file's.
    QString rechazo(const Flujo &fl, const Medicion &m)
    {
        if (m.medida == Medida::Anomala)
            return anomalo_;
        if (m.medida == Medida::Pasa)
            return pasa_;
        if (!cuento(fl, m))
            return mucho_;
        return {};
    }

    // What the whole file decodes to, each stream counted as often as it is
    // named: within the limit, or the file is refused.
    bool cuento(const Flujo &fl, const Medicion &m)
    {
        const QString d = QString::fromLatin1(sin_escapes(fl.diccionario));
        const qint64 veces =
            patron_imagen().match(d).hasMatch() || patron_objstm().match(d).hasMatch() ? 1 : usos_.de(fl.objeto);
        total_ += std::min(m.bytes, maximo_ + 1) * std::min(veces, maximo_ + 1);
        return total_ <= maximo_;
    }

    const QByteArray &datos_;
    const qint64 maximo_;
    Objetos objetos_;
    const QList<Flujo> lista_;
    const QString pasa_, mucho_, anomalo_;
    Usos usos_;
    qint64 total_ = 0;
    QList<bool> medido_;
};

}  // namespace

QString reviso_tamano_pdf(const QString &ruta, qint64 maximo)
{
    QFile f(ruta);
    if (QString error = abro_archivo_usuario(f); !error.isEmpty())
        return error;
    if (f.size() > maximo)
        return "El archivo " + ruta + " ocupa más de " + megas(maximo) +
               " MB: no es un formulario impreso y no se importa";
    const QByteArray datos = f.readAll();
    RevisionFlujos revision(ruta, datos, maximo);
    if (QString e = revision.reviso_contenedores(); !e.isEmpty())
        return e;
    return revision.reviso_resto();
}

namespace {

QMutex mutex_lector;
QString lector_elegido;
LimitesLectorPdf limites_lector;

// The reader program: the one chosen (the tests), else the one beside the
// running program, else the one the build left.
QString lector()
{
    QMutexLocker l(&mutex_lector);
    if (!lector_elegido.isEmpty())
        return lector_elegido;
    if (QCoreApplication::instance()) {
        const QString junto = QDir(QCoreApplication::applicationDirPath()).filePath(DOVEZIRUV_PDF_NOMBRE);
        if (QFileInfo(junto).isExecutable())
            return junto;
    }
    return DOVEZIRUV_PDF_LECTOR;
}

LimitesLectorPdf limites()
{
    QMutexLocker l(&mutex_lector);
    return limites_lector;
}

// The file's bytes for the reader, once the checks that need no reader
// passed; empty with the refusal in `error` otherwise.
QByteArray bytes_pdf(const QString &ruta, QString &error)
{
    QFile f(ruta);
    error = abro_archivo_usuario(f);
    if (!error.isEmpty())
        return {};
    if (!f.read(1024).contains("%PDF-")) {
        error = "El archivo " + ruta + " no es un PDF";
        return {};
    }
    f.close();
    error = reviso_tamano_pdf(ruta);
    if (!error.isEmpty())
        return {};
    if (!f.open(QIODevice::ReadOnly)) {
        error = "No se puede abrir el archivo " + ruta;
        return {};
    }
    return f.readAll();
}

// One run of the reader over `datos` in `modo` ("textos", "fuentes"): each
// line it writes goes to `linea` as it comes (false kills it: cancelado).
// Empty when it ended its work; otherwise why not.
enum class FinLector { Bien, Cancelado, Limites, NoArranca };
FinLector corro_lector(const QByteArray &datos, const char *modo, const std::function<bool(const QByteArray &)> &linea,
                       QString *programa)
{
    const LimitesLectorPdf lim = limites();
    QProcess p;
    *programa = lector();
    p.setProgram(*programa);
    p.setArguments({QString::fromLatin1(modo)});
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    // In the child, before the reader starts: the system ends it past its
    // memory or its processor time.
    const rlim_t memoria = rlim_t(lim.memoria), cpu = rlim_t(lim.procesador_s);
    p.setChildProcessModifier([memoria, cpu] {
        const struct rlimit m {
            memoria, memoria
        };
        const struct rlimit c {
            cpu, cpu + 1
        };
        setrlimit(RLIMIT_AS, &m);
        setrlimit(RLIMIT_CPU, &c);
        const struct rlimit sin_core {
            0, 0
        };
        setrlimit(RLIMIT_CORE, &sin_core);
    });
    p.start(QIODevice::ReadWrite);
    if (!p.waitForStarted(10000))
        return FinLector::NoArranca;
    QDeadlineTimer plazo(lim.reloj_ms);
    // The file goes in while the answer is read: a pipe holds little.
    qsizetype enviado = 0;
    qint64 recibido = 0;
    bool fin = false;
    QByteArray resto;
    const auto mato = [&p] {
        p.kill();
        p.waitForFinished(5000);
    };
    while (!fin) {
        if (enviado < datos.size()) {
            const qint64 n = p.write(datos.constData() + enviado, std::min<qsizetype>(datos.size() - enviado, 65536));
            if (n < 0)
                break;
            enviado += n;
            if (enviado == datos.size())
                p.closeWriteChannel();
            p.waitForBytesWritten(std::max<qint64>(0, std::min<qint64>(100, plazo.remainingTime())));
        } else if (!p.waitForReadyRead(std::max<qint64>(1, std::min<qint64>(200, plazo.remainingTime()))) &&
                   p.state() == QProcess::NotRunning && p.bytesAvailable() == 0) {
            break;
        }
        while (p.canReadLine()) {
            const QByteArray l = p.readLine().chopped(1);
            recibido += l.size();
            if (l == "fin") {
                fin = true;
                break;
            }
            // What a printed form's reading gives is far below this.
            if (recibido > lim.salida) {
                mato();
                return FinLector::Limites;
            }
            if (!linea(l)) {
                mato();
                return FinLector::Cancelado;
            }
        }
        if (!fin && plazo.hasExpired()) {
            mato();
            return FinLector::Limites;
        }
    }
    if (!fin) {
        mato();
        return FinLector::Limites;
    }
    p.waitForFinished(std::max<qint64>(1000, plazo.remainingTime()));
    if (p.state() != QProcess::NotRunning)
        mato();
    return FinLector::Bien;
}

QString fuera_de_limites(const QString &ruta)
{
    return "El archivo " + ruta +
           " pide más memoria o tiempo de los que lleva leer un formulario: no es un formulario impreso y no se "
           "importa";
}

QString no_arranca(const QString &programa) { return "No se pudo ejecutar el lector de PDF: " + programa; }

}  // namespace

void busco_lector_pdf_en(const QString &ruta)
{
    QMutexLocker l(&mutex_lector);
    lector_elegido = ruta;
}

void fijo_limites_lector_pdf(const LimitesLectorPdf &l)
{
    QMutexLocker m(&mutex_lector);
    limites_lector = l;
}

LecturaPdf leo_pdf(const QString &ruta, const AvancePdf &avance)
{
    LecturaPdf r;
    const QByteArray datos = bytes_pdf(ruta, r.error);
    if (!r.error.isEmpty())
        return r;
    QString error_lector;
    QString programa;
    const FinLector fin = corro_lector(
        datos, "textos",
        [&](const QByteArray &l) {
            const QList<QByteArray> c = l.split(' ');
            if (c[0] == "texto" && c.size() == 7) {
                TextoPdf t;
                t.pagina = c[1].toInt();
                t.x1 = c[2].toDouble();
                t.y1 = c[3].toDouble();
                t.x2 = c[4].toDouble();
                t.y2 = c[5].toDouble();
                t.centro = QPointF((t.x1 + t.x2) / 2, (t.y1 + t.y2) / 2);
                t.texto = QString::fromUtf8(QByteArray::fromBase64(c[6]));
                r.textos << t;
            } else if (c[0] == "paginas" && c.size() == 2) {
                r.paginas = c[1].toInt();
            } else if (c[0] == "pagina" && c.size() == 2) {
                return !avance || avance(c[1].toInt(), r.paginas);
            } else if (c[0] == "error") {
                const QByteArray clave = c.value(1);
                if (clave == "clave")
                    error_lector = "El archivo " + ruta + " esta protegido con contraseña";
                else if (clave == "sinpaginas")
                    error_lector = "El archivo " + ruta + " no tiene paginas";
                else if (clave == "paginas") {
                    r.paginas = c.value(2).toInt();
                    error_lector = "El archivo " + ruta + " tiene " + QString::number(r.paginas) +
                                   " paginas; se admiten hasta " + QString::number(kMaximoPaginasPdf);
                } else
                    error_lector = "El archivo " + ruta + " no es un PDF o esta dañado";
            }
            return true;
        },
        &programa);
    switch (fin) {
    case FinLector::Cancelado:
        r.cancelado = true;
        r.textos.clear();
        return r;
    case FinLector::Limites:
        r.error = fuera_de_limites(ruta);
        r.textos.clear();
        return r;
    case FinLector::NoArranca:
        r.error = no_arranca(programa);
        r.paginas = 0;
        return r;
    case FinLector::Bien:
        break;
    }
    r.error = error_lector;
    if (!r.error.isEmpty())
        r.textos.clear();
    else if (r.textos.isEmpty())
        r.error = "El archivo " + ruta + " no tiene texto (puede ser una imagen escaneada)";
    return r;
}

QStringList fuentes_pdf(const QString &ruta)
{
    QString error;
    const QByteArray datos = bytes_pdf(ruta, error);
    QStringList l;
    if (!error.isEmpty())
        return l;
    QString programa;
    const FinLector fin = corro_lector(
        datos, "fuentes",
        [&](const QByteArray &linea) {
            if (linea.startsWith("fuente ")) {
                QString n = QString::fromUtf8(QByteArray::fromBase64(linea.mid(7)));
                // A subset's name carries a six-letter tag: "ABCDEF+DejaVuSans".
                if (n.size() > 7 && n.at(6) == '+')
                    n = n.mid(7);
                if (!n.isEmpty() && !l.contains(n))
                    l << n;
            }
            return true;
        },
        &programa);
    if (fin != FinLector::Bien)
        l.clear();
    return l;
}
