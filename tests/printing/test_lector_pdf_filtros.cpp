#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>

#include "printing/lector_pdf.h"

namespace {

QByteArray flate(const QByteArray &d) { return qCompress(d).mid(4); }  // a zlib stream, without Qt's prefix

// A zlib stream whose middle part is stored as it is, so that its bytes
// show in the file: the decoded text is `antes` + `guardado` + `despues`.
QByteArray flate_con_guardado(const QByteArray &antes, const QByteArray &guardado, const QByteArray &despues)
{
    z_stream z{};
    deflateInit(&z, 9);
    QByteArray r;
    auto paso = [&](const QByteArray &d, int flush) {
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(d.constData()));
        z.avail_in = uInt(d.size());
        char salida[16384];
        do {
            z.next_out = reinterpret_cast<Bytef *>(salida);
            z.avail_out = sizeof salida;
            deflate(&z, flush);
            r.append(salida, qsizetype(sizeof salida - z.avail_out));
        } while (z.avail_out == 0);
    };
    paso(antes, Z_FULL_FLUSH);
    deflateParams(&z, 0, Z_DEFAULT_STRATEGY);
    paso(guardado, Z_FULL_FLUSH);
    deflateParams(&z, 9, Z_DEFAULT_STRATEGY);
    paso(despues, Z_FINISH);
    deflateEnd(&z);
    return r;
}

QByteArray hex(const QByteArray &d) { return d.toHex() + ">"; }

QByteArray a85(const QByteArray &d)
{
    QByteArray r;
    for (qsizetype i = 0; i < d.size(); i += 4) {
        const int n = int(std::min<qsizetype>(4, d.size() - i));
        quint32 v = 0;
        for (int k = 0; k < 4; ++k)
            v = v << 8 | (k < n ? uchar(d[i + k]) : 0);
        if (n == 4 && v == 0) {
            r += 'z';
            continue;
        }
        char g[5];
        for (int k = 4; k >= 0; --k, v /= 85)
            g[k] = char(v % 85 + '!');
        r.append(g, n + 1);
    }
    return r + "~>";
}

QByteArray run_length(const QByteArray &d)
{
    QByteArray r;
    for (qsizetype i = 0; i < d.size();) {
        qsizetype n = 1;
        while (i + n < d.size() && n < 128 && d[i + n] == d[i])
            ++n;
        r += n >= 2 ? char(257 - n) : char(0);
        r += d[i];
        i += n;
    }
    return r + char(128);
}

// Codes of 9 to 12 bits, the width growing one code early (the default).
QByteArray lzw(const QByteArray &d)
{
    QHash<QByteArray, int> dic;
    for (int i = 0; i < 256; ++i)
        dic.insert(QByteArray(1, char(i)), i);
    int siguiente = 258, leidos = 0, nbits = 0;
    quint64 bits = 0;
    QByteArray r;
    auto emito = [&](int c) {
        const int tam = std::min(4096, 258 + std::max(0, leidos - 1));
        const int ancho = tam + 1 < 512 ? 9 : tam + 1 < 1024 ? 10 : tam + 1 < 2048 ? 11 : 12;
        bits = bits << ancho | quint64(c);
        nbits += ancho;
        ++leidos;
        for (; nbits >= 8; nbits -= 8)
            r += char(bits >> (nbits - 8) & 0xff);
    };
    emito(256);
    leidos = 0;
    QByteArray w;
    for (char c : d) {
        const QByteArray wc = w + c;
        if (dic.contains(wc)) {
            w = wc;
            continue;
        }
        emito(dic.value(w));
        if (siguiente < 4096)
            dic.insert(wc, siguiente++);
        w = QByteArray(1, c);
    }
    if (!w.isEmpty())
        emito(dic.value(w));
    emito(257);
    if (nbits > 0)
        r += char(bits << (8 - nbits) & 0xff);
    return r;
}

// How the content stream is written: what follows its keyword up to the
// line's end, and how many times the page names it in /Contents.
struct Forma {
    QByteArray tras_clave;
    int usos = 1;
};

// A one-page file whose content stream (object 4) carries `filtro` over
// `datos`, followed by the objects `extra` (5, 6, ...).
QByteArray pdf(const QByteArray &filtro, const QByteArray &datos, const QList<QByteArray> &extra = {},
               const Forma &forma = {})
{
    QByteArray contenidos = "4 0 R";
    if (forma.usos > 1) {
        contenidos = "[";
        for (int i = 0; i < forma.usos; ++i)
            contenidos += " 4 0 R";
        contenidos += " ]";
    }
    QList<QByteArray> objetos = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents " + contenidos +
            " /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>",
        "<< /Length " + QByteArray::number(datos.size()) + " " + filtro + " >>\nstream" + forma.tras_clave + "\n" +
            datos + "\nendstream",
    };
    objetos << extra;
    QByteArray r = "%PDF-1.5\n";
    QList<qsizetype> posiciones;
    for (int i = 0; i < objetos.size(); ++i) {
        posiciones << r.size();
        r += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype xref = r.size();
    r += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype p : posiciones)
        r += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    r += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
    return r;
}

// An object stream holding object `n` with `valor`.
QByteArray flujo_de_objetos(int n, const QByteArray &valor)
{
    const QByteArray cabecera = QByteArray::number(n) + " 0\n";
    const QByteArray datos = flate(cabecera + valor);
    return "<< /Type /ObjStm /N 1 /First " + QByteArray::number(cabecera.size()) + " /Length " +
           QByteArray::number(datos.size()) + " /Filter /FlateDecode >>\nstream\n" + datos + "\nendstream";
}

}  // namespace

// However the filters of a page's content are written, what it decodes to
// is measured: past the limit the file is refused unread, within it the file
// is accepted (and the reader decodes it too: the form is a real one).
TEST(LectorPdfFiltros, EveryWayOfNamingTheFiltersIsMeasured)
{
    const QByteArray texto = "BT /F1 12 Tf 72 700 Td (Hola) Tj ET\n";
    const QByteArray grande = texto + QByteArray(2 * 1024 * 1024, ' ');
    struct Caso {
        const char *nombre;
        std::function<QByteArray(const QByteArray &contenido)> armo;
        bool legible = true;  // a file the reader opens as it is
    };
    const QList<Caso> casos = {
        {"FlateDecode", [](const QByteArray &c) { return pdf("/Filter /FlateDecode", flate(c)); }},
        {"abbreviated", [](const QByteArray &c) { return pdf("/Filter /Fl", flate(c)); }},
        {"escaped name", [](const QByteArray &c) { return pdf("/Filter /Fl#61teDecode", flate(c)); }},
        {"escaped key", [](const QByteArray &c) { return pdf("/F#69lter /FlateDecode", flate(c)); }},
        {"chain", [](const QByteArray &c) { return pdf("/Filter [/Fl /FlateDecode]", flate(flate(c))); }},
        {"hex then flate", [](const QByteArray &c) { return pdf("/Filter [/AHx /Fl]", hex(flate(c))); }},
        {"ASCII85 then flate",
         [](const QByteArray &c) { return pdf("/Filter [/ASCII85Decode /FlateDecode]", a85(flate(c))); }},
        {"run length", [](const QByteArray &c) { return pdf("/Filter /RL", run_length(c)); }},
        {"LZW", [](const QByteArray &c) { return pdf("/Filter /LZWDecode", lzw(c)); }},
        {"indirect name", [](const QByteArray &c) { return pdf("/Filter 5 0 R", flate(c), {"/FlateDecode"}); }},
        {"indirect array", [](const QByteArray &c) { return pdf("/Filter 5 0 R", flate(flate(c)), {"[/Fl /Fl]"}); }},
        {"indirect, in an object stream",
         [](const QByteArray &c) { return pdf("/Filter 6 0 R", flate(c), {flujo_de_objetos(6, "/FlateDecode")}); },
         false},
        // The cross-reference table decides which of two values a reader
        // takes: each is measured.
        {"indirect, in an object stream, beside a decoy",
         [](const QByteArray &c) {
             return pdf("/Filter 5 0 R", flate(c), {"null", flujo_de_objetos(5, "/FlateDecode")});
         },
         false},
    };
    QTemporaryDir dir;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const bool pasa : {true, false}) {
            const QString ruta = dir.filePath(QString("%1-%2.pdf").arg(c.nombre).arg(pasa));
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.armo(pasa ? grande : texto));
            f.close();
            const QString error = reviso_tamano_pdf(ruta, 1024 * 1024);
            if (pasa) {
                EXPECT_TRUE(error.contains("tiene una página cuyo contenido pasa de 1 MB")) << error.toStdString();
            } else {
                EXPECT_EQ(error, "");
                if (c.legible) {
                    const LecturaPdf l = leo_pdf(ruta);
                    EXPECT_EQ(l.error, "");
                    ASSERT_EQ(l.textos.size(), 1);
                    EXPECT_EQ(l.textos[0].texto, "Hola");
                }
            }
        }
    }
}

// The ways of writing a stream that a reader accepts and a scan for the
// keyword alone would measure wrong: a blank after "stream", "endstream"
// inside the compressed data (the reader follows /Length), one stream named
// many times in a page's /Contents (read as often). Past the limit each is
// refused with the limit's message, the reader itself too, without the
// memory the content would take; within it each is read.
TEST(LectorPdfFiltros, HostileStreamsAreRefusedWithTheLimitsMessage)
{
    const QByteArray texto = "BT /F1 12 Tf 72 700 Td (Hola) Tj ET\n";
    struct Caso {
        const char *nombre;
        std::function<QByteArray(const QByteArray &contenido)> armo;
        qint64 tamano;  // the content past the limit
        const char *mensaje;
    };
    const qint64 mega = 1024 * 1024;
    const QList<Caso> casos = {
        {"blank after the keyword",
         [](const QByteArray &c) { return pdf("/Filter /FlateDecode", flate(c), {}, {" \t "}); }, 2 * mega,
         "tiene una página cuyo contenido pasa de"},
        {"endstream inside the data",
         [&](const QByteArray &c) {
             return pdf("/Filter /FlateDecode", flate_con_guardado(texto, "% endstream\n", c.mid(texto.size())));
         },
         2 * mega, "tiene una página cuyo contenido pasa de"},
        {"named 200 times",
         [](const QByteArray &c) {
             return pdf("/Filter /FlateDecode", flate(c), {}, {{}, 200});
         },
         mega / 50, "tiene contenido que, leído, pasa de"},
    };
    QTemporaryDir dir;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const bool pasa : {true, false}) {
            const QString ruta = dir.filePath(QString("%1-%2.pdf").arg(c.nombre).arg(pasa));
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.armo(pasa ? texto + QByteArray(c.tamano, ' ') : texto));
            f.close();
            const QString error = reviso_tamano_pdf(ruta, mega);
            if (pasa) {
                EXPECT_TRUE(error.contains(c.mensaje)) << error.toStdString();
                continue;
            }
            EXPECT_EQ(error, "");
            const LecturaPdf l = leo_pdf(ruta);
            EXPECT_EQ(l.error, "");
            ASSERT_FALSE(l.textos.isEmpty());
            EXPECT_EQ(l.textos[0].texto, "Hola");
        }
    }

    // The reader with its own limit: the same forms, each past it many times over.
    const QList<Caso> grandes = {
        {"blank after the keyword, read",
         [](const QByteArray &c) { return pdf("/Filter /FlateDecode", flate(c), {}, {" "}); }, 300 * mega, ""},
        {"endstream inside the data, read",
         [&](const QByteArray &c) {
             return pdf("/Filter /FlateDecode", flate_con_guardado(texto, "endstream\n", c.mid(texto.size())));
         },
         300 * mega, ""},
        {"named 200 times, read",
         [](const QByteArray &c) {
             return pdf("/Filter /FlateDecode", flate(c), {}, {{}, 200});
         },
         2 * mega, ""},
    };
    for (const Caso &c : grandes) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = dir.filePath(QString("%1.pdf").arg(c.nombre));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.armo(texto + QByteArray(c.tamano, ' ')));
        f.close();
        rusage antes{}, despues{};
        getrusage(RUSAGE_SELF, &antes);
        const LecturaPdf l = leo_pdf(ruta);
        getrusage(RUSAGE_SELF, &despues);
        EXPECT_TRUE(l.error.contains("pasa de 32 MB: no es un formulario impreso y no se importa"))
            << l.error.toStdString();
        EXPECT_TRUE(l.textos.isEmpty());
        EXPECT_LT(despues.ru_maxrss - antes.ru_maxrss, 200 * 1024) << "KB";
    }
}
