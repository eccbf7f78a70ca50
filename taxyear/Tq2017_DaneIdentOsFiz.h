#pragma once

// The identification block of the payers' information forms (PIT-11,
// PIT-40A/11A, PIT-8C, PIT-R) and of the PIT-OP statement: one box that takes
// a NIP or a PESEL and recognises which it is, the two strike-outs forced
// from that kind, the surname, the first name and the birth date. The
// missing-data messages are not given on the information forms; on PIT-OP
// they follow the set's identification-data switch.
//
// The forms are recognised by their class names (TPIT11, TPIT40A11A, TPIT8C,
// TPITR, TPITOP).

#include "engine/TFormNode.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFTekst.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"

#include <cstdint>

// The kind of an identifier.
enum TRodzajIdentyfikatora : std::uint8_t {
  riUndefined = 0,
  riPesel = 1,
  riNip = 2,
};

// The identifier text (NIP or PESEL) with its recognised kind.
class TIdPESELLubNIP : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

  // The kind found in the last value pass (riUndefined at creation).
  TRodzajIdentyfikatora RodzajIdentyfikatora = riUndefined;
  // The kind, with the read bookkeeping (brings the field up to date).
  TRodzajIdentyfikatora Rodzaj();

  QString GetContextData() override { return KluczOsobyZKontekstu(this); }
  QString SynchroTypes() override { return TypKluczaNumerIdentyfikacyjny(); }
  // While a saved set is read a non-empty text also goes to the person's
  // buffer.
  void SetValue(const QString& v) override;

 protected:
  void AfterConstruction() override;
  void DoCalculate() override;
  void DoCheck() override;

 private:
  // A NIP written as ten ASCII digits or in the dashed shapes 3-3-2-2 and
  // 3-2-2-3; a PESEL as eleven ASCII digits (no sign, no blanks).
  bool JestNIP();
  bool JestPESEL();
};

namespace UPITClassesNew {

// The strike-outs of the block: check boxes without rules of their own.
class TSkreslenieNIP : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
};
class TSkresleniePESEL : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
};

// The surname and birth date of the block: the fields of the identification
// section as they are.
class TNazwisko : public ::TNazwisko {
 public:
  using ::TNazwisko::TNazwisko;
};
class TDataUrodzenia : public ::TDataUrodzenia {
 public:
  using ::TDataUrodzenia::TDataUrodzenia;
};

}  // namespace UPITClassesNew

// The first name of the block.
class TImie : public TPierwszeImie {
 public:
  using TPierwszeImie::TPierwszeImie;
};

// The block. A plain node: the person of its fields is that of the form.
class TDaneIdentOsFiz : public TFormNode {
 public:
  using TFormNode::TFormNode;

  UPITClassesNew::TSkreslenieNIP* SkreslenieNIP = nullptr;
  UPITClassesNew::TSkresleniePESEL* SkresleniePESEL = nullptr;
  TIdPESELLubNIP* IdPESELLubNIP = nullptr;
  UPITClassesNew::TNazwisko* Nazwisko = nullptr;
  TImie* Imie = nullptr;
  UPITClassesNew::TDataUrodzenia* DataUrodzenia = nullptr;

  // The block lies on PIT-11, PIT-40A/11A, PIT-8C or PIT-R.
  static bool NaInformacjiPlatnika(const TFormNode* pNode);
  // The block lies on PIT-OP.
  static bool NaPITOP(const TFormNode* pNode);

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;

 private:
  void SetDefaultSkreslenia();
  void SetDefaultDataUrodzenia();
  void CheckNazwisko();
  void CheckDataUrodzenia();
  void CheckImie();
  void CheckIdPESELLubNIP();
  // The missing-name and missing-date messages are given here.
  bool KomunikatyBrakow() const;
};
