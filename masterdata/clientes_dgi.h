#pragma once
// The tax authority's rules for a client's documents, as plain functions.
#include <QString>
#include <QStringList>

// Length of one stored addendum line.
constexpr int kLargoLineaAdenda = 240;

// The addendum text cut into lines of 240 characters (an empty text gives none).
QStringList corto_adenda(const QString &texto);

// An identity-card number as the tax authority takes it: only its digits, read
// as a whole number ("1.234.567-8" gives "12345678", "0012" gives "12", no
// digit gives "0").
QString normalizo_cedula_para_dgi(const QString &numero);

// The electronic-invoicing document type of a personal document type:
// 6 gives 5, 4 gives 2, 2 gives 3, any other 0.
int tipo_documento_efact(int tipo_documento);

// The tax authority's document type derived from an older personal type:
// 1 gives 3 (identity card), 2 gives 2 (R.U.T.), 3 gives 5 (passport), other 0.
int tipo_dgi_de_tipo_documento(int tipo_documento);

// Whether a client is identified by identity card / by R.U.T.: by its tax
// authority type when it has one (3 / 2), otherwise by the code given (1 / 2).
bool es_cedula(int tipo_documento_dgi, int cod_ci);
bool es_ruc(int tipo_documento_dgi, int cod_ruc);

// What a receiver of an electronic invoice lacks: each missing item's message
// followed by a carriage return; empty when nothing is missing.
QString faltantes_datos_dgi(const QString &direccion, const QString &ciudad, int pais);
