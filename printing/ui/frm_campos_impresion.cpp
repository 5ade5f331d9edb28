#include "printing/ui/frm_campos_impresion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/ui/creo_control.h"
#include "masterdata/paises.h"
#include "printing/datos_impresion.h"
#include "printing/impresion.h"
#include "printing/plantilla_impresion.h"
#include "printing/render.h"
#include "printing/tdatos.h"

namespace {
constexpr double kPxPorMm = 4;  // the preview's scale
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
}

void TfrmCamposImpresion::seteo_bases(DBConn *db, DBConn *dbDna)
{
    db_ = db;
    dbDna_ = dbDna;
}

void TfrmCamposImpresion::Cargo_Form(int TipoDocumento, int cod_emp, int cod_pais, int CodigoDocumento, int OrdenDoc,
                                     bool vista_previa)
{
    // The edit form comes with the template designer; until then both forms
    // show the pages and store nothing.
    Q_UNUSED(vista_previa);
    GlobTipoDoc = TipoDocumento;
    GlobCodigoDoc = CodigoDocumento;
    GlobOrdenDoc = OrdenDoc;
    if (TipoDocumento != 1 && TipoDocumento != 2)
        return;
    PlantillaImpresion_t &t = *PlantillaImpresion;
    // The user's template, else the factory one (a new installation).
    auto cargo = [&](int tipo, const QString &que) {
        t.inicializo();
        if (t.cargo_para_imprimir(cod_pais, cod_emp, tipo))
            return;
        anoto_faltante("No se encontro Plantilla de " + que + " para esa Empresa y Pais Destino: " +
                       nombre_pais(cod_pais));
    };
    if (TipoDocumento == 2) {
        cargo(2, "CRT");
        agrego_hoja("caratula", "Caratula", 1, 2, 0);
    } else {
        cargo(1, "MIC");
        agrego_hoja("caratula", "Caratula", 0, 1, 0);
        const int n = continuaciones_guardadas(db_, CodigoDocumento);
        if (n > 0)
            cargo(3, "Continuacion de MIC");
        for (int k = 1; k <= n; ++k)
            agrego_hoja("cont" + QString::number(k), "Hoja " + QString::number(k + 1), 2, 3, k);
    }
    paginas->setCurrentIndex(0);
    aviso_faltantes();
}

void TfrmCamposImpresion::agrego_hoja(const QString &nombre, const QString &titulo, int juego, int tipo, int orden)
{
    Tdatos valores(db_, dbDna_);
    valores.cargo(tipo, GlobCodigoDoc, orden);
    QHash<QString, QStringList> e;
    for (int i = 0; i < valores.Count(); ++i)
        e.insert(valores.get_item(i)->nombre, valores.get_item(i)->datos);
    DatosImpresion_t &j = *datos_impresion[juego];
    // A continuation sheet keeps the values set by hand that it has no entry of.
    j.Relleno(e, tipo == 3, true);
    FuentesRender f;
    f.agrego(&j);
    const PaginaRender pagina(*PlantillaImpresion, f);
    for (const QString &n : pagina.faltantes())
        anoto_faltante("Campo " + n + " de la plantilla \"" + PlantillaImpresion->Nombre + "\" (se muestra vacio)");
    const QImage img = pagina.imagen(kPxPorMm);
    imagenes_ << img;

    auto *hoja = new QWidget;
    hoja->setObjectName(nombre);
    auto *area = new QScrollArea(hoja);
    area->setObjectName("preview" + nombre);
    auto *lienzo = new QLabel;
    lienzo->setPixmap(QPixmap::fromImage(img));
    area->setWidget(lienzo);
    auto *l = new QVBoxLayout(hoja);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(area);
    paginas->addTab(hoja, titulo);
}
