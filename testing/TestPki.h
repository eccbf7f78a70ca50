#pragma once

// A throw-away certificate authority made at test time: a root, server
// certificates with the extensions a test needs, a CRL and OCSP answers.
// Keys are P-256; nothing is kept after the test run.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace koltar::testing {

class TTestPki {
 public:
  struct TLeafOptions {
    QString Name;  // file name stem and common name
    QStringList DnsNames;
    QStringList IpAddresses{QStringLiteral("127.0.0.1")};
    QString CrlUrl;   // empty: no CRL distribution point
    QString OcspUrl;  // empty: no OCSP source
    long NotBeforeSeconds = -3600;  // from now
    long NotAfterSeconds = 86400;
  };
  struct TIssued {
    X509* Cert = nullptr;
    long Serial = 0;
    QString CertFile;
    QString KeyFile;
  };

  explicit TTestPki(const QString& folder);
  ~TTestPki();
  TTestPki(const TTestPki&) = delete;
  TTestPki& operator=(const TTestPki&) = delete;

  QString CaFile() const { return FCaFile; }
  TIssued IssueLeaf(const TLeafOptions& options);
  // A DER CRL of the root listing the serials.
  QByteArray MakeCrl(const QList<long>& revokedSerials) const;
  // A DER OCSP answer of the root about the leaf.
  QByteArray MakeOcspResponse(const TIssued& leaf, bool revoked) const;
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
