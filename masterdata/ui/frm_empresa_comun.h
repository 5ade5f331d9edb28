#pragma once
// Small pieces the company, numbering and city windows share.
#include <QLineEdit>
#include <QString>

#include "masterdata/ui/chequeos.h"  // Chequeo, verifico, selecciono_texto, texto_elegido

// An edit that holds at most `largo` characters and turns what is typed into
// upper case.
inline void edit_mayusculas(QLineEdit *e, int largo)
{
    e->setMaxLength(largo);
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString u = t.toUpper();
        if (u != t) {
            const int pos = e->cursorPosition();
            e->setText(u);
            e->setCursorPosition(pos);
        }
    });
}
