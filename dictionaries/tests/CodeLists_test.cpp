// The tax offices and the code lists over the program's own generated
// tables (the Ministry's office code list, iso-codes, the project's samples).

#include "dictionaries/CodeLists.h"
#include "dictionaries/TaxOffices.h"
#include "dictionaries/tests/DictTesting.h"

#include <gtest/gtest.h>

namespace CodeLists_test {

namespace {

// T is the class that reads the resource called name, so the two must fit each other. The calls in
// these tests leave mf at its default.
template <class T>
std::shared_ptr<T> Generated(const char* name, bool mf = true) {
  return CreateDictionary<T>(mf, QString::fromLatin1(name));
}

const QString kBoleslawiec = QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU");

// --- tax offices --------------------------------------------------------------

TEST(TaxOfficesTest, TheExampleOfficesNamesAndDescription) {
  const auto t = Generated<TDictUrzadySkarbowe>("UrzedySkarbowe");
  ASSERT_EQ(t->WorkStatus(), dwsOk);
  // A search puts the cursor on its first hit. The getters called on the table below read that
  // row, while Get_Item returns an object for a position in the found rows.
  ASSERT_EQ(t->FindItems(QStringLiteral("0202"), {}, {}), 1);
  EXPECT_EQ(t->GetNazwaMF(), kBoleslawiec);
  EXPECT_EQ(t->GetNazwaMRV(), QStringLiteral("URZĄD SKARBOWY"));
  // The head's title carries the office name in the genitive, so it cannot be made by putting a
  // word before GetNazwaMF.
  EXPECT_EQ(t->GetNazwaNaczelnik(), QStringLiteral("NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU"));
  // The code list gives no address: the full name is the short name and
  // the three empty parts, joined by single blanks.
  EXPECT_EQ(t->GetNazwaPelnaMRV(), QStringLiteral("URZĄD SKARBOWY   "));
  EXPECT_TRUE(t->GetKodPoczt().isEmpty());
  const auto office = t->Get_Item(0);
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(dynamic_cast<const IDictItem&>(*office).GetOpis(), QStringLiteral("0202 - ") + kBoleslawiec);
  EXPECT_EQ(office->GetNazwaPelnaMRV(), t->GetNazwaPelnaMRV());
  // After a one-row search 0 is the only valid position; one past the end and a negative one both
  // give null and do not throw.
  EXPECT_EQ(t->Get_Item(1), nullptr);
  EXPECT_EQ(t->Get_Item(-1), nullptr);
}

// An empty text means that the criterion is not applied. Name becomes the suffix of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct OfficeSearch {
  const char* Name;
  QString Kod, Nazwa, Naczelnik;
  int Count;
};

class TaxOfficeSearchTest : public ::testing::TestWithParam<OfficeSearch> {};

// The cursor row is checked just for the cases with one hit, and those are all chosen to hit the
// office 0202.
TEST_P(TaxOfficeSearchTest, FindsWholeNamesInAnyCase) {
  const OfficeSearch& c = GetParam();
  const auto t = Generated<TDictUrzadySkarbowe>("UrzedySkarbowe");
  EXPECT_EQ(t->FindItems(c.Kod, c.Nazwa, c.Naczelnik), c.Count);
  if (c.Count == 1) {
    EXPECT_EQ(t->GetKodUS(), QStringLiteral("0202"));
  }
}

// Names are compared whole and without regard to letter case, but blanks count: one leading blank
// turns a hit into 0 rows. The short name fails although GetNazwaMRV returns it, because the
// search goes by the official name.
INSTANTIATE_TEST_SUITE_P(
    Offices, TaxOfficeSearchTest,
    ::testing::Values(
        OfficeSearch{"Code", QStringLiteral("0202"), {}, {}, 1},
        OfficeSearch{"UnknownCode", QStringLiteral("0101"), {}, {}, 0},
        OfficeSearch{"InventedCode", QStringLiteral("9901"), {}, {}, 0},
        OfficeSearch{"OfficialNameInCapitals", {}, QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU"), {}, 1},
        OfficeSearch{"OfficialNameInSmallLetters", {}, QStringLiteral("Urząd Skarbowy w Bolesławcu"), {}, 1},
        OfficeSearch{"OfficialNameWithALeadingBlank", {}, QStringLiteral(" Urząd Skarbowy w Bolesławcu"), {}, 0},
        OfficeSearch{"ASharedShortNameIsNoWholeName", {}, QStringLiteral("Urząd Skarbowy"), {}, 0},
        OfficeSearch{"HeadsTitle", {}, {}, QStringLiteral("Naczelnik Urzędu Skarbowego w Bolesławcu"), 1},
        OfficeSearch{"NothingGivenIsEveryOffice", {}, {}, {}, 400}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TaxOfficesTest, EveryOfficeIsFoundByItsNameAndByItsHeadsCode) {
  const auto t = Generated<TDictUrzadySkarbowe>("UrzedySkarbowe");
  ASSERT_EQ(t->FindItems({}, {}, {}), 400);
  std::vector<std::shared_ptr<const IUrzadSkarbowy>> offices;
  // The rows are collected first because the searches in the loop below shrink the table's view to
  // one row, after which Get_Item(i) would no longer reach the other offices.
  for (int i = 0; i < t->GetCount(); ++i) offices.push_back(t->Get_Item(i));
  for (const auto& o : offices) {
    SCOPED_TRACE(o->GetKodUS().toStdString());
    // The full head code of the e-declarations: the code, " - " and the
    // head's title; its title finds that one office.
    const QString headCode = o->GetKodUS() + QStringLiteral(" - ") + o->GetNazwaNaczelnik();
    ASSERT_TRUE(o->GetNazwaNaczelnik().startsWith(QStringLiteral("NACZELNIK ")));
    // Seven characters are skipped: the four digits of the code and the three of the separator.
    // "0202 - NACZELNIK ..." thus leaves the title from its first letter on.
    EXPECT_EQ(t->FindItems({}, {}, headCode.mid(7)), 1);
    EXPECT_EQ(t->GetKodUS(), o->GetKodUS());
    // Lower-casing the whole name also changes its Polish letters, so the comparison has to fold
    // those and not just ASCII.
    EXPECT_EQ(t->FindItems({}, o->GetNazwaMF().toLower(), {}), 1);
    EXPECT_EQ(t->GetKodUS(), o->GetKodUS());
  }
}

TEST(TaxOfficesTest, UpperCaseNamesKeepCodesAndAccountsAndTheAccountTwins) {
  const auto t = Generated<TDictUrzadySkarbowe>("UrzedySkarbowe");
  // The setting is made before the search, which then still accepts a name in small letters.
  t->SetAsUpper(true);
  ASSERT_EQ(t->FindItems({}, QStringLiteral("pierwszy urząd skarbowy warszawa-śródmieście"), {}), 1);
  // The account getters compared below are reached through the version 4 interface of the row, so
  // the cast must succeed first.
  const auto office = std::dynamic_pointer_cast<const IUrzadSkarbowy4>(t->Get_Item(0));
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->GetKodUS(), QStringLiteral("1435"));
  EXPECT_EQ(office->GetNazwaMF(), QStringLiteral("PIERWSZY URZĄD SKARBOWY WARSZAWA-ŚRÓDMIEŚCIE"));
  // For this office the short name equals the official one, unlike the office in Bolesławiec,
  // whose short name drops the town.
  EXPECT_EQ(office->GetNazwaMRV(), office->GetNazwaMF());
  EXPECT_EQ(office->GetNazwaNaczelnik(), QStringLiteral("NACZELNIK PIERWSZEGO URZĘDU SKARBOWEGO WARSZAWA-ŚRÓDMIEŚCIE"));
  // The offices' accounts are not in the code list: every one is empty,
  // and the twins answer the same.
  EXPECT_EQ(office->GetRachVOES(), office->GetRachVatUe());
  // The same pairs are read from the table, whose getters use the cursor row and not the row
  // object.
  EXPECT_EQ(t->GetRachVOES(), t->GetRachVatUe());
  EXPECT_EQ(t->GetRachViuVind_MOSS(), t->GetRachViuVin());
  ASSERT_EQ(t->FindItems({}, {}, {}), 400);
  for (int i = 0; i < t->GetCount(); ++i) {
    const auto o = std::dynamic_pointer_cast<const IUrzadSkarbowy4>(t->Get_Item(i));
    // Eight accounts are read from each of the 400 rows, 3200 checks in all; the office code in
    // the message tells which row failed.
    for (const QString& account : {o->GetRachDoch(), o->GetRachPit(), o->GetRachPitStd(), o->GetRachCit(),
                                   o->GetRachVat(), o->GetRachKPPCCSD(), o->GetRach_PCC(), o->GetRach_VAT_MOSS()})
      EXPECT_TRUE(account.isEmpty()) << o->GetKodUS().toStdString();
  }
}

TEST(TaxOfficesTest, TheTableAndItsRowsAnswerEveryVersion) {
  const auto t = Generated<TDictUrzadySkarbowe>("UrzedySkarbowe");
  // The casts start from the base interface, as a caller holding just that would have to do. A
  // version the object lacks would give null.
  IDictUrzadySkarbowe& table = *t;
  EXPECT_NE(dynamic_cast<IDictUrzadySkarbowe4*>(&table), nullptr);
  EXPECT_NE(dynamic_cast<ISynDict2*>(&table), nullptr);
  const auto office = table.Get_Item(0);
  EXPECT_NE(std::dynamic_pointer_cast<const IUrzadSkarbowy1>(office), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<const IUrzadSkarbowy4>(office), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<const IDictItem>(office), nullptr);
  // Reading by position leaves the cursor where it was.
  t->SetIndex(2);
  const QString cursor = t->GetKodUS();
  // Position 4 is the fifth row. The cursor stays at index 2, so code that walks by cursor may
  // call Get_Item in between.
  EXPECT_EQ(table.Get_Item(4)->GetKodUS(), QStringLiteral("0206"));
  EXPECT_EQ(t->GetKodUS(), cursor);
}

// --- code lists ---------------------------------------------------------------

TEST(CodeListsTest, CountriesByCodeAndName) {
  const auto t = Generated<TDictKrajeMf>("KodKrajuMf");
  EXPECT_EQ(t->GetCount(), 249);
  // Country codes are trimmed and matched in any letter case, so " pl" finds PL; office names, in
  // contrast, keep their blanks.
  ASSERT_EQ(t->FindItems(QStringLiteral(" pl"), {}), 1);
  EXPECT_EQ(t->GetKodKraju(), QStringLiteral("PL"));
  // The Ministry's names, in capitals.
  EXPECT_EQ(t->GetNazwaKraju(), QStringLiteral("POLSKA"));
  // The table puts one blank between name and code, the row object two. The texts differ, so one
  // cannot stand in for the other in a comparison.
  EXPECT_EQ(t->GetOpis(), QStringLiteral("POLSKA PL"));
  EXPECT_EQ(t->Get_Item(0)->GetOpis(), QStringLiteral("POLSKA  PL"));
  // A name is found in any letter case.
  ASSERT_EQ(t->FindItems({}, QStringLiteral("republika czeska")), 1);
  EXPECT_EQ(t->GetKodKraju(), QStringLiteral("CZ"));
  ASSERT_EQ(t->FindItems({}, QStringLiteral("Polska")), 1);
  EXPECT_EQ(t->GetKodKraju(), QStringLiteral("PL"));
  t->SetAsUpper(true);
  // The name is in capitals already, so switching upper case on leaves the description as it was.
  EXPECT_EQ(t->GetOpis(), QStringLiteral("POLSKA PL"));
  // The row object gets the cased name and no case of its own.
  const auto row = t->Get_Item(0);
  EXPECT_EQ(row->GetNazwaKraju(), QStringLiteral("POLSKA"));
  EXPECT_FALSE(row->GetAsUpper());

  const auto eu = Generated<TDictKrajeUeMf>("KodKrajuUeMf");
  EXPECT_EQ(eu->GetCount(), 27);
  // The EU list has no row for Poland, so a search for PL gives 0 here although the full country
  // list finds it.
  EXPECT_EQ(eu->FindItems(QStringLiteral("PL"), {}), 0);
  EXPECT_EQ(eu->FindItems(QStringLiteral("de"), {}), 1);
  EXPECT_NE(dynamic_cast<IDictKrajeUeMf*>(eu.get()), nullptr);
  // The full list does not implement the EU interface, so a cast is enough to tell which of the
  // two lists a caller holds.
  EXPECT_EQ(dynamic_cast<IDictKrajeUeMf*>(t.get()), nullptr);
}

TEST(CodeListsTest, HealthFundBranches) {
  const auto t = Generated<TDictOddzialyNFZ>("KodOddzNFZ");
  EXPECT_EQ(t->GetCount(), 16);
  ASSERT_EQ(t->FindItems(QStringLiteral("01r"), {}), 1);
  EXPECT_EQ(t->GetKod(), QStringLiteral("01R"));
  // The table puts the name before the code and the row object the code before the name, so the
  // two descriptions of one branch differ.
  EXPECT_EQ(t->GetOpis(), QStringLiteral("Dolnośląski Oddział Wojewódzki NFZ - 01R"));
  const auto row = t->Get_Item(0);
  EXPECT_EQ(row->GetOpis(), QStringLiteral("01R - Dolnośląski Oddział Wojewódzki NFZ"));
  EXPECT_TRUE(row->GetMfWm());
  // Branch names are matched with outer blanks removed and in any letter case.
  EXPECT_EQ(t->FindItems({}, QStringLiteral("  ŚLĄSKI ODDZIAŁ WOJEWÓDZKI NFZ ")), 1);
  EXPECT_EQ(t->GetKod(), QStringLiteral("12R"));
}

TEST(CodeListsTest, SocialInsuranceCodesAndTheirTreeFlag) {
  const auto titles = Generated<TDictKodyTytUbezp>("KodyTytUbezp");
  // The flag is true while the whole list is shown, turns false after a search that finds one
  // code, and comes back with ClearFilter.
  EXPECT_TRUE(titles->GetFindResultIsTree());  // once loaded
  ASSERT_EQ(titles->FindItems(QStringLiteral(" 0110 ")), 1);
  EXPECT_FALSE(titles->GetFindResultIsTree());
  // The code 0110 has an end date of 0.0 with a start above zero, while the withdrawn 0120 ends
  // after it starts. A caller must therefore test for 0.0 before comparing a day with the end
  // date.
  EXPECT_EQ(titles->GetData_DO(), 0.0);
  EXPECT_GT(titles->GetData_OD(), 0.0);
  ASSERT_EQ(titles->FindItems(QStringLiteral("0120")), 1);
  const auto withdrawn = titles->Get_Item(0);
  EXPECT_GT(withdrawn->GetData_DO(), withdrawn->GetData_OD());
  titles->ClearFilter();
  EXPECT_TRUE(titles->GetFindResultIsTree());

  const auto pension = Generated<TDictKodyEmRent>("KodyEmRent");
  const auto disability = Generated<TDictKodyStNiep>("KodyStNiep");
  EXPECT_EQ(pension->GetCount(), 3);
  EXPECT_EQ(disability->GetCount(), 5);
  // An empty code is no criterion: all 3 rows come back, and the tree flag is true as after
  // loading.
  EXPECT_EQ(pension->FindItems(QString()), 3);
  EXPECT_TRUE(pension->GetFindResultIsTree());
  ASSERT_EQ(disability->FindItems(QStringLiteral("2")), 1);
  EXPECT_FALSE(disability->GetFindResultIsTree());
  const auto code = disability->Get_Item(0);
  EXPECT_EQ(code->GetKod(), QStringLiteral("2"));
  // For these codes the row and the table give the same description, unlike the countries and the
  // health fund branches.
  EXPECT_EQ(code->GetOpis(), disability->GetOpis());
  EXPECT_NE(std::dynamic_pointer_cast<IKodStNiep>(code), nullptr);
}

TEST(CodeListsTest, ActivityClassification) {
  const auto t = Generated<TDictKodyPKD2007>("KodyPKD2007");
  EXPECT_TRUE(t->GetFindResultIsTree());
  ASSERT_EQ(t->FindItems(QStringLiteral("01.11.Z"), {}), 1);
  // The level tells the depth in the classification: a section such as A is 1, a subclass such as
  // 01.11.Z is 5.
  EXPECT_EQ(t->GetPoziom(), 5);
  EXPECT_EQ(t->Get_Item(0)->GetPoziom(), 5);
  ASSERT_EQ(t->FindItems(QStringLiteral("A"), {}), 1);
  EXPECT_EQ(t->GetPoziom(), 1);
  EXPECT_TRUE(t->GetOpis().startsWith(QStringLiteral("SEKCJA A\n")));
  EXPECT_EQ(t->FindItems({}, QStringLiteral("Budownictwo")), 1);
  EXPECT_EQ(t->GetSymbol(), QStringLiteral("F"));
  // This text differs from the found one both in its blanks and in its first letter, so the pair
  // shows that names are not normalized here as branch names are, without telling which difference
  // matters.
  EXPECT_EQ(t->FindItems({}, QStringLiteral(" budownictwo ")), 0);
  // The whole classification of 2017: 21 sections to 655 subclasses.
  EXPECT_EQ(t->FindItems({}, {}), 1651);
  ASSERT_EQ(t->FindItems(QStringLiteral("93.29.Z"), {}), 1);
  EXPECT_EQ(t->GetNazwa(), QString::fromUtf8("Pozostała działalność rozrywkowa i rekreacyjna"));
  // A description may be empty even where the name is present, so a caller cannot count on it.
  EXPECT_TRUE(t->GetOpis().isEmpty());
}

TEST(CodeListsTest, SourcesInTheirOrderRightAfterCreation) {
  const auto t = Generated<TDictSourceParams>("SourceParams");
  ASSERT_GT(t->GetCount(), 0);
  QStringList owners, names;
  // No search comes before this walk: the cursor must be usable straight after creation. Both
  // lists grow in step, so one index refers to the same source in each.
  for (t->First(); !t->GetEOF(); t->Next()) {
    owners << t->GetSourceOwner();
    names << t->GetSourceName();
  }
  EXPECT_EQ(owners.size(), t->GetCount());
  // The register's official files first.
  EXPECT_EQ(owners.mid(0, 3), (QStringList{"GUS", "GUS", "GUS"}));
  EXPECT_EQ(names.mid(0, 3), (QStringList{"TERC_Urzedowy_2018-03-27.csv", "SIMC_Adresowy_2018-03-28.csv.xz",
                                          "WMRODZ_2025-07-30.csv"}));
  EXPECT_TRUE(names.contains(QStringLiteral("pkd2007.csv"))) << names.join(u'|');
  const qsizetype offices = names.indexOf(QStringLiteral("KodyUrzedowSkarbowych_v4-0E.xsd"));
  // indexOf gives -1 for a missing name, so the test stops here before that value could be used as
  // an index into owners.
  ASSERT_GE(offices, 0) << names.join(u'|');
  EXPECT_EQ(owners[offices], QStringLiteral("MF"));
  const auto row = t->Get_Item(0);
  EXPECT_EQ(row->GetOpis(), row->GetSourceOwner() + QStringLiteral(" - ") + row->GetSourceName());
  EXPECT_TRUE(row->GetSourceSize().endsWith(QStringLiteral(" KB")));
}

}  // namespace

}  // namespace CodeLists_test
