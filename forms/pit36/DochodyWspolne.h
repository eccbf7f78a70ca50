#pragma once

// What the income sections of the tax-scale return share: the domestic and
// foreign totals and choices read as optional amounts (taxyear/Tq2017_Kwoty.h),
// the person and advance words of the messages and captions and the field
// declarations without rules. The pair of per-person columns with its
// GetDochody / DochodyOsoby accessors is TDochodyPara (TParaMalzonkow.h); the
// kind of the return and the spouse-data rule come from
// TPITSkala_Pomocnicze.h.

#include "engine/TFormulKogoData.h"
#include "engine/TKogoDane.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "forms/pit36/TPIT36_ZmiennaFormularza.h"
#include "forms/pit36/TParaMalzonkow.h"

#include <QString>

#include <optional>

class TFormNode;
class TPFEnum;
class TPFKwotowe;
class TPITSkala;

namespace dochody {

// A total of a domestic and a foreign part: on a PIT-37 a copy of the
// domestic part, on a PIT-36 the sum of the filled parts.
KwotaPola KrajIZagranica(const TFormNode* pNode, TPFKwotowe* pKraj, TPFKwotowe* pZagr);
// The chosen index of a choice; nothing when none is chosen (or no box).
std::optional<int> Wybor(TPFEnum* pPole);

// "podatnika" in the form owner's column, "małżonka" in the other.
QString SlowoOsoby(const TFormulKogoData* pKolumna);
// The advance word of the messages: "zaliczki pobranej przez płatnika" on a
// PIT-37, "należnej zaliczki" otherwise.
QString SlowoZaliczki(const TFormNode* pNode);
// The advance captions of the sources.
QString ZaliczkaCaption(bool pPIT37);

}  // namespace dochody

// Field classes without rules of their own (a plain box is PIT36_POLE of
// TPIT36_ZmiennaFormularza.h): a box that is a variable of the form, and one
// that is a variable while the return is not a PIT-37 (unlike PIT36_ZMIENNA,
// which asks for the PIT-36 option itself, so a return without a kind counts
// here as a PIT-36).
#define DOCHODY_POLE_ZMIENNA(Name, Base)                 \
  class Name : public Base {                             \
   public:                                               \
    using Base::Base;                                    \
    bool ZmiennaFormularza() override { return true; }   \
  };
#define DOCHODY_POLE_ZMIENNA36(Name, Base)                                      \
  class Name : public Base {                                                    \
   public:                                                                      \
    using Base::Base;                                                           \
    bool ZmiennaFormularza() override { return !PITSkala::JestPIT37(this); }     \
  };
