/*
 * Builds real questionnaire frames over a model and checks how two kinds of relief topic are
 * wired. The first half covers one person's abolition relief: twelve controls in three sections,
 * their model answers, form markers, loss messages, focus order and help link. The second half
 * covers the other deductions, whose income and tax collections share one item and frame type.
 * Each test makes its own fixture, which registers both topics. It then walks from a person's
 * collection to its first item and on to that item's frame, and compares the frame with the model
 * behind it.
 */
#include "questionnaire/ui/topics/uZeznawikInneOdliczeniaFrame.h"
#include "questionnaire/ui/topics/uZeznawikOdliczeniaJednejKwotyFrame.h"
#include "questionnaire/ui/topics/uZeznawikUlgaAbolicyjnaFrame.h"
#include "questionnaire/ui/topics/tests/ZeznawikTopicTesting.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikTrackBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "shell/messagebox/uMessageBoxForm.h"

namespace uZeznawikUlgaAbolicyjnaFrame_test {

using namespace uZeznawik;
using namespace uZeznawikControls;

struct TFixture : zwktopic_test::TTopicFixture {
  // The default is a joint settlement, because many cases ask for the spouse's collection as well
  // as the taxpayer's.
  explicit TFixture(TDataTransfer_RodzajRozliczenia Kind = rrMalzonkowRazem)
      : TTopicFixture(
            Kind,
            [] {
              // The register and unregister lists must name the same topics, so a topic added here
              // needs its counterpart below.
              RegisterZeznawikUlgaAbolicyjna();
              RegisterZeznawikInneOdliczenia();
            },
            [] {
              UnregisterZeznawikUlgaAbolicyjna();
              UnregisterZeznawikInneOdliczenia();
            }) {}
  template <class TCollection>
  TCollection* Collection(TKogoDane k) const {
    return zwktopic_test::PersonsCollection<TCollection>(Z->Collections(), k);
  }
  // Goes from the person's collection to its first item and then to that item's frame. The tests
  // assert that the result is not null before they use it.
  TZeznawikUlgaAbolicyjnaFrame* Ulga(TKogoDane k) const {
    return zwktopic_test::FrameOf<TZeznawikUlgaAbolicyjnaFrame>(
        zwktopic_test::FirstItem<TUlgaAbolicyjnaZeznawikItem>(Collection<TUlgaAbolicyjnaZeznawikCollection>(k)));
  }
  // The collection type alone decides between deductions from income and from tax; item and frame
  // are the same types for both.
  template <class TCollection>
  TZeznawikInneOdliczeniaFrame* Inne(TKogoDane k) const {
    return zwktopic_test::FrameOf<TZeznawikInneOdliczeniaFrame>(
        zwktopic_test::FirstItem<TInneOdliczeniaZeznawikItem>(Collection<TCollection>(k)));
  }
};

// Tries the edit, then the check box, and takes whatever is left for a memo without testing it.
// Pass no other kind of control, as the final static_cast would not notice.
TZeznawikFormulRequire MarkerOf(QWidget* w) {
  if (auto* e = dynamic_cast<TEdit*>(w)) return e->FormulRequire();
  if (auto* c = dynamic_cast<TCheckBox*>(w)) return c->FormulRequire();
  return static_cast<TMemo*>(w)->ZeznawikControl()->FormulRequire;
}

// Needs a control that has a binder, since the result is dereferenced at once; the caller asserts
// this beforehand.
QString LossMessageOf(QWidget* w) { return uZeznawikControls::BinderOfControl(w)->FormulWillBeDeletedMessage; }

// A control of the abolition relief frame: its tag, the model answer it is
// bound to, and its section (0 scale, 1 flat rate, 2 lump sum).
struct TUlgaCase {
  const char* Control;
  int Tag;
  TIntf<IZezField> (*Model)(IUlgaAbolicyjna&);
  int Sekcja;
};

// Wraps a getter in a lambda without captures, which converts to the plain function pointer in
// TUlgaCase. ANSWER(GetKwotaSkala) becomes a function that returns u.GetKwotaSkala() as the common
// field interface, so getters with different return types fit one table.
#define ANSWER(Get) [](IUlgaAbolicyjna& u) { return TIntf<IZezField>(u.Get()); }
const TUlgaCase kUlga[] = {
    {"SposobSkalaPrzezProgram", 1, ANSWER(GetSposobSkalaPrzezProgram), 0},
    {"SposobSkalaSamodzielnie", 2, ANSWER(GetSposobSkalaSamodzielnie), 0},
    {"SkladkSpolecznDotUlgArt27gSkala", 3, ANSWER(GetSkladkSpolecznDotUlgArt27gSkala), 0},
    {"Skala", 4, ANSWER(GetKwotaSkala), 0},
    {"SposobLiniowkaPrzezProgram", 5, ANSWER(GetSposobLiniowkaPrzezProgram), 1},
    {"SposobLiniowkaSamodzielnie", 6, ANSWER(GetSposobLiniowkaSamodzielnie), 1},
    {"SkladkSpolecznDotUlgArt27gLiniowka", 7, ANSWER(GetSkladkSpolecznDotUlgArt27gLiniowka), 1},
    {"Liniowka", 8, ANSWER(GetKwotaLiniowka), 1},
    {"SposobRyczaltPrzezProgram", 9, ANSWER(GetSposobRyczaltPrzezProgram), 2},
    {"SposobRyczaltSamodzielnie", 10, ANSWER(GetSposobRyczaltSamodzielnie), 2},
    {"SkladkSpolecznDotUlgArt27gRyczalt", 11, ANSWER(GetSkladkSpolecznDotUlgArt27gRyczalt), 2},
    {"Ryczalt", 12, ANSWER(GetKwotaRyczalt), 2},
};
#undef ANSWER

class UlgaPerson : public testing::TestWithParam<TKogoDane> {};

TEST_P(UlgaPerson, TwelveControlsInTagOrderBoundAndMarkedBySection) {
  const TKogoDane k = GetParam();
  TFixture fx;
  TZeznawikUlgaAbolicyjnaFrame* f = fx.Ulga(k);
  ASSERT_NE(f, nullptr);
  TIntf<IUlgaAbolicyjna> node = f->Item()->UlgaAbolicyjna();
  ASSERT_TRUE(node);
  EXPECT_EQ(node->GetKogo(), k);
  // Indexed by Sekcja. For the spouse, "Ryczalt" has section 2 and must carry afrRyczaltMalzonek;
  // the flat rate, section 1, expects afrNone for either person.
  const TZeznawikFormulRequire markers[3] = {k == kdMal ? afrSkalaMalzonek : afrSkalaPodatnik, afrNone,
                                             k == kdMal ? afrRyczaltMalzonek : afrRyczaltPodatnik};
  for (const TUlgaCase& c : kUlga) {
    SCOPED_TRACE(c.Control);
    auto* w = f->findChild<QWidget*>(QLatin1String(c.Control));
    ASSERT_NE(w, nullptr);
    TZeznawikControl* b = BinderOfControl(w);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->ZeznawikField(), nullptr);
    // Compares interface pointers, so the control must be bound to that very answer of this
    // person's node; another answer with an equal value would fail.
    EXPECT_EQ(b->ZeznawikField()->ZezField().get(), c.Model(*node).get());
    EXPECT_EQ(w->property("Tag").toInt(), c.Tag);
    EXPECT_EQ(MarkerOf(w), markers[c.Sekcja]);
    // With no marker, the flat-rate section is told apart by its message. Tags 5, 6 and 8 expect
    // the flat-rate text, while tag 7, the contribution, keeps the general one.
    if (c.Sekcja == 1) {
      const bool message = QByteArray(c.Control) != "SkladkSpolecznDotUlgArt27gLiniowka";
      EXPECT_EQ(LossMessageOf(w),
                message ? kZeznawikLiniowkaWillBeDeletedMessage : TZeznawikControl::kFormulWillBeDeletedMessage);
    }
  }
  // The fields in creation order: the amount leads each section.
  const auto& fields = f->Item()->ZeznawikFields();
  // Three sections of four fields start at indexes 0, 4 and 8. This order differs from the tags:
  // Skala has tag 4 but is field 0, and SposobRyczaltSamodzielnie has tag 10 but is field 11.
  ASSERT_EQ(fields.size(), 12u);
  EXPECT_EQ(fields[0], f->Item()->FSkala);
  EXPECT_EQ(fields[1], f->Item()->FSkladkSpolecznDotUlgArt27gSkala);
  EXPECT_EQ(fields[4], f->Item()->FLiniowka);
  EXPECT_EQ(fields[11], f->Item()->FSposobRyczaltSamodzielnie);
  EXPECT_EQ(f->ControlList().first(), f->Skala);
}

INSTANTIATE_TEST_SUITE_P(Ulga, UlgaPerson, testing::Values(kdPod, kdMal),
                         [](const testing::TestParamInfo<TKogoDane>& i) {
                           return std::string(i.param == kdMal ? "Spouse" : "Taxpayer");
                         });

TEST(Ulga, TheFirstFocusGoesToTheLowestTagAndTheLinkLabelOpensTheLegalBasis) {
  TFixture fx;
  TZeznawikUlgaAbolicyjnaFrame* f = fx.Ulga(kdPod);
  ASSERT_NE(f, nullptr);
  fx.Owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fx.Owner));
  // Focus follows the tags and not the control list: the list begins with Skala, tag 4, yet the
  // focus must land on SposobSkalaPrzezProgram, tag 1.
  f->SetFocusFirstControl();
  ASSERT_NE(f->window()->focusWidget(), nullptr);
  // The window's own focusWidget() is asked, which remembers the focused child even when the
  // desktop has not made the window active.
  EXPECT_EQ(f->window()->focusWidget(), f->SposobSkalaPrzezProgram);
  ASSERT_EQ(f->Label2->HelpControllers().size(), 1u);
  EXPECT_EQ(f->Label2->HelpControllers()[0]->HelpType(), htPodstawaPrawna);
  EXPECT_EQ(f->Label2->HelpControllers()[0]->Caption, QStringLiteral("Podstawa prawna"));
  EXPECT_EQ(f->Label2->HelpControllers()[0]->Analytic, QStringLiteral("{DF8589D2-8555-4F7E-A70F-A8D853235BED}"));
  // Checked apart from the events below, because sendEvent delivers straight to the label, whereas
  // a real pointer would pass through a label that has this attribute.
  EXPECT_FALSE(f->Label2->testAttribute(Qt::WA_TransparentForMouseEvents));
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(f->Label2, &enter);
  EXPECT_TRUE(f->Label2->font().underline());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(f->Label2, &leave);
  EXPECT_FALSE(f->Label2->font().underline());
}

TEST(Ulga, ASecondItemForTheSamePersonIsNotMade) {
  TFixture fx;
  auto* c = fx.Collection<TUlgaAbolicyjnaZeznawikCollection>(kdPod);
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->AddItem(), nullptr);
  // The refusal is a null result and not an error, so callers of AddItem() have to test for it.
  // The two counts show that neither the collection nor the model gained a second entry.
  EXPECT_EQ(c->AddItem(), nullptr);
  EXPECT_EQ(c->Count(), 1);
  EXPECT_EQ(fx.Z->ZeznawikIntf()->GetUlgaAbolicyjna()->GetItemCount(), 1);
}

// The other deductions: the person's markers on both pairs, the slider
// over the two amounts, the topic's heading.
struct TInneCase {
  const char* Name;
  bool OdPodatku;
  TKogoDane Kogo;
};

class Inne : public testing::TestWithParam<TInneCase> {};

TEST_P(Inne, ThePairsCarryThePersonsMarkersAndTheSliderJoinsTheAmounts) {
  const TInneCase& c = GetParam();
  TFixture fx;
  TZeznawikInneOdliczeniaFrame* f = c.OdPodatku ? fx.Inne<TInneOdliczeniaOdPodatkuZeznawikCollection>(c.Kogo)
                                                : fx.Inne<TInneOdliczeniaOdDochoduZeznawikCollection>(c.Kogo);
  ASSERT_NE(f, nullptr);
  const bool mal = c.Kogo == kdMal;
  EXPECT_EQ(MarkerOf(f->Skala), mal ? afrSkalaMalzonek : afrSkalaPodatnik);
  EXPECT_EQ(MarkerOf(f->OpisSkala), mal ? afrSkalaMalzonek : afrSkalaPodatnik);
  EXPECT_EQ(MarkerOf(f->Ryczalt), mal ? afrRyczaltMalzonek : afrRyczaltPodatnik);
  EXPECT_EQ(MarkerOf(f->OpisRyczalt), mal ? afrRyczaltMalzonek : afrRyczaltPodatnik);
  // The slider must hold the same two edits that the frame shows, or moving it would change other
  // amounts.
  EXPECT_EQ(f->TrackBar->EditSkala(), f->Skala);
  EXPECT_EQ(f->TrackBar->EditRyczalt(), f->Ryczalt);
  EXPECT_EQ(f->Label1->text(), c.OdPodatku
                                   ? QStringLiteral("Inne ulgi (niemieszkaniowe) odliczane od podatku")
                                   : QStringLiteral("Inne ulgi (niemieszkaniowe) odliczane od dochodu (przychodu)"));
  TInneOdliczeniaZeznawikItem* item = f->Item();
  EXPECT_EQ(item->NodeKogo(), c.Kogo);
  // Both amounts come before both descriptions. Comparing whole vectors also fixes the number of
  // fields at four.
  const std::vector<TZeznawikField*> order = {item->FSkala, item->FRyczalt, item->FOpisSkala, item->FOpisRyczalt};
  EXPECT_EQ(item->ZeznawikFields(), order);
  EXPECT_EQ(f->Skala->ZeznawikField(), item->FSkala);
  // An edit hands out its field directly, while a memo is reached through its ZeznawikControl().
  EXPECT_EQ(f->OpisRyczalt->ZeznawikControl()->ZeznawikField(), item->FOpisRyczalt);
  // The description reaches its model answer.
  f->OpisSkala->setPlainText(QStringLiteral("ulga"));
  // The scripted answer has to be in place before ConfirmAndPost(), so that a question asked on
  // the way gets "Tak" with nobody at the screen.
  TMessageBoxScript script;
  script.Answer(QStringLiteral("Tak"));
  ASSERT_TRUE(f->OpisSkala->ZeznawikControl()->ConfirmAndPost());
  // Reads the answer from the model field and not from the memo, which proves that the text was
  // posted.
  EXPECT_EQ(item->FOpisSkala->ZezField()->GetAsVariant().toString(), QStringLiteral("ulga"));
}

// The last argument turns Name into the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ulga, Inne,
                         testing::Values(TInneCase{"FromIncomeTaxpayer", false, kdPod},
                                         TInneCase{"FromIncomeSpouse", false, kdMal},
                                         TInneCase{"FromTaxTaxpayer", true, kdPod},
                                         TInneCase{"FromTaxSpouse", true, kdMal}),
                         [](const testing::TestParamInfo<TInneCase>& i) { return std::string(i.param.Name); });

}  // namespace uZeznawikUlgaAbolicyjnaFrame_test
