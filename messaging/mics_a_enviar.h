#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "messaging/mic_a_enviar.h"

class mic_t;
class empresa_t;

// The manifests of one send to the customs authority, the three work folders
// (DIR_IN, DIR_OUT, DIR_TEMP, else the CARVANT.INI [VAN] values ENTRADA,
// SALIDA, TEMPORAL, written back to the setting once read), and the builder
// of the DAE manifest message.
//
//     QStringList lineas;
//     Mics_a_Enviar->armo_mensaje_ws(m, *empresa, nombre_empresa, codigo_mic, lineas);  // throws AppError
//     firmado = firmador_x509->SignXml(lineas.join("\n"));
//
// The builder works on the manifest and the company it is given, and reads
// the master data through the global objects (crt, clientes, the vehicles,
// owners, drivers and catalogues), which it leaves loaded. A manifest not
// registered yet is stored as a first registration (in the manifest's own
// save unit) before its message is complete.
class Mics_a_Enviar_t {
public:
    Mics_a_Enviar_t();

    QString dir_in, dir_out, dir_temp;
    // Reads the three folders from the settings again (a folder changed since
    // the start reaches the next send); without a temporary folder set, the
    // program's own.
    void leo_directorios();

    Mic_a_Enviar_t *add();
    Mic_a_Enviar_t *Get_Item(int i) const;
    int Count() const { return int(items_.size()); }
    void Clear() { items_.clear(); }

    // Loads manifest `codigo` into `m` and the company named `nombre_empresa`
    // into `e`, and fills `l` with the message lines. Throws AppError, in
    // Spanish and before anything is saved, when the DAE namespace setting is
    // empty, the company or the manifest is not found, or a manifest line
    // names a goods line its CRT does not have.
    void armo_mensaje_ws(mic_t &m, empresa_t &e, const QString &nombre_empresa, int codigo, QStringList &l);
    // The same for the manifest loaded in `m` sent by the company loaded in
    // `e` (from step 4 on: the first registration and the lines).
    void armo_mensaje_cargado(mic_t &m, const empresa_t &e, QStringList &l);

    // Empties the three folders (files only); AppError, saying which, at the
    // first folder of three characters or fewer.
    void limpio_directorios();

    // The moment of the message's header; replaced by tests.
    std::function<QDateTime()> reloj = [] { return QDateTime::currentDateTime(); };

private:
    std::vector<std::unique_ptr<Mic_a_Enviar_t>> items_;
};

extern Mics_a_Enviar_t *Mics_a_Enviar;
