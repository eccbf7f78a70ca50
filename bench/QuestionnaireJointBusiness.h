#pragma once

// A joint settlement answered through the questionnaire with business
// income on the general rules: the taxpayer's domestic business and a
// business in Germany with the proportional deduction (and its tax paid
// abroad), the spouse's partnership share and a business in the Czech
// Republic with exemption with progression, special agricultural
// production with books of the taxpayer and without books of the spouse (a
// PIT-36 with PIT/B, two PIT/ZG and a PIT/DS).

#include "engine/FieldVariant.h"
#include "questionnaire/model/uZwkDzialGospZasadyOgolne.h"
#include "questionnaire/model/uZwkDzialySpecjalneProdukcjiRolnej.h"
#include "questionnaire/model/uZwkPodatekZaplaconyZaGranica.h"
#include "questionnaire/model/uZwkSystem.h"

namespace bench_support {

inline QVariant ZlVariant(std::int64_t z) { return CurrencyVariant(Currency::FromUnits(z)); }

// Answers the settlement into a model root attached to a joint set and
// gives back the taxpayer's domestic business.
inline TIntf<IDzialGospZasadyOgolne> AnswerJointBusiness(const TIntf<IZeznawikRoot>& root) {
  const auto tick = [](const TIntf<IZezBoolean>& b) { b->SetValue(true); };
  const auto dzial = [&](TKogoDane k, bool pPolska, bool pSpolka) {
    TIntf<IDzialGospZasadyOgolne> d = root->GetDGZasadyOgolne()->Add(k, pPolska);
    tick(d->GetFormaOpodatSkala());
    tick(pSpolka ? d->GetDzialalnoscSpolka() : d->GetDzialalnoscJednoosobowa());
    return d;
  };
  TIntf<IDzialGospZasadyOgolne> firma = dzial(kdPod, true, false);
  firma->GetRodzajDzialalnosci()->SetAsVariant(QStringLiteral("handel"));
  firma->GetPrzychod()->SetAsVariant(ZlVariant(120000));
  firma->GetKoszty()->SetAsVariant(ZlVariant(40000));
  TIntf<IDzialGospZasadyOgolne> niemcy = dzial(kdPod, false, false);
  niemcy->GetKraj()->SetAsVariant(QStringLiteral("Niemcy"));
  tick(niemcy->GetProporcja());
  niemcy->GetPrzychod()->SetAsVariant(ZlVariant(30000));
  auto* zeznawik = dynamic_cast<uZwkSystem::TZeznawik*>(root.get());
  zeznawik->PodatekZaGranicaCol()->Wpis(kdPod, QStringLiteral("niemcy"))->PodatekSkala->SetAsVariant(ZlVariant(4000));
  TIntf<IDzialGospZasadyOgolne> spolka = dzial(kdMal, true, true);
  spolka->GetNazwaSpolki()->SetAsVariant(QStringLiteral("Spółka jawna"));
  spolka->GetUdzial()->SetAsVariant(QVariant(50.0));
  spolka->GetPrzychodSpolki()->SetAsVariant(ZlVariant(200000));
  spolka->GetKosztySpolki()->SetAsVariant(ZlVariant(150000));
  TIntf<IDzialGospZasadyOgolne> czechy = dzial(kdMal, false, false);
  czechy->GetKraj()->SetAsVariant(QStringLiteral("Czechy"));
  tick(czechy->GetProgresja());
  czechy->GetPrzychod()->SetAsVariant(ZlVariant(25000));
  TIntf<IDzialySpecjalneProdukcjiRolnej> dspr = root->GetDzialySpecjalneProdukcjiRolnej()->Add(kdPod);
  tick(dspr->GetFormaOpodatSkala());
  tick(dspr->GetDzialalnoscJednoosobowa());
  dspr->GetRodzaj()->SetAsVariant(QStringLiteral("drób"));
  dspr->GetPrzychod()->SetAsVariant(ZlVariant(50000));
  dspr->GetKoszty()->SetAsVariant(ZlVariant(20000));
  root->GetDzialySpecjalneProdukcjiRolnejBezKsiag()->Add(kdMal)->GetPrzychod()->SetAsVariant(ZlVariant(8000));
  return firma;
}

}  // namespace bench_support
