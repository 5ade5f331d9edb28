// Stored print values keep any text as typed: quotes, and characters beyond
// U+FFFF also where a piece boundary falls on them.
#include "entorno_armado.h"
#include "printing/tdatos.h"

namespace {
class TextosGuardados : public BasesArmado {};
EN_AMBOS_MOTORES(TextosGuardados);

QStringList lineas(DBConn *db, DBConn *dna, int tipo, int codigo, int orden, const QString &caja)
{
    Tdatos l(db, dna);
    l.cargo(tipo, codigo, orden);
    const Tdato *x = l.get_campo(caja);
    return x ? x->datos : QStringList{"(sin caja)"};
}
}  // namespace

TEST_P(TextosGuardados, QuotesAndCharactersBeyondTheBasicPlaneComeBackAsTyped)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600
    const QString corto = "O'Higgins " + emoji + " d'Ávila";
    // The emoji's two UTF-16 units straddle the first piece boundary.
    const QString en_el_corte = QString(239, 'a') + emoji + "'b";

    Tdatos d(db, dna);
    d.codigo = 9;
    d.tipo = 1;
    d.add_campo("CAMPO1-0")->datos << corto;
    d.add_campo("CAMPO2-0")->datos << en_el_corte;
    d.add_campo("CAMPO4-0")->datos << "M-9";
    d.salvo();
    EXPECT_EQ(lineas(db, dna, 1, 9, 0, "CAMPO1-0"), QStringList{corto});
    EXPECT_EQ(lineas(db, dna, 1, 9, 0, "CAMPO2-0"), QStringList{en_el_corte});

    // The box rewritten in place (the customs number's path).
    d.seteo_numDNA_enImpresion(9, 1, en_el_corte);
    EXPECT_EQ(lineas(db, dna, 1, 9, 0, "CAMPO4-0"), QStringList{en_el_corte});
    d.seteo_numDNA_enImpresion(9, 1, corto);
    EXPECT_EQ(lineas(db, dna, 1, 9, 0, "CAMPO4-0"), QStringList{corto});
}
