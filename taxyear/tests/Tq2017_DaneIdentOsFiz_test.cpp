#include "taxyear/Tq2017_DaneIdentOsFiz.h"

#include "engine/TError.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjnePodatnika.h"
#include "taxyear/Tq2017_PITOP.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/tests/Tq2017_TestForms.h"

#include <gtest/gtest.h>

#include <QDate>

namespace Tq2017_DaneIdentOsFiz_test {

namespace ident_test {

// Information forms of a payer holding the block, by their class names.
class TInformacja : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  // The block under test, created with the form after the base's children.
  TDaneIdentOsFiz* DaneIdentOsFiz = nullptr;

 protected:
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    KOLTAR_MEMBER(DaneIdentOsFiz, TDaneIdentOsFiz, this, QString(), true);
  }
};
// Has the same content as its base; the block's behaviour is expected to depend on which of these
// form classes holds it.
class TPIT11 : public TInformacja {
 public:
  using TInformacja::TInformacja;
};
class TPIT40A11A : public TInformacja {
 public:
  using TInformacja::TInformacja;
};
// Any other form.
class TPIT38 : public TInformacja {
 public:
  using TInformacja::TInformacja;
};

}  // namespace ident_test

namespace {

const QString kPesel = QStringLiteral("44051401458");  // born 14 May 1944
// The same number with its last digit raised by one. The weighted sum of the first ten digits is
// 102, so the check digit must be 10 - 2 = 8, and 9 fails while the date part stays valid.
const QString kPeselBad = QStringLiteral("44051401459");
// The weighted sum of the first nine digits is 118, and 118 modulo 11 is 8, which matches the last
// digit. The variant below ends in 9 and fails.
const QString kNip = QStringLiteral("1234563218");
const QString kNipBad = QStringLiteral("1234563219");

// Dates are held as a count of days from 30 December 1899, so 1 January 1900 is 2.
double DayNumber(const QDate& d) { return static_cast<double>(QDate(1899, 12, 30).daysTo(d)); }

using taxyear_test::Messages;

class BlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set = taxyear_test::CheckedSet();
    op = static_cast<TPITOP*>(set->AddForm(FormularzClass<TPITOP>(), kdPod));
    // Stops the setup here, since Use would read through a null form.
    ASSERT_NE(op, nullptr);
    Use(op->DaneIdentOsFiz);
  }
  // Moves both shortcuts together, so id is the identifier of the block b.
  void Use(TDaneIdentOsFiz* block) {
    b = block;
    id = b->IdPESELLubNIP;
  }
  void Run() {
    // Some tests change just a switch on the set and write no field, so the branch is invalidated
    // before the queue is drained.
    set->InvalidateBranch();
    taxyear_test::Drain(set.get());
  }
  QString WithBox(const char* text) const {
    // Message texts name the identifier's box by its number on the form. The number is read from
    // the field instead of being written into the tests, and a text without %s comes back
    // unchanged.
    return QString::fromUtf8(text).replace(QStringLiteral("%s"), id->NumerPola());
  }

  std::unique_ptr<TZestawFormularzy> set;
  TPITOP* op = nullptr;
  TDaneIdentOsFiz* b = nullptr;
  TIdPESELLubNIP* id = nullptr;
};

}  // namespace

TEST_F(BlockTest, ChildrenInOrderWithTheirCaptions) {
  const QStringList names{QStringLiteral("SkreslenieNIP"), QStringLiteral("SkresleniePESEL"),
                          QStringLiteral("IdPESELLubNIP"), QStringLiteral("Nazwisko"),
                          QStringLiteral("Imie"),          QStringLiteral("DataUrodzenia")};
  ASSERT_EQ(b->ChildCount(), names.size());
  for (int i = 0; i < b->ChildCount(); ++i) EXPECT_EQ(b->GetChilds(i)->MemberName(), names[i]);
  EXPECT_EQ(b->SkreslenieNIP->Caption(), QString::fromUtf8("Skreśl: \"NIP\""));
  EXPECT_EQ(id->Caption(), QStringLiteral("Identyfikator podatkowy NIP / numer PESEL"));
  EXPECT_EQ(b->Imie->Caption(), QString::fromUtf8("Pierwsze imię"));
  // Nothing has been entered yet, so no kind is known.
  EXPECT_EQ(id->RodzajIdentyfikatora, riUndefined);
  EXPECT_EQ(id->SynchroTypes(), QStringLiteral("{9469CAA6-D5A4-4EC5-832E-855B63F2D0CE}"));
  EXPECT_EQ(id->GetContextData(), QStringLiteral("{D6E6207C-286C-44E8-9CA1-F43EF77A0F5D}"));
  EXPECT_TRUE(id->Synchronization());
}

// The kind of the identifier: ASCII digits only, in the NIP's dash patterns.
namespace {

struct KindCase {
  const char* Text;
  TRodzajIdentyfikatora Kind;
};
class IdentifierKindTest : public BlockTest, public ::testing::WithParamInterface<KindCase> {};

}  // namespace

// Covers the kind and the strike-outs together, because the strike-outs are computed from the
// kind: a PESEL strikes out NIP, a NIP strikes out PESEL, and an unknown text strikes out neither.
TEST_P(IdentifierKindTest, RecognisesNipAndPesel) {
  id->SetValue(QString::fromUtf8(GetParam().Text));
  Run();
  EXPECT_EQ(id->Rodzaj(), GetParam().Kind) << GetParam().Text;
  // The strike-outs follow the kind.
  EXPECT_EQ(b->SkreslenieNIP->Value(), GetParam().Kind == riPesel);
  EXPECT_EQ(b->SkresleniePESEL->Value(), GetParam().Kind == riNip);
}

// The kind depends on shape and not on check digits: 4405140145 has ten digits and is a NIP
// although its check digit does not fit. Dashes are accepted as 3-3-2-2 or 3-2-2-3, so
// 123-456-3218 is nothing. Signed texts such as +123456789 have the right length but one digit too
// few, and the full-width digits are digits in Unicode but not in ASCII.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IdentifierKindTest,
    ::testing::Values(KindCase{"1234563218", riNip}, KindCase{"123-456-32-18", riNip},
                      KindCase{"123-45-63-218", riNip}, KindCase{"12-3456-3218", riUndefined},
                      KindCase{"123-456-3218", riUndefined}, KindCase{"44051401458", riPesel},
                      KindCase{"4405140145", riNip}, KindCase{"440514014", riUndefined},
                      // Signed, hexadecimal, padded or non-ASCII texts are neither.
                      KindCase{"+123456789", riUndefined}, KindCase{"-123456789", riUndefined},
                      KindCase{"-1234567890", riUndefined}, KindCase{"+4405140145", riUndefined},
                      KindCase{"$123456789", riUndefined}, KindCase{" 123456789", riUndefined},
                      KindCase{"１２３４５６３２１８", riUndefined}, KindCase{"", riUndefined}));

TEST_F(BlockTest, BirthDateFromThePeselAndItsMismatch) {
  id->SetValue(kPesel);
  Run();
  EXPECT_DOUBLE_EQ(b->DataUrodzenia->Value(), DayNumber(QDate(1944, 5, 14)));
  // The date is filled in but stays open to the user, which the next step relies on.
  EXPECT_FALSE(b->DataUrodzenia->IsResultField());
  EXPECT_TRUE(Messages(b->DataUrodzenia).isEmpty());

  // One day off the PESEL. The user's date has to survive the recalculation and bring a message
  // instead of being replaced.
  b->DataUrodzenia->SetValue(DayNumber(QDate(1944, 5, 15)));
  Run();
  EXPECT_DOUBLE_EQ(b->DataUrodzenia->Value(), DayNumber(QDate(1944, 5, 15)));
  std::vector<TErrorWeight> w;
  EXPECT_EQ(Messages(b->DataUrodzenia, &w),
            QStringList{WithBox("Data urodzenia i numer PESEL podany w poz. %s są niezgodne.")});
  EXPECT_EQ(w, std::vector<TErrorWeight>{errMid});

  // A PESEL with a wrong check digit fills no date.
  b->DataUrodzenia->SetEmpty(true);
  // Its first six digits still read as 14 May 1944, so the failing check digit is the one thing
  // that keeps the date empty.
  id->SetValue(kPeselBad);
  Run();
  EXPECT_TRUE(b->DataUrodzenia->Empty());
}

// The identifier messages by kind and the strike-outs the user holds.
namespace {

// One identifier text with the strike-outs the user insists on, and the message expected on the
// identifier.
struct CheckCase {
  const char* Text;
  bool StruckNip;
  bool StruckPesel;
  const char* Message;  // nullptr: none
};
class IdentifierCheckTest : public BlockTest, public ::testing::WithParamInterface<CheckCase> {};

}  // namespace

TEST_P(IdentifierCheckTest, MessageOnTheIdentifier) {
  const CheckCase& c = GetParam();
  id->SetValue(QString::fromUtf8(c.Text));
  for (auto [box, on] : {std::pair<TPFLogiczne*, bool>{b->SkreslenieNIP, c.StruckNip},
                         std::pair<TPFLogiczne*, bool>{b->SkresleniePESEL, c.StruckPesel}}) {
    box->SetValue(on);
    // Without the lock the recalculation would set the strike-outs from the kind again, and the
    // contradictory states in the table could not be reached.
    box->SetCalcLockByUser(true);
  }
  Run();
  std::vector<TErrorWeight> w;
  const QStringList m = Messages(id, &w);
  // With no message expected there is neither a text nor a weight to compare.
  if (!c.Message) {
    EXPECT_TRUE(m.isEmpty()) << m.join(QLatin1Char('|')).toStdString();
    return;
  }
  EXPECT_EQ(m, QStringList{WithBox(c.Message)});
  EXPECT_EQ(w, std::vector<TErrorWeight>{errMid});
}

// For an unrecognised text the strike-outs choose the message: none struck says it is not
// recognised, both struck says they contradict the entry, and one struck blames the number left
// standing. For a recognised one, a failing check digit is reported, as for 44051401459, and a
// valid number whose own name is struck out is reported with the box number.
INSTANTIATE_TEST_SUITE_P(
    Checks, IdentifierCheckTest,
    ::testing::Values(
        CheckCase{"abc", false, false, "Wpisany identyfikator podatkowy nie został rozpoznany jako NIP lub numer PESEL."},
        CheckCase{"abc", true, true,
                  "Wpisano identyfikator podatkowy oraz skreślono jednocześnie \"NIP\" i \"numer PESEL\"."},
        CheckCase{"abc", true, false, "Wpisano błędny numer PESEL."},
        CheckCase{"-123456789", false, true, "Wpisano błędny NIP."},
        CheckCase{"44051401458", true, false, nullptr}, CheckCase{"44051401459", false, false, "Wpisano błędny numer PESEL."},
        CheckCase{"44051401458", true, true, "Przekreślono napis \"numer PESEL\" chociaż w poz. %s wpisano numer PESEL."},
        CheckCase{"1234563218", false, true, nullptr}, CheckCase{"123-456-32-19", false, false, "Wpisano błędny NIP."},
        CheckCase{"1234563218", true, false, "Przekreślono napis \"NIP\" chociaż w poz. %s wpisano NIP."}));

TEST_F(BlockTest, MissingDataOnPITOPFollowsTheIdentificationSwitch) {
  Run();
  EXPECT_EQ(Messages(id), QStringList{QStringLiteral("Nie podano identyfikatora podatkowego NIP / numer PESEL.")});
  EXPECT_EQ(Messages(b->Nazwisko), QStringList{QStringLiteral("Nie podano nazwiska.")});
  EXPECT_EQ(Messages(b->Imie), QStringList{QStringLiteral("Nie podano pierwszego imienia.")});
  EXPECT_EQ(Messages(b->DataUrodzenia), QStringList{QStringLiteral("Nie podano daty urodzenia.")});

  // Closing the switch silences the four missing-data messages on the PIT-OP.
  set->SetKomunikatyDanychIdentyfikacyjnychAktywne(false);
  Run();
  // The casts give the braced list a single element type; the fields have different classes.
  for (TFormNode* n : {static_cast<TFormNode*>(id), static_cast<TFormNode*>(b->Nazwisko),
                       static_cast<TFormNode*>(b->Imie), static_cast<TFormNode*>(b->DataUrodzenia)})
    EXPECT_TRUE(Messages(n).isEmpty());

  // The switch is opened again, so the silence below comes from turning off the full error check.
  set->SetKomunikatyDanychIdentyfikacyjnychAktywne(true);
  set->SetCheckAllErrors(false);
  Run();
  EXPECT_TRUE(Messages(id).isEmpty());
  EXPECT_TRUE(Messages(b->Nazwisko).isEmpty());
}

TEST_F(BlockTest, NoMissingDataMessagesOnInformationForms) {
  auto* pit11 = static_cast<ident_test::TPIT11*>(set->AddForm(FormularzClass<ident_test::TPIT11>(), kdPod));
  auto* pit40 = static_cast<ident_test::TPIT40A11A*>(set->AddForm(FormularzClass<ident_test::TPIT40A11A>(), kdPod));
  ASSERT_TRUE(pit11 && pit40);
  Run();
  // The blocks are still empty and the switch has not been closed, so it is the kind of form that
  // keeps them silent.
  for (TDaneIdentOsFiz* block : {pit11->DaneIdentOsFiz, pit40->DaneIdentOsFiz}) {
    for (int i = 0; i < block->ChildCount(); ++i) EXPECT_TRUE(Messages(block->GetChilds(i)).isEmpty());
  }
  // On any other form the missing identifier is reported whatever the switch.
  auto* inny = static_cast<ident_test::TPIT38*>(set->AddForm(FormularzClass<ident_test::TPIT38>(), kdPod));
  set->SetKomunikatyDanychIdentyfikacyjnychAktywne(false);
  Run();
  EXPECT_EQ(Messages(inny->DaneIdentOsFiz->IdPESELLubNIP),
            QStringList{QStringLiteral("Nie podano identyfikatora podatkowego NIP / numer PESEL.")});
  // The surname does obey the switch here, unlike the identifier just above.
  EXPECT_TRUE(Messages(inny->DaneIdentOsFiz->Nazwisko).isEmpty());
}

TEST_F(BlockTest, NameFieldsJoinTheSynchronisationByForm) {
  // The form decides field by field: a PIT-11 keeps the surname out but lets the first name in,
  // while a PIT-40A/11A keeps the first name out and the identifier in. The PIT-OP takes part with
  // its surname, first name and birth date.
  auto* pit11 = static_cast<ident_test::TPIT11*>(set->AddForm(FormularzClass<ident_test::TPIT11>(), kdPod));
  auto* pit40 = static_cast<ident_test::TPIT40A11A*>(set->AddForm(FormularzClass<ident_test::TPIT40A11A>(), kdPod));
  Run();
  EXPECT_TRUE(b->Nazwisko->Synchronization());
  EXPECT_TRUE(b->Imie->Synchronization());
  EXPECT_TRUE(b->DataUrodzenia->Synchronization());
  EXPECT_FALSE(pit11->DaneIdentOsFiz->Nazwisko->Synchronization());
  EXPECT_TRUE(pit11->DaneIdentOsFiz->Imie->Synchronization());
  EXPECT_FALSE(pit40->DaneIdentOsFiz->Imie->Synchronization());
  EXPECT_TRUE(pit40->DaneIdentOsFiz->IdPESELLubNIP->Synchronization());
}

TEST_F(BlockTest, LoadedIdentifierGoesIntoThePersonsBuffer) {
  TPFTekst* bufor = set->Podatnicy->GetPodatnik(kdPod)->DaneIdentyfikacyjne->NrIdent;
  // Written outside loading, so the person's buffer must stay empty.
  id->SetValue(kNip);
  EXPECT_TRUE(bufor->Value().isEmpty());
  set->GlobalSettings()->SetLoadingData(true);
  // The loaded number is buffered even though its check digit is wrong, so the copy does not
  // depend on the check. The empty text loaded next must not wipe it.
  id->SetValue(kNipBad);
  id->SetValue(QString());
  set->GlobalSettings()->SetLoadingData(false);
  EXPECT_EQ(bufor->Value(), kNipBad);
}

}  // namespace Tq2017_DaneIdentOsFiz_test
