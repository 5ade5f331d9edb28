#include "messaging/destinos.h"

#include <QComboBox>
#include <QHash>
#include <QTreeWidget>

#include "core/dberror.h"
#include "core/tabla_maestra.h"
#include "core/vlx_query.h"
#include "masterdata/aduanas.h"

destinos_t *destinos = nullptr;

void creo_destinos(DBConn *dbMic) { destinos = new destinos_t(dbMic); }

destinos_t::destinos_t(DBConn *db) : cons(std::make_unique<TVlxQuery>(db, true))
{
    if (existe_sql(*cons, "select nombre from carga037"))
        return;
    cons->ExecSQL({"create table carga037 (", "nombre varchar(30),", "casilla varchar(100),", "frontera integer)"});
}

destinos_t::~destinos_t() = default;

bool destinos_t::cargo(const QString &nom)
{
    cons->Open({"select * from carga037 where nombre=" + cons->StrQuoted(nom)});
    const bool hay = !cons->Eof();
    if (hay) {
        nombre = cons->FieldByName("nombre").AsString();
        casilla = cons->FieldByName("casilla").AsString();
        frontera = cons->FieldByName("frontera").AsInteger();
    }
    cons->Close();
    return hay;
}

bool destinos_t::existe(const QString &nom)
{
    cons->Open({" select * from carga037 where nombre=" + cons->StrQuoted(nom)});
    const bool hay = !cons->Eof();
    cons->Close();
    return hay;
}

void destinos_t::salvo()
{
    if (!existe(nombre))
        cons->ExecSQL({" insert into carga037 (nombre) values(" + cons->StrQuoted(nombre) + ")"});
    cons->ExecSQL({"update carga037 set ", " casilla=" + cons->StrQuoted(casilla) + ",",
                   " frontera=" + QString::number(frontera), " where nombre=" + cons->StrQuoted(nombre)});
}

void destinos_t::bajo(const QString &nom)
{
    cons->ExecSQL({"delete from carga037 where nombre=" + cons->StrQuoted(nom)});
}

void destinos_t::renombro(const QString &anterior)
{
    DBConn::Transaction t(*cons->Database());
    if (nombre != anterior) {
        if (existe(nombre))
            throw AppError("Ya existe una cuenta de correo con ese nombre");
        if (!existe(anterior))
            throw AppError("El destino " + anterior + " ya no existe.");
        cons->ExecSQL({"update carga037 set nombre=" + cons->StrQuoted(nombre),
                       " where nombre=" + cons->StrQuoted(anterior)});
    }
    salvo();
    t.commit();
}

void destinos_t::cargo_combo(QComboBox *combo)
{
    combo->clear();
    for (cons->Open({"select * from carga037 order by nombre"}); !cons->Eof(); cons->Next())
        combo->addItem(cons->FieldByName("nombre").AsString());
    cons->Close();
    combo->setCurrentIndex(combo->count() == 1 ? 0 : -1);
}

void destinos_t::cargo_lista(QTreeWidget *lista)
{
    struct Fila {
        QString nombre, casilla;
        int frontera;
    };
    QList<Fila> filas;
    for (cons->Open({"select * from carga037 order by nombre"}); !cons->Eof(); cons->Next())
        filas.append({cons->FieldByName("nombre").AsString(), cons->FieldByName("casilla").AsString(),
                      cons->FieldByName("frontera").AsInteger()});
    cons->Close();
    // Each office's name is read once for the whole list.
    QHash<int, QString> oficinas;
    lista->setUpdatesEnabled(false);
    lista->clear();
    for (const Fila &f : filas) {
        if (!oficinas.contains(f.frontera))
            oficinas.insert(f.frontera, aduanas ? aduanas->doy_Nombre(f.frontera) : QString());
        lista->addTopLevelItem(new QTreeWidgetItem(QStringList{f.nombre, f.casilla, oficinas.value(f.frontera)}));
    }
    lista->setUpdatesEnabled(true);
}
