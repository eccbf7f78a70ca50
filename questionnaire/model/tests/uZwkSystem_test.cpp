// The model root over settlements of the real forms: its topics, the change
// cycle with the settlement-kind decision, the information forms added
// through the questionnaire.

#include "questionnaire/model/tests/ZwkRootTesting.h"

#include "transfer/DataTransferInterfaces.h"

#include <QStringList>

namespace uZwkSystem_test {

namespace {

using namespace zwk_test;

// --- the topics ----------------------------------------------------------------------------------------

TEST_F(RootTest, TheRootMakesItsThirtyNineChildrenInOrderAndRereadsThemInTheUpdateOrder) {
  Attach(rrPodatnika);
  QStringList ids;
  for (TSysNode* c : root->Childs()) {
    // Children that are not a TZezNode would be skipped here. A node without a TextId still adds
    // an empty string, so the list keeps its positions and the four "" entries below stand for
    // nameless topics.
    if (auto* n = dynamic_cast<TZezNode*>(c)) ids << n->TextId();
  }
  const QStringList expected = {
      "FormInfo", "Dane identyfikacyjne", "ZP: DG (zasady ogolne)", "ZP: DG (ryczalt)", "", "ZP: Stosunek pracy",
      "ZP: Emerytura", "ZP: Dzialalnosc osobista", "ZP: Prawa autorskie", "ZP: DSPR (skala)", "ZP: DSPR (liniowy)",
      "ZP: Odplatne zbycie rzeczy Art.10", "ZP: Inne źródła", "ZP: Najem (skala)", "ZP: Najem (ryczałt)",
      "ZP: Sprzedaż przetworzonych produktów roślinnych i zwierzęcych", "ZP: Zrodła PIT-38", "ZP: Zrodła PIT-39",
      "Zaliczki (skala)", "Zalczki (PIT-36L)", "Zaliczki (PIT-38)", "Zaliczki (PIT-39)", "Zaliczki (PIT-28)", "",
      "Składki ZUS", "ODL: Ulga na dzieci", "ODL: Darowizny", "ODL: Rehabilitacja", "ODL: Internet",
      "ODL: Nowe technologie", "ODL: IKZE", "ODL: Wyszkolenie uczniów", "ODL: Składki społeczne gosp.",
      "ODL: Ulga abolicyjna", "ODL: Inne odliczenia od dochodu", "ODL: Inne odliczenia od podatku", "",
      "ODL: Zwrot nienależnie pobranych świadczeń", ""};
  // The lists are compared position by position, so a topic that is inserted, dropped or moved
  // fails here even when its name is right. Whoever adds a topic has to extend this list and the
  // count of 38 below.
  EXPECT_EQ(ids, expected);
  // Every child but FormInfo is reread, identification data last.
  ASSERT_EQ(root->UpdateOrder().size(), 38u);
  // Only the two ends of the update order are pinned, and they differ from the order of creation:
  // identification data is the second child but is reread last, while the child relief stands far
  // down the list and is reread first.
  EXPECT_EQ(root->UpdateOrder().back()->TextId(), QStringLiteral("Dane identyfikacyjne"));
  EXPECT_EQ(root->UpdateOrder().front()->TextId(), QStringLiteral("ODL: Ulga na dzieci"));
  // The interfaces are found by identifier; the spouse collection has none.
  EXPECT_EQ(root->FindInterface(ZeznawikIID::IZeznawik), static_cast<IInterface*>(rootIntf.get()));
  EXPECT_NE(Praca()->FindInterface(ZeznawikIID::IStosunekPracyCol), nullptr);
  EXPECT_NE(Zaliczki()->FindInterface(ZeznawikIID::IZaliczkiSkalaCol), nullptr);
  EXPECT_EQ(rootIntf->GetPodatnicy(), nullptr);
}

// The test fills several income topics and the advances, then drops its references to the root. It
// passes only if the teardown survives items that refer to each other across collections and if
// the return made for the taxpayer goes with the root.
TEST_F(RootTest, TheRootDiesWithItsLastReferenceAndReleasesTheFormsItMade) {
  Attach(rrPodatnika);
  rootIntf->GetStosunekPracy()->AddPolska(kdPod)->GetPrzychod()->SetAsVariant(Zl(1000));
  ASSERT_NE(PIT(kogo_podatnika), nullptr);
  // Every income item whose removal takes its advance out of the advances
  // item, with that item made after them: the root frees its collections
  // last first, so the advances are gone before these items go.
  rootIntf->GetStosunekPracy()->AddZagranica(kdPod);
  rootIntf->GetEmerytura()->AddPolska(kdPod)->GetPrzychod()->SetAsVariant(Zl(500));
  rootIntf->GetPrawaAutorskie()->AddPolska(kdPod);
  rootIntf->GetInneZrodla()->AddPolska(kdPod);
  Zaliczki()->Add(kdPod)->GetStosunekPracy()->GetZaliczka()->SetAsVariant(Zl(15));
  // Without an item in the advances, the teardown below would never meet the case described above,
  // and the test would pass without having tried it.
  ASSERT_GT(Zaliczki()->ItemCount(), 0);
  // The fixture's root is cleared before the interface is released, so nothing in the test can
  // reach the model through it afterwards.
  root = nullptr;
  rootIntf.reset();
  // Nothing holds the return the questionnaire made any more.
  EXPECT_EQ(PIT(kogo_podatnika), nullptr);
}

// --- the settlement-kind decision ----------------------------------------------------------------------

struct KindCase {
  // Becomes the suffix of the generated test name, so it must be unique among the rows and made of
  // letters, digits or underscores.
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  bool pit16a;         // a PIT-16A of the taxpayer in the set
  TKogoDane kogo;      // whose employment item is added
  int answer;          // the scripted answer (-1: none asked)
  int asked;           // questions expected
  const char* text;    // the question's text
  // The options the question must offer, separate and joint. They are compared only when asked is
  // not 0, so rows without a question leave them false.
  bool osobne, wspolne;
  bool added;          // the item stays
  // The settlement kind once the add is over. For a refused change it equals kind.
  TDataTransfer_RodzajRozliczenia after;
};

// One run for each KindCase row. The fixture attaches nothing by itself, because the row decides
// what the settlement contains before the root sees it.
class KindTest : public RootTest, public ::testing::WithParamInterface<KindCase> {};

// Each row builds a settlement of a given kind, adds one domestic employment item for a person and
// compares what was asked, whether the item stayed and which kind the settlement ended with. A row
// with no question must go through without a scripted answer.
TEST_P(KindTest, TheRequiredKindIsAskedForWithItsTextAndOptionsAndTheAnswerDecides) {
  const KindCase& c = GetParam();
  // Nothing below takes this object as an argument: it works by existing, so it has to stay in
  // scope for as long as an add may convert the settlement.
  TFakeConversion conversion;
  set = TIntf<IDataTransferSet>(new TDataTransferSet(c.kind));
  TIntf<IDataTransferPIT16A> pit16a;
  // Added before the root is attached, so that the first cycle already finds the form in the
  // settlement.
  if (c.pit16a) pit16a = set->GetPIT16A(kogo_podatnika, true);
  // Attaching runs a cycle that may ask already (and is refused).
  Attach(set);
  // Questions are counted from here on. If attaching has asked once, before is 1, the add brings
  // the size to 2 and the difference compared with asked is 1.
  const std::size_t before = Dialogs().Convert.size();
  // The answer is queued only after Attach, otherwise a question asked while attaching would use
  // it up and the add would find none.
  if (c.answer >= 0) Dialogs().Answers.push_back(static_cast<TConvertRozliczenieDialog>(c.answer));
  TIntf<IStosunekPracy> item = rootIntf->GetStosunekPracy()->AddPolska(c.kogo);
  // This has to stop the test on a mismatch, because back() below must not be called on an empty
  // list.
  ASSERT_EQ(static_cast<int>(Dialogs().Convert.size() - before), c.asked);
  if (c.asked) {
    EXPECT_EQ(Dialogs().Convert.back().Text, QString::fromUtf8(c.text));
    EXPECT_EQ(Dialogs().Convert.back().Osobne, c.osobne);
    EXPECT_EQ(Dialogs().Convert.back().Wspolne, c.wspolne);
  }
  // A refused add shows in two ways, a null item returned and an empty collection, and both are
  // checked.
  EXPECT_EQ(item != nullptr, c.added);
  EXPECT_EQ(Praca()->ItemCount(), c.added ? 1 : 0);
  EXPECT_EQ(Rodzaj(), c.after);
}

// SpouseOnIndividualJoint, for example, starts from an individual settlement, adds an item for the
// spouse, gets one question offering both kinds, answers joint and ends with the item kept in a
// joint settlement. The same start with crdAnuluj loses the item and stays individual.
INSTANTIATE_TEST_SUITE_P(
    Cases, KindTest,
    ::testing::Values(
        // Separate filing is never converted by the questionnaire.
        KindCase{"SeparateNeverAsks", rrMalzonkowOsobno, false, kdMal, -1, 0, "", false, false, true,
                 rrMalzonkowOsobno},
        KindCase{"SeparateWithPIT16A", rrMalzonkowOsobno, true, kdPod, -1, 0, "", false, false, true,
                 rrMalzonkowOsobno},
        // A PIT-16A in a joint settlement (refused by the calculation set,
        // kept by its getter) leaves only separate filing to choose.
        KindCase{"JointWithPIT16AGoesSeparate", rrMalzonkowRazem, true, kdPod, crdOsobne, 1,
                 "Wymagana jest konwersja na rozliczenie MAŁŻONKÓW OSOBNO.", true, false, true, rrMalzonkowOsobno},
        KindCase{"SpouseOnIndividualRefused", rrPodatnika, false, kdMal, crdAnuluj, 1,
                 "Wymagana jest konwersja na rozliczenie MAŁŻONKÓW RAZEM lub MAŁŻONKÓW OSOBNO.", true, true, false,
                 rrPodatnika},
        KindCase{"SpouseOnIndividualJoint", rrPodatnika, false, kdMal, crdWspolne, 1,
                 "Wymagana jest konwersja na rozliczenie MAŁŻONKÓW RAZEM lub MAŁŻONKÓW OSOBNO.", true, true, true,
                 rrMalzonkowRazem},
        KindCase{"SpouseOnIndividualSeparate", rrPodatnika, false, kdMal, crdOsobne, 1,
                 "Wymagana jest konwersja na rozliczenie MAŁŻONKÓW RAZEM lub MAŁŻONKÓW OSOBNO.", true, true, true,
                 rrMalzonkowOsobno},
        KindCase{"TaxpayerOnIndividualAsksNothing", rrPodatnika, false, kdPod, -1, 0, "", false, false, true,
                 rrPodatnika}),
    [](const auto& info) { return std::string(info.param.name); });

// A cancelled question must leave the model as it was before the add, with the older item, its
// return and the settlement kind all in place. The checks therefore look at the forms as well as
// at the collection.
TEST_F(RootTest, ARefusedQuestionTakesTheNewItemBackAndTouchesNoForm) {
  Attach(rrPodatnika);
  TIntf<IStosunekPracy> pod = rootIntf->GetStosunekPracy()->AddPolska(kdPod);
  pod->GetPrzychod()->SetAsVariant(Zl(1000));
  TPITSkala* pit = PIT(kogo_podatnika);
  ASSERT_NE(pit, nullptr);
  // Taken before the refused add, so a form left behind by it or lost with it changes the count.
  const int forms = set->FormCount();
  // A foreign item of the spouse needs joint filing; the user cancels.
  Dialogs().Answers.push_back(crdAnuluj);
  EXPECT_EQ(rootIntf->GetStosunekPracy()->AddZagranica(kdMal), nullptr);
  EXPECT_EQ(Dialogs().Convert.size(), 1u);
  EXPECT_EQ(Praca()->ItemCount(), 1);
  // The questionnaire's own forms are rewritten by the cycle of the
  // removal: as they were.
  EXPECT_EQ(set->FormCount(), forms);
  ASSERT_NE(PIT(kogo_podatnika), nullptr);
  EXPECT_TRUE(PIT(kogo_podatnika)->JestPIT37());
  // The amount is read from the form itself, which shows that the return still carries the older
  // item's 1000 and does not merely exist.
  EXPECT_EQ(Amount(Box(PIT(kogo_podatnika), "DochodyStosunekPracy", kdPod,
                       "PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj")),
            koltar::testing::Zl(1000));
  // With false the getter only looks for a form, so this check cannot itself create the spouse's
  // return that it expects to be absent.
  EXPECT_EQ(set->GetPITSkala(kogo_malzonka, false, rp_Default), nullptr);
  EXPECT_EQ(Rodzaj(), rrPodatnika);
  // The refusal must also finish the change cycle: no field may remain noted as the one being
  // modified.
  EXPECT_EQ(root->GetModifiedField(), nullptr);
}

// Here the user agrees to joint filing, but the conversion delivers no settlement. The outcome has
// to equal a refusal: null from the add, the old settlement still attached and the older item
// written to its return.
TEST_F(RootTest, AConversionThatGivesNoSettlementKeepsTheAttachedOneAndRefusesTheChange) {
  TFakeConversion conversion;
  conversion.Fail = true;
  Attach(rrPodatnika);
  TIntf<IStosunekPracy> pod = rootIntf->GetStosunekPracy()->AddPolska(kdPod);
  pod->GetPrzychod()->SetAsVariant(Zl(500));
  // This reference keeps the old settlement alive, so the later pointer comparison cannot be
  // fooled by a new settlement placed at the same address.
  const TIntf<IDataTransferSet> before = rootIntf->GetZestaw();
  Dialogs().Answers.push_back(crdWspolne);
  EXPECT_EQ(rootIntf->GetStosunekPracy()->AddPolska(kdMal), nullptr);
  Pump();
  EXPECT_EQ(rootIntf->GetZestaw(), before);
  EXPECT_EQ(Rodzaj(), rrPodatnika);
  // The wanted kind must be back at individual as well. The joint filing chosen in the answer may
  // not linger as a target that the settlement never reached.
  EXPECT_EQ(root->TargetRR(), rroPodatnika);
  EXPECT_EQ(Praca()->ItemCount(), 1);
  // The taxpayer's return is written again from the answers.
  EXPECT_EQ(Amount(Box(PIT(kogo_podatnika), "DochodyStosunekPracy", kdPod,
                       "PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj")),
            koltar::testing::Zl(500));
}

TEST_F(RootTest, AttachingRebuildsTheAnswersAndThenRunsTheCycle) {
  // A PIT-36 with a PIT/ZG whose country is Poland: the message comes from
  // the cycle's check pass, which runs only after the rebuild.
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferPITZG> zg = pit->GetDataTransferPITZG(kogo_podatnika, 0, true);
  TFormularz* f = dynamic_cast<TDataTransferForm*>(zg.get())->Form();
  // The country is entered with blanks on both sides, and the message about Poland is still
  // expected at the end of the test.
  zwk::Pole(f, "Panstwo")->SetAsText(QStringLiteral(" POLSKA "));
  // This amount on the PIT/ZG is what the rebuild turns into an employment item. It comes back
  // below as a foreign item with Przychod 100 and Progresja set.
  dynamic_cast<TPFKwotowe*>(zwk::Pole(f, "PIT36.StosunekPracy.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PrzychSP"))
      ->SetValue(koltar::testing::Zl(100));
  // The forms have to be complete by now, since the answers are rebuilt from them during this
  // call.
  Attach(set);
  ASSERT_EQ(Praca()->ItemCount(), 1);
  auto* item = dynamic_cast<TStosunekPracyZagranica*>(Praca()->Item(0));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->Progresja->Value());
  EXPECT_EQ(Kw(item->Przychod->AsVariant()), Kw(100));
  EXPECT_TRUE(item->Kraj->UserMessageCls()->HasText(zwk::KomunikatKrajPolska()));
  // Both flags have to be down again once Attach returns; one still set would mean that the
  // rebuild or the node updates had not been closed.
  EXPECT_FALSE(root->Reconstruction());
  EXPECT_FALSE(root->InNodeUpdating());
}

// The type of the scale return follows the answers and also the data already on the form. The test
// walks it from an empty PIT-36 to PIT-37, back to PIT-36 through a foreign item, and then removes
// that item while a PIT-36 amount stays behind.
TEST_F(RootTest, AnExistingPIT36WithDataStaysAPIT36) {
  set = TIntf<IDataTransferSet>(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  Attach(set);
  // No PIT-36 data: a domestic item makes it a PIT-37.
  TIntf<IStosunekPracy> item = rootIntf->GetStosunekPracy()->AddPolska(kdPod);
  item->GetPrzychod()->SetAsVariant(Zl(100));
  EXPECT_TRUE(PIT(kogo_podatnika)->JestPIT37());
  // A foreign item makes it PIT-36; the PIT-36-only data then keep it one
  // after the foreign item is gone.
  rootIntf->GetStosunekPracy()->AddZagranica(kdPod)->GetPrzychod()->SetAsVariant(Zl(10));
  ASSERT_TRUE(PIT(kogo_podatnika)->JestWybranyPIT36());
  auto* obnizka = dynamic_cast<TPFKwotowe*>(zwk::Wiersz(PIT(kogo_podatnika), "OdliczeniaOdDochoduMalzonkow", kdPod)
                                                ->FindDescendantMember(QStringLiteral("PIT36_DodatkowaObnizkaDochod")));
  ASSERT_NE(obnizka, nullptr);
  // Written straight into the form and not through an answer, so no item of the questionnaire
  // accounts for it when the type is decided.
  obnizka->SetValue(koltar::testing::Zl(7));
  // Index 1 is the foreign item and index 0 the domestic one, which alone led to a PIT-37 earlier
  // in this test.
  Praca()->DeleteAt(1);
  EXPECT_TRUE(PIT(kogo_podatnika)->JestWybranyPIT36());
  // The vote is asked with PIT-37 as the proposal and must still come back as PIT-36, because of
  // the amount on the form.
  EXPECT_EQ(root->RequiredSkalaType(kdPod, rp_PIT37), rp_PIT36);
}

// --- information forms ---------------------------------------------------------------------------------

struct SpouseFormCase {
  const char* name;
  // Cast to TConvertRozliczenieDialog. Each row needs one, since the spouse's form leads to
  // exactly one question in each of them.
  int answer;
  // Makes the fake conversion deliver no settlement, even though the answer asks for one.
  bool fail;
  // Expected both as the result of DodajPIT11 and as the presence of the form in the attached
  // settlement.
  bool added;
  TDataTransfer_RodzajRozliczenia after;
};

class SpouseFormTest : public RootTest, public ::testing::WithParamInterface<SpouseFormCase> {};

// An information form of the spouse does not fit an individual settlement, so the add depends on
// the answer and on the conversion that follows. When either fails, the same settlement object
// must remain attached, with the taxpayer's return still in it.
TEST_P(SpouseFormTest, ASpousesPIT11OnAnIndividualSettlementAsksFirst) {
  const SpouseFormCase& c = GetParam();
  TFakeConversion conversion;
  conversion.Fail = c.fail;
  Attach(rrPodatnika);
  // A return the questionnaire made stays unless a conversion happens.
  rootIntf->GetStosunekPracy()->AddPolska(kdPod)->GetPrzychod()->SetAsVariant(Zl(100));
  const TIntf<IDataTransferSet> before = rootIntf->GetZestaw();
  Dialogs().Answers.push_back(static_cast<TConvertRozliczenieDialog>(c.answer));
  EXPECT_EQ(rootIntf->DodajPIT11(kogo_malzonka), c.added);
  ASSERT_EQ(Dialogs().Convert.size(), 1u);
  EXPECT_TRUE(Dialogs().Convert[0].Osobne);
  EXPECT_TRUE(Dialogs().Convert[0].Wspolne);
  EXPECT_EQ(Rodzaj(), c.after);
  // The form is looked up in the settlement attached now, because a conversion may have replaced
  // the one the test started with.
  EXPECT_EQ(rootIntf->GetZestaw()->GetPIT11(kogo_malzonka, 0, false) != nullptr, c.added);
  if (!c.added) {
    EXPECT_EQ(rootIntf->GetZestaw(), before);
    EXPECT_NE(PIT(kogo_podatnika), nullptr);
  }
}

// Plain Ok names no filing kind and therefore counts as a refusal, just like cancel. Only the
// joint and separate answers add the form, and the joint one fails too when the conversion does.
INSTANTIATE_TEST_SUITE_P(Answers, SpouseFormTest,
                         ::testing::Values(SpouseFormCase{"Refused", crdAnuluj, false, false, rrPodatnika},
                                           SpouseFormCase{"Ok", crdOk, false, false, rrPodatnika},
                                           SpouseFormCase{"Joint", crdWspolne, false, true, rrMalzonkowRazem},
                                           SpouseFormCase{"Separate", crdOsobne, false, true, rrMalzonkowOsobno},
                                           SpouseFormCase{"ConversionFails", crdWspolne, true, false,
                                                          rrPodatnika}),
                         [](const auto& info) { return std::string(info.param.name); });

// Forms added by request belong to the settlement and must survive the cycle that frees the
// questionnaire's own forms. Only the explicit Usun calls at the end take them away.
TEST_F(RootTest, InformationFormsAddedThroughTheQuestionnaireOutliveItsReleases) {
  Attach(rrPodatnika);
  EXPECT_TRUE(rootIntf->DodajPIT11(kogo_podatnika));
  EXPECT_TRUE(rootIntf->DodajPIT11(kogo_podatnika));
  // Indexes count from 0: the two adds above made PIT-11 number 0 and 1, so a PIT/R can go to 1,
  // while 2 names no PIT-11 and gives false.
  EXPECT_TRUE(rootIntf->DodajPITRdoPIT11(kogo_podatnika, 1));
  EXPECT_FALSE(rootIntf->DodajPITRdoPIT11(kogo_podatnika, 2));
  EXPECT_TRUE(rootIntf->DodajPIT8C(kogo_podatnika));
  // A change runs the cycle that releases what the questionnaire made.
  rootIntf->GetStosunekPracy()->AddPolska(kdPod)->GetPrzychod()->SetAsVariant(Zl(1));
  EXPECT_NE(set->GetPIT11(kogo_podatnika, 1, false), nullptr);
  EXPECT_NE(set->GetPIT8C(kogo_podatnika, 0, false), nullptr);
  THolder* pit11 = root->Holder()->FHolder<THPIT11>(kdPod, false, 1);
  ASSERT_NE(pit11, nullptr);
  EXPECT_NE(pit11->FHolder<THPITR>(kdPod, false, 0), nullptr);
  rootIntf->UsunPITRzPIT11(kogo_podatnika, 1);
  // The PIT-11 holder fetched earlier is still used here, so removing the PIT/R must leave the
  // PIT-11 it was attached to in place.
  EXPECT_EQ(pit11->FHolder<THPITR>(kdPod, false, 0), nullptr);
  rootIntf->UsunPIT11(kogo_podatnika, 0);
  rootIntf->UsunPIT8C(kogo_podatnika, 0);
  // Two PIT-11 forms less one leave a single form at index 0, so index 1 has to be empty.
  EXPECT_EQ(set->GetPIT11(kogo_podatnika, 1, false), nullptr);
  EXPECT_EQ(set->GetPIT8C(kogo_podatnika, 0, false), nullptr);
}

TEST_F(RootTest, AnAddThatGetsNoFormAnswersFalse) {
  Attach(rrPodatnika);
  // With the settlement released there is nowhere to put a form, and the adds must report that
  // through their result.
  rootIntf->ReleseZestaw();
  EXPECT_FALSE(rootIntf->DodajPIT11(kogo_podatnika));
  EXPECT_FALSE(rootIntf->DodajPIT40A11A(kogo_podatnika));
}

// Only the spouse has employment income here, so one advance is made for her and none for the
// taxpayer. The second call finds hers in place and must not add another.
TEST_F(RootTest, AdvancesAreGeneratedForEveryPersonWithScaleIncomeOnce) {
  TFakeConversion conversion;
  Attach(rrMalzonkowRazem);
  rootIntf->GetStosunekPracy()->AddPolska(kdMal)->GetPrzychod()->SetAsVariant(Zl(100));
  rootIntf->WygenerujZaliczki();
  rootIntf->WygenerujZaliczki();
  EXPECT_EQ(Zaliczki()->ItemCount(), 1);
  EXPECT_TRUE(Zaliczki()->Exist(kdMal));
  EXPECT_FALSE(Zaliczki()->Exist(kdPod));
}

}  // namespace

namespace {

using zwk_test::RootTest;

struct PIT40ACase {
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  bool spouse;  // the spouse has such a PIT-40A too
  // The word put into each expected message, in the order in which the messages must appear. An
  // empty list means that the root may carry none.
  QStringList messages;
};

class PIT40ATest : public RootTest, public ::testing::WithParamInterface<PIT40ACase> {
 protected:
  // Adds a PIT-40A for the person and marks its PIT-11A part as struck out. It returns void
  // because ASSERT macros need that, and a failed one leaves only this helper, not the calling
  // test.
  void StruckOutPIT40A(TKogoDanePIT pKogo) {
    ASSERT_TRUE(rootIntf->DodajPIT40A11A(pKogo));
    THolder* h = root->Holder()->FHolder<THPIT40A11A>(THolder::Convert(pKogo), false, 0);
    ASSERT_NE(h, nullptr);
    auto* s = dynamic_cast<TPoleFormularza*>(h->Form()->FindDescendantMember(QStringLiteral("SkresleniePIT11A")));
    ASSERT_NE(s, nullptr);
    // Set directly on the form, which is why the test calls Update() afterwards to have the
    // messages worked out with the box ticked.
    s->SetAsVariant(QVariant(true));
  }
};

TEST_P(PIT40ATest, APIT40AWithItsPIT11APartStruckOutAndNothingElseIsPointedOut) {
  const PIT40ACase& c = GetParam();
  Attach(c.kind);
  StruckOutPIT40A(kogo_podatnika);
  if (c.spouse) StruckOutPIT40A(kogo_malzonka);
  rootIntf->Update();
  QStringList texts;
  // All messages of the root are collected and compared as one list, so an extra message or a
  // different order fails too.
  for (int i = 0; i < root->UserMessageCls()->GetItemCount(); ++i) texts << root->UserMessageCls()->Item(i)->GetText();
  QStringList expected;
  for (const QString& slowo : c.messages) {
    // The person's word goes in twice, after "PIT-40A" and after "PIT-OP".
    expected << QStringLiteral("Utworzono tylko PIT-40A ") + slowo +
                    QStringLiteral(". Jeśli będziesz składał PIT-OP a nie PIT-37/PIT-36, to usuń ten PIT-40A a na "
                                   "zakładce \"Rozliczenie\" dodaj PIT-OP ") +
                    slowo + QStringLiteral(".");
  }
  EXPECT_EQ(texts, expected);
}

// In joint filing one such form is not enough: the taxpayer's alone gives no message, and both
// spouses' forms give two, his first. In individual and separate filing the taxpayer's own form is
// enough.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PIT40ATest,
    ::testing::Values(PIT40ACase{"Individual", rrPodatnika, false, {QStringLiteral("podatnika")}},
                      PIT40ACase{"JointOnlyTaxpayer", rrMalzonkowRazem, false, {}},
                      PIT40ACase{"JointBoth", rrMalzonkowRazem, true,
                                 {QStringLiteral("podatnika"), QString::fromUtf8("małżonka")}},
                      PIT40ACase{"SeparateOnlyTaxpayer", rrMalzonkowOsobno, false, {QStringLiteral("podatnika")}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace uZwkSystem_test
