/*
 * Finds and loads one shared library on the first request for a function, then resolves names in
 * it. The mutex covers both the search and the lookups, so threads may share an object.
 */
#include "platform/modulo_programa.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStringList>

ModuloPrograma::ModuloPrograma(QString archivo, QString compilado)
    : archivo_(std::move(archivo)), compilado_(std::move(compilado))
{}

QFunctionPointer ModuloPrograma::funcion(const char *nombre, QString *error)
{
    QMutexLocker bloqueo(&mutex_);
    if (!buscado_) {
        // Set before trying, so a failure is remembered too: later calls repeat `error_` without
        // searching again until busco_en resets this.
        buscado_ = true;
        QStringList rutas;
        if (!ruta_elegida_.isEmpty()) {
            rutas << ruta_elegida_;
        } else {
            // applicationDirPath needs an application object.
            if (QCoreApplication::instance())
                rutas << QCoreApplication::applicationDirPath() + "/" + archivo_;
            rutas << compilado_;
        }
        error_ = "no se encuentra " + rutas.join(" ni ");
        for (const QString &ruta : rutas) {
            if (!QFileInfo::exists(ruta))
                continue;
            // Its own symbols stay its own (loaded local); QLibrary unloads
            // only when told, so it stays for the run.
            auto biblioteca = std::make_unique<QLibrary>(ruta);
            if (biblioteca->load()) {
                biblioteca_ = std::move(biblioteca);
                error_.clear();
            } else {
                error_ = biblioteca->errorString();
            }
            // The first file that exists decides, even when it fails to load; later paths are not
            // tried.
            break;
        }
    }
    QFunctionPointer f = biblioteca_ ? biblioteca_->resolve(nombre) : nullptr;
    if (!f && error)
        *error =
            biblioteca_ ? "el módulo " + biblioteca_->fileName() + " no es el de esta versión del programa" : error_;
    return f;
}

void ModuloPrograma::busco_en(const QString &ruta)
{
    QMutexLocker bloqueo(&mutex_);
    ruta_elegida_ = ruta;
    buscado_ = false;
    // Dropping the QLibrary object does not unload the module, so code behind pointers already
    // given out stays loaded.
    biblioteca_.reset();
}
