// The tax-paid-abroad topic kept in step with the general-rules business
// topic, and its boxes on the real PIT/ZG.

#include "questionnaire/model/tests/ZwkDGTesting.h"

namespace uZwkPodatekZaplaconyZaGranica_test {

using namespace zwk_dg_test;

// Checks that the list of foreign tax per person and country follows the business items, and that
// its amounts reach the right annex. Ticking the proportional method on a business item creates
// the country's entry, and later edits, form changes and deletions keep, merge or drop it.
// Questions and reminders go to recorders reached through DG() and Dialogs(), so tests queue an
// answer before an edit and count the messages after it. Further tests rebuild entries from filled
// returns, and the last ones ask the topic for its votes.
const QString kSkala = QStringLiteral("PIT36.DG.PITZG_BPodatekDG");
// Both boxes belong to the same PIT/ZG form. Which one is filled depends on whether the annex
// hangs on the PIT-36 or on the PIT-36L.
const QString kLiniowka = QStringLiteral("PIT36L.PITZG_PodatekDGLin");

// Proporcjonalna supplies the business items that drive the topic, Wpisy takes a comparable
// snapshot of the entries, and Wpis reaches a single entry for editing.
class PodatekTest : public DGTest {
 protected:
  // A foreign proportional business of the person, its form ticked first.
  TDzialGospZasadyOgolne* Proporcjonalna(TKogoDane k, const char* pKraj, bool pLiniowka = false) {
    TDzialGospZasadyOgolne* d = AddDG(k, false);
    if (!d) return nullptr;
    // The country has to be in place before the method is ticked, because the tick makes the entry
    // and the entry is named after the country.
    d->Kraj->SetAsVariant(QString::fromUtf8(pKraj));
    Tick(pLiniowka ? d->FormaOpodatLiniowka : d->FormaOpodatSkala);
    Tick(d->DzialalnoscJednoosobowa);
    Tick(d->Proporcja);
    return d;
  }
  // The entries of the person: country and both amounts (-1 for none).
  struct TWpis {
    QString kraj;
    std::int64_t skala, liniowka;
    // Compares the country and both amounts, which lets a test check the whole list, its order
    // included, with a single EXPECT_EQ. The country is compared with its exact letter case.
    bool operator==(const TWpis&) const = default;
  };
  // A person without a node gives an empty list, just like a node without entries. Tests that care
  // about the difference ask Wezel directly.
  std::vector<TWpis> Wpisy(TKogoDane k) {
    std::vector<TWpis> out;
    TPodatekZaplaconyZaGranica* node = Podatek()->Wezel(k);
    for (int i = 0; node && i < node->ItemCount(); ++i) {
      TPodatekZaplaconyZaGranicaItem* e = node->Item(i);
      auto zl = [](TZezCurrency* c) -> std::int64_t {
        const KwotaPola k = Kw(c->AsVariant());
        // Raw counts ten-thousandths of a złoty, so 100 zł is 1000000 and gives 100, and any
        // fraction of a złoty is cut off. An empty field becomes -1, which keeps it apart from a
        // typed zero.
        return k ? k->Raw() / 10000 : -1;
      };
      out.push_back({e->Kraj->AsVariant().toString(), zl(e->PodatekSkala), zl(e->PodatekLiniowka)});
    }
    return out;
  }
  // The lookup ignores letter case: "niemcy" finds the entry shown as "Niemcy".
  TPodatekZaplaconyZaGranicaItem* Wpis(TKogoDane k, const char* pKraj) {
    return Podatek()->Wpis(k, QString::fromUtf8(pKraj));
  }
};

// --- entries following the business items -----------------------------------------------------------------

TEST_F(PodatekTest, TickingTheProportionalMethodMakesAnEmptyEntryOfTheCountryShared) {
  Attach(rrPodatnika);
  EXPECT_EQ(Podatek()->ItemCount(), 0);
  Proporcjonalna(kdPod, "Niemcy");
  EXPECT_EQ(Wpisy(kdPod), (std::vector<TWpis>{{"Niemcy", -1, -1}}));
  // A second proportional item of the country shares it, also in other
  // letters.
  Proporcjonalna(kdPod, "NIEMCY");
  // The entry keeps the spelling of the item that came first.
  EXPECT_EQ(Wpisy(kdPod), (std::vector<TWpis>{{"Niemcy", -1, -1}}));
  EXPECT_EQ(Podatek()->ItemCount(), 1);
  // The other person gets no node at all, not an empty one.
  EXPECT_EQ(Podatek()->Wezel(kdMal), nullptr);
  // An entry's country is never edited.
  EXPECT_FALSE(Wpis(kdPod, "niemcy")->Kraj->Enabled());
}

TEST_F(PodatekTest, AnEmptyEntryNoProportionalItemUsesGoesWhileOneHoldingAnAmountStays) {
  Attach(rrPodatnika);
  TDzialGospZasadyOgolne* a = Proporcjonalna(kdPod, "Niemcy");
  {
    // Entries as a rebuilt settlement may hold them.
    zwk::TProcessingGuard guard(Podatek());
    // Austria is empty and Czechy holds 30, and no business item uses either. Together with
    // Niemcy, which is empty but used, they cover the three situations the clean-up has to tell
    // apart.
    Podatek()->ZnajdzLubDodaj(kdPod, QStringLiteral("Austria"));
    Podatek()->ZnajdzLubDodaj(kdPod, QStringLiteral("Czechy"))->PodatekSkala->SetAsVariant(Zl(30));
  }
  ASSERT_EQ(Wpisy(kdPod).size(), 3u);
  // An edit of an unrelated field is enough to start the clean-up. Niemcy stays because an item
  // uses it and Czechy because of its 30, so only Austria goes.
  a->Przychod->SetAsVariant(Zl(500));
  EXPECT_EQ(Wpisy(kdPod), (std::vector<TWpis>{{"Niemcy", -1, -1}, {"Czechy", 30, -1}}));
  // An item leaving the proportional method takes its country's entry.
  Tick(a->Progresja);
  EXPECT_EQ(Wpisy(kdPod), (std::vector<TWpis>{{"Czechy", 30, -1}}));
}

TEST_F(PodatekTest, ChangingTheFormOfAnItemRemindsOfTheTaxWhenNoOtherItemKeepsTheOldForm) {
  TFakeConversion conversion;
  Attach(rrPodatnika);
  TDzialGospZasadyOgolne* a = Proporcjonalna(kdPod, "Niemcy");
  EXPECT_TRUE(DG().Przypomnienia.empty());
  // This is the only item of the country, so no other one is left on the scale form. The reminder
  // comes even though the entry holds no tax yet.
  Tick(a->FormaOpodatLiniowka);
  ASSERT_EQ(DG().Przypomnienia.size(), 1u);
  EXPECT_EQ(DG().Przypomnienia[0].first, zwk::KomunikatPrzeniesPodatek());
  EXPECT_EQ(DG().Przypomnienia[0].second, kdPod);
  // The form change only reminds. The entry itself is neither removed nor doubled.
  EXPECT_EQ(Wpisy(kdPod).size(), 1u);
}

struct KrajCase {
  const char* name;
  bool askedAnswer;         // whether both entries hold the tax of the form
  // Queued for the dialog in every case, even where no question is expected.
  TWyborDialogResult answer;
  // Whether the new country stays on the business item after the dialog.
  bool accepted;
  std::vector<std::pair<const char*, std::int64_t>> after;  // country, PIT-36 tax
};

class PodatekKrajTest : public PodatekTest, public ::testing::WithParamInterface<KrajCase> {};

TEST_P(PodatekKrajTest, ACountryChangeMovesTheTaxOrAsksWhenBothEntriesHoldIt) {
  const KrajCase& c = GetParam();
  Attach(rrPodatnika);
  TDzialGospZasadyOgolne* a = Proporcjonalna(kdPod, "Niemcy");
  // Both amounts are filled, since the question has to name each of them. Only the PIT-36 one is
  // compared at the end.
  Wpis(kdPod, "niemcy")->PodatekSkala->SetAsVariant(Zl(100));
  Wpis(kdPod, "niemcy")->PodatekLiniowka->SetAsVariant(Zl(7));
  if (c.askedAnswer) {
    // Another proportional item of Austria, whose entry holds tax.
    Proporcjonalna(kdPod, "Austria");
    Wpis(kdPod, "austria")->PodatekSkala->SetAsVariant(Zl(20));
  }
  // The answer must be queued before the country is changed, because the question is asked inside
  // that assignment. Where no question is expected the queued answer is Cancel, so a move that
  // succeeds also shows that the answer was not used.
  DG().WyborAnswers = {c.answer};
  a->Kraj->SetAsVariant(QStringLiteral("Austria"));
  EXPECT_EQ(DG().Wybor.size(), c.askedAnswer ? 1u : 0u);
  if (c.askedAnswer) {
    // Only the beginning of the text is compared. The amounts in it, 100 and 7, are those of the
    // old country's entry, not the 20 already held by Austria.
    EXPECT_TRUE(DG().Wybor[0].startsWith(QStringLiteral("Usunąć, czy przenieść zapłacony za granicą podatek: \r\n- PIT-36 "
                                                         "w wysokości: 100 zł,\r\n- PIT-36L w wysokości: 7 zł?")))
        << DG().Wybor[0].toStdString();
  }
  // Cancelling puts the old country back on the business item, so the item and the entries still
  // agree.
  EXPECT_EQ(a->Kraj->AsVariant().toString(), QString::fromLatin1(c.accepted ? "Austria" : "Niemcy"));
  std::vector<std::pair<QString, std::int64_t>> want;
  for (auto [k, v] : c.after) want.emplace_back(QString::fromUtf8(k), v);
  std::vector<std::pair<QString, std::int64_t>> got;
  for (const TWpis& w : Wpisy(kdPod)) got.emplace_back(w.kraj, w.skala);
  EXPECT_EQ(got, want);
}

// With a question asked, Austria already holds 20 and Niemcy 100. Moving gives 20 + 100 = 120,
// deleting drops the 100 and leaves 20, and cancelling leaves both entries as they were.
INSTANTIATE_TEST_SUITE_P(
    Answers, PodatekKrajTest,
    ::testing::Values(KrajCase{"NewCountryEmptyMoves", false, wdrAnuluj, true, {{"Austria", 100}}},
                      KrajCase{"Move", true, wdrPrzeniesc, true, {{"Austria", 120}}},
                      KrajCase{"Delete", true, wdrUsunac, true, {{"Austria", 20}}},
                      KrajCase{"Cancel", true, wdrAnuluj, false, {{"Niemcy", 100}, {"Austria", 20}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The entries are required as long as a proportional item exists, so Delete on the node is refused
// with one information dialog and the node stays.
TEST_F(PodatekTest, ANodeCannotBeDeletedWhileItsPersonHasAProportionalItem) {
  Attach(rrMalzonkowRazem);
  Proporcjonalna(kdMal, "Czechy");
  TIntf<IZezNode> node(Podatek()->Wezel(kdMal));
  ASSERT_NE(node, nullptr);
  node->Delete();
  node.reset();
  ASSERT_EQ(Dialogs().Infos.size(), 1);
  EXPECT_EQ(Dialogs().Infos[0],
            QStringLiteral("Nie można usunąć modułu \"Podatek zapłacony za granicą - małżonka\" - podanie tych danych "
                           "jest wymagane jak istnieją moduły zagraniczne działalności gospodarczej z metodą odliczenia "
                           "proporcjonalnego."));
  EXPECT_NE(Podatek()->Wezel(kdMal), nullptr);
}

TEST_F(PodatekTest, DeletingABusinessItemKeepsTheEntriesInStepWithTheForeignItems) {
  Attach(rrPodatnika);
  Proporcjonalna(kdPod, "Niemcy");
  // Adds a foreign item with the progressive method, which makes no entry when it is ticked. After
  // two of these only Niemcy has an entry.
  auto progresja = [this](const char* kraj) {
    TDzialGospZasadyOgolne* d = AddDG(kdPod, false);
    d->Kraj->SetAsVariant(QString::fromUtf8(kraj));
    Tick(d->FormaOpodatSkala);
    Tick(d->Progresja);
  };
  progresja("Austria");
  progresja("Czechy");
  ASSERT_EQ(Wpisy(kdPod).size(), 1u);
  // A deletion gives every foreign item's country an entry...
  Dzial()->DeleteAt(2);
  // Czechy, the item at index 2, is gone. Austria now has an entry although its method is
  // progressive, because after a deletion the entries follow all foreign items and not just the
  // proportional ones.
  EXPECT_EQ(Wpisy(kdPod), (std::vector<TWpis>{{"Niemcy", -1, -1}, {"Austria", -1, -1}}));
  // ... and takes those of countries no foreign item has.
  Dzial()->DeleteAt(1);
  EXPECT_EQ(Wpisy(kdPod), (std::vector<TWpis>{{"Niemcy", -1, -1}}));
  // The two deletions by index gave no reminder. The deletion through the item's interface below
  // does, so the two routes are not interchangeable.
  EXPECT_TRUE(DG().Przypomnienia.empty());
  // A foreign item deleted through its interface reminds of the tax.
  TIntf<IZezNode> first(Dzial()->Item(0));
  first->Delete();
  first.reset();
  ASSERT_EQ(DG().Przypomnienia.size(), 1u);
  EXPECT_EQ(DG().Przypomnienia[0].second, kdPod);
  EXPECT_EQ(Dzial()->ItemCount(), 0);
}

// --- the boxes ---------------------------------------------------------------------------------------------

TEST_F(PodatekTest, AnEntryOfAScaleAndAFlatRateCountryWritesBothAnnexesButPolandNone) {
  TFakeConversion conversion;
  Attach(rrPodatnika);
  Proporcjonalna(kdPod, "Niemcy");
  Proporcjonalna(kdPod, "Niemcy", true);
  // Both business items share this one entry, which is why it can carry a scale amount and a
  // flat-rate amount side by side.
  TPodatekZaplaconyZaGranicaItem* e = Wpis(kdPod, "niemcy");
  e->PodatekSkala->SetAsVariant(Zl(50));
  e->PodatekLiniowka->SetAsVariant(Zl(60));
  const std::vector<TFormularz*> zg36 = Zalaczniki<THPITZG>(Skala(kdPod), kdPod);
  const std::vector<TFormularz*> zg36l = Zalaczniki<THPITZG>(Liniowy(kdPod), kdPod);
  ASSERT_EQ(zg36.size(), 1u);
  ASSERT_EQ(zg36l.size(), 1u);
  EXPECT_EQ(KwotaBoxu(zg36[0], kSkala), Z(50));
  // The annex of the PIT-36 must not repeat the flat-rate tax, or the same amount would be
  // declared in two returns.
  EXPECT_EQ(KwotaBoxu(zg36[0], kLiniowka), KwotaPola());
  EXPECT_EQ(KwotaBoxu(zg36l[0], kLiniowka), Z(60));
  EXPECT_EQ(TekstBoxu(zg36l[0], "Panstwo"), QStringLiteral("Niemcy"));
  // An entry of Poland is kept but written nowhere.
  {
    zwk::TProcessingGuard guard(Podatek());
    Podatek()->Wezel(kdPod)->DodajKraj(QStringLiteral("Polska"))->PodatekSkala->SetAsVariant(Zl(5));
  }
  // Changing 50 to 51 outside the guard makes the topic go through its entries again, now with
  // Poland among them. The Polish entry survives without a business item because it holds an
  // amount.
  e->PodatekSkala->SetAsVariant(Zl(51));
  ASSERT_NE(Wpis(kdPod, "polska"), nullptr);
  for (TFormularz* f : Zalaczniki<THPITZG>(Skala(kdPod), kdPod)) EXPECT_NE(TekstBoxu(f, "Panstwo"), QStringLiteral("Polska"));
}

TEST_F(PodatekTest, TwoAnnexesOfOneCountryAreRebuiltIntoOneEntryHoldingTheSum) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  // Holds the interfaces of both annexes until the end of the test, past the attach that reads
  // them.
  std::vector<TIntf<IDataTransferForm>> refs;
  for (int i = 0; i < 2; ++i) {
    // The annexes belong to the spouse but hang on the taxpayer's joint return, so the entry must
    // appear under the spouse and not under the owner of the return.
    refs.emplace_back(ref->GetDataTransferPITZG(kogo_malzonka, i, true));
    TFormularz* f = dynamic_cast<TDataTransferForm*>(refs.back().get())->Form();
    zwk::Pole(f, "Panstwo")->SetAsText(i == 0 ? QStringLiteral("Norwegia") : QStringLiteral("norwegia"));
    dynamic_cast<TPFKwotowe*>(zwk::Pole(f, kSkala))->SetValue(koltar::testing::Zl(i == 0 ? 11 : 22));
  }
  Attach(set);
  // 11 + 22 = 33. The two spellings count as one country, and the spelling of the first annex is
  // kept.
  EXPECT_EQ(Wpisy(kdMal), (std::vector<TWpis>{{"Norwegia", 33, -1}}));
  EXPECT_EQ(Podatek()->Wezel(kdPod), nullptr);
}

TEST_F(PodatekTest, AReopenedProportionalBusinessGetsItsCountrysEntryWithoutAnyTaxOnItsAnnex) {
  // A PIT-36 whose PIT/B holds foreign business income: the proportional
  // method, no tax paid abroad typed yet.
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferForm> bRef(ref->GetDataTransferPITB(kogo_podatnika, 0, true));
  TFormNode* dg = Czesc(dynamic_cast<TDataTransferForm*>(bRef.get())->Form(),
                        QStringLiteral("PITB_DaneDotyczaceDzialalnosciGospodarczej1"));
  dynamic_cast<TPFKwotowe*>(zwk::Pole(dg, "PITB_PrzychDG.PITB_ppZagrPrzychDG"))->SetValue(koltar::testing::Zl(300));
  zwk::Pole(dg, "PITB_PrzychDG.PITB_ppZagrKraj")->SetAsText(QStringLiteral("Francja"));
  Attach(set);
  ASSERT_EQ(Dzial()->ItemCount(), 1);
  // No method was stored by the test. The foreign income on the PIT/B alone makes the rebuilt item
  // a proportional one, and that in turn calls for the entry.
  ASSERT_TRUE(Dzial()->Item(0)->Proporcja->Value());
  EXPECT_EQ(Wpisy(kdPod), (std::vector<TWpis>{{"Francja", -1, -1}}));
  // Later edits keep it, and the tax typed into it reaches the annex.
  Dzial()->Item(0)->Przychod->SetAsVariant(Zl(400));
  ASSERT_EQ(Wpisy(kdPod), (std::vector<TWpis>{{"Francja", -1, -1}}));
  Wpis(kdPod, "Francja")->PodatekSkala->SetAsVariant(Zl(20));
  // Becomes true only if a single annex carries both the country and the 20, so a match spread
  // over two annexes does not count.
  bool francja = false;
  for (TFormularz* f : Zalaczniki<THPITZG>(Skala(kdPod), kdPod)) {
    francja = francja || (TekstBoxu(f, "Panstwo") == QStringLiteral("Francja") && KwotaBoxu(f, kSkala) == Z(20));
  }
  EXPECT_TRUE(francja);
}

// --- votes ---------------------------------------------------------------------------------------------------

struct VoteCase {
  const char* name;
  // malWpis gives the entry to the spouse instead of the taxpayer, and liniowka adds a flat-rate
  // amount to it. Without liniowka the entry stays empty.
  bool malWpis, liniowka;
  TEnumRodzajRozliczenia in, out;
};

class PodatekVoteTest : public PodatekTest, public ::testing::WithParamInterface<VoteCase> {};

TEST_P(PodatekVoteTest, ASpousesEntryVotesJointAndAFlatRateAmountSeparate) {
  const VoteCase& c = GetParam();
  Attach(rrMalzonkowOsobno);
  {
    zwk::TProcessingGuard guard(Podatek());
    // The entry is made directly, without a business item, so that the vote depends on this
    // topic's data alone.
    TPodatekZaplaconyZaGranicaItem* e = Podatek()->ZnajdzLubDodaj(c.malWpis ? kdMal : kdPod, QStringLiteral("Litwa"));
    if (c.liniowka) e->PodatekLiniowka->SetAsVariant(Zl(3));
  }
  EXPECT_EQ(Podatek()->RequiredRodzajRozliczenia(c.in), c.out);
}

// A spouse's entry, even an empty one, turns individual filing into joint but accepts separate. A
// flat-rate amount is stronger and splits a joint filing. For the taxpayer it also turns
// single-parent filing into individual, while an empty entry of the taxpayer changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PodatekVoteTest,
    ::testing::Values(VoteCase{"SpouseJoint", true, false, rroPodatnika, rroMalzonkowRazem},
                      VoteCase{"SpouseKeepsSeparate", true, false, rroMalzonkowOsobno, rroMalzonkowOsobno},
                      VoteCase{"SpouseFlatRateSeparate", true, true, rroMalzonkowRazem, rroMalzonkowOsobno},
                      VoteCase{"TaxpayerKeeps", false, false, rroMalzonkowRazem, rroMalzonkowRazem},
                      VoteCase{"TaxpayerFlatRateLeavesJoint", false, true, rroMalzonkowRazem, rroMalzonkowOsobno},
                      VoteCase{"TaxpayerFlatRateLeavesSingleParent", false, true, rroOsobySamotnieWychowujacejDziecko,
                               rroPodatnika}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PodatekTest, APIT36AmountVotesPIT36ForItsPersonOnly) {
  Attach(rrMalzonkowOsobno);
  // Unlike in the vote test above, the guard stays in force to the end, so the votes are asked for
  // while it is held.
  zwk::TProcessingGuard guard(Podatek());
  TPodatekZaplaconyZaGranicaItem* e = Podatek()->ZnajdzLubDodaj(kdMal, QStringLiteral("Litwa"));
  // An empty entry does not force the PIT-36. Only the amount typed next does, and only for the
  // person who has it.
  EXPECT_EQ(Podatek()->RequiredSkalaType(kdMal, rp_PIT37), rp_PIT37);
  e->PodatekSkala->SetAsVariant(Zl(3));
  EXPECT_EQ(Podatek()->RequiredSkalaType(kdMal, rp_PIT37), rp_PIT36);
  EXPECT_EQ(Podatek()->RequiredSkalaType(kdPod, rp_PIT37), rp_PIT37);
}

// Every path in the topic's list has to resolve on a real annex. A renamed form member shows up
// here by its path.
TEST_F(PodatekTest, EveryMemberPathOfTheTopicNamesABoxOfTheRealPITZG) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferForm> zgRef(ref->GetDataTransferPITZG(kogo_podatnika, 0, true));
  TFormularz* zg = dynamic_cast<TDataTransferForm*>(zgRef.get())->Form();
  for (const QString& p : TPodatekZaplaconyZaGranicaCol::SciezkiPITZG()) {
    EXPECT_NE(zwk::Pole(zg, p), nullptr) << p.toStdString();
  }
}

}  // namespace uZwkPodatekZaplaconyZaGranica_test
