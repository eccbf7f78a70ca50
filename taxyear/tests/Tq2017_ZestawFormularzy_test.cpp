/*
 * Pins down how a settlement set creates, finds, enables, checks, saves and reloads its forms.
 * Tests create a set for one settlement kind, add forms for the taxpayer (kdPod) or the spouse
 * (kdMal), drain pending recalculation and then read flags, values or errors. The settlement kind
 * is the shared state behind most rules: it decides which forms AddForm accepts, which stay
 * enabled and whether one return stands for both spouses. Two parameterised suites hold the
 * refusal rules and the separate-filing answers as tables, and the loading tests pass a saved XML
 * tree from a source set to a fresh target.
 */
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include "engine/ECalcEngineError.h"
#include "taxyear/tests/Tq2017_TestForms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace Tq2017_ZestawFormularzy_test {

using namespace taxyear_test;

namespace {

const QString kOne = QStringLiteral("W rozliczeniu mo\u017ce istnie\u0107 tylko jeden formularz tego typu dla danego podatnika");
// Extends kOne instead of replacing it, because the refusal for a spouse covered by a joint return
// is the ordinary duplicate text plus this ending. The tests compare whole messages, so a change
// to kOne changes both expectations.
const QString kOneAsSpouse = kOne + QStringLiteral(
                                        ", podatnik ten wyst\u0119puje ju\u017c jako ma\u0142\u017conek na formularzu "
                                        "ma\u0142\u017conka");
const QString kNoSpouse = QStringLiteral("Niedozwolone tworzenie formularzy ma\u0142\u017conka w rozliczeniu tego rodzaju");
const QString kNotInKind = QStringLiteral("Niedozwolone przy danym rodzaju rozliczenia");
const QString kPersonRequired = QStringLiteral("Informacja o przeznaczeniu formularza wymagana!");

// The cast is unchecked, so it relies on AddForm building exactly the class it was asked for. A
// refusal comes back as null and stays null through the cast, which lets a test assert on the
// returned pointer.
template <class T>
T* Add(TZestawFormularzy* set, TKogoDane k) {
  return static_cast<T*>(set->AddForm(FormularzClass<T>(), k));
}

// Lets the case table name forms by string. The list is built once, on the first call, and a name
// that is not in it yields a default-constructed class, so a form used in a new case must be added
// here as well.
TFormularzClass ClassByName(const QString& name) {
  static const std::vector<TFormularzClass> all = {
      FormularzClass<TPITSkala>(), FormularzClass<TPIT28>(),  FormularzClass<TPIT36L>(),  FormularzClass<TPIT38>(),
      FormularzClass<TPIT16A>(),   FormularzClass<TPIT19A>(), FormularzClass<TPITCFC>(),  FormularzClass<TPIT11>(),
      FormularzClass<TPIT40A11A>(), FormularzClass<TPIT8C>(), FormularzClass<TPITR>(),    FormularzClass<TPITOP>(),
      FormularzClass<TZAP3>()};
  for (const TFormularzClass& c : all) {
    if (c.Name == name) return c;
  }
  return {};
}

}  // namespace

TEST(ZestawFormularzy, ChildrenAndPersonsInTheirOrder) {
  auto set = TZestawFormularzy::Create(rroMalzonkowRazem);
  // IDs are given depth first: a composite takes a number, then its children, then the next
  // sibling. RodzajRozliczenia has 3 and its four kinds take 4 to 7, so WplatyNaIKZEOgolem gets 8.
  // Inserting a child early in the set therefore shifts the ID of everything after it.
  EXPECT_EQ(set->ID(), 1);
  EXPECT_EQ(set->FMiniGenerator->ID(), 1);
  EXPECT_TRUE(set->FMiniGenerator->SysObject());
  EXPECT_EQ(set->FMiniGenerator2->ID(), 2);
  EXPECT_EQ(set->RodzajRozliczenia->ID(), 3);
  EXPECT_EQ(set->RodzajRozliczenia->Caption(), QStringLiteral("Rodzaj rozliczenia"));
  EXPECT_EQ(set->RodzajRozliczenia->RozliczeniePodatnika->ID(), 4);
  EXPECT_EQ(set->RodzajRozliczenia->RozliczenieMalzonkowOsobno->ID(), 7);
  EXPECT_EQ(set->RodzajRozliczenia->RozliczenieMalzonkowOsobno->Caption(), QStringLiteral("RozliczenieMalzonkowOsobno"));
  EXPECT_EQ(set->WplatyNaIKZEOgolem->ID(), 8);
  EXPECT_EQ(set->IndywidualnaKwUlgiNaDzieci->ID(), 19);
  EXPECT_EQ(set->SynchroContainer->ID(), 26);
  EXPECT_EQ(set->SynchroContainer->Art2->ID(), 27);
  EXPECT_EQ(set->SynchroContainer->Art8->ID(), 30);
  EXPECT_EQ(set->Podatnicy->ID(), 33);
  // Counts direct children only, which is why the sum of 25 is lower than the IDs reached above.
  // The last child sits at index 24 and must be FAdresSynchro.
  EXPECT_EQ(set->ChildCount(), 2 + 1 + 4 + 3 + 2 + 2 + 11);
  EXPECT_EQ(set->GetChilds(set->ChildCount() - 1), set->FAdresSynchro);
  EXPECT_EQ(set->_RodzajRozliczenia(), rroMalzonkowRazem);
  EXPECT_FALSE(set->Mirror);
  EXPECT_FALSE(set->FDodananoFormularz);
  EXPECT_TRUE(set->KomunikatyDanychIdentyfikacyjnychAktywne());
  EXPECT_FALSE(set->BuforDanychIdentyfikacyjnychAktywny());
  EXPECT_FALSE(set->KomunikatyNaZakladcePodsumowaniaAktywne());
  EXPECT_FALSE(set->ZeznawikAktywny());

  // Both persons exist whatever forms have been added, and they point at each other. An undefined
  // person gives null, not a default taxpayer. Even in a joint settlement the spouse does not
  // count as the taxpayer on the form.
  TCalcPodatnik* pod = set->Podatnicy->GetPodatnik(kdPod);
  TCalcPodatnik* mal = set->Podatnicy->GetPodatnik(kdMal);
  ASSERT_NE(pod, nullptr);
  ASSERT_NE(mal, nullptr);
  EXPECT_EQ(set->Podatnicy->GetPodatnik(kdUndef), nullptr);
  EXPECT_EQ(pod->Caption(), QStringLiteral("Dane podatnika"));
  EXPECT_EQ(mal->Caption(), QString::fromUtf8("Dane małżonka"));
  EXPECT_TRUE(pod->PodatnikOnForm());
  EXPECT_FALSE(mal->PodatnikOnForm());
  EXPECT_EQ(mal->KogoDane(), kdMal);
  EXPECT_EQ(pod->MalzonekPodatnika(), mal);
  EXPECT_EQ(mal->MalzonekPodatnika(), pod);
  EXPECT_EQ(pod->Zestaw(), set.get());
  // Positions 0 to 28 are fixed here at selected points, so a new field placed between existing
  // ones breaks the checks behind it. The last five slots, 24 to 28, are the PIT-11 answers and
  // the facts the collectors ask for.
  ASSERT_EQ(pod->ChildCount(), 29);
  EXPECT_EQ(pod->GetChilds(0), pod->DaneIdentyfikacyjne);
  EXPECT_EQ(pod->GetChilds(2), pod->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków);
  EXPECT_EQ(pod->GetChilds(10), pod->IloscPlatnikowStypendiumArt21Ust1Pkt40b);
  EXPECT_EQ(pod->GetChilds(13), pod->PodzialSkladekZdrowotnychRazemPITWejsc);
  EXPECT_EQ(pod->GetChilds(14), pod->MaxKwOdliczeniaSkladkaZUSPITWejsc);
  EXPECT_EQ(pod->GetChilds(21), pod->WstepnaKwSklZdrowotnychDoOdliczeniaOdRyczaltuPodatnik);
  EXPECT_EQ(pod->GetChilds(22), pod->WspolnaMaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc);
  EXPECT_EQ(pod->GetChilds(23), pod->RoznicaMaxKwPozostalaDoOdliczeniaSkala);
  // The per-person answers for the PIT-11 row rule come last.
  EXPECT_EQ(pod->GetChilds(24), pod->PIT11JednolityRodzajStosKosztSP);
  EXPECT_EQ(pod->GetChilds(25), pod->PIT11JednolityRodzajStosKosztPrAutor);
  // Then the facts the returns' collectors ask, computed once per person.
  EXPECT_EQ(pod->GetChilds(26), pod->ZasilaZeznanie);
  EXPECT_EQ(pod->GetChilds(27), pod->PIT11KrajowyIstnieje);
  EXPECT_EQ(pod->GetChilds(28), pod->RodzajeKosztowPIT11);
}

// --- AddForm refusals -----------------------------------------------------------

struct AddFormCase {
  // Becomes the suffix of the generated test name, so it has to be unique in the table and made of
  // letters, digits or underscores, as GoogleTest requires.
  const char* name;
  TEnumRodzajRozliczenia kind;
  // Forms put into the set before the one under test. They must be accepted themselves, or the
  // case stops before it reaches its own check.
  std::vector<std::pair<QString, TKogoDane>> existing;
  QString added;
  TKogoDane person;
  // In this table 0 means created, 1 no person given, 2 not allowed for the settlement kind or for
  // a spouse in it, and 3 a duplicate. The message must match the code, and it is empty on
  // success.
  int error;
  QString message;
};

class AddFormTest : public ::testing::TestWithParam<AddFormCase> {};

// The count taken before the call serves both outcomes. On success the new form must sit at that
// index, which shows that forms are appended; on refusal the count must not have moved and null
// must come back.
TEST_P(AddFormTest, RefusesOrCreates) {
  const AddFormCase& c = GetParam();
  auto set = TZestawFormularzy::Create(c.kind);
  for (const auto& [cls, k] : c.existing) ASSERT_NE(set->AddForm(ClassByName(cls), k), nullptr) << cls.toStdString();
  const int before = set->GetCountWithoutCalcInvok();
  TFormularzKogoData* form = set->AddForm(ClassByName(c.added), c.person);
  EXPECT_EQ(set->LastError(), c.error);
  EXPECT_EQ(set->LastErrorMessage(), c.message);
  if (c.error == 0) {
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ClassName(), c.added);
    EXPECT_EQ(form->KogoDane(), c.person);
    EXPECT_EQ(set->GetItem(before), form);
    EXPECT_TRUE(set->FDodananoFormularz);
  } else {
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(set->GetCountWithoutCalcInvok(), before);
  }
}

// Some rows fix the order of the checks: with a PIT-28 already there, a second one for kdUndef
// reports the absent person (1), not the duplicate (3). PIT-11 and PIT-8C may repeat for one
// person, while PIT-28 may not. The spouse's tax-scale return is a duplicate in a joint
// settlement, because the taxpayer's return already covers both, but is accepted when they settle
// separately.
INSTANTIATE_TEST_SUITE_P(
    Rules, AddFormTest,
    ::testing::Values(
        AddFormCase{"UndefFirst", rroPodatnika, {}, "TPIT28", kdUndef, 1, kPersonRequired},
        AddFormCase{"UndefBeforeDuplicate", rroPodatnika, {{"TPIT28", kdPod}}, "TPIT28", kdUndef, 1, kPersonRequired},
        AddFormCase{"SpouseIndividual", rroPodatnika, {}, "TPIT11", kdMal, 2, kNoSpouse},
        AddFormCase{"SpouseSingleParent", rroOsobySamotnieWychowujacejDziecko, {}, "TPITSkala", kdMal, 2, kNoSpouse},
        AddFormCase{"SecondPIT28", rroPodatnika, {{"TPIT28", kdPod}}, "TPIT28", kdPod, 3, kOne},
        AddFormCase{"SecondPIT11", rroPodatnika, {{"TPIT11", kdPod}}, "TPIT11", kdPod, 0, QString()},
        AddFormCase{"SecondPIT8C", rroPodatnika, {{"TPIT8C", kdPod}}, "TPIT8C", kdPod, 0, QString()},
        AddFormCase{"PIT28OfOtherPerson", rroMalzonkowOsobno, {{"TPIT28", kdPod}}, "TPIT28", kdMal, 0, QString()},
        AddFormCase{"SecondOwnPITSkala", rroPodatnika, {{"TPITSkala", kdPod}}, "TPITSkala", kdPod, 3, kOne},
        AddFormCase{"SpousePITSkalaJoint", rroMalzonkowRazem, {{"TPITSkala", kdPod}}, "TPITSkala", kdMal, 3,
                    kOneAsSpouse},
        AddFormCase{"SpousePITSkalaSeparate", rroMalzonkowOsobno, {{"TPITSkala", kdPod}}, "TPITSkala", kdMal, 0,
                    QString()},
        AddFormCase{"PIT36LJoint", rroMalzonkowRazem, {}, "TPIT36L", kdPod, 2, kNotInKind},
        AddFormCase{"PIT16ASingleParent", rroOsobySamotnieWychowujacejDziecko, {}, "TPIT16A", kdPod, 2, kNotInKind},
        AddFormCase{"PIT19ASeparate", rroMalzonkowOsobno, {}, "TPIT19A", kdMal, 0, QString()},
        AddFormCase{"DuplicateBeforeKind", rroMalzonkowRazem, {{"TPIT38", kdPod}}, "TPIT38", kdPod, 3, kOne}),
    [](const ::testing::TestParamInfo<AddFormCase>& info) { return std::string(info.param.name); });

// --- lookups and predicates -------------------------------------------------------

TEST(ZestawFormularzy, LookupsFollowItemOrderAndPerson) {
  // The spouse's forms go in first on purpose. A search for PIT-11 with kdUndef ignores the person
  // and returns the first in item order, pit11a at index 0, while kdPod has to pass over it and
  // reach pit11b at index 2.
  auto set = TZestawFormularzy::Create(rroMalzonkowOsobno);
  auto* pit11a = Add<TPIT11>(set.get(), kdMal);
  auto* skalaMal = Add<TPITSkala>(set.get(), kdMal);
  auto* pit11b = Add<TPIT11>(set.get(), kdPod);
  auto* skalaPod = Add<TPITSkala>(set.get(), kdPod);
  auto* pit28 = Add<TPIT28>(set.get(), kdPod);
  ASSERT_TRUE(pit11a && skalaMal && pit11b && skalaPod && pit28);

  EXPECT_EQ(set->GetForm(FormularzClass<TPIT11>(), kdUndef), pit11a);
  EXPECT_EQ(set->GetForm(FormularzClass<TPIT11>(), kdPod), pit11b);
  EXPECT_EQ(set->GetForm(FormularzClass<TTestReturn>(), kdPod), pit11b);  // subclasses match
  EXPECT_EQ(set->GetForm(FormularzClass<TPIT38>(), kdUndef), nullptr);
  EXPECT_EQ(set->FormularzKlasyOsoby(FormularzClass<TPITSkala>(), kdPod), skalaPod);
  // Unlike GetForm, this lookup does not read kdUndef as a wildcard: tax-scale returns exist for
  // both persons and it still finds none.
  EXPECT_EQ(set->FormularzKlasyOsoby(FormularzClass<TPITSkala>(), kdUndef), nullptr);
  EXPECT_EQ(set->PITSkalaWKtorymPodatnikJestPodatnikiem(kdPod), skalaPod);
  EXPECT_EQ(set->PITSkalaWKtorymPodatnikWykazujeSwojeDane(kdPod), skalaPod);
  EXPECT_EQ(set->FormularzZDanymiOsoby(kdPod), pit11b);
  // Until now the first form with the taxpayer's data was pit11b at index 2. Once the spouse's
  // return is marked joint it answers for the taxpayer too, and it wins because it stands earlier,
  // at index 1.
  skalaMal->joint = true;
  EXPECT_EQ(set->FormularzZDanymiOsoby(kdPod), skalaMal);
  EXPECT_TRUE(set->IstniejaDwaFormularzePITSkala());
  EXPECT_TRUE(set->IstniejeFormularzOsoby(QStringLiteral("TPIT28"), kdPod));
  EXPECT_FALSE(set->IstniejeFormularzOsoby(QStringLiteral("TTestReturn"), kdPod));  // exact class only
  EXPECT_EQ(TZestawFormularzy::Malzonek(kdPod), kdMal);
  EXPECT_EQ(TZestawFormularzy::Malzonek(kdMal), kdPod);
  // An undefined person is mapped to the taxpayer, not refused, so a caller that needs a real
  // spouse has to rule out kdUndef first.
  EXPECT_EQ(TZestawFormularzy::Malzonek(kdUndef), kdPod);
  EXPECT_EQ(set->Podatnicy->GetPodatnik(kdPod)->PITSkala(), skalaPod);
  EXPECT_FALSE(set->IstniejaDaneMalzonka());
}

// Two questions give different answers for the spouse here. The common return shows the spouse's
// data, so the first lookup and PITSkala() find it, but it belongs to the taxpayer, so the lookup
// by owner returns null.
TEST(ZestawFormularzy, JointSettlementShowsTheCommonReturnForBoth) {
  auto set = TZestawFormularzy::Create(rroMalzonkowRazem);
  auto* skala = Add<TPITSkala>(set.get(), kdPod);
  ASSERT_NE(skala, nullptr);
  EXPECT_EQ(set->PITSkalaWKtorymPodatnikWykazujeSwojeDane(kdMal), skala);
  EXPECT_EQ(set->PITSkalaWKtorymPodatnikJestPodatnikiem(kdMal), nullptr);
  EXPECT_EQ(set->Podatnicy->GetPodatnik(kdMal)->PITSkala(), skala);
  EXPECT_TRUE(set->PITSkalaObejmujeOsobe(kdMal));
  EXPECT_FALSE(set->IstniejaDwaFormularzePITSkala());
}

TEST(ZestawFormularzy, AnnexPredicates) {
  auto set = TZestawFormularzy::Create(rroMalzonkowOsobno);
  EXPECT_FALSE(set->PITDExist());
  EXPECT_FALSE(set->ZdefiniowanoFormularzePITODlaPitSkalaWylacznieDlaJednegoZPodatnikow());
  EXPECT_FALSE(set->ZdefiniowanoTykoFormularzePITODlaJednegoZPodatnikow());
  auto* skalaPod = Add<TPITSkala>(set.get(), kdPod);
  auto* pit28 = Add<TPIT28>(set.get(), kdPod);
  auto* skalaMal = Add<TPITSkala>(set.get(), kdMal);
  // Adding the three returns has already raised this flag. It is cleared so that the true value
  // checked below can come only from the PIT/D annex.
  set->FDodananoFormularz = false;
  TPITD* pitd28 = pit28->PITyD->Add();
  EXPECT_TRUE(set->FDodananoFormularz);  // an annex marks the set too
  TPITD* pitdSkala = skalaMal->PITyD->Add();
  EXPECT_TRUE(set->PITDExist());
  EXPECT_FALSE(set->PIT2KExist());
  EXPECT_EQ(set->PierwszyPITD(), pitd28);
  (void)pitdSkala;
  skalaMal->PITy2K->Add();
  EXPECT_TRUE(set->PIT2KExist());

  // With one PIT/O, on the spouse's tax-scale return, both predicates hold. A second one on the
  // taxpayer's return makes both false, and with no PIT/O at all they were false too, so they mean
  // exactly one person and not at most one.
  skalaMal->PITyO->Add();
  EXPECT_TRUE(set->ZdefiniowanoFormularzePITODlaPitSkalaWylacznieDlaJednegoZPodatnikow());
  EXPECT_TRUE(set->ZdefiniowanoTykoFormularzePITODlaJednegoZPodatnikow());
  skalaPod->PITyO->Add();
  EXPECT_FALSE(set->ZdefiniowanoFormularzePITODlaPitSkalaWylacznieDlaJednegoZPodatnikow());
  EXPECT_FALSE(set->ZdefiniowanoTykoFormularzePITODlaJednegoZPodatnikow());
}

// Shows where the two predicates part. A PIT/O attached to PIT-28 ends the second one even though
// it belongs to the same taxpayer, while the one limited to tax-scale returns ignores it and stays
// true.
TEST(ZestawFormularzy, PIT28WithPITOEndsTheOnlyOnePersonScan) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  auto* skala = Add<TPITSkala>(set.get(), kdPod);
  auto* pit28 = Add<TPIT28>(set.get(), kdPod);
  skala->PITyO->Add();
  EXPECT_TRUE(set->ZdefiniowanoTykoFormularzePITODlaJednegoZPodatnikow());
  pit28->PITyO->Add();
  EXPECT_FALSE(set->ZdefiniowanoTykoFormularzePITODlaJednegoZPodatnikow());
  EXPECT_TRUE(set->ZdefiniowanoFormularzePITODlaPitSkalaWylacznieDlaJednegoZPodatnikow());
}

// --- separate filing of the spouses -----------------------------------------------

struct OsobneCase {
  // The settlement kind is the input; the flags that follow are the expected answers of the
  // tax-scale return, of its four annexes and of PIT-28.
  TEnumRodzajRozliczenia kind;
  bool skala, pito, pitd, pit2k, pitb, pit28;
};

class OsobneTest : public ::testing::TestWithParam<OsobneCase> {};

TEST_P(OsobneTest, ByKindAndClass) {
  const OsobneCase& c = GetParam();
  auto set = TZestawFormularzy::Create(c.kind);
  auto* skala = Add<TPITSkala>(set.get(), kdPod);
  auto* pit28 = Add<TPIT28>(set.get(), kdPod);
  EXPECT_EQ(skala->OsobneRozliczenieMalzonkowLubRazemAleNieWspolnyFormularz(), c.skala);
  EXPECT_EQ(skala->PITyO->Add()->OsobneRozliczenieMalzonkowLubRazemAleNieWspolnyFormularz(), c.pito);
  EXPECT_EQ(skala->PITyD->Add()->OsobneRozliczenieMalzonkowLubRazemAleNieWspolnyFormularz(), c.pitd);
  EXPECT_EQ(skala->PITy2K->Add()->OsobneRozliczenieMalzonkowLubRazemAleNieWspolnyFormularz(), c.pit2k);
  EXPECT_EQ(skala->PITyB->Add()->OsobneRozliczenieMalzonkowLubRazemAleNieWspolnyFormularz(), c.pitb);
  EXPECT_EQ(pit28->OsobneRozliczenieMalzonkowLubRazemAleNieWspolnyFormularz(), c.pit28);
}

// Separate settlement answers true throughout, and the two kinds with a single taxpayer answer
// false throughout. The joint row is the mixed one: the common return and its PIT/O, PIT/D and
// PIT-2K annexes are shared, but PIT/B and PIT-28 are still treated as filed apart by the spouses.
INSTANTIATE_TEST_SUITE_P(Kinds, OsobneTest,
                         ::testing::Values(OsobneCase{rroMalzonkowRazem, false, false, false, false, true, true},
                                           OsobneCase{rroMalzonkowOsobno, true, true, true, true, true, true},
                                           OsobneCase{rroPodatnika, false, false, false, false, false, false},
                                           OsobneCase{rroOsobySamotnieWychowujacejDziecko, false, false, false,
                                                      false, false, false}));

// --- enabling by the settlement kind ------------------------------------------------

TEST(ZestawFormularzy, JointToIndividualDisablesSpouseFormsAndKeepsTheirData) {
  // Disabling must not lose data. The spouse's PIT-11 gets 250, is switched off when the set
  // becomes individual yet still counts among the three forms, and shows 250 again after the
  // change to separate settlement.
  auto set = TZestawFormularzy::Create(rroMalzonkowRazem);
  auto* pod = Add<TPIT11>(set.get(), kdPod);
  auto* mal = Add<TPIT11>(set.get(), kdMal);
  auto* malCfc = Add<TPITCFC>(set.get(), kdMal);
  ASSERT_TRUE(pod && mal && malCfc);
  Drain(set.get());
  pod->Kwota->SetValue(Currency::FromUnits(100));
  mal->Kwota->SetValue(Currency::FromUnits(250));
  Drain(set.get());

  set->RodzajRozliczeniaField()->SetValue(rroPodatnika);
  Drain(set.get());
  EXPECT_EQ(set->_RodzajRozliczenia(), rroPodatnika);
  EXPECT_EQ(set->GetCountWithoutCalcInvok(), 3);  // the spouse's forms stay in the set
  EXPECT_TRUE(pod->Enabled());
  EXPECT_FALSE(mal->Enabled());
  EXPECT_FALSE(malCfc->Enabled());
  EXPECT_EQ(pod->Kwota->GetValue(), Currency::FromUnits(100));

  set->RodzajRozliczeniaField()->SetValue(rroMalzonkowOsobno);
  Drain(set.get());
  EXPECT_TRUE(mal->Enabled());
  EXPECT_EQ(mal->Kwota->GetValue(), Currency::FromUnits(250));
}

TEST(ZestawFormularzy, IndividualOnlyFormsFollowTheKind) {
  // PIT-36L and PIT-16A are accepted for one taxpayer but go off for a single parent, matching the
  // kinds in which AddForm refuses them. PIT-28 has no such limit and stays enabled. The change to
  // separate settlement also shows that a disabled form comes back without being added again.
  auto set = TZestawFormularzy::Create(rroPodatnika);
  auto* pit36l = Add<TPIT36L>(set.get(), kdPod);
  auto* pit16a = Add<TPIT16A>(set.get(), kdPod);
  auto* pit28 = Add<TPIT28>(set.get(), kdPod);
  Drain(set.get());
  EXPECT_TRUE(pit36l->Enabled());
  set->RodzajRozliczeniaField()->SetValue(rroOsobySamotnieWychowujacejDziecko);
  Drain(set.get());
  EXPECT_FALSE(pit36l->Enabled());
  EXPECT_FALSE(pit16a->Enabled());
  EXPECT_TRUE(pit28->Enabled());
  set->RodzajRozliczeniaField()->SetValue(rroMalzonkowOsobno);
  Drain(set.get());
  EXPECT_TRUE(pit36l->Enabled());
}

TEST(ZestawFormularzy, SeparateToIndividualDisablesTheSpousesIndividualOnlyForms) {
  auto set = TZestawFormularzy::Create(rroMalzonkowOsobno);
  auto* pit36l = Add<TPIT36L>(set.get(), kdMal);
  auto* pit16a = Add<TPIT16A>(set.get(), kdMal);
  auto* pit19a = Add<TPIT19A>(set.get(), kdMal);
  // A control for the spouse's three forms: the same class for the taxpayer stays enabled under
  // the individual kind, so it is the person and not the class that switches the others off.
  auto* own36l = Add<TPIT36L>(set.get(), kdPod);
  ASSERT_TRUE(pit36l && pit16a && pit19a && own36l);
  Drain(set.get());
  EXPECT_TRUE(pit36l->Enabled());
  set->RodzajRozliczeniaField()->SetValue(rroPodatnika);
  Drain(set.get());
  EXPECT_FALSE(pit36l->Enabled());
  EXPECT_FALSE(pit16a->Enabled());
  EXPECT_FALSE(pit19a->Enabled());
  EXPECT_TRUE(own36l->Enabled());
  set->RodzajRozliczeniaField()->SetValue(rroMalzonkowOsobno);
  Drain(set.get());
  EXPECT_TRUE(pit36l->Enabled());
  EXPECT_TRUE(pit19a->Enabled());
}

TEST(ZestawFormularzy, AnUnbuildableClassIsRefusedAsSuch) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  // Only the name is filled in, so the set has nothing to build the form with. This gets its own
  // code, 4, with the class name appended to the message, and the set stays empty.
  TFormularzClass nieznana;
  nieznana.Name = QStringLiteral("TPITXX");
  EXPECT_EQ(set->AddForm(nieznana, kdPod), nullptr);
  EXPECT_EQ(set->LastError(), 4);
  EXPECT_EQ(set->LastErrorMessage(), QStringLiteral("Nieobs\u0142ugiwany rodzaj formularza: TPITXX"));
  EXPECT_EQ(set->GetCountWithoutCalcInvok(), 0);
}

// The settlement kind is the exception to a deep clear. If it were emptied with the other fields,
// the rules that depend on it would lose their basis.
TEST(ZestawFormularzy, DeepEmptyKeepsTheKind) {
  auto set = TZestawFormularzy::Create(rroMalzonkowOsobno);
  Drain(set.get());
  set->SetDeepEmpty(true);
  Drain(set.get());
  EXPECT_EQ(set->_RodzajRozliczenia(), rroMalzonkowOsobno);
  EXPECT_TRUE(set->_IsRodzajRozliczenia(rroMalzonkowOsobno));
}

// --- switches and checks --------------------------------------------------------------

TEST(ZestawFormularzy, SwitchesStoreAndPropagate) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  Add<TPIT11>(set.get(), kdPod);
  EXPECT_TRUE(set->FDodananoFormularz);
  // Setting this switch does three things: it stores the value, passes it on to the global
  // settings and clears the mark left by the form added above.
  set->SetZeznawikAktywny(true);
  EXPECT_TRUE(set->ZeznawikAktywny());
  EXPECT_TRUE(set->GlobalSettings()->ZeznawikAktywny());
  EXPECT_FALSE(set->FDodananoFormularz);
  Drain(set.get());
  // The drain just before this leaves nothing waiting, so the pending calculation checked below
  // comes from the switch itself.
  set->SetKomunikatyNaZakladcePodsumowaniaAktywne(true);
  EXPECT_TRUE(set->KomunikatyNaZakladcePodsumowaniaAktywne());
  EXPECT_TRUE(set->ToCalculate());  // the whole set is checked again
  set->SetBuforDanychIdentyfikacyjnychAktywny(true);
  EXPECT_TRUE(set->BuforDanychIdentyfikacyjnychAktywny());
  // Turning the buffer on reaches the spouse's office field as well, although this set settles
  // only one taxpayer.
  EXPECT_TRUE(set->Podatnicy->GetPodatnik(kdMal)->UrzadSkarbowy->Synchronization());
}

namespace {
// Counts errors by the start of their text, cut before the first Polish letter. A set without an
// error list counts as zero. The out parameter may be null, and with several matches it keeps the
// last one.
int CountPITOPMessages(TZestawFormularzy* set, QString* text) {
  int n = 0;
  if (const TErrors* errors = set->ExistingErrors()) {
    for (int i = 0; i < errors->Count(); ++i) {
      if (errors->GetError(i)->Text().startsWith(QStringLiteral("Utworzono jednocze"))) {
        ++n;
        if (text) *text = errors->GetError(i)->Text();
      }
    }
  }
  return n;
}
}  // namespace

// PIT-OP clashes with a tax-scale return that covers the same person. In the joint set the
// taxpayer's return also covers the spouse, so the spouse's PIT-OP raises exactly one message.
TEST(ZestawFormularzy, PITOPTogetherWithATaxScaleReturn) {
  auto set = TZestawFormularzy::Create(rroMalzonkowRazem);
  Add<TPITSkala>(set.get(), kdPod);
  Drain(set.get());
  EXPECT_EQ(CountPITOPMessages(set.get(), nullptr), 0);
  Add<TPITOP>(set.get(), kdMal);
  Drain(set.get());
  QString text;
  EXPECT_EQ(CountPITOPMessages(set.get(), &text), 1);
  EXPECT_EQ(text, QString::fromUtf8("Utworzono jednocześnie PIT-OP i PIT-37/PIT-36 dla małżonka - małżonek może mieć "
                                    "tylko jeden z tych formularzy."));

  // Settling separately, the taxpayer's return no longer covers the spouse, so the spouse's PIT-OP
  // is accepted silently. The message appears once the taxpayer has a PIT-OP too, and it then
  // names the taxpayer.
  auto separate = TZestawFormularzy::Create(rroMalzonkowOsobno);
  Add<TPITSkala>(separate.get(), kdPod);
  Add<TPITOP>(separate.get(), kdMal);
  Drain(separate.get());
  EXPECT_EQ(CountPITOPMessages(separate.get(), nullptr), 0);
  Add<TPITOP>(separate.get(), kdPod);
  Drain(separate.get());
  EXPECT_EQ(CountPITOPMessages(separate.get(), &text), 1);
  EXPECT_TRUE(text.contains(QStringLiteral("dla podatnika - podatnik")));
}

// --- the person's limit variables ---------------------------------------------------

TEST(CalcPodatnik, LimitVariablesHoldOnlyWhatIsWritten) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  TCalcPodatnik* pod = set->Podatnicy->GetPodatnik(kdPod);
  Drain(set.get());
  EXPECT_TRUE(pod->MaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc->Empty());
  EXPECT_EQ(pod->MaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc->GetValue(), Currency());
  pod->RoznicaMaxKwPozostalaDoOdliczeniaSkala->SetValue(Currency::FromUnits(12, 3400));
  Drain(set.get());
  // A field with a formula would be worked out afresh after this. The written amount surviving the
  // next drain shows that the variable merely stores what others put there; its unwritten
  // neighbours stay empty and read as zero.
  pod->RoznicaMaxKwPozostalaDoOdliczeniaSkala->InvalidateBranch();
  Drain(set.get());
  EXPECT_EQ(pod->RoznicaMaxKwPozostalaDoOdliczeniaSkala->GetValue(), Currency::FromUnits(12, 3400));
  EXPECT_TRUE(pod->MaxKwOdliczeniaSkladkaZUSPITWejsc->Empty());
}

// --- person-bound lists and saved annex elements --------------------------------------

TEST(FormulDataListKogoData, PersonFromContextOrRefusal) {
  // An annex list takes its person from the node it is created under, here the spouse's return.
  // Directly under the set there is no person to take, and construction throws instead of choosing
  // one.
  auto set = TZestawFormularzy::Create(rroMalzonkowOsobno);
  auto* skala = Add<TPITSkala>(set.get(), kdMal);
  auto* list = TFormNode::CreateObj<TTestAnnexList<TPITO>>(skala, QString(), true);
  EXPECT_EQ(list->KogoDane(), kdMal);
  EXPECT_FALSE(list->PodatnikOnForm());
  EXPECT_THROW(TFormNode::CreateObj<TTestAnnexList<TPITO>>(set.get(), QString(), true), ECalcEngineError);
}

// The sample holds four TPITO and TPITZG elements, at different depths, and three are expected, in
// document order: TPITO, TPITZG, TPITO. The TPITOP sibling is not collected as an annex. The
// vector is cleared before the second call, so its being empty shows that a null element adds
// nothing.
TEST(FormularzKogoData, GetZalacznikiNodesCollectsAnnexElementsInDocumentOrder) {
  const QByteArray xml =
      "<TPITSkala kogodata=\"1\"><node1/><node40><TPITO kogodata=\"1\"><TPITZG/></TPITO>"
      "<other><TPITZG kogodata=\"2\"/></other><TPITO kogodata=\"2\"/></node40><TPITOP/></TPITSkala>";
  TXmlDocument doc = TXmlDocument::Parse(xml);
  ASSERT_TRUE(doc.IsValid());
  auto set = TZestawFormularzy::Create(rroMalzonkowOsobno);
  auto* skala = Add<TPITSkala>(set.get(), kdPod);
  std::vector<TXmlElement> found;
  skala->GetZalacznikiNodes(doc.DocumentElement(), found);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].NodeName(), QStringLiteral("TPITO"));
  EXPECT_EQ(found[0].Attribute(QStringLiteral("kogodata")), QStringLiteral("1"));
  EXPECT_EQ(found[1].NodeName(), QStringLiteral("TPITZG"));
  EXPECT_EQ(found[2].Attribute(QStringLiteral("kogodata")), QStringLiteral("2"));
  found.clear();
  skala->GetZalacznikiNodes(TXmlElement(), found);
  EXPECT_TRUE(found.empty());
}

// --- reading a saved set --------------------------------------------------------------

namespace {
// Loading can recreate only classes registered with the target. The order here differs from the
// order of the saved forms on purpose, so a load that followed this list instead of the file would
// be noticed.
std::vector<TFormularzClass> SavedClasses() {
  return {FormularzClass<TPITSkala>(), FormularzClass<TPIT11>(), FormularzClass<TPIT28>(), FormularzClass<TPITOP>()};
}
}  // namespace

TEST(ZestawFormularzy, LoadFromNodeRecreatesListedFormsInFileOrder) {
  auto source = TZestawFormularzy::Create(rroMalzonkowOsobno);
  auto* pit11 = Add<TPIT11>(source.get(), kdMal);
  Add<TPITOP>(source.get(), kdPod);
  Add<TPITSkala>(source.get(), kdPod);
  Drain(source.get());
  pit11->Kwota->SetValue(Currency::FromUnits(321));
  Drain(source.get());
  TXmlDocument doc;
  TXmlElement root = source->SaveToNode(&doc, TXmlElement(), true);
  ASSERT_TRUE(root);
  // Two elements that must be skipped without stopping the load: one has a person but an
  // unregistered class, the other a registered class but no person.
  root.AddChild(QStringLiteral("TNieznany")).SetAttribute(QStringLiteral("kogodata"), QStringLiteral("kdPod"));
  root.AddChild(QStringLiteral("TPIT28"));  // no person: refused and skipped

  // Registration comes before LoadFromNode, which needs the classes to turn element names into
  // forms.
  auto target = TZestawFormularzy::Create(rroMalzonkowOsobno);
  for (const TFormularzClass& c : SavedClasses()) target->RegisterFormularzClass(c);
  target->LoadFromNode(root, 0);
  EXPECT_FALSE(target->GlobalSettings()->Loading());
  // Two forms are expected: PIT-11 first and the tax-scale return second, as in the source. The
  // PIT-OP added between them does not come back, even though its class is registered.
  ASSERT_EQ(target->GetCountWithoutCalcInvok(), 2);
  auto* loaded = dynamic_cast<TPIT11*>(target->GetItem(0));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->KogoDane(), kdMal);
  EXPECT_EQ(target->GetItem(1)->ClassName(), QStringLiteral("TPITSkala"));
  Drain(target.get());
  EXPECT_EQ(loaded->Kwota->GetValue(), Currency::FromUnits(321));
}

TEST(ZestawFormularzy, RecreateReadsItsFileWithCalculationOff) {
  // The process ID in the name keeps test programs running at the same time from overwriting each
  // other's file.
  const QString file = QDir::temp().filePath(QStringLiteral("taxyear_recreate_%1.xml").arg(QCoreApplication::applicationPid()));
  {
    auto source = TZestawFormularzy::Create(rroPodatnika);
    Add<TPIT28>(source.get(), kdPod);
    Drain(source.get());
    ASSERT_TRUE(source->SaveToFile(file));
  }
  auto set = TZestawFormularzy::Recreate(rroPodatnika, file, SavedClasses());
  // Recreate hands the set back with calculation switched off, so a caller that wants results has
  // to enable it first.
  EXPECT_FALSE(set->CalcEnabled());
  EXPECT_EQ(set->FileName(), file);
  ASSERT_EQ(set->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(set->GetItem(0)->ClassName(), QStringLiteral("TPIT28"));
  QFile::remove(file);

  // A file that does not exist still gives a usable, empty set instead of null.
  auto missing = TZestawFormularzy::Recreate(rroPodatnika, file + QStringLiteral(".none"), SavedClasses());
  EXPECT_EQ(missing->GetCountWithoutCalcInvok(), 0);
}

// --- the joint-settlement office box ---------------------------------------------------

TEST(Podatnicy, JointOfficeBoxStaysWithTheLastTicked) {
  // The two boxes exclude each other. Ticking the spouse's box clears the taxpayer's during the
  // drain, and clears it to empty, not to an explicit false.
  auto set = TZestawFormularzy::Create(rroMalzonkowRazem);
  TPFLogiczne* pod = set->Podatnicy->GetPodatnik(kdPod)->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków;
  TPFLogiczne* mal = set->Podatnicy->GetPodatnik(kdMal)->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków;
  Drain(set.get());
  pod->SetValue(true);
  Drain(set.get());
  EXPECT_TRUE(pod->GetValue());
  mal->SetValue(true);
  Drain(set.get());
  EXPECT_TRUE(mal->GetValue());
  EXPECT_FALSE(pod->GetValue());
  EXPECT_TRUE(pod->Empty());
}

// Forms are recreated first and their annexes after them, each in its own list: the source's two
// PIT/O and one PIT/D must come back as 2 and 1, with PIT-2K still at 0.
TEST(FormularzKogoData, RecreateZalacznikiRebuildsTheAnnexListsOfALoadedReturn) {
  auto source = TZestawFormularzy::Create(rroPodatnika);
  auto* skala = Add<TPITSkala>(source.get(), kdPod);
  skala->PITyO->Add();
  skala->PITyO->Add();
  skala->PITyD->Add();
  Drain(source.get());
  TXmlDocument doc;
  TXmlElement root = source->SaveToNode(&doc, TXmlElement(), true);

  auto target = TZestawFormularzy::Create(rroPodatnika);
  target->RegisterFormularzClass(FormularzClass<TPITSkala>());
  target->LoadFromNode(root, 0);
  ASSERT_EQ(target->GetCountWithoutCalcInvok(), 1);
  auto* loaded = static_cast<TPITSkala*>(target->GetItem(0));
  EXPECT_EQ(loaded->PITyO->GetCountWithoutCalcInvok(), 2);
  EXPECT_EQ(loaded->PITyD->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(loaded->PITy2K->GetCountWithoutCalcInvok(), 0);
  EXPECT_TRUE(target->PITDExist());
}

TEST(ZestawFormularzy, SpouseAddressPredicatesOfTheJointReturn) {
  auto set = TZestawFormularzy::Create(rroMalzonkowRazem);
  EXPECT_FALSE(set->AdresZamieszMalzonkTakiSamJakPodatn());
  auto* skala = Add<TPITSkala>(set.get(), kdPod);
  Drain(set.get());
  EXPECT_FALSE(set->AdresZamieszMalzonkTakiSamJakPodatn());
  EXPECT_FALSE(set->AdresZamieszMalzonkZawieraDaneIJestInnyOdAdresuPodatnika());  // blank
  // Ticks the same-address box and then gives both addresses the same town. Equal addresses do not
  // count as different, just as the blank spouse address above did not.
  skala->Adres[1].AdresZamieszMalzonkTakiSamJakPodatn->SetValue(true);
  skala->Adres[0].Parts[5]->SetValue(QStringLiteral("Kraków"));
  skala->Adres[1].Parts[5]->SetValue(QStringLiteral("Kraków"));
  Drain(set.get());
  EXPECT_TRUE(set->AdresZamieszMalzonkTakiSamJakPodatn());
  EXPECT_FALSE(set->AdresZamieszMalzonkZawieraDaneIJestInnyOdAdresuPodatnika());  // the same
  // One part now differs, so the spouse's address counts as different even though the same-address
  // box is still ticked; the predicate compares the contents, not the box.
  skala->Adres[1].Parts[6]->SetValue(QStringLiteral("7"));
  Drain(set.get());
  EXPECT_TRUE(set->AdresZamieszMalzonkZawieraDaneIJestInnyOdAdresuPodatnika());
  // Nothing in the addresses or the box changes here. Both predicates turn false because they
  // apply to the joint return only.
  set->RodzajRozliczenia->SetValue(rroMalzonkowOsobno);
  Drain(set.get());
  EXPECT_FALSE(set->AdresZamieszMalzonkZawieraDaneIJestInnyOdAdresuPodatnika());
  EXPECT_FALSE(set->AdresZamieszMalzonkTakiSamJakPodatn());
}

}  // namespace Tq2017_ZestawFormularzy_test
