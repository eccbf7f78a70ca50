/*
 * Runs the forms tree against real settlement documents and checks its lines, its menus and the
 * changes it makes to the collections. A typical test opens a settlement, adds forms, calls
 * UpdateTree and lets the timers settle before it acts. Deleting, switching and moving are queued
 * first and then carried out by a RunPending call, which lets a test look at the state in between.
 * The host and the message-box script stand in for the main window and the user's answers, and
 * record what was asked.
 */
#include "document/UFormulStructure.h"
#include "formview/tree/tests/FormulTreeTesting.h"
#include "formview/uFormulSettings.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace uFormulTree_test {

using namespace dokumenty;
using namespace formtree_test;

namespace {

// `host` is declared before `tree` so that the tree, which was given its address, is destroyed
// first.
class FormulTreeTest : public ::testing::Test {
 protected:
  void Open(TDataTransfer_RodzajRozliczenia kind) {
    NewSettlement(host, kind);
    // The settlement is in the host before the tree is built. Without a parent widget the
    // unique_ptr is the tree's only owner.
    tree = std::make_unique<TFormulTree>(nullptr, &host);
    tree->resize(300, 600);
  }
  TRozliczenie& R() { return *host.Settlement; }
  TPIT37* Pit37(TKogoDanePIT kogo = kogo_podatnika) { return R().PIT37Collection()->Add(kogo); }

  TTestHost host;
  std::unique_ptr<TFormulTree> tree;
};

// --- the tree by settlement kind ----------------------------------------------------------------------

struct KindCase {
  const char* what;
  TDataTransfer_RodzajRozliczenia kind;
  // Whether the lines are expected under a taxpayer's and a spouse's heading.
  bool groups;
};

class FormulTreeKinds : public FormulTreeTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(FormulTreeKinds, GroupsOnlyWhenTheSpousesSettleSeparately) {
  const KindCase& c = GetParam();
  Open(c.kind);
  TPIT37* pod = Pit37();
  pod->PITOCollection->Add(kogo_podatnika);
  if (c.groups) R().PIT36Collection()->Add(kogo_malzonka);
  int updates = 0;
  tree->OnFormulTreeUpdate = [&](TFormulTree*) { ++updates; };
  tree->UpdateTree();
  Settle(*tree);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(tree->FormulTreeType(), fttWspolnie);
  EXPECT_EQ(tree->AddFormulRectangleMalzonek()->isHidden(), !c.groups) << c.what;
  const QString p37 = pod->FormulName().Name, po = pod->PITOCollection->Get(0)->FormulName().Name;
  const QString p36 = c.groups ? R().PIT36Collection()->Get(0)->FormulName().Name : QString();
  if (c.groups) {
    // Lines indents by two spaces a level: heading 0, return 2, annex 4. Without headings
    // everything moves up a level and the annex stands at 2.
    EXPECT_EQ(Lines(*tree), (QStringList{u"Formularze podatnika"_qs, u"  "_qs + p37, u"    "_qs + po,
                                         u"Formularze małżonka"_qs, u"  "_qs + p36}));
    EXPECT_NE(tree->TreeViewItemPodatnika(), nullptr);
    EXPECT_EQ(tree->AddFormulLabel()->property("caption").toString(), u"Dodaj nowy formularz\r\npodatnika");
  } else {
    EXPECT_EQ(Lines(*tree), (QStringList{p37, u"  "_qs + po}));
    EXPECT_EQ(tree->TreeViewItemPodatnika(), nullptr);
    EXPECT_EQ(tree->AddFormulLabel()->property("caption").toString(), u"Dodaj nowy formularz");
  }
  // An annex is found although it is nested below its return; a null form is reported as absent,
  // not as a match.
  EXPECT_TRUE(tree->FormulExistsInTreeView(nullptr, pod->PITOCollection->Get(0)));
  EXPECT_FALSE(tree->FormulExistsInTreeView(nullptr, nullptr));
}

INSTANTIATE_TEST_SUITE_P(Table, FormulTreeKinds,
                         ::testing::Values(KindCase{"individual", rrPodatnika, false},
                                           KindCase{"joint", rrMalzonkowRazem, false},
                                           KindCase{"separate", rrMalzonkowOsobno, true}));

TEST_F(FormulTreeTest, WithoutASettlementTheTreeIsEmpty) {
  // Open is left out on purpose: host.Settlement stays null, so Rozliczenie() gives the tree
  // nothing to list.
  tree = std::make_unique<TFormulTree>(nullptr, &host);
  tree->UpdateTree();
  Settle(*tree);
  EXPECT_EQ(tree->TreeView()->GlobalCount(), 0);
  EXPECT_TRUE(tree->AddFormulRectangleMalzonek()->isHidden());
}

TEST_F(FormulTreeTest, CollapsedGroupsAndDocumentsSurviveARebuild) {
  Open(rrMalzonkowOsobno);
  TPIT37* pod = Pit37();
  pod->PITOCollection->Add(kogo_podatnika);
  R().PIT37Collection()->Add(kogo_malzonka);
  tree->UpdateTree();
  Settle(*tree);
  tree->TreeViewItemMalzonek()->SetIsExpanded(false);
  tree->ItemOf(pod)->SetIsExpanded(false);
  tree->UpdateTree();
  Settle(*tree);
  // The list names the heading that was folded, and the folded return is not in it: its state is
  // kept in its own TreeViewExpanded, checked below.
  EXPECT_EQ(tree->ExpandedItemsList(), QStringList{u"Formularze małżonka"_qs});
  EXPECT_FALSE(tree->TreeViewItemMalzonek()->IsExpanded());
  EXPECT_TRUE(tree->TreeViewItemPodatnika()->IsExpanded());
  EXPECT_FALSE(pod->TreeViewExpanded);
  EXPECT_FALSE(tree->ItemOf(pod)->IsExpanded());
  // Selecting a document of the collapsed group opens it again.
  tree->SelectFormul(R().PIT37Collection()->Get(1));
  EXPECT_TRUE(tree->TreeViewItemMalzonek()->IsExpanded());
  EXPECT_EQ(static_cast<TFormulTreeViewItem*>(tree->TreeView()->Selected())->PITFormul(), R().PIT37Collection()->Get(1));
}

TEST_F(FormulTreeTest, ADocumentFreedOutsideTheTreeIsLeftAloneByTheNextRebuild) {
  Open(rrPodatnika);
  TPIT37* pod = Pit37();
  pod->PITOCollection->Add(kogo_podatnika);
  tree->UpdateTree();
  Settle(*tree);
  tree->ItemOf(pod)->SetIsExpanded(false);
  // The annex goes by its collection, not by the tree: the rebuild must not
  // write the old item's state into the freed document.
  pod->PITOCollection->Delete(pod->PITOCollection->Get(0));
  tree->UpdateTree();
  Settle(*tree);
  EXPECT_FALSE(pod->TreeViewExpanded);
  EXPECT_EQ(pod->PITOCollection->Count(), 0);
  EXPECT_NE(tree->ItemOf(pod), nullptr);
}

TEST_F(FormulTreeTest, TheHeaderLinkOpensTheSixLegalTexts) {
  Open(rrPodatnika);
  tree->show();
  QTest::mouseClick(tree->LabelJakiFormularz(), Qt::LeftButton);
  EXPECT_EQ(host.HelpTitle, u"Jaki formularz wybrać?");
  // The ids come as one string with CRLF between them. The count and both ends are compared, so
  // the order of the four in the middle is left open.
  const QStringList ids = host.HelpIds.split(u"\r\n"_qs);
  ASSERT_EQ(ids.size(), 6);
  EXPECT_EQ(ids.first(), u"{7FE5C7B3-5C14-4098-845E-D4DC8F759DFD}");
  EXPECT_EQ(ids.last(), u"{4F681274-AD21-411e-B13C-C185376CEF76}");
}

struct ColourCase {
  const char* what;
  bool setting;
  TMessageTypeEnum highest;
  quint32 colour;
};

class FormulTreeColours : public FormulTreeTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(FormulTreeColours, ItemsTakeTheColourOfTheirMostSevereMessageWhenAsked) {
  const ColourCase& c = GetParam();
  // Registered by address, so it has to outlive its use; the last line unregisters it before it
  // goes out of scope, while the tree lives on in the fixture.
  TFormulSettings settings;
  settings.ColorTreeViewOnHigestError = c.setting;
  SetComponentsFormulSettings(&settings);
  Open(rrPodatnika);
  TPIT37* pod = Pit37();
  tree->UpdateTree();
  // Set only after the tree is built: UpdateErrorColorItems has to fetch the new severity and
  // recolour the existing item.
  host.Highest = c.highest;
  tree->UpdateErrorColorItems();
  EXPECT_EQ(tree->ItemOf(pod)->ErrorColor(), c.colour) << c.what;
  SetComponentsFormulSettings(nullptr);
}

// Information counts as no message and gets the same green. The error row takes its colour from
// GetMessageTypeBackgroundFieldColor, so a changed palette does not break it.
INSTANTIATE_TEST_SUITE_P(
    Table, FormulTreeColours,
    ::testing::Values(ColourCase{"setting off", false, TMessageTypeEnum::mteHigh, 0u},
                      ColourCase{"no message", true, TMessageTypeEnum::mteNull, 0xFFE4FBE4u},
                      ColourCase{"information only", true, TMessageTypeEnum::mteInfo, 0xFFE4FBE4u},
                      ColourCase{"an error", true, TMessageTypeEnum::mteHigh,
                                 GetMessageTypeBackgroundFieldColor(TMessageTypeEnum::mteHigh)}));

// While coloured, an item showing its buttons takes presses on its whole
// surface: near the left edge of its contents a press folds or unfolds an
// item with children, elsewhere it is the item's click; without the
// colouring presses reach the item's own parts.
TEST_F(FormulTreeTest, AColouredItemWithButtonsTogglesNearItsLeftEdgeAndClicksElsewhere) {
  TFormulSettings settings;
  SetComponentsFormulSettings(&settings);
  // An ASSERT leaves the test at once, so the reset is tied to the scope. Being declared after
  // `settings`, the guard runs before that object is gone.
  auto restore = qScopeGuard([] { SetComponentsFormulSettings(nullptr); });
  Open(rrPodatnika);
  TPIT37* pod = Pit37();
  pod->PITOCollection->Add(kogo_podatnika);
  tree->UpdateTree();
  tree->show();
  Settle(*tree);
  std::vector<TFormulTreeViewItem*> clicked;
  tree->OnItemClick = [&](TFormulTreeViewItem* i) { clicked.push_back(i); };
  TFormulTreeViewItem* parent = tree->ItemOf(pod);
  TFormulTreeViewItem* leaf = tree->ItemOf(pod->PITOCollection->Get(0));
  ASSERT_TRUE(parent && leaf);
  for (TFormulTreeViewItem* i : {parent, leaf}) {
    // Selecting an item brings up its buttons. With the setting off they still leave the surface
    // inactive, and a point near the left edge must not belong to it.
    tree->TreeView()->SetSelected(i);
    Settle(*tree);
    ASSERT_FALSE(i->DeleteButton()->isHidden());
    EXPECT_FALSE(i->StyleSpeedButtonHitTest()) << "setting off";
    EXPECT_NE(i->childAt(i->LeftMargin() + 5, 5), i->StyleSpeedButton());
  }

  settings.ColorTreeViewOnHigestError = true;
  tree->UpdateErrorColorItems();
  tree->TreeView()->SetSelected(parent);
  Settle(*tree);
  ASSERT_TRUE(parent->StyleSpeedButtonHitTest());
  EXPECT_EQ(parent->StyleSpeedButton()->geometry(), parent->rect());
  // One point on each side of the folding zone's border. With a left margin of 20 they lie at x =
  // 39 and x = 80; the border itself may be anywhere between.
  const QPoint nearLeft(parent->LeftMargin() + 19, 5), further(parent->LeftMargin() + 60, 5);
  EXPECT_EQ(parent->childAt(further), parent->StyleSpeedButton());
  const QPoint onDelete = parent->DeleteButton()->geometry().center();
  // The surface covers the whole item, yet the delete button must stay above it; childAt may
  // answer with the button or with something inside it.
  EXPECT_TRUE(parent->DeleteButton()->isAncestorOf(parent->childAt(onDelete)) ||
              parent->childAt(onDelete) == parent->DeleteButton());

  ASSERT_TRUE(parent->IsExpanded());
  // A press alone is enough, no release is sent. Folding must not count as a click as well, hence
  // the empty list.
  QTest::mousePress(parent->StyleSpeedButton(), Qt::LeftButton, {}, nearLeft);
  EXPECT_FALSE(parent->IsExpanded());
  EXPECT_TRUE(clicked.empty());
  QTest::mousePress(parent->StyleSpeedButton(), Qt::LeftButton, {}, nearLeft);
  EXPECT_TRUE(parent->IsExpanded());
  QTest::mousePress(parent->StyleSpeedButton(), Qt::LeftButton, {}, further);
  EXPECT_EQ(clicked, std::vector<TFormulTreeViewItem*>{parent});
  EXPECT_TRUE(parent->IsExpanded());

  // An item without children only clicks, wherever pressed.
  Settle(*tree);
  tree->TreeView()->SetSelected(leaf);
  Settle(*tree);
  ASSERT_TRUE(leaf->StyleSpeedButtonHitTest());
  EXPECT_FALSE(parent->StyleSpeedButtonHitTest()) << "its buttons are hidden again";
  // Nearer the margin than the point that folded the parent; a leaf has nothing to fold, so the
  // press is its click.
  QTest::mousePress(leaf->StyleSpeedButton(), Qt::LeftButton, {}, QPoint(leaf->LeftMargin() + 2, 5));
  EXPECT_EQ(clicked.back(), leaf);
}

// --- the add menu -------------------------------------------------------------------------------------

TEST_F(FormulTreeTest, TheFormsMenuFollowsTheStructureWithItsTwoSeparatorsOnce) {
  Open(rrPodatnika);
  tree->UpdateTree();
  Settle(*tree);
  tree->OpenAddMenu();
  ASSERT_TRUE(tree->FormulMenu()->IsOpen());
  const QStringList captions = Captions(*tree->FormulMenu());
  const qsizetype op = captions.indexOf(u"[Oświadczenie]"_qs);
  const qsizetype payer = captions.indexOf(u"[Formularze od płatnika]"_qs);
  // Must hold before the look-ups below: with a missing separator, -1 + 1 = 0 would read the first
  // caption.
  ASSERT_GE(op, 0);
  ASSERT_GE(payer, 0);
  EXPECT_EQ(captions.count(u"[Oświadczenie]"_qs), 1);
  EXPECT_EQ(captions.count(u"[Formularze od płatnika]"_qs), 1);
  EXPECT_EQ(captions.value(op + 1), u"PIT-OP");
  EXPECT_EQ(captions.value(payer + 1), u"PIT-11 (przychody z Polski)");
  EXPECT_EQ(captions.first(), u"PIT-37");
  // A second click on the same button closes it.
  tree->OpenAddMenu();
  EXPECT_FALSE(tree->FormulMenu()->IsOpen());
}

TEST_F(FormulTreeTest, ASecondAnnexIsOfferedAsAnotherAndAddsOnClick) {
  Open(rrPodatnika);
  TPIT37* pod = Pit37();
  pod->PITOCollection->Add(kogo_podatnika);
  tree->UpdateTree();
  Settle(*tree);
  TFormulTreeViewItem* item = tree->ItemOf(pod);
  // The add button of a return's line opens a menu for that return, here offering its annexes.
  tree->AddFormulClick(item->AddButton(), item);
  TFormulMenuItem* another = nullptr;
  for (TFormulMenuItem* i : tree->FormulMenu()->Items()) {
    // Matched by collection because the caption carries an ending that is only checked afterwards.
    if (i->PITFormulCollection == pod->PITOCollection) another = i;
  }
  ASSERT_NE(another, nullptr);
  EXPECT_TRUE(another->Text().endsWith(u" kolejny")) << another->Text().toStdString();
  EXPECT_FALSE(another->Checked());
  another->ItemClick();
  EXPECT_FALSE(tree->FormulMenu()->IsOpen());
  EXPECT_EQ(pod->PITOCollection->Count(), 2);
  EXPECT_EQ(Lines(*tree).count(u"  "_qs + pod->PITOCollection->Get(1)->FormulName().Name), 2);
  EXPECT_EQ(host.Locks, host.Unlocks);
}

TEST_F(FormulTreeTest, AFormThatCannotBeAddedAgainIsCheckedAndDisabled) {
  Open(rrPodatnika);
  Pit37();
  tree->UpdateTree();
  Settle(*tree);
  tree->OpenAddMenu();
  TFormulMenuItem* p37 = MenuItem(*tree->FormulMenu(), u"PIT-37"_qs);
  ASSERT_NE(p37, nullptr);
  // The structure is built afresh from the settlement and the menu is compared with it, so the
  // test follows its rules instead of fixing the outcome. A form that is disabled and exists
  // already is checked; its item is nonetheless enabled when ChangeFormulEnabled holds.
  TFormulStructureArray s;
  BuildFormulStructure(&R(), nullptr, s);
  const TFormulStructure* entry = nullptr;
  for (const TFormulStructure& e : s[0].SubFormuls) {
    if (e.FormulCollection == R().PIT37Collection()) entry = &e;
  }
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(p37->Checked(), !entry->Enabled && entry->AlreadyExists);
  EXPECT_EQ(p37->isEnabled(), entry->Enabled || p37->ChangeFormulEnabled());
}

struct PaperCase {
  const char* what;
  // What the host's dialog returns: 0 for cancel, 1 for PIT-40A, 2 for PIT-11A.
  int answer;
  int added;
  // The field that crosses out the form not chosen; unused when nothing is added.
  const char* struck;
};

class FormulTreePIT40A : public FormulTreeTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(FormulTreePIT40A, TheChoiceDialogDecidesAndStrikesOut) {
  const PaperCase& c = GetParam();
  Open(rrPodatnika);
  tree->UpdateTree();
  Settle(*tree);
  tree->OpenAddMenu();
  TFormulMenuItem* item = nullptr;
  for (TFormulMenuItem* i : tree->FormulMenu()->Items()) {
    if (i->PITFormulCollection == R().PIT40A11ACollection()) item = i;
  }
  ASSERT_NE(item, nullptr);
  host.DialogAnswer = c.answer;
  // The count before the click is also the index of the form about to be appended: with none there
  // the new one is number 0.
  const int before = R().PIT40A11ACollection()->Count();
  item->ItemClick();
  EXPECT_EQ(host.DialogShown, 1);
  EXPECT_EQ(R().PIT40A11ACollection()->Count() - before, c.added) << c.what;
  if (c.added == 0) {
    EXPECT_TRUE(host.Zeznawik.empty());
    return;
  }
  ASSERT_EQ(host.Zeznawik.size(), 1u);
  EXPECT_EQ(host.Zeznawik[0].first, TZeznawikFormulType::fwtPIT40);
  IDataTransferForm* form = R().PIT40A11ACollection()->GetFormul(before)->DataTransferForm().get();
  EXPECT_TRUE(IsFieldChecked(form, QString::fromUtf8(c.struck))) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormulTreePIT40A,
    ::testing::Values(PaperCase{"cancel adds nothing", 0, 0, ""},
                      PaperCase{"PIT-40A chosen", 1, 1, "PIT40A11A.PIT40A11A_SkresleniePIT11A.Logiczny"},
                      PaperCase{"PIT-11A chosen", 2, 1, "PIT40A11A.PIT40A11A_SkresleniePIT40A.Logiczny"}));

TEST_F(FormulTreeTest, AnInformationFormShowsTheQuestionnaireOnIt) {
  Open(rrPodatnika);
  tree->UpdateTree();
  Settle(*tree);
  tree->OpenAddMenu();
  TFormulMenuItem* pit11 = MenuItem(*tree->FormulMenu(), u"PIT-11 (przychody z Polski)"_qs);
  ASSERT_NE(pit11, nullptr);
  pit11->ItemClick();
  EXPECT_EQ(R().PIT11Collection()->Count(), 1);
  ASSERT_EQ(host.Zeznawik.size(), 1u);
  EXPECT_EQ(host.Zeznawik[0].first, TZeznawikFormulType::fwtPIT11);
  EXPECT_EQ(host.Zeznawik[0].second, kogo_podatnika);
}

// --- deleting -----------------------------------------------------------------------------------------

struct DeleteCase {
  const char* what;
  bool saved;
  // The button pressed in the message box; an empty text closes it without an answer.
  const char* answer;
  int questions;
  bool deleted;
};

class FormulTreeDelete : public FormulTreeTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(FormulTreeDelete, AsksOnlyForSavedDocuments) {
  const DeleteCase& c = GetParam();
  Open(rrPodatnika);
  TPIT37* pod = Pit37();
  TPITO* annex = pod->PITOCollection->Add(kogo_podatnika);
  // Filling a text field ends the document's new state, which is what makes the deletion ask.
  if (c.saved) {
    TIntf<IDataTransferItem> box = document_test::TextItem(annex->DataTransferForm().get());
    ASSERT_TRUE(box);
    box->SetAsText(u"Kowalski"_qs);
    ASSERT_FALSE(annex->GetIsNew());
  }
  tree->UpdateTree();
  Settle(*tree);
  // Has to exist before DeleteClick, which puts its question while it runs.
  TMessageBoxScript script;
  script.Answer(QString::fromUtf8(c.answer));
  tree->DeleteClick(tree->ItemOf(annex));
  ASSERT_EQ(script.Requests().size(), c.questions) << c.what;
  if (c.questions) {
    EXPECT_EQ(script.Requests()[0].Text, u"Usunąć wybrany formularz?");
    EXPECT_EQ(script.Requests()[0].Buttons, (QStringList{u"Tak"_qs, u"Nie"_qs}));
    EXPECT_EQ(script.Requests()[0].Title, u"Zeznawik PIT 2017");
  }
  // DeleteClick only starts the timer. RunPendingDelete does the work without waiting, and after a
  // refusal there is nothing pending for it to do.
  EXPECT_EQ(tree->DeleteItemTimer()->isActive(), c.deleted);
  tree->RunPendingDelete();
  EXPECT_EQ(pod->PITOCollection->Count(), c.deleted ? 0 : 1) << c.what;
  EXPECT_EQ(tree->ItemOf(annex) == nullptr, c.deleted);
  EXPECT_EQ(host.Locks, host.Unlocks);
  EXPECT_EQ(host.Refreshes, c.deleted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, FormulTreeDelete,
                         ::testing::Values(DeleteCase{"never saved", false, "", 0, true},
                                           DeleteCase{"saved, confirmed", true, "Tak", 1, true},
                                           DeleteCase{"saved, refused", true, "Nie", 1, false},
                                           DeleteCase{"saved, closed", true, "", 1, false}));

// --- switching ----------------------------------------------------------------------------------------

TEST_F(FormulTreeTest, ACancelledSwitchChangesNothingAndAnAcceptedOneSwitches) {
  Open(rrPodatnika);
  TPIT37* pod = Pit37();
  tree->UpdateTree();
  Settle(*tree);
  const int states = int(R().UndoRedoStates().size());
  bool allow = false;
  TPITFormul* asked = nullptr;
  // `a` is the tree's question whether to go on; the handler answers by writing to it.
  tree->OnFormulSkalaChange = [&](QObject*, TPITFormul* f, bool& a) {
    asked = f;
    a = allow;
  };
  tree->ChangeSkalaClick(pod);
  EXPECT_TRUE(tree->SkalaChangeTimer()->isActive());
  tree->RunPendingSkalaChange();
  EXPECT_EQ(asked, pod);
  EXPECT_EQ(R().PIT37Collection()->Count(), 1);
  EXPECT_EQ(R().PIT36Collection()->Count(), 0);
  EXPECT_EQ(int(R().UndoRedoStates().size()), states);
  // Saving of undo states must be on again after either outcome, also when the switch was called
  // off.
  EXPECT_TRUE(R().UndoRedoSaveEnabled());

  allow = true;
  tree->ChangeSkalaClick(pod);
  tree->RunPendingSkalaChange();
  EXPECT_EQ(R().PIT37Collection()->Count(), 0);
  // The return becomes a PIT-36 for the same person; `pod` is gone from its collection and is no
  // longer used.
  ASSERT_EQ(R().PIT36Collection()->Count(), 1);
  EXPECT_EQ(R().PIT36Collection()->Get(0)->Kogo(), kogo_podatnika);
  EXPECT_TRUE(R().UndoRedoSaveEnabled());
  EXPECT_EQ(Lines(*tree), QStringList{R().PIT36Collection()->Get(0)->FormulName().Name});
}

// --- moving a PIT/D -----------------------------------------------------------------------------------

struct SwapCase {
  const char* what;
  const char* in;
  const char* out;
};

class SwapPersonsTable : public ::testing::TestWithParam<SwapCase> {};

// A path changes person only if the other person's path is also in the text: K1 has both, so they
// trade places, while K2 has one and stays. Looking for the partner ignores letter case. For K3
// the first path becomes D.Malzonek.K3 and the second takes the first one's spelling,
// D.PODATNIK.K3.
TEST_P(SwapPersonsTable, ExchangesOnlyPathsWithACounterpart) {
  EXPECT_EQ(TFormulTree::SwapPersons(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out))
      << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwapPersonsTable,
    ::testing::Values(
        SwapCase{"both present", R"(<F A="D.Podatnik.K1"/><F A="D.Malzonek.K1"/>)",
                 R"(<F A="D.Malzonek.K1"/><F A="D.Podatnik.K1"/>)"},
        SwapCase{"no counterpart stays", R"(<F A="D.Podatnik.K2"/>)", R"(<F A="D.Podatnik.K2"/>)"},
        SwapCase{"letter case ignored", R"(<F A="D.PODATNIK.K3"/><F A="D.malzonek.k3"/>)",
                 R"(<F A="D.Malzonek.K3"/><F A="D.PODATNIK.K3"/>)"},
        SwapCase{"nothing to swap", R"(<F A="D.X"/>)", R"(<F A="D.X"/>)"}));

// Two separate returns, with a PIT/D under the taxpayer's PIT-37 and the spouse's PIT-36 as the
// place to move it to. A failed ASSERT in SetUp keeps the test body from running.
class PITDMove : public FormulTreeTest {
 protected:
  void SetUp() override {
    Open(rrMalzonkowOsobno);
    pod = Pit37();
    annex = pod->PITDCollection->Add(kogo_podatnika);
    ASSERT_NE(annex, nullptr);
    target = R().PIT36Collection()->Add(kogo_malzonka);
    ASSERT_NE(target, nullptr);
    // The taxpayer's surname box, whose spouse's box the annex also has.
    IDataTransferForm* form = annex->DataTransferForm().get();
    for (int i = 0; i < form->ItemCount() && !box; ++i) {
      TIntf<IDataTransferItem> item = form->GetItem(i);
      const QString a = item->GetAnalytic();
      // Result fields and duplicates are passed over, since the test writes its own text into the
      // box.
      if (item->DataType() != dtt_Text || item->IsResultField() || item->GetIsDuplikat()) continue;
      if (!a.contains(u".Podatnik.", Qt::CaseInsensitive) || !a.contains(u"Nazwisko")) continue;
      QString other = a;
      other.replace(u".Podatnik."_qs, u".Malzonek."_qs, Qt::CaseInsensitive);
      // For a path with `.Podatnik.` the annex must also know the same path with `.Malzonek.`;
      // only then can the value change sides. The first such field ends the loop.
      if (form->FindItemByAnalytic(other)) {
        box = item;
        spouseAnalytic = other;
      }
    }
    if (box) {
      box->SetAsText(u"Nowak"_qs);
      // Read back, since the field may hand out the text in a form of its own; the tests compare
      // with this.
      boxText = box->GetAsString();
    }
    tree->UpdateTree();
  Settle(*tree);
  }

  TPIT37* pod = nullptr;
  TPITD* annex = nullptr;
  TPIT36* target = nullptr;
  TIntf<IDataTransferItem> box;
  QString spouseAnalytic;
  QString boxText;
};

TEST_F(PITDMove, TheMenuOffersTheOtherReturnsAndTheAnnexGoesToTheSpousesPaths) {
  TFormulTreeViewItem* item = tree->ItemOf(annex);
  ASSERT_NE(item, nullptr);
  item->RebuildMoveMenu();
  // The heading and one target: the return that already holds the annex is not offered.
  ASSERT_EQ(item->MovePITDMenu()->Count(), 2);
  EXPECT_TRUE(item->MovePITDMenu()->Items()[0]->IsSeparator());
  EXPECT_EQ(item->MovePITDMenu()->Items()[0]->Text(), u"Przenieś " + TPITD::kName.Name + u" do:");
  EXPECT_EQ(item->MovePITDMenu()->Items()[1]->Text(), tree->ItemOf(target)->Text());

  item->ChooseMoveTarget(target);
  // The move itself is carried out here; from then on the document is reached through `moved`, not
  // `annex`.
  item->RunPendingMove();
  EXPECT_EQ(pod->PITDCollection->Count(), 0);
  ASSERT_EQ(target->PITDCollection->Count(), 1);
  TPITD* moved = target->PITDCollection->Get(0);
  EXPECT_EQ(moved->Kogo(), kogo_malzonka);
  EXPECT_EQ(host.TabsDeleted, 1);
  EXPECT_NE(tree->ItemOf(moved), nullptr);
  ASSERT_TRUE(box) << "the annex has no taxpayer's box with a spouse's counterpart";
  TIntf<IDataTransferItem> there = moved->DataTransferForm()->FindItemByAnalytic(spouseAnalytic);
  ASSERT_TRUE(there);
  // Keeps two empty texts from passing as equal.
  EXPECT_TRUE(boxText.contains(u"Nowak"));
  EXPECT_EQ(there->GetAsString(), boxText) << spouseAnalytic.toStdString();
}

TEST_F(PITDMove, AFailingAddKeepsTheOriginal) {
  // Replaces the step that creates the copy in the target with one that fails.
  tree->AddMovedCopy = [](TFormulCollection*, TKogoDanePIT) -> TPITFormul* { return nullptr; };
  EXPECT_FALSE(tree->MovePITD(annex, target));
  ASSERT_EQ(pod->PITDCollection->Count(), 1);
  EXPECT_EQ(pod->PITDCollection->Get(0), annex);
  EXPECT_EQ(target->PITDCollection->Count(), 0);
  if (box) {
    EXPECT_EQ(box->GetAsString(), boxText);
  }
  EXPECT_NE(tree->ItemOf(annex), nullptr);
}

}  // namespace

}  // namespace uFormulTree_test
