/*
 * Syncs first because the file may not exist until then, and permissions can only be narrowed on
 * an existing file.
 */
#include "platform/ajustes_privados.h"

#include <QFile>
#include <QSettings>

void cierro_ajustes_privados(QSettings &s)
{
    if (s.scope() != QSettings::UserScope)
        return;
    s.sync();
    if (QFile::exists(s.fileName()))
        QFile::setPermissions(s.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
