#pragma once
// The window of the migration from the older table layout: the parts and the
// rows of the current part as two bars, the part's caption and the time left.
// It starts the copy one second after it shows and closes when the copy ends,
// whatever happened; what was and was not copied is then told in a message.
#include <QDialog>
#include <memory>

#include "app/modulo/migracion.h"

class QLabel;
class QProgressBar;
class QTimer;

class TMigracion : public QDialog {
    Q_OBJECT
public:
    TMigracion(DBConn *mic, DBConn *dna, QWidget *parent = nullptr);
    ~TMigracion() override;

    // Arms the timer and shows the window modally; returns when it closed.
    void migracion_de_datos();
    // The timer's one shot: runs the copy and closes the window.
    void Timer1Timer();
    void marco_barra(const AvanceMigracion &a);

    Migracion &logica() { return *migracion_; }
    // What ended the copy before its end (a missing data object); empty when it ran through.
    const QString &error() const { return error_; }

    QLabel *nombre_tabla, *faltan;
    QProgressBar *barra_tabla, *barra_reg;
    QTimer *Timer1;

private:
    std::unique_ptr<Migracion> migracion_;
    QString error_;
};

// What start-up does after the objects were created: runs the migration on a
// database whose clients table was just created and that holds the older
// layout; offers it once to one whose clients table an earlier build created
// without migrating. Records that it ran (or was declined), so it is not
// offered again.
void migro_si_corresponde(DBConn *mic, DBConn *dna, bool clientes_recien_creados);
