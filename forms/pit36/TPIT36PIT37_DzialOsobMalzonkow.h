#pragma once

// Personal activity under art. 13 ("Działalność wykonywana osobiście, ...")
// of the tax-scale return, one column per person: revenue, the costs by
// point of art. 13 (points 5, 7 and 9 with the count of legal relationships,
// points 2, 4, 6 and 8 without a limit), income, loss and the advance. The
// costs of points 5, 7 and 9 are capped at the annual limit of one legal
// relationship, or of several when the count says so.

#include "engine/TEnumItem.h"
#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "engine/TPFEnum.h"
#include "forms/pit36/DochodyWspolne.h"
#include "forms/pit36/DochodyZalacznikow.h"
#include "forms/pit36/PodpolaZagraniczne.h"
#include "forms/pit36/TPITSkala_Kolektory.h"

#include <QString>

QString DochodyDzialOsobCaption();

PIT36_KOLEKTOR(TPIT36PIT37_ppKrajPrzychDzialOsob, TKwota2Nieujemna)         // 64a / 115a (47 / 78)
DOCHODY_POLE_ZAGR(TPIT36_ppZagrPrzychDzialOsob, false)    // 64b / 115b
// Box 64 / 115.
class TPIT36PIT37_PrzychDzialOsob : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36PIT37_ppKrajPrzychDzialOsob* PIT36PIT37_ppKrajPrzychDzialOsob = nullptr;
  TPIT36_ppZagrPrzychDzialOsob* PIT36_ppZagrPrzychDzialOsob = nullptr;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

namespace dochody_dzialosob {
class TZJednegoStosunkuPrawnego : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TZKilkuStosunkowPrawnych : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
}  // namespace dochody_dzialosob

// The count of legal relationships of a point (one option, then several).
class TDochodyIloscPodm : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  dochody_dzialosob::TZJednegoStosunkuPrawnego* ZJednegoStosunkuPrawnego = nullptr;  // index 0
  dochody_dzialosob::TZKilkuStosunkowPrawnych* ZKilkuStosunkowPrawnych = nullptr;    // index 1

 protected:
  void InitializeChilds() override;
};

// The costs of a point after its limit (unprinted); a variable of the form.
#define DOCHODY_DZIALOSOB_PO_LIMICIE(Name)             \
  class Name : public TKwota2Nieujemna {               \
   public:                                             \
    using TKwota2Nieujemna::TKwota2Nieujemna;          \
    bool ZmiennaFormularza() override { return true; } \
                                                       \
   protected:                                          \
    void DoCalculate() override;                       \
  };

// The group of one capped point of art. 13 (5, 7 or 9): domestic costs,
// count, foreign costs, costs after the limit. The group's check asks for
// the count and compares it with the person's PIT/ZG annexes.
#define DOCHODY_DZIALOSOB_PUNKT(N)                                                                       \
  PIT36_KOLEKTOR(TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##KwKraj, TKwota2Nieujemna)                  \
  PIT36_KOLEKTOR_SPRAWDZANY(TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##IloscPodm, TDochodyIloscPodm) \
  DOCHODY_POLE_ZAGR(TPIT36_ppKosztyDzialOsob_Art13Pkt##N##KwZagr, false)                                \
  DOCHODY_DZIALOSOB_PO_LIMICIE(TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt##N##Kw)                          \
  class TPIT36_ppKosztyDzialOsob_Art13Pkt##N : public TFormNode {                                        \
   public:                                                                                               \
    using TFormNode::TFormNode;                                                                          \
    TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##KwKraj* PIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##KwKraj = nullptr; \
    TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##IloscPodm* PIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##IloscPodm =    \
        nullptr;                                                                                         \
    TPIT36_ppKosztyDzialOsob_Art13Pkt##N##KwZagr* PIT36_ppKosztyDzialOsob_Art13Pkt##N##KwZagr = nullptr; \
    TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt##N##Kw* PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt##N##Kw = nullptr;     \
                                                                                                         \
   protected:                                                                                            \
    void InitializeChilds() override;                                                                    \
    void DoCheck() override;                                                                             \
  };

DOCHODY_DZIALOSOB_PUNKT(5)
DOCHODY_DZIALOSOB_PUNKT(7)
DOCHODY_DZIALOSOB_PUNKT(9)
#undef DOCHODY_DZIALOSOB_PUNKT

PIT36_KOLEKTOR(TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj, TKwota2Nieujemna)     // 65a / 116a (48a / 79a)
DOCHODY_POLE_ZAGR(TPIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr, false)  // 65b / 116b
DOCHODY_DZIALOSOB_PO_LIMICIE(TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt2i4i6i8Kw)
#undef DOCHODY_DZIALOSOB_PO_LIMICIE
// The group of points 2, 4, 6 and 8 (no limit).
class TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8 : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj* PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj = nullptr;
  TPIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr* PIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr = nullptr;
  TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt2i4i6i8Kw* PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt2i4i6i8Kw = nullptr;

 protected:
  void InitializeChilds() override;
};

// Box 65 / 116 (48 / 79).
class TPIT36PIT37_KosztyDzialOsob : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_ppKosztyDzialOsob_Art13Pkt5* PIT36_ppKosztyDzialOsob_Art13Pkt5 = nullptr;
  TPIT36_ppKosztyDzialOsob_Art13Pkt7* PIT36_ppKosztyDzialOsob_Art13Pkt7 = nullptr;
  TPIT36_ppKosztyDzialOsob_Art13Pkt9* PIT36_ppKosztyDzialOsob_Art13Pkt9 = nullptr;
  TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8* PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8 = nullptr;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

DOCHODY_POLE_REGULY(TPIT36PIT37_DochodDzialOsob, TKwota2Nieujemna, false)  // 66 / 117 (49 / 80)
DOCHODY_POLE_REGULY(TPIT36PIT37_StrataDzialOsob, TKwota2Nieujemna, false)  // 67 / 118 (50 / 81)
PIT36_KOLEKTOR_SPRAWDZANY(TPIT36PIT37_ZalDzialOsob, TKwotaCNieujemna)   // 68 / 119 (51 / 82)

// The personal-activity section of one person.
class TPIT36PIT37_DzialOsob : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPIT36PIT37_PrzychDzialOsob* PIT36PIT37_PrzychDzialOsob = nullptr;
  TPIT36PIT37_KosztyDzialOsob* PIT36PIT37_KosztyDzialOsob = nullptr;
  TPIT36PIT37_DochodDzialOsob* PIT36PIT37_DochodDzialOsob = nullptr;
  TPIT36PIT37_StrataDzialOsob* PIT36PIT37_StrataDzialOsob = nullptr;
  TPIT36PIT37_ZalDzialOsob* PIT36PIT37_ZalDzialOsob = nullptr;

 protected:
  void InitializeChilds() override;
};

// DochodyDzialOsob of TPITSkala; its check hands the spouse's column to
// the return's spouse-data messages.
class TPIT36PIT37_DzialOsobMalzonkow : public TDochodyPara<TPIT36PIT37_DzialOsob> {
 public:
  using TDochodyPara::TDochodyPara;
};
