/*
 * Declares ten amount classes that differ in name alone: each derives from TKwota2Nieujemna, takes
 * over its constructors and passes DoCalculate on to it. Being distinct types, they can be told
 * apart by class although their behaviour is the base's.
 */
#pragma once

// The ten limit variables of a person: the largest social-security, health
// and income deductions still open on the person's input returns. They
// compute nothing themselves: each holds what another calculation wrote into
// it, or nothing.

#include "engine/TKwota2Nieujemna.h"

// Adds no field and no rule, so a change in TKwota2Nieujemna reaches this class and its nine
// siblings alike.
class TMaxKwOdliczeniaSkladkaZUSPITWejsc : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  // The base call is the whole body; dropping it would leave this class without the base's
  // calculation step.
  void DoCalculate() override { TKwota2Nieujemna::DoCalculate(); }
};

class TMaxKwOdliczeniaZUSFormWejscAPIT28 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override { TKwota2Nieujemna::DoCalculate(); }
};

class TMaxKwOdliczeniaDochPrzychPITWejsc : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override { TKwota2Nieujemna::DoCalculate(); }
};

class TMaxKwOdliczeniaPrzychPITWejsc : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override { TKwota2Nieujemna::DoCalculate(); }
};

class TMaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override { TKwota2Nieujemna::DoCalculate(); }
};

// Shares no state with the sibling for the other health contribution amounts: each object keeps
// its own value in the base part.
class TMaxKwOdliczeniaSkladkaZdrowotnaRyczaltPITWejsc : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override { TKwota2Nieujemna::DoCalculate(); }
};

class TMaxKwOdliczeniaSkladkaZdrowotnaLiniowkaPITWejsc : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override { TKwota2Nieujemna::DoCalculate(); }
};

class TWstepnaKwSklZdrowotnychDoOdliczeniaOdRyczaltuPodatnik : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override { TKwota2Nieujemna::DoCalculate(); }
};

class TWspolnaMaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override { TKwota2Nieujemna::DoCalculate(); }
};

// A formula placed in this DoCalculate would affect this class alone, since no sibling derives
// from another.
class TRoznicaMaxKwPozostalaDoOdliczeniaSkala : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override { TKwota2Nieujemna::DoCalculate(); }
};
