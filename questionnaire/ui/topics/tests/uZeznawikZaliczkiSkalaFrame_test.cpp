/*
 * Tests the scale advances topic in its two forms: the ordinary frame, whose sections open by the
 * person's sources and data, and the modal view, which shows the asked sections fixed open. The
 * tables describe a settlement by a Setup function and the layout by a list of TSec values, which
 * Only turns into one flag per section. Modal cases run through TModalWatcher, which looks at the
 * form from a timer while ShowModal blocks. The last tests cover the making and reuse of the
 * person's item, a refused spouse, and a value's way from the modal view to the model.
 */
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
#include "questionnaire/ui/topics/tests/ZeznawikTopicTesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "document/URozliczenie.h"
#include "formview/uComponents.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikTree.h"
#include "shell/messagebox/uMessageBoxForm.h"

namespace uZeznawikZaliczkiSkalaFrame_test {

using namespace uZeznawik;
using T = TZaliczkiSkalaShowModalType;

// A settlement of one kind under a controller with the scale advances
// collections, over the real questionnaire model.
struct TFixture : zwktopic_test::TTopicFixture {
  // The two functions form a pair: what the first registers for the controller, the second takes
  // out again by class name.
  explicit TFixture(TDataTransfer_RodzajRozliczenia Kind = rrMalzonkowRazem)
      : TTopicFixture(
            Kind, [] { RegisterZeznawikZaliczkiSkala(); },
            [] { UnregisterZeznawikCollectionClass(QStringLiteral("TZeznawikZaliczkiSkalaCollection")); }, true) {}
  IZeznawikRoot* Root() const { return Z->ZeznawikIntf().get(); }
  TZeznawikZaliczkiSkalaCollection* Collection(TKogoDane k) const {
    return zwktopic_test::PersonsCollection<TZeznawikZaliczkiSkalaCollection>(Z->Zaliczki, k);
  }
  // Goes from the person's collection to its first item and on to that item's frame, so a test can
  // ask for a frame without preparing an item.
  TZeznawikZaliczkiSkalaFrame* Frame(TKogoDane k) const {
    return zwktopic_test::FrameOf<TZeznawikZaliczkiSkalaFrame>(zwktopic_test::FirstItem<TZeznawikItem>(Collection(k)));
  }
  // Looks for the person's entry first and adds one only if none is found, so repeated calls do
  // not pile up entries.
  TIntf<IDaneIdentyfikacyjne> Dane(TKogoDane k) const {
    TIntf<IDaneIdentyfikacyjneCol> col = Root()->GetDaneIdentyfikacyjne();
    for (int i = 0; i < col->GetItemCount(); ++i)
      if (auto d = Supports<IDaneIdentyfikacyjne>(col->GetItem(i)); d && d->GetKogo() == k) return d;
    return col->Add(k);
  }
  // Skala tells a business taxed by the scale from one that is not; the expansion table needs
  // both, as only the former opens the business section. ASSERT_TRUE leaves just this function,
  // not the calling test.
  void AddScaleBusiness(TKogoDane k, bool Skala) const {
    TIntf<IDzialGospZasadyOgolne> d = Root()->GetDGZasadyOgolne()->Add(k, true);
    ASSERT_TRUE(d);
    d->GetFormaOpodatSkala()->SetValue(Skala);
  }
  // Model answers change outside the controller: the mirrors follow.
  void Rebuild() const { Z->UpdateControls(); }
};

// The expanded sections of a frame, by their captions' order.
std::vector<bool> Expanded(const TZeznawikZaliczkiSkalaFrame* f) {
  std::vector<bool> v;
  for (TZeznawikExpander* e : f->Expanders()) v.push_back(e->IsExpanded());
  return v;
}

// The order must match that of the frame's Expanders(), because flags are compared by position.
// Suma has to stay the last section: a test below clears it through sections.back().
enum TSec { Sp, Emer, Dg, Dspr, Do, Najem, Prawa, Inne, Odsetki, Podatek, Z44_1, Z44_1a, Suma, kSecCount };

// Only({Sp, Suma}) gives 13 flags with the first and the last true; Only({}) stands for a layout
// with nothing open.
std::vector<bool> Only(std::initializer_list<TSec> On) {
  std::vector<bool> v(kSecCount, false);
  for (TSec s : On) v[s] = true;
  return v;
}

// Setup fills the settlement, Expect holds one flag per TSec value.
struct TExpansionCase {
  const char* Name;
  std::function<void(TFixture&)> Setup;
  std::vector<bool> Expect;
};

class StartingExpansion : public testing::TestWithParam<TExpansionCase> {};

TEST_P(StartingExpansion, SectionsWithTheirSourceOrDataStartOpen) {
  TFixture fx(rrMalzonkowOsobno);
  // The sources are entered before the frame is made, since the test is about the state the
  // sections start in.
  GetParam().Setup(fx);
  TZeznawikZaliczkiSkalaFrame* f = fx.Frame(kdPod);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Expanded(f), GetParam().Expect);
  EXPECT_FALSE(f->TopBar()->isHidden());
  // Thirty characters reach exactly to the end of "podatnik", so the check covers the person's
  // name and leaves the rest of the sentence open.
  EXPECT_EQ(f->Label17->text().left(30), QStringLiteral("Kwota zaliczek, jeśli podatnik"));
}

// The total does not follow from every source: employment, scale business and rent open Sp, Dg,
// Najem, Z44_1 and Suma, while other sources alone open Inne and Z44_1a without Suma.
INSTANTIATE_TEST_SUITE_P(
    Table, StartingExpansion,
    testing::Values(TExpansionCase{"NoData", [](TFixture&) {}, Only({})},
                    TExpansionCase{"EmploymentScaleBusinessAndRent",
                                   [](TFixture& fx) {
                                     fx.Root()->GetStosunekPracy()->AddPolska(kdPod);
                                     fx.AddScaleBusiness(kdPod, true);
                                     fx.Root()->GetNajemSkala()->AddPolska(kdPod);
                                   },
                                   Only({Sp, Dg, Najem, Z44_1, Suma})},  // the business needs a PIT-36
                    TExpansionCase{"FlatRateBusinessOnly", [](TFixture& fx) { fx.AddScaleBusiness(kdPod, false); },
                                   Only({})},
                    // The spouse's pension says nothing about the taxpayer's advances.
                    TExpansionCase{"SpousesPensionOnly",
                                   [](TFixture& fx) { fx.Root()->GetEmerytura()->AddPolska(kdMal); }, Only({})},
                    TExpansionCase{"OwnPensionWithoutAdvancesOfThePayer",
                                   [](TFixture& fx) { fx.Root()->GetEmerytura()->AddZagranica(kdPod); },
                                   Only({Emer, Z44_1a, Suma})},  // a foreign pension needs a PIT-36
                    TExpansionCase{"OtherSources", [](TFixture& fx) { fx.Root()->GetInneZrodla()->AddPolska(kdPod); },
                                   Only({Inne, Z44_1a})}),
    [](const testing::TestParamInfo<TExpansionCase>& i) { return std::string(i.param.Name); });

TEST(ZaliczkiSkala, AFilledSectionStartsOpenAndTheSpouseReadsMalzonek) {
  TFixture fx(rrMalzonkowOsobno);
  TZeznawikZaliczkiSkalaCollection* c = fx.Collection(kdMal);
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->AddItem(), nullptr);
  auto* item = dynamic_cast<TZeznawikZaliczkiSkalaItem*>(c->Item(0));
  ASSERT_NE(item, nullptr);
  // Filled before the frame is made: there is no source for this section, so the amount alone must
  // be the reason it starts open.
  item->OdsetkiArt22eUst1[5]->SetAsText(QStringLiteral("12,00"));
  TZeznawikZaliczkiSkalaFrame* f = fx.Frame(kdMal);
  ASSERT_NE(f, nullptr);
  std::vector<bool> sections = Expanded(f);
  sections.back() = false;  // the total follows the PIT-36 rule
  EXPECT_EQ(sections, Only({Odsetki}));
  // The 31st character is the blank after "małżonek", which proves that the word ends there.
  EXPECT_EQ(f->Label17->text().left(31), QStringLiteral("Kwota zaliczek, jeśli małżonek "));
  EXPECT_EQ(c->Caption(), QStringLiteral("Zaliczki - skala małżonka"));
  // The control must be bound to the very field of the item, at the same index, not to one with an
  // equal value.
  EXPECT_EQ(f->OdsetkiArt22eUst1[5]->ZeznawikField(), item->OdsetkiArt22eUst1[5]);
  EXPECT_EQ(f->DGDochod->ZeznawikField(), item->DzialGosp.DochodDG);
}

// The advances frame inside a modal form (the frame class has no meta
// object of its own, so it is found by its C++ type).
TZeznawikZaliczkiSkalaFrame* FrameIn(QWidget* Form) {
  for (QWidget* w : Form->findChildren<QWidget*>())
    if (auto* f = dynamic_cast<TZeznawikZaliczkiSkalaFrame*>(w)) return f;
  return nullptr;
}

// Looks at the modal form once it is open, then closes it.
class TModalWatcher {
 public:
  explicit TModalWatcher(std::function<void(QDialog*)> Look) : FLook(std::move(Look)) {
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return;
      FTimer.stop();
      FLook(dialog);
      dialog->reject();
    });
    FTimer.start();
  }

 private:
  std::function<void(QDialog*)> FLook;
  QTimer FTimer;
};

// Runs ShowModal and looks at the modal frame while its form is open.
struct TModalSeen {
  bool Shown = false;
  std::vector<bool> Visible, Expanded, Collapsible;
  bool TopBarHidden = false;
  QString Title;
  bool MessagesInMainList = true;
};

TModalSeen ShowModalAndLook(TFixture& fx, TKogoDane Kogo, TZaliczkiSkalaShowModalTypes Types) {
  TModalSeen seen;
  TZeznawikZaliczkiSkalaCollection* owner = fx.Collection(kdPod);  // any item can call
  if (owner->Count() == 0) owner->AddItem();
  TModalWatcher watcher([&](QDialog* dialog) {
    if (auto* f = FrameIn(dialog)) {
      seen.Shown = true;
      // Each of the three lists gets one entry per section, in TSec order, so they can be compared
      // with Only. A hidden section counts neither as expanded nor as collapsible.
      for (TZeznawikExpander* e : f->Expanders()) {
        seen.Visible.push_back(!e->isHidden());
        seen.Expanded.push_back(!e->isHidden() && e->IsExpanded());
        seen.Collapsible.push_back(!e->isHidden() &&
                                   !e->TriggerButton()->testAttribute(Qt::WA_TransparentForMouseEvents));
      }
      seen.TopBarHidden = f->TopBar()->isHidden();
      seen.Title = dialog->windowTitle();
      // Turns false as soon as one field keeps its messages out of the main list.
      for (TZeznawikField* field : f->ZeznawikItem()->ZeznawikFields())
        seen.MessagesInMainList = seen.MessagesInMainList && field->IsMessageVisibleInMainList();
    }
  });
  // Returns after the watcher has closed the form, so seen is complete on the next line.
  TZeznawikZaliczkiSkalaItem::ShowModal(owner->Item(0), Kogo, Types);
  return seen;
}

struct TModalCase {
  const char* Name;
  std::function<void(TFixture&)> Setup;
  TZaliczkiSkalaShowModalTypes Types;
  std::vector<bool> Expect;
};

class ModalView : public testing::TestWithParam<TModalCase> {};

// Visible and Expanded have to equal the same list: what is shown is open, and what was not asked
// is hidden rather than just closed. Collapsible must be false throughout, as the user may not
// fold a section here.
TEST_P(ModalView, OnlyTheAskedSectionsFixedOpenWithTheTotal) {
  TFixture fx(rrMalzonkowOsobno);
  GetParam().Setup(fx);
  const TModalSeen seen = ShowModalAndLook(fx, kdPod, GetParam().Types);
  ASSERT_TRUE(seen.Shown);
  EXPECT_EQ(seen.Visible, GetParam().Expect);
  EXPECT_EQ(seen.Expanded, GetParam().Expect);
  EXPECT_EQ(seen.Collapsible, Only({}));
  EXPECT_TRUE(seen.TopBarHidden);
  EXPECT_EQ(seen.Title, QStringLiteral("Zeznawik - Zaliczki"));
  EXPECT_FALSE(seen.MessagesInMainList);
  EXPECT_FALSE(fx.Z->TreeLockUpdate);
}

// Asking for a section is not enough in the case of ZaliczkiArt44ust1a: EmploymentAlone asks for
// it and gets Sp and Suma, and only the personal activity adds Z44_1a. The activity alone does not
// bring it either, as the agriculture case shows. ZaliczkiArt44ust1 appears as asked, and Suma is
// added to all of the views.
INSTANTIATE_TEST_SUITE_P(
    Callers, ModalView,
    testing::Values(
        TModalCase{"EmploymentAlone", [](TFixture&) {}, {T::StosunekPracy, T::ZaliczkiArt44ust1a}, Only({Sp, Suma})},
        TModalCase{"EmploymentWithPersonalActivity",
                   [](TFixture& fx) { fx.Root()->GetDzialalnoscOsobista()->AddPolska(kdPod); },
                   {T::StosunekPracy, T::ZaliczkiArt44ust1a},
                   Only({Sp, Z44_1a, Suma})},
        TModalCase{"AgricultureEvenWithPersonalActivity",
                   [](TFixture& fx) { fx.Root()->GetDzialalnoscOsobista()->AddPolska(kdPod); },
                   {T::DSPR},
                   Only({Dspr, Suma})},
        TModalCase{"Rent", [](TFixture&) {}, {T::Najem, T::ZaliczkiArt44ust1}, Only({Najem, Z44_1, Suma})},
        TModalCase{"Business", [](TFixture&) {}, {T::DzialGosp, T::ZaliczkiArt44ust1}, Only({Dg, Z44_1, Suma})},
        TModalCase{"OtherSources", [](TFixture&) {}, {T::InneZrodla, T::ZaliczkiArt44ust1a}, Only({Inne, Suma})}),
    [](const testing::TestParamInfo<TModalCase>& i) { return std::string(i.param.Name); });

TEST(ZaliczkiSkalaShowModal, TheFirstOpeningMakesThePersonsItemAndARefusedSpouseShowsNothing) {
  TFixture fx(rrMalzonkowOsobno);
  ASSERT_EQ(fx.Collection(kdMal)->Count(), 0);
  {
    // No spouse the whole year: the confirmation is asked and refused.
    fx.Dane(kdPod)->GetPodatnikBezMalzonek()->SetAsVariant(true);
    TMessageBoxScript script;
    // Refuses the confirmation. One request and a count of 0 then show that the question came
    // before any item was made.
    script.Answer(QStringLiteral("Nie"));
    const TModalSeen seen = ShowModalAndLook(fx, kdMal, {T::StosunekPracy});
    EXPECT_FALSE(seen.Shown);
    EXPECT_EQ(script.Requests().size(), 1);
    EXPECT_EQ(fx.Collection(kdMal)->Count(), 0);
  }
  // With the answer taken back the same call must succeed, so the refusal depended on this answer
  // alone.
  fx.Dane(kdPod)->GetPodatnikBezMalzonek()->SetAsVariant(false);
  const TModalSeen seen = ShowModalAndLook(fx, kdMal, {T::StosunekPracy});
  EXPECT_TRUE(seen.Shown);
  ASSERT_EQ(fx.Collection(kdMal)->Count(), 1);
  // The ordinary item keeps its caption; the temporary one is gone.
  EXPECT_EQ(fx.Collection(kdMal)->Item(0)->Caption().left(25), QStringLiteral("Zaliczki - skala małżonka"));
  // A second opening reuses the item.
  EXPECT_TRUE(ShowModalAndLook(fx, kdMal, {T::StosunekPracy}).Shown);
  EXPECT_EQ(fx.Collection(kdMal)->Count(), 1);
  // Without a calling item nothing happens.
  TZeznawikZaliczkiSkalaItem::ShowModal(nullptr, kdPod, {T::StosunekPracy});
}

TEST(ZaliczkiSkalaShowModal, AValueTypedInTheModalViewReachesTheModel) {
  TFixture fx(rrMalzonkowOsobno);
  TZeznawikZaliczkiSkalaCollection* owner = fx.Collection(kdPod);
  owner->AddItem();
  TModalWatcher watcher([&](QDialog* dialog) {
    auto* f = FrameIn(dialog);
    ASSERT_NE(f, nullptr);
    f->OdsetkiArt22eUst1[2]->ZeznawikField()->SetAsText(QStringLiteral("1000,00"));
    // Accept has to come before the watcher's reject, which closes the form straight after this
    // function.
    f->Accept();
  });
  TZeznawikZaliczkiSkalaItem::ShowModal(owner->Item(0), kdPod, {T::OdsetkiArt22eUst1});
  // The model is reached through the ordinary calling item, not through the modal frame, which is
  // gone by now. The amount set at index 2 must therefore have arrived in the answer behind both.
  TIntf<IZaliczkiSkala> model = Supports<IZaliczkiSkala>(owner->Item(0)->ZezNode());
  ASSERT_TRUE(model);
  EXPECT_FALSE(model->GetOdsetkiArt22eUst1(2)->GetEmpty());
}

}  // namespace uZeznawikZaliczkiSkalaFrame_test
