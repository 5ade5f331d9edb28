#pragma once
// Fixture of the composition tests: the operational database with the
// composition and print-value tables and the master-data and document tables
// the print queries read; the reference database with the shipped print,
// country, customs-office and package data. The printing globals point at them.
#include <memory>

#include "entorno_impresion.h"

class TArmado_campos;
class Tdatos;
class TPaises;
class aduanas_t;
class lugar_operativo_t;
class crt_t;
class mic_t;
class DialogosGrabados;

class BasesArmado : public BasesImpresion {
protected:
    BasesArmado();
    ~BasesArmado() override;
    void SetUp() override;
    void TearDown() override;

    // A CRT of company 1 with its sender, receiver and goods lines (packages,
    // currency, package type of each), and the manifest allocation helpers.
    void agrego_crt(int codigo, const QString &numero, const QList<std::tuple<double, int, QString>> &lineas);
    // A manifest of company 1 with truck, owner and driver, carrying the given
    // CRTs whole (every line allocated).
    void agrego_mic(int codigo, const QList<int> &crts);
    // The texts of a stored sheet: box name -> lines.
    QHash<QString, QStringList> hoja(int tipo, int codigo, int orden);
    // A box's user composition for company 1, country 0 (replacing the factory ones).
    void compongo(int tipo, const QString &caja, const QString &campo, const QString &tipo_formato = {},
                  const QString &formato = {}, int orden = 0);

    std::unique_ptr<TPaises> paises_obj;
    std::unique_ptr<aduanas_t> aduanas_obj;
    std::unique_ptr<lugar_operativo_t> lugar_obj;
    std::unique_ptr<TVlxQuery> q_mic, q_dna;
    std::unique_ptr<Tdatos> datos_obj;
    std::unique_ptr<TArmado_campos> armado_obj;
    std::unique_ptr<crt_t> crt_obj;
    std::unique_ptr<mic_t> mic_obj;
    std::unique_ptr<DialogosGrabados> dialogos;
};
