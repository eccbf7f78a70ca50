#pragma once

// The certificate rows of a signing run and the preparation of a document
// by its signature type: the XAdES signature (of the XML, or of the batch
// ZIP), the authorization-data block, the tax-amount block, or the wrapper
// with authorization data around the declaration or its ZIP.

#include "ekspedonlib/sending/PodpisElektronicznyUnit.h"
#include "ekspedonlib/sending/UEDeklaracjeComponents.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <memory>
#include <vector>

namespace ekspedon {

class TCertList;

// One row: each read selects its certificate in the signer first.
class TCert {
 public:
  TCert(TCertList* owner, int index) : FOwner(owner), FIndex(index) {}
  QString Name() const;        // the entry's display name
  QString NameFull() const;    // subject text
  QString Issuer() const;      // issuer name
  QString IssuerFull() const;  // issuer text
  QDateTime DataWaznosciOd() const;
  QDateTime DataWaznosciDo() const;
  bool Kwalifikowany() const;
  int Index() const { return FIndex; }
  // "<name> - wystawione przez: <issuer> ważny od <from> do <to>".
  QString RowText() const;

 private:
  IPodpisElektroniczny& Select() const;
  TCertList* FOwner;
  int FIndex;
};

// The error (id 1) of a list built away from the application's thread when
// files needed a password.
QString PasswordNotAskedText(const QStringList& files);

class TCertList {
 public:
  // Builds the list from the stores "My,TrustedPeople". Away from the
  // application's thread a file that needs a password is left out and
  // LastError names it.
  explicit TCertList(const TSignerOptions& options = {});
  virtual ~TCertList();

  int CertIndex = -1;
  void Refresh();
  int CertificateCount() const { return int(FRows.size()); }
  const TCert& Cert(int row) const { return *FRows[size_t(row)]; }
  // One line per row.
  void GetCertificationList(QStringList& list) const;
  // The files that were not opened, with the reason (their lines in the
  // chooser follow the rows and cannot be chosen).
  const QList<TNotOpenedFile>& NotOpened() const { return FPodpisEl->NotOpened(); }
  static void GetListaMagazynow(QStringList& list, const TSignerOptions& options = {});
  // Reading does not clear it.
  std::shared_ptr<IError> LastError() const { return FLastError; }
  TCustomPodpisElektroniczny& PodpisEl() { return *FPodpisEl; }

 protected:
  std::shared_ptr<IError> FLastError;

 private:
  std::unique_ptr<TCustomPodpisElektroniczny> FPodpisEl;
  std::vector<std::unique_ptr<TCert>> FRows;
};

class TSignDataEDeklaracje : public TCertList {
 public:
  using TCertList::TCertList;
  // Signs with the certificate of row CertIndex; false with LastError (id 1):
  // "(<certificate>) Wystąpił błąd podczas podpisywania dokumentu (<why>)",
  // or, when no row is chosen, NoCertificateChosenText.
  bool Sign(const QByteArray& DataToBeSigned, bool ZIP, QByteArray& SignedData);
};

// The signing error when no certificate was chosen (with the files that
// were not opened, when there are any).
QString NoCertificateChosenText(const QList<TNotOpenedFile>& notOpened);

// The batch ZIP of a document: one entry "XMLZ.XML", deflate level 2.
QByteArray ZipDocument(const QByteArray& xml);

// ---- Authorization data ------------------------------------------------------

// Name=value lines keyed by the type's `old` field names.
// Ordinal 1: the block before the root's closing tag; false when there is no
// root.
bool InsertAuthorizationBlock(const QByteArray& xml, const QStringList& values, QByteArray& result);
// Ordinals 2 and 5: the block before "</Deklaracja>"; false without it.
bool InsertTaxAmountBlock(const QByteArray& xml, const QStringList& values, QByteArray& result);
// Ordinals 4 and 7: the wrapper document holding the declaration (zipped for 7).
QByteArray WrapWithAuthorizationData(const QByteArray& xml, const QStringList& values, bool zip);

// The preparation of a document of `type`: signing through `signer` (types
// 0, 3, 6), else the authorization routines. False with the signer's error
// for a failed signature, or without one for a missing root.
bool PrepareDocument(TSignatureType type, const QByteArray& xml, const QStringList& values,
                     TSignDataEDeklaracje* signer, QByteArray& result);

}  // namespace ekspedon
