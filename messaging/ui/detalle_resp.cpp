#include "messaging/ui/detalle_resp.h"

#include <QTreeWidget>
#include <QVBoxLayout>

#include "messaging/ui/envio_ws.h"

TDetalle_Resp::TDetalle_Resp(const QList<LineaDetalle> &lineas, QWidget *parent) : QDialog(parent)
{
    setWindowTitle("Detalle de Respuesta");
    auto *v = new QVBoxLayout(this);
    lista_ = new QTreeWidget;
    lista_->setHeaderLabels({"Respuesta"});
    lista_->setColumnWidth(0, 755);
    lista_->setRootIsDecorated(false);
    // A line may hold the item's description and its help on lines of their
    // own, and a long help wraps.
    lista_->setWordWrap(true);
    lista_->setUniformRowHeights(false);
    lista_->setTextElideMode(Qt::ElideNone);
    for (const LineaDetalle &l : lineas) {
        auto *it = new QTreeWidgetItem(lista_, {l.texto});
        it->setIcon(0, TenvioWS::imagen(l.imagen));
    }
    v->addWidget(lista_);
    resize(780, 260);
}
