/*
 * Stores, loads, deletes and lists print templates in two databases that share the same IMPTE
 * tables: consCarv works on the user's own templates, consDNA on the factory ones. The public
 * members hold one template in memory; saving writes them out by way of salvo_fila, salvo_objetos
 * and salvo_fondo, and loading fills them again through FilaPlantilla, leo_imagen and Campos.
 * Codigo ties the rows of all the tables together, so salvo_fila has to settle it before anything
 * else is written. The private helpers open no transaction themselves; the public methods that
 * call them do, and commit at the end.
 */
#include "printing/plantilla_impresion.h"

#include "core/campos.h"
#include "core/consultas_sql.h"
#include "core/dberror.h"
#include "core/descripcion_tabla.h"
#include "core/errores_motor.h"
#include "core/sql_registro.h"
#include "core/tabla_maestra.h"
#include "printing/tablas_impresion.h"
#include "printing/texto_ansi.h"

// Starts null, so it has to be assigned before anything goes through it.
PlantillaImpresion_t *PlantillaImpresion = nullptr;

namespace {

// Numbers are put into the SQL text bare, through this function; text values go through StrQuoted
// instead.
QString num(int n) { return QString::number(n); }

// A stored line: through the code page, cut to its column.
QString linea_guardada(const QString &l, int largo) { return por_ansi(l).left(largo); }

// Runs the lines and gives the text of `campo` in every row.
QStringList textos(TVlxQuery &q, const QStringList &lineas, const QString &campo)
{
    // Rows are copied out and the query is closed before returning, so the caller can open the
    // same query again at once.
    QStringList r;
    q.Open(lineas);
    for (; !q.Eof(); q.Next())
        r << q.FieldByName(campo).AsString();
    q.Close();
    return r;
}

// Reads the background picture in the order salvo_fondo numbered its lines. A code without rows
// gives an empty list.
QStringList leo_imagen(TVlxQuery &q, int cod)
{
    return textos(q, {"select Linea from IMPTE009", "where idPlantilla = " + num(cod), "order by orden"}, "Linea");
}

// The page settings of one IMPTE001 row.
struct FilaPlantilla {
    // Holds a copy of the row, so the query can be closed and used for the picture lines while the
    // template itself is still unchanged.
    QString Nombre, TextoColumnas, GuiasH, GuiasV;
    double Ancho, Alto, MargenIZQ, MargenDER, MargenARR, MargenABA, AnchoColumnas;
    int TamanoPapel;

    // The query must be open and standing on a row: every value is taken from it here, and nothing
    // refers to the query afterwards.
    explicit FilaPlantilla(const TVlxQuery &q)
        : Nombre(recorto(q.FieldByName("Nombre").AsString())),
          TextoColumnas(recorto(q.FieldByName("TextoColumnas").AsString())),
          GuiasH(recorto(q.FieldByName("GuiasH").AsString())),
          GuiasV(recorto(q.FieldByName("GuiasV").AsString())),
          Ancho(q.FieldByName("Ancho").AsFloat()),
          Alto(q.FieldByName("Alto").AsFloat()),
          MargenIZQ(q.FieldByName("MargenIZQ").AsFloat()),
          MargenDER(q.FieldByName("MargenDER").AsFloat()),
          MargenARR(q.FieldByName("MargenARR").AsFloat()),
          MargenABA(q.FieldByName("MargenABA").AsFloat()),
          AnchoColumnas(q.FieldByName("AnchoColumnas").AsFloat()),
          TamanoPapel(q.FieldByName("TamanoPapel").AsInteger())
    {}
    // Sets the page settings only. Codigo, the assignment, Campos and Img are left to the caller,
    // because the two loaders treat them differently.
    void aplico(PlantillaImpresion_t &p) const
    {
        p.Nombre = Nombre;
        p.TextoColumnas = TextoColumnas;
        p.GuiasH = GuiasH;
        p.GuiasV = GuiasV;
        p.Ancho = Ancho;
        p.Alto = Alto;
        p.MargenIZQ = MargenIZQ;
        p.MargenDER = MargenDER;
        p.MargenARR = MargenARR;
        p.MargenABA = MargenABA;
        p.AnchoColumnas = AnchoColumnas;
        p.TamanoPapel = TamanoPapel;
    }
};

}  // namespace

PlantillaImpresion_t::PlantillaImpresion_t(DBConn *adoDNA, DBConn *dbCarv)
    : Campos(adoDNA, dbCarv),
      consDNA(std::make_unique<TVlxQuery>(adoDNA)),
      consCarv(std::make_unique<TVlxQuery>(dbCarv))
{
    // IMPTE001 stands for all the tables here: creo_tablas commits them together or not at all, so
    // one probe is enough.
    if (!existe_sql(*consCarv, "select codigo from IMPTE001\r\nwhere codigo=0"))
        creo_tablas();
}

PlantillaImpresion_t::~PlantillaImpresion_t() = default;

void PlantillaImpresion_t::creo_tablas()
{
    // The six tables and their indexes make one unit: a failure leaves none of
    // them, and the next start tries again.
    DBConn &db = *consCarv->Database();
    // Follows the table being worked on, so that the handler below can name it in its message.
    const QString *actual = nullptr;
    try {
        DBConn::Transaction tx(db);
        for (const DescripcionTabla *d : tablas_plantilla()) {
            actual = &d->tabla;
            db.exec(d->sql_create(*consCarv));
        }
        // Indexes come in a second pass, once every table exists.
        for (const DescripcionTabla *d : tablas_plantilla()) {
            actual = &d->tabla;
            for (const QString &s : d->sql_indices())
                db.exec(s);
        }
        tx.commit();
    } catch (const DbError &e) {
        // A database that cannot be written says so as it is.
        const FalloMotor f = clasifico_error_motor(e);
        if (f == FalloMotor::SoloLectura || f == FalloMotor::DiscoLleno || f == FalloMotor::ErrorDisco)
            throw;
        // The new error keeps the SQL and the native code, so a caller can still classify it; only
        // the message gains the table's name.
        throw DbError(e.sql(), "No se pudo crear la tabla " + *actual + ": " + e.driverMessage(), e.nativeCode());
    }
}

void PlantillaImpresion_t::inicializo()
{
    // With code 0 the next save takes a new number instead of overwriting the template that was
    // loaded before.
    Codigo = 0;
    Nombre.clear();
    Ancho = Alto = 0;
    TamanoPapel = 0;
    MargenIZQ = MargenDER = MargenARR = MargenABA = 0;
    AnchoColumnas = 0;
    TextoColumnas.clear();
    GuiasH.clear();
    GuiasV.clear();
    Campos.inicializo();
    Pais = Empresa = 0;
    Tipo.clear();
    Img.clear();
}

// Gives the text stored in the tipo column of IMPTE006. Types 3 and 4 share "MICCRT", so an
// assignment cannot tell them apart.
QString PlantillaImpresion_t::Doy_desc_tipo_Doc(int TipoDoc)
{
    switch (TipoDoc) {
    case 1:
        return "MIC";
    case 2:
        return "CRT";
    case 3:
    case 4:
        return "MICCRT";
    default:
        return {};
    }
}

// Type 2 gives -2, for example, while 4 gives 0, the code of an unsaved template, although
// Doy_desc_tipo_Doc does know type 4.
int PlantillaImpresion_t::codigo_predeterminado(int TipoDoc) { return TipoDoc >= 1 && TipoDoc <= 3 ? -TipoDoc : 0; }

// ---- Saving ----

void PlantillaImpresion_t::salvo_fila(TVlxQuery &q)
{
    // A new template gets its number here. This branch has no insert of its own: the update at the
    // end relies on the row that ProximoCodigo leaves under the new code.
    if (Codigo == 0) {
        Codigo = q.ProximoCodigo("IMPTE001", 0, "CODIGO");
        if (Codigo <= 0) {
            // Only default templates stored so far: the next number after them
            // would be 0 or a default's code; a new template starts at 1.
            q.ExecSQL({"delete from IMPTE001 where codigo = " + num(Codigo)});
            Codigo = q.ProximoCodigo("IMPTE001", 1, "CODIGO");
        }
    } else if (!existe_fila(q, {"select codigo from IMPTE001", "where codigo = " + num(Codigo)})) {
        // A default template (or a code given with SetCodigo) stored for the
        // first time gets its row, or the update below would store nothing.
        q.ExecSQL({"insert into IMPTE001 (codigo) values (" + num(Codigo) + ")"});
    }
    // One update serves new and existing templates alike, since by now a row with this code
    // exists. The table description goes along so that texts are fitted to their columns.
    RegistroMaestro r;
    r.texto("nombre", Nombre)
        .real("Ancho", Ancho)
        .real("Alto", Alto)
        .entero("TamanoPapel", TamanoPapel)
        .real("MargenIZQ", MargenIZQ)
        .real("MargenDER", MargenDER)
        .real("MargenARR", MargenARR)
        .real("MargenABA", MargenABA)
        .real("AnchoColumnas", AnchoColumnas)
        .texto("TextoColumnas", TextoColumnas)
        .texto("GuiasH", GuiasH)
        .texto("GuiasV", GuiasV);
    q.ExecSQL({"update IMPTE001 set " + sql_asignaciones(r, q, &tabla_plantillas()), "where codigo = " + num(Codigo)});
}

// Rewrites all the objects instead of comparing them: the old rows go first, then each object is
// stored under its index in Campos. The third object, for example, gets orden 2 in IMPTE002, and
// its text lines carry the same 2 in IMPTE003. The caller must hold a transaction, or a failure
// halfway would lose the objects already deleted.
void PlantillaImpresion_t::salvo_objetos(TVlxQuery &q, bool dna)
{
    const QString cod = num(Codigo);
    q.ExecSQL({"delete from IMPTE002 where IDPlantilla = " + cod});
    q.ExecSQL({"delete from IMPTE003 where IDPlantilla = " + cod});
    // IMPTE010 holds the objects' own pictures, which are written to the user's database only; a
    // factory save neither clears nor fills it.
    if (!dna)
        q.ExecSQL({"delete from IMPTE010 where IDPlantilla = " + cod});
    const DescripcionTabla &d = tabla_objetos_plantilla();
    const int largo_texto = tabla_textos_plantilla().largo("Texto");
    for (int i = 0; i < Campos.Count(); ++i) {
        const Campo_t &c = *Campos.get_item(i);
        const QString orden = num(i);
        // The row is inserted with its key alone, and the update below fills in the other columns
        // by name.
        q.ExecSQL({"insert into IMPTE002(IDPlantilla, orden) values(" + cod + "," + orden + ")"});
        RegistroMaestro r;
        r.texto("TipoCampo", c.TipoCampo)
            .texto("Nombre", c.Nombre)
            .real("CTop", c.CTop)
            .real("CLeft", c.CLeft)
            .real("Height", c.Height)
            .real("Width", c.Width)
            .texto("FrameWidth", c.FrameWidth)
            .texto("FrameColor", c.FrameColor)
            .bandera("Diagonal", c.Diagonal)
            .entero("FontCharset", c.FontCharset)
            .entero("FontColor", c.FontColor)
            .entero("FontHeight", c.FontHeight)
            .texto("FontName", c.FontName)
            .texto("Shape", c.Shape)
            .entero("FontStyle", c.FontStyle)
            .bandera("ParentFont", c.ParentFont)
            .texto("HAlign", c.HAlign)
            .texto("DataField", c.DataField)
            .texto("DataSetName", c.DataSetName)
            .texto("DataSet", c.DataSet);
        // Only what differs from a visible, wrapping object: a template of
        // such objects is stored on a database without these columns too.
        if (!c.Visible)
            r.entero("Oculto", 1);
        // Both columns are written only when they say something: an object that is visible but
        // does not wrap sets SinAjuste to 1 and leaves Oculto out of the update.
        if (!c.WordWrap)
            r.entero("SinAjuste", 1);
        q.ExecSQL({"update IMPTE002 set " + sql_asignaciones(r, q, &d),
                   "where IDplantilla = " + cod + " and orden = " + orden});
        for (int k = 0; k < c.Texto.size(); ++k) {
            QString l = linea_guardada(c.Texto[k], largo_texto);
            // Factory texts are stored with "~" in place of spaces. The swap is one character for
            // one, so the line still fits the column after the cut.
            if (dna)
                l.replace(' ', '~');
            q.ExecSQL(
                {"insert into IMPTE003 values (" + cod + ", " + orden + ", " + num(k) + ", " + q.StrQuoted(l) + ")"});
        }
        if (dna)
            continue;
        for (int k = 0; k < c.Img.size(); ++k)
            q.ExecSQL({"insert into IMPTE010 values (" + cod + ", " + orden + ", " + num(k) + ", " +
                       q.StrQuoted(linea_guardada(c.Img[k], kLargoLineaImagen)) + ")"});
    }
}

// Replaces the whole background of a template, numbering its lines from 0. An empty list therefore
// removes the picture. Deletion and inserts belong in one transaction, which the caller opens.
void PlantillaImpresion_t::salvo_fondo(TVlxQuery &q, int cod, const QStringList &lineas)
{
    q.ExecSQL({"delete from  IMPTE009 where IDPlantilla=" + num(cod)});
    for (int k = 0; k < lineas.size(); ++k)
        q.ExecSQL({"insert into IMPTE009 values(" + num(cod) + ", " + num(k) + ", " +
                   q.StrQuoted(linea_guardada(lineas[k], kLargoLineaImagen)) + ")"});
}

void PlantillaImpresion_t::Salvo(bool SalvarFondo)
{
    TVlxQuery &q = *consCarv;
    // salvo_fila changes Codigo before the transaction is committed. If a later step fails, the
    // new number was never stored, so the handler puts the old one back and a retry starts from
    // the same state.
    const int previo = Codigo;
    try {
        DBConn::Transaction tx(*q.Database());
        // Has to come first: the assignment, the objects and the background below all use the code
        // it settles.
        salvo_fila(q);
        // A default template belongs to no company or country: its assignment
        // must not take the place of a company's own template.
        const bool predeterminada = Codigo < 0;
        const QString pais = num(predeterminada ? 0 : Pais), empresa = num(predeterminada ? 0 : Empresa);
        // One template per country, company and type: whichever held this place loses its
        // assignment, but its own rows stay in the other tables.
        q.ExecSQL({"delete from IMPTE006", "where pais = " + pais, "and empresa = " + empresa,
                   "and tipo = " + q.StrQuoted(Tipo)});
        // The values go in by position: code, company, country, type, data only. The company comes
        // before the country, and a change to the columns of IMPTE006 must be followed here and in
        // SalvoDNA.
        q.ExecSQL({"insert into IMPTE006  values(" + num(Codigo) + ", " + empresa + ", " + pais + ", " +
                   q.StrQuoted(Tipo) + ", " + (SoloDatos ? "1" : "0") + ")"});
        salvo_objetos(q, false);
        // Without SalvarFondo the stored background stays as it is, even if Img has changed in
        // memory.
        if (SalvarFondo)
            salvo_fondo(q, Codigo, Img);
        tx.commit();
    } catch (...) {
        Codigo = previo;
        throw;
    }
}

void PlantillaImpresion_t::SalvoDNA()
{
    TVlxQuery &q = *consDNA;
    const int previo = Codigo;
    try {
        DBConn::Transaction tx(*q.Database());
        salvo_fila(q);
        // Deletes by template code, unlike Salvo: a factory template keeps a single assignment,
        // while several templates may share the same country, company and type.
        q.ExecSQL({"delete from IMPTE006 where codigoPlantilla = " + num(Codigo)});
        q.ExecSQL({"insert into IMPTE006  values(" + num(Codigo) + ", " + num(Empresa) + ", " + num(Pais) + ", " +
                   q.StrQuoted(Tipo) + ", " + (SoloDatos ? "1" : "0") + ")"});
        salvo_objetos(q, true);
        // The background is always written here, so an empty Img clears the stored one.
        salvo_fondo(q, Codigo, Img);
        tx.commit();
    } catch (...) {
        Codigo = previo;
        throw;
    }
}

// Changes the stored background of any template by its code; Img and the rest of the template in
// memory are not touched.
void PlantillaImpresion_t::salvoImagen(int idPla, const QStringList &newImg)
{
    DBConn::Transaction tx(*consCarv->Database());
    salvo_fondo(*consCarv, idPla, newImg);
    tx.commit();
}

// ---- Loading ----

bool PlantillaImpresion_t::CargoPorCodigo(int cod)
{
    TVlxQuery &q = *consCarv;
    // The join needs an assignment: a template with a row in IMPTE001 but none in IMPTE006 counts
    // as not found.
    q.Open({"select p.*, EP.empresa, EP.pais, EP.tipo", "from IMPTE001 P, IMPTE006 EP", "where P.codigo = " + num(cod),
            "and P.codigo=EP.codigoplantilla"});
    if (q.Eof()) {
        q.Close();
        return false;
    }
    const FilaPlantilla fila(q);
    const int pais = q.FieldByName("pais").AsInteger(), empresa = q.FieldByName("empresa").AsInteger();
    const QString tipo = q.FieldByName("tipo").AsString();
    q.Close();
    // Everything is read before anything changes, so a failure leaves the template as it was.
    const QStringList img = leo_imagen(q, cod);
    // Campos loads before the plain assignments, so if it throws, the code, page settings and
    // assignment in memory are still the earlier ones.
    Campos.CargoPorIDPlantilla(cod);
    Codigo = cod;
    fila.aplico(*this);
    Pais = pais;
    Empresa = empresa;
    Tipo = tipo;
    Img = img;
    return true;
}

bool PlantillaImpresion_t::CargoPorCodigoDNA(int cod, bool cargarCampos)
{
    TVlxQuery &q = *consDNA;
    // No join here, so a factory template loads even without an assignment; Pais, Empresa and Tipo
    // keep the values they had.
    q.Open({"select *", "from IMPTE001", "where codigo = " + num(cod)});
    if (q.Eof()) {
        q.Close();
        return false;
    }
    const FilaPlantilla fila(q);
    q.Close();
    const QStringList img = leo_imagen(q, cod);
    // Without cargarCampos the objects already in Campos stay and only the page and the background
    // are replaced.
    if (cargarCampos)
        Campos.CargoPorIDPlantillaDNA(cod);
    fila.aplico(*this);
    // The factory code is dropped on purpose: after loading template 2, Codigo is 0 and not 2, so
    // Salvo stores a new user template instead of writing over user template 2.
    Codigo = 0;
    SoloDatos = false;
    Img = img;
    return true;
}

// Replaces Img alone, which allows one template to take over the background of another. A code
// without picture lines leaves Img empty.
void PlantillaImpresion_t::CargoImagen(int IDImg) { Img = leo_imagen(*consCarv, IDImg); }

void PlantillaImpresion_t::CargoImagenDNA(int IDImg) { Img = leo_imagen(*consDNA, IDImg); }

// ---- Deleting ----

void PlantillaImpresion_t::elimino_por_codigo(int cod)
{
    TVlxQuery &q = *consCarv;
    const QString c = num(cod);
    q.ExecSQL({"delete from IMPTE006 where codigoplantilla = " + c});
    q.ExecSQL({"delete from IMPTE001 where codigo = " + c});
    for (const char *t : {"IMPTE002", "IMPTE003", "IMPTE009", "IMPTE010"})
        q.ExecSQL({QString("delete from ") + t + " where idplantilla = " + c});
}

void PlantillaImpresion_t::EliminoPlantilla(int auxcod)
{
    DBConn::Transaction tx(*consCarv->Database());
    elimino_por_codigo(auxcod);
    tx.commit();
}

// Finds the template through its assignment and then deletes it whole, so other countries or
// companies that used the same template lose it too. When nothing matches, nothing is deleted and
// no error is raised. Any failure reaches the caller as an AppError without the driver's message.
void PlantillaImpresion_t::EliminoPlantilla(int CPais, int CEmpresa, const QString &CTipo)
{
    TVlxQuery &q = *consCarv;
    try {
        DBConn::Transaction tx(*q.Database());
        q.Open({"select codigoPlantilla from IMPTE006", "where pais = " + num(CPais), "and empresa = " + num(CEmpresa),
                "and tipo = " + q.StrQuoted(CTipo)});
        if (!q.Eof()) {
            // The code is copied out before closing, because elimino_por_codigo runs its deletes
            // on this same query.
            const int cod = q.FieldByName("codigoPlantilla").AsInteger();
            q.Close();
            elimino_por_codigo(cod);
        }
        q.Close();
        tx.commit();
    } catch (const std::exception &) {
        throw AppError("No se pudo eliminar la plantilla");
    }
}

// Removes assignments only: the templates and their objects stay stored and can still be deleted
// by code. Types 3 and 4 both resolve to "MICCRT", so asking for either clears both. As a single
// statement it needs no explicit transaction.
void PlantillaImpresion_t::EliminoTodasLasPlantillas(int CPais, int CEmpresa, int CTipo)
{
    TVlxQuery &q = *consCarv;
    try {
        q.ExecSQL({"delete from IMPTE006", "where pais = " + num(CPais), "and empresa = " + num(CEmpresa),
                   "and tipo = " + q.StrQuoted(Doy_desc_tipo_Doc(CTipo))});
    } catch (const DbError &e) {
        throw AppError("No se pudo eliminar las plantillas. ERROR: " + e.driverMessage());
    }
}

// Empties the user's tables but keeps them, defaults included. The template in memory and the
// factory templates are untouched.
void PlantillaImpresion_t::EliminaTodo()
{
    TVlxQuery &q = *consCarv;
    DBConn::Transaction tx(*q.Database());
    for (const char *t : {"IMPTE001", "IMPTE002", "IMPTE006", "IMPTE003", "IMPTE009", "IMPTE010"})
        q.ExecSQL({QString("delete from ") + t});
    tx.commit();
}

// ---- Lists ----

QStringList PlantillaImpresion_t::nombres()
{
    return textos_sql(*consDNA, {"select nombre from IMPTE001", "order by codigo"}, "nombre");
}

QStringList PlantillaImpresion_t::nombres_por_pais_empresa(int Cpais, int CEmpresa, const QString &Tipo_)
{
    TVlxQuery &q = *consDNA;
    // The result has one row per matching assignment, so a template assigned to two companies is
    // listed twice when the company is left open.
    QStringList l{"select P.nombre", "from IMPTE001 P, IMPTE006 E", "where p.codigo = e.codigoplantilla"};
    // Zero is a real value and does filter; only negatives mean any. With -1, 5 and "CRT" the
    // query asks for company 5 and type CRT in every country.
    if (Cpais >= 0)
        l << " and e.pais = " + num(Cpais);
    if (CEmpresa >= 0)
        l << " and e.empresa = " + num(CEmpresa);
    if (!Tipo_.isEmpty())
        l << " and e.tipo = " + q.StrQuoted(Tipo_);
    return textos_sql(q, l, "nombre");
}

// Starts from the companies, so an assignment whose company number is not in TR600110 does not
// appear.
QList<QStringList> PlantillaImpresion_t::filas_configuradas()
{
    return filas_sql(
        *consCarv,
        {"select e.nombre, p.pais, p.tipo", "from TR600110 e, IMPTE006 p", "where e.codigo = p.empresa",
         "order by e.nombre, p.pais, p.tipo"},
        [](const TVlxQuery &q) {
            const int pais = q.FieldByName("pais").AsInteger();
            QString nombre;
            // The cases are ISO 3166 numeric country codes, plus 0 for an assignment without a
            // country. Other codes are shown as their number, so 840 appears as "840".
            switch (pais) {
            case 32:
                nombre = "ARGENTINA";
                break;
            case 68:
                nombre = "BOLIVIA";
                break;
            case 76:
                nombre = "BRASIL";
                break;
            case 152:
                nombre = "CHILE";
                break;
            case 218:
                nombre = "ECUADOR";
                break;
            case 600:
                nombre = "PARAGUAY";
                break;
            case 858:
                nombre = "URUGUAY";
                break;
            case 0:
                nombre = "PAIS 0";
                break;
            default:
                nombre = num(pais);
            }
            return QStringList{q.FieldByName("nombre").AsString(), nombre, q.FieldByName("tipo").AsString()};
        });
}

// Searches the factory templates. The name asked for is trimmed and put in capitals, so " crt "
// looks for "CRT"; the stored name is compared as it is.
int PlantillaImpresion_t::doy_codigo(const QString &nombre)
{
    TVlxQuery &q = *consDNA;
    return primer_valor(q, {"select codigo from IMPTE001 where nombre=" + q.StrQuoted(nombre.trimmed().toUpper())})
        .AsInteger();
}

// Gives codes as text, not names, from the user's assignments. A template assigned twice under
// this type appears twice, and defaults appear with their negative codes.
QStringList PlantillaImpresion_t::obtenerListaDePlantillas(const QString &tipoDoc)
{
    TVlxQuery &q = *consCarv;
    QStringList r;
    q.Open({"select codigoPlantilla from IMPTE006", "where tipo = " + q.StrQuoted(tipoDoc)});
    for (; !q.Eof(); q.Next())
        r << num(q.FieldByName("codigoPlantilla").AsInteger());
    q.Close();
    return r;
}

// The document type is matched against codigoJuego, and the names come from the reference database
// in alphabetical order.
QStringList PlantillaImpresion_t::obtenerCamposDisponiblesDNA(int tipoDoc)
{
    return textos(*consDNA, {"select * from IMPTE005", "where codigoJuego = " + num(tipoDoc), "order by Nombre"},
                  "Nombre");
}
