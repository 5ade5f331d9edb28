/*
 * Starts the program on the folder and databases the base fixture prepares, then stores the
 * company, owner, driver and truck that the test documents refer to. SetUp keeps the codes of
 * company, driver and truck in the fixture. Each helper fills one of the program's global objects,
 * saves it and returns its code, so that object still holds the new record afterwards. A manifest
 * comes last, because manifiesto_con needs the code of a CRT already stored.
 */
#include "arranque_prueba.h"

#include <QWidget>

#include "app/programa/aplicacion.h"
#include "app/programa/principal.h"
#include "core/fechas.h"
#include "documents/crt.h"
#include "documents/mic.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/ciudades.h"
#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/propietarios.h"

void ProgramaArrancado::SetUp()
{
    Arranque::SetUp();
    // Recording begins before the start, so messages shown during it are caught and printed if the
    // start fails.
    dlg = std::make_unique<DialogosGrabados>();
    ASSERT_TRUE(arranco_programa({})) << dlg->textos().join("\n").toStdString();
    empresa->inicializo();
    empresa->nombre = "TRANSPORTES SUR";
    empresa->pais = 858;
    cod_empresa = empresa->salvo();
    propietarios->inicializo();
    propietarios->nombre = "DUENIO";
    // The owner is saved before the truck, which takes its id below.
    propietarios->salvo();
    chofer->inicializo();
    chofer->nombre = "JUAN PEREZ";
    chofer->salvo();
    cod_chofer = chofer->id();
    camiones->inicializo();
    camiones->matricula = "ABC1234";
    camiones->propietario = propietarios->id();
    camiones->salvo();
    cod_camion = camiones->doy_codigo("ABC1234");
}

void ProgramaArrancado::TearDown()
{
    // The window closes while the recorder still exists, so a message raised by closing is caught;
    // the base then deletes the window.
    if (Principal)
        Principal->close();
    dlg.reset();
    Arranque::TearDown();
}

int ProgramaArrancado::cliente(const QString &nombre, int pais)
{
    clientes->inicializo();
    clientes->Nombre = nombre;
    clientes->Direccion = "CALLE 1";
    clientes->ciudad = "CIUDAD";
    clientes->Pais = pais;
    clientes->salvo(true);
    return clientes->Codigo;
}

int ProgramaArrancado::ciudad(const QString &nombre, int pais)
{
    Ciudades->inicializo();
    Ciudades->Nombre = nombre;
    Ciudades->Pais = pais;
    return Ciudades->SalvoCiudad();
}

int ProgramaArrancado::crt_completo(const QString &numero)
{
    const int rem = cliente("EXPORTADORA NORTE", 858);
    const int des = cliente("IMPORTADORA SUR", 32);
    const int destino = ciudad("BUENOS AIRES", 32);
    crt->inicializo();
    crt->Numero = numero;
    crt->empresa = cod_empresa;
    crt->remitente = rem;
    crt->destinatario = crt->consignatario = des;
    crt->PaisOrigen = 858;
    crt->PaisDestino = 32;
    crt->destino = destino;
    crt->Monto_Flete = 300;
    crt->Prorrateo_Flete = ProrrateoBultos;
    crt->Monto_Seguro = 30;
    crt->Prorrateo_Seguro = ProrrateoBultos;
    // The lines have 5 and 10 packages, so a share by packages splits the freight of 300 into 100
    // and 200, and the insurance of 30 into 10 and 20.
    for (int i = 1; i <= 2; ++i) {
        crt_lin_t *l = crt->add();
        l->linea = i;
        l->bultos = 5 * i;
        l->valor = 100 * i;
        l->pesobruto = 20 * i;
        l->setDescripcion("MERCADERIA " + QString::number(i));
    }
    crt->salvo();
    return crt->ID();
}

int ProgramaArrancado::manifiesto_con(const QString &numero, int cod_crt)
{
    mic->inicializo();
    mic->numero = numero;
    mic->empresa = cod_empresa;
    mic->camion = cod_camion;
    mic->chofer = cod_chofer;
    mic->pais_origen = 858;
    mic->pais_destino = 32;
    mic->fecha_cruce = mic->fecha_emision = hoy();
    mic->fecha_llegada = hoy() + 1;
    mic->dias = 1;
    Mic_CRT_t *e = mic->crts.agrego_crt(cod_crt);
    e->numero_crt = crt->doy_numero(cod_crt);
    // Numbers and amounts repeat those crt_completo gives its two lines; change both loops
    // together, or the manifest no longer carries the whole CRT.
    for (int i = 1; i <= 2; ++i) {
        Mic_linea_t *l = e->lineas.agrego_linea(i);
        l->bultos = 5 * i;
        l->valor = 100 * i;
        l->pesobruto = 20 * i;
    }
    mic->salvo(false);
    return mic->id();
}
