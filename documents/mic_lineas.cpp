#include "documents/mic_lineas.h"

#include "core/sql_registro.h"

void Mic_linea_t::leo(const TVlxQuery &q, bool con_tipo_bulto)
{
    linea = q.FieldByName("linea").AsInteger();
    valor = q.FieldByName("valor").AsFloat();
    bultos = q.FieldByName("bultos").AsFloat();
    pesobruto = q.FieldByName("pesobruto").AsFloat();
    monto_flete = q.FieldByName("monto_flete").AsFloat();
    monto_seguro = q.FieldByName("monto_seguro").AsFloat();
    numerado = q.FieldByName("numerado").AsInteger() == 1;
    operacion = q.FieldByName("operacion").AsString().trimmed();
    if (con_tipo_bulto)
        tipoBulto = q.FieldByName("tipobulto").AsString();
    operacion_dna = "X";
}

RegistroMaestro Mic_linea_t::fila() const
{
    RegistroMaestro r;
    r.entero("linea", linea)
        .real("valor", valor)
        .real("bultos", bultos)
        .real("pesobruto", pesobruto)
        .real("monto_flete", monto_flete)
        .real("monto_seguro", monto_seguro)
        .texto("operacion", operacion_a_guardar())
        .bandera("numerado", numerado)
        .texto("tipobulto", tipoBulto);
    return r;
}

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
    cons.Open({"select *", "from TR600009", "where codigo=" + QString::number(mic),
               "and cod_crt = " + QString::number(crt), "order by orden"});
    while (!cons.Eof()) {
        add()->leo(cons, true);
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
