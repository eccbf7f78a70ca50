// The general-rules business topic.
//
// Form pass, in this order: PIT/B sections of the taxpayer's items, then of
// the spouse's; the PIT/ZG annexes of the proportional items (created
// only, their tax box is the tax-paid-abroad topic's); section A of a
// PIT/ZG for each foreign scale item with progression (two such items of
// one country get two annexes).
//
// The return of an item: a scale item goes on the PIT-36 of its person, in
// joint filing on the taxpayer's; a flat-rate item always on its person's
// own PIT-36L. The PIT-36/PIT-37 kind is asked of the root for the person
// who owns the return, so a spouse's own PIT-36 of a separate settlement
// keeps its kind whatever the taxpayer's return needs.

#include "questionnaire/model/uZwkDzialGospZasadyOgolne.h"

#include "engine/FieldVariant.h"
#include "engine/TError.h"
#include "engine/TFormularz.h"
#include "engine/TPFDouble.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPoleFormularza.h"
#include "platform/TextFormat.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkPodatekZaplaconyZaGranica.h"
#include "questionnaire/model/uZwkSystem.h"

#include <cmath>

namespace uZwkDzialGospZasadyOgolne_impl {

using zwk::Czytaj;
using zwk::Pole;
using zwk::Tekst;
using zwk::Zapisz;
using D = TDzialGospZasadyOgolne;

// One answer of a PIT/B section: its box in the domestic and in the foreign
// column (nullptr: none), whether it is only linked, and for a foreign
// partnership item the answer whose tick forces the write.
struct TWiazanie {
  // The answer is reached through a function because the tables are shared by all items, while the
  // answers belong to one item and are made in its CreateChilds. Lambdas without captures convert
  // to this pointer type.
  TZezField* (*Pole)(D*);
  const char* Kraj;
  const char* Zagr;
  bool Lacz = false;
  TZezBoolean* (*Wymus)(D*) = nullptr;
};

// ReadPITB refers to rows 4 and 5 by index as the income and cost rows, so a row inserted above
// them changes what counts as domestic data. Kraj has no domestic box. DochodStrata is linked to
// the same box in both columns.
const TWiazanie kDG[] = {
    {[](D* d) -> TZezField* { return d->RodzajDzialalnosci; }, "PITB_RodzajDG", "PITB_RodzajDG"},
    {[](D* d) -> TZezField* { return d->Regon; }, "PITB_REGONDG", "PITB_REGONDG"},
    {[](D* d) -> TZezField* { return d->MiejsceProwadzenia; }, "PITB_MiejsceProwadzeniaDG", "PITB_MiejsceProwadzeniaDG"},
    {[](D* d) -> TZezField* { return d->Kraj; }, nullptr, "PITB_PrzychDG.PITB_ppZagrKraj"},
    {[](D* d) -> TZezField* { return d->Przychod; }, "PITB_PrzychDG.PITB_ppKrajPrzychDG", "PITB_PrzychDG.PITB_ppZagrPrzychDG"},
    {[](D* d) -> TZezField* { return d->Koszty; }, "PITB_KosztyDG.PITB_ppKrajKosztyDG", "PITB_KosztyDG.PITB_ppZagrKosztyDG"},
    {[](D* d) -> TZezField* { return d->DochodStrata; }, "PITB_DochodDG", "PITB_DochodDG", true},
};
// The identification boxes of a business section, and its foreign boxes.
const char* const kDGIdent[] = {"PITB_RodzajDG", "PITB_REGONDG", "PITB_MiejsceProwadzeniaDG"};
// ReadPITB takes entries 0 to 2 as proof of a foreign part, and TaSamaWolna requires them all to
// be empty before a foreign item may join the section.
const char* const kDGZagr[] = {"PITB_PrzychDG.PITB_ppZagrPrzychDG", "PITB_KosztyDG.PITB_ppZagrKosztyDG",
                               "PITB_PrzychDG.PITB_ppZagrKraj"};

// Rows are handled from top to bottom, so each ignore-share tick reaches the form before the
// taxpayer's amount it governs. The tick also serves as the force condition of that amount, but
// only in the foreign column.
const TWiazanie kSP[] = {
    {[](D* d) -> TZezField* { return d->NazwaSpolki; }, "PITB_NazwaSpolki", "PITB_NazwaSpolki"},
    {[](D* d) -> TZezField* { return d->Udzial; }, "PITB_Udzial", "PITB_Udzial"},
    {[](D* d) -> TZezField* { return d->IdentyfikatorPodatkowy; }, "PITB_NIPSP", "PITB_NIPSP"},
    {[](D* d) -> TZezField* { return d->Regon; }, "PITB_REGONSP", "PITB_REGONSP"},
    {[](D* d) -> TZezField* { return d->MiejsceProwadzenia; }, "PITB_MiejsceProwadzeniaSP", "PITB_MiejsceProwadzeniaSP"},
    {[](D* d) -> TZezField* { return d->Kraj; }, nullptr, "PITB_PrzychPodatnika.PITB_ppZagrPrzychIKosztPodatnikaKraj"},
    {[](D* d) -> TZezField* { return d->PrzychodSpolki; }, "PITB_PrzychSP.PITB_ppKrajPrzychSP", "PITB_PrzychSP.PITB_ppZagrPrzychSP"},
    {[](D* d) -> TZezField* { return d->IgnorujUdzialProcentPrzych; },
     "PITB_PrzychPodatnika.PITB_ppIgnorujUdzialProcentPrzych", "PITB_PrzychPodatnika.PITB_ppIgnorujUdzialProcentPrzych"},
    {[](D* d) -> TZezField* { return d->Przychod; }, "PITB_PrzychPodatnika.PITB_ppKrajPrzychPodatnika",
     "PITB_PrzychPodatnika.PITB_ppZagrPrzychPodatnika", false, [](D* d) { return d->IgnorujUdzialProcentPrzych; }},
    {[](D* d) -> TZezField* { return d->KosztySpolki; }, "PITB_KosztySP.PITB_ppKrajKosztySP", "PITB_KosztySP.PITB_ppZagrKosztySP"},
    {[](D* d) -> TZezField* { return d->IgnorujUdzialProcentKoszty; },
     "PITB_KosztyPodatnika.PITB_ppIgnorujUdzialProcentKoszty", "PITB_KosztyPodatnika.PITB_ppIgnorujUdzialProcentKoszty"},
    {[](D* d) -> TZezField* { return d->Koszty; }, "PITB_KosztyPodatnika.PITB_ppKrajKosztyPodatnika",
     "PITB_KosztyPodatnika.PITB_ppZagrKosztyPodatnika", false, [](D* d) { return d->IgnorujUdzialProcentKoszty; }},
    {[](D* d) -> TZezField* { return d->DochodStrataSpolki; }, "PITB_DochodSP", "PITB_DochodSP", true},
    {[](D* d) -> TZezField* { return d->DochodStrata; }, "PITB_DochodPodatnika", "PITB_DochodPodatnika", true},
};
// The partnership's identification: name, share, NIP, REGON, place and the
// two ignore-share squares; its foreign boxes.
const char* const kSPIdent[] = {"PITB_NazwaSpolki", "PITB_Udzial", "PITB_NIPSP", "PITB_REGONSP",
                                "PITB_MiejsceProwadzeniaSP", "PITB_PrzychPodatnika.PITB_ppIgnorujUdzialProcentPrzych",
                                "PITB_KosztyPodatnika.PITB_ppIgnorujUdzialProcentKoszty"};
// Entries 0 and 1 are the partnership's foreign amounts, which ReadPITB uses by index; the country
// in entry 2 matters only to TaSamaWolna.
const char* const kSPZagr[] = {"PITB_PrzychSP.PITB_ppZagrPrzychSP", "PITB_KosztySP.PITB_ppZagrKosztySP",
                               "PITB_PrzychPodatnika.PITB_ppZagrPrzychIKosztPodatnikaKraj"};

// A PIT/B has two sections for own businesses and three for partnerships. WolnaSekcja tries them
// in this order and starts a new annex with the first, so the order decides where items land.
const char* const kSekcjeDG[] = {"PITB_DaneDotyczaceDzialalnosciGospodarczej1",
                                 "PITB_DaneDotyczaceDzialalnosciGospodarczej2"};
const char* const kSekcjeSP[] = {"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce1",
                                 "PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce2",
                                 "PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce3"};

// Below a PIT/ZG: section A of business income.
const QString kPanstwo = QStringLiteral("Panstwo");
// This path is used in two ways: as a form node, to see whether section A is empty, and as a box,
// to which WritePITZG links DochodStrata.
const QString kA = QStringLiteral("PIT36.DG.PITZG_ADochodDG");
const QString kAPrzych = QStringLiteral("PIT36.DG.PITZG_ADochodDG.PITZG_ppAPrzychDG");
const QString kAKoszty = QStringLiteral("PIT36.DG.PITZG_ADochodDG.PITZG_ppAKosztyDG");

const QString kPytanieKraj = QStringLiteral(
    "Istnieje już DG z danego kraju dla danej osoby, kontynuacja spowoduje wygenerowanie odrębnych PITZG dla każdej z "
    "nich. Kontynuować ?");

QString Q(const char* p) { return QString::fromLatin1(p); }

// A box that does not exist counts as empty in all three tests, so a path without a box does not
// make a section look filled. Here text made of blanks alone counts as empty too.
bool PustyTekst(TPoleFormularza* b) { return !b || b->Empty() || b->GetAsVariant().toString().trimmed().isEmpty(); }
bool Pusty(TPoleFormularza* b) { return !b || b->Empty(); }
bool Null(TPoleFormularza* b) { return !b || b->GetNull(); }

// The answer holds the same as the box (no answer and an empty box agree).
bool TakiSam(TZezField* f, TPoleFormularza* b) {
  // The comparison depends on the type of the answer: an unset switch equals an unticked square,
  // numbers are compared with a tolerance, and other values as text without outer blanks but with
  // case kept.
  const QVariant a = f->AsVariant();
  const QVariant v = !b || b->Empty() ? QVariant() : b->GetAsVariant();
  switch (f->FieldType()) {
    case TEnumFieldType::ftBoolean:
      return (a.isValid() && a.toBool()) == (v.isValid() && v.toBool());
    case TEnumFieldType::ftFloat:
      // With one side unset the numbers agree only if the other is unset too; an entered share of
      // 0 differs from no share.
      if (!a.isValid() || !v.isValid()) return a.isValid() == v.isValid();
      return std::fabs(a.toDouble() - v.toDouble()) < 1e-9;
    default:
      return Tekst(a).trimmed() == Tekst(v).trimmed();
  }
}

// An unset or unconvertible answer counts as zero, so that sums can be formed without a test.
// Where unset must remain unset, the caller checks IsNull first, as dodaj in SynchronizujPodatek
// does.
Currency KwotaOdpowiedzi(TZezField* f) {
  Currency c;
  if (!f->AsVariant().isValid() || !VariantToCurrency(f->AsVariant(), c)) return Currency();
  return c;
}

// A missing box, an empty one or one that holds no amount gives zero.
Currency KwotaBoxu(TPoleFormularza* b) {
  auto* k = dynamic_cast<TPFKwotowe*>(b);
  return k && !k->Empty() ? k->GetValue() : Currency();
}

TFormNode* Sekcja(THolder* pPITB, const char* pName) {
  return pPITB && pPITB->Form() ? pPITB->Form()->FindMember(Q(pName)) : nullptr;
}

// The person an annex of the return is asked with: the PIT-36L carries one
// person's annexes only.
TKogoDane KogoZalacznika(THolder* pReturn, TKogoDane k) { return dynamic_cast<THPIT36L*>(pReturn) ? kdUndef : k; }

}  // namespace uZwkDzialGospZasadyOgolne_impl

using namespace uZwkDzialGospZasadyOgolne_impl;

namespace zwk {

// Looks for an annex of the country, compared without regard to case, that pWolny accepts; if
// there is none, a new annex is made and given the country. pWolny is called only with an existing
// form of the right country, so it may use the pointer at once.
THolder* ZalacznikZGKraju(THolder* pReturn, TKogoDane k, const QString& pKraj,
                          const std::function<bool(TFormularz*)>& pWolny) {
  if (!pReturn) return nullptr;
  const TKogoDane kk = KogoZalacznika(pReturn, k);
  const QString kraj = pKraj.toUpper();
  int n = 0;
  for (;; ++n) {
    THolder* h = pReturn->FHolder<THPITZG>(kk, false, n, rp_Default);
    if (!h) break;
    TFormularz* f = h->Form();
    TPoleFormularza* panstwo = Pole(f, kPanstwo);
    if (f && panstwo && Tekst(panstwo->GetAsVariant()).toUpper() == kraj && pWolny(f)) return h;
  }
  // The loop ended at the first index without an annex, so n is the next one to create. With
  // annexes 0 and 1 both for other countries, n is 2.
  THolder* h = pReturn->FHolder<THPITZG>(kk, true, n, rp_Default);
  if (TPoleFormularza* panstwo = h ? Pole(h->Form(), kPanstwo) : nullptr) panstwo->SetAsText(pKraj);
  return h;
}

THolder* ZeznanieSkalaOsoby(TSubNode* pNode, TKogoDane k) {
  THZestaw* holder = pNode ? pNode->GetHolder() : nullptr;
  TZezNode* root = pNode ? dynamic_cast<TZezNode*>(pNode->GetZeznawik()) : nullptr;
  if (!holder || !root) return nullptr;
  // In joint filing the spouse's scale items belong on the taxpayer's return, so both the lookup
  // and the question about the return kind are put for the taxpayer. Separately filing spouses
  // each remain the owner.
  const TKogoDane wlasciciel = k == kdMal && holder->RodzajRozliczenia() == rroMalzonkowRazem ? kdPod : k;
  // The proposal starts at PIT-36, unlike the donations topic, which starts at PIT-37. The return
  // is made when missing, so callers first make sure that the item has to be written.
  return holder->FHolder<THPITSkala>(wlasciciel, true, 0, root->RequiredSkalaType(wlasciciel, rp_PIT36));
}

// One arg call fills both places marked %1 with the year. The ## marks are left in the text as
// they stand.
QString KomunikatLiniowkaMalzonekZmarl() {
  return QStringLiteral(
             "Określono, że małżonek zmarł w trakcie %1 r. lub po upływie %1 r. przed złożeniem zeznania podatkowego i "
             "utworzono moduł \"##NazwaFormatkiZeznawik##\" z zaznaczeniem \"podatek liniowy\" - za osobę zmarłą nie "
             "składa się do urzędu skarbowego jej odrębnych zeznań. Usuń dane trafiające na odrębne zeznania lub zmień "
             "na \"skala podatkowa\".")
      .arg(2017);
}

QString KomunikatPrzeniesPodatek() {
  return QStringLiteral("Zaktualizuj informację o podatku zapłaconym za granicą.\r\n\r\nCzy przenieść do odpowiedniego modułu?");
}

}  // namespace zwk

// --- the country ---------------------------------------------------------------------------------------

bool TDGKraj::AcceptCalcError(TError* pError) {
  // The item's CheckErrors puts its own message on a foreign item's country when it is Poland, so
  // the calculation's message about it is turned down here. The match is by wording: if that text
  // changes, both messages appear.
  return !pError || !pError->Text().contains(QStringLiteral("Wpisano \"Polska\""));
}

// --- the item ----------------------------------------------------------------------------------------

TDzialGospZasadyOgolne::TDzialGospZasadyOgolne(TSysNode* pParent, const QString& pTextId) : TSubNode(pParent, pTextId) {}

// The answer pointers are null until this has run, and SetPolska already needs Kraj. The ticks for
// form, method and kind of business have no box in the section tables; they steer which return,
// annex and section the other answers go to.
void TDzialGospZasadyOgolne::CreateChilds() {
  TSubNode::CreateChilds();
  FormaOpodatSkala = Make<TZezBoolean>(this, QString());
  Kraj = Make<TDGKraj>(this, QStringLiteral("Kraj"));
  Progresja = Make<TZezBoolean>(this, QString());
  Proporcja = Make<TZezBoolean>(this, QString());
  FormaOpodatLiniowka = Make<TZezBoolean>(this, QString());
  DzialalnoscJednoosobowa = Make<TZezBoolean>(this, QString());
  DzialalnoscSpolka = Make<TZezBoolean>(this, QString());
  RodzajDzialalnosci = Make<TZezText>(this, QString());
  Regon = Make<TZezText>(this, QString());
  MiejsceProwadzenia = Make<TZezText>(this, QString());
  Przychod = Make<TZezCurrency>(this, QString());
  IgnorujUdzialProcentPrzych = Make<TZezBoolean>(this, QString());
  Koszty = Make<TZezCurrency>(this, QString());
  IgnorujUdzialProcentKoszty = Make<TZezBoolean>(this, QString());
  DochodStrata = Make<TZezCurrency>(this, QStringLiteral("DochodStrata"));
  NazwaSpolki = Make<TZezText>(this, QString());
  Udzial = Make<TZezFloat>(this, QString());
  IdentyfikatorPodatkowy = Make<TZezText>(this, QString());
  PrzychodSpolki = Make<TZezCurrency>(this, QString());
  KosztySpolki = Make<TZezCurrency>(this, QString());
  DochodStrataSpolki = Make<TZezCurrency>(this, QString());
}

// A domestic item gets Poland as the default country and the answer is closed to editing; a
// foreign item's country is open. Update closes it again after each refresh.
void TDzialGospZasadyOgolne::SetPolska(bool Value) {
  FPolska = Value;
  if (Value) Kraj->SetDefaultValue(QStringLiteral("Polska"));
  Kraj->SetEnabled(!Value);
}

// Blanks and case are dropped, so "Niemcy " and "niemcy" are one country. InnaProporcjonalna
// treats its country argument the same way; the two must stay alike.
QString TDzialGospZasadyOgolne::KrajKey() { return Tekst(Kraj->AsVariant()).trimmed().toLower(); }

bool TDzialGospZasadyOgolne::IstniejeJuzDGZagSkalaProgresjaZTakimKrajem() {
  auto* col = dynamic_cast<TDzialGospZasadyOgolneCol*>(Parent());
  return col && col->IstniejeJuzDGZagSkalaProgresjaZTakimKrajem(this);
}

// Reacts to a changed answer: it works out the state before the change, corrects the exclusive
// pairs, moves the tax paid abroad to match, and passes the change to the base only if it was
// accepted. The first line stops re-entry, since the corrections are themselves changes of this
// item's answers.
void TDzialGospZasadyOgolne::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  if (ChangeNotificationProcessing()) return;
  auto* col = dynamic_cast<TDzialGospZasadyOgolneCol*>(Parent());
  TPodatekZaplaconyZaGranicaCol* podatek = col ? col->PodatekZaGranica() : nullptr;
  int F0 = 0;
  int M0 = 0;
  {
    // 1. Both processing flags on: the corrections below raise nothing.
    zwk::TProcessingGuard guard(this);
    // The tax topic's flag is remembered and put back in step 5, so that a pass which had already
    // turned it on does not lose it.
    const bool podatekBylZajety = podatek && podatek->ChangeNotificationProcessing();
    if (podatek) podatek->SetChangeNotificationProcessing(true);
    // 2. What the form, the method and the country were before the change.
    const QString K0 = Node == Kraj ? Tekst(Kraj->PreviousValue()) : Tekst(Kraj->AsVariant());
    // The form is coded 0 for none, 1 for scale and 2 for flat rate. Node already has its new
    // value here, so the branches below work backwards: scale changed while flat rate is still
    // ticked means it was flat rate (2); scale changed and neither ticked means scale was just
    // removed (1).
    F0 = Skala() ? 1 : Liniowka() ? 2 : 0;
    if (Node == FormaOpodatSkala) {
      if (Liniowka()) {
        F0 = 2;
      } else if (!Skala()) {
        F0 = 1;
      }
    } else if (Node == FormaOpodatLiniowka) {
      if (Skala()) {
        F0 = 1;
      } else if (!Liniowka()) {
        F0 = 2;
      }
    }
    // The method is coded 0 for none, 1 for proportional and 2 for progression, and is worked back
    // in the same way. Example: Progresja was just ticked while Proporcja is still on, so M0 is 1.
    M0 = Proporcja->Value() ? 1 : Progresja->Value() ? 2 : 0;
    if (Node == Proporcja) {
      if (Progresja->Value()) {
        M0 = 2;
      } else if (!Proporcja->Value()) {
        M0 = 1;
      }
    } else if (Node == Progresja) {
      if (Proporcja->Value()) {
        M0 = 1;
      } else if (!Progresja->Value()) {
        M0 = 2;
      }
    }
    // Taken before the pairs are corrected, because ParaWylaczna may clear the partner of the
    // answer just ticked. If the user refuses in step 4, these two values are put back.
    const bool liniowka0 = Liniowka();
    const bool proporcja0 = Proporcja->Value();
    // 3. The exclusive pairs.
    zwk::ParaWylaczna(Node, FormaOpodatSkala, FormaOpodatLiniowka);
    zwk::ParaWylaczna(Node, DzialalnoscJednoosobowa, DzialalnoscSpolka);
    zwk::ParaWylaczna(Node, Progresja, Proporcja);
    // 4. The form, the method or the country of the item.
    TRootNode* root = GetZeznawik();
    const bool wazne = Node == FormaOpodatSkala || Node == FormaOpodatLiniowka || Node == Proporcja ||
                       Node == Progresja || Node == Kraj;
    // During a reconstruction the ticks are set by ReadPITB and ReadPITZG from the forms, so
    // neither the question nor the tax synchronisation may run for them.
    if (wazne && !(root && root->Reconstruction())) {
      uZwkSystem::TZeznawik* zez = ZeznawikOf(this);
      bool dalej = true;
      // The question is put only when there is a dialog interface; without one the change goes on
      // as if confirmed.
      if (IstniejeJuzDGZagSkalaProgresjaZTakimKrajem() && zez && zez->ZeznawikDialogs()) {
        dalej = zez->ZeznawikDialogs()->ShowAcceptKraj(kPytanieKraj);
      }
      if (dalej) {
        // The synchronisation can still refuse, for example when the user cancels the question
        // about two tax amounts.
        Accept = SynchronizujPodatek(F0, M0, K0);
      } else {
        Accept = false;
        FormaOpodatLiniowka->SetValue(liniowka0);
        Proporcja->SetValue(proporcja0);
      }
    }
    // 5. The flags as they were.
    if (podatek) podatek->SetChangeNotificationProcessing(podatekBylZajety);
  }
  // By now the block has ended and both flags are as before, so the base handles the change
  // normally. A refused change is not passed on.
  if (Accept) TSubNode::ChangeNotification(Sender, Node, Accept);
  // A refused flat-rate tick gives the scale back its tick.
  if (!Accept && Node == FormaOpodatLiniowka && F0 == 1) {
    // The first guard ended with its block, so a new one is needed to keep this correction from
    // being handled as another change by the user.
    zwk::TProcessingGuard guard(this);
    FormaOpodatSkala->SetValue(true);
  }
}

// Keeps the tax-paid-abroad entries in line with this item. F0, M0 and K0 describe the item before
// the change, its answers the state after it. False means that the change is to be refused.
bool TDzialGospZasadyOgolne::SynchronizujPodatek(int F0, int M0, const QString& K0) {
  auto* col = dynamic_cast<TDzialGospZasadyOgolneCol*>(Parent());
  TPodatekZaplaconyZaGranicaCol* pz = col ? col->PodatekZaGranica() : nullptr;
  // Without the tax topic there is nothing to keep in line, so the change is accepted.
  if (!pz) return true;
  const TKogoDane k = FKogo;
  const QString kraj = Tekst(Kraj->AsVariant());
  const bool proporcjonalna = MaForme() && Proporcja->Value();
  // 1.
  if (!(((F0 == 1 || F0 == 2) && M0 == 1) || proporcjonalna)) return true;
  // 2.
  if (M0 != 1 || col->InnaProporcjonalna(this, k, K0, F0)) {
    pz->ZnajdzLubDodaj(k, kraj);
    return true;
  }
  // 3.
  TPodatekZaplaconyZaGranicaItem* R = pz->ZnajdzLubDodaj(k, K0);
  if (!R) return false;
  auto usun = [](TPodatekZaplaconyZaGranicaItem* pWpis) {
    if (auto* wezel = dynamic_cast<TPodatekZaplaconyZaGranica*>(pWpis->Parent())) {
      wezel->DeleteItem(TIntf<IZezNode>(pWpis));
    }
  };
  // Form code 0 has no amount and gives nullptr, so the callers test the result.
  auto kwotaFormy = [](TPodatekZaplaconyZaGranicaItem* pWpis, int pForma) -> TZezCurrency* {
    return pForma == 1 ? pWpis->PodatekSkala : pForma == 2 ? pWpis->PodatekLiniowka : nullptr;
  };
  // An unset source leaves the target untouched, so a missing amount does not become an entered
  // zero. With 50 in the source, an unset target becomes 50 and a target of 100 becomes 150.
  auto dodaj = [](TZezCurrency* pDo, TZezCurrency* pCo) {
    if (pCo->IsNull()) return;
    pDo->SetAsVariant(CurrencyVariant(KwotaOdpowiedzi(pDo) + KwotaOdpowiedzi(pCo)));
  };
  // 4.
  if (!proporcjonalna) {
    // The item no longer needs an entry. If no other proportional item has the old country the
    // entry goes; otherwise it remains for the other form and only the amount of this item's old
    // form is emptied.
    if (!col->InnaProporcjonalna(this, k, K0)) {
      usun(R);
    } else if (TZezCurrency* a = kwotaFormy(R, F0)) {
      a->SetAsVariant(QVariant());
    }
    return true;
  }
  // 5.
  TPodatekZaplaconyZaGranicaItem* S = pz->ZnajdzLubDodaj(k, kraj);
  // When no entry for the new country can be had, the old one is renamed and so keeps its amounts.
  if (!S) {
    R->Kraj->SetAsVariant(kraj);
    return true;
  }
  uZwkSystem::TZeznawik* zez = ZeznawikOf(this);
  const TIntf<IZeznawikDialogs> dialogs = zez ? zez->ZeznawikDialogs() : nullptr;
  // 6. Only the form changed.
  if (R == S) {
    const QString key = KrajKey();
    // The same entry for both countries means that no country change has to be carried over. The
    // reminder appears when the form was switched and no other item of the country uses the old
    // form, since its tax then belongs to no item. The amount is not moved here.
    if ((F0 == 1 && Liniowka() && !col->InnaProporcjonalna(this, k, key, 1)) ||
        (F0 == 2 && Skala() && !col->InnaProporcjonalna(this, k, key, 2))) {
      if (dialogs) dialogs->ShowDialogMantis0005063(zwk::KomunikatPrzeniesPodatek(), k);
    }
    return true;
  }
  // 7. The country changed and both entries hold the tax of the form.
  const QString krajR = Tekst(R->Kraj->AsVariant());
  // Moving the tax would add to an amount already entered for the new country, so the user
  // decides. If only one of the two entries has tax of the current form, step 8 moves it without
  // asking.
  if ((Skala() && !R->PodatekSkala->IsNull() && !S->PodatekSkala->IsNull()) ||
      (Liniowka() && !R->PodatekLiniowka->IsNull() && !S->PodatekLiniowka->IsNull())) {
    const QString tekst = QStringLiteral("Usunąć, czy przenieść zapłacony za granicą podatek: \r\n- PIT-36 w wysokości: ") +
                          FloatToStr(KwotaOdpowiedzi(R->PodatekSkala).ToExtended()) + QStringLiteral(" zł,") +
                          QStringLiteral("\r\n") + QStringLiteral("- PIT-36L w wysokości: ") +
                          FloatToStr(KwotaOdpowiedzi(R->PodatekLiniowka).ToExtended()) + QStringLiteral(" zł?");
    // Without anyone to ask nothing is moved and the change is refused.
    switch (dialogs ? dialogs->ShowDialogMantis0005234(tekst) : wdrAnuluj) {
      case wdrUsunac:
        // The old entry is dropped with both its amounts; the new country's entry keeps what it
        // had.
        usun(R);
        return true;
      case wdrPrzeniesc:
        // Both forms are added to the new entry: 200 in the old and 300 in the new give 500. The
        // old entry is removed only if no other proportional item has its country.
        dodaj(S->PodatekSkala, R->PodatekSkala);
        dodaj(S->PodatekLiniowka, R->PodatekLiniowka);
        if (!col->InnaProporcjonalna(this, k, krajR)) usun(R);
        return true;
      default:
        return false;
    }
  }
  // 8. The tax of the form moves to the new country.
  if (Skala()) {
    dodaj(S->PodatekSkala, R->PodatekSkala);
  } else {
    dodaj(S->PodatekLiniowka, R->PodatekLiniowka);
  }
  if (!col->InnaProporcjonalna(this, k, krajR)) {
    usun(R);
  } else if (!col->InnaProporcjonalna(this, k, K0, F0)) {
    // The old entry stays for another item, so the amount that was just carried over is emptied to
    // keep it from counting twice.
    if (TZezCurrency* a = kwotaFormy(R, F0)) a->SetAsVariant(QVariant());
  }
  return true;
}

void TDzialGospZasadyOgolne::Update() {
  TSubNode::Update();
  // A flat-rate item with progression is written to no form: WritePITB wants the proportional
  // method for foreign items and WritePITZG wants the scale. It therefore has no boxes to follow,
  // and its answers stay as entered.
  if (Liniowka() && Progresja->Value()) return;
  // The ticks for form, method and kind of business are left out of this list, since they have no
  // box to be refreshed from.
  for (TZezField* f : std::initializer_list<TZezField*>{
           RodzajDzialalnosci, Regon, MiejsceProwadzenia, Kraj, Przychod, IgnorujUdzialProcentPrzych, Koszty,
           IgnorujUdzialProcentKoszty, DochodStrata, NazwaSpolki, Udzial, IdentyfikatorPodatkowy, PrzychodSpolki,
           KosztySpolki, DochodStrataSpolki}) {
    f->Update(nullptr, true);
  }
  // A domestic item's country is no answer of the user's.
  if (FPolska) Kraj->SetEnabled(false);
}

void TDzialGospZasadyOgolne::CheckErrors() {
  TSubNode::CheckErrors();
  THZestaw* holder = GetHolder();
  TIntf<IDataTransferSet> set = holder ? holder->Zestaw() : nullptr;
  // Messages about a choice not yet made appear only when the settlement asks for all errors. The
  // messages about contradictory or missing data below do not depend on it.
  const bool wszystkie = set && set->GetCheckAllErrors();
  if (wszystkie && !MaForme()) {
    FormaOpodatSkala->UserMessageCls()->Add(QStringLiteral("Nie wybrano formy opodatkowania."), err_Mid);
  }
  if (wszystkie && !DzialalnoscJednoosobowa->Value() && !DzialalnoscSpolka->Value()) {
    DzialalnoscJednoosobowa->UserMessageCls()->Add(QStringLiteral("Nie wybrano formy działalności gospodarczej."),
                                                   err_Mid);
  }
  // The country and the method are questions for foreign items only; a domestic item skips the
  // whole block.
  if (!FPolska) {
    if (wszystkie && !Progresja->Value() && !Proporcja->Value()) {
      Proporcja->UserMessageCls()->Add(QStringLiteral("Nie wybrano metody unikania podwójnego opodatkowania."), err_Mid);
    }
    if (zwk::KrajPolska(Tekst(Kraj->AsVariant()))) Kraj->UserMessageCls()->Add(zwk::KomunikatKrajPolska(), err_Mid);
    // Income and costs must both be empty for this message, so an item with costs alone passes.
    // The proportional method is not covered by it.
    if (MaForme() && !Kraj->IsNull() && Progresja->Value() && Przychod->Empty() && Koszty->Empty()) {
      Przychod->UserMessageCls()->Add(QStringLiteral("Nie podano kwoty przychodu."), err_Mid);
    }
    if (Liniowka() && Progresja->Value()) {
      Progresja->UserMessageCls()->Add(
          QStringLiteral("Wybrano jednocześnie \"podatek liniowy\" i \"wyłączenia z progresją\" - w takim przypadku tych "
                         "danych nie wykazuje się w zeznaniu rocznym. Dane zostaną utracone po przełączeniu się na "
                         "\"Rozliczenie\"."),
          err_Mid);
    }
  }
  // The flat-rate return is the person's own, and none is filed for a deceased spouse; the scale
  // can still go on a joint return. The message is set on the tick that has to change.
  if (FKogo == kdMal && Liniowka() && zwk::MalzonekZmarl(holder)) {
    FormaOpodatLiniowka->UserMessageCls()->Add(zwk::KomunikatLiniowkaMalzonekZmarl(), err_Mid);
  }
}

void TDzialGospZasadyOgolne::Delete() {
  // The item may go at once: what the reminder needs is taken first.
  const bool zagraniczna = !FPolska;
  const TKogoDane kogo = FKogo;
  auto* col = dynamic_cast<TDzialGospZasadyOgolneCol*>(Parent());
  TPodatekZaplaconyZaGranicaCol* pz = col ? col->PodatekZaGranica() : nullptr;
  uZwkSystem::TZeznawik* zez = ZeznawikOf(this);
  const TIntf<IZeznawikDialogs> dialogs = zez ? zez->ZeznawikDialogs() : nullptr;
  TSubNode::Delete();
  // The count is taken after the deletion, when ItemDeleted may already have let the tax topic
  // adapt. The reminder is for foreign items only and needs both a remaining entry and someone to
  // show it.
  if (zagraniczna && pz && pz->ItemCount() > 0 && dialogs) {
    dialogs->ShowDialogMantis0005063(zwk::KomunikatPrzeniesPodatek(), kogo);
  }
}

// --- the collection ----------------------------------------------------------------------------------

TKogoDane TDzialGospZasadyOgolneCol::KogoOfItem(TZezNode* pItem) const {
  auto* item = dynamic_cast<TDzialGospZasadyOgolne*>(pItem);
  return item ? item->Kogo() : kdUndef;
}

TDzialGospZasadyOgolne* TDzialGospZasadyOgolneCol::Item(int pIndex) const {
  return dynamic_cast<TDzialGospZasadyOgolne*>(GetItemObject(pIndex));
}

// The person and the domestic switch are set inside the callback, so the item has both before it
// is handed over and KogoOfItem can answer for it. The result is nullptr when the addition is
// refused, which the readers test.
TDzialGospZasadyOgolne* TDzialGospZasadyOgolneCol::Make(TKogoDane pKogo, bool pPolska) {
  return dynamic_cast<TDzialGospZasadyOgolne*>(AddItemVetoable([this, pKogo, pPolska]() -> TZezNode* {
    auto* item = TSysInterfaced::Make<TDzialGospZasadyOgolne>(this, ClassNameOf(typeid(TDzialGospZasadyOgolne)));
    item->SetKogo(pKogo);
    item->SetPolska(pPolska);
    return item;
  }));
}

TIntf<IDzialGospZasadyOgolne> TDzialGospZasadyOgolneCol::Add(TKogoDane pKogo, bool pPolska) {
  return TIntf<IDzialGospZasadyOgolne>(Make(pKogo, pPolska));
}

bool TDzialGospZasadyOgolneCol::HasData(TKogoDane pKogo, bool pLiniowka) {
  for (int i = 0; i < ItemCount(); ++i) {
    TDzialGospZasadyOgolne* item = Item(i);
    // kdUndef asks about both persons. An item counts only for its own form, and an item with a
    // form but no data does not count.
    if (pKogo != kdUndef && item->Kogo() != pKogo) continue;
    if ((pLiniowka ? item->Liniowka() : item->Skala()) && !item->DeepEmpty()) return true;
  }
  return false;
}

bool TDzialGospZasadyOgolneCol::IstniejeJuzDGZagSkalaProgresjaZTakimKrajem(TDzialGospZasadyOgolne* pDG) {
  // Only foreign scale items with progression are compared, because each of these fills section A
  // of a PIT/ZG and a second one for the same country needs a separate annex. The item itself must
  // be of this kind, or the answer is no.
  auto skalaProgresja = [](TDzialGospZasadyOgolne* d) { return !d->Polska() && d->Skala() && d->Progresja->Value(); };
  if (!pDG || !skalaProgresja(pDG)) return false;
  const QString kraj = Tekst(pDG->Kraj->AsVariant()).toLower();
  for (int i = 0; i < ItemCount(); ++i) {
    TDzialGospZasadyOgolne* item = Item(i);
    if (item == pDG || item->Kogo() != pDG->Kogo() || !skalaProgresja(item)) continue;
    if (Tekst(item->Kraj->AsVariant()).toLower() == kraj) return true;
  }
  return false;
}

bool TDzialGospZasadyOgolneCol::InnaProporcjonalna(const TDzialGospZasadyOgolne* pSkip, TKogoDane k,
                                                   const QString& pKraj, int pForma) const {
  // pSkip leaves out the item being changed, whose answers already show the new state. pForma 1
  // narrows the search to scale items, 2 to flat-rate items and 3 to items with either form;
  // another value sets no condition on the form.
  const QString kraj = pKraj.trimmed().toLower();
  for (int i = 0; i < ItemCount(); ++i) {
    TDzialGospZasadyOgolne* item = Item(i);
    if (item == pSkip || item->Kogo() != k || !item->Proporcja->Value() || item->KrajKey() != kraj) continue;
    if (pForma == 1 && !item->Skala()) continue;
    if (pForma == 2 && !item->Liniowka()) continue;
    if (pForma == 3 && !item->MaForme()) continue;
    return true;
  }
  return false;
}

TPodatekZaplaconyZaGranicaCol* TDzialGospZasadyOgolneCol::PodatekZaGranica() const {
  uZwkSystem::TZeznawik* root = ZeznawikOf(this);
  return root ? root->PodatekZaGranicaCol() : nullptr;
}

void TDzialGospZasadyOgolneCol::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  TZwkKogoCollection::ChangeNotification(Sender, Node, Accept);
  TPodatekZaplaconyZaGranicaCol* pz = PodatekZaGranica();
  if (!pz) return;
  // The flag is on while unneeded tax entries are removed, so that the removal is not handled as a
  // change by the user. Putting back the earlier value instead of false keeps an outer pass that
  // had set it undisturbed.
  const bool byl = pz->ChangeNotificationProcessing();
  pz->SetChangeNotificationProcessing(true);
  pz->UsunZbednePodatki();
  pz->SetChangeNotificationProcessing(byl);
}

void TDzialGospZasadyOgolneCol::ItemDeleted() {
  TZwkKogoCollection::ItemDeleted();
  // A deleted item raises no change of an answer, so the tax topic is told here that the set of
  // businesses is different.
  if (TPodatekZaplaconyZaGranicaCol* pz = PodatekZaGranica()) pz->UpdateOnDGChange();
}

// --- reading the forms -------------------------------------------------------------------------------

void TDzialGospZasadyOgolneCol::Update() {
  TRootNode* root = GetZeznawik();
  // Only a reconstruction builds items from the forms. In an ordinary pass the items exist already
  // and refresh themselves; building them again would double them.
  if (root && root->Reconstruction()) {
    Reconstruct();
    return;
  }
  for (int i = 0; i < ItemCount(); ++i) Item(i)->Update();
}

void TDzialGospZasadyOgolneCol::Reconstruct() {
  // For each return the PIT/B annexes are read first, giving domestic and proportional items, then
  // the PIT/ZG annexes of a scale return, giving the items with progression.
  zwk::ZeznaniaDzialalnosci(GetHolder(), [this](THolder* h, TKogoDane k, bool pLiniowy) {
    ReadPITB(h, k, pLiniowy);
    // The items of a PIT-36L come from its PIT/B alone.
    if (!pLiniowy) ReadPITZG(h, k);
  });
}

namespace uZwkDzialGospZasadyOgolne_impl {

// The array length is deduced from the argument, so a path table can grow without a change here.
template <std::size_t N>
bool JakisTekst(TFormNode* pSekcja, const char* const (&pSciezki)[N]) {
  for (const char* p : pSciezki) {
    if (!PustyTekst(Pole(pSekcja, Q(p)))) return true;
  }
  return false;
}

void Wczytaj(D* pItem, TFormNode* pSekcja, const TWiazanie* pTabela, std::size_t pN, bool pZagr) {
  for (std::size_t i = 0; i < pN; ++i) {
    const char* p = pZagr ? pTabela[i].Zagr : pTabela[i].Kraj;
    // A row without a box in the chosen column is skipped; the country, for instance, is left
    // alone when a domestic item is read and keeps its default.
    if (p) Czytaj(pTabela[i].Pole(pItem), Pole(pSekcja, Q(p)));
  }
}

void Zapisuj(D* pItem, TFormNode* pSekcja, const TWiazanie* pTabela, std::size_t pN, bool pZagr) {
  for (std::size_t i = 0; i < pN; ++i) {
    const TWiazanie& w = pTabela[i];
    const char* p = pZagr ? w.Zagr : w.Kraj;
    TPoleFormularza* box = p ? Pole(pSekcja, Q(p)) : nullptr;
    TZezField* f = w.Pole(pItem);
    if (!box) continue;
    // There are three ways to reach a box. A linked answer is bound to the form's result and
    // writes nothing. In the foreign column a taxpayer's amount is written with force while its
    // ignore-share tick is on. The rest goes through the ordinary write.
    if (w.Lacz) {
      f->BindCalcField(box);
    } else if (pZagr && w.Wymus) {
      f->UpdateField(box, w.Wymus(pItem)->Value(), false);
    } else {
      Zapisz(f, box);
    }
  }
}

}  // namespace uZwkDzialGospZasadyOgolne_impl

void TDzialGospZasadyOgolneCol::ReadPITB(THolder* pReturn, TKogoDane k, bool pLiniowka) {
  const TKogoDane kk = KogoZalacznika(pReturn, k);
  for (int i = 0;; ++i) {
    THolder* b = pReturn->FHolder<THPITB>(kk, false, i);
    if (!b) break;
    // Fills one new item from one column of a section. The ticks are set here because the section
    // does not hold them: the return gives the form of taxation, and the section's table gives the
    // kind of business.
    auto dodaj = [&](bool pPolska, bool pSpolka, TFormNode* s) {
      TDzialGospZasadyOgolne* item = Make(k, pPolska);
      if (!item) return;
      item->FormaOpodatSkala->SetValue(!pLiniowka);
      item->FormaOpodatLiniowka->SetValue(pLiniowka);
      item->DzialalnoscJednoosobowa->SetValue(!pSpolka);
      item->DzialalnoscSpolka->SetValue(pSpolka);
      if (!pPolska) {
        // A foreign column in PIT/B means the proportional method, since WritePITB puts no other
        // foreign items there; items with progression are found by ReadPITZG.
        item->Proporcja->SetValue(true);
        item->Progresja->SetValue(false);
      }
      if (pSpolka) {
        Wczytaj(item, s, kSP, std::size(kSP), !pPolska);
      } else {
        Wczytaj(item, s, kDG, std::size(kDG), !pPolska);
      }
    };
    for (const char* name : kSekcjeDG) {
      TFormNode* s = Sekcja(b, name);
      if (!s || s->DeepEmpty()) continue;
      const bool ident = JakisTekst(s, kDGIdent);
      const bool kraj = !Pusty(Pole(s, Q(kDG[4].Kraj))) || !Pusty(Pole(s, Q(kDG[5].Kraj)));
      const bool zagr = !Pusty(Pole(s, Q(kDGZagr[0]))) || !Pusty(Pole(s, Q(kDGZagr[1]))) || !Pusty(Pole(s, Q(kDGZagr[2])));
      // One section can give two items, because WritePITB lets a foreign item share the section of
      // the same domestic business. With 1000 of domestic and 500 of foreign income, both items
      // get the same identification. A section with identification alone becomes one domestic
      // item.
      if (kraj || (ident && !zagr)) dodaj(true, false, s);
      if (zagr) dodaj(false, false, s);
    }
    for (const char* name : kSekcjeSP) {
      TFormNode* s = Sekcja(b, name);
      if (!s || s->DeepEmpty()) continue;
      // The two ignore-share squares are left out on purpose of this test: a tick alone does not
      // name a partnership. The share is a number and is tested apart from the texts.
      const bool ident = !PustyTekst(Pole(s, Q("PITB_NazwaSpolki"))) || !PustyTekst(Pole(s, Q("PITB_NIPSP"))) ||
                         !PustyTekst(Pole(s, Q("PITB_REGONSP"))) || !PustyTekst(Pole(s, Q("PITB_MiejsceProwadzeniaSP"))) ||
                         !Pusty(Pole(s, Q("PITB_Udzial")));
      // The partnership's own totals decide between domestic and foreign, not the taxpayer's part
      // of them.
      const bool kraj = !Null(Pole(s, Q("PITB_PrzychSP.PITB_ppKrajPrzychSP"))) ||
                        !Null(Pole(s, Q("PITB_KosztySP.PITB_ppKrajKosztySP")));
      const bool zagr = !Null(Pole(s, Q(kSPZagr[0]))) || !Null(Pole(s, Q(kSPZagr[1])));
      if (kraj || (ident && !zagr)) dodaj(true, true, s);
      if (zagr) dodaj(false, true, s);
    }
  }
}

void TDzialGospZasadyOgolneCol::ReadPITZG(THolder* pReturn, TKogoDane k) {
  for (int i = 0;; ++i) {
    THolder* zg = pReturn->FHolder<THPITZG>(k, false, i);
    if (!zg) break;
    TFormularz* f = zg->Form();
    TFormNode* a = f ? f->FindMember(kA) : nullptr;
    // An annex without business income is passed over, not taken as the end, since later annexes
    // may still have some.
    if (!a || a->DeepEmpty()) continue;
    TDzialGospZasadyOgolne* item = Make(k, false);
    if (!item) continue;
    Czytaj(item->Kraj, Pole(f, kPanstwo));
    // Section A is filled from scale items with progression, so these ticks follow from the place.
    // The annex does not tell a sole business from a partnership, and the item is read as a sole
    // business.
    item->Progresja->SetValue(true);
    item->Proporcja->SetValue(false);
    item->FormaOpodatSkala->SetValue(true);
    item->FormaOpodatLiniowka->SetValue(false);
    item->DzialalnoscJednoosobowa->SetValue(true);
    item->DzialalnoscSpolka->SetValue(false);
    // The amounts are copied as values. A new item's answer is unset and counts as zero, so a box
    // of 1200 gives 0 + 1200 = 1200, and an empty box gives an entered zero.
    item->Przychod->SetAsVariant(CurrencyVariant(KwotaOdpowiedzi(item->Przychod) + KwotaBoxu(Pole(f, kAPrzych))));
    item->Koszty->SetAsVariant(CurrencyVariant(KwotaOdpowiedzi(item->Koszty) + KwotaBoxu(Pole(f, kAKoszty))));
  }
}

// --- writing the forms -------------------------------------------------------------------------------

THolder* TDzialGospZasadyOgolneCol::Zeznanie(TDzialGospZasadyOgolne* pItem) {
  // An item without a form of taxation has no return and gives nullptr. For the others the return
  // is made when missing, so the writers sort out unsuitable items before they call this.
  if (pItem->Skala()) return zwk::ZeznanieSkalaOsoby(this, pItem->Kogo());
  THZestaw* holder = GetHolder();
  if (pItem->Liniowka() && holder) return holder->FHolder<THPIT36L>(pItem->Kogo(), true, 0);
  return nullptr;
}

void TDzialGospZasadyOgolneCol::UpdateForms() {
  // The annexes of the proportional items come before those with progression. A progression item
  // can then use the annex already made for its country, as section A of it is still empty.
  for (TKogoDane k : {kdPod, kdMal}) WritePITB(k);
  for (TKogoDane k : {kdPod, kdMal}) CreatePITZG(k);
  for (TKogoDane k : {kdPod, kdMal}) WritePITZG(k);
}

namespace uZwkDzialGospZasadyOgolne_impl {

// The ticks and the country do not count as data: a domestic item always shows Poland by default,
// and counting it would create a PIT-36 and a PIT/B for an item nobody has filled in.
bool MaDane(D* d) {
  if (d->Spolka()) {
    for (TZezField* f : std::initializer_list<TZezField*>{d->NazwaSpolki, d->IdentyfikatorPodatkowy, d->Regon,
                                                          d->MiejsceProwadzenia, d->PrzychodSpolki}) {
      if (!f->IsNull()) return true;
    }
    for (TZezField* f : std::initializer_list<TZezField*>{d->Udzial, d->KosztySpolki, d->DochodStrataSpolki,
                                                          d->Przychod, d->Koszty, d->DochodStrata}) {
      if (!f->Empty()) return true;
    }
    return false;
  }
  if (!d->RodzajDzialalnosci->IsNull() || !d->Regon->IsNull() || !d->MiejsceProwadzenia->IsNull()) return true;
  return !d->Przychod->Empty() || !d->Koszty->Empty() || !d->DochodStrata->Empty();
}

// The same business (its identification boxes hold the item's answers) with
// a free foreign part.
bool TaSamaWolna(D* d, TFormNode* s) {
  if (d->Spolka()) {
    // The list must follow the order of kSPIdent, as both are compared by index. All seven answers
    // have to agree, the two ignore-share ticks included, since the columns share these boxes and
    // a differing item would overwrite them.
    TZezField* pola[] = {d->NazwaSpolki, d->Udzial, d->IdentyfikatorPodatkowy, d->Regon, d->MiejsceProwadzenia,
                         d->IgnorujUdzialProcentPrzych, d->IgnorujUdzialProcentKoszty};
    for (std::size_t i = 0; i < std::size(kSPIdent); ++i) {
      if (!TakiSam(pola[i], Pole(s, Q(kSPIdent[i])))) return false;
    }
    // The section has a single foreign column. A second country of the same partnership finds it
    // taken and moves on to another section.
    for (const char* p : kSPZagr) {
      if (!Pusty(Pole(s, Q(p)))) return false;
    }
    return true;
  }
  TZezField* pola[] = {d->RodzajDzialalnosci, d->Regon, d->MiejsceProwadzenia};
  for (std::size_t i = 0; i < std::size(kDGIdent); ++i) {
    if (!TakiSam(pola[i], Pole(s, Q(kDGIdent[i])))) return false;
  }
  for (const char* p : kDGZagr) {
    if (!Pusty(Pole(s, Q(p)))) return false;
  }
  return true;
}

// The first section of the item's kind that pWolna accepts in the person's
// PIT/B annexes under the return; else the first of a new PIT/B.
TFormNode* WolnaSekcja(THolder* pReturn, TKogoDane k, bool pSpolka, const std::function<bool(TFormNode*)>& pWolna) {
  // Sections are tried annex by annex. Three sole businesses on one return show the effect: the
  // first two take both sections of the first PIT/B and the third opens a second annex, whose
  // first section is returned without asking pWolna.
  const TKogoDane kk = KogoZalacznika(pReturn, k);
  int n = 0;
  for (;; ++n) {
    THolder* b = pReturn->FHolder<THPITB>(kk, false, n);
    if (!b) break;
    if (pSpolka) {
      for (const char* name : kSekcjeSP) {
        if (TFormNode* s = Sekcja(b, name); s && pWolna(s)) return s;
      }
    } else {
      for (const char* name : kSekcjeDG) {
        if (TFormNode* s = Sekcja(b, name); s && pWolna(s)) return s;
      }
    }
  }
  THolder* b = pReturn->FHolder<THPITB>(k, true, n);
  return Sekcja(b, pSpolka ? kSekcjeSP[0] : kSekcjeDG[0]);
}

}  // namespace uZwkDzialGospZasadyOgolne_impl

void TDzialGospZasadyOgolneCol::WritePITB(TKogoDane k) {
  auto zapisz = [](D* item, TFormNode* s, bool zagr) {
    if (!s) return;
    if (item->Spolka()) {
      Zapisuj(item, s, kSP, std::size(kSP), zagr);
    } else {
      Zapisuj(item, s, kDG, std::size(kDG), zagr);
    }
  };
  // Domestic items go first, because the joining works one way only: a foreign item may enter the
  // section of the same business, while a domestic one needs a wholly empty section. In the
  // reverse order one business would take up two sections.
  for (int i = 0; i < ItemCount(); ++i) {
    TDzialGospZasadyOgolne* item = Item(i);
    // MaDane is asked before Zeznanie, which would otherwise make a return for an item that has
    // nothing to put on it.
    if (item->Kogo() != k || !item->Polska() || !item->MaForme() || !MaDane(item)) continue;
    THolder* ret = Zeznanie(item);
    if (!ret) continue;
    zapisz(item, WolnaSekcja(ret, k, item->Spolka(), [](TFormNode* s) { return s->DeepEmpty(); }), false);
  }
  for (int i = 0; i < ItemCount(); ++i) {
    TDzialGospZasadyOgolne* item = Item(i);
    if (item->Kogo() != k || item->Polska() || !item->Proporcja->Value() || !item->MaForme()) continue;
    THolder* ret = Zeznanie(item);
    if (!ret) continue;
    // The section is either an empty one or that of the same business with its foreign column
    // free. In the second case the shared identification boxes receive the values they already
    // hold.
    zapisz(item,
           WolnaSekcja(ret, k, item->Spolka(), [item](TFormNode* s) { return s->DeepEmpty() || TaSamaWolna(item, s); }),
           true);
  }
}

void TDzialGospZasadyOgolneCol::CreatePITZG(TKogoDane k) {
  for (int i = 0; i < ItemCount(); ++i) {
    TDzialGospZasadyOgolne* item = Item(i);
    if (item->Kogo() != k || item->Polska() || !item->Proporcja->Value()) continue;
    const QString kraj = Tekst(item->Kraj->AsVariant());
    // Poland needs no annex for foreign income; CheckErrors reports such a country on the item.
    if (kraj.toLower() == QStringLiteral("polska")) continue;
    THolder* ret = Zeznanie(item);
    if (!ret) continue;
    // Any annex of the country will do, so several proportional items of one country on the same
    // return share one PIT/ZG.
    zwk::ZalacznikZGKraju(ret, k, kraj, [](TFormularz*) { return true; });
  }
}

void TDzialGospZasadyOgolneCol::WritePITZG(TKogoDane k) {
  for (int i = 0; i < ItemCount(); ++i) {
    TDzialGospZasadyOgolne* item = Item(i);
    if (item->Kogo() != k || item->Polska() || !item->Progresja->Value() || !item->Skala()) continue;
    const QString kraj = Tekst(item->Kraj->AsVariant());
    if (kraj.toLower() == QStringLiteral("polska")) continue;
    THolder* ret = Zeznanie(item);
    // Only an annex with an empty section A is accepted. Each item fills its section before the
    // next one searches, so a second item of the same country finds it taken and gets a new annex.
    // A null return leads to no annex and the item is skipped below.
    THolder* zg = zwk::ZalacznikZGKraju(ret, k, kraj, [](TFormularz* f) {
      TFormNode* a = f->FindMember(kA);
      return !a || a->DeepEmpty();
    });
    TFormularz* f = zg ? zg->Form() : nullptr;
    if (!f) continue;
    Zapisz(item->Przychod, Pole(f, kAPrzych));
    Zapisz(item->Koszty, Pole(f, kAKoszty));
    // The income or loss is the form's own result from the two amounts above, so the answer is
    // linked to it and not written.
    if (TPoleFormularza* d = Pole(f, kA)) item->DochodStrata->BindCalcField(d);
  }
}

void TDzialGospZasadyOgolneCol::ClearForms() {
  TZwkKogoCollection::ClearForms();
  THZestaw* holder = GetHolder();
  for (int i = 0; holder && i < holder->Count(); ++i) {
    // PIT/B and the business parts of PIT/ZG hang on these returns only;
    // the annexes of the other returns keep what they hold.
    THolder* ret = holder->GetItem(i);
    if (!dynamic_cast<THPITSkala*>(ret) && !dynamic_cast<THPIT36L*>(ret)) continue;
    for (int j = 0; ret; ++j) {
      THolder* b = ret->FHolder<THPITB>(kdUndef, false, j);
      if (!b) break;
      // Emptying the sections lets WolnaSekcja start again from the first one. Leftovers would
      // count as taken, and each pass would push the items into further annexes.
      for (const char* name : kSekcjeDG) {
        if (TFormNode* s = Sekcja(b, name)) s->SetDeepEmpty(true);
      }
      for (const char* name : kSekcjeSP) {
        if (TFormNode* s = Sekcja(b, name)) s->SetDeepEmpty(true);
      }
    }
    for (int j = 0; ret; ++j) {
      THolder* zg = ret->FHolder<THPITZG>(kdUndef, false, j);
      if (!zg) break;
      TFormularz* f = zg->Form();
      if (!f) continue;
      // The country goes together with the amounts, so an annex is not found under a country that
      // no item has any more. Both the PIT36 and the PIT36L part are emptied whole, not just
      // section A.
      if (TPoleFormularza* p = Pole(f, kPanstwo)) p->SetEmpty(true);
      for (const char* part : {"PIT36", "PIT36L"}) {
        if (TFormNode* n = f->FindMember(Q(part))) n->SetDeepEmpty(true);
      }
    }
  }
}

// --- votes -------------------------------------------------------------------------------------------

TEnumRodzajRozliczenia TDzialGospZasadyOgolneCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  // A flat-rate item of either person rules out joint filing and the single-parent settlement.
  // Example: without spouse items, a proposal of joint filing with a flat-rate taxpayer becomes
  // separate filing, and a single parent becomes rroPodatnika.
  bool liniowka = false;
  for (int i = 0; i < ItemCount(); ++i) liniowka = liniowka || Item(i)->Liniowka();
  // Spouse items leave two outcomes: separate filing when it was proposed or a flat rate is
  // present, otherwise joint filing, even if the proposal was for the taxpayer alone.
  if (HasItem(kdMal)) return liniowka || pValue == rroMalzonkowOsobno ? rroMalzonkowOsobno : rroMalzonkowRazem;
  if (pValue == rroMalzonkowRazem && liniowka) return rroMalzonkowOsobno;
  if (pValue == rroOsobySamotnieWychowujacejDziecko && liniowka) return rroPodatnika;
  return pValue;
}

TPITSkalaRodzajPowiazan TDzialGospZasadyOgolneCol::RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) {
  // PIT-37 has no place for business income, so scale items with data require PIT-36. Flat-rate
  // items do not count here, as they go on PIT-36L and leave the kind of the scale return open.
  return HasData(pKD, false) ? rp_PIT36 : pValue;
}

// --- member paths ------------------------------------------------------------------------------------

QStringList TDzialGospZasadyOgolneCol::SciezkiDG() {
  QStringList out;
  for (const TWiazanie& w : kDG) {
    for (const char* p : {w.Kraj, w.Zagr}) {
      // Boxes shared by the domestic and the foreign column, such as PITB_REGONDG, stand twice in
      // the table but are listed once, and rows without a domestic box add only the foreign one.
      if (p && !out.contains(Q(p))) out << Q(p);
    }
  }
  return out;
}

QStringList TDzialGospZasadyOgolneCol::SciezkiSpolka() {
  QStringList out;
  for (const TWiazanie& w : kSP) {
    for (const char* p : {w.Kraj, w.Zagr}) {
      if (p && !out.contains(Q(p))) out << Q(p);
    }
  }
  return out;
}

// These are the paths ReadPITZG and WritePITZG use below a PIT/ZG; a path added there belongs in
// this list as well.
QStringList TDzialGospZasadyOgolneCol::SciezkiPITZG() { return {kPanstwo, kA, kAPrzych, kAKoszty}; }
