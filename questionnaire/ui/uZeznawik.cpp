#include "questionnaire/ui/uZeznawik.h"

#include <algorithm>

namespace uZeznawik {

TZeznawik::TZeznawik() : TZeznawikBaseItem(nullptr, TIntf<IZezNode>()) {}

TZeznawik::~TZeznawik() {
  FClassState = acsDestroy;
  DestroyCollections();
}

void TZeznawik::AfterConstruction() { FClassState = acsIdle; }

void TZeznawik::RegisterObject(TZeznawikBaseClass* Mirror) { FObjectList.push_back(Mirror); }

void TZeznawik::UnregisterObject(TZeznawikBaseClass* Mirror) {
  auto it = std::find(FObjectList.rbegin(), FObjectList.rend(), Mirror);
  if (it != FObjectList.rend()) FObjectList.erase(std::next(it).base());
}

void TZeznawik::UpdateControls() {
  Updated = true;
  if (FLockUpdateControls || FClassState == acsDestroy) return;
  ++UpdateCount;
  TZeznawikBaseItem::UpdateControls();
}

void TZeznawik::DestroyCollections() {
  TZeznawikLockScope lock(this);
  Zaliczki.clear();
  SkladkiZUS.clear();
  TZeznawikBaseItem::DestroyCollections();
}

namespace {
void CloseFrames(TZeznawikCollection* c) {
  c->DestroyCollectionFrame();
  for (TZeznawikItem* item : c->ZeznawikItems()) {
    item->DestroyFrame();
    for (TZeznawikCollection* sub : item->ZeznawikCollections()) CloseFrames(sub);
  }
}
}  // namespace

void TZeznawik::ShowSubTree(TZeznawikBaseClass* Mirror) {
  TZeznawikCollection* top = nullptr;
  for (TZeznawikBaseClass* m = Mirror; m; m = m->Owner()) {
    auto* c = dynamic_cast<TZeznawikCollection*>(m);
    if (c && c->Owner() == this) {
      top = c;
      break;
    }
  }
  for (TZeznawikCollection* c : Collections())
    if (c != top) CloseFrames(c);
}

}  // namespace uZeznawik
