#include "shell/uFormulSettingWindowHost.h"

#include "questionnaire/ui/tests/ZeznawikUiTesting.h"
#include "questionnaire/ui/uZeznawikMainFrame.h"
#include "questionnaire/ui/uZeznawikTree.h"

#include "formview/uMessagesPanel.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/tests/MainWindowTesting.h"
#include "shell/tests/ZeznawikCoreTesting.h"
#include "summary/uPodsumowanieControls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace uFormulSettingWindowHost_test {

using namespace shell_test;

// Runs `start`, then `inside` once the modal dialog is up; a dialog left
// open is cancelled so that a failing test cannot hang. True when the
// dialog was shown.
bool RunDialog(const std::function<void()>& start, const std::function<void(TFormulSettingForm&)>& inside) {
  bool shown = false;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* form = dynamic_cast<TFormulSettingForm*>(QApplication::activeModalWidget());
    if (!form) return;
    poll.stop();
    shown = true;
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    inside(*form);
    if (form->isVisible()) {
      ADD_FAILURE() << "the dialog is still open";
      form->Model().Cancel();
      form->close();
    }
  });
  poll.start();
  start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown && !QApplication::activeModalWidget(); }, 3000));
  return shown;
}

void Type(QWidget* edit, const QString& text) {
  auto* line = dynamic_cast<QLineEdit*>(edit);
  ASSERT_NE(line, nullptr);
  line->selectAll();
  QTest::keyClicks(line, text);
}

// A joint settlement whose taxpayer has a PIT-37, shown in the forms tab
// of a window whose messages open the real amount-split dialog.
class FormulSettingWindowHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = host.Window;
    auto r = std::make_unique<TRozliczenie>(rrMalzonkowRazem, w->DocumentServices());
    r->PIT37Collection()->AddExternal(kogo_podatnika);
    host.Show(std::move(r));
    w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
    InstallFormulSettingWindowHost(*w);
    Settlement()->SaveUndoRedoState();
    Settlement()->ResetModified();
  }
  TRozliczenie* Settlement() const { return w->Rozliczenie(); }
  TIntf<IPodatnik> Person(TKogoDanePIT k) const { return Settlement()->DataTransferSet()->GetPodatnik(k); }
  int Snapshots() const { return static_cast<int>(Settlement()->UndoRedoStates().size()); }

  void WithDialog(const std::function<void()>& start, const std::function<void(TFormulSettingForm&)>& inside) {
    shown = RunDialog(start, inside);
  }
  // A message without a form about a shared amount, clicked.
  void ClickMessage(int code) {
    message.OthersErrors = code;
    w->MessageClick(nullptr, &message);
  }
  TMainWindowHost host{QStringLiteral("formul-setting-host")};
  TMainForm* w = nullptr;
  TFormulMessage message;
  bool shown = false;
};

struct TMessageCase {
  int Code;
  TKogoDanePIT Kogo;
  TFormulSettingEdit Focused;
  const char16_t* Caption;
};

class FormulSettingMessageTest : public FormulSettingWindowHostTest,
                                 public ::testing::WithParamInterface<TMessageCase> {};

// The click opens the dialog of the message's person with its field
// focused; Akceptuj keeps the typed amount, which the settlement is
// recalculated with, and is one step of undo.
TEST_P(FormulSettingMessageTest, AClickOpensThePersonsDialogAndAkceptujKeepsTheValueAsOneUndoStep) {
  const TMessageCase& c = GetParam();
  Person(c.Kogo)->GetPodzialKwSkladekZUSPITWejscObliczAuto()->SetAsBool(true);
  Settlement()->ToCalculate();
  const int before = Snapshots();
  const qsizetype listed = w->PodsumowanieTabControlList().size();
  WithDialog([&] { ClickMessage(c.Code); },
             [&](TFormulSettingForm& form) {
               EXPECT_EQ(form.windowTitle(), QString::fromUtf16(c.Caption));
               QWidget* field = form.EditControl(c.Focused);
               EXPECT_EQ(QApplication::focusWidget(), field);
               auto* edit = dynamic_cast<uPodsumowanie::TEdit*>(field);
               ASSERT_NE(edit, nullptr);
               EXPECT_EQ(edit->DataTransferItem(), FormulSettingEditItem(Person(c.Kogo).get(), c.Focused));
               EXPECT_EQ(edit->OwnerForm(), &form);
               // Its controls and buttons join the summary's Tab list while it lives.
               EXPECT_EQ(w->PodsumowanieTabControlList().size(), listed + fseCount + fssCount + 2);
               // The total of the social contributions, split by the calculation.
               QWidget* total = form.EditControl(fseRazemKwSkladekZUSPITWejsc);
               total->setFocus();
               Type(total, QStringLiteral("500"));
               QTest::mouseClick(form.AcceptButton, Qt::LeftButton);
             });
  ASSERT_TRUE(shown);
  EXPECT_EQ(Person(c.Kogo)->GetRazemKwSkladekZUSPITWejsc()->GetAsCurr(), Currency::FromUnits(500));
  EXPECT_EQ(Person(kogo_podatnika)->GetKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37()->GetAsCurr() +
                Person(kogo_malzonka)->GetKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37()->GetAsCurr(),
            Currency::FromUnits(500));
  EXPECT_TRUE(Settlement()->Modified());
  EXPECT_EQ(Snapshots(), before + 1);
  // Undo takes back the dialog's change alone, redo brings it again.
  w->UndoRozliczenie();
  EXPECT_TRUE(Person(c.Kogo)->GetRazemKwSkladekZUSPITWejsc()->GetIsEmpty());
  w->RedoRozliczenie();
  EXPECT_EQ(Person(c.Kogo)->GetRazemKwSkladekZUSPITWejsc()->GetAsCurr(), Currency::FromUnits(500));
  // The dialog's controls left the summary's Tab list with it.
  EXPECT_EQ(w->PodsumowanieTabControlList().size(), listed);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FormulSettingMessageTest,
    ::testing::Values(TMessageCase{3, kogo_podatnika, fseKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28,
                                   u"Podział kwot odliczeń z PIT-ów od płatnika dla podatnika"},
                      TMessageCase{15, kogo_malzonka, fseKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37,
                                   u"Podział kwot odliczeń z PIT-ów od płatnika dla małżonka"}));

// Anuluj puts the opening values back: nothing changed, no undo step.
TEST_F(FormulSettingWindowHostTest, AnulujLeavesTheSettlementAsItWas) {
  Person(kogo_podatnika)->GetPodzialKwSkladekZUSPITWejscObliczAuto()->SetAsBool(false);
  Settlement()->ToCalculate();
  Settlement()->SaveUndoRedoState();
  Settlement()->ResetModified();
  const int before = Snapshots();
  WithDialog([&] { ClickMessage(5); },
             [&](TFormulSettingForm& form) {
               Type(form.EditControl(fseKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37), QStringLiteral("777"));
               QTest::mouseClick(form.CancelButton, Qt::LeftButton);
             });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(Person(kogo_podatnika)->GetKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37()->GetIsEmpty());
  EXPECT_FALSE(Settlement()->Modified());
  EXPECT_EQ(Snapshots(), before);
}

// A person with nothing to split the amounts into is told so in the
// program's message box, and no dialog opens.
TEST_F(FormulSettingWindowHostTest, WithoutAReturnForTheHealthTotalTheMessageBoxSaysSo) {
  auto r = std::make_unique<TRozliczenie>(rrPodatnika, w->DocumentServices());
  r->PIT38Collection()->AddExternal(kogo_podatnika);
  host.Show(std::move(r));
  Person(kogo_podatnika)->GetRazemKwSkladekZdrowotnychPITWejsc()->SetAsCurr(Currency::FromUnits(40));
  TMessageBoxScript script;
  script.Answer(QStringLiteral("Ok"));
  ClickMessage(7);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->MessageClickTimer()->isActive(); }, 1000));
  ASSERT_EQ(script.Requests().size(), 1);
  const TMessageBoxRequest& asked = script.Requests().first();
  EXPECT_EQ(asked.Title, QStringLiteral("Zeznawik"));
  EXPECT_EQ(asked.Text, QString::fromUtf16(kFormulSettingNoSourcesMessage));
  EXPECT_EQ(asked.Buttons, QStringList{QStringLiteral("Ok")});
  EXPECT_TRUE(asked.Details.at(0).IsFocused);
}

// The questionnaire's messages and tree ask the window itself: a code
// opens that field's person, no code the given person with nothing
// focused; Esc without changes closes without a question.
TEST_F(FormulSettingWindowHostTest, TheQuestionnairesEntryOpensTheGivenPerson) {
  TMessageBoxScript script;
  WithDialog([&] { w->ShowFormulSettingForm(kogo_malzonka, 0); },
             [&](TFormulSettingForm& form) {
               EXPECT_EQ(form.Model().Kogo(), kogo_malzonka);
               EXPECT_EQ(form.Model().OthersErrors(), oeUndef);
               QTest::keyClick(&form, Qt::Key_Escape);
             });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(script.Requests().isEmpty());
}

// A main window over a core whose questionnaire works on the real model.
class FormulSettingQuestionnaireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TMainForm::ScreenOverride = [] { return QRect(0, 0, 1920, 1080); };
    core = std::make_unique<TCore>(ZeznawikCoreFactory(store), ZeznawikCoreOptions(folder));
    w = new TMainForm;
    w->show();
    InstallFormulSettingWindowHost(*w);
  }
  void TearDown() override {
    delete w;
    core.reset();
    TMainForm::ScreenOverride = {};
  }

  QString folder = koltar::testing::MakeTempDir(QStringLiteral("formul-setting-zwk"));
  std::shared_ptr<TRegistryStore> store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  zwkui_test::TPracaRegistration registration;
  std::unique_ptr<TCore> core;
  TMainForm* w = nullptr;
};

// In the questionnaire tab the tree's split button opens the dialog over
// the questionnaire's set, the overview shown after the next update while
// no topic is open (and not after the dialog); an unchanged Akceptuj is no
// undo step.
TEST_F(FormulSettingQuestionnaireTest, TheTreesSplitButtonOpensTheDialogOverTheQuestionnairesSet) {
  w->NoweRozliczeniePodatnika();
  ASSERT_EQ(w->ShownTab(), TMainForm::TShownTab::Zeznawik);
  auto* z = dynamic_cast<uZeznawik::TZeznawik*>(core->Zeznawik());
  ASSERT_TRUE(z && z->ZeznawikIntf());
  TZeznawikTree* tree = w->ZeznawikControls()->ZeznawikMainFrame()->ZeznawikTree();
  ASSERT_TRUE(tree->Services.ShowFormulSettingForm);
  const TIntf<IDataTransferSet> zestaw = z->ZeznawikIntf()->GetZestaw();
  const int snapshots = static_cast<int>(z->RedoUndoXMLList().size());
  const bool opened = RunDialog([&] { tree->Services.ShowFormulSettingForm(kogo_podatnika); },
                                [&](TFormulSettingForm& form) {
                                  EXPECT_EQ(form.Model().DataTransferSet(), zestaw);
                                  EXPECT_EQ(form.Model().OthersErrors(), oeUndef);
                                  EXPECT_TRUE(tree->ShowAllRootLayoutAfterUpdate);
                                  // The questionnaire's set reckons these amounts itself.
                                  EXPECT_TRUE(dynamic_cast<ISummaryBoundEdit*>(
                                                  form.EditControl(fseRazemKwOdliczenOdDochPrzychPITWejsc))
                                                  ->DataTransferItem()
                                                  ->IsResultField());
                                  QTest::mouseClick(form.AcceptButton, Qt::LeftButton);
                                });
  ASSERT_TRUE(opened);
  EXPECT_FALSE(tree->ShowAllRootLayoutAfterUpdate);
  // Nothing changed: no undo step.
  EXPECT_EQ(static_cast<int>(z->RedoUndoXMLList().size()), snapshots);
  w->DisableTimers();
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->LockInterfaceCount() == 0; }, 2000));
}

}  // namespace uFormulSettingWindowHost_test
