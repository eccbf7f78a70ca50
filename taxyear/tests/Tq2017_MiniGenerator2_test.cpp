// The set's second generator over real forms: the checks across forms, the
// abolition relief computed on a copy of the settlement and the payment
// orders filled from the returns.

#include "taxyear/tests/Zestaw_Fixture.h"

#include "engine/IKogoDane.h"
#include "engine/TEnumItem.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_MiniGenerator2.h"

#include <gtest/gtest.h>

namespace Tq2017_MiniGenerator2_test {

using namespace zestaw_test;
using koltar::testing::Drain;
using koltar::testing::MessagesOf;
namespace Klasa = Tq2017::Klasa;

namespace {

// The second argument of FromUnits counts 1/10000 zł, and a grosz is 100 of those: Zl(0, 1) has
// the raw value 100.
Currency Zl(std::int64_t zl, std::int64_t gr = 0) { return Currency::FromUnits(zl, gr * 100); }
Currency Abs(Currency c) { return c < Currency() ? -c : c; }

// Path is a member name or several joined by dots. A missing node, or a null start node, fails the
// test without stopping it and gives null, so callers that need the node check the result
// themselves.
TFormNode* Wezel(TFormNode* n, const char* path) {
  TFormNode* w = n ? n->FindMember(QLatin1String(path)) : nullptr;
  EXPECT_NE(w, nullptr) << path;
  return w;
}
// Also null when the node exists but is not a TPFKwotowe; the failure message from Wezel covers
// the missing node alone.
TPFKwotowe* Kw(TFormNode* n, const char* path) { return dynamic_cast<TPFKwotowe*>(Wezel(n, path)); }
// Returns void because a fatal GoogleTest assertion needs that. A failed ASSERT leaves this
// helper, not the test that called it.
void Zaznacz(TFormNode* n, const char* path) {
  auto* o = dynamic_cast<TEnumItem*>(Wezel(n, path));
  ASSERT_NE(o, nullptr) << path;
  o->SetValue(true);
}
void Tekst(TFormNode* n, const char* path, const QString& v) {
  auto* t = dynamic_cast<TPFTekst*>(Wezel(n, path));
  ASSERT_NE(t, nullptr) << path;
  t->SetValue(v);
}
// An empty field gives a null string, which compares equal to "". Expected values can therefore
// use "" for a field left blank, as the identifier type of "12345" does.
QString Tresc(TFormNode* n, const char* path) {
  auto* t = dynamic_cast<TPFTekst*>(Wezel(n, path));
  return t && !t->Empty() ? t->GetValue() : QString();
}
// The list is chosen by form class and by person, so on a joint return the annex belongs to the
// taxpayer or to the spouse from the start.
TFormNode* DodajZalacznik(TFormularzKogoData* f, const QString& klasa, TKogoDane k) {
  TFormulDataList* l = f->AnnexListOfPerson(klasa, k);
  EXPECT_NE(l, nullptr) << klasa.toStdString();
  return l ? l->AddItem() : nullptr;
}
// The k-th person column (by position) of a pair section.
TFormNode* KolumnaPary(TFormNode* n, const char* para, int k) {
  // Children of the section that are not person columns are passed over: c runs over the children,
  // i counts those that implement IKogoDane. k starts at 1, and a k beyond the last column gives
  // null.
  TFormNode* p = Wezel(n, para);
  int i = 0;
  for (int c = 0; p && c < p->ChildCount(); ++c) {
    if (dynamic_cast<IKogoDane*>(p->GetChilds(c)) && ++i == k) return p->GetChilds(c);
  }
  return nullptr;
}
// A fragment is enough, so the tests do not depend on the full wording of a message.
bool MaKomunikat(const TFormNode* n, const QString& fragment, TErrorWeight w = errUndef) {
  for (const QString& t : MessagesOf(n, w)) {
    if (t.contains(fragment)) return true;
  }
  return false;
}

// --- the relief split ------------------------------------------------------------

struct PodzialCase {
  // u1 and u2 are what the taxpayer and the spouse moved and d is the relief to divide. udzial is
  // the taxpayer's share in 1/10000, so 5000 is one half, and ulga is the taxpayer's part of d.
  std::int64_t u1, u2, d;  // amounts in 1/10000 zł
  std::int64_t udzial, ulga;
};
class PodzialUlgi : public ::testing::TestWithParam<PodzialCase> {};

// There are two roundings, both to the fourth decimal with ties to even: first the share u1 / (u1
// + u2), then d times that rounded share. That is why a third of 300 zł is 99.99: the share is cut
// to 0.3333 before it is applied. When both movements are zero the share is zero, with no division
// by the empty sum.
TEST_P(PodzialUlgi, SplitsByTheMovementsToTheFourthDecimalTiesToEven) {
  const PodzialCase& c = GetParam();
  const auto p = Tq2017::PodzielUlgeAbolicyjna(Currency::FromRaw(c.u1), Currency::FromRaw(c.u2), Currency::FromRaw(c.d));
  EXPECT_EQ(p.Udzial.Raw(), c.udzial);
  EXPECT_EQ(p.Ulga.Raw(), c.ulga);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, PodzialUlgi,
    ::testing::Values(PodzialCase{500'0000, 500'0000, 1000'0100, 5000, 500'0050},  // 0.5 and 500.005
                      PodzialCase{300'0000, 0, 1234'5600, 10000, 1234'5600},      // only the taxpayer moved
                      PodzialCase{0, 0, 100'0000, 0, 0},                          // nothing moved
                      PodzialCase{1, 19999, 100'0000, 0, 0},                      // 0.00005: the even 0.0000
                      PodzialCase{3, 19997, 100'0000, 2, 200},                    // 0.00015: the even 0.0002
                      PodzialCase{1, 2, 300'0000, 3333, 99'9900},                 // 1/3
                      PodzialCase{1, 1, 3, 5000, 2},                              // 1.5/10000: the even 2
                      PodzialCase{1, 1, 1, 5000, 0}));                            // 0.5/10000: the even 0

// --- the payer line -------------------------------------------------------------------

struct LiniaCase {
  // The parts of name and address, and the line they have to make.
  Tq2017::TDanePlatnika dane;
  const char* linia;  // nullptr: the line stays empty
};
class LiniaPlatnika : public ::testing::TestWithParam<LiniaCase> {};

TEST_P(LiniaPlatnika, JoinsNameAndAddressWithTheirSeparators) {
  const QString linia = Tq2017::LiniaPlatnika(GetParam().dane);
  // Stricter than an empty text: with no data at all the function has to return a null string.
  if (!GetParam().linia) {
    EXPECT_TRUE(linia.isNull()) << linia.toStdString();
  } else {
    EXPECT_EQ(linia, QString::fromUtf8(GetParam().linia));
  }
}

// The parts are mostly single letters, so the expected line shows where each one lands. The flag
// for the country follows from its text: an empty kraj counts as not filled in.
Tq2017::TDanePlatnika Dane(const char* kraj, const char* ulica, const char* lokal = "3") {
  Tq2017::TDanePlatnika d;
  d.Nazwisko = QStringLiteral("S");
  d.Imie = QStringLiteral("F");
  d.Kraj = QString::fromUtf8(kraj);
  d.KrajWypelniony = *kraj != 0;
  d.Miejscowosc = QStringLiteral("L");
  d.Ulica = QString::fromUtf8(ulica);
  d.NrDomu = QStringLiteral("5");
  d.NrLokalu = QString::fromUtf8(lokal);
  d.KodPocztowy = QStringLiteral("C");
  d.Poczta = QStringLiteral("P");
  d.PocztaWypelniona = true;
  return d;
}

// Poland is left out whatever its case, and another country goes right after the name. Without a
// street the house number follows the town with no comma, "L 5/3", and without a flat number the
// slash goes too.
INSTANTIATE_TEST_SUITE_P(Tabela, LiniaPlatnika,
                         ::testing::Values(LiniaCase{Dane("", "U"), "S F, L, U 5/3, C P"},
                                           LiniaCase{Dane("", ""), "S F, L 5/3, C P"},
                                           LiniaCase{Dane("Polska", "U"), "S F, L, U 5/3, C P"},
                                           LiniaCase{Dane("POLSKA", "U", ""), "S F, L, U 5, C P"},
                                           LiniaCase{Dane("Niemcy", "U"), "S F, Niemcy, L, U 5/3, C P"},
                                           LiniaCase{Tq2017::TDanePlatnika{}, nullptr}));

// --- forms of a deceased spouse, PIT/28A, SSE-R ----------------------------------------

TEST(MiniGenerator2, ListsTheFormsFilledForADeceasedSpouseInListOrder) {
  auto set = NowyZestaw(rroMalzonkowRazem);
  set->GlobalSettings()->SetCheckAllErrors(false);
  auto* pit = Dodaj(set.get(), Klasa::PITSkala, kdPod);
  ASSERT_NE(pit, nullptr);
  Drain(set.get());
  auto* zmarly = dynamic_cast<TEnumItem*>(pit->SposOpodatkowania().OpodatkowWspolnieZMalzonkiemZmarlym);
  ASSERT_NE(zmarly, nullptr);
  zmarly->SetValue(true);
  // The lock keeps the tick through the recalculations below, which could otherwise set the field
  // again.
  zmarly->SetCalcLockByUser(true);
  ASSERT_NE(Dodaj(set.get(), Klasa::PIT39, kdPod), nullptr);  // the taxpayer's own: never listed
  Drain(set.get());
  const QString fragment = QStringLiteral("wypełniono formularze");
  // Before the spouse has a form there must be no message, although the tick is set and the
  // taxpayer already has a PIT-39.
  EXPECT_FALSE(MaKomunikat(set.get(), fragment));
  ASSERT_NE(Dodaj(set.get(), Klasa::PIT38, kdMal), nullptr);
  ASSERT_NE(Dodaj(set.get(), Klasa::PIT28, kdMal), nullptr);
  Drain(set.get());
  // Makes sure the tick outlived the recalculation; if it had not, a missing message below would
  // say nothing about the list of forms.
  ASSERT_TRUE(zmarly->GetValue());
  const QStringList m = MessagesOf(set.get(), errMid).filter(fragment);
  // Both forms share one message. PIT-38 stands before PIT-28 in it, so the names are not sorted
  // by number.
  ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(m.front().contains(QString::fromUtf8("wypełniono formularze PIT-38, PIT-28 dla osoby zmarłej")))
      << m.front().toStdString();
}

// The settlement chosen, whether revenue other than rental is entered, and how the message has to
// begin.
struct Pit28ACase {
  TEnumRodzajRozliczenia rodzaj;
  bool innyPrzychod;
  const char* tekst;  // nullptr: no message
};
class PrzychodyPIT28A : public ::testing::TestWithParam<Pit28ACase> {};

TEST_P(PrzychodyPIT28A, OnlyRentalRevenueKeepsTheJointAndSingleParentSettlements) {
  const Pit28ACase& c = GetParam();
  auto set = NowyZestaw(c.rodzaj);
  auto* pit28 = Dodaj(set.get(), Klasa::PIT28, kdPod);
  ASSERT_NE(pit28, nullptr);
  Drain(set.get());
  TFormNode* a = pit28->AnnexList(Klasa::PIT28A)->AddItem();
  ASSERT_NE(a, nullptr);
  // Rental revenue is present in every row, so the rows differ in the second amount alone: 10 zł
  // of other revenue next to 1000 zł of rent is enough to bring the message.
  Kw(a, "PIT28A_PrzychNajem85.PIT28A_ppPrzychNajem85Polska")->SetValue(Zl(1000));
  if (c.innyPrzychod) Kw(a, "PIT28A_Przych30art17")->SetValue(Zl(10));
  Drain(set.get());
  // This part is common to the joint and the single-parent wording. It picks the message out
  // first; the beginning then shows which settlement it speaks of.
  const QString wybrano = QStringLiteral("i jednocześnie na PIT-28/A wykazano inne przychody");
  const QStringList m = MessagesOf(set.get(), errHigh).filter(wybrano);
  if (!c.tekst) {
    EXPECT_TRUE(m.isEmpty()) << m.join(QLatin1Char('\n')).toStdString();
  } else {
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m.front().startsWith(QString::fromUtf8(c.tekst))) << m.front().toStdString();
  }
}

// A joint settlement with rent alone passes. The last row has the other revenue but a settlement
// for the taxpayer alone, so the revenue by itself is no reason for the message.
INSTANTIATE_TEST_SUITE_P(
    Rodzaje, PrzychodyPIT28A,
    ::testing::Values(Pit28ACase{rroMalzonkowRazem, false, nullptr},
                      Pit28ACase{rroMalzonkowRazem, true, "Wybrano rozliczenie małżonków RAZEM"},
                      Pit28ACase{rroOsobySamotnieWychowujacejDziecko, true,
                                 "Wybrano rozliczenie osoby samotnie wychowującej dziecko"},
                      Pit28ACase{rroPodatnika, true, nullptr}));

// Whether the return is switched to a PIT-37 at the end, the research costs in 1/10000 zł, and
// whether the refusal is expected.
struct SserCase {
  bool pit37;
  std::int64_t koszty;
  bool komunikat;
};
class SSERZPITBR : public ::testing::TestWithParam<SserCase> {};

TEST_P(SSERZPITBR, TheResearchReliefIsRefusedWithAnSSER) {
  const SserCase& c = GetParam();
  auto set = NowyZestaw(rroPodatnika);
  auto* pit = Dodaj(set.get(), Klasa::PITSkala, kdPod);
  ASSERT_NE(pit, nullptr);
  Drain(set.get());
  // The return starts as a PIT-36 in every row. For the PIT-37 row the type changes after the
  // annexes are in place, so the check has to follow the switch.
  Zaznacz(pit, "PITSkala_CzymJestem.JestemPIT36");
  Drain(set.get());
  ASSERT_NE(DodajZalacznik(pit, Klasa::SSER, kdPod), nullptr);
  ASSERT_NE(DodajZalacznik(pit, Klasa::PITB, kdPod), nullptr);
  Drain(set.get());
  TFormNode* br = DodajZalacznik(pit, Klasa::PITBR, kdPod);
  ASSERT_NE(br, nullptr);
  TPFKwotowe* koszty = Kw(br, "PITBR_KwKosztKwalifikPodlegOdlicz");
  koszty->SetValue(Currency::FromRaw(c.koszty));
  // The same annexes on a PIT-37.
  if (c.pit37) Zaznacz(pit, "PITSkala_CzymJestem.JestemPIT37");
  Drain(set.get());
  // The message is looked for on the cost field itself, the place where the user has to correct
  // the entry.
  const QStringList m = MessagesOf(koszty, errHigh).filter(QStringLiteral("załączono SSE-R"));
  if (c.komunikat) {
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m.front().startsWith(QString::fromUtf8("Prawo do odliczenia nie przysługuje podatnikowi, jeżeli")))
        << m.front().toStdString();
  } else {
    EXPECT_TRUE(m.isEmpty());
  }
}

// A cost typed as 0 claims nothing and is accepted, and 1 zł is already refused. The same 1 zł on
// a PIT-37 gives no message.
INSTANTIATE_TEST_SUITE_P(Tabela, SSERZPITBR,
                         ::testing::Values(SserCase{false, 0, false}, SserCase{false, 1'0000, true},
                                           SserCase{true, 1'0000, false}));

// --- the abolition relief ----------------------------------------------------------------

// A PIT-36 of one person with domestic employment income and a PIT/O
// number 1 whose relief the program computes.
// Jointly, both spouses have the same employment income and both columns
// take the program's method.
struct Ulga {
  // set owns the whole tree. pit and pito point into it and stay valid for the life of this
  // object, and so do the nodes the methods return.
  std::unique_ptr<TZestawFormularzy> set;
  TFormularzKogoData* pit = nullptr;
  TFormNode* pito = nullptr;

  // The return type is ticked before any income is typed. The last Drain leaves a fully calculated
  // settlement, so a copy counted by a test afterwards comes from what that test adds.
  explicit Ulga(bool pit37 = false, TEnumRodzajRozliczenia rodzaj = rroPodatnika) : set(NowyZestaw(rodzaj)) {
    const bool razem = rodzaj == rroMalzonkowRazem;
    pit = Dodaj(set.get(), Klasa::PITSkala, kdPod);
    Drain(set.get());
    Zaznacz(pit, pit37 ? "PITSkala_CzymJestem.JestemPIT37" : "PITSkala_CzymJestem.JestemPIT36");
    for (int k = 1; k <= (razem ? 2 : 1); ++k) {
      Kw(KolumnaPary(pit, "DochodyStosunekPracy", k), "PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj")
          ->SetValue(Zl(80000));
    }
    pito = pit->AnnexList(Klasa::PITO)->AddItem();
    // The number matters: the program computes the relief on the PIT/O numbered 1 and leaves one
    // numbered 2 alone.
    Wezel(pito, "PITO_NrZalacznika")->SetAsText(QStringLiteral("1"));
    // Jointly there is a method for each spouse, so the path names the column, _pod or _mal. For
    // one person the shorter path is enough.
    if (razem) {
      Zaznacz(pito, "PITO_ppSposobObliczeniaUlgaArt27g.PITO_ppSposobObliczeniaUlgaArt27g_pod.UlgaArt27gObliczanaPrzezProgram");
      Zaznacz(pito, "PITO_ppSposobObliczeniaUlgaArt27g.PITO_ppSposobObliczeniaUlgaArt27g_mal.UlgaArt27gObliczanaPrzezProgram");
    } else {
      Zaznacz(pito, "PITO_ppSposobObliczeniaUlgaArt27g.UlgaArt27gObliczanaPrzezProgram");
    }
    Drain(set.get());
  }
  // A PIT/ZG of the country with business revenue on the chosen side; on
  // side B the revenue comes from a PIT/B section of the country.
  TFormNode* PITZG(const char* kraj, bool stronaB, Currency przychod, TKogoDane kto = kdPod) {
    // Nothing is recalculated in here: the caller adds the annexes it needs and then calls Drain
    // once, which lets it count the copies made by that single recalculation.
    TFormNode* zg = DodajZalacznik(pit, Klasa::PITZG, kto);
    Tekst(zg, "Panstwo", QString::fromUtf8(kraj));
    if (stronaB) {
      TFormNode* b = DodajZalacznik(pit, Klasa::PITB, kto);
      // The country here has to be the one typed in the PIT/ZG, because it links the PIT/B section
      // to that annex. Side A needs no such link, as its revenue is typed straight into the
      // PIT/ZG.
      Tekst(b, "PITB_DaneDotyczaceDzialalnosciGospodarczej1.PITB_PrzychDG.PITB_ppZagrKraj", QString::fromUtf8(kraj));
      Kw(b, "PITB_DaneDotyczaceDzialalnosciGospodarczej1.PITB_PrzychDG.PITB_ppZagrPrzychDG")->SetValue(przychod);
    } else {
      Kw(zg, "PIT36.DG.PITZG_ADochodDG.PITZG_ppAPrzychDG")->SetValue(przychod);
    }
    // Side B also gets a tax of 1000 zł, whatever the revenue.
    if (stronaB) Kw(zg, "PIT36.DG.PITZG_BPodatekDG")->SetValue(Zl(1000));
    return zg;
  }
  // The relief box of the k-th person column of the PIT/O, counted from 1 as in KolumnaPary; null
  // when there is no such column.
  TPFKwotowe* UlgaKolumny(int k) const {
    auto* para = pito->FindMember(QStringLiteral("PITO_OdliczeniaOdPodatkuMalzonkow"));
    int n = 0;
    for (int i = 0; i < para->ChildCount(); ++i) {
      if (dynamic_cast<IKogoDane*>(para->GetChilds(i)) && ++n == k) {
        return Kw(para->GetChilds(i), "PITO_UlgaArt27g.PITO_pp1UlgaArt27g");
      }
    }
    return nullptr;
  }
  Currency Podatek() const { return Kw(pit, "ObliczeniePodatku.PIT36PIT37_Podatek")->GetValue(); }
};

TEST(UlgaAbolicyjna, WithoutAPITZGTheMethodGetsTheMessageOfItsReturn) {
  for (bool pit37 : {false, true}) {
    Ulga u(pit37);
    TFormNode* pod = Wezel(u.pito, "PITO_ppSposobObliczeniaUlgaArt27g.PITO_ppSposobObliczeniaUlgaArt27g_pod");
    const QStringList m = MessagesOf(pod, errMid).filter(QStringLiteral("a nie załączono załącznika(-ów) PIT/ZG"));
    ASSERT_EQ(m.size(), 1) << pit37;
    // The two returns have different wordings: the one for a PIT-36 ends with the request to
    // correct the data, the one for a PIT-37 does not.
    EXPECT_EQ(m.front().endsWith(QStringLiteral("popraw wprowadzone dane.")), !pit37);
    // With no PIT/ZG the box stays empty. That differs from the tax haven below, where the relief
    // is calculated and comes to zero.
    EXPECT_TRUE(u.UlgaKolumny(1)->Empty());
  }
}

TEST(UlgaAbolicyjna, ATaxHavenGivesNoReliefAndNoCopy) {
  Ulga u;
  u.PITZG("Panama", true, Zl(50000));
  // The count keeps running across tests in the process, so it is read just before the
  // recalculation and the difference is compared, not the count itself.
  const std::uint64_t przed = Tq2017::LiczbaKopiiZestawu();
  Drain(u.set.get());
  EXPECT_EQ(Tq2017::LiczbaKopiiZestawu(), przed);
  ASSERT_FALSE(u.UlgaKolumny(1)->Empty());
  EXPECT_EQ(u.UlgaKolumny(1)->GetValue(), Currency());
}

TEST(UlgaAbolicyjna, TheReliefIsTheTaxTheCopyWithTheIncomeMovedToExemptionSaves) {
  // The same settlement typed with the foreign income on the exemption side
  // gives the tax the copy computes.
  Ulga a;
  // The reference settlement: the same 50000 zł from the same country, but on side A, where the
  // copy has to put it.
  a.PITZG("Niemcy", false, Zl(50000));
  Drain(a.set.get());
  const Currency podatekA = a.Podatek();

  Ulga u;
  TFormNode* zg = u.PITZG("Niemcy", true, Zl(50000));
  const std::uint64_t przed = Tq2017::LiczbaKopiiZestawu();
  Drain(u.set.get());
  // One copy for the recalculation: none in the check pass, none inside the
  // copy.
  EXPECT_EQ(Tq2017::LiczbaKopiiZestawu(), przed + 1);
  // What the relief should be: the tax with the income on side B less the tax with it on side A.
  const Currency d = u.Podatek() - podatekA;
  // If moving the income saved nothing, the relief would be zero and the comparison below would
  // pass without showing that it was computed.
  EXPECT_GT(d, Currency()) << u.Podatek().ToExtended() << " " << podatekA.ToExtended();
  ASSERT_FALSE(u.UlgaKolumny(1)->Empty());
  EXPECT_EQ(u.UlgaKolumny(1)->GetValue(), d > Currency() ? d : Currency());
  // The user's PIT/ZG is untouched by the copy's changes.
  EXPECT_FALSE(Kw(zg, "PIT36.DG.PITZG_BDochodDG.PITZG_ppBPrzychDG")->Empty());
  // Side B still holds the revenue and side A is still blank, so the move took place in the copy
  // alone.
  EXPECT_TRUE(Kw(zg, "PIT36.DG.PITZG_ADochodDG.PITZG_ppAPrzychDG")->Empty());

  // A PIT/O numbered 2 with the program's method is left alone.
  TFormNode* drugi = u.pit->AnnexList(Klasa::PITO)->AddItem();
  Wezel(drugi, "PITO_NrZalacznika")->SetAsText(QStringLiteral("2"));
  Zaznacz(drugi, "PITO_ppSposobObliczeniaUlgaArt27g.UlgaArt27gObliczanaPrzezProgram");
  Drain(u.set.get());
  auto* para = drugi->FindMember(QStringLiteral("PITO_OdliczeniaOdPodatkuMalzonkow"));
  ASSERT_NE(para, nullptr);
  // Checks the relief box of each column of the second PIT/O; children without such a box are
  // skipped.
  for (int i = 0; i < para->ChildCount(); ++i) {
    if (auto* box = dynamic_cast<TPFKwotowe*>(para->GetChilds(i)->FindMember(QStringLiteral("PITO_UlgaArt27g.PITO_pp1UlgaArt27g")))) {
      EXPECT_TRUE(box->Empty());
    }
  }

  // The user's method: the relief is the user's again, and no copy is made.
  Zaznacz(u.pito, "PITO_ppSposobObliczeniaUlgaArt27g.UlgaArt27gObliczanaSamodzielnie");
  // Read after the tick and before the recalculation, so a copy made in response to the changed
  // method would show.
  const std::uint64_t potem = Tq2017::LiczbaKopiiZestawu();
  Drain(u.set.get());
  EXPECT_EQ(Tq2017::LiczbaKopiiZestawu(), potem);
  // The box is no longer a calculated field, so the user can type the relief into it.
  EXPECT_FALSE(u.UlgaKolumny(1)->IsResultField());
}

TEST(UlgaAbolicyjna, JointlyEqualMovementsHalveTheReliefAndTheSpouseTakesTheRestOfTheStoredShare) {
  Ulga a(false, rroMalzonkowRazem);
  for (TKogoDane k : {kdPod, kdMal}) a.PITZG("Niemcy", false, Zl(50000), k);
  Drain(a.set.get());
  const Currency podatekA = a.Podatek();

  Ulga u(false, rroMalzonkowRazem);
  for (TKogoDane k : {kdPod, kdMal}) u.PITZG("Niemcy", true, Zl(50000), k);
  const std::uint64_t przed = Tq2017::LiczbaKopiiZestawu();
  Drain(u.set.get());
  // One copy serves both spouses: their movements are made together and the saved tax is divided
  // afterwards.
  EXPECT_EQ(Tq2017::LiczbaKopiiZestawu(), przed + 1);
  const Currency d = u.Podatek() - podatekA;
  // Fatal, because splitting a zero or negative saving would tell nothing about the halves.
  ASSERT_GT(d, Currency());
  TPFKwotowe* pod = u.UlgaKolumny(1);
  TPFKwotowe* mal = u.UlgaKolumny(2);
  ASSERT_FALSE(pod->Empty());
  ASSERT_FALSE(mal->Empty());
  // Half of D as the taxpayer's box stores it, the spouse the rest of D.
  const Currency polowa = Tq2017::PodzielUlgeAbolicyjna(Zl(1), Zl(1), d).Ulga;
  // Equal movements of 1 zł stand in for the real ones, since the split depends on their ratio.
  // The half can fall between two grosze, as 100.01 gives 50.005, so the stored box may differ
  // from it by up to one grosz.
  EXPECT_LE(Abs(pod->GetValue() - polowa), Zl(0, 1)) << polowa.ToExtended();
  // Exact, unlike the half above: the spouse gets D less what the taxpayer's box really holds, so
  // the two boxes add up to D again and no grosz is lost or doubled by rounding.
  EXPECT_EQ(mal->GetValue(), d - pod->GetValue());
  EXPECT_GT(pod->GetValue(), Currency());
}

TEST(UlgaAbolicyjna, APIT28CannotHaveItComputed) {
  auto set = NowyZestaw(rroPodatnika);
  auto* pit28 = Dodaj(set.get(), Klasa::PIT28, kdPod);
  ASSERT_NE(pit28, nullptr);
  Drain(set.get());
  TFormNode* pito = pit28->AnnexList(Klasa::PITO)->AddItem();
  ASSERT_NE(pito, nullptr);
  Wezel(pito, "PITO_NrZalacznika")->SetAsText(QStringLiteral("1"));
  Zaznacz(pito, "PITO_ppSposobObliczeniaUlgaArt27g.UlgaArt27gObliczanaPrzezProgram");
  Drain(set.get());
  TFormNode* pod = Wezel(pito, "PITO_ppSposobObliczeniaUlgaArt27g.PITO_ppSposobObliczeniaUlgaArt27g_pod");
  // The message belongs to the taxpayer's method node, where the choice was made, and not to the
  // PIT/O or the return.
  EXPECT_TRUE(MaKomunikat(pod, QStringLiteral("W zestawie PIT/O z PIT-28 program nie jest w stanie"), errMid));
}

// --- the payment orders ---------------------------------------------------------------------

struct IdCase {
  // The identifier typed in the return, and the type letter the payment order has to show, "" for
  // none.
  const char* identyfikator;
  const char* typ;
};
class PolecenieZaplaty : public ::testing::TestWithParam<IdCase> {};

TEST_P(PolecenieZaplaty, TheIdentifierAndItsTypeFollowTheReturn) {
  auto set = NowyZestaw(rroPodatnika);
  auto* pit38 = Dodaj(set.get(), Klasa::PIT38, kdPod);
  ASSERT_NE(pit38, nullptr);
  Drain(set.get());
  TFormNode* uspw = pit38->AnnexList(Klasa::USPW)->AddItem();
  ASSERT_NE(uspw, nullptr);
  // Typed in the return, not in the order: the three checks after the recalculation show what the
  // program copies across.
  Tekst(pit38, "DaneIdentyfikacyjneIAdres.NrIdent.NumerIdentyfikacyjnyOsobyFizycznej",
        QString::fromLatin1(GetParam().identyfikator));
  Drain(set.get());
  EXPECT_EQ(Tresc(uspw, "USPW_SymbolFormularza"), QStringLiteral("PIT-38"));
  EXPECT_EQ(Tresc(uspw, "USPW_Identyfikator"), QString::fromLatin1(GetParam().identyfikator));
  EXPECT_EQ(Tresc(uspw, "USPW_TypIdentyfikatora"), QString::fromLatin1(GetParam().typ));
  // The return's identifier removed: what the program wrote goes.
  Wezel(pit38, "DaneIdentyfikacyjneIAdres.NrIdent.NumerIdentyfikacyjnyOsobyFizycznej")->SetEmpty(true);
  Drain(set.get());
  // The order must not keep the identifier of a return that no longer has one, so both the number
  // and its type are cleared.
  EXPECT_TRUE(Tresc(uspw, "USPW_Identyfikator").isEmpty());
  EXPECT_TRUE(Tresc(uspw, "USPW_TypIdentyfikatora").isEmpty());
  // One the user types stays.
  Tekst(uspw, "USPW_Identyfikator", QStringLiteral("9999"));
  Drain(set.get());
  // The return still has no identifier here, yet the typed one survives the recalculation that
  // cleared the program's own: clearing applies to what the program wrote.
  EXPECT_EQ(Tresc(uspw, "USPW_Identyfikator"), QStringLiteral("9999"));
}

// The ten-digit number gives N and the eleven-digit one P. "12345" is neither, so its type stays
// empty while the identifier itself is still copied.
INSTANTIATE_TEST_SUITE_P(Tabela, PolecenieZaplaty,
                         ::testing::Values(IdCase{"1234563218", "N"}, IdCase{"44051401359", "P"},
                                           IdCase{"12345", ""}));

struct Kwota37Case {
  // Whole zł: the tax due, the total refund, and the amount the order should ask for.
  int doZaplaty, zwrot, kwota;
};
class KwotaPIT37 : public ::testing::TestWithParam<Kwota37Case> {};

TEST_P(KwotaPIT37, IsTheTaxDueLessTheRefundsAndNeverBelowZero) {
  auto set = NowyZestaw(rroPodatnika);
  auto* pit = Dodaj(set.get(), Klasa::PITSkala, kdPod);
  ASSERT_NE(pit, nullptr);
  Drain(set.get());
  Zaznacz(pit, "PITSkala_CzymJestem.JestemPIT37");
  TFormNode* uspw = pit->AnnexList(Klasa::USPW)->AddItem();
  ASSERT_NE(uspw, nullptr);
  Drain(set.get());
  // Both amounts held by the user's lock where the calculation cannot move
  // them.
  for (auto [sciezka, zl] : {std::pair{"ObliczenieZobowiazaniaPodatkowego.PIT37_KwotaDoZaplaty", GetParam().doZaplaty},
                             std::pair{"DodatkowyZwrotZTytuluUlgiNaDzieci.PIT37_LacznaKwZwrotu", GetParam().zwrot}}) {
    TPFKwotowe* k = Kw(pit, sciezka);
    ASSERT_NE(k, nullptr);
    k->SetCalcLockByUser(true);
    k->SetValue(Zl(zl));
  }
  Drain(set.get());
  EXPECT_EQ(Tresc(uspw, "USPW_SymbolFormularza"), QStringLiteral("PIT-37"));
  TPFKwotowe* kwota = Kw(uspw, "USPW_Kwota");
  // The box has to hold a number even when nothing is left to pay; a result of zero is written and
  // not left blank.
  ASSERT_FALSE(kwota->Empty());
  EXPECT_EQ(kwota->GetValue(), Zl(GetParam().kwota));
}

// 100 less 300 would be -200 and is raised to 0; 300 less 100 leaves 200.
INSTANTIATE_TEST_SUITE_P(Tabela, KwotaPIT37,
                         ::testing::Values(Kwota37Case{100, 300, 0}, Kwota37Case{300, 100, 200}));

TEST(PolecenieZaplaty36L, TakesTheNameFromThePIT36LAndTheAddressFromThePersonsPIT38) {
  auto set = NowyZestaw(rroPodatnika);
  auto* pit36l = Dodaj(set.get(), Klasa::PIT36L, kdPod);
  auto* pit38 = Dodaj(set.get(), Klasa::PIT38, kdPod);
  ASSERT_NE(pit36l, nullptr);
  ASSERT_NE(pit38, nullptr);
  Drain(set.get());
  TFormNode* uspw = pit36l->AnnexList(Klasa::USPW)->AddItem();
  ASSERT_NE(uspw, nullptr);
  // The PIT-36L supplies just the name. The address is typed in the PIT-38 of the same person, so
  // the order has to combine two returns.
  Tekst(pit36l, "DaneIdentyfikacyjne.Nazwisko", QStringLiteral("Nowak"));
  Tekst(pit36l, "DaneIdentyfikacyjne.PierwszeImie", QStringLiteral("Jan"));
  // Typed part by part, each edit recalculated as the window does.
  Tekst(pit38, "DaneIdentyfikacyjneIAdres.AdresZamieszkania.Miejscowosc", QStringLiteral("Lipno"));
  Drain(set.get());
  Tekst(pit38, "DaneIdentyfikacyjneIAdres.AdresZamieszkania.Ulica", QStringLiteral("Polna"));
  Drain(set.get());
  Tekst(pit38, "DaneIdentyfikacyjneIAdres.AdresZamieszkania.NrDomu", QStringLiteral("5"));
  Drain(set.get());
  Tekst(pit38, "DaneIdentyfikacyjneIAdres.AdresZamieszkania.NrLokalu", QStringLiteral("3"));
  Drain(set.get());
  Tekst(pit38, "DaneIdentyfikacyjneIAdres.AdresZamieszkania.KodPocztowy", QStringLiteral("87-600"));
  Drain(set.get());
  Tekst(pit38, "DaneIdentyfikacyjneIAdres.AdresZamieszkania.Poczta", QStringLiteral("Lipno"));
  Drain(set.get());
  Drain(set.get());
  EXPECT_EQ(Tresc(uspw, "USPW_SymbolFormularza"), QStringLiteral("PIT-36L"));
  // The layout is that of LiniaPlatnika: name, town, street with house and flat, then postcode and
  // post office. No country was typed, so none appears.
  EXPECT_EQ(Tresc(uspw, "USPW_Nazwa1"), QStringLiteral("Nowak Jan, Lipno, Polna 5/3, 87-600 Lipno"));
  auto* nazwa = dynamic_cast<TPoleFormularza*>(Wezel(uspw, "USPW_Nazwa1"));
  // The program fills the line but does not mark it as a calculated field, so the user can still
  // change it.
  EXPECT_FALSE(nazwa->IsResultField());
}

}  // namespace

}  // namespace Tq2017_MiniGenerator2_test
