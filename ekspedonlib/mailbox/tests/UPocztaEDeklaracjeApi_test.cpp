// The older mailbox interface: adding, the stored and the online status
// (the spare document, "?" identifiers never asked, the other generation's
// answer), removing, extracting the authorization block, the engine mode,
// and the one-document wizard and the engine test driven through the
// dialog seam.

#include "ekspedonlib/mailbox/UPocztaEDeklaracjeApi.h"

#include "MailboxTesting.h"
#include "ekspedonlib/mailbox/UPocztaEDeklaracje_Form.h"
#include "platform/CodePage.h"

#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

namespace UPocztaEDeklaracjeApi_test {

using namespace ekspedon;
using namespace mailbox_test;

namespace {

class MailboxApi : public MailboxTest {};

TEST_F(MailboxApi, AddsWithATemporaryIdentifierOrTheGivenReference) {
  // A fixed clock makes the identifiers predictable: 30 April 2018, 23:59:01, gives "?180430
  // 235901", and the first document adds its number 1 with no separator, hence "?180430 2359011".
  SetMailboxClock([] { return QDateTime(QDate(2018, 4, 30), QTime(23, 59, 1)); });
  const char* id = nullptr;
  EXPECT_EQ(api::AddXML(PitWithAuthorization().constData(), "PIT-37", &id), api::kLongTrue);
  EXPECT_STREQ(id, "?180430 2359011");
  const char* out = nullptr;
  EXPECT_EQ(api::AddXML2("<a/>", "REF-7", 301, "", &out), api::kLongTrue);
  EXPECT_STREQ(out, "REF-7");
  // An empty reference counts as none, so a temporary identifier is made. It ends in 3 because the
  // document with a given reference is counted too.
  EXPECT_EQ(api::AddXML2("<a/>", "", 0, "", &out), api::kLongTrue);
  EXPECT_STREQ(out, "?180430 2359013");
  ASSERT_EQ(GlobalXMLDataList().Count(), 3);
  // The authorization block in the XML decides the signature type; the caller did not pass one.
  EXPECT_EQ(GlobalXMLDataList().Item(0)->FSignatureType, TSignatureType::stPIT_EDEK);
}

// One status read and what must come back. The id "TEMP" is a placeholder for the temporary
// identifier, which is not known until the document has been added.
struct TStatusCase {
  const char* name;
  QByteArray id;
  bool online;
  bool result;
  QByteArray refOut;
  int status;
  int gatewayQueries;
};

class GetStatus : public MailboxApi, public ::testing::WithParamInterface<TStatusCase> {};

// The list holds one document with a reference and one never sent; "SPARE" is known to the gateway
// alone. The number of gateway queries shows whether an answer was stored or fetched.
TEST_P(GetStatus, StoredOrAskedAsTheCaseIs) {
  const TStatusCase& c = GetParam();
  const char* dummy = nullptr;
  api::AddXML2("<a/>", "KNOWN", 301, "", &dummy);
  api::AddXML("<b/>", "", &dummy);  // never sent: "?" identifier
  const QByteArray temp = dummy;
  Server->ScriptStatus(QStringLiteral("KNOWN"), {TGatewayStep::Accepted()});
  Server->ScriptStatus(QStringLiteral("SPARE"), {TGatewayStep::Status(401, QStringLiteral("Odrzucony"))});
  const QByteArray id = c.id == "TEMP" ? temp : c.id;
  const char *ref = nullptr, *txt = nullptr, *upo = nullptr, *errors = nullptr;
  // Starts at -1 so that an expected 0 proves the call wrote the output.
  int32_t status = -1;
  // For the online argument -1 means yes and 0 means no.
  const TLongBool ok = api::GetStatus(id.constData(), &ref, &status, &txt, &upo, -1, c.online ? -1 : 0, &errors);
  EXPECT_EQ(ok != 0, c.result);
  EXPECT_EQ(QByteArray(ref), c.refOut);
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(CountRequests(NewRequests(), true), c.gatewayQueries);
  // The error text is a valid string even when there is nothing to report, so callers need not
  // test for null.
  ASSERT_NE(errors, nullptr);
  if (c.status == 200) {
    EXPECT_TRUE(QByteArray(upo).contains("Potwierdzenie"));
  }
}

// A temporary identifier read offline succeeds with an empty reference, since the document exists
// but has no number yet. Online, an identifier beginning with "?" fails without a query, whether
// the list holds it or not. A rejected status such as 401 is still a successful read, also for a
// reference the list does not hold.
INSTANTIATE_TEST_SUITE_P(
    Mailbox, GetStatus,
    ::testing::Values(TStatusCase{"OfflineKnown", "KNOWN", false, true, "KNOWN", 301, 0},
                      TStatusCase{"OfflineUnknown", "NOPE", false, false, "", 0, 0},
                      TStatusCase{"OfflineTemporary", "TEMP", false, true, "", 0, 0},
                      TStatusCase{"OnlineKnown", "KNOWN", true, true, "KNOWN", 200, 1},
                      TStatusCase{"OnlineSpare", "SPARE", true, true, "SPARE", 401, 1},
                      TStatusCase{"OnlineUnknownQuestionMark", "?180101 0000001", true, false, "", 0, 0},
                      TStatusCase{"OnlineNeverSent", "TEMP", true, false, "", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first generation answers 300 and the other one 200, so the read must go on to the second and
// keep its answer: two queries in all.
TEST_F(MailboxApi, OnlineStatusTakesTheOtherGenerationsAnswerAfter300) {
  const char* dummy = nullptr;
  api::AddXML2("<a/>", "R300", 301, "", &dummy);
  Server->ScriptStatus(QStringLiteral("R300"), {TGatewayStep::Status(300)}, QStringLiteral("EDEK"));
  Server->ScriptStatus(QStringLiteral("R300"), {TGatewayStep::Accepted()}, QStringLiteral("UBD"));
  const char *ref = nullptr, *txt = nullptr, *upo = nullptr, *errors = nullptr;
  int32_t status = 0;
  ASSERT_EQ(api::GetStatus("R300", &ref, &status, &txt, &upo, -1, -1, &errors), api::kLongTrue);
  EXPECT_EQ(status, 200);
  // The status text is decoded as code page 1250 here, unlike the error text, which is UTF-8.
  EXPECT_EQ(Cp1250ToUnicode(txt), QStringLiteral("Przetwarzanie dokumentu zakończone poprawnie, pobierz UPO"));
  EXPECT_EQ(CountRequests(NewRequests(), true), 2);
}

// An online read answered by an error page, a fault or an empty body is not
// read: the document keeps its status and receipt, the outputs stay empty
// and Errors says why.
class GetStatusNoNews : public MailboxApi,
                        public ::testing::WithParamInterface<std::tuple<TGatewayStep::TKind, int>> {};

TEST_P(GetStatusNoNews, TheDocumentKeepsItsStatusAndReceipt) {
  const auto [kind, before] = GetParam();
  // The gateway lives for the whole suite and SetUp resets only its send script, so each case uses
  // a reference of its own and cannot meet another case's status script.
  const QByteArray ref = "NONEWS-" + QByteArray::number(int(kind)) + "-" + QByteArray::number(before);
  const char* dummy = nullptr;
  api::AddXML2("<a/>", ref.constData(), before, "", &dummy);
  TXMLData* d = GlobalXMLDataList().GetXMLDataByRefId(ref);
  ASSERT_NE(d, nullptr);
  // Only the accepted document has a receipt to lose; with 301 the receipt must stay empty.
  const QByteArray receipt = before == 200 ? TStandInGateway::Receipt(QString::fromLatin1(ref)) : QByteArray();
  // Gives the document a known earlier result, so that any overwriting by the failed read would
  // show below.
  d->SetResult({ref, before, "Opis", receipt});
  Server->ScriptStatus(QString::fromLatin1(ref), {TGatewayStep::Of(kind)});
  const char *refOut = nullptr, *txt = nullptr, *upo = nullptr, *errors = nullptr;
  int32_t status = -1;
  EXPECT_EQ(api::GetStatus(ref.constData(), &refOut, &status, &txt, &upo, -1, -1, &errors), 0);
  EXPECT_STREQ(refOut, "");
  EXPECT_EQ(status, 0);
  EXPECT_STREQ(upo, "");
  EXPECT_FALSE(QString::fromUtf8(errors).isEmpty());
  const TXMLDataResult r = d->Result();
  EXPECT_EQ(r.Status, before);
  EXPECT_EQ(r.StatusTxt, QByteArray("Opis"));
  EXPECT_EQ(r.UPO, receipt);
  // Read offline, the document still answers what it had.
  EXPECT_EQ(api::GetStatus(ref.constData(), &refOut, &status, &txt, &upo, -1, 0, &errors), api::kLongTrue);
  EXPECT_EQ(status, before);
  EXPECT_EQ(QByteArray(upo), receipt);
}

// Three kinds of unusable answer times two earlier states, six cases in all.
INSTANTIATE_TEST_SUITE_P(PageFaultEmpty, GetStatusNoNews,
                         ::testing::Combine(::testing::Values(TGatewayStep::TKind::Html, TGatewayStep::TKind::Fault,
                                                              TGatewayStep::TKind::Empty),
                                            ::testing::Values(200, 301)));

// A stored error does not make the read fail: the call still reports success and hands the text
// over beside the status. The Polish letters would not survive a wrong encoding.
TEST_F(MailboxApi, StatusCarriesTheDocumentsLastErrorAsUtf8) {
  const char* dummy = nullptr;
  api::AddXML2("<a/>", "RERR", 301, "", &dummy);
  GlobalXMLDataList().Item(0)->SetLastError(std::make_shared<TError>(2, QStringLiteral("Błąd łącza")));
  const char *ref = nullptr, *txt = nullptr, *upo = nullptr, *errors = nullptr;
  int32_t status = 0;
  EXPECT_EQ(api::GetStatus("RERR", &ref, &status, &txt, &upo, 0, 0, &errors), api::kLongTrue);
  EXPECT_EQ(QString::fromUtf8(errors), QStringLiteral("Błąd łącza"));
}

// A second removal of the same reference fails, as the document is gone. Null and an empty string
// both mean the whole list, and clearing a list that is already empty still succeeds.
TEST_F(MailboxApi, RemovesOneOrAll) {
  const char* dummy = nullptr;
  api::AddXML2("<a/>", "R1", 0, "", &dummy);
  api::AddXML2("<a/>", "R2", 0, "", &dummy);
  EXPECT_EQ(api::RemoveXML("R1"), api::kLongTrue);
  EXPECT_EQ(api::RemoveXML("R1"), 0);
  EXPECT_EQ(GlobalXMLDataList().Count(), 1);
  EXPECT_EQ(api::RemoveXML(nullptr), api::kLongTrue);
  EXPECT_EQ(api::RemoveXML(""), api::kLongTrue);
  EXPECT_EQ(GlobalXMLDataList().Count(), 0);
}

// The extracted part is the content between the block's tags, while the remaining XML loses the
// tags as well, so the elements around them close up. Without a block the call returns 0 and the
// output is set to an empty string rather than keeping the earlier block.
TEST_F(MailboxApi, ExtractsTheAuthorizationBlock) {
  const char *xml = nullptr, *dane = nullptr;
  ASSERT_EQ(api::ExtractDaneAutoryzujace(PitWithAuthorization().constData(), &xml, &dane), api::kLongTrue);
  EXPECT_TRUE(QByteArray(dane).startsWith("<podp:NIP>1111111111</podp:NIP>"));
  EXPECT_FALSE(QByteArray(xml).contains("DaneAutoryzujace"));
  EXPECT_TRUE(QByteArray(xml).endsWith("</Podmiot1></Deklaracja>"));
  EXPECT_EQ(api::ExtractDaneAutoryzujace(PitWithoutAuthorization().constData(), &xml, &dane), 0);
  EXPECT_STREQ(dane, "");
}

// 9 lies outside the four modes, 0 to 3; it is refused and the mode set before stays.
// MailboxTest::SetUp resets the mode for the next test.
TEST_F(MailboxApi, EngineModeSetsTheThreadLimit) {
  EXPECT_EQ(api::SetEngineMode(int(TEngineMode::em_INDY)), api::kWordTrue);
  EXPECT_EQ(EngineMode(), TEngineMode::em_INDY);
  EXPECT_EQ(api::SetEngineMode(9), 0);
  EXPECT_EQ(EngineMode(), TEngineMode::em_INDY);
}

TEST_F(MailboxApi, OneDocumentWizardSendsAndReadsTheStoredStatus) {
  Server->ScriptSends({Sent(200, "RWIZ")});
  TDialogScript script;
  script.Then(SignAndSend());
  const char *ref = nullptr, *txt = nullptr;
  // The last argument, -1, has every bit set, bit 0 among them. No title is given, so the document
  // is listed as "Dane XML".
  EXPECT_EQ(api::ShowWizard(nullptr, 0, PitWithAuthorization().constData(), nullptr, &ref, &txt, -1), api::kLongTrue);
  EXPECT_STREQ(ref, "RWIZ");
  EXPECT_EQ(Cp1250ToUnicode(txt), QStringLiteral("Opis 200"));
  ASSERT_EQ(GlobalXMLDataList().Count(), 1);
  EXPECT_EQ(GlobalXMLDataList().Item(0)->TitleText(), QStringLiteral("Dane XML"));
  // Bit 0: no status query after an accepted send.
  EXPECT_EQ(CountRequests(NewRequests(), true), 0);
  EXPECT_TRUE(NewRequests()[0].Test);
}

// One scripted step is enough for five sends because a single window sends all the documents. The
// test documents must be gone from the list afterwards, and each request must be marked as a test.
TEST_F(MailboxApi, EngineTestSendsFiveTestDocuments) {
  const QByteArray test = api::TestDeclaration();
  EXPECT_TRUE(test.contains("<podp:DaneAutoryzujace>"));
  EXPECT_TRUE(test.contains("fikcyjne"));
  TDialogScript script;
  script.Then(SignAndSend());
  EXPECT_EQ(api::TestEngineMode(int(TEngineMode::em_WSDL), 0, 0), api::kWordTrue);
  EXPECT_EQ(CountRequests(NewRequests(), false), 5);
  EXPECT_EQ(GlobalXMLDataList().Count(), 0);
  for (const TGatewayRequest& r : NewRequests()) EXPECT_TRUE(r.Test);
}

TEST_F(MailboxApi, EngineTestWithoutAuthorizationNeedsACertificate) {
  TDialogScript script;
  QStringList modal;
  // The caption is noted before the click, because the click opens the certificate chooser inside
  // this step and the next step answers it. That keeps the captions in the order in which the
  // windows appeared.
  script.Then([&](const TDialogRequest& r) -> TDialogAnswer {
    modal << r.Caption;
    auto* w = qobject_cast<TPocztaEDeklaracje_Form*>(r.Dialog);
    // Without an authorization block the document needs a certificate signature.
    EXPECT_EQ(GlobalXMLDataList().Item(0)->FSignatureType, TSignatureType::stCert_EDEK);
    if (w) w->PodpiszButton->click();  // the chooser: answered below
    return {QDialog::Rejected, {}};
  });
  script.Then([&](const TDialogRequest& r) -> TDialogAnswer {
    modal << r.Caption;
    return {QDialog::Rejected, {}};
  });
  // Here the second argument is -1, which leaves the authorization block out. Declining the
  // chooser leaves the document unsigned, so the call returns 0 and no send reaches the gateway.
  EXPECT_EQ(api::TestEngineMode(int(TEngineMode::em_SecureBB), -1, 0), 0);
  ASSERT_EQ(modal.size(), 2);
  EXPECT_EQ(modal[0], QStringLiteral("Poczta: e-Deklaracje"));
  EXPECT_EQ(CountRequests(NewRequests(), false), 0);
}

}  // namespace

}  // namespace UPocztaEDeklaracjeApi_test
