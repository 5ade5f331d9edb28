#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

// The about box: the program's version and the maker's details; a double
// click on the picture shows the database driver setting and the
// workstation's external address as the maker's web service sees it.
class Tacerca_carv : public QDialog {
    Q_OBJECT
public:
    explicit Tacerca_carv(QWidget *parent = nullptr);

    // Every activation: the link is armed again, the version shown, and the
    // external address asked for once the box has painted.
    void FormActivate();
    // Opens the maker's web address; once per activation.
    void Label6Click();
    void Image2DblClick();
    // Asks the maker's web service for the external address ("-" when it
    // cannot be had). Waits at most a few seconds.
    void pido_ip();

    QLabel *Label5, *Label6, *Image2, *Label16, *Label7, *Label17, *dir_ip;
    QGroupBox *GroupBox1;
    QPushButton *BitBtn1;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    void link_armado(bool armado);
    bool ip_pendiente_ = false;
};
