// Every member path the conversion reads or writes names a node of the real
// forms: a path that names nothing would make the conversion skip data
// without a word.

#include "conversion/KonwersjaSciezki.h"
#include "conversion/KonwersjaWezly.h"
#include "conversion/tests/ConversionTesting.h"
#include "engine/TFormulDataList.h"
#include "engine/TPoleFormularza.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"

#include <gtest/gtest.h>

#include <set>

namespace KonwersjaSciezki_test {

using namespace konwersja_test;
using namespace Konwersja;

namespace {

// Copies by length, since a view need not end with a zero byte.
std::string S(QLatin1StringView v) { return std::string(v.data(), static_cast<std::size_t>(v.size())); }

// A pair section: two person columns, the taxpayer's first.
void ExpectPara(TFormNode* pSkala, QLatin1StringView pPara) {
  TFormNode* para = Wezel(pSkala, pPara);
  ASSERT_NE(para, nullptr) << S(pPara);
  // The count is asserted before the columns are compared, so the checks below run on two real
  // columns. A failure here leaves only this helper, and the calling test goes on to its next
  // path.
  ASSERT_EQ(Kolumny(para).size(), 2u) << S(pPara);
  EXPECT_EQ(KogoDane(Kolumna(para, 1)), kdPod) << S(pPara);
  EXPECT_EQ(KogoDane(Kolumna(para, 2)), kdMal) << S(pPara);
  // The lookup by person and the lookup by number must lead to the same node, as the conversion's
  // tables are used with both.
  EXPECT_EQ(KolumnaOsoby(para, kdMal), Kolumna(para, 2)) << S(pPara);
}

// In such a section each column is itself a list, one per person, rather than a group of boxes.
void ExpectListaOsoby(TFormNode* pSkala, QLatin1StringView pPara) {
  ExpectPara(pSkala, pPara);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_NE(dynamic_cast<TFormulDataList*>(Kolumna(Wezel(pSkala, pPara), k)), nullptr) << S(pPara);
  }
}

}  // namespace

TEST(KonwersjaSciezkiTest, TheScaleReturnsSectionsColumnsBoxesAndListsExist) {
  auto set = Zestaw(rrMalzonkowRazem);
  TFormNode* skala = Formularz(set->GetPITSkala(kogo_podatnika, true, rp_PIT36));
  ASSERT_NE(skala, nullptr);
  for (const TKrok& k : SekcjePITSkala()) {
    TFormNode* n = Wezel(skala, k.Sciezka);
    ASSERT_NE(n, nullptr) << S(k.Sciezka);
    // The way a step is carried out decides what its path must name: a column step needs a pair
    // section, a step that moves a value needs a box, and a plain copy needs only an existing
    // node.
    switch (k.Sposob) {
      case TSposob::KopiaKolumny:
        ExpectPara(skala, k.Sciezka);
        break;
      case TSposob::WartoscKolumny:
        ExpectPara(skala, k.Sciezka);
        // Pole is relative to the column, not to the return, so it is looked up below column 1.
        EXPECT_NE(dynamic_cast<TPoleFormularza*>(Wezel(Kolumna(n, 1), k.Pole)), nullptr) << S(k.Pole);
        break;
      case TSposob::Wartosc:
      case TSposob::Rok:
      case TSposob::DoRazem:
      case TSposob::Zaliczki:
        EXPECT_NE(dynamic_cast<TPoleFormularza*>(n), nullptr) << S(k.Sciezka);
        break;
      case TSposob::Kopia:
        break;
    }
  }
  // Each annex order is checked by itself with a fresh set of kinds, since the same kind may well
  // stand in more than one order.
  for (auto kolejnosc : {AneksyPodatnikNaSamotny(), AneksyPodatnikNaRazem(), AneksyZwykle()}) {
    std::set<int> rodzaje;
    for (const TAneksPITSkala& a : kolejnosc) {
      rodzaje.insert(a.Rodzaj);
      // An annex kept per person has its list in both columns of a pair section; the others have a
      // single list on the return.
      if (a.Miejsce == TMiejsceAneksu::NaOsobe) {
        ExpectListaOsoby(skala, a.Lista);
      } else {
        EXPECT_NE(Lista(skala, a.Lista), nullptr) << S(a.Lista);
      }
    }
    // A set drops repeats, so a kind listed twice in one order would make the set smaller than the
    // order, for instance 9 against 10.
    EXPECT_EQ(rodzaje.size(), kolejnosc.size()) << "each annex kind once";
  }
  for (const TMiejsceDanych& m : DanePIT36()) {
    ExpectPara(skala, m.Para);
    for (QLatin1StringView pole : m.Pola) {
      for (int k = 1; k <= 2; ++k) {
        // Both columns are tried for each box, because the data may stand with either person.
        EXPECT_NE(Wezel(Kolumna(Wezel(skala, m.Para), k), pole), nullptr) << S(m.Para) << " / " << S(pole);
      }
    }
  }
  for (QLatin1StringView p : DaneOsoby()) ExpectPara(skala, p);
  for (auto listy : {ListyPIT36(), ListyOsoby(), ListyMalzonkaWspolnego()}) {
    for (QLatin1StringView l : listy) ExpectListaOsoby(skala, l);
  }
}

// Creates each form through the getter in its own description, then looks up the annex lists on
// the form it got. A description is thus tested as a unit: getter, class name and lists together.
TEST(KonwersjaSciezkiTest, TheAnnexListsOfTheMovedFormsExist) {
  auto set = Zestaw(rrPodatnika);
  for (const TOpisFormy* opis : {&kPIT8C, &kPIT11, &kPIT16A, &kPIT19A, &kPIT28, &kPIT36L, &kPIT38, &kPIT39,
                                 &kPIT40A11A, &kPITCFC, &kPITOP, &kPITR, &kZAP3}) {
    TTrzymanyObiekt<IDataTransferForm> forma = Trzymaj(opis->Pobierz(*set, kogo_podatnika, 0, true));
    TFormNode* f = FormularzZ(forma.get());
    ASSERT_NE(f, nullptr) << S(opis->Klasa);
    // Catches a description whose getter creates a form of another class; its list paths would
    // then be tried on the wrong tree.
    EXPECT_TRUE(f->ClassNameIs(opis->Klasa)) << S(opis->Klasa);
    for (const TAneksFormy& a : opis->Aneksy) EXPECT_NE(Lista(f, a.Lista), nullptr) << S(opis->Klasa) << " " << S(a.Lista);
    if (opis->PIT36L) {
      EXPECT_NE(Lista(f, kPIT36L_PITyTP), nullptr);
    }
  }
}

TEST(KonwersjaSciezkiTest, TheAnnexBoxesTheConversionReadsExist) {
  auto set = Zestaw(rrPodatnika);
  auto pit28 = Trzymaj(set->GetPIT28(kogo_podatnika, true));
  // The annex has to be created first, as its boxes can be looked up only in an existing form.
  TFormNode* pit28a = Formularz(pit28->GetDataTransferPIT28A(0, true));
  ASSERT_NE(pit28a, nullptr);
  EXPECT_NE(Lista(FormularzZ(pit28.get()), kPIT28_PITy28A), nullptr);
  EXPECT_NE(Lista(FormularzZ(pit28.get()), kPIT28_PITy28B), nullptr);
  for (QLatin1StringView p : PrzychodyPIT28AInneNizNajem()) {
    EXPECT_NE(dynamic_cast<TPoleFormularza*>(Wezel(pit28a, p)), nullptr) << S(p);
  }

  auto skala = Trzymaj(set->GetPITSkala(kogo_podatnika, true, rp_PIT36));
  TFormNode* pito = Formularz(skala->GetDataTransferPITO(0, true));
  ASSERT_NE(pito, nullptr);
  // The set is an individual one, yet the PIT/O is still expected to have a column for the spouse.
  TFormNode* dane = KolumnaOsoby(Wezel(pito, QLatin1StringView("DaneIdentyfikacyjne")), kdMal);
  ASSERT_NE(dane, nullptr);
  for (QLatin1StringView p : DaneMalzonkaPITO()) EXPECT_NE(dynamic_cast<TPoleFormularza*>(Wezel(dane, p)), nullptr) << S(p);
  // The options are looked up under each part of the relief, so each combination of part and
  // option must exist.
  for (QLatin1StringView c : CzesciUlgiNaDzieci()) {
    for (QLatin1StringView o : OpcjeUlgiBezMalzonka()) {
      EXPECT_NE(Wezel(Wezel(Wezel(pito, kPITO_pp3UlgaNaDzieci), c), o), nullptr) << S(c) << " " << S(o);
    }
  }

  // The SSER is reached through the return and has annex lists of its own, which are looked up on
  // the SSER and not on the return.
  auto sser = Trzymaj(skala->GetDataTransferSSER(kogo_podatnika, 0, true));
  ASSERT_NE(FormularzZ(sser.get()), nullptr);
  for (const TAneksFormy& a : AneksySSER()) EXPECT_NE(Lista(FormularzZ(sser.get()), a.Lista), nullptr) << S(a.Lista);

  TFormNode* malzonek = Obiekt(set).Zestaw()->Podatnicy->GetPodatnik(kdMal);
  for (QLatin1StringView p : PolaMalzonkaPrzezWartosc()) EXPECT_NE(Wezel(malzonek, p), nullptr) << S(p);
}

// Uses a joint set, whose return has the pair sections that joining and splitting work on, and
// then the shared PIT/O and PIT/D annexes.
TEST(KonwersjaSciezkiTest, ThePathsOfTheJoinedAndSplitReturnsExist) {
  auto set = Zestaw(rrMalzonkowRazem);
  auto skala = Trzymaj(set->GetPITSkala(kogo_podatnika, true, rp_PIT36));
  TFormNode* pit = FormularzZ(skala.get());
  ASSERT_NE(pit, nullptr);
  for (const TKolumnaPary& k : KolumnyMalzonka()) {
    ExpectPara(pit, k.Para);
    // An entry without a box name concerns the column as a whole, so the pair check above is all
    // it needs.
    if (!k.Pole.isEmpty()) {
      EXPECT_NE(dynamic_cast<TPoleFormularza*>(Wezel(Kolumna(Wezel(pit, k.Para), 1), k.Pole)), nullptr) << S(k.Pole);
    }
  }
  for (const TPoleWspolne& p : PolaWspolne()) {
    EXPECT_NE(dynamic_cast<TPoleFormularza*>(Wezel(pit, p.Sciezka)), nullptr) << S(p.Sciezka);
  }
  for (auto listy : {AneksyOsobyDoWspolnego(), AneksyMalzonkaDoWspolnego(), AneksyOsobyKoniec()}) {
    for (const TAneksPITSkala& a : listy) ExpectListaOsoby(pit, a.Lista);
  }
  // These paths are relative to a person's column and are tried on the taxpayer's only.
  TFormNode* dane = Kolumna(Wezel(pit, QLatin1StringView("DaneIdentyfikacyjneOsobyFizycznej")), 1);
  for (auto pola : {IdentyfikatoryOsoby(), DaneOsobyIAdres()}) {
    for (QLatin1StringView p : pola) EXPECT_NE(dynamic_cast<TPoleFormularza*>(Wezel(dane, p)), nullptr) << S(p);
  }
  TFormNode* informacje = Kolumna(Wezel(pit, QLatin1StringView("DodatkoweInformacje")), 1);
  for (QLatin1StringView p : DodatkoweInformacjeOsoby()) {
    EXPECT_NE(dynamic_cast<TPoleFormularza*>(Wezel(informacje, p)), nullptr) << S(p);
  }
  for (auto pary : {KolumnyOsoby(), KolumnyOsobyPoSkladkach()}) {
    for (QLatin1StringView p : pary) ExpectPara(pit, p);
  }
  // The contributions node is looked up in the spouse's column, the second one.
  EXPECT_NE(Wezel(Kolumna(Wezel(pit, kDodatkowyZwrotMalzonkow), 2), kSkladki), nullptr);
  EXPECT_NE(Wezel(pit, kDodatkDzialan), nullptr);

  TFormNode* pito = Formularz(skala->GetDataTransferPITO(0, true));
  ASSERT_NE(pito, nullptr);
  for (QLatin1StringView o : OpcjeUlgiArt27g()) EXPECT_NE(Wezel(Wezel(pito, kUlgaArt27g), o), nullptr) << S(o);
  for (QLatin1StringView w : DarowiznyPITO()) {
    TFormNode* g = Wezel(pito, w);
    ASSERT_NE(g, nullptr) << S(w);
    for (QLatin1StringView p : DaneObdarowanego()) EXPECT_NE(dynamic_cast<TPoleFormularza*>(Wezel(g, p)), nullptr) << S(p);
    // The amount of a donation is a pair of its own, one column per person, while the recipient's
    // boxes lie directly in the donation. The children below follow the same pattern with their
    // deduction.
    EXPECT_EQ(Kolumny(Wezel(g, kKwotaDarowizny)).size(), 2u);
  }
  for (QLatin1StringView w : DzieciPITO()) {
    TFormNode* c = Wezel(pito, w);
    ASSERT_NE(c, nullptr) << S(w);
    for (QLatin1StringView p : DaneDziecka()) EXPECT_NE(dynamic_cast<TPoleFormularza*>(Wezel(c, p)), nullptr) << S(p);
    EXPECT_EQ(Kolumny(Wezel(c, kOdliczenieDziecka)).size(), 2u);
  }
  TFormNode* pitd = Formularz(skala->GetDataTransferPITD(0, true));
  ASSERT_NE(pitd, nullptr);
  for (QLatin1StringView p : KwotyPITD()) {
    // The amounts are looked up in column 2 of the PIT/D section, not directly on the form.
    EXPECT_NE(dynamic_cast<TPoleFormularza*>(Wezel(Kolumna(Wezel(pitd, QLatin1StringView("PITD_DaneMalzonkow")), 2), p)),
              nullptr)
        << S(p);
  }
}

}  // namespace KonwersjaSciezki_test
