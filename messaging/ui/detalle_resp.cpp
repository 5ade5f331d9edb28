#include "messaging/ui/detalle_resp.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "messaging/ui/envio_ws.h"

TDetalle_Resp::TDetalle_Resp(const QList<LineaDetalle> &lineas, QWidget *parent) : QDialog(parent)
{
    setWindowTitle("Detalle de Respuesta");
    auto *v = new QVBoxLayout(this);
    lista_ = new QTreeWidget;
    lista_->setHeaderLabels({"Respuesta"});
    lista_->setRootIsDecorated(false);
    // A line may hold the item's description and its help on lines of their
    // own, and a long warning wraps at the window's width: the column is as
    // wide as the list, and its rows grow as the window narrows. The whole
    // text is also the line's tooltip.
    lista_->setWordWrap(true);
    lista_->setUniformRowHeights(false);
    lista_->setTextElideMode(Qt::ElideNone);
    lista_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista_->header()->setStretchLastSection(true);
    lista_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(lista_->header(), &QHeaderView::sectionResized, lista_, [this] { lista_->doItemsLayout(); });
    for (const LineaDetalle &l : lineas) {
        auto *it = new QTreeWidgetItem(lista_, {l.texto});
        it->setIcon(0, TenvioWS::imagen(l.imagen));
        it->setToolTip(0, l.texto);
    }
    v->addWidget(lista_);
    resize(780, 260);
}
