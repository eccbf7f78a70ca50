// The employment topic.
//
// Form pass: domestic items of the taxpayer, then of the spouse, then the
// foreign items of each. A domestic item goes to the spouse's own return
// only in separate filing, otherwise to the person's block of the
// taxpayer's return. A foreign item reuses the first PIT/ZG of its person
// and country whose employment part for its method holds no user data, else
// it appends one; since ClearForms emptied every employment section, only
// what earlier items of the same pass wrote takes a part.

#include "questionnaire/model/uZwkStosunekPracy.h"

#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPITSkala.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/model/uZwkZaliczki.h"
#include "questionnaire/model/uZwkZrodlaSkala.h"

#include <QStringList>

namespace {

// --- the boxes ---------------------------------------------------------------------------------------

// Below a person's block of the employment row of PIT-36/PIT-37.
const QString kPrzychod = QStringLiteral("PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj");
const QString kPrzychod50 = QStringLiteral("PIT36PIT37_PrzychSP50ProcKoszty.PIT36PIT37_ppPrzychSP50ProcKosztyKraj");
const QString kKoszty = QStringLiteral("PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPKw.PIT36PIT37_ppKosztySPKwKraj");
const QString kKoszty50 = QStringLiteral("PIT36PIT37_KosztySP50Proc.PIT36PIT37_ppKosztySP50ProcKraj");
// Ends with a dot because the three choice paths below are built by appending to it. It has to
// stay above them: constants at namespace scope in one source file are initialised in order of
// definition, so a later kDodatkInf would still be empty when they read it.
const QString kDodatkInf = QStringLiteral("PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf.");
const QString kIloscSP = kDodatkInf + QStringLiteral("PIT36PIT37_ppKosztySPIloscSP");
const QString kInfoDojazd = kDodatkInf + QStringLiteral("PIT36PIT37_ppKosztySPInfoDojazd");
const QString kDodatek = kDodatkInf + QStringLiteral("PIT36PIT37_ppKosztySPDodatekZaRozlake");
const QString kBilety = QStringLiteral("PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBilety.PIT36PIT37_ppKosztySPKrajBilety");
const QString kFaktyczne =
    QStringLiteral("PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPAutorskie.PIT36PIT37_ppKosztySPAutorskieKraj");
const QString kDochod = QStringLiteral("PIT36PIT37_DochodSP");
const QString kStrata = QStringLiteral("PIT36PIT37_StrataSP");
const QString kZaliczka = QStringLiteral("PIT36PIT37_ZalSP");

// The option suffixes start with a dot and are appended to a choice path. The same suffixes serve
// the return's block (kIloscSP + kJeden) and the PIT/ZG parts (c.IloscSP + kJeden).
const QString kJeden = QStringLiteral(".ZJednegoSP");
const QString kWiele = QStringLiteral(".ZWieluSP");
const QString kZDojazdem = QStringLiteral(".ZDojazdem");
const QString kBezDojazdu = QStringLiteral(".BezDojazdu");
const QString kByl = QStringLiteral(".BylWyplDodatekZaRozlake");
const QString kNieByl = QStringLiteral(".NieBylWyplDodatekZaRozlake");

// Below a PIT/ZG: the employment section of the part that PIT-36 reads.
const QString kSekcja = QStringLiteral("PIT36.StosunekPracy");
// The country box lies directly below the PIT/ZG, not below kSekcja. Emptying the section
// therefore leaves it alone, and ClearForms has to empty it separately.
const QString kPanstwo = QStringLiteral("Panstwo");

// The boxes of part A or part B of the employment section.
struct TCzesc {
  // Czesc fills these members by position. They are all strings, so a changed order here without
  // the same change there still compiles and sends amounts to the wrong boxes.
  QString Dochod, Przychod, Przychod50, Koszty, Koszty50, IloscSP, InfoDojazd, Dodatek, Bilety, Faktyczne;
};

// The letter replaces the marker in each path piece. For 'A' the section is
// PIT36.StosunekPracy.PITZG_ADochodSP, and its cost box is that path followed by
// .PITZG_ppASPBezAutors50Proc.KosztySPKw.
TCzesc Czesc(QChar c) {
  // The call to arg applies only to the literal, before the prefix is joined to it, so the prefix
  // is never searched for a marker.
  const QString d = kSekcja + QStringLiteral(".PITZG_%1DochodSP").arg(c);
  const QString bez = d + QStringLiteral(".PITZG_pp%1SPBezAutors50Proc").arg(c);
  const QString z = d + QStringLiteral(".PITZG_pp%1SPZAutors50Proc").arg(c);
  const QString inf = bez + QStringLiteral(".PITZG_pp%1KosztySPBezAutorskDodatkInf").arg(c);
  // The first value is the node of the part itself, not an amount box. WriteZagranica asks that
  // node whether the part still has no user data.
  return {d,
          bez + QStringLiteral(".PrzychSP"),
          z + QStringLiteral(".PrzychSP50ProcKoszty"),
          bez + QStringLiteral(".KosztySPKw"),
          z + QStringLiteral(".KosztySP50Proc"),
          inf + QStringLiteral(".KosztySPIloscSP"),
          inf + QStringLiteral(".KosztySPInfoDojazd"),
          inf + QStringLiteral(".KosztySPDodatekZaRozlake"),
          bez + QStringLiteral(".KosztySPBilety"),
          bez + QStringLiteral(".KosztySPAutorskie")};
}

// Built at the first call and kept for the life of the program. The returned reference has the
// same address each time, which RebuildZagranica relies on when it tells part B from part A by
// comparing pointers.
const TCzesc& CzescA() {
  static const TCzesc c = Czesc(u'A');
  return c;
}
const TCzesc& CzescB() {
  static const TCzesc c = Czesc(u'B');
  return c;
}
// The foreign tax box stands beside the two parts in the section, not inside either. The code
// reads and writes it only for items of the proportional method, those of part B.
const QString kPodatek = kSekcja + QStringLiteral(".PITZG_PodatekSP");

using zwk::Czytaj;
using zwk::Pole;
using zwk::Tekst;
using zwk::Zapisz;

// A missing box counts as empty, so a path that a form lacks never makes a block look filled.
bool Pusty(TPoleFormularza* pBox) { return !pBox || pBox->EmptyForZeznawik(); }

void Wyczysc(TPoleFormularza* pBox) {
  if (pBox) pBox->SetEmpty(true);
}
void WyczyscGleboko(TFormNode* pNode) {
  if (pNode) pNode->SetDeepEmpty(true);
}

// The employment block of person k of a return (by person).
TFormNode* Blok(TPITSkala* pPIT, TKogoDane k) {
  return zwk::Wiersz(pPIT, QStringLiteral("DochodyStosunekPracy"), k);
}

// The block at a position of the employment row (0 the first).
TFormNode* BlokNr(TPITSkala* pPIT, int pNr) {
  // Finds the block by position where Blok finds it by person. Reconstruct needs this because the
  // spouse stands at position 1 of a joint return but at position 0 of their own return.
  TFormNode* para = pPIT ? pPIT->FindMember(QStringLiteral("DochodyStosunekPracy")) : nullptr;
  // A missing row or a position past the last block gives nullptr, which RebuildPolska takes as
  // nothing to read.
  return para && para->ChildCount() > pNr ? para->GetChilds(pNr) : nullptr;
}

// Two exclusive answers of one choice: the first true is written into its
// option; with neither true the choice is emptied when pEmpty says so; both
// are then bound to their options.
void ZapiszWybor(TFormNode* pNode, const QString& pChoice, TZezBoolean* a, const QString& pA, TZezBoolean* b,
                 const QString& pB, bool pEmpty) {
  // Both options are looked up before the choice is touched, since they are needed again for the
  // binding at the end, whichever branch runs.
  TPoleFormularza* optA = Pole(pNode, pChoice + pA);
  TPoleFormularza* optB = Pole(pNode, pChoice + pB);
  // With both answers true the first one wins. Only the true answer is written, so a false partner
  // cannot overwrite the option just set. For example, a false and b true writes only pB.
  if (a->Value()) {
    Zapisz(a, optA);
  } else if (b->Value()) {
    Zapisz(b, optB);
  } else if (pEmpty) {
    Wyczysc(Pole(pNode, pChoice));
  }
  // The binding runs also when nothing was written, so an unanswered pair is still tied to the
  // option boxes of the form the item now belongs to.
  a->BindCalcField(optA);
  b->BindCalcField(optB);
}

}  // namespace

// --- the items ---------------------------------------------------------------------------------------

TStosunekPracy::TStosunekPracy(TSysNode* pParent, const QString& pTextId) : TSubNode(pParent, pTextId) {}

// The answer pointers are null until this has run. It is virtual so that the foreign item can add
// its own answers after these, and the inherited call comes first.
void TStosunekPracy::CreateChilds() {
  TSubNode::CreateChilds();
  Przychod = Make<TZezCurrency>(this, QStringLiteral("Przychod"));
  Przychod50Proc = Make<TZezCurrency>(this, QStringLiteral("Przychod50Proc"));
  Koszty = Make<TZezCurrency>(this, QStringLiteral("Koszty"));
  Koszty50Proc = Make<TZezCurrency>(this, QStringLiteral("Koszty50Proc"));
  IloscSPJeden = Make<TZezBoolean>(this, QStringLiteral("IloscSPJeden"));
  IloscSPWiele = Make<TZezBoolean>(this, QStringLiteral("IloscSPWiele"));
  InfoDojazdZDojazdem = Make<TZezBoolean>(this, QStringLiteral("InfoDojazdZDojazdem"));
  InfoDojazdBezDojazdu = Make<TZezBoolean>(this, QStringLiteral("InfoDojazdBezDojazdu"));
  DodatekZaRozlakeByl = Make<TZezBoolean>(this, QStringLiteral("DodatekZaRozlakeByl"));
  DodatekZaRozlakeNieByl = Make<TZezBoolean>(this, QStringLiteral("DodatekZaRozlakeNieByl"));
  KosztyBilety = Make<TZezCurrency>(this, QStringLiteral("KosztyBilety"));
  KosztyFaktyczne = Make<TZezCurrency>(this, QStringLiteral("KosztyFaktyczne"));
  Dochod = Make<TZezCurrency>(this, QStringLiteral("Dochod"));
  Strata = Make<TZezCurrency>(this, QStringLiteral("Strata"));
  Zaliczka = Make<TZezCurrency>(this, QStringLiteral("Zaliczka"));
}

void TStosunekPracy::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  // A nested call returns without passing anything up. When the correction of a pair changes the
  // partner answer, the parent still hears of it once, from the outer call.
  if (ChangeNotificationProcessing()) return;
  {
    // The guard ends with this block, before the parent is notified. By then the pair is
    // consistent, so the root's cycle never writes two opposite answers of one pair from a
    // half-finished change.
    zwk::TProcessingGuard guard(this);
    // A foreign item first tries its method pair. If that fired, the changed answer belongs to it
    // and the shared pairs need no look.
    if (!ApplyOwnPair(Node)) {
      const struct {
        TZezBoolean* a;
        TZezBoolean* b;
      } pary[] = {{IloscSPJeden, IloscSPWiele},
                  {InfoDojazdZDojazdem, InfoDojazdBezDojazdu},
                  {DodatekZaRozlakeByl, DodatekZaRozlakeNieByl}};
      // A changed node belongs to at most one pair, so the search stops at the first that reacts.
      for (const auto& p : pary) {
        if (zwk::ParaWylaczna(Node, p.a, p.b)) break;
      }
    }
  }
  TSubNode::ChangeNotification(Sender, Node, Accept);
}

void TStosunekPracy::Update() {
  TSubNode::Update();
  // The casts give the braced list one element type, because currency and yes/no answers are
  // different classes.
  for (TZezField* f : {static_cast<TZezField*>(Przychod), static_cast<TZezField*>(Przychod50Proc),
                       static_cast<TZezField*>(Koszty), static_cast<TZezField*>(Koszty50Proc),
                       static_cast<TZezField*>(IloscSPJeden), static_cast<TZezField*>(IloscSPWiele),
                       static_cast<TZezField*>(InfoDojazdZDojazdem), static_cast<TZezField*>(InfoDojazdBezDojazdu),
                       static_cast<TZezField*>(DodatekZaRozlakeByl), static_cast<TZezField*>(DodatekZaRozlakeNieByl),
                       static_cast<TZezField*>(KosztyBilety), static_cast<TZezField*>(KosztyFaktyczne),
                       static_cast<TZezField*>(Dochod), static_cast<TZezField*>(Strata)}) {
    f->Update(nullptr, true);
  }
  // Foreign items skip the advance: WriteZagranica gives it no box on the PIT/ZG, so there is
  // nothing to read back.
  if (FPolska) Zaliczka->Update(nullptr, true);
}

TStosunekPracyZagranica::TStosunekPracyZagranica(TSysNode* pParent, const QString& pTextId)
    : TStosunekPracy(pParent, pTextId) {
  // Set once here and not changed afterwards. HasKind, PolskaOf and WritePolska use it to tell the
  // two kinds of item apart.
  FPolska = false;
}

void TStosunekPracyZagranica::CreateChilds() {
  // The inherited call has to come first, since the defaults set below need the answers it
  // creates.
  TStosunekPracy::CreateChilds();
  Kraj = Make<TZezText>(this, QStringLiteral("Kraj"));
  Proporcja = Make<TZezBoolean>(this, QStringLiteral("Proporcja"));
  Progresja = Make<TZezBoolean>(this, QStringLiteral("Progresja"));
  Podatek = Make<TZezCurrency>(this, QStringLiteral("Podatek"));
  // A new foreign item starts from one employer, no commuting and no separation allowance. These
  // are defaults of the second-level answers only; the method itself has none, which is why
  // CheckErrors looks for it.
  IloscSPJeden->SetDefaultValue(QVariant(true));
  InfoDojazdBezDojazdu->SetDefaultValue(QVariant(true));
  DodatekZaRozlakeNieByl->SetDefaultValue(QVariant(true));
}

bool TStosunekPracyZagranica::ApplyOwnPair(TSysNode* Node) {
  return zwk::MetodaWylaczna(Node, Proporcja, Progresja);
}

void TStosunekPracyZagranica::Update() {
  TStosunekPracy::Update();
  Kraj->Update(nullptr, true);
  Proporcja->Update(nullptr, true);
  Progresja->Update(nullptr, true);
  Podatek->Update(nullptr, true);
}

void TStosunekPracyZagranica::CheckErrors() {
  TStosunekPracy::CheckErrors();
  THZestaw* holder = GetHolder();
  TIntf<IDataTransferSet> set = holder ? holder->Zestaw() : nullptr;
  // The method is demanded only in a full check, so an item still being filled in is not reported
  // at once. The message goes to Proporcja, one answer standing for the pair.
  if (set && set->GetCheckAllErrors() && !Progresja->Value() && !Proporcja->Value()) {
    Proporcja->UserMessageCls()->Add(QStringLiteral("Nie wybrano metody unikania podwójnego opodatkowania."), err_Mid);
  }
  // Unlike the method, the country is checked in every pass, even without a settlement.
  if (zwk::KrajPolska(Tekst(Kraj->AsVariant()))) Kraj->UserMessageCls()->Add(zwk::KomunikatKrajPolska(), err_Mid);
}

// --- the collection ----------------------------------------------------------------------------------

TKogoDane TStosunekPracyCol::KogoOfItem(TZezNode* pItem) const {
  // A null or foreign-typed node gives kdUndef instead of failing.
  auto* item = dynamic_cast<TStosunekPracy*>(pItem);
  return item ? item->Kogo() : kdUndef;
}

TStosunekPracy* TStosunekPracyCol::Item(int pIndex) const {
  return dynamic_cast<TStosunekPracy*>(GetItemObject(pIndex));
}

// This member hides the inherited Make template, so the lambda names TSysInterfaced::Make in full.
// The result can be nullptr, and the rebuilding methods test for it before they read any box.
TStosunekPracy* TStosunekPracyCol::Make(TKogoDane pKogo, bool pPolska) {
  return dynamic_cast<TStosunekPracy*>(AddItemVetoable([this, pKogo, pPolska]() -> TZezNode* {
    TStosunekPracy* item =
        pPolska ? static_cast<TStosunekPracy*>(TSysInterfaced::Make<TStosunekPracy>(this, QStringLiteral("TStosunekPracy")))
                : TSysInterfaced::Make<TStosunekPracyZagranica>(this, QStringLiteral("TStosunekPracyZagranica"));
    // The person is set before the item is handed back to the collection, whose queries by person
    // would otherwise meet it as kdUndef.
    item->SetKogo(pKogo);
    return item;
  }));
}

TIntf<IStosunekPracy> TStosunekPracyCol::AddPolska(TKogoDane pKogo) {
  if (TStosunekPracy* existing = PolskaOf(pKogo)) return TIntf<IStosunekPracy>(existing);
  return TIntf<IStosunekPracy>(Make(pKogo, true));
}

TIntf<IStosunekPracyZagranica> TStosunekPracyCol::AddZagranica(TKogoDane pKogo) {
  // No search for an existing item here: a person may hold several foreign items, for instance two
  // countries, or one country under both methods.
  return TIntf<IStosunekPracyZagranica>(dynamic_cast<TStosunekPracyZagranica*>(Make(pKogo, false)));
}

bool TStosunekPracyCol::HasKind(TKogoDane k, bool pKraj, bool pZagr) const {
  for (int i = 0; i < ItemCount(); ++i) {
    TStosunekPracy* item = Item(i);
    if (k != kdUndef && item->Kogo() != k) continue;
    // Equal flags mean that the kind does not matter, so (true, true) and (false, false) give the
    // same answer. With (true, false) a person who has only foreign items gives false.
    if (pKraj == pZagr || (pKraj && item->Polska()) || (pZagr && !item->Polska())) return true;
  }
  return false;
}

TStosunekPracy* TStosunekPracyCol::PolskaOf(TKogoDane k) const {
  for (int i = 0; i < ItemCount(); ++i) {
    TStosunekPracy* item = Item(i);
    if (item->Kogo() == k && item->Polska()) return item;
  }
  return nullptr;
}

// --- reading the forms -------------------------------------------------------------------------------

void TStosunekPracyCol::Update() {
  TRootNode* root = GetZeznawik();
  if (root && root->Reconstruction()) {
    // Rebuilt items have just read their boxes, so the rereading loop below is skipped for them.
    Reconstruct();
    return;
  }
  for (int i = 0; i < ItemCount(); ++i) Item(i)->Update();
}

void TStosunekPracyCol::Reconstruct() {
  THZestaw* holder = GetHolder();
  if (!holder) return;
  const TEnumRodzajRozliczenia rodzaj = holder->RodzajRozliczenia();
  // The false argument only looks for the return. Reading must not create one, or merely opening a
  // settlement would add forms to it.
  if (THolder* pod = holder->FHolder<THPITSkala>(kdPod, false, 0, rp_Default)) {
    TPITSkala* pit = zwk::PITSkalaOf(pod);
    RebuildPolska(kdPod, BlokNr(pit, 0));
    RebuildZagranica(kdPod, pod);
    // In joint filing the spouse has the second block of the taxpayer's return, and the spouse's
    // PIT/ZG annexes hang below that same return.
    if (rodzaj == rroMalzonkowRazem) {
      RebuildPolska(kdMal, BlokNr(pit, 1));
      RebuildZagranica(kdMal, pod);
    }
  }
  // In separate filing the spouse's data come from their own return. For any other kind of
  // settlement no spouse items are rebuilt.
  if (rodzaj == rroMalzonkowOsobno) {
    if (THolder* mal = holder->FHolder<THPITSkala>(kdMal, false, 0, rp_Default)) {
      RebuildPolska(kdMal, BlokNr(zwk::PITSkalaOf(mal), 0));
      RebuildZagranica(kdMal, mal);
    }
  }
}

void TStosunekPracyCol::RebuildPolska(TKogoDane pKogo, TFormNode* pBlok) {
  if (!pBlok) return;
  bool pusty = true;
  // Only these revenue and cost boxes decide whether an item is made. A block that holds nothing
  // but an advance or a ticked choice gives no item.
  for (const QString& p : {kPrzychod, kPrzychod50, kFaktyczne, kBilety, kKoszty, kKoszty50}) {
    if (!Pusty(Pole(pBlok, p))) pusty = false;
  }
  if (pusty) return;
  TStosunekPracy* item = Make(pKogo, true);
  if (!item) return;
  Czytaj(item->Przychod, Pole(pBlok, kPrzychod));
  Czytaj(item->Przychod50Proc, Pole(pBlok, kPrzychod50));
  Czytaj(item->Koszty, Pole(pBlok, kKoszty));
  Czytaj(item->KosztyBilety, Pole(pBlok, kBilety));
  Czytaj(item->KosztyFaktyczne, Pole(pBlok, kFaktyczne));
  Czytaj(item->Koszty50Proc, Pole(pBlok, kKoszty50));
  Czytaj(item->IloscSPJeden, Pole(pBlok, kIloscSP + kJeden));
  Czytaj(item->IloscSPWiele, Pole(pBlok, kIloscSP + kWiele));
  Czytaj(item->InfoDojazdZDojazdem, Pole(pBlok, kInfoDojazd + kZDojazdem));
  Czytaj(item->InfoDojazdBezDojazdu, Pole(pBlok, kInfoDojazd + kBezDojazdu));
  Czytaj(item->DodatekZaRozlakeByl, Pole(pBlok, kDodatek + kByl));
  Czytaj(item->DodatekZaRozlakeNieByl, Pole(pBlok, kDodatek + kNieByl));
  Czytaj(item->Dochod, Pole(pBlok, kDochod));
  Czytaj(item->Strata, Pole(pBlok, kStrata));
  Czytaj(item->Zaliczka, Pole(pBlok, kZaliczka));
}

void TStosunekPracyCol::RebuildZagranica(TKogoDane pKogo, THolder* pReturn) {
  // Walks the person's annexes by index until none is left. The index counts annexes, not items,
  // since one annex can give two items.
  for (int i = 0;; ++i) {
    THolder* zg = pReturn->FHolder<THPITZG>(pKogo, false, i, rp_Default);
    if (!zg) break;
    TFormularz* f = zg->Form();
    // Both parts of an annex are tried. With A and B filled, two items arise that share the
    // country: one with Progresja set, the other with Proporcja.
    for (const TCzesc* c : {&CzescA(), &CzescB()}) {
      const bool b = c == &CzescB();
      bool dane = false;
      for (const QString& p : {c->Przychod, c->Koszty, c->Bilety, c->Faktyczne, c->Przychod50, c->Koszty50}) {
        if (!Pusty(Pole(f, p))) dane = true;
      }
      // Foreign tax alone is enough to make a part B item. Part A ignores this box, so the tax is
      // not counted for both methods.
      if (b && !Pusty(Pole(f, kPodatek))) dane = true;
      if (!dane) continue;
      auto* item = dynamic_cast<TStosunekPracyZagranica*>(Make(pKogo, false));
      if (!item) continue;
      (b ? item->Proporcja : item->Progresja)->SetValue(true);
      Czytaj(item->Przychod, Pole(f, c->Przychod));
      Czytaj(item->Koszty, Pole(f, c->Koszty));
      Czytaj(item->KosztyBilety, Pole(f, c->Bilety));
      Czytaj(item->KosztyFaktyczne, Pole(f, c->Faktyczne));
      Czytaj(item->IloscSPJeden, Pole(f, c->IloscSP + kJeden));
      Czytaj(item->IloscSPWiele, Pole(f, c->IloscSP + kWiele));
      Czytaj(item->InfoDojazdZDojazdem, Pole(f, c->InfoDojazd + kZDojazdem));
      Czytaj(item->InfoDojazdBezDojazdu, Pole(f, c->InfoDojazd + kBezDojazdu));
      Czytaj(item->DodatekZaRozlakeByl, Pole(f, c->Dodatek + kByl));
      Czytaj(item->DodatekZaRozlakeNieByl, Pole(f, c->Dodatek + kNieByl));
      Czytaj(item->Przychod50Proc, Pole(f, c->Przychod50));
      Czytaj(item->Koszty50Proc, Pole(f, c->Koszty50));
      Czytaj(item->Kraj, Pole(f, kPanstwo));
      if (b) Czytaj(item->Podatek, Pole(f, kPodatek));
    }
  }
}

// --- writing the forms -------------------------------------------------------------------------------

void TStosunekPracyCol::UpdateForms() {
  TZwkKogoCollection::UpdateForms();
  WritePolska(kdPod);
  WritePolska(kdMal);
  WriteZagranica(kdPod);
  WriteZagranica(kdMal);
}

void TStosunekPracyCol::WritePolska(TKogoDane k) {
  THZestaw* holder = GetHolder();
  uZwkSystem::TZeznawik* root = ZeznawikOf(this);
  if (!holder || !root) return;
  for (int i = 0; i < ItemCount(); ++i) {
    TStosunekPracy* item = Item(i);
    if (item->Kogo() != k || !item->Polska()) continue;
    // The conditional applies to the whole condition before it. The spouse under separate filing
    // gives kdMal; the spouse under joint filing and the taxpayer in any case give kdPod.
    const TKogoDane wlasciciel = holder->RodzajRozliczenia() == rroMalzonkowOsobno && k == kdMal ? kdMal : kdPod;
    // Here the return is created when missing. A domestic item asks for no more than rp_PIT37, and
    // the root raises that to PIT-36 when existing data or another topic's vote calls for it.
    THolder* ret =
        holder->FHolder<THPITSkala>(wlasciciel, true, 0, root->RequiredSkalaType(wlasciciel, rp_PIT37));
    // The block is taken by person, so a joint return receives both people's items in separate
    // blocks.
    TFormNode* blok = Blok(zwk::PITSkalaOf(ret), k);
    if (!blok) continue;
    Zapisz(item->Przychod, Pole(blok, kPrzychod));
    Zapisz(item->Przychod50Proc, Pole(blok, kPrzychod50));
    Zapisz(item->Koszty, Pole(blok, kKoszty));
    ZapiszWybor(blok, kIloscSP, item->IloscSPJeden, kJeden, item->IloscSPWiele, kWiele,
                item->IloscSPJeden->Initialized());
    ZapiszWybor(blok, kInfoDojazd, item->InfoDojazdZDojazdem, kZDojazdem, item->InfoDojazdBezDojazdu, kBezDojazdu,
                item->InfoDojazdBezDojazdu->Initialized());
    Zapisz(item->DodatekZaRozlakeByl, Pole(blok, kDodatek + kByl));
    Zapisz(item->DodatekZaRozlakeNieByl, Pole(blok, kDodatek + kNieByl));
    Zapisz(item->KosztyBilety, Pole(blok, kBilety));
    Zapisz(item->KosztyFaktyczne, Pole(blok, kFaktyczne));
    Zapisz(item->Koszty50Proc, Pole(blok, kKoszty50));
    Zapisz(item->Dochod, Pole(blok, kDochod));
    Zapisz(item->Strata, Pole(blok, kStrata));
    Zapisz(item->Zaliczka, Pole(blok, kZaliczka));
  }
}

void TStosunekPracyCol::WriteZagranica(TKogoDane k) {
  THZestaw* holder = GetHolder();
  uZwkSystem::TZeznawik* root = ZeznawikOf(this);
  if (!holder || !root) return;
  for (int i = 0; i < ItemCount(); ++i) {
    // The cast lets only foreign items through; domestic ones were written by WritePolska.
    auto* item = dynamic_cast<TStosunekPracyZagranica*>(Item(i));
    // An item with no answers at all is passed over, so adding an empty one creates neither a
    // return nor an annex.
    if (!item || item->Kogo() != k || item->DeepNull()) continue;
    const TKogoDane wlasciciel = holder->RodzajRozliczenia() == rroMalzonkowRazem ? kdPod : k;
    // The starting value is rp_PIT36, since foreign employment income is reported there together
    // with its PIT/ZG.
    THolder* ret = holder->FHolder<THPITSkala>(wlasciciel, true, 0, root->RequiredSkalaType(k, rp_PIT36));
    if (!ret) continue;
    const bool progresja = item->Progresja->Value();
    const bool proporcja = item->Proporcja->Value();
    const QString kraj = Tekst(item->Kraj->AsVariant());
    // The annex: the first of the country whose part for the method is free.
    const TCzesc* czesc = progresja ? &CzescA() : proporcja ? &CzescB() : nullptr;
    // Two items for one country, first progression and then proportion, share an annex: the second
    // finds part B free. A second progression item for that country finds part A taken and gets a
    // new annex. Without a method the test accepts no annex.
    THolder* zg = zwk::ZalacznikZG(ret, k, kraj, [czesc](TFormularz* f) {
      TFormNode* sekcja = czesc ? f->FindMember(czesc->Dochod) : nullptr;
      return sekcja && sekcja->BrakDanychUzytkownika();
    });
    if (!zg) continue;
    TFormularz* f = zg->Form();
    // The country is written before the method is looked at, so an item with only a country chosen
    // still shows it on its annex.
    Zapisz(item->Kraj, Pole(f, kPanstwo));
    if (!progresja && !proporcja) continue;
    const TCzesc& c = progresja ? CzescA() : CzescB();
    Zapisz(item->Przychod, Pole(f, c.Przychod));
    Zapisz(item->Przychod50Proc, Pole(f, c.Przychod50));
    Zapisz(item->Koszty, Pole(f, c.Koszty));
    ZapiszWybor(f, c.IloscSP, item->IloscSPJeden, kJeden, item->IloscSPWiele, kWiele,
                item->IloscSPWiele->Initialized());
    // Under progression an unanswered commuting choice is emptied in any case; under proportion
    // only when the answer is initialised.
    ZapiszWybor(f, c.InfoDojazd, item->InfoDojazdZDojazdem, kZDojazdem, item->InfoDojazdBezDojazdu, kBezDojazdu,
                progresja || item->InfoDojazdBezDojazdu->Initialized());
    ZapiszWybor(f, c.Dodatek, item->DodatekZaRozlakeByl, kByl, item->DodatekZaRozlakeNieByl, kNieByl,
                item->DodatekZaRozlakeNieByl->Initialized());
    Zapisz(item->KosztyBilety, Pole(f, c.Bilety));
    Zapisz(item->KosztyFaktyczne, Pole(f, c.Faktyczne));
    Zapisz(item->Koszty50Proc, Pole(f, c.Koszty50));
    // Only the proportional method reaches this with a tax to write, because items without a
    // method left the loop above.
    if (!progresja) Zapisz(item->Podatek, Pole(f, kPodatek));
  }
}

void TStosunekPracyCol::ClearForms() {
  TZwkKogoCollection::ClearForms();
  // Covers the scale returns of the whole settlement, so a return that no longer receives an item
  // does not keep amounts from the last pass.
  for (THolder* h : zwk::ZeznaniaSkala(GetHolder())) {
    TPITSkala* pit = zwk::PITSkalaOf(h);
    for (TKogoDane k : {kdPod, kdMal}) {
      TFormNode* blok = Blok(pit, k);
      if (!blok) continue;
      WyczyscGleboko(blok->FindMember(QStringLiteral("PIT36PIT37_PrzychSP")));
      WyczyscGleboko(blok->FindMember(QStringLiteral("PIT36PIT37_PrzychSP50ProcKoszty")));
      // The cost group itself is emptied shallowly and its listed subgroups deeply. The
      // additional-information choices are not in the list; their state is settled when the item
      // is written.
      Wyczysc(Pole(blok, QStringLiteral("PIT36PIT37_KosztySP")));
      for (const char* p : {"PIT36PIT37_ppKosztySPAutorskie", "PIT36PIT37_ppKosztySPBilety", "PIT36PIT37_ppKosztySPKw",
                            "PIT36PIT37_ppKosztySPKwPoLimicie"}) {
        WyczyscGleboko(blok->FindMember(QStringLiteral("PIT36PIT37_KosztySP.") + QLatin1String(p)));
      }
      WyczyscGleboko(blok->FindMember(QStringLiteral("PIT36PIT37_KosztySP50Proc")));
      WyczyscGleboko(blok->FindMember(kZaliczka));
    }
    for (int j = 0; j < h->Count(); ++j) {
      THolder* zg = h->GetItem(j);
      if (!dynamic_cast<THPITZG*>(zg) || !zg->Form()) continue;
      Wyczysc(Pole(zg->Form(), kPanstwo));
      // Empties both parts and the foreign tax. WriteZagranica depends on it: a part left filled
      // would count as taken, and each pass would append another annex.
      WyczyscGleboko(zg->Form()->FindMember(kSekcja));
    }
  }
}

// --- votes -------------------------------------------------------------------------------------------

TEnumRodzajRozliczenia TStosunekPracyCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  // The first argument is the vote so far; the second says whether the spouse has any employment
  // item, domestic or foreign.
  return zwk::GlosRodzaj(pValue, HasKind(kdMal, true, true));
}

TPITSkalaRodzajPowiazan TStosunekPracyCol::RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) {
  return zwk::GlosSkala(GetHolder(), pKD, pValue,
                        [this](TKogoDane k, bool pKraj, bool pZagr) { return HasKind(k, pKraj, pZagr); });
}

// --- removal -----------------------------------------------------------------------------------------

void TStosunekPracyCol::RemoveChild(TSysNode* Child) {
  auto* item = dynamic_cast<TStosunekPracy*>(Child);
  // The person is read before the inherited call, which may free the item. After that call the
  // pointer is only compared with null and no longer followed.
  const TKogoDane kogo = item ? item->Kogo() : kdUndef;
  TZwkKogoCollection::RemoveChild(Child);
  if (!item) return;
  // While the root is being destroyed this gives nullptr, so the advances, which may already be
  // gone, are not touched.
  if (uZwkSystem::TZeznawik* root = ZeznawikOf(this)) {
    if (TZaliczkiSkalaCol* zal = root->ZaliczkiSkala()) zal->ClearSourceAdvance(kogo, QStringLiteral("StosunekPracy"));
  }
}

QStringList TStosunekPracyCol::SciezkiPITSkala() {
  // Nine single boxes and three pairs of options make 15 paths. A box newly written by WritePolska
  // has to be added here too, or the tests do not see it.
  QStringList out{kPrzychod, kPrzychod50, kKoszty, kKoszty50, kBilety, kFaktyczne, kDochod, kStrata, kZaliczka};
  for (const QString& o : {kJeden, kWiele}) out << kIloscSP + o;
  for (const QString& o : {kZDojazdem, kBezDojazdu}) out << kInfoDojazd + o;
  for (const QString& o : {kByl, kNieByl}) out << kDodatek + o;
  return out;
}

QStringList TStosunekPracyCol::SciezkiPITZG() {
  // Country and tax appear once, outside the loop. With seven paths and six options for each part
  // the list holds 2 + 2 * 13 = 28 entries.
  QStringList out{kPanstwo, kPodatek};
  for (const TCzesc* c : {&CzescA(), &CzescB()}) {
    out << c->Dochod << c->Przychod << c->Przychod50 << c->Koszty << c->Koszty50 << c->Bilety << c->Faktyczne;
    for (const QString& o : {kJeden, kWiele}) out << c->IloscSP + o;
    for (const QString& o : {kZDojazdem, kBezDojazdu}) out << c->InfoDojazd + o;
    for (const QString& o : {kByl, kNieByl}) out << c->Dodatek + o;
  }
  return out;
}
