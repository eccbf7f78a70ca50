#include "forms/pit36/TPITSkala_Kolektory.h"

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
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;

namespace kolektory {

QString OpisPIT11() { return QStringLiteral("Dane z PIT-11"); }
QString OpisPIT11A() { return QStringLiteral("Dane z PIT-11A"); }
QString OpisPIT40A() { return QStringLiteral("Dane z PIT-40A"); }
QString OpisPIT8C() { return QStringLiteral("Dane z PIT-8C"); }
QString OpisPIT11LubPITR() { return QStringLiteral("Dane z PIT-11 lub/i PIT/R"); }

namespace {

TZestawFormularzy* Zestaw(const TFormNode* pPole) { return pPole->GetContextClass<TZestawFormularzy>(); }

bool ZasilaZeznanie(const TCalcPodatnik* pOsoba) {
  return pOsoba->Check1() && (pOsoba->PIT36Istnieje() || pOsoba->PIT37Istnieje());
}

std::vector<TFormNode*> PIT11(const TCalcPodatnik* pOsoba) {
  std::vector<TFormNode*> formy;
  pOsoba->PIT11Exists(&formy);
  return formy;
}

}  // namespace

TCalcPodatnik* Osoba(const TFormNode* pPole, bool pZasila) {
  auto* kolumna = pPole->GetContextClass<TFormulKogoData>();
  TZestawFormularzy* zestaw = Zestaw(pPole);
  if (!kolumna || !zestaw || !zestaw->Podatnicy) return nullptr;
  if (!kolumna->PodatnikOnForm() && zestaw->_RodzajRozliczenia() != rroMalzonkowRazem) return nullptr;
  TCalcPodatnik* osoba = zestaw->Podatnicy->GetPodatnik(kolumna->GetKogoDane());
  if (!osoba || (pZasila && !ZasilaZeznanie(osoba))) return nullptr;
  return osoba;
}

std::vector<TFormNode*> PIT11ZKrajowym(const TCalcPodatnik* pOsoba) {
  if (!pOsoba || !pOsoba->PIT11Istnieje()) return {};
  return PIT11(pOsoba);
}

std::vector<TFormNode*> PIT40A11A(const TCalcPodatnik* pOsoba, bool pJakoPIT40A) {
  std::vector<TFormNode*> wszystkie;
  std::vector<TFormNode*> formy;
  if (!pOsoba) return formy;
  pOsoba->PIT40A11AExists(&wszystkie);
  for (TFormNode* f : wszystkie) {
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
    if (pWarunek && !pWarunek(f)) continue;
    for (const char* sciezka : pSciezki) {
      suma = Tq2017::Suma(suma, Kwota(dynamic_cast<TPFKwotowe*>(f->FindMember(QLatin1String(sciezka)))));
    }
  }
  return suma;
}

void Zbierz(TPoleFormularza* pPole, const std::vector<TSkladnik>& pSkladniki) {
  if (!pPole->InValuePass()) return;
  pPole->Sumator()->ClearCalculated(pPole, pPole->ID());
  for (const TSkladnik& s : pSkladniki) {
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
  if (pOpcja->GetValue()) return;
  const bool wynik = pWybor->IsResultField();
  pOpcja->SetValue(true);
  pWybor->SetIsResultField(wynik);
}

TWyboryKosztowSP Wybory(const TFormNode* pPole) {
  auto* kolumna = pPole->GetContextClass<TDochodyStosunekPracy>();
  return kolumna ? kolumna->WyboryKosztowSP() : TWyboryKosztowSP{};
}

}  // namespace

void WybierzIloscSP(TPIT36PIT37_ppKosztySPIloscSP* p) {
  if (!p->InValuePass()) return;
  const std::vector<TFormNode*> pit11 = PIT11ZKrajowym(Osoba(p));
  if (!p->PIT11ZIlosciaSP(pit11)) return;
  if (p->PIT11ZWielomaSP(pit11)) {
    if (!p->DeepShortLock()) Wybierz(p, p->ZWieluSP);
  } else if (p->PIT11ZJednymSP(pit11)) {
    const bool wieluWpisane = p->ZWieluSP->GetValue() && Wpisany(p, {p->ZJednegoSP, p->ZWieluSP});
    if (!wieluWpisane && !(p->DeepShortLock() && p->Empty())) Wybierz(p, p->ZJednegoSP);
  }
}

void WybierzDojazd(TPIT36PIT37_ppKosztySPInfoDojazd* p) {
  if (!p->InValuePass()) return;
  const TWyboryKosztowSP w = Wybory(p);
  if (!w.Ilosc || !w.Dodatek || Wpisany(p) || Wpisany(w.Dodatek)) return;
  const std::vector<TFormNode*> pit11 = PIT11ZKrajowym(Osoba(p));
  if (!w.Ilosc->PIT11ZIlosciaSP(pit11)) return;
  if (p->PIT11ZDojazdem(pit11)) {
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
  if (!p->PIT11ZWyboremDodatku(pit11)) return;
  if (p->PIT11ZDodatkiemZaRozlake(pit11)) {
    Wybierz(p, p->BylWyplDodatekZaRozlake);
  } else if (p->PIT11BezDodatku(pit11)) {
    Wybierz(p, p->NieBylWyplDodatekZaRozlake);
  }
}

void SprawdzIloscSP(TPIT36PIT37_ppKosztySPIloscSP* p) {
  const std::vector<TFormNode*> pit11 = PIT11ZKrajowym(Osoba(p));
  if (!p->PIT11ZIlosciaSP(pit11)) return;
  auto* kolumna = p->GetContextClass<TDochodyStosunekPracy>();
  if (!kolumna) return;
  const bool pelne = p->CheckAllErrors();
  // The return's own costs ask for the choice already.
  const bool wlasneKoszty = pelne && p->Empty() && !kolumna->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPKw->Empty();
  auto msg = [](const char* pTekst) { return TUserMsg{QString::fromUtf8(pTekst), QString()}; };
  if (p->PIT11ZWielomaSP(pit11)) {
    if (p->ZWieluSP->GetValue() || !p->DeepShortLock()) return;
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
  return [pOpcja](TFormNode* f) { return Zaznaczone(f, QLatin1String(pOpcja)); };
}

bool Wypelnione(TFormNode* pForm, const char* pSciezka) {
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
    if (!Wypelnione(f, "CzynSpol.PrzychodCzynnSpolKraj")) continue;
    ++zPrzychodem;
    if (!Zaznaczone(f, QStringLiteral("CzynSpol.CzynSpolPITRIstnieje"))) bezPITR = true;
  }
  if (pitr.size() == 1) {
    if (zPrzychodem > 0) return bezPITR ? KwotaPola() : Suma(pit11, {"CzynSpol.PrzychodCzynnSpolKraj"});
    std::vector<TFormNode*> glowne;
    if (!pOsoba->PITRGlownyExists(&glowne)) return KwotaPola();
    return Suma(glowne, {"RazemKwPoOdliczKwWolnychKraj"});
  }
  if (pitr.empty() && zPrzychodem == 1) return Suma(pit11, {"CzynSpol.PrzychodCzynnSpolKraj"});
  return KwotaPola();
}

}  // namespace

// --- employment and pensions ------------------------------------------------------------------

void TPIT36PIT37_ppPrzychSPKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  Zbierz(this, {ZPIT11(this, {"SPKraj.PrzychodSP"})});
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
  Zbierz(this, {ZPIT11(this, {"DzialOs.PrzychodDzialOsKraj"}),
                {OpisPIT11LubPITR(), osoba ? PrzychodArt13Pkt5(osoba) : KwotaPola()}});
}

void TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt5KwKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  Zbierz(this, {ZPIT11(this, {"CzynSpol.KosztyCzynnSpolKraj"}, Rodzaj("CzynSpol.RodzajCzynnSpol.Art13Pkt5"))});
}

void TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt7KwKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  Zbierz(this, {ZPIT11(this, {"DzialOs.KosztyDzialOsKraj"}, Rodzaj("DzialOs.RodzajDzialWykOs.Art13Pkt7"))});
}

void TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt9KwKraj::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  Zbierz(this, {ZPIT11(this, {"DzialOs.KosztyDzialOsKraj"}, Rodzaj("DzialOs.RodzajDzialWykOs.Art13Pkt9"))});
}

void TPIT36PIT37_ZalDzialOsob::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  SetCaption(DochodyDzialOsobCaption() + QStringLiteral("\r\n") + dochody::ZaliczkaCaption(PITSkala::JestPIT37(this)));
  Zbierz(this, {ZPIT11(this, {"DzialOs.ZaliczkaPobranaPrzezPlatnika", "CzynSpol.ZaliczkaPobranaPrzezPlatnika"})});
}

// --- rights and other sources ---------------------------------------------------------------

void TPIT36PIT37_ppKrajPrzychPrawa::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  Zbierz(this, {ZPIT11(this, {"PrAutor.PrzychodPrAutorKraj"})});
}

void TPIT36PIT37_ZalPrawa::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  SetCaption(dochody::ZaliczkaCaption(PITSkala::JestPIT37(this)));
  Zbierz(this, {ZPIT11(this, {"PrAutor.ZaliczkaPrAutor"})});
}

void TPIT36PIT37_ppKrajPrzychInneZrodla::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass()) return;
  std::vector<TSkladnik> skladniki{ZPIT11(this, {"NalSpoldzielnia.Przychod", "NalAreszt.Przychod",
                                                 "SwZFunduszow.Przychod", "UmowaAktywiz.Przychod",
                                                 "InneZrodla.PrzychodInneZrodlaKraj"})};
  // PIT-8C: the art. 20 revenue with the scholarship by the payer choice.
  if (TCalcPodatnik* osoba = Osoba(this)) {
    std::vector<TFormNode*> pit8c;
    if (osoba->PIT8CExists(&pit8c)) {
      const KwotaPola t8 = Suma(pit8c, {"PIT8C_RazemPrzychodArt20Ust1"});
      const KwotaPola k = Suma(pit8c, {"PIT8C_Stypendium.PIT8C_KwStypendiumPoOdliczKwWolnej"});
      const bool jeden = Zaznaczone(osoba, QStringLiteral("IloscPlatnikowStypendiumArt21Ust1Pkt40b.JedenPlatnik"));
      const bool kilku = Zaznaczone(osoba, QStringLiteral("IloscPlatnikowStypendiumArt21Ust1Pkt40b.KilkuPlatnikow"));
      const KwotaPola w = Kwota(dynamic_cast<TPFKwotowe*>(osoba->LacznaKwWyplStypendiumArt21Ust1Pkt40b));
      KwotaPola kwota;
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
  QString caption = QString::fromUtf8("Koszty uzyskania przychodów z kraju z innych źródeł, niewymienionych w wierszach "
                                      "powyższych");
  if (!PITSkala::JestPIT37(this)) caption += QString::fromUtf8("\r\n(wybierz właściwe podpole)");
  SetCaption(caption);
  Zbierz(this, {ZPIT11(this, {"UmowaAktywiz.KosztyUzyskaniaPrzychodu"})});
}

void TPIT36PIT37_ZalInneZrodla::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  SetCaption(dochody::ZaliczkaCaption(PITSkala::JestPIT37(this)));
  if (!InValuePass()) return;
  std::vector<TSkladnik> skladniki;
  TCalcPodatnik* osoba = Osoba(this);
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
  auto* skala = GetContextClass<TPITSkala>();
  TZestawFormularzy* zestaw = GetContextClass<TZestawFormularzy>();
  std::vector<TSkladnik> skladniki;
  if (skala && zestaw && zestaw->Podatnicy) {
    const TEnumRodzajRozliczenia rodzaj = zestaw->_RodzajRozliczenia();
    TCalcPodatnik* wlasciciel = zestaw->Podatnicy->GetPodatnik(skala->KogoDane());
    std::vector<TCalcPodatnik*> osoby;
    if (wlasciciel) osoby.push_back(wlasciciel);
    if (wlasciciel && rodzaj == rroMalzonkowRazem && wlasciciel->MalzonekPodatnika()) {
      osoby.push_back(wlasciciel->MalzonekPodatnika());
    }
    const bool zSlowem = rodzaj == rroMalzonkowRazem || rodzaj == rroMalzonkowOsobno;
    const bool zasila = wlasciciel && wlasciciel->Check1() && (wlasciciel->PIT36Istnieje() || wlasciciel->PIT37Istnieje());
    for (bool jakoPIT40A : {true, false}) {
      for (TCalcPodatnik* o : osoby) {
        const bool jest = jakoPIT40A ? o->PIT40AIstnieje() : o->PIT11AIstnieje();
        if (!zasila || !jest) continue;
        const QString slowo = zSlowem ? PITSkala::OsobaDopelniacz(o->GetKogoDane() == skala->KogoDane()) : QString();
        const QString opis = QString((jakoPIT40A ? OpisPIT40A() : OpisPIT11A()) + QLatin1Char(' ') + slowo).trimmed();
        skladniki.push_back({opis, Suma(PIT40A11A(o, jakoPIT40A), {"ZwrotSkladkaZdrowotna"})});
      }
    }
  }
  Zbierz(this, skladniki);
}
