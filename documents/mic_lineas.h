#pragma once
// The CRT lines (or parts of lines) that one CRT entry of a manifest allocates
// (TR600009), with their packages per container.
#include <QString>

#include "documents/asos_linea_conten.h"
#include "documents/mic_coleccion.h"

class TVlxQuery;
class RegistroMaestro;

class Mic_linea_t {
public:
    int linea = 0;
    QString descripcion;
    QString tipoBulto;
    double bultos = 0;
    double pesobruto = 0;
    double volumen = 0;
    double valor = 0;
    int moneda = 0;
    double monto_flete = 0;
    double monto_seguro = 0;
    bool numerado = false;
    QString operacion = "A";
    // Overrides the stored change code on save; "X" (set by loads) keeps `operacion`.
    QString operacion_dna = "A";
    asos_Linea_conten_t Asoc_Cont;

    QString operacion_a_guardar() const { return operacion_dna == "X" ? operacion : operacion_dna; }
    // Reads the columns of a TR600009 row; the stored change code is kept.
    void leo(const TVlxQuery &q);
    // The stored columns after the manifest, the CRT and `orden`.
    RegistroMaestro fila() const;
};

class Mic_lineas_t : public ColeccionMic<Mic_linea_t> {
public:
    // The last line with that number; null when none.
    Mic_linea_t *get_linea(int nro_linea) const;
    // That line, or a new one carrying the number.
    Mic_linea_t *agrego_linea(int nro_linea);
    // Appends the lines of one CRT on one manifest, in order.
    bool cargo(int mic, int crt, TVlxQuery &cons);
    bool tiene_cambios() const;
    bool tiene_lineas_sin_baja() const;
    // Registered by hand: every line numbered, nothing pending.
    void numero_lineas();
    void desnumero_lineas();
    void marco_alta() { desnumero_lineas(); }
};
