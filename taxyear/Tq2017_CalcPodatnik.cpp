/*
 * Answers questions about the tax forms that belong to one person of a settlement, the taxpayer or
 * the spouse, and turns the answers into field states and user messages. The queries walk the
 * enclosing form set on each call and pick forms by class and owner, with an extra rule that lets
 * a joint return count for both spouses. In the value pass, cost-kind conditions of the PIT-11
 * forms are packed into one bit field, and the split fields are enabled or disabled. The check
 * pass then reads that bit field and the computed amounts and reports conflicts, so it has to
 * follow the value pass.
 */
#include "taxyear/Tq2017_CalcPodatnik.h"

#include "engine/NodeKind.h"
#include "engine/TFormulDataList.h"
#include "engine/TKwota2.h"
#include "engine/TPFEnum.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "engine/uMRVarithmetic.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_UPITClassesNew.h"
#include "taxyear/TPITGlobalSettings.h"

#include <initializer_list>

namespace Klasa = Tq2017::Klasa;

// The base class sets up its children first, then this person's members are created. The loop at
// the end dereferences three of those members and the switches inside them, so it has to stay
// after their KOLTAR_MEMBER lines.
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
  KOLTAR_MEMBER(ZasilaZeznanie, TZasilaZeznanie, this, QString(), true);
  KOLTAR_MEMBER(PIT11KrajowyIstnieje, TPIT11KrajowyIstnieje, this, QString(), true);
  KOLTAR_MEMBER(RodzajeKosztowPIT11, TRodzajeKosztowPIT11, this, QString(), true);
  // A new settlement splits the payers' totals automatically; the switches
  // are the user's to turn off.
  for (TPFLogiczne* przelacznik : std::initializer_list<TPFLogiczne*>{
           PodzialOdliczOdDochPrzychRazemPITWejsc->PodzialKwOdliczenOdDochPrzychPITWejscObliczAuto,
           PodzialSkladekZUSRazemPITWejsc->PodzialKwSkladekZUSPITWejscObliczAuto,
           PodzialSkladekZdrowotnychRazemPITWejsc->PodzialKwSkladekZdrowotnychPITWejscObliczAuto}) {
    przelacznik->SetValue(true);
    przelacznik->SetIsResultField(false);
  }
}

// Finds out whether the person's PIT-11 forms agree in the choice found at Sciezka(). The first
// choice met is the reference and later ones are compared with it; forms that lack the member are
// skipped. With no choice at all, or just one, the answer is true. For values 1, 1, 2 the third
// differs from the first, so the result is false.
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
    auto* wybor = NodeCast<TPFEnum>(f->FindMember(sciezka));
    if (!wybor) continue;
    // An empty choice and a filled one count as different, while two empty ones agree. Values are
    // compared only after both are known to be filled, because the emptiness test comes first and
    // short-circuits.
    if (!pierwszy) {
      pierwszy = wybor;
    } else if (wybor->Empty() != pierwszy->Empty() || (!wybor->Empty() && wybor->GetValue() != pierwszy->GetValue())) {
      jednolity = false;
      break;
    }
  }
  SetValue(jednolity);
}

// Turns the three automatic splits back on for the person the form is meant for, found through the
// set and not through this object. It acts only while that person has no domestic PIT-11 and no
// PIT-40A/11A; after that the switches keep what the user chose. During data loading it returns at
// once, so switch values being read in are not overwritten here.
void TCalcPodatnik::NowyFormularzPlatnika(TFormNode* pParent, TKogoDane pKogoDane) {
  auto* set = NodeCast<TZestawFormularzy>(pParent);
  if (!set || !set->Podatnicy || set->GlobalSettings()->LoadingData()) return;
  TCalcPodatnik* osoba = set->Podatnicy->GetPodatnik(pKogoDane);
  if (!osoba || osoba->PIT11Istnieje() || osoba->PIT40A11AIstnieje()) return;
  for (TPFLogiczne* przelacznik : std::initializer_list<TPFLogiczne*>{
           osoba->PodzialOdliczOdDochPrzychRazemPITWejsc->PodzialKwOdliczenOdDochPrzychPITWejscObliczAuto,
           osoba->PodzialSkladekZUSRazemPITWejsc->PodzialKwSkladekZUSPITWejscObliczAuto,
           osoba->PodzialSkladekZdrowotnychRazemPITWejsc->PodzialKwSkladekZdrowotnychPITWejscObliczAuto}) {
    przelacznik->SetValue(true);
    przelacznik->SetIsResultField(false);
  }
}

TZestawFormularzy* TCalcPodatnik::Zestaw() const { return GetContextClass<TZestawFormularzy>(); }

// Works in both directions: called on the taxpayer it returns the spouse, and called on the spouse
// it returns the taxpayer. It compares object pointers, not FKogoDane, and gives nullptr when
// there is no set or no pair of persons.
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
  auto* list = NodeCast<TFormulDataList>(pPIT11->FindMember(QStringLiteral("PityR")));
  // A form without this list simply has no annexes, so callers can loop over the result without a
  // test.
  if (!list) return result;
  const int n = list->Count();
  for (int i = 0; i < n; ++i) {
    if (TFormNode* item = list->GetItem(i)) result.push_back(item);
  }
  return result;
}

// Returns true so that a caller can record the node and set its found flag in one assignment. A
// null collection means that the caller only wants to know whether something exists.
bool Dodaj(TFormNode* pNode, std::vector<TFormNode*>* pCollection) {
  if (pCollection) pCollection->push_back(pNode);
  return true;
}

}  // namespace

// Returns the per-person forms of both spouses in set order, leaving out items of other types. It
// does not filter by owner, so callers have to apply NalezyDoOsoby themselves.
std::vector<TFormularzKogoData*> TCalcPodatnik::Formy() const {
  std::vector<TFormularzKogoData*> result;
  TZestawFormularzy* set = Zestaw();
  if (!set) return result;
  const int n = set->Count();
  result.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (auto* form = NodeCast<TFormularzKogoData>(set->GetItem(i))) result.push_back(form);
  }
  return result;
}

// Compares the single owner stored on the form. A joint return therefore matches only one spouse
// here, which is why the PITSkala queries add their own test for a joint settlement.
bool TCalcPodatnik::NalezyDoOsoby(const TFormularzKogoData* pForm) const { return pForm->KogoDane() == FKogoDane; }

// Reads the joint-settlement checkbox directly, whereas RozliczenieWspolne asks the set for its
// settlement kind. PITSkala and CzymJestem depend on this one; NoneFormsOnly, DoCalculate and
// OstatniPITSkala depend on the other. Check the callers before exchanging them.
bool TCalcPodatnik::RozliczenieWspolneWgPola() const {
  TZestawFormularzy* set = Zestaw();
  return set && set->RodzajRozliczenia && set->RodzajRozliczenia->RozliczenieMalzonkowRazem &&
         set->RodzajRozliczenia->RozliczenieMalzonkowRazem->GetValue();
}

bool TCalcPodatnik::RozliczenieWspolne() const {
  TZestawFormularzy* set = Zestaw();
  return set && set->_RodzajRozliczenia() == rroMalzonkowRazem;
}

namespace {

// The set's forms of one class in order, read the way Formy() reads the list
// (its length with the read bookkeeping); only the forms of that class are
// cast.
template <class Name>
std::vector<TFormularzKogoData*> FormyKlasy(TZestawFormularzy* pSet, const Name& pKlasa) {
  std::vector<TFormularzKogoData*> result;
  if (!pSet) return result;
  const int n = pSet->Count();
  for (int i = 0; i < n; ++i) {
    TFormNode* item = pSet->GetItem(i);
    // The class name has to be equal, so a form of a differently named class is not picked up even
    // if it could be cast.
    if (!item || item->ClassName() != pKlasa) continue;
    if (auto* form = NodeCast<TFormularzKogoData>(item)) result.push_back(form);
  }
  return result;
}

// The first of FormyKlasy's forms that pBelongs accepts (nullptr: none),
// with the same reads and without collecting the others.
template <class Belongs>
TFormularzKogoData* PierwszaFormaKlasy(TZestawFormularzy* pSet, QLatin1StringView pKlasa, Belongs&& pBelongs) {
  if (!pSet) return nullptr;
  const int n = pSet->Count();
  for (int i = 0; i < n; ++i) {
    TFormNode* item = pSet->GetItem(i);
    if (!item || !item->ClassNameIs(pKlasa)) continue;
    auto* form = NodeCast<TFormularzKogoData>(item);
    if (form && pBelongs(form)) return form;
  }
  return nullptr;
}

}  // namespace

// In a joint settlement the first PITSkala form is returned whoever owns it, so both spouses get
// the same return. OstatniPITSkala picks the last match instead; the two differ only when several
// forms qualify.
TFormularzKogoData* TCalcPodatnik::PITSkala() const {
  const bool joint = RozliczenieWspolneWgPola();
  return PierwszaFormaKlasy(Zestaw(), Klasa::PITSkala,
                            [&](const TFormularzKogoData* form) { return joint || NalezyDoOsoby(form); });
}

// Matches by owner even in a joint settlement, unlike PITSkala, and gives nullptr when the person
// has no such form.
TFormularzKogoData* TCalcPodatnik::PIT28() const {
  return PierwszaFormaKlasy(Zestaw(), Klasa::PIT28, [&](const TFormularzKogoData* form) { return NalezyDoOsoby(form); });
}

TFormularzKogoData* TCalcPodatnik::PIT36L() const {
  return PierwszaFormaKlasy(Zestaw(), Klasa::PIT36L, [&](const TFormularzKogoData* form) { return NalezyDoOsoby(form); });
}

// --- collecting queries ------------------------------------------------------------------

bool TCalcPodatnik::Zbierz(const QString& pKlasa, std::vector<TFormNode*>* pCollection) const {
  // Works in two modes. With a collection it appends each matching form, without clearing what the
  // vector already holds, and reports whether it found one. With nullptr it stops at the first
  // match, which makes the plain existence question cheaper.
  bool found = false;
  for (TFormularzKogoData* form : FormyKlasy(Zestaw(), pKlasa)) {
    if (!NalezyDoOsoby(form)) continue;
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

// The annexes are not tested for an owner; they count for the person who owns the PIT-11 that
// holds them.
bool TCalcPodatnik::PITRZalacznikExists(std::vector<TFormNode*>* pCollection) const {
  bool found = false;
  for (TFormularzKogoData* form : FormyKlasy(Zestaw(), Klasa::PIT11)) {
    if (!NalezyDoOsoby(form)) continue;
    for (TFormNode* annex : ZalacznikiPITR(form)) {
      found = Dodaj(annex, pCollection);
      if (!pCollection) return true;
    }
  }
  return found;
}

// Walks the set once so that stand-alone PIT-R forms and annexes come out in set order. For PIT-R
// A, a PIT-11 with annexes B and C, then PIT-R D, the result is A, B, C, D. Calling the two
// separate queries one after the other would give A, D, B, C.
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
  // One qualifying form with the option ticked is enough, and in a joint settlement the form of
  // either spouse qualifies. With several returns in the set, PIT36Istnieje and PIT37Istnieje can
  // therefore both be true.
  const bool joint = RozliczenieWspolneWgPola();
  for (TFormularzKogoData* form : FormyKlasy(Zestaw(), Klasa::PITSkala)) {
    if (!(joint || NalezyDoOsoby(form))) continue;
    if (Zaznaczone(form, QStringLiteral("PITSkala_CzymJestem.") + pOpcja)) return true;
  }
  return false;
}

bool TCalcPodatnik::PIT36Istnieje() const { return CzymJestem(QStringLiteral("JestemPIT36")); }
bool TCalcPodatnik::PIT37Istnieje() const { return CzymJestem(QStringLiteral("JestemPIT37")); }

// Narrower than PIT11Exists, because the form must also have the domestic scope ticked. A person
// whose PIT-11 forms all lack it gets true from PIT11Exists and false here. The forms are
// collected in full first, since the first one may not be the domestic one.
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

// PIT-40A and PIT-11A share one form class, and two strike-out boxes tell them apart: the form
// counts as PIT-40A when only the PIT-11A box is ticked. If both or neither are ticked, this
// method and PIT11AIstnieje both reject the form, while PIT40A11AIstnieje still accepts it.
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
  // Gives true when the person has nothing outside the ignored classes, which includes having no
  // forms at all. In a joint settlement a PITSkala form counts against both spouses, unless its
  // class is on the ignored list, since that test comes first. With a PIT-16A and a ZAP3,
  // NoneFormsOr16_19_Only is false but NoneFormsOr16_19_ZAP3_Only is true.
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
  // A PIT-40A, a PIT-11A, a domestic PIT-11 or a domestic stand-alone PIT-R settles the answer at
  // once. Otherwise only PIT-8C forms can make it true: without one the stipend total is not even
  // looked at. With one, either that total is filled or one of the two boxes below is filled on
  // some PIT-8C.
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

// --- cost kinds of the PIT-11 forms -----------------------------------------------------

namespace {

// A cost section of a PIT-11: its three amount boxes (in SekcjaPol), its
// cost-kind choice and its row choice (or, for art. 13 activity, its type
// choice), both in SekcjaWyborow.
struct TSekcjaKosztow {
  const char* SekcjaPol;
  const char* Pola[3];
  const char* SekcjaWyborow;
  const char* Rodzaj;
  const char* Wiersz;
};
// These strings are member names resolved at run time, so the compiler does not catch a misspelt
// one. A lookup that yields null is read as a section without data or without a choice, not as an
// error. The amounts and the choices may sit under different parents, as SPKraj and SP do below.
constexpr TSekcjaKosztow kPrAutor{"PrAutor",
                                  {"PrzychodZKoszt50ProcPrAutorKraj", "Koszty50ProcPrAutorKraj", "KosztyFaktPrAutorKraj"},
                                  "PrAutor",
                                  "RodzajStosKosztPrAutor",
                                  "WierszPrzychodKosztyZKosztamiFaktPrAutor"};
constexpr TSekcjaKosztow kSP{"SPKraj",
                             {"Przychod50ProcKosztySPKraj", "Koszty50ProcSPKraj", "KosztyFaktSPKraj"},
                             "SP",
                             "RodzajStosKosztSP",
                             "WierszPrzychodKosztyZKosztamiFaktSP"};
// Here the last string names the choice of activity type instead of the upper or lower row, so it
// is the source of Punkt when CzytajSekcje reads the section.
constexpr TSekcjaKosztow kDzialOs{"DzialOs",
                                  {"KosztyDzialOsKraj", "KosztyFaktyczneDzialOsKraj", "PrzychodDzialOsKraj"},
                                  "DzialOs",
                                  "RodzajStosKosztDzialOsKraj",
                                  "RodzajDzialWykOs"};
constexpr TSekcjaKosztow kCzynSpol{"CzynSpol",
                                   {"KosztyCzynnSpolKraj", "KosztyFaktyczneCzynnSpolKraj", "PrzychodCzynnSpolKraj"},
                                   "CzynSpol",
                                   "RodzajStosKosztCzynnSpolKraj",
                                   "RodzajCzynnSpol"};

// What one section of one PIT-11 carries, read once.
struct TDaneSekcji {
  // While this is false the other fields keep their defaults, because CzytajSekcje returns before
  // reading the choices, and Dolicz leaves the section out of its counts.
  bool Dane = false;  // one of its three amount boxes is filled
  bool Procentowe = false;
  bool Faktyczne = false;
  bool Dolne = false;
  bool Gorne = false;
  int Punkt = 0;  // the art. 13 point its type choice names, 0 for none
};

// The chosen option of a choice, or nullptr.
TEnumItem* Wybrana(TFormNode* pWybor) {
  auto* e = NodeCast<TPFEnum>(pWybor);
  if (!e) return nullptr;
  // Takes the first option whose own value is set. A node that is not a choice and a choice with
  // nothing selected both give nullptr, so callers cannot tell the two apart.
  for (int i = 0; i < e->EnumCount(); ++i) {
    if (TEnumItem* o = e->GetItems(i); o && o->GetValue()) return o;
  }
  return nullptr;
}

// Recognises the point by the type of the option, not by its position in the list, so reordering
// the options does no harm. Types not tested here, and a null option, give 0.
int PunktArt13(const TEnumItem* o) {
  if (!o) return 0;
  if (NodeCast<TArt13Pkt2>(o)) return 2;
  if (NodeCast<TArt13Pkt4>(o)) return 4;
  if (NodeCast<TArt13Pkt5>(o)) return 5;
  if (NodeCast<TArt13Pkt6>(o)) return 6;
  if (NodeCast<TArt13Pkt7>(o)) return 7;
  if (NodeCast<TArt13Pkt8>(o)) return 8;
  if (NodeCast<TArt13Pkt9>(o)) return 9;
  return 0;
}

// Reads the amounts first and the choices second. One filled box among the three is enough to mark
// the section as carrying data, so the search stops there.
TDaneSekcji CzytajSekcje(const TFormNode* pForm, const TSekcjaKosztow& s) {
  TDaneSekcji d;
  if (TFormNode* pola = pForm->FindMember(QLatin1String(s.SekcjaPol))) {
    for (const char* p : s.Pola) {
      TFormNode* pole = pola->FindMember(QLatin1String(p));
      if (pole && !pole->Empty()) {
        d.Dane = true;
        break;
      }
    }
  }
  // Choices made in a section without amounts are ignored, so a setting left on an unused section
  // cannot raise a conflict with the sections that matter.
  if (!d.Dane) return d;
  TFormNode* wybory = pForm->FindMember(QLatin1String(s.SekcjaWyborow));
  if (!wybory) return d;
  const TEnumItem* rodzaj = Wybrana(wybory->FindMember(QLatin1String(s.Rodzaj)));
  // If no cost kind is selected, both flags stay false. Such a filled section then lands in Nie
  // for either test, so next to a percentage section it makes Rozne() true for the Procentowe
  // test.
  d.Procentowe = NodeCast<TProcentowe>(rodzaj) != nullptr;
  d.Faktyczne = NodeCast<TFaktyczne>(rodzaj) != nullptr;
  const TEnumItem* wiersz = Wybrana(wybory->FindMember(QLatin1String(s.Wiersz)));
  d.Dolne = NodeCast<TDolnePoz>(wiersz) != nullptr;
  d.Gorne = NodeCast<TGornePoz>(wiersz) != nullptr;
  d.Punkt = PunktArt13(wiersz);
  return d;
}

// The sections of one kind over the forms, read once.
std::vector<TDaneSekcji> Sekcje(const std::vector<TFormNode*>& pFormy, const TSekcjaKosztow& s) {
  // Keeps one entry per form in the order of the forms, including entries without data; leaving
  // those out is the job of Dolicz.
  std::vector<TDaneSekcji> w;
  w.reserve(pFormy.size());
  for (TFormNode* f : pFormy) w.push_back(CzytajSekcje(f, s));
  return w;
}

// Over the sections carrying data that pFiltr accepts: how many pass pTest
// and how many do not.
struct TLiczby {
  // Flags true, true, false give Tak 2 and Nie 1, so Rozne() is true and Wszystkie() is false.
  // With nothing counted both are false: an empty tally is neither agreement nor conflict. The
  // same holds when all sections fail the test, since both methods need Tak above 0.
  int Tak = 0;
  int Nie = 0;
  bool Wszystkie() const { return Tak > 0 && Nie == 0; }
  bool Rozne() const { return Tak > 0 && Nie > 0; }
};
// The filter decides which sections take part and the test decides on which side they fall. With
// the filter Faktyczne and the test DolnePoz, a percentage section is left out altogether instead
// of being counted as one that is not in the lower row.
template <class F, class T>
void Dolicz(TLiczby& l, const std::vector<TDaneSekcji>& pSekcje, F pFiltr, T pTest) {
  for (const TDaneSekcji& d : pSekcje) {
    if (!d.Dane || !pFiltr(d)) continue;
    ++(pTest(d) ? l.Tak : l.Nie);
  }
}
template <class F, class T>
TLiczby Policz(std::initializer_list<const std::vector<TDaneSekcji>*> pSekcje, F pFiltr, T pTest) {
  TLiczby l;
  for (const auto* s : pSekcje) Dolicz(l, *s, pFiltr, pTest);
  return l;
}

auto Kazda = [](const TDaneSekcji&) { return true; };
auto Procentowe = [](const TDaneSekcji& d) { return d.Procentowe; };
auto Faktyczne = [](const TDaneSekcji& d) { return d.Faktyczne; };
auto DolnePoz = [](const TDaneSekcji& d) { return d.Dolne; };
auto GornePoz = [](const TDaneSekcji& d) { return d.Gorne; };
auto Punkt(int n) {
  return [n](const TDaneSekcji& d) { return d.Punkt == n; };
}

// A limit of the tax year as an amount.
Currency LimitKwota(const TFormNode* pNode, TLimitPodatkowy pLimit) {
  // The setting comes as a long double and is converted to Currency, so that it can be compared
  // with summed amounts of the same type.
  const long double v = pNode->GlobalSettings()->LimitPodatkowy(pLimit, RokPodatkowy);
  return ExtendedToCurrency(v);
}

}  // namespace

namespace {
std::vector<TFormNode*> FormyPIT11(const TCalcPodatnik* pOsoba) {
  std::vector<TFormNode*> formy;
  pOsoba->PIT11Exists(&formy);
  return formy;
}
}  // namespace

bool TCalcPodatnik::F_2E8EBB10() const {
  const auto pit11 = FormyPIT11(this);
  const auto a = Sekcje(pit11, kPrAutor), s = Sekcje(pit11, kSP);
  return Policz({&a, &s}, Kazda, Procentowe).Wszystkie();
}
bool TCalcPodatnik::F_530A1B11() const {
  const auto pit11 = FormyPIT11(this);
  const auto a = Sekcje(pit11, kPrAutor), s = Sekcje(pit11, kSP);
  return Policz({&a, &s}, Kazda, Faktyczne).Wszystkie();
}
bool TCalcPodatnik::F_61675A6B() const {
  const auto a = Sekcje(FormyPIT11(this), kPrAutor);
  return Policz({&a}, Faktyczne, DolnePoz).Wszystkie();
}
bool TCalcPodatnik::F_F11877FC() const {
  const auto a = Sekcje(FormyPIT11(this), kPrAutor);
  return Policz({&a}, Faktyczne, GornePoz).Wszystkie();
}
bool TCalcPodatnik::F_B007243C() const {
  const auto s = Sekcje(FormyPIT11(this), kSP);
  return Policz({&s}, Faktyczne, DolnePoz).Wszystkie();
}
bool TCalcPodatnik::F_9B58AFE3() const {
  const auto s = Sekcje(FormyPIT11(this), kSP);
  return Policz({&s}, Faktyczne, GornePoz).Wszystkie();
}

bool TCalcPodatnik::F_A1113B92() const {
  const std::vector<TFormNode*> formy = FormyPIT11(this);
  if (formy.empty()) return false;
  Currency suma;
  for (TFormNode* f : formy) {
    for (const char* p : {"SPKraj.Koszty50ProcSPKraj", "PrAutor.Koszty50ProcPrAutorKraj"}) {
      suma += Tq2017::Wartosc(Tq2017::Kwota(NodeCast<TPFKwotowe>(f->FindMember(QLatin1String(p)))));
    }
  }
  return suma > LimitKwota(this, lpLimitRocznyKUPPrawaAutorskieIPokrewne);
}

bool TCalcPodatnik::Limit50ProcPrzekroczony() const {
  TZestawFormularzy* set = Zestaw();
  if (!set) return false;
  const TEnumRodzajRozliczenia rodzaj = set->_RodzajRozliczenia();
  // The spouse is considered only when the settlement is one of the two kinds for married couples;
  // in other kinds the answer for the spouse is false whatever forms are present.
  if (FKogoDane != kdPod && rodzaj != rroMalzonkowRazem && rodzaj != rroMalzonkowOsobno) return false;
  // Short-circuiting leaves the scans of the PIT-11 cost data to the end, so they run only when
  // the person has input forms, a PIT-36 or PIT-37, and a PIT-11 of any scope.
  return Check1() && (PIT36Istnieje() || PIT37Istnieje()) && PIT11Exists() && F_2E8EBB10() && F_A1113B92();
}

// --- words and columns ---------------------------------------------------------------------

QString TCalcPodatnik::Opis(TDeklinacja pDeklinacja) const {
  // Whoever is not the taxpayer is worded as the spouse. Genitive and accusative share a branch,
  // as do locative and vocative, because both Polish words have the same form in each pair. A case
  // value outside the switch gives an empty string.
  const bool podatnik = FKogoDane == kdPod;
  switch (pDeklinacja) {
    case dekMianKtoCo:
      return podatnik ? QStringLiteral("podatnik") : QStringLiteral("ma\u0142\u017conka");
    case dekDopKogoCzego:
    case dekBierKogoCo:
      return podatnik ? QStringLiteral("podatnika") : QStringLiteral("ma\u0142\u017conka");
    case dekCelKomuCzemu:
      return podatnik ? QStringLiteral("podatnikowi") : QStringLiteral("ma\u0142\u017conkowi");
    case dekNarzZKimZCzym:
      return podatnik ? QStringLiteral("podatnikiem") : QStringLiteral("ma\u0142\u017conkiem");
    case dekMiejOKimOCzym:
    case dekWolacz:
      return podatnik ? QStringLiteral("podatniku") : QStringLiteral("ma\u0142\u017conku");
  }
  return QString();
}

// Picks the person's column from a pair by looking at its first two per-person children. The first
// is returned if it belongs to this person or is the only one; otherwise the second is returned
// without testing its owner. For columns taxpayer and spouse, a call on the spouse fails the first
// test and gets the second column.
TFormNode* TCalcPodatnik::KolumnaOsoby(const TFormNode* pPara) const {
  if (!pPara) return nullptr;
  std::vector<TFormNode*> kolumny;
  for (int i = 0; i < pPara->ChildCount() && kolumny.size() < 2; ++i) {
    if (auto* k = NodeCast<TFormulKogoData>(pPara->GetChilds(i))) kolumny.push_back(k);
  }
  if (kolumny.empty()) return nullptr;
  // The static_cast is valid because the loop above stores only nodes that passed NodeCast to this
  // type.
  if (static_cast<TFormulKogoData*>(kolumny[0])->GetKogoDane() == FKogoDane || kolumny.size() < 2) return kolumny[0];
  return kolumny[1];
}

// --- value step: the of-which fields by the person's returns --------------------------------

void TCalcPodatnik::DoCalculate() {
  // Sets only the enabled state of the split fields, not their values, and leaves it untouched
  // when calculation is switched off. It first walks the forms once to learn which returns the
  // person has, then applies the same rule to each field.
  TFormulKogoData::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  // A joint return is credited to the spouse as well. The taxpayer needs no such flag in this
  // method, since the return is matched to its owner, and PIT-28 and PIT-36L are matched by owner
  // alone.
  const bool wspolnieMalzonek = FKogoDane == kdMal && RozliczenieWspolne();
  bool maSkala = false;
  bool ma28 = false;
  bool ma36L = false;
  for (TFormularzKogoData* form : Formy()) {
    const QString klasa = form->ClassName();
    const bool moja = NalezyDoOsoby(form);
    if (klasa == Klasa::PITSkala && (moja || wspolnieMalzonek)) maSkala = true;
    if (klasa == Klasa::PIT28 && moja) ma28 = true;
    if (klasa == Klasa::PIT36L && moja) ma36L = true;
  }
  auto ustaw = [](TPFLogiczne* pAuto, TCzescPodzialuPITWejsc* pPole, bool pMaZeznanie) {
    if (!pPole) return;
    // A field is disabled only when three things hold together: the automatic split is off, the
    // field is empty and the person has no return of that kind. With the split off and no PIT-28,
    // an empty PIT-28 part is disabled, but one that already holds an amount stays open for
    // editing.
    const bool wylacz = !pAuto->GetValue() && pPole->Empty() && !pMaZeznanie;
    pPole->SetEnabled(!wylacz);
  };
  auto* o = PodzialOdliczOdDochPrzychRazemPITWejsc;
  ustaw(o->ObliczAuto(), o->KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37, maSkala);
  ustaw(o->ObliczAuto(), o->KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28, ma28);
  auto* z = PodzialSkladekZUSRazemPITWejsc;
  ustaw(z->ObliczAuto(), z->KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37, maSkala);
  ustaw(z->ObliczAuto(), z->KwSkladekZUSPITWejscZTegoOdliczNaPIT28, ma28);
  // Health contributions have a third part, for PIT-36L; the other two splits handled here cover
  // only PIT-36/PIT-37 and PIT-28.
  auto* h = PodzialSkladekZdrowotnychRazemPITWejsc;
  TPFLogiczne* hAuto = h->PodzialKwSkladekZdrowotnychPITWejscObliczAuto;
  ustaw(hAuto, h->KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37, maSkala);
  ustaw(hAuto, h->KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28, ma28);
  ustaw(hAuto, h->KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L, ma36L);
}

// --- check step --------------------------------------------------------------------------------

TFormularzKogoData* TCalcPodatnik::OstatniPITSkala() const {
  // Overwrites the result on each match, so the last qualifying form in set order wins, and
  // nullptr remains when there is none. OstatniaForma works the same way but matches by owner
  // only.
  const bool joint = RozliczenieWspolne();
  TFormularzKogoData* wynik = nullptr;
  for (TFormularzKogoData* form : FormyKlasy(Zestaw(), Klasa::PITSkala)) {
    if (joint || NalezyDoOsoby(form)) wynik = form;
  }
  return wynik;
}

TFormularzKogoData* TCalcPodatnik::OstatniaForma(const QString& pKlasa) const {
  TFormularzKogoData* wynik = nullptr;
  for (TFormularzKogoData* form : FormyKlasy(Zestaw(), pKlasa)) {
    if (NalezyDoOsoby(form)) wynik = form;
  }
  return wynik;
}

namespace {
// The message literals in this file contain Polish letters as UTF-8, so they have to be converted
// with fromUtf8 and not as Latin-1.
TUserMsg Tekst(const char* pTekst) { return TUserMsg{QString::fromUtf8(pTekst), QString()}; }

// A deducted box and its entry box of a return, and whether the return
// deducted less than was entered.
struct TOdliczenie {
  TPFKwotowe* Odliczone = nullptr;
  TPFKwotowe* Wpisane = nullptr;
  // A missing box counts as no shortfall, so a true result also guarantees that both pointers are
  // set. With 1000 entered and 800 deducted it is true; with equal amounts it is false.
  bool Niedobor() const {
    if (!Odliczone || !Wpisane) return false;
    return Tq2017::Wartosc(Tq2017::Kwota(Odliczone)) < Tq2017::Wartosc(Tq2017::Kwota(Wpisane));
  }
};
TOdliczenie OdliczenieWKolumnie(const TCalcPodatnik* pOsoba, const TFormNode* pZeznanie, const char* pPara,
                                const char* pOdliczone, const char* pWpisane) {
  // A missing return or column gives an empty pair, which Niedobor() reads as no shortfall, so
  // callers need no separate error path.
  if (!pZeznanie) return {};
  TFormNode* kolumna = pOsoba->KolumnaOsoby(pZeznanie->FindMember(QLatin1String(pPara)));
  if (!kolumna) return {};
  return {NodeCast<TPFKwotowe>(kolumna->FindMember(QLatin1String(pOdliczone))),
          NodeCast<TPFKwotowe>(kolumna->FindMember(QLatin1String(pWpisane)))};
}
// Searches from the form itself without choosing a person's column; it serves PIT-28 and PIT-36L,
// which are matched to the person by owner.
TOdliczenie OdliczenieFormy(const TFormNode* pForma, const char* pOdliczone, const char* pWpisane) {
  if (!pForma) return {};
  return {NodeCast<TPFKwotowe>(pForma->FindDescendantMember(QLatin1String(pOdliczone))),
          NodeCast<TPFKwotowe>(pForma->FindDescendantMember(QLatin1String(pWpisane)))};
}
}  // namespace

// The null test on the set protects the methods called below, several of which use Zestaw()
// without testing it again, so they should not be called ahead of it. Cost-kind conflicts are
// checked regardless of the summary messages, while the two contribution hints appear only when
// those messages are active.
void TCalcPodatnik::DoCheck() {
  TFormulKogoData::DoCheck();
  TZestawFormularzy* set = Zestaw();
  if (!set) return;
  SprawdzRodzajeKosztow();
  if (set->GetKomunikatyNaZakladcePodsumowaniaAktywne()) {
    SprawdzSkladkiZUS();
    SprawdzSkladkiZdrowotne();
  }
  SprawdzOdliczeniaBezPITO();
  SprawdzLimit50Proc();
}

void TCalcPodatnik::SprawdzRodzajeKosztow() {
  TZestawFormularzy* set = Zestaw();
  // The conditions are computed with the predicates in the value pass.
  const std::int32_t bity = RodzajeKosztowPIT11->GetValue();
  // Bits 0 to 6 also make this value non-zero, but they are facts for the returns and raise no
  // message here; only bits 7 to 13 do.
  if (bity == 0) return;
  const QString slowo = PodatnikCaption(dekDopKogoCzego);
  if (bity & (1 << 7)) {
    set->AddErr(errMid, Tekst("Przynajmniej na jednym formularzu otrzymanym od płatnika w ramach źródeł przychodów z "
                              "praw autorskich i stosunku pracy w ramach praw autorskich (z wykazaną kwotą przychodu "
                              "lub / i kosztów) wybór rodzaju kosztów uwzględnianych w rozliczeniu rocznym (50% czy "
                              "faktyczne) jest RÓŻNY. Popraw wprowadzone dane!!!"));
  }
  if (bity & (1 << 8)) {
    set->AddErr(errMid,
                Tekst("Przynajmniej na dwóch formularzach %s otrzymanych od płatnika w ramach źródła przychodów z "
                      "praw autorskich (z wykazaną kwotą przychodu lub / i kosztów) wybór miejsca wykazania "
                      "przychodów i kosztów na rozliczeniu rocznym (dolne czy górne poz. wiersza \"Prawa autorskie "
                      "...\") jest RÓŻNY. Popraw wprowadzone dane!!!"),
                {slowo});
  }
  if (bity & (1 << 9)) {
    set->AddErr(errMid,
                Tekst("Przynajmniej na dwóch formularzach %s otrzymanych od płatnika w ramach źródła przychodów z "
                      "praw autorskich w ramach stosunku pracy (z wykazaną kwotą przychodu lub / i kosztów) wybór "
                      "miejsca wykazania przychodów i kosztów na rozliczeniu rocznym (dolne czy górne poz. wiersza "
                      "\"Należności ze stosunku: pracy ...\") jest RÓŻNY. Popraw wprowadzone dane!!!"),
                {slowo});
  }
  // Pairs a bit with its text for the art. 13 checks. Bits 10, 11, 12 and 13 stand for points 2,
  // 4, 6 and 8, as RodzajeKosztowBity sets them, so the two lists must change together.
  struct TPunktKontroli {
    std::int32_t Bit;
    const char* Tekst;
  };
  static const TPunktKontroli punkty[] = {
      {1 << 10,
       "Przynajmniej na dwóch formularzach %s otrzymanych od płatnika w ramach źródła przychodu z dział. wyk. "
       "osobiście - art. 13 pkt 2 ustawy - z wykazaną kwotą przychodu lub / i kosztów wybór rodzaju kosztów "
       "uwzględnianych w rozliczeniu rocznym w części D PIT-36 / PIT-37 (20%% czy faktyczne) jest RÓŻNY. Popraw "
       "wprowadzone dane!!!"},
      {1 << 11,
       "Przynajmniej na dwóch formularzach %s otrzymanych od płatnika w ramach źródła przychodu z dział. wyk. "
       "osobiście - art. 13 pkt 4 ustawy - z wykazaną kwotą przychodu lub / i kosztów wybór rodzaju kosztów "
       "uwzględnianych w rozliczeniu rocznym w części D PIT-36 / PIT-37 (20%% czy faktyczne) jest RÓŻNY. Popraw "
       "wprowadzone dane!!!"},
      {1 << 12,
       "Przynajmniej na jednym formularzu %s otrzymanym od płatnika w ramach źródła przychodu z dział. wyk. "
       "osobiście - art. 13 pkt 6 ustawy - z wykazaną kwotą przychodu lub / i kosztów wybór rodzaju kosztów "
       "uwzględnianych w rozliczeniu rocznym w części D PIT-36 / PIT-37 (20%% czy faktyczne) jest RÓŻNY. Popraw "
       "wprowadzone dane!!!"},
      {1 << 13,
       "Przynajmniej na dwóch formularzach %s otrzymanych od płatnika w ramach źródła przychodu z dział. wyk. "
       "osobiście - art. 13 pkt 8 ustawy - z wykazaną kwotą przychodu lub / i kosztów wybór rodzaju kosztów "
       "uwzględnianych w rozliczeniu rocznym w części D PIT-36 / PIT-37 (20%% czy faktyczne) jest RÓŻNY. Popraw "
       "wprowadzone dane!!!"},
  };
  // Each bit is tested on its own, so several conflicts can be reported in one pass. A value of
  // 5120, which is 4096 + 1024, has bits 12 and 10 set and gives the messages for points 6 and 2.
  for (const TPunktKontroli& p : punkty) {
    if (bity & p.Bit) set->AddErr(errMid, Tekst(p.Tekst), {slowo});
  }
}

void TCalcPodatnik::SprawdzSkladkiZUS() {
  TFormularzKogoData* skala = OstatniPITSkala();
  TFormularzKogoData* pit28 = OstatniaForma(Klasa::PIT28);
  const TOdliczenie s = OdliczenieWKolumnie(this, skala, "OdliczeniaOdDochoduStratMalzonkow", "PIT36PIT37_SkladkaZUS",
                                            "PIT36PIT37_SkladkaZUS.PIT36PIT37_ppSkladkaZUS");
  const TOdliczenie r = OdliczenieFormy(pit28, "PIT28_SkladkiZUS", "PIT28_ppSkladkiZUS");
  const bool sBrak = skala && s.Niedobor();
  const bool rBrak = pit28 && r.Niedobor();
  // A hint makes sense only if exactly one return is short, because the other may then take the
  // rest. If both are short there is nowhere to move the amount, and if neither is there is
  // nothing to move. A missing return counts as not short, so it can still be suggested as the
  // target.
  if (sBrak == rBrak) return;
  QString nazwaSkali = QStringLiteral("PIT-36 / PIT-37");
  if (PIT36Istnieje()) nazwaSkali = QStringLiteral("PIT-36");
  else if (PIT37Istnieje()) nazwaSkali = QStringLiteral("PIT-37");
  const QString nazwa28 = QStringLiteral("PIT-28");
  const TUserMsg msg = Tekst("Uwaga: na zezn. %s nie udało się odliczyć całej kwoty składek na ubezpieczenia "
                             "społeczne - możesz spróbować odliczyć pozostałą część na zezn. %s (jeśli takie składasz "
                             "do urzędu).");
  // The message goes to the entry box of the return that fell short and names the other one as the
  // alternative. The pointer is set at this point, since Niedobor() is true only when both boxes
  // exist.
  if (sBrak) s.Wpisane->AddErr(errInfo, msg, {nazwaSkali, nazwa28});
  else r.Wpisane->AddErr(errInfo, msg, {nazwa28, nazwaSkali});
}

// Does for health contributions what SprawdzSkladkiZUS does for social ones, but with up to three
// returns. They are divided into those that fell short and the rest, and a hint appears only if
// both groups have a member.
void TCalcPodatnik::SprawdzSkladkiZdrowotne() {
  TZestawFormularzy* set = Zestaw();
  TFormularzKogoData* skala = OstatniPITSkala();
  QString nazwaSkali = QStringLiteral("PIT-36 / PIT-37");
  if (PIT36Istnieje()) nazwaSkali = QStringLiteral("PIT-36");
  else if (PIT37Istnieje()) nazwaSkali = QStringLiteral("PIT-37");
  struct TKandydat {
    QString Nazwa;
    TFormularzKogoData* Forma;
    TOdliczenie Odliczenie;
  };
  std::vector<TKandydat> kandydaci;
  kandydaci.push_back({nazwaSkali, skala,
                       OdliczenieWKolumnie(this, skala, "OdliczeniaOdPodatkuMalzonkow", "PIT36PIT37_SkladkaZdrowotna",
                                           "PIT36PIT37_SkladkaZdrowotna.PIT36PIT37_ppSkladkaZdrowotna")});
  TFormularzKogoData* pit28 = OstatniaForma(Klasa::PIT28);
  kandydaci.push_back({QStringLiteral("PIT-28"), pit28,
                       OdliczenieFormy(pit28, "PIT28_SkladkaZdrowotna", "PIT28_ppSkladkaZdrowotna")});
  const TEnumRodzajRozliczenia rodzaj = set->_RodzajRozliczenia();
  // PIT-36L is left out as a candidate for a single parent's settlement and for a joint one, so in
  // those cases it is neither tested nor suggested.
  if (rodzaj != rroOsobySamotnieWychowujacejDziecko && rodzaj != rroMalzonkowRazem) {
    TFormularzKogoData* pit36l = OstatniaForma(Klasa::PIT36L);
    kandydaci.push_back({QStringLiteral("PIT-36L"), pit36l,
                         OdliczenieFormy(pit36l, "PIT36L_SkladkaZdrowotna", "PIT36L_ppSkladkaZdrowotna")});
  }
  QStringList krotkie;
  QStringList inne;
  TPFKwotowe* ostatni = nullptr;
  for (const TKandydat& k : kandydaci) {
    // An absent return goes into the second group, which is why the message speaks of filing it as
    // a possibility. With 900 entered and 700 deducted on PIT-36, PIT-28 deducted in full and no
    // PIT-36L, the text names PIT-36 as short and lists PIT-28, PIT-36L as alternatives.
    if (k.Forma && k.Odliczenie.Niedobor()) {
      krotkie << k.Nazwa;
      // When several returns are short, the message is attached once, to the last of them in
      // candidate order, although its text names them all.
      ostatni = k.Odliczenie.Wpisane;
    } else {
      inne << k.Nazwa;
    }
  }
  if (krotkie.isEmpty() || inne.isEmpty() || !ostatni) return;
  ostatni->AddErr(errInfo,
                  Tekst("Uwaga: na zezn. %s nie udało się odliczyć całej kwoty składki na ubezpieczenie zdrowotne - "
                        "możesz spróbować odliczyć pozostałą część na zezn. %s (jeśli takie składasz do urzędu)."),
                  {krotkie.join(QStringLiteral(", ")), inne.join(QStringLiteral(", "))});
}

// Looks for a deduction amount assigned to a return that has no PIT/O annex to carry it, and asks
// the user to go through the Zeznawik again. While the Zeznawik is active the check is skipped.
void TCalcPodatnik::SprawdzOdliczeniaBezPITO() {
  TZestawFormularzy* set = Zestaw();
  if (set->GetZeznawikAktywny()) return;
  auto* o = PodzialOdliczOdDochPrzychRazemPITWejsc;
  auto pustaLista = [](TFormNode* pForma, const char* pLista) {
    // A missing return, a missing list and an empty list all count as having no annex, so an
    // amount assigned to a return that does not exist also triggers the message.
    auto* lista = pForma ? NodeCast<TFormulDataList>(pForma->FindMember(QLatin1String(pLista))) : nullptr;
    return !lista || lista->Count() == 0;
  };
  const bool do36 = Tq2017::Wartosc(Tq2017::Kwota(o->KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37)) >
                        Currency() &&
                    pustaLista(PITSkala(), "PITyO");
  const bool do28 = Tq2017::Wartosc(Tq2017::Kwota(o->KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28)) > Currency() &&
                    pustaLista(PIT28(), "PIT28_PITyO");
  if (!do36 && !do28) return;
  set->AddErr(errMid,
              Tekst("Dane dot. dochodów/przychodów %s uległy zmianie w wyniku czego uległ również zmianie podział "
                    "odliczeń wykazanych na PIT-40A/11A w poz. %s. Przejdź do Zeznawika aby program mógł "
                    "zaktualizować istnienie odpowiednich formularzy na rozliczeniu."),
              {PodatnikCaption(dekDopKogoCzego),
               ConvertAnalyticToFieldNumber(this, QStringLiteral("PIT40A11A.PIT40A11A_ZwrotPotracenieArt34Ust10Ust10b.Kwota"))});
}

void TCalcPodatnik::SprawdzLimit50Proc() {
  // The limit test gives false when there is no set, so Zestaw() can be dereferenced below without
  // another check.
  if (!CheckAllErrors() || !Limit50ProcPrzekroczony()) return;
  Zestaw()->AddErr(errInfo,
                   Tekst("Łączną kwotę kosztów uzyskania przychodów %s, dla których można zastosować 50%% koszty "
                         "uzyskania przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy, wykazanych na PIT-ach "
                         "wejściowych otrzymanych od płatnika ograniczono do przysługującego limitu kosztów w "
                         "wysokości %m."),
                   {PodatnikCaption(dekDopKogoCzego), LimitKwota(this, lpLimitRocznyKUPPrawaAutorskieIPokrewne)});
}

// --- facts computed once for the returns ----------------------------------------------------

void TZasilaZeznanie::DoCalculate() {
  // Stores the combined answer in a field: the person has input forms and also a PIT-36 or PIT-37
  // return. Outside a TCalcPodatnik the value is left as the base calculation set it.
  TPFLogiczne::DoCalculate();
  if (auto* osoba = GetContextClass<TCalcPodatnik>())
    SetValue(osoba->Check1() && (osoba->PIT36Istnieje() || osoba->PIT37Istnieje()));
}

void TPIT11KrajowyIstnieje::DoCalculate() {
  TPFLogiczne::DoCalculate();
  if (auto* osoba = GetContextClass<TCalcPodatnik>()) SetValue(osoba->PIT11Istnieje());
}

// Bits 0-6: the predicates F_2E8EBB10, F_530A1B11, F_A1113B92, F_61675A6B,
// F_F11877FC, F_B007243C, F_9B58AFE3; bits 7-13: the conditions of the
// person's checks 1 to 7 of the cost kinds (check 1 suppressing 2 and 3).
std::int32_t TCalcPodatnik::RodzajeKosztowBity() const {
  // The forms are fetched once and each section kind is read once, then counted with different
  // filters and tests. Without a PIT-11 the result is 0, which matches the single predicates,
  // since none of them is true for an empty list.
  const auto pit11 = FormyPIT11(this);
  if (pit11.empty()) return 0;
  const auto a = Sekcje(pit11, kPrAutor), s = Sekcje(pit11, kSP);
  // For point 6 the DzialOs and CzynSpol sections are tallied together, so a conflict between the
  // two sets bit 12. Points 2, 4 and 8 are taken from DzialOs alone.
  const auto d = Sekcje(pit11, kDzialOs), c = Sekcje(pit11, kCzynSpol);
  const bool p = Policz({&a, &s}, Kazda, Procentowe).Wszystkie();
  const bool f = Policz({&a, &s}, Kazda, Faktyczne).Wszystkie();
  const bool k1 = Policz({&a, &s}, Kazda, Procentowe).Rozne();
  // Row conflicts are examined only when the cost kinds agree, so the user first sees the basic
  // conflict and not its consequences.
  const bool k2 = !k1 && Policz({&a}, Faktyczne, DolnePoz).Rozne();
  const bool k3 = !k1 && Policz({&s}, Faktyczne, DolnePoz).Rozne();
  return (p ? 1 : 0) | (f ? 2 : 0) | (F_A1113B92() ? 4 : 0) |
         (Policz({&a}, Faktyczne, DolnePoz).Wszystkie() ? 8 : 0) |
         (Policz({&a}, Faktyczne, GornePoz).Wszystkie() ? 16 : 0) |
         (Policz({&s}, Faktyczne, DolnePoz).Wszystkie() ? 32 : 0) |
         (Policz({&s}, Faktyczne, GornePoz).Wszystkie() ? 64 : 0) | (k1 ? 1 << 7 : 0) | (k2 ? 1 << 8 : 0) |
         (k3 ? 1 << 9 : 0) | (Policz({&d}, Punkt(2), Procentowe).Rozne() ? 1 << 10 : 0) |
         (Policz({&d}, Punkt(4), Procentowe).Rozne() ? 1 << 11 : 0) |
         (Policz({&d, &c}, Punkt(6), Procentowe).Rozne() ? 1 << 12 : 0) |
         (Policz({&d}, Punkt(8), Procentowe).Rozne() ? 1 << 13 : 0);
}

// Stores the bits in the value pass, so that the check pass and RodzajeKosztow read one field
// instead of scanning the forms again.
void TRodzajeKosztowPIT11::DoCalculate() {
  TPFNumeryczne::DoCalculate();
  if (auto* osoba = GetContextClass<TCalcPodatnik>()) SetValue(osoba->RodzajeKosztowBity());
}

TCalcPodatnik::TRodzajeKosztow TCalcPodatnik::RodzajeKosztow() const {
  // Unpacks the seven lowest bits in the order RodzajeKosztowBity sets them; the conflict bits
  // above them are left to SprawdzRodzajeKosztow. It reads the stored value, so it is only as
  // fresh as the last calculation. A value of 5 sets Procentowe and PonadLimit and leaves the rest
  // false.
  const std::int32_t b = RodzajeKosztowPIT11->GetValue();
  TRodzajeKosztow r;
  r.Procentowe = b & 1;
  r.Faktyczne = b & 2;
  r.PonadLimit = b & 4;
  r.DolnePozPrAutor = b & 8;
  r.GornePozPrAutor = b & 16;
  r.DolnePozSP = b & 32;
  r.GornePozSP = b & 64;
  return r;
}
