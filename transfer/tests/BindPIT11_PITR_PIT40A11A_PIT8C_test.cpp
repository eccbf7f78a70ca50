// The information forms PIT-11, PIT-R, PIT-40A/11A and PIT-8C bound over the
// program's form classes by the data-transfer set.
#include "engine/TFormularz.h"
#include "transfer/tests/BindFormTestHelpers.h"

#include <gtest/gtest.h>

namespace BindPIT11_PITR_PIT40A11A_PIT8C_test {

using namespace bind_test;

namespace {

// Binds the four information forms through a data-transfer set and checks the result by
// identifier, by symbol and by the member each item points at. Nowa turns a class name into the
// set's getter for it, and a name it does not list ends in PIT-8C. The tests hold the set and the
// returned interface as locals, because the TDataTransferForm they work on is a plain pointer
// taken out of that interface. Whole-form checks run the shared helpers, and the other tests pin
// single boxes, sub-boxes, repeated blocks and check box groups.
TIntf<IDataTransferForm> Nowa(const TIntf<TDataTransferSet>& set, const QString& pKlasa) {
  if (pKlasa == u"TPIT11") return TIntf<IDataTransferForm>(set->GetPIT11(kogo_podatnika, 0, true));
  if (pKlasa == u"TPITR") return TIntf<IDataTransferForm>(set->GetPITR(kogo_podatnika, 0, true));
  if (pKlasa == u"TPIT40A11A") return TIntf<IDataTransferForm>(set->GetPIT40A11A(kogo_podatnika, 0, true));
  return TIntf<IDataTransferForm>(set->GetPIT8C(kogo_podatnika, 0, true));
}

// PIT-11's four check boxes of box 28 as the slice names them, without the
// section they run through: no box binds them.
const QSet<QString> kPIT11Niezwiazane = {
    QStringLiteral("PIT11.PIT11_KosztySPIloscStosPracyKraj.Jeden.Logiczny"),
    QStringLiteral("PIT11.PIT11_KosztySPIloscStosPracyKraj.WiecejNizJeden.Logiczny"),
    QStringLiteral("PIT11.PIT11_KosztySPIloscStosPracyKraj.JedenZDojazdem.Logiczny"),
    QStringLiteral("PIT11.PIT11_KosztySPIloscStosPracyKraj.WiecejNizJedenZDojazdem.Logiczny"),
};

// ... and the identifiers of the check boxes themselves, which run through
// that section and stand nowhere in the slice.
const QSet<QString> kPIT11BezRekordu = {
    QStringLiteral("PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.Jeden.Logiczny"),
    QStringLiteral("PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.WiecejNizJeden.Logiczny"),
    QStringLiteral("PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.JedenZDojazdem.Logiczny"),
    QStringLiteral("PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.WiecejNizJedenZDojazdem.Logiczny"),
};

// Each class gets a set and a form of its own, so nothing bound for one class can satisfy the
// checks of the next. The helpers work in both directions: from the form's items to the slice and
// from the slice's records back to the items, then from the manifest to the form's members.
TEST(BindInformationFormsTest, TheSlicesAreBoundWholeOverEveryMember) {
  for (const char* klasa : {"TPIT11", "TPITR", "TPIT40A11A", "TPIT8C"}) {
    // The helpers' failures are reported at lines in the shared header; the trace adds which of
    // the four classes was being checked.
    SCOPED_TRACE(klasa);
    TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
    TIntf<IDataTransferForm> forma = Nowa(set, QString::fromUtf8(klasa));
    TDataTransferForm* f = Forma(forma);
    // A failed assertion here leaves the whole test, so the classes later in the list are not
    // checked in that run. One that fails inside a helper leaves only that helper.
    ASSERT_TRUE(f && f->Form());
    // Catches a class name that Nowa does not know, which would otherwise be checked quietly as
    // PIT-8C.
    EXPECT_EQ(f->Form()->ClassName(), QLatin1String(klasa));
    const bool pit11 = QLatin1String(klasa) == QLatin1String("TPIT11");
    // Only PIT-11 has exceptions. Its first set holds slice records that must have no item, and
    // its second holds item identifiers that must have no record. The helper also compares the
    // number of unbound records it met with the size of the first set, here 4, so a name that has
    // left the slice fails until it is taken off the list.
    SprawdzWycinek(f, klasa, pit11 ? kPIT11Niezwiazane : QSet<QString>{}, pit11 ? kPIT11BezRekordu : QSet<QString>{});
    SprawdzCzlony(f->Form(), QString::fromUtf8(klasa));
  }
}

// One box seen from four sides. Symbol is the key the item is looked up by and may differ from the
// label: PIT-11's "5050_1" is shown as "50e_1". Id and Czlon are separate paths too, as the
// section PIT11_SPKraj of an identifier is the member SPKraj of the form.
struct SpotRow {
  const char* Klasa;
  const char* Symbol;
  const char* Id;
  const char* Etykieta;  // what the item shows as its label
  const char* Czlon;     // the member bound, from the form
};

// The fixture keeps no state; it only gives the row type to the parameterised test, which builds a
// set and a form anew for every row.
class BindInformationFormsSpotTest : public ::testing::TestWithParam<SpotRow> {};

// Starts from the symbol and checks that identifier, label and member all meet in the same item.
TEST_P(BindInformationFormsSpotTest, BoxBindsItsMemberUnderItsIdentifier) {
  const SpotRow& r = GetParam();
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferForm> forma = Nowa(set, QString::fromUtf8(r.Klasa));
  TDataTransferForm* f = Forma(forma);
  ASSERT_TRUE(f && f->Form());
  TDataTransferItem* i = Item(f, r.Symbol);
  ASSERT_TRUE(i) << r.Symbol;
  EXPECT_EQ(i->Analytic(), QString::fromUtf8(r.Id));
  EXPECT_EQ(i->GetUserSymbol(), QString::fromUtf8(r.Etykieta));
  // Compares pointers, not texts: the symbol lookup and the identifier lookup must answer the very
  // same item object.
  EXPECT_EQ(f->FindItemByAnalyticObj(QString::fromUtf8(r.Id)), i);
  TFormNode* czlon = ZnajdzCzlon(f->Form(), QString::fromUtf8(r.Czlon));
  // Without this stop, a mistyped member path and an item without a field would both give null and
  // compare as equal.
  ASSERT_TRUE(czlon) << r.Czlon;
  EXPECT_EQ(i->PF(), czlon);
}

// The rows are told apart in test names by their position, so a row put in the middle renumbers
// those after it. Labels are compared exactly, spaces included: symbol "410_1" is "skr.11/1" on
// PIT-11 but "skr. 10/1" on PIT-8C.
INSTANTIATE_TEST_SUITE_P(
    Rows, BindInformationFormsSpotTest,
    ::testing::Values(
        SpotRow{"TPIT11", "7", "PIT11.NazwaOpisPlatnika.Tekst", "7-9", "NazwaOpisPlatnika"},
        SpotRow{"TPIT11", "410_1", "PIT11.DaneIdentOsFiz.SkreslenieNIP.Logiczny", "skr.11/1",
                "DaneIdentOsFiz.SkreslenieNIP"},
        SpotRow{"TPIT11", "411_1", "PIT11.DaneIdentOsFiz.SkresleniePESEL.Logiczny", "skr.11/2",
                "DaneIdentOsFiz.SkresleniePESEL"},
        SpotRow{"TPIT11", "28_1", "PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.Jeden.Logiczny", "28_1",
                "SPKraj.IloscStosPracaSP.Jeden"},
        SpotRow{"TPIT11", "28_4",
                "PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.WiecejNizJedenZDojazdem.Logiczny", "28_4",
                "SPKraj.IloscStosPracaSP.WiecejNizJedenZDojazdem"},
        SpotRow{"TPIT11", "29", "PIT11.PIT11_SPKraj.PIT11_PrzychodSPKraj.Kwota", "29", "SPKraj.PrzychodSP"},
        SpotRow{"TPIT11", "30", "PIT11.PIT11_SP.PIT11_KosztySP.Kwota", "30", "SP.KosztySP"},
        SpotRow{"TPIT11", "76_1", "PIT11.PIT11_InformODolaczeniuPITR.tak.Logiczny", "76_1", "InformODolaczeniuPITR.Tak"},
        SpotRow{"TPIT11", "76_2", "PIT11.PIT11_InformODolaczeniuPITR.nie.Logiczny", "76_2", "InformODolaczeniuPITR.Nie"},
        SpotRow{"TPIT11", "5050_1", "PIT11.PIT11_DzialOs.PIT11_IloscStosPrawDzialOsKraj.jeden.Logiczny", "50e_1",
                "DzialOs.IloscStosPrawDzialOsKraj.Jeden"},
        SpotRow{"TPIT11", "5054_2", "PIT11.PIT11_CzynSpol.PIT11_IloscStosPrawCzynnSpolKraj.kilka.Logiczny", "54e_2",
                "CzynSpol.IloscStosPrawCzynnSpolKraj.Kilka"},
        SpotRow{"TPITR", "201_1", "PITR.DaneIdentOsFiz.SkreslenieNIP.Logiczny", "skr.8/1",
                "DaneIdentOsFiz.SkreslenieNIP"},
        SpotRow{"TPITR", "60", "PITR.PITR_RazemKwPoOdliczKwWolnychKraj.Kwota", "60", "RazemKwPoOdliczKwWolnychKraj"},
        SpotRow{"TPIT40A11A", "102_1", "PIT40A11A.PIT40A11A_SkresleniePIT40A.Logiczny", "skr.2/1",
                "SkresleniePIT40A"},
        SpotRow{"TPIT40A11A", "7", "PIT40A11A.NazwaOpisPlatnika.Tekst", "7-9", "NazwaOpisPlatnika"},
        SpotRow{"TPIT40A11A", "121_1", "PIT40A11A.DaneIdentOsFiz.SkreslenieNIP.Logiczny", "skr.21/1",
                "DaneIdentOsFiz.SkreslenieNIP"},
        SpotRow{"TPIT40A11A", "121_2", "PIT40A11A.DaneIdentOsFiz.SkresleniePESEL.Logiczny", "skr.21/2",
                "DaneIdentOsFiz.SkresleniePESEL"},
        SpotRow{"TPIT8C", "7", "PIT8C.NazwaOpisPlatnika.Tekst", "7-9", "NazwaOpisPlatnika"},
        SpotRow{"TPIT8C", "410_1", "PIT8C.DaneIdentOsFiz.SkreslenieNIP.Logiczny", "skr. 10/1",
                "DaneIdentOsFiz.SkreslenieNIP"},
        SpotRow{"TPIT8C", "30", "PIT8C.PIT8C_RazemPrzychodArt20Ust1.Kwota", "30", "PIT8C_RazemPrzychodArt20Ust1"}));

// PIT-11's sub-boxes 30a and 30b hang under box 30 of the section SP but bind
// fields of the section SPKraj.
TEST(BindInformationFormsTest, PIT11SubBoxesRootedAtTheForm) {
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferForm> forma = Nowa(set, QStringLiteral("TPIT11"));
  TDataTransferForm* f = Forma(forma);
  ASSERT_TRUE(f && f->Form());
  TDataTransferItem* b30 = Item(f, "30");
  ASSERT_TRUE(b30);
  // The first two sub-boxes are read by position below, so fewer than two must stop the test;
  // further ones are allowed.
  ASSERT_GE(b30->SubfieldCount(), 2);
  EXPECT_EQ(b30->SubField(0)->Analytic(), QStringLiteral("PIT11.PIT11_SPKraj.PIT11_KosztySPUstawoweKraj.Kwota"));
  // The order matters: position 0 must be KosztUstawaSP and position 1 KosztBiletySP, both looked
  // up from the form itself and not from the section of box 30.
  EXPECT_EQ(b30->SubField(0)->PF(), ZnajdzCzlon(f->Form(), QStringLiteral("SPKraj.KosztUstawaSP")));
  EXPECT_EQ(b30->SubField(1)->PF(), ZnajdzCzlon(f->Form(), QStringLiteral("SPKraj.KosztBiletySP")));
}

// PIT-R's twelve monthly blocks of four boxes, 12 to 59; PIT-8C's three
// revenue rows, 24 to 29: each box binds the member of its element.
TEST(BindInformationFormsTest, RepeatedBlocksRunThroughTheirElements) {
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferForm> pitr = Nowa(set, QStringLiteral("TPITR"));
  TDataTransferForm* r = Forma(pitr);
  ASSERT_TRUE(r && r->Form());
  // Listed in the order of the boxes within a month, since the index k is also the offset of the
  // box number.
  const char* const kMiesiac[] = {"PITR_KwWyplaconaKraj", "PITR_KwWolnaArt21Ust1Pkt16LitBKraj",
                                  "PITR_KwWolnaArt21Ust1Pkt17Kraj", "PITR_KwPoOdliczKwWolnychKraj"};
  // A set of pointers keeps one entry per distinct field, which is how a member bound twice shows
  // up.
  QSet<TPoleFormularza*> pola;
  for (int m = 1; m <= 12; ++m) {
    for (int k = 0; k < 4; ++k) {
      // Box number is 12 + 4 * (m - 1) + k. Month 1 starts at 12, month 3 with k = 2 gives 22, and
      // month 12 with k = 3 gives 59. The element index in the identifier counts from 1, as m
      // does.
      TDataTransferItem* i = Item(r, QString::number(12 + 4 * (m - 1) + k));
      ASSERT_TRUE(i) << m << " " << k;
      EXPECT_EQ(i->Analytic(), QStringLiteral("PITR.PITR_InforKwWyplMiesiacami[%1].%2.Kwota").arg(m).arg(kMiesiac[k]));
      // A null field would enter the set as one more distinct value and could hide a missing
      // member from the count.
      ASSERT_TRUE(i->PF());
      pola.insert(i->PF());
    }
  }
  // 12 months times 4 boxes. Two boxes sharing one field would leave 47 or fewer.
  EXPECT_EQ(pola.size(), 48);
  EXPECT_FALSE(Item(r, "61"));

  TIntf<IDataTransferForm> pit8c = Nowa(set, QStringLiteral("TPIT8C"));
  TDataTransferForm* c = Forma(pit8c);
  ASSERT_TRUE(c && c->Form());
  for (int w = 1; w <= 3; ++w) {
    // Each row takes two consecutive boxes, the kind on the even number and the amount on the odd
    // one: w = 1 gives 24 and 25, w = 3 gives 28 and 29.
    TDataTransferItem* rodzaj = Item(c, QString::number(22 + 2 * w));
    TDataTransferItem* kwota = Item(c, QString::number(23 + 2 * w));
    ASSERT_TRUE(rodzaj && kwota) << w;
    EXPECT_EQ(rodzaj->Analytic(), QStringLiteral("PIT8C.PIT8C_InforPrzychodArt20Ust1[%1].PIT8C_RodzajPrzychod.Tekst").arg(w));
    EXPECT_EQ(kwota->Analytic(),
              QStringLiteral("PIT8C.PIT8C_InforPrzychodArt20Ust1[%1].PIT8C_KwPrzychodArt20Ust1.Kwota").arg(w));
    EXPECT_NE(rodzaj->PF(), nullptr);
    // A common parent shows that the kind and the amount come from the same element, not from
    // neighbouring rows.
    EXPECT_EQ(rodzaj->PF()->Parent(), kwota->PF()->Parent());
  }
}

// PIT-40A/11A's two crossing-out check boxes of the person are the bits of one box 121.
TEST(BindInformationFormsTest, PIT40A11AStrikeOutsAreBitsOfBox121) {
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferForm> forma = Nowa(set, QStringLiteral("TPIT40A11A"));
  TDataTransferForm* f = Forma(forma);
  ASSERT_TRUE(f && f->Form());
  TDataTransferItem* grupa = Item(f, "121");
  // The group must answer as a bit set here, because its AsBits pointer is what both check boxes
  // are compared with.
  ASSERT_TRUE(grupa && grupa->AsBits());
  for (const char* s : {"121_1", "121_2"}) {
    TDataTransferItem* bit = Item(f, s);
    ASSERT_TRUE(bit && bit->AsBool()) << s;
    // Both check boxes are held against one and the same group pointer, so a binding that gave
    // each its own group would fail even with correct symbols.
    EXPECT_EQ(bit->AsBool()->Group(), grupa->AsBits()) << s;
  }
}

}  // namespace

}  // namespace BindPIT11_PITR_PIT40A11A_PIT8C_test
