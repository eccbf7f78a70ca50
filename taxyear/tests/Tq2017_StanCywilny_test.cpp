/*
 * Checks the spouse-related boxes of the personal data and the art. 25a statements on the annexes
 * of a tax-scale return. A test builds a set for one kind of settlement, adds returns and annexes
 * with Dodaj, changes a box, runs Drain and compares values or messages. Bufor gives the set's
 * per-person node, whose boxes stand between the returns, so some tests write to a form and look
 * there and others do the reverse. Messages belong to the node they are read from, so asking the
 * set and asking a form are different checks.
 */
#include "taxyear/Tq2017_StanCywilny.h"

#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/tests/Tq2017_PersonTestForms.h"

#include <gtest/gtest.h>

namespace Tq2017_StanCywilny_test {

using namespace persondata_test;
using taxyear_test::Drain;

namespace {

// --- without a spouse -------------------------------------------------------------------------

struct BezMalzonkaCase {
  // Becomes the last part of the test's name through the suite's generator, so it must be unique
  // in the table and hold only letters, digits or underscores.
  const char* name;
  TEnumRodzajRozliczenia rodzaj;
  // Expected value of the buffer and of the first annex after the return's box is set to true.
  bool follow;
};
class BezMalzonkaTest : public ::testing::TestWithParam<BezMalzonkaCase> {};

// Sets the box on the return and looks at six other places. Only the buffer and the taxpayer's
// section of the first PIT/O may take the value over, and only in the settlements without a
// spouse.
TEST_P(BezMalzonkaTest, OnePersonsBoxesFollowEachOtherOutsideTheSpousesSettlements) {
  auto set = TZestawFormularzy::Create(GetParam().rodzaj);
  auto* skala = Dodaj<TPITSkala>(set.get(), kdPod);
  auto* pit38 = Dodaj<TPIT38>(set.get(), kdPod);
  TPITO* pito1 = skala->PITyO->Add();
  TPITO* pito2 = skala->PITyO->Add();
  pito1->PITO_NrZalacznika->SetValue(1);
  pito2->PITO_NrZalacznika->SetValue(2);
  // Settles the building of the forms first, so that the single change below is what the second
  // Drain carries over.
  Drain(set.get());
  TPodatnBezMalzonk* bufor = Bufor(set.get(), kdPod)->PodatnikBezMalzonek;
  TPodatnBezMalzonk* naPIT = skala->Dane(kdPod)->PodatnBezMalzonk;
  EXPECT_EQ(naPIT->SynchroTypes(), QStringLiteral("{B5765077-1B57-4E82-B603-C6FB15ED43D7}"));
  EXPECT_EQ(naPIT->GetContextData(), QStringLiteral("{D6E6207C-286C-44E8-9CA1-F43EF77A0F5D}"));

  naPIT->SetValue(true);
  Drain(set.get());
  const bool f = GetParam().follow;
  EXPECT_EQ(bufor->Value(), f);
  EXPECT_EQ(pito1->DaneIdentyfikacyjne->Sekcja(kdPod)->PodatnBezMalzonk->Value(), f);
  // These four stay false in every row, also where f is true: the second annex, the spouse's
  // section of the first annex, the spouse's data on the return and the PIT-38 lie outside the
  // group that follows.
  EXPECT_FALSE(pito2->DaneIdentyfikacyjne->Sekcja(kdPod)->PodatnBezMalzonk->Value());
  EXPECT_FALSE(pito1->DaneIdentyfikacyjne->Sekcja(kdMal)->PodatnBezMalzonk->Value());
  EXPECT_FALSE(skala->Dane(kdMal)->PodatnBezMalzonk->Value());
  EXPECT_FALSE(pit38->DaneIdentyfikacyjne->PodatnBezMalzonk->Value());
  // Synchronization depends on the settlement just as the value does for the buffer, while the
  // PIT-38 box reports false in all the rows.
  EXPECT_EQ(bufor->Synchronization(), f);
  EXPECT_FALSE(pit38->DaneIdentyfikacyjne->PodatnBezMalzonk->Synchronization());
}

// The one-person rows expect the value to spread. Both rows for spouses, joint and separate,
// expect the buffer and the first annex to stay false although the return's own box was set.
INSTANTIATE_TEST_SUITE_P(Statements, BezMalzonkaTest,
                         ::testing::Values(BezMalzonkaCase{"Individual", rroPodatnika, true},
                                           BezMalzonkaCase{"SingleParent", rroOsobySamotnieWychowujacejDziecko, true},
                                           BezMalzonkaCase{"Jointly", rroMalzonkowRazem, false},
                                           BezMalzonkaCase{"Separately", rroMalzonkowOsobno, false}),
                         [](const auto& info) { return info.param.name; });

// --- the spouse died --------------------------------------------------------------------------

QString Zmarl(const char* pReszta) {
  // The shared opening ends in a blank, so pReszta starts directly with its first word.
  return QString::fromUtf8("Określono, że małżonek zmarł w trakcie 2017 r. lub po upływie 2017 r. przed złożeniem "
                           "zeznania podatkowego i utworzono ") +
         QString::fromUtf8(pReszta);
}

// Expected on the set, while kSkala belongs to the spouse's tax-scale return and kZAP3 to the
// ZAP-3. All three are built before main from literals alone, so they depend on no other global.
const QString kOdrebne = Zmarl(
    "odrębne zeznania małżonka zmarłego - za osobę zmarłą nie składa się do urzędu skarbowego jej odrębnych zeznań. "
    "Usuń formularze.");
const QString kSkala = Zmarl(
    "odrębne zeznanie PIT-36/PIT-37 małżonka zmarłego - za osobę zmarłą nie składa się do urzędu skarbowego jej "
    "odrębnych zeznań a jedynie można złożyć wspólny PIT-36/PIT-37. Usuń formularze lub zmień sposób rozliczenia.");
const QString kZAP3 = Zmarl(
    "ZAP-3 małżonka zmarłego - za osobę zmarłą nie składa się do urzędu skarbowego jej ZAP-3. Usuń formularze.");

// One PIT-28 of the spouse is enough for the message once the spouse is marked as deceased, even
// in a joint settlement.
TEST(MalzonekZmarl, SeparateReturnOfTheDeceasedSpouseOnTheSet) {
  auto set = TZestawFormularzy::Create(rroMalzonkowRazem);
  auto* skala = Dodaj<TPITSkala>(set.get(), kdPod);
  Dodaj<TPIT28>(set.get(), kdMal);
  Drain(set.get());
  TMalzonekZmarl* zmarl = Bufor(set.get(), kdMal)->MalzonekZmarl;
  EXPECT_TRUE(Komunikaty(set.get()).isEmpty());

  zmarl->SetValue(true);
  Drain(set.get());
  EXPECT_FALSE(zmarl->IsResultField());
  // Stops the test on a mismatch, because the next line reads error 0 and needs it to exist.
  ASSERT_EQ(Komunikaty(set.get()), QStringList{kOdrebne});
  EXPECT_EQ(set->ExistingErrors()->GetError(0)->Weight(), errHigh2);

  // Joint taxation with a deceased spouse chosen on the return: no message
  // of the spouse's separate return; the set's second generator reports the
  // PIT-28 filled for the deceased instead.
  skala->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZmarlym->SetValue(true);
  Drain(set.get());
  EXPECT_FALSE(Komunikaty(set.get()).contains(kOdrebne));
  ASSERT_EQ(Komunikaty(set.get()).size(), 1);
  // front() needs a non-empty list, which the size check above ensures. Only a fragment is
  // compared, so the rest of the text is left open.
  EXPECT_TRUE(Komunikaty(set.get()).front().contains(QString::fromUtf8("wypełniono formularze PIT-28 dla osoby zmarłej")));
}

// With separate settlement the messages sit on the two forms themselves and the set has none.
TEST(MalzonekZmarl, SeparateSettlementWithTheSpousesReturnAndZAP3) {
  auto set = TZestawFormularzy::Create(rroMalzonkowOsobno);
  Dodaj<TPITSkala>(set.get(), kdPod);
  auto* skalaM = Dodaj<TPITSkala>(set.get(), kdMal);
  auto* zap3 = Dodaj<TZAP3>(set.get(), kdMal);
  Drain(set.get());
  Bufor(set.get(), kdMal)->MalzonekZmarl->SetValue(true);
  Drain(set.get());
  EXPECT_EQ(Komunikaty(skalaM), QStringList{kSkala});
  EXPECT_EQ(Komunikaty(zap3), QStringList{kZAP3});
  EXPECT_TRUE(Komunikaty(set.get()).isEmpty());

  // Taking the mark back must remove both messages, so they have to follow the box and not stick
  // once raised.
  Bufor(set.get(), kdMal)->MalzonekZmarl->SetValue(false);
  Drain(set.get());
  EXPECT_TRUE(Komunikaty(skalaM).isEmpty());
  EXPECT_TRUE(Komunikaty(zap3).isEmpty());
}

// --- art. 25a statements ------------------------------------------------------------------------

TEST(Art25a, CaptionsAndOptions) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  // No Drain runs in this test: the captions and Odpowiedziano are read straight from the boxes.
  TPITB* b = Dodaj<TPITSkala>(set.get(), kdPod)->PITyB->Add();
  EXPECT_EQ(b->OswiadDokumPodatkArt25aUst7->Caption(),
            QString::fromUtf8("Oświadczenie o sporządzeniu dokumentacji podatkowej, o którym mowa w art. 25a ust. 7 "
                              "ustawy"));
  EXPECT_EQ(b->ObowSporzElemDokumPodatkArt25aUst2d->Caption(),
            QString::fromUtf8("Podatnik był obowiązany do sporządzenia elementu dokumentacji podatkowej, o którym "
                              "mowa w art. 25a ust. 2d ustawy"));
  EXPECT_EQ(b->ObowSporzElemDokumPodatkArt25aUst2bPkt2->Caption(),
            QString::fromUtf8("Podatnik był obowiązany do sporządzenia elementu dokumentacji podatkowej, o którym "
                              "mowa w art. 25a ust. 2b pkt 2 ustawy"));
  // Answering No counts as an answer: Odpowiedziano tells a chosen option from none, not Yes from
  // No.
  EXPECT_FALSE(b->OswiadDokumPodatkArt25aUst7->Odpowiedziano());
  b->OswiadDokumPodatkArt25aUst7->Nie->SetValue(true);
  EXPECT_TRUE(b->OswiadDokumPodatkArt25aUst7->Odpowiedziano());
}

// Takes two PIT/B and two PIT/DS from unanswered to answered and then partly emptied, since the
// first annex of a kind and a later one follow different rules.
TEST(Art25a, FirstAndLaterAnnexes) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  set->SetCheckAllErrors(true);
  auto* skala = Dodaj<TPITSkala>(set.get(), kdPod);
  TPITB* b1 = skala->PITyB->Add();
  TPITB* b2 = skala->PITyB->Add();
  TPITDS* ds1 = skala->PITyDS->Add();
  TPITDS* ds2 = skala->PITyDS->Add();
  Drain(set.get());

  const QString brak7 = QString::fromUtf8(
      "Nie określono czy jest oświadczenie o sporządzeniu dokumentacji podatkowej, o którym mowa w art. 25a ust. 7 "
      "ustawy.");
  EXPECT_EQ(Komunikaty(b1->OswiadDokumPodatkArt25aUst7), QStringList{brak7});
  EXPECT_EQ(Komunikaty(b1->ObowSporzElemDokumPodatkArt25aUst2d),
            QStringList{QString::fromUtf8("Nie określono czy podatnik był obowiązany do sporządzenia elementu "
                                          "dokumentacji podatkowej, o którym mowa w art. 25a ust. 2d ustawy.")});
  EXPECT_EQ(Komunikaty(b1->ObowSporzElemDokumPodatkArt25aUst2bPkt2),
            QStringList{QString::fromUtf8("Nie określono czy podatnik był obowiązany do sporządzenia elementu "
                                          "dokumentacji podatkowej, o którym mowa w art. 25a ust. 2b pkt 2 ustawy.")});
  EXPECT_EQ(b1->OswiadDokumPodatkArt25aUst7->ExistingErrors()->GetError(0)->Weight(), errLow);
  EXPECT_EQ(Komunikaty(ds1->OswiadDokumPodatkArt25aUst7), QStringList{brak7});
  // A later PIT/B needs the answer for e-filing; a later PIT/DS stays blank.
  EXPECT_EQ(Komunikaty(b2->OswiadDokumPodatkArt25aUst7),
            QStringList{QString::fromUtf8("Nie wypełniono poz. %1 - e-wysyłka wymaga podania tej informacji na "
                                          "każdym PIT/B.")
                            .arg(b2->OswiadDokumPodatkArt25aUst7->NumerPola())});
  EXPECT_TRUE(Komunikaty(ds2->OswiadDokumPodatkArt25aUst7).isEmpty());

  // The casts give the braced list one element type, which its deduction requires.
  for (TOswiadczenieArt25a* f : {static_cast<TOswiadczenieArt25a*>(b1->OswiadDokumPodatkArt25aUst7),
                                 static_cast<TOswiadczenieArt25a*>(b2->OswiadDokumPodatkArt25aUst7),
                                 static_cast<TOswiadczenieArt25a*>(ds1->OswiadDokumPodatkArt25aUst7),
                                 static_cast<TOswiadczenieArt25a*>(ds2->OswiadDokumPodatkArt25aUst7)}) {
    f->Tak->SetValue(true);
    Drain(set.get());
  }
  EXPECT_TRUE(Komunikaty(b1->OswiadDokumPodatkArt25aUst7).isEmpty());
  EXPECT_TRUE(Komunikaty(b2->OswiadDokumPodatkArt25aUst7).isEmpty());
  EXPECT_TRUE(Komunikaty(ds1->OswiadDokumPodatkArt25aUst7).isEmpty());
  // Answering turns the rule round for the second PIT/DS: blank it had no message, filled it has
  // one.
  const QString tylkoPierwszy = QString::fromUtf8("Poz. %1 wypełnia się tylko na pierwszym PIT/DS.")
                                    .arg(ds2->OswiadDokumPodatkArt25aUst7->NumerPola());
  EXPECT_EQ(Komunikaty(ds2->OswiadDokumPodatkArt25aUst7), QStringList{tylkoPierwszy});

  // Without CheckAllErrors only the answered later PIT/DS is reported.
  set->SetCheckAllErrors(false);
  // Empties both PIT/B answers while both PIT/DS keep theirs. With full checking on, these gaps
  // were reported at the start of the test; now they must stay silent.
  b1->OswiadDokumPodatkArt25aUst7->SetEmpty(true);
  b2->OswiadDokumPodatkArt25aUst7->SetEmpty(true);
  Drain(set.get());
  EXPECT_TRUE(Komunikaty(b1->OswiadDokumPodatkArt25aUst7).isEmpty());
  EXPECT_TRUE(Komunikaty(b2->OswiadDokumPodatkArt25aUst7).isEmpty());
  EXPECT_EQ(Komunikaty(ds2->OswiadDokumPodatkArt25aUst7), QStringList{tylkoPierwszy});
}

}  // namespace

}  // namespace Tq2017_StanCywilny_test
