#pragma once
#include <QString>
#include <QStringList>
#include <exception>

class QWidget;

enum class TipoMensaje { Error, Informacion, Advertencia, Confirmacion };
// How an input box shows what is typed: as it is, or hidden (a password).
enum class EcoTexto { Visible, Oculto };
// The answers to a window's "save the changes?" question.
enum class RespuestaCambios { Guardar, Descartar, Volver };

// Every message box, question, input box and file dialog of the program goes
// through this layer. The program installs the desktop one; tests install a
// recorder that keeps what was asked and gives scripted answers.
class TDialogos {
public:
    virtual ~TDialogos() = default;
    // Shows a message; with `preguntar` it has the buttons OK and No and gives
    // true only when OK was pressed.
    virtual bool mensaje(TipoMensaje tipo, const QString &texto, bool preguntar) = 0;
    // The "Error de sistema" window with its memo lines.
    virtual void error_sistema(const QStringList &lineas) = 0;
    // Input box: false when cancelled.
    virtual bool pido_texto(const QString &titulo, const QString &pregunta, QString &valor) = 0;
    // An input box that does not show what is typed (a password). A layer
    // without its own asks through pido_texto.
    virtual bool pido_clave(const QString &titulo, const QString &pregunta, QString &valor)
    {
        return pido_texto(titulo, pregunta, valor);
    }
    virtual QString archivo_abrir(const QString &titulo, const QString &dir, const QString &filtro) = 0;
    virtual QString archivo_guardar(const QString &titulo, const QString &dir, const QString &filtro) = 0;
    virtual QString directorio(const QString &titulo, const QString &dir) = 0;
    // A question with the buttons "Guardar", "No guardar" and "Cancelar"
    // (Escape: "Cancelar", back to the window). A layer without its own box
    // asks through `mensaje`: OK saves, No goes back, so nothing is lost.
    virtual RespuestaCambios pregunto_cambios(const QString &texto);
};

// The desktop dialogs (QMessageBox, QInputDialog, QFileDialog).
class TDialogosEscritorio : public TDialogos {
public:
    bool mensaje(TipoMensaje tipo, const QString &texto, bool preguntar) override;
    void error_sistema(const QStringList &lineas) override;
    bool pido_texto(const QString &titulo, const QString &pregunta, QString &valor) override;
    bool pido_clave(const QString &titulo, const QString &pregunta, QString &valor) override;
    QString archivo_abrir(const QString &titulo, const QString &dir, const QString &filtro) override;
    QString archivo_guardar(const QString &titulo, const QString &dir, const QString &filtro) override;
    QString directorio(const QString &titulo, const QString &dir) override;
    RespuestaCambios pregunto_cambios(const QString &texto) override;
};

// Installs a layer (not owned); nullptr restores the desktop one.
void instalo_dialogos(TDialogos *d);
TDialogos &dialogos();

void muestro_error(const QString &texto);
void muestro_informacion(const QString &texto);
bool pregunto_advertencia(const QString &texto);
bool pregunto_error(const QString &texto);
bool pregunto_confirmacion(const QString &texto);
// "¿Desea guardar los cambios?", asked when a window with changes is closed.
RespuestaCambios pregunto_guardar_cambios();

// The system-error window. `error` may be null.
void muestro_error_sistema(const QString &formulario, const QString &descripcion, const std::exception *error,
                           const QString &otros_datos);
// Its memo lines, as the window shows them.
QStringList lineas_error_sistema(const QString &formulario, const QString &descripcion, const std::exception *error,
                                 const QString &otros_datos);

// Input box over the layer: the value stays as given when cancelled. A
// password is asked with EcoTexto::Oculto.
bool InputQuery(const QString &titulo, const QString &pregunta, QString &valor, EcoTexto eco = EcoTexto::Visible);

// Text of an exception for a message box.
QString texto_excepcion(const std::exception &e);
