#pragma once

// The per-person calculation node of a settlement: one for the taxpayer and
// one for the spouse, under the set's TPodatnicy. Its children are created in
// their fixed order; the aggregates, splits and person data that later units
// compute are rule-less nodes here until their rules are added.

#include "engine/TFormNode.h"
#include "engine/TFormulKogoData.h"
#include "engine/TPFLogiczne.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjnePodatnika.h"
#include "taxyear/Tq2017_MaxKwOdliczenia.h"

class TZestawFormularzy;
class TFormularzKogoData;

// A node of the person whose rules are given elsewhere; it computes nothing.
class TCalcPodatnikPart : public TFormNode {
 public:
  using TFormNode::TFormNode;
};

class TLacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };
class TLaczneKoszty50ProcPrAutorKraj : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };
class TLaczne50ProcSPKraj : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };
class TLacznaKwWyplStypendiumArt21Ust1Pkt40b : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };
class TLaczneKosztySPIPrAutorFormWejsc : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };
class TKoszty50ProcSPKrajLimitowane : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };
class TKoszty50ProcPrAutorKrajLimitowane : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };
class TIloscPlatnikowStypendiumArt21Ust1Pkt40b : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };
class TPodzialOdliczOdDochPrzychRazemPITWejsc : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };
class TPodzialSkladekZUSRazemPITWejsc : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };
class TPodzialSkladekZdrowotnychRazemPITWejsc : public TCalcPodatnikPart { using TCalcPodatnikPart::TCalcPodatnikPart; };

class TCalcPodatnik : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;

  TDaneIdentyfikacyjnePodatnika* DaneIdentyfikacyjne = nullptr;
  TUrzadSkarbowyPodatnika* UrzadSkarbowy = nullptr;
  TPFLogiczne* Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków = nullptr;
  TLacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj* LacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj = nullptr;
  TLaczneKoszty50ProcPrAutorKraj* LaczneKoszty50ProcPrAutorKraj = nullptr;
  TLaczne50ProcSPKraj* Laczne50ProcSPKraj = nullptr;
  TLacznaKwWyplStypendiumArt21Ust1Pkt40b* LacznaKwWyplStypendiumArt21Ust1Pkt40b = nullptr;
  TIloscPlatnikowStypendiumArt21Ust1Pkt40b* IloscPlatnikowStypendiumArt21Ust1Pkt40b = nullptr;
  TLaczneKosztySPIPrAutorFormWejsc* LaczneKosztySPIPrAutorFormWejsc = nullptr;
  TKoszty50ProcSPKrajLimitowane* Koszty50ProcSPKrajLimitowane = nullptr;
  TKoszty50ProcPrAutorKrajLimitowane* Koszty50ProcPrAutorKrajLimitowane = nullptr;
  TPodzialOdliczOdDochPrzychRazemPITWejsc* PodzialOdliczOdDochPrzychRazemPITWejsc = nullptr;
  TPodzialSkladekZUSRazemPITWejsc* PodzialSkladekZUSRazemPITWejsc = nullptr;
  TPodzialSkladekZdrowotnychRazemPITWejsc* PodzialSkladekZdrowotnychRazemPITWejsc = nullptr;
  TMaxKwOdliczeniaSkladkaZUSPITWejsc* MaxKwOdliczeniaSkladkaZUSPITWejsc = nullptr;
  TMaxKwOdliczeniaZUSFormWejscAPIT28* MaxKwOdliczeniaZUSFormWejscAPIT28 = nullptr;
  TMaxKwOdliczeniaDochPrzychPITWejsc* MaxKwOdliczeniaDochPrzychPITWejsc = nullptr;
  TMaxKwOdliczeniaPrzychPITWejsc* MaxKwOdliczeniaPrzychPITWejsc = nullptr;
  TMaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc* MaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc = nullptr;
  TMaxKwOdliczeniaSkladkaZdrowotnaRyczaltPITWejsc* MaxKwOdliczeniaSkladkaZdrowotnaRyczaltPITWejsc = nullptr;
  TMaxKwOdliczeniaSkladkaZdrowotnaLiniowkaPITWejsc* MaxKwOdliczeniaSkladkaZdrowotnaLiniowkaPITWejsc = nullptr;
  TWspolnaMaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc* WspolnaMaxKwOdliczeniaSkladkaZdrowotnaSkalaPITWejsc = nullptr;
  TWstepnaKwSklZdrowotnychDoOdliczeniaOdRyczaltuPodatnik* WstepnaKwSklZdrowotnychDoOdliczeniaOdRyczaltuPodatnik = nullptr;
  TRoznicaMaxKwPozostalaDoOdliczeniaSkala* RoznicaMaxKwPozostalaDoOdliczeniaSkala = nullptr;

  // The set of forms above the node, or nullptr.
  TZestawFormularzy* Zestaw() const;
  // The other person's node.
  TCalcPodatnik* MalzonekPodatnika() const;
  // The first tax-scale return of the person; in a joint settlement the
  // first tax-scale return of the set whoever it belongs to.
  TFormularzKogoData* PITSkala() const;

 protected:
  void InitializeChilds() override;
};
