#pragma once
// The line dialog of the CRT window (caption "Linea de Crt"): one goods line
// of the global CRT, written into `linea` on OK; nothing reaches the database.
#include <vector>

#include "core/ui/ventana_registro.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class crt_lin_t;
struct Chequeo;

class Tlin_crt : public TVentanaRegistro {
    Q_OBJECT
public:
    explicit Tlin_crt(QWidget *parent = nullptr);

    crt_lin_t *linea = nullptr;  // set by the caller before showing

    QPlainTextEdit *descripcion;
    QToolButton *nuevo_destino;  // "Descripcion Adicional" (hidden)
    QComboBox *bultos_desc, *bultos_cod;
    QLineEdit *bultos, *bruto, *neto, *valor, *txtValorDeclarado, *edtVolumen;
    QComboBox *monedas;
    QPushButton *BitBtn1, *BitBtn2;

    void cargo_form();
    std::vector<Chequeo> chequeos();
    void BitBtn1Click();
    // The larger description editor.
    void descripcion_adicional();
};

// A text that reads completely as a number (blanks around it allowed, a point
// as decimal separator) and is above 0.
bool numero_positivo(const QString &texto, double *valor = nullptr);
// An empty text (0) or one that reads completely as a number of 0 or more.
bool numero_opcional(const QString &texto, double *valor = nullptr);
