#pragma once

// What the topic frame tests share: a settlement of one kind under a
// controller over the real questionnaire model that makes the collections of
// the topic a test registers, and the first item and frame of a collection.

#include "document/URozliczenie.h"
#include "formview/uComponents.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/ui/uZeznawik.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zwktopic_test {

// Register runs before the controller is made, Unregister after it is freed;
// with Icons the frames get plain blue pictures.
struct TTopicFixture {
  TTopicFixture(TDataTransfer_RodzajRozliczenia Kind, const std::function<void()>& Register,
                std::function<void()> Unregister, bool Icons = false, int Height = 800)
      : Rozliczenie(std::make_unique<TRozliczenie>(Kind)), FUnregister(std::move(Unregister)), FIcons(Icons) {
    if (FIcons)
      SetFormViewIconSource([](const QString&) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        return image;
      });
    Register();
    Z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>([] { return CreateZeznawik(); });
    Z->SetOwnerComponent(&Owner);
    Owner.resize(640, Height);
    Z->Refresh(true, Rozliczenie->DataTransferSet());
  }
  ~TTopicFixture() {
    Z->FreeZeznawik(Rozliczenie);
    Z->Free();
    FUnregister();
    if (FIcons) SetFormViewIconSource(nullptr);
  }
  TTopicFixture(const TTopicFixture&) = delete;
  TTopicFixture& operator=(const TTopicFixture&) = delete;

  QWidget Owner;
  std::unique_ptr<TRozliczenie> Rozliczenie;
  uZeznawik::TZeznawik* Z = nullptr;

 private:
  std::function<void()> FUnregister;
  bool FIcons;
};

// The person's collection of the kind TCollection among Collections (nil
// when there is none).
template <class TCollection>
TCollection* PersonsCollection(const std::vector<TZeznawikCollection*>& Collections, TKogoDane Kogo) {
  for (TZeznawikCollection* c : Collections)
    if (auto* t = dynamic_cast<TCollection*>(c); t && c->MenuKogo() == Kogo) return t;
  return nullptr;
}

// The person's collection of a topic with a domestic and a foreign variant
// (Polska: the domestic one); nil when there is none.
template <class TCollection>
TCollection* VariantCollection(const std::vector<TZeznawikCollection*>& Collections, TKogoDane Kogo, bool Polska) {
  for (TZeznawikCollection* c : Collections)
    if (auto* t = dynamic_cast<TCollection*>(c); t && c->MenuKogo() == Kogo && t->Polska() == Polska) return t;
  return nullptr;
}

// The person's domestic (Polska) or foreign collection of an income topic
// that has both (nil when there is none).
template <class TCollection>
TCollection* IncomeCollection(const uZeznawik::TZeznawik* Z, TKogoDane Kogo, bool Polska) {
  return PersonsCollection<TCollection>(Polska ? Z->PrzychodyPolska : Z->PrzychodyZagranica, Kogo);
}

// The person's identification data in the model, made when there is none.
inline TIntf<IDaneIdentyfikacyjne> PersonDane(IZeznawikRoot* Root, TKogoDane Kogo) {
  TIntf<IDaneIdentyfikacyjneCol> col = Root->GetDaneIdentyfikacyjne();
  for (int i = 0; i < col->GetItemCount(); ++i)
    if (auto d = Supports<IDaneIdentyfikacyjne>(col->GetItem(i)); d && d->GetKogo() == Kogo) return d;
  return col->Add(Kogo);
}

// The collection's first item, added when there is none (nil when none can
// be added or it is not a TItem).
template <class TItem>
TItem* FirstItem(TZeznawikCollection* Collection) {
  if (!Collection) return nullptr;
  if (Collection->Count() == 0) Collection->AddItem();
  return Collection->Count() ? dynamic_cast<TItem*>(Collection->Item(0)) : nullptr;
}

// Looks at the next modal dialog once it is open, then closes it (for the
// modal views a topic's buttons open).
class TModalLook {
 public:
  explicit TModalLook(std::function<void(QDialog*)> Look) : FLook(std::move(Look)) {
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return;
      FTimer.stop();
      ++Seen;
      FLook(dialog);
      dialog->reject();
    });
    FTimer.start();
  }
  int Seen = 0;

 private:
  std::function<void(QDialog*)> FLook;
  QTimer FTimer;
};

// The first widget of type T inside Parent (frames have no meta object of
// their own, so they are found by their C++ type).
template <class T>
T* FindIn(QWidget* Parent) {
  if (!Parent) return nullptr;
  for (QWidget* w : Parent->findChildren<QWidget*>())
    if (auto* t = dynamic_cast<T*>(w)) return t;
  return nullptr;
}

// The item's frame, made when it has none.
template <class TFrame>
TFrame* FrameOf(TZeznawikItem* Item) {
  if (!Item) return nullptr;
  Item->CreateFrame(nullptr);
  return dynamic_cast<TFrame*>(Item->ZeznawikFrame());
}

// A settlement with an income topic of a domestic and a foreign variant:
// per person and variant its collection, the first item (added when there
// is none) and that item's frame.
template <class TCollection, class TItem, class TFrame>
struct TIncomeTopicFixture : TTopicFixture {
  using TTopicFixture::TTopicFixture;
  TCollection* Collection(TKogoDane k, bool Polska) const { return IncomeCollection<TCollection>(Z, k, Polska); }
  TItem* Item(TKogoDane k, bool Polska) const { return FirstItem<TItem>(Collection(k, Polska)); }
  TFrame* Frame(TKogoDane k, bool Polska) const { return FrameOf<TFrame>(Item(k, Polska)); }
};

}  // namespace zwktopic_test
