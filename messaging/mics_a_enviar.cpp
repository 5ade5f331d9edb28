/*
 * Owns the manifests of a send and resolves its three work folders. The constructor reads the
 * folders, and leo_directorios can be called again to refresh them without touching the manifests.
 */
#include "messaging/mics_a_enviar.h"

#include <QDir>
#include <QFileInfo>

#include "core/ajustes.h"
#include "core/dberror.h"
#include "core/ini.h"
#include "core/registro.h"

namespace {

// A work folder: its setting, else the CARVANT.INI [VAN] value, which is
// then kept in the setting.
QString leo_directorio(const Ajuste &ajuste, const char *clave_ini)
{
    const QString v = ajuste.guardado();
    if (!v.isEmpty())
        return v;
    const QString ini = leo_ini_registro("CARVANT.INI", "VAN", clave_ini);
    if (!ini.isEmpty())
        ajuste.grabo_texto(ini);
    return ini;
}
}  // namespace

Mics_a_Enviar_t::Mics_a_Enviar_t() { leo_directorios(); }

void Mics_a_Enviar_t::leo_directorios()
{
    dir_in = leo_directorio(ajustes::DIR_IN, "ENTRADA");
    dir_out = leo_directorio(ajustes::DIR_OUT, "SALIDA");
    dir_temp = leo_directorio(ajustes::DIR_TEMP, "TEMPORAL");
    // Only the temporary folder has this fallback; the other two may stay empty, which
    // limpio_directorios refuses.
    if (dir_temp.isEmpty())
        dir_temp = doy_dir_temp();
}

Mic_a_Enviar_t *Mics_a_Enviar_t::add()
{
    // Each manifest is its own heap object, so pointers given earlier survive the vector's growth,
    // until Clear.
    items_.push_back(std::make_unique<Mic_a_Enviar_t>());
    return items_.back().get();
}

Mic_a_Enviar_t *Mics_a_Enviar_t::Get_Item(int i) const
{
    return i >= 0 && i < Count() ? items_[size_t(i)].get() : nullptr;
}

void Mics_a_Enviar_t::limpio_directorios()
{
    for (const auto &[dir, mensaje] : {std::pair{dir_temp, "Directorio Temporal Incorrecto"},
                                       {dir_in, "Directorio de Entrada Incorrecto"},
                                       {dir_out, "Directorio de Salida Incorrecto"}}) {
        // An empty path would make QDir work on the current directory. Folders earlier in the list
        // are already emptied when a later one fails here.
        if (dir.size() <= 3)
            throw AppError(mensaje);
        QDir d(dir);
        for (const QFileInfo &f : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(f.absoluteFilePath());
    }
}
