// Adding documents to the mailbox (signature type from the authorization
// elements, batches, the authorization values, the temporary identifier),
// a document's state, and finding and removing documents.

#include "ekspedonlib/mailbox/UXMLDataList.h"

#include <gtest/gtest.h>

namespace UXMLDataList_test {

using namespace ekspedon;

namespace {

// Authorization block with the podp prefix. It holds no PESEL element, so the expected lists below
// carry "podp:PESEL=" with nothing after the equals sign.
const QString kPodp = QStringLiteral(
    "<podp:DaneAutoryzujace xmlns:podp=\"urn:p\"><podp:NIP>1111111111</podp:NIP>"
    "<podp:ImiePierwsze>JAN</podp:ImiePierwsze><podp:Nazwisko>FIKCYJNY</podp:Nazwisko>"
    "<podp:DataUrodzenia>1970-01-01</podp:DataUrodzenia><podp:Kwota>12.00</podp:Kwota></podp:DaneAutoryzujace>");
// The tax-amount form of the block, with its own prefix. PodstawaObliczeniaPodatku is left out on
// purpose of the expectation in kVapValues, which lists it with an empty value.
const QString kVap = QStringLiteral(
    "<podpis:DaneAutoryzujaceVAP><podpis:NumerIdentyfikacyjny>1111111111</podpis:NumerIdentyfikacyjny>"
    "<podpis:KwotaPodatku>5</podpis:KwotaPodatku></podpis:DaneAutoryzujaceVAP>");
// Meets both conditions that IsBatchDocument is tested for below, so putting it before a block
// turns the same body into a batch.
const QString kBatchHead = QStringLiteral("<KodUrzedu>0000</KodUrzedu><Pozycja Typ=\"G\">x</Pozycja>");

// One document body and what adding it must yield. The name also becomes the test's suffix, and
// the last check of the test compares it with "UnclosedBlockIsNone", so renaming that case means
// changing both places.
struct TAddCase {
  const char* name;
  QString body;
  TSignatureType type;
  QStringList sigData;
};

class Adding : public ::testing::TestWithParam<TAddCase> {};

// Each body is put inside a Deklaracja element after an unrelated A element. The test then checks
// the signature type, the values taken out, and that the rest of the document is left standing
// without the block.
TEST_P(Adding, FindsTheTypeTakesTheValuesAndRemovesTheBlock) {
  const TAddCase& c = GetParam();
  TXMLDataList list;
  // The blanks and line breaks around the root are there to be trimmed: the checks below want the
  // stored text to begin and end exactly with the Deklaracja tags.
  const QString xml = QStringLiteral("  \n<Deklaracja><A>1</A>") + c.body + QStringLiteral("</Deklaracja>\n ");
  AddXMLData(list, xml.toUtf8(), {}, 0, "T");
  // An assertion that stops the test, because the next line dereferences the first item.
  ASSERT_EQ(list.Count(), 1);
  const TXMLData& d = *list.Item(0);
  EXPECT_EQ(int(d.FSignatureType), int(c.type));
  EXPECT_EQ(d.FSigData, c.sigData);
  EXPECT_TRUE(d.FXML.startsWith(QStringLiteral("<Deklaracja><A>1</A>")));
  EXPECT_TRUE(d.FXML.endsWith(QStringLiteral("</Deklaracja>")));
  // A block without its end tag is no block and stays.
  EXPECT_EQ(d.FXML.contains(QStringLiteral("DaneAutoryzujace"), Qt::CaseInsensitive),
            std::string(c.name) == "UnclosedBlockIsNone");
}

// Expected values as "name=value" in a fixed order that does not depend on the block: PESEL comes
// first although kPodp has no such element.
const QStringList kPitValues = {
    QStringLiteral("podp:PESEL="),         QStringLiteral("podp:NIP=1111111111"),
    QStringLiteral("podp:ImiePierwsze=JAN"), QStringLiteral("podp:Nazwisko=FIKCYJNY"),
    QStringLiteral("podp:DataUrodzenia=1970-01-01"), QStringLiteral("podp:Kwota=12.00")};
// The batch form of the same values. The difference from kPitValues is the order of two entries:
// here Nazwisko stands before ImiePierwsze.
const QStringList kPitZValues = {
    QStringLiteral("podp:PESEL="),           QStringLiteral("podp:NIP=1111111111"),
    QStringLiteral("podp:Nazwisko=FIKCYJNY"), QStringLiteral("podp:ImiePierwsze=JAN"),
    QStringLiteral("podp:DataUrodzenia=1970-01-01"), QStringLiteral("podp:Kwota=12.00")};
const QStringList kVapValues = {QStringLiteral("podpis:NumerIdentyfikacyjny=1111111111"),
                                QStringLiteral("podpis:PodstawaObliczeniaPodatku="),
                                QStringLiteral("podpis:KwotaPodatku=5")};

// A batch head changes the type of a document with a podp block and of one without a block, but
// tax amounts give stMPO_EDEK with or without it. In UpperCaseTags the values are digits or
// capitals already, so toUpper alters just the markup, and the names must still come out in their
// usual spelling.
INSTANTIATE_TEST_SUITE_P(
    Mailbox, Adding,
    ::testing::Values(TAddCase{"NoBlock", QString(), TSignatureType::stCert_EDEK, {}},
                      TAddCase{"Authorization", kPodp, TSignatureType::stPIT_EDEK, kPitValues},
                      TAddCase{"UpperCaseTags", kPodp.toUpper(), TSignatureType::stPIT_EDEK,
                               {QStringLiteral("podp:PESEL="), QStringLiteral("podp:NIP=1111111111"),
                                QStringLiteral("podp:ImiePierwsze=JAN"), QStringLiteral("podp:Nazwisko=FIKCYJNY"),
                                QStringLiteral("podp:DataUrodzenia=1970-01-01"),
                                QStringLiteral("podp:Kwota=12.00")}},
                      TAddCase{"TaxAmounts", kVap, TSignatureType::stMPO_EDEK, kVapValues},
                      TAddCase{"BatchWithBlock", kBatchHead + kPodp, TSignatureType::stPITZ_UBD, kPitZValues},
                      TAddCase{"BatchWithoutBlock", kBatchHead, TSignatureType::stCertZ_UBD, {}},
                      TAddCase{"BatchOfTaxAmounts", kBatchHead + kVap, TSignatureType::stMPO_EDEK, kVapValues},
                      TAddCase{"UnclosedBlockIsNone", QStringLiteral("<podp:DaneAutoryzujace><x/>"),
                               TSignatureType::stCert_EDEK, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MailboxAdding, BatchNeedsBothTheZeroOfficeAndAGroupPosition) {
  // Matches although the element and attribute names differ in case from kBatchHead and Pozycja
  // has a prefix. The two lines after it each break one condition: no Pozycja, then an office
  // other than 0000.
  EXPECT_TRUE(IsBatchDocument(QStringLiteral("<kodUrzedu>0000</kodUrzedu><zz:Pozycja typ=\"G\">")));
  EXPECT_FALSE(IsBatchDocument(QStringLiteral("<KodUrzedu>0000</KodUrzedu>")));
  EXPECT_FALSE(IsBatchDocument(QStringLiteral("<KodUrzedu>1471</KodUrzedu><Pozycja Typ=\"G\">")));
}

// With the clock at 2017-12-31 09:05:07 the identifier is "?", then 171231, a space, 090507 and
// the number of documents including the new one: 1 for the first, 2 for the second. The count
// keeps two documents added in the same second apart.
TEST(MailboxAdding, TemporaryIdentifierFromTheClockAndTheCount) {
  SetMailboxClock([] { return QDateTime(QDate(2017, 12, 31), QTime(9, 5, 7)); });
  TXMLDataList list;
  EXPECT_EQ(AddXMLData(list, "<a/>", {}, 0, {}), QByteArray("?171231 0905071"));
  EXPECT_EQ(AddXMLData(list, "<a/>", {}, 0, {}), QByteArray("?171231 0905072"));
  // A given reference number is the identifier and the reference.
  EXPECT_EQ(AddXMLData(list, "<a/>", "REF-1", 301, {}), QByteArray("REF-1"));
  // The clock is set through a free function and not on the list, so it is reset here to keep the
  // fixed time out of later tests.
  SetMailboxClock(nullptr);
  // An identifier made from the clock is not a reference: RefId stays empty and IsTempID is false.
  // For the document added with REF-1, IsTempID is true.
  EXPECT_TRUE(list.Item(0)->RefId().isEmpty());
  EXPECT_FALSE(list.Item(0)->IsTempID());
  EXPECT_EQ(list.Item(2)->RefId(), QByteArray("REF-1"));
  EXPECT_TRUE(list.Item(2)->IsTempID());
  EXPECT_EQ(list.Item(2)->State(), TXMLDataState::ds_DataExpect);
}

// A status and two marks, with the state they must give together.
struct TStateCase {
  int status;
  bool signedData;
  bool whenSending;
  TXMLDataState state;
};

class DocumentState : public ::testing::TestWithParam<TStateCase> {};

// The marks are set after the status and just where the case asks for them, so a false flag means
// the setter was not called.
TEST_P(DocumentState, FollowsTheStatusThenTheMarks) {
  const TStateCase& c = GetParam();
  TXMLData d;
  d.SetStatus(c.status);
  if (c.signedData) d.SetSignedData("x");
  if (c.whenSending) d.SetWhenSending();
  EXPECT_EQ(int(d.State()), int(c.state)) << c.status;
}

// With a status of zero or below the marks decide, and sending outweighs signed. From 100 up the
// status decides: the case 198 is marked as being sent and is still ds_IsNotAccept. The pairs 199
// and 200, 299 and 300, 399 and 400 hold the edges of the ranges.
INSTANTIATE_TEST_SUITE_P(
    Mailbox, DocumentState,
    ::testing::Values(TStateCase{0, false, false, TXMLDataState::ds_ToSign},
                      TStateCase{-5, true, false, TXMLDataState::ds_Signed},
                      TStateCase{0, true, true, TXMLDataState::ds_WhenSending},
                      // The gateway's classes: 100 and the other 1xx (a message it could not
                      // process) are neither sent nor polled, 101 is sent again, 102 asked again.
                      TStateCase{100, true, true, TXMLDataState::ds_IsNotAccept},
                      TStateCase{101, true, true, TXMLDataState::ds_WhenSending},
                      TStateCase{102, false, false, TXMLDataState::ds_DataExpect},
                      TStateCase{198, false, true, TXMLDataState::ds_IsNotAccept},
                      TStateCase{199, false, false, TXMLDataState::ds_IsNotAccept},
                      TStateCase{200, false, false, TXMLDataState::ds_SentAccept},
                      TStateCase{299, false, false, TXMLDataState::ds_SentAccept},
                      TStateCase{300, false, false, TXMLDataState::ds_DataExpect},
                      TStateCase{301, false, false, TXMLDataState::ds_DataExpect},
                      TStateCase{399, false, false, TXMLDataState::ds_DataExpect},
                      TStateCase{400, false, false, TXMLDataState::ds_IsNotAccept},
                      TStateCase{408, false, false, TXMLDataState::ds_IsNotAccept}));

// The first document gets a reference after it was added and must then be found under both
// identifiers. Two documents share R1, to show that the earlier one wins.
TEST(MailboxList, FindsByReferenceOrTemporaryIdentifierAndRemovesTheFirst) {
  TXMLDataList list;
  const QByteArray temp = AddXMLData(list, "<a/>", {}, 0, "A");
  AddXMLData(list, "<b/>", "R1", 200, "B");
  AddXMLData(list, "<c/>", "R1", 300, "C");
  list.Item(0)->SetRefId("R0");
  EXPECT_EQ(list.GetXMLDataByRefId(temp), list.Item(0));
  EXPECT_EQ(list.GetXMLDataByRefId("R0"), list.Item(0));
  EXPECT_EQ(list.GetXMLDataByRefId("R1")->FTitle, QByteArray("B"));
  // An empty identifier finds nothing, as does an unknown one; Remove gives an empty pointer for
  // both at the end of the test.
  EXPECT_EQ(list.GetXMLDataByRefId({}), nullptr);
  EXPECT_EQ(list.GetXMLDataByRefId("nope"), nullptr);

  // Remove hands the document to the caller, so its title can still be read after it has left the
  // list. The second R1 document, hidden until now, is then the one found.
  std::shared_ptr<TXMLData> taken = list.Remove("R1");
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->FTitle, QByteArray("B"));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetXMLDataByRefId("R1")->FTitle, QByteArray("C"));
  EXPECT_FALSE(list.Remove("nope"));
  EXPECT_FALSE(list.Remove({}));
}

// SetResult returns true when the status differs from the one held: a new document going to 301,
// then 301 to 200. The second 301 returns false, yet its text and UPO still replace the earlier
// ones.
TEST(MailboxList, ResultsAreCopiedTogetherAndReportAChangeOfStatus) {
  TXMLData d;
  EXPECT_TRUE(d.SetResult({"R", 301, "czeka", "<a/>"}));
  EXPECT_FALSE(d.SetResult({"R", 301, "nadal", "<b/>"}));
  const TXMLDataResult r = d.Result();
  EXPECT_EQ(r.StatusTxt, QByteArray("nadal"));
  EXPECT_EQ(r.UPO, QByteArray("<b/>"));
  EXPECT_TRUE(d.SetResult({"R", 200, "ok", "<c/>"}));
}

// Two of the engine modes may send on 15 threads, the other two on one.
TEST(MailboxList, ThreadLimitOfTheEngineModes) {
  EXPECT_EQ(MaxSendThreadsFor(TEngineMode::em_SecureBB), 15);
  EXPECT_EQ(MaxSendThreadsFor(TEngineMode::em_WSDL), 15);
  EXPECT_EQ(MaxSendThreadsFor(TEngineMode::em_synapse), 1);
  EXPECT_EQ(MaxSendThreadsFor(TEngineMode::em_INDY), 1);
}

}  // namespace

}  // namespace UXMLDataList_test
