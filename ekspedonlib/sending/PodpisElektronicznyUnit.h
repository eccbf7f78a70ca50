#pragma once

// Certificates and XAdES signatures. Certificate stores are folders of the
// library's store folder ("My", "TrustedPeople", "Root", ...); a store's
// certificates are PKCS#12 files (with their keys) or PEM/DER files. A
// PKCS#12 file's password is asked through the password prompt when the
// file does not open without one, only on the thread of the application (a
// file that needs a password on any other thread is left out and named in
// PasswordsNotAsked); it is used once and never kept or logged. "Root" is
// the private trust folder, added to OpenSSL's default trust for validation
// and for the gateway; the certificates of "CA" only help build chains.
// Signatures: enveloping XAdES 1.4.1 (its qualifying properties keep the
// namespace of 1.3.2) made with xmlsec1 over OpenSSL 3.

#include "ekspedonlib/sending/UPodpisElektronicznyIntf.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;
struct _xmlDoc;

namespace ekspedon {

// The folder of the stores: $XDG_DATA_HOME/Morvik/Certyfikaty.
QString DefaultCertificateStoreFolder();
// Asks the password of a PKCS#12 file (display name of the store file);
// `wrongPassword`: the password given before for this file was wrong (the
// prompt says so and is asked again until the file opens or the user skips
// it). False when the user declines (skips the file).
using TCertificatePasswordPrompt = std::function<bool(const QString& file, bool wrongPassword, QString& password)>;
// The process-wide prompt the user-interface side installs.
void SetCertificatePasswordPrompt(TCertificatePasswordPrompt prompt);

struct TSignerOptions {
  QString StoreFolder = DefaultCertificateStoreFolder();
  TCertificatePasswordPrompt PasswordPrompt;  // empty: the process-wide one
  // Validation trusts OpenSSL's default roots (when set) and the store
  // folder's "Root" certificates.
  bool UseDefaultTrust = true;
};

// A certificate file of the stores that was not opened, and why.
struct TNotOpenedFile {
  QString File;
  QString Reason;
  // "<file> - nie otwarto: <reason>".
  QString Text() const;
  bool operator==(const TNotOpenedFile&) const = default;
};
QString NotOpenedReasonNoPassword();     // declined at the first question
QString NotOpenedReasonWrongPassword();  // skipped after a wrong password
QString NotOpenedReasonNotAsked();       // no password window could be shown
QString NotOpenedReasonDamaged();        // the password was right, the contents unreadable

// The validation result of a listed certificate.
enum class TValidityResult { Valid, SelfSigned, Invalid, StorageError, ChainUnvalidated };
// Reason bits: the same 12 as the server-certificate check (CertificateReason).
QString ValidityText(TValidityResult result, unsigned reasons);

class TCustomPodpisElektroniczny : public IPodpisElektroniczny {
 public:
  explicit TCustomPodpisElektroniczny(TSignerOptions options = {});
  ~TCustomPodpisElektroniczny() override;

  void SetListaCertyfikatowIndex(int index) override;
  int GetListaCertyfikatowIndex() const override { return FListaCertyfikatowIndex; }
  QString GetMagazynCertyfikatow(int index) const override;
  QString GetNazwaCertyfikatu(int index) const override;
  int MagazynyCertyfikatowCount() const override { return int(FStores.size()); }
  QString GetListaMagazynCertyfikatowName() const override { return FListaMagazynowCertyfikatowName; }
  void SetListaMagazynCertyfikatowName(const QString& names) override;
  int CertyfikatyCount() const override { return int(FCerts.size()); }
  QString getIssuerCM() override;
  QString getSubject() override;
  QString getIssuer() override;
  QString getIssuerName() override;
  bool sprKluczPrywatny() override;
  QDateTime sprDateFrom() override;
  QDateTime sprDateTo() override;
  bool isQualified() override;
  QString FriendlyName() override;
  QByteArray PodpiszBase64(const QByteArray&) override { return {}; }
  QByteArray PodpiszXML(const QByteArray&) override { return {}; }
  bool PodpiszXML(const char* XML, char* SignedXML, int Size) override;
  QString GetLastErrorText() override { return FLastErrorText; }

  // The validation of certificate entry `index`.
  TValidityResult ValidityResult(int index) const;
  unsigned ValidityReason(int index) const;
  const TSignerOptions& Options() const { return FOptions; }
  // The files of the last list that needed a password which could not be
  // asked (the list was built away from the thread of the application).
  const QStringList& PasswordsNotAsked() const { return FPasswordsNotAsked; }
  // The PKCS#12 files of the last list that needed a password and were not
  // opened, with the reason (in the order of the stores and files).
  const QList<TNotOpenedFile>& NotOpened() const { return FNotOpened; }

 protected:
  struct TCertEntry;
  X509* SelectedCert() const;
  EVP_PKEY* SelectedKey() const;
  QList<X509*> SelectedChain() const;
  QString FLastErrorText;

 private:
  struct TStoreEntry {
    QString Name;  // the folder's name
    int Index = 0;
  };
  TSignerOptions FOptions;
  QList<TStoreEntry> FStores;
  QString FListaMagazynowCertyfikatowName;
  QList<std::shared_ptr<TCertEntry>> FCerts;
  int FListaCertyfikatowIndex = -1;
  std::shared_ptr<TCertEntry> FWybranyCertyfikat;
  QStringList FPasswordsNotAsked;
  QList<TNotOpenedFile> FNotOpened;
  bool FCarriedCertificatesHandled = false;
};

// The signing class.
class TPodpisElektroniczny : public TCustomPodpisElektroniczny {
 public:
  explicit TPodpisElektroniczny(TSignerOptions options = {});
  ~TPodpisElektroniczny() override;
  QByteArray PodpiszBase64(const QByteArray& data) override;
  QByteArray PodpiszXML(const QByteArray& XML) override;
  using TCustomPodpisElektroniczny::PodpiszXML;

  // The five identifiers of one signing set-up, made on first use and kept
  // for the signer's lifetime.
  struct TRec {
    QByteArray Dokument_0, Signature_0, SignedProperties_0, SignedInfo_0, KeyInfo_0;
    bool Made() const { return !Dokument_0.isEmpty(); }
    void Clear() { *this = TRec(); }
  };
  const TRec& RXML() const { return FRXML; }
  const TRec& RBase64() const { return FRBase64; }

 private:
  QByteArray Sign(TRec& rec, const QByteArray& xml, const QByteArray& base64);
  TRec FRXML;
  TRec FRBase64;
};

// Registers every "Id" attribute of a signature document as an XML ID, as
// signing and verifying need it.
void RegisterXmlIds(_xmlDoc* doc);

// A signer of the class the library instantiates (TPodpisElektroniczny).
std::unique_ptr<TCustomPodpisElektroniczny> CreatePodpisElektroniczny(const TSignerOptions& options = {});

}  // namespace ekspedon
