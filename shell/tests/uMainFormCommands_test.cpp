// The main window's command table, the tabs of the settlement area, the
// messages panel's counters and clicks, and the error check, printing and
// sending commands, over the real window and real forms.

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/uFormView.h"
#include "formview/uMessagesPanel.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/tests/MainWindowTesting.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"

#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QDir>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace uMainFormCommands_test {

using shell_test::TMainWindowHost;

// A PIT-37 of the taxpayer, with a PIT-38 as a second return.
std::unique_ptr<TRozliczenie> CommandsPit37(TMainForm* w, int count = 1) {
  auto r = std::make_unique<TRozliczenie>(rrPodatnika, w->DocumentServices());
  r->PIT37Collection()->AddExternal(kogo_podatnika);
  // Any count above 1 adds the one PIT-38 and no more.
  if (count > 1) r->PIT38Collection()->AddExternal(kogo_podatnika);
  return r;
}

// Looks a command up by its object name and reports a missing one under that name, so that a
// misspelt or removed entry shows in the test's output.
QAction* Entry(TMainForm* w, const char* name) {
  QAction* a = w->CommandAction(QLatin1String(name));
  EXPECT_NE(a, nullptr) << name;
  return a;
}

TEST(MainFormCommands, StartStateOfTheEntriesAndTheirShortcuts) {
  TMainWindowHost host(QStringLiteral("commands-start"));
  TMainForm* w = host.Window;
  for (const char* hidden : {"miAktualizacjaProgramu", "miLine7"}) EXPECT_FALSE(Entry(w, hidden)->isVisible()) << hidden;
  // These commands work on a settlement, and none is shown yet.
  for (const char* off : {"miEdycja", "miWidok", "miCofnij", "miPrzywroc", "miZapisz", "miZapiszJako", "miDrukuj",
                          "miWyslij", "miZamknijRozliczenie"})
    EXPECT_FALSE(Entry(w, off)->isEnabled()) << off;
  for (const char* on : {"miNoweRozliczenie", "miOtworz", "miImportZPoprzednichLat"})
    EXPECT_TRUE(Entry(w, on)->isEnabled()) << on;
  EXPECT_FALSE(w->MenuAction(QStringLiteral("Strony"))->isEnabled());
  const struct {
    const char* Name;
    const char* Keys;
  } keys[] = {{"miOtworz", "Ctrl+O"}, {"miZapisz", "Ctrl+S"}, {"miDrukuj", "Ctrl+P"},
              {"miCofnij", "Ctrl+Z"}, {"miPrzywroc", "Ctrl+Shift+C"}};
  for (const auto& k : keys) EXPECT_EQ(Entry(w, k.Name)->shortcut(), QKeySequence(QLatin1String(k.Keys))) << k.Name;
  EXPECT_EQ(w->MessageLabel()->text(), QStringLiteral("B\u0142\u0119dy: 0, informacje: 0"));
  auto* strip = w->findChild<QTabBar*>(QStringLiteral("rTabControl"));
  EXPECT_EQ(strip->tabText(3), QStringLiteral("Zako\u0144czenie"));
  EXPECT_EQ(strip->tabText(2), QStringLiteral("Podsumowanie"));

  // The year in the new settlement's hints, in every place.
  auto* hint18 = w->findChild<QToolButton*>(QStringLiteral("SpeedButton18"));
  ASSERT_NE(hint18, nullptr);
  // The year's placeholder stands twice in this hint. Replacing just the first would leave one
  // 2017 and one %ROK%, which this and the next check would both catch.
  EXPECT_EQ(hint18->toolTip().count(QStringLiteral("2017")), 2);
  EXPECT_FALSE(hint18->toolTip().contains(QStringLiteral("%ROK%")));
  EXPECT_EQ(w->findChild<QToolButton*>(QStringLiteral("SpeedButton19"))->toolTip(),
            QStringLiteral("Zwi\u0105zek ma\u0142\u017ce\u0144ski by\u0142 zawarty przed 2017 rokiem."));

  // Ctrl+O reaches "Otwórz".
  int opened = 0;
  // Stands in for the real opening of a file and counts the calls, so no file dialog comes up.
  w->Hooks.Otworz = [&] { ++opened; };
  // A shortcut is delivered only to the active window, so the key press has to wait until the
  // window system has activated it.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(opened, 1);
}

TEST(MainFormCommands, ThePreFilledReturnEntryReadsTheMinistrysPage) {
  TMainWindowHost host(QStringLiteral("commands-pfr"));
  TMainForm* w = host.Window;
  int asked = 0;
  // Replaces the page with a stub that gives back no data. Its call count shows that the entry
  // leads here, and false stands for a page closed without a result.
  w->PFRServices.OpenFormAndReadXML = [&](QString&) {
    ++asked;
    return false;  // the user closed the page
  };
  QAction* pfr = Entry(w, "miWstepnieWypelnione");
  ASSERT_TRUE(pfr->isEnabled());
  TMessageBoxScript boxes;
  pfr->trigger();
  EXPECT_EQ(asked, 1);
  // With nothing read, no settlement may be opened.
  EXPECT_FALSE(w->RozliczenieVisible());
}

TEST(MainFormCommands, ShownSettlementEnablesPrintAndSendOnlyWithAFormTab) {
  TMainWindowHost host(QStringLiteral("commands-shown"));
  TMainForm* w = host.Window;
  host.Show(CommandsPit37(w));
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  // The selected tab is what the two entries depend on, so without it the checks below would prove
  // nothing.
  ASSERT_NE(w->SelectedFormulTab(), nullptr);
  // The tab's creation and removal set the entries, no refresh asked for.
  EXPECT_TRUE(Entry(w, "miDrukuj")->isEnabled());
  EXPECT_TRUE(Entry(w, "miWyslij")->isEnabled());
  // The toolbar's and the closing page's buttons follow their entries.
  for (const char* b : {"rButtonPrint", "rButtonSend", "btnPrintRozliczenie", "btnSendToEdekRozliczenie"})
    EXPECT_TRUE(w->findChild<QToolButton*>(QLatin1String(b))->isEnabled()) << b;
  // Removes the tabs alone and does not close the settlement: printing and sending must go off
  // because no form tab is left.
  w->ClearFormulTabs();
  EXPECT_FALSE(Entry(w, "miDrukuj")->isEnabled());
  EXPECT_FALSE(Entry(w, "miWyslij")->isEnabled());
  EXPECT_FALSE(w->findChild<QToolButton*>(QStringLiteral("rButtonPrint"))->isEnabled());
}

// ---- the error check, printing and sending ----------------------------------------------------

struct TPrintCase {
  // The answer to the box that warns of errors, and what must follow from it.
  const char* Answer;  // "" closes the box
  bool Printed;
  bool BackToMessages;
};

class MainFormPrintAnswers : public ::testing::TestWithParam<TPrintCase> {};

// The box asks whether to go back to the errors. "Nie" goes on to print, "Tak" leads to the
// messages instead, and closing the box does neither.
TEST_P(MainFormPrintAnswers, OnlyNoPrintsDespiteTheErrors) {
  const TPrintCase& c = GetParam();
  TMainWindowHost host(QStringLiteral("commands-print"));
  TMainForm* w = host.Window;
  host.Show(CommandsPit37(w));
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  int printed = 0;
  // Counts the call and reports success in one expression, as the count is above zero once it is
  // raised.
  w->PrintService = [&](TRozliczenie*) { return ++printed > 0; };
  // Kept because "Tak" ticks this box, while the other answers must leave it as it was.
  const bool checkAll = w->AllErrorsCheckBox()->isChecked();
  TMessageBoxScript boxes;
  boxes.Answer(QString::fromUtf8(c.Answer));
  Entry(w, "miDrukuj")->trigger();
  ASSERT_EQ(boxes.Requests().size(), 1);  // an empty PIT-37 has errors
  EXPECT_TRUE(boxes.Requests()[0].Text.startsWith(QStringLiteral("Uwaga: na rozliczeniu wyst\u0105pi\u0142y b\u0142\u0119dy.")));
  EXPECT_EQ(boxes.Requests()[0].Buttons, QStringList({QStringLiteral("Tak"), QStringLiteral("Nie")}));
  EXPECT_EQ(printed, c.Printed ? 1 : 0);
  EXPECT_EQ(w->ShownTab() == TMainForm::TShownTab::Podsumowanie, c.BackToMessages);
  // After "Tak" the box must be ticked whatever it was before. Otherwise the right side comes down
  // to the state remembered above.
  EXPECT_EQ(w->AllErrorsCheckBox()->isChecked(), c.BackToMessages || checkAll);
}

// "Nie" prints once and stays on the forms tab, "Tak" prints nothing and shows the summary, and
// the closed box prints nothing and changes no tab.
INSTANTIATE_TEST_SUITE_P(Answers, MainFormPrintAnswers,
                         ::testing::Values(TPrintCase{"Nie", true, false}, TPrintCase{"Tak", false, true},
                                           TPrintCase{"", false, false}));

TEST(MainFormCommands, TheErrorCheckRestoresEverySwitchAndReportsACleanSettlement) {
  TMainWindowHost host(QStringLiteral("commands-check"));
  TMainForm* w = host.Window;
  // A settlement without documents has nothing to report.
  host.Show(std::make_unique<TRozliczenie>(rrPodatnika, w->DocumentServices()));
  TRozliczenie* r = w->Rozliczenie();
  // The check may switch these messages while it runs, so the value is remembered here and must be
  // the same afterwards.
  const bool ident = r->DataTransferSet()->GetKomunikatyDanychIdentyfikacyjnychAktywne();
  {
    TMessageBoxScript boxes;
    w->CheckErrorsClick();
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Text, QStringLiteral("Brak b\u0142\u0119d\u00f3w."));
    EXPECT_EQ(boxes.Requests()[0].Buttons, QStringList({QStringLiteral("Ok")}));
  }
  EXPECT_EQ(r->DataTransferSet()->GetKomunikatyDanychIdentyfikacyjnychAktywne(), ident);
  EXPECT_TRUE(w->AllErrorsCheckBox()->isChecked());  // "Sprawdź błędy" ticks "Pokaż wszystkie"
}

TEST(MainFormCommands, TheErrorCheckOfAFaultySettlementLeadsToTheMessages) {
  // A PIT-37 with errors: silent, no box; the summary tab with the messages.
  TMainWindowHost faulty(QStringLiteral("commands-check-faulty"));
  faulty.Show(CommandsPit37(faulty.Window));
  TMessageBoxScript boxes;
  faulty.Window->CheckErrorsClick();
  // Errors are shown in the messages themselves, so a box is not needed. Only a check that finds
  // nothing reports it in one.
  EXPECT_TRUE(boxes.Requests().isEmpty());
  EXPECT_EQ(faulty.Window->ShownTab(), TMainForm::TShownTab::Podsumowanie);
  EXPECT_TRUE(faulty.Window->AllErrorsCheckBox()->isChecked());
  // With errors found, the closing page must not come up.
  EXPECT_EQ(faulty.Window->CoDalejPage()->isVisible(), false);
}

// "Pokaż wszystkie" on the forms tab, with no error check run: the open
// return is checked fully at once and its panel shows the completeness
// messages; unticked, they go again. A return made while it is ticked
// starts checked fully.
TEST(MainFormCommands, ShowAllOnTheFormsTabBringsTheCompletenessMessagesWithoutAnErrorCheck) {
  TMainWindowHost host(QStringLiteral("commands-show-all"));
  TMainForm* w = host.Window;
  auto* messages = w->findChild<TMessagesPanel*>(QStringLiteral("FMessagesPanel"));
  auto* panel = w->findChild<QWidget*>(QStringLiteral("rMessagesPanel"));
  ASSERT_NE(messages, nullptr);
  ASSERT_NE(panel, nullptr);
  host.Show(CommandsPit37(w));
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  ASSERT_NE(w->SelectedFormulTab(), nullptr);
  TRozliczenie* r = w->Rozliczenie();
  ASSERT_FALSE(r->GetCheckAllErrors());
  // Lets the panel fill before its messages are counted, as the later counts are compared with
  // this one.
  QTest::qWait(50);
  const int partial = messages->Count();

  w->AllErrorsCheckBox()->setChecked(true);
  EXPECT_TRUE(r->GetCheckAllErrors());
  // The switch reaches the settlement at once, but the panel follows later, so its count has to be
  // waited for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return messages->Count() > partial; }, 5000))
      << "ticked, the panel still holds " << messages->Count() << " messages";
  EXPECT_FALSE(panel->isHidden());
  // The full count for this return. The settlement shown at the end has the same content and must
  // reach the same number.
  const int all = messages->Count();

  w->AllErrorsCheckBox()->setChecked(false);
  EXPECT_FALSE(r->GetCheckAllErrors());
  EXPECT_TRUE(QTest::qWaitFor([&] { return messages->Count() == partial; }, 5000)) << messages->Count();

  w->AllErrorsCheckBox()->setChecked(true);
  host.Show(CommandsPit37(w));
  // Checked before the forms tab is chosen: the new settlement takes the ticked state over as it
  // is shown, not when its tab opens.
  EXPECT_TRUE(w->Rozliczenie()->GetCheckAllErrors());
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  EXPECT_TRUE(QTest::qWaitFor([&] { return messages->Count() == all; }, 5000)) << messages->Count();
}

TEST(MainFormCommands, SendingAsksToSaveAFreshSettlementAndCancelStops) {
  TMainWindowHost host(QStringLiteral("commands-send"));
  TMainForm* w = host.Window;
  host.Show(CommandsPit37(w));
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  int sent = 0;
  // Only counts the calls. Its false result means that nothing was sent, so each try below starts
  // from the same place.
  w->SendService = [&](TRozliczenie&, const std::function<void()>&, const std::function<bool(const QString&)>&) {
    ++sent;
    return false;
  };
  {
    TMessageBoxScript boxes;
    // Two questions in a row: "Nie" passes the one about errors, then "Anuluj" refuses to save.
    // Sending needs a saved file, so the service is not called.
    boxes.Answer(QStringLiteral("Nie")).Answer(QStringLiteral("Anuluj"));
    Entry(w, "miWyslij")->trigger();
    ASSERT_EQ(boxes.Requests().size(), 2);
    EXPECT_TRUE(boxes.Requests()[1].Text.startsWith(QStringLiteral("W zeznaniu od ostatniego zapisu modyfikowano dane.")));
    EXPECT_EQ(boxes.Requests()[1].Buttons, QStringList({QStringLiteral("Zapisz"), QStringLiteral("Anuluj")}));
    EXPECT_EQ(sent, 0);
  }
  // Saved under a name: straight to sending after the error question.
  const QString file = koltar::testing::MakeTempDir(QStringLiteral("commands-send-file")) + QStringLiteral("/a.e-pit");
  // Answers the save dialog with a fixed path. The override is static and holds a reference to the
  // local file name, so it has to be reset before this test ends.
  TMainForm::FileDialogOverride = [&](const TMainForm::TFileDialogRequest&) { return file; };
  {
    TMessageBoxScript boxes;
    // "Zapisz" saves under the path from the override, and sending goes on in the same command
    // without a second click.
    boxes.Answer(QStringLiteral("Nie")).Answer(QStringLiteral("Zapisz"));
    Entry(w, "miWyslij")->trigger();
    EXPECT_EQ(sent, 1);
  }
  {
    TMessageBoxScript boxes;
    // The settlement now has a file and no changes since it was saved, so one answer is enough.
    boxes.Answer(QStringLiteral("Nie"));
    Entry(w, "miWyslij")->trigger();
    EXPECT_EQ(boxes.Requests().size(), 1);  // only the error question
    EXPECT_EQ(sent, 2);
  }
  TMainForm::FileDialogOverride = {};
  // A problem question goes on only for "Nie".
  TMessageBoxScript boxes;
  // The answers are used up in this order, one for each call below. The empty one closes the box.
  boxes.Answer(QStringLiteral("Nie")).Answer(QStringLiteral("Tak")).Answer(QString());
  // True means that sending goes on: the box asks whether to stop, so "Nie" gives true, while
  // "Tak" and a closed box give false.
  EXPECT_TRUE(w->AskAbortSend(QStringLiteral("B\u0142\u0105d")));
  EXPECT_FALSE(w->AskAbortSend(QStringLiteral("B\u0142\u0105d")));
  EXPECT_FALSE(w->AskAbortSend(QStringLiteral("B\u0142\u0105d")));
  EXPECT_EQ(boxes.Requests()[0].Text, QStringLiteral("B\u0142\u0105d\r\nCzy przerwa\u0107?"));
}

TEST(MainFormCommands, NothingToPrintOrSendIsSaid) {
  TMainWindowHost host(QStringLiteral("commands-empty"));
  TMainForm* w = host.Window;
  host.Show(std::make_unique<TRozliczenie>(rrPodatnika, w->DocumentServices()));
  TMessageBoxScript boxes;
  // Both commands are called directly, because their menu entries are disabled while there is no
  // form tab.
  w->PrintRozliczenie();
  w->SendRozliczenie();
  // One box for each command, in the order of the calls, and no question about errors before them.
  ASSERT_EQ(boxes.Requests().size(), 2);
  EXPECT_EQ(boxes.Requests()[0].Text, QStringLiteral("Brak formularzy do wydruku."));
  EXPECT_EQ(boxes.Requests()[1].Text, QStringLiteral("Brak zezna\u0144 do wys\u0142ania."));
}

// ---- messages --------------------------------------------------------------------------------

TEST(MainFormCommands, AMessageOfAnotherFormSelectsItsTabAfterTheClick) {
  TMainWindowHost host(QStringLiteral("commands-message"));
  TMainForm* w = host.Window;
  host.Show(CommandsPit37(w, 2));
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  // The PIT-38 was added second, so its tab is not the selected one and the click has something to
  // change.
  TPITFormul* second = w->Rozliczenie()->PIT38Collection()->GetFormul(0);
  ASSERT_NE(w->SelectedFormulTab()->FPITFormul, second);
  TFormulMessage m;
  m.PITFormul = second;
  w->MessageClick(nullptr, &m);
  EXPECT_NE(w->SelectedFormulTab()->FPITFormul, second);  // deferred
  // The tab is selected from a timer. The lambda checks the selected tab for null first, since it
  // is polled while tabs may be changing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->SelectedFormulTab() && w->SelectedFormulTab()->FPITFormul == second; }, 1000));
  EXPECT_FALSE(w->MessageClickTimer()->isActive());

  // From the closing page the forms tab comes back first.
  w->SetShownTab(TMainForm::TShownTab::CoDalej);
  TPITFormul* first = w->Rozliczenie()->PIT37Collection()->GetFormul(0);
  m.PITFormul = first;
  // Two things must happen after this click: the forms tab is shown again, then the form's own tab
  // is selected. They are waited for one after the other.
  w->MessageClick(nullptr, &m);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->ShownTab() == TMainForm::TShownTab::Rozliczenie; }, 1000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->SelectedFormulTab() && w->SelectedFormulTab()->FPITFormul == first; }, 1000));
}

// A message code, the person whose window it must open, and whether it opens one at all. Kogo is
// not looked at when Opens is false.
struct TSettingCase {
  int Code;
  TKogoDanePIT Kogo;
  bool Opens;
};

class MainFormSettlementMessage : public ::testing::TestWithParam<TSettingCase> {};

TEST_P(MainFormSettlementMessage, OpensTheRightPersonsSettingsWindow) {
  const TSettingCase& c = GetParam();
  TMainWindowHost host(QStringLiteral("commands-setting"));
  TMainForm* w = host.Window;
  host.Show(CommandsPit37(w));
  int opened = 0;
  TKogoDanePIT kogo = kogo_podatnika;
  int code = 0;
  // Records the call in place of the real dialog, which is modal and would hold the test up.
  w->ShowFormulSettingFormService = [&](TKogoDanePIT k, int oe) {
    ++opened;
    kogo = k;
    code = oe;
  };
  TFormulMessage m;
  m.OthersErrors = c.Code;
  w->MessageClick(nullptr, &m);
  // Waits for the timer to stop and not for the window to open. Only then does a count of zero
  // prove that the code was ignored and not just still waiting.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->MessageClickTimer()->isActive(); }, 1000));
  EXPECT_EQ(opened, c.Opens ? 1 : 0);
  if (c.Opens) {
    EXPECT_EQ(kogo, c.Kogo);
    EXPECT_EQ(code, c.Code);
  }
}

// The codes are the ends of the two ranges: 1 and 10 belong to the taxpayer, 11 and 20 to the
// spouse. 0 and 21 lie just outside and open nothing.
INSTANTIATE_TEST_SUITE_P(Codes, MainFormSettlementMessage,
                         ::testing::Values(TSettingCase{1, kogo_podatnika, true}, TSettingCase{10, kogo_podatnika, true},
                                           TSettingCase{11, kogo_malzonka, true}, TSettingCase{20, kogo_malzonka, true},
                                           TSettingCase{0, kogo_podatnika, false},
                                           TSettingCase{21, kogo_podatnika, false}));

// ---- replacing the shown settlement ------------------------------------------------------------

using TWindowStep = std::function<void(TMainWindowHost&, const QString& folder)>;

// Whichever way the shown settlement is replaced or freed, its form tabs go
// while it still stands: a tab's boxes hand their items back to the
// settlement's fields as they go.
struct TReplaceCase {
  // Also becomes the name of the test, so it may hold letters, digits and underscores only.
  const char* Name;
  TWindowStep Prepare;  // before the tabs are counted; may be empty
  TWindowStep Do;
  bool Shown;     // a settlement is shown afterwards
  bool Replaced;  // by another settlement object
};

class ReplacingTheShownSettlement : public ::testing::TestWithParam<TReplaceCase> {};

// Counts the tabs as they are destroyed and looks at each of those moments which settlement the
// window holds. A tab that goes after the window has changed to another settlement counts as late.
TEST_P(ReplacingTheShownSettlement, DeletesItsFormTabsBeforeFreeingIt) {
  TMainWindowHost host(QStringLiteral("commands-replace"));
  TMainForm* w = host.Window;
  const QString folder = koltar::testing::MakeTempDir(QStringLiteral("commands-replace-files"));
  host.Show(CommandsPit37(w, 2));
  // Gives undo a state to return to, which the cases that undo and redo need.
  w->Rozliczenie()->SaveUndoRedoState();
  // An empty function is false here, so the cases without a preparation skip this.
  if (GetParam().Prepare) GetParam().Prepare(host, folder);
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  w->UpdateFormulTree();
  ASSERT_NE(w->SelectedFormulTab(), nullptr);
  // After the replacement this may point to a freed object. From there on it is only compared as
  // an address and must not be dereferenced.
  TRozliczenie* shown = w->Rozliczenie();
  // A modified settlement would bring up the question about saving, and the test expects no box at
  // all.
  shown->ResetModified();
  const int tabs = w->FormulTabControl()->count();
  ASSERT_GT(tabs, 0);

  int gone = 0, late = 0;
  for (int i = 0; i < tabs; ++i) {
    // The signal comes while the tab is being deleted, so the window's settlement is read at
    // exactly that moment. Undo and redo keep the same object, so late stays 0 for them and the
    // count of gone tabs is what tells.
    QObject::connect(w->FormulTabControl()->widget(i), &QObject::destroyed, [&] {
      ++gone;
      if (w->Rozliczenie() != shown) ++late;
    });
  }
  TMessageBoxScript boxes;
  GetParam().Do(host, folder);
  // Every tab counted before the step must be gone, even where the new settlement has the same
  // forms.
  EXPECT_EQ(gone, tabs);
  EXPECT_EQ(late, 0) << "tabs deleted after their settlement was replaced";
  EXPECT_TRUE(boxes.Requests().isEmpty());
  EXPECT_EQ(w->RozliczenieVisible(), GetParam().Shown);
  EXPECT_EQ(w->Rozliczenie() != nullptr, GetParam().Shown);
  // With nothing shown the pointer is null, so Replaced says something only about the cases that
  // show a settlement.
  if (GetParam().Shown) {
    EXPECT_EQ(w->Rozliczenie() != shown, GetParam().Replaced);
  }
  // The window goes on: the tabs of what is shown now come and go again.
  w->UpdateFormulTree();
  // Clears the changes once more, so that closing does not ask about saving.
  if (w->Rozliczenie()) w->Rozliczenie()->ResetModified();
  w->CloseRozliczenie();
  EXPECT_EQ(w->FormulTabControl()->count(), 0);
}

// Turns the shown single settlement into a joint one with a return for each spouse. Only the XML
// text is handed over, so the local settlement can go at the end of the function.
void AssignJoint(TMainWindowHost& h, const QString&) {
  TRozliczenie other(rrMalzonkowRazem, h.Window->DocumentServices());
  other.PIT37Collection()->AddExternal(kogo_podatnika);
  other.PIT38Collection()->AddExternal(kogo_malzonka);
  h.Window->AssignRozliczenie(other.GetXML());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ReplacingTheShownSettlement,
    ::testing::Values(
        TReplaceCase{"AnotherShown", {}, [](TMainWindowHost& h, const QString&) { h.Show(CommandsPit37(h.Window)); },
                     true, true},
        // A kind change and a snapshot of another kind taken back are both
        // assignments of another settlement's text.
        TReplaceCase{"Assigned", {}, AssignJoint, true, true},
        // Undoing into the earlier kind keeps the settlement object and
        // replaces its set of forms.
        TReplaceCase{"UndoneIntoTheEarlierKind", AssignJoint,
                     [](TMainWindowHost& h, const QString&) { h.Window->UndoRozliczenie(); }, true, false},
        TReplaceCase{"RedoneIntoTheLaterKind",
                     [](TMainWindowHost& h, const QString& folder) {
                       // Assigning and then undoing leaves a later state to go forward to. Without
                       // both steps redo would have nothing to do.
                       AssignJoint(h, folder);
                       h.Window->UndoRozliczenie();
                     },
                     [](TMainWindowHost& h, const QString&) { h.Window->RedoRozliczenie(); }, true, false},
        TReplaceCase{"Opened", {},
                     [](TMainWindowHost& h, const QString& folder) {
                       // The file is written by the window from a settlement that is never shown,
                       // then opened by its path, so the step needs no file dialog.
                       const QString path = QDir(folder).filePath(QStringLiteral("inne.Koltar2017"));
                       TRozliczenie other(rrPodatnika, h.Window->DocumentServices());
                       other.PIT37Collection()->AddExternal(kogo_podatnika);
                       h.Window->SaveRozliczenie(&other, path);
                       h.Window->OpenFile(path);
                     },
                     true, true},
        TReplaceCase{"New", {}, [](TMainWindowHost& h, const QString&) { h.Window->NoweRozliczeniePodatnika(); }, true,
                     true},
        TReplaceCase{"Closed", {}, [](TMainWindowHost& h, const QString&) { h.Window->CloseRozliczenie(); }, false,
                     true}),
    [](const ::testing::TestParamInfo<TReplaceCase>& i) { return std::string(i.param.Name); });

}  // namespace uMainFormCommands_test
