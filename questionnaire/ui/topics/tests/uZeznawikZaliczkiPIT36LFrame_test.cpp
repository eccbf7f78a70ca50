/*
 * Tests the advances topic of PIT-36L over a real settlement and controller: which sections of the
 * frame start open, how the spouse is named, and what the modal view shows. Expanded turns a frame
 * into one flag per section and Only builds the expected flags, so a whole layout is compared in
 * one step. The modal tests go through Show, whose timer reads the form from inside the modal loop
 * and then closes it. A refused person must leave no item behind.
 */
#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT36LFrame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "document/URozliczenie.h"
#include "formview/uComponents.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikTree.h"
#include "shell/messagebox/uMessageBoxForm.h"

namespace uZeznawikZaliczkiPIT36LFrame_test {

using namespace uZeznawik;
using T = TZaliczkiPIT36LShowModalType;

struct TFixture {
  TFixture() : Rozliczenie(std::make_unique<TRozliczenie>(rrMalzonkowOsobno)) {
    // Answers a request for an icon with a plain blue 16 by 16 image. The source is set outside
    // the fixture object, so the destructor takes it out again.
    SetFormViewIconSource([](const QString&) {
      QImage image(16, 16, QImage::Format_ARGB32);
      image.fill(Qt::blue);
      return image;
    });
    // The topic is registered before the controller is made and refreshed, since Collection looks
    // for its collections in Z->Zaliczki.
    RegisterZeznawikZaliczkiPIT36L();
    Z = TZeznawikBaseClass::Make<TZeznawik>([] { return CreateZeznawik(); });
    Z->SetOwnerComponent(&Owner);
    Z->Refresh(true, Rozliczenie->DataTransferSet());
  }
  // The settlement and the owner widget are members, so they still exist while the controller is
  // released here.
  ~TFixture() {
    Z->FreeZeznawik(Rozliczenie);
    Z->Free();
    UnregisterZeznawikCollectionClass(QStringLiteral("TZeznawikZaliczkiPIT36LCollection"));
    SetFormViewIconSource(nullptr);
  }
  IZeznawikRoot* Root() const { return Z->ZeznawikIntf().get(); }
  TZeznawikZaliczkiPIT36LCollection* Collection(TKogoDane k) const {
    for (TZeznawikCollection* c : Z->Zaliczki)
      if (auto* s = dynamic_cast<TZeznawikZaliczkiPIT36LCollection*>(c); s && s->Kogo() == k) return s;
    return nullptr;
  }
  // Makes the person's first item if there is none and then its frame. The result is null when the
  // collection refuses the item; the collection itself must exist.
  TZeznawikZaliczkiPIT36LFrame* Frame(TKogoDane k) const {
    TZeznawikZaliczkiPIT36LCollection* c = Collection(k);
    if (c->Count() == 0) c->AddItem();
    if (c->Count() == 0) return nullptr;
    c->Item(0)->CreateFrame(nullptr);
    return dynamic_cast<TZeznawikZaliczkiPIT36LFrame*>(c->Item(0)->ZeznawikFrame());
  }
  // Gives back the person's identification entry, adding one if the list has none.
  TIntf<IDaneIdentyfikacyjne> Dane(TKogoDane k) const {
    TIntf<IDaneIdentyfikacyjneCol> col = Root()->GetDaneIdentyfikacyjne();
    for (int i = 0; i < col->GetItemCount(); ++i)
      if (auto d = Supports<IDaneIdentyfikacyjne>(col->GetItem(i)); d && d->GetKogo() == k) return d;
    return col->Add(k);
  }
  QWidget Owner;
  std::unique_ptr<TRozliczenie> Rozliczenie;
  TZeznawik* Z;
};

// In the order the frame builds them.
enum TSec { Dg, Suma, Z44_1, Odsetki, Podatek, Dspr, kSecCount };

// Only({Suma, Dspr}) gives false, true, false, false, false, true. The length is kSecCount, so
// comparing with Expanded also checks the number of sections.
std::vector<bool> Only(std::initializer_list<TSec> On) {
  std::vector<bool> v(kSecCount, false);
  for (TSec s : On) v[s] = true;
  return v;
}

// A hidden section counts as closed, even if its expander is still expanded.
std::vector<bool> Expanded(const TZeznawikZaliczkiFrameBase* f) {
  std::vector<bool> v;
  for (TZeznawikExpander* e : f->Expanders()) v.push_back(!e->isHidden() && e->IsExpanded());
  return v;
}

TEST(ZaliczkiPIT36L, StartingExpansionFollowsTheSourcesAndTheSpouseIsNamed) {
  {
    TFixture fx;
    TZeznawikZaliczkiPIT36LFrame* f = fx.Frame(kdPod);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Expanded(f), Only({}));
    EXPECT_EQ(f->FSumaWplaconychZaliczek->Text(), QStringLiteral("Suma zaliczek wpłaconych przez podatnika"));
  }
  {
    TFixture fx;
    fx.Root()->GetDGZasadyOgolne()->Add(kdMal, true);
    TZeznawikZaliczkiPIT36LFrame* f = fx.Frame(kdMal);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Expanded(f), Only({Dg, Suma, Z44_1}));
    EXPECT_EQ(f->FSumaWplaconychZaliczek->Text(), QStringLiteral("Suma zaliczek wpłaconych przez małżonka"));
    EXPECT_TRUE(f->Label113->text().contains(QStringLiteral("przez małżonka jest równa")));
    EXPECT_EQ(fx.Collection(kdMal)->Caption(), QStringLiteral("Zaliczki - PIT-36L małżonka"));
  }
}

// Opens the modal view and reads it while its form is open.
struct TSeen {
  bool Shown = false;
  std::vector<bool> Expanded;
  bool Collapsible = false, TopBarHidden = false;
  QString Title;
};

// ShowModal blocks until the form closes, so the timer has to be running before the call; it polls
// every 5 ms and ends the form by reject. The calling item comes from the taxpayer's collection
// whoever Kogo is. If no form opens, the defaults come back with Shown false.
TSeen Show(TFixture& fx, TKogoDane Kogo, TZaliczkiPIT36LShowModalTypes Types) {
  TSeen seen;
  TZeznawikZaliczkiPIT36LCollection* owner = fx.Collection(kdPod);
  if (owner->Count() == 0) owner->AddItem();
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer.stop();
    for (QWidget* w : dialog->findChildren<QWidget*>())
      if (auto* f = dynamic_cast<TZeznawikZaliczkiPIT36LFrame*>(w)) {
        seen.Shown = true;
        seen.Expanded = Expanded(f);
        // One visible section whose trigger still takes the mouse is enough to set Collapsible.
        for (TZeznawikExpander* e : f->Expanders())
          seen.Collapsible = seen.Collapsible ||
                             (!e->isHidden() && !e->TriggerButton()->testAttribute(Qt::WA_TransparentForMouseEvents));
        seen.TopBarHidden = f->TopBar()->isHidden();
      }
    seen.Title = dialog->windowTitle();
    dialog->reject();
  });
  timer.start();
  TZeznawikZaliczkiPIT36LItem::ShowModal(owner->Item(0), Kogo, Types);
  return seen;
}

TEST(ZaliczkiPIT36L, TheModalViewsOfTheBusinessAndAgricultureButtons) {
  struct TRow {
    TZaliczkiPIT36LShowModalTypes Types;
    std::vector<bool> Expect;
  };
  for (const TRow& row :
       {TRow{{T::DzialGosp, T::ZaliczkiArt44ust1}, Only({Dg, Suma, Z44_1})}, TRow{{T::DSPR}, Only({Suma, Dspr})}}) {
    TFixture fx;
    const TSeen seen = Show(fx, kdPod, row.Types);
    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Expanded, row.Expect);
    EXPECT_FALSE(seen.Collapsible);
    EXPECT_TRUE(seen.TopBarHidden);
    EXPECT_EQ(seen.Title, QStringLiteral("Zeznawik - Zaliczki"));
    // The lock on tree updates has to be released again once the form is closed.
    EXPECT_FALSE(fx.Z->TreeLockUpdate);
  }
}

TEST(ZaliczkiPIT36L, ADeceasedSpouseGetsNoAdvancesAndNothingIsShown) {
  TFixture fx;
  fx.Dane(kdMal)->GetMalzonekZmarl()->SetAsVariant(true);
  TMessageBoxScript script;
  script.Answer(QStringLiteral("Ok"));
  EXPECT_FALSE(Show(fx, kdMal, {T::DSPR}).Shown);
  EXPECT_EQ(script.Requests().size(), 1);
  // The refusal must come before an item is added, otherwise an empty one would stay in the
  // spouse's collection.
  EXPECT_EQ(fx.Collection(kdMal)->Count(), 0);
  // The taxpayer's first opening makes the item.
  EXPECT_TRUE(Show(fx, kdPod, {T::DSPR}).Shown);
  EXPECT_EQ(fx.Collection(kdPod)->Count(), 1);
}

}  // namespace uZeznawikZaliczkiPIT36LFrame_test
