/*
 * Exercises the about box by building, showing, activating and clicking it, then reading its
 * labels. Tests write the URL_WEB and DBD settings before building a box, which takes its texts
 * from them. A local HTTP server plays the address service, and Navegador catches the links so
 * that no browser opens. The fixture wipes the stored settings before and after a test, so each
 * one starts from the defaults.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTest>
#include <QUrl>

#include "core/registro.h"
#include "core/ui/acerca.h"
#include "support/dialogos_grabados.h"
#include "support/servidor_http.h"

namespace {

// Keeps the addresses the box asks the desktop to open.
class Navegador : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by name, so abro has to stay a slot with this exact spelling and the
    // class needs Q_OBJECT.
    Navegador()
    {
        QDesktopServices::setUrlHandler("http", this, "abro");
        QDesktopServices::setUrlHandler("https", this, "abro");
    }
    ~Navegador() override
    {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
    }
    QList<QUrl> abiertas;
public slots:
    void abro(const QUrl &u) { abiertas << u; }
};

quint16 puerto_cerrado()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    // Read while still listening, since a closed server reports port 0. The 0 given to listen()
    // let the system pick a free port, which has no listener after close().
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

void clic(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }

}  // namespace

class Acerca : public ::testing::Test {
protected:
    void SetUp() override { QSettings(QSettings::UserScope, "Velantrix", nombre_programa()).clear(); }
    void TearDown() override { QSettings(QSettings::UserScope, "Velantrix", nombre_programa()).clear(); }
    DialogosGrabados dlg;
};

TEST_F(Acerca, EmptyDriverSettingShowsAndStoresFdc)
{
    {
        Tacerca_carv a;
        EXPECT_EQ(a.objectName(), QString("acerca_carv"));
        EXPECT_EQ(a.windowTitle(), QString("Acerca de Doveziruvs"));
        EXPECT_EQ(a.Label7->text(), QString("FDC"));
        EXPECT_EQ(a.BitBtn1->text(), QString("Aceptar"));
    }
    // Checked once the box is gone: the default was stored, not just displayed.
    EXPECT_EQ(leo_texto_registro("DBD"), QString("FDC"));
    grabo_texto_registro("DBD", "ODBC");
    Tacerca_carv a;
    EXPECT_EQ(a.Label7->text(), QString("ODBC"));
}

TEST_F(Acerca, DiagnosticsShowOnlyAfterADoubleClickOnThePicture)
{
    {
        Tacerca_carv a;
        // isVisible() is false for a child of a hidden window, so without show() the checks below
        // would pass whatever the labels' own state.
        a.show();
        for (QLabel *l : {a.Label7, a.dir_ip, a.Label16, a.Label17})
            EXPECT_FALSE(l->isVisible()) << l->objectName().toStdString();
        QTest::mouseDClick(a.Image2, Qt::LeftButton);
        for (QLabel *l : {a.Label7, a.dir_ip, a.Label16, a.Label17})
            EXPECT_TRUE(l->isVisible()) << l->objectName().toStdString();
        EXPECT_EQ(a.Label16->text(), QString("Motor BD:"));
        EXPECT_EQ(a.Label17->text(), QString("Ip Ext:"));
    }
    Tacerca_carv otra;
    otra.show();
    EXPECT_FALSE(otra.Label7->isVisible());
}

TEST_F(Acerca, ActivationShowsTheVersionAndTheExternalAddress)
{
    ServidorHttp web;
    web.ruta("GET", "/ws/update.exe/ip", 200, "200.40.1.2\r\n");
    grabo_texto_registro("URL_WEB", web.url("/").chopped(1));
    Tacerca_carv a;
    EXPECT_EQ(a.Label5->text(), QString("Version xxx"));
    a.FormActivate();
    EXPECT_EQ(a.Label5->text(), "Version " + doy_version(4));
    EXPECT_EQ(doy_version(4).count('.'), 3);
    // The reply may arrive after FormActivate returns; qWaitFor keeps the event loop running for
    // up to 5 seconds. The CRLF of the reply must not reach the label.
    EXPECT_TRUE(QTest::qWaitFor([&] { return a.dir_ip->text() == "200.40.1.2"; }, 5000))
        << a.dir_ip->text().toStdString();
    EXPECT_EQ(web.ultimo().ruta, QByteArray("/ws/update.exe/ip"));
}

TEST_F(Acerca, UnreachableAddressServiceShowsADashAndRaisesNothing)
{
    for (const QString &url : {QString("http://127.0.0.1:%1").arg(puerto_cerrado()), QString()}) {
        grabo_texto_registro("URL_WEB", url);
        Tacerca_carv a;
        // A stale text, so that the dash can only come from this activation.
        a.dir_ip->setText("viejo");
        a.FormActivate();
        EXPECT_TRUE(QTest::qWaitFor([&] { return a.dir_ip->text() == "-"; }, 5000)) << url.toStdString();
    }
    ServidorHttp web;  // an error page is no address either
    web.ruta("GET", "/ws/update.exe/ip", 500, "fallo");
    grabo_texto_registro("URL_WEB", web.url("/").chopped(1));
    Tacerca_carv a;
    // No wait here: pido_ip has to have settled the label by the time it returns.
    a.pido_ip();
    EXPECT_EQ(a.dir_ip->text(), QString("-"));
    EXPECT_TRUE(dlg.mensajes.isEmpty());
}

TEST_F(Acerca, LinkOpensTheMakersAddressOncePerActivation)
{
    grabo_texto_registro("URL_WEB", "https://www.velantrix.invalid");
    Navegador nav;
    Tacerca_carv a;
    a.show();
    EXPECT_EQ(a.Label6->text(), QString("https://www.velantrix.invalid"));
    EXPECT_EQ(a.Label6->cursor().shape(), Qt::PointingHandCursor);
    clic(a.Label6);
    EXPECT_EQ(nav.abiertas, QList<QUrl>({QUrl("https://www.velantrix.invalid")}));
    EXPECT_EQ(a.Label6->cursor().shape(), Qt::ArrowCursor);
    clic(a.Label6);
    EXPECT_EQ(nav.abiertas.size(), 1);
    // Activation arms the link again, so the count goes from 1 to 2.
    a.FormActivate();
    clic(a.Label6);
    EXPECT_EQ(nav.abiertas.size(), 2);
}

#include "test_acerca.moc"
