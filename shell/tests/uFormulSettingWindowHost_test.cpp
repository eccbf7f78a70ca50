#include "shell/uFormulSettingWindowHost.h"

#include "formview/uMessagesPanel.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/tests/MainWindowTesting.h"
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

  // Runs `start`, then `inside` once the modal dialog is up; a dialog left
  // open is cancelled so that a failing test cannot hang.
  void WithDialog(const std::function<void()>& start, const std::function<void(TFormulSettingForm&)>& inside) {
    shown = false;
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
  }
  // A message without a form about a shared amount, clicked.
  void ClickMessage(int code) {
    message.OthersErrors = code;
    w->MessageClick(nullptr, &message);
  }
  static void Type(QWidget* edit, const QString& text) {
    auto* line = dynamic_cast<QLineEdit*>(edit);
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, text);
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
  WithDialog([&] { ClickMessage(c.Code); },
             [&](TFormulSettingForm& form) {
               EXPECT_EQ(form.windowTitle(), QString::fromUtf16(c.Caption));
               QWidget* field = form.EditControl(c.Focused);
               EXPECT_EQ(QApplication::focusWidget(), field);
               auto* edit = dynamic_cast<uPodsumowanie::TEdit*>(field);
               ASSERT_NE(edit, nullptr);
               EXPECT_EQ(edit->DataTransferItem(), FormulSettingEditItem(Person(c.Kogo).get(), c.Focused));
               EXPECT_EQ(edit->OwnerForm(), &form);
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
  for (QWidget* c2 : w->PodsumowanieTabControlList()) EXPECT_FALSE(c2->window()->inherits("TFormulSettingForm"));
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

}  // namespace uFormulSettingWindowHost_test
