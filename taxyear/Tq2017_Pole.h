#pragma once

#include "engine/TPFEnum.h"
#include "taxyear/Tq2017_TekstStaly.h"

#include <QString>

// A box class without rules of its own: class Name of kind Base. The forms
// declare each of their boxes as a class named after the box.
#define TQ2017_POLE(Name, Base) \
  class Name : public Base {    \
   public:                      \
    using Base::Base;           \
  };

namespace Tq2017 {

// Adds an option of class T to the choice, named and captioned (the caption
// in UTF-8; both constant strings, see Tq2017_TekstStaly.h).
template <class T>
T* Opcja(TPFEnum* pEnum, const char* pMember, const char* pCaption) {
  T* item = pEnum->AddEnum<T>();
  item->SetMemberName(NazwaStala(pMember));
  item->SetCaption(TekstStaly(pCaption));
  return item;
}

}  // namespace Tq2017
