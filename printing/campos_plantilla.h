#pragma once
// The objects placed on a print template's page, in page order. The renderer
// draws them straight from here: positions and sizes in report units of
// 1/96 inch (kUnidadesPorMm to the millimetre), fonts and frames as the report
// files name them.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class DBConn;
class TVlxQuery;

constexpr double kUnidadesPorMm = 3.779;

// One object of the page: "TfrxMemoView" (text box), "TfrxShapeView",
// "TfrxLineView", "TfrxPictureView"; other class names read from a file are
// kept as they came.
struct Campo_t {
    QString TipoCampo;
    QString Nombre;
    double CTop = 0, CLeft = 0, Height = 0, Width = 0;
    bool Diagonal = false;
    int FontCharset = 0;
    int FontColor = 0;
    int FontHeight = 0;  // negative: character height in pixels
    QString FontName;
    int FontStyle = 0;
    int FontSize = 0;  // points; 0 = not set
    bool ParentFont = false;
    QString HAlign;
    QString FrameWidth, FrameColor;
    QString Shape;
    QString DataField;  // box name ("CAMPO11-0") or "Pie"
    QString DataSet;
    // clang-format off
    QString DataSetName;  // print data set ("XMLCabezalMIC", ...)
    QStringList Texto;    // text lines; one entry may hold line breaks
    QStringList Img;      // picture data in hexadecimal, pieces of at most 200 characters
    bool Visible = true;  // false: neither printed nor exported; the designer shows it dimmed
    bool WordWrap = true; // a text box's lines break at its width; false: each stays one line, cut at the box
    // clang-format on

    bool operator==(const Campo_t &) const = default;
};

// A template object that prints a box of a document, where it is stored.
struct ObjetoDeCaja {
    bool dna = false;  // in a factory template of the reference database
    int plantilla = 0, orden = 0;
    int tamano = 0;  // its font size in points (from the height when no size is stored)
};

// The data-field names of a box of the composition window ("30" is
// "CAMPO30-0", "30A" "CAMPO30-1", "15J" "CAMPO15-10"), with the second
// CRT's form ("CAMPO30-0B") when `segundo`.
QStringList campos_de_caja(const QString &nro, bool segundo);

class CamposPlantilla_t {
public:
    CamposPlantilla_t(DBConn *dbDNA, DBConn *dbCarv);
    virtual ~CamposPlantilla_t();
    CamposPlantilla_t(const CamposPlantilla_t &) = delete;
    CamposPlantilla_t &operator=(const CamposPlantilla_t &) = delete;

    // Appends an empty object and gives it (owned by the collection).
    Campo_t *add();
    Campo_t *get_item(int i) const { return items_.at(size_t(i)).get(); }
    int Count() const { return int(items_.size()); }
    void inicializo() { items_.clear(); }

    // The objects of a user template with their text and picture lines; when
    // the operational database holds no object of that code, the reference
    // database's objects of the same code. A failure leaves the objects as
    // they were.
    void CargoPorIDPlantilla(int codigo);
    // The objects of a factory template, with the stored font size of objects
    // bound to a box ("CAMPO..." fields).
    void CargoPorIDPlantillaDNA(int codigo);

    int getFontSizeXPlantillaYNombre(int idPlan, const QString &nom);
    void setFontSizeXPlantillaYNombre(int idPlan, const QString &nom, int fontSizeNew);

    // The objects of data set `juego` bound to one of `campos` in every
    // factory template, and in the templates of the operational database
    // assigned to company `empresa` or to no company (the defaults).
    std::vector<ObjetoDeCaja> objetos_de_caja(const QString &juego, const QStringList &campos, int empresa);
    // Gives each of those objects the font size `puntos` (and the height
    // that goes with it, which a template of the operational database prints
    // by); the number of objects changed. DbError when a database refused.
    int cambio_tamano(const std::vector<ObjetoDeCaja> &objetos, int puntos);

    // Every object bound to `nom` gets `val` as its only text line.
    void Modifico_Valor(const QString &nom, const QString &val);
    // The text of the last object bound to `nom`, each line followed by CR LF.
    QString Doy_Valor(const QString &nom) const;

    // Replaces the objects by copies of another collection's (file reading).
    void copio_de(const std::vector<Campo_t> &objetos);
    std::vector<Campo_t> copia() const;

private:
    // Objects with their text lines (and picture lines from IMPTE010 when
    // `imagenes`) of one template on one database.
    std::vector<std::unique_ptr<Campo_t>> leo(TVlxQuery &q, TVlxQuery &q2, int codigo, bool imagenes,
                                              bool tamano_fuente);

    std::unique_ptr<TVlxQuery> consDNA, consDNA2, consCarv, consCarv2;
    std::vector<std::unique_ptr<Campo_t>> items_;
};
