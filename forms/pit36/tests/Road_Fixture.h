#pragma once

// A whole tax-scale return filled the way a user fills it: a set of forms of
// the settlement kind with the return registered, the kind and the taxation
// method chosen through member paths, amounts typed into the entry boxes
// (also those that the payers' form collectors fill), and a PIT/O annex
// carrying the two totals the return takes from it. Nothing of the return's
// own boxes is locked or typed over: every result comes from the engine.

#include "engine/TABSLiczba.h"
#include "engine/TEnumItem.h"
#include "engine/TError.h"
#include "engine/TErrors.h"
#include "engine/TFormulDataList.h"
#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFKwotowe.h"
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TOdliczeniaOdDochodu.h"
#include "forms/pit36/TOdliczeniaOdDochoduMalzonkow.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_RazemDochodyMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_SposOpodatkowania.h"
#include "forms/pit36/TPIT36_KwDoZaplaty.h"
#include "forms/pit36/TPIT36_ObliczenieZobowiazaniaPodatkowego.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatku.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TParaMalzonkow.h"
#include "forms/pit36/tests/PIT36Fixture.h"
#include "forms/pito/RejestracjaPITO.h"
#include "forms/pito/TPITO.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace road_test {

// ------------------------------------------------------------------ PIT/O

// The PIT/O annex: the annex number and the persons' totals the return reads.
using ::TPITO;

// ------------------------------------------------------------------ helpers

using pit36_test::Komunikaty;
using pit36_test::Wartosc;
using pit36_test::Zl;

inline const QString& KomunikatDanychMalzonka() {
  static const QString t = QString::fromUtf8("Wpisano dane małżonka w poz. ");
  return t;
}

// Some message of the node starts with the text.
inline bool MaKomunikat(const TFormNode* node, const QString& poczatek, TErrorWeight waga = errUndef) {
  for (const QString& t : Komunikaty(node, waga)) {
    if (t.startsWith(poczatek)) return true;
  }
  return false;
}

// ------------------------------------------------------------------ the fixture

// What the user types for one person (std::nullopt leaves the box alone).
struct Osoba {
  std::optional<Currency> przychod;      // employment revenue from Poland
  std::optional<Currency> koszty;        // employment costs stated
  bool wieleSP = false;                  // several employments (else one)
  bool dojazd = false;                   // commuting (else none)
  std::optional<Currency> zaliczka;      // advance collected by the payer
  std::optional<Currency> skladkaZUS;    // social contributions
  std::optional<Currency> zdrowotna;     // health contribution paid
};

class RoadFixture {
 public:
  explicit RoadFixture(TEnumRodzajRozliczenia rodzaj = rroPodatnika, TKogoDane wlasciciel = kdPod) {
    set = TZestawFormularzy::Create(rodzaj);
    set->RegisterFormularzClass(FormularzClass<TPITSkala>());
    RejestrujPITO(set.get());
    skala = static_cast<TPITSkala*>(set->AddForm(set->FormularzClassByName(QStringLiteral("TPITSkala")), wlasciciel));
    Przelicz();
  }

  // Both passes until nothing is left to compute, as the user interface runs them.
  void Przelicz() {
    while (TFormNode* n = set->GetNextModifedObject()) {
      if (n != set.get()) {
        while (n->GetNextModifedObject()) {
        }
      }
    }
  }

  // Chooses the option at the member path of the return.
  void Zaznacz(const QString& sciezka) {
    auto* opcja = dynamic_cast<TEnumItem*>(skala->FindMember(sciezka));
    ASSERT_NE(opcja, nullptr) << sciezka.toStdString();
    opcja->SetValue(true);
  }
  void Rodzaj(bool pit37) {
    Zaznacz(pit37 ? QStringLiteral("PITSkala_CzymJestem.JestemPIT37")
                  : QStringLiteral("PITSkala_CzymJestem.JestemPIT36"));
  }
  // nullptr leaves the method unchosen.
  void Metoda(const char* opcja) {
    if (opcja) Zaznacz(QStringLiteral("PIT36PIT37_SposOpodatkowania.") + QLatin1String(opcja));
  }

  // An amount typed by the user (std::nullopt: the box is left alone).
  static void Wpisz(TPFKwotowe* pole, std::optional<Currency> v) {
    if (v) pole->SetValue(*v);
  }

  // The person's boxes of column k as the user types them.
  void Wypelnij(int k, const Osoba& o) {
    TDochodyStosunekPracy* sp = SP(k);
    Wpisz(sp->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, o.przychod);
    TPIT36PIT37_KosztySP* koszty = sp->PIT36PIT37_KosztySP;
    if (o.koszty) {
      Wpisz(koszty->PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj, o.koszty);
      TPIT36PIT37_ppKosztySPBezAutorskDodatkInf* inf = koszty->PIT36PIT37_ppKosztySPBezAutorskDodatkInf;
      if (o.wieleSP) {
        inf->PIT36PIT37_ppKosztySPIloscSP->ZWieluSP->SetValue(true);
      } else {
        inf->PIT36PIT37_ppKosztySPIloscSP->ZJednegoSP->SetValue(true);
      }
      if (o.dojazd) {
        inf->PIT36PIT37_ppKosztySPInfoDojazd->ZDojazdem->SetValue(true);
        inf->PIT36PIT37_ppKosztySPDodatekZaRozlake->NieBylWyplDodatekZaRozlake->SetValue(true);
      } else {
        inf->PIT36PIT37_ppKosztySPInfoDojazd->BezDojazdu->SetValue(true);
      }
    }
    Wpisz(sp->PIT36PIT37_ZalSP, o.zaliczka);
    Wpisz(Straty(k)->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS, o.skladkaZUS);
    Wpisz(Odl(k)->PIT36PIT37_SkladkaZdrowotna->PIT36PIT37_ppSkladkaZdrowotna, o.zdrowotna);
  }

  // The total of deductions from income (else from tax) of column k of a PIT/O.
  static TPFKwotowe* Kolumna(TPITO* pito, int k, bool odDochodu) {
    if (odDochodu) return pito->PITO_OdliczeniaOdDochoduMalzonkow->GetOdliczeniaOdDochodu(k)->PITO_RazemOdliczeniaOdDochodu;
    return pito->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(k)->PITO_RazemOdliczeniaOdPodatku;
  }

  // The entry of the other reliefs from tax of column k, which the column's
  // total of the deductions from tax follows.
  static TPFKwotowe* WpisOdPodatkuKolumny(TPITO* pito, int k) {
    return pito->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(k)->PITO_InneUlgiOdPodatku
        ->PITO_pp1InneUlgiOdPodatku;
  }

  // A PIT/O of the return with its number, the deductions from income of
  // both columns (typed as the entries of the other deductions) and the
  // deductions from tax (typed as the entries of the other reliefs).
  TPITO* DodajPITO(int numer, std::optional<Currency> odDochodu1, std::optional<Currency> odPodatku1,
                   std::optional<Currency> odDochodu2 = std::nullopt,
                   std::optional<Currency> odPodatku2 = std::nullopt) {
    TFormulDataList* lista = skala->AnnexList(QStringLiteral("TPITO"));
    EXPECT_NE(lista, nullptr);
    auto* pito = lista ? dynamic_cast<TPITO*>(lista->AddItem()) : nullptr;
    EXPECT_NE(pito, nullptr);
    if (!pito) return nullptr;
    pito->PITO_NrZalacznika->SetValue(numer);
    Wpisz(pit36_test::WpisOdDochoduKolumny(pito, 1), odDochodu1);
    Wpisz(WpisOdPodatkuKolumny(pito, 1), odPodatku1);
    Wpisz(pit36_test::WpisOdDochoduKolumny(pito, 2), odDochodu2);
    Wpisz(WpisOdPodatkuKolumny(pito, 2), odPodatku2);
    return pito;
  }

  // --- the boxes of the road ----------------------------------------------------
  TDochodyStosunekPracy* SP(int k) const { return skala->DochodyStosunekPracy->GetDochody(k); }
  TPIT36PIT37_RazemDochody* Razem(int k) const { return skala->RazemDochodyMalzonkow->GetDochody(k); }
  TOdliczeniaOdDochoduStratOsoby* Straty(int k) const { return skala->OdliczeniaOdDochoduStratMalzonkow->GetDochody(k); }
  TOdliczeniaOdDochoduOsoby* OdlDochodu(int k) const { return skala->OdliczeniaOdDochoduMalzonkow->GetDochody(k); }
  TPIT36_OdliczeniaOdPodatkuOsoby* Odl(int k) const {
    return skala->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(k);
  }
  TObliczeniePodatku* Podatek() const { return skala->ObliczeniePodatku; }
  TPIT36_ObliczenieZobowiazaniaPodatkowego* Zob() const { return skala->ObliczenieZobowiazaniaPodatkowego; }

  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* skala = nullptr;
};

}  // namespace road_test
