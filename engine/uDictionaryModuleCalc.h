#pragma once

// The dictionaries' tax-office table and the dictionaries' interface, as the
// calculation side and the dictionaries (dictionaries/) share them. The
// dictionaries hand their interface to the program's export ExternalTables
// (uDictionaryModuleCalcExports.h) when the calculation module is created,
// and no interface when it is destroyed; the payment orders read the kept
// table to find an office's bank account.
//
// A table is shared read-only through its const methods: they read by
// position or the cursor row and answer from any thread (the summary
// recomputes another settlement on a background thread). Its search and
// cursor moves are for the one owner of the object: every request to the
// dictionaries answers a table object of its own over the one loaded row
// store. The kept reference itself is guarded: a reader takes a copy of it,
// so a table replaced or released meanwhile stays valid for the reader until
// it lets go of its copy.

#include <QString>

#include <memory>

// --- one tax office ----------------------------------------------------------
// Codes, postal codes and accounts are stored as they are (digits without
// spaces; empty: the office has no account of that kind).

class IUrzadSkarbowy {
 public:
  virtual ~IUrzadSkarbowy() = default;
  virtual QString GetKodUS() const = 0;
  // The short name ("Urząd Skarbowy", "Pierwszy Urząd Skarbowy"), not unique.
  virtual QString GetNazwaMRV() const = 0;
  // The full name: short name, postal code, city and street.
  virtual QString GetNazwaPelnaMRV() const = 0;
  // The Ministry's official name.
  virtual QString GetNazwaMF() const = 0;
  // The title of the head of the office.
  virtual QString GetNazwaNaczelnik() const = 0;
  virtual QString GetUlica() const = 0;
  virtual QString GetKodPoczt() const = 0;
  virtual QString GetMiasto() const = 0;
  virtual QString GetBankNazwa() const = 0;
  // The base account (sort code and account stem, 17 digits), or empty.
  virtual QString GetRachDoch() const = 0;
  virtual QString GetRachFinJb() const = 0;
  // The office's own account for personal income tax, or empty.
  virtual QString GetRachPit() const = 0;
  virtual QString GetRachPitStd() const = 0;
  virtual QString GetRachCit() const = 0;
  virtual QString GetRachVat() const = 0;
  virtual QString GetRachVatUe() const = 0;
  virtual QString GetRachViuVin() const = 0;
  virtual QString GetRachDoch1() const = 0;
  virtual QString GetRachInD() const = 0;
};

class IUrzadSkarbowy1 : public virtual IUrzadSkarbowy {
 public:
  // The EU VAT account (RachVatUe).
  virtual QString GetRachVOES() const = 0;
  virtual QString GetRachKPPCCSDBankNazwa() const = 0;
  virtual QString GetRachKPPCCSD() const = 0;
};

class IUrzadSkarbowy2 : public virtual IUrzadSkarbowy1 {
 public:
  virtual QString GetRachMandaty() const = 0;
  virtual QString GetRachManJng() const = 0;
};

class IUrzadSkarbowy3 : public virtual IUrzadSkarbowy2 {
 public:
  virtual QString GetRach_PCC() const = 0;
  virtual QString GetRach_PCCBankNazwa() const = 0;
  virtual QString GetRach_DA() const = 0;
  virtual QString GetRach_DABankNazwa() const = 0;
  virtual QString GetRach_C() const = 0;
  virtual QString GetRach_CBankNazwa() const = 0;
  virtual QString GetRach_O() const = 0;
  virtual QString GetRach_OBankNazwa() const = 0;
};

class IUrzadSkarbowy4 : public virtual IUrzadSkarbowy3 {
 public:
  virtual QString GetRach_VAT_MOSS() const = 0;
  // The VAT MOSS account (RachViuVin).
  virtual QString GetRachViuVind_MOSS() const = 0;
};

// --- the table of tax offices --------------------------------------------------
// Get_Item reads by position from 0 and moves nothing; the Get… getters
// read the row under the cursor (empty when there is none).

class IDictUrzadySkarbowe {
 public:
  virtual ~IDictUrzadySkarbowe() = default;
  virtual int GetCount() const = 0;
  // The office at the position of the view; nullptr outside it.
  virtual std::shared_ptr<const IUrzadSkarbowy> Get_Item(int pIndex) const = 0;
  // The view: an office code exactly; else the full name, then the official
  // name (whole texts, any letter case); else the head's title; else every
  // office. The number of offices found, the cursor on the first.
  virtual int FindItems(const QString& aKodUS, const QString& aNazwaUS, const QString& aNaczelnik) = 0;
  virtual QString GetKodUS() const = 0;
  virtual QString GetNazwaMRV() const = 0;
  virtual QString GetNazwaPelnaMRV() const = 0;
  virtual QString GetNazwaMF() const = 0;
  virtual QString GetNazwaNaczelnik() const = 0;
  virtual QString GetUlica() const = 0;
  virtual QString GetKodPoczt() const = 0;
  virtual QString GetMiasto() const = 0;
  virtual QString GetBankNazwa() const = 0;
  virtual QString GetRachDoch() const = 0;
  virtual QString GetRachFinJb() const = 0;
  virtual QString GetRachPit() const = 0;
  virtual QString GetRachPitStd() const = 0;
  virtual QString GetRachCit() const = 0;
  virtual QString GetRachVat() const = 0;
  virtual QString GetRachVatUe() const = 0;
  virtual QString GetRachViuVin() const = 0;
  virtual QString GetRachDoch1() const = 0;
  virtual QString GetRachInD() const = 0;
};

class IDictUrzadySkarbowe1 : public virtual IDictUrzadySkarbowe {
 public:
  virtual QString GetRachVOES() const = 0;
  virtual QString GetRachKPPCCSDBankNazwa() const = 0;
  virtual QString GetRachKPPCCSD() const = 0;
};

class IDictUrzadySkarbowe2 : public virtual IDictUrzadySkarbowe1 {
 public:
  virtual QString GetRachMandaty() const = 0;
  virtual QString GetRachManJng() const = 0;
};

class IDictUrzadySkarbowe3 : public virtual IDictUrzadySkarbowe2 {
 public:
  virtual QString GetRach_PCC() const = 0;
  virtual QString GetRach_PCCBankNazwa() const = 0;
  virtual QString GetRach_DA() const = 0;
  virtual QString GetRach_DABankNazwa() const = 0;
  virtual QString GetRach_C() const = 0;
  virtual QString GetRach_CBankNazwa() const = 0;
  virtual QString GetRach_O() const = 0;
  virtual QString GetRach_OBankNazwa() const = 0;
};

class IDictUrzadySkarbowe4 : public virtual IDictUrzadySkarbowe3 {
 public:
  virtual QString GetRach_VAT_MOSS() const = 0;
  virtual QString GetRachViuVind_MOSS() const = 0;
};

// --- the dictionaries' interface -----------------------------------------------
// The tables of the other requests are declared with the dictionaries
// (dictionaries/Mapuk_Intf.h). Each request fills the last argument with
// the table, searched with the criteria where the request has a search, and
// returns whether it did; a table whose resource is missing or whose
// loading was stopped gives false and nothing.

class IDictKrajeMf;
class IDictKrajeUeMf;
class IDictWojewodztwa;
class IDictPowiaty;
class IDictGminy;
class IDictMiejscowosci;
class IDictUlice;

class IAdrDictIntf {
 public:
  virtual ~IAdrDictIntf() = default;
  virtual bool KrajeMf(bool MfWorkMode, const QString& KodKr, const QString& NazwaKr,
                       std::shared_ptr<IDictKrajeMf>& Tabela) = 0;
  virtual bool KrajeUeMf(bool MfWorkMode, const QString& KodKr, const QString& NazwaKr,
                         std::shared_ptr<IDictKrajeUeMf>& Tabela) = 0;
  virtual bool Wojewodztwa(bool MfWorkMode, std::shared_ptr<IDictWojewodztwa>& Tabela) = 0;
  virtual bool Powiaty(bool MfWorkMode, const QString& Kod, const QString& NazwaWoj,
                       std::shared_ptr<IDictPowiaty>& Tabela) = 0;
  virtual bool Gminy(bool MfWorkMode, const QString& Kod, const QString& NazwaWoj, const QString& NazwaPow,
                     std::shared_ptr<IDictGminy>& Tabela) = 0;
  virtual bool Miejscowosci(bool MfWorkMode, const QString& SymMiejscowosci, const QString& Kod,
                            const QString& NazwaWoj, const QString& NazwaPow, const QString& NazwaGmi,
                            std::shared_ptr<IDictMiejscowosci>& Tabela) = 0;
  virtual bool Ulice(bool MfWorkMode, const QString& SymMiejscowosci, std::shared_ptr<IDictUlice>& Tabela) = 0;
  // The tax-office table for the work mode (true: the Ministry's register),
  // the whole table of a request of its own; the three texts are accepted
  // and not used. False when there is none.
  virtual bool UrzedySkarbowe(bool MfWorkMode, const QString& aKodUS, const QString& aNazwaUS,
                              const QString& aNaczelnik, std::shared_ptr<const IDictUrzadySkarbowe>& us) = 0;
};

// The kept tax-office table (a copy of the reference), nullptr when none.
std::shared_ptr<const IDictUrzadySkarbowe> UrzedySkarboweKalkulacji();
// Keeps the table, replacing an earlier one; nullptr releases it.
void UstawUrzedySkarboweKalkulacji(std::shared_ptr<const IDictUrzadySkarbowe> pTabela);
