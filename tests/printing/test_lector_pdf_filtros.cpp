#include <gtest/gtest.h>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>

#include "printing/lector_pdf.h"

namespace {

QByteArray flate(const QByteArray &d) { return qCompress(d).mid(4); }  // a zlib stream, without Qt's prefix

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

// A one-page file whose content stream (object 4) carries `filtro` over
// `datos`, followed by the objects `extra` (5, 6, ...).
QByteArray pdf(const QByteArray &filtro, const QByteArray &datos, const QList<QByteArray> &extra = {})
{
    QList<QByteArray> objetos = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>",
        "<< /Length " + QByteArray::number(datos.size()) + " " + filtro + " >>\nstream\n" + datos + "\nendstream",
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
