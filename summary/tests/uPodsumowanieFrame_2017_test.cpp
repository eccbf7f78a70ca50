// The comparison of settlement kinds: which kinds get a row, the most
// favourable rows, the deadline notes, and the background worker over a fake
// converter (results in row order, a failing kind, a cancelled run, the
// table destroyed mid-run, an edit caught at ticking), the main loop kept
// responsive, and ticking and the eye button clicked offscreen.

#include "summary/uPodsumowanieFrame_2017.h"

#include "summary/tests/PodsumowaniePageTesting.h"

#include "testing/JointPIT36Settlement.h"
#include "conversion/TKonwerterZestawu.h"
#include "document/DocumentServices.h"
#include "document/UFormul.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/uAnimatedFloat.h"
#include "summary/uPodsumowanieBaseFrame.h"
#include "summary/uPodsumowanieCelZlozeniaFrame.h"
#include "summary/uPodsumowanieControls.h"
#include "summary/uPodsumowanieDaneIdentyfikacyjneFrame.h"
#include "summary/uPodsumowaniePodzialKwotFrames.h"
#include "platform/FormatSettings.h"
#include "transfer/ISettlementConverter.h"
#include "transfer/TDataTransferSet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace uPodsumowanieFrame_2017_test {

namespace {

using namespace podsumowanie_page_testing;

using Kinds = std::vector<TDataTransfer_RodzajRozliczenia>;

// The kinds come back in row order, so comparing the result with an expected list checks both
// which kinds are offered and the order in which they stand.
Kinds RowKinds(const TPodsumowanieRowContainer& c) {
  Kinds out;
  for (TPodsumowanieRow* r : c.Rows()) out.push_back(r->RodzajRozliczenia());
  return out;
}

// Looks in the first form of the collection, so the caller must have added a document before
// asking. The identifier goes through fromUtf8 because the tests keep it as a plain string
// literal.
TIntf<IDataTransferItem> Item(TFormulCollection* c, const char* analytic) {
  return c->GetFormul(0)->DataTransferForm()->FindItemByAnalytic(QString::fromUtf8(analytic));
}

// The flag chooses which switch is set, not the value written: true sets the spouse's death, false
// sets the lack of joint property, and both end up ticked. The switches sit on the spouse's data,
// not the taxpayer's. Both branches are converted to the same interface type, as the conditional
// operator needs one. A failed ASSERT here leaves the helper, not the calling test.
void SpouseSwitch(TRozliczenie& r, bool deceased) {
  TIntf<IPodatnik> p = r.DataTransferSet()->GetPodatnik(kogo_malzonka);
  ASSERT_TRUE(p);
  (deceased ? TIntf<IDataTransferBool>(p->GetMalzonekZmarl()) : TIntf<IDataTransferBool>(p->GetBrakWspolnMajatkow()))
      ->SetAsBool(true);
}

// Turns the main event loop by hand until the condition holds or the time runs out, so that
// results queued by the worker can reach the rows while the test waits. The condition is called
// many times, and at least twice even when it holds at once, so it must bear being repeated.
bool WaitUntil(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  // The condition is asked before any event is processed, so a state already reached is left just
  // as it was.
  while (!done() && t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  // Asked once more instead of trusting the reason the loop ended: a condition that comes true
  // during the last turn still counts as success.
  return done();
}

// Holds the worker inside a conversion until the test opens it or the run is
// stopped (a ceiling of 10 s only keeps a broken run from hanging the test).
struct TGate {
  // Both flags are atomic because they cross threads: the worker sets Entered and polls Opened
  // while the test on the main thread does the reverse.
  std::atomic<bool> Entered{false};
  std::atomic<bool> Opened{false};
  // Runs on the thread that converts. Outside a TPodsumowanieConverterThread the cast gives null,
  // and then only opening the gate or the time ceiling ends the wait.
  void Hold() {
    // Raised before the wait begins, so a test that sees it knows the conversion has started and
    // stays in progress until the gate opens or a stop is requested.
    Entered = true;
    auto* worker = qobject_cast<TPodsumowanieConverterThread*>(QThread::currentThread());
    QElapsedTimer t;
    t.start();
    while (!Opened && !(worker && worker->StopRequested()) && t.elapsed() < 10000) QThread::msleep(1);
  }
};

class ComparisonTest : public ::testing::Test {
 protected:
  // The table has no parent widget, so the returned pointer is its sole owner. The rows are chosen
  // during construction, which is why the tests prepare the settlement, the refusals and the date
  // before calling this.
  std::unique_ptr<TPodsumowanieRowContainer> Make() {
    auto c = std::make_unique<TPodsumowanieRowContainer>(nullptr, &host);
    c->resize(700, c->height());
    return c;
  }
  // An individual settlement's comparison under way, its worker held by
  // the gate inside the joint kind's conversion.
  std::unique_ptr<TPodsumowanieRowContainer> StartHeldAtJointKind(TGate& gate) {
    // The settlement must exist before the table is made, and the hook must be in place before
    // Update starts the worker that calls it. The hook keeps a reference to the gate, so the
    // callers declare the gate before the table: locals are destroyed in reverse order and the
    // table, with its worker, goes first.
    host.New(rrPodatnika);
    converter.WhileConverting = [&gate](TDataTransfer_RodzajRozliczenia k) {
      // Kinds ahead of the joint one pass straight through, so rows 0 and 1 can be computed while
      // row 2 hangs and row 3 is not yet started. The tests using this count on that split.
      if (k == rrMalzonkowRazem) gate.Hold();
    };
    auto c = Make();
    c->Update();
    return c;
  }
  // Members of the fixture outlive the locals of a test body, so a table made inside a test is
  // gone before the converter and the host it works with.
  TFakeConverter converter;
  THost host;
};

// ---- which kinds get a row ---------------------------------------------------------------------

struct TRowCase {
  const char* Name;
  TDataTransfer_RodzajRozliczenia Kind;
  // May be empty, in which case the settlement is taken as it was created.
  std::function<void(TRozliczenie&, TFakeConverter&)> Setup;
  Kinds Expected;
};

class CanCreateRowTest : public ComparisonTest, public ::testing::WithParamInterface<TRowCase> {};

// No Update is called here: the rows are compared straight after construction, so the choice of
// rows is tested without starting a worker. Setup has to run between creating the settlement and
// making the table, because later changes would not alter rows already built.
TEST_P(CanCreateRowTest, OffersTheKindsTheSettlementAllows) {
  host.New(GetParam().Kind);
  // Calling an empty std::function throws, and the plain individual case passes none.
  if (GetParam().Setup) GetParam().Setup(*host.R, converter);
  auto c = Make();
  EXPECT_EQ(RowKinds(*c), GetParam().Expected);
}

// Listed in row order, which is also the order of the kinds' numbers 1 to 4 used by Refused and
// Suma.
const Kinds kAll = {rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem, rrMalzonkowOsobno};

// The numbers in Refused are the kinds' own: {3} takes out the joint row and leaves the other
// three. Refusing all four still leaves the row of the settlement's own kind. Lack of joint
// property removes the joint row from a separate settlement but not from a joint one, where it is
// the own row. A deceased spouse removes the separate row, and a taxpayer without a spouse loses
// both spouses' rows.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CanCreateRowTest,
    ::testing::Values(
        TRowCase{"Individual", rrPodatnika, {}, kAll},
        TRowCase{"OwnKindEvenWhenTheCheckRefusesEverything", rrMalzonkowOsobno,
                 [](TRozliczenie&, TFakeConverter& f) { f.Refused = {1, 2, 3, 4}; }, {rrMalzonkowOsobno}},
        TRowCase{"CheckRefusal", rrPodatnika, [](TRozliczenie&, TFakeConverter& f) { f.Refused = {3}; },
                 {rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowOsobno}},
        TRowCase{"SpouseDocumentsWithoutScaleReturn", rrMalzonkowOsobno,
                 [](TRozliczenie& r, TFakeConverter&) { r.PIT28Collection()->AddExternal(kogo_malzonka); },
                 {rrPodatnika, rrMalzonkowRazem, rrMalzonkowOsobno}},
        TRowCase{"SpouseDocumentsWithScaleReturn", rrMalzonkowOsobno,
                 [](TRozliczenie& r, TFakeConverter&) {
                   r.PIT28Collection()->AddExternal(kogo_malzonka);
                   // This scale return is the one difference from the case before it, and it
                   // brings the single parent's row back.
                   r.PIT37Collection()->AddExternal(kogo_podatnika);
                 },
                 kAll},
        TRowCase{"NoCommunityOfProperty", rrMalzonkowOsobno,
                 [](TRozliczenie& r, TFakeConverter&) { SpouseSwitch(r, false); },
                 {rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowOsobno}},
        TRowCase{"NoCommunityOnAJointSettlementKeepsItsOwnRow", rrMalzonkowRazem,
                 [](TRozliczenie& r, TFakeConverter&) { SpouseSwitch(r, false); }, kAll},
        TRowCase{"SpouseDeceased", rrMalzonkowRazem, [](TRozliczenie& r, TFakeConverter&) { SpouseSwitch(r, true); },
                 {rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem}},
        TRowCase{"TaxpayerWithoutSpouse", rrPodatnika,
                 [](TRozliczenie& r, TFakeConverter&) {
                   r.PIT37Collection()->AddExternal(kogo_podatnika);
                   r.SetPodatnikBezMalzonka(true);
                 },
                 {rrPodatnika, rrOsobySamotnieWychowujacejDziecko}}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- the most favourable rows ------------------------------------------------------------------

struct TBestCase {
  const char* Name;
  TDataTransfer_RodzajRozliczenia Kind;
  // Maps a kind's number to its total as text with a decimal comma. A kind left out counts as
  // zero, which the MissingSumaIsZero case relies on.
  std::map<int, QString> Suma;
  bool DeadlinePassed;
  // Expected in row order, ties included, since the test compares whole lists.
  Kinds Best;
  // False when the ticked row is itself among the best: there is then nothing more favourable to
  // point at, even if another row ties with it.
  bool IndicatorShown;
  // The kinds the conversion's check refuses, and the spouses' lack of
  // joint property (which disables the joint row, the settlement's own).
  std::set<int> Refused = {};
  bool NoCommunity = false;
};

class BestRowsTest : public ComparisonTest, public ::testing::WithParamInterface<TBestCase> {};

// Sets up totals, date, refusals and the property switch, lets a whole comparison run, then checks
// three things that must agree: the list of best rows, the indicator with its label, and the mark
// on each row. The best rows are worked out whether or not the indicator is drawn, so they are
// checked separately from it.
TEST_P(BestRowsTest, MarksEveryEnabledRowOfTheHighestTotal) {
  const TBestCase& p = GetParam();
  host.Services->Suma = p.Suma;
  host.New(p.Kind);
  host.R->PIT37Collection()->AddExternal(kogo_podatnika);
  // Marks the PIT-37 as a first filing rather than a correction. The deadline disables rows for a
  // filing only, so without this the case with a passed deadline would disable nothing.
  Item(host.R->PIT37Collection(), "PIT37.PIT36PIT37.CelZlozenia.ZlozenieZeznania.Logiczny")->SetAsBool(true);
  // One day past is the first day that counts as late; on the deadline itself the rows stay
  // enabled.
  if (p.DeadlinePassed) host.Today = host.Deadline.addDays(1);
  converter.Refused = p.Refused;
  if (p.NoCommunity) SpouseSwitch(*host.R, false);
  auto c = Make();
  if (!p.Refused.empty()) {
    // Confirms that the refusal took effect before the totals are judged. The set is ordered, so
    // its first element is the lowest refused kind, and looking up a kind without a row gives
    // null.
    ASSERT_FALSE(c->Row(TDataTransfer_RodzajRozliczenia(*p.Refused.begin())));
  }
  c->Update();
  ASSERT_TRUE(WaitUntil([&] { return !c->Computing(); }));
  Kinds best;
  for (TPodsumowanieRow* r : c->GetBestRows()) best.push_back(r->RodzajRozliczenia());
  EXPECT_EQ(best, p.Best);
  // The indicator slides to its place, so its margin is read only after the animation stops;
  // earlier it could hold a value between 0 and 250.
  ASSERT_TRUE(WaitUntil([&] { return !c->IndicatorAnimation()->IsRunning(); }));
  EXPECT_EQ(c->IndicatorMargin(), p.IndicatorShown ? 250 : 0);
  // The table is not shown in this test, so isVisible would be false regardless. Asking for
  // visibility relative to the table tells whether the label would appear once the table did.
  EXPECT_EQ(c->BestCurrencyLabel()->isVisibleTo(c.get()), p.IndicatorShown);
  for (TPodsumowanieRow* r : c->Rows()) {
    // Being among the best is not enough for a mark. In TickedRowIsBest the single parent's 300
    // ties with the ticked joint row, yet no row is marked because the indicator stays hidden.
    const bool marked = std::find(best.begin(), best.end(), r->RodzajRozliczenia()) != best.end();
    EXPECT_EQ(r->BestMarkVisible(), p.IndicatorShown && marked) << r->Caption().toStdString();
  }
}

// In DisabledRowsNeverBest the deadline disables the single parent's 300 and the joint 400, so the
// choice is between 0 and 10 and the separate row wins. In MissingSumaIsZero the individual kind
// has no entry and its zero beats -5, -1 and -1; that row is the ticked one, so no indicator
// appears. In the last case the joint 400 is disabled by the lack of joint property, which leaves
// the separate row with 10.
INSTANTIATE_TEST_SUITE_P(
    Totals, BestRowsTest,
    ::testing::Values(
        TBestCase{"OneBest", rrPodatnika, {{1, "-100"}, {2, "50"}, {3, "250,5"}, {4, "10"}}, false, {rrMalzonkowRazem},
                  true},
        TBestCase{"Ties", rrPodatnika, {{1, "0"}, {2, "300"}, {3, "300"}, {4, "10"}}, false,
                  {rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem}, true},
        TBestCase{"TickedRowIsBest", rrMalzonkowRazem, {{1, "0"}, {2, "300"}, {3, "300"}, {4, "10"}}, false,
                  {rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem}, false},
        TBestCase{"DisabledRowsNeverBest", rrPodatnika, {{1, "0"}, {2, "300"}, {3, "400"}, {4, "10"}}, true,
                  {rrMalzonkowOsobno}, true},
        TBestCase{"MissingSumaIsZero", rrPodatnika, {{2, "-5"}, {3, "-1"}, {4, "-1"}}, false, {rrPodatnika}, false},
        // Only the spouses' kinds offered, the first of them disabled with
        // the highest total: the best of the offered ones is still named.
        TBestCase{"FirstRowDisabledWithTheHighestTotal", rrMalzonkowRazem, {{3, "400"}, {4, "10"}}, false,
                  {rrMalzonkowOsobno}, true, {rrPodatnika, rrOsobySamotnieWychowujacejDziecko}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- notes around the deadline -----------------------------------------------------------------

struct TNoteCase {
  const char* Name;
  // Added to the host's deadline to give today's date: 0 is the last permitted day, 1 the first
  // late one.
  int DaysAfterDeadline;
  // True ticks the first filing, false the correction; the test writes the two boxes as opposites.
  bool Zlozenie;
  bool Notes;
};

class DeadlineNoteTest : public ComparisonTest, public ::testing::WithParamInterface<TNoteCase> {};

// The document and the date are settled before the table is made, and the notes are read without
// an Update, so notes and disabling come from building the rows and not from the computed totals.
// A note is expected on the joint and the single parent's rows; the other two stay free of it in
// every case.
TEST_P(DeadlineNoteTest, AppearOnlyAfterTheDeadlineForAReturn) {
  host.New(rrPodatnika);
  host.R->PIT37Collection()->AddExternal(kogo_podatnika);
  Item(host.R->PIT37Collection(), "PIT37.PIT36PIT37.CelZlozenia.ZlozenieZeznania.Logiczny")->SetAsBool(GetParam().Zlozenie);
  Item(host.R->PIT37Collection(), "PIT37.PIT36PIT37.CelZlozenia.KorektaZeznania.Logiczny")->SetAsBool(!GetParam().Zlozenie);
  host.Today = host.Deadline.addDays(GetParam().DaysAfterDeadline);
  auto c = Make();
  for (TPodsumowanieRow* r : c->Rows()) {
    const bool noted = GetParam().Notes &&
                       (r->RodzajRozliczenia() == rrMalzonkowRazem || r->RodzajRozliczenia() == rrOsobySamotnieWychowujacejDziecko);
    // Has to be an ASSERT, because the first note is read below and must exist.
    ASSERT_EQ(r->Notes().size(), noted ? 1 : 0) << r->Caption().toStdString();
    // Note and disabling go together: a row with a note cannot be chosen, and a row without one
    // can.
    EXPECT_EQ(r->RowEnabled(), !noted);
    if (noted) {
      EXPECT_TRUE(r->Notes()[0]->text().contains(QStringLiteral("nie jest możliwe po dniu 30.04.2018 r.")))
          << r->Notes()[0]->text().toStdString();
      // The note is made from a template, and its date placeholder must have been replaced by the
      // deadline.
      EXPECT_FALSE(r->Notes()[0]->text().contains(u"<data>"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Deadline, DeadlineNoteTest,
                         ::testing::Values(TNoteCase{"OnTheDeadline", 0, true, false},
                                           TNoteCase{"DayAfter", 1, true, true},
                                           TNoteCase{"CorrectionAfter", 1, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A joint settlement keeps its joint row even without joint property, since that is its own kind.
// The row is disabled instead, with a note quoting the switch that caused it. The date is left
// alone here, so the single note can't be the one about the deadline.
TEST_F(ComparisonTest, NoCommunityNoteDisablesTheJointRowOfAJointSettlement) {
  host.New(rrMalzonkowRazem);
  SpouseSwitch(*host.R, false);
  auto c = Make();
  TPodsumowanieRow* joint = c->Row(rrMalzonkowRazem);
  ASSERT_TRUE(joint);
  ASSERT_EQ(joint->Notes().size(), 1);
  EXPECT_TRUE(joint->Notes()[0]->text().startsWith(
      QStringLiteral("Zaznaczono \"Między małżonkami NIE było wspólności majątkowej przez cały 2017 r.\"")));
  EXPECT_FALSE(joint->RowEnabled());
}

// ---- the worker --------------------------------------------------------------------------------

TEST_F(ComparisonTest, WorkerHandsEveryKindOverInRowOrderOffTheMainThreadAndReleasesTheLocks) {
  host.New(rrPodatnika);
  host.R->PIT37Collection()->AddExternal(kogo_podatnika);
  auto c = Make();
  std::vector<int> order;
  c->Update();
  // No event has been processed since Update, so these checks see the state it sets up itself:
  // both locks taken once and the rows already waiting, however fast the worker is.
  EXPECT_TRUE(c->Computing());
  EXPECT_EQ(host.InterfaceLocks, 1);
  EXPECT_EQ(host.ControlsLocked, 1);
  for (TPodsumowanieRow* r : c->Rows()) {
    EXPECT_TRUE(r->Computing());
    EXPECT_FALSE(r->CheckBox()->isEnabled());
    EXPECT_TRUE(r->LoadingLabel()->isVisibleTo(r));
  }
  // Each result arrives before any later row's.
  ASSERT_TRUE(WaitUntil([&] {
    // A row is noted only when its index is higher than the last one noted. If row 2 were seen
    // before row 1, row 1 would be skipped later and the list would read 0, 2, 3, failing the
    // comparison with 0, 1, 2, 3.
    for (int i = 0; i < c->Rows().size(); ++i)
      if (c->Rows()[i]->Computed() && (order.empty() || order.back() < i)) order.push_back(i);
    // Tested after the rows are scanned, so a last result that arrives in the same turn as the end
    // of the run is still noted.
    return !c->Computing();
  }));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(host.InterfaceLocks, 0);
  EXPECT_EQ(host.ControlsLocked, 0);
  EXPECT_EQ(converter.Made.load(), 3);  // the open kind's own row is not converted
  EXPECT_EQ(converter.OnMainThread.load(), 0);
  // The program's state is read on the main thread only.
  EXPECT_EQ(host.Services->OffMainThread.load(), 0);
  // Totals of kinds 1 to 4 as the host supplies them when a test sets none of its own. The
  // expected text has an ordinary no-break space before the currency; the narrow one, U+202F, is
  // removed from the label's text before comparing.
  const QStringList totals = {QStringLiteral("-100,00\u00a0zł"), QStringLiteral("50,00\u00a0zł"),
                              QStringLiteral("250,50\u00a0zł"), QStringLiteral("10,00\u00a0zł")};
  for (int i = 0; i < 4; ++i) {
    TPodsumowanieRow* r = c->Rows()[i];
    EXPECT_FALSE(r->Computing());
    EXPECT_TRUE(r->CheckBox()->isEnabled());
    EXPECT_TRUE(r->DetailsButton()->isVisibleTo(r));
    EXPECT_EQ(r->CurrencyLabel()->text().remove(QChar(0x202F)), totals[i]);
    // The report carries the number of the kind it was made for, which proves that each result
    // landed in its own row and not in a neighbour's.
    EXPECT_TRUE(r->RaportXML().contains(QStringLiteral("RODZAJ=\"%1\"").arg(int(r->RodzajRozliczenia()))));
  }
  EXPECT_FALSE(c->IsRecalculateLayoutVisible());
}

TEST_F(ComparisonTest, TheSettlementIsReadWhenTheWorkerIsMadeNotLaterOnItsThread) {
  host.New(rrPodatnika);
  host.R->PIT37Collection()->AddExternal(kogo_podatnika);
  TIntf<IDataTransferItem> name = Item(host.R->PIT37Collection(),
                                       "PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst");
  name->SetAsString(QStringLiteral("Przed"));
  // Slows the conversions down, so that the edit below falls while the worker still has kinds to
  // convert.
  converter.DelayMs = 20;
  auto c = Make();
  c->Update();
  // Changed right after Update returns and before any event is processed. A worker that read the
  // live settlement on its own thread could pick up this text.
  name->SetAsString(QStringLiteral("Po"));
  ASSERT_TRUE(WaitUntil([&] { return !c->Computing(); }));
  // The open kind's row holds the text the work started from.
  const QString own = c->Row(rrPodatnika)->ConvertedXML();
  EXPECT_TRUE(own.contains(u"Przed"));
  // The bracket of the closing tag is part of the search because the two letters alone also begin
  // longer words, such as Podatnik in the element names.
  EXPECT_FALSE(own.contains(u"Po<"));
}

TEST_F(ComparisonTest, UpdateDuringARunOnlyMarksTheTableStaleAndKeepsTheLocks) {
  TGate gate;
  auto c = StartHeldAtJointKind(gate);
  // Row 1 is finished and the worker is held in the kind after it, so the state stands still until
  // the gate opens. The second Update therefore surely falls inside the run, with a result at hand
  // that it must not wipe.
  ASSERT_TRUE(WaitUntil([&] { return c->Rows()[1]->Computed(); }));
  c->Update();
  EXPECT_TRUE(c->IsRecalculateLayoutVisible());
  // Still one: a repeated Update must not take a second lock, because the run gives back just one
  // when it ends.
  EXPECT_EQ(host.InterfaceLocks, 1);
  EXPECT_EQ(host.ControlsLocked, 1);
  EXPECT_TRUE(c->Rows()[1]->Computed());
  EXPECT_TRUE(c->Computing());
  gate.Opened = true;
  ASSERT_TRUE(WaitUntil([&] { return !c->Computing(); }));
  EXPECT_EQ(host.InterfaceLocks, 0);
  EXPECT_EQ(host.ControlsLocked, 0);
}

TEST_F(ComparisonTest, AFailingKindLeavesNoRowComputingShowsTheCoverAndReleasesBothLocks) {
  host.New(rrPodatnika);
  converter.Failing = {rrMalzonkowRazem};
  auto c = Make();
  c->Update();
  ASSERT_TRUE(WaitUntil([&] { return !c->Computing(); }));
  EXPECT_EQ(host.InterfaceLocks, 0);
  EXPECT_EQ(host.ControlsLocked, 0);
  EXPECT_TRUE(c->IsRecalculateLayoutVisible());
  for (TPodsumowanieRow* r : c->Rows()) {
    // Rows stand in the order of the kinds' numbers, so a failure at 3 leaves 1 and 2 computed.
    // Kind 3 itself and kind 4 after it stay without a total and cannot be ticked.
    const bool reached = r->RodzajRozliczenia() < rrMalzonkowRazem;
    EXPECT_FALSE(r->Computing());
    EXPECT_FALSE(r->LoadingLabel()->isVisibleTo(r));
    EXPECT_EQ(r->Computed(), reached) << r->Caption().toStdString();
    if (!reached) {
      EXPECT_TRUE(r->CurrencyLabel()->text().isEmpty());
      EXPECT_FALSE(r->CheckBox()->isEnabled());
    }
  }
}

TEST_F(ComparisonTest, ACancelledRunStopsBetweenKindsAndReleasesTheLocks) {
  // The third kind's conversion is in progress when the run is cancelled.
  TGate gate;
  auto c = StartHeldAtJointKind(gate);
  // Waiting for the gate makes sure that the cancellation meets a conversion in progress, not a
  // worker still busy with an earlier kind.
  ASSERT_TRUE(WaitUntil([&] { return gate.Entered.load(); }));
  // The checks that follow run without a turn of the event loop, so the call itself must stop the
  // worker, wait for it, clear the waiting rows and return both locks before it comes back.
  c->CancelComparison();
  // The gate was not opened by the test, so the held conversion could leave it through the stop
  // request.
  EXPECT_FALSE(gate.Opened.load());
  EXPECT_FALSE(c->Computing());
  EXPECT_EQ(host.InterfaceLocks, 0);
  EXPECT_EQ(host.ControlsLocked, 0);
  EXPECT_TRUE(c->IsRecalculateLayoutVisible());
  // The held conversion ends, nothing after it: neither its report nor the
  // fourth kind.
  EXPECT_EQ(converter.Made.load(), 2);
  for (TPodsumowanieRow* r : c->Rows()) EXPECT_FALSE(r->Computing());
  EXPECT_FALSE(c->Rows()[2]->Computed());
  // Nothing arrives afterwards.
  const int made = converter.Made.load();
  // Keeps the event loop turning for a while, so that a result left in the queue would be
  // delivered and noticed by the checks below.
  QTest::qWait(150);
  EXPECT_EQ(converter.Made.load(), made);
  EXPECT_FALSE(c->Rows()[3]->Computed());
}

TEST_F(ComparisonTest, DestroyingTheTableMidRunWaitsForTheWorkerAndReleasesTheLocks) {
  TGate gate;
  auto c = StartHeldAtJointKind(gate);
  // Row 1's result must have been delivered as well, so that the table is destroyed with some rows
  // computed, one under conversion and one not begun.
  ASSERT_TRUE(WaitUntil([&] { return gate.Entered.load() && c->Rows()[1]->Computed(); }));
  // The worker is still held at this point. The destructor has to ask it to stop and wait for it,
  // because a worker outliving the table would report to a destroyed object.
  c.reset();
  EXPECT_EQ(host.InterfaceLocks, 0);
  EXPECT_EQ(host.ControlsLocked, 0);
  // Taken after the destruction, so the calls that released the locks are already counted and any
  // further one would be a late arrival.
  const int calls = host.Calls;
  const int made = converter.Made.load();
  QTest::qWait(200);
  EXPECT_EQ(host.Calls, calls);
  EXPECT_EQ(converter.Made.load(), made);
}

// A run ended before its last kind shows no half of a comparison: no row is
// left computing, the rows not reached show no total, and the indicator of
// the more favourable settlement is not drawn over the kinds reached (here
// the single parent's 50 zł would beat the ticked individual -100 zł).
struct TEndedRunCase {
  const char* Name;
  // Ends a run held at the joint kind. It is given the table, the converter and the gate, since
  // cancelling needs the first and a failure needs the other two.
  std::function<void(TPodsumowanieRowContainer&, TFakeConverter&, TGate&)> End;
};

class EndedRunTest : public ComparisonTest, public ::testing::WithParamInterface<TEndedRunCase> {};

// Both endings must leave the same picture: the two results reached are kept, the two rows not
// reached are blank, and the comparison mark and indicator are withheld because the best of a
// partial set could mislead.
TEST_P(EndedRunTest, LeavesNothingHalfShown) {
  TGate gate;
  auto c = StartHeldAtJointKind(gate);
  ASSERT_TRUE(WaitUntil([&] { return gate.Entered.load() && c->Rows()[1]->Computed(); }));
  GetParam().End(*c, converter, gate);
  ASSERT_TRUE(WaitUntil([&] { return !c->Computing(); }));
  // Lets anything still queued arrive before the state is judged, so a late result would be caught
  // here.
  QTest::qWait(50);
  EXPECT_EQ(host.InterfaceLocks, 0);
  EXPECT_EQ(host.ControlsLocked, 0);
  EXPECT_TRUE(c->IsRecalculateLayoutVisible());
  EXPECT_TRUE(c->Rows()[0]->Computed());
  EXPECT_TRUE(c->Rows()[1]->Computed());
  for (TPodsumowanieRow* r : c->Rows()) {
    EXPECT_FALSE(r->Computing()) << r->Caption().toStdString();
    EXPECT_FALSE(r->LoadingLabel()->isVisibleTo(r));
    EXPECT_FALSE(r->BestMarkVisible()) << r->Caption().toStdString();
  }
  for (int i : {2, 3}) {
    EXPECT_FALSE(c->Rows()[i]->Computed());
    EXPECT_TRUE(c->Rows()[i]->CurrencyLabel()->text().isEmpty());
  }
  EXPECT_FALSE(c->BestCurrencyLabel()->isVisibleTo(c.get()));
  ASSERT_TRUE(WaitUntil([&] { return !c->IndicatorAnimation()->IsRunning(); }));
  EXPECT_EQ(c->IndicatorMargin(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndedRunTest,
    ::testing::Values(TEndedRunCase{"Cancelled", [](TPodsumowanieRowContainer& c, TFakeConverter&,
                                                    TGate&) { c.CancelComparison(); }},
                      TEndedRunCase{"KindFailed",
                                    [](TPodsumowanieRowContainer&, TFakeConverter& f, TGate& g) {
                                      // The failure is requested while the worker is still held,
                                      // and only then is the gate opened. In the other order the
                                      // conversion could finish well before it was told to fail.
                                      f.Failing = {rrMalzonkowRazem};
                                      g.Opened = true;
                                    }}),
    [](const ::testing::TestParamInfo<TEndedRunCase>& i) { return std::string(i.param.Name); });

TEST_F(ComparisonTest, TheMainLoopKeepsTurningWhileTheWorkerConverts) {
  host.New(rrMalzonkowRazem);
  host.R->PIT37Collection()->AddExternal(kogo_podatnika);
  host.R->PIT28Collection()->AddExternal(kogo_malzonka);
  // Each conversion waits for three more turns of a main-loop timer: a
  // conversion made on the main thread, or a main loop blocked by the run,
  // would never see them (2 s only marks a frozen loop).
  std::atomic<int> ticks{0};
  std::atomic<int> starved{0};
  std::mutex m;
  std::vector<QThread*> threads;
  converter.WhileConverting = [&](TDataTransfer_RodzajRozliczenia) {
    {
      // The hook runs on the converting thread, and the mutex would keep the list whole even if
      // conversions ran on several threads at once, which is one of the things this test checks
      // for.
      std::lock_guard<std::mutex> lock(m);
      threads.push_back(QThread::currentThread());
    }
    // Relative to the present count, so each conversion needs its own turns: one that starts at
    // tick 5 waits for tick 8 and cannot live off ticks gathered earlier.
    const int until = ticks.load() + 3;
    QElapsedTimer t;
    t.start();
    while (ticks.load() < until)
      if (t.elapsed() > 2000) {
        // A starved conversion is counted and let go instead of waiting on, so the run still ends
        // and the failure shows as a number rather than as a hanging test.
        ++starved;
        return;
      } else {
        QThread::msleep(1);
      }
  };
  auto c = Make();
  c->show();
  // A plain integer is enough, as it is written in the timer's handler and read in the test body,
  // both on the main thread. The tick counter is atomic because the worker reads it too.
  int ticksWhileComputing = 0;
  QTimer tick;
  tick.setInterval(10);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    ++ticks;
    if (c->Computing()) ++ticksWhileComputing;
  });
  tick.start();
  c->Update();
  // The longer limit leaves room for three conversions that each run into their 2 s ceiling, so a
  // frozen loop is reported by the starved count and not by this wait.
  ASSERT_TRUE(WaitUntil([&] { return !c->Computing(); }, 20000));
  tick.stop();
  EXPECT_EQ(starved.load(), 0);
  // Three conversions wait for three ticks each, and those ticks fall while the run is on, so 9 is
  // the least that can be counted.
  EXPECT_GE(ticksWhileComputing, 9);
  EXPECT_EQ(converter.Made.load(), 3);
  ASSERT_EQ(threads.size(), 3u);
  for (QThread* t : threads) {
    EXPECT_NE(t, QCoreApplication::instance()->thread());
    EXPECT_EQ(t, threads.front());  // one worker for the whole run
  }
  for (TPodsumowanieRow* r : c->Rows()) EXPECT_TRUE(r->Computed()) << r->Caption().toStdString();
}

// ---- the worker against the serial computation -----------------------------------------------

// With the program's converter and report: every row holds what reading the
// settlement's text and converting it on the main thread, kind by kind,
// gives (the report and the converted text), and each row's text reads back
// to itself.
struct TSerialCase {
  const char* Name;
  TDataTransfer_RodzajRozliczenia Kind;
  std::function<void(TRozliczenie&)> Fill;
};

// Writes to the last form of the collection, which is the one just added, so the collection must
// not be empty. The amount is in whole złoty.
void PutAmount(TFormulCollection* c, const char* analytic, int zl) {
  TIntf<IDataTransferItem> i =
      c->GetFormul(c->Count() - 1)->DataTransferForm()->FindItemByAnalytic(QString::fromUtf8(analytic));
  ASSERT_TRUE(i) << analytic;
  i->SetAsCurr(Currency::FromUnits(zl));
}

class SerialTest : public ::testing::TestWithParam<TSerialCase> {
 protected:
  // Registers the program's converter in place of a fake, which is why this fixture does not build
  // on ComparisonTest, and switches the host to the real report. Both must be done before a table
  // is made.
  void SetUp() override {
    RejestrujKonwerterZestawu();
    host.Services->RealReport = true;
  }
  // The registration reaches beyond this fixture, so it is replaced by an empty factory to keep
  // the real converter out of the tests that follow.
  void TearDown() override { RegisterSettlementConverterFactory({}); }
  THost host;
};

// The worker's results are set against an independent computation made on the main thread from the
// same text. For the open kind the worker skips the conversion, and this also checks that skipping
// it gives the same report as converting to the same kind.
TEST_P(SerialTest, EveryRowHoldsWhatTheSerialComputationGives) {
  host.New(GetParam().Kind);
  GetParam().Fill(*host.R);
  // Recalculated before the table is made, so that the text the worker starts from and the text
  // read after the run are the same.
  host.R->ToCalculate();
  auto c = std::make_unique<TPodsumowanieRowContainer>(nullptr, &host);
  // With a single row the table is refreshed without a worker, and there would be nothing to
  // compare.
  ASSERT_GE(c->Rows().size(), 2);
  c->Update();
  ASSERT_TRUE(WaitUntil([&] { return !c->Computing(); }, 20000));
  const QString source = host.R->GetKopiaXML();
  for (TPodsumowanieRow* row : c->Rows()) {
    SCOPED_TRACE(row->Caption().toStdString());
    ASSERT_TRUE(row->Computed());
    // Recreated from the source for each row, so that no conversion builds on the outcome of the
    // one before.
    std::unique_ptr<TRozliczenie> serial = TRozliczenie::Recreate(source, false, nullptr, host.Services);
    serial->SetCheckAllErrors(true);
    serial->ConvertRodzajRozliczenia(row->RodzajRozliczenia());
    EXPECT_EQ(row->RaportXML(), serial->PodsumowanieRaport());
    EXPECT_TRUE(row->RaportXML().contains(u"SUMA="));
    // The open kind's row must hold the source text itself, not the product of converting it to
    // its own kind.
    EXPECT_EQ(row->ConvertedXML(), row->RodzajRozliczenia() == GetParam().Kind ? source : serial->GetKopiaXML());
    // Reading the text back and writing it again must change nothing, because this text becomes
    // the open settlement when the row is ticked.
    EXPECT_EQ(TRozliczenie::Recreate(row->ConvertedXML(), false, nullptr, host.Services)->GetKopiaXML(),
              row->ConvertedXML());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settlements, SerialTest,
    ::testing::Values(
        TSerialCase{"JointPIT37AndSpousesPIT28", rrMalzonkowRazem,
                    [](TRozliczenie& r) {
                      r.PIT37Collection()->AddExternal(kogo_podatnika);
                      PutAmount(r.PIT37Collection(),
                                "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota", 64000);
                      r.PIT28Collection()->AddExternal(kogo_malzonka);
                      PutAmount(r.PIT28Collection(), "PIT28.PIT28_SkladkiZUS.Kwota", 900);
                    }},
        TSerialCase{"IndividualPIT37WithPayers", rrPodatnika,
                    [](TRozliczenie& r) {
                      r.PIT37Collection()->AddExternal(kogo_podatnika);
                      PutAmount(r.PIT37Collection(),
                                "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota", 41000);
                      for (int i = 0; i < 2; ++i) r.PIT11Collection()->AddExternal(kogo_podatnika);
                    }},
        // Every annex of both spouses and 20 payers' forms: the converted
        // copy takes over many documents before its one recalculation.
        TSerialCase{"JointPIT36WithEveryAnnexAnd20Payers", rrMalzonkowRazem,
                    [](TRozliczenie& r) {
                      koltar::testing::FillJointPIT36(r);
                      // Goes to the last of the payers' forms, so the amounts sit on the final
                      // document that the conversion has to carry over.
                      PutAmount(r.PIT11Collection(), "PIT11.PIT11_SPKraj.PIT11_PrzychodSPKraj.Kwota", 52000);
                      PutAmount(r.PIT11Collection(), "PIT11.PIT11_SP.PIT11_ZaliczkaSP.Kwota", 4100);
                    }}),
    [](const ::testing::TestParamInfo<TSerialCase>& i) { return std::string(i.param.Name); });

// ---- ticking and the eye button ----------------------------------------------------------------

class TickTest : public ComparisonTest {
 protected:
  // Each test begins with a finished comparison, the individual row ticked and nothing assigned.
  // If the wait fails here, the test body is not run.
  void SetUp() override {
    host.New(rrPodatnika);
    host.R->PIT37Collection()->AddExternal(kogo_podatnika);
    c = Make();
    c->show();
    c->Update();
    ASSERT_TRUE(WaitUntil([&] { return !c->Computing(); }));
  }
  // Clicks near the left edge, where the box is drawn. The default position is the widget's
  // centre, and a check box wider than its text does not react there.
  void Click(QCheckBox* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
  // Belongs to the derived fixture, so it is destroyed before the host and the converter of the
  // base, which it uses.
  std::unique_ptr<TPodsumowanieRowContainer> c;
};

TEST_F(TickTest, TickingARowPutsItsConvertedSettlementInPlace) {
  TPodsumowanieRow* joint = c->Row(rrMalzonkowRazem);
  // Copied before the click, because ticking replaces the settlement and the check needs the text
  // the row held beforehand.
  const QString xml = joint->ConvertedXML();
  Click(joint->CheckBox());
  // Compares the whole list: one assignment took place, with exactly the text of the ticked row.
  ASSERT_EQ(host.Assigned, QStringList{xml});
  EXPECT_EQ(host.R->RodzajRozliczenia(), rrMalzonkowRazem);
  for (TPodsumowanieRow* r : c->Rows()) EXPECT_EQ(r->CheckBox()->isChecked(), r == joint);
  // The indicator goes: the ticked row is the best one.
  ASSERT_TRUE(WaitUntil([&] { return !c->IndicatorAnimation()->IsRunning(); }));
  EXPECT_EQ(c->IndicatorMargin(), 0);
}

// The boxes behave like a choice of one: clicking the current kind leaves it ticked and does not
// assign the settlement again.
TEST_F(TickTest, TheTickedRowCannotBeUnticked) {
  TPodsumowanieRow* own = c->Row(rrPodatnika);
  Click(own->CheckBox());
  EXPECT_TRUE(own->CheckBox()->isChecked());
  EXPECT_TRUE(host.Assigned.isEmpty());
}

// The name is changed in the document without telling the table, so the rows still hold
// conversions of the old text. Ticking one would put that old text in place and lose the edit. The
// click must therefore assign nothing, return the tick to the individual row and start a new run.
TEST_F(TickTest, AnEditSinceTheRunIsNotLostByTicking) {
  Item(host.R->PIT37Collection(), "PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst")
      ->SetAsString(QStringLiteral("Nowak"));
  TPodsumowanieRow* joint = c->Row(rrMalzonkowRazem);
  Click(joint->CheckBox());
  EXPECT_TRUE(host.Assigned.isEmpty());
  EXPECT_FALSE(joint->CheckBox()->isChecked());
  EXPECT_TRUE(c->Row(rrPodatnika)->CheckBox()->isChecked());
  EXPECT_EQ(host.R->RodzajRozliczenia(), rrPodatnika);
  // The comparison starts again from the edited settlement.
  ASSERT_TRUE(WaitUntil([&] { return !c->Computing() && c->Row(rrPodatnika)->ConvertedXML().contains(u"Nowak"); }));
  EXPECT_FALSE(c->IsRecalculateLayoutVisible());
}

TEST_F(TickTest, TheEyeButtonOpensTheRowsReport) {
  TPodsumowanieRow* single = c->Row(rrOsobySamotnieWychowujacejDziecko);
  QTest::mouseClick(single->DetailsButton(), Qt::LeftButton);
  EXPECT_EQ(host.Shown, QStringList{single->RaportXML()});
}

TEST_F(TickTest, TheStaleCoverRebuildsTheRowsAndComputesAgain) {
  c->UpdateDilay();
  ASSERT_TRUE(c->IsRecalculateLayoutVisible());
  // Changed after the rows were built, so the separate row can disappear only if the button really
  // rebuilds them.
  converter.Refused = {rrMalzonkowOsobno};
  TGate gate;
  // Holds whichever kind comes first, so the table is certain to be computing when that is checked
  // below. The gate is a local while the table belongs to the fixture, so the run must end before
  // the test returns.
  converter.WhileConverting = [&](TDataTransfer_RodzajRozliczenia) { gate.Hold(); };
  QTest::mouseClick(c->RecalculateButton(), Qt::LeftButton);
  EXPECT_FALSE(c->IsRecalculateLayoutVisible());
  EXPECT_EQ(RowKinds(*c), (Kinds{rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem}));
  EXPECT_TRUE(c->Computing());
  gate.Opened = true;
  ASSERT_TRUE(WaitUntil([&] { return !c->Computing(); }));
}

// Refusing the other three kinds leaves the settlement's own row alone. With nothing to compare,
// UpdateDilay neither shows the stale cover nor starts a run but fills the row at once: its total
// of 10 can be read without waiting.
TEST_F(ComparisonTest, OneRowIsRefreshedFromTheOpenSettlementWithoutAWorker) {
  host.New(rrMalzonkowOsobno);
  converter.Refused = {1, 2, 3};
  auto c = Make();
  ASSERT_EQ(c->Rows().size(), 1);
  c->UpdateDilay();
  EXPECT_FALSE(c->Computing());
  EXPECT_FALSE(c->IsRecalculateLayoutVisible());
  EXPECT_EQ(c->Rows()[0]->RaportSuma(), Currency::FromUnits(10));
}


// ---- the page and its sections ---------------------------------------------------------------

TPITFormul* AddPITO(TPITFormul* owner, TKogoDanePIT k) {
  // The annex hangs under its return, and the two kinds of return handled here keep it in separate
  // classes, hence the two casts. For another owner, or when nothing was added to an empty
  // collection, the result is null, so callers that need the form check it.
  TFormulCollection* c = nullptr;
  if (auto* p37 = dynamic_cast<dokumenty::TPIT37*>(owner)) c = p37->PITOCollection;
  if (auto* p28 = dynamic_cast<dokumenty::TPIT28*>(owner)) c = p28->PITOCollection;
  if (!c) return nullptr;
  c->AddExternal(k);
  return c->Count() > 0 ? c->GetFormul(c->Count() - 1) : nullptr;
}
// Takes the form itself, unlike PutAmount, because an annex lies inside its return and is not
// reached through the settlement's own collections.
void SetAmount(TPITFormul* f, const QString& analytic, int zl) {
  TIntf<IDataTransferItem> i = f->DataTransferForm()->FindItemByAnalytic(analytic);
  ASSERT_TRUE(i) << analytic.toStdString();
  i->SetAsCurr(Currency::FromUnits(zl));
}

class PageTest : public ComparisonTest {
 protected:
  // The sections are kept in a list shared beyond the page, so they are freed after every test;
  // otherwise the next page would start with sections of an old settlement. The page goes first.
  void TearDown() override {
    page.reset();
    FreePodsumowanieFrames();
  }
  // Walks the grid from top to bottom, so the order of the captions is the order on screen. Rows
  // holding something other than a section are passed over.
  std::vector<QString> Captions() {
    std::vector<QString> out;
    for (int i = 0; i < page->PodzialKwotGrid()->RowCount(); ++i)
      if (auto* f = qobject_cast<TPodsumowanieBaseFrame*>(page->PodzialKwotGrid()->Row(i).Control))
        out.push_back(f->ItemCaption()->text());
    return out;
  }
  // Sections are made from the documents present at this moment, so the settlement must be filled
  // in beforehand. The comparison is not started here; that takes CreateThread.
  void Build() {
    page = std::make_unique<TPodsumowanieFrame_2017>(nullptr, &host);
    page->resize(900, 700);
    page->CreateFrames();
  }
  std::unique_ptr<TPodsumowanieFrame_2017> page;
};

// The settlement closed, or the program ended, while the page's comparison
// runs, the worker held inside a conversion: as the main window does it
// (the comparison cancelled and the sections freed before the settlement
// goes; the page freed at the end). Nothing comes after: no result, no call
// to the main window, no crash; the locks are given back.
struct TCloseCase {
  const char* Name;
  // Receives the owning pointer itself, not the page, so that a case can destroy the page.
  std::function<void(std::unique_ptr<TPodsumowanieFrame_2017>&, THost&)> Close;
};

class CloseWhileComparingTest : public PageTest, public ::testing::WithParamInterface<TCloseCase> {};

TEST_P(CloseWhileComparingTest, NothingArrivesAfterwards) {
  host.New(rrPodatnika);
  host.R->PIT37Collection()->AddExternal(kogo_podatnika);
  TGate gate;
  converter.WhileConverting = [&gate](TDataTransfer_RodzajRozliczenia k) {
    if (k == rrMalzonkowRazem) gate.Hold();
  };
  Build();
  page->LockControls();
  page->CreateThread();
  ASSERT_TRUE(WaitUntil([&] { return gate.Entered.load(); }));
  TPodsumowanieRowContainer* c = page->RowContainer();
  ASSERT_TRUE(c && c->Computing());
  // A guarded pointer becomes null when its row is destroyed, so the checks below apply where the
  // row survives closing and are skipped where it went with the page.
  QPointer<TPodsumowanieRow> unreached = c->Rows()[3];
  GetParam().Close(page, host);
  EXPECT_EQ(host.InterfaceLocks, 0);
  EXPECT_EQ(host.ControlsLocked, 0);
  const int calls = host.Calls;
  // Opened only after closing and after the count of calls was taken. A worker still held would
  // now go on and be noticed.
  gate.Opened = true;
  QTest::qWait(150);
  EXPECT_EQ(host.Calls, calls);
  EXPECT_TRUE(host.Assigned.isEmpty());
  // The conversion in hand ends, nothing after it.
  EXPECT_EQ(converter.Made.load(), 2);
  if (unreached) {
    EXPECT_FALSE(unreached->Computed());
    EXPECT_FALSE(unreached->Computing());
  }
  // Destroyed here and not left to TearDown, because the gate is a local of this test and the
  // converter's hook refers to it.
  page.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Close, CloseWhileComparingTest,
    ::testing::Values(TCloseCase{"SettlementClosed",
                                 [](std::unique_ptr<TPodsumowanieFrame_2017>& p, THost& h) {
                                   // The order matters: the run is stopped first, then the
                                   // sections bound to the documents go, and the settlement itself
                                   // last, so nothing is left pointing into it.
                                   p->CancelComparison();
                                   p->FreeFrames();
                                   h.R.reset();
                                 }},
                      TCloseCase{"ProgramEnded",
                                 [](std::unique_ptr<TPodsumowanieFrame_2017>& p, THost& h) {
                                   p.reset();
                                   h.R.reset();
                                 }}),
    [](const ::testing::TestParamInfo<TCloseCase>& i) { return std::string(i.param.Name); });

// Without documents there is nothing to show or to compare, so even an explicit CreateThread
// leaves the table unmade and RowContainer gives null.
TEST_F(PageTest, ASettlementWithoutDocumentsHasNoSectionsAndNoTable) {
  host.New(rrPodatnika);
  Build();
  EXPECT_TRUE(Captions().empty());
  page->CreateThread();
  EXPECT_EQ(page->RowContainer(), nullptr);
}

// An annex and a payer's form are added beside the two returns to show that they get no line of
// their own: four documents give two lines.
TEST_F(PageTest, PurposeOfFilingHasOneLinePerReturnInDocumentOrder) {
  host.New(rrPodatnika);
  host.R->PIT37Collection()->AddExternal(kogo_podatnika);
  AddPITO(host.R->PIT37Collection()->GetFormul(0), kogo_podatnika);
  host.R->PIT28Collection()->AddExternal(kogo_podatnika);
  host.R->PIT11Collection()->AddExternal(kogo_podatnika);
  Build();
  ASSERT_FALSE(Captions().empty());
  EXPECT_EQ(Captions().front(), QStringLiteral("Cel złożenia"));
  auto* cel = qobject_cast<TPodsumowanieCelZlozeniaFrame*>(page->PodzialKwotGrid()->Row(0).Control);
  ASSERT_TRUE(cel);
  EXPECT_TRUE(cel->Expanded());
  QStringList labels;
  for (auto* line : cel->CelZlozeniaFrameList()) labels << line->Label1()->text();
  EXPECT_EQ(labels, (QStringList{QStringLiteral("PIT-37: "), QStringLiteral("PIT-28: ")}));
  // The boxes are the documents' own.
  auto* pit28 = cel->CelZlozeniaFrameList()[1];
  // The line's box is bound to the item inside the PIT-28, so ticking it edits that document
  // directly and not a copy.
  EXPECT_EQ(pit28->Korekta()->DataTransferItem()->GetAnalytic(),
            QStringLiteral("PIT28.CelZlozenia.KorektaZeznania.Logiczny"));
  EXPECT_EQ(pit28->Zlozenie()->property("Tag").toInt(), 100 * pit28->FrameIndex());
}

struct TSplitCase {
  const char* Name;
  TDataTransfer_RodzajRozliczenia Kind;
  TKogoDanePIT Person;  // of the PIT-28 and its PIT/O
  // True puts the amount on the annex of the PIT-37, false on the annex of the PIT-28.
  std::vector<std::pair<bool, const char*>> Amounts;  // (scale side?, analytic id)
  // The sections expected beyond the purpose of filing and the identification data, which the test
  // filters out.
  std::vector<const char*> Captions;
};

class SplitSectionTest : public PageTest, public ::testing::WithParamInterface<TSplitCase> {};

TEST_P(SplitSectionTest, SectionsShowWhatThePairCanSplit) {
  const TSplitCase& p = GetParam();
  host.New(p.Kind);
  host.R->PIT37Collection()->AddExternal(kogo_podatnika);
  TPITFormul* skala = AddPITO(host.R->PIT37Collection()->GetFormul(0), kogo_podatnika);
  host.R->PIT28Collection()->AddExternal(p.Person);
  TPITFormul* ryczalt = AddPITO(host.R->PIT28Collection()->GetFormul(0), p.Person);
  ASSERT_TRUE(skala && ryczalt);
  for (const auto& [scaleSide, analytic] : p.Amounts)
    SetAmount(scaleSide ? skala : ryczalt, QString::fromUtf8(analytic), 100);
  Build();
  std::vector<QString> split;
  for (const QString& c : Captions())
    if (c != u"Cel złożenia" && c != u"Dane identyfikacyjne i adres") split.push_back(c);
  std::vector<QString> expected;
  for (const char* c : p.Captions) expected.push_back(QString::fromUtf8(c));
  EXPECT_EQ(split, expected);
}

// An internet amount on one side is enough for its section, while other deductions from income
// need an amount on both. In the joint case the amount lies in the spouse's column of the annex to
// the taxpayer's return, and it is paired with the spouse's own PIT-28.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SplitSectionTest,
    ::testing::Values(
        TSplitCase{"NothingToSplit", rrPodatnika, kogo_podatnika, {}, {}},
        TSplitCase{"InternetOnTheLumpSumSideOnly", rrPodatnika, kogo_podatnika,
                   {{false, "PITO.Podatnik.PITO_UlgaInternetowa.PITO_pp1UlgaInternetowa.Kwota"}},
                   {"Internet podatnika"}},
        TSplitCase{"OtherIncomeDeductionsNeedBothSides", rrPodatnika, kogo_podatnika,
                   {{true, "PITO.Podatnik.PITO_InneUlgiOdDochodu.PITO_pp1InneUlgiOdDochodu.Kwota"}}, {}},
        TSplitCase{"OtherIncomeDeductionsOnBothSides", rrPodatnika, kogo_podatnika,
                   {{true, "PITO.Podatnik.PITO_InneUlgiOdDochodu.PITO_pp1InneUlgiOdDochodu.Kwota"},
                    {false, "PITO.Podatnik.PITO_InneUlgiOdDochodu.PITO_pp1InneUlgiOdDochodu.Kwota"}},
                   {"Inne odliczenia od dochodu podatnika"}},
        TSplitCase{"JointSpousesPairTakesTheSpousesColumn", rrMalzonkowRazem, kogo_malzonka,
                   {{true, "PITO.Malzonek.PITO_UlgaInternetowa.PITO_pp1UlgaInternetowa.Kwota"}},
                   {"Internet małżonka"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PageTest, JointSettlementPairsTheTaxpayersScaleAnnexWithTheSpousesLumpSumAnnex) {
  host.New(rrMalzonkowRazem);
  host.R->PIT37Collection()->AddExternal(kogo_podatnika);
  TPITFormul* skala = AddPITO(host.R->PIT37Collection()->GetFormul(0), kogo_podatnika);
  host.R->PIT28Collection()->AddExternal(kogo_malzonka);
  TPITFormul* ryczalt = AddPITO(host.R->PIT28Collection()->GetFormul(0), kogo_malzonka);
  std::vector<TPITFormul*> a, b;
  // Fills the scale side first and the lump-sum side second. In a joint settlement one return
  // covers both spouses, so asking for the spouse finds the taxpayer's scale annex as well.
  TPodsumowanieFrame_2017::CollectPITO(*host.R, kogo_malzonka, a, b);
  EXPECT_EQ(a, std::vector<TPITFormul*>{skala});
  EXPECT_EQ(b, std::vector<TPITFormul*>{ryczalt});
  // The same vectors are used again, so they are emptied to keep the second answer apart from the
  // first.
  a.clear();
  b.clear();
  TPodsumowanieFrame_2017::CollectPITO(*host.R, kogo_podatnika, a, b);
  EXPECT_EQ(a, std::vector<TPITFormul*>{skala});
  // The PIT-28 belongs to the spouse, so the taxpayer has a scale annex and nothing to pair it
  // with.
  EXPECT_TRUE(b.empty());
}

TEST_F(PageTest, DonationsPairBlocksOfTheSameRecipient) {
  host.New(rrPodatnika);
  host.R->PIT37Collection()->AddExternal(kogo_podatnika);
  TPITFormul* skala = AddPITO(host.R->PIT37Collection()->GetFormul(0), kogo_podatnika);
  host.R->PIT28Collection()->AddExternal(kogo_podatnika);
  TPITFormul* ryczalt = AddPITO(host.R->PIT28Collection()->GetFormul(0), kogo_podatnika);
  const auto name = [](TPITFormul* f, const char* block, const char* text) {
    f->DataTransferForm()
        ->FindItemByAnalytic(QStringLiteral("PITO.PITO_InformacjaOObdarowanymIDarowiznie%1.PITO_NazwaObdarowanego.Tekst")
                                 .arg(QLatin1String(block)))
        ->SetAsString(QString::fromUtf8(text));
  };
  name(skala, "[1]", "Fundacja");
  name(ryczalt, "[1]", "Inna");
  name(ryczalt, "[2]", "Fundacja");
  // The recipients are compared by block: the first scale block names Fundacja and the first
  // lump-sum block Inna, so they do not match. The second lump-sum block names Fundacja too, and
  // the next line finds the pair although the positions differ.
  EXPECT_FALSE(TPodsumowanieDarowiznaFrame::CompareDarowiznaData(dsUp, dsUp, skala, ryczalt));
  EXPECT_TRUE(TPodsumowanieDarowiznaFrame::CompareDarowiznaData(dsUp, dsDown, skala, ryczalt));
  const QString opp =
      QStringLiteral("PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie%1.PITO_KwotaDarowizny."
                     "PITO_ppDarowiznaLimitowanaPozytekPublicznyKw.Kwota");
  SetAmount(skala, opp.arg(u"[1]"), 100);
  SetAmount(ryczalt, opp.arg(u"[2]"), 50);
  Build();
  std::vector<QString> captions = Captions();
  ASSERT_NE(std::find(captions.begin(), captions.end(), QStringLiteral("Darowizna podatnika")), captions.end());
  // The row of a kind: its two edits tagged by the kind's offset, then the
  // section's shift.
  TPodsumowanieDarowiznaFrame* donation = nullptr;
  for (TPodsumowanieBaseFrame* f : PodsumowanieFrameList())
    if (auto* d = dynamic_cast<TPodsumowanieDarowiznaFrame*>(f)) donation = d;
  ASSERT_TRUE(donation);
  ASSERT_EQ(donation->ItemFrames().size(), 1);
  auto* row = donation->ItemFrames()[0];
  EXPECT_EQ(row->Label10()->text(), QStringLiteral("organizacji pożytku publicznego"));
  // The two edits of a kind have neighbouring offsets, 11 and 12, moved by 100 for each section.
  // In a section with index 2 they would be 211 and 212, so edits of different sections do not
  // clash.
  EXPECT_EQ(row->Skala()->property("Tag").toInt(), 11 + 100 * donation->FrameIndex());
  EXPECT_EQ(row->Ryczalt()->property("Tag").toInt(), 12 + 100 * donation->FrameIndex());
}

TEST_F(PageTest, NarrowingThePurposeSectionWrapsItsLinesAndGrowsIt) {
  host.New(rrPodatnika);
  host.R->PIT37Collection()->AddExternal(kogo_podatnika);
  host.R->PIT38Collection()->AddExternal(kogo_podatnika);
  host.R->PIT39Collection()->AddExternal(kogo_podatnika);
  Build();
  auto* cel = qobject_cast<TPodsumowanieCelZlozeniaFrame*>(page->PodzialKwotGrid()->Row(0).Control);
  ASSERT_TRUE(cel);
  ASSERT_EQ(cel->CelZlozeniaFrameList().size(), 3);
  // The window narrows: the page, its grid and the section follow.
  page->show();
  page->resize(1200, 700);
  // At the wide size the three lines must stand side by side: each at the top, and the section as
  // high as its bar and one line. Only then are the heights for the later comparison taken.
  ASSERT_TRUE(WaitUntil([&] {
    for (auto* l : cel->CelZlozeniaFrameList())
      if (l->y() != 0) return false;
    return cel->height() == TPodsumowanieBaseFrame::kTopBarHeight + cel->CelZlozeniaFrameList()[0]->height();
  }));
  const int wide = cel->height();
  const int line = cel->CelZlozeniaFrameList()[0]->height();
  int widest = 0;
  for (auto* l : cel->CelZlozeniaFrameList()) widest = std::max(widest, l->width());
  page->resize(page->width() - cel->width() + widest + 10, 700);
  // The result is left unused because the check below repeats the condition and prints both
  // heights when they differ. Three lines one under another add two line heights to the wide
  // layout.
  WaitUntil([&] { return cel->height() == wide + 2 * line; });
  EXPECT_EQ(cel->height(), wide + 2 * line);
}


// ---- the identification data section ---------------------------------------------------------

struct TIdCase {
  const char* Name;
  TDataTransfer_RodzajRozliczenia Kind;
  std::function<void(TRozliczenie&)> Setup;
  bool SpouseColumn;
  bool JointOffice;
  bool OfficeNotNeeded;
  bool AddressNotNeeded;  // taxpayer's column
};

class IdentificationTest : public PageTest {
 protected:
  // The shared list is emptied first, so the new section does not count after older ones. It gets
  // no parent widget, so the test has to delete it.
  TPodsumowanieDaneIdentyfikacyjneFrame* Section() {
    FreePodsumowanieFrames();
    return TPodsumowanieBaseFrame::Create<TPodsumowanieDaneIdentyfikacyjneFrame>(static_cast<QWidget*>(nullptr),
                                                                                 host.R.get());
  }
  void TearDown() override {
    // Deleted before the base fixture frees the shared sections. Deleting a null pointer is
    // harmless, so a test that stopped early is covered.
    delete section;
    PageTest::TearDown();
  }
  TPodsumowanieDaneIdentyfikacyjneFrame* section = nullptr;
};

class IdentificationVisibilityTest : public IdentificationTest, public ::testing::WithParamInterface<TIdCase> {};

TEST_P(IdentificationVisibilityTest, ColumnsAndNotesFollowTheSettlement) {
  const TIdCase& p = GetParam();
  host.New(p.Kind);
  p.Setup(*host.R);
  section = Section();
  auto* pod = section->Podatnik();
  auto* mal = section->Malzonek();
  // The section is not shown here, so isVisible would be false for every part. isHidden tells
  // whether a part was hidden on purpose, which is what is tested.
  EXPECT_EQ(!mal->isHidden(), p.SpouseColumn);
  EXPECT_EQ(!section->Line()->isHidden(), p.SpouseColumn);
  EXPECT_EQ(!pod->Part("KopiujAdresRectangle")->isHidden(), p.SpouseColumn);
  EXPECT_EQ(!pod->Part("MainLayout2")->isHidden(), p.JointOffice);
  EXPECT_TRUE(pod->Part("Layout3")->isHidden());
  EXPECT_TRUE(pod->Part("Layout4")->isHidden());
  EXPECT_EQ(!pod->findChild<QLabel*>(QStringLiteral("Label2"))->isHidden(), p.OfficeNotNeeded);
  EXPECT_EQ(!pod->Part("LAdresNieWymagany")->isHidden(), p.AddressNotNeeded);
  if (p.SpouseColumn) {
    EXPECT_FALSE(mal->Part("Layout3")->isHidden());
    EXPECT_FALSE(mal->Part("Layout4")->isHidden());
    EXPECT_EQ(mal->Box("BrakWspolnosciMajatkowej")->text(),
              QStringLiteral("Między małżonkami NIE było wspólności majątkowej przez cały 2017 r."));
    EXPECT_EQ(mal->KogoLabel()->text(), QStringLiteral("Dane identyfikacyjne małżonka"));
  }
}

// The first two cases differ by the PIT/O alone, and that annex is what brings in the spouse's
// column for an individual settlement. The tax office shared by both spouses appears only for the
// joint kind. With a PIT-16A and nothing else, neither the office nor the address is required.
INSTANTIATE_TEST_SUITE_P(
    Settlements, IdentificationVisibilityTest,
    ::testing::Values(
        TIdCase{"IndividualWithoutAnnexes", rrPodatnika,
                [](TRozliczenie& r) { r.PIT37Collection()->AddExternal(kogo_podatnika); }, false, false, false, false},
        TIdCase{"IndividualWithPITO", rrPodatnika,
                [](TRozliczenie& r) {
                  r.PIT37Collection()->AddExternal(kogo_podatnika);
                  AddPITO(r.PIT37Collection()->GetFormul(0), kogo_podatnika);
                },
                true, false, false, false},
        TIdCase{"Joint", rrMalzonkowRazem, [](TRozliczenie& r) { r.PIT37Collection()->AddExternal(kogo_podatnika); },
                true, true, false, false},
        TIdCase{"OnlyPIT16A", rrPodatnika, [](TRozliczenie& r) { r.PIT16ACollection()->AddExternal(kogo_podatnika); },
                false, false, true, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(IdentificationTest, TheTaxOfficeHelpNamesThePerson) {
  host.New(rrMalzonkowOsobno);
  host.R->PIT37Collection()->AddExternal(kogo_podatnika);
  section = Section();
  QStringList shown;
  // Takes the help text instead of letting a window open, which would stop the test. The hook is
  // static and refers to a local list, so it is cleared again before the list goes.
  TPodsumowanieDaneIdentyfikacyjneOsobaFrame::ShowHelpOverride = [&](const QString& title, const QString& text) {
    shown << title + u'|' + text;
  };
  for (auto* column : {section->Podatnik(), section->Malzonek()})
    column->findChild<QToolButton*>(QStringLiteral("HelpButton3"))->click();
  TPodsumowanieDaneIdentyfikacyjneOsobaFrame::ShowHelpOverride = {};
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].startsWith(u"Pomoc|Urząd skarbowy, przy pomocy którego właściwy dla podatnika naczelnik"));
  EXPECT_TRUE(shown[1].startsWith(u"Pomoc|Urząd skarbowy, przy pomocy którego właściwy dla małżonka naczelnik"));
}

TEST_F(IdentificationTest, OpensExpandedWhenEmptyAndCollapsedOverData) {
  host.New(rrMalzonkowOsobno);
  host.R->PIT37Collection()->AddExternal(kogo_podatnika);
  section = Section();
  EXPECT_TRUE(section->Expanded());
  // The spouse's controls follow the taxpayer's: designed tag + 50 + 100 x index.
  EXPECT_EQ(section->Malzonek()->Edit("Wojewodztwo")->property("Tag").toInt(), 13 + 50 + 100 * section->FrameIndex());
  // Whether the section opens expanded is decided when it is made, so the name is filled in and a
  // new section is created instead of looking at the old one again.
  delete section;
  host.R->DataTransferSet()->GetPodatnik(kogo_podatnika)->GetNazwisko()->SetAsString(QStringLiteral("Nowak"));
  section = Section();
  EXPECT_FALSE(section->Expanded());
  EXPECT_EQ(section->height(), TPodsumowanieBaseFrame::kTopBarHeight);
}

struct TCopyCase {
  const char* Name;
  const char* Own;    // this column's locality ("" none)
  const char* Other;  // the other column's locality
  // What the user would reply. It has no effect in the cases where no question is asked.
  bool Answer;
  bool Asked;
  const char* After;
};

class AddressCopyTest : public IdentificationTest, public ::testing::WithParamInterface<TCopyCase> {};

// The taxpayer's column copies from the spouse's, so Own is the target and Other the source. The
// question depends on the source being empty while the target is filled; declining must leave the
// target as it was.
TEST_P(AddressCopyTest, AFilledAddressIsOverwrittenOnlyAfterAQuestion) {
  const TCopyCase& p = GetParam();
  host.New(rrMalzonkowOsobno);
  host.R->PIT37Collection()->AddExternal(kogo_podatnika);
  host.R->DataTransferSet()->GetPodatnik(kogo_podatnika)->GetMiescowosc()->SetAsString(QString::fromUtf8(p.Own));
  host.R->DataTransferSet()->GetPodatnik(kogo_malzonka)->GetMiescowosc()->SetAsString(QString::fromUtf8(p.Other));
  section = Section();
  QStringList asked;
  // Records the question and gives the case's answer in place of a dialog. It refers to locals, so
  // it is cleared as soon as the click is done.
  TPodsumowanieDaneIdentyfikacyjneOsobaFrame::AskOverride = [&](const QString& t) {
    asked << t;
    return p.Answer;
  };
  section->Podatnik()->SpeedButton1Click();
  TPodsumowanieDaneIdentyfikacyjneOsobaFrame::AskOverride = {};
  EXPECT_EQ(asked.size(), p.Asked ? 1 : 0);
  if (p.Asked) {
    EXPECT_EQ(asked[0], QStringLiteral("Nie podano adresu zamieszkania współmałżonka. Czy nadpisać dane?"));
  }
  // Read from the taxpayer's data and not from the edit on screen, so the copy must have reached
  // the document.
  EXPECT_EQ(host.R->DataTransferSet()->GetPodatnik(kogo_podatnika)->GetMiescowosc()->GetAsString(),
            QString::fromUtf8(p.After));
}

// A filled source replaces a filled target without a question: Toruń becomes Gdańsk at once. Only
// an empty source over Toruń asks, and accepting it leaves the locality empty.
INSTANTIATE_TEST_SUITE_P(Copy, AddressCopyTest,
                         ::testing::Values(TCopyCase{"OntoEmpty", "", "Gdańsk", false, false, "Gdańsk"},
                                           TCopyCase{"EmptyOverFilledDeclined", "Toruń", "", false, true, "Toruń"},
                                           TCopyCase{"EmptyOverFilledAccepted", "Toruń", "", true, true, ""},
                                           TCopyCase{"FilledOverFilled", "Toruń", "Gdańsk", false, false, "Gdańsk"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

}  // namespace uPodsumowanieFrame_2017_test
