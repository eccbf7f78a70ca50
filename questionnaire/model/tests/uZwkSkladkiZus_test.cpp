// The contributions topic and its state checks over real returns and
// information forms.

#include "questionnaire/model/tests/ZwkDGTesting.h"

#include "engine/TError.h"
#include "questionnaire/model/uZwkSkladkiZus.h"
#include "questionnaire/model/uZwkStateCheck.h"

namespace uZwkSkladkiZus_test {

using namespace zwk_dg_test;
using zwk_test::RootTest;

// The fixture adds shortcuts to the contributions topic and to the returns it writes. Tests either
// type answers into the item and read the boxes of the returns, or fill the boxes first and see
// what the item makes of them. The helpers that look things up do not create them, so a null
// result is itself an answer: no item, or no such return yet. They go through root and rootIntf,
// so a test calls Attach before using them.
class SkladkiTest : public DGTest {
 protected:
  TSkladkiZusCol* Col() const { return dynamic_cast<TSkladkiZusCol*>(root->SkladkiZus()); }
  // Null stands for an empty topic, which is why tests compare the result with nullptr before they
  // use a section.
  TSkladkiZusItem* Item() const { return Col() ? Col()->Item() : nullptr; }
  // The interface reference n ends with this method, and the caller keeps a plain pointer that
  // owns nothing. It stays usable because the collection holds the item. With an item already
  // present the same one comes back.
  TSkladkiZusItem* AddItem() {
    TIntf<IZezNode> n = rootIntf->GetSkladkiZus()->Add();
    return dynamic_cast<TSkladkiZusItem*>(n.get());
  }
  // Accepting null lets a lookup that found no holder be passed straight in, so PIT36L and PIT28
  // report a missing return as nullptr.
  TFormularz* Form(THolder* h) const { return h ? h->Form() : nullptr; }
  // The false argument asks for an existing holder without making one. With true the lookup would
  // create the return whose absence several tests want to prove.
  TFormularz* PIT36L(TKogoDane k) const { return Form(root->Holder()->FHolder<THPIT36L>(k, false, 0)); }
  TFormularz* PIT28(TKogoDane k) const { return Form(root->Holder()->FHolder<THPIT28>(k, false, 0)); }
  // The information form's box, set to an amount.
  void UstawPIT11(int pNr, TKogoDanePIT pKogo, const char* pBox, std::int64_t pZl) {
    // The form must already have been added, since false does not create it. Numbering starts at
    // zero: after two DodajPIT11 calls, pNr 1 is the second form. A failed ASSERT here leaves this
    // helper but not the calling test, which then goes on with the box unset.
    TIntf<IDataTransferForm> f(rootIntf->GetZestaw()->GetPIT11(pKogo, pNr, false));
    auto* form = dynamic_cast<TDataTransferForm*>(f.get());
    ASSERT_NE(form, nullptr);
    auto* p = dynamic_cast<TPFKwotowe*>(form->Form()->FindDescendantMember(QLatin1String(pBox)));
    ASSERT_NE(p, nullptr) << pBox;
    p->SetValue(koltar::testing::Zl(pZl));
  }
  using RootTest::Kw;
  // A Kw declared in this class hides the inherited ones, so the using line above is needed to
  // keep Kw(1000) and Kw(variant) working beside this overload for boxes.
  static KwotaPola Kw(TPoleFormularza* p) { return RootTest::Amount(p); }
  // Needs an attached set. The flag goes on the record of kdMal, not on the taxpayer's.
  void SpouseDeceased() {
    auto* tree = dynamic_cast<TDataTransferSet*>(rootIntf->GetZestaw().get())->Zestaw();
    tree->Podatnicy->GetPodatnik(kdMal)->DaneIdentyfikacyjne->MalzonekZmarl->SetValue(true);
  }
};

// --- every box the topic reads and writes is on the real forms ---------------------------------------

TEST_F(SkladkiTest, EveryContributionBoxIsFoundOnTheRealReturns) {
  TFakeConversion conversion;
  Attach(rrMalzonkowRazem);
  THZestaw* h = root->Holder();
  TFormularz* pit37 = Form(h->FHolder<THPITSkala>(kdPod, true, 0, rp_PIT37));
  // The flat-rate and lump-sum returns of a separate filing.
  TIntf<IDataTransferSet> osobno(new TDataTransferSet(rrMalzonkowOsobno));
  // The joint set attached above supplies the scale return, while these two come from a set of
  // their own that is never attached to the topic.
  TIntf<IDataTransferPIT36L> fl(osobno->GetPIT36L(kogo_podatnika, true));
  TIntf<IDataTransferPIT28> fr(osobno->GetPIT28(kogo_podatnika, true));
  TFormularz* l = fl ? dynamic_cast<TDataTransferForm*>(fl.get())->Form() : nullptr;
  TFormularz* r = fr ? dynamic_cast<TDataTransferForm*>(fr.get())->Form() : nullptr;
  ASSERT_TRUE(pit37 && l && r);
  // The scale return is asked for 4 kinds, 2 box levels and 2 persons, which makes 16 lookups. The
  // other two returns give 8 each because the spouse is skipped, so 32 boxes are checked in total.
  for (auto forma : {foSkala, foLiniowka, foRyczalt}) {
    TFormularz* f = forma == foSkala ? pit37 : forma == foLiniowka ? l : r;
    for (auto rodzaj : {zwk::rsSpoleczne, zwk::rsSpoleczneZagranica, zwk::rsZdrowotne, zwk::rsZdrowotneZagranica}) {
      for (bool pp : {true, false}) {
        for (TKogoDane k : {kdPod, kdMal}) {
          // The flat-rate and lump-sum returns opened here are the taxpayer's own, so there is no
          // spouse's row to look for.
          if (forma != foSkala && k == kdMal) continue;
          TPoleFormularza* p = zwk::PoleSkladki(f, k, forma, rodzaj, pp);
          // EXPECT lets the remaining combinations run after a miss, and the message names the
          // form, kind, level and person. The test of p below keeps a missing box from being
          // dereferenced.
          EXPECT_NE(p, nullptr) << forma << " " << rodzaj << " " << pp << " " << k;
          // The auxiliary box is a direct child of the printed one.
          if (p && pp) {
            EXPECT_EQ(p->Parent(), zwk::PoleSkladki(f, k, forma, rodzaj, false)) << forma << rodzaj;
          }
        }
      }
    }
  }
  // The two spouses' rows of the joint return are different boxes.
  EXPECT_NE(zwk::PoleSkladki(pit37, kdPod, foSkala, zwk::rsZdrowotne, true),
            zwk::PoleSkladki(pit37, kdMal, foSkala, zwk::rsZdrowotne, true));
  // These paths are looked up from the root of the form. The cast also fails when a path ends at a
  // member that is not a box, so a group with the right name would not pass.
  for (const char* p : {"OdliczeniaOdDochodu.PIT37_DochodPoOdliczeniach",
                        "ObliczenieZobowiazaniaPodatkowego.PIT36PIT37_PodatekNalezny"}) {
    EXPECT_NE(dynamic_cast<TPoleFormularza*>(pit37->FindMember(QLatin1String(p))), nullptr) << p;
  }
  // The PIT-36 keeps its income to be taxed under a different path than the PIT-37, so a return of
  // that type is opened as well, asked for explicitly with rp_PIT36.
  TIntf<IDataTransferSet> inny(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> pit36(inny->GetPITSkala(kogo_podatnika, true, rp_PIT36));
  auto* f36 = dynamic_cast<TDataTransferForm*>(pit36.get());
  ASSERT_NE(f36, nullptr);
  EXPECT_TRUE(zwk::JestPIT36(dynamic_cast<TPITSkala*>(f36->Form())));
  EXPECT_NE(dynamic_cast<TPoleFormularza*>(
                f36->Form()->FindMember(QStringLiteral("ObliczeniePodatku.PIT36_DochodDoOpodatkowania"))),
            nullptr);
  for (const char* p : {"PIT36L_DochodDoOpodatkowania", "PIT36L_PodatekNalezny"}) {
    EXPECT_NE(zwk::PoleFormy(l, QLatin1String(p)), nullptr) << p;
  }
  for (const char* p : {"PIT28_PrzychodPoOdliczeniachLacznie", "PIT28_KwotaNaleznegoRyczaltu"}) {
    EXPECT_NE(zwk::PoleFormy(r, QLatin1String(p)), nullptr) << p;
  }
}

// --- state checks ------------------------------------------------------------------------------------

TEST_F(SkladkiTest, AJointSpouseWithOnlyAHealthContributionInHerRowsIsSeen) {
  TFakeConversion conversion;
  Attach(rrMalzonkowRazem);
  TFormularz* pit = Form(root->Holder()->FHolder<THPITSkala>(kdPod, true, 0, rp_PIT37));
  // The amount goes straight into the form, with no item and no income source behind it. What the
  // checks answer next can therefore come from the boxes alone.
  zwk::PoleSkladki(pit, kdMal, foSkala, zwk::rsZdrowotne, true)->SetAsText(QStringLiteral("300"));
  TStateCheck check(root);
  EXPECT_TRUE(check.Formularze().IstniejaKwotySkladekZdrowotnych(kdMal, foSkala));
  EXPECT_FALSE(check.Formularze().IstniejaKwotySkladekSpolecznych(kdMal, foSkala));
  EXPECT_FALSE(check.Formularze().IstniejaKwotySkladekZdrowotnych(kdPod, foSkala));
  // This question accepts either a source or a contribution amount, and the 300 in the box is
  // enough. The next one asks about sources alone and stays false. The pair after that repeats the
  // contrast over the three forms of taxation together.
  EXPECT_TRUE(check.IstniejaObiektyZrodelPrzychodowLubKwotySkladek(kdMal, foSkala));
  EXPECT_FALSE(check.IstniejaObiektyZrodelPrzychodow(kdMal, foSkala));
  EXPECT_TRUE(check.IstniejaObiektyZrodelPrzychodowLubKwotySkladekSpolNaFormSkalaLiniaRyczalt(kdMal));
  EXPECT_FALSE(check.IstniejaObiektyZrodelPrzychodowNaFormSkalaLiniaRyczalt(kdMal));
  // The foreign printed box counts as well.
  TFormularz* pit2 = pit;
  // The same check object must notice that the box was emptied, so its answers have to be read
  // from the forms at each call and not remembered from its construction.
  zwk::PoleSkladki(pit2, kdMal, foSkala, zwk::rsZdrowotne, true)->SetEmpty(true);
  EXPECT_FALSE(check.Formularze().IstniejaKwotySkladekZdrowotnych(kdMal, foSkala));
  // The last argument false picks the printed box instead of the auxiliary one below it. An amount
  // of 5 typed there must count although the auxiliary box was not filled by the test.
  zwk::PoleSkladki(pit2, kdPod, foSkala, zwk::rsSpoleczneZagranica, false)->SetAsText(QStringLiteral("5"));
  EXPECT_TRUE(check.Formularze().IstniejaKwotySkladekSpolecznych(kdPod, foSkala));
}

TEST_F(SkladkiTest, WithoutAPIT36LTheFormSideAnswersFalseWhileTheFlatRateTopicHasData) {
  Attach(rrPodatnika);
  TDzialGospZasadyOgolne* d = AddDG(kdPod, true);
  ASSERT_NE(d, nullptr);
  Tick(d->FormaOpodatLiniowka);
  Tick(d->DzialalnoscJednoosobowa);
  d->Przychod->SetAsVariant(Zl(1000));
  TStateCheck check(root);
  // No test line creates this return. It exists because the business was set to flat-rate taxation
  // and given revenue of 1000.
  ASSERT_NE(PIT36L(kdPod), nullptr);
  zwk::PoleSkladki(PIT36L(kdPod), kdPod, foLiniowka, zwk::rsSpoleczne, true)->SetAsText(QStringLiteral("100"));
  EXPECT_TRUE(check.Formularze().IstniejaKwotySkladekSpolecznych(kdPod, foLiniowka));
  // The holder is deleted directly, behind the topic's back and with no cycle afterwards. The
  // business item survives, so the model and the forms now disagree on purpose. The ASSERT that
  // follows confirms that the holder's owner no longer finds it.
  delete root->Holder()->FHolder<THPIT36L>(kdPod, false, 0);
  ASSERT_EQ(PIT36L(kdPod), nullptr);
  // The model side reads the business item, which counts for the form of taxation it was ticked
  // for and not for the other two.
  EXPECT_TRUE(check.Model().IstniejaObiektyZrodelPrzychodow(kdPod, foLiniowka));
  EXPECT_FALSE(check.Model().IstniejaObiektyZrodelPrzychodow(kdPod, foSkala));
  EXPECT_FALSE(check.Model().IstniejaObiektyZrodelPrzychodow(kdPod, foRyczalt));
  // A missing return means no amounts and must give false, without the check trying to read boxes
  // that are gone.
  EXPECT_FALSE(check.Formularze().IstniejaKwotySkladekSpolecznych(kdPod, foLiniowka));
  EXPECT_FALSE(check.Formularze().IstniejaKwotySkladekZdrowotnych(kdPod, foLiniowka));
  // The combined question is true through the source alone, the opposite half of the case in which
  // only a box was filled.
  EXPECT_TRUE(check.IstniejaObiektyZrodelPrzychodowLubKwotySkladek(kdPod, foLiniowka));
}

TEST_F(SkladkiTest, TheSecondOfTwoPIT11CarryingTheHealthContributionCounts) {
  Attach(rrPodatnika);
  // The check is built before the information forms are added, so it has to look them up when
  // asked.
  TStateCheck check(root);
  ASSERT_TRUE(rootIntf->DodajPIT11(kogo_podatnika));
  ASSERT_TRUE(rootIntf->DodajPIT11(kogo_podatnika));
  EXPECT_FALSE(check.IstniejaSkladkiNaFormularzachWejsciowych(kdPod));
  // The first form stays empty and 90 goes into the second. A check that stopped after the first
  // form would still answer false.
  UstawPIT11(1, kogo_podatnika, "SkladkaZdrowotna", 90);
  EXPECT_TRUE(check.IstniejaSkladkiNaFormularzachWejsciowych(kdPod));
  EXPECT_FALSE(check.IstniejaSkladkiNaFormularzachWejsciowych(kdMal));
  // Asking changed nothing: no contributions item, no return.
  EXPECT_EQ(Item(), nullptr);
}

TEST_F(SkladkiTest, APIT40AWithAHealthContributionCounts) {
  Attach(rrPodatnika);
  ASSERT_TRUE(rootIntf->DodajPIT40A11A(kogo_podatnika));
  TStateCheck check(root);
  EXPECT_FALSE(check.IstniejaSkladkiNaFormularzachWejsciowych(kdPod));
  // The form is fetched with false because it was added above. Its health contribution box is
  // found by name anywhere below the root, as on the PIT-11.
  TIntf<IDataTransferForm> f(rootIntf->GetZestaw()->GetPIT40A11A(kogo_podatnika, 0, false));
  auto* p = dynamic_cast<TPFKwotowe*>(
      dynamic_cast<TDataTransferForm*>(f.get())->Form()->FindDescendantMember(QStringLiteral("SkladkaZdrowotna")));
  ASSERT_NE(p, nullptr);
  p->SetValue(koltar::testing::Zl(40));
  EXPECT_TRUE(check.IstniejaSkladkiNaFormularzachWejsciowych(kdPod));
}

// --- the item appears, its sections, its deletion ----------------------------------------------------

TEST_F(SkladkiTest, OnlyAPIT11WithASocialContributionGivesTheItem) {
  Attach(rrPodatnika);
  // The call is made three times: with no information form, with an empty PIT-11, and with 700 in
  // its social contribution box. The first two must leave the topic without an item, so the
  // presence of a form is not enough.
  rootIntf->WygenerujSkladkiZUS();
  EXPECT_EQ(Item(), nullptr);
  ASSERT_TRUE(rootIntf->DodajPIT11(kogo_podatnika));
  rootIntf->WygenerujSkladkiZUS();
  EXPECT_EQ(Item(), nullptr);
  UstawPIT11(0, kogo_podatnika, "SkladkaZUS", 700);
  rootIntf->WygenerujSkladkiZUS();
  ASSERT_NE(Item(), nullptr);
  EXPECT_EQ(Col()->ItemCount(), 1);
  // Add answers the one item.
  EXPECT_EQ(AddItem(), Item());
  // The count stays at 1 after a second Add, which shows that the returned pointer was not a
  // replacement for the first item.
  EXPECT_EQ(Col()->ItemCount(), 1);
}

TEST_F(SkladkiTest, AnEmploymentOnlyPersonGetsOnlyTheScaleSection) {
  Attach(rrPodatnika);
  TIntf<IStosunekPracy> praca = rootIntf->GetStosunekPracy()->AddPolska(kdPod);
  praca->GetPrzychod()->SetAsVariant(Zl(50000));
  rootIntf->Update();
  TSkladkiZusItem* item = Item();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->Podatnik->Skala->Spoleczne->Enabled());
  EXPECT_TRUE(item->Podatnik->Skala->PodatekNalezny->Enabled());
  // Employment is taxed on the scale, so the other two sections stay locked and show no income or
  // tax.
  for (TSkladkiZus* s : {item->Podatnik->Liniowka, item->Podatnik->Ryczalt}) {
    EXPECT_FALSE(s->Spoleczne->Enabled());
    EXPECT_FALSE(s->ZdrowotneZagranica->Enabled());
    EXPECT_TRUE(s->DochodDoOpodatkowania->Empty());
    EXPECT_TRUE(s->PodatekNalezny->Empty());
  }
  EXPECT_FALSE(item->Malzonek->Skala->Spoleczne->Enabled());
  // The scale section shows the return's income and tax.
  item->Podatnik->Skala->Spoleczne->SetAsVariant(Zl(6000));
  // Setting an answer runs a cycle by itself, so the 6000 is already in the taxpayer's auxiliary
  // box without a call to Update.
  EXPECT_EQ(Kw(zwk::PoleSkladki(PIT(kogo_podatnika), kdPod, foSkala, zwk::rsSpoleczne, true)), koltar::testing::Zl(6000));
  EXPECT_FALSE(item->Podatnik->Skala->DochodDoOpodatkowania->Empty());
  // The cycle also visits the two locked sections. Having nothing to write, they must not bring a
  // flat-rate or lump-sum return into being.
  EXPECT_EQ(PIT36L(kdPod), nullptr);
  EXPECT_EQ(PIT28(kdPod), nullptr);
}

TEST_F(SkladkiTest, DeletionIsRefusedWhileASourceExists) {
  Attach(rrPodatnika);
  TIntf<IStosunekPracy> praca = rootIntf->GetStosunekPracy()->AddPolska(kdPod);
  praca->GetPrzychod()->SetAsVariant(Zl(100));
  rootIntf->Update();
  ASSERT_NE(Item(), nullptr);
  // The refusal leaves the item in place and shows one information message. The size is asserted
  // before the first message is read, since indexing an empty list would be undefined.
  Item()->Delete();
  ASSERT_NE(Item(), nullptr);
  ASSERT_EQ(Dialogs().Infos.size(), 1u);
  EXPECT_EQ(Dialogs().Infos[0], TSkladkiZusItem::KomunikatUsuwania());
  EXPECT_TRUE(Dialogs().Infos[0].contains(QStringLiteral("\"Składki ZUS / KRUS\"")));
  // Without sources the item goes.
  rootIntf->GetStosunekPracy()->Clear();
  Item()->Delete();
  EXPECT_EQ(Col()->ItemCount(), 0);
  // The count is still 1 from the refused attempt, so the successful deletion added no message.
  EXPECT_EQ(Dialogs().Infos.size(), 1u);
}

// --- where the answers go, over the settlement kinds -------------------------------------------------

struct TCelCase {
  // The text becomes part of the test's name, so it must be unique in the table and hold letters,
  // digits or underscores.
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  // The person whose section is filled in. In joint filing this differs from the owner of the
  // return when it is the spouse.
  TKogoDane kogo;
  // The return that gets the scale contributions, and its row.
  TKogoDane zeznanie;
  // Whether that person's scale section shows an income. It is false for the spouse in joint
  // filing.
  bool wynikPokazany;
};

class SkladkiCelTest : public SkladkiTest, public ::testing::WithParamInterface<TCelCase> {};

// Checks the way from answers to boxes. For JointSpouse, 1000 and 200 are typed into the spouse's
// section and must turn up in the kdMal rows of the taxpayer's return. For SeparateSpouse the same
// amounts land in the spouse's own return.
TEST_P(SkladkiCelTest, ScaleContributionsGoToThePersonsRowOfTheRightReturn) {
  const TCelCase& c = GetParam();
  TFakeConversion conversion;
  Attach(c.kind);
  TSkladkiZusItem* item = AddItem();
  ASSERT_NE(item, nullptr);
  TSkladkiZusPodatnika* osoba = c.kogo == kdPod ? item->Podatnik : item->Malzonek;
  osoba->Skala->Spoleczne->SetAsVariant(Zl(1000));
  osoba->Skala->Zdrowotne->SetAsVariant(Zl(200));
  // The answers must leave the settlement kind as attached. Otherwise the return looked up next
  // would belong to another kind of filing.
  ASSERT_EQ(Rodzaj(), c.kind);
  // Looked up without creating and without naming a type, so the return has to be there already as
  // a result of the two answers.
  THolder* h = root->Holder()->FHolder<THPITSkala>(c.zeznanie, false, 0, rp_Default);
  ASSERT_NE(h, nullptr);
  TFormularz* pit = h->Form();
  EXPECT_EQ(Kw(zwk::PoleSkladki(pit, c.kogo, foSkala, zwk::rsSpoleczne, true)), koltar::testing::Zl(1000));
  EXPECT_EQ(Kw(zwk::PoleSkladki(pit, c.kogo, foSkala, zwk::rsZdrowotne, true)), koltar::testing::Zl(200));
  if (c.kind == rrMalzonkowRazem) {
    // KwotaPola() is an empty amount, not a zero. The other spouse's row must stay untouched,
    // which matters only where one return has rows for both.
    EXPECT_EQ(Kw(zwk::PoleSkladki(pit, zwk::Drugi(c.kogo), foSkala, zwk::rsSpoleczne, true)), KwotaPola());
  }
  EXPECT_EQ(!osoba->Skala->DochodDoOpodatkowania->Empty(), c.wynikPokazany);
  // Nothing for the other forms of taxation.
  EXPECT_EQ(PIT36L(c.kogo), nullptr);
  EXPECT_EQ(PIT28(c.kogo), nullptr);
}

// Checks the opposite way, from boxes to answers. The return is filled before any topic is
// attached, and no item is added by hand: attaching has to create it from the amounts it finds.
TEST_P(SkladkiCelTest, AttachingReadsTheContributionsBackFromThatRow) {
  const TCelCase& c = GetParam();
  set = TIntf<IDataTransferSet>(new TDataTransferSet(c.kind));
  TIntf<IDataTransferPITSkala> ref =
      set->GetPITSkala(c.zeznanie == kdPod ? kogo_podatnika : kogo_malzonka, true, rp_PIT37);
  auto* pit = dynamic_cast<TDataTransferForm*>(ref.get())->Form();
  zwk::PoleSkladki(pit, c.kogo, foSkala, zwk::rsSpoleczne, true)->SetAsText(QStringLiteral("1000"));
  zwk::PoleSkladki(pit, c.kogo, foSkala, zwk::rsZdrowotne, true)->SetAsText(QStringLiteral("200"));
  TFakeConversion conversion;
  Attach(set);
  ASSERT_NE(Item(), nullptr);
  TSkladkiZusPodatnika* osoba = c.kogo == kdPod ? Item()->Podatnik : Item()->Malzonek;
  EXPECT_EQ(Kw(osoba->Skala->Spoleczne->AsVariant()), Kw(1000));
  EXPECT_EQ(Kw(osoba->Skala->Zdrowotne->AsVariant()), Kw(200));
  EXPECT_TRUE(osoba->Skala->Spoleczne->Enabled());
  EXPECT_EQ(!osoba->Skala->DochodDoOpodatkowania->Empty(), c.wynikPokazany);
  TSkladkiZusPodatnika* drugi = c.kogo == kdPod ? Item()->Malzonek : Item()->Podatnik;
  // The other person's section stays empty, which catches amounts read from the wrong row or
  // copied to both persons.
  EXPECT_TRUE(drugi->Skala->Spoleczne->Empty());
  // The boxes hold the amounts after the first cycle too.
  EXPECT_EQ(Kw(zwk::PoleSkladki(pit, c.kogo, foSkala, zwk::rsSpoleczne, true)), koltar::testing::Zl(1000));
}

// JointSpouse is the case where the person and the owner of the return differ, and the one whose
// section shows no income. The other five write to the person's own return and do show it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SkladkiCelTest,
    ::testing::Values(TCelCase{"Individual", rrPodatnika, kdPod, kdPod, true},
                      TCelCase{"SingleParent", rrOsobySamotnieWychowujacejDziecko, kdPod, kdPod, true},
                      TCelCase{"JointTaxpayer", rrMalzonkowRazem, kdPod, kdPod, true},
                      TCelCase{"JointSpouse", rrMalzonkowRazem, kdMal, kdPod, false},
                      TCelCase{"SeparateTaxpayer", rrMalzonkowOsobno, kdPod, kdPod, true},
                      TCelCase{"SeparateSpouse", rrMalzonkowOsobno, kdMal, kdMal, true}),
    [](const ::testing::TestParamInfo<TCelCase>& i) { return std::string(i.param.name); });

TEST_F(SkladkiTest, FlatRateAndLumpSumSectionsWriteThePersonsOwnReturns) {
  TFakeConversion conversion;
  Attach(rrMalzonkowOsobno);
  TSkladkiZusItem* item = AddItem();
  ASSERT_NE(item, nullptr);
  // An all-empty lump-sum section makes no PIT-28.
  item->Malzonek->Ryczalt->Spoleczne->SetAsVariant(QVariant());
  // Setting an empty variant still runs a cycle, so this proves that the cycle alone does not
  // create a PIT-28. The 30 in the next step does.
  EXPECT_EQ(PIT28(kdMal), nullptr);
  item->Malzonek->Ryczalt->ZdrowotneZagranica->SetAsVariant(Zl(30));
  ASSERT_NE(PIT28(kdMal), nullptr);
  EXPECT_EQ(Kw(zwk::PoleSkladki(PIT28(kdMal), kdMal, foRyczalt, zwk::rsZdrowotneZagranica, true)),
            koltar::testing::Zl(30));
  EXPECT_EQ(PIT28(kdPod), nullptr);
  item->Podatnik->Liniowka->SpoleczneZagranica->SetAsVariant(Zl(45));
  ASSERT_NE(PIT36L(kdPod), nullptr);
  EXPECT_EQ(Kw(zwk::PoleSkladki(PIT36L(kdPod), kdPod, foLiniowka, zwk::rsSpoleczneZagranica, true)),
            koltar::testing::Zl(45));
  EXPECT_EQ(PIT36L(kdMal), nullptr);
  // Emptied again, the box is emptied by the next cycle.
  item->Podatnik->Liniowka->SpoleczneZagranica->SetAsVariant(QVariant());
  // Two outcomes are accepted once the answer is emptied: the return is gone, or it remains with
  // an empty box. The null test comes first so that the box is not looked up on a missing return.
  EXPECT_TRUE(!PIT36L(kdPod) ||
              Kw(zwk::PoleSkladki(PIT36L(kdPod), kdPod, foLiniowka, zwk::rsSpoleczneZagranica, true)) == KwotaPola());
}

TEST_F(SkladkiTest, InJointFilingTheSpousesSectionFollowsHerRowsOfTheTaxpayersReturn) {
  TFakeConversion conversion;
  Attach(rrMalzonkowRazem);
  TIntf<IStosunekPracy> praca = rootIntf->GetStosunekPracy()->AddPolska(kdPod);
  praca->GetPrzychod()->SetAsVariant(Zl(40000));
  rootIntf->Update();
  TSkladkiZusItem* item = Item();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->Podatnik->Skala->Spoleczne->Enabled());
  EXPECT_FALSE(item->Malzonek->Skala->Spoleczne->Enabled());
  // A health contribution typed into her rows makes her section editable.
  TFormularz* pit = PIT(kogo_podatnika);
  ASSERT_NE(pit, nullptr);
  // This imitates an entry made on the form itself. Up to here the spouse has no source and her
  // section is locked.
  zwk::PoleSkladki(pit, kdMal, foSkala, zwk::rsZdrowotne, true)->SetAsText(QStringLiteral("250"));
  pit->SetCreatedByZeznawik(false);
  // The update reads the box into the section. The 250 becomes her answer and unlocks the scale
  // section, while her flat-rate section stays locked.
  item->Update();
  EXPECT_TRUE(item->Malzonek->Skala->Zdrowotne->Enabled());
  EXPECT_EQ(Kw(item->Malzonek->Skala->Zdrowotne->AsVariant()), Kw(250));
  EXPECT_TRUE(item->Malzonek->Skala->DochodDoOpodatkowania->Empty());
  EXPECT_FALSE(item->Malzonek->Liniowka->Spoleczne->Enabled());
  // Her answer goes back into her rows, the taxpayer's rows keep his.
  item->Malzonek->Skala->Zdrowotne->SetAsVariant(Zl(260));
  item->Podatnik->Skala->Zdrowotne->SetAsVariant(Zl(900));
  // The return is looked up again after the two answers have run their cycles, instead of trusting
  // the earlier pointer.
  pit = PIT(kogo_podatnika);
  EXPECT_EQ(Kw(zwk::PoleSkladki(pit, kdMal, foSkala, zwk::rsZdrowotne, true)), koltar::testing::Zl(260));
  EXPECT_EQ(Kw(zwk::PoleSkladki(pit, kdPod, foSkala, zwk::rsZdrowotne, true)), koltar::testing::Zl(900));
  EXPECT_EQ(PIT(kogo_malzonka), nullptr);
}

// --- votes -------------------------------------------------------------------------------------------

struct TGlosCase {
  const char* name;
  TKogoDane kogo;
  TFormaOpodatkowania forma;
  // The settlement kind proposed to the topic, and below it the kind the topic must answer with.
  // Equal values mean that it has no objection.
  TEnumRodzajRozliczenia wejscie;
  TEnumRodzajRozliczenia wynik;
};

class SkladkiGlosTest : public SkladkiTest, public ::testing::WithParamInterface<TGlosCase> {};

TEST_P(SkladkiGlosTest, TheSettlementKindVote) {
  const TGlosCase& c = GetParam();
  TFakeConversion conversion;
  Attach(rrMalzonkowRazem);
  TSkladkiZusItem* item = AddItem();
  ASSERT_NE(item, nullptr);
  {
    // The answer set without a cycle: only the vote is asked.
    zwk::TProcessingGuard guard(item);
    // The guard lives until the closing brace, so it covers the change of the answer but is
    // released before the vote is asked for. A normal cycle could change the filing first and hide
    // what the vote alone decides.
    TSkladkiZusPodatnika* o = c.kogo == kdPod ? item->Podatnik : item->Malzonek;
    TSkladkiZus* s = o->Sekcja(c.forma);
    s->Spoleczne->SetDefaultValue(Zl(10));
  }
  EXPECT_EQ(Col()->RequiredRodzajRozliczenia(c.wejscie), c.wynik);
}

// A spouse's scale or lump-sum answer turns individual and single-parent filing into joint filing
// but leaves separate filing alone. A flat-rate answer of either person turns joint filing into
// separate filing. A taxpayer's answer fits individual filing, so both of those cases keep it.
INSTANTIATE_TEST_SUITE_P(
    Votes, SkladkiGlosTest,
    ::testing::Values(TGlosCase{"SpouseScaleIndividual", kdMal, foSkala, rroPodatnika, rroMalzonkowRazem},
                      TGlosCase{"SpouseLumpSumSingleParent", kdMal, foRyczalt, rroOsobySamotnieWychowujacejDziecko,
                                rroMalzonkowRazem},
                      TGlosCase{"SpouseScaleSeparateStays", kdMal, foSkala, rroMalzonkowOsobno, rroMalzonkowOsobno},
                      TGlosCase{"TaxpayerFlatRateJoint", kdPod, foLiniowka, rroMalzonkowRazem, rroMalzonkowOsobno},
                      TGlosCase{"SpouseFlatRateJoint", kdMal, foLiniowka, rroMalzonkowRazem, rroMalzonkowOsobno},
                      TGlosCase{"TaxpayerScaleIndividualStays", kdPod, foSkala, rroPodatnika, rroPodatnika},
                      TGlosCase{"TaxpayerFlatRateIndividualStays", kdPod, foLiniowka, rroPodatnika, rroPodatnika}),
    [](const ::testing::TestParamInfo<TGlosCase>& i) { return std::string(i.param.name); });

TEST_F(SkladkiTest, AScaleAnswerVotesPIT37) {
  TFakeConversion conversion;
  Attach(rrMalzonkowOsobno);
  TSkladkiZusItem* item = AddItem();
  // With no answers yet the proposed type comes back unchanged. This is the baseline for the vote
  // below, where 1 in the spouse's section asks for a PIT-37 for her and leaves the taxpayer's
  // proposal as it was.
  EXPECT_EQ(item->RequiredSkalaType(kdMal, rp_Default), rp_Default);
  {
    zwk::TProcessingGuard guard(item);
    item->Malzonek->Skala->Zdrowotne->SetDefaultValue(Zl(1));
  }
  EXPECT_EQ(item->RequiredSkalaType(kdMal, rp_Default), rp_PIT37);
  EXPECT_EQ(item->RequiredSkalaType(kdPod, rp_Default), rp_Default);
}

// --- messages ----------------------------------------------------------------------------------------

TEST_F(SkladkiTest, OnlyTheForeignAnswersDropTheLimitMessages) {
  Attach(rrPodatnika);
  TSkladkiZusItem* item = AddItem();
  ASSERT_NE(item, nullptr);
  // The three errors share their kind and have an empty second text, so the first text is what can
  // tell the two limit messages from the ordinary one.
  TError limit1(errMid, TUserMsg{QStringLiteral("Kwota przekracza kwotę dochodu."), QString()});
  TError limit2(errMid, TUserMsg{QStringLiteral("Odliczone przekraczają składki zapłacone."), QString()});
  TError inny(errMid, TUserMsg{QStringLiteral("Błędna kwota."), QString()});
  // One section of each person, with different forms of taxation, stands in for the six. The rule
  // must not depend on either.
  for (TSkladkiZus* s : {item->Podatnik->Skala, item->Malzonek->Liniowka}) {
    // The casts give the braced list one element type, the common base class on which
    // AcceptCalcError is called. False from that call means that the message is dropped.
    for (TZezField* f : {static_cast<TZezField*>(s->SpoleczneZagranica), static_cast<TZezField*>(s->ZdrowotneZagranica)}) {
      EXPECT_FALSE(f->AcceptCalcError(&limit1));
      EXPECT_FALSE(f->AcceptCalcError(&limit2));
      EXPECT_TRUE(f->AcceptCalcError(&inny));
    }
    // The domestic fields keep the limit messages, so dropping them on the foreign ones does not
    // lose them for the section.
    for (TZezField* f : {static_cast<TZezField*>(s->Spoleczne), static_cast<TZezField*>(s->Zdrowotne)}) {
      EXPECT_TRUE(f->AcceptCalcError(&limit1));
      EXPECT_TRUE(f->AcceptCalcError(&limit2));
    }
  }
}

TEST_F(SkladkiTest, ADeceasedSpousesSeparateReturnAmountsAreReported) {
  TFakeConversion conversion;
  Attach(rrMalzonkowOsobno);
  SpouseDeceased();
  TSkladkiZusItem* item = AddItem();
  item->Malzonek->Skala->Spoleczne->SetAsVariant(Zl(5));
  // The amount in her scale section raises no message. The same 5 in her lump-sum section does,
  // and it hangs on the field that holds the amount, not on its empty neighbour.
  EXPECT_FALSE(item->Malzonek->Skala->Spoleczne->UserMessageCls()->HasText(TSkladkiZusItem::KomunikatMalzonekZmarl()));
  item->Malzonek->Ryczalt->Zdrowotne->SetAsVariant(Zl(5));
  EXPECT_TRUE(item->Malzonek->Ryczalt->Zdrowotne->UserMessageCls()->HasText(TSkladkiZusItem::KomunikatMalzonekZmarl()));
  EXPECT_FALSE(item->Malzonek->Ryczalt->Spoleczne->UserMessageCls()->HasText(TSkladkiZusItem::KomunikatMalzonekZmarl()));
  item->Podatnik->Liniowka->Spoleczne->SetAsVariant(Zl(5));
  // The taxpayer's own flat-rate amount is not affected by the flag on the spouse's record.
  EXPECT_FALSE(item->Podatnik->Liniowka->Spoleczne->UserMessageCls()->HasText(TSkladkiZusItem::KomunikatMalzonekZmarl()));
  const QString t = TSkladkiZusItem::KomunikatMalzonekZmarl();
  EXPECT_TRUE(t.contains(QStringLiteral("w trakcie 2017 r. lub po upływie 2017 r.")));
  // The text still contains its placeholder at this point, so whoever displays it has to fill in
  // the name.
  EXPECT_TRUE(t.contains(QStringLiteral("##NazwaFormatkiZeznawik##")));
}

}  // namespace uZwkSkladkiZus_test
