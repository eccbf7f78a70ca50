#pragma once

// The flat tax of art. 44 ust. 1b paid month by month for the PIT-38
// return: one item per person with twelve monthly amounts in one section,
// open when the frame first shows. The PIT-39 advances share this design
// (uZeznawikZaliczkiPIT39Frame.h): the item, collection and frame bases here
// take the model's interface of either return.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiFrame.h"

#include <array>

namespace uZeznawikControls {
class TEdit;
class TLabel;
}  // namespace uZeznawikControls

// Months 1 to 12; [0] unused.
using TZaliczkiArt44ust1bMiesiace = std::array<TZeznawikField*, 13>;

// The monthly amounts of an item over the model's IZal (IZaliczkiPIT38 or
// IZaliczkiPIT39).
template <class IZal>
class TZeznawikZaliczkiArt44ust1bItemOf : public TZeznawikTopicItem {
 public:
  TZeznawikZaliczkiArt44ust1bItemOf(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
      : TZeznawikTopicItem(Owner, Node), FZaliczki(Supports<IZal>(Node)) {}
  ~TZeznawikZaliczkiArt44ust1bItemOf() override { FZaliczki.reset(); }

  void CreateFields() override {
    TZeznawikTopicItem::CreateFields();
    PodatekArt44ust1b.fill(nullptr);
    FZaliczki = Supports<IZal>(ZezNode());
    if (!FZaliczki) return;
    for (int m = 1; m <= 12; ++m)
      if (auto f = FZaliczki->GetPodatekArt44ust1b(m)) PodatekArt44ust1b[m] = Make<TZeznawikField>(this, TIntf<IZezField>(f));
  }
  void RemoveIntf() override {
    FZaliczki.reset();
    TZeznawikTopicItem::RemoveIntf();
    PodatekArt44ust1b.fill(nullptr);
  }
  const TIntf<IZal>& Zaliczki() const { return FZaliczki; }

  TZaliczkiArt44ust1bMiesiace PodatekArt44ust1b{};

 private:
  TIntf<IZal> FZaliczki;
};

// The frame of either return: the monthly section in an expander.
class TZeznawikZaliczkiArt44ust1bFrame : public TZeznawikZaliczkiFrameBase {
 public:
  using TEdit = uZeznawikControls::TEdit;
  // The heading's legal basis, expander caption and the rest are the same
  // for both returns.
  explicit TZeznawikZaliczkiArt44ust1bFrame(QWidget* Parent = nullptr);

  TZeznawikExpander* FPodatekArt44ust1bExpander;
  QWidget* LPodatekArt44ust1b;
  QLabel* Label115;
  uZeznawikControls::TLabel* LInfo6;
  QLabel* Label64;
  QLabel* Label65;
  // PodatekArt44ust1bI .. PodatekArt44ust1bXII at [1] .. [12].
  std::array<TEdit*, 13> PodatekArt44ust1b{};

 protected:
  void ZeznawikItemChanged() override;
  // The item's twelve fields (nil entries without an item).
  virtual TZaliczkiArt44ust1bMiesiace Fields() const = 0;

 private:
  bool FFirstUpdate = true;
};

// The advances are never shown in a modal window of another topic.
class TZeznawikZaliczkiPIT38Item : public TZeznawikZaliczkiArt44ust1bItemOf<IZaliczkiPIT38> {
 public:
  using TZeznawikZaliczkiArt44ust1bItemOf::TZeznawikZaliczkiArt44ust1bItemOf;
  TZeznawikFrameClass GetFrameClass() override;
};

class TZeznawikZaliczkiPIT38Collection
    : public TZeznawikTopicCollectionOf<IZaliczkiPIT38Col, IZaliczkiPIT38, TZeznawikZaliczkiPIT38Item> {
 public:
  TZeznawikZaliczkiPIT38Collection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                   const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
};

class TZeznawikZaliczkiPIT38Frame : public TZeznawikZaliczkiArt44ust1bFrame {
 public:
  explicit TZeznawikZaliczkiPIT38Frame(QWidget* Parent = nullptr);
  TZeznawikZaliczkiPIT38Item* Item() const;

 protected:
  TZaliczkiArt44ust1bMiesiace Fields() const override;
};

// Gives the controller the PIT-38 advances collections.
void RegisterZeznawikZaliczkiPIT38();
void UnregisterZeznawikZaliczkiPIT38();
