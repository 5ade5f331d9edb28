#pragma once
// The consolidation's message to the customs gateway: the body that is signed
// and sent.
#include <QDateTime>
#include <QString>

class Consolidado_t;

// The body declaring `c` as its pending action asks: all its DUAs and
// deposits, none when it is a deletion ("B"), only the DUAs marked "B" for a
// removal ("Q") and only those marked "A" for an addition ("G"). `tipo_doc`
// and `nro_doc` name the representative; `momento` is the message's date.
// Values are escaped, lines end with CR LF. Throws AppError when the
// installation has no DAE namespace setting.
QString mensaje_consolidado(const Consolidado_t &c, const QString &tipo_doc, const QString &nro_doc,
                            const QDateTime &momento);
