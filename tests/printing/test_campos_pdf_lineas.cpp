// CRTs exported to PDF by this program and imported back: the parties, the
// goods lines and their amounts are those stored.
#include <QTemporaryDir>

#include "core/ajustes.h"
#include "core/carga_sql.h"
#include "documents/crt.h"
#include "entorno_armado.h"
#include "exportacion_pdf_prueba.h"
#include "masterdata/empresas.h"
#include "printing/campos_pdf.h"
#include "printing/documentos.h"
#include "printing/impresion.h"
#include "printing/impresion_opciones.h"
#include "printing/leyendas.h"
#include "printing/ui/pregunto_parte_pdf.h"
#include "support/dialogos_grabados.h"

namespace {

class CamposPdfLineas : public ExportacionPdf {
protected:
    // The CRT read back from its own export.
    void exporto_e_importo(int codigo)
    {
        ASSERT_TRUE(crt->cargo(codigo));
        dialogos->respuestas = {true};
        const QString pdf = exporto_crt_pdf(*crt, pregunto_parte_pdf);
        ASSERT_FALSE(pdf.isEmpty());
        CamposPDF_t c(dna, db);
        ASSERT_TRUE(c.leo(pdf)) << c.error().toStdString();
        crt->inicializo();
        ASSERT_TRUE(c.importo(1, *crt));
    }
};

EN_AMBOS_MOTORES(CamposPdfLineas);

QString n(double v) { return QString::number(v, 'f', 2); }

}  // namespace

// A CRT of one goods line comes back with its parties, the line and its
// amounts; one of two lines, with each line's packages, kind and description
// (the form prints only their total weight and value).
TEST_P(CamposPdfLineas, ExportedCrtComesBackWithItsLinesAndAmounts)
{
    agrego_crt(901, "UY/901", {{3, 858, "BA"}});
    ejecuto(db, "update TR600004 set notificar = 1, decl_valor = 30 where codigo = 901");
    exporto_e_importo(901);
    ASSERT_EQ(crt->Count(), 1);
    const crt_lin_t &l = *crt->get_item(0);
    struct Campo {
        const char *nombre;
        QString leido, guardado;
    } campos[] = {
        {"Numero", crt->Numero, "UY/901"},
        {"remitente", QString::number(crt->remitente), "1"},
        {"destinatario", QString::number(crt->destinatario), "2"},
        {"consignatario", QString::number(crt->consignatario), "2"},
        {"notificar", QString::number(crt->notificar), "1"},
        {"factura", crt->factura, "F-901"},
        {"linea", QString::number(l.linea), "1"},
        {"bultos", n(l.bultos), "3.00"},
        {"tipobulto", l.tipobulto, "BA"},
        {"descripcion", l.descripcion().trimmed(), "MERCADERIA 901-1"},
        {"pesobruto", n(l.pesobruto), "6.00"},
        {"pesoneto", n(l.pesoneto), "6.00"},
        {"valor", n(l.valor), "30.00"},
        {"moneda", QString::number(l.moneda), "858"},
    };
    for (const Campo &x : campos)
        EXPECT_EQ(x.leido, x.guardado) << x.nombre;

    agrego_crt(902, "UY/902", {{4, 858, "BA"}, {1234.5, 840, "BA"}});
    exporto_e_importo(902);
    ASSERT_EQ(crt->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const crt_lin_t &x = *crt->get_item(i);
        EXPECT_EQ(x.linea, i + 1);
        EXPECT_EQ(n(x.bultos), i == 0 ? "4.00" : "1234.50");
        EXPECT_EQ(x.tipobulto, "BA");
        EXPECT_EQ(x.descripcion().trimmed(), QString("MERCADERIA 902-%1").arg(i + 1));
    }
}

// A manifest of three consignments (face sheet and a continuation sheet)
// comes back carrying the stored CRTs with the packages and amounts of its
// lines.
TEST_P(CamposPdfLineas, ExportedManifestComesBackWithItsConsignmentsAndAmounts)
{
    agrego_crt(701, "CRT-701", {{3, 858, "BA"}});
    agrego_crt(702, "CRT-702", {{4, 858, "BA"}});
    agrego_crt(703, "CRT-703", {{2, 858, "BA"}, {7, 858, "BA"}});
    agrego_mic(7, {701, 702, 703});
    ejecuto(db, "update TR600009 set monto_flete = 11.5 + cod_crt - 700, monto_seguro = 2.25");
    dialogos->respuestas = {true, true};
    ASSERT_TRUE(mic->cargo(7));
    const QString pdf = exporto_mic_pdf(*mic, pregunto_parte_pdf);
    ASSERT_FALSE(pdf.isEmpty());
    CamposPDF_t c(dna, db);
    ASSERT_TRUE(c.leo(pdf)) << c.error().toStdString();
    mic->inicializo();
    ASSERT_TRUE(c.importo(1, *mic));

    // crt, line: packages, value, weight, freight, insurance (amounts of a one-line consignment)
    QStringList leido;
    for (const Mic_CRT_t &e : mic->crts)
        for (const Mic_linea_t &l : e.lineas)
            leido << QString("%1 %2 %3: %4 %5 %6 %7 %8")
                         .arg(e.cod_crt)
                         .arg(e.numero_crt)
                         .arg(l.linea)
                         .arg(n(l.bultos), n(l.valor), n(l.pesobruto), n(l.monto_flete), n(l.monto_seguro));
    EXPECT_EQ(leido,
              (QStringList{"701 CRT-701 1: 3.00 30.00 6.00 12.50 2.25", "702 CRT-702 1: 4.00 40.00 8.00 13.50 2.25",
                           "703 CRT-703 1: 2.00 0.00 0.00 0.00 0.00", "703 CRT-703 2: 7.00 0.00 0.00 0.00 0.00"}));
}
