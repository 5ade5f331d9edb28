#include "messaging/origenes.h"

#include <QComboBox>
#include <QTreeWidget>

#include "core/tabla_maestra.h"
#include "core/vlx_query.h"

origenes_t *origenes = nullptr;

void creo_origenes(DBConn *dbMic) { origenes = new origenes_t(dbMic); }

origenes_t::origenes_t(DBConn *db) : cons(std::make_unique<TVlxQuery>(db, true))
{
    if (existe_sql(*cons, "select nombre from carga038"))
        return;
    cons->ExecSQL({"create table carga038 (", "nombre varchar(30),", "usuario varchar(100),",
                   "servidor varchar(100),", "casilla varchar(100),", "def integer)"});
}

origenes_t::~origenes_t() = default;

bool origenes_t::cargo(const QString &nom)
{
    cons->Open({"select * from carga038 where nombre=" + cons->StrQuoted(nom)});
    const bool hay = !cons->Eof();
    if (hay) {
        nombre = cons->FieldByName("nombre").AsString();
        usuario = cons->FieldByName("usuario").AsString();
        servidor = cons->FieldByName("servidor").AsString();
        casilla = cons->FieldByName("casilla").AsString();
        def = cons->FieldByName("def").AsInteger();
    }
    cons->Close();
    return hay;
}

void origenes_t::salvo()
{
    cons->Open({" select * from carga038 where nombre=" + cons->StrQuoted(nombre)});
    const bool hay = !cons->Eof();
    cons->Close();
    if (!hay)
        cons->ExecSQL({" insert into carga038 (nombre) values(" + cons->StrQuoted(nombre) + ")"});
    cons->ExecSQL({"update carga038 set ", " usuario=" + cons->StrQuoted(usuario) + ",",
                   " servidor=" + cons->StrQuoted(servidor) + ",", " def=" + QString::number(def) + ",",
                   " casilla=" + cons->StrQuoted(casilla), " where nombre=" + cons->StrQuoted(nombre)});
}

void origenes_t::bajo(const QString &nom)
{
    cons->ExecSQL({"delete from carga038 where nombre=" + cons->StrQuoted(nom)});
}

void origenes_t::elimino_predeterminadas() { cons->ExecSQL({"update carga038 set def=0", "where 1=1"}); }

void origenes_t::salvo_como_predeterminada()
{
    DBConn::Transaction t(*cons->Database());
    elimino_predeterminadas();
    def = 1;
    salvo();
    t.commit();
}

void origenes_t::cargo_combo(QComboBox *combo)
{
    combo->clear();
    QString predeterminada;
    for (cons->Open({"select * from carga038 order by nombre"}); !cons->Eof(); cons->Next()) {
        const QString n = cons->FieldByName("nombre").AsString();
        combo->addItem(n);
        if (cons->FieldByName("def").AsInteger() == 1)
            predeterminada = n;
    }
    cons->Close();
    combo->setCurrentIndex(combo->count() == 1 ? 0 : combo->findText(predeterminada));
}

void origenes_t::cargo_lista(QTreeWidget *lista)
{
    lista->setUpdatesEnabled(false);
    lista->clear();
    for (cons->Open({"select * from carga038 order by nombre"}); !cons->Eof(); cons->Next())
        lista->addTopLevelItem(new QTreeWidgetItem(
            QStringList{cons->FieldByName("nombre").AsString(), cons->FieldByName("casilla").AsString(),
                        cons->FieldByName("def").AsInteger() == 1 ? QString("Predeterminada") : QString()}));
    cons->Close();
    lista->setUpdatesEnabled(true);
}
