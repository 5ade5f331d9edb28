/*
 * Builds one tab per sheet from a document's stored values, as a drawn image or as an editable
 * designer, and stores the edited texts. `seteo_bases` comes before `Cargo_Form`, which loads the
 * shared `PlantillaImpresion` and then adds the sheets that use it. In edit mode each sheet keeps
 * its own values, template copy and loaded texts; saving compares the texts with the loaded ones,
 * moves the changed ones into the values and stores all sheets together.
 */
#include "printing/ui/frm_campos_impresion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/ui/creo_control.h"
#include "core/ui/ventana_registro.h"
#include "masterdata/paises.h"
#include "printing/datos_impresion.h"
#include "printing/impresion.h"
#include "printing/plantilla_impresion.h"
#include "printing/render.h"
#include "printing/tdatos.h"
#include "printing/ui/aviso_faltantes.h"
#include "printing/ui/disenador_plantilla.h"

namespace {
// Pixels per millimetre: a page 210 mm wide is drawn 840 pixels wide.
constexpr double kPxPorMm = 4;  // the preview's scale
}

// One sheet of the edit form: its stored values, its template with the
// values as texts, and the texts as loaded (by object name).
struct TfrmCamposImpresion::Hoja {
    std::unique_ptr<Tdatos> valores;
    std::unique_ptr<PlantillaImpresion_t> plantilla;
    // Owned by its tab page as a Qt child. It edits `plantilla` through a pointer, which stays
    // valid when `hojas_` grows because the template is on the heap.
    DisenadorPlantilla *disenador = nullptr;
    // Holds only boxes that had a stored value, their lines joined with "\r\n".
    QHash<QString, QString> cargados;
};

// Defined here because deleting the sheets needs the complete `Hoja`, which the header only
// declares.
TfrmCamposImpresion::~TfrmCamposImpresion() = default;

QList<DisenadorPlantilla *> TfrmCamposImpresion::disenadores() const
{
    QList<DisenadorPlantilla *> r;
    // The preview adds nothing to `hojas_`, so there the list is empty.
    for (const auto &h : hojas_)
        r << h->disenador;
    return r;
}

TfrmCamposImpresion::TfrmCamposImpresion(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmCamposImpresion");
    setWindowTitle("Campos de Impresión");
    setWindowState(Qt::WindowMaximized);
    paginas = creo_control<QTabWidget>(this, "paginas");
    btnGuardar = creo_control<QPushButton>(this, "btnGuardar");
    btnGuardar->setText("Guardar y Cerrar");
    btnGuardar->hide();
    auto *abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(btnGuardar);
    auto *l = new QVBoxLayout(this);
    l->addWidget(paginas);
    l->addLayout(abajo);
    connect(btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
}

void TfrmCamposImpresion::seteo_bases(DBConn *db, DBConn *dbDna)
{
    db_ = db;
    dbDna_ = dbDna;
}

void TfrmCamposImpresion::Cargo_Form(int TipoDocumento, int cod_emp, int cod_pais, int CodigoDocumento, int OrdenDoc,
                                     bool vista_previa)
{
    GlobTipoDoc = TipoDocumento;
    GlobCodigoDoc = CodigoDocumento;
    GlobOrdenDoc = OrdenDoc;
    btnGuardar->setVisible(!vista_previa);
    // Other types get no tabs, and `btnGuardarClick` then just closes the form.
    if (TipoDocumento != 1 && TipoDocumento != 2)
        return;
    PlantillaImpresion_t &t = *PlantillaImpresion;
    // The user's template, else the factory one (a new installation).
    auto cargo = [&](int tipo, const QString &que) {
        t.inicializo();
        if (t.cargo_para_imprimir(cod_pais, cod_emp, tipo))
            return;
        // A template that fails to load is only noted; the sheets are still built.
        anoto_faltante("No se encontro Plantilla de " + que +
                       " para esa Empresa y Pais Destino: " + nombre_pais(cod_pais));
    };
    // Only the preview needs `juego`, the index of the data set it fills; the edit form puts the
    // values straight into the boxes.
    const auto hoja = [&](const QString &nombre, const QString &titulo, int juego, int tipo, int orden) {
        if (vista_previa)
            agrego_hoja(nombre, titulo, juego, tipo, orden);
        else
            agrego_hoja_edicion(nombre, titulo, tipo, orden);
    };
    if (TipoDocumento == 2) {
        cargo(2, "CRT");
        hoja("caratula", "Caratula", 1, 2, 0);
    } else {
        cargo(1, "MIC");
        hoja("caratula", "Caratula", 0, 1, 0);
        // Every stored continuation sheet is shown, so that storing keeps them all.
        const int n = continuaciones_guardadas(db_, CodigoDocumento);
        // This replaces the face sheet's template in the shared object, which is possible because
        // that sheet is already drawn or copied. One load serves all continuation sheets.
        if (n > 0)
            cargo(3, "Continuacion de MIC");
        // With n = 2 this adds "cont1" titled "Hoja 2" and "cont2" titled "Hoja 3"; k is also the
        // order the sheet's values are loaded by.
        for (int k = 1; k <= n; ++k)
            hoja("cont" + QString::number(k), "Hoja " + QString::number(k + 1), 2, 3, k);
    }
    paginas->setCurrentIndex(0);
    // Comes last because the notices are gathered while templates load and sheets are drawn.
    aviso_faltantes();
}

void TfrmCamposImpresion::agrego_hoja_edicion(const QString &nombre, const QString &titulo, int tipo, int orden)
{
    auto h = std::make_unique<Hoja>();
    h->valores = std::make_unique<Tdatos>(db_, dbDna_);
    h->valores->cargo(tipo, GlobCodigoDoc, orden);
    h->plantilla = std::make_unique<PlantillaImpresion_t>(dbDna_, db_);
    PlantillaImpresion_t &p = *h->plantilla;
    // A copy per sheet keeps its edits apart from the others and lets the shared template be
    // loaded again.
    copio_plantilla(p, *PlantillaImpresion);
    // Bound boxes show their stored values as their own texts; a box with
    // no stored value shows an empty text. The page shows every object.
    p.SoloDatos = false;
    for (int i = 0; i < p.Campos.Count(); ++i) {
        Campo_t &c = *p.Campos.get_item(i);
        // An unbound box keeps the template's own text and gets no entry in `cargados`, so a
        // change to it is not stored.
        if (c.DataField.trimmed().isEmpty())
            continue;
        if (Tdato *d = h->valores->get_campo(c.DataField)) {
            // The binding is cleared below, so this name is what `copio_textos` finds the value by
            // when saving.
            d->NombrePlantilla = c.Nombre;
            c.Texto = d->datos.isEmpty() ? QStringList{QString()} : d->datos;
            h->cargados.insert(c.Nombre, c.Texto.join("\r\n"));
        } else {
            c.Texto = QStringList{QString()};
        }
        // A box still bound would show its binding in the designer, which gets no values here,
        // instead of the text just set.
        c.DataField.clear();
        c.DataSetName.clear();
        c.DataSet.clear();
    }
    auto *pagina = new QWidget;
    pagina->setObjectName(nombre);
    h->disenador = new DisenadorPlantilla(db_, pagina);
    h->disenador->setObjectName("panel" + nombre);
    h->disenador->edito(&p);
    auto *l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(h->disenador);
    paginas->addTab(pagina, titulo);
    hojas_.push_back(std::move(h));
}

void TfrmCamposImpresion::btnGuardarClick()
{
    if (hojas_.empty()) {
        accept();
        return;
    }
    // `guardo` stores what the values hold, so it relies on `copio` having put the changed texts
    // there.
    acepto(this, {.chequeos = {},
                  .copio = [this] { copio_textos(); },
                  .guardo =
                      [this] {
                          // Borrowed pointers to every sheet's values, changed or not; `hojas_`
                          // keeps owning them.
                          std::vector<Tdatos *> valores;
                          for (const auto &h : hojas_)
                              valores.push_back(h->valores.get());
                          Tdatos::salvo_hojas(db_, dbDna_, valores);
                      }});
}

void TfrmCamposImpresion::copio_textos()
{
    // Only a text changed in the designer replaces its box's lines; every
    // other box is written again with the lines it was loaded with.
    for (const auto &h : hojas_) {
        const PlantillaImpresion_t &p = *h->plantilla;
        for (int i = 0; i < p.Campos.Count(); ++i) {
            const Campo_t &c = *p.Campos.get_item(i);
            const auto cargado = h->cargados.constFind(c.Nombre);
            // Lines "A" and "B" were kept as "A\r\nB", so the box is skipped while its text still
            // joins to that. A box without an entry had no stored value to replace.
            if (cargado == h->cargados.constEnd() || *cargado == c.Texto.join("\r\n"))
                continue;
            if (Tdato *d = h->valores->get_campo_por_NombrePlantilla(c.Nombre))
                d->datos = c.Texto;
        }
    }
}

void TfrmCamposImpresion::agrego_hoja(const QString &nombre, const QString &titulo, int juego, int tipo, int orden)
{
    Tdatos valores(db_, dbDna_);
    valores.cargo(tipo, GlobCodigoDoc, orden);
    QHash<QString, QStringList> e;
    // If two values share a name, the later one replaces the earlier in the hash.
    for (int i = 0; i < valores.Count(); ++i)
        e.insert(valores.get_item(i)->nombre, valores.get_item(i)->datos);
    DatosImpresion_t &j = *datos_impresion[juego];
    // A continuation sheet keeps the values set by hand that it has no entry of.
    j.Relleno(e, tipo == 3, true);
    FuentesRender f;
    f.agrego(&j);
    const PaginaRender pagina(*PlantillaImpresion, f);
    // A missing field does not stop the drawing; it is added to the notices shown once all sheets
    // are built.
    for (const QString &n : pagina.faltantes())
        anoto_faltante("Campo " + n + " de la plantilla \"" + PlantillaImpresion->Nombre + "\" (se muestra vacio)");
    const QImage img = pagina.imagen(kPxPorMm);
    imagenes_ << img;

    auto *hoja = new QWidget;
    hoja->setObjectName(nombre);
    auto *area = new QScrollArea(hoja);
    area->setObjectName("preview" + nombre);
    auto *lienzo = new QLabel;
    // Set before the label goes into the scroll area, which sizes it from its size hint on taking
    // it.
    lienzo->setPixmap(QPixmap::fromImage(img));
    area->setWidget(lienzo);
    auto *l = new QVBoxLayout(hoja);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(area);
    paginas->addTab(hoja, titulo);
}
