#pragma once
// The in-memory grid of cells every listing fills before handing it to a
// spreadsheet program. The grid is written as a real .xlsx workbook and
// opened with the program the user chose (both kinds of program read it):
//
//     TCeldas g;
//     g.CargoXListView(lista);
//     const QString archivo = g.GuardoPlanilla();   // raises AppError
//     g.AbroPlanilla(archivo);
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QTreeWidget;

// One cell. Colours are Windows colour values (0x00BBGGRR, or a system
// colour 0x800000nn); 0 means "none" / "default".
struct TCelda {
    int Hoja = 0;
    QString NombreHoja;
    int Columna = 0;
    int Linea = 0;
    quint32 Color = 0;
    QString Contenido;
    int TextoTamano = 0;
    bool TextoNegrita = false;
    quint32 TextoColor = 0;
    QString Formula;
    quint32 BordeColor = 0;
    int BordeAncho = 0;
    bool BordeArriba = false, BordeAbajo = false, BordeDerecha = false, BordeIzquierda = false;
    double AnchoColumna = 0;
    double AltoFila = 0;
    // "@" text, "dd/mm/aaaa" a day-first date, anything else a number format.
    QString formato;

    void inicializo() { *this = TCelda(); }
    void TodosLosBordes();
    // Six upper-case hexadecimal digits: red, green, blue.
    static QString Color2Hex(quint32 color);
};

// Whether a list's column holds amounts or quantities: the listings align
// those columns right. In a workbook their cells are numbers; every other
// column's cells stay text as shown (codes, plates, document numbers).
bool columna_de_numeros(const QTreeWidget *lista, int columna);
// Whether a list's column holds dates: marked on its header (the same mark a
// TListViewEx date column carries). In a workbook only its dd/MM/yyyy cells
// become dates; a text shaped like a date elsewhere (a model, a chassis, a
// reference) stays text.
bool columna_de_fechas(const QTreeWidget *lista, int columna);
void marco_columna_de_fechas(QTreeWidget *lista, int columna);

// A Windows colour value as 0xRRGGBB (system colours by their usual values).
quint32 color_a_rgb(quint32 color);

// Where the workbooks handed to the spreadsheet program go: the temporary
// folder the user set (DIR_TEMP), else "Doveziruv Planillas" in the user's
// documents, created readable by the user alone. Each workbook is written
// readable by its owner alone.
QString carpeta_planillas();

// The spreadsheet programs: "0" = "Microsoft Excel", "1" = "OpenOffice".
const QList<QPair<QString, QString>> &programas_planilla();

class TCeldas {
public:
    // Chooses Tipo from the stored choice, or by detection.
    TCeldas();
    // No choice, no detection (Tipo as given).
    explicit TCeldas(int tipo);

    int Tipo = 0;

    TCelda &Add();
    int Count() const { return int(items_.size()); }
    TCelda &Items(int i) { return items_[size_t(i)]; }
    const TCelda &Items(int i) const { return items_[size_t(i)]; }
    TCelda &GetItem(int i) { return Items(i); }
    void SetItem(int i, const TCelda &c);

    // The first cell at that place (any sheet), or a new one there.
    TCelda &CeldaXColumnaFila(int columna, int fila);
    // The first cell at that place (any sheet); nullptr when none.
    TCelda *get_celdaXColumnaFila(int columna, int fila);

    // Header (column captions) at row 0, item k at row k + 1, as FilasDeLista
    // writes them.
    void CargoXListView(const QTreeWidget *lista);
    // The same with the header at `primerFila`, columns from `primeraColumna`.
    void CargoXListViewEx(const QTreeWidget *lista, int primerFila, int primeraColumna);
    // The items of `lista`, item k at row `primerFila` + k from column
    // `primeraColumna`, read from the list as the workbook is written: the
    // grid holds none of their cells, so a listing of any size is written in
    // constant memory. The list must outlive the writing. A cell of a date
    // column that is a dd/MM/yyyy date is a date; a cell of a column of
    // numbers is a number when it reads as one; every other cell is text
    // exactly as shown. An empty text is an empty cell.
    void FilasDeLista(const QTreeWidget *lista, int primerFila, int primeraColumna = 0);
    void formatoPorColumna(int columna, const QString &formato);

    // Writes the grid to a new workbook in carpeta_planillas(): its name;
    // empty when no program was chosen. AppError "No se pudo escribir la
    // planilla <file>: <reason>" when the file could not be written.
    QString GuardoPlanilla();
    // Opens a workbook with the chosen program; AppError "No se pudo abrir la
    // planilla <file>" when it could not.
    void AbroPlanilla(const QString &archivo) const;
    // Saves the grid as rutaCarpeta/nombreArchivo.xlsx; AppError as GuardoPlanilla.
    void GuardoPlanillaEnCarpeta(const QString &rutaCarpeta, const QString &nombreArchivo);
    // Writes the workbook, row after row in constant memory; the error text
    // when it fails (empty on success). A cell's value: `Formula` when set;
    // text exactly as it is when its format is "@" (never a formula,
    // whatever it begins with); otherwise a number when the text is one as
    // the listings write them ("12.500", "1,500.25", "-3"; not "00123", a
    // code), shown with the same decimals; a date for MM/dd/yyyy (and
    // dd/MM/yyyy with "dd/mm/aaaa"); else text.
    QString escribo_xlsx(const QString &archivo) const;

    // Which programs are installed; asks when both are.
    void Detector();

    // The platform hooks (tests put their own): opening a written workbook
    // with the program of a kind, the detection of the installed programs
    // (Excel kind, Calc kind) and the choice window (the chosen kind and
    // whether to keep it; nothing when cancelled).
    static std::function<bool(const QString &archivo, int tipo)> abro_planilla;
    static std::function<QPair<bool, bool>()> programas_instalados;
    static std::function<std::optional<QPair<int, bool>>()> elijo_programa;

private:
    std::deque<TCelda> items_;
    struct FilasLista {
        const QTreeWidget *lista = nullptr;
        int fila = 0, columna = 0;
    };
    std::vector<FilasLista> listas_;
    void cabecera_de_lista(const QTreeWidget *lista, int primerFila, int primeraColumna);
};
