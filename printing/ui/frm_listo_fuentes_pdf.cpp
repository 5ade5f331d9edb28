#include "printing/ui/frm_listo_fuentes_pdf.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/mensajes.h"
#include "printing/lector_pdf.h"

TFrm_ListoFuentesPDF::TFrm_ListoFuentesPDF(QWidget *parent) : QDialog(parent)
{
    setObjectName("Frm_ListoFuentesPDF");
    setWindowTitle("Listo Fuentes en PDF");
    Edit1 = new QLineEdit("c:\\", this);
    Edit1->setObjectName("Edit1");
    Button1 = new QPushButton("Listo Fuentes contenidas en el archivo", this);
    Button1->setObjectName("Button1");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    auto *f = new QFormLayout;
    f->addRow("Camino del Pdf", Edit1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(Button1);
    v->addWidget(ListBox1);
    resize(480, 360);
    connect(Button1, &QPushButton::clicked, this, &TFrm_ListoFuentesPDF::Button1Click);
}

void TFrm_ListoFuentesPDF::Button1Click()
{
    const QString archivo = Edit1->text();
    if (!QFileInfo(archivo).isFile()) {
        muestro_informacion("no se encuentra el archivo " + archivo);
        return;
    }
    ListBox1->clear();
    ListBox1->addItems(fuentes_pdf(archivo));
}
