// The capital-gains (PIT-38) and property-sale (PIT-39) topics over the
// real returns and their PIT/ZG annexes.

#include "questionnaire/model/tests/ZwkOsobneTesting.h"

#include "questionnaire/model/uZwkZrodlaPIT38.h"
#include "questionnaire/model/uZwkZrodlaPIT39.h"

#include "engine/TPFDouble.h"

namespace uZwkZrodlaPIT3839_test {

using namespace zwk_osobne_test;

// The tests enter amounts through the answers of the two topics and read them from the return and
// annex forms by the dotted paths below. The opposite direction is covered too: forms filled by
// hand are attached and the items are rebuilt from them. A settlement has to be attached before
// Pit38() or Pit39() is used, as both collections are reached through the root.
const QString k38Przychod = QStringLiteral("InnePrzychody.PIT38_InnePrzychody_Przych.PIT38_ppInnePrzychody_Przych");
const QString k38Koszty = QStringLiteral("InnePrzychody.PIT38_InnePrzychody_Koszty.PIT38_ppInnePrzychody_Koszty");
const QString k38Przychod8C = QStringLiteral("PrzychodyPIT8C.PIT38_PrzychPIT8C");
const QString k38Koszty8C = QStringLiteral("PrzychodyPIT8C.PIT38_KosztyPIT8C");
const QString k39Przychod = QStringLiteral("PIT39_Przychod.PIT39_ppPrzychod");
const QString k39Koszty = QStringLiteral("PIT39_Koszty.PIT39_ppKoszty");
const QString k39Odpisy = QStringLiteral("PIT39_SumaOdpisowAmortyzacyjnych.PIT39_ppSumaOdpisowAmortyzacyjnych");
// One annex form type serves both returns, so the leading PIT38 or PIT39 selects the branch that
// belongs to the return the annex hangs on.
const QString kZG38Przychod = QStringLiteral("PIT38.PITZG_DochodPapiery.PITZG_ppBPrzychPapiery");
const QString kZG38Podatek = QStringLiteral("PIT38.PITZG_PodatekPapiery");
const QString kZG39Odpisy = QStringLiteral("PIT39.PITZG_DochodNieruchomosci.PITZG_ppBSumaOdpisowAmort");
const QString kZG39Podatek = QStringLiteral("PIT39.PITZG_PodatekNieruchomosci");

class ZrodlaTest : public OsobneTest {
 protected:
  // The root hands out an interface; the cast reaches the collection class, whose ItemCount(),
  // Item() and path lists the tests need. The pointer is borrowed and does not keep the collection
  // alive.
  TZrodloPIT38Col* Pit38() const { return dynamic_cast<TZrodloPIT38Col*>(root->GetZrodlaPIT38().get()); }
  TZrodloPIT39Col* Pit39() const { return dynamic_cast<TZrodloPIT39Col*>(root->GetZrodlaPIT39().get()); }
};

// --- placement over the settlement kinds ------------------------------------------------------------

class ZrodlaPlaceTest : public ZrodlaTest, public ::testing::WithParamInterface<TOsoba> {};

TEST_P(ZrodlaPlaceTest, ADomesticItemFillsThePersonsOwnReturnAndNoOneElses) {
  const TOsoba& c = GetParam();
  Attach(c.kind);
  TIntf<IZrodloPIT38_WierszPIT8C> a = Pit38()->AddPolska(c.kogo);
  ASSERT_NE(a, nullptr);
  // The amounts all differ, so an answer bound to a neighbouring box would fail one of the checks
  // below.
  Wpisz(a->GetPrzychod(), 1000);
  Wpisz(a->GetKoszty(), 400);
  Wpisz(a->GetPrzychodPIT8C(), 3000);
  Wpisz(a->GetKosztyPIT8C(), 2000);
  TIntf<IZrodloPIT39> b = Pit39()->AddPolska(c.kogo);
  ASSERT_NE(b, nullptr);
  Wpisz(b->GetPrzychod(), 50000);
  Wpisz(b->GetKoszty(), 30000);
  Wpisz(b->GetSumaOdpisowAmortyzacyjnych(), 700);
  // Adding the items must leave the kind as attached. The vote test further down covers a person
  // who does not fit the kind.
  EXPECT_EQ(Rodzaj(), c.kind);
  TFormularz* pit38 = Formularz<THPIT38>(c.kogo);
  TFormularz* pit39 = Formularz<THPIT39>(c.kogo);
  // The run stops here when a return is missing, because the reads below need both forms.
  ASSERT_TRUE(pit38 && pit39);
  EXPECT_EQ(Kwota(pit38, k38Przychod), Kw(1000));
  EXPECT_EQ(Kwota(pit38, k38Koszty), Kw(400));
  EXPECT_EQ(Kwota(pit38, k38Przychod8C), Kw(3000));
  EXPECT_EQ(Kwota(pit38, k38Koszty8C), Kw(2000));
  EXPECT_EQ(Kwota(pit39, k39Przychod), Kw(50000));
  EXPECT_EQ(Kwota(pit39, k39Koszty), Kw(30000));
  EXPECT_EQ(Kwota(pit39, k39Odpisy), Kw(700));
  // Drugi gives the other person of the couple, for whom no return may appear as a side effect.
  EXPECT_EQ(Formularz<THPIT38>(zwk::Drugi(c.kogo)), nullptr);
  EXPECT_EQ(Formularz<THPIT39>(zwk::Drugi(c.kogo)), nullptr);
  // The answers read back what the returns hold.
  EXPECT_EQ(Kw(a->GetKosztyPIT8C()), Kw(2000));
  EXPECT_EQ(Kw(b->GetSumaOdpisowAmortyzacyjnych()), Kw(700));
}

// NazwaOsoby turns each parameter into the suffix of the test name, so a failure shows which kind
// and person broke.
INSTANTIATE_TEST_SUITE_P(Kinds, ZrodlaPlaceTest, ::testing::ValuesIn(WszystkieOsoby()), NazwaOsoby);

TEST_F(ZrodlaTest, AnEmptyDomesticItemStillMakesItsReturn) {
  Attach(rrPodatnika);
  ASSERT_NE(Pit38()->AddPolska(kdPod), nullptr);
  // Nothing was typed in, so the item alone brings the return into being. The PIT-39 is still
  // absent here, which shows that one topic does not create the other's return.
  EXPECT_NE(Formularz<THPIT38>(kdPod), nullptr);
  EXPECT_EQ(Formularz<THPIT39>(kdPod), nullptr);
  ASSERT_NE(Pit39()->AddPolska(kdPod), nullptr);
  EXPECT_NE(Formularz<THPIT39>(kdPod), nullptr);
}

TEST_F(ZrodlaTest, ASecondDomesticItemOfAPersonIsTheFirstOne) {
  // Two items of one person would write the same boxes in turn, the last
  // one's answers silently replacing the first one's.
  Attach(rrMalzonkowOsobno);
  TIntf<IZrodloPIT38_WierszPIT8C> a = Pit38()->AddPolska(kdPod);
  Wpisz(a->GetPrzychod(), 100);
  // The comparison is of identity, not of content: the second call has to return the very same
  // object.
  EXPECT_EQ(Pit38()->AddPolska(kdPod), a);
  TIntf<IZrodloPIT39> b = Pit39()->AddPolska(kdMal);
  EXPECT_EQ(Pit39()->AddPolska(kdMal), b);
  // The limit holds per person, so the taxpayer gets an item of his own beside the spouse's.
  EXPECT_NE(Pit39()->AddPolska(kdPod), b);
  EXPECT_EQ(Pit38()->ItemCount(), 1);
  // Four calls were made on this collection's side of the rule: the spouse's repeated ones add
  // nothing and the taxpayer's adds one, which leaves two items.
  EXPECT_EQ(Pit39()->ItemCount(), 2);
  // The amount typed before the repeated AddPolska is still in the box.
  EXPECT_EQ(Kwota(Formularz<THPIT38>(kdPod), k38Przychod), Kw(100));
}

// --- foreign items ------------------------------------------------------------------------------------

TEST_F(ZrodlaTest, TwoForeignItemsOfOneCountryGoIntoTwoAnnexesOfTheirReturn) {
  Attach(rrMalzonkowOsobno);
  // The index is added to each amount, giving 100 and 101, 10 and 11, 20 and 21, 30 and 31.
  // Swapped or merged annexes would therefore show up as wrong numbers.
  for (int i = 0; i < 2; ++i) {
    // Unlike AddPolska, a repeated AddZagranica for the same person must give a new item, even for
    // the same country.
    TIntf<IZrodloPIT38Zagranica> z = Pit38()->AddZagranica(kdMal);
    Wpisz(z->GetKraj(), "Niemcy");
    Wpisz(z->GetPrzychod(), 100 + i);
    Wpisz(z->GetPodatek(), 10 + i);
    TIntf<IZrodloPIT39Zagranica> n = Pit39()->AddZagranica(kdMal);
    Wpisz(n->GetKraj(), "Niemcy");
    Wpisz(n->GetSumaOdpisowAmortyzacyjnych(), 20 + i);
    Wpisz(n->GetPodatek(), 30 + i);
  }
  // The annexes are collected from each return separately, so a PIT/ZG hung on the wrong return
  // would change both sizes.
  const std::vector<TFormularz*> zg38 = Zalaczniki<THPITZG>(Zeznanie<THPIT38>(kdMal));
  const std::vector<TFormularz*> zg39 = Zalaczniki<THPITZG>(Zeznanie<THPIT39>(kdMal));
  // The sizes are asserted because the loop below indexes both lists.
  ASSERT_EQ(zg38.size(), 2u);
  ASSERT_EQ(zg39.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto n = static_cast<std::int64_t>(i);
    EXPECT_EQ(Tekst(zg38[i], "Panstwo"), QStringLiteral("Niemcy"));
    EXPECT_EQ(Kwota(zg38[i], kZG38Przychod), Kw(100 + n));
    EXPECT_EQ(Kwota(zg38[i], kZG38Podatek), Kw(10 + n));
    EXPECT_EQ(Kwota(zg39[i], kZG39Odpisy), Kw(20 + n));
    EXPECT_EQ(Kwota(zg39[i], kZG39Podatek), Kw(30 + n));
  }
  // No domestic box of the returns is touched.
  EXPECT_EQ(Kwota(Formularz<THPIT38>(kdMal), k38Przychod), KwotaPola());
  // The spouse's foreign items bring no return for the taxpayer.
  EXPECT_EQ(Formularz<THPIT38>(kdPod), nullptr);
}

TEST_F(ZrodlaTest, TheCountryAndTheDeceasedSpouseMessagesAreRaisedAlways) {
  Attach(rrMalzonkowOsobno);
  TIntf<IZrodloPIT38Zagranica> z = Pit38()->AddZagranica(kdMal);
  TIntf<IZrodloPIT39> d = Pit39()->AddPolska(kdMal);
  TIntf<IZrodloPIT39> p = Pit39()->AddPolska(kdPod);
  // The death is set after the items were made, so the messages have to follow a later change and
  // not just the state at creation.
  MalzonekZmarl();
  // The spaces and capitals are deliberate: the check for Poland has to see through both.
  Wpisz(z->GetKraj(), "  POLSKA ");
  // Messages are asked of the node behind the interface. The pointer is kept for the second check,
  // after the country has been changed.
  auto* kraj = dynamic_cast<TZezNode*>(z->GetKraj().get());
  EXPECT_TRUE(Komunikat(kraj, zwk::KomunikatKrajPolska()));
  EXPECT_TRUE(Komunikat(dynamic_cast<TZezNode*>(z.get()), KomunikatZmarly()));
  EXPECT_TRUE(Komunikat(dynamic_cast<TZezNode*>(d.get()), KomunikatZmarly()));
  // Only the spouse's items carry the message; the taxpayer's item in the same collection stays
  // without it.
  EXPECT_FALSE(Komunikat(dynamic_cast<TZezNode*>(p.get()), KomunikatZmarly()));
  EXPECT_TRUE(KomunikatZmarly().contains(QStringLiteral("zmarł w trakcie 2017 r. lub po upływie 2017 r.")));
  // Correcting the country has to take the message away again.
  Wpisz(z->GetKraj(), "Czechy");
  EXPECT_FALSE(Komunikat(kraj, zwk::KomunikatKrajPolska()));
}

// --- the tax rate of PIT-38 --------------------------------------------------------------------------

TEST_F(ZrodlaTest, EveryItemOfAPersonAsksTheOneRateOfHisPit38AndAnEmptyOneOverAPositiveBaseIsReported) {
  Attach(rrMalzonkowOsobno);
  // The lambda is generic because domestic and foreign items come through different interfaces,
  // each with its own GetStawkaPodatku().
  auto stawka = [](const auto& pItem) { return dynamic_cast<TZezFloat*>(pItem->GetStawkaPodatku().get()); };
  auto brak = [](TZezFloat* pRate) { return Komunikat(pRate, TZrodloPIT38::KomunikatBrakStawki()); };
  // An empty box gives an invalid QVariant, so isValid() tells a rate that was not entered from a
  // rate of zero.
  auto boxes = [this](TKogoDane k, const char* pPath) -> QVariant {
    TPoleFormularza* b = zwk::Pole(Formularz<THPIT38>(k), QString::fromUtf8(pPath));
    return b && !b->Empty() ? b->GetAsVariant() : QVariant();
  };
  TIntf<IZrodloPIT38_WierszPIT8C> a = Pit38()->AddPolska(kdPod);
  Wpisz(a->GetPrzychod(), 10000);
  Wpisz(a->GetKoszty(), 4000);
  TIntf<IZrodloPIT38Zagranica> z = Pit38()->AddZagranica(kdPod);
  Wpisz(z->GetKraj(), "Niemcy");
  Wpisz(z->GetPrzychod(), 500);
  // The spouse's return has no base: her empty rate is no fault.
  TIntf<IZrodloPIT38_WierszPIT8C> m = Pit38()->AddPolska(kdMal);
  // Costs without any revenue leave no positive base, so a missing rate is not reported for her.
  Wpisz(m->GetKoszty(), 300);
  // Base 6500, no rate: no tax, and both items of the taxpayer say so.
  EXPECT_TRUE(brak(stawka(a)));
  EXPECT_TRUE(brak(stawka(z)));
  EXPECT_FALSE(brak(stawka(m)));
  EXPECT_FALSE(boxes(kdPod, "PIT38_PodatekOdDochArt30b").isValid());
  // The rate typed in the foreign item is the return's and the domestic
  // item's too.
  stawka(z)->SetAsVariant(QVariant(19.0));
  EXPECT_DOUBLE_EQ(boxes(kdPod, "PIT38_StawkaPodatku").toDouble(), 19.0);
  EXPECT_DOUBLE_EQ(stawka(a)->AsVariant().toDouble(), 19.0);
  // The domestic item gives 10000 - 4000 = 6000 and the foreign one adds 500; 19% of 6500 is 1235.
  EXPECT_EQ(Kwota(Formularz<THPIT38>(kdPod), QStringLiteral("PIT38_PodatekOdDochArt30b")), Kw(1235));
  EXPECT_FALSE(brak(stawka(a)) || brak(stawka(z)));
  // The rate is shared within one person's return, so the spouse's box stays empty.
  EXPECT_FALSE(boxes(kdMal, "PIT38_StawkaPodatku").isValid());
  // Changed in the domestic item, it is changed for both.
  stawka(a)->SetAsVariant(QVariant(20.0));
  EXPECT_DOUBLE_EQ(stawka(z)->AsVariant().toDouble(), 20.0);
  // The tax follows the changed rate: 20% of 6500 is 1300.
  EXPECT_EQ(Kwota(Formularz<THPIT38>(kdPod), QStringLiteral("PIT38_PodatekOdDochArt30b")), Kw(1300));
  // Emptied, it empties the box and is reported again.
  stawka(z)->SetAsVariant(QVariant());
  EXPECT_FALSE(boxes(kdPod, "PIT38_StawkaPodatku").isValid());
  EXPECT_FALSE(stawka(a)->AsVariant().isValid());
  EXPECT_TRUE(brak(stawka(a)));
}

// --- votes --------------------------------------------------------------------------------------------

TEST_F(ZrodlaTest, ASpousesItemAsksForJointFilingOfAnIndividualSettlement) {
  zwk_test::TFakeConversion conversion;
  Attach(rrPodatnika);
  // The reply is queued before the item is added, because the question is asked during AddPolska.
  Dialogs().Answers.push_back(crdWspolne);
  ASSERT_NE(Pit39()->AddPolska(kdMal), nullptr);
  ASSERT_EQ(Dialogs().Convert.size(), 1u);
  EXPECT_TRUE(Dialogs().Convert[0].Wspolne);
  EXPECT_EQ(Rodzaj(), rrMalzonkowRazem);
  // Still the spouse's own return.
  EXPECT_NE(Formularz<THPIT39>(kdMal), nullptr);
  EXPECT_EQ(Formularz<THPIT39>(kdPod), nullptr);
  // Both pointers are cast to the common base so that the initializer list has a single element
  // type. Neither collection objects to separate filing.
  for (TZwkZeznanieOsobneCol* col : {static_cast<TZwkZeznanieOsobneCol*>(Pit38()), static_cast<TZwkZeznanieOsobneCol*>(Pit39())}) {
    EXPECT_EQ(col->RequiredRodzajRozliczenia(rroMalzonkowOsobno), rroMalzonkowOsobno);
  }
  // PIT-39 holds an item of the spouse, which cannot be kept in a single parent's settlement, so
  // the vote turns to joint filing.
  EXPECT_EQ(Pit39()->RequiredRodzajRozliczenia(rroOsobySamotnieWychowujacejDziecko), rroMalzonkowRazem);
  // PIT-38 has no items in this test and therefore accepts even the individual kind.
  EXPECT_EQ(Pit38()->RequiredRodzajRozliczenia(rroPodatnika), rroPodatnika);
}

// --- reading the forms --------------------------------------------------------------------------------

TEST_F(ZrodlaTest, SingleFilledBoxesRebuildTheItems) {
  // The forms are filled before the set is attached, so the items can come only from what is read
  // out of the boxes.
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowOsobno));
  auto form = [](const TIntf<IDataTransferForm>& f) { return dynamic_cast<TDataTransferForm*>(f.get())->Form(); };
  TIntf<IDataTransferPIT38> pit38 = set->GetPIT38(kogo_podatnika, true);
  // A single filled box must be enough to bring back an item, so the boxes chosen here are not the
  // leading revenue ones.
  dynamic_cast<TPFKwotowe*>(zwk::Pole(form(pit38), k38Koszty8C))->SetValue(koltar::testing::Zl(55));
  dynamic_cast<TPFDouble*>(zwk::Pole(form(pit38), "PIT38_StawkaPodatku"))->SetValue(19);
  TIntf<IDataTransferPITZG> zg38Ref = pit38->GetDataTransferPITZG(0, true);
  TFormularz* zg38 = form(zg38Ref);
  zwk::Pole(zg38, "Panstwo")->SetAsText(QStringLiteral("Austria"));
  dynamic_cast<TPFKwotowe*>(zwk::Pole(zg38, kZG38Podatek))->SetValue(koltar::testing::Zl(7));
  TIntf<IDataTransferPIT39> pit39 = set->GetPIT39(kogo_malzonka, true);
  dynamic_cast<TPFKwotowe*>(zwk::Pole(form(pit39), k39Odpisy))->SetValue(koltar::testing::Zl(66));
  TIntf<IDataTransferPITZG> zg39Ref = pit39->GetDataTransferPITZG(0, true);
  TFormularz* zg39 = form(zg39Ref);
  dynamic_cast<TPFKwotowe*>(zwk::Pole(zg39, kZG39Podatek))->SetValue(koltar::testing::Zl(8));
  Attach(set);
  ASSERT_EQ(Pit38()->ItemCount(), 2);
  auto* d38 = dynamic_cast<TZrodloPIT38_WierszPIT8C*>(Pit38()->Item(0));
  auto* z38 = dynamic_cast<TZrodloPIT38Zagranica*>(Pit38()->Item(1));
  ASSERT_TRUE(d38 && z38);
  EXPECT_EQ(Kw(d38->KosztyPIT8C->AsVariant()), Kw(55));
  // A box left empty reads back as no value, not as zero.
  EXPECT_FALSE(d38->Przychod->AsVariant().isValid());
  EXPECT_EQ(z38->Kraj->AsVariant().toString(), QStringLiteral("Austria"));
  EXPECT_EQ(Kw(z38->Podatek->AsVariant()), Kw(7));
  // Both take the return's rate.
  EXPECT_DOUBLE_EQ(d38->StawkaPodatku->AsVariant().toDouble(), 19.0);
  EXPECT_DOUBLE_EQ(z38->StawkaPodatku->AsVariant().toDouble(), 19.0);
  ASSERT_EQ(Pit39()->ItemCount(), 2);
  auto* d39 = dynamic_cast<TZrodloPIT39*>(Pit39()->Item(0));
  ASSERT_NE(d39, nullptr);
  EXPECT_TRUE(d39->Polska());
  EXPECT_EQ(d39->Kogo(), kdMal);
  EXPECT_EQ(Kw(d39->SumaOdpisowAmortyzacyjnych->AsVariant()), Kw(66));
  auto* z39 = dynamic_cast<TZrodloPIT39Zagranica*>(Pit39()->Item(1));
  // This annex holds a tax amount and no country, and still yields a foreign item.
  ASSERT_NE(z39, nullptr);
  EXPECT_EQ(Kw(z39->Podatek->AsVariant()), Kw(8));
  // The cycle after the rebuild writes them back unchanged.
  EXPECT_EQ(Kwota(Formularz<THPIT38>(kdPod), k38Koszty8C), Kw(55));
  // at(0) throws when the annex is gone, so a lost annex fails the test instead of reading past
  // the list.
  EXPECT_EQ(Kwota(Zalaczniki<THPITZG>(Zeznanie<THPIT39>(kdMal)).at(0), kZG39Podatek), Kw(8));
}

// --- the member paths ---------------------------------------------------------------------------------

TEST_F(ZrodlaTest, EveryMemberPathNamesABoxOfTheRealForms) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  auto form = [](const TIntf<IDataTransferForm>& f) { return dynamic_cast<TDataTransferForm*>(f.get())->Form(); };
  TIntf<IDataTransferPIT38> pit38 = set->GetPIT38(kogo_podatnika, true);
  TIntf<IDataTransferPIT39> pit39 = set->GetPIT39(kogo_podatnika, true);
  TIntf<IDataTransferPITZG> zg38 = pit38->GetDataTransferPITZG(0, true);
  TIntf<IDataTransferPITZG> zg39 = pit39->GetDataTransferPITZG(0, true);
  Attach(set);
  struct TSprawdz {
    TFormularz* Form;
    QStringList Sciezki;
  };
  // Each path list is paired with the form it is meant for: SciezkiKraj() with the return,
  // SciezkiZG() with its annex. The country is appended by hand so that its path is checked as
  // well.
  const TSprawdz sprawdz[] = {{form(pit38), Pit38()->SciezkiKraj()},
                              {form(zg38), Pit38()->SciezkiZG() << QStringLiteral("Panstwo")},
                              {form(pit39), Pit39()->SciezkiKraj()},
                              {form(zg39), Pit39()->SciezkiZG() << QStringLiteral("Panstwo")}};
  for (const TSprawdz& s : sprawdz) {
    ASSERT_NE(s.Form, nullptr);
    // Paths are plain strings that the compiler cannot check, so a typo shows up only here. EXPECT
    // keeps the loop going and lists all the wrong paths in one run.
    for (const QString& p : s.Sciezki) EXPECT_NE(zwk::Pole(s.Form, p), nullptr) << p.toStdString();
  }
}

}  // namespace uZwkZrodlaPIT3839_test
