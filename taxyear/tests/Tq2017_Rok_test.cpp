/*
 * Checks the year fields: the value they calculate and the messages for a year that is malformed,
 * different from 2017 or missing. The fixture supplies a set with a PIT-38 form, and each test
 * hangs fresh fields of the wanted classes under it. A year typed by a test is locked first, then
 * Przelicz recalculates the set and the messages are read from the fields.
 */
#include "taxyear/Tq2017_Rok.h"

#include "engine/TError.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/tests/Tq2017_TestForms.h"

#include <gtest/gtest.h>

namespace Tq2017_Rok_test {

using namespace taxyear_test;

namespace {

QStringList Komunikaty(TFormNode* n) {
  QStringList out;
  if (const TErrors* e = n->ExistingErrors()) {
    for (int i = 0; i < e->Count(); ++i) out << e->GetError(i)->Text();
  }
  return out;
}

// The call in the condition does the work, so the body stays empty. The loop ends when no changed
// object is left, which requires the calculation to settle.
void Przelicz(TFormNode* set) {
  while (set->GetNextModifedObject()) {
  }
}

const QString kZly = QStringLiteral("Wprowadzony rok nie jest prawid\u0142owy.");
const QString kInnyRokZeznania = QStringLiteral(
    "Wpisano nieprawid\u0142owy rok podatkowy, za kt\u00f3ry dokonywane jest rozliczenie. Formularz s\u0142u\u017cy "
    "do rozliczenia 2017 roku.");
const QString kBrakRokuZeznania =
    QStringLiteral("Nie podano roku podatkowego, za kt\u00f3ry dokonywane jest rozliczenie.");
const QString kInnyRokInformacji = QStringLiteral(
    "Wpisano nieprawid\u0142owy rok podatkowy. Formularz s\u0142u\u017cy do wykazania danych dotycz\u0105cych 2017 "
    "roku.");

// The member order matters: form is created through set, so set must be declared first.
struct Fixture {
  std::unique_ptr<TZestawFormularzy> set = TZestawFormularzy::Create(rroPodatnika);
  TFormNode* form = set->AddForm(FormularzClass<TPIT38>(), kdPod);
  Fixture() { set->SetCheckAllErrors(true); }
  // Every call creates a new field under the form, so two fields of the same class can be compared
  // side by side.
  template <class T>
  T* Pole() {
    return TFormNode::CreateObj<T>(form, QString(), true);
  }
};

}  // namespace

TEST(Rok, ReturnYearIsTheTaxYearUnlessHeld) {
  Fixture f;
  auto* rok = f.Pole<TRok>();
  auto* held = f.Pole<TRok>();
  // Without the lock the calculation would replace 2016 with the tax year, and there would be no
  // wrong year to report.
  held->SetCalcLockByUser(true);
  held->SetValue(2016);
  Przelicz(f.set.get());
  EXPECT_EQ(rok->Value(), 2017);
  EXPECT_TRUE(Komunikaty(rok).isEmpty());
  EXPECT_EQ(held->Value(), 2016);
  EXPECT_EQ(Komunikaty(held), QStringList{kInnyRokZeznania});
  EXPECT_EQ(held->ExistingErrors()->GetError(0)->Weight(), errHigh);
  EXPECT_EQ(rok->GetRequiredError()->Text(), kBrakRokuZeznania);
}

// One typed year with the messages expected from each of the four field classes, in the order in
// which they are reported.
struct YearCase {
  const char* name;
  int year;  // 0: empty
  QStringList absRok, rok, rokNew, rokPodatkowy;
};

class RokCheckTest : public ::testing::TestWithParam<YearCase> {};

TEST_P(RokCheckTest, Messages) {
  const YearCase& c = GetParam();
  Fixture f;
  // The positions 0 to 3 are used again in the checks below, so this order must match them.
  TPFNumeryczne* fields[] = {f.Pole<TABSRok>(), f.Pole<TRok>(), f.Pole<UPITClassesNew::TRok>(),
                             f.Pole<TRokPodatkowy>()};
  for (TPFNumeryczne* p : fields) {
    p->SetCalcLockByUser(true);
    if (c.year) {
      p->SetValue(c.year);
    } else {
      // An empty year is also locked, otherwise it would be filled in before the missing-year
      // check could see it.
      p->SetEmpty(true);
    }
  }
  Przelicz(f.set.get());
  EXPECT_EQ(Komunikaty(fields[0]), c.absRok);
  EXPECT_EQ(Komunikaty(fields[1]), c.rok);
  EXPECT_EQ(Komunikaty(fields[2]), c.rokNew);
  EXPECT_EQ(Komunikaty(fields[3]), c.rokPodatkowy);
}

// 999 and 10000 lie just outside four digits and are malformed for all four classes. TRok and
// TRokPodatkowy also compare with 2017, so they add a second message there and are the only ones
// to report 2018 or an empty field.
INSTANTIATE_TEST_SUITE_P(
    Rok, RokCheckTest,
    ::testing::Values(YearCase{"TaxYear", 2017, {}, {}, {}, {}},
                      YearCase{"TooShort", 999, {kZly}, {kZly, kInnyRokZeznania}, {kZly}, {kZly, kInnyRokInformacji}},
                      YearCase{"TooLong", 10000, {kZly}, {kZly, kInnyRokZeznania}, {kZly}, {kZly, kInnyRokInformacji}},
                      YearCase{"OtherYear", 2018, {}, {kInnyRokZeznania}, {}, {kInnyRokInformacji}},
                      YearCase{"Empty",
                               0,
                               {},
                               {kBrakRokuZeznania},
                               {},
                               {QStringLiteral("Nie podano roku podatkowego.")}}),
    [](const auto& info) { return info.param.name; });

namespace rok_test {

// A PIT/O annex that answers its number.
class TPITO : public taxyear_test::TPITO, public INrZalacznikaPITO {
 public:
  using taxyear_test::TPITO::TPITO;
  // Returns a plain member, so a test can decide which annex it stands for; 1 is the default.
  int NrZalacznikaPITO() override { return nr; }
  int nr = 1;
};

}  // namespace rok_test

TEST(Rok, LaterPITOAnnexHasNoTaxYearMessage) {
  Fixture f;
  auto* drugi = TFormNode::CreateObj<rok_test::TPITO>(f.form, kdPod, QString(), true);
  // The number is set before the recalculation, because the year's check asks the annex for it.
  // The same year 999 then gives annex 2 only the malformed-year message, while annex 1 also gets
  // the one about the tax year.
  drugi->nr = 2;
  auto* rok = TFormNode::CreateObj<TRok>(drugi, QString(), true);
  rok->SetCalcLockByUser(true);
  rok->SetValue(999);
  auto* pierwszy = TFormNode::CreateObj<rok_test::TPITO>(f.form, kdPod, QString(), true);
  auto* rok1 = TFormNode::CreateObj<TRok>(pierwszy, QString(), true);
  rok1->SetCalcLockByUser(true);
  rok1->SetValue(999);
  Przelicz(f.set.get());
  EXPECT_EQ(Komunikaty(rok), QStringList{kZly});
  EXPECT_EQ(Komunikaty(rok1), (QStringList{kZly, kInnyRokZeznania}));
}

TEST(Rok, InformationFormYearReads2017) {
  Fixture f;
  // Left unlocked and empty, so the 2017 must come from the field's own calculation.
  auto* rok = f.Pole<TRokPodatkowy>();
  Przelicz(f.set.get());
  EXPECT_EQ(rok->Value(), 2017);
  EXPECT_TRUE(Komunikaty(rok).isEmpty());
}

}  // namespace Tq2017_Rok_test
