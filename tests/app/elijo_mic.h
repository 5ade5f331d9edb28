#pragma once
// The next manifest finder answered as a user would: every date shown, the
// manifest of that number picked and accepted; with a title, the finder
// must carry it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QString>

#include "core/ui/listview_ex.h"
#include "documents/ui/leer_mic.h"
#include "support/ventanas_prueba.h"

inline void elijo_mic(const QString &numero, const QString &titulo = {})
{
    al_abrir<Tleer_mic>([numero, titulo](Tleer_mic *f) {
        if (!titulo.isEmpty()) {
            EXPECT_EQ(f->windowTitle(), titulo);
        }
        f->fecha->setCurrentIndex(4);
        for (int i = 0; i < f->Lista->topLevelItemCount(); ++i)
            if (f->Lista->topLevelItem(i)->text(0) == numero)
                f->Lista->setCurrentItem(f->Lista->topLevelItem(i));
        f->okClick();
    });
}
