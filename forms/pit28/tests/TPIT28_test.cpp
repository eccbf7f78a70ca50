// PIT-28: the children in creation order, the counts of annexes, the annex
// lists with their refusals, the rebuild from a saved element, the PIT/D
// attachment checks, the signature reminder and the caption of box 118a.

#include <gmock/gmock.h>

#include <QHash>

#include "forms/pit28/tests/PIT28Fixture.h"
#include "forms/pit2k/TPIT2K.h"
#include "forms/pitd/TPITD.h"
#include "forms/pito/TPITO.h"
#include "taxyear/TPITGlobalSettings.h"

namespace TPIT28_test {

using namespace pit28_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

QString U8(const char* p) { return QString::fromUtf8(p); }

// Every field below the node whose member name starts with the prefix has
// the class T + member name; lists are skipped.
void SprawdzKlasy(TFormNode* pNode, QStringList& pBledy) {
  for (int i = 0; i < pNode->ChildCount(); ++i) {
    TFormNode* c = pNode->GetChilds(i);
    // Skipping a list also skips everything below it, so the annexes' own fields are not checked
    // here.
    if (dynamic_cast<TFormulDataList*>(c)) continue;
    const QString m = c->MemberName();
    if (m.startsWith(QLatin1String("PIT28_")) && c->ClassName() != QLatin1Char('T') + m) {
      pBledy << m + QLatin1Char('/') + c->ClassName();
    }
    // The walk goes on below nodes without the prefix as well, because a PIT28_ field may sit
    // deeper under one of them. Faults are collected as member/class, so a single run shows every
    // mismatch.
    SprawdzKlasy(c, pBledy);
  }
}

}  // namespace

TEST(PIT28Form, ANewReturnHasItsChildrenInOrderEachOfItsOwnClassAndEmptyCounts) {
  PIT28Fixture f;
  TPIT28* p = f.pit;
  EXPECT_EQ(p->ClassName(), QStringLiteral("TPIT28"));
  EXPECT_EQ(p->Caption(), QStringLiteral("PIT-28"));
  EXPECT_EQ(p->Version(), QStringLiteral("20"));
  EXPECT_EQ(p->SymbolFormularza(), QStringLiteral("PIT-28"));
  EXPECT_FALSE(p->IsKorekta());
  EXPECT_EQ(p->PIT28_Rok->GetValue(), 2017);
  EXPECT_TRUE(p->PIT28_Rok->Required());
  QStringList bledy;
  SprawdzKlasy(p, bledy);
  EXPECT_THAT(bledy, IsEmpty());
  // The first children, the property between the 2.0% and the 5.5% totals,
  // the lists last.
  EXPECT_EQ(p->GetChilds(0), p->DaneIdentyfikacyjneIAdres);
  EXPECT_EQ(p->GetChilds(5), p->PIT28_PrzychDG30);
  // The 3.0% total is reached through a call, unlike its neighbours, which are plain members. It
  // must still be a real child of the return: found by its member name and placed between the 2.0%
  // and 5.5% totals.
  ASSERT_NE(p->PIT28_PrzychRazem30(), nullptr);
  EXPECT_EQ(p->FindMember(QStringLiteral("PIT28_PrzychRazem30")), p->PIT28_PrzychRazem30());
  // The indexes start at -1, so if none of the three totals were found the first check would
  // compare -1 with 0 and fail instead of passing by accident.
  int i20 = -1, i30 = -1, i55 = -1;
  for (int i = 0; i < p->ChildCount(); ++i) {
    if (p->GetChilds(i) == p->PIT28_PrzychRazem20) i20 = i;
    if (p->GetChilds(i) == p->PIT28_PrzychRazem30()) i30 = i;
    if (p->GetChilds(i) == p->PIT28_PrzychRazem55) i55 = i;
  }
  EXPECT_EQ(i30, i20 + 1);
  EXPECT_EQ(i55, i30 + 1);
  EXPECT_EQ(p->GetChilds(p->ChildCount() - 1), p->USPWy);
  // PIT28_PITy28A stands eighth from the end and USPWy last. A child added after the lists or
  // between these two would move the positions checked here.
  EXPECT_EQ(p->GetChilds(p->ChildCount() - 8), p->PIT28_PITy28A);
  EXPECT_TRUE(p->ORDZUy->Caption().isEmpty());
  EXPECT_EQ(p->PIT28_PITy2K->Caption(), QStringLiteral("PIT/2K"));
  for (TFormNode* n :
       std::initializer_list<TFormNode*>{p->PIT28_IloscPITO, p->PIT28_IloscPITD, p->PIT28_IloscPIT2K,
                                         p->PIT28_IloscPIT28A, p->PIT28_IloscPIT28B, p->PIT28_IloscSprOUstalaniuCeny}) {
    // With no annexes the counts must be empty, which is not the same as holding zero.
    EXPECT_TRUE(n->Empty()) << n->ClassName().toStdString();
  }
  EXPECT_EQ(p->PIT28_IloscPIT28A->Caption(), U8("PIT-28/A\r\n... należy podać liczbę dołączonych załączników"));
  EXPECT_EQ(p->PIT28_ZalacznikPITDDolacza->Malzonek->Caption(), U8("małżonek"));
  EXPECT_EQ(p->PIT28_KodFormularzaDlaPITD->PIT37->ClassName(), QStringLiteral("TPIT37EnumItem"));
  // The lists the set and the returns ask for by class name.
  EXPECT_EQ(p->AnnexList(QStringLiteral("TPITO")), p->PIT28_PITyO);
  EXPECT_EQ(p->AnnexList(QStringLiteral("TPITD")), p->PIT28_PITyD);
  EXPECT_EQ(p->AnnexList(QStringLiteral("TPIT2K")), p->PIT28_PITy2K);
  EXPECT_EQ(p->AnnexList(QStringLiteral("TORDZU")), p->ORDZUy);
  // A return without a list for the asked class answers nullptr. The rebuild test further down
  // relies on the same TPITB being foreign to a PIT-28.
  EXPECT_EQ(p->AnnexList(QStringLiteral("TPITB")), nullptr);
}

TEST(PIT28Form, ACorrectionIsTheCorrectionOption) {
  PIT28Fixture f;
  f.pit->CelZlozenia->KorektaZeznania->SetValue(true);
  EXPECT_TRUE(f.pit->IsKorekta());
}

// --- counts -------------------------------------------------------------------------------------

TEST(PIT28Counts, EnabledAnnexesAreCountedAndSPRMTReportsWhetherEnabledOrNot) {
  PIT28Fixture f;
  // Three PIT-28/A are added and one is disabled, so the count is 2. Two SPRMT are added and one
  // is disabled, yet their count is still 2, because that box counts disabled ones too.
  f.DodajA();
  f.DodajA();
  f.DodajA()->SetEnabled(false);
  f.pit->PIT28_SPRMTy->AddSPRMT();
  f.pit->PIT28_SPRMTy->AddSPRMT()->SetEnabled(false);
  f.DodajB();
  f.Przelicz();
  EXPECT_EQ(f.pit->PIT28_IloscPIT28A->GetValue(), 2);
  EXPECT_EQ(f.pit->PIT28_IloscSprOUstalaniuCeny->GetValue(), 2);
  EXPECT_EQ(f.pit->PIT28_IloscPIT28B->GetValue(), 1);
  EXPECT_TRUE(f.pit->PIT28_IloscPITO->Empty());
  // Removing the last PIT-28/B empties its count again.
  EXPECT_TRUE(f.pit->PIT28_PITy28B->RemoveItem(0));
  f.Przelicz();
  EXPECT_TRUE(f.pit->PIT28_IloscPIT28B->Empty());
}

struct IloscCase {
  const char* name;
  int pito;  // enabled PIT/O annexes
  int wpisano;
  const char* komunikat;
};
class PIT28CountTyped : public ::testing::TestWithParam<IloscCase> {};

// The number typed by the user wins over the number of annexes found, and the difference is only
// reported. There are separate texts for a wrong number, such as 3 against 2, and for a number
// given when there is no PIT/O at all.
TEST_P(PIT28CountTyped, ATypedPITOCountStaysAndIsAnsweredByTheList) {
  PIT28Fixture f;
  for (int i = 0; i < GetParam().pito; ++i) ASSERT_NE(f.pit->PIT28_PITyO->AddPITO(), nullptr);
  // The first pass lets the box take its computed count. Only then is another number held in it,
  // so the second pass has to keep the typed value against the list.
  f.Przelicz();
  Trzymaj(f.pit->PIT28_IloscPITO, GetParam().wpisano);
  f.Przelicz();
  EXPECT_EQ(f.pit->PIT28_IloscPITO->GetValue(), GetParam().wpisano);
  EXPECT_THAT(MessagesOf(f.pit->PIT28_IloscPITO, errHigh), ElementsAre(U8(GetParam().komunikat)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PIT28CountTyped,
    ::testing::Values(IloscCase{"ThreeAgainstTwo", 2, 3,
                                "Podano liczbę załączników niezgodną z ilością faktycznie załączonych PIT/O do tego "
                                "PIT-28."},
                      IloscCase{"OneAgainstNone", 0, 1,
                                "Podano liczbę załączników PIT/O a faktycznie nie załączono do zestawu żadnego "
                                "załącznika PIT/O."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PIT28Counts, TheGeneratorsCountsAreAnsweredByTheReturnsPITDAndPIT2K) {
  PIT28Fixture f;
  // Typed as the generator will leave them: no PIT/D on the return.
  Trzymaj(f.pit->PIT28_IloscPIT2K, 1);
  f.Przelicz();
  // The PIT-2K count is 1 while the PIT/D count is empty, which draws the low-weight message. It
  // disappears at the end of the test, once the PIT/D count is filled in.
  EXPECT_THAT(f.pit->PIT28_IloscPIT2K,
              koltar::testing::HasMessageAt(errLow, U8("Nie podano liczby załączników PIT/D a podano liczbę "
                                                       "załączników PIT-2K.")));
  // The text about a count that does not match the annexes is asked for directly from the box,
  // separately from the messages that the recalculation leaves on it.
  auto brak = f.pit->PIT28_IloscPIT2K->ValueNotEqualMessage();
  ASSERT_NE(brak, nullptr);
  EXPECT_EQ(brak->Text(), U8("Podano liczbę załączników PIT-2K a faktycznie nie załączono do zestawu "
                             "załącznika PIT-2K."));
  ASSERT_NE(f.pit->PIT28_PITyD->AddPITD(), nullptr);
  // One PIT/D is attached but 2 is held in the box. The only accepted number is 1, so the answer
  // says that the count differs from 1.
  Trzymaj(f.pit->PIT28_IloscPITD, 2);
  f.Przelicz();
  auto inna = f.pit->PIT28_IloscPITD->ValueNotEqualMessage();
  ASSERT_NE(inna, nullptr);
  EXPECT_EQ(inna->Weight(), errMid);
  EXPECT_EQ(inna->Text(),
            U8("Liczba załączników PIT/D w poz. %1 jest różna od 1.").arg(f.pit->PIT28_IloscPITD->NumerPola()));
  EXPECT_THAT(MessagesOf(f.pit->PIT28_IloscPIT2K, errLow), IsEmpty());
}

// --- PIT/D and PIT-2K ----------------------------------------------------------------------------

// One step on the taxpayer's PIT-28 (and a PIT/D on the spouse's return
// where asked): the operation, whether it is done, the refusal text.
enum class Krok { DodajPITD, DodajPIT2K, UsunPITD, UsunPIT2K, PITDMalzonka };
// One step and what it should bring: the operation, whether it succeeds, and the text the list
// concerned must report afterwards.
struct KrokCase {
  Krok krok;
  bool wykonano;
  const char* komunikat;
};
// The steps of a scenario run in order on one settlement, so each step starts from the state its
// predecessors left.
struct ScenariuszCase {
  const char* name;
  std::vector<KrokCase> kroki;
};
class PIT28HousingLists : public ::testing::TestWithParam<ScenariuszCase> {};

TEST_P(PIT28HousingLists, AddAndRemoveFollowTheSettlementsRules) {
  // The spouses settle separately, which allows a second PIT-28 for the spouse in the same
  // settlement. The rules under test reach across both returns.
  PIT28Fixture f(rroMalzonkowOsobno);
  TPIT28* malzonek = nullptr;
  int n = 0;
  for (const KrokCase& k : GetParam().kroki) {
    // The index of the step is attached to any failure, since the same checks run for each step of
    // the scenario.
    SCOPED_TRACE(n++);
    TFormulDataList* lista = nullptr;
    bool wykonano = false;
    switch (k.krok) {
      case Krok::DodajPITD:
        lista = f.pit->PIT28_PITyD;
        wykonano = f.pit->PIT28_PITyD->AddPITD() != nullptr;
        break;
      case Krok::DodajPIT2K:
        lista = f.pit->PIT28_PITy2K;
        wykonano = f.pit->PIT28_PITy2K->AddPIT2K() != nullptr;
        break;
      case Krok::UsunPITD:
        lista = f.pit->PIT28_PITyD;
        // Removal goes through the common list type and asks for the first annex. A refusal is
        // reported by a false result, and the annex stays where it was.
        wykonano = lista->RemoveItem(0);
        break;
      case Krok::UsunPIT2K:
        lista = f.pit->PIT28_PITy2K;
        wykonano = lista->RemoveItem(0);
        break;
      case Krok::PITDMalzonka:
        malzonek = dynamic_cast<TPIT28*>(f.set->AddForm(f.set->FormularzClassByName(QStringLiteral("TPIT28")), kdMal));
        // A missing spouse's return ends the test here, because the next lines read its PIT/D
        // list.
        ASSERT_NE(malzonek, nullptr);
        lista = malzonek->PIT28_PITyD;
        wykonano = malzonek->PIT28_PITyD->AddPITD() != nullptr;
        break;
    }
    f.Przelicz();
    EXPECT_EQ(wykonano, k.wykonano);
    // The code and the text are read from the list that took the step, after the recalculation: 0
    // when it was done, 2 when it was refused. So the outcome must survive Przelicz().
    EXPECT_EQ(lista->LastError(), k.wykonano ? 0 : 2);
    EXPECT_EQ(lista->LastErrorMessage(), U8(k.komunikat));
  }
}

// A PIT-2K needs a PIT/D on the same return, and the whole settlement takes a single PIT/D, even
// across the spouses' returns. The last scenario shows the order of removal: the PIT/D is refused
// while the PIT-2K exists, and goes once the PIT-2K has been removed.
INSTANTIATE_TEST_SUITE_P(
    Table, PIT28HousingLists,
    ::testing::Values(
        ScenariuszCase{"PIT2KWithoutAnyPITD",
                       {{Krok::DodajPIT2K, false, "Przed dodaniem załącznika PIT-2K należy dodać załącznik PIT/D."}}},
        ScenariuszCase{"PIT2KWhileAnotherReturnHoldsThePITD",
                       {{Krok::PITDMalzonka, true, ""},
                        {Krok::DodajPIT2K, false,
                         "Załącznik PIT-2K należy dodać do tego samego zeznania do którego załączono PIT/D."},
                        {Krok::DodajPITD, false, "Do rozliczenia można dołączyć tylko jednen załącznik PIT/D"}}},
        ScenariuszCase{"OnePITDOnePIT2KAndTheLastPITDStays",
                       {{Krok::DodajPITD, true, ""},
                        {Krok::DodajPITD, false, "Do rozliczenia można dołączyć tylko jednen załącznik PIT/D"},
                        {Krok::DodajPIT2K, true, ""},
                        {Krok::DodajPIT2K, false, "Do rozliczenia można dołączyć tylko jednen załącznik PIT-2K."},
                        {Krok::UsunPITD, false, "Załącznik PIT-2K nie może istnieć bez załącznika PIT/D."},
                        {Krok::UsunPIT2K, true, ""},
                        {Krok::UsunPITD, true, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the rebuild from a saved element -------------------------------------------------------------

namespace {

// The saved settlement with pExtra inserted as the last child of the
// PIT-28 element.
QByteArray ZDodatkiem(const QByteArray& pXml, const QByteArray& pExtra) {
  QByteArray xml = pXml;
  // The search runs from the end and the text goes in just before the closing tag, so the added
  // element becomes the last child and follows the annexes already saved.
  const qsizetype end = xml.lastIndexOf("</TPIT28>");
  EXPECT_GT(end, 0);
  xml.insert(end, pExtra);
  return xml;
}

QByteArray Element(const QByteArray& pXml, const char* pName) {
  // The trailing space keeps a name from matching a longer one: "<TPIT28 " does not find TPIT28A.
  // It also means that an element is found only when something such as an attribute follows its
  // name.
  const QByteArray open = QByteArray("<") + pName + ' ';
  const QByteArray close = QByteArray("</") + pName + '>';
  const qsizetype start = pXml.indexOf(open);
  const qsizetype end = pXml.indexOf(close, start);
  EXPECT_TRUE(start > 0 && end > start) << pName;
  // The cut takes the first such element together with its closing tag. An element nested in
  // another of the same name would be cut at the inner closing tag.
  return pXml.mid(start, end + close.size() - start);
}

}  // namespace

TEST(PIT28Rebuild, ACopyTakesThePIT28AAndThePITOAndLeavesAnElementOfAnotherName) {
  PIT28Fixture f;
  TPIT28A* a = f.DodajA();
  a->PIT28A_Rodzaj->SetValue(QStringLiteral("handel"));
  a->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(Zl(1000));
  ASSERT_NE(f.pit->PIT28_PITyO->AddPITO(), nullptr);
  f.Przelicz();
  // The return has no list for TPITB, so the added element cannot be attached. It must end up
  // among the annexes not restored without disturbing the PIT-28/A and the PIT/O.
  const QByteArray xml = ZDodatkiem(f.Zapisz(), "<TPITB kogodata=\"0\"/>");
  TPIT28* kopia = nullptr;
  auto target = f.Kopia(rroPodatnika, xml, &kopia);
  ASSERT_NE(kopia, nullptr);
  EXPECT_EQ(kopia->PIT28_PITy28A->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(kopia->PIT28_PITyO->GetCountWithoutCalcInvok(), 1);
  auto* a2 = dynamic_cast<TPIT28A*>(kopia->PIT28_PITy28A->GetItem(0));
  ASSERT_NE(a2, nullptr);
  EXPECT_EQ(a2->PIT28A_Rodzaj->GetValue(), QStringLiteral("handel"));
  // The annex's revenue must also be present in the box of the copied return, not only in the
  // annex.
  EXPECT_EQ(W(kopia->PIT28_PrzychDG30->PIT28_pp1PrzychDG30Polska), Zl(1000));
  EXPECT_EQ(kopia->PIT28_IloscPIT28A->GetValue(), 1);
  // The size is asserted before the first entry is read, so a missing entry ends the test instead
  // of reading past the end.
  ASSERT_EQ(kopia->NieOdtworzoneZalaczniki().size(), 1u);
  EXPECT_EQ(kopia->NieOdtworzoneZalaczniki()[0].Klasa, QStringLiteral("TPITB"));
}

TEST(PIT28Rebuild, ASavedSecondPITDIsSkippedWhileTheOthersLoad) {
  PIT28Fixture f;
  ASSERT_NE(f.pit->PIT28_PITyD->AddPITD(), nullptr);
  f.DodajA();
  f.pit->USPWy->AddUSPW();
  f.Przelicz();
  QByteArray xml = f.Zapisz();
  // The saved PIT/D is repeated, so the text now holds two of them. Loading follows the same rule
  // as adding by hand: the second is refused with the same wording, while the first PIT/D, the
  // PIT-28/A and the USPW are restored.
  xml = ZDodatkiem(xml, Element(xml, "TPITD"));
  TPIT28* kopia = nullptr;
  auto target = f.Kopia(rroPodatnika, xml, &kopia);
  ASSERT_NE(kopia, nullptr);
  EXPECT_EQ(kopia->PIT28_PITyD->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(kopia->PIT28_PITy28A->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(kopia->USPWy->GetCountWithoutCalcInvok(), 1);
  ASSERT_EQ(kopia->NieOdtworzoneZalaczniki().size(), 1u);
  EXPECT_EQ(kopia->NieOdtworzoneZalaczniki()[0].Klasa, QStringLiteral("TPITD"));
  EXPECT_EQ(kopia->NieOdtworzoneZalaczniki()[0].Powod,
            U8("Do rozliczenia można dołączyć tylko jednen załącznik PIT/D"));
}

// --- checks of boxes 144-148 ----------------------------------------------------------------------

namespace {

// Box 144 ("podatnik" 1, "małżonek" 2, none 0), box 145 (1-3, none 0), the
// three texts of 146, the signature; the messages expected on each box.
struct PITDCase {
  const char* name;
  bool checkAll;
  int dolacza;
  int kod;
  const char* id;
  const char* nazwisko;
  const char* us;
  std::vector<const char*> na144;
  std::vector<const char*> na145;
  std::vector<const char*> naId;
  std::vector<const char*> naNazwisko;
  std::vector<const char*> naUS;
};

// %1 is the box that has been marked and %2 the one left open. The same sentence serves boxes 144
// and 145 with the two numbers exchanged.
const char* const kKwadrat = "W poz. %1 zaznaczono jeden z kwadratów, a nie określono zaznaczenia w poz. %2.";

// Turns the templates of the table into the messages expected on one box. The flag matters only
// for the sentence about the squares: on box 144 it names 145 as the marked one, on box 145 the
// reverse. Any other text with a marker receives the number of the identifier's box.
QStringList Teksty(const std::vector<const char*>& v, TPIT28* p, bool na144) {
  QStringList out;
  for (const char* t : v) {
    QString s = U8(t);
    if (s == U8(kKwadrat)) {
      s = na144 ? s.arg(p->PIT28_KodFormularzaDlaPITD->NumerPola(), p->PIT28_ZalacznikPITDDolacza->NumerPola())
                : s.arg(p->PIT28_ZalacznikPITDDolacza->NumerPola(), p->PIT28_KodFormularzaDlaPITD->NumerPola());
    } else if (s.contains(QLatin1String("%1"))) {
      s = s.arg(p->PIT28_InforOZalacznikachDaneMalzonka->PIT28_ppNumerIDMalzonka->NumerPola());
    }
    out << s;
  }
  return out;
}

}  // namespace

class PIT28AttachmentChecks : public ::testing::TestWithParam<PITDCase> {};

// The lists are compared whole for each box, so a message too many at this weight fails the case
// just as a missing one does.
TEST_P(PIT28AttachmentChecks, Boxes144To146AreCheckedTogether) {
  const PITDCase& c = GetParam();
  PIT28Fixture f(rroPodatnika, kdPod, c.checkAll);
  TPIT28* p = f.pit;
  if (c.dolacza == 1) p->PIT28_ZalacznikPITDDolacza->Podatnik->SetValue(true);
  if (c.dolacza == 2) p->PIT28_ZalacznikPITDDolacza->Malzonek->SetValue(true);
  // The position in the array is the code used in the table, 1 for PIT-28, 2 for PIT-36 and 3 for
  // PIT-37. Position 0 is a null pointer, so the check for a nonzero code below must come before
  // it is used.
  TEnumItem* kody[] = {nullptr, p->PIT28_KodFormularzaDlaPITD->PIT28, p->PIT28_KodFormularzaDlaPITD->PIT36,
                       p->PIT28_KodFormularzaDlaPITD->PIT37};
  if (c.kod) kody[c.kod]->SetValue(true);
  TPIT28_InforOZalacznikachDaneMalzonka* d = p->PIT28_InforOZalacznikachDaneMalzonka;
  // The first character decides whether anything is entered. A text without one leaves its box
  // untouched, as opposed to setting it to an empty value.
  if (*c.id) d->PIT28_ppNumerIDMalzonka->SetValue(QString::fromLatin1(c.id));
  if (*c.nazwisko) d->PIT28_ppImieNazwiskoMalzonka->SetValue(U8(c.nazwisko));
  if (*c.us) d->PIT28_ppUSMalzonka->SetValue(U8(c.us));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(p->PIT28_ZalacznikPITDDolacza, errLow), Teksty(c.na144, p, true));
  EXPECT_EQ(MessagesOf(p->PIT28_KodFormularzaDlaPITD, errLow), Teksty(c.na145, p, false));
  EXPECT_EQ(MessagesOf(d->PIT28_ppNumerIDMalzonka, errLow), Teksty(c.naId, p, false));
  EXPECT_EQ(MessagesOf(d->PIT28_ppImieNazwiskoMalzonka, errLow), Teksty(c.naNazwisko, p, false));
  EXPECT_EQ(MessagesOf(d->PIT28_ppUSMalzonka, errLow), Teksty(c.naUS, p, false));
}

// Marking one of boxes 144 and 145 draws the message on the other. The spouse's square makes all
// three details required, while the taxpayer's square makes the same details superfluous. An
// identifier such as 12345, which is neither a NIP nor a PESEL number, is reported even with the
// all-errors mode off.
INSTANTIATE_TEST_SUITE_P(
    Table, PIT28AttachmentChecks,
    ::testing::Values(
        PITDCase{"Nothing", true, 0, 0, "", "", "", {}, {}, {}, {}, {}},
        PITDCase{"CodeWithoutWho", true, 0, 2, "", "", "", {kKwadrat}, {}, {}, {}, {}},
        PITDCase{"WhoWithoutCode", true, 1, 0, "", "", "", {}, {kKwadrat}, {}, {}, {}},
        PITDCase{"SpouseWithoutHerData",
                 true,
                 2,
                 1,
                 "",
                 "",
                 "",
                 {},
                 {},
                 {"Nie podano identyfikatora podatkowego małżonka."},
                 {"Nie podano nazwiska i imienia małżonka."},
                 {"Nie podano urzędu, do którego został złożony załącznik PIT/D."}},
        PITDCase{"SpouseDataNotNeeded",
                 true,
                 1,
                 3,
                 "44051401359",
                 "Nowak Anna",
                 "US Łódź",
                 {},
                 {},
                 {"Niepotrzebnie podano identyfikator podatkowy małżonka."},
                 {"Niepotrzebnie podano nazwisko i imię małżonka."},
                 {"Niepotrzebnie podano urząd, do którego został złożony załącznik PIT/D."}},
        PITDCase{"SpouseWithAnUnknownIdentifier",
                 true,
                 2,
                 1,
                 "12345",
                 "Nowak Anna",
                 "US Łódź",
                 {},
                 {},
                 {"Identyfikator podatkowy wpisany w poz. %1 nie został rozpoznany jako NIP lub numer PESEL."},
                 {},
                 {}},
        PITDCase{"SpouseWithANIP", true, 2, 1, "5260250274", "Nowak Anna", "US Łódź", {}, {}, {}, {}, {}},
        // Without the all-errors mode only the identifier's form is checked.
        PITDCase{"ChecksOff",
                 false,
                 0,
                 2,
                 "12345",
                 "",
                 "",
                 {},
                 {},
                 {"Identyfikator podatkowy wpisany w poz. %1 nie został rozpoznany jako NIP lub numer PESEL."},
                 {},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// This plain test can share its name with the parametrised class, since GoogleTest registers that
// one under the Table/ prefix. Box 145 is marked and 144 is not, as in CodeWithoutWho, but the
// attached PIT/D removes the need for the message.
TEST(PIT28AttachmentChecks, ThePITDOnTheReturnSilencesTheSquareChecks) {
  PIT28Fixture f;
  ASSERT_NE(f.pit->PIT28_PITyD->AddPITD(), nullptr);
  f.pit->PIT28_KodFormularzaDlaPITD->PIT36->SetValue(true);
  f.Przelicz();
  EXPECT_THAT(MessagesOf(f.pit->PIT28_ZalacznikPITDDolacza, errLow), IsEmpty());
}

TEST(PIT28Signature, AFilledSignatureDrawsTheReminder) {
  PIT28Fixture f;
  // Before anything is typed there must be no reminder. The later check without a weight shows
  // that it is the only message on the box, and the last one fixes its weight.
  EXPECT_THAT(MessagesOf(f.pit->PIT28_PodpisPodatnika), IsEmpty());
  f.pit->PIT28_PodpisPodatnika->SetValue(QStringLiteral("Jan Nowak"));
  f.Przelicz();
  EXPECT_THAT(MessagesOf(f.pit->PIT28_PodpisPodatnika),
              ElementsAre(U8("Na formularzu papierowym podatnik powinien złożyć własnoręczny podpis.")));
  EXPECT_THAT(f.pit->PIT28_PodpisPodatnika,
              koltar::testing::HasMessageAt(errMid, U8("Na formularzu papierowym podatnik powinien złożyć "
                                                       "własnoręczny podpis.")));
}

// --- box 118a -----------------------------------------------------------------------------------------

namespace {

// Gives printed numbers to just the six boxes that the caption of 118a mentions. For any other
// name QHash::value returns an empty string, so those boxes have no number in this test.
class TNumeryPIT28 : public IAnalyticFieldNumbers {
 public:
  QString ConvertAnalyticToFieldNumber(const QString& pAnalytic) const override { return FNumery.value(pAnalytic); }
  QHash<QString, QString> FNumery{{QStringLiteral("PIT28.PIT28_SumaZaliczekWplaconych.Kwota"), QStringLiteral("118")},
                                  {QStringLiteral("PIT28.PIT28_Zaliczka01.Kwota"), QStringLiteral("121")},
                                  {QStringLiteral("PIT28.PIT28_Zaliczka03.Kwota"), QStringLiteral("123")},
                                  {QStringLiteral("PIT28.PIT28_Zaliczka06.Kwota"), QStringLiteral("126")},
                                  {QStringLiteral("PIT28.PIT28_Zaliczka09.Kwota"), QStringLiteral("129")},
                                  {QStringLiteral("PIT28.PIT28_Zaliczka11.Kwota"), QStringLiteral("131")}};
};

}  // namespace

TEST(PIT28Caption, Box118aNamesThePrintedBoxes) {
  auto set = koltar::testing::CheckedSet();
  // The table of numbers is installed before the forms are registered and the return is added, so
  // it is already in place when the caption is built. The set is put together by hand here because
  // the shared fixture supplies a return that already exists.
  PITGlobalSettings(set.get())->SetAnalyticFieldNumbers(std::make_shared<TNumeryPIT28>());
  Rejestruj(set.get());
  auto* p = dynamic_cast<TPIT28*>(set->AddForm(set->FormularzClassByName(QStringLiteral("TPIT28")), kdPod));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->PIT28_SumaZaliczekWplaconych->PIT28_SumaZaliczekWplaconych_DodatkDzialan->Caption(),
            U8("Czy przenieść do poz. 118 sumę kwot ryczałtu wykazanych za miesiące od stycznia do listopada w "
               "pozycjach od 121 do 131 lub kwot kwartalnych wykazanych w pozycjach 123, 126 i 129?"));
}

TEST(PIT28Caption, WithoutTheBoxTableBox118aCarriesTheBoxReferences) {
  PIT28Fixture f;
  TPIT28* p = f.pit;
  // The expected text is assembled from the box references themselves, so the test follows
  // whatever NumerPola() gives when no table of printed numbers is installed.
  EXPECT_EQ(p->PIT28_SumaZaliczekWplaconych->PIT28_SumaZaliczekWplaconych_DodatkDzialan->Caption(),
            U8("Czy przenieść do poz. ") + p->PIT28_SumaZaliczekWplaconych->NumerPola() +
                U8(" sumę kwot ryczałtu wykazanych za miesiące od stycznia do listopada w pozycjach od ") +
                p->PIT28_Zaliczka01->NumerPola() + U8(" do ") + p->PIT28_Zaliczka11->NumerPola() +
                U8(" lub kwot kwartalnych wykazanych w pozycjach ") + p->PIT28_Zaliczka03->NumerPola() + U8(", ") +
                p->PIT28_Zaliczka06->NumerPola() + U8(" i ") + p->PIT28_Zaliczka09->NumerPola() + U8("?"));
}

// --- the PIT/O list on the return ---------------------------------------------------------------------

TEST(PIT28PITO, ThePITOListNumbersItsAnnexesAsOnTheScaleReturn) {
  PIT28Fixture f;
  auto* a1 = dynamic_cast<TPITO*>(f.pit->PIT28_PITyO->AddPITO());
  auto* a2 = dynamic_cast<TPITO*>(f.pit->PIT28_PITyO->AddPITO());
  // Both casts are checked at once, because the caption and the numbers below are read through
  // these pointers.
  ASSERT_TRUE(a1 && a2);
  EXPECT_EQ(a1->Caption(), QStringLiteral("PIT/O"));
  f.Przelicz();
  EXPECT_EQ(a2->PITO_NrZalacznika->GetValue(), 2);
  EXPECT_EQ(f.pit->PIT28_IloscPITO->GetValue(), 2);
  // Removing the first annex moves the second from number 2 to number 1 on the next recalculation,
  // and the count falls to 1. Only a2 is read from here on.
  EXPECT_TRUE(f.pit->PIT28_PITyO->RemoveItem(0));
  f.Przelicz();
  EXPECT_EQ(a2->PITO_NrZalacznika->GetValue(), 1);
  EXPECT_EQ(f.pit->PIT28_IloscPITO->GetValue(), 1);
}

TEST(PIT28PITO, ANewPITOMarksTheSetsGeneratorAsOnTheScaleReturn) {
  PIT28Fixture f;
  ASSERT_NE(f.set->MiniGenerator(), nullptr);
  EXPECT_FALSE(f.set->MiniGenerator()->ToCalculate());
  ASSERT_NE(f.pit->PIT28_PITyO->AddPITO(), nullptr);
  // The mark is read directly after the annex is added, with no recalculation in between, so
  // adding the PIT/O alone must set it.
  EXPECT_TRUE(f.set->MiniGenerator()->ToCalculate());
}

TEST(PIT28Form, AnORDZUWithoutACorrectionIsReportedOnThePurposeOfFiling) {
  PIT28Fixture f;
  // An ordinary filing is chosen, not a correction, so the attached ORD-ZU has nothing to justify.
  // The message belongs on the purpose of filing, where the user can put it right, and not on the
  // annex.
  f.pit->CelZlozenia->ZlozenieZeznania->SetValue(true);
  ASSERT_NE(f.pit->ORDZUy->AddORDZU(), nullptr);
  f.Przelicz();
  EXPECT_THAT(f.pit->CelZlozenia,
              koltar::testing::HasMessageAt(errLow, U8("Załączono ORD-ZU a nie określono korekty jako celu złożenia "
                                                       "formularza.")));
}

TEST(PIT28Rebuild, ATreeCopyHoldsEveryBoxOfTheReturnAndItsAnnexes) {
  PIT28Fixture f;
  TPIT28A* a = f.DodajA();
  // The values are spread over both annexes and the return itself, in amounts with grosze, a
  // fractional share, a text and a marked square, so that each kind of box has to pass through
  // saving and loading.
  a->PIT28A_PrzychDG100->PIT28A_pp2PrzychDG100Zagranica->SetValue(Zl(120, 5));
  TPIT28B* b = f.DodajB();
  b->Spolka(2)->PIT28B_Udzial->SetValue(12.5L);
  b->Spolka(2)->PIT28B_Przych55->PIT28B_pp1Przych55Zagranica->SetValue(Zl(80));
  f.pit->PIT28_PrzychNajem85->PIT28_pp2PrzychNajem85->SetValue(Zl(7));
  f.pit->PIT28_PodpisPodatnika->SetValue(QStringLiteral("Jan Nowak"));
  f.pit->PIT28_ZalacznikPITDDolacza->Podatnik->SetValue(true);
  f.Przelicz();
  TPIT28* kopia = nullptr;
  auto target = f.Kopia(rroPodatnika, f.Zapisz(), &kopia);
  ASSERT_NE(kopia, nullptr);
  EXPECT_GT(koltar::testing::PorownajPola(f.pit, kopia), 10);
  // The partnership revenue reaches the return by the share: 12.5% of 80 zł is 10 zł. This checks
  // one computed box of the copy by its value, besides the field-by-field comparison above.
  EXPECT_EQ(W(kopia->PIT28_PrzychSP55->PIT28_pp1PrzychSP55Zagranica), Zl(10));
}

}  // namespace TPIT28_test
