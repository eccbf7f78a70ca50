/*
 * Runs TFormulSettingModel without a real window: a fake host records messages, refreshes and
 * layout flags, and fake edits and check boxes stand in for the dialog's controls. A test usually
 * opens a settlement, puts amounts into a person's items, then builds and binds the model and
 * calls it in the dialog's order: precondition, activation, closing. The results are read back
 * from three places: the model, the host's records and the settlement's own items. Two
 * parameterized suites cover when the dialog may open and the ways to leave it; single tests cover
 * binding, first focus and closing while the questionnaire is shown.
 */
#include "document/UFormulSettingModel.h"

#include "document/tests/DocumentTesting.h"
#include "document/tests/FormulSettingFakes.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace UFormulSettingModel_test {

using namespace document_test;
using namespace dokumenty;

namespace {

// A settlement with a dialog model over fake controls.
class FormulSettingTest : public ::testing::Test {
 protected:
  // Must run before Person, which dereferences r. The host gets only a raw pointer, so r stays the
  // owner and has to live as long as the host uses it.
  void Open(TDataTransfer_RodzajRozliczenia kind) {
    r = NewRozliczenie(kind);
    host.Open = r.get();
  }
  // Builds a fresh model over the same fake controls and binds it. A second call destroys the
  // previous model, so references returned earlier become invalid. The controls themselves are not
  // reset, so counters such as Updates carry on from one model to the next within a test.
  TFormulSettingModel& Make(TKogoDanePIT kogo, TOthersErrors field = oeUndef) {
    model = std::make_unique<TFormulSettingModel>(host, kogo, field);
    TFormulSettingModel::TControls c;
    // The array index is the enum value, which lets the tests reach a control as edits[fse...] or
    // switches[fss...].
    for (size_t i = 0; i < edits.size(); ++i) c.Edits[i] = &edits[i];
    for (size_t i = 0; i < switches.size(); ++i) c.Switches[i] = &switches[i];
    // The host keeps raw pointers to the edits. Without the clear, a second Make in one test would
    // list them twice.
    host.Edits.clear();
    for (auto& e : edits) host.Edits.push_back(&e);
    model->Bind(c);
    return *model;
  }
  // Reads from the settlement in r, even when a test gives the host a different set as the
  // questionnaire's.
  TIntf<IPodatnik> Person(TKogoDanePIT k) { return r->DataTransferSet()->GetPodatnik(k); }
  static Currency Zl(int z) { return Currency::FromUnits(z); }

  // Members are destroyed in reverse order, so the model goes before the controls and the
  // settlement it was bound to, and the host goes last.
  TFakeFormulSettingHost host;
  std::unique_ptr<TRozliczenie> r;
  std::array<TFakeBoundEdit, fseCount> edits;
  std::array<TFakeBoundCheckBox, fssCount> switches;
  std::unique_ptr<TFormulSettingModel> model;
};

// --- may the dialog open -------------------------------------------------------------------------

enum class TTotal { None, Health, Social, Deductions };
// The kind of return added before the check; None leaves the settlement without one.
enum class TReturn { None, PIT37, PIT36, PIT36L, PIT28, PIT38 };

// One settlement set-up and the expected answer. dialogFor and returnOf are separate so that a
// spouse's dialog can be checked against the taxpayer's return.
struct PreconditionCase {
  const char* what;
  TDataTransfer_RodzajRozliczenia kind;
  TKogoDanePIT dialogFor;
  TKogoDanePIT returnOf;
  TReturn ret;
  TTotal total;
  bool passes;
};

// Combines the shared fixture with the parameter interface, so that GetParam works next to Open
// and Make.
class FormulSettingPreconditionTest : public FormulSettingTest,
                                      public ::testing::WithParamInterface<PreconditionCase> {};

// At most one return and one total of 300 are set, so the outcome depends on that pair alone. For
// example, a health total with only a PIT38 is refused, while the same total with only a PIT36L
// passes.
TEST_P(FormulSettingPreconditionTest, TheDialogNeedsAReturnForTheAmountsItSplits) {
  const PreconditionCase& c = GetParam();
  Open(c.kind);
  switch (c.ret) {
    case TReturn::None: break;
    case TReturn::PIT37: ASSERT_TRUE(r->PIT37Collection()->Add(c.returnOf)); break;
    case TReturn::PIT36: ASSERT_TRUE(r->PIT36Collection()->Add(c.returnOf)); break;
    case TReturn::PIT36L: ASSERT_TRUE(r->PIT36LCollection()->Add(c.returnOf)); break;
    case TReturn::PIT28: ASSERT_TRUE(r->PIT28Collection()->Add(c.returnOf)); break;
    case TReturn::PIT38: ASSERT_TRUE(r->PIT38Collection()->Add(c.returnOf)); break;
  }
  // The total goes to the person the dialog is for, who in the joint case is not the one holding
  // the return.
  TIntf<IPodatnik> p = Person(c.dialogFor);
  switch (c.total) {
    case TTotal::None: break;
    case TTotal::Health: p->GetRazemKwSkladekZdrowotnychPITWejsc()->SetAsCurr(Zl(300)); break;
    case TTotal::Social: p->GetRazemKwSkladekZUSPITWejsc()->SetAsCurr(Zl(300)); break;
    case TTotal::Deductions: p->GetRazemKwOdliczenOdDochPrzychPITWejsc()->SetAsCurr(Zl(300)); break;
  }
  EXPECT_EQ(Make(c.dialogFor).CheckPrecondition(), c.passes);
  if (c.passes) {
    // Passing has to be silent as well as true.
    EXPECT_TRUE(host.Shown.empty());
  } else {
    // An assertion, not an expectation, because the next line indexes the first message.
    ASSERT_EQ(host.Shown.size(), 1u);
    const auto& m = host.Shown[0];
    EXPECT_EQ(m.Owner, TMessageOwner::MainWindow);
    EXPECT_EQ(m.Title, u"Zeznawik");
    EXPECT_EQ(m.Text, u"Edycja tego modułu wymaga utworzenia źródeł przychodów.");
    EXPECT_EQ(m.Picture, TMessageIcon::Info);
    ASSERT_EQ(m.Buttons.size(), 1u);
    EXPECT_EQ(m.Buttons[0].Text, u"Ok");
    EXPECT_TRUE(m.Buttons[0].IsFocused);
  }
}

// Short names that keep the case table readable; the later tests use them too.
const TKogoDanePIT P = kogo_podatnika;
const TKogoDanePIT M = kogo_malzonka;
// The what text becomes part of the test name, so it has to be unique within the table and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormulSettingPreconditionTest,
    ::testing::Values(
        PreconditionCase{"NothingAtAll", rrPodatnika, P, P, TReturn::None, TTotal::None, true},
        PreconditionCase{"HealthWithPIT36LOnly", rrPodatnika, P, P, TReturn::PIT36L, TTotal::Health, true},
        PreconditionCase{"HealthWithPIT38Only", rrPodatnika, P, P, TReturn::PIT38, TTotal::Health, false},
        PreconditionCase{"SocialWithoutReturn", rrPodatnika, P, P, TReturn::None, TTotal::Social, false},
        PreconditionCase{"DeductionsWithPIT38Only", rrPodatnika, P, P, TReturn::PIT38, TTotal::Deductions, false},
        PreconditionCase{"SocialWithPIT28", rrPodatnika, P, P, TReturn::PIT28, TTotal::Social, true},
        PreconditionCase{"DeductionsWithPIT36", rrPodatnika, P, P, TReturn::PIT36, TTotal::Deductions, true},
        // Spouses: a joint settlement looks at the taxpayer's returns, a
        // separate one at the spouse's own.
        PreconditionCase{"JointSpouseByTaxpayersReturn", rrMalzonkowRazem, M, P, TReturn::PIT37, TTotal::Social, true},
        PreconditionCase{"SeparateSpouseWithoutOwnReturn", rrMalzonkowOsobno, M, P, TReturn::PIT37, TTotal::Social,
                         false},
        PreconditionCase{"SeparateSpouseWithOwnReturn", rrMalzonkowOsobno, M, M, TReturn::PIT37, TTotal::Health,
                         true}),
    [](const auto& info) { return std::string(info.param.what); });

// Open is deliberately not called, so the host is given no settlement. The refusal differs from
// the one for a missing return: the result is false, but no message is shown.
TEST_F(FormulSettingTest, WithoutAnyDataTheDialogDoesNotOpenAndSaysNothing) {
  EXPECT_FALSE(Make(kogo_podatnika).CheckPrecondition());
  EXPECT_TRUE(host.Shown.empty());
}

// --- binding ---------------------------------------------------------------------------------------

TEST_F(FormulSettingTest, TheControlsBindTheDialogPersonsItemsAndTheCaptionNamesThePerson) {
  Open(rrMalzonkowRazem);
  // The values are set before Make, so that binding has something to show and the checks below can
  // tell loaded controls from blank ones.
  Person(M)->GetRazemKwSkladekZUSPITWejsc()->SetAsCurr(Zl(120));
  Person(M)->GetPodzialKwSkladekZUSPITWejscObliczAuto()->SetAsBool(true);
  TFormulSettingModel& m = Make(M);
  EXPECT_EQ(m.Caption(), u"Podział kwot odliczeń z PIT-ów od płatnika dla małżonka");
  // Compares identity, not value: the edit has to hold the spouse's very item. The cast brings
  // both sides to the same interface type before the pointers are compared.
  EXPECT_EQ(edits[fseRazemKwSkladekZUSPITWejsc].DataTransferItem().get(),
            static_cast<IDataTransferItem*>(Person(M)->GetRazemKwSkladekZUSPITWejsc().get()));
  EXPECT_EQ(edits[fseKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L].DataTransferItem().get(),
            static_cast<IDataTransferItem*>(Person(M)->GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L().get()));
  EXPECT_EQ(switches[fssPodzialKwSkladekZUSPITWejscObliczAuto].DataTransferItem().get(),
            static_cast<IDataTransferItem*>(Person(M)->GetPodzialKwSkladekZUSPITWejscObliczAuto().get()));
  EXPECT_EQ(edits[fseRazemKwSkladekZUSPITWejsc].GetText(),
            GetItemValueText(Person(M)->GetRazemKwSkladekZUSPITWejsc().get()));
  // Guards the comparison above, which would also hold if both texts were empty.
  EXPECT_FALSE(edits[fseRazemKwSkladekZUSPITWejsc].GetText().isEmpty());
  EXPECT_TRUE(switches[fssPodzialKwSkladekZUSPITWejscObliczAuto].IsChecked());
  // Loading values into the controls must not count as an edit by the user.
  EXPECT_FALSE(m.Changed());
  EXPECT_TRUE(host.RootLayoutFlags.empty());

  // With the questionnaire's tab shown: its set, its tree flag and the name.
  host.Zeznawik = true;
  // A second settlement, while host.Open still points to the joint one. Finding this set in the
  // model shows that the questionnaire's set takes precedence over the open settlement.
  auto other = NewRozliczenie(rrPodatnika);
  host.Zestaw = other->DataTransferSet();
  host.Name = QStringLiteral(" (Jan Kowalski)");
  // The flag passed on is true only when no frames are open: 0 frames gives true, 1 gives false.
  // The list grows with each Make, hence back().
  for (int frames : {0, 1}) {
    host.OpenFrames = frames;
    TFormulSettingModel& q = Make(P);
    EXPECT_EQ(q.DataTransferSet(), host.Zestaw);
    EXPECT_EQ(q.Caption(), u"Podział kwot odliczeń z PIT-ów od płatnika dla podatnika (Jan Kowalski)");
    EXPECT_EQ(host.RootLayoutFlags.back(), frames == 0);
  }
}

// A field code decides both whose dialog opens and which edit gets the focus. For example,
// oeMalKwSkladekZUSPITWejscZTegoOdliczNaPIT28 turns kogo from P into M and focuses
// fseKwSkladekZUSPITWejscZTegoOdliczNaPIT28, the same edit position that serves the taxpayer.
TEST_F(FormulSettingTest, TheFirstActivationFocusesTheMessagesFieldOfEitherPerson) {
  Open(rrMalzonkowRazem);
  const struct {
    TOthersErrors field;
    int edit;  // -1: none
  } cases[] = {{oeUndef, -1},
               {oePodRazemKwOdliczenOdDochPrzychPITWejsc, fseRazemKwOdliczenOdDochPrzychPITWejsc},
               {oePodKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L, fseKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L},
               {oeMalKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28, fseKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28},
               {oeMalKwSkladekZUSPITWejscZTegoOdliczNaPIT28, fseKwSkladekZUSPITWejscZTegoOdliczNaPIT28},
               {oeMalKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28, fseKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28}};
  for (const auto& c : cases) {
    // Starts as the taxpayer, since oeUndef is expected to return false and leave the value as it
    // was.
    TKogoDanePIT kogo = P;
    const bool opens = OthersErrorsKogo(c.field, kogo);
    EXPECT_EQ(opens, c.field != oeUndef);
    // Relies on the enum's order: codes from oeMalRazemKwOdliczenOdDochPrzychPITWejsc upwards
    // belong to the spouse.
    EXPECT_EQ(kogo, c.field >= oeMalRazemKwOdliczenOdDochPrzychPITWejsc ? M : P) << int(c.field);
    TFormulSettingModel& m = Make(kogo, c.field);
    ISummaryBoundEdit* focus = m.FirstActivation();
    EXPECT_EQ(focus, c.edit < 0 ? nullptr : &edits[size_t(c.edit)]) << int(c.field);
    if (focus) {
      // The spouse's field for the spouse's values.
      EXPECT_EQ(focus->DataTransferItem(), FormulSettingEditItem(Person(kogo).get(), TFormulSettingEdit(c.edit)));
    }
    // The focus is given once per model; a later activation must not pull the user back to the
    // field.
    EXPECT_EQ(m.FirstActivation(), nullptr);
  }
}

// --- ways out --------------------------------------------------------------------------------------

enum class TWayOut { Akceptuj, Anuluj, CloseTak, CloseNie, CloseAnulujThenAnuluj, CloseUnchanged };

// questions counts the messages shown over the whole run, so asking twice and then cancelling by
// the button expects 2.
struct WayOutCase {
  const char* what;
  TWayOut way;
  TFormulSettingFormResult result;
  int questions;
};

class FormulSettingWayOutTest : public FormulSettingTest, public ::testing::WithParamInterface<WayOutCase> {};

// Each case makes the same two edits, except CloseUnchanged, and then leaves in its own way.
// Keeping gives 250 and the flipped switch; restoring gives 100 and the original switch.
TEST_P(FormulSettingWayOutTest, OnlyAkceptujAndTakKeepTheEditsEveryOtherWayRestoresTheOpeningValues) {
  const WayOutCase& c = GetParam();
  Open(rrPodatnika);
  ASSERT_TRUE(r->PIT37Collection()->Add(P));
  // The social contributions split by hand: their parts are the user's.
  TIntf<IPodatnik> p = Person(P);
  // With the automatic split off, the 100 set next is the user's own value and serves as the
  // opening value to restore.
  p->GetPodzialKwSkladekZUSPITWejscObliczAuto()->SetAsBool(false);
  p->GetKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37()->SetAsCurr(Zl(100));
  const bool healthAuto = p->GetPodzialKwSkladekZdrowotnychPITWejscObliczAuto()->GetAsBool();
  // The opening values have to be in place before the model is made, because a restore is expected
  // to bring back exactly these.
  TFormulSettingModel& m = Make(P);
  ASSERT_TRUE(m.CheckPrecondition());
  const bool changes = c.way != TWayOut::CloseUnchanged;
  if (changes) {
    switches[fssPodzialKwSkladekZdrowotnychPITWejscObliczAuto].SetIsChecked(!healthAuto);
    // Typed but not yet written: leaving by a button or by "Tak" writes it.
    edits[fseKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37].SetText(QStringLiteral("250"));
    EXPECT_TRUE(m.Changed());
  }
  // Taken after the edits, so that refreshes caused by flipping the switch are not counted as part
  // of closing.
  const int refreshesBefore = host.Refreshes;

  // Replaces the list of answers, so each attempt to close has exactly one reply ready.
  auto closeWithAnswer = [&](const char* answer) {
    host.Answers = {QString::fromUtf8(answer)};
    return m.CloseQuery();
  };
  switch (c.way) {
    case TWayOut::Akceptuj:
      // Called before Accept or Cancel, as the dialog's buttons do, so the typed 250 is written
      // first. Cancel then has to undo a value that has already reached the item.
      m.BeforeButton();
      m.Accept();
      ASSERT_TRUE(m.CloseQuery());
      break;
    case TWayOut::Anuluj:
      m.BeforeButton();
      m.Cancel();
      ASSERT_TRUE(m.CloseQuery());
      break;
    case TWayOut::CloseTak: ASSERT_TRUE(closeWithAnswer("Tak")); break;
    case TWayOut::CloseNie: ASSERT_TRUE(closeWithAnswer("Nie")); break;
    case TWayOut::CloseAnulujThenAnuluj:
      // Both "Anuluj" and an empty answer keep the dialog open. The Cancel that follows closes it
      // without a third question.
      ASSERT_FALSE(closeWithAnswer("Anuluj"));
      ASSERT_FALSE(closeWithAnswer(""));
      m.BeforeButton();
      m.Cancel();
      ASSERT_TRUE(m.CloseQuery());
      break;
    case TWayOut::CloseUnchanged: ASSERT_TRUE(m.CloseQuery()); break;
  }
  m.Close();

  // Read only after Close. Leaving unchanged also counts as a cancel, although nothing was asked.
  EXPECT_EQ(m.Result(), c.result);
  ASSERT_EQ(int(host.Shown.size()), c.questions);
  for (const auto& q : host.Shown) {
    EXPECT_EQ(q.Owner, TMessageOwner::Dialog);
    EXPECT_EQ(q.Title, u"Koltar2017");
    EXPECT_EQ(q.Text, u"Czy zapisać wprowadzone zmiany?");
    EXPECT_EQ(q.Picture, TMessageIcon::Question);
    ASSERT_EQ(q.Buttons.size(), 3u);
    EXPECT_EQ(q.Buttons[0].Text, u"Tak");
    EXPECT_EQ(q.Buttons[1].Text, u"Nie");
    EXPECT_EQ(q.Buttons[2].Text, u"Anuluj");
    for (const auto& b : q.Buttons) EXPECT_FALSE(b.IsFocused);
  }
  const bool kept = c.result == fsfrPost;
  EXPECT_EQ(p->GetKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37()->GetAsCurr(), kept ? Zl(250) : Zl(100));
  // The comparison covers both outcomes: if healthAuto is true, keeping expects true != true,
  // which is false, the flipped value; restoring expects false != true, which is true, the
  // original.
  EXPECT_EQ(p->GetPodzialKwSkladekZdrowotnychPITWejscObliczAuto()->GetAsBool(), kept != healthAuto);
  // Restoring recalculates and refreshes the form pages.
  EXPECT_EQ(host.Refreshes - refreshesBefore, kept ? 0 : 1);
  // The switches are set back without the update after their own write.
  EXPECT_EQ(switches[fssPodzialKwSkladekZdrowotnychPITWejscObliczAuto].Updates, changes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormulSettingWayOutTest,
                         ::testing::Values(WayOutCase{"Akceptuj", TWayOut::Akceptuj, fsfrPost, 0},
                                           WayOutCase{"Anuluj", TWayOut::Anuluj, fsfrCancel, 0},
                                           WayOutCase{"CloseTak", TWayOut::CloseTak, fsfrPost, 1},
                                           WayOutCase{"CloseNie", TWayOut::CloseNie, fsfrCancel, 1},
                                           WayOutCase{"CloseAnulujThenAnuluj", TWayOut::CloseAnulujThenAnuluj,
                                                      fsfrCancel, 2},
                                           WayOutCase{"CloseUnchanged", TWayOut::CloseUnchanged, fsfrCancel, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

// Runs the same cancel twice, with and without a form inside the questionnaire, to show which
// refresh each case leads to.
TEST_F(FormulSettingTest, WithTheQuestionnaireShownClosingUpdatesItInsteadOfRecalculating) {
  Open(rrPodatnika);
  host.Zeznawik = true;
  host.Zestaw = r->DataTransferSet();
  for (bool formInside : {false, true}) {
    host.FormulInZeznawik = formInside;
    // Reset before Make, so each round's counts include what binding causes as well as closing.
    host.Updates = host.ControlUpdates = host.Refreshes = 0;
    TFormulSettingModel& m = Make(P);
    m.Cancel();
    ASSERT_TRUE(m.CloseQuery());
    m.Close();
    // The questionnaire is updated once in both rounds; only the kind of refresh differs.
    EXPECT_EQ(host.Updates, 1);
    // Without a form inside the questionnaire nothing is recalculated and
    // the questionnaire's controls refresh; with one the form pages do.
    EXPECT_EQ(host.Refreshes, formInside ? 2 : 0);
    EXPECT_EQ(host.ControlUpdates, formInside ? 0 : 1);
    // The last flag recorded once the dialog has closed has to be false, whatever was recorded
    // while it was open.
    EXPECT_FALSE(host.RootLayoutFlags.back());
  }
}

}  // namespace

}  // namespace UFormulSettingModel_test
