#pragma once
// The security administration's main window.
#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

#include "security/listado_seguridad.h"
#include "security/registros_seguridad.h"

class QMenu;
class QAction;
class QTreeWidget;
class QTreeWidgetItem;
class TSecurity;
class usuario_t;
class Grupo_t;
class Programa_t;

// "Seguridad Velantrix - Sistema: ...": the users, groups and programs of the
// security database, each branch with its menu of dialogs.
class Tseg_Form1 : public QDialog {
    Q_OBJECT
public:
    explicit Tseg_Form1(QWidget *parent = nullptr);
    ~Tseg_Form1() override;

    // False (after the message) when the logged-in user is not, or no longer,
    // an administrator; checked in a unit of its own.
    bool cargo_form(TSecurity *Comp_Sec, int Sistema);

    void cargo_controles();
    void cargo_usuarios();
    void cargo_grupos();
    void cargo_sistemas(int n);
    bool existe_en_lista(int id) const;
    void arbolClick();
    void listaDblClick();

    // Users branch.
    void usuario_nuevo();
    void elimino_usuario();
    void propiedades_usuario();
    // Groups branch.
    void grupo_nuevo();
    void elimino_grupo();
    void propiedades_grupo();
    // Programs branch.
    void propiedades_programa();

    // The id of the selected item; -1 when none is selected or it carries none.
    int id_seleccionado() const;
    // False, after telling the user and reloading the list, when the selected record was not found.
    bool encontrado(bool cargado, const QString &error, void (Tseg_Form1::*recargo)());
    void selecciono(const QString &caption);

    // How the dialogs are shown (tests script them): true when accepted.
    std::function<bool(QDialog &)> muestro = [](QDialog &d) { return d.exec() == QDialog::Accepted; };

    QTreeWidget *arbol, *lista;
    QMenu *popusuarios, *PopGrupos, *popProgramas;
    QMenu *menu_actual = nullptr;
    QAction *eliminar_grupo = nullptr;
    TSecurity *SeguridadA = nullptr;
    int usr_log = 0;
    int sistema_predeterminado = 0;

    // The objects the dialogs edit, on the security connection, made anew
    // by cargo_form and living as long as the window.
    std::unique_ptr<usuario_t> usuario;
    std::unique_ptr<Grupo_t> grupo;
    std::unique_ptr<Programa_t> programa;
    // The logged-in user, checked by every save and delete of the objects
    // above; refused, the window closes and the component asks for the login.
    administrador_activo_t activo;

private:
    // Closes the window after a refusal of the acting administrator.
    void cierro_si_revocado();
    // The rows in the list, whose menu becomes `menu`.
    void muestro_filas(QMenu *menu, const QList<fila_seguridad_t> &filas);
    void item(const QString &caption, const QString &descripcion, int id);
};
