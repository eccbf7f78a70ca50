#pragma once

// The synchronisers that keep the cost-kind choice of one kind of personally
// performed activity the same on every PIT-11 of a person: the choice the
// user has just changed is copied to the person's other PIT-11 forms, and
// otherwise the first filled choice of each person is.

#include "engine/TFormNode.h"
#include "engine/TKogoDane.h"
#include "taxyear/Tq2017_UPITClassesNew.h"

class TZestawFormularzy;
class TFormularzKogoData;

// What a PIT-11 offers the synchronisers: the activity-kind and cost-kind
// choices of its sections DzialOs and CzynSpol.
class IPIT11RodzajKosztow {
 public:
  virtual ~IPIT11RodzajKosztow() = default;
  virtual TRodzajDzialWykOs* DzialOs_RodzajDzialWykOs() = 0;
  virtual TRodzajKosztFakt20Procent* DzialOs_RodzajStosKosztDzialOsKraj() = 0;
  virtual TRodzajCzynnSpol* CzynSpol_RodzajCzynnSpol() = 0;
  virtual TRodzajKosztFakt20Procent* CzynSpol_RodzajStosKosztCzynnSpolKraj() = 0;
};

class TCustomSynchro : public TFormNode {
 public:
  using TFormNode::TFormNode;

  // Copies the ticked options of the source onto the destination by index,
  // unless the destination is locked by the user or already holds the value.
  virtual void CopySelection(TPFEnum* pSource, TPFEnum* pDestination);
  // The cost-kind choice to copy from, for the person (kdUndef: the choice
  // the user has just set on any PIT-11), or nullptr. Both walk Places.
  virtual TPFEnum* FindSource(TKogoDane pKogoDane) { return FindSourceInPlaces(pKogoDane); }
  virtual void CopyToOthers(TPFEnum* pSource) { CopyToOthersInPlaces(pSource); }

 protected:
  void AfterConstruction() override;
  void DoCalculate() override;

  // One place of a PIT-11 this synchroniser looks at.
  struct TPlace {
    TPFEnum* Activity = nullptr;
    TEnumItem* Option = nullptr;  // the tested activity option
    TPFEnum* Cost = nullptr;
  };
  // The places of a PIT-11, in the order they are tested.
  virtual std::vector<TPlace> Places(IPIT11RodzajKosztow* pForm) = 0;
  // The common walks of FindSource and CopyToOthers over Places.
  TPFEnum* FindSourceInPlaces(TKogoDane pKogoDane);
  void CopyToOthersInPlaces(TPFEnum* pSource);
  TZestawFormularzy* Zestaw();

  TZestawFormularzy* FZF = nullptr;
};

class TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art2 : public TCustomSynchro {
 public:
  using TCustomSynchro::TCustomSynchro;
 protected:
  std::vector<TPlace> Places(IPIT11RodzajKosztow* pForm) override;
};

class TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art4 : public TCustomSynchro {
 public:
  using TCustomSynchro::TCustomSynchro;
 protected:
  std::vector<TPlace> Places(IPIT11RodzajKosztow* pForm) override;
};

class TSynchro_PIT11_RodzajStosKosztDzialOsKraj_RodzajStosKosztCzynnSpolKraj_Art6 : public TCustomSynchro {
 public:
  using TCustomSynchro::TCustomSynchro;
 protected:
  std::vector<TPlace> Places(IPIT11RodzajKosztow* pForm) override;
};

class TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art8 : public TCustomSynchro {
 public:
  using TCustomSynchro::TCustomSynchro;
 protected:
  std::vector<TPlace> Places(IPIT11RodzajKosztow* pForm) override;
};

// The container of the four synchronisers, a child of the set of forms.
class TSynchroContainer : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art2* Art2 = nullptr;
  TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art4* Art4 = nullptr;
  TSynchro_PIT11_RodzajStosKosztDzialOsKraj_RodzajStosKosztCzynnSpolKraj_Art6* Art6 = nullptr;
  TSynchro_PIT11_RodzajStosKosztDzialOsKraj_Art8* Art8 = nullptr;

 protected:
  void InitializeChilds() override;
};
