// Signing a manifest message of 100 lines (about 70 KB) in process through the
// program's signer against the same enveloped signature written bare with
// libxml2 and xmlsec1 (OpenSSL): the text parsed, a signature template of the
// same algorithms (C14N, RSA-SHA1, SHA-1 reference, enveloped, the certificate
// in KeyInfo), signed with the key of the same PKCS#12 file loaded once, and
// the document written back to text. No database. Three repetitions in random
// order unless the command line says otherwise. Run by hand:
// build/bench/bench_firma. Prints both medians (CPU time) and their ratio at
// the end.
#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "banco_comun.h"
#include "messaging/x509_certificate.h"
#include "messaging/x509_signer.h"

namespace {

// A manifest message: a header and 100 lines of goods.
QByteArray manifiesto()
{
    QByteArray t =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DAE>\n  <CodigoIntercambio>MANIF</CodigoIntercambio>\n"
        "  <TipoDocumento>4</TipoDocumento>\n  <IdDocumento>210000000019</IdDocumento>\n  <Manifiesto>\n";
    for (int i = 1; i <= 100; ++i) {
        const QByteArray n = QByteArray::number(i);
        t += "    <Linea>\n      <LineaNumero>" + n + "</LineaNumero>\n      <ConocimientoOriginalNumero>UY" +
             QByteArray::number(100000 + i) + "</ConocimientoOriginalNumero>\n      <Descripcion>" +
             QByteArray("Mercaderia general en bultos paletizados, cajas de carton corrugado ").repeated(5) +
             "</Descripcion>\n      <Bultos>" + n + "</Bultos>\n      <PesoBruto>" + n +
             "250.50</PesoBruto>\n      <Marcas>SIN MARCAS</Marcas>\n      <Contenedor>MSCU" +
             QByteArray::number(1000000 + i) + "</Contenedor>\n    </Linea>\n";
    }
    return t + "  </Manifiesto>\n</DAE>\n";
}

// A signing certificate of its own in a store folder of the run.
struct Almacen {
    QTemporaryDir dir;
    TX509Certificate cert{dir.path()};
    TX509Signer firmador;
    Almacen()
    {
        EVP_PKEY *k = EVP_RSA_gen(2048);
        X509 *x = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 86400);
        X509_NAME_add_entry_by_txt(X509_get_subject_name(x), "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char *>("BANCO"), -1, -1, 0);
        X509_set_issuer_name(x, X509_get_subject_name(x));
        X509_set_pubkey(x, k);
        X509_sign(x, k, EVP_sha256());
        PKCS12 *p = PKCS12_create("", nullptr, k, x, nullptr, 0, 0, 0, 0, 0);
        BIO *b = BIO_new_file(dir.filePath("banco.p12").toLocal8Bit().constData(), "wb");
        i2d_PKCS12_bio(b, p);
        BIO_free(b);
        PKCS12_free(p);
        X509_free(x);
        EVP_PKEY_free(k);
        if (!cert.LoadByCommonName("BANCO")) {
            std::fprintf(stderr, "no se pudo cargar el certificado del banco\n");
            std::exit(1);
        }
        firmador.AssignX509Certificate(&cert, true, false);
    }
};

Almacen &almacen()
{
    static Almacen a;
    return a;
}

void BM_Firma(benchmark::State &st)
{
    Almacen &a = almacen();
    const QByteArray m = manifiesto();
    a.firmador.firmo_utf8(m);  // the key is prepared once, before the loop
    for (auto _ : st)
        benchmark::DoNotOptimize(a.firmador.firmo_utf8(m));
    st.SetBytesProcessed(int64_t(st.iterations()) * m.size());
}

// The signing key of the store's PKCS#12 file, with its certificate, loaded
// once as a careful hand loads it.
xmlSecKeyPtr clave_bare()
{
    static xmlSecKeyPtr k = [] {
        const QByteArray ruta = almacen().dir.filePath("banco.p12").toLocal8Bit();
        xmlSecKeyPtr c = xmlSecCryptoAppKeyLoad(ruta.constData(), xmlSecKeyDataFormatPkcs12, "", nullptr, nullptr);
        if (!c)
            falla("xmlsec no cargó la clave del banco");
        return c;
    }();
    return k;
}

QByteArray firmo_bare(const QByteArray &m)
{
    xmlDocPtr doc = xmlReadMemory(m.constData(), int(m.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    if (!doc)
        falla("libxml2 no leyó el mensaje");
    xmlNodePtr firma = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    xmlAddChild(xmlDocGetRootElement(doc), firma);
    xmlNodePtr ref = xmlSecTmplSignatureAddReference(firma, xmlSecTransformSha1Id, nullptr, BAD_CAST "", nullptr);
    xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId);
    xmlSecTmplX509DataAddCertificate(xmlSecTmplKeyInfoAddX509Data(xmlSecTmplSignatureEnsureKeyInfo(firma, nullptr)));
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = xmlSecKeyDuplicate(clave_bare());
    if (xmlSecDSigCtxSign(ctx, firma) < 0)
        falla("xmlsec no firmó");
    xmlSecDSigCtxDestroy(ctx);
    xmlChar *texto = nullptr;
    int largo = 0;
    xmlDocDumpMemoryEnc(doc, &texto, &largo, "UTF-8");
    QByteArray r(reinterpret_cast<const char *>(texto), largo);
    xmlFree(texto);
    xmlFreeDoc(doc);
    return r;
}

void BM_Bare(benchmark::State &st)
{
    const QByteArray m = manifiesto();
    for (auto _ : st)
        benchmark::DoNotOptimize(firmo_bare(m));
    st.SetBytesProcessed(int64_t(st.iterations()) * m.size());
}

BENCHMARK(BM_Firma)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    inicio_benchmark_intercalado(argc, argv);
    // The program's signer starts xmlsec1; both sides then sign with it ready.
    const QByteArray m = manifiesto();
    almacen().firmador.firmo_utf8(m);
    if (!firmo_bare(m).contains("SignatureValue"))
        falla("la firma bare no tiene SignatureValue");
    Razones t(Razones::Tiempo::Cpu);  // no I/O: CPU time, steadier on a busy machine
    benchmark::RunSpecifiedBenchmarks(&t);
    if (t.comparables("signature", "BM_Firma", "BM_Bare")) {
        const double firma = t.tiempos["BM_Firma"], bare = t.tiempos["BM_Bare"];
        const auto [lo, hi] = t.rango("BM_Firma", "BM_Bare");
        if (firma > 0 && bare > 0)
            std::printf(
                "message of %lld bytes: signature %.2f ms, bare libxml2 + xmlsec1 signature %.2f ms; "
                "signer / bare = %.2f [%.2f-%.2f, %zu repetitions]\n",
                static_cast<long long>(m.size()), firma, bare, firma / bare, lo, hi, t.repeticiones("BM_Firma"));
    }
    return salida_banco();
}
