// The pensions topic.
//
// Form pass: domestic items of the taxpayer, then of the spouse, then the
// foreign items of each. The return is chosen as for employment. A foreign
// item reuses the first PIT/ZG of its person and country whose part for its
// method holds no user data, else it appends one; an item with no method
// still gets an annex with its country.

#include "questionnaire/model/uZwkEmerytura.h"

#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPITSkala.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/model/uZwkZrodlaSkala.h"

#include <QStringList>

namespace {

// Below a person's block of the pension row and of the other-sources row.
const QString kPrzychod = QStringLiteral("PIT36PIT37_PrzychEmer");
const QString kZaliczka = QStringLiteral("PIT36PIT37_ZalEmer");
// These two amounts of a domestic pension lie in the other-sources row and not in the pension row,
// so reading, writing and clearing all need both rows.
const QString kNieubr = QStringLiteral("PIT36PIT37_PrzychInneZrodla.PIT36_ppE3PrzychInneZrodla");
const QString kUbr = QStringLiteral("PIT36PIT37_PrzychInneZrodla.PIT36_ppE4PrzychInneZrodla");
const QString kWierszEmer = QStringLiteral("DochodyEmerytura");
const QString kWierszInne = QStringLiteral("DochodyInneZrodla");

// Below a PIT/ZG: the other-sources-and-pensions section PIT-36 reads.
const QString kPanstwo = QStringLiteral("Panstwo");
// Has to stay above the four paths that follow: constants of one source file are initialised in
// the order they are defined, and those paths are built from this one. It ends in a dot because
// they are appended directly.
const QString kSekcja = QStringLiteral("PIT36.InneZrodla.");
// The only amount box of an item taxed with progression. The proportion method uses the three
// boxes below instead, so one annex can carry an item of each method.
const QString kA = kSekcja + QStringLiteral("PITZG_ADochodInneZrodlaIEmer.PITZG_pp1APrzychEmer");
const QString kB1 = kSekcja + QStringLiteral("PITZG_BDochodInneZrodlaIEmer.PITZG_pp1BPrzychEmer");
const QString kB2 = kSekcja + QStringLiteral("PITZG_BDochodInneZrodlaIEmer.PITZG_pp2BPrzychEmer");
const QString kPodatek = kSekcja + QStringLiteral("PITZG_PodatekInneZrodlaIEmer.PITZG_pp1PodatekEmerytury");

using zwk::Czytaj;
using zwk::Pole;
using zwk::Tekst;
using zwk::Zapisz;

// Pusty decides whether the domestic boxes give an item, Wolny whether a part of a PIT/ZG is in
// use. They ask the box different questions and are not interchangeable, though both take a
// missing box as having nothing.
bool Pusty(TPoleFormularza* pBox) { return !pBox || pBox->EmptyForZeznawik(); }
bool Wolny(TPoleFormularza* pBox) { return !pBox || pBox->BrakDanychUzytkownika(); }
void Wyczysc(TPoleFormularza* pBox) {
  if (pBox) pBox->SetEmpty(true);
}

bool Puste(TZezField* f) { return f->IsNull(); }

}  // namespace

// --- the items ---------------------------------------------------------------------------------------

TEmerytura::TEmerytura(TSysNode* pParent, const QString& pTextId, bool pPolska)
    : TSubNode(pParent, pTextId), FPolska(pPolska) {}

void TEmeryturaPolska::CreateChilds() {
  TEmerytura::CreateChilds();
  Przychod = Make<TZezCurrency>(this, QStringLiteral("Przychod"));
  Nieubruttowiona = Make<TZezCurrency>(this, QStringLiteral("Nieubruttowiona"));
  Ubruttowiona = Make<TZezCurrency>(this, QStringLiteral("Ubruttowiona"));
  Zaliczka = Make<TZezCurrency>(this, QStringLiteral("Zaliczka"));
}

void TEmeryturaPolska::Update() {
  TEmerytura::Update();
  // All four fields are of one class, so the braced list needs no explicit type. Adding a field of
  // another class would stop it compiling.
  for (TZezField* f : {Przychod, Nieubruttowiona, Ubruttowiona, Zaliczka}) f->Update(nullptr, true);
}

void TEmeryturaZagranica::CreateChilds() {
  TEmerytura::CreateChilds();
  Kraj = Make<TZezText>(this, QStringLiteral("Kraj"));
  Progresja = Make<TZezBoolean>(this, QStringLiteral("Progresja"));
  Proporcja = Make<TZezBoolean>(this, QStringLiteral("Proporcja"));
  Nieubruttowiona = Make<TZezCurrency>(this, QStringLiteral("Nieubruttowiona"));
  Ubruttowiona = Make<TZezCurrency>(this, QStringLiteral("Ubruttowiona"));
  Podatek = Make<TZezCurrency>(this, QStringLiteral("Podatek"));
}

void TEmeryturaZagranica::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  // Ends the nested notifications that arise while MetodaWylaczna is adjusting the two method
  // boxes. The guard below is released before the parent is told of the change.
  if (ChangeNotificationProcessing()) return;
  {
    zwk::TProcessingGuard guard(this);
    zwk::MetodaWylaczna(Node, Proporcja, Progresja);
  }
  TEmerytura::ChangeNotification(Sender, Node, Accept);
}

void TEmeryturaZagranica::Update() {
  TEmerytura::Update();
  for (TZezField* f : std::initializer_list<TZezField*>{Kraj, Progresja, Proporcja, Nieubruttowiona, Ubruttowiona,
                                                        Podatek}) {
    f->Update(nullptr, true);
  }
}

void TEmeryturaZagranica::CheckErrors() {
  TEmerytura::CheckErrors();
  zwk::SprawdzZagraniczny(this, Kraj, Proporcja, Progresja);
}

// --- the collection ----------------------------------------------------------------------------------

TKogoDane TEmeryturaCol::KogoOfItem(TZezNode* pItem) const {
  // A node that is not a pension item, or a null one, belongs to nobody and gives kdUndef.
  auto* item = dynamic_cast<TEmerytura*>(pItem);
  return item ? item->Kogo() : kdUndef;
}

TEmerytura* TEmeryturaCol::Item(int pIndex) const { return dynamic_cast<TEmerytura*>(GetItemObject(pIndex)); }

TEmerytura* TEmeryturaCol::Make(TKogoDane pKogo, bool pPolska) {
  // The addition can be refused, in which case the result is null, so callers test it before use.
  // The person is set inside the factory, so the item already has its owner when the factory hands
  // it over.
  return dynamic_cast<TEmerytura*>(AddItemVetoable([this, pKogo, pPolska]() -> TZezNode* {
    // The cast gives both branches the common base type; pointers to two sibling classes would not
    // combine in one conditional.
    TEmerytura* item =
        pPolska ? static_cast<TEmerytura*>(TSysInterfaced::Make<TEmeryturaPolska>(this, QStringLiteral("TEmeryturaPolska")))
                : TSysInterfaced::Make<TEmeryturaZagranica>(this, QStringLiteral("TEmeryturaZagranica"));
    item->SetKogo(pKogo);
    return item;
  }));
}

TIntf<IEmeryturaPolska> TEmeryturaCol::AddPolska(TKogoDane pKogo) {
  return TIntf<IEmeryturaPolska>(dynamic_cast<TEmeryturaPolska*>(Make(pKogo, true)));
}

TIntf<IEmeryturaZagranica> TEmeryturaCol::AddZagranica(TKogoDane pKogo) {
  return TIntf<IEmeryturaZagranica>(dynamic_cast<TEmeryturaZagranica*>(Make(pKogo, false)));
}

bool TEmeryturaCol::HasKind(TKogoDane k, bool pKraj, bool pZagr) const {
  for (int i = 0; i < ItemCount(); ++i) {
    TEmerytura* item = Item(i);
    if (k != kdUndef && item->Kogo() != k) continue;
    // Equal flags mean the kind does not matter, so any item of the person will do. Otherwise the
    // one flag that is set must match the item.
    if (pKraj == pZagr || (pKraj && item->Polska()) || (pZagr && !item->Polska())) return true;
    auto* kraj = dynamic_cast<TEmeryturaPolska*>(item);
    // A domestic item also answers for the foreign kind when either of these amounts is filled,
    // since their boxes are hidden on a PIT-37. With only Przychod entered, a question for foreign
    // items gets false; with Nieubruttowiona at 100 it gets true.
    if (pZagr && kraj && (!Puste(kraj->Nieubruttowiona) || !Puste(kraj->Ubruttowiona))) return true;
  }
  return false;
}

// --- reading the forms -------------------------------------------------------------------------------

void TEmeryturaCol::Update() {
  TRootNode* root = GetZeznawik();
  if (root && root->Reconstruction()) {
    Reconstruct();
    return;
  }
  for (int i = 0; i < ItemCount(); ++i) Item(i)->Update();
}

void TEmeryturaCol::Reconstruct() {
  // The callback runs for a person and a return, with nr naming that person's block. The same nr
  // picks the pension row and the other-sources row, so both belong to one person.
  zwk::ZeznaniaDoOdbudowy(GetHolder(), [this](TKogoDane k, THolder* ret, int nr) {
    TPITSkala* pit = zwk::PITSkalaOf(ret);
    RebuildPolska(k, zwk::WierszNr(pit, kWierszEmer, nr), zwk::WierszNr(pit, kWierszInne, nr), zwk::JestPIT36(pit));
    RebuildZagranica(k, ret);
  });
}

void TEmeryturaCol::RebuildPolska(TKogoDane pKogo, TFormNode* pEmer, TFormNode* pInne, bool pR36) {
  if (!pEmer) return;
  // The two grossed-up boxes are hidden on a PIT-37 and not looked at there.
  const bool zInnych = pR36 && pInne && (!Pusty(Pole(pInne, kNieubr)) || !Pusty(Pole(pInne, kUbr)));
  // An advance alone does not make an item: the income, or on a PIT-36 one of the two
  // other-sources boxes, must hold something.
  if (Pusty(Pole(pEmer, kPrzychod)) && !zInnych) return;
  auto* item = dynamic_cast<TEmeryturaPolska*>(Make(pKogo, true));
  if (!item) return;
  Czytaj(item->Przychod, Pole(pEmer, kPrzychod));
  if (pR36 && pInne) {
    Czytaj(item->Nieubruttowiona, Pole(pInne, kNieubr));
    Czytaj(item->Ubruttowiona, Pole(pInne, kUbr));
  }
  Czytaj(item->Zaliczka, Pole(pEmer, kZaliczka));
}

void TEmeryturaCol::RebuildZagranica(TKogoDane pKogo, THolder* pReturn) {
  for (int i = 0;; ++i) {
    THolder* zg = pReturn->FHolder<THPITZG>(pKogo, false, i, rp_Default);
    if (!zg) break;
    TFormularz* f = zg->Form();
    // The two parts of an annex are looked at separately, so one PIT/ZG can give two items of the
    // same country. The method is derived from the part that holds data. An annex with only a
    // country gives none.
    if (!Wolny(Pole(f, kA))) {
      if (auto* item = dynamic_cast<TEmeryturaZagranica*>(Make(pKogo, false))) {
        item->Progresja->SetValue(true);
        Czytaj(item->Nieubruttowiona, Pole(f, kA));
        Czytaj(item->Kraj, Pole(f, kPanstwo));
      }
    }
    // Any one of the three boxes is enough, so an annex with nothing but tax in this part still
    // comes back as a proportion item.
    if (!Wolny(Pole(f, kB1)) || !Wolny(Pole(f, kB2)) || !Wolny(Pole(f, kPodatek))) {
      if (auto* item = dynamic_cast<TEmeryturaZagranica*>(Make(pKogo, false))) {
        item->Proporcja->SetValue(true);
        Czytaj(item->Kraj, Pole(f, kPanstwo));
        Czytaj(item->Nieubruttowiona, Pole(f, kB1));
        Czytaj(item->Ubruttowiona, Pole(f, kB2));
        Czytaj(item->Podatek, Pole(f, kPodatek));
      }
    }
  }
}

// --- writing the forms -------------------------------------------------------------------------------

void TEmeryturaCol::UpdateForms() {
  TZwkKogoCollection::UpdateForms();
  WritePolska(kdPod);
  WritePolska(kdMal);
  WriteZagranica(kdPod);
  WriteZagranica(kdMal);
}

void TEmeryturaCol::WritePolska(TKogoDane k) {
  THZestaw* holder = GetHolder();
  uZwkSystem::TZeznawik* root = ZeznawikOf(this);
  if (!holder || !root) return;
  for (int i = 0; i < ItemCount(); ++i) {
    auto* item = dynamic_cast<TEmeryturaPolska*>(Item(i));
    if (!item || item->Kogo() != k) continue;
    // The return is looked up only once an item of the person is found, so a person without
    // domestic pensions does not cause the call. The PIT-37 is the starting request.
    TPITSkala* pit = zwk::PITSkalaOf(zwk::ZeznanieKrajowe(holder, root, k, rp_PIT37));
    TFormNode* emer = zwk::Wiersz(pit, kWierszEmer, k);
    TFormNode* inne = zwk::Wiersz(pit, kWierszInne, k);
    if (!emer) continue;
    Zapisz(item->Przychod, Pole(emer, kPrzychod));
    // Without the other-sources row these two amounts are left out, and the income and the advance
    // are still written.
    if (inne) {
      Zapisz(item->Nieubruttowiona, Pole(inne, kNieubr));
      Zapisz(item->Ubruttowiona, Pole(inne, kUbr));
    }
    Zapisz(item->Zaliczka, Pole(emer, kZaliczka));
  }
}

void TEmeryturaCol::WriteZagranica(TKogoDane k) {
  THZestaw* holder = GetHolder();
  uZwkSystem::TZeznawik* root = ZeznawikOf(this);
  if (!holder || !root) return;
  for (int i = 0; i < ItemCount(); ++i) {
    auto* item = dynamic_cast<TEmeryturaZagranica*>(Item(i));
    if (!item || item->Kogo() != k) continue;
    THolder* ret = zwk::ZeznanieZagraniczne(holder, root, k);
    if (!ret) continue;
    const bool progresja = item->Progresja->Value();
    const bool proporcja = item->Proporcja->Value();
    const QString kraj = Tekst(item->Kraj->AsVariant());
    // Tells ZalacznikZG whether an annex can be reused. A progression item needs only kA free, so
    // it may join an annex whose proportion part is taken; a proportion item needs all three of
    // its boxes free. With no method ticked the answer is false for each annex.
    THolder* zg = zwk::ZalacznikZG(ret, k, kraj, [progresja, proporcja](TFormularz* f) {
      if (progresja) return Wolny(Pole(f, kA));
      return proporcja && Wolny(Pole(f, kB1)) && Wolny(Pole(f, kB2)) && Wolny(Pole(f, kPodatek));
    });
    if (!zg) continue;
    TFormularz* f = zg->Form();
    Zapisz(item->Kraj, Pole(f, kPanstwo));
    // Only the boxes of the chosen method are written. Under progression an entered Ubruttowiona
    // or Podatek stays in the item and does not reach the annex.
    if (progresja) {
      Zapisz(item->Nieubruttowiona, Pole(f, kA));
    } else if (proporcja) {
      Zapisz(item->Nieubruttowiona, Pole(f, kB1));
      Zapisz(item->Ubruttowiona, Pole(f, kB2));
      Zapisz(item->Podatek, Pole(f, kPodatek));
    }
  }
}

void TEmeryturaCol::ClearForms() {
  TZwkKogoCollection::ClearForms();
  for (THolder* h : zwk::ZeznaniaSkala(GetHolder())) {
    TPITSkala* pit = zwk::PITSkalaOf(h);
    // The pension row is emptied whole, for both persons at once.
    if (TFormNode* para = pit ? pit->FindMember(kWierszEmer) : nullptr) para->SetDeepEmpty(true);
    // The other-sources row is not emptied whole: just the two pension boxes are cleared in each
    // of its two blocks, so whatever else the row holds stays.
    for (int nr : {0, 1}) {
      if (TFormNode* inne = zwk::WierszNr(pit, kWierszInne, nr)) {
        Wyczysc(Pole(inne, kNieubr));
        Wyczysc(Pole(inne, kUbr));
      }
    }
    for (int j = 0; j < h->Count(); ++j) {
      THolder* zg = h->GetItem(j);
      if (!dynamic_cast<THPITZG*>(zg) || !zg->Form()) continue;
      // The country goes together with the amounts. The annex itself stays in the return.
      for (const QString& p : {kPanstwo, kA, kB1, kB2, kPodatek}) Wyczysc(Pole(zg->Form(), p));
    }
  }
}

// --- votes -------------------------------------------------------------------------------------------

TEnumRodzajRozliczenia TEmeryturaCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  // Both flags are set, so any item of the spouse counts, domestic or foreign and filled in or
  // not.
  return zwk::GlosRodzaj(pValue, HasKind(kdMal, true, true));
}

TPITSkalaRodzajPowiazan TEmeryturaCol::RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) {
  // GlosSkala does the deciding and uses the callback to ask which kinds of item a person has.
  return zwk::GlosSkala(GetHolder(), pKD, pValue,
                        [this](TKogoDane k, bool pKraj, bool pZagr) { return HasKind(k, pKraj, pZagr); });
}

// --- removal -----------------------------------------------------------------------------------------

void TEmeryturaCol::RemoveChild(TSysNode* Child) {
  auto* item = dynamic_cast<TEmerytura*>(Child);
  // The person is read before the base class removes the child, as the item may not outlive that
  // call. Afterwards the pointer is only compared with null and not dereferenced.
  const TKogoDane kogo = item ? item->Kogo() : kdUndef;
  TZwkKogoCollection::RemoveChild(Child);
  if (item) zwk::WyczyscZaliczke(this, kogo, QStringLiteral("EmeryturaKraj"));
}

// These three lists return the same constants the reading and writing code uses, so they cannot
// drift from it.
QStringList TEmeryturaCol::SciezkiEmerytura() { return {kPrzychod, kZaliczka}; }
QStringList TEmeryturaCol::SciezkiInneZrodla() { return {kNieubr, kUbr}; }
QStringList TEmeryturaCol::SciezkiPITZG() { return {kPanstwo, kA, kB1, kB2, kPodatek}; }
