#pragma once

// PIT/ZG: one person's foreign income and the tax paid abroad for one
// country. Every annex carries four parts, one for each return that may own
// it (PIT-36, PIT-36L, PIT-38, PIT-39); all four always exist and compute.
// The owner reads only its own part, and a part filled under a return of
// another kind tells the user so (one message per part, on its first filled
// box). The annex finds its owner through GetContextMainForm and the class
// name of the return.
//
// The PIT-36 part keeps the member paths by which the scale return reads
// it: the part is the member PIT36 (class TDochodyZG_PIT36), its totals are
// PITZG_RazemPrzychArt27Ust8 and the like, and the employment choices of
// column B are reached from the section StosunekPracy as
// PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBezAutorskDodatkInf.KosztySPIloscSP
// (KosztySPInfoDojazd, KosztySPDodatekZaRozlake).

#include "engine/TEnumItem.h"
#include "engine/TFormNode.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFEnum.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFTekst240.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "taxyear/Tq2017_Pole.h"
#include "taxyear/Tq2017_Rok.h"

#include <QString>

#include <array>
#include <vector>

class TPITZG;

namespace pitzg {

// The return an annex (or one of its boxes) belongs to.
enum class Wlasciciel { Brak, PIT36, PIT37, PIT36L, PIT38, PIT39, Inny };
// The owner of the node's annex; PIT37 for a scale return that does not act
// as PIT-36 (its kind chosen as PIT-37 or not yet chosen).
Wlasciciel WlascicielZalacznika(const TFormNode* pNode);
// The two countries are one: equal up to the case of the letters A to Z
// (other letters must match exactly; nothing is trimmed).
bool TenSamKraj(const QString& a, const QString& b);

// A non-negative amount box to the grosz that is a variable of the form.
class TZmienna : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  bool ZmiennaFormularza() override { return true; }
};

}  // namespace pitzg

// --- header ------------------------------------------------------------------------

class TPITZG_Rok : public TRok {
 public:
  using TRok::TRok;
};

// Box 6: the country; a second annex of the list with the same country is
// reported.
class TPITZG_Panstwo : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;

 protected:
  void DoCheck() override;
};

// --- part C.1, section 1: employment ---------------------------------------------

namespace pitzg {

// The options of the employment choices (the scale return reads them by
// these names).
class TZJednegoSP : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TZWieluSP : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TBezDojazdu : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TZDojazdem : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TNieBylWyplDodatekZaRozlake : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TBylWyplDodatekZaRozlake : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TZJednegoStosunkuPrawnego : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TZKilkuStosunkowPrawnych : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

// 8c / 9c.
class TIloscSP : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TZJednegoSP* ZJednegoSP = nullptr;
  TZWieluSP* ZWieluSP = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};
// 8d / 9d.
class TInfoDojazd : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TBezDojazdu* BezDojazdu = nullptr;
  TZDojazdem* ZDojazdem = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};
// 8e / 9e.
class TDodatekZaRozlake : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TNieBylWyplDodatekZaRozlake* NieBylWyplDodatekZaRozlake = nullptr;
  TBylWyplDodatekZaRozlake* BylWyplDodatekZaRozlake = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};
// 8b / 9b: the declared costs (the limit note).
class TKosztySPKw : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCheck() override;
};
// The costs within the limit (no box).
class TKosztySPKwPoLimicie : public TZmienna {
 public:
  using TZmienna::TZmienna;

 protected:
  void DoCalculate() override;
};
// 8i / 9i: the costs with the 50% rule (the authors' sub-box test and the
// 50% limit of one box).
class TKosztySP50Proc : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCheck() override;
};
// A typed income sub-box that, under PIT-36 with every check on, asks for
// the income when the boxes Puste are all empty and the tax box Podatek is
// given (9a, 12a, 15a, 18a, 21a, 24a, 24c, 24e); no rule without them.
class TPytajacyPrzychod : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  std::vector<TKwota2Nieujemna*> Puste;
  TKwota2Nieujemna* Podatek = nullptr;

 protected:
  void DoCheck() override;
};
using TPrzychSP = TPytajacyPrzychod;

// A tax box paid abroad (10, 13, 16, 19, 22, 25a-25c): under PIT-36 with
// every check on, asked for when it is empty and one of Dochody is given.
class TPodatekZG : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  std::vector<TKwota2Nieujemna*> Dochody;

 protected:
  void DoCheck() override;
};

// The three choices of a column.
class TKosztySPBezAutorskDodatkInf : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TIloscSP* KosztySPIloscSP = nullptr;
  TInfoDojazd* KosztySPInfoDojazd = nullptr;
  TDodatekZaRozlake* KosztySPDodatekZaRozlake = nullptr;
};

// The revenue without the 50% rule with its costs (8a-8g / 9a-9g).
class TSPBezAutors50Proc : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPrzychSP* PrzychSP = nullptr;
  TKosztySPKw* KosztySPKw = nullptr;
  TKosztySPKwPoLimicie* KosztySPKwPoLimicie = nullptr;
  TKosztySPBezAutorskDodatkInf* DodatkInf = nullptr;  // member PITZG_ppAKosztySPBezAutorskDodatkInf / ppB
  TKwota2Nieujemna* KosztySPBilety = nullptr;
  TKwota2Nieujemna* KosztySPAutorskie = nullptr;
};
// The revenue with the 50% rule (8h, 8i / 9h, 9i).
class TSPZAutors50Proc : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TKwota2Nieujemna* PrzychSP50ProcKoszty = nullptr;
  TKosztySP50Proc* KosztySP50Proc = nullptr;
};
// Box 8 / 9: the employment income.
class TDochodSP : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TSPBezAutors50Proc* BezAutors = nullptr;  // member PITZG_ppASPBezAutors50Proc / ppB
  TSPZAutors50Proc* ZAutors = nullptr;      // member PITZG_ppASPZAutors50Proc / ppB

 protected:
  void DoCalculate() override;
};

// Revenue minus costs, 0 when the costs are larger, empty when both are empty
// (11, 12, 17, 18).
class TDochodProsty : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TKwota2Nieujemna* Przychod = nullptr;
  TKwota2Nieujemna* Koszty = nullptr;

 protected:
  void DoCalculate() override;
};

// --- section 3: personal activity -------------------------------------------------------

// The count of legal relations of an art. 13 point (14c, 14e, 14g ...).
class TIloscPodm : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TZJednegoStosunkuPrawnego* ZJednegoStosunkuPrawnego = nullptr;
  TZKilkuStosunkowPrawnych* ZKilkuStosunkowPrawnych = nullptr;
  TKwota2Nieujemna* Kwota = nullptr;  // the costs of the point
  int Punkt = 5;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};
// The costs of an art. 13 point (14d, 14f, 14h ...), capped by its count.
class TKwotaPunktu : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TIloscPodm* Ilosc = nullptr;
  int Punkt = 5;
  // The amount as it enters the costs: capped at the limit of the count.
  KwotaPola Ograniczona();

 protected:
  void DoCheck() override;
};
class TDochodDzialOsob;
// The personal-activity costs (no box).
class TKosztyDzialOsob : public TZmienna {
 public:
  using TZmienna::TZmienna;

 protected:
  void DoCalculate() override;
};
// Box 14 / 15.
class TDochodDzialOsob : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TKwota2Nieujemna* Przychod = nullptr;  // 14a
  TKosztyDzialOsob* Koszty = nullptr;
  std::array<TIloscPodm*, 3> Ilosci{};
  std::array<TKwotaPunktu*, 3> Kwoty{};
  TKwota2Nieujemna* Kwota2i4i6i8 = nullptr;  // 14b

 protected:
  void DoCalculate() override;
};

// --- section 5: rights -------------------------------------------------------------------

// 20d / 21d: the 50% costs of rights (the 50% limit of one box).
class TKosztyPrawa50Proc : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCheck() override;
};
// Box 20 / 21: (a + c) - (b + d).
class TDochodPrawa : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  std::array<TKwota2Nieujemna*, 4> Podpola{};

 protected:
  void DoCalculate() override;
};
// A relief share (21f-21i, 22b): the parent's value while the relief box is
// ticked.
class TUdzialUlgi : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};
}  // namespace pitzg

// 21e; its twin 22a derives from it. Either copy sets the relief box and the
// other copy.
class TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
  void SetValue(bool v) override;
  void SetEmpty(bool Value) override;
};
class TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek
    : public TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod {
 public:
  using TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod::
      TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod;
};
// The relief box (no box of its own).
class TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
  TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod* PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod =
      nullptr;
  TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek*
      PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek = nullptr;
  // Sets (or empties) the box and both copies once.
  void Ustaw(bool pEmpty, bool pValue);
  bool Zaznaczona();

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;

 private:
  bool FUstawianie = false;
};

namespace pitzg {

// --- section 6: other sources --------------------------------------------------------------

// Box 23 / 24: the sum of the plain revenue boxes and the two income pairs.
class TDochodInneZrodla : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  std::vector<TKwota2Nieujemna*> Przychody;                // 23a / 24a, 24b
  std::array<std::array<TKwota2Nieujemna*, 2>, 2> Pary{};  // (23b, 23c), (23d, 23e)

 protected:
  void DoCalculate() override;
};
// Box 25 and its three tax sub-boxes.
class TPodatekInneZrodla : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  std::array<TPodatekZG*, 3> Podpola{};

 protected:
  void DoCalculate() override;
};
// --- totals ------------------------------------------------------------------------------

// Boxes 26, 27, 28: the variant sums of their six boxes; the C.1 message
// under another return.
class TRazemC1 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  std::array<TKwota2Nieujemna*, 6> Skladniki{};
  int Numer = 26;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

}  // namespace pitzg

// The sections of part C.1.
class TPITZG_StosunekPracy : public TFormNode {
 public:
  using TFormNode::TFormNode;
  pitzg::TDochodSP* PITZG_ADochodSP = nullptr;
  pitzg::TDochodSP* PITZG_BDochodSP = nullptr;
  pitzg::TPodatekZG* PITZG_PodatekSP = nullptr;

 protected:
  void InitializeChilds() override;
};
namespace pitzg {
// A business amount taken from the PIT/B annexes of the annex's owner: the
// foreign revenue (FPrzychod) or costs of the PIT/B sections whose country
// is the annex's, kept in FObliczenie; a typed amount that PIT/B cannot
// explain is reported. FKolumnaB: 12a or 12b, read from the owner's PIT/B
// list of the annex's person under the scale return and kept as it is in a
// mirror set; otherwise 29a or 29b, read from PIT-36L's list.
class TKwotaZPITB : public TPytajacyPrzychod {
 public:
  using TPytajacyPrzychod::TPytajacyPrzychod;
  bool FPrzychod = true;
  bool FKolumnaB = false;
  TZmienna* FObliczenie = nullptr;

 protected:
  void DoCalculate() override;
  void DoCheck() override;

 private:
  void Oblicz();
};
}  // namespace pitzg

using TPITZG_KwotaZPITB = pitzg::TKwotaZPITB;
using TPITZG_Zmienna = pitzg::TZmienna;
TQ2017_POLE(TPITZG_ppBPrzychDG, TPITZG_KwotaZPITB)
TQ2017_POLE(TPITZG_ppBKosztyDG, TPITZG_KwotaZPITB)
TQ2017_POLE(TPITZG_ppBPrzychDGObliczenie, TPITZG_Zmienna)
TQ2017_POLE(TPITZG_ppBKosztyDGObliczenie, TPITZG_Zmienna)

class TPITZG_DG : public TFormNode {
 public:
  using TFormNode::TFormNode;
  pitzg::TDochodProsty* PITZG_ADochodDG = nullptr;
  pitzg::TDochodProsty* PITZG_BDochodDG = nullptr;  // 12a and 12b from PIT/B
  TPITZG_ppBPrzychDG* PITZG_ppBPrzychDG = nullptr;
  TPITZG_ppBKosztyDG* PITZG_ppBKosztyDG = nullptr;
  TPITZG_ppBPrzychDGObliczenie* PITZG_ppBPrzychDGObliczenie = nullptr;
  TPITZG_ppBKosztyDGObliczenie* PITZG_ppBKosztyDGObliczenie = nullptr;
  pitzg::TPodatekZG* PITZG_BPodatekDG = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPITZG_DzialOsob : public TFormNode {
 public:
  using TFormNode::TFormNode;
  pitzg::TDochodDzialOsob* PITZG_ADochodDzialOsob = nullptr;
  pitzg::TDochodDzialOsob* PITZG_BDochodDzialOsob = nullptr;
  pitzg::TPodatekZG* PITZG_BPodatekDzialOsob = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPITZG_Najem : public TFormNode {
 public:
  using TFormNode::TFormNode;
  pitzg::TDochodProsty* PITZG_ADochodNajem = nullptr;
  pitzg::TDochodProsty* PITZG_BDochodNajem = nullptr;
  pitzg::TPodatekZG* PITZG_BPodatekNajem = nullptr;

 protected:
  void InitializeChilds() override;
};
class TPITZG_Prawa : public TFormNode {
 public:
  using TFormNode::TFormNode;
  pitzg::TDochodPrawa* PITZG_ADochodPrawa = nullptr;
  pitzg::TDochodPrawa* PITZG_BDochodPrawa = nullptr;
  pitzg::TPodatekZG* PITZG_BPodatekPrawa = nullptr;
  TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn* PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn = nullptr;
  // 21f, 21g, 21h, 21i, 22b with their parents 21a, 21b, 21c, 21d, 22.
  std::array<pitzg::TUdzialUlgi*, 5> Udzialy{};
  std::array<TKwota2Nieujemna*, 5> Rodzice{};

 protected:
  void InitializeChilds() override;
};
class TPITZG_InneZrodlaIEmer : public TFormNode {
 public:
  using TFormNode::TFormNode;
  pitzg::TDochodInneZrodla* PITZG_ADochodInneZrodlaIEmer = nullptr;
  pitzg::TDochodInneZrodla* PITZG_BDochodInneZrodlaIEmer = nullptr;
  pitzg::TPodatekInneZrodla* PITZG_PodatekInneZrodlaIEmer = nullptr;

 protected:
  void InitializeChilds() override;
};

// Part C.1 (boxes 8 to 28).
class TDochodyZG_PIT36 : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITZG_StosunekPracy* StosunekPracy = nullptr;
  TPITZG_DG* DG = nullptr;
  TPITZG_DzialOsob* DzialOsob = nullptr;
  TPITZG_Najem* Najem = nullptr;
  TPITZG_Prawa* Prawa = nullptr;
  TPITZG_InneZrodlaIEmer* InneZrodla = nullptr;
  pitzg::TRazemC1* PITZG_RazemPrzychArt27Ust8 = nullptr;
  pitzg::TRazemC1* PITZG_RazemPrzychArt27Ust9i9a = nullptr;
  pitzg::TRazemC1* PITZG_RazemPodatekZaplaconyZaGranica = nullptr;

  // The four boxes of the 50% limit: 8i, 9i, 20d, 21d.
  std::array<TKwota2Nieujemna*, 4> Koszty50Proc() const;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

// Part C.2 (PIT-36L).
TQ2017_POLE(TPITZG_ppBPrzychDGLin, TPITZG_KwotaZPITB)
TQ2017_POLE(TPITZG_ppBKosztyDGLin, TPITZG_KwotaZPITB)
TQ2017_POLE(TPITZG_ppBPrzychDGLinObliczenie, TPITZG_Zmienna)
TQ2017_POLE(TPITZG_ppBKosztyDGLinObliczenie, TPITZG_Zmienna)

// Box 29: 29a - 29b, 0 when the costs are higher.
class TPITZG_DochodDGLin : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPITZG_ppBPrzychDGLin* PITZG_ppBPrzychDGLin = nullptr;
  TPITZG_ppBKosztyDGLin* PITZG_ppBKosztyDGLin = nullptr;
  TPITZG_ppBPrzychDGLinObliczenie* PITZG_ppBPrzychDGLinObliczenie = nullptr;
  TPITZG_ppBKosztyDGLinObliczenie* PITZG_ppBKosztyDGLinObliczenie = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};
// Box 30: typed.
class TPITZG_PodatekDGLin : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCheck() override;
};

class TDochodyZG_PIT36L : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITZG_DochodDGLin* PITZG_DochodDGLin = nullptr;
  TPITZG_PodatekDGLin* PITZG_PodatekDGLin = nullptr;

 protected:
  void InitializeChilds() override;
};

// --- part C.3 (PIT-38) -------------------------------------------------------------------

// A box of parts C.3 and C.4: required under its own return, the part's
// message under another (on the first filled box of the part).
class TPITZG_PoleCzesci : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // The boxes of the part before this one, in box order.
  std::vector<TKwota2Nieujemna*> Poprzednie;
  pitzg::Wlasciciel Swoj = pitzg::Wlasciciel::PIT38;
  QString Brak;       // the message for an empty box under the own return
  QString Komunikat;  // the part's message under another return

 protected:
  void DoCheck() override;
};

class TPITZG_ppBPrzychPapiery : public TPITZG_PoleCzesci {
 public:
  using TPITZG_PoleCzesci::TPITZG_PoleCzesci;
};
class TPITZG_ppBKosztyPapiery : public TPITZG_PoleCzesci {
 public:
  using TPITZG_PoleCzesci::TPITZG_PoleCzesci;
};
class TPITZG_PodatekPapiery : public TPITZG_PoleCzesci {
 public:
  using TPITZG_PoleCzesci::TPITZG_PoleCzesci;
};
// Box 31.
class TPITZG_DochodPapiery : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPITZG_ppBPrzychPapiery* PITZG_ppBPrzychPapiery = nullptr;
  TPITZG_ppBKosztyPapiery* PITZG_ppBKosztyPapiery = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};
class TDochodyZG_PIT38 : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITZG_DochodPapiery* PITZG_DochodPapiery = nullptr;
  TPITZG_PodatekPapiery* PITZG_PodatekPapiery = nullptr;

 protected:
  void InitializeChilds() override;
};

// --- part C.4 (PIT-39) -------------------------------------------------------------------

class TPITZG_ppBPrzychNieruchomosci : public TPITZG_PoleCzesci {
 public:
  using TPITZG_PoleCzesci::TPITZG_PoleCzesci;
};
class TPITZG_ppBKosztyNieruchomosci : public TPITZG_PoleCzesci {
 public:
  using TPITZG_PoleCzesci::TPITZG_PoleCzesci;
};
class TPITZG_ppBSumaOdpisowAmort : public TPITZG_PoleCzesci {
 public:
  using TPITZG_PoleCzesci::TPITZG_PoleCzesci;
};
class TPITZG_PodatekNieruchomosci : public TPITZG_PoleCzesci {
 public:
  using TPITZG_PoleCzesci::TPITZG_PoleCzesci;
};
// Box 33.
class TPITZG_DochodNieruchomosci : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPITZG_ppBPrzychNieruchomosci* PITZG_ppBPrzychNieruchomosci = nullptr;
  TPITZG_ppBKosztyNieruchomosci* PITZG_ppBKosztyNieruchomosci = nullptr;
  TPITZG_ppBSumaOdpisowAmort* PITZG_ppBSumaOdpisowAmort = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};
class TDochodyZG_PIT39 : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPITZG_DochodNieruchomosci* PITZG_DochodNieruchomosci = nullptr;
  TPITZG_PodatekNieruchomosci* PITZG_PodatekNieruchomosci = nullptr;

 protected:
  void InitializeChilds() override;
};

// --- the annex and its list ----------------------------------------------------------------

class TPITZG : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;

  TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
  TPITZG_Rok* RokPodatkowy = nullptr;
  TPITZG_Panstwo* Panstwo = nullptr;
  TDochodyZG_PIT36* PIT36 = nullptr;
  TDochodyZG_PIT36L* PIT36L = nullptr;
  TDochodyZG_PIT38* PIT38 = nullptr;
  TDochodyZG_PIT39* PIT39 = nullptr;

  // Enabling or disabling the annex changes what its owner reads from the
  // list: the list's readers are marked for recalculation.
  void SetEnabled(bool Value) override;

 protected:
  void InitializeChilds() override;
};

// The PIT/ZG annexes of one person on a return.
class TPITyZG : public TListaZalacznikow {
 public:
  using TListaZalacznikow::TListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PITZG; }
  QString CaptionZalacznika() const override { return QStringLiteral("PIT/ZG"); }
  TFormNode* AddPITZG() { return Dodaj(); }
};
