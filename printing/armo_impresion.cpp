#include "printing/armo_impresion.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <climits>
#include <cmath>

#include "core/consultas_generales.h"
#include "core/dberror.h"
#include "core/numeros.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "printing/armado_campos.h"
#include "printing/cajas_decididas.h"
#include "printing/datos_impresion.h"
#include "printing/plantilla_impresion.h"
#include "printing/render.h"
#include "printing/tdatos.h"

namespace {

QString importe_texto(double v) { return formateo_numero("#,##0.00", v); }

// The compositions of the CRT places (types 3 and 4) decide the same boxes
// in code (printing/cajas_decididas.h).
constexpr int kLugares = 3;

CajaDecidida decidida(const QString &n) { return caja_decidida(kLugares, n); }
bool es_mercaderia(const QString &n) { return decidida(n) == CajaDecidida::Mercaderia; }

// The boxes of a CRT's amounts and packages (currency, FOB, freight,
// insurance, package kind, packages, gross weight): a CRT's place that
// continues its goods on another sheet leaves them to its first place.
bool es_importe_del_crt(const QString &n)
{
    static const QRegularExpression re("^CAMPO(25|27|28|29|30|31|32)-");
    return re.match(n).hasMatch();
}

// A box that draws on the print query's per-currency columns: on a CRT with
// lines in several currencies it gets one group of lines per currency.
bool es_por_moneda(const TCampoArmado &c)
{
    static const QStringList columnas{"FOB", "FLETE", "SEGURO", "SIGNO_MONEDA", "COD_MONEDA", "COD_DGI_MONEDA"};
    for (const TValor_campo &v : c.valores)
        if (columnas.contains(v.campo.trimmed(), Qt::CaseInsensitive))
            return true;
    return false;
}

// ---- What a box holds ----

// The boxes of the templates a sheet prints on: the one it prints on paper
// (the company's for the destination, else the factory one) and the factory
// one its PDF is drawn on. How a text wraps in each box and how many of its
// lines each draws, measured as the page measures them (`lineas_que_entran`),
// the tightest of the templates deciding: every line composed is a line drawn
// on paper and in the PDF. Without a template (or outside a graphical
// application, where no text can be measured) every box holds everything.
class Cabidas {
public:
    void cargo(DBConn *carv, DBConn *dna, int tipo_plantilla, int empresa, int pais)
    {
        cajas_.clear();
        cabidas_.clear();
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || !carv || !dna)
            return;
        try {
            leo_plantillas(carv, dna, tipo_plantilla, empresa, pais);
        } catch (const std::exception &) {
            cajas_.clear();
        }
    }

    void leo_plantillas(DBConn *carv, DBConn *dna, int tipo_plantilla, int empresa, int pais)
    {
        // A template that cannot be read bounds nothing: the composition goes on.
        auto leo = [&](PlantillaImpresion_t &t, auto &&carga) {
            try {
                if (carga())
                    agrego(t);
            } catch (const std::exception &) {
            }
        };
        PlantillaImpresion_t papel(dna, carv), fabrica(dna, carv);
        leo(papel, [&] { return papel.Cargo_X_Pais_Empresa(pais, empresa, tipo_plantilla); });
        leo(fabrica, [&] { return fabrica.CargoPorCodigoDNA(tipo_plantilla, true); });
    }

    void agrego(const PlantillaImpresion_t &t)
    {
        for (int i = 0; i < t.Campos.Count(); ++i) {
            const Campo_t &c = *t.Campos.get_item(i);
            const QString nombre = c.DataField.trimmed().toUpper();
            if (c.TipoCampo == "TfrxMemoView" && !nombre.isEmpty())
                cajas_[nombre] << caja_de_texto(t, c);
        }
    }

    // How many lines the box draws at most (INT_MAX for an unknown box).
    int cabida(const QString &caja) const
    {
        const QString nombre = caja.toUpper();
        const auto k = cajas_.constFind(nombre);
        if (k == cajas_.constEnd())
            return INT_MAX;
        if (const auto c = cabidas_.constFind(nombre); c != cabidas_.constEnd())
            return *c;
        int r = INT_MAX;
        for (ElementoRender e : *k)
            for (int probadas = 64;; probadas *= 4) {
                e.texto = QStringList(probadas, QStringLiteral("X")).join('\n');
                const int n = lineas_que_entran(e);
                if (n < probadas || probadas >= (1 << 20)) {
                    r = std::min(r, n);
                    break;
                }
            }
        cabidas_.insert(nombre, r);
        return r;
    }

    // The lines as the box draws them, one entry per drawn line (a line's
    // own breaks start new lines): wrapped in each template's box in turn, so
    // that each is one line in every one of them. The lines themselves for
    // an unknown box.
    QStringList dibujadas(const QString &caja, const QStringList &lineas) const
    {
        const auto k = cajas_.constFind(caja.toUpper());
        if (k == cajas_.constEnd())
            return lineas;
        QStringList r = lineas;
        for (ElementoRender e : *k) {
            QStringList envueltas;
            for (const QString &linea : std::as_const(r))
                for (const QString &p : QString(linea).replace("\r\n", "\n").replace('\r', '\n').split('\n')) {
                    e.texto = p;
                    const QStringList w = p.isEmpty() ? QStringList{QString()} : lineas_envueltas(e);
                    envueltas << (w.isEmpty() ? QStringList{QString()} : w);
                }
            r = envueltas;
        }
        return r;
    }

    // How many of these drawn lines (as `dibujadas` gives them) the box
    // draws, first to last, in every template: all of them for an unknown box.
    int entran(const QString &caja, const QStringList &dibujadas) const
    {
        const auto k = cajas_.constFind(caja.toUpper());
        int r = int(dibujadas.size());
        if (k == cajas_.constEnd() || dibujadas.isEmpty())
            return r;
        for (ElementoRender e : *k) {
            e.texto = dibujadas.join('\n');
            r = std::min(r, lineas_que_entran(e));
        }
        return r;
    }
    bool caben(const QString &caja, const QStringList &dibujadas) const
    {
        return entran(caja, dibujadas) >= dibujadas.size();
    }

    // The text cut (with "…") to what the box draws on one line.
    QString una_linea(const QString &caja, const QString &texto) const
    {
        if (dibujadas(caja, {texto}).size() <= 1)
            return texto;
        int desde = 0, hasta = int(texto.size());
        while (desde < hasta) {
            const int m = (desde + hasta + 1) / 2;
            if (dibujadas(caja, {texto.left(m).trimmed() + "…"}).size() <= 1)
                desde = m;
            else
                hasta = m - 1;
        }
        return texto.left(desde).trimmed() + "…";
    }

    // A box never gets more lines than it draws: what does not fit is left
    // out and the last line drawn says so (a box of one line ends in "…").
    void ajusto(Tdato &x) const
    {
        if (!cajas_.contains(x.nombre.toUpper()))
            return;
        const QStringList d = dibujadas(x.nombre, x.datos);
        const int n = entran(x.nombre, d);
        if (n >= d.size())
            return;
        if (n < 2) {
            x.datos = QStringList{una_linea(x.nombre, d.mid(0, 2).join(' '))};
            return;
        }
        // The longest notice the box draws on one line.
        QString aviso = QStringLiteral("(…)");
        for (const QString &a : {QStringLiteral("(texto incompleto: no cabe en la casilla)"),
                                 QStringLiteral("(texto incompleto)"), QStringLiteral("(incompleto)")})
            if (dibujadas(x.nombre, {a}).size() == 1) {
                aviso = a;
                break;
            }
        x.datos = con_aviso(x.nombre, d, n - 1, aviso);
    }

    // The first `entran` of the drawn lines `d` and a last line, as many of
    // them as the box draws with that line after them.
    QStringList con_aviso(const QString &caja, const QStringList &d, int entran, const QString &aviso) const
    {
        for (int k = std::max(0, entran);; --k) {
            QStringList r = d.mid(0, k) << aviso;
            if (k == 0 || caben(caja, r))
                return r;
        }
    }

private:
    QHash<QString, QList<ElementoRender>> cajas_;
    mutable QHash<QString, int> cabidas_;
};

// The sheet a CRT place lands on (1 the face sheet): the face sheet holds
// place 0, every continuation sheet two more.
int hoja_de_lugar(int lugar) { return lugar == 0 ? 1 : (lugar - 1) / 2 + 2; }
QString caja_mercaderia(int lugar) { return lugar == 0 || (lugar - 1) % 2 == 0 ? "CAMPO38-0" : "CAMPO38-0B"; }

// One CRT place on the sheets: a CRT, or the part of its goods that the
// places before could not hold.
struct Lugar {
    int fila = 0, filas = 1;  // its rows in the MIC-CRT query (one per currency)
    const Mic_CRT_t *entrada = nullptr;
    // clang-format off
    bool sigue = false;       // continues the goods of the place before
    bool con_mercaderia = false;
    QStringList mercaderia;   // the goods box's lines
    // clang-format on
};

bool es_total(CajaDecidida c)
{
    return c == CajaDecidida::SumaHoja1 || c == CajaDecidida::SumaHoja2 || c == CajaDecidida::Arrastre1 ||
           c == CajaDecidida::Arrastre2 || c == CajaDecidida::Total1 || c == CajaDecidida::Total2;
}

// The working values of one manifest's composition.
struct Hojas {
    Tdatos &d;
    ContextoArmado &ctx;
    FilasImpresion &f;
    int S = 1;
    double suma1 = 0, suma2 = 0;          // of the sheet (boxes 31 and 32)
    double arrastre1 = 0, arrastre2 = 0;  // carried from the sheets before

    // A sheet's sum, carried amount or total, as its box prints it.
    QString total(CajaDecidida c) const
    {
        switch (c) {
        case CajaDecidida::SumaHoja1:
            return importe_texto(suma1);
        case CajaDecidida::SumaHoja2:
            return importe_texto(suma2);
        case CajaDecidida::Arrastre1:
            return importe_texto(arrastre1);
        case CajaDecidida::Arrastre2:
            return importe_texto(arrastre2);
        case CajaDecidida::Total1:
            return importe_texto(suma1 + arrastre1);
        case CajaDecidida::Total2:
            return importe_texto(suma2 + arrastre2);
        default:
            return {};
        }
    }

    // A box of a CRT place, composed from the place's rows. On a CRT of
    // several currencies a per-currency box gets one drawn line per currency,
    // so that the amounts stand next to their currencies' lines.
    void compongo(TCampoArmado &c, Tdato &x, const Lugar &l, const Cabidas &cab)
    {
        f.voy_a(l.fila);
        if (l.filas > 1 && es_por_moneda(c)) {
            for (int i = 0; i < l.filas; ++i) {
                f.voy_a(l.fila + i);
                QStringList una;
                c.armo_contenido(una, f, ctx);
                x.datos << cab.una_linea(x.nombre, una.join(' '));
            }
        } else {
            c.armo_contenido(x.datos, f, ctx);
        }
        f.voy_a(l.fila);
        const QString &n = x.nombre;
        if (l.sigue && es_importe_del_crt(n)) {
            x.datos.clear();
        } else if (decidida(n) == CajaDecidida::TipoBulto) {
            const QString K = l.entrada ? tipo_bulto_impreso(ctx, *l.entrada) : QString();
            x.datos.clear();
            c.armo_contenidoSinUsarConsImpr(K.isEmpty() ? "PKG" : K, x.datos, d.filas, ctx);
        } else if (es_mercaderia(n)) {
            x.datos = l.mercaderia;
        }
    }
};

void compongo_hoja(TArmado_campos &ac, Tdatos &d, ContextoArmado &ctx, int tipo, const Cabidas &cab)
{
    for (int i = 0; i < ac.Count(); ++i) {
        TCampoArmado *c = ac.get_item(i);
        Tdato *x = d.add();
        x->nombre = c->nombre_campo;
        c->armo_contenido(x->datos, d.filas, ctx);
        if (caja_decidida(tipo, x->nombre) == CajaDecidida::NumeroHoja)
            x->datos = QStringList{"1/1"};
        cab.ajusto(*x);
    }
}

TCampoArmado *caja_de(const TArmado_campos &ac, const QString &nombre)
{
    for (int i = ac.Count() - 1; i >= 0; --i)
        if (ac.get_item(i)->nombre_campo == nombre)
            return ac.get_item(i);
    return nullptr;
}

// The goods of a place written into the box at position `i`: true when what
// is left of them fits there; otherwise the box takes what it draws (with
// the notices of where the goods come from and go on when it has room for
// them) and `resto` keeps what goes on to the next box.
bool lleno_caja_mercaderia(Lugar &l, QStringList &resto, int i, const Cabidas &cab)
{
    const QString caja = caja_mercaderia(i);
    // A box of three lines or more says where its goods come from and
    // where they go on.
    const int cabida = cab.cabida(caja);
    const bool avisos = cabida >= 3 && cabida != INT_MAX;
    QStringList lineas = resto;
    if (l.sigue && avisos)
        lineas.prepend("(viene de la hoja " + QString::number(hoja_de_lugar(i - 1)) + ")");
    const QStringList dibujadas = cab.dibujadas(caja, lineas);
    const int n = cab.entran(caja, dibujadas);
    if (n >= dibujadas.size()) {
        l.mercaderia = lineas;
        return true;
    }
    // The line saying where the goods come from is the place's own.
    const int propias = l.sigue && avisos ? 1 : 0;
    int tomadas = 0;
    if (avisos) {
        l.mercaderia = cab.con_aviso(caja, dibujadas, n - 1,
                                     "(continúa en la hoja " + QString::number(hoja_de_lugar(i + 1)) + ")");
        tomadas = int(l.mercaderia.size()) - 1;
    }
    if (tomadas <= propias) {
        // No room for the notices: as many goods lines as the box
        // draws, one at least, so that the goods come to an end.
        const QStringList solo = dibujadas.mid(propias);
        l.mercaderia = solo.mid(0, std::max(1, cab.entran(caja, solo)));
        tomadas = propias + int(l.mercaderia.size());
    }
    resto = dibujadas.mid(tomadas);
    return false;
}

// The place of the CRT whose rows start at the current one: its first row,
// how many rows it has, and its entry (none for one being removed); leaves
// the rows at the next CRT's first.
Lugar lugar_del_crt(FilasImpresion &f, const Mic_CRTS_t &crts)
{
    Lugar l;
    l.fila = f.fila();
    const int codigo = f.FieldByName("CODIGOC").AsInteger();
    for (f.Next(); !f.Eof() && f.FieldByName("CODIGOC").AsInteger() == codigo; f.Next())
        ++l.filas;
    Mic_CRT_t *e = crts.get_cod_crt(codigo);
    l.entrada = e && e->operacion != "B" ? e : nullptr;
    return l;
}

// The CRT places of a manifest: one per CRT (its rows are those of one code
// in a row), and more for the goods its box cannot hold, each part on the
// next place with a line saying where it goes on and where it comes from.
std::vector<Lugar> lugares_mic(FilasImpresion &f, const Mic_CRTS_t &crts, TCampoArmado *c38, ContextoArmado &ctx,
                               const Cabidas &cara, const Cabidas &continuacion)
{
    std::vector<Lugar> r;
    for (f.Primera(); !f.Eof();) {
        Lugar l = lugar_del_crt(f, crts);
        if (!c38 || !l.entrada) {
            r.push_back(l);
            continue;
        }
        f.voy_a(l.fila);
        QStringList resto;
        c38->armo_contenidoCampo38(resto, f, ctx, *l.entrada);
        f.voy_a(l.fila + l.filas);
        l.con_mercaderia = true;
        for (;;) {
            const int i = int(r.size());
            const bool ultima = lleno_caja_mercaderia(l, resto, i, i == 0 ? cara : continuacion);
            r.push_back(l);
            if (ultima)
                break;
            l.sigue = true;
        }
    }
    f.Primera();
    return r;
}

}  // namespace

int cantidad_hojas_mic(int lugares) { return lugares <= 1 ? 1 : lugares / 2 + 1; }

void DatosImpresion_t::armo_campos_impresion(const mic_t &m, bool rearmar) { ::armo_campos_impresion(m, rearmar); }

void DatosImpresion_t::armo_campos_impresion(const crt_t &c, bool rearmar) { ::armo_campos_impresion(c, rearmar); }

namespace {

// What a composition needs of its document: type 1 (a manifest, with the CRT
// entries it carries) or 2 (a CRT).
struct Documento {
    int tipo = 0, codigo = 0, empresa = 0, pais = 0;
    const Mic_CRTS_t *crts = nullptr;
};

void armo(const Documento &doc, bool rearmar)
{
    if (!datos || !armado_campos || !cons_mic || !cons_dna)
        throw AppError("Los objetos de impresion no estan creados");
    const int tipo = doc.tipo, codigo = doc.codigo;
    Tdatos &d = *datos;
    if (!rearmar && d.Existen_Datos_Cargados(tipo, codigo))
        return;
    const int e = doc.empresa;
    const int p = doc.pais;
    ContextoArmado ctx{cons_mic, cons_dna, {}};
    TArmado_campos &ac = *armado_campos;
    DBConn *carv = cons_mic->Database(), *dna = cons_dna->Database();
    // The templates are read before the unit: a table a template object
    // creates must not break it.
    Cabidas cara, continuacion;
    cara.cargo(carv, dna, tipo, e, p);
    if (tipo == 1)
        continuacion.cargo(carv, dna, 3, e, p);

    DBConn::Transaction tx(*d.db());
    // Face sheet (the CRT's only sheet).
    d.cargo_consulta_impresion(tipo, codigo);
    ac.cargo(tipo, e, p);
    d.inicializar();
    d.codigo = codigo;
    d.tipo = tipo;
    d.orden = 0;
    compongo_hoja(ac, d, ctx, tipo, cara);
    if (tipo == 2) {
        d.salvo();
        tx.commit();
        return;
    }

    // The CRTs' places: the first on the face sheet, two on every
    // continuation sheet. A removed CRT entry has no row and prints nowhere.
    d.cargo_consulta_impresion(3, codigo);
    FilasImpresion &f = d.filas;
    ac.cargo(3, e, p);
    Hojas h{d, ctx, f};
    const std::vector<Lugar> lugares = lugares_mic(f, *doc.crts, caja_de(ac, "CAMPO38-0"), ctx, cara, continuacion);
    if (lugares.empty()) {
        d.salvo();
        tx.commit();
        return;
    }
    h.S = cantidad_hojas_mic(int(lugares.size()));
    const Lugar &primero = lugares.front();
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
        h.compongo(*c, *x, primero, cara);
        const QString &n = x->nombre;
        if (decidida(n) == CajaDecidida::NumeroHoja)
            x->datos = QStringList{"1/" + QString::number(h.S)};
        else if (n == "CAMPO31-0")
            h.arrastre1 = c->importe(f, x->datos);
        else if (n == "CAMPO32-0")
            h.arrastre2 = c->importe(f, x->datos);
        if (!es_mercaderia(n) || !primero.con_mercaderia)
            cara.ajusto(*x);
    }
    d.codigo = codigo;
    d.tipo = 1;
    d.orden = 0;
    d.salvo();

    // Continuation sheets: two places each, the second with the "B" boxes. A
    // sheet is stored once it is complete.
    TArmado_campos segunda(carv, dna);
    if (lugares.size() > 1)
        segunda.cargo(4, e, p);
    int k = 1, posicion = 0;
    d.inicializar();
    for (size_t j = 1; j < lugares.size(); ++j) {
        const Lugar &l = lugares[j];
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
            h.compongo(*c, *x, l, continuacion);
            const QString &n = x->nombre;
            const bool suma = !l.sigue;
            if ((n == "CAMPO31-0" || n == "CAMPO31-0B") && suma)
                h.suma1 += c->importe(f, x->datos);
            else if ((n == "CAMPO32-0" || n == "CAMPO32-0B") && suma)
                h.suma2 += c->importe(f, x->datos);
            if (decidida(n) == CajaDecidida::NumeroHoja)
                x->datos = QStringList{QString::number(k + 1) + "/" + QString::number(h.S)};
            else if (es_total(decidida(n)))
                x->datos = QStringList{h.total(decidida(n))};
            if (!es_mercaderia(n) || !l.con_mercaderia)
                continuacion.ajusto(*x);
        }
        ++posicion;
    }
    // The last sheet holds one place: its sums, the amounts carried and the
    // totals are printed all the same, in the boxes of the second place.
    if (posicion == 1)
        for (int i = 0; i < segunda.Count(); ++i) {
            const QString &n = segunda.get_item(i)->nombre_campo;
            if (n.isEmpty() || !es_total(decidida(n)))
                continue;
            Tdato *x = d.add();
            x->nombre = n;
            x->datos = QStringList{h.total(decidida(n))};
            continuacion.ajusto(*x);
        }
    if (posicion > 0)
        d.salvo(false);
    tx.commit();
}

}  // namespace

void armo_campos_impresion(const mic_t &m, bool rearmar)
{
    armo({1, m.id(), m.empresa, m.pais_destino, &m.crts}, rearmar);
}

void armo_campos_impresion(const crt_t &c, bool rearmar) { armo({2, c.Codigo, c.empresa, c.PaisDestino}, rearmar); }
