#pragma once

// A throw-away certificate authority made at test time: a root, server and
// signing certificates with the extensions a test needs, PKCS#12 files, a CRL
// and OCSP answers. Keys are P-256 (RSA 2048 when asked); nothing is kept
// after the test run.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace koltar::testing {

class TTestPki {
 public:
  struct TIssued;
  struct TLeafOptions {
    QString Name;  // file name stem and common name
    QStringList DnsNames;
    QStringList IpAddresses{QStringLiteral("127.0.0.1")};
    QString CrlUrl;   // empty: no CRL distribution point
    QString OcspUrl;  // empty: no OCSP source
    long NotBeforeSeconds = -3600;  // from now
    long NotAfterSeconds = 86400;
    // A certificate for signing documents (digital signature and
    // non-repudiation, no server use) instead of a TLS server's.
    bool Signing = false;
    bool Rsa = false;        // an RSA 2048 key instead of P-256
    bool SelfSigned = false;  // issued by itself, not by the root
    // Further subject attributes after the common name: (short name or
    // dotted identifier, UTF-8 value), e.g. ("O", "Firma"), ("2.5.4.42", "Jan").
    QList<QPair<QByteArray, QByteArray>> Subject;
    // Further alternative names in OpenSSL's notation ("email:jan@example.com").
    QStringList OtherNames;
    // Further extensions in OpenSSL's configuration notation: (name or
    // dotted identifier, value), e.g. ("certificatePolicies", "critical,1.2.3").
    QList<QPair<QByteArray, QByteArray>> Extensions;
    // Issued by this intermediate authority (a certificate of IssueLeaf with
    // Ca set) instead of the root.
    const TIssued* Issuer = nullptr;
    // An intermediate authority (CA, certificate and CRL signing) instead of
    // an end certificate.
    bool Ca = false;
  };
  struct TIssued {
    X509* Cert = nullptr;
    EVP_PKEY* Key = nullptr;  // owned by the authority
    long Serial = 0;
    bool SelfSigned = false;
    QString CertFile;
    QString KeyFile;
  };

  explicit TTestPki(const QString& folder);
  ~TTestPki();
  TTestPki(const TTestPki&) = delete;
  TTestPki& operator=(const TTestPki&) = delete;

  QString CaFile() const { return FCaFile; }
  TIssued IssueLeaf(const TLeafOptions& options);
  // A PKCS#12 file of the certificate, its key and the root (for a
  // self-signed certificate only itself), protected by the password; an
  // empty friendly name leaves the name out. Answers its path.
  QString WritePkcs12(const TIssued& issued, const QString& fileName, const QString& password,
                      const QString& friendlyName = {}) const;
  // The root in PEM.
  QByteArray CaPem() const;
  X509* CaCert() const { return FCaCert; }
  // A DER CRL of the root (or of an intermediate authority) listing the
  // serials.
  QByteArray MakeCrl(const QList<long>& revokedSerials, const TIssued* issuer = nullptr) const;
  // A DER OCSP answer about the leaf, signed by its issuer (the root, or the
  // intermediate authority that issued it).
  QByteArray MakeOcspResponse(const TIssued& leaf, bool revoked, const TIssued* issuer = nullptr) const;
  // Writes bytes to a file of the folder; answers its path.
  QString WriteFile(const QString& name, const QByteArray& data) const;

 private:
  QString FFolder;
  QString FCaFile;
  X509* FCaCert = nullptr;
  EVP_PKEY* FCaKey = nullptr;
  long FNextSerial = 100;
  QList<X509*> FIssued;
  QList<EVP_PKEY*> FKeys;
};

}  // namespace koltar::testing
