// The lump-sum business topic and its side topics (processed products at
// 2%, the art. 21 exemption) over the real PIT-28, PIT/28A and PIT/28B.

#include "questionnaire/model/tests/ZwkOsobneTesting.h"

#include "questionnaire/model/uZwkNajem.h"
#include "questionnaire/model/uZwkOsobaKorzystaZeZwolnieniaArt21Ryczalt.h"
#include "questionnaire/model/uZwkRyczalt.h"
#include "questionnaire/model/uZwkSprzPrzetProdRosZwierz.h"
#include "questionnaire/model/uZwkZaliczkiInne.h"

namespace uZwkRyczalt_test {

using namespace zwk_osobne_test;

// A PIT/28B holds two partnership sections with the same boxes in both. A full box path is one of
// these prefixes, a dot and the box's path within the section.
const QString kSekcja1 = QStringLiteral("PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki1");
const QString kSekcja2 = QStringLiteral("PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki2");

// Items are entered through the topic collections and the results are read from the PIT-28 annexes
// of one person. The tests that go the other way fill the forms first and attach afterwards.
class RyczaltTest : public OsobneTest {
 protected:
  TDzialGospRyczaltCol* DG() const { return dynamic_cast<TDzialGospRyczaltCol*>(root->GetDGRyczalt().get()); }
  TSprzPrzetProdRosZwierzRyczaltCol* Prod() const {
    return dynamic_cast<TSprzPrzetProdRosZwierzRyczaltCol*>(root->GetSprzPrzetProdRosZwierzRyczal().get());
  }
  TOsobaKorzystaZeZwolnieniaArt21RyczaltCol* Art21() const {
    return dynamic_cast<TOsobaKorzystaZeZwolnieniaArt21RyczaltCol*>(root->GetZwolnienieRyczalt().get());
  }
  // The form of business is chosen before the texts are typed, because a change of form clears and
  // disables fields that belong to the other form.
  TDzialGospRyczalt* Jednoosobowa(TKogoDane k, bool pPolska, const char* pRodzaj, const char* pMiejsce) {
    auto* item = dynamic_cast<TDzialGospRyczalt*>(DG()->Add(k, pPolska).get());
    item->DzialalnoscJednoosobowa->SetValue(true);
    item->RodzajDzialal->SetAsVariant(QString::fromUtf8(pRodzaj));
    item->MiejsceDzialal->SetAsVariant(QString::fromUtf8(pMiejsce));
    return item;
  }
  // A null name or NIP leaves that field untouched, which lets a test build a partnership that has
  // no name at all.
  TDzialGospRyczalt* Spolka(TKogoDane k, const char* pNazwa, const char* pNip) {
    auto* item = dynamic_cast<TDzialGospRyczalt*>(DG()->Add(k, true).get());
    item->DzialalnoscSpolka->SetValue(true);
    if (pNazwa) item->NazwaSpolki->SetAsVariant(QString::fromUtf8(pNazwa));
    if (pNip) item->NipSpolki->SetAsVariant(QString::fromUtf8(pNip));
    return item;
  }
  // A and B collect the annexes of the person's own PIT-28. The tests index the result, so they
  // assert its size first.
  std::vector<TFormularz*> A(TKogoDane k) const { return Zalaczniki<THPIT28A>(Zeznanie<THPIT28>(k)); }
  std::vector<TFormularz*> B(TKogoDane k) const { return Zalaczniki<THPIT28B>(Zeznanie<THPIT28>(k)); }
};

// --- rates and columns --------------------------------------------------------------------------------

struct TStawkaCase {
  const char* name;
  int stawka;       // index into the item's groups
  int kolumna;      // 0 BezZwolnienia, 1 ZeZwolnieniem, 2 Art17
  bool polska;
  const char* a;    // the PIT/28A box
  const char* bSp;  // the PIT/28B partnership box (below a section)
  const char* bPod; // the PIT/28B taxpayer box
};

class RyczaltStawkaTest : public RyczaltTest, public ::testing::WithParamInterface<TStawkaCase> {};

TEST_P(RyczaltStawkaTest, EachColumnOfEachRateLandsInItsBox) {
  const TStawkaCase& c = GetParam();
  Attach(rrPodatnika);
  TDzialGospRyczalt* j = Jednoosobowa(kdPod, c.polska, "Handel", "Kraków");
  // The column index picks the same field that other tests reach by name. In the R55Pp2Zg case,
  // rate 1 and column 1 of a foreign item lead to the box whose path ends in
  // pp2PrzychDG55Zagranica.
  j->Podatnik[static_cast<std::size_t>(c.stawka)]->Kolumny()[static_cast<std::size_t>(c.kolumna)]->SetAsVariant(Zl(1234));
  // A second item is needed because one item is either a sole business or a partnership, and the
  // two forms write to different annexes.
  auto* s = dynamic_cast<TDzialGospRyczalt*>(DG()->Add(kdPod, c.polska).get());
  s->DzialalnoscSpolka->SetValue(true);
  s->NazwaSpolki->SetAsVariant(QStringLiteral("Spółka"));
  s->UdzialPodatnika->SetAsVariant(QVariant(50.0));
  s->Spolka[static_cast<std::size_t>(c.stawka)]->Kolumny()[static_cast<std::size_t>(c.kolumna)]->SetAsVariant(Zl(2000));
  // The partnership amount has to be there first, since a taxpayer amount without one is cleared.
  // Half of 2000 would be 1000, so the 900 expected below shows that the typed figure is kept.
  s->Podatnik[static_cast<std::size_t>(c.stawka)]->Kolumny()[static_cast<std::size_t>(c.kolumna)]->SetAsVariant(Zl(900));
  const std::vector<TFormularz*> a = A(kdPod);
  const std::vector<TFormularz*> b = B(kdPod);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  // The three amounts differ, so a value that lands in a box meant for another one fails the
  // check.
  EXPECT_EQ(Kwota(a[0], QString::fromLatin1(c.a)), Kw(1234));
  EXPECT_EQ(Kwota(b[0], kSekcja1 + u'.' + QString::fromLatin1(c.bSp)), Kw(2000));
  EXPECT_EQ(Kwota(b[0], kSekcja1 + u'.' + QString::fromLatin1(c.bPod)), Kw(900));
  EXPECT_EQ(Tekst(a[0], "PIT28A_Rodzaj"), QStringLiteral("Handel"));
  EXPECT_EQ(Tekst(a[0], "PIT28A_MiejsceProwadzenia"), QString::fromUtf8("Kraków"));
  EXPECT_EQ(Tekst(b[0], kSekcja1 + ".PIT28B_NazwaSpolki"), QString::fromUtf8("Spółka"));
}

// Rate indexes 0 to 5 each occur at least once, and every column occurs in two or more rows.
// Column 0 maps to the pp1 boxes and column 1 to the pp2 boxes, while column 2 has box groups of
// its own with art17 in the name.
INSTANTIATE_TEST_SUITE_P(
    Rates, RyczaltStawkaTest,
    ::testing::Values(
        TStawkaCase{"R3Pp1Pl", 0, 0, true, "PIT28A_PrzychDG30.PIT28A_pp1PrzychDG30Polska",
                    "PIT28B_Przych30.PIT28B_pp1Przych30Polska", "PIT28B_PrzychPodatnika30.PIT28B_pp1PrzychPodatnika30Polska"},
        TStawkaCase{"R55Pp2Zg", 1, 1, false, "PIT28A_PrzychDG55.PIT28A_pp2PrzychDG55Zagranica",
                    "PIT28B_Przych55.PIT28B_pp2Przych55Zagranica",
                    "PIT28B_PrzychPodatnika55.PIT28B_pp2PrzychPodatnika55Zagranica"},
        TStawkaCase{"R85Art17Pl", 2, 2, true, "PIT28A_Przych85art17.PIT28A_ppPrzych85art17DGPolska",
                    "PIT28B_Przych85art17.PIT28B_ppPrzych85art17Polska",
                    "PIT28B_PrzychPodatnika85art17.PIT28B_ppPrzychPodatnika85art17Polska"},
        TStawkaCase{"R85Art17Zg", 2, 2, false, "PIT28A_Przych85art17.PIT28A_ppPrzych85art17DGZagranica",
                    "PIT28B_Przych85art17.PIT28B_ppPrzych85art17Zagranica",
                    "PIT28B_PrzychPodatnika85art17.PIT28B_ppPrzychPodatnika85art17Zagranica"},
        TStawkaCase{"R10Pp1Zg", 3, 0, false, "PIT28A_PrzychDG100.PIT28A_pp1PrzychDG100Zagranica",
                    "PIT28B_Przych100.PIT28B_pp1Przych100Zagranica",
                    "PIT28B_PrzychPodatnika100.PIT28B_pp1PrzychPodatnika100Zagranica"},
        TStawkaCase{"R17Art17Zg", 4, 2, false, "PIT28A_Przych170art17.PIT28A_ppPrzych170art17Zagranica",
                    "PIT28B_Przych170art17.PIT28B_ppPrzych170art17Zagranica",
                    "PIT28B_PrzychPodatnika170art17.PIT28B_ppPrzychPodatnika170art17Zagranica"},
        TStawkaCase{"R20Pp2Pl", 5, 1, true, "PIT28A_PrzychDG200.PIT28A_pp2PrzychDG200Polska",
                    "PIT28B_Przych200.PIT28B_pp2Przych200Polska",
                    "PIT28B_PrzychPodatnika200.PIT28B_pp2PrzychPodatnika200Polska"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the settlement kinds -----------------------------------------------------------------------------

struct TRodzajCase {
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  TKogoDane kogo;
  // The reply queued for the conversion question. Rows that expect no question carry crdAnuluj,
  // which should then stay unused.
  TConvertRozliczenieDialog odpowiedz;
  TDataTransfer_RodzajRozliczenia wynik;
  // How many conversion questions the whole entry may raise. It also guards against asking twice,
  // because one answer is queued and the count must match exactly.
  std::size_t pytania;
};

class RyczaltRodzajTest : public RyczaltTest, public ::testing::WithParamInterface<TRodzajCase> {};

TEST_P(RyczaltRodzajTest, ABusinessItemGoesOnThePersonsOwnPIT28AfterTheKindTheItemNeeds) {
  const TRodzajCase& c = GetParam();
  zwk_test::TFakeConversion conversion;
  Attach(c.kind);
  // The answer is queued before Add so that it is ready whenever the question comes up.
  Dialogs().Answers.push_back(c.odpowiedz);
  auto* item = dynamic_cast<TDzialGospRyczalt*>(DG()->Add(c.kogo, true).get());
  ASSERT_NE(item, nullptr);
  item->DzialalnoscJednoosobowa->SetValue(true);
  // Index 4 is the 17% group, hence the PrzychDG170 box below. A sole business types its revenue
  // straight into the Podatnik group and needs no partnership amount.
  item->Podatnik[4]->BezZwolnienia->SetAsVariant(Zl(700));
  EXPECT_EQ(Dialogs().Convert.size(), c.pytania);
  EXPECT_EQ(Rodzaj(), c.wynik);
  const std::vector<TFormularz*> a = A(c.kogo);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(Kwota(a[0], "PIT28A_PrzychDG170.PIT28A_pp1PrzychDG170Polska"), Kw(700));
  // Even when the settlement has become a separate one for two people, the person without a
  // lump-sum item must not receive a PIT-28.
  EXPECT_EQ(Zeznanie<THPIT28>(zwk::Drugi(c.kogo)), nullptr);
}

// A joint settlement has to become separate and a single parent's an individual one. A spouse's
// item in an individual settlement also leads to separate filing. Individual filing by the
// taxpayer and separate filing already fit, so they raise no question.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RyczaltRodzajTest,
    ::testing::Values(TRodzajCase{"Individual", rrPodatnika, kdPod, crdAnuluj, rrPodatnika, 0},
                      TRodzajCase{"SingleParent", rrOsobySamotnieWychowujacejDziecko, kdPod, crdOk, rrPodatnika, 1},
                      TRodzajCase{"JointTaxpayer", rrMalzonkowRazem, kdPod, crdOsobne, rrMalzonkowOsobno, 1},
                      TRodzajCase{"JointSpouse", rrMalzonkowRazem, kdMal, crdOsobne, rrMalzonkowOsobno, 1},
                      TRodzajCase{"IndividualSpouse", rrPodatnika, kdMal, crdOsobne, rrMalzonkowOsobno, 1},
                      TRodzajCase{"SeparateTaxpayer", rrMalzonkowOsobno, kdPod, crdAnuluj, rrMalzonkowOsobno, 0},
                      TRodzajCase{"SeparateSpouse", rrMalzonkowOsobno, kdMal, crdAnuluj, rrMalzonkowOsobno, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class RyczaltOsobaTest : public RyczaltTest, public ::testing::WithParamInterface<TOsoba> {};

TEST_P(RyczaltOsobaTest, ProcessedProductsAndLumpSumRentGoOnThePersonsOwnPIT28) {
  const TOsoba& c = GetParam();
  zwk_test::TFakeConversion conversion;
  Attach(c.kind);
  // Processed products ask for separate filing of a joint settlement and
  // for the individual one of a single parent; lump-sum rent asks nothing.
  Dialogs().Answers.push_back(c.kind == rrMalzonkowRazem ? crdOsobne : crdOk);
  TIntf<ISprzPrzetProdRosZwierzRyczalt> p = Prod()->AddPolska(c.kogo);
  ASSERT_NE(p, nullptr);
  Wpisz(p->GetRodzajDzialalnosci(), "Przetwórstwo");
  Wpisz(p->GetPrzychod(), 300);
  TIntf<INajemRyczalt> n = dynamic_cast<TNajemRyczaltCol*>(root->GetNajemRyczalt().get())->AddPolska(c.kogo);
  ASSERT_NE(n, nullptr);
  Wpisz(n->GetRodzajDzialalnosci(), "Najem");
  Wpisz(n->GetPrzychod(), 400);
  // The expected kind follows from the answer queued above: joint ends as separate, single parent
  // as individual, and other kinds stay as they were.
  const TDataTransfer_RodzajRozliczenia wynik = c.kind == rrMalzonkowRazem                    ? rrMalzonkowOsobno
                                                : c.kind == rrOsobySamotnieWychowujacejDziecko ? rrPodatnika
                                                                                               : c.kind;
  EXPECT_EQ(Rodzaj(), wynik);
  // Products were entered first and rent second, so the order checked below cannot come from the
  // order of entry.
  const std::vector<TFormularz*> a = A(c.kogo);
  ASSERT_EQ(a.size(), 2u);
  // Rent writes before processed products: its annex comes first.
  EXPECT_EQ(Tekst(a[0], "PIT28A_Rodzaj"), QStringLiteral("Najem"));
  EXPECT_EQ(Kwota(a[0], "PIT28A_PrzychNajem85.PIT28A_ppPrzychNajem85Polska"), Kw(400));
  EXPECT_EQ(Kwota(a[1], "PIT28A_PrzychSprzedProdRosliZwierz20.PIT28A_ppPrzychSprzedProdRosliZwierz20Polska"), Kw(300));
  EXPECT_EQ(Zeznanie<THPIT28>(zwk::Drugi(c.kogo)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RyczaltOsobaTest, ::testing::ValuesIn(WszystkieOsoby()), NazwaOsoby);

// --- annexes and sections -----------------------------------------------------------------------------

TEST_F(RyczaltTest, ADomesticAndAForeignItemOfOneBusinessShareAnAnnexAnotherKindGetsItsOwn) {
  Attach(rrPodatnika);
  // The first two items agree in kind and place and differ only in domestic or foreign, which have
  // separate boxes. The third has the same place but another kind, and that alone is enough for a
  // new annex.
  Jednoosobowa(kdPod, true, "Usługi", "Gdańsk")->Podatnik[0]->BezZwolnienia->SetAsVariant(Zl(10));
  Jednoosobowa(kdPod, false, "Usługi", "Gdańsk")->Podatnik[0]->BezZwolnienia->SetAsVariant(Zl(20));
  Jednoosobowa(kdPod, true, "Handel", "Gdańsk")->Podatnik[0]->BezZwolnienia->SetAsVariant(Zl(30));
  const std::vector<TFormularz*> a = A(kdPod);
  ASSERT_EQ(a.size(), 2u);
  // The 10 and the 20 stand side by side in the first annex, so sharing it must not let one item
  // overwrite the other's box.
  EXPECT_EQ(Kwota(a[0], "PIT28A_PrzychDG30.PIT28A_pp1PrzychDG30Polska"), Kw(10));
  EXPECT_EQ(Kwota(a[0], "PIT28A_PrzychDG30.PIT28A_pp1PrzychDG30Zagranica"), Kw(20));
  EXPECT_EQ(Tekst(a[1], "PIT28A_Rodzaj"), QStringLiteral("Handel"));
  EXPECT_EQ(Kwota(a[1], "PIT28A_PrzychDG30.PIT28A_pp1PrzychDG30Polska"), Kw(30));
}

TEST_F(RyczaltTest, AnEmptySoleItemStillMakesThePIT28AndAPIT28A) {
  Attach(rrMalzonkowOsobno);
  auto* item = dynamic_cast<TDzialGospRyczalt*>(DG()->Add(kdMal, true).get());
  ASSERT_NE(item, nullptr);
  // An item whose form of business is not chosen yet must not create a return.
  EXPECT_EQ(Zeznanie<THPIT28>(kdMal), nullptr);
  // Ticking the form is the single change between the two checks, with no amount or text entered,
  // so the choice itself creates the PIT-28 and its annex.
  item->DzialalnoscJednoosobowa->SetValue(true);
  EXPECT_EQ(A(kdMal).size(), 1u);
  EXPECT_EQ(Zeznanie<THPIT28>(kdPod), nullptr);
}

// A null entry in nazwy goes through Spolka as a missing name, so that item is told apart from the
// others by its amount alone.
struct TSekcjeCase {
  const char* name;
  std::vector<const char*> nazwy;  // nullptr: no name
};

class RyczaltSekcjeTest : public RyczaltTest, public ::testing::WithParamInterface<TSekcjeCase> {};

TEST_P(RyczaltSekcjeTest, ThreePartnershipsFillTwoAnnexesWithoutSharingASection) {
  // An item with no name matches the free second section of the first
  // annex; the running count then named that section again for the next
  // item, whose data replaced the first one's.
  Attach(rrPodatnika);
  std::int64_t kwota = 100;
  // The counter grows before it is used, so the three items get 200, 300 and 400 in the order of
  // entry.
  for (const char* n : GetParam().nazwy) Spolka(kdPod, n, nullptr)->Spolka[0]->BezZwolnienia->SetAsVariant(Zl(kwota += 100));
  const std::vector<TFormularz*> b = B(kdPod);
  ASSERT_EQ(b.size(), 2u);
  std::vector<KwotaPola> kwoty;
  // Reads section 1 and then section 2 of each annex, which gives four values in the order the
  // partnerships should fill them.
  for (TFormularz* f : b) {
    for (const QString& s : {kSekcja1, kSekcja2}) kwoty.push_back(Kwota(f, s + ".PIT28B_Przych30.PIT28B_pp1Przych30Polska"));
  }
  // 200 and 300 fill the first annex, 400 opens the second, and the last section stays empty. The
  // unnamed item must give the same layout as the named ones.
  EXPECT_EQ(kwoty, (std::vector<KwotaPola>{Kw(200), Kw(300), Kw(400), KwotaPola()}));
}

INSTANTIATE_TEST_SUITE_P(Names, RyczaltSekcjeTest,
                         ::testing::Values(TSekcjeCase{"AllNamed", {"A", "B", "C"}},
                                           TSekcjeCase{"UnnamedInTheMiddle", {"A", nullptr, "C"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the switching rules ------------------------------------------------------------------------------

TEST_F(RyczaltTest, TheFormSwitchesClearWhatTheOtherFormAsked) {
  Attach(rrPodatnika);
  auto* item = dynamic_cast<TDzialGospRyczalt*>(DG()->Add(kdPod, true).get());
  item->DzialalnoscSpolka->SetValue(true);
  item->NazwaSpolki->SetAsVariant(QStringLiteral("X"));
  // The partnership amount goes in first so that the taxpayer's 3 in the same group is accepted.
  // Group 2 below has no such amount and shows the opposite.
  item->Spolka[1]->ZeZwolnieniem->SetAsVariant(Zl(5));
  item->Podatnik[1]->ZeZwolnieniem->SetAsVariant(Zl(3));
  item->Podatnik[2]->Art17->SetAsVariant(Zl(4));  // no partnership amount: cleared
  EXPECT_FALSE(item->Podatnik[2]->Art17->AsVariant().isValid());
  EXPECT_FALSE(item->RodzajDzialal->Enabled());
  // Choosing one form unticks the other, so the two switches exclude each other. The partnership's
  // name and amounts are emptied, the name is disabled and the kind of activity becomes available.
  item->DzialalnoscJednoosobowa->SetValue(true);
  EXPECT_FALSE(item->DzialalnoscSpolka->Value());
  EXPECT_FALSE(item->NazwaSpolki->AsVariant().isValid());
  EXPECT_FALSE(item->NazwaSpolki->Enabled());
  EXPECT_FALSE(item->Spolka[1]->ZeZwolnieniem->AsVariant().isValid());
  // Both forms use the Podatnik groups, so the taxpayer's amounts are cleared on a switch in
  // either direction. An amount typed for a partnership must not turn up as sole business revenue.
  EXPECT_FALSE(item->Podatnik[1]->ZeZwolnieniem->AsVariant().isValid());
  EXPECT_TRUE(item->RodzajDzialal->Enabled());
  // Fresh sole business values are entered here so that the switch back to a partnership has
  // something to clear.
  item->RodzajDzialal->SetAsVariant(QStringLiteral("Handel"));
  item->Podatnik[1]->ZeZwolnieniem->SetAsVariant(Zl(8));
  item->DzialalnoscSpolka->SetValue(true);
  EXPECT_FALSE(item->DzialalnoscJednoosobowa->Value());
  EXPECT_FALSE(item->RodzajDzialal->AsVariant().isValid());
  EXPECT_FALSE(item->Podatnik[1]->ZeZwolnieniem->AsVariant().isValid());
}

// --- reading the forms, votes, messages ---------------------------------------------------------------

TEST_F(RyczaltTest, AnnexesWithBusinessRevenueRebuildItemsAndRentOrTwoPercentOnesDoNot) {
  // The forms are filled before Attach, because the items are rebuilt from them at that point.
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPIT28> ref = set->GetPIT28(kogo_podatnika, true);
  // Gets from the interface to the concrete form behind it, whose boxes can then be set by path.
  auto form = [](const TIntf<IDataTransferForm>& f) { return dynamic_cast<TDataTransferForm*>(f.get())->Form(); };
  TIntf<IDataTransferPIT28A> a0 = ref->GetDataTransferPIT28A(0, true);
  TIntf<IDataTransferPIT28A> a1 = ref->GetDataTransferPIT28A(1, true);
  TIntf<IDataTransferPIT28A> a2 = ref->GetDataTransferPIT28A(2, true);
  TIntf<IDataTransferPIT28B> b0 = ref->GetDataTransferPIT28B(0, true);
  zwk::Pole(form(a0), "PIT28A_Rodzaj")->SetAsText(QStringLiteral("Handel"));
  // The 10% group has index 3 and pp2 is the column with exemption, so this 11 should come back in
  // Podatnik[3]->ZeZwolnieniem of a domestic item.
  dynamic_cast<TPFKwotowe*>(zwk::Pole(form(a0), "PIT28A_PrzychDG100.PIT28A_pp2PrzychDG100Polska"))->SetValue(Kw(11).value());
  // A foreign amount on the same annex as a domestic one. An item is either domestic or foreign,
  // so this single annex has to yield two items.
  dynamic_cast<TPFKwotowe*>(zwk::Pole(form(a0), "PIT28A_Przych200art17.PIT28A_ppPrzych200art17Zagranica"))->SetValue(Kw(22).value());
  dynamic_cast<TPFKwotowe*>(zwk::Pole(form(a1), "PIT28A_PrzychNajem85.PIT28A_ppPrzychNajem85Polska"))->SetValue(Kw(33).value());
  // This path differs from the Przych200art17 path above by one zero. It is a box of the processed
  // products topic, so no business item may come from it.
  dynamic_cast<TPFKwotowe*>(zwk::Pole(form(a2), "PIT28A_Przych20art17.PIT28A_ppPrzych20art17Polska"))->SetValue(Kw(44).value());
  // Only the second section is filled, so the reader must not stop at an empty first one.
  zwk::Pole(form(b0), kSekcja2 + ".PIT28B_NazwaSpolki")->SetAsText(QStringLiteral("Spółka B"));
  dynamic_cast<TPFKwotowe*>(zwk::Pole(form(b0), kSekcja2 + ".PIT28B_Przych55.PIT28B_pp1Przych55Zagranica"))->SetValue(Kw(55).value());
  Attach(set);
  // Two items come from the first PIT/28A and one from the PIT/28B section, while the rent annex
  // and the 2% annex add none. The checks below rely on the order domestic, foreign, partnership.
  ASSERT_EQ(DG()->ItemCount(), 3);
  TDzialGospRyczalt* pl = DG()->Item(0);
  TDzialGospRyczalt* zg = DG()->Item(1);
  TDzialGospRyczalt* sp = DG()->Item(2);
  EXPECT_TRUE(pl->Polska() && pl->DzialalnoscJednoosobowa->Value());
  EXPECT_EQ(Kw(pl->Podatnik[3]->ZeZwolnieniem->AsVariant()), Kw(11));
  EXPECT_EQ(pl->RodzajDzialal->AsVariant().toString(), QStringLiteral("Handel"));
  EXPECT_FALSE(zg->Polska());
  EXPECT_EQ(Kw(zg->Podatnik[5]->Art17->AsVariant()), Kw(22));
  EXPECT_TRUE(sp->DzialalnoscSpolka->Value());
  EXPECT_FALSE(sp->Polska());
  EXPECT_EQ(Kw(sp->Spolka[1]->BezZwolnienia->AsVariant()), Kw(55));
  EXPECT_EQ(sp->NazwaSpolki->AsVariant().toString(), QString::fromUtf8("Spółka B"));
}

// wartosc is the kind proposed to the topic and glos the kind it must answer with.
struct TGlosCase {
  const char* name;
  TKogoDane kogo;
  TEnumRodzajRozliczenia wartosc;
  TEnumRodzajRozliczenia glos;
};

class RyczaltGlosTest : public RyczaltTest, public ::testing::WithParamInterface<TGlosCase> {};

TEST_P(RyczaltGlosTest, LumpSumItemsVoteForReturnsOfTheirOwn) {
  const TGlosCase& c = GetParam();
  Attach(rrMalzonkowOsobno);
  // One topic gets a domestic item and the other a foreign one, and both must vote alike. The
  // items hold no data, so their presence is enough for the vote.
  DG()->Add(c.kogo, true);
  Prod()->AddZagranica(c.kogo);
  EXPECT_EQ(DG()->RequiredRodzajRozliczenia(c.wartosc), c.glos);
  EXPECT_EQ(Prod()->RequiredRodzajRozliczenia(c.wartosc), c.glos);
}

// A spouse's item turns both individual and joint filing into separate filing. A taxpayer's item
// turns joint into separate and single parent into individual, and it leaves individual filing as
// it is.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RyczaltGlosTest,
    ::testing::Values(TGlosCase{"SpouseIndividual", kdMal, rroPodatnika, rroMalzonkowOsobno},
                      TGlosCase{"SpouseJoint", kdMal, rroMalzonkowRazem, rroMalzonkowOsobno},
                      TGlosCase{"TaxpayerJoint", kdPod, rroMalzonkowRazem, rroMalzonkowOsobno},
                      TGlosCase{"TaxpayerSingleParent", kdPod, rroOsobySamotnieWychowujacejDziecko, rroPodatnika},
                      TGlosCase{"TaxpayerIndividual", kdPod, rroPodatnika, rroPodatnika}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RyczaltTest, TheBusinessMessages) {
  Attach(rrMalzonkowOsobno, true);
  auto* bez = dynamic_cast<TDzialGospRyczalt*>(DG()->Add(kdMal, true).get());
  // The item has a kind of activity but neither switch is ticked, which is what the first message
  // is about.
  bez->RodzajDzialal->SetAsVariant(QStringLiteral("Handel"));
  EXPECT_TRUE(Komunikat(bez->DzialalnoscJednoosobowa, QStringLiteral("Nie wybrano formy działalności gospodarczej.")));
  TDzialGospRyczalt* j = Jednoosobowa(kdPod, true, "Handel", "Łódź");
  const QString brak =
      QStringLiteral("Nie podano kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00 w odpowiednim polu.");
  EXPECT_TRUE(Komunikat(j->Podatnik[0]->BezZwolnienia, brak));
  // Zero is a valid answer. Typed in another rate group and column, it still removes the message,
  // which means the check looks across the item's amounts although it reports on the first one.
  j->Podatnik[4]->Art17->SetAsVariant(Zl(0));
  EXPECT_FALSE(Komunikat(j->Podatnik[0]->BezZwolnienia, brak));
  TIntf<ISprzPrzetProdRosZwierzRyczalt> prod = Prod()->AddZagranica(kdMal);
  Wpisz(prod->GetRodzajDzialalnosci(), "Przetwórstwo");
  EXPECT_TRUE(Komunikat(dynamic_cast<TZezNode*>(prod->GetPrzychod().get()), brak));
  MalzonekZmarl();
  j->Podatnik[4]->Art17->SetAsVariant(Zl(1));
  // The message about the deceased sits on the item itself, so it appears even though neither of
  // the spouse's items has an amount. The taxpayer's item must stay without it.
  EXPECT_TRUE(Komunikat(dynamic_cast<TZezNode*>(prod.get()), KomunikatZmarly()));
  EXPECT_TRUE(Komunikat(bez, KomunikatZmarly()));
  EXPECT_FALSE(Komunikat(j, KomunikatZmarly()));
}

// --- processed products at 2% -------------------------------------------------------------------------

TEST_F(RyczaltTest, ProcessedProductsOfOneKindShareAnAnnexAndAnEmptyItemMakesNothing) {
  Attach(rrPodatnika);
  TIntf<ISprzPrzetProdRosZwierzRyczalt> p = Prod()->AddPolska(kdPod);
  // Unlike a sole business with its form ticked, an empty products item does not create a return.
  EXPECT_EQ(Zeznanie<THPIT28>(kdPod), nullptr);
  Wpisz(p->GetRodzajDzialalnosci(), "Przetwórstwo");
  Wpisz(p->GetPrzychod(), 100);
  TIntf<ISprzPrzetProdRosZwierzRyczalt> z = Prod()->AddZagranica(kdPod);
  Wpisz(z->GetRodzajDzialalnosci(), "Przetwórstwo");
  Wpisz(z->GetPrzychodArt17(), 200);
  const std::vector<TFormularz*> a = A(kdPod);
  // Both items name the same kind of activity, so they share one annex. The domestic 100 and the
  // foreign art. 17 revenue of 200 have boxes of their own and do not collide.
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(Kwota(a[0], "PIT28A_PrzychSprzedProdRosliZwierz20.PIT28A_ppPrzychSprzedProdRosliZwierz20Polska"), Kw(100));
  EXPECT_EQ(Kwota(a[0], "PIT28A_Przych20art17.PIT28A_ppPrzych20art17Zagranica"), Kw(200));
}

TEST_F(RyczaltTest, A2PercentAnnexRebuildsOneItemPerColumn) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPIT28> ref = set->GetPIT28(kogo_podatnika, true);
  TIntf<IDataTransferPIT28A> a0 = ref->GetDataTransferPIT28A(0, true);
  TFormularz* f = dynamic_cast<TDataTransferForm*>(a0.get())->Form();
  // The common beginning of two box paths, completed below with Polska or Zagranica.
  const QString w = QStringLiteral("PIT28A_PrzychSprzedProdRosliZwierz20.PIT28A_ppPrzychSprzedProdRosliZwierz20");
  dynamic_cast<TPFKwotowe*>(zwk::Pole(f, w + "Polska"))->SetValue(Kw(1).value());
  dynamic_cast<TPFKwotowe*>(zwk::Pole(f, w + "Zagranica"))->SetValue(Kw(2).value());
  Attach(set);
  // One annex with a domestic and a foreign amount comes back as two items, the domestic one
  // first.
  ASSERT_EQ(Prod()->ItemCount(), 2);
  EXPECT_TRUE(Prod()->Item(0)->Polska());
  EXPECT_FALSE(Prod()->Item(1)->Polska());
  EXPECT_EQ(Kw(Prod()->Item(1)->Przychod->AsVariant()), Kw(2));
  // The business topic reads the same annex and must leave these boxes alone, otherwise the
  // revenue would be entered twice.
  EXPECT_EQ(DG()->ItemCount(), 0);
}

// --- the art. 21 exemption ----------------------------------------------------------------------------

TEST_F(RyczaltTest, TheExemptionItemIsOnePerPersonAndItsAnswersAreTheChoicesOptions) {
  Attach(rrMalzonkowOsobno);
  TIntf<IOsobaKorzystaZeZwolnieniaArt21Ryczalt> a = Art21()->Add(kdPod);
  // Adding the same person again returns the item that is already there.
  EXPECT_EQ(Art21()->Add(kdPod), a);
  // No answer and no lump-sum data: no PIT-28.
  EXPECT_EQ(Zeznanie<THPIT28>(kdPod), nullptr);
  // One ticked answer is enough to make the PIT-28, even with no lump-sum revenue. The option is
  // then found by its own path below the choice field.
  Zaznacz(a->GetTakOdCzesciPrzychodow());
  TFormularz* pit28 = Formularz<THPIT28>(kdPod);
  ASSERT_NE(pit28, nullptr);
  auto* opcja = zwk::Pole(pit28, "PIT28_CzyZwolnienie.TakKorzystZwolnienieOdCzesciPrzychPrzyRyczal");
  ASSERT_NE(opcja, nullptr);
  EXPECT_TRUE(opcja->GetAsVariant().toBool());
  for (const QString& p : TOsobaKorzystaZeZwolnieniaArt21RyczaltCol::Sciezki()) {
    EXPECT_NE(zwk::Pole(pit28, p), nullptr) << p.toStdString();
  }
  TIntf<IOsobaKorzystaZeZwolnieniaArt21Ryczalt> m = Art21()->Add(kdMal);
  EXPECT_EQ(Art21()->ItemCount(), 2);
  // The spouse's item has no answer yet, so it does not influence the vote. Once answered, it
  // turns individual filing into joint filing, while separate filing is accepted as it stands.
  EXPECT_EQ(Art21()->RequiredRodzajRozliczenia(rroPodatnika), rroPodatnika);
  Zaznacz(m->GetTakOdCalosciPrzychodow());
  EXPECT_EQ(Art21()->RequiredRodzajRozliczenia(rroPodatnika), rroMalzonkowRazem);
  EXPECT_EQ(Art21()->RequiredRodzajRozliczenia(rroMalzonkowOsobno), rroMalzonkowOsobno);
}

TEST_F(RyczaltTest, TheSpousesExemptionItemStaysWhileTheSpouseHasALumpSumBusiness) {
  Attach(rrMalzonkowOsobno);
  // The test creates just the business item and ticks its form. It does not add the exemption item
  // that it looks up next.
  Zaznacz(DG()->Add(kdMal, true)->GetDzialalnoscJednoosobowa());
  // The root adds the exemption item of a person with lump-sum modules.
  TOsobaKorzystaZeZwolnieniaArt21Ryczalt* item = Art21()->ItemOfKogo(kdMal);
  ASSERT_NE(item, nullptr);
  item->Delete();
  // The same pointer must still be found, which shows that the deletion was refused and not
  // followed by the creation of a replacement.
  EXPECT_EQ(Art21()->ItemOfKogo(kdMal), item);
  ASSERT_EQ(Dialogs().Infos.size(), 1);
  EXPECT_EQ(Dialogs().Infos[0], QStringLiteral("Nie można usunąć modułu \"Dodatkowe informacje ryczałt małżonka\" - "
                                               "podanie tych danych jest wymagane jak istnieją inne moduły ryczałtowe."));
  // With the business gone, nothing requires the exemption item any more. It is still in place at
  // this point, because removing the business does not remove it, and now its own Delete succeeds.
  DG()->DeleteAt(0);
  Art21()->ItemOfKogo(kdMal)->Delete();
  EXPECT_EQ(Art21()->ItemOfKogo(kdMal), nullptr);
}

TEST_F(RyczaltTest, AnExemptionItemWithoutAnswerJoinsAPIT28ThatLumpSumRentNeeds) {
  Attach(rrPodatnika);
  TIntf<INajemRyczalt> n = dynamic_cast<TNajemRyczaltCol*>(root->GetNajemRyczalt().get())->AddPolska(kdPod);
  // Rent brings in both the PIT-28 and the exemption item, although the test adds neither. This is
  // the counterpart of the test where an unanswered item alone makes no return.
  Wpisz(n->GetPrzychod(), 500);
  ASSERT_NE(Art21()->ItemOfKogo(kdPod), nullptr);
  TFormularz* pit28 = Formularz<THPIT28>(kdPod);
  ASSERT_NE(pit28, nullptr);
  Zaznacz(Art21()->ItemOfKogo(kdPod)->GetNie());
  // The form is looked up again after the answer, so the check does not depend on the earlier
  // pointer still being the current form.
  EXPECT_TRUE(zwk::Pole(Formularz<THPIT28>(kdPod), "PIT28_CzyZwolnienie.NieKorzystZwolnieniePrzychPrzyRyczal")
                  ->GetAsVariant()
                  .toBool());
}

// --- the member paths ---------------------------------------------------------------------------------

TEST_F(RyczaltTest, EveryMemberPathNamesABoxOfTheRealAnnexes) {
  // No data is entered, because the test asks only whether the paths exist in the structure of the
  // created forms. A mistyped path would resolve to null and is printed by the failure message.
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPIT28> ref = set->GetPIT28(kogo_podatnika, true);
  TIntf<IDataTransferPIT28A> a0 = ref->GetDataTransferPIT28A(0, true);
  TIntf<IDataTransferPIT28B> b0 = ref->GetDataTransferPIT28B(0, true);
  TFormularz* a = dynamic_cast<TDataTransferForm*>(a0.get())->Form();
  TFormularz* b = dynamic_cast<TDataTransferForm*>(b0.get())->Form();
  for (const QString& p : TDzialGospRyczaltCol::SciezkiPIT28A()) EXPECT_NE(zwk::Pole(a, p), nullptr) << p.toStdString();
  for (const QString& p : TSprzPrzetProdRosZwierzRyczaltCol::SciezkiPIT28A()) {
    EXPECT_NE(zwk::Pole(a, p), nullptr) << p.toStdString();
  }
  // The PIT/28B paths are looked up from the top of the form, so they must already include the
  // section.
  for (const QString& p : TDzialGospRyczaltCol::SciezkiPIT28B()) EXPECT_NE(zwk::Pole(b, p), nullptr) << p.toStdString();
}

}  // namespace uZwkRyczalt_test

namespace uZwkRyczalt_test {

TEST_F(RyczaltTest, TheSeparateReturnsInterfacesAreFoundByTheirIdentifiers) {
  Attach(rrPodatnika);
  TIntf<IDzialGospRyczalt> dg = DG()->Add(kdPod, true);
  TSysInterfaced* zal28 = dynamic_cast<TSysInterfaced*>(root->GetZaliczkiPIT28().get());
  TSysInterfaced* zal36l = dynamic_cast<TSysInterfaced*>(root->GetZaliczkiPIT36L().get());
  TIntf<IZaliczkiPIT36L> item36l = dynamic_cast<TZaliczkiPIT36LCol*>(zal36l)->Add(kdPod);
  // The table holds bare pointers, so dg and item36l, declared above, keep their items referenced
  // while the loop runs. The casts bring objects of different interfaces to the common base that
  // offers FindInterface.
  const std::pair<TSysInterfaced*, const QUuid*> jest[] = {
      {DG(), &ZeznawikIID::IDzialGospRyczaltCol},
      {dynamic_cast<TSysInterfaced*>(dg.get()), &ZeznawikIID::IDzialGospRyczalt},
      {dynamic_cast<TDzialGospRyczalt*>(dg.get())->Podatnik[0], &ZeznawikIID::IRyczaltStawka},
      {Prod(), &ZeznawikIID::ISprzPrzetProdRosZwierzRyczaltCol},
      {Art21(), &ZeznawikIID::IOsobaKorzystaZeZwolnieniaArt21RyczaltCol},
      {zal28, &ZeznawikIID::IZaliczkiPIT28Col},
      {zal36l, &ZeznawikIID::IZaliczkiPIT36LCol},
      {dynamic_cast<TSysInterfaced*>(item36l.get()), &ZeznawikIID::IZaliczkiPIT36L},
      {dynamic_cast<TZaliczkiPIT36L*>(item36l.get())->DzialGosp, &ZeznawikIID::IZaliczkiDGLiniowka},
      {dynamic_cast<TSysInterfaced*>(root->GetZaliczkiPIT38().get()), &ZeznawikIID::IZaliczkiPIT38Col},
      {dynamic_cast<TSysInterfaced*>(root->GetZaliczkiPIT39().get()), &ZeznawikIID::IZaliczkiPIT39Col}};
  for (const auto& [obj, iid] : jest) {
    // A failed cast leaves null in the table, and this check reports it before the pointer is
    // used.
    ASSERT_NE(obj, nullptr);
    EXPECT_NE(obj->FindInterface(*iid), nullptr) << iid->toString().toStdString();
  }
  // The counter-check: a collection asked for the identifier of another topic must answer null, so
  // a lookup that accepted any identifier would fail here.
  EXPECT_EQ(DG()->FindInterface(ZeznawikIID::IZaliczkiPIT28Col), nullptr);
}

}  // namespace uZwkRyczalt_test
