// The gateway certificates the library carries: the root goes only into the
// private trust folder and only after a Yes, the intermediate only into the
// chain folder (no question); what is present already is left alone; a
// certificate unfit for its role is refused. The private trust reaches the
// gateway client (hashed names) and the signer (the intermediate completes a
// chain, but is never trusted alone).

#include "ekspedonlib/sending/URootCertificates.h"

#include "ekspedonlib/sending/UEDeklaracjeComponents.h"
#include "ekspedonlib/sending/USignDataEDeklaracje.h"
#include "testing/LocalServers.h"
#include "testing/StandInGateway.h"
#include "testing/TestEnvironment.h"
#include "testing/TestPki.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace URootCertificates_test {

using namespace ekspedon;
using koltar::testing::TGatewayStep;
using koltar::testing::TStandInGateway;
using koltar::testing::TTestPki;

namespace {

// The test authority and its intermediate are made once for the whole suite and shared through
// statics. The store folder is made new for each test, and gtest builds a new fixture object per
// test, so installed files and the question count never carry over from one test to the next.
class CarriedCertificates : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Pki = new TTestPki(koltar::testing::MakeTempDir(QStringLiteral("roots")));
    TTestPki::TLeafOptions ca;
    ca.Name = QStringLiteral("Koltar Test Intermediate");
    ca.Ca = true;
    ca.IpAddresses.clear();
    Intermediate = new TTestPki::TIssued(Pki->IssueLeaf(ca));
  }
  static void TearDownTestSuite() {
    delete Intermediate;
    delete Pki;
  }
  void SetUp() override { Store = koltar::testing::MakeTempDir(QStringLiteral("store")); }

  // Gives empty bytes when the file can't be opened, so a lost certificate file looks like an
  // empty PEM, which the install answers with Failed.
  static QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The order matters: outcomes are compared position by position, root first, and one test takes
  // Carried()[0] to install the root alone.
  static QList<TCarriedCertificate> Carried() {
    return {{QStringLiteral("root_pem"), Pki->CaPem(), true},
            {QStringLiteral("intermediate_pem"), FileBytes(Intermediate->CertFile), false}};
  }
  // The default trust is switched off so that the outcomes depend on the temporary store and not
  // on the machine that runs the tests.
  TRootInstallOptions Options() const {
    TRootInstallOptions o;
    o.StoreFolder = Store;
    o.UseDefaultTrust = false;
    return o;
  }
  // Answers `answer` and counts the questions.
  TRootCertificatesQuestion Answer(bool answer) {
    // The returned function writes into the fixture through `this`, so it must not outlive the
    // test. The count adds up over several installs within one test.
    return [this, answer](const QString& caption, const QString& text) {
      ++Questions;
      LastCaption = caption;
      LastText = text;
      return answer;
    };
  }
  // A folder that doesn't exist gives an empty list, so a test can check that nothing was
  // installed without creating the folder first.
  QStringList Files(const QString& folder) const {
    return QDir(Store + QLatin1Char('/') + folder).entryList(QDir::Files, QDir::Name);
  }

  static inline TTestPki* Pki = nullptr;
  static inline TTestPki::TIssued* Intermediate = nullptr;
  QString Store;
  int Questions = 0;
  QString LastCaption, LastText;
};

using O = TCarriedOutcome;

TEST_F(CarriedCertificates, AYesPutsTheRootIntoThePrivateTrustAndTheIntermediateIntoTheChainFolder) {
  EXPECT_EQ(InstallCarriedCertificates(Carried(), Options(), Answer(true)), (QList<O>{O::Added, O::Added}));
  EXPECT_EQ(Questions, 1);
  EXPECT_EQ(LastCaption, QStringLiteral("UWAGA!"));
  EXPECT_TRUE(LastText.startsWith(QStringLiteral(
      "Program zainstaluje certyfikaty opublikowane przez Min.Fin. niezbędne do wysłania dokumentów do "
      "e-Deklaracji.\n\n")));
  EXPECT_TRUE(LastText.endsWith(QStringLiteral("?")));
  // Named by subject hash, so OpenSSL finds them in the folder.
  ASSERT_EQ(Files(QStringLiteral("Root")).size(), 1);
  // OpenSSL looks a certificate up as its subject hash, a dot and a counter. The counter starts at
  // 0, so the first certificate with a given hash ends in ".0".
  EXPECT_TRUE(Files(QStringLiteral("Root"))[0].endsWith(QStringLiteral(".0")));
  EXPECT_EQ(Files(QStringLiteral("CA")).size(), 1);
  // The stored file must equal the carried PEM byte for byte; only the name is derived.
  EXPECT_EQ(FileBytes(Store + QStringLiteral("/Root/") + Files(QStringLiteral("Root"))[0]), Pki->CaPem());
  // A second run finds both and asks nothing.
  EXPECT_EQ(InstallCarriedCertificates(Carried(), Options(), Answer(true)),
            (QList<O>{O::AlreadyPresent, O::AlreadyPresent}));
  // Still 1 from the first run: a second question would have made it 2.
  EXPECT_EQ(Questions, 1);
  EXPECT_EQ(Files(QStringLiteral("Root")).size(), 1);
}

TEST_F(CarriedCertificates, ANoOrNoQuestionInstallsNoRoot) {
  // The outcomes are independent: declining the root doesn't hold back the intermediate, so the
  // lists in this test differ in their two positions.
  EXPECT_EQ(InstallCarriedCertificates(Carried(), Options(), Answer(false)), (QList<O>{O::Declined, O::Added}));
  EXPECT_EQ(Questions, 1);
  EXPECT_TRUE(Files(QStringLiteral("Root")).isEmpty());
  EXPECT_EQ(Files(QStringLiteral("CA")).size(), 1);
  // Without a question to ask, the answer is No.
  EXPECT_EQ(InstallCarriedCertificates(Carried(), Options(), nullptr), (QList<O>{O::Declined, O::AlreadyPresent}));
  EXPECT_TRUE(Files(QStringLiteral("Root")).isEmpty());
}

TEST_F(CarriedCertificates, WithTheRootPresentTheIntermediateIsAddedWithoutAQuestion) {
  QDir(Store).mkpath(QStringLiteral("Root"));
  // The name is deliberately not a subject hash: a root counts as present by its content, whatever
  // its file is called.
  QFile root(Store + QStringLiteral("/Root/own-name.pem"));
  ASSERT_TRUE(root.open(QIODevice::WriteOnly));
  root.write(Pki->CaPem());
  // Closing flushes the buffered bytes, so the install finds a complete certificate.
  root.close();
  EXPECT_EQ(InstallCarriedCertificates(Carried(), Options(), Answer(true)), (QList<O>{O::AlreadyPresent, O::Added}));
  EXPECT_EQ(Questions, 0);
}

TEST_F(CarriedCertificates, ACertificateUnfitForItsRoleOrMissingIsRefused) {
  TTestPki::TLeafOptions leaf;
  leaf.Name = QStringLiteral("leaf");
  const TTestPki::TIssued l = Pki->IssueLeaf(leaf);
  // The first is issued by the test root and so is not self-signed, the second is self-signed
  // where an issued CA is wanted, the third is no CA, the fourth has no bytes and the last has a
  // PEM header but no END line.
  const QList<TCarriedCertificate> wrong = {
      {QStringLiteral("intermediate_as_root"), FileBytes(Intermediate->CertFile), true},
      {QStringLiteral("root_as_intermediate"), Pki->CaPem(), false},
      {QStringLiteral("leaf_as_intermediate"), FileBytes(l.CertFile), false},
      {QStringLiteral("missing"), QByteArray(), true},
      {QStringLiteral("garbage"), QByteArray("-----BEGIN CERTIFICATE-----\nAAAA\n"), true},
  };
  EXPECT_EQ(InstallCarriedCertificates(wrong, Options(), Answer(true)),
            (QList<O>{O::Failed, O::Failed, O::Failed, O::Failed, O::Failed}));
  // Refusal comes before the question, so the user is never asked about a certificate that
  // couldn't be installed, even with a Yes waiting.
  EXPECT_EQ(Questions, 0);
  // Directories count here too: a refused certificate must not even leave an empty Root or CA
  // folder behind.
  EXPECT_TRUE(QDir(Store).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// Every certificate the library lists is built into it as a PEM that reads
// and fits its role (nothing is listed that installing would have to skip).
TEST_F(CarriedCertificates, EveryListedCertificateIsCarriedAsAPemThatFitsItsRole) {
  const QList<TCarriedCertificate> carried = LibraryCertificates();
  ASSERT_FALSE(carried.isEmpty());
  EXPECT_EQ(carried[0].ResourceName, QStringLiteral("DigiCertHighAssuranceEVRootCA_pem"));
  EXPECT_TRUE(carried[0].Root);
  for (const TCarriedCertificate& c : carried) {
    SCOPED_TRACE(c.ResourceName.toStdString());
    EXPECT_TRUE(c.Pem.startsWith("-----BEGIN CERTIFICATE-----"));
    // Clearing the store in each round keeps every certificate's result its own, and makes the
    // install create its folders from nothing.
    QDir(Store).removeRecursively();
    // Accepted in its role (into an empty private folder).
    EXPECT_EQ(InstallCarriedCertificates({c}, Options(), Answer(true)), QList<O>{O::Added});
  }
}

TEST_F(CarriedCertificates, ThePrivateTrustFolderReachesTheGatewayClient) {
  TStandInGateway server(*Pki);
  // One scripted answer is enough, because the first send fails on trust and only the second
  // should get as far as a reply.
  server.ScriptSends({TGatewayStep::Status(300)});
  TSendDataEDeklaracje c;
  c.Settings().EdekTestUrl = server.Endpoint(QStringLiteral("EDEK"), true);
  // The trust folder is named while it doesn't exist yet. The same client succeeds once it has
  // been filled, so the folder's content has to be taken up at the later send and not fixed when
  // the setting is made.
  c.Settings().AdditionalTrust = {TrustFolder(Store)};
  c.Settings().ConnectTimeoutMs = 5000;
  c.Settings().ReadTimeoutMs = 10000;
  c.GatewayTest = true;
  EXPECT_FALSE(c.SendDataWithCert("<a/>"));  // the test authority is not trusted yet
  ASSERT_TRUE(c.LastError());
  InstallCarriedCertificates(Carried(), Options(), Answer(true));
  EXPECT_TRUE(c.SendDataWithCert("<a/>"));
  EXPECT_EQ(c.Status, 300);
}

TEST_F(CarriedCertificates, TheChainFolderCompletesTheChainOfAGatewayThatSendsOnlyItsLeaf) {
  TTestPki::TLeafOptions o;
  o.Name = QStringLiteral("gateway-via-intermediate");
  o.Issuer = Intermediate;
  const TTestPki::TIssued leaf = Pki->IssueLeaf(o);
  // The server is given only the leaf's certificate file, so the client has to find the
  // intermediate by itself.
  koltar::testing::TLocalHttpServer server(
      [](const koltar::testing::TLocalRequest&) {
        return koltar::testing::HttpAnswer(
            200, "OK",
            TStandInGateway::AnswerBody(QStringLiteral("EDEK"), QStringLiteral("sendDocument"),
                                        TGatewayStep::Status(300), QStringLiteral("r-chain")));
      },
      {leaf.CertFile, leaf.KeyFile});
  // Each call makes a new client, so it sees the folders as they are at that moment. It returns
  // "ok " with the reference number, or else the error text, so one string comparison covers both
  // ways out.
  const auto send = [&] {
    TSendDataEDeklaracje c;
    c.Settings().EdekTestUrl = server.BaseUrl() + QStringLiteral("/uslugi/dokumenty");
    c.Settings().AdditionalTrust = {TrustFolder(Store)};
    c.Settings().ChainCertificates = {ChainFolder(Store)};
    c.Settings().ConnectTimeoutMs = 5000;
    c.Settings().ReadTimeoutMs = 10000;
    c.GatewayTest = true;
    const bool ok = c.SendDataWithCert("<a/>");
    const auto e = c.LastError();
    return ok ? QStringLiteral("ok ") + c.NrRef : (e ? e->Text() : QStringLiteral("?"));
  };
  // The intermediate alone (root declined) trusts nothing.
  InstallCarriedCertificates(Carried(), Options(), Answer(false));
  // The send() after << runs only when the check fails, and it is then a second request whose text
  // is printed.
  EXPECT_TRUE(send().contains(QStringLiteral("Unknown CA"))) << send().toStdString();
  // The root alone cannot reach a leaf whose issuer the server does not send.
  QDir(Store + QStringLiteral("/CA")).removeRecursively();
  InstallCarriedCertificates({Carried()[0]}, Options(), Answer(true));
  EXPECT_TRUE(send().contains(QStringLiteral("Unknown CA"))) << send().toStdString();
  // The root is already there, so this adds just the intermediate; now leaf, intermediate and root
  // link up.
  InstallCarriedCertificates(Carried(), Options(), Answer(true));
  EXPECT_EQ(send(), QStringLiteral("ok r-chain"));
}

TEST_F(CarriedCertificates, TheIntermediateCompletesASigningChainButIsNeverTrustedAlone) {
  // The signing certificate is picked up from this folder of the store, which must exist before
  // the copy below.
  QDir(Store).mkpath(QStringLiteral("My"));
  TTestPki::TLeafOptions o;
  o.Name = QStringLiteral("Podpis przez pośrednie");
  o.Signing = true;
  o.IpAddresses.clear();
  o.Issuer = Intermediate;
  const TTestPki::TIssued leaf = Pki->IssueLeaf(o);
  const QString p12 = Pki->WritePkcs12(leaf, QStringLiteral("via-intermediate.p12"), QString());
  ASSERT_TRUE(QFile::copy(p12, Store + QStringLiteral("/My/via.p12")));
  TSignerOptions s;
  s.StoreFolder = Store;
  s.UseDefaultTrust = false;
  // Builds the list anew on each call so that freshly installed certificates count. Anything other
  // than exactly one certificate gives an empty name, which matches neither expectation.
  const auto listed = [&] {
    TCertList list(s);
    return list.CertificateCount() == 1 ? list.Cert(0).Name() : QString();
  };
  // A failed chain check shows up as a suffix on the certificate's name, so comparing the whole
  // name tests the validation result as well.
  const QString unvalidated = QStringLiteral(
      "Podpis przez pośrednie >>>(Chain unvalidated - niewłaściwy łańcuch)[UnknownCA - Nieznany dostawca certyfikatu]");
  // Only the intermediate (the root declined): still no trusted chain.
  InstallCarriedCertificates(Carried(), Options(), Answer(false));
  EXPECT_EQ(listed(), unvalidated);
  InstallCarriedCertificates(Carried(), Options(), Answer(true));
  // With the root trusted and the intermediate at hand the suffix disappears and the bare name is
  // left.
  EXPECT_EQ(listed(), QStringLiteral("Podpis przez pośrednie"));
}

}  // namespace

}  // namespace URootCertificates_test
