#pragma once
// A print template: the paper, margins, columns and guides, a background
// picture and the objects of the page. User templates live in the operational
// database (positive codes; -1, -2, -3 the defaults of MIC, CRT and
// continuation sheet), factory templates in the customs reference database
// (code = template type: 1 MIC, 2 CRT, 3 continuation, 5-7 their back sides).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

#include "printing/campos_plantilla.h"

class DBConn;
class TVlxQuery;

class PlantillaImpresion_t {
public:
    // Creates IMPTE001-IMPTE006 in the operational database when missing.
    PlantillaImpresion_t(DBConn *adoDNA, DBConn *dbCarv);
    virtual ~PlantillaImpresion_t();
    PlantillaImpresion_t(const PlantillaImpresion_t &) = delete;
    PlantillaImpresion_t &operator=(const PlantillaImpresion_t &) = delete;

    int Codigo = 0;  // 0 = new, not stored yet
    QString Nombre;
    double Ancho = 0, Alto = 0;  // millimetres
    int TamanoPapel = 0;         // 9 = A4, 256 = width and height
    double MargenIZQ = 0, MargenDER = 0, MargenARR = 0, MargenABA = 0;
    double AnchoColumnas = 0;
    QString TextoColumnas;
    QString GuiasH, GuiasV;
    CamposPlantilla_t Campos;
    int Pais = 0;            // destination country of the assignment (0 = any)
    int Empresa = 0;         // company of the assignment
    QString Tipo;            // "MIC", "CRT" or "MICCRT"
    bool SoloDatos = false;  // print only the data: unbound objects hidden
    QStringList Img;         // background picture, hexadecimal, pieces of at most 200 characters

    // Everything empty; SoloDatos keeps its value.
    void inicializo();

    // ---- Tables ----
    // Stores the template as a user template (one unit): the template row, its
    // assignment, objects with text and picture lines and, with SalvarFondo,
    // the background. A default template (code below 0) is assigned to company
    // 0 and country 0. Text values are cut to their column widths.
    void Salvo(bool SalvarFondo);
    // Stores it as a factory template in the reference database.
    void SalvoDNA();
    // Loads a user template with its assignment, objects and background;
    // false (template unchanged) when there is none.
    bool CargoPorCodigo(int cod);
    // Loads a factory template as a new, unsaved user template.
    bool CargoPorCodigoDNA(int cod, bool cargarCampos);
    void CargoImagen(int IDImg);
    void CargoImagenDNA(int IDImg);
    void salvoImagen(int idPla, const QStringList &newImg);

    void EliminoPlantilla(int auxcod);
    void EliminoPlantilla(int CPais, int CEmpresa, const QString &CTipo);
    void EliminoTodasLasPlantillas(int CPais, int CEmpresa, int CTipo);
    void EliminaTodo();

    void SetCodigo(int Cod) { Codigo = Cod; }
    int doyID() const { return Codigo; }
    static QString Doy_desc_tipo_Doc(int TipoDoc);
    // The user's default template of a document type: -1, -2, -3 (0 for others).
    static int codigo_predeterminado(int TipoDoc);

    // ---- Lists ----
    // The templates' names, by code.
    QStringList nombres();
    // The names of the templates set for a country, a company and a document
    // type (a negative country or company, or an empty type: any).
    QStringList nombres_por_pais_empresa(int Cpais, int CEmpresa, const QString &Tipo);
    // One row per company, country and document type with a template set:
    // the company's name, the country's and the type, in that order.
    QList<QStringList> filas_configuradas();
    int doy_codigo(const QString &nombre);
    QStringList obtenerListaDePlantillas(const QString &tipoDoc);
    QStringList obtenerCamposDisponiblesDNA(int tipoDoc);

    // ---- Report files ----
    // The template as a report file: to `archivo`, or (empty name) into
    // `stream`. Throws AppError when the file cannot be written.
    void SalvoEnArchivo(const QString &archivo, QByteArray *stream) const;
    QByteArray TextoArchivo() const;
    // Reads the page and its objects from a report file (or from `stream`
    // when the name is empty). Throws AppError when the file cannot be read,
    // or does not parse ("ERROR: ... Verifique"): the template stays as it was.
    void CargoDesdeArchivo(const QString &Archivo, const QByteArray *stream);
    void CargoDesdeTexto(const QByteArray &bytes);

    // ---- Selection ----
    // The template of a company, destination country and document type: exact
    // country, then country 0, then the default of the type; sets SoloDatos.
    bool Cargo_X_Pais_Empresa(int CPais, int CEmpresa, int CTipo);
    // The template a document prints and previews on: the user's template of
    // Cargo_X_Pais_Empresa, else (a new installation, where nobody has laid
    // out one) the factory template of the type (1 MIC, 2 CRT, 3 continuation
    // sheet) drawn whole, form and values. False when neither exists.
    bool cargo_para_imprimir(int CPais, int CEmpresa, int CTipo);
    int doyCantidadDePlantillas(int CTipo, int CPais, int CEmpresa);
    int doy_codigo(int Cempresa, int CPais, int CTipo);

private:
    void salvo_fila(TVlxQuery &q);
    void salvo_objetos(TVlxQuery &q, bool dna);
    void salvo_fondo(TVlxQuery &q, int cod, const QStringList &lineas);
    void leo_fila(const TVlxQuery &q);
    void elimino_por_codigo(int cod);
    void creo_tablas();
    QStringList condicion_triple(int CEmpresa, int CPais, int CTipo) const;

    std::unique_ptr<TVlxQuery> consDNA;
    std::unique_ptr<TVlxQuery> consCarv;
};

extern PlantillaImpresion_t *PlantillaImpresion;
