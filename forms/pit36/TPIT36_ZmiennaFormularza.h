#pragma once

// Small building blocks of the sections of the tax-scale return: the
// working-variable kind of a field and a one-line declaration of a field
// class that adds nothing to its kind. Their amount arithmetic is in
// taxyear/Tq2017_Kwoty.h.

#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "taxyear/Tq2017_PoleLogiczneTakNie.h"

// The yes/no question of these sections: the tax year's choice, whose
// options answer the member paths "Tak" and "Nie" themselves.
using TPIT36_PoleTakNie = TPoleLogiczneTakNie;

// A field of kind Base that is a working variable of the form (not a printed
// box) exactly while the return is a PIT-36.
template <class Base>
class TPIT36_ZmiennaFormularza : public Base {
 public:
  using Base::Base;
  bool ZmiennaFormularza() override { return PITSkala::JestWybranyPIT36(this); }
};

// A field that only names its box: class Name of kind Base.
#define PIT36_POLE(Name, Base) \
  class Name : public Base {   \
   public:                     \
    using Base::Base;          \
  };

// A working variable of a PIT-36: class Name of kind Base.
#define PIT36_ZMIENNA(Name, Base)                      \
  class Name : public TPIT36_ZmiennaFormularza<Base> { \
   public:                                             \
    using TPIT36_ZmiennaFormularza<Base>::TPIT36_ZmiennaFormularza; \
  };
