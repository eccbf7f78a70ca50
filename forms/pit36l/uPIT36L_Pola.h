#pragma once

// The kinds of the PIT-36L boxes whose value and check rules the return
// keeps together (boxes 13 to 57 and their parts): each box knows its rule
// (FRegula) and hands its calculation, its checks and its value-differs
// message to the return's rule of that box.

#include <cstdint>
#include <memory>

#include "engine/TError.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "engine/TPFTekst.h"
#include "taxyear/Tq2017_PoleLogiczneTakNie.h"
#include "taxyear/Tq2017_UPITClasses.h"

class TPIT36L;
class TPoleFormularza;

namespace pit36l {

// The rules of the boxes, named after their printed numbers.
enum class R : std::uint8_t {
  Brak,
  P13, P13a, P13b, P13c, DochodPITZ, P14, P14a, P14b, StrataPITZ, P15, P16, P17, P17a, P17b,
  P18, P18a, P18b, P19, P20, P21, P22, P23, P23a, P23b, P23A, P24, P24a, P25, P25a, P26, P26a, IKZEPrzedLimitem,
  P27, P28, P29, P29a, P30, P30a, P31, P31a, P31b, P32, ZwiekszenieDG, ZwiekszenieDSPR, P33, P34, P35, P36, P37, P38,
  P39, P41, P41a, Limit41, P42, P43, P43a, P44, P44a, P45, P45a, P45b, P45c, Limit45, P46, P47,
  P48, P49, P50, P51, P51a, P52, P52a, P52b, P53, P53a, P53b, P54, P54a, P54b, P55, P56, P57,
};

TPIT36L* ZeznanieBoxu(const TFormNode* pNode);
void Oblicz(TPIT36L* pForm, R pRegula, TPoleFormularza* pPole);
void Sprawdz(TPIT36L* pForm, R pRegula, TPoleFormularza* pPole);
std::unique_ptr<TError> KomunikatRoznicy(TPIT36L* pForm, R pRegula, TPoleFormularza* pPole);

template <class Base>
class TPole : public Base {
 public:
  using Base::Base;
  R FRegula = R::Brak;
  bool FZmienna = false;
  bool ZmiennaFormularza() override { return FZmienna; }
  std::unique_ptr<TError> ValueNotEqualMessage() override {
    if (TPIT36L* f = ZeznanieBoxu(this)) {
      if (auto e = KomunikatRoznicy(f, FRegula, this)) return e;
    }
    return Base::ValueNotEqualMessage();
  }

 protected:
  void DoCalculate() override {
    Base::DoCalculate();
    if (TPIT36L* f = ZeznanieBoxu(this)) Oblicz(f, FRegula, this);
  }
  void DoCheck() override {
    Base::DoCheck();
    if (TPIT36L* f = ZeznanieBoxu(this)) Sprawdz(f, FRegula, this);
  }
};

using TKwota2 = TPole<TKwota2Nieujemna>;
using TKwotaC = TPole<TKwotaCNieujemna>;
using TTakNie = TPole<TPoleLogiczneTakNie>;
using TSposobUlgi = TPole<TUlgaAbolicyjnaObliczonaPrzez>;
// An amount to the grosz rounded up.
class TKwota2WGore : public TKwota2 {
 public:
  using TPole<TKwota2Nieujemna>::TPole;
  TRoundType RoundType() override { return rtUp; }
};

}  // namespace pit36l

using TPIT36L_Kwota2 = pit36l::TKwota2;
using TPIT36L_KwotaC = pit36l::TKwotaC;
using TPIT36L_TakNie = pit36l::TTakNie;
using TPIT36L_SposobUlgi = pit36l::TSposobUlgi;
using TPIT36L_Kwota2WGore = pit36l::TKwota2WGore;
using TPIT36L_Tekst = pit36l::TPole<TPFTekst>;
