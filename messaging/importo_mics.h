#pragma once
// The import of manifests handed over as XML files, one manifest per file:
// each file creates the CRTs it carries (unless their company has them), a
// manifest in state 0 marked as a first registration, and its allocations of
// CRT lines, all in one transaction. A clean file moves to the sub-folder
// "procesados" as "<name>.pro"; a file with messages stays, and nothing of it
// is stored. Names are looked up in the master data (the global objects),
// each name once for the importer's life: make one importer for each run, so
// that master data changed between runs is read afresh.
//
//     ImportadorMics imp(m, c);                // one for each run
//     TListaArchivos l;
//     l.listo(carpeta);
//     for (TArchivoImportar &a : l.items) imp.importo(carpeta, a);
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "messaging/archivos_importar.h"
#include "platform/xml_doc.h"

class mic_t;
class crt_t;
class XmlNodo;
struct CrtImportado;
struct AsignacionImportada;

// What a manifest file may cost, well above what a manifest of thousands of
// CRTs with long descriptions needs (2,000 CRTs of 12 lines with 1,500
// characters each are 37 MB, about 260,000 elements nesting 5 deep): a file
// past the size is refused unread; one past the elements, the depth or the
// longest text is refused after a pass that builds no tree.
constexpr qint64 kTamanoMaximoManifiesto = 100 * 1024 * 1024;
constexpr LimitesXml kLimitesManifiesto{1000000, 32, 100000};

class ImportadorMics {
public:
    // On the manifest's and the CRT's connection; both objects are cleared.
    ImportadorMics(mic_t &mic, crt_t &crt);
    ~ImportadorMics();
    ImportadorMics(const ImportadorMics &) = delete;
    class Vistos;
    ImportadorMics &operator=(const ImportadorMics &) = delete;

    // Imports one listed file of the folder; its messages are appended to
    // `a.errores`. True when stored and moved. A file that is gone, or whose
    // extension is not ".xml", is skipped without a message. Failures other
    // than the file's own (the database going away) propagate. leo and
    // guardo one after the other.
    bool importo(const QString &carpeta, TArchivoImportar &a);

    // A file read and parsed, ready to be stored.
    struct Leido {
        QByteArray texto;
        XmlDoc doc;
    };
    // The reading of importo: the file's checks, its limits and its parse,
    // with no database, so that it may run on another thread (only one at a
    // time). False with its messages in `a.errores`, or without any when
    // skipped or when `cancelado` turned true.
    bool leo(const QString &carpeta, TArchivoImportar &a, Leido &leido,
             const std::function<bool()> &cancelado = {}) const;
    // The storing of importo, on the connection's thread.
    bool guardo(const QString &carpeta, TArchivoImportar &a, const Leido &leido);

    // Files above this size get their message and are not read; files past
    // these limits get theirs before a tree is built.
    qint64 tamano_maximo = kTamanoMaximoManifiesto;
    LimitesXml limites = kLimitesManifiesto;

private:
    // The checks and the storing of one parsed document; false with messages.
    bool importo_documento(const XmlNodo &raiz, QStringList &errores);
    bool leo_cabezal(const XmlNodo &raiz, QStringList &errores);
    bool leo_crts(const XmlNodo &raiz, QList<CrtImportado> &crts, QStringList &errores);
    QList<AsignacionImportada> leo_asignaciones(const XmlNodo &raiz);

    mic_t &mic_;
    crt_t &crt_;
    std::unique_ptr<Vistos> vistos_;
};
