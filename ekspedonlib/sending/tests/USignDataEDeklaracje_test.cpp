// Certificates and signing with PKCS#12 files made at test time: the list
// with its display names and validity suffixes, the subject and issuer
// texts, the qualified test, XAdES signatures of a document and of the batch
// ZIP verified with xmlsec1 against the test authority (and refused after
// tampering), the signer's error text, and the authorization-data blocks
// and wrappers.

#include "ekspedonlib/sending/USignDataEDeklaracje.h"

#include "ekspedonlib/sending/SingleEntryZip.h"
#include "platform/SafeXml.h"
#include "testing/TestEnvironment.h"
#include "testing/TestPki.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <libxml/tree.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmltree.h>
#include <zlib.h>

#include <gtest/gtest.h>

namespace USignDataEDeklaracje_test {

using namespace ekspedon;
using koltar::testing::TTestPki;

namespace {

// Set in SetUpTestSuite and deleted in TearDownTestSuite of Signing, so code that reads it, such
// as Verifies, may run only from tests of that suite.
TTestPki* Pki = nullptr;  // the authority of the whole program

// A store folder with the authority's root in "Root" and these PKCS#12
// files in "My" (one more in "TrustedPeople"); every file has the password
// "tajne", which the prompt gives.
class Signing : public ::testing::Test {
 protected:
  // Runs once for the suite, so the tests share one set of keys and files. A test that needs
  // another set of certificates makes its own folder, as the elliptic-curve test does, because
  // added files would change the row counts and names the others expect.
  static void SetUpTestSuite() {
    Folder = koltar::testing::MakeTempDir(QStringLiteral("certs"));
    Pki = new TTestPki(koltar::testing::MakeTempDir(QStringLiteral("pki")));
    for (const char* sub : {"My", "TrustedPeople", "Root"}) QDir(Folder).mkpath(QString::fromLatin1(sub));
    QFile root(Folder + QStringLiteral("/Root/test-root.pem"));
    root.open(QIODevice::WriteOnly);
    root.write(Pki->CaPem());
    root.close();
    // Sets the defaults first and calls adjust last, so a case can override anything, including
    // the name: "b-expired" stays the file name while the subject becomes "Stary". The letters a
    // to e in the file names follow the order in which the list test expects the rows of "My".
    const auto issue = [](const char* file, const char* store, const char* friendly, auto&& adjust) {
      TTestPki::TLeafOptions o;
      o.Name = QString::fromUtf8(file);
      o.Signing = true;
      o.Rsa = true;
      o.IpAddresses.clear();
      adjust(o);
      const TTestPki::TIssued c = Pki->IssueLeaf(o);
      const QString p12 = Pki->WritePkcs12(c, QString::fromUtf8(file) + QStringLiteral(".p12"),
                                           QStringLiteral("tajne"), QString::fromUtf8(friendly));
      // WritePkcs12 decides where the file is made, so it is moved into the store folder
      // afterwards. The name a-valid.p12 matters later: the password prompt and the list of
      // unopened files are checked against it.
      QFile::rename(p12, Folder + QLatin1Char('/') + QString::fromLatin1(store) + QLatin1Char('/') +
                             QString::fromUtf8(file) + QStringLiteral(".p12"));
    };
    issue("a-valid", "My", "Mój podpis", [](TTestPki::TLeafOptions& o) {
      o.Subject = {{"C", "PL"},          {"ST", "mazowieckie"}, {"L", "Warszawa"},
                   {"O", "Firma"},       {"OU", "Księgowość"},  {"emailAddress", "jan@example.com"},
                   {"2.5.4.42", "Jan"},  {"2.5.4.4", "Kowalski"}, {"2.5.4.5", "PESEL:80010112345"}};
      o.OtherNames = {QStringLiteral("email:jan@example.com")};
      // This identifier is the qcStatements extension, here with an empty sequence as its value.
      // The qualified test expects a true answer for this certificate.
      o.Extensions = {{"1.3.6.1.5.5.7.1.3", "DER:3000"}};
    });
    issue("b-expired", "My", "", [](TTestPki::TLeafOptions& o) {
      o.Name = QStringLiteral("Stary");
      // The validity runs from three days ago to one day ago, in seconds relative to the time of
      // issue, so the certificate is expired whenever the tests run.
      o.NotBeforeSeconds = -3 * 86400;
      o.NotAfterSeconds = -86400;
      // The policy is marked critical here and not critical in c-future, with the same policy
      // number. The qualified test expects true for this one and false for the other, so the word
      // "critical" is what separates the two cases.
      o.Extensions = {{"certificatePolicies", "critical,1.2.3.4"}};
    });
    issue("c-future", "My", "Przyszły", [](TTestPki::TLeafOptions& o) {
      // Valid from tomorrow until the day after, which gives the NotYetValid suffix in the list.
      o.NotBeforeSeconds = 86400;
      o.NotAfterSeconds = 2 * 86400;
      o.Extensions = {{"certificatePolicies", "1.2.3.4"}};
    });
    issue("d-self", "My", "", [](TTestPki::TLeafOptions& o) {
      // With an empty name and only an organization in the subject, the display name has to come
      // from the organization. Being self-signed, the certificate is also its own issuer, which
      // the issuer-name test relies on.
      o.Name = QString();
      o.SelfSigned = true;
      o.Subject = {{"O", "Łódzka Spółka"}};
    });
    // Keeps the defaults and adds no extension, so it serves as the plain valid case that is not
    // qualified.
    issue("e-people", "TrustedPeople", "Zaufany", [](TTestPki::TLeafOptions&) {});
  }
  static void TearDownTestSuite() { delete Pki; }

  // Returns a fresh object on each call, so a test may replace the prompt or the store folder
  // without touching the others.
  static TSignerOptions Options() {
    TSignerOptions o;
    o.StoreFolder = Folder;
    o.UseDefaultTrust = false;
    o.PasswordPrompt = [](const QString&, bool, QString& password) {
      password = QStringLiteral("tajne");
      return true;
    };
    return o;
  }

  // Matches by prefix because a display name may carry a validity suffix after the name. Returns
  // -1 when no row matches, so a caller that passes the result straight to Cert needs a prefix
  // that exists. It also takes a signer, which is itself a certificate list, and the result is
  // what CertIndex expects.
  static int RowOf(TCertList& list, const QString& prefix) {
    for (int i = 0; i < list.CertificateCount(); ++i)
      if (list.Cert(i).Name().startsWith(prefix)) return i;
    return -1;
  }

  static inline QString Folder;
};

TEST_F(Signing, TheListNamesEachCertificateWithItsValidity) {
  TCertList list(Options());
  QStringList names;
  for (int i = 0; i < list.CertificateCount(); ++i) names << list.Cert(i).Name();
  // Rows come store by store, "My" before "TrustedPeople", and the root certificate is not among
  // them. A friendly name is preferred; "Stary" and "Łódzka Spółka" have none and show a name from
  // the subject.
  EXPECT_EQ(names, QStringList({QStringLiteral("Mój podpis"),
                                QStringLiteral("Stary >>>(Invalid - nieważny)[Expired - Przedawniony]"),
                                QStringLiteral("Przyszły >>>(Invalid - nieważny)[NotYetValid - Jeszcze nie jest ważny]"),
                                QStringLiteral("Łódzka Spółka >>>(SelfSigned - podpis własny)"),
                                QStringLiteral("Zaufany")}));
  QStringList stores;
  TCertList::GetListaMagazynow(stores, Options());
  // The store list does include "Root", and it comes in alphabetical order, not in the order the
  // folders were made (My, TrustedPeople, Root).
  EXPECT_EQ(stores, QStringList({QStringLiteral("My"), QStringLiteral("Root"), QStringLiteral("TrustedPeople")}));

  QStringList rows;
  list.GetCertificationList(rows);
  ASSERT_EQ(rows.size(), 5);
  // The dates at the end of the row change with every run, so the test checks the fixed beginning
  // and then that " do " stands between the two dates once.
  EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Mój podpis - wystawione przez: Koltar Test Root CA ważny od ")))
      << rows[0].toStdString();
  EXPECT_EQ(rows[0].count(QStringLiteral(" do ")), 1);

  // Without the password nothing that needs one is listed.
  TSignerOptions declined = Options();
  // Returning false means that no password is given. Each of the five files needs one, so the list
  // ends up empty instead of raising an error.
  declined.PasswordPrompt = [](const QString&, bool, QString&) { return false; };
  EXPECT_EQ(TCertList(declined).CertificateCount(), 0);
}

TEST_F(Signing, SubjectAndIssuerTextsAndTheQualifiedTest) {
  TCertList list(Options());
  const TCert& valid = list.Cert(RowOf(list, QStringLiteral("Mój")));
  // Every line ends with CR LF, the last one too. The order is not that of the subject entries:
  // the common name stands between the unit and the e-mail, and the alternative name appears
  // without its "email:" prefix.
  EXPECT_EQ(valid.NameFull(), QStringLiteral("Kraj = PL\r\nWojewództwo = mazowieckie\r\nMiasto = Warszawa\r\n"
                                             "Organizacja = Firma\r\nJednostka organizacyjna = Księgowość\r\n"
                                             "Nazwa powszechna = a-valid\r\ne-mail = jan@example.com\r\n"
                                             "Imię = Jan\r\nNazwisko = Kowalski\r\n"
                                             "Numer seryjny = PESEL:80010112345\r\n"
                                             "Alternatywna nazwa = jan@example.com\r\n"));
  EXPECT_EQ(valid.IssuerFull(), QStringLiteral("Nazwa powszechna = Koltar Test Root CA\r\n"));
  // Issuer gives the bare common name, while IssuerFull gives the labelled lines.
  EXPECT_EQ(valid.Issuer(), QStringLiteral("Koltar Test Root CA"));
  struct TCase {
    const char* prefix;
    bool qualified;
  };
  // The four rows cover the qcStatements extension, a critical policy, the same policy not
  // critical, and no added extension. "Stary" also shows that an expired certificate can still
  // count as qualified.
  for (const TCase& c : {TCase{"Mój", true}, TCase{"Stary", true}, TCase{"Przyszły", false}, TCase{"Zaufany", false}})
    EXPECT_EQ(list.Cert(RowOf(list, QString::fromUtf8(c.prefix))).Kwalifikowany(), c.qualified) << c.prefix;
  EXPECT_LT(valid.DataWaznosciOd(), QDateTime::currentDateTimeUtc());
  EXPECT_GT(valid.DataWaznosciDo(), QDateTime::currentDateTimeUtc());
}

// Verifies an enveloping signature against the test root.
bool Verifies(const QByteArray& signedXml) {
  // The parsed document belongs to this function and is freed at its end. Input that does not
  // parse counts as not verified.
  xmlDocPtr doc = ParseXmlSafely(signedXml, nullptr);
  if (!doc) return false;
  // The references in the signature point to elements by their Id attributes. Without this
  // registration libxml2 does not know these attributes as identifiers, and xmlsec could not find
  // the signed parts.
  RegisterXmlIds(doc);
  xmlSecKeysMngrPtr mngr = xmlSecKeysMngrCreate();
  xmlSecCryptoAppDefaultKeysMngrInit(mngr);
  const QByteArray ca = Pki->CaPem();
  // The root is loaded as trusted and is the one certificate given to the manager. The signer's
  // own certificate therefore has to come from the signature and chain up to this root.
  xmlSecCryptoAppKeysMngrCertLoadMemory(mngr, reinterpret_cast<const xmlSecByte*>(ca.constData()),
                                        static_cast<xmlSecSize>(ca.size()), xmlSecKeyDataFormatPem, xmlSecKeyDataTypeTrusted);
  xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(mngr);
  // Both parts are needed: a zero return says that the processing ran without an error, and the
  // status says whether the signature matched. A wrong digest can give zero together with a failed
  // status.
  const bool ok = xmlSecDSigCtxVerify(ctx, xmlDocGetRootElement(doc)) == 0 &&
                  ctx->status == xmlSecDSigStatusSucceeded;
  // Freed in reverse order of creation, since the context refers to the key manager and to nodes
  // of the document.
  xmlSecDSigCtxDestroy(ctx);
  xmlSecKeysMngrDestroy(mngr);
  xmlFreeDoc(doc);
  return ok;
}

// Gives the text between the first open mark and the next close mark after it, or an empty array
// when either is missing. For "<a>x</a>" with marks "<a>" and "</a>", a is 0, b is 4 and the
// length is 4 - 0 - 3 = 1, which gives "x".
QByteArray Between(const QByteArray& text, const QByteArray& open, const QByteArray& close) {
  const qsizetype a = text.indexOf(open);
  const qsizetype b = text.indexOf(close, a + open.size());
  return a < 0 || b < 0 ? QByteArray() : text.mid(a + open.size(), b - a - open.size());
}

// Collects the identifier attributes in document order, each followed by a space, so that counting
// spaces counts identifiers. The 44 characters are the 7 of the marker and the 37 after it.
// Stepping on by 4 moves past the start of the match, so the search cannot find the same one
// again.
QByteArray Ids(const QByteArray& s) {
  QByteArray ids;
  for (qsizetype at = 0; (at = s.indexOf("Id=\"ID-", at)) >= 0; at += 4) ids += s.mid(at, 44) + ' ';
  return ids;
}

TEST_F(Signing, XmlSignaturesVerifyShareTheirIdsAndFailAfterTampering) {
  TSignDataEDeklaracje signer(Options());
  signer.CertIndex = RowOf(signer, QStringLiteral("Mój"));
  const QByteArray doc =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja xmlns=\"http://crd.gov.pl/wzor/x\"><P>zażółć</P></Deklaracja>";
  QByteArray first, second;
  // An assertion, since the later checks are meaningless without this output. The error text after
  // << is evaluated only when the assertion fails, so LastError is not touched after a success.
  ASSERT_TRUE(signer.Sign(doc, false, first)) << signer.LastError()->Text().toStdString();
  ASSERT_TRUE(signer.Sign("<a/>", false, second));  // a short document signs too
  // A plain XML signature has no byte order mark, in contrast to the signed ZIP.
  EXPECT_FALSE(first.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(Verifies(first));
  EXPECT_TRUE(Verifies(second));
  // The identifiers belong to the signer object and not to the document: two different documents
  // signed by one object carry the same five.
  EXPECT_EQ(Ids(first), Ids(second));
  EXPECT_EQ(Ids(first).count(' '), 5);
  EXPECT_TRUE(first.contains("<Deklaracja xmlns=\"http://crd.gov.pl/wzor/x\"><P>zażółć</P></Deklaracja>"));
  EXPECT_TRUE(first.contains("<xades:MimeType>text/xml</xades:MimeType>"));
  EXPECT_TRUE(first.contains("<ds:X509IssuerName>CN=Koltar Test Root CA</ds:X509IssuerName>"));

  // Works on a copy because the untouched signature is compared once more at the end of the test.
  QByteArray tampered = first;
  // The switch acts on the whole process, so it comes after the verifications that must succeed;
  // an error in those is still printed.
  xmlSecErrorsDefaultCallbackEnableOutput(0);  // the refusal below is expected
  // Changes one letter inside the signed content. The XML stays well formed, so the refusal comes
  // from the signature check and not from the parser.
  tampered.replace("zażółć", "zażółc");
  EXPECT_FALSE(Verifies(tampered));

  // Another signer makes its own identifiers.
  TSignDataEDeklaracje other(Options());
  // The same certificate is chosen, so the difference in identifiers can come only from the new
  // object.
  other.CertIndex = signer.CertIndex;
  QByteArray third;
  ASSERT_TRUE(other.Sign("<a/>", false, third));
  EXPECT_NE(Ids(third), Ids(first));
}

// A key on an elliptic curve (P-256) signs with ECDSA, and the signature
// verifies; the RSA method would find no key in its certificate.
TEST_F(Signing, AnEllipticCurveKeySignsWithItsOwnMethod) {
  // A separate store keeps this certificate out of the shared list. The folder has no "Root";
  // Verifies takes the root from Pki directly.
  const QString folder = koltar::testing::MakeTempDir(QStringLiteral("ec-store"));
  ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("My")));
  // Rsa is left at its default here, whereas the shared certificates set it to true.
  TTestPki::TLeafOptions o;
  o.Name = QStringLiteral("ec-key");
  o.Signing = true;
  o.IpAddresses.clear();
  const QString p12 = Pki->WritePkcs12(Pki->IssueLeaf(o), QStringLiteral("ec-key.p12"), QStringLiteral("tajne"));
  ASSERT_TRUE(QFile::rename(p12, folder + QStringLiteral("/My/ec-key.p12")));
  TSignerOptions options = Options();
  options.StoreFolder = folder;
  TSignDataEDeklaracje signer(options);
  // With exactly one certificate in the store, row 0 must be the new key.
  ASSERT_EQ(signer.CertificateCount(), 1);
  signer.CertIndex = 0;
  QByteArray out;
  ASSERT_TRUE(signer.Sign("<Deklaracja><P>1</P></Deklaracja>", false, out)) << signer.LastError()->Text().toStdString();
  // Checked apart from Verifies, which follows whatever method the signature names and so would
  // not show which one was used.
  EXPECT_TRUE(out.contains("xmldsig-more#ecdsa-sha256"));
  EXPECT_TRUE(Verifies(out));
}

TEST_F(Signing, TheBatchZipIsSignedAsBase64WithItsMark) {
  TSignDataEDeklaracje signer(Options());
  // This certificate lies in "TrustedPeople", which shows that signing is not limited to "My".
  signer.CertIndex = RowOf(signer, QStringLiteral("Zaufany"));
  // The text is 12 + 2000 + 13 = 2025 bytes long and repeats one letter, so it packs to far less
  // and the packed and full sizes cannot be confused.
  const QByteArray doc = "<Deklaracja>" + QByteArray(2000, 'x') + "</Deklaracja>";
  QByteArray signedZip;
  ASSERT_TRUE(signer.Sign(doc, true, signedZip));
  ASSERT_TRUE(signedZip.startsWith("\xEF\xBB\xBF"));
  // The three bytes of the mark are cut off before the XML is parsed.
  EXPECT_TRUE(Verifies(signedZip.mid(3)));
  EXPECT_TRUE(signedZip.contains("<xades:MimeType>application/zip</xades:MimeType>"));
  EXPECT_TRUE(signedZip.contains("<xades:Description>BINARY_FORMAT [ZIP]</xades:Description>"));
  // The CDATA section holds the ZIP as Base64. With its default options Qt skips characters
  // outside the Base64 alphabet, so line breaks in the text would do no harm.
  const QByteArray zip = QByteArray::fromBase64(Between(signedZip, "<![CDATA[", "]]>"));
  // The fixed part of a ZIP local header is 30 bytes long. The check guards the direct reads at
  // offsets 18 to 21 below.
  ASSERT_GT(zip.size(), 30);
  EXPECT_EQ(zip.left(4), QByteArray("PK\x03\x04", 4));
  EXPECT_EQ(zip.mid(30, 8), "XMLZ.XML");
  // The entry inflates back to the document.
  const quint32 packedSize = quint8(zip[18]) | quint8(zip[19]) << 8 | quint8(zip[20]) << 16 | quint8(zip[21]) << 24;
  // Exactly as large as the document, so an entry that unpacks to more than that could not reach
  // the end of the stream.
  QByteArray out(doc.size(), '\0');
  z_stream z{};
  // Negative window bits select raw deflate data, as a ZIP entry stores it. The default setting
  // would look for a zlib header and fail.
  inflateInit2(&z, -MAX_WBITS);
  // The data starts at 38: the 30 fixed header bytes plus the 8 of "XMLZ.XML", with no extra field
  // between them. The cast is needed because next_in is not const here; inflate only reads from
  // it.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + 38));
  z.avail_in = packedSize;
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
  inflateEnd(&z);
  EXPECT_EQ(out, doc);
}

TEST_F(Signing, NamesAboveLatin1BecomeTheCommonNameAndFailuresCarryTheirText) {
  TSignDataEDeklaracje signer(Options());
  signer.CertIndex = RowOf(signer, QStringLiteral("Łódzka"));
  QByteArray signedXml;
  ASSERT_TRUE(signer.Sign("<a/>", false, signedXml));
  // This certificate is its own issuer and was given an organization but no common name, so
  // nothing is expected after "CN=".
  EXPECT_TRUE(signedXml.contains("<ds:X509IssuerName>CN=</ds:X509IssuerName>")) << signedXml.constData();

  signer.CertIndex = RowOf(signer, QStringLiteral("Mój"));
  // The element is not closed, so the document is not well formed and signing must fail. signedXml
  // still holds the earlier result, which lets the later check show that a failure empties it.
  EXPECT_FALSE(signer.Sign("<a>", false, signedXml));
  ASSERT_NE(signer.LastError(), nullptr);
  EXPECT_EQ(signer.LastError()->Id(), 1);
  // Only the beginning is compared, since the cause in the second pair of brackets is not fixed by
  // this test.
  EXPECT_TRUE(signer.LastError()->Text().startsWith(
      QStringLiteral("(Mój podpis) Wystąpił błąd podczas podpisywania dokumentu (")));
  EXPECT_TRUE(signedXml.isEmpty());
  EXPECT_NE(signer.LastError(), nullptr);  // reading does not clear it
}

// Nothing stays empty between the brackets of a signing error, and signing
// without a chosen certificate says so, naming the files not opened.
TEST_F(Signing, ASigningErrorAlwaysNamesTheCertificateAndTheCause) {
  TSignDataEDeklaracje signer(Options());
  QByteArray signedXml;
  signer.CertIndex = RowOf(signer, QStringLiteral("Stary"));  // no friendly name
  ASSERT_FALSE(signer.Sign("<a>", false, signedXml));
  const QString text = signer.LastError()->Text();
  // Without a friendly name the error takes the whole display name, validity suffix included.
  EXPECT_TRUE(text.startsWith(QStringLiteral(
      "(Stary >>>(Invalid - nieważny)[Expired - Przedawniony]) Wystąpił błąd podczas podpisywania dokumentu (")))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("()"))) << text.toStdString();

  TSignerOptions skipped = Options();
  // For a-valid.p12 the first call has wrong as false, so "zle" is offered and true returned. That
  // password fails, the next call has wrong as true, and false gives the file up. The other files
  // get the right password at once.
  skipped.PasswordPrompt = [](const QString& file, bool wrong, QString& password) {
    if (file != QStringLiteral("a-valid.p12")) {
      password = QStringLiteral("tajne");
      return true;
    }
    password = QStringLiteral("zle");
    return !wrong;  // skipped after the wrong password
  };
  TSignDataEDeklaracje without(skipped);
  EXPECT_EQ(without.NotOpened(),
            QList<TNotOpenedFile>({{QStringLiteral("a-valid.p12"), NotOpenedReasonWrongPassword()}}));
  // Tries both ends outside the range: -1 for no choice, and the count itself, one past the last
  // row. With a-valid.p12 left out the count is 4, so rows 0 to 3 would be valid.
  for (const int row : {-1, without.CertificateCount()}) {
    without.CertIndex = row;
    EXPECT_FALSE(without.Sign("<a/>", false, signedXml));
    ASSERT_TRUE(without.LastError());
    EXPECT_EQ(without.LastError()->Id(), 1);
    EXPECT_EQ(without.LastError()->Text(),
              QStringLiteral("Nie wybrano certyfikatu do podpisania dokumentu. Nie otwarto plików certyfikatów: "
                             "a-valid.p12 - nie otwarto: podano nieprawidłowe hasło."));
  }
}

// ---- Authorization data ---------------------------------------------------------

struct TBlockCase {
  const char* name;
  const char* values;  // lines separated by '|'
  const char* block;   // the expected inner elements
};

// Skipping empty parts makes an empty text give an empty list instead of one blank entry. A value
// cannot contain the separator itself.
QStringList Lines(const char* values) {
  return QString::fromUtf8(values).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

class AuthorizationBlock : public ::testing::TestWithParam<TBlockCase> {};

TEST_P(AuthorizationBlock, CommonRules) {
  const TBlockCase& c = GetParam();
  QByteArray out;
  ASSERT_TRUE(InsertAuthorizationBlock("<Deklaracja><A/></Deklaracja>", Lines(c.values), out));
  // The block comes just before the closing tag of the root and declares the podp prefix itself,
  // so the document needs no declaration of its own.
  EXPECT_EQ(out, "<Deklaracja><A/><podp:DaneAutoryzujace xmlns:podp=\"http://e-deklaracje.mf.gov.pl/Repozytorium/"
                 "Definicje/Podpis/\">" +
                     QByteArray(c.block) + "</podp:DaneAutoryzujace></Deklaracja>");
}

// A PESEL makes the NIP disappear, while without one the NIP stays. An amount of 1234.5 is written
// as 1234.50, a missing one as 0.00, and 12,5 passes unchanged because of its comma. The ampersand
// is escaped and the apostrophe is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, AuthorizationBlock,
    ::testing::Values(
        TBlockCase{"PeselDropsNip",
                   "podp:PESEL=80010112345|podp:NIP=1234563218|podp:ImiePierwsze=JAN|podp:Nazwisko=KOWALSKI|"
                   "podp:DataUrodzenia=1980-01-01|podp:Kwota=1234.5",
                   "<podp:PESEL>80010112345</podp:PESEL><podp:ImiePierwsze>JAN</podp:ImiePierwsze><podp:Nazwisko>"
                   "KOWALSKI</podp:Nazwisko><podp:DataUrodzenia>1980-01-01</podp:DataUrodzenia><podp:Kwota>1234.50"
                   "</podp:Kwota>"},
        TBlockCase{"NipWithoutPesel", "podp:NIP=1234563218|podp:Nazwisko=O'Brien & Syn",
                   "<podp:NIP>1234563218</podp:NIP><podp:Nazwisko>O'Brien &amp; Syn</podp:Nazwisko>"
                   "<podp:Kwota>0.00</podp:Kwota>"},
        TBlockCase{"CommaKeptAsWritten", "podp:PESEL=1|podp:Kwota=12,5",
                   "<podp:PESEL>1</podp:PESEL><podp:Kwota>12,5</podp:Kwota>"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TRootCase {
  const char* xml;
  bool ok;
  const char* before;  // the text the block must precede
};

class AuthorizationRoot : public ::testing::TestWithParam<TRootCase> {};

TEST_P(AuthorizationRoot, GoesBeforeTheRootsOwnClosingTag) {
  QByteArray out;
  // For refused documents only the return value is checked, not what out holds.
  EXPECT_EQ(InsertAuthorizationBlock(GetParam().xml, {QStringLiteral("podp:PESEL=1")}, out), GetParam().ok);
  if (GetParam().ok) {
    // The two closing tags are joined into one search text, so nothing may stand between the block
    // and the end of the root.
    EXPECT_TRUE(out.contains(QByteArray("</podp:DaneAutoryzujace>" + QByteArray(GetParam().before)))) << out.constData();
  }
}

// Accepted are a root with a namespace prefix and one in capitals, each closed by its own
// spelling. Refused are a root with another name and a root whose closing tag is missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AuthorizationRoot,
    ::testing::Values(TRootCase{"<?xml version=\"1.0\"?><ns:Deklaracja xmlns:ns=\"u\"><ns:X/></ns:Deklaracja>", true,
                                "</ns:Deklaracja>"},
                      TRootCase{"<DEKLARACJA a=\"1\"><B/></DEKLARACJA>", true, "</DEKLARACJA>"},
                      TRootCase{"<Zeznanie><B/></Zeznanie>", false, ""},
                      TRootCase{"<Deklaracja><B/>", false, ""}));

TEST(TaxAmountBlock, WholeAmountsBeforeTheExactClosingTag) {
  QByteArray out;
  ASSERT_TRUE(InsertTaxAmountBlock("<Deklaracja><A/></Deklaracja>",
                                   {QStringLiteral("podpis:NumerIdentyfikacyjny=1234563218"),
                                    QStringLiteral("podpis:PodstawaObliczeniaPodatku=1234.6"),
                                    QStringLiteral("podpis:KwotaPodatku=")},
                                   out));
  // The amount 1234.6 is rounded to 1235, and the empty KwotaPodatku leaves no element at all. The
  // authorization block differs here: it writes a missing amount as 0.00.
  EXPECT_EQ(out, "<Deklaracja><A/><podpis:DaneAutoryzujaceVAP xmlns:podpis=\"http://e-deklaracje.mf.gov.pl/"
                 "Repozytorium/Definicje/Podpis/\"><podpis:NumerIdentyfikacyjny>1234563218</"
                 "podpis:NumerIdentyfikacyjny><podpis:PodstawaObliczeniaPodatku>1235</"
                 "podpis:PodstawaObliczeniaPodatku></podpis:DaneAutoryzujaceVAP></Deklaracja>");
  // The capitals that InsertAuthorizationBlock accepts are refused here.
  EXPECT_FALSE(InsertTaxAmountBlock("<DEKLARACJA></DEKLARACJA>", {}, out));
}

TEST(AuthorizationWrapper, HoldsTheDeclarationOrItsZipWithItsDigest) {
  // The list holds both a PESEL and a NIP, and the expected header has the PESEL alone. The empty
  // amount becomes 0.00. The element names lose the podp prefix because the wrapper makes that
  // namespace its default.
  const QStringList values = {QStringLiteral("podp:PESEL=80010112345"), QStringLiteral("podp:NIP=1234563218"),
                              QStringLiteral("podp:Nazwisko=Kowalski"), QStringLiteral("podp:ImiePierwsze=Jan"),
                              QStringLiteral("podp:DataUrodzenia=1980-01-01"), QStringLiteral("podp:Kwota=")};
  // The declaration starts with a short prolog and a line break. In the unpacked case the wrapped
  // copy must have the prolog with the encoding and no line break after it.
  const QByteArray declaration = "<?xml version=\"1.0\"?>\r\n<Deklaracja/>";
  for (bool zip : {false, true}) {
    const QByteArray w = WrapWithAuthorizationData(declaration, values, zip);
    EXPECT_TRUE(w.startsWith(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><PodpisDaneAutoryzujace xmlns=\"http://e-deklaracje.mf.gov.pl/"
        "Repozytorium/Definicje/Podpis/\" xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2011/06/21/eD/"
        "DefinicjeTypy/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><PESEL>80010112345</PESEL>"
        "<Nazwisko>Kowalski</Nazwisko><ImiePierwsze>Jan</ImiePierwsze><DataUrodzenia>1980-01-01</DataUrodzenia>"
        "<Kwota>0.00</Kwota><FunkcjaSkrotu>MD5</FunkcjaSkrotu><SkrotDokumentu>"))
        << w.constData();
    const QByteArray content = QByteArray::fromBase64(Between(w, "<Dokument>", "</Dokument>"));
    // The digest covers the bytes that Dokument decodes to, that is the rewritten declaration or
    // the ZIP, and not the text passed in. It is written in upper-case hexadecimal.
    EXPECT_EQ(Between(w, "<SkrotDokumentu>", "</SkrotDokumentu>"),
              QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex().toUpper());
    if (zip) {
      EXPECT_EQ(content.left(4), QByteArray("PK\x03\x04", 4));
    } else {
      EXPECT_EQ(content, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja/>");
    }
  }
}

TEST(PrepareDocument, EachTypeTakesItsRoutine) {
  QByteArray out;
  const QByteArray xml = "<Deklaracja></Deklaracja>";
  // The same out is used for every call. The three texts searched for do not contain one another,
  // so each check shows which routine wrote the result even with no values given.
  EXPECT_TRUE(PrepareDocument(TSignatureType::stPIT_EDEK, xml, {}, nullptr, out));
  EXPECT_TRUE(out.contains("podp:DaneAutoryzujace"));
  EXPECT_TRUE(PrepareDocument(TSignatureType::stMPO_UBD, xml, {}, nullptr, out));
  EXPECT_TRUE(out.contains("podpis:DaneAutoryzujaceVAP"));
  EXPECT_TRUE(PrepareDocument(TSignatureType::stPITZ_UBD, xml, {}, nullptr, out));
  EXPECT_TRUE(out.contains("<PodpisDaneAutoryzujace"));
  // A type without a routine of its own is refused with false.
  EXPECT_FALSE(PrepareDocument(TSignatureType::stCert_UBD, xml, {}, nullptr, out));
}

}  // namespace

}  // namespace USignDataEDeklaracje_test
