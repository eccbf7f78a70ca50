// ORD-ZU: the one-annex list, the two subject blocks, the crossings of the
// identifier labels, the birth date from a PESEL and the messages.

#include "forms/ordzu/uORDZU.h"

#include "engine/CheckCRC.h"
#include "engine/TCustomZestawFormularzy.h"
#include "forms/pit36/tests/PIT36Fixture.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"

#include <gtest/gtest.h>

namespace uORDZU_test {

using namespace pit36_test;

namespace {

// The last digit of each number is its check digit, and the kZly twin differs in that digit alone.
// For the NIP, the weights 6,5,7,2,3,4,5,6,7 over 526025027 give 169, and 169 mod 11 is 4, so the
// number ending in 4 passes and the one ending in 5 fails.
const QString kNIP = QStringLiteral("5260250274");
const QString kZlyNIP = QStringLiteral("5260250275");
// The weights 1,3,7,9,1,3,7,9,1,3 over the first ten digits give 101, so the check digit is 10 - 1
// = 9. The leading 440514 holds the birth date, 14 May 1944, which the birth date tests rely on.
const QString kPESEL = QStringLiteral("44051401359");
const QString kZlyPESEL = QStringLiteral("44051401358");

// The box number is asked of the field itself, so the expected text follows the numbering of the
// form. The wording has to match the message in uORDZU.cpp letter for letter, as the tests compare
// whole strings.
QString Zbednie(TPoleFormularza* p) {
  return QString::fromUtf8("Zbędnie wypełniono poz. %1 - formularza nie załączono do wspólnego zeznania małżonków.")
      .arg(p->NumerPola());
}

// A PIT-36/PIT-37 of the taxpayer with an ORD-ZU.
class ORDZUTest : public ::testing::Test {
 protected:
  // The derived fixture passes another kind of settlement through this parameter; the person stays
  // kdPod and TORDZU is the one annex class handed to the PIT36Fixture.
  explicit ORDZUTest(TEnumRodzajRozliczenia rodzaj = rroPodatnika) : f(rodzaj, kdPod, {ZalacznikClass<TORDZU>()}) {}
  void SetUp() override {
    f.Przelicz();
    // The cast gives null both when the add is refused and when the item is of another class. A
    // failed ASSERT here keeps the test body from running, so the tests use ordzu without checking
    // it.
    ordzu = dynamic_cast<TORDZU*>(f.skala->ORDZUy->AddORDZU());
    ASSERT_NE(ordzu, nullptr);
    // The second recalculation runs with the annex already in the list, so each test starts from
    // calculated annex fields.
    f.Przelicz();
  }
  // k is a position on the form, 1 or 2, not a person; any k other than 1 gives the second block.
  // The kdPod and kdMal passed on serve here as array positions.
  TORDZU_Podmiot* Blok(int k) const { return ordzu->ORDZU_Podmioty->GetPodmiotByIndex(k == 1 ? kdPod : kdMal); }

  PIT36Fixture f;
  TORDZU* ordzu = nullptr;
};

// Same set-up for a couple settling together, the case in which a test can switch the second block
// on by choosing a joint method.
class ORDZUJointTest : public ORDZUTest {
 protected:
  ORDZUJointTest() : ORDZUTest(rroMalzonkowRazem) {}
};

}  // namespace

// --- the list -------------------------------------------------------------------------------------

TEST_F(ORDZUTest, ASecondORDZUIsRefusedWithTheReason) {
  EXPECT_EQ(ordzu->Caption(), QStringLiteral("ORD-ZU"));
  EXPECT_EQ(ordzu->Version(), QStringLiteral("2"));
  EXPECT_EQ(f.skala->ORDZUy->LastError(), 0);
  // Both ways of adding are tried, since each has to respect the limit of one annex. The count
  // checked further down shows that neither refused call left an item behind.
  EXPECT_EQ(f.skala->ORDZUy->AddORDZU(), nullptr);
  EXPECT_EQ(f.skala->ORDZUy->AddItem(), nullptr);
  EXPECT_EQ(f.skala->ORDZUy->LastError(), 2);
  EXPECT_EQ(f.skala->ORDZUy->LastErrorMessage(),
            QString::fromUtf8("Możliwe jest dodanie tylko jednego załącznika ORD-ZU."));
  EXPECT_EQ(f.skala->ORDZUy->GetCountWithoutCalcInvok(), 1);
  // Once the list is empty again an add is done and the reason is gone.
  EXPECT_TRUE(f.skala->ORDZUy->RemoveItem(0));
  // The new annex is another item than the one SetUp stored, so from the removal on the test reads
  // the list and leaves ordzu alone.
  EXPECT_NE(f.skala->ORDZUy->AddORDZU(), nullptr);
  EXPECT_EQ(f.skala->ORDZUy->LastError(), 0);
  EXPECT_TRUE(f.skala->ORDZUy->LastErrorMessage().isEmpty());
}

// The saved XML is edited so that the list holds two annexes, a state that AddORDZU itself refuses
// to build. The two differ only in their justification text, which tells afterwards which one was
// kept.
TEST_F(ORDZUTest, ARebuildThatListsTwoORDZUKeepsTheFirst) {
  ordzu->ORDZU_UzasadnPrzyczynZlozeniaKorekty->SetValue(QStringLiteral("pierwsze"));
  f.Przelicz();
  TXmlDocument doc;
  f.set->SaveToNode(&doc, TXmlElement(), true);
  QByteArray xml = doc.ToBytes();
  // The space after the name matters: it keeps the search from stopping at longer element names
  // that begin with TORDZU, such as one for the list or for the blocks.
  const qsizetype start = xml.indexOf("<TORDZU ");
  // 9 is the length of the closing tag, so end points just past it and start..end covers the whole
  // element.
  const qsizetype end = xml.indexOf("</TORDZU>", start) + 9;
  ASSERT_TRUE(start > 0 && end > start);
  // mid makes a separate copy, so the replacement below changes the second annex and leaves the
  // first as it was saved.
  QByteArray second = xml.mid(start, end - start);
  second.replace("pierwsze", "drugie");
  // Inserting at end puts the copy directly behind the original, as its next sibling, so
  // "pierwsze" comes first in document order.
  xml.insert(end, second);
  TXmlDocument twice = TXmlDocument::Parse(xml);
  ASSERT_TRUE(twice.IsValid());

  // Loading goes into a fresh set rather than back into f.set, so nothing from the first set can
  // satisfy the checks. Both classes are registered before LoadFromNode is called.
  auto target = TZestawFormularzy::Create(rroPodatnika);
  target->RegisterFormularzClass(FormularzClass<TPITSkala>());
  RejestrujORDZU(target.get());
  target->LoadFromNode(twice.DocumentElement(), 0);
  auto* loaded = dynamic_cast<TPITSkala*>(target->GetItem(0));
  ASSERT_NE(loaded, nullptr);
  Przelicz(target.get());
  // The count is asserted before GetItem(0) is used, and the text check then shows that the
  // survivor is the first annex and not the last one read.
  ASSERT_EQ(loaded->ORDZUy->GetCountWithoutCalcInvok(), 1);
  auto* kopia = dynamic_cast<TORDZU*>(loaded->ORDZUy->GetItem(0));
  ASSERT_NE(kopia, nullptr);
  EXPECT_EQ(kopia->ORDZU_UzasadnPrzyczynZlozeniaKorekty->Value(), QStringLiteral("pierwsze"));
}

// --- blocks -----------------------------------------------------------------------------------

TEST_F(ORDZUTest, BlocksByPositionAndByPerson) {
  // GetPodmiotByIndex takes a position and PodmiotByKogoData a person. On the taxpayer's own annex
  // the two agree, so both calls return the same blocks here; the next test covers the case where
  // they differ.
  TORDZU_Podmioty* p = ordzu->ORDZU_Podmioty;
  EXPECT_EQ(p->GetPodmiotByIndex(kdUndef), nullptr);
  EXPECT_EQ(Blok(1)->Caption(), QStringLiteral("Dane podatnika"));
  EXPECT_EQ(Blok(2)->Caption(), QString::fromUtf8("Dane małżonka"));
  EXPECT_TRUE(Blok(1)->PodatnikOnForm());
  EXPECT_FALSE(Blok(2)->PodatnikOnForm());
  EXPECT_EQ(Blok(1)->KogoDane(), kdPod);
  EXPECT_EQ(Blok(2)->KogoDane(), kdMal);
  EXPECT_EQ(p->PodmiotByKogoData(kdPod), Blok(1));
  EXPECT_EQ(p->PodmiotByKogoData(kdMal), Blok(2));
  EXPECT_EQ(ordzu->FindMember(QStringLiteral("ORDZU_Podmioty")), p);
}

// With the form made for kdMal, position kdPod holds the spouse and position kdMal the taxpayer.
// Mixing up position and person goes unnoticed in the taxpayer's tests but fails here.
TEST(ORDZUBlocks, TheSpousesORDZUHasTheSpouseFirst) {
  PIT36Fixture f(rroMalzonkowOsobno, kdMal, {ZalacznikClass<TORDZU>()});
  f.Przelicz();
  auto* ordzu = dynamic_cast<TORDZU*>(f.skala->ORDZUy->AddORDZU());
  ASSERT_NE(ordzu, nullptr);
  TORDZU_Podmioty* p = ordzu->ORDZU_Podmioty;
  EXPECT_EQ(p->GetPodmiotByIndex(kdPod)->KogoDane(), kdMal);
  EXPECT_EQ(p->GetPodmiotByIndex(kdMal)->KogoDane(), kdPod);
  EXPECT_EQ(p->PodmiotByKogoData(kdMal), p->GetPodmiotByIndex(kdPod));
  EXPECT_EQ(p->PodmiotByKogoData(kdPod), p->GetPodmiotByIndex(kdMal));
}

TEST_F(ORDZUJointTest, TheSecondBlockIsActiveOnlyUnderAJointMethod) {
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  // Aktywny is worked out from the chosen method at each call, while the Synchronization flags are
  // stored by the value passes of the fields. Checking both shows that the flags follow the
  // answer.
  EXPECT_TRUE(Blok(2)->Aktywny());
  EXPECT_TRUE(Blok(2)->ORDZU_NumerID->Synchronization());
  EXPECT_TRUE(Blok(2)->ORDZU_NazwaPelnaNazwisko->Synchronization());
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZmarlym");
  EXPECT_TRUE(Blok(2)->Aktywny());
  // Going from a joint method back to the individual one checks that the flags are also taken
  // away, not just set once.
  f.UstawMetode("OpodatkowIndywidualne");
  EXPECT_FALSE(Blok(2)->Aktywny());
  EXPECT_TRUE(Blok(1)->Aktywny());
  for (TPoleFormularza* p : std::initializer_list<TPoleFormularza*>{
           Blok(2)->ORDZU_NumerID, Blok(2)->ORDZU_NazwaPelnaNazwisko, Blok(2)->ORDZU_NazwaSkrocPierwszeImie,
           Blok(2)->ORDZU_DataUrodzenia}) {
    EXPECT_FALSE(p->Synchronization()) << p->MemberName().toStdString();
  }
  // The first block belongs to the person of the form and stays active whatever the method, so its
  // fields keep their synchronisation.
  EXPECT_TRUE(Blok(1)->ORDZU_DataUrodzenia->Synchronization());
}

TEST_F(ORDZUTest, SynchronisedFieldsCarryThePersonsKeys) {
  // SynchroTypes names the kind of datum and GetContextData the person it belongs to. The literals
  // pin both, so a changed key shows up here even if all the fields still agree with each other.
  EXPECT_EQ(Blok(1)->ORDZU_NumerID->SynchroTypes(), QStringLiteral("{9469CAA6-D5A4-4EC5-832E-855B63F2D0CE}"));
  EXPECT_EQ(Blok(1)->ORDZU_NazwaPelnaNazwisko->SynchroTypes(), QStringLiteral("{7BB816B3-1D2C-4AD2-9CE2-15B79C4213ED}"));
  EXPECT_EQ(Blok(1)->ORDZU_NazwaSkrocPierwszeImie->SynchroTypes(),
            QStringLiteral("{3A7141AC-7675-434A-B02A-EC5D7AEBC60C}"));
  EXPECT_EQ(Blok(1)->ORDZU_DataUrodzenia->SynchroTypes(), QStringLiteral("{5B53E886-61D7-4BAA-886A-196FE08CF2B0}"));
  EXPECT_EQ(Blok(1)->ORDZU_NumerID->GetContextData(), QStringLiteral("{D6E6207C-286C-44E8-9CA1-F43EF77A0F5D}"));
  // The same field in the second block has another person key, which keeps the two persons' data
  // apart although the kind of datum is the same.
  EXPECT_EQ(Blok(2)->ORDZU_NumerID->GetContextData(), QStringLiteral("{7DFE8B52-8F1D-426B-B12E-18ADF556493F}"));
}

// --- crossings and the birth date ---------------------------------------------------------------

TEST_F(ORDZUTest, ANIPCrossesOutPESELAndDeletingItReleasesTheCrossing) {
  TORDZU_Podmiot* b = Blok(1);
  // Typing a NIP crosses out the other label, "numer PESEL". A crossing marks what the number is
  // not, which is easy to read the wrong way round.
  b->ORDZU_NumerID->SetValue(kNIP);
  f.Przelicz();
  EXPECT_TRUE(b->ORDZU_SkresleniePESEL->Value());
  EXPECT_FALSE(b->ORDZU_SkreslenieNIP->Value());
  // Only the PESEL crossing is set at this point, so a single pass over the empty identifier is
  // enough to release it.
  b->ORDZU_NumerID->SetEmpty(true);
  f.Przelicz();
  EXPECT_FALSE(b->ORDZU_SkresleniePESEL->Value());
  // A PESEL crosses out "NIP" and fills the empty birth date as the user's.
  b->ORDZU_NumerID->SetValue(kPESEL);
  f.Przelicz();
  EXPECT_TRUE(b->ORDZU_SkreslenieNIP->Value());
  EXPECT_FALSE(b->ORDZU_SkresleniePESEL->Value());
  EXPECT_DOUBLE_EQ(b->ORDZU_DataUrodzenia->Value(), DataUrodzeniaZPESEL(kPESEL));
  // A date that stayed a result field would count as computed; the value pass of the date clears
  // the mark after filling it in.
  EXPECT_FALSE(b->ORDZU_DataUrodzenia->IsResultField());
}

TEST_F(ORDZUTest, AnEmptyIdentifierReleasesPESELBeforeNIP) {
  TORDZU_Podmiot* b = Blok(1);
  for (TPFLogiczne* s : {static_cast<TPFLogiczne*>(b->ORDZU_SkreslenieNIP),
                         static_cast<TPFLogiczne*>(b->ORDZU_SkresleniePESEL)}) {
    // Both crossings are set by hand, a state the identifier's own value pass does not produce,
    // since it sets one and clears the other.
    s->SetValue(true);
  }
  f.Przelicz();
  // The identifier typed and deleted again: the value passes run.
  b->ORDZU_NumerID->SetValue(QStringLiteral("x"));
  f.Przelicz();
  b->ORDZU_NumerID->SetEmpty(true);
  f.Przelicz();
  EXPECT_FALSE(b->ORDZU_SkresleniePESEL->Value());
  // The identifier is still empty and has not changed, so it has to be marked for calculation
  // again. That further pass finds the PESEL crossing already gone and releases the NIP one.
  b->ORDZU_NumerID->SetToCalculate(true);
  f.Przelicz();
  EXPECT_FALSE(b->ORDZU_SkreslenieNIP->Value());
}

TEST_F(ORDZUTest, ABirthDateThatDiffersFromThePESEL) {
  f.set->SetCheckAllErrors(true);
  TORDZU_Podmiot* b = Blok(1);
  // The date is set before the PESEL and lies three days off the one in the number. Because the
  // field is not empty, the value pass does not overwrite it, and the difference reaches the
  // check.
  b->ORDZU_DataUrodzenia->SetValue(DataUrodzeniaZPESEL(kPESEL) + 3);
  b->ORDZU_NumerID->SetValue(kPESEL);
  f.Przelicz();
  EXPECT_EQ(Komunikaty(b->ORDZU_DataUrodzenia),
            QStringList{QString::fromUtf8("Data urodzenia i numer PESEL podany w poz. %1 są niezgodne.")
                            .arg(b->ORDZU_NumerID->NumerPola())});
  // The message carries two texts, and this second one leaves out the box number.
  EXPECT_EQ(b->ORDZU_DataUrodzenia->ExistingErrors()->GetError(0)->TextZeznawik(),
            QString::fromUtf8("Data urodzenia i numer PESEL są niezgodne."));
  // 123456785 has a correct check digit: the weights 8,9,2,3,4,5,6,7 give 192, and 192 mod 11 is
  // 5. The date and the PESEL still disagree, so the new message is looked for with contains
  // instead of comparing the whole list.
  b->ORDZU_REGON->SetValue(QStringLiteral("123456785"));
  f.Przelicz();
  EXPECT_TRUE(Komunikaty(b->ORDZU_DataUrodzenia).contains(QString::fromUtf8("Podano jednocześnie datę urodzenia i REGON.")));
}

// --- validity of the identifier -------------------------------------------------------------------

namespace {

// One row is an identifier, the two crossings set by the user and the one message expected. Nazwa
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct TWaznosc {
  const char* Nazwa;
  QString Id;
  bool SkrNIP;
  bool SkrPESEL;
  const char* Tekst;
};

// Deriving from both bases gives each row the ordinary ORD-ZU set-up along with its parameter.
class IdentifierValidity : public ORDZUTest, public ::testing::WithParamInterface<TWaznosc> {};

// A number recognised by its format is judged as that kind, whatever is crossed out. For "12AB"
// the crossings decide: with "NIP" crossed out the text is taken for a wrong PESEL, and the other
// way round. The table has to stay below kNIP and the other constants, because globals of one
// source file are initialised in the order of their definition.
const TWaznosc kWaznosc[] = {
    {"NIPNone", kZlyNIP, false, false, "Wpisano błędny NIP."},
    {"NIPCrossedNIP", kNIP, true, false, "Przekreślono napis \"NIP\" chociaż w poz. %1 wpisano NIP."},
    {"NIPCrossedPESEL", kZlyNIP, false, true, "Wpisano błędny NIP."},
    {"PESELNone", kZlyPESEL, false, false, "Wpisano błędny numer PESEL."},
    {"PESELCrossedPESEL", kPESEL, false, true,
     "Przekreślono napis \"numer PESEL\" chociaż w poz. %1 wpisano numer PESEL."},
    {"PESELCrossedNIP", kZlyPESEL, true, false, "Wpisano błędny numer PESEL."},
    {"NeitherNone", QStringLiteral("12AB"), false, false,
     "Wpisany identyfikator podatkowy nie został rozpoznany jako NIP lub numer PESEL."},
    {"NeitherBoth", QStringLiteral("12AB"), true, true,
     "Wpisano identyfikator podatkowy oraz skreślono jednocześnie \"NIP\" i \"numer PESEL\"."},
    {"NeitherNIP", QStringLiteral("12AB"), true, false, "Wpisano błędny numer PESEL."},
    {"NeitherPESEL", QStringLiteral("12AB"), false, true, "Wpisano błędny NIP."},
};

}  // namespace

TEST_P(IdentifierValidity, MessageOfBox1) {
  const TWaznosc& c = GetParam();
  TORDZU_Podmiot* b = Blok(1);
  // The crossings are the user's and held, so the automatic crossing keeps
  // them as the row gives them.
  b->ORDZU_SkreslenieNIP->SetValue(c.SkrNIP);
  // Without the locks below, the row NIPCrossedNIP would not last: the value pass recognises the
  // NIP, crosses out "numer PESEL" and clears the "NIP" crossing, and the expected message would
  // not appear.
  b->ORDZU_SkresleniePESEL->SetValue(c.SkrPESEL);
  b->ORDZU_SkreslenieNIP->SetCalcLockByUser(true);
  b->ORDZU_SkresleniePESEL->SetCalcLockByUser(true);
  b->ORDZU_NumerID->SetValue(c.Id);
  f.Przelicz();
  // replace is used rather than arg because most rows have no %1, and arg prints a warning when
  // there is no place to fill.
  const QStringList expected =
      QStringList{QString::fromUtf8(c.Tekst).replace(QStringLiteral("%1"), b->ORDZU_NumerID->NumerPola())};
  EXPECT_EQ(Komunikaty(b->ORDZU_NumerID), expected);
  // The loop body runs at most once, for the first error, and not at all when the field has no
  // error list; it works as an if with its own variable.
  for (const TError* e = b->ORDZU_NumerID->ExistingErrors() ? b->ORDZU_NumerID->ExistingErrors()->GetError(0) : nullptr;
       e; e = nullptr) {
    EXPECT_EQ(e->Weight(), errMid);
  }
}

INSTANTIATE_TEST_SUITE_P(ORDZU, IdentifierValidity, ::testing::ValuesIn(kWaznosc),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

// --- messages of the blocks ----------------------------------------------------------------------

TEST_F(ORDZUTest, EveryFilledFieldOfTheSecondBlockOfAnIndividualPIT36) {
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowIndywidualne");
  f.set->SetCheckAllErrors(true);
  TORDZU_Podmiot* b = Blok(2);
  // The values are bad on purpose: an unrecognised identifier, both crossings, a one-digit REGON.
  // In an active block they would draw messages of their own; here the check of each field stops
  // after the one about needless filling.
  b->ORDZU_NumerID->SetValue(QStringLiteral("12AB"));
  b->ORDZU_SkreslenieNIP->SetValue(true);
  b->ORDZU_SkresleniePESEL->SetValue(true);
  b->ORDZU_NazwaPelnaNazwisko->SetValue(QStringLiteral("Nowak"));
  b->ORDZU_NazwaSkrocPierwszeImie->SetValue(QStringLiteral("Anna"));
  b->ORDZU_DataUrodzenia->SetValue(30000);
  b->ORDZU_REGON->SetValue(QStringLiteral("1"));
  f.Przelicz();
  for (TPoleFormularza* p : std::initializer_list<TPoleFormularza*>{
           b->ORDZU_NumerID, b->ORDZU_SkreslenieNIP, b->ORDZU_SkresleniePESEL, b->ORDZU_NazwaPelnaNazwisko,
           b->ORDZU_NazwaSkrocPierwszeImie, b->ORDZU_DataUrodzenia, b->ORDZU_REGON}) {
    EXPECT_EQ(Komunikaty(p), QStringList{Zbednie(p)}) << p->MemberName().toStdString();
  }
  // Emptied, the block draws no message at all.
  for (TPoleFormularza* p : std::initializer_list<TPoleFormularza*>{
           b->ORDZU_NumerID, b->ORDZU_SkreslenieNIP, b->ORDZU_SkresleniePESEL, b->ORDZU_NazwaPelnaNazwisko,
           b->ORDZU_NazwaSkrocPierwszeImie, b->ORDZU_DataUrodzenia, b->ORDZU_REGON}) {
    // The crossings are emptied along with the rest, so no field of the inactive block counts as
    // filled.
    p->SetEmpty(true);
  }
  f.Przelicz();
  for (TPoleFormularza* p : std::initializer_list<TPoleFormularza*>{
           b->ORDZU_NumerID, b->ORDZU_NazwaPelnaNazwisko, b->ORDZU_NazwaSkrocPierwszeImie, b->ORDZU_DataUrodzenia}) {
    EXPECT_TRUE(Komunikaty(p).isEmpty()) << p->MemberName().toStdString();
  }
}

TEST_F(ORDZUJointTest, MissingDataOfBothBlocksUnderAJointReturn) {
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  f.set->SetCheckAllErrors(true);
  f.Przelicz();
  // The messages about missing personal data depend on this flag as well as on CheckAllErrors, so
  // the precondition is asserted before the texts are compared.
  ASSERT_TRUE(f.set->KomunikatyDanychIdentyfikacyjnychAktywne());
  for (int k : {1, 2}) {
    // The block of the spouse has to ask for the same data as the first one. The owner is a known
    // return, which is why the texts speak of a surname and a first name only.
    TORDZU_Podmiot* b = Blok(k);
    EXPECT_EQ(Komunikaty(b->ORDZU_NumerID),
              QStringList{QStringLiteral("Nie podano identyfikatora podatkowego NIP / numer PESEL.")});
    EXPECT_EQ(Komunikaty(b->ORDZU_NazwaPelnaNazwisko), QStringList{QStringLiteral("Nie podano nazwiska.")});
    EXPECT_EQ(Komunikaty(b->ORDZU_NazwaSkrocPierwszeImie), QStringList{QString::fromUtf8("Nie podano pierwszego imienia.")});
    EXPECT_EQ(Komunikaty(b->ORDZU_DataUrodzenia), QStringList{QStringLiteral("Nie podano daty urodzenia.")});
  }
  // The justification belongs to the annex and not to a block, so it is checked once, outside the
  // loop.
  EXPECT_EQ(Komunikaty(ordzu->ORDZU_UzasadnPrzyczynZlozeniaKorekty),
            QStringList{QString::fromUtf8("Nie podano treści uzasadnienia przyczyn złożenia korekty.")});
}

TEST_F(ORDZUJointTest, WithoutCheckAllErrorsOnlyTheValidityAndREGONChecks) {
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  f.set->SetCheckAllErrors(false);
  // Wrong numbers are reported even with the full check off, in both blocks, since the validity
  // check of the identifier does not ask for CheckAllErrors.
  Blok(1)->ORDZU_NumerID->SetValue(kZlyNIP);
  Blok(2)->ORDZU_NumerID->SetValue(kZlyPESEL);
  Blok(1)->ORDZU_REGON->SetValue(QStringLiteral("123456789"));
  // A date next to a REGON would draw a message under the full check. Here it must stay silent,
  // which the loop at the end confirms.
  Blok(1)->ORDZU_DataUrodzenia->SetValue(30000);
  f.Przelicz();
  EXPECT_EQ(Komunikaty(Blok(1)->ORDZU_NumerID), QStringList{QString::fromUtf8("Wpisano błędny NIP.")});
  EXPECT_EQ(Komunikaty(Blok(2)->ORDZU_NumerID), QStringList{QString::fromUtf8("Wpisano błędny numer PESEL.")});
  // Guards the test data: the check digit for 12345678 is 5, so a number ending in 9 has to be
  // refused, or the expectation below would mean nothing.
  ASSERT_FALSE(CheckREGON(QStringLiteral("123456789")));
  EXPECT_EQ(Komunikaty(Blok(1)->ORDZU_REGON), QStringList{QString::fromUtf8("Wpisano błędny REGON.")});
  for (int k : {1, 2}) {
    for (TPoleFormularza* p : std::initializer_list<TPoleFormularza*>{
             Blok(k)->ORDZU_NazwaPelnaNazwisko, Blok(k)->ORDZU_NazwaSkrocPierwszeImie, Blok(k)->ORDZU_DataUrodzenia}) {
      EXPECT_TRUE(Komunikaty(p).isEmpty()) << p->MemberName().toStdString();
    }
  }
  EXPECT_TRUE(Komunikaty(ordzu->ORDZU_UzasadnPrzyczynZlozeniaKorekty).isEmpty());
}

// --- under another return -----------------------------------------------------------------------

namespace {

// A return without an ORD-ZU list of its own kind: the messages of an
// unknown owner.
class TInnyZwrot : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  // Null until InitializeChilds creates the list.
  TORDZUy* ORDZUy = nullptr;
  // Answers by the class name of the annex; a name other than TORDZU gives null, meaning that this
  // return takes no such annex.
  TFormulDataList* AnnexList(const QString& pAnnexClass) override {
    return pAnnexClass == QLatin1String("TORDZU") ? ORDZUy : nullptr;
  }

 protected:
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    // The list gets the person of the return, as the order of the blocks in the annex follows from
    // it.
    KOLTAR_MEMBER(ORDZUy, TORDZUy, this, KogoDane(), true, QStringLiteral("ORD-ZUy"), true);
  }
};

}  // namespace

TEST(ORDZUOwner, AnotherReturnAsksForAFullNameOrABirthDateOrREGON) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  set->RegisterFormularzClass(FormularzClass<TInnyZwrot>());
  // Both the return and the annex class are registered before the form is added.
  RejestrujORDZU(set.get());
  set->SetCheckAllErrors(true);
  auto* form = static_cast<TInnyZwrot*>(set->AddForm(FormularzClass<TInnyZwrot>(), kdPod));
  ASSERT_NE(form, nullptr);
  Przelicz(set.get());
  auto* ordzu = dynamic_cast<TORDZU*>(form->ORDZUy->AddORDZU());
  ASSERT_NE(ordzu, nullptr);
  Przelicz(set.get());
  TORDZU_Podmiot* b = ordzu->ORDZU_Podmioty->GetPodmiotByIndex(kdPod);
  // TInnyZwrot is not among the known owners, so the texts allow for a subject that is not a
  // natural person: a full name or a surname, a short name or a first name.
  EXPECT_EQ(Komunikaty(b->ORDZU_NazwaPelnaNazwisko), QStringList{QString::fromUtf8("Nie podano nazwy pełnej lub nazwiska.")});
  EXPECT_EQ(Komunikaty(b->ORDZU_NazwaSkrocPierwszeImie),
            QStringList{QString::fromUtf8("Nie podano nazwy skróconej lub pierwszego imienia.")});
  EXPECT_EQ(Komunikaty(b->ORDZU_DataUrodzenia), QStringList{QStringLiteral("Nie podano daty urodzenia lub REGON.")});
  // For an unknown owner a REGON makes up for the missing birth date, so the message about the
  // empty date goes away once it is filled in.
  b->ORDZU_REGON->SetValue(QStringLiteral("123456785"));
  Przelicz(set.get());
  EXPECT_TRUE(Komunikaty(b->ORDZU_DataUrodzenia).isEmpty());
  // The second block is never active outside a joint PIT-36/PIT-37.
  EXPECT_FALSE(ordzu->ORDZU_Podmioty->GetPodmiotByIndex(kdMal)->Aktywny());
}

}  // namespace uORDZU_test
