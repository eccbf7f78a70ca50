/*
 * Builds a small certificate authority in memory with OpenSSL and writes what it issues as PEM or
 * PKCS#12 files. The constructor makes the self-signed root; IssueLeaf then signs with that root,
 * with an intermediate it issued earlier, or with the new key itself. MakeCrl and MakeOcspResponse
 * sign revocation data with the same issuer keys, naming certificates by the serials IssueLeaf
 * gave out. The object owns every certificate and key, and a TIssued only borrows the pointers, so
 * the authority must outlive all copies of it.
 */
#include "testing/TestPki.h"

#include <QFile>

#include <openssl/conf.h>
#include <openssl/evp.h>
#include <openssl/ocsp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace koltar::testing {

namespace {

// The caller owns the returned key: the constructor keeps it in FCaKey, IssueLeaf in FKeys.
EVP_PKEY* NewKey(bool rsa = false) {
  EVP_PKEY* key = rsa ? EVP_RSA_gen(2048) : EVP_EC_gen("P-256");
  if (!key) throw std::runtime_error("EVP_EC_gen failed");
  return key;
}

// The value is in OpenSSL's configuration notation, such as "critical,CA:FALSE". The context
// supplies both certificates, because "hash" is computed from the subject's public key and "keyid"
// is copied from the issuer; both must be set up before the call.
void AddExtension(X509* cert, X509* issuer, int nid, const QByteArray& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.constData());
  if (!ext) throw std::runtime_error("extension failed: " + value.toStdString());
  // The certificate takes its own copy, appended at the end (-1), so the extension is freed here.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

void AddNamedExtension(X509* cert, X509* issuer, const QByteArray& name, const QByteArray& value) {
  // Some extensions (certificate policies) want a configuration, even an
  // empty one.
  CONF* conf = NCONF_new(nullptr);
  X509V3_CTX ctx;
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509V3_set_nconf(&ctx, conf);
  X509_EXTENSION* ext = X509V3_EXT_nconf(conf, &ctx, name.constData(), value.constData());
  // The configuration is needed only while the extension is built; freeing it before the check
  // keeps it from leaking when the call throws.
  NCONF_free(conf);
  if (!ext) throw std::runtime_error("extension failed: " + name.toStdString());
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// Returns an unsigned certificate that has no issuer name yet. The caller sets the issuer, adds
// the extensions and signs last, since the signature covers all of these. The two times are
// seconds relative to now, so -3600 means an hour ago.
X509* NewCert(long serial, const QString& cn, EVP_PKEY* key, long notBefore, long notAfter) {
  X509* cert = X509_new();
  // The field counts from zero: 2 means X.509 version 3, the one that allows extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), notBefore);
  X509_gmtime_adj(X509_getm_notAfter(cert), notAfter);
  X509_NAME* name = X509_get_subject_name(cert);
  const QByteArray c = cn.toUtf8();
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(c.constData()), -1,
                             -1, 0);
  // The certificate takes its own reference to the key, so the caller's reference still has to be
  // freed separately.
  X509_set_pubkey(cert, key);
  return cert;
}

QByteArray CertPem(X509* cert) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, cert);
  char* data = nullptr;
  // The pointer leads into the BIO's own buffer, so the bytes are copied out before the BIO is
  // freed.
  const long n = BIO_get_mem_data(bio, &data);
  QByteArray out(data, int(n));
  BIO_free(bio);
  return out;
}

QByteArray KeyPem(EVP_PKEY* key) {
  BIO* bio = BIO_new(BIO_s_mem());
  // Without a cipher the private key is written unencrypted, so it can be loaded with no password.
  PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  QByteArray out(data, int(n));
  BIO_free(bio);
  return out;
}

}  // namespace

TTestPki::TTestPki(const QString& folder) : FFolder(folder) {
  FCaKey = NewKey();
  // Valid from one day ago until ten days ahead, which encloses a leaf's default span of one hour
  // ago to one day ahead.
  FCaCert = NewCert(1, QStringLiteral("Koltar Test Root CA"), FCaKey, -86400, 10 * 86400);
  X509_set_issuer_name(FCaCert, X509_get_subject_name(FCaCert));
  AddExtension(FCaCert, FCaCert, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(FCaCert, FCaCert, NID_key_usage, "critical,keyCertSign,cRLSign,digitalSignature");
  // Certificates issued by the root copy this identifier into their authority key identifier, so
  // the root must have one.
  AddExtension(FCaCert, FCaCert, NID_subject_key_identifier, "hash");
  X509_sign(FCaCert, FCaKey, EVP_sha256());
  FCaFile = WriteFile(QStringLiteral("ca.pem"), CertPem(FCaCert));
}

TTestPki::~TTestPki() {
  for (X509* c : FIssued) X509_free(c);
  for (EVP_PKEY* k : FKeys) EVP_PKEY_free(k);
  X509_free(FCaCert);
  EVP_PKEY_free(FCaKey);
}

QString TTestPki::WriteFile(const QString& name, const QByteArray& data) const {
  const QString path = FFolder + QLatin1Char('/') + name;
  QFile f(path);
  // WriteOnly alone truncates, so an existing file of the same name is replaced.
  if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) throw std::runtime_error("cannot write test file");
  return path;
}

// Serials run 100, 101 and so on, apart from the root's 1. The files are named after o.Name, so a
// second certificate of the same name overwrites the first one's files, while both stay valid in
// memory.
TTestPki::TIssued TTestPki::IssueLeaf(const TLeafOptions& o) {
  EVP_PKEY* key = NewKey(o.Rsa);
  // Handed to the authority at once, so that the destructor frees the key even if a later step
  // throws.
  FKeys << key;
  TIssued issued;
  issued.Serial = FNextSerial++;
  X509* cert = NewCert(issued.Serial, o.Name, key, o.NotBeforeSeconds, o.NotAfterSeconds);
  X509_NAME* subject = X509_get_subject_name(cert);
  for (const auto& [field, value] : o.Subject)
    if (!X509_NAME_add_entry_by_txt(subject, field.constData(), MBSTRING_UTF8,
                                    reinterpret_cast<const unsigned char*>(value.constData()), int(value.size()), -1,
                                    0))
      throw std::runtime_error("subject attribute failed: " + field.toStdString());
  // SelfSigned wins over Issuer, and Issuer over the root. The key below is chosen by the same
  // order, or the signature would not match the issuer name.
  X509* issuer = o.SelfSigned ? cert : o.Issuer ? o.Issuer->Cert : FCaCert;
  EVP_PKEY* issuerKey = o.SelfSigned ? key : o.Issuer ? o.Issuer->Key : FCaKey;
  X509_set_issuer_name(cert, X509_get_subject_name(issuer));
  AddExtension(cert, issuer, NID_basic_constraints, o.Ca ? "critical,CA:TRUE" : "critical,CA:FALSE");
  // Ca takes precedence over Signing; with neither set the certificate is a TLS server's.
  if (o.Ca) {
    AddExtension(cert, issuer, NID_key_usage, "critical,keyCertSign,cRLSign,digitalSignature");
  } else if (o.Signing) {
    AddExtension(cert, issuer, NID_key_usage, "critical,digitalSignature,nonRepudiation");
  } else {
    AddExtension(cert, issuer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExtension(cert, issuer, NID_ext_key_usage, "serverAuth");
  }
  AddExtension(cert, issuer, NID_subject_key_identifier, "hash");
  // "keyid:always" fails when the issuer has no subject key identifier. The root and every
  // certificate issued here get one, so an intermediate qualifies as well.
  if (!o.SelfSigned) AddExtension(cert, issuer, NID_authority_key_identifier, "keyid:always");
  QStringList names;
  for (const QString& d : o.DnsNames) names << QStringLiteral("DNS:") + d;
  for (const QString& ip : o.IpAddresses) names << QStringLiteral("IP:") + ip;
  names << o.OtherNames;
  if (!names.isEmpty()) AddExtension(cert, issuer, NID_subject_alt_name, names.join(QLatin1Char(',')).toUtf8());
  if (!o.CrlUrl.isEmpty()) AddExtension(cert, issuer, NID_crl_distribution_points, "URI:" + o.CrlUrl.toUtf8());
  if (!o.OcspUrl.isEmpty()) AddExtension(cert, issuer, NID_info_access, "OCSP;URI:" + o.OcspUrl.toUtf8());
  for (const auto& [name, value] : o.Extensions) AddNamedExtension(cert, issuer, name, value);
  // Signing comes after the last extension, since any later change would invalidate the signature.
  X509_sign(cert, issuerKey, EVP_sha256());
  FIssued << cert;
  issued.Cert = cert;
  issued.Key = key;
  issued.SelfSigned = o.SelfSigned;
  issued.CertFile = WriteFile(o.Name + QStringLiteral(".pem"), CertPem(cert));
  issued.KeyFile = WriteFile(o.Name + QStringLiteral(".key"), KeyPem(key));
  return issued;
}

QByteArray TTestPki::CaPem() const { return CertPem(FCaCert); }

QString TTestPki::WritePkcs12(const TIssued& issued, const QString& fileName, const QString& password,
                              const QString& friendlyName) const {
  // The stack only borrows the root certificate: sk_X509_free below releases the stack and leaves
  // its element alone.
  STACK_OF(X509)* chain = sk_X509_new_null();
  if (!issued.SelfSigned) sk_X509_push(chain, FCaCert);
  const QByteArray pass = password.toUtf8();
  const QByteArray name = friendlyName.toUtf8();
  // The zeros leave the algorithms, iteration counts and key type to OpenSSL's defaults.
  PKCS12* p12 = PKCS12_create(pass.constData(), friendlyName.isEmpty() ? nullptr : name.constData(), issued.Key,
                              issued.Cert, chain, 0, 0, 0, 0, 0);
  sk_X509_free(chain);
  if (!p12) throw std::runtime_error("PKCS12_create failed");
  unsigned char* der = nullptr;
  // Given a null pointer, i2d allocates the buffer itself, which is why it is released with
  // OPENSSL_free after copying.
  const int n = i2d_PKCS12(p12, &der);
  PKCS12_free(p12);
  if (n <= 0) throw std::runtime_error("i2d_PKCS12 failed");
  const QByteArray bytes(reinterpret_cast<const char*>(der), n);
  OPENSSL_free(der);
  return WriteFile(fileName, bytes);
}

// The list is current from a minute ago until a day ahead. An empty serial list gives a valid CRL
// that revokes nothing.
QByteArray TTestPki::MakeCrl(const QList<long>& revokedSerials, const TIssued* issuer) const {
  X509* issuerCert = issuer ? issuer->Cert : FCaCert;
  EVP_PKEY* issuerKey = issuer ? issuer->Key : FCaKey;
  X509_CRL* crl = X509_CRL_new();
  // Counted from zero again: 1 means a version 2 CRL.
  X509_CRL_set_version(crl, 1);
  X509_CRL_set_issuer_name(crl, X509_get_subject_name(issuerCert));
  ASN1_TIME* last = X509_gmtime_adj(nullptr, -60);
  ASN1_TIME* next = X509_gmtime_adj(nullptr, 86400);
  X509_CRL_set1_lastUpdate(crl, last);
  X509_CRL_set1_nextUpdate(crl, next);
  for (long serial : revokedSerials) {
    X509_REVOKED* r = X509_REVOKED_new();
    ASN1_INTEGER* s = ASN1_INTEGER_new();
    ASN1_INTEGER_set(s, serial);
    X509_REVOKED_set_serialNumber(r, s);
    X509_REVOKED_set_revocationDate(r, last);
    // The list takes ownership of the entry, so only the serial, which was copied into it, is
    // freed here.
    X509_CRL_add0_revoked(crl, r);
    ASN1_INTEGER_free(s);
  }
  // Sorting reorders the entries, so it has to come before signing.
  X509_CRL_sort(crl);
  X509_CRL_sign(crl, issuerKey, EVP_sha256());
  unsigned char* der = nullptr;
  const int n = i2d_X509_CRL(crl, &der);
  QByteArray out(reinterpret_cast<const char*>(der), n);
  OPENSSL_free(der);
  ASN1_TIME_free(last);
  ASN1_TIME_free(next);
  X509_CRL_free(crl);
  return out;
}

QByteArray TTestPki::MakeOcspResponse(const TIssued& leaf, bool revoked, const TIssued* issuer) const {
  X509* issuerCert = issuer ? issuer->Cert : FCaCert;
  EVP_PKEY* issuerKey = issuer ? issuer->Key : FCaKey;
  OCSP_BASICRESP* bs = OCSP_BASICRESP_new();
  // The identifier combines hashes of the issuer's name and key with the leaf's serial. For a leaf
  // of an intermediate the caller must pass that intermediate, or the answer names a different
  // certificate.
  OCSP_CERTID* id = OCSP_cert_to_id(nullptr, leaf.Cert, issuerCert);
  ASN1_TIME* now = X509_gmtime_adj(nullptr, -60);
  ASN1_TIME* next = X509_gmtime_adj(nullptr, 3600);
  // A revoked leaf gets a reason and a revocation time of one minute ago; a good one has neither,
  // hence -1 and null. The answer is valid for an hour.
  OCSP_basic_add1_status(bs, id, revoked ? V_OCSP_CERTSTATUS_REVOKED : V_OCSP_CERTSTATUS_GOOD,
                         revoked ? OCSP_REVOKED_STATUS_KEYCOMPROMISE : -1, revoked ? now : nullptr, now, next);
  OCSP_basic_sign(bs, issuerCert, issuerKey, EVP_sha256(), nullptr, 0);
  // The basic answer is encoded into the response, not handed over, so both are freed below.
  OCSP_RESPONSE* resp = OCSP_response_create(OCSP_RESPONSE_STATUS_SUCCESSFUL, bs);
  unsigned char* der = nullptr;
  const int n = i2d_OCSP_RESPONSE(resp, &der);
  QByteArray out(reinterpret_cast<const char*>(der), n);
  OPENSSL_free(der);
  OCSP_RESPONSE_free(resp);
  OCSP_BASICRESP_free(bs);
  OCSP_CERTID_free(id);
  ASN1_TIME_free(now);
  ASN1_TIME_free(next);
  return out;
}

}  // namespace koltar::testing
