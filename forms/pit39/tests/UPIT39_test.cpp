// PIT-39: income and loss with depreciation, the housing exemption, the tax
// at 19%, the foreign credit from PIT/ZG, the lump-sum block with its
// footnote note, the count of PIT/ZG, the months and the 1% limit.

#include "engine/ECalcEngineError.h"
#include "engine/XmlElementTree.h"
#include "forms/ordzu/uORDZU.h"
#include "forms/pit39/RejestracjaPIT39.h"
#include "forms/pit39/UPIT39.h"
#include "forms/pitzg/RejestracjaPITZG.h"
#include "forms/uspw/uUSPW.h"
#include "taxyear/TPITGlobalSettings.h"
#include "testing/NodeTesting.h"
#include "testing/taxyear/TaxyearTesting.h"

#include <QHash>

#include <gtest/gtest.h>

namespace UPIT39_test {

using namespace koltar::testing;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Knows the number of a single box and returns an empty string for other names, so a 33 in the
// note under test can only have come through this lookup.
class TNumeryPol : public IAnalyticFieldNumbers {
 public:
  QString ConvertAnalyticToFieldNumber(const QString& pAnalytic) const override {
    return pAnalytic == QStringLiteral("PIT39.PIT39_RoznicaPomZryczPodAPodZaplZaGranica.Kwota") ? QStringLiteral("33")
                                                                                               : QString();
  }
};

const QString kM1 = U("Wydatki poniesione na własne cele mieszkaniowe uwzględniono do wysokości przychodu z odpłatnego "
                      "zbycia nieruchomości i praw majątkowych - przy obliczaniu dochodu zwolnionego na podstawie art. "
                      "21 ust. 1 pkt 131 ustawy.");

// Gives each test a fresh set of forms holding one empty PIT-39 for the taxpayer.
class PIT39Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration has to come first: the form class is looked up by name below, and the annex
    // tests need the PIT/ZG, ORD-ZU and USPW classes to be known to the set.
    RejestrujPITZG(set.get());
    RejestrujPIT39(set.get());
    RejestrujORDZU(set.get());
    RejestrujUSPW(set.get());
    pit = static_cast<TPIT39*>(set->AddForm(set->FormularzClassByName(QStringLiteral("TPIT39")), kdPod));
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a null form.
    ASSERT_NE(pit, nullptr);
  }
  // Tests call this after typing values and before reading computed boxes or messages.
  void Przelicz() { Drain(set.get()); }
  // Revenue, costs and depreciation in that order. A missing argument leaves its box untouched,
  // which is not the same as typing zero: empty inputs must give empty results.
  void Krajowe(std::optional<Currency> p, std::optional<Currency> k, std::optional<Currency> a) {
    if (p) pit->PIT39_Przychod->PIT39_ppPrzychod->SetValue(*p);
    if (k) pit->PIT39_Koszty->PIT39_ppKoszty->SetValue(*k);
    if (a) pit->PIT39_SumaOdpisowAmortyzacyjnych->PIT39_ppSumaOdpisowAmortyzacyjnych->SetValue(*a);
  }
  // Adds the annex through the return's own list, so its amounts flow into this form's foreign
  // sub-boxes.
  TPITZG* DodajZG() {
    auto* zg = dynamic_cast<TPITZG*>(pit->PIT39_PITyZG->AddPITZG());
    EXPECT_NE(zg, nullptr);
    return zg;
  }

  // Owns the forms; pit below is only a plain pointer into this set and must not be deleted or
  // used after it.
  std::unique_ptr<TZestawFormularzy> set = CheckedSet();
  TPIT39* pit = nullptr;
};

}  // namespace

TEST_F(PIT39Test, TheForm) {
  EXPECT_EQ(pit->Caption(), QStringLiteral("PIT-39"));
  EXPECT_EQ(pit->GetVersion(), QStringLiteral("8"));
  EXPECT_EQ(pit->SymbolFormularza(), QStringLiteral("PIT-39"));
  EXPECT_EQ(pit->FindMember(QStringLiteral("PIT39_PodatekNalezny")), pit->PIT39_PodatekNalezny);
  EXPECT_EQ(pit->AnnexList(QStringLiteral("TPITZG")), pit->PIT39_PITyZG);
  EXPECT_EQ(pit->AnnexList(QStringLiteral("TORDZU")), pit->ORDZUy);
  EXPECT_EQ(pit->AnnexList(QStringLiteral("TUSPW")), pit->USPWy);
  // The caption quotes the numbers of two other boxes, so the expected ending is built from their
  // NumerPola and stays right if the numbering changes.
  EXPECT_TRUE(pit->PIT39_ZryczPodDochArt29_30_30a->Caption().endsWith(
      pit->PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5->NumerPola() + QStringLiteral(", ") +
      pit->PIT39_PodatekZaplZaGranicaArt30aUst9->NumerPola() + U(" oraz w części F")));
}

// Inputs are p revenue, k costs, a depreciation and w housing spending. In the expected values an
// empty optional means the box must stay empty, while Zl(0) means it must hold a zero.
struct DochodCase {
  const char* name;
  std::optional<Currency> p, k, a, w;
  std::optional<Currency> dochod, strata, zwolniony, podstawa, podatek;
  bool m1;
};

class PIT39Dochod : public PIT39Test, public ::testing::WithParamInterface<DochodCase> {};

TEST_P(PIT39Dochod, IncomeLossExemptionAndTax) {
  const DochodCase& c = GetParam();
  Krajowe(c.p, c.k, c.a);
  if (c.w) pit->PIT39_DochodZwolnionyArt21Ust1Pkt131->PIT39_ppWlasneCeleMieszkaniowe->SetValue(*c.w);
  Przelicz();
  EXPECT_EQ(Wartosc(pit->PIT39_Dochod), c.dochod);
  EXPECT_EQ(Wartosc(pit->PIT39_Strata), c.strata);
  EXPECT_EQ(Wartosc(pit->PIT39_DochodZwolnionyArt21Ust1Pkt131), c.zwolniony);
  EXPECT_EQ(Wartosc(pit->PIT39_PodstawaObliczeniaPodatku), c.podstawa);
  EXPECT_EQ(Wartosc(pit->PIT39_PodatekOdDochArt30e), c.podatek);
  // Compares the whole list, so an unexpected extra note fails the case just as a missing one
  // does.
  EXPECT_EQ(MessagesOf(pit->PIT39_DochodZwolnionyArt21Ust1Pkt131->PIT39_ppWlasneCeleMieszkaniowe, errInfo),
            c.m1 ? QStringList{kM1} : QStringList{});
}

// The first case traces the full path: 300000 + 10000 - 200000 = 110000 income, of which
// 150000/300000 is exempt, leaving a base of 55000 and a tax of 10450. Two cases pin the
// difference between empty and zero after a loss: without housing spending the exemption, base and
// tax stay empty, with it they become 0. A base of 1235 gives 234,65, so this tax keeps its
// grosze.
INSTANTIATE_TEST_SUITE_P(
    Dochody, PIT39Dochod,
    ::testing::Values(
        DochodCase{"Exemption", Zl(300000), Zl(200000), Zl(10000), Zl(150000), Zl(110000), {}, Zl(55000), Zl(55000),
                   Zl(10450), false},
        DochodCase{"HousingAboveRevenue", Zl(300000), Zl(200000), Zl(10000), Zl(400000), Zl(110000), {}, Zl(110000),
                   Zl(0), Zl(0), true},
        DochodCase{"IncomeWithDepreciation", Zl(100), Zl(110), Zl(20), {}, Zl(10), {}, {}, Zl(10), Zl(1, 90), false},
        DochodCase{"LossWithDepreciation", Zl(100), Zl(130), Zl(20), {}, {}, Zl(10), {}, {}, {}, false},
        DochodCase{"RevenuePlusDepreciationEqualsCosts", Zl(100), Zl(120), Zl(20), {}, Zl(0), Zl(0), {}, Zl(0), Zl(0),
                   false},
        DochodCase{"HousingWithALoss", Zl(100), Zl(130), {}, Zl(50), {}, Zl(30), Zl(0), Zl(0), Zl(0), true},
        DochodCase{"WholeZlotyBase", Zl(1235), {}, {}, {}, Zl(1235), {}, {}, Zl(1235), Zl(234, 65), false},
        DochodCase{"NothingTyped", {}, {}, {}, {}, {}, {}, {}, {}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A foreign tax of 500 with no foreign income earns no credit, since the share of the tax it could
// be set against is nil. The credit box shows 0 instead of staying empty, and the error sits on
// its sub-box.
TEST_F(PIT39Test, ForeignTaxWithoutForeignAmountsGivesZeroAndM2) {
  TPITZG* zg = DodajZG();
  zg->PIT39->PITZG_PodatekNieruchomosci->SetValue(Zl(500));
  Krajowe(Zl(1000), {}, {});
  Przelicz();
  EXPECT_EQ(Wartosc(pit->PIT39_PodatekZaplZaGranicaArt30eUst8i9), Zl(0));
  EXPECT_EQ(MessagesOf(pit->PIT39_PodatekZaplZaGranicaArt30eUst8i9->PIT39_pp1PodatekZaplZaGranicaArt30eUst8i9, errHigh),
            QStringList{U("Nie wykazano kwoty przychodu uzyskanego za granicą, pomimo podania kwoty podatku.")});
}

TEST_F(PIT39Test, TheForeignCreditIsTheSmallerOfTheTaxAndItsShare) {
  TPITZG* zg = DodajZG();
  zg->PIT39->PITZG_DochodNieruchomosci->PITZG_ppBPrzychNieruchomosci->SetValue(Zl(50000));
  zg->PIT39->PITZG_DochodNieruchomosci->PITZG_ppBKosztyNieruchomosci->SetValue(Zl(10000));
  zg->PIT39->PITZG_PodatekNieruchomosci->SetValue(Zl(9000));
  // Foreign income is 50000 - 10000 = 40000 and the total is 110000 - 10000 = 100000. The tax is
  // 19000, the foreign share 19000 * 40000 / 100000 = 7600, and this is below the 9000 paid
  // abroad, so 7600 is credited and 11400 remains due.
  Krajowe(Zl(60000), {}, {});
  Przelicz();
  EXPECT_EQ(Wartosc(pit->PIT39_Przychod), Zl(110000));
  EXPECT_EQ(Wartosc(pit->PIT39_Dochod), Zl(100000));
  EXPECT_EQ(Wartosc(pit->PIT39_PodatekOdDochArt30e), Zl(19000));
  EXPECT_EQ(Wartosc(pit->PIT39_PodatekZaplZaGranicaArt30eUst8i9), Zl(7600));
  EXPECT_EQ(Wartosc(pit->PIT39_PodatekNalezny), Zl(11400));
  // The limit is 1% of the tax due after the credit, 11400, not of the 19000 before it.
  EXPECT_EQ(pit->PIT39_OPP->MaxKwotaOPP(), Zl(114));
  EXPECT_EQ(Wartosc(pit->PIT39_KwotaDoZaplaty), Zl(11400));
  // A disabled annex adds nothing.
  zg->SetEnabled(false);
  Przelicz();
  // With the only annex off, the foreign sub-box and the annex count must be empty, not zero.
  EXPECT_FALSE(Wartosc(pit->PIT39_Przychod->PIT39_ppPrzychodZZagranicy).has_value());
  EXPECT_TRUE(pit->PIT39_IloscPITZG->Empty());
}

TEST_F(PIT39Test, Box53TypedAgainstTheEnabledAnnexes) {
  // Typed over the computed box, as the form view does it.
  pit->PIT39_IloscPITZG->SetValue(0);
  // The lock marks the value as the user's, so recalculation keeps it and only checks it. A typed
  // 0 with no annexes agrees with the facts and raises no error.
  pit->PIT39_IloscPITZG->SetCalcLockByUser(true);
  Przelicz();
  EXPECT_TRUE(MessagesOf(pit->PIT39_IloscPITZG, errHigh).isEmpty());
  pit->PIT39_IloscPITZG->SetValue(2);
  Przelicz();
  EXPECT_THAT(pit->PIT39_IloscPITZG,
              HasMessageAt(errHigh, U("Podano liczbę załączników PIT/ZG a faktycznie nie załączono do zestawu żadnego "
                                      "załącznika PIT/ZG.")));
  // One annex against the typed 2 switches the message from "none attached" to "wrong number".
  DodajZG();
  Przelicz();
  EXPECT_THAT(pit->PIT39_IloscPITZG,
              HasMessageAt(errHigh, U("Podano liczbę załączników niezgodną z ilością faktycznie załączonych PIT/ZG do "
                                      "tego PIT-39.")));
}

TEST_F(PIT39Test, TheDomesticSubBoxesAskForTheRevenueAndTheCosts) {
  pit->PIT39_SumaOdpisowAmortyzacyjnych->PIT39_ppSumaOdpisowAmortyzacyjnych->SetValue(Zl(10));
  Przelicz();
  EXPECT_THAT(pit->PIT39_Przychod->PIT39_ppPrzychod,
              HasMessageAt(errLow, U("Podano sumę odpisów amortyzacyjnych a nie podano kwoty przychodu. Jeśli przychodu "
                                     "nie było, wpisz 0,00.")));
  // Once revenue is given, the question moves on to the costs box, which is still empty.
  pit->PIT39_Przychod->PIT39_ppPrzychod->SetValue(Zl(100));
  pit->PIT39_PodpisPodatnika->SetValue(QStringLiteral("Jan"));
  Przelicz();
  EXPECT_EQ(MessagesOf(pit->PIT39_Koszty->PIT39_ppKoszty, errLow).size(), 1);
  EXPECT_EQ(MessagesOf(pit->PIT39_PodpisPodatnika, errMid).size(), 1);
}

TEST_F(PIT39Test, TheFootnoteNoteOfBox52) {
  PITGlobalSettings(set.get())->SetAnalyticFieldNumbers(std::make_shared<TNumeryPol>());
  // The text already holds the note with a gap where the box number belongs. The recalculation
  // must fill in that note, not append a second one, and must leave the e-mail part alone.
  pit->PIT39_InneInformacje->SetValue(QStringLiteral("e-mail: a@b.pl Kwotę w poz.  obliczono z zastosowaniem przypisu 3)."));
  pit->PIT39_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5->SetValue(Zl(10, 10));
  Przelicz();
  EXPECT_EQ(Wartosc(pit->PIT39_RoznicaPomZryczPodAPodZaplZaGranica), Zl(10, 10));
  EXPECT_EQ(pit->PIT39_InneInformacje->GetValue(),
            U("e-mail: a@b.pl Kwotę w poz. 33 obliczono z zastosowaniem przypisu 3)."));
  // A whole-zloty amount no longer calls for the footnote, so the note goes, together with the
  // space before it.
  pit->PIT39_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5->SetValue(Zl(10));
  Przelicz();
  EXPECT_EQ(pit->PIT39_InneInformacje->GetValue(), QStringLiteral("e-mail: a@b.pl"));
}

// Months run from 1 to 12, and an index just outside either end throws instead of returning null.
// The value typed through the getter's pointer must be readable through KwotyWMiesiacach, which
// shows both reach the same box.
TEST_F(PIT39Test, TheMarchBoxThroughTheGetter) {
  TPIT39_ZryczPodDochArt44Ust1b* m = pit->PIT39_ZryczPodDochArt44Ust1b;
  TPodatek* marzec = m->GetKwotyWMiesiacach(3);
  EXPECT_EQ(marzec->Caption(), U("Miesiąc 3"));
  EXPECT_EQ(m->GetKwotyWMiesiacach(12)->Caption(), U("Miesiąc 12"));
  marzec->SetValue(Zl(17));
  Przelicz();
  EXPECT_EQ(Wartosc(m->KwotyWMiesiacach(3)), Zl(17));
  EXPECT_THROW(m->GetKwotyWMiesiacach(0), ECalcEngineError);
  EXPECT_THROW(m->GetKwotyWMiesiacach(13), ECalcEngineError);
}

TEST_F(PIT39Test, ALoadedReturnRebuildsItsPITZGORDZUAndUSPW) {
  DodajZG()->PIT39->PITZG_PodatekNieruchomosci->SetValue(Zl(12));
  ASSERT_NE(pit->ORDZUy->AddORDZU(), nullptr);
  ASSERT_NE(pit->USPWy->AddUSPW(), nullptr);
  // Two USPW annexes against one ORD-ZU, so a loader that restored just one annex per list would
  // be caught.
  ASSERT_NE(pit->USPWy->AddUSPW(), nullptr);
  Przelicz();
  TXmlDocument doc;
  ASSERT_TRUE(set->SaveToNode(&doc, TXmlElement(), true));
  auto target = CheckedSet();
  // The target set needs the same registrations before loading, because it has to recreate the
  // forms from the saved document.
  RejestrujPITZG(target.get());
  RejestrujPIT39(target.get());
  RejestrujORDZU(target.get());
  RejestrujUSPW(target.get());
  target->LoadFromNode(doc.DocumentElement(), 0);
  // Only the PIT-39 counts at the top level; the annexes must come back inside its own lists.
  ASSERT_EQ(target->GetCountWithoutCalcInvok(), 1);
  auto* loaded = dynamic_cast<TPIT39*>(target->GetItem(0));
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->PIT39_PITyZG->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(static_cast<TPITZG*>(loaded->PIT39_PITyZG->GetItem(0))->PIT39->PITZG_PodatekNieruchomosci->GetValue(), Zl(12));
  EXPECT_EQ(loaded->ORDZUy->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(loaded->USPWy->GetCountWithoutCalcInvok(), 2);
  // No annex may be left on the list of those that could not be rebuilt.
  EXPECT_TRUE(loaded->NieOdtworzoneZalaczniki().empty());
}

}  // namespace UPIT39_test
