/*
 * Lays out the freight split as one row per leg and moves it between the fields, a DesgloseFlete
 * and a CRT. The arithmetic sits in calculo_importes and recalculo_porcentajes: a button handler
 * reads the fields into a DesgloseFlete, passes it on with the total from the flete callback, then
 * writes the result back or shows the returned message. Loading a CRT reuses the amounts handler,
 * so the callback must already give the right total by then. Index 0 is the crossing leg, 1 the
 * national and 2 the international, in reading and writing alike.
 */
#include "documents/ui/panel_crt_flete.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/mensajes.h"
#include "core/numeros.h"
#include "core/ui/chequeo_tecleo.h"
#include "core/ui/controles.h"
#include "documents/crt.h"
#include "documents/ui/campos_crt.h"

namespace {

// A payer pair: ticking one unticks the other.
void excluyentes(QCheckBox *a, QCheckBox *b)
{
    // Unticking the partner makes it emit toggled(false), which its own handler ignores, so the
    // pair settles without looping. Unticking a box leaves the partner alone, so a leg may have no
    // payer at all.
    QObject::connect(a, &QCheckBox::toggled, b, [b](bool on) {
        if (on)
            b->setChecked(false);
    });
    QObject::connect(b, &QCheckBox::toggled, a, [a](bool on) {
        if (on)
            a->setChecked(false);
    });
}

}  // namespace

Panel_crt_flete::Panel_crt_flete(QWidget *parent) : QGroupBox("Desglose de Flete", parent)
{
    setObjectName("desglose_flete");
    setToolTip("Campo 15 del Crt");
    edtPorCru = edit_numero(this, "edtPorCru");
    edtporNac = edit_numero(this, "edtporNac");
    edtporInt = edit_numero(this, "edtporInt");
    edtValCru = edit_numero(this, "edtValCru");
    edtValNac = edit_numero(this, "edtValNac");
    edtValInt = edit_numero(this, "edtValInt");
    SpeedButton4 = boton(this, "SpeedButton4", "Calcular");
    recalculo_porc = boton(this, "recalculo_porc", "Calcular");
    FijoCru = casilla(this, "FijoCru", QString());
    FijoNac = casilla(this, "FijoNac", QString());
    Fijoint = casilla(this, "Fijoint", QString());
    chkOrigenCru = casilla(this, "chkOrigenCru", QString());
    chkDestinoCru = casilla(this, "chkDestinoCru", QString());
    chkOrigenNac = casilla(this, "chkOrigenNac", QString());
    chkDestinoNac = casilla(this, "chkDestinoNac", QString());
    chkOrigenLim = casilla(this, "chkOrigenLim", QString());
    chkDestinoLim = casilla(this, "chkDestinoLim", QString());
    for (QLineEdit *e : {edtPorCru, edtporNac, edtporInt})
        e->setMaximumWidth(70);
    for (QLineEdit *e : {edtValCru, edtValNac, edtValInt})
        e->setMaximumWidth(150);
    for (QLineEdit *e : {edtPorCru, edtporNac, edtporInt, edtValCru, edtValNac, edtValInt})
        e->setAlignment(Qt::AlignRight);

    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel("Porcentajes"), 0, 1);
    g->addWidget(new QLabel("Importes"), 0, 2);
    g->addWidget(new QLabel("Fijar"), 0, 3);
    g->addWidget(new QLabel("Pagadero en"), 0, 4, 1, 2, Qt::AlignHCenter);
    g->addWidget(new QLabel("Origen"), 1, 4, Qt::AlignHCenter);
    g->addWidget(new QLabel("Destino"), 1, 5, Qt::AlignHCenter);
    const struct {
        const char *texto;
        QLineEdit *por, *val;
        QCheckBox *fijo, *origen, *destino;
    } filas[] = {{"Cruce ", edtPorCru, edtValCru, FijoCru, chkOrigenCru, chkDestinoCru},
                 {"Nacional ", edtporNac, edtValNac, FijoNac, chkOrigenNac, chkDestinoNac},
                 {"Internacional ", edtporInt, edtValInt, Fijoint, chkOrigenLim, chkDestinoLim}};
    // The headings take rows 0 and 1, so the legs fall on rows 2 to 4 and the buttons on row 5,
    // each under the column it calculates from.
    int r = 2;
    for (const auto &f : filas) {
        g->addWidget(new QLabel(f.texto), r, 0);
        g->addWidget(f.por, r, 1);
        g->addWidget(f.val, r, 2);
        g->addWidget(f.fijo, r, 3, Qt::AlignHCenter);
        g->addWidget(f.origen, r, 4, Qt::AlignHCenter);
        g->addWidget(f.destino, r, 5, Qt::AlignHCenter);
        // Must stay ahead of the connections that emit the international signals: Qt runs slots in
        // connection order, so the opposite payer box is already off when the window hears of the
        // new one.
        excluyentes(f.origen, f.destino);
        // A fixed leg's fields cannot be typed into.
        connect(f.fijo, &QCheckBox::toggled, this, [f](bool on) {
            // The row is captured by copy because filas is gone once the constructor returns.
            // Disabling stops only the typing; setText from the calculations and from loading
            // still changes these fields.
            f.por->setEnabled(!on);
            f.val->setEnabled(!on);
        });
        ++r;
    }
    g->addWidget(SpeedButton4, r, 1);
    g->addWidget(recalculo_porc, r, 2);
    g->setColumnStretch(6, 1);

    connect(chkOrigenLim, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            emit internacional_en_origen();
    });
    connect(chkDestinoLim, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            emit internacional_en_destino();
    });
    connect(SpeedButton4, &QPushButton::clicked, this, &Panel_crt_flete::SpeedButton4Click);
    connect(recalculo_porc, &QPushButton::clicked, this, &Panel_crt_flete::recalculo_porcClick);
}

DesgloseFlete Panel_crt_flete::leo() const
{
    DesgloseFlete d;
    d.porcentaje = {leo_numero_tecleado(edtPorCru->text()), leo_numero_tecleado(edtporNac->text()),
                    leo_numero_tecleado(edtporInt->text())};
    d.importe = {leo_numero_tecleado(edtValCru->text()), leo_numero_tecleado(edtValNac->text()),
                 leo_numero_tecleado(edtValInt->text())};
    d.fijo = {FijoCru->isChecked(), FijoNac->isChecked(), Fijoint->isChecked()};
    return d;
}

void Panel_crt_flete::muestro(const DesgloseFlete &d)
{
    edtPorCru->setText(campos_crt::porcentaje(d.porcentaje[0]));
    edtporNac->setText(campos_crt::porcentaje(d.porcentaje[1]));
    edtporInt->setText(campos_crt::porcentaje(d.porcentaje[2]));
    edtValCru->setText(campos_crt::importe(d.importe[0]));
    edtValNac->setText(campos_crt::importe(d.importe[1]));
    edtValInt->setText(campos_crt::importe(d.importe[2]));
}

void Panel_crt_flete::SpeedButton4Click()
{
    DesgloseFlete d = leo();
    // A callback that was not set counts as a total of 0. An empty message means that d now holds
    // the amounts; otherwise the fields keep what they showed.
    const QString m = calculo_importes(flete ? flete() : 0, d);
    if (m.isEmpty()) {
        // Only the amounts are written back, so the percentages stay exactly as typed.
        edtValCru->setText(campos_crt::importe(d.importe[0]));
        edtValNac->setText(campos_crt::importe(d.importe[1]));
        edtValInt->setText(campos_crt::importe(d.importe[2]));
    } else if (!cargando) {
        muestro_error(m);
    }
}

void Panel_crt_flete::recalculo_porcClick()
{
    DesgloseFlete d = leo();
    // d is changed in place, so it can hold new percentages even when a message comes back.
    // Comparing it with a fresh reading of the fields tells whether there is something to show.
    const QString m = recalculo_porcentajes(flete ? flete() : 0, d);
    // The fixed legs' percentages are shown even when a later step stops.
    if (m.isEmpty() || d.porcentaje != leo().porcentaje)
        muestro(d);
    // Comes after the fields are updated, so the user sees the partial result behind the message.
    // The cargando flag is not consulted, as loading a CRT does not pass through here.
    if (!m.isEmpty())
        muestro_error(m);
}

// Loads in three steps that depend on their order: percentages, amounts calculated from them, then
// payer boxes with the stored amounts. The "Fijar" boxes are left as they are.
void Panel_crt_flete::muestro(const crt_t &c)
{
    using campos_crt::importe;
    edtPorCru->setText(campos_crt::porcentaje(c.porc_cruce));
    edtporNac->setText(campos_crt::porcentaje(c.porc_nacional));
    edtporInt->setText(campos_crt::porcentaje(c.porc_internacional));
    // Reads the percentages back from the fields just set. It must run before the stored amounts
    // are written below, or it would replace them with calculated ones.
    SpeedButton4Click();
    // Destination goes before origin on each leg, so if a CRT has both flags set, ticking origin
    // last unticks destination and origin wins. A box already in the wanted state emits nothing,
    // so the international signals go out only on a real change.
    chkDestinoCru->setChecked(c.pagdestinocru);
    chkOrigenCru->setChecked(c.pagorigencru);
    chkDestinoNac->setChecked(c.pagdestinonac);
    chkOrigenNac->setChecked(c.pagorigennac);
    chkDestinoLim->setChecked(c.pagdestinoint);
    chkOrigenLim->setChecked(c.pagorigenint);
    // The stored amount replaces the calculated one only where a payer is ticked; a leg without
    // payer keeps the calculated amount.
    if (chkDestinoCru->isChecked())
        edtValCru->setText(importe(c.val_cru_dest));
    if (chkOrigenCru->isChecked())
        edtValCru->setText(importe(c.val_cru_or));
    if (chkOrigenNac->isChecked())
        edtValNac->setText(importe(c.val_nac_or));
    if (chkDestinoNac->isChecked())
        edtValNac->setText(importe(c.val_nac_dest));
    if (chkOrigenLim->isChecked())
        edtValInt->setText(importe(c.val_int_or));
    if (chkDestinoLim->isChecked())
        edtValInt->setText(importe(c.val_int_dest));
}

void Panel_crt_flete::leo(crt_t &c) const
{
    using campos_crt::numero_de;
    c.porc_cruce = numero_de(edtPorCru);
    c.porc_nacional = numero_de(edtporNac);
    c.porc_internacional = numero_de(edtporInt);
    c.pagorigencru = chkOrigenCru->isChecked();
    c.pagdestinocru = chkDestinoCru->isChecked();
    c.pagorigennac = chkOrigenNac->isChecked();
    c.pagdestinonac = chkDestinoNac->isChecked();
    c.pagorigenint = chkOrigenLim->isChecked();
    c.pagdestinoint = chkDestinoLim->isChecked();

    // Leg amounts on the payer's side; a leg without payer keeps what it had.
    const auto tramo = [](bool origen, bool destino, double valor, double &o, double &d) {
        // The side that does not pay is cleared so that one amount is never held twice. A leg of
        // 150 paid at origin ends with 150 at origin and 0 at destination, whatever was there
        // before.
        if (destino) {
            d = valor;
            o = 0;
        } else if (origen) {
            o = valor;
            d = 0;
        }
    };
    // Uses the payer flags copied into c above, so those assignments have to come first.
    tramo(c.pagorigencru, c.pagdestinocru, numero_de(edtValCru), c.val_cru_or, c.val_cru_dest);
    tramo(c.pagorigennac, c.pagdestinonac, numero_de(edtValNac), c.val_nac_or, c.val_nac_dest);
    tramo(c.pagorigenint, c.pagdestinoint, numero_de(edtValInt), c.val_int_or, c.val_int_dest);
}

std::vector<Chequeo> Panel_crt_flete::chequeos() const
{
    const struct {
        QLineEdit *e;
        const char *caption, *mensaje;
    } campos[] = {
        {edtPorCru, "Porcentaje Cruce", "El porcentaje de cruce no es un numero valido"},
        {edtporNac, "Porcentaje Nacional", "El porcentaje nacional no es un numero valido"},
        {edtporInt, "Porcentaje Internacional", "El porcentaje internacional no es un numero valido"},
        {edtValCru, "Importe Cruce", "El valor de cruce no es un numero valido"},
        {edtValNac, "Importe Nacional", "El valor nacional no es un numero valido"},
        {edtValInt, "Importe Internacional", "El valor internacional no es un numero valido"},
    };
    std::vector<Chequeo> r;
    for (const auto &c : campos) {
        // The checks run after this function returns, so they capture the edit's pointer and not
        // the local table entry. The panel must outlive the returned list.
        QLineEdit *e = c.e;
        r.push_back(chequeo_tecleo(e, c.caption));
        // The condition is true when the field is wrong, which is when the message applies. With
        // two checks for each of the six fields the list has twelve entries.
        r.push_back({[e] { return campos_crt::no_es_numero(e); }, c.mensaje, e});
    }
    return r;
}
