/*
 * Checks the rehabilitation allowance view of a taxpayer or spouse, whose amounts are kept twice,
 * for the scale and for the lump-sum return. Bindings pairs the frame's controls with the item's
 * fields and the model's answers, and the parameterised test compares those three sides for both
 * persons. Further tests cover texts that change with the person and the monthly limit, the
 * refusal of another person's node or a second item, and an amount that travels from an edit to
 * its month in the model.
 */
#include "questionnaire/ui/topics/uZeznawikRehabilitacjaFrame.h"
#include "questionnaire/ui/topics/tests/ZeznawikTopicTesting.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikTrackBar.h"

#include "formview/uFormView.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>

namespace uZeznawikRehabilitacjaFrame_test {

using namespace uZeznawik;
using namespace uZeznawikControls;

struct TFixture : zwktopic_test::TTopicFixture {
  // The joint settlement is the default because the tests here need a collection for the spouse as
  // well as for the taxpayer.
  explicit TFixture(TDataTransfer_RodzajRozliczenia Kind = rrMalzonkowRazem)
      : TTopicFixture(
            Kind, [] { RegisterZeznawikRehabilitacja(); }, [] { UnregisterZeznawikRehabilitacja(); }) {}
  TRehabilitacjaZeznawikCollection* Collection(TKogoDane k) const {
    return zwktopic_test::PersonsCollection<TRehabilitacjaZeznawikCollection>(Z->Collections(), k);
  }
  TRehabilitacjaZeznawikItem* Item(TKogoDane k) const {
    return zwktopic_test::FirstItem<TRehabilitacjaZeznawikItem>(Collection(k));
  }
  TZeznawikRehabilitacjaFrame* Frame(TKogoDane k) const {
    return zwktopic_test::FrameOf<TZeznawikRehabilitacjaFrame>(Item(k));
  }
};

// The monthly limit as the limits table would give it.
class TLimitServices : public IFormViewServices {
 public:
  // Any other limit name gives "?", so a text that asks for the wrong limit shows up in the
  // comparison instead of passing with 100.
  QString LimitText(const QString& Limit, int) override {
    return Limit == u"LimitMiesiecznyWydatekNaLeki" ? QStringLiteral("100") : QStringLiteral("?");
  }
};

// One control of the frame, the model answer it shows and whether it is
// a scale (true) or a lump-sum (false) amount; check boxes carry no marker.
struct TBound {
  QWidget* Control;
  TZeznawikField* Field;
  TIntf<IZezField> Model;
  // The comparison reads 0 and 1 for edits; check boxes are told apart by their type, so their 2
  // just documents the row.
  int Zeznanie;  // 0 scale, 1 lump sum, 2 none
};

// Gives 58 entries: four per month make 48, then two check boxes and four scale and lump-sum pairs
// add 10. The count is asserted by the caller, so a new control needs an entry here and a new
// number there.
std::vector<TBound> Bindings(TZeznawikRehabilitacjaFrame* f) {
  TRehabilitacjaZeznawikItem* i = f->Item();
  const TIntf<IRehabilitacja> s = i->RehabilitacjaForma()->GetSkala();
  const TIntf<IRehabilitacja> r = i->RehabilitacjaForma()->GetRyczalt();
  // The getters return different interface types; converting them to the common field interface
  // lets one vector hold them.
  auto fld = [](auto p) { return TIntf<IZezField>(p); };
  std::vector<TBound> b;
  for (int m = 0; m < 12; ++m) {
    // The arrays count months from 0 and the model from 1, so index 0 goes with GetLeki(1).
    b.push_back({f->SkalaEdits[m], i->FSkalaLeki[m], fld(s->GetLeki(m + 1)), 0});
    b.push_back({f->SkalaOdliczeniaEdits[m], i->FSkalaLekiDoOdliczenia[m], fld(s->GetLekiDoOdliczenia(m + 1)), 0});
    b.push_back({f->RyczaltEdits[m], i->FRyczaltLeki[m], fld(r->GetLeki(m + 1)), 1});
    b.push_back({f->RyczaltOdliczeniaEdits[m], i->FRyczaltLekiDoOdliczenia[m], fld(r->GetLekiDoOdliczenia(m + 1)), 1});
  }
  b.push_back({f->SkalaRehabNieObliczajAutomatem, i->FSkalaRehabNieObliczajAutomatem,
               fld(s->GetRehabNieObliczajAutomatem()), 2});
  b.push_back({f->RyczaltRehabNieObliczajAutomatem, i->FRyczaltRehabNieObliczajAutomatem,
               fld(r->GetRehabNieObliczajAutomatem()), 2});
  b.push_back({f->PiesSkala, i->FPiesSkala, fld(s->GetPies()), 0});
  b.push_back({f->PiesRyczalt, i->FPiesRyczalt, fld(r->GetPies()), 1});
  b.push_back({f->SamochodSkala, i->FSamochodSkala, fld(s->GetSamochod()), 0});
  b.push_back({f->SamochodRyczalt, i->FSamochodRyczalt, fld(r->GetSamochod()), 1});
  b.push_back({f->PrzewodnikSkala, i->FPrzewodnikSkala, fld(s->GetPrzewodnik()), 0});
  b.push_back({f->PrzewodnikRyczalt, i->FPrzewodnikRyczalt, fld(r->GetPrzewodnik()), 1});
  b.push_back({f->OdliczeniaSkala, i->FOdliczeniaSkala, fld(s->GetNielimitowane()), 0});
  b.push_back({f->OdliczeniaRyczalt, i->FOdliczeniaRyczalt, fld(r->GetNielimitowane()), 1});
  return b;
}

class RehabilitacjaPerson : public testing::TestWithParam<TKogoDane> {};

TEST_P(RehabilitacjaPerson, FiftyEightControlsBoundToTheirAnswersWithThePersonsMarkers) {
  const TKogoDane k = GetParam();
  TFixture fx;
  TZeznawikRehabilitacjaFrame* f = fx.Frame(k);
  ASSERT_NE(f, nullptr);
  const std::vector<TBound> b = Bindings(f);
  ASSERT_EQ(b.size(), 58u);
  EXPECT_EQ(f->Item()->ZeznawikFields().size(), 58u);
  // The marker depends on the person as well as the return, so the same edit carries a different
  // one in the spouse's frame.
  const TZeznawikFormulRequire skala = k == kdMal ? afrSkalaMalzonek : afrSkalaPodatnik;
  const TZeznawikFormulRequire ryczalt = k == kdMal ? afrRyczaltMalzonek : afrRyczaltPodatnik;
  for (const TBound& x : b) {
    SCOPED_TRACE(x.Control->objectName().toStdString());
    ASSERT_TRUE(x.Model);
    ASSERT_NE(x.Field, nullptr);
    // Compares object identity, not values: two empty answers would look equal even if the field
    // were bound to the wrong month.
    EXPECT_EQ(x.Field->ZezField().get(), x.Model.get());
    EXPECT_EQ(x.Field->ZeznawikControl(), x.Control);
    // The cast separates edits from check boxes. What is not an edit is taken as a check box, so a
    // third kind of control in Bindings would need a branch of its own.
    if (auto* e = dynamic_cast<TEdit*>(x.Control))
      EXPECT_EQ(e->FormulRequire(), x.Zeznanie == 0 ? skala : ryczalt);
    else
      EXPECT_EQ(static_cast<TCheckBox*>(x.Control)->FormulRequire(), afrNone);
  }
  EXPECT_EQ(f->SkalaEdits[0]->objectName(), QStringLiteral("StyczenSkala"));
  EXPECT_EQ(f->RyczaltOdliczeniaEdits[9]->objectName(), QStringLiteral("PazdziernikRyczaltOdliczenia"));
  EXPECT_EQ(f->TabControl1->tabText(1), QStringLiteral("Ryczałt"));
  // Each track bar must hold the two edits of its own amount, one per return; a swapped pair would
  // move the wrong return's figure.
  for (auto [bar, s, r] : {std::tuple{f->PiesTrackBar, f->PiesSkala, f->PiesRyczalt},
                           std::tuple{f->OdliczeniaTrackBar, f->OdliczeniaSkala, f->OdliczeniaRyczalt}}) {
    EXPECT_EQ(bar->EditSkala(), s);
    EXPECT_EQ(bar->EditRyczalt(), r);
  }
}

TEST_P(RehabilitacjaPerson, TheTextsNameThePersonAndTheNoteCarriesTheMonthlyLimit) {
  const TKogoDane k = GetParam();
  // Polish needs two cases of the word: D is the genitive and M the nominative, and the texts
  // checked below use both.
  const QString D = k == kdMal ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
  const QString M = k == kdMal ? QStringLiteral("małżonek") : QStringLiteral("podatnik");
  TFixture fx;
  TZeznawikRehabilitacjaFrame* f = fx.Frame(k);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Label25->text().endsWith(QStringLiteral("odliczane przez ") + D));
  EXPECT_TRUE(f->LInfo2->AdditionalInfoLink().contains(QStringLiteral(" lub ") + D + QStringLiteral(" mającego")));
  EXPECT_EQ(f->LInfo3->AdditionalInfoLink(), f->ButtonText(f->PrzewodnikButton));
  EXPECT_EQ(f->LInfo4->AdditionalInfoLink(), f->ButtonText(f->OdliczeniaButton));
  // Eleven line breaks make twelve lines, so a lost or doubled entry in the list is noticed.
  EXPECT_EQ(f->NielimitowaneText().count(QStringLiteral("\r\n")), 11);
  EXPECT_TRUE(f->ButtonText(f->SamochodButton).contains(QStringLiteral(" lub ") + D + QStringLiteral(" mającego")));
  EXPECT_TRUE(f->ButtonText(f->PiesButton).startsWith(QStringLiteral("Kwota ") + D));
  EXPECT_EQ(f->Label27->AdditionalInfoLink(), f->Label31->AdditionalInfoLink());
  EXPECT_TRUE(f->Label31->AdditionalInfoLink().contains(QStringLiteral("gdy ") + M + QStringLiteral(" odlicza")));

  auto services = std::make_shared<TLimitServices>();
  // The services are global. They are put in place just for the expansion and withdrawn before the
  // first check, so a failing ASSERT cannot leave them behind for later tests.
  SetFormViewServices(services);
  const QString shown = ExpandHelpTextTags(f->Label31->AdditionalInfoLink());
  SetFormViewServices(nullptr);
  const QStringList lines = shown.split(QStringLiteral("\r\n"));
  // Must be an ASSERT, since the lines are indexed right after it.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("Dolny limit odliczeń w miesiącu wynosi 100 zł."));
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral("minus 100 zł).")));
  ASSERT_EQ(f->HelpButton->HelpControllers().size(), 1u);
  EXPECT_EQ(f->HelpButton->HelpControllers()[0]->Analytic, QStringLiteral("PITO.Podatnik.PITO_Rehabilitacyjne.Kwota"));
}

INSTANTIATE_TEST_SUITE_P(Rehabilitacja, RehabilitacjaPerson, testing::Values(kdPod, kdMal),
                         [](const testing::TestParamInfo<TKogoDane>& i) {
                           return std::string(i.param == kdMal ? "Spouse" : "Taxpayer");
                         });

TEST(Rehabilitacja, ANodeOfTheOtherPersonIsNeitherLoadedNorTaken) {
  TFixture fx;
  TRehabilitacjaZeznawikItem* pod = fx.Item(kdPod);
  ASSERT_NE(pod, nullptr);
  TIntf<IRehabilitacjaCol> col = Supports<IRehabilitacjaCol>(fx.Z->ZeznawikIntf()->GetRehabilitacja());
  TIntf<IZezNode> spouses(col->Add(kdMal));
  ASSERT_TRUE(spouses);
  // Remembered before the attempt, so that the check can show the item still holds the very same
  // node after being offered the spouse's.
  const TIntf<IZezNode> own = pod->ZezNode();
  pod->AssignIntf(spouses);
  EXPECT_EQ(pod->ZezNode().get(), own.get());
  EXPECT_EQ(fx.Collection(kdPod)->LoadItem(spouses), nullptr);
  EXPECT_EQ(fx.Collection(kdPod)->Caption(), QStringLiteral("Rehabilitacje podatnika"));
  EXPECT_EQ(fx.Collection(kdMal)->GetTreeItemCaption(), QStringLiteral("Rehabilitacja małżonka"));
  EXPECT_EQ(fx.Collection(kdMal)->MenuID(), 38);
}

TEST(Rehabilitacja, ASecondAddForThePersonMakesNoSecondMirrorOfHisItem) {
  TFixture fx;
  TRehabilitacjaZeznawikCollection* c = fx.Collection(kdPod);
  ASSERT_NE(c->AddItem(), nullptr);
  EXPECT_EQ(c->AddItem(), nullptr);
  EXPECT_EQ(c->Count(), 1);
  // The model is counted too: the refused second AddItem must not leave a node behind that has no
  // item.
  EXPECT_EQ(fx.Z->ZeznawikIntf()->GetRehabilitacja()->GetItemCount(), 1);
}

TEST(Rehabilitacja, AMonthsAmountTypedGoesToTheScaleAnswerAndTheTextsStayThoseOfTheFirstBinding) {
  TFixture fx;
  TZeznawikRehabilitacjaFrame* f = fx.Frame(kdPod);
  ASSERT_NE(f, nullptr);
  const QString heading = f->Label25->text();
  TMessageBoxScript script;
  script.Answer(QStringLiteral("Tak"));  // the scale return, when it is asked for
  // Index 2 is the third month, which the model returns as GetLeki(3).
  f->SkalaEdits[2]->setText(QStringLiteral("250"));
  // setText alone changes just the edit; ConfirmAndPost carries the value to the model without a
  // change of focus.
  ASSERT_TRUE(f->SkalaEdits[2]->ZeznawikControl()->ConfirmAndPost());
  const TIntf<IRehabilitacja> s = f->Item()->RehabilitacjaForma()->GetSkala();
  EXPECT_EQ(s->GetLeki(3)->GetAsVariant().toDouble(), 250.0);
  // The same month of the lump-sum return must stay unanswered, which shows that the two sets of
  // edits are not mixed.
  EXPECT_TRUE(f->Item()->RehabilitacjaForma()->GetRyczalt()->GetLeki(3)->GetIsNull());
  f->Item()->UpdateControls();
  EXPECT_EQ(f->Label25->text(), heading);
  // Exactly one occurrence: filling in the texts again at the refresh would repeat this heading.
  EXPECT_EQ(f->LInfo4->AdditionalInfoLink().count(QStringLiteral("Kwota podatnika wydana na:")), 1);
}

}  // namespace uZeznawikRehabilitacjaFrame_test
