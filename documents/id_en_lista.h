#pragma once
// The record that list rows of CRTs, CRT lines and manifests carry, so the
// window or action acting on the selected rows gets their keys back.
#include <QMetaType>
#include <QString>
#include <QTreeWidgetItem>

struct id_en_lista {
    int codigo = 0;         // document code
    int linea = 0;          // CRT line
    int cod_remitente = 0;  // client codes
    int cod_destinatario = 0;
    int saldo = 0;        // 1 while a CRT line keeps a balance
    QString tipoDeBulto;  // package type code
};
Q_DECLARE_METATYPE(id_en_lista)

// Roles of a row's first column: the record, and the "state index" in which
// the listings keep a document code.
constexpr int kRolIdEnLista = Qt::UserRole;
constexpr int kRolIndiceEstado = Qt::UserRole + 1;

inline void pongo_id_en_lista(QTreeWidgetItem *it, const id_en_lista &id)
{
    it->setData(0, kRolIdEnLista, QVariant::fromValue(id));
}

// The record of a row; an empty one when the row has none.
inline id_en_lista id_en_lista_de(const QTreeWidgetItem *it)
{
    return it ? it->data(0, kRolIdEnLista).value<id_en_lista>() : id_en_lista{};
}

inline void pongo_indice_estado(QTreeWidgetItem *it, int codigo) { it->setData(0, kRolIndiceEstado, codigo); }
inline int indice_estado(const QTreeWidgetItem *it) { return it ? it->data(0, kRolIndiceEstado).toInt() : 0; }
