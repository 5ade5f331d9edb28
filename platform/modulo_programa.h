#pragma once
// Parts of the program loaded as shared libraries on first use.
#include <QLibrary>
#include <QMutex>
#include <QString>
#include <memory>

// A part of the program that pulls in heavy libraries lives in a module of
// its own (a shared library loaded the first time it is needed): linked into
// the program, those libraries would cost every start. The module is looked
// for in the executable's folder, then where the build left it; once loaded
// it stays for the run.
class ModuloPrograma {
public:
    // `archivo`: the module's file name; `compilado`: its path in the build.
    ModuloPrograma(QString archivo, QString compilado);

    // The entry point `nombre` (extern "C"), loading the module on the first
    // call. nullptr when the module cannot be loaded or lacks it, with the
    // reason in `error` (Spanish).
    QFunctionPointer funcion(const char *nombre, QString *error);

    // Looked for at `ruta` alone from the next call on (the tests); an empty
    // one restores the usual places.
    void busco_en(const QString &ruta);

private:
    QMutex mutex_;
    const QString archivo_, compilado_;
    QString ruta_elegida_;
    bool buscado_ = false;
    QString error_;  // why it was not loaded
    std::unique_ptr<QLibrary> biblioteca_;
};
