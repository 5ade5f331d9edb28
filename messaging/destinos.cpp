/*
 * Keeps the mail recipients through a generic catalogue keyed by name, to which most methods hand
 * their work together with the field map below. Renaming and the list with customs office names
 * are the parts with logic of their own. The shared pointer destinos stays null until
 * creo_destinos runs.
 */
#include "messaging/destinos.h"

#include <QHash>

#include "core/dberror.h"
#include "masterdata/aduanas.h"
#include "messaging/catalogo_por_nombre.h"
#include "messaging/descripciones_mensajeria.h"

destinos_t *destinos = nullptr;

void creo_destinos(DBConn *dbMic) { destinos = new destinos_t(dbMic); }

namespace {

// The name is the key and is marked as not written with the other fields; an existing one changes
// only through cambio_nombre.
const Campos<destinos_t> &campos_destino()
{
    static const Campos<destinos_t> c{tabla_destinos(),
                                      {{"nombre", &destinos_t::nombre, Campo_SinEscribir},
                                       {"casilla", &destinos_t::casilla},
                                       {"frontera", &destinos_t::frontera}}};
    return c;
}

}  // namespace

destinos_t::destinos_t(DBConn *db) : catalogo_(std::make_unique<CatalogoPorNombre<destinos_t>>(db, campos_destino())) {}

// Defined here because the header only declares CatalogoPorNombre, and unique_ptr needs the
// complete type to delete it.
destinos_t::~destinos_t() = default;

bool destinos_t::cargo(const QString &nom) { return catalogo_->cargo(*this, nom); }

bool destinos_t::existe(const QString &nom) { return catalogo_->existe(nom); }

void destinos_t::salvo() { catalogo_->salvo(*this); }

void destinos_t::bajo(const QString &nom) { catalogo_->bajo(nom); }

void destinos_t::renombro(const QString &anterior)
{
    DBConn::Transaction t(*catalogo_->db());
    // With an unchanged name the checks are skipped, as the recipient would otherwise collide with
    // itself.
    if (nombre != anterior) {
        if (existe(nombre))
            throw AppError("Ya existe una cuenta de correo con ese nombre");
        if (!existe(anterior))
            throw AppError("El destino " + anterior + " ya no existe.");
        catalogo_->cambio_nombre(anterior, nombre);
    }
    // Comes after the change of name: salvo looks for the row under the new name and would insert
    // a second one if it were still under the old.
    salvo();
    t.commit();
}

QStringList destinos_t::nombres()
{
    QStringList l;
    for (const QStringList &f : catalogo_->filas({"nombre"}))
        l << f[0];
    return l;
}

QList<QStringList> destinos_t::filas()
{
    QList<QStringList> r;
    // Each office's name is read once for the whole list.
    QHash<int, QString> oficinas;
    for (const QStringList &f : catalogo_->filas({"nombre", "casilla", "frontera"})) {
        const int frontera = f[2].toInt();
        if (!oficinas.contains(frontera))
            oficinas.insert(frontera, aduanas ? aduanas->doy_Nombre(frontera) : QString());
        r << QStringList{f[0], f[1], oficinas.value(frontera)};
    }
    return r;
}
