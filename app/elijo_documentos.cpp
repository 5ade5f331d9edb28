/*
 * Runs the CRT picker for one or several documents and returns code and number pairs, while the
 * manifest counterpart returns an empty list.
 */
#include "app/elijo_documentos.h"

#include <QCheckBox>

#include "app/acciones_registro.h"
#include "documents/crt.h"
#include "documents/ui/sel_crt.h"

QList<DocumentoElegido> elijo_crts(const QString &titulo, bool varios, bool marcar_todos)
{
    Tsel_crt s(duenio());
    if (!titulo.isEmpty())
        s.setWindowTitle(titulo);
    if (varios) {
        s.chequeo_seleccionado = false;
        s.con_casillas(true);
        s.chkMarcarTodo->setVisible(marcar_todos);
    }
    if (s.exec() != QDialog::Accepted)
        return {};
    // Codes of 0 or less are dropped below, so even an accepted picker can give an empty list.
    QList<int> codigos = varios ? s.codigos_marcados() : QList<int>{s.codigo_seleccionado()};
    QList<DocumentoElegido> r;
    for (int c : codigos)
        if (c > 0)
            r << DocumentoElegido{c, crt ? crt->doy_numero(c) : QString()};
    return r;
}

// The manifest finder is not part of this build yet: no manifest is chosen.
QList<DocumentoElegido> elijo_manifiestos(const QString &, bool, bool) { return {}; }
