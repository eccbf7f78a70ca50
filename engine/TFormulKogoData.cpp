/*
 * Ties a section to one person, taken from the context or passed in, and words that person in
 * Polish. The taxpayer or spouse word is picked by a flag kept apart from the person itself.
 */
#include "engine/TFormulKogoData.h"

TFormulKogoData::TFormulKogoData(TFormNode* AParent, const QString& ACaption, bool AEnabled)
    : TFormNode(AParent, ACaption, AEnabled) {
  // FPodatnikOnForm keeps its default false on this path, so PodatnikCaption gives the spouse word
  // unless a derived class sets the flag.
  FKogoDane = KogoDaneFromContext(this);
}

TFormulKogoData::TFormulKogoData(TFormNode* AParent, TKogoDane AKogoDane, bool APodatnikOnForm,
                                 const QString& ACaption, bool AEnable)
    : TFormNode(AParent, ACaption, AEnable), FKogoDane(AKogoDane), FPodatnikOnForm(APodatnikOnForm) {}

TKogoDane TFormulKogoData::KogoDaneFromContext(const TFormNode* pNode) {
  if (const IKogoDane* person = pNode->GetContextInterface<IKogoDane>()) return person->GetKogoDane();
  throw ECalcEngineError(QStringLiteral("Nie odnaleziono obiektu przeznaczenie IKogoDane"));
}

QString TFormulKogoData::PodatnikCaption(TDeklinacja pDeklinacja) const {
  return PersonWord(FPodatnikOnForm, pDeklinacja);
}

QString TFormulKogoData::PersonWord(bool pPodatnik, TDeklinacja pDeklinacja) {
  switch (pDeklinacja) {
    case dekMianKtoCo:
      return pPodatnik ? QStringLiteral("podatnik") : QStringLiteral("ma\u0142\u017conek");
    // Genitive and accusative share one form for both nouns.
    case dekDopKogoCzego:
    case dekBierKogoCo:
      return pPodatnik ? QStringLiteral("podatnika") : QStringLiteral("ma\u0142\u017conka");
    case dekCelKomuCzemu:
      return pPodatnik ? QStringLiteral("podatnikowi") : QStringLiteral("ma\u0142\u017conkowi");
    case dekNarzZKimZCzym:
      return pPodatnik ? QStringLiteral("podatnikiem") : QStringLiteral("ma\u0142\u017conkiem");
    case dekMiejOKimOCzym:
    case dekWolacz:
      return pPodatnik ? QStringLiteral("podatniku") : QStringLiteral("ma\u0142\u017conku");
  }
  // A value matching no case gives a null string instead of raising.
  return QString();
}
