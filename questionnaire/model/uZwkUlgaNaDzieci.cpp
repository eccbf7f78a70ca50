// The child relief topic.
//
// Form pass (the item): in joint filing the parents' switches are made
// equal first; then the children take free child blocks of the PIT/O
// annexes of their return in list order (a new PIT/O after six), the refund
// mode goes into the additional-refund section of each return concerned,
// each parent's switches into the person block of the first PIT/O, and each
// parent writes his contributions, his difference and the refund due.

#include "questionnaire/model/uZwkUlgaNaDzieci.h"

#include "engine/FieldVariant.h"
#include "engine/TEnumItem.h"
#include "engine/TFormularz.h"
#include "engine/TPFEnum.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkalaPodatnik.h"
#include "forms/pit36/TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci.h"
#include "forms/pito/TPITO.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkSystem.h"
#include "taxyear/Tq2017_UlgaNaDzieciMalzonkow.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"

#include <algorithm>
#include <stdexcept>

using UPITO::TPITO_DaneIdentyfikacyjneDziecka;
using UPITO::TPITO_OdliczeniePITOsoby;

namespace {

// A missing switch reads as not set, so the filing rules can test answers without checking the
// pointer first.
bool Ustawione(TZezBoolean* b) { return b && b->Value(); }
// The two filings in which one person files alone. rroUndefined is not among them and is neither
// joint nor separate, so it ends up in the final else branches of the code below.
bool Individual(TEnumRodzajRozliczenia r) { return r == rroPodatnika || r == rroOsobySamotnieWychowujacejDziecko; }
// An already empty or missing field is left untouched, so clearing it twice does not assign it
// twice.
void Wyczysc(TZezField* f) {
  if (f && !f->Empty()) f->SetAsVariant(QVariant());
}
// Writes false over true and nothing else. An unanswered switch stays unanswered instead of
// becoming an explicit false, which matters because the DeepNull tests ask IsNull, not Value.
void Falsz(TZezBoolean* b) {
  if (b && b->Value()) b->SetValue(false);
}
// Enabled and result are kept as opposites: a field is either typed in by the user or filled by
// computation. Other code relies on both flags, since ResetWynikowe clears by IsResult while the
// topic's handler clears by Enabled, so they have to change together. The field must not be null.
void Wlacz(TZezField* f, bool pEnabled) {
  f->SetEnabled(pEnabled);
  f->SetIsResult(!pEnabled);
}

using zwk::AneksyPITO;
using zwk::PITOOf;

// A missing return or a missing section gives null, which the lookups below pass on. Callers can
// therefore chain them directly on a return that may not exist.
TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow* ParaZwrotu(TPITSkala* pPIT) {
  auto* s = pPIT ? pPIT->DodatkowyZwrotZTytuluUlgiNaDzieci : nullptr;
  return s ? s->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow : nullptr;
}
// The person's additional-refund block (by person) and the n-th one (1, 2).
TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* ZwrotOsoby(TPITSkala* pPIT, TKogoDane k) {
  auto* p = ParaZwrotu(pPIT);
  return p ? p->DodatkowyZwrotZTytuluUlgiNaDzieciOsoby(k) : nullptr;
}
TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* ZwrotNr(TPITSkala* pPIT, int n) {
  auto* p = ParaZwrotu(pPIT);
  return p ? p->GetDodatkowyZwrotZTytuluUlgiNaDzieci(n) : nullptr;
}
// The choice of refund mode hangs under the difference box of the n-th person block, so each of
// the three links is tested before going deeper.
TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci* WyborZwrotu(TPITSkala* pPIT, int n) {
  auto* b = ZwrotNr(pPIT, n);
  auto* r = b ? b->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod : nullptr;
  return r ? r->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci : nullptr;
}

// The eight contribution boxes of a block, in the order of the answers.
std::array<TPoleFormularza*, 8> PolaSkladek(TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* b) {
  auto* s = b ? b->PIT36PIT37_SkladNaUbezpSpoleczIZdrow : nullptr;
  if (!s) return {};
  return {s->PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37, s->PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L,
          s->PIT36PIT37_ppSkladNaUbezpSpoleczPIT28,      s->PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37,
          s->PIT36PIT37_ppSkladNaUbezpZdrowPIT36L,       s->PIT36PIT37_ppSkladNaUbezpZdrowPIT28,
          s->PIT36PIT37_ppSkladNaUbezpZdrowPIT16A,       s->PIT36PIT37_ppSkladNaUbezpZdrowPIT19A};
}

// The answer follows the box without writing it.
void Bind(TZezField* f, TPoleFormularza* pBox) {
  // Without a box the field keeps whatever binding it had.
  if (pBox) f->BindCalcField(pBox);
}

// A set answer of a group written to its option, the choice emptied when
// none is set; every answer then bound to its option.
void ZapiszWybor(TPFEnum* pChoice, const std::vector<std::pair<TZezBoolean*, TEnumItem*>>& pOpcje) {
  if (!pChoice) return;
  bool any = false;
  // The first set answer that has an option wins and the loop stops, so at most one option is
  // written. With answers false, true, true the second option is written and the third ignored. A
  // set answer whose option is missing does not count, and the choice may then be emptied.
  for (const auto& [answer, option] : pOpcje) {
    if (answer->Value() && option) {
      answer->UpdateField(option, true, false);
      any = true;
      break;
    }
  }
  if (!any) pChoice->SetEmpty(true);
  // Binding comes after the writing, so the answers start to follow the choice in its new state,
  // including the answers that lost or were not set.
  for (const auto& [answer, option] : pOpcje) Bind(answer, option);
}

// The person's return holds the box as its own (the section's refund due
// belongs to the return's owner).
bool NaleziDo(TPITSkala* pPIT, TKogoDane k) {
  // The owner is asked through the IKogoDane interface. When there is no return, or the return
  // does not offer that interface, the owner cannot be told and the answer is true.
  auto* kogo = pPIT ? dynamic_cast<IKogoDane*>(static_cast<TFormNode*>(pPIT)) : nullptr;
  return !kogo || kogo->GetKogoDane() == k;
}

}  // namespace

// --- one parent's claim for one child ---------------------------------------------------------------

void TUlgaNaDzieciDzieckoPodatnikInfo::CreateChilds() {
  TSubNode::CreateChilds();
  OdliczenieCalyRok = Make<TZezBoolean>(this, QStringLiteral("FOdliczenieCalyRok: TZezBoolean"));
  // Slots run from 0 to 11 but the identifiers from 1 to 12: slot 0 becomes FOdliczenieMiesiac[1]
  // and slot 11 FOdliczenieMiesiac[12], matching the numbering of GetOdliczenieMiesiac.
  for (int m = 0; m < 12; ++m) {
    OdliczenieMiesiac[static_cast<std::size_t>(m)] =
        Make<TZezBoolean>(this, QStringLiteral("FOdliczenieMiesiac[%1]: TZezBoolean").arg(m + 1));
  }
  PrzyslugujacaKwota = Make<TZezCurrency>(this, QStringLiteral("FPrzyslugujacaKwota: TZezCurrency"));
  ppPrzyslugujacaKwota = Make<TZezCurrency>(this, QStringLiteral("FppPrzyslugujacaKwota: TZezCurrency"));
}

// Months are counted from 1 here, so 12 reads slot 11. Numbers such as 0 or 13 give a null
// interface instead of reading outside the array.
TIntf<IZezBoolean> TUlgaNaDzieciDzieckoPodatnikInfo::GetOdliczenieMiesiac(int pIndex) {
  if (pIndex < 1 || pIndex > 12) return nullptr;
  return TIntf<IZezBoolean>(OdliczenieMiesiac[static_cast<std::size_t>(pIndex - 1)]);
}

TUlgaNaDzieciDziecko* TUlgaNaDzieciDzieckoPodatnikInfo::Dziecko() const {
  return dynamic_cast<TUlgaNaDzieciDziecko*>(Parent());
}

// Climbs from the claim to the child, its collection and the topic, then takes the parent whose
// person equals FKogo. A break in that chain gives null, so callers test the result. When it is
// not null, its Ulga() is not null either, because the path led through the topic.
TUlgaNaDzieciPodatnik* TUlgaNaDzieciDzieckoPodatnikInfo::Rodzic() const {
  TUlgaNaDzieciDziecko* d = Dziecko();
  TUlgaNaDzieciDzieckoCol* col = d ? d->Col() : nullptr;
  TUlgaNaDzieci* ulga = col ? col->Ulga() : nullptr;
  return ulga ? ulga->Czesc(FKogo) : nullptr;
}

// Looks at the period switches alone: the whole year or one of the twelve months. Amounts do not
// count here; the entitlement check weighs them separately.
bool TUlgaNaDzieciDzieckoPodatnikInfo::ZaznaczonoJedenZPrzelacznikow() {
  if (OdliczenieCalyRok->Value()) return true;
  for (TZezBoolean* m : OdliczenieMiesiac) {
    if (m->Value()) return true;
  }
  return false;
}

// Works from both sides: the taxpayer's claim gets the spouse's and the reverse, by comparing this
// object with the child's first claim.
TUlgaNaDzieciDzieckoPodatnikInfo* TUlgaNaDzieciDzieckoPodatnikInfo::MalzonekInfo() const {
  TUlgaNaDzieciDziecko* d = Dziecko();
  if (!d) return nullptr;
  return d->Podatnik == this ? d->Malzonek : d->Podatnik;
}

// The amount due normally counts as a computed value and does not make the claim non-null. In
// separate filing by a parent who computes alone it is that parent's own input, so it does count.
// With the other answers null and an amount of 500 the result is false in that case and true in
// the others.
bool TUlgaNaDzieciDzieckoPodatnikInfo::DeepNull() {
  bool pusty = OdliczenieCalyRok->IsNull() && ppPrzyslugujacaKwota->IsNull();
  for (TZezBoolean* m : OdliczenieMiesiac) pusty = pusty && m->IsNull();
  TUlgaNaDzieciPodatnik* rodzic = Rodzic();
  if (pusty && rodzic && rodzic->Ulga()->Rodzaj() == rroMalzonkowOsobno && rodzic->SposobObliczaniaSamodzielnie->Value()) {
    return PrzyslugujacaKwota->Empty();
  }
  return pusty;
}

// The guard makes this method return at once when its own corrections notify it again. It is
// released before the base call, so the change goes up only after the switches agree with each
// other.
void TUlgaNaDzieciDzieckoPodatnikInfo::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  if (ChangeNotificationProcessing()) return;
  TRootNode* root = GetZeznawik();
  if (!(root && root->InNodeUpdating())) {
    zwk::TProcessingGuard guard(this);
    auto* b = dynamic_cast<TZezBoolean*>(Node);
    // The whole year and single months exclude each other in both directions. Ticking the year
    // clears the twelve months; ticking March clears the year but leaves the other months as they
    // are.
    if (Node == OdliczenieCalyRok && OdliczenieCalyRok->Value()) {
      for (TZezBoolean* m : OdliczenieMiesiac) Falsz(m);
    } else if (b && b != OdliczenieCalyRok && b->Value()) {
      Falsz(OdliczenieCalyRok);
    }
    // In separate filing a claim left with no ticked period loses its amount, unless the parent
    // computes alone and so owns that amount.
    TUlgaNaDzieciPodatnik* rodzic = Rodzic();
    if (b && rodzic && rodzic->Ulga()->Rodzaj() == rroMalzonkowOsobno && !ZaznaczonoJedenZPrzelacznikow() &&
        !rodzic->SposobObliczaniaSamodzielnie->Value()) {
      Wyczysc(PrzyslugujacaKwota);
    }
  }
  TSubNode::ChangeNotification(Sender, Node, Accept);
}

// Writes the periods first and then decides for each of the two amounts whether the answer is the
// source or the form box is. A claim without a parent writes its periods and leaves the amounts
// alone.
void TUlgaNaDzieciDzieckoPodatnikInfo::Zapisz(TPITO_OdliczeniePITOsoby* pKolumna) {
  if (!pKolumna) return;
  zwk::Zapisz(OdliczenieCalyRok, pKolumna->PITO_OdliczenieCalyRok);
  for (int m = 1; m <= 12; ++m) {
    zwk::Zapisz(OdliczenieMiesiac[static_cast<std::size_t>(m - 1)], pKolumna->PITO_OdliczenieMiesiacami->GetMiesiac(m));
  }
  TUlgaNaDzieciPodatnik* rodzic = Rodzic();
  if (!rodzic) return;
  TUlgaNaDzieci* ulga = rodzic->Ulga();
  const TEnumRodzajRozliczenia r = ulga->Rodzaj();
  auto* kwota = pKolumna->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci;
  // The answer overrides the box only when three conditions meet: the parent computes alone, the
  // box is not a result and the answer is open for input. Otherwise the answer is bound and shows
  // what the form computes.
  if (rodzic->SposobObliczaniaSamodzielnie->Value() && !kwota->IsResultField() && PrzyslugujacaKwota->Enabled()) {
    zwk::Zapisz(PrzyslugujacaKwota, kwota);
  } else {
    Bind(PrzyslugujacaKwota, kwota);
  }
  TPoleFormularza* pp = kwota->PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci;
  // The auxiliary amount is the user's in joint filing unless the month mode is on. In separate
  // filing with both parents entitled it just follows the box. In the remaining cases it is
  // written when the parent neither computes alone nor uses the full computation and the box is
  // not a result, which includes the month mode of a person filing alone.
  bool zapisz = false;
  if (r == rroMalzonkowRazem) {
    zapisz = !rodzic->SposobObliczaniaPrzezProgramMiesiace->Value();
  } else if (r == rroMalzonkowOsobno && ulga->Podatnik->PrzyslugujeOdliczenieNaDzieci() &&
             ulga->Malzonek->PrzyslugujeOdliczenieNaDzieci()) {
    zapisz = false;
  } else {
    zapisz = !rodzic->SposobObliczaniaPrzezProgram->Value() && !rodzic->SposobObliczaniaSamodzielnie->Value() &&
             !pp->IsResultField();
  }
  if (zapisz) {
    zwk::Zapisz(ppPrzyslugujacaKwota, pp);
  } else {
    Bind(ppPrzyslugujacaKwota, pp);
  }
}

// Reads both amounts whatever the mode is, unlike Zapisz, which has to choose between writing and
// binding.
void TUlgaNaDzieciDzieckoPodatnikInfo::Czytaj(TPITO_OdliczeniePITOsoby* pKolumna) {
  if (!pKolumna) return;
  zwk::Czytaj(OdliczenieCalyRok, pKolumna->PITO_OdliczenieCalyRok);
  for (int m = 1; m <= 12; ++m) {
    zwk::Czytaj(OdliczenieMiesiac[static_cast<std::size_t>(m - 1)], pKolumna->PITO_OdliczenieMiesiacami->GetMiesiac(m));
  }
  zwk::Czytaj(PrzyslugujacaKwota, pKolumna->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci);
  zwk::Czytaj(ppPrzyslugujacaKwota, pKolumna->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci->PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci);
}

void TUlgaNaDzieciDzieckoPodatnikInfo::Odswiez() {
  OdliczenieCalyRok->Update(nullptr, true);

  for (TZezBoolean* m : OdliczenieMiesiac) m->Update(nullptr, true);
  PrzyslugujacaKwota->Update(nullptr, true);
  ppPrzyslugujacaKwota->Update(nullptr, true);
}

// --- one child ---------------------------------------------------------------------------------------

void TUlgaNaDzieciDziecko::CreateChilds() {
  TSubNode::CreateChilds();
  Pesel = Make<TZezText>(this, QStringLiteral("FPesel: TZezText"));
  Imie = Make<TZezText>(this, QStringLiteral("FImie: TZezText"));
  Nazwisko = Make<TZezText>(this, QStringLiteral("FNazwisko: TZezText"));
  DataUrodzenia = Make<TZezDate>(this, QStringLiteral("FDataUrodzenia: TZezDate"));
  Podatnik = Make<TUlgaNaDzieciDzieckoPodatnikInfo>(this, QStringLiteral("FPodatnik.TUlgaNaDzieciDzieckoPodatnikInfo"));
  // Rodzic() finds the parent through the person set here, so both claims get theirs as soon as
  // they are made.
  Podatnik->SetKogo(kdPod);
  Malzonek = Make<TUlgaNaDzieciDzieckoPodatnikInfo>(this, QStringLiteral("FMalzonek.TUlgaNaDzieciDzieckoPodatnikInfo"));
  Malzonek->SetKogo(kdMal);
  Imie->SetInitialized(true);
}

TUlgaNaDzieciDzieckoCol* TUlgaNaDzieciDziecko::Col() const { return dynamic_cast<TUlgaNaDzieciDzieckoCol*>(Parent()); }

// Asks Empty, while IdentyfikacjaNull below asks IsNull. The automatic naming relies on this test
// and the matching against form blocks on the other, so the two should not be merged.
bool TUlgaNaDzieciDziecko::BezIdentyfikacji() const {
  for (TZezField* f : Identyfikacja()) {
    if (!f->Empty()) return false;
  }
  return true;
}

bool TUlgaNaDzieciDziecko::IdentyfikacjaNull() const {
  for (TZezField* f : Identyfikacja()) {
    if (!f->IsNull()) return false;
  }
  return true;
}

// Anything that is not the taxpayer, a null pointer included, selects the spouse's claim.
TUlgaNaDzieciDzieckoPodatnikInfo* TUlgaNaDzieciDziecko::PodatnikInfoOf(const TUlgaNaDzieciPodatnik* pPodatnik) const {
  return pPodatnik && pPodatnik->KogoDane() == kdPod ? Podatnik : Malzonek;
}

// A child nobody claims counts as the taxpayer's, so that it is still written to a return. With
// both claims null the answer is true for kdPod and false for kdMal; with only the spouse's claim
// filled it is the reverse; with both filled it is true for both.
bool TUlgaNaDzieciDziecko::IstniejaDanePodatnika_(TKogoDane pKD) {
  if (pKD == kdPod) return !Podatnik->DeepNull() || Malzonek->DeepNull();
  return !Malzonek->DeepNull();
}

void TUlgaNaDzieciDziecko::ZapiszIdentyfikacje(TPITO_DaneIdentyfikacyjneDziecka* pBlok) {
  zwk::Zapisz(Pesel, pBlok->PITO_PESELDziecka);
  zwk::Zapisz(Imie, pBlok->PITO_ImieDziecka);
  zwk::Zapisz(Nazwisko, pBlok->PITO_NazwiskoDziecka);
  zwk::Zapisz(DataUrodzenia, pBlok->PITO_DataUrDziecka);
}

void TUlgaNaDzieciDziecko::CzytajIdentyfikacje(TPITO_DaneIdentyfikacyjneDziecka* pBlok) {
  zwk::Czytaj(Pesel, pBlok->PITO_PESELDziecka);
  zwk::Czytaj(Imie, pBlok->PITO_ImieDziecka);
  zwk::Czytaj(Nazwisko, pBlok->PITO_NazwiskoDziecka);
  zwk::Czytaj(DataUrodzenia, pBlok->PITO_DataUrDziecka);
}

// The four identification values must all agree, compared as text because the answers and the
// boxes are different field types. A child with nothing entered matches no block; otherwise it
// would absorb a block whose four boxes are blank as well.
bool TUlgaNaDzieciDziecko::TaSamaIdentyfikacja(TPITO_DaneIdentyfikacyjneDziecka* pBlok) {
  if (IdentyfikacjaNull()) return false;
  const std::array<TPoleFormularza*, 4> pola = {pBlok->PITO_PESELDziecka, pBlok->PITO_ImieDziecka,
                                                pBlok->PITO_NazwiskoDziecka, pBlok->PITO_DataUrDziecka};
  const auto odp = Identyfikacja();
  for (int i = 0; i < 4; ++i) {
    if (VariantToText(odp[static_cast<std::size_t>(i)]->AsVariant()) != VariantToText(pola[static_cast<std::size_t>(i)]->GetAsVariant())) {
      return false;
    }
  }
  return true;
}

void TUlgaNaDzieciDziecko::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  if (ChangeNotificationProcessing()) return;
  TRootNode* root = GetZeznawik();
  if (root && root->InNodeUpdating()) {
    TSubNode::ChangeNotification(Sender, Node, Accept);
    return;
  }
  TUlgaNaDzieciDzieckoCol* col = Col();
  TUlgaNaDzieci* ulga = col ? col->Ulga() : nullptr;
  {
    zwk::TProcessingGuard guard(this);
    // In separate filing the auxiliary amount of the parent who is not claiming is dropped. A sole
    // tick by the taxpayer is tested first, then a change of the taxpayer's amount, then the
    // mirror cases for the spouse. With both parents ticked, a change of the spouse's amount
    // clears the taxpayer's auxiliary amount, while a change of a month clears neither.
    if (ulga && ulga->Rodzaj() == rroMalzonkowOsobno) {
      const bool pod = Podatnik->ZaznaczonoJedenZPrzelacznikow();
      const bool mal = Malzonek->ZaznaczonoJedenZPrzelacznikow();
      if (pod && !mal) {
        Malzonek->ppPrzyslugujacaKwota->Clear();
      } else if (Node == Podatnik->PrzyslugujacaKwota) {
        Malzonek->ppPrzyslugujacaKwota->Clear();
      } else if ((mal && !pod) || Node == Malzonek->PrzyslugujacaKwota) {
        Podatnik->ppPrzyslugujacaKwota->Clear();
      }
    }
  }
  // A child whose four identification answers are all empty is handed to the collection, which
  // gives it a numbered name.
  if (BezIdentyfikacji()) {
    if (col) col->NadajNazwy();
    return;
  }
  // Once a surname, a PESEL or a birth date is known, the automatic first name gives way. Clearing
  // it calls this method again for Imie, which is not among the three fields tested here, so that
  // second call goes on to the base class. The test ignores case, so a typed name containing the
  // word is treated like an automatic one.
  if ((Node == Nazwisko || Node == Pesel || Node == DataUrodzenia) &&
      zwk::Tekst(Imie->AsVariant()).contains(QStringLiteral("dziecko"), Qt::CaseInsensitive)) {
    if (!Nazwisko->Empty() || !Pesel->Empty() || !DataUrodzenia->Empty()) {
      // Clearing the automatic name is the change passed up.
      Imie->SetAsVariant(QVariant());
      return;
    }
  }
  TSubNode::ChangeNotification(Sender, Node, Accept);
}

// An automatic name that is still there is reported only when the set asks for a check of all
// errors. The test is the same case-insensitive one as in ChangeNotification.
void TUlgaNaDzieciDziecko::CheckErrors() {
  TSubNode::CheckErrors();
  THZestaw* holder = GetHolder();
  TIntf<IDataTransferSet> set = holder ? holder->Zestaw() : nullptr;
  if (set && set->GetCheckAllErrors() &&
      zwk::Tekst(Imie->AsVariant()).contains(QStringLiteral("dziecko"), Qt::CaseInsensitive)) {
    Imie->UserMessageCls()->Add(QStringLiteral("Wartość pola została określona przez program, wprowadź poprawne imię "
                                               "dziecka lub podaj tylko jego numer PESEL."),
                                err_Mid);
  }
}

// --- the children ------------------------------------------------------------------------------------

TUlgaNaDzieci* TUlgaNaDzieciDzieckoCol::Ulga() const { return dynamic_cast<TUlgaNaDzieci*>(Parent()); }

// The interface is empty when no item results from the vetoable add, so callers have to test it,
// as Reconstruct does.
TIntf<IUlgaNaDzieciDziecko> TUlgaNaDzieciDzieckoCol::AddDziecko() {
  TZezNode* item = AddItemVetoable([this]() -> TZezNode* {
    return TSysInterfaced::Make<TUlgaNaDzieciDziecko>(this, QStringLiteral("TUlgaNaDzieciDziecko"));
  });
  return TIntf<IUlgaNaDzieciDziecko>(dynamic_cast<TUlgaNaDzieciDziecko*>(item));
}

// Adds the children as one change. FAddMultiple holds back naming and notification while the loop
// runs, and the local TPo ends the batch on every way out, an exception included. Adding three
// children thus gives one round of naming and one notification. A count of zero or less returns
// before the batch starts, without notifying.
std::vector<TIntf<IUlgaNaDzieciDziecko>> TUlgaNaDzieciDzieckoCol::AddDzieci(int pCount) {
  std::vector<TIntf<IUlgaNaDzieciDziecko>> out;
  if (pCount <= 0) return out;
  struct TPo {
    TUlgaNaDzieciDzieckoCol* c;
    ~TPo() {
      // The flag has to fall before the notification is sent, because ChangeNotification drops
      // everything while it is set.
      c->FAddMultiple = false;
      bool accept = true;
      c->ChangeNotification(c, c, accept);
    }
  };
  FAddMultiple = true;
  TPo po{this};
  for (int i = 0; i < pCount; ++i) {
    zwk::TProcessingGuard guard(this);
    TZezNode* item = AddItem([this]() -> TZezNode* {
      return TSysInterfaced::Make<TUlgaNaDzieciDziecko>(this, QStringLiteral("TUlgaNaDzieciDziecko"));
    });
    if (auto* d = dynamic_cast<TUlgaNaDzieciDziecko*>(item)) out.emplace_back(d);
  }
  return out;
}

// Names follow the position: index 0 is "dziecko 1". When the first of three automatically named
// children is deleted, the former "dziecko 2" becomes "dziecko 1". A child with a PESEL but no
// first name keeps its empty name, because it can already be identified.
void TUlgaNaDzieciDzieckoCol::NadajNazwy() {
  for (int i = ItemCount() - 1; i >= 0; --i) {
    TUlgaNaDzieciDziecko* d = Item(i);
    // This search is case-sensitive, unlike those in the child itself, so a name typed with a
    // capital D is not renumbered.
    if (d->BezIdentyfikacji() || zwk::Tekst(d->Imie->AsVariant()).contains(QStringLiteral("dziecko"))) {
      const QString nazwa = QStringLiteral("dziecko %1").arg(i + 1);
      if (zwk::Tekst(d->Imie->AsVariant()) == nazwa) continue;
      // The guard on the child makes its ChangeNotification ignore the name being set here;
      // otherwise every renumbering would run the child's reaction to an edited name.
      zwk::TProcessingGuard guard(d);
      d->Imie->SetAsVariant(nazwa);
    }
  }
}

// Asks for a real claim by that parent. The variant with the trailing underscore also counts
// unclaimed children as the taxpayer's, so for kdPod the two can differ: one child with no claims
// gives false here and true there.
bool TUlgaNaDzieciDzieckoCol::IstniejaDanePodatnika(TKogoDane pKD) {
  for (int i = 0; i < ItemCount(); ++i) {
    if (!(pKD == kdMal ? Item(i)->Malzonek : Item(i)->Podatnik)->DeepNull()) return true;
  }
  return false;
}

bool TUlgaNaDzieciDzieckoCol::IstniejaDanePodatnika_(TKogoDane pKD) {
  for (int i = 0; i < ItemCount(); ++i) {
    if (Item(i)->IstniejaDanePodatnika_(pKD)) return true;
  }
  return false;
}

// A filled auxiliary amount of the spouse is the one thing among the children that forces separate
// filing. For the taxpayer the answer is false without looking.
bool TUlgaNaDzieciDzieckoCol::IstniejaDaneOsobyWarunkujaceOsobneRozliczenieMalzonkow(TKogoDane pKogo) {
  if (pKogo != kdMal) return false;
  for (int i = 0; i < ItemCount(); ++i) {
    if (!Item(i)->Malzonek->ppPrzyslugujacaKwota->Empty()) return true;
  }
  return false;
}

// Wider than the test above: here any claim data of the spouse counts. The amounts are tested on
// their own because DeepNull passes over PrzyslugujacaKwota outside separate filing with own
// computation.
bool TUlgaNaDzieciDzieckoCol::IstniejaDaneWarunkujaceRozliczenieZMalzonkiem() {
  for (int i = 0; i < ItemCount(); ++i) {
    TUlgaNaDzieciDzieckoPodatnikInfo* m = Item(i)->Malzonek;
    if (!m->DeepNull() || !m->PrzyslugujacaKwota->Empty() || !m->ppPrzyslugujacaKwota->Empty()) return true;
  }
  return false;
}

void TUlgaNaDzieciDzieckoCol::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  if (ChangeNotificationProcessing()) return;
  TRootNode* root = GetZeznawik();
  if (!FAddMultiple && !(root && root->InNodeUpdating())) {
    auto* d = dynamic_cast<TUlgaNaDzieciDziecko*>(Sender);
    // Renumbering is needed when the collection itself has changed or when the reporting child has
    // no first name. Other edits of a child cannot disturb the numbering.
    if (Sender == this || Node == this || (d && d->Imie->Empty())) {
      zwk::TProcessingGuard guard(this);
      NadajNazwy();
    }
  }
  if (FAddMultiple) return;
  TZezCollection::ChangeNotification(Sender, Node, Accept);
}

void TUlgaNaDzieciDzieckoCol::ItemDeleted() {
  // Items that go while the collection is not active cause neither renumbering nor a notification.
  if (State() != osActive) return;
  {
    zwk::TProcessingGuard guard(this);
    NadajNazwy();
  }
  // Sent after the guard is gone, since a guarded collection would drop it, and after the
  // renaming, so that listeners see the final numbers.
  bool accept = true;
  ChangeNotification(this, this, accept);
}

void TUlgaNaDzieciDzieckoCol::Update() {
  TZezCollection::Update();
  TUlgaNaDzieci* ulga = Ulga();
  const bool osobno = ulga && ulga->Rodzaj() == rroMalzonkowOsobno;
  for (int i = 0; i < ItemCount(); ++i) {
    TUlgaNaDzieciDziecko* d = Item(i);
    d->Update();
    for (TZezField* f : d->Identyfikacja()) f->Update(nullptr, true);
    for (TUlgaNaDzieciDzieckoPodatnikInfo* info : {d->Podatnik, d->Malzonek}) {
      info->Odswiez();
      // In separate filing the amount is open to the parent who computes alone and is a result for
      // the other, decided parent by parent. Other filings are not touched here.
      if (osobno && info->Rodzic()) Wlacz(info->PrzyslugujacaKwota, info->Rodzic()->SposobObliczaniaSamodzielnie->Value());
    }
  }
}

namespace {

// The first free child block (four identification boxes empty) of the
// return's PIT/O annexes in list order; a new annex when all are taken. A
// block given to a child earlier in the same pass (pZajete) is not free,
// even when that child has no identification of its own: its claims would
// otherwise be overwritten by the next child's.
TPITO_DaneIdentyfikacyjneDziecka* WolnyBlok(THolder* pReturn, std::vector<TPITO_DaneIdentyfikacyjneDziecka*>& pZajete) {
  // Counts the annexes passed. When none has a free block it equals their number, which is the
  // zero-based index of the next annex: after two full ones i is 2 and the third is created.
  int i = 0;
  TPITO_DaneIdentyfikacyjneDziecka* wolny = nullptr;
  for (TPITO* p : AneksyPITO(pReturn)) {
    ++i;
    for (TPITO_DaneIdentyfikacyjneDziecka* b : p->PITO_DaneIdentyfikacyjneDziecka) {
      if (b && b->PITO_PESELDziecka->Empty() && b->PITO_ImieDziecka->Empty() && b->PITO_NazwiskoDziecka->Empty() &&
          b->PITO_DataUrDziecka->Empty() && std::find(pZajete.begin(), pZajete.end(), b) == pZajete.end()) {
        wolny = b;
        break;
      }
    }
    if (wolny) break;
  }
  if (!wolny) {
    TPITO* nowy = PITOOf(pReturn ? pReturn->FHolder<THPITO>(kdUndef, true, i, rp_Default) : nullptr);
    wolny = nowy ? nowy->PITO_DaneIdentyfikacyjneDziecka[0] : nullptr;
  }
  // Recorded at once, because the next child may ask before this block holds any identification
  // text.
  if (wolny) pZajete.push_back(wolny);
  return wolny;
}

}  // namespace

// Works in two passes. The first fills the taxpayer's return, which in joint filing also takes the
// spouse's claims in her column of the same block. The second runs in separate filing only and
// fills the spouse's return. A child claimed by both parents filing separately is written twice,
// once into each return.
void TUlgaNaDzieciDzieckoCol::UpdateForms() {
  TZezCollection::UpdateForms();
  TUlgaNaDzieci* ulga = Ulga();
  THZestaw* holder = GetHolder();
  if (!ulga || !holder) return;
  const TEnumRodzajRozliczenia r = ulga->Rodzaj();
  const bool osobno = r == rroMalzonkowOsobno;
  THolder* pod = nullptr;
  std::vector<TPITO_DaneIdentyfikacyjneDziecka*> zajete;
  for (int i = 0; i < ItemCount(); ++i) {
    TUlgaNaDzieciDziecko* d = Item(i);
    // In separate filing a child claimed by the spouse alone is left to the second pass. An
    // unclaimed child stays here, because it counts as the taxpayer's.
    if (osobno && !d->IstniejaDanePodatnika_(kdPod) && d->IstniejaDanePodatnika_(kdMal)) continue;
    // The return is created with the first child that needs it, so if every child is left to the
    // spouse, this pass creates no return for the taxpayer.
    if (!pod) pod = ulga->Zeznanie(kdPod, true);
    TPITO_DaneIdentyfikacyjneDziecka* b = WolnyBlok(pod, zajete);
    if (!b) break;
    d->ZapiszIdentyfikacje(b);
    d->Podatnik->Zapisz(b->GetOdliczeniePIT(kdPod));
    if (r == rroMalzonkowRazem) d->Malzonek->Zapisz(b->GetOdliczeniePIT(kdMal));
  }
  if (!osobno) return;
  THolder* mal = nullptr;
  for (int i = 0; i < ItemCount(); ++i) {
    TUlgaNaDzieciDziecko* d = Item(i);
    if (!d->IstniejaDanePodatnika_(kdMal)) continue;
    if (!mal) mal = ulga->Zeznanie(kdMal, true);
    TPITO_DaneIdentyfikacyjneDziecka* b = WolnyBlok(mal, zajete);
    if (!b) break;
    d->ZapiszIdentyfikacje(b);
    // On her own return the spouse is the filer, so her claim goes into column 1 and not into the
    // spouse's column used in joint filing. Reconstruct reads it back from the same column.
    d->Malzonek->Zapisz(b->GetOdliczeniePIT(1));
  }
}

// Rebuilds the children from the annexes of each return. A child found on both parents' annexes
// becomes one item: the first block creates it and fills one claim, the second is matched by its
// identification and fills the other.
void TUlgaNaDzieciDzieckoCol::Reconstruct() {
  THZestaw* holder = GetHolder();
  TUlgaNaDzieci* ulga = Ulga();
  if (!holder || !ulga) return;
  const bool razem = ulga->Rodzaj() == rroMalzonkowRazem;
  for (THolder* ret : zwk::ZeznaniaSkala(holder)) {
    auto* kogo = dynamic_cast<IKogoDane*>(static_cast<TFormNode*>(zwk::PITSkalaOf(ret)));
    const bool malzonka = kogo && kogo->GetKogoDane() == kdMal;
    for (TPITO* p : AneksyPITO(ret)) {
      for (TPITO_DaneIdentyfikacyjneDziecka* b : p->PITO_DaneIdentyfikacyjneDziecka) {
        if (!b || b->DeepNull()) continue;
        TUlgaNaDzieciDziecko* d = nullptr;
        // Only blocks that carry a child's data are matched. A block with claims but no
        // identification becomes a child of its own, since nothing shows that two such blocks
        // concern the same one.
        if (b->PodanoDaneDziecka()) {
          for (int i = 0; !d && i < ItemCount(); ++i) {
            if (Item(i)->TaSamaIdentyfikacja(b)) d = Item(i);
          }
        }
        if (!d) {
          d = dynamic_cast<TUlgaNaDzieciDziecko*>(AddDziecko().get());
          if (!d) continue;
          d->CzytajIdentyfikacje(b);
        }
        // The owner of the return decides where the claim goes. A return of the spouse feeds her
        // claim from column 1; any other feeds the taxpayer's and, in joint filing, the spouse's
        // from her column.
        if (malzonka) {
          d->Malzonek->Czytaj(b->GetOdliczeniePIT(1));
        } else {
          d->Podatnik->Czytaj(b->GetOdliczeniePIT(kdPod));
          if (razem) d->Malzonek->Czytaj(b->GetOdliczeniePIT(kdMal));
        }
      }
    }
  }
}

// --- one parent --------------------------------------------------------------------------------------

TUlgaNaDzieciPodatnik::TUlgaNaDzieciPodatnik(TSysNode* pParent, const QString& pTextId, bool pPodatnikOnForm)
    : TSubNode(pParent, pTextId), FKogoDane(pPodatnikOnForm ? kdPod : kdMal), FPodatnikOnForm(pPodatnikOnForm) {}

void TUlgaNaDzieciPodatnik::CreateChilds() {
  TSubNode::CreateChilds();
  auto b = [this](const char* id) { return Make<TZezBoolean>(this, QString::fromLatin1(id)); };
  auto c = [this](const char* id) { return Make<TZezCurrency>(this, QString::fromLatin1(id)); };
  SposobObliczaniaSamodzielnie = b("");
  SposobObliczaniaPrzezProgramMiesiace = b("");
  SposobObliczaniaPrzezProgram = b("");
  DochodMalzonkowWZwiazkuPrzezCalyRok = b("FDochodMalzonkowWZwiazkuPrzezCalyRok: TZezBoolean");
  DochodOsSamotnieWychowujacejDziecko = b("FDochodOsSamotnieWychowujacejDziecko: TZezBoolean");
  DochodOsNiePozostajacejWZwiazku = b("FDochodOsNiePozostajacejWZwiazku: TZezBoolean");
  PIT36PIT37_SkladNaUbezpSpoleczIZdrow = c("FPIT36PIT37_SkladNaUbezpSpoleczIZdrow: TZezCurrency");
  PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowTak = b("");
  PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowNie = b("");
  PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37 = c("FPIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37: TZezCurrency");
  PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L = c("FPIT36PIT37_ppSkladNaUbezpSpoleczPIT36L: TZezCurrency");
  PIT36PIT37_ppSkladNaUbezpSpoleczPIT28 = c("FPIT36PIT37_ppSkladNaUbezpSpoleczPIT28: TZezCurrency");
  PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37 = c("FPIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37: TZezCurrency");
  PIT36PIT37_ppSkladNaUbezpZdrowPIT36L = c("FPIT36PIT37_ppSkladNaUbezpZdrowPIT36L: TZezCurrency");
  PIT36PIT37_ppSkladNaUbezpZdrowPIT28 = c("FPIT36PIT37_ppSkladNaUbezpZdrowPIT28: TZezCurrency");
  PIT36PIT37_ppSkladNaUbezpZdrowPIT16A = c("FPIT36PIT37_ppSkladNaUbezpZdrowPIT16A: TZezCurrency");
  PIT36PIT37_ppSkladNaUbezpZdrowPIT19A = c("FPIT36PIT37_ppSkladNaUbezpZdrowPIT19A: TZezCurrency");
  PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod = c("FPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod: TZezCurrency");
  PIT36PIT37_PrzyslugKwRoznicy = c("FPIT36PIT37_PrzyslugKwRoznicy: TZezCurrency");
  PIT36PIT37_ppPrzyslugKwRoznicy = c("FPIT36PIT37_ppPrzyslugKwRoznicy: TZezCurrency");
  TRootNode* root = GetZeznawik();
  // "Tak" is preset for a questionnaire being filled in. During reconstruction the default is left
  // out, so that it does not stand in for an answer the form does not give.
  if (!(root && root->Reconstruction())) PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowTak->SetDefaultValue(QVariant(true));
}

// Entry i belongs to box i of PolaSkladek. Moving an entry here requires the same move there, or
// contributions would be written to and read from the wrong boxes.
std::array<TZezCurrency*, 8> TUlgaNaDzieciPodatnik::Skladki() const {
  return {PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37, PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L,
          PIT36PIT37_ppSkladNaUbezpSpoleczPIT28,      PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37,
          PIT36PIT37_ppSkladNaUbezpZdrowPIT36L,       PIT36PIT37_ppSkladNaUbezpZdrowPIT28,
          PIT36PIT37_ppSkladNaUbezpZdrowPIT16A,       PIT36PIT37_ppSkladNaUbezpZdrowPIT19A};
}

TUlgaNaDzieci* TUlgaNaDzieciPodatnik::Ulga() const { return dynamic_cast<TUlgaNaDzieci*>(Parent()); }

// Resolved through the topic on each call, so it is null only while this parent has no topic above
// it or the topic has no such part.
TUlgaNaDzieciPodatnik* TUlgaNaDzieciPodatnik::Malzonek() const {
  TUlgaNaDzieci* u = Ulga();
  return u ? u->Czesc(zwk::Drugi(FKogoDane)) : nullptr;
}

// The check is built afresh for each call and walks the children again; nothing is cached, so the
// result follows the current answers even in the middle of a change.
bool TUlgaNaDzieciPodatnik::PrzyslugujeOdliczenieNaDzieci() {
  TUlgaNaDzieci* u = Ulga();
  if (!u) return false;
  TSprawdzCzyUlgaNaDzieciPrzyslugujePodatnikowi check(u->Rodzaj(), u);
  return check.PrzyslugujeUlgaNaDzieci(this);
}

// The Tak and Nie answers and the difference are not examined: a parent with nothing but these
// still counts as null. The preset "Tak" therefore does not make a parent look filled in.
bool TUlgaNaDzieciPodatnik::DeepNull() {
  for (TZezField* f : std::initializer_list<TZezField*>{
           SposobObliczaniaSamodzielnie, SposobObliczaniaPrzezProgramMiesiace, SposobObliczaniaPrzezProgram,
           DochodMalzonkowWZwiazkuPrzezCalyRok, DochodOsSamotnieWychowujacejDziecko, DochodOsNiePozostajacejWZwiazku,
           PIT36PIT37_SkladNaUbezpSpoleczIZdrow, PIT36PIT37_PrzyslugKwRoznicy, PIT36PIT37_ppPrzyslugKwRoznicy}) {
    if (!f->IsNull()) return false;
  }
  for (TZezCurrency* c : Skladki()) {
    if (!c->IsNull()) return false;
  }
  return true;
}

// Finds the return whose refund section holds this parent's block. Outside separate filing it is
// the taxpayer's. In separate filing it is the parent's own return if he is entitled, otherwise
// the other parent's if that one is, and null if neither is. With only the spouse entitled, the
// taxpayer's contributions thus go into her return.
THolder* TUlgaNaDzieciPodatnik::ZwrotReturn(bool pCreate) {
  TUlgaNaDzieci* u = Ulga();
  if (!u) return nullptr;
  if (u->Rodzaj() != rroMalzonkowOsobno) return u->Zeznanie(kdPod, pCreate);
  if (PrzyslugujeOdliczenieNaDzieci()) return u->Zeznanie(FKogoDane, pCreate);
  if (Malzonek()->PrzyslugujeOdliczenieNaDzieci()) return u->Zeznanie(zwk::Drugi(FKogoDane), pCreate);
  return nullptr;
}

void TUlgaNaDzieciPodatnik::Update(TUpdateUlgaNaDzieciPodatnikParts pParts) {
  // Callers must not pass this part, as it ends in a std::runtime_error. The topic refreshes the
  // modes and the income answers itself and asks for the other three parts.
  if (pParts & uppPrzelaczniki) {
    throw std::runtime_error(
        QString(QStringLiteral("Brak implementacji ") + ClassNameOf(typeid(*this)) +
                QStringLiteral(".UpdateGlowneInformacje"))
            .toStdString());
  }
  TUlgaNaDzieci* u = Ulga();
  TRootNode* root = GetZeznawik();
  if (!u || !root) return;
  const bool rekonstrukcja = root->Reconstruction();
  const TEnumRodzajRozliczenia r = u->Rodzaj();
  if (pParts & uppSkladkiZUS) {
    if (rekonstrukcja) {
      // Looks up the return without creating it, because reading the forms back must not add any.
      auto* blok = ZwrotOsoby(zwk::PITSkalaOf(ZwrotReturn(false)), FKogoDane);
      if (blok && blok->PIT36PIT37_SkladNaUbezpSpoleczIZdrow) {
        auto* s = blok->PIT36PIT37_SkladNaUbezpSpoleczIZdrow;
        zwk::Czytaj(PIT36PIT37_SkladNaUbezpSpoleczIZdrow, s);
        zwk::Czytaj(PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowTak, s->PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow->Tak);
        zwk::Czytaj(PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowNie, s->PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow->Nie);
        const auto pola = PolaSkladek(blok);
        // The eight amounts are read only if at least one box holds a value; otherwise the answers
        // are left as they are.
        bool jest = false;
        for (TPoleFormularza* p : pola) jest = jest || (p && !p->Empty());
        if (jest) {
          const auto odp = Skladki();
          for (std::size_t i = 0; i < 8; ++i) zwk::Czytaj(odp[i], pola[i]);
        }
      }
    } else {
      PIT36PIT37_SkladNaUbezpSpoleczIZdrow->Update(nullptr, true);
      PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowTak->Update(nullptr, true);
      PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowNie->Update(nullptr, true);
      for (TZezCurrency* c : Skladki()) {
        // An amount that this refresh opens for input was a result until now. Its old computed
        // value is cleared, so that it does not stay behind looking like something the user
        // entered.
        const bool byl = c->Enabled();
        c->Update(nullptr, true);
        if (!byl && c->Enabled()) c->Clear();
      }
    }
  }
  if (pParts & uppPrzyslugKwRoznicy) {
    for (THolder* ret : zwk::ZeznaniaSkala(GetHolder())) {
      TPITSkala* pit = zwk::PITSkalaOf(ret);
      if (!NaleziDo(pit, FKogoDane) || !pit->PIT36PIT37_PrzyslugKwRoznicy()) continue;
      if (rekonstrukcja) {
        zwk::Czytaj(PIT36PIT37_PrzyslugKwRoznicy, pit->PIT36PIT37_PrzyslugKwRoznicy());
        zwk::Czytaj(PIT36PIT37_ppPrzyslugKwRoznicy, pit->PIT36PIT37_ppPrzyslugKwRoznicy());
      } else {
        PIT36PIT37_PrzyslugKwRoznicy->Update(nullptr, true);
        PIT36PIT37_ppPrzyslugKwRoznicy->Update(nullptr, true);
      }
    }
  }
  if (pParts & uppRoznicaKwPrzyslOdliczAKwOdliczWZeznPod) {
    if (rekonstrukcja) {
      TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* blok = nullptr;
      // The block depends on who asks. The taxpayer has the first block of his return and, in
      // joint filing, the spouse has the second block of that same return. In separate filing she
      // has her own block, found by person, in her own return. For a person filing alone no block
      // is found for the spouse and her answer stays unchanged.
      if (FKogoDane == kdPod) {
        blok = ZwrotNr(zwk::PITSkalaOf(u->Zeznanie(kdPod, false)), 1);
      } else if (r == rroMalzonkowRazem) {
        blok = ZwrotNr(zwk::PITSkalaOf(u->Zeznanie(kdPod, false)), 2);
      } else if (r == rroMalzonkowOsobno) {
        blok = ZwrotOsoby(zwk::PITSkalaOf(u->Zeznanie(kdMal, false)), kdMal);
      }
      if (blok) zwk::Czytaj(PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod, blok->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod);
    } else {
      PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->Update(nullptr, true);
    }
  }
}

// Clears the contributions marked as results and keeps those the user typed in.
void TUlgaNaDzieciPodatnik::ResetWynikowe() {
  for (TZezCurrency* c : Skladki()) {
    if (c->IsResult()) c->Clear();
  }
}

// pBlok names the person block of the annex and need not be this parent's own: in joint filing the
// topic lets the spouse write into the taxpayer's block.
void TUlgaNaDzieciPodatnik::ZapiszPrzelaczniki(TPITO* pPITO, TKogoDane pBlok) {
  TPITOPodatnik* osoba = pPITO ? pPITO->Podatnik(pBlok) : nullptr;
  if (!osoba) return;
  TPFEnum* tryb = osoba->PITO_pp1UlgaNaDzieci();
  auto* t = osoba->PITO_pp1UlgaNaDzieci();
  ZapiszWybor(tryb, {{SposobObliczaniaSamodzielnie, t ? t->UlgaNaDzieciObliczanaSamodzielnie : nullptr},
                     {SposobObliczaniaPrzezProgramMiesiace, t ? t->UlgaNaDzieciObliczanaPrzezProgram : nullptr},
                     {SposobObliczaniaPrzezProgram, t ? t->UlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane : nullptr}});
  // The three income options belong to one choice, reached here through its first option. If that
  // option is missing there is no choice to write to, and ZapiszWybor does nothing.
  TEnumItem* d1 = osoba->DochodMalzonkowWZwiazkuPrzezCalyRok();
  ZapiszWybor(d1 ? d1->Enum() : nullptr, {{DochodMalzonkowWZwiazkuPrzezCalyRok, d1},
                                          {DochodOsSamotnieWychowujacejDziecko, osoba->DochodOsSamotnieWychowujacejDziecko()},
                                          {DochodOsNiePozostajacejWZwiazku, osoba->DochodOsNiePozostajacejWZwiazku()}});
}

void TUlgaNaDzieciPodatnik::UpdateForms() {
  TSubNode::UpdateForms();
  TUlgaNaDzieci* u = Ulga();
  if (!u) return;
  const TEnumRodzajRozliczenia r = u->Rodzaj();
  // When both parents filing separately are entitled, each return needs the contributions of both.
  // This line puts this parent's into the other's return and the line below puts them into his
  // own.
  if (r == rroMalzonkowOsobno && PrzyslugujeOdliczenieNaDzieci() && Malzonek()->PrzyslugujeOdliczenieNaDzieci()) {
    WriteSkladki(ZwrotOsoby(zwk::PITSkalaOf(u->Zeznanie(zwk::Drugi(FKogoDane), true)), FKogoDane));
  }
  if (THolder* ret = ZwrotReturn(true)) WriteSkladki(ZwrotOsoby(zwk::PITSkalaOf(ret), FKogoDane));
  if (u->Dzieci->ItemCount() == 0) return;
  WriteRoznica();
  WritePrzyslug();
}

// Writes the total, then the Tak or Nie choice, then the eight amounts. A return without the
// contribution box is passed over.
void TUlgaNaDzieciPodatnik::WriteSkladki(TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* pBlok) {
  auto* s = pBlok ? pBlok->PIT36PIT37_SkladNaUbezpSpoleczIZdrow : nullptr;
  if (!s) return;
  zwk::Zapisz(PIT36PIT37_SkladNaUbezpSpoleczIZdrow, s);
  ZapiszWybor(s->PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow,
              {{PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowTak, s->PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow->Tak},
               {PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowNie, s->PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow->Nie}});
  // Values pending in the engine are taken over before the amounts.
  while (s->NextModifedObject()) {
  }
  // The mode consulted is the taxpayer's, for both parents alike. Under his full computation the
  // amounts come from the form and the answers just follow it, unless this parent answered "Nie"
  // and so gives the figures himself. In every other mode the answers are written.
  const bool pisz = !Ulga()->Podatnik->SposobObliczaniaPrzezProgram->Value() || PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowNie->Value();
  const auto pola = PolaSkladek(pBlok);
  const auto odp = Skladki();
  for (std::size_t i = 0; i < 8; ++i) {
    if (pisz) {
      zwk::Zapisz(odp[i], pola[i]);
    } else {
      Bind(odp[i], pola[i]);
    }
  }
}

// Block 1 of the taxpayer's return is his and block 2 is the spouse's in joint filing. A spouse
// filing separately uses the block in her own return instead, and only if she is entitled.
void TUlgaNaDzieciPodatnik::WriteRoznica() {
  TUlgaNaDzieci* u = Ulga();
  const TEnumRodzajRozliczenia r = u->Rodzaj();
  const bool osobno = r == rroMalzonkowOsobno;
  const bool podDane = u->MaDaneDzieci(kdPod);
  if (FKogoDane == kdPod || r == rroMalzonkowRazem) {
    if (!(osobno && !podDane)) {
      TPITSkala* pit = zwk::PITSkalaOf(u->Zeznanie(kdPod, true));
      if (auto* b = ZwrotNr(pit, FKogoDane == kdPod ? 1 : 2)) {
        zwk::Zapisz(PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod, b->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod);
      }
    } else if (FKogoDane == kdPod) {
      // In separate filing without any child counted as the taxpayer's, his difference is emptied,
      // and this method does not create a return for him.
      Wyczysc(PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod);
    }
  }
  if (FKogoDane == kdMal && osobno && PrzyslugujeOdliczenieNaDzieci()) {
    TPITSkala* pit = zwk::PITSkalaOf(u->Zeznanie(kdMal, true));
    if (auto* b = ZwrotOsoby(pit, kdMal)) {
      // With child data of her own the spouse writes the difference; without it the answer only
      // follows the box of her return.
      if (u->MaDaneDzieci(kdMal)) {
        zwk::Zapisz(PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod, b->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod);
      } else {
        Bind(PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod, b->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod);
      }
    }
  }
}

// First collects the returns concerned with their owners, then handles those that belong to this
// parent. Returns are collected, and created if needed, only for a parent with child data when
// filing is separate; otherwise the taxpayer's return is the one used.
void TUlgaNaDzieciPodatnik::WritePrzyslug() {
  TUlgaNaDzieci* u = Ulga();
  const TEnumRodzajRozliczenia r = u->Rodzaj();
  const bool osobno = r == rroMalzonkowOsobno;
  const bool samodzielnie = u->ZwrotSamodzielnie();
  std::vector<std::pair<THolder*, TKogoDane>> zeznania;
  if (!(osobno && !u->MaDaneDzieci(kdPod))) {
    THolder* pod = u->Zeznanie(kdPod, true);
    if (!osobno || u->MaDaneDzieci(kdPod)) zeznania.emplace_back(pod, kdPod);
  }
  if (osobno && u->MaDaneDzieci(kdMal)) zeznania.emplace_back(u->Zeznanie(kdMal, true), kdMal);
  for (const auto& [ret, wlasciciel] : zeznania) {
    TPITSkala* pit = zwk::PITSkalaOf(ret);
    if (!pit || (osobno && wlasciciel == kdPod && FKogoDane == kdMal)) continue;
    if (!NaleziDo(pit, FKogoDane) && r != rroMalzonkowRazem) continue;
    // Joint filing has a single refund due and the taxpayer writes it. The spouse's auxiliary
    // answer only follows that box, otherwise two answers would compete for it.
    if (r == rroMalzonkowRazem && FKogoDane == kdMal) {
      Bind(PIT36PIT37_ppPrzyslugKwRoznicy, pit->PIT36PIT37_ppPrzyslugKwRoznicy());
      continue;
    }
    TPoleFormularza* kw = pit->PIT36PIT37_PrzyslugKwRoznicy();
    TPoleFormularza* pp = pit->PIT36PIT37_ppPrzyslugKwRoznicy();
    if (!kw) continue;
    // The answer is written only if the user computes the refund himself and the box is not a
    // result; otherwise it shows the box.
    if (!samodzielnie || kw->IsResultField()) {
      Bind(PIT36PIT37_PrzyslugKwRoznicy, kw);
    } else {
      PIT36PIT37_PrzyslugKwRoznicy->UpdateField(kw, true, false);
    }
    // In joint filing the taxpayer's auxiliary amount is written in every mode. Elsewhere it
    // follows the box when the box is a result, or when the program computes both the refund and
    // the full relief.
    if (r == rroMalzonkowRazem) {
      PIT36PIT37_ppPrzyslugKwRoznicy->UpdateField(pp, true, false);
    } else if ((!samodzielnie && u->Podatnik->SposobObliczaniaPrzezProgram->Value()) || pp->IsResultField()) {
      Bind(PIT36PIT37_ppPrzyslugKwRoznicy, pp);
    } else {
      PIT36PIT37_ppPrzyslugKwRoznicy->UpdateField(pp, true, false);
    }
  }
}

void TUlgaNaDzieciPodatnik::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  if (ChangeNotificationProcessing()) return;
  TUlgaNaDzieci* u = Ulga();
  TRootNode* root = GetZeznawik();
  // Corrections are skipped while forms are updated or read back, and while the topic is changing
  // the parents itself. The event is still passed on, so listeners do not miss it.
  if (!u || u->ChangeNotificationProcessing() || (root && (root->InNodeUpdating() || root->Reconstruction()))) {
    TSubNode::ChangeNotification(Sender, Node, Accept);
    return;
  }
  const bool osobno = u->Rodzaj() == rroMalzonkowOsobno;
  // Kept so that these two answers can be put back if the change is refused at the end. They are
  // read before the corrections below can alter them.
  const QVariant przedDochod1 = DochodMalzonkowWZwiazkuPrzezCalyRok->AsVariant();
  const QVariant przedDochod2 = DochodOsSamotnieWychowujacejDziecko->AsVariant();
  {
    zwk::TProcessingGuard guard(this);
    auto* b = dynamic_cast<TZezBoolean*>(Node);
    const auto tryby = Tryby();
    const bool tryb = b && (b == tryby[0] || b == tryby[1] || b == tryby[2]);
    const auto dochody = Dochody();
    auto kwotyStrony = [&]() {
      std::vector<TZezCurrency*> out;
      for (int i = 0; i < u->Dzieci->ItemCount(); ++i) {
        out.push_back(u->Dzieci->Item(i)->PodatnikInfoOf(this)->PrzyslugujacaKwota);
      }
      return out;
    };
    // 1. The modes exclude each other.
    if (tryb && b->Value()) {
      for (TZezBoolean* t : tryby) {
        if (t != b) Falsz(t);
      }
      // A parent filing separately who switches to computing alone and has no PIT/O yet loses his
      // income answers.
      if (b == SposobObliczaniaSamodzielnie && osobno) {
        THolder* ret = u->Zeznanie(FKogoDane, false);
        if (!ret || AneksyPITO(ret).empty()) {
          for (TZezBoolean* d : dochody) Falsz(d);
        }
      }
      if (b != SposobObliczaniaSamodzielnie && osobno) {
        for (TZezCurrency* k : kwotyStrony()) {
          // The guard sits on the claim that owns the amount, so the claim does not react to its
          // amount being emptied.
          zwk::TProcessingGuard g(k->Parent());
          Wyczysc(k);
        }
      }
    }
    // 2. Computing alone switched off, or another mode while it is on.
    if (tryb && ((b == SposobObliczaniaSamodzielnie && !b->Value()) ||
                 (b != SposobObliczaniaSamodzielnie && SposobObliczaniaSamodzielnie->Value()))) {
      for (TZezCurrency* k : kwotyStrony()) Wyczysc(k);
    }
    // 3. In separate filing the other parent follows.
    if (tryb && osobno) {
      TUlgaNaDzieciPodatnik* m = Malzonek();
      zwk::TProcessingGuard g(m);
      // The full computation holds for both parents or for neither. Switching it on for one
      // switches it on for the other. When one leaves it, the other falls back to the month mode
      // and loses the computed contributions. The guard on the other parent keeps that parent's
      // handler from answering with the same correction in return.
      if (SposobObliczaniaPrzezProgram->Value()) {
        m->SposobObliczaniaPrzezProgram->SetValue(true);
        Falsz(m->SposobObliczaniaSamodzielnie);
        Falsz(m->SposobObliczaniaPrzezProgramMiesiace);
      } else if (m->SposobObliczaniaPrzezProgram->Value()) {
        Falsz(m->SposobObliczaniaPrzezProgram);
        m->SposobObliczaniaPrzezProgramMiesiace->SetValue(true);
        m->ResetWynikowe();
      }
    }
    // 4. The income answers exclude each other.
    if (b && b->Value() && (b == dochody[0] || b == dochody[1] || b == dochody[2])) {
      for (TZezBoolean* d : dochody) {
        if (d != b) Falsz(d);
      }
    }
    // 6. Tak and Nie exclude each other.
    if (Node == PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowTak && PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowTak->Value()) {
      Falsz(PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowNie);
    } else if (Node == PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowNie && PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowNie->Value()) {
      // With "Nie" the contributions are to be given by the user, so the computed ones are removed
      // along with "Tak".
      Falsz(PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowTak);
      ResetWynikowe();
    }
    // 7. Without the program's full computation the result amounts go.
    if ((Node == PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowNie || tryb) && !SposobObliczaniaPrzezProgram->Value()) {
      // With "Nie" set there is nothing to do: the results went when "Nie" was chosen.
      if (!PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowNie->Value()) ResetWynikowe();
      TUlgaNaDzieciPodatnik* m = Malzonek();
      // When the taxpayer files alone, the spouse's computed contributions go as well, unless her
      // own answer is "Nie".
      if (FPodatnikOnForm && Individual(u->Rodzaj()) && !m->PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowNie->Value()) {
        m->ResetWynikowe();
      }
    }
    // 8. Outside joint filing the result amounts of the claims go.
    if (b == SposobObliczaniaPrzezProgram && !b->Value() && u->Rodzaj() != rroMalzonkowRazem) {
      for (int i = 0; i < u->Dzieci->ItemCount(); ++i) {
        TUlgaNaDzieciDziecko* d = u->Dzieci->Item(i);
        for (TUlgaNaDzieciDzieckoPodatnikInfo* info : {d->Podatnik, d->Malzonek}) {
          // In separate filing the computed amounts of both parents go, because leaving the full
          // computation affects both. For a person filing alone only this parent's go. Amounts
          // that are not results stay.
          if ((osobno || info == d->PodatnikInfoOf(this)) && info->ppPrzyslugujacaKwota->IsResult()) {
            info->ppPrzyslugujacaKwota->Clear();
          }
        }
      }
    }
  }
  if (auto* zwk = dynamic_cast<uZwkSystem::TZeznawik*>(root); zwk && dynamic_cast<TZezNode*>(Node)) {
    // Only the first changed field is recorded. Fields altered later as a consequence must not
    // replace it, because Wyrownaj takes it as the sign of which parent the user edited.
    if (!zwk->GetModifiedField()) zwk->SetModifiedField(dynamic_cast<TZezNode*>(Node));
  }
  TSubNode::ChangeNotification(Sender, Node, Accept);
  // On refusal the two saved income answers are restored, except one that is itself the recorded
  // field. The guard keeps the restoring from being handled as a new change, and the record is
  // emptied so that the next edit starts afresh.
  if (!Accept && root) {
    zwk::TProcessingGuard guard(this);
    TZezNode* mod = root->GetModifiedField();
    if (mod != DochodMalzonkowWZwiazkuPrzezCalyRok) DochodMalzonkowWZwiazkuPrzezCalyRok->SetAsVariant(przedDochod1);
    if (mod != DochodOsSamotnieWychowujacejDziecko) DochodOsSamotnieWychowujacejDziecko->SetAsVariant(przedDochod2);
    root->SetModifiedField(nullptr);
  }
}

// --- the topic item ----------------------------------------------------------------------------------

void TUlgaNaDzieci::CreateChilds() {
  TSubNode::CreateChilds();
  PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzeProgram = Make<TZezBoolean>(this, QString());
  PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciSamodzielnie = Make<TZezBoolean>(this, QString());
  Podatnik = Make<TUlgaNaDzieciPodatnik>(this, QStringLiteral("FPodatnik: TUlgaNaDzieciPodatnik"), true);
  Malzonek = Make<TUlgaNaDzieciPodatnik>(this, QStringLiteral("Malzonek: TUlgaNaDzieciPodatnik"), false);
  KwotaDzielonaMiedzyMalzonkow = Make<TZezBoolean>(this, QStringLiteral("FKwotaDzielonaMiedzyMalzonkow: TZezBoolean"));
  Dzieci = Make<TUlgaNaDzieciDzieckoCol>(this, QStringLiteral("TUlgaNaDzieciDzieckoCol"));
  // Only the taxpayer gets a preset mode. The spouse starts without one, which
  // UzupelnijTrybMalzonka makes up for in joint filing.
  Podatnik->SposobObliczaniaPrzezProgramMiesiace->SetDefaultValue(QVariant(true));
  TRootNode* root = GetZeznawik();
  // The refund mode is preset only outside reconstruction, where the mode is read from the returns
  // instead.
  if (!(root && root->Reconstruction())) {
    PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzeProgram->SetDefaultValue(QVariant(true));
  }
}

// Without a holder the filing is rroUndefined, for which none of the joint, separate or
// single-person tests holds.
TEnumRodzajRozliczenia TUlgaNaDzieci::Rodzaj() const {
  THZestaw* h = GetHolder();
  return h ? h->RodzajRozliczenia() : rroUndefined;
}

// Searches before creating, so an existing return is reused. Only a new one needs a type: the root
// is asked with PIT-37 as the proposal, and without a root PIT-37 is taken. With pCreate false
// nothing is added and the result may be null.
THolder* TUlgaNaDzieci::Zeznanie(TKogoDane k, bool pCreate) const {
  THZestaw* h = GetHolder();
  if (!h) return nullptr;
  THolder* found = h->FHolder<THPITSkala>(k, false, 0, rp_Default);
  if (found || !pCreate) return found;
  uZwkSystem::TZeznawik* root = ZeznawikOf(this);
  return h->FHolder<THPITSkala>(k, true, 0, root ? root->RequiredSkalaType(k, rp_PIT37) : rp_PIT37);
}

// Neither the return nor the annex is created, so a null result means that the parent has no PIT/O
// yet.
TPITO* TUlgaNaDzieci::PierwszyPITO(TKogoDane k) const {
  THolder* ret = Zeznanie(k, false);
  return PITOOf(ret ? ret->FHolder<THPITO>(kdUndef, false, 0, rp_Default) : nullptr);
}

// Uses the test that counts unclaimed children as the taxpayer's. One new child without claims
// therefore gives true for kdPod and false for kdMal.
bool TUlgaNaDzieci::MaDaneDzieci(TKogoDane k) const { return Dzieci->IstniejaDanePodatnika_(k); }

bool TUlgaNaDzieci::ZwrotSamodzielnie() const { return PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciSamodzielnie->Value(); }

void TUlgaNaDzieci::Reconstruct() {
  THZestaw* holder = GetHolder();
  const TEnumRodzajRozliczenia r = Rodzaj();
  for (THolder* ret : zwk::ZeznaniaSkala(holder)) {
    TPITSkala* pit = zwk::PITSkalaOf(ret);
    auto* kogo = dynamic_cast<IKogoDane*>(static_cast<TFormNode*>(pit));
    const TKogoDane wlasciciel = kogo ? kogo->GetKogoDane() : kdPod;
    if (TPITO* p = PITOOf(ret->FHolder<THPITO>(kdUndef, false, 0, rp_Default))) {
      // Lists which parents this return speaks for. The taxpayer's joint return fills both
      // parents; a separate return fills its owner alone.
      std::vector<std::pair<TUlgaNaDzieciPodatnik*, TKogoDane>> czesci;
      if (wlasciciel == kdPod) czesci.emplace_back(Podatnik, kdPod);
      if (wlasciciel == kdMal) czesci.emplace_back(Malzonek, kdMal);
      if (wlasciciel == kdPod && r == rroMalzonkowRazem) czesci.emplace_back(Malzonek, kdMal);
      for (const auto& [czesc, kolumna] : czesci) {
        TPITOPodatnik* osoba = p->Podatnik(wlasciciel == kdMal ? kdMal : kolumna);
        if (!osoba) continue;
        auto* t = osoba->PITO_pp1UlgaNaDzieci();
        if (t) {
          zwk::Czytaj(czesc->SposobObliczaniaSamodzielnie, t->UlgaNaDzieciObliczanaSamodzielnie);
          zwk::Czytaj(czesc->SposobObliczaniaPrzezProgramMiesiace, t->UlgaNaDzieciObliczanaPrzezProgram);
          zwk::Czytaj(czesc->SposobObliczaniaPrzezProgram, t->UlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane);
        }
        zwk::Czytaj(czesc->DochodMalzonkowWZwiazkuPrzezCalyRok, osoba->DochodMalzonkowWZwiazkuPrzezCalyRok());
        zwk::Czytaj(czesc->DochodOsSamotnieWychowujacejDziecko, osoba->DochodOsSamotnieWychowujacejDziecko());
        zwk::Czytaj(czesc->DochodOsNiePozostajacejWZwiazku, osoba->DochodOsNiePozostajacejWZwiazku());
        // The shared-amount switch is read until one place says yes; after that, later returns
        // cannot turn it off again.
        if (!KwotaDzielonaMiedzyMalzonkow->Value() && p->PITO_OdliczeniaOdPodatkuMalzonkow) {
          auto* od = p->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(kolumna == kdMal && wlasciciel == kdPod ? 2 : 1);
          if (od && od->PITO_UlgaNaDzieci) zwk::Czytaj(KwotaDzielonaMiedzyMalzonkow, od->PITO_UlgaNaDzieci->PITO_pp2UlgaNaDzieci);
        }
      }
    }
  }
  Dzieci->Reconstruct();
  for (THolder* ret : zwk::ZeznaniaSkala(holder)) {
    TPITSkala* pit = zwk::PITSkalaOf(ret);
    auto* kogo = dynamic_cast<IKogoDane*>(static_cast<TFormNode*>(pit));
    auto* w = ZwrotOsoby(pit, kogo ? kogo->GetKogoDane() : kdPod);
    auto* wybor = w && w->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod
                      ? w->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci
                      : nullptr;
    if (!wybor) continue;
    // Computation by the program is tested first. A return in which neither option is chosen
    // leaves the modes unchanged.
    if (wybor->KwDodatkZwrotUlgaNaDzieciObliczPrzezProgram->GetValue()) {
      PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzeProgram->SetValue(true);
    } else if (wybor->KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie->GetValue()) {
      PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciSamodzielnie->SetValue(true);
    }
  }
}

// The income questions are open only to a parent with at most one child who does not compute
// alone. The number comes from the first PIT/O; a missing annex or an unreadable number gives 0. A
// count of 0 or 1 keeps them open and 2 closes them. Outside separate filing the spouse shares the
// taxpayer's count.
void TUlgaNaDzieci::UpdateDochody() {
  auto liczba = [this](TKogoDane k) -> int {
    TPITO* p = PierwszyPITO(k);
    auto* l = p && p->PITO_OdliczeniaOdPodatku ? p->PITO_OdliczeniaOdPodatku->PITO_LiczbaDzieci : nullptr;
    return l ? VariantToText(l->GetAsVariant()).toInt() : 0;
  };
  const int pod = liczba(kdPod);
  const int mal = Rodzaj() == rroMalzonkowOsobno ? liczba(kdMal) : pod;
  for (TUlgaNaDzieciPodatnik* c : {Podatnik, Malzonek}) {
    const bool wlaczone = (c == Podatnik ? pod : mal) <= 1 && !c->SposobObliczaniaSamodzielnie->Value();
    for (TZezBoolean* d : c->Dochody()) Wlacz(d, wlaczone);
  }
}

void TUlgaNaDzieci::Update() {
  TSubNode::Update();
  TRootNode* root = GetZeznawik();
  const TEnumRodzajRozliczenia r = Rodzaj();
  if (root && root->Reconstruction()) {
    Reconstruct();
  } else {
    PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzeProgram->Update(nullptr, true);
    PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciSamodzielnie->Update(nullptr, true);
    for (TUlgaNaDzieciPodatnik* c : {Podatnik, Malzonek}) {
      for (TZezBoolean* t : c->Tryby()) t->Update(nullptr, true);
      for (TZezBoolean* d : c->Dochody()) d->Update(nullptr, true);
    }
    KwotaDzielonaMiedzyMalzonkow->Update(nullptr, true);
    Dzieci->Update();
    if (r == rroMalzonkowOsobno) {
      for (TUlgaNaDzieciPodatnik* c : {Podatnik, Malzonek}) {
        THolder* ret = Zeznanie(c->KogoDane(), false);
        // In separate filing figures without a form behind them are dropped. Without a return all
        // three refund amounts go. With a return but no PIT/O the auxiliary refund due stays,
        // because AktywacjaPol treats it under conditions of its own.
        if (!ret) {
          c->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->Clear();
          c->PIT36PIT37_PrzyslugKwRoznicy->Clear();
          c->PIT36PIT37_ppPrzyslugKwRoznicy->Clear();
        } else if (AneksyPITO(ret).empty()) {
          c->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->Clear();
          c->PIT36PIT37_PrzyslugKwRoznicy->Clear();
        }
      }
    }
    UpdateDochody();
  }
  for (TUlgaNaDzieciPodatnik* c : {Podatnik, Malzonek}) {
    c->Update(uppSkladkiZUS | uppPrzyslugKwRoznicy | uppRoznicaKwPrzyslOdliczAKwOdliczWZeznPod);
  }
  // Repeated here because UpdateDochody runs only outside reconstruction. The spouse of a person
  // filing alone is left out.
  for (TUlgaNaDzieciPodatnik* c : {Podatnik, Malzonek}) {
    if (c->SposobObliczaniaSamodzielnie->Value() && (c == Podatnik || !Individual(r))) {
      for (TZezBoolean* d : c->Dochody()) Wlacz(d, false);
    }
  }
  AktywacjaPol();
  UstawEdytowalneKwoty();
  AktywacjaPol();
}

// Decides which auxiliary amounts of the children can be typed in. The parent must neither compute
// alone nor use the full computation; in separate filing the other parent must also have no PIT/O.
// In joint filing both stay closed. If the spouse filing separately already has an annex, the
// taxpayer's amounts are closed whatever his mode.
void TUlgaNaDzieci::UstawEdytowalneKwoty() {
  const TEnumRodzajRozliczenia r = Rodzaj();
  auto bezTrybu = [](TUlgaNaDzieciPodatnik* c) {
    return !c->SposobObliczaniaSamodzielnie->Value() && !c->SposobObliczaniaPrzezProgram->Value();
  };
  auto bezPITO = [this](TKogoDane k) {
    THolder* ret = Zeznanie(k, false);
    return !ret || AneksyPITO(ret).empty();
  };
  bool pod = false;
  bool mal = false;
  if (Individual(r)) {
    pod = bezTrybu(Podatnik);
  } else if (r == rroMalzonkowOsobno) {
    pod = bezTrybu(Podatnik) && bezPITO(kdMal);
    mal = bezTrybu(Malzonek) && bezPITO(kdPod);
  }
  for (int i = 0; i < Dzieci->ItemCount(); ++i) {
    TUlgaNaDzieciDziecko* d = Dzieci->Item(i);
    Wlacz(d->Podatnik->ppPrzyslugujacaKwota, pod);
    Wlacz(d->Malzonek->ppPrzyslugujacaKwota, mal);
    // Only the result mark is set here. Whether the amount can be edited is left as it is.
    d->Podatnik->PrzyslugujacaKwota->SetIsResult(!Podatnik->SposobObliczaniaSamodzielnie->Value());
    d->Malzonek->PrzyslugujacaKwota->SetIsResult(!Malzonek->SposobObliczaniaSamodzielnie->Value());
  }
}

void TUlgaNaDzieci::AktywacjaPol() {
  const TEnumRodzajRozliczenia r = Rodzaj();
  THZestaw* holder = GetHolder();
  const bool samodzielnie = ZwrotSamodzielnie();
  auto ma = [this](TKogoDane k) { return Zeznanie(k, false) != nullptr; };
  auto maPITO = [this](TKogoDane k) { return PierwszyPITO(k) != nullptr; };
  // The shared amount.
  bool dzielona = false;
  // The shared amount can be switched only in separate filing when both parents have a PIT/O, both
  // annexes are marked as computed automatically and the common amount of the set is above zero.
  // An amount that cannot be converted counts as not positive.
  if (r == rroMalzonkowOsobno && maPITO(kdPod) && maPITO(kdMal)) {
    auto automat = [](TPITO* p) {
      return p->PITO_UlgaNaDzieciObliczanaAutomatycznie && VariantToText(p->PITO_UlgaNaDzieciObliczanaAutomatycznie->GetAsVariant()) != QString() &&
             p->PITO_UlgaNaDzieciObliczanaAutomatycznie->GetAsVariant().toBool();
    };
    auto* set = holder ? dynamic_cast<TDataTransferSet*>(holder->Zestaw().get()) : nullptr;
    auto* wspolna = set && set->Zestaw() ? set->Zestaw()->PITO_KwWspolnaUlgaNaDzieci : nullptr;
    Currency c;
    const bool dodatnia = wspolna && VariantToCurrency(wspolna->GetAsVariant(), c) && c > Currency();
    dzielona = automat(PierwszyPITO(kdPod)) && automat(PierwszyPITO(kdMal)) && dodatnia;
  }
  Wlacz(KwotaDzielonaMiedzyMalzonkow, dzielona);
  // The differences.
  for (TUlgaNaDzieciPodatnik* c : {Podatnik, Malzonek}) {
    // A difference is open for input only when the user computes the refund himself. Filing alone
    // opens it for the taxpayer, joint filing for both, and separate filing for a parent who has
    // both a return and child data.
    const TKogoDane k = c->KogoDane();
    bool on = false;
    if (Individual(r)) {
      on = k == kdPod && samodzielnie;
    } else if (r == rroMalzonkowRazem) {
      on = samodzielnie;
    } else {
      on = samodzielnie && ma(k) && MaDaneDzieci(k);
    }
    Wlacz(c->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod, on);
  }
  // The auxiliary refund due.
  for (TUlgaNaDzieciPodatnik* c : {Podatnik, Malzonek}) {
    const TKogoDane k = c->KogoDane();
    bool on = false;
    if (Individual(r)) {
      on = k == kdPod && (samodzielnie || !Podatnik->SposobObliczaniaPrzezProgram->Value());
    } else if (r == rroMalzonkowRazem || r == rroUndefined) {
      on = k == kdPod;
    } else {
      // A parent filing separately needs child data and one of two situations: he computes the
      // refund himself and has a return, or the program computes it while he has a PIT/O, does not
      // use the full computation and the other parent has no return. Once that other return
      // exists, only the first situation can open the field.
      on = MaDaneDzieci(k) && ((samodzielnie && ma(k)) || (!samodzielnie && maPITO(k) &&
                                                         !c->SposobObliczaniaPrzezProgram->Value() && !ma(zwk::Drugi(k))));
    }
    Wlacz(c->PIT36PIT37_ppPrzyslugKwRoznicy, on);
  }
  // The refund due.
  if (Individual(r) || r == rroMalzonkowRazem) {
    // Only the spouse's field is settled here, because she has no refund of her own outside
    // separate filing. The taxpayer's keeps the state it has.
    Wlacz(Malzonek->PIT36PIT37_PrzyslugKwRoznicy, false);
  } else if (r == rroMalzonkowOsobno) {
    for (TUlgaNaDzieciPodatnik* c : {Podatnik, Malzonek}) {
      Wlacz(c->PIT36PIT37_PrzyslugKwRoznicy, ma(c->KogoDane()) && samodzielnie && MaDaneDzieci(c->KogoDane()));
    }
  }
  for (TUlgaNaDzieciPodatnik* c : {Podatnik, Malzonek}) {
    if (c->SposobObliczaniaSamodzielnie->Value() && (c == Podatnik || !Individual(r))) {
      for (TZezBoolean* d : c->Dochody()) Wlacz(d, false);
    }
  }
}

void TUlgaNaDzieci::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  if (ChangeNotificationProcessing()) return;
  TRootNode* root = GetZeznawik();
  if (!(root && (root->InNodeUpdating() || root->Reconstruction()))) {
    zwk::TProcessingGuard guard(this);
    const TEnumRodzajRozliczenia r = Rodzaj();
    auto* b = dynamic_cast<TZezBoolean*>(Node);
    TZezBoolean* program = PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzeProgram;
    TZezBoolean* sam = PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciSamodzielnie;
    // 1. The refund modes exclude each other.
    if (b == program && program->Value()) Falsz(sam);
    if (b == sam && sam->Value()) Falsz(program);
    // 2. and 3. The modes and the children's amounts.
    for (TUlgaNaDzieciPodatnik* c : {Podatnik, Malzonek}) {
      if (b == c->SposobObliczaniaPrzezProgramMiesiace && b->Value()) {
        for (int i = 0; i < Dzieci->ItemCount(); ++i) {
          // Choosing the month mode removes the auxiliary amounts that were closed for input.
          // Those the user could type stay.
          TZezCurrency* k = Dzieci->Item(i)->PodatnikInfoOf(c)->ppPrzyslugujacaKwota;
          if (!k->Enabled()) Wyczysc(k);
        }
      }
      // The full computation works for both parents together, so the amounts of both are emptied
      // whichever of them chose it.
      if (b == c->SposobObliczaniaPrzezProgram && b->Value()) {
        for (int i = 0; i < Dzieci->ItemCount(); ++i) {
          Wyczysc(Dzieci->Item(i)->Podatnik->PrzyslugujacaKwota);
          Wyczysc(Dzieci->Item(i)->Malzonek->PrzyslugujacaKwota);
        }
      }
    }
    // 4. The refund by the user.
    if (b == sam && sam->Value()) {
      auto wyczysc = [](TUlgaNaDzieciPodatnik* c, bool pp) {
        // Nothing in this handler has recalculated Enabled yet, so it still tells how the field
        // stood before the switch to own computation. A closed field held a computed value and is
        // emptied; an open one holds the user's figure and stays.
        if (!c->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->Enabled()) Wyczysc(c->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod);
        if (!c->PIT36PIT37_PrzyslugKwRoznicy->Enabled()) Wyczysc(c->PIT36PIT37_PrzyslugKwRoznicy);
        if (pp && !c->PIT36PIT37_ppPrzyslugKwRoznicy->Enabled()) c->PIT36PIT37_ppPrzyslugKwRoznicy->Clear();
      };
      if (r == rroMalzonkowRazem && Zeznanie(kdPod, false)) {
        // In joint filing the spouse's difference goes without asking whether it is open, while
        // the taxpayer's fields follow the test above.
        Wyczysc(Malzonek->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod);
        wyczysc(Podatnik, true);
      } else if (r == rroMalzonkowOsobno) {
        for (TUlgaNaDzieciPodatnik* c : {Podatnik, Malzonek}) {
          if (Zeznanie(c->KogoDane(), false)) wyczysc(c, true);
        }
      } else if (Individual(r) && Zeznanie(kdPod, false)) {
        wyczysc(Podatnik, false);
      }
    }
    // 5. The auxiliary refunds due that are disabled.
    bool tryb = b == program || b == sam;
    for (TUlgaNaDzieciPodatnik* c : {Podatnik, Malzonek}) {
      for (TZezBoolean* t : c->Tryby()) tryb = tryb || b == t;
    }
    if (tryb) {
      for (TUlgaNaDzieciPodatnik* c : {Podatnik, Malzonek}) {
        // A closed auxiliary refund survives in one case only: the program computes the refund,
        // the parent uses the full computation and the other parent has no return.
        if (!c->PIT36PIT37_ppPrzyslugKwRoznicy->Enabled() &&
            (ZwrotSamodzielnie() || !c->SposobObliczaniaPrzezProgram->Value() || Zeznanie(zwk::Drugi(c->KogoDane()), false))) {
          c->PIT36PIT37_ppPrzyslugKwRoznicy->Clear();
        }
      }
    }
  }
  TSubNode::ChangeNotification(Sender, Node, Accept);
}

// Makes the parents agree for joint filing, starting from the field recorded as changed. If it is
// one of the taxpayer's modes or income answers his settings go to the spouse, and if it is hers
// they go to him. With another field recorded, or none, nothing is copied. The three guards keep
// the handlers of the topic and the parents from reacting to the copying.
void TUlgaNaDzieci::Wyrownaj() {
  TRootNode* root = GetZeznawik();
  TZezNode* mod = root ? root->GetModifiedField() : nullptr;
  zwk::TProcessingGuard guard(this);
  zwk::TProcessingGuard gp(Podatnik);
  zwk::TProcessingGuard gm(Malzonek);
  auto kopiuj = [mod](TUlgaNaDzieciPodatnik* z, TUlgaNaDzieciPodatnik* na) {
    const auto tz = z->Tryby();
    const auto tn = na->Tryby();
    // Only the mode that was changed is copied and the other two are switched off on the receiving
    // side. If the second was just set, the receiver ends with the second on and the first and
    // third off.
    for (std::size_t i = 0; i < 3; ++i) {
      if (mod == tz[i]) {
        tn[i]->SetAsVariant(tz[i]->AsVariant());
        for (std::size_t j = 0; j < 3; ++j) {
          if (j != i) Falsz(tn[j]);
        }
      }
    }
    if (mod == z->DochodMalzonkowWZwiazkuPrzezCalyRok || mod == z->DochodOsSamotnieWychowujacejDziecko ||
        mod == z->DochodOsNiePozostajacejWZwiazku || mod == tz[0] || mod == tz[1] || mod == tz[2]) {
      // Only the answer about the whole year in marriage is carried over. The other two income
      // answers lead to separate filing in RequiredRodzajRozliczenia, so they have no place in a
      // joint one.
      na->DochodMalzonkowWZwiazkuPrzezCalyRok->SetAsVariant(z->DochodMalzonkowWZwiazkuPrzezCalyRok->AsVariant());
    }
  };
  auto jest = [mod](TUlgaNaDzieciPodatnik* c) {
    for (TZezBoolean* t : c->Tryby()) {
      if (mod == t) return true;
    }
    for (TZezBoolean* d : c->Dochody()) {
      if (mod == d) return true;
    }
    return false;
  };
  if (jest(Podatnik)) {
    kopiuj(Podatnik, Malzonek);
  } else if (jest(Malzonek)) {
    kopiuj(Malzonek, Podatnik);
    // After the spouse's change has reached the taxpayer, her full set is taken back from his. The
    // two then agree also where a switch is unanswered on one side and false on the other.
    MalzonekJakPodatnik();
  }
}

// Copies variants and not plain values, so an unanswered switch stays unanswered. Both callers
// hold guards on the topic and the two parents; without them each assignment would set off the
// mutual exclusion in the spouse's handler halfway through the copying.
void TUlgaNaDzieci::MalzonekJakPodatnik() {
  const auto tp = Podatnik->Tryby();
  const auto tm = Malzonek->Tryby();
  for (std::size_t i = 0; i < 3; ++i) tm[i]->SetAsVariant(tp[i]->AsVariant());
  Malzonek->DochodMalzonkowWZwiazkuPrzezCalyRok->SetAsVariant(Podatnik->DochodMalzonkowWZwiazkuPrzezCalyRok->AsVariant());
}

void TUlgaNaDzieci::UzupelnijTrybMalzonka() {
  auto bezTrybu = [](TUlgaNaDzieciPodatnik* c) {
    for (TZezBoolean* t : c->Tryby()) {
      if (t->Value()) return false;
    }
    return true;
  };
  // Acts only when the spouse has no mode and the taxpayer has one. A mode of her own is not
  // overwritten here, and two parents without a mode are left as they are.
  if (!bezTrybu(Malzonek) || bezTrybu(Podatnik)) return;
  zwk::TProcessingGuard guard(this);
  zwk::TProcessingGuard gp(Podatnik);
  zwk::TProcessingGuard gm(Malzonek);
  MalzonekJakPodatnik();
}

// The mode is written into the first person block of the return, whoever owns it. A null return or
// a missing section is passed over.
void TUlgaNaDzieci::ZapiszTrybZwrotu(THolder* pReturn) {
  TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci* wybor = WyborZwrotu(zwk::PITSkalaOf(pReturn), 1);
  if (!wybor) return;
  ZapiszWybor(wybor, {{PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzeProgram, wybor->KwDodatkZwrotUlgaNaDzieciObliczPrzezProgram},
                      {PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciSamodzielnie, wybor->KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie}});
}

void TUlgaNaDzieci::UpdateForms() {
  const TEnumRodzajRozliczenia r = Rodzaj();
  const bool osobno = r == rroMalzonkowOsobno;
  // Has to precede all writing, because in joint filing both parents write the same person block
  // and differing switches would overwrite each other.
  if (r == rroMalzonkowRazem) Wyrownaj();
  if (osobno) {
    const bool pod = MaDaneDzieci(kdPod);
    const bool mal = MaDaneDzieci(kdMal);
    // When only one parent filing separately has children, a closed auxiliary refund of that
    // parent is emptied before the forms are filled, so that an old computed value is not carried
    // into them.
    if (pod && !mal && !Podatnik->PIT36PIT37_ppPrzyslugKwRoznicy->Enabled()) Podatnik->PIT36PIT37_ppPrzyslugKwRoznicy->Clear();
    if (mal && !pod && !Malzonek->PIT36PIT37_ppPrzyslugKwRoznicy->Enabled()) Malzonek->PIT36PIT37_ppPrzyslugKwRoznicy->Clear();
  }
  if (Dzieci->ItemCount() == 0) return;
  Dzieci->UpdateForms();
  const bool podDane = MaDaneDzieci(kdPod);
  const bool malDane = MaDaneDzieci(kdMal);
  // In separate filing a taxpayer without child data gets no return created here. The other
  // filings go on, since the taxpayer's return is the one they use.
  if (!(osobno && !podDane)) {
    THolder* pod = Zeznanie(kdPod, true);
    ZapiszTrybZwrotu(pod);
    // The annex is created only when there is child data to justify it. In joint filing the
    // spouse's claims suffice, because they stand on the same PIT/O.
    if (podDane || (r == rroMalzonkowRazem && malDane)) {
      TPITO* p = PITOOf(pod ? pod->FHolder<THPITO>(kdUndef, true, 0, rp_Default) : nullptr);
      Podatnik->ZapiszPrzelaczniki(p, kdPod);
      if (r == rroMalzonkowRazem) {
        // The spouse writes the taxpayer's block of the one PIT/O: without a
        // way of computing of her own (a new item, or one made before the
        // filing became joint) she would empty his there, so she takes his.
        UzupelnijTrybMalzonka();
        Malzonek->ZapiszPrzelaczniki(p, kdPod);
      }
    }
  }
  uZwkSystem::TZeznawik* root = ZeznawikOf(this);
  if (osobno && root) {
    const TPITSkalaRodzajPowiazan t = root->RequiredSkalaType(kdMal, rp_Default);
    // The spouse's return is created here for the refund mode only if the root already requires a
    // PIT-36 or a PIT-37 for her.
    if (t == rp_PIT36 || t == rp_PIT37) ZapiszTrybZwrotu(Zeznanie(kdMal, true));
  }
  if (osobno && malDane) {
    THolder* mal = Zeznanie(kdMal, true);
    ZapiszTrybZwrotu(mal);
    // An existing return of the taxpayer gets the refund mode too, but a new one is created only
    // if he has child data.
    if (THolder* pod = Zeznanie(kdPod, podDane)) ZapiszTrybZwrotu(pod);
    TPITO* p = PITOOf(mal ? mal->FHolder<THPITO>(kdUndef, true, 0, rp_Default) : nullptr);
    Malzonek->ZapiszPrzelaczniki(p, kdMal);
  }
  if (osobno) {
    TPITO* pp = PierwszyPITO(kdPod);
    TPITO* pm = PierwszyPITO(kdMal);
    // The shared-amount switch concerns both parents, so it is written only when both annexes
    // exist and then to both with the same value. PierwszyPITO does not create them.
    if (pp && pm) {
      for (TPITO* p : {pp, pm}) {
        auto* od = p->PITO_OdliczeniaOdPodatkuMalzonkow ? p->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(1) : nullptr;
        if (od && od->PITO_UlgaNaDzieci && od->PITO_UlgaNaDzieci->PITO_pp2UlgaNaDzieci) {
          od->PITO_UlgaNaDzieci->PITO_pp2UlgaNaDzieci->SetAsVariant(QVariant(KwotaDzielonaMiedzyMalzonkow->Value()));
        }
      }
    }
  }
  Podatnik->UpdateForms();
  Malzonek->UpdateForms();
}

// Derives the filing the answers call for. Signs of separate filing are tested first and win over
// signs of joint filing; without either the proposed value passes unchanged. A filled auxiliary
// refund of the spouse gives separate filing, whereas a mode ticked for her and nothing else gives
// joint filing, unless separate was proposed.
TEnumRodzajRozliczenia TUlgaNaDzieci::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  const TEnumRodzajRozliczenia r = Rodzaj();
  if (Ustawione(Malzonek->DochodOsSamotnieWychowujacejDziecko) || Ustawione(Malzonek->DochodOsNiePozostajacejWZwiazku) ||
      !Malzonek->PIT36PIT37_ppPrzyslugKwRoznicy->Empty() ||
      Dzieci->IstniejaDaneOsobyWarunkujaceOsobneRozliczenieMalzonkow(kdMal) || pValue == rroMalzonkowOsobno) {
    return rroMalzonkowOsobno;
  }
  // Joint filing, proposed or present, cannot stand beside a taxpayer who answered as a single
  // parent or as a person not in marriage, so it turns into separate filing.
  if ((pValue == rroMalzonkowRazem || r == rroMalzonkowRazem) &&
      (Ustawione(Podatnik->DochodOsSamotnieWychowujacejDziecko) || Ustawione(Podatnik->DochodOsNiePozostajacejWZwiazku))) {
    return rroMalzonkowOsobno;
  }
  if (r == rroOsobySamotnieWychowujacejDziecko && Ustawione(Podatnik->DochodOsNiePozostajacejWZwiazku)) {
    return rroMalzonkowOsobno;
  }
  // Any other trace of the spouse, be it a claim, a mode, an income answer or an amount, means
  // that two people file. As nothing above demanded separate returns, they file jointly.
  bool malzonek = Dzieci->IstniejaDaneWarunkujaceRozliczenieZMalzonkiem();
  for (TZezBoolean* t : Malzonek->Tryby()) malzonek = malzonek || Ustawione(t);
  for (TZezBoolean* d : Malzonek->Dochody()) malzonek = malzonek || Ustawione(d);
  for (TZezCurrency* c : {Malzonek->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod, Malzonek->PIT36PIT37_PrzyslugKwRoznicy,
                          Malzonek->PIT36PIT37_ppPrzyslugKwRoznicy}) {
    malzonek = malzonek || !c->Empty();
  }
  if (malzonek) return rroMalzonkowRazem;
  if (r == rroOsobySamotnieWychowujacejDziecko && Ustawione(Podatnik->DochodMalzonkowWZwiazkuPrzezCalyRok)) {
    return rroMalzonkowRazem;
  }
  return pValue;
}

TPITSkalaRodzajPowiazan TUlgaNaDzieci::RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) {
  // In joint filing the right of either parent is enough, since there is one return; otherwise
  // only the person asked about counts. Without a right to the relief the type proposed by the
  // caller is passed back.
  const bool uprawniony = Rodzaj() == rroMalzonkowRazem
                              ? Podatnik->PrzyslugujeOdliczenieNaDzieci() || Malzonek->PrzyslugujeOdliczenieNaDzieci()
                              : Czesc(pKD)->PrzyslugujeOdliczenieNaDzieci();
  return uprawniony ? rp_PIT37 : pValue;
}

// --- the collection ----------------------------------------------------------------------------------

TIntf<IUlgaNaDzieci> TUlgaNaDzieciCol::AddUlga() {
  // A full collection gives a null interface instead of one more topic.
  if (ItemCount() >= GetItemMax()) return nullptr;
  TZezNode* item = AddItemVetoable([this]() -> TZezNode* {
    return TSysInterfaced::Make<TUlgaNaDzieci>(this, QStringLiteral("TUlgaNaDzieci"));
  });
  return TIntf<IUlgaNaDzieci>(dynamic_cast<TUlgaNaDzieci*>(item));
}

void TUlgaNaDzieciCol::Update() {
  TZwkKogoCollection::Update();
  TRootNode* root = GetZeznawik();
  // When forms are read back the topic does not exist yet. It is created only if some PIT/O has a
  // child block with data, so returns without the relief do not get an empty topic. The update
  // below then lets it read the forms.
  if (root && root->Reconstruction() && ItemCount() == 0) {
    bool dzieci = false;
    for (THolder* ret : zwk::ZeznaniaSkala(GetHolder())) {
      for (TPITO* p : AneksyPITO(ret)) {
        for (TPITO_DaneIdentyfikacyjneDziecka* b : p->PITO_DaneIdentyfikacyjneDziecka) dzieci = dzieci || (b && !b->DeepNull());
      }
    }
    if (!dzieci) return;
    AddUlga();
  }
  if (TUlgaNaDzieci* u = Item()) u->Update();
}

void TUlgaNaDzieciCol::ClearForms() {
  TZwkKogoCollection::ClearForms();
  for (THolder* ret : zwk::ZeznaniaSkala(GetHolder())) {
    // The fields of the return itself are cleared only if the topic exists; the PIT/O annexes are
    // cleared in either case.
    if (Item()) zwk::PITSkalaOf(ret)->ClearFields();
    for (TPITO* p : AneksyPITO(ret)) {
      p->ClearFields();
      for (TPITO_DaneIdentyfikacyjneDziecka* b : p->PITO_DaneIdentyfikacyjneDziecka) {
        // WolnyBlok takes a block as free only if its identification boxes are empty. Blocks still
        // filled from an earlier pass would push the children into new annexes.
        if (b) b->SetDeepEmpty(true);
      }
    }
  }
}

// Six numbered blocks with five paths each and four paths for the whole annex make 34. Block
// numbers start at 1 here, while the array used by WolnyBlok starts at 0.
QStringList TUlgaNaDzieciCol::SciezkiPITO() {
  QStringList out;
  for (int n = 1; n <= 6; ++n) {
    const QString b = QStringLiteral("PITO_DaneIdentyfikacyjneDziecka%1.").arg(n);
    for (const char* p : {"PITO_PESELDziecka", "PITO_ImieDziecka", "PITO_NazwiskoDziecka", "PITO_DataUrDziecka",
                          "PITO_OdliczeniePITMalzonkow"}) {
      out << b + QLatin1String(p);
    }
  }
  out << QStringLiteral("PITO_OdliczeniaOdPodatku.PITO_pp1UlgaNaDzieci.PITO_pp1UlgaNaDzieci_pod")
      << QStringLiteral("PITO_OdliczeniaOdPodatku.PITO_pp3UlgaNaDzieci")
      << QStringLiteral("PITO_OdliczeniaOdPodatku.PITO_LiczbaDzieci")
      << QStringLiteral("PITO_UlgaNaDzieciObliczanaAutomatycznie");
  return out;
}

// Relative to one parent's column in a child block; these are the places that Zapisz and Czytaj of
// the claim work on.
QStringList TUlgaNaDzieciCol::SciezkiKolumnyDziecka() {
  return {QStringLiteral("PITO_OdliczenieCalyRok"), QStringLiteral("PITO_OdliczenieMiesiacami"),
          QStringLiteral("PITO_PrzyslugOdliczenieZTytUlgiNaDzieci"),
          QStringLiteral("PITO_PrzyslugOdliczenieZTytUlgiNaDzieci.PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci")};
}

// Relative to one person's refund block: the contribution box, eleven paths below it, the
// difference and its mode choice, 14 in all. The eight amounts stand in the order of PolaSkladek.
QStringList TUlgaNaDzieciCol::SciezkiZwrotuOsoby() {
  QStringList out;
  const QString s = QStringLiteral("PIT36PIT37_SkladNaUbezpSpoleczIZdrow");
  out << s;
  for (const char* p :
       {"PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow", "PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow.Tak",
        "PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow.Nie", "PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37",
        "PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L", "PIT36PIT37_ppSkladNaUbezpSpoleczPIT28",
        "PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37", "PIT36PIT37_ppSkladNaUbezpZdrowPIT36L",
        "PIT36PIT37_ppSkladNaUbezpZdrowPIT28", "PIT36PIT37_ppSkladNaUbezpZdrowPIT16A", "PIT36PIT37_ppSkladNaUbezpZdrowPIT19A"}) {
    out << s + u'.' + QLatin1String(p);
  }
  out << QStringLiteral("PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod")
      << QStringLiteral("PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod.PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci");
  return out;
}

QStringList TUlgaNaDzieciCol::SciezkiZwrotu() {
  return {QStringLiteral("DodatkowyZwrotZTytuluUlgiNaDzieci.PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow"),
          QStringLiteral("DodatkowyZwrotZTytuluUlgiNaDzieci.PIT36PIT37_PrzyslugKwRoznicy"),
          QStringLiteral("DodatkowyZwrotZTytuluUlgiNaDzieci.PIT36PIT37_PrzyslugKwRoznicy.PIT36PIT37_ppPrzyslugKwRoznicy")};
}

// --- the entitlement check ---------------------------------------------------------------------------

bool TSprawdzCzyUlgaNaDzieciPrzyslugujePodatnikowi::WlasneOdliczenie(TUlgaNaDzieciPodatnik* pPodatnik,
                                                                   TUlgaNaDzieciDzieckoPodatnikInfo* pInfo) {
  // A ticked period is enough in every mode. Failing that, an amount counts only if it is the
  // parent's own input in the mode in force.
  if (pInfo->ZaznaczonoJedenZPrzelacznikow()) return true;
  if (pPodatnik->SposobObliczaniaSamodzielnie->Value() && !pInfo->PrzyslugujacaKwota->Empty()) return true;
  // In these modes the auxiliary amount is not the parent's statement, so it proves nothing. Under
  // the full computation, with no period ticked and an auxiliary amount of 100, the parent has no
  // claim; in the month mode the same amount gives one.
  if ((pPodatnik->SposobObliczaniaSamodzielnie->Value() || pPodatnik->SposobObliczaniaPrzezProgram->Value()) &&
      !pPodatnik->SposobObliczaniaPrzezProgramMiesiace->Value()) {
    return false;
  }
  return !pInfo->ppPrzyslugujacaKwota->Empty();
}

// One child is enough. The spouse is entitled only through a claim of her own, while the taxpayer
// also gets the children she does not claim. With two children both claimed by her alone he is not
// entitled; if she claims just one, the other makes him so. Without children the answer is false.
bool TSprawdzCzyUlgaNaDzieciPrzyslugujePodatnikowi::PrzyslugujeUlgaNaDzieci(TUlgaNaDzieciPodatnik* pPodatnik) {
  TUlgaNaDzieciDzieckoCol* dzieci = FUlgaNaDzieci ? FUlgaNaDzieci->Dzieci : nullptr;
  if (!dzieci || !pPodatnik) return false;
  TUlgaNaDzieciPodatnik* malzonek = pPodatnik->Malzonek();
  for (int i = 0; i < dzieci->ItemCount(); ++i) {
    TUlgaNaDzieciDziecko* d = dzieci->Item(i);
    if (WlasneOdliczenie(pPodatnik, d->PodatnikInfoOf(pPodatnik))) return true;
    if (!pPodatnik->PodatnikOnForm()) continue;
    // A person filing alone is entitled as soon as there is a child on the list, since no other
    // parent on the form could claim it.
    if (Individual(FRodzajRozliczenia)) return true;
    if (malzonek && !WlasneOdliczenie(malzonek, d->PodatnikInfoOf(malzonek))) return true;
  }
  return false;
}
