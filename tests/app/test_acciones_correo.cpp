// The main window's voucher and mail actions, run through their registered
// handlers with the finder answered as a user would.
#include <gtest/gtest.h>

#include <QFile>

#include "app/elijo_mic.h"
#include "app/programa/acciones.h"
#include "core/page_buffer.h"
#include "documents/test_frm_mic_entorno.h"
#include "messaging/voucher.h"

namespace {

// Replaces the two functions that open and print a file with ones that record its content, so no
// viewer or printer is used and both outputs can be compared.
class AccionesVoucher : public EntornoMicUi {
protected:
    void SetUp() override
    {
        EntornoMicUi::SetUp();
        if (IsSkipped())
            return;
        creo_voucher(db_dna(), db);
        // The current functions are saved before being replaced; they are static and would stay
        // replaced for later tests.
        abro_ = TPageBuffer::abro_archivo;
        imprimo_ = TPageBuffer::imprimo_archivo;
        TPageBuffer::abro_archivo = [this](const QString &a) {
            // The content is read during the call, so the check doesn't depend on the file still
            // existing later.
            vistos << leo(a);
            return true;
        };
        TPageBuffer::imprimo_archivo = [this](const QString &a) {
            impresos << leo(a);
            return 0;
        };
        // Both manifests get a customs number, but only the first is marked as numbered, so that
        // mark alone separates them.
        for (int c : {1, 2})
            ejecuto(db, QString("insert into TR600007 (codigo, numero, numero_dna, numerado, estado, fecha_cruce, "
                                "empresa, camion) values (%1, 'M-%1', '26001MIC00000%1K', %2, 1, '20240301', %3, %4)")
                            .arg(c)
                            .arg(c == 1 ? 1 : 0)
                            .arg(cod_empresa)
                            .arg(cod_camion));
    }
    void TearDown() override
    {
        // After a skipped SetUp base is null and nothing was saved; restoring then would install
        // empty functions.
        if (base) {
            TPageBuffer::abro_archivo = abro_;
            TPageBuffer::imprimo_archivo = imprimo_;
            borro_global(voucher);
        }
        EntornoMicUi::TearDown();
    }
    // A file that can't be opened gives an empty text, which the content checks then reject.
    static QString leo(const QString &a)
    {
        QFile f(a);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Also checks the finder's title, which tells the user what the manifest is picked for.
    static void elijo(const QString &numero) { elijo_mic(numero, "Imprimir Voucher de MIC/DTA"); }
    decltype(TPageBuffer::abro_archivo) abro_;
    decltype(TPageBuffer::imprimo_archivo) imprimo_;
    QStringList vistos, impresos;
};

}  // namespace

EN_AMBOS_MOTORES(AccionesVoucher);

TEST_P(AccionesVoucher, TheVoucherActionsHaveTheirHandlers)
{
    for (const char *a : {"imprime_voucher", "enviar_voucher", "direcciones_correo"})
        EXPECT_TRUE(bool(manejador_accion(a))) << a;
}

// An unregistered manifest has no voucher; a registered one's is shown or
// printed as the user answers.
TEST_P(AccionesVoucher, TheVoucherOfARegisteredManifestIsShownOrPrinted)
{
    // M-2 is refused before the question about the screen is asked.
    elijo("M-2");
    manejador_accion("imprime_voucher")();
    EXPECT_EQ(dialogos.textos(), QStringList{"Mic debe estar numerado en DNA."});
    dialogos.mensajes.clear();
    // One reply for each run: yes shows the voucher, no prints it.
    dialogos.respuestas = {true, false};
    elijo("M-1");
    manejador_accion("imprime_voucher")();
    elijo("M-1");
    manejador_accion("imprime_voucher")();
    EXPECT_EQ(dialogos.textos(),
              (QStringList{"¿Desea ver el voucher en pantalla?", "¿Desea ver el voucher en pantalla?"}));
    // One of each proves that showing doesn't also print, nor printing show; the two texts must be
    // equal.
    ASSERT_EQ(vistos.size(), 1);
    ASSERT_EQ(impresos.size(), 1);
    EXPECT_EQ(vistos[0], impresos[0]);
    EXPECT_TRUE(vistos[0].contains("<td>26001MIC000001K</td>")) << vistos[0].toStdString();
    EXPECT_TRUE(vistos[0].contains(">TRANSPORTES SUR</td>")) << vistos[0].toStdString();
}
