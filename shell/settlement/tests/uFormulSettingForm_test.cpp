/*
 * Drives the real settings dialog over fakes of its surroundings: edits and check boxes bound to
 * data items, a window host that builds them and moves the focus, and a tax return made for each
 * test. ShowWith opens the dialog modally and runs a test's steps inside it from a timer; the
 * other tests construct the dialog directly. The checks read back the person's items, the messages
 * recorded by the host and the result of the dialog. Text typed into a fake edit reaches its item
 * only through Post, so a value that arrives also shows that the dialog posted.
 */
#include "shell/settlement/uFormulSettingForm.h"

#include "document/tests/DocumentTesting.h"
#include "document/tests/FormulSettingFakes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace uFormulSettingForm_test {

using namespace document_test;
using namespace dokumenty;

namespace {

// The summary's edit as the dialog meets it: its text is the line edit's,
// and leaving it (a post) writes the item when the text changed.
class TFakeEditWidget : public QLineEdit, public ISummaryBoundEdit {
 public:
  explicit TFakeEditWidget(QWidget* parent) : QLineEdit(parent) {}
  // Loading also sets FLast, the baseline Post compares with. A null item gives an empty edit that
  // never writes.
  void SetDataTransferItem(const TIntf<IDataTransferItem>& Item) override {
    FItem = Item;
    setText(FItem ? GetItemValueText(FItem.get()) : QString());
    FLast = text();
  }
  TIntf<IDataTransferItem> DataTransferItem() const override { return FItem; }
  QString GetText() const override { return text(); }
  void SetText(const QString& Value) override { setText(Value); }
  void AssignLastValue() override {}
  // Writes a changed text, or any text when forced, and moves the baseline, so a second unforced
  // Post writes nothing. Nothing in this class posts on its own; the host's
  // ResetPodsumowanieControls does it for the listed edits.
  void Post(bool, bool Force) override {
    if (FItem && (Force || text() != FLast)) {
      SetItemValueText(FItem.get(), text());
      FLast = text();
    }
  }
  void SetFocus() override { setFocus(Qt::OtherFocusReason); }

 private:
  TIntf<IDataTransferItem> FItem;
  QString FLast;
};

// Unlike the edit it writes at once: a toggle goes into the item first and then calls the handler,
// which so finds the new value there.
class TFakeCheckBoxWidget : public QCheckBox, public ISummaryBoundCheckBox {
 public:
  TFakeCheckBoxWidget(QWidget* parent, const QString& text) : QCheckBox(text, parent) {
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
      if (FLoading) return;
      if (FItem) FItem->SetAsBool(on);
      if (FOnChange) FOnChange();
    });
  }
  void SetDataTransferItem(const TIntf<IDataTransferItem>& Item) override {
    FItem = Item;
    // setChecked emits toggled; the flag keeps the loading of a value from writing it back and
    // from calling the handler.
    FLoading = true;
    setChecked(FItem && FItem->GetAsBool());
    FLoading = false;
  }
  TIntf<IDataTransferItem> DataTransferItem() const override { return FItem; }
  bool IsChecked() const override { return isChecked(); }
  // Only a change of the state writes the item.
  void SetIsChecked(bool Value) override { setChecked(Value); }
  void SetOnChange(std::function<void()> Handler) override { FOnChange = std::move(Handler); }
  void SetPostUpdate(bool) override {}

 private:
  TIntf<IDataTransferItem> FItem;
  std::function<void()> FOnChange;
  bool FLoading = false;
};

class TFakeWindowHost : public TFakeFormulSettingHostOf<IFormulSettingWindowHost> {
 public:
  QList<QWidget*> TabList;
  QStringList Pictures;

  QList<QWidget*>& PodsumowanieTabControlList() override { return TabList; }
  // Tag order among the listed controls that may take the focus.
  void MoveFocusByTag(bool Forward, const QList<QWidget*>& List, QWidget* Current,
                      const std::vector<std::function<bool(QWidget*)>>& Checks, QWidget* Root) override {
    if (!List.contains(Current)) return;
    QList<QWidget*> ok;
    for (QWidget* w : List) {
      // isVisibleTo asks whether the control would show if Root did, so it does not depend on Root
      // being on the screen.
      if (w->isEnabled() && w->isVisibleTo(Root) && w->focusPolicy() != Qt::NoFocus &&
          std::all_of(Checks.begin(), Checks.end(), [w](auto& c) { return c(w); })) {
        ok.append(w);
      }
    }
    if (ok.isEmpty()) return;
    std::sort(ok.begin(), ok.end(), [](QWidget* a, QWidget* b) { return a->property("Tag").toInt() < b->property("Tag").toInt(); });
    const int tag = Current->property("Tag").toInt();
    QWidget* to = nullptr;
    if (Forward) {
      // The next higher tag, or the lowest when there is none: with tags 10, 20 and 30, Tab goes
      // from 20 to 30 and from 30 to 10. Controls with an equal tag are passed over.
      auto it = std::find_if(ok.begin(), ok.end(), [tag](QWidget* w) { return w->property("Tag").toInt() > tag; });
      to = it != ok.end() ? *it : ok.front();
    } else {
      // Reading the sorted list from its end finds the nearest lower tag; from the lowest it goes
      // round to the highest.
      auto it = std::find_if(ok.rbegin(), ok.rend(), [tag](QWidget* w) { return w->property("Tag").toInt() < tag; });
      to = it != ok.rend() ? *it : ok.back();
    }
    to->setFocus(Qt::TabFocusReason);
  }
  QIcon Picture(const QString& Name) override {
    Pictures.append(Name);
    return {};
  }
  // The summary's controls list themselves for Tab.
  QWidget* CreateBoundEdit(QWidget* Parent) override {
    auto* w = new TFakeEditWidget(Parent);
    TabList.append(w);
    // Keeps dead pointers out of the list. The lambda uses the host, which therefore has to
    // outlive the widgets.
    QObject::connect(w, &QObject::destroyed, [this, w] { TabList.removeAll(w); });
    return w;
  }
  QWidget* CreateBoundCheckBox(QWidget* Parent, const QString& Text) override {
    auto* w = new TFakeCheckBoxWidget(Parent, Text);
    TabList.append(w);
    QObject::connect(w, &QObject::destroyed, [this, w] { TabList.removeAll(w); });
    return w;
  }
  void ResetPodsumowanieControls() override {
    for (QWidget* w : TabList) {
      // Only the edits hold text not yet written; check boxes and the dialog's buttons fail the
      // cast and are passed over.
      if (auto* e = dynamic_cast<ISummaryBoundEdit*>(w)) e->Post(false, false);
    }
  }
};

class FormulSettingFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r = NewRozliczenie(rrMalzonkowRazem);
    host.Open = r.get();
    ASSERT_TRUE(r->PIT37Collection()->Add(kogo_podatnika));
  }
  // Runs `inside` once the modal dialog is up (and closes whatever is
  // still open after it, so that a failing test cannot hang).
  TFormulSettingFormResult ShowWith(TKogoDanePIT kogo, TOthersErrors field, std::function<void(TFormulSettingForm&)> inside) {
    shownDialog = false;
    // Owned here, so that it never fires after the dialog's turn.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&, inside] {
      auto* form = dynamic_cast<TFormulSettingForm*>(QApplication::activeModalWidget());
      if (!form) return;
      shownDialog = true;
      EXPECT_TRUE(QTest::qWaitForWindowActive(form));
      inside(*form);
      if (form->isVisible()) {
        ADD_FAILURE() << "the dialog is still open";
        // Set ready in case closing the dialog asks a question.
        host.Answers = {QStringLiteral("Nie")};
        form->Model().Cancel();
        form->close();
      }
    });
    // Started before the call below, which blocks in the dialog's event loop; the timer fires from
    // inside that loop.
    timer.start(0);
    return ShowFormulSettingForm(host, kogo, field);
  }
  TIntf<IPodatnik> Person(TKogoDanePIT k) { return r->DataTransferSet()->GetPodatnik(k); }

  TFakeWindowHost host;
  std::unique_ptr<TRozliczenie> r;
  bool shownDialog = false;
};

TEST_F(FormulSettingFormTest, TheDialogShowsThePersonsControlsAndListsItsButtonsForTab) {
  {
    TFormulSettingForm form(host, kogo_malzonka, oeUndef);
    EXPECT_EQ(form.windowTitle(), u"Podział kwot odliczeń z PIT-ów od płatnika dla małżonka");
    EXPECT_EQ(form.AcceptButton->text(), u"Akceptuj");
    EXPECT_EQ(form.CancelButton->text(), u"Anuluj");
    EXPECT_EQ(host.Pictures, (QStringList{QStringLiteral("Checked"), QStringLiteral("No")}));
    EXPECT_TRUE(host.TabList.contains(form.AcceptButton));
    EXPECT_TRUE(host.TabList.contains(form.CancelButton));
    for (int e = 0; e < fseCount; ++e) {
      QWidget* w = form.EditControl(TFormulSettingEdit(e));
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->objectName(), FormulSettingEditName(TFormulSettingEdit(e)));
      EXPECT_EQ(dynamic_cast<ISummaryBoundEdit*>(w)->DataTransferItem(),
                FormulSettingEditItem(Person(kogo_malzonka).get(), TFormulSettingEdit(e)));
    }
    auto* health = dynamic_cast<QCheckBox*>(form.SwitchControl(fssPodzialKwSkladekZdrowotnychPITWejscObliczAuto));
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->text(), u"Łączną kwotę składek podziel na kwoty \"z tego\" automatycznie");
  }
  // The controls from the host take themselves out when destroyed. The two buttons are not made by
  // the host, so an empty list shows that the dialog took them out.
  EXPECT_TRUE(host.TabList.isEmpty());
}

TEST_F(FormulSettingFormTest, ARefusedPersonSeesTheMessageAndNoDialog) {
  // A spouse with contributions to split but no return of her own.
  auto other = NewRozliczenie(rrMalzonkowOsobno);
  // The dialog works on the return the host has open, so this one takes the place of the one from
  // SetUp.
  host.Open = other.get();
  other->DataTransferSet()->GetPodatnik(kogo_malzonka)->GetRazemKwSkladekZUSPITWejsc()->SetAsCurr(Currency::FromUnits(10));
  EXPECT_EQ(ShowWith(kogo_malzonka, oeUndef, [](TFormulSettingForm&) {}), fsfrCancel);
  EXPECT_FALSE(shownDialog);
  ASSERT_EQ(host.Shown.size(), 1u);
  EXPECT_EQ(host.Shown[0].Text, u"Edycja tego modułu wymaga utworzenia źródeł przychodów.");
}

TEST_F(FormulSettingFormTest, TheSpousesMessageFieldHasTheFocusAndAkceptujKeepsTheTypedValue) {
  // Turns the automatic split off, so that the part can be typed by hand.
  Person(kogo_malzonka)->GetPodzialKwSkladekZUSPITWejscObliczAuto()->SetAsBool(false);
  const auto result = ShowWith(kogo_malzonka, oeMalKwSkladekZUSPITWejscZTegoOdliczNaPIT28, [&](TFormulSettingForm& form) {
    QWidget* field = form.EditControl(fseKwSkladekZUSPITWejscZTegoOdliczNaPIT28);
    EXPECT_EQ(QApplication::focusWidget(), field);
    // No fake posts when the focus leaves, so the 75 arrives in the item only if accepting posts
    // the edit.
    QTest::keyClicks(field, QStringLiteral("75"));
    QTest::mouseClick(form.AcceptButton, Qt::LeftButton);
  });
  EXPECT_TRUE(shownDialog);
  EXPECT_EQ(result, fsfrPost);
  EXPECT_EQ(Person(kogo_malzonka)->GetKwSkladekZUSPITWejscZTegoOdliczNaPIT28()->GetAsCurr(), Currency::FromUnits(75));
  EXPECT_TRUE(host.Shown.empty());
}

TEST_F(FormulSettingFormTest, EscAsksAndNieOrTheCancelButtonPutTheOpeningValuesBack) {
  TIntf<IDataTransferItem> part = Person(kogo_podatnika)->GetKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37();
  Person(kogo_podatnika)->GetPodzialKwSkladekZUSPITWejscObliczAuto()->SetAsBool(false);
  for (bool esc : {true, false}) {
    SCOPED_TRACE(esc ? "Esc, Nie" : "Anuluj");
    part->SetAsCurr(Currency::FromUnits(5));
    host.Shown.clear();
    // Taken in order by the two Esc questions. The round with the cancel button asks nothing, so
    // both stay unused there.
    host.Answers = {QStringLiteral("Anuluj"), QStringLiteral("Nie")};
    const auto result = ShowWith(kogo_podatnika, oePodKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37, [&](TFormulSettingForm& form) {
      QWidget* field = form.EditControl(fseKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37);
      auto* line = dynamic_cast<QLineEdit*>(field);
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(QApplication::focusWidget(), line);
      // The edit shows the 5 set above; selecting it lets 80 replace it instead of being added to
      // it.
      line->selectAll();
      QTest::keyClicks(line, QStringLiteral("80"));
      if (esc) {
        // The first answer ("Anuluj") keeps the dialog open.
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        QTest::keyClick(&form, Qt::Key_Escape);
      } else {
        QTest::mouseClick(form.CancelButton, Qt::LeftButton);
      }
    });
    EXPECT_EQ(result, fsfrCancel);
    EXPECT_EQ(host.Shown.size(), esc ? 2u : 0u);
    EXPECT_EQ(part->GetAsCurr(), Currency::FromUnits(5));
    // The host lives through both rounds, so the count adds up: one refresh for each cancelled
    // dialog, and none for the question answered with Anuluj.
    EXPECT_EQ(host.Refreshes, esc ? 1 : 2);
  }
}

TEST_F(FormulSettingFormTest, TabNeverStopsOnAnEditOfAResultField) {
  Person(kogo_podatnika)->GetPodzialKwSkladekZUSPITWejscObliczAuto()->SetAsBool(false);
  // Shown without a modal loop, so the test itself sends the keys and no timer is needed.
  TFormulSettingForm form(host, kogo_podatnika, oeUndef);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.AcceptButton->setFocus();
  int stops = 0, editStops = 0;
  for (int i = 0; i < 20; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* at = QApplication::focusWidget();
    ASSERT_NE(at, nullptr);
    EXPECT_TRUE(TFormulSettingForm::TabStopAllowed(at)) << at->objectName().toStdString();
    if (auto* e = dynamic_cast<ISummaryBoundEdit*>(at)) {
      EXPECT_FALSE(e->DataTransferItem()->IsResultField());
      ++editStops;
    }
    ++stops;
  }
  EXPECT_GT(editStops, 0);  // the hand-split parts
  EXPECT_EQ(stops, 20);
  // Asked directly as well, since the loop only shows that this field was not met.
  EXPECT_FALSE(TFormulSettingForm::TabStopAllowed(form.EditControl(fseRazemKwSkladekZUSPITWejsc)));
  host.Answers = {QStringLiteral("Nie")};
  form.close();
}

}  // namespace

}  // namespace uFormulSettingForm_test
