#include "transfer/tests/BindFormTestHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace BindPIT36L_PIT38_PIT39_test {

using namespace bind_test;

namespace {

enum TZeznanie { zPIT36L, zPIT38, zPIT39 };

TIntf<IDataTransferForm> Zeznanie(const TIntf<TDataTransferSet>& set, TZeznanie z) {
  switch (z) {
    case zPIT36L:
      return TIntf<IDataTransferForm>(set->GetPIT36L(kogo_podatnika, true));
    case zPIT38:
      return TIntf<IDataTransferForm>(set->GetPIT38(kogo_podatnika, true));
    case zPIT39:
      break;
  }
  return TIntf<IDataTransferForm>(set->GetPIT39(kogo_podatnika, true));
}

struct ReturnCase {
  TZeznanie Zeznanie;
  const char* Klasa;
  const char* Prefiks;
  bool Alias;          // box 6's choice answers to "CelZlozenia"
  int Opp;             // the organisation-number box
  int OppCel;          // the purpose box
  const char* Miesiace[3];  // the first box and the month box name of each monthly section
  int PierwszyMiesiac[3];
};

class BindReturnTest : public ::testing::TestWithParam<ReturnCase> {};

// The document number, box 6 with or without its alias, the organisation
// boxes listing themselves first and their aliases, the monthly boxes.
TEST_P(BindReturnTest, SharedBoxesAliasesAndMonths) {
  const ReturnCase& p = GetParam();
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferForm> z = Zeznanie(set, p.Zeznanie);
  TDataTransferForm* f = Forma(z);
  ASSERT_TRUE(f);
  const QString prefiks = QString::fromUtf8(p.Prefiks);
  TDataTransferItem* nr = Item(f, "600");
  ASSERT_TRUE(nr);
  EXPECT_EQ(nr->GetUserSymbol(), QStringLiteral("2. Nr dok"));
  EXPECT_EQ(nr->Analytic(), prefiks + QStringLiteral(".NrDokumentu.Tekst"));
  TDataTransferItem* cel = Item(f, "6");
  ASSERT_TRUE(cel && Item(f, "6_1") && Item(f, "6_2"));
  EXPECT_EQ(Item(f, "CelZlozenia"), p.Alias ? cel : nullptr);

  TDataTransferItem* opp = Item(f, QString::number(p.Opp));
  ASSERT_TRUE(opp);
  ASSERT_EQ(opp->SubfieldCount(), 2);
  EXPECT_EQ(opp->SubField(0)->PF(), opp->PF());
  TDataTransferItem* a = Item(f, QString::number(1000 + p.Opp));
  ASSERT_TRUE(a);
  EXPECT_EQ(opp->SubField(1), a);
  EXPECT_EQ(a->GetUserSymbol(), QStringLiteral("%1a").arg(p.Opp));
  ASSERT_TRUE(Item(f, "OPP_KRS"));
  EXPECT_EQ(Item(f, "OPP_KRS")->PF(), opp->PF());
  EXPECT_EQ(Item(f, "OPP_Nazwa"), a);
  EXPECT_EQ(Item(f, "OPP_Cel"), Item(f, QString::number(p.OppCel)));
  EXPECT_EQ(opp->Analytic(), prefiks + QStringLiteral(".KRSOPP.Tekst"));

  for (int s = 0; s < 3 && p.Miesiace[s]; ++s) {
    for (int m = 1; m <= 12; ++m) {
      TDataTransferItem* i = Item(f, QString::number(p.PierwszyMiesiac[s] + m - 1));
      ASSERT_TRUE(i) << p.Miesiace[s] << " " << m;
      EXPECT_EQ(i->Analytic(), QStringLiteral("%1.%2%3.Kwota")
                                   .arg(prefiks, QString::fromUtf8(p.Miesiace[s]))
                                   .arg(m, 2, 10, QLatin1Char('0')));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Returns, BindReturnTest,
    ::testing::Values(ReturnCase{zPIT36L, "TPIT36L", "PIT36L", false, 95, 97,
                                 {"PIT36L_Podatek", "PIT36L_Odsetki", "PIT36L_ZaliczkaDG"}, {58, 70, 82}},
                      ReturnCase{zPIT38, "TPIT38", "PIT38", true, 52, 54, {"PIT38_Podatek", nullptr, nullptr}, {39, 0, 0}},
                      ReturnCase{zPIT39, "TPIT39", "PIT39", false, 48, 50, {"PIT39_Ryczalt", nullptr, nullptr}, {35, 0, 0}}));

// PIT-36L and PIT-39 hand their slices over and bind them whole; PIT-38
// hands none, so its items keep their rows' labels and none of its
// identifiers stands in the analytic table.
TEST(BindReturnSlicesTest, PIT36LAndPIT39BindTheirSlicesPIT38HasNone) {
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferForm> l = Zeznanie(set, zPIT36L);
  TIntf<IDataTransferForm> k = Zeznanie(set, zPIT38);
  TIntf<IDataTransferForm> n = Zeznanie(set, zPIT39);
  SprawdzWycinek(Forma(n), "TPIT39");
  EXPECT_EQ(Item(Forma(l), "223")->GetUserSymbol(), QStringLiteral("23.A"));
  EXPECT_EQ(Tabela("TPIT38").SliceStart, -1);
  TDataTransferForm* f = Forma(k);
  ASSERT_GT(f->ItemCount(), 60);
  for (int i = 0; i < f->ItemCount(); ++i) EXPECT_FALSE(WTabeli(f->Item(i)->Analytic())) << i;
  EXPECT_EQ(Item(f, "101_1")->GetUserSymbol(), QStringLiteral("skr.1/1"));
  EXPECT_EQ(Item(f, "1052")->GetUserSymbol(), QStringLiteral("52a"));
}

// Boxes that list themselves after their lettered sub-boxes: 49 of PIT-39
// after 49a, and 51 of PIT-36L as its last sub-box.
TEST(BindReturnSlicesTest, SelfLastBoxes) {
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferForm> l = Zeznanie(set, zPIT36L);
  TIntf<IDataTransferForm> n = Zeznanie(set, zPIT39);
  TDataTransferItem* b49 = Item(Forma(n), "49");
  ASSERT_TRUE(b49);
  ASSERT_EQ(b49->SubfieldCount(), 2);
  EXPECT_EQ(b49->SubField(0), Item(Forma(n), "1049"));
  EXPECT_EQ(b49->SubField(1)->PF(), b49->PF());
  TDataTransferItem* b51 = Item(Forma(l), "51");
  ASSERT_TRUE(b51);
  ASSERT_GE(b51->SubfieldCount(), 1);
  EXPECT_EQ(b51->SubField(b51->SubfieldCount() - 1)->PF(), b51->PF());
}

// In the table of PIT-36L, box 51 lists itself after 51a and its two check
// boxes, and the choice sub-boxes 29a and 30a carry identifiers without a
// type word (the landed return does not have these three choices yet).
TEST(BindReturnSlicesTest, PIT36LChoiceSubBoxesAsTheTableWritesThem) {
  const TBindingFormData& t = Tabela("TPIT36L");
  ASSERT_EQ(t.VariantCount, 1);
  const TBindingVariant& w = t.Variants[0];
  std::map<std::string, const TBindingCall*> wg;
  int self51 = -1;
  int ostatni51 = -1;
  for (int c = 0; c < w.CallCount; ++c) {
    const TBindingCall& d = w.Calls[c];
    wg[d.Symbol] = &d;
    if (std::string(d.Symbol) == "1051_2") ostatni51 = c;
    if (d.Op == bo_Self && std::string(w.Calls[d.Target].Symbol) == "51") self51 = c;
  }
  EXPECT_GT(ostatni51, 0);
  EXPECT_GT(self51, ostatni51);
  struct {
    const char* Symbol;
    const char* Id;
  } const przypadki[] = {
      {"29a", "PIT36L.PIT36L_OdliczZTytKosztKwalifikWRokuPodatk.PIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan"},
      {"30a",
       "PIT36L.PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8."
       "PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan"},
  };
  for (const auto& p : przypadki) {
    ASSERT_TRUE(wg.count(p.Symbol)) << p.Symbol;
    EXPECT_EQ(wg[p.Symbol]->Op, bo_Sub);
    EXPECT_STREQ(wg[p.Symbol]->AnalyticID, p.Id);
  }
}

// The landed returns have every member their tables walk, apart from the
// listed gaps.
TEST(BindReturnSlicesTest, TheLandedReturnsHaveEveryMember) {
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  for (TZeznanie z : {zPIT36L, zPIT38, zPIT39}) {
    TIntf<IDataTransferForm> f = Zeznanie(set, z);
    ASSERT_TRUE(Forma(f));
    SprawdzCzlony(Forma(f)->Form(), Forma(f)->Form()->ClassName());
  }
}

}  // namespace

}  // namespace BindPIT36L_PIT38_PIT39_test
