/*
 * Each creator builds one heap object and stores it in its global pointer, which must happen
 * before other code uses that pointer. A second call would replace the pointer without deleting
 * the earlier object.
 */
#include "messaging/objetos.h"

#include "messaging/numeros_mensajes.h"
#include "messaging/soap_dna.h"
#include "messaging/te_tipos_mensajes.h"
#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"

void creo_te_tipos_mensajes(DBConn *dbDNA) { te_tipos_mensajes = new te_tipos_mensajes_t(dbDNA); }

void creo_firmador_x509() { firmador_x509 = new TX509Signer(); }

// Without a database: the user's certificate store.
void creo_certificado_x509() { certificado_x509 = new TX509Certificate(); }

void creo_soap_dna() { soap_dna = new TSoapDNA(); }

void creo_numeros_mensajes(DBConn *dbMic) { numeros_mensajes = new numeros_mensajes_t(dbMic); }
