/*
 * Keeps the mail accounts through a catalogue keyed by name. The object holds the fields of one
 * account at a time: cargo fills them and salvo writes them back. The combo and the list read
 * their own rows and leave those fields alone.
 */
#include "messaging/origenes.h"

#include <QComboBox>
#include <QTreeWidget>

#include "messaging/catalogo_por_nombre.h"
#include "messaging/descripciones_mensajeria.h"

origenes_t *origenes = nullptr;

void creo_origenes(DBConn *dbMic) { origenes = new origenes_t(dbMic); }

namespace {

const Campos<origenes_t> &campos_origen()
{
    // The name identifies the row, so it is not among the fields written back.
    static const Campos<origenes_t> c{tabla_origenes(),
                                      {{"nombre", &origenes_t::nombre, Campo_SinEscribir},
                                       {"usuario", &origenes_t::usuario},
                                       {"servidor", &origenes_t::servidor},
                                       {"def", &origenes_t::def},
                                       {"casilla", &origenes_t::casilla}}};
    return c;
}

}  // namespace

origenes_t::origenes_t(DBConn *db) : catalogo_(std::make_unique<CatalogoPorNombre<origenes_t>>(db, campos_origen())) {}

origenes_t::~origenes_t() = default;

bool origenes_t::cargo(const QString &nom) { return catalogo_->cargo(*this, nom); }

void origenes_t::salvo() { catalogo_->salvo(*this); }

void origenes_t::bajo(const QString &nom) { catalogo_->bajo(nom); }

void origenes_t::elimino_predeterminadas() { catalogo_->cons().ExecSQL({"update carga038 set def=0", "where 1=1"}); }

void origenes_t::salvo_como_predeterminada()
{
    DBConn::Transaction t(*catalogo_->db());
    // The marks are cleared first; after salvo this would wipe the new default too.
    elimino_predeterminadas();
    def = 1;
    salvo();
    t.commit();
}

void origenes_t::cargo_combo(QComboBox *combo)
{
    combo->clear();
    QString predeterminada;
    for (const QStringList &f : catalogo_->filas({"nombre", "def"})) {
        combo->addItem(f[0]);
        if (f[1] == "1")
            predeterminada = f[0];
    }
    // A single account is selected even without the mark. With several marked, the last row read
    // wins.
    combo->setCurrentIndex(combo->count() == 1 ? 0 : combo->findText(predeterminada));
}

void origenes_t::cargo_lista(QTreeWidget *lista)
{
    // Read before the list is cleared, so a failing query leaves the old rows on screen.
    const QList<QStringList> filas = catalogo_->filas({"nombre", "casilla", "def"});
    lista->setUpdatesEnabled(false);
    lista->clear();
    for (const QStringList &f : filas)
        lista->addTopLevelItem(new QTreeWidgetItem(QStringList{f[0], f[1], f[2] == "1" ? "Predeterminada" : ""}));
    lista->setUpdatesEnabled(true);
}
