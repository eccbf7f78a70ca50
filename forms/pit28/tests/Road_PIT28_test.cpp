// The whole road of a PIT-28, box by box: the revenue of a PIT-28/A and a
// PIT-28/B, the social contributions spread over the rates, the bases and
// the lump sums, the tax paid abroad, the health contribution, the lump sum
// due with its exempt part, the advances and the amount payable or overpaid
// under partial and no exemption.

#include "forms/pit28/tests/PIT28Fixture.h"

namespace Road_PIT28_test {

using namespace pit28_test;

namespace {

struct RoadCase {
  const char* nazwa;
  int opcja;          // box 117: 2 (part of the revenue exempt) or 3 (none)
  bool zwolniony;     // 20000 of exempt 3.0% revenue on the PIT-28/A
  // Expected along the road.
  Currency p45;
  Currency p80, p81, p82;        // deductions at 3.0%, 5.5%, 8.5%
  Currency p88, p89, p90;        // bases
  Currency p97, p98, p99, p104;  // lump sums
  Currency p106, p107, p114;
  std::optional<Currency> p114a;
  Currency p119, p120;
};

class RoadPIT28 : public ::testing::TestWithParam<RoadCase> {};

TEST_P(RoadPIT28, BoxByBox) {
  const RoadCase& c = GetParam();
  PIT28Fixture f;
  TPIT28* p = f.pit;
  TPIT28A* a = f.DodajA();
  a->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(Zl(60000));
  if (c.zwolniony) a->PIT28A_PrzychDG30->PIT28A_pp2PrzychDG30Polska->SetValue(Zl(20000));
  a->PIT28A_PrzychDG85->PIT28A_pp1PrzychDG85Zagranica->SetValue(Zl(20000));
  TPIT28B* b = f.DodajB();
  b->Spolka(1)->PIT28B_Udzial->SetValue(100);
  b->Spolka(1)->PIT28B_Przych55->PIT28B_pp1Przych55Polska->SetValue(Zl(20000));
  p->PIT28_SkladkiZUS->PIT28_ppSkladkiZUS->SetValue(Zl(5000));
  p->PIT28_PodatekZaplaconyZaGranica->PIT28_ppPodatekZaplaconyZaGranicaPrzych85->SetValue(Zl(2000));
  p->PIT28_SkladkaZdrowotna->PIT28_ppSkladkaZdrowotna->SetValue(Zl(300));
  p->PIT28_SumaZaliczekWplaconych->SetValue(Zl(2000));
  TPIT28_CzyZwolnienie* z = p->PIT28_CzyZwolnienie;
  (c.opcja == 2 ? z->TakKorzystZwolnienieOdCzesciPrzychPrzyRyczal : z->NieKorzystZwolnieniePrzychPrzyRyczal)
      ->SetValue(true);
  f.Przelicz();

  EXPECT_EQ(W(p->PIT28_RazemOgolemPrzychody), c.p45);
  EXPECT_EQ(W(p->PIT28_PrzychodPoOdliczeniach), c.p45 - Zl(5000));
  EXPECT_EQ(W(p->PIT28_OdliczeniaOgolem), Zl(5000));
  EXPECT_EQ(W(p->PIT28_OdliczenieOd30), c.p80);
  EXPECT_EQ(W(p->PIT28_OdliczenieOd55), c.p81);
  EXPECT_EQ(W(p->PIT28_OdliczenieOd85), c.p82);
  EXPECT_EQ(W(p->PIT28_PodstawaOpodatkowania30), c.p88);
  EXPECT_EQ(W(p->PIT28_PodstawaOpodatkowania55), c.p89);
  EXPECT_EQ(W(p->PIT28_PodstawaOpodatkowania85), c.p90);
  EXPECT_EQ(W(p->PIT28_Ryczalt30), c.p97);
  EXPECT_EQ(W(p->PIT28_Ryczalt55), c.p98);
  EXPECT_EQ(W(p->PIT28_Ryczalt85), c.p99);
  EXPECT_EQ(W(p->PIT28_Ryczalt), c.p104);
  EXPECT_EQ(W(p->PIT28_PodatekZaplaconyZaGranica), c.p106);
  EXPECT_EQ(W(p->PIT28_RyczaltOdPrzychodowEwidencjonowanych), c.p107);
  EXPECT_EQ(W(p->PIT28_SkladkaZdrowotna), Zl(300));
  EXPECT_EQ(W(p->PIT28_KwotaNaleznegoRyczaltu), c.p114);
  EXPECT_EQ(W(p->PIT28_KwotaNaleznegoRyczaltu->PIT28_ppKwotaNaleznegoRyczaltu), c.p114a);
  EXPECT_EQ(W(p->PIT28_KwotaDoZaplaty), c.p119);
  EXPECT_EQ(W(p->PIT28_Nadplata), c.p120);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoadPIT28,
    ::testing::Values(
        // Shares 60/20/20 of 5000; the 8.5% bucket's foreign part is the
        // whole of its lump sum.
        RoadCase{"NoExemption", 3, false, Zl(100000), Zl(3000), Zl(1000), Zl(1000), Zl(57000), Zl(19000), Zl(19000),
                 Zl(1710), Zl(1045), Zl(1615), Zl(4370), Zl(1615), Zl(2755), Zl(2455), std::nullopt, Zl(455),
                 Zl(0)},
        // Shares 66,67/16,67/16,67: bases from half złoty up; the exempt
        // 3.0% quarter gives 575,01 of 4983,40, a share of 0,12.
        RoadCase{"PartlyExempt", 2, true, Zl(120000), Zl(3333, 50), Zl(833, 50), Zl(833, 50), Zl(76667), Zl(19167),
                 Zl(19167), Zl(2300, 1), Zl(1054, 19), Zl(1629, 20), Zl(4983, 40), Zl(1629, 20), Zl(3354, 20),
                 Zl(3054), Zl(366), Zl(688), Zl(0)}),
    [](const auto& i) { return std::string(i.param.nazwa); });

}  // namespace

}  // namespace Road_PIT28_test
