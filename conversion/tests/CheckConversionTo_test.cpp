// The conversion check over every source and target kind: which forms and
// choices block a kind, in what order, and the message around them.

#include "conversion/TKonwerterZestawu.h"
#include "conversion/tests/ConversionTesting.h"
#include "engine/TEnumItem.h"
#include "engine/TCustomRodzajRozliczenia.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferExports.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace CheckConversionTo_test {

using namespace konwersja_test;

namespace {

using TUstaw = std::function<void(IDataTransferSet&)>;

// Serves both as the list of targets each setup is tried against and as the list of sources for
// the empty settlement. The undefined kind is in it on purpose, so an undefined target is checked
// too.
const TDataTransfer_RodzajRozliczenia kRodzaje[] = {rrUndefined, rrPodatnika, rrOsobySamotnieWychowujacejDziecko,
                                                    rrMalzonkowRazem, rrMalzonkowOsobno};

QString Slowa(TDataTransfer_RodzajRozliczenia r) {
  switch (r) {
    case rrPodatnika: return QStringLiteral("indywidualne:");
    case rrOsobySamotnieWychowujacejDziecko: return QStringLiteral("jako osoba samotnie wychowująca dzieci:");
    case rrMalzonkowRazem: return QStringLiteral("wspólne małżonków:");
    case rrMalzonkowOsobno: return QStringLiteral("osobne małżonków:");
    // For an undefined target the sentence then stops after "rozliczenie " and goes straight to
    // the line break and the items. The SingleParentPitO setup expects exactly that text when the
    // target is rrUndefined.
    default: return QString();
  }
}

// The message as the user sees it: every item on its line, all but the last
// with a comma, the last with a full stop.
QString Komunikat(TDataTransfer_RodzajRozliczenia pCel, const QStringList& pPozycje) {
  // A null QString compares equal to an empty one, so this matches a message the check left empty.
  if (pPozycje.isEmpty()) return QString();
  return u"W rozliczeniu występują dane uniemożliwiające rozliczenie " + Slowa(pCel) + u"\r\n" +
         pPozycje.join(QStringLiteral(",\r\n")) + u'.';
}

// --- settlements ---------------------------------------------------------------------------------

void PIT36LiPIT16A(IDataTransferSet& s) {
  // A failed ASSERT in a void helper leaves only the helper. The failure is recorded, but the
  // calling test goes on with a half-filled set.
  ASSERT_NE(Formularz(s.GetPIT36L(kogo_podatnika, true)), nullptr);
  ASSERT_NE(Formularz(s.GetPIT16A(kogo_podatnika, true)), nullptr);
}

// A PIT-28 whose PIT/28A holds rental revenue only (and, on request, one
// other revenue box in a second PIT/28A, and a PIT/28B).
void PIT28(IDataTransferSet& s, bool pInny, bool pPIT28B) {
  auto pit28 = Trzymaj(s.GetPIT28(kogo_podatnika, true));
  ASSERT_TRUE(pit28);
  // Both rental amounts go into annex 0, in two different sections. The RentalPit28A cases expect
  // neither of them to block a conversion.
  TFormNode* najem = Formularz(pit28->GetDataTransferPIT28A(0, true));
  Kwota(najem, "PIT28A_PrzychNajem85.PIT28A_ppPrzychNajem85Polska", Currency::FromUnits(12000));
  Kwota(najem, "PIT28A_Przych85art17.PIT28A_ppPrzych85art17NajemPolska", Currency::FromUnits(3000));
  if (pInny) {
    // The other revenue stands in annex 1 while annex 0 stays rental only, so a check that looked
    // at the first PIT/28A alone would miss it. One unit is enough to make the PIT-28/A line
    // appear.
    TFormNode* inny = Formularz(pit28->GetDataTransferPIT28A(1, true));
    Kwota(inny, "PIT28A_Przych85art17.PIT28A_ppPrzych85art17DGZagranica", Currency::FromUnits(1));
  }
  if (pPIT28B) {
    ASSERT_NE(Formularz(pit28->GetDataTransferPIT28B(0, true)), nullptr);
  }
}

void PIT16AObojga(IDataTransferSet& s) {
  ASSERT_NE(Formularz(s.GetPIT16A(kogo_podatnika, true)), nullptr);
  ASSERT_NE(Formularz(s.GetPIT16A(kogo_malzonka, true)), nullptr);
}

// The taxpayer's PIT/O states the income condition of a single parent.
void PITOSamotnie(IDataTransferSet& s) {
  auto skala = Trzymaj(s.GetPITSkala(kogo_podatnika, true, rp_PIT37));
  ASSERT_TRUE(skala);
  // The first PIT/O is created and left without the mark, which goes into the second one. The
  // expected line therefore appears only if the check walks past annex 0.
  ASSERT_NE(Formularz(skala->GetDataTransferPITO(0, true)), nullptr);
  TFormNode* pito = Formularz(skala->GetDataTransferPITO(1, true));
  Zaznacz(pito, "PITO_OdliczeniaOdPodatku.PITO_pp3UlgaNaDzieci.PITO_pp3UlgaNaDzieci_pod.DochodOsSamotnieWychowujacejDziecko");
}

// The expected text takes the caption from the form itself, so rewording the box does not break
// the cases. gtest generates the parameters when it registers the tests, before the environments
// are set up, so nothing here may depend on the installed converter.
QString CaptionSamotnie() {
  auto s = Zestaw(rrMalzonkowOsobno);
  auto skala = Trzymaj(s->GetPITSkala(kogo_podatnika, true, rp_PIT37));
  TFormNode* pito = Formularz(skala->GetDataTransferPITO(0, true));
  return W(pito, "PITO_OdliczeniaOdPodatku.PITO_pp3UlgaNaDzieci.PITO_pp3UlgaNaDzieci_pod."
                 "DochodOsSamotnieWychowujacejDziecko")->GetCaption();
}

// A spouse's PIT-11 and a PIT-28 of the taxpayer with revenue other than
// rental (the forms a joint settlement can hold that block one person's).
void MalzonekIPIT28A(IDataTransferSet& s) {
  ASSERT_NE(Formularz(s.GetPIT11(kogo_malzonka, 0, true)), nullptr);
  PIT28(s, true, false);
}

// --- the table -----------------------------------------------------------------------------------

struct CheckCase {
  // Becomes part of the gtest name, so it must be unique within the suite and hold only letters,
  // digits and underscores. Pit36LAndPit16A is used for two setups and stays unique because the
  // source kind is appended.
  std::string name;
  // For rrUndefined the test starts from rrPodatnika and clears the choice after the setup has
  // run.
  TDataTransfer_RodzajRozliczenia zrodlo;
  TUstaw ustaw;
  TDataTransfer_RodzajRozliczenia cel;
  // The order counts, because the joined message is compared as a whole.
  QStringList pozycje;  // the expected items; none: nothing blocks
};

std::string Nazwa(TDataTransfer_RodzajRozliczenia r) {
  static const char* n[] = {"Undefined", "Individual", "SingleParent", "Jointly", "Separately"};
  // The enumerator itself is the index, so the names must stand in the order of the enumerators'
  // values, and a new kind needs a name here.
  return n[r];
}

// Builds the table from setups: the empty one for five sources and nine others with a fixed
// source, each against five targets, which makes 14 * 5 = 70 cases.
std::vector<CheckCase> Przypadki() {
  std::vector<CheckCase> w;
  // Turns one setup into a case per target. The expectation function is called at once for each
  // target, so a case stores a finished list. The empty settlement of spouses jointly, for
  // example, gives Empty_JointlyToSeparately with no items.
  const auto dodaj = [&w](const std::string& nazwa, TDataTransfer_RodzajRozliczenia z, TUstaw u,
                          const std::function<QStringList(TDataTransfer_RodzajRozliczenia)>& oczekiwane) {
    for (TDataTransfer_RodzajRozliczenia c : kRodzaje) {
      w.push_back({nazwa + "_" + Nazwa(z) + "To" + Nazwa(c), z, u, c, oczekiwane(c)});
    }
  };
  const auto nic = [](TDataTransfer_RodzajRozliczenia) { return QStringList(); };
  for (TDataTransfer_RodzajRozliczenia z : kRodzaje) dodaj("Empty", z, [](IDataTransferSet&) {}, nic);

  const QStringList listaA{QStringLiteral(" - formularz PIT-36L"), QStringLiteral(" - formularz PIT-16A")};
  // The same kind, spouses separately and an undefined target take both forms. Only the single
  // parent's and the joint settlement refuse them, PIT-36L named before PIT-16A.
  dodaj("Pit36LAndPit16A", rrPodatnika, PIT36LiPIT16A, [listaA](TDataTransfer_RodzajRozliczenia c) {
    return c == rrOsobySamotnieWychowujacejDziecko || c == rrMalzonkowRazem ? listaA : QStringList();
  });
  dodaj("RentalPit28A", rrPodatnika, [](IDataTransferSet& s) { PIT28(s, false, false); }, nic);
  // The PIT/28B line comes first although the setup creates the PIT/28A annexes earlier, so the
  // order of the items is the check's own and not the order of creation.
  dodaj("OtherPit28AAndPit28B", rrPodatnika, [](IDataTransferSet& s) { PIT28(s, true, true); },
        [](TDataTransfer_RodzajRozliczenia c) {
          return c == rrOsobySamotnieWychowujacejDziecko || c == rrMalzonkowRazem
                     ? QStringList{QStringLiteral(" - formularz PIT-28/B"),
                                   QStringLiteral(" - formularz PIT-28/A (inne poz. niż z najmu, podnajmu, "
                                                  "dzierżawy, poddzierżawy)")}
                     : QStringList();
        });
  const QString pit28a = QStringLiteral(" - formularz PIT-28/A (inne poz. niż z najmu, podnajmu, dzierżawy, poddzierżawy)");
  // A single parent's PIT-28 holds no PIT/28B.
  dodaj("OtherPit28A", rrOsobySamotnieWychowujacejDziecko, [](IDataTransferSet& s) { PIT28(s, true, false); },
        [pit28a](TDataTransfer_RodzajRozliczenia c) {
          // A single parent already settles without these revenues being an obstacle to the
          // individual kinds; only the step to the joint settlement is blocked.
          return c == rrMalzonkowRazem ? QStringList{pit28a} : QStringList();
        });
  // Leaving the joint settlement for one person's names the spouse's forms as a group, then the
  // PIT-28/A with the word "podatnika", which the items from an individual source lack. Splitting
  // into separate settlements drops nothing and is expected to be silent.
  dodaj("SpouseFormAndOtherPit28A", rrMalzonkowRazem, MalzonekIPIT28A, [](TDataTransfer_RodzajRozliczenia c) {
    return c == rrPodatnika || c == rrOsobySamotnieWychowujacejDziecko
               ? QStringList{QStringLiteral(" - formularze małżonka"),
                             QStringLiteral(" - formularz PIT-28/A podatnika (inne poz. niż z najmu, podnajmu, "
                                            "dzierżawy, poddzierżawy)")}
               : QStringList();
  });
  dodaj("Pit16AOfBoth", rrMalzonkowOsobno, PIT16AObojga, [](TDataTransfer_RodzajRozliczenia c) {
    const QString pod = QStringLiteral(" - formularz PIT-16A podatnika");
    const QString mal = QStringLiteral(" - formularz PIT-16A małżonka");
    switch (c) {
      case rrPodatnika: return QStringList{QStringLiteral(" - formularze małżonka")};
      // Here the spouse's PIT-16A is reported twice: once within the spouse's forms, which one
      // person's settlement cannot hold, and once by name, as a form the single parent's kind
      // refuses. The individual kind gets only the first line, the joint kind only the named
      // forms.
      case rrOsobySamotnieWychowujacejDziecko: return QStringList{pod, QStringLiteral(" - formularze małżonka"), mal};
      case rrMalzonkowRazem: return QStringList{pod, mal};
      default: return QStringList();
    }
  });
  // From spouses separately the child-relief line stands for every target,
  // the same kind and an undefined one included.
  dodaj("SingleParentPitO", rrMalzonkowOsobno, PITOSamotnie, [](TDataTransfer_RodzajRozliczenia) {
    return QStringList{u" - zaznaczono poz. " + CaptionSamotnie()};
  });
  // Combines two causes to fix their order: the spouse's forms, then the named PIT-16A, then the
  // child-relief line last. Where the target accepts the spouse's form, the relief line remains
  // alone.
  dodaj("SingleParentPitOAndSpouseForm", rrMalzonkowOsobno,
        [](IDataTransferSet& s) {
          PITOSamotnie(s);
          ASSERT_NE(Formularz(s.GetPIT16A(kogo_malzonka, true)), nullptr);
        },
        [](TDataTransfer_RodzajRozliczenia c) {
          const QString linia = u" - zaznaczono poz. " + CaptionSamotnie();
          const QString mal = QStringLiteral(" - formularze małżonka");
          const QString pit16a = QStringLiteral(" - formularz PIT-16A małżonka");
          switch (c) {
            case rrPodatnika: return QStringList{mal, linia};
            case rrOsobySamotnieWychowujacejDziecko: return QStringList{mal, pit16a, linia};
            case rrMalzonkowRazem: return QStringList{pit16a, linia};
            default: return QStringList{linia};
          }
        });
  // The forms that block an individual settlement block nothing when the source kind is undefined,
  // whatever the target.
  dodaj("Pit36LAndPit16A", rrUndefined, PIT36LiPIT16A, nic);
  return w;
}

}  // namespace

class CheckConversionToTest : public ::testing::TestWithParam<CheckCase> {};

// Each case runs in a fixed order: create the set, fill it, clear the kind if the source is
// undefined, confirm the source kind, then ask the exported check. Clearing comes after filling so
// that the forms are still added to an ordinary individual settlement.
TEST_P(CheckConversionToTest, NamesWhatBlocksTheTargetKind) {
  const CheckCase& c = GetParam();
  auto set = Zestaw(c.zrodlo == rrUndefined ? rrPodatnika : c.zrodlo);
  c.ustaw(*set);
  if (c.zrodlo == rrUndefined) {
    // A settlement whose kind choice holds no option.
    Obiekt(set).Zestaw()->RodzajRozliczenia->RozliczeniePodatnika->SetValue(false);
  }
  // Guards the premise of the case: if the setup had changed the kind, or clearing the option had
  // not made it undefined, the comparison below would test another source than the name says.
  ASSERT_EQ(set->GetRodzajRozliczenia(), c.zrodlo);
  QString message;
  const bool allowed = CheckConvertRodzajRozliczenia(set, c.cel, message);
  EXPECT_EQ(message, Komunikat(c.cel, c.pozycje));
  // The answer and the text must agree: conversion is allowed exactly when no item is expected.
  EXPECT_EQ(allowed, c.pozycje.isEmpty());
  EXPECT_FALSE(message.endsWith(QStringLiteral(",."))) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EverySourceAndTarget, CheckConversionToTest, ::testing::ValuesIn(Przypadki()),
                         [](const auto& info) { return info.param.name; });

// Asks the converter directly, because the exported check takes no argument for the second
// parameter. The same set gives an empty text with false and a filled one with true, which shows
// that the silence comes from the flag and not from missing obstacles.
TEST(CheckConversionToTest, JointlyToOnePersonIsSilentWhenNotAbsolute) {
  auto set = Zestaw(rrMalzonkowRazem);
  MalzonekIPIT28A(*set);
  TKonwerterZestawu konwerter(Obiekt(set));
  for (TDataTransfer_RodzajRozliczenia cel : {rrPodatnika, rrOsobySamotnieWychowujacejDziecko}) {
    EXPECT_EQ(konwerter.CheckConversionTo(cel, false), QString());
    EXPECT_FALSE(konwerter.CheckConversionTo(cel, true).isEmpty());
  }
}

// Two causes, two lines: the spouse's PIT/B falls under the spouse's forms, and the 100 in column
// 2 of the shared PIT/O under the joint forms with the spouse's data.
TEST(CheckConversionToTest, TheSpousesAnnexesAndPitODataOfAJointReturnBlockOnePersonsKinds) {
  auto set = Zestaw(rrMalzonkowRazem);
  auto skala = Trzymaj(set->GetPITSkala(kogo_podatnika, true, rp_PIT36));
  ASSERT_NE(Formularz(skala->GetDataTransferPITB(kogo_malzonka, 0, true)), nullptr);
  TFormNode* pito = Formularz(skala->GetDataTransferPITO(0, true));
  Kwota(Kol(pito, "PITO_OdliczeniaOdDochoduMalzonkow", 2), "PITO_InneUlgiOdDochodu.PITO_pp1InneUlgiOdDochodu",
        Currency::FromUnits(100));
  EXPECT_EQ(Sprawdz(set, rrPodatnika), Komunikat(rrPodatnika, {QStringLiteral(" - formularze małżonka"),
                                                               QStringLiteral(" - formularze wspólne z danymi małżonka")}));
}

// What stands in the spouse's column of the joint return itself (typed
// there, or brought by a pre-filled return): income, advances, deductions
// and the business data of a PIT-36 keep the settlement from becoming one
// person's; the spouse's identification and the taxpayer's own column do
// not.
struct KolumnaCase {
  std::string name;
  // Selects the return that is created and also the form name expected in the message.
  bool pit36;
  int kolumna;  // 1 the taxpayer's, 2 the spouse's
  // The pair section that holds the column. The identification section also tells the test to
  // write text instead of an amount.
  const char* para;
  const char* pole;
  // Concerns the two one-person targets only; the conversion to separate settlements is expected
  // to be free in each row.
  bool blokuje;
};

class SpouseColumnTest : public ::testing::TestWithParam<KolumnaCase> {};

TEST_P(SpouseColumnTest, TheSpousesDataInTheJointReturnKeepItFromOnePersonsKinds) {
  const KolumnaCase& c = GetParam();
  auto set = Zestaw(rrMalzonkowRazem);
  TFormNode* j = Formularz(set->GetPITSkala(kogo_podatnika, true, c.pit36 ? rp_PIT36 : rp_PIT37));
  ASSERT_NE(j, nullptr);
  TFormNode* kolumna = Kol(j, QString::fromLatin1(c.para), c.kolumna);
  if (QString::fromLatin1(c.para) == u"DaneIdentyfikacyjneOsobyFizycznej")
    Tekst(kolumna, QString::fromLatin1(c.pole), QStringLiteral("Nowak"));
  else
    Kwota(kolumna, QString::fromLatin1(c.pole), Currency::FromUnits(4321));
  // The typed value is settled by the calculation first, so the check sees the return with its
  // computed boxes filled, as well as the typed one.
  Przelicz(set);
  const QString pozycja = u" - dane małżonka w zeznaniu " + QString::fromLatin1(c.pit36 ? "PIT-36" : "PIT-37") +
                          u" (dochody, zaliczki lub odliczenia)";
  for (TDataTransfer_RodzajRozliczenia cel : {rrPodatnika, rrOsobySamotnieWychowujacejDziecko}) {
    SCOPED_TRACE(Nazwa(cel));
    EXPECT_EQ(Sprawdz(set, cel), c.blokuje ? Komunikat(cel, {pozycja}) : QString());
  }
  EXPECT_EQ(Sprawdz(set, rrMalzonkowOsobno), QString());
}

// The last two rows are the counterparts that must not block. TaxpayersOwnIncome writes the same
// box as SpousesEmploymentIncome, but in column 1, so only the column decides between them.
INSTANTIATE_TEST_SUITE_P(
    JointReturn, SpouseColumnTest,
    ::testing::Values(
        KolumnaCase{"SpousesEmploymentIncome", false, 2, "DochodyStosunekPracy",
                    "PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj", true},
        KolumnaCase{"SpousesAdvancesAlone", false, 2, "DochodyStosunekPracy", "PIT36PIT37_ZalSP", true},
        KolumnaCase{"SpousesPensionInAPit36", true, 2, "DochodyEmerytura", "PIT36PIT37_PrzychEmer", true},
        KolumnaCase{"SpousesSocialContributionDeduction", false, 2, "OdliczeniaOdDochoduStratMalzonkow",
                    "PIT36PIT37_SkladkaZUS.PIT36PIT37_ppSkladkaZUS", true},
        // Rental income only a PIT-36 takes.
        KolumnaCase{"SpousesRentalIncomeInAPit36", true, 2, "DochodyNajem", "PIT36_PrzychNajem.PIT36_ppPrzychNajem",
                    true},
        KolumnaCase{"SpousesNameOnly", false, 2, "DaneIdentyfikacyjneOsobyFizycznej", "Nazwisko", false},
        KolumnaCase{"TaxpayersOwnIncome", false, 1, "DochodyStosunekPracy",
                    "PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj", false}),
    [](const auto& info) { return info.param.name; });

}  // namespace CheckConversionTo_test
