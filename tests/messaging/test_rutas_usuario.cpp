// The readers of a path the user names refuse a file of the program's
// database (or its -wal, -shm) under any name: a link in the import folder
// or a template path naming it is refused before anything opens it, so the
// database library's locks stay.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/dberror.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "messaging/importo_mics.h"
#include "messaging/x509_certificate.h"
#include "platform/almacen_certificados.h"
#include "platform/archivos_protegidos.h"
#include "platform/xml_doc.h"
#include "printing/lector_pdf.h"
#include "printing/plantilla_impresion.h"
#include "support/base_prueba.h"

TEST(RutasUsuario, EveryReaderRefusesADatabaseFileUnderAnyName)
{
    BasePrueba base;
    QTemporaryDir dir;
    const QString bd = dir.filePath("mic.db");
    for (const char *s : {"", "-wal", "-shm"}) {
        QFile f(bd + s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?><MANIFIESTO/>");
    }
    protejo_archivo(bd);
    struct Limpio {
        ~Limpio() { olvido_archivos_protegidos(); }
    } limpio;
    mic_t mic(base.db());
    crt_t crt(base.db());
    ImportadorMics imp(mic, crt);
    PlantillaImpresion_t plantilla(base.db(), base.db());
    for (const char *s : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(s);
        const QString nombre = QString("x%1.xml").arg(s);
        const QString enlace = dir.filePath(nombre);
        ASSERT_TRUE(QFile::link(bd + s, enlace));
        const QString rechazo = rechazo_archivo_protegido(enlace);
        ASSERT_FALSE(rechazo.isEmpty());
        // Each reader of a user-named path, with the message it gives.
        TArchivoImportar a{nombre, ".xml", {}};
        ImportadorMics::Leido leido;
        EXPECT_FALSE(imp.leo(dir.path(), a, leido));
        EXPECT_EQ(a.errores, QStringList{rechazo});
        try {
            plantilla.CargoDesdeArchivo(enlace, nullptr);
            ADD_FAILURE() << "la plantilla se leyó";
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), rechazo);
        }
        XmlDoc doc;
        EXPECT_FALSE(doc.cargo_archivo(enlace));
        EXPECT_EQ(doc.error(), rechazo);
        EXPECT_EQ(leo_pdf(enlace).error, rechazo);
        QString error;
        EXPECT_TRUE(importo_pkcs12(enlace, "clave", dir.filePath("almacen"), &error).isEmpty());
        EXPECT_EQ(error, rechazo);
        TX509Certificate cert;
        error.clear();
        EXPECT_FALSE(cert.LoadFromPfx(enlace, "clave", &error));
        EXPECT_EQ(error, rechazo);
    }
}
