#include "transfer/TCustomDataTransferSet.h"
#include "transfer/tests/BindFormTestHelpers.h"

#include <gtest/gtest.h>

namespace BindPITB_PITD_PIT2K_PITO_test {

using namespace bind_test;

namespace {

// A PIT/B under a PIT-36, both held by pPit and pTrzymaj.
TDataTransferForm* PITB(const TIntf<TDataTransferSet>& set, TIntf<IDataTransferPITSkala>& pPit,
                        TIntf<IDataTransferPITB>& pTrzymaj) {
  pPit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  pTrzymaj = pPit->GetDataTransferPITB(kogo_podatnika, 0, true);
  return Forma(pTrzymaj);
}

// PIT/B hands no slice: its items keep the labels of their rows and none of
// its identifiers stands in the analytic table; the foreign-country text of
// a revenue box is listed again, as a duplicate, under its costs box.
TEST(BindPITBTest, RowLabelsAndDuplicatedCountryBoxes) {
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferPITSkala> pit;
  TIntf<IDataTransferPITB> trzymaj;
  TDataTransferForm* f = PITB(set, pit, trzymaj);
  ASSERT_TRUE(f);
  TDataTransferItem* i10a = Item(f, "1010");
  ASSERT_TRUE(i10a);
  EXPECT_EQ(i10a->UserSymbol(), QStringLiteral("10a"));
  EXPECT_EQ(i10a->ParentItem(), Item(f, "10"));
  EXPECT_FALSE(WTabeli(i10a->Analytic()));
  struct {
    const char* Koszty;
    int Pozycja;
    const char* Zrodlo;
    const char* Etykieta;
    const char* KoniecId;
  } const przypadki[] = {
      {"11", 2, "3010", "11c", "PITB_PrzychDG.PITB_ppZagrKraj_koszty.Tekst"},
      {"17", 2, "3016", "17c", "PITB_PrzychDG.PITB_ppZagrKraj_koszty.Tekst"},
      {"25", 3, "3024", "25d", "PITB_PrzychPodatnika.PITB_ppZagrPrzychIKosztPodatnikaKraj.Tekst"},
      {"26", 2, "3024", "26c", "PITB_ppZagrPrzychIKosztPodatnikaKraj_kosztySP.Tekst"},
      {"49", 3, "3046", "49d", "PITB_ppZagrPrzychIKosztPodatnikaKraj_koszty.Tekst"},
  };
  for (const auto& p : przypadki) {
    TDataTransferItem* owner = Item(f, p.Koszty);
    ASSERT_TRUE(owner) << p.Koszty;
    ASSERT_GT(owner->SubfieldCount(), p.Pozycja) << p.Koszty;
    TDataTransferItem* dup = owner->SubField(p.Pozycja);
    EXPECT_TRUE(dup->IsDuplikat()) << p.Etykieta;
    EXPECT_EQ(dup->GetSourceItem().get(), static_cast<IDataTransferItem*>(Item(f, p.Zrodlo))) << p.Etykieta;
    EXPECT_EQ(dup->PF(), Item(f, p.Zrodlo)->PF()) << p.Etykieta;
    EXPECT_EQ(dup->UserSymbol(), QString::fromUtf8(p.Etykieta));
    EXPECT_TRUE(dup->Analytic().endsWith(QString::fromUtf8(p.KoniecId))) << dup->Analytic().toStdString();
    EXPECT_FALSE(WTabeli(dup->Analytic()));
  }
  // The boxes of the second business and the third partnership.
  EXPECT_EQ(Item(f, "13")->Analytic(),
            QStringLiteral("PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[2].PITB_RodzajDG.Tekst"));
  EXPECT_EQ(Item(f, "51")->Analytic(),
            QStringLiteral("PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_DochodPodatnika.Kwota"));
  EXPECT_EQ(Item(f, "56_1")->Analytic(), QStringLiteral("PITB.OswiadDokumPodatkArt25aUst7.Tak.Logiczny"));
}

// Section counts are registered under their patterns, again on every binding.
TEST(BindPITBTest, SectionCountsAreReadBackThroughTheIntegerList) {
  struct {
    const char* Wzorzec;
    int Liczba;
  } const wzorce[] = {
      {"cPITB.PITB.DaneDotyczaceDzialalnosciGospodarczej.%N", 2},
      {"cPITB.PITB.DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce.%N", 3},
      {"cPITO.PITO.InformacjaOObdarowanymIDarowiznie_%N", 5},
      {"cPITO.PITO.DaneIdentyfikacyjneDziecka_%N", 6},
  };
  for (const auto& w : wzorce) IntegerValuesList().Add(QString::fromUtf8(w.Wzorzec), -1);
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferPITB> b = pit->GetDataTransferPITB(kogo_podatnika, 0, true);
  TIntf<IDataTransferPITO> o = pit->GetDataTransferPITO(0, true);
  ASSERT_TRUE(Forma(b) && Forma(o));
  for (const auto& w : wzorce) {
    std::int32_t v = 0;
    ASSERT_TRUE(IntegerValuesList().Find(QString::fromUtf8(w.Wzorzec), v)) << w.Wzorzec;
    EXPECT_EQ(v, w.Liczba) << w.Wzorzec;
  }
}

// In PIT/D, PIT-2K and PIT/O every bound identifier stands in the form's
// slice with its box, and every record of the slice is bound but PIT/O's
// bare "41a" (its choice is bound under the full identifier).
TEST(BindHousingAndDeductionAnnexesTest, TheSliceIsBoundWhole) {
  TIntf<TDataTransferSet> set = Zestaw(rrMalzonkowRazem);
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  TIntf<IDataTransferPITD> d = pit->GetDataTransferPITD(0, true);
  TIntf<IDataTransferPIT2K> k = pit->GetDataTransferPIT2K(0, true);
  TIntf<IDataTransferPITO> trzymaj = pit->GetDataTransferPITO(0, true);
  SprawdzWycinek(Forma(d), "TPITD");
  SprawdzWycinek(Forma(k), "TPIT2K");
  TDataTransferForm* o = Forma(trzymaj);
  SprawdzWycinek(o, "TPITO", {QStringLiteral("UlgaNaDzieciObliczanaPrzezProgram")});
  TDataTransferItem* i41a = Item(o, "1041");
  ASSERT_TRUE(i41a);
  EXPECT_EQ(i41a->UserSymbol(), QStringLiteral("41a"));
  EXPECT_EQ(i41a->Analytic(), QStringLiteral("PITO.PITO_pp1UlgaNaDzieci.PITO_pp1UlgaNaDzieci_pod.Wyliczeniowy"));
  EXPECT_TRUE(Item(o, "1041_2"));
}

// The landed annex classes have every member their tables walk.
TEST(BindHousingAndDeductionAnnexesTest, TheLandedClassesHaveEveryMember) {
  TIntf<TDataTransferSet> set = Zestaw(rrMalzonkowRazem);
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferPITB> b = pit->GetDataTransferPITB(kogo_podatnika, 0, true);
  TIntf<IDataTransferPITD> d = pit->GetDataTransferPITD(0, true);
  TIntf<IDataTransferPIT2K> k = pit->GetDataTransferPIT2K(0, true);
  TIntf<IDataTransferPITO> o = pit->GetDataTransferPITO(0, true);
  ASSERT_TRUE(Forma(b) && Forma(d) && Forma(k) && Forma(o));
  SprawdzCzlony(Forma(b)->Form(), QStringLiteral("TPITB"));
  SprawdzCzlony(Forma(d)->Form(), QStringLiteral("TPITD"));
  SprawdzCzlony(Forma(k)->Form(), QStringLiteral("TPIT2K"));
  SprawdzCzlony(Forma(o)->Form(), QStringLiteral("TPITO"));
}

// The spouse's separation box 7a of a PIT/D hangs under the spouse's surname
// but its identifier names no person.
TEST(BindPITDTest, TheSeparationBoxIsAFieldOfTheForm) {
  TIntf<TDataTransferSet> set = Zestaw(rrMalzonkowRazem);
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  TIntf<IDataTransferPITD> trzymaj = pit->GetDataTransferPITD(0, true);
  TDataTransferForm* f = Forma(trzymaj);
  ASSERT_TRUE(f);
  TDataTransferItem* i7a = Item(f, "1007");
  ASSERT_TRUE(i7a);
  EXPECT_EQ(i7a->ParentItem(), Item(f, "7"));
  EXPECT_EQ(i7a->UserSymbol(), QStringLiteral("7a"));
  EXPECT_EQ(i7a->Analytic(), QStringLiteral("PITD.PITD_OrzeczenieSeparacji.Logiczny"));
  EXPECT_EQ(Item(f, "7")->Analytic(), QStringLiteral("PITD.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"));
}

// Numbered sub-boxes (owner x 100 + k), the children's month boxes and the
// two steps of the order: everything down to the donations, then the children.
TEST(BindPITOTest, NumberedSubBoxesMonthsAndTheTwoSteps) {
  TIntf<TDataTransferSet> set = Zestaw(rrMalzonkowRazem);
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  TIntf<IDataTransferPITO> trzymaj = pit->GetDataTransferPITO(0, true);
  TDataTransferForm* f = Forma(trzymaj);
  ASSERT_TRUE(f);
  for (int owner : {19, 20}) {
    TDataTransferItem* o = Item(f, QString::number(owner));
    ASSERT_TRUE(o);
    for (int k = 1; k <= 30; ++k) {
      TDataTransferItem* s = Item(f, QString::number(owner * 100 + k));
      ASSERT_TRUE(s) << owner * 100 + k;
      EXPECT_EQ(s->nrPola(), owner * 100 + k);
      EXPECT_EQ(s->ParentItem(), o) << owner * 100 + k;
    }
    EXPECT_EQ(Item(f, QString::number(owner * 100 + 1))->GetUserSymbol(), QStringLiteral("%1a").arg(owner));
    EXPECT_EQ(Item(f, QString::number(owner * 100 + 2))->GetUserSymbol(), QStringLiteral("%1b1").arg(owner));
    EXPECT_EQ(Item(f, QString::number(owner * 100 + 30))->GetUserSymbol(), QStringLiteral("%1s").arg(owner));
    // The box lists itself after its thirty sub-boxes.
    ASSERT_EQ(o->SubfieldCount(), 31);
    EXPECT_EQ(o->SubField(30)->PF(), o->PF());
  }
  for (int m = 1; m <= 12; ++m) {
    TDataTransferItem* i = Item(f, QStringLiteral("157_%1").arg(m));
    ASSERT_TRUE(i) << m;
    EXPECT_EQ(i->UserSymbol(), QStringLiteral("E.1.5a"));
    EXPECT_EQ(i->Analytic(), QStringLiteral("PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1]."
                                            "PITO_OdliczeniePITOsobaFizyczna.PITO_OdliczenieMiesiac.%1.Logiczny")
                                 .arg(m));
    EXPECT_EQ(Item(f, QStringLiteral("208_%1").arg(m))->UserSymbol(), QStringLiteral("E.6.6a"));
  }
  // Boxes 40 to 45 under their whole identifiers, some of one person's box
  // without the person part, two choices without a type word.
  struct {
    const char* Symbol;
    const char* Wlasciciel;
    const char* Id;
  } const calosc[] = {
      {"40", nullptr, "PITO.PITO_LiczbaDzieci.Liczba"},
      {"41", nullptr, "PITO.Podatnik.PITO_UlgaNaDzieci.Kwota"},
      {"3041", "41", "PITO.PITO_pp3UlgaNaDzieci.PITO_pp3UlgaNaDzieci_pod"},
      {"3042", "42", "PITO.PITO_pp3UlgaNaDzieci.PITO_pp3UlgaNaDzieci_mal"},
      {"1043", "43", "PITO.PITO_ppSposobObliczeniaUlgaArt27g.PITO_ppSposobObliczeniaUlgaArt27g_pod.Wyliczeniowy"},
      {"45", nullptr, "PITO.PITO_InneUlgiOdPodatku_opis.Tekst"},
  };
  for (const auto& p : calosc) {
    TDataTransferItem* i = Item(f, p.Symbol);
    ASSERT_TRUE(i) << p.Symbol;
    EXPECT_EQ(i->Analytic(), QString::fromUtf8(p.Id));
    EXPECT_EQ(i->ParentItem(), p.Wlasciciel ? Item(f, p.Wlasciciel) : nullptr) << p.Symbol;
  }
  int ostatniDar = -1;
  int pierwszeDziecko = -1;
  int poprzednieDziecko = 1;
  for (int i = 0; i < f->ItemCount(); ++i) {
    const QString& id = f->Item(i)->Analytic();
    if (id.contains(u"PITO_InformacjaOObdarowanymIDarowiznie[")) ostatniDar = i;
    const qsizetype at = id.indexOf(u"PITO_DaneIdentyfikacyjneDziecka[");
    if (at >= 0) {
      if (pierwszeDziecko < 0) pierwszeDziecko = i;
      const int dziecko = id.mid(at + 32, 1).toInt();
      EXPECT_GE(dziecko, poprzednieDziecko) << id.toStdString();
      poprzednieDziecko = dziecko;
    } else if (pierwszeDziecko >= 0) {
      ADD_FAILURE() << "a box after the children: " << id.toStdString();
    }
  }
  EXPECT_GT(ostatniDar, 0);
  EXPECT_GT(pierwszeDziecko, ostatniDar);
  EXPECT_EQ(poprzednieDziecko, 6);
}

// The child-relief choices start on "computed by the program" for a new
// PIT/O while the set initialises values, unless the annex belongs to a
// PIT-28; the spouse's only when the spouses settle jointly. The note
// exclude on boxes 41 and 42 leaves the fields' own exclude flag alone.
enum TGlowny { gPIT36, gPIT37, gPIT28 };
struct InitPITOCase {
  TGlowny Glowny;
  TDataTransfer_RodzajRozliczenia Rodzaj;
  bool Inicjuj;
  bool Podatnik;
  bool Malzonek;
};

class BindPITOInitTest : public ::testing::TestWithParam<InitPITOCase> {};

TEST_P(BindPITOInitTest, TheChildReliefChoicesStartAsTheMainFormAndKindSay) {
  const InitPITOCase& p = GetParam();
  TIntf<TDataTransferSet> set = Zestaw(p.Rodzaj, p.Inicjuj);
  TIntf<IDataTransferForm> glowny;
  TIntf<IDataTransferForm> pito;
  if (p.Glowny == gPIT28) {
    TIntf<IDataTransferPIT28> pit = set->GetPIT28(kogo_podatnika, true);
    glowny = TIntf<IDataTransferForm>(pit);
    if (pit) pito = TIntf<IDataTransferForm>(pit->GetDataTransferPITO(0, true));
  } else {
    TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, p.Glowny == gPIT36 ? rp_PIT36 : rp_PIT37);
    glowny = TIntf<IDataTransferForm>(pit);
    pito = TIntf<IDataTransferForm>(pit->GetDataTransferPITO(0, true));
  }
  TDataTransferForm* f = Forma(pito);
  ASSERT_TRUE(f);
  for (const char* s : {"1041_1", "1041_2", "1042_1", "1042_2"}) ASSERT_TRUE(Item(f, s)) << s;
  EXPECT_FALSE(Item(f, "1041_1")->GetAsBool());
  EXPECT_EQ(Item(f, "1041_2")->GetAsBool(), p.Podatnik);
  EXPECT_FALSE(Item(f, "1042_1")->GetAsBool());
  EXPECT_EQ(Item(f, "1042_2")->GetAsBool(), p.Malzonek);
  for (const char* s : {"41", "42"}) {
    EXPECT_FALSE(Item(f, s)->GetExcludeValue()) << s;
    auto* zPolem = dynamic_cast<TDataTransferItemWithPF*>(Item(f, s));
    ASSERT_TRUE(zPolem) << s;
    EXPECT_FALSE(zPolem->GetFieldExcludeValue()) << s;
  }
}

INSTANTIATE_TEST_SUITE_P(MainForms, BindPITOInitTest,
                         ::testing::Values(InitPITOCase{gPIT36, rrMalzonkowRazem, true, true, true},
                                           InitPITOCase{gPIT37, rrMalzonkowRazem, true, true, true},
                                           InitPITOCase{gPIT37, rrPodatnika, true, true, false},
                                           InitPITOCase{gPIT28, rrPodatnika, true, false, false},
                                           InitPITOCase{gPIT28, rrMalzonkowOsobno, true, false, false},
                                           InitPITOCase{gPIT37, rrMalzonkowRazem, false, false, false}));

}  // namespace

}  // namespace BindPITB_PITD_PIT2K_PITO_test
