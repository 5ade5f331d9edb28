// Any text a user can type is stored and read back as typed on both engines:
// Latin, accents, quotes, CJK, Arabic, and characters beyond U+FFFF (emoji,
// rare ideographs), which SQLite's driver cannot carry in a statement's text
// as they are.
#include <gtest/gtest.h>

#include "core/descripcion_tabla.h"
#include "core/sql_registro.h"
#include "core/tabla_maestra.h"
#include "core/vlx_query.h"
#include "support/base_prueba.h"
#include "support/tablas_prueba.h"

namespace {

struct Texto {
    const char *caso;
    const char *texto;
};

const Texto kTextos[] = {
    {"latin", "TRANSPORTES DEL SUR S.A."},
    {"accents and quotes", "ÑANDÚ 'L'ÉTOILE' ç ü"},
    {"CJK", "北京运输有限公司"},
    {"Arabic", "شركة النقل البري"},
    {"emoji", "CAMION \U0001F69A LISTO \U0001F600"},
    {"rare ideographs only", "\U00020BB7\U0002000B"},
    {"emoji inside quotes", "'\U0001F600''"},
};

const DescripcionTabla &tabla_textos()
{
    static const DescripcionTabla d{"TRTEXTOS",
                                    "codigo",
                                    {{"codigo", TipoColumna::Entero}, {"nombre", TipoColumna::Texto, 120}},
                                    {{"TRTEXTOSPX", "codigo", true}},
                                    {}};
    return d;
}

class TextosEnMotor : public PruebaEnMotor {};
EN_AMBOS_MOTORES(TextosEnMotor);

TEST_P(TextosEnMotor, EveryTextIsStoredReadBackAndFoundAsTyped)
{
    TablaMaestra t(db, tabla_textos());
    t.preparo();
    TVlxQuery q(db);
    for (const Texto &c : kTextos) {
        SCOPED_TRACE(c.caso);
        const QString texto = QString::fromUtf8(c.texto);
        const int cod = t.salvo(0, RegistroMaestro().texto("nombre", texto));
        ASSERT_GT(cod, 0);
        const QString k = QString::number(cod);
        EXPECT_EQ(valor(db, "select nombre from TRTEXTOS where codigo=" + k), texto);
        // The same text as a literal in a condition finds the row, by equality and by pattern.
        EXPECT_EQ(valor(db, "select codigo from TRTEXTOS where nombre=" + q.StrQuoted(texto)), k);
        EXPECT_EQ(valor(db, "select codigo from TRTEXTOS where nombre like " + q.StrQuoted("%" + texto + "%")), k);
        // An update in place writes it again.
        t.salvo(cod, RegistroMaestro().texto("nombre", texto + texto));
        EXPECT_EQ(valor(db, "select nombre from TRTEXTOS where codigo=" + k), texto + texto);
    }
}

// The statement text of a plain text stays as it always was; only a character
// beyond U+FFFF changes its literal on SQLite.
TEST_P(TextosEnMotor, OnlyATextBeyondThePlaneChangesItsLiteralAndOnlyOnSqlite)
{
    TVlxQuery q(db);
    EXPECT_EQ(q.StrQuoted("ÑA'B"), "'ÑA''B'");
    const QString emoji = QString::fromUtf8("a\U0001F600'b\U0001F69A");
    EXPECT_EQ(q.StrQuoted(emoji), GetParam() == Motor::SQLite ? "('a'||char(128512)||'''b'||char(128666))"
                                                              : "'" + QString(emoji).replace("'", "''") + "'");
}

// A column of n characters keeps the first n, counting a character beyond
// U+FFFF once and never cutting it in half.
TEST(AjusteDeTexto, ATextIsCutAtItsColumnsLengthInCharacters)
{
    const DescripcionTabla d{"T", "c", {{"c", TipoColumna::Entero}, {"n", TipoColumna::Texto, 3}}, {}, {}};
    const QString e = QString::fromUtf8("\U0001F600");
    const struct {
        QString texto, guardado;
    } casos[] = {{"abcd", "abc"}, {"a" + e + "bc", "a" + e + "b"}, {"ab" + e, "ab" + e}, {e + e + e + e, e + e + e}};
    for (const auto &c : casos)
        EXPECT_EQ(d.ajusto("n", c.texto), c.guardado) << c.texto.toStdString();
}

}  // namespace
