#pragma once

// The view of one person of a settlement: the values the person's forms
// share (identification, tax office, the statements about the spouses, the
// split of the payers' amounts between the returns) as items over the
// fields of the calculation set's person node. The items belong to no form.

#include "transfer/TDataTransferItem.h"
#include "transfer/TMainInterfacedObject.h"
#include "transfer/UDataTransferPITIntf.h"

#include <array>

class TCalcPodatnik;
class TCustomDataTransferSet;

class TPodatnik : public DataTransfer::TMainInterfacedObject, public virtual IPodatnik {
 public:
  static constexpr int kLiczbaPol = 31;

  // kogo_malzonka gives the spouse's view, anything else the taxpayer's.
  TPodatnik(TCustomDataTransferSet* pZestaw, TKogoDanePIT Kogo, bool pAutoFree);

  TKogoDane Kogo() const { return FKogo; }
  // Binds the 31 items (the same objects for the view's life) to the fields
  // of the person node; nullptr leaves every item without a field.
  void Powiaz(TCalcPodatnik* pOsoba);
  // The item at the position of the interface's order.
  TDataTransferItemWithPF* Pole(int i) const { return FPola[static_cast<size_t>(i)]; }

  TIntf<IDataTransferString> GetNrIdent() override { return Str(0); }
  TIntf<IDataTransferString> GetNazwisko() override { return Str(1); }
  TIntf<IDataTransferString> GetImie() override { return Str(2); }
  TIntf<IDataTransferDate> GetDataUrodzenia() override;
  TIntf<IDataTransferString> GetKraj() override { return Str(4); }
  TIntf<IDataTransferString> GetWojewodztwo() override { return Str(5); }
  TIntf<IDataTransferString> GetPowiat() override { return Str(6); }
  TIntf<IDataTransferString> GetGmina() override { return Str(7); }
  TIntf<IDataTransferString> GetUlica() override { return Str(8); }
  TIntf<IDataTransferString> GetNrDomu() override { return Str(9); }
  TIntf<IDataTransferString> GetNrLokalu() override { return Str(10); }
  TIntf<IDataTransferString> GetMiescowosc() override { return Str(11); }
  TIntf<IDataTransferString> GetKodPocztowy() override { return Str(12); }
  TIntf<IDataTransferString> GetPoczta() override { return Str(13); }
  TIntf<IDataTransferString> GetUrzadSkarbowy() override { return Str(14); }
  TIntf<IDataTransferBool> GetTen_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków() override { return Bool(15); }
  TIntf<IDataTransferBool> GetMalzonekZmarl() override { return Bool(16); }
  TIntf<IDataTransferBool> GetBrakWspolnMajatkow() override { return Bool(17); }
  TIntf<IDataTransferCurr> GetRazemKwOdliczenOdDochPrzychPITWejsc() override { return Curr(18); }
  TIntf<IDataTransferCurr> GetKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37() override { return Curr(19); }
  TIntf<IDataTransferCurr> GetKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28() override { return Curr(20); }
  TIntf<IDataTransferBool> GetPodzialKwOdliczenOdDochPrzychPITWejscObliczAuto() override { return Bool(21); }
  TIntf<IDataTransferCurr> GetRazemKwSkladekZUSPITWejsc() override { return Curr(22); }
  TIntf<IDataTransferCurr> GetKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37() override { return Curr(23); }
  TIntf<IDataTransferCurr> GetKwSkladekZUSPITWejscZTegoOdliczNaPIT28() override { return Curr(24); }
  TIntf<IDataTransferBool> GetPodzialKwSkladekZUSPITWejscObliczAuto() override { return Bool(25); }
  TIntf<IDataTransferCurr> GetRazemKwSkladekZdrowotnychPITWejsc() override { return Curr(26); }
  TIntf<IDataTransferCurr> GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37() override { return Curr(27); }
  TIntf<IDataTransferCurr> GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L() override { return Curr(28); }
  TIntf<IDataTransferCurr> GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28() override { return Curr(29); }
  TIntf<IDataTransferBool> GetPodzialKwSkladekZdrowotnychPITWejscObliczAuto() override { return Bool(30); }

 protected:
  ~TPodatnik() override;

 private:
  TIntf<IDataTransferString> Str(int i) const;
  TIntf<IDataTransferBool> Bool(int i) const;
  TIntf<IDataTransferCurr> Curr(int i) const;

  TCustomDataTransferSet* FZestaw;
  TKogoDane FKogo;
  std::array<TDataTransferItemWithPF*, kLiczbaPol> FPola{};
};
