// The handler of the payers' information forms over real forms.

#include "questionnaire/model/tests/ZwkRootTesting.h"

namespace uZwkObslugatorFormularzyWejsciowych_test {

namespace {

using namespace zwk_test;

// Selects what Fill puts on the information form. dBrak and dPIT11 both add a PIT-11, but the
// dBrak one stays blank, while dPIT11Ident gets a name and no amounts. The two dPIT8C values fill
// different boxes of the same form kind, because the box decides between PIT-36 and PIT-37.
enum TDane { dBrak, dPIT11, dPIT11Ident, dPIT40A, dPIT8CArt20, dPIT8CStypendium };

// One row is an input (settlement kind, person, form data) and the state expected after each
// refresh. The pod fields are about the taxpayer and the mal fields about the spouse, so in joint
// filling a spouse's form can show up as pod37 together with zalMal.
struct InfoCase {
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  TKogoDanePIT kogo;  // whose information form
  TDane dane;
  bool pod36, pod37, mal36, mal37;  // the returns after the pass
  bool zalPod, zalMal;              // the advances items after the pass
};

class InfoTest : public RootTest, public ::testing::WithParamInterface<InfoCase> {
 protected:
  // Adds one information form for pKogo through rootIntf, then writes at most one amount of 1200
  // into it. It returns void because the ASSERT macros leave the function with a bare return.
  void Fill(TKogoDanePIT pKogo, TDane pDane) {
    bool added = false;
    const char* box = nullptr;
    // The switch only adds the form and picks the box name; the amount is written once, after the
    // switch. A box left null means the form stays without an amount.
    switch (pDane) {
      case dBrak:
      case dPIT11:
        added = rootIntf->DodajPIT11(pKogo);
        box = pDane == dPIT11 ? "SkladkaZUS" : nullptr;
        break;
      case dPIT11Ident: {
        // Only the person's identification: no data of the form.
        added = rootIntf->DodajPIT11(pKogo);
        ASSERT_TRUE(added);
        // Index 0 with false fetches the form that was just added instead of asking for a new one.
        // f stays in scope while the raw form pointer taken from it is used.
        TIntf<IDataTransferForm> f(rootIntf->GetZestaw()->GetPIT11(pKogo, 0, false));
        TFormularz* form = dynamic_cast<TDataTransferForm*>(f.get())->Form();
        for (const char* p : {"DaneIdentOsFiz.Nazwisko", "DaneIdentOsFiz.Imie"}) {
          auto* t = dynamic_cast<TPoleFormularza*>(form->FindMember(QLatin1String(p)));
          ASSERT_NE(t, nullptr) << p;
          t->SetAsText(QStringLiteral("Nowak"));
        }
        // Leaves before the shared tail, so the form carries a surname and a first name but no
        // amount.
        return;
      }
      case dPIT40A:
        added = rootIntf->DodajPIT40A11A(pKogo);
        box = "PrzychodEmerytKraj";
        break;
      case dPIT8CArt20:
      case dPIT8CStypendium:
        added = rootIntf->DodajPIT8C(pKogo);
        box = pDane == dPIT8CArt20 ? "PIT8C_KwPrzychodArt20Ust1" : "PIT8C_WyplaconaKwStypendium";
        break;
    }
    ASSERT_TRUE(added);
    if (!box) return;
    const TIntf<IDataTransferSet> s = rootIntf->GetZestaw();
    // Each arm is wrapped in the same TIntf type, because the getters deal in different form
    // interfaces and a conditional expression needs one common type.
    TIntf<IDataTransferForm> f = pDane == dPIT11    ? TIntf<IDataTransferForm>(s->GetPIT11(pKogo, 0, false))
                                 : pDane == dPIT40A ? TIntf<IDataTransferForm>(s->GetPIT40A11A(pKogo, 0, false))
                                                    : TIntf<IDataTransferForm>(s->GetPIT8C(pKogo, 0, false));
    TFormularz* form = dynamic_cast<TDataTransferForm*>(f.get())->Form();
    // The PIT-11 box is looked up with FindMember, the boxes of the other two forms with
    // FindDescendantMember, which takes the bare name without the path of its parents.
    auto* pole = dynamic_cast<TPFKwotowe*>(pDane == dPIT11 ? form->FindMember(QLatin1String(box))
                                                           : form->FindDescendantMember(QLatin1String(box)));
    // A dynamic_cast of null gives null, so this one check covers both a box that was not found
    // and a box that is not a TPFKwotowe.
    ASSERT_NE(pole, nullptr) << box;
    pole->SetValue(koltar::testing::Zl(1200));
  }
};

// The form is filled before the first Update, so the returns and the advances items checked below
// must come from the refresh and not from the test itself.
TEST_P(InfoTest, PeopleWithDataOnInformationFormsGetTheirReturnAndAdvancesItem) {
  const InfoCase& c = GetParam();
  TFakeConversion conversion;
  Attach(c.kind);
  Fill(c.kogo, c.dane);
  for (int pass = 0; pass < 2; ++pass) {
    // The questionnaire's refresh: the answers reread, then the cycle; the
    // second pass changes nothing.
    rootIntf->Update();
    TPITSkala* pod = PIT(kogo_podatnika);
    TPITSkala* mal = PIT(kogo_malzonka);
    // A missing return counts as false, so the same comparison covers "no return at all" and "a
    // return of the other kind". For SeparateSpousePIT8CArt20 the spouse must have PIT-36 chosen
    // and not PIT-37, and the taxpayer neither.
    EXPECT_EQ(pod && pod->JestWybranyPIT36(), c.pod36) << pass;
    EXPECT_EQ(pod && pod->JestPIT37(), c.pod37) << pass;
    EXPECT_EQ(mal && mal->JestWybranyPIT36(), c.mal36) << pass;
    EXPECT_EQ(mal && mal->JestPIT37(), c.mal37) << pass;
    EXPECT_EQ(Zaliczki()->Exist(kdPod), c.zalPod) << pass;
    EXPECT_EQ(Zaliczki()->Exist(kdMal), c.zalMal) << pass;
    // Exist cannot tell one item from several, so the count is bounded too: with one item per
    // person at most, a second pass that added a duplicate could push it over two.
    EXPECT_LE(Zaliczki()->ItemCount(), 2) << pass;
  }
}

// In the joint rows the return belongs to the taxpayer even when the form is the spouse's, while
// the advances item stays with the spouse: JointSpouseOnlyPIT40A expects pod37 and zalMal. PIT-8C
// rows expect a return but no advances item. Blank and identification-only forms expect nothing.
INSTANTIATE_TEST_SUITE_P(
    Forms, InfoTest,
    ::testing::Values(
        InfoCase{"EmptyPIT11", rrPodatnika, kogo_podatnika, dBrak, false, false, false, false, false, false},
        InfoCase{"PIT11", rrPodatnika, kogo_podatnika, dPIT11, false, true, false, false, true, false},
        InfoCase{"JointSpouseOnlyPIT40A", rrMalzonkowRazem, kogo_malzonka, dPIT40A, false, true, false, false, false,
                 true},
        InfoCase{"SeparateSpousePIT8CArt20", rrMalzonkowOsobno, kogo_malzonka, dPIT8CArt20, false, false, true, false,
                 false, false},
        InfoCase{"ScholarshipPIT37", rrPodatnika, kogo_podatnika, dPIT8CStypendium, false, true, false, false, false,
                 false},
        InfoCase{"IdentificationOnlyPIT11", rrPodatnika, kogo_podatnika, dPIT11Ident, false, false, false, false, false,
                 false},
        InfoCase{"JointIdentificationOnlySpousePIT11", rrMalzonkowRazem, kogo_malzonka, dPIT11Ident, false, false, false,
                 false, false, false},
        InfoCase{"SingleParentPIT11", rrOsobySamotnieWychowujacejDziecko, kogo_podatnika, dPIT11, false, true, false,
                 false, true, false},
        InfoCase{"SeparateSpousePIT11", rrMalzonkowOsobno, kogo_malzonka, dPIT11, false, false, false, true, false, true},
        InfoCase{"JointSpousePIT8CArt20", rrMalzonkowRazem, kogo_malzonka, dPIT8CArt20, true, false, false, false, false,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RootTest, ASpousesInformationFormWithDataVotesJointFiling) {
  // The vote is asked with the running value of the fold: a spouse's form
  // with data turns an individual vote into a joint one.
  Attach(rrMalzonkowRazem);
  // The spouse's form is created straight in the set, without an amount, so the first vote below
  // sees a form that exists but has no data.
  TIntf<IDataTransferPIT11> pit11 = set->GetPIT11(kogo_malzonka, 0, true);
  ASSERT_NE(pit11, nullptr);
  rootIntf->SetZestaw(set);
  auto* obsl = root->ObslugatorFormularzyWejsciowych();
  // An empty form leaves the individual vote as it was; the same question after the amount of 10
  // is entered gives joint filing.
  EXPECT_EQ(obsl->RequiredRodzajRozliczenia(rroPodatnika), rroPodatnika);
  dynamic_cast<TPFKwotowe*>(dynamic_cast<TDataTransferForm*>(pit11.get())->Form()->FindMember(
                                QStringLiteral("SP.PrzychodSP")))
      ->SetValue(koltar::testing::Zl(10));
  EXPECT_EQ(obsl->RequiredRodzajRozliczenia(rroPodatnika), rroMalzonkowRazem);
  // A vote that is already for separate filing is kept, since the spouse's form has a return of
  // its own to go to there.
  EXPECT_EQ(obsl->RequiredRodzajRozliczenia(rroMalzonkowOsobno), rroMalzonkowOsobno);
}

}  // namespace

}  // namespace uZwkObslugatorFormularzyWejsciowych_test
