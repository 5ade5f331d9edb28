#include "core/menu.h"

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
    // Entries already loaded (by an earlier call) are not loaded again.
    QSet<int> cargados;
    for (int i = 0; i < items.Count(); ++i)
        cargados.insert(items.get_item(i).id);
    QSet<int> expandidos;
    cargo_nivel(padre, idioma, cargados, expandidos);
}

void menu_t::cargo_nivel(int padre, const QString &idioma, QSet<int> &cargados, QSet<int> &expandidos)
{
    // Each parent is expanded once and each id loaded once, so an entry that
    // is its own ancestor (through a repeated id) cannot recurse forever.
    if (expandidos.contains(padre))
        return;
    expandidos.insert(padre);

    cons->Open({"select * from TRMENU01", "where padre=" + QString::number(padre), "order by id"});
    QList<item_menu_t> nuevos;
    while (!cons->Eof()) {
        item_menu_t it;
        it.id = cons->FieldByName("id").AsInteger();
        it.padre = padre;
        it.nombre = cons->FieldByName("nombre").AsString();
        it.accion = cons->FieldByName("evento").AsString().toUpper();
        it.tipo = cons->FieldByName("tipo").AsString().toUpper();
        it.visible = cons->FieldByName("visible").AsInteger() == 1;
        it.imagen = cons->FieldByName("imagen").AsInteger();
        it.imagen_disab = cons->FieldByName("imagen_disab").AsInteger();
        it.barra_hija = cons->FieldByName("barra_hija").AsInteger();
        it.fila = cons->FieldByName("fila").AsInteger();
        nuevos.append(it);
        cons->Next();
    }
    cons->Close();

    QList<int> hijos;
    for (item_menu_t &it : nuevos) {
        if (cargados.contains(it.id))
            continue;
        cargados.insert(it.id);
        it.caption = doy_caption(it.id, idioma);
        items.add(it);
        hijos.append(it.id);
    }
    for (int id : hijos)
        cargo_nivel(id, idioma, cargados, expandidos);
}

QString menu_t::nombre_del_padre(int id_padre) const
{
    const item_menu_t *it = items.get_item_por_id(id_padre);
    return it ? it->nombre : QString();
}

QString menu_t::doy_caption(int id, const QString &idioma)
{
    cons1->Open({"select * from TRMENU02",
                 "where id=" + QString::number(id),
                 "and idioma=" + cons1->StrQuoted(idioma)});
    const QString caption = cons1->Eof() ? "Cod " + QString::number(id) : cons1->FieldByName("caption").AsString();
    cons1->Close();
    return caption;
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
    ejecuto_ignorando_error({"update TRMENU01 set", "padre=2,", "caption=" + q.StrQuoted("Envio Oficializacion Web") + ",",
                             "idioma=" + q.StrQuoted("ES") + ",", "nombre=" + q.StrQuoted("mnEnvioOfiWeb") + ",",
                             "evento=" + q.StrQuoted("EnvioOfiWeb") + ",", "visible=1,", "imagen=-1,",
                             "tipo=" + q.StrQuoted("TMenuItem"), "where id=2000"});
    ejecuto_ignorando_error({"insert into TRMENU02 (id) values (2000)"});
    ejecuto_ignorando_error({"update TRMENU02 set", "caption=" + q.StrQuoted("Envio Oficializacion Web") + ",",
                             "idioma=" + q.StrQuoted("ES"), "where id=2000"});
}
