/*
 * Checks the context menu of a form box and what its items do: the lock, help sources, list
 * pickers, notes, the button strip and the PIT-R question. Two fixtures build a settlement, lay
 * chosen fields out on a drawn page and show it in a real view. Tests then reach a box by its
 * index and drive it through the menu or by a direct call. Windows are answered by scripts that
 * must be set up before the action that opens them. Menu actions run deferred, so clicks wait for
 * the menu's timer.
 */
#include "formview/tooltip/uFormulControlMenu.h"

#include "document/ItemValueText.h"
#include "document/forms/UPITFormuls.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include "formview/tests/FormViewTesting.h"
#include "formview/tooltip/tests/TooltipTesting.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uPopupMenuControl.h"
#include "formview/uTooltipPopup.h"
#include "formview/uCalloutRectangle.h"
#include "formview/uWidokStronFormularzy.h"

#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace uFormulControlMenu_test {

// What a menu item shows.
struct TItem {
  QString Text;
  bool Enabled;
  bool Checked;
  QString Shortcut;
  // Compares all four fields, which lets the menu test compare a whole vector of items at once.
  bool operator==(const TItem&) const = default;
};

// Flattens the menu in display order. A separator becomes "-", so its position is compared like
// that of a normal item.
std::vector<TItem> Items(QMenu* menu) {
  std::vector<TItem> out;
  for (QAction* a : menu->actions())
    out.push_back({a->isSeparator() ? QStringLiteral("-") : a->text(), a->isEnabled(), a->isChecked(),
                   a->shortcut().toString()});
  return out;
}

// Returns the first item with exactly this text, or null. Submenus are not searched, so their
// items need a call with the submenu itself.
QAction* ItemOf(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions())
    if (a->text() == text) return a;
  return nullptr;
}

// A PIT-37 page: an amount box, the taxpayer's commune box and the address
// boxes a commune choice fills.
class FieldMenuTest : public ::testing::Test {
 protected:
  // The order matters: the fields are found first, then the template and layout are registered
  // under the form's symbol, and only then is the view built from them.
  void SetUp() override {
    r = formview_test::Pit37Settlement();
    pit37 = r->PIT37Collection()->GetFormul(0);
    services->Settlement = r.get();
    // The controls are read straight after the refresh with no waiting, so rendering must not be
    // left to a thread.
    services->FormulSettings.FormulThreadRender = false;
    amount = formview_test::FirstEditableAmount(pit37);
    ASSERT_TRUE(amount);
    IDataTransferForm* form = pit37->DataTransferForm().get();
    // Takes the first taxpayer commune field with at least three related address fields, because
    // the tests read related[0] to related[2].
    for (const QString& a : pit37->GetAllFieldAnalytics())
      if (pit37->GetListType(a) == ltGmina && pit37->GetAdresRefFields(a).size() >= 3 && a.contains(u"Podatnik")) {
        commune = form->FindItemByAnalytic(a);
        break;
      }
    ASSERT_TRUE(commune);
    // Keeps the country, voivodeship and district, in the order in which the commune test checks
    // them.
    related = pit37->GetAdresRefFields(commune->GetAnalytic()).mid(0, 3);
    // The position in this vector is the index the tests pass to Control: 0 is the amount, 1 the
    // commune, 2 to 4 the related address boxes, 5 the KRS and 6 the organisation name. Inserting
    // a box in the middle shifts the later ones.
    std::vector<formview_test::TBox> boxes{formview_test::TBox{0, amount->GetSymbol(), 100, 100, 400, 40},
                                           formview_test::TBox{0, commune->GetSymbol(), 100, 200, 400, 40}};
    // The related boxes go below the commune at y = 300, 400 and 500, clear of each other.
    float y = 300;
    for (const QString& a : related) {
      boxes.push_back(formview_test::TBox{0, form->FindItemByAnalytic(a)->GetSymbol(), 100, y, 400, 40});
      y += 100;
    }
    // The organisation's KRS box and its name box.
    for (const QString& a : pit37->GetAllFieldAnalytics())
      if (pit37->GetListType(a) == ltOPP) {
        krs = form->FindItemByAnalytic(a);
        break;
      }
    ASSERT_TRUE(krs);
    const QStringList oppRelated = pit37->GetAdresRefFields(krs->GetAnalytic());
    // The name field is read from index 1 just below, so a shorter list must stop the setup here.
    ASSERT_GE(oppRelated.size(), 2);
    oppName = form->FindItemByAnalytic(oppRelated[1]);
    ASSERT_TRUE(oppName && oppName != krs);
    // A second column at x = 600 keeps these boxes off the address column, which starts at 100 and
    // is 400 wide.
    boxes.push_back(formview_test::TBox{0, krs->GetSymbol(), 600, 100, 400, 40});
    boxes.push_back(formview_test::TBox{0, oppName->GetSymbol(), 600, 200, 400, 40});
    services->Templates[pit37->FormulName().Symbol] = formview_test::DrawFixturePdf(1);
    services->Layouts[pit37->FormulName().Symbol] = formview_test::Layout(boxes);
    view = std::make_unique<TWidokStronFormularzy>(nullptr);
    view->resize(1516, 900);
    view->AddFormul(pit37);
    view->show();
    view->RefreshAllComponents(false);
    SetActivePITFormul(pit37, false);
    // The lookups are global, so they are emptied here and again in TearDown to keep one test's
    // hooks out of the next.
    FormulHelpLookups() = {};
  }
  // The view goes while the settlement r still exists, since it shows a form that r owns. The
  // active form is cleared for the same reason, before r is destroyed with the fixture.
  void TearDown() override {
    FormulHelpLookups() = {};
    view.reset();
    SetActivePITFormul(nullptr, false);
  }
  // Looks at the first page of the first form, the only form the fixture adds.
  TFormulControl* Control(int i) { return view->Formularze()[0]->StronyFormularza()[0]->ControlList()[i]; }
  // Clicks an item and lets its deferred action run.
  void Click(QAction* a) {
    // A failed ASSERT leaves only this helper, not the calling test, which runs on to its own
    // checks.
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    TPopupMenuControl* menu = FormulPopupMenu();
    ASSERT_TRUE(menu);
    // The trigger only marks the item as active and starts the timer; the action itself runs when
    // the timer fires. This holds for submenu items too.
    ASSERT_EQ(menu->ActiveItem(), a);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->EventTimer().isActive(); }, 2000));
    // Lets events posted by the action be handled before the caller checks the result.
    QApplication::processEvents();
  }

  // Members are destroyed in reverse order, so both service scopes outlive the settlement and the
  // view declared below them.
  formview_test::TServicesScope services;
  tooltip_test::TServicesScope pickers;
  std::unique_ptr<TRozliczenie> r;
  TPITFormul* pit37 = nullptr;
  TIntf<IDataTransferItem> amount, commune, krs, oppName;
  QStringList related;
  std::unique_ptr<TWidokStronFormularzy> view;
};

}  // namespace uFormulControlMenu_test
using namespace uFormulControlMenu_test;

TEST_F(FieldMenuTest, AnAmountBoxOffersTheEditsItemsWithTheirShortcutsAndRules) {
  QMenu* menu = UpdatePopupMenuControl(Control(0));
  // Order and length count as well: an extra, missing or moved item fails the comparison.
  // Separators are expected as enabled items without a shortcut.
  const std::vector<TItem> expected{
      {u"Wytnij"_qs, false, false, u"Ctrl+X"_qs},
      {u"Kopiuj"_qs, false, false, u"Ctrl+C"_qs},
      {u"Wklej"_qs, true, false, u"Ctrl+V"_qs},
      {u"Usuń"_qs, false, false, QString()},
      {u"Zaznacz wszystko"_qs, false, false, u"Ctrl+A"_qs},
      {u"-"_qs, true, false, QString()},
      {u"Wybierz tekst z listy"_qs, false, false, u"F2"_qs},
      {u"Otwórz sumator"_qs, true, false, u"F3"_qs},
      {u"Edytuj notatkę"_qs, true, false, u"F4"_qs},
      {u"Otwórz kalendarz"_qs, false, false, u"Ctrl+D"_qs},
      {u"Blokada przeliczania pola"_qs, true, false, QString()},
      {u"-"_qs, true, false, QString()},
      {u"Pomoc merytoryczna"_qs, false, false, u"F1"_qs},
      {u"Zamknij edycję pola"_qs, true, false, QString()},
  };
  EXPECT_EQ(Items(menu), expected);
  // The commune box picks from its list; a note and the lock tick their items.
  amount->SetNote(u"do sprawdzenia"_qs);
  amount->SetCalcLockByUser(true);
  // The ticks are set when the menu is built, so it is built again after the note and lock change.
  // Item pointers from the earlier build must not be reused, as a rebuild frees them.
  menu = UpdatePopupMenuControl(Control(0));
  EXPECT_TRUE(ItemOf(menu, u"Edytuj notatkę"_qs)->isChecked());
  EXPECT_TRUE(ItemOf(menu, u"Blokada przeliczania pola"_qs)->isChecked());
  menu = UpdatePopupMenuControl(Control(1));
  EXPECT_TRUE(ItemOf(menu, u"Wybierz tekst z listy"_qs)->isEnabled());
  EXPECT_FALSE(ItemOf(menu, u"Otwórz sumator"_qs)->isEnabled());
}

TEST_F(FieldMenuTest, TheLockItemTogglesTheLock) {
  // The starting state is read rather than assumed, so the test checks the flip and not a fixed
  // value.
  const bool before = Control(0)->Lock();
  Click(ItemOf(UpdatePopupMenuControl(Control(0)), u"Blokada przeliczania pola"_qs));
  EXPECT_EQ(Control(0)->Lock(), !before);
}

TEST_F(FieldMenuTest, OneHelpSourceOpensDirectlySeveralThroughASubmenu) {
  // The legal basis hangs on a parent of the box's analytic.
  const QString parent = RemoveLastAnalyticPart(amount->GetAnalytic());
  // Answers for the parent analytic alone, so a count of 1 shows that the lookup climbs from the
  // box to its parent. The parent is captured by value because the hook stays installed until
  // TearDown, after this local has gone.
  FormulHelpLookups().PodstawaPrawna = [parent](const QString& a, TFormulControl*) {
    return a == parent ? u"art. 27 ust. 1"_qs : QString();
  };
  TFormulControl* c = Control(0);
  EXPECT_EQ(HelpFilesCount(c), 1);
  EXPECT_EQ(LoadHelpFiles(c).PodstawaPrawna, u"art. 27 ust. 1"_qs);
  QAction* help = ItemOf(UpdatePopupMenuControl(c), u"Pomoc merytoryczna"_qs);
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->isEnabled());
  EXPECT_FALSE(help->menu());
  TTooltipScript script;
  // Answers each window the test opens, however many there are; the growing request count then
  // shows which step opened which one.
  script.Always([](TTooltipRequest&) { return true; });
  Click(help);
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Kind, TTooltipKind::WebBrowser);
  EXPECT_EQ(script.Requests()[0].Caption, u"Podstawa prawna"_qs);

  // Another box with two sources: a submenu of both; the keyboard path
  // (no button) opens the first present one.
  FormulHelpLookups().PlikiPomocy = [](const QString&, TFormulControl*) { return u"<p>pomoc</p>"_qs; };
  TFormulControl* other = Control(1);
  EXPECT_EQ(HelpFilesCount(other), 1);  // the commune box: additional information only
  // Replaces the hook tied to the amount's parent with one that answers for any analytic, so the
  // next box has both sources.
  FormulHelpLookups().PodstawaPrawna = [](const QString&, TFormulControl*) { return u"art. 9"_qs; };
  TFormulControl* third = Control(2);
  ASSERT_EQ(HelpFilesCount(third), 2);
  QAction* holder = ItemOf(UpdatePopupMenuControl(third), u"Pomoc merytoryczna"_qs);
  ASSERT_TRUE(holder && holder->menu());
  std::vector<QString> subs;
  for (QAction* a : holder->menu()->actions()) subs.push_back(a->text());
  EXPECT_EQ(subs, (std::vector<QString>{u"Podstawa prawna"_qs, u"Dodatkowe informacje"_qs}));
  Click(ItemOf(holder->menu(), u"Dodatkowe informacje"_qs));
  ASSERT_EQ(script.Requests().size(), 2);
  EXPECT_EQ(script.Requests()[1].Caption, u"Dodatkowe informacje"_qs);
  // Called without a button there is no submenu to choose from, so the legal basis, first in
  // order, is opened.
  ShowHelpFiles(third, nullptr);
  ASSERT_EQ(script.Requests().size(), 3);
  EXPECT_EQ(script.Requests()[2].Caption, u"Podstawa prawna"_qs);
}

TEST_F(FieldMenuTest, ChoosingACommuneFillsTheCommuneCountryVoivodeshipAndDistrict) {
  TTooltipScript script;
  // The answer must be queued before the click, because the picker asks for it while the deferred
  // action runs.
  script.Then([](TTooltipRequest& req) {
    EXPECT_EQ(req.ListType, ltGmina);
    req.Index = 1;  // Izabelin
    return true;
  });
  Click(ItemOf(UpdatePopupMenuControl(Control(1)), u"Wybierz tekst z listy"_qs));
  IDataTransferForm* form = pit37->DataTransferForm().get();
  auto value = [form](const QString& a) { return GetItemValueText(form->FindItemByAnalytic(a).get()); };
  EXPECT_EQ(GetItemValueText(commune.get()), u"Izabelin"_qs);
  // The fixture's commune rows name no country, so this value does not come from the chosen row.
  // It is also expected as "Polska", not in the capitals of the country table.
  EXPECT_EQ(value(related[0]), u"Polska"_qs);
  EXPECT_EQ(value(related[1]), u"MAZOWIECKIE"_qs);
  EXPECT_EQ(value(related[2]), u"warszawski zachodni"_qs);
}

TEST_F(FieldMenuTest, AClosedPickerChangesNothingAndTheFocusComesBack) {
  TFormulControl* c = Control(1);
  auto* edit = dynamic_cast<TFormulEdit*>(c->ControlInterface());
  // Keyboard focus is given only within an active window, so the window is activated and waited
  // for first.
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  edit->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(GetActiveFormulControl(), c);
  // Starts as true so that the check below also fails if the picker was never opened.
  bool focusedDuring = true;
  TTooltipScript script;
  script.Then([&](TTooltipRequest&) {
    focusedDuring = GetActiveFormulControl() != nullptr;
    return false;
  });
  const QString before = GetItemValueText(commune.get());
  ShowListTooltip(c);
  EXPECT_FALSE(focusedDuring) << "the box gave up the focus while the picker was open";
  EXPECT_EQ(GetItemValueText(commune.get()), before);
  // The focus may come back only after the call has returned, so the test waits up to two seconds
  // for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return GetActiveFormulControl() == c; }, 2000));
}

TEST_F(FieldMenuTest, TheStripOfAFocusedBoxShowsTheButtonsOfItsTools) {
  InstallFormulControlTools();
  // A scope guard: the global tools are removed even when an ASSERT leaves the test early.
  struct TUninstall {
    ~TUninstall() { FormulControlTools() = {}; }
  } uninstall;
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  // The note and lock are set before the box takes the focus, so that its strip has a reason to
  // show both buttons.
  amount->SetNote(u"do sprawdzenia"_qs);
  amount->SetCalcLockByUser(true);
  TFormulControl* c = Control(0);
  c->ControlInterface()->GetControl()->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(GetActiveFormulControl(), c);
  TTooltipPopup* popup = c->TooltipPopup();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->NoteButton());
  EXPECT_TRUE(popup->LockButton());
  EXPECT_FALSE(popup->ListButton());
  EXPECT_FALSE(popup->CalendarButton());
  EXPECT_FALSE(popup->InfoButton());
  // The commune box offers its list.
  TFormulControl* communeBox = Control(1);
  communeBox->ControlInterface()->GetControl()->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(GetActiveFormulControl(), communeBox);
  EXPECT_TRUE(communeBox->TooltipPopup()->ListButton());
  EXPECT_FALSE(communeBox->TooltipPopup()->NoteButton());
  // A box left hides its strip.
  EXPECT_FALSE(popup->CalloutPanel() && popup->CalloutPanel()->isVisible());
}

namespace uFormulControlMenu_test {

// A PIT-11 page with its box asking for a PIT-R annex, as a check box.
class PitRQuestionTest : public ::testing::Test {
 protected:
  // Lays out a single box, so index 0 of the control list is the PIT-R field.
  void SetUp() override {
    InstallFormulControlTools();
    r = formview_test::Pit37Settlement();
    r->PIT11Collection()->AddExternal(kogo_podatnika);
    // The tests read PITRCollection, which needs the concrete PIT-11 type and not the general
    // form.
    pit11 = dynamic_cast<dokumenty::TPIT11*>(r->PIT11Collection()->GetFormul(0));
    ASSERT_TRUE(pit11);
    services->Settlement = r.get();
    services->FormulSettings.FormulThreadRender = false;
    item = pit11->DataTransferForm()->FindItemByAnalytic(u"PIT11.PIT11_InformODolaczeniuPITR.tak.Logiczny"_qs);
    ASSERT_TRUE(item);
    formview_test::TBox b{0, item->GetSymbol(), 100, 100, 60, 40};
    // The extra layout text asks for a different kind of control; the last assertion of the setup
    // confirms that a check box came out.
    b.Extra = u",cCIFControlType=3"_qs;
    services->Templates[pit11->FormulName().Symbol] = formview_test::DrawFixturePdf(1);
    services->Layouts[pit11->FormulName().Symbol] = formview_test::Layout({b});
    view = std::make_unique<TWidokStronFormularzy>(nullptr);
    view->resize(1516, 900);
    view->AddFormul(pit11);
    view->show();
    view->RefreshAllComponents(false);
    SetActivePITFormul(pit11, false);
    control = view->Formularze()[0]->StronyFormularza()[0]->ControlList()[0];
    ASSERT_TRUE(control->ControlInterface());
    ASSERT_EQ(control->ControlInterface()->GetControlType(), TControlType::ctFormulCheckBox);
  }
  // Empties the global tools and lookups, then drops the view before the settlement whose form it
  // shows.
  void TearDown() override {
    FormulControlTools() = {};
    FormulHelpLookups() = {};
    view.reset();
    SetActivePITFormul(nullptr, false);
  }

  formview_test::TServicesScope services;
  tooltip_test::TServicesScope pickers;
  std::unique_ptr<TRozliczenie> r;
  dokumenty::TPIT11* pit11 = nullptr;
  TIntf<IDataTransferItem> item;
  std::unique_ptr<TWidokStronFormularzy> view;
  TFormulControl* control = nullptr;
};

}  // namespace uFormulControlMenu_test

TEST_F(PitRQuestionTest, NoLeavesTheBoxUntickedAndAddsNoAnnex) {
  TMessageBoxScript script;
  script.Answer(u"Nie"_qs);
  // Ticking changes just the control; posting the value is what brings up the question, so its
  // answer is scripted beforehand.
  control->ControlInterface()->SetChecked(true);
  control->PostValue();
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Text, u"Czy do PIT-11 dołączyć PIT-R?"_qs);
  EXPECT_EQ(script.Requests()[0].Buttons, (QStringList{u"Tak"_qs, u"Nie"_qs}));
  // A refusal has to show in three places: the control, the annex collection and the stored field.
  EXPECT_FALSE(control->ControlInterface()->GetChecked());
  EXPECT_EQ(pit11->PITRCollection->Count(), 0);
  EXPECT_FALSE(item->GetAsBool());
}

TEST_F(PitRQuestionTest, YesAddsTheAnnexOnceAndKeepsTheTick) {
  TMessageBoxScript script;
  script.Answer(u"Tak"_qs);
  control->ControlInterface()->SetChecked(true);
  control->PostValue();
  EXPECT_EQ(pit11->PITRCollection->Count(), 1);
  EXPECT_TRUE(control->ControlInterface()->GetChecked());
  // With the annex there, the question is not asked again.
  control->ControlInterface()->SetChecked(false);
  // Posts the untick first, so that the second tick is a real change of value. The request count
  // below still has to be 1, from the first tick.
  control->PostValue();
  control->ControlInterface()->SetChecked(true);
  control->PostValue();
  EXPECT_EQ(script.Requests().size(), 1);
}

TEST_F(PitRQuestionTest, TheWorkCostGuidesResultsFillThePit11) {
  IDataTransferForm* form = pit11->DataTransferForm().get();
  auto at = [form](const char16_t* a) { return form->FindItemByAnalytic(QString::fromUtf16(a)); };
  // These fields are dereferenced further down, so the test stops here if the form lacks them.
  ASSERT_TRUE(at(u"PIT11.PIT11_SPKraj.PIT11_KosztySPUstawoweKraj.Kwota"));
  ASSERT_TRUE(at(u"PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.Jeden.Logiczny"));
  at(u"PIT11.PIT11_SPKraj.PIT11_KosztyImienneBiletyKraj.Kwota")->SetAsCurr(Currency::FromUnits(100, 0));
  Currency given;
  // The guide receives the ticket amount already on the form, 100, and hands back 250 with
  // computed costs of 1335. Returning true accepts the result.
  FormulHelpLookups().WorkCostGuide = [&given](TFormulControl*, TWorkCostGuideResult& result) {
    given = result.Tickets;
    result.Tickets = Currency::FromUnits(250, 0);
    result.Computed = true;
    result.Costs = Currency::FromUnits(1335, 0);
    result.MoreThanOne = false;
    result.Commuting = false;
    return true;
  };
  ShowWorkCostGuide(control);
  EXPECT_EQ(given, Currency::FromUnits(100, 0));
  EXPECT_EQ(at(u"PIT11.PIT11_SPKraj.PIT11_KosztyImienneBiletyKraj.Kwota")->GetAsCurr(), Currency::FromUnits(250, 0));
  EXPECT_EQ(at(u"PIT11.PIT11_SPKraj.PIT11_KosztySPUstawoweKraj.Kwota")->GetAsCurr(), Currency::FromUnits(1335, 0));
  // MoreThanOne was false, so the "one workplace" box is ticked; Commuting was false, so the "no
  // supplement" box below is ticked where the form has it.
  EXPECT_TRUE(at(u"PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.Jeden.Logiczny")->GetAsBool());
  if (TIntf<IDataTransferItem> none = at(u"PIT11.PIT11_SPKraj.PIT11_KosztySPDodatekRozlakaKraj.BezDodatku.Logiczny")) {
    EXPECT_TRUE(none->GetAsBool());
  }
  // A guide closed otherwise changes nothing.
  FormulHelpLookups().WorkCostGuide = [](TFormulControl*, TWorkCostGuideResult& result) {
    // The amount is changed although the guide returns false, which proves that the result is
    // dropped: the field must keep 250, not become 999.
    result.Tickets = Currency::FromUnits(999, 0);
    return false;
  };
  ShowWorkCostGuide(control);
  EXPECT_EQ(at(u"PIT11.PIT11_SPKraj.PIT11_KosztyImienneBiletyKraj.Kwota")->GetAsCurr(), Currency::FromUnits(250, 0));
}

TEST_F(FieldMenuTest, ItemsLentToAnotherMenuAreFreedAtTheNextRebuild) {
  QMenu lent;
  QMenu* menu = UpdatePopupMenuControl(Control(0));
  // QPointer turns null when the action is deleted, which is how the test sees that it was freed.
  QPointer<QAction> moved = ItemOf(menu, u"Wklej"_qs);
  ASSERT_TRUE(moved);
  menu->removeAction(moved);
  lent.addAction(moved);
  // Moving an action between menus does not change its parent, so the lent item is still counted
  // here. An equal count after the rebuild shows that no old items pile up.
  const int before = static_cast<int>(menu->findChildren<QAction*>(Qt::FindDirectChildrenOnly).size());
  menu = UpdatePopupMenuControl(Control(0));
  EXPECT_FALSE(moved) << "freed with the previous box's items";
  // Qt takes a deleted action out of each widget that shows it, so the borrowing menu ends up
  // empty.
  EXPECT_TRUE(lent.actions().isEmpty());
  EXPECT_EQ(static_cast<int>(menu->findChildren<QAction*>(Qt::FindDirectChildrenOnly).size()), before);
  // The new items act.
  const bool locked = Control(0)->Lock();
  Click(ItemOf(menu, u"Blokada przeliczania pola"_qs));
  EXPECT_EQ(Control(0)->Lock(), !locked);
}

TEST_F(FieldMenuTest, ChoosingAnOrganisationWritesItsKrsAndName) {
  TTooltipScript script;
  script.Then([](TTooltipRequest& req) {
    EXPECT_EQ(req.Kind, TTooltipKind::OPPList);
    req.OPP.KRS = u"0000123456"_qs;
    req.OPP.Nazwa = u"Fundacja Pomocy"_qs;
    req.OPP.Empty = false;
    return true;
  });
  TFormulControl* krsBox = Control(5);
  // Confirms that index 5 is the KRS box, after the amount, the commune and three address boxes.
  ASSERT_EQ(krsBox->DataTransferItem(), krs);
  Click(ItemOf(UpdatePopupMenuControl(krsBox), u"Wybierz tekst z listy"_qs));
  EXPECT_EQ(GetItemValueText(krs.get()), u"0000123456"_qs);
  EXPECT_EQ(GetItemValueText(oppName.get()), u"Fundacja Pomocy"_qs);
  // A list closed without a choice writes nothing.
  script.Cancel();
  Click(ItemOf(UpdatePopupMenuControl(krsBox), u"Wybierz tekst z listy"_qs));
  EXPECT_EQ(GetItemValueText(krs.get()), u"0000123456"_qs);
}

TEST(FormulHelpArchiveTest, AnArchiveThatCannotBeExtractedOrAPageOutsideItShowsNothing) {
  // There is no fixture here, so the test installs its own services.
  tooltip_test::TServicesScope pickers;
  TTooltipScript script;
  // A window that did open would be answered and counted, so a failure shows in the request list.
  script.Always([](TTooltipRequest&) { return true; });
  ShowHelpHTML(u"NO_SUCH_HELP_ZIP"_qs, u"HelpHTML1.html"_qs);
  // The page path climbs out of the archive's folder, so no window may open for it.
  ShowHelpHTML(u"HelpHTML1_ZIP"_qs, u"../../etc/passwd"_qs);
  EXPECT_TRUE(script.Requests().isEmpty());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy cursor is switched off again";
}

TEST_F(FieldMenuTest, TheNoteWindowIsOpenedWithTheBoxsFocusGivenUpAndBack) {
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  TFormulControl* c = Control(0);
  c->ControlInterface()->GetControl()->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(GetActiveFormulControl(), c);
  bool focusedDuring = true;
  TTooltipScript script;
  // Runs while the note window would be open, so it can look at the focus at that moment before it
  // supplies the new text.
  script.Then([&](TTooltipRequest& req) {
    focusedDuring = GetActiveFormulControl() != nullptr;
    req.Text = u"sprawdzić"_qs;
    return true;
  });
  ShowNoteWindow(c);
  EXPECT_FALSE(focusedDuring);
  EXPECT_EQ(amount->GetNote(), u"sprawdzić"_qs);
  ASSERT_TRUE(QTest::qWaitFor([&] { return GetActiveFormulControl() == c; }, 2000));
}
