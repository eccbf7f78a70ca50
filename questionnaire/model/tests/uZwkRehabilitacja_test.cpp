// The rehabilitation topic over real returns and PIT/O.

#include "questionnaire/model/tests/ZwkDGTesting.h"

#include "questionnaire/model/uZwkRehabilitacja.h"

namespace uZwkRehabilitacja_test {

using namespace zwk_dg_test;
using zwk_test::RootTest;

// The helpers reach the topic from two sides. Col and Add work on the questionnaire's items, while
// PITO, Blok and KwPola look at the forms behind them, so a test can write on one side and check
// the other.
class RehabTest : public DGTest {
 protected:
  TRehabilitacjaCol* Col() const { return dynamic_cast<TRehabilitacjaCol*>(rootIntf->GetRehabilitacja().get()); }
  TRehabilitacjaForma* Add(TKogoDane k) { return dynamic_cast<TRehabilitacjaForma*>(Col()->Add(k).get()); }
  // Passes false where the first test passes true to create its forms, so this is a lookup of what
  // the topic itself made. A missing return and a missing PIT/O both come back as null.
  TFormularz* PITO(bool pRyczalt, TKogoDane k, int pNr = 0) const {
    THolder* r = pRyczalt ? static_cast<THolder*>(root->Holder()->FHolder<THPIT28>(k, false, 0))
                          : static_cast<THolder*>(root->Holder()->FHolder<THPITSkala>(k, false, 0, rp_Default));
    THolder* o = r ? r->FHolder<THPITO>(kdUndef, false, pNr) : nullptr;
    return o ? o->Form() : nullptr;
  }
  // Goes down in two steps, first to the column's node and then to the topic's block below it.
  // Null means that either of them is absent.
  static TFormNode* Blok(TFormularz* pPITO, int c) {
    TFormNode* k = zwk::KolumnaOdliczenOdDochodu(pPITO, c);
    return k ? k->FindMember(TRehabilitacja::SciezkaBloku()) : nullptr;
  }
  // A box with nothing in it compares equal to a default KwotaPola, which is how the tests below
  // prove that no amount was written.
  static KwotaPola KwPola(TFormularz* pPITO, int c, const char* pBox) {
    return RootTest::Amount(zwk::Pole(Blok(pPITO, c), QLatin1String(pBox)));
  }
};

TEST_F(RehabTest, EveryBoxIsInTheBlockOfBothColumnsOfARealPITO) {
  TFakeConversion conversion;
  Attach(rrMalzonkowOsobno);
  THolder* pit = root->Holder()->FHolder<THPITSkala>(kdPod, true, 0, rp_PIT37);
  TFormularz* pito = pit->FHolder<THPITO>(kdPod, true, 0)->Form();
  const QStringList pola = TRehabilitacja::SciezkiPol();
  // The loop below checks just the paths it is given, so the fixed count and the two named boxes
  // are what would expose a path dropped from the list.
  EXPECT_EQ(pola.size(), 29);
  EXPECT_TRUE(pola.contains(QStringLiteral("PITO_ppLeki01DoOdliczenia")));
  EXPECT_TRUE(pola.contains(QStringLiteral("PITO_ppLeki12")));
  for (int c : {1, 2}) {
    ASSERT_NE(Blok(pito, c), nullptr) << c;
    for (const QString& p : pola) EXPECT_NE(zwk::Pole(Blok(pito, c), p), nullptr) << p.toStdString() << c;
  }
}

TEST_F(RehabTest, AddAnswersThePersonsItemAndTheAnswersCarryTheirIdentifiers) {
  Attach(rrPodatnika);
  TRehabilitacjaForma* a = Add(kdPod);
  ASSERT_NE(a, nullptr);
  // A second Add for the same person hands back the existing item, so the count stays at 1. The
  // maximum of 2 leaves room for the taxpayer and the spouse.
  EXPECT_EQ(Add(kdPod), a);
  EXPECT_EQ(Col()->ItemCount(), 1);
  EXPECT_EQ(Col()->GetItemMax(), 2);
  EXPECT_EQ(a->TextId(), QStringLiteral("TRehabilitacjaForma"));
  // The arrays count from 0 but the identifiers and the getters count months from 1, so index 2 is
  // "miesiac 3" and index 11 is "miesiac 12".
  EXPECT_EQ(a->Skala->FLeki[2]->TextId(), QStringLiteral("miesiac 3"));
  EXPECT_EQ(a->Skala->FLekiDoOdlicz[11]->TextId(), QStringLiteral("miesiac 12"));
  EXPECT_EQ(a->Skala->FSamochod->TextId(), QStringLiteral("FSamochod: TZezCurrency"));
  // Month numbers just outside 1 to 12 must give null instead of an element beyond the array.
  EXPECT_EQ(a->Skala->GetLeki(0), nullptr);
  EXPECT_EQ(a->Skala->GetLekiDoOdliczenia(13), nullptr);
}

// kogo is the person whose expenses are entered and zeznanie the person whose return carries them.
// kolumna is the PIT/O column where they are expected.
struct TCelCase {
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  TKogoDane kogo;
  bool ryczalt;
  TKogoDane zeznanie;
  int kolumna;
};

class RehabCelTest : public RehabTest, public ::testing::WithParamInterface<TCelCase> {};

TEST_P(RehabCelTest, TheExpensesGoToTheBlockOfTheirColumn) {
  const TCelCase& c = GetParam();
  TFakeConversion conversion;
  Attach(c.kind);
  TRehabilitacjaForma* f = Add(c.kogo);
  ASSERT_NE(f, nullptr);
  TRehabilitacja* g = c.ryczalt ? f->Ryczalt : f->Skala;
  g->GetLeki(3)->SetAsVariant(Zl(150));
  g->GetPrzewodnik()->SetAsVariant(Zl(900));
  // Entering expenses must leave the settlement kind alone. After a switch the lookup below would
  // search for the wrong return.
  ASSERT_EQ(Rodzaj(), c.kind);
  TFormularz* pito = PITO(c.ryczalt, c.zeznanie);
  ASSERT_NE(pito, nullptr);
  EXPECT_EQ(KwPola(pito, c.kolumna, "PITO_ppLeki03"), koltar::testing::Zl(150));
  EXPECT_EQ(KwPola(pito, c.kolumna, "PITO_Przewodnik"), koltar::testing::Zl(900));
  // With columns numbered 1 and 2, 3 minus the column is the other one, which must stay empty.
  EXPECT_EQ(KwPola(pito, 3 - c.kolumna, "PITO_ppLeki03"), KwotaPola());
}

TEST_P(RehabCelTest, AttachingReadsTheBlockBack) {
  const TCelCase& c = GetParam();
  set = TIntf<IDataTransferSet>(new TDataTransferSet(c.kind));
  const TKogoDanePIT kto = c.zeznanie == kdPod ? kogo_podatnika : kogo_malzonka;
  TIntf<IDataTransferPITO> o;
  TIntf<IDataTransferPITSkala> skala;
  TIntf<IDataTransferPIT28> ryczalt;
  if (c.ryczalt) {
    ryczalt = set->GetPIT28(kto, true);
    o = ryczalt->GetDataTransferPITO(0, true);
  } else {
    skala = set->GetPITSkala(kto, true, rp_PIT37);
    o = skala->GetDataTransferPITO(0, true);
  }
  ASSERT_NE(o, nullptr);
  TFormularz* pito = dynamic_cast<TDataTransferForm*>(o.get())->Formularz();
  // The box is filled before Attach, because attaching is the moment when the topic builds its
  // items from the forms.
  zwk::Pole(Blok(pito, c.kolumna), QStringLiteral("PITO_SamochodOsobowy"))->SetAsText(QStringLiteral("700"));
  TFakeConversion conversion;
  Attach(set);
  TRehabilitacjaForma* f = Col()->Item(c.kogo);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Kw((c.ryczalt ? f->Ryczalt : f->Skala)->FSamochod->AsVariant()), Kw(700));
  // The amount must reach just the half that matches the return, and the other half of the same
  // item stays empty.
  EXPECT_TRUE((c.ryczalt ? f->Skala : f->Ryczalt)->FSamochod->Empty());
  EXPECT_EQ(Col()->ItemCount(), 1);
}

// In the joint case the spouse's expenses go to column 2 of the taxpayer's return. A spouse who
// files separately has a return of their own and uses its column 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RehabCelTest,
    ::testing::Values(TCelCase{"IndividualScale", rrPodatnika, kdPod, false, kdPod, 1},
                      TCelCase{"SingleParentLumpSum", rrOsobySamotnieWychowujacejDziecko, kdPod, true, kdPod, 1},
                      TCelCase{"JointSpouseScale", rrMalzonkowRazem, kdMal, false, kdPod, 2},
                      TCelCase{"SeparateSpouseScale", rrMalzonkowOsobno, kdMal, false, kdMal, 1},
                      TCelCase{"SeparateSpouseLumpSum", rrMalzonkowOsobno, kdMal, true, kdMal, 1}),
    [](const ::testing::TestParamInfo<TCelCase>& i) { return std::string(i.param.name); });

TEST_F(RehabTest, TheDoNotComputeFlagAloneMakesTheReturnAndItsPITO) {
  Attach(rrPodatnika);
  TRehabilitacjaForma* f = Add(kdPod);
  // No amount is entered before the lookup, so the flag by itself has to count as data worth a
  // return.
  f->Skala->GetRehabNieObliczajAutomatem()->SetAsVariant(QVariant(true));
  TFormularz* pito = PITO(false, kdPod);
  ASSERT_NE(pito, nullptr);
  TPoleFormularza* flaga = zwk::Pole(Blok(pito, 1), QStringLiteral("PITO_ppRehabNieObliczajAutomatem"));
  ASSERT_NE(flaga, nullptr);
  EXPECT_TRUE(flaga->GetAsVariant().toBool());
  // The deductible part typed for a month stays as typed.
  f->Skala->GetLeki(1)->SetAsVariant(Zl(300));
  f->Skala->GetLekiDoOdliczenia(1)->SetAsVariant(Zl(120));
  pito = PITO(false, kdPod);
  // With 300 spent and 120 typed as deductible, the box must show 120 and not a figure worked out
  // from the 300.
  EXPECT_EQ(KwPola(pito, 1, "PITO_ppLeki01DoOdliczenia"), koltar::testing::Zl(120));
}

TEST_F(RehabTest, ASecondPITOIsNotReadButEmptied) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  TIntf<IDataTransferPITO> o1 = ref->GetDataTransferPITO(0, true);
  // PIT/O numbers start at 0, so 1 is the second form.
  TIntf<IDataTransferPITO> o2 = ref->GetDataTransferPITO(1, true);
  TFormularz* f2 = dynamic_cast<TDataTransferForm*>(o2.get())->Formularz();
  zwk::Pole(Blok(f2, 1), QStringLiteral("PITO_PiesAsystujacy"))->SetAsText(QStringLiteral("500"));
  TFakeConversion conversion;
  Attach(set);
  EXPECT_EQ(Col()->ItemCount(), 0);
  // An item of its own: the next cycle empties the second PIT/O's block.
  TRehabilitacjaForma* f = Add(kdPod);
  f->Skala->GetPies()->SetAsVariant(Zl(100));
  // f2 was taken before attaching, so this checks that the old 500 is gone from that same form,
  // while the new 100 stands on the first PIT/O.
  EXPECT_EQ(KwPola(f2, 1, "PITO_PiesAsystujacy"), KwotaPola());
  EXPECT_EQ(KwPola(PITO(false, kdPod), 1, "PITO_PiesAsystujacy"), koltar::testing::Zl(100));
}

TEST_F(RehabTest, ADeceasedSpousesLumpSumExpensesCarryM1AndTheVote) {
  TFakeConversion conversion;
  Attach(rrMalzonkowOsobno);
  auto* tree = dynamic_cast<TDataTransferSet*>(rootIntf->GetZestaw().get())->Zestaw();
  // The death is recorded straight in the data tree, before the item exists, because it belongs to
  // the personal data and not to this topic.
  tree->Podatnicy->GetPodatnik(kdMal)->DaneIdentyfikacyjne->MalzonekZmarl->SetValue(true);
  TRehabilitacjaForma* f = Add(kdMal);
  f->Ryczalt->GetLeki(3)->SetAsVariant(Zl(50));
  f->Ryczalt->GetSamochod()->SetAsVariant(Zl(60));
  f->Ryczalt->GetRehabNieObliczajAutomatem()->SetAsVariant(QVariant(true));
  f->Skala->GetPies()->SetAsVariant(Zl(70));
  const QString m1 = zwk::KomunikatKwotaMalzonkaZmarlego();
  int n = 0;
  for (TZezCurrency* k : f->Ryczalt->Kwoty()) n += k->UserMessageCls()->HasText(m1) ? 1 : 0;
  // The two are the month 3 amount of 50 and the car amount of 60. The flag carries no message,
  // and neither does the amount in the scale half.
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(f->Ryczalt->FLeki[2]->UserMessageCls()->HasText(m1));
  EXPECT_TRUE(f->Ryczalt->FSamochod->UserMessageCls()->HasText(m1));
  EXPECT_FALSE(f->Ryczalt->FRehabNieObliczajAutomatem->UserMessageCls()->HasText(m1));
  EXPECT_FALSE(f->Skala->FPies->UserMessageCls()->HasText(m1));
  EXPECT_EQ(Col()->RequiredRodzajRozliczenia(rroMalzonkowOsobno), rroMalzonkowOsobno);
  // The spouse's item cannot live in an individual settlement, so that vote is raised to the joint
  // one, while separate filing already suits it and is returned unchanged.
  EXPECT_EQ(Col()->RequiredRodzajRozliczenia(rroPodatnika), rroMalzonkowRazem);
}

}  // namespace uZwkRehabilitacja_test
