#pragma once
// A C library of the system opened the first time the program needs it, its
// functions reached through a table of pointers (lib_zip.h, lib_xlsxwriter.h).
// Linked into the program, such a library and the ones it needs would be
// loaded and relocated at every start, although most sessions never call it.
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <memory>
#include <type_traits>
#include <vector>

// `Tabla` holds the pointers, a `QString error` and
// `template <class R> void resuelvo(R r)` calling r(pointer, "c_name") for
// each pointer.
template <class Tabla>
class BibliotecaC {
public:
    // `nombre` and `version` name the library as the system installs it
    // ("zip", 4: libzip.so.4); `aviso` begins the message of a failure
    // ("No se pudo cargar la biblioteca de archivos zip (libzip): ").
    BibliotecaC(QString nombre, int version, QString aviso)
        : nombre_(std::move(nombre)), version_(version), aviso_(std::move(aviso))
    {}

    // The table, the library opened on the first call; `error` set (aviso +
    // the reason) when it could not be opened or lacks a function.
    const Tabla &tabla()
    {
        QMutexLocker bloqueo(&mutex_);
        if (!vigente_) {
            tablas_.push_back(std::make_unique<Tabla>(abro()));
            vigente_ = true;
        }
        return *tablas_.back();
    }

    // Opened from the file `archivo` from the next call on (the tests); an
    // empty one restores the system's library.
    void busco_en(const QString &archivo)
    {
        QMutexLocker bloqueo(&mutex_);
        archivo_ = archivo;
        vigente_ = false;
    }

private:
    Tabla abro() const
    {
        Tabla t;
        QLibrary lib;
        if (archivo_.isEmpty())
            lib.setFileNameAndVersion(nombre_, version_);
        else
            lib.setFileName(archivo_);
        // QLibrary unloads only when told: the library stays for the run.
        if (!lib.load()) {
            t.error = lib.errorString();
        } else {
            // A library of another version may lack a function; the loader's
            // own text for that says nothing useful ("Unknown error").
            t.resuelvo([&](auto &f, const char *funcion) {
                f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(lib.resolve(funcion));
                if (!f && t.error.isEmpty())
                    t.error = QString::fromUtf8("a %1 le falta la función %2")
                                  .arg(lib.fileName(), QString::fromLatin1(funcion));
            });
        }
        if (!t.error.isEmpty())
            t.error.prepend(aviso_);
        return t;
    }

    QMutex mutex_;
    const QString nombre_;
    const int version_;
    const QString aviso_;
    QString archivo_;  // chosen by the tests; empty: the system's library
    // Every table made stays: a caller may still hold one after the tests
    // point at another file.
    std::vector<std::unique_ptr<Tabla>> tablas_;
    bool vigente_ = false;
};
