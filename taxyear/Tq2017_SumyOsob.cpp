/*
 * Each total is a field two levels below a node for the couple: that node makes one element for
 * kdPod and one for kdMal, and each element makes its own sum field. When a sum field calculates,
 * it finds the set through its context and the person through its parent, lets FormyOsoby choose
 * the forms, adds up that person's columns and writes the result. Only then, and not during a
 * value pass, is the total compared with the yearly limit and an error added to the set. The
 * helpers in the unnamed namespace keep no state between calls.
 */
#include "taxyear/Tq2017_SumyOsob.h"

#include "engine/TPFData.h"
#include "engine/TPFTekst.h"
#include "engine/TPoleFormularza.h"
#include "platform/DayNumber.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormyZestawu.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;
using namespace Tq2017::FormyZestawu;

namespace {

// Picks the yearly limits and is also the year against which a birth year is tested.
constexpr int kRok = 2017;

TUserMsg Tekst(const char* pTekst) { return TUserMsg{QString::fromUtf8(pTekst), QString()}; }

// The two %s stand for the name and then the limit text, so callers must list the arguments in
// that order.
const char* const kIKZEPonadLimit =
    "Suma wpłat na indywidualne konto zabezpieczenia emerytalnego (IKZE) danej osoby fizycznej (%s) wykazanych w "
    "PIT-36L i/lub PIT/O przekracza limit %s zł. Popraw wprowadzone dane.";
const char* const kIKZEPonadDochodMaloletniego =
    "Wpłaty dokonywane przez małoletniego na IKZE nie mogą przekroczyć dochodów uzyskanych przez niego w danym roku z "
    "pracy wykonywanej na podstawie umowy o pracę. Popraw wprowadzone dane. Suma wpłat na IKZE danej osoby fizycznej "
    "(%s) wykazanych w PIT-36L i/lub PIT/O przekracza ten limit. Popraw wprowadzone dane.";
const char* const kIKZEMaloletniBezPITSkala =
    "Wpłaty dokonywane przez małoletniego (%s) na IKZE nie mogą przekroczyć dochodów uzyskanych przez niego w danym "
    "roku z pracy wykonywanej na podstawie umowy o pracę. Nie załączono PIT-36 / PIT-37 dla małoletniego, więc "
    "program nie jest w stanie pilnować tego limitu.";
const char* const kInternetPonadLimit =
    "Suma kwot do odliczenia wydatków z tytułu użytkowania sieci Internet danej osoby fizycznej (%s) wykazanych w "
    "PIT/O przekracza limit %s zł. Popraw wprowadzone dane.";

// Comparisons use this value after Zaokraglij, while messages show the text from LimitTekst, which
// is a separate query for the same limit and year.
Currency Limit(const TFormNode* pNode, TLimitPodatkowy pLimit) {
  return Zaokraglij(pNode->GlobalSettings()->LimitPodatkowy(pLimit, kRok));
}
QString LimitTekst(const TFormNode* pNode, TLimitPodatkowy pLimit) {
  return pNode->GlobalSettings()->LimitPodatkowyAsText(pLimit, kRok);
}

// A null node, an empty field and a node that is not a text field all give an empty string, so
// callers can pass the result of a lookup without testing it first.
QString TekstPola(TFormNode* pPole) {
  auto* t = dynamic_cast<TPFTekst*>(pPole);
  return t && !t->Empty() ? t->GetValue() : QString();
}

// The person whose total this is.
TKogoDane OsobaSumy(const TFormNode* pSuma) {
  // Works only while the sum field sits directly under its person's element; under any other
  // parent the person is kdUndef and the calculation stops early.
  auto* o = dynamic_cast<TFormulKogoData*>(pSuma->Parent());
  return o ? o->GetKogoDane() : kdUndef;
}

bool Wspolnie(TZestawFormularzy* pZestaw) { return pZestaw && pZestaw->_RodzajRozliczenia() == rroMalzonkowRazem; }

// The forms of the set that a person's total reads, in the set's order:
// PIT-28 of the person, tax-scale returns of either person and (when asked)
// PIT-36L of the person. Applicable when one of them carries a PIT/O that
// counts, or a PIT-36L is there.
struct TFormyOsoby {
  std::vector<TFormularzKogoData*> Formy;
  bool Dotyczy = false;
};

// Being in Formy and setting Dotyczy are separate decisions. For example, when the couple settles
// separately and only the spouse has a PIT-37 with a PIT/O, that form is listed for the taxpayer
// too, but Dotyczy stays false and the taxpayer's total is emptied.
TFormyOsoby FormyOsoby(TZestawFormularzy* pZestaw, TKogoDane k, bool pPIT36L) {
  TFormyOsoby r;
  const bool wspolnie = Wspolnie(pZestaw);
  for (TFormularzKogoData* f : Formy(pZestaw)) {
    const bool osoby = f->KogoDane() == k;
    if (Klasy(f, Klasa::PIT28)) {
      if (!osoby) continue;
      // Listed even without a PIT/O, because the form can still supply the person's name for a
      // message.
      r.Formy.push_back(f);
      r.Dotyczy = r.Dotyczy || MaPITO(f);
    } else if (Klasy(f, Klasa::PITSkala)) {
      // Kept whoever the form belongs to, since its annexes are read by the column of person k and
      // not by the owner of the form.
      r.Formy.push_back(f);
      if ((osoby || wspolnie) && MaPITO(f)) r.Dotyczy = true;
    } else if (pPIT36L && Klasy(f, Klasa::PIT36L)) {
      if (!osoby) continue;
      r.Formy.push_back(f);
      // No PIT/O is needed here, because the IKZE amount is read from a box of PIT-36L itself.
      r.Dotyczy = true;
    }
  }
  return r;
}

// The person's name from the identification data of the forms: first name
// and surname each from the first form that has it, joined by one space.
QString NazwaOsobyZFormularzy(const std::vector<TFormularzKogoData*>& pFormy, TKogoDane k) {
  QString imie;
  QString nazwisko;
  for (TFormularzKogoData* f : pFormy) {
    TFormNode* dane = nullptr;
    // Tested before the owner check, because a tax-scale return can hold a column for k although
    // the form itself is bound to the other person.
    if (Klasy(f, Klasa::PITSkala)) {
      dane = KolumnaOsoby(f, "DaneIdentyfikacyjneOsobyFizycznej", k);
    } else if (f->KogoDane() != k) {
      continue;
    } else if (Klasy(f, Klasa::PIT28)) {
      dane = Wezel(f, "DaneIdentyfikacyjneIAdres");
    } else if (Klasy(f, Klasa::PIT36L)) {
      dane = Wezel(f, "DaneIdentyfikacyjne");
    }
    if (!dane) continue;
    if (imie.isEmpty()) imie = TekstPola(Wezel(dane, "PierwszeImie"));
    if (nazwisko.isEmpty()) nazwisko = TekstPola(Wezel(dane, "Nazwisko"));
  }
  return imie + QLatin1Char(' ') + nazwisko;
}

// Reads this one return only; a part missing here is not looked up in the other forms.
QString NazwaZPITSkala(TFormularzKogoData* pSkala, TKogoDane k) {
  TFormNode* dane = KolumnaOsoby(pSkala, "DaneIdentyfikacyjneOsobyFizycznej", k);
  return TekstPola(Wezel(dane, "PierwszeImie")) + QLatin1Char(' ') + TekstPola(Wezel(dane, "Nazwisko"));
}

// The year of a filled date box, 0 otherwise.
int RokDaty(TFormNode* pPole) {
  auto* d = dynamic_cast<TPFData*>(pPole);
  if (!d || d->Empty()) return 0;
  const QDate data = DayNumberToDate(d->GetValue());
  // An invalid date gives the same 0 as a missing one, and the IKZE check then treats the person
  // as not being a minor.
  return data.isValid() ? data.year() : 0;
}

// The person's name as the person-bound field of the synchronisation type
// nearest to pSuma gives it (fields locked against calculation only when no
// other is found).
QString TekstPolaPodobnego(TFormNode* pSuma, const QString& pTyp) {
  std::vector<TFormNode*> wszystkie;
  pSuma->GlobalSettings()->GetSychroObjects(pTyp, wszystkie);
  // The context data acts as the person key: only fields with the same key are candidates, which
  // keeps the other spouse's name out. That is why the calling sum field overrides GetContextData.
  const QString kontekst = pSuma->GetContextData();
  std::vector<TPoleFormularza*> pola;
  for (TFormNode* n : wszystkie) {
    if (n == pSuma) continue;
    auto* p = dynamic_cast<TPoleFormularza*>(n);
    if (p && p->GetContextData() == kontekst) pola.push_back(p);
  }
  // The whole climb to the root is made for unlocked fields first and repeated with locked ones
  // allowed, so a distant unlocked field wins over a locked one close by.
  for (const bool bezBlokady : {true, false}) {
    for (TFormNode* poziom = pSuma->Parent(); poziom; poziom = poziom->Parent()) {
      for (TPoleFormularza* p : pola) {
        if (!p->IsInContextOf(poziom)) continue;
        if (bezBlokady && p->CalcLock()) continue;
        // The first match ends the search even when its text is empty; no further field is tried.
        return TekstPola(p);
      }
    }
  }
  return QString();
}

}  // namespace

// --- IKZE ------------------------------------------------------------------------------

void TWplatyNaIKZEOgolemMalzonkow::InitializeChilds() {
  TFormNode::InitializeChilds();
  FWplatyNaIKZEOgolem[kdPod] =
      TFormNode::CreateObj<TWplatyNaIKZEOgolemOsoby>(this, kdPod, true, QStringLiteral("Dane podatnika"), true);
  FWplatyNaIKZEOgolem[kdMal] =
      TFormNode::CreateObj<TWplatyNaIKZEOgolemOsoby>(this, kdMal, false, QStringLiteral("Dane małżonka"), true);
}

TWplatyNaIKZEOgolemOsoby* TWplatyNaIKZEOgolemMalzonkow::GetWplatyNaIKZEOgolem(TKogoDane pKogoDane) const {
  // Testing for the two known persons before indexing keeps any other value from reaching the
  // array.
  return pKogoDane == kdPod || pKogoDane == kdMal ? FWplatyNaIKZEOgolem[pKogoDane] : nullptr;
}

void TWplatyNaIKZEOgolemOsoby::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  // This element is passed as the parent, and OsobaSumy depends on that to learn whose total it
  // is.
  KOLTAR_MEMBER(WplatyNaIKZEOgolem, TWplatyNaIKZEOgolem, this,
                QStringLiteral("Suma wpłat na indywidualne konto zabezpieczenia emerytalnego (IKZE) - ze "
                               "wszystkich formularzy danej osoby fizycznej"),
                true);
}

// Leaves the total to the base calculation when there is no set or person, empties it when no form
// applies, and otherwise writes the sum before any check. Which limit is then checked depends on
// the birth year collected in the same loop as the amounts.
void TWplatyNaIKZEOgolem::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* zestaw = GetContextClass<TZestawFormularzy>();
  const TKogoDane k = OsobaSumy(this);
  if (!zestaw || k == kdUndef) return;
  const TFormyOsoby formy = FormyOsoby(zestaw, k, true);
  if (!formy.Dotyczy) {
    SetEmpty(true);
    return;
  }
  KwotaPola suma;
  int rokUrodzenia = 0;
  for (TFormularzKogoData* f : formy.Formy) {
    if (Klasy(f, Klasa::PIT36L)) {
      suma = Suma(suma, Kwota(KwotaW(f, "PIT36L_WplatyNaKontoIKZE")));
      // The last form with a usable date decides, since each year found replaces the earlier one;
      // a result of 0 never overwrites a known year.
      if (const int r = RokDaty(Wezel(f, "DaneIdentyfikacyjne.DataUrodzenia"))) rokUrodzenia = r;
      continue;
    }
    for (TFormNode* pito : PITyO(f)) {
      // Only the column of k is added, so a PIT/O filled in for both spouses gives each total its
      // own part.
      suma = Suma(suma, Kwota(KwotaW(KolumnaOsoby(pito, "PITO_OdliczeniaOdDochoduMalzonkow", k), "PITO_WplatyNaIKZE")));
      if (const int r = RokDaty(Wezel(KolumnaOsoby(pito, "DaneIdentyfikacyjne", k), "DataUrodzenia"))) rokUrodzenia = r;
    }
  }
  UstawKwote(this, suma);
  // The total is already stored here, so a value pass gets its amount without adding messages.
  if (InValuePass()) return;

  const Currency wplaty = Wartosc(suma);
  const Currency limit = Limit(this, lpLimitMAXKwotaWplatNaIKZE);
  // A birth year of 2002 gives 2017 and takes this branch; 2003 gives 2018 and goes on to the
  // income check. An unknown year also ends here, with just the general limit applied.
  if (rokUrodzenia == 0 || rokUrodzenia + 15 <= kRok) {
    if (wplaty > limit) {
      zestaw->AddErr(errMid, Tekst(kIKZEPonadLimit),
                     {NazwaOsobyZFormularzy(formy.Formy, k), LimitTekst(this, lpLimitMAXKwotaWplatNaIKZE)});
    }
    return;
  }
  // A minor: held to the income from employment on the first tax-scale return.
  const bool wspolnie = Wspolnie(zestaw);
  TFormularzKogoData* skala = nullptr;
  for (TFormularzKogoData* f : formy.Formy) {
    // The owner is tested again because FormyOsoby also lists the other person's separate return,
    // whose employment income must not be used for k.
    if (Klasy(f, Klasa::PITSkala) && (wspolnie || f->KogoDane() == k)) {
      skala = f;
      break;
    }
  }
  if (!skala) {
    // Without a return there is no income to compare with, so this is information only, and it is
    // given only when something was paid in.
    if (CheckAllErrors() && wplaty > Currency())
      zestaw->AddErr(errInfo, Tekst(kIKZEMaloletniBezPITSkala), {NazwaOsobyZFormularzy(formy.Formy, k)});
    return;
  }
  TFormNode* praca = KolumnaOsoby(skala, "DochodyStosunekPracy", k);
  const Currency przychod = Wartosc(Kwota(KwotaW(praca, "PIT36PIT37_PrzychSP")));
  const Currency koszty = Wartosc(Kwota(KwotaW(praca, "PIT36PIT37_KosztySP")));
  const QString nazwa = NazwaZPITSkala(skala, k);
  // Costs above revenue leave no income, so any payment is too much: revenue 1000 with costs 1200
  // reports even a payment of 1. Handling it here keeps the subtraction below from going negative.
  if (przychod < koszty) {
    if (CheckAllErrors() && wplaty > Currency()) zestaw->AddErr(errMid, Tekst(kIKZEPonadDochodMaloletniego), {nazwa});
    return;
  }
  const Currency dochod = przychod - koszty;
  // The lower of income and general limit is the one that binds. With an assumed limit of 5000, an
  // income of 3000 and payments of 3500 the income message is given; with an income of 6000 the
  // same payments pass. The general limit is checked regardless of CheckAllErrors, the income only
  // when it is on.
  if (dochod >= limit) {
    if (wplaty > limit)
      zestaw->AddErr(errMid, Tekst(kIKZEPonadLimit), {nazwa, LimitTekst(this, lpLimitMAXKwotaWplatNaIKZE)});
  } else if (CheckAllErrors() && wplaty > dochod) {
    zestaw->AddErr(errMid, Tekst(kIKZEPonadDochodMaloletniego), {nazwa});
  }
}

// --- Internet ------------------------------------------------------------------------------

void TUlgaInternetowaDoOdliczeniaOgolemMalzonkow::InitializeChilds() {
  TFormNode::InitializeChilds();
  FUlgaInternetowaDoOdliczeniaOgolem[kdPod] = TFormNode::CreateObj<TUlgaInternetowaDoOdliczeniaOgolemOsoby>(
      this, kdPod, true, QStringLiteral("Dane podatnika"), true);
  FUlgaInternetowaDoOdliczeniaOgolem[kdMal] = TFormNode::CreateObj<TUlgaInternetowaDoOdliczeniaOgolemOsoby>(
      this, kdMal, false, QStringLiteral("Dane małżonka"), true);
}

TUlgaInternetowaDoOdliczeniaOgolemOsoby* TUlgaInternetowaDoOdliczeniaOgolemMalzonkow::
    GetUlgaInternetowaDoOdliczeniaOgolem(TKogoDane pKogoDane) const {
  return pKogoDane == kdPod || pKogoDane == kdMal ? FUlgaInternetowaDoOdliczeniaOgolem[pKogoDane] : nullptr;
}

void TUlgaInternetowaDoOdliczeniaOgolemOsoby::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(UlgaInternetowaDoOdliczeniaOgolem, TUlgaInternetowaDoOdliczeniaOgolem, this,
                QStringLiteral("Suma kwot do odliczenia wydatków z tytułu użytkowania sieci Internet - ze "
                               "wszystkich formularzy danej osoby fizycznej"),
                true);
}

// TekstPolaPodobnego compares this key with that of the name fields, so without it the message
// could not pick the right person's name.
QString TUlgaInternetowaDoOdliczeniaOgolem::GetContextData() { return KluczOsobyZKontekstu(this); }

void TUlgaInternetowaDoOdliczeniaOgolem::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* zestaw = GetContextClass<TZestawFormularzy>();
  const TKogoDane k = OsobaSumy(this);
  if (!zestaw || k == kdUndef) return;
  // Passing false leaves PIT-36L out, so a person whose only form is a PIT-36L gets an empty
  // total, not 0.
  const TFormyOsoby formy = FormyOsoby(zestaw, k, false);
  if (!formy.Dotyczy) {
    SetEmpty(true);
    return;
  }
  KwotaPola suma;
  for (TFormularzKogoData* f : formy.Formy) {
    for (TFormNode* pito : PITyO(f)) {
      suma = Suma(suma,
                  Kwota(KwotaW(KolumnaOsoby(pito, "PITO_OdliczeniaOdDochoduMalzonkow", k), "PITO_UlgaInternetowa")));
    }
  }
  UstawKwote(this, suma);
  // A total equal to the limit is accepted. Unlike the income check for IKZE, this one does not
  // depend on CheckAllErrors.
  if (InValuePass() || Wartosc(suma) <= Limit(this, lpLimitRocznyWydatekNaInternet)) return;
  // The name comes from the synchronised name fields nearest to this total, not from the list of
  // forms as for IKZE.
  const QString nazwa = TekstPolaPodobnego(this, TypKluczaPierwszeImie()) + QLatin1Char(' ') +
                        TekstPolaPodobnego(this, TypKluczaNazwisko());
  zestaw->AddErr(errMid, Tekst(kInternetPonadLimit), {nazwa, LimitTekst(this, lpLimitRocznyWydatekNaInternet)});
}
