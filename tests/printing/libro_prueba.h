#pragma once
// Reading back a workbook the program wrote: the bytes of one of its parts.
#include <zip.h>
#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray parte(const QString &xlsx, const char *nombre)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(xlsx).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray r;
    zip_stat_t st;
    if (zip_stat(z, nombre, 0, &st) == 0) {
        zip_file_t *f = zip_fopen(z, nombre, 0);
        r.resize(qsizetype(st.size));
        zip_fread(f, r.data(), st.size);
        zip_fclose(f);
    }
    zip_close(z);
    return r;
}
