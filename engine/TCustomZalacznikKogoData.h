#pragma once

#include "engine/IKogoDane.h"
#include "engine/TZalacznik.h"

// An annex that belongs to one person. Every annex of the tax year derives
// from it.
class TCustomZalacznikKogoData : public TZalacznik, public IKogoDane {
 public:
  // The person comes from the nearest IKogoDane ancestor (the annex list);
  // raises when none.
  explicit TCustomZalacznikKogoData(TFormNode* AParent, const QString& ACaption = QString(), bool AEnabled = true);
  TCustomZalacznikKogoData(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable);

  TKogoDane GetKogoDane() const override { return FKogoDane; }
  TKogoDane KogoDane() const { return FKogoDane; }
  // As for forms: the spouse named in a settlement of spouses.
  QString Description() override;

 protected:
  TKogoDane FKogoDane = kdUndef;
};
