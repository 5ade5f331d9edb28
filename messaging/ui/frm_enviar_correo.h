#pragma once
// "Envio de Vouchers via mail": the user picks the sending account, the
// recipient, a period and a company, checks registered manifests and mails
// their vouchers, one after another in list order, as one HTML attachment
// through the desktop's mail program.
#include <QDialog>
#include <QList>

class mic_t;
class QComboBox;
class QPushButton;
class TListViewEx;

class TfrmEnviarCorreo : public QDialog {
    Q_OBJECT
public:
    // `m`: the manifest object the window works on.
    explicit TfrmEnviarCorreo(mic_t &m, QWidget *parent = nullptr);

    // The registered manifests of the recipient's customs office, the
    // chosen company and period, by number, unchecked.
    void refresco();
    // Builds the checked manifests' vouchers into "temp.html" of the
    // temporary folder and hands it to the mail program; the window closes
    // once the mail program took it. A missing account or recipient, no
    // manifest checked, a voucher that cannot be built or a mail that
    // cannot be handed over: the reason in an error box, the window stays.
    void EnviarClick();
    // The mail of those manifests' vouchers handed to the mail program;
    // raises what failed.
    void envio(const QList<int> &claves);

    QComboBox *de, *para, *fecha, *empresas;
    TListViewEx *lista;
    QPushButton *btnEnviar, *btnCancelar;
    // Where "temp.html" is written (the configured temporary folder).
    QString carpeta;

private:
    mic_t &mic_;
};
