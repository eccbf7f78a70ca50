// The declarations PIT-16A, PIT-19A, PIT/CFC and ZAP-3 (current and older)
// bound over the program's form classes by the data-transfer set.
#include "engine/TFormularz.h"
#include "engine/TPFLogiczne.h"
#include "transfer/tests/BindFormTestHelpers.h"

#include <gtest/gtest.h>

namespace BindPIT16A_PIT19A_PITCFC_ZAP3_test {

using namespace bind_test;

namespace {

// Binds five declaration classes through a data-transfer set and checks their items, parts,
// aliases and identifier prefixes. Nowa picks the set's getter by class name, and a name it does
// not list ends in the older ZAP-3. Two tests bind two forms from one set side by side, to borrow
// a field from the second or to compare the two ZAP-3 variants. The form pointers come out of the
// interfaces held as locals, so those must outlive every check.
TIntf<IDataTransferForm> Nowa(const TIntf<TDataTransferSet>& set, const QString& pKlasa) {
  if (pKlasa == u"TPIT16A") return TIntf<IDataTransferForm>(set->GetPIT16A(kogo_podatnika, true));
  if (pKlasa == u"TPIT19A") return TIntf<IDataTransferForm>(set->GetPIT19A(kogo_podatnika, true));
  if (pKlasa == u"TPITCFC") return TIntf<IDataTransferForm>(set->GetPITCFC(kogo_podatnika, 0, true));
  if (pKlasa == u"TZAP3") return TIntf<IDataTransferForm>(set->GetZAP3(kogo_podatnika, true));
  return TIntf<IDataTransferForm>(set->GetZAP3Old(kogo_podatnika, true));
}

// Unlike PIT-11, these classes are checked without exception lists.
TEST(BindDeclarationsTest, TheSlicesAreBoundWholeOverEveryMember) {
  for (const char* klasa : {"TPIT16A", "TPIT19A", "TPITCFC", "TZAP3", "TZAP3Old"}) {
    SCOPED_TRACE(klasa);
    TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
    TIntf<IDataTransferForm> forma = Nowa(set, QString::fromUtf8(klasa));
    TDataTransferForm* f = Forma(forma);
    ASSERT_TRUE(f && f->Form());
    // Needed because an unknown name gives the older ZAP-3, which could pass the checks that
    // follow under a wrong label.
    EXPECT_EQ(f->Form()->ClassName(), QLatin1String(klasa));
    // With both exception sets left empty, each slice record must have an item and each item a
    // record, apart from the "_parent" items the helper skips.
    SprawdzWycinek(f, klasa);
    SprawdzCzlony(f->Form(), QString::fromUtf8(klasa));
  }
}

// Seven parts in order, each taking over from the one before; they record
// only check boxes, so the parts around numbered boxes hold nothing and the
// purpose check boxes, added between two parts, fall in none.
TEST(BindDeclarationsTest, PIT16APartsAndMonths) {
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferForm> forma = Nowa(set, QStringLiteral("TPIT16A"));
  TDataTransferForm* f = Forma(forma);
  ASSERT_TRUE(f && f->Form());
  // The captions contain Polish letters, so they are decoded as UTF-8 before comparison and the
  // source must stay in that encoding.
  const char* const kKrotkie[] = {"NIP", "NR DOK", "ROK", "A. MIEJSCE I CEL", "B. DANE IDENTYFIKACYJNE",
                                  "C. KWOTY SKŁADEK", "D. PODPIS"};
  // Stops the test before parts are read by index; the loop relies on exactly seven.
  ASSERT_EQ(f->PartCount(), 7);
  for (int p = 0; p < 7; ++p) {
    EXPECT_EQ(f->Part(p)->GetCaptionShort(), QString::fromUtf8(kKrotkie[p])) << p;
    EXPECT_EQ(f->Part(p)->AnalyticsIDCount(), 0) << p;
  }
  // Qt treats a null and an empty QString as equal, so a long caption that was never set and one
  // set to nothing both pass.
  EXPECT_EQ(f->Part(0)->GetCaptionLong(), QString());
  EXPECT_EQ(f->Part(2)->GetCaptionLong(), QString());
  EXPECT_EQ(f->Part(1)->GetCaptionLong(), QStringLiteral("NUMER REFERENCYJNY E-DEKLARACJI"));
  // Shows that the purpose check boxes really were bound, so the zero counts above mean they fell
  // outside the parts and not that they are missing.
  ASSERT_TRUE(Item(f, "6_1") && Item(f, "6_2"));

  for (int m = 1; m <= 12; ++m) {
    // Two boxes a month from 10 on: month 1 has 10 and 11, month 12 has 32 and 33. The paid amount
    // is on the even number and the deducted one on the odd.
    TDataTransferItem* zapl = Item(f, QString::number(10 + 2 * (m - 1)));
    TDataTransferItem* odl = Item(f, QString::number(11 + 2 * (m - 1)));
    ASSERT_TRUE(zapl && odl) << m;
    // Pads the month to two digits for the identifier only. Month 3 is "03" in
    // PIT16A_ZaplaconaKwotaSkladki03 but plain 3 in the member name looked up below, so the two
    // formats must not be merged.
    const QString mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(zapl->Analytic(), QStringLiteral("PIT16A.PIT16A_ZaplaconaKwotaSkladki%1.Kwota").arg(mm));
    EXPECT_EQ(odl->Analytic(), QStringLiteral("PIT16A.PIT16A_OdliczonaKwotaSkladki%1.Kwota").arg(mm));
    EXPECT_EQ(zapl->PF(), ZnajdzCzlon(f->Form(), QStringLiteral("PIT16A_ZaplaconaKwotaSkladki%1").arg(m)));
    EXPECT_EQ(odl->PF(), ZnajdzCzlon(f->Form(), QStringLiteral("PIT16A_OdliczonaKwotaSkladki%1").arg(m)));
  }
}

// No part is current once the binding has ended: a check box added to the
// bound form afterwards (here PIT-19A's, under a symbol of its own) falls in
// none of the seven parts.
TEST(BindDeclarationsTest, NoPIT16APartIsCurrentAfterBinding) {
  // Part membership is decided while an item is added, so the test adds one after the binding and
  // looks for its trace in the parts.
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferForm> pit16a = Nowa(set, QStringLiteral("TPIT16A"));
  TIntf<IDataTransferForm> pit19a = Nowa(set, QStringLiteral("TPIT19A"));
  TDataTransferForm* f = Forma(pit16a);
  TDataTransferForm* g = Forma(pit19a);
  ASSERT_TRUE(f && g);
  TDataTransferItem* obcy = Item(g, "6_1");
  ASSERT_TRUE(obcy);
  // Add is given a check box field here, while the item hands out its field under a more general
  // type. The field still belongs to the PIT-19A form, which therefore stays held until the end of
  // the test.
  auto* kratka = dynamic_cast<TPFLogiczne*>(obcy->PF());
  ASSERT_TRUE(kratka);
  ASSERT_NO_THROW(f->Add(QStringLiteral("901_1"), kratka, QStringLiteral("PIT16A.Obcy.Tak.Logiczny")));
  // Proves the check box was added; without it the zero counts below would also hold if nothing
  // had happened.
  ASSERT_TRUE(Item(f, "901_1"));
  ASSERT_EQ(f->PartCount(), 7);
  for (int p = 0; p < f->PartCount(); ++p) EXPECT_EQ(f->Part(p)->AnalyticsIDCount(), 0) << p;
}

// An alias goes through the same lookup as a box number, so a row simply pairs two keys. The empty
// Symbol makes a row negative: the alias must find nothing.
struct AliasRow {
  const char* Klasa;
  const char* Alias;
  const char* Symbol;  // the box it names; "" when the form gives no such alias
};

// Carries only the row type; each row runs as a test of its own on a newly bound form.
class BindDeclarationsAliasTest : public ::testing::TestWithParam<AliasRow> {};

TEST_P(BindDeclarationsAliasTest, AliasNamesItsBox) {
  const AliasRow& r = GetParam();
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferForm> forma = Nowa(set, QString::fromUtf8(r.Klasa));
  TDataTransferForm* f = Forma(forma);
  ASSERT_TRUE(f && f->Form());
  TDataTransferItem* a = Item(f, r.Alias);
  // Tests the first character of Symbol, so a negative row needs an empty string and never a null
  // pointer.
  if (!*r.Symbol) {
    EXPECT_FALSE(a);
    return;
  }
  // Two failed lookups would both be null and compare as equal below, so the alias has to be found
  // first.
  ASSERT_TRUE(a);
  // The alias must give the same item object as the box number, not a second item over the same
  // field.
  EXPECT_EQ(a, Item(f, r.Symbol));
}

// Aliases are checked per form: KrajPodatnika names box 10 on PIT-19A and must be absent from
// PIT/CFC.
INSTANTIATE_TEST_SUITE_P(Rows, BindDeclarationsAliasTest,
                         ::testing::Values(AliasRow{"TPITCFC", "PodatekNalezny", "44"},
                                           AliasRow{"TPITCFC", "OPP_KRS", "45"},
                                           AliasRow{"TPITCFC", "OPP_Cel", "47"},
                                           AliasRow{"TPITCFC", "KrajPodatnika", ""},
                                           AliasRow{"TPITCFC", "NazwiskoPodatnika", ""},
                                           AliasRow{"TPIT19A", "KrajPodatnika", "10"},
                                           AliasRow{"TPIT16A", "NumerIdentPodatnika", "1"}));

// PIT-19A's address aliases lead to the place of the pastoral function.
TEST(BindDeclarationsTest, PIT19AAddressIsThePlaceOfTheFunction) {
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferForm> forma = Nowa(set, QStringLiteral("TPIT19A"));
  TDataTransferForm* f = Forma(forma);
  ASSERT_TRUE(f && f->Form());
  TDataTransferItem* kraj = Item(f, "KrajPodatnika");
  ASSERT_TRUE(kraj && kraj->PF());
  // Compares the parent, so what is pinned is the address section the country belongs to; the box
  // number behind the alias is covered by the alias rows.
  EXPECT_EQ(kraj->PF()->Parent(),
            ZnajdzCzlon(f->Form(), QStringLiteral("PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim")));
}

// The SWIFT code under 99 shown as "35a"; each variant answers only its own prefix.
TEST(BindDeclarationsTest, ZAP3VariantsKeepTheirPrefixes) {
  // Both variants come from one set and are alive together, so identifiers leaking from one into
  // the other would show.
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferForm> biezacy = Nowa(set, QStringLiteral("TZAP3"));
  TIntf<IDataTransferForm> stary = Nowa(set, QStringLiteral("TZAP3Old"));
  TDataTransferForm* z = Forma(biezacy);
  TDataTransferForm* o = Forma(stary);
  ASSERT_TRUE(z && o && z->Form() && o->Form());
  for (TDataTransferForm* f : {z, o}) {
    TDataTransferItem* swift = Item(f, "99");
    ASSERT_TRUE(swift);
    EXPECT_EQ(swift->GetUserSymbol(), QStringLiteral("35a"));
  }
  EXPECT_EQ(Item(z, "99")->Analytic(), QStringLiteral("ZAP3.ZAP3_KodSWIFT.Tekst"));
  EXPECT_EQ(Item(o, "99")->Analytic(), QStringLiteral("ZAP3Old.ZAP3_KodSWIFT.Tekst"));
  // The same identifier is tried on both forms: the current one must not know it, and the older
  // one must lead to its box 35.
  EXPECT_FALSE(z->FindItemByAnalyticObj(QStringLiteral("ZAP3Old.ZAP3_NumerIBAN.Tekst")));
  EXPECT_EQ(o->FindItemByAnalyticObj(QStringLiteral("ZAP3Old.ZAP3_NumerIBAN.Tekst")), Item(o, "35"));
  // The loop reads both forms with one index, so unequal counts must stop the test first.
  ASSERT_EQ(z->ItemCount(), o->ItemCount());
  for (int i = 0; i < z->ItemCount(); ++i) {
    // The dot belongs to the prefix looked for. Item by item the symbols must agree in order too,
    // leaving the variants to differ in their identifiers and not in their boxes.
    EXPECT_FALSE(z->Item(i)->Analytic().startsWith(u"ZAP3Old.")) << z->Item(i)->Analytic().toStdString();
    EXPECT_EQ(z->Item(i)->Symbol(), o->Item(i)->Symbol());
  }
}

}  // namespace

}  // namespace BindPIT16A_PIT19A_PITCFC_ZAP3_test
