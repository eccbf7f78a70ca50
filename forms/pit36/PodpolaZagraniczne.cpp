/*
 * Fills and checks the foreign sub-boxes of the income sections from the person's PIT/ZG annexes.
 * The behaviour sits in three shared functions, and the differences between boxes sit in a table
 * of constant descriptions. A macro ties each box class to its description and forwards
 * calculation, check and the value-differs message to these functions. Licz writes the amount,
 * Sprawdz adds the spouse-data message, and Komunikat picks the text for a typed value that
 * differs. The column and the kind of return are read from the box's context on each call, so no
 * state is kept between calls.
 */
#include "forms/pit36/PodpolaZagraniczne.h"

#include "engine/TFormulKogoData.h"
#include "engine/TPFKwotowe.h"
#include "forms/pit36/DochodyWspolne.h"
#include "forms/pit36/DochodyZalacznikow.h"
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_DzialOsobMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_InneZrodlaMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_PrawaMalzonkow.h"
#include "forms/pit36/TPIT36_OdplatZbycInnychRzeczyMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace podpola_zagr {

namespace {

// The result is nullptr for a box that stands outside a person column, so callers test it before
// using it.
TFormulKogoData* Kolumna(const TFormNode* pPole) { return pPole->GetContextClass<TFormulKogoData>(); }

}  // namespace

// Settles the kind of return first, then the pass, then the column, and writes the sum last. The
// order matters: emptying on a PIT-37 happens in both passes, even for a description that is
// otherwise limited to the value pass.
void Licz(TPFKwotowe* pPole, const TOpisPodpolaZagr& pOpis) {
  TPITSkala* pit = PITSkalaZKontekstu(pPole);
  TFormulKogoData* kolumna = Kolumna(pPole);
  if (!pit || !kolumna) return;
  if (pit->JestPIT37()) {
    if (pOpis.PIT37 == NaPIT37::Oproznij) Tq2017::UstawKwote(pPole, std::nullopt);
    return;
  }
  // A box limited to the value pass is left alone in the check pass, which also skips the emptying
  // for a closed column below.
  if (pOpis.KiedyLiczone == Przebieg::Wartosci && !pPole->GlobalSettings()->Calculation()) return;
  // Licz and LiczIKomunikat have no branch here and go on to the sum, as in an open column. The
  // message of LiczIKomunikat comes from Sprawdz, not from this function.
  if (!PITSkala::KolumnaOtwarta(kolumna)) {
    if (pOpis.Kolumna == Zamknieta::Komunikat) return;
    if (pOpis.Kolumna == Zamknieta::Oproznij) {
      Tq2017::UstawKwote(pPole, std::nullopt);
      return;
    }
  }
  // The description holds the path below the annex's PIT36 node, so for k74b the path read is
  // PIT36.Prawa.PITZG_BDochodPrawa.PITZG_ppBPrzychPrawa. Without any filled annex box the sum is
  // empty, and that empty value is written too, so an old amount does not stay behind.
  Tq2017::UstawKwote(
      pPole, zalaczniki::Suma(pPole, Tq2017::Klasa::PITZG, QStringLiteral("PIT36.") + QLatin1String(pOpis.Sciezka)));
}

// Neither the pass nor the kind of return is tested here. In the table below this concerns k43b,
// k48b and k64b; for the other descriptions the function returns at once.
void Sprawdz(TPFKwotowe* pPole, const TOpisPodpolaZagr& pOpis) {
  if (pOpis.Kolumna != Zamknieta::LiczIKomunikat && pOpis.Kolumna != Zamknieta::Komunikat) return;
  TFormulKogoData* kolumna = Kolumna(pPole);
  if (kolumna && !PITSkala::KolumnaOtwarta(kolumna)) PITSkala::KomunikatDanychMalzonka(pPole);
}

// Clears pOgolny first, so that the caller gets a defined answer on every way out. A nullptr
// result with pOgolny false means no message at all.
std::unique_ptr<TError> Komunikat(TPFKwotowe* pPole, const TOpisPodpolaZagr& pOpis, bool& pOgolny) {
  pOgolny = false;
  TFormulKogoData* kolumna = Kolumna(pPole);
  if (!kolumna) return nullptr;
  // With TylkoKolumna set, the PIT-37 test is skipped: in an open column of a PIT-37, k43b still
  // gets a text, while k44b returns nullptr and asks for the general message.
  if (!PITSkala::KolumnaOtwarta(kolumna) || (!pOpis.TylkoKolumna && PITSkala::JestPIT37(pPole))) {
    pOgolny = pOpis.OgolnyKomunikat;
    return nullptr;
  }
  const QString p = pOpis.NazwaOsoby ? kolumna->PodatnikCaption(dekDopKogoCzego) : dochody::SlowoOsoby(kolumna);
  // The order of the arguments must follow the placeholders of the text: this one starts with the
  // person, while the texts for a present annex start with the box number.
  if (zalaczniki::Liczba(pPole, Tq2017::Klasa::PITZG) == 0) {
    return std::make_unique<TError>(errHigh, TUserMsg{zalaczniki::TekstBrakuZalacznika("PIT/ZG", true), QString()},
                                    std::initializer_list<TFormatArg>{p, pPole->NumerPola(), p, p});
  }
  const QString tekst = pOpis.Przychod ? zalaczniki::TekstPrzychoduZZalacznika("PIT/ZG", true)
                                       : zalaczniki::TekstKosztowZZalacznika("PIT/ZG", true);
  return std::make_unique<TError>(errHigh, TUserMsg{tekst, QString()},
                                  std::initializer_list<TFormatArg>{pPole->NumerPola(), p, p});
}

}  // namespace podpola_zagr

using namespace podpola_zagr;

namespace {

// The PIT/ZG boxes of part B, below the annex's PIT-36 part.
#define SP_B "StosunekPracy.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc."
// Each prefix ends with a dot, because the box name follows as an adjacent string literal and the
// two are joined into one path.
#define SP50_B "StosunekPracy.PITZG_BDochodSP.PITZG_ppBSPZAutors50Proc."
#define DZIALOS_B "DzialOsob.PITZG_BDochodDzialOsob."
#define PRAWA_B "Prawa.PITZG_BDochodPrawa."
#define INNE_B "InneZrodla.PITZG_BDochodInneZrodlaIEmer."

constexpr bool P = true;   // revenue
constexpr bool K = false;  // costs
using W = Przebieg;
using R = NaPIT37;
using Z = Zamknieta;

// Each sub-box: the PIT/ZG box | when summed | on a PIT-37 | in a column not
// open | revenue or costs | text by the column only | the kind's own message
// where no text applies | the person named by the column's caption.
// clang-format off
constexpr TOpisPodpolaZagr k43b{SP_B "PrzychSP",
    W::Oba, R::Zostaw, Z::LiczIKomunikat, P, true, false, false};
// Emptied on a PIT-37, where a typed value is then answered by the general message. In a closed
// column it is still summed.
constexpr TOpisPodpolaZagr k44b{SP_B "KosztySPKw",
    W::Oba, R::Oproznij, Z::Licz, K, false, true, false};
constexpr TOpisPodpolaZagr k44g{SP_B "KosztySPBilety",
    W::Oba, R::Zostaw, Z::Licz, K, false, false, false};
constexpr TOpisPodpolaZagr k44i{SP_B "KosztySPAutorskie",
    W::Oba, R::Zostaw, Z::Licz, K, false, false, false};
constexpr TOpisPodpolaZagr k48b{SP50_B "PrzychSP50ProcKoszty",
    W::Oba, R::Zostaw, Z::LiczIKomunikat, P, true, false, false};
constexpr TOpisPodpolaZagr k49b{SP50_B "KosztySP50Proc",
    W::Oba, R::Zostaw, Z::Licz, K, false, false, false};
// The one description with Komunikat: in a closed column Licz leaves the box as it is, and Sprawdz
// reports it.
constexpr TOpisPodpolaZagr k64b{DZIALOS_B "PITZG_ppBPrzychDzialOsob",
    W::Oba, R::Zostaw, Z::Komunikat, P, false, false, false};
constexpr TOpisPodpolaZagr k65b{DZIALOS_B "PITZG_ppBKosztyDzialOsob_Art13Pkt2i4i6i8Kw",
    W::Oba, R::Zostaw, Z::Licz, K, false, false, false};
constexpr TOpisPodpolaZagr k65e{DZIALOS_B "PITZG_ppBKosztyDzialOsob_Art13Pkt5Kw",
    W::Oba, R::Zostaw, Z::Licz, K, false, false, false};
constexpr TOpisPodpolaZagr k65h{DZIALOS_B "PITZG_ppBKosztyDzialOsob_Art13Pkt7Kw",
    W::Oba, R::Zostaw, Z::Licz, K, false, false, false};
constexpr TOpisPodpolaZagr k65k{DZIALOS_B "PITZG_ppBKosztyDzialOsob_Art13Pkt9Kw",
    W::Oba, R::Zostaw, Z::Licz, K, false, false, false};
// This and the next three are summed in the value pass only, so a check pass does not write them
// again.
constexpr TOpisPodpolaZagr k74b{PRAWA_B "PITZG_ppBPrzychPrawa",
    W::Wartosci, R::Zostaw, Z::Licz, P, false, false, false};
constexpr TOpisPodpolaZagr k75b{PRAWA_B "PITZG_ppBKosztyPrawa",
    W::Wartosci, R::Zostaw, Z::Licz, K, false, false, false};
constexpr TOpisPodpolaZagr k79b{PRAWA_B "PITZG_ppBPrzychPrawa50ProcKoszty",
    W::Wartosci, R::Zostaw, Z::Licz, P, false, false, false};
constexpr TOpisPodpolaZagr k80b{PRAWA_B "PITZG_ppBKosztyPrawa50Proc",
    W::Wartosci, R::Zostaw, Z::Licz, K, false, false, false};
// This and k82b are emptied both on a PIT-37 and in a closed column, and in both cases the general
// message answers a typed value.
constexpr TOpisPodpolaZagr k81b{INNE_B "PITZG_pp5BInneZrodla",
    W::Oba, R::Oproznij, Z::Oproznij, P, false, true, true};
constexpr TOpisPodpolaZagr k82b{INNE_B "PITZG_pp6BInneZrodla",
    W::Oba, R::Oproznij, Z::Oproznij, K, false, true, true};
// Summed in a closed column as well, but a differing value there gets no message, since
// OgolnyKomunikat is false.
constexpr TOpisPodpolaZagr k85f{INNE_B "PITZG_pp7BInneZrodla",
    W::Wartosci, R::Zostaw, Z::Licz, P, false, false, false};
constexpr TOpisPodpolaZagr k86b{INNE_B "PITZG_pp8BInneZrodla",
    W::Wartosci, R::Zostaw, Z::Licz, K, false, false, false};
// clang-format on

#undef SP_B
#undef SP50_B
#undef DZIALOS_B
#undef PRAWA_B
#undef INNE_B

}  // namespace

// The base step runs first, so the sum is written over whatever it left in the box. When ogolny is
// true, m is nullptr, so choosing the base message loses nothing.
#define DOCHODY_POLE_ZAGR_REGULY(Name, Opis)                                 \
  void Name::DoCalculate() {                                                 \
    TKwota2Nieujemna::DoCalculate();                                         \
    Licz(this, Opis);                                                        \
  }                                                                          \
  void Name::DoCheck() {                                                     \
    TKwota2Nieujemna::DoCheck();                                             \
    Sprawdz(this, Opis);                                                     \
  }                                                                          \
  std::unique_ptr<TError> Name::ValueNotEqualMessage() {                     \
    bool ogolny = false;                                                     \
    std::unique_ptr<TError> m = Komunikat(this, Opis, ogolny);               \
    return ogolny ? TKwota2Nieujemna::ValueNotEqualMessage() : std::move(m); \
  }

// The descriptions all have the same type, so a class paired with the wrong one would still
// compile and would sum another PIT/ZG box.
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppPrzychSPZagr, k43b)
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppKosztySPKwZagr, k44b)
DOCHODY_POLE_ZAGR_REGULY(TPIT36PIT37_ppKosztySPZagrBilety, k44g)
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppKosztySPAutorskieZagr, k44i)
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppPrzychSP50ProcKosztyZagr, k48b)
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppKosztySP50ProcZagr, k49b)
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppZagrPrzychDzialOsob, k64b)
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr, k65b)
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppKosztyDzialOsob_Art13Pkt5KwZagr, k65e)
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppKosztyDzialOsob_Art13Pkt7KwZagr, k65h)
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppKosztyDzialOsob_Art13Pkt9KwZagr, k65k)
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppZagrPrzychPrawa, k74b)
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppZagrKosztyPrawa, k75b)
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppZagrPrzychPrawa50ProcKoszty, k79b)
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppZagrKosztyPrawa50Proc, k80b)
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppZagrPrzychOdplatZbycInnychRzeczy, k81b)
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppZagrKosztyOdplatZbycInnychRzeczy, k82b)
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppZagrPrzychInneZrodla, k85f)
DOCHODY_POLE_ZAGR_REGULY(TPIT36_ppZagrKosztyInneZrodla, k86b)

#undef DOCHODY_POLE_ZAGR_REGULY
