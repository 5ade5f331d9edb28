/*
 * Answers catalogue look-ups from an in-memory dataset. A derived class calls construyo_copia() in
 * its constructor to say what to copy; after that, look-ups between code and name go to
 * cache_datos, while searches on a chosen column go through filas_donde(). The global cache_datos
 * has to exist before construyo_copia() is called.
 */
#include "masterdata/catalogo_cache.h"

#include <QTreeWidget>
#include <algorithm>

// Data starts as an empty dataset so that the look-ups, which dereference it, have an object even
// before construyo_copia() replaces it.
CatalogoCache::CatalogoCache(DBConn *db) : CatalogoDirecto(db), Data(std::make_unique<TVlxClientDataset>()) {}

CatalogoCache::~CatalogoCache() = default;

void CatalogoCache::construyo_copia(const QString &tabla, const QString &orden, const QString &where, bool cod,
                                    int largo)
{
    Data = cache_datos->CreateDataSet(tabla, cons_.get(), orden, cod, largo, where, "codigo");
}

int CatalogoCache::doy_codigo(const QString &nombre) const { return cache_datos->doy_codigo(nombre, *Data); }

QString CatalogoCache::doy_codigo_texto(const QString &nombre) const
{
    return cache_datos->doy_codigo_String(nombre, *Data);
}

QString CatalogoCache::doy_nombre(int codigo) const { return cache_datos->doy_nombre(codigo, *Data); }

QString CatalogoCache::doy_nombre(const QString &codigo) const { return cache_datos->doy_nombre(codigo, *Data); }

bool CatalogoCache::existe_codigo(int codigo) const
{
    // The cast gives a QVariant of type LongLong, which filas_donde() compares as an integer.
    return !filas_donde(Data->CodigoField, qint64(codigo)).isEmpty();
}

bool CatalogoCache::existe_codigo(const QString &codigo) const
{
    return !filas_donde(Data->CodigoField, codigo).isEmpty();
}

void CatalogoCache::cargo_combo(QComboBox *combo) const { cache_datos->cargo_combo_nombre(combo, *Data); }

QList<OpcionClave> CatalogoCache::opciones() const
{
    cache_datos->ValidData(*Data);
    if (!Data->activa())
        return {};
    QList<OpcionClave> r;
    // Text codes stay text, so a code such as 007 keeps its zeros; codes of another type are
    // returned as integers.
    const bool texto = Data->tipo(Data->CodigoField) == ftString;
    for (int f = 0; f < Data->RecordCount(); ++f) {
        const TVlxField c = Data->valor(f, Data->CodigoField);
        r.append({Data->valor(f, "NOMBRE").AsString(), texto ? QVariant(c.AsString()) : QVariant(c.AsInteger())});
    }
    // As a pick list sorts its items: by the text's characters (not the
    // engine's collation), equal texts in the copy's order.
    std::stable_sort(r.begin(), r.end(), [](const OpcionClave &a, const OpcionClave &b) { return a.texto < b.texto; });
    return r;
}

void CatalogoCache::cargo_combo_codigo(QComboBox *combo) const { cache_datos->cargo_combo_codigo(combo, *Data); }

void CatalogoCache::cargoLista(QTreeWidget *lv) const
{
    if (!lv)
        return;
    lv->clear();
    // The items are gathered first and added in one call; the tree owns them from then on.
    QList<QTreeWidgetItem *> items;
    // An inactive copy adds no row, which leaves the list cleared.
    for (int f = 0; Data->activa() && f < Data->RecordCount(); ++f) {
        auto *it = new QTreeWidgetItem();
        it->setText(0, Data->valor(f, Data->CodigoField).AsString());
        it->setText(1, Data->valor(f, "NOMBRE").AsString());
        items << it;
    }
    lv->addTopLevelItems(items);
}

QList<int> CatalogoCache::filas_donde(const QString &campo, const QVariant &valor) const
{
    // A column the supplied table lacks (cod_dna, CodExterno) matches no row.
    if (!Data->activa())
        return {};
    // The type of the value, not that of the column, picks the search: 5 as a number is compared
    // as an integer, "5" as exact text.
    const bool entero = valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Int;
    return entero ? Data->filas_entero(campo, valor.toLongLong()) : Data->filas_texto(campo, valor.toString());
}

TVlxField CatalogoCache::valor_ultimo(const QString &campo, const QVariant &valor, const QString &resultado) const
{
    // The choice of row matters when several match: for rows 2, 5 and 9 this reads row 9, and
    // valor_primero() reads row 2.
    const QList<int> f = filas_donde(campo, valor);
    return f.isEmpty() ? TVlxField() : Data->valor(f.last(), resultado);
}

TVlxField CatalogoCache::valor_primero(const QString &campo, const QVariant &valor, const QString &resultado) const
{
    const QList<int> f = filas_donde(campo, valor);
    return f.isEmpty() ? TVlxField() : Data->valor(f.first(), resultado);
}
