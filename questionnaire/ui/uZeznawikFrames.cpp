#include "questionnaire/ui/uZeznawikFrames.h"

#include "questionnaire/ui/uZeznawikClasses.h"

#include <algorithm>

TZeznawikBaseFrame::TZeznawikBaseFrame(QWidget* Parent) : QFrame(Parent) {}

TZeznawikBaseFrame::~TZeznawikBaseFrame() = default;

void TZeznawikBaseFrame::SetZeznawikItem(TZeznawikItem* Item) {
  FZeznawikItem = Item;
  if (Item) Item->SaveAsText();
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
