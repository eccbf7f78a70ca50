#include "shell/uMainFormItems.h"

#include "formview/uWidokStronFormularzy.h"
#include "shell/uMainForm.h"

#include <QTabBar>
#include <QTabWidget>

#include <limits>

TPITTabItem::TPITTabItem(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

TTabMenuItem::TTabMenuItem(QObject* parent) : QAction(parent) {
  connect(this, &QAction::triggered, this, &TTabMenuItem::Click);
}

void TTabMenuItem::Click() {
  if (FTabControl && FPITTabItem) {
    const int index = FTabControl->indexOf(FPITTabItem);
    if (index >= 0) FTabControl->setCurrentIndex(index);
  }
}

TPagesMenuItem::TPagesMenuItem(QObject* parent) : QAction(parent) {
  connect(this, &QAction::triggered, this, &TPagesMenuItem::Click);
}

void TPagesMenuItem::Click() {
  if (FShortCutButton) FShortCutButton->click();
}

QString ShortCutText(QChar key, Qt::KeyboardModifiers shift) {
  QString text(key);
  if (shift & Qt::ShiftModifier) text.prepend(QStringLiteral("Shift+"));
  if (shift & Qt::AltModifier) text.prepend(QStringLiteral("Alt+"));
  if (shift & Qt::ControlModifier) text.prepend(QStringLiteral("Ctrl+"));
  return text;
}

TShortCutButton::TShortCutButton(QWidget* owner, TStronaFormularza* strona, QChar key, Qt::KeyboardModifiers shift)
    : TSpeedButton(owner), FStronaFormularza(strona), FShortCutKey(key), FShortCutShiftState(shift) {}

QString TShortCutButton::Text() const {
  QString shown = text();
  const QString shortcut = ShortCutText();
  if (!shown.trimmed().isEmpty() && shown.endsWith(shortcut))
    shown = shown.left(shown.size() - shortcut.size()).trimmed();
  return shown;
}

void TShortCutButton::SetText(const QString& value) { setText(value + QString(8, QLatin1Char(' ')) + ShortCutText()); }

TZeznawikControls::TZeznawikControls(TMainForm* mainForm, bool enabled) : FMainForm(mainForm), FEnabled(enabled) {
  FZeznawikTabLock = false;
  FMainForm->SetZeznawikTabVisible(FEnabled);
}

void TZeznawikControls::TabChange() {
  // The questionnaire's frames are not part of this program yet: while the
  // host is disabled its tab cannot be reached and nothing is switched.
  if (FZeznawikTabLock || !FEnabled) return;
}

int ControlTag(const QWidget* control) { return control ? control->property("Tag").toInt() : 0; }
void SetControlTag(QWidget* control, int tag) { control->setProperty("Tag", tag); }

namespace {

bool IsCandidate(QWidget* c, const QList<TCheckControl>& checks, QWidget* root) {
  if (!c || c->focusPolicy() == Qt::NoFocus) return false;
  for (QWidget* w = c;; w = w->parentWidget()) {
    if (!w) return false;  // outside the root
    // Hidden means hidden on purpose: a window not shown yet hides nothing.
    if (!w->isEnabled() || (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))) return false;
    if (w == root) break;
  }
  for (const TCheckControl& check : checks)
    if (check && !check(c)) return false;
  return true;
}

}  // namespace

QWidget* NextControlByTag(bool Forward, const QList<QWidget*>& Controls, QWidget* Current,
                          const QList<TCheckControl>& Checks, QWidget* Root) {
  if (!Controls.contains(Current)) return nullptr;
  QList<QWidget*> candidates;
  for (QWidget* c : Controls)
    if (IsCandidate(c, Checks, Root)) candidates.append(c);
  if (!candidates.contains(Current)) return nullptr;
  const int tag = ControlTag(Current);
  QWidget* best = nullptr;
  long long bestDiff = std::numeric_limits<long long>::max();
  for (QWidget* c : candidates) {
    const long long diff = Forward ? static_cast<long long>(ControlTag(c)) - tag : tag - static_cast<long long>(ControlTag(c));
    if (diff > 0 && diff < bestDiff) {
      best = c;
      bestDiff = diff;
    }
  }
  if (best) return best;
  // Wrap: forward to the smallest tag (first on a tie); backward to the
  // largest (the last candidate when it holds it, else the first that does).
  QWidget* wrap = candidates.first();
  for (QWidget* c : candidates)
    if (Forward ? ControlTag(c) < ControlTag(wrap) : ControlTag(c) > ControlTag(wrap)) wrap = c;
  if (!Forward && ControlTag(candidates.last()) == ControlTag(wrap)) wrap = candidates.last();
  return wrap;
}

void MoveFocusByTag(bool Forward, const QList<QWidget*>& Controls, QWidget* Current,
                    const QList<TCheckControl>& Checks, QWidget* Root) {
  if (QWidget* next = NextControlByTag(Forward, Controls, Current, Checks, Root)) next->setFocus(Qt::TabFocusReason);
}
