#include "security/esquema_seguridad.h"

#include "core/errores_motor.h"
#include "core/tabla_maestra.h"
#include "security/claves_seguridad.h"
#include "security/programas_conocidos.h"
#include "security/seguridad_datos.h"

bool TEsquemaSeguridad::intento(const QString &sql)
{
    try {
        d_.DbSec.exec(sql);
        return true;
    } catch (const DbError &) {
        return false;
    }
}

void TEsquemaSeguridad::paso(int version, const QStringList &sentencias)
{
    {
        DBConn::Transaction tx(d_.DbSec);
        for (const QString &s : sentencias)
            intento(s);
        tx.commit();
    }
    d_.grabo_version(version);
}

bool TEsquemaSeguridad::verifico()
{
    bool creadas = false;
    if (!existe_sistema()) {
        creo_tablas();
        creadas = true;
    }
    if (!existe_columna_passwrd())
        migro_claves();
    if (!existe_administrador())
        creo_administrador();
    if (d_.ultima_act == 0)
        actualizo_seguridad_1();
    if (d_.ultima_act == 1)
        actualizo_seguridad_2();
    if (d_.ultima_act == 2)
        actualizo_seguridad_3();
    if (d_.ultima_act == 3)
        actualizo_seguridad_4();
    if (d_.ultima_act == 4)
        actualizo_seguridad_5();
    if (d_.ultima_act == 5)
        actualizo_seguridad_6();
    if (d_.ultima_act == 6)
        actualizo_seguridad_7();
    if (d_.ultima_act == 7)
        actualizo_seguridad_8();
    return creadas;
}

bool TEsquemaSeguridad::existe_sistema()
{
    try {
        d_.Cons->Open({"select * from SEG_SISTEMAS", "where path=" + d_.Cons->StrQuoted(d_.ruta_programa)});
        const bool hay = !d_.Cons->Eof();
        d_.Cons->Close();
        return hay;
    } catch (const DbError &) {
        return false;
    }
}

void TEsquemaSeguridad::creo_tablas()
{
    TVlxQuery &q = *d_.Cons;
    DBConn::Transaction tx(d_.DbSec);
    intento("create table SEG_SISTEMAS (id integer, nombre varchar(200), descripcion varchar(200), path varchar(200), "
            "control integer, segundos integer)");
    const TProgram prog = doy_programa(d_.nombre_base());
    if (prog.id > 0) {
        q.Open({"SELECT * FROM SEG_SISTEMAS where id=" + QString::number(prog.id) +
                " and path=" + q.StrQuoted(d_.ruta_programa)});
        const bool hay = !q.Eof();
        q.Close();
        if (!hay)
            registro_programa(q, prog, d_.ruta_programa);
    }
    // The older password column too: storing a password writes both.
    intento("create table SEG_USUARIOS (id integer, usuario varchar(50), passwrd varchar(200), "
            "descripcion varchar(200), mail varchar(200), passwd varchar(240))");
    intento("create table SEG_TAREAS (id integer, sistema integer, nombre varchar(200), padre integer, reservado integer)");
    intento("create table SEG_COMPONENTES (id integer, sistema integer, form varchar(50), componente varchar(50), "
            "propiedad varchar(50), valor_si varchar(50), valor_no varchar(50), texto varchar(100))");
    intento("create table SEG_TAREA_COMP (tarea integer, componente integer, sistema integer)");
    intento("create table SEG_GRUPO_USER (id_usuario integer,id_grupo integer)");
    intento("create table SEG_GRUPOS (id integer,nombre varchar(50), descripcion varchar(200))");
    creo_administrador();
    intento("create table SEG_GRUPO_TAREA (id_grupo integer,id_tarea integer, activa integer, id_sistema integer)");
    intento("create table SEG_GRUPO_PROG (id_grupo integer,id_programa integer)");
    tx.commit();
}

bool TEsquemaSeguridad::existe_columna_passwrd()
{
    try {
        d_.Cons->Open({"select passwrd from SEG_USUARIOS", "where id=0"});
        d_.Cons->Close();
        return true;
    } catch (const DbError &) {
        return false;
    }
}

void TEsquemaSeguridad::migro_claves()
{
    DBConn::Transaction tx(d_.DbSec);
    intento("alter table SEG_USUARIOS add passwrd varchar(200)");
    TVlxQuery &q = *d_.Cons;
    q.Open({"select * from SEG_USUARIOS"});
    QList<QPair<int, QString>> claves;
    for (; !q.Eof(); q.Next())
        claves.append({q.FieldByName("id").AsInteger(), q.FieldByName("passwd").AsString()});
    q.Close();
    for (const auto &[id, legada] : claves)
        d_.Cons1->ExecSQL({"update SEG_USUARIOS set",
                           "passwrd=" + d_.Cons1->StrQuoted(codifico_clave(descifro_clave_legada(legada))),
                           "where id=" + QString::number(id)});
    tx.commit();
}

bool TEsquemaSeguridad::existe_administrador()
{
    d_.Cons->Open({"select * from SEG_USUARIOS where id=0"});
    const bool hay = !d_.Cons->Eof();
    d_.Cons->Close();
    return hay;
}

void TEsquemaSeguridad::creo_administrador()
{
    TVlxQuery &q = *d_.Cons;
    auto vacia = [&q](const QString &sql) {
        q.Open({sql});
        const bool r = q.Eof();
        q.Close();
        return r;
    };
    DBConn::Transaction tx(d_.DbSec);
    if (vacia("select * from SEG_USUARIOS where id=0"))
        intento("insert into SEG_USUARIOS (id,usuario,passwrd,descripcion) values (0," + q.StrQuoted("admin") + "," +
                q.StrQuoted(codifico_clave(clave_defecto_seguridad())) + "," + q.StrQuoted("Administrador") + ")");
    if (vacia("select * from SEG_GRUPOS where id=0"))
        q.ExecSQL({"insert into SEG_GRUPOS (id,nombre) values (0," + q.StrQuoted("Administradores") + ")"});
    if (vacia("select * from SEG_GRUPO_USER where id_usuario=0 and id_grupo=0"))
        q.ExecSQL({"insert into SEG_GRUPO_USER (id_usuario,id_grupo) values (0,0)"});
    tx.commit();
}

void TEsquemaSeguridad::actualizo_seguridad_1()
{
    // The links of this program's tasks take its id from the fixed table:
    // the program is identified only after the upgrade steps.
    const int id = doy_programa(d_.nombre_base()).id;
    {
        DBConn::Transaction tx(d_.DbSec);
        if (intento("alter table SEG_TAREA_COMP add sistema integer"))
            d_.Cons->ExecSQL({"update SEG_TAREA_COMP set sistema=" + QString::number(id),
                              "where tarea in (select id from SEG_TAREAS where sistema=" + QString::number(id) + ")"});
        tx.commit();
    }
    d_.grabo_version(1);
}

void TEsquemaSeguridad::actualizo_seguridad_2()
{
    paso(2, {"Create table SEG_AUTORIZA_TAREA(\r\n ID_tarea integer,\r\n usr integer,\r\n sup integer,\r\n"
             " fecha varchar(20),\r\n detalle varchar(250))",
             "Create index L1_SEG_AUTORIZA_TAREA on SEG_AUTORIZA_TAREA (ID_Tarea)",
             "Create index TUS_SEG_AUTORIZA_TAREA on SEG_AUTORIZA_TAREA (ID_tarea,usr,sup)",
             "Create index FEC_SEG_AUTORIZA_TAREA on SEG_AUTORIZA_TAREA (fecha)"});
}

void TEsquemaSeguridad::actualizo_seguridad_3() { paso(3, {"alter table SEG_GRUPO_TAREA add id_sistema integer"}); }

void TEsquemaSeguridad::actualizo_seguridad_4()
{
    static const char *const indices[][3] = {
        {"SEG_USUARIOSX01", "SEG_USUARIOS", "id"},
        {"SEG_USUARIOSX02", "SEG_USUARIOS", "usuario"},
        {"SEG_SISTEMASX01", "SEG_SISTEMAS", "id"},
        {"SEG_SISTEMASX02", "SEG_SISTEMAS", "nombre"},
        {"SEG_SISTEMASX03", "SEG_SISTEMAS", "nombre,path"},
        {"SEG_COMPONENTESX01", "SEG_COMPONENTES", "sistema,form,componente"},
        {"SEG_COMPONENTESX02", "SEG_COMPONENTES", "id,sistema"},
        {"SEG_TAREA_COMPX01", "SEG_TAREA_COMP", "sistema,tarea,componente"},
        {"SEG_TAREASX01", "SEG_TAREAS", "sistema,id,padre"},
        {"SEG_GRUPO_USERX01", "SEG_GRUPO_USER", "id_usuario,id_grupo"},
        {"SEG_GRUPO_TAREAX01", "SEG_GRUPO_TAREA", "id_grupo,id_tarea,activa"},
        {"SEG_GRUPOSX01", "SEG_GRUPOS", "id"},
        {"SEG_GRUPOSX02", "SEG_GRUPOS", "nombre"},
        {"SEG_GRUPO_PROGX01", "SEG_GRUPO_PROG", "id_grupo,id_programa"},
    };
    QStringList s;
    for (const auto &i : indices)
        s << QString("create index %1 on %2 (%3)").arg(i[0], i[1], i[2]);
    paso(4, s);
}

void TEsquemaSeguridad::actualizo_seguridad_5() { paso(5, {"alter table SEG_SISTEMAS add segundos integer"}); }

void TEsquemaSeguridad::actualizo_seguridad_6()
{
    paso(6, {"alter table SEG_USUARIOS add ultimaFechaPass varchar(8)", "alter table SEG_SISTEMAS add cambiarPass int",
             "alter table SEG_SISTEMAS add diasParaCambioPass int", "alter table SEG_SISTEMAS add minPass int",
             "alter table SEG_SISTEMAS add maxPass int"});
}

void TEsquemaSeguridad::actualizo_seguridad_7()
{
    // Keys of users and groups: the reservation of a new id relies on them.
    // A database that already holds a repeated id keeps working without.
    paso(7, {"create unique index SEG_USUARIOS_CLAVE on SEG_USUARIOS (id)",
             "create unique index SEG_GRUPOS_CLAVE on SEG_GRUPOS (id)"});
}

void TEsquemaSeguridad::actualizo_seguridad_8()
{
    // The plain name indexes of step 4 become unique under the same names, so
    // the same user or group created on two workstations at once is refused
    // by the database. A program registers once per folder it runs from: its
    // name repeats with other paths, never with the same one.
    static const char *const indices[][3] = {
        {"SEG_USUARIOS", "SEG_USUARIOSX02", "usuario"},
        {"SEG_GRUPOS", "SEG_GRUPOSX02", "nombre"},
        {"SEG_SISTEMAS", "SEG_SISTEMASX03", "nombre,path"},
    };
    QStringList informe;
    for (const auto &i : indices) {
        DescripcionTabla t;
        t.tabla = i[0];
        t.clave = "id";
        t.indices = {IndiceMaestro{i[1], i[2], true}};
        if (const QString r = completo_indices(*d_.Cons, t); !r.isEmpty())
            informe << r;
    }
    if (!informe.isEmpty()) {
        avisos << informe.join("\r");
        return;
    }
    d_.grabo_version(8);
}
