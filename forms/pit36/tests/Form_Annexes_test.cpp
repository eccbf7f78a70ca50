// The annex lists of the tax-scale return: their refusals, the spouse's
// lists, the attachment counts and the rebuilding of a loaded return.

#include "forms/pit36/TPITSkala.h"

#include "forms/pit36/TPIT36PIT37_Ilosc.h"
#include "forms/pit36/TPIT36PIT37_SposOpodatkowania.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TOdliczeniaOdDochodu.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/pit36/TPITSkala_ZalacznikPITD.h"
#include "forms/pit36/tests/PIT36Fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace Form_Annexes_test {

using namespace pit36_test;

namespace {

// --- refusals ------------------------------------------------------------------------------

enum class Rodzaj { PIT36, PIT37, Brak };

// One row is one case of AnnexRefusals: a settlement kind and a form kind to start from, the add
// to try, and the expected outcome. Tekst chooses the branch of the test, so a row with a null
// text expects a successful add and its Blad is not compared.
struct TOdmowa {
  // Becomes the suffix of the generated test name, so it has to be unique in the table and made of
  // ASCII letters, digits or underscores, as GoogleTest demands of parameter names.
  const char* Nazwa;
  TEnumRodzajRozliczenia Rozliczenie;
  // PIT36 leaves the return as the fixture made it. PIT37 and Brak are applied by the test body,
  // which writes 0 into PITSkala_CzymJestem or empties it.
  Rodzaj RodzajFormularza;
  // Prepares the return and answers the add under test.
  std::function<TFormNode*(TPITSkala*)> Dodaj;
  // In this table 1 goes with a settlement kind or form type that is not set yet, and 2 with a
  // rule that forbids the annex. Rows that expect an add carry 0.
  int Blad;
  const char* Tekst;  // nullptr: added
};

// Takes the add through the general AddItem of the list base, so the rows using it check that the
// refusal also works there and not just in the typed methods such as AddPITB.
TFormNode* Dodaj(TPITSkala_ListaZalacznikow* pList) { return pList->AddItem(); }

// Rows do not affect one another, since the test builds a new set for each of them. Several
// annexes have a pair of rows, one without the needed annex and one with it, so a rule that
// refuses too much fails as well as one that refuses too little.
const TOdmowa kOdmowy[] = {
    {"SpousePITBKindEmpty", rroUndefined, Rodzaj::PIT36, [](TPITSkala* f) { return Dodaj(f->PITyB->GetPITyB(2)); }, 1,
     "Nie okre\u015blono rodzaju rozliczenia."},
    {"SpousePITBIndividual", rroPodatnika, Rodzaj::PIT36, [](TPITSkala* f) { return Dodaj(f->PITyB->GetPITyB(2)); }, 2,
     "Tworzenie za\u0142\u0105cznik\u00f3w ma\u0142\u017conka dozwolone tylko przy rozliczeniu wsp\u00f3lnym "
     "ma\u0142\u017conk\u00f3w."},
    {"SpousePITBJoint", rroMalzonkowRazem, Rodzaj::PIT36, [](TPITSkala* f) { return Dodaj(f->PITyB->GetPITyB(2)); }, 0,
     nullptr},
    {"PITBNoKind", rroPodatnika, Rodzaj::Brak, [](TPITSkala* f) { return f->PITyB->GetPITyB(1)->AddPITB(); }, 1,
     "Nie okre\u015blono typu formularza"},
    {"PITBOnPIT37", rroPodatnika, Rodzaj::PIT37, [](TPITSkala* f) { return f->PITyB->GetPITyB(1)->AddPITB(); }, 2,
     "Do formularza PIT37 nie mo\u017cna za\u0142\u0105cza\u0107 formularza PIT/B"},
    {"PITZGOnPIT37", rroPodatnika, Rodzaj::PIT37, [](TPITSkala* f) { return f->PITyZG->GetPITyZG(1)->AddPITZG(); }, 2,
     "Do formularza PIT37 nie mo\u017cna za\u0142\u0105cza\u0107 formularza PIT/ZG"},
    {"SPRMTOnPIT37", rroPodatnika, Rodzaj::PIT37, [](TPITSkala* f) { return f->SPRMTy->GetSPRMTy(1)->AddSPRMT(); }, 2,
     "Do formularza PIT37 nie mo\u017cna za\u0142\u0105cza\u0107 formularza SPR/MT"},
    {"PITMOnPIT37", rroPodatnika, Rodzaj::PIT37, [](TPITSkala* f) { return f->PITyM->GetPITyM(1)->AddPITM(); }, 2,
     "Do formularza PIT37 nie mo\u017cna za\u0142\u0105cza\u0107 formularza PIT/M."},
    {"SecondPITM", rroPodatnika, Rodzaj::PIT36,
     [](TPITSkala* f) {
       // The result of this first add is dropped; the second one is the add under test. If the
       // first were refused, the second would be accepted or refused for a different reason, and
       // the row would fail on that.
       f->PITyM->GetPITyM(1)->AddPITM();
       return f->PITyM->GetPITyM(1)->AddPITM();
     },
     2, "Dla ka\u017cdego z podatnik\u00f3w mo\u017cna do\u0142\u0105czy\u0107 maksymalnie 1 za\u0142\u0105cznik PIT/M."},
    {"PITZOnPIT37", rroPodatnika, Rodzaj::PIT37, [](TPITSkala* f) { return f->PITyZ->GetPITyZ(1)->AddPITZ(); }, 2,
     "Do formularza PIT37 nie mo\u017cna za\u0142\u0105cza\u0107 formularza PIT/Z."},
    {"PITZBeforePITB", rroPodatnika, Rodzaj::PIT36, [](TPITSkala* f) { return f->PITyZ->GetPITyZ(1)->AddPITZ(); }, 2,
     "Przed dodaniem za\u0142\u0105cznika PIT/Z nale\u017cy doda\u0107 za\u0142\u0105cznik PIT/B."},
    {"PITZAfterPITB", rroPodatnika, Rodzaj::PIT36,
     [](TPITSkala* f) {
       // The PIT/B has to be there first. The PITZBeforePITB row makes the same PIT/Z add without
       // it and expects error 2.
       f->PITyB->GetPITyB(1)->AddPITB();
       return f->PITyZ->GetPITyZ(1)->AddPITZ();
     },
     0, nullptr},
    {"SecondPITZ", rroPodatnika, Rodzaj::PIT36,
     [](TPITSkala* f) {
       f->PITyB->GetPITyB(1)->AddPITB();
       f->PITyZ->GetPITyZ(1)->AddPITZ();
       return f->PITyZ->GetPITyZ(1)->AddPITZ();
     },
     2, "Mo\u017cliwe jest dodanie tylko jednego za\u0142\u0105cznika PIT/Z."},
    {"SpousePITZNeedsSpousePITB", rroMalzonkowRazem, Rodzaj::PIT36,
     [](TPITSkala* f) {
       // Puts a PIT/B in the taxpayer's column and then asks for a PIT/Z in column 2. The refusal
       // shows that the required PIT/B is looked for per person and that the other spouse's does
       // not count.
       f->PITyB->GetPITyB(1)->AddPITB();
       return f->PITyZ->GetPITyZ(2)->AddPITZ();
     },
     2, "Przed dodaniem za\u0142\u0105cznika PIT/Z nale\u017cy doda\u0107 za\u0142\u0105cznik PIT/B."},
    {"SecondPITD", rroPodatnika, Rodzaj::PIT36,
     [](TPITSkala* f) {
       f->PITyD->AddPITD();
       return f->PITyD->AddPITD();
     },
     2, "Do rozliczenia mo\u017cna do\u0142\u0105czy\u0107 tylko jednen za\u0142\u0105cznik PIT/D"},
    {"PITDOnPIT37", rroPodatnika, Rodzaj::PIT37, [](TPITSkala* f) { return f->PITyD->AddPITD(); }, 0, nullptr},
    {"PIT2KWithoutPITD", rroPodatnika, Rodzaj::PIT36, [](TPITSkala* f) { return f->PITy2K->AddPIT2K(); }, 2,
     "Przed dodaniem za\u0142\u0105cznika PIT-2K nale\u017cy doda\u0107 za\u0142\u0105cznik PIT/D."},
    {"PIT2KAfterPITD", rroPodatnika, Rodzaj::PIT36,
     [](TPITSkala* f) {
       // PIT-2K depends on PIT/D, so this order is needed. PIT2KWithoutPITD is the same add with
       // the first step left out.
       f->PITyD->AddPITD();
       return f->PITy2K->AddPIT2K();
     },
     0, nullptr},
    {"SecondPIT2K", rroPodatnika, Rodzaj::PIT36,
     [](TPITSkala* f) {
       // Both of the first two adds must succeed. Without the PIT/D the last add would also give
       // error 2, but with the text about the missing PIT/D instead of the one about the limit of
       // one PIT-2K.
       f->PITyD->AddPITD();
       f->PITy2K->AddPIT2K();
       return f->PITy2K->AddPIT2K();
     },
     2, "Do rozliczenia mo\u017cna do\u0142\u0105czy\u0107 tylko jednen za\u0142\u0105cznik PIT-2K."},
    {"SSEROnPIT37", rroPodatnika, Rodzaj::PIT37, [](TPITSkala* f) { return f->SSERy->GetSSERy(1)->AddSSER(); }, 2,
     "Do formularza PIT37 nie mo\u017cna za\u0142\u0105cza\u0107 formularza SSE-R."},
    {"SSERNoKind", rroPodatnika, Rodzaj::Brak, [](TPITSkala* f) { return f->SSERy->GetSSERy(1)->AddSSER(); }, 1,
     "Nie okre\u015blono typu formularza"},
    {"SSEROnPIT36", rroPodatnika, Rodzaj::PIT36, [](TPITSkala* f) { return f->SSERy->GetSSERy(1)->AddSSER(); }, 0,
     nullptr},
    {"PITTPOnPIT37", rroPodatnika, Rodzaj::PIT37, [](TPITSkala* f) { return f->PITyTP->GetPITyTP(1)->AddPITTP(); }, 2,
     "Do formularza PIT37 nie mo\u017cna za\u0142\u0105cza\u0107 formularza PIT/TP."},
    {"PITDSNoKind", rroPodatnika, Rodzaj::Brak, [](TPITSkala* f) { return f->PITyDS->GetPITyDS(1)->AddPITDS(); }, 1,
     "Nie okre\u015blono typu formularza"},
    {"SpousePITDSKindEmpty", rroUndefined, Rodzaj::PIT36,
     [](TPITSkala* f) { return f->PITyDS->GetPITyDS(2)->AddPITDS(); }, 1, "Nie okre\u015blono rodzaju rozliczenia."},
    {"PITDSOnPIT37", rroPodatnika, Rodzaj::PIT37, [](TPITSkala* f) { return f->PITyDS->GetPITyDS(1)->AddPITDS(); }, 2,
     "Do formularza PIT37 nie mo\u017cna za\u0142\u0105cza\u0107 formularza PIT/DS"},
    {"PITDSOnPIT36", rroPodatnika, Rodzaj::PIT36, [](TPITSkala* f) { return f->PITyDS->GetPITyDS(1)->AddPITDS(); }, 0,
     nullptr},
    {"SpousePITBRIndividual", rroPodatnika, Rodzaj::PIT36,
     [](TPITSkala* f) { return f->PITyBR->GetPITyBR(2)->AddPITBR(); }, 2,
     "Tworzenie za\u0142\u0105cznik\u00f3w ma\u0142\u017conka dozwolone tylko przy rozliczeniu wsp\u00f3lnym "
     "ma\u0142\u017conk\u00f3w."},
    {"PITBROnPIT37", rroPodatnika, Rodzaj::PIT37, [](TPITSkala* f) { return f->PITyBR->GetPITyBR(1)->AddPITBR(); }, 2,
     "Do formularza PIT37 nie mo\u017cna za\u0142\u0105cza\u0107 formularza PIT/BR."},
    {"PITBRBeforePITB", rroPodatnika, Rodzaj::PIT36, [](TPITSkala* f) { return f->PITyBR->GetPITyBR(1)->AddPITBR(); },
     2, "Przed dodaniem za\u0142\u0105cznika PIT/BR nale\u017cy doda\u0107 za\u0142\u0105cznik PIT/B."},
    {"SpousePITBRNeedsSpousePITB", rroMalzonkowRazem, Rodzaj::PIT36,
     [](TPITSkala* f) {
       // As with PIT/Z, the taxpayer's PIT/B must not satisfy the need of the spouse's PIT/BR,
       // even under joint settlement.
       f->PITyB->GetPITyB(1)->AddPITB();
       return f->PITyBR->GetPITyBR(2)->AddPITBR();
     },
     2, "Przed dodaniem za\u0142\u0105cznika PIT/BR nale\u017cy doda\u0107 za\u0142\u0105cznik PIT/B."},
    {"PITBRAfterPITB", rroPodatnika, Rodzaj::PIT36,
     [](TPITSkala* f) {
       f->PITyB->GetPITyB(1)->AddPITB();
       return f->PITyBR->GetPITyBR(1)->AddPITBR();
     },
     0, nullptr},
    {"SecondPITTP", rroPodatnika, Rodzaj::PIT36,
     [](TPITSkala* f) {
       f->PITyTP->GetPITyTP(1)->AddPITTP();
       return f->PITyTP->GetPITyTP(1)->AddPITTP();
     },
     2, "Mo\u017cliwe jest dodanie tylko jednego za\u0142\u0105cznika PIT/TP."},
};

class AnnexRefusals : public ::testing::TestWithParam<TOdmowa> {};

}  // namespace

// Builds a return in the state the row describes, recalculates it, runs the row's add and then
// checks either the success state or the refusal code and text.
TEST_P(AnnexRefusals, AddOperation) {
  const TOdmowa& c = GetParam();
  auto set = NowyZestaw(c.Rozliczenie);
  TPITSkala* form = NowyPITSkala(set.get());
  ASSERT_NE(form, nullptr);
  // In this form 0 stands for PIT-37. The kind is changed before the recalculation below, so that
  // whatever depends on it is settled when the add is tried.
  if (c.RodzajFormularza == Rodzaj::PIT37) form->PITSkala_CzymJestem->SetValue(0);
  if (c.RodzajFormularza == Rodzaj::Brak) form->PITSkala_CzymJestem->SetEmpty(true);
  Przelicz(set.get());
  TFormNode* annex = c.Dodaj(form);
  // The list that answered is the last one asked: its state holds the reason.
  const TFormNode* list = annex ? annex->Parent() : nullptr;
  if (!c.Tekst) {
    // This has to be an ASSERT: with a null annex the list pointer is null too, and the checks
    // that follow would dereference it.
    ASSERT_NE(annex, nullptr);
    EXPECT_EQ(list->LastError(), 0);
    EXPECT_TRUE(list->LastErrorMessage().isEmpty());
    return;
  }
  EXPECT_EQ(annex, nullptr);
  // Find the refusing list: the one with an error.
  const TFormNode* refusing = nullptr;
  // A refused add answers null, so the list cannot be reached through the annex and the candidates
  // are searched instead. Preparatory adds succeed and leave error 0, so the one nonzero state
  // belongs to the refusal. A new row that is refused by a list not named here would fail at the
  // ASSERT below until its list is added.
  for (TFormNode* l : std::initializer_list<TFormNode*>{
           form->PITyB->GetPITyB(1), form->PITyB->GetPITyB(2), form->PITyZ->GetPITyZ(1), form->PITyZ->GetPITyZ(2),
           form->PITyZG->GetPITyZG(1), form->SPRMTy->GetSPRMTy(1), form->PITyM->GetPITyM(1), form->PITyD,
           form->PITy2K, form->PITyTP->GetPITyTP(1), form->PITyDS->GetPITyDS(1), form->PITyDS->GetPITyDS(2),
           form->PITyBR->GetPITyBR(1), form->PITyBR->GetPITyBR(2), form->SSERy->GetSSERy(1)}) {
    if (l->LastError() != 0) refusing = l;
  }
  ASSERT_NE(refusing, nullptr);
  EXPECT_EQ(refusing->LastError(), c.Blad);
  EXPECT_EQ(refusing->LastErrorMessage(), QString::fromUtf8(c.Tekst));
}

// Names the cases after Nazwa, for example Form/AnnexRefusals.AddOperation/SecondPITM, so a
// failing row can be found and run by name.
INSTANTIATE_TEST_SUITE_P(Form, AnnexRefusals, ::testing::ValuesIn(kOdmowy),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

// The set is created directly and not by NowyZestaw, and TPITSkala is the one class registered in
// it. The PIT/O list therefore has no class to make its annex from.
TEST(AnnexLists, AnAddWithoutRegisteredClassOrSetAddsNothing) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  set->RegisterFormularzClass(FormularzClass<TPITSkala>());
  TPITSkala* form = NowyPITSkala(set.get());
  Przelicz(set.get());
  EXPECT_EQ(form->PITyO->AddPITO(), nullptr);
  // A null result with error 0 differs from a refusal, which leaves 1 or 2 with a text. Callers
  // cannot take a zero error as proof that an annex was added.
  EXPECT_EQ(form->PITyO->LastError(), 0);
  EXPECT_EQ(form->PITyO->GetCountWithoutCalcInvok(), 0);
}

// Uses one list for a refused add followed by an accepted one. The state describes the latest add,
// so an old code or text must not survive a success.
TEST(AnnexLists, RefusalStateIsResetByTheNextAdd) {
  auto set = NowyZestaw(rroPodatnika);
  TPITSkala* form = NowyPITSkala(set.get());
  Przelicz(set.get());
  TPIT36_PITyZ* z = form->PITyZ->GetPITyZ(1);
  EXPECT_EQ(z->AddPITZ(), nullptr);
  EXPECT_EQ(z->LastError(), 2);
  form->PITyB->GetPITyB(1)->AddPITB();
  EXPECT_NE(z->AddPITZ(), nullptr);
  EXPECT_EQ(z->LastError(), 0);
  EXPECT_TRUE(z->LastErrorMessage().isEmpty());
  EXPECT_EQ(z->GetItem(0)->ClassName(), QStringLiteral("TPITZ"));
  // The annex was made by list 1, and it has to carry the taxpayer as its person without the
  // caller saying so.
  EXPECT_EQ(static_cast<TZalacznikKogoData*>(z->GetItem(0))->KogoDane(), kdPod);
}

// Walks through the removals that PIT/Z and PIT/BR block. With two PIT/B annexes one may go; the
// last one may not while either dependent annex remains.
TEST(AnnexLists, ThePersonsLastPITBStaysWhileAPITZOrPITBRNeedsIt) {
  auto set = NowyZestaw(rroPodatnika);
  TPITSkala* form = NowyPITSkala(set.get());
  Przelicz(set.get());
  TPIT36_PITyB* b = form->PITyB->GetPITyB(1);
  b->AddPITB();
  b->AddPITB();
  form->PITyZ->GetPITyZ(1)->AddPITZ();
  form->PITyBR->GetPITyBR(1)->AddPITBR();
  // Two PIT/B annexes are present, so taking the one at index 1 still leaves one for the PIT/Z and
  // the PIT/BR and is allowed.
  EXPECT_TRUE(b->RemoveItem(1));
  // This would leave none. Both dependent annexes exist at this point and the message names PIT/Z,
  // so that check is answered before the PIT/BR one.
  EXPECT_FALSE(b->RemoveItem(0));
  EXPECT_EQ(b->LastError(), 2);
  EXPECT_EQ(b->LastErrorMessage(),
            QStringLiteral("Za\u0142\u0105cznik PIT/Z nie mo\u017ce istnie\u0107 bez za\u0142\u0105cznika PIT/B."));
  // With the PIT/Z gone the same removal is still refused, now because of the PIT/BR. Both annexes
  // must be removed before the last PIT/B can go.
  EXPECT_TRUE(form->PITyZ->GetPITyZ(1)->RemoveItem(0));
  EXPECT_FALSE(b->RemoveItem(0));
  EXPECT_EQ(b->LastErrorMessage(),
            QStringLiteral("Za\u0142\u0105cznik PIT/BR nie mo\u017ce istnie\u0107 bez za\u0142\u0105cznika PIT/B."));
  EXPECT_TRUE(form->PITyBR->GetPITyBR(1)->RemoveItem(0));
  EXPECT_TRUE(b->RemoveItem(0));
  EXPECT_EQ(b->LastError(), 0);
  EXPECT_EQ(b->GetCountWithoutCalcInvok(), 0);
}

// Uses two separate returns in one set to show which rules look beyond a single return: the limit
// of one PIT/D covers the whole set, and a PIT-2K must be on the return that has the PIT/D.
TEST(AnnexLists, PITDAndPIT2KAcrossTheSet) {
  auto set = NowyZestaw(rroMalzonkowOsobno);
  TPITSkala* pod = NowyPITSkala(set.get(), kdPod);
  TPITSkala* mal = NowyPITSkala(set.get(), kdMal);
  Przelicz(set.get());
  ASSERT_NE(pod->PITyD->AddPITD(), nullptr);
  EXPECT_EQ(mal->PITyD->AddPITD(), nullptr);
  EXPECT_EQ(mal->PITyD->LastError(), 2);
  // The set does have a PIT/D, on pod, so the refusal uses another text than when there is none at
  // all: it says the PIT-2K belongs on that same return.
  EXPECT_EQ(mal->PITy2K->AddPIT2K(), nullptr);
  EXPECT_EQ(mal->PITy2K->LastErrorMessage(),
            QStringLiteral("Za\u0142\u0105cznik PIT-2K nale\u017cy doda\u0107 do tego samego zeznania do kt\u00f3rego "
                           "za\u0142\u0105czono PIT/D."));
  ASSERT_NE(pod->PITy2K->AddPIT2K(), nullptr);
  // The PIT-2K protects the PIT/D from removal. Taking them off has to go in the reverse order of
  // adding, first the PIT-2K and then the PIT/D.
  EXPECT_FALSE(pod->PITyD->RemoveItem(0));
  EXPECT_EQ(pod->PITyD->LastErrorMessage(),
            QStringLiteral("Za\u0142\u0105cznik PIT-2K nie mo\u017ce istnie\u0107 bez za\u0142\u0105cznika PIT/D."));
  EXPECT_TRUE(pod->PITy2K->RemoveItem(0));
  EXPECT_TRUE(pod->PITyD->RemoveItem(0));
}

// Follows the enabled state of the two columns through three stages: PIT-36 with joint settlement,
// then PIT-37, then PIT-36 with separate settlement.
TEST(AnnexLists, SpouseListsFollowTheKindAndTheSettlement) {
  auto set = NowyZestaw(rroMalzonkowRazem);
  TPITSkala* form = NowyPITSkala(set.get());
  Przelicz(set.get());
  EXPECT_TRUE(form->PITyZG->GetPITyZG(1)->Enabled());
  EXPECT_TRUE(form->PITyZG->GetPITyZG(2)->Enabled());
  form->PITSkala_CzymJestem->SetValue(0);
  Przelicz(set.get());
  // On a PIT-37 the PIT/B and SPR/MT lists close in both columns, while the SSE-R lists stay
  // enabled although an add to them is refused there. Enabled therefore does not mean that an add
  // will succeed.
  for (int k : {1, 2}) {
    EXPECT_FALSE(form->PITyB->GetPITyB(k)->Enabled());
    EXPECT_FALSE(form->SPRMTy->GetSPRMTy(k)->Enabled());
    EXPECT_TRUE(form->SSERy->GetSSERy(k)->Enabled());
  }
  // Returning to PIT-36 opens the taxpayer's list again, so what closes column 2 at the end is the
  // separate settlement and not the form kind.
  form->PITSkala_CzymJestem->SetValue(1);
  set->RodzajRozliczenia->SetValue(rroMalzonkowOsobno);
  Przelicz(set.get());
  EXPECT_TRUE(form->PITyM->GetPITyM(1)->Enabled());
  EXPECT_FALSE(form->PITyM->GetPITyM(2)->Enabled());
}

// --- data of a column ----------------------------------------------------------------------

TEST(AnnexLists, APITBAloneMakesTheColumnHoldPIT36Data) {
  auto set = NowyZestaw(rroMalzonkowRazem);
  TPITSkala* form = NowyPITSkala(set.get());
  Przelicz(set.get());
  EXPECT_TRUE(form->BrakDanychPIT36(kdPod));
  EXPECT_TRUE(form->BrakDanychPIT36(kdMal));
  // The annex goes to column 2 and nothing is filled in on it. Its mere presence ends the lack of
  // PIT-36 data for the spouse, and the taxpayer's answer must stay as it was.
  form->PITyB->GetPITyB(2)->AddPITB();
  Przelicz(set.get());
  EXPECT_TRUE(form->BrakDanychPIT36(kdPod));
  EXPECT_FALSE(form->BrakDanychPIT36(kdMal));
}

// A PIT/O list is shared by both spouses, so whose data it holds depends on the fields filled in.
// The spouse's amount goes into the second annex and the taxpayer's into the first, which shows
// that the answer takes the whole list into account.
TEST(AnnexLists, PITOAnswersWhetherItHoldsAPersonsData) {
  auto set = NowyZestaw(rroMalzonkowRazem);
  TPITSkala* form = NowyPITSkala(set.get());
  Przelicz(set.get());
  auto* first = static_cast<TPITO*>(form->PITyO->AddPITO());
  auto* second = static_cast<TPITO*>(form->PITyO->AddPITO());
  ASSERT_NE(second, nullptr);
  // Two empty PIT/O annexes are attached here, and their presence alone must not count as data.
  // This is the opposite of PIT/B, where attaching one is enough.
  EXPECT_FALSE(form->PITyOZawierajaDaneOsoby(kdMal));
  second->PITO_InformacjaOObdarowanymIDarowiznie[0]->PITO_KwotaDarowiznyMalzonkow->KwotaDarowiznyOsoby(kdMal)
      ->PITO_KwotaDarowizny->SetValue(Currency::FromUnits(100));
  EXPECT_TRUE(form->PITyOZawierajaDaneOsoby(kdMal));
  EXPECT_FALSE(form->PITyOZawierajaDaneOsoby(kdPod));
  RazemOdDochodu(first, kdPod)->SetValue(Currency::FromUnits(50));
  EXPECT_TRUE(form->PITyOZawierajaDaneOsoby(kdPod));
  // For a class with one shared list the lookup by name gives that list. For a class with a list
  // per person, AnnexList gives the taxpayer's and AnnexListOfPerson is needed to reach the
  // spouse's. An unknown class name gives null.
  EXPECT_EQ(form->AnnexList(QStringLiteral("TPITO")), form->PITyO);
  EXPECT_EQ(form->AnnexListOfPerson(QStringLiteral("TPITB"), kdMal), form->PITyB->GetPITyB(2));
  EXPECT_EQ(form->AnnexList(QStringLiteral("TPITB")), form->PITyB->GetPITyB(1));
  EXPECT_EQ(form->AnnexList(QStringLiteral("TNieznany")), nullptr);
}

// --- counts -----------------------------------------------------------------------------------

namespace {

// Starts each test from a joint PIT-36 that is already calculated, so that both columns accept
// annexes and the counts have their first values.
class AnnexCounts : public ::testing::Test {
 protected:
  void SetUp() override {
    set = NowyZestaw(rroMalzonkowRazem);
    form = NowyPITSkala(set.get());
    Przelicz(set.get());
  }
  // The user's number held against the computed one.
  template <class T>
  void Wpisz(T* pCount, int pValue) {
    pCount->SetValue(pValue);
    // Marks the number as the user's, so that the recalculation in the next line does not replace
    // it with the count of the lists. The mismatch messages can appear just because the typed
    // number survives.
    pCount->SetCalcLockByUser(true);
    Przelicz(set.get());
  }
  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* form = nullptr;
};

// ValueNotEqualMessage answers null when there is nothing to report. Turning that into an empty
// string makes a missing message fail as a plain difference of texts and not as a null
// dereference.
QString Tekst(const std::unique_ptr<TError>& e) { return e ? e->Text() : QString(); }

}  // namespace

// Adds annexes unevenly to the two columns, so that a count which reads one column gives a wrong
// number. PIT/B has 1 + 2 = 3, PIT/M has 1 + 1 = 2, and the single SSE-R is in column 2.
TEST_F(AnnexCounts, CountsFollowTheListsOfBothColumns) {
  // With no annex the count is empty and not 0. The PIT/ZG count below stays empty for the same
  // reason while its neighbours are filled.
  EXPECT_TRUE(form->PIT36_IloscPITB->Empty());
  form->PITyB->GetPITyB(1)->AddPITB();
  form->PITyB->GetPITyB(2)->AddPITB();
  form->PITyB->GetPITyB(2)->AddPITB();
  form->PITyM->GetPITyM(1)->AddPITM();
  TFormNode* m2 = form->PITyM->GetPITyM(2)->AddPITM();
  form->PITyO->AddPITO();
  form->SSERy->GetSSERy(2)->AddSSER();
  form->SPRMTy->GetSPRMTy(1)->AddSPRMT();
  form->PITyZ->GetPITyZ(1)->AddPITZ();
  Przelicz(set.get());
  EXPECT_EQ(form->PIT36_IloscPITB->GetValue(), 3);
  EXPECT_EQ(form->PIT36_IloscPITM->GetValue(), 2);
  EXPECT_EQ(form->PIT36PIT37_IloscPITO->GetValue(), 1);
  EXPECT_EQ(form->PIT36_IloscSSER->GetValue(), 1);
  EXPECT_EQ(form->PIT36_IloscSprOUstalaniuCeny->GetValue(), 1);
  EXPECT_EQ(form->PIT36_IloscPITZ->GetValue(), 1);
  EXPECT_TRUE(form->PIT36_IloscPITZG->Empty());

  // A disabled PIT/M is not counted, but it still makes the number disagree.
  m2->SetEnabled(false);
  // Requests the recount explicitly, so that the test does not rely on SetEnabled to mark the
  // count. The result then falls from 2 to 1.
  form->PIT36_IloscPITM->SetToCalculate(true);
  Przelicz(set.get());
  EXPECT_EQ(form->PIT36_IloscPITM->GetValue(), 1);
  Wpisz(form->PIT36_IloscPITM, 5);
  EXPECT_EQ(Komunikaty(form->PIT36_IloscPITM),
            QStringList{QStringLiteral("Podano liczb\u0119 za\u0142\u0105cznik\u00f3w niezgodn\u0105 z ilo\u015bci\u0105 "
                                       "faktycznie za\u0142\u0105czonych PIT/M do tego PIT-36.")});
  EXPECT_EQ(form->PIT36_IloscPITM->GetValue(), 5);

  // A PIT-37 empties the PIT/B count and leaves the SSE-R and PIT/Z counts.
  form->PITSkala_CzymJestem->SetValue(0);
  Przelicz(set.get());
  EXPECT_TRUE(form->PIT36_IloscPITB->GetIsEmptyWithoutCalculation());
  // Switching to PIT-37 does not treat the counts alike: these two keep their content, although
  // the SSE-R field is disabled. Code reading them must not take a filled field as a sign of
  // PIT-36.
  EXPECT_FALSE(form->PIT36_IloscSSER->GetIsEmptyWithoutCalculation());
  EXPECT_FALSE(form->PIT36_IloscPITZ->GetIsEmptyWithoutCalculation());
  EXPECT_FALSE(form->PIT36_IloscSSER->Enabled());
  EXPECT_EQ(form->PIT36PIT37_IloscPITO->GetValue(), 1);
}

// Covers the two kinds of disagreement: a number typed while the list is empty, and a number that
// differs from a list that does have annexes.
TEST_F(AnnexCounts, NumberTypedWithoutAnnexes) {
  Wpisz(form->PIT36_IloscPITB, 2);
  EXPECT_EQ(Komunikaty(form->PIT36_IloscPITB),
            QStringList{QStringLiteral("Podano liczb\u0119 za\u0142\u0105cznik\u00f3w PIT/B a faktycznie nie "
                                       "za\u0142\u0105czono do zestawu \u017cadnego za\u0142\u0105cznika PIT/B.")});
  Wpisz(form->PIT36PIT37_IloscPITO, 1);
  EXPECT_EQ(Komunikaty(form->PIT36PIT37_IloscPITO),
            QStringList{QStringLiteral("Podano liczb\u0119 za\u0142\u0105cznik\u00f3w PIT/O a faktycznie nie "
                                       "za\u0142\u0105czono do zestawu \u017cadnego za\u0142\u0105cznika PIT/O.")});
  // The 1 typed for PIT/O above is still held, so two annexes now stand against it. The message
  // changes from no annex attached to a wrong number, and it names PIT-37 because the form kind
  // was switched as well.
  form->PITyO->AddPITO();
  form->PITyO->AddPITO();
  form->PITSkala_CzymJestem->SetValue(0);
  Przelicz(set.get());
  EXPECT_EQ(Komunikaty(form->PIT36PIT37_IloscPITO),
            QStringList{QStringLiteral("Podano liczb\u0119 za\u0142\u0105cznik\u00f3w niezgodn\u0105 z ilo\u015bci\u0105 "
                                       "faktycznie za\u0142\u0105czonych PIT/O do tego PIT-37.")});
}

// Checks that the allowed number of PIT/Z depends on the taxation method: two pass under joint
// taxation, while under individual taxation one is the limit.
TEST_F(AnnexCounts, PITZNumberAllowedByTheTaxationMethod) {
  for (int k : {1, 2}) {
    // A PIT/Z is refused until the same person has a PIT/B, so the pair is added column by column.
    form->PITyB->GetPITyB(k)->AddPITB();
    ASSERT_NE(form->PITyZ->GetPITyZ(k)->AddPITZ(), nullptr);
  }
  Przelicz(set.get());
  EXPECT_EQ(form->PIT36_IloscPITZ->GetValue(), 2);
  EXPECT_EQ(form->PIT36_IloscPITZ->ValueNotEqualMessage(), nullptr);  // two under joint taxation
  // The spouses now settle separately: the method becomes individual.
  set->RodzajRozliczenia->SetValue(rroMalzonkowOsobno);
  Przelicz(set.get());
  // This and the ASSERTs below state the conditions the message needs. If the setup changes, the
  // test stops at the condition that broke and not at a puzzling difference of texts.
  ASSERT_TRUE(form->OpodatkowanieIndywidualne());
  // Written after the recalculation and without a lock, because the message is asked for directly
  // below with no recalculation in between.
  form->PIT36_IloscPITZ->SetValue(2);
  ASSERT_TRUE(form->JestPIT36());
  ASSERT_EQ(form->PITyZ->GetPITyZ(1)->Count() + form->PITyZ->GetPITyZ(2)->Count(), 2);
  ASSERT_EQ(form->PIT36_IloscPITZ->GetValue(), 2);
  ASSERT_FALSE(form->OsobaSamotnieWychowujaca());

  EXPECT_EQ(Tekst(form->PIT36_IloscPITZ->ValueNotEqualMessage()),
            QStringLiteral("Mo\u017cna za\u0142\u0105czy\u0107 tylko jeden PIT/Z, je\u015bli podatnik nie rozlicza "
                           "si\u0119 razem z ma\u0142\u017conkiem."));
  // The number is now within the limit, but the lists still hold two PIT/Z. The message is
  // therefore given all the same, this time with the field number and the typed 1 in front.
  form->PIT36_IloscPITZ->SetValue(1);
  EXPECT_EQ(Tekst(form->PIT36_IloscPITZ->ValueNotEqualMessage()),
            QStringLiteral("W poz. %1 wpisano 1. Mo\u017cna za\u0142\u0105czy\u0107 tylko jeden PIT/Z, je\u015bli "
                           "podatnik nie rozlicza si\u0119 razem z ma\u0142\u017conkiem.")
                .arg(form->PIT36_IloscPITZ->NumerPola()));
  // No PIT/Z and a number typed (and held).
  form->PIT36_IloscPITZ->SetCalcLockByUser(true);
  // The lists are emptied after the number has been locked, so the typed 1 remains against no
  // PIT/Z at all and the third text applies.
  form->PITyZ->GetPITyZ(1)->RemoveItem(0);
  form->PITyZ->GetPITyZ(2)->RemoveItem(0);
  EXPECT_EQ(Tekst(form->PIT36_IloscPITZ->ValueNotEqualMessage()),
            QStringLiteral("Podano liczb\u0119 za\u0142\u0105cznik\u00f3w PIT/Z a faktycznie nie za\u0142\u0105czono do "
                           "zestawu \u017cadnego za\u0142\u0105cznika PIT/Z."));
}

// Takes the PIT/D count through its states: 1 with no annex, 1 with one annex, then 2. The last
// part checks that the PIT-2K count depends on the PIT/D count being given.
TEST_F(AnnexCounts, PITDAndPIT2KCountsMessages) {
  form->PIT36PIT37_IloscPITD->SetValue(1);
  EXPECT_EQ(Tekst(form->PIT36PIT37_IloscPITD->ValueNotEqualMessage()),
            QStringLiteral("Podano liczb\u0119 za\u0142\u0105cznik\u00f3w PIT/D a faktycznie nie za\u0142\u0105czono do "
                           "zestawu za\u0142\u0105cznika PIT/D."));
  form->PITyD->AddPITD();
  EXPECT_EQ(form->PIT36PIT37_IloscPITD->ValueNotEqualMessage(), nullptr);
  // This text is about the fixed number of one PIT/D per settlement, so it differs from the first
  // one, which is about a missing annex.
  form->PIT36PIT37_IloscPITD->SetValue(2);
  EXPECT_EQ(Tekst(form->PIT36PIT37_IloscPITD->ValueNotEqualMessage()),
            QStringLiteral("Liczba za\u0142\u0105cznik\u00f3w PIT/D w poz. %1 jest r\u00f3\u017cna od 1.")
                .arg(form->PIT36PIT37_IloscPITD->NumerPola()));
  set->SetCheckAllErrors(true);
  // The set's generator writes the counts from the lists: the PIT/D count is
  // held empty against it, and the PIT-2K count has its annex.
  form->PIT36PIT37_IloscPITD->SetEmpty(true);
  form->PIT36PIT37_IloscPITD->SetCalcLockByUser(true);
  // The PIT/D itself is attached, so the PIT-2K is accepted. The error reported on its count comes
  // from the empty PIT/D count field and not from a missing PIT/D.
  form->PITy2K->AddPIT2K();
  form->PIT36PIT37_IloscPIT2K->SetValue(1);
  Przelicz(set.get());
  EXPECT_EQ(Komunikaty(form->PIT36PIT37_IloscPIT2K),
            QStringList{QStringLiteral("Nie podano liczby za\u0142\u0105cznik\u00f3w PIT/D a podano liczb\u0119 "
                                       "za\u0142\u0105cznik\u00f3w PIT-2K.")});
}

TEST_F(AnnexCounts, CaptionsNameTheAnnex) {
  // The caption has two lines parted by a carriage return and line feed: the name of the annex,
  // then the request for the number of annexes.
  EXPECT_EQ(form->PIT36_IloscPITB->Caption(),
            QStringLiteral("PIT/B\r\n... nale\u017cy poda\u0107 liczb\u0119 za\u0142\u0105cznik\u00f3w"));
  EXPECT_TRUE(form->PIT36_IloscSprOUstalaniuCeny->Caption().startsWith(
      QStringLiteral("Sprawozdanie o realizacji uznanej metody ustalania ceny transakcyjnej\r\n")));
}

// --- a loaded return ----------------------------------------------------------------------------

TEST(AnnexLists, RecreateZalacznikiRestoresEveryListEvenWithPITZBeforePITB) {
  // Fills a joint return with annexes in both columns, saves it, moves the PIT/Z in front of every
  // PIT/B in the XML and loads the result. Adding annexes strictly in document order would refuse
  // that PIT/Z, so the rebuilding has to cope with the order.
  auto source = NowyZestaw(rroMalzonkowRazem);
  TPITSkala* form = NowyPITSkala(source.get());
  Przelicz(source.get());
  form->PITyB->GetPITyB(2)->AddPITB();
  auto* pitz = static_cast<TPITZ*>(form->PITyZ->GetPITyZ(2)->AddPITZ());
  ASSERT_NE(pitz, nullptr);
  // Gives the annex a recognisable value. Finding 77 again after loading proves that the content
  // came back and not just an empty PIT/Z.
  pitz->B()->B2()->PITZ_PrzychodyNiezwolnione->SetValue(Currency::FromUnits(77));
  form->PITyD->AddPITD();
  form->PITy2K->AddPIT2K();
  form->PITyO->AddPITO();
  form->SSERy->GetSSERy(1)->AddSSER();
  // A PIT/BR needs the person's PIT/B.
  form->PITyB->GetPITyB(1)->AddPITB();
  form->PITyBR->GetPITyBR(1)->AddPITBR();
  form->PITyTP->GetPITyTP(2)->AddPITTP();
  form->ORDZUy->AddORDZU();
  Przelicz(source.get());
  TXmlDocument doc;
  TXmlElement root = source->SaveToNode(&doc, TXmlElement(), true);
  ASSERT_TRUE(root);

  // Move the form's PIT/Z element before its PIT/B element.
  QByteArray xml = doc.ToBytes();
  // The space after the name keeps the search from stopping at a longer element name: it tells
  // TPITZ from TPITZG here, and TPITB from TPITBR two lines below.
  const qsizetype zStart = xml.indexOf("<TPITZ ");
  const qsizetype zEnd = xml.indexOf("</TPITZ>", zStart);
  const qsizetype bStart = xml.indexOf("<TPITB ");
  // indexOf gives -1 for a missing element, so this also proves that both were saved. It further
  // confirms that the PIT/B came first, without which the move below would test nothing.
  ASSERT_TRUE(zStart > 0 && zEnd > zStart && bStart > 0 && bStart < zStart);
  // The 8 is the length of the closing tag, which has to be included for the cut piece to be a
  // complete element.
  const QByteArray zElement = xml.mid(zStart, zEnd + 8 - zStart);
  // The person is stored as an attribute. It is what has to lead the moved PIT/Z back to the
  // spouse's list, as the last check of this test confirms for the taxpayer's empty one.
  EXPECT_TRUE(zElement.contains("kogodata=\"kdMal\""));
  // Removing first is correct because the PIT/Z lies after the PIT/B: the cut does not shift
  // bStart, and the insertion point found earlier stays valid.
  xml.remove(zStart, zElement.size());
  xml.insert(bStart, zElement);
  TXmlDocument reordered = TXmlDocument::Parse(xml);
  ASSERT_TRUE(reordered.IsValid());
  root = reordered.DocumentElement();

  // The target has the same joint settlement as the source, which the annexes in column 2 need in
  // order to be accepted.
  auto target = NowyZestaw(rroMalzonkowRazem);
  target->LoadFromNode(root, 0);
  ASSERT_EQ(target->GetCountWithoutCalcInvok(), 1);
  auto* loaded = dynamic_cast<TPITSkala*>(target->GetItem(0));
  ASSERT_NE(loaded, nullptr);
  Przelicz(target.get());
  EXPECT_EQ(loaded->PITyB->GetPITyB(2)->GetCountWithoutCalcInvok(), 1);
  ASSERT_EQ(loaded->PITyZ->GetPITyZ(2)->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(static_cast<TPITZ*>(loaded->PITyZ->GetPITyZ(2)->GetItem(0))->B()->B2()->PITZ_PrzychodyNiezwolnione->GetValue(), Currency::FromUnits(77));
  EXPECT_EQ(loaded->PITyD->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(loaded->PITy2K->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(loaded->PITyO->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(loaded->SSERy->GetSSERy(1)->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(loaded->PITyBR->GetPITyBR(1)->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(loaded->PITyTP->GetPITyTP(2)->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(loaded->ORDZUy->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(loaded->PITyZ->GetPITyZ(1)->GetCountWithoutCalcInvok(), 0);
}

// The return of a set loaded from the saved element of another set.
TPITSkala* Wczytany(TZestawFormularzy* pTarget, const TXmlDocument& pDoc) {
  pTarget->LoadFromNode(pDoc.DocumentElement(), 0);
  // Answers null unless the load produced exactly one form and that form is a TPITSkala, so
  // callers must check the result before using it.
  return pTarget->GetCountWithoutCalcInvok() == 1 ? dynamic_cast<TPITSkala*>(pTarget->GetItem(0)) : nullptr;
}

TEST(AnnexLists, RecreateZalacznikiRestoresAtMost99PITOAndListsTheRest) {
  auto source = NowyZestaw(rroPodatnika);
  TPITSkala* form = NowyPITSkala(source.get());
  Przelicz(source.get());
  // Adding by hand accepts 120 PIT/O annexes, so the limit of 99 seen below is applied when a
  // saved return is rebuilt.
  for (int i = 0; i < 120; ++i) ASSERT_NE(form->PITyO->AddPITO(), nullptr);
  TXmlDocument doc;
  ASSERT_TRUE(source->SaveToNode(&doc, TXmlElement(), true));

  auto target = NowyZestaw(rroPodatnika);
  TPITSkala* loaded = Wczytany(target.get(), doc);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->PITyO->GetCountWithoutCalcInvok(), kMaxZalacznikowPITO);
  const auto& pominiete = loaded->NieOdtworzoneZalaczniki();
  // 120 saved less 99 restored leaves 21. The rest is not dropped silently: each skipped element
  // is listed with its class, the reason and the element itself.
  ASSERT_EQ(pominiete.size(), 21u);
  for (const TNieOdtworzonyZalacznik& z : pominiete) {
    EXPECT_EQ(z.Klasa, QStringLiteral("TPITO"));
    EXPECT_EQ(z.Powod, QStringLiteral("Do zeznania mo\u017cna do\u0142\u0105czy\u0107 najwy\u017cej 99 "
                                      "za\u0142\u0105cznik\u00f3w PIT/O."));
    EXPECT_TRUE(z.Element.NameIs("TPITO"));
  }
}

TEST(AnnexLists, RecreateZalacznikiListsARefusedElementWithTheListsReason) {
  auto source = NowyZestaw(rroPodatnika);
  TPITSkala* form = NowyPITSkala(source.get());
  Przelicz(source.get());
  form->PITyD->AddPITD();
  ASSERT_NE(form->PITy2K->AddPIT2K(), nullptr);
  form->PITyO->AddPITO();
  TXmlDocument doc;
  ASSERT_TRUE(source->SaveToNode(&doc, TXmlElement(), true));
  // The PIT/D element is lost: its PIT-2K is refused on reading.
  QByteArray xml = doc.ToBytes();
  // The trailing space again matters, since TPITDS begins with the same letters.
  const qsizetype dStart = xml.indexOf("<TPITD ");
  const qsizetype dEnd = xml.indexOf("</TPITD>", dStart);
  ASSERT_TRUE(dStart > 0 && dEnd > dStart);
  xml.remove(dStart, dEnd + 8 - dStart);
  TXmlDocument damaged = TXmlDocument::Parse(xml);
  ASSERT_TRUE(damaged.IsValid());

  auto target = NowyZestaw(rroPodatnika);
  TPITSkala* loaded = Wczytany(target.get(), damaged);
  ASSERT_NE(loaded, nullptr);
  // The refusal of one annex must not stop the rebuilding: the PIT/O is restored although the
  // PIT-2K was not.
  EXPECT_EQ(loaded->PITyO->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(loaded->PITy2K->GetCountWithoutCalcInvok(), 0);
  ASSERT_EQ(loaded->NieOdtworzoneZalaczniki().size(), 1u);
  const TNieOdtworzonyZalacznik& z = loaded->NieOdtworzoneZalaczniki().front();
  EXPECT_EQ(z.Klasa, QStringLiteral("TPIT2K"));
  EXPECT_EQ(z.KogoDane, kdPod);
  // This is the same text as in the PIT2KWithoutPITD row. The reason recorded for a skipped
  // element is the one the list itself gives for a refused add.
  EXPECT_EQ(z.Powod, QStringLiteral("Przed dodaniem za\u0142\u0105cznika PIT-2K nale\u017cy doda\u0107 "
                                    "za\u0142\u0105cznik PIT/D."));
}

// A settlement whose PIT/D and PIT-2K elements appear twice: the second of
// each is refused while the return is still being rebuilt (the set does not
// yet see that return's annexes).
TEST(AnnexLists, RecreateZalacznikiRefusesASavedSecondPITDAndPITTwoK) {
  auto source = NowyZestaw(rroPodatnika);
  TPITSkala* form = NowyPITSkala(source.get());
  Przelicz(source.get());
  ASSERT_NE(form->PITyD->AddPITD(), nullptr);
  ASSERT_NE(form->PITy2K->AddPIT2K(), nullptr);
  TXmlDocument doc;
  ASSERT_TRUE(source->SaveToNode(&doc, TXmlElement(), true));
  QByteArray xml = doc.ToBytes();
  // Positions are searched anew for each name, because inserting the copy of the first element
  // shifts what lies behind it.
  for (const char* name : {"TPITD", "TPIT2K"}) {
    const QByteArray open = QByteArray("<") + name + ' ';
    const QByteArray close = QByteArray("</") + name + '>';
    const qsizetype start = xml.indexOf(open);
    const qsizetype end = xml.indexOf(close, start) + close.size();
    // Catches a missing tag as well. Without the opening tag start is -1, and without the closing
    // one end is just the tag length minus 1, which lies before start.
    ASSERT_TRUE(start > 0 && end > start);
    // Puts the copy directly behind its original, so that the second element of each pair is the
    // surplus one.
    xml.insert(end, xml.mid(start, end - start));
  }
  TXmlDocument doubled = TXmlDocument::Parse(xml);
  ASSERT_TRUE(doubled.IsValid());

  auto target = NowyZestaw(rroPodatnika);
  TPITSkala* loaded = Wczytany(target.get(), doubled);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->PITyD->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(loaded->PITy2K->GetCountWithoutCalcInvok(), 1);
  ASSERT_EQ(loaded->NieOdtworzoneZalaczniki().size(), 2u);
  // The skipped elements are listed in a fixed order, the PIT/D before the PIT-2K.
  EXPECT_EQ(loaded->NieOdtworzoneZalaczniki()[0].Klasa, QStringLiteral("TPITD"));
  EXPECT_EQ(loaded->NieOdtworzoneZalaczniki()[1].Klasa, QStringLiteral("TPIT2K"));
}

// Checks that changing the PIT/O list leaves the dependent parts marked for recalculation, since
// the annex counts would otherwise keep their old numbers.
TEST(AnnexLists, AddingAPITOMarksTheGeneratorAndRemovingOneTheSet) {
  auto set = NowyZestaw(rroPodatnika);
  TPITSkala* form = NowyPITSkala(set.get());
  Przelicz(set.get());
  // The flag has to be down before the add, or the check after it would pass without proving
  // anything. The recalculation and the ASSERT before the removal serve the same purpose.
  ASSERT_FALSE(set->MiniGenerator()->ToCalculate());
  ASSERT_NE(form->PITyO->AddPITO(), nullptr);
  EXPECT_TRUE(set->MiniGenerator()->ToCalculate());
  Przelicz(set.get());
  ASSERT_FALSE(form->PITyO->ToCalculate());
  EXPECT_TRUE(form->PITyO->RemoveItem(0));
  EXPECT_EQ(form->PITyO->LastError(), 0);
  EXPECT_TRUE(form->PITyO->ToCalculate());
  EXPECT_TRUE(set->MiniGenerator()->ToCalculate());
  // An index outside the list is answered with false. The list is already empty here, after the
  // removal above.
  EXPECT_FALSE(form->PITyO->RemoveItem(-1));
}

// --- where a PIT/D was attached ------------------------------------------------------------------

TEST(AnnexPITD, SourceOfTheHousingBoxes) {
  auto set = NowyZestaw(rroMalzonkowOsobno);
  TPITSkala* pod = NowyPITSkala(set.get(), kdPod);
  TPITSkala* mal = NowyPITSkala(set.get(), kdMal);
  Przelicz(set.get());
  EXPECT_FALSE(TPITSkala_GeneratorCalcs::IstniejeZrodloPITD(pod->OdliczeniaOdDochodu));
  mal->PITyD->AddPITD();
  // A PIT/D on the return itself is a source for its deductions. The other spouse's return gets no
  // source from it until the boxes below say where the PIT/D was attached.
  EXPECT_TRUE(TPITSkala_GeneratorCalcs::IstniejeZrodloPITD(mal->OdliczeniaOdDochodu));
  EXPECT_FALSE(TPITSkala_GeneratorCalcs::IstniejeZrodloPITD(pod->OdliczeniaOdDochodu));
  // The taxpayer says the PIT/D went with the spouse's PIT-37.
  pod->PIT36PIT37_ZalacznikPITDDolacza->Malzonek->SetValue(true);
  pod->PIT36PIT37_KodFormularzaDlaPITD->PIT37->SetValue(true);
  // pod still has no PIT/D of its own. The answer turns true because the boxes point to the spouse
  // and the spouse's return in this set carries one.
  EXPECT_TRUE(TPITSkala_GeneratorCalcs::IstniejeZrodloPITD(pod->OdliczeniaOdDochodu));
  // ... or with a PIT-28 of the spouse, who has none.
  pod->PIT36PIT37_KodFormularzaDlaPITD->PIT28->SetValue(true);
  // The set contains just the two tax-scale returns, so the choice of PIT-28 points to nothing and
  // the spouse's PIT/D no longer counts.
  EXPECT_FALSE(TPITSkala_GeneratorCalcs::IstniejeZrodloPITD(pod->OdliczeniaOdDochodu));
}

// Fills in the boxes about a PIT/D attached elsewhere step by step and checks which field carries
// the message at each stage. The steps build on one another, so their order matters.
TEST(AnnexPITD, SpouseDataForAPITDAttachedElsewhere) {
  auto set = NowyZestaw(rroPodatnika);
  set->SetCheckAllErrors(true);
  TPITSkala* form = NowyPITSkala(set.get());
  Przelicz(set.get());
  TPIT36PIT37_InforOZalacznikachDaneMalzonka* dane = form->PIT36PIT37_InforOZalacznikachDaneMalzonka;
  // Marks the form but not who attached the PIT/D. The message is placed on the field that is
  // missing and names both field numbers.
  form->PIT36PIT37_KodFormularzaDlaPITD->PIT36->SetValue(true);
  Przelicz(set.get());
  EXPECT_EQ(Komunikaty(form->PIT36PIT37_ZalacznikPITDDolacza),
            QStringList{QStringLiteral("W poz. %1 zaznaczono jeden z kwadrat\u00f3w, a nie okre\u015blono zaznaczenia w "
                                       "poz. %2.")
                            .arg(form->PIT36PIT37_KodFormularzaDlaPITD->NumerPola(),
                                 form->PIT36PIT37_ZalacznikPITDDolacza->NumerPola())});
  // Naming the spouse completes the pair and clears that message, but it makes the spouse's data
  // necessary: the tax identifier and the tax office are now reported as missing.
  form->PIT36PIT37_ZalacznikPITDDolacza->Malzonek->SetValue(true);
  Przelicz(set.get());
  EXPECT_TRUE(Komunikaty(form->PIT36PIT37_ZalacznikPITDDolacza).isEmpty());
  EXPECT_EQ(Komunikaty(dane->PIT36PIT37_NumerIDMalzonka),
            QStringList{QStringLiteral("Nie podano identyfikatora podatkowego ma\u0142\u017conka.")});
  EXPECT_EQ(Komunikaty(dane->PIT36PIT37_ppUSMalzonka),
            QStringList{QStringLiteral("Nie podano urz\u0119du, do kt\u00f3rego zosta\u0142 z\u0142o\u017cony "
                                       "za\u0142\u0105cznik PIT/D.")});
  // A NIP has ten digits and a PESEL eleven, so 123 can be neither. The message moves from a
  // missing identifier to one that is not recognised.
  dane->PIT36PIT37_NumerIDMalzonka->SetValue(QStringLiteral("123"));
  dane->PIT36PIT37_ppImieNazwiskoMalzonka->SetValue(QStringLiteral("Nowak Anna"));
  Przelicz(set.get());
  EXPECT_EQ(Komunikaty(dane->PIT36PIT37_NumerIDMalzonka),
            QStringList{QStringLiteral("Identyfikator podatkowy wpisany w poz. %1 nie zosta\u0142 rozpoznany jako NIP "
                                       "lub numer PESEL.")
                            .arg(dane->PIT36PIT37_NumerIDMalzonka->NumerPola())});
  EXPECT_TRUE(Komunikaty(dane->PIT36PIT37_ppImieNazwiskoMalzonka).isEmpty());
  // Once the taxpayer is the one who attached the PIT/D, the spouse's name typed above is no
  // longer wanted, and the field that was fine a moment ago gets a message.
  form->PIT36PIT37_ZalacznikPITDDolacza->Podatnik->SetValue(true);
  Przelicz(set.get());
  EXPECT_EQ(Komunikaty(dane->PIT36PIT37_ppImieNazwiskoMalzonka),
            QStringList{QStringLiteral("Niepotrzebnie podano nazwisko i imi\u0119 ma\u0142\u017conka.")});
  // A PIT/D on this return silences the boxes of where it was attached.
  form->PITyD->AddPITD();
  // Emptying this field while the form box stays marked recreates the state that gave the first
  // message of this test. The PIT/D just added is the difference, and it must keep the field
  // silent.
  form->PIT36PIT37_ZalacznikPITDDolacza->SetEmpty(true);
  Przelicz(set.get());
  EXPECT_TRUE(Komunikaty(form->PIT36PIT37_ZalacznikPITDDolacza).isEmpty());
}

}  // namespace Form_Annexes_test
