#pragma once
// What the vehicle, driver and owner windows share: the checks of their OK
// button as one ordered list, and edits that force upper case.
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QValidator>
#include <QWidget>

#include "core/ui/creo_control.h"
#include "masterdata/ui/frm_empresa_comun.h"  // the shared ordered checks, selecciono_texto

// The vehicle windows keep their own names for the shared ordered checks.
using ChequeoVentana = Chequeo;

inline bool corro_chequeos(const QList<ChequeoVentana> &chequeos)
{
    return corro_en_orden(chequeos);
}

// Upper-cases what is typed into an edit.
class ValidadorMayusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

inline QLineEdit *edit_mayusculas(QWidget *padre, const QString &nombre, int largo = 0)
{
    auto *e = creo_control<QLineEdit>(padre, nombre);
    e->setValidator(new ValidadorMayusculas(e));
    if (largo > 0)
        e->setMaxLength(largo);
    return e;
}

inline QLineEdit *edit_simple(QWidget *padre, const QString &nombre, int largo = 0)
{
    auto *e = creo_control<QLineEdit>(padre, nombre);
    if (largo > 0)
        e->setMaxLength(largo);
    return e;
}

inline QComboBox *combo_lista(QWidget *padre, const QString &nombre)
{
    auto *c = creo_control<QComboBox>(padre, nombre);
    c->setEditable(false);
    return c;
}

// Sorts a combo's items by text (an empty item stays first).
inline void ordeno_combo(QComboBox *c)
{
    const int actual = c->currentIndex();
    const QString texto = actual >= 0 ? c->itemText(actual) : QString();
    c->model()->sort(0);
    c->setCurrentIndex(actual >= 0 ? c->findText(texto, Qt::MatchExactly) : -1);
}
