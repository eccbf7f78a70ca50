/*
 * Fills boxes of the tax-scale return from the information forms of the person a column belongs
 * to, mainly PIT-11, PIT-11A, PIT-40A and PIT-8C. A box's calculation finds the person, lists that
 * person's forms, sums the wanted members and hands the sums as labelled components to the box's
 * summing object. Absent persons, forms and amounts travel along this path as nullptr, empty lists
 * and empty amounts, and end as no component. The same forms preselect choices, such as the number
 * of employments, unless the user's own entry stands in the way. The checks then report choices
 * that contradict the forms and advances left blank beside a revenue.
 */
#include "forms/pit36/TPITSkala_Kolektory.h"
#include "engine/NodeKind.h"

#include "engine/FieldVariant.h"
#include "engine/TFormulKogoData.h"
#include "engine/TEnumItem.h"
#include "engine/TPFLogiczne.h"
#include "engine/TSumator.h"
#include "forms/pit36/DochodyWspolne.h"
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TPIT36PIT37_DzialOsobMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_EmerMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_InneZrodlaMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_PrawaMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_UPITClassesNew.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;

namespace kolektory {

// These labels name the source of a component. Boxes fed from the same kind of form share them, so
// a change of wording belongs here.
QString OpisPIT11() { return QStringLiteral("Dane z PIT-11"); }
QString OpisPIT11A() { return QStringLiteral("Dane z PIT-11A"); }
QString OpisPIT40A() { return QStringLiteral("Dane z PIT-40A"); }
QString OpisPIT8C() { return QStringLiteral("Dane z PIT-8C"); }
QString OpisPIT11LubPITR() { return QStringLiteral("Dane z PIT-11 lub/i PIT/R"); }

namespace {

TZestawFormularzy* Zestaw(const TFormNode* pPole) { return pPole->GetContextClass<TZestawFormularzy>(); }

bool ZasilaZeznanie(const TCalcPodatnik* pOsoba) { return pOsoba->ZasilaZeznanie->GetValue(); }

// Takes the person's PIT-11 forms without asking for PIT11KrajowyIstnieje, unlike PIT11ZKrajowym.
// The 50% rows and the revenue of art. 13 pkt 5 use this wider list. The person must not be null.
std::vector<TFormNode*> PIT11(const TCalcPodatnik* pOsoba) {
  std::vector<TFormNode*> formy;
  pOsoba->PIT11Exists(&formy);
  return formy;
}

}  // namespace

TCalcPodatnik* Osoba(const TFormNode* pPole, bool pZasila) {
  // The person comes from the column the box stands in, so a box outside a TFormulKogoData column
  // has none and collects nothing.
  auto* kolumna = pPole->GetContextClass<TFormulKogoData>();
  TZestawFormularzy* zestaw = Zestaw(pPole);
  if (!kolumna || !zestaw || !zestaw->Podatnicy) return nullptr;
  // A column whose PodatnikOnForm() is false counts only in a joint settlement. In other
  // settlements it yields no person, which keeps the other person's forms out of this return.
  if (!kolumna->PodatnikOnForm() && zestaw->_RodzajRozliczenia() != rroMalzonkowRazem) return nullptr;
  TCalcPodatnik* osoba = zestaw->Podatnicy->GetPodatnik(kolumna->GetKogoDane());
  // With pZasila the person must also have ZasilaZeznanie set. TPIT36PIT37_PrzychEmer passes false
  // to get the person without this condition.
  if (!osoba || (pZasila && !ZasilaZeznanie(osoba))) return nullptr;
  return osoba;
}

std::vector<TFormNode*> PIT11ZKrajowym(const TCalcPodatnik* pOsoba) {
  // Accepts nullptr, so the result of Osoba() can be passed straight in. No person and no domestic
  // PIT-11 both give an empty list.
  if (!pOsoba || !pOsoba->PIT11KrajowyIstnieje->GetValue()) return {};
  return PIT11(pOsoba);
}

std::vector<TFormNode*> PIT40A11A(const TCalcPodatnik* pOsoba, bool pJakoPIT40A) {
  std::vector<TFormNode*> wszystkie;
  std::vector<TFormNode*> formy;
  if (!pOsoba) return formy;
  pOsoba->PIT40A11AExists(&wszystkie);
  for (TFormNode* f : wszystkie) {
    // Both kinds arrive in one list and are told apart by what is struck out: a form with only
    // SkresleniePIT11A ticked is a PIT-40A, and one with only SkresleniePIT40A ticked is a
    // PIT-11A. With both or neither ticked the form falls into neither list, so its amounts are
    // not counted.
    const bool skreslony40A = Zaznaczone(f, QStringLiteral("SkresleniePIT40A"));
    const bool skreslony11A = Zaznaczone(f, QStringLiteral("SkresleniePIT11A"));
    if (pJakoPIT40A ? (skreslony11A && !skreslony40A) : (skreslony40A && !skreslony11A)) formy.push_back(f);
  }
  return formy;
}

KwotaPola Suma(const std::vector<TFormNode*>& pFormy, std::initializer_list<const char*> pSciezki,
               const std::function<bool(TFormNode*)>& pWarunek) {
  KwotaPola suma;
  for (TFormNode* f : pFormy) {
    // An empty pWarunek accepts every form; a given one is asked once per form, before its paths
    // are read.
    if (pWarunek && !pWarunek(f)) continue;
    for (const char* sciezka : pSciezki) {
      // The qualified name is needed: inside this namespace a plain Suma finds the function being
      // defined here, which hides the one that adds two amounts.
      suma = Tq2017::Suma(suma, Kwota(NodeCast<TPFKwotowe>(f->FindMember(QLatin1String(sciezka)))));
    }
  }
  return suma;
}

void Zbierz(TPoleFormularza* pPole, const std::vector<TSkladnik>& pSkladniki) {
  // Outside the value pass the components already collected stay untouched. Callers that test
  // InValuePass() themselves do so to spare the search through the forms.
  if (!pPole->InValuePass()) return;
  // Clearing comes before adding because the calculation runs repeatedly; otherwise the components
  // of the last pass would be counted again.
  pPole->Sumator()->ClearCalculated(pPole, pPole->ID());
  for (const TSkladnik& s : pSkladniki) {
    // An absent amount adds no component, so callers may pass rows that turned out empty.
    if (s.Kwota) pPole->SumatorAdd(CurrencyVariant(*s.Kwota), s.Opis, true);
  }
}

TSkladnik ZPIT11(const TFormNode* pPole, std::initializer_list<const char*> pSciezki,
                 const std::function<bool(TFormNode*)>& pWarunek) {
  return {OpisPIT11(), Suma(PIT11ZKrajowym(Osoba(pPole)), pSciezki, pWarunek)};
}

namespace {

// The choice or one of its options was typed by the user.
bool Wpisany(TPFEnum* pWybor, std::initializer_list<TEnumItem*> pOpcje) {
  // The options are asked as well as the choice, since an entry by the user may be recorded on
  // either.
  if (pWybor->LastUpdateBy() == lubExternal) return true;
  for (TEnumItem* o : pOpcje) {
    if (o->LastUpdateBy() == lubExternal) return true;
  }
  return false;
}
bool Wpisany(TPIT36PIT37_ppKosztySPInfoDojazd* p) { return Wpisany(p, {p->BezDojazdu, p->ZDojazdem}); }
bool Wpisany(TPIT36PIT37_ppKosztySPDodatekZaRozlake* p) {
  return Wpisany(p, {p->NieBylWyplDodatekZaRozlake, p->BylWyplDodatekZaRozlake});
}

// Selects the option unless it is selected; the choice keeps its result flag.
void Wybierz(TPFEnum* pWybor, TEnumItem* pOpcja) {
  // An option already selected is not written again, so what is recorded about its last update
  // stays as it was.
  if (pOpcja->GetValue()) return;
  // The flag is read before the option is set and put back afterwards, so that selecting the
  // option leaves it unchanged.
  const bool wynik = pWybor->IsResultField();
  pOpcja->SetValue(true);
  pWybor->SetIsResultField(wynik);
}

TWyboryKosztowSP Wybory(const TFormNode* pPole) {
  auto* kolumna = pPole->GetContextClass<TDochodyStosunekPracy>();
  // Outside an employment column the returned structure is empty; the callers test the pointers
  // they need before going on.
  return kolumna ? kolumna->WyboryKosztowSP() : TWyboryKosztowSP{};
}

}  // namespace

void WybierzIloscSP(TPIT36PIT37_ppKosztySPIloscSP* p) {
  if (!p->InValuePass()) return;
  const std::vector<TFormNode*> pit11 = PIT11ZKrajowym(Osoba(p));
  // PIT-11 forms that do not state the number of employments give no ground for a choice, so it
  // stays as it is.
  if (!p->PIT11ZIlosciaSP(pit11)) return;
  // "Several" on any form is looked at before "one". With one PIT-11 stating one employment and
  // another stating several, the return gets ZWieluSP, unless DeepShortLock() holds.
  if (p->PIT11ZWielomaSP(pit11)) {
    if (!p->DeepShortLock()) Wybierz(p, p->ZWieluSP);
  } else if (p->PIT11ZJednymSP(pit11)) {
    // "Several" typed by the user outranks forms that speak of one employment, while a calculated
    // "several" is replaced. A choice left empty under DeepShortLock() is not filled either;
    // SprawdzIloscSP reports that case.
    const bool wieluWpisane = p->ZWieluSP->GetValue() && Wpisany(p, {p->ZJednegoSP, p->ZWieluSP});
    if (!wieluWpisane && !(p->DeepShortLock() && p->Empty())) Wybierz(p, p->ZJednegoSP);
  }
}

void WybierzDojazd(TPIT36PIT37_ppKosztySPInfoDojazd* p) {
  if (!p->InValuePass()) return;
  const TWyboryKosztowSP w = Wybory(p);
  // Commuting and the separation allowance depend on each other, so an entry by the user in either
  // choice stops the preselection of both. WybierzDodatek applies the same rule from its side.
  if (!w.Ilosc || !w.Dodatek || Wpisany(p) || Wpisany(w.Dodatek)) return;
  const std::vector<TFormNode*> pit11 = PIT11ZKrajowym(Osoba(p));
  if (!w.Ilosc->PIT11ZIlosciaSP(pit11)) return;
  if (p->PIT11ZDojazdem(pit11)) {
    // Commuting alone selects ZDojazdem, but when the forms also show the separation allowance,
    // BezDojazdu is selected instead. The cast gives both branches a common type.
    Wybierz(p, p->PIT11ZDodatkiemZaRozlake(pit11) ? static_cast<TEnumItem*>(p->BezDojazdu) : p->ZDojazdem);
  } else if (p->PIT11BezDojazdu(pit11)) {
    Wybierz(p, p->BezDojazdu);
  }
}

void WybierzDodatek(TPIT36PIT37_ppKosztySPDodatekZaRozlake* p) {
  if (!p->InValuePass()) return;
  const TWyboryKosztowSP w = Wybory(p);
  if (!w.Dojazd || Wpisany(p) || Wpisany(w.Dojazd)) return;
  const std::vector<TFormNode*> pit11 = PIT11ZKrajowym(Osoba(p));
  // Without a form that states the allowance choice, nothing is selected, not even "not paid".
  if (!p->PIT11ZWyboremDodatku(pit11)) return;
  // A paid allowance is tested first, so it wins when the forms differ.
  if (p->PIT11ZDodatkiemZaRozlake(pit11)) {
    Wybierz(p, p->BylWyplDodatekZaRozlake);
  } else if (p->PIT11BezDodatku(pit11)) {
    Wybierz(p, p->NieBylWyplDodatekZaRozlake);
  }
}

void SprawdzIloscSP(TPIT36PIT37_ppKosztySPIloscSP* p) {
  // Uses the same forms and the same order of tests as WybierzIloscSP, so that the messages fit
  // what the preselection did or held back.
  const std::vector<TFormNode*> pit11 = PIT11ZKrajowym(Osoba(p));
  if (!p->PIT11ZIlosciaSP(pit11)) return;
  auto* kolumna = p->GetContextClass<TDochodyStosunekPracy>();
  if (!kolumna) return;
  const bool pelne = p->CheckAllErrors();
  // The return's own costs ask for the choice already.
  const bool wlasneKoszty = pelne && p->Empty() && !kolumna->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPKw->Empty();
  auto msg = [](const char* pTekst) { return TUserMsg{QString::fromUtf8(pTekst), QString()}; };
  if (p->PIT11ZWielomaSP(pit11)) {
    // Without DeepShortLock() the preselection has already set "several" itself, so a message is
    // needed only for a locked choice that says something else.
    if (p->ZWieluSP->GetValue() || !p->DeepShortLock()) return;
    // A contradiction is reported with errHigh and without waiting for the full check. A merely
    // missing choice gets errLow, and only under the full check.
    if (p->ZJednegoSP->GetValue()) {
      p->AddErr(errHigh, msg("Wskazano, że koszty w ramach stosunku pracy uzyskano z tytułu \"jednego\" stosunku "
                             "pracy, a przynajmniej na jednym PIT-11 z wykazaną kwotą przychodu lub/i kosztów z tego "
                             "źródła określono \"wiele\"."));
    } else if (pelne && p->Empty() && !wlasneKoszty) {
      p->AddErr(errLow, msg("Nie określono ilości stosunków pracy a przynajmniej na jednym PIT-11 z wykazaną kwotą "
                            "przychodu lub/i kosztów ze stosunku pracy zaznaczono, że koszty z tego źródła "
                            "przysługują\" z więcej niż jednego stosunku pracy\"."));
    }
  } else if (p->PIT11ZJednymSP(pit11) && !p->ZJednegoSP->GetValue() && pelne &&
             !(p->ZWieluSP->GetValue() && Wpisany(p, {p->ZJednegoSP, p->ZWieluSP})) && p->DeepShortLock() &&
             p->Empty() && !wlasneKoszty) {
    p->AddErr(errLow, msg("Nie określono ilości stosunków pracy a przynajmniej na jednym PIT-11 z wykazaną kwotą "
                          "przychodu lub/i kosztów ze stosunku pracy wskazano, że koszty z tego źródła przysługują z "
                          "jednego stosunku pracy."));
  }
}

}  // namespace kolektory

using namespace kolektory;

namespace {

// The PIT-11 reports the art. 13 kind at pRodzaj (a member path of a choice
// and its option).
std::function<bool(TFormNode*)> Rodzaj(const char* pOpcja) {
  // The condition keeps the pointer, not a copy of the text, so pOpcja must outlive it; the
  // callers pass string literals.
  return [pOpcja](TFormNode* f) { return Zaznaczone(f, QLatin1String(pOpcja)); };
}

bool Wypelnione(TFormNode* pForm, const char* pSciezka) {
  // A member the form does not have counts as not filled.
  TFormNode* pole = pForm->FindMember(QLatin1String(pSciezka));
  return pole && !pole->Empty();
}

// Box 53 of the PIT-11 forms (the social activity of art. 13 pkt 5) with the
// person's PIT-R forms: one PIT-R and every PIT-11 with revenue carrying its
// PIT-R, the sum of box 53; one PIT-R and no such revenue, box 60 of the main
// PIT-R forms; no PIT-R, the revenue of the only PIT-11 that has it. With
// several PIT-R forms the person's total is taken once it is computed.
KwotaPola PrzychodArt13Pkt5(const TCalcPodatnik* pOsoba) {
  std::vector<TFormNode*> pit11 = PIT11(pOsoba);
  std::vector<TFormNode*> pitr;
  pOsoba->PITRGlownyZalacznikExists(&pitr);
  int zPrzychodem = 0;
  bool bezPITR = false;
  for (TFormNode* f : pit11) {
    // Forms without this revenue are left out of both findings, so a missing PIT-R on such a form
    // does no harm.
    if (!Wypelnione(f, "CzynSpol.PrzychodCzynnSpolKraj")) continue;
    ++zPrzychodem;
    if (!Zaznaczone(f, QStringLiteral("CzynSpol.CzynSpolPITRIstnieje"))) bezPITR = true;
  }
  if (pitr.size() == 1) {
    // One revenue form without its PIT-R withholds the whole sum. Two PIT-11 forms with 300 and
    // 500 that both have their PIT-R give 800; if the second lacks it, the result is no amount,
    // not 300.
    if (zPrzychodem > 0) return bezPITR ? KwotaPola() : Suma(pit11, {"CzynSpol.PrzychodCzynnSpolKraj"});
    std::vector<TFormNode*> glowne;
    if (!pOsoba->PITRGlownyExists(&glowne)) return KwotaPola();
    return Suma(glowne, {"RazemKwPoOdliczKwWolnychKraj"});
  }
  // Without a PIT-R the revenue is taken only when a single PIT-11 has it. Summing all the forms
  // then gives just that amount, because the others have the box empty. Two such forms give no
  // amount.
  if (pitr.empty() && zPrzychodem == 1) return Suma(pit11, {"CzynSpol.PrzychodCzynnSpolKraj"});
  return KwotaPola();
}

// The cost kinds of the person's PIT-11 forms as the 50% collectors read
// them.
struct TRodzajeKosztow {
  bool P = false;  // all 50% costs of the percentage kind
  bool A = false;  // all of the actual kind
  bool L = false;  // the percentage costs exceed the annual limit
  // The four placement flags come from the person's data only when A holds and stay false
  // otherwise. "Dolne" means the 50% rows of the return and "Gorne" its ordinary rows.
  bool DolnePozPrAutor = false;
  bool GornePozPrAutorWszystkie = false;
  bool DolnePozSP = false;
  bool GornePozSPWszystkie = false;
  // Actual costs in the ordinary rows of the return.
  bool GornePozSP() const { return !P && A && !DolnePozSP && GornePozSPWszystkie; }
  // Requires that no actual costs of author's rights belong in the lower rows. This keeps it from
  // holding together with the conditions of those rows, so one amount cannot land in both places.
  bool GornePozPrAutor() const { return !P && A && !DolnePozPrAutor && GornePozPrAutorWszystkie; }
};
TRodzajeKosztow RodzajeKosztow(const TCalcPodatnik* pOsoba) {
  const TCalcPodatnik::TRodzajeKosztow k = pOsoba->RodzajeKosztow();
  TRodzajeKosztow r;
  r.P = k.Procentowe;
  r.A = k.Faktyczne;
  // L has a meaning only beside P, so a limit reported without percentage costs is dropped here.
  r.L = r.P && k.PonadLimit;
  if (r.A) {
    r.DolnePozPrAutor = k.DolnePozPrAutor;
    r.GornePozPrAutorWszystkie = k.GornePozPrAutor;
    r.DolnePozSP = k.DolnePozSP;
    r.GornePozSPWszystkie = k.GornePozSP;
  }
  return r;
}

// The person of a 50% collector: under the column gate, with the forms
// feeding the return and at least one PIT-11 of any scope.
TCalcPodatnik* OsobaKosztow50(const TFormNode* pPole) {
  TCalcPodatnik* osoba = Osoba(pPole);
  return osoba && osoba->PIT11Exists() ? osoba : nullptr;
}

// A 50% row: the box summed over all the person's PIT-11 forms when the
// kinds allow it.
TSkladnik Koszty50(const TFormNode* pPole, bool (*pWarunek)(const TRodzajeKosztow&), const char* pSciezka) {
  TCalcPodatnik* osoba = OsobaKosztow50(pPole);
  // The person is tested first, because the kinds can be read only from an existing one. A refused
  // row still carries its label, but its empty amount makes Zbierz skip it.
  if (!osoba || !pWarunek(RodzajeKosztow(osoba))) return {OpisPIT11(), KwotaPola()};
  return {OpisPIT11(), Suma(PIT11(osoba), {pSciezka})};
}

// The 50% costs of employment (pPrAutor false) or author's rights: the
// person's limited share above the limit, the sum of the percentage costs
// within it, or the actual costs shown in the lower rows.
TSkladnik Koszty50Limitowane(const TFormNode* pPole, const char* pProcentowe, const char* pFaktyczne, bool pPrAutor) {
  TCalcPodatnik* osoba = OsobaKosztow50(pPole);
  if (!osoba) return {OpisPIT11(), KwotaPola()};
  const TRodzajeKosztow r = RodzajeKosztow(osoba);
  const std::vector<TFormNode*> pit11 = PIT11(osoba);
  KwotaPola kwota;
  if (r.P) {
    // The sum is needed even above the limit: only when the forms hold percentage costs is there
    // anything to take.
    const KwotaPola suma = Suma(pit11, {pProcentowe});
    if (suma) {
      // Forms with 30 000 and 25 000 of percentage costs give 55 000 while L is false. When L is
      // true the sum is set aside and the person's own limited amount is read, which is held
      // separately for author's rights and for employment.
      kwota = r.L ? Kwota(pPrAutor ? static_cast<TPFKwotowe*>(osoba->Koszty50ProcPrAutorKrajLimitowane)
                                   : static_cast<TPFKwotowe*>(osoba->Koszty50ProcSPKrajLimitowane))
                  : suma;
    }
  } else if (r.A && (pPrAutor ? r.DolnePozPrAutor : r.DolnePozSP)) {
    kwota = Suma(pit11, {pFaktyczne});
  }
  return {OpisPIT11(), kwota};
}

// Art. 13 pkt 2, 4, 6 or 8: the percentage costs of the forms concerning
// the point when all of them are of the percentage kind, the actual costs
// when all are actual; forms that mix the kinds give nothing.
KwotaPola KosztyPunktu(const std::vector<TFormNode*>& pPIT11, const char* pPunkt) {
  // Member paths of one part of the PIT-11. Typ and Rodzaj end with a dot because the point, or
  // the word for the cost kind, is appended to them.
  struct TCzesc {
    const char* Typ;
    const char* Rodzaj;
    const char* Przychod;
    const char* Procentowe;
    const char* Faktyczne;
  };
  static const TCzesc dzialOs{"DzialOs.RodzajDzialWykOs.", "DzialOs.RodzajStosKosztDzialOsKraj.",
                              "DzialOs.PrzychodDzialOsKraj", "DzialOs.KosztyDzialOsKraj",
                              "DzialOs.KosztyFaktyczneDzialOsKraj"};
  static const TCzesc czynSpol{"CzynSpol.RodzajCzynnSpol.", "CzynSpol.RodzajStosKosztCzynnSpolKraj.",
                               "CzynSpol.PrzychodCzynnSpolKraj", "CzynSpol.KosztyCzynnSpolKraj",
                               "CzynSpol.KosztyFaktyczneCzynnSpolKraj"};
  // Point 6 can be reported in either part of the PIT-11, so it alone is also looked up in
  // CzynSpol; points 2, 4 and 8 are read from DzialOs.
  const bool pkt6 = QLatin1String(pPunkt) == QLatin1String("Art13Pkt6");
  bool procZKosztami = false, faktZKosztami = false;
  bool procZDanymi = false, faktZDanymi = false, bezRodzajuZDanymi = false;
  KwotaPola sumaProc, sumaFakt;
  for (TFormNode* f : pPIT11) {
    for (const TCzesc* c : {&dzialOs, &czynSpol}) {
      if (c == &czynSpol && !pkt6) continue;
      if (!Zaznaczone(f, QLatin1String(c->Typ) + QLatin1String(pPunkt))) continue;
      // Data means revenue or costs of either kind. A form that names the point but has all three
      // boxes empty does not affect the decision.
      const bool dane = Wypelnione(f, c->Przychod) || Wypelnione(f, c->Procentowe) || Wypelnione(f, c->Faktyczne);
      if (Zaznaczone(f, QLatin1String(c->Rodzaj) + QLatin1String("Procentowe"))) {
        procZDanymi |= dane;
        procZKosztami |= Wypelnione(f, c->Procentowe);
        sumaProc = Tq2017::Suma(sumaProc, Kwota(NodeCast<TPFKwotowe>(f->FindMember(QLatin1String(c->Procentowe)))));
      } else if (Zaznaczone(f, QLatin1String(c->Rodzaj) + QLatin1String("Faktyczne"))) {
        faktZDanymi |= dane;
        faktZKosztami |= Wypelnione(f, c->Faktyczne);
        sumaFakt = Tq2017::Suma(sumaFakt, Kwota(NodeCast<TPFKwotowe>(f->FindMember(QLatin1String(c->Faktyczne)))));
      } else {
        // A form with data but no cost kind blocks both sums below, since its costs cannot be
        // assigned to either.
        bezRodzajuZDanymi |= dane;
      }
    }
  }
  // Revenue alone is enough for a form of the other kind to block the sum. One form with
  // percentage costs of 200 and another of the actual kind with revenue of 1000 but no costs give
  // no amount: the second sets faktZDanymi but not faktZKosztami, so both conditions fail.
  if (procZKosztami && !faktZDanymi && !bezRodzajuZDanymi) return sumaProc;
  if (faktZKosztami && !procZDanymi && !bezRodzajuZDanymi) return sumaFakt;
  return KwotaPola();
}

}  // namespace

// --- employment and pensions ------------------------------------------------------------------

void TPIT36PIT37_ppPrzychSPKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass()) return;
  // The 50% revenue joins the ordinary revenue here only when its actual costs belong in the
  // ordinary rows. TPIT36PIT37_ppPrzychSP50ProcKosztyKraj reads the same member under conditions
  // that exclude this one, so the revenue is counted once.
  Zbierz(this, {ZPIT11(this, {"SPKraj.PrzychodSP"}),
                Koszty50(this, [](const TRodzajeKosztow& r) { return r.GornePozSP(); },
                         "SPKraj.Przychod50ProcKosztySPKraj")});
}

void TPIT36PIT37_ppKosztySPKwKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  Zbierz(this, {ZPIT11(this, {"SPKraj.KosztUstawaSP"})});
}

void TPIT36PIT37_ppKosztySPKrajBilety::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  Zbierz(this, {ZPIT11(this, {"SPKraj.KosztBiletySP"})});
}

void TPIT36PIT37_PrzychEmer::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass()) return;
  // The person is taken without the ZasilaZeznanie condition because the two kinds of form differ:
  // pensions from a PIT-40A need it, as the second call of Osoba shows, while those from a PIT-11A
  // are taken without it.
  TCalcPodatnik* osoba = Osoba(this, false);
  std::vector<TSkladnik> skladniki;
  if (osoba) {
    if (Osoba(this) && osoba->PIT40AIstnieje()) {
      skladniki.push_back({OpisPIT40A(), Suma(PIT40A11A(osoba, true), {"PrzychodEmerytKraj"})});
    }
    if (osoba->PIT11AIstnieje()) {
      skladniki.push_back({OpisPIT11A(), Suma(PIT40A11A(osoba, false), {"PrzychodEmerytKraj"})});
    }
  }
  Zbierz(this, skladniki);
}

// --- personal activity under art. 13 ---------------------------------------------------------

void TPIT36PIT37_ppKrajPrzychDzialOsob::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass()) return;
  TCalcPodatnik* osoba = Osoba(this);
  // The two components cover separate parts of art. 13: the first sums the DzialOs revenue, the
  // second settles point 5 between PIT-11 and PIT-R. Without a person both are empty.
  Zbierz(this, {ZPIT11(this, {"DzialOs.PrzychodDzialOsKraj"}),
                {OpisPIT11LubPITR(), osoba ? PrzychodArt13Pkt5(osoba) : KwotaPola()}});
}

void TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt5KwKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  Zbierz(this, {ZPIT11(this, {"CzynSpol.KosztyCzynnSpolKraj"}, Rodzaj("CzynSpol.RodzajCzynnSpol.Art13Pkt5"))});
}

void TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt7KwKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // Points 7 and 9 read the same cost member, and only the kind marked on the PIT-11 tells them
  // apart. Without this condition the same costs would enter both boxes.
  Zbierz(this, {ZPIT11(this, {"DzialOs.KosztyDzialOsKraj"}, Rodzaj("DzialOs.RodzajDzialWykOs.Art13Pkt7"))});
}

void TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt9KwKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  Zbierz(this, {ZPIT11(this, {"DzialOs.KosztyDzialOsKraj"}, Rodzaj("DzialOs.RodzajDzialWykOs.Art13Pkt9"))});
}

void TPIT36PIT37_ZalDzialOsob::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  // The caption depends on the kind of the return, so it is set in every calculation and not only
  // in the value pass.
  SetCaption(DochodyDzialOsobCaption() + QStringLiteral("\r\n") + dochody::ZaliczkaCaption(PITSkala::JestPIT37(this)));
  Zbierz(this, {ZPIT11(this, {"DzialOs.ZaliczkaPobranaPrzezPlatnika", "CzynSpol.ZaliczkaPobranaPrzezPlatnika"})});
}

// --- rights and other sources ---------------------------------------------------------------

void TPIT36PIT37_ppKrajPrzychPrawa::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass()) return;
  // Built like the employment revenue: the 50% revenue is added only when its actual costs stay in
  // the ordinary rows. Otherwise TPIT36PIT37_ppKrajPrzychPrawa50ProcKoszty may take it.
  Zbierz(this, {ZPIT11(this, {"PrAutor.PrzychodPrAutorKraj"}),
                Koszty50(this, [](const TRodzajeKosztow& r) { return r.GornePozPrAutor(); },
                         "PrAutor.PrzychodZKoszt50ProcPrAutorKraj")});
}

// --- costs by kind -------------------------------------------------------------------------------

void TPIT36PIT37_ppPrzychSP50ProcKosztyKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // Without percentage or actual costs as the common kind of the forms, neither side of this
  // condition holds and the row stays empty.
  if (!InValuePass()) return;
  Zbierz(this, {Koszty50(this, [](const TRodzajeKosztow& r) { return r.P || (r.A && r.DolnePozSP); },
                         "SPKraj.Przychod50ProcKosztySPKraj")});
}

void TPIT36PIT37_ppKosztySP50ProcKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass()) return;
  Zbierz(this, {Koszty50Limitowane(this, "SPKraj.Koszty50ProcSPKraj", "SPKraj.KosztyFaktSPKraj", false)});
}

void TPIT36PIT37_ppKosztySPAutorskieKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass()) return;
  // Actual costs have two possible places. They come here when GornePozSP() holds, and through
  // Koszty50Limitowane into the 50% row when DolnePozSP does; the two conditions cannot hold
  // together.
  Zbierz(this, {Koszty50(this, [](const TRodzajeKosztow& r) { return r.GornePozSP(); }, "SPKraj.KosztyFaktSPKraj")});
}

void TPIT36PIT37_ppKrajPrzychPrawa50ProcKoszty::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass()) return;
  Zbierz(this, {Koszty50(this, [](const TRodzajeKosztow& r) { return r.P || (r.A && r.DolnePozPrAutor); },
                         "PrAutor.PrzychodZKoszt50ProcPrAutorKraj")});
}

void TPIT36PIT37_ppKrajKosztyPrawa50Proc::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass()) return;
  Zbierz(this, {Koszty50Limitowane(this, "PrAutor.Koszty50ProcPrAutorKraj", "PrAutor.KosztyFaktPrAutorKraj", true)});
}

void TPIT36PIT37_ppKrajKosztyPrawa::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass()) return;
  // The counterpart of the actual costs in the 50% row of author's rights: GornePozPrAutor()
  // requires DolnePozPrAutor to be false, so they enter one row at most.
  Zbierz(this, {Koszty50(this, [](const TRodzajeKosztow& r) { return r.GornePozPrAutor(); },
                         "PrAutor.KosztyFaktPrAutorKraj")});
}

void TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass()) return;
  std::vector<TSkladnik> skladniki;
  const std::vector<TFormNode*> pit11 = PIT11ZKrajowym(Osoba(this));
  // Each point is judged alone, so percentage costs for point 2 and actual costs for point 8 can
  // both be counted. Mixed kinds within one point empty only that point's component.
  for (const char* punkt : {"Art13Pkt2", "Art13Pkt4", "Art13Pkt6", "Art13Pkt8"}) {
    skladniki.push_back({OpisPIT11(), KosztyPunktu(pit11, punkt)});
  }
  Zbierz(this, skladniki);
}

void TPIT36PIT37_ZalPrawa::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  SetCaption(dochody::ZaliczkaCaption(PITSkala::JestPIT37(this)));
  Zbierz(this, {ZPIT11(this, {"PrAutor.ZaliczkaPrAutor"})});
}

void TPIT36PIT37_ppKrajPrzychInneZrodla::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  SetCaption(PITSkala::JestPIT37(this)
                 ? QStringLiteral("Przychody z kraju z innych źródeł, niewymienionych w wierszach powyższych")
                 : QStringLiteral("Przychody z kraju z innych źródeł, niewymienionych w wierszach powyższych i w "
                                  "podpolach powyższych\r\n(wybierz właściwe podpole)"));
  // The caption above must change with the kind of the return in every pass, so the test stands
  // after it.
  if (!InValuePass()) return;
  std::vector<TSkladnik> skladniki;
  // First the cash benefits of the PIT-11A forms.
  if (TCalcPodatnik* osoba = Osoba(this); osoba && osoba->PIT11AIstnieje()) {
    skladniki.push_back({OpisPIT11A(), Suma(PIT40A11A(osoba, false), {"PrzychodZasilekPieniezny"})});
  }
  skladniki.push_back(ZPIT11(this, {"NalSpoldzielnia.Przychod", "NalAreszt.Przychod",
                                                 "SwZFunduszow.Przychod", "UmowaAktywiz.Przychod",
                                                 "InneZrodla.PrzychodInneZrodlaKraj"}));
  // PIT-8C: the art. 20 revenue with the scholarship by the payer choice.
  if (TCalcPodatnik* osoba = Osoba(this)) {
    std::vector<TFormNode*> pit8c;
    if (osoba->PIT8CExists(&pit8c)) {
      // t8 is the art. 20 revenue, k the scholarship left after the exempt amount on the forms,
      // and w the total scholarship entered at the person.
      const KwotaPola t8 = Suma(pit8c, {"PIT8C_RazemPrzychodArt20Ust1"});
      const KwotaPola k = Suma(pit8c, {"PIT8C_Stypendium.PIT8C_KwStypendiumPoOdliczKwWolnej"});
      const bool jeden = Zaznaczone(osoba, QStringLiteral("IloscPlatnikowStypendiumArt21Ust1Pkt40b.JedenPlatnik"));
      const bool kilku = Zaznaczone(osoba, QStringLiteral("IloscPlatnikowStypendiumArt21Ust1Pkt40b.KilkuPlatnikow"));
      const KwotaPola w = Kwota(NodeCast<TPFKwotowe>(osoba->LacznaKwWyplStypendiumArt21Ust1Pkt40b));
      KwotaPola kwota;
      // The person's returns decide, with PIT-36 asked first. With t8 = 1000, k = 300 and w = 700,
      // a PIT-36 gets 1300 for one payer, 1700 for several and 1000 with no choice made. A PIT-37
      // leaves t8 out and gets 300, 700 or no amount.
      if (osoba->PIT36Istnieje()) {
        kwota = jeden ? Tq2017::Suma(t8, k) : kilku ? Tq2017::Suma(t8, w) : t8;
      } else if (osoba->PIT37Istnieje()) {
        kwota = jeden ? k : kilku ? w : KwotaPola();
      }
      skladniki.push_back({OpisPIT8C(), kwota});
    }
  }
  Zbierz(this, skladniki);
}

void TPIT36PIT37_ppKrajKosztyInneZrodla::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  QString caption = QStringLiteral("Koszty uzyskania przychodów z kraju z innych źródeł, niewymienionych w wierszach "
                                   "powyższych");
  // The request to pick a sub-box is added only on a return that is not a PIT-37.
  if (!PITSkala::JestPIT37(this)) caption += QStringLiteral("\r\n(wybierz właściwe podpole)");
  SetCaption(caption);
  Zbierz(this, {ZPIT11(this, {"UmowaAktywiz.KosztyUzyskaniaPrzychodu"})});
}

void TPIT36PIT37_ZalInneZrodla::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  SetCaption(dochody::ZaliczkaCaption(PITSkala::JestPIT37(this)));
  if (!InValuePass()) return;
  std::vector<TSkladnik> skladniki;
  TCalcPodatnik* osoba = Osoba(this);
  // The advances follow the sources of TPIT36PIT37_ppKrajPrzychInneZrodla: PIT-11A, the same five
  // parts of the PIT-11, then PIT-8C. A source added to the revenue normally needs its advance
  // here.
  if (osoba && osoba->PIT11AIstnieje()) {
    skladniki.push_back({OpisPIT11A(), Suma(PIT40A11A(osoba, false), {"ZaliczkaZasilekPieniezny"})});
  }
  skladniki.push_back(ZPIT11(this, {"NalSpoldzielnia.ZaliczkaPobranaPrzezPlatnika", "NalAreszt.ZaliczkaPobranaPrzezPlatnika",
                                    "SwZFunduszow.ZaliczkaPobranaPrzezPlatnika",
                                    "UmowaAktywiz.ZaliczkaPobranaPrzezPlatnika",
                                    "InneZrodla.ZaliczkaPobranaPrzezPlatnika"}));
  std::vector<TFormNode*> pit8c;
  if (osoba && osoba->PIT8CExists(&pit8c)) {
    skladniki.push_back({OpisPIT8C(), Suma(pit8c, {"PIT8C_Stypendium.PIT8C_StypendiumZalPobranaPrzezPlatnika"})});
  }
  Zbierz(this, skladniki);
}

// --- additions to the tax ---------------------------------------------------------------------

void TPIT36PIT37_DoliczeniaDoPodatku::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass()) return;
  // This box goes by the owner of the return instead of a column, so the persons are gathered here
  // and Osoba() is not used.
  auto* skala = GetContextClass<TPITSkala>();
  TZestawFormularzy* zestaw = GetContextClass<TZestawFormularzy>();
  std::vector<TSkladnik> skladniki;
  if (skala && zestaw && zestaw->Podatnicy) {
    const TEnumRodzajRozliczenia rodzaj = zestaw->_RodzajRozliczenia();
    TCalcPodatnik* wlasciciel = zestaw->Podatnicy->GetPodatnik(skala->KogoDane());
    std::vector<TCalcPodatnik*> osoby;
    if (wlasciciel) osoby.push_back(wlasciciel);
    // The spouse's forms count only in a joint settlement; when settling separately the list holds
    // the owner alone.
    if (wlasciciel && rodzaj == rroMalzonkowRazem && wlasciciel->MalzonekPodatnika()) {
      osoby.push_back(wlasciciel->MalzonekPodatnika());
    }
    const bool zSlowem = rodzaj == rroMalzonkowRazem || rodzaj == rroMalzonkowOsobno;
    // The owner's state decides for both persons: if it fails, the spouse's forms add nothing
    // either.
    const bool zasila = wlasciciel && wlasciciel->Check1() && (wlasciciel->PIT36Istnieje() || wlasciciel->PIT37Istnieje());
    // All PIT-40A components are added before the PIT-11A ones, each time with the owner first.
    for (bool jakoPIT40A : {true, false}) {
      for (TCalcPodatnik* o : osoby) {
        const bool jest = jakoPIT40A ? o->PIT40AIstnieje() : o->PIT11AIstnieje();
        if (!zasila || !jest) continue;
        const QString slowo = zSlowem ? PITSkala::OsobaDopelniacz(o->GetKogoDane() == skala->KogoDane()) : QString();
        // Outside the two married settlements the word is empty, and trimming removes the space
        // left at the end of the label.
        const QString opis = QString((jakoPIT40A ? OpisPIT40A() : OpisPIT11A()) + QLatin1Char(' ') + slowo).trimmed();
        skladniki.push_back({opis, Suma(PIT40A11A(o, jakoPIT40A), {"ZwrotSkladkaZdrowotna"})});
      }
    }
  }
  Zbierz(this, skladniki);
}

// --- art. 13 counts preselected from PIT-11 and checked against it ------------------------------

namespace {

// The PIT-11 forms with data of the count's point and their own counts.
struct TIloscZPIT11 {
  // Must be true for the two flags below to be used. Kilka and Jeden can both be true when the
  // forms differ.
  bool Wypelniona = false;  // some relevant PIT-11 has its count filled
  bool Kilka = false;
  bool Jeden = false;
};
TIloscZPIT11 IloscZPIT11(const TFormNode* pPole, int pPunkt) {
  TIloscZPIT11 w;
  // Point 5 is reported in the CzynSpol part of the PIT-11 and the other points in DzialOs. For
  // pPunkt = 7 the kind becomes "DzialOs.RodzajDzialWykOs.Art13Pkt7".
  const bool pkt5 = pPunkt == 5;
  const char* przychod = pkt5 ? "CzynSpol.PrzychodCzynnSpolKraj" : "DzialOs.PrzychodDzialOsKraj";
  const char* koszty = pkt5 ? "CzynSpol.KosztyCzynnSpolKraj" : "DzialOs.KosztyDzialOsKraj";
  const QString rodzaj = pkt5 ? QStringLiteral("CzynSpol.RodzajCzynnSpol.Art13Pkt5")
                              : QStringLiteral("DzialOs.RodzajDzialWykOs.Art13Pkt%1").arg(pPunkt);
  const QString ilosc =
      pkt5 ? QStringLiteral("CzynSpol.IloscStosPrawCzynnSpolKraj") : QStringLiteral("DzialOs.IloscStosPrawDzialOsKraj");
  for (TFormNode* f : PIT11ZKrajowym(Osoba(pPole))) {
    // A form counts only with revenue or costs in that part and with the point marked; a count on
    // an otherwise empty form is ignored.
    if (!(Wypelnione(f, przychod) || Wypelnione(f, koszty)) || !Zaznaczone(f, rodzaj)) continue;
    auto* wybor = NodeCast<TIloscStosPrawnych>(f->FindMember(ilosc));
    if (!wybor || wybor->Empty()) continue;
    w.Wypelniona = true;
    w.Kilka |= wybor->Kilka->GetValue();
    w.Jeden |= wybor->Jeden->GetValue();
  }
  return w;
}

// Tells a "several" entered by the user from one set by the preselection; only the former stands
// against forms that say "one".
bool WpisanyKilka(TDochodyIloscPodm* p) {
  return p->ZKilkuStosunkowPrawnych->GetValue() &&
         Wpisany(p, {p->ZJednegoStosunkuPrawnego, p->ZKilkuStosunkowPrawnych});
}

void WybierzIloscPodm(TDochodyIloscPodm* p, int pPunkt) {
  if (!p->InValuePass()) return;
  const TIloscZPIT11 w = IloscZPIT11(p, pPunkt);
  if (!w.Wypelniona) return;
  // Follows the same order as WybierzIloscSP: "several" on one form outranks "one" on another, and
  // a locked choice is not moved to "several".
  if (w.Kilka) {
    if (!p->DeepShortLock()) Wybierz(p, p->ZKilkuStosunkowPrawnych);
  } else if (w.Jeden) {
    if (!WpisanyKilka(p) && !(p->DeepShortLock() && p->Empty())) Wybierz(p, p->ZJednegoStosunkuPrawnego);
  }
}

// The return's own costs of the point are filled (domestic, on PIT-36 also
// foreign) while the count is empty, with the full check.
bool WlasneKosztyPunktu(TDochodyIloscPodm* p, TPFKwotowe* pKraj, TPFKwotowe* pZagr) {
  if (!p->CheckAllErrors() || !p->Empty()) return false;
  return !pKraj->Empty() || (!PITSkala::JestPIT37(p) && !pZagr->Empty());
}

// The texts are given by position in the tables below, so the order of these fields must stay.
// Konflikt goes out with errHigh, the other two with errLow.
struct TTekstyIlosci {
  const char* Konflikt;
  const char* BrakKilku;
  const char* BrakJednego;
};

void SprawdzIloscPodm(TDochodyIloscPodm* p, int pPunkt, bool pWlasneKoszty, const TTekstyIlosci& t) {
  const TIloscZPIT11 w = IloscZPIT11(p, pPunkt);
  if (!w.Wypelniona) return;
  const bool pelne = p->CheckAllErrors();
  auto msg = [](const char* pTekst) { return TUserMsg{QString::fromUtf8(pTekst), QString()}; };
  if (w.Kilka) {
    // An unlocked choice has been set by WybierzIloscPodm already, so only a locked one can still
    // differ from the forms.
    if (p->ZKilkuStosunkowPrawnych->GetValue() || !p->DeepShortLock()) return;
    if (p->ZJednegoStosunkuPrawnego->GetValue()) {
      p->AddErr(errHigh, msg(t.Konflikt));
    } else if (pelne && p->Empty()) {
      // Point 7 asks here only when its own costs are filled; point 9 when
      // they are not (then no other message asks for the count).
      if (pPunkt == 7 ? pWlasneKoszty : !pWlasneKoszty) p->AddErr(errLow, msg(t.BrakKilku));
    }
  } else if (w.Jeden && !p->ZJednegoStosunkuPrawnego->GetValue() && pelne && !WpisanyKilka(p) &&
             p->DeepShortLock() && p->Empty() && !pWlasneKoszty) {
    p->AddErr(errLow, msg(t.BrakJednego));
  }
}

const TTekstyIlosci kTekstyPkt5{
    "Wskazano, że koszty w ramach źrodła z art. 13 pkt 5 ustawy uzyskano z tytułu \"jednego\" stosunku prawnego, a "
    "przynajmniej na jednym PIT-11 z wykazaną kwotą przychodu lub/i kosztów z tego źródła określono \"kilka\".",
    "Nie określono ilości stosunków prawnych w ramach źródła z art. 13 pkt 5 ustawy a przynajmniej na jednym PIT-11 z "
    "wykazaną kwotą przychodu lub/i kosztów z tego źródła określono \"kilka\".",
    "Nie określono ilości stosunków prawnych w ramach źródła z art. 13 pkt 5 ustawy a przynajmniej na jednym PIT-11 z "
    "wykazaną kwotą przychodu lub/i kosztów z tego źródła określono \"jeden\"."};
const TTekstyIlosci kTekstyPkt7{
    "Wskazano, że koszty w ramach źródła z art. 13 pkt 7 ustawy uzyskano z tytułu \"jednego\" stosunku prawnego, a "
    "przynajmniej na jednym PIT-11 z wykazaną kwotą przychodu lub/i kosztów z tego źródła określono \"kilka\".",
    "Nie określono ilości stosunków prawnych w ramach źródła z art. 13 pkt 7 ustawy a przynajmniej na jednym PIT-11 z "
    "wykazaną kwotą przychodu lub/i kosztów z tego źródła określono \"kilka\".",
    "Nie określono ilości stosunków prawnych w ramach źródła z art. 13 pkt 7 ustawy a przynajmniej na jednym PIT-11 z "
    "wykazaną kwotą przychodu lub/i kosztów z tego źródła określono \"jeden\"."};
const TTekstyIlosci kTekstyPkt9{
    "Wskazano, że koszty w ramach źródła z art. 13 pkt 9 ustawy uzyskano z tytułu \"jednego\" stosunku prawnego, a "
    "przynajmniej na jednym PIT-11 z wykazaną kwotą przychodu lub/i kosztów z tego źródła określono \"kilka\".",
    "Nie określono ilości stosunków prawnych w ramach źródła z art. 13 pkt 9 ustawy a przynajmniej na jednym PIT-11 z "
    "wykazaną kwotą przychodu lub/i kosztów z tego źródła określono \"kilka\".",
    "Nie określono ilości stosunków prawnych w ramach źródła z art. 13 pkt 9 ustawy a przynajmniej na jednym PIT-11 z "
    "wykazaną kwotą przychodu lub/i kosztów z tego źródła określono \"jeden\"."};

}  // namespace

void TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt5IloscPodm::DoCalculate() {
  TDochodyIloscPodm::DoCalculate();
  WybierzIloscPodm(this, 5);
}
void TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt5IloscPodm::DoCheck() {
  TDochodyIloscPodm::DoCheck();
  // The cost boxes of the point are reached through the parent group; under another parent the
  // check is left out, as there are no costs to compare with.
  auto* g = NodeCast<TPIT36_ppKosztyDzialOsob_Art13Pkt5>(Parent());
  if (!g) return;
  // Point 5 asks for a missing count here only when no own costs ask for it.
  SprawdzIloscPodm(this, 5,
                   WlasneKosztyPunktu(this, g->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5KwKraj,
                                      g->PIT36_ppKosztyDzialOsob_Art13Pkt5KwZagr),
                   kTekstyPkt5);
}

void TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt7IloscPodm::DoCalculate() {
  TDochodyIloscPodm::DoCalculate();
  WybierzIloscPodm(this, 7);
}
void TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt7IloscPodm::DoCheck() {
  TDochodyIloscPodm::DoCheck();
  auto* g = NodeCast<TPIT36_ppKosztyDzialOsob_Art13Pkt7>(Parent());
  if (!g) return;
  // The own costs work the other way round for point 7: they are what calls up the message about
  // several relationships, whereas for points 5 and 9 they suppress it.
  SprawdzIloscPodm(this, 7,
                   WlasneKosztyPunktu(this, g->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt7KwKraj,
                                      g->PIT36_ppKosztyDzialOsob_Art13Pkt7KwZagr),
                   kTekstyPkt7);
}

void TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt9IloscPodm::DoCalculate() {
  TDochodyIloscPodm::DoCalculate();
  WybierzIloscPodm(this, 9);
}
void TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt9IloscPodm::DoCheck() {
  TDochodyIloscPodm::DoCheck();
  auto* g = NodeCast<TPIT36_ppKosztyDzialOsob_Art13Pkt9>(Parent());
  if (!g) return;
  SprawdzIloscPodm(this, 9,
                   WlasneKosztyPunktu(this, g->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt9KwKraj,
                                      g->PIT36_ppKosztyDzialOsob_Art13Pkt9KwZagr),
                   kTekstyPkt9);
}

// --- advance checks ---------------------------------------------------------------------------------

namespace {
// A revenue box or one of its parts holds an amount (a total whose rule is
// not there yet still shows its parts).
bool MaPrzychod(TFormNode* pPrzychod) {
  if (!pPrzychod) return false;
  if (!pPrzychod->Empty()) return true;
  // Looks one level down and only at amount boxes; parts nested deeper are not seen.
  for (int i = 0; i < pPrzychod->ChildCount(); ++i) {
    if (auto* czesc = NodeCast<TPFKwotowe>(pPrzychod->GetChilds(i)); czesc && !czesc->Empty()) return true;
  }
  return false;
}

void SprawdzZaliczke(TPoleFormularza* pZaliczka, bool pPrzychod, const QString& pSlowo) {
  // Speaks up only in the full check, when the advance is blank and there is revenue. An entered 0
  // is the user's answer that no advance was taken, as the message explains.
  if (!pZaliczka->CheckAllErrors() || !pZaliczka->Empty() || !pPrzychod) return;
  pZaliczka->AddErr(errLow,
                    TUserMsg{QStringLiteral("Podano przychód, a nie podano kwoty %s. Jeśli %s nie było, wpisz 0."),
                             QString()},
                    {pSlowo, pSlowo});
}
}  // namespace

void TPIT36PIT37_ZalDzialOsob::DoCheck() {
  TKwotaCNieujemna::DoCheck();
  auto* s = NodeCast<TPIT36PIT37_DzialOsob>(Parent());
  if (s) SprawdzZaliczke(this, MaPrzychod(s->PIT36PIT37_PrzychDzialOsob), dochody::SlowoZaliczki(this));
}

void TPIT36PIT37_ZalPrawa::DoCheck() {
  TKwotaCNieujemna::DoCheck();
  auto* s = NodeCast<TPIT36PIT37_Prawa>(Parent());
  if (s) {
    // Both revenues of the section share one advance box, so either of them is enough to ask for
    // it.
    SprawdzZaliczke(this,
                    MaPrzychod(s->PIT36PIT37_PrzychPrawa) || MaPrzychod(s->PIT36PIT37_PrzychPrawa50ProcKoszty),
                    dochody::SlowoZaliczki(this));
  }
}

void TPIT36PIT37_ZalInneZrodla::DoCheck() {
  TKwotaCNieujemna::DoCheck();
  auto* s = NodeCast<TPIT36PIT37_InneZrodla>(Parent());
  // Asked only on a PIT-37, so the wording is fixed here instead of coming from SlowoZaliczki.
  if (s && PITSkala::JestPIT37(this)) {
    SprawdzZaliczke(this, MaPrzychod(s->PIT36PIT37_PrzychInneZrodla),
                    QStringLiteral("zaliczki pobranej przez płatnika"));
  }
}
