// The PDF reader runs in a process of its own that the system bounds: files
// built to make a reader take ever more memory and time (however their
// syntax is spelled) are refused within a fixed time, and the program's own
// memory does not grow with them; an ordinary form is still read.
#include <gtest/gtest.h>
#include <zlib.h>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <vector>

#include "printing/lector_pdf.h"

namespace {

// zlib data of `bloque` repeated `veces` times, compressed as it is made.
QByteArray flate_repetido(const QByteArray &bloque, int veces)
{
    z_stream z{};
    deflateInit(&z, 9);
    QByteArray r;
    char salida[65536];
    for (int i = 0; i <= veces; ++i) {
        const bool fin = i == veces;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bloque.constData()));
        z.avail_in = fin ? 0 : uInt(bloque.size());
        do {
            z.next_out = reinterpret_cast<Bytef *>(salida);
            z.avail_out = sizeof salida;
            deflate(&z, fin ? Z_FINISH : Z_NO_FLUSH);
            r.append(salida, qsizetype(sizeof salida - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return r;
}

// A one-page PDF: the page's /Contents as given, object 4 the stream whose
// dictionary entries (past /Length) and data are given, object 6 a form
// XObject /Fm0 of `forma` (may be empty), the font /F1 Helvetica.
QByteArray pdf(const QByteArray &contenidos, const QByteArray &dicc4, const QByteArray &datos4,
               const QByteArray &forma = {})
{
    QList<QByteArray> objetos{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 5 0 R >> "
        "/XObject << /Fm0 6 0 R >> >> /Contents " +
            contenidos + " >>",
        "<< /Length " + QByteArray::number(datos4.size()) + " " + dicc4 + " >>\nstream\n" + datos4 + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /XObject /Subtype /Form /BBox [0 0 595 842] /Resources << /Font << /F1 5 0 R >> >> /Length " +
            QByteArray::number(forma.size()) + " >>\nstream\n" + forma + "\nendstream",
    };
    QByteArray r = "%PDF-1.4\n";
    QList<qsizetype> lugares;
    for (int i = 0; i < objetos.size(); ++i) {
        lugares << r.size();
        r += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype xref = r.size();
    r += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype l : lugares)
        r += QByteArray::number(l).rightJustified(10, '0') + " 00000 n \n";
    r += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
    return r;
}

// Peak resident memory of this process since the last reset, in KB.
qint64 pico_kb()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

void reinicio_pico()
{
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

}  // namespace

TEST(LectorPdfLimites, EachHostileSpellingIsRefusedWithinFixedMemoryAndTimeAFormIsRead)
{
    QTemporaryDir dir;
    // Drawing texts without end: 100 MB of text operators, 64 MB of them
    // for the stream named 200 times, a 2 MB form drawn 3,000 times.
    const QByteArray linea = "BT /F1 1 Tf 10 10 Td (abcdefgh) Tj ET\n";
    const QByteArray mucho = flate_repetido(linea.repeated(1000), 2700);
    const QByteArray poco = flate_repetido(linea.repeated(1000), 9);
    QByteArray referencias_comentario = "[", referencias_nul = "[";
    for (int i = 0; i < 200; ++i) {
        referencias_comentario += "4 0 R %r\n";
        referencias_nul += QByteArray("4 0 R\0", 6);
    }
    referencias_comentario += "]";
    referencias_nul += "]";
    struct Caso {
        const char *nombre;
        QByteArray datos;
    };
    const QList<Caso> hostiles{
        {"stream_en_cadena.pdf", pdf("4 0 R", "/S (stream) /Filter /FlateDecode", mucho)},
        {"stream_en_comentario.pdf", pdf("4 0 R", "% stream\n/Filter /FlateDecode", mucho)},
        {"comentario_en_filtro.pdf", pdf("4 0 R", "/Filter %x\n/FlateDecode", mucho)},
        {"nul_en_filtro.pdf", pdf("4 0 R", QByteArray("/Filter\0/FlateDecode", 20), mucho)},
        {"referencias_comentario.pdf", pdf(referencias_comentario, "/Filter /FlateDecode", poco)},
        {"referencias_nul.pdf", pdf(referencias_nul, "/Filter /FlateDecode", poco)},
        {"forma_3000.pdf", pdf("4 0 R", "", QByteArray("q /Fm0 Do Q\n").repeated(3000), linea.repeated(55000))},
    };
    for (const Caso &c : hostiles) {
        QFile f(dir.filePath(c.nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.datos);
    }
    const QString forma = dir.filePath("forma.pdf");
    {
        QFile f(forma);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf("4 0 R", "", "BT /F1 12 Tf 72 700 Td (Hola) Tj ET\n"));
    }

    LimitesLectorPdf limites;
    limites.memoria = 768LL * 1024 * 1024;
    // One second of the reader's processor: an idle machine reads the
    // plainer bombs in a few seconds, which the program's own limits allow;
    // here they must meet the limit whatever the machine's load.
    limites.procesador_s = 1;
    limites.reloj_ms = 8000;
    fijo_limites_lector_pdf(limites);
    struct Restauro {
        ~Restauro() { fijo_limites_lector_pdf({}); }
    } restauro;

    reinicio_pico();
    const qint64 antes = pico_kb();
    QElapsedTimer reloj;
    reloj.start();
    // All at once: each reading is a process of its own.
    std::vector<std::future<LecturaPdf>> lecturas;
    for (const Caso &c : hostiles)
        lecturas.push_back(std::async(std::launch::async, [ruta = dir.filePath(c.nombre)] { return leo_pdf(ruta); }));
    for (int i = 0; i < hostiles.size(); ++i) {
        SCOPED_TRACE(hostiles[i].nombre);
        const LecturaPdf l = lecturas[size_t(i)].get();
        EXPECT_TRUE(l.error.endsWith(": no es un formulario impreso y no se importa")) << l.error.toStdString();
        EXPECT_TRUE(l.textos.isEmpty());
    }
    EXPECT_LT(reloj.elapsed(), 20000);
    // The program holds a file's bytes (at most the size limit) and what the
    // reader hands back, never what the reader built.
    EXPECT_LT(pico_kb() - antes, 300 * 1024);

    const LecturaPdf l = leo_pdf(forma);
    EXPECT_TRUE(l.error.isEmpty()) << l.error.toStdString();
    ASSERT_EQ(l.textos.size(), 1);
    EXPECT_EQ(l.textos[0].texto, "Hola");
    EXPECT_EQ(l.paginas, 1);
}
