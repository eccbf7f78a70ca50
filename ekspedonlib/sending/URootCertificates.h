#pragma once

// The certificates of the Ministry's gateway that the library carries: the
// root of its servers' chain (the intermediate issued by it is not carried;
// the chain is built from what the server sends and the system's store).
// They are never put into the system's trust. The root goes, only with the user's
// consent (a Yes/No question), into the library's private trust folder
// ("Root" of the store folder), which the gateway client and the signer add
// to OpenSSL's default trust; the intermediate goes into the folder "CA",
// whose certificates only help build chains and are never trusted by
// themselves. Files are written under their subject hash ("<hash>.0"), so
// OpenSSL finds them in the folder.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace ekspedon {

struct TCarriedCertificate {
  QString ResourceName;  // "DigiCertHighAssuranceEVRootCA_pem", ...
  QByteArray Pem;        // empty when the library does not carry it
  bool Root = false;     // true: a trust anchor; false: an intermediate
};

// The library's certificates in their order, root first, read from its
// resources.
QList<TCarriedCertificate> LibraryCertificates();

// "Program zainstaluje certyfikaty ..." with the Yes/No question.
QString RootCertificatesQuestionText();
// "UWAGA!"
QString RootCertificatesQuestionCaption();

// Asks the user; true for Yes. Shown on the user-interface thread only.
using TRootCertificatesQuestion = std::function<bool(const QString& caption, const QString& text)>;
// The process-wide question that the windows layer installs. Without one the
// answer is No.
void SetRootCertificatesQuestion(TRootCertificatesQuestion question);
TRootCertificatesQuestion RootCertificatesQuestion();

struct TRootInstallOptions {
  QString StoreFolder;
  // A root that OpenSSL's default trust already holds needs no copy.
  bool UseDefaultTrust = true;
};

// What one run did with each certificate.
enum class TCarriedOutcome { AlreadyPresent, Added, Declined, Failed };

// Puts each certificate where it belongs when it is not there yet. The
// question is asked once, before the first root that would be added; an
// intermediate is added without a question. Every failure is ignored (its
// outcome is Failed). One outcome per certificate.
QList<TCarriedOutcome> InstallCarriedCertificates(const QList<TCarriedCertificate>& certificates,
                                                  const TRootInstallOptions& options,
                                                  const TRootCertificatesQuestion& question);

// The library's certificates, each handled at most once per process, with
// the process-wide question; only on the thread of the application (on any
// other thread nothing is done and nothing is marked as handled).
void InstallLibraryCertificates(const QString& storeFolder);

// The folders of a store folder: the private trust and the chain helpers.
QString TrustFolder(const QString& storeFolder);
QString ChainFolder(const QString& storeFolder);

}  // namespace ekspedon
