#pragma once
// A print data set: the fields a template can show (one per printed box, and
// "Pie" for the copy legend) with the value each holds now. Defined in the
// customs reference database: 1 MIC face sheet, 2 CRT, 3 continuation sheet.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class DBConn;
class TVlxQuery;
class crt_t;
class mic_t;

struct DatoImpresion_t {
    QString Nombre;  // box name
    QString Tipo;    // type text of the definition
    int Largo = 0;   // field length in the data packet
    QString valor;
    int tipo_dato = 0;
    bool modificado = false;  // set through Modifico_Valor; never reset
};

class DatosImpresion_t {
public:
    explicit DatosImpresion_t(DBConn *db);
    ~DatosImpresion_t();
    DatosImpresion_t(const DatosImpresion_t &) = delete;
    DatosImpresion_t &operator=(const DatosImpresion_t &) = delete;

    // The data set's name and whether it has lines (those of the last set
    // read that exists).
    QString nombre() const;
    void setNombre(const QString &n) { Nombre = n; }
    bool lineas() const;

    // Appends the fields of data set ID, in their order (fields already held
    // stay). The definition is read the first time anything asks for the
    // name, a field or the count: a run that never prints never reads it.
    void CargoPorCodigo(int ID);
    DatoImpresion_t *add();
    DatoImpresion_t *get_item(int i) const
    {
        leo_pendientes();
        return items_.at(size_t(i)).get();
    }
    int Count() const
    {
        leo_pendientes();
        return int(items_.size());
    }
    // The first field of exactly that name (case counts), or none.
    DatoImpresion_t *Doy_Item_X_Nombre(const QString &Nom) const;
    void Modifico_Valor(const QString &nom, const QString &val);
    QString Doy_Valor_x_nombre_campo(const QString &nom) const;
    void Limpio_valores();

    // Refill from a sheet's stored print values (box name -> text lines): a
    // field with an entry takes its lines, each followed by CR LF ("&#13;&#10;"
    // turned into CR LF with `cambio_saltos`); any other field is emptied, or,
    // with `conservo_modificados`, kept when its value was set through
    // Modifico_Valor.
    void Relleno(const QHash<QString, QStringList> &entradas, bool conservo_modificados, bool cambio_saltos);

    // Writes the data set as a data packet: to `DestFile`, or (empty) to a new
    // file of the temporary folder. Gives the file's name.
    QString GeneroArchivo(const QString &DestFile) const;

    // Composes and stores the print values of the document given
    // (printing/armo_impresion.h); the data set's own content is not used.
    void armo_campos_impresion(const mic_t &m, bool rearmar);
    void armo_campos_impresion(const crt_t &c, bool rearmar);

private:
    // Reads the data sets asked for and not read yet, in the order asked.
    void leo_pendientes() const
    {
        if (!pendientes_.isEmpty())
            leo();
    }
    void leo() const;

    std::unique_ptr<TVlxQuery> cons;
    mutable QString Nombre;
    mutable bool Lineas = false;
    mutable QList<int> pendientes_;
    mutable std::vector<std::unique_ptr<DatoImpresion_t>> items_;
};

// The three data sets of the run (1, 2, 3 at entries 0, 1, 2).
extern DatosImpresion_t *datos_impresion[3];
