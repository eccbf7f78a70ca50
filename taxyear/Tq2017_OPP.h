#pragma once

// The public-benefit organisation (OPP) section: the taxpayer's request that
// the tax office transfer 1% of the tax due to an organisation named by its
// KRS number, with an optional specific purpose and consent to pass the
// taxpayer's data on. TOPP is the section of the returns (with the amount);
// TDaneOPP is the section of the PIT-OP statement (without an amount).
//
// Creating the section in a return
// --------------------------------
//   KOLTAR_MEMBER(PITSkala_OPP, TOPP, this, QString(), true);
// in the return's InitializeChilds. Nothing else is needed: the section
// finds its return through GetContextMainForm and reads the return's tax due
// by member name (below).
//
// Tax due (TOPP::PodatekNalezny)
// ------------------------------
// Read from the main form of the section by its class name, from the amount
// box (a TPFKwotowe) reached by the member path:
//   TPITSkala  -> ObliczenieZobowiazaniaPodatkowego.PIT36PIT37_PodatekNalezny
//   TPIT28     -> PIT28_KwotaNaleznegoRyczaltu
//   TPIT36L    -> PIT36L_PodatekNalezny
//   TPIT38     -> PIT38_PodatekNalezny
//   TPIT39     -> PIT39_PodatekNalezny
//   TPITCFC    -> PITCFC_PodatekNaleznyPoOdliczZaRokPodatk
// The path is tried from the form with FindMember; when it does not resolve,
// the first descendant of the form whose member name is the path's last
// segment is taken (so a box kept in a section of its own is found too).
// The returns therefore create these boxes with KOLTAR_MEMBER under these
// names. Any other main form, no main form, or no such box: 0.
//
// The register of organisations (engine/uBazaKRSOPP.h) is shared and
// read-only: the section looks numbers up with Find on the tree's register
// (TPITGlobalSettings::BazaKRS, the program's shared one by default), which
// returns the record; there is no shared cursor.
//
// A KRS number made of blanks only counts as no number everywhere in the
// section (it requests no transfer).

#include "engine/TFormNode.h"
#include "engine/TKwota1Nieujemna.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFTekst.h"
#include "engine/TPFTekst240.h"
#include "platform/Currency.h"

#include <QString>

class TBazaKRS;
class TPFKwotowe;

// The section's shared steps over any KRS text field and its name field.
namespace OPP {

// The text without leading and trailing blanks (spaces and control
// characters, every character up to U+0020).
QString TrimBlanks(const QString& pText);
// The field is empty, or its text is made of blanks only.
bool BrakNumeruKRS(TPFTekst* pNumer);
// The number padded on the left with "0" to ten characters.
QString UzupelnijNumerKRS(const QString& pNumer);
// The register of the node's tree (TPITGlobalSettings::BazaKRS; the
// program's shared register outside a tax-year set).
const TBazaKRS& Wykaz(const TFormNode* pNode);
// Whether the register lists the number as it is written (not padded).
bool JestWWykazie(const TFormNode* pNode, const QString& pNumer);
// Today is not after the last day of the filing period of the tax year
// (today from the tree's clock).
bool PrzedKoncemOkresuRozliczen(const TFormNode* pNode);

}  // namespace OPP

// The organisation's name and locality, as the register gives them.
class TNazwaOPP : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;
};

// A KRS number: stored without leading and trailing blanks (a text of
// blanks only is stored as typed).
class TNrKRS : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;
  void SetValue(const QString& v) override;

 protected:
  void InitializeChilds() override;
};

// The organisation's number on a return, with the organisation's name. In
// the value pass it fills the settlement's default organisation, withdraws
// it when there is no 1% to transfer, and looks a typed number up.
class TKRSOPP : public TNrKRS {
 public:
  using TNrKRS::TNrKRS;
  TNazwaOPP* NazwaOPP = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

// The lower amount the taxpayer asks for instead of the limit.
class TppWnioskowanaKwotaOPPmax : public TKwota1Nieujemna {
 public:
  using TKwota1Nieujemna::TKwota1Nieujemna;
  double Digit() override { return 0.1; }
  QString OutputFormat() override { return QStringLiteral("0.00"); }
  TRoundType RoundType() override { return rtDown; }

 protected:
  void DoCheck() override;
};

// The amount to transfer: the limit, or the lower amount asked for.
class TWnioskowanaKwotaOPP : public TKwota1Nieujemna {
 public:
  using TKwota1Nieujemna::TKwota1Nieujemna;
  TppWnioskowanaKwotaOPPmax* ppWnioskowanaKwotaOPPmax = nullptr;
  double Digit() override { return 0.1; }
  QString OutputFormat() override { return QStringLiteral("0.00"); }
  TRoundType RoundType() override { return rtDown; }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// The specific purpose of the 1%.
class TCelSzczegolowyOPP : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;

 protected:
  void DoCheck() override;
};

// The consent to pass the taxpayer's data to the organisation.
class TPrzekazanieOPPDanych : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;

 protected:
  void DoCheck() override;
};

// The section of a return.
class TOPP : public TFormNode {
 public:
  using TFormNode::TFormNode;

  TKRSOPP* KRSOPP = nullptr;
  TWnioskowanaKwotaOPP* WnioskowanaKwotaOPP = nullptr;
  TCelSzczegolowyOPP* CelSzczegolowyOPP = nullptr;
  TPrzekazanieOPPDanych* PrzekazanieOPPDanych = nullptr;

  // The largest amount that may be transferred: 1% of the tax due rounded
  // toward zero to 0.10 zł. No 1% to transfer when it is 0 or less.
  virtual Currency MaxKwotaOPP();
  // The tax due of the return that holds the section (see the top).
  Currency PodatekNalezny();

 protected:
  void InitializeChilds() override;

 private:
  // The tax-due box of the main form (kept once found: it lives as long as
  // the section).
  TPFKwotowe* PolePodatkuNaleznego();
  TPFKwotowe* FPodatekNaleznyPole = nullptr;
};

// --- the section of PIT-OP (no amount) ------------------------------------------

// The organisation's number on PIT-OP, with the organisation's name.
class TKRSOPPBezKwoty : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
  TNazwaOPP* NazwaOPP = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

namespace UPITClassesNew {

// The specific purpose and the consent of PIT-OP: no rules of their own.
class TCelSzczegolowyOPP : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
};
class TPrzekazanieOPPDanych : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
};

}  // namespace UPITClassesNew

// The section of PIT-OP.
class TDaneOPP : public TFormNode {
 public:
  using TFormNode::TFormNode;

  TKRSOPPBezKwoty* KRSOPP = nullptr;
  UPITClassesNew::TCelSzczegolowyOPP* CelSzczegolowyOPP = nullptr;
  UPITClassesNew::TPrzekazanieOPPDanych* PrzekazanieOPPDanych = nullptr;

 protected:
  void InitializeChilds() override;
};
