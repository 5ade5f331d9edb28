#pragma once
// The upgrade steps that repair stored data (they reach the documents and the
// clients, which core cannot): 18 duplicate CRTs, 22 and 62 the image numbers
// of the CRTs on manifests, 64 their image history, 69 the transport clients
// re-keyed to the invoicing codes, 70 the messaging type moved to the user's
// settings, 78 the codes step 69 left at 0 restored.
#include <QString>
#include <QStringList>
#include <functional>

class Actualizador;

// Registers the bodies with the upgrade chain; start-up calls it once before
// the chain runs.
void registro_pasos_reparacion();

// While it lives, step 64 shows its progress through `progreso` (the start
// form's text); afterwards it shows none.
class ProgresoReparaciones {
public:
    explicit ProgresoReparaciones(std::function<void(const QString &)> progreso);
    ~ProgresoReparaciones();
    ProgresoReparaciones(const ProgresoReparaciones &) = delete;
    ProgresoReparaciones &operator=(const ProgresoReparaciones &) = delete;
};

void paso18_crts_duplicados(Actualizador &a);
void paso22_imagenes_crts_mic(Actualizador &a);
void paso62_imagen_desde_numerada(Actualizador &a);
void paso64_historia_imagenes(Actualizador &a);
void paso69_reclaveo_clientes(Actualizador &a);
void paso70_tipo_envio(Actualizador &a);
void paso78_codigos_clientes(Actualizador &a);

// What the repairs did that someone may want to know (removed duplicates,
// names left as they were), in order; also added to the start-up trace.
QStringList &registro_reparaciones();
