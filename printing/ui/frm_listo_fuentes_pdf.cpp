/*
 * Shows the fonts of a PDF chosen by path. The path field drives both actions: Elegir starts its
 * chooser from it, writes the picked file back and runs the listing at once, while Button1Click
 * lists whatever path is there, typed or picked.
 */
#include "printing/ui/frm_listo_fuentes_pdf.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "printing/impresion.h"
#include "printing/lector_pdf.h"

TFrm_ListoFuentesPDF::TFrm_ListoFuentesPDF(QWidget *parent) : QDialog(parent)
{
    setObjectName("Frm_ListoFuentesPDF");
    setWindowTitle("Listo Fuentes en PDF");
    // The folder of the program's PDFs, and a chooser to pick the file.
    Edit1 = new QLineEdit(QDir::toNativeSeparators(carpeta_pdf() + "/"), this);
    Edit1->setObjectName("Edit1");
    btnElegir = new QToolButton(this);
    btnElegir->setObjectName("btnElegir");
    btnElegir->setText("...");
    btnElegir->setToolTip("Elegir el archivo PDF");
    Button1 = new QPushButton("Listo Fuentes contenidas en el archivo", this);
    Button1->setObjectName("Button1");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    auto *f = new QFormLayout;
    auto *camino = new QHBoxLayout;
    camino->addWidget(Edit1, 1);
    camino->addWidget(btnElegir);
    f->addRow("Camino del Pdf", camino);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(Button1);
    v->addWidget(ListBox1);
    resize(480, 360);
    connect(Button1, &QPushButton::clicked, this, &TFrm_ListoFuentesPDF::Button1Click);
    connect(btnElegir, &QToolButton::clicked, this, &TFrm_ListoFuentesPDF::Elegir);
}

void TFrm_ListoFuentesPDF::Elegir()
{
    const QFileInfo actual(QDir::fromNativeSeparators(Edit1->text().trimmed()));
    // A folder in the field is used as it is; for anything else its parent folder is taken, so
    // "pdf/a.pdf" opens the chooser in "pdf".
    const QString carpeta = actual.isDir() ? actual.absoluteFilePath() : actual.absolutePath();
    const QString archivo = dialogos().archivo_abrir("Elegir el archivo PDF", carpeta, "Archivos PDF (*.pdf)");
    // An empty name means the chooser was cancelled: path and list stay as they were.
    if (archivo.isEmpty())
        return;
    Edit1->setText(QDir::toNativeSeparators(archivo));
    Button1Click();
}

void TFrm_ListoFuentesPDF::Button1Click()
{
    const QString archivo = Edit1->text();
    // A folder fails this test too, so pressing the button with the initial path gives the
    // message. The test comes before the clear, which keeps the fonts already listed.
    if (!QFileInfo(archivo).isFile()) {
        muestro_informacion("no se encuentra el archivo " + archivo);
        return;
    }
    ListBox1->clear();
    ListBox1->addItems(fuentes_pdf(archivo));
}
