// Advances on PIT-36L, PIT-38, PIT-39 and PIT-28.
//
// Each topic owns its advances boxes of every return of its kind: its
// ClearForms empties them and its form pass writes them again from the
// answers, the taxpayer's item first. An item belongs to its person's own
// return; PIT-36L, PIT-38 and PIT-39 are made only for an item with
// something to write, a PIT-28 for every item.

#include "questionnaire/model/uZwkZaliczkiInne.h"

#include "engine/TFormNode.h"
#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkOsobaKorzystaZeZwolnieniaArt21Ryczalt.h"
#include "questionnaire/model/uZwkSystem.h"

#include <QStringList>

namespace {

using zwk::Czytaj;
using zwk::Pole;

// A null box is skipped, so a path that the form does not have needs no test at the call.
void Wyczysc(TPoleFormularza* pBox) {
  if (pBox) pBox->SetEmpty(true);
}
// For nodes with boxes below them, such as a monthly table or the sum with its supplement. A null
// from FindMember is skipped.
void WyczyscGleboko(TFormNode* pNode) {
  if (pNode) pNode->SetDeepEmpty(true);
}
// A missing box counts as empty, and a missing node in the next function too, so neither alone
// makes a rebuild add an item.
bool Pusty(TPoleFormularza* pBox) { return !pBox || pBox->Empty(); }
bool GlebokoPusty(TFormNode* pNode) { return !pNode || pNode->DeepEmpty(); }

// The month as the form's box names spell it, always two digits: 3 gives "03", 11 gives "11".
QString Mm(int m) { return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')); }

// PIT-36L.
const QString kL_PrzychDG = QStringLiteral("PIT36L_PrzychDG");
const QString kL_KosztyDG = QStringLiteral("PIT36L_KosztyDG");
const QString kL_DochodDG = QStringLiteral("PIT36L_DochodDG");
const QString kL_StrataDG = QStringLiteral("PIT36L_StrataDG");
const QString kL_ZaliczkaDG = QStringLiteral("PIT36L_ZaliczkaDG");
// A path joins member names with dots. Constants built from other constants must stay below them,
// because namespace-scope objects of one source file are initialised in order of definition.
const QString kL_pp1ZaliczkaDG = kL_ZaliczkaDG + QStringLiteral(".PIT36L_pp1ZaliczkaDG");
const QString kL_pp2ZaliczkaDG = kL_ZaliczkaDG + QStringLiteral(".PIT36L_pp2ZaliczkaDG");
const QString kL_PrzychDSPR = QStringLiteral("PIT36L_PrzychDSPR");
const QString kL_KosztyDSPR = QStringLiteral("PIT36L_KosztyDSPR");
const QString kL_DochodDSPR = QStringLiteral("PIT36L_DochodDSPR");
const QString kL_StrataDSPR = QStringLiteral("PIT36L_StrataDSPR");
const QString kL_ZaliczkaDSPR = QStringLiteral("PIT36L_ZaliczkaDSPR");
const QString kL_Suma = QStringLiteral("PIT36L_SumaZaliczekWplaconych");
// The supplement hangs below the sum, so a deep emptying of kL_Suma takes "Tak" and "Nie" with it.
const QString kL_Wybor = kL_Suma + QStringLiteral(".PIT36L_SumaZaliczekWplaconych_DodatkDzialan");
const QString kL_Tak = kL_Wybor + QStringLiteral(".Tak");
const QString kL_Nie = kL_Wybor + QStringLiteral(".Nie");
// The three monthly tables: the section and its boxes' prefix.
const std::pair<const char*, const char*> kL_Tabele[3] = {{"PIT36L_ZryczPodDochArt44Ust1b", "PIT36L_Podatek"},
                                                          {"PIT36L_OdsetkiArt22eUst1Pkt4IUst2", "PIT36L_Odsetki"},
                                                          {"PIT36L_ZalArt44Ust1Pkt1", "PIT36L_ZaliczkaDG"}};

// t indexes kL_Tabele (0 to 2, unchecked) and m is the month counted from 1. Miesiac36L(0, 3)
// gives "PIT36L_ZryczPodDochArt44Ust1b.PIT36L_Podatek03". Callers pair 0 with PodatekArt44ust1b, 1
// with OdsetkiArt22eUst1 and 2 with ZaliczkiArt44ust1, so reordering the table would move amounts
// to the wrong boxes.
QString Miesiac36L(int t, int m) {
  return QLatin1String(kL_Tabele[t].first) + u'.' + QLatin1String(kL_Tabele[t].second) + Mm(m);
}

// PIT-38, PIT-39.
const QString k38_Tabela = QStringLiteral("PIT38_ZryczPodDochodArt44ust1b");
QString Miesiac38(int m) { return k38_Tabela + QStringLiteral(".PIT38_Podatek") + Mm(m); }
const QString k39_Tabela = QStringLiteral("PIT39_ZryczPodDochArt44Ust1b");
// The PIT-39 boxes have a prefix of their own, so this cannot share the PIT-38 function even
// though both topics call their answers PodatekArt44ust1b.
QString Miesiac39(int m) { return k39_Tabela + QStringLiteral(".PIT39_Ryczalt") + Mm(m); }

// PIT-28: box 132 between November and December is the form's own total.
const QString k28_Suma = QStringLiteral("PIT28_SumaZaliczekWplaconych");
const QString k28_Wybor = k28_Suma + QStringLiteral(".PIT28_SumaZaliczekWplaconych_DodatkDzialan");
const QString k28_Tak = k28_Wybor + QStringLiteral(".Tak");
const QString k28_Nie = k28_Wybor + QStringLiteral(".Nie");
// The months have no table section above them here. They are therefore tested and emptied box by
// box, where the other returns use one deep call on the table.
QString Miesiac28(int m) { return QStringLiteral("PIT28_Zaliczka") + Mm(m); }

}  // namespace

// --- the items ---------------------------------------------------------------------------------------

void TZaliczkiDGLiniowka::CreateChilds() {
  // The inherited answers are made first, so they precede the two advances in Answers(). Making
  // these through Answer also registers them there, which is what lets Update reach them.
  TZaliczkiZrodloBase::CreateChilds();
  pp1ZaliczkaDG = Answer<TZezCurrency>(QStringLiteral("pp1ZaliczkaDG"), false);
  pp2ZaliczkaDG = Answer<TZezCurrency>(QStringLiteral("pp2ZaliczkaDG"), false);
}

// Calls TSubNode::Update directly, past the override in TZaliczkiZrodloBase, and walks the answers
// itself. The two advances are included because Answer put them on the list.
void TZaliczkiDGLiniowka::Update() {
  TSubNode::Update();
  for (TZezField* f : Answers()) f->Update(nullptr, true);
}

void TZaliczkiInne::CheckErrors() {
  TZaliczki::CheckErrors();
  zwk::SprawdzMalzonkaZmarlego(this, Kogo());
}

// Passes false where the Zapisz methods pass true: a lookup must not bring a return into being.
// The result is null when the person has no such return or there is no holder, and callers have to
// test it.
THolder* TZaliczkiInne::Zeznanie(const THolderClass* pClass) const {
  THZestaw* holder = GetHolder();
  return holder ? holder->FHolder(pClass, Kogo(), false, 0, rp_Default) : nullptr;
}

// Months count from 1 and the array from 0, so month 12 is index 11. A month outside 1 to 12 gives
// an empty interface instead of reading past the array.
TIntf<IZezCurrency> TZaliczkiInne::Miesiac(const TZaliczkiMiesiace& pTabela, TMiesiac m) {
  if (m < 1 || m > 12) return nullptr;
  return TIntf<IZezCurrency>(pTabela[static_cast<std::size_t>(m - 1)]);
}

// Stops at the first month that holds a value. The twelve pointers are used untested, so
// CreateChilds must have run.
bool TZaliczkiInne::Puste(const TZaliczkiMiesiace& pTabela) {
  for (TZezCurrency* f : pTabela) {
    if (!f->Empty()) return false;
  }
  return true;
}

// Text identifiers carry the month without padding, "Ryczalt_1" to "Ryczalt_12", unlike the
// two-digit box names on the form.
void TZaliczkiInne::MakeMiesiace(TZaliczkiMiesiace& pTabela, const char* pNazwa) {
  for (int m = 0; m < 12; ++m) {
    pTabela[static_cast<std::size_t>(m)] =
        Make<TZezCurrency>(this, QStringLiteral("%1_%2").arg(QLatin1String(pNazwa)).arg(m + 1));
  }
}

void TZaliczkiPIT36L::CreateChilds() {
  TZaliczkiInne::CreateChilds();
  SetTextId(QStringLiteral("Zaliczki - PIT-36L"));
  DzialGosp = Make<TZaliczkiDGLiniowka>(this, QStringLiteral("DzialGosp"));
  DSPR = Make<TZaliczkiZrodlo>(this, QStringLiteral("DSPR"));
  ZaliczkiWplacone = Make<TZezCurrency>(this, QStringLiteral("ZaliczkiWplacone"));
  ZaliczkiWplacone_DodatkDzialan_Tak = Make<TZezBoolean>(this, QStringLiteral("ZaliczkiWplacone_DodatkDzialan_Tak"));
  ZaliczkiWplacone_DodatkDzialan_Nie = Make<TZezBoolean>(this, QStringLiteral("ZaliczkiWplacone_DodatkDzialan_Nie"));
  // Month by month, the three tables of each month together.
  for (int m = 0; m < 12; ++m) {
    const auto i = static_cast<std::size_t>(m);
    PodatekArt44ust1b[i] = Make<TZezCurrency>(this, QStringLiteral("PodatekArt44ust1b_%1").arg(m + 1));
    OdsetkiArt22eUst1[i] = Make<TZezCurrency>(this, QStringLiteral("OdsetkiArt22eUst1_%1").arg(m + 1));
    ZaliczkiArt44ust1[i] = Make<TZezCurrency>(this, QStringLiteral("ZaliczkiArt44ust1_%1").arg(m + 1));
  }
}

// Emptying the sum sends a notification of its own, which comes back here and is dropped by the
// first test while the guard is alive. The inner block ends the guard before the inherited handler
// runs, so that handler sees only the original change.
void TZaliczkiPIT36L::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  if (ChangeNotificationProcessing()) return;
  {
    zwk::TProcessingGuard guard(this);
    TRootNode* root = GetZeznawik();
    // Skipped while the tree is updating: "Nie" then changes because it is read from the return,
    // and reacting would wipe the sum belonging to it. Unticking "Nie" does nothing either, since
    // its value must be true.
    if ((!root || !root->InNodeUpdating()) && Node == ZaliczkiWplacone_DodatkDzialan_Nie &&
        ZaliczkiWplacone_DodatkDzialan_Nie->Value()) {
      ZaliczkiWplacone->SetAsVariant(QVariant());
    }
  }
  TZaliczkiInne::ChangeNotification(Sender, Node, Accept);
}

// Reads each answer by its path on the person's return and does not rely on earlier bindings. The
// pairs are gathered first so that one loop handles both the case with a form and the case
// without.
void TZaliczkiPIT36L::Update() {
  TZaliczkiInne::Update();
  THolder* ret = Zeznanie(THolderClass::Of<THPIT36L>());
  TFormularz* f = ret ? ret->Form() : nullptr;
  std::vector<std::pair<TZezField*, QString>> pola = {
      {DzialGosp->Przychod, kL_PrzychDG},     {DzialGosp->Koszty, kL_KosztyDG},
      {DzialGosp->Dochod, kL_DochodDG},       {DzialGosp->Strata, kL_StrataDG},
      {DzialGosp->pp1ZaliczkaDG, kL_pp1ZaliczkaDG}, {DzialGosp->pp2ZaliczkaDG, kL_pp2ZaliczkaDG},
      {DSPR->Przychod, kL_PrzychDSPR},        {DSPR->Koszty, kL_KosztyDSPR},
      {DSPR->Dochod, kL_DochodDSPR},          {DSPR->Strata, kL_StrataDSPR},
      {DSPR->Zaliczka, kL_ZaliczkaDSPR},      {ZaliczkiWplacone, kL_Suma},
      {ZaliczkiWplacone_DodatkDzialan_Tak, kL_Tak}, {ZaliczkiWplacone_DodatkDzialan_Nie, kL_Nie}};
  for (int m = 1; m <= 12; ++m) {
    const auto i = static_cast<std::size_t>(m - 1);
    pola.emplace_back(PodatekArt44ust1b[i], Miesiac36L(0, m));
    pola.emplace_back(OdsetkiArt22eUst1[i], Miesiac36L(1, m));
    pola.emplace_back(ZaliczkiArt44ust1[i], Miesiac36L(2, m));
  }
  for (const auto& [pole, sciezka] : pola) {
    if (f) {
      Czytaj(pole, Pole(f, sciezka));
    } else {
      // Without a return there is no box to read, so the answer is given an unassigned default.
      pole->SetDefaultValue(QVariant());
    }
  }
}

// Looks only at what the topic itself writes. Revenue, costs, income and loss are shown from the
// return and do not count, so an item with nothing but those makes no PIT-36L. A yes/no answer
// counts only when ticked.
bool TZaliczkiPIT36L::NicDoZapisania() {
  return DzialGosp->pp1ZaliczkaDG->Empty() && DzialGosp->pp2ZaliczkaDG->Empty() && DSPR->Zaliczka->Empty() &&
         ZaliczkiWplacone->Empty() && !ZaliczkiWplacone_DodatkDzialan_Tak->Value() &&
         !ZaliczkiWplacone_DodatkDzialan_Nie->Value() && Puste(PodatekArt44ust1b) && Puste(OdsetkiArt22eUst1) &&
         Puste(ZaliczkiArt44ust1);
}

// Deletion is refused while either of two income topics holds data for the same person; the other
// person's data does not matter. Without a root nothing can need the item, so it is deleted.
void TZaliczkiPIT36L::Delete() {
  auto* root = ZeznawikOf(this);
  const TKogoDane k = Kogo();
  bool potrzebny = false;
  if (root) {
    for (TZwkKogoCollection* c : {root->DGZasadyOgolne(), root->DzialySpecjalneProdukcjiRolnej()}) {
      if (c && c->HasData(k, true)) potrzebny = true;
    }
  }
  if (!potrzebny) {
    TZaliczkiInne::Delete();
    return;
  }
  // The refusal stands even when there are no dialogs to show it; the message is then simply left
  // out.
  if (root && root->ZeznawikDialogs()) {
    root->ZeznawikDialogs()->ShowInfoMessage(
        QStringLiteral("Nie można usunąć modułu \"Zaliczki - PIT-36L") +
        (k == kdPod ? QStringLiteral(" podatnika") : QStringLiteral(" małżonka")) +
        QStringLiteral("\" - podanie tych danych jest wymagane jak istnieją inne moduły dot. opodatkowania wg liniówki."));
  }
}

void TZaliczkiPIT38::CreateChilds() {
  TZaliczkiInne::CreateChilds();
  MakeMiesiace(PodatekArt44ust1b, "PodatekArt44ust1b");
}

// Unlike PIT-36L, no paths are looked up here: each month reads back through the binding it
// already has.
void TZaliczkiPIT38::Update() {
  TZaliczkiInne::Update();
  for (TZezCurrency* f : PodatekArt44ust1b) f->Update(nullptr, true);
}

void TZaliczkiPIT39::CreateChilds() {
  TZaliczkiInne::CreateChilds();
  MakeMiesiace(PodatekArt44ust1b, "PodatekArt44ust1b");
}

void TZaliczkiPIT39::Update() {
  TZaliczkiInne::Update();
  for (TZezCurrency* f : PodatekArt44ust1b) f->Update(nullptr, true);
}

void TZaliczkiPIT28::CreateChilds() {
  TZaliczkiInne::CreateChilds();
  ZaliczkiWplacone = Make<TZezCurrency>(this, QStringLiteral("ZaliczkiWplacone"));
  ZaliczkiWplacone_DodatkDzialan_Tak = Make<TZezBoolean>(this, QStringLiteral("ZaliczkiWplacone_DodatkDzialan_Tak"));
  ZaliczkiWplacone_DodatkDzialan_Nie = Make<TZezBoolean>(this, QStringLiteral("ZaliczkiWplacone_DodatkDzialan_Nie"));
  MakeMiesiace(Ryczalt, "Ryczalt");
}

// Keeps "Tak" and "Nie" exclusive: with "Tak" ticked, ticking "Nie" sets "Tak" to false. Unticking
// one does not tick the other, so both may be off. The sum is left alone, unlike on PIT-36L.
void TZaliczkiPIT28::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  if (ChangeNotificationProcessing()) return;
  {
    zwk::TProcessingGuard guard(this);
    TRootNode* root = GetZeznawik();
    // Only changes from outside an update are balanced. During an update the answers follow the
    // boxes, and one read must not alter the other answer.
    if (!root || !root->InNodeUpdating()) {
      if (Node == ZaliczkiWplacone_DodatkDzialan_Tak && ZaliczkiWplacone_DodatkDzialan_Tak->Value()) {
        ZaliczkiWplacone_DodatkDzialan_Nie->SetValue(false);
      } else if (Node == ZaliczkiWplacone_DodatkDzialan_Nie && ZaliczkiWplacone_DodatkDzialan_Nie->Value()) {
        ZaliczkiWplacone_DodatkDzialan_Tak->SetValue(false);
      }
    }
  }
  TZaliczkiInne::ChangeNotification(Sender, Node, Accept);
}

void TZaliczkiPIT28::Update() {
  TZaliczkiInne::Update();
  // The casts give the list one element type; a braced list in a range loop cannot mix pointers to
  // different classes.
  for (TZezField* f : {static_cast<TZezField*>(ZaliczkiWplacone), static_cast<TZezField*>(ZaliczkiWplacone_DodatkDzialan_Tak),
                       static_cast<TZezField*>(ZaliczkiWplacone_DodatkDzialan_Nie)}) {
    f->Update(nullptr, true);
  }
  for (TZezCurrency* f : Ryczalt) f->Update(nullptr, true);
}

// Refusal needs two things: a lump-sum topic with data for the person, and that person's exemption
// item answered with TakOdCzesciPrzychodow or Nie. With no exemption item, or with neither of
// those answers, the advances can be deleted.
void TZaliczkiPIT28::Delete() {
  auto* root = ZeznawikOf(this);
  const TKogoDane k = Kogo();
  bool ryczalt = false;
  if (root) {
    for (TZwkKogoCollection* c : {root->DGRyczalt(), root->NajemRyczalt(), root->SprzPrzetProdRosZwierzRyczal()}) {
      if (c && c->HasData(k)) ryczalt = true;
    }
  }
  // ryczalt can be true only when root was found, so it must be tested before root is used. A
  // non-null art21 likewise proves root for the message below.
  auto* art21 = ryczalt && root->ZwolnienieRyczalt()
                    ? dynamic_cast<TOsobaKorzystaZeZwolnieniaArt21Ryczalt*>(root->ZwolnienieRyczalt()->GetItemByKogo(k))
                    : nullptr;
  if (!art21 || (!art21->TakOdCzesciPrzychodow->Value() && !art21->Nie->Value())) {
    TZaliczkiInne::Delete();
    return;
  }
  if (root->ZeznawikDialogs()) {
    root->ZeznawikDialogs()->ShowInfoMessage(
        QStringLiteral("Nie można usunąć modułu \"Zaliczki - PIT-28 ") + zwk::SlowoOsoby(k) +
        QStringLiteral("\" - podanie tych danych jest wymagane jak istnieją inne moduły ryczałtowe."));
  }
}

// --- the collections ---------------------------------------------------------------------------------

template <class TItem, class TItemIntf>
TZezNode* TZaliczkiInneCol<TItem, TItemIntf>::AddKogo(TKogoDane pKogo) {
  // The person is set inside the factory, before the item is handed back, so the collection never
  // receives one without its person. The addition can be vetoed, which is why callers test the
  // result for null.
  return AddItemVetoable([this, pKogo]() -> TZezNode* {
    auto* item = TSysInterfaced::Make<TItem>(this, TextIdPozycji());
    item->SetKogo(pKogo);
    return item;
  });
}

// Works in two modes. During a reconstruction the items are made from the returns found for each
// person; otherwise the existing items are updated.
template <class TItem, class TItemIntf>
void TZaliczkiInneCol<TItem, TItemIntf>::Update() {
  TRootNode* root = GetZeznawik();
  THZestaw* holder = GetHolder();
  if (root && root->Reconstruction()) {
    for (TKogoDane k : {kdPod, kdMal}) {
      // Only looks for a return, as the false shows. A person without one, or whose return has no
      // form, gets no item.
      THolder* ret = holder ? holder->FHolder(KlasaZeznania(), k, false, 0, rp_Default) : nullptr;
      if (ret && ret->Form()) Odbuduj(k, ret->Form());
    }
    // The items just made have already read their boxes in Odbuduj, so the ordinary pass is left
    // out.
    return;
  }
  for (int i = 0; i < ItemCount(); ++i) GetItemObject(i)->Update();
}

// Goes by the returns and not by the items, so the boxes of a person whose item was deleted are
// emptied too. The call resolves to the member Wyczysc of the concrete collection, not to the
// file's function of that name.
template <class TItem, class TItemIntf>
void TZaliczkiInneCol<TItem, TItemIntf>::ClearForms() {
  TZaliczkiCollection::ClearForms();
  for (THolder* h : zwk::Zeznania(GetHolder(), KlasaZeznania())) Wyczysc(h->Form());
}

// Two passes put the taxpayer's item before the spouse's whatever their order in the collection.
// An item whose person is neither of the two is not written.
template <class TItem, class TItemIntf>
void TZaliczkiInneCol<TItem, TItemIntf>::UpdateForms() {
  TZaliczkiCollection::UpdateForms();
  for (TKogoDane k : {kdPod, kdMal}) {
    for (int i = 0; i < ItemCount(); ++i) {
      auto* item = dynamic_cast<TItem*>(GetItemObject(i));
      if (item && item->Kogo() == k) Zapisz(item);
    }
  }
}

template <class TItem, class TItemIntf>
TEnumRodzajRozliczenia TZaliczkiInneCol<TItem, TItemIntf>::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  return zwk::GlosRodzaj(pValue, HasItem(kdMal));
}

// The template bodies live in this source file, so other files can link only to the instantiations
// listed here. A further kind of return needs its own line.
template class TZaliczkiInneCol<TZaliczkiPIT36L, IZaliczkiPIT36L>;
template class TZaliczkiInneCol<TZaliczkiPIT38, IZaliczkiPIT38>;
template class TZaliczkiInneCol<TZaliczkiPIT39, IZaliczkiPIT39>;
template class TZaliczkiInneCol<TZaliczkiPIT28, IZaliczkiPIT28>;

// --- PIT-36L -----------------------------------------------------------------------------------------

const THolderClass* TZaliczkiPIT36LCol::KlasaZeznania() const { return THolderClass::Of<THPIT36L>(); }

// First decides whether the return holds anything for the topic, and only then adds an item;
// otherwise each PIT-36L would bring in an empty one. Income and loss are not among the boxes
// tested, though they are read once the item exists.
void TZaliczkiPIT36LCol::Odbuduj(TKogoDane k, TFormularz* f) {
  bool nic = true;
  for (const QString& p : {kL_PrzychDG, kL_KosztyDG, kL_ZaliczkaDG, kL_PrzychDSPR, kL_KosztyDSPR, kL_ZaliczkaDSPR, kL_Suma}) {
    nic = nic && Pusty(Pole(f, p));
  }
  TFormNode* wybor = f->FindMember(kL_Wybor);
  nic = nic && (!wybor || wybor->DeepNull());
  for (const auto& t : kL_Tabele) nic = nic && GlebokoPusty(f->FindMember(QLatin1String(t.first)));
  if (nic) return;
  // AddKogo may be vetoed, and the cast then gives null: the return is left unread.
  auto* item = dynamic_cast<TZaliczkiPIT36L*>(AddKogo(k));
  if (!item) return;
  auto* dg = item->DzialGosp;
  Czytaj(dg->Przychod, Pole(f, kL_PrzychDG));
  Czytaj(dg->Koszty, Pole(f, kL_KosztyDG));
  Czytaj(dg->Dochod, Pole(f, kL_DochodDG));
  Czytaj(dg->Strata, Pole(f, kL_StrataDG));
  Czytaj(dg->pp1ZaliczkaDG, Pole(f, kL_pp1ZaliczkaDG));
  Czytaj(dg->pp2ZaliczkaDG, Pole(f, kL_pp2ZaliczkaDG));
  auto* d = item->DSPR;
  Czytaj(d->Przychod, Pole(f, kL_PrzychDSPR));
  Czytaj(d->Koszty, Pole(f, kL_KosztyDSPR));
  Czytaj(d->Dochod, Pole(f, kL_DochodDSPR));
  Czytaj(d->Strata, Pole(f, kL_StrataDSPR));
  Czytaj(d->Zaliczka, Pole(f, kL_ZaliczkaDSPR));
  Czytaj(item->ZaliczkiWplacone, Pole(f, kL_Suma));
  Czytaj(item->ZaliczkiWplacone_DodatkDzialan_Tak, Pole(f, kL_Tak));
  Czytaj(item->ZaliczkiWplacone_DodatkDzialan_Nie, Pole(f, kL_Nie));
  for (int m = 1; m <= 12; ++m) {
    const auto i = static_cast<std::size_t>(m - 1);
    Czytaj(item->PodatekArt44ust1b[i], Pole(f, Miesiac36L(0, m)));
    Czytaj(item->OdsetkiArt22eUst1[i], Pole(f, Miesiac36L(1, m)));
    Czytaj(item->ZaliczkiArt44ust1[i], Pole(f, Miesiac36L(2, m)));
  }
}

// Empties only what Zapisz writes. Revenue, costs, income and loss belong to the income topics and
// must survive this. The calls are deep because the advance has two boxes below it and the sum has
// the supplement.
void TZaliczkiPIT36LCol::Wyczysc(TFormularz* f) {
  for (const QString& p : {kL_ZaliczkaDG, kL_ZaliczkaDSPR, kL_Suma}) WyczyscGleboko(f->FindMember(p));
  for (const auto& t : kL_Tabele) WyczyscGleboko(f->FindMember(QLatin1String(t.first)));
}

void TZaliczkiPIT36LCol::Zapisz(TZaliczkiPIT36L* item) {
  // Must come before FHolder, which is called with true and would make a PIT-36L for an item with
  // nothing to write.
  if (item->NicDoZapisania()) return;
  THZestaw* holder = GetHolder();
  THolder* ret = holder ? holder->FHolder<THPIT36L>(item->Kogo(), true, 0) : nullptr;
  TFormularz* f = ret ? ret->Form() : nullptr;
  if (!f) return;
  zwk::Zapisz(item->DzialGosp->pp1ZaliczkaDG, Pole(f, kL_pp1ZaliczkaDG));
  zwk::Zapisz(item->DzialGosp->pp2ZaliczkaDG, Pole(f, kL_pp2ZaliczkaDG));
  zwk::Zapisz(item->DSPR->Zaliczka, Pole(f, kL_ZaliczkaDSPR));
  TZezBoolean* tak = item->ZaliczkiWplacone_DodatkDzialan_Tak;
  TZezBoolean* nie = item->ZaliczkiWplacone_DodatkDzialan_Nie;
  // Only the ticked answer is written, and "Tak" is tested first, so it wins if both are set. With
  // neither ticked the whole choice is emptied, leaving no answer on the form.
  if (tak->Value()) {
    zwk::Zapisz(tak, Pole(f, kL_Tak));
  } else if (nie->Value()) {
    zwk::Zapisz(nie, Pole(f, kL_Nie));
  } else if (TFormNode* wybor = f->FindMember(kL_Wybor)) {
    wybor->SetEmpty(true);
  }
  // Both answers are bound whichever was written, so the unticked one also follows its box on the
  // next read.
  tak->BindCalcField(Pole(f, kL_Tak));
  nie->BindCalcField(Pole(f, kL_Nie));
  // The emptying of this cycle took the sum off the return: a sum the
  // answer holds goes back (kept through the recalculation), unless "Tak"
  // has the return take it over from the sum of advances due; any other is
  // only bound so that the next read takes the return's value.
  TZezCurrency* suma = item->ZaliczkiWplacone;
  // Take a sum of 1200: with "Nie" ticked it goes through the ordinary write; with neither ticked
  // it goes back through UpdateField; with "Tak" ticked it is not written, only bound. An empty
  // sum without "Nie" is only bound as well.
  if (nie->Value()) {
    zwk::Zapisz(suma, Pole(f, kL_Suma));
  } else if (!suma->Empty() && !tak->Value()) {
    if (TPoleFormularza* box = Pole(f, kL_Suma)) suma->UpdateField(box, true, true);
  } else {
    suma->BindCalcField(Pole(f, kL_Suma));
  }
  for (int m = 1; m <= 12; ++m) {
    const auto i = static_cast<std::size_t>(m - 1);
    zwk::Zapisz(item->PodatekArt44ust1b[i], Pole(f, Miesiac36L(0, m)));
    zwk::Zapisz(item->OdsetkiArt22eUst1[i], Pole(f, Miesiac36L(1, m)));
    zwk::Zapisz(item->ZaliczkiArt44ust1[i], Pole(f, Miesiac36L(2, m)));
  }
}

// An item whose answers are all null is not live. kdUndef as the argument stands for any person,
// so HasLiveItem(kdUndef) asks whether the topic holds anything at all.
bool TZaliczkiPIT36LCol::HasLiveItem(TKogoDane pKogo) {
  for (int i = 0; i < ItemCount(); ++i) {
    TZezNode* item = GetItemObject(i);
    if ((pKogo == kdUndef || KogoOfItem(item) == pKogo) && !item->DeepNull()) return true;
  }
  return false;
}

// Replaces the template's vote, which goes by the mere presence of the spouse's item. Here an
// empty item has no influence on the form of filing.
TEnumRodzajRozliczenia TZaliczkiPIT36LCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  return zwk::GlosOsobno(pValue, HasLiveItem(kdMal), HasLiveItem(kdUndef));
}

// Fourteen single boxes, then three tables for each of twelve months: 50 paths. Only the boxes
// read and written are listed, not the group nodes above them.
QStringList TZaliczkiPIT36LCol::Sciezki() {
  QStringList out = {kL_PrzychDG,   kL_KosztyDG,   kL_DochodDG,   kL_StrataDG,    kL_pp1ZaliczkaDG, kL_pp2ZaliczkaDG,
                     kL_PrzychDSPR, kL_KosztyDSPR, kL_DochodDSPR, kL_StrataDSPR, kL_ZaliczkaDSPR,  kL_Suma,
                     kL_Tak,        kL_Nie};
  for (int m = 1; m <= 12; ++m) {
    for (int t = 0; t < 3; ++t) out << Miesiac36L(t, m);
  }
  return out;
}

// --- PIT-38, PIT-39 ----------------------------------------------------------------------------------

const THolderClass* TZaliczkiPIT38Col::KlasaZeznania() const { return THolderClass::Of<THPIT38>(); }

// The table is the topic's only content on this return, so one deep test decides whether an item
// is needed.
void TZaliczkiPIT38Col::Odbuduj(TKogoDane k, TFormularz* f) {
  if (GlebokoPusty(f->FindMember(k38_Tabela))) return;
  auto* item = dynamic_cast<TZaliczkiPIT38*>(AddKogo(k));
  if (!item) return;
  for (int m = 1; m <= 12; ++m) Czytaj(item->PodatekArt44ust1b[static_cast<std::size_t>(m - 1)], Pole(f, Miesiac38(m)));
}

void TZaliczkiPIT38Col::Wyczysc(TFormularz* f) { WyczyscGleboko(f->FindMember(k38_Tabela)); }

// An item with twelve empty months stops before the holder is asked, since that call would make
// the return. One filled month is enough, and then all twelve go through the write.
void TZaliczkiPIT38Col::Zapisz(TZaliczkiPIT38* item) {
  bool puste = true;
  for (TZezCurrency* f : item->PodatekArt44ust1b) puste = puste && f->Empty();
  if (puste) return;
  THZestaw* holder = GetHolder();
  THolder* ret = holder ? holder->FHolder<THPIT38>(item->Kogo(), true, 0) : nullptr;
  if (!ret || !ret->Form()) return;
  for (int m = 1; m <= 12; ++m) {
    zwk::Zapisz(item->PodatekArt44ust1b[static_cast<std::size_t>(m - 1)], Pole(ret->Form(), Miesiac38(m)));
  }
}

QStringList TZaliczkiPIT38Col::Sciezki() {
  QStringList out;
  for (int m = 1; m <= 12; ++m) out << Miesiac38(m);
  return out;
}

const THolderClass* TZaliczkiPIT39Col::KlasaZeznania() const { return THolderClass::Of<THPIT39>(); }

// Same course as PIT-38, but with the PIT-39 table and box names; a change to one usually has to
// be made in the other.
void TZaliczkiPIT39Col::Odbuduj(TKogoDane k, TFormularz* f) {
  if (GlebokoPusty(f->FindMember(k39_Tabela))) return;
  auto* item = dynamic_cast<TZaliczkiPIT39*>(AddKogo(k));
  if (!item) return;
  for (int m = 1; m <= 12; ++m) Czytaj(item->PodatekArt44ust1b[static_cast<std::size_t>(m - 1)], Pole(f, Miesiac39(m)));
}

void TZaliczkiPIT39Col::Wyczysc(TFormularz* f) { WyczyscGleboko(f->FindMember(k39_Tabela)); }

// As on PIT-38, emptiness is tested before the call that would make the return.
void TZaliczkiPIT39Col::Zapisz(TZaliczkiPIT39* item) {
  bool puste = true;
  for (TZezCurrency* f : item->PodatekArt44ust1b) puste = puste && f->Empty();
  if (puste) return;
  THZestaw* holder = GetHolder();
  THolder* ret = holder ? holder->FHolder<THPIT39>(item->Kogo(), true, 0) : nullptr;
  if (!ret || !ret->Form()) return;
  for (int m = 1; m <= 12; ++m) {
    zwk::Zapisz(item->PodatekArt44ust1b[static_cast<std::size_t>(m - 1)], Pole(ret->Form(), Miesiac39(m)));
  }
}

QStringList TZaliczkiPIT39Col::Sciezki() {
  QStringList out;
  for (int m = 1; m <= 12; ++m) out << Miesiac39(m);
  return out;
}

// --- PIT-28 ------------------------------------------------------------------------------------------

const THolderClass* TZaliczkiPIT28Col::KlasaZeznania() const { return THolderClass::Of<THPIT28>(); }

// Any one of the sum, the supplement or a month is enough for an item. The months are tested
// singly because no section holds them together.
void TZaliczkiPIT28Col::Odbuduj(TKogoDane k, TFormularz* f) {
  bool nic = Pusty(Pole(f, k28_Suma));
  TFormNode* wybor = f->FindMember(k28_Wybor);
  nic = nic && (!wybor || wybor->DeepNull());
  for (int m = 1; m <= 12; ++m) nic = nic && Pusty(Pole(f, Miesiac28(m)));
  if (nic) return;
  auto* item = dynamic_cast<TZaliczkiPIT28*>(AddKogo(k));
  if (!item) return;
  Czytaj(item->ZaliczkiWplacone, Pole(f, k28_Suma));
  Czytaj(item->ZaliczkiWplacone_DodatkDzialan_Tak, Pole(f, k28_Tak));
  Czytaj(item->ZaliczkiWplacone_DodatkDzialan_Nie, Pole(f, k28_Nie));
  for (int m = 1; m <= 12; ++m) Czytaj(item->Ryczalt[static_cast<std::size_t>(m - 1)], Pole(f, Miesiac28(m)));
}

// The leading :: is required: inside the class the plain name finds this member, which takes a
// form, and hides the file's function for a single box.
void TZaliczkiPIT28Col::Wyczysc(TFormularz* f) {
  // The sum of lump sums paid and its supplement stay as they are.
  for (int m = 1; m <= 12; ++m) ::Wyczysc(Pole(f, Miesiac28(m)));
}

// There is no test for emptiness, so even a blank item gets its PIT-28. This differs from the
// other three returns.
void TZaliczkiPIT28Col::Zapisz(TZaliczkiPIT28* item) {
  THZestaw* holder = GetHolder();
  THolder* ret = holder ? holder->FHolder<THPIT28>(item->Kogo(), true, 0) : nullptr;
  TFormularz* f = ret ? ret->Form() : nullptr;
  if (!f) return;
  // Wyczysc does not touch these three boxes, so until this point they still hold what was there
  // before the cycle.
  zwk::Zapisz(item->ZaliczkiWplacone, Pole(f, k28_Suma));
  zwk::Zapisz(item->ZaliczkiWplacone_DodatkDzialan_Tak, Pole(f, k28_Tak));
  zwk::Zapisz(item->ZaliczkiWplacone_DodatkDzialan_Nie, Pole(f, k28_Nie));
  for (int m = 1; m <= 12; ++m) zwk::Zapisz(item->Ryczalt[static_cast<std::size_t>(m - 1)], Pole(f, Miesiac28(m)));
}

// Three boxes of the sum group and twelve months, 15 paths in all; the form's own total between
// November and December is not among them.
QStringList TZaliczkiPIT28Col::Sciezki() {
  QStringList out = {k28_Suma, k28_Tak, k28_Nie};
  for (int m = 1; m <= 12; ++m) out << Miesiac28(m);
  return out;
}
