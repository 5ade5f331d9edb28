#pragma once
// The maker's web service for ballast manifests (a registered manifest
// without CRTs): posting the data of one to be officialised, and asking
// whether the previous ballast manifest of the same truck was officialised.
// Both work on the loaded manifest; the requests go through the program's
// HTTP client with the per-user proxy settings.
#include <QString>
#include <QStringList>

#include "core/trabajo_en_hilo.h"

struct RespuestaHttp;
class mic_t;
class chofer_t;
class empresa_t;
class representante_t;
class camiones_t;
class semis_t;
class Tipo_Doc_Personal_t;

// The records the posted document is read into: objects of the caller's own
// (a send's, an action's), never the ones the windows edit.
struct fichas_oficializacion_t {
    chofer_t &chofer;
    empresa_t &empresa;
    representante_t &representante;
    camiones_t &camion;
    semis_t &semi;
    Tipo_Doc_Personal_t &tipo_doc;
};

// The lines posted for a manifest, every value escaped for XML. Loads the
// driver, the company, its representative, the truck and the semi-trailer
// into the records given.
QStringList documento_oficializacion(const mic_t &m, const fichas_oficializacion_t &f);

// Why the manifest is not one the web officialisation takes (it carries
// CRTs, or customs has not registered it); empty when it is.
QString sin_oficializacion_web(const mic_t &m);

// What a post of a manifest gave: whether the service answered 200, and
// what to tell the user of its answer ("Mic Enviado", or the service's own
// text when it names an error, with `error` set).
struct Oficializacion {
    bool enviado = false;
    bool error = false;
    QString aviso;
};

// The service's answer as text, read by the charset it declares (its
// Content-Type's, or its XML declaration's encoding); windows-1252, as the
// request is posted, when it declares none.
QString texto_respuesta_oficializacion(const RespuestaHttp &r);

// Posts the manifest to "/ws/ofimic.exe/in" when it carries no CRT, is
// registered and `Oficializa` is set. With `Notifica` a post that fails
// raises AppError ("No se pudo enviar: <reason>"), and the notice of an
// answer is given back; without it nothing is raised nor noticed. The post
// runs through `espero` when given (a window's progress with "Cancelar").
Oficializacion WebServiceOficializacion(const mic_t &m, const fichas_oficializacion_t &f, bool Oficializa,
                                        bool Notifica, const EsperaTrabajo &espero = {});

// The latest registered ballast manifest of the same truck (crossed from 20
// June 2021 on, other than this one) still without officialisation date: its
// number, empty when there is none. Asks the service for its date; an answer
// 200 whose body is a valid yyyyMMdd date is stored (at 12:00:00) on every
// manifest with that customs number; any other answer fills `aviso` with the
// warning for the user.
struct LastreAnterior {
    QString numero;
    QString aviso;
};
LastreAnterior Lastre_Anterior_Sin_Oficializar(const mic_t &m);

// The date answer of the service as stored ("yyyyMMdd120000"), or empty when
// the answer is not a date.
QString fecha_oficializacion_de_respuesta(int status, const QByteArray &cuerpo);

// The registration data of a registered manifest from the maker's service
// "/ws/afmtexml.exe?" + customs number: when the answer's document element
// has a text element NRO_ORIGINAL, `fecha_manif` takes CTFCHNUM and
// `deposito` the trimmed CTDEPO. True when they were taken; a failed request
// or an unusable answer changes nothing.
bool consulto_datos_dna(mic_t &m);
