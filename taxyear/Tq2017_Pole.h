#pragma once

// A box class without rules of its own: class Name of kind Base. The forms
// declare each of their boxes as a class named after the box.
#define TQ2017_POLE(Name, Base) \
  class Name : public Base {    \
   public:                      \
    using Base::Base;           \
  };
