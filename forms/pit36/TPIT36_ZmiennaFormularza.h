#pragma once

// Small building blocks of the deduction and tax sections of the tax-scale
// return: the working-variable kind of a field, a one-line declaration of a
// field class that adds nothing to its kind, and amount boxes read and
// written as optional amounts (an empty box is not 0).

#include "platform/Currency.h"
#include "taxyear/Tq2017_PoleLogiczneTakNie.h"

#include <optional>

class TFormNode;
class TPFKwotowe;

// A yes/no question whose options answer the member paths "Tak" and "Nie".
class TPIT36_PoleTakNie : public TPoleLogiczneTakNie {
 public:
  using TPoleLogiczneTakNie::TPoleLogiczneTakNie;

 protected:
  void InitializeChilds() override {
    TPoleLogiczneTakNie::InitializeChilds();
    Tak->SetMemberName(QStringLiteral("Tak"));
    Nie->SetMemberName(QStringLiteral("Nie"));
  }
};

namespace podstawa {

// An amount box as read: empty or an amount.
using KwotaPola = std::optional<Currency>;

// The box's amount, or nothing when the box is missing or empty.
KwotaPola Kwota(TPFKwotowe* pPole);
// Sums and differences skip an empty operand; the result is empty only
// when both operands are.
KwotaPola Suma(KwotaPola a, KwotaPola b);
KwotaPola Roznica(KwotaPola a, KwotaPola b);
// The amount, 0 for an empty box.
inline Currency Wartosc(KwotaPola a) { return a.value_or(Currency()); }
inline long double Rzeczywista(KwotaPola a) { return Wartosc(a).ToExtended(); }
// A real amount rounded to 0.0001 zł, ties to even.
Currency Zaokraglij(long double x);
// Writes the amount into the box; nothing empties it.
void UstawKwote(TPFKwotowe* pPole, KwotaPola pKwota);

}  // namespace podstawa

// The return of the node has its PIT-36 option selected.
bool JestWybranyPIT36WKontekscie(const TFormNode* pNode);

// A field of kind Base that is a working variable of the form (not a printed
// box) exactly while the return is a PIT-36.
template <class Base>
class TPIT36_ZmiennaFormularza : public Base {
 public:
  using Base::Base;
  bool ZmiennaFormularza() override { return JestWybranyPIT36WKontekscie(this); }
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
