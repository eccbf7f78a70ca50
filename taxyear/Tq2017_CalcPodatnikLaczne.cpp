// The person's totals and cost limits that several payers' forms make
// together: the 50% costs of employment and author's rights with their
// shares of the annual limit, the scholarships above the exempt limit with
// the number of their payers, and the taxable part of the diets for social or
// civic duties over several PIT-R.

#include "engine/TPFLogiczne.h"
#include "engine/uMRVarithmetic.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;

namespace {

// The cast yields a null pointer for a member that is not an amount box, so a wrong type reaches
// Kwota the same way as a path that finds nothing.
KwotaPola KwotaWFormie(const TFormNode* pForm, const QString& pSciezka) {
  return Kwota(dynamic_cast<TPFKwotowe*>(pForm->FindMember(pSciezka)));
}

// The box at pSciezka summed over the forms; empty when none is filled.
KwotaPola SumaPol(const std::vector<TFormNode*>& pFormy, const QString& pSciezka) {
  KwotaPola suma;
  for (TFormNode* f : pFormy) suma = Suma(suma, KwotaWFormie(f, pSciezka));
  return suma;
}

// The limit is looked up for RokPodatkowy and converted to Currency, so that the comparisons and
// subtractions below run in the same type as the amounts on the forms.
Currency LimitKwota(const TFormNode* pNode, TLimitPodatkowy pLimit) {
  return ExtendedToCurrency(pNode->GlobalSettings()->LimitPodatkowy(pLimit, RokPodatkowy));
}

// Takes the query as a pointer to a TCalcPodatnik method, so one helper serves PIT11Exists,
// PIT8CExists and PITRGlownyZalacznikExists. The query's bool result is dropped: callers judge by
// the returned list, which is empty for a null person.
std::vector<TFormNode*> Formy(bool (TCalcPodatnik::*pZapytanie)(std::vector<TFormNode*>*) const,
                              const TCalcPodatnik* pOsoba) {
  std::vector<TFormNode*> formy;
  if (pOsoba) (pOsoba->*pZapytanie)(&formy);
  return formy;
}

// The spouse of an individual settlement: the person's totals are not made.
bool MalzonekPozaRozliczeniemMalzonkow(const TCalcPodatnik* pOsoba) {
  // The taxpayer is never excluded. A spouse without a form set gets rroUndefined and therefore
  // counts as outside a spouses' settlement.
  if (pOsoba->GetKogoDane() == kdPod) return false;
  TZestawFormularzy* set = pOsoba->Zestaw();
  const TEnumRodzajRozliczenia rodzaj = set ? set->_RodzajRozliczenia() : rroUndefined;
  return rodzaj != rroMalzonkowRazem && rodzaj != rroMalzonkowOsobno;
}

// Marks a PIT-11 whose income from civic duties is filled in but which is not ticked as having a
// PIT-R. DoCalculate and DoCheck of the diets' total both use this test, so the emptied total and
// the message agree on which forms are concerned.
bool PrzychodCzynSpolBezPITR(const TFormNode* pPIT11) {
  TFormNode* przychod = pPIT11->FindMember(QStringLiteral("CzynSpol.PrzychodCzynnSpolKraj"));
  return przychod && !przychod->Empty() && !Zaznaczone(pPIT11, QStringLiteral("CzynSpol.CzynSpolPITRIstnieje"));
}

}  // namespace

// --- 50% costs ---------------------------------------------------------------------------------

void TLaczneKoszty50ProcPrAutorKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* osoba = GetContextClass<TCalcPodatnik>();
  if (!osoba) return;
  // This total and Laczne50ProcSPKraj are made without a limit; they are the raw amounts from
  // which the shares below are worked out.
  UstawKwote(this, SumaPol(Formy(&TCalcPodatnik::PIT11Exists, osoba), QStringLiteral("PrAutor.Koszty50ProcPrAutorKraj")));
}

void TLaczne50ProcSPKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* osoba = GetContextClass<TCalcPodatnik>();
  if (!osoba) return;
  UstawKwote(this, SumaPol(Formy(&TCalcPodatnik::PIT11Exists, osoba), QStringLiteral("SPKraj.Koszty50ProcSPKraj")));
}

// A share whose condition no longer holds is emptied rather than left with
// its last value: the collectors test the condition themselves, but a saved
// file or a summary would show the stale amount.
void TLaczneKosztySPIPrAutorFormWejsc::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* osoba = GetContextClass<TCalcPodatnik>();
  // Outside the value pass nothing is set or emptied, so the limit condition is judged only while
  // values are being worked out.
  if (!osoba || !InValuePass()) return;
  if (!osoba->Limit50ProcPrzekroczony()) {
    SetEmpty(true);
    return;
  }
  // The sum of both kinds of costs is the denominator of the proportional split in
  // TKoszty50ProcSPKrajLimitowane.
  UstawKwote(this, Suma(Kwota(osoba->LaczneKoszty50ProcPrAutorKraj), Kwota(osoba->Laczne50ProcSPKraj)));
}

// Gives employment its proportional part of the annual limit. For example, with a limit of 100,
// employment costs of 30 and author's costs of 90, the share is 100 * 30 / 120 = 25, and
// TKoszty50ProcPrAutorKrajLimitowane takes the other 75.
void TKoszty50ProcSPKrajLimitowane::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* osoba = GetContextClass<TCalcPodatnik>();
  if (!osoba || !InValuePass()) return;
  if (!osoba->Limit50ProcPrzekroczony()) {
    SetEmpty(true);
    return;
  }
  const long double razem = Rzeczywista(Kwota(osoba->LaczneKosztySPIPrAutorFormWejsc));
  // Guards the division below when the combined costs are empty or zero.
  if (razem == 0) return;
  const long double limit = LimitKwota(this, lpLimitRocznyKUPPrawaAutorskieIPokrewne).ToExtended();
  // Multiplies before dividing and rounds once at the end, so no rounding error of an intermediate
  // ratio reaches the share.
  SetValue(Zaokraglij(limit * Rzeczywista(Kwota(osoba->Laczne50ProcSPKraj)) / razem));
}

void TKoszty50ProcPrAutorKrajLimitowane::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* osoba = GetContextClass<TCalcPodatnik>();
  if (!osoba || !InValuePass()) return;
  if (!osoba->Limit50ProcPrzekroczony()) {
    SetEmpty(true);
    return;
  }
  // Takes what the employment share leaves instead of computing a ratio of its own. Two separately
  // rounded shares could miss the limit by a grosz; the remainder makes them add up to it exactly.
  SetValue(LimitKwota(this, lpLimitRocznyKUPPrawaAutorskieIPokrewne) -
           Wartosc(Kwota(osoba->Koszty50ProcSPKrajLimitowane)));
}

// --- scholarships ------------------------------------------------------------------------------

void TLacznaKwWyplStypendiumArt21Ust1Pkt40b::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* osoba = GetContextClass<TCalcPodatnik>();
  if (!osoba || MalzonekPozaRozliczeniemMalzonkow(osoba)) return;
  const std::vector<TFormNode*> pit8c = Formy(&TCalcPodatnik::PIT8CExists, osoba);
  // Without a PIT-8C the box is empty, whereas forms whose sum stays within the limit give an
  // explicit 0.
  if (pit8c.empty()) {
    SetEmpty(true);
    return;
  }
  const Currency s = Wartosc(SumaPol(pit8c, QStringLiteral("PIT8C_Stypendium.PIT8C_WyplaconaKwStypendium")));
  const Currency limit = LimitKwota(this, lpLimitRocznyStypendDlaUczniowIStudent);
  // Only the excess over the limit is kept, and the limit is applied once to the sum of all the
  // forms. With a limit of 100, payments of 80 and 70 give 50, although neither exceeds the limit
  // alone; a sum of exactly 100 gives 0.
  SetValue(s > limit ? s - limit : Currency());
}

void TIloscPlatnikow::InitializeChilds() {
  TPFEnum::InitializeChilds();
  SetCaption(QStringLiteral("Ilość płatników"));
  JedenPlatnik = AddEnum<TJedenPlatnik>();
  JedenPlatnik->SetCaption(QStringLiteral("jeden płatnik"));
  KilkuPlatnikow = AddEnum<TKilkuPlatnikow>();
  KilkuPlatnikow->SetCaption(QStringLiteral("kilku płatników"));
}

// Counts the PIT-8C forms that carry scholarship data and picks the option from that count. Forms
// are counted, not the payers' identities, so two filled forms mean several payers.
void TIloscPlatnikowStypendiumArt21Ust1Pkt40b::DoCalculate() {
  TIloscPlatnikow::DoCalculate();
  auto* osoba = GetContextClass<TCalcPodatnik>();
  if (!osoba) return;
  int n = 0;
  for (TFormNode* f : Formy(&TCalcPodatnik::PIT8CExists, osoba)) {
    for (const char* p : {"PIT8C_Stypendium.PIT8C_WyplaconaKwStypendium", "PIT8C_Stypendium.PIT8C_KwWolnaStypendium",
                          "PIT8C_Stypendium.PIT8C_KwStypendiumPoOdliczKwWolnej",
                          "PIT8C_Stypendium.PIT8C_StypendiumZalPobranaPrzezPlatnika"}) {
      TFormNode* pole = f->FindMember(QLatin1String(p));
      if (pole && !pole->Empty()) {
        ++n;
        // One filled box is enough: leaving the loop here keeps a form with all four boxes filled
        // from counting four times.
        break;
      }
    }
  }
  // With no scholarship data the choice is cleared, so an option picked in an earlier calculation
  // does not linger, and no message is given.
  if (n == 0) {
    SetEmpty(true);
    return;
  }
  TZestawFormularzy* set = osoba->Zestaw();
  const QString slowo = osoba->Opis(dekDopKogoCzego);
  if (n == 1) {
    JedenPlatnik->SetValue(true);
    // The option is set even without a form set; only the message needs one.
    if (set) {
      set->AddErr(errInfo,
                  TUserMsg{QStringLiteral("Podano dane w sekcji E tylko na jednym formularzu PIT-8C %s ; program "
                                          "przyjął do obliczeń, że stypendium o którym mowa w art. 21 ust. 1 pkt "
                                          "40b ustawy otrzymano wyłącznie od jednego płatnika."),
                           QString()},
                  {slowo});
    }
  } else {
    KilkuPlatnikow->SetValue(true);
    if (set) {
      set->AddErr(errInfo,
                  TUserMsg{QStringLiteral("Przynajmniej na dwóch formularzach PIT-8C %s wykazano dane w sekcji E; "
                                          "program przyjął do obliczeń, że stypendium o którym mowa w art. 21 ust. "
                                          "1 pkt 40b ustawy otrzymano od więcej niż jednego płatnika."),
                           QString()},
                  {slowo});
    }
  }
}

// --- social or civic duties over several PIT-R ---------------------------------------------------

void TLacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj::AfterConstruction() {
  // Both cached pointers are cleared before the base class runs, so the first call of Zestaw() or
  // Podatnik() searches the context.
  FZestaw = nullptr;
  FPodatnik = nullptr;
  TKwota2Nieujemna::AfterConstruction();
}

TZestawFormularzy* TLacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj::Zestaw() {
  // Only a successful search is remembered; after a null result the next call searches again.
  if (!FZestaw) FZestaw = GetContextClass<TZestawFormularzy>();
  return FZestaw;
}

TCalcPodatnik* TLacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj::Podatnik() {
  if (!FPodatnik) FPodatnik = GetContextClass<TCalcPodatnik>();
  return FPodatnik;
}

// Recomputes the taxable amount month by month, because the exempt limit is monthly and applies to
// all the payers together. For example, with a limit of 100 and two PIT-R showing exempt amounts
// of 70 and 60 and taxable amounts of 20 and 0 in one month, the exempt sum is 130, so 30 is added
// to 20 and the month gives 50.
void TLacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TCalcPodatnik* osoba = Podatnik();
  if (!osoba || !Zestaw() || !InValuePass()) return;
  const std::vector<TFormNode*> pitr = Formy(&TCalcPodatnik::PITRGlownyZalacznikExists, osoba);
  // With a single PIT-R there is nothing to combine, so this method sets no amount of its own.
  if (MalzonekPozaRozliczeniemMalzonkow(osoba) || pitr.size() <= 1) return;
  for (TFormNode* f : Formy(&TCalcPodatnik::PIT11Exists, osoba)) {
    // One PIT-11 with such income but no PIT-R lacks the monthly figures, so the whole total is
    // withdrawn rather than understated. DoCheck explains this to the user.
    if (PrzychodCzynSpolBezPITR(f)) {
      SetEmpty(true);
      return;
    }
  }
  const Currency limit = LimitKwota(this, lpLimitMiesiecznyDietIKwStanowZwrotKosztOtrzymPrzezOsWykonCzynSpolIObywat);
  KwotaPola razem;
  for (int m = 1; m <= 12; ++m) {
    // The month number becomes part of the member path, so the loop bounds must match the numbered
    // monthly groups of the form.
    const QString miesiac = QStringLiteral("InforKwWyplMiesiacami%1.").arg(m);
    KwotaPola a;
    KwotaPola e;
    for (TFormNode* f : pitr) {
      a = Suma(a, KwotaWFormie(f, miesiac + QStringLiteral("KwPoOdliczKwWolnychKraj")));
      e = Suma(e, KwotaWFormie(f, miesiac + QStringLiteral("KwWolnaArt21Ust1Pkt17Kraj")));
    }
    KwotaPola kwota = a;
    // An unused part of one month's limit is not carried into another month, since the excess is
    // taken inside the loop.
    if (e && *e > limit) kwota = Suma(a, KwotaPola(*e - limit));
    razem = Suma(razem, kwota);
  }
  UstawKwote(this, razem);
}

void TLacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TCalcPodatnik* osoba = Podatnik();
  if (!osoba || !osoba->PITRGlownyZalacznikExists()) return;
  for (TFormNode* f : Formy(&TCalcPodatnik::PIT11Exists, osoba)) {
    if (!PrzychodCzynSpolBezPITR(f)) continue;
    // The result needs no null test, because PrzychodCzynSpolBezPITR has just found the same
    // member.
    f->FindMember(QStringLiteral("CzynSpol.PrzychodCzynnSpolKraj"))
        ->AddErr(errLow,
                 TUserMsg{QStringLiteral("Jeśli przychody z tyt. pełnienia obowiązków społecznych lub obywatelskich (art. 13 pkt "
                           "5 lub 6 ustawy) uzyskano z kilku źródeł, kwotę podlegającą opodatkowaniu można obliczyć "
                           "TYLKO na podstawie danych wykazanych z poziomu informacji PIT-R. Proszę dołączyć PIT-R "
                           "do PIT-11 z wykazanymi przychodami z tego źródła lub samodzielnie wykazać kwotę "
                           "przychodu podlegającą opodatkowaniu na PIT-36 / PIT-37."),
                          QString()});
  }
}
