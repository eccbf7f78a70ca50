// The progression method of foreign income: the working fields that rebuild
// the person's income abroad source by source from part A of the PIT/ZG
// annexes with the Polish cost rules and limits, box 188 / 189 computed or
// typed as 188a / 189a says, and the checks against the annexes.

#include "forms/pit36/TObliczeniePodatkuMalzonkow.h"

#include "engine/TEnumItem.h"
#include "engine/TFormulDataList.h"
#include "engine/TPFLogiczne.h"
#include "forms/pit36/DochodyWspolne.h"
#include "forms/pit36/DochodyZalacznikow.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "forms/pit36/ZagranicaWybory.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Limity.h"

using namespace Tq2017;
using zagranica::ZalacznikZOpcja;

namespace {

// The PIT/ZG boxes of part A, below the annex's PIT-36 part.
#define SP_A "StosunekPracy.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc."
// Adjacent string literals join at compile time, so these prefixes work only as macros placed
// directly before another literal. The employment choices sit one level deeper, below the "Inf."
// part, and therefore have their own prefix.
#define SP_A_INF SP_A "PITZG_ppAKosztySPBezAutorskDodatkInf."
#define SP50_A "StosunekPracy.PITZG_ADochodSP.PITZG_ppASPZAutors50Proc."
#define DZIALOS_A "DzialOsob.PITZG_ADochodDzialOsob."
#define PRAWA_A "Prawa.PITZG_ADochodPrawa."
#define INNE_A "InneZrodla.PITZG_ADochodInneZrodlaIEmer."

// The literals hold Polish letters, so they are decoded as UTF-8; reading them as Latin-1 would
// garble the messages. The second member of TUserMsg stays empty.
TUserMsg Tekst(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

// The search starts at the node itself, so box 188 can pass itself here just as the working fields
// below it do. Callers must allow for nullptr.
TPIT36_DochodyOsiagnieteZaGranica* Box188(const TFormNode* pNode) {
  return pNode->GetSelfOrContextClass<TPIT36_DochodyOsiagnieteZaGranica>();
}

// True only while 188a says that the program computes the box. A node with no box 188 around it
// counts as "not by the program", so callers need no null test of their own.
bool NaProgram(const TFormNode* pNode) {
  TPIT36_DochodyOsiagnieteZaGranica* b = Box188(pNode);
  return b && b->PIT36_ppDochodyOsiagnieteZaGranica->DochodyOsiagnieteZaGranicaPrzezProgram->GetValue();
}

TFormulKogoData* Kolumna(const TFormNode* pNode) { return pNode->GetContextClass<TFormulKogoData>(); }
bool Otwarta(const TFormNode* pNode) { return PITSkala::KolumnaOtwarta(Kolumna(pNode)); }

// Paths in this method are written relative to the annex's PIT-36 part; the prefix is added here
// and must not be repeated by callers. The paths are plain ASCII, hence the Latin-1 view.
QString Sciezka(const char* pSciezka) { return QStringLiteral("PIT36.") + QLatin1String(pSciezka); }

// The person's PIT/ZG box summed over the annexes in list order.
KwotaPola SumaZG(const TFormNode* pPole, const char* pSciezka) {
  return zalaczniki::Suma(pPole, Klasa::PITZG, Sciezka(pSciezka));
}

// The first annex of the person whose total of art. 27 ust. 8 (box 26) is
// filled; nullptr when none.
TPoleFormularza* PierwszyZRazem(const TFormNode* pPole) {
  // A missing list ends the loop through its condition, and an annex without the box is skipped
  // because dynamic_cast of a null pointer gives null.
  TFormulDataList* lista = zalaczniki::Lista(pPole, Klasa::PITZG);
  for (int i = 0; lista && i < lista->Count(); ++i) {
    TFormNode* zg = lista->GetItem(i);
    auto* razem = zg ? dynamic_cast<TPoleFormularza*>(zg->FindMember(Sciezka("PITZG_RazemPrzychArt27Ust8"))) : nullptr;
    if (razem && !razem->Empty()) return razem;
  }
  return nullptr;
}

// An empty optional means that the rule found nothing to report, so check results can be passed
// straight in without testing them first.
void Komunikat(TFormNode* pNa, const std::optional<BoxMessage>& pKomunikat) {
  if (pKomunikat) pNa->AddErr(pKomunikat->Weight, TUserMsg{pKomunikat->Text, QString()});
}

// How a sum over the annexes is recomputed.
enum class RodzajSumy {
  Wartosci,         // value pass, PIT-36 only (left on a PIT-37)
  WartosciPIT36,    // value pass; emptied on a PIT-37
  OtwartaKolumna,   // both passes; emptied on a PIT-37 and in a column not open
};

// The order of the tests decides what happens to the old amount: on a PIT-37 it is kept or emptied
// by the kind, then OtwartaKolumna looks at the column, and the two value-pass kinds stop in the
// check pass. Stopping there leaves the amount from the value pass in place for the checks to
// read.
void Sumuj(TPFKwotowe* pPole, RodzajSumy pRodzaj, std::initializer_list<const char*> pSciezki) {
  TPITSkala* pit = PITSkalaZKontekstu(pPole);
  if (!pit) return;
  if (pit->JestPIT37()) {
    // Wartosci alone leaves whatever the field held on a PIT-37; the other two kinds clear it.
    if (pRodzaj != RodzajSumy::Wartosci) UstawKwote(pPole, std::nullopt);
    return;
  }
  if (pRodzaj == RodzajSumy::OtwartaKolumna) {
    // This kind recomputes in the check pass as well, so a column that is not open loses its
    // amount in either pass.
    if (!Otwarta(pPole)) {
      UstawKwote(pPole, std::nullopt);
      return;
    }
  } else if (!pPole->GlobalSettings()->Calculation()) {
    return;
  }
  KwotaPola suma;
  // The paths are added on top of each other, each already summed over the annexes. Two annexes
  // with 100 and 50 in the first box and 30 in the second box of one of them give 180.
  for (const char* s : pSciezki) suma = Suma(suma, SumaZG(pPole, s));
  UstawKwote(pPole, suma);
}

// The employment choices of the branch as the limit routines take them.
EmployeeCostChoices WyborySP(TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres* pInf) {
  // Both choices come from the same branch node, so the number of employments and the commuting
  // answer belong to the same person and method.
  return zagranica::WyborySP(pInf->PIT36_ZagranicaKosztySPIloscSPMetProgres,
                             pInf->PIT36_ZagranicaKosztySPInfoDojazdMetProgres);
}

// The branch hangs below the employment income of box 188, so fields at different depths reach
// their siblings through the box instead of counting parents.
TPIT36_ZagranicaSPBezAutors50ProcMetProgres* GalazSP(const TFormNode* pNode) {
  TPIT36_DochodyOsiagnieteZaGranica* b = Box188(pNode);
  return b ? b->PIT36_ZagranicaDochodSPMetProgres->PIT36_ZagranicaSPBezAutors50ProcMetProgres : nullptr;
}

// The income field of a source with plain costs (both passes).
void DochodProsty(TPFKwotowe* pPole, TPFKwotowe* pPrzychod, TPFKwotowe* pKoszty, bool pTylkoOtwarta = false) {
  TPITSkala* pit = PITSkalaZKontekstu(pPole);
  if (!pit) return;
  // The open-column test applies only when asked for. The sale of other things asks for it, in
  // step with its two annex sums, which are also emptied in a column that is not open.
  if (pit->JestPIT37() || (pTylkoOtwarta && !Otwarta(pPole))) {
    UstawKwote(pPole, std::nullopt);
    return;
  }
  UstawKwote(pPole, DochodZagranicy(Kwota(pPrzychod), Kwota(pKoszty)));
}

}  // namespace

KwotaPola DochodZagranicy(const KwotaPola& pPrzychod, const KwotaPola& pKoszty) {
  // Nothing declared stays empty rather than becoming zero. One filled side is enough for an
  // amount: income 100 with no costs gives 100, and costs 50 with no income give 0.
  if (!pPrzychod && !pKoszty) return std::nullopt;
  // Costs never push the income below zero: 100 less 30 gives 70, 100 less 100 gives 0 on this
  // line, and 30 less 100 falls through to the zero below.
  if (!(Wartosc(pKoszty) > Wartosc(pPrzychod))) return Wartosc(pPrzychod) - Wartosc(pKoszty);
  return Currency();
}

// ---------------------------------------------------------------- shared with the proportional method

namespace zagranica {

// Returns the choice box of the pKtory-th annex that has the option selected, not the annex or the
// option, so that callers can quote the box number. Annexes without the option are not counted:
// with "one", "several", "one" on three annexes, the second "one" is found on the third annex.
// Asking for 2 is thus a test for at least two such annexes.
TPoleFormularza* ZalacznikZOpcja(const TFormNode* pPole, const char* pWybor, const char* pOpcja, int pKtory) {
  TFormulDataList* lista = zalaczniki::Lista(pPole, Klasa::PITZG);
  if (!lista) return nullptr;
  int n = 0;
  for (int i = 0; i < lista->Count(); ++i) {
    TFormNode* zg = lista->GetItem(i);
    auto* wybor = zg ? dynamic_cast<TPoleFormularza*>(zg->FindMember(Sciezka(pWybor))) : nullptr;
    auto* opcja = wybor ? dynamic_cast<TPFLogiczne*>(wybor->FindMember(QLatin1String(pOpcja))) : nullptr;
    // The counter grows only when the option is selected, because && stops before ++n otherwise.
    // Moving the increment out of the condition would count every annex.
    if (opcja && opcja->GetValue() && ++n == pKtory) return wybor;
  }
  return nullptr;
}

// Carries the current choices together with the numbers their options have, so the limit routines
// need not know the form's classes. The four constants must follow the order of the options in the
// two choice fields; reordering the options without changing them here would swap the limits.
EmployeeCostChoices WyborySP(TPFEnum* pIlosc, TPFEnum* pDojazd) {
  EmployeeCostChoices w;
  w.Commuting = dochody::Wybor(pDojazd);
  w.Employments = dochody::Wybor(pIlosc);
  w.WithoutCommuting = 0;    // BezDojazdu
  w.WithCommuting = 1;       // ZDojazdem
  w.OneEmployment = 0;       // ZJednegoSP
  w.SeveralEmployments = 1;  // ZWieluSP
  return w;
}

namespace {

// A derived choice runs in the value pass of an open column of a return
// that is not a PIT-37; while the declared costs are empty it is emptied.
bool WyborLiczony(TPFEnum* pWybor, const KwotaPola& pDeklarowane) {
  // Leaving here keeps the choice as it stands. This test has to come before the emptying below,
  // otherwise the check pass or a column that is not open could wipe a choice.
  if (PITSkala::JestPIT37(pWybor) || !pWybor->GlobalSettings()->Calculation() || !Otwarta(pWybor)) return false;
  if (!pDeklarowane) {
    pWybor->SetEmpty(true);
    return false;
  }
  return true;
}

}  // namespace

// One annex marked "several" is enough to select several employments. In every other case, also
// when no annex has an answer, "one" is selected, provided that costs are declared.
void LiczIloscSP(TPIT36_IloscStosunkowPracy* pWybor, const KwotaPola& pDeklarowane, const char* pWyborZG) {
  if (!WyborLiczony(pWybor, pDeklarowane)) return;
  const bool wiele = ZalacznikZOpcja(pWybor, pWyborZG, "ZWieluSP") != nullptr;
  (wiele ? static_cast<TEnumItem*>(pWybor->ZWieluSP) : pWybor->ZJednegoSP)->SetValue(true);
}

// Works like the number of employments: a single annex with commuting selects commuting, and
// without one the choice falls back to no commuting.
void LiczDojazd(TPIT36_InfoDojazd* pWybor, const KwotaPola& pDeklarowane, const char* pWyborZG) {
  if (!WyborLiczony(pWybor, pDeklarowane)) return;
  const bool dojazd = ZalacznikZOpcja(pWybor, pWyborZG, "ZDojazdem") != nullptr;
  (dojazd ? static_cast<TEnumItem*>(pWybor->ZDojazdem) : pWybor->BezDojazdu)->SetValue(true);
}

// Reads the commuting choice of the form, so that choice has to be settled first. With commuting
// it selects "not paid"; otherwise the field is left alone. The annexes are not consulted here,
// and a "paid" answer on one of them comes out in SprawdzDodatek.
void LiczDodatek(TPIT36_DodatekZaRozlake* pWybor, TPIT36_InfoDojazd* pDojazd, const KwotaPola& pDeklarowane) {
  if (!WyborLiczony(pWybor, pDeklarowane)) return;
  if (pDojazd->ZDojazdem->GetValue()) pWybor->NieBylWyplDodatekZaRozlake->SetValue(true);
}

void SprawdzIloscSP(TPIT36_IloscStosunkowPracy* pWybor, const KwotaPola& pDeklarowane, const char* pWyborZG) {
  if (PITSkala::JestPIT37(pWybor)) return;
  // The annexes are compared only when the form says "one", because that answer is contradicted by
  // a single annex with "several". The rule check after this block runs whatever the choice is.
  if (pWybor->ZJednegoSP->GetValue()) {
    if (TPoleFormularza* zg = ZalacznikZOpcja(pWybor, pWyborZG, "ZWieluSP")) {
      pWybor->AddErr(errMid,
                     Tekst("Przynajmniej na jednym załączniku PIT/ZG w poz. %s zaznaczono \"wiele\" stosunków pracy a "
                           "w poz. %s zaznaczono \"jeden\" stosunek pracy - popraw zaznaczenia."),
                     {zg->NumerPola(), pWybor->NumerPola()});
    }
  }
  Komunikat(pWybor, SprawdzIloscStosunkowPracy(pWybor->CheckAllErrors(), pDeklarowane, dochody::Wybor(pWybor)));
}

void SprawdzDojazd(TPIT36_InfoDojazd* pWybor, const KwotaPola& pDeklarowane, const char* pWyborZG) {
  if (PITSkala::JestPIT37(pWybor)) return;
  // This check must stay above the return on the next line: that return leaves for an empty choice
  // too, and a missing answer would then go unreported.
  Komunikat(pWybor, SprawdzInfoDojazd(pWybor->CheckAllErrors(), pDeklarowane, dochody::Wybor(pWybor)));
  if (!pWybor->BezDojazdu->GetValue()) return;
  if (TPoleFormularza* zg = ZalacznikZOpcja(pWybor, pWyborZG, "ZDojazdem")) {
    pWybor->AddErr(errMid,
                   Tekst("Przynajmniej na jednym załączniku PIT/ZG w poz. %s zaznaczono \"z dojazdem\" z innej "
                         "miejscowości a w poz. %s zaznaczono \"bez dojazdu\" z innej miejscowości - popraw "
                         "zaznaczenia."),
                   {zg->NumerPola(), pWybor->NumerPola()});
  }
}

void SprawdzDodatek(TPIT36_DodatekZaRozlake* pWybor, TPIT36_InfoDojazd* pDojazd, const KwotaPola& pDeklarowane,
                    const char* pWyborZG) {
  if (PITSkala::JestPIT37(pWybor)) return;
  if (pWybor->NieBylWyplDodatekZaRozlake->GetValue()) {
    // The conflict sought is "not paid" on the form against "paid" on at least one annex; the
    // first such annex is the one quoted.
    if (TPoleFormularza* zg = ZalacznikZOpcja(pWybor, pWyborZG, "BylWyplDodatekZaRozlake")) {
      // Here the message should quote the number of the selected option itself, so the option is
      // looked up again below the choice box. If it is not a form box, the number of the choice
      // box is used instead.
      auto* opcjaZG = dynamic_cast<TPoleFormularza*>(zg->FindMember(QStringLiteral("BylWyplDodatekZaRozlake")));
      pWybor->AddErr(errMid,
                     Tekst("Przynajmniej na jednym załączniku PIT/ZG w poz. %s zaznaczono \"był wypłacany\" dodatek "
                           "za rozłąkę a w poz. %s zaznaczono \"nie był wypłacany\" dodatek za rozłąkę - popraw "
                           "zaznaczenia."),
                     {(opcjaZG ? opcjaZG : zg)->NumerPola(), pWybor->NieBylWyplDodatekZaRozlake->NumerPola()});
    }
  }
  // The bare 1 is the number of the commuting option, the same value WyborySP gives to
  // WithCommuting. Both must change together if the options of the commuting field are reordered.
  Komunikat(pWybor, SprawdzDodatekZaRozlake(pWybor->CheckAllErrors(), pDeklarowane, dochody::Wybor(pDojazd), 1,
                                            dochody::Wybor(pWybor)));
}

void LiczIloscPrawnych(TPIT36_IloscStosunkowPrawnych* pWybor, const KwotaPola& pKoszty, const char* pWyborZG) {
  // Unlike the employment choices, this one has no test for the value pass, so it is set again in
  // the check pass whenever the column is open.
  if (!Otwarta(pWybor) || PITSkala::JestPIT37(pWybor)) return;
  if (!pKoszty) {
    pWybor->SetEmpty(true);
    return;
  }
  const bool kilka = ZalacznikZOpcja(pWybor, pWyborZG, "ZKilkuStosunkowPrawnych") != nullptr;
  (kilka ? static_cast<TEnumItem*>(pWybor->ZWieluSP) : pWybor->ZJednegoSP)->SetValue(true);
}

// Has two separate outcomes. A filled choice is compared with the annexes and may get an error on
// itself; an empty one is reported on pNaBraku with the weight the caller picks, and only when all
// errors are wanted. Passing nullptr as pNaBraku turns the second report off. Without costs
// neither applies.
void SprawdzIloscPrawnych(TPIT36_IloscStosunkowPrawnych* pWybor, const KwotaPola& pKoszty, const char* pWyborZG,
                          int pPunkt, TFormNode* pNaBraku, TErrorWeight pWagaBraku) {
  if (PITSkala::JestPIT37(pWybor) || !pKoszty) return;
  if (!pWybor->Empty()) {
    if (!pWybor->ZJednegoSP->GetValue()) return;
    if (TPoleFormularza* zg = ZalacznikZOpcja(pWybor, pWyborZG, "ZKilkuStosunkowPrawnych")) {
      pWybor->AddErr(errMid,
                     Tekst("Przynajmniej na jednym załączniku PIT/ZG w poz. %s zaznaczono \"Od więcej niż jednego "
                           "podmiotu albo od tego samego podmiotu, ale z tytułu KILKU stosunków prawnych\" a w poz. "
                           "%s zaznaczono \"Z JEDNEGO stosunku prawnego\" - popraw zaznaczenia."),
                     {zg->NumerPola(), pWybor->NumerPola()});
    }
  } else if (pWybor->CheckAllErrors() && pNaBraku) {
    pNaBraku->AddErr(pWagaBraku, TUserMsg{QStringLiteral("Nie określono ilości stosunków prawnych dotyczących "
                                                         "kosztów uzyskania przychodu z tytułu źródeł przychodów "
                                                         "wymienionych w art. 13 pkt %1 ustawy.")
                                              .arg(pPunkt),
                                          QString()});
  }
}

// Returns the smaller of the costs and the yearly limit, and empty for empty costs. If the limit
// were 1000, costs of 1200 would give 1000 with an information, while costs of exactly 1000 would
// pass through with none. The returned amount is the same in both passes; only the information
// depends on the pass.
KwotaPola PunktPoLimicie(const TFormNode* pPole, const KwotaPola& pKoszty, TPFEnum* pIlosc, int pPunkt,
                         TPoleFormularza* pNaInfo) {
  if (!pKoszty) return std::nullopt;
  // Option 1 is "several" and selects the higher-count limit. Every other state of the choice, an
  // empty one included, is treated as a single relation.
  const bool kilka = dochody::Wybor(pIlosc) == 1;
  const TLimitPodatkowy lp =
      kilka ? lpLimitRocznyKUPDzialOsobistaKilkaPodmiotow : lpLimitRocznyKUPDzialOsobistaJedenPodmiot;
  const Currency limit = LimitPodatkowyAsCurrency(lp, RokPodatkowy);
  if (*pKoszty <= limit) return pKoszty;
  // Informing only in the check pass keeps the value pass free of messages. A null pNaInfo lets a
  // caller take the limited amount silently.
  if (pNaInfo && !pPole->GlobalSettings()->Calculation()) {
    // The point number is filled in here through %1, and arg binds to the last literal only. The
    // %m and %s markers are left untouched for the argument list of AddInfo, which supplies the
    // uncut costs and the limit as text, in that order.
    const QString tekst = QStringLiteral("Kwotę kosztów uzyskania przychodu z ") +
                          QString::fromUtf8(kilka ? "kilku stosunków prawnych" : "tytułu jednego stosunku prawnego") +
                          QStringLiteral(" art. 13 pkt %1 ustawy (tj. kwotę %m) ograniczono do przysługującego "
                                         "limitu kosztów w wysokości %s zł.")
                              .arg(pPunkt);
    pNaInfo->AddInfo(TUserMsg{tekst, QString()},
                     {*pKoszty, pPole->GlobalSettings()->LimitPodatkowyAsText(lp, RokPodatkowy)});
  }
  return limit;
}

// The message goes on pNa, but the annex box is quoted first and pNa second, matching the order of
// the two %s in both texts. Swapping the arguments would send the user to the wrong box.
void KomunikatJedenNaWielu(TPoleFormularza* pNa, TPoleFormularza* pDrugi, bool pPraca) {
  pNa->AddErr(errLow,
              Tekst(pPraca ? "Utworzono więcej niż jeden PIT/ZG dla danej osoby fizycznej z dokonanym wyborem "
                             "\"jeden\" stosunek pracy w poz. %s - jeśli przedziały czasowe uzyskiwania tych "
                             "przychodów \"zazębiają się\" to w poz. %s zaznacz, że kwota będzie obliczona "
                             "\"samodzielnie\"."
                           : "Utworzono więcej niż jeden PIT/ZG dla danej osoby fizycznej z dokonanym wyborem \"Z "
                             "JEDNEGO stosunku prawnego\" w poz. %s - jeśli przedziały czasowe uzyskiwania tych "
                             "przychodów \"zazębiają się\" to w poz. %s zaznacz, że kwota będzie obliczona "
                             "\"samodzielnie\"."),
              {pDrugi->NumerPola(), pNa->NumerPola()});
}

}  // namespace zagranica

// ---------------------------------------------------------------- sums over the annexes

#define PROGRES_SUMA(Name, Rodzaj, ...)                  \
  void Name::DoCalculate() {                             \
    TPIT36_ZmiennaFormularza::DoCalculate();             \
    Sumuj(this, RodzajSumy::Rodzaj, {__VA_ARGS__});      \
  }

// Each use defines the calculation of one field from its annex paths. Pensions have no cost field
// in this method, so their sum is the income itself. The income from rights lists two paths
// because the annex keeps the revenue with 50 percent costs apart. Personal activity costs are
// summed per point of art. 13, since the limits apply to each point separately.
PROGRES_SUMA(TPIT36_ZagranicaPrzychodSPMetProgres, Wartosci, SP_A "PrzychSP")
PROGRES_SUMA(TPIT36_ZagranicaKosztySPKwMetProgres, Wartosci, SP_A "KosztySPKw")
PROGRES_SUMA(TPIT36_ZagranicaKosztySPBiletyMetProgres, Wartosci, SP_A "KosztySPBilety")
PROGRES_SUMA(TPIT36_ZagranicaKosztySPAutorskieMetProgres, Wartosci, SP_A "KosztySPAutorskie")
PROGRES_SUMA(TPIT36_ZagranicaPrzychodSP50ProcMetProgres, Wartosci, SP50_A "PrzychSP50ProcKoszty")
PROGRES_SUMA(TPIT36_Zagranica50ProcKosztySPMetProgres, Wartosci, SP50_A "KosztySP50Proc")
PROGRES_SUMA(TPIT36_ZagranicaPrzychodDGMetProgres, Wartosci, "DG.PITZG_ADochodDG.PITZG_ppAPrzychDG")
PROGRES_SUMA(TPIT36_ZagranicaKosztyDGMetProgres, Wartosci, "DG.PITZG_ADochodDG.PITZG_ppAKosztyDG")
PROGRES_SUMA(TPIT36_ZagranicaPrzychodDzialOsobMetProgres, Wartosci, DZIALOS_A "PITZG_ppAPrzychDzialOsob")
PROGRES_SUMA(TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres, Wartosci,
             DZIALOS_A "PITZG_ppAKosztyDzialOsob_Art13Pkt2i4i6i8Kw")
PROGRES_SUMA(TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres, Wartosci,
             DZIALOS_A "PITZG_ppAKosztyDzialOsob_Art13Pkt5Kw")
PROGRES_SUMA(TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres, Wartosci,
             DZIALOS_A "PITZG_ppAKosztyDzialOsob_Art13Pkt7Kw")
PROGRES_SUMA(TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres, Wartosci,
             DZIALOS_A "PITZG_ppAKosztyDzialOsob_Art13Pkt9Kw")
PROGRES_SUMA(TPIT36_ZagranicaPrzychodNajemMetProgres, Wartosci, "Najem.PITZG_ADochodNajem.PITZG_ppAPrzychNajem")
PROGRES_SUMA(TPIT36_ZagranicaKosztyNajemMetProgres, Wartosci, "Najem.PITZG_ADochodNajem.PITZG_ppAKosztyNajem")
PROGRES_SUMA(TPIT36_ZagranicaPrzychodPrawaAutorskieMetProgres, Wartosci, PRAWA_A "PITZG_ppAPrzychPrawa",
             PRAWA_A "PITZG_ppAPrzychPrawa50ProcKoszty")
PROGRES_SUMA(TPIT36_ZagranicaKosztyPrawaAutorskieMetProgres, Wartosci, PRAWA_A "PITZG_ppAKosztyPrawa")
PROGRES_SUMA(TPIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres, Wartosci, PRAWA_A "PITZG_ppAKosztyPrawa50Proc")
PROGRES_SUMA(TPIT36_ZagranicaDochodEmerytRentMetProgres, WartosciPIT36, INNE_A "PITZG_pp1APrzychEmer")
PROGRES_SUMA(TPIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres, OtwartaKolumna, INNE_A "PITZG_pp4AInneZrodla")
PROGRES_SUMA(TPIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres, OtwartaKolumna, INNE_A "PITZG_pp5AInneZrodla")
PROGRES_SUMA(TPIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres, Wartosci, INNE_A "PITZG_pp6AInneZrodla")
PROGRES_SUMA(TPIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres, Wartosci, INNE_A "PITZG_pp7AInneZrodla")

#undef PROGRES_SUMA

// ---------------------------------------------------------------- incomes with plain costs

void TPIT36_ZagranicaDochodDGMetProgres::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  // Income less costs with no limit on the costs; DochodProsty keeps the result at zero or above
  // and empties it on a PIT-37.
  DochodProsty(this, PIT36_ZagranicaPrzychodDGMetProgres, PIT36_ZagranicaKosztyDGMetProgres);
}

void TPIT36_ZagranicaDochodDzialOsobMetProgres::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  // The costs taken here are the total after the limits by point, not the amounts declared on the
  // annexes.
  DochodProsty(this, PIT36_ZagranicaPrzychodDzialOsobMetProgres, PIT36_ZagranicaKosztyDzialOsobMetProgres);
}

void TPIT36_ZagranicaDochodNajemMetProgres::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  DochodProsty(this, PIT36_ZagranicaPrzychodNajemMetProgres, PIT36_ZagranicaKosztyNajemMetProgres);
}

void TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  DochodProsty(this, PIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres,
               PIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres);
}

void TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  // The final true ties the income to an open column, as its revenue and cost sums are.
  DochodProsty(this, PIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres,
               PIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres, true);
}

void TPIT36_ZagranicaDochodPrawaAutorskieMetProgres::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  if (PITSkala::JestPIT37(this)) {
    UstawKwote(this, std::nullopt);
    return;
  }
  // Two kinds of costs stand against one revenue, which DochodProsty cannot take, so its rules are
  // repeated here for three fields: empty only when all three are empty.
  const KwotaPola przychod = Kwota(PIT36_ZagranicaPrzychodPrawaAutorskieMetProgres);
  const KwotaPola koszty = Kwota(PIT36_ZagranicaKosztyPrawaAutorskieMetProgres);
  const KwotaPola koszty50 = Kwota(PIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres);
  if (!przychod && !koszty && !koszty50) {
    UstawKwote(this, std::nullopt);
    return;
  }
  // The costs are added before the comparison, so the zero floor applies to their total. Revenue
  // 1000 with costs 200 and 500 gives 300; with costs 700 and 500 it gives 0.
  const Currency k = Wartosc(koszty) + Wartosc(koszty50);
  UstawKwote(this, k > Wartosc(przychod) ? Currency() : Wartosc(przychod) - k);
}

// ---------------------------------------------------------------- personal activity costs by art. 13 point

namespace {

// A capped point: the declared costs up to the limit its count selects; the
// information on box 188 in the check pass while the program computes it.
void PunktPoLimicie(TPFKwotowe* pPole, TPFKwotowe* pDeklarowane, TPFEnum* pIlosc, int pPunkt) {
  if (PITSkala::JestPIT37(pPole)) {
    UstawKwote(pPole, std::nullopt);
    return;
  }
  // When the user types box 188 the information has no target and is dropped, but the limited
  // amount is still stored.
  UstawKwote(pPole, zagranica::PunktPoLimicie(pPole, Kwota(pDeklarowane), pIlosc, pPunkt,
                                              NaProgram(pPole) ? Box188(pPole) : nullptr));
}

}  // namespace

void TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  // The limited field lies below the cost total, next to the declared costs of its point, while
  // the matching count is reached from box 188. If either is not found, the field keeps its value.
  auto* k = dynamic_cast<TPIT36_ZagranicaKosztyDzialOsobMetProgres*>(Parent());
  TPIT36_DochodyOsiagnieteZaGranica* b = Box188(this);
  if (k && b) {
    PunktPoLimicie(this, k->PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres,
                   b->PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres, 5);
  }
}

void TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  auto* k = dynamic_cast<TPIT36_ZagranicaKosztyDzialOsobMetProgres*>(Parent());
  TPIT36_DochodyOsiagnieteZaGranica* b = Box188(this);
  if (k && b) {
    PunktPoLimicie(this, k->PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres,
                   b->PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres, 7);
  }
}

void TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  auto* k = dynamic_cast<TPIT36_ZagranicaKosztyDzialOsobMetProgres*>(Parent());
  TPIT36_DochodyOsiagnieteZaGranica* b = Box188(this);
  if (k && b) {
    PunktPoLimicie(this, k->PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres,
                   b->PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres, 9);
  }
}

void TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  auto* k = dynamic_cast<TPIT36_ZagranicaKosztyDzialOsobMetProgres*>(Parent());
  if (!k) return;
  // No limit applies to these points, so the declared costs pass unchanged; the copy lets the
  // total add four fields of the same kind.
  UstawKwote(this, PITSkala::JestPIT37(this) ? KwotaPola()
                                             : Kwota(k->PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres));
}

void TPIT36_ZagranicaKosztyDzialOsobMetProgres::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  if (PITSkala::JestPIT37(this)) return;  // the total keeps its value
  // Each point is cut to its own limit before the adding, so unused room under one point does not
  // help another. With a limit of 1000, 1200 under point 5 and 300 under points 2, 4, 6 and 8 give
  // 1300, not 1500.
  UstawKwote(this, Suma({Kwota(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres),
                         Kwota(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres),
                         Kwota(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres),
                         Kwota(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres)}));
}

// ---------------------------------------------------------------- number of legal relations by point

namespace {

struct TPunktIlosci {
  int Punkt;
  const char* WyborZG;  // the PIT/ZG choice of the point (14c, 14e, 14g)
};

// Gives the costs as declared, before any limit, because the choice and the overlap check depend
// on what the annexes say. The default branch serves point 9, so a further point needs its own
// case here and in WyborZGPunktu.
TPFKwotowe* DeklarowanePunktu(const TFormNode* pNode, int pPunkt) {
  TPIT36_DochodyOsiagnieteZaGranica* b = Box188(pNode);
  if (!b) return nullptr;
  TPIT36_ZagranicaKosztyDzialOsobMetProgres* k =
      b->PIT36_ZagranicaDochodDzialOsobMetProgres->PIT36_ZagranicaKosztyDzialOsobMetProgres;
  switch (pPunkt) {
    case 5: return k->PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres;
    case 7: return k->PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres;
    default: return k->PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres;
  }
}

// Must stay in step with DeklarowanePunktu: both turn the same point number into the costs and the
// annex choice that belong together.
const char* WyborZGPunktu(int pPunkt) {
  switch (pPunkt) {
    case 5: return DZIALOS_A "PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm";
    case 7: return DZIALOS_A "PITZG_ppAKosztyDzialOsob_Art13Pkt7IloscPodm";
    default: return DZIALOS_A "PITZG_ppAKosztyDzialOsob_Art13Pkt9IloscPodm";
  }
}

void LiczIlosc(zagranica::TPIT36_IloscStosunkowPrawnych* pWybor, int pPunkt) {
  zagranica::LiczIloscPrawnych(pWybor, Kwota(DeklarowanePunktu(pWybor, pPunkt)), WyborZGPunktu(pPunkt));
}

void SprawdzIlosc(zagranica::TPIT36_IloscStosunkowPrawnych* pWybor, int pPunkt) {
  // A missing count is reported on box 188 with low weight, not on the choice field, whereas a
  // conflict with an annex lands on the choice.
  zagranica::SprawdzIloscPrawnych(pWybor, Kwota(DeklarowanePunktu(pWybor, pPunkt)), WyborZGPunktu(pPunkt), pPunkt,
                                  Box188(pWybor), errLow);
}

}  // namespace

#define PROGRES_ILOSC(Name, N)                  \
  void Name::DoCalculate() {                    \
    TPIT36_ZmiennaFormularza::DoCalculate();    \
    LiczIlosc(this, N);                         \
  }                                             \
  void Name::DoCheck() {                        \
    TPIT36_ZmiennaFormularza::DoCheck();        \
    SprawdzIlosc(this, N);                      \
  }

// The count set here selects the limit for the costs of the same point, so the number passed must
// match the point in the field's name: it picks the declared costs, the annex path and the text of
// the message.
PROGRES_ILOSC(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres, 5)
PROGRES_ILOSC(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres, 7)
PROGRES_ILOSC(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres, 9)

#undef PROGRES_ILOSC

// ---------------------------------------------------------------- employment

void TPIT36_ZagranicaKosztySPKwPoLimicieMetProgres::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  // Runs in the value pass only; the check of the employment income later reads the amount stored
  // here.
  if (PITSkala::JestPIT37(this) || !GlobalSettings()->Calculation()) return;
  TPIT36_ZagranicaSPBezAutors50ProcMetProgres* s = GalazSP(this);
  if (!s) return;
  // Only the flat costs go through the limit. Ticket costs are not passed in and reach the income
  // calculation separately.
  UstawKwote(this, ObliczKosztySPWLimicie(WyborySP(s->PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres),
                                          Kwota(s->PIT36_ZagranicaKosztySPKwMetProgres)));
}

void TPIT36_ZagranicaDochodSPMetProgres::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  if (PITSkala::JestPIT37(this)) return;
  // When the user types box 188, the employment income is emptied. On a PIT-37 the method has
  // already left, so there the old amount stays.
  if (!NaProgram(this)) {
    UstawKwote(this, std::nullopt);
    return;
  }
  TPIT36_ZagranicaSPBezAutors50ProcMetProgres* s = PIT36_ZagranicaSPBezAutors50ProcMetProgres;
  TPIT36_ZagranicaSPZAutors50ProcMetProgres* z = PIT36_ZagranicaSPZAutors50ProcMetProgres;
  UstawKwote(this, ObliczDochodSP(Kwota(s->PIT36_ZagranicaPrzychodSPMetProgres),
                                  Kwota(s->PIT36_ZagranicaKosztySPKwMetProgres),
                                  Kwota(s->PIT36_ZagranicaKosztySPBiletyMetProgres),
                                  Kwota(s->PIT36_ZagranicaKosztySPAutorskieMetProgres),
                                  Kwota(z->PIT36_ZagranicaPrzychodSP50ProcMetProgres),
                                  Kwota(z->PIT36_Zagranica50ProcKosztySPMetProgres),
                                  Kwota(s->PIT36_ZagranicaKosztySPKwPoLimicieMetProgres)));
}

void TPIT36_ZagranicaDochodSPMetProgres::DoCheck() {
  TPIT36_ZmiennaFormularza::DoCheck();
  if (PITSkala::JestPIT37(this) || !NaProgram(this)) return;
  TPIT36_DochodyOsiagnieteZaGranica* b = Box188(this);
  TPIT36_ZagranicaSPBezAutors50ProcMetProgres* s = PIT36_ZagranicaSPBezAutors50ProcMetProgres;
  if (!b) return;
  const std::optional<BoxMessage> info = InfoKosztySPOgraniczoneDoLimitu(
      WyborySP(s->PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres), Kwota(s->PIT36_ZagranicaKosztySPKwMetProgres),
      Kwota(s->PIT36_ZagranicaKosztySPBiletyMetProgres), Kwota(s->PIT36_ZagranicaKosztySPKwPoLimicieMetProgres));
  // Shown on box 188 because the user sees the effect of the cut there; the income field it
  // concerns is a working field.
  if (info) b->AddInfo(TUserMsg{info->Text, QString()});
}

namespace {

// The declared flat costs steer all three employment choices: while they are empty, WyborLiczony
// empties the choice in the value pass.
KwotaPola DeklarowaneSP(const TFormNode* pNode) {
  TPIT36_ZagranicaSPBezAutors50ProcMetProgres* s = GalazSP(pNode);
  return s ? Kwota(s->PIT36_ZagranicaKosztySPKwMetProgres) : KwotaPola();
}

zagranica::TPIT36_InfoDojazd* DojazdSP(const TFormNode* pNode) {
  TPIT36_ZagranicaSPBezAutors50ProcMetProgres* s = GalazSP(pNode);
  return s ? s->PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres->PIT36_ZagranicaKosztySPInfoDojazdMetProgres
           : nullptr;
}

}  // namespace

void TPIT36_ZagranicaKosztySPIloscSPMetProgres::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  // The calculation and the check below take the same costs and the same annex path, so a choice
  // derived here agrees with the annexes until either side is changed.
  zagranica::LiczIloscSP(this, DeklarowaneSP(this), SP_A_INF "KosztySPIloscSP");
}

void TPIT36_ZagranicaKosztySPIloscSPMetProgres::DoCheck() {
  TPIT36_ZmiennaFormularza::DoCheck();
  zagranica::SprawdzIloscSP(this, DeklarowaneSP(this), SP_A_INF "KosztySPIloscSP");
}

void TPIT36_ZagranicaKosztySPInfoDojazdMetProgres::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  zagranica::LiczDojazd(this, DeklarowaneSP(this), SP_A_INF "KosztySPInfoDojazd");
}

void TPIT36_ZagranicaKosztySPInfoDojazdMetProgres::DoCheck() {
  TPIT36_ZmiennaFormularza::DoCheck();
  zagranica::SprawdzDojazd(this, DeklarowaneSP(this), SP_A_INF "KosztySPInfoDojazd");
}

void TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres::DoCalculate() {
  TPIT36_ZmiennaFormularza::DoCalculate();
  // LiczDodatek uses the commuting field without testing it, so the call is skipped when the
  // branch is not found.
  if (zagranica::TPIT36_InfoDojazd* d = DojazdSP(this)) zagranica::LiczDodatek(this, d, DeklarowaneSP(this));
}

void TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres::DoCheck() {
  TPIT36_ZmiennaFormularza::DoCheck();
  if (zagranica::TPIT36_InfoDojazd* d = DojazdSP(this)) {
    zagranica::SprawdzDodatek(this, d, DeklarowaneSP(this), SP_A_INF "KosztySPDodatekZaRozlake");
  }
}

// ---------------------------------------------------------------- 188a and box 188 / 189

void TPIT36_ppDochodyOsiagnieteZaGranica::DoCalculate() {
  TPFEnum::DoCalculate();
  // Only the clearing of the result mark is done here, so the box opens for typing as soon as the
  // choice says so. Setting the mark is left to the box's own calculation.
  if (DochodyOsiagnieteZaGranicaPrzezProgram->GetValue()) return;
  if (auto* b = dynamic_cast<TPIT36_DochodyOsiagnieteZaGranica*>(Parent())) b->SetIsResultField(false);
}

void TPIT36_ppDochodyOsiagnieteZaGranica::DoCheck() {
  TPFEnum::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  auto* b = dynamic_cast<TPIT36_DochodyOsiagnieteZaGranica*>(Parent());
  if (!pit || !b || pit->JestPIT37() || !Otwarta(this)) return;
  // An unanswered 188a matters only if some annex has its total filled; without one there is
  // nothing to carry into the box and no error is raised.
  if (CheckAllErrors() && Empty() && PierwszyZRazem(this)) {
    AddErr(errMid, Tekst("Nie dokonano wyboru w poz. %s."), {NumerPola()});
  }
  // Only an explicit "by myself" stops here. With the choice still empty, the overlap checks below
  // run as well.
  if (DochodyOsiagnieteZaGranicaSamodzielnie->GetValue()) return;
  // Several annexes with one employment each, the costs above the
  // one-employment limit: the periods may overlap.
  TPIT36_ZagranicaSPBezAutors50ProcMetProgres* s = b->PIT36_ZagranicaDochodSPMetProgres
                                                       ->PIT36_ZagranicaSPBezAutors50ProcMetProgres;
  TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres* inf = s->PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres;
  if (inf->PIT36_ZagranicaKosztySPIloscSPMetProgres->ZJednegoSP->GetValue()) {
    // Asking for the second annex with "one" makes sure there are at least two, since a single
    // annex cannot overlap with itself. It is also the one quoted in the message.
    TPoleFormularza* drugi = ZalacznikZOpcja(this, SP_A_INF "KosztySPIloscSP", "ZJednegoSP", 2);
    if (drugi && KosztySPPrzekraczajaLimit(WyborySP(inf), Kwota(s->PIT36_ZagranicaKosztySPKwMetProgres),
                                           Kwota(s->PIT36_ZagranicaKosztySPBiletyMetProgres),
                                           Kwota(s->PIT36_ZagranicaKosztySPKwPoLimicieMetProgres))) {
      zagranica::KomunikatJedenNaWielu(this, drugi, true);
    }
  }
  const Currency jeden = LimitPodatkowyAsCurrency(lpLimitRocznyKUPDzialOsobistaJedenPodmiot, RokPodatkowy);
  const std::pair<zagranica::TPIT36_IloscStosunkowPrawnych*, int> punkty[] = {
      {b->PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres, 5},
      {b->PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres, 7},
      {b->PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres, 9}};
  for (const auto& [ilosc, punkt] : punkty) {
    if (!ilosc->ZJednegoSP->GetValue()) continue;
    // The declared costs are compared, because the limited ones can never exceed the limit. Costs
    // equal to the limit are not reported, as nothing was cut. The points are judged one by one,
    // so up to three messages can appear.
    const KwotaPola koszty = Kwota(DeklarowanePunktu(this, punkt));
    if (!koszty || !(*koszty > jeden)) continue;
    // The annex names its option differently from the form's ZJednegoSP, so the two names cannot
    // be shared.
    TPoleFormularza* drugi = ZalacznikZOpcja(this, WyborZGPunktu(punkt), "ZJednegoStosunkuPrawnego", 2);
    if (!drugi) continue;
    zagranica::KomunikatJedenNaWielu(this, drugi, false);
  }
}

void TPIT36_DochodyOsiagnieteZaGranica::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  const bool program = NaProgram(this);
  if (PITSkala::JestPIT37(this)) {
    UstawKwote(this, std::nullopt);
  } else if (program) {
    // Without any annex the box is emptied instead of showing a sum of the source incomes.
    if (zalaczniki::Liczba(this, Klasa::PITZG) == 0) {
      UstawKwote(this, std::nullopt);
    } else {
      // Adds the eight source incomes, each already brought to zero or above where costs are
      // deducted here, so a loss abroad in one source does not lower another.
      UstawKwote(this, Suma({Kwota(PIT36_ZagranicaDochodSPMetProgres), Kwota(PIT36_ZagranicaDochodDGMetProgres),
                             Kwota(PIT36_ZagranicaDochodDzialOsobMetProgres),
                             Kwota(PIT36_ZagranicaDochodNajemMetProgres),
                             Kwota(PIT36_ZagranicaDochodPrawaAutorskieMetProgres),
                             Kwota(PIT36_ZagranicaDochodEmerytRentMetProgres),
                             Kwota(PIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres),
                             Kwota(PIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres)}));
    }
  } else if (LastUpdateBy() == lubCalculations) {
    // After a switch to typing by hand, an amount left by the program is removed, while one the
    // user typed has a different last update and survives.
    UstawKwote(this, std::nullopt);
  }
  // Set on every calculation, whichever branch was taken, so the mark follows 188a in both
  // directions.
  SetIsResultField(program);
}

void TPIT36_DochodyOsiagnieteZaGranica::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  // Applies only to a box the user fills in; when the program computes it, an empty result is not
  // the user's omission.
  if (PITSkala::JestPIT37(this) || NaProgram(this) || !CheckAllErrors() || !Empty()) return;
  if (TPoleFormularza* razem = PierwszyZRazem(this)) {
    AddErr(errLow, Tekst("Nie wypełniono poz. %s pomimo załączenia PIT/ZG z wypełnioną poz. %s."),
           {NumerPola(), razem->NumerPola()});
  }
}

std::unique_ptr<TError> TPIT36_DochodyOsiagnieteZaGranica::ValueNotEqualMessage() {
  // The second text is passed on with its %s markers unfilled, and this method does not itself
  // look whether the person has an annex.
  return zalaczniki::KomunikatZalacznika(
      this, Klasa::PITZG, zalaczniki::TekstBrakuZalacznika("PIT/ZG", true),
      QStringLiteral("Do poz. %s zostanie przeniesiona kwota dochodu uzyskanego za granicą z załącznika(-ów) PIT/ZG "
                     "%s. Proszę wypełnić odpowiednie pozycje w załączniku(-ach) PIT/ZG %s."));
}

#undef SP_A
#undef SP_A_INF
#undef SP50_A
#undef DZIALOS_A
#undef PRAWA_A
#undef INNE_A
