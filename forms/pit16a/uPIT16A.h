#pragma once

// PIT-16A: the yearly declaration of the health contribution paid and
// deducted from the tax-card lump sum, month by month, with the part of the
// deducted contribution of art. 27b ust. 1 pkt 2 (box 34), which may not
// exceed the deducted total. The amounts are typed; the form computes none.
//
// The pieces PIT-19A shares with it live here once: the purpose of filing
// worded for a declaration, the addressed office's check and the signature
// reminder.

#include <array>

#include "engine/TKwota2.h"
#include "engine/TPFTekst.h"
#include "engine/TPFTekst240.h"
#include "taxyear/Tq2017_CelZlozeniaFormularza.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "taxyear/Tq2017_Rok.h"
#include "taxyear/Tq2017_UPITClassesNew.h"
#include "taxyear/Tq2017_UrzadSkarbowy.h"

class TZestawFormularzy;

namespace deklaracja {

// The purpose of filing: "Złożenie deklaracji" / "Korekta deklaracji", with
// the checks of the returns' purpose (given; a correction with an ORD-ZU).
class TCelZlozenia : public TCelZlozeniaFormularza {
 public:
  using TCelZlozeniaFormularza::TCelZlozeniaFormularza;

 protected:
  void InitializeChilds() override;
};

// The message on an empty addressed office (all errors, identification
// messages on).
void SprawdzUrzad(TPoleFormularza* pPole, bool pPusty);

// The signature: a reminder to sign the paper form by hand, in any mode.
template <class Base>
class TPodpis : public Base {
 public:
  using Base::Base;

 protected:
  void DoCheck() override;
};

// The text of the messages on box 34 of PIT-16A and box 30 of PIT-19A.
QString KwotaWiekszaOdSumy();

// The identification block of a declaration: NIP only.
void UstawIdentyfikacje(TCustomDaneIdentyfikacyjneOsobyFizycznej* pDane);

}  // namespace deklaracja

class TPIT16A_Rok : public TRok {
 public:
  using TRok::TRok;
  std::int32_t Min() override { return 0; }
};

// The office: the tax-office field, never synchronised with other forms'.
class TPIT16A_US : public TUrzadSkarbowy {
 public:
  using TUrzadSkarbowy::TUrzadSkarbowy;

 protected:
  void DoCheck() override;
};

class TPIT16A_CelZlozeniaFormularza : public deklaracja::TCelZlozenia {
 public:
  using deklaracja::TCelZlozenia::TCelZlozenia;
};

// A monthly amount and box 34: signed, but a negative one is reported in
// every mode.
class TPIT16A_Kwota : public TKwota2 {
 public:
  using TKwota2::TKwota2;

 protected:
  void DoCheck() override;
};
class TPIT16A_ZaplaconaKwotaSkladki : public TPIT16A_Kwota {
 public:
  using TPIT16A_Kwota::TPIT16A_Kwota;
};
class TPIT16A_OdliczonaKwotaSkladki : public TPIT16A_Kwota {
 public:
  using TPIT16A_Kwota::TPIT16A_Kwota;
};
// Box 34: compared with the deducted total in its calculation.
class TPIT16A_SkladkaArt27bUst1Pkt2 : public TPIT16A_Kwota {
 public:
  using TPIT16A_Kwota::TPIT16A_Kwota;

 protected:
  void DoCalculate() override;
};

class TPIT16A_PodpisPodatnika : public deklaracja::TPodpis<TPFTekst> {
 public:
  using deklaracja::TPodpis<TPFTekst>::TPodpis;
};
class TPIT16A_ImieNazwiskoPelnomocnika : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
};

class TPIT16A : public TFormularzKogoData {
 public:
  TPIT16A(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption = QString(), bool AEnable = true,
          TXmlElement pNode = TXmlElement());

  TNrDokumentu* NrDokumentu = nullptr;
  TPIT16A_Rok* Rok = nullptr;
  TPIT16A_US* UrzadSkarbowy = nullptr;
  TPIT16A_CelZlozeniaFormularza* CelZlozenia = nullptr;
  TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjneIAdres = nullptr;
  // Months 1 to 12 (index 0 to 11): boxes 8 + 2m and 9 + 2m.
  std::array<TPIT16A_ZaplaconaKwotaSkladki*, 12> PIT16A_ZaplaconaKwotaSkladki{};
  TPIT16A_SkladkaArt27bUst1Pkt2* PIT16A_SkladkaArt27bUst1Pkt2 = nullptr;
  std::array<TPIT16A_OdliczonaKwotaSkladki*, 12> PIT16A_OdliczonaKwotaSkladki{};
  TPIT16A_PodpisPodatnika* PodpisPodatnika = nullptr;
  TPIT16A_ImieNazwiskoPelnomocnika* ImieNazwiskoPelnomocnika = nullptr;
  TORDZUy* ORDZUy = nullptr;

  QString SymbolFormularza() override { return QStringLiteral("PIT-16A"); }
  bool IsKorekta() override;
  // The ORD-ZU list; the base rebuild re-creates its annex.
  TFormulDataList* AnnexList(const QString& pAnnexClass) override;

 protected:
  void InitializeChilds() override;
};

// Registers TPIT16A with the set, so the set creates it by its class name.
void RejestrujPIT16A(TZestawFormularzy* pZestaw);
