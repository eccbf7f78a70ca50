#pragma once

#include "engine/IKogoDane.h"
#include "engine/TDeklinacja.h"
#include "engine/TFormNode.h"

// A section that belongs to one person.
class TFormulKogoData : public TFormNode, public IKogoDane {
 public:
  // The person comes from the nearest ancestor that offers IKogoDane; raises
  // when there is none.
  explicit TFormulKogoData(TFormNode* AParent, const QString& ACaption = QString(), bool AEnabled = true);
  TFormulKogoData(TFormNode* AParent, TKogoDane AKogoDane, bool APodatnikOnForm, const QString& ACaption,
                  bool AEnable);

  TKogoDane GetKogoDane() const override { return FKogoDane; }
  TKogoDane KogoDane() const { return FKogoDane; }
  // The other person.
  TKogoDane Malzonek() const { return FKogoDane == kdPod ? kdMal : kdPod; }
  // The person figures as "podatnik" on the form (not as the spouse).
  bool PodatnikOnForm() const { return FPodatnikOnForm; }
  // The word for the person in a grammatical case.
  QString PodatnikCaption(TDeklinacja pDeklinacja) const;

  // The person word of the taxpayer (pPodatnik) or the spouse in a case.
  static QString PersonWord(bool pPodatnik, TDeklinacja pDeklinacja);
  // The person of the nearest IKogoDane ancestor of pNode; raises
  // "Nie odnaleziono obiektu przeznaczenie IKogoDane" when there is none.
  static TKogoDane KogoDaneFromContext(const TFormNode* pNode);

 protected:
  TKogoDane FKogoDane = kdUndef;
  bool FPodatnikOnForm = false;
};
