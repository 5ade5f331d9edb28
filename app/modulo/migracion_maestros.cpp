// The master-data parts of the migration: clients, owners, drivers,
// semi-trailers, trucks, companies and their numbering.
#include "app/modulo/migracion.h"

#include "core/vlx_query.h"
#include "masterdata/camiones.h"
#include "masterdata/chofer.h"
#include "masterdata/clientes.h"
#include "masterdata/empresas.h"
#include "masterdata/paises.h"
#include "masterdata/propietarios.h"
#include "masterdata/semis.h"
#include "masterdata/tipo_doc_personal.h"

// Copies the older master records by filling the shared global object of each kind from a row and
// saving it. Each copy method gives parte a query and a row callback, which counts a record
// already present and passes a new one to copio for its own transaction. The order of the parts
// matters, because references are looked up by name or plate: semi-trailers need the owners,
// trucks need owners, drivers and semi-trailers, and numberings need the companies. Company codes
// are remembered in empresas_, which the document copy also uses through codigo_empresa.
int Migracion::tipo_documento(const FilaVieja &f, const QString &columna)
{
    // The personal document type whose customs code is the older number.
    return Tipo_Doc_Personal->doy_codigo_por_cod_doc(QString::number(f.entero(columna)));
}

int Migracion::codigo_empresa(const QString &nombre)
{
    // The cache is keyed by the name as written, so "Sur" and "SUR" take an entry each with the
    // same code.
    auto i = empresas_.constFind(nombre);
    if (i != empresas_.constEnd())
        return *i;
    // Companies are stored upper-cased.
    int c = empresa->doy_codigo(nombre);
    // The second lookup is made only when it would differ: "Sur" is tried as written and then as
    // "SUR", while "SUR" is tried once.
    if (c == 0 && nombre != nombre.toUpper())
        c = empresa->doy_codigo(nombre.toUpper());
    // Only found codes are remembered. copio_empresas asks for a company before creating it, and a
    // stored 0 would hide the new company from the numberings and documents that follow.
    if (c > 0)
        empresas_.insert(nombre, c);
    return c;
}

void Migracion::copio_clientes()
{
    parte(1, "Clientes", "TR000001", {"select * from TR000001", "order by nombre"}, false,
          [&](const FilaVieja &f, ResultadoParte &r) {
              const QString nombre = f.texto("nombre");
              // The name alone decides. When two older rows share a name, the first is copied and
              // the second, finding it saved, counts as existing.
              if (clientes->doy_codigo(nombre) > 0) {
                  ++r.existentes;
                  return;
              }
              copio(r, nombre, [&] {
                  clientes_t &c = *clientes;
                  // The global object is reused for every row, so it is initialised before the
                  // fields are filled; a field not set below keeps its initial value.
                  c.inicializo();
                  c.Nombre = nombre;
                  c.Direccion = f.texto("domicilio");
                  c.telefono2 = f.texto("telefono");
                  c.fax = f.texto("fax");
                  c.ciudad = f.texto("ciunom");
                  c.TipoDocumento = tipo_documento(f, "tipo_doc");
                  c.NumeroDocumento = f.texto("nro_doc");
                  c.email = f.texto("mail");
                  c.contacto1 = f.texto("contacto");
                  c.facturacion = f.entero("facturacion");
                  // A positive document type makes the client Uruguayan whatever its country text
                  // says: type 2 with "BRASIL" still gives URUGUAY. The text is used only when the
                  // type is 0, negative or absent.
                  c.Pais =
                      f.entero("tipo_doc") > 0 ? paises->doy_codigo("URUGUAY") : paises->doy_codigo(f.texto("pais"));
                  c.salvo(true);
                  return true;
              });
          });
}

// Owners come before semi-trailers and trucks, which store the owner's code and find it by name.
void Migracion::copio_propietarios()
{
    parte(2, "Propietarios", "TR000006", {"select * from TR000006", "order by nombre"}, false,
          [&](const FilaVieja &f, ResultadoParte &r) {
              const QString nombre = f.texto("nombre");
              if (propietarios->doy_codigo(nombre) > 0) {
                  ++r.existentes;
                  return;
              }
              copio(r, nombre, [&] {
                  propietarios_t &p = *propietarios;
                  p.inicializo();
                  p.nombre = nombre;
                  p.direccion = f.texto("direccion");
                  p.pais = paises->doy_codigo(f.texto("pais"));
                  // The owner and its representative have separate document types, and both older
                  // numbers are translated to current codes. An absent column reads as 0 and is
                  // looked up as "0".
                  p.tipo_doc = tipo_documento(f, "tipodoc");
                  p.nro_doc = f.texto("ruc");
                  p.tipo_doc_rep = tipo_documento(f, "tipodocrep");
                  p.nro_doc_rep = f.texto("nrodocrep");
                  p.salvo();
                  return true;
              });
          });
}

void Migracion::copio_choferes()
{
    parte(3, "Choferes", "TR000028", {"select * from TR000028", "order by chonom"}, false,
          [&](const FilaVieja &f, ResultadoParte &r) {
              // Cut before the lookup, so that the name searched is the name saved. With a
              // 250-character name, searching the full text would miss the 240 characters stored
              // by an earlier run and copy the driver again.
              const QString nombre = f.texto("chonom").left(240);
              if (chofer->doy_codigo(nombre) > 0) {
                  ++r.existentes;
                  return;
              }
              copio(r, nombre, [&] {
                  chofer_t &c = *chofer;
                  c.inicializo();
                  c.nombre = nombre;
                  c.direccion = f.texto("chodir");
                  // Country and document type are the same fixed values for every driver; they are
                  // not read from the older row.
                  c.pais = 0;
                  c.tipo_doc = 1;
                  // At most 15 characters are kept; a longer number loses its end.
                  c.nro_doc = f.texto("chocid").left(15);
                  c.telefono1 = f.texto("chotel");
                  c.salvo();
                  return true;
              });
          });
}

void Migracion::copio_semis()
{
    parte(4, "Semis y Acoplados", "TR000011", {"select * from TR000011", "order by matricula"}, false,
          [&](const FilaVieja &f, ResultadoParte &r) {
              const QString matricula = f.texto("matricula");
              if (semis->doy_codigo(matricula) > 0) {
                  ++r.existentes;
                  return;
              }
              copio(r, matricula, [&] {
                  semis_t &s = *semis;
                  s.inicializo();
                  s.matricula = matricula;
                  // The owner's text is trimmed and upper-cased before the search, so " Sur " is
                  // looked up as "SUR".
                  s.propietario = propietarios->doy_codigo(f.texto("propietario").trimmed().toUpper());
                  s.marca = f.texto("marca");
                  s.salvo();
                  return true;
              });
          });
}

// Runs after owners, drivers and semi-trailers, because a truck stores the codes of all three.
void Migracion::copio_camiones()
{
    parte(5, "Camiones", "TR000005", {"select * from TR000005", "order by matricula"}, false,
          [&](const FilaVieja &f, ResultadoParte &r) {
              const QString matricula = f.texto("matricula");
              if (camiones->doy_codigo(matricula) > 0) {
                  ++r.existentes;
                  return;
              }
              copio(r, matricula, [&] {
                  camiones_t &c = *camiones;
                  c.inicializo();
                  c.matricula = matricula;
                  c.marca = f.texto("marca");
                  c.modelo = f.texto("modelo");
                  // entero takes a number or numeric text, so "1998" gives 1998, while text that
                  // is not a number gives 0.
                  c.ano = f.entero("ano");
                  c.chassis = f.texto("chassis");
                  c.propietario = propietarios->doy_codigo(f.texto("propietario"));
                  // This column and the driver's may be absent from the older table. The test
                  // avoids searching for an empty plate or name and leaves the field at its
                  // initial value.
                  if (f.tiene("matriculaac"))
                      c.acoplado = semis->doy_codigo(f.texto("matriculaac"));
                  if (f.tiene("chofer"))
                      c.chofer = chofer->doy_codigo(f.texto("chofer"));
                  c.arrastre = f.real("caparrastre");
                  c.cap_carga = f.real("capcarga");
                  c.vol_carga = f.real("volcarga");
                  c.salvo();
                  return true;
              });
          });
}

void Migracion::copio_empresas()
{
    parte(6, "Empresas", "TR000010", {"select * from TR000010", "order by nombre"}, false,
          [&](const FilaVieja &f, ResultadoParte &r) {
              const QString nombre = f.texto("nombre");
              // Goes through the cache, so a company found here needs no new search in later
              // parts. One not found is searched again after it is saved.
              if (codigo_empresa(nombre) > 0) {
                  ++r.existentes;
                  return;
              }
              copio(r, nombre, [&] {
                  empresa_t &e = *empresa;
                  e.inicializo();
                  e.nombre = nombre;
                  e.direccion = f.texto("direccion");
                  e.nro_doc = f.texto("nro_doc");
                  e.nro_doc_rep = f.texto("nro_doc_rep");
                  e.lugar = f.texto("lugar");
                  e.pais = paises->doy_codigo(f.texto("pais"));
                  e.tipo_doc = tipo_documento(f, "tipo_doc");
                  e.tipo_doc_rep = tipo_documento(f, "tipo_doc_rep");
                  // For country 858 the document is also kept in the second pair of fields. This
                  // copies values assigned above, so it must come after them.
                  if (e.pais == 858) {
                      e.tipo_doc_ex = e.tipo_doc;
                      e.nro_doc_ex = e.nro_doc;
                  }
                  // A result of 0 or less makes copio count the company as failed.
                  return e.salvo() > 0;
              });
          });
}

// Shares index 6 with the companies, so the bar of parts stays at 54 percent (600 / 11, truncated)
// while both run.
void Migracion::copio_numeraciones()
{
    parte(6, "Numeraciones", "TR000018", {"select * from TR000018", "order by empresa"}, false,
          [&](const FilaVieja &f, ResultadoParte &r) {
              const QString nombre = f.texto("empresa");
              const int pais = f.entero("pais");
              const int cod = codigo_empresa(nombre);
              // A company can have a numbering for each country, so the key in the messages joins
              // both, as in "SUR / 858".
              const QString clave = nombre + " / " + QString::number(pais);
              // cargo loads the company into the global empresa, and the search, the addition and
              // the save below all work on what it loaded. It is not called for code 0.
              if (cod == 0 || !empresa->cargo(cod)) {
                  r.no_copiados << clave + ": la empresa no existe";
                  return;
              }
              // An existing numbering for the country is left alone, so a second run does not put
              // its counters back to the older values.
              if (empresa->Numeraciones.doy_numeracion_para_pais(pais)) {
                  ++r.existentes;
                  return;
              }
              copio(r, clave, [&] {
                  // The numbering is added to the loaded company and stored by saving that
                  // company, not on its own.
                  Numeracion_t *n = empresa->Numeraciones.add();
                  n->pais = pais;
                  n->mic = f.entero("ultimo_mic");
                  n->crt = f.entero("ultimo_crt");
                  n->formato_mic = f.texto("formato_mic");
                  n->formato_crt = f.texto("formato_crt");
                  return empresa->salvo() > 0;
              });
          });
}
