// The field control's sub-field panel, focus and navigation: building and
// showing the panel of a box made of parts, moving into it after a click,
// its arrow buttons, focusing and scrolling to a box, and the next and
// previous box by the form's field order.

#include "formview/uFormulControl.h"

#include "document/UFormul.h"
#include "formview/uFormText.h"
#include "formview/uFormView.h"
#include "formview/uFormulEdit.h"
#include "formview/uSubFieldPanel.h"
#include "formview/uWidokStronFormularzy.h"
#include "formview/uCIFText.h"
#include "platform/ProgramResources.h"
#include "vosk2lib/MessageDigest_5.h"

#include <QScrollBar>
#include <QToolButton>
#include <QTimer>


// --- field order -----------------------------------------------------------------------------

namespace {

// A control on a sub-field panel is first replaced by the box owning that panel, so a part and its
// box read the same form's order. The result is null for a null control and for one without a
// page.
formview::TFormularz* FormularzOf(TFormulControl* c) {
  if (!c) return nullptr;
  if (TFormulControl* owner = c->GetParentFormulControl()) c = owner;
  return c->StronaFormularza() ? c->StronaFormularza()->Formularz() : nullptr;
}

// The field order of the box's form, loaded first (empty when it cannot be).
QStringList FieldOrderOf(TFormulControl* c) {
  formview::TFormularz* f = FormularzOf(c);
  if (!f) return {};
  try {
    f->LoadFieldOrder();
  } catch (const std::exception&) {
  }
  return f->FieldsOrderArray();
}

bool ResultFieldAllowed() { return FormViewServices().TabStopOnResultFields() || AllowResultFieldFocus(); }

bool EditEnabled(TFormulControl* c) {
  return c && c->ControlInterface() && c->ControlInterface()->GetControl()->isEnabled();
}

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void ShowPanelHelpHTML(const QString& resource) {
  if (FormulControlTools().ShowHelpHTML) FormulControlTools().ShowHelpHTML(resource, QStringLiteral("HelpHTML1.html"));
}

}  // namespace

// The types decide: a currency box with one currency part under another analytic gives true, one
// whose parts are all of other types gives false.
bool IsMadeOfItsParts(IDataTransferItem* item) {
  // A text or a date is never made of its parts: a surname with its "no
  // spouse" tick or an organisation's number with its name is typed in
  // the box itself. Nor is an amount whose parts are only ticks and
  // choices.
  // A panel that holds the box again is no part of it.
  const TDataTransferType type = item->DataType();
  if (type == dtt_Text || type == dtt_DateTime) return false;
  const QString own = item->GetAnalytic();
  for (int i = 0; i < item->SubfieldCount(); ++i)
    if (TIntf<IDataTransferItem> part = item->GetSubField(i))
      if (part->DataType() == type && !SameText(part->GetAnalytic(), own)) return true;
  return false;
}

// The lookup is exact, so the analytic is upper-cased and trimmed first; an entry of the list
// matches only if it is held in that same form.
bool IsAnalyticInFieldOrder(TFormulControl* control, const QString& analytic) {
  const QStringList order = FieldOrderOf(control);
  return order.contains(analytic.toUpper().trimmed());
}

// The answer is cached for as long as the form's modification time stays the same. LoadFieldOrder
// runs before the times are compared, so a load that moves the time forces a fresh lookup.
bool TFormulControl::IsInFieldOrder() {
  if (!FDataTransferItem) return false;
  formview::TFormularz* f = FormularzOf(this);
  if (!f) return false;
  try {
    f->LoadFieldOrder();
  } catch (const std::exception&) {
  }
  if (FIsInFieldOrderChecked && FIsInFieldOrderCheckTime == f->GuidArrayLastModifiedTime()) return FIsInFieldOrderTemp;
  FIsInFieldOrderTemp = f->FieldsOrderArray().contains(FDataTransferItem->GetAnalytic().toUpper().trimmed());
  FIsInFieldOrderCheckTime = f->GuidArrayLastModifiedTime();
  FIsInFieldOrderChecked = true;
  return FIsInFieldOrderTemp;
}

TSubFieldPanel* TFormulControl::SubFieldPanel() const { return FSubFieldPanel.data(); }

// --- relations -----------------------------------------------------------------------------------

TFormulControl* TFormulControl::GetParentFormulControl() const {
  // The owner is reached through the widgets: the page must be marked as lying on a panel, its
  // parent widget must be that panel, and the panel knows its box. Callers that get null treat the
  // control as its own owner.
  if (!FStronaFormularza || !FStronaFormularza->OnSubFieldPanel) return nullptr;
  auto* panel = dynamic_cast<TSubFieldPanel*>(FStronaFormularza->parentWidget());
  return panel ? panel->FormulControl() : nullptr;
}

bool TFormulControl::IsCalculatedField() {
  if (!FDataTransferItem) return false;
  if (FDataTransferItem->IsResultField()) return true;
  return ShowsTheSumOfItsParts();
}

// A part on a panel is ruled out at once, even if it has sub-fields of its own. The form must also
// show the sub-fields; while it hides them, the same box does not count as a sum.
bool TFormulControl::ShowsTheSumOfItsParts() {
  if (!FDataTransferItem) return false;
  TPITFormul* f = PITFormul();
  if (FSubField || FDataTransferItem->SubfieldCount() <= 0 || !f ||
      !f->SubFieldsIsVisible(FDataTransferItem->GetAnalytic()))
    return false;
  return IsMadeOfItsParts(FDataTransferItem.get());
}

// An exact match is tried first, then the analytic with two trailing parts cut, against the listed
// parts as they are and with one part cut. If a cut drops one dotted segment, A.B.C.D becomes A.B,
// which matches a listed A.B and also a listed A.B.X.
bool TFormulControl::IsSubFieldAnalytic(const QString& analytic) const {
  for (const QString& s : FSubFieldAnalytics)
    if (SameText(analytic, s)) return true;
  const QString shortened = RemoveLastAnalyticPart(RemoveLastAnalyticPart(analytic));
  if (shortened == analytic) return false;
  for (const QString& s : FSubFieldAnalytics)
    if (SameText(shortened, s)) return true;
  for (const QString& s : FSubFieldAnalytics)
    if (SameText(shortened, RemoveLastAnalyticPart(s))) return true;
  return false;
}

// --- the panel --------------------------------------------------------------------------------------

void TFormulControl::CreateSubFieldPanel() {
  // This may be called repeatedly: the panel is built once, and later calls just refresh whether
  // it may be shown. The searches below rely on that.
  if (!IsFormulField() || !FDataTransferItem) return;
  TPITFormul* f = PITFormul();
  if (!f) return;
  const bool shown = f->SubFieldsIsVisible(FDataTransferItem->GetAnalytic());
  // The flag is refreshed before the early return, because the form's answer can differ from the
  // one given when the panel was built.
  if (FSubFieldPanel) FSubFieldPanel->SetShowSubField(shown);
  if (FSubField || FSubFieldPanel || FDataTransferItem->SubfieldCount() < 1) return;
  // The layout's resource name is a hash of the form's symbol followed by the box's analytic, so a
  // change of either string leads to a different resource. A box without a resource gets no panel.
  const QString digest = MD5String(f->FormulName().Symbol + FDataTransferItem->GetAnalytic()).toUpper();
  const QString resource = QStringLiteral("FMX") + digest;
  QString text;
  try {
    if (FormViewServices().FormResourceExists(resource)) text = FormViewServices().FormLayout(resource);
  } catch (const std::exception&) {
    text.clear();
  }
  if (text.isEmpty()) return;
  auto* panel = new TSubFieldPanel(this);
  try {
    ComponentFromText(panel, text);
  } catch (const std::exception& e) {
    // The box stays usable without its panel.
    qWarning("Panel podpól %s: %s", qPrintable(resource), e.what());
    // FSubFieldPanel is still null here, so a layout that fails leaves no half-built panel behind
    // and the next call tries again.
    delete panel;
    return;
  }
  FSubFieldPanel = panel;
  panel->setObjectName(QStringLiteral("A") + digest);
  panel->UpdateSymbols();
  panel->SetShowSubField(shown);

  auto* page = new TStronaFormularza(FStronaFormularza ? FStronaFormularza->WidokStronFormularzy() : nullptr, panel);
  // This must be set before controls are used on the page, since GetParentFormulControl finds no
  // owner while it is false.
  page->OnSubFieldPanel = true;
  page->InitPage(FStronaFormularza ? FStronaFormularza->Formularz() : nullptr, f,
                 FStronaFormularza ? FStronaFormularza->NrStrony() : 0, panel->DesignRect.width(),
                 panel->DesignRect.height());
  page->SetStronaWidth(static_cast<float>(panel->DesignRect.width()));
  page->setGeometry(0, 0, panel->width(), panel->height());
  page->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  panel->SetStronaFormularza(page);

  TFormulControlTools& tools = FormulControlTools();
  panel->CreateControls();
  const bool help = tools.HasHelpFiles && tools.HasHelpFiles(this);
  // The arrows run the jumps of the owning box, not of the focused part, so they leave the panel
  // instead of stepping through it. The info button is looked up at the moment of the click.
  panel->ReplaceButtons(
      [this] {
        TFormulControlTools& t = FormulControlTools();
        if (t.ShowHelpFiles && FSubFieldPanel) t.ShowHelpFiles(this, FSubFieldPanel->findChild<QWidget*>(QStringLiteral("InfoButton")));
      },
      help, [this] { JumpToPreviousField(); }, [this] { JumpToNextField(); });
  if (FDataTransferItem->GetAnalytic() == QLatin1String("PIT11.PIT11_SP.PIT11_KosztySP.Kwota") && tools.ShowWorkCostGuide) {
    auto* guide = new QToolButton(panel);
    guide->setObjectName(QStringLiteral("WorkCostGuide"));
    guide->setText(QStringLiteral("Przewodnik"));
    guide->setCursor(Qt::PointingHandCursor);
    const QRectF r(5, panel->DesignRect.height() - 5 - 25, 113, 25);
    guide->setProperty("designRect", r);
    guide->setGeometry(r.toRect());
    QObject::connect(guide, &QToolButton::clicked, guide, [this] {
      if (FormulControlTools().ShowWorkCostGuide) FormulControlTools().ShowWorkCostGuide(this);
    });
  }
  panel->RecordLayout();

  // The designer inputs become field controls on the panel's page.
  IDataTransferForm* form = f->DataTransferForm().get();
  // Only the opening brace goes here, and the keys below are built on that. With panel class {P}
  // and input {F}, an edit tries "P}/F}" and then "F", a combo box "P}/F}" and then "F}", a check
  // box "P/F" and then "F".
  const QString panelClass = QString(panel->Analysis.AnalysisClassName).remove(QLatin1Char('{'));
  const QList<QWidget*> children = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  const TFormatSettings& fs = PolishFormatSettings();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    QWidget* w = *it;
    auto* d = dynamic_cast<TFMXDesignerControl*>(w);
    if (!d) continue;
    const bool edit = dynamic_cast<TFMXEditorEdit*>(w) != nullptr;
    const bool combo = dynamic_cast<TFMXEditorComboBox*>(w) != nullptr;
    const bool check = dynamic_cast<TFMXEditorCheckBox*>(w) != nullptr;
    if (!edit && !combo && !check) continue;
    QString own = d->Analysis.AnalysisClassName;
    QString first, second;
    if (check) {
      own = own.trimmed();
      first = QString(panelClass + QLatin1Char('/') + own).remove(QLatin1Char('{')).remove(QLatin1Char('}'));
      second = QString(own).remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    } else {
      first = panelClass + QLatin1Char('/') + QString(own).remove(QLatin1Char('{'));
      second = combo ? QString(own).remove(QLatin1Char('{'))
                     : QString(own).remove(QLatin1Char('{')).remove(QLatin1Char('}')).trimmed();
    }
    TIntf<IDataTransferItem> item = form ? form->FindItemByAnalytic(first) : nullptr;
    if (!item && form) item = form->FindItemByAnalytic(second);
    if (item) {
      const QRectF r = d->DesignRect;
      QString line;
      // The input is described as a line of form text, placed by its design rectangle, so that it
      // can go through TFormulControl::Make. The control type is written into the line afterwards
      // under its own key.
      BuildCIFLine(TCIFLineValues{QString::number(FCIF.PageNr), QString(), FloatToStr(r.x(), fs),
                                  FloatToStr(r.y(), fs), FloatToStr(r.width(), fs), FloatToStr(r.height(), fs),
                                  QStringLiteral("False"), QStringLiteral("True"), QStringLiteral("False"),
                                  QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("True"), QString(),
                                  QString(), QStringLiteral("0"), QStringLiteral("False"), QStringLiteral("True"),
                                  QString(), QString()},
                   line);
      const TControlType type = edit ? TControlType::ctFormulEdit
                                     : combo ? TControlType::ctFormulComboBox : TControlType::ctFormulCheckBox;
      line = SetCIFValue(line, QString::fromLatin1(kCIFControlTypeKey), QString::number(static_cast<int>(type)));
      try {
        TFormulControl* sub = TFormulControl::Make(page, line, item);
        if (IControlInterface* ci = sub->ControlInterface()) {
          if (combo) {
            // The choices are copied while the designer combo box still exists, as it is deleted
            // at the end of this pass. UpdateFromItem follows, so the item's value meets a filled
            // list.
            ci->SetItems([&] {
              QStringList l;
              auto* cb = static_cast<TFMXEditorComboBox*>(w);
              for (int i = 0; i < cb->count(); ++i) l << cb->itemText(i);
              return l;
            }());
            sub->UpdateFromItem();
          } else if (check) {
            ci->SetCaption(static_cast<TFMXEditorCheckBox*>(w)->text());
          }
          ci->GetControl()->show();
        }
      } catch (const std::exception& e) {
        qWarning("Pole panelu %s: %s", qPrintable(resource), e.what());
      }
    }
    // The designer input is deleted even when no item was found or Make threw, so an unmatched
    // input disappears from the panel.
    delete w;
  }
  // Labels: links get their clicks; the others let the pointer through.
  for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    auto* l = dynamic_cast<TFMXEditorLabel*>(child);
    if (!l) {
      if (dynamic_cast<QLabel*>(child)) child->setAttribute(Qt::WA_TransparentForMouseEvents);
      continue;
    }
    if (l->IsLink()) {
      const QString guid = l->Analysis.GUID;
      if (guid.compare(QLatin1String("{6774AD59-4B77-4DD1-8947-6792BE472D27}"), Qt::CaseInsensitive) == 0)
        l->OnClick = [](TFMXEditorLabel*) { ShowPanelHelpHTML(QStringLiteral("HelpHTML1_ZIP")); };
      else if (guid.compare(QLatin1String("{830E5031-788D-4850-A600-FBC9C6704854}"), Qt::CaseInsensitive) == 0)
        l->OnClick = [](TFMXEditorLabel*) { ShowPanelHelpHTML(QStringLiteral("HelpHTML2_ZIP")); };
      else
        l->OnClick = [panel](TFMXEditorLabel* label) { panel->LinkClick(label); };
      l->raise();
    } else {
      l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
  }
  page->show();
  // The page covers the whole panel, so it is lowered last to keep the buttons, links and labels
  // above it.
  page->lower();
}

// One set of hooks is shared by the whole program and created at the first call. A hook may be
// unset, so test it before calling.
TFormulControlTools& FormulControlTools() {
  static TFormulControlTools tools;
  return tools;
}

// A part must not close the panel it stands on, so that panel is kept when it belongs to the
// part's owner. For a box that is no part, the shown panel is hidden even if it is the box's own.
void TFormulControl::HideOtherSubFieldPanel() {
  TSubFieldPanel* shown = GetShownSubFieldPanel();
  if (!shown) return;
  if (FSubField) {
    TFormulControl* owner = GetParentFormulControl();
    if (owner && owner->SubFieldPanel() == shown) return;
  }
  shown->setVisible(false);
}

void TFormulControl::ShowSubFieldPanel() {
  HideOtherSubFieldPanel();
  CreateSubFieldPanel();
  // The panel shown before is already hidden at this point, so a box with no parts to show still
  // closes another box's panel.
  if (!FSubFieldPanel || !FSubFieldPanel->ShowSubField()) return;
  FSubFieldPanel->setVisible(true);
  FSubFieldPanel->UpdatePanel();
  // The raises run from back to front: page, panel, callout rectangle. In another order the page
  // could end up covering its own panel.
  if (FStronaFormularza) FStronaFormularza->raise();
  FSubFieldPanel->raise();
  if (QWidget* callout = FSubFieldPanel->CalloutRectangle()) callout->raise();
}

// Deleting the pending timer first keeps two jumps from being queued. The jump is then armed just
// for a left click inside a box that has a panel and is not itself a part.
void TFormulControl::StartJumpSubFieldTimer() {
  delete FJumpSubFieldTimer.data();
  if (!FSubFieldPanel || !FJumpSubField || FSubField || !FMouseInControl || !FMouseLeftClick) return;
  // The panel owns the timer and the timer is the connection's context, so deleting the panel
  // cancels the jump. The short delay lets the current event finish before the focus moves again.
  auto* timer = new QTimer(FSubFieldPanel);
  timer->setSingleShot(true);
  timer->setInterval(1);
  QObject::connect(timer, &QTimer::timeout, timer, [this] { JumpToSubField(); });
  FJumpSubFieldTimer = timer;
  timer->start();
}

// The control on the panel that repeats the box's own analytic is preferred. Without a usable one
// the next box by the full analytic list is tried, and it is accepted only if it is one of this
// box's parts; otherwise the focus stays where it is.
void TFormulControl::JumpToSubField() {
  if (FJumpSubFieldTimer) FJumpSubFieldTimer->stop();
  if (!FDataTransferItem) return;
  const QString analytic = FDataTransferItem->GetAnalytic();
  if (FSubFieldPanel && FSubFieldPanel->StronaFormularza()) {
    for (TFormulControl* c : FSubFieldPanel->StronaFormularza()->ControlList()) {
      if (!c->DataTransferItem() || !SameText(c->DataTransferItem()->GetAnalytic(), analytic)) continue;
      if (c->IsCalculatedField() && !ResultFieldAllowed()) continue;
      if (EditEnabled(c)) {
        c->SetFocus();
        return;
      }
    }
  }
  TFormulControl* next = FindNextFormulControl(this, false, true);
  if (next && next != this && next->DataTransferItem() && IsSubFieldAnalytic(next->DataTransferItem()->GetAnalytic()))
    next->SetFocus();
}

namespace {
// The order is followed until the owner changes. With box K holding parts K1 and K2, and L after
// them, a jump from K1 passes K2, whose owner is still K, and focuses L.
void JumpOut(TFormulControl* self, bool backward) {
  TFormulControl* mine = self->GetParentFormulControl();
  if (!mine) mine = self;
  TFormulControl* c = self;
  // Every box reached by the order may belong to the same owner: stop
  // after as many steps as there are boxes.
  const std::size_t limit = FormulControls().size() + 1;
  for (std::size_t i = 0; i < limit; ++i) {
    c = FindNextFormulControl(c, backward, false);
    if (!c) return;
    TFormulControl* owner = c->GetParentFormulControl();
    if (!owner) owner = c;
    if (owner != mine) {
      if (c != self) c->SetFocus();
      return;
    }
  }
}
}  // namespace

void TFormulControl::JumpToNextField() { JumpOut(this, false); }
void TFormulControl::JumpToPreviousField() { JumpOut(this, true); }

// A part needs its panel on screen, so the owner's panel is opened first; if the form does not
// show the owner's sub-fields, the owner gets the focus instead. Exceptions end here, so a caller
// is not told when focusing fails.
void TFormulControl::SetFocus() {
  try {
    TFormulControl* owner = GetParentFormulControl();
    if (FSubField && owner) {
      if (!owner->SubFieldPanel() || !owner->SubFieldPanel()->isVisible()) {
        owner->ShowSubFieldPanel();
        TPITFormul* f = owner->PITFormul();
        if (f && owner->DataTransferItem() && !f->SubFieldsIsVisible(owner->DataTransferItem()->GetAnalytic())) {
          owner->SetFocus();
          return;
        }
      }
    }
    if (!FControlInterface) return;
    QWidget* w = FControlInterface->GetControl();
    w->setVisible(true);
    if (FStronaFormularza) FStronaFormularza->SetScaleControl();
    if (owner && owner->StronaFormularza()) owner->StronaFormularza()->SetScaleControl();
    w->setFocusPolicy(Qt::StrongFocus);
    w->setFocus(Qt::OtherFocusReason);
  } catch (...) {
  }
}

void TFormulControl::ScrollIntoView() {
  if (!FControlInterface) return;
  QWidget* w = FControlInterface->GetControl();
  TWidokStronFormularzy* view = nullptr;
  QWidget* p = w->parentWidget();
  for (int level = 0; p && level < 50 && !view; ++level, p = p->parentWidget())
    view = dynamic_cast<TWidokStronFormularzy*>(p);
  if (!view || !view->widget() || !view->widget()->isAncestorOf(w)) return;
  if (!view->verticalScrollBar() || !view->horizontalScrollBar()) return;
  // The box's top within the viewport.
  const int d = w->mapTo(view->widget(), QPoint(0, 0)).y() + view->widget()->y();
  const int h = view->viewport()->height();
  // A box counts as in view while its top lies from 50 to the viewport's height less 50. In a
  // viewport 600 high, a top at 580 scrolls by 530 and lands at 50, while a part scrolls by 280
  // and lands in the middle, as far as the scroll range allows.
  if (d > h - 50 || d < 50) {
    int margin = 50;
    if (FSubField) margin = h == 0 ? 50 : h / 2;
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + d - margin);
  }
}

// --- searching ----------------------------------------------------------------------------------

TFormulControl* FindFormulControlByAnalytic(const QString& analytic) {
  // The active form's controls are walked to the end, because panels are built on the way. With
  // several usable matches the last one wins.
  TPITFormul* active = GetActivePITFormul();
  TFormulControl* result = nullptr;
  // Building a panel adds controls to the list: walk a copy, then the new
  // ones are found by the next search.
  const std::vector<TFormulControl*> controls = FormulControls();
  for (TFormulControl* c : controls) {
    if (c->PITFormul() != active || !c->IsFormulField()) continue;
    IDataTransferItem* item = c->DataTransferItem().get();
    if (item && SameText(item->GetAnalytic(), analytic)) {
      bool ok = (!c->IsCalculatedField() || ResultFieldAllowed()) && EditEnabled(c);
      // A part also needs an enabled owner whose sub-fields the form shows. Its panel need not be
      // open, since SetFocus opens it.
      if (ok && c->SubField()) {
        TFormulControl* owner = c->GetParentFormulControl();
        TPITFormul* f = c->PITFormul();
        ok = owner && EditEnabled(owner) && f && owner->DataTransferItem() &&
             f->SubFieldsIsVisible(owner->DataTransferItem()->GetAnalytic());
      }
      if (ok) result = c;
      if (!c->SubField() && item->SubfieldCount() > 0) c->CreateSubFieldPanel();
    } else if (!c->SubFieldPanel() && !c->SubField() && c->IsSubFieldAnalytic(analytic) && EditEnabled(c)) {
      c->CreateSubFieldPanel();
      // The sub-field just made may be the one wanted.
      if (TSubFieldPanel* panel = c->SubFieldPanel())
        if (TStronaFormularza* page = panel->StronaFormularza())
          for (TFormulControl* sub : page->ControlList())
            if (sub->DataTransferItem() && SameText(sub->DataTransferItem()->GetAnalytic(), analytic) &&
                (!sub->IsCalculatedField() || ResultFieldAllowed()) && EditEnabled(sub) && panel->ShowSubField())
              result = sub;
    }
  }
  return result;
}

namespace {

// The list is walked as a ring from its first entry, or its last when going backward, and testing
// starts after the control's own analytic has been met. In A, B, C with the control at C, the
// forward walk passes A and B, wraps, and tests A first. A control missing from the list gets
// null.
TFormulControl* SearchFieldList(TFormulControl* control, const QStringList& list, bool backward,
                                const QStringList* admit) {
  if (list.isEmpty()) return nullptr;
  const QString own = control->DataTransferItem() ? control->DataTransferItem()->GetAnalytic() : QString();
  const qsizetype n = list.size();
  qsizetype i = backward ? n - 1 : 0;
  bool passed = false;
  // Ten rounds bound the walk. After one full round the control's own entry is tested too, so the
  // result can be the starting control itself; JumpToSubField checks for that.
  for (qsizetype step = 0; step < 10 * n; ++step) {
    const QString& a = list[i];
    if (passed && (!admit || admit->isEmpty() || admit->contains(a.toUpper().trimmed()))) {
      TFormulControl* c = FindFormulControlByAnalytic(a);
      bool ok = c && (!c->IsCalculatedField() || ResultFieldAllowed()) && EditEnabled(c);
      if (ok && c->SubField()) {
        TFormulControl* owner = c->GetParentFormulControl();
        ok = owner && owner->SubFieldPanel() && owner->SubFieldPanel()->ShowSubField();
      }
      if (ok) return c;
    }
    if (SameText(a, own)) passed = true;
    i = backward ? (i == 0 ? n - 1 : i - 1) : (i + 1 == n ? 0 : i + 1);
  }
  return nullptr;
}

}  // namespace

// The second search serves a box that is not in the field order: the full list contains its place,
// and the walk goes on from there to the next entry that the order admits. An empty order admits
// every entry.
TFormulControl* FindNextFormulControl(TFormulControl* control, bool backward, bool allAnalytics) {
  if (!control) return nullptr;
  TPITFormul* f = control->PITFormul();
  if (!f) return nullptr;
  const QStringList all = f->GetAllFieldAnalytics();
  const QStringList order = FieldOrderOf(control);
  TFormulControl* result = nullptr;
  if (allAnalytics) result = SearchFieldList(control, all, backward, nullptr);
  else if (!order.isEmpty()) result = SearchFieldList(control, order, backward, nullptr);
  if (!result) result = SearchFieldList(control, all, backward, &order);
  return result;
}

// Nothing moves unless the widget belongs to the active control.
void FocusNextFormulControl(QWidget* control, bool backward) {
  auto* ci = dynamic_cast<IControlInterface*>(control);
  TFormulControl* c = ci ? ci->GetFormulControl() : nullptr;
  if (!c || c != GetActiveFormulControl()) return;
  if (TFormulControl* next = FindNextFormulControl(c, backward, false)) next->SetFocus();
}
