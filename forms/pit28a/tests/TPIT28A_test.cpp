// PIT-28/A: the sub-boxes in creation order, the empty-aware totals, the
// three missing-data checks and the list that never refuses.

#include <gmock/gmock.h>

#include "forms/pit28/tests/PIT28Fixture.h"

namespace TPIT28A_test {

using namespace pit28_test;
using ::testing::IsEmpty;

namespace {

const QString kBrakRodzaju = QString::fromUtf8("Nie podano rodzaju prowadzonej działalności.");
const QString kBrakMiejsca = QString::fromUtf8("Nie podano miejsca prowadzenia działalności.");
const QString kBrakPrzychodu =
    QString::fromUtf8("Nie podano przychodu w odpowiedniej pozycji. Jeśli przychodu nie było, wpisz 0,00.");

// SetUp adds one annex and recalculates before each test body, so the tests start from a
// calculated but unfilled annex. A null annex fails the ASSERT there and gtest then skips the
// body, which lets the tests use a without checking it.
class PIT28ATest : public ::testing::Test {
 protected:
  void SetUp() override {
    a = f.DodajA();
    ASSERT_NE(a, nullptr);
    f.Przelicz();
  }
  // The three messages of the annex, by box (6, 7, 8a), empty where none.
  std::array<bool, 3> Komunikaty() const {
    // An entry is true when that exact text is among the box's low-weight messages, so another low
    // message on the same box does not count. The revenue message concerns the whole annex but is
    // looked for on the first DG30 sub-box.
    return {MessagesOf(a->PIT28A_Rodzaj, errLow).contains(kBrakRodzaju),
            MessagesOf(a->PIT28A_MiejsceProwadzenia, errLow).contains(kBrakMiejsca),
            MessagesOf(a->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska, errLow).contains(kBrakPrzychodu)};
  }

  PIT28Fixture f;
  TPIT28A* a = nullptr;
};

}  // namespace

TEST_F(PIT28ATest, ANewAnnexIsEmptyWithItsYearAndItsSubBoxesInTheOrderACBD) {
  EXPECT_EQ(a->Caption(), QStringLiteral("PIT-28/A"));
  EXPECT_EQ(a->Version(), QStringLiteral("17"));
  EXPECT_EQ(a->ClassName(), QStringLiteral("TPIT28A"));
  EXPECT_EQ(a->Rok->GetValue(), 2017);
  for (TPIT28A_Suma* p : a->Pola()) EXPECT_TRUE(p->Empty()) << p->ClassName().toStdString();
  // The order is compared by member name along the child index: both Polska boxes come before both
  // Zagranica ones, so pp1 and pp2 alternate.
  QStringList order;
  for (int i = 0; i < a->PIT28A_PrzychDG170->ChildCount(); ++i) {
    order << a->PIT28A_PrzychDG170->GetChilds(i)->MemberName();
  }
  EXPECT_EQ(order,
            (QStringList{QStringLiteral("PIT28A_pp1PrzychDG170Polska"), QStringLiteral("PIT28A_pp2PrzychDG170Polska"),
                         QStringLiteral("PIT28A_pp1PrzychDG170Zagranica"),
                         QStringLiteral("PIT28A_pp2PrzychDG170Zagranica")}));
  // An annex with nothing filled draws no message; each missing-data check needs something else to
  // be given first.
  EXPECT_EQ(Komunikaty(), (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(a->FindMember(QStringLiteral("PIT28A_Przych85art17.PIT28A_ppPrzych85art17NajemZagranica")),
            a->PIT28A_Przych85art17->PIT28A_ppPrzych85art17NajemZagranica);
}

// What is filled, and which of the three messages (box 6, box 7, box 8a)
// that draws in the all-errors mode.
struct WypelnienieCase {
  const char* name;
  bool rodzaj;
  bool miejsce;
  // A sub-box by member path from the annex and its amount; none for "".
  const char* podpole;
  // Zero with a path is a filled box, not an empty one; without a path the amount is not used.
  std::int64_t zl;
  std::array<bool, 3> komunikaty;
};

class PIT28AChecks : public PIT28ATest, public ::testing::WithParamInterface<WypelnienieCase> {};

TEST_P(PIT28AChecks, MessagesFollowWhatIsFilled) {
  const WypelnienieCase& c = GetParam();
  if (c.rodzaj) a->PIT28A_Rodzaj->SetValue(QStringLiteral("handel"));
  if (c.miejsce) a->PIT28A_MiejsceProwadzenia->SetValue(QStringLiteral("Łódź"));
  if (*c.podpole) {
    // The cast gives null both for a null result of FindMember and for a node of another type, so
    // a mistyped row stops at the ASSERT instead of crashing.
    auto* p = dynamic_cast<TPFKwotowe*>(a->FindMember(QString::fromLatin1(c.podpole)));
    ASSERT_NE(p, nullptr) << c.podpole;
    p->SetValue(Zl(c.zl));
  }
  f.Przelicz();
  EXPECT_EQ(Komunikaty(), c.komunikaty);
}

// Read the rows in contrast: 100 in the rental box 14a asks for box 6 but not box 7, while 40 in
// box 8c asks for both. Box 6 or box 7 alone asks only for revenue, and in AllGiven an amount of 1
// in a foreign DG200 sub-box satisfies that.
INSTANTIATE_TEST_SUITE_P(
    Table, PIT28AChecks,
    ::testing::Values(
        WypelnienieCase{"OnlyBox6", true, false, "", 0, {false, false, true}},
        // 0,00 fills box 14, so some revenue is given.
        WypelnienieCase{"Box6AndZeroIn14a",
                        true,
                        false,
                        "PIT28A_PrzychNajem85.PIT28A_ppPrzychNajem85Polska",
                        0,
                        {false, false, false}},
        WypelnienieCase{"OnlyRental14a",
                        false,
                        false,
                        "PIT28A_PrzychNajem85.PIT28A_ppPrzychNajem85Polska",
                        100,
                        {true, false, false}},
        WypelnienieCase{"OnlyArt17Box19c",
                        false,
                        false,
                        "PIT28A_Przych85art17.PIT28A_ppPrzych85art17NajemPolska",
                        5,
                        {true, false, false}},
        WypelnienieCase{
            "Only8c", false, false, "PIT28A_PrzychDG30.PIT28A_pp2PrzychDG30Polska", 40, {true, true, false}},
        WypelnienieCase{"OnlyBox7", false, true, "", 0, {false, false, true}},
        WypelnienieCase{
            "AllGiven", true, true, "PIT28A_PrzychDG200.PIT28A_pp1PrzychDG200Zagranica", 1, {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both halves repeat table rows that do draw messages in the other mode: first OnlyBox6, then
// Only8c with 1 instead of 40. The fixture is built by hand because the mode is a constructor
// argument.
TEST(PIT28AChecksOff, WithoutTheAllErrorsModeNoneOfTheThreeIsAdded) {
  PIT28Fixture f(rroPodatnika, kdPod, false);
  TPIT28A* a = f.DodajA();
  a->PIT28A_Rodzaj->SetValue(QStringLiteral("handel"));
  f.Przelicz();
  EXPECT_THAT(MessagesOf(a->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska, errLow), IsEmpty());
  a->PIT28A_Rodzaj->SetEmpty(true);
  a->PIT28A_PrzychDG30->PIT28A_pp2PrzychDG30Polska->SetValue(Zl(1));
  f.Przelicz();
  EXPECT_THAT(MessagesOf(a->PIT28A_Rodzaj, errLow), IsEmpty());
  EXPECT_THAT(MessagesOf(a->PIT28A_MiejsceProwadzenia, errLow), IsEmpty());
}

TEST_F(PIT28ATest, Only8cReachesBox20cOfTheReturn) {
  a->PIT28A_PrzychDG30->PIT28A_pp2PrzychDG30Polska->SetValue(Zl(40));
  f.Przelicz();
  EXPECT_EQ(W(a->PIT28A_PrzychDG30), Zl(40));
  EXPECT_EQ(W(f.pit->PIT28_PrzychDG30->PIT28_pp2PrzychDG30Polska), Zl(40));
  // The expected value is nullopt, not 0: the sibling box was never filled, and the transfer to
  // the return keeps that difference.
  EXPECT_EQ(W(f.pit->PIT28_PrzychDG30->PIT28_pp1PrzychDG30Polska), std::nullopt);
}

// 10 and 5 make 15 with the other two sub-boxes left empty, and a box with no filled sub-box has
// no total at all instead of 0.
TEST_F(PIT28ATest, Box19TotalsItsFourSubBoxes) {
  a->PIT28A_Przych85art17->PIT28A_ppPrzych85art17DGPolska->SetValue(Zl(10));
  a->PIT28A_Przych85art17->PIT28A_ppPrzych85art17NajemPolska->SetValue(Zl(5));
  f.Przelicz();
  EXPECT_EQ(W(a->PIT28A_Przych85art17), Zl(15));
  EXPECT_EQ(W(a->PIT28A_Przych30art17), std::nullopt);
}

// A negative typed sub-box keeps its value and its message and enters the
// total, which is held at 0.
struct UjemneCase {
  std::int64_t b;
  std::int64_t suma;
};
class PIT28ANegative : public PIT28ATest, public ::testing::WithParamInterface<UjemneCase> {};

// The rows tell summing from dropping: -50 + 20 = -30 is held at 0 and -50 + 80 gives 30, whereas
// a negative counted as 0 would give 20 and 80.
TEST_P(PIT28ANegative, ANegativeSubBoxKeepsItsValueAndItsMessage) {
  auto* a8 = a->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska;
  a8->SetValue(Zl(-50));
  a->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Zagranica->SetValue(Zl(GetParam().b));
  f.Przelicz();
  EXPECT_EQ(W(a8), Zl(-50));
  EXPECT_THAT(a8, koltar::testing::HasMessageAt(errMid, QString::fromUtf8("Kwota nie może być ujemna.")));
  EXPECT_EQ(W(a->PIT28A_PrzychDG30), Zl(GetParam().suma));
}

INSTANTIATE_TEST_SUITE_P(Table, PIT28ANegative, ::testing::Values(UjemneCase{20, 0}, UjemneCase{80, 30}));

// A fresh fixture per kind keeps the count at 2, one annex from each of the two ways of adding.
TEST(PIT28AList, TheAddIsNeverRefusedWhateverTheKind) {
  for (TEnumRodzajRozliczenia k :
       {rroPodatnika, rroOsobySamotnieWychowujacejDziecko, rroMalzonkowRazem, rroMalzonkowOsobno}) {
    PIT28Fixture f(k);
    ASSERT_NE(f.pit, nullptr);
    EXPECT_NE(f.pit->PIT28_PITy28A->AddPIT28A(), nullptr) << int(k);
    EXPECT_NE(f.pit->PIT28_PITy28A->AddItem(), nullptr) << int(k);
    EXPECT_EQ(f.pit->PIT28_PITy28A->LastError(), 0);
    EXPECT_EQ(f.pit->PIT28_PITy28A->GetCountWithoutCalcInvok(), 2);
  }
}

}  // namespace TPIT28A_test
