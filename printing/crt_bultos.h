#pragma once
// International package texts of a CRT mapped to the three-character national
// code of a country (TRAsocCrtBultos, reference database).
#include <QString>
#include <memory>

class DBConn;
class TVlxQuery;

class Crt_Bultos_t {
public:
    explicit Crt_Bultos_t(DBConn *db);
    ~Crt_Bultos_t();
    void inicializo() {}
    // The national text of that exact international text and country; "" when none.
    QString DoyCodigoNacional(const QString &textoInternacional, int Pais);

    int Codigo = 0;
    bool se_creo_tabla = false;

private:
    std::unique_ptr<TVlxQuery> cons;
};

extern Crt_Bultos_t *Crt_Bultos;
void creo_Crt_Bultos(DBConn *dbDNA);
