#pragma once
// The image history of one CRT inside one manifest (TR600128): each entry is an
// image number with its sequence at the customs authority and its pending
// change ("A" add, "B" withdraw, empty processed). The last entry is the one
// the manifest's next message reports.
#include <QList>
#include <QString>
#include <QStringList>

#include "documents/mic_coleccion.h"

class TVlxQuery;
class RegistroMaestro;

class mic_crt_imagen_t {
public:
    int mic = 1;
    int crt = 0;
    int orden = 0;
    int imagen = 0;
    int secuencial = 0;
    QString operacion;

    // The stored columns after the manifest and the CRT.
    RegistroMaestro fila() const;
    // Reads the entry (its manifest and CRT too) from the current row.
    void leo(const TVlxQuery &q);
};

class mic_crt_imagenes_t : public ColeccionMic<mic_crt_imagen_t> {
public:
    // The entry with that image, or a new pending one ("A") whose sequence is
    // its position + 1.
    mic_crt_imagen_t *add_imagen(int imagen);
    void inicializar() { Clear(); }
    mic_crt_imagen_t *get_imagen(int imagen) const;
    mic_crt_imagen_t *get_imagen_ultima() const;
    mic_crt_imagen_t *get_imagen_por_datos(int imagen, int sec, const QString &oper) const;
    mic_crt_imagen_t *get_imagen_por_secuencial(int sec) const;
    mic_crt_imagen_t *get_imagen_ultima_baja() const;
    // The image of the last entry whose sequence rises over the one before it; 0 when none.
    int get_numero_ultimaSegunSecuencial() const;
    // Appends the stored history (does not empty first).
    bool cargo(int mic, int crt, TVlxQuery &cons);
    // Replaces the stored history of (mic, crt) by this one; `orden` = position.
    bool salvo(int mic, int crt, TVlxQuery &cons);
    // Copies another history (entries by value).
    void copio_de(const mic_crt_imagenes_t &otra);
    // One row per entry, in order: its image, its sequence and its pending
    // change as stored ("A", "B", empty when processed).
    QList<QStringList> filas() const;
};
