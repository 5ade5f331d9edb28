#pragma once
// The larger editor of a CRT line's description (caption "Descripcion
// Adicional de Mercaderia").
#include "core/ui/ventana_registro.h"

class QPlainTextEdit;
class QPushButton;

class TfrmDescAdicional : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit TfrmDescAdicional(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;
    QPushButton *btnAceptar, *btnCancelar;
};
