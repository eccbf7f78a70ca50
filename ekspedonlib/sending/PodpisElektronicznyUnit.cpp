/*
 * Lists the signing certificates found in folders of PKCS#12 files, checks each against a trust
 * store, and signs XML or binary data with the selected one as a XAdES signature that encloses the
 * data. The constructor collects the store folders, SetListaMagazynCertyfikatowName opens their
 * files and fills FCerts, and SetListaCertyfikatowIndex picks the entry that the getters and both
 * signing methods read, so they need that order of calls. Sign writes the signature as text with
 * empty digests and lets xmlsec fill them in. The password prompt and the xmlsec start-up are
 * shared by the whole process.
 */
#include "ekspedonlib/sending/PodpisElektronicznyUnit.h"

#include "ekspedonlib/sending/URootCertificates.h"
#include "platform/SafeXml.h"
#include "vosk2lib/HttpTransport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlsave.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <xmlsec/crypto.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <mutex>

namespace ekspedon {

namespace {

// Guards the value behind ProcessPrompt, which takes no lock itself: whoever calls it must hold
// this one.
std::mutex gPromptLock;
// The static local is built on first use, so a prompt can be set even while other global objects
// are still being constructed.
TCertificatePasswordPrompt& ProcessPrompt() {
  static TCertificatePasswordPrompt prompt;
  return prompt;
}

// Takes the first entry of the given kind and converts it to UTF-8 whatever its ASN.1 string type
// is. A missing entry and a failed conversion both give an empty string.
QString NameEntry(X509_NAME* name, int nid) {
  const int i = X509_NAME_get_index_by_NID(name, nid, -1);
  if (i < 0) return {};
  ASN1_STRING* s = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, i));
  unsigned char* utf8 = nullptr;
  // OpenSSL allocates the buffer, which has to be released with OPENSSL_free. A negative length
  // means there is none to release.
  const int n = ASN1_STRING_to_UTF8(&utf8, s);
  if (n < 0) return {};
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(utf8), n);
  OPENSSL_free(utf8);
  return text;
}

// The raw value bytes of an attribute given by its dotted identifier.
QByteArray NameEntryBytes(X509_NAME* name, const char* oid) {
  // The 1 makes OpenSSL accept just the dotted form and no names. The object is needed for the
  // lookup alone and is freed before the result is looked at.
  ASN1_OBJECT* obj = OBJ_txt2obj(oid, 1);
  const int i = obj ? X509_NAME_get_index_by_OBJ(name, obj, -1) : -1;
  ASN1_OBJECT_free(obj);
  if (i < 0) return {};
  ASN1_STRING* s = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, i));
  return QByteArray(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s));
}

// The postal address as a display line: control bytes left out, a leading
// "0" or "#" of the first two characters left out, the line separators
// (bytes 12 and 15) shown as ", ".
QString AddressText(const QByteArray& bytes) {
  QByteArray out;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    // Held as unsigned so that bytes of multi-byte UTF-8 characters, 128 and above, do not turn
    // negative and fall to the test for control bytes.
    const unsigned char b = bytes[i];
    // Both of the first two positions are tested on their own: "0#Rynek" becomes "Rynek".
    if (i < 2 && (b == '0' || b == '#')) continue;
    // The separator is the pair of bytes, and the extra step skips its second one. A 12 without a
    // 15 after it is dropped below as a control byte.
    if (b == 12 && i + 1 < bytes.size() && bytes[i + 1] == 15) {
      out += ", ";
      ++i;
      continue;
    }
    if (b < 32) continue;
    out += char(b);
  }
  return QString::fromUtf8(out);
}

// The last name of an alternative-name extension as text.
QString AltNameText(X509* cert, int nid) {
  // Decodes the extension into a new object that must be freed here. Null means that the
  // certificate has no such extension or that it could not be read.
  GENERAL_NAMES* names = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, nid, nullptr, nullptr));
  if (!names) return {};
  QString text;
  const int n = sk_GENERAL_NAME_num(names);
  if (n > 0) {
    GENERAL_NAME* g = sk_GENERAL_NAME_value(names, n - 1);
    int type = 0;
    ASN1_STRING* s = static_cast<ASN1_STRING*>(GENERAL_NAME_get0_value(g, &type));
    // These three kinds hold plain strings. If the last name is of another kind, such as an
    // address or a directory name, the text stays empty.
    if (s && (type == GEN_EMAIL || type == GEN_DNS || type == GEN_URI))
      text = QString::fromUtf8(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s));
  }
  GENERAL_NAMES_free(names);
  // A lone "0" is treated as no name at all.
  return text == QLatin1String("0") ? QString() : text;
}

// Builds one "label = value" line for each attribute that has a value, in the fixed order of the
// table. The issuer flag does not choose the name, which the caller passes; it chooses which
// alternative-name extension is read for the last line.
QString NameText(X509* cert, X509_NAME* name, bool issuer) {
  struct TLine {
    const char* label;
    int nid;
    const char* oid;
  };
  // A line with a nid is read through NameEntry. A nid of 0 means that the attribute is looked up
  // by its dotted identifier and read as raw bytes, and the postal address also goes through
  // AddressText.
  static const TLine lines[] = {
      {"Kraj = ", NID_countryName, nullptr},
      {"Województwo = ", NID_stateOrProvinceName, nullptr},
      {"Miasto = ", NID_localityName, nullptr},
      {"Organizacja = ", NID_organizationName, nullptr},
      {"Jednostka organizacyjna = ", NID_organizationalUnitName, nullptr},
      {"Nazwa powszechna = ", NID_commonName, nullptr},
      {"e-mail = ", NID_pkcs9_emailAddress, nullptr},
      {"Adres = ", 0, "2.5.4.16"},
      {"Pseudonim = ", 0, "2.5.4.1"},
      {"Imię = ", 0, "2.5.4.42"},
      {"Nazwisko = ", 0, "2.5.4.4"},
      {"Numer seryjny = ", 0, "2.5.4.5"},
  };
  QString text;
  for (const TLine& l : lines) {
    QString value;
    if (l.nid)
      value = NameEntry(name, l.nid);
    else if (qstrcmp(l.oid, "2.5.4.16") == 0)
      value = AddressText(NameEntryBytes(name, l.oid));
    else
      value = QString::fromUtf8(NameEntryBytes(name, l.oid));
    if (!value.isEmpty()) text += QString::fromUtf8(l.label) + value + QStringLiteral("\r\n");
  }
  const QString alt = AltNameText(cert, issuer ? NID_issuer_alt_name : NID_subject_alt_name);
  if (!alt.isEmpty()) text += QStringLiteral("Alternatywna nazwa = ") + alt + QStringLiteral("\r\n");
  return text;
}

// The tm structure counts years from 1900 and months from 0, so 124, 0, 31 becomes 2024-01-31.
// Null is refused first, since OpenSSL would take it as the current time. The result is in UTC,
// and an unreadable time gives an invalid QDateTime.
QDateTime AsnTime(const ASN1_TIME* t) {
  struct tm tm {};
  if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return {};
  return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                   Qt::UTC);
}

// Translates an OpenSSL verification error into one of the reason bits. A self-signed certificate
// standing alone gives 0, because CollectErrors records it in a separate flag; an error not listed
// here counts as BadData.
unsigned ReasonOf(int error) {
  using namespace CertificateReason;
  switch (error) {
    case X509_V_ERR_CERT_NOT_YET_VALID: return NotYetValid;
    case X509_V_ERR_CERT_HAS_EXPIRED: return Expired;
    case X509_V_ERR_CERT_REVOKED: return Revoked;
    case X509_V_ERR_CERT_SIGNATURE_FAILURE:
    case X509_V_ERR_CRL_SIGNATURE_FAILURE: return InvalidSignature;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE: return UnknownCA;
    case X509_V_ERR_INVALID_CA:
    case X509_V_ERR_PATH_LENGTH_EXCEEDED: return CAUnauthorized;
    case X509_V_ERR_UNABLE_TO_GET_CRL:
    case X509_V_ERR_CRL_HAS_EXPIRED: return CRLNotVerified;
    case X509_V_ERR_KEYUSAGE_NO_DIGITAL_SIGNATURE:
    case X509_V_ERR_INVALID_PURPOSE: return NoKeyUsage;
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT: return 0;
    default: return BadData;
  }
}

// Verification callback, called by X509_verify_cert as it goes through the chain, with ok at 0 for
// a problem. The application data must be an array of two: element 0 gathers the reason bits,
// element 1 marks a self-signed certificate. Since it answers 1 each time, the result of
// X509_verify_cert tells nothing and the array has to be read instead.
int CollectErrors(int ok, X509_STORE_CTX* ctx) {
  if (!ok) {
    auto* reasons = static_cast<unsigned*>(X509_STORE_CTX_get_app_data(ctx));
    const int error = X509_STORE_CTX_get_error(ctx);
    if (error == X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT) reasons[1] = 1;
    reasons[0] |= ReasonOf(error);
  }
  return 1;  // go on: every reason is wanted
}

// The certificates of a folder (PEM or DER files).
QList<X509*> ReadCertificateFolder(const QString& folder) {
  // The caller owns the returned certificates and must free each one. A folder that does not exist
  // gives an empty list.
  QList<X509*> certs;
  const QDir dir(folder);
  for (const QFileInfo& f : dir.entryInfoList(QDir::Files)) {
    QFile file(f.absoluteFilePath());
    // Anything above 1 MiB is passed over without being read into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024) continue;
    const QByteArray bytes = file.readAll();
    BIO* bio = BIO_new_mem_buf(bytes.constData(), int(bytes.size()));
    // PEM is tried first, and if that fails the same bytes are read as DER. Of a PEM file with
    // several certificates the first one is taken.
    X509* x = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!x) {
      const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
      // d2i_X509 moves the pointer it is given, hence the separate variable p.
      x = d2i_X509(nullptr, &p, long(bytes.size()));
    }
    if (x) certs << x;
    // A failed attempt at PEM leaves an entry in OpenSSL's error queue, which would otherwise turn
    // up later as the reason of some unrelated failure.
    ERR_clear_error();
  }
  return certs;
}

// The store takes its own reference to each certificate, so the one from ReadCertificateFolder is
// released straight away.
void LoadTrustFolder(X509_STORE* store, const QString& folder) {
  for (X509* x : ReadCertificateFolder(folder)) {
    X509_STORE_add_cert(store, x);
    X509_free(x);
  }
  ERR_clear_error();
}

// Without an application object the answer is false, so a program with no Qt application is not
// asked for passwords.
bool OnApplicationThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

// Gives the earliest error in the queue and empties the rest, so the next call does not report an
// old one. An empty string means OpenSSL had nothing to say.
QString OpenSslError() {
  const unsigned long e = ERR_get_error();
  ERR_clear_error();
  if (!e) return {};
  char buf[256];
  ERR_error_string_n(e, buf, sizeof buf);
  return QString::fromLatin1(buf);
}

}  // namespace

QString DefaultCertificateStoreFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Morvik/Certyfikaty");
}

// Used for signers whose options carry no prompt of their own. It is looked up at each listing, so
// a change takes effect the next time the stores are read.
void SetCertificatePasswordPrompt(TCertificatePasswordPrompt prompt) {
  std::lock_guard<std::mutex> lock(gPromptLock);
  ProcessPrompt() = std::move(prompt);
}

// The texts for files that stayed closed: the user skipped the question, skipped it after a wrong
// password, could not be asked, or gave the right password for contents that do not parse.
QString NotOpenedReasonNoPassword() { return QStringLiteral("nie podano hasła"); }
QString NotOpenedReasonWrongPassword() { return QStringLiteral("podano nieprawidłowe hasło"); }
QString NotOpenedReasonNotAsked() { return QStringLiteral("hasło można podać tylko w oknie programu"); }
QString NotOpenedReasonDamaged() { return QStringLiteral("nie udało się odczytać zawartości pliku"); }

QString TNotOpenedFile::Text() const {
  return File + QStringLiteral(" - nie otwarto: ") + Reason;
}

// Joins the text for the result with one bracketed text per reason bit. Valid with no reasons
// gives an empty string, so the display name of such a certificate stays bare.
QString ValidityText(TValidityResult result, unsigned reasons) {
  QString text;
  switch (result) {
    case TValidityResult::SelfSigned: text = QStringLiteral(" >>>(SelfSigned - podpis własny)"); break;
    case TValidityResult::Invalid: text = QStringLiteral(" >>>(Invalid - nieważny)"); break;
    case TValidityResult::StorageError: text = QStringLiteral(" >>>(Storage error - błąd przechowywania)"); break;
    case TValidityResult::ChainUnvalidated: text = QStringLiteral(" >>>(Chain unvalidated - niewłaściwy łańcuch)"); break;
    case TValidityResult::Valid: break;
  }
  // The position in this table is the bit number, so its order must match the CertificateReason
  // constants. Reasons of 10, bits 1 and 3, add the Revoked and Expired texts. A new reason needs
  // a text here and a higher limit in the loop below.
  static const char* const texts[] = {
      "[BadData - Błąd danych]",
      "[Revoked - Odwołany]",
      "[NotYetValid - Jeszcze nie jest ważny]",
      "[Expired - Przedawniony]",
      "[InvalidSignature - ValidityReason]",
      "[UnknownCA - Nieznany dostawca certyfikatu]",
      "[CAUnauthorized - Nieautoryzowany dostawca certyfikatu]",
      "[CRLNotVerified - Ważność podpisu CRL nie może by sprawdzona]",
      "[OCSPNotVerified - Brak odpowiedzi lub potwierdzenia OCSP]",
      "[IdentityMismatch - Niedopasowanie tożsamości]",
      "[NoKeyUsage - Brak klucza]",
      "[Blocked - Zablokowany]",
  };
  for (unsigned bit = 0; bit < 12; ++bit)
    if (reasons & (1u << bit)) text += QString::fromUtf8(texts[bit]);
  return text;
}

// ---- Certificate entries ------------------------------------------------------------

struct TCustomPodpisElektroniczny::TCertEntry {
  // Position of the store in FStores. Dropping an unreadable store does not disturb it, because
  // stores before the dropped one keep their places and later ones are read afterwards.
  int iMagazyn = 0;
  // Position among the store's .p12 and .pfx files in name order. Files that could not be listed
  // are counted too, so the numbers may have gaps.
  int iCert = 0;
  QString DisplayName;
  QString Friendly;
  // Certificate, key and chain belong to the entry and are freed by its destructor. Entries are
  // handed round as shared pointers; copying one by value would free the same objects twice.
  X509* Cert = nullptr;
  EVP_PKEY* Key = nullptr;
  QList<X509*> Chain;  // further certificates of the file: they help build the chain
  unsigned FValidityReason = 0;
  TValidityResult FValidityResult = TValidityResult::Valid;
  ~TCertEntry() {
    X509_free(Cert);
    EVP_PKEY_free(Key);
    for (X509* c : Chain) X509_free(c);
  }
};

// Each subfolder of the store folder becomes a store, in name order. No certificate is opened yet;
// FCerts is filled by SetListaMagazynCertyfikatowName. The body reads FOptions because the
// parameter has been moved from.
TCustomPodpisElektroniczny::TCustomPodpisElektroniczny(TSignerOptions options) : FOptions(std::move(options)) {
  const QDir root(FOptions.StoreFolder);
  int index = 0;
  for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    FStores.append({name, index++});
}

TCustomPodpisElektroniczny::~TCustomPodpisElektroniczny() = default;

QString TCustomPodpisElektroniczny::GetMagazynCertyfikatow(int index) const {
  return index >= 0 && index < FStores.size() ? FStores[index].Name : QString();
}

QString TCustomPodpisElektroniczny::GetNazwaCertyfikatu(int index) const {
  return index >= 0 && index < FCerts.size() ? FCerts[index]->DisplayName : QString();
}

// An index outside the list answers StorageError rather than Valid, so a missing certificate
// cannot pass for a good one.
TValidityResult TCustomPodpisElektroniczny::ValidityResult(int index) const {
  return index >= 0 && index < FCerts.size() ? FCerts[index]->FValidityResult : TValidityResult::StorageError;
}

unsigned TCustomPodpisElektroniczny::ValidityReason(int index) const {
  return index >= 0 && index < FCerts.size() ? FCerts[index]->FValidityReason : 0;
}

// Reads the stores afresh. Names are separated by commas and compared without regard to case, so
// "A, b" selects the stores A and B, and an empty text selects them all. The old list, the
// selection and the notes on unopened files are dropped first, so indexes from before the call no
// longer hold.
void TCustomPodpisElektroniczny::SetListaMagazynCertyfikatowName(const QString& names) {
  FListaMagazynowCertyfikatowName = names;
  FCerts.clear();
  FListaCertyfikatowIndex = -1;
  FWybranyCertyfikat.reset();
  FPasswordsNotAsked.clear();
  FNotOpened.clear();
  QStringList wanted;
  for (const QString& n : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) wanted << n.trimmed();

  // The trust is built once for the whole listing: the system's authorities if the options ask for
  // them, then the certificates of the trust folder.
  X509_STORE* trust = X509_STORE_new();
  if (FOptions.UseDefaultTrust) X509_STORE_set_default_paths(trust);
  LoadTrustFolder(trust, TrustFolder(FOptions.StoreFolder));
  ERR_clear_error();
  // Intermediate authorities: they help build chains, never trusted alone.
  const QList<X509*> helpers = ReadCertificateFolder(ChainFolder(FOptions.StoreFolder));
  // Passwords may be asked for just on the application's own thread, where a window can be shown.
  const bool mayAsk = OnApplicationThread();

  // The process-wide prompt is copied under the lock and called after it is released, so a prompt
  // that stays open for long does not block SetCertificatePasswordPrompt.
  TCertificatePasswordPrompt prompt = FOptions.PasswordPrompt;
  if (!prompt) {
    std::lock_guard<std::mutex> lock(gPromptLock);
    prompt = ProcessPrompt();
  }

  // No step in the loop head: removing a store moves the next one to the same index, so s grows
  // only when the store stays.
  for (int s = 0; s < FStores.size();) {
    const TStoreEntry& store = FStores[s];
    if (!wanted.isEmpty() && !wanted.contains(store.Name, Qt::CaseInsensitive)) {
      ++s;
      continue;
    }
    const QDir dir(FOptions.StoreFolder + QLatin1Char('/') + store.Name);
    if (!dir.exists() || !dir.isReadable()) {
      FStores.removeAt(s);  // a store that cannot be opened is dropped
      continue;
    }
    int iCert = 0;
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.p12"), QStringLiteral("*.pfx")}, QDir::Files,
                                                QDir::Name)) {
      // Taken before any of the checks that skip a file, so a position depends on the folder's
      // contents and not on which files could be opened.
      const int position = iCert++;
      QFile file(f.absoluteFilePath());
      if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024) continue;
      const QByteArray der = file.readAll();
      const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
      PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(der.size()));
      // Contents that are not PKCS#12 are passed over and not reported in FNotOpened.
      if (!p12) {
        ERR_clear_error();
        continue;
      }
      EVP_PKEY* key = nullptr;
      X509* cert = nullptr;
      STACK_OF(X509)* ca = nullptr;
      // An empty password and no password are encoded differently in PKCS#12, so both are tried
      // before the user is asked anything.
      bool opened = PKCS12_parse(p12, "", &key, &cert, &ca) == 1 || PKCS12_parse(p12, nullptr, &key, &cert, &ca) == 1;
      ERR_clear_error();
      if (!opened && !mayAsk) {
        FPasswordsNotAsked << f.fileName();  // no window away from the application's thread
        FNotOpened.append({f.fileName(), NotOpenedReasonNotAsked()});
      } else if (!opened && !prompt) {
        FNotOpened.append({f.fileName(), NotOpenedReasonNotAsked()});
      } else if (!opened) {
        // Asked until the password opens the file or the user skips it; a
        // wrong password is said so when asking again.
        bool wrong = false;
        for (;;) {
          QString password;
          // The wrong flag lets the prompt say that the previous attempt failed, and it also
          // decides the reason noted when the user gives up.
          if (!prompt(f.fileName(), wrong, password)) {
            // The typed password is overwritten here, and below as soon as its UTF-8 copy has been
            // made; the copy is wiped after use.
            password.fill(QChar(0));
            FNotOpened.append({f.fileName(), wrong ? NotOpenedReasonWrongPassword() : NotOpenedReasonNoPassword()});
            break;
          }
          QByteArray pass = password.toUtf8();
          password.fill(QChar(0));
          // The file's integrity code tells a wrong password from damage.
          const bool mac = PKCS12_mac_present(p12) == 1;
          // A verified code followed by a failed parse means damaged contents, and the loop ends
          // with that reason. A code that does not verify means a wrong password, and the question
          // comes again. Without a code the parse alone decides, and a failure counts as a wrong
          // password.
          const bool macOk = mac && PKCS12_verify_mac(p12, pass.constData(), int(pass.size())) == 1;
          opened = (macOk || !mac) && PKCS12_parse(p12, pass.constData(), &key, &cert, &ca) == 1;
          pass.fill('\0');
          ERR_clear_error();
          if (opened) break;
          if (macOk) {
            // The password was right; the file itself cannot be read.
            FNotOpened.append({f.fileName(), NotOpenedReasonDamaged()});
            break;
          }
          wrong = true;
        }
      }
      PKCS12_free(p12);
      // Only certificates that can sign are listed.
      if (!opened || !cert || !key || X509_check_private_key(cert, key) != 1) {
        ERR_clear_error();
        X509_free(cert);
        EVP_PKEY_free(key);
        sk_X509_pop_free(ca, X509_free);
        continue;
      }
      auto entry = std::make_shared<TCertEntry>();
      entry->iMagazyn = s;
      entry->iCert = position;
      // From here the entry owns the certificate and the key. The chain is copied instead, so the
      // stack from the parse can be released whole.
      entry->Cert = cert;
      entry->Key = key;
      for (int i = 0; ca && i < sk_X509_num(ca); ++i) entry->Chain << X509_dup(sk_X509_value(ca, i));
      sk_X509_pop_free(ca, X509_free);
      int aliasLength = 0;
      // The alias is the friendly name from the PKCS#12 file. It belongs to the certificate and
      // comes with a length, so it is copied and not freed.
      const unsigned char* alias = X509_alias_get0(cert, &aliasLength);
      entry->Friendly = alias ? QString::fromUtf8(reinterpret_cast<const char*>(alias), aliasLength) : QString();

      // Validation against the trust, with every reason collected.
      unsigned state[2] = {0, 0};
      // The stack borrows its certificates from the entry's chain and from the helpers, which is
      // why it is later released with sk_X509_free and not with sk_X509_pop_free, which would free
      // them as well.
      STACK_OF(X509)* untrusted = sk_X509_new_null();
      for (X509* c : entry->Chain) sk_X509_push(untrusted, c);
      for (X509* c : helpers) sk_X509_push(untrusted, c);
      X509_STORE_CTX* ctx = X509_STORE_CTX_new();
      X509_STORE_CTX_init(ctx, trust, cert, untrusted);
      X509_STORE_CTX_set_app_data(ctx, state);
      X509_STORE_CTX_set_verify_cb(ctx, CollectErrors);
      // The return value is left aside because CollectErrors lets the check run on past each
      // problem; the outcome is in state.
      X509_verify_cert(ctx);
      X509_STORE_CTX_free(ctx);
      sk_X509_free(untrusted);
      ERR_clear_error();
      // A certificate without a key usage extension reports all bits set and passes. One that has
      // the extension needs at least one of the two signing usages.
      const unsigned usage = X509_get_key_usage(cert);
      if (!(usage & (X509v3_KU_DIGITAL_SIGNATURE | X509v3_KU_NON_REPUDIATION))) state[0] |= CertificateReason::NoKeyUsage;
      entry->FValidityReason = state[0];
      // The first match wins: self-signed, then an unknown issuer, then any other reason. An
      // expired certificate from an unknown issuer becomes ChainUnvalidated, while its Expired bit
      // stays in FValidityReason and still shows in the display name.
      if (state[1])
        entry->FValidityResult = TValidityResult::SelfSigned;
      else if (state[0] & CertificateReason::UnknownCA)
        entry->FValidityResult = TValidityResult::ChainUnvalidated;
      else if (state[0])
        entry->FValidityResult = TValidityResult::Invalid;
      else
        entry->FValidityResult = TValidityResult::Valid;

      // The name shown is the friendly name, or else the common name, or else the organization of
      // the subject, followed by the validity text.
      QString name = entry->Friendly;
      if (name.isEmpty()) name = NameEntry(X509_get_subject_name(cert), NID_commonName);
      if (name.isEmpty()) name = NameEntry(X509_get_subject_name(cert), NID_organizationName);
      entry->DisplayName = name + ValidityText(entry->FValidityResult, entry->FValidityReason);
      FCerts.append(entry);
    }
    ++s;
  }
  // Freed after the last store, since the helpers serve the validation of each certificate listed.
  for (X509* x : helpers) X509_free(x);
  X509_STORE_free(trust);
}

// Choosing the current index again changes nothing. An index outside the list is remembered but
// leaves no certificate selected, so the getters answer empty and signing fails.
void TCustomPodpisElektroniczny::SetListaCertyfikatowIndex(int index) {
  if (index == FListaCertyfikatowIndex) return;
  FListaCertyfikatowIndex = index;
  FWybranyCertyfikat.reset();
  if (index < 0 || index >= FCerts.size()) return;
  if (!FCarriedCertificatesHandled) {
    // The first selection puts the library's gateway certificates in place
    // (once per process, with the user's consent for the root).
    FCarriedCertificatesHandled = true;
    // The flag is set before this call, so later selections on this object do not repeat it. The
    // certificate becomes selected after the call returns.
    InstallLibraryCertificates(FOptions.StoreFolder);
  }
  FWybranyCertyfikat = FCerts[index];
}

// These three lend pointers owned by the selected entry. They hold until the selection is changed
// or the stores are read again, and must not be freed by the caller.
X509* TCustomPodpisElektroniczny::SelectedCert() const { return FWybranyCertyfikat ? FWybranyCertyfikat->Cert : nullptr; }
EVP_PKEY* TCustomPodpisElektroniczny::SelectedKey() const { return FWybranyCertyfikat ? FWybranyCertyfikat->Key : nullptr; }
QList<X509*> TCustomPodpisElektroniczny::SelectedChain() const {
  return FWybranyCertyfikat ? FWybranyCertyfikat->Chain : QList<X509*>();
}

QString TCustomPodpisElektroniczny::getIssuerCM() {
  X509* c = SelectedCert();
  return c ? NameEntry(X509_get_issuer_name(c), NID_commonName) : QString();
}

QString TCustomPodpisElektroniczny::getSubject() {
  X509* c = SelectedCert();
  return c ? NameText(c, X509_get_subject_name(c), false) : QString();
}

QString TCustomPodpisElektroniczny::getIssuer() {
  X509* c = SelectedCert();
  return c ? NameText(c, X509_get_issuer_name(c), true) : QString();
}

// Falls back to the organization for issuers without a common name, unlike getIssuerCM, which then
// gives an empty string.
QString TCustomPodpisElektroniczny::getIssuerName() {
  X509* c = SelectedCert();
  if (!c) return {};
  const QString cn = NameEntry(X509_get_issuer_name(c), NID_commonName);
  return cn.isEmpty() ? NameEntry(X509_get_issuer_name(c), NID_organizationName) : cn;
}

bool TCustomPodpisElektroniczny::sprKluczPrywatny() { return SelectedKey() != nullptr; }

// Both dates come back in UTC, and as an invalid QDateTime when no certificate is selected.
QDateTime TCustomPodpisElektroniczny::sprDateFrom() {
  X509* c = SelectedCert();
  return c ? AsnTime(X509_get0_notBefore(c)) : QDateTime();
}

QDateTime TCustomPodpisElektroniczny::sprDateTo() {
  X509* c = SelectedCert();
  return c ? AsnTime(X509_get0_notAfter(c)) : QDateTime();
}

// The presence of the extension identified by qc is enough; its contents are not read. Failing
// that, a certificate policies extension marked critical also counts.
bool TCustomPodpisElektroniczny::isQualified() {
  X509* c = SelectedCert();
  if (!c) return false;
  ASN1_OBJECT* qc = OBJ_txt2obj("1.3.6.1.5.5.7.1.3", 1);
  const bool statements = X509_get_ext_by_OBJ(c, qc, -1) >= 0;
  ASN1_OBJECT_free(qc);
  if (statements) return true;
  const int i = X509_get_ext_by_NID(c, NID_certificate_policies, -1);
  return i >= 0 && X509_EXTENSION_get_critical(X509_get_ext(c, i)) == 1;
}

QString TCustomPodpisElektroniczny::FriendlyName() { return FWybranyCertyfikat ? FWybranyCertyfikat->Friendly : QString(); }

// Variant for callers with their own buffer. Size includes the terminating zero, so a result of 99
// bytes needs a Size of 100. On false nothing has been written to SignedXML.
bool TCustomPodpisElektroniczny::PodpiszXML(const char* XML, char* SignedXML, int Size) {
  if (!XML || !SignedXML || Size <= 0) return false;
  const QByteArray result = PodpiszXML(QByteArray(XML));
  if (result.isEmpty() || result.size() + 1 > Size) return false;
  memcpy(SignedXML, result.constData(), size_t(result.size()));
  SignedXML[result.size()] = '\0';
  return true;
}

// ---- XAdES ---------------------------------------------------------------------

namespace {

std::once_flag gXmlSecOnce;
bool gXmlSecReady = false;

// Starts libxml2 and xmlsec once per process, whichever thread comes first. The steps run in order
// and stop at the first failure, which is remembered and not tried again.
bool XmlSecReady() {
  std::call_once(gXmlSecOnce, [] {
    EnsureXmlParserInit();
    gXmlSecReady = xmlSecInit() == 0 && xmlSecCheckVersion() == 1 && xmlSecCryptoAppInit(nullptr) == 0 &&
                   xmlSecCryptoInit() == 0;
  });
  return gXmlSecReady;
}

QByteArray Escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

// The "ID-" prefix is needed because an XML identifier may not begin with a digit, as a UUID often
// does.
QByteArray NewId() { return "ID-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toLatin1(); }

// An RFC 2253 name; a name with a character above U+00FF becomes "CN=" and
// its common name.
QString SignatureName(X509_NAME* name) {
  BIO* bio = BIO_new(BIO_s_mem());
  // With the ESC_MSB flag cleared, letters outside ASCII come out as UTF-8 and not as backslash
  // codes. An "ó" (U+00F3) keeps the full name, whereas an "ł" (U+0142) switches to the common
  // name alone.
  X509_NAME_print_ex(bio, name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  // The data belongs to the BIO and has no terminating zero, so it is copied by length before the
  // BIO is freed.
  QString text = QString::fromUtf8(data, int(n));
  BIO_free(bio);
  for (QChar c : text)
    if (c.unicode() > 0xFF) return QStringLiteral("CN=") + NameEntry(name, NID_commonName);
  return text;
}

// Serial numbers can be far longer than 64 bits, so the conversion to decimal goes through a big
// number. If it fails the text is "0".
QByteArray SerialDecimal(X509* cert) {
  BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert), nullptr);
  char* dec = bn ? BN_bn2dec(bn) : nullptr;
  const QByteArray text = dec ? QByteArray(dec) : QByteArray("0");
  OPENSSL_free(dec);
  BN_free(bn);
  return text;
}

QByteArray CertDer(X509* cert) {
  unsigned char* der = nullptr;
  const int n = i2d_X509(cert, &der);
  const QByteArray bytes(reinterpret_cast<const char*>(der), qMax(n, 0));
  OPENSSL_free(der);
  return bytes;
}

// Visits a node, its following siblings and, by recursion, their children. Without a DTD libxml2
// does not know that "Id" is an identifier, and the "#ID-..." references of a signature could not
// be resolved.
void RegisterIds(xmlDocPtr doc, xmlNodePtr node) {
  for (xmlNodePtr n = node; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (xmlAttrPtr id = xmlHasProp(n, BAD_CAST "Id")) {
      xmlChar* value = xmlNodeListGetString(doc, id->children, 1);
      // When a value occurs twice the first element keeps it, and the later one is not registered.
      if (value && !xmlGetID(doc, value)) xmlAddID(nullptr, doc, value, id);
      xmlFree(value);
    }
    RegisterIds(doc, n->children);
  }
}

}  // namespace

void RegisterXmlIds(xmlDocPtr doc) { RegisterIds(doc, xmlDocGetRootElement(doc)); }

std::unique_ptr<TCustomPodpisElektroniczny> CreatePodpisElektroniczny(const TSignerOptions& options) {
  return std::make_unique<TPodpisElektroniczny>(options);
}

TPodpisElektroniczny::TPodpisElektroniczny(TSignerOptions options) : TCustomPodpisElektroniczny(std::move(options)) {}
TPodpisElektroniczny::~TPodpisElektroniczny() = default;

// XML and binary signing each keep their own record of identifiers, so the two kinds do not share
// ids within one signer.
QByteArray TPodpisElektroniczny::PodpiszXML(const QByteArray& XML) { return Sign(FRXML, XML, {}); }

QByteArray TPodpisElektroniczny::PodpiszBase64(const QByteArray& data) {
  const QByteArray signedData = Sign(FRBase64, {}, data.toBase64());
  // The byte order mark is added to a finished signature alone, so an empty result still means
  // failure.
  return signedData.isEmpty() ? signedData : "\xEF\xBB\xBF" + signedData;
}

// Both public methods end here. An empty xml means binary data, passed as base64. On failure the
// result is empty and FLastErrorText says why; the text is cleared at the start, so it belongs to
// the latest call.
QByteArray TPodpisElektroniczny::Sign(TRec& rec, const QByteArray& xml, const QByteArray& base64) {
  FLastErrorText.clear();
  X509* cert = SelectedCert();
  EVP_PKEY* key = SelectedKey();
  if (!cert || !key) {
    FLastErrorText = QStringLiteral("Nie wybrano certyfikatu z kluczem prywatnym.");
    return {};
  }
  if (!XmlSecReady()) {
    FLastErrorText = QStringLiteral("Nie można uruchomić biblioteki podpisu XML.");
    return {};
  }
  // The identifiers are made at the first signing and kept in rec, so later signatures of the same
  // kind by this signer carry the same ones.
  if (!rec.Made()) {
    rec.Dokument_0 = NewId();
    rec.Signature_0 = NewId();
    rec.SignedProperties_0 = NewId();
    rec.SignedInfo_0 = NewId();
    rec.KeyInfo_0 = NewId();
  }

  // The document's root element, without its XML declaration.
  QByteArray object;
  const bool binary = xml.isEmpty();
  if (!binary) {
    QString error;
    xmlDocPtr source = ParseXmlSafely(xml, &error, "UTF-8");
    if (!source) {
      FLastErrorText = error;
      return {};
    }
    xmlBufferPtr buffer = xmlBufferCreate();
    // Dumping just the root leaves out the XML declaration, which is not allowed in the middle of
    // a document and would make the parse of the finished text below fail.
    xmlNodeDump(buffer, source, xmlDocGetRootElement(source), 0, 0);
    object = QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    xmlFreeDoc(source);
  }

  const QByteArray dsig = "http://www.w3.org/2000/09/xmldsig#";
  const QByteArray sha256 = "http://www.w3.org/2001/04/xmlenc#sha256";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned digestLength = 0;
  // The digest of the whole certificate goes into the signed properties, which binds the signature
  // to this certificate and not just to its key.
  const QByteArray der = CertDer(cert);
  EVP_Digest(der.constData(), size_t(der.size()), digest, &digestLength, EVP_sha256(), nullptr);
  const QByteArray certDigest = QByteArray(reinterpret_cast<const char*>(digest), int(digestLength)).toBase64();
  const QByteArray signingTime = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1();
  // The signature method follows the key: xmlsec finds no key for an RSA
  // method in an elliptic-curve certificate.
  const QByteArray signatureMethod = EVP_PKEY_base_id(key) == EVP_PKEY_EC
                                         ? QByteArray("http://www.w3.org/2001/04/xmldsig-more#ecdsa-sha256")
                                         : QByteArray("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256");

  // The signature as a template: the empty DigestValue, SignatureValue and X509Certificate
  // elements are filled in by xmlsec. It has two references, one to the enclosed data and one to
  // the signed properties, so a later change to either breaks the signature. The pieces are joined
  // without line breaks, since blanks between elements would be part of what is signed.
  QByteArray t = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ds:Signature xmlns:ds=\"" + dsig + "\" Id=\"" +
                 rec.Signature_0 + "\"><ds:SignedInfo Id=\"" + rec.SignedInfo_0 +
                 "\"><ds:CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                 "<ds:SignatureMethod Algorithm=\"" + signatureMethod + "\"/>"
                 "<ds:Reference URI=\"#" + rec.Dokument_0 + "\"><ds:DigestMethod Algorithm=\"" + sha256 +
                 "\"/><ds:DigestValue></ds:DigestValue></ds:Reference>"
                 "<ds:Reference URI=\"#" + rec.SignedProperties_0 +
                 "\" Type=\"http://uri.etsi.org/01903#SignedProperties\"><ds:DigestMethod Algorithm=\"" + sha256 +
                 "\"/><ds:DigestValue></ds:DigestValue></ds:Reference></ds:SignedInfo>"
                 "<ds:SignatureValue></ds:SignatureValue><ds:KeyInfo Id=\"" + rec.KeyInfo_0 +
                 "\"><ds:X509Data><ds:X509Certificate></ds:X509Certificate></ds:X509Data></ds:KeyInfo>";
  // Base64 cannot contain the "]]>" that ends a CDATA section. An XML document is put in as
  // elements, not as escaped text.
  if (binary)
    t += "<ds:Object Id=\"" + rec.Dokument_0 + "\" MimeType=\"text/plain\" Encoding=\"" + dsig + "base64\"><![CDATA[" +
         base64 + "]]></ds:Object>";
  else
    t += "<ds:Object Id=\"" + rec.Dokument_0 + "\">" + object + "</ds:Object>";
  // The properties name the signature they belong to through Target and the data they describe
  // through ObjectReference, so both must use the same ids as above. The issuer name is escaped
  // because it may hold characters such as "&".
  t += "<ds:Object><xades:QualifyingProperties xmlns:xades=\"http://uri.etsi.org/01903/v1.3.2#\" Target=\"#" +
       rec.Signature_0 + "\"><xades:SignedProperties Id=\"" + rec.SignedProperties_0 +
       "\"><xades:SignedSignatureProperties><xades:SigningTime>" + signingTime +
       "</xades:SigningTime><xades:SigningCertificate><xades:Cert><xades:CertDigest><ds:DigestMethod Algorithm=\"" +
       sha256 + "\"/><ds:DigestValue>" + certDigest +
       "</ds:DigestValue></xades:CertDigest><xades:IssuerSerial><ds:X509IssuerName>" +
       Escaped(SignatureName(X509_get_issuer_name(cert))) + "</ds:X509IssuerName><ds:X509SerialNumber>" +
       SerialDecimal(cert) +
       "</ds:X509SerialNumber></xades:IssuerSerial></xades:Cert></xades:SigningCertificate>"
       "</xades:SignedSignatureProperties><xades:SignedDataObjectProperties><xades:DataObjectFormat "
       "ObjectReference=\"#" + rec.Dokument_0 + "\"><xades:Description>" +
       (binary ? QByteArray("BINARY_FORMAT [ZIP]") : QByteArray("XML")) + "</xades:Description><xades:MimeType>" +
       (binary ? QByteArray("application/zip") : QByteArray("text/xml")) +
       "</xades:MimeType><xades:Encoding>binary</xades:Encoding></xades:DataObjectFormat>"
       "</xades:SignedDataObjectProperties></xades:SignedProperties></xades:QualifyingProperties></ds:Object>"
       "</ds:Signature>";

  QString error;
  xmlDocPtr doc = ParseXmlSafely(t, &error, "UTF-8");
  if (!doc) {
    FLastErrorText = error;
    return {};
  }
  // Has to come before signing, or xmlsec would not find the two elements that the references
  // point to.
  RegisterXmlIds(doc);
  QByteArray result;
  xmlSecKeyPtr signKey = xmlSecKeyCreate();
  // xmlsec takes over one reference to the key. The extra one keeps the key of the selected entry
  // alive, and it is given back at once if the adoption fails.
  EVP_PKEY_up_ref(key);
  xmlSecKeyDataPtr keyData = xmlSecOpenSSLEvpKeyAdopt(key);
  if (!keyData) EVP_PKEY_free(key);
  xmlSecKeyDataPtr x509 = keyData ? xmlSecKeyEnsureData(signKey, xmlSecOpenSSLKeyDataX509Id) : nullptr;
  // Each adoption takes ownership of its own copy of the certificate, so the entry's original
  // stays untouched. The certificate must travel with the key for xmlsec to write it into KeyInfo.
  const bool keyReady = keyData && xmlSecKeySetValue(signKey, keyData) == 0 && x509 &&
                        xmlSecOpenSSLKeyDataX509AdoptKeyCert(x509, X509_dup(cert)) == 0 &&
                        xmlSecOpenSSLKeyDataX509AdoptCert(x509, X509_dup(cert)) == 0;
  if (!keyReady) {
    FLastErrorText = QStringLiteral("Klucz certyfikatu nie nadaje się do podpisu.");
    xmlSecKeyDestroy(signKey);
    xmlFreeDoc(doc);
    return {};
  }
  xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
  // The context now owns the key and frees it when destroyed, which is why signKey is destroyed by
  // hand just on the earlier error path.
  ctx->signKey = signKey;
  const int rc = xmlSecDSigCtxSign(ctx, xmlDocGetRootElement(doc));
  if (rc == 0) {
    xmlChar* out = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc, &out, &size, "UTF-8");
    result = QByteArray(reinterpret_cast<const char*>(out), size);
    xmlFree(out);
    // Leaves the result without a byte order mark, so that PodpiszBase64 adds exactly one.
    if (result.startsWith("\xEF\xBB\xBF")) result.remove(0, 3);
  } else {
    // OpenSSL's own message is preferred, and the general text is used when its queue is empty.
    const QString detail = OpenSslError();
    FLastErrorText = detail.isEmpty() ? QStringLiteral("Podpis XML nie powiódł się.") : detail;
  }
  xmlSecDSigCtxDestroy(ctx);
  xmlFreeDoc(doc);
  return result;
}

}  // namespace ekspedon
