/*
 * Tests the questionnaire frames for rental income, capital gains, property sales, processed farm
 * products and their advances against a settlement model. Tests build a TFixture, take one
 * person's domestic or foreign collection from its controller, and then either work on the frame
 * of the first item or add items to the collection. From there they click and type as a user would
 * and compare bound answers, visibility, messages and captions with what is expected. The
 * parameterized suites keep their expectations in tables, and some rows carry a function that
 * picks the collection or frame once the test's fixture exists. Message boxes go through a
 * TMessageBoxScript made before the call that may open one, and modal views are examined by a
 * callback installed before the click.
 */
#include "questionnaire/ui/topics/tests/ZeznawikTopicTesting.h"

#include "questionnaire/ui/topics/uZeznawikNajemRyczaltFrame.h"
#include "questionnaire/ui/topics/uZeznawikNajemSkalaFrame.h"
#include "questionnaire/ui/topics/uZeznawikSkladkiZUSFrame.h"
#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT28Frame.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT39Frame.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
#include "questionnaire/ui/topics/uZeznawikZeSprzedarzyPrzetworzonychProduktowRyczaltFrame.h"
#include "questionnaire/ui/topics/uZeznawikZrodloPIT38Frame.h"
#include "questionnaire/ui/topics/uZeznawikZrodloPIT39Frame.h"
#include "questionnaire/ui/topics/uZeznawikZwolnienieRyczaltFrame.h"
#include "questionnaire/ui/uZeznawikControl.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikTree.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace uZeznawikNajemIKapitalyFrames_test {

using namespace uZeznawik;
using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;
using uZeznawikControls::TMemo;

// A settlement under a controller with this group's topics, the scale
// advances and the contributions registered.
struct TFixture : zwktopic_test::TTopicFixture {
  // The two lambdas mirror each other: each registration in the first has its counterpart in the
  // second. The calls take no fixture, so they act on state shared beyond it, and a topic added to
  // one list but not to the other would stay registered for later tests. The default kind is the
  // one the tests here run under, since none passes another.
  explicit TFixture(TDataTransfer_RodzajRozliczenia Kind = rrMalzonkowOsobno)
      : TTopicFixture(
            Kind,
            [] {
              RegisterZeznawikNajemIKapitaly();
              RegisterZeznawikZaliczkiSkala();
              RegisterZeznawikZaliczkiPIT28();
              RegisterZeznawikSkladkiZUS();
            },
            [] {
              UnregisterZeznawikNajemIKapitaly();
              UnregisterZeznawikCollectionClass(QStringLiteral("TZeznawikZaliczkiSkalaCollection"));
              UnregisterZeznawikCollectionClass(QStringLiteral("TZeznawikZaliczkiPIT28Collection"));
              UnregisterZeznawikSkladkiZUS();
            },
            true) {}
  // Hands out a bare pointer that does not keep the settlement alive, so use it only while the
  // fixture exists.
  IZeznawikRoot* Root() const { return Z->ZeznawikIntf().get(); }
};

// The collections of the group by topic and variant.
template <class T>
T* Variant(const TFixture& fx, TKogoDane Kogo, bool Polska) {
  return zwktopic_test::VariantCollection<T>(fx.Z->Collections(), Kogo, Polska);
}

// Goes through the first item of the collection, typed as the base TZeznawikItem, so one helper
// serves collections of different item classes; the caller names the frame class it expects.
template <class TFrame>
TFrame* FirstFrame(TZeznawikCollection* c) {
  return zwktopic_test::FrameOf<TFrame>(zwktopic_test::FirstItem<TZeznawikItem>(c));
}

// --- bindings and what each variant shows ------------------------------------------------------------

struct TBinding {
  // Control is the widget on the frame, and Answer is the model field it has to be bound to.
  QWidget* Control;
  TIntf<IZezField> Answer;
};
// Visible is the expected state, compared with the widget's own hidden flag.
struct TShown {
  QWidget* Widget;
  bool Visible;
};
// What a binding case hands to the test. A default-made view has a null Frame, which is how the
// makers below report that no frame could be had; the test stops there before it reads the lists.
struct TFrameView {
  TZeznawikBaseFrame* Frame = nullptr;
  std::vector<TBinding> Bindings;
  std::vector<TShown> Shown;
};

// Wraps what a getter returns as a TIntf<IZezField>, so answers of different interface types fit
// into one list and can be compared by pointer.
template <class F>
TIntf<IZezField> A(const F& Answer) {
  return TIntf<IZezField>(Answer);
}

// Make receives the running test's own fixture, so the table rows hold no widgets and can be built
// before a fixture exists.
struct TBindingCase {
  const char* Name;
  std::function<TFrameView(TFixture&)> Make;
};

// The two variants sit on one frame class but on different node interfaces, so each branch asks
// the node for its own interface and lists only the edits that belong to it.
TFrameView NajemSkala(TFixture& fx, bool Polska) {
  auto* f = FirstFrame<TZeznawikNajemSkalaFrame>(Variant<TZeznawikNajemSkalaCollection>(fx, kdPod, Polska));
  if (!f) return {};
  if (Polska) {
    auto n = Supports<INajemSkalaPolska>(f->Item()->ZezNode());
    // The domestic side binds just revenue and costs. The foreign block and the help button must
    // be hidden.
    return {f,
            {{f->PrzychodPolska, A(n->GetPrzychod())}, {f->KosztyPolska, A(n->GetKoszty())}},
            {{f->lPolska, true}, {f->lZagranica, false}, {f->HelpButton, false}}};
  }
  auto n = Supports<INajemSkalaZagranica>(f->Item()->ZezNode());
  // Layout10 is expected hidden although the foreign block shows: it appears only once Proporcja
  // is ticked, and a fresh item has no method chosen. The click test further down covers that
  // change.
  return {f,
          {{f->Kraj, A(n->GetKraj())},
           {f->Proporcja, A(n->GetProporcja())},
           {f->Progresja, A(n->GetProgresja())},
           {f->Podatek, A(n->GetPodatek())},
           {f->PrzychodZagranica, A(n->GetPrzychod())},
           {f->KosztyZagranica, A(n->GetKoszty())}},
          {{f->lPolska, false}, {f->lZagranica, true}, {f->HelpButton, true}, {f->Layout10, false}}};
}

// Both variants read the same node interface and bind the same three answers, so Polska changes
// only whether the help button is expected.
TFrameView NajemRyczalt(TFixture& fx, bool Polska) {
  auto* f = FirstFrame<TZeznawikNajemRyczaltFrame>(Variant<TZeznawikNajemRyczaltCollection>(fx, kdPod, Polska));
  if (!f) return {};
  auto n = f->Item()->NajemRyczalt();
  return {f,
          {{f->Przychod, A(n->GetPrzychod())},
           {f->PrzychodArt17, A(n->GetPrzychodArt17())},
           {f->RodzajDzialalnosci, A(n->GetRodzajDzialalnosci())}},
          {{f->HelpButton, !Polska}, {f->Layout2, true}}};
}

// Polska sets the visibility expectations, while the list of bindings grows by what the node
// supports. Three answers are common, and the rest are added only when the node offers the
// matching interface.
TFrameView ZrodloPIT38(TFixture& fx, bool Polska) {
  auto* f = FirstFrame<TZeznawikZrodloPIT38Frame>(Variant<TZeznawikZrodloPIT38Collection>(fx, kdPod, Polska));
  if (!f) return {};
  TFrameView v{f,
               {},
               {{f->Layout1, Polska}, {f->lZagranica, !Polska}, {f->HelpButton, !Polska}, {f->lPolska, true}, {f->lStawka, true}}};
  auto n = f->Item()->ZrodloPIT38();
  v.Bindings = {{f->PrzychodPolska, A(n->GetPrzychod())},
                {f->KosztyPolska, A(n->GetKoszty())},
                {f->StawkaPodatku, A(n->GetStawkaPodatku())}};
  // Asked of the node instead of derived from Polska: a node without this interface adds nothing,
  // and the second pair of edits then goes unchecked.
  if (auto p = Supports<IZrodloPIT38_WierszPIT8C>(n)) {
    v.Bindings.push_back({f->PrzychodPolska2, A(p->GetPrzychodPIT8C())});
    v.Bindings.push_back({f->KosztyPolska2, A(p->GetKosztyPIT8C())});
  }
  // Country and foreign tax are part of the foreign interface only, so a domestic node skips this
  // block.
  if (auto z = Supports<IZrodloPIT38Zagranica>(n)) {
    v.Bindings.push_back({f->Kraj, A(z->GetKraj())});
    v.Bindings.push_back({f->Podatek, A(z->GetPodatek())});
  }
  return v;
}

// Built like the PIT-38 view, with three common answers first and the foreign ones added if the
// node has them. Here Layout2 is expected to show in both variants.
TFrameView ZrodloPIT39(TFixture& fx, bool Polska) {
  auto* f = FirstFrame<TZeznawikZrodloPIT39Frame>(Variant<TZeznawikZrodloPIT39Collection>(fx, kdPod, Polska));
  if (!f) return {};
  TFrameView v{f, {}, {{f->Layout2, true}, {f->lZagranica, !Polska}, {f->HelpButton, !Polska}, {f->lPolska, true}}};
  auto n = f->Item()->ZrodloPIT39();
  v.Bindings = {{f->PrzychodPolska, A(n->GetPrzychod())},
                {f->KosztyPolska, A(n->GetKoszty())},
                {f->SumaOdpisowAmortyzacyjnych, A(n->GetSumaOdpisowAmortyzacyjnych())}};
  if (auto z = Supports<IZrodloPIT39Zagranica>(n)) {
    v.Bindings.push_back({f->Kraj, A(z->GetKraj())});
    v.Bindings.push_back({f->Podatek, A(z->GetPodatek())});
  }
  return v;
}

// Serves both advances topics, which differ only in collection, frame and node interface. The
// collection is looked up in the controller's Zaliczki, and there is no domestic or foreign
// variant to choose.
template <class TCollection, class TFrame, class IZal>
TFrameView Zaliczki(TFixture& fx) {
  auto* f = FirstFrame<TFrame>(zwktopic_test::PersonsCollection<TCollection>(fx.Z->Zaliczki, kdPod));
  if (!f) return {};
  TFrameView v{f, {}, {}};
  auto n = Supports<IZal>(f->ZeznawikItem()->ZezNode());
  // Months count from 1 to 12 both in the frame's array and in the model getter, so the same index
  // pairs them; index 0 is not touched.
  for (int m = 1; m <= 12; ++m) v.Bindings.push_back({f->PodatekArt44ust1b[m], A(n->GetPodatekArt44ust1b(m))});
  return v;
}

// The same three answers as the lump-sum rental, read through a different node interface. Only the
// help button depends on the variant.
TFrameView Przetworzone(TFixture& fx, bool Polska) {
  auto* f = FirstFrame<TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame>(
      Variant<TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection>(fx, kdPod, Polska));
  if (!f) return {};
  auto n = f->Item()->SprzPrzetProdRosZwierzRyczalt();
  return {f,
          {{f->Przychod, A(n->GetPrzychod())},
           {f->PrzychodArt17, A(n->GetPrzychodArt17())},
           {f->RodzajDzialalnosci, A(n->GetRodzajDzialalnosci())}},
          {{f->HelpButton, !Polska}}};
}

// This topic has one collection per person and no variants, so it is fetched by person alone. The
// list of shown widgets stays empty and the case checks bindings only.
TFrameView Zwolnienie(TFixture& fx) {
  auto* f = FirstFrame<TZeznawikZwolnienieRyczaltFrame>(
      zwktopic_test::PersonsCollection<TZeznawikZwolnienieRyczaltCollection>(fx.Z->Collections(), kdPod));
  if (!f) return {};
  auto n = Supports<IOsobaKorzystaZeZwolnieniaArt21Ryczalt>(f->Item()->ZezNode());
  return {f,
          {{f->TakOdCalosciPrzychodow, A(n->GetTakOdCalosciPrzychodow())},
           {f->TakOdCzesciPrzychodow, A(n->GetTakOdCzesciPrzychodow())},
           {f->Nie, A(n->GetNie())}},
          {}};
}

class Bindings : public testing::TestWithParam<TBindingCase> {};

// For each listed widget the test searches the item's fields for the one that drives it, then
// checks that this field points at the expected model answer. A widget swapped with its neighbour
// fails here even when both are still empty.
TEST_P(Bindings, EveryControlShowsItsModelAnswerAndTheVariantItsBlocks) {
  TFixture fx;
  const TFrameView v = GetParam().Make(fx);
  ASSERT_NE(v.Frame, nullptr);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(v.Bindings.empty());
  for (const TBinding& b : v.Bindings) {
    // Adds the widget's object name to a failure, since the assertions in the loop are the same
    // for every row.
    SCOPED_TRACE(b.Control->objectName().toStdString());
    // Stays null when no field of the item is attached to the widget, which the ASSERT reports
    // before the pointer is used.
    TZeznawikField* field = nullptr;
    for (TZeznawikField* f : v.Frame->ZeznawikItem()->ZeznawikFields())
      if (f->ZeznawikControl() == b.Control) field = f;
    ASSERT_NE(field, nullptr);
    // Compares identity, not value: two unanswered fields could look equal while the binding is
    // wrong.
    EXPECT_EQ(field->ZezField().get(), b.Answer.get());
  }
  for (const TShown& s : v.Shown) {
    SCOPED_TRACE(s.Widget->objectName().toStdString());
    // isHidden() reads the widget's own flag. isVisible() would also be false for a child of a
    // frame that is not on screen, so it could not tell the variants apart.
    EXPECT_EQ(!s.Widget->isHidden(), s.Visible);
  }
}

// The last lambda turns Name into the test's suffix, as in
// Topics/Bindings.EveryControlShowsItsModelAnswerAndTheVariantItsBlocks/NajemSkalaPolska.
// GoogleTest needs these names to be unique within the suite and to hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Topics, Bindings,
    testing::Values(TBindingCase{"NajemSkalaPolska", [](TFixture& fx) { return NajemSkala(fx, true); }},
                    TBindingCase{"NajemSkalaZagranica", [](TFixture& fx) { return NajemSkala(fx, false); }},
                    TBindingCase{"NajemRyczaltPolska", [](TFixture& fx) { return NajemRyczalt(fx, true); }},
                    TBindingCase{"NajemRyczaltZagranica", [](TFixture& fx) { return NajemRyczalt(fx, false); }},
                    TBindingCase{"KapitalyPolska", [](TFixture& fx) { return ZrodloPIT38(fx, true); }},
                    TBindingCase{"KapitalyZagranica", [](TFixture& fx) { return ZrodloPIT38(fx, false); }},
                    TBindingCase{"NieruchomosciPolska", [](TFixture& fx) { return ZrodloPIT39(fx, true); }},
                    TBindingCase{"NieruchomosciZagranica", [](TFixture& fx) { return ZrodloPIT39(fx, false); }},
                    TBindingCase{"ZaliczkiPIT38",
                                 [](TFixture& fx) {
                                   return Zaliczki<TZeznawikZaliczkiPIT38Collection, TZeznawikZaliczkiPIT38Frame,
                                                   IZaliczkiPIT38>(fx);
                                 }},
                    TBindingCase{"ZaliczkiPIT39",
                                 [](TFixture& fx) {
                                   return Zaliczki<TZeznawikZaliczkiPIT39Collection, TZeznawikZaliczkiPIT39Frame,
                                                   IZaliczkiPIT39>(fx);
                                 }},
                    TBindingCase{"PrzetworzonePolska", [](TFixture& fx) { return Przetworzone(fx, true); }},
                    TBindingCase{"PrzetworzoneZagranica", [](TFixture& fx) { return Przetworzone(fx, false); }},
                    TBindingCase{"Zwolnienie", [](TFixture& fx) { return Zwolnienie(fx); }}),
    [](const testing::TestParamInfo<TBindingCase>& i) { return std::string(i.param.Name); });

// Follows one box through on and off: ticking Proporcja shows Layout10, sets the model answer and
// makes the frame taller, and unticking hides the block and gives the height back.
TEST(NajemSkala, TheTaxPaidAbroadShowsOnlyWithProportionalDeduction) {
  TFixture fx;
  auto* f = FirstFrame<TZeznawikNajemSkalaFrame>(Variant<TZeznawikNajemSkalaCollection>(fx, kdPod, false));
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Kraj->ZeznawikControl()->CountryWidthoutPolskaListEnabled);
  // Taken before the click, because the growth is judged against the frame's own start height and
  // not against fixed pixels, which vary with font and style.
  const int before = f->height();
  f->Proporcja->click();
  EXPECT_FALSE(f->Layout10->isHidden());
  EXPECT_EQ(f->Item()->Proporcja->AsVariant().toBool(), true);
  const int shown = f->height();
  EXPECT_GT(shown, before);
  f->Proporcja->click();
  EXPECT_TRUE(f->Layout10->isHidden());
  EXPECT_LT(f->height(), shown);
}

// Makes both variants under one fixture, so a heading that leaked from one frame into the other
// would show.
TEST(ZrodloPIT38, EachVariantHasItsHeading) {
  TFixture fx;
  for (bool polska : {true, false}) {
    auto* f = FirstFrame<TZeznawikZrodloPIT38Frame>(Variant<TZeznawikZrodloPIT38Collection>(fx, kdPod, polska));
    ASSERT_NE(f, nullptr);
    // Compares with the frame class's own constants, which proves the right one is chosen. The
    // literal check below then pins the opening words, so constants that were swapped with each
    // other would still be caught.
    EXPECT_EQ(f->CaptionLabel->text(), polska ? TZeznawikZrodloPIT38Frame::CaptionPolska()
                                              : TZeznawikZrodloPIT38Frame::CaptionZagranica());
    EXPECT_TRUE(f->CaptionLabel->text().startsWith(polska ? QStringLiteral("Przychody z kapitałów pieniężnych uzyskane w Polsce:\r\na) ")
                                                          : QStringLiteral("Przychody z kapitałów pieniężnych uzyskane za granicą:\r\na) ")));
  }
}

// --- acceptance --------------------------------------------------------------------------------------

// A frame made over the first item of a collection, with what acceptance
// reads: the edits to type in and the glowing controls.
struct TAcceptView {
  TZeznawikBaseFrame* Frame = nullptr;
  // Null in the domestic variant, which makes the test skip the typing and the checks on the
  // country edit.
  TEdit* Kraj = nullptr;
  QCheckBox* Metoda = nullptr;  // ticked to give a method (nil: none asked)
};

// Accepted and Message are separate columns because a refusal need not open a box: an empty
// country is refused with a message, while "POLSKA" is refused silently.
struct TKrajCase {
  const char* Name;
  std::function<TAcceptView(TFixture&)> Make;
  const char* Kraj;
  bool Metoda;
  bool Accepted;
  bool Message;
};

// Progresja stands for the choice of a method. The domestic variant has neither country nor method
// to fill in, so both pointers are null there.
TAcceptView NajemSkalaAccept(TFixture& fx, bool Polska) {
  auto* f = FirstFrame<TZeznawikNajemSkalaFrame>(Variant<TZeznawikNajemSkalaCollection>(fx, kdPod, Polska));
  return {f, Polska ? nullptr : f->Kraj, Polska ? nullptr : f->Progresja};
}
// No method is asked for this topic, so Metoda is null in both variants and the Metoda column of
// its rows has no effect.
TAcceptView KapitalyAccept(TFixture& fx, bool Polska) {
  auto* f = FirstFrame<TZeznawikZrodloPIT38Frame>(Variant<TZeznawikZrodloPIT38Collection>(fx, kdPod, Polska));
  return {f, Polska ? nullptr : f->Kraj, nullptr};
}
TAcceptView NieruchomosciAccept(TFixture& fx, bool Polska) {
  auto* f = FirstFrame<TZeznawikZrodloPIT39Frame>(Variant<TZeznawikZrodloPIT39Collection>(fx, kdPod, Polska));
  return {f, Polska ? nullptr : f->Kraj, nullptr};
}

class KrajAcceptance : public testing::TestWithParam<TKrajCase> {};

// Fills in the frame as the row says, accepts it, and compares the verdict and the number of
// boxes. For NajemPustyKraj the method is clicked and no key is typed, so the frame must refuse
// and open exactly one box about the country.
TEST_P(KrajAcceptance, AForeignItemNeedsACountryOtherThanPoland) {
  const TKrajCase& c = GetParam();
  TFixture fx;
  TAcceptView v = c.Make(fx);
  ASSERT_NE(v.Frame, nullptr);
  // The method first: its answer refreshes the frame's controls.
  if (v.Metoda && c.Metoda) v.Metoda->click();
  if (v.Kraj) QTest::keyClicks(v.Kraj, QString::fromUtf8(c.Kraj));
  TMessageBoxScript script;
  // Prepared before Accept(), because the box opens inside that call and needs its answer by then.
  script.Answer(QStringLiteral("Ok"));
  v.Frame->Accept();
  EXPECT_EQ(v.Frame->Accepted(), c.Accepted);
  // ASSERT and not EXPECT, since the next check reads the first request and must not run on an
  // empty list.
  ASSERT_EQ(script.Requests().size(), c.Message ? 1 : 0);
  if (c.Message) {
    EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Pole \"Kraj\" nie może być puste."));
  }
  if (v.Kraj && !c.Accepted) {
    // Refused: what was typed stays, the country edit glows unless it is right.
    EXPECT_EQ(v.Kraj->text(), QString::fromUtf8(c.Kraj));
    // The glow is tied to the country's validity and not to the refusal. In NajemBezMetody
    // "Niemcy" is refused because no method was chosen, so the country edit must stay unlit.
    const bool krajZly = !IsZagranicaKrajValid(QString::fromUtf8(c.Kraj));
    // Glow() is tested for null first, so an edit that has no glow object counts as not glowing.
    EXPECT_EQ(v.Kraj->Glow() && v.Kraj->Glow()->Running(), krajZly);
    // An ordinary accept must not leave the glow looping, even on a refused frame.
    EXPECT_FALSE(v.Kraj->LoopGlowAnimation());
  }
}


// Each topic has an empty country, Poland, a proper foreign country and the domestic variant;
// rental adds a row without a method. The spellings " polska ", "POLSKA" and "Polska" show that
// case and outer blanks do not matter, and "  " shows that blanks count as empty and bring the
// message.
INSTANTIATE_TEST_SUITE_P(
    Table, KrajAcceptance,
    testing::Values(
        TKrajCase{"NajemPustyKraj", [](TFixture& fx) { return NajemSkalaAccept(fx, false); }, "", true, false, true},
        TKrajCase{"NajemPolska", [](TFixture& fx) { return NajemSkalaAccept(fx, false); }, " polska ", true, false,
                  false},
        TKrajCase{"NajemBezMetody", [](TFixture& fx) { return NajemSkalaAccept(fx, false); }, "Niemcy", false, false,
                  false},
        TKrajCase{"NajemNiemcy", [](TFixture& fx) { return NajemSkalaAccept(fx, false); }, "Niemcy", true, true, false},
        TKrajCase{"NajemKrajowy", [](TFixture& fx) { return NajemSkalaAccept(fx, true); }, "", false, true, false},
        TKrajCase{"KapitalyPustyKraj", [](TFixture& fx) { return KapitalyAccept(fx, false); }, "", false, false, true},
        TKrajCase{"KapitalyPOLSKA", [](TFixture& fx) { return KapitalyAccept(fx, false); }, "POLSKA", false, false,
                  false},
        TKrajCase{"KapitalyCzechy", [](TFixture& fx) { return KapitalyAccept(fx, false); }, "Czechy", false, true,
                  false},
        TKrajCase{"KapitalyKrajowe", [](TFixture& fx) { return KapitalyAccept(fx, true); }, "", false, true, false},
        TKrajCase{"NieruchomosciPustyKraj", [](TFixture& fx) { return NieruchomosciAccept(fx, false); }, "  ", false,
                  false, true},
        TKrajCase{"NieruchomosciPolska", [](TFixture& fx) { return NieruchomosciAccept(fx, false); }, "Polska", false,
                  false, false},
        TKrajCase{"NieruchomosciHiszpania", [](TFixture& fx) { return NieruchomosciAccept(fx, false); }, "Hiszpania",
                  false, true, false},
        TKrajCase{"NieruchomosciKrajowe", [](TFixture& fx) { return NieruchomosciAccept(fx, true); }, "", false, true,
                  false}),
    [](const testing::TestParamInfo<TKrajCase>& i) { return std::string(i.param.Name); });

// Here both the country and the method are missing. An ordinary accept would report the empty
// country in a box; with loop animation switched on the frame only refuses and glows.
TEST(NajemSkala, NoMethodMakesBothBoxesGlowAndTheAcceptAllPassShowsNoMessage) {
  TFixture fx;
  auto* f = FirstFrame<TZeznawikNajemSkalaFrame>(Variant<TZeznawikNajemSkalaCollection>(fx, kdPod, false));
  ASSERT_NE(f, nullptr);
  f->SetLoopAcceptedAnimation(true);
  // No answer is prepared, as no box is expected; the empty request list below confirms it.
  TMessageBoxScript script;
  f->Accept();
  EXPECT_FALSE(f->Accepted());
  EXPECT_TRUE(script.Requests().isEmpty());
  // The animations are checked for null before they are asked whether they run. Either box would
  // satisfy the rule, so both have to glow.
  ASSERT_NE(f->ZagranicaChecks()->ProporcjaGlowFloatAnimation(), nullptr);
  ASSERT_NE(f->ZagranicaChecks()->ProgresjaGlowFloatAnimation(), nullptr);
  EXPECT_TRUE(f->ZagranicaChecks()->ProporcjaGlowFloatAnimation()->Running());
  EXPECT_TRUE(f->ZagranicaChecks()->ProgresjaGlowFloatAnimation()->Running());
  // Ends the looping mode this test switched on, before the fixture is torn down.
  f->SetLoopAcceptedAnimation(false);
}

// The kind of activity without any revenue, on the lump-sum rental and on
// the processed products.
struct TPrzychodCase {
  // The three texts are typed exactly as given, and an empty one leaves its control untouched.
  // "0,00" counts as a stated amount, which an empty edit does not.
  const char* Name;
  const char* Rodzaj;
  const char* Przychod;
  const char* PrzychodArt17;
  bool Accepted;
};

// Lets one test body drive two frame classes by picking out the three controls they have in
// common.
struct TPrzychodView {
  TZeznawikBaseFrame* Frame = nullptr;
  TMemo* Rodzaj = nullptr;
  TEdit* Przychod = nullptr;
  TEdit* PrzychodArt17 = nullptr;
};

// Relies on both frame classes using the same member names for these controls; a frame with other
// names would fail to compile. Without a frame the view is empty and its null Frame stops the
// test.
template <class TCollection, class TFrame>
TPrzychodView PrzychodView(TFixture& fx, bool Polska) {
  auto* f = FirstFrame<TFrame>(Variant<TCollection>(fx, kdPod, Polska));
  if (!f) return {};
  return {f, f->RodzajDzialalnosci, f->Przychod, f->PrzychodArt17};
}

// The int picks topic and variant: 0 and 1 are the domestic and foreign lump-sum rental, 2 and 3
// the domestic and foreign processed products.
class PrzychodAcceptance : public testing::TestWithParam<std::tuple<int, TPrzychodCase>> {};

// A kind of activity with both revenue edits empty is refused with one box. No kind at all, or an
// amount in either edit, is accepted.
TEST_P(PrzychodAcceptance, AKindOfActivityNeedsSomeRevenueAndZeroIsRevenue) {
  const auto& [topic, c] = GetParam();
  TFixture fx;
  // Topics 2 and 3 share the last branch, where topic == 2 becomes the Polska flag: 2 gives true
  // and 3 gives false.
  const TPrzychodView v =
      topic == 0 ? PrzychodView<TZeznawikNajemRyczaltCollection, TZeznawikNajemRyczaltFrame>(fx, true)
      : topic == 1
          ? PrzychodView<TZeznawikNajemRyczaltCollection, TZeznawikNajemRyczaltFrame>(fx, false)
          : PrzychodView<TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection,
                         TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame>(fx, topic == 2);
  ASSERT_NE(v.Frame, nullptr);
  QTest::keyClicks(v.Rodzaj, QString::fromUtf8(c.Rodzaj));
  QTest::keyClicks(v.Przychod, QString::fromUtf8(c.Przychod));
  QTest::keyClicks(v.PrzychodArt17, QString::fromUtf8(c.PrzychodArt17));
  TMessageBoxScript script;
  script.Answer(QStringLiteral("Ok"));
  v.Frame->Accept();
  EXPECT_EQ(v.Frame->Accepted(), c.Accepted);
  ASSERT_EQ(script.Requests().size(), c.Accepted ? 0 : 1);
  // The rest describes a refusal: the message, the kept text and the glow.
  if (c.Accepted) return;
  EXPECT_EQ(script.Requests()[0].Text,
            QStringLiteral("Nie podano kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00 w odpowiednim polu."));
  EXPECT_EQ(v.Rodzaj->toPlainText(), QString::fromUtf8(c.Rodzaj));
  // The amount may go into either edit, so both have to glow, once and without looping.
  for (TEdit* e : {v.Przychod, v.PrzychodArt17}) {
    ASSERT_NE(e->Glow(), nullptr);
    EXPECT_TRUE(e->Glow()->Running());
    EXPECT_FALSE(e->LoopGlowAnimation());
  }
}

// Joins topic and row into one test name: topic 2 with ZeroRevenue gives
// "PrzetworzonePolskaZeroRevenue". The array is indexed by the topic number, so its order has to
// match the branches in the test, and a new topic needs an entry here as well.
std::string PrzychodCaseName(const testing::TestParamInfo<std::tuple<int, TPrzychodCase>>& i) {
  static const char* const kTopics[] = {"NajemPolska", "NajemZagranica", "PrzetworzonePolska",
                                        "PrzetworzoneZagranica"};
  return std::string(kTopics[std::get<0>(i.param)]) + std::get<1>(i.param).Name;
}

// Combine crosses 4 topics with 5 rows, which makes 20 tests. KindOfBlanks is accepted without
// revenue, so three spaces count as no kind of activity; the two zero rows show that one filled
// edit is enough, whichever it is.
INSTANTIATE_TEST_SUITE_P(
    Table, PrzychodAcceptance,
    testing::Combine(testing::Values(0, 1, 2, 3),
                     testing::Values(TPrzychodCase{"NothingAtAll", "", "", "", true},
                                     TPrzychodCase{"KindWithoutRevenue", "Wynajem mieszkania", "", "", false},
                                     TPrzychodCase{"KindOfBlanks", "   ", "", "", true},
                                     TPrzychodCase{"ZeroRevenue", "Wynajem mieszkania", "0,00", "", true},
                                     TPrzychodCase{"ZeroArt17", "Wynajem mieszkania", "", "0,00", true})),
    PrzychodCaseName);

// The same input as a refused table row, a kind without revenue, but with loop animation on: the
// verdict stays a refusal and the box is left out.
TEST(NajemRyczalt, TheAcceptAllPassRefusesWithoutAMessage) {
  TFixture fx;
  const TPrzychodView v = PrzychodView<TZeznawikNajemRyczaltCollection, TZeznawikNajemRyczaltFrame>(fx, true);
  ASSERT_NE(v.Frame, nullptr);
  QTest::keyClicks(v.Rodzaj, QStringLiteral("Dzierzawa"));
  v.Frame->SetLoopAcceptedAnimation(true);
  TMessageBoxScript script;
  v.Frame->Accept();
  EXPECT_FALSE(v.Frame->Accepted());
  EXPECT_TRUE(script.Requests().isEmpty());
  v.Frame->SetLoopAcceptedAnimation(false);
}

// --- the spouse's items ------------------------------------------------------------------------------

struct TSpouseCase {
  const char* Name;
  std::function<TZeznawikCollection*(TFixture&)> Collection;
  // Selects which box a deceased spouse leads to: true expects a notice closed with "Ok" that
  // names the item, false expects a question, here answered "Nie".
  bool SeparateReturn;
};

// Returns a function instead of a collection, because the fixture comes later. Polska is captured
// by value, as the function outlives this call.
template <class T>
std::function<TZeznawikCollection*(TFixture&)> SpouseVariant(bool Polska) {
  return [Polska](TFixture& fx) -> TZeznawikCollection* { return Variant<T>(fx, kdMal, Polska); };
}
// For collections without a domestic or foreign variant. Besides the advances it also serves the
// Zwolnienie row.
template <class T>
std::function<TZeznawikCollection*(TFixture&)> SpouseAdvances() {
  return [](TFixture& fx) -> TZeznawikCollection* {
    return zwktopic_test::PersonsCollection<T>(fx.Z->Collections(), kdMal);
  };
}

class SpouseItems : public testing::TestWithParam<TSpouseCase> {};

// Sets up both reasons for a question and then adds an item. Exactly one box may open, and in both
// kinds of topic the collection has to stay empty.
TEST_P(SpouseItems, ADeceasedSpouseGetsNoModuleOfASeparateReturnAndNoSecondQuestion) {
  TFixture fx;
  TZeznawikCollection* c = GetParam().Collection(fx);
  ASSERT_NE(c, nullptr);
  // Both questions would be asked: the spouse died and no spouse is recorded.
  zwktopic_test::PersonDane(fx.Root(), kdMal)->GetMalzonekZmarl()->SetAsVariant(true);
  // Both answers have to be set before AddItem(), which is the call that opens the box.
  zwktopic_test::PersonDane(fx.Root(), kdPod)->GetPodatnikBezMalzonek()->SetAsVariant(true);
  TMessageBoxScript script;
  // The scripted button has to suit the box that opens, so it follows the same flag as the
  // expectations.
  script.Answer(GetParam().SeparateReturn ? QStringLiteral("Ok") : QStringLiteral("Nie"));
  TZeznawikItem* item = c->AddItem();
  // A second request here would mean that the other question was asked too. ASSERT guards the
  // reads of the first request below.
  ASSERT_EQ(script.Requests().size(), 1);
  if (GetParam().SeparateReturn) {
    EXPECT_EQ(item, nullptr);
    // The notice names the kind of item that cannot be added; the plain spouse question in the
    // other branch must not.
    EXPECT_TRUE(script.Requests()[0].Text.contains(c->ItemCaption()));
  } else {
    // Only the spouse confirmation, refused.
    EXPECT_EQ(item, nullptr);
    EXPECT_FALSE(script.Requests()[0].Text.contains(c->ItemCaption()));
  }
  // A refused item must not stay behind in the collection.
  EXPECT_EQ(c->Count(), 0);
}

// The counterpart with neither answer set: the item is added at once and no box opens.
TEST_P(SpouseItems, AConfirmedSpouseGetsTheItem) {
  TFixture fx;
  TZeznawikCollection* c = GetParam().Collection(fx);
  ASSERT_NE(c, nullptr);
  TMessageBoxScript script;
  TZeznawikItem* item = c->AddItem();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(script.Requests().isEmpty());
  EXPECT_EQ(c->Count(), 1);
}

// The flag is false for both scale rental rows and for Zwolnienie, and true for the others.
INSTANTIATE_TEST_SUITE_P(
    Topics, SpouseItems,
    testing::Values(
        TSpouseCase{"NajemSkalaPolska", SpouseVariant<TZeznawikNajemSkalaCollection>(true), false},
        TSpouseCase{"NajemSkalaZagranica", SpouseVariant<TZeznawikNajemSkalaCollection>(false), false},
        TSpouseCase{"NajemRyczaltPolska", SpouseVariant<TZeznawikNajemRyczaltCollection>(true), true},
        TSpouseCase{"NajemRyczaltZagranica", SpouseVariant<TZeznawikNajemRyczaltCollection>(false), true},
        TSpouseCase{"KapitalyPolska", SpouseVariant<TZeznawikZrodloPIT38Collection>(true), true},
        TSpouseCase{"KapitalyZagranica", SpouseVariant<TZeznawikZrodloPIT38Collection>(false), true},
        TSpouseCase{"NieruchomosciPolska", SpouseVariant<TZeznawikZrodloPIT39Collection>(true), true},
        TSpouseCase{"NieruchomosciZagranica", SpouseVariant<TZeznawikZrodloPIT39Collection>(false), true},
        TSpouseCase{"ZaliczkiPIT38", SpouseAdvances<TZeznawikZaliczkiPIT38Collection>(), true},
        TSpouseCase{"ZaliczkiPIT39", SpouseAdvances<TZeznawikZaliczkiPIT39Collection>(), true},
        TSpouseCase{"PrzetworzonePolska",
                    SpouseVariant<TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection>(true), true},
        TSpouseCase{"PrzetworzoneZagranica",
                    SpouseVariant<TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection>(false), true},
        TSpouseCase{"Zwolnienie", SpouseAdvances<TZeznawikZwolnienieRyczaltCollection>(), false}),
    [](const testing::TestParamInfo<TSpouseCase>& i) { return std::string(i.param.Name); });

// --- tree captions and counts ------------------------------------------------------------------------

struct TTreeCase {
  const char* Name;
  std::function<TZeznawikCollection*(TFixture&)> Collection;
  // 1 allows a single item, so no second one is tried. In the rows with -1 the test adds a second
  // item and expects it to succeed.
  int MaxCount;
  const char* Caption;  // of the first item, before any country is typed
  const char* Second;   // of the second item ("" with MaxCount 1)
  bool Country;         // the Kraj answer joins the caption
};

// The taxpayer's counterpart of SpouseVariant, again delaying the lookup until a fixture exists.
template <class T>
std::function<TZeznawikCollection*(TFixture&)> Taxpayers(bool Polska) {
  return [Polska](TFixture& fx) -> TZeznawikCollection* { return Variant<T>(fx, kdPod, Polska); };
}

class TreeCaptions : public testing::TestWithParam<TTreeCase> {};

// Checks captions first on fresh items, then, in rows with a country, follows that answer through
// setting, clearing and rebinding. The caption must track each change, and the tree must be told
// to redraw the item.
TEST_P(TreeCaptions, ItemsReadPrzychodWithTheirNumberOrTheirCountry) {
  const TTreeCase& t = GetParam();
  TFixture fx;
  TZeznawikCollection* c = t.Collection(fx);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->MaxCount(), t.MaxCount);
  TZeznawikItem* first = c->AddItem();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->TreeItemCaption(), QString::fromUtf8(t.Caption));
  // With a maximum of 1 there is no second item, and the row's Second text is not used.
  if (t.MaxCount != 1) {
    TZeznawikItem* second = c->AddItem();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->TreeItemCaption(), QString::fromUtf8(t.Second));
  }
  if (!t.Country) return;
  // Looks the field up anew on each call instead of keeping a pointer, because rebinding the item
  // further down replaces its country field. The casts try the three item classes that have one.
  auto krajOf = [first] {
    if (auto* n = dynamic_cast<TZeznawikNajemItem*>(first)) return n->Kraj;
    if (auto* k = dynamic_cast<TZeznawikZrodloPIT38Item*>(first)) return k->Kraj;
    if (auto* p = dynamic_cast<TZeznawikZrodloPIT39Item*>(first)) return p->Kraj;
    // The cast gives this return the same type as the others, which a lambda without a declared
    // return type requires; a bare nullptr would not compile.
    return static_cast<TZeznawikField*>(nullptr);
  };
  ASSERT_NE(krajOf(), nullptr);
  int refreshed = 0;
  // Counts only redraws of the first item, as the comparison adds 1 or 0. The callback refers to
  // locals of this test, so it is cleared at the end, before they go while the fixture still
  // exists.
  fx.Z->UpdateTreeItem = [&](TZeznawikItem* i) { refreshed += i == first; };
  // The outer blanks are deliberate: the caption has to show the trimmed name on its second line.
  krajOf()->SetAsText(QStringLiteral(" Niemcy "));
  fx.Z->UpdateControls();
  // At least one redraw is required; how many happen is left open.
  EXPECT_GE(refreshed, 1);
  EXPECT_EQ(first->TreeItemCaption(), QStringLiteral("Przychód\r\nNiemcy"));
  krajOf()->SetAsText(QString());
  // Without a country the caption is the bare word again, with no line break left over.
  EXPECT_EQ(first->TreeItemCaption(), QStringLiteral("Przychód"));
  // Rebound to its node, the item follows its new country field.
  first->AssignIntf(first->ZezNode());
  ASSERT_NE(krajOf(), nullptr);
  // Reset so that only a redraw caused by the new field can satisfy the check below.
  refreshed = 0;
  krajOf()->SetAsText(QStringLiteral("Czechy"));
  fx.Z->UpdateControls();
  EXPECT_GE(refreshed, 1);
  EXPECT_EQ(first->TreeItemCaption(), QStringLiteral("Przychód\r\nCzechy"));
  fx.Z->UpdateTreeItem = nullptr;
}

// Three caption shapes appear here. Topics limited to one item name the topic and the person;
// foreign topics with a country start as a plain "Przychód" for both items; the remaining ones are
// numbered, "Przychód nr 1" and then "Przychód nr 2".
INSTANTIATE_TEST_SUITE_P(
    Topics, TreeCaptions,
    testing::Values(
        TTreeCase{"NajemSkalaPolska", Taxpayers<TZeznawikNajemSkalaCollection>(true), 1,
                  "Najem skala podatkowa podatnika", "", false},
        TTreeCase{"NajemSkalaZagranica", Taxpayers<TZeznawikNajemSkalaCollection>(false), -1, "Przychód", "Przychód",
                  true},
        TTreeCase{"NajemRyczaltPolska", Taxpayers<TZeznawikNajemRyczaltCollection>(true), -1, "Przychód nr 1",
                  "Przychód nr 2", false},
        TTreeCase{"NajemRyczaltZagranica", Taxpayers<TZeznawikNajemRyczaltCollection>(false), -1, "Przychód nr 1",
                  "Przychód nr 2", false},
        TTreeCase{"KapitalyPolska", Taxpayers<TZeznawikZrodloPIT38Collection>(true), 1, "Kapitały pieniężne podatnika",
                  "", false},
        TTreeCase{"KapitalyZagranica", Taxpayers<TZeznawikZrodloPIT38Collection>(false), -1, "Przychód", "Przychód",
                  true},
        TTreeCase{"NieruchomosciPolska", Taxpayers<TZeznawikZrodloPIT39Collection>(true), 1,
                  "Odpłatne zbycie nieruchomości i praw majątkowych podatnika", "", false},
        TTreeCase{"NieruchomosciZagranica", Taxpayers<TZeznawikZrodloPIT39Collection>(false), -1, "Przychód",
                  "Przychód", true},
        TTreeCase{"PrzetworzonePolska",
                  Taxpayers<TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection>(true), -1, "Przychód nr 1",
                  "Przychód nr 2", false},
        TTreeCase{"PrzetworzoneZagranica",
                  Taxpayers<TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection>(false), -1,
                  "Przychód nr 1", "Przychód nr 2", false},
        TTreeCase{"Zwolnienie",
                  [](TFixture& fx) -> TZeznawikCollection* {
                    return zwktopic_test::PersonsCollection<TZeznawikZwolnienieRyczaltCollection>(fx.Z->Collections(),
                                                                                                  kdPod);
                  },
                  1, "Dodatkowe informacje ryczałt podatnika", "", false}),
    [](const testing::TestParamInfo<TTreeCase>& i) { return std::string(i.param.Name); });

// --- the buttons -------------------------------------------------------------------------------------

// Runs Click and looks at the modal view it opens (closed afterwards).
void WhileModal(const std::function<void()>& Click, const std::function<void(QDialog*)>& Look) {
  // Has to exist before Click(), because the view opens during that call and Look must run while
  // it is up.
  zwktopic_test::TModalLook look(Look);
  Click();
  // Without this a click that opens nothing would pass, as the expectations inside Look would
  // never run.
  EXPECT_EQ(look.Seen, 1);
}

using zwktopic_test::FindIn;

// Kogo is carried through to the opened view, where the advances must belong to the same person as
// the rental item.
struct TButtonCase {
  const char* Name;
  bool Polska;
  TKogoDane Kogo;
  int Button;  // 0: "Zaliczki", 1: contributions
};

class NajemSkalaButtons : public testing::TestWithParam<TButtonCase> {};

TEST_P(NajemSkalaButtons, OpenTheScaleAdvancesOfRentalOrTheScaleContributions) {
  const TButtonCase& c = GetParam();
  TFixture fx;
  auto* f = FirstFrame<TZeznawikNajemSkalaFrame>(Variant<TZeznawikNajemSkalaCollection>(fx, c.Kogo, c.Polska));
  ASSERT_NE(f, nullptr);
  // Each variant has its own pair of buttons: 4 and 6 on the domestic side, 3 and 5 on the foreign
  // one. So a foreign row with Button 0 clicks SpeedButton3.
  TZeznawikNajemSkalaFrame::TSpeedButton* b = c.Button == 0 ? (c.Polska ? f->SpeedButton4 : f->SpeedButton3)
                                                            : (c.Polska ? f->SpeedButton6 : f->SpeedButton5);
  // The button also has to be in the frame's control list, not merely present on the form.
  EXPECT_TRUE(f->ControlList().contains(b));
  WhileModal([&] { b->click(); },
             [&](QDialog* w) {
               if (c.Button == 0) {
                 auto* z = FindIn<TZeznawikZaliczkiSkalaFrame>(w);
                 // Inside a lambda an ASSERT leaves only the lambda, so the view can still be
                 // closed and the click can return.
                 ASSERT_NE(z, nullptr);
                 // Compares the whole set: the view must be opened for rental and the monthly
                 // advances and for nothing more.
                 EXPECT_EQ(z->Item()->ZaliczkiShowModalTypes(),
                           (TZaliczkiSkalaShowModalTypes{TZaliczkiSkalaShowModalType::Najem,
                                                         TZaliczkiSkalaShowModalType::ZaliczkiArt44ust1}));
                 EXPECT_EQ(Supports<IZaliczki>(z->Item()->ZezNode())->GetKogo(), c.Kogo);
               } else {
                 auto* s = FindIn<TZeznawikSkladkiZUSFrame>(w);
                 ASSERT_NE(s, nullptr);
                 auto* item = dynamic_cast<TZeznawikSkladkiZUSItem*>(s->ZeznawikItem());
                 ASSERT_NE(item, nullptr);
                 // The contributions view is shared between topics, so the item must say it was
                 // opened for the scale.
                 EXPECT_EQ(item->SkladkiZUSFocusType, TSkladkiZUSFocusType::Skala);
               }
             });
}

// The spouse row shows that the person comes from the item and is not fixed to the taxpayer.
INSTANTIATE_TEST_SUITE_P(Table, NajemSkalaButtons,
                         testing::Values(TButtonCase{"PolskaZaliczki", true, kdPod, 0},
                                         TButtonCase{"ZagranicaZaliczkiMalzonka", false, kdMal, 0},
                                         TButtonCase{"PolskaSkladki", true, kdPod, 1},
                                         TButtonCase{"ZagranicaSkladki", false, kdPod, 1}),
                         [](const testing::TestParamInfo<TButtonCase>& i) { return std::string(i.param.Name); });

// The same contributions view as from the scale rental, but opened from a lump-sum topic, so its
// focus must be Ryczalt.
TEST(Przetworzone, ContributionsOpenOnTheLumpSum) {
  TFixture fx;
  auto* f = FirstFrame<TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame>(
      Variant<TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection>(fx, kdPod, true));
  ASSERT_NE(f, nullptr);
  WhileModal([&] { f->SpeedButton1->click(); },
             [&](QDialog* w) {
               auto* s = FindIn<TZeznawikSkladkiZUSFrame>(w);
               ASSERT_NE(s, nullptr);
               EXPECT_EQ(dynamic_cast<TZeznawikSkladkiZUSItem*>(s->ZeznawikItem())->SkladkiZUSFocusType,
                         TSkladkiZUSFocusType::Ryczalt);
             });
}

// "Kwoty ryczałtu" of the lump-sum rental and of the processed products.
struct TRyczaltCase {
  const char* Name;
  bool Najem;
  bool Polska;
  TKogoDane Kogo;
};

class KwotyRyczaltu : public testing::TestWithParam<TRyczaltCase> {};

// The button is reached from two frame classes, both variants and both persons, and the view it
// opens must always belong to the person of the clicked item.
TEST_P(KwotyRyczaltu, OpenThePIT28LumpSumsOfTheModelNodesPerson) {
  const TRyczaltCase& c = GetParam();
  TFixture fx;
  // The frame is kept as its base class and the button as a QToolButton, so one set of checks
  // serves both topics.
  TZeznawikBaseFrame* f = nullptr;
  QToolButton* button = nullptr;
  if (c.Najem) {
    auto* n = FirstFrame<TZeznawikNajemRyczaltFrame>(Variant<TZeznawikNajemRyczaltCollection>(fx, c.Kogo, c.Polska));
    f = n;
    // A missing frame leaves both pointers null, and the ASSERT below ends the test before the
    // button is clicked.
    button = n ? n->SpeedButton4 : nullptr;
  } else {
    auto* p = FirstFrame<TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame>(
        Variant<TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection>(fx, c.Kogo, c.Polska));
    f = p;
    button = p ? p->SpeedButton4 : nullptr;
  }
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->ControlList().contains(button));
  WhileModal([&] { button->click(); },
             [&](QDialog* w) {
               auto* z = FindIn<TZeznawikZaliczkiPIT28Frame>(w);
               ASSERT_NE(z, nullptr);
               EXPECT_EQ(z->Item()->ModelKogo(), c.Kogo);
               // Asks only whether the lump-sum type is included, so other types may be set beside
               // it, unlike the exact comparison for the scale advances.
               EXPECT_TRUE(z->Item()->ZaliczkiPIT28ShowModalTypes().Contains(TZaliczkiPIT28ShowModalType::Ryczalt));
             });
}

INSTANTIATE_TEST_SUITE_P(Table, KwotyRyczaltu,
                         testing::Values(TRyczaltCase{"NajemPolskaPodatnika", true, true, kdPod},
                                         TRyczaltCase{"NajemZagranicaMalzonka", true, false, kdMal},
                                         TRyczaltCase{"PrzetworzonePolskaMalzonka", false, true, kdMal},
                                         TRyczaltCase{"PrzetworzoneZagranicaPodatnika", false, false, kdPod}),
                         [](const testing::TestParamInfo<TRyczaltCase>& i) { return std::string(i.param.Name); });

// --- processed products: the note, the focus, the help -------------------------------------------------

TEST(Przetworzone, TheNoteNamesThePersonInBothPlacesAndTheMemoTakesTheFocusFirst) {
  TFixture fx;
  // Repeats the checks for both persons, since a note with a fixed word would pass for one of
  // them.
  for (TKogoDane k : {kdPod, kdMal}) {
    auto* f = FirstFrame<TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalFrame>(
        Variant<TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection>(fx, k, true));
    ASSERT_NE(f, nullptr);
    const QString kogo = k == kdPod ? QStringLiteral("podatnika") : QStringLiteral("małżonka");
    // The word for the person is built into the expected text twice, before "opodatkowane" and
    // inside the quoted name of the other form, so replacing just one place fails.
    EXPECT_EQ(f->Label2->text(), QStringLiteral("Przychody ze sprzedaży przetworzonych produktów roślinnych i "
                                                "zwierzęcych ") +
                                     kogo +
                                     QStringLiteral(" opodatkowane wg SKALI PODATKOWEJ wykaż na formatce \"Inne "
                                                    "źródła ") +
                                     kogo + QStringLiteral("\"."));
    const QList<QWidget*>& list = f->ControlList();
    // Ensures that the reads from the end of the list below stay in range.
    ASSERT_GE(list.size(), 7);
    // The list ends with the lump-sum button followed by the contributions button; their order
    // matters as well as their presence.
    EXPECT_EQ(list[list.size() - 2], f->SpeedButton4);
    EXPECT_EQ(list.back(), f->SpeedButton1);
    f->SetFocusFirstControl();
    // Asks the frame's window which child holds the focus. QApplication::focusWidget() would need
    // an active window, which a test run may not have.
    EXPECT_EQ(f->window()->focusWidget(), f->RodzajDzialalnosci);
  }
}

// --- the advances of PIT-38 and PIT-39 ----------------------------------------------------------------

template <class TCollection, class TFrame>
void CheckAdvancesSection(TFixture& fx) {
  // Shared by the PIT-38 and PIT-39 tests. The function returns void because ASSERT macros contain
  // a plain return.
  auto* f = FirstFrame<TFrame>(zwktopic_test::PersonsCollection<TCollection>(fx.Z->Zaliczki, kdPod));
  ASSERT_NE(f, nullptr);
  TZeznawikExpander* e = f->FPodatekArt44ust1bExpander;
  EXPECT_TRUE(e->IsExpanded());
  EXPECT_EQ(e->Text(), QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w ..."));
  // The last month proves the naming scheme, index 12 becoming the suffix XII. The loop below
  // checks the Tag of each edit: its remainder by 500 runs from 0 for January to 11 for December.
  EXPECT_EQ(f->PodatekArt44ust1b[12]->objectName(), QStringLiteral("PodatekArt44ust1bXII"));
  // January to December, then Accept and Cancel.
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(f->PodatekArt44ust1b[m]->property("Tag").toInt() % 500, m - 1);

  // In a scroll box too low for the frame: collapsing shrinks the frame,
  // opening again scrolls the section's bottom into view.
  QScrollArea scroll;
  scroll.resize(500, 120);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  // The top margin of 300 exceeds the scroll box's height of 120, so the frame starts below the
  // visible part and has to be scrolled to.
  column->setContentsMargins(0, 300, 0, 0);
  scroll.setWidget(content);
  // Keeps the content at the size this test sets, so that there is something to scroll.
  scroll.setWidgetResizable(false);
  f->setParent(content);
  column->addWidget(f);
  // The height with the section open, used twice: collapsing must go below it, and opening again
  // must return to exactly this value.
  const int open = f->height();
  e->SetIsExpanded(false);
  EXPECT_LT(f->height(), open);
  // The spare 600 below the frame lets the scroll bar travel far enough, so the expected position
  // is not cut off by the end of its range.
  content->resize(500, 300 + f->height() + 600);
  scroll.show();
  // Starting at the top means that any later position comes from opening the section.
  scroll.verticalScrollBar()->setValue(0);
  e->SetIsExpanded(true);
  EXPECT_EQ(f->height(), open);
  // The section's lower edge in content coordinates. Subtracting the viewport's height gives the
  // position that puts this edge at the bottom of the view: an edge at 500 in a viewport 100 high
  // would need 400.
  const int bottom = e->mapTo(content, QPoint(0, e->height())).y();
  EXPECT_EQ(scroll.verticalScrollBar()->value(), bottom - scroll.viewport()->height());
  // Takes the frame out before the scroll box leaves scope. Qt deletes a widget's children with
  // it, and this frame was not made here, so it must not be destroyed along with the box.
  f->setParent(nullptr);
}

TEST(ZaliczkiPIT38, TheMonthlySectionStartsOpenAndOpeningItBringsItsBottomIntoView) {
  TFixture fx;
  CheckAdvancesSection<TZeznawikZaliczkiPIT38Collection, TZeznawikZaliczkiPIT38Frame>(fx);
}

TEST(ZaliczkiPIT39, TheMonthlySectionStartsOpenAndOpeningItBringsItsBottomIntoView) {
  TFixture fx;
  CheckAdvancesSection<TZeznawikZaliczkiPIT39Collection, TZeznawikZaliczkiPIT39Frame>(fx);
}

}  // namespace uZeznawikNajemIKapitalyFrames_test
