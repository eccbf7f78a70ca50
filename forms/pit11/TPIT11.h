#pragma once

// PIT-11: the payer's information on the revenue it paid a person, the costs
// it allowed, the advances it withheld and the contributions it deducted, one
// source per section. An input form in two scopes: domestic (Uproszczony, the
// default) and extended (Rozszerzony). Its PIT-R list carries the civic
// activities of section CzynSpol.

#include "engine/TFormNode.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "forms/pit11/TPIT11_Sekcje.h"
#include "forms/pitr/TPITR.h"
#include "taxyear/Tq2017_DaneIdentOsFiz.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Pole.h"
#include "taxyear/Tq2017_Rok.h"
#include "taxyear/Tq2017_USynchronizacja.h"
#include "taxyear/Tq2017_UPITClassesNew.h"

// --- sections whose income is their revenue ----------------------------------------------

// A section with revenue, income (= revenue) and the payer's advance.
class TPIT11_SekcjaPrzychodu : public TFormNode {
 public:
  using TFormNode::TFormNode;
  virtual TKwota2Nieujemna* PolePrzychodu() const = 0;
  virtual TKwota2Nieujemna* PoleDochodu() const = 0;
  virtual TKwotaCNieujemna* PoleZaliczki() const = 0;

 protected:
  void DoCalculate() override;
  // The revenue and advance checks (with CheckAllErrors on); a section
  // without them overrides this.
  void DoCheck() override;
};

#define PIT11_SEKCJA(Sekcja, Nazwa, Zwolniony)                                    \
  TQ2017_POLE(TPrzychod##Nazwa, TKwota2Nieujemna)                                 \
  TQ2017_POLE(TDochod##Nazwa, TKwota2Nieujemna)                                   \
  TQ2017_POLE(TZaliczka##Nazwa, TKwotaCNieujemna)                                 \
  class Sekcja : public TPIT11_SekcjaPrzychodu {                                  \
   public:                                                                        \
    using TPIT11_SekcjaPrzychodu::TPIT11_SekcjaPrzychodu;                         \
    TPrzychod##Nazwa* Przychod = nullptr;                                         \
    TDochod##Nazwa* Dochod = nullptr;                                             \
    Zwolniony* DochodZwolnionyOdPodatku = nullptr;                                \
    TZaliczka##Nazwa* ZaliczkaPobranaPrzezPlatnika = nullptr;                     \
    TKwota2Nieujemna* PolePrzychodu() const override { return Przychod; }        \
    TKwota2Nieujemna* PoleDochodu() const override { return Dochod; }            \
    TKwotaCNieujemna* PoleZaliczki() const override { return ZaliczkaPobranaPrzezPlatnika; } \
                                                                                  \
   protected:                                                                     \
    void InitializeChilds() override;                                             \
  };

// A section without an exempt-income box keeps a null member of this kind.
class TBrakPola : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
};
TQ2017_POLE(TDochodZwolnionyEmerytRentaZagr, TKwota2Nieujemna)

PIT11_SEKCJA(TNalSpoldzielnia, NalSpoldzielnia, TBrakPola)
PIT11_SEKCJA(TEmeryturaRentaZagr, EmerytRentaZagr, TDochodZwolnionyEmerytRentaZagr)
PIT11_SEKCJA(TNalAreszt, Areszt, TBrakPola)
PIT11_SEKCJA(TSwZFunduszow, SwZFunduszow, TBrakPola)

#undef PIT11_SEKCJA

// --- UmowaAktywiz ----------------------------------------------------------------------

TQ2017_POLE(TPrzychodUmowaAktywiz, TKwota2Nieujemna)
TQ2017_POLE(TKosztyUmowaAktywiz, TKwota2Nieujemna)
TQ2017_POLE(TDochodUmowaAktywiz, TKwota2Nieujemna)
TQ2017_POLE(TZaliczkaUmowaAktywiz, TKwotaCNieujemna)

class TUmowaAktywiz : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPrzychodUmowaAktywiz* Przychod = nullptr;
  TKosztyUmowaAktywiz* KosztyUzyskaniaPrzychodu = nullptr;
  TDochodUmowaAktywiz* Dochod = nullptr;
  TZaliczkaUmowaAktywiz* ZaliczkaPobranaPrzezPlatnika = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

// --- InneZrodla ------------------------------------------------------------------------

TQ2017_POLE(TPrzychodInneZrodla, TKwota2Nieujemna)
TQ2017_POLE(TPrzychodInneZrodlaKraj, TKwota2Nieujemna)
TQ2017_POLE(TDochodInneZrodla, TKwota2Nieujemna)
TQ2017_POLE(TDochodZwolnionyInneZrodla, TKwota2Nieujemna)
TQ2017_POLE(TZaliczkaInneZrodla, TKwotaCNieujemna)

class TInneZrodla : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPrzychodInneZrodla* Przychod = nullptr;
  TPrzychodInneZrodlaKraj* PrzychodInneZrodlaKraj = nullptr;
  TDochodInneZrodla* Dochod = nullptr;
  TDochodZwolnionyInneZrodla* DochodZwolnionyOdPodatku = nullptr;
  TZaliczkaInneZrodla* ZaliczkaPobranaPrzezPlatnika = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

// --- contributions and the PIT-R ------------------------------------------------------------

TQ2017_POLE(TSkladkaZUS, TKwota2Nieujemna)
// Box 71 (box 73): the foreign part of box 70 (box 72).
class TZagrSkladkaZUS : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCheck() override;
};
TQ2017_POLE(TSkladkaZdrowotna, TKwota2Nieujemna)
class TZagrSkladkaZdrowotna : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCheck() override;
};
TQ2017_POLE(TPrzychodZagrArt21Ust1Pkt74, TKwota2Nieujemna)
TQ2017_POLE(TPrzychodPomocZagrArt21Pkt46, TKwota2Nieujemna)

// Box 76: follows the PIT-R list unless the user is setting it.
class TInformODolaczeniuPITR : public TInformODolaczForm {
 public:
  using TInformODolaczForm::TInformODolaczForm;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// Keeps the payer description equal to the first PIT-R's: the text being
// edited wins.
class TSynchro_PIT11_NazwaOpisPlatnika_PITR_NazwaOpisPlatnika : public TFormNode {
 public:
  using TFormNode::TFormNode;

 protected:
  void DoCalculate() override;
};

// --- the form --------------------------------------------------------------------------------

class TPIT11 : public TFormularzKogoData, public IPIT11RodzajKosztow {
 public:
  // Ticks the person's automatic-split switches when the form is the
  // person's first payer's form of its kinds (TCalcPodatnik).
  TPIT11(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption = QString(), bool AEnable = true,
         TXmlElement pNode = TXmlElement());

  TZakresPIT* Zakres = nullptr;
  TRokPodatkowy* Rok = nullptr;
  TNazwaOpisPlatnika* NazwaOpisPlatnika = nullptr;
  TDaneIdentOsFiz* DaneIdentOsFiz = nullptr;
  TSP* SP = nullptr;
  TSPKraj* SPKraj = nullptr;
  TNalSpoldzielnia* NalSpoldzielnia = nullptr;
  TEmeryturaRentaZagr* EmeryturaRentaZagr = nullptr;
  TNalAreszt* NalAreszt = nullptr;
  TSwZFunduszow* SwZFunduszow = nullptr;
  TDzialOs* DzialOs = nullptr;
  TCzynSpol* CzynSpol = nullptr;
  TPrAutor* PrAutor = nullptr;
  TUmowaAktywiz* UmowaAktywiz = nullptr;
  TInneZrodla* InneZrodla = nullptr;
  TSkladkaZUS* SkladkaZUS = nullptr;
  TZagrSkladkaZUS* ZagrSkladkaZUS = nullptr;
  TSkladkaZdrowotna* SkladkaZdrowotna = nullptr;
  TZagrSkladkaZdrowotna* ZagrSkladkaZdrowotna = nullptr;
  TPrzychodZagrArt21Ust1Pkt74* PrzychodZagrArt21Ust1Pkt74 = nullptr;
  TPrzychodPomocZagrArt21Pkt46* PrzychodPomocZagrArt21Pkt46 = nullptr;
  TInformODolaczeniuPITR* InformODolaczeniuPITR = nullptr;
  TPITyR* PityR = nullptr;
  TSynchro_PIT11_NazwaOpisPlatnika_PITR_NazwaOpisPlatnika* SynchroNazwaOpisPlatnika = nullptr;

  // The domestic scope is chosen.
  bool Uproszczony();
  // The first PIT-R of the list, or nullptr.
  TPITR* PierwszyPITR();

  // IPIT11RodzajKosztow
  TRodzajDzialWykOs* DzialOs_RodzajDzialWykOs() override { return DzialOs->RodzajDzialWykOs; }
  TRodzajKosztFakt20Procent* DzialOs_RodzajStosKosztDzialOsKraj() override {
    return DzialOs->RodzajStosKosztDzialOsKraj;
  }
  TRodzajCzynnSpol* CzynSpol_RodzajCzynnSpol() override { return CzynSpol->RodzajCzynnSpol; }
  TRodzajKosztFakt20Procent* CzynSpol_RodzajStosKosztCzynnSpolKraj() override {
    return CzynSpol->RodzajStosKosztCzynnSpolKraj;
  }

  // The PIT-R list answers for "TPITR", so that a loaded form re-creates its
  // PIT-R forms.
  TFormulDataList* AnnexList(const QString& pAnnexClass) override;
  // The annex elements of the tax year and the form's "TPITR" elements.
  void GetZalacznikiNodes(TXmlElement pNode, std::vector<TXmlElement>& pList) override;

 protected:
  void InitializeChilds() override;
  // The foreign-data messages of the domestic scope.
  void DoCheck() override;
};

// The PIT-11 above a node, or nullptr.
TPIT11* PIT11ZKontekstu(const TFormNode* pNode);
