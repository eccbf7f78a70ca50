/*
 * Answers limit questions from the tax year's limit table and lets a node reach the settings of
 * its own tree; the free functions fall back to nullptr, an empty string or the real clock when
 * the node is null or its settings are of another type.
 */
#include "taxyear/TPITGlobalSettings.h"

#include "taxyear/Tq2017_Limity.h"

#include "engine/TFormNode.h"

long double TPITGlobalSettings::LimitPodatkowy(std::uint8_t pLimit, int pRok) {
  // Needed only to make the call: the kind and the format are dropped and the value alone is
  // returned.
  RodzajLimitu rodzaj;
  QString format;
  return DaneLimituPodatkowego(static_cast<TLimitPodatkowy>(pLimit), rodzaj, format, pRok);
}

QString TPITGlobalSettings::LimitPodatkowyAsText(std::uint8_t pLimit, int pRok) {
  return LimitPodatkowyJakoTekst(static_cast<TLimitPodatkowy>(pLimit), pRok);
}

TPITGlobalSettings* PITGlobalSettings(const TFormNode* pNode) {
  return pNode ? dynamic_cast<TPITGlobalSettings*>(pNode->GlobalSettings()) : nullptr;
}

QString ConvertAnalyticToFieldNumber(const TFormNode* pNode, const QString& pAnalytic) {
  const TPITGlobalSettings* settings = PITGlobalSettings(pNode);
  const IAnalyticFieldNumbers* numbers = settings ? settings->AnalyticFieldNumbers() : nullptr;
  return numbers ? numbers->ConvertAnalyticToFieldNumber(pAnalytic) : QString();
}

QDate DzisiejszaData(const TFormNode* pNode) {
  const TPITGlobalSettings* settings = PITGlobalSettings(pNode);
  return settings ? settings->Today() : QDate::currentDate();
}
