/*
 * Checks a signed text by running the external xmlsec1 command over temporary copies of the text
 * and the authority's PEM, which are removed on return.
 */
#include "support/xmlsec1_prueba.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/autoridad_prueba.h"

bool hay_xmlsec1() { return !QStandardPaths::findExecutable("xmlsec1").isEmpty(); }

int verifico_con_xmlsec1(const QString &firmado, QString *salida)
{
    QTemporaryDir d;
    AutoridadPrueba::comun().guardo_pem(d.filePath("ca.pem"));
    QFile f(d.filePath("firmado.xml"));
    if (!f.open(QIODevice::WriteOnly) || f.write(firmado.toUtf8()) < 0) {
        ADD_FAILURE() << "No se pudo escribir el texto firmado para xmlsec1: " << f.errorString().toStdString();
        return -1;
    }
    // Closing flushes QFile's buffer; otherwise the child process could read a truncated document.
    f.close();
    QProcess p;
    p.start("xmlsec1", {"--verify", "--trusted-pem", d.filePath("ca.pem"), d.filePath("firmado.xml")});
    // A timeout records a test failure but does not leave the function.
    EXPECT_TRUE(p.waitForFinished(30000)) << "xmlsec1 no terminó en 30 s: " << p.errorString().toStdString();
    if (salida)
        *salida = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
