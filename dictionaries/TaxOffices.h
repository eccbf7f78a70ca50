#pragma once

// The tax offices: for each office its four-digit code, its names, its
// address, the bank that keeps its accounts and one column per kind of
// account ("UrzedySkarbowe", 31 text columns, and the full name
// NazwaPelnaMRV made from the short name, postal code, city and street).
//
// The table answers the calculation side's interface (IDictUrzadySkarbowe
// of engine/uDictionaryModuleCalc.h, all five versions): its const methods
// read by position or the cursor row and serve any thread while nobody
// searches the same object; each request to the dictionaries answers an
// object of its own over the one loaded row store.

#include "dictionaries/Mapuk_Intf.h"
#include "dictionaries/SynDictionary.h"
#include "engine/uDictionaryModuleCalc.h"

#include <QString>

#include <array>
#include <memory>

// The values of an office, in the order of the row object's constructor.
enum TUrzadSkarbowyValue : int {
  usKodUS, usNazwaMRV, usNazwaPelnaMRV, usNazwaMF, usNazwaNaczelnik, usUlica, usKodPoczt, usMiasto,
  usBankNazwa, usRachDoch, usRachFinJb, usRachPit, usRachPitStd, usRachCit, usRachVat, usRachVatUe,
  usRachViuVin, usRachDoch1, usRachInD, usRachKPPCCSDBankNazwa, usRachKPPCCSD, usRachMandaty, usRachManJng,
  usRach_PCC, usRach_PCCBankNazwa, usRach_DA, usRach_DABankNazwa, usRach_C, usRach_CBankNazwa, usRach_O,
  usRach_OBankNazwa, usRach_VAT_MOSS,
  usValueCount
};
using TUrzadSkarbowyValues = std::array<QString, usValueCount>;

// The row objects live in namespace mapuk: the form model has address and
// office field classes of the same names.
namespace mapuk {

// One office, a snapshot; its Opis is the code, " - " and NazwaMF. Values
// are returned as they were handed over (the table cases the names).
class TUrzadSkarbowy : public TDictItem, public virtual IUrzadSkarbowy4 {
 public:
  TUrzadSkarbowy(bool aWmMf, const TUrzadSkarbowyValues& aValues, bool aUpper);

  QString GetKodUS() const override { return V(usKodUS); }
  QString GetNazwaMRV() const override { return V(usNazwaMRV); }
  QString GetNazwaPelnaMRV() const override { return V(usNazwaPelnaMRV); }
  QString GetNazwaMF() const override { return V(usNazwaMF); }
  QString GetNazwaNaczelnik() const override { return V(usNazwaNaczelnik); }
  QString GetUlica() const override { return V(usUlica); }
  QString GetKodPoczt() const override { return V(usKodPoczt); }
  QString GetMiasto() const override { return V(usMiasto); }
  QString GetBankNazwa() const override { return V(usBankNazwa); }
  QString GetRachDoch() const override { return V(usRachDoch); }
  QString GetRachFinJb() const override { return V(usRachFinJb); }
  QString GetRachPit() const override { return V(usRachPit); }
  QString GetRachPitStd() const override { return V(usRachPitStd); }
  QString GetRachCit() const override { return V(usRachCit); }
  QString GetRachVat() const override { return V(usRachVat); }
  QString GetRachVatUe() const override { return V(usRachVatUe); }
  QString GetRachViuVin() const override { return V(usRachViuVin); }
  QString GetRachDoch1() const override { return V(usRachDoch1); }
  QString GetRachInD() const override { return V(usRachInD); }
  QString GetRachVOES() const override { return V(usRachVatUe); }
  QString GetRachKPPCCSDBankNazwa() const override { return V(usRachKPPCCSDBankNazwa); }
  QString GetRachKPPCCSD() const override { return V(usRachKPPCCSD); }
  QString GetRachMandaty() const override { return V(usRachMandaty); }
  QString GetRachManJng() const override { return V(usRachManJng); }
  QString GetRach_PCC() const override { return V(usRach_PCC); }
  QString GetRach_PCCBankNazwa() const override { return V(usRach_PCCBankNazwa); }
  QString GetRach_DA() const override { return V(usRach_DA); }
  QString GetRach_DABankNazwa() const override { return V(usRach_DABankNazwa); }
  QString GetRach_C() const override { return V(usRach_C); }
  QString GetRach_CBankNazwa() const override { return V(usRach_CBankNazwa); }
  QString GetRach_O() const override { return V(usRach_O); }
  QString GetRach_OBankNazwa() const override { return V(usRach_OBankNazwa); }
  QString GetRach_VAT_MOSS() const override { return V(usRach_VAT_MOSS); }
  QString GetRachViuVind_MOSS() const override { return V(usRachViuVin); }

 private:
  const QString& V(TUrzadSkarbowyValue v) const { return fValues[v]; }
  TUrzadSkarbowyValues fValues;
};

}  // namespace mapuk

// "UrzedySkarbowe".
class TDictUrzadySkarbowe : public TAdrDictionary, public virtual IDictUrzadySkarbowe4 {
 public:
  using TAdrDictionary::TAdrDictionary;

  // A further table object over the same rows, its view the whole table
  // and its cursor on the first office (the fields resolved once, here).
  std::shared_ptr<TDictUrzadySkarbowe> CreateView() const;

  int GetCount() const override { return TAdrDictionary::GetCount(); }
  // The office at a position of the view, read without moving the cursor
  // (so a shared table answers any thread); names cased by AsUpper.
  std::shared_ptr<const IUrzadSkarbowy> Get_Item(int pIndex) const override;
  // An office code exactly; else the name lower-cased (not trimmed) as the
  // whole full name, then as the whole official name; else the head's
  // title lower-cased; else every office.
  int FindItems(const QString& aKodUS, const QString& aNazwaUS, const QString& aNaczelnik) override;

  // The cursor row. The names, the street and the bank are upper-cased when
  // AsUpper is set; codes, postal codes, accounts and the accounts' banks
  // never.
  QString GetKodUS() const override { return Value(usKodUS); }
  QString GetNazwaMRV() const override { return Value(usNazwaMRV); }
  QString GetNazwaPelnaMRV() const override { return Value(usNazwaPelnaMRV); }
  QString GetNazwaMF() const override { return Value(usNazwaMF); }
  QString GetNazwaNaczelnik() const override { return Value(usNazwaNaczelnik); }
  QString GetUlica() const override { return Value(usUlica); }
  QString GetKodPoczt() const override { return Value(usKodPoczt); }
  QString GetMiasto() const override { return Value(usMiasto); }
  QString GetBankNazwa() const override { return Value(usBankNazwa); }
  QString GetRachDoch() const override { return Value(usRachDoch); }
  QString GetRachFinJb() const override { return Value(usRachFinJb); }
  QString GetRachPit() const override { return Value(usRachPit); }
  QString GetRachPitStd() const override { return Value(usRachPitStd); }
  QString GetRachCit() const override { return Value(usRachCit); }
  QString GetRachVat() const override { return Value(usRachVat); }
  QString GetRachVatUe() const override { return Value(usRachVatUe); }
  QString GetRachViuVin() const override { return Value(usRachViuVin); }
  QString GetRachDoch1() const override { return Value(usRachDoch1); }
  QString GetRachInD() const override { return Value(usRachInD); }
  QString GetRachVOES() const override { return Value(usRachVatUe); }
  QString GetRachKPPCCSDBankNazwa() const override { return Value(usRachKPPCCSDBankNazwa); }
  QString GetRachKPPCCSD() const override { return Value(usRachKPPCCSD); }
  QString GetRachMandaty() const override { return Value(usRachMandaty); }
  QString GetRachManJng() const override { return Value(usRachManJng); }
  QString GetRach_PCC() const override { return Value(usRach_PCC); }
  QString GetRach_PCCBankNazwa() const override { return Value(usRach_PCCBankNazwa); }
  QString GetRach_DA() const override { return Value(usRach_DA); }
  QString GetRach_DABankNazwa() const override { return Value(usRach_DABankNazwa); }
  QString GetRach_C() const override { return Value(usRach_C); }
  QString GetRach_CBankNazwa() const override { return Value(usRach_CBankNazwa); }
  QString GetRach_O() const override { return Value(usRach_O); }
  QString GetRach_OBankNazwa() const override { return Value(usRach_OBankNazwa); }
  QString GetRach_VAT_MOSS() const override { return Value(usRach_VAT_MOSS); }
  QString GetRachViuVind_MOSS() const override { return Value(usRachViuVin); }

 protected:
  // Text cells stored as they are, search fields lower-cased (no trimming),
  // the stop flag not polled; NazwaPelnaMRV joined from the row.
  void LoadRows(QByteArrayView aText, const std::vector<std::pair<qsizetype, qsizetype>>& aLines) override;
  void AddDerivedFields() override;
  void BuildFields() override;

 private:
  QString Value(TUrzadSkarbowyValue v) const { return ValueOf(v, LoadCurrentRow()); }
  QString ValueOf(TUrzadSkarbowyValue v, int aId) const;

  static std::array<int, usValueCount> NoFields() {
    std::array<int, usValueCount> f;
    f.fill(-1);
    return f;
  }
  std::array<int, usValueCount> FFields = NoFields();
  bool FFieldsGiven = false;  // a view's fields, copied from its source
};
