/*
 * Connects one callback to the change signal of a mixed set of controls, so a panel can report
 * every edit through a single signal.
 */
#include "documents/ui/panel_documento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

void sigo_valores(QObject *receptor, std::initializer_list<QObject *> controles, const std::function<void()> &aviso)
{
    // Controls of other kinds are skipped silently. With `receptor` as context, Qt drops the
    // connections when it is destroyed.
    for (QObject *o : controles) {
        if (auto *e = qobject_cast<QLineEdit *>(o))
            QObject::connect(e, &QLineEdit::textChanged, receptor, aviso);
        else if (auto *c = qobject_cast<QComboBox *>(o))
            QObject::connect(c, &QComboBox::currentIndexChanged, receptor, aviso);
        else if (auto *b = qobject_cast<QCheckBox *>(o))
            QObject::connect(b, &QCheckBox::toggled, receptor, aviso);
        else if (auto *t = qobject_cast<QPlainTextEdit *>(o))
            QObject::connect(t, &QPlainTextEdit::textChanged, receptor, aviso);
    }
}
