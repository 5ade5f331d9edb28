/*
 * Moves a manifest's allocated CRT lines between memory and their table, and keeps their change
 * codes. A single field map drives both ways, so reading and writing agree on the columns. The
 * collection searches lines by number, reports pending codes and switches all its lines between
 * registered and to be added.
 */
#include "documents/mic_lineas.h"

#include "core/campos.h"
#include "documents/mic_tablas.h"

#include "core/sql_registro.h"

namespace {
// In the order the rows are written, after the manifest, `orden` and the CRT.
const Campos<Mic_linea_t> &campos()
{
    using L = Mic_linea_t;
    // The code is asymmetric: a load fills operacion, while a save writes operacion_a_guardar().
    static const Campos<L> c{tablas_mic::lineas(),
                             {{"linea", &L::linea},
                              {"valor", &L::valor},
                              {"bultos", &L::bultos},
                              {"pesobruto", &L::pesobruto},
                              {"monto_flete", &L::monto_flete},
                              {"monto_seguro", &L::monto_seguro},
                              {"operacion", &L::operacion, [](const L &l) { return QVariant(l.operacion_a_guardar()); },
                               Campo_Recorto},
                              {"numerado", &L::numerado},
                              {"tipobulto", &L::tipoBulto}}};
    return c;
}
}  // namespace

void Mic_linea_t::leo(const TVlxQuery &q)
{
    campos().cargo(*this, q);
    // Without this the default "A" would override the loaded code on the next save: a registered
    // line, loaded with an empty code, would be stored as an addition again.
    operacion_dna = "X";
}

RegistroMaestro Mic_linea_t::fila() const { return campos().valores(*this); }

Mic_linea_t *Mic_lineas_t::get_linea(int nro_linea) const
{
    Mic_linea_t *r = nullptr;
    for (Mic_linea_t &l : *this)
        if (l.linea == nro_linea)
            r = &l;
    return r;
}

Mic_linea_t *Mic_lineas_t::agrego_linea(int nro_linea)
{
    if (Mic_linea_t *l = get_linea(nro_linea))
        return l;
    Mic_linea_t *l = add();
    l->linea = nro_linea;
    return l;
}

bool Mic_lineas_t::cargo(int mic, int crt, TVlxQuery &cons)
{
    cons.Open({"select *", "from " + campos().tabla(), "where codigo=" + QString::number(mic),
               "and cod_crt = " + QString::number(crt), "order by orden"});
    while (!cons.Eof()) {
        add()->leo(cons);
        cons.Next();
    }
    cons.Close();
    return true;
}

bool Mic_lineas_t::tiene_cambios() const
{
    for (const Mic_linea_t &l : *this)
        if (!l.operacion.isEmpty())
            return true;
    return false;
}

bool Mic_lineas_t::tiene_lineas_sin_baja() const
{
    // An empty collection gives false, just as one whose lines are all marked "B".
    for (const Mic_linea_t &l : *this)
        if (l.operacion != "B")
            return true;
    return false;
}

void Mic_lineas_t::numero_lineas()
{
    for (Mic_linea_t &l : *this) {
        l.numerado = true;
        l.operacion.clear();
    }
}

void Mic_lineas_t::desnumero_lineas()
{
    for (Mic_linea_t &l : *this) {
        l.numerado = false;
        l.operacion = "A";
    }
}
