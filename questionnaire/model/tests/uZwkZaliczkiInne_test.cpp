// Advances on PIT-36L, PIT-38, PIT-39 and PIT-28 over the real returns.

#include "questionnaire/model/tests/ZwkOsobneTesting.h"

#include "questionnaire/model/uZwkOsobaKorzystaZeZwolnieniaArt21Ryczalt.h"
#include "questionnaire/model/uZwkRyczalt.h"
#include "questionnaire/model/uZwkDzialGospZasadyOgolne.h"
#include "questionnaire/model/uZwkZaliczkiInne.h"

namespace uZwkZaliczkiInne_test {

using namespace zwk_osobne_test;

// The PIT-36L box for advances paid. Tests below read it as a typed amount, and as a copy of the
// advances due once "Tak" is ticked.
const QString kL_Suma = QStringLiteral("PIT36L_SumaZaliczekWplaconych");
// Also a prefix: the "Tak"/"Nie" supplement hangs under this box, so a test appends
// ".PIT28_SumaZaliczekWplaconych_DodatkDzialan.Nie" to reach the tick.
const QString k28_Suma = QStringLiteral("PIT28_SumaZaliczekWplaconych");

// Gives the tests the concrete collections behind the root's interfaces, since they call members
// such as ItemOfKogo and RequiredRodzajRozliczenia on them. Each accessor asks root again on every
// call, so it follows the current root after a test attaches a second time. The pointers are
// borrowed and are not to be kept across an Attach. A collection of another class would come back
// as null from the cast.
class ZaliczkiInneTest : public OsobneTest {
 protected:
  TZaliczkiPIT36LCol* Z36L() const { return dynamic_cast<TZaliczkiPIT36LCol*>(root->GetZaliczkiPIT36L().get()); }
  TZaliczkiPIT38Col* Z38() const { return dynamic_cast<TZaliczkiPIT38Col*>(root->GetZaliczkiPIT38().get()); }
  TZaliczkiPIT39Col* Z39() const { return dynamic_cast<TZaliczkiPIT39Col*>(root->GetZaliczkiPIT39().get()); }
  TZaliczkiPIT28Col* Z28() const { return dynamic_cast<TZaliczkiPIT28Col*>(root->GetZaliczkiPIT28().get()); }
};

// --- empty items and their returns ------------------------------------------------------------------

struct TPustyCase {
  const char* name;
  // Picks the branch in Dodaj, Zwrot and the test body and also indexes the sciezki array there,
  // so the numbering has to stay the same in these places. The switches send any other number to
  // PIT-28, but the array has just the entries 0 to 3.
  int topic;  // 0 PIT-36L, 1 PIT-38, 2 PIT-39, 3 PIT-28
  // Whether adding the item, with nothing answered, is already enough for the person to have the
  // return.
  bool tworzy;
};

// Runs one scenario over a pair of form and person. Dodaj and Zwrot hide the differing collection
// and return types behind TZezNode and THolder, so the test body can treat the four forms alike.
class ZaliczkiPustyTest : public ZaliczkiInneTest, public ::testing::WithParamInterface<std::tuple<TPustyCase, TOsoba>> {
 protected:
  // Null means that the item was not added or is not a TZezNode. The pointer is borrowed, as the
  // interface returned by Add is released when the statement ends.
  TZezNode* Dodaj(int pTopic, TKogoDane k) {
    switch (pTopic) {
      case 0: return dynamic_cast<TZezNode*>(Z36L()->Add(k).get());
      case 1: return dynamic_cast<TZezNode*>(Z38()->Add(k).get());
      case 2: return dynamic_cast<TZezNode*>(Z39()->Add(k).get());
      default: return dynamic_cast<TZezNode*>(Z28()->Add(k).get());
    }
  }
  // Null means that the person has no such return. The test relies on that both before the first
  // amount and for the other person.
  THolder* Zwrot(int pTopic, TKogoDane k) {
    switch (pTopic) {
      case 0: return Zeznanie<THPIT36L>(k);
      case 1: return Zeznanie<THPIT38>(k);
      case 2: return Zeznanie<THPIT39>(k);
      default: return Zeznanie<THPIT28>(k);
    }
  }
};

// Checks the return twice: after the bare Add, where tworzy decides, and after an amount for
// March, where each form must have one. For PIT-36L the first lookup gives null and the second a
// form with 120 in its March box.
TEST_P(ZaliczkiPustyTest, AnEmptyItemMakesOnlyAPIT28AndAMonthMakesEveryReturn) {
  const auto& [c, o] = GetParam();
  zwk_test::TFakeConversion conversion;
  Attach(o.kind);
  // A single parent's flat-rate advances ask for the individual settlement.
  Dialogs().Answers.push_back(crdOk);
  // The dialog answer has to be queued before this call, because adding the item may already ask
  // the question.
  ASSERT_NE(Dodaj(c.topic, o.kogo), nullptr);
  EXPECT_EQ(Zwrot(c.topic, o.kogo) != nullptr, c.tworzy);
  // One monthly answer: the person's own return, of the person only.
  TZezCurrency* marzec = nullptr;
  // The getters differ by form, but each is asked for month 3, which matches the "03" at the end
  // of the paths below.
  switch (c.topic) {
    case 0: marzec = dynamic_cast<TZezCurrency*>(Z36L()->ItemOfKogo(o.kogo)->GetZaliczkiArt44ust1(3).get()); break;
    case 1: marzec = dynamic_cast<TZezCurrency*>(Z38()->ItemOfKogo(o.kogo)->GetPodatekArt44ust1b(3).get()); break;
    case 2: marzec = dynamic_cast<TZezCurrency*>(Z39()->ItemOfKogo(o.kogo)->GetPodatekArt44ust1b(3).get()); break;
    default: marzec = dynamic_cast<TZezCurrency*>(Z28()->ItemOfKogo(o.kogo)->GetRyczalt(3).get()); break;
  }
  ASSERT_NE(marzec, nullptr);
  marzec->SetAsVariant(Zl(120));
  THolder* ret = Zwrot(c.topic, o.kogo);
  ASSERT_NE(ret, nullptr);
  // Ordered by topic: entry 2, for example, is the PIT-39 path.
  const QString sciezki[] = {QStringLiteral("PIT36L_ZalArt44Ust1Pkt1.PIT36L_ZaliczkaDG03"),
                             QStringLiteral("PIT38_ZryczPodDochodArt44ust1b.PIT38_Podatek03"),
                             QStringLiteral("PIT39_ZryczPodDochArt44Ust1b.PIT39_Ryczalt03"),
                             QStringLiteral("PIT28_Zaliczka03")};
  EXPECT_EQ(Kwota(ret->Form(), sciezki[c.topic]), Kw(120));
  // The answer is read back as well as the box, so an amount that reached the form but was lost
  // from the item would fail here.
  EXPECT_EQ(Kw(marzec->AsVariant()), Kw(120));
  // The other person answered nothing, so an amount written to the wrong person's return shows up
  // here.
  EXPECT_EQ(Zwrot(c.topic, zwk::Drugi(o.kogo)), nullptr);
}

// Four forms times four persons give 16 cases. PIT-28 is the one form whose empty item makes a
// return.
INSTANTIATE_TEST_SUITE_P(
    Topics, ZaliczkiPustyTest,
    ::testing::Combine(::testing::Values(TPustyCase{"PIT36L", 0, false}, TPustyCase{"PIT38", 1, false},
                                         TPustyCase{"PIT39", 2, false}, TPustyCase{"PIT28", 3, true}),
                       ::testing::Values(TOsoba{"Individual", rrPodatnika, kdPod},
                                         TOsoba{"SingleParent", rrOsobySamotnieWychowujacejDziecko, kdPod},
                                         TOsoba{"SeparateTaxpayer", rrMalzonkowOsobno, kdPod},
                                         TOsoba{"SeparateSpouse", rrMalzonkowOsobno, kdMal})),
    [](const auto& info) {
      // Joins both parts into names such as "PIT28_SeparateSpouse". GoogleTest needs them unique
      // and made of letters, digits and underscores.
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// --- PIT-28 -------------------------------------------------------------------------------------------

TEST_F(ZaliczkiInneTest, DecembersLumpSumGoesToItsOwnBoxNotToTheFormsTotal) {
  Attach(rrPodatnika);
  TIntf<IZaliczkiPIT28> z = Z28()->Add(kdPod);
  Wpisz(z->GetRyczalt(12), 300);
  Wpisz(z->GetRyczalt(11), 200);
  TFormularz* pit28 = Formularz<THPIT28>(kdPod);
  EXPECT_EQ(Kwota(pit28, "PIT28_Zaliczka12"), Kw(300));
  EXPECT_EQ(Kwota(pit28, "PIT28_Zaliczka11"), Kw(200));
  // The exact total is left open. The check only rules out that December's 300 stands in it alone,
  // in place of a total over the months.
  EXPECT_NE(Kwota(pit28, "PIT28_SumaZaliczek"), Kw(300));
  // Valid months are 1 to 12. A number just outside gives null and not a neighbouring month's
  // answer.
  EXPECT_EQ(z->GetRyczalt(0), nullptr);
  EXPECT_EQ(z->GetRyczalt(13), nullptr);
}

TEST_F(ZaliczkiInneTest, ThePIT28SupplementAnswersExcludeEachOtherAndTheSumIsWritten) {
  Attach(rrPodatnika);
  TIntf<IZaliczkiPIT28> z = Z28()->Add(kdPod);
  Zaznacz(z->GetZaliczkiWplacone_DodatkDzialan_Tak());
  // The later tick wins: "Nie" must take the mark off "Tak", and further down the same is tried
  // the other way round.
  Zaznacz(z->GetZaliczkiWplacone_DodatkDzialan_Nie());
  EXPECT_FALSE(Zaznaczone(z->GetZaliczkiWplacone_DodatkDzialan_Tak()));
  Wpisz(z->GetZaliczkiWplacone(), 900);
  // An amount typed after the sum. The 900 must still stand afterwards and not be replaced by this
  // 50.
  Wpisz(z->GetRyczalt(5), 50);
  TFormularz* pit28 = Formularz<THPIT28>(kdPod);
  EXPECT_EQ(Kwota(pit28, k28_Suma), Kw(900));
  auto* nie = dynamic_cast<TPoleFormularza*>(
      pit28->FindMember(k28_Suma + ".PIT28_SumaZaliczekWplaconych_DodatkDzialan.Nie"));
  ASSERT_NE(nie, nullptr);
  EXPECT_TRUE(nie->GetAsVariant().toBool());
  // "Tak" takes the sum over from the monthly total: the form computes it.
  Zaznacz(z->GetZaliczkiWplacone_DodatkDzialan_Tak());
  EXPECT_FALSE(Zaznaczone(z->GetZaliczkiWplacone_DodatkDzialan_Nie()));
  // Two boxes are compared with each other and no amount is named, so the test holds whatever the
  // form computes as its monthly total.
  EXPECT_EQ(Kwota(Formularz<THPIT28>(kdPod), k28_Suma), Kwota(Formularz<THPIT28>(kdPod), "PIT28_SumaZaliczek"));
}

// One row describes the spouse's situation before the deletion and the outcome expected from it.
struct TUsunCase {
  const char* name;
  bool biznes;
  int zwolnienie;  // 0 none, 1 whole revenue, 2 part, 3 no
  // True if the item is gone after Delete without a message; false if it stays and one message is
  // shown.
  bool usuniety;
};

class ZaliczkiUsunTest : public ZaliczkiInneTest, public ::testing::WithParamInterface<TUsunCase> {};

// Deleting is refused only when both conditions meet: the spouse has a lump-sum business and the
// exemption does not cover the whole revenue. The steps build that state first, because Delete
// judges the item by what is answered at that moment.
TEST_P(ZaliczkiUsunTest, APIT28ItemStaysWhileLumpSumModulesNeedItAndTheExemptionIsNotWhole) {
  const TUsunCase& c = GetParam();
  Attach(rrMalzonkowOsobno);
  // The business belongs to the same person as the advances. Without it even the answer "Nie" on
  // the exemption leaves the item free to go.
  if (c.biznes) {
    auto* dg = dynamic_cast<TDzialGospRyczaltCol*>(root->GetDGRyczalt().get());
    TIntf<IDzialGospRyczalt> item = dg->Add(kdMal, true);
    Zaznacz(item->GetDzialalnoscJednoosobowa());
    Wpisz(item->GetStawka3Podatnik()->GetBezZwolnienia(), 1000);
  }
  TIntf<IZaliczkiPIT28> z = Z28()->Add(kdMal);
  Wpisz(z->GetRyczalt(1), 10);
  auto* art21 = dynamic_cast<TOsobaKorzystaZeZwolnieniaArt21RyczaltCol*>(root->GetZwolnienieRyczalt().get());
  // The root made the exemption item of the person with lump-sum modules.
  ASSERT_NE(art21->ItemOfKogo(kdMal), nullptr);
  // Ticked before Delete, as the answer decides whether the advances are still needed: 1 lets the
  // item go, 2 and 3 keep it when there is a business.
  if (c.zwolnienie == 1) Zaznacz(art21->ItemOfKogo(kdMal)->GetTakOdCalosciPrzychodow());
  if (c.zwolnienie == 2) Zaznacz(art21->ItemOfKogo(kdMal)->GetTakOdCzesciPrzychodow());
  if (c.zwolnienie == 3) Zaznacz(art21->ItemOfKogo(kdMal)->GetNie());
  z->Delete();
  // Drops the test's own reference. What follows is asked of the collection, not of the handle.
  z.reset();
  EXPECT_EQ(Z28()->ItemOfKogo(kdMal) == nullptr, c.usuniety);
  if (c.usuniety) {
    EXPECT_TRUE(Dialogs().Infos.isEmpty());
  } else {
    // Stops the test if there is no message, since the next line reads the first entry.
    ASSERT_EQ(Dialogs().Infos.size(), 1);
    EXPECT_EQ(Dialogs().Infos[0], QStringLiteral("Nie można usunąć modułu \"Zaliczki - PIT-28 małżonka\" - podanie "
                                                 "tych danych jest wymagane jak istnieją inne moduły ryczałtowe."));
  }
}

// Row by row: no business, deleted; business fully exempt, deleted; business partly exempt or not
// exempt, kept with the message.
INSTANTIATE_TEST_SUITE_P(Needs, ZaliczkiUsunTest,
                         ::testing::Values(TUsunCase{"NoModule", false, 3, true},
                                           TUsunCase{"WholeRevenue", true, 1, true},
                                           TUsunCase{"PartOfRevenue", true, 2, false},
                                           TUsunCase{"NoExemption", true, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Deleting the item clears the month but not the sum: the return starts with 450 and 45, and ends
// with 450 and an empty February.
TEST_F(ZaliczkiInneTest, TheSumOfLumpSumsPaidStaysOnThePIT28WhenTheItemGoes) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPIT28> ref = set->GetPIT28(kogo_podatnika, true);
  TFormularz* form = dynamic_cast<TDataTransferForm*>(ref.get())->Form();
  dynamic_cast<TPFKwotowe*>(zwk::Pole(form, k28_Suma))->SetValue(koltar::testing::Zl(450));
  dynamic_cast<TPFKwotowe*>(zwk::Pole(form, "PIT28_Zaliczka02"))->SetValue(koltar::testing::Zl(45));
  // Comes after the boxes are filled, because attaching builds the item from what the return holds
  // at that time.
  Attach(set);
  ASSERT_EQ(Z28()->ItemCount(), 1);
  EXPECT_EQ(Kw(Z28()->ItemOfKogo(kdPod)->GetZaliczkiWplacone()), Kw(450));
  Z28()->DeleteAt(0);
  TFormularz* pit28 = Formularz<THPIT28>(kdPod);
  ASSERT_NE(pit28, nullptr);
  EXPECT_EQ(Kwota(pit28, k28_Suma), Kw(450));
  // A default KwotaPola stands for a box without an amount.
  EXPECT_EQ(Kwota(pit28, "PIT28_Zaliczka02"), KwotaPola());
}

// --- PIT-36L ------------------------------------------------------------------------------------------

TEST_F(ZaliczkiInneTest, ATypedPIT36LSumOfAdvancesPaidSurvivesLaterChanges) {
  // The cycle empties the sum's box every time; an answer that was only
  // bound to it lost the typed sum at the next change.
  Attach(rrPodatnika);
  TIntf<IZaliczkiPIT36L> z = Z36L()->Add(kdPod);
  // An amount in January comes first, because an item with no answers has no PIT-36L to look at.
  Wpisz(z->GetPodatekArt44ust1b(1), 5);
  Wpisz(z->GetZaliczkiWplacone(), 1500);
  // Each pass changes another answer, the interest for months 2, 3 and 4, and so sets off the
  // recalculation again. Both the box and the answer must hold 1500 after each one, not just after
  // the first.
  for (int m = 2; m <= 4; ++m) {
    Wpisz(z->GetOdsetkiArt22eUst1(m), m);
    EXPECT_EQ(Kwota(Formularz<THPIT36L>(kdPod), kL_Suma), Kw(1500)) << m;
    EXPECT_EQ(Kw(z->GetZaliczkiWplacone()), Kw(1500)) << m;
  }
  // A change in another section goes to its own box and leaves the typed sum as it was.
  Wpisz(z->GetDSPR()->GetZaliczka(), 30);
  EXPECT_EQ(Kwota(Formularz<THPIT36L>(kdPod), "PIT36L_ZaliczkaDSPR"), Kw(30));
  EXPECT_EQ(Kwota(Formularz<THPIT36L>(kdPod), kL_Suma), Kw(1500));
  // "Nie" empties the sum.
  Zaznacz(z->GetZaliczkiWplacone_DodatkDzialan_Nie());
  // Emptied means an invalid QVariant, which is not the same as an amount of zero.
  EXPECT_FALSE(z->GetZaliczkiWplacone()->GetAsVariant().isValid());
}

TEST_F(ZaliczkiInneTest, WithYesThePIT36LSumFollowsTheSumOfAdvancesDue) {
  Attach(rrPodatnika);
  TIntf<IZaliczkiPIT36L> z = Z36L()->Add(kdPod);
  Wpisz(z->GetZaliczkiArt44ust1(1), 100);
  Zaznacz(z->GetZaliczkiWplacone_DodatkDzialan_Tak());
  const KwotaPola pierwsza = Kwota(Formularz<THPIT36L>(kdPod), "PIT36L_SumaNaleznychZaliczekZaRok");
  EXPECT_EQ(Kwota(Formularz<THPIT36L>(kdPod), kL_Suma), pierwsza);
  // The due amount is read again after each change, since the form recomputes it: advances of 100
  // for February and 150 for March join January's 100. Comparing with the first reading would miss
  // a sum that stopped following.
  for (int m = 2; m <= 3; ++m) {
    Wpisz(z->GetZaliczkiArt44ust1(m), 50 * m);
    const KwotaPola nalezne = Kwota(Formularz<THPIT36L>(kdPod), "PIT36L_SumaNaleznychZaliczekZaRok");
    EXPECT_EQ(Kwota(Formularz<THPIT36L>(kdPod), kL_Suma), nalezne) << m;
    EXPECT_EQ(Kw(z->GetZaliczkiWplacone()), nalezne) << m;
  }
}

TEST_F(ZaliczkiInneTest, APIT36LItemStaysWhileThePersonHasFlatRateBusiness) {
  Attach(rrMalzonkowOsobno);
  TIntf<IDzialGospZasadyOgolne> dg = root->GetDGZasadyOgolne()->Add(kdMal, true);
  // The flat-rate choice is what ties this business to PIT-36L; the refusal message below names
  // that form of taxation.
  Zaznacz(dg->GetFormaOpodatLiniowka());
  TIntf<IZaliczkiPIT36L> z = Z36L()->Add(kdMal);
  ASSERT_NE(z, nullptr);
  z->Delete();
  z.reset();
  ASSERT_NE(Z36L()->ItemOfKogo(kdMal), nullptr);
  ASSERT_EQ(Dialogs().Infos.size(), 1);
  EXPECT_EQ(Dialogs().Infos[0], QStringLiteral("Nie można usunąć modułu \"Zaliczki - PIT-36L małżonka\" - podanie "
                                               "tych danych jest wymagane jak istnieją inne moduły dot. opodatkowania "
                                               "wg liniówki."));
  // With the business gone nothing needs the advances, so the same Delete now succeeds. The item
  // is looked up anew because the handle was released above.
  root->GetDGZasadyOgolne()->DeleteAt(0);
  Z36L()->ItemOfKogo(kdMal)->Delete();
  EXPECT_EQ(Z36L()->ItemOfKogo(kdMal), nullptr);
}

TEST_F(ZaliczkiInneTest, ALiveSpousePIT36LItemTurnsJointFilingSeparate) {
  Attach(rrMalzonkowOsobno);
  TIntf<IZaliczkiPIT36L> z = Z36L()->Add(kdMal);
  // An empty item has no say: joint filing is handed back unchanged.
  EXPECT_EQ(Z36L()->RequiredRodzajRozliczenia(rroMalzonkowRazem), rroMalzonkowRazem);
  // This amount makes the item count. From here both joint and individual settlement are answered
  // with separate filing.
  Wpisz(z->GetDzialGosp()->Getpp1ZaliczkaDG(), 70);
  EXPECT_EQ(Z36L()->RequiredRodzajRozliczenia(rroMalzonkowRazem), rroMalzonkowOsobno);
  EXPECT_EQ(Z36L()->RequiredRodzajRozliczenia(rroPodatnika), rroMalzonkowOsobno);
  EXPECT_EQ(Kwota(Formularz<THPIT36L>(kdMal), "PIT36L_ZaliczkaDG.PIT36L_pp1ZaliczkaDG"), Kw(70));
  // The taxpayer's live item makes a single parent's settlement individual.
  Attach(rrPodatnika);
  Wpisz(Z36L()->Add(kdPod)->GetPodatekArt44ust1b(6), 1);
  EXPECT_EQ(Z36L()->RequiredRodzajRozliczenia(rroOsobySamotnieWychowujacejDziecko), rroPodatnika);
  // The other three ask for joint filing for a spouse's item.
  Attach(rrMalzonkowOsobno);
  // Unlike on PIT-36L, an item without any answer is enough here. Individual settlement becomes
  // joint, while separate filing is accepted as it is.
  Z39()->Add(kdMal);
  EXPECT_EQ(Z39()->RequiredRodzajRozliczenia(rroPodatnika), rroMalzonkowRazem);
  EXPECT_EQ(Z39()->RequiredRodzajRozliczenia(rroMalzonkowOsobno), rroMalzonkowOsobno);
}

TEST_F(ZaliczkiInneTest, ASpousesItemCarriesTheDeceasedSpouseMessage) {
  Attach(rrMalzonkowOsobno);
  TIntf<IZaliczkiPIT38> mal = Z38()->Add(kdMal);
  // The taxpayer's item is there for contrast: the message must not appear on it.
  TIntf<IZaliczkiPIT38> pod = Z38()->Add(kdPod);
  MalzonekZmarl();
  Wpisz(mal->GetPodatekArt44ust1b(1), 3);
  EXPECT_TRUE(Komunikat(dynamic_cast<TZezNode*>(mal.get()), KomunikatZmarly()));
  EXPECT_FALSE(Komunikat(dynamic_cast<TZezNode*>(pod.get()), KomunikatZmarly()));
}

// --- reading the forms --------------------------------------------------------------------------------

TEST_F(ZaliczkiInneTest, AttachingRebuildsAnItemOnlyForAReturnWithAdvances) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowOsobno));
  // The form is borrowed from the transfer object, so the references below are kept in variables
  // while it is filled.
  auto form = [](const TIntf<IDataTransferForm>& f) { return dynamic_cast<TDataTransferForm*>(f.get())->Form(); };
  TIntf<IDataTransferPIT28> pit28 = set->GetPIT28(kogo_malzonka, true);
  dynamic_cast<TPFKwotowe*>(zwk::Pole(form(pit28), "PIT28_Zaliczka12"))->SetValue(koltar::testing::Zl(12));
  TIntf<IDataTransferPIT36L> pit36l = set->GetPIT36L(kogo_podatnika, true);
  dynamic_cast<TPFKwotowe*>(zwk::Pole(form(pit36l), "PIT36L_OdsetkiArt22eUst1Pkt4IUst2.PIT36L_Odsetki07"))
      ->SetValue(koltar::testing::Zl(7));
  TIntf<IDataTransferPIT39> pit39 = set->GetPIT39(kogo_podatnika, true);
  Attach(set);
  ASSERT_EQ(Z28()->ItemCount(), 1);
  EXPECT_EQ(Kw(Z28()->ItemOfKogo(kdMal)->GetRyczalt(12)), Kw(12));
  ASSERT_EQ(Z36L()->ItemCount(), 1);
  EXPECT_EQ(Kw(Z36L()->ItemOfKogo(kdPod)->GetOdsetkiArt22eUst1(7)), Kw(7));
  EXPECT_EQ(Z39()->ItemCount(), 0);
  EXPECT_EQ(Z38()->ItemCount(), 0);
}

// --- the member paths ---------------------------------------------------------------------------------

TEST_F(ZaliczkiInneTest, EveryMemberPathNamesABoxOfTheRealReturns) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  auto form = [](const TIntf<IDataTransferForm>& f) { return dynamic_cast<TDataTransferForm*>(f.get())->Form(); };
  TIntf<IDataTransferPIT36L> a = set->GetPIT36L(kogo_podatnika, true);
  TIntf<IDataTransferPIT38> b = set->GetPIT38(kogo_podatnika, true);
  TIntf<IDataTransferPIT39> c = set->GetPIT39(kogo_podatnika, true);
  TIntf<IDataTransferPIT28> d = set->GetPIT28(kogo_podatnika, true);
  const std::pair<TFormularz*, QStringList> sprawdz[] = {{form(a), TZaliczkiPIT36LCol::Sciezki()},
                                                         {form(b), TZaliczkiPIT38Col::Sciezki()},
                                                         {form(c), TZaliczkiPIT39Col::Sciezki()},
                                                         {form(d), TZaliczkiPIT28Col::Sciezki()}};
  for (const auto& [f, sciezki] : sprawdz) {
    // A missing form ends the test, while a bad path below is only recorded, so one run reports
    // them together with their names.
    ASSERT_NE(f, nullptr);
    for (const QString& p : sciezki) EXPECT_NE(zwk::Pole(f, p), nullptr) << p.toStdString();
  }
}

}  // namespace uZwkZaliczkiInne_test
