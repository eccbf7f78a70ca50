#include "taxyear/Tq2017_CalcPodatnik.h"

#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void TCalcPodatnik::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(DaneIdentyfikacyjne, TDaneIdentyfikacyjnePodatnika, this, QString(), true);
  KOLTAR_MEMBER(UrzadSkarbowy, TUrzadSkarbowyPodatnika, this, QString(), true);
  Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków =
      CreateObj<TPFLogiczne>(this, QString(), true);
  LacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj =
      CreateObj<TLacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj>(this, QString(), true);
  KOLTAR_MEMBER(LaczneKoszty50ProcPrAutorKraj, TLaczneKoszty50ProcPrAutorKraj, this, QString(), true);
  KOLTAR_MEMBER(Laczne50ProcSPKraj, TLaczne50ProcSPKraj, this, QString(), true);
  KOLTAR_MEMBER(LacznaKwWyplStypendiumArt21Ust1Pkt40b, TLacznaKwWyplStypendiumArt21Ust1Pkt40b, 
      this, QStringLiteral("\u0141\u0105czna kwota wyp\u0142aconego stypendium"), true);
  KOLTAR_MEMBER(LaczneKosztySPIPrAutorFormWejsc, TLaczneKosztySPIPrAutorFormWejsc, this, QString(), true);
  KOLTAR_MEMBER(Koszty50ProcSPKrajLimitowane, TKoszty50ProcSPKrajLimitowane, this, QString(), true);
  KOLTAR_MEMBER(Koszty50ProcPrAutorKrajLimitowane, TKoszty50ProcPrAutorKrajLimitowane, this, QString(), true);
  KOLTAR_MEMBER(IloscPlatnikowStypendiumArt21Ust1Pkt40b, TIloscPlatnikowStypendiumArt21Ust1Pkt40b, 
      this,
      QStringLiteral("Ilo\u015b\u0107 p\u0142atnik\u00f3w stypendium, o kt\u00f3rym mowa w art. 21 ust. 1 pkt 40b "
                     "ustawy"),
      true);
  KOLTAR_MEMBER(PodzialOdliczOdDochPrzychRazemPITWejsc, TPodzialOdliczOdDochPrzychRazemPITWejsc, this, QString(), true);
  KOLTAR_MEMBER(PodzialSkladekZUSRazemPITWejsc, TPodzialSkladekZUSRazemPITWejsc, this, QString(), true);
  KOLTAR_MEMBER(PodzialSkladekZdrowotnychRazemPITWejsc, TPodzialSkladekZdrowotnychRazemPITWejsc, this, QString(), true);
  KOLTAR_MEMBER(MaxKwOdliczeniaSkladkaZUSPITWejsc, TMaxKwOdliczeniaSkladkaZUSPITWejsc, this, QString(), true);
  KOLTAR_MEMBER(MaxKwOdliczeniaZUSFormWejscAPIT28, TMaxKwOdliczeniaZUSFormWejscAPIT28, this, QString(), true);
  KOLTAR_MEMBER(MaxKwOdliczeniaDochPrzychPITWejsc, TMaxKwOdliczeniaDochPrzychPITWejsc, this, QString(), true);
  KOLTAR_MEMBER(MaxKwOdliczeniaPrzychPITWejsc, TMaxKwOdliczeniaPrzychPITWejsc, this, QString(), true);
  KOLTAR_MEMBER(MaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc, TMaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc, this, QString(), true);
  KOLTAR_MEMBER(MaxKwOdliczeniaSkladkaZdrowotnaRyczaltPITWejsc, TMaxKwOdliczeniaSkladkaZdrowotnaRyczaltPITWejsc, this, QString(), true);
  KOLTAR_MEMBER(MaxKwOdliczeniaSkladkaZdrowotnaLiniowkaPITWejsc, TMaxKwOdliczeniaSkladkaZdrowotnaLiniowkaPITWejsc, this, QString(), true);
  KOLTAR_MEMBER(WstepnaKwSklZdrowotnychDoOdliczeniaOdRyczaltuPodatnik, TWstepnaKwSklZdrowotnychDoOdliczeniaOdRyczaltuPodatnik, this, QString(), true);
  KOLTAR_MEMBER(WspolnaMaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc, TWspolnaMaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc, this, QString(), true);
  KOLTAR_MEMBER(RoznicaMaxKwPozostalaDoOdliczeniaSkala, TRoznicaMaxKwPozostalaDoOdliczeniaSkala, this, QString(), true);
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
