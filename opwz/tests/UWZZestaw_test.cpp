// The request's private calculation set over the tax year's real PIT/O.

#include "opwz/UWZZestaw.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

namespace UWZZestaw_test {

namespace {

// Checks the calculation set behind the request by writing through its children and rehabilitation
// objects and reading the same boxes back from the PIT/O annexes by analytic path. Children are
// numbered from 1 and spread six to an annex, while annexes are counted from 0. The settlement
// kind is set first in each test, and the underlying set comes into being when an entry is first
// asked for. Amounts are computed on reading, except while entries are being moved. Zl builds the
// expected amounts, scaling groszy to ten-thousandths: 50 becomes 5000.
Currency Zl(std::int64_t zl, std::int64_t gr = 0) { return Currency::FromUnits(zl, gr * 100); }

// The section counts from 1 within one annex, so the child's overall number has to be reduced
// first, as PeselBox does.
QString ChildPath(int section, const char* suffix) {
  return QStringLiteral("PITO.PITO_DaneIdentyfikacyjneDziecka[%1].%2").arg(section).arg(QString::fromUtf8(suffix));
}
// Months run from 1 to 12; the person is the path's own name for the taxpayer or the spouse,
// "Podatnik" or "Malzonek".
QString MonthPath(const char* person, int section, int m) {
  return QStringLiteral("PITO.%1.PITO_DaneIdentyfikacyjneDziecka[%2].PITO_OdliczeniePITOsobaFizyczna."
                        "PITO_OdliczenieMiesiac.%3.Logiczny")
      .arg(QString::fromUtf8(person))
      .arg(section)
      .arg(m);
}
QString AmountPath(const char* person, int section) {
  return QStringLiteral("PITO.%1.PITO_DaneIdentyfikacyjneDziecka[%2].PITO_OdliczeniePITOsobaFizyczna."
                        "PITO_PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota")
      .arg(QString::fromUtf8(person))
      .arg(section);
}
QString RehPath(const char* person, const char* tail) {
  return QStringLiteral("PITO.%1.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.%2")
      .arg(QString::fromUtf8(person), QString::fromUtf8(tail));
}

// A path that leads nowhere is reported with its text, but the null item is still returned,
// because ASSERT cannot be used in a function with a result. Callers that go on to use the item
// rely on the path being right.
TIntf<IDataTransferItem> ItemOf(TWZZestaw& z, int annex, const QString& path) {
  TIntf<IDataTransferItem> item = z.PITOAt(annex)->FindItemByAnalytic(path);
  EXPECT_TRUE(item) << path.toStdString();
  return item;
}

// Reads the box straight from the annex, not through the child's entry, so that the two can be
// compared. Child 7 gives annex 6 / 6 = 1 and section 6 % 6 + 1 = 1. A missing or empty box reads
// as empty text.
QString PeselBox(TWZZestaw& z, int child) {
  const int annex = (child - 1) / 6;
  TIntf<IDataTransferItem> item = ItemOf(z, annex, ChildPath((child - 1) % 6 + 1, "PITO_PESELDziecka.Tekst"));
  return item && !item->GetIsEmpty() ? item->GetAsString() : QString();
}

TEST(WZZestawTest, SevenChildrenFillTwoAnnexesSixSectionsEach) {
  TWZZestaw z;
  z.SetRodzajRozliczenia(wzrr_podatnika);
  // Asking for a child above the current count adds it, so this loop also creates the seven
  // entries and the second annex.
  for (int n = 1; n <= 7; ++n) z.GetUlgaNaDziecko(n).SetPesel(QStringLiteral("P%1").arg(n));
  EXPECT_EQ(z.MaxSekcjiUlgaNaDzieciNaPITO(), 6);
  EXPECT_EQ(z.PITOCount(), 2);
  EXPECT_EQ(z.UlgaNaDzieciCount(), 7);
  for (int n = 1; n <= 7; ++n) {
    TWZUlgaNaDziecko& u = z.GetUlgaNaDziecko(n);
    EXPECT_EQ(u.NrSekcjiUlgi(), (n - 1) % 6 + 1) << n;
    EXPECT_EQ(u.PITO(), z.PITOAt((n - 1) / 6)) << n;
    EXPECT_EQ(PeselBox(z, n), QStringLiteral("P%1").arg(n));
  }
  // The seventh child's box is section 1 of the second annex, not of the first.
  EXPECT_EQ(ItemOf(z, 0, ChildPath(1, "PITO_PESELDziecka.Tekst"))->GetAsString(), QStringLiteral("P1"));
}

// Insertions and deletions: the children's PESELs before, the operation, and
// what every entry and its box holds after; the annexes in use after.
struct MoveCase {
  const char* Name;
  QStringList Before;
  bool Insert;
  // Child number counted from 1. It may exceed the count: an insertion then appends, a deletion
  // does nothing.
  int Number;
  QStringList After;
  // One annex remains even after the last child is gone.
  int Annexes;
};

class WZZestawMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(WZZestawMoveTest, EntriesShiftThroughTheirOwnSections) {
  const MoveCase& c = GetParam();
  TWZZestaw z;
  z.SetRodzajRozliczenia(wzrr_maloznkow);
  for (int n = 1; n <= c.Before.size(); ++n) z.GetUlgaNaDziecko(n).SetPesel(c.Before[n - 1]);
  // Taken before the deletion, since afterwards neither the entry nor its annex may be in the set.
  // The entries behind the deleted one move up, so the section that falls free is the last
  // child's: deleting child 2 of 7 frees section 1 of the second annex. Holding the reference
  // keeps that annex readable once it is dropped.
  TIntf<IDataTransferPITO> freed;
  int freedSection = 0;
  if (!c.Insert && c.Number <= c.Before.size()) {
    freed = z.GetUlgaNaDziecko(int(c.Before.size())).PITO();
    freedSection = z.GetUlgaNaDziecko(int(c.Before.size())).NrSekcjiUlgi();
  }
  if (c.Insert)
    z.InsertDziecko(c.Number);
  else
    z.DeleteUlgaNaDziecko(c.Number);
  // Stops here on a wrong count; in the loop below, asking for a child beyond it would add one and
  // hide the error.
  ASSERT_EQ(z.UlgaNaDzieciCount(), c.After.size());
  for (int n = 1; n <= c.After.size(); ++n) {
    EXPECT_EQ(z.GetUlgaNaDziecko(n).Pesel(), c.After[n - 1]) << n;
    // The entry and its box are compared separately, because a move that updates one and forgets
    // the other would pass a single check.
    EXPECT_EQ(PeselBox(z, n), c.After[n - 1]) << n;
  }
  EXPECT_EQ(z.PITOCount(), c.Annexes);
  // The section a deletion frees is emptied, also on an annex no longer used.
  if (freed) {
    EXPECT_TRUE(freed->FindItemByAnalytic(ChildPath(freedSection, "PITO_PESELDziecka.Tekst"))->GetIsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WZZestawMoveTest,
    ::testing::Values(
        MoveCase{"DeletingTheOnlyChild", {"A"}, false, 1, {}, 1},
        MoveCase{"DeletingTheFirstOfThree", {"A", "B", "C"}, false, 1, {"B", "C"}, 1},
        MoveCase{"DeletingAboveTheCountMovesNothing", {"A", "B"}, false, 5, {"A", "B"}, 1},
        MoveCase{"DeletingTheSeventhDropsTheSecondAnnex", {"1", "2", "3", "4", "5", "6", "7"}, false, 7,
                 {"1", "2", "3", "4", "5", "6"}, 1},
        MoveCase{"DeletingFromTheFirstAnnexPullsTheSeventhOver", {"1", "2", "3", "4", "5", "6", "7"}, false, 2,
                 {"1", "3", "4", "5", "6", "7"}, 1},
        MoveCase{"InsertingAboveTheCountAppends", {"A", "B"}, true, 9, {"A", "B", ""}, 1},
        MoveCase{"InsertingFirstShiftsAllDown", {"A", "B"}, true, 1, {"", "A", "B"}, 1},
        MoveCase{"InsertingIntoAFullAnnexOpensTheNext", {"1", "2", "3", "4", "5", "6"}, true, 3,
                 {"1", "2", "", "3", "4", "5", "6"}, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

// The twelve boxes of a person go together: one ticked month makes the other eleven an explicit
// False, and an empty selection empties all twelve. The other person's boxes stay untouched.
// TMiesiace is indexed by month number, so bit 3 is March.
TEST(WZZestawTest, MonthsEmptiedOrWrittenAllTwelve) {
  TWZZestaw z;
  z.SetRodzajRozliczenia(wzrr_maloznkow);
  TWZUlgaNaDziecko& u = z.GetUlgaNaDziecko(2);
  TMiesiace marzec;
  marzec.set(3);
  u.SetMiesiace(true, marzec);
  for (int m = 1; m <= 12; ++m) {
    TIntf<IDataTransferItem> i = ItemOf(z, 0, MonthPath("Malzonek", 2, m));
    EXPECT_FALSE(i->GetIsEmpty()) << m;
    EXPECT_EQ(i->GetAsBool(), m == 3) << m;
    EXPECT_TRUE(ItemOf(z, 0, MonthPath("Podatnik", 2, m))->GetIsEmpty()) << m;
  }
  EXPECT_EQ(u.GetMiesiace(true), marzec);
  u.SetMiesiace(true, TMiesiace());
  for (int m = 1; m <= 12; ++m) EXPECT_TRUE(ItemOf(z, 0, MonthPath("Malzonek", 2, m))->GetIsEmpty()) << m;
}

// Each write of an emptying value (empty text, date 0, False, amount 0)
// leaves its box empty after a value was there.
struct EmptyCase {
  const char* Name;
  // Run twice on the same set; the first run has to fill the box, or finding it empty after the
  // second would prove nothing.
  std::function<void(TWZZestaw&, bool)> Write;  // false: a value, true: the emptying one
  QString Path;
};

class WZZestawEmptyTest : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(WZZestawEmptyTest, TheEmptyingValueEmptiesTheBox) {
  const EmptyCase& c = GetParam();
  TWZZestaw z;
  z.SetRodzajRozliczenia(wzrr_maloznkow);
  c.Write(z, false);
  // The item is fetched once and must show the later write too, so it is a live view of the box
  // and not a copy.
  TIntf<IDataTransferItem> i = ItemOf(z, 0, c.Path);
  ASSERT_TRUE(i);
  EXPECT_FALSE(i->GetIsEmpty());
  c.Write(z, true);
  EXPECT_TRUE(i->GetIsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WZZestawEmptyTest,
    ::testing::Values(
        EmptyCase{"Surname",
                  [](TWZZestaw& z, bool e) { z.GetUlgaNaDziecko(1).SetNazwisko(e ? QString() : QStringLiteral("Nowak")); },
                  ChildPath(1, "PITO_NazwiskoDziecka.Tekst")},
        EmptyCase{"BirthDate", [](TWZZestaw& z, bool e) { z.GetUlgaNaDziecko(3).SetDataUr(e ? 0 : 43000); },
                  ChildPath(3, "PITO_DataUrDziecka.Data")},
        EmptyCase{"WholeYear", [](TWZZestaw& z, bool e) { z.GetUlgaNaDziecko(1).SetCalyRok(true, !e); },
                  QStringLiteral("PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna."
                                 "PITO_OdliczenieCalyRok.Logiczny")},
        EmptyCase{"ChildAmount", [](TWZZestaw& z, bool e) { z.GetUlgaNaDziecko(4).SetKwota(false, e ? Zl(0) : Zl(300)); },
                  AmountPath("Podatnik", 4)},
        EmptyCase{"Dog", [](TWZZestaw& z, bool e) { z.GetRehabilitacja(kogo_podatnika).SetPies(e ? Zl(0) : Zl(900)); },
                  RehPath("Podatnik", "PITO_PiesAsystujacy.Kwota")},
        EmptyCase{"DeductibleMedicines",
                  [](TWZZestaw& z, bool e) {
                    // The zero goes in with the record's flag still false, so it is the amount
                    // itself that has to empty the box.
                    z.GetRehabilitacja(kogo_malzonka).SetKwotaLekiMiesiac2(12, opwz::TCurrencyRecord::Create(e ? Zl(0) : Zl(40), false));
                  },
                  RehPath("Malzonek", "PITO_ppLeki12DoOdliczenia.Kwota")}),
    [](const auto& info) { return std::string(info.param.Name); });

// A TWZEntriesMoving object suspends recalculation for as long as it lives. An amount read
// meanwhile is the one last read, or 0 if there was none, even though the child's data may have
// changed. Hence the reduction to a single month shows up after the inner block, not in it.
TEST(WZZestawTest, AmountsRecalculateExceptWhileEntriesMove) {
  TWZZestaw z;
  z.SetRodzajRozliczenia(wzrr_podatnika);
  TWZUlgaNaDziecko& u = z.GetUlgaNaDziecko(1);
  u.SetPesel(QStringLiteral("15271212345"));
  u.SetCalyRok(false, true);
  {
    TWZEntriesMoving moving;
    EXPECT_TRUE(TWZZestaw::EntriesMoving());
    EXPECT_EQ(u.GetKwota(false), Zl(0));  // never read: nothing computed
  }
  EXPECT_FALSE(TWZZestaw::EntriesMoving());
  const Currency whole = u.GetKwota(false);
  EXPECT_GT(whole, Zl(0));
  TMiesiace one;
  one.set(6);
  u.SetCalyRok(false, false);
  u.SetMiesiace(false, one);
  {
    TWZEntriesMoving moving;
    EXPECT_EQ(u.GetKwota(false), whole);  // the amount last read
  }
  const Currency month = u.GetKwota(false);
  EXPECT_GT(month, Zl(0));
  EXPECT_LT(month, whole);
}

// Setting the same kind again keeps the set, its annex and the rehabilitation object. Another kind
// drops them at once, even when both map to rrMalzonkowRazem, and the next request for an entry
// builds a new set.
TEST(WZZestawTest, TheSameKindKeepsTheSetAnotherKindStartsAnEmptyOne) {
  TWZZestaw z;
  z.SetRodzajRozliczenia(wzrr_maloznkow);
  TRehabilitacja* r = &z.GetRehabilitacja(kogo_podatnika);
  r->SetPies(Zl(1000));
  const Currency total = r->Calculate();
  EXPECT_GT(total, Zl(0));
  // This reference keeps the old set alive, so the new one cannot be given the same address and
  // the inequality check below means something.
  const TIntf<IDataTransferSet> set = z.ZestawIfCreated();
  EXPECT_EQ(set->GetRodzajRozliczenia(), rrMalzonkowRazem);

  z.SetRodzajRozliczenia(wzrr_maloznkow);
  EXPECT_EQ(z.ZestawIfCreated(), set);
  EXPECT_EQ(&z.GetRehabilitacja(kogo_podatnika), r);
  EXPECT_EQ(z.PITOCount(), 1);

  z.SetRodzajRozliczenia(wzrr_maloznkowZmarl);  // the same kind of set, but another request kind
  EXPECT_EQ(z.ZestawIfCreated(), nullptr);
  EXPECT_EQ(z.PITOCount(), 0);
  // Fetched again rather than read through r, which belongs to the set just dropped.
  TRehabilitacja& nowa = z.GetRehabilitacja(kogo_podatnika);
  EXPECT_EQ(nowa.Pies(), Zl(0));
  EXPECT_EQ(nowa.Calculate(), Zl(0));
  EXPECT_NE(z.ZestawIfCreated(), set);
  EXPECT_EQ(z.ZestawIfCreated()->GetRodzajRozliczenia(), rrMalzonkowRazem);
}

TEST(WZZestawTest, TheSpousesRehabilitationStaysOnTheFirstAnnex) {
  TWZZestaw z;
  z.SetRodzajRozliczenia(wzrr_maloznkow);
  // Eight children open a second annex before the rehabilitation is first asked for, so taking the
  // latest annex instead of the first would show here.
  for (int n = 1; n <= 8; ++n) z.GetUlgaNaDziecko(n).SetImie(QStringLiteral("Dziecko %1").arg(n));
  TRehabilitacja& r = z.GetRehabilitacja(kogo_malzonka);
  EXPECT_EQ(r.PITO(), z.PITOAt(0));
  r.SetSamochod(Zl(500));
  EXPECT_EQ(ItemOf(z, 0, RehPath("Malzonek", "PITO_SamochodOsobowy.Kwota"))->GetAsCurr(), Zl(500));
  EXPECT_TRUE(ItemOf(z, 0, RehPath("Podatnik", "PITO_SamochodOsobowy.Kwota"))->GetIsEmpty());
  EXPECT_TRUE(ItemOf(z, 1, RehPath("Malzonek", "PITO_SamochodOsobowy.Kwota"))->GetIsEmpty());
  EXPECT_EQ(r.Calculate(), Zl(500));
}

TEST(WZZestawTest, MedicinesAboveTheMonthlyLimitAreDeductedComputedOrTyped) {
  TWZZestaw z;
  z.SetRodzajRozliczenia(wzrr_podatnika);
  TRehabilitacja& r = z.GetRehabilitacja(kogo_podatnika);
  r.SetKwotaLekiMiesiac(1, Zl(150));
  EXPECT_EQ(r.Calculate(), Zl(50));
  // Calculate returns the total; this call writes the computed deductions into the monthly fields.
  // January gets 150 - 100 = 50, and February, with no expense, is marked empty.
  r.UpdateKwotaLekiMiesiac2();
  EXPECT_EQ(r.GetKwotaLekiMiesiac2(1), opwz::TCurrencyRecord::Create(Zl(50), false));
  EXPECT_TRUE(r.GetKwotaLekiMiesiac2(2).IsEmpty);

  r.SetNieObliczajAutomatycznie(true);
  r.SetKwotaLekiMiesiac2(1, opwz::TCurrencyRecord::Create(Zl(120), false));
  EXPECT_EQ(r.Calculate(), Zl(120));
  // With automatic calculation off the update has to leave the typed 120 alone, although 150 spent
  // would give 50.
  r.UpdateKwotaLekiMiesiac2();
  EXPECT_EQ(r.GetKwotaLekiMiesiac2(1).Kwota, Zl(120));

  r.Clear();
  EXPECT_EQ(r.Calculate(), Zl(0));
  EXPECT_EQ(r.GetKwotaLekiMiesiac(1), Zl(0));
}

// A kind change moves the children already entered into the new set, where
// their amounts are those a set of the new kind computes for them.
TEST(WZZestawTest, AKindChangeRecomputesTheChildrenInTheNewSet) {
  // Shared by both sets so that their children differ in nothing but the way they got there: moved
  // from a joint set, or entered directly.
  auto fill = [](TWZZestaw& z) {
    for (int n = 1; n <= 2; ++n) {
      TWZUlgaNaDziecko& u = z.GetUlgaNaDziecko(n);
      u.SetNazwisko(QStringLiteral("Nowak"));
      u.SetImie(QStringLiteral("Dziecko %1").arg(n));
      u.SetDataUr(42000 + n);
      u.SetCalyRok(false, true);
      TMiesiace wiosna;
      for (int m = 3; m <= 5; ++m) wiosna.set(std::size_t(m));
      u.SetMiesiace(true, wiosna);
    }
  };
  TWZZestaw z;
  z.SetRodzajRozliczenia(wzrr_maloznkow);
  fill(z);
  // Read before the change, so that amounts are already remembered and a stale one would be
  // noticed afterwards.
  const Currency jointPod = z.GetUlgaNaDziecko(2).GetKwota(false);
  const Currency jointMal = z.GetUlgaNaDziecko(2).GetKwota(true);

  // Unlike the rehabilitation, the children survive a change of kind; each entry must then point
  // to the new set.
  z.SetRodzajRozliczenia(wzrr_osobySamotnieWychDziecko);
  TWZZestaw fresh;
  fresh.SetRodzajRozliczenia(wzrr_osobySamotnieWychDziecko);
  fill(fresh);
  for (int n = 1; n <= 2; ++n) {
    TWZUlgaNaDziecko& u = z.GetUlgaNaDziecko(n);
    EXPECT_EQ(u.Zestaw(), z.ZestawIfCreated()) << n;
    EXPECT_EQ(u.Imie(), QStringLiteral("Dziecko %1").arg(n));
    EXPECT_EQ(u.GetKwota(false), fresh.GetUlgaNaDziecko(n).GetKwota(false)) << n;
    EXPECT_EQ(u.GetKwota(true), fresh.GetUlgaNaDziecko(n).GetKwota(true)) << n;
  }
  EXPECT_EQ(z.ZestawIfCreated()->GetRodzajRozliczenia(), rrOsobySamotnieWychowujacejDziecko);
  // Guards the comparison above: if the joint amounts were equal to the new ones for both people,
  // amounts left over from the old set would pass as well.
  EXPECT_TRUE(jointPod != z.GetUlgaNaDziecko(2).GetKwota(false) || jointMal != z.GetUlgaNaDziecko(2).GetKwota(true));
}

}  // namespace

}  // namespace UWZZestaw_test
