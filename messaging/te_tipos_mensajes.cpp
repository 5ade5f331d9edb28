/*
 * Reads the rows of TR600115 through SQL put together from line fragments and one shared query
 * object, `cons`. Each method that reads opens it, takes what it needs and closes it before
 * returning, so a read must not start inside another. Every read is narrowed to the program's
 * name. The fragment for today's validity comes first because it holds the `select` and the
 * `where`.
 */
#include "messaging/te_tipos_mensajes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>

te_tipos_mensajes_t *te_tipos_mensajes = nullptr;

te_tipos_mensajes_t::te_tipos_mensajes_t(DBConn *db)
    : programa(QCoreApplication::applicationName().toUpper()), cons(std::make_unique<TVlxQuery>(db, true))
{}

QStringList te_tipos_mensajes_t::vigentes_hoy() const
{
    // Text in yyyyMMdd form sorts as the dates do: on 5 March 2024 the value is 20240305, and a
    // row whose `hasta` is 20240305 still matches.
    const QString hoy = cons->StrQuoted(QDate::currentDate().toString("yyyyMMdd"));
    return {"select * from TR600115", "where desde<=" + hoy, "and hasta>=" + hoy};
}

QString te_tipos_mensajes_t::de_programa() const { return "and programa=" + cons->StrQuoted(programa); }

void te_tipos_mensajes_t::cargo_combo(QComboBox *combo)
{
    combo->clear();
    cons->Open(vigentes_hoy() << de_programa() << "order by codigo");
    for (; !cons->Eof(); cons->Next())
        combo->addItem(cons->FieldByName("nombre").AsString());
    cons->Close();
    // Qt selects the first item added to an empty combo box, so the selection is cleared after
    // filling.
    combo->setCurrentIndex(-1);
}

QString te_tipos_mensajes_t::doy_nombre(int codigo)
{
    cons->Open({"select nombre from TR600115", "where codigo=" + QString::number(codigo), de_programa()});
    const QString nombre = cons->Eof() ? QString() : cons->FieldByName("nombre").AsString();
    cons->Close();
    return nombre;
}

int te_tipos_mensajes_t::doy_codigo(const QString &nombre)
{
    cons->Open({"select codigo from TR600115", "where nombre=" + cons->StrQuoted(nombre), de_programa()});
    const int codigo = cons->Eof() ? 0 : cons->FieldByName("codigo").AsInteger();
    cons->Close();
    return codigo;
}

bool te_tipos_mensajes_t::esta_habilitado(int codigo)
{
    cons->Open(vigentes_hoy() << "and codigo=" + QString::number(codigo) << de_programa());
    const bool hay = !cons->Eof();
    cons->Close();
    return hay;
}

int te_tipos_mensajes_t::tipo_de_envio_vigente()
{
    cons->Open(vigentes_hoy() << de_programa());
    const int codigo = cons->Eof() ? -1 : cons->FieldByName("codigo").AsInteger();
    cons->Close();
    return codigo;
}

QString te_tipos_mensajes_t::doy_xapp(int codigo)
{
    const auto guardado = xapp.constFind(codigo);
    // An empty text is kept too, so a code without a row is not queried again.
    if (guardado != xapp.constEnd())
        return *guardado;
    cons->Open({"select * from TR600115", "where codigo=" + QString::number(codigo), de_programa()});
    const QString texto = cons->Eof() ? QString() : cons->FieldByName("xapp").AsString().trimmed();
    cons->Close();
    xapp.insert(codigo, texto);
    return texto;
}
