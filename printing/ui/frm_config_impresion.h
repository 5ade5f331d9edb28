#pragma once
// "Configuración de Impresión": lays out the print template of a company,
// destination country and template type in the designer and stores it as
// that pair's template, as the type's default, or (factory mode) as the
// factory template of the reference database.
#include <QDialog>
#include <memory>

#include "printing/ui/frm_config_impresion_copiar.h"

class DBConn;
class DisenadorPlantilla;
class PlantillaImpresion_t;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QToolButton;

class TfrmConfigImpresion : public QDialog {
    Q_OBJECT
public:
    TfrmConfigImpresion(DBConn *db, DBConn *dbDna, QWidget *parent = nullptr);
    ~TfrmConfigImpresion() override;

    QComboBox *empresas, *paises, *tipos;
    QPushButton *Button1, *Button2, *btnEliminar;
    QToolButton *SpeedButton6;
    QCheckBox *chkPlantillasDNA, *chkPredeterminada, *chkSoloDatos, *salvarFondo;
    QLabel *lblReferencia, *lblCantidadDePlantillas;
    // Shown while the window works on the company templates (not the DNA's).
    QLabel *lblSoloImpresion;
    QMenuBar *MainMenu1;
    QAction *accExportar, *accImportar, *accAplicar, *accCopiar, *accEliminarTodas, *accLista;
    DisenadorPlantilla *Designer;

    int IDPlantillaGlobal = 0;
    QString NombrePlantillaGlobal;

    void cargo_form();
    static int doy_codigo_tipo(const QString &nombre);
    // The template in the designer (edited; the loaded one stays as loaded until "Salvar").
    PlantillaImpresion_t &trabajo() { return *trabajo_; }

    // The buttons and menu entries.
    void Button1Click();
    void Button2Click();
    // The question "Salvar" asks: a new template of the filter, the default,
    // or the replacement of the template defined.
    QString pregunta_salvar() const;
    void btnEliminarClick();
    void Exportar();
    void Importar();
    void CopiarDesde();
    void AplicarConfiguracionA();
    void EliminarTodas();
    void abro_lista();  // "Lista de Configuradas": every template assignment

    // Whether the designer holds edits that no "Salvar" stored.
    bool hay_cambios() const;
    // Closing with unsaved edits asks first.
    void reject() override;

private:
    void empresasChange();
    void limpio_referencia();
    void habilito_filtro(bool b);
    bool defino_plantilla(int tipo, int emp, int pais);
    void muestro_vacia();
    void al_disenador();
    // "Salvar"'s store of the designer's template; raises when it fails.
    void guardo_plantilla();
    void salvada();  // what the designer shows is stored
    int empresa_elegida() const;
    int pais_elegido() const;
    // Asks for the other end of a copy; false when the operation ends.
    bool pido_origen_copia(int tipo, DataCopia &origen, const QString &eleccion, const QString &mostrado,
                           const DataCopia &destino);

    std::unique_ptr<PlantillaImpresion_t> trabajo_;
    bool importada_ = false;  // a template read from a file, not stored yet
};
