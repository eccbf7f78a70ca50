#include "shell/uMainFormItems.h"

#include "questionnaire/ui/tests/ZeznawikUiTesting.h"
#include "questionnaire/ui/uZeznawikMainFrame.h"
#include "questionnaire/ui/uZeznawikMenuContainerFrame.h"
#include "questionnaire/ui/uZeznawikTree.h"

#include "document/URozliczenie.h"
#include "engine/FieldVariant.h"
#include "formview/uListBoxInternal.h"
#include "questionnaire/ui/uZeznawikControl.h"
#include "formview/uMessagesPanel.h"
#include "shell/uCore.h"
#include "shell/uMainForm.h"
#include "shell/uMenuForm.h"
#include "shell/uZeznawikControlsHost.h"
#include "shell/uZeznawikMenuHost.h"
#include "shell/tests/ZeznawikCoreTesting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "testing/TestEnvironment.h"

namespace uZeznawikControls_test {

using namespace zwkui_test;

// A main window over a core whose controller works on the real model.
class ZeznawikTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TMainForm::ScreenOverride = [] { return QRect(0, 0, 1920, 1080); };
    core = std::make_unique<TCore>(shell_test::ZeznawikCoreFactory(store), shell_test::ZeznawikCoreOptions(folder));
    w = new TMainForm;
    w->show();
  }
  void TearDown() override {
    delete w;
    core.reset();
    TMainForm::ScreenOverride = {};
  }
  uZeznawik::TZeznawik* Controller() const { return dynamic_cast<uZeznawik::TZeznawik*>(core->Zeznawik()); }
  TZeznawikMainFrame* Frame() const { return w->ZeznawikControls()->ZeznawikMainFrame(); }

  QString folder = koltar::testing::MakeTempDir(QStringLiteral("zwktab"));
  std::shared_ptr<TRegistryStore> store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  TPracaRegistration registration;
  std::unique_ptr<TCore> core;
  TMainForm* w = nullptr;
};

TEST_F(ZeznawikTabTest, ANewSettlementOpensInTheQuestionnaireAndTheTabSwitchesBothWays) {
  w->NoweRozliczeniePodatnika();
  ASSERT_EQ(w->ShownTab(), TMainForm::TShownTab::Zeznawik);
  uZeznawik::TZeznawik* z = Controller();
  ASSERT_NE(z, nullptr);
  ASSERT_NE(Frame(), nullptr);
  EXPECT_TRUE(Frame()->isVisible());
  EXPECT_EQ(z->MainFrame, Frame());
  EXPECT_EQ(z->OwnerComponent(), Frame()->ZeznawikScrollContent());
  EXPECT_TRUE(z->ZeznawikIntf());
  // Nothing entered yet: an empty tree and no overview.
  EXPECT_EQ(Frame()->ZeznawikTree()->ListBoxInternal()->Count(), 0);
  EXPECT_FALSE(Frame()->RootLayout()->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->LockInterfaceCount() == 0; }, 2000));

  // Leaving without an accepted change keeps the document as it was.
  TRozliczenie* doc = w->Rozliczenie();
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  EXPECT_EQ(w->ShownTab(), TMainForm::TShownTab::Rozliczenie);
  EXPECT_FALSE(Frame()->isVisible());
  EXPECT_EQ(w->Rozliczenie(), doc);
  EXPECT_FALSE(doc->Modified());
  EXPECT_FALSE(z->ZeznawikIntf());

  // Back, an accepted income, and out again: the document is made anew
  // from the questionnaire's forms.
  w->SetShownTab(TMainForm::TShownTab::Zeznawik);
  EXPECT_TRUE(Frame()->isVisible());
  ASSERT_TRUE(z->ZeznawikIntf());
  z->ZeznawikIntf()->GetStosunekPracy()->AddPolska(kdPod)->GetPrzychod()->SetAsVariant(
      CurrencyVariant(Currency::FromUnits(4321)));
  z->SaveUndoRedo();
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  EXPECT_EQ(w->ShownTab(), TMainForm::TShownTab::Rozliczenie);
  ASSERT_NE(w->Rozliczenie(), nullptr);
  EXPECT_TRUE(w->Rozliczenie()->Modified());
  EXPECT_FALSE(w->Rozliczenie()->ALLPITFormulList().empty());
  // The forms tab shows the new document's return.
  EXPECT_GT(w->FormulTabControl()->count(), 0);
  // Every lock the tab took was given back, timers stopped included.
  w->DisableTimers();
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->LockInterfaceCount() == 0; }, 2000));
}

// The forms' own controls rest while the questionnaire is shown, which has
// a messages line of its own; leaving gives them back.
TEST_F(ZeznawikTabTest, TheFormsControlsRestWhileTheQuestionnaireIsShown) {
  w->NoweRozliczeniePodatnika();
  ASSERT_EQ(w->ShownTab(), TMainForm::TShownTab::Zeznawik);
  auto* forms = w->findChild<QWidget*>(QStringLiteral("rMessageBackground"));
  auto* own = w->findChild<QWidget*>(QStringLiteral("rZeznawikMessageBackground"));
  auto* pages = w->findChild<QWidget*>(QStringLiteral("rPagesSettings"));
  ASSERT_TRUE(forms && own && pages);
  QMenu* field = w->FieldMenu();
  ASSERT_NE(field, nullptr);
  auto check = [&](bool questionnaire) {
    EXPECT_EQ(own->isVisible(), questionnaire);
    EXPECT_EQ(forms->isVisible(), !questionnaire);
    EXPECT_EQ(field->menuAction()->isVisible(), !questionnaire);
    if (questionnaire) {
      EXPECT_FALSE(pages->isEnabled());
    }
    EXPECT_FALSE(questionnaire && w->ArrowsVisible());
    auto& panels = MessagesPanels();
    const bool listed = std::find(panels.begin(), panels.end(), w->MessagesPanel()) != panels.end();
    EXPECT_EQ(listed, !questionnaire);
  };
  check(true);
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  ASSERT_EQ(w->ShownTab(), TMainForm::TShownTab::Rozliczenie);
  check(false);
  w->SetShownTab(TMainForm::TShownTab::Zeznawik);
  check(true);
  // The questionnaire's summary line is the one its messages write.
  InstallZeznawikControlsHost(*w);
  auto* label = w->findChild<QLabel*>(QStringLiteral("lZeznawikMessageLabel"));
  ASSERT_NE(label, nullptr);
  uZeznawikControls::TZeznawikMessagesSummary summary;
  summary.Text = QStringLiteral("Błędy: 1, informacje: 0");
  uZeznawikControls::ZeznawikControlsHost().SetMessagesSummary(summary);
  EXPECT_EQ(label->text(), summary.Text);
}

// The tab's person menus: the taxpayer's opens again each time a one-person
// settlement enters the tab; a section button opens the program's section
// window, whose choice adds the payer's form for the menu's person.
TEST_F(ZeznawikTabTest, ThePersonMenusOpenTheSectionWindowAndItsChoiceAddsAPayersForm) {
  InstallZeznawikMenuHost();
  zeznawik_menu::TMenuForm::ScreenOverride = [](QWidget*) { return QRect(0, 0, 1920, 1080); };
  w->NoweRozliczeniePodatnika();
  ASSERT_EQ(w->ShownTab(), TMainForm::TShownTab::Zeznawik);
  auto* menu = qobject_cast<TZeznawikMenuContainerFrame*>(Frame()->ZeznawikTree()->Menu());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->RodzajRozliczenia(), rrPodatnika);
  TZeznawikMenuFrame* pod = menu->ZeznawikMenuFrame1;
  pod->SetAnimationEnabled(false);
  pod->SetExpanded(false);
  pod->SetAnimationEnabled(true);
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  w->SetShownTab(TMainForm::TShownTab::Zeznawik);
  ASSERT_EQ(Frame()->ZeznawikTree()->Menu(), menu);
  EXPECT_TRUE(pod->Expanded());
  EXPECT_FALSE(pod->AnimationRunning());

  uZeznawik::TZeznawik* z = Controller();
  pod->btnPrzychodyWPolsce->click();
  ASSERT_FALSE(zeznawik_menu::TMenuForm::MenuForms().isEmpty());
  zeznawik_menu::TMenuForm* form = zeznawik_menu::TMenuForm::MenuForms().last();
  ASSERT_EQ(form->MenuFrameList().size(), 1);
  EXPECT_NE(dynamic_cast<zeznawik_menu::TPrzychodyMenuFrame_Pod*>(form->MenuFrameList()[0]), nullptr);
  form->MenuFrameList()[0]->TopicButton(zeznawik_menu::przych_PIT11)->click();
  auto pit11 = [z](TKogoDanePIT k) {
    return static_cast<bool>(z->ZeznawikIntf()->GetZestaw()->GetPIT11(k, 0, false));
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return pit11(kogo_podatnika); }, 2000));
  EXPECT_FALSE(pit11(kogo_malzonka));
  zeznawik_menu::TMenuForm::FreeMenuForms();
  zeznawik_menu::TMenuForm::ScreenOverride = {};
  uZeznawikMenu::SetZeznawikMenuHost(nullptr);
}

}  // namespace uZeznawikControls_test
