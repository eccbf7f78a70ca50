/*
 * Checks the section of a return that passes 1% of the tax due to a public benefit organisation,
 * and the section of a declaration that asks for the organisation without an amount. Small forms
 * defined here supply a tax box and the section under the names by which the tax is looked up. A
 * test sets the tax, the organisation's number or the default organisation, recalculates through
 * Run, then reads the boxes and their messages. Results also depend on a register held in memory,
 * a clock kept in the settings and a global switch for the reminder, all set before the form is
 * added.
 */
#include "taxyear/Tq2017_OPP.h"

#include "engine/TError.h"
#include "engine/TKwota2.h"
#include "engine/uBazaKRSOPP.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/tests/Tq2017_TestForms.h"

#include <gtest/gtest.h>

#include <QDate>

namespace Tq2017_OPP_test {

namespace opp_test {

// Returns with their tax-due box and the organisation section, named as the
// section reads them.
class TPIT38 : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  TKwota2* PIT38_PodatekNalezny = nullptr;
  TOPP* PIT38_OPP = nullptr;

 protected:
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    KOLTAR_MEMBER(PIT38_OPP, TOPP, this, QString(), true);
    // Both the class and the member name count for the look-up of the tax: TPIT19A inherits this
    // very box, yet its section finds no tax.
    KOLTAR_MEMBER(PIT38_PodatekNalezny, TKwota2, this, QString(), true);
  }
};

// The tax-scale return keeps its tax due in a section.
class TObliczenieZobowiazania : public TFormNode {
 public:
  using TFormNode::TFormNode;
  // TPIT28 reuses this section class, so its Czesc has a box of this name too.
  TKwota2* PIT36PIT37_PodatekNalezny = nullptr;

 protected:
  void InitializeChilds() override { KOLTAR_MEMBER(PIT36PIT37_PodatekNalezny, TKwota2, this, QString(), true); }
};
class TPITSkala : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  // The tax lies one level down here, under
  // ObliczenieZobowiazaniaPodatkowego.PIT36PIT37_PodatekNalezny, so the look-up has to follow a
  // path and not just a direct child.
  TObliczenieZobowiazania* ObliczenieZobowiazaniaPodatkowego = nullptr;
  TOPP* PITSkala_OPP = nullptr;

 protected:
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    KOLTAR_MEMBER(ObliczenieZobowiazaniaPodatkowego, TObliczenieZobowiazania, this, QString(), true);
    KOLTAR_MEMBER(PITSkala_OPP, TOPP, this, QString(), true);
  }
};

// PIT-28 keeps its box in a section the member path does not name.
class TPIT28 : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  TObliczenieZobowiazania* Czesc = nullptr;
  TKwota2* PIT28_KwotaNaleznegoRyczaltu = nullptr;
  TOPP* PIT28_OPP = nullptr;

 protected:
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    KOLTAR_MEMBER(PIT28_OPP, TOPP, this, QString(), true);
    KOLTAR_MEMBER(Czesc, TObliczenieZobowiazania, this, QString(), true);
    // Czesc must exist before this line, as it is the parent of the box. The pointer is kept on
    // the form although the node hangs below the section, which is why the path to the node
    // differs from the path through the fields.
    KOLTAR_MEMBER(PIT28_KwotaNaleznegoRyczaltu, TKwota2, Czesc, QString(), true);
  }
};

// A form that holds the section but is none of the returns that name a tax.
class TPIT19A : public TPIT38 {
 public:
  using TPIT38::TPIT38;
};

// PIT-OP's section on a form of its own.
class TOswiadczenie : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  // The form has no tax box at all, so the rules of this section cannot depend on a tax due.
  TDaneOPP* DaneOPP = nullptr;

 protected:
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    KOLTAR_MEMBER(DaneOPP, TDaneOPP, this, QString(), true);
  }
};

}  // namespace opp_test

namespace {

using opp_test::TPIT38;

// Numbers in the register have ten digits with leading zeros; a typed "12345" matches only after
// it is padded to this form.
const QString kKrsFundacji = QStringLiteral("0000012345");
// The expected name is the register's name and town joined by a blank, with the doubled quotes of
// the file read as single ones.
const QString kNazwaFundacji = QStringLiteral("FUNDACJA PROBNA \"NA DOBRE\" LUBLIN");
const QString kKrsDomyslny = QStringLiteral("0000099999");
const QString kNazwaDomyslna = QStringLiteral("STOWARZYSZENIE DOMYSLNE KRAKOW");

// The same text is expected on the number, the requested maximum, the purpose and the consent,
// whichever of them is filled in while there is no 1% to give.
const QString kPomimo = QString::fromUtf8(
    "Podano dane dotyczące wniosku o przekazanie 1% podatku należnego na rzecz OPP pomimo niewystąpienia 1% "
    "podatku należnego.");
const QString kNieOdnaleziono = QString::fromUtf8(
    "Wpisany numer KRS nie został odnaleziony w aktualnym wykazie prowadzonym na podstawie odrębnych przepisów.");

// A small register of fictitious organisations, as the resource holds it.
std::shared_ptr<const TBazaKRS> Rejestr() {
  // The layout is a title line, a line of bare commas, the column headings and then the rows, each
  // ended by CRLF. The first row has quotes inside a quoted field, so a reader that splits them
  // wrongly would fail the name checks.
  return std::make_shared<const TBazaKRS>(QByteArray(
      "\"PROBNY WYKAZ (DANE FIKCYJNE)\"\r\n"
      ",,,,,,,\r\n"
      "\"Lp\",\"NR KRS\",\"NUMER_NIP\",\"NAZWA\",\"WOJEWODZTWO\",\"POWIAT\",\"GMINA\",\"MIEJSCOWOSC\"\r\n"
      "1,\"0000012345\",\"1\",\"FUNDACJA PROBNA \"\"NA DOBRE\"\"\",\"A\",\"B\",\"C\",\"LUBLIN\"\r\n"
      "2,\"0000099999\",\"2\",\"STOWARZYSZENIE DOMYSLNE\",\"A\",\"B\",\"C\",\"KRAKOW\"\r\n"));
}

using taxyear_test::Messages;

using koltar::testing::Zl;

class OPPTest : public ::testing::Test {
 protected:
  // The register and the clock go in before the form is added, so that the form is calculated with
  // them from the start. The reminder switch is not part of the set and outlives it; setting it to
  // true here keeps a test that turned it off from affecting the next one.
  void SetUp() override {
    set = taxyear_test::CheckedSet();
    settings = PITGlobalSettings(set.get());
    ASSERT_NE(settings, nullptr);
    settings->SetBazaKRS(Rejestr());
    SetToday(QDate(2018, 3, 1));
    Tq2017::SetCzyKomunikatPrzekazanieDlaOPP(true);
    form = static_cast<TPIT38*>(set->AddForm(FormularzClass<TPIT38>(), kdPod));
    ASSERT_NE(form, nullptr);
    opp = form->PIT38_OPP;
    krs = opp->KRSOPP;
    nazwa = krs->NazwaOPP;
    kwota = opp->WnioskowanaKwotaOPP;
    r = kwota->ppWnioskowanaKwotaOPPmax;
  }
  void SetToday(const QDate& d) {
    // The date is captured by value because the clock is called long after this function has
    // returned.
    settings->SetClock([d] { return d; });
  }
  // Number and name are stored separately, so both have to be set; the name is not looked up from
  // the number here.
  void Domyslna() {
    set->OPP_DefaultKRS->SetValue(kKrsDomyslny);
    set->OPP_DefaultName->SetValue(kNazwaDomyslna);
  }
  void Podatek(Currency c) { form->PIT38_PodatekNalezny->SetValue(c); }
  // The whole branch is invalidated because some inputs, such as the clock and the reminder
  // switch, are not boxes of the form. Draining then carries out the pending calculations, so
  // values and messages are up to date when it returns.
  void Run() {
    form->InvalidateBranch();
    taxyear_test::Drain(set.get());
  }

  // The set owns the form and its boxes; the raw pointers below only point into that tree and must
  // not be used once the set is gone.
  std::unique_ptr<TZestawFormularzy> set;
  TPITGlobalSettings* settings = nullptr;
  TPIT38* form = nullptr;
  TOPP* opp = nullptr;
  TKRSOPP* krs = nullptr;
  TNazwaOPP* nazwa = nullptr;
  TWnioskowanaKwotaOPP* kwota = nullptr;
  TppWnioskowanaKwotaOPPmax* r = nullptr;
};

}  // namespace

// The member paths and the child positions are fixed here, so renaming or reordering the children
// of the section breaks this test.
TEST_F(OPPTest, ChildrenAndCaptions) {
  EXPECT_EQ(opp->FindMember(QStringLiteral("KRSOPP.NazwaOPP")), nazwa);
  EXPECT_EQ(opp->FindMember(QStringLiteral("WnioskowanaKwotaOPP.ppWnioskowanaKwotaOPPmax")), r);
  EXPECT_EQ(opp->GetChilds(2), opp->CelSzczegolowyOPP);
  EXPECT_EQ(opp->GetChilds(3), opp->PrzekazanieOPPDanych);
  EXPECT_EQ(krs->Caption(), QStringLiteral("Numer KRS"));
  EXPECT_EQ(nazwa->Caption(), QString::fromUtf8("Nazwa organizacji pożytku publicznego"));
  EXPECT_EQ(kwota->Caption(), QStringLiteral("Wnioskowana kwota"));
  EXPECT_EQ(opp->CelSzczegolowyOPP->Caption(), QString::fromUtf8("Cel szczegółowy 1%"));
  EXPECT_EQ(opp->PrzekazanieOPPDanych->Caption(), QString::fromUtf8("Wyrażam zgodę"));
  // The amount is kept in steps of 0.1 zł, the same step to which the limit is rounded.
  EXPECT_EQ(kwota->Digit(), 0.1);
  EXPECT_EQ(r->RoundType(), rtDown);
}

// Blanks around a number are cut, but a value of blanks only is stored as it is. The rules
// therefore meet such a value and must treat it as no number themselves, which
// BlankNumberRequestsNoTransfer checks.
TEST_F(OPPTest, NumberIsStoredWithoutSurroundingBlanks) {
  krs->SetValue(QStringLiteral(" \t0000012345\r\n"));
  EXPECT_EQ(krs->Value(), kKrsFundacji);
  krs->SetValue(QStringLiteral("   "));
  EXPECT_EQ(krs->Value(), QStringLiteral("   "));
}

// The limit is 1% of the tax due rounded toward zero to 0.10 zł.
namespace {

struct LimitCase {
  Currency Podatek;
  Currency Limit;
};
class OPPLimitTest : public OPPTest, public ::testing::WithParamInterface<LimitCase> {};

}  // namespace

// No Run is needed: both methods read the tax box at the moment of the call.
TEST_P(OPPLimitTest, OnePercentRoundedDownToTenGrosz) {
  Podatek(GetParam().Podatek);
  EXPECT_EQ(opp->PodatekNalezny(), GetParam().Podatek);
  EXPECT_EQ(opp->MaxKwotaOPP(), GetParam().Limit);
}

// 1% of 1299,99 is 12,9999 and gives 12,90, not 13,00. The lower edge lies at 10 zł: 9,99 gives
// 0,0999 and so nothing, while 10,00 gives exactly 0,10.
INSTANTIATE_TEST_SUITE_P(Limits, OPPLimitTest,
                         ::testing::Values(LimitCase{Zl(1234), Zl(12, 30)}, LimitCase{Zl(1299, 99), Zl(12, 90)},
                                           LimitCase{Zl(1239, 99), Zl(12, 30)}, LimitCase{Zl(9, 99), Zl(0)},
                                           LimitCase{Zl(10), Zl(0, 10)}, LimitCase{Zl(0), Zl(0)},
                                           LimitCase{Zl(1000000), Zl(10000)}));

TEST(OPPTaxDue, ReadFromTheReturnByMemberName) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  auto* skala = static_cast<opp_test::TPITSkala*>(set->AddForm(FormularzClass<opp_test::TPITSkala>(), kdPod));
  auto* pit28 = static_cast<opp_test::TPIT28*>(set->AddForm(FormularzClass<opp_test::TPIT28>(), kdPod));
  auto* inny = static_cast<opp_test::TPIT19A*>(set->AddForm(FormularzClass<opp_test::TPIT19A>(), kdPod));
  ASSERT_TRUE(skala && pit28 && inny);
  skala->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_PodatekNalezny->SetValue(Zl(5000));
  pit28->PIT28_KwotaNaleznegoRyczaltu->SetValue(Zl(777));
  // This tax would allow 50 zł if it were read, so the zero expected below shows that the form was
  // passed over and not that the box was empty.
  inny->PIT38_PodatekNalezny->SetValue(Zl(5000));
  EXPECT_EQ(skala->PITSkala_OPP->MaxKwotaOPP(), Zl(50));
  // 1% of 777 is 7,77, cut to 7,70. The other tax box inside Czesc is left unset, so this amount
  // can only come from the box of PIT-28 itself.
  EXPECT_EQ(pit28->PIT28_OPP->MaxKwotaOPP(), Zl(7, 70));
  EXPECT_EQ(inny->PIT38_OPP->MaxKwotaOPP(), Zl(0));
  // A section outside any form has no tax.
  auto loose = TFormNode::CreateRoot<TOPP>(nullptr, QString(), true);
  EXPECT_EQ(loose->MaxKwotaOPP(), Zl(0));
}

// With a limit of 12,30 the amount is the smaller of the limit and the requested maximum: 5 gives
// 5 and 20 gives 12,30. An empty maximum means the full limit. Only a maximum below the limit
// draws a message, as information that more could be given.
TEST_F(OPPTest, AmountIsTheLimitOrTheLowerRequestedMaximum) {
  Podatek(Zl(1234));
  krs->SetValue(kKrsFundacji);
  Run();
  EXPECT_EQ(kwota->Value(), Zl(12, 30));
  EXPECT_TRUE(Messages(r).isEmpty());

  r->SetValue(Zl(5));
  Run();
  EXPECT_EQ(kwota->Value(), Zl(5));
  std::vector<TErrorWeight> w;
  // The weights are returned in w in the order of the texts, so w[0] belongs to m[0]; the size is
  // asserted first because both are then indexed.
  const QStringList m = Messages(r, &w);
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(w[0], errInfo);
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("Możesz przekazać dla organizacji pożytku publicznego kwotę 12,30")))
      << m[0].toStdString();
  EXPECT_TRUE(m[0].endsWith(QString::fromUtf8(", czyli większą niż wnioskowana!")));

  r->SetValue(Zl(20));
  Run();
  EXPECT_EQ(kwota->Value(), Zl(12, 30));
  EXPECT_TRUE(Messages(r).isEmpty());
}

// The reminder needs a 1% to give, no number, a date within the filing period and the switch
// turned on. The steps below take away the switch and then the date, one at a time.
TEST_F(OPPTest, NoNumberNoAmountAndAReminderWhileTheFilingPeriodLasts) {
  Podatek(Zl(1234));
  Run();
  EXPECT_TRUE(kwota->Empty());
  std::vector<TErrorWeight> w;
  QStringList m = Messages(krs, &w);
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(w[0], errMid);
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8(
      "Wykorzystaj prawo do wskazania organizacji pożytku publicznego, której Urząd Skarbowy przekaże 1% podatku! "
      "Dla OPP możesz przeznaczyć 12,30")))
      << m[0].toStdString();

  Tq2017::SetCzyKomunikatPrzekazanieDlaOPP(false);
  Run();
  EXPECT_TRUE(Messages(krs).isEmpty());
  // The switch is turned on again so that the missing reminder in the next step can only be due to
  // the date.
  Tq2017::SetCzyKomunikatPrzekazanieDlaOPP(true);

  SetToday(QDate(2018, 5, 1));
  Run();
  EXPECT_TRUE(Messages(krs).isEmpty());
}

// A number of blanks only names no organisation: it requests nothing.
TEST_F(OPPTest, BlankNumberRequestsNoTransfer) {
  Podatek(Zl(1234));
  krs->SetValue(QStringLiteral("   "));
  // The consent is ticked to show that the blank number leaves the amount empty: the consent box
  // then complains that no amount was requested.
  opp->PrzekazanieOPPDanych->SetValue(true);
  Run();
  EXPECT_TRUE(kwota->Empty());
  const QStringList m = Messages(krs);
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QStringLiteral("Wykorzystaj prawo")));
  EXPECT_EQ(Messages(opp->PrzekazanieOPPDanych),
            QStringList{QString::fromUtf8(
                "Zaznaczono \"Wyrażam zgodę\" (na przekazanie OPP danych), a nie wpisano wnioskowanej kwoty dla OPP.")});

  // Without 1% a blank number is no data either.
  Podatek(Zl(0));
  Run();
  EXPECT_TRUE(Messages(krs).isEmpty());
}

// An empty number is filled with the default organisation when there is a 1% to give, and emptied
// again when the tax falls to zero. A number typed by the user is never withdrawn that way; it is
// reported instead.
TEST_F(OPPTest, DefaultOrganisationFilledWithdrawnAndUserNumberKept) {
  Domyslna();
  Podatek(Zl(1234));
  Run();
  EXPECT_EQ(krs->Value(), kKrsDomyslny);
  EXPECT_EQ(nazwa->Value(), kNazwaDomyslna);
  // The filled number remains an input and not a result, so the user can still replace it.
  EXPECT_FALSE(krs->IsResultField());
  EXPECT_EQ(kwota->Value(), Zl(12, 30));

  Podatek(Zl(0));
  Run();
  EXPECT_TRUE(krs->Empty());
  EXPECT_TRUE(nazwa->Empty());
  EXPECT_TRUE(kwota->Empty());
  EXPECT_TRUE(Messages(krs).isEmpty());

  // A number the user typed stays and is reported.
  krs->SetValue(kKrsFundacji);
  Run();
  EXPECT_EQ(krs->Value(), kKrsFundacji);
  EXPECT_EQ(Messages(krs), QStringList{kPomimo});
  EXPECT_TRUE(kwota->Empty());
}

// The default is held back by two separate conditions. First the purpose is filled on a date
// within the period; then the purpose is cleared and the date moved past the period, so each
// condition is seen alone.
TEST_F(OPPTest, DefaultNotFilledAfterThePeriodNorWithAPurpose) {
  Domyslna();
  Podatek(Zl(1234));
  opp->CelSzczegolowyOPP->SetValue(QStringLiteral("na leczenie"));
  Run();
  EXPECT_TRUE(krs->Empty());
  EXPECT_EQ(Messages(opp->CelSzczegolowyOPP),
            QStringList{QString::fromUtf8("Wpisano cel szczegółowy, a nie wpisano numeru KRS organizacji pożytku "
                                          "publicznego w poz. %1.")
                            .arg(krs->NumerPola())});

  opp->CelSzczegolowyOPP->SetEmpty(true);
  SetToday(QDate(2018, 5, 1));
  Run();
  EXPECT_TRUE(krs->Empty());
  EXPECT_TRUE(Messages(krs).isEmpty());
}

TEST_F(OPPTest, TypedNumberIsPaddedAndLookedUp) {
  Domyslna();
  Podatek(Zl(1234));
  krs->SetValue(QStringLiteral("12345"));
  Run();
  EXPECT_EQ(krs->Value(), kKrsFundacji);
  // The rewritten number must go on counting as the user's entry, with its lock and external
  // origin, although the calculation padded it.
  EXPECT_TRUE(krs->ShortLock());
  EXPECT_EQ(krs->LastUpdateBy(), lubExternal);
  EXPECT_EQ(nazwa->Value(), kNazwaFundacji);
  EXPECT_TRUE(Messages(krs).isEmpty());

  // A number missing from the register stays as typed, without padding, and the name found for the
  // previous number has to go, or it would stand beside a number it does not belong to.
  krs->SetValue(QStringLiteral("777"));
  Run();
  EXPECT_EQ(krs->Value(), QStringLiteral("777"));
  EXPECT_TRUE(nazwa->Value().isEmpty());
  EXPECT_EQ(Messages(krs), QStringList{kNieOdnaleziono});
}

// The same entry that is padded and named in the test above stays untouched here, because the
// look-up depends on a default organisation being set.
TEST_F(OPPTest, WithoutADefaultOrganisationTypingFillsNoName) {
  Podatek(Zl(1234));
  krs->SetValue(QStringLiteral("12345"));
  Run();
  EXPECT_EQ(krs->Value(), QStringLiteral("12345"));
  EXPECT_TRUE(nazwa->Empty());
}

// One entry at a time carries the message: the purpose stays silent while the requested maximum is
// filled and reports only once that is cleared.
TEST_F(OPPTest, EntriesWithoutAOnePercent) {
  Podatek(Zl(0));
  r->SetValue(Zl(5));
  opp->CelSzczegolowyOPP->SetValue(QStringLiteral("cel"));
  Run();
  EXPECT_EQ(Messages(r), QStringList{kPomimo});
  EXPECT_EQ(Messages(opp->CelSzczegolowyOPP), QStringList{});  // the requested maximum is filled

  r->SetEmpty(true);
  Run();
  EXPECT_EQ(Messages(opp->CelSzczegolowyOPP), QStringList{kPomimo});

  opp->CelSzczegolowyOPP->SetEmpty(true);
  opp->PrzekazanieOPPDanych->SetValue(true);
  Run();
  EXPECT_EQ(Messages(opp->PrzekazanieOPPDanych), QStringList{kPomimo});

  // The consent is still ticked; only the setting has changed, and that alone silences the
  // message.
  set->SetCheckAllErrors(false);
  Run();
  EXPECT_TRUE(Messages(opp->PrzekazanieOPPDanych).isEmpty());
}

// There is a 1% here, so the complaint is about the missing number and differs from the one given
// when no tax is due.
TEST_F(OPPTest, RequestedMaximumWithoutANumber) {
  Podatek(Zl(1234));
  r->SetValue(Zl(5));
  Run();
  EXPECT_TRUE(kwota->Empty());
  EXPECT_EQ(Messages(r), QStringList{QString::fromUtf8("Wypełniono poz. %1, a nie wpisano numeru KRS organizacji "
                                                       "pożytku publicznego.")
                                         .arg(r->NumerPola())});
}

// --- PIT-OP's section -----------------------------------------------------------------------

namespace {

struct OswiadczenieOPP {
  std::unique_ptr<TZestawFormularzy> set;
  opp_test::TOswiadczenie* form = nullptr;
  TKRSOPPBezKwoty* krs = nullptr;

  // The default organisation is set before the form is added, so the first calculation, run at the
  // end of the constructor, already sees it. With domyslna false the number starts empty.
  explicit OswiadczenieOPP(bool domyslna) {
    set = taxyear_test::CheckedSet();
    TPITGlobalSettings* settings = PITGlobalSettings(set.get());
    settings->SetBazaKRS(Rejestr());
    settings->SetClock([] { return QDate(2018, 4, 30); });
    if (domyslna) {
      set->OPP_DefaultKRS->SetValue(kKrsDomyslny);
      set->OPP_DefaultName->SetValue(kNazwaDomyslna);
    }
    form = static_cast<opp_test::TOswiadczenie*>(set->AddForm(FormularzClass<opp_test::TOswiadczenie>(), kdPod));
    krs = form->DaneOPP->KRSOPP;
    Run();
  }
  void Run() {
    form->InvalidateBranch();
    taxyear_test::Drain(set.get());
  }
};

}  // namespace

// A missing number is reported with the lowest weight used here, although the form has no tax to
// pass on. Blanks only count as missing too.
TEST(DaneOPP, MissingNumberWhateverTheTax) {
  OswiadczenieOPP op(false);
  EXPECT_EQ(op.krs->Caption(), QStringLiteral("Numer KRS"));
  EXPECT_EQ(op.form->DaneOPP->CelSzczegolowyOPP->Caption(), QString::fromUtf8("Cel szczegółowy 1%"));
  std::vector<TErrorWeight> w;
  EXPECT_EQ(Messages(op.krs, &w), QStringList{QStringLiteral("Nie podano numeru KRS.")});
  EXPECT_EQ(w, std::vector<TErrorWeight>{errLow});

  op.krs->SetValue(QStringLiteral("  "));
  op.Run();
  EXPECT_EQ(Messages(op.krs), QStringList{QStringLiteral("Nie podano numeru KRS.")});

  op.set->SetCheckAllErrors(false);
  op.Run();
  EXPECT_TRUE(Messages(op.krs).isEmpty());
}

TEST(DaneOPP, DefaultOrganisationAndLookUp) {
  OswiadczenieOPP op(true);
  EXPECT_EQ(op.krs->Value(), kKrsDomyslny);
  EXPECT_EQ(op.krs->NazwaOPP->Value(), kNazwaDomyslna);
  EXPECT_TRUE(Messages(op.krs).isEmpty());

  // A typed number replaces the default and goes through the same padding and look-up as on a
  // return.
  op.krs->SetValue(QStringLiteral("12345"));
  op.Run();
  EXPECT_EQ(op.krs->Value(), kKrsFundacji);
  EXPECT_EQ(op.krs->NazwaOPP->Value(), kNazwaFundacji);

  // Clearing the number empties the name.
  op.krs->SetValue(QString());
  op.Run();
  EXPECT_TRUE(op.krs->NazwaOPP->Value().isEmpty());

  op.krs->SetValue(QStringLiteral("55"));
  op.Run();
  EXPECT_TRUE(op.krs->NazwaOPP->Value().isEmpty());
  EXPECT_EQ(Messages(op.krs), QStringList{kNieOdnaleziono});
}

TEST(DaneOPP, NoDefaultWhileThePurposeIsFilled) {
  OswiadczenieOPP op(false);
  // The purpose is filled before the default organisation is set. With the opposite order the
  // constructor's first calculation would already have filled in the number, and the test could
  // not show that the purpose holds it back.
  op.form->DaneOPP->CelSzczegolowyOPP->SetValue(QStringLiteral("cel"));
  op.set->OPP_DefaultKRS->SetValue(kKrsDomyslny);
  op.set->OPP_DefaultName->SetValue(kNazwaDomyslna);
  op.Run();
  EXPECT_TRUE(op.krs->Empty());
}

}  // namespace Tq2017_OPP_test
