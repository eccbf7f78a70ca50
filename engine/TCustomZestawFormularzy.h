#pragma once

#include "engine/TCustomRodzajRozliczenia.h"
#include "engine/TEnumRodzajRozliczenia.h"
#include "engine/TFormulDataList.h"

// The root of a settlement: a list of forms with a settlement-kind field and
// four switches. The tax-year set derives from it; in this base the switch
// getters answer false and the setters do nothing.
class TCustomZestawFormularzy : public TFormulDataList {
 public:
  using TFormulDataList::TFormulDataList;

  // The settlement-kind field (created by the tax-year set).
  TCustomRodzajRozliczenia* RodzajRozliczenia = nullptr;

  virtual bool GetZeznawikAktywny() { return false; }
  virtual bool GetBuforDanychIdentyfikacyjnychAktywny() { return false; }
  virtual bool GetKomunikatyDanychIdentyfikacyjnychAktywne() { return false; }
  virtual bool GetKomunikatyNaZakladcePodsumowaniaAktywne() { return false; }
  virtual void SetBuforDanychIdentyfikacyjnychAktywny(bool) {}
  virtual void SetKomunikatyDanychIdentyfikacyjnychAktywne(bool) {}
  virtual void SetKomunikatyNaZakladcePodsumowaniaAktywne(bool) {}
  virtual void SetZeznawikAktywny(bool) {}

  bool ZeznawikAktywny() { return GetZeznawikAktywny(); }
  bool BuforDanychIdentyfikacyjnychAktywny() { return GetBuforDanychIdentyfikacyjnychAktywny(); }
  bool KomunikatyDanychIdentyfikacyjnychAktywne() { return GetKomunikatyDanychIdentyfikacyjnychAktywne(); }
  bool KomunikatyNaZakladcePodsumowaniaAktywne() { return GetKomunikatyNaZakladcePodsumowaniaAktywne(); }

  // The set's own initialisation flag.
  bool GetInitializing() override { return HasState(s_Initialization); }

  // The settlement kind (the chosen option of the settlement-kind field).
  virtual TEnumRodzajRozliczenia _RodzajRozliczenia() = 0;
  bool _IsRodzajRozliczenia(TEnumRodzajRozliczenia pKind) { return _RodzajRozliczenia() == pKind; }

  // The set's element is named after its class, without attributes.
  TXmlElement CreateNode(TXmlDocument* pDocument, TXmlElement pNode) override {
    return CreateNamedNode(pDocument, pNode, ClassName());
  }

  bool SynchronizationEnabled() const { return GlobalSettings()->SynchronizationEnabled(); }
  void SetSynchronizationEnabled(bool Value) { GlobalSettings()->SetSynchronizationEnabled(Value); }
};
