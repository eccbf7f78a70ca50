// The PIT-WZ request's window driven through its widgets, offscreen.

#include "opwz/ui/UWZ_FormWindow.h"

#include "opwz/tests/FakeOPWZServices.h"
#include "opwz/ui/UOPWZControlsUi.h"
#include "opwz/ui/UWZRehabilitacjaWindow.h"
#include "opwz/ui/UWZUlgaNaDzieckoFrameUi.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace UWZ_FormWindow_test {

using opwz_test::TFakeServices;

namespace {

// Gives each test a shown, active window whose save hook records the file name and reports
// success.
class WZWindowTest : public ::testing::Test {
 protected:
  WZWindowTest() {
    // The hooks are filled before the window is built because its constructor takes them by value;
    // a later change here would not reach it.
    hooks.OnSave = [this](QString& name, bool) {
      savedNames << name;
      return true;
    };
    w = std::make_unique<TWZ_FormWindow>(&services, hooks);
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QApplication::processEvents();  // the deadline check of the first showing
    // Messages from the first showing are dropped, so tests can compare the whole list with what
    // their own steps caused.
    services.messages.clear();
  }
  // Types into an edit and leaves it for another one.
  static void TypeAndLeave(TOPWZEdit* e, const QString& keys, QWidget* next) {
    e->setFocus();
    QTest::keyClicks(e, keys);
    next->setFocus();
    QApplication::processEvents();
  }
  // Lets the deferred steps (1 ms one-shot timers) run.
  static void Settle(const std::function<bool()>& pending) {
    // Waits at most 100 rounds of 5 ms, about half a second. If the condition never clears, the
    // loop still ends and the checks after it report the failure instead of the test hanging.
    for (int i = 0; i < 100 && pending(); ++i) QTest::qWait(5);
  }
  // The pages stand in the order of TWZTab, so the enum value serves as the tab index.
  bool TabShown(TWZTab t) const { return w->Tabs->isTabVisible(int(t)); }

  TFakeServices services;
  TWZFormHooks hooks;
  QStringList savedNames;
  // Declared last so that it is destroyed first, while the services and the list its save hook
  // writes to still exist.
  std::unique_ptr<TWZ_FormWindow> w;
};

TEST_F(WZWindowTest, DalejWithoutAKindStaysAloneOnTheRequestTab) {
  EXPECT_TRUE(TabShown(tWniosek));
  EXPECT_FALSE(TabShown(tDanePodatnika));
  QTest::mouseClick(w->bDalej, Qt::LeftButton);
  EXPECT_EQ(services.messages, QStringList{QStringLiteral("Nie wybrano sposobu opodatkowania!")});
  EXPECT_EQ(w->Tabs->currentIndex(), int(tWniosek));

  // click() acts like the user's click and emits clicked(), which setChecked() would not. Choosing
  // a kind of settlement is what reveals the remaining tabs.
  w->r_wsp->click();
  for (TWZTab t : {tDanePodatnika, tDaneMalzonka, tUlgaNaDzieci, tOPP, tWysylanie}) EXPECT_TRUE(TabShown(t));
  EXPECT_EQ(w->Form().RodzajRozliczenia(), wzrr_maloznkow);
  // The office is missing: "Dalej" stays and marks it.
  QTest::mouseClick(w->bDalej, Qt::LeftButton);
  EXPECT_EQ(services.messages.last(), QStringLiteral("Jest błąd. Uzupełnij lub popraw dane w wyróżnionym polu!"));
  ASSERT_NE(w->eUS->ErrorLabel(), nullptr);
  EXPECT_EQ(w->eUS->ErrorLabel()->text(), QStringLiteral("Nie wpisano urzędu skarbowego"));
}

TEST_F(WZWindowTest, TypingRunsTheChecksAndSprawdzShowsTheRowsOnTheFirstMarkedTab) {
  w->r_ind->click();
  w->Tabs->setCurrentIndex(int(tDanePodatnika));
  // The eleven digits left after the x is refused begin with 80, 01, 01, which gives the birth
  // date 01-01-1980.
  TypeAndLeave(w->eNumerIdent[0], QStringLiteral("80010112340x"), w->eNazwisko[0]);
  EXPECT_EQ(w->eNumerIdent[0]->text(), QStringLiteral("80010112340"));  // letters never get in
  EXPECT_TRUE(w->r_pesel[0]->isChecked());
  EXPECT_FALSE(w->lyNipPesel[0]->isEnabled());
  EXPECT_EQ(w->eDataUr[0]->text(), QStringLiteral("01-01-1980"));

  w->Tabs->setCurrentIndex(int(tWysylanie));
  QTest::mouseClick(w->bSprawdz, Qt::LeftButton);
  // The check was started from the last tab, but the missing office is on the first one, so the
  // window moves there.
  EXPECT_EQ(w->Tabs->currentIndex(), int(tWniosek));
  EXPECT_EQ(services.messages.last(), QStringLiteral("Są błędy! Uzupełnij lub popraw dane w wyróżnionych polach."));
  // The office, on the tab now shown, has the focus; the fields of the
  // other tabs show their rows.
  const std::pair<TOPWZEdit*, const char*> rows[] = {{w->eImie[0], "Brak imienia"},
                                                     {w->eKraj, "Brak nazwy kraju"},
                                                     {w->eMie, "Brak nazwy miejscowości"},
                                                     {w->eEmail, "brak adresu e-mail"}};
  for (const auto& [e, text] : rows) {
    // The label is asserted before it is read, since a field without an error row may return null;
    // the failure text adds the model's own error to tell a missing row from a missing error.
    ASSERT_NE(e->ErrorLabel(), nullptr) << text << " " << e->Model().EffectiveError().toStdString();
    EXPECT_EQ(e->ErrorLabel()->text(), QString::fromUtf8(text));
  }
}

TEST_F(WZWindowTest, LeavingACostFieldShowsTheWarningAfterTheDeferredRefresh) {
  w->r_ind->click();
  w->Tabs->setCurrentIndex(int(tDanePodatnika));
  TypeAndLeave(w->Koszty[0].eKwotaZaBilety, QStringLiteral("100"), w->eNazwisko[0]);
  Settle([this] { return w->Form().RefreshPending(); });
  // The ticket amount alone raises no warning. It appears once the same person's eIleSPpodstawowe
  // is filled too.
  EXPECT_FALSE(w->Panel3->isVisible());
  // TypeAndLeave is not used here because its processEvents could let the 1 ms timer fire. Without
  // it the refresh is still pending at the next checks and the panel is still hidden.
  w->Koszty[0].eIleSPpodstawowe->setFocus();
  QTest::keyClicks(w->Koszty[0].eIleSPpodstawowe, QStringLiteral("12"));
  w->eNazwisko[0]->setFocus();
  EXPECT_TRUE(w->Form().RefreshPending());
  EXPECT_FALSE(w->Panel3->isVisible());
  Settle([this] { return w->Form().RefreshPending(); });
  EXPECT_FALSE(w->Form().RefreshPending());
  EXPECT_TRUE(w->Panel3->isVisible());
}

TEST_F(WZWindowTest, SavingAndReloadingKeepsBothPersonsRadioStates) {
  w->r_wsp->click();
  w->Tabs->setCurrentIndex(int(tDanePodatnika));
  TypeAndLeave(w->eNumerIdent[0], QStringLiteral("123"), w->eNazwisko[0]);
  // Three digits do not settle the kind, so the choice stays open. This must hold before the next
  // step, as click() does nothing on a disabled button.
  ASSERT_TRUE(w->lyNipPesel[0]->isEnabled());
  w->r_nip[0]->click();
  w->Tabs->setCurrentIndex(int(tDaneMalzonka));
  TypeAndLeave(w->eNumerIdent[1], QStringLiteral("456"), w->eNazwisko[1]);
  // The spouse gets the opposite choice to the taxpayer's, so states swapped or shared between the
  // two persons would show up after reloading.
  w->r_pesel[1]->click();
  EXPECT_TRUE(w->eNumerIdent[1]->Model().ErrorText().isEmpty());  // "NIP czy PESEL? ->" went
  w->Tabs->setCurrentIndex(int(tWysylanie));
  QTest::mouseClick(w->bZapisz, Qt::LeftButton);
  ASSERT_EQ(savedNames.size(), 1);
  EXPECT_FALSE(w->Form().DataIsModified());

  TWZ_FormWindow again(&services, hooks);
  again.Form().SetData(w->Form().Data());
  // The data went straight into the request, so the widgets are brought in line with it before
  // they are read.
  again.RefreshAll();
  EXPECT_TRUE(again.r_nip[0]->isChecked());
  EXPECT_FALSE(again.r_pesel[0]->isChecked());
  EXPECT_FALSE(again.r_nip[1]->isChecked());
  EXPECT_TRUE(again.r_pesel[1]->isChecked());
  EXPECT_TRUE(again.r_wsp->isChecked());
}

TEST_F(WZWindowTest, ClosingAModifiedRequestAsksFirst) {
  w->r_ind->click();
  services.messageAnswer = QStringLiteral("Anuluj");
  w->close();
  EXPECT_EQ(services.messages.last(), QStringLiteral("UWAGA!: Dane uległy zmianie. Czy zapisać?"));
  EXPECT_TRUE(w->isVisible());
  services.messageAnswer = QStringLiteral("Tak");
  w->close();
  EXPECT_FALSE(w->isVisible());
  // The single entry shows that "Anuluj" saved nothing and "Tak" saved once. No person's name was
  // typed, so the proposed file name ends with the dash and blanks.
  EXPECT_EQ(savedNames, QStringList{QStringLiteral("PIT-WZ za 2017 -  ")});
}

TEST_F(WZWindowTest, ChildrenComeAndGoWithTheirFramesAndNumberRow) {
  w->r_wsp->click();
  w->Tabs->setCurrentIndex(int(tUlgaNaDzieci));
  EXPECT_TRUE(w->QuickChoicePanel->isVisible());
  // The quick buttons count from one while the array counts from zero, so index 2 creates three
  // children.
  QTest::mouseClick(w->bQuick[2], Qt::LeftButton);
  ASSERT_EQ(w->ChildFrames.size(), 3u);
  EXPECT_FALSE(w->QuickChoicePanel->isVisible());
  EXPECT_TRUE(w->ChildPanel->isVisible());
  ASSERT_EQ(w->tbNumerDziecka->Buttons().size(), 3u);
  EXPECT_FALSE(w->bRemoveChild->isEnabled());

  // A month ticked for the second child reaches its entry and its amount.
  TUlgaNaDziecko_FrameUi* second = w->ChildFrames[1];
  // In a PESEL the month is raised by 20 for births in the 2000s, so 15, 27, 12 means 12 July
  // 2015.
  TypeAndLeave(second->ePESEL, QStringLiteral("15271212340"), second->eKwota[0]);
  second->cMiesiace[0][9]->click();
  EXPECT_TRUE(w->Form().Dziecko(1).cMiesiace[0][9].Checked);
  EXPECT_FALSE(second->eKwota[0]->text().isEmpty());
  // Leaving the third child's field also marks the second child, so the duplicate check covers the
  // other children and not just the edited one.
  TypeAndLeave(w->ChildFrames[2]->ePESEL, QStringLiteral("15271212340"), second->eKwota[0]);
  EXPECT_EQ(second->ePESEL->Model().ErrorText(), kErrPESELPowtarzaSie);

  QTest::mouseClick(w->tbNumerDziecka->Buttons()[1], Qt::LeftButton);
  // The number row's value is one-based: button index 1 selects child 2, which is Dziecko(1).
  EXPECT_EQ(w->Form().tbNumerDziecka.Value(), 2);
  EXPECT_TRUE(w->bRemoveChild->isEnabled());
  // Removing a child may free its frame, so the pointer held in second is not used from here on.
  w->RemoveMenu->actions().first()->trigger();
  ASSERT_EQ(w->ChildFrames.size(), 2u);
  // Comparing addresses proves that the frame now in second place is bound to the child the
  // request holds there, not to a removed one.
  EXPECT_EQ(&w->ChildFrames[1]->Model(), &w->Form().Dziecko(1));
  EXPECT_TRUE(w->ChildFrames[1]->ePESEL->Model().ErrorText().isEmpty());  // no duplicate any more
  EXPECT_EQ(w->tbNumerDziecka->Buttons().size(), 2u);
}

TEST_F(WZWindowTest, TheRehabilitationDialogHandsItsTotalBackOrRestoresOnPorzuc) {
  w->r_ind->click();
  w->Tabs->setCurrentIndex(int(tDanePodatnika));
  QString shownTotal;
  // Types into January's medicines, waits for the total, then confirms or
  // drops the changes.
  auto run = [&](const QString& keys, bool confirm) {
    // The dialog is modal, so the click that opens it does not return until it closes. The work is
    // therefore queued first and runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&, keys, confirm] {
      auto* d = qobject_cast<TWZRehabilitacja_FormWindow*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      EXPECT_TRUE(d->Model().JanuaryFocused());
      const QString before = d->eKwotaOgolem->text();
      QTest::keyClicks(d->eWydane[0], keys);
      // The total is recalculated after a delay, so a change from its earlier text is the sign
      // that it is ready to read.
      Settle([d, before] { return d->eKwotaOgolem->text() == before; });
      shownTotal = d->eKwotaOgolem->text();
      QTest::mouseClick(confirm ? d->bPost : d->bCancel, Qt::LeftButton);
    });
    QTest::mouseClick(w->Koszty[0].bRehabilitacja, Qt::LeftButton);
  };
  run(QStringLiteral("150"), true);
  const QString first = shownTotal;
  EXPECT_FALSE(first.isEmpty());
  EXPECT_EQ(w->Koszty[0].eKwotaUlgiReh->text(), first);
  EXPECT_TRUE(w->Koszty[0].eKwotaUlgiReh->isReadOnly());

  run(QStringLiteral("0"), false);  // 1500 shown, then dropped
  // The total did change before the dialog was cancelled, so the restored values below are not
  // just the result of typing that had no effect.
  EXPECT_NE(shownTotal, first);
  EXPECT_EQ(w->Form().RehabilitacjaForm(false).eWydane[0].Text(), QStringLiteral("150,00"));
  EXPECT_EQ(w->Koszty[0].eKwotaUlgiReh->text(), first);
}

TEST_F(WZWindowTest, ThePickersFillTheirFields) {
  w->r_ind->click();
  services.officeChoice = 0;
  QTest::mouseClick(w->bUS, Qt::LeftButton);
  EXPECT_EQ(w->eUS->text(), QStringLiteral("Urząd Skarbowy w Przykładowie"));
  EXPECT_EQ(w->Form().KodUS(), QStringLiteral("9901"));
  w->Tabs->setCurrentIndex(int(tDanePodatnika));
  services.addressChoice = TAddressChoice{QStringLiteral("Łęków"), QStringLiteral("mazowieckie"),
                                          QStringLiteral("łękowski")};
  w->eGmi->setFocus();
  QTest::keyClick(w->eGmi, Qt::Key_F2);
  // One choice fills several address fields. "Polska" is not among the three texts given to the
  // picker, so the country is filled in along with them.
  EXPECT_EQ(w->eGmi->text(), QStringLiteral("Łęków"));
  EXPECT_EQ(w->ePow->text(), QStringLiteral("łękowski"));
  EXPECT_EQ(w->eKraj->text(), QStringLiteral("Polska"));
}

TEST_F(WZWindowTest, ShowFormLoadsTheSettlementsText) {
  TWZ_Form source(&services);
  source.SetRodzajRozliczenia(wzrr_osobySamotnieWychDziecko);
  source.eEmail.SetText(QStringLiteral("jan@example.com"));
  // Matches the form ShowForm expects: UTF-8 bytes in Base64, which is plain ASCII and so passes
  // through Latin-1 unchanged.
  const QString encoded = QString::fromLatin1(source.Data().toUtf8().toBase64());
  QString seen;
  QStringList saved;
  // Queued before ShowForm, which blocks until the window closes and then frees it. Everything
  // needed from the window is therefore copied into seen inside this callback.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<TWZ_FormWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    seen = d->eEmail->text() + (d->r_samotnie->isChecked() ? " samotnie" : "") + " " + d->Form().FileName();
    d->bZapisz->click();
    d->done(0);
  });
  TWZ_FormWindow::ShowForm(
      nullptr, &services, QStringLiteral("/tmp/wz.k17"),
      [&saved](QString& name, bool) {
        saved << name;
        return true;
      },
      encoded);
  EXPECT_EQ(seen, QStringLiteral("jan@example.com samotnie /tmp/wz.k17"));
  // The save passes on the file name given to ShowForm, not one made up from the request.
  EXPECT_EQ(saved, QStringList{QStringLiteral("/tmp/wz.k17")});
}

TEST_F(WZWindowTest, TheHelpButtonsCarryTheirHints) {
  QStringList hints;
  // The help buttons share one object name. findChildren also reaches the pages of hidden tabs, so
  // no kind of settlement has to be chosen first.
  for (QPushButton* b : w->findChildren<QPushButton*>(QStringLiteral("help"))) hints << b->toolTip();
  EXPECT_EQ(hints.size(), 11);
  EXPECT_EQ(hints.filter(QStringLiteral("Należy wpisać łączną liczbę miesięcy")).size(), 4);
  EXPECT_EQ(hints.filter(QStringLiteral("art. 6a ust. 1 ustawy")).size(), 1);
  EXPECT_EQ(hints.filter(QStringLiteral("Kwota składek, o których mowa w art. 27f")).size(), 1);
  EXPECT_EQ(hints.filter(QStringLiteral("numer KRS")).size(), 1);
}

}  // namespace

}  // namespace UWZ_FormWindow_test
