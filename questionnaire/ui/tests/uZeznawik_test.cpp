#include "questionnaire/ui/tests/ZeznawikUiTesting.h"

#include "questionnaire/model/uZwkSystem.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <vector>

namespace uZeznawik_test {

using namespace zwkui_test;
using uZeznawik::TZeznawik;

// Registers a stand-in collection for every creation row for the test's
// duration; each knows its row's class through its GUID.
struct TStandInRows {
  // The callback keeps its own copy of the class name, because it runs long after the loop has
  // ended. That name is also passed as the collection's GUID, which lets a test compare GUID()
  // with a row's class name.
  TStandInRows() {
    for (const auto& row : uZeznawik::ZeznawikRowClasses()) {
      const QString name = row.ClassName;
      uZeznawik::RegisterZeznawikCollectionClass(
          name, [name](TZeznawik* owner, const TIntf<IZezCollection>& col, TKogoDane kogo, bool) {
            return TZeznawikBaseClass::Make<TStandInCollection>(owner, col, kogo, -1, name);
          });
    }
  }
  ~TStandInRows() {
    for (const auto& row : uZeznawik::ZeznawikRowClasses()) uZeznawik::UnregisterZeznawikCollectionClass(row.ClassName);
  }
};

// A controller bound to a model root, with its collections built. Refresh comes before
// CreateCollections2, since collections are made only over a root; a controller without one stays
// empty.
struct TRootController {
  TRootController() : Z(TZeznawikBaseClass::Make<TZeznawik>([] { return CreateZeznawik(); })) {
    Z->Refresh(false, nullptr);
    Z->CreateCollections2();
  }
  ~TRootController() { Z->Free(); }
  TZeznawik* Z;
};

// The section sizes add up to the whole list: 30 + 26 + 22 + 10 + 1 + 2 + 2 + 2 = 95. A new
// creation row changes the total, its section's size, the group sizes and the fixed indexes below.
TEST(ZeznawikController, CollectionsFollowTheRowOrderInTheirSections) {
  // Has to stand before the controller, whose constructor already creates the collections and so
  // needs the rows registered.
  TStandInRows rows;
  TRootController rc;
  TZeznawik* z = rc.Z;
  ASSERT_EQ(z->Collections().size(), 95u);
  EXPECT_EQ(z->PrzychodyPolska.size(), 30u);
  EXPECT_EQ(z->PrzychodyZagranica.size(), 26u);
  EXPECT_EQ(z->Odliczenia.size(), 22u);
  EXPECT_EQ(z->Zaliczki.size(), 10u);
  EXPECT_EQ(z->SkladkiZUS.size(), 1u);
  EXPECT_EQ(z->PodatkiZaplaconeZagranica.size(), 2u);
  EXPECT_EQ(z->ZwolnieniaRyczalt.size(), 2u);
  EXPECT_EQ(z->DaneIdentyfikacyjne.size(), 2u);
  EXPECT_EQ(z->Odliczenia.Title(), QStringLiteral("Odliczenia i ulgi"));
  EXPECT_EQ(z->SkladkiZUS.Title(), QStringLiteral("Składki ZUS / KRUS"));

  // Group sizes in creation order: income at home, abroad, the two
  // deductions without a person, the others, advances, contributions, tax
  // paid abroad, exemption, identification.
  std::vector<std::pair<QString, int>> groups;
  // Names the section of a collection. The section's address is added to its title, so two
  // sections with the same title stay apart. Odliczenia is left out of the search on purpose: its
  // 22 collections fall through to the last line, which splits them into those without a person
  // and the others.
  auto groupOf = [&](TZeznawikCollection* c) -> QString {
    for (auto* s : {&z->PrzychodyPolska, &z->PrzychodyZagranica, &z->Zaliczki, &z->SkladkiZUS,
                    &z->PodatkiZaplaconeZagranica, &z->ZwolnieniaRyczalt, &z->DaneIdentyfikacyjne})
      if (s->Contains(c)) return s->Title() + QString::number(reinterpret_cast<quintptr>(s));
    return c->MenuKogo() == kdUndef ? QStringLiteral("single") : QStringLiteral("odliczenia");
  };
  // Counts runs of neighbours with the same key, not totals. A collection created out of its place
  // would split a run and add an extra size to the result, even though the section totals stayed
  // right.
  for (TZeznawikCollection* c : z->Collections()) {
    const QString g = groupOf(c);
    if (groups.empty() || groups.back().first != g) groups.emplace_back(g, 0);
    ++groups.back().second;
  }
  std::vector<int> sizes;
  for (const auto& g : groups) sizes.push_back(g.second);
  EXPECT_EQ(sizes, (std::vector<int>{30, 26, 2, 20, 10, 1, 2, 2, 2}));

  // Taxpayer before spouse in each row; the first row is employment.
  EXPECT_EQ(z->Collections()[0]->GUID(), QStringLiteral("TZeznawikStosunekPracyCollection"));
  EXPECT_EQ(z->Collections()[0]->MenuKogo(), kdPod);
  EXPECT_EQ(z->Collections()[1]->MenuKogo(), kdMal);
  // The fixed indexes follow from the group sizes: 30 is the first collection abroad, 56 = 30 + 26
  // the first deduction without a person, and 94 the last of the 95.
  EXPECT_EQ(z->Collections()[30]->GUID(), QStringLiteral("TZeznawikStosunekPracyCollection"));
  EXPECT_EQ(z->Collections()[56]->GUID(), QStringLiteral("TUlgaNaDzieciZeznawikCollection"));
  EXPECT_EQ(z->Collections()[94]->GUID(), QStringLiteral("TZeznawikDaneIdentyfikacyjneCollection"));
  // Both persons of a topic share one model collection.
  EXPECT_EQ(z->Collections()[0]->ZezCollection(), z->Collections()[1]->ZezCollection());
  // The comparison above would also hold for two null collections, so the shared one is checked to
  // exist.
  EXPECT_TRUE(z->Collections()[0]->ZezCollection());

  // Refreshes find the advance, contribution, tax-abroad and exemption
  // collections instead of adding them again.
  z->UpdateControls();
  z->UpdateControls();
  EXPECT_EQ(z->Collections().size(), 95u);
  EXPECT_EQ(z->Zaliczki.size(), 10u);
}

// With no class registered, each row still yields its collections, so positions and section types
// hold. The first one shows the pattern: no items, hidden from the menu, but with its type set.
TEST(ZeznawikController, UnregisteredRowsGetPlaceholdersAndWithoutRootNothingIsMade) {
  TRootController rc;
  EXPECT_EQ(rc.Z->Collections().size(), 95u);
  EXPECT_EQ(rc.Z->Collections()[0]->Count(), 0);
  EXPECT_FALSE(rc.Z->Collections()[0]->ShowInMenu());
  EXPECT_EQ(rc.Z->Collections()[0]->CollectionType(), actPrzychodyPolska);

  TControllerHolder bare;
  bare.Z->CreateCollections2();
  EXPECT_TRUE(bare.Z->Collections().empty());
  // A node that is no model root leaves the controller unbound.
  TIntf<TFakeCollection> notRoot(new TFakeCollection);
  bare.Z->AssignIntf(TIntf<IZezNode>(static_cast<IZezCollection*>(notRoot.get())));
  EXPECT_FALSE(bare.Z->ZeznawikIntf());
}

// Counts the tree updates. The exception in the test below comes from an update callback, not from
// this class.
struct TThrowingTree : uZeznawik::IZeznawikTree {
  void UpdateTree() override { ++Updates; }
  void UpdateMenuToRodzajRozliczenia(TDataTransfer_RodzajRozliczenia) override {}
  int Updates = 0;
};
// Depth is the number of BeginUpdate calls less the EndUpdate calls, so zero after a refresh means
// that they were paired.
struct TCountingPanel : uZeznawik::IZeznawikMessagesPanel {
  void BeginUpdate() override { ++Depth; }
  void EndUpdate() override { --Depth; }
  void UpdateMessages() override { ++Shown; }
  int Depth = 0;
  int Shown = 0;
};

// A refresh that succeeds shows the messages once. One that throws must still end the panel's
// update and release the tree lock, but it shows no messages, so Shown stays at 1.
TEST(ZeznawikController, RefreshEndsPanelUpdateAndRestoresTreeLockAlsoOnFailure) {
  TControllerHolder h;
  TThrowingTree tree;
  TCountingPanel panel;
  h.Z->ZeznawikTree = &tree;
  h.Z->MessagesPanel = &panel;
  h.Z->UpdateControls();
  EXPECT_EQ(panel.Depth, 0);
  EXPECT_EQ(panel.Shown, 1);
  EXPECT_EQ(tree.Updates, 1);
  // Only the address matters: it identifies the callback when it is removed again.
  int key = 0;
  h.Z->AddOnUpdate(&key, [](TZeznawikBaseClass*) { throw std::runtime_error("refresh failed"); });
  EXPECT_THROW(h.Z->UpdateControls(), std::runtime_error);
  EXPECT_EQ(panel.Depth, 0);
  EXPECT_EQ(panel.Shown, 1);
  EXPECT_FALSE(h.Z->TreeLockUpdate);
  h.Z->RemoveOnUpdate(&key);
  // The tree and the panel are declared after the controller's holder and are destroyed before it,
  // so the controller must let go of them first.
  h.Z->ZeznawikTree = nullptr;
  h.Z->MessagesPanel = nullptr;
}

// A controller whose frames open on a host window, with stand-in topics
// over model collections it keeps for the test.
struct THostedController : TControllerHolder {
  explicit THostedController(int Side = 300) {
    Host.resize(Side, Side);
    Z->SetOwnerComponent(&Host);
  }
  // A model collection holding one item of each person listed.
  TIntf<TFakeCollection> Model(std::initializer_list<TKogoDane> Items) {
    // NewKogo is set before each Add, because it decides the person of the item about to be added.
    // An empty list gives an empty collection.
    TIntf<TFakeCollection> col(new TFakeCollection);
    for (TKogoDane k : Items) {
      col->NewKogo = k;
      col->Add();
    }
    Models.push_back(col);
    return col;
  }
  // The topic is put into none of the controller's sections; a test that needs it there, such as
  // in SkladkiZUS, adds it itself.
  TStandInCollection* Topic(const TIntf<TFakeCollection>& Col, TKogoDane Kogo = kdPod, QString Guid = {}) {
    return TZeznawikBaseClass::Make<TStandInCollection>(Z, TIntf<IZezCollection>(Col.get()), Kogo, -1,
                                                        std::move(Guid));
  }
  QWidget Host;
  std::vector<TIntf<TFakeCollection>> Models;
};

// Both topics are asked for in a letter case other than their own. The empty one gains an item to
// open a frame for, while the one that has an item keeps its count of 1. An unknown or empty GUID
// opens nothing and returns false.
TEST(ZeznawikController, FrameByGuidIgnoresCaseAndAddsAnItemToAnEmptyCollection) {
  THostedController h;
  auto* a = h.Topic(h.Model({}), kdPod, QStringLiteral("{0A1B-CC}"));
  auto* b = h.Topic(h.Model({kdPod}), kdPod, QStringLiteral("{0A1B-DD}"));
  EXPECT_FALSE(h.Z->CreateFrameByGUID(QStringLiteral("{nothing}")));
  EXPECT_FALSE(h.Z->CreateFrameByGUID(QString()));
  ASSERT_TRUE(h.Z->CreateFrameByGUID(QStringLiteral("{0a1b-cc}")));
  ASSERT_EQ(a->Count(), 1);
  EXPECT_NE(a->Item(0)->ZeznawikFrame(), nullptr);
  ASSERT_TRUE(h.Z->CreateFrameByGUID(QStringLiteral("{0A1B-dd}")));
  EXPECT_EQ(b->Count(), 1);
  EXPECT_NE(b->Item(0)->ZeznawikFrame(), nullptr);
  // Only one top-level topic is on screen.
  EXPECT_EQ(a->Item(0)->ZeznawikFrame(), nullptr);
}

// The texts are UTF-8 and are converted before the call. A MaxLength of -1 leaves the name at full
// length.
struct TImieCase {
  const char* Imie;
  const char* Nazwisko;
  int MaxLength;
  const char* Expected;
};

class ZeznawikImieNazwiskoTest : public ::testing::TestWithParam<TImieCase> {};

TEST_P(ZeznawikImieNazwiskoTest, NameIsTrimmedJoinedAndShortened) {
  const TImieCase& c = GetParam();
  EXPECT_EQ(uZeznawik::FormatImieNazwisko0005710(QString::fromUtf8(c.Imie), QString::fromUtf8(c.Nazwisko), c.MaxLength),
            QString::fromUtf8(c.Expected));
}

// The limit counts the characters of the name alone, not the space, brackets or dots: with 3,
// "Małgorzata" becomes "Mał..." while "Ewa", exactly 3 long, stays whole. A name that is blank
// after trimming gives an empty text without brackets.
INSTANTIATE_TEST_SUITE_P(Names, ZeznawikImieNazwiskoTest,
                         ::testing::Values(TImieCase{" Jan ", " Kowalski", -1, " (Jan Kowalski)"},
                                           TImieCase{"Anna", "", -1, " (Anna)"},
                                           TImieCase{"", "Nowak", -1, " (Nowak)"},
                                           TImieCase{"  ", "", 5, ""},
                                           TImieCase{"Małgorzata", "", 3, " (Mał...)"},
                                           TImieCase{"Ewa", "", 3, " (Ewa)"}));

// Four controls in one frame, tags 10, 20, 30, 40, each bound to a field;
// the focus table moves among them.
struct TFocusFixture {
  // Two model items with two fields each serve the four edits: edits 0 and 1 belong to item 0,
  // edits 2 and 3 to item 1. Even edits are bound to Opis, odd ones to Kwota.
  TFocusFixture() : Col(new TFakeCollection) {
    for (int i = 0; i < 2; ++i) Col->Add();
    C = TZeznawikBaseClass::Make<TStandInCollection>(H.Z, TIntf<IZezCollection>(Col.get()));
    frame = new TStandInFrame(&window);
    window.resize(400, 300);
    frame->resize(400, 300);
    // The tags rise with the index, so in the cases below a step to the next tag is a step to the
    // next index.
    const int tags[] = {10, 20, 30, 40};
    for (int i = 0; i < 4; ++i) {
      auto* e = new QLineEdit(frame);
      e->move(0, 30 * i);
      e->setProperty("Tag", tags[i]);
      edits.push_back(e);
      H.Z->MainControlList.append(e);
      auto* item = static_cast<TStandInItem*>(C->Item(i / 2));
      (i % 2 == 0 ? item->Opis : item->Kwota)->SetZeznawikControl(e);
    }
    // Qt reports hasFocus only within the active window, so the window is shown and activated
    // before a test sets the focus.
    window.show();
    QApplication::setActiveWindow(&window);
  }
  // Uses the same mapping as the constructor: control 3, for instance, is Kwota of item 1. Keep
  // the two in step.
  TFakeField* ModelOf(int i) {
    TFakeItem* m = Col->Items[static_cast<std::size_t>(i / 2)].get();
    return i % 2 == 0 ? static_cast<TFakeField*>(m->Opis.get()) : static_cast<TFakeField*>(m->Kwota.get());
  }
  // The focus may arrive only after the window's activation has been processed, so this waits up
  // to two seconds and returns false if it never comes.
  bool FocusOn(int i) {
    edits[static_cast<std::size_t>(i)]->setFocus();
    return QTest::qWaitFor([&] { return edits[static_cast<std::size_t>(i)]->hasFocus(); }, 2000);
  }
  int Focused() const {
    for (std::size_t i = 0; i < edits.size(); ++i)
      if (edits[i]->hasFocus()) return static_cast<int>(i);
    return -1;
  }
  TControllerHolder H;
  TIntf<TFakeCollection> Col;
  TStandInCollection* C;
  QWidget window;
  TStandInFrame* frame;
  std::vector<QLineEdit*> edits;
};

struct TFocusCase {
  const char* Name;
  int From;       // index focused first
  bool Forward;
  int Tag;        // FocusNextControl's tag (forward only)
  std::vector<int> Skipped;  // result or read-only controls
  int Expected;
};

class ZeznawikFocusTest : public ::testing::TestWithParam<TFocusCase> {};

TEST_P(ZeznawikFocusTest, FocusMovesByTagPastResultAndReadOnlyFields) {
  const TFocusCase& c = GetParam();
  TFocusFixture fx;
  for (int i : c.Skipped) {
    // The index picks the reason for skipping: odd controls become results and even ones
    // read-only, so a list such as {1, 2} covers both.
    if (i % 2) fx.ModelOf(i)->IsResult = true;
    else fx.ModelOf(i)->ReadOnly = true;
  }
  ASSERT_TRUE(fx.FocusOn(c.From));
  if (c.Forward) fx.H.Z->FocusNextControl(c.Tag);
  else fx.H.Z->FocusPrevControl();
  ASSERT_TRUE(QTest::qWaitFor([&] { return fx.Focused() == c.Expected; }, 2000)) << fx.Focused();
  // The flag must not stay set after the move, including when no other control could take the
  // focus.
  EXPECT_FALSE(fx.H.Z->FocusingControl);
}

// With tag -1 the search starts from the focused control. A given tag replaces that start: 25
// leads to tag 30, index 2, although index 0 has the focus, and 99 lies above all tags, so the
// search wraps to index 0.
INSTANTIATE_TEST_SUITE_P(
    Moves, ZeznawikFocusTest,
    ::testing::Values(TFocusCase{"Next", 0, true, -1, {}, 1}, TFocusCase{"NextWrapsToLowestTag", 3, true, -1, {}, 0},
                      TFocusCase{"NextPassesReadOnly", 1, true, -1, {2}, 3},
                      TFocusCase{"NextPassesResultAndWraps", 2, true, -1, {3}, 0},
                      TFocusCase{"NextAfterGivenTag", 0, true, 25, {}, 2},
                      TFocusCase{"NextAfterHighestTagGoesFirst", 2, true, 99, {}, 0},
                      TFocusCase{"Prev", 2, false, -1, {}, 1},
                      TFocusCase{"PrevWrapsToHighestTag", 0, false, -1, {}, 3},
                      TFocusCase{"PrevPassesResult", 3, false, -1, {1, 2}, 0},
                      // Every other control is read-only or a result: one
                      // pass, and the focus stays where it was.
                      TFocusCase{"AllOthersSkippedStays", 0, true, -1, {1, 2, 3}, 0},
                      TFocusCase{"AllSkippedStays", 1, true, -1, {0, 1, 2, 3}, 1}),
    [](const ::testing::TestParamInfo<TFocusCase>& i) { return std::string(i.param.Name); });

TEST(ZeznawikController, FocusedFieldAndControlOutsideAFrame) {
  TFocusFixture fx;
  ASSERT_TRUE(fx.FocusOn(2));
  // Edit 2 is bound to Opis of item 1, since 2 / 2 = 1 and 2 is even.
  auto* item = static_cast<TStandInItem*>(fx.C->Item(1));
  EXPECT_EQ(fx.H.Z->FocusedField(), item->Opis);
  // A child of the window but not of a questionnaire frame, so it counts as neither visible nor
  // enabled, whatever its own widget state.
  QLineEdit loose(&fx.window);
  EXPECT_FALSE(fx.H.Z->IsControlVisible(&loose));
  EXPECT_FALSE(fx.H.Z->IsControlEnabled(&loose));
  fx.edits[3]->setEnabled(false);
  EXPECT_FALSE(fx.H.Z->IsControlEnabled(fx.edits[3]));
  EXPECT_TRUE(fx.H.Z->IsControlEnabled(fx.edits[2]));
}

TEST(ZeznawikController, TimersRunOnTheNextTurnAndStopWhenDropped) {
  THostedController h;
  // Without snapshots each undo step only moves the index one back.
  const auto undos = [&] { return -h.Z->RedoUndoIndex(); };
  h.Z->UndoTimer();
  h.Z->UndoTimer();  // restarted: still one run
  // Nothing has run yet, because the event loop has not turned since the timer was started.
  EXPECT_EQ(undos(), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return undos() == 1; }, 2000));
  // Gives a second run the time to happen, so that the next check proves the restart replaced the
  // first timer.
  QTest::qWait(20);
  EXPECT_EQ(undos(), 1);
  h.Z->UndoTimer();
  h.Z->DisableTimers();
  QTest::qWait(20);
  EXPECT_EQ(undos(), 1);
  EXPECT_FALSE(h.Z->IsTimersEnabled());

  // The deferred opening of a tax-paid-abroad item opens that person's
  // first item.
  auto* mal = h.Topic(h.Model({kdMal}), kdMal);
  // The deferred opening looks for the person's topic in this section, so the topic has to be
  // listed there first.
  h.Z->PodatkiZaplaconeZagranica.push_back(mal);
  h.Z->OpenPodatekZaplaconyZaGranicaDeferred(kdMal);
  EXPECT_EQ(mal->Item(0)->ZeznawikFrame(), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return mal->Item(0)->ZeznawikFrame() != nullptr; }, 2000));
  // The frame is closed first, so that finding none at the end proves the stopped timer did not
  // open it again.
  mal->Item(0)->DestroyFrame();
  h.Z->OpenPodatekZaplaconyZaGranicaDeferred(kdMal);
  h.Z->StopOpenPodatekZaplaconyZaGranicaTimer();
  QTest::qWait(20);
  EXPECT_EQ(mal->Item(0)->ZeznawikFrame(), nullptr);
}

// A temporary item over a shared collection's node, owned by another
// topic's item; it records what it was made with.
struct TTemporaryItems {
  // The registered callback writes into this object through its captured pointer, so the
  // registration must not outlive it; the destructor removes it.
  explicit TTemporaryItems(const QString& pName) : Name(pName) {
    uZeznawik::RegisterZeznawikTemporaryItemClass(Name, [this](const uZeznawik::TZeznawikTemporaryItemArgs& a) {
      Args = a;
      auto* item = TZeznawikBaseClass::Make<TStandInItem>(a.OwnerItem, a.Node);
      item->OnFree = [this](TZeznawikItem*) { ++Freed; };
      Made = item;
      return item;
    });
  }
  ~TTemporaryItems() { uZeznawik::UnregisterZeznawikTemporaryItemClass(Name); }
  QString Name;
  uZeznawik::TZeznawikTemporaryItemArgs Args;
  // Points to an item that is freed when the modal form closes. After that, rely on Args and Freed
  // and do not dereference it.
  TZeznawikItem* Made = nullptr;
  int Freed = 0;
};

// Closes the modal form the next temporary item opens, noting that it
// was shown with the item's frame.
void CloseNextModal(bool& shown) {
  // Has to be called before the form is opened, because the opening call blocks until the form
  // closes; the timer fires inside the form's own event loop. The flag is captured by reference
  // and must still exist then. If no modal form is active, it stays false.
  QTimer::singleShot(20, [&shown] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      shown = w->findChild<TZeznawikBaseFrame*>() != nullptr;
      w->close();
    }
  });
}

// The contributions item (added to an empty collection) and the owner
// person's tax-paid-abroad item open in a modal form through a temporary
// item that is freed when the form closes.
TEST(ZeznawikController, SharedItemsOpenInAModalFormForAnotherTopicsItem) {
  THostedController h;
  // The owner belongs to kdMal, which later decides whose tax-paid-abroad item is opened.
  TZeznawikItem* owner = h.Topic(h.Model({kdMal}), kdMal)->Item(0);

  auto* skladki = h.Topic(h.Model({}), kdUndef);
  h.Z->SkladkiZUS.push_back(skladki);
  {
    TTemporaryItems temp(QStringLiteral("TZeznawikSkladkiZUSItem"));
    bool shown = false;
    CloseNextModal(shown);
    h.Z->ShowSkladkiZUS(owner, uZeznawik::TSkladkiZUSFocusType::Liniowka);
    EXPECT_TRUE(shown);
    ASSERT_EQ(skladki->Count(), 1);
    // The temporary item works on the shared item's own model node, not on a node of its own.
    EXPECT_EQ(temp.Args.Node, skladki->Item(0)->ZezNode());
    EXPECT_EQ(temp.Args.OwnerItem, owner);
    EXPECT_EQ(temp.Args.FocusType, uZeznawik::TSkladkiZUSFocusType::Liniowka);
    EXPECT_EQ(temp.Freed, 1);
    EXPECT_FALSE(h.Z->TreeLockUpdate);
  }

  // One model collection holds an item of each person, and each of the two topics below stands for
  // one of them.
  const TIntf<TFakeCollection> abroad = h.Model({kdPod, kdMal});
  for (TKogoDane k : {kdPod, kdMal}) h.Z->PodatkiZaplaconeZagranica.push_back(h.Topic(abroad, k));
  TTemporaryItems temp(QStringLiteral("TZeznawikPodatekZaplaconyZaGranicaItem"));
  bool shown = false;
  CloseNextModal(shown);
  h.Z->ShowPodatekZaplaconyZagranica(owner, QStringLiteral("Niemcy"), true);
  EXPECT_TRUE(shown);
  // Index 1 is the kdMal topic, as the loop added kdPod first; it is chosen because the owner item
  // is of that person.
  EXPECT_EQ(temp.Args.Node, h.Z->PodatkiZaplaconeZagranica[1]->Item(0)->ZezNode());
  EXPECT_EQ(temp.Args.Kraj, QStringLiteral("Niemcy"));
  EXPECT_TRUE(temp.Args.Liniowy);
  EXPECT_EQ(temp.Freed, 1);
  // Without an owner item nothing opens.
  h.Z->ShowPodatekZaplaconyZagranica(nullptr, QString(), false);
  EXPECT_EQ(temp.Freed, 1);
}

// A questionnaire edit with a sum editor and a note.
class TActionsEdit : public QLineEdit, public uZeznawik::IZeznawikControlActions {
 public:
  using QLineEdit::QLineEdit;
  bool SumatorAvailable() override { return HasSum; }
  void OpenSumator() override { ++Sums; }
  void OpenNote() override {
    // Throws before counting, so a failed call leaves Notes unchanged.
    if (Fails) throw std::runtime_error("note");
    ++Notes;
  }
  bool HasSum = false, Fails = false;
  int Sums = 0, Notes = 0;
};

TEST(ZeznawikController, TheLastFocusedControlLosesFocusAndOpensItsSumAndNote) {
  TControllerHolder h;
  QWidget window;
  auto* edit = new TActionsEdit(&window);
  auto* other = new QLineEdit(&window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
  h.Z->LastFocusedControl = edit;
  h.Z->KillFocusControl();
  EXPECT_FALSE(edit->hasFocus());
  (void)other;

  // Taking the focus away does not clear LastFocusedControl, so the sum and the note can still be
  // opened for that edit.
  h.Z->OpenSumatorOnFocusedControl();
  EXPECT_EQ(edit->Sums, 0);  // no sum button
  edit->HasSum = true;
  h.Z->OpenSumatorOnFocusedControl();
  h.Z->OpenNoteOnFocusedControl();
  EXPECT_EQ(edit->Sums, 1);
  EXPECT_EQ(edit->Notes, 1);
  edit->Fails = true;
  h.Z->OpenNoteOnFocusedControl();  // forgotten, not raised
  EXPECT_EQ(h.Z->LastFocusedControl, nullptr);
}

// Frames join the controller's frame list while bound and grow with the
// user's font size.
TEST(ZeznawikController, FramesJoinTheFrameListAndScaleWithTheFontSize) {
  THostedController h(600);
  auto* c = h.Topic(h.Model({kdPod, kdPod}));
  c->Item(0)->CreateFrame(nullptr);
  TZeznawikBaseFrame* normal = c->Item(0)->ZeznawikFrame();
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(normal->height(), 40);
  // Set between the two frames, so that only the second is created with it: its height becomes 40
  // * 1.5 = 60.
  h.Z->UserFontSize = 1.5f;
  c->Item(1)->CreateFrame(nullptr);
  TZeznawikBaseFrame* large = c->Item(1)->ZeznawikFrame();
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(large->height(), 60);
  EXPECT_EQ(h.Z->ZeznawikFrameList(), (QList<TZeznawikBaseFrame*>{normal, large}));
  c->Item(0)->DestroyFrame();
  EXPECT_EQ(h.Z->ZeznawikFrameList(), QList<TZeznawikBaseFrame*>{large});

  QWidget parent;
  parent.setGeometry(10, 20, 100, 50);
  auto* child = new QWidget(&parent);
  child->setGeometry(4, 6, 20, 10);
  // Position and size are both scaled, for the widget and its child, and halves round up: x 10 *
  // 1.25 = 12.5 gives 13, height 50 * 1.25 = 62.5 gives 63, and the child's y 6 * 1.25 = 7.5 gives
  // 8.
  ScaleByFontSize(&parent, 1.25f);
  EXPECT_EQ(parent.geometry(), QRect(13, 25, 125, 63));
  EXPECT_EQ(child->geometry(), QRect(5, 8, 25, 13));
}

}  // namespace uZeznawik_test
