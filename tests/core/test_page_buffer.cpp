/*
 * Exercises a page template: text is loaded from a string, a file or the web host, variables are
 * set, and the result is rendered, saved, viewed or printed. Rendering leaves the source and
 * variables in place, so one buffer can be rendered again after a change. Viewing and printing go
 * through replaceable static functions, and downloads through a local HTTP server, so no outside
 * program or host is needed.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "core/page_buffer.h"
#include "core/registro.h"
#include "support/dialogos_grabados.h"
#include "support/servidor_http.h"

TEST(PageBuffer, VariablesReplacedWithoutCaseTrimmedInOrder)
{
    TPageBuffer b;
    b.SourceFromString("<p><#MIC> y <#mic></p>\r\n<#VACIO>|<#NADA>|<#A>");
    b.SetVarVal("MIC", "  123 ");
    b.SetVarVal("VACIO", "");
    // The value of A holds the marker of B. Variables are replaced in the order they were first
    // set, so B, coming later, resolves it; set before A, it would be left as text.
    b.SetVarVal("A", "<#B>");
    b.SetVarVal("B", "b");
    b.SetVarVal("mic", "456");  // set twice: first place, last value
    // A marker with no variable stays as written, and CRLF comes out as a plain line feed.
    EXPECT_EQ(b.Content(), "<p>456 y 456</p>\n|<#NADA>|b");
    EXPECT_EQ(b.GetVarVal("VACIO"), " ");
    EXPECT_EQ(b.BufPairs(), QStringList({"MIC=456", "VACIO= ", "A=<#B>", "B=b"}));

    // Applies to variables already set: VACIO, given as empty, now shows "-".
    b.setValNull("-");
    EXPECT_EQ(b.Content(), "<p>456 y 456</p>\n-|<#NADA>|b");
    b.ResetVarVals();
    EXPECT_TRUE(b.BufPairs().isEmpty());
    b.setVarDelimStart("{");
    b.setVarDelimEnd("}");
    b.AddEndSource("{X}");
    b.SetVarVal("x", "1");
    EXPECT_TRUE(b.Content().endsWith("\n1"));
    // A new source restores the delimiters but keeps the variables, so x still gives 1.
    b.SourceFromString("<#X>");
    EXPECT_EQ(b.Content(), "1");  // delimiters back to <# and >
}

TEST(PageBuffer, JavaScriptPieces)
{
    TPageBuffer b;
    b.SourceFromString("a'b\nc");
    // Single quotes are doubled, and each line becomes its own quoted piece followed by +.
    EXPECT_EQ(b.Content2JS(), "'a''b'+\n'c'+");
}

TEST(PageBuffer, SaveViewAndPrint)
{
    QTemporaryDir d;
    TPageBuffer b;
    b.SourceFromString(QString::fromUtf8("<html>Peña <#N></html>"));
    b.SetVarVal("N", "7");
    ASSERT_TRUE(b.SaveContentInFile(d.filePath("v.htm")));
    QFile f(d.filePath("v.htm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QString::fromUtf8("<html>Peña 7</html>"));

    // A page that names a single-byte character set is written in it.
    TPageBuffer latin;
    latin.SourceFromString(QString::fromUtf8("<meta charset=\"iso-8859-1\">Peña <#E>"));
    latin.SetVarVal("E", QString::fromUtf8("€"));
    ASSERT_TRUE(latin.SaveContentInFile(d.filePath("l.htm")));
    QFile fl(d.filePath("l.htm"));
    ASSERT_TRUE(fl.open(QIODevice::ReadOnly));
    // ñ is the byte F1 in this character set; the euro sign has no place in it and becomes a
    // numeric reference. The literal is split because the "a" after \xf1 would be read as another
    // hex digit.
    EXPECT_EQ(fl.readAll(), QByteArray("<meta charset=\"iso-8859-1\">Pe\xf1"
                                       "a &#8364;"));
    ASSERT_TRUE(latin.SourceFromFile(d.filePath("l.htm")));
    EXPECT_EQ(latin.Source().value(0), QString::fromUtf8("<meta charset=\"iso-8859-1\">Peña &#8364;"));

    const QString guardado = b.SaveContent(".htm");
    EXPECT_TRUE(guardado.endsWith(".htm"));
    EXPECT_TRUE(QFileInfo(guardado).fileName().startsWith("GES"));
    EXPECT_TRUE(QFile::exists(guardado));
    QFile::remove(guardado);

    // These functions are static, shared by the whole test program, so the originals are kept and
    // put back after use.
    const auto abro = TPageBuffer::abro_archivo;
    const auto imprimo = TPageBuffer::imprimo_archivo;
    QString abierto, impreso;
    TPageBuffer::abro_archivo = [&](const QString &a) {
        abierto = a;
        return true;
    };
    TPageBuffer::imprimo_archivo = [&](const QString &a) {
        impreso = a;
        // 31 stands for a failed print, whose code must reach the user in a message. The
        // successful view adds none.
        return impreso.isEmpty() ? 0 : 31;
    };
    DialogosGrabados dlg;
    b.ViewContent(".htm");
    b.PrintContent(".html");
    TPageBuffer::abro_archivo = abro;
    TPageBuffer::imprimo_archivo = imprimo;
    EXPECT_TRUE(abierto.endsWith(".htm"));
    EXPECT_TRUE(impreso.endsWith(".html"));
    EXPECT_EQ(dlg.textos(), QStringList({"Se produjo el error 31"}));
    QFile::remove(abierto);
    QFile::remove(impreso);
}

TEST(PageBuffer, TemplateFromFileOrDownloadedFromTheWebHost)
{
    QTemporaryDir d;
    QTemporaryDir conf;
    // Keeps URL_WEB out of the settings used by the other tests; the last line of the test points
    // Qt back to them.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, conf.path());
    ServidorHttp srv;
    srv.ruta("GET", "/html/carvant/voucher.htm", 200, "<b><#X></b>\n");
    grabo_texto_registro("URL_WEB", srv.url(""));

    TPageBuffer b;
    // The folder is empty, so the template is fetched by its bare file name and saved there. The
    // request count shows that the second load makes no new request.
    ASSERT_TRUE(b.SourceFromFile(d.filePath("voucher.htm")));
    b.SetVarVal("X", "1");
    EXPECT_EQ(b.Content(), "<b>1</b>");
    EXPECT_TRUE(QFile::exists(d.filePath("voucher.htm")));
    EXPECT_EQ(srv.cantidad(), 1);
    ASSERT_TRUE(b.SourceFromFile(d.filePath("voucher.htm")));  // now from the file
    EXPECT_EQ(srv.cantidad(), 1);

    // Not on the host: nothing written, false.
    EXPECT_FALSE(b.SourceFromFile(d.filePath("otro.htm")));
    EXPECT_FALSE(QFile::exists(d.filePath("otro.htm")));
    // A failed load also drops the earlier template, so stale text cannot be rendered.
    EXPECT_TRUE(b.Source().isEmpty());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qEnvironmentVariable("XDG_CONFIG_HOME"));
}
