// The main window's deletes and merges of master data, and what the user
// reads when one is refused.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "app/programa/acciones.h"
#include "app/programa/acciones_registro.h"
#include "core/dberror.h"
#include "documents/envio_en_curso.h"
#include "masterdata/bajas_maestras.h"

// Every action of the main window that deletes or merges a record, but the
// documents' own, takes its delete from the master-data list (which clears or
// refuses what the documents keep of the record), and every entry of the list
// is an action of the main window.
TEST(BajasMaestras, EveryDeleteOrMergeActionOfTheMainWindowIsAMasterDeleteOfTheList)
{
    const QStringList documentos{"eliminar_crt", "eliminar_manifiesto", "eliminarConsolidado"};
    const QRegularExpression baja("elimin|reasign|fusion|unific", QRegularExpression::CaseInsensitiveOption);
    QStringList acciones;
    for (const QString &a : acciones_registradas())
        if (baja.match(a).hasMatch() && !documentos.contains(a))
            acciones << a;
    ASSERT_FALSE(acciones.isEmpty());
    QStringList lista;
    for (const BajaMaestra &b : bajas_maestras()) {
        lista << b.accion;
        EXPECT_TRUE(acciones_registradas().contains(b.accion)) << b.accion.toStdString();
        EXPECT_NE(!b.elimino, !b.fusiono) << b.accion.toStdString();  // one of the two
    }
    for (const QString &a : acciones)
        EXPECT_TRUE(lista.contains(a)) << a.toStdString() << " deletes outside the master-data list";
}

// A refused or failed delete names what was not deleted, then why.
TEST(BajasMaestras, ARefusedDeleteSaysWhatWasNotDeletedAndWhy)
{
    const EnvioEnCurso en_curso("el manifiesto M-0001", "PUESTO2", QDateTime(QDate(2026, 12, 14), QTime(15, 42)));
    const AppError en_uso("lo usa el manifiesto M-0001, registrado en la aduana.");
    const QString que = QString::fromUtf8("No se eliminó el camión ABC123: ");
    EXPECT_EQ(texto_no_eliminado(QString::fromUtf8("el camión"), "ABC123", en_curso),
              que + QString::fromUtf8(en_curso.what()));
    EXPECT_EQ(texto_no_eliminado(QString::fromUtf8("el camión"), "ABC123", en_uso),
              que + "lo usa el manifiesto M-0001, registrado en la aduana.");
}
