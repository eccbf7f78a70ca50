// The receipt, the correction annex, the payment statement, the PIT-OP
// statement with its stored copy and the PIT-WZ request, bound by the
// data-transfer set and by the returns that carry them.
#include "engine/TFormularz.h"
#include "transfer/tests/BindFormTestHelpers.h"

#include <gtest/gtest.h>

namespace BindUPOA_ORDZU_USPW_PITOP_PITWZ_test {

using namespace bind_test;

namespace {

TEST(BindSmallFormsTest, TheSlicesAreBoundWholeOverEveryMember) {
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferPIT38> pit = set->GetPIT38(kogo_podatnika, true);
  TIntf<IDataTransferORDZU> ordzu = pit->GetDataTransferORDZU(0, true);
  TIntf<IDataTransferUSPW> uspw = pit->GetDataTransferUSPW(0, true, urpUspDefault);
  TIntf<IDataTransferPITOP> pitop = set->GetPITOP(kogo_podatnika, 0, true);
  const struct {
    TDataTransferForm* Forma;
    const char* Klasa;
  } formy[] = {{Forma(ordzu), "TORDZU"}, {Forma(uspw), "TUSPW"}, {Forma(pitop), "TPITOP"}};
  for (const auto& p : formy) {
    SCOPED_TRACE(p.Klasa);
    ASSERT_TRUE(p.Forma && p.Forma->Form());
    // PIT-OP's strike-out records carry box numbers its check boxes do not.
    if (QLatin1String(p.Klasa) != QLatin1String("TPITOP")) SprawdzWycinek(p.Forma, p.Klasa);
    SprawdzCzlony(p.Forma->Form(), QString::fromUtf8(p.Klasa));
  }
  const TBindingFormData& t = Tabela("TPITOP");
  ASSERT_EQ(t.SliceSize, 16);
  for (int i = 0; i < t.SliceSize; ++i) {
    const char* id = kAnalyticTable[t.SliceStart + i].AnalyticID;
    EXPECT_TRUE(Forma(pitop)->FindItemByAnalyticObj(QString::fromUtf8(id))) << id;
  }
}

struct SpotRow {
  const char* Klasa;
  const char* Symbol;
  const char* Id;
  const char* Etykieta;  // what the item shows as its label ("" for none)
};

class BindSmallFormsSpotTest : public ::testing::TestWithParam<SpotRow> {};

TEST_P(BindSmallFormsSpotTest, BoxShowsItsLabelUnderItsIdentifier) {
  const SpotRow& r = GetParam();
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferPIT38> pit = set->GetPIT38(kogo_podatnika, true);
  TIntf<IDataTransferForm> forma;
  const QLatin1String k(r.Klasa);
  if (k == QLatin1String("TORDZU")) forma = TIntf<IDataTransferForm>(pit->GetDataTransferORDZU(0, true));
  else if (k == QLatin1String("TUSPW")) forma = TIntf<IDataTransferForm>(pit->GetDataTransferUSPW(0, true, urpUspDefault));
  else forma = TIntf<IDataTransferForm>(set->GetPITOP(kogo_podatnika, 0, true));
  TDataTransferForm* f = Forma(forma);
  ASSERT_TRUE(f && f->Form());
  TDataTransferItem* i = f->FindItemByAnalyticObj(QString::fromUtf8(r.Id));
  ASSERT_TRUE(i) << r.Id;
  EXPECT_EQ(i->Symbol(), QString::fromUtf8(r.Symbol));
  EXPECT_EQ(i->GetUserSymbol(), QString::fromUtf8(r.Etykieta));
  ASSERT_TRUE(i->PF());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BindSmallFormsSpotTest,
    ::testing::Values(SpotRow{"TORDZU", "101_1", "ORDZU.Podatnik.ORDZU_SkreslenieNIP.Logiczny", "skr.1/1"},
                      SpotRow{"TORDZU", "202_1", "ORDZU.Malzonek.ORDZU_SkresleniePESEL.Logiczny", "skr.2/2"},
                      SpotRow{"TORDZU", "9", "ORDZU.Malzonek.ORDZU_NazwaPelnaNazwisko.Tekst", "9"},
                      SpotRow{"TORDZU", "13", "ORDZU.ORDZU_UzasadnPrzyczynZlozeniaKorekty.Tekst", "13"},
                      SpotRow{"TUSPW", "1", "USPW.USPW_US1.Tekst", "01"},
                      SpotRow{"TUSPW", "26", "USPW.USPW_NrRachunkuLubKwotaSlownie.Tekst", "06"},
                      SpotRow{"TUSPW", "1026",
                              "USPW.USPW_NrRachunkuLubKwotaSlownie.USPW_ppNrRachunkuZobowiazanego.Tekst", "06a"},
                      SpotRow{"TUSPW", "2026", "USPW.USPW_NrRachunkuLubKwotaSlownie.USPW_ppKwotaSlownie.Tekst", "06b"},
                      SpotRow{"TUSPW", "14", "USPW.USPW_PieczecDataPodpisZobowiazanego.USPW_ppData.Data", "14a"},
                      SpotRow{"TPITOP", "102_1", "PITOP.DaneIdentOsFiz.SkresleniePESEL.Logiczny", "skr.1/2"},
                      SpotRow{"TPITOP", "600", "PITOP.NrDokumentu.Tekst", "2. Nr dok"}));

// A new statement defaults to the amount written out in full words; one read
// from a settlement (no initial values) keeps what it holds.
TEST(BindSmallFormsTest, USPWFullWrittenAmountOnlyOnANewStatement) {
  for (const bool nowy : {true, false}) {
    TIntf<TDataTransferSet> set = Zestaw(rrPodatnika, nowy);
    TIntf<IDataTransferPIT38> pit = set->GetPIT38(kogo_podatnika, true);
    TIntf<IDataTransferUSPW> uspw = pit->GetDataTransferUSPW(0, true, urpUspDefault);
    TDataTransferForm* f = Forma(uspw);
    ASSERT_TRUE(f && f->Form());
    // The check boxes of 05b, under the symbols the box's number gives them.
    ASSERT_TRUE(Item(f, "2005_1") && Item(f, "2005_2"));
    EXPECT_FALSE(Item(f, "2005_1")->GetAsBool());
    EXPECT_EQ(Item(f, "2005_2")->GetAsBool(), nowy);
  }
}

// Box 9 lists itself first, before its sub-box 9a; both are found by their aliases.
TEST(BindSmallFormsTest, PITOPOrganisationBoxAndAliases) {
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
  TIntf<IDataTransferPITOP> pitop = set->GetPITOP(kogo_podatnika, 0, true);
  TDataTransferForm* f = Forma(pitop);
  ASSERT_TRUE(f && f->Form());
  TDataTransferItem* b9 = Item(f, "9");
  ASSERT_TRUE(b9);
  ASSERT_EQ(b9->SubfieldCount(), 2);
  EXPECT_EQ(b9->SubField(0)->PF(), b9->PF());
  EXPECT_EQ(b9->SubField(1)->Analytic(), QStringLiteral("PITOP.DaneOPP.NazwaOPP.Tekst"));
  EXPECT_EQ(Item(f, "OPP_KRS"), b9);
  EXPECT_EQ(Item(f, "OPP_Nazwa"), b9->SubField(1));
}

// The receipt (in the set and under a return), the stored PIT-OP copy and the
// PIT-WZ request: text holders only, no calculation form, no slice.
TEST(BindSmallFormsTest, FormsWithoutCalculationHoldPlainTexts) {
  TIntf<TDataTransferSet> set = Zestaw(rrPodatnika, true);
  TIntf<IDataTransferPIT38> pit = set->GetPIT38(kogo_podatnika, true);
  TIntf<IDataTransferUPOA> upoa = set->GetUPOA(0, true);
  TIntf<IDataTransferUPOA> upoaPIT = pit->GetDataTransferUPOA(0, true);
  TIntf<IDataTransferPITOPBIS> bis = set->GetPITOPBIS(0, true);
  TIntf<IDataTransferPITWZ> wz = set->GetPITWZ(0, true);
  TIntf<IDataTransferPITOP> pitop = set->GetPITOP(kogo_podatnika, 0, true);
  const struct {
    TDataTransferForm* Forma;
    int Ile;
  } formy[] = {{Forma(upoa), 17}, {Forma(upoaPIT), 17}, {Forma(bis), 14}, {Forma(wz), 1}};
  for (const auto& p : formy) {
    ASSERT_TRUE(p.Forma);
    EXPECT_FALSE(p.Forma->Form());
    ASSERT_EQ(p.Forma->ItemCount(), p.Ile);
    for (int i = 0; i < p.Ile; ++i) {
      TDataTransferItem* item = p.Forma->Item(i);
      EXPECT_EQ(item->DataType(), dtt_Text) << item->Analytic().toStdString();
      EXPECT_FALSE(item->PF());
      EXPECT_TRUE(item->GetAsString().isEmpty());
      TNrPola_Analytic_Record rec;
      EXPECT_FALSE(p.Forma->FindTransferRec(item->Analytic(), rec)) << item->Analytic().toStdString();
    }
  }
  TDataTransferItem* dane = Item(Forma(upoa), "UPOData");
  ASSERT_TRUE(dane);
  EXPECT_EQ(dane->nrPola(), 0);
  EXPECT_EQ(dane->Analytic(), QStringLiteral("UPOA.UpoData"));
  for (int nr = 1; nr <= 25; ++nr) {
    EXPECT_EQ(Item(Forma(upoa), QString::number(nr)) != nullptr, nr <= 13 || nr >= 23) << nr;
  }
  ASSERT_TRUE(Item(Forma(wz), "1234"));
  EXPECT_EQ(Item(Forma(wz), "1234")->Analytic(), QStringLiteral("PITWZ.Data"));
  EXPECT_EQ(Item(Forma(bis), "1234")->Analytic(), QStringLiteral("PITOP.Data"));
  // PIT-OP and its stored copy share the prefix but never an identifier.
  for (int i = 0; i < Forma(bis)->ItemCount(); ++i) {
    const QString id = Forma(bis)->Item(i)->Analytic();
    EXPECT_EQ(id.count(u'.'), 1) << id.toStdString();
    EXPECT_FALSE(Forma(pitop)->FindItemByAnalyticObj(id)) << id.toStdString();
  }
  // A text written stays.
  dane->SetAsString(QStringLiteral("<UPO/>"));
  EXPECT_EQ(dane->GetAsString(), QStringLiteral("<UPO/>"));
}

}  // namespace

}  // namespace BindUPOA_ORDZU_USPW_PITOP_PITWZ_test
