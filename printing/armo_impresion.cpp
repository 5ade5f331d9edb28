#include "printing/armo_impresion.h"

#include "core/consultas_generales.h"
#include "core/dberror.h"
#include "core/numeros.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "printing/armado_campos.h"
#include "printing/datos_impresion.h"
#include "printing/tdatos.h"

namespace {

QString importe_texto(double v) { return formateo_numero("#,##0.00", v); }

bool es_tipo_bulto(const QString &n)
{
    for (const char *b : {"CAMPO30-0", "CAMPO30-1", "CAMPO30-2", "CAMPO30-0B", "CAMPO30-1B", "CAMPO30-2B"})
        if (n == QLatin1String(b))
            return true;
    return false;
}

// The working values of one manifest's composition.
struct Hojas {
    Tdatos &d;
    ContextoArmado &ctx;
    int S = 1;
    double suma1 = 0, suma2 = 0;          // of the sheet (boxes 31 and 32)
    double arrastre1 = 0, arrastre2 = 0;  // carried from the sheets before

    // The boxes every CRT place has: package kind and goods description.
    void comunes(TCampoArmado &c, Tdato &x, const QString &K, const Mic_CRT_t *entrada)
    {
        const QString &n = x.nombre;
        if (es_tipo_bulto(n)) {
            x.datos.clear();
            c.armo_contenidoSinUsarConsImpr(K.isEmpty() ? "PKG" : K, x.datos, d.filas, ctx);
        } else if (n == "CAMPO38-0" || n == "CAMPO38-0B") {
            x.datos.clear();
            if (entrada)
                c.armo_contenidoCampo38(x.datos, d.filas, ctx, *entrada);
        }
    }
};

void compongo_hoja(TArmado_campos &ac, Tdatos &d, ContextoArmado &ctx, int tipo)
{
    for (int i = 0; i < ac.Count(); ++i) {
        TCampoArmado *c = ac.get_item(i);
        Tdato *x = d.add();
        x->nombre = c->nombre_campo;
        c->armo_contenido(x->datos, d.filas, ctx);
        if (tipo == 1 && x->nombre == "CAMPO5-0")
            x->datos = QStringList{"1/1"};
    }
}

}  // namespace

int cantidad_hojas_mic(int crts) { return crts <= 1 ? 1 : crts / 2 + 1; }

void DatosImpresion_t::armo_campos_impresion(int tipo, int codigo, bool rearmar)
{
    ::armo_campos_impresion(tipo, codigo, rearmar);
}

void armo_campos_impresion(int tipo, int codigo, bool rearmar)
{
    if (!datos || !armado_campos || !cons_mic || !cons_dna)
        throw AppError("Los objetos de impresion no estan creados");
    if ((tipo == 1 && !mic) || (tipo == 2 && !crt) || (tipo != 1 && tipo != 2))
        throw AppError("No hay documento cargado para armar los datos de impresion");
    Tdatos &d = *datos;
    if (!rearmar && d.Existen_Datos_Cargados(tipo, codigo))
        return;
    const int e = tipo == 1 ? mic->empresa : crt->empresa;
    const int p = tipo == 1 ? mic->pais_destino : crt->PaisDestino;
    ContextoArmado ctx{cons_mic, cons_dna, {}};
    TArmado_campos &ac = *armado_campos;

    DBConn::Transaction tx(*d.db());
    // Face sheet (the CRT's only sheet).
    d.cargo_consulta_impresion(tipo, codigo);
    ac.cargo(tipo, e, p);
    d.inicializar();
    d.codigo = codigo;
    d.tipo = tipo;
    d.orden = 0;
    compongo_hoja(ac, d, ctx, tipo);
    if (tipo == 2 || mic->crts.vacia()) {
        d.salvo();
        tx.commit();
        return;
    }

    // The first CRT on the face sheet.
    const Mic_CRTS_t &crts = mic->crts;
    d.cargo_consulta_impresion(3, codigo);
    FilasImpresion &f = d.filas;
    ac.cargo(3, e, p);
    Hojas h{d, ctx};
    h.S = cantidad_hojas_mic(f.Count());
    const Mic_CRT_t *primera = crts.get_item(0);
    const QString K0 = primera->doyTipoDeBultoSiEsUnico();
    for (int i = 0; i < ac.Count(); ++i) {
        TCampoArmado *c = ac.get_item(i);
        if (c->nombre_campo.isEmpty()) {
            d.add();
            continue;
        }
        Tdato *x = d.get_campo(c->nombre_campo);
        if (x)
            x->datos.clear();
        else
            x = d.add_campo(c->nombre_campo);
        c->armo_contenido(x->datos, f, ctx);
        const QString &n = x->nombre;
        if (n == "CAMPO5-0")
            x->datos = QStringList{"1/" + QString::number(h.S)};
        else if (n == "CAMPO31-0")
            h.arrastre1 = c->importe(f, x->datos);
        else if (n == "CAMPO32-0")
            h.arrastre2 = c->importe(f, x->datos);
        else
            h.comunes(*c, *x, K0, primera);
    }
    d.codigo = codigo;
    d.tipo = 1;
    d.orden = 0;
    d.salvo();
    f.Next();

    // Continuation sheets: two CRTs each, the second with the "B" boxes. A
    // sheet is stored once it is complete.
    TArmado_campos segunda(cons_mic->Database(), cons_dna->Database());
    if (!f.Eof())
        segunda.cargo(4, e, p);
    int k = 1, posicion = 0;
    d.inicializar();
    for (; !f.Eof(); f.Next()) {
        const Mic_CRT_t *entrada = crts.get_numero_crt(f.FieldByName("NUM_CONOC").AsString());
        const QString K = entrada ? entrada->doyTipoDeBultoSiEsUnico() : QString("PKG");
        if (posicion == 2) {
            d.salvo(false);
            ++k;
            posicion = 0;
            h.arrastre1 += h.suma1;
            h.arrastre2 += h.suma2;
            h.suma1 = h.suma2 = 0;
            d.inicializar();
        }
        TArmado_campos &comp = posicion == 0 ? ac : segunda;
        d.codigo = codigo;
        d.tipo = 3;
        d.orden = k;
        for (int i = 0; i < comp.Count(); ++i) {
            TCampoArmado *c = comp.get_item(i);
            if (c->nombre_campo.isEmpty()) {
                d.add();
                continue;
            }
            if (Tdato *previo = d.get_campo(c->nombre_campo))
                previo->datos.clear();
            Tdato *x = d.add();
            x->nombre = c->nombre_campo;
            c->armo_contenido(x->datos, f, ctx);
            const QString &n = x->nombre;
            if (n == "CAMPO5-0")
                x->datos = QStringList{QString::number(k + 1) + "/" + QString::number(h.S)};
            else if (n == "CAMPO31-0" || n == "CAMPO31-0B")
                h.suma1 += c->importe(f, x->datos);
            else if (n == "CAMPO32-0" || n == "CAMPO32-0B")
                h.suma2 += c->importe(f, x->datos);
            else if (n == "CAMPO42-0B")
                x->datos = QStringList{importe_texto(h.suma1)};
            else if (n == "CAMPO43-0B")
                x->datos = QStringList{importe_texto(h.suma2)};
            else if (n == "CAMPO44-0B")
                x->datos = QStringList{importe_texto(h.arrastre1)};
            else if (n == "CAMPO45-0B")
                x->datos = QStringList{importe_texto(h.arrastre2)};
            else if (n == "CAMPO46-0B")
                x->datos = QStringList{importe_texto(h.suma1 + h.arrastre1)};
            else if (n == "CAMPO47-0B")
                x->datos = QStringList{importe_texto(h.suma2 + h.arrastre2)};
            else
                h.comunes(*c, *x, K, entrada);
        }
        ++posicion;
    }
    if (posicion > 0)
        d.salvo(false);
    tx.commit();
}
