// The questionnaire as a taxpayer meets it on a laptop's screen: the
// program started as main() starts it on an X server of the screen's size
// (1366x768 or 1024x768), its window filling the screen, every step done by
// the mouse and the keys on the real windows: the pickers' lists, the
// section menus, the topics' frames and their modal windows, a payer's
// form shown in the questionnaire and accepted.

#include "shell/tests/journeys/JourneyTesting.h"

#include "document/ItemValueText.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tooltip/uFormulTooltipList.h"
#include "formview/tooltip/uTreeViewInternal.h"
#include "formview/uWidokStronFormularzy.h"
#include "formview/uFormulControl.h"
#include "formview/uComponents.h"
#include "formview/uListBoxInternal.h"
#include "formview/uFormulEdit.h"
#include "formview/uSubFieldPanel.h"
#include "platform/Currency.h"
#include "help/ui/uHelpSearchForm.h"
#include "formview/tooltip/uTooltipServicesIntf.h"
#include "questionnaire/ui/topics/uZeznawikDGZasadyOgolneFrame.h"
#include "questionnaire/ui/topics/uZeznawikDaneIdentyfikacyjneFrame.h"
#include "questionnaire/ui/topics/uZeznawikDarowiznaFrame.h"
#include "questionnaire/ui/topics/uZeznawikDzialalnoscOsobistaFrame.h"
#include "questionnaire/ui/topics/uZeznawikEmeryturaFrame.h"
#include "questionnaire/ui/topics/uZeznawikInneZrodlaFrame.h"
#include "questionnaire/ui/topics/uZeznawikNajemSkalaFrame.h"
#include "questionnaire/ui/topics/uZeznawikOdplatneZbycieRzeczyFrame.h"
#include "questionnaire/ui/topics/uZeznawikPrawaAutorskieFrame.h"
#include "questionnaire/ui/topics/uZeznawikZrodloPIT38Frame.h"
#include "questionnaire/ui/topics/uZeznawikZrodloPIT39Frame.h"
#include "questionnaire/ui/topics/uZeznawikUlgaNaDzieciDzieckoFrame.h"
#include "questionnaire/ui/topics/uZeznawikUlgaNaDzieciFrame.h"
#include "questionnaire/ui/topics/uZeznawikStosunekPracyFrame.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
#include "questionnaire/ui/uZeznawikBaseForm.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikCallouts.h"
#include "questionnaire/ui/uZeznawikControl.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikMainFrame.h"
#include "questionnaire/ui/uZeznawikMenuContainerFrame.h"
#include "questionnaire/ui/uZeznawikMenuFrame.h"
#include "questionnaire/ui/uZeznawikMessagesPanel.h"
#include "questionnaire/ui/uZeznawikTree.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"
#include "shell/uMenuForm.h"
#include "summary/uPodsumowanieFrame_2017.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <deque>

namespace Journey_Questionnaire_test {

using koltar::testing::SaveJourneyScreenshot;
using koltar::testing::TJourneyTest;

// The screen the X server gives (the test's entry names its size).
QRect ScreenGeometry() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry() : QRect(0, 0, 1366, 768);
}
QString ScreenName() {
  const QRect r = ScreenGeometry();
  return QString::number(r.width()) + u'x' + QString::number(r.height());
}

// The windows the program opens over its main window, answered in turn as
// they come: each step gets the modal window and says when it is done with
// it (false: not this one yet, asked again a moment later).
class TModalSteps : public QObject {
 public:
  using TStep = std::function<bool(QWidget*)>;
  TModalSteps() {
    FTimer.setInterval(20);
    connect(&FTimer, &QTimer::timeout, this, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (FSteps.empty() || !modal || !modal->isVisible() || FBusy) return;
      FBusy = true;
      const bool done = FSteps.front()(modal);
      FBusy = false;
      if (done) {
        FSteps.pop_front();
        ++Done;
      }
    });
    FTimer.start();
  }
  void Then(TStep step) { FSteps.push_back(std::move(step)); }
  bool Empty() const { return FSteps.empty(); }
  int Done = 0;

 private:
  std::deque<TStep> FSteps;
  QTimer FTimer;
  bool FBusy = false;
};

// A left click where a user clicks: the middle of the widget, delivered
// to what lies under that point (a multi-line box takes its clicks on its
// viewport, not on itself).
void ClickAt(QWidget* w, QPoint at = {}) {
  if (at.isNull()) at = w->rect().center();
  if (QWidget* under = w->childAt(at)) {
    at = under->mapFrom(w, at);
    w = under;
  }
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

class JourneyQuestionnaireTest : public TJourneyTest {
 protected:
  JourneyQuestionnaireTest() {
    // The program on the screen the X server gives, its window filling it.
    Screen = QRect();
  }
  void SetUp() override {
    TJourneyTest::SetUp();
    Window()->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    Window()->activateWindow();
    (void)QTest::qWaitForWindowActive(Window());
    // The program's questions by their first button, logged.
    for (int i = 0; i < 80; ++i)
      Boxes.Then([this](const TMessageBoxRequest& q) {
        Asked << q.Text;
        return q.Buttons.value(0);
      });
  }
  void TearDown() override {
    zeznawik_menu::TMenuForm::FreeMenuForms();
    TJourneyTest::TearDown();
  }
  // The main window's tab clicked in its tab bar.
  void ClickTab(int index) {
    auto* tabs = Window()->findChild<QTabBar*>(QStringLiteral("rTabControl"));
    ASSERT_NE(tabs, nullptr);
    ClickAt(tabs, tabs->tabRect(index).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Settled() && tabs->currentIndex() == index; }, 5000)) << index;
  }
  // Typed into the edit as a user types: clicked, its text replaced (by
  // nothing: cleared), left by Tab.
  void TypeInto(QLineEdit* e, const QString& text) {
    Frame()->ZeznawikScrollBox()->ensureWidgetVisible(e);
    QCoreApplication::processEvents();
    ClickAt(e);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
    else koltar::testing::TypeKeys(text);
    QTest::keyClick(e, Qt::Key_Tab);
    QCoreApplication::processEvents();
  }
  // Every line of the questionnaire's tree shows its caption whole and
  // takes no more room than that: a caption wrapped beside the row's
  // buttons takes the lines it needs, a one-line caption one line, and
  // each line starts where the one above it ends.
  void ExpectTreeRowsWhole(const QString& step) {
    QCoreApplication::processEvents();
    (void)QTest::qWaitFor([&] { return Settled(); }, 2000);
    const TZeznawikListViewItemInternal* above = nullptr;
    for (TZeznawikListViewItemInternal* row : Frame()->ZeznawikTree()->Rows()) {
      QLabel* l = row->Label();
      if (!row->isVisible() || !l->isVisible() || l->width() <= 0) continue;
      const std::string what = step.toStdString() + ": " + l->text().toStdString();
      const int lines = l->heightForWidth(l->width());
      EXPECT_LE(lines, l->height()) << what << " at width " << l->width();
      EXPECT_LE(row->height(), std::max(lines, int(TListBoxItemInternal::kMinHeight))) << what << " at width "
                                                                                      << l->width();
      if (above) {
        EXPECT_EQ(row->y(), above->y() + above->height()) << what << " below " << above->Text().toStdString();
      }
      above = row;
    }
  }
  // The amount edits of a frame that stand one above another, their left
  // edges less than a quarter of an edit apart, share their left edge: one
  // column of amounts (an edit placed well aside stands in a column of its
  // own).
  void ExpectAmountColumnsAligned(const QString& step) {
    QCoreApplication::processEvents();
    for (TZeznawikBaseFrame* f : Controller()->ZeznawikFrameList()) {
      if (!f->isVisible()) continue;
      std::vector<std::pair<QRect, QString>> amounts;
      for (uZeznawikControls::TEdit* e : f->findChildren<uZeznawikControls::TEdit*>())
        if (e->isVisible() && e->ZeznawikField() && e->ZeznawikField()->FieldType() == ftCurrency)
          amounts.emplace_back(QRect(e->mapTo(f, QPoint(0, 0)), e->size()), e->objectName());
      // Each edit against the nearest one above it in its column.
      std::sort(amounts.begin(), amounts.end(), [](const auto& x, const auto& y) { return x.first.y() < y.first.y(); });
      for (std::size_t j = 1; j < amounts.size(); ++j)
        for (std::size_t i = j; i-- > 0;) {
          const QRect& a = amounts[i].first;
          const QRect& b = amounts[j].first;
          if (a.bottom() >= b.top() || std::abs(a.left() - b.left()) * 4 >= std::min(a.width(), b.width())) continue;
          EXPECT_EQ(a.left(), b.left()) << step.toStdString() << ": '" << amounts[i].second.toStdString() << "' at y "
                                        << a.y() << " and '" << amounts[j].second.toStdString() << "' at y " << b.y();
          break;
        }
    }
  }
  // The pickers' real windows open: no script answers them.
  static void RealPickers() {
    TTooltipScript none;
  }
  uZeznawik::TZeznawik* Controller() const {
    return dynamic_cast<uZeznawik::TZeznawik*>(Session().Core().Zeznawik());
  }
  TZeznawikMainFrame* Frame() const { return Window()->ZeznawikControls()->ZeznawikMainFrame(); }
  bool Settled() const { return Window()->LockInterfaceCount() == 0; }
  std::string Trace() const { return Asked.join(u'\n').toStdString(); }
  // The main window active again once a window over it closed (the X
  // server has no window manager to give it back).
  void ActivateAgain() {
    QCoreApplication::processEvents();
    Window()->activateWindow();
    (void)QTest::qWaitForWindowActive(Window());
  }
  QString Shot(const QString& step) {
    QCoreApplication::processEvents();
    return SaveJourneyScreenshot(Window(), ScreenName() + u'_' + step);
  }

  // A new settlement by the start page's tile, its first question's
  // answers ticked (the numbers of the pop-up's boxes; 1: one taxpayer, 2
  // and 5: spouses jointly) and "Twórz".
  void NewSettlement(std::initializer_list<int> answers = {1}) {
    auto* tile = Window()->findChild<QToolButton*>(QStringLiteral("NoweRozliczenieTile"));
    ASSERT_NE(tile, nullptr);
    ClickAt(tile);
    for (int n : answers) {
      QCheckBox* c = Window()->NewRozliczenieCheckBox(n);
      ASSERT_TRUE(QTest::qWaitFor([&] { return c && c->isVisible() && c->isEnabled(); }, 3000)) << n;
      ClickAt(c, QPoint(8, c->height() / 2));
      ASSERT_TRUE(c->isChecked()) << n;
    }
    auto* create = Window()->findChild<QPushButton*>(QStringLiteral("CornerButton4"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return create && create->isVisible(); }, 3000));
    ClickAt(create);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Settled() && Controller() && Controller()->ZeznawikIntf(); }, 5000))
        << Trace();
    ASSERT_EQ(Window()->ShownTab(), TMainForm::TShownTab::Zeznawik);
  }
  TZeznawikMenuFrame* PersonMenu(TKogoDane kogo = kdPod) const {
    auto* m = qobject_cast<TZeznawikMenuContainerFrame*>(Frame()->ZeznawikTree()->Menu());
    if (!m) return nullptr;
    return kogo == kdMal ? m->ZeznawikMenuFrame2 : m->ZeznawikMenuFrame1;
  }
  // The topic frame of the kind the questionnaire shows now.
  template <class TFrame>
  TFrame* Shown() const {
    TFrame* shown = nullptr;
    for (TZeznawikBaseFrame* f : Controller()->ZeznawikFrameList())
      if (auto* t = dynamic_cast<TFrame*>(f); t && t->isVisible()) shown = t;
    return shown;
  }
  template <class TFrame>
  TFrame* WaitShown() const {
    TFrame* f = nullptr;
    (void)QTest::qWaitFor([&] { return (f = Shown<TFrame>()) != nullptr && Settled(); }, 5000);
    return f;
  }
  TZeznawikDaneIdentyfikacyjneFrame* OpenIdentification(TKogoDane kogo = kdPod) {
    TZeznawikMenuFrame* menu = PersonMenu(kogo);
    EXPECT_NE(menu, nullptr);
    if (!menu) return nullptr;
    ClickAt(menu->btnDaneIdentyfikacyjne);
    return WaitShown<TZeznawikDaneIdentyfikacyjneFrame>();
  }
  // The part of `w` the user sees in the questionnaire's tab (the main
  // window's questionnaire area on the screen).
  QRect VisiblePart(QWidget* w) const {
    QWidget* tab = Frame();
    const QRect area(tab->mapToGlobal(QPoint(0, 0)), tab->size());
    const QRect at(w->mapToGlobal(QPoint(0, 0)), w->size());
    return at.intersected(area).intersected(ScreenGeometry());
  }
  std::string Describe(QWidget* w) const {
    const QRect v = VisiblePart(w);
    return QStringLiteral("%1x%2 at %3,%4, seen %5x%6")
        .arg(w->width()).arg(w->height()).arg(w->mapToGlobal(QPoint(0, 0)).x()).arg(w->mapToGlobal(QPoint(0, 0)).y())
        .arg(v.width()).arg(v.height()).toStdString();
  }
  bool FullyVisible(QWidget* w) const {
    return w->isVisible() && w->width() > 0 && w->height() > 0 && VisiblePart(w).size() == w->size();
  }

  // The edit clicked, its callout's list button clicked, and in the list
  // window that opens the first line with a record (whose text is `text`
  // when given) clicked and "Wybierz" pressed; answers the text the edit
  // then holds (`offered`, when given, gets the text of every line with a
  // record the window offered).
  QString PickFromList(QLineEdit* edit, const QString& text = {}, QStringList* offered = nullptr) {
    TModalSteps steps;
    bool opened = false;
    int tries = 0;
    steps.Then([&](QWidget* modal) {
      auto* list = dynamic_cast<TFormulTooltipListForm*>(modal);
      if (!list) return false;
      opened = true;
      // No such line after a few seconds: closed by its "Zamknij".
      if (++tries > 150) {
        QStringList shown;
        for (QTreeWidgetItemIterator it(list->ListTreeView()); *it && shown.size() < 10; ++it) shown << (*it)->text(0);
        ADD_FAILURE() << "no line " << text.toStdString() << " among: " << shown.join(u'|').toStdString();
        ClickAt(list->CloseButton());
        return true;
      }
      if (list->Waiting()) return false;
      TTreeView* tree = list->ListTreeView();
      std::vector<QTreeWidgetItem*> lines;
      for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        auto* i = static_cast<TTreeViewItem*>(*it);
        if (i->Tag >= 0 && !i->isHidden() && (text.isEmpty() || i->text(0) == text)) lines.push_back(i);
      }
      if (lines.empty()) return false;
      if (offered)
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
          if (static_cast<TTreeViewItem*>(*it)->Tag >= 0) *offered << (*it)->text(0);
      QTreeWidgetItem* chosen = lines.front();
      tree->scrollToItem(chosen);
      ClickAt(tree->viewport(), tree->visualItemRect(chosen).center());
      SaveJourneyScreenshot(list, ScreenName() + QStringLiteral("_list_") + QString::number(int(list->ListType())));
      ClickAt(list->AcceptButton());
      return true;
    });
    ClickAt(edit);
    QPointer<QWidget> button;
    const bool calloutShown = QTest::qWaitFor([&] {
      uZeznawikControls::TZeznawikControl* c = uZeznawikControls::BinderOfControl(edit);
      uZeznawikControls::TTooltipCalloutPanel* callout = c ? c->TooltipCalloutPanel() : nullptr;
      button = callout ? callout->CountryListButton() : nullptr;
      return button && button->isVisible();
    }, 3000);
    EXPECT_TRUE(calloutShown) << edit->objectName().toStdString();
    if (!calloutShown) return {};
    ClickAt(button);
    EXPECT_TRUE(QTest::qWaitFor([&] { return steps.Empty() && !QApplication::activeModalWidget(); }, 5000));
    EXPECT_TRUE(opened);
    ActivateAgain();
    return edit->text();
  }

  // The topic chosen from the person's section menu (income, deductions,
  // advances) by a click on its entry (on its "+" for another one);
  // `done` tells when the questionnaire has it.
  void ChooseTopic(QAbstractButton* section, zeznawik_menu::TMenuID id, bool another,
                   const std::function<bool()>& done, const QString& picture = {}, QPoint at = {},
                   TKogoDane kogo = kdPod) {
    zeznawik_menu::TMenuForm::FreeMenuForms();
    ASSERT_NE(section, nullptr);
    // A left panel shrunk for a wide frame shows its picture; the mouse
    // over it brings the live panel back.
    if (!section->isVisible()) {
      QTest::mouseMove(Frame(), QPoint(40, Frame()->height() / 3));
      (void)QTest::qWaitFor([&] { return section->isVisible(); }, 3000);
    }
    ASSERT_TRUE(section->isVisible());
    ClickAt(section, at);
    ASSERT_TRUE(QTest::qWaitFor([] { return !zeznawik_menu::TMenuForm::MenuForms().isEmpty(); }, 2000));
    zeznawik_menu::TMenuForm* form = zeznawik_menu::TMenuForm::MenuForms().last();
    // The menu opened to its full height.
    (void)QTest::qWaitFor([form] { return form->isVisible() && form->height() == form->OrgHeight(); }, 2000);
    if (!picture.isEmpty()) SaveJourneyScreenshot(form, ScreenName() + u'_' + picture);
    ASSERT_FALSE(form->MenuFrameList().isEmpty());
    // The person's frame of the menu (spouses filing jointly have one
    // each).
    zeznawik_menu::TCustomMenuFrame* frame = form->MenuFrameList().first();
    for (zeznawik_menu::TCustomMenuFrame* f : form->MenuFrameList())
      if (f->Kogo() == kogo) frame = f;
    QToolButton* entry = another ? frame->AddButton(id) : frame->TopicButton(id);
    ASSERT_NE(entry, nullptr) << int(id);
    ASSERT_TRUE(entry->isEnabled()) << int(id);
    // Scrolled to when the menu scrolls, in the window where the user sees
    // it, and clicked there.
    form->ScrollArea()->ensureWidgetVisible(entry);
    QCoreApplication::processEvents();
    // Clicked where it stays: the menu's opening has ended (a loaded
    // machine draws it later).
    QRect last;
    (void)QTest::qWaitFor([&] {
      const QRect now(entry->mapToGlobal(QPoint(0, 0)), form->size());
      const bool same = now == last && form->isVisible();
      last = now;
      return same;
    }, 2000);
    const QRect onScreen(entry->mapToGlobal(QPoint(0, 0)), entry->size());
    const QRect window(form->mapToGlobal(QPoint(0, 0)), form->size());
    EXPECT_TRUE(window.contains(onScreen)) << int(id);
    EXPECT_TRUE(ScreenGeometry().contains(onScreen)) << int(id);
    ClickAt(entry);
    ASSERT_TRUE(QTest::qWaitFor(done, 5000)) << int(id) << '\n' << Trace();
    zeznawik_menu::TMenuForm::FreeMenuForms();
  }
  int Pit11Count(TKogoDanePIT kogo = kogo_podatnika) const {
    TIntf<IDataTransferSet> set = Controller()->ZeznawikIntf() ? Controller()->ZeznawikIntf()->GetZestaw() : nullptr;
    int n = 0;
    while (set && set->GetPIT11(kogo, n, false)) ++n;
    return n;
  }
  // The box of the form shown in the questionnaire, scrolled into sight.
  // A sub-box is found in the open panel of its box.
  QWidget* ShownFormBox(const QString& analytic) {
    TFormulControl* c = koltar::testing::FindBoxControl(Frame()->ZeznawikTree()->ActualWidokStronFormularzy(), analytic);
    if (!c) return nullptr;
    QWidget* box = c->ControlInterface()->GetControl();
    Frame()->ZeznawikScrollBox()->ensureWidgetVisible(box);
    QCoreApplication::processEvents();
    return box;
  }
  // The box of the form shown in the questionnaire clicked and typed in,
  // left by Tab.
  bool TypeInShownForm(const QString& analytic, const QString& text) {
    QWidget* box = ShownFormBox(analytic);
    if (!box) return false;
    ClickAt(box);
    if (!QApplication::focusWidget()) box->setFocus();
    koltar::testing::TypeKeys(text);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    return true;
  }

  // The callout of `edit` covers no other answer's control nor button of
  // the edit's rows in the questionnaire's area.
  void ExpectCalloutClear(QWidget* callout, QWidget* edit, const QString& where) const {
    const QRect at(callout->mapToGlobal(QPoint(0, 0)), callout->size());
    const QRect band(at.x(), edit->mapToGlobal(QPoint(0, 0)).y(), at.width(), edit->height());
    for (QWidget* other : Frame()->findChildren<QWidget*>()) {
      if (other == edit || other == callout || callout->isAncestorOf(other) || edit->isAncestorOf(other) ||
          !other->isVisible() || (!uZeznawikControls::BinderOfControl(other) && !qobject_cast<QAbstractButton*>(other)))
        continue;
      const QRect o(other->mapToGlobal(QPoint(0, 0)), other->size());
      // Only what the user sees of it counts (the tree's rows lie beside).
      if (VisiblePart(other).isEmpty()) continue;
      EXPECT_FALSE(band.intersects(o)) << where.toStdString() << ": the callout of " << edit->objectName().toStdString()
                                       << " over " << other->objectName().toStdString() << " at " << o.x() << ".."
                                       << o.x() + o.width() << ", the callout at " << at.x() << ".." << at.x() + at.width();
    }
  }

  // The child relief's topic with `n` children by the button of that
  // number: every child's frame, its identifier's edit and the topic's
  // accept bar can be brought in sight and lie inside their frames.
  // A new settlement's child relief with `n` children added by the button
  // of that number.
  void AddChildren(int n, TZeznawikUlgaNaDzieciFrame*& frame, std::vector<TZeznawikUlgaNaDzieciDzieckoFrame*>& children) {
    ASSERT_NO_FATAL_FAILURE(NewSettlement());
    ASSERT_NO_FATAL_FAILURE(ChooseTopic(PersonMenu()->btnUlgiOdliczenia, zeznawik_menu::odlicz_ulgaNaDzieci, false,
                                        [&] { return Shown<TZeznawikUlgaNaDzieciFrame>() != nullptr && Settled(); }));
    frame = Shown<TZeznawikUlgaNaDzieciFrame>();
    ASSERT_NE(frame, nullptr);
    ClickAt(frame->SpeedButton(n));
    ASSERT_TRUE(QTest::qWaitFor([&] {
      children.clear();
      for (TZeznawikBaseFrame* f : Controller()->ZeznawikFrameList())
        if (auto* c = dynamic_cast<TZeznawikUlgaNaDzieciDzieckoFrame*>(f); c && c->isVisible()) children.push_back(c);
      return int(children.size()) == n && Settled();
    }, 5000)) << children.size();
    QCoreApplication::processEvents();
  }
  void ChildrenReachable(int n) {
    TZeznawikUlgaNaDzieciFrame* frame = nullptr;
    std::vector<TZeznawikUlgaNaDzieciDzieckoFrame*> children;
    ASSERT_NO_FATAL_FAILURE(AddChildren(n, frame, children));
    Shot(QString::number(n) + QStringLiteral("_children"));
    for (TZeznawikUlgaNaDzieciDzieckoFrame* c : children) {
      // Each child's frame spans the area as the topic's frame does.
      EXPECT_GE(c->width(), frame->width() - 2);  // inside the expander's border
      for (QWidget* w : {static_cast<QWidget*>(c->Pesel), static_cast<QWidget*>(c->Imie)}) {
        Frame()->ZeznawikScrollBox()->ensureWidgetVisible(w);
        QCoreApplication::processEvents();
        EXPECT_TRUE(FullyVisible(w)) << Describe(w);
        const QRect in(w->mapTo(c, QPoint(0, 0)), w->size());
        EXPECT_TRUE(c->rect().contains(in)) << in.y() << " in " << c->height();
      }
    }
    // The topic's answers changed: its accept bar in sight at the end.
    QToolButton* accept = frame->AcceptButton();
    ASSERT_TRUE(QTest::qWaitFor([&] { return accept->isVisible(); }, 3000));
    Frame()->ZeznawikScrollBox()->ensureWidgetVisible(accept);
    QCoreApplication::processEvents();
    EXPECT_TRUE(FullyVisible(accept)) << Describe(accept);
    Shot(QString::number(n) + QStringLiteral("_children_accept"));
  }

  QStringList Asked;
};

const QString kPit11Platnik = QStringLiteral("PIT11.NazwaOpisPlatnika.Tekst");
const QString kPit11Przychod = QStringLiteral("PIT11.PIT11_SPKraj.PIT11_PrzychodSPKraj.Kwota");
const QString kPit11Zaliczka = QStringLiteral("PIT11.PIT11_SP.PIT11_ZaliczkaSP.Kwota");

// Every picker of the identification topic opens its list, takes the line
// clicked and closes, the program going on with the topic as it was; the
// office's list first, which ended the program.
TEST_F(JourneyQuestionnaireTest, EveryPickerOfTheIdentificationTopicOpensPicksAndCloses) {
  RealPickers();
  ASSERT_NO_FATAL_FAILURE(NewSettlement());
  TZeznawikDaneIdentyfikacyjneFrame* frame = OpenIdentification();
  ASSERT_NE(frame, nullptr);
  // The areas' lists are there for an address in Poland.
  const struct {
    const char* Name;
    std::function<QLineEdit*(TZeznawikDaneIdentyfikacyjneFrame*)> Edit;
    QString Line{};  // empty: the list's first line
  } edits[] = {
      {"UrzadSkarbowy", [](auto* f) { return f->UrzadSkarbowy; }},
      {"Kraj", [](auto* f) { return f->Kraj; }, QStringLiteral("PL - POLSKA")},
      {"Wojewodztwo", [](auto* f) { return f->Wojewodztwo; }},
      {"Powiat", [](auto* f) { return f->Powiat; }},
      {"Gmina", [](auto* f) { return f->Gmina; }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.Name);
    frame = Shown<TZeznawikDaneIdentyfikacyjneFrame>();
    ASSERT_NE(frame, nullptr);
    QLineEdit* edit = e.Edit(frame);
    const QString picked = PickFromList(edit, e.Line);
    EXPECT_FALSE(picked.trimmed().isEmpty());
    // The frame stays open and the program goes on.
    EXPECT_NE(Shown<TZeznawikDaneIdentyfikacyjneFrame>(), nullptr);
  }
  frame = Shown<TZeznawikDaneIdentyfikacyjneFrame>();
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->UrzadSkarbowy->text().isEmpty());
  // The areas' picks put "Polska" in the country box.
  EXPECT_EQ(frame->Kraj->text(), QStringLiteral("Polska"));
  Shot(QStringLiteral("identification_picked"));
}

// The topics with a country box, as the user reaches them (the
// identification by its button, the others by their section menu's
// entry), each with its box, the model's answer the box fills and the
// amount the user gives first when the box opens only for it (a
// donation's donee); the foreign incomes' lists leave Poland out.
struct TCountryBoxes {
  QLineEdit* Edit = nullptr;
  TZeznawikField* Field = nullptr;
  QLineEdit* First = nullptr;
};
template <class TFrame>
TCountryBoxes KrajOf(TZeznawikBaseFrame* f) {
  auto* t = dynamic_cast<TFrame*>(f);
  return t && t->Item() ? TCountryBoxes{t->Kraj, t->Item()->Kraj} : TCountryBoxes{};
}
TCountryBoxes DoneeKrajOf(TZeznawikBaseFrame* f) {
  auto* t = dynamic_cast<TZeznawikDarowiznaFrame*>(f);
  return t && t->Item() ? TCountryBoxes{t->Kraj, t->Item()->KrajObdarowanego, t->Kwota(doPodatnik, dzSkala, dcOpp)}
                         : TCountryBoxes{};
}
enum class TReach { Identification, IncomeAbroad, Deductions };
struct TCountryTopic {
  const char* Name;
  TReach Reach;
  zeznawik_menu::TMenuID Id;
  bool WithPoland;
  TCountryBoxes (*Boxes)(TZeznawikBaseFrame*);
};
void PrintTo(const TCountryTopic& t, std::ostream* os) { *os << t.Name; }
const TCountryTopic kCountryTopics[] = {
    {"identification", TReach::Identification, {}, true, KrajOf<TZeznawikDaneIdentyfikacyjneFrame>},
    {"donation", TReach::Deductions, zeznawik_menu::odlicz_darowizny, true, DoneeKrajOf},
    {"employment", TReach::IncomeAbroad, zeznawik_menu::przych_zagr_SP, false, KrajOf<TZeznawikStosunekPracyFrame>},
    {"pension", TReach::IncomeAbroad, zeznawik_menu::przych_zagr_Emer, false, KrajOf<TZeznawikEmeryturaFrame>},
    {"authors_rights", TReach::IncomeAbroad, zeznawik_menu::przych_zagr_prawa, false,
     KrajOf<TZeznawikPrawaAutorskieFrame>},
    {"business", TReach::IncomeAbroad, zeznawik_menu::przych_zagr_DG, false, KrajOf<TZeznawikDGZasadyOgolneFrame>},
    {"personal_activity", TReach::IncomeAbroad, zeznawik_menu::przych_zagr_DzialOsob, false,
     KrajOf<TZeznawikDzialalnoscOsobistaFrame>},
    {"rental", TReach::IncomeAbroad, zeznawik_menu::przych_zagr_Najem, false, KrajOf<TZeznawikNajemSkalaFrame>},
    {"sale_of_things", TReach::IncomeAbroad, zeznawik_menu::przych_zagr_rzeczy, false,
     KrajOf<TZeznawikOdplatneZbycieRzeczyFrame>},
    {"sale_of_property", TReach::IncomeAbroad, zeznawik_menu::przych_zagr_nieruchomosciIprawa, false,
     KrajOf<TZeznawikZrodloPIT39Frame>},
    {"capital", TReach::IncomeAbroad, zeznawik_menu::przych_zagr_kapitaly, false, KrajOf<TZeznawikZrodloPIT38Frame>},
    {"other_sources", TReach::IncomeAbroad, zeznawik_menu::przych_zagr_inne, false,
     KrajOf<TZeznawikInneZrodlaFrame>},
};

class JourneyCountryPickerTest : public JourneyQuestionnaireTest,
                                 public ::testing::WithParamInterface<TCountryTopic> {};

// The topic's country box opens the list of the program's country table
// (every country in the table's order, Poland as the topic has it); the
// country picked is what the box and its answer in the model then hold.
TEST_P(JourneyCountryPickerTest, TheCountryListHoldsTheCountriesAndThePickReachesTheModel) {
  const TCountryTopic& topic = GetParam();
  RealPickers();
  ASSERT_NO_FATAL_FAILURE(NewSettlement());
  const auto shown = [&] {
    for (TZeznawikBaseFrame* f : Controller()->ZeznawikFrameList())
      if (const TCountryBoxes b = topic.Boxes(f); f->isVisible() && b.Edit && b.Edit->isVisible()) return b;
    return TCountryBoxes{};
  };
  const auto opened = [&] { return Settled() && !QApplication::activeModalWidget() && shown().Edit; };
  if (topic.Reach == TReach::Identification)
    ClickAt(PersonMenu()->btnDaneIdentyfikacyjne);
  else
    ASSERT_NO_FATAL_FAILURE(ChooseTopic(topic.Reach == TReach::IncomeAbroad ? PersonMenu()->btnPrzychodyZagraniczne
                                                                            : PersonMenu()->btnUlgiOdliczenia,
                                        topic.Id, false, opened));
  ASSERT_TRUE(QTest::qWaitFor(opened, 5000)) << Trace();
  // The program's country table as the list's lines.
  QStringList table;
  QString germany;
  for (const TKrajRecord& r : TooltipServices().Dictionaries()->Kraje()) {
    if (r.KodKraju == u"DE") germany = r.NazwaKraju;
    if (topic.WithPoland || r.NazwaKraju.toUpper() != u"POLSKA")
      table << r.KodKraju + QStringLiteral(" - ") + r.NazwaKraju;
  }
  ASSERT_GT(table.size(), 200);
  ASSERT_FALSE(germany.isEmpty());

  if (QLineEdit* first = shown().First) {
    ClickAt(first);
    QTest::keyClicks(first, QStringLiteral("100"));
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Settled() && shown().Edit->isEnabled(); }, 3000));
  }
  // Scrolled to where the user sees it, and picked.
  QLineEdit* edit = shown().Edit;
  Frame()->ZeznawikScrollBox()->ensureWidgetVisible(edit);
  QCoreApplication::processEvents();
  EXPECT_TRUE(FullyVisible(edit)) << Describe(edit);
  QStringList offered;
  EXPECT_EQ(PickFromList(edit, QStringLiteral("DE - ") + germany, &offered), germany);
  EXPECT_EQ(offered, table);
  EXPECT_EQ(offered.contains(QStringLiteral("PL - POLSKA")), topic.WithPoland);
  const TCountryBoxes b = shown();
  ASSERT_NE(b.Edit, nullptr);
  EXPECT_EQ(uZeznawikControls::BinderOfControl(b.Edit)->ZeznawikField(), b.Field);
  EXPECT_TRUE(QTest::qWaitFor([&] { return b.Field->AsText() == germany; }, 2000)) << b.Field->AsText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Topics, JourneyCountryPickerTest, ::testing::ValuesIn(kCountryTopics),
                         [](const ::testing::TestParamInfo<TCountryTopic>& i) { return std::string(i.param.Name); });

// A payer's form added by the income menu is shown in the questionnaire;
// its boxes typed in and its accept bar clicked, the questionnaire goes on
// over every form of the visit: the two payers' forms, the return they
// feed and what they hold.
TEST_F(JourneyQuestionnaireTest, AcceptingAPayersFormShownInTheQuestionnaireKeepsEveryForm) {
  ASSERT_NO_FATAL_FAILURE(NewSettlement());
  TZeznawikMenuFrame* menu = PersonMenu();
  ASSERT_NE(menu, nullptr);
  TZeznawikTree* tree = Frame()->ZeznawikTree();
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    ASSERT_NO_FATAL_FAILURE(ChooseTopic(menu->btnPrzychodyWPolsce, zeznawik_menu::przych_PIT11, n > 0, [&] {
      return Pit11Count() == n + 1 && tree->ShowsFormul(uZeznawik::fwtPIT11, kogo_podatnika) && Settled();
    }));
    ASSERT_TRUE(TypeInShownForm(kPit11Przychod, n == 0 ? QStringLiteral("48000") : QStringLiteral("12000")));
    ASSERT_TRUE(TypeInShownForm(kPit11Zaliczka, n == 0 ? QStringLiteral("4100") : QStringLiteral("900")));
    QToolButton* accept = Frame()->FormAcceptButton();
    ASSERT_TRUE(QTest::qWaitFor([&] { return accept->isVisible(); }, 3000));
    EXPECT_TRUE(FullyVisible(accept)) << Describe(accept);
    Shot(QStringLiteral("pit11_") + QString::number(n + 1) + QStringLiteral("_typed"));
    ClickAt(accept);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Settled() && !tree->ShowsFormul(uZeznawik::fwtPIT11, kogo_podatnika); }, 5000))
        << Trace();
    // Every form of the visit is there, with what was typed.
    ASSERT_TRUE(Controller()->ZeznawikIntf());
    ASSERT_EQ(Pit11Count(), n + 1) << Trace();
    TIntf<IDataTransferSet> set = Controller()->ZeznawikIntf()->GetZestaw();
    EXPECT_EQ(set->GetPIT11(kogo_podatnika, 0, false)->FindItemByAnalytic(kPit11Przychod)->GetAsCurr(),
              Currency::FromUnits(48000));
    if (n == 1) {
      EXPECT_EQ(set->GetPIT11(kogo_podatnika, 1, false)->FindItemByAnalytic(kPit11Zaliczka)->GetAsCurr(),
                Currency::FromUnits(900));
    }
  }
  // The forms tab shows the return with both payers' wages.
  Window()->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Settled(); }, 3000));
  TRozliczenie* r = Window()->Rozliczenie();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->PIT11Collection()->Count(), 2);
  ASSERT_EQ(r->PIT37Collection()->Count(), 1);
  EXPECT_EQ(r->PIT37Collection()->GetFormul(0)->DataTransferForm()
                ->FindItemByAnalytic(QStringLiteral("PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota"))
                ->GetAsCurr(),
            Currency::FromUnits(60000));
}

// A topic shown on its own (an employment's advances) opens in the
// questionnaire's window, captioned and sized to its frame; Escape with
// an answer changed asks what to do with it, "Wróć do edycji" keeps the
// window, "Anuluj" closes it and drops the answer.
TEST_F(JourneyQuestionnaireTest, AModalTopicOpensSizedToItsFrameAndEscapeAsksTheThreeWayQuestion) {
  ASSERT_NO_FATAL_FAILURE(NewSettlement());
  ASSERT_NO_FATAL_FAILURE(ChooseTopic(PersonMenu()->btnPrzychodyWPolsce, zeznawik_menu::przych_SP, false,
                                      [&] { return Shown<TZeznawikStosunekPracyFrame>() != nullptr && Settled(); }));
  TZeznawikStosunekPracyFrame* employment = Shown<TZeznawikStosunekPracyFrame>();
  ASSERT_NE(employment, nullptr);
  TModalSteps steps;
  QString typed;
  const auto post = [](QWidget* w, Qt::Key key) {
    QTimer::singleShot(0, w, [w, key] { QTest::keyClick(w, key); });
  };
  const auto answer = [&](const char* button) {
    return [&, button](QWidget* modal) {
      auto* b = modal->findChild<QPushButton*>(QLatin1String(button));
      if (!b || !b->isVisible()) return false;
      SaveJourneyScreenshot(modal, ScreenName() + QStringLiteral("_question_") + QLatin1String(button));
      QTimer::singleShot(0, b, [b] { ClickAt(b); });
      return true;
    };
  };
  int escapes = 0;
  const auto window = [&](QWidget* modal) {
    auto* form = dynamic_cast<TZeznawikBaseForm*>(modal);
    EXPECT_NE(form, nullptr) << modal->metaObject()->className();
    if (!form) return true;
    auto* frame = dynamic_cast<TZeznawikBaseFrame*>(form->ZeznawikScrollBox()->widget());
    EXPECT_NE(frame, nullptr);
    if (!frame) return true;
    if (escapes == 0) {
      EXPECT_EQ(form->windowTitle(), QStringLiteral("Zeznawik - Zaliczki"));
      // Sized to its frame, not a bare window.
      EXPECT_GE(form->width(), frame->width());
      EXPECT_GE(form->height(), std::min(frame->height(), ScreenGeometry().height() - 40));
      EXPECT_GT(frame->height(), 100);
      // An amount typed in.
      QLineEdit* edit = nullptr;
      for (QLineEdit* e : frame->findChildren<QLineEdit*>())
        if (!edit && e->isVisible() && e->isEnabled() && !e->isReadOnly()) edit = e;
      EXPECT_NE(edit, nullptr);
      if (!edit) return true;
      ClickAt(edit);
      QTest::keyClicks(edit, QStringLiteral("123"));
      QTest::keyClick(edit, Qt::Key_Return);
      typed = edit->text();
      // The accept bar shows within the window.
      (void)QTest::qWaitFor([&] { return frame->AcceptButton()->isVisible(); }, 2000);
      EXPECT_TRUE(frame->AcceptButton()->isVisible());
      const QRect bar(frame->AcceptButton()->mapTo(form, QPoint(0, 0)), frame->AcceptButton()->size());
      EXPECT_TRUE(form->rect().contains(bar)) << bar.y() << " in " << form->height();
      SaveJourneyScreenshot(form, ScreenName() + QStringLiteral("_advances_modal"));
    } else {
      // Back from the question: the window is still there.
      EXPECT_TRUE(form->isVisible());
    }
    ++escapes;
    post(form, Qt::Key_Escape);
    return true;
  };
  steps.Then(window);
  steps.Then(answer("BtnBackToEdit"));
  steps.Then(window);
  steps.Then(answer("BtnCancel"));
  ClickAt(employment->SpeedButton4);
  ASSERT_TRUE(QTest::qWaitFor([&] { return steps.Empty() && !QApplication::activeModalWidget(); }, 10000))
      << steps.Done << " steps";
  EXPECT_EQ(escapes, 2);
  EXPECT_FALSE(typed.isEmpty());
  ActivateAgain();
  EXPECT_NE(Shown<TZeznawikStosunekPracyFrame>(), nullptr);
}

// A topic frame has its content's height wherever it is shown: after a
// look at the forms tab, and when a tick shows a block of it (a foreign
// employment on the proportional method shows the tax paid abroad), its
// edits and its accept bar lie in sight.
TEST_F(JourneyQuestionnaireTest, TopicFramesKeepTheirContentsHeightAfterTheFormsTabAndWhenABlockShows) {
  ASSERT_NO_FATAL_FAILURE(NewSettlement());
  const auto frameShown = [&] { return Shown<TZeznawikStosunekPracyFrame>() != nullptr && Settled(); };
  ASSERT_NO_FATAL_FAILURE(ChooseTopic(PersonMenu()->btnPrzychodyZagraniczne, zeznawik_menu::przych_zagr_SP, false,
                                      frameShown));
  TZeznawikStosunekPracyFrame* frame = Shown<TZeznawikStosunekPracyFrame>();
  ASSERT_NE(frame, nullptr);
  // Every edit of the frame in sight (the window scrolled to it).
  const auto editsInSight = [&](TZeznawikStosunekPracyFrame* f, const char* step) {
    SCOPED_TRACE(step);
    EXPECT_GT(f->height(), 100);
    for (QLineEdit* e : f->findChildren<QLineEdit*>()) {
      if (!e->isVisibleTo(f)) continue;
      Frame()->ZeznawikScrollBox()->ensureWidgetVisible(e);
      QCoreApplication::processEvents();
      EXPECT_TRUE(FullyVisible(e)) << e->objectName().toStdString() << ' ' << Describe(e);
      // Inside its frame, not cut off by it.
      const QRect in(e->mapTo(f, QPoint(0, 0)), e->size());
      EXPECT_TRUE(f->rect().contains(in)) << in.y() << '+' << in.height() << " in " << f->height();
    }
  };
  editsInSight(frame, "opened");
  // The proportional method: the tax paid abroad shows, and the frame
  // grows for it.
  ClickAt(frame->Proporcja, QPoint(8, frame->Proporcja->height() / 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame->Podatek->isVisible() && Settled(); }, 3000));
  QCoreApplication::processEvents();
  editsInSight(frame, "proportional");
  QToolButton* accept = frame->AcceptButton();
  ASSERT_TRUE(QTest::qWaitFor([&] { return accept->isVisible(); }, 3000));
  Frame()->ZeznawikScrollBox()->ensureWidgetVisible(accept);
  QCoreApplication::processEvents();
  EXPECT_TRUE(FullyVisible(accept)) << Describe(accept);
  const QRect bar(accept->mapTo(frame, QPoint(0, 0)), accept->size());
  EXPECT_TRUE(frame->rect().contains(bar)) << bar.y() << " in " << frame->height();
  Shot(QStringLiteral("foreign_employment_proportional"));
  // A foreign income is accepted with its country.
  ClickAt(frame->Kraj);
  QTest::keyClicks(frame->Kraj, QStringLiteral("Niemcy"));
  QTest::keyClick(frame->Kraj, Qt::Key_Return);
  QCoreApplication::processEvents();
  ClickAt(accept);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Settled() && !Shown<TZeznawikStosunekPracyFrame>(); }, 3000));

  // The forms tab and back: the topic opens at its height again.
  Window()->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Settled(); }, 3000));
  Window()->SetShownTab(TMainForm::TShownTab::Zeznawik);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Settled() && Controller()->ZeznawikIntf(); }, 3000));
  ASSERT_NO_FATAL_FAILURE(ChooseTopic(PersonMenu()->btnPrzychodyZagraniczne, zeznawik_menu::przych_zagr_SP, false,
                                      frameShown));
  frame = Shown<TZeznawikStosunekPracyFrame>();
  ASSERT_NE(frame, nullptr);
  editsInSight(frame, "after the forms tab");
  Shot(QStringLiteral("foreign_employment_after_forms_tab"));
}

// The income menu on the screen it opens on: every entry lies inside the
// menu's window and the screen, and a click on each opens its topic (a
// topic frame, or a payer's form shown in the questionnaire; a question on
// the way answered by its first button).
TEST_F(JourneyQuestionnaireTest, EveryEntryOfTheIncomeMenuCanBeClickedAndOpensItsTopic) {
  ASSERT_NO_FATAL_FAILURE(NewSettlement());
  TModalSteps steps;
  for (int i = 0; i < 20; ++i)
    steps.Then([](QWidget* modal) {
      for (QPushButton* b : modal->findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled()) {
          QTimer::singleShot(0, b, [b] { ClickAt(b); });
          return true;
        }
      return false;
    });
  const auto state = [&] {
    QList<quintptr> shown;
    for (TZeznawikBaseFrame* f : Controller()->ZeznawikFrameList())
      if (f->isVisible()) shown << quintptr(f);
    // The tree's lines, not the shown form's address: the form view of the
    // next payer's form may be made where the last one's was freed.
    QStringList rows;
    for (TZeznawikListViewItemInternal* r : Frame()->ZeznawikTree()->Rows()) rows << r->Text();
    return std::make_pair(shown, rows);
  };
  ClickAt(PersonMenu()->btnPrzychodyWPolsce);
  ASSERT_TRUE(QTest::qWaitFor([] { return !zeznawik_menu::TMenuForm::MenuForms().isEmpty(); }, 2000));
  zeznawik_menu::TMenuForm* form = zeznawik_menu::TMenuForm::MenuForms().last();
  (void)QTest::qWaitFor([form] { return form->isVisible() && form->height() == form->OrgHeight(); }, 2000);
  SaveJourneyScreenshot(form, ScreenName() + QStringLiteral("_income_menu"));
  std::vector<zeznawik_menu::TMenuID> ids;
  for (const zeznawik_menu::TMenuItemInternal& i : form->MenuFrameList().first()->MenuItems())
    if (i.btn && i.btn->isEnabled() && i.btn->isVisibleTo(form)) ids.push_back(i.id);
  EXPECT_GE(ids.size(), 15u);
  zeznawik_menu::TMenuForm::FreeMenuForms();
  for (zeznawik_menu::TMenuID id : ids) {
    SCOPED_TRACE(int(id));
    const auto before = state();
    ASSERT_NO_FATAL_FAILURE(ChooseTopic(PersonMenu()->btnPrzychodyWPolsce, id, false,
                                        [&] { return Settled() && !QApplication::activeModalWidget() && state() != before; }));
    ActivateAgain();
  }
}

// A topic the users' questions name shows their button beside its caption;
// it opens the questions' search on that topic's questions.
TEST_F(JourneyQuestionnaireTest, TheUsersQuestionsOfATopicOpenFromItsFrame) {
  ASSERT_NO_FATAL_FAILURE(NewSettlement());
  ASSERT_NO_FATAL_FAILURE(ChooseTopic(PersonMenu()->btnUlgiOdliczenia, zeznawik_menu::odlicz_darowizny, false,
                                      [&] { return Shown<TZeznawikDarowiznaFrame>() != nullptr && Settled(); }));
  TZeznawikDarowiznaFrame* frame = Shown<TZeznawikDarowiznaFrame>();
  ASSERT_NE(frame, nullptr);
  QToolButton* faq = frame->FaqButton2();
  ASSERT_TRUE(faq->isVisible());
  EXPECT_TRUE(FullyVisible(faq)) << Describe(faq);
  // Its caption whole beside its picture, not cut to "Pytania...owników".
  EXPECT_GE(faq->width(), faq->sizeHint().width()) << faq->text().toStdString();
  Shot(QStringLiteral("donations_users_questions"));
  TModalSteps steps;
  bool searched = false;
  steps.Then([&](QWidget* modal) {
    auto* search = qobject_cast<THelpSearchForm*>(modal);
    if (!search) return false;
    searched = true;
    SaveJourneyScreenshot(search, ScreenName() + QStringLiteral("_users_questions"));
    QTimer::singleShot(0, search, [search] { search->reject(); });
    return true;
  });
  ClickAt(faq);
  ASSERT_TRUE(QTest::qWaitFor([&] { return steps.Empty() && !QApplication::activeModalWidget(); }, 5000));
  EXPECT_TRUE(searched);
}

// Spouses filing jointly: each one's identification opens at its content's
// height, its edits in sight, the spouse's as the taxpayer's.
TEST_F(JourneyQuestionnaireTest, EachSpousesIdentificationOpensAtItsContentsHeight) {
  ASSERT_NO_FATAL_FAILURE(NewSettlement({2, 5}));
  for (TKogoDane kogo : {kdPod, kdMal}) {
    SCOPED_TRACE(int(kogo));
    ASSERT_NE(PersonMenu(kogo), nullptr);
    ClickAt(PersonMenu(kogo)->btnDaneIdentyfikacyjne);
    TZeznawikDaneIdentyfikacyjneFrame* frame = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
      frame = nullptr;
      for (TZeznawikBaseFrame* f : Controller()->ZeznawikFrameList())
        if (auto* d = dynamic_cast<TZeznawikDaneIdentyfikacyjneFrame*>(f);
            d && d->isVisible() && d->ZeznawikItem() && d->ZeznawikItem()->Caption().contains(kogo == kdMal ? u"małżonka" : u"podatnika"))
          frame = d;
      return frame && Settled();
    }, 5000)) << Trace();
    QCoreApplication::processEvents();
    EXPECT_GT(frame->height(), 300);
    for (QLineEdit* e : {frame->Imie, frame->Nazwisko, frame->NipPesel, frame->UrzadSkarbowy}) {
      Frame()->ZeznawikScrollBox()->ensureWidgetVisible(e);
      QCoreApplication::processEvents();
      EXPECT_TRUE(FullyVisible(e)) << Describe(e);
      const QRect in(e->mapTo(frame, QPoint(0, 0)), e->size());
      EXPECT_TRUE(frame->rect().contains(in)) << in.y() << " in " << frame->height();
    }
    Shot(kogo == kdMal ? QStringLiteral("identification_spouse") : QStringLiteral("identification_taxpayer"));
  }
}

// Two children, and six (as many as the PIT/O takes): each child's
// answers can be reached in the questionnaire's area.
TEST_F(JourneyQuestionnaireTest, TwoChildrenOfTheChildReliefAreReachable) { ChildrenReachable(2); }
TEST_F(JourneyQuestionnaireTest, SixChildrenOfTheChildReliefAreReachable) { ChildrenReachable(6); }

// A payer's form added by the forms tab's menu is shown in the
// questionnaire's tab: its pages fill the area the tab gives them, and the
// first page's users' questions link is written in the area's own font and
// takes the height its text needs.
TEST_F(JourneyQuestionnaireTest, APayersFormAddedByTheFormsMenuFillsTheQuestionnairesArea) {
  ASSERT_NO_FATAL_FAILURE(NewSettlement());
  ASSERT_NO_FATAL_FAILURE(ClickTab(1));
  ASSERT_TRUE(koltar::testing::AddByFormsMenu(Window(), QStringLiteral("PIT-11 (przychody z Polski)")));
  TZeznawikTree* tree = Frame()->ZeznawikTree();
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return Settled() && Window()->ShownTab() == TMainForm::TShownTab::Zeznawik &&
           tree->ShowsFormul(uZeznawik::fwtPIT11, kogo_podatnika);
  }, 5000)) << Trace();
  TWidokStronFormularzy* view = tree->ActualWidokStronFormularzy();
  ASSERT_NE(view, nullptr);
  QWidget* area = Frame()->ZeznawikScrollBox()->viewport();
  // Laid out a moment later on a loaded machine.
  const auto seen = [&] { return view->visibleRegion().boundingRect().size(); };
  (void)QTest::qWaitFor([&] { return seen().height() >= area->height(); }, 3000);
  Shot(QStringLiteral("pit11_by_forms_menu"));
  // Seen whole: nothing over it, nothing above it cutting it short.
  EXPECT_GE(seen().height(), area->height()) << Describe(view);
  EXPECT_GE(seen().width(), area->width() - 1) << Describe(view);
  EXPECT_EQ(view->mapTo(area, QPoint(0, 0)), QPoint(0, 0));
  EXPECT_GT(area->height(), Frame()->height() / 2) << Describe(area);
  auto* link = view->findChild<QLabel*>(QStringLiteral("UserQuestionsLabel"));
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(link->isVisible());
  EXPECT_EQ(QFontInfo(link->font()).pixelSize(), QFontInfo(Frame()->font()).pixelSize());
  EXPECT_GE(link->height(), link->sizeHint().height());
  EXPECT_LE(link->height(), 2 * link->sizeHint().height());
  EXPECT_GE(link->width(), link->sizeHint().width());
}

// The callout of an edit's buttons (sum, list, calendar, note) shown as the
// edit takes the focus lies clear of every other edit of its frame, so no
// amount's "zł" is drawn over.
struct TCalloutTopic {
  const char* Name;
  TSpeedButton* TZeznawikMenuFrame::*Section;
  zeznawik_menu::TMenuID Id;
};
const TCalloutTopic kCalloutTopics[] = {
    {"employment", &TZeznawikMenuFrame::btnPrzychodyWPolsce, zeznawik_menu::przych_SP},
    {"personal_activity", &TZeznawikMenuFrame::btnPrzychodyWPolsce, zeznawik_menu::przych_DzialOsob},
    {"rent", &TZeznawikMenuFrame::btnPrzychodyWPolsce, zeznawik_menu::przych_Najem},
    {"other_sources", &TZeznawikMenuFrame::btnPrzychodyWPolsce, zeznawik_menu::przych_inne},
    {"foreign_employment", &TZeznawikMenuFrame::btnPrzychodyZagraniczne, zeznawik_menu::przych_zagr_SP},
    {"donations", &TZeznawikMenuFrame::btnUlgiOdliczenia, zeznawik_menu::odlicz_darowizny},
};
void PrintTo(const TCalloutTopic& t, std::ostream* os) { *os << t.Name; }
class JourneyCalloutTest : public JourneyQuestionnaireTest, public ::testing::WithParamInterface<TCalloutTopic> {};

TEST_P(JourneyCalloutTest, EachEditsCalloutLiesClearOfTheOtherEdits) {
  const TCalloutTopic& t = GetParam();
  ASSERT_NO_FATAL_FAILURE(NewSettlement());
  TZeznawikBaseFrame* frame = nullptr;
  ASSERT_NO_FATAL_FAILURE(ChooseTopic(PersonMenu()->*t.Section, t.Id, false, [&] {
    frame = nullptr;
    for (TZeznawikBaseFrame* f : Controller()->ZeznawikFrameList())
      if (f->isVisible() && f->ZeznawikItem()) frame = f;
    return frame && Settled();
  }));
  QList<QPointer<uZeznawikControls::TEdit>> edits;
  for (uZeznawikControls::TEdit* e : frame->findChildren<uZeznawikControls::TEdit*>()) edits << e;
  int withCallout = 0;
  for (const QPointer<uZeznawikControls::TEdit>& e : edits) {
    if (!e || !e->isVisible() || !e->isEnabled() || e->isReadOnly()) continue;
    Frame()->ZeznawikScrollBox()->ensureWidgetVisible(e);
    QCoreApplication::processEvents();
    ClickAt(e);
    uZeznawikControls::TZeznawikControl* binder = uZeznawikControls::BinderOfControl(e);
    if (!binder || !(binder->CalendarButtonWanted() || binder->ListButtonWanted() || binder->SumatorButtonWanted() ||
                     binder->NoteButtonWanted()))
      continue;
    QPointer<QWidget> callout;
    const bool shown = QTest::qWaitFor([&] {
      callout = binder->TooltipCalloutPanel();
      return callout && callout->isVisible();
    }, 3000);
    EXPECT_TRUE(shown) << t.Name << ": " << e->objectName().toStdString();
    if (!shown) continue;
    ++withCallout;
    ExpectCalloutClear(callout, e, t.Name);
  }
  ExpectTreeRowsWhole(QLatin1String(t.Name));
  ExpectAmountColumnsAligned(QLatin1String(t.Name));
  SaveJourneyScreenshot(Window(), ScreenName() + QStringLiteral("_callout_") + QLatin1String(t.Name));
  EXPECT_GT(withCallout, 0) << t.Name;
}

INSTANTIATE_TEST_SUITE_P(Topics, JourneyCalloutTest, ::testing::ValuesIn(kCalloutTopics),
                         [](const ::testing::TestParamInfo<TCalloutTopic>& i) { return std::string(i.param.Name); });

// The questionnaire's messages shown now, by text.
QStringList ShownMessages(TZeznawikMainFrame* frame) {
  QCoreApplication::processEvents();
  QStringList texts;
  for (const uZeznawikControls::TZeznawikMessageEntry& m : frame->MessagesPanel()->Messages()) texts << m.Text;
  return texts;
}

// Each child is known by what was typed for it: its PESEL, else its first
// name and surname. The tree's line and the frame's caption say so as the
// answers change and after the topic is accepted; the message saying that
// the PESEL alone (or the name and birth date) is enough stands exactly
// while a child has both; no child keeps the program's own name.
TEST_F(JourneyQuestionnaireTest, EachChildIsCaptionedByItsIdentificationAndItsMessagesFollowIt) {
  const QString kBoth = QStringLiteral("W odniesieniu do danego dziecka wystarczy podać jego numer PESEL albo imię, "
                                       "nazwisko i datę urodzenia dziecka (w przypadku braku tego numeru).");
  const QString kAutomaticName = QStringLiteral("Wartość pola została określona przez program");
  const struct {
    const char *Pesel, *Imie, *Nazwisko, *Urodzone, *Caption;
    bool Both;
  } kids[] = {{"10251401237", "", "", "", "10251401237", false},
              {"", "Piotr", "Kowalski", "03-04-2012", "Piotr Kowalski", false},
              {"", "Zosia", "", "", "Zosia", false},
              {"12240301234", "Ola", "Kowalska", "", "12240301234", true}};
  const int n = int(std::size(kids));
  TZeznawikUlgaNaDzieciFrame* relief = nullptr;
  std::vector<TZeznawikUlgaNaDzieciDzieckoFrame*> children;
  ASSERT_NO_FATAL_FAILURE(AddChildren(n, relief, children));
  std::vector<TZeznawikItem*> items;
  for (TZeznawikUlgaNaDzieciDzieckoFrame* c : children) items.push_back(c->ZeznawikItem());
  const auto typeInto = [&](QLineEdit* e, const char* text) {
    if (*text) TypeInto(e, QString::fromUtf8(text));
  };
  const auto treeLine = [&](int i) {
    TZeznawikListViewItemInternal* row = Frame()->ZeznawikTree()->FindTreeItem(items[std::size_t(i)]);
    return row ? row->Text() : QStringLiteral("(no line)");
  };
  const auto expectCaptions = [&](const char* when, int both) {
    SCOPED_TRACE(when);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(treeLine(i), QString::fromUtf8(kids[i].Caption)) << i;
      if (i < int(children.size()) && children[std::size_t(i)]) {
        EXPECT_EQ(children[std::size_t(i)]->ItemCaption()->text(), QString::fromUtf8(kids[i].Caption)) << i;
      }
    }
    const QStringList shown = ShownMessages(Frame());
    EXPECT_EQ(shown.count(kBoth), both) << shown.join(u'\n').toStdString();
    for (const QString& m : shown) EXPECT_FALSE(m.startsWith(kAutomaticName)) << m.toStdString();
  };
  for (int i = 0; i < n; ++i) {
    TZeznawikUlgaNaDzieciDzieckoFrame* c = children[std::size_t(i)];
    typeInto(c->Pesel, kids[i].Pesel);
    typeInto(c->Imie, kids[i].Imie);
    typeInto(c->Nazwisko, kids[i].Nazwisko);
    typeInto(c->DataUrodzenia, kids[i].Urodzone);
    Frame()->ZeznawikScrollBox()->ensureWidgetVisible(c->Podatnik.OdliczenieCalyRok);
    QCoreApplication::processEvents();
    ClickAt(c->Podatnik.OdliczenieCalyRok, QPoint(8, c->Podatnik.OdliczenieCalyRok->height() / 2));
  }
  Shot(QStringLiteral("children_identified"));
  expectCaptions("typed", int(std::count_if(std::begin(kids), std::end(kids), [](const auto& k) { return k.Both; })));
  // The last child's name and surname cleared: its PESEL alone is enough.
  TZeznawikUlgaNaDzieciDzieckoFrame* last = children.back();
  for (QLineEdit* e : {last->Imie, last->Nazwisko}) TypeInto(e, QString());
  expectCaptions("name cleared", 0);
  // The bar went to the child changed last; its accept takes the topic.
  TZeznawikBaseFrame* barFrame = nullptr;
  for (TZeznawikBaseFrame* f : Controller()->ZeznawikFrameList())
    if (f->isVisible() && f->AcceptButton()->isVisible()) barFrame = f;
  ASSERT_NE(barFrame, nullptr);
  QPointer<QToolButton> accept = barFrame->AcceptButton();
  Frame()->ZeznawikScrollBox()->ensureWidgetVisible(accept);
  QCoreApplication::processEvents();
  ClickAt(accept);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Settled() && (!accept || !accept->isVisible()); }, 5000)) << Trace();
  children.clear();
  Shot(QStringLiteral("children_identified_accepted"));
  expectCaptions("accepted", 0);
}

// --- the whole year --------------------------------------------------------------------------------

// A box of the return and what it must hold: whole złoty and grosze.
struct TYearBox {
  const char* Analytic;
  long long Zloty, Grosze;
};

// One household's year, settled from the first question to the summary.
struct TYear {
  const char* Name;
  bool Joint;
  // The payers' forms of the taxpayer, then of the spouse (none alone).
  koltar::testing::TJourneyPayer Taxpayer[2], Spouse;
  std::vector<TYearBox> Boxes;
};

const char* const kRev = "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota";
const char* const kCosts = "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.Kwota";
const char* const kSpouseCosts = "PIT37.PIT36PIT37.Malzonek.PIT36PIT37_KosztySP.Kwota";

// The figures, worked by hand from the 2017 rules:
// - employment costs: 1335 a year for one employment, 2002,05 for several
//   at once; the two payers' 1335 + 1335 = 2670 are capped at 2002,05;
// - a mandate contract (personally performed activity): 5000 less 20 %
//   costs, income 4000, the advance 18 % of it, 720;
// - the scale: 18 % of the base less 556,02 (the base between 11000 and
//   85528); jointly the base is half the income, rounded to whole złoty,
//   and its tax is doubled;
// - two children the whole year: 92,67 a month each, 2 x 1112,04 = 2224,08
//   (no income limit for two children);
// - the tax due is rounded to whole złoty.
// Alone: income 60000 - 2002,05 + 4000 = 61997,95, base 61998, tax
// 11159,64 - 556,02 = 10603,62, due 10603,62 - 2224,08 = 8379,54 -> 8380,
// advances 4100 + 900 + 720 = 5720, to pay 2660.
// Jointly (the spouse's 30000 with 1335 costs and 2500 advance): income
// 57997,95 + 4000 + 28665 = 90662,95, half 45331,475, base 45331, taxed
// 8159,58 - 556,02 = 7603,56, doubled 15207,12; due 15207,12 - 2224,08 =
// 12983,04 -> 12983; advances 5720 + 2500 = 8220; to pay 4763.
const TYear kYears[] = {
    {"alone",
     false,
     {{"Huta Przykładowo S.A.", 48000, 1335, 4100}, {"Sklep Mały sp. z o.o.", 12000, 1335, 900}},
     {},
     {{kRev, 60000, 0},
      {kCosts, 2002, 5},
      {"PIT37.PIT36PIT37.PIT36PIT37_PodstawaObliczeniaPodatku.Kwota", 61998, 0},
      {"PIT37.PIT36PIT37.PIT36PIT37_Podatek.Kwota", 10603, 62},
      {"PITO.Podatnik.PITO_UlgaNaDzieci.Kwota", 2224, 8},
      {"PIT37.PIT36PIT37.PIT36PIT37_PodatekNalezny.Kwota", 8380, 0},
      {"PIT37.PIT36PIT37.PIT36PIT37_SumaNaleznychZaliczek.Kwota", 5720, 0},
      {"PIT37.PIT36PIT37.PIT37_KwotaDoZaplaty.Kwota", 2660, 0}}},
    {"jointly",
     true,
     {{"Huta Przykładowo S.A.", 48000, 1335, 4100}, {"Sklep Mały sp. z o.o.", 12000, 1335, 900}},
     {"Zakład Usług Jan sp. j.", 30000, 1335, 2500},
     {{kRev, 60000, 0},
      {kCosts, 2002, 5},
      {kSpouseCosts, 1335, 0},
      {"PIT37.PIT36PIT37.PIT36PIT37_PodstawaObliczeniaPodatku.Kwota", 45331, 0},
      {"PIT37.PIT36PIT37.PIT36PIT37_Podatek.Kwota", 15207, 12},
      {"PIT37.PIT36PIT37.PIT36PIT37_PodatekNalezny.Kwota", 12983, 0},
      {"PIT37.PIT36PIT37.PIT36PIT37_SumaNaleznychZaliczek.Kwota", 8220, 0},
      {"PIT37.PIT36PIT37.PIT37_KwotaDoZaplaty.Kwota", 4763, 0}}},
};

class JourneyQuestionnaireYearTest : public JourneyQuestionnaireTest, public ::testing::WithParamInterface<TYear> {
 protected:
  QString Step(const QString& step) {
    ExpectTreeRowsWhole(step);
    ExpectAmountsFit(step);
    ExpectEditsAlike(step);
    ExpectAmountColumnsAligned(step);
    return Shot(QLatin1String(GetParam().Name) + u'_' + QString::number(++FStep).rightJustified(2, u'0') + u'_' + step);
  }
  // Every amount edit shown in the questionnaire holds a five-digit amount
  // with its grosze and "zł" ("12000,00 zł") whole, and what it shows.
  void ExpectAmountsFit(const QString& step) {
    QList<uZeznawikControls::TEdit*> edits;
    for (TZeznawikBaseFrame* f : Controller()->ZeznawikFrameList())
      edits += f->findChildren<uZeznawikControls::TEdit*>();
    for (uZeznawikControls::TEdit* e : edits) {
      if (!e->isVisible() || !e->ZeznawikField() || e->ZeznawikField()->FieldType() != ftCurrency) continue;
      const QMargins m = e->textMargins();
      const int room = e->width() - m.left() - m.right() - 8;
      const QFontMetrics fm(e->font());
      for (const QString& t : {QStringLiteral("12000,00 zł"), e->text()})
        EXPECT_LE(fm.horizontalAdvance(t), room) << step.toStdString() << ": " << e->objectName().toStdString() << " '"
                                                 << t.toStdString() << "' in " << e->width();
    }
  }
  // Every answer's edit shown in the questionnaire writes in one font,
  // whether typed or picked from a list; the callout of the one with the
  // focus covers no other answer.
  void ExpectEditsAlike(const QString& step) {
    QCoreApplication::processEvents();
    for (TZeznawikBaseFrame* f : Controller()->ZeznawikFrameList())
      for (uZeznawikControls::TEdit* e : f->findChildren<uZeznawikControls::TEdit*>()) {
        if (!e->isVisible()) continue;
        EXPECT_EQ(QFontInfo(e->font()).pixelSize(), 18) << step.toStdString() << ": " << e->objectName().toStdString()
                                                        << " '" << e->text().toStdString() << "'";
        uZeznawikControls::TZeznawikControl* binder = uZeznawikControls::BinderOfControl(e);
        QWidget* callout = binder ? binder->TooltipCalloutPanel() : nullptr;
        if (callout && callout->isVisible()) ExpectCalloutClear(callout, e, step);
      }
  }
  // The accept bar of the frame in sight and clicked; the frame gone.
  template <class TFrame>
  void Accept(TFrame* frame, const char* what) {
    SCOPED_TRACE(what);
    QPointer<QToolButton> accept = frame->AcceptButton();
    ASSERT_TRUE(QTest::qWaitFor([&] { return accept->isVisible(); }, 3000));
    Frame()->ZeznawikScrollBox()->ensureWidgetVisible(accept);
    QCoreApplication::processEvents();
    EXPECT_TRUE(FullyVisible(accept)) << Describe(accept);
    ClickAt(accept);
    // The frame may go with its bar.
    const bool gone = QTest::qWaitFor([&] { return Settled() && (!accept || !accept->isVisible()); }, 5000);
    if (!gone) Step(QStringLiteral("not_accepted"));
    ASSERT_TRUE(gone) << Trace();
  }
  // A section of the person's menu where the user clicks it: its button
  // in the person's menu, or, for spouses filing jointly, the person's
  // half of the section's shared button.
  using TAlone = TSpeedButton* TZeznawikMenuFrame::*;
  using TJoint = TSpeedButton* TZeznawikMenuContainerFrame::*;
  std::pair<QAbstractButton*, QPoint> Section(TKogoDane kogo, TAlone alone, TJoint joint) const {
    auto* m = qobject_cast<TZeznawikMenuContainerFrame*>(Frame()->ZeznawikTree()->Menu());
    if (!m || !m->SplitRowVisible()) return {PersonMenu(kogo)->*alone, QPoint()};
    QAbstractButton* b = m->*joint;
    return {b, QPoint(kogo == kdMal ? b->width() - 12 : 12, b->height() / 2)};
  }
  void Choose(TKogoDane kogo, TAlone alone, TJoint joint, zeznawik_menu::TMenuID id, bool another,
              const std::function<bool()>& done) {
    const auto [button, at] = Section(kogo, alone, joint);
    ChooseTopic(button, id, another, done,
                QLatin1String(GetParam().Name) + QStringLiteral("_menu_%1_%2").arg(int(kogo)).arg(int(id)), at, kogo);
  }
  TZeznawikDaneIdentyfikacyjneFrame* Identification(TKogoDane kogo) {
    const auto [button, at] =
        Section(kogo, &TZeznawikMenuFrame::btnDaneIdentyfikacyjne, &TZeznawikMenuContainerFrame::btnDaneIdentyfikacyjne);
    EXPECT_TRUE(button->isVisible());
    ClickAt(button, at);
    TZeznawikDaneIdentyfikacyjneFrame* frame = nullptr;
    (void)QTest::qWaitFor([&] {
      frame = nullptr;
      for (TZeznawikBaseFrame* f : Controller()->ZeznawikFrameList())
        if (auto* d = dynamic_cast<TZeznawikDaneIdentyfikacyjneFrame*>(f);
            d && d->isVisible() && d->ZeznawikItem() &&
            d->ZeznawikItem()->Caption().contains(kogo == kdMal ? u"małżonka" : u"podatnika"))
          frame = d;
      return frame && Settled();
    }, 5000);
    return frame;
  }
  // A box of the return in the window's settlement.
  Currency Box(const char* analytic) const {
    TRozliczenie* r = Window()->Rozliczenie();
    if (!r) return Currency::FromUnits(-1);
    for (TPITFormul* f : r->ALLPITFormulList())
      if (TIntf<IDataTransferItem> item = f->DataTransferForm()->FindItemByAnalytic(QLatin1String(analytic)))
        return item->GetAsCurr();
    return Currency::FromUnits(-1);
  }
  // A box of the questionnaire's own return (before the forms tab).
  Currency QuestionnaireBox(const char* analytic) const {
    TIntf<IDataTransferSet> set = Controller()->ZeznawikIntf()->GetZestaw();
    TIntf<IDataTransferPITSkala> pit = set ? set->GetPITSkala(kogo_podatnika, false, rp_Default) : nullptr;
    TIntf<IDataTransferItem> item = pit ? pit->FindItemByAnalytic(QLatin1String(analytic)) : nullptr;
    return item ? item->GetAsCurr() : Currency::FromUnits(-1);
  }
  void AddPit11(TKogoDane kogo, int n, const koltar::testing::TJourneyPayer& p, bool several) {
    const TKogoDanePIT who = kogo == kdMal ? kogo_malzonka : kogo_podatnika;
    TZeznawikTree* tree = Frame()->ZeznawikTree();
    ASSERT_NO_FATAL_FAILURE(Choose(kogo, &TZeznawikMenuFrame::btnPrzychodyWPolsce, &TZeznawikMenuContainerFrame::btnPrzychodyWPolsce,
                                   zeznawik_menu::przych_PIT11, n > 0, [&] {
      return Pit11Count(who) == n + 1 && tree->ShowsFormul(uZeznawik::fwtPIT11, who) && Settled();
    }));
    ASSERT_TRUE(TypeInShownForm(kPit11Platnik, QString::fromUtf8(p.Nazwa)));
    // Box 28: employed by this payer alone, or by several at once.
    QWidget* employments = ShownFormBox(several ? kPit11Wiele : kPit11Jeden);
    ASSERT_NE(employments, nullptr);
    ClickAt(employments);
    ASSERT_TRUE(TypeInShownForm(kPit11Przychod, QString::number(p.Przychod)));
    // The statutory costs in sub-box 30a, in the panel that box 30 opens.
    QWidget* costs = ShownFormBox(kPit11Koszty);
    ASSERT_NE(costs, nullptr);
    ClickAt(costs);
    ASSERT_TRUE(TypeInShownForm(kPit11KosztyUstawowe, QString::number(p.Koszty)));
    ASSERT_TRUE(TypeInShownForm(kPit11Zaliczka, QString::number(p.Zaliczka)));
    TIntf<IDataTransferPIT11> form = Controller()->ZeznawikIntf()->GetZestaw()->GetPIT11(who, n, false);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->FindItemByAnalytic(several ? kPit11Wiele : kPit11Jeden)->GetAsBool());
    EXPECT_EQ(GetItemValueText(form->FindItemByAnalytic(kPit11Platnik).get()), QString::fromUtf8(p.Nazwa));
    for (auto [analytic, amount] : {std::pair{kPit11Przychod, p.Przychod}, std::pair{kPit11Koszty, p.Koszty},
                                    std::pair{kPit11Zaliczka, p.Zaliczka}})
      EXPECT_EQ(form->FindItemByAnalytic(analytic)->GetAsCurr(), Currency::FromUnits(amount)) << analytic.toStdString();
    QToolButton* accept = Frame()->FormAcceptButton();
    ASSERT_TRUE(QTest::qWaitFor([&] { return accept->isVisible(); }, 3000));
    EXPECT_TRUE(FullyVisible(accept)) << Describe(accept);
    Step(QStringLiteral("pit11_") + (kogo == kdMal ? QStringLiteral("spouse") : QString::number(n + 1)));
    ClickAt(accept);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Settled() && !tree->ShowsFormul(uZeznawik::fwtPIT11, who); }, 5000))
        << Trace();
    ASSERT_EQ(Pit11Count(who), n + 1);
    // The form's line in the tree carries the payer's name typed.
    const QString line = ZeznawikFormulRowText(uZeznawik::fwtPIT11, who, n, QString::fromUtf8(p.Nazwa));
    QStringList lines;
    for (TZeznawikListViewItemInternal* row : tree->Rows()) lines << row->Text();
    EXPECT_TRUE(lines.contains(line)) << line.toStdString() << " in " << lines.join(u'|').toStdString();
  }

  static inline const QString kPit11Koszty = QStringLiteral("PIT11.PIT11_SP.PIT11_KosztySP.Kwota");
  static inline const QString kPit11KosztyUstawowe =
      QStringLiteral("PIT11.PIT11_SPKraj.PIT11_KosztySPUstawoweKraj.Kwota");
  static inline const QString kPit11Jeden = QStringLiteral("PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.Jeden.Logiczny");
  static inline const QString kPit11Wiele =
      QStringLiteral("PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.WiecejNizJeden.Logiczny");
  int FStep = 0;
};

// From the first question to the summary by the mouse and the keys: the
// identification with the office picked from its list, two employers'
// forms (and the spouse's one when filing jointly), the employment topic's
// number of employments, a look at the forms tab and back, a mandate
// contract whose advance is typed in its modal advances window, two
// children the whole year, and the summary. The return's boxes carry the
// figures worked out by hand (see kYears).
TEST_P(JourneyQuestionnaireYearTest, FromTheFirstQuestionToTheSummary) {
  const TYear& year = GetParam();
  RealPickers();
  ASSERT_NO_FATAL_FAILURE(year.Joint ? NewSettlement({2, 5}) : NewSettlement({1}));
  Step(QStringLiteral("new"));

  // The identification of each person; the taxpayer's office from the
  // list.
  struct TPerson {
    TKogoDane Kogo;
    const char *Imie, *Nazwisko, *Pesel, *Urodzony;
  };
  std::vector<TPerson> persons{{kdPod, "Anna", "Kowalska", "44051401359", "14-05-1944"}};
  if (year.Joint) persons.push_back({kdMal, "Jan", "Kowalski", "42031201359", "12-03-1942"});
  for (const TPerson& p : persons) {
    SCOPED_TRACE(p.Imie);
    TZeznawikDaneIdentyfikacyjneFrame* frame = Identification(p.Kogo);
    ASSERT_NE(frame, nullptr) << Trace();
    TypeInto(frame->Imie, QString::fromUtf8(p.Imie));
    TypeInto(frame->Nazwisko, QString::fromUtf8(p.Nazwisko));
    TypeInto(frame->NipPesel, QString::fromLatin1(p.Pesel));
    TypeInto(frame->DataUrodzenia, QString::fromLatin1(p.Urodzony));
    if (p.Kogo == kdPod) {
      EXPECT_FALSE(PickFromList(frame->UrzadSkarbowy).trimmed().isEmpty());
    }
    frame = Shown<TZeznawikDaneIdentyfikacyjneFrame>();
    ASSERT_NE(frame, nullptr);
    Step(QStringLiteral("identification_") + QLatin1String(p.Imie));
    ASSERT_NO_FATAL_FAILURE(Accept(frame, p.Imie));
  }

  // Income in Poland: the employers' forms.
  ASSERT_NO_FATAL_FAILURE(AddPit11(kdPod, 0, year.Taxpayer[0], false));
  // One employment: its costs stand at one year's limit.
  EXPECT_EQ(QuestionnaireBox(kCosts), Currency::FromUnits(1335));
  ASSERT_NO_FATAL_FAILURE(AddPit11(kdPod, 1, year.Taxpayer[1], true));
  if (year.Joint) {
    ASSERT_NO_FATAL_FAILURE(AddPit11(kdMal, 0, year.Spouse, false));
  }

  // The employment topic.
  ASSERT_NO_FATAL_FAILURE(Choose(kdPod, &TZeznawikMenuFrame::btnPrzychodyWPolsce,
                                 &TZeznawikMenuContainerFrame::btnPrzychodyWPolsce, zeznawik_menu::przych_SP, false,
                                      [&] { return Shown<TZeznawikStosunekPracyFrame>() != nullptr && Settled(); }));
  TZeznawikStosunekPracyFrame* employment = Shown<TZeznawikStosunekPracyFrame>();
  ASSERT_NE(employment, nullptr);
  // It sums the payers' forms and carries their choice of several
  // employments at once: the costs stated, 2670, are capped at 2002,05.
  EXPECT_EQ(employment->Przychod->text(), QStringLiteral("60000,00 zł"));
  EXPECT_EQ(employment->Koszty->text(), QStringLiteral("2670,00 zł"));
  EXPECT_TRUE(employment->IloscSPWiele->isChecked());
  EXPECT_FALSE(employment->IloscSPJeden->isChecked());
  EXPECT_EQ(employment->Dochod->text(), QStringLiteral("57997,95 zł"));
  // The income's heading whole, above its edit.
  QLabel* heading = employment->Label10;
  EXPECT_LE(heading->heightForWidth(heading->width()), heading->height()) << heading->text().toStdString();
  EXPECT_LE(heading->mapTo(employment, QPoint(0, heading->height())).y(), employment->Dochod->mapTo(employment, QPoint()).y());
  EXPECT_EQ(QuestionnaireBox(kCosts), Currency::FromUnits(2002, 500));
  Step(QStringLiteral("employment"));

  // A look at the forms tab, and back.
  ASSERT_NO_FATAL_FAILURE(ClickTab(1));
  Step(QStringLiteral("forms"));
  EXPECT_EQ(Box(kRev), Currency::FromUnits(60000));
  EXPECT_EQ(Box(kCosts), Currency::FromUnits(2002, 500));
  ASSERT_NO_FATAL_FAILURE(ClickTab(0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Settled() && Controller()->ZeznawikIntf(); }, 3000));
  Step(QStringLiteral("back"));

  // A mandate contract; its advance typed in the advances' own window.
  ASSERT_NO_FATAL_FAILURE(Choose(kdPod, &TZeznawikMenuFrame::btnPrzychodyWPolsce,
                                 &TZeznawikMenuContainerFrame::btnPrzychodyWPolsce, zeznawik_menu::przych_DzialOsob, false,
                                 [&] {
    return Shown<TZeznawikDzialalnoscOsobistaFrame>() != nullptr && Settled();
  }));
  TZeznawikDzialalnoscOsobistaFrame* mandate = Shown<TZeznawikDzialalnoscOsobistaFrame>();
  ASSERT_NE(mandate, nullptr);
  TypeInto(mandate->Przychod, QStringLiteral("5000"));
  TypeInto(mandate->KosztyArt2, QStringLiteral("1000"));
  Step(QStringLiteral("mandate"));
  {
    TModalSteps steps;
    bool shown = false;
    steps.Then([&](QWidget* modal) {
      auto* form = dynamic_cast<TZeznawikBaseForm*>(modal);
      if (!form) return false;
      auto* frame = dynamic_cast<TZeznawikZaliczkiSkalaFrame*>(form->ZeznawikScrollBox()->widget());
      EXPECT_NE(frame, nullptr);
      if (!frame) return true;
      shown = true;
      EXPECT_TRUE(frame->DOZaliczka->isVisible());
      // Typed and confirmed by Enter (the X server has no window manager
      // to give the modal window the keyboard: the keys go to the edit).
      ClickAt(frame->DOZaliczka);
      QTest::keyClicks(frame->DOZaliczka, QStringLiteral("720"));
      QTest::keyClick(frame->DOZaliczka, Qt::Key_Return);
      QCoreApplication::processEvents();
      (void)QTest::qWaitFor([&] { return frame->AcceptButton()->isVisible(); }, 2000);
      // The whole width of the frame in the window, its accept bar
      // scrolled to within it.
      QScrollArea* scroll = form->ZeznawikScrollBox();
      EXPECT_GE(scroll->viewport()->width(), frame->width()) << form->width();
      // Scrolled to once the frame has its height (a loaded machine lays
      // it out a moment later).
      QRect bar;
      const bool inSight = QTest::qWaitFor([&] {
        scroll->ensureWidgetVisible(frame->AcceptButton());
        bar = QRect(frame->AcceptButton()->mapTo(scroll->viewport(), QPoint(0, 0)), frame->AcceptButton()->size());
        return scroll->viewport()->rect().contains(bar);
      }, 3000);
      EXPECT_TRUE(inSight) << bar.y() << " in " << scroll->viewport()->height();
      SaveJourneyScreenshot(form, ScreenName() + u'_' + QLatin1String(year.Name) + QStringLiteral("_mandate_advances"));
      QPointer<QToolButton> accept = frame->AcceptButton();
      QTimer::singleShot(0, accept, [accept] { ClickAt(accept); });
      return true;
    });
    ClickAt(mandate->SpeedButton1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps.Empty() && !QApplication::activeModalWidget(); }, 10000)) << Trace();
    EXPECT_TRUE(shown);
    ActivateAgain();
  }
  mandate = Shown<TZeznawikDzialalnoscOsobistaFrame>();
  ASSERT_NE(mandate, nullptr);
  Step(QStringLiteral("mandate_advance"));
  ASSERT_NO_FATAL_FAILURE(Accept(mandate, "mandate"));
  EXPECT_EQ(QuestionnaireBox("PIT37.PIT36PIT37.Podatnik.PIT36PIT37_DochodDzialOsob.Kwota"), Currency::FromUnits(4000));
  EXPECT_EQ(QuestionnaireBox("PIT37.PIT36PIT37.Podatnik.PIT36PIT37_ZalDzialOsob.Kwota"), Currency::FromUnits(720));

  // Two children the whole year.
  ASSERT_NO_FATAL_FAILURE(Choose(kdPod, &TZeznawikMenuFrame::btnUlgiOdliczenia,
                                 &TZeznawikMenuContainerFrame::btnUlgiOdliczenia, zeznawik_menu::odlicz_ulgaNaDzieci, false,
                                      [&] { return Shown<TZeznawikUlgaNaDzieciFrame>() != nullptr && Settled(); }));
  TZeznawikUlgaNaDzieciFrame* relief = Shown<TZeznawikUlgaNaDzieciFrame>();
  ASSERT_NE(relief, nullptr);
  ClickAt(relief->SpeedButton(2));
  std::vector<TZeznawikUlgaNaDzieciDzieckoFrame*> children;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    children.clear();
    for (TZeznawikBaseFrame* f : Controller()->ZeznawikFrameList())
      if (auto* c = dynamic_cast<TZeznawikUlgaNaDzieciDzieckoFrame*>(f); c && c->isVisible()) children.push_back(c);
    return children.size() == 2 && Settled();
  }, 5000));
  Step(QStringLiteral("children_added"));
  const struct {
    const char *Pesel, *Imie;
  } kids[] = {{"10251401237", "Ola"}, {"12240301234", "Piotr"}};
  for (int i = 0; i < 2; ++i) {
    TZeznawikUlgaNaDzieciDzieckoFrame* c = children[i];
    TypeInto(c->Pesel, QString::fromLatin1(kids[i].Pesel));
    TypeInto(c->Imie, QString::fromLatin1(kids[i].Imie));
    TypeInto(c->Nazwisko, QStringLiteral("Kowalska"));
    Frame()->ZeznawikScrollBox()->ensureWidgetVisible(c->Podatnik.OdliczenieCalyRok);
    QCoreApplication::processEvents();
    ClickAt(c->Podatnik.OdliczenieCalyRok, QPoint(8, c->Podatnik.OdliczenieCalyRok->height() / 2));
    EXPECT_TRUE(c->Podatnik.OdliczenieCalyRok->isChecked());
    auto* child = dynamic_cast<TUlgaNaDzieciDzieckoZeznawikItem*>(c->ZeznawikItem());
    ASSERT_NE(child, nullptr);
    Step(QStringLiteral("child_") + QString::number(i + 1));
  }
  Step(QStringLiteral("children"));
  // The bar went to the child changed last; its accept takes the topic.
  TZeznawikBaseFrame* barFrame = nullptr;
  for (TZeznawikBaseFrame* f : std::initializer_list<TZeznawikBaseFrame*>{relief, children[0], children[1]})
    if (f->AcceptButton()->isVisible()) barFrame = f;
  ASSERT_NE(barFrame, nullptr);
  ASSERT_NO_FATAL_FAILURE(Accept(barFrame, "children"));
  // The tree's lines name the children by their PESEL.
  QStringList lines;
  for (TZeznawikListViewItemInternal* row : Frame()->ZeznawikTree()->Rows()) lines << row->Text();
  for (const auto& k : kids) EXPECT_TRUE(lines.contains(QString::fromLatin1(k.Pesel))) << lines.join(u'|').toStdString();

  // The summary compares the kinds; the return carries the year's figures.
  ASSERT_NO_FATAL_FAILURE(ClickTab(2));
  auto* page = dynamic_cast<TPodsumowanieFrame_2017*>(Window()->PodsumowanieFrame());
  ASSERT_NE(page, nullptr);
  TPodsumowanieRowContainer* table = page->RowContainer();
  EXPECT_TRUE(QTest::qWaitFor([&] {
    int n = 0;
    for (TPodsumowanieRow* row : table->Rows()) n += row->Computed() ? 1 : 0;
    return n >= 1 && !table->Computing() && Settled();
  }, 30000));
  EXPECT_FALSE(table->GetBestRows().isEmpty());
  Step(QStringLiteral("summary"));
  for (const TYearBox& b : year.Boxes)
    EXPECT_EQ(Box(b.Analytic), Currency::FromUnits(b.Zloty, b.Grosze * 100)) << b.Analytic << '\n' << Trace();
}

void PrintTo(const TYear& y, std::ostream* os) { *os << y.Name; }

INSTANTIATE_TEST_SUITE_P(Households, JourneyQuestionnaireYearTest, ::testing::ValuesIn(kYears),
                         [](const ::testing::TestParamInfo<TYear>& i) { return std::string(i.param.Name); });

}  // namespace Journey_Questionnaire_test
