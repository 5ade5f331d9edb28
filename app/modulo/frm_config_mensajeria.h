#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class TGrupoGateway;

// The settings window's messaging page: the message type (machine-wide), the
// way of sending to the customs authority, the ballast-manifest web flag and
// the customs gateway's settings.
class TPaginaMensajeria : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaMensajeria(QWidget *parent = nullptr);
    void cargo();
    void salvo();  // the ballast flag into `config`

    QComboBox *tipo_mensaje, *enviodna;
    QCheckBox *noEnvioWebLastre;
    TGrupoGateway *gateway;
};
