/*
 * Holds the fields of a print data set and their values, and writes them out as a one-row data
 * packet. CargoPorCodigo only queues a set's number; the first call that needs the fields, the
 * name or the count makes leo() read the queued definitions. Values then come from Relleno or
 * Modifico_Valor, and GeneroArchivo turns the current ones into a file.
 */
#include "printing/datos_impresion.h"

#include "core/vlx_query.h"
#include "printing/data_packet.h"

DatosImpresion_t *datos_impresion[3] = {nullptr, nullptr, nullptr};

DatosImpresion_t::DatosImpresion_t(DBConn *db) : cons(std::make_unique<TVlxQuery>(db)) {}

DatosImpresion_t::~DatosImpresion_t() = default;

void DatosImpresion_t::CargoPorCodigo(int ID) { pendientes_ << ID; }

// Const because the getters trigger it; the members it fills are mutable for that reason.
void DatosImpresion_t::leo() const
{
    // Each set is read once: a failure reaches the one who asked, and the
    // sets after it are read the next time.
    while (!pendientes_.isEmpty()) {
        const int ID = pendientes_.takeFirst();
        TVlxQuery &q = *cons;
        q.Open({"select nombre, lineas from IMPTE004 where codigo = " + QString::number(ID)});
        // A set without a heading row leaves the name and lines flag of the set before it, and its
        // fields are still read.
        if (!q.Eof()) {
            Nombre = q.FieldByName("nombre").AsString();
            Lineas = q.FieldByName("lineas").AsInteger() == 1;
        }
        q.Open({"select * from IMPTE005", "where codigoJuego=" + QString::number(ID), "order by orden"});
        for (; !q.Eof(); q.Next()) {
            items_.push_back(std::make_unique<DatoImpresion_t>());
            DatoImpresion_t *d = items_.back().get();
            d->Nombre = q.FieldByName("nombre").AsString();
            d->Tipo = q.FieldByName("Tipo").AsString();
            d->Largo = q.FieldByName("Largo").AsInteger();
            d->tipo_dato = q.FieldByName("tipodato").AsInteger();
        }
        q.Close();
    }
}

QString DatosImpresion_t::nombre() const
{
    leo_pendientes();
    return Nombre;
}

bool DatosImpresion_t::lineas() const
{
    leo_pendientes();
    return Lineas;
}

// Waiting sets are read first so that the new field lands after theirs. Each field has its own
// allocation, so the pointer returned stays good while the list grows.
DatoImpresion_t *DatosImpresion_t::add()
{
    leo_pendientes();
    items_.push_back(std::make_unique<DatoImpresion_t>());
    return items_.back().get();
}

DatoImpresion_t *DatosImpresion_t::Doy_Item_X_Nombre(const QString &Nom) const
{
    leo_pendientes();
    for (const auto &d : items_)
        if (d->Nombre == Nom)
            return d.get();
    return nullptr;
}

// A name that matches no field is ignored without an error.
void DatosImpresion_t::Modifico_Valor(const QString &nom, const QString &val)
{
    if (DatoImpresion_t *d = Doy_Item_X_Nombre(nom)) {
        d->valor = val;
        d->modificado = true;
    }
}

QString DatosImpresion_t::Doy_Valor_x_nombre_campo(const QString &nom) const
{
    const DatoImpresion_t *d = Doy_Item_X_Nombre(nom);
    return d ? d->valor : QString();
}

// Empties the values but leaves the modificado marks, so a later Relleno that keeps modified
// fields still treats them as modified.
void DatosImpresion_t::Limpio_valores()
{
    leo_pendientes();
    for (auto &d : items_)
        d->valor.clear();
}

void DatosImpresion_t::Relleno(const QHash<QString, QStringList> &entradas, bool conservo_modificados,
                               bool cambio_saltos)
{
    leo_pendientes();
    for (auto &d : items_) {
        const auto e = entradas.constFind(d->Nombre);
        // An entry wins even over a modified field; the modificado mark counts only for fields
        // without one. Lines "A" and "B" give "A", CR LF, "B", CR LF, and an entry with no lines
        // gives an empty value.
        if (e != entradas.constEnd()) {
            QString v;
            for (const QString &l : *e)
                v += l + "\r\n";
            // This has to happen before the packet is written, since escapo would turn each "&" of
            // the sequence into "&amp;" and the break would be lost.
            if (cambio_saltos)
                v.replace("&#13;&#10;", "\r\n");
            d->valor = v;
        } else if (!(conservo_modificados && d->modificado)) {
            d->valor.clear();
        }
    }
}

QString DatosImpresion_t::GeneroArchivo(const QString &DestFile) const
{
    leo_pendientes();
    TXMLGenDataPacket p;
    QStringList fila;
    // Column and value are added in the same pass, which keeps them at the same position in the
    // packet. Each column is declared as text, whatever Tipo or tipo_dato says.
    for (const auto &d : items_) {
        p.AddAtribute(d->Nombre, attstring, d->Largo);
        fila << d->valor;
    }
    p.AddData(fila);
    if (DestFile.isEmpty())
        return p.write_xml("datos.ixml", {});
    grabo_archivo(DestFile, p.texto());
    return DestFile;
}
