#pragma once
// The manifests on which one CRT travels, each with that CRT's image history
// on it: the loaded copy and the copy the image windows edit.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "documents/mic_coleccion.h"
#include "documents/mic_crt_imagenes.h"

class DBConn;
class TVlxQuery;

class mic_lista_t {
public:
    int codigo = 0;
    QString numero;
    int version = -1;  // the manifest's version when the list was read; -1: not read
    mic_crt_imagenes_t imagenes;
    // The last entry of the edited history is pending.
    bool cambio_imagenes() const;

private:
    friend class mics_lista_t;
    mic_crt_imagenes_t imagenesAux;
};

class mics_lista_t : public ColeccionMic<mic_lista_t> {
public:
    explicit mics_lista_t(DBConn *db);
    ~mics_lista_t();

    void inicializar() { Clear(); }
    // The item of that manifest, or a new one with that code.
    mic_lista_t *add_mic(int cod);
    mic_lista_t *get_mic(int cod) const;
    mic_lista_t *get_mic_por_num(const QString &num) const;
    // Appends the manifests that have image rows of the CRT, by manifest code,
    // each with its number and both copies of its history.
    void cargo_por_crt_imagenes(int crt);
    // One row per manifest: its number, and its last image's number,
    // sequence (empty when none) and operation ("Alta", "Baja", "Procesado").
    QList<QStringList> filas_ultima_imagen() const;
    // Locks the manifest's header and moves its version on, before its rows
    // are written (a manifest window loaded earlier then refuses its save
    // instead of writing the old rows back); refused (EnvioEnCurso) while
    // another workstation sends the manifest, and refused ("El registro fue
    // modificado en otro puesto.") when the manifest changed since the list
    // was read (a send's answer stored meanwhile).
    void tomo_manifiesto(int mic);
    // The same for every listed manifest, in key order (as every unit takes
    // manifests, so that two units never wait on each other crosswise).
    void tomo_manifiestos();
    void borro_imagenes(int mic, int crt);
    // Writes the edited histories (each item's rows deleted first by the
    // caller); true when some entry was written. A failure raises.
    bool salvo_imagenes();
    // Marks the CRT on the manifest with a change code and the manifest pending send.
    void seteo_operacion_de_envio(int mic, int crt, const QString &oper);

private:
    std::unique_ptr<TVlxQuery> cons, cons2;
};

extern mics_lista_t *mics_lista;
