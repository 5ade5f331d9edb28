#pragma once
// The manifest window's top panel: number, direction, company, transport
// mode, the three dates and the days of the trip.
#include <QWidget>

class QComboBox;
class QLineEdit;
class QToolButton;

class panel_mic_cabezal_t : public QWidget {
    Q_OBJECT
public:
    explicit panel_mic_cabezal_t(QWidget *parent = nullptr);

    QLineEdit *numero;
    QComboBox *tipo;
    QComboBox *empresa;
    QToolButton *btnModEmpresa;
    QComboBox *tipotransporte;
    QLineEdit *fecha, *fecha_llegada, *fecha_emision;
    QLineEdit *dias;
};
