#pragma once

// The electronic-signature interface of the sending library: certificate
// stores, the certificate list, the texts shown about the chosen certificate
// and XAdES signing.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace ekspedon {

class IPodpisElektroniczny {
 public:
  virtual ~IPodpisElektroniczny() = default;
  virtual void SetListaCertyfikatowIndex(int index) = 0;
  virtual int GetListaCertyfikatowIndex() const = 0;
  virtual QString GetMagazynCertyfikatow(int index) const = 0;
  virtual QString GetNazwaCertyfikatu(int index) const = 0;
  virtual int MagazynyCertyfikatowCount() const = 0;
  virtual QString GetListaMagazynCertyfikatowName() const = 0;
  virtual void SetListaMagazynCertyfikatowName(const QString& names) = 0;
  virtual int CertyfikatyCount() const = 0;
  virtual QString getIssuerCM() = 0;
  virtual QString getSubject() = 0;
  virtual QString getIssuer() = 0;
  virtual QString getIssuerName() = 0;
  virtual bool sprKluczPrywatny() = 0;
  virtual QDateTime sprDateFrom() = 0;
  virtual QDateTime sprDateTo() = 0;
  virtual bool isQualified() = 0;
  virtual QString FriendlyName() = 0;
  virtual QByteArray PodpiszBase64(const QByteArray& data) = 0;
  virtual QByteArray PodpiszXML(const QByteArray& XML) = 0;
  // Into a caller's buffer of `Size` bytes, zero-terminated; false when the
  // result does not fit.
  virtual bool PodpiszXML(const char* XML, char* SignedXML, int Size) = 0;
  virtual QString GetLastErrorText() = 0;
};

}  // namespace ekspedon
