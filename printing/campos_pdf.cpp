#include "printing/campos_pdf.h"

#include <QDate>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "core/consultas_sql.h"
#include "core/dbconn.h"
#include "core/tabla_maestra.h"
#include "core/vlx_query.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "printing/plantilla_impresion.h"
#include "printing/render.h"

CamposPDF_t *CamposPDF = nullptr;

void creo_CamposPDF(DBConn *dbDNA, DBConn *dbMic) { CamposPDF = new CamposPDF_t(dbDNA, dbMic); }

namespace {

struct FilaSemilla {
    int tipo, x1, y1, x2, y2;
    double campo;
};

// The map as first laid out: 35 rows of the face sheet, 41 of the
// continuation sheet, 34 of the CRT, in this order.
const FilaSemilla kSemilla[] = {
    {1, 115, 284, 115, 284, 3},    {1, 115, 280, 125, 282, 5},     {1, 14, 268, 24, 270, 4},
    {1, 14, 267, 14, 289, 1},      {1, 14, 256, 24, 258, 7},       {1, 115, 256, 125, 258, 8},
    {1, 14, 244, 24, 246, 9},      {1, 115, 244, 125, 246, 2},     {1, 14, 232, 24, 234, 13},
    {1, 115, 232, 125, 234, 14},   {1, 14, 220, 24, 222, 15},      {1, 115, 220, 125, 222, 24},
    {1, 14, 208, 24, 210, 33},     {1, 115, 208, 125, 210, 25},    {1, 14, 196, 24, 198, 27},
    {1, 115, 196, 125, 198, 28},   {1, 14, 184, 24, 186, 29},      {1, 115, 184, 125, 186, 30},
    {1, 14, 172, 24, 174, 31},     {1, 115, 172, 125, 174, 32},    {1, 14, 160, 24, 162, 26},
    {1, 115, 160, 125, 162, 23},   {1, 14, 148, 24, 150, 34},      {1, 115, 148, 125, 150, 35},
    {1, 14, 136, 24, 138, 36},     {1, 115, 136, 125, 138, 38},    {1, 109, 79, 109, 82, 40},
    {1, 109, 71, 109, 72, 40.1},   {1, 14, 112, 24, 114, 6},       {1, 115, 112, 125, 114, 11},
    {1, 109, 69, 109, 69, 40.2},   {1, 115, 100, 125, 102, 37},    {1, 14, 88, 24, 90, 10},
    {1, 115, 88, 125, 90, 12.1},   {1, 14, 76, 24, 78, 12.2},      {2, 14, 280, 24, 282, 1},
    {2, 115, 280, 125, 282, 4},    {2, 45, 263, 55, 263, 24.1},    {2, 45, 173, 55, 175, 24.2},
    {2, 14, 260, 24, 262, 33.1},   {2, 115, 260, 125, 262, 33.2},  {2, 14, 250, 24, 252, 25.1},
    {2, 115, 250, 125, 252, 25.2}, {2, 14, 240, 24, 242, 27.1},    {2, 115, 240, 125, 242, 27.2},
    {2, 14, 230, 24, 232, 30.1},   {2, 115, 230, 125, 232, 30.2},  {2, 14, 220, 24, 222, 28.1},
    {2, 115, 220, 125, 222, 28.2}, {2, 14, 210, 24, 212, 29.1},    {2, 115, 210, 125, 212, 29.2},
    {2, 14, 200, 24, 202, 31.1},   {2, 115, 200, 125, 202, 31.2},  {2, 14, 190, 24, 192, 32.1},
    {2, 115, 190, 125, 192, 32.2}, {2, 14, 180, 24, 182, 26.1},    {2, 115, 180, 125, 182, 26.2},
    {2, 14, 170, 24, 172, 23.1},   {2, 115, 170, 125, 172, 23.2},  {2, 14, 160, 24, 162, 34.1},
    {2, 115, 160, 125, 162, 34.2}, {2, 14, 150, 24, 152, 35.1},    {2, 115, 150, 125, 152, 35.2},
    {2, 14, 140, 24, 142, 36.1},   {2, 115, 140, 125, 142, 36.2},  {2, 14, 130, 24, 132, 37.1},
    {2, 115, 130, 125, 132, 37.2}, {2, 14, 120, 24, 122, 38.1},    {2, 115, 120, 125, 122, 38.2},
    {2, 14, 110, 24, 112, 40},     {2, 115, 110, 125, 112, 40.2},  {2, 88, 82, 93, 82, 43},
    {2, 115, 100, 125, 102, 44},   {2, 14, 90, 24, 92, 45},        {2, 115, 90, 125, 92, 46},
    {2, 88, 55, 93, 57, 47},       {3, 17, 283, 17, 286, 1},       {3, 115, 280, 125, 282, 2},
    {3, 14, 268, 24, 270, 3.1},    {3, 115, 268, 125, 270, 3.2},   {3, 14, 256, 24, 258, 3.3},
    {3, 115, 256, 125, 258, 4},    {3, 14, 244, 24, 246, 5},       {3, 115, 244, 125, 246, 6},
    {3, 14, 232, 24, 234, 7},      {3, 115, 232, 125, 234, 8},     {3, 14, 220, 24, 222, 11},
    {3, 115, 220, 125, 222, 12.1}, {3, 14, 208, 24, 210, 12.2},    {3, 115, 208, 125, 210, 14.1},
    {3, 14, 196, 24, 198, 14.2},   {3, 115, 196, 125, 198, 14.3},  {3, 41, 148, 50, 149, 15.1},
    {3, 115, 184, 125, 186, 15.2}, {3, 14, 172, 24, 174, 15.3},    {3, 115, 172, 125, 174, 15.4},
    {3, 14, 160, 24, 162, 15.5},   {3, 115, 160, 125, 162, 15.6},  {3, 14, 148, 24, 150, 15.7},
    {3, 115, 148, 125, 150, 15.8}, {3, 14, 136, 24, 138, 15.9},    {3, 115, 136, 125, 138, 15.11},
    {3, 14, 124, 24, 126, 15.12},  {3, 115, 124, 125, 126, 15.13}, {3, 14, 112, 24, 114, 16},
    {3, 115, 112, 125, 114, 17},   {3, 14, 100, 24, 102, 18.1},    {3, 115, 100, 125, 102, 18.2},
    {3, 14, 88, 24, 90, 19},       {3, 25, 75, 49, 88, 20},
};

QString clave(double campo) { return QString::number(campo, 'g', 8); }

// The rows of one map version in a few multi-row INSERTs, each value through
// the query's literal functions. The caller's unit holds them together.
void inserto_filas(TVlxQuery &q, const QList<CajaPdf> &filas, const char *validodesde)
{
    const QString desde = q.StrQuoted(validodesde);
    QStringList valores;
    for (const CajaPdf &c : filas)
        valores << "(" + QString::number(c.tipo) + "," + QString::number(qRound(c.x1)) + "," +
                       QString::number(qRound(c.y1)) + "," + QString::number(qRound(c.x2)) + "," +
                       QString::number(qRound(c.y2)) + "," + q.FloatToStr(c.campo) + "," + desde + ")";
    inserto_filas_en_bloques(q, "TRCamposPDF (tipo, x1, y1, x2, y2, campo, validodesde)", valores);
}

}  // namespace

CamposPDF_t::CamposPDF_t(DBConn *dbDNA, DBConn *dbMic)
    : cons(std::make_unique<TVlxQuery>(dbDNA)), consGeneral(std::make_unique<TVlxQuery>(dbMic))
{
    // Both tables live in the operational database, where they are created
    // and read: probing the map there keeps a later start from trying to
    // create it again.
    const bool existen = existe_sql(*consGeneral, "select x1 from TRCamposPDF where 1=0") &&
                         existe_sql(*consGeneral, "select codPais from TRRelImpoPDF where 1=0");
    if (!existen) {
        se_creo_tabla = true;
        creo_tablas();
    }
    agrego_cajas_fabrica();
}

CamposPDF_t::~CamposPDF_t() = default;

void CamposPDF_t::creo_tablas()
{
    TVlxQuery &q = *consGeneral;
    DBConn &db = *q.Database();
    // The table, its index and its seed in one unit: an existing table stops
    // it at once, so the seed never goes in twice.
    try {
        DBConn::Transaction tx(db);
        q.ExecSQL({"create table TRCamposPDF (tipo integer, x1 integer, y1 integer, x2 integer, y2 integer, campo " +
                   q.DoubleDef() + ", validodesde varchar(250))"});
        q.ExecSQL({"create index TRCamposPDFPX on TRCamposPDF (x1,y1,x2,y2,tipo,validodesde)"});
        q.ExecSQL({"delete from TRCamposPDF where validodesde = " + q.StrQuoted(kValidoDesdeSemilla)});
        QList<CajaPdf> filas;
        for (const FilaSemilla &f : kSemilla) {
            CajaPdf c;
            c.tipo = f.tipo;
            c.x1 = f.x1;
            c.y1 = f.y1;
            c.x2 = f.x2;
            c.y2 = f.y2;
            c.campo = f.campo;
            filas << c;
        }
        inserto_filas(q, filas, kValidoDesdeSemilla);
        tx.commit();
    } catch (const DbError &) {
    }
    try {
        DBConn::Transaction tx(db);
        q.ExecSQL({"create table TRRelImpoPDF (codPais integer, CodigoFinal integer, TextoImportado varchar(250))"});
        q.ExecSQL({"create index TRRelImpoPDFPX on TRRelImpoPDF (codpais, textoimportado)"});
        tx.commit();
    } catch (const DbError &) {
    }
}

// The boxes of this program's own PDF exports, from the factory templates of
// the reference database (1 face sheet, 3 continuation sheet, 2 CRT): each
// object bound to "CAMPOn-d" is box n (sub-box d); on the continuation sheet
// the second consignment's objects end in "B" and its boxes are n.2, the
// first's n.1. Added once, in one unit.
void CamposPDF_t::agrego_cajas_fabrica()
{
    TVlxQuery &q = *consGeneral;
    try {
        q.Open({"select count(*) from TRCamposPDF where validodesde = " + q.StrQuoted(kValidoDesdeFabrica)});
        const bool hay = q.Field(0).AsInteger() > 0;
        q.Close();
        if (hay)
            return;
    } catch (const DbError &) {
        return;
    }
    struct Hoja {
        int plantilla, tipo;
    };
    QList<CajaPdf> filas;
    try {
        for (const Hoja h : {Hoja{1, 1}, Hoja{3, 2}, Hoja{2, 3}}) {
            PlantillaImpresion_t t(cons->Database(), consGeneral->Database());
            if (!t.CargoPorCodigoDNA(h.plantilla, true))
                continue;
            QList<std::pair<QString, QRectF>> objetos;
            for (int i = 0; i < t.Campos.Count(); ++i) {
                const Campo_t &c = *t.Campos.get_item(i);
                if (c.DataField.startsWith("CAMPO"))
                    objetos.push_back({c.DataField, rect_objeto_mm(t, c)});
            }
            QSet<int> con_b;
            for (const auto &o : objetos)
                if (o.first.endsWith('B'))
                    con_b.insert(o.first.mid(5).section('-', 0, 0).toInt());
            for (const auto &o : objetos) {
                QString n = o.first.mid(5);
                const bool b = n.endsWith('B');
                if (b)
                    n.chop(1);
                const int caja = n.section('-', 0, 0).toInt();
                const int sub = n.section('-', 1, 1).toInt();
                if (caja <= 0)
                    continue;
                double campo = caja + sub / 100.0;
                if (h.tipo == 2 && con_b.contains(caja))
                    campo = caja + (b ? 0.2 : 0.1) + sub / 1000.0;
                // The renderer's rectangle is measured from the top; the map from the bottom.
                const QRectF r = o.second;
                CajaPdf c;
                c.tipo = h.tipo;
                c.x1 = r.left();
                c.x2 = r.right();
                c.y1 = t.Alto - r.bottom();
                c.y2 = t.Alto - r.top();
                c.campo = campo;
                filas << c;
            }
        }
    } catch (const std::exception &) {
        return;  // no factory templates: the seed alone
    }
    if (filas.isEmpty())
        return;
    try {
        DBConn::Transaction tx(*q.Database());
        inserto_filas(q, filas, kValidoDesdeFabrica);
        tx.commit();
    } catch (const DbError &) {
    }
}

QList<CajaPdf> CamposPDF_t::cajas(int tipo, const QString &validodesde)
{
    QList<CajaPdf> l;
    TVlxQuery &q = *consGeneral;
    q.Open({"select tipo, x1, y1, x2, y2, campo, validodesde from TRCamposPDF", "where tipo = " + QString::number(tipo),
            "and validodesde = " + q.StrQuoted(validodesde)});
    for (; !q.Eof(); q.Next()) {
        CajaPdf c;
        c.tipo = q.Field(0).AsInteger();
        c.x1 = q.Field(1).AsInteger();
        c.y1 = q.Field(2).AsInteger();
        c.x2 = q.Field(3).AsInteger();
        c.y2 = q.Field(4).AsInteger();
        c.campo = q.Field(5).AsFloat();
        c.validodesde = q.Field(6).AsString();
        l << c;
    }
    q.Close();
    return l;
}

namespace {

// The box of a text: the smallest box whose area (1 mm around it, 3 mm
// around a single point) holds the text's centre.
const CajaPdf *ubico(const TextoPdf &t, const QList<CajaPdf> &cajas)
{
    const CajaPdf *mejor = nullptr;
    double area = 0;
    for (const CajaPdf &c : cajas) {
        const double m = (c.x1 == c.x2 && c.y1 == c.y2) ? 3 : 1;
        const double x1 = std::min(c.x1, c.x2) - m, x2 = std::max(c.x1, c.x2) + m;
        const double y1 = std::min(c.y1, c.y2) - m, y2 = std::max(c.y1, c.y2) + m;
        if (t.centro.x() < x1 || t.centro.x() > x2 || t.centro.y() < y1 || t.centro.y() > y2)
            continue;
        const double a = (x2 - x1) * (y2 - y1);
        if (!mejor || a < area) {
            mejor = &c;
            area = a;
        }
    }
    return mejor;
}

// The lines of a box's texts: texts within 1 mm of height are one line, joined by blanks.
QHash<QString, QStringList> lineas_de_cajas(const QList<TextoPdf> &textos, const QList<CajaPdf> &cajas)
{
    QHash<QString, QList<const TextoPdf *>> por_caja;
    for (const TextoPdf &t : textos)
        if (const CajaPdf *c = ubico(t, cajas))
            por_caja[clave(c->campo)] << &t;
    QHash<QString, QStringList> r;
    for (auto it = por_caja.cbegin(); it != por_caja.cend(); ++it) {
        QStringList lineas;
        double y = 1e9;
        for (const TextoPdf *t : it.value()) {
            if (lineas.isEmpty() || std::abs(t->centro.y() - y) > 1.0) {
                lineas << t->texto;
                y = t->centro.y();
            } else {
                lineas.last() += " " + t->texto;
            }
        }
        r.insert(it.key(), lineas);
    }
    return r;
}

}  // namespace

bool CamposPDF_t::leo(const QString &ruta, const AvancePdf &avance)
{
    error_.clear();
    cancelado_ = false;
    documentos_.clear();
    const LecturaPdf l = leo_pdf(ruta, avance);
    if (l.cancelado) {
        cancelado_ = true;
        error_ = "Se cancelo la lectura del archivo";
        return false;
    }
    if (!l.error.isEmpty()) {
        error_ = l.error;
        return false;
    }
    // The versions of the map, newest first; each page takes the kind and
    // version whose boxes hold most of its texts.
    QStringList versiones;
    consGeneral->Open({"select distinct validodesde from TRCamposPDF order by validodesde desc"});
    for (; !consGeneral->Eof(); consGeneral->Next())
        versiones << consGeneral->Field(0).AsString();
    consGeneral->Close();
    QHash<QString, QList<CajaPdf>> mapa;
    for (const QString &v : versiones)
        for (int tipo : {1, 2, 3})
            mapa.insert(v + "/" + QString::number(tipo), cajas(tipo, v));
    QList<QList<TextoPdf>> paginas(l.paginas);
    for (const TextoPdf &t : l.textos)
        paginas[t.pagina] << t;
    DocumentoPdf *actual = nullptr;
    for (int p = 0; p < paginas.size(); ++p) {
        int mejor_tipo = 0, mejor_n = 0;
        QHash<QString, QStringList> mejor_cajas;
        for (const QString &v : versiones)
            for (int tipo : {1, 2, 3}) {
                const QHash<QString, QStringList> c =
                    lineas_de_cajas(paginas.at(p), mapa.value(v + "/" + QString::number(tipo)));
                // The number box must hold something: 4 on a manifest's sheets, 2 on a CRT.
                if (c.value(tipo == 3 ? "2" : "4").join(QString()).trimmed().isEmpty())
                    continue;
                // A form's printed captions ("23 Nº del conocimiento") lie
                // outside the boxes of the right layout: each one inside a box
                // counts against that layout.
                static const QRegularExpression rotulo(R"(^\d{1,2} \p{L})");
                int n = 0;
                for (const QStringList &x : c)
                    for (const QString &l : x)
                        n += rotulo.match(l).hasMatch() ? -10 : 1;
                if (n > mejor_n) {
                    mejor_n = n;
                    mejor_tipo = tipo;
                    mejor_cajas = c;
                }
            }
        if (mejor_tipo == 0)
            continue;
        if (mejor_tipo == 2 && actual && actual->tipo == 1) {
            actual->paginas << p;
            for (auto it = mejor_cajas.cbegin(); it != mejor_cajas.cend(); ++it)
                actual->cajas["H" + QString::number(actual->paginas.size() - 1) + "/" + it.key()] = it.value();
            continue;
        }
        if (mejor_tipo == 2)
            continue;  // a continuation sheet without its face sheet
        DocumentoPdf d;
        d.tipo = mejor_tipo;
        d.numero = mejor_cajas.value(mejor_tipo == 3 ? "2" : "4").value(0).trimmed();
        d.paginas << p;
        d.cajas = mejor_cajas;
        documentos_ << d;
        actual = &documentos_.last();
    }
    if (documentos_.isEmpty()) {
        error_ = "No se reconoce en el archivo " + ruta + " ningun manifiesto ni CRT de un formulario conocido";
        return false;
    }
    return true;
}

QList<DocumentoPdf> CamposPDF_t::documentos(int tipo) const
{
    QList<DocumentoPdf> l;
    for (const DocumentoPdf &d : documentos_)
        if (d.tipo == tipo)
            l << d;
    return l;
}

QList<CamposPDF_t::Entrada> CamposPDF_t::entradas(int tipo)
{
    QList<Entrada> l;
    const QList<DocumentoPdf> docs = documentos(tipo);
    for (int i = 0; i < docs.size(); ++i) {
        TVlxQuery &q = *consGeneral;
        q.Open({QString("select count(*) from ") + (tipo == 1 ? "TR600007" : "TR600004"),
                "where numero = " + q.StrQuoted(docs.at(i).numero)});
        const bool existe = q.Field(0).AsInteger() > 0;
        q.Close();
        l << Entrada{docs.at(i).numero, existe ? 0 : i + 1};
    }
    return l;
}

namespace {

// The code of the row whose column holds exactly that text (0 when none).
int codigo_por_texto(TVlxQuery &q, const QString &tabla, const QString &columna, const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return 0;
    q.Open({"select codigo from " + tabla, "where " + columna + " = " + q.StrQuoted(texto.trimmed())});
    const int c = q.Eof() ? 0 : q.Field(0).AsInteger();
    q.Close();
    return c;
}

// "dd/MM/yyyy" as days since 1899-12-30; 0 when it is no date.
double dias_de_fecha(const QString &texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), "dd/MM/yyyy");
    return d.isValid() ? double(QDate(1899, 12, 30).daysTo(d)) : 0;
}

// "1,234.50" as a number; 0 when it is none.
double numero_de_texto(const QString &texto)
{
    bool ok = false;
    const double v = QString(texto).remove(',').trimmed().toDouble(&ok);
    return ok ? v : 0;
}

QString primera(const DocumentoPdf &d, const QString &caja) { return d.cajas.value(caja).value(0).trimmed(); }

}  // namespace

QStringList DocumentoPdf::crts() const
{
    QStringList l;
    if (!primera(*this, "23").isEmpty())
        l << primera(*this, "23");
    for (int h = 1; h < paginas.size(); ++h)
        for (const char *c : {"/23.1", "/23.2"}) {
            const QString n = primera(*this, "H" + QString::number(h) + c);
            if (!n.isEmpty())
                l << n;
        }
    return l;
}

bool CamposPDF_t::importo(int codigo, mic_t &m)
{
    const QList<DocumentoPdf> docs = documentos(1);
    if (codigo < 1 || codigo > docs.size())
        return false;
    const DocumentoPdf &d = docs.at(codigo - 1);
    TVlxQuery &q = *consGeneral;
    m.numero = d.numero;
    m.fecha_emision = dias_de_fecha(primera(d, "6"));
    m.empresa = codigo_por_texto(q, "TR600110", "nombre", primera(d, "1"));
    m.camion = codigo_por_texto(q, "TR600005", "matricula", primera(d, "11"));
    m.ruta1 = primera(d, "40");
    leo_crts(d, m);
    return true;
}

// The consignments of a manifest: on the face sheet boxes 23 (CRT number), 38
// (one text line per allocated goods line, starting with its packages), 27
// (value), 28 (freight), 29 (insurance) and 32 (gross weight); on each
// continuation sheet the same boxes .1 and .2 of its two consignments. A CRT
// the company has stored becomes an entry of the manifest whose lines take,
// in order, the CRT's lines with the packages printed; the amounts, printed
// per consignment, go onto a consignment of one line.
void CamposPDF_t::leo_crts(const DocumentoPdf &d, mic_t &m)
{
    QStringList prefijos{QString()};
    for (int h = 1; h < d.paginas.size(); ++h)
        for (const char *c : {".1", ".2"})
            prefijos << "H" + QString::number(h) + "/" + c;
    static const QRegularExpression cantidad(R"(^(-?\d{1,3}(?:,\d{3})*\.\d{2})(?:\s|$))");
    TVlxQuery &q = *consGeneral;
    for (const QString &p : prefijos) {
        // "H1/.1" -> "H1/23.1"; "" -> "23".
        auto caja = [&](const QString &n) {
            return p.isEmpty() ? n : p.section('/', 0, 0) + "/" + n + p.section('/', 1);
        };
        const QString numero = primera(d, caja("23"));
        if (numero.isEmpty())
            continue;
        q.Open({"select codigo from TR600004", "where numero = " + q.StrQuoted(numero),
                "and empresa = " + QString::number(m.empresa)});
        const int cod = q.Eof() ? 0 : q.Field(0).AsInteger();
        q.Close();
        if (cod == 0)
            continue;
        QList<int> lineas;
        q.Open({"select linea from TR600003", "where numero = " + QString::number(cod), "order by linea"});
        for (; !q.Eof(); q.Next())
            lineas << q.Field(0).AsInteger();
        q.Close();
        Mic_CRT_t *e = m.crts.agrego_crt(cod);
        e->numero_crt = numero;
        for (const QString &t : d.cajas.value(caja("38"))) {
            const QRegularExpressionMatch x = cantidad.match(t.simplified());
            if (!x.hasMatch() || e->lineas.Count() >= lineas.size())
                continue;
            Mic_linea_t *l = e->lineas.add();
            l->linea = lineas.at(e->lineas.Count() - 1);
            l->bultos = numero_de_texto(x.captured(1));
        }
        if (e->lineas.Count() == 1) {
            Mic_linea_t *l = e->lineas.get_item(0);
            l->valor = numero_de_texto(primera(d, caja("27")));
            l->pesobruto = numero_de_texto(primera(d, caja("32")));
            l->monto_flete = numero_de_texto(primera(d, caja("28")));
            l->monto_seguro = numero_de_texto(primera(d, caja("29")));
        }
    }
}

namespace {

// A printed amount with its currency name after it ("80.00 PESO URUGUAYO").
void monto_y_moneda(const QString &texto, double &monto, QString &moneda)
{
    const QString t = texto.simplified();
    monto = numero_de_texto(t.section(' ', 0, 0));
    moneda = t.section(' ', 1);
}

// "BRUTO: 16.00" -> 16.
double rotulado(const QStringList &lineas, const QString &rotulo)
{
    for (const QString &l : lineas)
        if (l.trimmed().startsWith(rotulo))
            return numero_de_texto(l.trimmed().mid(rotulo.size()));
    return 0;
}

}  // namespace

// Box 11 holds one text line per goods line, "quantity kind description"
// (the quantity as "#,##0.00"),
// and the further lines of a long description; box 12 the gross and net
// weights and box 14 the value with its currency, of the whole CRT: on a CRT
// of one goods line they are that line's.
void CamposPDF_t::leo_lineas(const DocumentoPdf &d, crt_t &c)
{
    QList<std::pair<QString, QString>> tipos;  // name, code
    cons->Open({"select nombre, codigo from DUA00016"});
    for (; !cons->Eof(); cons->Next())
        if (!cons->Field(0).AsString().trimmed().isEmpty())
            tipos.push_back({cons->Field(0).AsString().trimmed(), cons->Field(1).AsString().trimmed()});
    cons->Close();
    // The longest name first: "CAJA DE CARTON" before "CAJA".
    std::sort(tipos.begin(), tipos.end(), [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });

    static const QRegularExpression cantidad(R"(^(-?\d{1,3}(?:,\d{3})*\.\d{2})(?:\s+(.*))?$)");
    crt_lin_t *l = nullptr;
    for (const QString &texto : d.cajas.value("11")) {
        const QString t = texto.simplified();
        const QRegularExpressionMatch m = cantidad.match(t);
        if (!m.hasMatch()) {
            if (l && !t.isEmpty())
                l->setDescripcion(l->descripcion().trimmed() + "\n" + t);
            continue;
        }
        l = c.add();
        l->linea = c.Count();
        l->bultos = numero_de_texto(m.captured(1));
        QString resto = m.captured(2);
        for (const auto &[nombre, cod] : tipos)
            if (resto == nombre || resto.startsWith(nombre + " ")) {
                l->tipobulto = cod;
                resto = resto.mid(nombre.size()).trimmed();
                break;
            }
        l->setDescripcion(resto);
    }
    if (c.Count() != 1)
        return;
    l = c.get_item(0);
    l->pesobruto = rotulado(d.cajas.value("12"), "BRUTO:");
    l->pesoneto = rotulado(d.cajas.value("12"), "NETO:");
    QString moneda;
    monto_y_moneda(d.cajas.value("14").join(' '), l->valor, moneda);
    l->moneda = codigo_por_texto(*cons, "D0000010", "moneda", moneda);
}

bool CamposPDF_t::importo(int codigo, crt_t &c)
{
    const QList<DocumentoPdf> docs = documentos(3);
    if (codigo < 1 || codigo > docs.size())
        return false;
    const DocumentoPdf &d = docs.at(codigo - 1);
    TVlxQuery &q = *consGeneral;
    c.Numero = d.numero;
    c.remitente = codigo_por_texto(q, "TR600001", "nombre", primera(d, "1"));
    c.destinatario = codigo_por_texto(q, "TR600001", "nombre", primera(d, "4"));
    c.consignatario = codigo_por_texto(q, "TR600001", "nombre", primera(d, "6"));
    c.notificar = codigo_por_texto(q, "TR600001", "nombre", primera(d, "9"));
    c.decl_valor = numero_de_texto(primera(d, "16"));
    QString factura = d.cajas.value("17").join(' ').simplified();
    if (factura.contains(':'))
        factura = factura.section(':', 1).trimmed();
    c.factura = factura;
    leo_lineas(d, c);
    return true;
}

QStringList CamposPDF_t::ListoFuentes(const QString &archivo) { return fuentes_pdf(archivo); }
