/*
 * Drives SendToEdek with a recording bridge as the sending object and checks both sides of the
 * exchange. The fixture registers a factory that gives out the bridge; a test scripts refusals,
 * results and the wizard's behaviour on it, then calls Send. Returns arrive through AddForm and
 * their annexes through AddChildForm, then the wizard runs, and status, reference number and
 * record are read back into the documents. What holds only during sending, such as joined texts,
 * the sending flag and held libraries, is checked inside the Wizard hook, and its undoing after
 * Send.
 */
#include "document/USendToEdek.h"

#include "document/ItemValueText.h"
#include "document/URozliczenieFile.h"
#include "document/tests/DocumentTesting.h"
#include "testing/TempFolder.h"
#include "transfer/UDataTransferExports.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

namespace USendToEdek_test {

using namespace document_test;
using namespace dokumenty;

namespace {

// A sending object that records what it is handed and answers from a
// script: the symbols it refuses (with a kept error), the results per form,
// and what its wizard does while it runs.
class TRecordingBridge : public DataTransfer::TMainInterfacedObject, public virtual ISendToEDeklaracje {
 public:
  // One call of AddForm or AddChildForm. Main stays null for a return; the pointers serve only for
  // comparison and do not keep the forms alive.
  struct TAdded {
    bool Child = false;
    IDataTransferForm* Main = nullptr;
    IDataTransferForm* Form = nullptr;
    QString Symbol;
    QString UPOData;
  };
  // What the three eDek readers answer for a form. A form with no entry gets empty strings, since
  // the map lookup creates a blank one.
  struct TResult {
    QString Status, NrRef, UPOData;
  };
  // In call order, so a return stands before its annexes; Clear does not empty it, which lets
  // tests read it after the sending.
  std::vector<TAdded> Added;
  QStringList Refused;
  bool KeepsError = true;
  std::map<IDataTransferForm*, TResult> Results;
  // Runs inside SendToEDeklaracje and so lets a test look at the settlement in mid-sending, call
  // back or throw.
  std::function<void(TRecordingBridge&)> Wizard;
  TIntf<ISendToEdeklaracje_OnSaveData> OnSave;
  int Wizards = 0;
  int Clears = 0;
  int StatusReads = 0;

  int AddForms() const { return int(std::count_if(Added.begin(), Added.end(), [](auto& a) { return !a.Child; })); }
  int AddChildForms() const { return int(Added.size()) - AddForms(); }
  // Tells the host, as the library's save callback does, that a form's
  // send record was read.
  void Notify(IDataTransferForm* form) {
    // Does nothing unless a callback is set, so it is of use only while a sending has one
    // registered.
    if (OnSave) OnSave->OnSaveData(TIntf<ICustomSendToEDeklaracje>(this), TIntf<IDataTransferForm>(form), QString());
  }

  bool AddForm(const TIntf<IDataTransferForm>& MainForm, const QString& FormSymbol, const QString&, const QString&,
               const QString& UPOData) override {
    // Recorded before the refusal is decided, so AddForms counts attempts and not accepted
    // returns.
    Added.push_back({false, nullptr, MainForm.get(), FormSymbol, UPOData});
    return !Refused.contains(FormSymbol);
  }
  bool AddChildForm(const TIntf<IDataTransferForm>& MainForm, const TIntf<IDataTransferForm>& Childform,
                    const QString& ChildFormSymbol, const QString&, const QString&) override {
    Added.push_back({true, MainForm.get(), Childform.get(), ChildFormSymbol, {}});
    return true;
  }
  bool SendToEDeklaracje(TEkspedonWindowHandle) override {
    ++Wizards;
    if (Wizard) Wizard(*this);
    return true;
  }
  QString eDekStatus(const TIntf<IDataTransferForm>& Form) override {
    ++StatusReads;
    return Results[Form.get()].Status;
  }
  QString eDekNrRef(const TIntf<IDataTransferForm>& Form) override { return Results[Form.get()].NrRef; }
  QString eDekUPOData(const TIntf<IDataTransferForm>& Form) override { return Results[Form.get()].UPOData; }
  bool GetLastError(int& errID, QString& errText) override {
    errID = KeepsError ? 7 : 0;
    errText = KeepsError ? QStringLiteral("odmowa") : QString();
    return KeepsError;
  }
  void Clear() override { ++Clears; }
  void SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>&) override {}
  void SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>&) override {}
  // An empty pointer passed here drops the callback, which a test checks after a failed sending.
  void SetOnSaveData(const TIntf<ISendToEdeklaracje_OnSaveData>& OnSaveData) override { OnSave = OnSaveData; }
  std::shared_ptr<IEkspedonLibMainExIntf> Intf() override { return {}; }
  QString GetDIGX(void*, const QString&) override { return {}; }
  void* GetReadStatusProc() override { return nullptr; }
};

// Libraries that count how long they are held.
class TCountingLibraries : public ISendToEdekLibraries {
 public:
  // The number of handles held now, not of loads made: Hold raises it and the handle's deleter
  // lowers it.
  int Loaded = 0;
  std::shared_ptr<void> LoadWENDOKLib() override { return Hold(); }
  std::shared_ptr<void> LoadSendToEdekLib() override { return Hold(); }

 private:
  // The handle points at this object without owning it; its deleter only counts down. The
  // libraries object must therefore outlive every handle given out.
  std::shared_ptr<void> Hold() {
    ++Loaded;
    return std::shared_ptr<void>(this, [](void* p) { --static_cast<TCountingLibraries*>(p)->Loaded; });
  }
};

const QString kTwoLines = QStringLiteral("pierwsza\r\ndruga");
// The two characters U+02D9 and U+0163 together take the place of one line break while the texts
// are with the wizard.
const QString kJoined = QStringLiteral("pierwsza\u02D9\u0163druga");

class SendToEdekTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bridge = TIntf<TRecordingBridge>(new TRecordingBridge);
    // The factory reads the bridge member when it is called, so a test can swap in a new bridge
    // without registering again.
    RegisterSendToEDeklaracjeFactory({[this](const TIntf<IDataTransferSet>&) { return TIntf<ISendToEDeklaracje>(bridge); },
                                      nullptr});
  }
  // The registered factory captures this fixture and must not stay behind once the fixture is
  // gone.
  void TearDown() override { RegisterSendToEDeklaracjeFactory({}); }

  bool Send(TRozliczenie& r, const TOnSendErrorEvent& onError = nullptr) {
    return SendToEdek(r, 0, [this](TRozliczenie*) { ++saveEvents; }, onError, &libraries);
  }
  // A two-line text in the document's first writable text box.
  TIntf<IDataTransferItem> TwoLines(TPITFormul* f) {
    TIntf<IDataTransferItem> item = TextItem(f->DataTransferForm().get());
    EXPECT_TRUE(item) << f->FormulName().Name.toStdString();
    if (item) item->SetAsString(kTwoLines);
    return item;
  }

  TIntf<TRecordingBridge> bridge;
  TCountingLibraries libraries;
  int saveEvents = 0;
};

// --- what is handed over -------------------------------------------------------------------------

struct NothingCase {
  const char* what;
  std::function<void(TRozliczenie&)> make;
  bool noBridge;
};

class SendNothingTest : public SendToEdekTest, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(SendNothingTest, AnswersFalseWithoutOpeningTheWizardAndLeavesTheTextsAlone) {
  if (GetParam().noBridge) RegisterSendToEDeklaracjeFactory({});
  auto r = NewRozliczenie(rrPodatnika);
  GetParam().make(*r);
  std::vector<TIntf<IDataTransferItem>> texts;
  // Texts are set after make, in every document, so that a join left in place by a sending that
  // gives up would show.
  for (TPITFormul* f : r->ALLPITFormulList()) texts.push_back(TwoLines(f));

  EXPECT_FALSE(Send(*r));
  EXPECT_EQ(bridge->Wizards, 0);
  EXPECT_EQ(bridge->AddForms(), 0);
  EXPECT_EQ(saveEvents, 0);
  EXPECT_FALSE(r->SendingToEdek());
  EXPECT_EQ(libraries.Loaded, 0);
  for (auto& item : texts) {
    if (item) {
      EXPECT_EQ(item->GetAsString(), kTwoLines);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SendNothingTest,
    ::testing::Values(
        NothingCase{"no document", [](TRozliczenie&) {}, false},
        NothingCase{"returns not chosen, annexes only",
                    [](TRozliczenie& r) {
                      // The annex is added under a return that is then not chosen, and an annex
                      // does not go by itself.
                      TPIT37* pit37 = r.PIT37Collection()->Add(kogo_podatnika);
                      pit37->PITOCollection->Add(kogo_podatnika);
                      pit37->SendFormul = false;
                    },
                    false},
        NothingCase{"information forms without a send record",
                    [](TRozliczenie& r) { r.PIT11Collection()->Add(kogo_podatnika); }, false},
        NothingCase{"no sending object", [](TRozliczenie& r) { r.PIT37Collection()->Add(kogo_podatnika); }, true}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so the rest is replaced: "no
      // document" becomes no_document.
      std::string s = info.param.what;
      std::replace_if(s.begin(), s.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return s;
    });

TEST_F(SendToEdekTest, AReturnGoesWithEveryAnnexUnderItAndEveryTextIsJoinedForTheWizardOnly) {
  auto r = NewRozliczenie(rrPodatnika);
  TPIT36* pit36 = r->PIT36Collection()->Add(kogo_podatnika);
  ASSERT_NE(pit36, nullptr);
  TPITB* b1 = pit36->PITBCollection->Add(kogo_podatnika);
  TPITB* b2 = pit36->PITBCollection->Add(kogo_podatnika);
  TSSER* sser = pit36->SSERCollection->Add(kogo_podatnika);
  ASSERT_TRUE(b1 && b2 && sser);
  TSSEA* ssea = sser->SSEACollection->Add(kogo_podatnika);
  ASSERT_NE(ssea, nullptr);
  // An annex the user left out goes all the same, and so do its texts.
  b2->SendFormul = false;
  TIntf<IDataTransferItem> mainText = TwoLines(pit36);
  TIntf<IDataTransferItem> annexText = TwoLines(b2);
  ASSERT_TRUE(mainText && annexText);

  // The joined texts exist only while the sending runs, so they are checked from inside the
  // wizard, on the return and on an annex alike.
  bridge->Wizard = [&](TRecordingBridge&) {
    EXPECT_TRUE(r->SendingToEdek());
    EXPECT_EQ(libraries.Loaded, 2);
    for (auto* item : {mainText.get(), annexText.get()}) {
      EXPECT_EQ(item->GetAsString(), kJoined);
      EXPECT_EQ(item->GetFormattedValue(), kJoined);
    }
  };
  EXPECT_FALSE(Send(*r));  // no results came back

  ASSERT_EQ(bridge->AddForms(), 1);
  EXPECT_EQ(bridge->Added[0].Form, pit36->DataTransferForm().get());
  EXPECT_EQ(bridge->Added[0].Symbol, u"PIT36_25");
  ASSERT_EQ(bridge->AddChildForms(), 4);
  // The nested annex ssea comes right after its parent sser, yet its Main is the return as well,
  // as the loop checks; i + 1 skips the return at index 0.
  const std::vector<TPITFormul*> children{b1, b2, sser, ssea};
  for (size_t i = 0; i < children.size(); ++i) {
    EXPECT_EQ(bridge->Added[i + 1].Main, pit36->DataTransferForm().get()) << i;
    EXPECT_EQ(bridge->Added[i + 1].Form, children[i]->DataTransferForm().get()) << i;
  }
  EXPECT_EQ(bridge->Wizards, 1);
  EXPECT_EQ(bridge->Clears, 1);
  EXPECT_FALSE(r->SendingToEdek());
  EXPECT_EQ(libraries.Loaded, 0);
  for (auto* item : {mainText.get(), annexText.get()}) {
    EXPECT_EQ(item->GetAsString(), kTwoLines);
    EXPECT_EQ(item->GetFormattedValue(), kTwoLines);
  }
}

// --- a refused form ------------------------------------------------------------------------------

struct RefusalCase {
  // withEvent sets whether an error event is passed, goOn its answer and keepsError whether
  // GetLastError has something to tell; the two numbers are what is expected.
  const char* what;
  bool withEvent;
  bool goOn;
  bool keepsError;
  int addForms;
  int wizards;
};

class SendRefusalTest : public SendToEdekTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SendRefusalTest, TheErrorEventDecidesWhetherTheNextReturnGoes) {
  const RefusalCase& c = GetParam();
  auto r = NewRozliczenie(rrPodatnika);
  TPIT37* pit37 = r->PIT37Collection()->Add(kogo_podatnika);
  // Two returns are needed to see whether the second is still offered after the first is refused.
  ASSERT_TRUE(pit37 && r->PIT38Collection()->Add(kogo_podatnika));
  TIntf<IDataTransferItem> text = TwoLines(pit37);
  bridge->Refused = {pit37->FormulSendNameRecord().Symbol};
  bridge->KeepsError = c.keepsError;
  std::vector<std::pair<int, QString>> told;
  TOnSendErrorEvent onError = [&](TRozliczenie* sender, int id, const QString& textOfError) {
    EXPECT_EQ(sender, r.get());
    told.emplace_back(id, textOfError);
    return c.goOn;
  };

  // False in every case, even when the wizard ran, because no results are scripted and nothing is
  // stored.
  EXPECT_FALSE(Send(*r, c.withEvent ? onError : TOnSendErrorEvent()));
  EXPECT_EQ(bridge->AddForms(), c.addForms);
  EXPECT_EQ(bridge->Wizards, c.wizards);
  EXPECT_EQ(told.size(), size_t(c.withEvent && c.keepsError ? 1 : 0));
  if (!told.empty()) {
    EXPECT_EQ(told[0], std::make_pair(7, QStringLiteral("odmowa")));
  }
  EXPECT_EQ(bridge->Clears, 1);
  EXPECT_EQ(text->GetAsString(), kTwoLines);
  EXPECT_FALSE(r->SendingToEdek());
}

// Only an event that is asked and answers false stops the sending: one attempt, no wizard. Without
// an event, or without a kept error to report, the second return is tried and the wizard opens,
// even though goOn is false.
INSTANTIATE_TEST_SUITE_P(Cases, SendRefusalTest,
                         ::testing::Values(RefusalCase{"stop", true, false, true, 1, 0},
                                           RefusalCase{"go on", true, true, true, 2, 1},
                                           RefusalCase{"no event", false, false, true, 2, 1},
                                           RefusalCase{"no kept error", true, false, false, 2, 1}),
                         [](const auto& info) {
                           std::string s = info.param.what;
                           std::replace(s.begin(), s.end(), ' ', '_');
                           return s;
                         });

// --- results ---------------------------------------------------------------------------------------

struct StatusCase {
  const char* status;
  bool storesNrRef;
  bool storesRecord;
};

class SendStatusTest : public SendToEdekTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(SendStatusTest, TheStatusDecidesWhatTheDocumentKeeps) {
  const StatusCase& c = GetParam();
  for (bool callback : {true, false}) {
    SCOPED_TRACE(callback ? "told during the wizard" : "read after the wizard");
    // A new bridge starts the counters at zero for each of the two ways results can arrive.
    bridge = TIntf<TRecordingBridge>(new TRecordingBridge);
    saveEvents = 0;
    auto r = NewRozliczenie(rrPodatnika);
    TPIT37* pit37 = r->PIT37Collection()->Add(kogo_podatnika);
    ASSERT_NE(pit37, nullptr);
    IDataTransferForm* form = pit37->DataTransferForm().get();
    bridge->Results[form] = {QString::fromUtf8(c.status), QStringLiteral("REF-1"), QStringLiteral("Type=UPO\r\nStates=1")};
    if (callback) bridge->Wizard = [&](TRecordingBridge& b) { b.Notify(form); };

    EXPECT_EQ(Send(*r), c.storesRecord);
    EXPECT_EQ(pit37->GeteDekNrRef(), c.storesNrRef ? u"REF-1" : u"");
    EXPECT_EQ(pit37->GetUPOData(), c.storesRecord ? u"Type=UPO\r\nStates=1" : u"");
    EXPECT_EQ(saveEvents, c.storesRecord ? 1 : 0);
    // With a callback that stored something the results are not read again;
    // otherwise once after the wizard.
    EXPECT_EQ(bridge->StatusReads, callback && c.storesRecord ? 1 : (callback ? 2 : 1));
  }
}

// 200 and test, also when written TeSt, keep both number and record; 301 keeps the record alone;
// an empty status keeps nothing and makes Send answer false.
INSTANTIATE_TEST_SUITE_P(Cases, SendStatusTest,
                         ::testing::Values(StatusCase{"200", true, true}, StatusCase{"test", true, true},
                                           StatusCase{"TeSt", true, true}, StatusCase{"301", false, true},
                                           StatusCase{"", false, false}),
                         [](const auto& info) {
                           // gtest does not accept an empty test name, hence the word for the
                           // empty status.
                           return std::string(*info.param.status ? info.param.status : "empty");
                         });

QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

// A settlement whose PIT-37 was sent and accepted with the receipt "UPO1".
class AcceptedReturnTest : public SendToEdekTest {
 protected:
  void SetUp() override {
    // The base comes first because it makes and registers the bridge used below.
    SendToEdekTest::SetUp();
    r = NewRozliczenie(rrPodatnika);
    pit37 = r->PIT37Collection()->Add(kogo_podatnika);
    ASSERT_NE(pit37, nullptr);
    form = pit37->DataTransferForm().get();
    bridge->Results[form] = {QStringLiteral("200"), QStringLiteral("REF-1"), accepted};
    ASSERT_TRUE(Send(*r));
  }
  void TearDown() override {
    r.reset();
    SendToEdekTest::TearDown();
  }
  // Data holds the receipt as upper-case hex, so UPO1 is written 55504F31.
  const QString accepted = u"Type=UPO\r\nStates=200\r\nIdRefs=REF-1\r\nData=" % Hex("UPO1") % u"\r\nzip=0";
  std::unique_ptr<TRozliczenie> r;
  TPIT37* pit37 = nullptr;
  IDataTransferForm* form = nullptr;
};

TEST_F(AcceptedReturnTest, ARejectedLaterSendingKeepsTheAcceptedReceiptAndReferenceNumber) {
  EXPECT_EQ(ExtractCurrentUPO(pit37->GetUPOData()), u"UPO1");

  // The library carries the record on: the next sending hands it back with
  // the refusal appended.
  const QString refused =
      u"Type=UPO\r\nStates=200,400\r\nIdRefs=REF-1,REF-2\r\nData=" % Hex("UPO1,ERR") % u"\r\nzip=0";
  // The lists in the record run in parallel: first come 200, REF-1 and UPO1, then 400, REF-2 and
  // ERR. Clearing Added makes index 0 belong to the second sending.
  bridge->Added.clear();
  bridge->Results[form] = {QStringLiteral("400"), QStringLiteral("REF-2"), refused};
  // True although the return was refused, because a new record was stored.
  ASSERT_TRUE(Send(*r));
  ASSERT_EQ(bridge->AddForms(), 1);
  EXPECT_EQ(bridge->Added[0].UPOData, accepted);
  EXPECT_EQ(pit37->GeteDekNrRef(), u"REF-1");
  EXPECT_EQ(pit37->GetUPOData(), refused);
  EXPECT_EQ(ExtractCurrentUPO(pit37->GetUPOData()), u"UPO1");
}

// A later record that brings no receipt (a status read answered by an error
// page, taken as status 0) never replaces the accepted return's receipt: it
// is still in the settlement text and in the file saved after it.
TEST_F(AcceptedReturnTest, ARecordWithoutAReceiptNeverReplacesAnAcceptedReturnsReceipt) {
  const QString wiped = u"Type=UPO\r\nStates=0\r\nIdRefs=REF-1\r\nData=" % Hex("<html>503</html>") % u"\r\nzip=0";
  // On a fresh document status 301 would store the record; here the accepted receipt stands in the
  // way, so nothing is stored and no save event comes.
  for (const char* status : {"0", "301"}) {
    bridge->Results[form] = {QString::fromLatin1(status), QStringLiteral("REF-1"), wiped};
    saveEvents = 0;
    EXPECT_FALSE(Send(*r)) << status;
    EXPECT_EQ(saveEvents, 0) << status;
    EXPECT_EQ(pit37->GetUPOData(), accepted) << status;
  }
  koltar::testing::TempFolder temp;
  const QString path = temp.FilePath(QStringLiteral("r.Koltar2017"));
  ASSERT_TRUE(SaveRozliczenieFile(path, r->GetXML()));
  auto opened = OpenRozliczenie(path, false, Services());
  ASSERT_TRUE(opened);
  ASSERT_EQ(opened->PIT37Collection()->Count(), 1);
  EXPECT_EQ(ExtractCurrentUPO(opened->PIT37Collection()->GetFormul(0)->GetUPOData()), u"UPO1");
}

// --- re-entry and failures ---------------------------------------------------------------------------

TEST_F(SendToEdekTest, ASecondSendingWhileTheWizardRunsIsRefusedAndAFailingWizardStillRestoresEverything) {
  auto r = NewRozliczenie(rrPodatnika);
  TPIT37* pit37 = r->PIT37Collection()->Add(kogo_podatnika);
  ASSERT_NE(pit37, nullptr);
  TIntf<IDataTransferItem> text = TwoLines(pit37);
  bool inner = true;
  bridge->Wizard = [&](TRecordingBridge&) {
    // The inner call answers false; it must neither open a second wizard nor lower the flag the
    // outer sending has raised.
    inner = Send(*r);
    EXPECT_TRUE(r->SendingToEdek());
    throw std::runtime_error("kreator");
  };
  EXPECT_THROW(Send(*r), std::runtime_error);
  EXPECT_FALSE(inner);
  EXPECT_EQ(bridge->Wizards, 1);
  EXPECT_EQ(bridge->Clears, 1);
  // The bridge outlives the sending, so a callback left in it could be called for a sending that
  // is over.
  EXPECT_FALSE(bridge->OnSave);
  EXPECT_FALSE(r->SendingToEdek());
  EXPECT_EQ(libraries.Loaded, 0);
  EXPECT_EQ(text->GetAsString(), kTwoLines);

  // The flag is down again: the next sending runs.
  bridge->Wizard = nullptr;
  // False only for want of results; the second wizard shows that it ran.
  EXPECT_FALSE(Send(*r));
  EXPECT_EQ(bridge->Wizards, 2);
}

TEST_F(SendToEdekTest, LibrariesThatCannotBeLoadedDoNotStopTheSending) {
  // The shell reports a missing library itself; the sending goes on.
  struct TMissing : ISendToEdekLibraries {
    std::shared_ptr<void> LoadWENDOKLib() override { return nullptr; }
    std::shared_ptr<void> LoadSendToEdekLib() override { return nullptr; }
  } missing;
  auto r = NewRozliczenie(rrPodatnika);
  TPIT37* pit37 = r->PIT37Collection()->Add(kogo_podatnika);
  ASSERT_NE(pit37, nullptr);
  bridge->Results[pit37->DataTransferForm().get()] = {QStringLiteral("200"), QStringLiteral("R"), QStringLiteral("U")};
  // Null save and error events are accepted, and the sending still stores its results.
  EXPECT_TRUE(SendToEdek(*r, 0, nullptr, nullptr, &missing));
  EXPECT_EQ(bridge->Wizards, 1);
  EXPECT_EQ(pit37->GeteDekNrRef(), u"R");
}

TEST(SendTextsTest, LinesAreJoinedWithTheSeparatorAndComeBackAsCrLf) {
  auto r = NewRozliczenie(rrPodatnika);
  TPIT37* pit37 = r->PIT37Collection()->Add(kogo_podatnika);
  ASSERT_NE(pit37, nullptr);
  IDataTransferForm* form = pit37->DataTransferForm().get();
  TIntf<IDataTransferItem> item = TextItem(form);
  ASSERT_TRUE(item);
  // Each kind of line end, CRLF, LF or CR, becomes one separator and returns as CRLF. A break at
  // the end is lost, as in the second row, while an empty line in the middle gives two separators
  // in a row and survives.
  const struct {
    const char* text;
    const char* joined;
    const char* restored;
  } cases[] = {
      {"a\r\nb\nc\rd", "a\u02D9\u0163b\u02D9\u0163c\u02D9\u0163d", "a\r\nb\r\nc\r\nd"},
      {"a\r\n", "a", "a"},
      {"a\r\n\r\nb", "a\u02D9\u0163\u02D9\u0163b", "a\r\n\r\nb"},
      {"jedna", "jedna", "jedna"},
  };
  for (const auto& c : cases) {
    item->SetAsString(QString::fromUtf8(c.text));
    JoinFormulTextsForSending(form);
    EXPECT_EQ(item->GetAsString(), QString::fromUtf8(c.joined)) << c.text;
    EXPECT_EQ(item->GetFormattedValue(), QString::fromUtf8(c.joined)) << c.text;
    RestoreFormulTextsAfterSending(form);
    EXPECT_EQ(item->GetAsString(), QString::fromUtf8(c.restored)) << c.text;
  }
  // Every item's formatted value follows its display text.
  TIntf<IDataTransferItem> amount = ItemOfType(form, dtt_Currency);
  ASSERT_TRUE(amount);
  amount->SetAsCurr(Currency::FromUnits(12));
  // An amount has no lines to join; the call still sets its formatted value to the display text.
  JoinFormulTextsForSending(form);
  EXPECT_EQ(amount->GetFormattedValue(), GetItemValueText(amount.get()));
}

}  // namespace

}  // namespace USendToEdek_test
