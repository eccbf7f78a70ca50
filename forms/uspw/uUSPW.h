#pragma once

// USPW: the payment order ("wpłata gotówkowa / polecenie przelewu") with
// which the taxpayer pays the tax due to the tax office. Any number of them
// hang in the USPW list of a return. The order computes the office's bank
// account from the office name (over the dictionaries' tax-office table),
// the period code, the amount in words and the combined box 06; the amount,
// the form symbol, the office name, the payer and the identifier are written
// in by the set's fill step, everything else is typed by the user.
//
// The order reads its return only through the tax year's form interface
// (the nearest form that is not an annex), never through the return's units.

#include "engine/TEnumItem.h"
#include "engine/TFormNode.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFData.h"
#include "engine/TPFEnum.h"
#include "engine/TPFTekst.h"
#include "taxyear/Tq2017_FormularzKogoData.h"

#include <QString>

#include <memory>

class TZestawFormularzy;

// --- amounts in words ---------------------------------------------------------------------

// A whole number in Polish words ("dwa tysiące dwa"); "zero" for 0. A
// negative number is written by its absolute value.
QString LiczbaSlownie(qint64 pLiczba);
// The full form of an amount: the złoty in words, the grosze as two digits
// and "/100" ("sto piętnaście 00/100"). The sign is not written.
QString KwotaSlownie(Currency pKwota);
// The three-letter form: one token per character of the amount written with
// two decimals ("jed*dwa*zł*pie*zer*gr"), at most 120 characters.
QString KwotaTrzyliterowo(Currency pKwota);

// --- boxes --------------------------------------------------------------------------------

// A text box of the order; the empty text counts as not filled.
class TUSPW_Pole : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
  // No text, or the empty text.
  bool Pusty();

 protected:
  // The boxes the return fills (or the order computes) report a user's entry
  // that differs from the computed one naming the return.
  virtual bool ZZeznania() const { return false; }
  std::unique_ptr<TError> ValueNotEqualMessage() override;
  // The all-errors message on an empty box.
  void SprawdzWypelnienie(const char* pBrak);
};

// An account box: every value written loses its "-" and blanks.
class TUSPW_PoleRachunku : public TUSPW_Pole {
 public:
  using TUSPW_Pole::TUSPW_Pole;
  int GetMaxLen() override { return 26; }
  void SetValue(const QString& v) override;
  using TUSPW_Pole::SetValue;
};

// Box 01: emptying the office name also empties box 02.
class TUSPW_US1 : public TUSPW_Pole {
 public:
  using TUSPW_Pole::TUSPW_Pole;
  void SetEmpty(bool Value) override;

 protected:
  bool ZZeznania() const override { return true; }
  void DoCheck() override;
};

class TUSPW_US2 : public TUSPW_Pole {
 public:
  using TUSPW_Pole::TUSPW_Pole;

 protected:
  bool ZZeznania() const override { return true; }
};

// Box 03: the office's account for personal income tax, from the office
// table when the office of box 01 is in it.
class TUSPW_NrRachunku : public TUSPW_PoleRachunku {
 public:
  using TUSPW_PoleRachunku::TUSPW_PoleRachunku;

 protected:
  bool ZZeznania() const override { return true; }
  void DoCalculate() override;
  void DoCheck() override;
};

class TPrzelewKwotyDoOrganuPodatk : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TWplataKwotyDoOrganuPodatk : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

// Box 05a: transfer or cash payment.
class TUSPW_ppFormaPlatnosci : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TPrzelewKwotyDoOrganuPodatk* PrzelewKwotyDoOrganuPodatk = nullptr;
  TWplataKwotyDoOrganuPodatk* WplataKwotyDoOrganuPodatk = nullptr;

  bool Przelew() { return PrzelewKwotyDoOrganuPodatk->GetValue(); }
  bool Wplata() { return WplataKwotyDoOrganuPodatk->GetValue(); }

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

class TTrzyliterowaKwotaSlownie : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TPelnaKwotaSlownie : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

// Box 05b: how the amount is written in words.
class TUSPW_ppZapisKwotySlownie : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TTrzyliterowaKwotaSlownie* TrzyliterowaKwotaSlownie = nullptr;
  TPelnaKwotaSlownie* PelnaKwotaSlownie = nullptr;

  bool Trzyliterowo() { return TrzyliterowaKwotaSlownie->GetValue(); }
  bool Pelna() { return PelnaKwotaSlownie->GetValue(); }

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

// Box 05: the amount, with the payment form and the words form.
class TUSPW_Kwota : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TUSPW_ppFormaPlatnosci* USPW_ppFormaPlatnosci = nullptr;
  TUSPW_ppZapisKwotySlownie* USPW_ppZapisKwotySlownie = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

// Box 06a: the payer's account (transfer).
class TUSPW_ppNrRachunkuZobowiazanego : public TUSPW_PoleRachunku {
 public:
  using TUSPW_PoleRachunku::TUSPW_PoleRachunku;

 protected:
  void DoCheck() override;
};

// Box 06b: the amount in words (cash payment).
class TUSPW_ppKwotaSlownie : public TUSPW_Pole {
 public:
  using TUSPW_Pole::TUSPW_Pole;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// Box 06: box 06a for a transfer, box 06b otherwise.
class TUSPW_NrRachunkuLubKwotaSlownie : public TUSPW_Pole {
 public:
  using TUSPW_Pole::TUSPW_Pole;
  TUSPW_ppNrRachunkuZobowiazanego* USPW_ppNrRachunkuZobowiazanego = nullptr;
  TUSPW_ppKwotaSlownie* USPW_ppKwotaSlownie = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// Box 07: the payer's name and address.
class TUSPW_Nazwa1 : public TUSPW_Pole {
 public:
  using TUSPW_Pole::TUSPW_Pole;

 protected:
  bool ZZeznania() const override { return true; }
  void DoCheck() override;
};

class TUSPW_Nazwa2 : public TUSPW_Pole {
 public:
  using TUSPW_Pole::TUSPW_Pole;
};

// Boxes 09 and 10 count as computed only while they hold what the fill step
// wrote last.
class TUSPW_PoleWypelniane : public TUSPW_Pole {
 public:
  using TUSPW_Pole::TUSPW_Pole;
  bool GetIsResultField() override;

 protected:
  bool ZZeznania() const override { return true; }
};

// Box 09: the payer's NIP or other identifier, checked by the type of box 10.
class TUSPW_Identyfikator : public TUSPW_PoleWypelniane {
 public:
  using TUSPW_PoleWypelniane::TUSPW_PoleWypelniane;
  int GetMaxLen() override { return 14; }

 protected:
  void DoCheck() override;
};

// Box 10: "N" NIP, "R" REGON, "P" PESEL.
class TUSPW_TypIdentyfikatora : public TUSPW_PoleWypelniane {
 public:
  using TUSPW_PoleWypelniane::TUSPW_PoleWypelniane;
  int GetMaxLen() override { return 1; }

 protected:
  void DoCheck() override;
};

// Box 11: the period, "17R" (the year of the return, annual).
class TUSPW_Okres : public TUSPW_Pole {
 public:
  using TUSPW_Pole::TUSPW_Pole;
  int GetMaxLen() override { return 7; }

 protected:
  bool ZZeznania() const override { return true; }
  void DoCalculate() override;
  void DoCheck() override;
};

// Box 12: the form or payment symbol.
class TUSPW_SymbolFormularza : public TUSPW_Pole {
 public:
  using TUSPW_Pole::TUSPW_Pole;
  int GetMaxLen() override { return 7; }

 protected:
  bool ZZeznania() const override { return true; }
  void DoCheck() override;
};

class TUSPW_IdentyfikacjaZobowiazania : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
};

class TUSPW_ppData : public TPFData {
 public:
  using TPFData::TPFData;
};
class TUSPW_ppPodpis : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
};

// Box 14: stamp, date and signature of the payer.
class TUSPW_PieczecDataPodpisZobowiazanego : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TUSPW_ppData* USPW_ppData = nullptr;
  TUSPW_ppPodpis* USPW_ppPodpis = nullptr;

 protected:
  void InitializeChilds() override;
};

class TUSP1Item : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TUSP2Item : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

// Which of the two variants of the order this is; the first when created.
class TCzymJestemUSPW : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TUSP1Item* USP1Item = nullptr;
  TUSP2Item* USP2Item = nullptr;

 protected:
  void InitializeChilds() override;
};

class TUSPW : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;

  TUSPW_US1* USPW_US1 = nullptr;
  TUSPW_US2* USPW_US2 = nullptr;
  TUSPW_NrRachunku* USPW_NrRachunku = nullptr;
  TUSPW_Kwota* USPW_Kwota = nullptr;
  TUSPW_NrRachunkuLubKwotaSlownie* USPW_NrRachunkuLubKwotaSlownie = nullptr;
  TUSPW_Nazwa1* USPW_Nazwa1 = nullptr;
  TUSPW_Nazwa2* USPW_Nazwa2 = nullptr;
  TUSPW_Identyfikator* USPW_Identyfikator = nullptr;
  TUSPW_TypIdentyfikatora* USPW_TypIdentyfikatora = nullptr;
  TUSPW_Okres* USPW_Okres = nullptr;
  TUSPW_SymbolFormularza* USPW_SymbolFormularza = nullptr;
  TUSPW_IdentyfikacjaZobowiazania* USPW_IdentyfikacjaZobowiazania = nullptr;
  TUSPW_PieczecDataPodpisZobowiazanego* USPW_PieczecDataPodpisZobowiazanego = nullptr;
  TCzymJestemUSPW* CzymJestemUSPW = nullptr;

  // The two forms of box 05a and 05b.
  TUSPW_ppFormaPlatnosci* FormaPlatnosci() const { return USPW_Kwota->USPW_ppFormaPlatnosci; }
  TUSPW_ppZapisKwotySlownie* ZapisKwotySlownie() const { return USPW_Kwota->USPW_ppZapisKwotySlownie; }

 protected:
  void InitializeChilds() override;
};

// Registers TUSPW with the set, so the returns' USPW lists create it.
void RejestrujUSPW(TZestawFormularzy* pZestaw);
