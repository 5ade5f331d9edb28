/*
 * Drives the client window and checks what it accepts, shows and stores. The fixture creates the
 * global catalogues and `clientes` before a test builds a Tfrmcliente, because the window works on
 * those globals and not on objects passed to it. A test fills the widgets, then either runs the
 * window's checks alone or clicks OK, while DialogosGrabados collects the messages. Results are
 * read back through a second clientes_t or plain SQL, so that they come from the database and not
 * from the window's own object. To open a stored client, it is first loaded into `clientes`, and
 * then cargo_form copies it to the widgets.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "core/ui/chequeos.h"
#include "masterdata/clientes.h"
#include "masterdata/paises.h"
#include "masterdata/tipo_doc_dgi.h"
#include "masterdata/tipo_doc_personal.h"
#include "masterdata/ui/frm_cliente.h"
#include "support/base_prueba.h"
#include "support/dialogos_grabados.h"
#include "support/tablas_prueba.h"

namespace {

// The client window over the global objects it works with: countries, the
// personal and tax-authority document types and the clients.
class VentanaCliente : public PruebaEnMotor {
protected:
    void SetUp() override
    {
        PruebaEnMotor::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be tested here
        // before anything uses the connections.
        if (IsSkipped())
            return;
        // The tests rely on these codes: types 1 and 2 belong to country 858 and type 3 to country
        // 32, so R.U.T. is stored as 2 and DNI is listed for Argentina alone.
        creo_paises(db_dna(), {"858, 'URUGUAY', 1, 'UY', 1", "32, 'ARGENTINA', 1, 'AR', 1"});
        creo_tipos_documento(db_dna(),
                             {"1, 858, 'CI', 'CEDULA DE IDENTIDAD'", "2, 858, 'RUT', 'R.U.T.'", "3, 32, 'DNI', 'DNI'"});
        paises = new TPaises(db_dna());
        Tipo_Doc_Personal = new Tipo_Doc_Personal_t(db_dna());
        tipo_doc_DGI = new TTipo_doc_DGI(db_dna());
        clientes = new clientes_t(db, db);
        clientes->inicializo();
    }
    void TearDown() override
    {
        // Freed in the reverse order of creation. TearDown also runs after a skipped SetUp, when
        // deleting a null pointer does nothing.
        delete clientes;
        delete tipo_doc_DGI;
        delete Tipo_Doc_Personal;
        delete paises;
        clientes = nullptr;
        tipo_doc_DGI = nullptr;
        Tipo_Doc_Personal = nullptr;
        paises = nullptr;
    }
    // An existing client saved directly.
    int cliente(const QString &nombre, int tipo, const QString &nro, bool inactivo = false)
    {
        // Works on the global object, so it is cleared before filling, or fields of the previous
        // client could be saved again.
        clientes->inicializo();
        clientes->Nombre = nombre;
        clientes->Direccion = "D";
        clientes->ciudad = "C";
        clientes->Pais = 858;
        clientes->TipoDocumento = tipo;
        clientes->NumeroDocumento = nro;
        clientes->Inactivo = inactivo;
        clientes->salvo(true);
        // The code is taken before the second inicializo, which leaves the global ready for a new
        // client.
        const int cod = clientes->Codigo;
        clientes->inicializo();
        return cod;
    }
    static void lleno(Tfrmcliente &w, const QString &nombre, const QString &pais, const QString &tipo,
                      const QString &nro, bool duplicados)
    {
        w.nombre->setText(nombre);
        w.direccion->setText("RAMBLA 1");
        w.ciudad->setText("MONTEVIDEO");
        w.paises->setCurrentIndex(w.paises->findText(pais));
        // The type comes after the country, since choosing a country lists its document types
        // again. A text that is not in the list gives -1, which leaves the box with nothing
        // selected.
        w.tipo_doc->setCurrentIndex(w.tipo_doc->findText(tipo));
        w.nro_doc->setText(nro);
        w.chkDuplicados->setChecked(duplicados);
    }
};

EN_AMBOS_MOTORES(VentanaCliente);

// A client is written to two rows: each edit holds what the narrower of its columns holds.
TEST_P(VentanaCliente, EditsHoldWhatTheirColumnsHold)
{
    Tfrmcliente w;
    const DescripcionTabla &ti = TCliente::tabla(), &tt = clientes_t::tabla_transporte();
    const struct {
        QLineEdit *edit;
        int largo;
    } casos[] = {{w.nombre, std::min(ti.largo("nombre"), tt.largo("nombre"))},
                 {w.direccion, std::min(ti.largo("direccion"), tt.largo("domicilio"))},
                 {w.ciudad, tt.largo("CIUNOM")},
                 {w.nro_doc, std::min(ti.largo("numerodocumento"), tt.largo("nro_doc"))},
                 {w.telefono1, std::min(ti.largo("telefono"), tt.largo("telefono"))},
                 {w.telefono2, tt.largo("telefono2")},
                 {w.fax, tt.largo("fax")}};
    for (const auto &c : casos) {
        // Without this a length of 0 on both sides would pass as equal.
        EXPECT_GT(c.largo, 0) << c.edit->objectName().toStdString();
        EXPECT_EQ(c.edit->maxLength(), c.largo) << c.edit->objectName().toStdString();
    }
}

TEST_P(VentanaCliente, ChecksInOrderWithTheirMessagesAndFocus)
{
    // Type 2 is R.U.T. The active client makes its name and the pair R.U.T. 210 taken; the
    // inactive one shows that its name and its 999 stay free.
    cliente("EXISTENTE", 2, "210", false);
    cliente("DADO DE BAJA", 2, "999", true);

    struct Caso {
        const char *nombre, *direccion, *ciudad, *pais, *tipo, *nro;
        bool duplicados;
        const char *mensaje;  // "" = accepted
        const char *foco;
    };
    // Each refused row has one fault and is otherwise acceptable. For Uruguay, type and number go
    // together: "123" without a type is refused, and so is R.U.T. with a blank number, while
    // leaving both empty passes.
    const Caso casos[] = {
        {"", "D", "C", "URUGUAY", "", "", true, "Ingrese el nombre del Cliente", "nombre"},
        {"EXISTENTE", "D", "C", "URUGUAY", "", "", true, "Nombre de Cliente ya existe", "nombre"},
        {"NUEVO", " ", "C", "URUGUAY", "", "", true, "Ingrese la direccion del Cliente", "direccion"},
        {"NUEVO", "D", "", "URUGUAY", "", "", true, "Ingrese la ciudad del Cliente", "ciudad"},
        {"NUEVO", "D", "C", "", "", "", true, "Seleccione el pais del cliente", "paises"},
        {"NUEVO", "D", "C", "URUGUAY", "", "123", true, "Seleccione el tipo de documento para cliente", "tipo_doc"},
        {"NUEVO", "D", "C", "URUGUAY", "R.U.T.", " ", true, "ingrese un numero de documento para el cliente",
         "nro_doc"},
        {"NUEVO", "D", "C", "URUGUAY", "R.U.T.", "210", true, "ya existe un cliente con ese documento/tipo", "nro_doc"},
        // Accepted: both empty; the same number under another type; an
        // inactive client's document; the box unticked; another country.
        {"NUEVO", "D", "C", "URUGUAY", "", "", true, "", ""},
        {"NUEVO", "D", "C", "URUGUAY", "CEDULA DE IDENTIDAD", "210", true, "", ""},
        {"NUEVO", "D", "C", "URUGUAY", "R.U.T.", "999", true, "", ""},
        {"NUEVO", "D", "C", "URUGUAY", "R.U.T.", "210", false, "", ""},
        {"NUEVO", "D", "C", "ARGENTINA", "", "123", true, "", ""},
        // The name of an inactive client may be taken again.
        {"DADO DE BAJA", "D", "C", "URUGUAY", "", "", true, "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + "/" + c.pais + "/" + c.tipo + "/" + c.nro);
        // Each row starts as a new client in a fresh window, so nothing typed for one row reaches
        // the next.
        clientes->inicializo();
        Tfrmcliente w;
        w.show();
        w.nombre->setText(c.nombre);
        w.direccion->setText(c.direccion);
        w.ciudad->setText(c.ciudad);
        w.paises->setCurrentIndex(w.paises->findText(c.pais));
        w.tipo_doc->setCurrentIndex(w.tipo_doc->findText(c.tipo));
        w.nro_doc->setText(c.nro);
        w.chkDuplicados->setChecked(c.duplicados);
        DialogosGrabados d;
        // Runs the checks without OK, so nothing is stored. If accepted rows were saved, the
        // second accepted "NUEVO" would fail as a name already in use.
        const bool ok = verifico(w.chequeos());
        if (*c.mensaje) {
            EXPECT_FALSE(ok);
            // Exactly one message: the checks stop at the first that fails.
            EXPECT_EQ(d.textos(), QStringList{c.mensaje});
            ASSERT_NE(w.focusWidget(), nullptr);
            EXPECT_EQ(w.focusWidget()->objectName(), QString(c.foco));
        } else {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(d.mensajes.isEmpty());
        }
    }
}

TEST_P(VentanaCliente, OkSavesTheClientAndEditingKeepsItsOwnNameAndDocument)
{
    Tfrmcliente w;
    lleno(w, "NUEVO", "URUGUAY", "R.U.T.", "210", true);
    w.telefono1->setText("2901");
    w.fax->setText("FAX");
    w.tipo_doc_dgi->setCurrentIndex(w.tipo_doc_dgi->findText("R.U.T."));
    DialogosGrabados d;
    QTest::mouseClick(w.r, Qt::LeftButton);
    EXPECT_TRUE(d.mensajes.isEmpty());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const int cod = clientes->Codigo;
    // 0 is the code of a client not yet saved, as the failed save below shows.
    ASSERT_GT(cod, 0);

    clientes_t otro(db, db);
    ASSERT_TRUE(otro.cargo_por_id(cod, true));
    EXPECT_EQ(otro.Pais, 858);
    EXPECT_EQ(otro.TipoDocumento, 2);
    EXPECT_EQ(otro.TipoDocumentoDGI, 2);
    EXPECT_EQ(otro.NumeroDocumento, "210");
    EXPECT_EQ(otro.telefono1, "2901");
    EXPECT_EQ(otro.fax, "FAX");
    EXPECT_EQ(otro.ciudad, "MONTEVIDEO");

    // The same client opened again passes the name and document checks.
    ASSERT_TRUE(clientes->cargo_por_id(cod, true));
    Tfrmcliente e;
    // The box is ticked because the duplicate document check applies only then. R.U.T. 210 is
    // already stored, so this OK passes only if the client's own row does not count as a
    // duplicate.
    e.chkDuplicados->setChecked(true);
    e.cargo_form();
    EXPECT_EQ(e.nombre->text(), "NUEVO");
    EXPECT_EQ(e.paises->currentText(), "URUGUAY");
    EXPECT_EQ(e.tipo_doc->currentText(), "R.U.T.");
    EXPECT_EQ(e.nro_doc->text(), "210");
    e.ciudad->setText("SALTO");
    QTest::mouseClick(e.r, Qt::LeftButton);
    EXPECT_TRUE(d.mensajes.isEmpty());
    // Same code and still one row in iclientes: the second OK updated the client and did not add
    // another.
    EXPECT_EQ(clientes->Codigo, cod);
    EXPECT_EQ(valor(db, "select count(*) from iclientes"), "1");
    EXPECT_EQ(valor(db, "select ciunom from TR600001"), "SALTO");
}

TEST_P(VentanaCliente, AFailedSaveShowsTheErrorAndKeepsTheWindowOpen)
{
    // A client needs both of its rows, so with this table gone the save must fail.
    ejecuto(db, "drop table TR600001");
    Tfrmcliente w;
    w.show();
    lleno(w, "NUEVO", "URUGUAY", "", "", false);
    DialogosGrabados d;
    QTest::mouseClick(w.r, Qt::LeftButton);
    ASSERT_EQ(d.mensajes.size(), 1);
    // Only the opening is compared; the text after it is left free.
    EXPECT_TRUE(d.ultimo().startsWith("No se pudo guardar el cliente."));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.nombre->text(), "NUEVO");
    // Code 0 and no row in iclientes: no half of the client remains, and the window still holds a
    // new client with its text kept.
    EXPECT_EQ(clientes->Codigo, 0);
    EXPECT_EQ(valor(db, "select count(*) from iclientes"), "0");
}

TEST_P(VentanaCliente, LoadingShowsTheTaxTypeNamedLikeTheDocumentType)
{
    // A client without a tax-authority type whose document type is named like one.
    // (A type the load derives nothing from, so the DGI type stays 0.)
    ejecuto(db_dna(), "insert into TR600112 values (7, 858, 'OT', 'OTROS')");
    const int cod = cliente("SIN DGI", 7, "5");
    ASSERT_TRUE(clientes->cargo_por_id(cod, true));
    // Makes sure that no tax type is stored, so the "OTROS" shown below can only come from the
    // matching name.
    EXPECT_EQ(clientes->TipoDocumentoDGI, 0);
    Tfrmcliente w;
    w.cargo_form();
    EXPECT_EQ(w.tipo_doc->currentText(), "OTROS");
    EXPECT_EQ(w.tipo_doc_dgi->currentText(), "OTROS");
}

TEST_P(VentanaCliente, ChangingTheCountryListsItsDocumentTypes)
{
    Tfrmcliente w;
    w.paises->setCurrentIndex(w.paises->findText("ARGENTINA"));
    // findText gives -1 for a text not listed, so these two lines say that DNI is offered and
    // R.U.T. is gone.
    EXPECT_GE(w.tipo_doc->findText("DNI"), 0);
    EXPECT_LT(w.tipo_doc->findText("R.U.T."), 0);
    w.paises->setCurrentIndex(w.paises->findText("URUGUAY"));
    EXPECT_GE(w.tipo_doc->findText("R.U.T."), 0);
    EXPECT_EQ(w.windowTitle(), "Datos del Cliente");
}

}  // namespace
