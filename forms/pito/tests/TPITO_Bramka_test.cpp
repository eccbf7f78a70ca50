// The placement gate of PIT/O: what each annex computes, by annex number,
// return kind and joint taxation, and the placement messages it attaches.

#include "forms/pito/tests/PITOFixture.h"

#include <functional>

namespace TPITO_Bramka_test {

using namespace pito_test;
using namespace UPITO;

namespace {

using TPoleGetter = std::function<TFormNode*(TPITO*)>;

// Tests the gate CzyWykonacObliczenia, which tells whether a given annex computes a given node,
// together with the messages left on nodes filled where they don't belong. A table pairs a node
// getter with six expected answers, and one parameterised test asks each question on cached
// returns, which it only reads. The remaining tests build their own sets because they type values,
// remove annexes or reload a saved document. Where messages are read, the full check is switched
// on before the pass that attaches them.
struct TPrzypadek {
  const char* Nazwa;
  // A getter rather than a pointer: the table is built before any form exists, and the same row is
  // resolved again on each annex it is asked about.
  TPoleGetter Pole;
  // Expected answer for: annex 1 PIT-37 individual, annex 1 PIT-37 joint,
  // annex 2 PIT-37 individual, annex 2 PIT-37 joint, annex 1 PIT-28, annex 2 PIT-28.
  std::array<bool, 6> Oczekiwane;
};

// Example of reading a row: TotalIncomeColumn2 is true only at index 1, so the spouse's total is
// computed just on annex 1 of a joint PIT-37. An answer belongs to the node itself and can't be
// inferred from the node it is reached through: CommonArt27gChoice is false in all six cases,
// while Art27gCopyColumn1, reached through it, is true in three.
const TPrzypadek kPrzypadki[] = {
    {"Rok", [](TPITO* p) { return p->Rok; }, {true, true, true, true, true, true}},
    {"NrZalacznika", [](TPITO* p) { return p->PITO_NrZalacznika; }, {true, true, true, true, true, true}},
    {"TotalIncomeColumn1", [](TPITO* p) { return Dochod(p, 1)->PITO_RazemOdliczeniaOdDochodu; },
     {true, true, false, false, true, false}},
    {"TotalIncomeColumn2", [](TPITO* p) { return Dochod(p, 2)->PITO_RazemOdliczeniaOdDochodu; },
     {false, true, false, false, false, false}},
    {"TaxTotalColumn1", [](TPITO* p) { return Podatek(p, 1)->PITO_RazemOdliczeniaOdPodatku; },
     {true, true, false, false, true, false}},
    {"ChildReliefColumn1", [](TPITO* p) { return Podatek(p, 1)->PITO_UlgaNaDzieci; },
     {true, true, false, false, false, false}},
    {"Art27gEntryColumn2", [](TPITO* p) { return Podatek(p, 2)->PITO_UlgaArt27g->PITO_pp1UlgaArt27g; },
     {false, true, false, false, false, false}},
    {"MedicineMonthDeductibleColumn1",
     [](TPITO* p) { return Dochod(p, 1)->PITO_Rehabilitacyjne->PITO_pp1Rehabilitacyjne->PITO_ppLekiDoOdliczenia[4]; },
     {true, true, false, false, true, false}},
    {"MedicineMonthExpenseColumn1",
     [](TPITO* p) { return Dochod(p, 1)->PITO_Rehabilitacyjne->PITO_pp1Rehabilitacyjne->PITO_ppLeki[4]; },
     {false, false, false, false, false, false}},
    {"DoneeName", [](TPITO* p) { return p->PITO_InformacjaOObdarowanymIDarowiznie[2]->PITO_NazwaObdarowanego; },
     {true, true, true, true, true, true}},
    {"DoneeTotalColumn2",
     [](TPITO* p) {
       // Donee blocks are indexed from 0, whereas the column passed to GetKwotaDarowizny counts
       // from 1, so this is the first donee in the spouse's column.
       return p->PITO_InformacjaOObdarowanymIDarowiznie[0]->PITO_KwotaDarowiznyMalzonkow->GetKwotaDarowizny(2)
           ->PITO_KwotaDarowizny;
     },
     {false, true, false, true, false, false}},
    {"DoneeKindColumn2",
     [](TPITO* p) {
       // The kind is reached through the amount of the previous row, yet it is expected to be true
       // everywhere, even where that amount is not computed.
       return p->PITO_InformacjaOObdarowanymIDarowiznie[0]->PITO_KwotaDarowiznyMalzonkow->GetKwotaDarowizny(2)
           ->PITO_KwotaDarowizny->PITO_ppDarowiznaOdrebneUstawyKw;
     },
     {true, true, true, true, true, true}},
    {"ChildPESEL", [](TPITO* p) { return p->PITO_PESELDziecka(4); }, {true, true, true, true, false, false}},
    {"ChildMonthColumn1",
     [](TPITO* p) { return p->PITO_DaneIdentyfikacyjneDziecka[1]->GetOdliczeniePIT(1)->PITO_OdliczenieMiesiacami->GetMiesiac(3); },
     {true, true, true, true, false, false}},
    {"ChildMonthColumn2",
     [](TPITO* p) { return p->PITO_DaneIdentyfikacyjneDziecka[1]->GetOdliczeniePIT(2)->PITO_OdliczenieMiesiacami->GetMiesiac(3); },
     {false, true, false, true, false, false}},
    {"ChildMonthlyNumberColumn2",
     [](TPITO* p) { return p->PITO_DaneIdentyfikacyjneDziecka[5]->GetOdliczeniePIT(2)->PITO_NrDzieckaMiesiacami->GetMiesiac(12); },
     {false, true, false, true, false, false}},
    {"NumberOfChildren", [](TPITO* p) { return p->PITO_OdliczeniaOdPodatku->PITO_LiczbaDzieci; },
     {true, true, false, false, false, false}},
    {"OtherReliefKind", [](TPITO* p) { return p->PITO_OdliczeniaOdPodatku->PITO_InneUlgiOdPodatku_opis; },
     {true, true, false, false, true, false}},
    {"Art27gCopyColumn1",
     [](TPITO* p) { return p->PITO_ppSposobObliczeniaUlgaArt27g->PITO_ppSposobObliczeniaUlgaArt27g_pod; },
     {true, true, false, false, true, false}},
    {"TaxpayerNumber", [](TPITO* p) { return Osoba(p, 1)->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej; },
     {true, true, true, true, true, true}},
    {"SpouseNumber", [](TPITO* p) { return Osoba(p, 2)->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej; },
     {true, true, true, true, true, true}},
    {"TaxpayerSurname", [](TPITO* p) { return Osoba(p, 1)->Nazwisko; }, {true, true, false, false, true, false}},
    {"SpouseFirstName", [](TPITO* p) { return Osoba(p, 2)->PierwszeImie; }, {true, true, false, false, true, false}},
    {"CommonArt27gChoice", [](TPITO* p) { return p->PITO_ppSposobObliczeniaUlgaArt27g; },
     {false, false, false, false, false, false}},
};

// Carries no state of its own; the forms come from Uklad, so running one row more does not mean
// building more sets.
class Bramka : public ::testing::TestWithParam<TPrzypadek> {};

// The three returns, each with two annexes, built once for the whole table.
struct TUklad {
  // Owns the whole set, and with it the list the annexes were added to. The raw pointers below are
  // borrowed and are valid only while this fixture lives.
  std::unique_ptr<PITOFixture> Fixture;
  TPITO* Zalaczniki[2] = {nullptr, nullptr};
};
// Builds a return on first request and hands the same one out afterwards. The slot is the
// enumerator's value, so PIT28 takes index 4 of 5, and a further kind in Zeznanie would need a
// larger array. Callers must leave the forms unchanged, or the rows that run later would see the
// edits.
TUklad& Uklad(Zeznanie pZeznanie) {
  static TUklad uklady[5];
  TUklad& u = uklady[static_cast<int>(pZeznanie)];
  if (!u.Fixture) {
    u.Fixture = std::make_unique<PITOFixture>(pZeznanie);
    u.Zalaczniki[0] = u.Fixture->Dodaj();
    u.Zalaczniki[1] = u.Fixture->Dodaj();
    // The fixture's constructor ran its pass while the list was still empty; this one covers the
    // two annexes and gives them their numbers.
    u.Fixture->Przelicz();
  }
  return u;
}

TEST_P(Bramka, AnswersByAnnexNumberReturnKindAndJointTaxation) {
  const TPrzypadek& p = GetParam();
  // The order must match the order of Oczekiwane. Index 3, for instance, is annex 2 of the joint
  // PIT-37.
  const std::pair<Zeznanie, int> uklady[] = {{Zeznanie::PIT37, 1}, {Zeznanie::PIT37Wspolnie, 1},
                                            {Zeznanie::PIT37, 2}, {Zeznanie::PIT37Wspolnie, 2},
                                            {Zeznanie::PIT28, 1}, {Zeznanie::PIT28, 2}};
  for (std::size_t i = 0; i < 6; ++i) {
    // Annex numbers start at 1 and the array at 0, so annex 2 is Zalaczniki[1].
    TPITO* pito = Uklad(uklady[i].first).Zalaczniki[uklady[i].second - 1];
    // Dodaj gives null when the cast fails, and the getter would dereference it at once, so the
    // test has to stop here.
    ASSERT_NE(pito, nullptr);
    // An expectation that does not abort lets one run show every case of the row that differs.
    EXPECT_EQ(pito->CzyWykonacObliczenia(p.Pole(pito)), p.Oczekiwane[i]) << p.Nazwa << " case " << i;
  }
}

// The row's name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Listy, Bramka, ::testing::ValuesIn(kPrzypadki),
                         [](const ::testing::TestParamInfo<TPrzypadek>& i) { return std::string(i.param.Nazwa); });

// Follows one node of the second annex through a change of position: first it is refused and its
// amount reported, then, with the first annex gone, it is computed and the message disappears.
TEST(BramkaPolozenie, TheAnnexThatBecomesNumberOneStartsComputing) {
  PITOFixture f;
  TPITO* a1 = f.Dodaj();
  TPITO* a2 = f.Dodaj();
  f.Przelicz();
  EXPECT_EQ(a2->PITO_NrZalacznika->GetValue(), 2);
  TFormNode* razem2 = Dochod(a2, 1)->PITO_RazemOdliczeniaOdDochodu;
  EXPECT_TRUE(a1->CzyWykonacObliczenia(Dochod(a1, 1)->PITO_RazemOdliczeniaOdDochodu));
  EXPECT_FALSE(a2->CzyWykonacObliczenia(razem2));
  // The amount is typed into an annex that does not compute this total, which is what the message
  // below objects to.
  Dochod(a2, 1)->PITO_RazemOdliczeniaOdDochodu->SetValue(Zl(100));
  f.CheckPass();
  f.Przelicz();
  EXPECT_EQ(MessagesOf(razem2),
            QStringList{QStringLiteral("Kwot\u0119 odliczenia nale\u017cy wpisa\u0107 w za\u0142\u0105czniku PIT/O nr 1.")});
  // From here on a1 must not be used. The node razem2 belongs to a2, which stays in the list and
  // moves up to number 1.
  ASSERT_TRUE(f.lista->RemoveItem(0));
  f.Przelicz();
  EXPECT_EQ(a2->PITO_NrZalacznika->GetValue(), 1);
  EXPECT_TRUE(a2->CzyWykonacObliczenia(razem2));
  EXPECT_TRUE(MessagesOf(razem2).isEmpty());
}

// The text is completed with the surname box's own number. Contains is used rather than equality,
// so other messages on the same node do not matter.
TEST(BramkaKomunikaty, LaterAnnexFlagsTheTaxpayersSurname) {
  PITOFixture f;
  f.Dodaj();
  TPITO* a2 = f.Dodaj();
  Osoba(a2, 1)->Nazwisko->SetValue(QStringLiteral("Kowalski"));
  f.CheckPass();
  f.Przelicz();
  EXPECT_TRUE(MessagesOf(Osoba(a2, 1)->Nazwisko)
                  .contains(QStringLiteral("W kolejnych za\u0142\u0105cznikach PIT/O nie nale\u017cy wype\u0142nia\u0107 poz. %1.")
                                .arg(Osoba(a2, 1)->Nazwisko->NumerPola())));
}

// Column 2 is filled on an individual return, where the table expects no computation. The number
// in the message comes from the taxation-method box of the return, not from a box of the annex.
TEST(BramkaKomunikaty, SpouseTotalWithoutJointTaxationNamesTheMethodBox) {
  PITOFixture f;
  TPITO* a1 = f.Dodaj();
  TFormNode* razem = Dochod(a1, 2)->PITO_RazemOdliczeniaOdDochodu;
  Dochod(a1, 2)->PITO_RazemOdliczeniaOdDochodu->SetValue(Zl(50));
  f.CheckPass();
  f.Przelicz();
  EXPECT_TRUE(MessagesOf(razem, errMid)
                  .contains(QStringLiteral("Nie nale\u017cy wpisywa\u0107 odlicze\u0144 ma\u0142\u017conka, je\u015bli w "
                                           "zeznaniu PIT-36 lub PIT-37 w poz. %1 nie zaznaczono kwadratu 2 lub 3. "
                                           "Je\u015bli ma\u0142\u017conek sk\u0142ada odr\u0119bne zeznanie, nale\u017cy "
                                           "wype\u0142ni\u0107 oddzielny PIT/O i do\u0142\u0105czy\u0107 do zeznania "
                                           "ma\u0142\u017conka.")
                                .arg(f.skala->PIT36PIT37_SposOpodatkowania->NumerPola())));
}

// The box on the first annex also governs the second: SpouseNumber is true in all six table cases,
// but here it turns false on a2. The message sits on the number typed in a2 and quotes the number
// of the box on a1.
TEST(BramkaKomunikaty, SpouseNumberWhileTheFirstAnnexLeavesTheSpouseOut) {
  PITOFixture f;
  TPITO* a1 = f.Dodaj();
  TPITO* a2 = f.Dodaj();
  f.Przelicz();
  a1->PITO_NieWypelniamDanychMalzonkaNaPITO->SetValue(true);
  TFormNode* nr2 = Osoba(a2, 2)->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej;
  Osoba(a2, 2)->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->SetValue(QStringLiteral("44051401359"));
  f.CheckPass();
  f.Przelicz();
  EXPECT_FALSE(a2->CzyWykonacObliczenia(nr2));
  EXPECT_TRUE(MessagesOf(nr2, errMid)
                  .contains(QStringLiteral("W poz. %1 zaznaczono kwadrat \"Nie wype\u0142niam danych ma\u0142\u017conka "
                                           "na PIT/O\" a podano dane ma\u0142\u017conka.")
                                .arg(a1->PITO_NieWypelniamDanychMalzonkaNaPITO->NumerPola())));
  // The first annex's own spouse data go, except a field the user locked.
  Osoba(a1, 2)->Nazwisko->SetValue(QStringLiteral("Nowak"));
  // The value is written first and locked afterwards. The next pass empties the unlocked surname
  // but leaves this first name alone, which is the difference the two expectations check.
  Osoba(a1, 2)->PierwszeImie->SetValue(QStringLiteral("Anna"));
  Osoba(a1, 2)->PierwszeImie->SetCalcLockByUser(true);
  f.Przelicz();
  EXPECT_TRUE(Osoba(a1, 2)->Nazwisko->Empty());
  EXPECT_EQ(Osoba(a1, 2)->PierwszeImie->Value(), QStringLiteral("Anna"));
}

// Equality with a one-element list means this must be the only message on the box. The node is
// March of the second child block in the spouse's column, which an individual return does not
// compute.
TEST(BramkaKomunikaty, SpousesChildBoxesWithoutJointTaxation) {
  PITOFixture f;
  TPITO* a1 = f.Dodaj();
  f.Przelicz();
  TPITO_Miesiac* marzec = a1->PITO_DaneIdentyfikacyjneDziecka[1]->GetOdliczeniePIT(2)->PITO_OdliczenieMiesiacami->GetMiesiac(3);
  marzec->SetValue(true);
  f.CheckPass();
  f.Przelicz();
  EXPECT_EQ(MessagesOf(marzec),
            QStringList{QStringLiteral("Niepotrzebnie zaznaczono kwadrat(-y) ma\u0142\u017conka w cz\u0119\u015bci E.2.")});
}

// Two child blocks are filled, but only the first name carries the message about part E; the
// surname, filled as well, must stay without one. The number of children lies outside that rule
// and gets a message of its own, quoting its box.
TEST(BramkaKomunikaty, ChildDataOnAPIT28GetOneMessagePerAnnex) {
  PITOFixture f(Zeznanie::PIT28);
  TPITO* a1 = f.Dodaj();
  f.Przelicz();
  a1->PITO_ImieDziecka(2)->SetValue(QStringLiteral("Ola"));
  a1->PITO_NazwiskoDziecka(3)->SetValue(QStringLiteral("Nowak"));
  a1->PITO_OdliczeniaOdPodatku->PITO_LiczbaDzieci->SetValue(2);
  f.CheckPass();
  f.Przelicz();
  const QString czescE = QStringLiteral("Cz\u0119\u015bci E nie wype\u0142niaj\u0105 podatnicy sk\u0142adaj\u0105cy "
                                        "za\u0142\u0105cznik PIT/O wraz z zeznaniem PIT-28.");
  EXPECT_EQ(MessagesOf(a1->PITO_ImieDziecka(2)), QStringList{czescE});
  EXPECT_TRUE(MessagesOf(a1->PITO_NazwiskoDziecka(3)).isEmpty());
  TFormNode* liczba = a1->PITO_OdliczeniaOdPodatku->PITO_LiczbaDzieci;
  EXPECT_TRUE(MessagesOf(liczba).contains(
      QStringLiteral("Poz. %1 nie wype\u0142niaj\u0105 podatnicy sk\u0142adaj\u0105cy za\u0142\u0105cznik PIT/O wraz z "
                     "zeznaniem PIT-28.")
          .arg(a1->PITO_OdliczeniaOdPodatku->PITO_LiczbaDzieci->NumerPola())));
}

}  // namespace

namespace {

// Saves two annexes, swaps their elements in the text and loads the result into a new set, to show
// that the annex number follows the order in the document and not anything stored with the annex.
TEST(BramkaPolozenie, AnnexesReadInTheOtherOrderSwapWhatTheyCompute) {
  PITOFixture f;
  TPITO* a = f.Dodaj();
  TPITO* b = f.Dodaj();
  f.PrzychodSP(1, Zl(10000));
  Dochod(a, 1)->PITO_ZwrotSwiadczen->PITO_pp1ZwrotSwiadczen->SetValue(Zl(100));
  Dochod(b, 1)->PITO_ZwrotSwiadczen->PITO_pp1ZwrotSwiadczen->SetValue(Zl(200));
  f.Przelicz();
  // Stops early if the starting state is wrong: before the swap annex a is first and its total is
  // its own 100.
  ASSERT_EQ(Dochod(a, 1)->PITO_RazemOdliczeniaOdDochodu->GetValue(), Zl(100));
  TXmlDocument doc;
  ASSERT_TRUE(f.set->SaveToNode(&doc, TXmlElement(), true));
  // The second annex's element moves before the first's.
  QByteArray xml = doc.ToBytes();
  // The space after the name keeps longer element names with the same beginning from matching.
  const qsizetype aStart = xml.indexOf("<TPITO ");
  const qsizetype bStart = xml.indexOf("<TPITO ", aStart + 1);
  // The closing tag has 8 characters, so bEnd points just past it and the cut takes the whole
  // element.
  const qsizetype bEnd = xml.indexOf("</TPITO>", bStart) + 8;
  ASSERT_TRUE(aStart > 0 && bStart > aStart && bEnd > bStart);
  const QByteArray bElement = xml.mid(bStart, bEnd - bStart);
  // The element was copied before it is removed. The removed range lies behind aStart, so that
  // offset still marks the first annex when the copy is inserted.
  xml.remove(bStart, bEnd - bStart);
  xml.insert(aStart, bElement);
  TXmlDocument przestawiony = TXmlDocument::Parse(xml);
  ASSERT_TRUE(przestawiony.IsValid());

  auto set = TZestawFormularzy::Create(rroPodatnika);
  RejestrujPITSkala(set.get());
  RejestrujPITO(set.get());
  set->LoadFromNode(przestawiony.DocumentElement(), 0);
  auto* skala = dynamic_cast<TPITSkala*>(set->GetItem(0));
  ASSERT_NE(skala, nullptr);
  // This set runs a single pass, so the full check has to be on beforehand.
  set->SetCheckAllErrors(true);
  Przelicz(set.get());
  auto* pierwszy = dynamic_cast<TPITO*>(skala->PITyO->GetItem(0));
  auto* drugi = dynamic_cast<TPITO*>(skala->PITyO->GetItem(1));
  ASSERT_TRUE(pierwszy && drugi);
  // The annex that held 200 was second when saved and is now first, so its own entry makes up the
  // total.
  EXPECT_EQ(Dochod(pierwszy, 1)->PITO_RazemOdliczeniaOdDochodu->GetValue(), Zl(200));
  EXPECT_EQ(pierwszy->PITO_NrZalacznika->GetValue(), 1);
  EXPECT_EQ(drugi->PITO_NrZalacznika->GetValue(), 2);
  EXPECT_TRUE(pierwszy->CzyWykonacObliczenia(Dochod(pierwszy, 1)->PITO_RazemOdliczeniaOdDochodu));
  EXPECT_FALSE(drugi->CzyWykonacObliczenia(Dochod(drugi, 1)->PITO_RazemOdliczeniaOdDochodu));
  // The annex saved with a computed total of 100 is now number 2, and the loaded amount is
  // reported just like one typed there by hand.
  EXPECT_EQ(MessagesOf(Dochod(drugi, 1)->PITO_RazemOdliczeniaOdDochodu),
            QStringList{QStringLiteral("Kwot\u0119 odliczenia nale\u017cy wpisa\u0107 w za\u0142\u0105czniku PIT/O nr 1.")});
  EXPECT_TRUE(MessagesOf(Dochod(pierwszy, 1)->PITO_RazemOdliczeniaOdDochodu).isEmpty());
}

}  // namespace

}  // namespace TPITO_Bramka_test
