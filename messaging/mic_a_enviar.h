#pragma once
#include <QString>
#include <QStringList>

// One manifest of a send: its key, the company chosen for the send, and the
// validation messages found for it.
class Mic_a_Enviar_t {
public:
    int codigo = 0;
    int empresa = 0;
    int estado = 0;  // 0 no validation error, 1 at least one
    QString nro_mic;
    QStringList l;
};
