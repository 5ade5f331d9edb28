#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include "documents/crt.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/empresas.h"
#include "masterdata/propietarios.h"
#include "masterdata/representante.h"
#include "masterdata/semis.h"
#include "masterdata/tipo_doc_personal.h"

class mic_t;

// The records a send reads besides its manifests, each in an object of the
// send's own on the connection that holds its table, as the start-up makes
// them: the master data and CRTs on the manifests' connection `db`, the
// personal document types on the customs reference one `dna`. A send never
// loads the objects the windows edit. Made once per send (their tables are
// probed then), and handed to the checks and the builder of the message.
struct registros_envio_t {
    registros_envio_t(DBConn *db, DBConn *dna);
    registros_envio_t(const registros_envio_t &) = delete;
    registros_envio_t &operator=(const registros_envio_t &) = delete;

    empresa_t empresa;
    representante_t representante;
    crt_t crt;
    camiones_t camion;
    semis_t semi;
    propietarios_t propietario;
    chofer_t chofer;
    Tipo_Doc_Personal_t tipo_doc;
    ciudades_t ciudades;
};

// The builder of the DAE manifest message:
//
//     registros_envio_t r(db, dna);
//     armado_dae_t armado(r);
//     QStringList lineas;
//     armado.armo_mensaje_ws(m, r.empresa, nombre_empresa, codigo_mic, lineas);  // throws AppError
//     firmado = firmador_x509->SignXml(lineas.join("\n"));
//
// It reads the CRTs, vehicles, owners, drivers, cities and document types
// into the send's records it is given, and the parties of the CRTs as values;
// the offices and operators through their catalogues. A manifest not
// registered yet is stored as a first registration (in the manifest's own
// save unit) before its message is complete.
class armado_dae_t {
public:
    explicit armado_dae_t(registros_envio_t &registros) : r_(registros) {}

    // Loads manifest `codigo` into `m` and the company named `nombre_empresa`
    // into `e`, and fills `l` with the message lines. Throws AppError, in
    // Spanish and before anything is saved, when the DAE namespace setting is
    // empty, the company or the manifest is not found, or a manifest line
    // names a goods line its CRT does not have.
    void armo_mensaje_ws(mic_t &m, empresa_t &e, const QString &nombre_empresa, int codigo, QStringList &l);
    // The same for the manifest loaded in `m` sent by the company loaded in
    // `e` (from step 4 on: the first registration and the lines).
    void armo_mensaje_cargado(mic_t &m, const empresa_t &e, QStringList &l);

    // The moment of the message's header; replaced by tests.
    std::function<QDateTime()> reloj = [] { return QDateTime::currentDateTime(); };

private:
    registros_envio_t &r_;
};
