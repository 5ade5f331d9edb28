#pragma once
// "Envio de mensajes a aduana": the pending manifests of one own company,
// sent to the customs gateway with "Enviar" (once per opening of the
// window); each row shows its answer, "Ver Detalle" its answer lines, and
// "Imprimir" prints the vouchers of the accepted manifests.
#include <QDialog>
#include <QIcon>
#include <functional>

#include "messaging/resultados_envio.h"

class mic_t;
class QComboBox;
class QCheckBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TenvioWS : public QDialog {
    Q_OBJECT
public:
    // `m` lists the pending manifests; the send loads them into an object of its own.
    explicit TenvioWS(mic_t &m, QWidget *parent = nullptr);

    // Creates the window, shows it modally and releases it.
    static void muestro(mic_t &m);

    // The six row pictures (0 a sheet of paper ... 5 a warning triangle).
    static QIcon imagen(int n);

    // Prints the vouchers of the given manifest keys: by default each one
    // on the default printer; tests put their own here.
    static std::function<void(const QList<int> &)> imprimo_vouchers;

    // For tests and the voucher printer.
    QTreeWidget *lista() const { return lista_; }
    QComboBox *empresa_combo() const { return empresa_; }
    QCheckBox *todos() const { return todos_; }
    QPushButton *boton_enviar() const { return enviar_; }
    QPushButton *boton_imprimir() const { return imprimir_; }
    const ResultadosEnvio &resultados() const { return res_; }

    void empresaChange();
    void todosClick();
    void enviarClick();
    void imprimirClick();
    void VerDetalle1Click();

private:
    void pinto_fila(int fila);

    QTreeWidget *lista_;
    QComboBox *empresa_;
    QCheckBox *todos_;
    QPushButton *enviar_, *imprimir_;
    ResultadosEnvio res_;
    mic_t &mic_;
};
