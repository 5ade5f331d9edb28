#pragma once
#include "core/dbconn.h"

// Messaging's global objects created at start-up, one creator each. Only app/'s
// object creation calls them, in start-up's fixed order. (The mail sender is
// not among them: it exists from the application object's construction on.)
void creo_te_tipos_mensajes(DBConn *dbDNA);
void creo_firmador_x509();
void creo_certificado_x509();
void creo_soap_dna();
void creo_numeros_mensajes(DBConn *dbMic);
