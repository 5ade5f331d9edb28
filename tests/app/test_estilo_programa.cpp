#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

#include "app/programa/aplicacion.h"

// The program's style keeps each standard icon once made, and what it keeps
// is the icon the platform's style makes for that direction: a right-to-left
// widget still gets the mirrored arrow after a left-to-right one asked first.
TEST(EstiloPrograma, KeepsEachStandardIconPerDirectionAsThePlatformsStyleMakesIt)
{
    EstiloPrograma estilo;
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QApplication::style()->name()));
    ASSERT_TRUE(base);
    const auto imagen = [](const QIcon &i) {
        return i.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    for (const QStyle::StandardPixmap icono :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ArrowBack, QStyle::SP_DialogOkButton}) {
        for (const Qt::LayoutDirection direccion : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(testing::Message() << "icono " << int(icono) << ", direccion " << int(direccion));
            QStyleOption opcion;
            opcion.direction = direccion;
            const QIcon primero = estilo.standardIcon(icono, &opcion);
            const QIcon segundo = estilo.standardIcon(icono, &opcion);
            EXPECT_EQ(primero.cacheKey(), segundo.cacheKey());
            EXPECT_EQ(imagen(primero), imagen(base->standardIcon(icono, &opcion)));
        }
    }
}
