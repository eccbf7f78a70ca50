#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITImpl.h"
#include "transfer/tests/BindingTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>

namespace BindPIT28_test {

using namespace binding_test;

namespace {

// The PIT-28 of a set with the program's own classes, and its annexes.
struct TZestawPIT28 {
  TIntf<TDataTransferSet> Set{new TDataTransferSet(rrPodatnika)};
  TIntf<IDataTransferPIT28> PIT28 = Set->GetPIT28(kogo_podatnika, true);
  TDataTransferForm* Forma() const { return dynamic_cast<TDataTransferForm*>(PIT28.get()); }
};

TDataTransferForm* Jako(const TIntf<IDataTransferForm>& p) { return dynamic_cast<TDataTransferForm*>(p.get()); }

struct FormCase {
  const char* Klasa;
  std::function<TIntf<IDataTransferForm>(IDataTransferPIT28*)> Utworz;
  const char* Wzorzec;  // its section count's pattern, or nullptr
  int Liczba;
};

class BindPIT28FormTest : public ::testing::TestWithParam<FormCase> {};

// Bound through its getter: the landed class has every member the table
// walks, every record of the slice is carried by an item, and the section
// count is registered again with each binding.
TEST_P(BindPIT28FormTest, TheGetterBindsTheWholeSlice) {
  const FormCase& p = GetParam();
  if (p.Wzorzec) IntegerValuesList().Add(QString::fromUtf8(p.Wzorzec), -1);
  TZestawPIT28 z;
  ASSERT_TRUE(z.PIT28);
  TIntf<IDataTransferForm> hold = p.Utworz(z.PIT28.get());
  TDataTransferForm* f = Jako(hold);
  ASSERT_TRUE(f && f->Form());
  EXPECT_EQ(f->Form()->ClassName(), QString::fromUtf8(p.Klasa));
  SprawdzCzlony(f->Form(), QString::fromUtf8(p.Klasa));
  SprawdzWycinek(f, p.Klasa, IdentyfikatoryLuk(p.Klasa));
  if (p.Wzorzec) {
    EXPECT_EQ(LiczbaSekcji(QString::fromUtf8(p.Wzorzec)), p.Liczba);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, BindPIT28FormTest,
    ::testing::Values(
        FormCase{"TPIT28", [](IDataTransferPIT28* p) { return TIntf<IDataTransferForm>(p); }, nullptr, 0},
        FormCase{"TPIT28A",
                 [](IDataTransferPIT28* p) { return TIntf<IDataTransferForm>(p->GetDataTransferPIT28A(0, true)); },
                 "PIT28A.PIT28A.Przych%N_ID", 1},
        FormCase{"TPIT28B",
                 [](IDataTransferPIT28* p) { return TIntf<IDataTransferForm>(p->GetDataTransferPIT28B(0, true)); },
                 "PIT28B.PIT28B.DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki%N", 2}),
    [](const ::testing::TestParamInfo<FormCase>& i) { return std::string(i.param.Klasa); });

TEST(BindPIT28Test, AdvancesTheirSumAndTheLastMonth) {
  TZestawPIT28 z;
  TDataTransferForm* f = z.Forma();
  for (int m = 1; m <= 11; ++m) {
    TDataTransferItem* i = f->FindItemObj(QString::number(120 + m));
    ASSERT_TRUE(i) << m;
    EXPECT_EQ(i->nrPola(), 120 + m);
    EXPECT_EQ(i->Analytic(), QStringLiteral("PIT28.PIT28_Zaliczka%1.Kwota").arg(m, 2, 10, QLatin1Char('0')));
  }
  EXPECT_EQ(f->FindItemObj(QStringLiteral("132"))->Analytic(), QStringLiteral("PIT28.PIT28_SumaZaliczek.Kwota"));
  EXPECT_EQ(f->FindItemObj(QStringLiteral("133"))->Analytic(), QStringLiteral("PIT28.PIT28_Zaliczka12.Kwota"));
}

// Box 118 lists itself after its sub-box; the organisation-number box lists
// itself first and is found under "OPP_KRS", its sub-box a under "OPP_Nazwa".
TEST(BindPIT28Test, BoxesListingThemselves) {
  TZestawPIT28 z;
  TDataTransferForm* f = z.Forma();
  TDataTransferItem* b118 = f->FindItemObj(QStringLiteral("118"));
  ASSERT_TRUE(b118);
  ASSERT_EQ(b118->SubfieldCount(), 2);
  EXPECT_EQ(b118->SubField(0)->UserSymbol(), QStringLiteral("118a"));
  EXPECT_EQ(b118->SubField(1), b118);

  TDataTransferItem* krs = f->FindItemObj(QStringLiteral("134"));
  ASSERT_TRUE(krs);
  EXPECT_EQ(f->FindItemObj(QStringLiteral("OPP_KRS")), krs);
  ASSERT_EQ(krs->SubfieldCount(), 2);
  EXPECT_EQ(krs->SubField(0), krs);
  EXPECT_EQ(f->FindItemObj(QStringLiteral("OPP_Nazwa")), krs->SubField(1));
  EXPECT_EQ(krs->SubField(1)->UserSymbol(), QStringLiteral("134a"));
  EXPECT_EQ(f->FindItemObj(QStringLiteral("OPP_Cel")), f->FindItemObj(QStringLiteral("136")));
  // The spouse's data box shows its printed label.
  EXPECT_EQ(f->FindItemObj(QStringLiteral("146"))->UserSymbol(), QStringLiteral("146a"));
}

// PIT/28B: the second partnership block is the first moved by 29 boxes with
// "[2]" for "[1]"; the totals come last.
TEST(BindPIT28BTest, TheSecondBlockFollowsTheFirstAndTheTotalsComeLast) {
  TZestawPIT28 z;
  TIntf<IDataTransferForm> hold(z.PIT28->GetDataTransferPIT28B(0, true));
  TDataTransferForm* f = Jako(hold);
  ASSERT_TRUE(f);
  const QString blok = QStringLiteral("DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[");
  int pierwszy = 0;
  int ostatniBlok = -1;
  int pierwszaSuma = -1;
  for (int i = 0; i < f->ItemCount(); ++i) {
    TDataTransferItem* a = f->Item(i);
    if (a->Analytic().contains(blok)) ostatniBlok = i;
    if (a->Analytic().contains(QStringLiteral("PIT28B_RazemPrzychody")) && pierwszaSuma < 0) pierwszaSuma = i;
    if (!a->Analytic().contains(blok + u"1]")) continue;
    ++pierwszy;
    QString id = a->Analytic();
    id.replace(blok + u"1]", blok + u"2]");
    TDataTransferItem* b = f->FindItemByAnalyticObj(id);
    ASSERT_TRUE(b) << id.toStdString();
    EXPECT_EQ(b->nrPola(), a->nrPola() + 29) << id.toStdString();
  }
  EXPECT_GT(pierwszy, 29);
  ASSERT_GT(pierwszaSuma, ostatniBlok);
  for (int i = pierwszaSuma; i < f->ItemCount(); ++i) {
    EXPECT_TRUE(f->Item(i)->Analytic().contains(QStringLiteral("PIT28B_RazemPrzychody"))) << i;
  }
  EXPECT_EQ(f->FindItemObj(QStringLiteral("76"))->nrPola(), 76);
}

}  // namespace

}  // namespace BindPIT28_test
