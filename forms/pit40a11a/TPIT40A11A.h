#pragma once

// PIT-40A/11A: the pension authority's form about pensions, annuities and
// other domestic benefits. Striking "PIT-11A" makes it the authority's
// annual calculation (PIT-40A mode: base, tax due, difference, adjusted
// advance); striking "PIT-40A" makes it a plain information on revenue and
// advances (PIT-11A mode).

#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "engine/TPFLogiczne.h"
#include "taxyear/Tq2017_DaneIdentOsFiz.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Pole.h"
#include "taxyear/Tq2017_Rok.h"
#include "taxyear/Tq2017_UPITClassesNew.h"

class TPIT40A11A;

// A title switch: the user's box; ticking it while the other one is being
// ticked clears this one.
class TSkreslenieTytulu : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;

 protected:
  virtual TPFLogiczne* Drugi() const = 0;
  void DoCalculate() override;
};
class TSkresleniePIT40A : public TSkreslenieTytulu {
 public:
  using TSkreslenieTytulu::TSkreslenieTytulu;

 protected:
  TPFLogiczne* Drugi() const override;
  // Neither or both titles struck.
  void DoCheck() override;
};
class TSkresleniePIT11A : public TSkreslenieTytulu {
 public:
  using TSkreslenieTytulu::TSkreslenieTytulu;

 protected:
  TPFLogiczne* Drugi() const override;
};
// The two titles that follow the mode.
class TSkreslenieRoczneObliczPodatku : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;

 protected:
  void DoCalculate() override;
};
class TSkreslenieInforOdOrgRentowego : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;

 protected:
  void DoCalculate() override;
};

// Boxes 38-41, each with its check.
class TPrzychodEmerytKraj : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCheck() override;
};
class TZaliczkaEmerytKraj : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  void DoCheck() override;
};
class TPrzychodZasilekPieniezny : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCheck() override;
};
class TZaliczkaZasilekPieniezny : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  void DoCheck() override;
};
TQ2017_POLE(TZwrotPotracenieArt34Ust10Ust10b, TKwota2Nieujemna)
// The unit's own class: PIT-11 has a box class of the same name.
namespace uPIT40A11A {
TQ2017_POLE(TSkladkaZdrowotna, TKwota2Nieujemna)
}  // namespace uPIT40A11A
TQ2017_POLE(TZwrotSkladkaZdrowotna, TKwota2Nieujemna)
TQ2017_POLE(TPrzychodZwolArt21Ust1Pkt2Pkt75Pkt100, TKwota2Nieujemna)

// Boxes 46-50: computed in PIT-40A mode only (box 47 typed there), empty
// otherwise.
class TPodstObliczPodatku : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  void DoCalculate() override;
};
class TPodatekNalezny : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  void DoCalculate() override;
};
class TRoznicaPodatekNalAZaliczka : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  void DoCalculate() override;
};
class TRoznicaZaliczkaAPodatekNal : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  void DoCalculate() override;
};
class TZaliczkaNaPodatekZNadplZapl : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  void DoCalculate() override;
};

class TPIT40A11A : public TFormularzKogoData {
 public:
  // Ticks the person's automatic-split switches when the form is the
  // person's first payer's form of its kinds (TCalcPodatnik).
  TPIT40A11A(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption = QString(), bool AEnable = true,
             TXmlElement pNode = TXmlElement());

  TSkresleniePIT40A* SkresleniePIT40A = nullptr;
  TSkresleniePIT11A* SkresleniePIT11A = nullptr;
  TSkreslenieRoczneObliczPodatku* SkreslenieRoczneObliczPodatku = nullptr;
  TSkreslenieInforOdOrgRentowego* SkreslenieInforOdOrgRentowego = nullptr;
  TRokPodatkowy* RokPodatkowy = nullptr;
  TNazwaOpisPlatnika* NazwaOpisPlatnika = nullptr;
  TDaneIdentOsFiz* DaneIdentOsFiz = nullptr;
  TPrzychodEmerytKraj* PrzychodEmerytKraj = nullptr;
  TZaliczkaEmerytKraj* ZaliczkaEmerytKraj = nullptr;
  TPrzychodZasilekPieniezny* PrzychodZasilekPieniezny = nullptr;
  TZaliczkaZasilekPieniezny* ZaliczkaZasilekPieniezny = nullptr;
  TZwrotPotracenieArt34Ust10Ust10b* ZwrotPotracenieArt34Ust10Ust10b = nullptr;
  uPIT40A11A::TSkladkaZdrowotna* SkladkaZdrowotna = nullptr;
  TZwrotSkladkaZdrowotna* ZwrotSkladkaZdrowotna = nullptr;
  TPrzychodZwolArt21Ust1Pkt2Pkt75Pkt100* PrzychodZwolArt21Ust1Pkt2Pkt75Pkt100 = nullptr;
  TPodstObliczPodatku* PodstObliczPodatku = nullptr;
  TPodatekNalezny* PodatekNalezny = nullptr;
  TRoznicaPodatekNalAZaliczka* RoznicaPodatekNalAZaliczka = nullptr;
  TRoznicaZaliczkaAPodatekNal* RoznicaZaliczkaAPodatekNal = nullptr;
  TZaliczkaNaPodatekZNadplZapl* ZaliczkaNaPodatekZNadplZapl = nullptr;

  // "PIT-11A" is struck and "PIT-40A" is not.
  bool TrybPIT40A();

 protected:
  void InitializeChilds() override;
};
