#pragma once
// The module doveziruv_cifrado's own functions: what the entry point
// (entrada.cpp) hands the program in its ApiCripto table (see
// platform/cripto_modulo.h, where each one is described).
#include "platform/cripto_modulo.h"

namespace cripto {

void certificados_de(const QString &archivo, const QByteArray &datos, bool pkcs12, QList<CertificadoAlmacen> *lista);
QByteArray pkcs12_para_almacen(const QByteArray &datos, const QString &clave, const QString &nombre, QString *error);
void clave_privada_de(const CertificadoAlmacen &certificado, const QByteArray &datos, bool pkcs12, const QString &clave,
                      ClavePrivadaAlmacen *r);
void *clave_firma(const QByteArray &cert_der, const QByteArray &clave_der, QString *error);
void libero_clave_firma(void *clave);
xmlNodePtr firmo(xmlDocPtr doc, void *clave, QString *error);
bool verifico(xmlDocPtr doc, const QList<QByteArray> &confiables, QString *error);
QByteArray descifro_blowfish(const QByteArray &clave, const QByteArray &cifrado);
QByteArray cifro_blowfish(const QByteArray &clave, const QByteArray &claro);

}  // namespace cripto
