#pragma once
// "Imprimiendo": prints a batch of manifests or CRTs one after another from a
// 500 ms timer after it shows, with the document being printed and the
// progress, and closes itself. An error ends the batch: it is shown, and the
// window closes.
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QProgressBar;
class QTimer;

struct TDocumentoImprimir {
    int codigo = 0;
    int tipo = 0;  // 1 MIC, 2 CRT
    QString Numero;
};

class TDocumentosImprimir {
public:
    TDocumentoImprimir *addItem(int codigo, int TipoDoc, const QString &Numero);
    int Count() const { return int(items_.size()); }
    const TDocumentoImprimir &get_item(int i) const { return items_.at(i); }

private:
    QList<TDocumentoImprimir> items_;
};

class TfrmMandandoAImprimir : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMandandoAImprimir(QWidget *parent = nullptr);

    TDocumentosImprimir lista;
    QString tipo;  // "MIC", "CRT" or "DORSOMIC"
    bool primera = true;

    QLabel *Label1;
    QProgressBar *pb;
    QTimer *Timer1;

    // The positions the progress bar took, in order.
    QList<int> posiciones;

    void Timer1Timer();

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override {}  // the window closes itself

private:
    void imprimo_lista(const std::function<void(int)> &imprimo);
};
