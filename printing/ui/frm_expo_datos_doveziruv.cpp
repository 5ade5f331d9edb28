/*
 * Lets the user pick a folder and runs the master data export into it, directly inside the click
 * on Aceptar. okClick checks the folder, connects the exporter's callbacks to the six progress
 * bars and the window, and then starts the export. The dialog closes as accepted only after a
 * successful export; on a std::runtime_error it stays open with the message shown, so the user can
 * try again.
 */
#include "printing/ui/frm_expo_datos_doveziruv.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/dbconn.h"
#include "core/mensajes.h"
#include "core/ui/controles.h"
#include "printing/exportacion_datos.h"
#include "printing/ui/lista_listado.h"

TfrmExpoDatosDoveziruv::TfrmExpoDatosDoveziruv(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmExpoDatosDoveziruv");
    setWindowTitle("Exportacion de Datos");
    edtDestino = edit_texto(this, "edtDestino");
    btnRuta = creo_control<QToolButton>(this, "btnRuta");
    btnRuta->setText("...");
    auto *v = new QVBoxLayout(this);
    auto *destino = new QHBoxLayout;
    destino->addWidget(new QLabel("Destino:", this));
    destino->addLayout(con_boton(edtDestino, btnRuta));
    v->addLayout(destino);
    auto *g = new QGridLayout;
    // Each cell of the layout takes two grid rows, the title above and its bar below. "Semis", at
    // fila 2 and col 1, has its title in grid row 4 and its bar in row 5.
    const auto barra = [&](const char *nombre, const char *titulo, int fila, int col) {
        auto *b = creo_control<QProgressBar>(this, nombre);
        b->setRange(0, 100);
        b->setValue(0);
        g->addWidget(new QLabel(titulo, this), fila * 2, col);
        g->addWidget(b, fila * 2 + 1, col);
        return b;
    };
    barra_clientes = barra("barra_clientes", "Clientes", 0, 0);
    barra_camiones = barra("barra_camiones", "Camiones", 0, 1);
    barra_choferes = barra("barra_choferes", "Choferes", 1, 0);
    barra_propietarios = barra("barra_propietarios", "Propietarios", 1, 1);
    barra_empresas = barra("barra_empresas", "Empresas", 2, 0);
    barra_semis = barra("barra_semis", "Semis", 2, 1);
    v->addLayout(g);
    ok = boton(this, "ok", "Aceptar");
    auto *abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(ok);
    v->addLayout(abajo);
    resize(543, 270);
    connect(btnRuta, &QToolButton::clicked, this, &TfrmExpoDatosDoveziruv::btnRutaClick);
    connect(ok, &QPushButton::clicked, this, &TfrmExpoDatosDoveziruv::okClick);
}

void TfrmExpoDatosDoveziruv::btnRutaClick()
{
    const QString d = dialogos().directorio("Seleccione Directorio para guardar", edtDestino->text());
    // An empty answer leaves the destination already typed untouched.
    if (!d.isEmpty())
        edtDestino->setText(QDir::toNativeSeparators(d));
}

void TfrmExpoDatosDoveziruv::okClick()
{
    const QString carpeta = edtDestino->text();
    if (carpeta.isEmpty()) {
        muestro_error("El campo destino no puede estar vacio");
        edtDestino->setFocus();
        return;
    }
    // The check is made on the path carpeta_destino derives from the text, while exportar_Datos
    // receives the text as typed.
    if (!QDir(TExportacionDatos::carpeta_destino(carpeta)).exists()) {
        muestro_error("El directorio destino ingresador no existe");
        edtDestino->setFocus();
        return;
    }
    // The exporter's Barra value is used as the index into this array, so the order here must
    // follow the values of that enumeration. A new kind of record needs its bar added at the
    // matching position.
    QProgressBar *barras[] = {barra_clientes,     barra_camiones, barra_choferes,
                              barra_propietarios, barra_empresas, barra_semis};
    TExportacionDatos x(dbMic);
    x.avance = [&](TExportacionDatos::Barra b, int pct) { barras[b]->setValue(pct); };
    // The export keeps this slot busy, so repaint draws the window at once instead of waiting for
    // the event loop, as update would.
    x.tras_empresa = [this] { repaint(); };
    ok->setEnabled(false);
    QString ruta;
    try {
        // Lives only inside the try block: it is destroyed before the handlers run and before the
        // success message appears.
        CursorEspera c;
        ruta = x.exportar_Datos(carpeta);
    } catch (const std::runtime_error &e) {
        ok->setEnabled(true);
        muestro_error(QString::fromStdString(e.what()));
        return;
    } catch (...) {
        // Other exceptions are not reported here, but the button is enabled again before they
        // travel on.
        ok->setEnabled(true);
        throw;
    }
    ok->setEnabled(true);
    muestro_informacion("Se exportaron los datos en:\n" + QDir::toNativeSeparators(ruta));
    accept();
}
