/*
 * Runs the amount, cost-choice and message routines of a PIT-11 section outside a real form. A
 * small section node is hung under a TPIT11 in a taxpayer-only set, and a test plugs the routine
 * it wants into the node's value or check hook. It then types the inputs, calls Run so that the
 * hook executes inside the engine's own pass, and reads the result field or the messages left on a
 * node. One test needs no section and looks at the choice nodes alone.
 */
#include "taxyear/Tq2017_UPITClassesNew.h"

#include "engine/FieldVariant.h"
#include "engine/TKwota2.h"
#include "taxyear/Tq2017_UPITClasses.h"
#include "taxyear/tests/Tq2017_TestForms.h"

#include <gtest/gtest.h>

#include "testing/QtPrinters.h"

#include <optional>

namespace Tq2017_UPITClassesNew_test {

using namespace taxyear_test;

namespace {

// A PIT-11 section under test: three amounts, the two cost choices and a
// hook that runs a routine in the value or the check pass.
class TSekcja : public TFormNode {
 public:
  using TFormNode::TFormNode;
  // Null until InitializeChilds creates them. The tests feed A, B and C to the routines as inputs
  // and read Wynik as the result.
  TKwota2* A = nullptr;
  TKwota2* B = nullptr;
  TKwota2* C = nullptr;
  TKwota2* Wynik = nullptr;
  TRodzajKosztSP* RodzajKosztow = nullptr;
  TKosztyADodatekRozlaka* Dodatek = nullptr;
  TZakresPIT* Zakres = nullptr;
  // Both hooks are assigned after SetUp has drained the set, so the section's first pass runs
  // without them.
  std::function<void(TSekcja&)> Value;
  std::function<void(TSekcja&)> Check;

 protected:
  void InitializeChilds() override {
    A = CreateObj<TKwota2>(this, QString(), true);
    B = CreateObj<TKwota2>(this, QString(), true);
    C = CreateObj<TKwota2>(this, QString(), true);
    Wynik = CreateObj<TKwota2>(this, QString(), true);
    RodzajKosztow = CreateObj<TRodzajKosztSP>(this, QString(), true);
    Dodatek = CreateObj<TKosztyADodatekRozlaka>(this, QString(), true);
    Zakres = CreateObj<TZakresPIT>(this, QString(), true);
  }
  // An empty std::function throws when called, hence the test of Value: a test that sets only
  // Check still goes through this pass. The hook is also skipped while the set has calculation
  // turned off.
  void DoCalculate() override {
    if (GlobalSettings()->Calculation() && Value) Value(*this);
  }
  void DoCheck() override {
    TFormNode::DoCheck();
    if (Check) Check(*this);
  }
};

// The set is owned here; form and s are plain pointers into its tree and must not be used once the
// set is gone.
class UPITClassesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set = TZestawFormularzy::Create(rroPodatnika);
    form = static_cast<TPIT11*>(set->AddForm(FormularzClass<TPIT11>(), kdPod));
    s = TFormNode::CreateObj<TSekcja>(form, QString(), true);
    Drain(set.get());
  }
  // Keeps "typed zero" apart from "nothing typed": 0 is written as a value, while nullopt empties
  // the field. The message tests depend on that difference.
  static void Put(TKwota2* f, std::optional<int> zl) {
    if (zl) {
      f->SetValue(Currency::FromUnits(*zl));
    } else {
      f->SetEmpty(true);
    }
  }
  // A node without an error list gives an empty string. Texts are joined without a separator, so
  // comparing with a single message also fails when the node carries a second one.
  static QString Messages(TFormNode* n) {
    QString out;
    if (const TErrors* e = n->ExistingErrors()) {
      for (int i = 0; i < e->Count(); ++i) out += e->GetError(i)->Text();
    }
    return out;
  }
  // Assigning a hook touches no field, so the branch has to be invalidated by hand before the
  // drain; otherwise nothing would mark the section for another pass.
  void Run() {
    s->InvalidateBranch();
    Drain(set.get());
  }
  std::unique_ptr<TZestawFormularzy> set;
  TPIT11* form = nullptr;
  TSekcja* s = nullptr;
};

}  // namespace

TEST(UPITClassesNew, ChoicesHaveTheirOptionsAndCaptions) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  auto* a = TFormNode::CreateObj<TRodzajKosztFakt20Procent>(set.get(), QString(), true);
  EXPECT_EQ(a->Caption(), QString::fromUtf8("Rodzaj kosztów"));
  ASSERT_EQ(a->EnumCount(), 2);
  EXPECT_EQ(a->Procentowe->Caption(), QString::fromUtf8("ryczałtowe (20%)"));
  EXPECT_EQ(a->Procentowe->ClassName(), QStringLiteral("TProcentowe"));
  auto* d = TFormNode::CreateObj<TRodzajDzialWykOs>(set.get(), QString(), true);
  ASSERT_EQ(d->EnumCount(), 6);
  // Items are indexed from zero: index 4 is the fifth of the six options.
  EXPECT_EQ(d->GetItems(4), d->Art13Pkt8);
  // The two spaces at the end belong to the caption and are compared exactly.
  EXPECT_EQ(d->Art13Pkt7->Caption(), QString::fromUtf8("- udziału w organach os. prawnej ... (art. 13 pkt 7 ustawy)  "));
  auto* c = TFormNode::CreateObj<TRodzajCzynnSpol>(set.get(), QString(), true);
  EXPECT_EQ(c->Art13Pkt6->ClassName(), d->Art13Pkt6->ClassName());
  auto* z = TFormNode::CreateObj<TZakresPIT>(set.get(), QString(), true);
  EXPECT_TRUE(z->Caption().isEmpty());
  auto* i = TFormNode::CreateObj<TIloscStosPrawnych>(set.get(), QString(), true);
  EXPECT_EQ(i->Kilka->ClassName(), QStringLiteral("TIloscStosPrawnychKilka"));
  // A caption passed at creation replaces the built-in one, while the null string used for u2
  // leaves the default in place.
  auto* u = TFormNode::CreateObj<TUlgaAbolicyjnaObliczonaPrzez>(set.get(), QStringLiteral("Własny"), true);
  EXPECT_EQ(u->Caption(), QString::fromUtf8("Własny"));
  auto* u2 = TFormNode::CreateObj<TUlgaAbolicyjnaObliczonaPrzez>(set.get(), QString(), true);
  EXPECT_EQ(u2->Caption(), QString::fromUtf8("Kwota ulgi będzie obliczona:"));
  EXPECT_EQ(u2->UlgaAbolicyjnaObliczonaSamodzielnie->Caption(), QString::fromUtf8("- samodzielnie"));
}

struct NadwyzkaCase {
  std::optional<int> a, b;
  std::optional<int> wynik;  // nullopt: empty
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ObliczNadwyzkeTest : public UPITClassesTest, public ::testing::WithParamInterface<NadwyzkaCase> {};

TEST_P(ObliczNadwyzkeTest, Table) {
  const NadwyzkaCase& c = GetParam();
  s->Value = [](TSekcja& x) { ObliczNadwyzke(x.A, x.B, x.Wynik); };
  Put(s->A, c.a);
  Put(s->B, c.b);
  Run();
  // Emptiness is checked apart from the amount because a zero excess has to be written: {70, 70}
  // expects 0 in a field that is not empty.
  if (c.wynik) {
    EXPECT_FALSE(s->Wynik->Empty());
    EXPECT_EQ(s->Wynik->GetValue(), Currency::FromUnits(*c.wynik));
  } else {
    EXPECT_TRUE(s->Wynik->Empty());
  }
}

// One missing side counts as zero, so 100 less nothing is 100, and nothing less 50 is held at 0
// instead of going negative. Only when both sides are missing does the result stay empty.
INSTANTIATE_TEST_SUITE_P(Cases, ObliczNadwyzkeTest,
                         ::testing::Values(NadwyzkaCase{100, std::nullopt, 100}, NadwyzkaCase{std::nullopt, 50, 0},
                                           NadwyzkaCase{std::nullopt, std::nullopt, std::nullopt},
                                           NadwyzkaCase{70, 70, 0}, NadwyzkaCase{70, 20, 50}));

// Typed amounts keep four decimals: the excess is taken of the stored amounts
// and only the result's write rounds it (rounded reads would give 0.01 and
// 9.99). An amount made of components counts by their sum.
TEST_F(UPITClassesTest, ObliczNadwyzkeTakesTheStoredAmounts) {
  struct Case {
    Currency a, b, wynik;
  };
  s->Value = [](TSekcja& x) { ObliczNadwyzke(x.A, x.B, x.Wynik); };
  // The second argument counts ten-thousandths. 0.0060 - 0.0040 = 0.0020 is written as 0.00, and
  // 10.0040 - 0.0050 = 9.9990 is written as 10.00. The last case is negative and ends at zero.
  for (const Case& c : {Case{Currency::FromUnits(0, 60), Currency::FromUnits(0, 40), Currency()},
                        Case{Currency::FromUnits(10, 40), Currency::FromUnits(0, 50), Currency::FromUnits(10)},
                        Case{Currency::FromUnits(0, 40), Currency::FromUnits(0, 60), Currency()}}) {
    s->A->SetValue(c.a);
    s->B->SetValue(c.b);
    Run();
    EXPECT_EQ(s->Wynik->GetValue(), c.wynik) << ::testing::PrintToString(c.a) << " - " << ::testing::PrintToString(c.b);
  }
  // The components add up to 100, and 100 - 30 = 70. Reading just one of them would give 30 or 10.
  s->A->SumatorAdd(CurrencyVariant(Currency::FromUnits(60)), QString(), false);
  s->A->SumatorAdd(CurrencyVariant(Currency::FromUnits(40)), QString(), false);
  s->B->SetValue(Currency::FromUnits(30));
  Run();
  EXPECT_EQ(s->Wynik->GetValue(), Currency::FromUnits(70));
}

TEST_F(UPITClassesTest, KopiujKwoteCopiesOrEmpties) {
  s->Value = [](TSekcja& x) { KopiujKwote(x.A, x.Wynik); };
  Put(s->A, 12);
  Run();
  EXPECT_EQ(s->Wynik->GetValue(), Currency::FromUnits(12));
  // Wynik still holds 12 from the first run, so this shows that an empty source clears the target
  // and leaves no stale amount behind.
  Put(s->A, std::nullopt);
  Run();
  EXPECT_TRUE(s->Wynik->Empty());
}

// Each routine puts its message on the amount that is missing while the other one is given. A
// typed 0 counts as given, so B = 0 with A empty asks for the revenue, and A = 0 with B empty asks
// for the advance.
TEST_F(UPITClassesTest, RevenueAndAdvanceMessages) {
  s->Check = [](TSekcja& x) {
    SprawdzPrzychodPrzyZaliczce(x.A, x.B, x.CheckAllErrors());
    SprawdzZaliczkePobranaPrzezPlatnika(x.A, x.B, x.CheckAllErrors());
  };
  set->SetCheckAllErrors(true);
  Put(s->B, 0);
  Run();
  EXPECT_EQ(Messages(s->A), QStringLiteral("Nie podano kwoty przychodu."));
  EXPECT_TRUE(Messages(s->B).isEmpty());
  Put(s->B, std::nullopt);
  Put(s->A, 0);
  Run();
  EXPECT_TRUE(Messages(s->A).isEmpty());
  EXPECT_EQ(Messages(s->B),
            QString::fromUtf8("Nie podano kwoty zaliczki pobranej przez płatnika. Jeśli płatnik nie pobrał zaliczki, wpisz 0."));
  // The data stay as they were, with the advance still missing; only the switch passed to the
  // routines changes, and the message goes away.
  set->SetCheckAllErrors(false);
  Run();
  EXPECT_TRUE(Messages(s->B).isEmpty());
}

// The two checks form a chain. An amount in A alone demands a cost kind; the kind Jeden settles
// that and asks nothing more, while WiecejNizJedenZDojazdem makes the still unanswered Dodatek an
// error.
TEST_F(UPITClassesTest, SeparationAllowanceNeedsARaisedCostKind) {
  s->Check = [](TSekcja& x) {
    SprawdzInfoOKosztachSPKraj(x.A, x.B, x.C, x.RodzajKosztow, true);
    SprawdzDodatekZaRozlakeKraj(x.A, x.B, x.C, x.Dodatek, x.RodzajKosztow, true);
  };
  Put(s->A, 1000);
  Run();
  EXPECT_EQ(Messages(s->RodzajKosztow),
            QString::fromUtf8("Nie określono informacji o kosztach uzyskania przychodów ze stosunku pracy."));
  s->RodzajKosztow->Jeden->SetValue(true);
  Run();
  EXPECT_TRUE(Messages(s->RodzajKosztow).isEmpty());
  EXPECT_TRUE(Messages(s->Dodatek).isEmpty());
  s->RodzajKosztow->WiecejNizJedenZDojazdem->SetValue(true);
  Run();
  EXPECT_EQ(Messages(s->Dodatek), QString::fromUtf8("Nie określono czy był wypłacany dodatek za rozłąkę."));
}

// The clear is started on the form, above the section, and has to go down through the tree, yet
// the option chosen in Zakres must survive it.
TEST_F(UPITClassesTest, DeepClearKeepsTheScope) {
  s->Zakres->Rozszerzony->SetValue(true);
  Drain(set.get());
  form->SetDeepEmpty(true);
  Drain(set.get());
  EXPECT_TRUE(s->Zakres->Rozszerzony->GetValue());
  EXPECT_TRUE(s->A->Empty());
}

}  // namespace Tq2017_UPITClassesNew_test
