#pragma once

// SPR/MT: the report on the method of setting transaction prices under a
// decision on transfer pricing. An annex of one person of the business
// returns (PIT-28, PIT-36L and the scale return as PIT-36); it computes
// nothing, its checks see that the report is complete and consistent. The
// owners only count the annexes of their lists.
//
// The annex reads its return only through the return's class name and its
// member paths, never through the return's units.

#include "engine/TFormNode.h"
#include "engine/TEnumItem.h"
#include "engine/TPFData.h"
#include "engine/TPFEnum.h"
#include "engine/TPFTekst240.h"
#include "engine/TPFTekst3500.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Pole.h"

class TZestawFormularzy;

// The filer's identification: a NIP only, without the strike-outs; the
// value and check passes of the tax year's identification block.
class TSPRMT_DaneIdentyfikacyjneOsobyFizycznej : public TDaneIdentyfikacyjneOsobyFizycznej {
 public:
  using TDaneIdentyfikacyjneOsobyFizycznej::TDaneIdentyfikacyjneOsobyFizycznej;
};

// Boxes 4 and 5: the period of the report, the tax year by default.
class TSPRMT_DataOd : public TPFData {
 public:
  using TPFData::TPFData;

 protected:
  void DoCheck() override;
};
class TSPRMT_DataDo : public TPFData {
 public:
  using TPFData::TPFData;

 protected:
  void DoCheck() override;
};

// Boxes 7 and 8: the decision.
class TSPRMT_DataDecyzji : public TPFData {
 public:
  using TPFData::TPFData;

 protected:
  void DoCheck() override;
};
class TSPRMT_NumerDecyzji : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;

 protected:
  void DoCheck() override;
};

// Boxes 9 and 10: the period of the decision.
class TSPRMT_OkrObowDecyzOd : public TPFData {
 public:
  using TPFData::TPFData;

 protected:
  void DoCheck() override;
};
class TSPRMT_OkrObowDecyzDo : public TPFData {
 public:
  using TPFData::TPFData;

 protected:
  void DoCheck() override;
};

TQ2017_POLE(TPorozumienie_Jednostronne, TEnumItem)
TQ2017_POLE(TPorozumienie_Dwustronne, TEnumItem)
TQ2017_POLE(TPorozumienie_Wielostronne, TEnumItem)

// Box 11: the kind of agreement.
class TSPRMT_RodzajPorozumienia : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TPorozumienie_Jednostronne* Porozumienie_Jednostronne = nullptr;
  TPorozumienie_Dwustronne* Porozumienie_Dwustronne = nullptr;
  TPorozumienie_Wielostronne* Porozumienie_Wielostronne = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

// A text box of the report with the all-errors message when it is empty.
class TSPRMT_PoleWymagane : public TPFTekst3500 {
 public:
  using TPFTekst3500::TPFTekst3500;

 protected:
  // The message on an empty box; nullptr: none.
  virtual const char* Brak() const { return nullptr; }
  void DoCheck() override;
};

// Boxes 27 to 30.
class TSPRMT_PrzyjWDecMetUstalCenTransak : public TSPRMT_PoleWymagane {
 public:
  using TSPRMT_PoleWymagane::TSPRMT_PoleWymagane;

 protected:
  const char* Brak() const override;
};
class TSPRMT_WielkSprzedTowIUsługObjetDecyz : public TSPRMT_PoleWymagane {
 public:
  using TSPRMT_PoleWymagane::TSPRMT_PoleWymagane;

 protected:
  const char* Brak() const override;
};
class TSPRMT_CenyTransakObjDecyzStosowZPodmPowiaz : public TSPRMT_PoleWymagane {
 public:
  using TSPRMT_PoleWymagane::TSPRMT_PoleWymagane;

 protected:
  const char* Brak() const override;
};
class TSPRMT_OkresStosowMetUstalCenTransak : public TSPRMT_PoleWymagane {
 public:
  using TSPRMT_PoleWymagane::TSPRMT_PoleWymagane;

 protected:
  const char* Brak() const override;
};

// Boxes 31 to 33: a change of the method is described by all three or none.
class TSPRMT_PoleZmiany : public TPFTekst3500 {
 public:
  using TPFTekst3500::TPFTekst3500;

 protected:
  virtual const char* Brak() const = 0;
  void DoCheck() override;
};
class TSPRMT_RodzajZmiany : public TSPRMT_PoleZmiany {
 public:
  using TSPRMT_PoleZmiany::TSPRMT_PoleZmiany;

 protected:
  const char* Brak() const override;
};
class TSPRMT_PrzyczynaZmiany : public TSPRMT_PoleZmiany {
 public:
  using TSPRMT_PoleZmiany::TSPRMT_PoleZmiany;

 protected:
  const char* Brak() const override;
};
class TSPRMT_SkutkiFinansowe : public TSPRMT_PoleZmiany {
 public:
  using TSPRMT_PoleZmiany::TSPRMT_PoleZmiany;

 protected:
  const char* Brak() const override;
};

// Boxes 34 to 36: the dates and the signature of the report.
class TSPRMT_DataWypelnSprawozd : public TPFData {
 public:
  using TPFData::TPFData;

 protected:
  void DoCheck() override;
};
class TSPRMT_DataZlozeniaSprawozd : public TPFData {
 public:
  using TPFData::TPFData;
};
class TSPRMT_PodpisOsobySkladajacejSprawozd : public TPFTekst3500 {
 public:
  using TPFTekst3500::TPFTekst3500;

 protected:
  void DoCheck() override;
};

// The related party's address fields: text fields of the report's own,
// apart from the tax year's address fields of the same names.
namespace sprmt {

// An address field with its message when it is empty.
class TPoleAdresu : public TPFTekst3500 {
 public:
  using TPFTekst3500::TPFTekst3500;

 protected:
  // The country of the section is "Polska" (any letter case).
  bool KrajPolska();
  // The all-errors message on an empty field; with pKomunikatyId only while
  // the identification-data messages are on.
  void SprawdzBrak(const char* pBrak, bool pKomunikatyId);
};

class TKraj : public TPoleAdresu {
 public:
  using TPoleAdresu::TPoleAdresu;

 protected:
  void DoCheck() override;
};
class TWojewodztwo : public TPoleAdresu {
 public:
  using TPoleAdresu::TPoleAdresu;

 protected:
  void DoCheck() override;
};
class TPowiat : public TPoleAdresu {
 public:
  using TPoleAdresu::TPoleAdresu;

 protected:
  void DoCheck() override;
};
class TGmina : public TPoleAdresu {
 public:
  using TPoleAdresu::TPoleAdresu;

 protected:
  void DoCheck() override;
};
class TUlica : public TPoleAdresu {
 public:
  using TPoleAdresu::TPoleAdresu;
};
class TNrDomu : public TPoleAdresu {
 public:
  using TPoleAdresu::TPoleAdresu;

 protected:
  void DoCheck() override;
};
class TNrLokalu : public TPoleAdresu {
 public:
  using TPoleAdresu::TPoleAdresu;
};
class TMiejscowosc : public TPoleAdresu {
 public:
  using TPoleAdresu::TPoleAdresu;

 protected:
  void DoCheck() override;
};
class TKodPocztowy : public TPoleAdresu {
 public:
  using TPoleAdresu::TPoleAdresu;

 protected:
  void DoCheck() override;
};
class TPoczta : public TPoleAdresu {
 public:
  using TPoleAdresu::TPoleAdresu;

 protected:
  void DoCheck() override;
};

}  // namespace sprmt

// Boxes 12 to 16: the related party's names and identifiers.
class TSPRMT_NazwaNazwiskoPodmPowiaz : public TPFTekst3500 {
 public:
  using TPFTekst3500::TPFTekst3500;

 protected:
  void DoCheck() override;
};
TQ2017_POLE(TSPRMT_PierwszeImiePodmPowiaz, TPFTekst3500)
class TSPRMT_IdPodatkNIPPodmPowiaz : public TPFTekst3500 {
 public:
  using TPFTekst3500::TPFTekst3500;

 protected:
  void DoCheck() override;
};
class TSPRMT_NrIdentPodatkPodmZagrPodmPowiaz : public TPFTekst3500 {
 public:
  using TPFTekst3500::TPFTekst3500;

 protected:
  void DoCheck() override;
};
class TSPRMT_KodKrajuIdentPodatPodmPowiaz : public TPFTekst3500 {
 public:
  using TPFTekst3500::TPFTekst3500;

 protected:
  void DoCheck() override;
};

// The related party the decision concerns (boxes 12 to 26).
class TSPRMT_PodmiotPowiazany : public TFormNode {
 public:
  using TFormNode::TFormNode;

  TSPRMT_NazwaNazwiskoPodmPowiaz* SPRMT_NazwaNazwiskoPodmPowiaz = nullptr;
  TSPRMT_PierwszeImiePodmPowiaz* SPRMT_PierwszeImiePodmPowiaz = nullptr;
  TSPRMT_IdPodatkNIPPodmPowiaz* SPRMT_IdPodatkNIPPodmPowiaz = nullptr;
  TSPRMT_NrIdentPodatkPodmZagrPodmPowiaz* SPRMT_NrIdentPodatkPodmZagrPodmPowiaz = nullptr;
  TSPRMT_KodKrajuIdentPodatPodmPowiaz* SPRMT_KodKrajuIdentPodatPodmPowiaz = nullptr;
  sprmt::TKraj* Kraj = nullptr;
  sprmt::TWojewodztwo* Wojewodztwo = nullptr;
  sprmt::TPowiat* Powiat = nullptr;
  sprmt::TGmina* Gmina = nullptr;
  sprmt::TUlica* Ulica = nullptr;
  sprmt::TNrDomu* NrDomu = nullptr;
  sprmt::TNrLokalu* NrLokalu = nullptr;
  sprmt::TMiejscowosc* Miejscowosc = nullptr;
  sprmt::TKodPocztowy* KodPocztowy = nullptr;
  sprmt::TPoczta* Poczta = nullptr;

 protected:
  void InitializeChilds() override;
};

class TSPRMT : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;

  TSPRMT_DaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
  TSPRMT_DataOd* SPRMT_DataOd = nullptr;
  TSPRMT_DataDo* SPRMT_DataDo = nullptr;
  TSPRMT_DataDecyzji* SPRMT_DataDecyzji = nullptr;
  TSPRMT_NumerDecyzji* SPRMT_NumerDecyzji = nullptr;
  TSPRMT_OkrObowDecyzOd* SPRMT_OkrObowDecyzOd = nullptr;
  TSPRMT_OkrObowDecyzDo* SPRMT_OkrObowDecyzDo = nullptr;
  TSPRMT_RodzajPorozumienia* SPRMT_RodzajPorozumienia = nullptr;
  TSPRMT_PodmiotPowiazany* SPRMT_PodmiotPowiazany = nullptr;
  TSPRMT_PrzyjWDecMetUstalCenTransak* SPRMT_PrzyjWDecMetUstalCenTransak = nullptr;
  TSPRMT_WielkSprzedTowIUsługObjetDecyz* SPRMT_WielkSprzedTowIUsługObjetDecyz = nullptr;
  TSPRMT_CenyTransakObjDecyzStosowZPodmPowiaz* SPRMT_CenyTransakObjDecyzStosowZPodmPowiaz = nullptr;
  TSPRMT_OkresStosowMetUstalCenTransak* SPRMT_OkresStosowMetUstalCenTransak = nullptr;
  TSPRMT_RodzajZmiany* SPRMT_RodzajZmiany = nullptr;
  TSPRMT_PrzyczynaZmiany* SPRMT_PrzyczynaZmiany = nullptr;
  TSPRMT_SkutkiFinansowe* SPRMT_SkutkiFinansowe = nullptr;
  TSPRMT_DataWypelnSprawozd* SPRMT_DataWypelnSprawozd = nullptr;
  TSPRMT_DataZlozeniaSprawozd* SPRMT_DataZlozeniaSprawozd = nullptr;
  TSPRMT_PodpisOsobySkladajacejSprawozd* SPRMT_PodpisOsobySkladajacejSprawozd = nullptr;

 protected:
  void InitializeChilds() override;
};

// Registers TSPRMT with the set, so the returns' SPR/MT lists create it.
void RejestrujSPRMT(TZestawFormularzy* pZestaw);
