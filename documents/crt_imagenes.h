#pragma once
// The older per-line image records of a CRT (TR600126).
#include <QString>
#include <memory>
#include <vector>

#include "core/campos.h"

struct imagen_lin_crt_t {
    int crt = 0;
    int linea = 0;
    int orden = 0;
    int imagen = 0;
    int secuencial = 0;
    int estado = 0;
    QString operacion;
    int numerado = 0;
};

class imagenes_lin_crt_t {
public:
    // A new entry with every field 0 or empty.
    imagen_lin_crt_t *add();
    void inicializar() { items_.clear(); }
    int Count() const { return int(items_.size()); }
    imagen_lin_crt_t *get_item(int i) const;
    // First entry with that image number; nullptr when none.
    imagen_lin_crt_t *get_item_por_imagen(int num) const;
    // First entry with that image number and operacion "A".
    imagen_lin_crt_t *get_item_por_ult_alta(int num) const;
    imagen_lin_crt_t *add_img_por_ult_alta(int num);

private:
    imagen_lin_crt_t *nueva(int num);
    std::vector<std::unique_ptr<imagen_lin_crt_t>> items_;
};

// The image record's columns (TR600126), in the table's order: rows go in
// without a column list.
const Campos<imagen_lin_crt_t> &campos_crt_imagenes();

// The look-up index of the image records by CRT and line (TR600126X01), made
// when missing on a new or an older table. The CRT's code is a late column of
// the table, so the index goes once the table has all its columns: call it
// after the table's preparo(). Every statement on the table looks rows up by
// codcrt (and linea). An index that cannot be made leaves the table usable.
void completo_indice_imagenes(TVlxQuery &q);
