#pragma once
// The program's controlled components and tasks with the logged-in user's rights, and the task services.
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "core/vlx_query.h"

class TSeguridadDatos;

// The groups that grant one task.
struct TTareaGrupo {
    int Grupo = 0;
    bool activa = false;
};

class TTareaGrupos {
public:
    TTareaGrupo &add();
    TTareaGrupo &GetItem(int i) { return items[i]; }
    TTareaGrupo *GetGrupo(int grupo);
    TTareaGrupo &addGrupo(int grupo);
    int Count() const { return int(items.size()); }
    QList<TTareaGrupo> items;
};

struct TTarea {
    int Id = 0;
    QString Nombre;
    int Padre = 0;
    bool activa = false;
    TTareaGrupos Grupos;
};

// A program's tasks; with `sistema` and `grupo` also one group's rights in
// a program (the task-rights dialog).
struct administrador_activo_t;

class TTareas {
public:
    TTarea &add();
    TTarea &GetItem(int i) { return items[i]; }
    const TTarea &GetItem(int i) const { return items[i]; }
    // The last task with that id; null when none.
    TTarea *GetTarea(int id);
    const TTarea *GetTarea(int id) const;
    TTarea &addTarea(int id);
    int Count() const { return int(items.size()); }
    void Clear() { items.clear(); }

    // True when `id_tarea` is the top (0), or the group grants it and every
    // task above it. A parent that is not a task of the program, or a tree
    // that loops back on itself, grants nothing.
    bool padre_esta_activo_para_el_grupo(int id_tarea, int id_grupo) const;

    // One group's state of every task of a program.
    void cargo_tareas_del_grupo_y_prog(int programa, int grupo, TVlxQuery &q);
    // Writes that state back, a row for every task, in one transaction;
    // throws AppError, storing nothing, when the group or the program was
    // deleted meanwhile.
    void salvo(TVlxQuery &q, DBConn &db);
    int doy_padre_de_tarea(int id_tarea, int programa, TVlxQuery &q);

    int sistema = 0;
    int grupo = 0;
    QList<TTarea> items;
    // The administrator acting in the administration window, checked by
    // `salvo` (none outside it).
    administrador_activo_t *administrador = nullptr;
};

// The leading whole number of a text: blanks skipped, an optional sign, the
// digits up to the first other character; 0 when there are none.
int entero_inicial(const QString &texto);

struct TFormComponent {
    QString ComponentName;
    int ComponentId = 0;
    QString Propiedad;
    QString Valor_SI;
    QString Valor_NO;
    QString texto;
    TTareas Tareas;

    int valor_num(bool activo) const { return entero_inicial(valor_str(activo)); }
    QString valor_str(bool activo) const { return activo ? Valor_SI : Valor_NO; }
    // The value as a Boolean: "TRUE"/"FALSE" (any case) as such, otherwise a
    // number other than 0.
    bool valor_bool(bool activo) const;
    TTarea &addTarea(int id, int padre, bool activa);
};

class TFormComponents {
public:
    TFormComponent &add();
    TFormComponent &GetItem(int i) { return items[i]; }
    TFormComponent &addComponentId(int id);
    TFormComponent *GetComponent(const QString &nombre);
    int Count() const { return int(items.size()); }
    QList<TFormComponent> items;
};

struct TProgramForm {
    QString FormName;
    TFormComponents Components;
    TFormComponent &addComponent(const QString &nombre, const QString &propiedad, const QString &si, const QString &no,
                                 int id);
};

class TProgramForms {
public:
    TProgramForm &add();
    TProgramForm &GetItem(int i) { return items[i]; }
    TProgramForm *GetForm(const QString &nombre);
    const TProgramForm *GetForm(const QString &nombre) const;
    TProgramForm &addForm(const QString &nombre);
    int Count() const { return int(items.size()); }
    void Clear() { items.clear(); }
    QList<TProgramForm> items;
};

// The program's controlled components and tasks with their state for the
// logged-in user, and the services a program asks for in code. Works on the
// security connection of `datos`.
class TDerechos {
public:
    explicit TDerechos(TSeguridadDatos &datos) : datos_(datos) {}

    void cargo_componentes();
    void cargo_tareas();
    void cargo_tareas_usuario();
    // The three loads from scratch.
    void recargo();

    // Whether the component's linked tasks all allow it (tasks the program
    // does not know deny nothing).
    bool permitido(const TFormComponent &c) const;

    // Registers a control of a window for a task (the component's row with
    // the given default property and values when missing, and the link).
    void registro_componente(int tarea, const QString &form, const QString &componente, const QString &texto,
                             const QString &propiedad, const QString &si, const QString &no);

    // ---- services
    // Whether the task is active for the user in memory; a task the database
    // does not hold is registered, granted to the program's groups by
    // `valor_por_defecto`, and answers that.
    bool Funcionalidad_activada(int cod_func, int padre, const QString &nombre_func, bool valor_por_defecto);
    bool UsuarioAutorizadoParaTarea(int UsuarioID, int TareaID);
    void SupervisorAutoriza(const QString &nomTarea, int id_tarea, int usr, int sup, const QDateTime &fecha);
    // Task definitions from a file; throws AppError when it cannot be read.
    void proceso_habilitacion(const QString &archivo);
    bool agrego_tarea(int id_tarea, int id_prg, const QString &nombre_tarea, int id_tarea_padre, bool de_sistema);
    void agrego_tarea_grupo(int id_tarea, int id_grupo, bool tarea_activa);
    void agrego_componente(int id_componente, const QString &nombre, const QString &formulario,
                           const QString &propiedad, const QString &v_on, const QString &v_off);
    void agrego_aso_tarea_componente(int id_tarea, int id_componente, int id_sistema);
    void agrego_tarea_a_todos_los_grupos(int id_tarea, bool activa);
    void Elimino_componente(const QString &form, const QString &nombre);
    QString doy_nombre_grupo(int idgrupo);
    QString doy_nombre_usuario(int iduser);
    int doy_codigo_grupo(const QString &nombre);
    int doy_cod_usuario(const QString &nombre);
    QString DescripUsuario(int UsuarioID);
    // (text, id) pairs for the combo fillers.
    QList<QPair<QString, int>> usuarios();
    QStringList usuarios_grupo(int grupo);
    QStringList usuarios_tarea(int tarea);
    QStringList grupos();

    TProgramForms Forms;
    TTareas Tareas;

private:
    QString sis() const;
    TSeguridadDatos &datos_;
};
