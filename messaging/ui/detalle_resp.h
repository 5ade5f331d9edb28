#pragma once
#include <QDialog>
#include <QList>

#include "messaging/resultados_envio.h"

class QTreeWidget;

// "Detalle de Respuesta": the answer lines of one manifest with their pictures.
class TDetalle_Resp : public QDialog {
    Q_OBJECT
public:
    TDetalle_Resp(const QList<LineaDetalle> &lineas, QWidget *parent = nullptr);
    QTreeWidget *lista() const { return lista_; }

private:
    QTreeWidget *lista_;
};
