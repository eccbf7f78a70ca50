#include "taxyear/Tq2017_CalcPodatnik.h"

#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void TCalcPodatnik::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  DaneIdentyfikacyjne = CreateObj<TDaneIdentyfikacyjnePodatnika>(this, QString(), true);
  UrzadSkarbowy = CreateObj<TUrzadSkarbowyPodatnika>(this, QString(), true);
  Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków =
      CreateObj<TPFLogiczne>(this, QString(), true);
  LacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj =
      CreateObj<TLacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj>(this, QString(), true);
  LaczneKoszty50ProcPrAutorKraj = CreateObj<TLaczneKoszty50ProcPrAutorKraj>(this, QString(), true);
  Laczne50ProcSPKraj = CreateObj<TLaczne50ProcSPKraj>(this, QString(), true);
  LacznaKwWyplStypendiumArt21Ust1Pkt40b = CreateObj<TLacznaKwWyplStypendiumArt21Ust1Pkt40b>(
      this, QStringLiteral("\u0141\u0105czna kwota wyp\u0142aconego stypendium"), true);
  LaczneKosztySPIPrAutorFormWejsc = CreateObj<TLaczneKosztySPIPrAutorFormWejsc>(this, QString(), true);
  Koszty50ProcSPKrajLimitowane = CreateObj<TKoszty50ProcSPKrajLimitowane>(this, QString(), true);
  Koszty50ProcPrAutorKrajLimitowane = CreateObj<TKoszty50ProcPrAutorKrajLimitowane>(this, QString(), true);
  IloscPlatnikowStypendiumArt21Ust1Pkt40b = CreateObj<TIloscPlatnikowStypendiumArt21Ust1Pkt40b>(
      this,
      QStringLiteral("Ilo\u015b\u0107 p\u0142atnik\u00f3w stypendium, o kt\u00f3rym mowa w art. 21 ust. 1 pkt 40b "
                     "ustawy"),
      true);
  PodzialOdliczOdDochPrzychRazemPITWejsc = CreateObj<TPodzialOdliczOdDochPrzychRazemPITWejsc>(this, QString(), true);
  PodzialSkladekZUSRazemPITWejsc = CreateObj<TPodzialSkladekZUSRazemPITWejsc>(this, QString(), true);
  PodzialSkladekZdrowotnychRazemPITWejsc = CreateObj<TPodzialSkladekZdrowotnychRazemPITWejsc>(this, QString(), true);
  MaxKwOdliczeniaSkladkaZUSPITWejsc = CreateObj<TMaxKwOdliczeniaSkladkaZUSPITWejsc>(this, QString(), true);
  MaxKwOdliczeniaZUSFormWejscAPIT28 = CreateObj<TMaxKwOdliczeniaZUSFormWejscAPIT28>(this, QString(), true);
  MaxKwOdliczeniaDochPrzychPITWejsc = CreateObj<TMaxKwOdliczeniaDochPrzychPITWejsc>(this, QString(), true);
  MaxKwOdliczeniaPrzychPITWejsc = CreateObj<TMaxKwOdliczeniaPrzychPITWejsc>(this, QString(), true);
  MaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc = CreateObj<TMaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc>(this, QString(), true);
  MaxKwOdliczeniaSkladkaZdrowotnaRyczaltPITWejsc = CreateObj<TMaxKwOdliczeniaSkladkaZdrowotnaRyczaltPITWejsc>(this, QString(), true);
  MaxKwOdliczeniaSkladkaZdrowotnaLiniowkaPITWejsc = CreateObj<TMaxKwOdliczeniaSkladkaZdrowotnaLiniowkaPITWejsc>(this, QString(), true);
  WstepnaKwSklZdrowotnychDoOdliczeniaOdRyczaltuPodatnik = CreateObj<TWstepnaKwSklZdrowotnychDoOdliczeniaOdRyczaltuPodatnik>(this, QString(), true);
  WspolnaMaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc = CreateObj<TWspolnaMaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc>(this, QString(), true);
  RoznicaMaxKwPozostalaDoOdliczeniaSkala = CreateObj<TRoznicaMaxKwPozostalaDoOdliczeniaSkala>(this, QString(), true);
}

TZestawFormularzy* TCalcPodatnik::Zestaw() const { return GetContextClass<TZestawFormularzy>(); }

TCalcPodatnik* TCalcPodatnik::MalzonekPodatnika() const {
  TZestawFormularzy* set = Zestaw();
  if (!set || !set->Podatnicy) return nullptr;
  TCalcPodatnik* pod = set->Podatnicy->GetPodatnik(kdPod);
  return pod == this ? set->Podatnicy->GetPodatnik(kdMal) : pod;
}

TFormularzKogoData* TCalcPodatnik::PITSkala() const {
  TZestawFormularzy* set = Zestaw();
  if (!set) return nullptr;
  const bool joint = set->RodzajRozliczenia && set->RodzajRozliczenia->RozliczenieMalzonkowRazem &&
                     set->RodzajRozliczenia->RozliczenieMalzonkowRazem->GetValue();
  for (int i = 0; i < set->GetCountWithoutCalcInvok(); ++i) {
    auto* form = dynamic_cast<TFormularzKogoData*>(set->GetItem(i));
    if (!form || !TZestawFormularzy::IsPITSkala(form)) continue;
    if (joint || form->KogoDane() == FKogoDane) return form;
  }
  return nullptr;
}
