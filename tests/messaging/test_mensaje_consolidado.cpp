#include <gtest/gtest.h>

#include "core/ajustes.h"
#include "core/dberror.h"
#include "documents/consolidado.h"
#include "support/base_prueba.h"

namespace {

class MensajeConsolidado : public ::testing::Test {
protected:
    void SetUp() override
    {
        ajustes::DAE_NAMESPACE.grabo_texto("urn:prueba:dae");
        c.inicializar();
        c.Nombre = "Viaje 1";
        c.MatriculaTractora = "ABC 123";
        c.MatriculaRemolque = "R\"1 & Ñ";
        c.InicioViaje = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        c.Accion = "A";
        c.Operacion = "CON";
        c.NumeroViaje = "V-9";
        TDuaConsolidado *d = c.Duas.add();
        d->zezezi = 7;
        d->dua = 45;
        d->ano = 2024;
        TPrecinto *p = d->Precintos.add();
        p->tipo = "1";
        p->numero = "S<1";
        d = c.Duas.add();
        d->zezezi = 12;
        d->dua = 800001;
        d->ano = 2023;
        c.Depositos.add()->codigo = "D&1";
        c.Depositos.add()->codigo = "D2";
        c.reloj = [] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)); };
    }
    void TearDown() override { ajustes::DAE_NAMESPACE.grabo_texto(""); }
    QString mensaje(const QString &tipo_doc, const QString &nro_doc) { return c.DAE(tipo_doc, nro_doc); }

    BasePrueba base;
    Consolidado_t c{base.db()};
};

// The whole message of a small consolidation, byte for byte: values escaped
// as HTML (quotes included), numbers padded, lines ended by CR LF.
TEST_F(MensajeConsolidado, TheMessageOfASmallConsolidationIsWrittenExactly)
{
    const QString esperado =
        QStringList{
            "<DAE xmlns=\"urn:prueba:dae\">",
            "<TipoDocumento>CI</TipoDocumento>",
            "<IdDocumento>1234&amp;5</IdDocumento>",
            "<FechaHoraDocumentoElectronico>2024-05-06T07:08:09</FechaHoraDocumentoElectronico>",
            "<CodigoIntercambio>WS_CONSOLIDA_DUA</CodigoIntercambio>",
            "<Objeto>",
            "<MatriculaTractora>ABC 123</MatriculaTractora>",
            "<MatriculaRemolque>R&quot;1 &amp; Ñ</MatriculaRemolque>",
            "<MatriculaSemiRemolque></MatriculaSemiRemolque>",
            "<InicioViaje>2024-03-05</InicioViaje>",
            "<Accion>A</Accion>",
            "<Operacion>CON</Operacion>",
            "<NumeroViaje>V-9</NumeroViaje>",
            "<DUAs>",
            "<DUA>",
            "<DUAOrden>1</DUAOrden>",
            "<DUAZezezi>007</DUAZezezi>",
            "<DUAAno>2024</DUAAno>",
            "<DUANumero>000045</DUANumero>",
            "<Precintos>",
            "<Precinto>",
            "<PrecintoNumero>S&lt;1</PrecintoNumero>",
            "<PrecintoTipo>1</PrecintoTipo>",
            "</Precinto>",
            "</Precintos>",
            "</DUA>",
            "<DUA>",
            "<DUAOrden></DUAOrden>",
            "<DUAZezezi>012</DUAZezezi>",
            "<DUAAno>2023</DUAAno>",
            "<DUANumero>800001</DUANumero>",
            "<Precintos>",
            "</Precintos>",
            "</DUA>",
            "</DUAs>",
            "<Recorridos>",
            "<Deposito NUM=\"1\">D&amp;1</Deposito>",
            "<Deposito NUM=\"2\">D2</Deposito>",
            "</Recorridos>",
            "</Objeto>",
            "</DAE>",
        }
            .join("\r\n");
    EXPECT_EQ(mensaje("CI", "1234&5"), esperado);
}

TEST_F(MensajeConsolidado, WithoutTheNamespaceSettingNothingIsWritten)
{
    ajustes::DAE_NAMESPACE.grabo_texto("  ");
    try {
        mensaje("CI", "1");
        FAIL() << "sin espacio de nombres";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains("DAE_NAMESPACE")) << e.message().toStdString();
    }
}

}  // namespace
