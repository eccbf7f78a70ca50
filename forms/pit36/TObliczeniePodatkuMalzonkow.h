/*
 * Builds, for each person, a tree of form nodes behind two foreign-income boxes: a person node
 * holds the boxes, each box holds income sources, and some sources split further into revenue,
 * costs and choices. The progression and proportional methods have parallel but separate sets of
 * classes; they share the choice types of namespace zagranica and the TPIT36_ZmiennaFormularza
 * template, so a change to one set does not carry over to the other. Parents reach children
 * through typed pointers that start null, so the tree has to be built before a calculation or
 * check follows them. Calculations and checks are overridden node by node, while the plain
 * TFormNode groups override neither.
 */
#pragma once

// Per-person boxes of the tax computation: the foreign income exempt with
// progression (188 / 189) and the deductible tax paid abroad (193 / 194),
// each with the working fields that rebuild the foreign income source by
// source from the PIT/ZG annexes.

#include "engine/TEnumItem.h"
#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFEnum.h"
#include "forms/pit36/TParaMalzonkow.h"
#include "forms/pit36/TPIT36_ZmiennaFormularza.h"
#include "taxyear/Tq2017_Kwoty.h"

// The choice kinds of the foreign employment costs and of the number of
// legal relations of personal activity abroad, with their options.
namespace zagranica {

// The namespace keeps short names such as TZJednegoSP apart from global ones, so code outside it
// has to qualify them. TZJednegoSP and TZWieluSP are declared once but serve two choices, the
// number of employments and the number of legal relations; a change to either type reaches both.
PIT36_POLE(TZJednegoSP, TEnumItem)
PIT36_POLE(TZWieluSP, TEnumItem)
PIT36_POLE(TBezDojazdu, TEnumItem)
PIT36_POLE(TZDojazdem, TEnumItem)
PIT36_POLE(TBylWyplDodatekZaRozlake, TEnumItem)
PIT36_POLE(TNieBylWyplDodatekZaRozlake, TEnumItem)

// One employment or several.
class TPIT36_IloscStosunkowPracy : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  // The options are child nodes, not values of a C++ enum. A null pointer here means that the node
  // has not been set up, which is different from an option that exists but is not chosen.
  TZJednegoSP* ZJednegoSP = nullptr;
  TZWieluSP* ZWieluSP = nullptr;

 protected:
  // Default member initialisers run after the base constructor, so pointers assigned during that
  // constructor would be reset to null, and a virtual call made there would not reach this
  // override. The children therefore have to be set up once construction is complete.
  void InitializeChilds() override;
};

// Commuting from another town or not.
class TPIT36_InfoDojazd : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TBezDojazdu* BezDojazdu = nullptr;
  TZDojazdem* ZDojazdem = nullptr;

 protected:
  // No calculation or check is declared at this level. Those belong to the fields declared over
  // this type, one per method, so the options stay common while the rules can differ between
  // progression and proportional.
  void InitializeChilds() override;
};

// A separation allowance was paid or not.
class TPIT36_DodatekZaRozlake : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  // The negative answer has a node of its own, so it is represented explicitly instead of being
  // read from the absence of a choice.
  TBylWyplDodatekZaRozlake* BylWyplDodatekZaRozlake = nullptr;
  TNieBylWyplDodatekZaRozlake* NieBylWyplDodatekZaRozlake = nullptr;

 protected:
  void InitializeChilds() override;
};

// One legal relation or several (art. 13 pkt 5, 7 and 9 costs).
class TPIT36_IloscStosunkowPrawnych : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  // Same option types as TPIT36_IloscStosunkowPracy but a distinct class, so a pointer to one does
  // not convert to the other. It is the base of six fields: points 5, 7 and 9, once for each
  // method.
  TZJednegoSP* ZJednegoSP = nullptr;
  TZWieluSP* ZWieluSP = nullptr;

 protected:
  void InitializeChilds() override;
};

}  // namespace zagranica

// ---------------------------------------------------------------- progression method (188 / 189)

// Income abroad from revenue and costs: empty when both are empty, 0 when
// the costs exceed the revenue.
KwotaPola DochodZagranicy(const KwotaPola& pPrzychod, const KwotaPola& pKoszty);

// A working field of a foreign-income method with its own calculation (and
// check).
#define PIT36_ZMIENNA_LICZONA(Name, Base)                             \
  class Name : public TPIT36_ZmiennaFormularza<Base> {                \
   public:                                                            \
    using TPIT36_ZmiennaFormularza<Base>::TPIT36_ZmiennaFormularza;   \
                                                                      \
   protected:                                                         \
    void DoCalculate() override;                                      \
  };
// Differs from PIT36_ZMIENNA_LICZONA by the DoCheck override, so picking this variant means that a
// DoCheck body must be written too, or the program will not link. Both macros end in a semicolon,
// which is why their uses carry none. Base must not contain a comma outside parentheses, as the
// preprocessor would split it into two arguments. Both macros stay defined after this header,
// unlike PIT36_ZMIENNA_PROPORCJON.
#define PIT36_ZMIENNA_LICZONA_SPR(Name, Base)                         \
  class Name : public TPIT36_ZmiennaFormularza<Base> {                \
   public:                                                            \
    using TPIT36_ZmiennaFormularza<Base>::TPIT36_ZmiennaFormularza;   \
                                                                      \
   protected:                                                         \
    void DoCalculate() override;                                      \
    void DoCheck() override;                                          \
  };

// The leaves come before the groups because the groups name them as pointer types. Every line
// makes a distinct class with its own DoCalculate, so two fields with the same base can follow
// different rules. Amounts use the plain macro, while the choices use the _SPR one because they
// also check their state.
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaPrzychodSPMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaKosztySPKwMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaKosztySPKwPoLimicieMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA_SPR(TPIT36_ZagranicaKosztySPIloscSPMetProgres, zagranica::TPIT36_IloscStosunkowPracy)
PIT36_ZMIENNA_LICZONA_SPR(TPIT36_ZagranicaKosztySPInfoDojazdMetProgres, zagranica::TPIT36_InfoDojazd)
PIT36_ZMIENNA_LICZONA_SPR(TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres, zagranica::TPIT36_DodatekZaRozlake)
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaKosztySPBiletyMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaKosztySPAutorskieMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaPrzychodSP50ProcMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_Zagranica50ProcKosztySPMetProgres, TKwota2Nieujemna)

class TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres : public TFormNode {
 public:
  using TFormNode::TFormNode;
  // These answers sit one level below the amounts they accompany, so code in a neighbouring cost
  // field has to go through this group node to reach them.
  TPIT36_ZagranicaKosztySPIloscSPMetProgres* PIT36_ZagranicaKosztySPIloscSPMetProgres = nullptr;
  TPIT36_ZagranicaKosztySPInfoDojazdMetProgres* PIT36_ZagranicaKosztySPInfoDojazdMetProgres = nullptr;
  TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres* PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres = nullptr;

 protected:
  void InitializeChilds() override;
};

// A group without an amount: it derives from TFormNode and has no DoCalculate. Whatever is
// combined from its fields has to be worked out elsewhere, and the nearest ancestor that
// calculates is TPIT36_ZagranicaDochodSPMetProgres.
class TPIT36_ZagranicaSPBezAutors50ProcMetProgres : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPIT36_ZagranicaPrzychodSPMetProgres* PIT36_ZagranicaPrzychodSPMetProgres = nullptr;
  // The costs before and after the limit are separate nodes, so applying the limit need not
  // overwrite the figure it starts from. Code that reads costs has to decide which of the two it
  // means.
  TPIT36_ZagranicaKosztySPKwMetProgres* PIT36_ZagranicaKosztySPKwMetProgres = nullptr;
  TPIT36_ZagranicaKosztySPKwPoLimicieMetProgres* PIT36_ZagranicaKosztySPKwPoLimicieMetProgres = nullptr;
  TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres* PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres =
      nullptr;
  TPIT36_ZagranicaKosztySPBiletyMetProgres* PIT36_ZagranicaKosztySPBiletyMetProgres = nullptr;
  TPIT36_ZagranicaKosztySPAutorskieMetProgres* PIT36_ZagranicaKosztySPAutorskieMetProgres = nullptr;

 protected:
  // A pointer added to this class stays null until something assigns it, so the member list and
  // this override have to change together. The pointers are raw and no destructor is declared, so
  // destroying the node does not by itself delete what they point to.
  void InitializeChilds() override;
};

// Revenue with 50% costs is held apart from the other employment revenue, so each kind of cost
// stays next to the revenue it belongs to. The two groups meet again in their common parent.
class TPIT36_ZagranicaSPZAutors50ProcMetProgres : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPIT36_ZagranicaPrzychodSP50ProcMetProgres* PIT36_ZagranicaPrzychodSP50ProcMetProgres = nullptr;
  TPIT36_Zagranica50ProcKosztySPMetProgres* PIT36_Zagranica50ProcKosztySPMetProgres = nullptr;

 protected:
  void InitializeChilds() override;
};

// The lowest node on the employment branch that spans both groups and carries an amount. It also
// overrides DoCheck, which its twin TPIT36_ZagranicaDochodSPMetProporcjon does not, so a rule
// added to the check here has no counterpart in the proportional method.
class TPIT36_ZagranicaDochodSPMetProgres : public TPIT36_ZmiennaFormularza<TKwota2Nieujemna> {
 public:
  using TPIT36_ZmiennaFormularza::TPIT36_ZmiennaFormularza;
  TPIT36_ZagranicaSPBezAutors50ProcMetProgres* PIT36_ZagranicaSPBezAutors50ProcMetProgres = nullptr;
  TPIT36_ZagranicaSPZAutors50ProcMetProgres* PIT36_ZagranicaSPZAutors50ProcMetProgres = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

// These options are global, unlike those in zagranica, and so carry the box in their long names.
// The proportional method has its own pair, told apart by MetProporcjon in the name.
PIT36_POLE(TDochodyOsiagnieteZaGranicaSamodzielnie, TEnumItem)
PIT36_POLE(TDochodyOsiagnieteZaGranicaPrzezProgram, TEnumItem)

// Who computes box 188 / 189 (188a / 189a): the user or the program.
class TPIT36_ppDochodyOsiagnieteZaGranica : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TDochodyOsiagnieteZaGranicaSamodzielnie* DochodyOsiagnieteZaGranicaSamodzielnie = nullptr;
  TDochodyOsiagnieteZaGranicaPrzezProgram* DochodyOsiagnieteZaGranicaPrzezProgram = nullptr;

 protected:
  void InitializeChilds() override;
  // This choice has its own calculation as well as a check. The proportional counterpart,
  // TPIT36_pp1aPodatekZaplaconyZaGranica, overrides the check alone and leaves calculation to its
  // base, so the two should not be assumed to react alike to a recalculation.
  void DoCalculate() override;
  void DoCheck() override;
};

// Revenue and costs are children of the income they yield and match the two arguments of
// DochodZagranicy. By the rule stated there, revenue 1,000 with costs 300 gives 700, costs of
// 1,300 give 0 and not -300, and two empty fields give an empty result, so an unused source can be
// told from one with zero income.
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaPrzychodDGMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaKosztyDGMetProgres, TKwota2Nieujemna)
class TPIT36_ZagranicaDochodDGMetProgres : public TPIT36_ZmiennaFormularza<TKwota2Nieujemna> {
 public:
  using TPIT36_ZmiennaFormularza::TPIT36_ZmiennaFormularza;
  TPIT36_ZagranicaPrzychodDGMetProgres* PIT36_ZagranicaPrzychodDGMetProgres = nullptr;
  TPIT36_ZagranicaKosztyDGMetProgres* PIT36_ZagranicaKosztyDGMetProgres = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// The fields come in pairs, pp then ppii, for four groups: points 5, 7 and 9 singly, and points 2,
// 4, 6 and 8 together. The names differ by a few characters, but the types are unrelated, so
// assigning one group's node to another group's pointer does not compile.
PIT36_ZMIENNA_LICZONA(TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres, TKwota2Nieujemna)

// Personal-activity costs abroad: declared and after the limit, per group
// of art. 13 points.
class TPIT36_ZagranicaKosztyDzialOsobMetProgres : public TPIT36_ZmiennaFormularza<TKwota2Nieujemna> {
 public:
  using TPIT36_ZmiennaFormularza::TPIT36_ZmiennaFormularza;
  TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres* PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres =
      nullptr;
  TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres* PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres =
      nullptr;
  TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres* PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres =
      nullptr;
  TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres* PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres =
      nullptr;
  TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres* PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres =
      nullptr;
  TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres* PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres =
      nullptr;
  TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres*
      PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres = nullptr;
  TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres*
      PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres = nullptr;

 protected:
  void InitializeChilds() override;
  // This node has an amount of its own above the four pairs. A new group of points needs its pp
  // and ppii classes, two more pointers, and matching changes in both overrides.
  void DoCalculate() override;
};

// Revenue is a single field while costs are a subtree. The way from the box to one group's costs
// is therefore the box, this income node, TPIT36_ZagranicaKosztyDzialOsobMetProgres, and then the
// group's field.
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaPrzychodDzialOsobMetProgres, TKwota2Nieujemna)
class TPIT36_ZagranicaDochodDzialOsobMetProgres : public TPIT36_ZmiennaFormularza<TKwota2Nieujemna> {
 public:
  using TPIT36_ZmiennaFormularza::TPIT36_ZmiennaFormularza;
  TPIT36_ZagranicaPrzychodDzialOsobMetProgres* PIT36_ZagranicaPrzychodDzialOsobMetProgres = nullptr;
  TPIT36_ZagranicaKosztyDzialOsobMetProgres* PIT36_ZagranicaKosztyDzialOsobMetProgres = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// Same two-leaf shape as TPIT36_ZagranicaDochodDGMetProgres, but with its own classes, so each
// source can gather its revenue and costs from different places.
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaPrzychodNajemMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaKosztyNajemMetProgres, TKwota2Nieujemna)
class TPIT36_ZagranicaDochodNajemMetProgres : public TPIT36_ZmiennaFormularza<TKwota2Nieujemna> {
 public:
  using TPIT36_ZmiennaFormularza::TPIT36_ZmiennaFormularza;
  TPIT36_ZagranicaPrzychodNajemMetProgres* PIT36_ZagranicaPrzychodNajemMetProgres = nullptr;
  TPIT36_ZagranicaKosztyNajemMetProgres* PIT36_ZagranicaKosztyNajemMetProgres = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// This source has two cost fields beside its revenue. DochodZagranicy takes a single costs
// argument, so it fits here once the costs have been brought down to one amount.
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaPrzychodPrawaAutorskieMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaKosztyPrawaAutorskieMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres, TKwota2Nieujemna)
class TPIT36_ZagranicaDochodPrawaAutorskieMetProgres : public TPIT36_ZmiennaFormularza<TKwota2Nieujemna> {
 public:
  using TPIT36_ZmiennaFormularza::TPIT36_ZmiennaFormularza;
  TPIT36_ZagranicaPrzychodPrawaAutorskieMetProgres* PIT36_ZagranicaPrzychodPrawaAutorskieMetProgres = nullptr;
  TPIT36_ZagranicaKosztyPrawaAutorskieMetProgres* PIT36_ZagranicaKosztyPrawaAutorskieMetProgres = nullptr;
  TPIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres* PIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// A leaf in both methods: no revenue or cost fields stand below it, so its amount cannot be traced
// further down this tree.
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaDochodEmerytRentMetProgres, TKwota2Nieujemna)

PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres, TKwota2Nieujemna)
class TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres : public TPIT36_ZmiennaFormularza<TKwota2Nieujemna> {
 public:
  using TPIT36_ZmiennaFormularza::TPIT36_ZmiennaFormularza;
  TPIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres* PIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres =
      nullptr;
  TPIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres* PIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// These choices hang directly on the box, not in the personal-activity branch whose points they
// concern. A cost field that needs one has to climb to the box and come down again. The group of
// points 2, 4, 6 and 8 has no such choice.
PIT36_ZMIENNA_LICZONA_SPR(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres, zagranica::TPIT36_IloscStosunkowPrawnych)
PIT36_ZMIENNA_LICZONA_SPR(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres, zagranica::TPIT36_IloscStosunkowPrawnych)
PIT36_ZMIENNA_LICZONA_SPR(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres, zagranica::TPIT36_IloscStosunkowPrawnych)

PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres, TKwota2Nieujemna)
class TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres : public TPIT36_ZmiennaFormularza<TKwota2Nieujemna> {
 public:
  using TPIT36_ZmiennaFormularza::TPIT36_ZmiennaFormularza;
  TPIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres* PIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres =
      nullptr;
  TPIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres* PIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres =
      nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// Foreign income that raises the rate (188 / 189).
class TPIT36_DochodyOsiagnieteZaGranica : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // Eight of the twelve children are source incomes; the other four are choices, namely 188a and
  // the three counts of legal relations. Code that walks the children to add them up has to leave
  // the choices out.
  TPIT36_ZagranicaDochodSPMetProgres* PIT36_ZagranicaDochodSPMetProgres = nullptr;
  TPIT36_ppDochodyOsiagnieteZaGranica* PIT36_ppDochodyOsiagnieteZaGranica = nullptr;
  TPIT36_ZagranicaDochodDGMetProgres* PIT36_ZagranicaDochodDGMetProgres = nullptr;
  TPIT36_ZagranicaDochodDzialOsobMetProgres* PIT36_ZagranicaDochodDzialOsobMetProgres = nullptr;
  TPIT36_ZagranicaDochodNajemMetProgres* PIT36_ZagranicaDochodNajemMetProgres = nullptr;
  TPIT36_ZagranicaDochodPrawaAutorskieMetProgres* PIT36_ZagranicaDochodPrawaAutorskieMetProgres = nullptr;
  TPIT36_ZagranicaDochodEmerytRentMetProgres* PIT36_ZagranicaDochodEmerytRentMetProgres = nullptr;
  TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres* PIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres = nullptr;
  TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres*
      PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres = nullptr;
  TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres*
      PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres = nullptr;
  TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres*
      PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres = nullptr;
  TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres* PIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres =
      nullptr;

  // The unique_ptr hands ownership of the error object to the caller. The method is public, unlike
  // DoCheck, so code outside the class can ask for it.
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void InitializeChilds() override;
  // Where source incomes follow the DochodZagranicy rule, a loss enters as 0 and does not reduce
  // another source: an income of 500 beside a source with revenue 1,000 and costs 1,300 adds up to
  // 500, not 200.
  void DoCalculate() override;
  void DoCheck() override;
};

// ---------------------------------------------------------------- proportional method (193 / 194)

PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaPrzychodSPMetProporcjon, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaKosztySPKwMetProporcjon, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA_SPR(TPIT36_ZagranicaKosztySPIloscSPMetProporcjon, zagranica::TPIT36_IloscStosunkowPracy)
PIT36_ZMIENNA_LICZONA_SPR(TPIT36_ZagranicaKosztySPInfoDojazdMetProporcjon, zagranica::TPIT36_InfoDojazd)
PIT36_ZMIENNA_LICZONA_SPR(TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon, zagranica::TPIT36_DodatekZaRozlake)
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaKosztySPBiletyMetProporcjon, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaKosztySPAutorskieMetProporcjon, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaPrzychodSP50ProcMetProporcjon, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_Zagranica50ProcKosztySPMetProporcjon, TKwota2Nieujemna)

class TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon : public TFormNode {
 public:
  using TFormNode::TFormNode;
  // The same questions as in the progression method, but held in separate nodes. An answer stored
  // there does not appear here unless code copies it.
  TPIT36_ZagranicaKosztySPIloscSPMetProporcjon* PIT36_ZagranicaKosztySPIloscSPMetProporcjon = nullptr;
  TPIT36_ZagranicaKosztySPInfoDojazdMetProporcjon* PIT36_ZagranicaKosztySPInfoDojazdMetProporcjon = nullptr;
  TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon* PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon =
      nullptr;

 protected:
  void InitializeChilds() override;
};

// The name has no Met before Proporcjon, and the pointer in the parent follows it exactly. A
// search or bulk edit on the MetProporcjon suffix misses this class.
class TPIT36_ZagranicaSPBezAutors50ProcProporcjon : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPIT36_ZagranicaPrzychodSPMetProporcjon* PIT36_ZagranicaPrzychodSPMetProporcjon = nullptr;
  TPIT36_ZagranicaKosztySPKwMetProporcjon* PIT36_ZagranicaKosztySPKwMetProporcjon = nullptr;
  TPIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon* PIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon = nullptr;
  TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon* PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon =
      nullptr;
  TPIT36_ZagranicaKosztySPBiletyMetProporcjon* PIT36_ZagranicaKosztySPBiletyMetProporcjon = nullptr;
  TPIT36_ZagranicaKosztySPAutorskieMetProporcjon* PIT36_ZagranicaKosztySPAutorskieMetProporcjon = nullptr;

 protected:
  void InitializeChilds() override;
};

class TPIT36_ZagranicaSPZAutors50ProcMetProporcjon : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPIT36_ZagranicaPrzychodSP50ProcMetProporcjon* PIT36_ZagranicaPrzychodSP50ProcMetProporcjon = nullptr;
  TPIT36_Zagranica50ProcKosztySPMetProporcjon* PIT36_Zagranica50ProcKosztySPMetProporcjon = nullptr;

 protected:
  void InitializeChilds() override;
};

class TPIT36_ZagranicaDochodSPMetProporcjon : public TPIT36_ZmiennaFormularza<TKwota2Nieujemna> {
 public:
  using TPIT36_ZmiennaFormularza::TPIT36_ZmiennaFormularza;
  // Both groups are plain TFormNode containers, as in the progression method, so the employment
  // income is brought together at this level.
  TPIT36_ZagranicaSPBezAutors50ProcProporcjon* PIT36_ZagranicaSPBezAutors50ProcProporcjon = nullptr;
  TPIT36_ZagranicaSPZAutors50ProcMetProporcjon* PIT36_ZagranicaSPZAutors50ProcMetProporcjon = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// A working field of the proportional method rebuilt from the foreign parts
// of the domestic income boxes.
#define PIT36_ZMIENNA_PROPORCJON(Name, Base)                         \
  class Name : public TPIT36_ZmiennaFormularza<Base> {               \
   public:                                                           \
    using TPIT36_ZmiennaFormularza<Base>::TPIT36_ZmiennaFormularza;  \
                                                                     \
   protected:                                                        \
    void DoCalculate() override;                                     \
  };

// These sources are single leaves here, without the revenue and costs nodes that most of their
// progression twins have, so the figures behind them must come from outside this subtree.
// PIT36_ZMIENNA_PROPORCJON expands to the same class as PIT36_ZMIENNA_LICZONA; the choice of macro
// marks where an amount comes from and does not change behaviour.
PIT36_ZMIENNA_PROPORCJON(TPIT36_ZagranicaDochodDGMetProporcjon, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ZagranicaDochodDzialOsobMetProporcjon, TKwota2Nieujemna)
PIT36_ZMIENNA_PROPORCJON(TPIT36_ZagranicaDochodNajemMetProporcjon, TKwota2Nieujemna)
PIT36_ZMIENNA_PROPORCJON(TPIT36_ZagranicaDochodPrawaAutorskieMetProporcjon, TKwota2Nieujemna)
PIT36_ZMIENNA_PROPORCJON(TPIT36_ZagranicaDochodEmerytRentMetProporcjon, TKwota2Nieujemna)
PIT36_ZMIENNA_PROPORCJON(TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon, TKwota2Nieujemna)

PIT36_POLE(TDochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie, TEnumItem)
PIT36_POLE(TDochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram, TEnumItem)

// Who computes sub-field 193b / 194b (193a / 194a): the user or the program.
class TPIT36_pp1aPodatekZaplaconyZaGranica : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  // Separate from the 188a options, so one box can be left to the program while the user fills in
  // the other.
  TDochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie* DochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie = nullptr;
  TDochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram* DochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

// Income abroad converted to złoty (193b / 194b) and tax paid abroad
// converted to złoty (193c / 194c).
// 193b: computed while 193a is on the program, else the user's.
class TPIT36_pp1PodatekZaplaconyZaGranica : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  // Depends on 193a, a sibling under the same box, so that choice has to be settled first. Run
  // against a stale choice, this could replace a figure the user means to keep, or keep one the
  // program should replace.
  void DoCalculate() override;
  void DoCheck() override;
};
// 193c: the tax paid abroad of the person's PIT/ZG annexes.
class TPIT36_pp2PodatekZaplaconyZaGranica : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  // No choice between user and program is declared for this amount, and no check of its own
  // either. Box 193 uses it as an upper bound, so it has to be up to date before that box is
  // calculated.
  void DoCalculate() override;
};

// In this method the choices and the ppii fields hang straight on box 193. There are no pp
// counterparts and no costs node between them, so code carried over from the progression method
// needs a different path through the tree, not just a different suffix.
PIT36_ZMIENNA_LICZONA_SPR(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon,
              zagranica::TPIT36_IloscStosunkowPrawnych)
PIT36_ZMIENNA_LICZONA_SPR(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon,
              zagranica::TPIT36_IloscStosunkowPrawnych)
PIT36_ZMIENNA_LICZONA_SPR(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProporcjon,
              zagranica::TPIT36_IloscStosunkowPrawnych)
PIT36_ZMIENNA_LICZONA(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProporcjon, TKwota2Nieujemna)
PIT36_ZMIENNA_LICZONA(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon, TKwota2Nieujemna)
PIT36_ZMIENNA_PROPORCJON(TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon, TKwota2Nieujemna)
#undef PIT36_ZMIENNA_PROPORCJON

// Deductible tax paid abroad (193 / 194): the smaller of 193c and the part of
// the computed tax that falls on 193b.
class TPIT36_PodatekZaplaconyZaGranica : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  // Unlike in box 188, the source incomes below are not addends of the box that holds them: they
  // are income, while the box is an amount of tax.
  TPIT36_ZagranicaDochodSPMetProporcjon* PIT36_ZagranicaDochodSPMetProporcjon = nullptr;
  TPIT36_ZagranicaDochodDGMetProporcjon* PIT36_ZagranicaDochodDGMetProporcjon = nullptr;
  TPIT36_ZagranicaDochodDzialOsobMetProporcjon* PIT36_ZagranicaDochodDzialOsobMetProporcjon = nullptr;
  TPIT36_ZagranicaDochodNajemMetProporcjon* PIT36_ZagranicaDochodNajemMetProporcjon = nullptr;
  TPIT36_ZagranicaDochodPrawaAutorskieMetProporcjon* PIT36_ZagranicaDochodPrawaAutorskieMetProporcjon = nullptr;
  TPIT36_ZagranicaDochodEmerytRentMetProporcjon* PIT36_ZagranicaDochodEmerytRentMetProporcjon = nullptr;
  TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon* PIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon =
      nullptr;
  // The three sub-fields depend on each other in this order: 193a decides who supplies 193b, and
  // 193b together with 193c determines the box.
  TPIT36_pp1aPodatekZaplaconyZaGranica* PIT36_pp1aPodatekZaplaconyZaGranica = nullptr;
  TPIT36_pp1PodatekZaplaconyZaGranica* PIT36_pp1PodatekZaplaconyZaGranica = nullptr;
  TPIT36_pp2PodatekZaplaconyZaGranica* PIT36_pp2PodatekZaplaconyZaGranica = nullptr;
  TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon*
      PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon = nullptr;
  TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon*
      PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon = nullptr;
  TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProporcjon*
      PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProporcjon = nullptr;
  TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon*
      PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon = nullptr;
  TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon*
      PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon = nullptr;
  TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProporcjon*
      PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProporcjon = nullptr;
  TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon*
      PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon = nullptr;
  TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon* PIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon =
      nullptr;

 protected:
  void InitializeChilds() override;
  // Takes the smaller of two limits, so 193b and 193c must be calculated first. If the part of the
  // tax that falls on 193b is 2,000, then 3,000 paid abroad gives 2,000, and the other 1,000 does
  // not enter the box; 1,500 paid abroad gives 1,500.
  void DoCalculate() override;
};

// ---------------------------------------------------------------- the pair

// One person's column.
class TObliczeniePodatkuOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  // Each box has its own subtree of foreign sources, so income recorded under one method is not
  // visible through the other.
  TPIT36_DochodyOsiagnieteZaGranica* PIT36_DochodyOsiagnieteZaGranica = nullptr;
  TPIT36_PodatekZaplaconyZaGranica* PIT36_PodatekZaplaconyZaGranica = nullptr;

 protected:
  void InitializeChilds() override;
};

class TObliczeniePodatkuMalzonkow : public TParaMalzonkow<TObliczeniePodatkuOsoby> {
 public:
  using TParaMalzonkow::TParaMalzonkow;
  // Here k is a plain column number, while ObliczeniePodatkuOsoby takes a TKogoDane value and goes
  // through a different lookup, so an argument for one should not be reused for the other. Both
  // methods are const yet return a pointer to a non-const column, so a caller holding a const pair
  // can still change a person's data.
  TObliczeniePodatkuOsoby* GetObliczeniePodatku(int k) const { return Kolumna(k); }
  TObliczeniePodatkuOsoby* ObliczeniePodatkuOsoby(TKogoDane k) const { return KolumnaOsoby(k); }

 protected:
  // Runs at the level where both columns can be reached, which makes it the place for rules that
  // compare the two persons. Rules about one person's box belong in that box's own DoCheck.
  void DoCheck() override;
};
