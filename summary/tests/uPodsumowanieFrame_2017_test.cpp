// The comparison of settlement kinds: which kinds get a row, the most
// favourable rows, the deadline notes, and the background worker over a fake
// converter (results in row order, a failing kind, a cancelled run, the
// table destroyed mid-run, an edit caught at ticking), the main loop kept
// responsive, and ticking and the eye button clicked offscreen.

#include "summary/uPodsumowanieFrame_2017.h"

#include "document/DocumentServices.h"
#include "document/UFormul.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/uAnimatedFloat.h"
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

// The report of a set: its total by the set's kind (none: no SUMA).
class TReportServices : public TDefaultDocumentServices {
 public:
  std::map<int, QString> Suma = {{rrPodatnika, QStringLiteral("-100")},
                                 {rrOsobySamotnieWychowujacejDziecko, QStringLiteral("50")},
                                 {rrMalzonkowRazem, QStringLiteral("250,5")},
                                 {rrMalzonkowOsobno, QStringLiteral("10")}};
  QString PodsumowanieRaportXML(const TIntf<IDataTransferSet>& pSet) override {
    const auto it = Suma.find(pSet->GetRodzajRozliczenia());
    if (it == Suma.end()) return QStringLiteral("<RAPORT/>");
    return QStringLiteral("<RAPORT SUMA=\"%1\" RODZAJ=\"%2\"/>").arg(it->second).arg(int(pSet->GetRodzajRozliczenia()));
  }
};

// A converter that refuses, delays or fails the kinds it is told to, and
// counts the conversions made off the main thread.
struct TFakeConverter {
  std::set<int> Refused;
  std::set<int> Failing;
  int DelayMs = 0;
  std::atomic<int> Made{0};
  std::atomic<int> OnMainThread{0};

  TFakeConverter() {
    RegisterSettlementConverterFactory([this](TDataTransferSet&) -> std::unique_ptr<ISettlementConverter> {
      return std::make_unique<TConverter>(this);
    });
  }
  ~TFakeConverter() { RegisterSettlementConverterFactory({}); }

 private:
  class TConverter : public ISettlementConverter {
   public:
    explicit TConverter(TFakeConverter* o) : F(o) {}
    QString CheckConversionTo(TDataTransfer_RodzajRozliczenia k, bool) override {
      return F->Refused.count(k) ? QStringLiteral("nie") : QString();
    }
    TIntf<IDataTransferSet> KonwertujDo(TDataTransfer_RodzajRozliczenia k) override {
      if (QThread::currentThread() == QCoreApplication::instance()->thread()) ++F->OnMainThread;
      if (F->DelayMs) std::this_thread::sleep_for(std::chrono::milliseconds(F->DelayMs));
      if (F->Failing.count(k)) throw std::runtime_error("konwersja nie powiodła się");
      ++F->Made;
      return TIntf<IDataTransferSet>(new TDataTransferSet(k));
    }

   private:
    TFakeConverter* F;
  };
};

class THost : public IPodsumowaniePageHost {
 public:
  std::unique_ptr<TRozliczenie> R;
  std::shared_ptr<TReportServices> Services = std::make_shared<TReportServices>();
  bool PanelVisible = true;
  int InterfaceLocks = 0;
  int ControlsLocked = 0;
  int Calls = 0;
  QStringList Assigned;
  QStringList Shown;
  QDate Deadline = QDate(2018, 4, 30);
  QDate Today = QDate(2018, 3, 1);

  TRozliczenie* PodsumowanieRozliczenie() override { return R.get(); }
  std::shared_ptr<IDocumentServices> PodsumowanieDocumentServices() override { return Services; }
  bool PodsumowaniePanelVisible() override { return PanelVisible; }
  void PodsumowanieLockInterface(bool v) override {
    ++Calls;
    InterfaceLocks += v ? 1 : -1;
  }
  void DeactiveAllFormulResize() override {}
  void AssignRozliczenie(const QString& Xml) override {
    ++Calls;
    Assigned << Xml;
    R = TRozliczenie::Recreate(Xml, false, nullptr, Services);
  }
  void UpdatePodsumowaniePodzialKwotFrame() override {}
  void RefreshMessagesFromAllForm() override {}
  void LockPodsumowanieControls() override {
    ++Calls;
    ControlsLocked = 1;
  }
  void UnlockPodsumowanieControls() override {
    ++Calls;
    ControlsLocked = 0;
  }
  void FreePodsumowanieFrames() override {}
  QDate DataZlozeniaZeznSkalaMax() override { return Deadline; }
  QDate PodsumowanieToday() override { return Today; }
  const TFormatSettings& PodsumowanieFormatSettings() override { return PolishFormatSettings(); }
  void ShowPodsumowanieRaport(const QString& x) override { Shown << x; }
  void TrimWorkingSet() override {}

  void New(TDataTransfer_RodzajRozliczenia k) { R = std::make_unique<TRozliczenie>(k, Services); }
};

using Kinds = std::vector<TDataTransfer_RodzajRozliczenia>;

Kinds RowKinds(const TPodsumowanieRowContainer& c) {
  Kinds out;
  for (TPodsumowanieRow* r : c.Rows()) out.push_back(r->RodzajRozliczenia());
  return out;
}

TIntf<IDataTransferItem> Item(TFormulCollection* c, const char* analytic) {
  return c->GetFormul(0)->DataTransferForm()->FindItemByAnalytic(QString::fromUtf8(analytic));
}

void SpouseSwitch(TRozliczenie& r, bool deceased) {
  TIntf<IPodatnik> p = r.DataTransferSet()->GetPodatnik(kogo_malzonka);
  ASSERT_TRUE(p);
  (deceased ? TIntf<IDataTransferBool>(p->GetMalzonekZmarl()) : TIntf<IDataTransferBool>(p->GetBrakWspolnMajatkow()))
      ->SetAsBool(true);
}

bool WaitUntil(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return done();
}

class ComparisonTest : public ::testing::Test {
 protected:
  std::unique_ptr<TPodsumowanieRowContainer> Make() {
    auto c = std::make_unique<TPodsumowanieRowContainer>(nullptr, &host);
    c->resize(700, c->height());
    return c;
  }
  TFakeConverter converter;
  THost host;
};

// ---- which kinds get a row ---------------------------------------------------------------------

struct TRowCase {
  const char* Name;
  TDataTransfer_RodzajRozliczenia Kind;
  std::function<void(TRozliczenie&, TFakeConverter&)> Setup;
  Kinds Expected;
};

class CanCreateRowTest : public ComparisonTest, public ::testing::WithParamInterface<TRowCase> {};

TEST_P(CanCreateRowTest, OffersTheKindsTheSettlementAllows) {
  host.New(GetParam().Kind);
  if (GetParam().Setup) GetParam().Setup(*host.R, converter);
  auto c = Make();
  EXPECT_EQ(RowKinds(*c), GetParam().Expected);
}

const Kinds kAll = {rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem, rrMalzonkowOsobno};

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
  std::map<int, QString> Suma;
  bool DeadlinePassed;
  Kinds Best;
  bool IndicatorShown;
};

class BestRowsTest : public ComparisonTest, public ::testing::WithParamInterface<TBestCase> {};

TEST_P(BestRowsTest, MarksEveryEnabledRowOfTheHighestTotal) {
  const TBestCase& p = GetParam();
  host.Services->Suma = p.Suma;
  host.New(p.Kind);
  host.R->PIT37Collection()->AddExternal(kogo_podatnika);
  Item(host.R->PIT37Collection(), "PIT37.PIT36PIT37.CelZlozenia.ZlozenieZeznania.Logiczny")->SetAsBool(true);
  if (p.DeadlinePassed) host.Today = host.Deadline.addDays(1);
  auto c = Make();
  c->Update();
  ASSERT_TRUE(WaitUntil([&] { return !c->Computing(); }));
  Kinds best;
  for (TPodsumowanieRow* r : c->GetBestRows()) best.push_back(r->RodzajRozliczenia());
  EXPECT_EQ(best, p.Best);
  ASSERT_TRUE(WaitUntil([&] { return !c->IndicatorAnimation()->IsRunning(); }));
  EXPECT_EQ(c->IndicatorMargin(), p.IndicatorShown ? 250 : 0);
  EXPECT_EQ(c->BestCurrencyLabel()->isVisibleTo(c.get()), p.IndicatorShown);
  for (TPodsumowanieRow* r : c->Rows()) {
    const bool marked = std::find(best.begin(), best.end(), r->RodzajRozliczenia()) != best.end();
    EXPECT_EQ(r->BestMarkVisible(), p.IndicatorShown && marked) << r->Caption().toStdString();
  }
}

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
        TBestCase{"MissingSumaIsZero", rrPodatnika, {{2, "-5"}, {3, "-1"}, {4, "-1"}}, false, {rrPodatnika}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- notes around the deadline -----------------------------------------------------------------

struct TNoteCase {
  const char* Name;
  int DaysAfterDeadline;
  bool Zlozenie;
  bool Notes;
};

class DeadlineNoteTest : public ComparisonTest, public ::testing::WithParamInterface<TNoteCase> {};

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
    ASSERT_EQ(r->Notes().size(), noted ? 1 : 0) << r->Caption().toStdString();
    EXPECT_EQ(r->RowEnabled(), !noted);
    if (noted) {
      EXPECT_TRUE(r->Notes()[0]->text().contains(QStringLiteral("nie jest możliwe po dniu 30.04.2018 r.")))
          << r->Notes()[0]->text().toStdString();
      EXPECT_FALSE(r->Notes()[0]->text().contains(u"<data>"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Deadline, DeadlineNoteTest,
                         ::testing::Values(TNoteCase{"OnTheDeadline", 0, true, false},
                                           TNoteCase{"DayAfter", 1, true, true},
                                           TNoteCase{"CorrectionAfter", 1, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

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
    for (int i = 0; i < c->Rows().size(); ++i)
      if (c->Rows()[i]->Computed() && (order.empty() || order.back() < i)) order.push_back(i);
    return !c->Computing();
  }));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(host.InterfaceLocks, 0);
  EXPECT_EQ(host.ControlsLocked, 0);
  EXPECT_EQ(converter.Made.load(), 3);  // the open kind's own row is not converted
  EXPECT_EQ(converter.OnMainThread.load(), 0);
  const QStringList totals = {QStringLiteral("-100,00\u00a0zł"), QStringLiteral("50,00\u00a0zł"),
                              QStringLiteral("250,50\u00a0zł"), QStringLiteral("10,00\u00a0zł")};
  for (int i = 0; i < 4; ++i) {
    TPodsumowanieRow* r = c->Rows()[i];
    EXPECT_FALSE(r->Computing());
    EXPECT_TRUE(r->CheckBox()->isEnabled());
    EXPECT_TRUE(r->DetailsButton()->isVisibleTo(r));
    EXPECT_EQ(r->CurrencyLabel()->text().remove(QChar(0x202F)), totals[i]);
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
  converter.DelayMs = 20;
  auto c = Make();
  c->Update();
  name->SetAsString(QStringLiteral("Po"));
  ASSERT_TRUE(WaitUntil([&] { return !c->Computing(); }));
  // The open kind's row holds the text the work started from.
  const QString own = c->Row(rrPodatnika)->ConvertedXML();
  EXPECT_TRUE(own.contains(u"Przed"));
  EXPECT_FALSE(own.contains(u"Po<"));
}

TEST_F(ComparisonTest, UpdateDuringARunOnlyMarksTheTableStaleAndKeepsTheLocks) {
  host.New(rrPodatnika);
  converter.DelayMs = 30;
  auto c = Make();
  c->Update();
  ASSERT_TRUE(WaitUntil([&] { return c->Rows()[1]->Computed(); }));
  c->Update();
  EXPECT_TRUE(c->IsRecalculateLayoutVisible());
  EXPECT_EQ(host.InterfaceLocks, 1);
  EXPECT_EQ(host.ControlsLocked, 1);
  EXPECT_TRUE(c->Rows()[1]->Computed());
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
  host.New(rrPodatnika);
  converter.DelayMs = 40;
  auto c = Make();
  c->Update();
  ASSERT_TRUE(WaitUntil([&] { return c->Rows()[1]->Computed(); }));
  c->CancelComparison();
  EXPECT_FALSE(c->Computing());
  EXPECT_EQ(host.InterfaceLocks, 0);
  EXPECT_EQ(host.ControlsLocked, 0);
  EXPECT_TRUE(c->IsRecalculateLayoutVisible());
  EXPECT_LE(converter.Made.load(), 2);
  for (TPodsumowanieRow* r : c->Rows()) EXPECT_FALSE(r->Computing());
  // Nothing arrives afterwards.
  const int made = converter.Made.load();
  QTest::qWait(150);
  EXPECT_EQ(converter.Made.load(), made);
  EXPECT_FALSE(c->Rows()[3]->Computed());
}

TEST_F(ComparisonTest, DestroyingTheTableMidRunWaitsForTheWorkerAndReleasesTheLocks) {
  host.New(rrPodatnika);
  converter.DelayMs = 40;
  auto c = Make();
  c->Update();
  ASSERT_TRUE(WaitUntil([&] { return c->Rows()[1]->Computed(); }));
  c.reset();
  EXPECT_EQ(host.InterfaceLocks, 0);
  EXPECT_EQ(host.ControlsLocked, 0);
  const int calls = host.Calls;
  const int made = converter.Made.load();
  QTest::qWait(200);
  EXPECT_EQ(host.Calls, calls);
  EXPECT_EQ(converter.Made.load(), made);
}

TEST_F(ComparisonTest, AMainLoopTimerNeverWaitsLongDuringAComparison) {
  host.New(rrMalzonkowRazem);
  host.R->PIT37Collection()->AddExternal(kogo_podatnika);
  host.R->PIT28Collection()->AddExternal(kogo_malzonka);
  converter.DelayMs = 25;
  auto c = Make();
  c->show();
  QElapsedTimer clock;
  qint64 last = 0, worst = 0;
  QTimer tick;
  tick.setInterval(10);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    worst = std::max(worst, clock.elapsed() - last);
    last = clock.elapsed();
  });
  clock.start();
  tick.start();
  c->Update();
  last = clock.elapsed();
  ASSERT_TRUE(WaitUntil([&] { return !c->Computing(); }));
  tick.stop();
  EXPECT_LT(worst, 50);
  EXPECT_EQ(converter.Made.load(), 3);
}

// ---- ticking and the eye button ----------------------------------------------------------------

class TickTest : public ComparisonTest {
 protected:
  void SetUp() override {
    host.New(rrPodatnika);
    host.R->PIT37Collection()->AddExternal(kogo_podatnika);
    c = Make();
    c->show();
    c->Update();
    ASSERT_TRUE(WaitUntil([&] { return !c->Computing(); }));
  }
  void Click(QCheckBox* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
  std::unique_ptr<TPodsumowanieRowContainer> c;
};

TEST_F(TickTest, TickingARowPutsItsConvertedSettlementInPlace) {
  TPodsumowanieRow* joint = c->Row(rrMalzonkowRazem);
  const QString xml = joint->ConvertedXML();
  Click(joint->CheckBox());
  ASSERT_EQ(host.Assigned, QStringList{xml});
  EXPECT_EQ(host.R->RodzajRozliczenia(), rrMalzonkowRazem);
  for (TPodsumowanieRow* r : c->Rows()) EXPECT_EQ(r->CheckBox()->isChecked(), r == joint);
  // The indicator goes: the ticked row is the best one.
  ASSERT_TRUE(WaitUntil([&] { return !c->IndicatorAnimation()->IsRunning(); }));
  EXPECT_EQ(c->IndicatorMargin(), 0);
}

TEST_F(TickTest, TheTickedRowCannotBeUnticked) {
  TPodsumowanieRow* own = c->Row(rrPodatnika);
  Click(own->CheckBox());
  EXPECT_TRUE(own->CheckBox()->isChecked());
  EXPECT_TRUE(host.Assigned.isEmpty());
}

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
  ASSERT_TRUE(WaitUntil([&] { return c->Computing(); }));
  ASSERT_TRUE(WaitUntil([&] { return !c->Computing(); }));
  EXPECT_TRUE(c->Row(rrPodatnika)->ConvertedXML().contains(u"Nowak"));
}

TEST_F(TickTest, TheEyeButtonOpensTheRowsReport) {
  TPodsumowanieRow* single = c->Row(rrOsobySamotnieWychowujacejDziecko);
  QTest::mouseClick(single->DetailsButton(), Qt::LeftButton);
  EXPECT_EQ(host.Shown, QStringList{single->RaportXML()});
}

TEST_F(TickTest, TheStaleCoverRebuildsTheRowsAndComputesAgain) {
  c->UpdateDilay();
  ASSERT_TRUE(c->IsRecalculateLayoutVisible());
  converter.Refused = {rrMalzonkowOsobno};
  QTest::mouseClick(c->RecalculateButton(), Qt::LeftButton);
  EXPECT_FALSE(c->IsRecalculateLayoutVisible());
  EXPECT_EQ(RowKinds(*c), (Kinds{rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem}));
  EXPECT_TRUE(c->Computing());
  ASSERT_TRUE(WaitUntil([&] { return !c->Computing(); }));
}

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

}  // namespace

}  // namespace uPodsumowanieFrame_2017_test
