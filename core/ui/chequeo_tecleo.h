#pragma once
// The check every number field of a window runs before its own: a number
// typed ambiguously ("1.200") or a fraction where only whole numbers go is
// refused with a message that names the field by its caption and says how to
// type it; the field takes the focus.
//
//     {chequeo_tecleo(bultos, "Bultos", Tecleo::Entero),
//      {[this] { return !numero_positivo(bultos->text()); }, "Cantidad de Bultos Incorrecta", bultos}, ...}
#include <QLineEdit>

#include "core/numeros.h"
#include "core/ui/chequeos.h"

inline Chequeo chequeo_tecleo(QLineEdit *campo, const QString &caption, Tecleo clase = Tecleo::Decimal)
{
    return {[=] {
                const QString m = aviso_tecleo(campo->text(), caption, clase);
                if (m.isEmpty())
                    return false;
                muestro_error(m);
                return true;
            },
            QString(), campo};
}

// The check of a whole-number field (aviso_entero): a fraction, an ambiguous
// number or a text that is no number is refused naming the field, and so is
// an empty field that is `requerido`. `antes` brings the field's page
// forward. Read the field afterwards with leo_entero_tecleado.
inline Chequeo chequeo_entero(QLineEdit *campo, const QString &caption, bool requerido = false,
                              const QString &unidad = {}, const std::function<void()> &antes = {})
{
    return {[=] {
                const QString m = aviso_entero(campo->text(), caption, requerido, unidad);
                if (m.isEmpty())
                    return false;
                if (antes)
                    antes();
                muestro_error(m);
                return true;
            },
            QString(), campo, antes};
}
