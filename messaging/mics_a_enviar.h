#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "messaging/mic_a_enviar.h"

// The manifests of one send to the customs authority and the three work
// folders (DIR_IN, DIR_OUT, DIR_TEMP, else the CARVANT.INI [VAN] values
// ENTRADA, SALIDA, TEMPORAL, written back to the setting once read). The
// message of each manifest is built by armado_dae_t (messaging/armado_dae.h).
class Mics_a_Enviar_t {
public:
    Mics_a_Enviar_t();

    QString dir_in, dir_out, dir_temp;
    // Reads the three folders from the settings again (a folder changed since
    // the start reaches the next send); without a temporary folder set, the
    // program's own.
    void leo_directorios();

    Mic_a_Enviar_t *add();
    Mic_a_Enviar_t *Get_Item(int i) const;
    int Count() const { return int(items_.size()); }
    void Clear() { items_.clear(); }

    // Empties the three folders (files only); AppError, saying which, at the
    // first folder of three characters or fewer.
    void limpio_directorios();

private:
    std::vector<std::unique_ptr<Mic_a_Enviar_t>> items_;
};
