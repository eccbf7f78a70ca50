// The checks of the return's foreign information: a person's only revenue
// being a foreign pension (box 37 / 37a) and the number of residence
// certificates against the art. 29 ust. 4 boxes.

#include <utility>

#include "engine/TFormulKogoData.h"
#include "forms/pit36/DochodyWspolne.h"
#include "forms/pit36/TDodatkoweInformacjeMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_Ilosc.h"
#include "forms/pit36/TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"

namespace {

// The person's revenue boxes other than the foreign pensions (section of
// the form, member name).
constexpr std::pair<const char*, const char*> kInnePrzychody[] = {
    {"DochodyStosunekPracy", "PIT36PIT37_PrzychSP"},
    {"DochodyStosunekPracy", "PIT36PIT37_PrzychSP50ProcKoszty"},
    {"DochodyEmerytura", "PIT36PIT37_PrzychEmer"},
    {"DochodyDG", "PIT36_PrzychDG"},
    {"DochodyDSPR", "PIT36_PrzychDSPR"},
    {"DochodyDzialOsob", "PIT36PIT37_PrzychDzialOsob"},
    {"DochodyNajem", "PIT36_PrzychNajem"},
    {"DochodyPrawa", "PIT36PIT37_PrzychPrawa"},
    {"DochodyPrawa", "PIT36PIT37_PrzychPrawa50ProcKoszty"},
    {"DochodyOdplatZbycInnychRzeczy", "PIT36_PrzychOdplatZbycInnychRzeczy"},
    {"DochodyInneZrodla", "PIT36PIT37_ppKrajPrzychInneZrodla"},
    {"DochodyInneZrodla", "PIT36_ppZagrPrzychInneZrodla"},
};
// One filled box among these four is enough for DoCheck to take the person as having a foreign
// pension.
constexpr const char* kEmerytury[] = {"PIT36_ppE1PrzychInneZrodla", "PIT36_ppE2PrzychInneZrodla",
                                      "PIT36_ppE3PrzychInneZrodla", "PIT36_ppE4PrzychInneZrodla"};

// A box that PoleKolumny does not find counts as not filled, just like an empty one, so the loops
// below need no null test of their own.
bool Wypelnione(TPITSkala* pPIT, const char* pSekcja, int pPozycja, const char* pCzlon) {
  TFormNode* pole = PITSkala::PoleKolumny(pPIT, QLatin1String(pSekcja), pPozycja, QLatin1String(pCzlon));
  return pole && !pole->Empty();
}

}  // namespace

// Compares the tick with the filled revenue boxes of the same column. Two cases are reported: a
// tick although another revenue is filled, and a missing tick although a foreign pension is filled
// and no other revenue is. The tick itself is left as the user set it.
void TPIT36_InfDodat_PrzychWylacznieZEmerZagr::DoCheck() {
  TPFLogiczne::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  auto* kolumna = GetContextClass<TFormulKogoData>();
  if (!pit || !kolumna) return;
  // There is no return after this message, so a box in a closed column can also get one of the
  // messages below.
  if (!PITSkala::KolumnaOtwarta(kolumna)) PITSkala::KomunikatDanychMalzonka(this);
  if (pit->JestPIT37()) return;
  // The position picks the column in which the boxes are looked up, so a salary in column 2 has no
  // effect on the tick in column 1.
  const int pozycja = kolumna->PodatnikOnForm() ? 1 : 2;
  bool inne = false;
  for (const auto& [sekcja, czlon] : kInnePrzychody) inne = inne || Wypelnione(pit, sekcja, pozycja, czlon);
  const QString osoba = dochody::SlowoOsoby(kolumna);
  if (inne) {
    if (GetValue()) {
      AddErr(errLow,
             TUserMsg{QStringLiteral("Niepotrzebnie zaznaczono kwadrat w poz. %s %s. Przychody z emerytury - "
                                     "renty zagr. nie są jedynymi uzyskanymi przychodami."),
                      QString()},
             {NumerPola(), osoba});
    }
    // With other revenue an unticked box is right, so the pension boxes need not be read.
    return;
  }
  // The missing tick is reported in a full check only, while the needless tick above is reported
  // in any check.
  if (GetValue() || !CheckAllErrors()) return;
  bool emerytura = false;
  for (const char* czlon : kEmerytury) emerytura = emerytura || Wypelnione(pit, "DochodyInneZrodla", pozycja, czlon);
  if (!emerytura) return;
  AddErr(errLow,
         TUserMsg{QStringLiteral("Nie zaznaczono kwadratu w poz. %s %s chociaż wpisana kwota emerytury - renty "
                                 "zagr. jest jedynym przychodem."),
                  QString()},
         {NumerPola(), osoba});
}

void TPIT36PIT37_CertyfikatRezydencji::DoCheck() {
  TPITSkala_Ilosc::DoCheck();
  TPITSkala* pit = PIT();
  if (!pit || !pit->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy) return;
  // Yields nullptr when the return has no such column, and z1 or z2 is then false, as for an
  // unticked box.
  auto art29 = [pit](int k) -> TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy* {
    TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyPodatnika* kolumna =
        pit->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy->GetPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy(k);
    return kolumna ? kolumna->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy : nullptr;
  };
  TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy* a1 = art29(1);
  TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy* a2 = art29(2);
  const bool z1 = a1 && a1->GetValue();
  const bool z2 = a2 && a2->GetValue();
  // An empty box counts as 0 certificates, so it is treated like a typed zero.
  const int liczba = Empty() ? 0 : GetValue();
  if (liczba > 0) {
    // Two people taxed jointly who both ticked their box need two certificates: with both ticks a
    // count of 1 gives the message and a count of 2 does not.
    if (pit->OpodatkowanieWspolne() && z1 && z2 && liczba == 1) {
      AddErr(errLow,
             TUserMsg{QStringLiteral("Zaznaczono poz. %s i %s a wpisano tylko 1 certyfikat rezydencji w poz. %s."),
                      QString()},
             {a1->NumerPola(), a2->NumerPola(), NumerPola()});
    }
    return;
  }
  // No certificate was entered here, and one tick in either column is enough for the message, with
  // or without joint taxation.
  if (CheckAllErrors() && (z1 || z2)) {
    AddErr(errLow, TUserMsg{QStringLiteral("Obowiązek złożenia certyfikatu rezydencji ciąży na podatnikach mających "
                                           "miejsce zamieszkania w innym niż RP państwie UE lub państwie należącym "
                                           "do EOG, lub Konfederacji Szwajcarskiej."),
                            QString()});
  }
}
