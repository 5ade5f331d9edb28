/*
 * Fills the windows' combo boxes and translates between catalogue codes and names. Most look-ups
 * go through one guarded helper that turns an unbuilt object or a database error into a default
 * value, while the two plain country look-ups call the global functions directly. The functions
 * work in pairs: a list is filled for a country, and the chosen text is turned back into its code
 * with that same country.
 */
#include "masterdata/empresas_referencias.h"

#include <QComboBox>
#include <QList>

#include "core/ui/lleno_controles.h"
#include "masterdata/aduanas.h"
#include "masterdata/lugares.h"
#include "masterdata/paises.h"
#include "masterdata/tipo_doc_dgi.h"
#include "masterdata/tipo_doc_personal.h"

namespace referencias {

namespace {

// A question to a catalogue object; the default when the object is not built
// or the reference database lacks its table, so a window still opens on a
// partial reference database.
template <typename T, typename O, typename F>
T pregunto(O *objeto, F f, T defecto = T{})
{
    // Checked first because `f` receives a reference, which a null pointer could not give.
    if (!objeto)
        return defecto;
    try {
        // Only DbError becomes the default; another kind of exception still reaches the caller.
        return f(*objeto);
    } catch (const DbError &) {
        return defecto;
    }
}

}  // namespace

void cargo_paises_tipo_1(QComboBox *combo)
{
    lleno_combo(combo, pregunto<QStringList>(paises, [](TPaises &p) { return p.nombres_tipo_1(); }));
}

void cargo_paises_sin_eleccion(QComboBox *combo)
{
    cargo_paises_tipo_1(combo);
    // Has to come after the filling, since a QComboBox that was empty selects its first item when
    // items are added.
    combo->setCurrentIndex(-1);
}

// Without the leading :: the function would call itself, as the one in this namespace hides the
// global one.
int codigo_pais(const QString &nombre) { return ::codigo_pais(nombre); }

QString nombre_pais(int codigo) { return ::nombre_pais(codigo).toUpper(); }

QString prefijo_pais(int codigo)
{
    return pregunto<QString>(paises, [&](TPaises &p) { return p.doy_prefijo(codigo).trimmed(); });
}

void cargo_tipos_doc(QComboBox *combo, int pais)
{
    const QStringList n =
        pregunto<QStringList>(Tipo_Doc_Personal, [&](Tipo_Doc_Personal_t &t) { return t.nombres_por_pais(pais); });
    // The empty item is put in front here, so it is present even when the look-up gives no names.
    lleno_combo(combo, QStringList{QString()} + n);
}

int codigo_tipo_doc(const QString &nombre, int pais)
{
    if (nombre.isEmpty())
        return 0;
    return pregunto<int>(Tipo_Doc_Personal, [&](Tipo_Doc_Personal_t &t) { return t.doy_codigo(nombre, pais); });
}

QString nombre_tipo_doc(int codigo)
{
    return pregunto<QString>(Tipo_Doc_Personal, [&](Tipo_Doc_Personal_t &t) { return t.doy_nombre(codigo); });
}

TextosListado textos_tipos_doc(const QStringList &columnas)
{
    TextosListado r;
    const auto n = pregunto<QHash<int, QString>>(Tipo_Doc_Personal, [](Tipo_Doc_Personal_t &t) { return t.nombres(); });
    // The columns share one map under lower-case keys, and QHash copies are cheap because they
    // share their data until changed.
    for (const QString &c : columnas)
        r.nombres.insert(c.toLower(), n);
    return r;
}

void cargo_tipos_doc_dgi(QComboBox *combo)
{
    lleno_combo(combo, pregunto<QList<OpcionClave>>(tipo_doc_DGI, [](TTipo_doc_DGI &t) { return t.opciones(); }));
}

int codigo_tipo_doc_dgi(const QString &nombre)
{
    if (nombre.isEmpty())
        return 0;
    return pregunto<int>(tipo_doc_DGI, [&](TTipo_doc_DGI &t) { return t.doy_codigo(nombre); });
}

QString nombre_tipo_doc_dgi(int codigo)
{
    return pregunto<QString>(tipo_doc_DGI, [&](TTipo_doc_DGI &t) { return t.doy_nombre(codigo); });
}

void cargo_lugares(QComboBox *combo, const QString &prefijo)
{
    QStringList n = pregunto<QStringList>(lugares, [&](lugares_t &l) { return l.nombres(prefijo); });
    n.sort();  // by the text's characters, as the list sorts, whatever the engine's collation
    lleno_combo(combo, n);
}

QString iso_lugar(const QString &prefijo, const QString &nombre)
{
    return pregunto<QString>(lugares, [&](lugares_t &l) { return l.doy_iso_por_pais_y_nombre(prefijo, nombre); });
}

void cargo_aduanas(QComboBox *combo, int pais)
{
    const QStringList n = pregunto<QStringList>(aduanas, [&](aduanas_t &a) { return a.nombres(pais); });
    lleno_combo(combo, QStringList{QString()} + n);
}

int codigo_aduana(const QString &nombre, int pais)
{
    // The empty item that cargo_aduanas puts first comes back as 0 without asking the catalogue.
    if (nombre.isEmpty())
        return 0;
    return pregunto<int>(aduanas, [&](aduanas_t &a) { return a.Doy_Codigo_Por_Nombre_y_Pais(nombre, pais); });
}

}  // namespace referencias
