#pragma once

#include "engine/TFormNode.h"

// A form of a settlement (returns, information forms; annexes derive from it
// as TZalacznik). Every form keeps the update queue of its subtree.
class TFormularz : public TFormNode {
 public:
  explicit TFormularz(TFormNode* AParent, const QString& ACaption = QString(), bool AEnabled = true);

  bool CreatedByZeznawik() const { return FCreatedByZeznawik; }
  void SetCreatedByZeznawik(bool Value) { FCreatedByZeznawik = Value; }
  // The official variant number of the form.
  QString Version() { return GetVersion(); }
  virtual QString GetVersion() { return FVersion; }
  virtual QString Description() { return Caption(); }
  virtual bool IsKorekta() { return false; }
  virtual bool OsobneRozliczenieMalzonkowLubRazemAleNieWspolnyFormularz() { return false; }
  // The person of a person-bound form or annex; kdUndef for any other form.
  TKogoDane GetKogoForm() const;
  // errLow when the form or one of its nodes (annexes not visited) carries a
  // message of weight errLow or higher; otherwise errUndef.
  TErrorWeight ErrorStatus() const;
  bool GetInitializing() override { return HasState(s_Initialization); }
  const QString& UPOData() const { return FUPOData; }
  void SetUPOData(const QString& Value) { FUPOData = Value; }

 protected:
  void AfterConstruction() override;
  void SetVersion(const QString& Value) { FVersion = Value; }

  bool FCreatedByZeznawik = false;
  QString FVersion;
  QString FUPOData;
};
