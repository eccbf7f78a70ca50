/*
 * Supplies tax-office data to code that reads it through the dictionary interfaces.
 * UrzedySkarboweTestowe builds a table of office objects, and TSlownikiTestowe hands that table
 * out while noting how it was asked. A caller gets the table from UrzedySkarbowe, then walks it by
 * GetCount and Get_Item and reads each office's getters. Tables and offices are held by shared
 * pointers, so a caller may keep them after the dictionary object is gone.
 */
#pragma once

// A made-up tax-office table for the tests (the program's own sample, not
// the Ministry's register): three offices with their two name texts, a
// 17-digit base account, a stored PIT account, and one office whose base
// account is empty. The dictionaries' interface over it answers the whole
// table for any filter, and no other table. The stand-in has no cursor: its
// cursor getters and its search answer nothing.

#include "engine/uDictionaryModuleCalc.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace koltar::testing {

// One row of the table. Five getters answer the stored fields and the others an empty string, so
// code that reads an address or a VAT account from it sees a blank value.
class TUrzadSkarbowyTestowy : public IUrzadSkarbowy {
 public:
  // All five arguments are plain strings in a row, so swapped ones still compile: code, full name,
  // the name for GetNazwaMF, base account, PIT account.
  TUrzadSkarbowyTestowy(QString kod, QString pelna, QString mf, QString doch, QString pit)
      : Kod(std::move(kod)), Pelna(std::move(pelna)), MF(std::move(mf)), Doch(std::move(doch)), Pit(std::move(pit)) {}
  QString GetKodUS() const override { return Kod; }
  QString GetNazwaPelnaMRV() const override { return Pelna; }
  QString GetNazwaMF() const override { return MF; }
  QString GetRachDoch() const override { return Doch; }
  QString GetRachPit() const override { return Pit; }
  QString GetNazwaMRV() const override { return {}; }
  QString GetNazwaNaczelnik() const override { return {}; }
  QString GetUlica() const override { return {}; }
  QString GetKodPoczt() const override { return {}; }
  QString GetMiasto() const override { return {}; }
  QString GetBankNazwa() const override { return {}; }
  QString GetRachFinJb() const override { return {}; }
  QString GetRachPitStd() const override { return {}; }
  QString GetRachCit() const override { return {}; }
  QString GetRachVat() const override { return {}; }
  QString GetRachVatUe() const override { return {}; }
  QString GetRachViuVin() const override { return {}; }
  QString GetRachDoch1() const override { return {}; }
  QString GetRachInD() const override { return {}; }

  // Public, but the table holds its rows as pointers to const, so change a field before adding the
  // office.
  QString Kod, Pelna, MF, Doch, Pit;
};

class TUrzedySkarboweTestowe : public IDictUrzadySkarbowe {
 public:
  int GetCount() const override { return static_cast<int>(Urzedy.size()); }
  std::shared_ptr<const IUrzadSkarbowy> Get_Item(int i) const override {
    // An index outside the table answers a null pointer instead of failing: with three offices 0
    // to 2 are valid, while -1 and 3 give null.
    return i >= 0 && i < GetCount() ? Urzedy[static_cast<std::size_t>(i)] : nullptr;
  }
  // Ignores its arguments and reports no match, even for an office that is in the table.
  int FindItems(const QString&, const QString&, const QString&) override { return 0; }
  // These getters share their names with those of a row but stay empty whatever the table holds;
  // the values are reached through Get_Item.
  QString GetKodUS() const override { return {}; }
  QString GetNazwaMRV() const override { return {}; }
  QString GetNazwaPelnaMRV() const override { return {}; }
  QString GetNazwaMF() const override { return {}; }
  QString GetNazwaNaczelnik() const override { return {}; }
  QString GetUlica() const override { return {}; }
  QString GetKodPoczt() const override { return {}; }
  QString GetMiasto() const override { return {}; }
  QString GetBankNazwa() const override { return {}; }
  QString GetRachDoch() const override { return {}; }
  QString GetRachFinJb() const override { return {}; }
  QString GetRachPit() const override { return {}; }
  QString GetRachPitStd() const override { return {}; }
  QString GetRachCit() const override { return {}; }
  QString GetRachVat() const override { return {}; }
  QString GetRachVatUe() const override { return {}; }
  QString GetRachViuVin() const override { return {}; }
  QString GetRachDoch1() const override { return {}; }
  QString GetRachInD() const override { return {}; }
  // The order of insertion is the index order of Get_Item. A test may add offices of its own here.
  std::vector<std::shared_ptr<const IUrzadSkarbowy>> Urzedy;
};

// The three offices.
inline std::shared_ptr<TUrzedySkarboweTestowe> UrzedySkarboweTestowe() {
  // Each call builds a separate table, so a test that changes its copy does not affect another.
  auto t = std::make_shared<TUrzedySkarboweTestowe>();
  // This office has a base account but no PIT account, so code that wants the latter has to cope
  // with an empty string.
  t->Urzedy.push_back(std::make_shared<TUrzadSkarbowyTestowy>(
      QStringLiteral("9901"), QString::fromUtf8("Urząd Skarbowy 00-901 Przykładowo ul. Próbna 1"),
      QString::fromUtf8("Urząd Skarbowy w Przykładowie"), QStringLiteral("10101010000000000"), QString()));
  // Both accounts are present: the PIT account is 11, then the digits of the base account, then
  // more zeros. The Polish letters in the names also exercise text handling beyond ASCII.
  t->Urzedy.push_back(std::make_shared<TUrzadSkarbowyTestowy>(
      QStringLiteral("9902"), QString::fromUtf8("Pierwszy Urząd Skarbowy 00-902 Łękowo ul. Żółta 2"),
      QString::fromUtf8("Pierwszy Urząd Skarbowy w Łękowie"), QStringLiteral("20202020000000000"),
      QStringLiteral("11202020200000000000000000")));
  // The reverse of the first office: no base account, but a stored PIT account.
  t->Urzedy.push_back(std::make_shared<TUrzadSkarbowyTestowy>(
      QStringLiteral("9903"), QString::fromUtf8("Urząd Skarbowy 00-903 Testowo ul. Cicha 3"),
      QString::fromUtf8("Urząd Skarbowy w Testowie"), QString(), QStringLiteral("22303030300000000000000000")));
  return t;
}

// The dictionaries' interface over a table (nullptr: it has none).
class TSlownikiTestowe : public IAdrDictIntf {
 public:
  // Passing nullptr makes UrzedySkarbowe answer false, which lets a test follow the path where the
  // table is unavailable.
  explicit TSlownikiTestowe(std::shared_ptr<const IDictUrzadySkarbowe> t) : Tabela(std::move(t)) {}
  // Like the other refused tables below, this answers false and leaves the caller's pointer as it
  // was.
  bool KrajeMf(bool, const QString&, const QString&, std::shared_ptr<IDictKrajeMf>&) override { return false; }
  bool KrajeUeMf(bool, const QString&, const QString&, std::shared_ptr<IDictKrajeUeMf>&) override { return false; }
  bool Wojewodztwa(bool, std::shared_ptr<IDictWojewodztwa>&) override { return false; }
  bool Powiaty(bool, const QString&, const QString&, std::shared_ptr<IDictPowiaty>&) override { return false; }
  bool Gminy(bool, const QString&, const QString&, const QString&, std::shared_ptr<IDictGminy>&) override {
    return false;
  }
  bool Miejscowosci(bool, const QString&, const QString&, const QString&, const QString&, const QString&,
                    std::shared_ptr<IDictMiejscowosci>&) override {
    return false;
  }
  bool Ulice(bool, const QString&, std::shared_ptr<IDictUlice>&) override { return false; }
  // The three text filters are ignored, so filtering by the caller is not tested by what comes
  // back. The output pointer is assigned in either case: without a table it becomes null and the
  // result is false.
  bool UrzedySkarbowe(bool MfWorkMode, const QString&, const QString&, const QString&,
                      std::shared_ptr<const IDictUrzadySkarbowe>& us) override {
    // Counted before the outcome is known, so requests that answer false are included.
    ++Wywolania;
    OstatniTrybMF = MfWorkMode;
    us = Tabela;
    return Tabela != nullptr;
  }
  // Read afresh on each request, so a test can replace it between two calls.
  std::shared_ptr<const IDictUrzadySkarbowe> Tabela;
  int Wywolania = 0;
  // Holds the mode of the latest request only; while Wywolania is 0 its false is just the starting
  // value.
  bool OstatniTrybMF = false;
};

}  // namespace koltar::testing
