// A C library opened on first use: one that lacks a function says which.
#include <gtest/gtest.h>

#include "platform/biblioteca_c.h"

namespace {

// Two functions looked for in zlib: one it has, one it does not.
struct TablaZ {
    const char *(*version)() = nullptr;
    void (*ausente)() = nullptr;
    QString error;
    template <class R>
    void resuelvo(R r)
    {
        r(version, "zlibVersion");
        r(ausente, "zip_open");
    }
};

TEST(BibliotecaC, ALibraryLackingAFunctionSaysWhichInSpanish)
{
    BibliotecaC<TablaZ> b(QStringLiteral("z"), 1, QStringLiteral("No se pudo cargar la biblioteca de prueba: "));
    const TablaZ &t = b.tabla();
    ASSERT_NE(t.version, nullptr) << t.error.toStdString();
    EXPECT_EQ(t.ausente, nullptr);
    EXPECT_TRUE(t.error.startsWith("No se pudo cargar la biblioteca de prueba: a ")) << t.error.toStdString();
    EXPECT_TRUE(t.error.endsWith(QString::fromUtf8(" le falta la función zip_open"))) << t.error.toStdString();
    EXPECT_FALSE(t.error.contains("Unknown error")) << t.error.toStdString();
}

}  // namespace
