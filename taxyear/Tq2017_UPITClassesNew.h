#pragma once

// Field classes that several forms of the tax year share: plain text fields,
// the choices that describe costs on the payers' information forms, the
// scope of a PIT-11 or PIT-R, and the small routines that compute and check
// the income rows of PIT-11.

#include "engine/TEnumItem.h"
#include "engine/TPFEnum.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFTekst.h"

// A document number.
class TNrDokumentu : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
};

// The payer's name or description.
class TNazwaOpisPlatnika : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
};

// The options (each its own class without rules).
class TFaktyczne : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TProcentowe : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TJeden : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TWiecejNizJeden : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TJedenZDojazdem : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TWiecejNizJedenZDojazdem : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TZDodatkiem : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TBezDodatku : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TArt13Pkt2 : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TArt13Pkt4 : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TArt13Pkt6 : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TArt13Pkt7 : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TArt13Pkt8 : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TArt13Pkt9 : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TIloscStosPrawnychJeden : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TIloscStosPrawnychKilka : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TArt13Pkt5 : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TDolnePoz : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TGornePoz : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TUproszczony : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TRozszerzony : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TTak : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TNie : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

class TRodzajKosztowFakt50Procent : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TFaktyczne* Faktyczne = nullptr;
  TProcentowe* Procentowe = nullptr;

 protected:
  void InitializeChilds() override;
};

class TRodzajKosztFakt20Procent : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TFaktyczne* Faktyczne = nullptr;
  TProcentowe* Procentowe = nullptr;

 protected:
  void InitializeChilds() override;
};

class TRodzajKosztSP : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TJeden* Jeden = nullptr;
  TWiecejNizJeden* WiecejNizJeden = nullptr;
  TJedenZDojazdem* JedenZDojazdem = nullptr;
  TWiecejNizJedenZDojazdem* WiecejNizJedenZDojazdem = nullptr;

 protected:
  void InitializeChilds() override;
};

class TKosztyADodatekRozlaka : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TZDodatkiem* ZDodatkiem = nullptr;
  TBezDodatku* BezDodatku = nullptr;

 protected:
  void InitializeChilds() override;
};

class TRodzajDzialWykOs : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TArt13Pkt2* Art13Pkt2 = nullptr;
  TArt13Pkt4* Art13Pkt4 = nullptr;
  TArt13Pkt6* Art13Pkt6 = nullptr;
  TArt13Pkt7* Art13Pkt7 = nullptr;
  TArt13Pkt8* Art13Pkt8 = nullptr;
  TArt13Pkt9* Art13Pkt9 = nullptr;

 protected:
  void InitializeChilds() override;
};

class TIloscStosPrawnych : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TIloscStosPrawnychJeden* Jeden = nullptr;
  TIloscStosPrawnychKilka* Kilka = nullptr;

 protected:
  void InitializeChilds() override;
};

class TRodzajCzynnSpol : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TArt13Pkt5* Art13Pkt5 = nullptr;
  TArt13Pkt6* Art13Pkt6 = nullptr;

 protected:
  void InitializeChilds() override;
};

class TWierszNaFormKosztFakt : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TDolnePoz* DolnePoz = nullptr;
  TGornePoz* GornePoz = nullptr;

 protected:
  void InitializeChilds() override;
};

class TZakresPIT : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TUproszczony* Uproszczony = nullptr;
  TRozszerzony* Rozszerzony = nullptr;
  // A deep clear leaves the chosen scope.
  void SetDeepEmpty(bool pValue) override { (void)pValue; }

 protected:
  void InitializeChilds() override;
};

class TInformODolaczForm : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TTak* Tak = nullptr;
  TNie* Nie = nullptr;

 protected:
  void InitializeChilds() override;
};

// --- routines of the PIT-11 sections -------------------------------------------------
// pFlag is the caller's CheckAllErrors: when it is off nothing is attached.
// An empty amount reads as 0 where it is compared.

void SprawdzInfoOKosztachSPKraj(TPFKwotowe* pPrzychod, TPFKwotowe* pKosztyBilety, TPFKwotowe* pKosztyUstawowe,
                                TRodzajKosztSP* pRodzajKosztow, bool pFlag);
void SprawdzDodatekZaRozlakeKraj(TPFKwotowe* pPrzychod, TPFKwotowe* pKosztyBilety, TPFKwotowe* pKosztyUstawowe,
                                 TKosztyADodatekRozlaka* pDodatek, TRodzajKosztSP* pRodzajKosztow, bool pFlag);
// Source empty: the target is emptied; otherwise the target takes its value.
void KopiujKwote(TPFKwotowe* pZrodlo, TPFKwotowe* pCel);
void SprawdzPrzychodPrzyZaliczce(TPFKwotowe* pPrzychod, TPFKwotowe* pZaliczka, bool pFlag);
void SprawdzZaliczkePobranaPrzezPlatnika(TPFKwotowe* pPrzychod, TPFKwotowe* pZaliczka, bool pFlag);
void SprawdzZaliczkePobranaPrzezPlatnika2(TPFKwotowe* pPrzychod, TPFKwotowe* pZaliczka, bool pFlag);
// Both empty: the result is emptied; otherwise A - B when A >= B, else 0,
// on the amounts as stored (a typed amount keeps its four decimals; see
// TPFKwotowe), rounded only by the result's write.
void ObliczNadwyzke(TPFKwotowe* pA, TPFKwotowe* pB, TPFKwotowe* pWynik);
void SprawdzPrzychodUmowyAktywizacyjnej(TPFKwotowe* pPrzychod, TPFKwotowe* pKoszty, TPFKwotowe* pZaliczka, bool pFlag);
