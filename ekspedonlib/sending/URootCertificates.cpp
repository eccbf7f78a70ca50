/*
 * Installs the certificates carried in the program's resources into the library's own store
 * folder. LibraryCertificates reads them, and InstallLibraryCertificates picks those not yet
 * handled in this process and passes them with the process-wide question to
 * InstallCarriedCertificates. That function parses each one, checks that it fits its role, looks
 * for an existing copy, asks for consent before adding a root and writes the file under its
 * subject hash. The question must be set before the first install run, because names are marked as
 * handled even when the answer is No. One mutex guards the question and the handled names.
 */
#include "ekspedonlib/sending/URootCertificates.h"

#include "platform/ProgramResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QThread>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <mutex>

namespace ekspedon {

namespace {

const char kResourceFolder[] = ":/ekspedon/rcdata";

// Guards both function-local statics below. It is not recursive, so no callback may run while it
// is held.
std::mutex gLock;
TRootCertificatesQuestion& ProcessQuestion() {
  static TRootCertificatesQuestion question;
  return question;
}
QStringList& HandledNames() {
  static QStringList names;  // kept sorted
  return names;
}

struct TX509Free {
  void operator()(X509* x) const { X509_free(x); }
};
using TX509Ptr = std::unique_ptr<X509, TX509Free>;

// Accepts PEM first and falls back to DER; the result is null when neither parses. The failed PEM
// attempt leaves entries in OpenSSL's per-thread error queue, which are cleared so that later
// OpenSSL calls on this thread don't report them as their own.
TX509Ptr ReadCertificate(const QByteArray& bytes) {
  BIO* bio = BIO_new_mem_buf(bytes.constData(), int(bytes.size()));
  X509* x = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  if (!x) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    x = d2i_X509(nullptr, &p, long(bytes.size()));
  }
  ERR_clear_error();
  return TX509Ptr(x);
}

QByteArray Pem(X509* x) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, x);
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  // The pointer belongs to the BIO, so the bytes are copied before it is freed.
  const QByteArray pem(data, int(n));
  BIO_free(bio);
  return pem;
}

// A root: a self-signed authority. An intermediate: an authority issued by
// another one.
bool FitsItsRole(X509* x, bool root) {
  // Zero means the certificate may not act as an authority, which rules out server and personal
  // certificates for both roles.
  if (X509_check_ca(x) <= 0) return false;
  const bool selfIssued = X509_check_issued(x, x) == X509_V_OK;
  if (!root) return !selfIssued;
  EVP_PKEY* key = X509_get0_pubkey(x);
  // X509_check_issued compares names and key identifiers without checking the signature, so a root
  // must also verify under its own public key.
  const bool ok = selfIssued && key && X509_verify(x, key) == 1;
  ERR_clear_error();
  return ok;
}

// Compares certificate contents, so a copy counts whatever its file name or encoding. Files above
// 1 MiB, files that can't be opened and files that hold no certificate are passed over. A missing
// folder gives an empty listing and thus false.
bool FolderHolds(const QString& folder, X509* x) {
  const QDir dir(folder);
  for (const QFileInfo& f : dir.entryInfoList(QDir::Files)) {
    QFile file(f.absoluteFilePath());
    if (file.size() > 1024 * 1024 || !file.open(QIODevice::ReadOnly)) continue;
    const TX509Ptr other = ReadCertificate(file.readAll());
    if (other && X509_cmp(other.get(), x) == 0) return true;
  }
  return false;
}

bool DefaultTrustHolds(X509* x) {
  X509_STORE* store = X509_STORE_new();
  bool found = false;
  if (store && X509_STORE_set_default_paths(store) == 1) {
    X509_STORE_CTX* ctx = X509_STORE_CTX_new();
    if (ctx && X509_STORE_CTX_init(ctx, store, nullptr, nullptr) == 1) {
      // The lookup goes by subject name alone, and another certificate may bear the same name,
      // hence the full comparison below. The returned object is owned here and must be freed,
      // while the certificate taken from it is borrowed.
      X509_OBJECT* obj = X509_STORE_CTX_get_obj_by_subject(ctx, X509_LU_X509, X509_get_subject_name(x));
      if (obj) {
        X509* held = X509_OBJECT_get0_X509(obj);
        found = held && X509_cmp(held, x) == 0;
        X509_OBJECT_free(obj);
      }
    }
    X509_STORE_CTX_free(ctx);
  }
  X509_STORE_free(store);
  ERR_clear_error();
  return found;
}

// "<subject hash>.<n>" with the first free n; the file is written whole or
// not at all.
bool WriteHashed(const QString& folder, X509* x) {
  if (!QDir().mkpath(folder)) return false;
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Eight lower-case digits padded with zeros, the form OpenSSL looks for in a certificate folder:
  // a hash of 0x1a2b3c gives "001a2b3c.0", or "001a2b3c.1" when the first name is taken.
  const QString hash = QStringLiteral("%1").arg(X509_subject_name_hash(x), 8, 16, QLatin1Char('0'));
  for (int n = 0; n < 100; ++n) {
    const QString path = folder + QLatin1Char('/') + hash + QLatin1Char('.') + QString::number(n);
    if (QFile::exists(path)) continue;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(Pem(x));
    // QSaveFile remembers a failed write, so commit returns false for it and the result of write
    // needs no check of its own.
    return file.commit();
  }
  return false;
}

// False as well when no application object exists yet.
bool OnApplicationThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

}  // namespace

QString TrustFolder(const QString& storeFolder) { return storeFolder + QStringLiteral("/Root"); }
QString ChainFolder(const QString& storeFolder) { return storeFolder + QStringLiteral("/CA"); }

QList<TCarriedCertificate> LibraryCertificates() {
  QList<TCarriedCertificate> list;
  // Only the root is carried: the intermediate below it is not available to
  // the project, so the gateway's chain is built from what the server sends
  // and from the system's store (and the "CA" folder, when the user has put
  // the intermediate there).
  for (const auto& [name, root] : {std::pair{"DigiCertHighAssuranceEVRootCA_pem", true}}) {
    TCarriedCertificate c;
    c.ResourceName = QString::fromLatin1(name);
    c.Root = root;
    // If no resource is found and Pem stays empty, the entry is still listed and
    // InstallCarriedCertificates reports it as Failed.
    FindResourceInFolder(QString::fromLatin1(kResourceFolder), c.ResourceName, c.Pem);
    list << c;
  }
  return list;
}

QString RootCertificatesQuestionText() {
  return QStringLiteral(
      "Program zainstaluje certyfikaty opublikowane przez Min.Fin. niezbędne do wysłania dokumentów do "
      "e-Deklaracji.\n\nCertyfikat główny trafi wyłącznie do zaufanych certyfikatów programu; zaufanie "
      "systemu pozostanie bez zmian.\n\nCzy zainstalować certyfikaty?");
}

QString RootCertificatesQuestionCaption() { return QStringLiteral("UWAGA!"); }

void SetRootCertificatesQuestion(TRootCertificatesQuestion question) {
  std::lock_guard<std::mutex> lock(gLock);
  ProcessQuestion() = std::move(question);
}

// Returns a copy, so the caller runs the question without holding the lock.
TRootCertificatesQuestion RootCertificatesQuestion() {
  std::lock_guard<std::mutex> lock(gLock);
  return ProcessQuestion();
}

QList<TCarriedOutcome> InstallCarriedCertificates(const QList<TCarriedCertificate>& certificates,
                                                  const TRootInstallOptions& options,
                                                  const TRootCertificatesQuestion& question) {
  QList<TCarriedOutcome> outcomes;
  int answer = -1;  // not asked yet; then 0 (No) or 1 (Yes)
  for (const TCarriedCertificate& c : certificates) {
    const TX509Ptr x = c.Pem.isEmpty() ? nullptr : ReadCertificate(c.Pem);
    // Checked before any folder is touched: an empty store folder would otherwise turn into the
    // absolute paths "/Root" and "/CA".
    if (!x || options.StoreFolder.isEmpty() || !FitsItsRole(x.get(), c.Root)) {
      outcomes << TCarriedOutcome::Failed;
      continue;
    }
    const QString folder = c.Root ? TrustFolder(options.StoreFolder) : ChainFolder(options.StoreFolder);
    // The default trust is consulted for roots alone; an intermediate is looked for in the "CA"
    // folder and nowhere else.
    if (FolderHolds(folder, x.get()) || (c.Root && options.UseDefaultTrust && DefaultTrustHolds(x.get()))) {
      outcomes << TCarriedOutcome::AlreadyPresent;
      continue;
    }
    if (c.Root) {
      // The first answer stands for every later root of this run, so two missing roots cause one
      // question.
      if (answer < 0) {
        bool yes = false;
        try {
          // An empty std::function counts as No, and so does a question that throws.
          yes = question && question(RootCertificatesQuestionCaption(), RootCertificatesQuestionText());
        } catch (...) {
          yes = false;
        }
        answer = yes ? 1 : 0;
      }
      if (answer == 0) {
        outcomes << TCarriedOutcome::Declined;
        continue;
      }
    }
    outcomes << (WriteHashed(folder, x.get()) ? TCarriedOutcome::Added : TCarriedOutcome::Failed);
  }
  return outcomes;
}

void InstallLibraryCertificates(const QString& storeFolder) {
  if (!OnApplicationThread()) return;
  QList<TCarriedCertificate> pending;
  TRootCertificatesQuestion question;
  {
    // The lock covers the marking and the copying of the question. It is released before the user
    // is asked, since a question that called SetRootCertificatesQuestion under the lock would
    // deadlock.
    std::lock_guard<std::mutex> lock(gLock);
    QStringList& handled = HandledNames();
    for (const TCarriedCertificate& c : LibraryCertificates()) {
      // Inserting at the lower bound keeps the list sorted, which the next binary search relies
      // on. The name is marked before the installation runs, so a declined or failed certificate
      // isn't tried again until the process restarts.
      const auto at = std::lower_bound(handled.begin(), handled.end(), c.ResourceName);
      if (at != handled.end() && *at == c.ResourceName) continue;
      handled.insert(at, c.ResourceName);
      pending << c;
    }
    question = ProcessQuestion();
  }
  if (pending.isEmpty()) return;
  TRootInstallOptions options;
  options.StoreFolder = storeFolder;
  InstallCarriedCertificates(pending, options, question);
}

}  // namespace ekspedon
