// The questionnaire model root.
//
// The change cycle (ChangeNotification of the root, reached by every
// notification a node passes up):
//  1. lump-sum exemption items for the taxpayer, then the spouse (always);
//  2. without a settlement it ends here;
//  3. an accepted change outside the root's own passes goes through the
//     settlement-kind decision, which may ask the user and may refuse it;
//  4. still accepted: with the root's passes flag on, the messages are
//     cleared, the forms rebuilt (released, emptied, converted when the
//     kind must change, written by every topic in creation order), the
//     topics check, the changed answer is written again with its short
//     lock, the tree recalculates, every collection rereads its answers,
//     and the tree is invalidated.
// A conversion that gives no settlement keeps the attached one: the target
// kind goes back to the settlement's, the forms are written as they are and
// the change is refused; one later cycle writes the restored answer.

#include "questionnaire/model/uZwkSystem.h"

#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkalaPodatnik.h"
#include "forms/pit36/TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci.h"
#include "platform/Deferred.h"
#include "questionnaire/model/uZwkDaneIdentyfikacyjne.h"
#include "questionnaire/model/uZwkDarowizny.h"
#include "questionnaire/model/uZwkDzialalnoscOsobista.h"
#include "questionnaire/model/uZwkInneZrodla.h"
#include "questionnaire/model/uZwkOdliczeniaOdDochodu.h"
#include "questionnaire/model/uZwkOdliczeniaOdPodatku.h"
#include "questionnaire/model/uZwkRehabilitacja.h"
#include "questionnaire/model/uZwkOdplatneZbycieRzeczyArt10.h"
#include "questionnaire/model/uZwkPrawaAutorskie.h"
#include "questionnaire/model/uZwkDzialGospZasadyOgolne.h"
#include "questionnaire/model/uZwkDzialySpecjalneProdukcjiRolnej.h"
#include "questionnaire/model/uZwkEmerytura.h"
#include "questionnaire/model/uZwkPodatekZaplaconyZaGranica.h"
#include "questionnaire/model/uZwkStosunekPracy.h"
#include "questionnaire/model/uZwkUlgaNaDzieci.h"
#include "questionnaire/model/uZwkZaliczki.h"
#include "questionnaire/model/uZwkNajem.h"
#include "questionnaire/model/uZwkOsobaKorzystaZeZwolnieniaArt21Ryczalt.h"
#include "questionnaire/model/uZwkRyczalt.h"
#include "questionnaire/model/uZwkSkladkiZus.h"
#include "questionnaire/model/uZwkSprzPrzetProdRosZwierz.h"
#include "questionnaire/model/uZwkZaliczkiInne.h"
#include "questionnaire/model/uZwkZrodlaPIT38.h"
#include "questionnaire/model/uZwkZrodlaPIT39.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferExports.h"

namespace uZwkSystem {

namespace {

// Gives the form tree behind the interface, or nullptr when there is no settlement or it is of
// another class. Callers test the result before they calculate.
TZestawFormularzy* Drzewo(const TIntf<IDataTransferSet>& pSet) {
  auto* set = dynamic_cast<TDataTransferSet*>(pSet.get());
  return set ? set->Zestaw() : nullptr;
}

// The node's flag on for a scope, off again whatever happens.
class TInNodeUpdating {
 public:
  // The end of the scope sets the flag to false rather than to its former value. Scopes must
  // therefore not be nested: an inner one would switch the flag off while the outer pass is still
  // running.
  explicit TInNodeUpdating(TRootNode* pRoot) : FRoot(pRoot) { FRoot->SetInNodeUpdating(true); }
  ~TInNodeUpdating() { FRoot->SetInNodeUpdating(false); }
  TInNodeUpdating(const TInNodeUpdating&) = delete;
  TInNodeUpdating& operator=(const TInNodeUpdating&) = delete;

 private:
  TRootNode* FRoot;
};

// The text for joint filing names separate filing as well, because the dialog then offers both. A
// kind without a conversion gives an empty text.
QString TekstKonwersji(TEnumRodzajRozliczenia pRodzaj) {
  switch (pRodzaj) {
    case rroPodatnika:
      return QStringLiteral("Wymagana jest konwersja na rozliczenie INDYWIDUALNE.");
    case rroMalzonkowRazem:
      return QStringLiteral("Wymagana jest konwersja na rozliczenie MAŁŻONKÓW RAZEM lub MAŁŻONKÓW OSOBNO.");
    case rroMalzonkowOsobno:
      return QStringLiteral("Wymagana jest konwersja na rozliczenie MAŁŻONKÓW OSOBNO.");
    default:
      return QString();
  }
}

bool Niepusty(TFormNode* n) { return n && !n->Empty(); }

}  // namespace

// --- TFormInfo and TPodzialKwot ----------------------------------------------------------------------

bool TFormInfo::IstniejaDaneNaPITSkalaWykazywaneWKontekscieUlgiNaDzieci() {
  THZestaw* holder = GetHolder();
  if (!holder) return false;
  for (int i = 0; i < holder->Count(); ++i) {
    // Holders of other forms give nullptr and are skipped, so only scale returns are searched.
    TPITSkala* pit = dynamic_cast<THPITSkala*>(holder->GetItem(i)) ? zwk::PITSkalaOf(holder->GetItem(i)) : nullptr;
    if (!pit) continue;
    TPITSkalaPodatnik* p = pit->Podatnik(kdPod);
    if (!p) continue;
    const TFormNode* pola[] = {p->PIT36PIT37_SkladNaUbezpSpoleczIZdrow(),
                               p->PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow(),
                               p->PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37(),
                               p->PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L(),
                               p->PIT36PIT37_ppSkladNaUbezpSpoleczPIT28(),
                               p->PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37(),
                               p->PIT36PIT37_ppSkladNaUbezpZdrowPIT36L(),
                               p->PIT36PIT37_ppSkladNaUbezpZdrowPIT28(),
                               p->PIT36PIT37_ppSkladNaUbezpZdrowPIT16A(),
                               p->PIT36PIT37_ppSkladNaUbezpZdrowPIT19A(),
                               p->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod(),
                               p->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci()};
    // One filled field on one return is enough. The cast is needed only because Niepusty takes a
    // non-const node.
    for (const TFormNode* f : pola) {
      if (Niepusty(const_cast<TFormNode*>(f))) return true;
    }
  }
  return false;
}

bool TFormInfo::IstniejeConajmniejJedenPITO() {
  THZestaw* holder = GetHolder();
  if (!holder) return false;
  for (int i = 0; i < holder->Count(); ++i) {
    THolder* h = holder->GetItem(i);
    // The PIT/O is looked for below scale returns only; one attached to a PIT-28 does not count.
    if (dynamic_cast<THPITSkala*>(h) && h->FHolder<THPITO>(kdUndef)) return true;
  }
  return false;
}

bool TFormInfo::IstniejeInformacjaDotyczacaUlgiNaDzieciNaPITOPodlaczonymDoPITSkala() {
  THZestaw* holder = GetHolder();
  if (!holder) return false;
  auto niezerowe = [](TFormNode* n) {
    auto* p = dynamic_cast<TPoleFormularza*>(n);
    if (!p || p->Empty()) return false;
    const QVariant v = p->GetAsVariant();
    return v.isValid() && v.toString() != QStringLiteral("0") && v.toDouble() != 0.0;
  };
  for (int i = 0; i < holder->Count(); ++i) {
    THolder* h = holder->GetItem(i);
    if (!dynamic_cast<THPITSkala*>(h)) continue;
    for (int j = 0; j < h->Count(); ++j) {
      THolder* o = h->GetItem(j);
      TFormularz* f = dynamic_cast<THPITO*>(o) ? o->Form() : nullptr;
      if (!f) continue;
      // Three signs of the relief are tried in turn: either amount, the yes/no box, or any
      // identity data of a child. The first one found ends the search.
      if (niezerowe(f->FindDescendantMember(QStringLiteral("PITO_pp1UlgaNaDzieci_pod"))) ||
          niezerowe(f->FindDescendantMember(QStringLiteral("PITO_pp3UlgaNaDzieci_pod")))) {
        return true;
      }
      if (auto* b = dynamic_cast<TPoleFormularza*>(f->FindDescendantMember(QStringLiteral("PITO_pp2UlgaNaDzieci")))) {
        if (!b->Empty() && b->GetAsVariant().toBool()) return true;
      }
      // The form numbers its child blocks from 1, so the loop runs from 1 to 6. A form without a
      // given block just passes it by.
      for (int d = 1; d <= 6; ++d) {
        TFormNode* dz = f->FindDescendantMember(QStringLiteral("PITO_DaneIdentyfikacyjneDziecka%1").arg(d));
        if (dz && !dz->DeepNull()) return true;
      }
    }
  }
  return false;
}

void TPodzialKwot::CreateChilds() {
  TSubNode::CreateChilds();
  KwPod36 = Make<TZezCurrency>(this, QString());
  KwPod28 = Make<TZezCurrency>(this, QString());
  KwMal36 = Make<TZezCurrency>(this, QString());
  KwMal28 = Make<TZezCurrency>(this, QString());
}

void TPodzialKwot::UpdateForms() {
  TSubNode::UpdateForms();
  THZestaw* holder = GetHolder();
  TZeznawik* root = ZeznawikOf(this);
  TZestawFormularzy* drzewo = holder ? Drzewo(holder->Zestaw()) : nullptr;
  if (!root || !drzewo || !drzewo->Podatnicy) return;
  // Calculates the tree until nothing is left to do, because the split amounts read below depend
  // on boxes the other topics have just written. The limit ends the loop if the calculation never
  // settles.
  for (int i = 0; i < 100000 && drzewo->GetNextModifedObject(); ++i) {
  }
  const TEnumRodzajRozliczenia rodzaj = holder->RodzajRozliczenia();
  // Gives the split of one person, or nullptr when the tree has no such person. Each later use
  // tests for that.
  auto podzial = [&](TKogoDane k) -> TPodzialOdliczOdDochPrzychRazemPITWejsc* {
    TCalcPodatnik* p = drzewo->Podatnicy->GetPodatnik(k);
    return p ? p->PodzialOdliczOdDochPrzychRazemPITWejsc : nullptr;
  };
  // Empties both shares together, the one for PIT-36/PIT-37 and the one for PIT-28, so no half of
  // an old split stays behind.
  auto oproznij = [](TPodzialOdliczOdDochPrzychRazemPITWejsc* p) {
    if (!p) return;
    p->KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37->SetEmpty(true);
    p->KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28->SetEmpty(true);
  };
  auto pito = [](THolder* ret) {
    if (ret) ret->FHolder<THPITO>(kdPod, true, 0);
  };
  // The taxpayer.
  TPodzialOdliczOdDochPrzychRazemPITWejsc* pod = podzial(kdPod);
  // The split has a source only while the taxpayer has a PIT-11 or PIT-40A/11A. Without either,
  // old shares are emptied instead of leading to new annexes.
  if (holder->FHolder<THPIT11>(kdPod, false, 0) || holder->FHolder<THPIT40A11A>(kdPod, false, 0)) {
    // A share that is filled needs a PIT/O to be shown on, so the return and the annex are created
    // when missing.
    if (pod && !pod->KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37->Empty()) {
      pito(holder->FHolder<THPITSkala>(kdPod, true, 0, root->RequiredSkalaType(kdPod, rp_PIT37)));
    }
    if (pod && !pod->KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28->Empty()) pito(holder->FHolder<THPIT28>(kdPod, true, 0));
  } else {
    oproznij(pod);
  }
  // The spouse.
  TPodzialOdliczOdDochPrzychRazemPITWejsc* mal = podzial(kdMal);
  // A spouse's PIT-40A/11A counts only in a settlement of spouses, while a PIT-11 counts in any.
  // With the kind rroPodatnika and only a PIT-40A/11A, the spouse's split is emptied.
  const bool malzonkowie = rodzaj == rroMalzonkowRazem || rodzaj == rroMalzonkowOsobno;
  if (!holder->FHolder<THPIT11>(kdMal, false, 0) && !(malzonkowie && holder->FHolder<THPIT40A11A>(kdMal, false, 0))) {
    oproznij(mal);
    return;
  }
  if (mal && !mal->KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37->Empty()) {
    // In joint filing the spouse's share goes to the PIT/O of the taxpayer's return. Otherwise the
    // spouse's own return is used, and the annex is asked for under kdMal.
    if (rodzaj == rroMalzonkowRazem) {
      pito(holder->FHolder<THPITSkala>(kdPod, true, 0, root->RequiredSkalaType(kdPod, rp_PIT37)));
    } else if (THolder* ret = holder->FHolder<THPITSkala>(kdMal, true, 0, root->RequiredSkalaType(kdMal, rp_PIT37))) {
      ret->FHolder<THPITO>(kdMal, true, 0);
    }
  }
  // The PIT-28 is separate for each spouse even in joint filing, so this step does not look at the
  // kind of settlement.
  if (mal && !mal->KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28->Empty()) {
    if (THolder* ret = holder->FHolder<THPIT28>(kdMal, true, 0)) ret->FHolder<THPITO>(kdMal, true, 0);
  }
}

// --- the root ----------------------------------------------------------------------------------------

TZeznawik::TZeznawik() = default;

TZeznawik::~TZeznawik() = default;

void TZeznawik::CreateChilds() {
  TRootNode::CreateChilds();
  SetModifiedField(nullptr);
  // The order of these calls is also the order in which the topics write the forms. Moving a line
  // changes which topic finds the forms already filled by another.
  FFormInfo = Make<TFormInfo>(this, QStringLiteral("FormInfo"));
  // Two members point to one object: one is used through the common collection type, the other
  // gives access to the methods of the concrete class.
  FDaneIdentyfikacyjne = FDaneIdentyfikacyjneCol =
      Make<TZezDaneIdentyfikacyjneCol>(this, QStringLiteral("Dane identyfikacyjne"));
  FDGZasadyOgolne = FDGZasadyOgolneCol =
      Make<TDzialGospZasadyOgolneCol>(this, QStringLiteral("ZP: DG (zasady ogolne)"));
  FDGRyczalt = Make<TDzialGospRyczaltCol>(this, QStringLiteral("ZP: DG (ryczalt)"));
  FZwolnienieRyczalt = Make<TOsobaKorzystaZeZwolnieniaArt21RyczaltCol>(this, QString());
  FStosunekPracy = Make<TStosunekPracyCol>(this, QStringLiteral("ZP: Stosunek pracy"));
  FEmerytura = Make<TEmeryturaCol>(this, QStringLiteral("ZP: Emerytura"));
  FDzialalnoscOsobista = FDzialalnoscOsobistaCol =
      Make<TDzialalnoscOsobistaCol>(this, QStringLiteral("ZP: Dzialalnosc osobista"));
  FPrawaAutorskie = FPrawaAutorskieCol = Make<TPrawaAutorskieCol>(this, QStringLiteral("ZP: Prawa autorskie"));
  FDzialySpecjalneProdukcjiRolnej = FDSPRCol =
      Make<TDzialySpecjalneProdukcjiRolnejCol>(this, QStringLiteral("ZP: DSPR (skala)"));
  FDzialySpecjalneProdukcjiRolnejBezKsiag = FDSPRBezKsiagCol =
      Make<TDzialySpecjalneProdukcjiRolnej_BezKsiagCol>(this, QStringLiteral("ZP: DSPR (liniowy)"));
  FOdplatneZbycieRzeczyArt10 = FOdplatneZbycieCol =
      Make<TOdplatneZbycieRzeczyArt10Col>(this, QStringLiteral("ZP: Odplatne zbycie rzeczy Art.10"));
  FInneZrodla = FInneZrodlaCol = Make<uZwkInneZrodla::TInneZrodlaCol>(this, QStringLiteral("ZP: Inne źródła"));
  FNajemSkala = Make<TNajemSkalaCol>(this, QStringLiteral("ZP: Najem (skala)"));
  FNajemRyczalt = Make<TNajemRyczaltCol>(this, QStringLiteral("ZP: Najem (ryczałt)"));
  FSprzPrzetProdRosZwierzRyczal = Make<TSprzPrzetProdRosZwierzRyczaltCol>(
      this, QStringLiteral("ZP: Sprzedaż przetworzonych produktów roślinnych i zwierzęcych"));
  FZrodlaPIT38 = Make<TZrodloPIT38Col>(this, QStringLiteral("ZP: Zrodła PIT-38"));
  FZrodlaPIT39 = Make<TZrodloPIT39Col>(this, QStringLiteral("ZP: Zrodła PIT-39"));
  FZaliczkiSkala = Make<TZaliczkiSkalaCol>(this, QStringLiteral("Zaliczki (skala)"));
  FZaliczkiPIT36L = Make<TZaliczkiPIT36LCol>(this, QStringLiteral("Zalczki (PIT-36L)"));
  FZaliczkiPIT38 = Make<TZaliczkiPIT38Col>(this, QStringLiteral("Zaliczki (PIT-38)"));
  FZaliczkiPIT39 = Make<TZaliczkiPIT39Col>(this, QStringLiteral("Zaliczki (PIT-39)"));
  FZaliczkiPIT28 = Make<TZaliczkiPIT28Col>(this, QStringLiteral("Zaliczki (PIT-28)"));
  FPodatekZaplaconyZaGranica = FPodatekZaGranicaCol = Make<TPodatekZaplaconyZaGranicaCol>(this, QString());
  FSkladkiZus = Make<TSkladkiZusCol>(this, QStringLiteral("Składki ZUS"));
  FUlgaNaDzieci = Make<TUlgaNaDzieciCol>(this, QStringLiteral("ODL: Ulga na dzieci"));
  FDarowizny = Make<TDarowiznaCol>(this, QStringLiteral("ODL: Darowizny"));
  FRehabilitacja = Make<TRehabilitacjaCol>(this, QStringLiteral("ODL: Rehabilitacja"));
  FInternet = Make<TInternetCol>(this, QStringLiteral("ODL: Internet"));
  FNoweTechnologie = Make<TNoweTechnologieCol>(this, QStringLiteral("ODL: Nowe technologie"));
  FIKZE = Make<TIKZECol>(this, QStringLiteral("ODL: IKZE"));
  FWyszkolUczniow = Make<TWyszkolUczniowCol>(this, QStringLiteral("ODL: Wyszkolenie uczniów"));
  FSkladkiSpolGosp = Make<TSkladkiSpolGospCol>(this, QStringLiteral("ODL: Składki społeczne gosp."));
  FUlgaAbolicyjna = Make<TUlgaAbolicyjnaCol>(this, QStringLiteral("ODL: Ulga abolicyjna"));
  FInneOdliczeniaOdDochodu =
      Make<TInneOdliczeniaOdDochoduCol>(this, QStringLiteral("ODL: Inne odliczenia od dochodu"));
  FInneOdliczeniaOdPodatku =
      Make<TInneOdliczeniaOdPodatkuCol>(this, QStringLiteral("ODL: Inne odliczenia od podatku"));
  FObslugatorFormularzyWejsciowych = Make<TZwkObslugatorFormularzyWejsciowych>(this, QString());
  FZwrotNienalezniePobranychSwiadczen = Make<TZwrotNienalezniePobranychSwiadczenCol>(
      this, QStringLiteral("ODL: Zwrot nienależnie pobranych świadczeń"));
  // Created last so that it writes last: its UpdateForms calculates the tree and needs the boxes
  // of the topics before it.
  FPodzialKwot = Make<TPodzialKwot>(this, QString());

  // The order of reading, independent of the creation order above. The advances come after the
  // income sources and the identification data close the list. A new collection has to be added
  // here, or it is created and written but never reread.
  FUpdateOrder = {FUlgaNaDzieci,
                  FDarowizny,
                  FRehabilitacja,
                  FInternet,
                  FNoweTechnologie,
                  FIKZE,
                  FWyszkolUczniow,
                  FSkladkiSpolGosp,
                  FUlgaAbolicyjna,
                  FInneOdliczeniaOdDochodu,
                  FInneOdliczeniaOdPodatku,
                  FDGZasadyOgolne,
                  FDGRyczalt,
                  FStosunekPracy,
                  FEmerytura,
                  FDzialalnoscOsobista,
                  FPrawaAutorskie,
                  FDzialySpecjalneProdukcjiRolnej,
                  FDzialySpecjalneProdukcjiRolnejBezKsiag,
                  FOdplatneZbycieRzeczyArt10,
                  FInneZrodla,
                  FNajemSkala,
                  FNajemRyczalt,
                  FSprzPrzetProdRosZwierzRyczal,
                  FZrodlaPIT38,
                  FZrodlaPIT39,
                  FObslugatorFormularzyWejsciowych,
                  FZaliczkiSkala,
                  FZaliczkiPIT36L,
                  FZaliczkiPIT38,
                  FZaliczkiPIT39,
                  FZaliczkiPIT28,
                  FPodatekZaplaconyZaGranica,
                  FZwolnienieRyczalt,
                  FSkladkiZus,
                  FPodzialKwot,
                  FZwrotNienalezniePobranychSwiadczen,
                  FDaneIdentyfikacyjne};
}

// --- the settlement ----------------------------------------------------------------------------------

void TZeznawik::SetZestaw(const TIntf<IDataTransferSet>& Value) {
  // The flag must be set before the new settlement is attached, because it tests whether there was
  // none until now. Only then are items rebuilt from the forms; when one settlement replaces
  // another, the existing items stay.
  SetReconstruction(!Holder()->Zestaw());
  Holder()->SetZestaw(Value);
}

TIntf<IDataTransferSet> TZeznawik::GetZestaw() { return Holder()->Zestaw(); }

// Detaches through the holder only. The next SetZestaw then finds no settlement and switches
// reconstruction on.
void TZeznawik::ReleseZestaw() { Holder()->SetZestaw(nullptr); }

TEnumRodzajRozliczenia TZeznawik::RodzajRozliczenia() const { return Holder()->RodzajRozliczenia(); }

// --- the cycle ---------------------------------------------------------------------------------------

void TZeznawik::Update() {
  // Runs even without a settlement; the rest of the method needs one.
  Holder()->UpdateAvaibleRodzajRozliczenia();
  if (!Holder()->Zestaw()) return;
  {
    TInNodeUpdating updating(this);
    // Has to come before UpdateCollections, where the child relief is the first collection to be
    // read.
    if (Reconstruction() && FUlgaNaDzieci->ItemCount() > 0) FUlgaNaDzieci->DeleteAt(0);
    UpdateCollections();
    // A foreign business on the proportional method needs its country's
    // entry of tax paid abroad, also when its annex holds no such tax yet.
    FPodatekZaGranicaCol->UtworzBrakujacePodatki();
  }
  // The passes flag is off again here, so that the cycle below runs.
  SetReconstruction(false);
  // The root passes itself as sender and node. The answers just read from the forms thus go
  // through one full cycle of checking, writing and calculating, as after a user's change.
  bool accept = true;
  ChangeNotification(this, this, accept);
}

void TZeznawik::UpdateCollections() {
  for (TZezNode* n : FUpdateOrder) n->Update();
}

void TZeznawik::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  // Stands before the settlement test, so the exemption items are present even when no settlement
  // is attached.
  EnsureZwolnienieRyczalt();
  if (!Holder()->Zestaw()) return;
  TRootNode::ChangeNotification(Sender, Node, Accept);
  // Changes made by the root's own passes are not put to the decision, so writing or rereading
  // answers cannot open a dialog.
  if (Accept && !InNodeUpdating()) Accept = CheckRodzajRozliczenia();
  if (!Accept && !InNodeUpdating()) {
    // A refused change is not written: the answer it marked goes.
    if (GetModifiedField() == Node) SetModifiedField(nullptr);
    return;
  }
  // Notifications raised while the passes run end here. Without this test each answer reread below
  // would start a new cycle inside the present one.
  if (!Accept || State() != osActive || !Holder()->Zestaw() || InNodeUpdating()) return;
  bool rebuilt = true;
  {
    TInNodeUpdating updating(this);
    rebuilt = ApplyChanges();
    // The changed answer is written after the rebuild, so that it has the last word over what the
    // topics wrote. The mark can be dropped only after this step, which takes the field from it.
    RewriteModifiedField();
    SetModifiedField(nullptr);
    FZaliczkiSkala->ZachowajWpisaneSumy();
    // Calculation comes before rereading, because the answers are to show calculated values as
    // well.
    Recalculate();
    UpdateCollections();
    if (TZestawFormularzy* tree = Drzewo(Holder()->Zestaw())) tree->InvalidateBranch();
  }
  // Handled outside the scope above, with the passes flag off. The failed conversion turns the
  // accepted change into a refusal, and the restored answer is left to a later cycle.
  if (!rebuilt) {
    Accept = false;
    ScheduleCycle();
  }
}

void TZeznawik::ScheduleCycle() {
  // The delayed call keeps an interface to the root instead of a bare this, since it runs after
  // the present method has returned.
  TIntf<IZeznawikRoot> self(this);
  CallLater(nullptr, [self]() {
    auto* root = dynamic_cast<TZeznawik*>(self.get());
    // By the time the call runs, the settlement may have been detached or a pass may be under way;
    // in both cases nothing is done.
    if (!root || !root->Holder()->Zestaw() || root->InNodeUpdating()) return;
    bool accept = true;
    root->ChangeNotification(root, root, accept);
  });
}

bool TZeznawik::CheckRodzajRozliczenia() {
  const TEnumRodzajRozliczenia wymagany = RequiredRodzajRozliczenia();
  // The required kind is the target from the start, so the branches below change it only where the
  // outcome differs.
  FTargetRR = wymagany;
  const QString tekst = TekstKonwersji(wymagany);
  const TEnumRodzajRozliczenia biezacy = RodzajRozliczenia();
  if (wymagany == biezacy) return true;
  // Separate filing is never converted to another kind here. If the topics now ask for
  // rroPodatnika, the target goes back to separate, the change is accepted and no question is
  // asked.
  if (biezacy == rroMalzonkowOsobno) {
    FTargetRR = rroMalzonkowOsobno;
    return true;
  }
  // Without anyone to ask nothing is converted.
  if (!FZeznawikDialogsIntf) return false;
  // The flags say which buttons the dialog offers. Joint filing required gives both, separate
  // filing gives only the separate one, and the individual kind gives neither and leaves a plain
  // confirmation.
  const bool osobne = wymagany == rroMalzonkowRazem || wymagany == rroMalzonkowOsobno;
  const bool wspolne = wymagany == rroMalzonkowRazem;
  switch (FZeznawikDialogsIntf->ShowConvertRozliczenieDialog(tekst, osobne, wspolne)) {
    case crdWspolne:
      FTargetRR = rroMalzonkowRazem;
      return true;
    case crdOsobne:
      FTargetRR = rroMalzonkowOsobno;
      return true;
    // A plain confirmation keeps the target set at the start, the required kind.
    case crdOk:
      return true;
    // Any other answer refuses the change. The target set above has no effect then, since the
    // forms are not rebuilt and the next decision sets it anew.
    default:
      return false;
  }
}

bool TZeznawik::ApplyChanges() {
  // Old messages go first, because the rebuild and the check below may add new ones that have to
  // stay.
  ClearUserMessages();
  const bool rebuilt = RebuildForms();
  FDaneIdentyfikacyjneCol->UpdateForms_Direct();
  // Checks last, when the forms are fully written: PIT40AQualifies, for one, looks at the returns
  // and annexes that then exist.
  CheckErrors();
  return rebuilt;
}

bool TZeznawik::RebuildForms() {
  THZestaw* holder = Holder();
  // The order matters: first the questionnaire's own forms go, then the topics empty their boxes
  // in the remaining ones, and only then can forms that became empty be recognised and released.
  holder->ReleaseFormsCreatedByZeznawik();
  ClearForms();
  holder->ReleaseAllEmptyForms();
  bool rebuilt = true;
  if (holder->RodzajRozliczenia() != FTargetRR) {
    // Converts the settlement after it has been emptied and before the topics write, so that they
    // fill the forms of the new kind.
    TIntf<IDataTransferSet> converted =
        ::TransformZestawToRodzajRozliczenia(holder->Zestaw(), THolder::Convert(FTargetRR));
    if (converted) {
      // Set on the holder, not through SetZestaw of the root, so the reconstruction flag is left
      // alone and the items are kept.
      holder->SetZestaw(converted);
    } else {
      // The settlement stays attached and keeps its kind.
      FTargetRR = holder->RodzajRozliczenia();
      rebuilt = false;
    }
  }
  // Runs after a failed conversion too. The forms were emptied above, and without this step the
  // user's data would be missing from them.
  TZezNode::UpdateForms();
  return rebuilt;
}

void TZeznawik::RewriteModifiedField() {
  // Without a marked answer the cast gives nullptr and nothing is written, as in the cycle started
  // by Update.
  if (auto* field = dynamic_cast<TZezField*>(GetModifiedField())) field->UpdateField(nullptr, false, true);
}

void TZeznawik::Recalculate() {
  TZestawFormularzy* tree = Drzewo(Holder()->Zestaw());
  if (!tree) return;
  // The body is empty because the call itself does the work and returns false when nothing is
  // left. The limit of 100000 steps keeps a calculation that never settles from hanging the
  // program.
  for (int i = 0; i < 100000 && tree->GetNextModifedObject(); ++i) {
  }
}

void TZeznawik::EnsureZwolnienieRyczalt() {
  EnsureZwolnienieRyczalt(kdPod);
  EnsureZwolnienieRyczalt(kdMal);
}

void TZeznawik::EnsureZwolnienieRyczalt(TKogoDane pKogo) {
  // At most one item is added for a person, and an existing one is left with its answers. This
  // makes it harmless to call the method on every notification.
  if (!FZwolnienieRyczalt || FZwolnienieRyczalt->GetItemByKogo(pKogo)) return;
  // One non-null item in any of the four lump-sum collections is enough, and the search stops
  // there.
  for (TZwkKogoCollection* c : {FDGRyczalt, FNajemRyczalt, FSprzPrzetProdRosZwierzRyczal, FZaliczkiPIT28}) {
    if (c && c->HasNotNullItem(pKogo)) {
      FZwolnienieRyczalt->AddKogo(pKogo);
      return;
    }
  }
}

TEnumRodzajRozliczenia TZeznawik::RequiredRodzajRozliczenia() {
  // The votes are taken twice, the second time from the result of the first, so a topic asked
  // early can also react to what a later one required.
  TEnumRodzajRozliczenia v = TZezNode::RequiredRodzajRozliczenia(RodzajRozliczenia());
  v = TZezNode::RequiredRodzajRozliczenia(v);
  // A PIT-16A or PIT-19A in the settlement rules out joint filing. When the votes give joint, the
  // result is changed to separate; other results stay.
  if (v == rroMalzonkowRazem &&
      (Holder()->FHolder<THPIT16A>(kdUndef) || Holder()->FHolder<THPIT19A>(kdUndef))) {
    v = rroMalzonkowOsobno;
  }
  return v;
}

TPITSkalaRodzajPowiazan TZeznawik::RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) {
  const bool razem = RodzajRozliczenia() == rroMalzonkowRazem;
  // In joint filing one return serves both people, so a question about the spouse is also answered
  // from the taxpayer's return.
  if (pKD == kdPod || razem) {
    if (TPITSkala* pit = zwk::PITSkalaOf(Holder()->PITSkala(kdPod))) {
      // Data in the PIT-36 part already settle the matter, and the topics are not asked. In joint
      // filing the spouse's data count as well.
      if (!pit->BrakDanychPIT36(kdPod) || (razem && !pit->BrakDanychPIT36(kdMal))) return rp_PIT36;
    }
  } else if (TPITSkala* pit = zwk::PITSkalaOf(Holder()->PITSkala(kdMal))) {
    // In the spouse's own return the data are asked for under kdPod.
    if (!pit->BrakDanychPIT36(kdPod)) return rp_PIT36;
  }
  return TZezNode::RequiredSkalaType(pKD, pValue);
}

void TZeznawik::CheckErrors() {
  TZezNode::CheckErrors();
  const bool pod = PIT40AQualifies(kdPod);
  const bool mal = PIT40AQualifies(kdMal);
  const bool razem = RodzajRozliczenia() == rroMalzonkowRazem;
  for (auto [k, ok] : {std::pair{kdPod, pod}, std::pair{kdMal, mal}}) {
    // Joint filing needs both people to qualify, since they share a return. If only the taxpayer
    // does, joint filing gives no message, while otherwise the taxpayer alone gets one.
    if (!(razem ? pod && mal : ok)) continue;
    const QString slowo = zwk::SlowoOsoby(k);
    UserMessageCls()->Add(QStringLiteral("Utworzono tylko PIT-40A ") + slowo +
                              QStringLiteral(". Jeśli będziesz składał PIT-OP a nie PIT-37/PIT-36, to usuń ten PIT-40A "
                                             "a na zakładce \"Rozliczenie\" dodaj PIT-OP ") +
                              slowo + QStringLiteral("."),
                          err_Mid);
  }
}

bool TZeznawik::PIT40AQualifies(TKogoDane pKogo) {
  THZestaw* holder = Holder();
  int skreslone = 0;
  THolder* pierwszy = nullptr;
  // Stops at the second crossed-out form, because exactly one is required. Marks of true and false
  // pass this step; two true marks, or none, end in false.
  for (int i = 0; skreslone < 2; ++i) {
    THolder* h = holder->FHolder<THPIT40A11A>(pKogo, false, i);
    if (!h) break;
    if (!pierwszy) pierwszy = h;
    auto* s = h->Form() ? dynamic_cast<TPoleFormularza*>(h->Form()->FindDescendantMember(QStringLiteral("SkresleniePIT11A")))
                        : nullptr;
    if (s && !s->Empty() && s->GetAsVariant().toBool()) ++skreslone;
  }
  if (skreslone != 1) return false;
  const bool razem = RodzajRozliczenia() == rroMalzonkowRazem;
  THolder* ret = holder->PITSkala(razem ? kdPod : pKogo);
  // Without a return nothing can contradict the PIT-40A, so the person qualifies.
  if (!ret) return true;
  for (int i = 0; i < ret->Count(); ++i) {
    THolder* a = ret->GetItem(i);
    // These annexes rule the person out whoever they belong to, while those in the next group do
    // so only when they belong to the person asked about.
    if (dynamic_cast<THPITO*>(a) || dynamic_cast<THPITD*>(a) || dynamic_cast<THORDZU*>(a) || dynamic_cast<THUSPW*>(a)) {
      return false;
    }
    const bool osoby = dynamic_cast<THPITB*>(a) || dynamic_cast<THPITM*>(a) || dynamic_cast<THPITZG*>(a) ||
                       dynamic_cast<THPITDS*>(a) || dynamic_cast<THPITBR*>(a) || dynamic_cast<THPITTP*>(a);
    if (osoby && a->Kogo() == pKogo) return false;
  }
  TPITSkala* pit = zwk::PITSkalaOf(ret);
  auto* razemDochod = zwk::Pole(zwk::Wiersz(pit, QStringLiteral("RazemDochodyMalzonkow"), pKogo),
                                QStringLiteral("PIT36PIT37_RazemDochod"));
  auto* emerytura = pierwszy && pierwszy->Form() ? dynamic_cast<TPoleFormularza*>(pierwszy->Form()->FindDescendantMember(
                                                       QStringLiteral("PrzychodEmerytKraj")))
                                                 : nullptr;
  // If either box cannot be found the amounts cannot be compared, and the person does not qualify.
  if (!razemDochod || !emerytura) return false;
  // The person's total income must equal the pension amount of the first form, which shows that
  // there is no other income. Two empty boxes count as equal.
  return razemDochod->GetAsVariant() == emerytura->GetAsVariant() ||
         (razemDochod->Empty() && emerytura->Empty());
}

bool TZeznawik::CheckRequiredConversionForMalzonek() {
  const TEnumRodzajRozliczenia rodzaj = RodzajRozliczenia();
  // A settlement of spouses already has room for the spouse's forms, and an undefined kind is left
  // as it is.
  if (rodzaj == rroMalzonkowRazem || rodzaj == rroMalzonkowOsobno || rodzaj == rroUndefined) return true;
  TIntf<IDataTransferSet> set = Holder()->Zestaw();
  QString powod;
  // Starting from cancel makes the method refuse when there is no dialog to ask with or neither
  // conversion is possible.
  TConvertRozliczenieDialog odp = crdAnuluj;
  // Joint filing is tried first, and its dialog offers both kinds. Only if it is not possible is
  // separate filing offered, on its own.
  if (FZeznawikDialogsIntf && ::CheckConvertRodzajRozliczenia(set, rrMalzonkowRazem, powod)) {
    odp = FZeznawikDialogsIntf->ShowConvertRozliczenieDialog(TekstKonwersji(rroMalzonkowRazem), true, true);
  } else if (FZeznawikDialogsIntf && ::CheckConvertRodzajRozliczenia(set, rrMalzonkowOsobno, powod)) {
    odp = FZeznawikDialogsIntf->ShowConvertRozliczenieDialog(TekstKonwersji(rroMalzonkowOsobno), true, false);
  }
  // A plain confirmation is not enough here: the answer has to name one of the two kinds, since it
  // chooses the conversion below.
  if (odp != crdWspolne && odp != crdOsobne) return false;
  TIntf<IDataTransferSet> converted =
      ::TransformZestawToRodzajRozliczenia(set, odp == crdWspolne ? rrMalzonkowRazem : rrMalzonkowOsobno);
  // The questionnaire's own forms go only once the converted settlement
  // is there: a failed conversion leaves everything as it was.
  if (!converted) return false;
  Holder()->ReleaseFormsCreatedByZeznawik();
  Holder()->SetZestaw(converted);
  return true;
}

// --- information forms -------------------------------------------------------------------------------

bool TZeznawik::DodajFormularz(const THolderClass* pClass, TKogoDanePIT pKogo,
                               TIntf<IDataTransferForm> (*pGet)(IDataTransferSet*, TKogoDanePIT, int)) {
  TIntf<IDataTransferSet> set = Holder()->Zestaw();
  if (!set) return false;
  // A spouse's form may first need a settlement of spouses. If the user refuses or the conversion
  // fails, no form is added.
  if (pKogo == kogo_malzonka && !CheckRequiredConversionForMalzonek()) return false;
  // Read again because the conversion above may have put another settlement in the place of the
  // first.
  set = Holder()->Zestaw();
  // Finds the first free index: with forms at 0 and 1 the search stops at 2, and the new form is
  // created there.
  int index = 0;
  while (index < 10000 && pGet(set.get(), pKogo, index)) ++index;
  THolder* h = Holder()->FHolder(pClass, THolder::Convert(pKogo), true, index, rp_Default);
  if (!h || !h->Form()) return false;
  // Forms marked as made by the questionnaire are released at each rebuild. This one was added by
  // the user, and without clearing the mark the next change would remove it.
  h->Form()->SetCreatedByZeznawik(false);
  return true;
}

void TZeznawik::UsunFormularz(const THolderClass* pClass, TKogoDanePIT pKogo, int pIndex) {
  // The false argument only looks the form up, so an index that does not exist deletes nothing.
  if (THolder* h = Holder()->FHolder(pClass, THolder::Convert(pKogo), false, pIndex, rp_Default)) delete h;
}

bool TZeznawik::DodajPIT11(TKogoDanePIT pKogo) {
  // The lambda captures nothing and so converts to the plain function pointer that DodajFormularz
  // takes. Its false argument keeps the counting of existing forms from creating new ones.
  return DodajFormularz(THolderClass::Of<THPIT11>(), pKogo, [](IDataTransferSet* s, TKogoDanePIT k, int i) {
    return TIntf<IDataTransferForm>(s->GetPIT11(k, i, false));
  });
}
bool TZeznawik::DodajPITR(TKogoDanePIT pKogo) {
  return DodajFormularz(THolderClass::Of<THPITR>(), pKogo, [](IDataTransferSet* s, TKogoDanePIT k, int i) {
    return TIntf<IDataTransferForm>(s->GetPITR(k, i, false));
  });
}
bool TZeznawik::DodajPIT40A11A(TKogoDanePIT pKogo) {
  return DodajFormularz(THolderClass::Of<THPIT40A11A>(), pKogo, [](IDataTransferSet* s, TKogoDanePIT k, int i) {
    return TIntf<IDataTransferForm>(s->GetPIT40A11A(k, i, false));
  });
}
bool TZeznawik::DodajPIT8C(TKogoDanePIT pKogo) {
  return DodajFormularz(THolderClass::Of<THPIT8C>(), pKogo, [](IDataTransferSet* s, TKogoDanePIT k, int i) {
    return TIntf<IDataTransferForm>(s->GetPIT8C(k, i, false));
  });
}

void TZeznawik::UsunPIT11(TKogoDanePIT pKogo, int pIndex) { UsunFormularz(THolderClass::Of<THPIT11>(), pKogo, pIndex); }
void TZeznawik::UsunPITR(TKogoDanePIT pKogo, int pIndex) { UsunFormularz(THolderClass::Of<THPITR>(), pKogo, pIndex); }
void TZeznawik::UsunPIT40A11A(TKogoDanePIT pKogo, int pIndex) {
  UsunFormularz(THolderClass::Of<THPIT40A11A>(), pKogo, pIndex);
}
void TZeznawik::UsunPIT8C(TKogoDanePIT pKogo, int pIndex) { UsunFormularz(THolderClass::Of<THPIT8C>(), pKogo, pIndex); }

bool TZeznawik::DodajPITRdoPIT11(TKogoDanePIT pKogo, int pIndex) {
  const TKogoDane k = THolder::Convert(pKogo);
  THolder* pit11 = Holder()->FHolder<THPIT11>(k, false, pIndex);
  if (!pit11) return false;
  // The PIT/R belongs below the chosen PIT-11, not directly in the settlement. Index 0 is the only
  // one used here and in the removal, so this pair of methods handles one per PIT-11.
  THolder* r = pit11->FHolder<THPITR>(k, true, 0);
  if (!r || !r->Form()) return false;
  r->Form()->SetCreatedByZeznawik(false);
  return true;
}

void TZeznawik::UsunPITRzPIT11(TKogoDanePIT pKogo, int pIndex) {
  const TKogoDane k = THolder::Convert(pKogo);
  if (THolder* pit11 = Holder()->FHolder<THPIT11>(k, false, pIndex)) {
    if (THolder* r = pit11->FHolder<THPITR>(k, false, 0)) delete r;
  }
}

// --- advances ----------------------------------------------------------------------------------------

void TZeznawik::WygenerujZaliczki() {
  // Three loops add missing advance items by kind of taxation: scale, lump sum, then PIT-36L.
  // Existing items are kept, so a repeated call adds nothing twice.
  for (TKogoDane k : {kdPod, kdMal}) {
    bool dane = FStosunekPracy->HasData(k);
    // The cast on the first entry gives the list its element type, the common collection class
    // that the other members already have.
    for (TZwkKogoCollection* c : {static_cast<TZwkKogoCollection*>(FEmerytura), FDzialalnoscOsobista, FNajemSkala, FPrawaAutorskie, FInneZrodla,
                                  FDzialySpecjalneProdukcjiRolnejBezKsiag}) {
      dane = dane || c->HasData(k);
    }
    // The second argument picks the form of taxation: false asks for data taxed by the scale here,
    // and true is used for PIT-36L in the last loop.
    dane = dane || FDGZasadyOgolne->HasData(k, false) || FDzialySpecjalneProdukcjiRolnej->HasData(k, false);
    if (dane && !FZaliczkiSkala->Exist(k)) FZaliczkiSkala->Add(k);
  }
  for (TKogoDane k : {kdPod, kdMal}) {
    const bool dane = FDGRyczalt->HasData(k) || FNajemRyczalt->HasData(k) || FSprzPrzetProdRosZwierzRyczal->HasData(k);
    // Lump-sum income alone is not enough: the person's exemption item must hold data as well
    // before an advance item is added.
    if (dane && FZwolnienieRyczalt->HasData(k) && !FZaliczkiPIT28->HasItem(k)) FZaliczkiPIT28->AddKogo(k);
  }
  for (TKogoDane k : {kdPod, kdMal}) {
    const bool dane = FDGZasadyOgolne->HasData(k, true) || FDzialySpecjalneProdukcjiRolnej->HasData(k, true);
    if (dane && !FZaliczkiPIT36L->HasItem(k)) FZaliczkiPIT36L->AddKogo(k);
  }
}

void TZeznawik::WygenerujSkladkiZUS() { FSkladkiZus->Update(); }

// --- IZeznawikRoot getters ---------------------------------------------------------------------------

#define KOLTAR_ZWK_GETTER(Name)                                                             \
  TIntf<IZezCollection> TZeznawik::Get##Name() { return TIntf<IZezCollection>(F##Name); }

// The macro joins the name to both the getter and the field, so Internet gives GetInternet
// returning FInternet. A name used here needs a field spelled the same way after the F.
KOLTAR_ZWK_GETTER(SkladkiZus)
KOLTAR_ZWK_GETTER(UlgaNaDzieci)
KOLTAR_ZWK_GETTER(Darowizny)
KOLTAR_ZWK_GETTER(Rehabilitacja)
KOLTAR_ZWK_GETTER(ZwrotNienalezniePobranychSwiadczen)
KOLTAR_ZWK_GETTER(Internet)
KOLTAR_ZWK_GETTER(NoweTechnologie)
KOLTAR_ZWK_GETTER(IKZE)
KOLTAR_ZWK_GETTER(WyszkolUczniow)
KOLTAR_ZWK_GETTER(SkladkiSpolGosp)
KOLTAR_ZWK_GETTER(UlgaAbolicyjna)
KOLTAR_ZWK_GETTER(InneOdliczeniaOdDochodu)
KOLTAR_ZWK_GETTER(InneOdliczeniaOdPodatku)

#undef KOLTAR_ZWK_GETTER

TIntf<IStosunekPracyCol> TZeznawik::GetStosunekPracy() { return TIntf<IStosunekPracyCol>(FStosunekPracy); }
TIntf<IEmeryturaCol> TZeznawik::GetEmerytura() { return TIntf<IEmeryturaCol>(FEmerytura); }
TIntf<IZaliczkiSkalaCol> TZeznawik::GetZaliczkiSkala() { return TIntf<IZaliczkiSkalaCol>(FZaliczkiSkala); }
TIntf<IDzialGospRyczaltCol> TZeznawik::GetDGRyczalt() {
  // The member is held by the common collection type, so the cast is needed to reach the topic's
  // own interface. The getters below that cast work the same way.
  return TIntf<IDzialGospRyczaltCol>(dynamic_cast<TDzialGospRyczaltCol*>(FDGRyczalt));
}
TIntf<IOsobaKorzystaZeZwolnieniaArt21RyczaltCol> TZeznawik::GetZwolnienieRyczalt() {
  return TIntf<IOsobaKorzystaZeZwolnieniaArt21RyczaltCol>(dynamic_cast<TOsobaKorzystaZeZwolnieniaArt21RyczaltCol*>(FZwolnienieRyczalt));
}
TIntf<INajemSkalaCol> TZeznawik::GetNajemSkala() {
  return TIntf<INajemSkalaCol>(dynamic_cast<TNajemSkalaCol*>(FNajemSkala));
}
TIntf<INajemRyczaltCol> TZeznawik::GetNajemRyczalt() {
  return TIntf<INajemRyczaltCol>(dynamic_cast<TNajemRyczaltCol*>(FNajemRyczalt));
}
TIntf<ISprzPrzetProdRosZwierzRyczaltCol> TZeznawik::GetSprzPrzetProdRosZwierzRyczal() {
  return TIntf<ISprzPrzetProdRosZwierzRyczaltCol>(dynamic_cast<TSprzPrzetProdRosZwierzRyczaltCol*>(FSprzPrzetProdRosZwierzRyczal));
}
TIntf<IZrodloPIT38Col> TZeznawik::GetZrodlaPIT38() {
  return TIntf<IZrodloPIT38Col>(dynamic_cast<TZrodloPIT38Col*>(FZrodlaPIT38));
}
TIntf<IZrodloPIT39Col> TZeznawik::GetZrodlaPIT39() {
  return TIntf<IZrodloPIT39Col>(dynamic_cast<TZrodloPIT39Col*>(FZrodlaPIT39));
}
TIntf<IZaliczkiPIT36LCol> TZeznawik::GetZaliczkiPIT36L() {
  return TIntf<IZaliczkiPIT36LCol>(dynamic_cast<TZaliczkiPIT36LCol*>(FZaliczkiPIT36L));
}
TIntf<IZaliczkiPIT38Col> TZeznawik::GetZaliczkiPIT38() {
  return TIntf<IZaliczkiPIT38Col>(dynamic_cast<TZaliczkiPIT38Col*>(FZaliczkiPIT38));
}
TIntf<IZaliczkiPIT39Col> TZeznawik::GetZaliczkiPIT39() {
  return TIntf<IZaliczkiPIT39Col>(dynamic_cast<TZaliczkiPIT39Col*>(FZaliczkiPIT39));
}
TIntf<IZaliczkiPIT28Col> TZeznawik::GetZaliczkiPIT28() {
  return TIntf<IZaliczkiPIT28Col>(dynamic_cast<TZaliczkiPIT28Col*>(FZaliczkiPIT28));
}
TIntf<IDzialGospZasadyOgolneCol> TZeznawik::GetDGZasadyOgolne() {
  return TIntf<IDzialGospZasadyOgolneCol>(FDGZasadyOgolneCol);
}
TIntf<IPodatekZaplaconyZaGranicaCol> TZeznawik::GetPodatekZaplaconyZaGranica() {
  return TIntf<IPodatekZaplaconyZaGranicaCol>(FPodatekZaGranicaCol);
}
TIntf<IDzialySpecjalneProdukcjiRolnejCol> TZeznawik::GetDzialySpecjalneProdukcjiRolnej() {
  return TIntf<IDzialySpecjalneProdukcjiRolnejCol>(FDSPRCol);
}
TIntf<IDzialySpecjalneProdukcjiRolnej_BezKsiagCol> TZeznawik::GetDzialySpecjalneProdukcjiRolnejBezKsiag() {
  return TIntf<IDzialySpecjalneProdukcjiRolnej_BezKsiagCol>(FDSPRBezKsiagCol);
}
TIntf<IDaneIdentyfikacyjneCol> TZeznawik::GetDaneIdentyfikacyjne() {
  return TIntf<IDaneIdentyfikacyjneCol>(FDaneIdentyfikacyjneCol);
}
TIntf<IDzialalnoscOsobistaCol> TZeznawik::GetDzialalnoscOsobista() {
  return TIntf<IDzialalnoscOsobistaCol>(FDzialalnoscOsobistaCol);
}
TIntf<IPrawaAutorskieCol> TZeznawik::GetPrawaAutorskie() { return TIntf<IPrawaAutorskieCol>(FPrawaAutorskieCol); }
TIntf<IOdplatneZbycieRzeczyArt10Col> TZeznawik::GetOdplatneZbycieRzeczyArt10() {
  return TIntf<IOdplatneZbycieRzeczyArt10Col>(FOdplatneZbycieCol);
}
TIntf<IInneZrodlaCol> TZeznawik::GetInneZrodla() { return TIntf<IInneZrodlaCol>(FInneZrodlaCol); }

}  // namespace uZwkSystem

TIntf<IZeznawikRoot> CreateZeznawik() {
  return TIntf<IZeznawikRoot>(TSysInterfaced::Make<uZwkSystem::TZeznawik>());
}

uZwkSystem::TZeznawik* ZeznawikOf(const TSysNode* pNode) {
  // A null node, or one whose root is of another class, gives nullptr. Callers have to test the
  // result, as RemoveChild of the employment topic does.
  auto* root = pNode ? dynamic_cast<uZwkSystem::TZeznawik*>(pNode->GetZeznawik()) : nullptr;
  // A root being destroyed frees its collections last first, so the ones
  // its getters name may be gone already: the nodes still going see no root
  // and leave the other topics alone.
  return root && root->State() != osDestruction ? root : nullptr;
}
