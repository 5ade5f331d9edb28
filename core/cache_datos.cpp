/*
 * Keeps copies of tables in memory and answers lookups between codes, names and other columns from
 * them. CreateDataSet only prepares the select; leo runs it later through copio and then applies
 * the renames asked for meanwhile. A lookup turns an alias into a column with FieldByName and a
 * value into row numbers with filas, which builds a hash index for a column and kind of key when
 * first asked. ValidData copies the rows again when the query reports them out of date, and copio
 * then drops the indexes, since they hold row numbers.
 */
#include "core/cache_datos.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <type_traits>

static TVlxDataSet instancia_cache;
TVlxDataSet *cache_datos = &instancia_cache;

namespace {

// Works from a value, not from the table's definition, so an untyped null gives ftUnknown, as do
// dates and the other types not listed.
TFieldType tipo_de_valor(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return ftInteger;
    case QMetaType::Double:
    case QMetaType::Float:
        return ftFloat;
    case QMetaType::Bool:
        return ftBoolean;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return ftString;
    default:
        return ftUnknown;
    }
}

// A leading "code - " of a name: a run of digits before "-", or a code token
// followed by blanks and "-". A hyphen inside a name ("GUINEA-BISSAU") is not one.
QString sin_prefijo_codigo(const QString &texto)
{
    const QString t = texto.trimmed();
    int i = 0;
    while (i < t.size() && t[i] != ' ' && t[i] != '-')
        ++i;
    // No separator at all, or a text that starts with the hyphen: there is no code to take off.
    // Past this point the token has at least one character.
    if (i == 0 || i >= t.size())
        return t;
    const QString token = t.left(i);
    int j = i;
    while (j < t.size() && t[j] == ' ')
        ++j;
    // "COSTA RICA" ends here: the token is "COSTA" and the next character after the blank is "R",
    // not a hyphen.
    if (j >= t.size() || t[j] != '-')
        return t;
    bool digitos = true;
    for (QChar c : token)
        digitos = digitos && c.isDigit();
    // Digits may touch the hyphen, so "12-URUGUAY" gives "URUGUAY"; letters need a blank before
    // it, so "AR - ARGENTINA" gives "ARGENTINA".
    if (!digitos && j == i)  // "GUINEA-BISSAU": letters glued to the hyphen
        return t;
    return t.mid(j + 1).trimmed();
}

// The first non-empty (non-zero) `resultante` of the rows, in order, whose
// `buscado` matches `valor`: a number compares as a value, a text as it is.
template <typename R, typename V>
R busco_valor(const TVlxClientDataset &Data, const QString &buscado, const QString &resultante, const V &valor)
{
    if (!Data.activa())
        return R{};
    const QList<int> *filas = nullptr;
    // The type of the value picks the index: an int goes to the whole-number one, anything else to
    // the text one.
    if constexpr (std::is_same_v<V, int>)
        filas = &Data.filas_entero(buscado, valor);
    else
        filas = &Data.filas_texto(buscado, valor);
    // Row numbers come in ascending order. If two rows match and hold 0 and 7, the 0 is passed
    // over and the answer is 7; when no row has a value the result is 0 or an empty text.
    for (int f : *filas) {
        const TVlxField r = Data.valor(f, resultante);
        if constexpr (std::is_same_v<R, int>) {
            if (r.AsInteger() != 0)
                return r.AsInteger();
        } else if (!r.AsString().isEmpty()) {
            return r.AsString();
        }
    }
    return R{};
}

// The first row of a list, -1 when empty.
int primera(const QList<int> &l) { return l.isEmpty() ? -1 : l.first(); }

}  // namespace

// ---- TVlxClientDataset ----

bool TVlxClientDataset::activa() const
{
    asegurada();
    return activa_;
}

int TVlxClientDataset::RecordCount() const
{
    asegurada();
    return int(filas_.size());
}

int TVlxClientDataset::FieldByName(const QString &FieldName) const
{
    asegurada();
    const QString alias = FieldName.toUpper();
    QString columna;
    // The alias leads to the original column name, whose place in columnas_ is also its place in
    // each row. There is no break, so when two columns share an alias the last one wins.
    for (const TCampo &c : campos_)
        if (c.Nombre == alias)
            columna = c.FieldName;
    if (columna.isEmpty())
        return -1;
    return columnas_.indexOf(columna);
}

bool TVlxClientDataset::Cambio_Nombre_Campo(const QString &CampoAnterior, const QString &Campo_Actual)
{
    const QString anterior = CampoAnterior.toUpper();
    // The columns are not known before the read, so the rename is queued and reported as done
    // without being checked. Afterwards the result says whether the alias existed.
    if (!leida_) {
        renombres_ << qMakePair(anterior, Campo_Actual.toUpper());
        return true;
    }
    if (!activa_)
        return false;
    bool cambio = false;
    for (TCampo &c : campos_)
        if (c.Nombre == anterior) {
            c.Nombre = Campo_Actual.toUpper();
            cambio = true;
        }
    return cambio;
}

void TVlxClientDataset::leo() const
{
    // A set made without a query counts as read but never becomes active, so its lookups find
    // nothing.
    if (!db_) {
        leida_ = true;
        return;
    }
    // Inside a unit of work on PostgreSQL a failed statement may end the
    // unit: the read runs under a savepoint. SQLite leaves its transaction
    // as it was when a statement fails. A select that fails (a missing
    // table, a lost connection) leaves the copy inactive for the run, as a
    // start without the table did.
    const QString sp = db_->isPostgres() && db_->inTransaction() ? db_->savepoint() : QString();
    const bool leyo = copio();
    if (!sp.isEmpty()) {
        if (leyo)
            db_->releaseSavepoint(sp);
        else
            db_->rollbackToSavepoint(sp);
    }
    // Set after a failure too, so a select that failed counts as done.
    leida_ = true;
    if (!leyo)
        return;
    // Applied in the order they were asked for: A to B and then B to C leaves the column as C. It
    // has to follow copio, which fills campos_.
    for (const auto &[anterior, actual] : renombres_)
        for (TCampo &c : campos_)
            if (c.Nombre == anterior)
                c.Nombre = actual;
    activa_ = true;
}

bool TVlxClientDataset::copio() const
{
    TVlxQuery Cons(db_, true);
    try {
        // Opened before anything is cleared, so a failure here leaves the earlier rows, types and
        // indexes as they were.
        Cons.Open(lineas_);
    } catch (const DbError &) {
        return false;
    }
    // Built on the first copy only: a later one keeps campos_, and with it the aliases given
    // since.
    if (columnas_.isEmpty()) {
        QStringList nombres;
        Cons.GetFieldNames(nombres);
        for (const QString &n : nombres) {
            columnas_ << n.toUpper();
            campos_ << TCampo{n.toUpper(), n.toUpper(), ftUnknown, 0};
        }
    }
    filas_.clear();
    tipos_ = QList<TFieldType>(columnas_.size(), ftUnknown);
    indices_.clear();
    const int colCodigo = columnas_.indexOf(CodigoField.toUpper());
    // MONEDA takes its prefix from the column CODIGO, whatever the set's own code field is.
    const int colCodigoMoneda = columnas_.indexOf("CODIGO");
    bool primera = true;
    while (!Cons.Eof()) {
        QList<QVariant> fila;
        for (int i = 0; i < columnas_.size(); ++i) {
            const QVariant v = Cons.Field(i).Value();
            // The first row decides the type of each column; a table without rows leaves them
            // ftUnknown.
            if (primera) {
                tipos_[i] = tipo_de_valor(v);
                campos_[i].FieldType = tipos_[i];
            }
            fila << v;
        }
        if (usar_Codigo) {
            for (int i = 0; i < columnas_.size(); ++i) {
                if (columnas_[i] == "MONEDA" && colCodigoMoneda >= 0) {
                    fila[i] = TVlxField(fila[colCodigoMoneda]).AsString() + " - " + TVlxField(fila[i]).AsString();
                } else if (columnas_[i] == "NOMBRE" && colCodigo >= 0) {
                    QString cod = TVlxField(fila[colCodigo]).AsString();
                    // With a length of 3, code 5 and name "URUGUAY" give "005 - URUGUAY". A code
                    // longer than the length is not cut.
                    if (Largo_Codigo > 0)
                        cod = cod.rightJustified(Largo_Codigo, '0');
                    fila[i] = cod + " - " + TVlxField(fila[i]).AsString();
                }
            }
        }
        filas_ << fila;
        primera = false;
        Cons.Next();
    }
    // The types were noted before the prefix was added, so both columns are set to text here, also
    // when the table has no rows.
    for (int i = 0; i < columnas_.size(); ++i)
        if (usar_Codigo && (columnas_[i] == "MONEDA" || columnas_[i] == "NOMBRE"))
            tipos_[i] = campos_[i].FieldType = ftString;
    Cons.Close();
    return true;
}

TVlxField TVlxClientDataset::valor(int fila, const QString &alias) const
{
    const int col = FieldByName(alias);
    // An unknown alias (-1) or a row out of range gives an empty field, so callers may pass what a
    // failed search returned.
    if (col < 0 || fila < 0 || fila >= filas_.size())
        return TVlxField();
    return TVlxField(filas_[fila].value(col));
}

TFieldType TVlxClientDataset::tipo(const QString &alias) const
{
    const int col = FieldByName(alias);
    return col < 0 ? ftUnknown : tipos_.value(col, ftUnknown);
}

const QList<int> &TVlxClientDataset::filas(const QString &alias, Clave clase, const QString &valor) const
{
    // Static because the method returns a reference, which must outlive the call. A reference to a
    // found list points into indices_ and lasts only until copio clears it.
    static const QList<int> ninguna;
    const int col = FieldByName(alias);
    if (col < 0)
        return ninguna;
    // The same column may have several indexes, one for each kind of key. Each is built in one
    // pass over the rows, so its lists are in row order and their first entry is the earliest
    // match.
    const QPair<int, int> k{col, int(clase)};
    auto it = indices_.find(k);
    if (it == indices_.end()) {
        QHash<QString, QList<int>> indice;
        indice.reserve(filas_.size());
        for (int f = 0; f < filas_.size(); ++f) {
            const QString t = TVlxField(filas_[f].value(col)).AsString();
            switch (clase) {
            case Clave::Texto:
                indice[t] << f;
                break;
            case Clave::Recortado:
                indice[t.trimmed()] << f;
                break;
            case Clave::SinCodigo:
                // nombre_sin_codigo reads NOMBRE whatever the alias, so this kind of key fits that
                // column alone.
                indice[nombre_sin_codigo(f)] << f;
                break;
            case Clave::Entero: {
                bool ok = false;
                const qint64 n = t.trimmed().toLongLong(&ok);
                // The number is written back in plain form, so "007" and " 7 " share the key "7".
                // A text that is not a whole number gets no entry.
                if (ok)
                    indice[QString::number(n)] << f;
                break;
            }
            }
        }
        it = indices_.insert(k, indice);
    }
    const auto r = it->constFind(valor);
    return r == it->constEnd() ? ninguna : *r;
}

QString TVlxClientDataset::nombre_sin_codigo(int fila) const
{
    const QString n = valor(fila, "NOMBRE").AsString();
    if (!usar_Codigo)
        return n;
    // The copy wrote exactly "<code> - <name>": drop that prefix and nothing else.
    const int p = n.indexOf(" - ");
    // Cutting at the first separator keeps a later one: "5 - A - B" gives "A - B".
    return p < 0 ? n.trimmed() : n.mid(p + 3).trimmed();
}

// ---- TVlxDataSet ----

std::unique_ptr<TVlxClientDataset> TVlxDataSet::CreateDataSet(const QString &Tabla, TVlxQuery *Cons,
                                                              const QString &orden, bool Cod, int largo,
                                                              const QString &where, const QString &CodigoField)
{
    auto data = std::make_unique<TVlxClientDataset>();
    fcodigoField = CodigoField;
    data->CodigoField = this->CodigoField();
    data->TableName = Tabla;
    data->usar_Codigo = Cod;
    data->Largo_Codigo = largo;
    data->ConsData = Cons;
    if (!Cons)
        return data;
    data->db_ = Cons->Database();
    // Table, condition and order go into the statement as given, so callers pass ready SQL without
    // the words "where" and "order by".
    data->lineas_ = QStringList{"select * from " + Tabla};
    if (!where.isEmpty())
        data->lineas_ << "where " + where;
    if (!orden.isEmpty())
        data->lineas_ << "order by " + orden;
    // copio opens lineas_; Query holds the same statement as a single text.
    data->Query = data->lineas_.join("\r\n");
    return data;
}

void TVlxDataSet::ValidData(TVlxClientDataset &Data)
{
    // An inactive copy is not tried again here. Of the lookups below, only the text form of
    // doy_nombre and cargo_combo_nombre call this; the others answer from the copy as it is.
    if (!Data.activa() || !Data.ConsData || Data.ConsData->Datos_Vigentes(Data.TableName))
        return;
    // The copy keeps the rows it had when the table cannot be read.
    Data.copio();
}

int TVlxDataSet::fila_de_nombre(const QString &nombre, const TVlxClientDataset &Data) const
{
    if (!Data.activa())
        return -1;
    using C = TVlxClientDataset::Clave;
    // Without codes in the names the text must match exactly, blanks included.
    if (!Data.usar_Codigo)
        return primera(Data.filas("NOMBRE", C::Texto, nombre));
    // "12 - URUGUAY", "URUGUAY" and "GUINEA-BISSAU" all find their row: first the
    // text as it stands (whole or without the row's own prefix), then the text
    // without a leading "code - ".
    const QString t = nombre.trimmed();
    const int entera = primera(Data.filas("NOMBRE", C::Recortado, t));
    const int propia = primera(Data.filas("NOMBRE", C::SinCodigo, t));
    // When both searches succeed the earlier row wins, so 8 and 3 give 3; when only one does, its
    // row is taken.
    if (entera >= 0 || propia >= 0)
        return entera < 0 ? propia : propia < 0 ? entera : qMin(entera, propia);
    // Helps when the code is written otherwise than in the copy: "5 - URUGUAY" misses "005 -
    // URUGUAY" above, but "URUGUAY" finds it. The code itself is not compared.
    const QString sin = sin_prefijo_codigo(t);
    if (sin == t)
        return -1;
    return primera(Data.filas("NOMBRE", C::SinCodigo, sin));
}

int TVlxDataSet::doy_codigo(const QString &nombre, const TVlxClientDataset &Data) const
{
    const int f = fila_de_nombre(nombre, Data);
    // 0 means not found, and a stored code of 0 looks the same.
    return f < 0 ? 0 : Data.valor(f, Data.CodigoField).AsInteger();
}

QString TVlxDataSet::doy_codigo_String(const QString &nombre, const TVlxClientDataset &Data) const
{
    const int f = fila_de_nombre(nombre, Data);
    return f < 0 ? QString() : Data.valor(f, Data.CodigoField).AsString();
}

QString TVlxDataSet::doy_nombre(int codigo, const TVlxClientDataset &Data) const
{
    if (!Data.activa())
        return {};
    const int f = primera(Data.filas_entero(Data.CodigoField, codigo));
    // The name comes as the copy holds it, with its code in front when usar_Codigo is set.
    return f < 0 ? QString() : Data.valor(f, "NOMBRE").AsString();
}

QString TVlxDataSet::doy_nombre(const QString &codigo, TVlxClientDataset &Data)
{
    ValidData(Data);
    if (!Data.activa())
        return {};
    const int f = primera(Data.filas_texto(Data.CodigoField, codigo));
    return f < 0 ? QString() : Data.valor(f, "NOMBRE").AsString();
}

void TVlxDataSet::cargo_combo_nombre(QComboBox *Combo, TVlxClientDataset &Data)
{
    ValidData(Data);
    // An inactive copy leaves the combo's present items alone, unlike cargo_combo_codigo, which
    // empties it first.
    if (!Data.activa() || !Combo)
        return;
    Combo->clear();
    // The code goes into each item's data as text or as integer after the column's type, so
    // searches by data should use the same type.
    const bool texto = Data.tipo(Data.CodigoField) == ftString;
    for (int f = 0; f < Data.RecordCount(); ++f) {
        const TVlxField c = Data.valor(f, Data.CodigoField);
        Combo->addItem(Data.valor(f, "NOMBRE").AsString(), texto ? QVariant(c.AsString()) : QVariant(c.AsInteger()));
    }
    Combo->model()->sort(0);
    // A single entry is selected at once; otherwise nothing is, and currentIndex stays at -1.
    Combo->setCurrentIndex(Combo->count() == 1 ? 0 : -1);
}

void TVlxDataSet::cargo_combo_codigo(QComboBox *Combo, const TVlxClientDataset &Data) const
{
    if (!Combo)
        return;
    Combo->clear();
    // Codes of any type but text are not listed, so a numeric code column leaves the combo empty.
    if (Data.activa() && Data.tipo(Data.CodigoField) == ftString)
        for (int f = 0; f < Data.RecordCount(); ++f)
            Combo->addItem(Data.valor(f, Data.CodigoField).AsString());
    Combo->model()->sort(0);
    Combo->setCurrentIndex(Combo->count() == 1 ? 0 : -1);
}

int TVlxDataSet::Doy_Valor_Int(const QString &Campo_busqueda, const QString &Campo_Resultante, int Valor_Busqueda,
                               const TVlxClientDataset &Data) const
{
    // The four variants differ only in types: the result type is named here and the type of the
    // search value is deduced, which picks the index.
    return busco_valor<int>(Data, Campo_busqueda, Campo_Resultante, Valor_Busqueda);
}

int TVlxDataSet::Doy_Valor_Int(const QString &Campo_busqueda, const QString &Campo_Resultante,
                               const QString &Valor_Busqueda, const TVlxClientDataset &Data) const
{
    return busco_valor<int>(Data, Campo_busqueda, Campo_Resultante, Valor_Busqueda);
}

QString TVlxDataSet::Doy_Valor_Str(const QString &Campo_busqueda, const QString &Campo_Resultante, int Valor_Busqueda,
                                   const TVlxClientDataset &Data) const
{
    return busco_valor<QString>(Data, Campo_busqueda, Campo_Resultante, Valor_Busqueda);
}

QString TVlxDataSet::Doy_Valor_Str(const QString &Campo_busqueda, const QString &Campo_Resultante,
                                   const QString &Valor_Busqueda, const TVlxClientDataset &Data) const
{
    // Rows whose result is empty are passed over, so an empty answer means either no match or only
    // blank results.
    return busco_valor<QString>(Data, Campo_busqueda, Campo_Resultante, Valor_Busqueda);
}
