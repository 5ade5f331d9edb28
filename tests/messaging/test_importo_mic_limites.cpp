// The import's limits at full size: each file past one is refused within
// seconds, saying which limit it passed and by what; a file at each limit is
// read. Reading needs no database: the files are read and parsed only.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "documents/crt.h"
#include "documents/mic.h"
#include "messaging/importo_mics.h"
#include "support/base_prueba.h"

namespace {

// The root's attributes follow its name directly, so they must be empty or begin with a space. The
// result always has four elements, the root and three children, which the element count cases
// subtract.
QByteArray manifiesto(const QByteArray &atributos_raiz, const QByteArray &dentro)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MANIFIESTO" + atributos_raiz +
           "><NUMERO>M-1</NUMERO><EMPRESA>EXT-1</EMPRESA><TIPO>EGRESO</TIPO>" + dentro + "</MANIFIESTO>\n";
}

// Numbers the names from a0 because XML forbids repeating an attribute within an element; each one
// brings its own leading space.
QByteArray atributos(int n)
{
    QByteArray r;
    for (int i = 0; i < n; ++i)
        r += " a" + QByteArray::number(i) + "=\"1\"";
    return r;
}

// `total` attributes, 40 on each element.
QByteArray repartidos(qint64 total)
{
    // With 40 per element the limit of 64 is never reached, so just the total can refuse the file.
    // 100,001 gives 2,500 full elements and a last one with a single attribute.
    return ("<X" + atributos(40) + "/>").repeated(total / 40) + "<X" + atributos(int(total % 40)) + "/>";
}

// A description of `caracteres`, plain or in CDATA sections of 50,000.
QByteArray descripcion(qint64 caracteres, bool cdata)
{
    QByteArray t;
    // Each section stays under the 100,000 limit by itself, so a long text is refused only if the
    // reader adds up adjoining sections. 100,000 makes exactly two sections; for other lengths the
    // remainder follows as plain text.
    if (cdata)
        t = ("<![CDATA[" + QByteArray(50000, 'x') + "]]>").repeated(caracteres / 50000) +
            QByteArray(caracteres % 50000, 'y');
    else
        t = QByteArray(caracteres, 'x');
    return "<CRTS><CRT><LINEAS><LINEA><DESCRIPCION>" + t + "</DESCRIPCION></LINEA></LINEAS></CRT></CRTS>";
}

// A manifest of exactly `bytes`, filled with elements of text.
QByteArray de_tamano(qint64 bytes)
{
    QByteArray m = manifiesto({}, {});
    const QByteArray vacio = "<R></R>";
    QByteArray relleno;
    while (m.size() + relleno.size() < bytes) {
        // What is left after the 7 bytes of the element's own tags, cut to 90,000 to stay under
        // the text limit. With 91,000 bytes left, one element takes 90,007 and the next the
        // remaining 993, 986 of them text. The size comes out exact as long as the last element
        // has at least its 7 bytes.
        const qint64 falta = bytes - m.size() - relleno.size() - vacio.size();
        relleno += "<R>" + QByteArray(std::clamp<qint64>(falta, 0, 90000), 'r') + "</R>";
    }
    return manifiesto({}, relleno);
}

}  // namespace

TEST(ImportoMicLimites, EachFilePastALimitIsRefusedFastAFileAtEachLimitIsRead)
{
    BasePrueba base;
    mic_t mic(base.db());
    crt_t crt(base.db());
    ImportadorMics imp(mic, crt);
    QTemporaryDir dir;
    const QString fin = ", más que cualquier manifiesto: no se importó.";
    // Thirty levels: the root and A above them make 32, the deepest allowed, and adding B makes
    // 33.
    const QByteArray niveles = QByteArray("<N>").repeated(30) + QByteArray("</N>").repeated(30);
    struct Caso {
        const char *nombre;
        QByteArray texto;
        QString error;  // empty: read
    };
    // Limits are tested in pairs, the last accepted value and the first refused one, with far
    // larger files after some of them. The texts are all built here, several hundred MB together,
    // so building them does not count in the time measured below.
    const QList<Caso> casos{
        {"atributos_64", manifiesto(atributos(64), {}), {}},
        {"atributos_65", manifiesto(atributos(65), {}), "tiene un elemento con más de 64 atributos (<MANIFIESTO>)"},
        {"atributos_80000", manifiesto(atributos(80000), {}),
         "tiene un elemento con más de 64 atributos (<MANIFIESTO>)"},
        {"atributos_100000", manifiesto({}, repartidos(100000)), {}},
        {"atributos_100001", manifiesto({}, repartidos(100001)),
         "tiene más de 100,000 atributos XML en total (el último en <X>)"},
        {"atributos_4000000", manifiesto({}, repartidos(4000000)),
         "tiene más de 100,000 atributos XML en total (el último en <X>)"},
        {"texto_100000", manifiesto({}, descripcion(100000, false)), {}},
        {"texto_100000_cdata", manifiesto({}, descripcion(100000, true)), {}},
        {"texto_100001", manifiesto({}, descripcion(100001, false)),
         "tiene un texto de más de 100,000 caracteres (en <DESCRIPCION>)"},
        {"texto_10mb", manifiesto({}, descripcion(10 * 1024 * 1024, false)),
         "tiene un texto de más de 100,000 caracteres (en <DESCRIPCION>)"},
        {"texto_10mb_cdata", manifiesto({}, descripcion(10 * 1024 * 1024, true)),
         "tiene un texto de más de 100,000 caracteres (en <DESCRIPCION>)"},
        {"texto_50mb", manifiesto({}, descripcion(50 * 1024 * 1024, false)),
         "tiene un texto de más de 100,000 caracteres (en <DESCRIPCION>)"},
        {"texto_50mb_cdata", manifiesto({}, descripcion(50 * 1024 * 1024, true)),
         "tiene un texto de más de 100,000 caracteres (en <DESCRIPCION>)"},
        {"elementos_1000000", manifiesto({}, QByteArray("<X/>").repeated(1000000 - 4)), {}},
        {"elementos_1000001", manifiesto({}, QByteArray("<X/>").repeated(1000000 - 3)),
         "tiene más de 1,000,000 elementos XML"},
        {"niveles_32", manifiesto({}, "<A>" + niveles + "</A>"), {}},
        {"niveles_33", manifiesto({}, "<A><B>" + niveles + "</B></A>"),
         "anida sus elementos más de 32 niveles (en <N>)"},
        {"tamano_100mb", de_tamano(kTamanoMaximoManifiesto), {}},
        {"tamano_100mb_y_1", de_tamano(kTamanoMaximoManifiesto + 1),
         "ocupa 100.1 MB, más que cualquier manifiesto (100.0 MB como máximo): no se importó."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        TArchivoImportar a{QString(c.nombre) + ".xml", ".xml", {}};
        {
            QFile f(dir.filePath(a.nombre));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // A short write would leave a smaller file and test another size than the one named,
            // so the count is checked.
            ASSERT_EQ(f.write(c.texto), c.texto.size());
        }
        // Started once the file is written and closed, so the 3 seconds cover the reading alone;
        // they are required of refused files, not of accepted ones.
        QElapsedTimer reloj;
        reloj.start();
        ImportadorMics::Leido leido;
        const bool leido_bien = imp.leo(dir.path(), a, leido);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(leido_bien) << a.errores.join("\n").toStdString();
            EXPECT_TRUE(leido.doc.raiz());
        } else {
            EXPECT_FALSE(leido_bien);
            // The size message already carries its own ending, so the common one is left out for
            // it. Another case reads "El archivo elementos_1000001.xml tiene más de 1,000,000
            // elementos XML, más que cualquier manifiesto: no se importó."
            const QString esperado =
                "El archivo " + a.nombre + " " + c.error + (c.error.startsWith("ocupa") ? QString() : fin);
            EXPECT_EQ(a.errores, QStringList{esperado});
            EXPECT_LT(reloj.elapsed(), 3000);
        }
        // Removed after each case so that files of up to 100 MB do not pile up in the folder.
        QFile::remove(dir.filePath(a.nombre));
    }
}
