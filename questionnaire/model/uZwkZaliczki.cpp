// Advances on the tax-scale return.
//
// The advances boxes of every PIT-36/PIT-37 belong to this topic alone: its
// ClearForms empties them and its form pass writes them from the answers.
// Whatever an answer holds is written back (the sum of advances paid and its
// supplement too), so that a value read back from the return survives the
// emptying of the next cycle.

#include "questionnaire/model/uZwkZaliczki.h"

#include "questionnaire/model/uZwkEmerytura.h"

#include "engine/TFormNode.h"
#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPIT36_KwotyWMiesiacach.h"
#include "forms/pit36/TPITSkala.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkStosunekPracy.h"
#include "questionnaire/model/uZwkSystem.h"

#include <QStringList>

namespace {

using zwk::Czytaj;
using zwk::Pole;
using zwk::Zapisz;

// The boxes of one source: the pair on the return and, per answer (by text
// identifier), the box in the person's column.
struct TZrodloBoxes {
  // Holds the text identifier of the source node, the same string CreateChilds passes to Make;
  // PoleZrodla is called with the node's TextId and compares it with this.
  const char* Zrodlo;
  // The pair is a member of the return that has a column per person; zwk::Wiersz picks the column
  // from it.
  const char* Para;
  bool TylkoPIT36;
  std::vector<std::pair<const char*, const char*>> Pola;
};

// Built on the first call and kept for the life of the program, so the pointers BoxesOf hands out
// stay valid. An answer missing here has no box: OdplatneZbycie has no Zaliczka entry, and the two
// dotted DzialGosp paths lie below PIT36_ZalDG.
const std::vector<TZrodloBoxes>& Zrodla() {
  static const std::vector<TZrodloBoxes> z = {
      {"StosunekPracy",
       "DochodyStosunekPracy",
       false,
       {{"Przychod", "PIT36PIT37_PrzychSP"},
        {"Koszty", "PIT36PIT37_KosztySP"},
        {"Dochod", "PIT36PIT37_DochodSP"},
        {"Strata", "PIT36PIT37_StrataSP"},
        {"Zaliczka", "PIT36PIT37_ZalSP"},
        {"Przychod50Proc", "PIT36PIT37_PrzychSP50ProcKoszty"},
        {"Koszty50Proc", "PIT36PIT37_KosztySP50Proc"}}},
      {"EmeryturaKraj",
       "DochodyEmerytura",
       false,
       {{"Przychod", "PIT36PIT37_PrzychEmer"}, {"Dochod", "PIT36PIT37_DochodEmer"}, {"Zaliczka", "PIT36PIT37_ZalEmer"}}},
      {"DzialGosp",
       "DochodyDG",
       true,
       {{"Przychod", "PIT36_PrzychDG"},
        {"Koszty", "PIT36_KosztyDG"},
        {"Dochod", "PIT36_DochodDG"},
        {"Strata", "PIT36_StrataDG"},
        {"Zaliczka", "PIT36_ZalDG"},
        {"DochodDG", "PIT36_DochodDGZwol"},
        {"SumaNaleznychZaliczek", "PIT36_ZalDG.PIT36_pp1ZalDG"},
        {"ZaliczkiMetodaUproszczona", "PIT36_ZalDG.PIT36_pp2ZalDG"}}},
      {"DSPR",
       "DochodyDSPR",
       true,
       {{"Przychod", "PIT36_PrzychDSPR"},
        {"Koszty", "PIT36_KosztyDSPR"},
        {"Dochod", "PIT36_DochodDSPR"},
        {"Strata", "PIT36_StrataDSPR"},
        {"Zaliczka", "PIT36_ZalDSPR"}}},
      {"DzialOsob",
       "DochodyDzialOsob",
       false,
       {{"Przychod", "PIT36PIT37_PrzychDzialOsob"},
        {"Koszty", "PIT36PIT37_KosztyDzialOsob"},
        {"Dochod", "PIT36PIT37_DochodDzialOsob"},
        {"Strata", "PIT36PIT37_StrataDzialOsob"},
        {"Zaliczka", "PIT36PIT37_ZalDzialOsob"}}},
      {"Najem",
       "DochodyNajem",
       true,
       {{"Przychod", "PIT36_PrzychNajem"},
        {"Koszty", "PIT36_KosztyNajem"},
        {"Dochod", "PIT36_DochodNajem"},
        {"Strata", "PIT36_StrataNajem"},
        {"Zaliczka", "PIT36_ZalNajem"}}},
      {"PrawaAutor",
       "DochodyPrawa",
       false,
       {{"Przychod", "PIT36PIT37_PrzychPrawa"},
        {"Koszty", "PIT36PIT37_KosztyPrawa"},
        {"Dochod", "PIT36PIT37_DochodPrawa"},
        {"Strata", "PIT36PIT37_StrataPrawa"},
        {"Zaliczka", "PIT36PIT37_ZalPrawa"},
        {"Przychod50Proc", "PIT36PIT37_PrzychPrawa50ProcKoszty"},
        {"Koszty50Proc", "PIT36PIT37_KosztyPrawa50Proc"}}},
      {"OdplatneZbycie",
       "DochodyOdplatZbycInnychRzeczy",
       true,
       {{"Przychod", "PIT36_PrzychOdplatZbycInnychRzeczy"},
        {"Koszty", "PIT36_KosztyOdplatZbycInnychRzeczy"},
        {"Dochod", "PIT36_DochodOdplatZbycInnychRzeczy"},
        {"Strata", "PIT36_StrataOdplatZbycInnychRzeczy"}}},
      {"InneZrodla",
       "DochodyInneZrodla",
       false,
       {{"Przychod", "PIT36PIT37_PrzychInneZrodla"},
        {"Koszty", "PIT36PIT37_KosztyInneZrodla"},
        {"Dochod", "PIT36PIT37_DochodInneZrodla"},
        {"Strata", "PIT36PIT37_StrataInneZrodla"},
        {"Zaliczka", "PIT36PIT37_ZalInneZrodla"}}},
  };
  return z;
}

// Compares whole identifiers, case included, and gives nullptr for a source the table doesn't
// hold.
const TZrodloBoxes* BoxesOf(const QString& pZrodlo) {
  for (const TZrodloBoxes& z : Zrodla()) {
    if (pZrodlo == QLatin1String(z.Zrodlo)) return &z;
  }
  return nullptr;
}

// The result points to a string literal, so the caller may keep it. An answer without an entry
// gives nullptr.
const char* BoxOf(const TZrodloBoxes& z, const QString& pAnswer) {
  for (const auto& [answer, box] : z.Pola) {
    if (pAnswer == QLatin1String(answer)) return box;
  }
  return nullptr;
}

// The box of an answer of a source in the person's column of the return.
TPoleFormularza* PoleZrodla(TPITSkala* pPIT, TKogoDane k, const QString& pZrodlo, const QString& pAnswer) {
  // Source to table row, answer to box name, then the person's column of the pair. A miss at
  // either lookup gives nullptr before the return is touched. Example: "StosunekPracy" with
  // "Zaliczka" finds PIT36PIT37_ZalSP in the person's column of DochodyStosunekPracy, while
  // "OdplatneZbycie" with "Zaliczka" gives nullptr.
  const TZrodloBoxes* z = BoxesOf(pZrodlo);
  const char* box = z ? BoxOf(*z, pAnswer) : nullptr;
  if (!box) return nullptr;
  return Pole(zwk::Wiersz(pPIT, QLatin1String(z->Para), k), QLatin1String(box));
}

// The other three paths are built from this one during start-up, in the order of definition, so it
// must stay above them. The choice lies below the sum, which is why one deep clearing of kSuma in
// ClearForms empties the yes and no boxes as well.
const QString kSuma = QStringLiteral("KwDoZaplaty.PIT36_SumaWplaconychZaliczek");
const QString kTak = kSuma + QStringLiteral(".PIT36_SumaWplaconychZaliczek_DodatkDzialan.Tak");
const QString kNie = kSuma + QStringLiteral(".PIT36_SumaWplaconychZaliczek_DodatkDzialan.Nie");
const QString kWybor = kSuma + QStringLiteral(".PIT36_SumaWplaconychZaliczek_DodatkDzialan");

// The pairs of the four monthly tables, in the order of TMiesiaceTabela.
const char* const kTabele[4] = {"ZryczPodDochArt44Ust1bMalzonkow", "OdsetkiArt22eUst1Pkt4IUst2Malzonkow",
                                "NalezneZalArt44Ust1Malzonkow", "NalezneZalArt44Ust1a1cI7UstawyMalzonkow"};

// The table index isn't checked; it must be 0 to 3.
TFormNode* Tabela(TPITSkala* pPIT, int t, TKogoDane k) { return zwk::Wiersz(pPIT, QLatin1String(kTabele[t]), k); }

// The month counts from 1 here, whereas the item's Miesiace array counts from 0, so callers pair
// month m with Miesiace[t][m - 1]. A column that is absent or of another type gives nullptr.
TPoleFormularza* PoleMiesiaca(TPITSkala* pPIT, int t, TKogoDane k, int m) {
  auto* os = dynamic_cast<TPIT36_KwotyWMiesiacachOsoby*>(Tabela(pPIT, t, k));
  return os ? os->GetKwotyWMiesiacach(m) : nullptr;
}

// A box the return doesn't have counts as empty, so ReconstructSkala can run the same tests on
// either kind of return. GlebokoPusty does the same for whole nodes.
bool Pusty(TPoleFormularza* p) { return !p || p->Empty(); }
bool GlebokoPusty(TFormNode* n) { return !n || n->DeepEmpty(); }

// A missing box is passed over, so ClearForms needn't know which boxes a given return has.
void Wyczysc(TPoleFormularza* p) {
  if (p) p->SetEmpty(true);
}
void WyczyscGleboko(TFormNode* n) {
  if (n) n->SetDeepEmpty(true);
}

void Zablokuj(TZezField* f) { f->SetEnabled(false); }

}  // namespace

// --- the sources -------------------------------------------------------------------------------------

void TZaliczkiZrodloBase::CreateChilds() {
  // The identifiers below are also the keys of the box table. One renamed here and not in Zrodla()
  // would no longer find its box.
  TSubNode::CreateChilds();
  Przychod = Answer<TPoleDisabled>(QStringLiteral("Przychod"), true);
  Koszty = Answer<TPoleDisabled>(QStringLiteral("Koszty"), true);
  Dochod = Answer<TPoleDisabled>(QStringLiteral("Dochod"), true);
  Strata = Answer<TPoleDisabled>(QStringLiteral("Strata"), true);
}

void TZaliczkiZrodloBase::Update() {
  TSubNode::Update();
  for (TZezField* f : FAnswers) f->Update(nullptr, true);
}

void TZaliczkiZrodloBase::ClearSource() {
  // Each answer falls back to a null default. TZaliczkiSkala::Update calls this for every source
  // when the person has no return to read from.
  for (TZezField* f : FAnswers) f->SetDefaultValue(QVariant());
}

void TZaliczkiZrodlo::CreateChilds() {
  TZaliczkiZrodloBase::CreateChilds();
  Zaliczka = Answer<TZezCurrency>(QStringLiteral("Zaliczka"), false);
}

void TZaliczkiZrodloArt22Ust9::CreateChilds() {
  TZaliczkiZrodlo::CreateChilds();
  Przychod50Proc = Answer<TPoleDisabled>(QStringLiteral("Przychod50Proc"), true);
  Koszty50Proc = Answer<TPoleDisabled>(QStringLiteral("Koszty50Proc"), true);
}

void TZaliczkiDzialGosp::CreateChilds() {
  // Starts from the common base step and makes its own Zaliczka. WriteSkala's list of sources
  // doesn't hold this one, so its advance is tested for emptiness there by a line of its own, and
  // the two part amounts are written separately.
  TZaliczkiZrodloBase::CreateChilds();
  DochodDG = Answer<TZezCurrency>(QStringLiteral("DochodDG"), true);
  Zaliczka = Answer<TZezCurrency>(QStringLiteral("Zaliczka"), false);
  SumaNaleznychZaliczek = Answer<TZezCurrency>(QStringLiteral("SumaNaleznychZaliczek"), false);
  ZaliczkiMetodaUproszczona = Answer<TZezCurrency>(QStringLiteral("ZaliczkiMetodaUproszczona"), false);
}

TKogoDane TZaliczkiCollection::KogoOfItem(TZezNode* pItem) const {
  // A null node, or one that isn't an advances item, belongs to nobody: kdUndef.
  auto* item = dynamic_cast<TZaliczki*>(pItem);
  return item ? item->Kogo() : kdUndef;
}

// --- the item ----------------------------------------------------------------------------------------

void TZaliczkiSkala::CreateChilds() {
  TZaliczki::CreateChilds();
  SetTextId(QStringLiteral("Zaliczki - skala"));
  // Enters each new source in FZrodla and hands back its exact type for the member. Zrodlo() and
  // the clearing in Update see only what is in FZrodla, so a source made without this helper would
  // be missed by both.
  auto zrodlo = [this](auto* p) {
    FZrodla.push_back(p);
    return p;
  };
  StosunekPracy = zrodlo(Make<TZaliczkiZrodloArt22Ust9>(this, QStringLiteral("StosunekPracy")));
  EmeryturaKraj = zrodlo(Make<TZaliczkiZrodlo>(this, QStringLiteral("EmeryturaKraj")));
  DzialGosp = zrodlo(Make<TZaliczkiDzialGosp>(this, QStringLiteral("DzialGosp")));
  DSPR = zrodlo(Make<TZaliczkiZrodlo>(this, QStringLiteral("DSPR")));
  DzialOsob = zrodlo(Make<TZaliczkiZrodlo>(this, QStringLiteral("DzialOsob")));
  Najem = zrodlo(Make<TZaliczkiZrodlo>(this, QStringLiteral("Najem")));
  PrawaAutor = zrodlo(Make<TZaliczkiZrodloArt22Ust9>(this, QStringLiteral("PrawaAutor")));
  OdplatneZbycie = zrodlo(Make<TZaliczkiZrodlo>(this, QStringLiteral("OdplatneZbycie")));
  InneZrodla = zrodlo(Make<TZaliczkiZrodlo>(this, QStringLiteral("InneZrodla")));
  ZaliczkiWplacone = Make<TZezCurrency>(this, QStringLiteral("ZaliczkiWplacone"));
  ZaliczkiWplacone_DodatkDzialan_Tak = Make<TZezBoolean>(this, QStringLiteral("ZaliczkiWplacone_DodatkDzialan_Tak"));
  ZaliczkiWplacone_DodatkDzialan_Nie = Make<TZezBoolean>(this, QStringLiteral("ZaliczkiWplacone_DodatkDzialan_Nie"));
  // The order must match kTabele, because WriteSkala and ReconstructSkala use one index for the
  // answers and for the tables of the return.
  static const char* const kNazwy[4] = {"PodatekArt44ust1b", "OdsetkiArt22eUst1", "ZaliczkiArt44ust1",
                                        "ZaliczkiArt44ust1a"};
  for (int m = 0; m < 12; ++m) {
    for (int t = 0; t < 4; ++t) {
      // The first index is the table and the second the month from 0, while the identifier counts
      // months from 1: t = 2 and m = 0 gives "ZaliczkiArt44ust1_1", t = 0 and m = 11 gives
      // "PodatekArt44ust1b_12".
      Miesiace[t][m] = Make<TZezCurrency>(this, QStringLiteral("%1_%2").arg(QLatin1String(kNazwy[t])).arg(m + 1));
    }
  }
}

TZaliczkiZrodloBase* TZaliczkiSkala::Zrodlo(const QString& pTextId) const {
  // Gives nullptr for an unknown identifier; ClearSourceAdvance relies on that.
  for (TZaliczkiZrodloBase* z : FZrodla) {
    if (z->TextId() == pTextId) return z;
  }
  return nullptr;
}

bool TZaliczkiSkala::MiesiaceNiepuste() const {
  // One filled month in one of the four tables is enough. The result decides both whether the item
  // is worth writing and whether it asks for PIT-36.
  for (const auto& t : Miesiace) {
    for (TZezCurrency* f : t) {
      if (!f->Empty()) return true;
    }
  }
  return false;
}

TIntf<IZezCurrency> TZaliczkiSkala::Miesiac(TMiesiaceTabela t, TMiesiac m) const {
  // Months run from 1 to 12; anything else gives an empty interface instead of reading outside the
  // array. The table index isn't checked.
  if (m < 1 || m > 12) return nullptr;
  return TIntf<IZezCurrency>(Miesiace[t][m - 1]);
}

TIntf<IZaliczkiZrodloArt22Ust9> TZaliczkiSkala::GetStosunekPracy() {
  return TIntf<IZaliczkiZrodloArt22Ust9>(StosunekPracy);
}
TIntf<IZaliczkiZrodlo> TZaliczkiSkala::GetEmeryturaKraj() { return TIntf<IZaliczkiZrodlo>(EmeryturaKraj); }
TIntf<IZaliczkiDzialGosp> TZaliczkiSkala::GetDzialGosp() { return TIntf<IZaliczkiDzialGosp>(DzialGosp); }
TIntf<IZaliczkiZrodlo> TZaliczkiSkala::GetDSPR() { return TIntf<IZaliczkiZrodlo>(DSPR); }
TIntf<IZaliczkiZrodlo> TZaliczkiSkala::GetDzialOsob() { return TIntf<IZaliczkiZrodlo>(DzialOsob); }
TIntf<IZaliczkiZrodlo> TZaliczkiSkala::GetNajem() { return TIntf<IZaliczkiZrodlo>(Najem); }
TIntf<IZaliczkiZrodloArt22Ust9> TZaliczkiSkala::GetPrawaAutor() { return TIntf<IZaliczkiZrodloArt22Ust9>(PrawaAutor); }
TIntf<IZaliczkiZrodlo> TZaliczkiSkala::GetOdplatneZbycie() { return TIntf<IZaliczkiZrodlo>(OdplatneZbycie); }
TIntf<IZaliczkiZrodlo> TZaliczkiSkala::GetInneZrodla() { return TIntf<IZaliczkiZrodlo>(InneZrodla); }

void TZaliczkiSkala::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  // The rules below set other answers of this same item. The guard makes a notification raised by
  // such a change end here, so the yes and no answers can't keep switching each other.
  if (ChangeNotificationProcessing()) return;
  {
    zwk::TProcessingGuard guard(this);
    TRootNode* root = GetZeznawik();
    // The rules are for changes made outside a node update. While the root is updating nodes they
    // are skipped, so a value read from the return isn't taken for a typed one and FSumaWpisana
    // stays as it was.
    if (!root || !root->InNodeUpdating()) {
      TZezBoolean* tak = ZaliczkiWplacone_DodatkDzialan_Tak;
      TZezBoolean* nie = ZaliczkiWplacone_DodatkDzialan_Nie;
      // Yes and no exclude each other, but only ticking does something: unticking one leaves the
      // other alone, so both may be off.
      if (Node == nie && nie->Value()) {
        tak->SetValue(false);
      } else if (Node == tak && tak->Value()) {
        nie->SetValue(false);
      }
      // Must come before the next line, which looks at the sum after this emptying. With a sum of
      // 500, ticking "no" empties it and FSumaWpisana becomes false; ticking "yes" leaves the 500
      // and FSumaWpisana becomes true.
      if (Node == nie && nie->Value()) ZaliczkiWplacone->SetAsVariant(QVariant());
      if (Node == ZaliczkiWplacone || Node == nie || Node == tak) FSumaWpisana = !ZaliczkiWplacone->Empty();
      // The advance of employment is also held by the employment topic, so a change here is
      // carried to the Polish employment item of the same person, if there is one.
      if (Node == StosunekPracy->Zaliczka) {
        auto* model = ZeznawikOf(this);
        TStosunekPracy* praca =
            model && model->StosunekPracy() ? model->StosunekPracy()->PolskaOf(Kogo()) : nullptr;
        // The employment item raises no notification of the copy.
        if (praca) {
          zwk::TProcessingGuard quiet(praca);
          praca->Zaliczka->SetAsVariant(StosunekPracy->Zaliczka->AsVariant());
        }
      }
    }
  }
  // Stands outside the guarded block, so the item's own guard is already released when the base
  // handler passes the change on.
  TZaliczki::ChangeNotification(Sender, Node, Accept);
}

void TZaliczkiSkala::Update() {
  TZaliczki::Update();
  THZestaw* holder = GetHolder();
  // In joint filing both items read the taxpayer's return, and k only selects the column. The
  // false argument asks for an existing return; reading never makes one.
  const bool razem = holder && holder->RodzajRozliczenia() == rroMalzonkowRazem;
  THolder* ret = holder ? holder->FHolder<THPITSkala>(razem ? kdPod : Kogo(), false, 0, rp_Default) : nullptr;
  TPITSkala* pit = zwk::PITSkalaOf(ret);
  const TKogoDane k = Kogo();
  if (pit) {
    auto czytaj = [&](TZaliczkiZrodloBase* z) {
      // The box is looked up from the two identifiers, so adding an answer to a source also needs
      // an entry in Zrodla().
      for (TZezField* f : z->Answers()) Czytaj(f, PoleZrodla(pit, k, z->TextId(), f->TextId()));
    };
    czytaj(StosunekPracy);
    czytaj(EmeryturaKraj);
    // Set after the read so that these two stay disabled whatever the read did to them.
    EmeryturaKraj->Przychod->SetEnabled(false);
    EmeryturaKraj->Dochod->SetEnabled(false);
    czytaj(DzialOsob);
    czytaj(PrawaAutor);
    czytaj(InneZrodla);
    if (zwk::JestPIT36(pit)) {
      czytaj(DzialGosp);
      czytaj(DSPR);
      czytaj(Najem);
      // The four amounts are named one by one because this source's Zaliczka has no entry in the
      // box table.
      for (TZezField* f : {static_cast<TZezField*>(OdplatneZbycie->Przychod), static_cast<TZezField*>(OdplatneZbycie->Koszty),
                           static_cast<TZezField*>(OdplatneZbycie->Dochod), static_cast<TZezField*>(OdplatneZbycie->Strata)}) {
        Czytaj(f, PoleZrodla(pit, k, OdplatneZbycie->TextId(), f->TextId()));
      }
      // The spouse's item in joint filing leaves the shared boxes' messages
      // to the taxpayer's.
      auto* col = dynamic_cast<TZaliczkiSkalaCol*>(Parent());
      // False only for the spouse's item in joint filing when both items exist. A spouse's item
      // standing alone (ItemCount of 1) still takes the messages, as otherwise nobody would.
      const bool wiadomosci = !(razem && k == kdMal && col && col->ItemCount() > 1);
      const std::pair<TZezField*, const QString*> sumy[] = {
          {ZaliczkiWplacone_DodatkDzialan_Tak, &kTak}, {ZaliczkiWplacone_DodatkDzialan_Nie, &kNie}, {ZaliczkiWplacone, &kSuma}};
      for (const auto& [f, p] : sumy) {
        // When the box isn't found the answer keeps its value and state.
        if (TPoleFormularza* box = Pole(pit, *p)) f->Update(box, wiadomosci);
      }
      for (auto& t : Miesiace) {
        for (TZezCurrency* f : t) f->Update(nullptr, true);
      }
    } else if (!ZaliczkiWplacone->Empty()) {
      // On a return other than PIT-36 the sum isn't read. If it still holds a value it is opened
      // for editing, so that it can be changed or removed; CheckErrors likewise locks the group
      // only when all three answers are empty.
      ZaliczkiWplacone->SetEnabled(true);
      ZaliczkiWplacone->SetReadOnly(false);
      ZaliczkiWplacone->SetIsResult(false);
    }
    // Runs for both kinds of return and after the reads, so the revenue, costs, income and loss of
    // these sources end up disabled in either case. Their advances aren't touched.
    for (TZaliczkiZrodloBase* z : {static_cast<TZaliczkiZrodloBase*>(DzialGosp), static_cast<TZaliczkiZrodloBase*>(DSPR),
                                   static_cast<TZaliczkiZrodloBase*>(Najem)}) {
      for (TZezField* f : {static_cast<TZezField*>(z->Przychod), static_cast<TZezField*>(z->Koszty),
                           static_cast<TZezField*>(z->Dochod), static_cast<TZezField*>(z->Strata)}) {
        f->SetEnabled(false);
      }
    }
    DzialGosp->DochodDG->SetEnabled(false);
  } else {
    // Without a return there is nothing to read, so every source, the sum group and all the months
    // fall back to null instead of keeping values of an earlier return.
    for (TZaliczkiZrodloBase* z : FZrodla) z->ClearSource();
    for (TZezField* f : {static_cast<TZezField*>(ZaliczkiWplacone), static_cast<TZezField*>(ZaliczkiWplacone_DodatkDzialan_Tak),
                         static_cast<TZezField*>(ZaliczkiWplacone_DodatkDzialan_Nie)}) {
      f->SetDefaultValue(QVariant());
    }
    for (auto& t : Miesiace) {
      for (TZezCurrency* f : t) f->SetDefaultValue(QVariant());
    }
  }
}

void TZaliczkiSkala::CheckErrors() {
  TZaliczki::CheckErrors();
  auto* col = dynamic_cast<TZaliczkiSkalaCol*>(Parent());
  auto* root = ZeznawikOf(this);
  THZestaw* holder = GetHolder();
  if (!col || !root || !holder) return;
  const bool razem = holder->RodzajRozliczenia() == rroMalzonkowRazem;
  const TKogoDane k = Kogo();
  // While locked, this collection's RequiredSkalaType hands back the proposed value, so its own
  // vote can't sway the question asked below: would PIT-37 do for everything else?
  col->SetLockRequiredSkalatype(true);
  bool pit37 = false;
  try {
    if (razem) {
      // A joint return has one form for both, so PIT-37 counts only if it suits both persons.
      pit37 = root->RequiredSkalaType(zwk::Drugi(k), rp_PIT37) == rp_PIT37 &&
              root->RequiredSkalaType(k, rp_PIT37) == rp_PIT37;
    } else {
      pit37 = root->RequiredSkalaType(k, rp_PIT37) == rp_PIT37;
    }
  } catch (...) {
    // The lock must come off on this path too. Left on, the collection would stop voting and its
    // PIT-36 amounts would no longer count when the form is chosen.
    col->SetLockRequiredSkalatype(false);
    throw;
  }
  col->SetLockRequiredSkalatype(false);
  // Locked only while all three are unanswered. With a sum of 300 entered the fields stay open and
  // the user can still remove it.
  if (pit37 && !ZaliczkiWplacone_DodatkDzialan_Tak->Value() && !ZaliczkiWplacone_DodatkDzialan_Nie->Value() &&
      ZaliczkiWplacone->Empty()) {
    Zablokuj(ZaliczkiWplacone);
    Zablokuj(ZaliczkiWplacone_DodatkDzialan_Tak);
    Zablokuj(ZaliczkiWplacone_DodatkDzialan_Nie);
  }
}

void TZaliczkiSkala::Delete() {
  auto* root = ZeznawikOf(this);
  THZestaw* holder = GetHolder();
  const TKogoDane k = Kogo();
  // Set by anything that makes this item necessary for the person: data in another topic, or one
  // of the annexes looked up below. The item is deleted only if it stays false.
  bool potrzebny = false;
  if (root) {
    if (root->StosunekPracy() && root->StosunekPracy()->HasData(k)) potrzebny = true;
    for (TZwkKogoCollection* c : {static_cast<TZwkKogoCollection*>(root->Emerytura()), root->DzialySpecjalneProdukcjiRolnejBezKsiag(),
                                  root->DzialalnoscOsobista(), root->NajemSkala(), root->PrawaAutorskie(),
                                  root->InneZrodla()}) {
      if (c && c->HasData(k)) potrzebny = true;
    }
    for (TZwkKogoCollection* c : {root->DGZasadyOgolne(), root->DzialySpecjalneProdukcjiRolnej()}) {
      if (c && c->HasData(k, false)) potrzebny = true;
    }
  }
  if (holder && !potrzebny) {
    // Finding one of these forms for the person is enough; their contents aren't examined, unlike
    // PIT-8C below.
    if (holder->FHolder<THPIT11>(k, false, 0) || holder->FHolder<THPIT40A11A>(k, false, 0) ||
        holder->FHolder<THPITR>(k, false, 0)) {
      potrzebny = true;
    }
    // Goes through the person's PIT-8C forms until one has the advance on a scholarship filled in
    // or no further form is found. A PIT-8C without that amount doesn't hold the item back.
    for (int i = 0; !potrzebny; ++i) {
      THolder* h = holder->FHolder<THPIT8C>(k, false, i);
      if (!h) break;
      TFormularz* f = h->Form();
      TFormNode* p = f ? f->FindDescendantMember(QStringLiteral("PIT8C_StypendiumZalPobranaPrzezPlatnika")) : nullptr;
      if (p && !p->DeepEmpty()) potrzebny = true;
    }
  }
  if (!potrzebny) {
    TZaliczki::Delete();
    return;
  }
  // The item stays even when there is no dialog object to explain why.
  if (root && root->ZeznawikDialogs()) {
    root->ZeznawikDialogs()->ShowInfoMessage(
        QStringLiteral("Nie można usunąć modułu \"") + TextId() +
        (k == kdPod ? QStringLiteral(" podatnika") : QStringLiteral(" małżonka")) +
        QStringLiteral("\" - podanie tych danych jest wymagane jak istnieją inne moduły dot. opodatkowania wg skali "
                       "podatkowej."));
  }
}

// --- the collection ----------------------------------------------------------------------------------

TZaliczkiSkala* TZaliczkiSkalaCol::ItemOfKogo(TKogoDane pKogo) const {
  return dynamic_cast<TZaliczkiSkala*>(GetItemByKogo(pKogo));
}

TIntf<IZaliczkiSkala> TZaliczkiSkalaCol::Add(TKogoDane pKogo) {
  return TIntf<IZaliczkiSkala>(dynamic_cast<TZaliczkiSkala*>(AddKogo(pKogo)));
}

TZezNode* TZaliczkiSkalaCol::AddKogo(TKogoDane pKogo) {
  // The person is set inside the maker, before AddItemVetoable receives the item, so that
  // KogoOfItem gives the right person from then on. The result can be null, and ReconstructSkala
  // checks for it.
  return AddItemVetoable([this, pKogo]() -> TZezNode* {
    auto* item = TSysInterfaced::Make<TZaliczkiSkala>(this, QStringLiteral("TZaliczkiSkala"));
    item->SetKogo(pKogo);
    return item;
  });
}

void TZaliczkiSkalaCol::ClearSourceAdvance(TKogoDane pKogo, const QString& pZrodlo) {
  for (int i = 0; i < ItemCount(); ++i) {
    auto* item = dynamic_cast<TZaliczkiSkala*>(GetItemObject(i));
    if (!item || item->Kogo() != pKogo) continue;
    // The cast drops both an unknown identifier and a source of another type, leaving the item
    // unchanged.
    if (auto* z = dynamic_cast<TZaliczkiZrodlo*>(item->Zrodlo(pZrodlo))) z->Zaliczka->SetDefaultValue(QVariant());
  }
}

void TZaliczkiSkalaCol::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  TRootNode* root = GetZeznawik();
  // A notification caused by the copying below ends here, so a value isn't copied back to the item
  // it came from. Changes made during a node update aren't copied either.
  if (ChangeNotificationProcessing() || (root && root->InNodeUpdating())) return;
  {
    zwk::TProcessingGuard guard(this);
    THZestaw* holder = GetHolder();
    auto* item = dynamic_cast<TZaliczkiSkala*>(Sender);
    // Found only in joint filing, where the two items share one set of sum boxes on the return. In
    // every other case it is null and nothing is copied.
    TZaliczkiSkala* drugi =
        item && holder && holder->RodzajRozliczenia() == rroMalzonkowRazem ? ItemOfKogo(zwk::Drugi(item->Kogo())) : nullptr;
    if (drugi) {
      const std::pair<TZezField*, TZezField*> pary[] = {
          {item->ZaliczkiWplacone, drugi->ZaliczkiWplacone},
          {item->ZaliczkiWplacone_DodatkDzialan_Tak, drugi->ZaliczkiWplacone_DodatkDzialan_Tak},
          {item->ZaliczkiWplacone_DodatkDzialan_Nie, drugi->ZaliczkiWplacone_DodatkDzialan_Nie}};
      for (const auto& [z, na] : pary) {
        // Only the answer that changed is copied: a sum of 1200 entered for the taxpayer becomes
        // 1200 for the spouse, while each person's advances per source stay his own.
        if (Node == z) na->SetAsVariant(z->AsVariant());
      }
    }
  }
  TZaliczkiCollection::ChangeNotification(Sender, Node, Accept);
}

void TZaliczkiSkalaCol::Update() {
  TRootNode* root = GetZeznawik();
  THZestaw* holder = GetHolder();
  // Reconstruction builds items from the returns instead of refreshing them. It reads a joint
  // return twice, once per column, and the spouse's own return only in separate filing. It returns
  // before the loop over the items.
  if (root && root->Reconstruction()) {
    if (!holder) return;
    const TEnumRodzajRozliczenia rodzaj = holder->RodzajRozliczenia();
    if (THolder* pod = holder->FHolder<THPITSkala>(kdPod, false, 0, rp_Default)) {
      ReconstructSkala(pod, kdPod);
      if (rodzaj == rroMalzonkowRazem) ReconstructSkala(pod, kdMal);
    }
    if (rodzaj == rroMalzonkowOsobno) {
      if (THolder* mal = holder->FHolder<THPITSkala>(kdMal, false, 0, rp_Default)) ReconstructSkala(mal, kdMal);
    }
    return;
  }
  for (int i = 0; i < ItemCount(); ++i) GetItemObject(i)->Update();
}

void TZaliczkiSkalaCol::ReconstructSkala(THolder* pReturn, TKogoDane k) {
  TPITSkala* pit = zwk::PITSkalaOf(pReturn);
  THZestaw* holder = GetHolder();
  if (!pit || !holder) return;
  const bool razem = holder->RodzajRozliczenia() == rroMalzonkowRazem;
  auto wiersz = [&](const char* para) { return zwk::Wiersz(pit, QLatin1String(para), k); };
  TFormNode* sp = wiersz("DochodyStosunekPracy");
  // Stays true as long as nothing that counts as data for this person is found; the tests down to
  // the monthly tables can only turn it false. An absent box or column counts as empty.
  bool nic = Pusty(Pole(sp, QStringLiteral("PIT36PIT37_PrzychSP"))) &&
             Pusty(Pole(sp, QStringLiteral("PIT36PIT37_PrzychSP50ProcKoszty"))) &&
             Pusty(Pole(sp, QStringLiteral("PIT36PIT37_ZalSP")));
  for (const char* p : {"DochodyEmerytura", "DochodyDG", "DochodyDSPR", "DochodyNajem", "DochodyPrawa"}) {
    nic = nic && GlebokoPusty(wiersz(p));
  }
  TFormNode* osob = wiersz("DochodyDzialOsob");
  // Of these two sources only some boxes count: revenue and advance here, the advance alone for
  // InneZrodla. Costs by themselves don't bring an item into being.
  nic = nic && Pusty(Pole(osob, QStringLiteral("PIT36PIT37_PrzychDzialOsob"))) &&
        Pusty(Pole(osob, QStringLiteral("PIT36PIT37_ZalDzialOsob")));
  nic = nic && Pusty(Pole(wiersz("DochodyInneZrodla"), QStringLiteral("PIT36PIT37_ZalInneZrodla")));
  // The sum and the yes/no choice count as data only for the taxpayer outside joint filing. On a
  // joint return the boxes are shared and say nothing about whose item is needed: a joint return
  // holding just a sum of 800 creates none.
  const bool wlasne = !razem && k != kdMal;
  nic = nic && (Pusty(Pole(pit, kSuma)) || !wlasne);
  TFormNode* wybor = pit->FindMember(kWybor);
  nic = nic && (!wybor || wybor->DeepNull() || !wlasne);
  for (int t = 0; t < 4; ++t) nic = nic && GlebokoPusty(Tabela(pit, t, k));
  // Must come before AddKogo, otherwise every reconstruction would leave empty items behind.
  if (nic) return;
  // Outside joint filing a return serves one person, so an item is made only for the person the
  // return names.
  if (k != pit->KogoDane() && !razem) return;
  auto* item = dynamic_cast<TZaliczkiSkala*>(AddKogo(k));
  if (!item) return;
  auto czytaj = [&](TZaliczkiZrodloBase* z, std::initializer_list<TZezField*> pola) {
    // The answers are listed by hand at each call, but their boxes come from the same table that
    // Update uses.
    for (TZezField* f : pola) Czytaj(f, PoleZrodla(pit, k, z->TextId(), f->TextId()));
  };
  auto* s = item->StosunekPracy;
  czytaj(s, {s->Przychod, s->Przychod50Proc, s->Koszty, s->Koszty50Proc, s->Dochod, s->Strata, s->Zaliczka});
  auto* e = item->EmeryturaKraj;
  czytaj(e, {e->Przychod, e->Dochod, e->Zaliczka});
  for (TZaliczkiZrodlo* z : {item->DzialOsob, item->InneZrodla}) {
    czytaj(z, {z->Przychod, z->Koszty, z->Dochod, z->Strata, z->Zaliczka});
  }
  auto* pa = item->PrawaAutor;
  czytaj(pa, {pa->Przychod, pa->Przychod50Proc, pa->Koszty, pa->Koszty50Proc, pa->Dochod, pa->Strata, pa->Zaliczka});
  auto sumy = [&]() {
    Czytaj(item->ZaliczkiWplacone, Pole(pit, kSuma));
    Czytaj(item->ZaliczkiWplacone_DodatkDzialan_Tak, Pole(pit, kTak));
    Czytaj(item->ZaliczkiWplacone_DodatkDzialan_Nie, Pole(pit, kNie));
  };
  sumy();
  // What follows exists on PIT-36 only. The sum group is read before this point so that it isn't
  // lost for the other kind of return.
  if (!zwk::JestPIT36(pit)) return;
  auto* dg = item->DzialGosp;
  czytaj(dg, {dg->Przychod, dg->Koszty, dg->Dochod, dg->DochodDG, dg->Strata, dg->SumaNaleznychZaliczek,
              dg->ZaliczkiMetodaUproszczona});
  for (TZaliczkiZrodlo* z : {item->DSPR, item->Najem}) czytaj(z, {z->Przychod, z->Koszty, z->Dochod, z->Strata, z->Zaliczka});
  // Read once more after the PIT-36 sources, so that the boxes have the last word on these three
  // answers.
  sumy();
  for (int m = 1; m <= 12; ++m) {
    for (int t = 0; t < 4; ++t) Czytaj(item->Miesiace[t][m - 1], PoleMiesiaca(pit, t, k, m));
  }
}

void TZaliczkiSkalaCol::ClearForms() {
  TZaliczkiCollection::ClearForms();
  // Covers the scale returns of the whole set and both columns of each, whether or not an item
  // exists for the person, so amounts of a deleted item don't stay on a form.
  for (THolder* h : zwk::ZeznaniaSkala(GetHolder())) {
    TPITSkala* pit = zwk::PITSkalaOf(h);
    for (TKogoDane k : {kdPod, kdMal}) {
      for (const char* z : {"StosunekPracy", "EmeryturaKraj", "DSPR", "DzialOsob", "Najem", "PrawaAutor", "InneZrodla"}) {
        Wyczysc(PoleZrodla(pit, k, QLatin1String(z), QStringLiteral("Zaliczka")));
      }
      // Emptied deeply because the two part amounts lie below this box; clearing the box alone
      // would leave them.
      WyczyscGleboko(PoleZrodla(pit, k, QStringLiteral("DzialGosp"), QStringLiteral("Zaliczka")));
    }
    // Clears the whole pair, both columns at once, which is why it stands outside the loop over
    // the persons.
    for (const char* t : kTabele) WyczyscGleboko(pit->FindMember(QLatin1String(t)));
    // The yes/no choice lies below the sum and goes with it. WriteSkala puts the choice back from
    // the answers.
    WyczyscGleboko(pit->FindMember(kSuma));
  }
}

void TZaliczkiSkalaCol::UpdateForms() {
  TZaliczkiCollection::UpdateForms();
  // Taxpayer first. In joint filing both write to the same sum boxes, so the spouse's item, if it
  // has something to write, is the last to set them; ChangeNotification keeps the shared answers
  // alike.
  WriteSkala(kdPod);
  WriteSkala(kdMal);
}

void TZaliczkiSkalaCol::WriteSkala(TKogoDane k) {
  THZestaw* holder = GetHolder();
  auto* root = ZeznawikOf(this);
  if (!holder || !root) return;
  for (int i = 0; i < ItemCount(); ++i) {
    auto* item = dynamic_cast<TZaliczkiSkala*>(GetItemObject(i));
    if (!item || item->Kogo() != k) continue;
    // An item with nothing to write makes no return. The sum group counts
    // whenever it holds an answer: the previous cycle emptied its boxes.
    bool pusty = item->DzialGosp->SumaNaleznychZaliczek->Empty() &&
                 item->DzialGosp->ZaliczkiMetodaUproszczona->Empty() && !item->MiesiaceNiepuste() &&
                 !item->ZaliczkiWplacone_DodatkDzialan_Tak->Value() && !item->ZaliczkiWplacone_DodatkDzialan_Nie->Value() &&
                 item->ZaliczkiWplacone->Empty();
    // OdplatneZbycie is listed for the emptiness test only; the writing loop skips it.
    const std::vector<TZaliczkiZrodlo*> zrodla = {item->StosunekPracy, item->EmeryturaKraj, item->DSPR,
                                                  item->DzialOsob,      item->Najem,         item->PrawaAutor,
                                                  item->OdplatneZbycie, item->InneZrodla};
    for (TZaliczkiZrodlo* z : zrodla) pusty = pusty && z->Zaliczka->Empty();
    pusty = pusty && item->DzialGosp->Zaliczka->Empty();
    if (pusty) continue;
    // The spouse owns a return only in separate filing. In all other kinds the taxpayer's return
    // is used, and k still selects the spouse's column there.
    const TKogoDane wlasciciel = holder->RodzajRozliczenia() == rroMalzonkowOsobno && k == kdMal ? kdMal : kdPod;
    // The return is made here if it doesn't exist. PIT-37 is proposed, and the topics can ask for
    // more: one monthly amount makes VoteOfPerson answer PIT-36.
    THolder* ret = holder->FHolder<THPITSkala>(wlasciciel, true, 0, root->RequiredSkalaType(wlasciciel, rp_PIT37));
    TPITSkala* pit = zwk::PITSkalaOf(ret);
    if (!pit) continue;
    for (TZaliczkiZrodlo* z : zrodla) {
      // The advance of paid disposal has no box.
      if (z != item->OdplatneZbycie) Zapisz(z->Zaliczka, PoleZrodla(pit, k, z->TextId(), QStringLiteral("Zaliczka")));
    }
    auto* dg = item->DzialGosp;
    Zapisz(dg->SumaNaleznychZaliczek, PoleZrodla(pit, k, dg->TextId(), dg->SumaNaleznychZaliczek->TextId()));
    Zapisz(dg->ZaliczkiMetodaUproszczona, PoleZrodla(pit, k, dg->TextId(), dg->ZaliczkiMetodaUproszczona->TextId()));
    TZezBoolean* tak = item->ZaliczkiWplacone_DodatkDzialan_Tak;
    TZezBoolean* nie = item->ZaliczkiWplacone_DodatkDzialan_Nie;
    if (tak->Value()) {
      Zapisz(tak, Pole(pit, kTak));
    } else if (nie->Value()) {
      Zapisz(nie, Pole(pit, kNie));
    } else {
      // Neither is ticked, so the choice itself is emptied and not just one of its two boxes.
      Wyczysc(Pole(pit, kWybor));
    }
    // Bound whichever branch ran, so an answer that wasn't written still has its box for later
    // reads.
    tak->BindCalcField(Pole(pit, kTak));
    nie->BindCalcField(Pole(pit, kNie));
    // A sum the user typed goes back into the box the cycle emptied, with
    // the box's short lock kept so that the recalculation leaves it. Any
    // other sum is only bound: the calculation gives the box its value and
    // the next read takes it.
    TZezCurrency* suma = item->ZaliczkiWplacone;
    // With "no" ticked the answer goes to the box as it stands, and ChangeNotification has emptied
    // it by then. Otherwise a typed 500 (SumaWpisana true) is written with the lock, while a 500
    // that was merely read is only bound.
    if (nie->Value()) {
      Zapisz(suma, Pole(pit, kSuma));
    } else if (item->SumaWpisana() && !suma->Empty()) {
      if (TPoleFormularza* box = Pole(pit, kSuma)) suma->UpdateField(box, true, true);
    } else {
      item->ZaliczkiWplacone->BindCalcField(Pole(pit, kSuma));
    }
    for (int m = 1; m <= 12; ++m) {
      for (int t = 0; t < 4; ++t) Zapisz(item->Miesiace[t][m - 1], PoleMiesiaca(pit, t, k, m));
    }
  }
}

void TZaliczkiSkalaCol::ZachowajWpisaneSumy() {
  for (int i = 0; i < ItemCount(); ++i) {
    auto* item = dynamic_cast<TZaliczkiSkala*>(GetItemObject(i));
    // Takes only sums that were typed and still hold a value; a calculated one must stay free to
    // change with the recalculation.
    if (!item || !item->SumaWpisana() || item->ZaliczkiWplacone->Empty()) continue;
    // Written again last, as the changed answer is: the box keeps it
    // through the recalculation.
    if (item->ZaliczkiWplacone->CalcField()) item->ZaliczkiWplacone->UpdateField(nullptr, true, true);
  }
}

TEnumRodzajRozliczenia TZaliczkiSkalaCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  // An item of the spouse makes no sense in a kind of filing without a spouse, so these three
  // kinds become joint filing. Separate and joint filing pass through unchanged.
  if ((pValue == rroPodatnika || pValue == rroOsobySamotnieWychowujacejDziecko || pValue == rroUndefined) &&
      ItemOfKogo(kdMal)) {
    return rroMalzonkowRazem;
  }
  return pValue;
}

TPITSkalaRodzajPowiazan TZaliczkiSkalaCol::VoteOfPerson(TKogoDane k) {
  TZaliczkiSkala* item = ItemOfKogo(k);
  if (!item) return rp_Default;
  // Asked before the general test, because an item with PIT-36 data is also non-empty and would
  // otherwise settle for PIT-37. These sources and the monthly tables have boxes on PIT-36 only.
  if (!item->DzialGosp->DeepEmpty() || !item->DSPR->DeepEmpty() || !item->Najem->DeepEmpty() ||
      item->MiesiaceNiepuste()) {
    return rp_PIT36;
  }
  // An item without a single answer has no opinion; one with any other data needs at least PIT-37.
  return item->DeepEmpty() ? rp_Default : rp_PIT37;
}

TPITSkalaRodzajPowiazan TZaliczkiSkalaCol::RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) {
  // Set by CheckErrors while it asks what the other topics require.
  if (FLockRequiredSkalatype) return pValue;
  THZestaw* holder = GetHolder();
  if (!holder || holder->RodzajRozliczenia() != rroMalzonkowRazem) return VoteOfPerson(pKD);
  const TPITSkalaRodzajPowiazan pod = VoteOfPerson(kdPod);
  const TPITSkalaRodzajPowiazan mal = VoteOfPerson(kdMal);
  // One joint form must hold the data of both, so the wider form wins: PIT-37 for the taxpayer and
  // PIT-36 for the spouse gives PIT-36 whoever is asked about. If neither has an opinion, the
  // proposed value stands.
  if (pod == rp_PIT36 || mal == rp_PIT36) return rp_PIT36;
  if (pod == rp_PIT37 || mal == rp_PIT37) return rp_PIT37;
  return pValue;
}

QStringList TZaliczkiSkalaCol::Sciezki() {
  QStringList out;
  for (const TZrodloBoxes& z : Zrodla()) {
    // A source's entry is the pair and the box joined by a bar, such as
    // "DochodyStosunekPracy|PIT36PIT37_ZalSP", because the column between them depends on the
    // person. The sum paths run straight from the return and have no bar; a monthly table ends in
    // a bar with nothing after it.
    for (const auto& [answer, box] : z.Pola) out << QLatin1String(z.Para) + u'|' + QLatin1String(box);
  }
  out << kSuma << kTak << kNie;
  for (const char* t : kTabele) out << QLatin1String(t) + u'|';
  return out;
}
