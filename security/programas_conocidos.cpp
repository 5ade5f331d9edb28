/*
 * Maps an executable's base name to a program id and description through a constant table, and
 * writes the row that ties that program to an installation path. The lookup needs no database; the
 * registration takes its result, together with a path, and writes through the caller's query.
 * Callers have to test the id before registering, because an unknown name comes back as 0.
 */
#include "security/programas_conocidos.h"

#include <array>

#include "core/errores_motor.h"
#include "core/vlx_query.h"

namespace {
struct Conocido {
    const char *nombre;
    int id;
    const char *descripcion;
};
// This program first; the others of an installation follow with ids 2 to 12
// (one of them known under two names).
constexpr std::array<Conocido, 13> kProgramas{{
    {"CARVANT", 1, "Doveziruv"},
    {"CARVANTADM", 2, "Administracion"},
    {"CARVANTFAC", 3, "Facturacion"},
    {"CARVANTCTA", 4, "Cuentas corrientes"},
    {"CARVANTDEP", 5, "Deposito"},
    {"CARVANTFLO", 6, "Flota"},
    {"CARVANTSUE", 7, "Sueldos"},
    {"CARVANTCON", 8, "Contabilidad"},
    {"CARVANTTES", 9, "Tesoreria"},
    {"CARVANTCOM", 10, "Compras"},
    {"CARVANTRAS", 11, "Rastreo"},
    {"CARVANTGPS", 11, "Rastreo"},
    {"CARVANTWEB", 12, "Consultas web"},
}};
}  // namespace

TProgram doy_programa(const QString &nombre)
{
    TProgram p;
    // The table is in upper case and the comparison is exact: "carvantgps" becomes "CARVANTGPS"
    // and gets id 11, the id CARVANTRAS has too.
    p.nombre = nombre.toUpper();
    for (const Conocido &c : kProgramas) {
        if (p.nombre == QLatin1String(c.nombre)) {
            p.id = c.id;
            p.descripcion = QString::fromUtf8(c.descripcion);
            break;
        }
    }
    return p;
}

void registro_programa(TVlxQuery &q, const TProgram &prog, const QString &ruta)
{
    // The row starts with control 1, so Req_Sec goes on requiring a login at later starts.
    try {
        q.ExecSQL({"insert into SEG_SISTEMAS (id,nombre,descripcion,path,control) values(" + QString::number(prog.id) +
                   "," + q.StrQuoted(prog.nombre) + "," + q.StrQuoted(prog.descripcion) + "," + q.StrQuoted(ruta) +
                   ",1)"});
    } catch (const DbError &e) {
        // Another workstation at the same path registered it a moment ago.
        if (clasifico_error_motor(e) != FalloMotor::ClaveRepetida)
            throw;
    }
}
