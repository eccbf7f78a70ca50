#include "shell/uCore.h"

#include "questionnaire/ui/tests/ZeznawikUiTesting.h"

#include "document/URozliczenie.h"
#include "engine/FieldVariant.h"
#include "shell/uMainForm.h"
#include "shell/tests/ZeznawikCoreTesting.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>

#include "testing/TestEnvironment.h"

namespace uCoreZeznawik_test {

using namespace zwkui_test;

class CoreZeznawikTest : public ::testing::Test {
 protected:
  QString folder = koltar::testing::MakeTempDir(QStringLiteral("corezwk"));
  std::shared_ptr<TRegistryStore> store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});

  TCoreOptions Options() { return shell_test::ZeznawikCoreOptions(folder); }
  // A core whose questionnaire controller is the real one, hosted by the
  // main window the test makes.
  std::unique_ptr<TCore> MainWindowCore() {
    return std::make_unique<TCore>(shell_test::ZeznawikCoreFactory(store), Options());
  }
};

// The main window over that core with a new taxpayer's settlement.
class CoreZeznawikWindowTest : public CoreZeznawikTest {
 protected:
  void SetUp() override {
    TMainForm::ScreenOverride = [] { return QRect(0, 0, 1920, 1080); };
    core = MainWindowCore();
    w = new TMainForm;
    w->show();
    w->NoweRozliczeniePodatnika();
    z = dynamic_cast<uZeznawik::TZeznawik*>(core->Zeznawik());
    ASSERT_NE(z, nullptr);
    ASSERT_TRUE(w->Rozliczenie());
  }
  void TearDown() override {
    delete w;
    core.reset();
    TMainForm::ScreenOverride = {};
  }
  std::unique_ptr<TCore> core;
  TMainForm* w = nullptr;
  uZeznawik::TZeznawik* z = nullptr;
};

// The same with the employment topic's collection class registered.
class CoreZeznawikPracaWindowTest : public CoreZeznawikWindowTest {
 protected:
  TPracaRegistration registration;
};

// "OpenZeznawik" and a topic identifier, as the help pages link them, open
// that topic's first item through the controller the core makes.
TEST_F(CoreZeznawikTest, OpenZeznawikLinkOpensTheTopicByIdentifier) {
  QWidget host;
  host.resize(300, 300);
  TIntf<TFakeCollection> model(new TFakeCollection);
  TStandInCollection* topic = nullptr;
  TCoreModuleFactory f;
  f.Icons = [] { return nullptr; };
  f.Settings = [this] { return std::make_unique<TSettingsModule>(store); };
  f.PodstawaPrawna = {};
  f.HistoryOpenFiles = {};
  f.Zeznawik = [&](TCore&) -> std::unique_ptr<IZeznawik> {
    auto* z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>();
    z->SetOwnerComponent(&host);
    topic = TZeznawikBaseClass::Make<TStandInCollection>(z, TIntf<IZezCollection>(model.get()), kdPod, -1,
                                                         QStringLiteral("{7A0C-11EE-AB}"));
    return std::unique_ptr<IZeznawik>(z);
  };
  TCore core(f, Options());
  EXPECT_FALSE(core.OpenItemFromId(QStringLiteral("xOpenZeznawik{0000}")));
  ASSERT_NE(topic, nullptr);
  EXPECT_EQ(topic->Count(), 0);
  ASSERT_TRUE(core.OpenItemFromId(QStringLiteral("xOpenZeznawik{7a0c-11ee-ab}")));
  ASSERT_EQ(topic->Count(), 1);
  EXPECT_NE(topic->Item(0)->ZeznawikFrame(), nullptr);
  // A payers' form identifier that matches none of the forms opens nothing.
  EXPECT_FALSE(core.OpenItemFromId(QStringLiteral("xOpenFormul{7a0c-11ee-ab}")));
  core.FreeZeznawik();
}

// The questionnaire closed through the core hands its set back: a new
// settlement document with the questionnaire's answers, the old one's undo
// list and the core's reference, the controller gone.
TEST_F(CoreZeznawikTest, ClosingThroughTheCoreHandsTheSettlementBack) {
  TPracaRegistration registration;
  TCoreModuleFactory f;
  f.Icons = [] { return nullptr; };
  f.Settings = [this] { return std::make_unique<TSettingsModule>(store); };
  f.PodstawaPrawna = {};
  f.HistoryOpenFiles = {};
  f.Zeznawik = [](TCore&) -> std::unique_ptr<IZeznawik> {
    return std::unique_ptr<IZeznawik>(TZeznawikBaseClass::Make<uZeznawik::TZeznawik>([] { return CreateZeznawik(); }));
  };
  TCore core(f, Options());
  auto doc = std::make_unique<TRozliczenie>(rrPodatnika);
  doc->SaveUndoRedoState();
  const int states = static_cast<int>(doc->UndoRedoStates().size());
  core.Rozliczenie = doc.get();
  core.InitZeznawik();
  auto* z = dynamic_cast<uZeznawik::TZeznawik*>(core.Zeznawik());
  ASSERT_NE(z, nullptr);
  z->Refresh(true, doc->DataTransferSet());
  z->ZeznawikIntf()->GetStosunekPracy()->AddPolska(kdPod)->GetPrzychod()->SetAsVariant(
      CurrencyVariant(Currency::FromUnits(4321)));
  const TRozliczenie* old = doc.get();

  core.FreeZeznawik(doc);
  EXPECT_EQ(core.Zeznawik(), nullptr);
  ASSERT_TRUE(doc);
  EXPECT_NE(doc.get(), old);
  EXPECT_EQ(core.Rozliczenie, doc.get());
  EXPECT_TRUE(doc->Modified());
  EXPECT_GT(static_cast<int>(doc->UndoRedoStates().size()), states);
  EXPECT_FALSE(doc->DataTransferSet()->GetZeznawikAktywny());
  core.Rozliczenie = nullptr;
}

// In the questionnaire tab the main window's undo entries follow the
// questionnaire's snapshots and its undo and redo step through them,
// leaving the settlement document's own history alone.
TEST_F(CoreZeznawikPracaWindowTest, MainWindowUndoInTheQuestionnaireTabUsesTheQuestionnairesHistory) {
  const int documentIndex = w->Rozliczenie()->UndoRedoIndex();
  z->Refresh(true, w->Rozliczenie()->DataTransferSet());
  const auto income = [&] {
    Currency c;
    TIntf<IStosunekPracyCol> col = z->ZeznawikIntf()->GetStosunekPracy();
    TIntf<IStosunekPracy> p = col->GetItemCount() ? Supports<IStosunekPracy>(col->GetItem(0)) : nullptr;
    return p && VariantToCurrency(p->GetPrzychod()->GetAsVariant(), c) ? c : Currency();
  };
  const auto change = [&](std::int64_t zl) {
    TIntf<IStosunekPracyCol> col = z->ZeznawikIntf()->GetStosunekPracy();
    TIntf<IStosunekPracy> p = col->GetItemCount() ? Supports<IStosunekPracy>(col->GetItem(0)) : col->AddPolska(kdPod);
    p->GetPrzychod()->SetAsVariant(CurrencyVariant(Currency::FromUnits(zl)));
    z->SaveUndoRedo();
  };
  QAction* undo = w->MenuAction(QStringLiteral("Cofnij dane"));
  QAction* redo = w->MenuAction(QStringLiteral("Przywróć dane"));
  ASSERT_TRUE(undo && redo);
  w->SetZeznawikVisible(true);
  EXPECT_FALSE(undo->isEnabled());
  // Entering the tab took the questionnaire's first snapshot.
  const int entered = z->RedoUndoIndex();
  change(1000);
  change(2000);
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());

  w->UndoRozliczenie();
  EXPECT_EQ(income(), Currency::FromUnits(1000));
  EXPECT_EQ(z->RedoUndoIndex(), entered + 1);
  EXPECT_EQ(undo->isEnabled(), z->CanUndo());
  EXPECT_TRUE(redo->isEnabled());
  w->RedoRozliczenie();
  EXPECT_EQ(income(), Currency::FromUnits(2000));
  EXPECT_FALSE(redo->isEnabled());
  EXPECT_EQ(w->ShownTab(), TMainForm::TShownTab::Zeznawik);
  EXPECT_EQ(w->Rozliczenie()->UndoRedoIndex(), documentIndex);

  // In the forms tab the entries follow the settlement document again.
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  EXPECT_EQ(undo->isEnabled(), w->Rozliczenie()->CanUndo());
}

// "Pokaż wszystkie" in the questionnaire tab switches the full check of the
// questionnaire's set, whose topics then ask for what is missing.
TEST_F(CoreZeznawikWindowTest, ShowAllInTheQuestionnaireTabSwitchesItsFullCheck) {
  z->Refresh(true, w->Rozliczenie()->DataTransferSet());
  w->SetZeznawikVisible(true);
  ASSERT_EQ(w->ShownTab(), TMainForm::TShownTab::Zeznawik);
  // Foreign employment without the method of avoiding double taxation.
  TIntf<IStosunekPracyZagranica> abroad = z->ZeznawikIntf()->GetStosunekPracy()->AddZagranica(kdPod);
  ASSERT_TRUE(abroad);
  const auto asked = [&] {
    TIntf<IUserMessagesCol> m = abroad->GetProporcja()->GetUserMessages();
    for (int i = 0; m && i < m->GetItemCount(); ++i)
      if (m->GetItem(i)->GetText() == QStringLiteral("Nie wybrano metody unikania podw\u00f3jnego opodatkowania."))
        return true;
    return false;
  };
  z->ZeznawikIntf()->Update();
  EXPECT_FALSE(asked());
  w->AllErrorsCheckBox()->setChecked(true);
  EXPECT_TRUE(z->ZeznawikIntf()->GetZestaw()->GetCheckAllErrors());
  EXPECT_TRUE(asked());
  w->AllErrorsCheckBox()->setChecked(false);
  EXPECT_FALSE(z->ZeznawikIntf()->GetZestaw()->GetCheckAllErrors());
  EXPECT_FALSE(asked());
}

}  // namespace uCoreZeznawik_test
