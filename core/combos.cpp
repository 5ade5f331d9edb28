/*
 * Fills and reads combo boxes through the integer code stored with each item, names three fixed
 * codes, and empties a folder of its files. The combo functions accept a null combo.
 */
#include "core/combos.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

void agrego_item_combo(QComboBox *combo, const QString &texto, int codigo)
{
    if (combo && !texto.isEmpty())
        combo->addItem(texto, codigo);
}

int doy_codigo_combo(const QComboBox *combo)
{
    // 0 is also the code of "INGRESO", so the result alone does not tell that item from no
    // selection.
    if (!combo || combo->currentIndex() < 0)
        return 0;
    return combo->itemData(combo->currentIndex()).toInt();
}

void selecciono_codigo_combo(int codigo, QComboBox *combo)
{
    if (!combo)
        return;
    for (int i = 0; i < combo->count(); ++i) {
        bool ok = false;
        // Without ok, an item whose data is not a number would read as 0 and match code 0.
        if (combo->itemData(i).toInt(&ok) == codigo && ok) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void cargo_combo_ingreso_egreso(QComboBox *combo)
{
    if (!combo)
        return;
    combo->clear();
    // The bound goes with the codes doy_nombre_ingreso_egreso knows; a code without a name would
    // add no item.
    for (int i = 0; i < 3; ++i)
        agrego_item_combo(combo, doy_nombre_ingreso_egreso(i), i);
}

QString doy_nombre_ingreso_egreso(int codigo)
{
    switch (codigo) {
    case 0:
        return QStringLiteral("INGRESO");
    case 1:
        return QStringLiteral("EGRESO");
    case 2:
        return QStringLiteral("INTERNACIONAL");
    default:
        return {};
    }
}

void borro_archivos(const QString &carpeta)
{
    QDir d(carpeta);
    // An empty path would make QDir point at the current directory and delete the files there.
    if (carpeta.isEmpty() || !d.exists())
        return;
    // Hidden and system files are listed only when asked for.
    const QStringList archivos = d.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &a : archivos)
        QFile::remove(d.filePath(a));
}
