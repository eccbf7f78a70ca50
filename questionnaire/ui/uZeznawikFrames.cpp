#include "questionnaire/ui/uZeznawikFrames.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikClasses.h"

#include <QDialog>

#include <algorithm>
#include <cmath>

TZeznawikBaseFrame::TZeznawikBaseFrame(QWidget* Parent) : QFrame(Parent) {}

TZeznawikBaseFrame::~TZeznawikBaseFrame() {
  if (FRegisteredWith) FRegisteredWith->UnregisterFrame(this);
}

void TZeznawikBaseFrame::SetZeznawikItem(TZeznawikItem* Item) {
  const bool first = Item && !FZeznawikItem && !FRegisteredWith;
  FZeznawikItem = Item;
  uZeznawik::TZeznawik* z = Item ? Item->Zeznawik() : nullptr;
  if (FRegisteredWith && FRegisteredWith != z) {
    FRegisteredWith->UnregisterFrame(this);
    FRegisteredWith = nullptr;
  }
  if (z && !FRegisteredWith) {
    z->RegisterFrame(this);
    FRegisteredWith = z;
  }
  if (Item) Item->SaveAsText();
  // A frame made at another font size than the normal one grows with it.
  if (first && z && std::abs(z->UserFontSize - 1.0f) >= 0.00001f) {
    ScaleByFontSize(this, z->UserFontSize);
    move(x(), -1);
  }
}

uZeznawik::TZeznawik* TZeznawikBaseFrame::Controller() const {
  return FZeznawikItem ? FZeznawikItem->Zeznawik() : FRegisteredWith;
}

void TZeznawikBaseFrame::Release() {
  // A frame that has been released leaves the controller's list at once, so
  // the pending-edits check no longer finds it.
  if (FRegisteredWith) {
    FRegisteredWith->UnregisterFrame(this);
    FRegisteredWith = nullptr;
  }
  deleteLater();
}

namespace {
void CloseModalHost(QWidget* frame) {
  if (auto* host = qobject_cast<QDialog*>(frame->window()); host && host != frame && host->isModal())
    host->done(QDialog::Accepted);
}
}  // namespace

void TZeznawikBaseFrame::AcceptButtonClick() {
  FAccepted = true;
  uZeznawik::TZeznawik* z = Controller();
  if (z) z->KillFocusControl();
  Release();
  if (z) {
    z->ForgetConversionSnapshot();
    z->SaveUndoRedo();
  }
  if (FZeznawikItem) FZeznawikItem->SaveAsText();
  CloseModalHost(this);
}

void TZeznawikBaseFrame::CancelButtonClick() {
  FCanceling = true;
  uZeznawik::TZeznawik* z = Controller();
  if (z) z->KillFocusControl();
  if (FZeznawikItem) {
    const bool old = z ? z->LockZeznawikControlUpdate : false;
    if (z) z->LockZeznawikControlUpdate = true;
    struct TRestore {
      uZeznawik::TZeznawik* Z;
      bool Old;
      ~TRestore() {
        if (Z) Z->LockZeznawikControlUpdate = Old;
      }
    } restore{z, old};
    FZeznawikItem->LoadAsText();
  }
  Release();
  if (z && z->RodzajRozliczeniaChanged) {
    z->UndoConversion();
    z->RodzajRozliczeniaChanged = false;
  }
  CloseModalHost(this);
}

TZeznawikBaseCollectionFrame::TZeznawikBaseCollectionFrame(QWidget* Parent) : QFrame(Parent) {}

void TZeznawikBaseCollectionFrame::UpdateFrame() {
  int top = 0;
  int width = 0;
  for (QObject* o : children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow()) continue;
    w->move(0, top);
    top += w->height();
    width = std::max(width, w->width());
  }
  resize(std::max(width, this->width()), top);
}

void ScaleByFontSize(QWidget* Widget, float Factor) {
  if (!Widget || std::abs(Factor - 1.0f) < 0.00001f || Factor <= 0.0f) return;
  const QRect g = Widget->geometry();
  const auto scaled = [Factor](int v) { return static_cast<int>(std::lround(v * Factor)); };
  Widget->setGeometry(scaled(g.x()), scaled(g.y()), scaled(g.width()), scaled(g.height()));
  for (QObject* o : Widget->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) ScaleByFontSize(w, Factor);
}
