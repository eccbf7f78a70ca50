// PIT/TP: the one-annex lists, the transaction rows, the questions and their
// rules.

#include "forms/pittp/uPITTP.h"

#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36l/uPIT36L.h"
#include "forms/pit36/tests/PIT36Fixture.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "testing/NodeTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace uPITTP_test {

using namespace pit36_test;
using koltar::testing::HasMessageAt;
using koltar::testing::HasNoMessagesAt;
using koltar::testing::MessagesAt;
using ::testing::ElementsAre;

namespace {

// Decodes the expected Polish texts as UTF-8, the same way the messages of the annex are made.
QString U(const char* s) { return QString::fromUtf8(s); }

// A PIT-36 of the taxpayer with a PIT/TP, every error checked.
class PITTPTest : public ::testing::Test {
 protected:
  // The all-errors mode is on from the start, because the messages about missing answers depend on
  // it. The annex is added through the list of the PIT-36, and the last recalculation runs its
  // checks, so a test may read messages at once.
  void SetUp() override {
    f.set->SetCheckAllErrors(true);
    f.UstawRodzaj(false);
    tp = dynamic_cast<TPITTP*>(f.skala->PITyTP->GetPITyTP(1)->AddPITTP());
    ASSERT_NE(tp, nullptr);
    f.Przelicz();
  }
  // Ticks one of the two options and recalculates, so the messages are up to date on return. The
  // cast gives both branches of the conditional one common pointer type. Passing false answers
  // "nie", which is an answer and not the same as leaving the question empty.
  void Odpowiedz(TPoleLogiczneTakNie* p, bool tak) {
    (tak ? static_cast<TEnumItem*>(p->Tak) : p->Nie)->SetValue(true);
    f.Przelicz();
  }
  // The first errLow message of a question, or an empty string when there is none, since value(0)
  // does not fail on an empty list.
  QString Brak(TPITTP_Pytanie* p) const { return koltar::testing::MessagesOf(p, errLow).value(0); }

  PIT36Fixture f{rroPodatnika, kdPod, {ZalacznikClass<TPITTP>()}};
  TPITTP* tp = nullptr;
};

}  // namespace

// --- lists ---------------------------------------------------------------------------------------

TEST(PITTPList, AReturnsListHoldsOnePITTPAndRefusesASecondWithItsReason) {
  // Builds its own fixture instead of using PITTPTest, whose SetUp would already have added a
  // PIT/TP to the PIT-36.
  PIT36Fixture f(rroPodatnika, kdPod, {ZalacznikClass<TPITTP>()});
  // PIT-36L has to be known to the set before a form of it is added; the annex class itself came
  // in through the constructor's list.
  RejestrujPIT36L(f.set.get());
  auto* pit36l = dynamic_cast<TPIT36L*>(f.set->AddForm(FormularzClass<TPIT36L>(), kdPod));
  ASSERT_NE(pit36l, nullptr);
  TPITyTP* lista = pit36l->PIT36L_PITyTP;
  TFormNode* pierwszy = lista->AddPITTP();
  ASSERT_NE(dynamic_cast<TPITTP*>(pierwszy), nullptr);
  // The annex sets no caption itself, so this text shows that the list has given it one.
  EXPECT_EQ(pierwszy->Caption(), QStringLiteral("PIT/TP"));
  EXPECT_TRUE(static_cast<TPITTP*>(pierwszy)->Version().isEmpty());
  EXPECT_EQ(lista->LastError(), 0);
  // A disabled annex counts as well.
  pierwszy->SetEnabled(false);
  // A refusal is a null result with the reason kept in LastError and LastErrorMessage; callers of
  // AddItem must therefore test for null.
  EXPECT_EQ(lista->AddItem(), nullptr);
  EXPECT_EQ(lista->LastError(), 2);
  EXPECT_EQ(lista->LastErrorMessage(), U("Możliwe jest dodanie tylko jednego załącznika PIT/TP."));
  // The refused second annex must leave no trace in the list.
  EXPECT_EQ(lista->GetCountWithoutCalcInvok(), 1);
}

// --- structure ------------------------------------------------------------------------------------

TEST_F(PITTPTest, ThirtyFiveTransactionKindsEachHoldingOneRowOfItsClass) {
  EXPECT_EQ(tp->Caption(), QStringLiteral("PIT/TP"));
  EXPECT_FALSE(tp->DaneIdentyfikacyjne->NrIdent->PESELEnabled());
  std::vector<TPITTP_RodzajTransakcji*> rodzaje;
  // Gathers the transaction kinds in child order, so the front and back checks below also prove
  // that the children stand in the order of the annex.
  for (int i = 0; i < tp->ChildCount(); ++i) {
    if (auto* r = dynamic_cast<TPITTP_RodzajTransakcji*>(tp->GetChilds(i))) rodzaje.push_back(r);
  }
  ASSERT_EQ(rodzaje.size(), 35u);
  EXPECT_EQ(rodzaje.front(), tp->PITTP_SprzedTowar);
  EXPECT_EQ(rodzaje.back(), tp->PITTP_WyplacWynagrZTytInnychNizPowyzsze);
  EXPECT_EQ(tp->PITTP_OtrzWynProd->Caption(),
            U("Otrzymane wynagrodzenie z tytułu pełnionych funkcji produkcji prostej / kontraktowej"));
  std::map<QString, int> wiersze;
  for (TPITTP_RodzajTransakcji* r : rodzaje) {
    ASSERT_EQ(r->ChildCount(), 1);
    // Each kind is a holder with a single row below it; Wiersz() must return that very child.
    TPITTP_Wiersz* w = r->Wiersz();
    ASSERT_EQ(r->GetChilds(0), w);
    // A row's member name is its class name without the leading T, which the member paths rely on.
    EXPECT_EQ(QLatin1Char('T') + w->MemberName(), w->ClassName());
    ++wiersze[w->ClassName()];
    // The question on related parties exists in four-field rows alone, so its pointer tells the
    // two layouts apart. The country codes are the last child in both, after one field or after
    // three.
    const bool cztery = w->PITTP_TransWylZPodmPowiaz != nullptr;
    EXPECT_EQ(w->ChildCount(), cztery ? 4 : 2) << r->MemberName().toStdString();
    EXPECT_EQ(w->GetChilds(w->ChildCount() - 1), w->PITTP_KodyPanstw);
  }
  // The row classes must share out all the kinds: 12 + 4 + 12 + 5 + 2 = 35. A kind given the wrong
  // row class changes two of these counts even though the total stays right.
  EXPECT_EQ(wiersze, (std::map<QString, int>{{QStringLiteral("TPITTP_TransLubInneZdarz"), 12},
                                             {QStringLiteral("TPITTP_TransakcjeFinansowe"), 4},
                                             {QStringLiteral("TPITTP_TransakcjeDotAktywow"), 12},
                                             {QStringLiteral("TPITTP_UmowOPodzKosztWytwWartNiemat"), 5},
                                             {QStringLiteral("TPITTP_PozostTransak"), 2}}));
  // The function profiles by member path.
  EXPECT_NE(tp->FindMember(QStringLiteral("PITTP_Dystrybucja.Komisant")), nullptr);
  EXPECT_EQ(tp->PITTP_Finanse->EnumCount(), 4);
  EXPECT_EQ(tp->PITTP_SprzedTowar->Wiersz()->PITTP_ProcUdzial->OutputFormat(), QStringLiteral("0"));
}

// --- questions -------------------------------------------------------------------------------------

TEST_F(PITTPTest, AFreshAnnexAsksTheOpenQuestionsOnly) {
  // These ten questions depend on no other answer, so an untouched annex must report each of them
  // exactly once, at errLow.
  for (TPITTP_Pytanie* p : std::initializer_list<TPITTP_Pytanie*>{
           tp->PITTP_UdzialWKapitInnePodmNieMniejNiz25Proc, tp->PITTP_UdzialWKapitInnePodmNieMniejNiz50Proc,
           tp->PITTP_UdzialWZarzadzaniuLubKontrolPodmiot, tp->PITTP_WystepPowiazOCharakterRodzin,
           tp->PITTP_PosiadaZagranicznyZaklad, tp->PITTP_JestZakladZagranicznPodmiot,
           tp->PITTP_ZmienilStruktureLubFormePrawna, tp->PITTP_ZmianWFunkcjachRyzykachAktywach,
           tp->PITTP_PodatOtrzymNieodpl, tp->PITTP_PodatDokNieodplatPrzekaz}) {
    const QStringList komunikaty = koltar::testing::MessagesOf(p);
    ASSERT_EQ(komunikaty.size(), 1) << p->MemberName().toStdString();
    EXPECT_TRUE(komunikaty[0].startsWith(U("Nie określono czy"))) << p->MemberName().toStdString();
    EXPECT_THAT(p, HasMessageAt(errLow, komunikaty[0]));
  }
  EXPECT_THAT(tp->PITTP_PosiadaZagranicznyZaklad,
              HasMessageAt(errLow, U("Nie określono czy podatnik posiada zagraniczny zakład.")));
  // Both counts are empty, and the message naming the two boxes is put on the first one; the
  // second stays silent, as the list further down checks.
  EXPECT_THAT(tp->PITTP_MajacSiedzibeNaTerytoriumRP,
              HasMessageAt(errLow, U("Nie podano liczby podmiotów powiązanych, z którymi podatnik dokonywał "
                                     "transakcji / innych zdarzeń, mających siedzibę na terytorium Rzeczypospolitej "
                                     "Polskiej (poz. %1) i w innym państwie lub na innym terytorium (poz. %2).")
                                       .arg(tp->PITTP_MajacSiedzibeNaTerytoriumRP->NumerPola(),
                                            tp->PITTP_MajacSiedzibeWInnymPanstwLubInnymTeryt->NumerPola())));
  EXPECT_THAT(tp->PITTP_KodPodstawDzialalnWgPKD1,
              HasMessageAt(errLow, U("Nie podano kodu podstawowej działalności wg klasyfikacji PKD.")));
  // Fields that must stay silent when the annex is empty. The compensations wait for a "tak" in
  // box 24, the four questions on free services and goods wait for one of them to be answered, and
  // the second PKD code and the production profile may be left out.
  for (TFormNode* p : std::initializer_list<TFormNode*>{
           tp->PITTP_RekompPieniezZaPrzenNaRzeczPodmPowiaz, tp->PITTP_RekompNiePieniezZaPrzenNaRzeczPodmPowiaz,
           tp->PITTP_RekompPieniezZaPrzejeteOdPodmPowiaz, tp->PITTP_RekompNiePieniezZaPrzejeteOdPodmPowiaz,
           tp->PITTP_PodatWykUslug, tp->PITTP_PodmPowWykUslug, tp->PITTP_PodatDokPrzekTow, tp->PITTP_PodmPowDokPrzekTow,
           tp->PITTP_MajacSiedzibeWInnymPanstwLubInnymTeryt, tp->PITTP_KodPodstawDzialalnWgPKD2, tp->PITTP_Produkcja}) {
    EXPECT_THAT(p, HasNoMessagesAt(errUndef)) << p->MemberName().toStdString();
  }
  // A wholly empty row means that no such transaction took place, so none of its fields may ask
  // for data.
  for (int i = 0; i < tp->ChildCount(); ++i) {
    auto* r = dynamic_cast<TPITTP_RodzajTransakcji*>(tp->GetChilds(i));
    if (!r) continue;
    for (int j = 0; j < r->Wiersz()->ChildCount(); ++j) {
      EXPECT_THAT(r->Wiersz()->GetChilds(j), HasNoMessagesAt(errUndef)) << r->MemberName().toStdString();
    }
  }
  // A count of 0 answers box 14.
  tp->PITTP_MajacSiedzibeNaTerytoriumRP->SetValue(0);
  f.Przelicz();
  // A 0 is a value and not an empty box. It silences the message although the other count is still
  // empty, because one of the two is enough.
  EXPECT_THAT(tp->PITTP_MajacSiedzibeNaTerytoriumRP, HasNoMessagesAt(errUndef));
}

TEST_F(PITTPTest, CompensationsAreAnsweredExactlyAfterAYesInBox24) {
  TPITTP_PytanieRekompensaty* b25 = tp->PITTP_RekompPieniezZaPrzenNaRzeczPodmPowiaz;
  // Box 24 is answered "nie" here, but an unanswered box 24 would lead to the same message, as the
  // rule looks for a "tak".
  Odpowiedz(tp->PITTP_ZmianWFunkcjachRyzykachAktywach, false);
  Odpowiedz(b25, true);
  const QString zbedne = U("Niepotrzebnie określono odpowiedź na pytanie w poz. %1, ponieważ w poz. %2 nie "
                           "zaznaczono \"tak\".")
                             .arg(b25->NumerPola(), tp->PITTP_ZmianWFunkcjachRyzykachAktywach->NumerPola());
  // errUndef puts no limit on the level: it finds the same message that the next line finds at
  // errMid. Elsewhere in these tests it likewise stands for messages of whatever level.
  EXPECT_THAT(b25, MessagesAt(errUndef, ElementsAre(zbedne)));
  EXPECT_THAT(b25, HasMessageAt(errMid, zbedne));
  f.set->SetCheckAllErrors(false);
  // Switching the mode changes no field, so the branch is invalidated to have the checks run again
  // under it. The needless answer must still be reported, since that message does not depend on
  // the mode.
  f.set->InvalidateBranch();
  f.Przelicz();
  EXPECT_THAT(b25, MessagesAt(errUndef, ElementsAre(zbedne)));

  // "Tak" in box 24: the empty compensations are asked for in the all-errors
  // mode only.
  b25->SetEmpty(true);
  // With "tak" in box 24 the rule turns round: an empty answer is now the thing to report, yet
  // with the all-errors mode off nothing appears.
  Odpowiedz(tp->PITTP_ZmianWFunkcjachRyzykachAktywach, true);
  EXPECT_THAT(b25, HasNoMessagesAt(errUndef));
  f.set->SetCheckAllErrors(true);
  f.set->InvalidateBranch();
  f.Przelicz();
  EXPECT_THAT(b25, MessagesAt(errLow, ElementsAre(U("Nie określono czy podatnik otrzymał rekompensatę pieniężną za "
                                                     "przeniesione na rzecz podmiotu powiązanego, w trakcie roku "
                                                     "podatkowego funkcje, aktywa, ryzyka lub prawa."))));
  // The last of the four compensation questions was never touched, so it shows that the request
  // reaches the others and not just the box used above.
  EXPECT_EQ(koltar::testing::MessagesOf(tp->PITTP_RekompNiePieniezZaPrzejeteOdPodmPowiaz, errLow).size(), 1);
}

// The given answer is "nie", which counts as much as "tak": what matters is that one of the four
// has been answered. The answered question itself stays silent, and the three others each name
// their own subject.
TEST_F(PITTPTest, OneFreeOfChargeAnswerAsksForTheOtherThree) {
  Odpowiedz(tp->PITTP_PodatDokPrzekTow, false);
  EXPECT_THAT(tp->PITTP_PodatDokPrzekTow, HasNoMessagesAt(errUndef));
  EXPECT_EQ(Brak(tp->PITTP_PodatWykUslug),
            U("Nie określono czy podatnik wykonał usługę bez wynagrodzenia na rzecz podmiotu powiązanego."));
  EXPECT_EQ(Brak(tp->PITTP_PodmPowWykUslug),
            U("Nie określono czy podmiot powiązany wykonał na rzecz podatnika usługę bez wynagrodzenia."));
  EXPECT_EQ(Brak(tp->PITTP_PodmPowDokPrzekTow),
            U("Nie określono czy podmiot powiązany dokonał przekazania towaru / wyrobów gotowych / surowców / "
              "półproduktów na rzecz podatnika bez wynagrodzenia."));
}

// --- rows -------------------------------------------------------------------------------------------

struct TWierszCase {
  // The first four flags say which fields of the row get a value, the last two which of the two
  // checked fields must then complain. Nazwa becomes part of the test's name, so it must be unique
  // and made of letters, digits or underscores.
  const char* Nazwa;
  bool Wartosc, Wylacznie, Udzial, Kody;
  bool BrakWylacznie, BrakUdzialu;  // the messages expected
};

class PITTPRow : public PITTPTest, public ::testing::WithParamInterface<TWierszCase> {};

TEST_P(PITTPRow, AFourFieldRowWithSomeDataAsksForTheRest) {
  const TWierszCase& c = GetParam();
  // A kind with a four-field row is needed here, since the two middle fields are null pointers in
  // the short rows.
  TPITTP_Wiersz* w = tp->PITTP_KosztyZTytZobow->Wiersz();
  if (c.Wartosc) w->PITTP_WartTransak->SetValue(1);
  // Answers "nie" on purpose, as a negative answer has to count as given data too.
  if (c.Wylacznie) w->PITTP_TransWylZPodmPowiaz->Nie->SetValue(true);
  if (c.Udzial) w->PITTP_ProcUdzial->SetValue(12);
  if (c.Kody) w->PITTP_KodyPanstw->SetValue(QStringLiteral("DE, FR"));
  f.Przelicz();
  EXPECT_EQ(koltar::testing::MessagesOf(w->PITTP_TransWylZPodmPowiaz),
            c.BrakWylacznie ? QStringList{U("Nie określono czy transakcje / inne zdarzenia zachodziły wyłącznie z "
                                            "podmiotami powiązanymi, pomimo podania innych danych dotyczących tego "
                                            "samego rodzaju transakcji.")}
                            : QStringList{});
  EXPECT_EQ(koltar::testing::MessagesOf(w->PITTP_ProcUdzial),
            c.BrakUdzialu ? QStringList{U("Nie podano procentowego udziału w przychodach, pomimo podania innych "
                                          "danych dotyczących tego samego rodzaju transakcji.")}
                          : QStringList{});
  // The value range and the country codes are never asked for, not even in a row where they are
  // the missing fields.
  EXPECT_THAT(w->PITTP_WartTransak, HasNoMessagesAt(errUndef));
  EXPECT_THAT(w->PITTP_KodyPanstw, HasNoMessagesAt(errUndef));
}

// A field complains when it is empty and at least one other field of the row is filled. Country
// codes alone make both checked fields complain; the share alone makes only the related-parties
// question complain, as a field does not count its own value; an empty or a complete row gives no
// message.
INSTANTIATE_TEST_SUITE_P(
    Fields, PITTPRow,
    ::testing::Values(TWierszCase{"Empty", false, false, false, false, false, false},
                      TWierszCase{"OnlyValueRange", true, false, false, false, true, true},
                      TWierszCase{"OnlyShare", false, false, true, false, true, false},
                      TWierszCase{"OnlyOnlyRelated", false, true, false, false, false, true},
                      TWierszCase{"OnlyCountryCodes", false, false, false, true, true, true},
                      TWierszCase{"Complete", true, true, true, true, false, false}),
    [](const ::testing::TestParamInfo<TWierszCase>& i) { return std::string(i.param.Nazwa); });

// In a two-field row the fields that carry the checks do not exist, so a value range without
// country codes is accepted as it stands, even in the all-errors mode.
TEST_F(PITTPTest, TwoFieldRowsHaveNoChecks) {
  TPITTP_Wiersz* w = tp->PITTP_WartoscCCA->Wiersz();
  w->PITTP_WartTransak->SetValue(2);
  f.Przelicz();
  EXPECT_THAT(w->PITTP_WartTransak, HasNoMessagesAt(errUndef));
  EXPECT_THAT(w->PITTP_KodyPanstw, HasNoMessagesAt(errUndef));
}

}  // namespace uPITTP_test
