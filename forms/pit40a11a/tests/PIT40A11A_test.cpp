// PIT-40A/11A: the two title switches, the mode they give, the annual
// calculation of PIT-40A mode and the checks of the rows.

#include "forms/pit40a11a/RejestracjaPIT40A11A.h"
#include "forms/pit40a11a/TPIT40A11A.h"
#include "testing/NodeTesting.h"
#include "testing/taxyear/TaxyearTesting.h"

#include <gtest/gtest.h>

#include <optional>

namespace PIT40A11A_test {

using namespace koltar::testing;

namespace {

class PIT40A11ATest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration has to come first, because the form class is then looked up by its name. The
    // cast is unchecked; the assertion below only catches a null form.
    RejestrujPIT40A11A(set.get());
    pit = static_cast<TPIT40A11A*>(set->AddForm(set->FormularzClassByName(QStringLiteral("TPIT40A11A")), kdPod));
    ASSERT_NE(pit, nullptr);
  }
  // Setting a box does not by itself bring the dependent boxes and messages up to date, so the
  // tests call this between a change and the expectations about it.
  void Przelicz() { Drain(set.get()); }
  void TrybPIT40A() {
    pit->SkresleniePIT11A->SetValue(true);
    Przelicz();
  }

  // Declared before pit, which points to a form obtained from this set; the fixture never deletes
  // that form itself.
  std::unique_ptr<TZestawFormularzy> set = CheckedSet();
  TPIT40A11A* pit = nullptr;
};

TEST_F(PIT40A11ATest, TitleSwitchesExcludeEachOther) {
  EXPECT_EQ(pit->Caption(), QStringLiteral("PIT-40A/11A"));
  EXPECT_EQ(pit->GetVersion(), QStringLiteral("18"));
  Przelicz();
  EXPECT_EQ(MessagesOf(pit->SkresleniePIT40A, errLow),
            QStringList{QString::fromUtf8("Nie skreślono żadnej możliwości: \"PIT-40A\" lub \"PIT-11A\".")});

  pit->SkresleniePIT40A->SetValue(true);
  Przelicz();
  EXPECT_FALSE(pit->TrybPIT40A());
  EXPECT_TRUE(pit->SkreslenieRoczneObliczPodatku->Value());
  EXPECT_FALSE(pit->SkreslenieInforOdOrgRentowego->Value());

  // PIT-40A is still ticked at this point. The recalculation makes that box clear itself in favour
  // of the newer tick, and the two dependent titles swap.
  pit->SkresleniePIT11A->SetValue(true);
  Przelicz();
  EXPECT_FALSE(pit->SkresleniePIT40A->Value());
  EXPECT_TRUE(pit->TrybPIT40A());
  EXPECT_FALSE(pit->SkreslenieRoczneObliczPodatku->Value());
  EXPECT_TRUE(pit->SkreslenieInforOdOrgRentowego->Value());
  // Having been cleared by calculation must not turn the switch into a result box, or the user
  // could not tick it again as the next step does.
  EXPECT_FALSE(pit->SkresleniePIT40A->IsResultField());
  EXPECT_TRUE(MessagesOf(pit->SkresleniePIT40A).isEmpty());

  // The same exchange in the other direction, which goes through the other Drugi().
  pit->SkresleniePIT40A->SetValue(true);
  Przelicz();
  EXPECT_FALSE(pit->SkresleniePIT11A->Value());
  EXPECT_TRUE(pit->SkresleniePIT40A->Value());
  EXPECT_FALSE(pit->SkresleniePIT11A->IsResultField());
}

TEST_F(PIT40A11ATest, BothTitlesStruckWhenOneIsLockedByTheUser) {
  pit->SkresleniePIT40A->SetValue(true);
  // The lock makes CalcLock() stop the box from clearing itself, so both titles remain struck.
  // That state is not PIT-40A mode, hence the empty base at the end.
  pit->SkresleniePIT40A->SetCalcLockByUser(true);
  Przelicz();
  pit->SkresleniePIT11A->SetValue(true);
  Przelicz();
  EXPECT_TRUE(pit->SkresleniePIT40A->Value());
  EXPECT_FALSE(pit->TrybPIT40A());
  EXPECT_EQ(MessagesOf(pit->SkresleniePIT40A, errMid),
            QStringList{QString::fromUtf8("Skreślono jednocześnie: \"PIT-40A\" i \"PIT-11A\".")});
  EXPECT_TRUE(pit->PodstObliczPodatku->Empty());
}

// One case: the first four amounts are typed in, the last four are expected. An optional without a
// value leaves its box untouched, which differs from typing 0.
struct Obliczenie {
  Currency przychod, zwrot;
  std::optional<Currency> podatek, zaliczka;
  Currency podstawa, doZaplaty, nadplata, zaliczkaPoRozliczeniu;
};

class PIT40AObliczenie : public PIT40A11ATest, public ::testing::WithParamInterface<Obliczenie> {};

TEST_P(PIT40AObliczenie, BaseDifferencesAndAdjustedAdvance) {
  const Obliczenie& p = GetParam();
  // The mode is set before any amount, since outside it the calculation would empty the tax due
  // box.
  TrybPIT40A();
  pit->PrzychodEmerytKraj->SetValue(p.przychod);
  pit->ZwrotPotracenieArt34Ust10Ust10b->SetValue(p.zwrot);
  if (p.podatek) pit->PodatekNalezny->SetValue(*p.podatek);
  if (p.zaliczka) pit->ZaliczkaEmerytKraj->SetValue(*p.zaliczka);
  Przelicz();
  EXPECT_EQ(Wartosc(pit->PodstObliczPodatku), p.podstawa);
  EXPECT_EQ(Wartosc(pit->RoznicaPodatekNalAZaliczka), p.doZaplaty);
  EXPECT_EQ(Wartosc(pit->RoznicaZaliczkaAPodatekNal), p.nadplata);
  EXPECT_EQ(Wartosc(pit->ZaliczkaNaPodatekZNadplZapl), p.zaliczkaPoRozliczeniu);
  EXPECT_FALSE(pit->PodatekNalezny->IsResultField());
  // A tax of 0 counts as given and must raise no message; only the case without a tax expects one.
  EXPECT_EQ(MessagesOf(pit->PodatekNalezny, errLow),
            p.podatek ? QStringList() : QStringList{QString::fromUtf8("Nie podano kwoty podatku należnego.")});
}

// First case: 30000 - 500 = 29500, 4200 - 4000 = 200 to pay, 4000 + 200 = 4200. The second has
// 4500 - 4200 = 300 overpaid and 4500 - 300 = 4200. The third has no difference, so the advance is
// kept. In the last the tax is left blank: the whole advance of 100 is overpaid and the adjusted
// advance is 0.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, PIT40AObliczenie,
    ::testing::Values(Obliczenie{Zl(30000), Zl(500), Zl(4200), Zl(4000), Zl(29500), Zl(200), Zl(0), Zl(4200)},
                      Obliczenie{Zl(30000), Zl(500), Zl(4200), Zl(4500), Zl(29500), Zl(0), Zl(300), Zl(4200)},
                      Obliczenie{Zl(30000), Zl(0), Zl(4000), Zl(4000), Zl(30000), Zl(0), Zl(0), Zl(4000)},
                      // A refund above the revenue gives a base of 0.
                      Obliczenie{Zl(300), Zl(500), Zl(0), Zl(0), Zl(0), Zl(0), Zl(0), Zl(0)},
                      Obliczenie{Zl(1000), Zl(0), std::nullopt, Zl(100), Zl(1000), Zl(0), Zl(100), Zl(0)}));

TEST_F(PIT40A11ATest, PIT11AModeLeavesTheCalculationEmptyAndAllowsBenefits) {
  pit->SkresleniePIT40A->SetValue(true);
  pit->PrzychodEmerytKraj->SetValue(Zl(30000));
  pit->ZaliczkaEmerytKraj->SetValue(Zl(4000));
  pit->PrzychodZasilekPieniezny->SetValue(Zl(900));
  Przelicz();
  // The boxes have different classes, so each pointer is cast to the common base to let the list
  // have a single element type.
  for (TPFKwotowe* pole : {static_cast<TPFKwotowe*>(pit->PodstObliczPodatku), static_cast<TPFKwotowe*>(pit->PodatekNalezny),
                           static_cast<TPFKwotowe*>(pit->RoznicaPodatekNalAZaliczka),
                           static_cast<TPFKwotowe*>(pit->RoznicaZaliczkaAPodatekNal),
                           static_cast<TPFKwotowe*>(pit->ZaliczkaNaPodatekZNadplZapl)}) {
    EXPECT_TRUE(pole->Empty()) << pole->MemberName().toStdString();
  }
  // In PIT-40A mode the same box is the user's; the parameterized test expects the opposite there.
  EXPECT_TRUE(pit->PodatekNalezny->IsResultField());
  EXPECT_TRUE(MessagesOf(pit->PrzychodZasilekPieniezny, errMid).isEmpty());
  // The benefit's advance is missing (every error checked).
  EXPECT_EQ(MessagesOf(pit->ZaliczkaZasilekPieniezny, errLow),
            QStringList{QString::fromUtf8("Nie podano kwoty zaliczki pobranej i odprowadzonej przez płatnika. Jeśli "
                                          "płatnik nie pobrał i nie odprowadził zaliczki, wpisz 0.")});
}

TEST_F(PIT40A11ATest, BenefitsInPIT40AModeAreReportedOnTheFirstFilledBox) {
  TrybPIT40A();
  pit->ZaliczkaZasilekPieniezny->SetValue(Zl(10));
  Przelicz();
  // The expected text takes the box number from the form, so the test does not depend on how boxes
  // are numbered.
  const QString tekst = QString::fromUtf8("Niepotrzebnie podano dane w wierszu \"Zasiłki pieniężne z ubezpieczenia "
                                          "społecznego\" (skreślono \"PIT-11A\" w poz. %1 - patrz przypisy).")
                            .arg(pit->SkresleniePIT11A->NumerPola());
  EXPECT_EQ(MessagesOf(pit->ZaliczkaZasilekPieniezny, errMid), QStringList{tekst});
  // Not the PIT-11A checks of the row.
  EXPECT_TRUE(MessagesOf(pit->PrzychodZasilekPieniezny).isEmpty());
  // Once the revenue box is filled too, the message has to move there and leave the advance box.
  pit->PrzychodZasilekPieniezny->SetValue(Zl(100));
  Przelicz();
  EXPECT_EQ(MessagesOf(pit->PrzychodZasilekPieniezny, errMid), QStringList{tekst});
  EXPECT_TRUE(MessagesOf(pit->ZaliczkaZasilekPieniezny, errMid).isEmpty());
}

TEST_F(PIT40A11ATest, PensionRowChecks) {
  pit->SkresleniePIT40A->SetValue(true);
  pit->ZaliczkaEmerytKraj->SetValue(Zl(10));
  Przelicz();
  EXPECT_EQ(MessagesOf(pit->PrzychodEmerytKraj, errLow), QStringList{QStringLiteral("Nie podano kwoty przychodu (dochodu).")});
  // The missing revenue is reported only while all errors are checked, so the message must
  // disappear although the boxes are unchanged.
  set->SetCheckAllErrors(false);
  Przelicz();
  EXPECT_TRUE(MessagesOf(pit->PrzychodEmerytKraj).isEmpty());
  // Now the reverse gap, revenue without advance, with the full check still off: this message does
  // not depend on that setting.
  pit->ZaliczkaEmerytKraj->SetEmpty(true);
  pit->PrzychodEmerytKraj->SetValue(Zl(100));
  Przelicz();
  // The missing advance is reported in any mode.
  EXPECT_EQ(MessagesOf(pit->ZaliczkaEmerytKraj, errLow).size(), 1);
}

}  // namespace

}  // namespace PIT40A11A_test
