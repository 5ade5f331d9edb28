#pragma once
// The master data written to one XML file, "ExportacionDoveziruv.xml": the
// clients and drivers with the representatives they dealt with, the own
// companies with their numbering, the vehicle owners with their trucks and
// semi-trailers, and the truck - semi-trailer - driver relations. One element
// or tag per line, CR LF, declared ISO-8859-1 (a character that encoding
// cannot hold is written as a character reference). The records are read
// into objects of the export's own (never those the windows edit), one per
// kind; the representatives, drivers' documents and semi-trailers' plates
// once for the whole export. The file is readable by its owner alone.
#include <QString>
#include <QStringList>
#include <functional>

class DBConn;

class TExportacionDatos {
public:
    enum Barra { Clientes, Camiones, Choferes, Propietarios, Empresas, Semis };

    explicit TExportacionDatos(DBConn *db);
    ~TExportacionDatos();

    // Progress of a section, 0..100, after each of its records.
    std::function<void(Barra, int)> avance;
    // After each company (the window repaints).
    std::function<void()> tras_empresa;

    // The file's lines, built from the database.
    QStringList armo();
    // Builds and writes carpeta/ExportacionDoveziruv.xml, replacing any file
    // of that name; nothing is written when something fails (a DbError from
    // the database, std::runtime_error with a Spanish text for the file).
    // The path written.
    QString exportar_Datos(const QString &carpeta);

    // The lines as the file's bytes.
    static QByteArray codifico(const QStringList &lineas);
    // A raw stored text made safe for an element's content.
    static QString escapo(const QString &texto);
    // The folder a typed text names (backslashes as separators, a trailing
    // one ignored).
    static QString carpeta_destino(const QString &texto);
    // "SemiRemolque", "Acoplado", else empty.
    static QString doy_tipo_semi(int codigo);

private:
    struct Registros;
    DBConn *db_;
    Registros *r_ = nullptr;  // while the lines are built
    QStringList l_, relaciones_;

    void exportar_Clientes();
    void exportar_Choferes();
    void exportar_Empresas();
    void exportar_Propietarios();
    void exportar_Camiones(int propietario, const QString &nombre_propietario);
    void exportar_Semis(int propietario, const QString &nombre_propietario);
    void exportar_representantes_crt(int cliente);
    void exportar_representantes_choferes(int chofer);
    void exportar_relacion_camion_chofer_semi(const QString &matricula, int semi, int chofer);

    QList<int> codigos(const QStringList &sql);
    void representantes(const QStringList &documentos);
    void campo(const QString &tag, const QString &valor);
    void avanzo(Barra b, int k, int total);
};
