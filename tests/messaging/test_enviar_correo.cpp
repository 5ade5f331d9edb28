/*
 * Drives the window that mails manifests' vouchers, from the choice of recipient to the launch of
 * the mail program, and checks the command line and the attachment that result. The fixture fills
 * the database, points global objects at instances it owns and replaces the launcher with a
 * recorder, so no real mail program starts. Each test opens the window on that state, picks a
 * recipient, ticks rows and calls EnviarClick, then reads comandos, adjuntos and the recorded
 * dialogs. TearDown takes back the launcher and the globals while the objects behind them still
 * exist.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "core/registro.h"
#include "core/ui/listview_ex.h"
#include "documents/mic.h"
#include "mensaje_dae_prueba.h"
#include "messaging/destinos.h"
#include "messaging/mail_client.h"
#include "messaging/origenes.h"
#include "messaging/ui/frm_enviar_correo.h"
#include "messaging/voucher.h"

namespace {

// Registered manifests M-0002 and M-0001 (stored in that order) leaving
// through Chuy, a third one through another office, the address book, a
// voucher page that shows the manifest's number, and one desktop mail
// program, which xdg-email reaches. The launch is recorded with what the
// attachment held at that moment.
class EnvioVouchers : public MensajeDaeEnMotor {
protected:
    void SetUp() override
    {
        MensajeDaeEnMotor::SetUp();
        if (IsSkipped())
            return;
        // The globals only borrow these objects: the unique_ptr members own them, so the pointers
        // hold good until TearDown sets them to null.
        voucher_ = std::make_unique<voucher_t>(db_dna(), db);
        voucher = voucher_.get();
        destinos_ = std::make_unique<destinos_t>(db);
        destinos = destinos_.get();
        origenes_ = std::make_unique<origenes_t>(db);
        origenes = origenes_.get();
        ejecuto(db, "insert into TR600111 (id_empresa, id_categoria) values (1, 3)");
        ejecuto(db_dna(), "insert into TR600114 (codigo, orden, texto) values (1, 0, '<p><#MIC> <#DNA></p>')");
        // The three manifests saved below draw on the same CRT lines, so the packages are
        // multiplied to be enough for all of them.
        ejecuto(db, "update TR600003 set bultos = bultos * 100");
        // Stored out of number order, so a list that reads M-0001, M-0002 cannot just be following
        // the order of insertion.
        for (const char *n : {"M-0002", "M-0001", "M-0003"}) {
            lleno_base();
            mic->numero = n;
            mic->numero_dna = QString("DNA-") + n;
            // Equals the frontera of Rivera below, which is why this manifest is listed for that
            // recipient and not for Chuy.
            if (QString(n) == "M-0003")
                mic->zezezi_partida = 6;
            mic->salvo(false);
        }
        ejecuto(db, "update TR600007 set numerado = 1 where 1=1");
        ejecuto(db,
                "insert into carga038 (nombre, usuario, servidor, casilla, def) values "
                "('Oficina', 'u', 's', 'oficina@x.uy', 1)");
        ejecuto(db, "insert into carga037 (nombre, casilla, frontera) values ('Chuy', 'chuy@aduana.uy', 5)");
        ejecuto(db, "insert into carga037 (nombre, casilla, frontera) values ('Rivera', 'rivera@aduana.uy', 6)");

        antes_dirs_ = qgetenv("XDG_DATA_DIRS");
        antes_casa_ = qgetenv("XDG_DATA_HOME");
        // Both search paths move into the temporary folder, so the mail programs installed on the
        // machine running the test do not change the result.
        qputenv("XDG_DATA_DIRS", dir_.filePath("sistema").toUtf8());
        qputenv("XDG_DATA_HOME", dir_.filePath("casa").toUtf8());
        QDir().mkpath(dir_.filePath("sistema/applications"));
        QFile f(dir_.filePath("sistema/applications/correo.desktop"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "[Desktop Entry]\nType=Application\nName=Correo\nExec=correo %u\n"
            "MimeType=x-scheme-handler/mailto;\n");
        f.close();
        grabo_texto_registro("MailClient", "");
        antes_cliente_ = cliente_correo;
        cliente_ = std::make_unique<TMailClient>();
        cliente_correo = cliente_.get();
        // The attachment is read during the launch because the next send writes to the same path.
        // Without "--attach", or with a file that cannot be opened, the entry is "(sin adjunto)",
        // so comandos and adjuntos stay the same length.
        instalo_lanzador_correo([this](const LineaComando &c) {
            comandos << c.programa + " " + c.argumentos.join(' ');
            const int i = c.argumentos.indexOf("--attach");
            QFile a(i >= 0 ? c.argumentos.value(i + 1) : QString());
            adjuntos << (a.open(QIODevice::ReadOnly) ? QString::fromUtf8(a.readAll()) : QString("(sin adjunto)"));
            return lanza;
        });
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so it must be gone before the fixture is destroyed.
        instalo_lanzador_correo({});
        cliente_correo = antes_cliente_;
        qputenv("XDG_DATA_DIRS", antes_dirs_);
        qputenv("XDG_DATA_HOME", antes_casa_);
        voucher = nullptr;
        destinos = nullptr;
        origenes = nullptr;
        MensajeDaeEnMotor::TearDown();
    }
    static void marco(TfrmEnviarCorreo &w, int fila) { w.lista->topLevelItem(fila)->setCheckState(0, Qt::Checked); }
    static QStringList numeros(const TfrmEnviarCorreo &w)
    {
        QStringList r;
        for (int i = 0; i < w.lista->topLevelItemCount(); ++i)
            r << w.lista->topLevelItem(i)->text(0);
        return r;
    }

    QTemporaryDir dir_;
    QByteArray antes_dirs_, antes_casa_;
    TMailClient *antes_cliente_ = nullptr;
    std::unique_ptr<TMailClient> cliente_;
    std::unique_ptr<voucher_t> voucher_;
    std::unique_ptr<destinos_t> destinos_;
    std::unique_ptr<origenes_t> origenes_;
    QStringList comandos, adjuntos;
    // What the recorder answers as the result of the launch; false plays a mail program that does
    // not start.
    bool lanza = true;
};

// The recipient's office chooses the manifests; the checked ones' vouchers
// go in list order as one attachment, each send to the recipient chosen then.
TEST_P(EnvioVouchers, TheCheckedVouchersGoInListOrderAsOneAttachment)
{
    TfrmEnviarCorreo w(*mic);
    w.carpeta = dir_.filePath("tmp");
    EXPECT_EQ(w.de->currentText(), "Oficina");
    EXPECT_EQ(w.para->currentIndex(), -1);
    EXPECT_EQ(w.empresas->currentText(), "-- Todas las Empresas");
    w.fecha->setCurrentIndex(3);
    w.para->setCurrentIndex(w.para->findText("Chuy"));
    ASSERT_EQ(numeros(w), (QStringList{"M-0001", "M-0002"}));
    // Ticked from the bottom up, so the order inside the attachment can only come from the list
    // and not from the ticking.
    marco(w, 1);
    marco(w, 0);
    w.EnviarClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const QString temp = dir_.filePath("tmp/temp.html");
    EXPECT_EQ(comandos, QStringList{"xdg-email --utf8 --subject MIC-Voucher --attach " + temp + " chuy@aduana.uy"});
    // The voucher page '<p><#MIC> <#DNA></p>' is filled once per manifest, giving "<p>M-0001
    // DNA-M-0001</p>" for the first, and the pages are joined with a line break.
    EXPECT_EQ(adjuntos, QStringList{"<p>M-0001 DNA-M-0001</p>\n<p>M-0002 DNA-M-0002</p>"});
    EXPECT_TRUE(dialogos.textos().isEmpty());

    // A second send: one attachment, one recipient, those of this time.
    w.para->setCurrentIndex(w.para->findText("Rivera"));
    // Changing the recipient refills the list, so the ticks of the first send are not carried
    // over.
    ASSERT_EQ(numeros(w), QStringList{"M-0003"});
    marco(w, 0);
    w.EnviarClick();
    ASSERT_EQ(comandos.size(), 2);
    EXPECT_EQ(comandos[1], "xdg-email --utf8 --subject MIC-Voucher --attach " + temp + " rivera@aduana.uy");
    EXPECT_EQ(adjuntos[1], "<p>M-0003 DNA-M-0003</p>");
}

// Each reason not to send is said, nothing is mailed and the window stays.
TEST_P(EnvioVouchers, WhatCannotBeSentIsSaidAndTheWindowStays)
{
    // Each step mends just the reason reported before it, so the next EnviarClick gets as far as
    // the following check: recipient, ticked rows, account, launch. Mending them in another order
    // would change the messages.
    TfrmEnviarCorreo w(*mic);
    w.carpeta = dir_.filePath("tmp");
    w.fecha->setCurrentIndex(3);
    w.EnviarClick();  // no recipient
    w.para->setCurrentIndex(w.para->findText("Chuy"));
    w.EnviarClick();  // nothing checked
    marco(w, 0);
    w.de->setCurrentIndex(-1);
    w.EnviarClick();  // no account
    w.de->setCurrentIndex(0);
    lanza = false;
    w.EnviarClick();  // the mail program does not start
    EXPECT_EQ(dialogos.textos(), (QStringList{"Seleccione el destino de correo de los vouchers.",
                                              "Marque los manifiestos cuyos vouchers desea enviar.",
                                              "Seleccione la cuenta de correo desde la que se envian los vouchers.",
                                              "No se pudo abrir el programa de correo para enviar los vouchers."}));
    // The recorder notes the command before it returns false, so the one entry is the failed
    // launch; the three earlier attempts never reached it.
    EXPECT_EQ(comandos.size(), 1);
    EXPECT_NE(w.result(), QDialog::Accepted);
}

EN_AMBOS_MOTORES(EnvioVouchers);

}  // namespace
