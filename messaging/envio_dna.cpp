#include "messaging/envio_dna.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringEncoder>

#include "core/dberror.h"
#include "core/registro.h"
#include "documents/mic.h"
#include "masterdata/empresas.h"
#include "masterdata/errores_dna.h"
#include "masterdata/representante.h"
#include "messaging/mics_a_enviar.h"
#include "messaging/respuesta_dna.h"
#include "messaging/resultados_envio.h"
#include "messaging/soap_dna.h"
#include "messaging/validacion_envio.h"
#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"

envio_dna_t::envio_dna_t(ResultadosEnvio &resultados) : res_(resultados) {}

QString envio_dna_t::carpeta_diagnostico()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/" + nombre_programa();
}

QString envio_dna_t::archivo_diagnostico() { return carpeta_diagnostico() + "/ws.dat"; }

void envio_dna_t::guardo_diagnostico(const QString &nombre, const QByteArray &bytes) const
{
    if (!diagnostico_)
        return;
    const QString dir = carpeta_diagnostico() + "/temp";
    QDir().mkpath(dir);
    QFile f(dir + "/" + nombre);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QString envio_dna_t::preparo(int cod_empresa, const QList<int> &marcados)
{
    ruta_log.clear();
    diagnostico_ = QFile::exists(archivo_diagnostico());
    empresa->cargo(cod_empresa);
    const int rep = representante->doy_rep_por_tipo_y_nro_doc(0, empresa->tipo_doc_rep, empresa->nro_doc_rep);
    if (rep == 0)
        return "No se encontro Representante de " + empresa->nombre;
    representante->cargo(rep);
    const QString nombre_cert = leo_texto_registro("CERT" + empresa->nro_doc_rep);
    if (nombre_cert.isEmpty() || !certificado_x509->LoadByCommonName(nombre_cert))
        return "No se encontro certificado Digital del Representante.\nVerificar nº documento de representante sea "
               "igual que el configurado en la empresa.";
    if (!certificado_x509->HasPrivateKey())
        return "Certificado no tiene clave privada";
    firmador_x509->AssignX509Certificate(certificado_x509, true, false);

    Mics_a_Enviar->Clear();
    for (int codigo : marcados) {
        Mic_a_Enviar_t *it = Mics_a_Enviar->add();
        it->codigo = codigo;
        it->empresa = cod_empresa;
        it->estado = 0;
    }
    if (marcados.isEmpty())
        return "No ha seleccionado Mics para Enviar";
    if (!valido_mics(*Mics_a_Enviar)) {
        ruta_log = escribo_errores_log(*Mics_a_Enviar);
        return "Hay manifiestos con errores; no se envio ninguno.";
    }
    return {};
}

QString envio_dna_t::envio(const QString &nombre_empresa)
{
    respuesta_dna_t respuesta(*mic, *errores_dna, res_);
    respuesta.oficializo = oficializo;
    QStringEncoder local(QStringConverter::System);
    for (int i = 0; i < Mics_a_Enviar->Count(); ++i) {
        const int codigo = Mics_a_Enviar->Get_Item(i)->codigo;
        QString numero;
        try {
            QStringList lineas;
            Mics_a_Enviar->armo_mensaje_ws(nombre_empresa, codigo, lineas);
            numero = mic->numero;
            QString texto = lineas.join("\n");
            guardo_diagnostico("mic.exe", "\xEF\xBB\xBF" + texto.toUtf8());
            texto = texto.mid(qMax<qsizetype>(0, texto.indexOf('<')));
            QString firmado = firmador_x509->SignXml(texto);
            firmado = firmado.mid(qMax<qsizetype>(0, firmado.indexOf('<')));
            guardo_diagnostico("micFir.xml", local.encode(firmado));
            const QString r = soap_dna->RequestSoapDna("MANIF", {firmado}, representante->userdna,
                                                       representante->passdna, false, true);
            guardo_diagnostico("micRespuesta.xml", local.encode(r));
        } catch (const std::exception &e) {
            const QString motivo = QString::fromStdString(e.what());
            if (numero.isEmpty())
                numero = mic->doy_numero(codigo);
            res_.marco_falla(res_.busco_item(numero), "No enviado", motivo, codigo);
            return "No se pudo enviar el manifiesto " + numero + ": " + motivo;
        }
        respuesta.proceso_respuesta(codigo, soap_dna->ResponseStream);
    }
    return {};
}
