#pragma once
// The CRTs a manifest carries (TR600008), each with its allocated lines
// (TR600009) and its image history on the manifest (TR600128).
#include <QString>

#include "documents/mic_coleccion.h"
#include "documents/mic_crt_imagenes.h"
#include "documents/mic_lineas.h"
#include "documents/mic_saldos.h"

class TVlxQuery;

class Mic_CRT_t {
public:
    int cod_crt = 0;
    QString numero_crt;
    // CRT data filled only by the manifest import.
    int empresa = 0, paisOrigen = 0, remitente = 0, paisDestino = 0, destino = 0, ciudadDestino = 0, destinatario = 0,
        destinatario_transito = 0, consignatario = 0, notificar = 0;
    bool transito = false;
    int transito_destinatario = 0;
    double flete = 0, seguro = 0;
    QString operacion = "A";
    // Overrides the stored change code on save; "X" (set by loads) keeps `operacion`.
    QString operacion_dna = "A";
    int numero_dna = 0;
    int numero_armado = 0;
    int imagen = 0, sec_imagen = 0, imagen_num = 0, sec_imagen_num = 0;
    int Prorrateo_Flete = 0, Prorrateo_Seguro = 0;
    Mic_lineas_t lineas;
    mic_crt_imagenes_t imagenes;

    QString operacion_a_guardar() const { return operacion_dna == "X" ? operacion : operacion_dna; }
    double monto_flete() const;
    double monto_seguro() const;
    double cant_bultos() const;
    double peso_bruto() const;
    // The package type all lines share; empty when they differ or there is no line.
    QString doyTipoDeBultoSiEsUnico() const;
    bool tiene_cambioImagen(int img) const { return img != imagen || img != imagen_num; }
    // An image change to report ("I"). A pending addition, change or removal
    // keeps its code: its message carries the image too.
    void marco_cambio_imagen()
    {
        if (operacion.isEmpty())
            operacion = "I";
    }
    void inicializar();
};

class Mic_CRTS_t : public ColeccionMic<Mic_CRT_t> {
public:
    void inicializar() { Clear(); }
    Mic_CRT_t *get_cod_crt(int codigo) const;
    // That CRT's entry, or a new one ("A", not registered).
    Mic_CRT_t *agrego_crt(int cod_crt);
    Mic_CRT_t *get_numero_crt(const QString &numero) const;
    // The last entry with that customs sequence number.
    Mic_CRT_t *get_numero_dna(int nro_dna) const;

    // Loads the manifest's CRTs with their lines and (`completo`) their
    // container packages and image histories (one statement per table).
    bool cargo(int mic, TVlxQuery &cons, bool completo = true);
    bool cargo_por_crt(int mic, int c, TVlxQuery &cons);
    // For printing: the CRTs not being deleted, with their lines only.
    void cargo_para_impresion(int mic, TVlxQuery &cons);
    // Rewrites the manifest's CRTs, lines, container packages and image
    // histories, then recomputes in one UPDATE the balance of every line it
    // gave back (`previas`, the lines it allocated before) or allocates; the
    // caller's checks locked them all. Runs inside the caller's unit. A
    // manifest created in this unit (`nuevo`) gave nothing back and has no
    // rows to replace: its rows are inserted.
    void salvo(int codigo, TVlxQuery &cons, bool nuevo = false, const QList<LineaCrt> &previas = {});
    // The rows that save writes, table by table, without the manifest's key.
    struct Filas {
        QList<RegistroMaestro> crts, lineas, asociaciones, imagenes;
        // Each row is stored under the order these rows give it (false
        // after a load that found rows stored under other orders, as a
        // repair or an old migration may leave them).
        bool en_posicion = true;
    };
    Filas filas(int codigo);
    // The rows of `ahora` that differ from `antes` (what is stored), written
    // as `actualizo_hijos` writes them; false when a table must be rewritten
    // whole (see there), or when `antes` holds rows stored under another
    // order than their position: a row is only ever updated by the key it is
    // stored under.
    static bool salvo_cambios(int codigo, TVlxQuery &cons, const Filas &antes, const Filas &ahora);
    // The lines the stored manifest allocates.
    static QList<LineaCrt> lineas_guardadas(int codigo, TVlxQuery &cons);

    // What the entries hold of one CRT line in memory (lines to remove aside).
    void afectado(int cod_crt, int linea, double &bultos, double &peso, double &valor) const;

    bool tiene_cambios() const;
    // Some allocated line is not marked for removal (the manifest carries cargo).
    bool tiene_lineas() const;
    QString operacion_de_crts() const;
    void marco_alta();
    // After a save of the manifest: each entry's and line's change code as the
    // save stored it, as a load of the manifest would read it back.
    void operaciones_guardadas();
    // Orders the entries for a customs message (registered ones by their
    // number, then the others) and numbers the others after the highest.
    void ordenar_por_nro_dna();
    // Stores a CRT's change code on a manifest (and marks the manifest
    // modified); an image change ("I") leaves a pending "A", "M" or "B".
    void seteo_operacion(int mic, int crt, const QString &oper, TVlxQuery &cons);

private:
    void cargo_filas(int mic, const QString &filtro, TVlxQuery &cons, bool completo);
    // Every row the last load read is stored under its position's order.
    bool en_posicion_ = true;
};
