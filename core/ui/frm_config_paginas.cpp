/*
 * Builds the settings pages for folders, printing and credentials, with helpers that pair a
 * control with the setting it shows. Constructors only create and connect controls; cargo fills
 * them and salvo writes them back. Folders, papers and print marks go through Ajuste objects,
 * while the duplicate-client check and the credentials are copied to and from config, a step
 * skipped when config is null. On the print page the paper lists must be filled before
 * arreglo_form settles which of them stay enabled.
 */
#include "core/ui/frm_config_paginas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/config.h"
#include "core/mensajes.h"
#include "core/ui/creo_control.h"

// ------------------------------------------------------------- pagina_config

namespace pagina_config {

QLineEdit *edit(QWidget *padre, const QString &nombre, bool clave)
{
    auto *e = creo_control<QLineEdit>(padre, nombre);
    if (clave)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

QCheckBox *check(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *c = creo_control<QCheckBox>(padre, nombre);
    c->setText(texto);
    return c;
}

QComboBox *lista(QWidget *padre, const QString &nombre)
{
    auto *c = creo_control<QComboBox>(padre, nombre);
    c->setEditable(false);
    return c;
}

QHBoxLayout *boton_a_la_izquierda(QPushButton *b)
{
    auto *h = new QHBoxLayout;
    h->addWidget(b);
    // The stretch after the button takes the spare width, which holds the button at the left.
    h->addStretch();
    return h;
}

void cargo(const std::vector<EditAjuste> &edits, const std::vector<MarcaAjuste> &marcas)
{
    for (const EditAjuste &e : edits)
        e.edit->setText(e.ajuste.guardado());
    for (const MarcaAjuste &m : marcas)
        m.check->setChecked(m.ajuste.marcado());
}

void salvo(const std::vector<EditAjuste> &edits, const std::vector<MarcaAjuste> &marcas, bool recorto)
{
    // Trimming affects what is stored, not the edit, which goes on showing the blanks until it is
    // loaded again.
    for (const EditAjuste &e : edits)
        e.ajuste.grabo_texto(recorto ? e.edit->text().trimmed() : e.edit->text());
    for (const MarcaAjuste &m : marcas)
        m.ajuste.grabo_marca(m.check->isChecked());
}

}  // namespace pagina_config

using namespace pagina_config;

// ---------------------------------------------------------------- Directorios

TPaginaDirectorios::TPaginaDirectorios(QWidget *parent) : QWidget(parent)
{
    setObjectName("tsDirectorios");
    auto *g = new QGridLayout(this);
    // fila returns the edit and hands the button back through its last argument, so both members
    // are set by one call.
    envio = fila(g, 0, "Envio:", "envio", "SpeedButton1", "Seleccione Directorio de Envios", SpeedButton1);
    recep = fila(g, 1, "Recepcion:", "recep", "SpeedButton2", "Seleccione Directorio de Recepcion", SpeedButton2);
    temporal = fila(g, 2, "Temporal", "temporal", "SpeedButton3", "Seleccione Directorio temporal", SpeedButton3);
    txtPDF = fila(g, 3, "PDF", "txtPDF", "btnPDF", "Seleccione Directorio PDF", btnPDF);
    txtDirImportacion = fila(g, 4, "Importacion", "txtDirImportacion", "btnDirImportacion",
                             "Seleccione Directorio de importacion", btnDirImportacion);
    chkVerficoCliDuplicado = check(this, "chkVerficoCliDuplicado", "Verificar clientes duplicados");
    // Starting at column 1 and spanning two columns lines the check box up with the edits rather
    // than with their labels.
    g->addWidget(chkVerficoCliDuplicado, 5, 1, 1, 2);
    // Row 6 is empty; its stretch takes the spare height and keeps the other rows together at the
    // top.
    g->setRowStretch(6, 1);
}

// Builds one grid row of label, edit and "..." button. Inside it, fila is the row number and boton
// is the object name of the button, not a function.
QLineEdit *TPaginaDirectorios::fila(QGridLayout *g, int fila, const QString &etiqueta, const QString &nombre,
                                    const QString &boton, const QString &titulo_dialogo, QToolButton *&btn)
{
    auto *e = edit(this, nombre);
    auto *l = new QLabel(etiqueta, this);
    l->setBuddy(e);
    btn = creo_control<QToolButton>(this, boton);
    btn->setText("...");
    g->addWidget(l, fila, 0);
    g->addWidget(e, fila, 1);
    g->addWidget(btn, fila, 2);
    // The folder chooser opens at the edit's folder; a chosen folder replaces it.
    connect(btn, &QToolButton::clicked, this, [e, titulo_dialogo] {
        const QString dir = dialogos().directorio(titulo_dialogo, e->text());
        // An empty result leaves the current folder in place.
        if (!dir.isEmpty())
            e->setText(dir);
    });
    return e;
}

// Both cargo and salvo take their pairs from here, so a folder is loaded from and stored to the
// same setting. Each pair holds a reference to its setting, which must outlive the vector.
std::vector<EditAjuste> TPaginaDirectorios::carpetas() const
{
    return {{envio, ajustes::DIR_OUT},
            {recep, ajustes::DIR_IN},
            {temporal, ajustes::DIR_TEMP},
            {txtPDF, ajustes::DIR_PDF},
            {txtDirImportacion, ajustes::DIR_IMPORTACION}};
}

void TPaginaDirectorios::cargo()
{
    pagina_config::cargo(carpetas());
    // Without a config the box is shown unticked.
    chkVerficoCliDuplicado->setChecked(config && config->verifico_cliDuplicados);
}

void TPaginaDirectorios::salvo()
{
    // Stored as checked: without the blanks around the folder.
    pagina_config::salvo(carpetas(), {}, true);
    // Unlike the folders, this value is not written through an Ajuste; it is just assigned to
    // config.
    if (config)
        config->verifico_cliDuplicados = chkVerficoCliDuplicado->isChecked();
}

// ------------------------------------------------------------------ Impresion

namespace {

// Each document's check box and paper list, with their settings.
struct HojaDocumento {
    QCheckBox *chk;
    QComboBox *cbo;
    // ajusto records whether the print is adjusted and hoja the paper code; salvo writes the two
    // together so that they agree.
    const Ajuste &ajusto;
    const Ajuste &hoja;
};

}  // namespace

TPaginaImpresion::TPaginaImpresion(QWidget *parent) : QWidget(parent)
{
    setObjectName("tsImpresion");
    auto *g = new QGridLayout(this);
    chkHojaMic = check(this, "chkHojaMic", "Ajustar MIC a hoja: ");
    cboHojaMic = lista(this, "cboHojaMic");
    chkHojaCrt = check(this, "chkHojaCrt", "Ajustar CRT a hoja:");
    cboHojaCRT = lista(this, "cboHojaCRT");
    chkPreguntoArmado =
        check(this, "chkPreguntoArmado", QStringLiteral("Solicitar confirmación para rearmar impresión."));
    g->addWidget(chkHojaMic, 0, 0);
    g->addWidget(cboHojaMic, 0, 1);
    g->addWidget(chkHojaCrt, 1, 0);
    g->addWidget(cboHojaCRT, 1, 1);
    g->addWidget(chkPreguntoArmado, 2, 0, 1, 2);
    g->setRowStretch(3, 1);
    // toggled is emitted by setChecked as well as by a click, which is why cargo blocks these two
    // boxes while it ticks them.
    connect(chkHojaMic, &QCheckBox::toggled, this, &TPaginaImpresion::arreglo_form);
    connect(chkHojaCrt, &QCheckBox::toggled, this, &TPaginaImpresion::arreglo_form);
}

void TPaginaImpresion::Cargo_Combos()
{
    auto lleno = [](QComboBox *c, const Ajuste &hoja) {
        // Emptying first lets the page be loaded again without repeating the papers.
        c->clear();
        for (const HojaPapel &h : kHojas)
            c->addItem(h.nombre, h.codigo);
        bool ok = false;
        const int codigo = hoja.entero(&ok);
        // The search is by code, not by position: a stored 9 finds "A4" at index 1. A code outside
        // kHojas gives -1 from findData, and a value that does not read as a number also selects
        // nothing.
        c->setCurrentIndex(ok ? c->findData(codigo) : -1);
    };
    lleno(cboHojaMic, ajustes::HOJA_MIC);
    lleno(cboHojaCRT, ajustes::HOJA_CRT);
}

void TPaginaImpresion::arreglo_form()
{
    for (auto [chk, cbo] : {std::pair{chkHojaMic, cboHojaMic}, std::pair{chkHojaCrt, cboHojaCRT}}) {
        // Unticking forgets the paper: when the box is ticked again the list is enabled but has
        // nothing selected.
        if (!chk->isChecked())
            cbo->setCurrentIndex(-1);
        cbo->setEnabled(chk->isChecked());
    }
}

void TPaginaImpresion::cargo()
{
    // The blockers last until the end of the method. Without them, a tick changed by the load
    // would run arreglo_form before the lists are filled.
    const QSignalBlocker b1(chkHojaMic), b2(chkHojaCrt);
    // The qualified name is needed because a plain cargo would find this method, which takes no
    // arguments.
    pagina_config::cargo({}, {{chkHojaMic, ajustes::AJUSTO_MIC},
                              {chkHojaCrt, ajustes::AJUSTO_CRT},
                              {chkPreguntoArmado, ajustes::PREGUNTO_ARMADO}});
    // The lists are filled after the ticks are set and before arreglo_form, which then clears the
    // paper just selected for a document whose box is not ticked.
    Cargo_Combos();
    arreglo_form();
}

void TPaginaImpresion::salvo()
{
    const HojaDocumento hojas[] = {{chkHojaMic, cboHojaMic, ajustes::AJUSTO_MIC, ajustes::HOJA_MIC},
                                   {chkHojaCrt, cboHojaCRT, ajustes::AJUSTO_CRT, ajustes::HOJA_CRT}};
    for (const HojaDocumento &h : hojas) {
        // A ticked box with no paper chosen counts as no adjustment. Ticked with "A4" stores the
        // mark and 9; ticked with nothing selected stores the mark off and 0.
        const bool con_hoja = h.chk->isChecked() && h.cbo->currentIndex() >= 0;
        h.ajusto.grabo_marca(con_hoja);
        // No entry of kHojas has code 0, so on the next load it selects nothing.
        h.hoja.grabo_entero(con_hoja ? h.cbo->currentData().toInt() : 0);
    }
    pagina_config::salvo({}, {{chkPreguntoArmado, ajustes::PREGUNTO_ARMADO}});
}

// --------------------------------------------------------------------- Zezezi

TPaginaZezezi::TPaginaZezezi(QWidget *parent) : QWidget(parent)
{
    setObjectName("tsZezezi");
    auto *f = new QFormLayout(this);
    txtUsuarioZezezi = edit(this, "txtUsuarioZezezi");
    f->addRow("Usuario:", txtUsuarioZezezi);
    // The third argument hides the typed characters on screen; text() still returns them as typed.
    txtContrasenaZezezi = edit(this, "txtContrasenaZezezi", true);
    f->addRow(QStringLiteral("Contraseña:"), txtContrasenaZezezi);
    btnProxy = creo_control<QPushButton>(this, "btnProxy");
    btnProxy->setText("Proxy");
    // A row added as a layout alone spans both the label and the field columns.
    f->addRow(boton_a_la_izquierda(btnProxy));
}

void TPaginaZezezi::cargo()
{
    if (!config)
        return;
    txtUsuarioZezezi->setText(config->userDna);
    txtContrasenaZezezi->setText(config->pwdDna);
}

void TPaginaZezezi::salvo()
{
    if (!config)
        return;
    // Both values are copied as typed, blanks included, unlike the folders, which are trimmed.
    config->userDna = txtUsuarioZezezi->text();
    config->pwdDna = txtContrasenaZezezi->text();
}
