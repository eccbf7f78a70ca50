#pragma once

// The identification section of one person that opens most returns and
// annexes: the tax identifier (NIP or PESEL) with its two strike-out boxes,
// the first name, the surname and the birth date, and the keys by which the
// like fields of one person are kept equal across forms.

#include "engine/TFormNode.h"
#include "engine/TFormulKogoData.h"
#include "engine/TPFData.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFTekst240.h"
#include "taxyear/Tq2017_StanCywilny.h"

#include <QString>

#include <optional>

// Person keys of the synchronisation of like fields.
QString KluczOsobyPodatnika();
QString KluczOsobyMalzonka();
// The person key of a node: by the person of its nearest IKogoDane
// ancestor; empty for an undefined person or without such an ancestor.
QString KluczOsobyZKontekstu(const TFormNode* pNode);

// Type keys of the person's identity data.
QString TypKluczaNumerIdentyfikacyjny();
QString TypKluczaPierwszeImie();
QString TypKluczaNazwisko();
QString TypKluczaDataUrodzenia();
QString TypKluczaSkreslenieNIP();
QString TypKluczaSkresleniePESEL();

// Which datum of a person a field holds, for the rules that decide whether
// the field takes part in the synchronisation of like fields.
enum class TRodzajDanychOsoby { NumerIdentyfikacyjny, PierwszeImie, NazwiskoLubDataUrodzenia };

// Whether a field of the datum on its form takes part in synchronisation;
// nullopt: the field keeps what it had.
std::optional<bool> UdzialWSynchronizacji(const TFormNode* pField, TRodzajDanychOsoby pRodzaj);

// The messages (errMid, on pNumer) on a filled identifier of a box that takes
// both a NIP and a PESEL, by the identifier's form (a NIP form counts first)
// and the two strike-outs.
void SprawdzWypelnionyNIPLubPESEL(TPoleFormularza* pNumer, const QString& pTekst, bool pSkreslonyNIP,
                                  bool pSkreslonyPESEL);

// The box "Skreśl: "NIP"".
class TSkreslenieNIP : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
  QString GetContextData() override { return KluczOsobyZKontekstu(this); }
  QString SynchroTypes() override { return TypKluczaSkreslenieNIP(); }

 protected:
  // On a PIT/O the annex's gate is asked first (it may attach its placement
  // messages); the box computes nothing itself.
  void DoCalculate() override;
};

// The box "Skreśl: "numer PESEL"".
class TSkresleniePESEL : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
  QString GetContextData() override { return KluczOsobyZKontekstu(this); }
  QString SynchroTypes() override { return TypKluczaSkresleniePESEL(); }

 protected:
  // On a PIT/O the annex's gate is asked first (it may attach its placement
  // messages); the box computes nothing itself.
  void DoCalculate() override;
};

// The identifier text (NIP or PESEL).
class TNumerIdentyfikacyjny : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;
  QString GetContextData() override { return KluczOsobyZKontekstu(this); }
  QString SynchroTypes() override { return TypKluczaNumerIdentyfikacyjny(); }
  // While a saved set is read the value also goes to the person's buffer.
  void SetValue(const QString& v) override;

 protected:
  void DoCalculate() override {
    TPFTekst240::DoCalculate();
    if (const auto udzial = UdzialWSynchronizacji(this, TRodzajDanychOsoby::NumerIdentyfikacyjny)) SetSynchronization(*udzial);
  }
};

// The identifier block: which identifier kinds the box takes, the text and
// the two strike-outs.
class TCustomNumerIdenyfikacyjnyOsobyFizycznej : public TFormNode {
 public:
  using TFormNode::TFormNode;

  TPFTekst240* NumerIdentyfikacyjnyOsobyFizycznej = nullptr;
  TSkreslenieNIP* SkreslenieNIP = nullptr;
  TSkresleniePESEL* SkresleniePESEL = nullptr;

  bool NIPEnabled();
  bool PESELEnabled();
  void SetNIPEnabled(bool Value);
  void SetPESELEnabled(bool Value);

  // The identifier is rated NIP-like / PESEL-like.
  bool IsNIP();
  bool IsPESEL();

  // Value pass: strikes out the box that does not apply to the entered
  // identifier and withdraws a strike-out that contradicts it.
  void SetDefaultSkreslenia();
  // Check pass: messages about the identifier and its strike-outs.
  void CheckNumerIdentyfikacyjny();

  QString GetCaption() const override;

 protected:
  void InitializeChilds() override;

 private:
  void UpdateSkresleniaEnabled();
  bool FNIPEnabled = false;
  bool FPESELEnabled = false;
};

class TPierwszeImie : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;
  QString GetContextData() override { return KluczOsobyZKontekstu(this); }
  QString SynchroTypes() override { return TypKluczaPierwszeImie(); }
  // While a saved set is read the value also goes to the person's buffer.
  void SetValue(const QString& v) override;

 protected:
  void DoCalculate() override {
    TPFTekst240::DoCalculate();
    if (const auto udzial = UdzialWSynchronizacji(this, TRodzajDanychOsoby::PierwszeImie)) SetSynchronization(*udzial);
  }
};

class TNazwisko : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;
  QString GetContextData() override { return KluczOsobyZKontekstu(this); }
  QString SynchroTypes() override { return TypKluczaNazwisko(); }
  // While a saved set is read the value also goes to the person's buffer.
  void SetValue(const QString& v) override;

 protected:
  void DoCalculate() override {
    TPFTekst240::DoCalculate();
    if (const auto udzial = UdzialWSynchronizacji(this, TRodzajDanychOsoby::NazwiskoLubDataUrodzenia)) SetSynchronization(*udzial);
  }
};

class TDataUrodzenia : public TPFData {
 public:
  using TPFData::TPFData;
  QString GetContextData() override { return KluczOsobyZKontekstu(this); }
  QString SynchroTypes() override { return TypKluczaDataUrodzenia(); }
  // While a saved set is read the value also goes to the person's buffer.
  void SetValue(double v) override;

 protected:
  void DoCalculate() override {
    TPFData::DoCalculate();
    if (const auto udzial = UdzialWSynchronizacji(this, TRodzajDanychOsoby::NazwiskoLubDataUrodzenia)) SetSynchronization(*udzial);
  }
};

// A PESEL text field (a child's PESEL on PIT/O).
class TPesel : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;

 protected:
  void InitializeChilds() override;
};

// The personal-data section of one person, without an address.
class TCustomDaneIdentyfikacyjneOsobyFizycznej : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;

  TCustomNumerIdenyfikacyjnyOsobyFizycznej* NrIdent = nullptr;
  TPierwszeImie* PierwszeImie = nullptr;
  TNazwisko* Nazwisko = nullptr;
  TDataUrodzenia* DataUrodzenia = nullptr;
  TPodatnBezMalzonk* PodatnBezMalzonk = nullptr;

  // Value pass: fills an empty, unlocked birth date from a valid PESEL.
  void SetDefaultDataUrodzenia();
  // Check pass messages of the names and the birth date.
  void CheckNazwisko();
  void CheckPierwszeImie();
  void CheckDataUrodzenia();
  // The number, both strike-outs, surname, first name and birth date are
  // all empty (nothing of the person is given).
  bool CalkowiciePuste();
  // Value pass: empties the number, the strike-outs, surname, first name
  // and birth date and marks them as input, except a field the user locked
  // or is typing (a spouse left out of an annex).
  void WyczyscDaneOsoby();

 protected:
  void InitializeChilds() override;
};

// The section as most forms use it: both passes run the operations above.
class TDaneIdentyfikacyjneOsobyFizycznej : public TCustomDaneIdentyfikacyjneOsobyFizycznej {
 public:
  using TCustomDaneIdentyfikacyjneOsobyFizycznej::TCustomDaneIdentyfikacyjneOsobyFizycznej;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};
