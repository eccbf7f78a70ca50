// The spouses' scale returns joined into one joint return and a joint
// return split into each spouse's own: the additions to tax merged, the
// kind and earlier kinds, the boxes held once, the housing annexes, the
// PIT/O entries, and a round trip that gives every column and annex back to
// its owner.

#include "conversion/KonwersjaSciezki.h"
#include "conversion/KonwersjaWezly.h"
#include "conversion/TKonwerterZestawu.h"
#include "conversion/tests/ConversionTesting.h"
#include "engine/FieldVariant.h"
#include "engine/TFormulDataList.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPoleFormularza.h"
#include "engine/TSumator.h"
#include "forms/pitd/TPITD.h"
#include "platform/TextFormat.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITImpl.h"

#include <gtest/gtest.h>

#include <QMap>

#include <functional>
#include <string>
#include <vector>

namespace Malzonkowie_test {

using namespace konwersja_test;

namespace {

// Paths are relative to the node they are read from, so each belongs with one kind of parent:
// kPlaca with a column of DochodyStosunekPracy, kOdsetki and kDoliczenia with the return itself,
// kUwagaDochodu with a PIT/O, kInneUlgiDochodu with a column of its
// PITO_OdliczeniaOdDochoduMalzonkow, kPrzychodPITB with a PIT/B. The same path under another
// parent names no box there.
const QString kPlaca = QStringLiteral("PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj");
const QString kOdsetki = QStringLiteral("OdliczeniaOdDochodu.PIT36PIT37_OdsetkiOdKredytu");
const QString kDoliczenia = QStringLiteral("ObliczeniePodatku.PIT36PIT37_DoliczeniaDoPodatku");
const QString kUwagaDochodu = QStringLiteral("PITO_InneUlgiOdDochodu_opis");
const QString kInneUlgiDochodu = QStringLiteral("PITO_InneUlgiOdDochodu.PITO_pp1InneUlgiOdDochodu");
const QString kPrzychodPITB = QStringLiteral("PITB_DaneDotyczaceDzialalnosciGospodarczej1.PITB_PrzychDG.PITB_ppKrajPrzychDG");

// A gift's amount is the sum of its kinds: the public-benefit kind.
const QString kKwotaDarowizny = QStringLiteral("PITO_KwotaDarowizny.PITO_ppDarowiznaLimitowanaPozytekPublicznyKw");

// Entry numbers are part of the member name and start at 1, while PIT/O themselves are counted
// from 0. The tests fill gifts 1 to 5 and children 1 to 6; one more of either needs another PIT/O.
QString Darowizna(int i) { return QStringLiteral("PITO_InformacjaOObdarowanymIDarowiznie%1").arg(i); }
QString Dziecko(int i) { return QStringLiteral("PITO_DaneIdentyfikacyjneDziecka%1").arg(i); }

// The return of a person (any kind), created as the kind when asked.
TFormNode* Zwrot(const TIntf<IDataTransferSet>& pSet, TKogoDanePIT pKogo, TPITSkalaRodzajPowiazan pRodzaj = rp_Default,
                 bool pNowy = false) {
  // With the default arguments this looks up and creates nothing, so the result is null when the
  // person has no return; ZwrotPIT36 builds on that. Creating needs pNowy and the kind together.
  // Callers hold the set for as long as they use the raw node.
  return Formularz(pSet->GetPITSkala(pKogo, pNowy, pRodzaj));
}

// Returns -1 for a person without a return, which keeps that state apart from 0, a return that has
// no PIT/O.
int IlePITO(const TIntf<IDataTransferSet>& pSet, TKogoDanePIT pKogo) {
  auto s = Trzymaj(pSet->GetPITSkala(pKogo, false, rp_Default));
  return s ? s->PITOCount() : -1;
}

// The return must exist already: pNowy creates the PIT/O at index pI but not the return around it,
// and a person without one gives null. Tests that need several PIT/O create them in index order
// from 0.
TFormNode* PITO(const TIntf<IDataTransferSet>& pSet, TKogoDanePIT pKogo, int pI, bool pNowy = false) {
  auto s = Trzymaj(pSet->GetPITSkala(pKogo, false, rp_Default));
  return s ? Formularz(s->GetDataTransferPITO(pI, pNowy)) : nullptr;
}

// A gift entry of a PIT/O: the recipient's name and the amount of column k.
void Daruj(TFormNode* pPITO, int pI, const QString& pNazwa, int pKolumna, int pKwota) {
  TFormNode* g = W(pPITO, Darowizna(pI));
  if (!pNazwa.isEmpty()) Tekst(g, "PITO_NazwaObdarowanego", pNazwa);
  Kwota(Kol(g, "PITO_KwotaDarowiznyMalzonkow", pKolumna), kKwotaDarowizny, Currency::FromUnits(pKwota));
}
// No value means the box is empty, which the tests keep apart from an amount of zero: a joint gift
// entry made from the spouse's gift alone must give no value in column 1.
std::optional<Currency> KwotaDarowizny(TFormNode* pPITO, int pI, int pKolumna) {
  return KwotaW(Kol(W(pPITO, Darowizna(pI)), "PITO_KwotaDarowiznyMalzonkow", pKolumna), kKwotaDarowizny);
}

// A child entry: the identity and the whole-year deduction of column k.
void Dziecko(TFormNode* pPITO, int pI, const QString& pImie, const QString& pPESEL, int pKolumna) {
  TFormNode* c = W(pPITO, Dziecko(pI));
  Tekst(c, "PITO_ImieDziecka", pImie);
  Tekst(c, "PITO_NazwiskoDziecka", QStringLiteral("Nowak"));
  Tekst(c, "PITO_PESELDziecka", pPESEL);
  if (pKolumna) Zaznacz(Kol(c, "PITO_OdliczeniePITMalzonkow", pKolumna), "PITO_OdliczenieCalyRok");
}
bool OdliczenieDziecka(TFormNode* pPITO, int pI, int pKolumna) {
  return Zaznaczone(Kol(W(pPITO, Dziecko(pI)), "PITO_OdliczeniePITMalzonkow", pKolumna), "PITO_OdliczenieCalyRok");
}

// Two separate returns: the taxpayer's and the spouse's, each with wages.
TIntf<IDataTransferSet> Osobno(bool pPodPIT36, bool pMalPIT36) {
  auto set = Zestaw(rrMalzonkowOsobno);
  Kwota(Kol(Zwrot(set, kogo_podatnika, pPodPIT36 ? rp_PIT36 : rp_PIT37, true), "DochodyStosunekPracy", 1), kPlaca,
        Currency::FromUnits(50000));
  Kwota(Kol(Zwrot(set, kogo_malzonka, pMalPIT36 ? rp_PIT36 : rp_PIT37, true), "DochodyStosunekPracy", 1), kPlaca,
        Currency::FromUnits(30000));
  return set;
}

// Gives access to PopFormPod and PopFormMal, which a plain node does not offer. Null stays null,
// so tests check the result before using it.
TPITSkala* Skala(TFormNode* pNode) { return dynamic_cast<TPITSkala*>(pNode); }

// The conversion of a settlement computed as the user sees it.
TIntf<IDataTransferSet> KonwertujPoPrzeliczeniu(const TIntf<IDataTransferSet>& pSet,
                                                TDataTransfer_RodzajRozliczenia pRodzaj) {
  Przelicz(pSet);
  return Konwertuj(pSet, pRodzaj);
}

}  // namespace

// --- the additions to tax ----------------------------------------------------------------------

namespace {

// A field state: a plain amount, or user and computed components.
struct Doliczenia {
  // The tables fill these by position: {100} is a plain amount, {std::nullopt, {{"A", 10}}} one
  // user component, {std::nullopt, {}, {30}} a computed one alone, and {} an untouched field. No
  // case mixes a plain amount with components.
  std::optional<int> kwota = std::nullopt;
  std::vector<std::pair<QString, int>> uzytkownika = {};
  std::vector<int> obliczone = {};
};

// The name becomes part of the test's name, so it has to be unique in the table and made of
// characters that GoogleTest accepts there. An empty skladniki switches the check to kwota, where
// no value means that the field must stay empty.
struct DoliczeniaCase {
  std::string name;
  Doliczenia zrodlo;
  Doliczenia cel;
  // Expected target: its components (description, value text), or its
  // plain amount when there are none.
  std::vector<std::pair<QString, QString>> skladniki = {};
  std::optional<int> kwota = std::nullopt;
};

// The last argument of SumatorAdd decides how the merge treats a component: false makes it the
// user's, true a computed one, which the test later recognises by Calculated().
void Ustaw(TPoleFormularza* pPole, const Doliczenia& d) {
  if (d.kwota) pPole->SetAsVariant(CurrencyVariant(Currency::FromUnits(*d.kwota)));
  for (const auto& [opis, w] : d.uzytkownika) pPole->SumatorAdd(CurrencyVariant(Currency::FromUnits(w)), opis, false);
  for (int w : d.obliczone) pPole->SumatorAdd(CurrencyVariant(Currency::FromUnits(w)), QStringLiteral("z PIT-11"), true);
}

class DoliczeniaTest : public ::testing::TestWithParam<DoliczeniaCase> {};

// Calls the merge directly on the two fields, with no computation or conversion around it, so what
// is seen is the merge alone. With a source of A 10 and computed 30 and a target of plain 50, the
// target ends with an unnamed 50 and A 10; the computed 30 does not come over.
TEST_P(DoliczeniaTest, UserComponentsSurviveComputedOnesAreLeftPlainAmountsAdd) {
  const DoliczeniaCase& c = GetParam();
  auto set = Osobno(false, false);
  auto* z = dynamic_cast<TPoleFormularza*>(W(Zwrot(set, kogo_malzonka), kDoliczenia));
  auto* t = dynamic_cast<TPoleFormularza*>(W(Zwrot(set, kogo_podatnika), kDoliczenia));
  ASSERT_TRUE(z && t);
  Ustaw(z, c.zrodlo);
  Ustaw(t, c.cel);
  // Taken as text after both fields are set and before the merge, so a merge that moved the
  // components instead of copying them would show at the end.
  const QString przedZrodlem = z->Sumator()->Value();

  TKonwerterZestawu::PolaczDoliczeniaDoPodatku(z, t);

  std::vector<std::pair<QString, QString>> skladniki;
  for (int i = 0; i < t->Sumator()->Count(); ++i) {
    const TSumatorItem* e = t->Sumator()->GetItem(i);
    // Computed components already in the target are passed over: the cases fix the user's
    // components and their order and leave open what happens to the target's computed ones.
    if (e->Calculated()) continue;
    skladniki.emplace_back(e->Description(), e->Value());
  }
  EXPECT_EQ(skladniki, c.skladniki);
  if (c.skladniki.empty()) {
    // Reached when no user component is expected. A computed 30 merged into a plain 50 must still
    // read 50, not 80, and merged into an empty field it must leave the field empty.
    EXPECT_EQ(KwotaW(Zwrot(set, kogo_podatnika), kDoliczenia),
              c.kwota ? std::optional(Currency::FromUnits(*c.kwota)) : std::nullopt);
  }
  EXPECT_EQ(z->Sumator()->Value(), przedZrodlem);  // the source is read only
}

using P = std::pair<QString, QString>;
// Order counts in the comparison. The target's own part comes first and the source's is appended:
// plain 100 into B 20 gives B 20, then an unnamed 100. A plain target turns into a component with
// an empty description as soon as a user component has to stand beside it, so its 50 is not lost.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoliczeniaTest,
    ::testing::Values(
        DoliczeniaCase{"PlainIntoEmpty", {100}, {}, {}, 100},
        DoliczeniaCase{"PlainIntoPlain", {100}, {50}, {}, 150},
        DoliczeniaCase{"EmptySource", {}, {50}, {}, 50},
        DoliczeniaCase{"ComputedOnlyIntoEmpty", {std::nullopt, {}, {30}}, {}, {}, std::nullopt},
        DoliczeniaCase{"ComputedOnlyIntoPlain", {std::nullopt, {}, {30}}, {50}, {}, 50},
        DoliczeniaCase{"UserComponentIntoPlain", {std::nullopt, {{QStringLiteral("A"), 10}}}, {50},
                       {P(QString(), QStringLiteral("50")), P(QStringLiteral("A"), QStringLiteral("10"))}},
        DoliczeniaCase{"UserAndComputedIntoPlainKeepsTheUsers",
                       {std::nullopt, {{QStringLiteral("A"), 10}}, {30}}, {50},
                       {P(QString(), QStringLiteral("50")), P(QStringLiteral("A"), QStringLiteral("10"))}},
        DoliczeniaCase{"PlainIntoUserComponent", {100}, {std::nullopt, {{QStringLiteral("B"), 20}}},
                       {P(QStringLiteral("B"), QStringLiteral("20")), P(QString(), QStringLiteral("100"))}},
        DoliczeniaCase{"EmptyIntoUserAndComputed", {}, {std::nullopt, {{QStringLiteral("B"), 20}}, {30}},
                       {P(QStringLiteral("B"), QStringLiteral("20"))}}),
    [](const auto& info) { return info.param.name; });

// The text is a comma list inside a comma list: the outer one has an item for each component, the
// inner one holds description, value and the mark 0. The value "10,5" has a comma of its own, so
// it comes back whole only if quoting works at both levels. Input order is value before
// description, output order the reverse.
TEST(DoliczeniaTest, TheComponentTextMarksEveryComponentAsTheUsers) {
  TKonwerterZestawu::TSkladnikiDoliczen lista;
  lista.emplace_back(QStringLiteral("50"), QString(), false, 0);
  lista.emplace_back(QStringLiteral("10,5"), QStringLiteral("Zwrot ulgi"), false, 0);
  const QStringList wpisy = FromCommaText(TKonwerterZestawu::SkladnikiJakoTekst(lista));
  ASSERT_EQ(wpisy.size(), 2);
  EXPECT_EQ(FromCommaText(wpisy[0]), QStringList({QString(), QStringLiteral("50"), QStringLiteral("0")}));
  EXPECT_EQ(FromCommaText(wpisy[1]),
            QStringList({QStringLiteral("Zwrot ulgi"), QStringLiteral("10,5"), QStringLiteral("0")}));
}

}  // namespace

// --- the joint return from two separate ones ----------------------------------------------------

namespace {

struct RodzajCase {
  std::optional<bool> podPIT36;  // none: no return of the taxpayer
  bool malPIT36;
  bool razemPIT36;
  TPopForm pod;
  TPopForm mal;
};

class PolaczRodzajTest : public ::testing::TestWithParam<RodzajCase> {};

// For a taxpayer with a PIT-37 and a spouse with a PIT-36, the joint return is a PIT-36 with
// PopFormPod set to pfPIT37 and PopFormMal to pfPIT36. Those two fields are what a later split
// reads to choose each person's kind, as RozdzielKtoTest shows, so a merge that dropped them would
// change the way back.
TEST_P(PolaczRodzajTest, TheJointReturnIsAPit36WhenEitherWasAndKeepsBothEarlierKinds) {
  const RodzajCase& c = GetParam();
  auto set = Zestaw(rrMalzonkowOsobno);
  if (c.podPIT36) {
    Kwota(Kol(Zwrot(set, kogo_podatnika, *c.podPIT36 ? rp_PIT36 : rp_PIT37, true), "DochodyStosunekPracy", 1), kPlaca,
          Currency::FromUnits(50000));
  }
  Kwota(Kol(Zwrot(set, kogo_malzonka, c.malPIT36 ? rp_PIT36 : rp_PIT37, true), "DochodyStosunekPracy", 1), kPlaca,
        Currency::FromUnits(30000));
  auto razem = KonwertujPoPrzeliczeniu(set, rrMalzonkowRazem);
  ASSERT_TRUE(razem);
  TPITSkala* j = Skala(Zwrot(razem, kogo_podatnika));
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(Konwersja::JestemPIT36(j), c.razemPIT36);
  EXPECT_EQ(j->PopFormPod, c.pod);
  EXPECT_EQ(j->PopFormMal, c.mal);
  // The spouse's wages move from column 1 of her own return to column 2 of the joint one, even
  // when the taxpayer had no return and column 1 has no source.
  EXPECT_EQ(KwotaW(Kol(j, "DochodyStosunekPracy", 2), kPlaca), Currency::FromUnits(30000));
  if (c.podPIT36) {
    EXPECT_EQ(KwotaW(Kol(j, "DochodyStosunekPracy", 1), kPlaca), Currency::FromUnits(50000));
  }
  // A joint set keeps its one return under the taxpayer; asking for the spouse's must find
  // nothing.
  EXPECT_FALSE(Trzymaj(razem->GetPITSkala(kogo_malzonka, false, rp_Default)));
}

INSTANTIATE_TEST_SUITE_P(Table, PolaczRodzajTest,
                         ::testing::Values(RodzajCase{false, true, true, pfPIT37, pfPIT36},
                                           RodzajCase{true, false, true, pfPIT36, pfPIT37},
                                           RodzajCase{false, false, false, pfPIT37, pfPIT37},
                                           // Only the spouse's return: the taxpayer's earlier kind stays unknown.
                                           RodzajCase{std::nullopt, false, false, pfUndef, pfPIT37}));

struct OdsetkiCase {
  std::optional<int> pod;
  bool podZablokowane;
  std::optional<int> mal;
  bool malZablokowane;
  std::optional<int> razem;
  bool zablokowane;
};

class PolaczOdsetkiTest : public ::testing::TestWithParam<OdsetkiCase> {};

// The interest box has no columns, so the two amounts can only be added: 1200 and 800 give 2000.
// The lock is carried separately from the amount: an empty box with an unlocked taxpayer and a
// locked 800 of the spouse gives a locked 800. Two empty boxes must stay empty and not become
// zero.
TEST_P(PolaczOdsetkiTest, ABoxHeldOnceIsTheSumLockedWhenEitherWas) {
  const OdsetkiCase& c = GetParam();
  auto set = Osobno(false, false);
  for (auto [kogo, kwota, blokada] : {std::tuple{kogo_podatnika, c.pod, c.podZablokowane},
                                      std::tuple{kogo_malzonka, c.mal, c.malZablokowane}}) {
    TFormNode* pit = Zwrot(set, kogo);
    if (kwota) Kwota(pit, kOdsetki, Currency::FromUnits(*kwota));
    // Set for both values of the flag and also when no amount was typed, so each row states the
    // lock of both boxes in full.
    W(pit, kOdsetki)->SetCalcLockByUser(blokada);
  }
  auto razem = KonwertujPoPrzeliczeniu(set, rrMalzonkowRazem);
  ASSERT_TRUE(razem);
  TFormNode* j = Zwrot(razem, kogo_podatnika);
  EXPECT_EQ(KwotaW(j, kOdsetki), c.razem ? std::optional(Currency::FromUnits(*c.razem)) : std::nullopt);
  EXPECT_EQ(W(j, kOdsetki)->CalcLockByUser(), c.zablokowane);
  // The entitled difference of the joint return is always left to compute.
  EXPECT_EQ(KwotaW(j, Konwersja::kPrzyslugKwRoznicy.toString()), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Table, PolaczOdsetkiTest,
                         ::testing::Values(OdsetkiCase{1200, false, 800, false, 2000, false},
                                           OdsetkiCase{1200, true, 800, false, 2000, true},
                                           OdsetkiCase{std::nullopt, false, 800, true, 800, true},
                                           OdsetkiCase{std::nullopt, false, std::nullopt, false, std::nullopt, false}));

struct UwagaCase {
  QString pod;
  QString mal;
  QString razem;
};

class PolaczUwagiTest : public ::testing::TestWithParam<UwagaCase> {};

// Equality ignores case for ASCII letters alone. "Ulga termo" and "ULGA TERMO" are one remark and
// the taxpayer's spelling stays, while "ulga łąka" and "ULGA ŁĄKA" count as different because of ł
// and ą, and are joined with a comma, the taxpayer's first.
TEST_P(PolaczUwagiTest, RemarksEqualButForAsciiCaseStayOneOthersJoin) {
  const UwagaCase& c = GetParam();
  auto set = Osobno(false, false);
  // With an empty remark the taxpayer gets no PIT/O at all, so that row also covers a joint PIT/O
  // that exists only because the spouse had one.
  if (!c.pod.isEmpty()) Tekst(PITO(set, kogo_podatnika, 0, true), kUwagaDochodu, c.pod);
  Tekst(PITO(set, kogo_malzonka, 0, true), kUwagaDochodu, c.mal);
  auto razem = KonwertujPoPrzeliczeniu(set, rrMalzonkowRazem);
  ASSERT_TRUE(razem);
  ASSERT_EQ(IlePITO(razem, kogo_podatnika), 1);
  EXPECT_EQ(TekstPola(PITO(razem, kogo_podatnika, 0), kUwagaDochodu), c.razem);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PolaczUwagiTest,
    ::testing::Values(UwagaCase{QStringLiteral("Ulga termo"), QStringLiteral("ULGA TERMO"), QStringLiteral("Ulga termo")},
                      UwagaCase{QStringLiteral("ulga łąka"), QStringLiteral("ULGA ŁĄKA"),
                                QStringLiteral("ulga łąka, ULGA ŁĄKA")},
                      UwagaCase{QStringLiteral("Ulga A"), QStringLiteral("Ulga B"), QStringLiteral("Ulga A, Ulga B")},
                      UwagaCase{QString(), QStringLiteral("Ulga B"), QStringLiteral("Ulga B")}));

// Two rules meet here. Deductions in column sections keep their annex position, so the spouse's
// PIT/O number i feeds the joint one number i. Gifts and children are matched by content and
// otherwise packed into free entries, so those from all three of her annexes end up in the first
// joint PIT/O.
TEST(PolaczPITOTest, EachSpousesPitOGivesItsSectionsEveryPitOItsEntries) {
  auto set = Osobno(false, false);
  TFormNode* pod = PITO(set, kogo_podatnika, 0, true);
  Dziecko(pod, 1, QStringLiteral("Jan"), QStringLiteral("10221512345"), 1);
  Daruj(pod, 1, QStringLiteral("Fundacja A"), 1, 100);
  // Amounts depend on the annex: deductions of 10, 20 and 30 and gifts of 200, 201 and 202. Any
  // annex skipped, repeated or put in another's place shows up as a wrong number.
  for (int i = 0; i < 3; ++i) {
    TFormNode* mal = PITO(set, kogo_malzonka, i, true);
    Kwota(Kol(mal, "PITO_OdliczeniaOdDochoduMalzonkow", 1), kInneUlgiDochodu, Currency::FromUnits(10 * (i + 1)));
    Tekst(Kol(mal, "DaneIdentyfikacyjne", 1), "Nazwisko", QStringLiteral("Nowakowa %1").arg(i));
    Daruj(mal, 1, QStringLiteral("Fundacja %1").arg(i), 1, 200 + i);
  }
  // The same child in the spouse's first PIT/O, declared twice.
  Dziecko(PITO(set, kogo_malzonka, 0), 1, QStringLiteral("Jan"), QStringLiteral("10221512345"), 1);
  Dziecko(PITO(set, kogo_malzonka, 0), 2, QStringLiteral("Jan"), QStringLiteral("10221512345"), 1);
  // A gift to the taxpayer's recipient.
  Daruj(PITO(set, kogo_malzonka, 2), 2, QStringLiteral("Fundacja A"), 1, 50);

  auto razem = KonwertujPoPrzeliczeniu(set, rrMalzonkowRazem);
  ASSERT_TRUE(razem);
  // Each of the spouse's PIT/O brings its deductions to the joint PIT/O at
  // its own place: none is lost.
  ASSERT_EQ(IlePITO(razem, kogo_podatnika), 3);
  for (int i = 0; i < 3; ++i) {
    TFormNode* ji = PITO(razem, kogo_podatnika, i);
    // Column 2, because her own column 1 becomes the spouse's column of the joint return. Annexes
    // 1 and 2 exist for her deductions alone, as the taxpayer had just one PIT/O.
    EXPECT_EQ(KwotaW(Kol(ji, "PITO_OdliczeniaOdDochoduMalzonkow", 2), kInneUlgiDochodu), Currency::FromUnits(10 * (i + 1)));
  }
  TFormNode* j = PITO(razem, kogo_podatnika, 0);
  // The shared recipient is one entry with both amounts; every other gift
  // takes a free entry.
  EXPECT_EQ(TekstPola(j, Darowizna(1) + ".PITO_NazwaObdarowanego"), QStringLiteral("Fundacja A"));
  EXPECT_EQ(KwotaDarowizny(j, 1, 1), Currency::FromUnits(100));
  EXPECT_EQ(KwotaDarowizny(j, 1, 2), Currency::FromUnits(50));
  // Entry 1 is taken by the shared recipient, so her gifts from annexes 0, 1 and 2 follow in
  // entries 2, 3 and 4, with the amount in column 2 and column 1 left empty.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TekstPola(j, Darowizna(i + 2) + ".PITO_NazwaObdarowanego"), QStringLiteral("Fundacja %1").arg(i));
    EXPECT_EQ(KwotaDarowizny(j, i + 2, 2), Currency::FromUnits(200 + i));
    EXPECT_EQ(KwotaDarowizny(j, i + 2, 1), std::nullopt);
  }
  // The child of both is one entry with both deductions; the spouse's
  // second declaration of it takes the next free entry.
  EXPECT_TRUE(OdliczenieDziecka(j, 1, 1));
  EXPECT_TRUE(OdliczenieDziecka(j, 1, 2));
  // An entry has one deduction for each person. Her first declaration fills column 2 of the shared
  // entry, so the second one cannot be merged there without being lost and gets entry 2, where the
  // taxpayer's column stays unticked.
  EXPECT_EQ(TekstPola(j, Dziecko(2) + ".PITO_ImieDziecka"), QStringLiteral("Jan"));
  EXPECT_FALSE(OdliczenieDziecka(j, 2, 1));
  EXPECT_TRUE(OdliczenieDziecka(j, 2, 2));
  EXPECT_EQ(TekstPola(j, Dziecko(3) + ".PITO_ImieDziecka"), QString());
}

// The taxpayer's five gifts fill all entries of the first PIT/O and none has the spouse's
// recipient, so her 77 opens a second PIT/O, in entry 1 and column 2.
TEST(PolaczPITOTest, ASixthGiftMakesANewPitOWithOnlyThatGift) {
  auto set = Osobno(false, false);
  TFormNode* pod = PITO(set, kogo_podatnika, 0, true);
  for (int i = 1; i <= 5; ++i) Daruj(pod, i, QStringLiteral("Podatnika %1").arg(i), 1, i);
  Daruj(PITO(set, kogo_malzonka, 0, true), 1, QStringLiteral("Małżonka"), 1, 77);
  auto razem = KonwertujPoPrzeliczeniu(set, rrMalzonkowRazem);
  ASSERT_TRUE(razem);
  ASSERT_EQ(IlePITO(razem, kogo_podatnika), 2);
  TFormNode* nowy = PITO(razem, kogo_podatnika, 1);
  EXPECT_EQ(TekstPola(nowy, Darowizna(1) + ".PITO_NazwaObdarowanego"), QStringLiteral("Małżonka"));
  EXPECT_EQ(KwotaDarowizny(nowy, 1, 2), Currency::FromUnits(77));
  // Had the new PIT/O started as a copy of the taxpayer's, his gifts would still stand in entries
  // 2 to 5. The children are checked for the same reason.
  for (int i = 2; i <= 5; ++i) EXPECT_TRUE(W(nowy, Darowizna(i))->DeepEmpty()) << i;
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(W(nowy, Dziecko(i))->DeepNull()) << i;
}

// The two annexes follow different rules. Both USPW are kept, so one from each spouse makes 2. The
// ORDZU are merged into one, and as their reasons differ only in ASCII case, the taxpayer's
// wording stands alone, as with the PIT/O remarks.
TEST(PolaczTest, TheSpousesStatementGoesAfterTheTaxpayersAndOneRemarkStaysOne) {
  auto set = Osobno(false, false);
  const QString uzasadnienie = QStringLiteral("ORDZU_UzasadnPrzyczynZlozeniaKorekty");
  for (auto [kogo, tekst] : {std::pair{kogo_podatnika, QStringLiteral("Korekta zeznania")},
                             std::pair{kogo_malzonka, QStringLiteral("KOREKTA ZEZNANIA")}}) {
    auto s = Trzymaj(set->GetPITSkala(kogo, false, rp_Default));
    Tekst(Formularz(s->GetDataTransferORDZU(0, true)), uzasadnienie, tekst);
    ASSERT_NE(Formularz(s->GetDataTransferUSPW(0, true, urpUspDefault)), nullptr);
  }
  auto razem = KonwertujPoPrzeliczeniu(set, rrMalzonkowRazem);
  ASSERT_TRUE(razem);
  auto j = Trzymaj(razem->GetPITSkala(kogo_podatnika, false, rp_Default));
  EXPECT_EQ(j->USPWCount(), 2);
  ASSERT_EQ(j->ORDZUCount(), 1);
  EXPECT_EQ(TekstPola(Formularz(j->GetDataTransferORDZU(0, false)), uzasadnienie), QStringLiteral("Korekta zeznania"));
}

// The housing relief from tax of a PIT/D (its total box) and a column's share.
TPFKwotowe* UlgaPITD(TFormNode* pPITD) { return dynamic_cast<TPITD*>(pPITD)->KwotaPary(4); }
TPFKwotowe* UdzialPITD(TFormNode* pPITD, int pKolumna) {
  return dynamic_cast<TPITD*>(pPITD)->PITD_DaneMalzonkow->GetDaneOsobyFizycznej(pKolumna)->Udzial(4);
}
// (The identification of a PIT/D follows the persons.)
void WypelnijPITD(TFormNode* pPITD, int pUlga, int pUdzial1, const QString& pOpis) {
  UlgaPITD(pPITD)->SetValue(Currency::FromUnits(pUlga));
  UdzialPITD(pPITD, 1)->SetValue(Currency::FromUnits(pUdzial1));
  Tekst(pPITD, "PITD_WydatkiMieszkaniowe_opis", pOpis);
}

// A settlement file may hold a PIT/D on both separate returns (the forms
// allow one): the taxpayer's PIT/D keeps his amounts and entries, the
// spouse's own share goes into its spouse column.
TEST(PolaczPITDTest, BothSpousesPitDAtOnePositionKeepBothPersonsAmounts) {
  auto set = Osobno(false, false);
  auto pod = Trzymaj(set->GetPITSkala(kogo_podatnika, false, rp_Default));
  TFormNode* pitdPod = Formularz(pod->GetDataTransferPITD(0, true));
  ASSERT_NE(pitdPod, nullptr);
  WypelnijPITD(pitdPod, 700, 400, QStringLiteral("Jego mieszkanie"));
  // The spouse's PIT/D straight into the spouse's list.
  auto* lista = dynamic_cast<TFormulDataList*>(W(Zwrot(set, kogo_malzonka), "PITyD"));
  ASSERT_NE(lista, nullptr);
  TFormNode* pitdMal =
      Obiekt(set).Zestaw()->FormularzClassByName(QStringLiteral("TPITD")).CreateZalacznik(lista, kdMal);
  // The annex is made by the set's own form class, for the spouse, and put into the list of her
  // return by hand, so the settlement holds two PIT/D before the merge.
  lista->AddItem(pitdMal);
  WypelnijPITD(pitdMal, 500, 300, QStringLiteral("Jej mieszkanie"));

  auto razem = KonwertujPoPrzeliczeniu(set, rrMalzonkowRazem);
  ASSERT_TRUE(razem);
  auto j = Trzymaj(razem->GetPITSkala(kogo_podatnika, false, rp_Default));
  ASSERT_EQ(j->PITDCount(), 1);
  TFormNode* pitd = Formularz(j->GetDataTransferPITD(0, false));
  EXPECT_EQ(UlgaPITD(pitd)->Value(), Currency::FromUnits(700));
  EXPECT_EQ(UdzialPITD(pitd, 1)->Value(), Currency::FromUnits(400));
  EXPECT_EQ(UdzialPITD(pitd, 2)->Value(), Currency::FromUnits(300));
  EXPECT_EQ(TekstPola(pitd, "PITD_WydatkiMieszkaniowe_opis"), QStringLiteral("Jego mieszkanie"));
}

// With no PIT/D of the taxpayer to join, hers is taken over whole, total and description included.
// In her annex column 1 was her 300 and column 2 the remaining 200; the joint one names the
// taxpayer first, so the shares read 200 and 300.
TEST(PolaczPITDTest, TheSpousesOwnPitDArrivesWithItsColumnsSwapped) {
  auto set = Osobno(false, false);
  auto mal = Trzymaj(set->GetPITSkala(kogo_malzonka, false, rp_Default));
  TFormNode* pitd = Formularz(mal->GetDataTransferPITD(0, true));
  ASSERT_NE(pitd, nullptr);
  WypelnijPITD(pitd, 500, 300, QStringLiteral("Jej mieszkanie"));
  auto razem = KonwertujPoPrzeliczeniu(set, rrMalzonkowRazem);
  ASSERT_TRUE(razem);
  auto j = Trzymaj(razem->GetPITSkala(kogo_podatnika, false, rp_Default));
  ASSERT_EQ(j->PITDCount(), 1);
  TFormNode* cel = Formularz(j->GetDataTransferPITD(0, false));
  EXPECT_EQ(UlgaPITD(cel)->Value(), Currency::FromUnits(500));
  EXPECT_EQ(UdzialPITD(cel, 1)->Value(), Currency::FromUnits(200));
  EXPECT_EQ(UdzialPITD(cel, 2)->Value(), Currency::FromUnits(300));
  EXPECT_EQ(TekstPola(cel, "PITD_WydatkiMieszkaniowe_opis"), QStringLiteral("Jej mieszkanie"));
}

}  // namespace

// --- one spouse's return from a joint return ----------------------------------------------------

namespace {

// A joint return of the kind with wages in both columns.
TIntf<IDataTransferSet> Razem(bool pPIT36) {
  auto set = Zestaw(rrMalzonkowRazem);
  TFormNode* j = Zwrot(set, kogo_podatnika, pPIT36 ? rp_PIT36 : rp_PIT37, true);
  Kwota(Kol(j, "DochodyStosunekPracy", 1), kPlaca, Currency::FromUnits(50000));
  Kwota(Kol(j, "DochodyStosunekPracy", 2), kPlaca, Currency::FromUnits(30000));
  return set;
}

// Three answers: no value for a person without a return, true for a PIT-36, false for a return of
// the other kind. The tests compare the optional itself, so a missing return is not mistaken for a
// PIT-37.
std::optional<bool> ZwrotPIT36(const TIntf<IDataTransferSet>& pSet, TKogoDanePIT pKogo) {
  TFormNode* z = Zwrot(pSet, pKogo);
  if (!z) return std::nullopt;
  return Konwersja::JestemPIT36(z);
}

// The joint PIT-36 rests on the taxpayer's PIT/B alone. After the split he keeps the kind together
// with the annex, while the spouse, who has wages only, gets a PIT-37 with her 30000 moved from
// column 2 to column 1.
TEST(RozdzielTest, TheSpouseWithoutForeignOrBusinessDataGetsAPit37) {
  auto set = Razem(true);
  auto j = Trzymaj(set->GetPITSkala(kogo_podatnika, false, rp_Default));
  Kwota(Formularz(j->GetDataTransferPITB(kogo_podatnika, 0, true)), kPrzychodPITB, Currency::FromUnits(9000));
  auto osobno = KonwertujPoPrzeliczeniu(set, rrMalzonkowOsobno);
  ASSERT_TRUE(osobno);
  EXPECT_EQ(ZwrotPIT36(osobno, kogo_podatnika), true);
  EXPECT_EQ(ZwrotPIT36(osobno, kogo_malzonka), false);
  EXPECT_EQ(KwotaW(Kol(Zwrot(osobno, kogo_malzonka), "DochodyStosunekPracy", 1), kPlaca), Currency::FromUnits(30000));
  auto pod = Trzymaj(osobno->GetPITSkala(kogo_podatnika, false, rp_Default));
  ASSERT_EQ(pod->PITBCount(kogo_podatnika), 1);
  EXPECT_EQ(KwotaW(Formularz(pod->GetDataTransferPITB(kogo_podatnika, 0, false)), kPrzychodPITB),
            Currency::FromUnits(9000));
}

struct KtoCase {
  std::string name;
  bool pit36;
  TPopForm pod;
  TPopForm mal;
  bool placaPodatnika;   // the taxpayer's column holds wages
  bool odsetki;          // a box held once holds the taxpayer's entry
  std::optional<bool> podatnikPIT36;  // none: no return for the taxpayer
  bool malzonekPIT36;
};

class RozdzielKtoTest : public ::testing::TestWithParam<KtoCase> {};

// Shows how earlier kind and data decide together. Under a joint PIT-37, a taxpayer with an
// earlier PIT-36 and nothing entered gets no return; wages of 50000 or the box of 1500 are enough
// to give him one, as a PIT-37. With no earlier kind recorded he gets the joint kind even when
// empty, and the spouse a PIT-37.
TEST_P(RozdzielKtoTest, EachSpouseGetsTheReturnTheirDataAndEarlierKindAskFor) {
  const KtoCase& c = GetParam();
  auto set = Zestaw(rrMalzonkowRazem);
  TPITSkala* j = Skala(Zwrot(set, kogo_podatnika, c.pit36 ? rp_PIT36 : rp_PIT37, true));
  ASSERT_NE(j, nullptr);
  // These are the fields a merge fills from two separate returns; here they are set by hand, so
  // the table can combine earlier kinds freely with the kind of the joint return.
  j->PopFormPod = c.pod;
  j->PopFormMal = c.mal;
  if (c.placaPodatnika) Kwota(Kol(j, "DochodyStosunekPracy", 1), kPlaca, Currency::FromUnits(50000));
  if (c.odsetki) Kwota(j, kOdsetki, Currency::FromUnits(1500));
  auto osobno = KonwertujPoPrzeliczeniu(set, rrMalzonkowOsobno);
  ASSERT_TRUE(osobno);
  EXPECT_EQ(ZwrotPIT36(osobno, kogo_podatnika), c.podatnikPIT36);
  EXPECT_EQ(ZwrotPIT36(osobno, kogo_malzonka), c.malzonekPIT36);
  // The whole 1500 goes to the taxpayer: it is neither halved nor repeated for the spouse, whose
  // box must stay empty. Without a return of his there is no box to read, hence the second
  // condition.
  if (c.odsetki && c.podatnikPIT36) {
    EXPECT_EQ(KwotaW(Zwrot(osobno, kogo_podatnika), kOdsetki), Currency::FromUnits(1500));
    EXPECT_EQ(KwotaW(Zwrot(osobno, kogo_malzonka), kOdsetki), std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RozdzielKtoTest,
    ::testing::Values(
        // Made jointly from the start: the joint kind even when empty.
        KtoCase{"JointFromTheStartPit36", true, pfUndef, pfUndef, false, false, true, false},
        KtoCase{"JointFromTheStartPit37", false, pfUndef, pfUndef, false, false, false, false},
        KtoCase{"EarlierPit36Kept", true, pfPIT36, pfPIT36, false, false, true, true},
        // A joint PIT-37 over the taxpayer's earlier PIT-36: his data decide.
        KtoCase{"SwitchedToPit37WithData", false, pfPIT36, pfPIT37, true, false, false, false},
        KtoCase{"SwitchedToPit37Empty", false, pfPIT36, pfPIT37, false, false, std::nullopt, false},
        // The boxes held once reach only his return, so he gets one.
        KtoCase{"SwitchedToPit37HeldOnceBox", false, pfPIT36, pfPIT37, false, true, false, false}),
    [](const auto& info) { return info.param.name; });

// Six children fill the first PIT/O, and the seventh sits in entry 1 of the second. The deduction
// of 60 must stay in the first alone; copied to the second as well, it would stand in the return
// twice.
TEST(RozdzielTest, SevenChildrenGiveASecondPitOWithoutTheFirstsDeductions) {
  auto set = Razem(false);
  TFormNode* j0 = PITO(set, kogo_podatnika, 0, true);
  Kwota(Kol(j0, "PITO_OdliczeniaOdDochoduMalzonkow", 1), kInneUlgiDochodu, Currency::FromUnits(60));
  for (int i = 1; i <= 6; ++i) Dziecko(j0, i, QStringLiteral("Dziecko %1").arg(i), QString(), 1);
  Dziecko(PITO(set, kogo_podatnika, 1, true), 1, QStringLiteral("Dziecko 7"), QString(), 1);

  auto podatnik = KonwertujPoPrzeliczeniu(set, rrPodatnika);
  ASSERT_TRUE(podatnik);
  ASSERT_EQ(IlePITO(podatnik, kogo_podatnika), 2);
  TFormNode* n0 = PITO(podatnik, kogo_podatnika, 0);
  TFormNode* n1 = PITO(podatnik, kogo_podatnika, 1);
  EXPECT_EQ(KwotaW(Kol(n0, "PITO_OdliczeniaOdDochoduMalzonkow", 1), kInneUlgiDochodu), Currency::FromUnits(60));
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(OdliczenieDziecka(n0, i, 1)) << i;
  EXPECT_EQ(TekstPola(n1, Dziecko(1) + ".PITO_ImieDziecka"), QStringLiteral("Dziecko 7"));
  EXPECT_TRUE(OdliczenieDziecka(n1, 1, 1));
  // The second annex's header takes no deductions (the identification of
  // every PIT/O follows the persons).
  EXPECT_EQ(KwotaW(Kol(n1, "PITO_OdliczeniaOdDochoduMalzonkow", 1), kInneUlgiDochodu), std::nullopt);
}

// Every amount box of the node that the user can type gets its own amount
// (from pNext on).
void WypelnijKwoty(TFormNode* pNode, int& pNext) {
  if (auto* k = dynamic_cast<TPFKwotowe*>(pNode); k && !k->GetIsResultField()) {
    k->SetAsVariant(CurrencyVariant(Currency::FromUnits(pNext++)));
  }
  for (int i = 0; i < pNode->ChildCount(); ++i) WypelnijKwoty(pNode->GetChilds(i), pNext);
}

// The boxes of the tree that hold what the user gave (a ticked box, a
// filled box that is not computed or is locked), by place: member names
// with the child's position. A PIT/O's gift and child entries go by their
// content instead (the conversions place an entry into the first free one).
struct TWypelnione {
  // Pola maps a box's place to its text, Wpisy holds one line for each filled gift or child. They
  // are separate because a box is expected back at its place, an entry merely somewhere.
  QMap<QString, QString> Pola;
  QStringList Wpisy;
};

void Wypelnione(TFormNode* pNode, const QString& pSciezka, QMap<QString, QString>& pWynik, QStringList* pWpisy) {
  // A computed box counts only when the user locked it. Other computed results follow from the
  // rest and would add differences that say nothing about what the user entered.
  if (auto* p = dynamic_cast<TPoleFormularza*>(pNode);
      p && TKonwerterZestawu::ZawieraDaneUzytkownika(p) && (!p->GetIsResultField() || p->CalcLockByUser())) {
    pWynik.insert(pSciezka, VariantToText(p->GetAsVariant()));
  }
  for (int i = 0; i < pNode->ChildCount(); ++i) {
    TFormNode* c = pNode->GetChilds(i);
    // The nested call starts with an empty path and a null list, so the keys inside an entry do
    // not tell where it stood, and its boxes are collected as ordinary ones. Cutting the member
    // name to 20 characters drops the entry's number too. The same gift in entry 1 or 3 thus gives
    // the same line.
    if (pWpisy && (c->MemberName().startsWith(u"PITO_InformacjaOObdarowanymIDarowiznie") ||
                   c->MemberName().startsWith(u"PITO_DaneIdentyfikacyjneDziecka"))) {
      QMap<QString, QString> wpis;
      Wypelnione(c, QString(), wpis, nullptr);
      QStringList tekst;
      for (auto it = wpis.begin(); it != wpis.end(); ++it) tekst << it.key() + u'=' + it.value();
      if (!tekst.isEmpty()) pWpisy->append(c->MemberName().left(20) + u": " + tekst.join(u"; "));
      continue;
    }
    // The child's index is added to the name so that siblings with equal names get different keys;
    // without it one would overwrite the other in the map.
    Wypelnione(c, pSciezka + u'/' + c->MemberName() + u'[' + QString::number(i) + u']', pWynik, pWpisy);
  }
}

TWypelnione WypelnioneZwrotu(const TIntf<IDataTransferSet>& pSet) {
  TWypelnione w;
  if (TFormNode* j = Zwrot(pSet, kogo_podatnika)) Wypelnione(j, QString(), w.Pola, &w.Wpisy);
  // The joint return's difference of the child relief is emptied by every
  // merge.
  for (auto it = w.Pola.begin(); it != w.Pola.end();) {
    // QMap's erase returns the next element, so the iterator moves on exactly once in either
    // branch. Advancing after an erase would skip a box.
    it = it.key().contains(u"PIT36PIT37_ppPrzyslugKwRoznicy") ? w.Pola.erase(it) : std::next(it);
  }
  // Sorted because entries are collected in tree order, which a conversion may change; after this,
  // equal contents compare equal.
  w.Wpisy.sort();
  return w;
}

// Two PIT/O of a joint return with every deduction box of both spouses
// filled, gifts and children of each: split into separate returns and joined
// again, the joint return holds every box it held.
TEST(RozdzielTest, JointToSeparateAndBackKeepsEveryBoxOfEveryPitO) {
  auto set = Razem(false);
  TFormNode* j = Zwrot(set, kogo_podatnika);
  Tekst(Kol(j, "DaneIdentyfikacyjneOsobyFizycznej", 2), "Nazwisko", QStringLiteral("Nowak"));
  Kwota(j, kOdsetki, Currency::FromUnits(1500));
  // One counter for both annexes, both columns and both deduction sections, so the amounts run on
  // from 101 without repeating.
  int kwota = 101;
  for (int i = 0; i < 2; ++i) {
    TFormNode* pito = PITO(set, kogo_podatnika, i, true);
    ASSERT_NE(pito, nullptr);
    for (int k = 1; k <= 2; ++k) {
      WypelnijKwoty(Kol(pito, "PITO_OdliczeniaOdDochoduMalzonkow", k), kwota);
      WypelnijKwoty(Kol(pito, "PITO_OdliczeniaOdPodatkuMalzonkow", k), kwota);
    }
    Daruj(pito, 1, QStringLiteral("Fundacja %1").arg(i), 1, 200 + i);
    Daruj(pito, 2, QStringLiteral("Stowarzyszenie %1").arg(i), 2, 300 + i);
    // The two children get different names and PESEL numbers, ending in 5 and 6, so the merge does
    // not take them for one child. Each is deducted by both spouses and must therefore be split
    // into two entries and found as one again.
    Dziecko(pito, 1, QStringLiteral("Dziecko %1").arg(i), QStringLiteral("1022151234%1").arg(5 + i), 1);
    Zaznacz(Kol(W(pito, Dziecko(1)), "PITO_OdliczeniePITMalzonkow", 2), "PITO_OdliczenieCalyRok");
  }
  // Computed before the snapshot, as the rejoined set is before its own, so both snapshots show a
  // settlement in the same state.
  Przelicz(set);
  const TWypelnione przed = WypelnioneZwrotu(set);
  // Guards against a comparison of nearly empty snapshots, which would pass without proving
  // anything. The 6 entries are two gifts and one child in each of two PIT/O.
  ASSERT_GT(przed.Pola.size(), 92);
  ASSERT_EQ(przed.Wpisy.size(), 6);

  auto osobno = KonwertujPoPrzeliczeniu(set, rrMalzonkowOsobno);
  ASSERT_TRUE(osobno);
  EXPECT_EQ(IlePITO(osobno, kogo_podatnika), 2);
  EXPECT_EQ(IlePITO(osobno, kogo_malzonka), 2);
  auto razem = KonwertujPoPrzeliczeniu(osobno, rrMalzonkowRazem);
  ASSERT_TRUE(razem);
  Przelicz(razem);
  const TWypelnione po = WypelnioneZwrotu(razem);
  // The first loop finds boxes that were lost or changed, the second finds boxes that appeared;
  // neither alone would prove that the two returns are equal.
  for (auto it = przed.Pola.begin(); it != przed.Pola.end(); ++it) {
    EXPECT_EQ(po.Pola.value(it.key(), QStringLiteral("(brak)")), it.value()) << it.key().toStdString();
  }
  for (auto it = po.Pola.begin(); it != po.Pola.end(); ++it) {
    EXPECT_TRUE(przed.Pola.contains(it.key())) << "new: " << it.key().toStdString() << " = " << it.value().toStdString();
  }
  EXPECT_EQ(po.Wpisy, przed.Wpisy);
}

// An entry follows whoever has an amount or deduction in it, and one without either stays with the
// taxpayer. Entries are packed again for each person: the spouse's child from entry 3 moves up to
// entry 2, behind the shared one, and her gift's 40 goes from column 2 to column 1.
TEST(RozdzielTest, EntriesGoToThePersonsTheyBelongTo) {
  auto set = Razem(false);
  TFormNode* j = PITO(set, kogo_podatnika, 0, true);
  Daruj(j, 1, QStringLiteral("Tylko małżonka"), 2, 40);
  Daruj(j, 2, QStringLiteral("Bez kwoty"), 1, 0);
  // Daruj has written 0, which is still an amount; emptying the box turns the entry into a
  // recipient with no amount at all.
  W(Kol(W(j, Darowizna(2)), "PITO_KwotaDarowiznyMalzonkow", 1), kKwotaDarowizny)->SetEmpty(true);
  Dziecko(j, 1, QStringLiteral("Oboje"), QStringLiteral("10221512345"), 1);
  Zaznacz(Kol(W(j, Dziecko(1)), "PITO_OdliczeniePITMalzonkow", 2), "PITO_OdliczenieCalyRok");
  Dziecko(j, 2, QStringLiteral("Bez ulgi"), QString(), 0);
  Dziecko(j, 3, QStringLiteral("Małżonka"), QString(), 2);
  Kwota(Kol(j, "PITO_OdliczeniaOdDochoduMalzonkow", 2), kInneUlgiDochodu, Currency::FromUnits(25));
  // A PIT/O has one such remark for both persons. Only the spouse has an amount in this deduction,
  // 25, so the remark must go to her PIT/O and be absent from the taxpayer's.
  Tekst(j, kUwagaDochodu, QStringLiteral("Uwaga małżonka"));

  auto osobno = KonwertujPoPrzeliczeniu(set, rrMalzonkowOsobno);
  ASSERT_TRUE(osobno);
  TFormNode* pod = PITO(osobno, kogo_podatnika, 0);
  TFormNode* mal = PITO(osobno, kogo_malzonka, 0);
  ASSERT_TRUE(pod && mal);
  // The gift with the spouse's amount only; the recipient without an amount stays with the taxpayer.
  EXPECT_EQ(TekstPola(mal, Darowizna(1) + ".PITO_NazwaObdarowanego"), QStringLiteral("Tylko małżonka"));
  EXPECT_EQ(KwotaDarowizny(mal, 1, 1), Currency::FromUnits(40));
  EXPECT_EQ(TekstPola(pod, Darowizna(1) + ".PITO_NazwaObdarowanego"), QStringLiteral("Bez kwoty"));
  EXPECT_TRUE(W(mal, Darowizna(2))->DeepNull());
  // The child of both goes to both, each with the own deduction first.
  EXPECT_EQ(TekstPola(pod, Dziecko(1) + ".PITO_ImieDziecka"), QStringLiteral("Oboje"));
  EXPECT_TRUE(OdliczenieDziecka(pod, 1, 1));
  EXPECT_EQ(TekstPola(mal, Dziecko(1) + ".PITO_ImieDziecka"), QStringLiteral("Oboje"));
  EXPECT_TRUE(OdliczenieDziecka(mal, 1, 1));
  EXPECT_EQ(TekstPola(pod, Dziecko(2) + ".PITO_ImieDziecka"), QStringLiteral("Bez ulgi"));
  EXPECT_EQ(TekstPola(mal, Dziecko(2) + ".PITO_ImieDziecka"), QStringLiteral("Małżonka"));
  EXPECT_EQ(TekstPola(pod, Dziecko(3) + ".PITO_ImieDziecka"), QString());
  // The remark follows the amount it explains.
  EXPECT_EQ(KwotaW(Kol(mal, "PITO_OdliczeniaOdDochoduMalzonkow", 1), kInneUlgiDochodu), Currency::FromUnits(25));
  EXPECT_EQ(TekstPola(mal, kUwagaDochodu), QStringLiteral("Uwaga małżonka"));
  EXPECT_EQ(TekstPola(pod, kUwagaDochodu), QString());
}

// This section keeps both persons' columns in each separate return. The taxpayer's reads 111 and
// 222 as before, the spouse's 222 and 111, since the owner always comes first. ORDZU and USPW
// belong to neither person alone and are copied to both returns.
TEST(RozdzielTest, ContributionsSwapForTheSpouseAndStatementsGoToBoth) {
  auto set = Razem(false);
  TFormNode* j = Zwrot(set, kogo_podatnika);
  const QString zwrot = Konwersja::kDodatkowyZwrotMalzonkow.toString();
  const QString skladki = Konwersja::kSkladki.toString();
  Kwota(Kol(j, zwrot, 1), skladki, Currency::FromUnits(111));
  Kwota(Kol(j, zwrot, 2), skladki, Currency::FromUnits(222));
  // The locks mark both amounts as the user's, so the computation before the conversion leaves 111
  // and 222 standing.
  W(Kol(j, zwrot, 1), skladki)->SetCalcLockByUser(true);
  W(Kol(j, zwrot, 2), skladki)->SetCalcLockByUser(true);
  auto js = Trzymaj(set->GetPITSkala(kogo_podatnika, false, rp_Default));
  Tekst(Formularz(js->GetDataTransferORDZU(0, true)), "ORDZU_UzasadnPrzyczynZlozeniaKorekty", QStringLiteral("Korekta"));
  ASSERT_NE(Formularz(js->GetDataTransferUSPW(0, true, urpUspDefault)), nullptr);

  auto osobno = KonwertujPoPrzeliczeniu(set, rrMalzonkowOsobno);
  ASSERT_TRUE(osobno);
  TFormNode* pod = Zwrot(osobno, kogo_podatnika);
  TFormNode* mal = Zwrot(osobno, kogo_malzonka);
  ASSERT_TRUE(pod && mal);
  EXPECT_EQ(KwotaW(Kol(pod, zwrot, 1), skladki), Currency::FromUnits(111));
  EXPECT_EQ(KwotaW(Kol(pod, zwrot, 2), skladki), Currency::FromUnits(222));
  EXPECT_EQ(KwotaW(Kol(mal, zwrot, 1), skladki), Currency::FromUnits(222));
  EXPECT_EQ(KwotaW(Kol(mal, zwrot, 2), skladki), Currency::FromUnits(111));
  for (TKogoDanePIT kogo : {kogo_podatnika, kogo_malzonka}) {
    auto s = Trzymaj(osobno->GetPITSkala(kogo, false, rp_Default));
    ASSERT_EQ(s->ORDZUCount(), 1) << int(kogo);
    EXPECT_EQ(TekstPola(Formularz(s->GetDataTransferORDZU(0, false)), "ORDZU_UzasadnPrzyczynZlozeniaKorekty"),
              QStringLiteral("Korekta"));
    EXPECT_EQ(s->USPWCount(), 1) << int(kogo);
  }
  // Joint to individual keeps the columns as they were.
  auto podatnik = KonwertujPoPrzeliczeniu(set, rrPodatnika);
  ASSERT_TRUE(podatnik);
  EXPECT_EQ(KwotaW(Kol(Zwrot(podatnik, kogo_podatnika), zwrot, 2), skladki), Currency::FromUnits(222));
}

}  // namespace

// --- separately, jointly and back --------------------------------------------------------------

namespace {

// One per-person piece of a separate return: where it sits in the person's
// own return (column 1 of a pair section, or an annex of the person) and a
// value that tells whose it is.
struct Fragment {
  // Writer and reader are kept as functions so that one test body serves both columns and annexes.
  // The reader must return no value, and not fail, when the piece has nowhere to be read from.
  std::string name;
  std::function<void(const TIntf<IDataTransferSet>&, TKogoDanePIT, int)> ustaw;
  std::function<std::optional<Currency>(const TIntf<IDataTransferSet>&, TKogoDanePIT)> czytaj;
};

// The texts are turned into QString first and captured by value, because the lambdas run long
// after this call has ended. pPara also serves as the test's name, so two fragments of the same
// section would clash.
Fragment Kolumna(const char* pPara, const char* pPole) {
  const QString para = QString::fromLatin1(pPara);
  const QString pole = QString::fromLatin1(pPole);
  return {pPara,
          [=](const TIntf<IDataTransferSet>& s, TKogoDanePIT k, int v) {
            Kwota(Kol(Zwrot(s, k), para, 1), pole, Currency::FromUnits(v));
            // The value passes through a computation before each of the two conversions; the lock
            // keeps the typed amount where the box could also be computed.
            W(Kol(Zwrot(s, k), para, 1), pole)->SetCalcLockByUser(true);
          },
          [=](const TIntf<IDataTransferSet>& s, TKogoDanePIT k) { return KwotaW(Kol(Zwrot(s, k), para, 1), pole); }};
}

// The access function is a template argument, so PIT/B and PIT/M share one writer and one reader;
// its last parameter tells creating from looking up. The writer needs the person's return to exist
// already, which Osobno ensures.
template <TIntf<IDataTransferForm> (*Pobierz)(IDataTransferPITSkala&, TKogoDanePIT, bool)>
Fragment Aneks(const char* pNazwa, const char* pPole) {
  const QString pole = QString::fromLatin1(pPole);
  return {pNazwa,
          [=](const TIntf<IDataTransferSet>& s, TKogoDanePIT k, int v) {
            auto skala = Trzymaj(s->GetPITSkala(k, false, rp_Default));
            Kwota(Formularz(Pobierz(*skala.get(), k, true)), pole, Currency::FromUnits(v));
          },
          [=](const TIntf<IDataTransferSet>& s, TKogoDanePIT k) -> std::optional<Currency> {
            auto skala = Trzymaj(s->GetPITSkala(k, false, rp_Default));
            // A missing return and a missing annex both end as no value, so a piece lost on the
            // way makes the comparison fail instead of reading through a null pointer.
            TFormNode* a = skala ? Formularz(Pobierz(*skala.get(), k, false)) : nullptr;
            if (!a) return std::nullopt;
            return KwotaW(a, pole);
          }};
}

// Always the owner's first annex, index 0; the person is passed on because a joint return keeps
// these annexes for each spouse separately.
TIntf<IDataTransferForm> PITB(IDataTransferPITSkala& s, TKogoDanePIT k, bool c) {
  return TIntf<IDataTransferForm>(s.GetDataTransferPITB(k, 0, c));
}
TIntf<IDataTransferForm> PITM(IDataTransferPITSkala& s, TKogoDanePIT k, bool c) {
  return TIntf<IDataTransferForm>(s.GetDataTransferPITM(k, 0, c));
}

class PowrotTest : public ::testing::TestWithParam<Fragment> {};

// Both start with a PIT-36, and both must have one again at the end, even for pieces such as wages
// that do not call for it: the joint return remembers the earlier kinds. The values 1001 and 2002
// show a swap directly, and a sum would read 3003. For the wages piece they replace the amounts
// Osobno entered.
TEST_P(PowrotTest, SeparatelyToJointlyAndBackGivesEveryPieceToItsOwner) {
  const Fragment& f = GetParam();
  auto set = Osobno(true, true);
  f.ustaw(set, kogo_podatnika, 1001);
  f.ustaw(set, kogo_malzonka, 2002);
  auto razem = KonwertujPoPrzeliczeniu(set, rrMalzonkowRazem);
  ASSERT_TRUE(razem);
  auto znowu = KonwertujPoPrzeliczeniu(razem, rrMalzonkowOsobno);
  ASSERT_TRUE(znowu);
  EXPECT_EQ(f.czytaj(znowu, kogo_podatnika), Currency::FromUnits(1001));
  EXPECT_EQ(f.czytaj(znowu, kogo_malzonka), Currency::FromUnits(2002));
  EXPECT_EQ(ZwrotPIT36(znowu, kogo_podatnika), true);
  EXPECT_EQ(ZwrotPIT36(znowu, kogo_malzonka), true);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, PowrotTest,
    ::testing::Values(Kolumna("DochodyStosunekPracy", "PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj"),
                      Kolumna("DochodyEmerytura", "PIT36PIT37_PrzychEmer"),
                      Kolumna("DochodyInneZrodla", "PIT36PIT37_PrzychInneZrodla.PIT36PIT37_ppKrajPrzychInneZrodla"),
                      Aneks<&PITB>("PITB", "PITB_DaneDotyczaceDzialalnosciGospodarczej1.PITB_PrzychDG.PITB_ppKrajPrzychDG"),
                      Aneks<&PITM>("PITM", "PITM_PrzychRenty")),
    [](const auto& info) { return info.param.name; });

}  // namespace

}  // namespace Malzonkowie_test
