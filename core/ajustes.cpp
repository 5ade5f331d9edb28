/*
 * Reads and writes the declared settings, choosing the store by scope and type: machine-wide text,
 * machine-wide integer, per-user text or per-user integer. Reading goes from guardado, the raw
 * value, to texto, which puts the default in, to entero, which reads the text kinds as numbers.
 * Integer settings skip texto and read their store directly.
 */
#include "core/ajustes.h"

#include "core/numeros.h"
#include "core/registro.h"

QString Ajuste::guardado() const
{
    // Machine-wide values are integers (their text is the number), except
    // the texts of the installation.
    if (alcance == AlcanceAjuste::Maquina && tipo == TipoAjuste::Texto)
        return leo_texto_maquina(clave());
    if (alcance == AlcanceAjuste::Maquina)
        return QString::number(leo_entero_maquina(clave()));
    return leo_texto_registro(clave());
}

QString Ajuste::texto() const
{
    const QString v = guardado();
    // Trimming serves the test alone: a value of spaces gives the default, while " a " comes back
    // with its spaces.
    if (!defecto || !v.trimmed().isEmpty())
        return v;
    const QString d = defecto();
    // DBD is declared so: its first blank read stores "FDC".
    if (grabo_defecto)
        grabo_texto(d);
    return d;
}

void Ajuste::grabo_texto(const QString &valor) const
{
    if (alcance == AlcanceAjuste::Maquina && tipo == TipoAjuste::Texto)
        grabo_texto_maquina(clave(), valor);
    else if (alcance == AlcanceAjuste::Maquina)
        grabo_entero_maquina(clave(), val_entero(valor));
    else
        grabo_texto_registro(clave(), valor);
}

bool Ajuste::existe() const { return existe_valor_clave(nombre_programa(), clave()); }

int Ajuste::entero(bool *ok) const
{
    if (tipo == TipoAjuste::Entero) {
        if (ok)
            *ok = true;
        if (alcance == AlcanceAjuste::Maquina) {
            const int v = leo_entero_maquina(clave());
            // TIPO_MENSAJERIA at 0 or missing gives 1; TIPO_ENVIO_MAQUINA, which has no default,
            // gives 0.
            return v == 0 && defecto ? defecto().toInt() : v;
        }
        // This test must come before the read: reading a missing per-user integer writes a 0,
        // after which the value exists and the default is lost.
        if (defecto && !existe())
            return defecto().toInt();
        return leo_entero_registro(clave());
    }
    return val_entero(texto(), ok);
}

void Ajuste::grabo_entero(int valor) const
{
    if (tipo != TipoAjuste::Entero)
        grabo_texto(QString::number(valor));
    else if (alcance == AlcanceAjuste::Maquina)
        grabo_entero_maquina(clave(), valor);
    else
        grabo_entero_registro(clave(), valor);
}

void Ajuste::grabo_marca(bool valor) const { grabo_texto(valor ? QStringLiteral("1") : QStringLiteral("0")); }

QString FamiliaAjustes::texto(const QString &sufijo) const { return leo_texto_registro(clave(sufijo)); }

void FamiliaAjustes::grabo_texto(const QString &sufijo, const QString &valor) const
{
    grabo_texto_registro(clave(sufijo), valor);
}

QString ajustes::motor_bd_defecto() { return QStringLiteral("FDC"); }
QString ajustes::mensajeria_defecto() { return QStringLiteral("1"); }
QString ajustes::envio_defecto() { return QStringLiteral("1"); }
QString ajustes::limite_total_defecto() { return QStringLiteral("600"); }
QString ajustes::limite_lento_defecto() { return QStringLiteral("300"); }
