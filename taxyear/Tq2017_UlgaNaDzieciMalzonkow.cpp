/*
 * Splits the child relief between the taxpayer and the spouse when the shared field of the set is
 * calculated. DoCalculate picks the memory of found boxes and runs one TRozdzial, which sums the
 * joint amounts, chooses who computes what from the settlement kind and the ticked options, and
 * plans an amount for each target. The plan is written at the end, in the value pass, and totals
 * are read from the plan first, so they must be planned after the amounts they add up. Two further
 * nodes keep the calculation method and the half-split switch of separately settling spouses in
 * step.
 */
#include "taxyear/Tq2017_UlgaNaDzieciMalzonkow.h"

#include "engine/TEnumItem.h"
#include "engine/TPFData.h"
#include "engine/TPFEnum.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFTekst.h"
#include "engine/TPoleFormularza.h"
#include "engine/uMRVarithmetic.h"
#include "taxyear/ICzyWykonacObliczenia.h"
#include "taxyear/Tq2017_FormyZestawu.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

using namespace Tq2017;
using Tq2017::FormyZestawu::Formy;
using Tq2017::FormyZestawu::Klasy;
using Tq2017::FormyZestawu::MaPITO;
using Tq2017::FormyZestawu::PITyO;

namespace {

constexpr int kRok = 2017;
constexpr int kBloki = 6;

TUserMsg Tekst(const char* pTekst) { return TUserMsg{QString::fromUtf8(pTekst), QString()}; }

const char* const kBrakWarunku =
    "Nie zaznaczono kwadratu w poz. %s, program przyjął, że spełnione jest kryterium dochodowe warunkujące prawo do "
    "ulgi w przypadku wychowywania jednego dziecka.";
const char* const kPonadLimitRodzicow =
    "Ponieważ kwota dochodów rodziców/opiekunów wykazana na PIT i pomniejszona o składki ZUS przekracza limit %s "
    "złodliczenie ulgi na dziecko nie przysługuje.";
const char* const kPonadLimitOsoby =
    "Ponieważ kwota dochodów wykazana na PIT i pomniejszona o składki ZUS przekracza limit %s zł odliczenie ulgi na "
    "dziecko nie przysługuje.";
const char* const kPonadLimitSamotnie =
    "Ponieważ kwota dochodów osoby samotnie wychowującej dziecko wykazana na PIT i pomniejszona o składki ZUS "
    "przekracza limit %s zł odliczenie ulgi na dziecko nie przysługuje.";
const char* const kNiezgodnePolowy =
    "Aby program mógł poprawnie obliczyć kwotę przysługującej ulgi na dzieci w sekcji(-ach), dla której(-ych) dane "
    "dziecka na PIT/O podatnika i małżonka są takie same dane w poz. %s  na PIT/O nr 1 podatnika i małżonka muszą być "
    "zgodne. Popraw wprowadzone dane.";
const char* const kCzescWspolna =
    "W ramach wspólnej kwoty ulgi w kwocie %f zł os. fizycznej przypisano %f zł. Ponieważ drugi z małżonków oblicza "
    "ulgę samodzielnie należy pilnować aby nie odliczył on większej kwoty niż kwota pozostała do odliczenia z części "
    "wspólnej na to dziecko.";

// --- the annex by member path ------------------------------------------------------------------

// The boxes a distribution run reaches by member path, found once per shape
// of the tree: a run walks the same paths in every child block again and
// again, and the set's node runs many times in a recalculation. The paths
// are string literals, told apart by their address; a box is kept as the
// kind it is asked for. Only the search is remembered: every value is still
// read through the box, so the engine records the links as before.
struct TPamiecUkladu {
  // The kind is part of the key because the box is stored as a bare void pointer: casting it back
  // is valid just for the type it was stored as.
  struct Klucz {
    const void* Wezel;
    const void* Sciezka;
    const void* Rodzaj;
    bool operator==(const Klucz&) const = default;
  };
  struct Skrot {
    std::size_t operator()(const Klucz& k) const {
      const auto a = reinterpret_cast<std::uintptr_t>(k.Wezel);
      const auto b = reinterpret_cast<std::uintptr_t>(k.Sciezka);
      const auto c = reinterpret_cast<std::uintptr_t>(k.Rodzaj);
      // Equality compares the full pointers, so a clash of hashes costs time but cannot return a
      // wrong box.
      return static_cast<std::size_t>(((a >> 4) ^ (b << 20) ^ (b >> 3) ^ (c << 40) ^ (c >> 4)) * 0x9E3779B97F4A7C15ull >> 16);
    }
  };
  std::uint64_t Wersja = ~std::uint64_t(0);
  std::unordered_map<Klucz, void*, Skrot> Wezly;
};

// The memory of the run in progress on this thread (none outside a run).
thread_local TPamiecUkladu* gPamiec = nullptr;

// The node at a member path (a string literal) below pRoot, as T, or nullptr.
template <class T>
T* Szukaj(const TFormNode* pRoot, const char* pSciezka) {
  // Accepting null lets the helpers below be nested without tests: a missing block gives a missing
  // column, which gives a missing amount.
  if (!pRoot) return nullptr;
  auto znajdz = [&]() -> T* {
    TFormNode* n = pRoot->FindMember(QLatin1String(pSciezka));
    if constexpr (std::is_same_v<T, TFormNode>) {
      return n;
    } else {
      return dynamic_cast<T*>(n);
    }
  };
  if (!gPamiec) return znajdz();
  // The address of the literal is the key, so a path built at run time must not be passed here: a
  // reused buffer would find the box of another path.
  const TPamiecUkladu::Klucz k{pRoot, pSciezka, &typeid(T)};
  if (const auto it = gPamiec->Wezly.find(k); it != gPamiec->Wezly.end()) return static_cast<T*>(it->second);
  T* n = znajdz();
  // A null result is kept as well, so a box the form lacks is not searched for again until the map
  // is emptied.
  gPamiec->Wezly.emplace(k, n);
  return n;
}
TFormNode* Wezel(const TFormNode* pNode, const char* pSciezka) { return Szukaj<TFormNode>(pNode, pSciezka); }
TPFKwotowe* KwotaW(const TFormNode* pNode, const char* pSciezka) { return Szukaj<TPFKwotowe>(pNode, pSciezka); }
using ::Zaznaczone;
bool Zaznaczone(const TFormNode* pNode, const char* pSciezka) {
  TPFLogiczne* pole = Szukaj<TPFLogiczne>(pNode, pSciezka);
  return pole && pole->GetValue();
}

// Column 1 or 2 of a per-person pair by position, or nullptr.
const char kKolumna[2] = {};
TFormulKogoData* Kolumna(const TFormNode* pPara, int pNr) {
  if (!pPara || pNr < 1 || pNr > 2) return nullptr;
  auto znajdz = [&]() -> TFormulKogoData* {
    const std::vector<TFormulKogoData*> k = FormyZestawu::Kolumny(pPara);
    return pNr <= static_cast<int>(k.size()) ? k[static_cast<std::size_t>(pNr - 1)] : nullptr;
  };
  if (!gPamiec) return znajdz();
  // The two array elements serve just as two distinct addresses, one per column; their contents
  // are not read. The null kind keeps these entries apart from those of Szukaj.
  const TPamiecUkladu::Klucz k{pPara, &kKolumna[pNr - 1], nullptr};
  if (const auto it = gPamiec->Wezly.find(k); it != gPamiec->Wezly.end()) return static_cast<TFormulKogoData*>(it->second);
  TFormulKogoData* c = znajdz();
  gPamiec->Wezly.emplace(k, c);
  return c;
}
// The column of the pair whose person is pKogo (the second when the first
// is not), or nullptr.
TFormulKogoData* KolumnaOsoby(const TFormNode* pPara, TKogoDane pKogo) {
  TFormulKogoData* k1 = Kolumna(pPara, 1);
  if (!k1) return nullptr;
  TFormulKogoData* k2 = Kolumna(pPara, 2);
  return k1->GetKogoDane() == pKogo || !k2 ? k1 : k2;
}
TFormulKogoData* KolumnaOsoby(const TFormNode* pNode, const char* pPara, TKogoDane pKogo) {
  return KolumnaOsoby(Wezel(pNode, pPara), pKogo);
}

const char* const kBlokiDzieci[kBloki] = {
    "PITO_DaneIdentyfikacyjneDziecka1", "PITO_DaneIdentyfikacyjneDziecka2", "PITO_DaneIdentyfikacyjneDziecka3",
    "PITO_DaneIdentyfikacyjneDziecka4", "PITO_DaneIdentyfikacyjneDziecka5", "PITO_DaneIdentyfikacyjneDziecka6"};
TFormNode* Blok(const TFormNode* pPITO, int pNr) {
  return pNr >= 1 && pNr <= kBloki ? Wezel(pPITO, kBlokiDzieci[pNr - 1]) : nullptr;
}
TFormNode* CzescOsoby(const TFormNode* pBlok, TKogoDane k) {
  return KolumnaOsoby(Wezel(pBlok, "PITO_OdliczeniePITMalzonkow"), k);
}
TFormNode* CzescNr(const TFormNode* pBlok, int pNr) { return Kolumna(Wezel(pBlok, "PITO_OdliczeniePITMalzonkow"), pNr); }
TPFKwotowe* MaxZSekcji(const TFormNode* pCzesc) { return KwotaW(pCzesc, "PITO_MaxKwUlgiNaDzieckoZSekcji"); }
TPFKwotowe* Nalezne(const TFormNode* pCzesc) { return KwotaW(pCzesc, "PITO_PrzyslugOdliczenieZTytUlgiNaDzieci"); }
Currency Wspolna(const TFormNode* pBlok) { return Wartosc(Kwota(KwotaW(pBlok, "PITO_MaxKwUlgiNaDzieckoWspolna"))); }

int NrZalacznika(const TFormNode* pPITO) {
  auto* n = Szukaj<TPFNumeryczne>(pPITO, "PITO_NrZalacznika");
  // An annex without a number counts as 0, so the searches for annex 1 pass it over.
  return n && !n->Empty() ? n->Value() : 0;
}
// The number of children; -1 when it is not filled in.
int LiczbaDzieci(const TFormNode* pPITO) {
  auto* n = Szukaj<TPFNumeryczne>(pPITO, "PITO_OdliczeniaOdPodatku.PITO_LiczbaDzieci");
  // PoPolowie needs the -1: it stops on an unfilled number but goes on with 0.
  return n && !n->Empty() ? n->Value() : -1;
}
bool Automatycznie(const TFormNode* pPITO) { return Zaznaczone(pPITO, "PITO_UlgaNaDzieciObliczanaAutomatycznie"); }
bool Samodzielnie(const TFormNode* pPITO) {
  return Zaznaczone(pPITO, "PITO_OdliczeniaOdPodatku.PITO_pp1UlgaNaDzieci.UlgaNaDzieciObliczanaSamodzielnie");
}
// The options of the one-child income condition, and the first of them in
// the taxpayer's copy of the condition.
const char* const kWZwiazkuPrzezCalyRok =
    "PITO_OdliczeniaOdPodatku.PITO_pp3UlgaNaDzieci.DochodMalzonkowWZwiazkuPrzezCalyRok";
const char* const kNiePozostajacejWZwiazku = "PITO_OdliczeniaOdPodatku.PITO_pp3UlgaNaDzieci.DochodOsNiePozostajacejWZwiazku";
const char* const kSamotnieWychowujacej =
    "PITO_OdliczeniaOdPodatku.PITO_pp3UlgaNaDzieci.DochodOsSamotnieWychowujacejDziecko";
const char* const kWZwiazkuPrzezCalyRokPod =
    "PITO_OdliczeniaOdPodatku.PITO_pp3UlgaNaDzieci.PITO_pp3UlgaNaDzieci_pod.DochodMalzonkowWZwiazkuPrzezCalyRok";
bool Warunek(const TFormNode* pPITO, const char* pSciezka) { return Zaznaczone(pPITO, pSciezka); }
TFormNode* KolumnaPodatku(const TFormNode* pPITO, TKogoDane k) {
  return KolumnaOsoby(pPITO, "PITO_OdliczeniaOdPodatkuMalzonkow", k);
}
TFormNode* KolumnaPodatkuNr(const TFormNode* pPITO, int pNr) {
  return Kolumna(Wezel(pPITO, "PITO_OdliczeniaOdPodatkuMalzonkow"), pNr);
}
TPFKwotowe* RazemUlga(const TFormNode* pPITO, TKogoDane k) {
  return KwotaW(KolumnaPodatku(pPITO, k), "PITO_UlgaNaDzieci.PITO_ppUlgaNaDzieci");
}
TPFLogiczne* Polowa(const TFormNode* pPITO) {
  return Szukaj<TPFLogiczne>(KolumnaPodatkuNr(pPITO, 1), "PITO_UlgaNaDzieci.PITO_pp2UlgaNaDzieci");
}

QString Tekst(TFormNode* pPole) {
  auto* t = dynamic_cast<TPFTekst*>(pPole);
  return t && !t->Empty() ? t->GetValue() : QString();
}
// Letters A to Z folded to lower case; no other letter is folded.
QString BezWielkichAZ(const QString& s) {
  QString r = s;
  for (QChar& c : r) {
    // In ASCII the small letter lies 32 above the capital: A is 65, a is 97. Polish letters are
    // left alone, so Ł and ł stay different in a comparison.
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
  }
  return r;
}
QString Data(TFormNode* pPole) {
  auto* d = dynamic_cast<TPFData*>(pPole);
  // Text makes two dates comparable with ==, and an empty or missing date becomes an empty string,
  // so two unfilled dates are equal.
  return d && !d->Empty() ? QString::number(d->GetValue(), 'f', 6) : QString();
}

// Halves the raw integer and drops an odd remainder (raw 5 gives 2), unlike Zaokraglona, which
// rounds to the nearest 0.01.
Currency Polowa(Currency w) { return Currency::FromRaw(w.Raw() / 2); }
Currency Zaokraglona(long double x) { return RoundByTypeCurr(rtNearest, x, 0.01); }

// One distribution run.
class TRozdzial {
 public:
  TRozdzial(TPITO_KwWspolnaUlgaNaDzieci* pPole, TZestawFormularzy* pZestaw)
      : FPole(pPole), FZestaw(pZestaw), FRodzaj(pZestaw->_RodzajRozliczenia()), FWartosci(pPole->InValuePass()) {
    for (TFormularzKogoData* f : Formy(pZestaw)) {
      if (Klasy(f, Klasa::PITSkala)) FSkale.push_back(f);
    }
  }

  // Runs one of two paths. A joint settlement needs one return with a PIT/O; a separate one needs
  // a PIT/O on a return of the taxpayer and on a return of someone else. In other cases j stays
  // empty and FPole receives that empty amount.
  void Wykonaj() {
    KwotaPola j;
    if (FRodzaj == rroMalzonkowRazem) {
      bool pito = false;
      for (TFormularzKogoData* s : FSkale) pito = pito || MaPITO(s);
      if (pito) j = Razem();
    } else if (FRodzaj == rroMalzonkowOsobno && MaPITOOsoby(kdPod, true) && MaPITOOsoby(kdPod, false)) {
      // Just the taxpayer's annexes are summed, since a child matched on the spouse's annex
      // carries a joint part there too and would count twice.
      for (TFormularzKogoData* s : Skale(kdPod)) {
        for (TFormNode* pito : PITyO(s)) {
          for (int b = 1; b <= kBloki; ++b) j = Suma(j, Kwota(KwotaW(Blok(pito, b), "PITO_MaxKwUlgiNaDzieckoWspolna")));
        }
      }
      UstawKwote(FPole, j);
      FJ = Wartosc(j);
      KtoOblicza();
    }
    Zapisz();
    UstawKwote(FPole, j);
    auto* zbior = FZestaw->IndywidualnaKwUlgiNaDzieci;
    for (TKogoDane k : {kdPod, kdMal}) {
      // Individual amounts are filled just after a run of Podzial; otherwise both persons get an
      // empty amount, which replaces one left by an earlier run.
      UstawKwote(zbior->GetIndywidualnaKwUlgiNaDzieci(k)->IndywidualnaKwUlgiNaDzieci,
                 FPodzial ? KwotaPola(FIndywidualna[k]) : KwotaPola());
    }
  }

 private:
  // --- the forms ---------------------------------------------------------------------
  std::vector<TFormularzKogoData*> Skale(TKogoDane k) const {
    std::vector<TFormularzKogoData*> r;
    for (TFormularzKogoData* s : FSkale) {
      if (s->KogoDane() == k) r.push_back(s);
    }
    return r;
  }
  // A tax-scale return with a PIT/O of the person (pTaSama) or of another.
  bool MaPITOOsoby(TKogoDane k, bool pTaSama) const {
    for (TFormularzKogoData* s : FSkale) {
      if ((s->KogoDane() == k) == pTaSama && MaPITO(s)) return true;
    }
    return false;
  }
  // Goes by the number in the annex, while PierwszyPITO goes by position; the two differ when the
  // first annex listed is not number 1.
  static TFormNode* PITO1(TFormularzKogoData* s) {
    for (TFormNode* p : PITyO(s)) {
      if (NrZalacznika(p) == 1) return p;
    }
    return nullptr;
  }
  static TFormNode* PierwszyPITO(TFormularzKogoData* s) {
    const std::vector<TFormNode*> l = PITyO(s);
    return l.empty() ? nullptr : l.front();
  }
  TFormularzKogoData* PierwszaSkala(TKogoDane k) const {
    for (TFormularzKogoData* s : FSkale) {
      if (s->KogoDane() == k) return s;
    }
    return nullptr;
  }
  TFormularzKogoData* PierwszaSkalaZPITO(TKogoDane k) const {
    for (TFormularzKogoData* s : FSkale) {
      if (s->KogoDane() == k && MaPITO(s)) return s;
    }
    return nullptr;
  }
  // Every child block of every PIT/O of the returns.
  template <class F>
  static void KazdyBlok(const std::vector<TFormularzKogoData*>& pSkale, F&& f) {
    for (TFormularzKogoData* s : pSkale) {
      for (TFormNode* pito : PITyO(s)) {
        // The walk has no early end: a return inside the callback leaves just the current block.
        for (int b = 1; b <= kBloki; ++b) {
          if (TFormNode* blok = Blok(pito, b)) f(blok);
        }
      }
    }
  }

  // --- writes: each target once, at the end of the run --------------------------------
  void Ustaw(TPFKwotowe* pPole, const KwotaPola& v) {
    if (!pPole) return;
    // A later value replaces the planned one but the target keeps its first place in the order.
    // Razem relies on it: an amount planned as empty and then as 50 is written once, as 50.
    auto [it, nowy] = FPlan.try_emplace(pPole, v);
    if (nowy) {
      FKolejnosc.push_back(pPole);
    } else {
      it->second = v;
    }
  }
  KwotaPola Odczyt(TPFKwotowe* pPole) const {
    // The field still holds the value from before the run until Zapisz, so the plan is asked
    // first.
    const auto it = FPlan.find(pPole);
    return it != FPlan.end() ? it->second : Kwota(pPole);
  }
  void Zapisz() {
    if (!FWartosci) return;
    for (TPFKwotowe* p : FKolejnosc) {
      UstawKwote(p, FPlan[p]);
      // A field that was emptied and got no new amount in the plan loses its result mark; a
      // planned 0 counts as an amount and does not lose it here.
      if (FOdznacz.count(p) && !FPlan[p]) p->SetIsResultField(false);
    }
  }

  // --- one-child income test ----------------------------------------------------------------
  Currency Dochod(TFormNode* pKolumna) const {
    return Wartosc(Kwota(KwotaW(pKolumna, "PITO_UlgaNaDzieci.PITO_DochodWarunkujacyOdliczUlgiNaDzieci")));
  }
  Currency Limit(TLimitPodatkowy l) const { return Zaokraglij(FPole->GlobalSettings()->LimitPodatkowy(l, kRok)); }

  // Tells whether the person's income allows the relief. The conditions are tried in a fixed order
  // and the first one ticked on an annex numbered 1 decides: married all year, not married,
  // raising a child alone. If none is ticked the answer is true. In the last two cases
  // pWariantDrugi replaces the person's own income by the sum over the annexes of osoby.
  bool TestDochodu(TKogoDane k, bool pWariantDrugi) {
    const bool razem = FRodzaj == rroMalzonkowRazem;
    const std::vector<TFormularzKogoData*> osoby = razem ? FSkale : Skale(k);
    const std::vector<TFormularzKogoData*> dokladnie = Skale(k);
    auto jest = [](const std::vector<TFormularzKogoData*>& l, const char* opcja) {
      for (TFormularzKogoData* s : l) {
        TFormNode* p1 = PITO1(s);
        if (p1 && Warunek(p1, opcja)) return true;
      }
      return false;
    };
    auto sumaWspolna = [&] {
      Currency d;
      for (TFormularzKogoData* s : osoby) {
        TFormNode* pierwszy = PierwszyPITO(s);
        // The second column is added just when the taxpayer's copy of the whole-year condition is
        // ticked on the first annex. With 40000 and 30000 in the columns the sum is then 70000,
        // otherwise 40000.
        const bool obu = pierwszy && Warunek(pierwszy, kWZwiazkuPrzezCalyRokPod);
        for (TFormNode* pito : PITyO(s)) {
          d += Dochod(KolumnaPodatkuNr(pito, 1));
          if (obu) d += Dochod(KolumnaPodatkuNr(pito, 2));
        }
      }
      return d;
    };
    auto dochod = [&] {
      if (pWariantDrugi) return sumaWspolna();
      Currency d;
      for (TFormularzKogoData* s : dokladnie) {
        if (TFormNode* p1 = PITO1(s)) d += Dochod(KolumnaPodatku(p1, k));
      }
      return d;
    };
    // Returns false so that it can follow || in the tests below: it runs, and the message appears,
    // just when the income is above the limit.
    auto nie = [&](const char* pTekst, TLimitPodatkowy l) {
      const QString limit = FPole->GlobalSettings()->LimitPodatkowyAsText(l, kRok);
      for (TFormularzKogoData* s : osoby) {
        for (TFormNode* pito : PITyO(s)) {
          if (NrZalacznika(pito) != 1 || LiczbaDzieci(pito) != 1) continue;
          if (TFormNode* ulga = Wezel(KolumnaPodatku(pito, k), "PITO_UlgaNaDzieci")) ulga->AddErr(errInfo, Tekst(pTekst), {limit});
          break;
        }
      }
      return false;
    };
    if (jest(osoby, kWZwiazkuPrzezCalyRok)) {
      // An income equal to the limit still qualifies.
      return sumaWspolna() <= Limit(lpLimitUlgaNaDzieckoDochodZwiazekMal) ||
             nie(kPonadLimitRodzicow, lpLimitUlgaNaDzieckoDochodZwiazekMal);
    }
    if (jest(dokladnie, kNiePozostajacejWZwiazku)) {
      return dochod() <= Limit(lpLimitUlgaNaDzieckoDochodBezZwiazkuMal) ||
             nie(kPonadLimitOsoby, lpLimitUlgaNaDzieckoDochodBezZwiazkuMal);
    }
    if (!jest(dokladnie, kSamotnieWychowujacej)) {
      if (!FWartosci) BrakWarunku(k);
      return true;
    }
    return dochod() <= Limit(lpLimitUlgaNaDzieckoDochodZwiazekMal) ||
           nie(kPonadLimitSamotnie, lpLimitUlgaNaDzieckoDochodZwiazekMal);
  }
  void BrakWarunku(TKogoDane k) {
    for (TFormularzKogoData* s : FSkale) {
      for (TFormNode* pito : PITyO(s)) {
        if (NrZalacznika(pito) != 1 || LiczbaDzieci(pito) != 1) continue;
        auto* aneks = dynamic_cast<TFormulKogoData*>(pito);
        if (aneks && aneks->GetKogoDane() == k) {
          auto* bramka = dynamic_cast<ICzyWykonacObliczenia*>(pito);
          for (const char* kopia : {"PITO_OdliczeniaOdPodatku.PITO_pp3UlgaNaDzieci.PITO_pp3UlgaNaDzieci_pod",
                                    "PITO_OdliczeniaOdPodatku.PITO_pp3UlgaNaDzieci.PITO_pp3UlgaNaDzieci_mal"}) {
            auto* pole = Szukaj<TPoleFormularza>(pito, kopia);
            if (pole && (!bramka || bramka->CzyWykonacObliczenia(pole)))
              pole->AddErr(errLow, Tekst(kBrakWarunku), {pole->NumerPola()});
          }
        }
        break;
      }
    }
  }

  // --- spouses jointly -------------------------------------------------------------------
  KwotaPola Razem() {
    // Sums the joint parts, empties the old results, then shares the relief out if it is automatic
    // and the income test passes. The returned sum does not depend on the sharing.
    KwotaPola j;
    KazdyBlok(FSkale, [&](TFormNode* blok) { j = Suma(j, Kwota(KwotaW(blok, "PITO_MaxKwUlgiNaDzieckoWspolna"))); });
    if (FWartosci) {
      KazdyBlok(FSkale, [&](TFormNode* blok) {
        for (int n = 1; n <= 2; ++n) {
          TPFKwotowe* f = Nalezne(CzescNr(blok, n));
          if (f && f->IsResultField()) {
            Ustaw(f, std::nullopt);
            FOdznacz.insert({f, true});
          }
        }
      });
    }
    TFormNode* decyduje = nullptr;
    for (TFormularzKogoData* s : FSkale) {
      // The last return with an annex 1 decides, since each hit replaces the one before.
      if (TFormNode* p1 = PITO1(s)) decyduje = p1;
    }
    if (!decyduje || !Automatycznie(decyduje) || LiczbaDzieci(decyduje) <= 0) return j;
    bool jedno = false;
    for (TFormularzKogoData* s : FSkale) {
      TFormNode* p1 = PITO1(s);
      jedno = jedno || (p1 && LiczbaDzieci(p1) == 1);
    }
    // One child on one return is enough to require the test for both persons. After a failure the
    // amounts emptied above stay planned as empty, and the spouse's test is skipped if the
    // taxpayer's fails.
    if (jedno && !(TestDochodu(kdPod, false) && TestDochodu(kdMal, false))) return j;
    KazdyBlok(FSkale, [&](TFormNode* blok) {
      TFormNode* cPod = CzescOsoby(blok, kdPod);
      TFormNode* cMal = CzescOsoby(blok, kdMal);
      const Currency mPod = Wartosc(Kwota(MaxZSekcji(cPod)));
      const Currency mMal = Wartosc(Kwota(MaxZSekcji(cMal)));
      if (!(mPod > Currency()) && !(mMal > Currency())) return;
      const Currency w = Wspolna(blok);
      const Currency h = Zaokraglona(w.ToExtended() / 2);
      // Each person gets the part above the joint amount plus a half of the joint amount. With w
      // 100, mPod 150 and mMal 100, h is 50: the taxpayer gets 150 - 100 + 50 = 100 and the
      // spouse, whose maximum equals w, 100 - 50 = 50, together 150.
      Ustaw(Nalezne(cPod), !(mPod > Currency()) ? KwotaPola() : mPod != w ? KwotaPola(mPod - w + h) : KwotaPola(Polowa(w)));
      Ustaw(Nalezne(cMal), !(mMal > Currency()) ? KwotaPola() : mMal != w ? KwotaPola(mMal - h) : KwotaPola(w - h));
    });
    KwotaPola t[3];
    KazdyBlok(FSkale, [&](TFormNode* blok) {
      // Odczyt is needed here, as the amounts planned just above are not in the fields yet.
      for (TKogoDane k : {kdPod, kdMal}) t[k] = Suma(t[k], Odczyt(Nalezne(CzescOsoby(blok, k))));
    });
    for (TFormularzKogoData* s : FSkale) {
      if (TFormNode* p1 = PITO1(s)) {
        Ustaw(RazemUlga(p1, kdPod), t[kdPod]);
        Ustaw(RazemUlga(p1, kdMal), t[kdMal]);
      }
    }
    return j;
  }

  // --- spouses separately -----------------------------------------------------------------
  bool AutomatycznieOsoby(TKogoDane k) const {
    for (TFormularzKogoData* s : Skale(k)) {
      TFormNode* p1 = PITO1(s);
      if (p1 && Automatycznie(p1)) return true;
    }
    return false;
  }
  bool SamodzielnieOsoby(TKogoDane k) const {
    // Looks at the first return alone, while AutomatycznieOsoby accepts a tick on any return of
    // the person.
    TFormularzKogoData* s = PierwszaSkala(k);
    TFormNode* p1 = s ? PITO1(s) : nullptr;
    return p1 && Samodzielnie(p1);
  }
  bool JednoDziecko(TKogoDane k) const {
    for (TFormularzKogoData* s : Skale(k)) {
      TFormNode* p1 = PITO1(s);
      if (p1 && LiczbaDzieci(p1) == 1) return true;
    }
    return false;
  }

  // Chooses per person between computing the amounts and calling Sumy, which just adds up the
  // amounts present. A person with neither option ticked is left alone.
  void KtoOblicza() {
    const bool a1 = AutomatycznieOsoby(kdPod);
    const bool a2 = AutomatycznieOsoby(kdMal);
    if (a1 && a2) {
      // Without a joint amount there is nothing to share, and PoPolowie gives the full maximum of
      // a block: m - 0 + 0.
      if (!(FJ > Currency())) {
        PoPolowie(kdPod);
        PoPolowie(kdMal);
      } else {
        ObaPrzezProgram();
      }
    } else if (a1) {
      PoPolowie(kdPod);
      if (SamodzielnieOsoby(kdMal)) Sumy(kdMal);
    } else if (a2) {
      if (SamodzielnieOsoby(kdPod)) Sumy(kdPod);
      PoPolowie(kdMal);
    } else {
      if (SamodzielnieOsoby(kdPod)) Sumy(kdPod);
      if (SamodzielnieOsoby(kdMal)) Sumy(kdMal);
    }
  }

  void ObaPrzezProgram() {
    // Both tests run before any decision, so both persons' messages can appear; a result counts
    // just for a person whose annex 1 gives one child.
    const bool q1 = TestDochodu(kdPod, true);
    const bool q2 = TestDochodu(kdMal, true);
    const bool o1 = JednoDziecko(kdPod);
    const bool o2 = JednoDziecko(kdMal);
    bool podzial = false, pelnaPod = false, pelnaMal = false, zeroPod = false, zeroMal = false;
    if (o1 && o2) {
      podzial = q1 && q2;
      zeroPod = !q1;
      zeroMal = !q2;
      // When one person fails, the whole amount goes to the other: q1 true and q2 false gives
      // Pelna for the taxpayer and Zero for the spouse.
      pelnaPod = q1 && !q2;
      pelnaMal = !q1 && q2;
    } else if (o1) {
      podzial = q1;
      // The test concerns the taxpayer alone here; a failure gives 0 to the taxpayer and the full
      // maximum to the spouse, whose own result is not looked at.
      zeroPod = pelnaMal = !q1;
    } else if (o2) {
      podzial = q2;
      pelnaPod = zeroMal = !q2;
    } else {
      podzial = true;
    }
    if (podzial) Podzial();
    if (pelnaPod) Pelna(kdPod);
    if (pelnaMal) Pelna(kdMal);
    if (zeroPod) Zero(kdPod);
    if (zeroMal) Zero(kdMal);
  }

  void Pelna(TKogoDane k) {
    TFormularzKogoData* s = PierwszaSkala(k);
    if (!s) return;
    KwotaPola suma;
    KazdyBlok({s}, [&](TFormNode* blok) {
      TFormNode* c = CzescOsoby(blok, k);
      const KwotaPola m = Kwota(MaxZSekcji(c));
      Ustaw(Nalezne(c), m);
      suma = Suma(suma, m);
    });
    if (TFormNode* p = PierwszyPITO(s)) Ustaw(RazemUlga(p, k), suma);
  }

  void Zero(TKogoDane k) {
    TFormularzKogoData* s = PierwszaSkala(k);
    if (!s) return;
    KwotaPola suma;
    KazdyBlok({s}, [&](TFormNode* blok) {
      TFormNode* c = CzescOsoby(blok, k);
      const KwotaPola v = Kwota(MaxZSekcji(c)) ? KwotaPola(Currency()) : KwotaPola();
      Ustaw(Nalezne(c), v);
      suma = Suma(suma, v);
    });
    for (TFormNode* pito : PITyO(s)) {
      if (NrZalacznika(pito) == 1) Ustaw(RazemUlga(pito, k), suma);
    }
  }

  // The capacity of the person's tax for the joint parts.
  Currency Pojemnosc(TKogoDane k) const {
    TFormularzKogoData* s = PierwszaSkalaZPITO(k);
    TFormNode* p = s ? PierwszyPITO(s) : nullptr;
    if (!p) return Currency();
    TFormNode* c1 = KolumnaPodatkuNr(p, 1);
    Currency inne;
    for (const char* n : {"PITO_UlgaZaWyszkolenieUczniow", "PITO_SkladkiZUSAktywiz", "PITO_UlgaArt27g", "PITO_InneUlgiOdPodatku"})
      inne += Wartosc(Kwota(KwotaW(c1, n)));
    // What is left of the maximum after the other reliefs and the amount already given to the
    // person. With 1000, 200 and 300 it is 500; FIndywidualna grows from block to block, so after
    // a share of 100 the next block sees 400.
    const Currency c =
        Wartosc(Kwota(KwotaW(p, "PITO_OdliczeniaOdPodatku.PITO_MaxKwOdliczeniaOdPodatku"))) - inne - FIndywidualna[k];
    return c < Currency() ? Currency() : c;
  }

  // The same child among the spouse's annexes, or nullptr.
  TFormNode* TenSamBlok(TFormNode* pBlok) const {
    const QString nazwisko = BezWielkichAZ(Tekst(Wezel(pBlok, "PITO_NazwiskoDziecka")));
    const QString imie = BezWielkichAZ(Tekst(Wezel(pBlok, "PITO_ImieDziecka")));
    const QString pesel = Tekst(Wezel(pBlok, "PITO_PESELDziecka"));
    const QString data = Data(Wezel(pBlok, "PITO_DataUrDziecka"));
    const bool wymagane = Zaznaczone(pBlok, "PITO_WymaganeDaneDziecka");
    TFormNode* znaleziony = nullptr;
    KazdyBlok(Skale(kdMal), [&](TFormNode* b) {
      if (znaleziony) return;
      // A child is matched by all five values together, and two unfilled values agree; the first
      // matching block of the spouse wins.
      if (BezWielkichAZ(Tekst(Wezel(b, "PITO_NazwiskoDziecka"))) == nazwisko &&
          BezWielkichAZ(Tekst(Wezel(b, "PITO_ImieDziecka"))) == imie && Tekst(Wezel(b, "PITO_PESELDziecka")) == pesel &&
          Data(Wezel(b, "PITO_DataUrDziecka")) == data && Zaznaczone(b, "PITO_WymaganeDaneDziecka") == wymagane)
        znaleziony = b;
    });
    return znaleziony;
  }

  void Podzial() {
    FPodzial = true;
    // First come the parts that belong to one person alone: a block with m 150 and w 100 adds 50.
    // This must be finished for both persons before the joint parts are shared, because Pojemnosc
    // subtracts these sums.
    for (TKogoDane k : {kdPod, kdMal}) {
      FIndywidualna[k] = Currency();
      KazdyBlok(Skale(k), [&](TFormNode* blok) {
        const Currency m = Wartosc(Kwota(MaxZSekcji(CzescNr(blok, 1))));
        const Currency w = Wspolna(blok);
        if (m > Currency() && w < m) FIndywidualna[k] += m - w;
      });
      KazdyBlok(Skale(k), [&](TFormNode* blok) {
        TFormNode* c = CzescOsoby(blok, k);
        const Currency m = Wartosc(Kwota(MaxZSekcji(c)));
        // Blocks with a joint part are planned as empty for now; the loop below fills them, and
        // they stay empty when the half switches disagree or a spouse's block has no match.
        Ustaw(Nalezne(c), Wspolna(blok) == Currency() && m > Currency() ? KwotaPola(m) : KwotaPola());
      });
    }
    bool sprawdzona = false;
    bool zgodne = false;
    KazdyBlok(Skale(kdPod), [&](TFormNode* blok) {
      TFormNode* drugi = TenSamBlok(blok);
      const Currency w = Wspolna(blok);
      if (!(w > Currency())) return;
      TFormularzKogoData* sPod = PierwszaSkalaZPITO(kdPod);
      TFormularzKogoData* sMal = PierwszaSkalaZPITO(kdMal);
      TPFLogiczne* polowaPod = sPod ? Polowa(PierwszyPITO(sPod)) : nullptr;
      // The switches are compared at the first block with a joint part and the outcome is kept, so
      // the message is added at most once per run.
      if (!sprawdzona) {
        sprawdzona = true;
        TPFLogiczne* polowaMal = sMal ? Polowa(PierwszyPITO(sMal)) : nullptr;
        zgodne = Zaznaczone(polowaPod) == Zaznaczone(polowaMal);
        if (!zgodne) {
          FZestaw->AddErr(errMid, Tekst(kNiezgodnePolowy), {polowaPod ? polowaPod->NumerPola() : QString()});
        }
      }
      if (!zgodne) return;
      Currency r;
      if (Zaznaczone(polowaPod)) {
        r = Zaokraglona(w.ToExtended() / 2);
      } else {
        const Currency cPod = Pojemnosc(kdPod);
        const Currency cMal = Pojemnosc(kdMal);
        const long double suma = (cPod + cMal).ToExtended();
        // Shares follow the capacity each person has left. With w 80, cPod 300 and cMal 100 the
        // share is 0.75 and r is 60; if both capacities are 0 the split is even, which also avoids
        // a division by zero.
        const long double udzial = suma > 0 ? cPod.ToExtended() / suma : 0.5L;
        r = Zaokraglona(w.ToExtended() * udzial);
      }
      TFormNode* c1 = CzescNr(blok, 1);
      // The taxpayer keeps the part above the joint amount and gets r: with a maximum of 100, w 80
      // and r 60 that is 80. The spouse below gets the rest by subtraction: a maximum of 80 leaves
      // 20.
      Ustaw(Nalezne(c1), Wartosc(Kwota(MaxZSekcji(c1))) - w + r);
      // Added now so that Pojemnosc of the next block sees less room.
      FIndywidualna[kdPod] += r;
      if (drugi) {
        TFormNode* c2 = CzescOsoby(drugi, kdMal);
        Ustaw(Nalezne(c2), Wartosc(Kwota(MaxZSekcji(c2))) - r);
        FIndywidualna[kdMal] += Wspolna(drugi) - r;
      }
    });
    // Comes last because Sumy adds up what the loops above have planned.
    Sumy(kdPod);
    Sumy(kdMal);
  }

  // Gives the person the own part plus half of each joint part on the first return, without
  // looking for the same child on the spouse's annexes. An annex numbered 1 with the number of
  // children filled in is required.
  void PoPolowie(TKogoDane k) {
    TFormularzKogoData* s = PierwszaSkala(k);
    TFormNode* p1 = s ? PITO1(s) : nullptr;
    if (!p1) return;
    const int liczba = LiczbaDzieci(p1);
    if (liczba < 0) return;
    // The income test is run for exactly one child; for any other number || ends before it.
    if (liczba != 1 || TestDochodu(k, false)) {
      bool byl = false;
      KazdyBlok({s}, [&](TFormNode* blok) {
        TFormNode* c = CzescOsoby(blok, k);
        const Currency m = Wartosc(Kwota(MaxZSekcji(c)));
        if (!(m > Currency())) return;
        byl = true;
        const Currency w = Wspolna(blok);
        const Currency h = Zaokraglona(w.ToExtended() / 2);
        TPFKwotowe* nalezne = Nalezne(c);
        Ustaw(nalezne, m != w ? m - w + h : Polowa(w));
        // The note tells the user which half was assigned: for a joint amount of 100 it carries
        // 100 and 50.
        if (w > Currency()) {
          if (auto* pole = dynamic_cast<TPoleFormularza*>(nalezne))
            pole->AddInfo(Tekst(kCzescWspolna), {w.ToExtended(), h.ToExtended()});
        }
      });
      if (byl) Sumy(k);
      return;
    }
    bool zero = false;
    KazdyBlok({s}, [&](TFormNode* blok) {
      TFormNode* c = CzescOsoby(blok, k);
      const bool jest = Kwota(MaxZSekcji(c)).has_value();
      Ustaw(Nalezne(c), jest ? KwotaPola(Currency()) : KwotaPola());
      zero = zero || jest;
    });
    // The total becomes 0 just when some block had a maximum filled in; otherwise it is not
    // touched.
    if (zero) Ustaw(RazemUlga(p1, k), Currency());
  }

  // The person's child-relief total on the first PIT/O.
  void Sumy(TKogoDane k) {
    for (TFormularzKogoData* s : Skale(k)) {
      TFormNode* p = PierwszyPITO(s);
      // The first return whose first annex gives children is totalled and later ones are not
      // reached. Planned and existing amounts both count, so amounts entered by the user are
      // summed too.
      if (!p || LiczbaDzieci(p) <= 0) continue;
      KwotaPola suma;
      KazdyBlok({s}, [&](TFormNode* blok) { suma = Suma(suma, Odczyt(Nalezne(CzescOsoby(blok, k)))); });
      Ustaw(RazemUlga(p, k), suma);
      return;
    }
  }

  TPITO_KwWspolnaUlgaNaDzieci* FPole;
  TZestawFormularzy* FZestaw;
  TEnumRodzajRozliczenia FRodzaj;
  bool FWartosci;
  std::vector<TFormularzKogoData*> FSkale;
  Currency FJ;
  bool FPodzial = false;
  // Indexed by TKogoDane. Podzial adds the person's own parts first and the shares of joint parts
  // after.
  Currency FIndywidualna[3];
  std::unordered_map<TPFKwotowe*, KwotaPola> FPlan;
  // Keeps the order of the writes, which the hash map does not preserve.
  std::vector<TPFKwotowe*> FKolejnosc;
  // Used as a set: the presence of a key counts, the value is not read.
  std::unordered_map<TPFKwotowe*, bool> FOdznacz;
};

}  // namespace

// A named type that FUklad can hold, as TPamiecUkladu itself is local to this file.
struct TPITO_KwWspolnaUlgaNaDzieci::TUklad : TPamiecUkladu {};

void TPITO_KwWspolnaUlgaNaDzieci::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* zestaw = GetContextClass<TZestawFormularzy>();
  // Wykonaj writes the individual amounts through this child without a test, so it must exist.
  if (!zestaw || !zestaw->IndywidualnaKwUlgiNaDzieci) return;
  // The boxes found in the last run hold while the tree keeps its shape.
  TGlobalSettings* gs = GlobalSettings();
  TPamiecUkladu* pamiec = nullptr;
  if (gs->LookupCacheActive()) {
    if (!FUklad) FUklad = std::make_shared<TUklad>();
    if (FUklad->Wersja != gs->StructureVersion()) {
      // The map holds raw pointers, which may no longer be valid once the tree has changed its
      // shape.
      FUklad->Wezly.clear();
      FUklad->Wersja = gs->StructureVersion();
    }
    pamiec = FUklad.get();
  }
  struct TBiezaca {
    // Poprzednia is initialised before the constructor body replaces gPamiec, and the destructor
    // restores it, also on an exception. The object has to outlive Wykonaj.
    TPamiecUkladu* Poprzednia = gPamiec;
    explicit TBiezaca(TPamiecUkladu* p) { gPamiec = p; }
    ~TBiezaca() { gPamiec = Poprzednia; }
  } biezaca(pamiec);
  TRozdzial(this, zestaw).Wykonaj();
}

void TIndywidualnaKwUlgiNaDzieciMalzonkow::InitializeChilds() {
  TFormNode::InitializeChilds();
  FIndywidualnaKwUlgiNaDzieci[kdPod] = TFormNode::CreateObj<TIndywidualnaKwUlgiNaDzieciOsoby>(
      this, kdPod, true, QStringLiteral("Dane podatnika"), true);
  FIndywidualnaKwUlgiNaDzieci[kdMal] = TFormNode::CreateObj<TIndywidualnaKwUlgiNaDzieciOsoby>(
      this, kdMal, false, QStringLiteral("Dane małżonka"), true);
}

TIndywidualnaKwUlgiNaDzieciOsoby* TIndywidualnaKwUlgiNaDzieciMalzonkow::GetIndywidualnaKwUlgiNaDzieci(
    TKogoDane pKogoDane) const {
  // Another person would index outside the two filled entries, so it gets null.
  return pKogoDane == kdPod || pKogoDane == kdMal ? FIndywidualnaKwUlgiNaDzieci[pKogoDane] : nullptr;
}

void TIndywidualnaKwUlgiNaDzieciOsoby::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(IndywidualnaKwUlgiNaDzieci, TIndywidualnaKwUlgiNaDzieci, this, QString(), true);
}

// --- separate returns kept in step ------------------------------------------------------------

namespace {

// The node or a node below it is the field the user has just changed.
bool Edytowany(const TFormNode* pNode) {
  if (!pNode) return false;
  if (pNode->ShortLock()) return true;
  for (int i = 0; i < pNode->ChildCount(); ++i) {
    if (Edytowany(pNode->GetChilds(i))) return true;
  }
  return false;
}

// The first PIT/O of the person's first tax-scale return that has one.
TFormNode* PierwszyPITOOsoby(TZestawFormularzy* pZestaw, TKogoDane k) {
  for (TFormularzKogoData* f : Formy(pZestaw)) {
    if (!Klasy(f, Klasa::PITSkala) || f->KogoDane() != k) continue;
    const std::vector<TFormNode*> l = PITyO(f);
    if (!l.empty()) return l.front();
  }
  return nullptr;
}

}  // namespace

void TSynchronizacjaSposobuObliczaniaUlgiNaDzieciPrzyRozliczeniuOsobnym::DoCalculate() {
  TFormNode::DoCalculate();
  auto* zestaw = GetContextClass<TZestawFormularzy>();
  if (!zestaw || !InValuePass() || zestaw->_RodzajRozliczenia() != rroMalzonkowOsobno) return;
  TFormNode* a = PierwszyPITOOsoby(zestaw, kdPod);
  TFormNode* b = PierwszyPITOOsoby(zestaw, kdMal);
  if (!a || !b) return;
  const char* const sposob = "PITO_OdliczeniaOdPodatku.PITO_pp1UlgaNaDzieci";
  // If the user is not editing the taxpayer's choice the spouse's is the source, also when neither
  // is being edited.
  const bool zA = Edytowany(Wezel(a, sposob));
  TFormNode* zrodlo = zA ? a : b;
  TFormNode* cel = zA ? b : a;
  const QString pod = QStringLiteral("PITO_OdliczeniaOdPodatku.PITO_pp1UlgaNaDzieci.PITO_pp1UlgaNaDzieci_pod.");
  const QString opcja3 = pod + QStringLiteral("UlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane");
  if (Zaznaczone(zrodlo, opcja3)) {
    if (auto* o = dynamic_cast<TEnumItem*>(cel->FindMember(opcja3)); o && !o->GetValue()) o->Check();
  } else if (Zaznaczone(cel, opcja3)) {
    // The target has the option and the source has not, so the target falls back to the other
    // program option; no other choice is copied between the spouses.
    if (auto* o = dynamic_cast<TEnumItem*>(cel->FindMember(pod + QStringLiteral("UlgaNaDzieciObliczanaPrzezProgram"))))
      o->Check();
  }
}

void TSynchronizacjaPITO_pp2UlgaNaDzieci::DoCalculate() {
  TFormNode::DoCalculate();
  auto* zestaw = GetContextClass<TZestawFormularzy>();
  if (!zestaw) return;
  TPFLogiczne* zrodlo = nullptr;
  TPFLogiczne* cel = nullptr;
  // The switch holding the ShortLock becomes the source, any other the target; the last one found
  // wins in each role.
  for (TFormularzKogoData* f : Formy(zestaw)) {
    if (!Klasy(f, Klasa::PITSkala)) continue;
    const std::vector<TFormNode*> l = PITyO(f);
    if (l.empty()) break;
    auto* p = Polowa(l.front());
    if (!p) continue;
    // Read, so that a change of any switch brings the node back.
    p->GetValue();
    (p->ShortLock() ? zrodlo : cel) = p;
  }
  // Comes after the loop so that the switches are read in other passes too. With no switch being
  // edited zrodlo is null and nothing is copied.
  if (!InValuePass() || zestaw->_RodzajRozliczenia() != rroMalzonkowOsobno || !zrodlo || !cel || !cel->Enabled()) return;
  cel->SetValue(zrodlo->GetValue());
  // Done after SetValue, so the copied switch ends without the result mark.
  cel->SetIsResultField(false);
}
