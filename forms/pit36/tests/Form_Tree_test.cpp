// The tax-scale return's tree, its kind (PIT-36 / PIT-37) and the
// availability of its sections.

#include "forms/pit36/TPITSkala.h"

#include "forms/pit36/TDaneIdentyfikacyjneMalzonkow.h"
#include "forms/pit36/TDodatkoweInformacjeMalzonkow.h"
#include "forms/pit36/TObliczeniePodatkuMalzonkow.h"
#include "forms/pit36/TPIT36_DGMalzonkow.h"
#include "forms/pit36/TPIT36_ObliczenieZobowiazaniaPodatkowego.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TPITSkalaPodatnik.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "forms/pit36/TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci.h"
#include "forms/pit36/tests/PIT36Fixture.h"

#include <gtest/gtest.h>

namespace Form_Tree_test {

using namespace pit36_test;

namespace {

// The tree's member names in creation order.
const char* const kDrzewo[] = {
    "PITSkala_CzymJestem", "PITSkala_AktualizacjaPolPIT36PIT37", "DaneIdentyfikacyjneOsobyFizycznej", "NrDokumentu",
    "Rok", "PIT36PIT37_SposOpodatkowania", "PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy", "UrzadSkarbowy",
    "CelZlozenia", "DodatkoweInformacje", "DochodyStosunekPracy", "DochodyEmerytura", "DochodyDG", "DochodyDSPR",
    "DochodyDzialOsob", "DochodyNajem", "DochodyPrawa", "DochodyOdplatZbycInnychRzeczy", "DochodyInneZrodla",
    "RazemDochodyMalzonkow", "DochodMaloletnichDzieciMalzonkow", "PIT36_StratyZLatUbieglychOpis",
    "OdliczeniaOdDochoduStratMalzonkow", "OdliczeniaOdDochodu", "OdliczeniaOdDochoduMalzonkow",
    "KwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow", "ObliczeniePodatku", "ObliczeniePodatkuMalzonkow",
    "OdliczeniaOdPodatku", "OdliczeniaOdPodatkuMalzonkow", "ObliczenieZobowiazaniaPodatkowego",
    "DodatkowyZwrotZTytuluUlgiNaDzieci", "KwDoZaplaty", "KwotaDoZaplatyMalzonkow", "ZryczPodDochArt44Ust1bMalzonkow",
    "OdsetkiArt22eUst1Pkt4IUst2Malzonkow", "NalezneZalArt44Ust1Malzonkow", "NalezneZalArt44Ust1a1cI7UstawyMalzonkow",
    "PIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c", "PITSkala_OPP", "PITSkala_InneInformacje", "PIT36_IloscPITB",
    "PIT36PIT37_IloscPITD", "PIT36PIT37_IloscPIT2K", "PIT36_IloscPITM", "PIT36PIT37_IloscPITO", "PIT36_IloscPITZG",
    "PIT36_IloscPITZ", "PIT36_IloscPITBR", "PIT36_IloscPITDS", "PIT36_IloscSSER", "PIT36_IloscPITTP",
    "PIT36_IloscSprOUstalaniuCeny", "PIT36PIT37_CertyfikatRezydencji", "PIT36PIT37_ZalacznikPITDDolacza",
    "PIT36PIT37_KodFormularzaDlaPITD", "PIT36PIT37_InforOZalacznikachDaneMalzonka", "PITSkala_PodpisMalzonkow",
    "PITSkala_ImieINazwiskoPelnomocnika", "PITyB", "PITyZ", "PITyD", "PITy2K", "PITyM", "PITyO", "PITyZG", "SPRMTy",
    "SSERy", "ORDZUy", "USPWy", "PITyDS", "PITyBR", "PITyTP"};

// Starts from a taxpayer settling alone, so the spouse's annexes are expected to be unavailable
// from the beginning.
class FormTree : public ::testing::Test {
 protected:
  void SetUp() override {
    set = NowyZestaw(rroPodatnika);
    form = NowyPITSkala(set.get());
    ASSERT_NE(form, nullptr);
    Przelicz(set.get());
  }
  // Finds the section by its path and then searches it for the box. The tests use the result at
  // once, so both names have to exist in the tree.
  TFormNode* Pole(const char* pSection, const char* pBox) {
    return PITSkala::ZnajdzPole(form->FindMember(QLatin1String(pSection)), QLatin1String(pBox));
  }
  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* form = nullptr;
};

}  // namespace

// Compares the children one by one with the table, so adding, removing or moving a member of the
// form means changing the table in the same place.
TEST_F(FormTree, ChildrenInTheirOrderUnderTheirMemberNames) {
  const int n = static_cast<int>(std::size(kDrzewo));
  // Guards the table itself: dropping a row from it and the matching child from the form would
  // otherwise go unnoticed.
  ASSERT_EQ(n, 73);
  // Stops the test when the counts differ, so the loop cannot ask for a child past the end.
  ASSERT_EQ(form->ChildCount(), n);
  for (int i = 0; i < n; ++i) {
    // A failure prints the position counted from one.
    EXPECT_EQ(form->GetChilds(i)->MemberName(), QLatin1String(kDrzewo[i])) << i + 1;
  }
  // Every box the availability table names exists.
  EXPECT_EQ(form->PITSkala_AktualizacjaPolPIT36PIT37->BrakujacePola(), QStringList());
  EXPECT_TRUE(form->PITSkala_AktualizacjaPolPIT36PIT37->SysObject());
  EXPECT_EQ(form->PopFormPod, pfUndef);
  EXPECT_EQ(form->PopFormMal, pfUndef);
  // Member paths that the data transfer binds.
  for (const char* path : {"DaneIdentyfikacyjneOsobyFizycznej", "PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne",
                           "PIT36PIT37_SposOpodatkowania.OpodatkowJakoOsSamotnieWychowDzieci",
                           "CelZlozenia.KorektaZeznania", "PIT36PIT37_ZalacznikPITDDolacza.Malzonek",
                           "PIT36PIT37_KodFormularzaDlaPITD.PIT37", "PITSkala_CzymJestem.JestemPIT37",
                           "PIT36PIT37_InforOZalacznikachDaneMalzonka.PIT36PIT37_ppUSMalzonka", "UrzadSkarbowy.KodUS"}) {
    // A dot in the path steps into a child, so these names must stay valid on each level and not
    // just at the top.
    EXPECT_NE(form->FindMember(QLatin1String(path)), nullptr) << path;
  }
}

TEST_F(FormTree, NewFormIsAPIT36) {
  EXPECT_TRUE(form->JestWybranyPIT36());
  EXPECT_TRUE(form->JestPIT36());
  // The version goes with the kind: 25 for PIT-36 here, 24 once PIT-37 is chosen.
  EXPECT_EQ(form->GetVersion(), QStringLiteral("25"));
  EXPECT_EQ(form->Caption(), QStringLiteral("PIT-36"));
  EXPECT_EQ(form->SymbolFormularza(), QStringLiteral("PIT-36"));
  EXPECT_TRUE(form->DochodyDG->Enabled());
  EXPECT_TRUE(form->DodatkoweInformacje->Enabled());
  EXPECT_TRUE(form->PITyB->GetPITyB(1)->Enabled());
  EXPECT_FALSE(form->PITyB->GetPITyB(2)->Enabled());  // no joint settlement
  // Some sections hold boxes of both kinds, so availability is decided for single boxes as well as
  // for whole sections; this one belongs to PIT-37.
  EXPECT_FALSE(Pole("OdliczeniaOdDochodu", "PIT37_DochodPoOdliczeniach")->Enabled());
  EXPECT_TRUE(Pole("DochodyStosunekPracy", "PIT36_ppPrzychSPZagr")->Enabled());
}

// Follows the switch there and back, since disabling the sections of PIT-36 is only half of it:
// returning must enable them and disable the PIT-37 boxes again.
TEST_F(FormTree, ChoosingPIT37SwitchesTheSectionsAndBack) {
  // The kind is chosen by ticking its item here and by number further down; both ways have to lead
  // to the same switching.
  form->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
  Przelicz(set.get());
  EXPECT_TRUE(form->JestPIT37());
  EXPECT_EQ(form->GetVersion(), QStringLiteral("24"));
  EXPECT_EQ(form->Caption(), QStringLiteral("PIT-37"));
  // Mixes whole sections, an attachment count, an annex list and single boxes, because each of
  // them has to become unavailable for PIT-37.
  for (TFormNode* n : std::initializer_list<TFormNode*>{
           form->FindMember(QStringLiteral("DodatkoweInformacje")), form->FindMember(QStringLiteral("DochodyDG")),
           form->FindMember(QStringLiteral("DochodyNajem")), form->FindMember(QStringLiteral("KwotaDoZaplatyMalzonkow")),
           form->FindMember(QStringLiteral("PIT36_IloscPITB")), form->PITyB->GetPITyB(1),
           Pole("DochodyStosunekPracy", "PIT36_ppPrzychSPZagr"), Pole("KwDoZaplaty", "PIT36_KwotaDoZaplaty")}) {
    EXPECT_FALSE(n->Enabled()) << n->MemberName().toStdString();
  }
  for (const char* box : {"PIT37_KwotaDoZaplaty", "PIT37_Nadplata"}) {
    EXPECT_TRUE(Pole("ObliczenieZobowiazaniaPodatkowego", box)->Enabled()) << box;
  }
  EXPECT_TRUE(Pole("OdliczeniaOdDochodu", "PIT37_DochodPoOdliczeniach")->Enabled());
  EXPECT_TRUE(Pole("OdliczeniaOdPodatku", "PIT37_PodatekPoOdliczeniach")->Enabled());

  // Value 1 stands for PIT-36, as 0 does for PIT-37.
  form->PITSkala_CzymJestem->SetValue(1);
  Przelicz(set.get());
  EXPECT_TRUE(form->DochodyDG->Enabled());
  EXPECT_FALSE(Pole("OdliczeniaOdPodatku", "PIT37_PodatekPoOdliczeniach")->Enabled());
}

// With no kind chosen, two questions get different answers. Version and symbol fall back to
// PIT-37, while the availability of sections depends on PIT-37 really being chosen and therefore
// stays as for PIT-36.
TEST_F(FormTree, AFormWithoutAKindReportsPIT37ButKeepsThePIT36Sections) {
  form->PITSkala_CzymJestem->SetEmpty(true);
  Przelicz(set.get());
  EXPECT_TRUE(form->BrakRodzajuFormularza());
  EXPECT_FALSE(form->JestPIT37());
  EXPECT_EQ(form->GetVersion(), QStringLiteral("24"));
  EXPECT_EQ(form->SymbolFormularza(), QStringLiteral("PIT-37"));
  EXPECT_TRUE(form->DochodyDG->Enabled());
  EXPECT_TRUE(form->PITyB->GetPITyB(1)->Enabled());
}

// The document number shows the contrast: it counts as user data and is cleared, while the kind
// does neither.
TEST_F(FormTree, ClearingTheFormKeepsItsKindWhichIsNoUserData) {
  form->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
  Przelicz(set.get());
  // Both the kind box and the whole form must report no user data; otherwise a form on which only
  // the kind was chosen would pass for a filled one.
  EXPECT_TRUE(form->PITSkala_CzymJestem->BrakDanychUzytkownika());
  EXPECT_TRUE(form->BrakDanychUzytkownika());
  form->NrDokumentu->SetValue(QStringLiteral("12"));
  Przelicz(set.get());
  EXPECT_FALSE(form->BrakDanychUzytkownika());
  // Clears the whole tree below the form, so the kind has to withstand it by a rule of its own.
  form->SetDeepEmpty(true);
  Przelicz(set.get());
  EXPECT_TRUE(form->JestPIT37());
  EXPECT_TRUE(form->NrDokumentu->Empty());
}

// When the spouse owns the form, columns and persons part ways. PitPodatnik goes by column, with
// kdPod for the first and kdMal for the second, while Podatnik goes by person and so returns them
// crossed over.
TEST(FormColumns, ColumnObjectsOfAFormOwnedByTheSpouse) {
  auto set = NowyZestaw(rroMalzonkowOsobno);
  TPITSkala* form = NowyPITSkala(set.get(), kdMal);
  ASSERT_NE(form, nullptr);
  Przelicz(set.get());
  EXPECT_EQ(form->PitPodatnik(kdPod)->KogoDane(), kdPod);
  EXPECT_EQ(form->PitPodatnik(kdMal)->KogoDane(), kdMal);
  // An undefined person gives the second column, not a null.
  EXPECT_EQ(form->PitPodatnik(kdUndef)->KogoDane(), kdMal);
  // The spouse's data are in the first column.
  EXPECT_EQ(form->Podatnik(kdMal), form->PitPodatnik(kdPod));
  EXPECT_EQ(form->Podatnik(kdPod), form->PitPodatnik(kdMal));
  auto* pair = form->DaneIdentyfikacyjneOsobyFizycznej;
  // The pair has both ways of access too: GetDaneIdentyfikacyjne takes a column number,
  // DaneIdentyfikacyjneOsoby a person. Here the first column belongs to kdMal.
  EXPECT_EQ(pair->GetDaneIdentyfikacyjne(1), pair->DaneIdentyfikacyjneOsoby(kdMal));
  EXPECT_EQ(pair->GetDaneIdentyfikacyjne(1)->KogoDane(), kdMal);
  // The caption follows the column and not the person, so the spouse's data are headed as the
  // taxpayer's on the spouse's own return.
  EXPECT_EQ(pair->GetDaneIdentyfikacyjne(1)->Caption(), QStringLiteral("Dane podatnika"));
  EXPECT_EQ(pair->DaneIdentyfikacyjneOsoby(kdUndef), pair->GetDaneIdentyfikacyjne(2));
  // Columns are counted from 1; an index of 0 throws instead of returning a neighbour or null.
  EXPECT_THROW(pair->GetDaneIdentyfikacyjne(0), std::out_of_range);
  // The first column object reads the first column of the refund section.
  EXPECT_NE(form->PitPodatnik(kdPod)->PIT36PIT37_SkladNaUbezpSpoleczIZdrow(), nullptr);
  // The two column objects must lead to different boxes, or the amounts of both persons would
  // share one place.
  EXPECT_NE(form->PitPodatnik(kdPod)->PIT36PIT37_SkladNaUbezpSpoleczIZdrow(),
            form->PitPodatnik(kdMal)->PIT36PIT37_SkladNaUbezpSpoleczIZdrow());
  EXPECT_EQ(form->PITyM->GetPITyM(2)->Caption(), QStringLiteral("PIT/M ma\u0142\u017conek"));
  EXPECT_EQ(form->PITyB->GetPITyB(2)->Caption(), QStringLiteral("PIT/B malzonek"));
}

// Fills the boxes before clearing, since an empty box proves something only if it held an amount.
TEST(FormColumns, ClearFieldsEmptiesTheRefundBoxesOfBothColumns) {
  auto set = NowyZestaw(rroMalzonkowRazem);
  TPITSkala* form = NowyPITSkala(set.get());
  Przelicz(set.get());
  // Two boxes belong to the form as a whole and three more are taken from each column, which makes
  // eight.
  std::vector<TPFKwotowe*> boxes = {form->PIT36PIT37_PrzyslugKwRoznicy(), form->PIT36PIT37_ppPrzyslugKwRoznicy()};
  for (TKogoDane k : {kdPod, kdMal}) {
    TPITSkalaPodatnik* c = form->PitPodatnik(k);
    boxes.push_back(c->PIT36PIT37_SkladNaUbezpSpoleczIZdrow());
    boxes.push_back(c->PIT36PIT37_ppSkladNaUbezpZdrowPIT19A());
    boxes.push_back(c->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod());
  }
  // Each pointer is checked before use, because a box that could not be found would otherwise be
  // written through null.
  for (TPFKwotowe* b : boxes) {
    ASSERT_NE(b, nullptr);
    b->SetValue(Currency::FromUnits(5));
  }
  form->ClearFields();
  for (TPFKwotowe* b : boxes) EXPECT_TRUE(b->Empty());
}

// No pass is run in this test, so it sees the values as creation left them and not as a
// calculation might have set them.
TEST(FormTreeDefaults, ForeignIncomeChoicesStartComputedByTheProgram) {
  for (TEnumRodzajRozliczenia kind : {rroPodatnika, rroMalzonkowRazem}) {
    auto set = NowyZestaw(kind);
    TPITSkala* form = NowyPITSkala(set.get());
    for (int k : {1, 2}) {
      // The first column starts computed by the program for both kinds, the second only in a joint
      // settlement: for rroPodatnika and k = 2 the value is false.
      const bool expected = k == 1 || kind == rroMalzonkowRazem;
      TObliczeniePodatkuOsoby* c = form->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(k);
      auto* dochody = PITSkala::ZnajdzPoleTypu<TPIT36_ppDochodyOsiagnieteZaGranica>(
          c, QStringLiteral("PIT36_ppDochodyOsiagnieteZaGranica"));
      auto* podatek = PITSkala::ZnajdzPoleTypu<TPIT36_pp1aPodatekZaplaconyZaGranica>(
          c, QStringLiteral("PIT36_pp1aPodatekZaplaconyZaGranica"));
      auto* wynik =
          PITSkala::ZnajdzPoleTypu<TPoleFormularza>(c, QStringLiteral("PIT36_pp1PodatekZaplaconyZaGranica"));
      // All three lookups can come back null on a wrong name or type, so they are checked together
      // before the first is used.
      ASSERT_TRUE(dochody && podatek && wynik);
      // The raw values are compared, so the false expected of an unused second column is tested
      // just like the true of the others.
      EXPECT_EQ(dochody->DochodyOsiagnieteZaGranicaPrzezProgram->RawValue(), expected) << k;
      EXPECT_EQ(podatek->DochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram->RawValue(), expected) << k;
      if (expected) {
        EXPECT_TRUE(wynik->IsResultField());
        // A default must not look like a choice: it is marked as an initial value and has no one
        // recorded as its last editor, which fits the form reporting no user data.
        EXPECT_TRUE(dochody->IsInitialValue());
        EXPECT_EQ(dochody->LastUpdateBy(), lubUndefined);
      }
    }
    // The defaults are no data of the user.
    EXPECT_TRUE(form->BrakDanychUzytkownika());
  }
}

// Searching several member names by one walk finds what searching each name
// alone finds: every match in the same order, or the first match; once with
// nothing remembered and once with the answers of the first walk remembered.
struct TSzukaneNazwy {
  // Names the section whose subtree is searched; its path is resolved from the form.
  const char* Sekcja;  // nullptr: the whole form
  // The first name is always found.
  std::vector<const char*> Nazwy;
};

class FormSearchByOneWalk : public ::testing::TestWithParam<TSzukaneNazwy> {};

// Takes the one-name searches as the measure for the two searches that look for several names at
// once.
TEST_P(FormSearchByOneWalk, FindsWhatEachNameFindsAlone) {
  auto set = NowyZestaw(rroMalzonkowRazem);
  TPITSkala* form = NowyPITSkala(set.get());
  ASSERT_NE(form, nullptr);
  TFormNode* root = GetParam().Sekcja ? form->FindMember(QLatin1String(GetParam().Sekcja)) : form;
  ASSERT_NE(root, nullptr);
  // The joint searches take a pointer and a count, so the names are gathered in one vector that
  // outlives both rounds.
  std::vector<QString> nazwy;
  for (const char* n : GetParam().Nazwy) nazwy.emplace_back(QLatin1String(n));
  // The comparison is made twice on the same tree, because an answer served from memory must equal
  // the one found by walking.
  for (int round = 0; round < 2; ++round) {
    std::vector<std::vector<TFormNode*>> wszystkie(nazwy.size());
    // The caller provides one list per name; list i receives the matches of name i, so the vector
    // has to be sized beforehand.
    PITSkala::ZnajdzPolaWielu(root, nazwy.data(), nazwy.size(), wszystkie.data());
    // Prefilled with the form, which is not a plausible match, so an entry the search left
    // unwritten would show up as a difference instead of passing for "not found".
    std::vector<TFormNode*> pierwsze(nazwy.size(), form);
    PITSkala::ZnajdzPierwszePola(root, nazwy.data(), nazwy.size(), pierwsze.data());
    EXPECT_FALSE(wszystkie[0].empty());  // each row's first name is there
    for (std::size_t i = 0; i < nazwy.size(); ++i) {
      std::vector<TFormNode*> osobno;
      // A fresh list for each name, so matches of one name cannot be counted with those of the
      // next.
      PITSkala::ZnajdzPola(root, nazwy[i], osobno);
      EXPECT_EQ(wszystkie[i], osobno) << nazwy[i].toStdString() << " round " << round;
      EXPECT_EQ(pierwsze[i], PITSkala::ZnajdzPole(root, nazwy[i])) << nazwy[i].toStdString() << " round " << round;
    }
  }
}

// The unknown name stands last in its row because the first must have a match. The rows mix names
// with several matches, names of whole boxes and a name as common as "Kwota".
INSTANTIATE_TEST_SUITE_P(
    Sections, FormSearchByOneWalk,
    ::testing::Values(
        // Boxes of both columns, and a name no box has.
        TSzukaneNazwy{"DochodyStosunekPracy",
                      {"PIT36_ppPrzychSPZagr", "PIT36_ppKosztySPKwZagr", "PIT36_ppKosztySP50ProcZagr", "BrakTakiegoPola"}},
        TSzukaneNazwy{"KwotaDoZaplatyMalzonkow",
                      {"PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5", "PIT36_PodZaplaconyZaGranicaArt30aUst9",
                       "PIT36_ZryczPodDochArt29_30_30a"}},
        // The whole form: its annex lists are not entered.
        TSzukaneNazwy{nullptr, {"PIT36PIT37_SumaNaleznychZaliczek", "Rok", "PIT36_KwotaDoZaplaty", "Kwota"}}));

// Other code may take the first match for this name; that is sound only while no second box
// carries it.
TEST(FormSearchByOneWalk, TheSumOfAdvancesDueIsTheFormsOnlyBoxOfItsName) {
  auto set = NowyZestaw(rroMalzonkowRazem);
  TPITSkala* form = NowyPITSkala(set.get());
  ASSERT_NE(form, nullptr);
  std::vector<TFormNode*> pola;
  PITSkala::ZnajdzPola(form, QStringLiteral("PIT36PIT37_SumaNaleznychZaliczek"), pola);
  // Stops here unless there is exactly one match, which also makes front() valid on the next line.
  ASSERT_EQ(pola.size(), 1u);
  EXPECT_EQ(pola.front(), form->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_SumaNaleznychZaliczek);
}

}  // namespace Form_Tree_test
