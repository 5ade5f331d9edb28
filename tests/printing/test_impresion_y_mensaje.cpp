// A manifest's composed print values and its customs message tell the same:
// a partial allocation stored with a package kind of its own prints and is
// sent with one kind, one quantity, one weight and one value.
#include <QRegularExpression>

#include "core/ajustes.h"
#include "documents/mic.h"
#include "entorno_armado.h"
#include "masterdata/empresas.h"
#include "messaging/armado_dae.h"
#include "printing/armo_impresion.h"
#include "support/globales_mensaje.h"

namespace {

class ImpresionYMensaje : public BasesArmado {
protected:
    void TearDown() override
    {
        ajustes::DAE_NAMESPACE.grabo_texto("");
        BasesArmado::TearDown();
    }
};
EN_AMBOS_MOTORES(ImpresionYMensaje);

// The texts of every element `nombre` of the message, trimmed.
QStringList elementos(const QString &mensaje, const QString &nombre)
{
    QStringList r;
    const QRegularExpression re("<" + nombre + ">([^<]*)</" + nombre + ">");
    for (auto m = re.globalMatch(mensaje); m.hasNext();)
        r << m.next().captured(1).trimmed();
    return r;
}

double numero(const QString &t) { return QString(t).remove(u',').toDouble(); }

}  // namespace

TEST_P(ImpresionYMensaje, APartialAllocationOfAnotherKindPrintsWhatTheMessageSends)
{
    // The CRT line: 500 boxes (BX); the manifest carries 480 of them, its
    // allocation stored with cartons (CT), as an earlier edit could leave it.
    agrego_crt(901, "CRT-901", {{500, 840, "BX"}});
    agrego_mic(9, {901});
    ejecuto(db,
            "update TR600009 set bultos = 480, pesobruto = 960.5, valor = 4800.25, tipobulto = 'CT' "
            "where codigo = 9");
    ASSERT_TRUE(mic->cargo(9));
    armo_campos_impresion(*mic, true);
    const QString impreso = hoja(1, 9, 0).value("CAMPO38-0").join(" ").simplified();
    // "<packages> <kind's name> - <description>"
    const QRegularExpression forma("^([0-9.,]+) (.+) - MERCADERIA 901-1$");
    const auto m38 = forma.match(impreso);
    ASSERT_TRUE(m38.hasMatch()) << impreso.toStdString();
    const auto caja = [&](const char *n) { return numero(hoja(1, 9, 0).value(n).join(" ").simplified()); };

    // The message of the same stored manifest, with the allocation's
    // container holding all of it.
    GlobalesMensaje g(db, dna);
    ajustes::DAE_NAMESPACE.grabo_texto("urn:prueba:dae");
    mic_t m(db);
    ASSERT_TRUE(m.cargo(9));
    m.numerado = true;
    m.numero_dna = "24UY000009";
    m.tipo_reg = "A";
    Contenedor_t *c = m.Contenedores.add();
    c->numero = "ABCU1234567";
    c->operacion = "A";
    m.crts.get_item(0)->lineas.get_linea(1)->Asoc_Cont.agregar_aso("ABCU1234567", 480);
    ASSERT_TRUE(empresa->cargo(1));
    registros_envio_t registros(db, dna);
    armado_dae_t envio(registros);
    QStringList l;
    envio.armo_mensaje_cargado(m, *empresa, l);
    const QString mensaje = l.join("\n");

    const QStringList tipo = elementos(mensaje, "BultoTipo");
    ASSERT_EQ(tipo.size(), 1);
    const QString nombre = valor(dna, "select nombre from DUA00016 where codigo = '" + tipo[0] + "'");
    EXPECT_EQ(m38.captured(2), nombre) << "printed " << impreso.toStdString() << ", sent " << tipo[0].toStdString();
    EXPECT_EQ(hoja(1, 9, 0).value("CAMPO30-2").join(" ").simplified(), nombre);  // the CRT's one kind
    EXPECT_EQ(numero(m38.captured(1)), numero(elementos(mensaje, "BultoCantidad").value(0)));
    EXPECT_EQ(elementos(mensaje, "CantidadBultos"), elementos(mensaje, "BultoCantidad"));
    EXPECT_DOUBLE_EQ(caja("CAMPO31-0"), 480);
    EXPECT_DOUBLE_EQ(caja("CAMPO31-0"), numero(elementos(mensaje, "BultoCantidad").value(0)));
    EXPECT_DOUBLE_EQ(caja("CAMPO32-0"), numero(elementos(mensaje, "PesoBruto").value(0)));
    EXPECT_DOUBLE_EQ(caja("CAMPO27-0"), numero(elementos(mensaje, "ValorDeclaradoImporte").value(0)));
}
