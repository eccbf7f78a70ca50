#pragma once

// The calculation side's reference to the dictionaries' tax-office table.
// The dictionaries hand their interface to the program's export
// ExternalTables (uDictionaryModuleCalcExports.h) when the calculation
// module is created, and no interface when it is destroyed; the payment
// orders read the kept table to find an office's bank account.
//
// The table is shared read-only: every method of the table and of its rows
// is const and answers from any thread (the summary recomputes another
// settlement on a background thread). The reference itself is guarded: a
// reader takes a copy of it, so a table replaced or released meanwhile stays
// valid for the reader until it lets go of its copy.

#include <QString>

#include <memory>

// One tax office of the table.
class IUrzadSkarbowy {
 public:
  virtual ~IUrzadSkarbowy() = default;
  virtual QString GetKodUS() const = 0;
  // The full name: short name, postal code, city and street.
  virtual QString GetNazwaPelnaMRV() const = 0;
  // The Ministry's official name.
  virtual QString GetNazwaMF() const = 0;
  // The base account (sort code and account stem, 17 digits), or empty.
  virtual QString GetRachDoch() const = 0;
  // The office's own account for personal income tax, or empty.
  virtual QString GetRachPit() const = 0;
};

// The table of tax offices, by position from 0.
class IDictUrzadySkarbowe {
 public:
  virtual ~IDictUrzadySkarbowe() = default;
  virtual int GetCount() const = 0;
  // The office at the position; nullptr outside the table.
  virtual std::shared_ptr<const IUrzadSkarbowy> Get_Item(int pIndex) const = 0;
};

// The part of the dictionaries' interface the calculation side uses.
class IAdrDictIntf {
 public:
  virtual ~IAdrDictIntf() = default;
  // The tax-office table for the work mode (true: the Ministry's register)
  // and the filter; empty texts give the whole table. False when there is
  // none.
  virtual bool UrzedySkarbowe(bool MfWorkMode, const QString& aKodUS, const QString& aNazwaUS,
                              const QString& aNaczelnik, std::shared_ptr<const IDictUrzadySkarbowe>& us) = 0;
};

// The kept tax-office table (a copy of the reference), nullptr when none.
std::shared_ptr<const IDictUrzadySkarbowe> UrzedySkarboweKalkulacji();
// Keeps the table, replacing an earlier one; nullptr releases it.
void UstawUrzedySkarboweKalkulacji(std::shared_ptr<const IDictUrzadySkarbowe> pTabela);
