#pragma once
// The manifest window's CRT area: the companies and CRTs with balance, the
// chosen CRT's lines (dragged onto the allocated lines, or double-clicked or
// taken with Enter) and the allocated
// lines with their menu. Works on the manifest and the CRT it is given (the
// CRT reads the balances and is the one "Modificar CRT" edits); nothing is
// written to the manifest tables here.
#include <QTreeWidget>
#include <QWidget>

#include "documents/ui/panel_documento.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class Mic_CRT_t;
class Mic_linea_t;
class crt_t;
class mic_t;

// The allocated lines: accepts the drop of a `lista` row with balance.
class lista_lineas_t : public QTreeWidget {
    Q_OBJECT
public:
    explicit lista_lineas_t(QTreeWidget *origen, QWidget *parent = nullptr);
    // Whether a drag from `origen` may end here: its selected row keeps a balance.
    bool acepto_arrastre(const QObject *fuente) const;

signals:
    void soltada();

protected:
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    QTreeWidget *origen_;
};

class panel_mic_crts_t : public QWidget, public PanelDocumento<mic_t> {
    Q_OBJECT
public:
    panel_mic_crts_t(mic_t &m, crt_t &c, QWidget *parent = nullptr);

    QComboBox *empresa_crt, *crts;
    QTreeWidget *lista;
    lista_lineas_t *lineas;
    // Shown when no CRT of any company has a line with balance.
    QLabel *sin_saldo;
    QMenu *menuPopup;
    QAction *Modificar2, *Eliminar2, *ModificarCRT1, *numera_manual, *NumerarManualLinea1, *Numerada1, *NoNUmerada1,
        *QuemarTodo1, *Imagenes1;

    // The companies with CRTs with balance (read once per window), that
    // company selected (none when it owns none), then the company change
    // when the CRT list is not already that company's.
    void cargo_empresas(const QString &nombre_empresa);
    // The company of the window's manifest. Until the CRT area is first used
    // (a click, the focus or the wheel on either list) nothing is read: both
    // lists are read then, as `cargo_empresas` reads them; once read, a new
    // company lists its CRTs at once.
    void elijo_empresa(const QString &nombre_empresa);
    void cambio_empresa();
    void cambio_crt();
    // The allocation of the selected `lista` row (the drop); a line the
    // manifest already holds is named in a message and not allocated again.
    void asigno_linea();
    // A double click or Enter on `lista`: the allocation of the selected
    // row when it keeps a balance, as a drop.
    void afecto_elegida();
    // Rebuilds the allocated lines list; emits `mostradas`.
    void mostrar_crt_afectados();
    // The allocated lines, and the image menu of a registered manifest.
    void muestro(const mic_t &m) override;
    // The lines are allocated on the manifest itself: nothing to read back.
    void leo(mic_t &) const override {}

    // The CRT entry and the allocation of a `lineas` row; null when missing.
    Mic_CRT_t *entrada_de(const QTreeWidgetItem *fila) const;
    Mic_linea_t *linea_de(const QTreeWidgetItem *fila) const;

    void modifico_linea();
    void elimino_linea();
    // "Modificar CRT": the CRT window on the entry's CRT (saved there on OK).
    void modifico_crt();
    void numero_manual();
    void marco_linea(bool numerada);
    // The image window of the entry's CRT over all its manifests, and the
    // older per-entry image window.
    void imagenes();
    void imagenes_viejas();

signals:
    // After every rebuild of the allocated lines, with their count.
    void mostradas(int filas);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    mic_t &mic_;
    crt_t &crt_;
    void pinto_sin_saldo();
    // Reads the lists `elijo_empresa` left pending.
    void leo_pendiente();
    QString empresa_pendiente_;
    bool pendiente_ = false;
    bool empresas_leidas_ = false;
    int empresa_listada_ = -1;  // the company whose CRTs `crts` lists
};
