#include "core/menu.h"

#include <QHash>

#include "core/dberror.h"

menu_t *menu = nullptr;

const item_menu_t *items_menu_t::get_item_por_evento(const QString &evento) const
{
    const QString buscado = evento.toUpper();
    for (qsizetype i = items_.size() - 1; i >= 0; --i)
        if (items_[i].accion == buscado)
            return &items_[i];
    return nullptr;
}

const item_menu_t *items_menu_t::get_item_por_id(int id) const
{
    for (qsizetype i = items_.size() - 1; i >= 0; --i)
        if (items_[i].id == id)
            return &items_[i];
    return nullptr;
}

menu_t::menu_t(DBConn *db) : cons(std::make_unique<TVlxQuery>(db)), cons1(std::make_unique<TVlxQuery>(db))
{
    if (!existe_envio_ofi_web())
        agrego_envio_ofi_web();
}

void menu_t::cargo(int padre, const QString &idioma)
{
    // The whole tree in two statements: every entry, then every caption of
    // the language; the tree is walked in memory.
    QHash<int, QList<item_menu_t>> hijos;
    // The columns the tree uses, in the order they are read (the text columns
    // caption and idioma are never read: captions come from TRMENU02).
    cons->Open({"select id, padre, nombre, evento, tipo, visible, imagen, imagen_disab, barra_hija, fila from TRMENU01",
                "order by padre, id"});
    // Each column's position once, not by name on every row.
    const auto columna = [this](const char *nombre) {
        const int i = cons->FieldIndex(QString::fromLatin1(nombre));
        if (i < 0)
            throw DbError(cons->SQL().Text(), QString("Campo inexistente: ") + nombre);
        return i;
    };
    const int c_id = columna("id"), c_padre = columna("padre"), c_nombre = columna("nombre"),
              c_evento = columna("evento"), c_tipo = columna("tipo"), c_visible = columna("visible"),
              c_imagen = columna("imagen"), c_imagen_disab = columna("imagen_disab"),
              c_barra_hija = columna("barra_hija"), c_fila = columna("fila");
    while (!cons->Eof()) {
        // An entry without a parent hangs from no entry.
        if (!cons->Field(c_padre).IsNull()) {
            item_menu_t it;
            it.id = cons->Field(c_id).AsInteger();
            it.padre = cons->Field(c_padre).AsInteger();
            it.nombre = cons->Field(c_nombre).AsString();
            it.accion = cons->Field(c_evento).AsString().toUpper();
            it.tipo = cons->Field(c_tipo).AsString().toUpper();
            it.visible = cons->Field(c_visible).AsInteger() == 1;
            it.imagen = cons->Field(c_imagen).AsInteger();
            it.imagen_disab = cons->Field(c_imagen_disab).AsInteger();
            it.barra_hija = cons->Field(c_barra_hija).AsInteger();
            it.fila = cons->Field(c_fila).AsInteger();
            hijos[it.padre].append(it);
        }
        cons->Next();
    }
    cons->Close();

    QHash<int, QString> captions;
    cons1->Open({"select id, caption from TRMENU02", "where idioma=" + cons1->StrQuoted(idioma)});
    while (!cons1->Eof()) {
        const int id = cons1->Field(0).AsInteger();
        if (!captions.contains(id))
            captions.insert(id, cons1->Field(1).AsString());
        cons1->Next();
    }
    cons1->Close();

    // Entries already loaded (by an earlier call) are not loaded again.
    QSet<int> cargados;
    for (int i = 0; i < items.Count(); ++i)
        cargados.insert(items.get_item(i).id);
    QSet<int> expandidos;
    cargo_nivel(padre, hijos, captions, cargados, expandidos);
}

void menu_t::cargo_nivel(int padre, const QHash<int, QList<item_menu_t>> &hijos, const QHash<int, QString> &captions,
                         QSet<int> &cargados, QSet<int> &expandidos)
{
    // Each parent is expanded once and each id loaded once, so an entry that
    // is its own ancestor (through a repeated id) cannot recurse forever.
    if (expandidos.contains(padre))
        return;
    expandidos.insert(padre);

    QList<int> nuevos;
    for (item_menu_t it : hijos.value(padre)) {
        if (cargados.contains(it.id))
            continue;
        cargados.insert(it.id);
        it.caption = captions.value(it.id, "Cod " + QString::number(it.id));
        items.add(it);
        nuevos.append(it.id);
    }
    for (int id : nuevos)
        cargo_nivel(id, hijos, captions, cargados, expandidos);
}

QString menu_t::nombre_del_padre(int id_padre) const
{
    const item_menu_t *it = items.get_item_por_id(id_padre);
    return it ? it->nombre : QString();
}

bool menu_t::existe_envio_ofi_web()
{
    try {
        cons1->Open({"select id from TRMENU01", "where evento=" + cons1->StrQuoted("EnvioOfiWeb")});
        const bool existe = !cons1->Eof();
        cons1->Close();
        return existe;
    } catch (const DbError &) {
        // Without a readable menu table there is nothing to add to.
        return true;
    }
}

void menu_t::ejecuto_ignorando_error(const QStringList &lineas)
{
    try {
        cons1->ExecSQL(lineas);
    } catch (const DbError &) {
    }
}

void menu_t::agrego_envio_ofi_web()
{
    TVlxQuery &q = *cons1;
    ejecuto_ignorando_error({"insert into TRMENU01 (id) values (2000)"});
    ejecuto_ignorando_error({"update TRMENU01 set", "padre=2,",
                             "caption=" + q.StrQuoted("Envio Oficializacion Web") + ",",
                             "idioma=" + q.StrQuoted("ES") + ",", "nombre=" + q.StrQuoted("mnEnvioOfiWeb") + ",",
                             "evento=" + q.StrQuoted("EnvioOfiWeb") + ",", "visible=1,", "imagen=-1,",
                             "tipo=" + q.StrQuoted("TMenuItem"), "where id=2000"});
    ejecuto_ignorando_error({"insert into TRMENU02 (id) values (2000)"});
    ejecuto_ignorando_error({"update TRMENU02 set", "caption=" + q.StrQuoted("Envio Oficializacion Web") + ",",
                             "idioma=" + q.StrQuoted("ES"), "where id=2000"});
}
