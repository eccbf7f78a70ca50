#pragma once

// The PIT-WZ request's private calculation: an invisible settlement of the
// request's kind in which the children's data and the rehabilitation
// expenses are written into PIT/O boxes (by analytic path), computed by the
// engine and read back. Nothing of that settlement is saved or sent; only
// the amounts read back reach the request.

#include "platform/Currency.h"
#include "transfer/UDataTransferPITIntf.h"

#include <QString>

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <vector>

// The kind of settlement chosen on the request (its ordinal is saved).
enum TWZRodzajRozliczenia : std::uint8_t {
  wzrr_nieOkreslono = 0,
  wzrr_podatnika = 1,
  wzrr_maloznkow = 2,
  wzrr_maloznkowZmarl = 3,
  wzrr_osobySamotnieWychDziecko = 4,
};

// The settlement kind of the private set for a request kind.
TDataTransfer_RodzajRozliczenia WZRodzajDoRodzajuZestawu(TWZRodzajRozliczenia value);

// A month 1..12; a set of months keeps month m on bit m.
using TMiesiac = int;
using TMiesiace = std::bitset<13>;

// A monthly amount of the request with its emptiness. It lives in the
// library's namespace: the settlement's documents have a record of the same
// name with other fields, and programs link both.
namespace opwz {
struct TCurrencyRecord {
  Currency Kwota;
  bool IsEmpty = true;
  static TCurrencyRecord Create(Currency value, bool empty) { return TCurrencyRecord{value, empty}; }
  friend bool operator==(const TCurrencyRecord&, const TCurrencyRecord&) = default;
};
}  // namespace opwz

// How the private set is made (by default the data-transfer layer's own
// set of the tax year).
using TWZSetFactory = std::function<TIntf<IDataTransferSet>(TDataTransfer_RodzajRozliczenia)>;

class TWZUlgaNaDziecko;

class IWZUlgaNaDziecko {
 public:
  virtual ~IWZUlgaNaDziecko() = default;
  virtual TWZUlgaNaDziecko* GetObject() = 0;
};

// One child's entry in the private set: every write goes straight into the
// child's section of its PIT/O. Index mal: false for the taxpayer, true for
// the spouse.
class TWZUlgaNaDziecko : public IWZUlgaNaDziecko {
 public:
  TWZUlgaNaDziecko(TIntf<IDataTransferSet> zestaw, TIntf<IDataTransferPITO> pito,
                   TIntf<IDataTransferPITSkala> pitSkala, int nrSekcjiUlgi);
  TWZUlgaNaDziecko* GetObject() override { return this; }

  const QString& Pesel() const { return FPesel; }
  void SetPesel(const QString& value);
  const QString& Imie() const { return FImie; }
  void SetImie(const QString& value);
  const QString& Nazwisko() const { return FNazwisko; }
  void SetNazwisko(const QString& value);
  double DataUr() const { return FDataUr; }
  void SetDataUr(double value);
  const TIntf<IDataTransferSet>& Zestaw() const { return FZestaw; }
  const TIntf<IDataTransferPITSkala>& PITSkala() const { return FPITSkala; }
  const TIntf<IDataTransferPITO>& PITO() const { return FPITO; }
  int NrSekcjiUlgi() const;
  void SetNrSekcjiUlgi(int value) { FNrSekcjiUlgi = QString::number(value); }

  bool GetCalyRok(bool mal) const { return FCalyRok[mal]; }
  void SetCalyRok(bool mal, bool value);
  TMiesiace GetMiesiace(bool mal) const { return FMiesiace[mal]; }
  void SetMiesiace(bool mal, const TMiesiace& value);
  // Recalculates the set and reads the amount back, except while entries
  // are being moved: then the amount last read.
  Currency GetKwota(bool mal);
  void SetKwota(bool mal, Currency value);

  // Writes this child's values into the other entry's own section.
  void CopyTo(TWZUlgaNaDziecko& ulga);
  // The child's data without the amounts (a new set computes its own).
  void CopyDataTo(TWZUlgaNaDziecko& ulga) const;
  void SetEmpty();

 private:
  TIntf<IDataTransferItem> Item(const QString& prefix, const QString& suffix) const;
  TIntf<IDataTransferItem> PersonItem(bool mal, const QString& suffix) const;

  TIntf<IDataTransferPITO> FPITO;
  QString FNrSekcjiUlgi;
  TIntf<IDataTransferPITSkala> FPITSkala;
  QString FPesel, FImie, FNazwisko;
  double FDataUr = 0;
  std::array<TMiesiace, 2> FMiesiace{};
  std::array<bool, 2> FCalyRok{};
  std::array<Currency, 2> FKwota{};
  TIntf<IDataTransferSet> FZestaw;
};

// One person's rehabilitation expenses, always on the set's first PIT/O.
class TRehabilitacja {
 public:
  TRehabilitacja(TIntf<IDataTransferSet> Zestaw, TIntf<IDataTransferPITO> PITO, TKogoDanePIT Kogo);

  const TIntf<IDataTransferSet>& Zestaw() const { return FZestaw; }
  const TIntf<IDataTransferPITO>& PITO() const { return FPITO; }
  TKogoDanePIT Kogo() const { return FKogo; }

  Currency Pies() const { return FPies; }
  void SetPies(Currency value);
  Currency Samochod() const { return FSamochod; }
  void SetSamochod(Currency value);
  Currency Przewodnik() const { return FPrzewodnik; }
  void SetPrzewodnik(Currency value);
  Currency OdliczeniaNielimitowane() const { return FOdliczeniaNielimitowane; }
  void SetOdliczeniaNielimitowane(Currency value);
  bool NieObliczajAutomatycznie() const { return FNieObliczajAutomatycznie; }
  void SetNieObliczajAutomatycznie(bool value);

  Currency GetKwotaLekiMiesiac(int Index) const { return FKwotaLekiMiesiac[Index - 1]; }
  void SetKwotaLekiMiesiac(int Index, Currency value);
  opwz::TCurrencyRecord GetKwotaLekiMiesiac2(int Index) const { return FKwotaLekiMiesiac2[Index - 1]; }
  void SetKwotaLekiMiesiac2(int Index, const opwz::TCurrencyRecord& value);

  // Recalculates the set and answers the person's total relief.
  Currency Calculate();
  // The deductible monthly amounts as the items hold them now.
  void UpdateKwotaLekiMiesiac2();
  void Clear();

  // The item of a rehabilitation template ("%s" the person).
  TIntf<IDataTransferItem> Item(const QString& szablon) const;

 private:
  void WriteCurr(const QString& szablon, Currency value);

  TIntf<IDataTransferSet> FZestaw;
  TIntf<IDataTransferPITO> FPITO;
  TKogoDanePIT FKogo;
  std::array<Currency, 12> FKwotaLekiMiesiac{};
  std::array<opwz::TCurrencyRecord, 12> FKwotaLekiMiesiac2{};
  Currency FPies, FSamochod, FPrzewodnik;
  Currency FOdliczeniaNielimitowane;
  bool FNieObliczajAutomatycznie = false;
};

// Marks the entries as moving for its lifetime: amounts read then are the
// amounts last read, without a recalculation.
class TWZEntriesMoving {
 public:
  TWZEntriesMoving();
  ~TWZEntriesMoving();
  TWZEntriesMoving(const TWZEntriesMoving&) = delete;
  TWZEntriesMoving& operator=(const TWZEntriesMoving&) = delete;

 private:
  bool FPrevious;
};

class TWZZestaw {
 public:
  explicit TWZZestaw(TWZSetFactory factory = {});
  ~TWZZestaw();
  TWZZestaw(const TWZZestaw&) = delete;
  TWZZestaw& operator=(const TWZZestaw&) = delete;

  TWZRodzajRozliczenia RodzajRozliczenia() const { return FRodzajRozliczenia; }
  // Another kind drops the set with its annexes and rehabilitation entries;
  // the children already entered are entered again in a set of the new kind.
  void SetRodzajRozliczenia(TWZRodzajRozliczenia Value);

  int UlgaNaDzieciCount() const { return int(FUlgaNaDziecko.size()); }
  // Child nrDziecka (from 1), created on demand.
  TWZUlgaNaDziecko& GetUlgaNaDziecko(int nrDziecka);
  TRehabilitacja& GetRehabilitacja(TKogoDanePIT Kogo);

  void InsertDziecko(int nrDziecka);
  void DeleteUlgaNaDziecko(int nrDziecka);

  // Inspection: child sections per PIT/O (0 until counted), annexes in use,
  // the set (nullptr before its first use).
  int MaxSekcjiUlgaNaDzieciNaPITO() const { return FMaxSekcjiUlgaNaDzieciNaPITO; }
  int PITOCount() const { return int(FPITYO.size()); }
  TIntf<IDataTransferPITO> PITOAt(int index) const { return FPITYO.at(std::size_t(index)); }
  const TIntf<IDataTransferSet>& ZestawIfCreated() const { return FZestaw; }

  // True only while entries are inserted or deleted (TWZEntriesMoving).
  static bool EntriesMoving();

 private:
  const TIntf<IDataTransferSet>& Zestaw();
  const TIntf<IDataTransferPITSkala>& PITSkala();
  int MaxSekcji();
  const TIntf<IDataTransferPITO>& PITODziecka(int nrDziecka);
  const TIntf<IDataTransferPITO>& PITOAnnex(int index);
  std::shared_ptr<IWZUlgaNaDziecko> NewEntry(int nrDziecka);

  TWZSetFactory FFactory;
  std::vector<std::shared_ptr<IWZUlgaNaDziecko>> FUlgaNaDziecko;
  TIntf<IDataTransferSet> FZestaw;
  TIntf<IDataTransferPITSkala> FPITSkala;
  std::vector<TIntf<IDataTransferPITO>> FPITYO;
  TWZRodzajRozliczenia FRodzajRozliczenia = wzrr_nieOkreslono;
  int FMaxSekcjiUlgaNaDzieciNaPITO = 0;
  std::array<std::unique_ptr<TRehabilitacja>, 2> FRehabilitacje;
};
