/*
 * Tests the identification section that forms and annexes carry: identifier with its strike-out
 * boxes, names and birth date. The first part works on one section and checks captions, the
 * filling of dates and boxes, and the messages. The second part creates sections on different
 * forms and annexes and reads which fields take part in synchronisation for which person. In both,
 * a change is followed by invalidating the branch where needed and by a Drain, since derived
 * values, flags and messages are brought up to date by that recalculation.
 */
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"

#include "taxyear/ICzyWykonacObliczenia.h"
#include "taxyear/tests/Tq2017_TestForms.h"

#include <gtest/gtest.h>

#include <QDate>

#include <algorithm>
#include <vector>

namespace Tq2017_DaneIdentyfikacyjne_test {

using namespace taxyear_test;

namespace {

const QString kPesel = QStringLiteral("44051401458");  // born 14 May 1944
const QString kNip = QStringLiteral("1234563218");
// Differs from kNip in the check digit alone, so it still has the length of a NIP but fails its
// checksum.
const QString kNipBad = QStringLiteral("1234563219");

// Counts days from 30 December 1899, which makes 1 January 1900 day 2. The date fields hold such
// numbers as double.
double DayNumber(const QDate& d) { return static_cast<double>(QDate(1899, 12, 30).daysTo(d)); }

// Puts one section on a PIT-28 of the taxpayer. The set owns the tree, and the plain pointers are
// valid only as long as it exists.
class DaneIdentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set = TZestawFormularzy::Create(rroMalzonkowOsobno);
    set->SetCheckAllErrors(true);
    form = static_cast<TPIT28*>(set->AddForm(FormularzClass<TPIT28>(), kdPod));
    ASSERT_NE(form, nullptr);
    s = TFormNode::CreateObj<TDaneIdentyfikacyjneOsobyFizycznej>(form, QString(), true);
    nr = s->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej;
    // Both kinds of number are allowed at the start. Tests of a single kind change this themselves
    // before they call Run.
    Enable(true, true);
  }
  void Enable(bool nip, bool pesel) {
    s->NrIdent->SetNIPEnabled(nip);
    s->NrIdent->SetPESELEnabled(pesel);
  }
  void Run() {
    // Marks the whole section for recalculation first. Some tests change only a switch of the set
    // or an allowed kind, and the messages must be worked out again for those as well.
    s->InvalidateBranch();
    Drain(set.get());
  }
  // With several messages, weight receives that of the last one. With none it is left alone, so
  // callers preset errUndef to notice that nothing was reported.
  static QStringList Messages(TFormNode* n, TErrorWeight* weight = nullptr) {
    QStringList out;
    if (const TErrors* e = n->ExistingErrors()) {
      for (int i = 0; i < e->Count(); ++i) {
        out << e->GetError(i)->Text();
        if (weight) *weight = e->GetError(i)->Weight();
      }
    }
    return out;
  }
  // Texts that mention the identifier's box contain %s, which is replaced by the number the form
  // gives that box.
  QString WithBox(const char* text) const { return QString::fromUtf8(text).replace(QStringLiteral("%s"), nr->NumerPola()); }

  std::unique_ptr<TZestawFormularzy> set;
  TPIT28* form = nullptr;
  TDaneIdentyfikacyjneOsobyFizycznej* s = nullptr;
  TPFTekst240* nr = nullptr;
};

}  // namespace

TEST_F(DaneIdentTest, ChildrenCaptionsAndKeys) {
  EXPECT_EQ(s->NrIdent->Caption(), QStringLiteral("Numer identyfikacji podatkowej"));
  EXPECT_EQ(nr->Caption(), QStringLiteral("Identyfikator podatkowy NIP / numer PESEL"));
  EXPECT_EQ(s->NrIdent->SkreslenieNIP->Caption(), QString::fromUtf8("Skreśl: \"NIP\""));
  EXPECT_EQ(s->PierwszeImie->Caption(), QString::fromUtf8("Pierwsze imię"));
  EXPECT_EQ(s->PodatnBezMalzonk->Caption(),
            QString::fromUtf8("przez cały 2017 rok podatnik nie miał małżonka (był kawalerem, panną, rozwodnikiem, "
                              "wdowcem - małżonek zmarł przed 2017 rokiem)"));
  // A key names a kind of field and is the same on different forms. The person is kept separately
  // in GetContextData, checked below, and both must agree for two fields to be alike.
  EXPECT_EQ(nr->SynchroTypes(), QStringLiteral("{9469CAA6-D5A4-4EC5-832E-855B63F2D0CE}"));
  EXPECT_EQ(s->PierwszeImie->SynchroTypes(), QStringLiteral("{3A7141AC-7675-434A-B02A-EC5D7AEBC60C}"));
  EXPECT_EQ(s->Nazwisko->SynchroTypes(), QStringLiteral("{7BB816B3-1D2C-4AD2-9CE2-15B79C4213ED}"));
  EXPECT_EQ(s->DataUrodzenia->SynchroTypes(), QStringLiteral("{5B53E886-61D7-4BAA-886A-196FE08CF2B0}"));
  EXPECT_EQ(s->NrIdent->SkreslenieNIP->SynchroTypes(), QStringLiteral("{17D9CF06-4D29-4D9E-AFC2-DC4EA5A76ABE}"));
  EXPECT_EQ(s->NrIdent->SkresleniePESEL->SynchroTypes(), QStringLiteral("{9DAE5DEF-7C03-451B-ADDE-823F85C66AF2}"));
  for (TFormNode* f : {static_cast<TFormNode*>(nr), static_cast<TFormNode*>(s->Nazwisko),
                       static_cast<TFormNode*>(s->NrIdent->SkresleniePESEL)}) {
    EXPECT_EQ(f->GetContextData(), QStringLiteral("{D6E6207C-286C-44E8-9CA1-F43EF77A0F5D}"));
  }
  auto* mal = static_cast<TPIT28*>(set->AddForm(FormularzClass<TPIT28>(), kdMal));
  ASSERT_NE(mal, nullptr);
  // Nothing in this call names the person, so the section has to take the spouse from the form it
  // is placed on.
  auto* s2 = TFormNode::CreateObj<TDaneIdentyfikacyjneOsobyFizycznej>(mal, QString(), true);
  EXPECT_EQ(s2->Nazwisko->GetContextData(), QStringLiteral("{7DFE8B52-8F1D-426B-B12E-18ADF556493F}"));
  // Outside any person-bound node the person key is empty.
  auto* loose = TFormNode::CreateObj<TSkreslenieNIP>(set.get(), QString(), true);
  EXPECT_TRUE(loose->GetContextData().isEmpty());
}

TEST_F(DaneIdentTest, BlockCaptionAndStrikeOutsFollowEnabledKinds) {
  auto* b = s->NrIdent;
  // A separate block of the general class, in which neither kind is allowed yet. Its caption is
  // put together from the allowed kinds, and no Drain is needed for it to change.
  auto* blok = TFormNode::CreateObj<TCustomNumerIdenyfikacyjnyOsobyFizycznej>(s, QString(), true);
  EXPECT_TRUE(blok->Caption().isEmpty());
  blok->SetNIPEnabled(true);
  EXPECT_EQ(blok->Caption(), QStringLiteral("Numer podatkowy NIP"));
  // With one kind allowed there is nothing to strike out. The boxes become available only once
  // both kinds are possible.
  EXPECT_FALSE(blok->SkreslenieNIP->Enabled());
  blok->SetPESELEnabled(true);
  EXPECT_EQ(blok->Caption(), QStringLiteral("Numer podatkowy NIP / numer PESEL"));
  EXPECT_TRUE(blok->SkreslenieNIP->Enabled());
  EXPECT_TRUE(blok->SkresleniePESEL->Enabled());
  blok->SetNIPEnabled(false);
  EXPECT_EQ(blok->Caption(), QStringLiteral("Numer PESEL"));
  EXPECT_FALSE(blok->SkresleniePESEL->Enabled());
  // The section's own block allows both kinds as well but keeps its fixed caption.
  EXPECT_EQ(b->Caption(), QStringLiteral("Numer identyfikacji podatkowej"));
}

TEST_F(DaneIdentTest, ValidPeselStrikesNipAndFillsBirthDate) {
  // Deliberately the wrong box: the calculation must clear it as well as tick the other one.
  s->NrIdent->SkresleniePESEL->SetValue(true);
  nr->SetValue(kPesel);
  s->Nazwisko->SetValue(QStringLiteral("Kowalski"));
  s->PierwszeImie->SetValue(QStringLiteral("Jan"));
  Run();
  EXPECT_TRUE(s->NrIdent->SkreslenieNIP->Value());
  EXPECT_FALSE(s->NrIdent->SkresleniePESEL->Value());
  EXPECT_TRUE(Messages(nr).isEmpty()) << Messages(nr).join(QLatin1Char('|')).toStdString();
  // The date was empty, so it is taken from the digits 440514 of the number. It remains an
  // ordinary input field.
  EXPECT_EQ(s->DataUrodzenia->Value(), DayNumber(QDate(1944, 5, 14)));
  EXPECT_FALSE(s->DataUrodzenia->IsResultField());
  EXPECT_TRUE(Messages(s->DataUrodzenia).isEmpty());
}

TEST_F(DaneIdentTest, TypedBirthDateIsKeptAndCheckedAgainstPesel) {
  s->DataUrodzenia->SetValue(DayNumber(QDate(1950, 1, 1)));
  nr->SetValue(kPesel);
  Run();
  // 1950 does not match the 1944 in the number. What the user typed is kept, and the conflict is
  // only reported, with low weight.
  EXPECT_EQ(s->DataUrodzenia->Value(), DayNumber(QDate(1950, 1, 1)));
  TErrorWeight w = errUndef;
  EXPECT_EQ(Messages(s->DataUrodzenia, &w),
            QStringList{WithBox("Data urodzenia i numer PESEL podany w poz. %s są niezgodne.")});
  EXPECT_EQ(w, errLow);
}

TEST_F(DaneIdentTest, LockedPeselStrikeOutContradictsPesel) {
  nr->SetValue(kPesel);
  s->NrIdent->SkresleniePESEL->SetValue(true);
  // Without the lock the calculation would clear this box, as it does in
  // ValidPeselStrikesNipAndFillsBirthDate, and the contradiction could not arise. A locked box
  // keeps the user's choice, so a message has to point it out.
  s->NrIdent->SkresleniePESEL->SetCalcLockByUser(true);
  Run();
  EXPECT_TRUE(s->NrIdent->SkresleniePESEL->Value());
  TErrorWeight w = errUndef;
  EXPECT_EQ(Messages(nr, &w),
            QStringList{WithBox("Przekreślono napis \"numer PESEL\" chociaż w poz. %s wpisano numer PESEL.")});
  EXPECT_EQ(w, errMid);
}

namespace {

// A typed text with the state of both strike-out boxes, and the message the identifier field must
// then show.
struct IdentCase {
  const char* tekst;
  bool skreslNIP, skreslPESEL;
  const char* komunikat;  // "" none
};

// DaneIdentTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class IdentCheckTest : public DaneIdentTest, public ::testing::WithParamInterface<IdentCase> {};

}  // namespace

TEST_P(IdentCheckTest, Table) {
  const IdentCase& c = GetParam();
  auto* b = s->NrIdent;
  nr->SetValue(QString::fromUtf8(c.tekst));
  b->SkreslenieNIP->SetValue(c.skreslNIP);
  // Both boxes are locked so that the recalculation judges exactly the combination of the case and
  // does not adjust it to the number.
  b->SkreslenieNIP->SetCalcLockByUser(true);
  b->SkresleniePESEL->SetValue(c.skreslPESEL);
  b->SkresleniePESEL->SetCalcLockByUser(true);
  Run();
  const QStringList expected = *c.komunikat ? QStringList{WithBox(c.komunikat)} : QStringList{};
  TErrorWeight w = errUndef;
  EXPECT_EQ(Messages(nr, &w), expected);
  if (*c.komunikat) {
    EXPECT_EQ(w, errMid);
  }
}

// Ten digits are treated as a NIP and eleven as a PESEL even when the check digit is wrong. "ABC"
// fits neither, so the boxes decide: with NIP struck out it is judged as a PESEL, and the reverse.
// For 1234563219 with both boxes ticked, the contradiction with NIP is reported and not the wrong
// check digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentCheckTest,
    ::testing::Values(IdentCase{"1234563219", false, false, "Wpisano błędny NIP."},
                      IdentCase{"1234563219", false, true, "Wpisano błędny NIP."},
                      IdentCase{"1234563218", false, true, ""},
                      IdentCase{"1234563218", true, false, "Przekreślono napis \"NIP\" chociaż w poz. %s wpisano NIP."},
                      IdentCase{"1234563219", true, true, "Przekreślono napis \"NIP\" chociaż w poz. %s wpisano NIP."},
                      IdentCase{"44051401459", false, false, "Wpisano błędny numer PESEL."},
                      IdentCase{"ABC", false, false,
                                "Wpisany identyfikator podatkowy nie został rozpoznany jako NIP lub numer PESEL."},
                      IdentCase{"ABC", true, false, "Wpisano błędny numer PESEL."},
                      IdentCase{"ABC", false, true, "Wpisano błędny NIP."},
                      IdentCase{"ABC", true, true,
                                "Wpisano identyfikator podatkowy oraz skreślono jednocześnie \"NIP\" i \"numer PESEL\"."}));

TEST_F(DaneIdentTest, SingleKindChecks) {
  Enable(true, false);
  nr->SetValue(kNipBad);
  Run();
  EXPECT_EQ(Messages(nr), QStringList{QString::fromUtf8("Wpisano błędny NIP.")});
  // With one kind allowed, every text is judged as that kind. The correct NIP set next is
  // therefore reported as a wrong PESEL and not as a NIP.
  Enable(false, true);
  nr->SetValue(kNip);
  Run();
  EXPECT_EQ(Messages(nr), QStringList{QString::fromUtf8("Wpisano błędny numer PESEL.")});
  // The same number stays in the field, but with no kind allowed there is nothing to judge it by.
  Enable(false, false);
  Run();
  EXPECT_TRUE(Messages(nr).isEmpty());
}

TEST_F(DaneIdentTest, MissingDataMessagesOnlyUnderTheGate) {
  Enable(false, true);
  Run();
  TErrorWeight w = errUndef;
  // The text names only the kinds allowed at the moment, here PESEL. After both are allowed again
  // it names both.
  EXPECT_EQ(Messages(nr, &w), QStringList{QString::fromUtf8("Nie podano identyfikatora podatkowego numer PESEL.")});
  EXPECT_EQ(w, errLow);
  EXPECT_EQ(Messages(s->Nazwisko), QStringList{QString::fromUtf8("Nie podano nazwiska.")});
  EXPECT_EQ(Messages(s->PierwszeImie), QStringList{QString::fromUtf8("Nie podano pierwszego imienia.")});
  EXPECT_EQ(Messages(s->DataUrodzenia), QStringList{QString::fromUtf8("Nie podano daty urodzenia.")});
  Enable(true, true);
  Run();
  EXPECT_EQ(Messages(nr), QStringList{QString::fromUtf8("Nie podano identyfikatora podatkowego NIP / numer PESEL.")});

  set->SetKomunikatyDanychIdentyfikacyjnychAktywne(false);
  Run();
  EXPECT_TRUE(Messages(nr).isEmpty());
  EXPECT_TRUE(Messages(s->Nazwisko).isEmpty());
  EXPECT_TRUE(Messages(s->DataUrodzenia).isEmpty());

  // The first switch is restored before the second is turned off, which shows that either one
  // alone suppresses the messages.
  set->SetKomunikatyDanychIdentyfikacyjnychAktywne(true);
  set->SetCheckAllErrors(false);
  Run();
  EXPECT_TRUE(Messages(nr).isEmpty());
  EXPECT_TRUE(Messages(s->PierwszeImie).isEmpty());
}

TEST_F(DaneIdentTest, WritingTheSameEnabledFlagReportsNoChange) {
  Drain(set.get());
  s->NrIdent->SetNIPEnabled(false);
  // This write was a real change and may ask for a recalculation, which is completed here so that
  // the flag starts from false.
  Drain(set.get());
  EXPECT_FALSE(s->NrIdent->ToCalculate());
  // The fixture has already set this flag to true. No Drain follows, so a needless request for
  // recalculation would still be visible in the next check.
  s->NrIdent->SetPESELEnabled(true);
  EXPECT_FALSE(s->NrIdent->ToCalculate());
}

namespace {

// Which fields of a section on the given form take part in synchronisation. The birth date has no
// entry of its own, as it is expected to go with the surname.
struct SyncCase {
  const char* form;
  bool ident, imie, nazwisko;
};

class SynchroRulesTest : public ::testing::TestWithParam<SyncCase> {};

// Returns null when the set refuses the form, so callers check the result before using it. The
// last two of the three leading arguments tell whose data the section holds and whether that
// person is the form's taxpayer.
template <class F>
TDaneIdentyfikacyjneOsobyFizycznej* SectionOn(TZestawFormularzy* set, bool podatnikOnForm) {
  auto* form = set->AddForm(FormularzClass<F>(), kdPod);
  if (!form) return nullptr;
  return TFormNode::CreateObj<TDaneIdentyfikacyjneOsobyFizycznej>(form, kdPod, podatnikOnForm, QString(), true);
}

}  // namespace

TEST_P(SynchroRulesTest, FieldsJoinByForm) {
  const SyncCase& c = GetParam();
  auto set = TZestawFormularzy::Create(rroPodatnika);
  const QString name = QString::fromLatin1(c.form);
  TDaneIdentyfikacyjneOsobyFizycznej* s = nullptr;
  // The template needs the class at compile time, so the name is matched by hand. A form added to
  // the cases below needs a line here, or s stays null and the test stops.
  if (name == QLatin1String("TPIT11")) s = SectionOn<TPIT11>(set.get(), true);
  if (name == QLatin1String("TPITOP")) s = SectionOn<TPITOP>(set.get(), true);
  if (name == QLatin1String("TPIT28")) s = SectionOn<TPIT28>(set.get(), true);
  if (name == QLatin1String("TPIT38")) s = SectionOn<TPIT38>(set.get(), true);
  if (name == QLatin1String("TPIT40A11A")) s = SectionOn<TPIT40A11A>(set.get(), true);
  ASSERT_NE(s, nullptr);
  s->InvalidateBranch();
  Drain(set.get());
  EXPECT_EQ(s->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Synchronization(), c.ident);
  EXPECT_EQ(s->PierwszeImie->Synchronization(), c.imie);
  EXPECT_EQ(s->Nazwisko->Synchronization(), c.nazwisko);
  EXPECT_EQ(s->DataUrodzenia->Synchronization(), c.nazwisko);
}

// The groups are independent: PIT-11 shares the first name alone, PIT-OP shares all names but not
// the identifier, and PIT-40A/11A shares nothing.
INSTANTIATE_TEST_SUITE_P(Forms, SynchroRulesTest,
                         ::testing::Values(SyncCase{"TPIT11", false, true, false}, SyncCase{"TPITOP", false, true, true},
                                           SyncCase{"TPIT28", true, true, true}, SyncCase{"TPIT38", true, true, true},
                                           SyncCase{"TPIT40A11A", false, false, false}));

TEST(DaneIdentSynchro, TaxScaleReturnJoinsForItsTaxpayerOrJointSettlement) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  auto* own = SectionOn<TPITSkala>(set.get(), true);
  ASSERT_NE(own, nullptr);
  // A second section on the same return, this time for the spouse, who is not its taxpayer. Only
  // the person and the flag differ from own.
  auto* other = TFormNode::CreateObj<TDaneIdentyfikacyjneOsobyFizycznej>(own->Parent(), kdMal, false, QString(), true);
  own->InvalidateBranch();
  other->InvalidateBranch();
  Drain(set.get());
  EXPECT_TRUE(own->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Synchronization());
  EXPECT_TRUE(own->Nazwisko->Synchronization());
  EXPECT_FALSE(other->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Synchronization());
  EXPECT_FALSE(other->PierwszeImie->Synchronization());
  static_cast<TPITSkala*>(own->Parent())->joint = true;
  // joint is a plain member of the test form and reports no change, so the section must be
  // invalidated by hand before the new value can have an effect.
  other->InvalidateBranch();
  Drain(set.get());
  EXPECT_TRUE(other->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Synchronization());
  // A joint settlement brings in the spouse's identifier only. The first name is still left out.
  EXPECT_FALSE(other->PierwszeImie->Synchronization());
}

TEST(DaneIdentSynchro, LikeFieldsOfOnePersonStayEqualAcrossForms) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  auto* a = SectionOn<TPIT28>(set.get(), true);
  auto* b = SectionOn<TPIT38>(set.get(), true);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  a->InvalidateBranch();
  b->InvalidateBranch();
  Drain(set.get());
  a->Nazwisko->SetValue(QStringLiteral("Nowak"));
  Drain(set.get());
  EXPECT_EQ(b->Nazwisko->Value(), QStringLiteral("Nowak"));
  // Only the edited field is passed on. The first name is empty on both forms and must stay so.
  EXPECT_TRUE(b->PierwszeImie->Empty());
}

TEST(DaneIdentBufor, LoadedValuesGoToThePersonsBuffer) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  auto* s = SectionOn<TPIT28>(set.get(), true);
  ASSERT_NE(s, nullptr);
  TDaneIdentyfikacyjnePodatnika* bufor = set->Podatnicy->GetPodatnik(kdPod)->DaneIdentyfikacyjne;
  TPFTekst* imie = bufor->PierwszeImie;
  TPFData* data = bufor->DataUrodzenia;
  Drain(set.get());

  s->PierwszeImie->SetValue(QStringLiteral("Anna"));
  s->DataUrodzenia->SetValue(DayNumber(QDate(1980, 2, 3)));
  // The buffer is inactive in a new set, so an ordinary edit has no way to it. Only the loading
  // state below opens the direct copy.
  EXPECT_TRUE(imie->Empty());  // not while loading
  EXPECT_TRUE(data->Empty());

  set->GlobalSettings()->SetLoadingData(true);
  s->PierwszeImie->SetValue(QStringLiteral("Ewa"));
  // Clears the field on the form but leaves "Ewa" in the buffer, so an empty field met during
  // loading cannot wipe out data already collected.
  s->PierwszeImie->SetValue(QString());  // an empty text is not copied
  s->DataUrodzenia->SetValue(DayNumber(QDate(1981, 3, 4)));
  set->GlobalSettings()->SetLoadingData(false);
  EXPECT_EQ(imie->Value(), QStringLiteral("Ewa"));
  EXPECT_EQ(data->Value(), DayNumber(QDate(1981, 3, 4)));
}

TEST(DaneIdentSynchro, StrikeOutsSyncPerPersonAndKind) {
  // Bare identifier blocks: no section pass withdraws the strike-outs.
  auto set = TZestawFormularzy::Create(rroMalzonkowOsobno);
  std::vector<TCustomNumerIdenyfikacyjnyOsobyFizycznej*> blocks;
  // Two blocks for the taxpayer on different forms and one for the spouse, so blocks 0 and 1
  // should agree while block 2 stays apart.
  for (auto [kogo, pit38] : {std::pair{kdPod, false}, std::pair{kdPod, true}, std::pair{kdMal, false}}) {
    TFormularzKogoData* form = pit38 ? set->AddForm(FormularzClass<TPIT38>(), kogo)
                                     : set->AddForm(FormularzClass<TPIT28>(), kogo);
    ASSERT_NE(form, nullptr);
    auto* b = TFormNode::CreateObj<TCustomNumerIdenyfikacyjnyOsobyFizycznej>(form, QString(), true);
    b->SetNIPEnabled(true);
    b->SetPESELEnabled(true);
    // Switched on by hand, since there is no section here to decide whether the boxes take part.
    b->SkreslenieNIP->SetSynchronization(true);
    b->SkresleniePESEL->SetSynchronization(true);
    blocks.push_back(b);
  }
  Drain(set.get());
  blocks[0]->SkresleniePESEL->SetValue(true);
  Drain(set.get());
  // The tick passes from block 0 to the box of the same kind in block 1. The other kind has
  // another key and the spouse's block another context, so neither is touched.
  EXPECT_TRUE(blocks[1]->SkresleniePESEL->Value());
  EXPECT_FALSE(blocks[1]->SkreslenieNIP->Value());
  EXPECT_FALSE(blocks[2]->SkresleniePESEL->Value());
  EXPECT_EQ(blocks[2]->SkresleniePESEL->GetContextData(), QStringLiteral("{7DFE8B52-8F1D-426B-B12E-18ADF556493F}"));
}

// --- the identification section on PIT/O and PIT/D ---------------------------------

namespace annex_gate_test {

// A PIT/O with the spouse-data statement box and a calculation gate whose
// answer the test sets; it records the fields it was asked about.
class TPITO : public TZalacznikKogoData, public ICzyWykonacObliczenia {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;
  TPFLogiczne* PITO_NieWypelniamDanychMalzonkaNaPITO = nullptr;
  // The reply given for any field. It is a plain member, so after changing it a test has to call
  // Run before the fields ask again.
  bool answer = true;
  std::vector<TFormNode*> asked;
  bool CzyWykonacObliczenia(TFormNode* pPole) override {
    asked.push_back(pPole);
    return answer;
  }

 protected:
  void InitializeChilds() override {
    // The base class creates its children first, which places the statement box after them.
    TZalacznikKogoData::InitializeChilds();
    KOLTAR_MEMBER(PITO_NieWypelniamDanychMalzonkaNaPITO, TPFLogiczne, this, QString(), true);
  }
};

class TPITD : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;
  TPFLogiczne* PITD_OrzeczenieSeparacji = nullptr;

 protected:
  void InitializeChilds() override {
    TZalacznikKogoData::InitializeChilds();
    KOLTAR_MEMBER(PITD_OrzeczenieSeparacji, TPFLogiczne, this, QString(), true);
  }
};

// A joint return with one PIT/O and one PIT/D, both belonging to the taxpayer. The PIT/O carries
// sections for both persons, the PIT/D one for the spouse.
struct AnnexFixture : ::testing::Test {
  void SetUp() override {
    set = TZestawFormularzy::Create(rroMalzonkowRazem);
    ret = static_cast<TPITSkala*>(set->AddForm(FormularzClass<TPITSkala>(), kdPod));
    ASSERT_NE(ret, nullptr);
    pito = TFormNode::CreateObj<TPITO>(ret->PITyO, kdPod, QString(), true);
    // Creating the node under the list is not enough: AddItem enters it as an item, and as the
    // only one it is the first PIT/O that the rules look at.
    ret->PITyO->AddItem(pito);
    pitd = TFormNode::CreateObj<TPITD>(ret->PITyD, kdPod, QString(), true);
    ret->PITyD->AddItem(pitd);
    own = TFormNode::CreateObj<TDaneIdentyfikacyjneOsobyFizycznej>(pito, kdPod, true, QString(), true);
    spouse = TFormNode::CreateObj<TDaneIdentyfikacyjneOsobyFizycznej>(pito, kdMal, false, QString(), true);
    spouseD = TFormNode::CreateObj<TDaneIdentyfikacyjneOsobyFizycznej>(pitd, kdMal, false, QString(), true);
    Run();
  }
  void Run() {
    // Invalidates the whole set, because a section's rules depend on boxes and answers that lie
    // outside the section, on the annex or the return.
    set->InvalidateBranch();
    Drain(set.get());
  }
  static bool Ident(TDaneIdentyfikacyjneOsobyFizycznej* s) {
    return s->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Synchronization();
  }
  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* ret = nullptr;
  TPITO* pito = nullptr;
  TPITD* pitd = nullptr;
  TDaneIdentyfikacyjneOsobyFizycznej* own = nullptr;
  TDaneIdentyfikacyjneOsobyFizycznej* spouse = nullptr;
  TDaneIdentyfikacyjneOsobyFizycznej* spouseD = nullptr;
};

TEST_F(AnnexFixture, PITOIdentifierFollowsTheFirstPITOSpouseStatement) {
  EXPECT_TRUE(Ident(own));
  EXPECT_TRUE(Ident(spouse));
  pito->PITO_NieWypelniamDanychMalzonkaNaPITO->SetValue(true);
  Run();
  // The statement concerns the spouse's data only, so the taxpayer's section on the same annex
  // must not react to it.
  EXPECT_TRUE(Ident(own));  // the taxpayer's identifier always takes part
  EXPECT_FALSE(Ident(spouse));
}

TEST_F(AnnexFixture, PITONamesAndBirthDateFollowTheAnnexGate) {
  EXPECT_TRUE(spouse->PierwszeImie->Synchronization());
  EXPECT_TRUE(spouse->Nazwisko->Synchronization());
  // The gate's refusal affects both persons, unlike the statement box. It takes names and birth
  // date out of synchronisation but has no say over the identifier.
  pito->answer = false;
  Run();
  EXPECT_FALSE(own->PierwszeImie->Synchronization());
  EXPECT_FALSE(spouse->Nazwisko->Synchronization());
  EXPECT_FALSE(spouse->DataUrodzenia->Synchronization());
  EXPECT_TRUE(Ident(spouse));  // the identifier has its own rule
}

TEST_F(AnnexFixture, StrikeOutBoxesOnPITOAskTheGate) {
  // The Run in SetUp has already recorded questions. Clearing them ensures that the boxes found
  // below were asked about in the pass that follows.
  pito->asked.clear();
  Run();
  auto askedAbout = [&](TFormNode* n) { return std::find(pito->asked.begin(), pito->asked.end(), n) != pito->asked.end(); };
  EXPECT_TRUE(askedAbout(spouse->NrIdent->SkreslenieNIP));
  EXPECT_TRUE(askedAbout(spouse->NrIdent->SkresleniePESEL));
}

TEST_F(AnnexFixture, PITDSpouseDataLeaveSynchronisationUnderASeparationRuling) {
  EXPECT_TRUE(Ident(spouseD));
  EXPECT_TRUE(spouseD->PierwszeImie->Synchronization());
  // On a PIT/D the ruling removes the spouse's identifier and names together, whereas on a PIT/O
  // these two groups follow separate conditions.
  pitd->PITD_OrzeczenieSeparacji->SetValue(true);
  Run();
  EXPECT_FALSE(Ident(spouseD));
  EXPECT_FALSE(spouseD->PierwszeImie->Synchronization());
  EXPECT_FALSE(spouseD->DataUrodzenia->Synchronization());
}

}  // namespace annex_gate_test

}  // namespace Tq2017_DaneIdentyfikacyjne_test
