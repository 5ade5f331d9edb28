#pragma once
// The manifest window's "Documento Precedente" tab: the kind of previous
// document and, by it, the previous manifest's or the GEX's data.
#include <QWidget>

#include "documents/ui/panel_documento.h"

class QComboBox;
class QLineEdit;
class mic_t;

class panel_mic_doc_pre_t : public QWidget, public PanelDocumento<mic_t> {
    Q_OBJECT
public:
    // The previous manifest's deposit ("Recinto") is kept in 4 characters.
    static constexpr int kLargoRecinto = 4;

    explicit panel_mic_doc_pre_t(QWidget *parent = nullptr);

    QComboBox *tipo_doc_pre;
    QWidget *panel_doc_pre_manif, *panel_doc_pre_gex;
    QComboBox *tipo_transp_pre, *tipo_mic_doc_pre;
    QLineEdit *nro_mic_doc_pre, *recinto_doc_pre, *fecha_doc_pre, *gex_doc_pre;

    // Index 0 hides both panels, 1 shows the manifest's, 2 the GEX's.
    void cambio_tipo();

    void muestro(const mic_t &m) override;
    void leo(mic_t &m) const override;

signals:
    // A field of the preceding document changed.
    void cambio();
};
