#pragma once
// Storing what an import brings in from outside (manifest files, PDFs): the
// CRTs a manifest carries, created when their company has none with that
// number, and the CRT lines a manifest allocates. Every step runs inside the
// caller's transaction and says what failed in `errores`; the caller rolls
// the whole import back on the first failure, so a refused import leaves
// nothing behind (no CRT, no manifest, no changed CRT line).
//
//     DBConn::Transaction tx(*db);
//     guardo_importacion_t g(*mic, *crt);
//     if (!g.creo_crts(crts) || !g.asigno(asignaciones) || !g.salvo_mic()) { tx.rollback(); ... g.errores ... }
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class mic_t;
class crt_t;

struct LineaCrtImportada {
    int linea = 0;
    QString descripcion, tipobulto;
    double bultos = 0, pesobruto = 0, valor = 0, volumen = 0;
    int moneda = 0;
};

struct CrtImportado {
    QString numero;
    int empresa = 0;
    int remitente = 0, destinatario = 0, consignatario = 0, notificar = 0, destinatario_transito = 0;
    int PaisOrigen = 0, PaisDestino = 0, destino = 0;
    bool transito = false;
    double flete = 0, seguro = 0;
    int Prorrateo_Flete = 0, Prorrateo_Seguro = 0;
    int imagen = 0;
    QList<LineaCrtImportada> lineas;
    int codigo = 0;  // set by creo_crts: the stored or the new CRT
};

struct AsignacionImportada {
    int empresa = 0;  // of the CRT
    QString crt;      // its number
    int linea = 0;
    double bultos = 0, valor = 0, pesobruto = 0, flete = 0, seguro = 0;
    int moneda = 0;
    QString tipobulto;
};

class guardo_importacion_t {
public:
    guardo_importacion_t(mic_t &mic, crt_t &crt) : mic_(mic), crt_(crt) {}

    // Creates each CRT its company does not have yet (a stored one is left as
    // it is) and sets `codigo`. "No se pudo guardar crts." on a failure.
    bool creo_crts(QList<CrtImportado> &crts);
    // Adds the allocations to the manifest in memory, each checked against
    // the stored CRT line (present, allocated once, packages above 0 and
    // within the line's balance, amounts above 0, currency and package kind
    // given); the stored line takes the currency and package kind given.
    // Every failure of an allocation gives its messages; the first failing
    // allocation stops.
    bool asigno(const QList<AsignacionImportada> &asignaciones);
    // Stores the manifest as a first registration (state 0, "A", to send)
    // with its CRTs and lines. "No se pudo guardar mic." and the cause.
    bool salvo_mic();

    QStringList errores;

private:
    struct CrtConocido {
        int codigo = 0;
        int imagen = 0;
        // The lines of a CRT this import created: nothing allocates them yet.
        QHash<int, LineaCrtImportada> creadas;
        bool creado = false;
    };
    const CrtConocido &conocido(const QString &numero, int empresa);

    mic_t &mic_;
    crt_t &crt_;
    QHash<QString, CrtConocido> conocidos_;  // by company and number
};
