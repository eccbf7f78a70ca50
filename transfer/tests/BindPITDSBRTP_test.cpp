/*
 * Checks how the annexes PIT/DS, PIT/BR and PIT/TP of a PIT-36 are bound to their fields. Each
 * test builds a fresh TZestawPIT36, asks its PIT-36 for an annex, keeps the returned interface in
 * a local and works on the form object behind it. Two parameterised suites cover the binding as a
 * whole and chosen single boxes. Two further tests work out the repeated blocks of PIT/DS and
 * PIT/TP by box arithmetic and compare them with the bound items.
 */
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITImpl.h"
#include "transfer/tests/BindingTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace BindPITDSBRTP_test {

using namespace binding_test;

namespace {

// The cast gives null when the object is of another class, so callers assert the result first. The
// raw pointer holds no reference: the interface passed in has to outlive its use.
TDataTransferForm* Jako(const TIntf<IDataTransferForm>& p) { return dynamic_cast<TDataTransferForm*>(p.get()); }

// A PIT-36 of a set with the program's own classes (PIT/BR among them).
struct TZestawPIT36 {
  // Declaration order matters: PIT is made from Set and PITB from PIT, and destruction runs the
  // other way round, so the set goes last.
  TIntf<TDataTransferSet> Set{new TDataTransferSet(rrPodatnika)};
  TIntf<IDataTransferPITSkala> PIT = Set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  // A PIT/BR follows a PIT/B of the same person.
  TIntf<IDataTransferPITB> PITB = PIT ? PIT->GetDataTransferPITB(kogo_podatnika, 0, true) : nullptr;
};

// Klasa serves three times: as the expected class name, as the key of the slice, and as the test's
// name suffix, so it has to be unique and a plain identifier.
struct FormCase {
  const char* Klasa;
  // Returns the common base interface, so that getters with different result types fit one table.
  std::function<TIntf<IDataTransferForm>(IDataTransferPITSkala*)> Utworz;
};

class BindAnnexFormTest : public ::testing::TestWithParam<FormCase> {};

// Bound through its getter: every member the table walks is there with its
// kind and every record of the slice is carried by an item.
TEST_P(BindAnnexFormTest, TheGetterBindsTheWholeSlice) {
  TZestawPIT36 z;
  // The getters below are called through this pointer, so a missing PIT-36 has to end the test
  // here.
  ASSERT_TRUE(z.PIT);
  TIntf<IDataTransferForm> hold = GetParam().Utworz(z.PIT.get());
  TDataTransferForm* f = Jako(hold);
  const QString klasa = QString::fromUtf8(GetParam().Klasa);
  ASSERT_TRUE(f && f->Form());
  EXPECT_EQ(f->Form()->ClassName(), klasa);
  SprawdzCzlony(f->Form(), klasa);
  SprawdzWycinek(f, GetParam().Klasa);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, BindAnnexFormTest,
    ::testing::Values(FormCase{"TPITDS",
                               [](IDataTransferPITSkala* p) {
                                 return TIntf<IDataTransferForm>(p->GetDataTransferPITDS(kogo_podatnika, 0, true));
                               }},
                      FormCase{"TPITBR",
                               [](IDataTransferPITSkala* p) {
                                 return TIntf<IDataTransferForm>(p->GetDataTransferPITBR(kogo_podatnika, 0, true));
                               }},
                      FormCase{"TPITTP",
                               [](IDataTransferPITSkala* p) {
                                 return TIntf<IDataTransferForm>(p->GetDataTransferPITTP(kogo_podatnika, 0, true));
                               }}),
    [](const ::testing::TestParamInfo<FormCase>& i) { return std::string(i.param.Klasa); });

// One expected item. Numer is 0 for the check boxes, whose symbols end in _1 or _2 and which carry
// no box number of their own.
struct SpotCase {
  const char* Forma;   // PITDS, PITBR or PITTP
  const char* Symbol;  // the item's symbol
  int Numer;
  const char* Etykieta;
  const char* Identyfikator;
};

class BindAnnexSpotTest : public ::testing::TestWithParam<SpotCase> {};

// Spot rows: the annexes' own labels (PIT/DS), the yes/no sub-boxes without
// a type word and their check boxes (PIT/BR), the repeated blocks.
TEST_P(BindAnnexSpotTest, SymbolNumberLabelAndIdentifier) {
  const SpotCase& p = GetParam();
  TZestawPIT36 z;
  const QString forma = QString::fromUtf8(p.Forma);
  TIntf<IDataTransferForm> hold;
  // A Forma outside these three names assigns nothing to hold, and the assertion on f then stops
  // the test.
  if (forma == u"PITDS") hold = z.PIT->GetDataTransferPITDS(kogo_podatnika, 0, true);
  if (forma == u"PITBR") hold = z.PIT->GetDataTransferPITBR(kogo_podatnika, 0, true);
  if (forma == u"PITTP") hold = z.PIT->GetDataTransferPITTP(kogo_podatnika, 0, true);
  TDataTransferForm* f = Jako(hold);
  ASSERT_TRUE(f);
  TDataTransferItem* i = f->FindItemObj(QString::fromUtf8(p.Symbol));
  ASSERT_TRUE(i) << p.Symbol;
  EXPECT_EQ(i->nrPola(), p.Numer);
  EXPECT_EQ(i->UserSymbol(), QString::fromUtf8(p.Etykieta));
  EXPECT_EQ(i->Analytic(), QString::fromUtf8(p.Identyfikator));
  // The lower-cased identifier has to lead back to the very same item, so the lookup must not
  // depend on letter case.
  EXPECT_EQ(f->FindItemByAnalyticObj(QString::fromUtf8(p.Identyfikator).toLower()), i);
}

// Symbols of lettered sub-boxes are 1000 plus the owner's number: 9a is 1009 and 22a is 1022.
// Blocks of PIT/DS start 10 or 20 boxes apart: box 27 opens the third individual block (7 + 2 x
// 10), box 66 is the third box of the second joint one (44 + 20 + 2).
INSTANTIATE_TEST_SUITE_P(
    Rows, BindAnnexSpotTest,
    ::testing::Values(
        SpotCase{"PITDS", "7", 7, "B.1.07", "PITDS.PITDS_DaneDotyczaceDSPRIndywid[1].PITDS_MiejsceProwadzeniaDSPRIndywid.Tekst"},
        SpotCase{"PITDS", "27", 27, "B.3.07", "PITDS.PITDS_DaneDotyczaceDSPRIndywid[3].PITDS_MiejsceProwadzeniaDSPRIndywid.Tekst"},
        SpotCase{"PITDS", "66", 66, "C.2.16", "PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[2].PITDS_NrDSPRWspolLubSp.Tekst"},
        SpotCase{"PITDS", "105", 105, "D.25", "PITDS.PITDS_LacznyPrzych.Kwota"},
        SpotCase{"PITDS", "119_1", 0, "E.29_1", "PITDS.OswiadDokumPodatkArt25aUst7.Tak.Logiczny"},
        SpotCase{"PITBR", "1009", 1009, "9a",
                 "PITBR.PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita."
                 "PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita_DodatkDzialan"},
        SpotCase{"PITBR", "1009_2", 0, "9a_2",
                 "PITBR.PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita."
                 "PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita_DodatkDzialan.Nie.Logiczny"},
        SpotCase{"PITBR", "1022", 1022, "22a", "PITBR.PITBR_KwDoZwrotu.PITBR_KwDoZwrotu_DodatkDzialan"},
        SpotCase{"PITBR", "79", 79, "D.3.29",
                 "PITBR.PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.Kraj.Tekst"}),
    [](const ::testing::TestParamInfo<SpotCase>& i) {
      // Form and symbol together make the name unique, such as PITDS_119_1. Test names may hold
      // just letters, digits and underscores, hence the replacement of dots.
      QString n = QString::fromUtf8(i.param.Forma) + u'_' + QString::fromUtf8(i.param.Symbol);
      return n.replace(u'.', u'_').toStdString();
    });

// PIT/DS binds boxes 7-13, 17-23, 27-33 of its individual blocks and 44-54,
// 64-74, 84-94 of its joint ones, none in between.
TEST(BindPITDSTest, TheBlocksUseTheirBoxesOnly) {
  TZestawPIT36 z;
  TIntf<IDataTransferForm> hold(z.PIT->GetDataTransferPITDS(kogo_podatnika, 0, true));
  TDataTransferForm* f = Jako(hold);
  ASSERT_TRUE(f);
  std::set<int> numery;
  for (int n : NumeryPol(f)) {
    // The range stops at 104 because box 105 is already a total outside the blocks.
    if (n >= 7 && n <= 104) numery.insert(n);
  }
  std::set<int> oczekiwane;
  for (int od : {7, 17, 27}) {
    for (int n = od; n < od + 7; ++n) oczekiwane.insert(n);
  }
  for (int od : {44, 64, 84}) {
    for (int n = od; n < od + 11; ++n) oczekiwane.insert(n);
  }
  // Comparing whole sets catches a missing box as well as one bound in a gap, such as 14 to 16.
  EXPECT_EQ(numery, oczekiwane);
}

// PIT/TP: 35 transaction blocks of the long shape (at 29, 33, ..., 89 and
// 127, 131) and the short one (at 93, 95, ..., 125) use every box 8-140.
TEST(BindPITTPTest, EveryBoxFrom8To140) {
  TZestawPIT36 z;
  TIntf<IDataTransferForm> hold(z.PIT->GetDataTransferPITTP(kogo_podatnika, 0, true));
  TDataTransferForm* f = Jako(hold);
  ASSERT_TRUE(f);
  std::set<int> numery;
  for (int i = 0; i < f->ItemCount(); ++i) {
    TDataTransferItem* it = f->Item(i);
    bool ok = false;
    // Check boxes have number 0, so their box is read from the symbol before the first underscore:
    // "29_3" counts as 29.
    const int n = it->nrPola() ? it->nrPola() : it->Symbol().section(u'_', 0, 0).toInt(&ok);
    if (n >= 8 && n <= 140) numery.insert(n);
  }
  // 140 - 8 + 1 = 133. The set holds distinct numbers within those bounds, so this size means none
  // is absent.
  EXPECT_EQ(numery.size(), 133u);
  // A long block: three value brackets, the yes/no pair, the share and the
  // countries at four boxes; a short one: the brackets and the countries.
  std::set<QString> blokiDlugie, blokiKrotkie;
  // 16 long blocks of four boxes fill 29 to 92; 17 short ones of two fill 93 to 126; the last two
  // long ones fill 127 to 134.
  for (int b = 29; b <= 89; b += 4) {
    ASSERT_TRUE(f->FindItemObj(QStringLiteral("%1_3").arg(b))) << b;
    ASSERT_TRUE(f->FindItemObj(QStringLiteral("%1_2").arg(b + 1))) << b;
    ASSERT_TRUE(f->FindItemObj(QString::number(b + 3))) << b;
    // Drops the form's name in front and the last three parts, leaving the block's path: A.B.C.D.E
    // gives B. Blocks sharing a path would collapse into one entry.
    blokiDlugie.insert(f->FindItemObj(QStringLiteral("%1_1").arg(b))->Analytic().section(u'.', 1, -4));
  }
  for (int b : {127, 131}) {
    blokiDlugie.insert(f->FindItemObj(QStringLiteral("%1_1").arg(b))->Analytic().section(u'.', 1, -4));
  }
  for (int b = 93; b <= 125; b += 2) {
    ASSERT_TRUE(f->FindItemObj(QStringLiteral("%1_3").arg(b))) << b;
    ASSERT_TRUE(f->FindItemObj(QString::number(b + 1))) << b;
    // In a short block the box after the brackets holds the countries, so it must have no check
    // box; in a long one that place is the yes/no pair.
    EXPECT_FALSE(f->FindItemObj(QStringLiteral("%1_1").arg(b + 1))) << b;
    blokiKrotkie.insert(f->FindItemObj(QStringLiteral("%1_1").arg(b))->Analytic().section(u'.', 1, -4));
  }
  // 16 + 2 long and 17 short paths make 35, provided that no two blocks of one shape share an
  // identifier path.
  EXPECT_EQ(blokiDlugie.size() + blokiKrotkie.size(), 35u);
}

}  // namespace

}  // namespace BindPITDSBRTP_test
