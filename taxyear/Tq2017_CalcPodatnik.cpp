#include "taxyear/Tq2017_CalcPodatnik.h"

#include "engine/TFormulDataList.h"
#include "engine/TKwota2.h"
#include "engine/TPFEnum.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace Klasa = Tq2017::Klasa;

void TCalcPodatnik::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(DaneIdentyfikacyjne, TDaneIdentyfikacyjnePodatnika, this, QString(), true);
  KOLTAR_MEMBER(UrzadSkarbowy, TUrzadSkarbowyPodatnika, this, QString(), true);
  KOLTAR_MEMBER(Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków, TPFLogiczne, this, QString(), true);
  KOLTAR_MEMBER(LacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj, TLacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj,
                this, QString(), true);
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
  KOLTAR_MEMBER(PIT11JednolityRodzajStosKosztSP, TPIT11JednolityRodzajStosKosztSP, this, QString(), true);
  KOLTAR_MEMBER(PIT11JednolityRodzajStosKosztPrAutor, TPIT11JednolityRodzajStosKosztPrAutor, this, QString(), true);
}

void TPIT11JednolityWyborKosztow::DoCalculate() {
  TPFLogiczne::DoCalculate();
  auto* osoba = GetContextClass<TCalcPodatnik>();
  if (!osoba) return;
  std::vector<TFormNode*> formy;
  osoba->PIT11Exists(&formy);
  const QString sciezka = Sciezka();
  TPFEnum* pierwszy = nullptr;
  bool jednolity = true;
  for (TFormNode* f : formy) {
    auto* wybor = dynamic_cast<TPFEnum*>(f->FindMember(sciezka));
    if (!wybor) continue;
    if (!pierwszy) {
      pierwszy = wybor;
    } else if (wybor->Empty() != pierwszy->Empty() || (!wybor->Empty() && wybor->GetValue() != pierwszy->GetValue())) {
      jednolity = false;
      break;
    }
  }
  SetValue(jednolity);
}

void TPodzialOdliczOdDochPrzychRazemPITWejsc::InitializeChilds() {
  TCalcPodatnikPart::InitializeChilds();
  KOLTAR_MEMBER(PodzialKwOdliczenOdDochPrzychPITWejscObliczAuto, TPFLogiczne, this, QString(), true);
  KOLTAR_MEMBER(RazemKwOdliczenOdDochPrzychPITWejsc, TKwota2, this, QString(), true);
  KOLTAR_MEMBER(KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37, TKwota2, this, QString(), true);
  KOLTAR_MEMBER(KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28, TKwota2, this, QString(), true);
}

void TPodzialSkladekZUSRazemPITWejsc::InitializeChilds() {
  TCalcPodatnikPart::InitializeChilds();
  KOLTAR_MEMBER(PodzialKwSkladekZUSPITWejscObliczAuto, TPFLogiczne, this, QString(), true);
  KOLTAR_MEMBER(RazemKwSkladekZUSPITWejsc, TKwota2, this, QString(), true);
  KOLTAR_MEMBER(KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37, TKwota2, this, QString(), true);
  KOLTAR_MEMBER(KwSkladekZUSPITWejscZTegoOdliczNaPIT28, TKwota2, this, QString(), true);
}

void TPodzialSkladekZdrowotnychRazemPITWejsc::InitializeChilds() {
  TCalcPodatnikPart::InitializeChilds();
  KOLTAR_MEMBER(PodzialKwSkladekZdrowotnychPITWejscObliczAuto, TPFLogiczne, this, QString(), true);
  KOLTAR_MEMBER(RazemKwSkladekZdrowotnychPITWejsc, TKwota2, this, QString(), true);
  KOLTAR_MEMBER(KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37, TKwota2, this, QString(), true);
  KOLTAR_MEMBER(KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L, TKwota2, this, QString(), true);
  KOLTAR_MEMBER(KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28, TKwota2, this, QString(), true);
}

void TCalcPodatnik::NowyFormularzPlatnika(TFormNode* pParent, TKogoDane pKogoDane) {
  auto* set = dynamic_cast<TZestawFormularzy*>(pParent);
  if (!set || !set->Podatnicy || set->GlobalSettings()->LoadingData()) return;
  TCalcPodatnik* osoba = set->Podatnicy->GetPodatnik(pKogoDane);
  if (!osoba || osoba->PIT11Istnieje() || osoba->PIT40A11AIstnieje()) return;
  for (TPFLogiczne* przelacznik : {osoba->PodzialOdliczOdDochPrzychRazemPITWejsc->PodzialKwOdliczenOdDochPrzychPITWejscObliczAuto,
                                   osoba->PodzialSkladekZUSRazemPITWejsc->PodzialKwSkladekZUSPITWejscObliczAuto,
                                   osoba->PodzialSkladekZdrowotnychRazemPITWejsc->PodzialKwSkladekZdrowotnychPITWejscObliczAuto}) {
    przelacznik->SetValue(true);
    przelacznik->SetIsResultField(false);
  }
}

TZestawFormularzy* TCalcPodatnik::Zestaw() const { return GetContextClass<TZestawFormularzy>(); }

TCalcPodatnik* TCalcPodatnik::MalzonekPodatnika() const {
  TZestawFormularzy* set = Zestaw();
  if (!set || !set->Podatnicy) return nullptr;
  TCalcPodatnik* pod = set->Podatnicy->GetPodatnik(kdPod);
  return pod == this ? set->Podatnicy->GetPodatnik(kdMal) : pod;
}

namespace {



// A box reached by member path exists and is not empty.
bool Wypelnione(const TFormNode* pForm, const QString& pPath) {
  TFormNode* box = pForm->FindMember(pPath);
  return box && !box->Empty();
}

// A PIT-11 or PIT-R of the domestic scope.
bool ZakresKrajowy(const TFormNode* pForm) { return Zaznaczone(pForm, QStringLiteral("Zakres.Uproszczony")); }

// The PIT-R annexes of a PIT-11 in list order.
std::vector<TFormNode*> ZalacznikiPITR(const TFormNode* pPIT11) {
  std::vector<TFormNode*> result;
  auto* list = dynamic_cast<TFormulDataList*>(pPIT11->FindMember(QStringLiteral("PityR")));
  if (!list) return result;
  const int n = list->Count();
  for (int i = 0; i < n; ++i) {
    if (TFormNode* item = list->GetItem(i)) result.push_back(item);
  }
  return result;
}

bool Dodaj(TFormNode* pNode, std::vector<TFormNode*>* pCollection) {
  if (pCollection) pCollection->push_back(pNode);
  return true;
}

}  // namespace

std::vector<TFormularzKogoData*> TCalcPodatnik::Formy() const {
  std::vector<TFormularzKogoData*> result;
  TZestawFormularzy* set = Zestaw();
  if (!set) return result;
  const int n = set->Count();
  result.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (auto* form = dynamic_cast<TFormularzKogoData*>(set->GetItem(i))) result.push_back(form);
  }
  return result;
}

bool TCalcPodatnik::NalezyDoOsoby(const TFormularzKogoData* pForm) const { return pForm->KogoDane() == FKogoDane; }

bool TCalcPodatnik::RozliczenieWspolneWgPola() const {
  TZestawFormularzy* set = Zestaw();
  return set && set->RodzajRozliczenia && set->RodzajRozliczenia->RozliczenieMalzonkowRazem &&
         set->RodzajRozliczenia->RozliczenieMalzonkowRazem->GetValue();
}

bool TCalcPodatnik::RozliczenieWspolne() const {
  TZestawFormularzy* set = Zestaw();
  return set && set->_RodzajRozliczenia() == rroMalzonkowRazem;
}

TFormularzKogoData* TCalcPodatnik::PITSkala() const {
  const bool joint = RozliczenieWspolneWgPola();
  for (TFormularzKogoData* form : Formy()) {
    if (form->ClassName() == Klasa::PITSkala && (joint || NalezyDoOsoby(form))) return form;
  }
  return nullptr;
}

TFormularzKogoData* TCalcPodatnik::PIT28() const {
  for (TFormularzKogoData* form : Formy()) {
    if (form->ClassName() == Klasa::PIT28 && NalezyDoOsoby(form)) return form;
  }
  return nullptr;
}

TFormularzKogoData* TCalcPodatnik::PIT36L() const {
  for (TFormularzKogoData* form : Formy()) {
    if (form->ClassName() == Klasa::PIT36L && NalezyDoOsoby(form)) return form;
  }
  return nullptr;
}

// --- collecting queries ------------------------------------------------------------------

bool TCalcPodatnik::Zbierz(const QString& pKlasa, std::vector<TFormNode*>* pCollection) const {
  bool found = false;
  for (TFormularzKogoData* form : Formy()) {
    if (form->ClassName() != pKlasa || !NalezyDoOsoby(form)) continue;
    found = Dodaj(form, pCollection);
    if (!pCollection) return true;
  }
  return found;
}

bool TCalcPodatnik::PIT11Exists(std::vector<TFormNode*>* pCollection) const { return Zbierz(Klasa::PIT11, pCollection); }
bool TCalcPodatnik::PIT40A11AExists(std::vector<TFormNode*>* pCollection) const {
  return Zbierz(Klasa::PIT40A11A, pCollection);
}
bool TCalcPodatnik::PIT8CExists(std::vector<TFormNode*>* pCollection) const { return Zbierz(Klasa::PIT8C, pCollection); }
bool TCalcPodatnik::PIT38Exists(std::vector<TFormNode*>* pCollection) const { return Zbierz(Klasa::PIT38, pCollection); }
bool TCalcPodatnik::PITRGlownyExists(std::vector<TFormNode*>* pCollection) const {
  return Zbierz(Klasa::PITR, pCollection);
}

bool TCalcPodatnik::PITRZalacznikExists(std::vector<TFormNode*>* pCollection) const {
  bool found = false;
  for (TFormularzKogoData* form : Formy()) {
    if (form->ClassName() != Klasa::PIT11 || !NalezyDoOsoby(form)) continue;
    for (TFormNode* annex : ZalacznikiPITR(form)) {
      found = Dodaj(annex, pCollection);
      if (!pCollection) return true;
    }
  }
  return found;
}

bool TCalcPodatnik::PITRGlownyZalacznikExists(std::vector<TFormNode*>* pCollection) const {
  bool found = false;
  for (TFormularzKogoData* form : Formy()) {
    if (!NalezyDoOsoby(form)) continue;
    const QString klasa = form->ClassName();
    if (klasa == Klasa::PITR) {
      found = Dodaj(form, pCollection);
      if (!pCollection) return true;
    } else if (klasa == Klasa::PIT11) {
      for (TFormNode* annex : ZalacznikiPITR(form)) {
        found = Dodaj(annex, pCollection);
        if (!pCollection) return true;
      }
    }
  }
  return found;
}

// --- variants --------------------------------------------------------------------------------

bool TCalcPodatnik::CzymJestem(const QString& pOpcja) const {
  const bool joint = RozliczenieWspolneWgPola();
  for (TFormularzKogoData* form : Formy()) {
    if (form->ClassName() != Klasa::PITSkala || !(joint || NalezyDoOsoby(form))) continue;
    if (Zaznaczone(form, QStringLiteral("PITSkala_CzymJestem.") + pOpcja)) return true;
  }
  return false;
}

bool TCalcPodatnik::PIT36Istnieje() const { return CzymJestem(QStringLiteral("JestemPIT36")); }
bool TCalcPodatnik::PIT37Istnieje() const { return CzymJestem(QStringLiteral("JestemPIT37")); }

bool TCalcPodatnik::PIT11Istnieje() const {
  std::vector<TFormNode*> forms;
  PIT11Exists(&forms);
  for (TFormNode* f : forms) {
    if (ZakresKrajowy(f)) return true;
  }
  return false;
}

bool TCalcPodatnik::PITRGlownyIstnieje() const {
  std::vector<TFormNode*> forms;
  PITRGlownyExists(&forms);
  for (TFormNode* f : forms) {
    if (ZakresKrajowy(f)) return true;
  }
  return false;
}

bool TCalcPodatnik::PITRZalaczIstnieje() const {
  std::vector<TFormNode*> annexes;
  PITRZalacznikExists(&annexes);
  for (TFormNode* a : annexes) {
    if (ZakresKrajowy(a)) return true;
  }
  return false;
}

bool TCalcPodatnik::PIT40AIstnieje() const {
  std::vector<TFormNode*> forms;
  PIT40A11AExists(&forms);
  for (TFormNode* f : forms) {
    if (Zaznaczone(f, QStringLiteral("SkresleniePIT11A")) && !Zaznaczone(f, QStringLiteral("SkresleniePIT40A")))
      return true;
  }
  return false;
}

bool TCalcPodatnik::PIT11AIstnieje() const {
  std::vector<TFormNode*> forms;
  PIT40A11AExists(&forms);
  for (TFormNode* f : forms) {
    if (Zaznaczone(f, QStringLiteral("SkresleniePIT40A")) && !Zaznaczone(f, QStringLiteral("SkresleniePIT11A")))
      return true;
  }
  return false;
}

bool TCalcPodatnik::PIT40A11AIstnieje() const { return PIT40A11AExists(); }

// --- only some kinds of form ---------------------------------------------------------------

bool TCalcPodatnik::NoneFormsOnly(const QStringList& pIgnorowane) const {
  const bool joint = RozliczenieWspolne();
  for (TFormularzKogoData* form : Formy()) {
    const QString klasa = form->ClassName();
    if (pIgnorowane.contains(klasa)) continue;
    if (NalezyDoOsoby(form) || (joint && klasa == Klasa::PITSkala)) return false;
  }
  return true;
}

bool TCalcPodatnik::NoneFormsOr16_19_Only() const {
  static const QStringList ignorowane{Klasa::PIT16A, Klasa::PIT19A};
  return NoneFormsOnly(ignorowane);
}

bool TCalcPodatnik::NoneFormsOr16_19_ZAP3_Only() const {
  static const QStringList ignorowane{Klasa::PIT16A, Klasa::PIT19A, Klasa::ZAP3};
  return NoneFormsOnly(ignorowane);
}

bool TCalcPodatnik::NoneFormsOr16_19_36L_OP_Only() const {
  static const QStringList ignorowane{Klasa::PIT16A, Klasa::PIT19A, Klasa::PIT36L,
                                      Klasa::PITOP};
  return NoneFormsOnly(ignorowane);
}

// --- Check1 ------------------------------------------------------------------------------------

bool TCalcPodatnik::Check1() const {
  if (PIT40AIstnieje() || PIT11AIstnieje() || PIT11Istnieje() || PITRGlownyIstnieje()) return true;
  std::vector<TFormNode*> pit8c;
  if (!PIT8CExists(&pit8c)) return false;
  if (LacznaKwWyplStypendiumArt21Ust1Pkt40b && !LacznaKwWyplStypendiumArt21Ust1Pkt40b->Empty()) return true;
  for (TFormNode* f : pit8c) {
    if (Wypelnione(f, QStringLiteral("PIT8C_Stypendium.PIT8C_StypendiumZalPobranaPrzezPlatnika")) ||
        Wypelnione(f, QStringLiteral("PIT8C_RazemPrzychodArt20Ust1")))
      return true;
  }
  return false;
}
