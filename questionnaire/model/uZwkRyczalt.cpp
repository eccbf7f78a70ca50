// The lump-sum business topic.
//
// Form pass: the sole proprietorships of the taxpayer, of the spouse, then
// the partnership shares of each, every item with its form ticked, empty or
// not. A sole proprietorship takes, from a running index shared by its
// walk, the first PIT/28A of its person with the same kind and place whose
// revenue on the item's side (domestic or foreign) is free, so that a
// domestic and a foreign item of one business share an annex. A partnership
// share takes the first section of its person's PIT/28B annexes with the
// same name and NIP whose partnership revenue on its side is free; else the
// next section of a running count (section 1, section 2, then the next
// annex). A section taken earlier in the same walk is never offered again,
// so that no two items write one section.

#include "questionnaire/model/uZwkRyczalt.h"

#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "questionnaire/model/THolder.h"

#include <set>
#include <utility>

namespace {

using zwk::Czytaj;
using zwk::Pole;
using zwk::Tekst;
using zwk::Zapisz;

// The rates as the boxes' names carry them.
const char* const kStawki[kRyczaltStawki] = {"30", "55", "85", "100", "170", "200"};

// The ending that tells a row's domestic box from its foreign one; PoleA and PoleB put it last in
// every path they build.
QString Strona(bool pPolska) { return pPolska ? QStringLiteral("Polska") : QStringLiteral("Zagranica"); }

// --- PIT/28A ---
const QString kRodzaj = QStringLiteral("PIT28A_Rodzaj");
const QString kMiejsce = QStringLiteral("PIT28A_MiejsceProwadzenia");

// The row that holds both sides' boxes of the first two columns: s = 1 gives PIT28A_PrzychDG55.
// PoleA goes on below it to a single box, while ClearForms empties the row whole.
QString WierszDG(int s) { return QStringLiteral("PIT28A_PrzychDG") + QLatin1String(kStawki[s]); }
// Takes the rate's text, where WierszDG takes its index: "85" gives PIT28A_Przych85art17.
QString WierszArt17(const char* k) { return QStringLiteral("PIT28A_Przych") + QLatin1String(k) + QStringLiteral("art17"); }

// Column c (0 BezZwolnienia, 1 ZeZwolnieniem, 2 Art17) of rate s.
QString PoleA(int s, int c, bool pPolska) {
  // Rate 0, column 1, domestic gives PIT28A_PrzychDG30.PIT28A_pp2PrzychDG30Polska; rate 2, column
  // 2, foreign gives PIT28A_Przych85art17.PIT28A_ppPrzych85art17DGZagranica. Columns 0 and 1 share
  // a row and differ by the number after pp, column 2 has a row of its own.
  const QString k = QLatin1String(kStawki[s]);
  if (c < 2) {
    return WierszDG(s) + QStringLiteral(".PIT28A_pp%1PrzychDG").arg(c + 1) + k + Strona(pPolska);
  }
  // The 8.5% art. 17 row keeps its c and d boxes for rent.
  const QString dg = s == 2 ? QStringLiteral("DG") : QString();
  return WierszArt17(kStawki[s]) + QStringLiteral(".PIT28A_ppPrzych") + k + QStringLiteral("art17") + dg + Strona(pPolska);
}

// --- PIT/28B ---
QString Sekcja(int pSekcja) {
  // Sections are numbered from 1; the callers here pass 1 or 2.
  return QStringLiteral("PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki%1").arg(pSekcja);
}
// These three names are relative to a section: PoleSekcji looks them up below a section node, and
// SciezkiPIT28B puts the section's name and a dot before them.
const QString kNazwa = QStringLiteral("PIT28B_NazwaSpolki");
const QString kNip = QStringLiteral("PIT28B_NIPSP");
const QString kUdzial = QStringLiteral("PIT28B_Udzial");

// Below a section: the partnership's (pPodatnik false) or the taxpayer's
// rows.
QString PoleB(int s, int c, bool pPolska, bool pPodatnik) {
  // Rate 1, column 1, foreign, taxpayer gives
  // PIT28B_PrzychPodatnika55.PIT28B_pp2PrzychPodatnika55Zagranica; the partnership's box of the
  // same place has Przych for PrzychPodatnika. Column 2 goes to the row ending in art17, with no
  // number after pp.
  const QString k = QLatin1String(kStawki[s]);
  const QString kto = pPodatnik ? QStringLiteral("PrzychPodatnika") : QStringLiteral("Przych");
  if (c < 2) {
    return QStringLiteral("PIT28B_") + kto + k + QStringLiteral(".PIT28B_pp%1").arg(c + 1) + kto + k + Strona(pPolska);
  }
  return QStringLiteral("PIT28B_") + kto + k + QStringLiteral("art17.PIT28B_pp") + kto + k + QStringLiteral("art17") +
         Strona(pPolska);
}

TPoleFormularza* PoleSekcji(TFormNode* pSekcja, const QString& pPath) { return Pole(pSekcja, pPath); }

bool Pusty(TPoleFormularza* pBox) { return zwk::PustyDlaZeznawika(pBox); }

// The revenue of one side of a PIT/28A (business and art. 17 rows).
bool PrzychodA(TFormularz* f, bool pPolska) {
  // One filled box of the side's 18 (6 rates by 3 columns) is enough. Kind and place are not
  // looked at, so an annex with only those filled is free on both sides, and Reconstruct makes no
  // item of it.
  for (int s = 0; s < kRyczaltStawki; ++s) {
    for (int c = 0; c < 3; ++c) {
      if (!Pusty(Pole(f, PoleA(s, c, pPolska)))) return true;
    }
  }
  return false;
}

// The partnership revenue of one side of a section.
bool PrzychodB(TFormNode* pSekcja, bool pPolska) {
  // Only the partnership's rows count: a section with amounts in the taxpayer's rows alone is
  // still free.
  for (int s = 0; s < kRyczaltStawki; ++s) {
    for (int c = 0; c < 3; ++c) {
      if (!Pusty(PoleSekcji(pSekcja, PoleB(s, c, pPolska, false)))) return true;
    }
  }
  return false;
}

// The comparison is made on text. A box the form does not have matches nothing, so an annex cannot
// be taken for the item's on the strength of a missing box.
bool TenSam(TPoleFormularza* pBox, TZezField* pAnswer) {
  return pBox && Tekst(pBox->GetAsVariant()) == Tekst(pAnswer->AsVariant());
}

void Wyczysc(TZezField* f) {
  if (!f->Empty()) f->SetAsVariant(QVariant());
}

}  // namespace

// --- the items ---------------------------------------------------------------------------------------

void TRyczaltStawka::CreateChilds() {
  TSubNode::CreateChilds();
  // The columns' order is fixed by Kolumny(): its index is the c of PoleA and PoleB, so reordering
  // it would move amounts to other boxes. Before this method has run, Kolumny() returns null
  // pointers.
  BezZwolnienia = Make<TZezCurrency>(this, QStringLiteral("BezZwolnienia"));
  ZeZwolnieniem = Make<TZezCurrency>(this, QStringLiteral("ZeZwolnieniem"));
  Art17 = Make<TZezCurrency>(this, QStringLiteral("Art17"));
}

// True only when all six groups are empty; the first one with content ends the walk.
bool TDzialGospRyczalt::Puste(const std::array<TRyczaltStawka*, kRyczaltStawki>& pGrupy) {
  for (TRyczaltStawka* g : pGrupy) {
    if (!g->DeepEmpty()) return false;
  }
  return true;
}

void TDzialGospRyczalt::CreateChilds() {
  TSubNode::CreateChilds();
  DzialalnoscJednoosobowa = Make<TZezBoolean>(this, QStringLiteral("DzialalnoscJednoosobowa"));
  DzialalnoscSpolka = Make<TZezBoolean>(this, QStringLiteral("DzialalnoscSpolka"));
  RodzajDzialal = Make<TZezText>(this, QStringLiteral("RodzajDzialal"));
  MiejsceDzialal = Make<TZezText>(this, QStringLiteral("MiejsceDzialal"));
  NazwaSpolki = Make<TZezText>(this, QStringLiteral("NazwaSpolki"));
  NipSpolki = Make<TZezText>(this, QStringLiteral("NipSpolki"));
  UdzialPodatnika = Make<TZezFloat>(this, QStringLiteral("UdzialPodatnika"));
  // The groups' ids use their own short names, in the same order as kStawki: index 1 is
  // Stawka5Podatnik here and "55" in the form's paths. A rate must keep the same index in both
  // tables, since amounts travel between item and form by index alone.
  static const char* const kNazwy[kRyczaltStawki] = {"3", "5", "8", "10", "17", "20"};
  for (int s = 0; s < kRyczaltStawki; ++s) {
    Podatnik[static_cast<std::size_t>(s)] =
        Make<TRyczaltStawka>(this, QStringLiteral("Stawka%1Podatnik").arg(QLatin1String(kNazwy[s])));
  }
  for (int s = 0; s < kRyczaltStawki; ++s) {
    Spolka[static_cast<std::size_t>(s)] =
        Make<TRyczaltStawka>(this, QStringLiteral("Stawka%1Spolka").arg(QLatin1String(kNazwy[s])));
  }
}

void TDzialGospRyczalt::ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) {
  // The writes below change child fields and so may come back here; such a nested call has to
  // leave at once, or the two form switches would keep setting each other off.
  if (ChangeNotificationProcessing()) return;
  {
    // The guard lives for this block only, so it is gone when the inherited handler is called at
    // the end.
    zwk::TProcessingGuard guard(this);
    if (Node == DzialalnoscJednoosobowa && DzialalnoscJednoosobowa->Value()) {
      DzialalnoscSpolka->SetValue(false);
      // The person's amounts serve both forms and are not covered by the enabling below, so they
      // are emptied by hand: what was a share of a partnership must not become a sole
      // proprietorship's revenue. In the other direction the last step of this block does the same
      // job.
      for (TRyczaltStawka* g : Podatnik) {
        for (TZezCurrency* f : g->Kolumny()) Wyczysc(f);
      }
    } else if (Node == DzialalnoscSpolka && DzialalnoscSpolka->Value()) {
      DzialalnoscJednoosobowa->SetValue(false);
    }
    // With neither form chosen both p and j are true and every field stays open. Sole
    // proprietorship alone gives j true and p false, partnership alone the reverse.
    const bool p = DzialalnoscSpolka->Value() || !DzialalnoscJednoosobowa->Value();
    const bool j = DzialalnoscJednoosobowa->Value() || !DzialalnoscSpolka->Value();
    // Closing a field also empties it, so an answer of the form not chosen cannot stay behind
    // unseen and reach the annexes.
    auto wlacz = [](TZezField* f, bool pWlaczone) {
      f->SetEnabled(pWlaczone);
      if (!pWlaczone) Wyczysc(f);
    };
    wlacz(RodzajDzialal, j);
    wlacz(MiejsceDzialal, j);
    wlacz(NazwaSpolki, p);
    wlacz(NipSpolki, p);
    wlacz(UdzialPodatnika, p);
    for (TRyczaltStawka* g : Spolka) {
      for (TZezCurrency* f : g->Kolumny()) wlacz(f, p);
    }
    // A person's amount is kept only beside a partnership amount of the same rate and column. This
    // also runs while no form is chosen, so the partnership's figure has to be entered before the
    // person's.
    if (p) {
      for (std::size_t s = 0; s < Spolka.size(); ++s) {
        const auto spolka = Spolka[s]->Kolumny();
        const auto podatnik = Podatnik[s]->Kolumny();
        for (std::size_t c = 0; c < spolka.size(); ++c) {
          if (spolka[c]->IsNull()) Wyczysc(podatnik[c]);
        }
      }
    }
  }
  TSubNode::ChangeNotification(Sender, Node, Accept);
}

void TDzialGospRyczalt::Update() {
  TSubNode::Update();
  for (TZezField* f : std::initializer_list<TZezField*>{RodzajDzialal, MiejsceDzialal, NazwaSpolki, NipSpolki,
                                                        UdzialPodatnika}) {
    f->Update(nullptr, true);
  }
  // Goes over pointers to the two arrays, so that neither is copied.
  for (const auto* grupy : {&Podatnik, &Spolka}) {
    for (TRyczaltStawka* g : *grupy) {
      for (TZezField* f : {g->ZeZwolnieniem, g->BezZwolnienia, g->Art17}) f->Update(nullptr, true);
    }
  }
}

void TDzialGospRyczalt::CheckErrors() {
  TSubNode::CheckErrors();
  THZestaw* holder = GetHolder();
  TIntf<IDataTransferSet> set = holder ? holder->Zestaw() : nullptr;
  const QString brak =
      QStringLiteral("Nie podano kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00 w odpowiednim polu.");
  // Without a holder or a set, or when not all errors are asked for, the checks for missing
  // answers are left out; the check on a deceased spouse at the end runs regardless.
  if (set && set->GetCheckAllErrors()) {
    const bool j = DzialalnoscJednoosobowa->Value();
    const bool s = DzialalnoscSpolka->Value();
    if (!j && !s) {
      DzialalnoscJednoosobowa->UserMessageCls()->Add(QStringLiteral("Nie wybrano formy działalności gospodarczej."),
                                                     err_Mid);
    }
    // Missing revenue is reported only once the business is described by a kind or a place; an
    // item with nothing but its form ticked gets no message. The message hangs on the first rate's
    // first column, so there is one per item and not one per empty box.
    if (j && (!RodzajDzialal->IsNull() || !MiejsceDzialal->IsNull()) && Puste(Podatnik)) {
      Podatnik[0]->BezZwolnienia->UserMessageCls()->Add(brak, err_Mid);
    }
    // Only the partnership's amounts are asked for here. The person's cannot stand without them,
    // as ChangeNotification removes them.
    if (!j && s && (!NazwaSpolki->IsNull() || !NipSpolki->IsNull() || !UdzialPodatnika->Empty()) && Puste(Spolka)) {
      Spolka[0]->BezZwolnienia->UserMessageCls()->Add(brak, err_Mid);
    }
  }
  zwk::SprawdzMalzonkaZmarlego(this, FKogo);
}

// --- the collection ----------------------------------------------------------------------------------

TKogoDane TDzialGospRyczaltCol::KogoOfItem(TZezNode* pItem) const {
  // A null node or one of another type gives kdUndef.
  auto* item = dynamic_cast<TDzialGospRyczalt*>(pItem);
  return item ? item->Kogo() : kdUndef;
}

const TZezNodeClass* TDzialGospRyczaltCol::GetItemClass() { return TZezNodeClass::Of<TDzialGospRyczalt>(); }

TDzialGospRyczalt* TDzialGospRyczaltCol::Item(int pIndex) const {
  return dynamic_cast<TDzialGospRyczalt*>(GetItemObject(pIndex));
}

// Returns null when the addition does not go through, so callers must test the result before
// filling the item. The person is set inside the factory, so the item already has its owner when
// AddItemVetoable gets it. The class name before the inner Make is needed because this method
// hides the inherited one.
TDzialGospRyczalt* TDzialGospRyczaltCol::Make(TKogoDane pKogo, bool pPolska) {
  return dynamic_cast<TDzialGospRyczalt*>(AddItemVetoable([this, pKogo, pPolska]() -> TZezNode* {
    auto* item = TSysInterfaced::Make<TDzialGospRyczalt>(this, QStringLiteral("TDzialGospRyczalt"), pPolska);
    item->SetKogo(pKogo);
    return item;
  }));
}

TIntf<IDzialGospRyczalt> TDzialGospRyczaltCol::Add(TKogoDane pKogo, bool pPolska) {
  return TIntf<IDzialGospRyczalt>(Make(pKogo, pPolska));
}

void TDzialGospRyczaltCol::Update() {
  // In normal running the items exist and are only refreshed. During reconstruction they are built
  // from the PIT-28 returns instead. Reconstruct only adds, so a second run over the same forms
  // would double the items.
  TRootNode* root = GetZeznawik();
  if (!root || !root->Reconstruction()) {
    for (int i = 0; i < ItemCount(); ++i) Item(i)->Update();
    return;
  }
  for (THolder* h : zwk::Zeznania(GetHolder(), THolderClass::Of<THPIT28>())) Reconstruct(h);
}

void TDzialGospRyczaltCol::Reconstruct(THolder* pPIT28) {
  const TKogoDane k = pPIT28->Kogo();
  // The annexes are counted up until FHolder, asked not to create, has no more. An annex without a
  // form is passed over and does not end the count.
  for (int n = 0;; ++n) {
    THolder* a = pPIT28->FHolder<THPIT28A>(kdUndef, false, n);
    if (!a) break;
    TFormularz* f = a->Form();
    if (!f) continue;
    // An annex with revenue on both sides gives two items of the same kind and place;
    // WriteJednoosobowa brings them together in one annex again.
    for (bool polska : {true, false}) {
      if (!PrzychodA(f, polska)) continue;
      TDzialGospRyczalt* item = Make(k, polska);
      if (!item) continue;
      // The form is ticked before the amounts are read: ticking it empties the person's amounts in
      // ChangeNotification, so the other order could lose them.
      item->DzialalnoscJednoosobowa->SetValue(true);
      Czytaj(item->RodzajDzialal, Pole(f, kRodzaj));
      Czytaj(item->MiejsceDzialal, Pole(f, kMiejsce));
      for (int s = 0; s < kRyczaltStawki; ++s) {
        const auto kolumny = item->Podatnik[static_cast<std::size_t>(s)]->Kolumny();
        for (int c = 0; c < 3; ++c) Czytaj(kolumny[static_cast<std::size_t>(c)], Pole(f, PoleA(s, c, polska)));
      }
    }
  }
  for (int n = 0;; ++n) {
    THolder* b = pPIT28->FHolder<THPIT28B>(kdUndef, false, n);
    if (!b) break;
    TFormularz* f = b->Form();
    if (!f) continue;
    // Sides come before sections: an annex filled throughout gives section 1 domestic, section 2
    // domestic, section 1 foreign, section 2 foreign, four items in all.
    for (bool polska : {true, false}) {
      for (int sek : {1, 2}) {
        TFormNode* sekcja = f->FindMember(Sekcja(sek));
        if (!sekcja || !PrzychodB(sekcja, polska)) continue;
        TDzialGospRyczalt* item = Make(k, polska);
        if (!item) continue;
        item->DzialalnoscSpolka->SetValue(true);
        Czytaj(item->NazwaSpolki, PoleSekcji(sekcja, kNazwa));
        Czytaj(item->NipSpolki, PoleSekcji(sekcja, kNip));
        Czytaj(item->UdzialPodatnika, PoleSekcji(sekcja, kUdzial));
        for (int s = 0; s < kRyczaltStawki; ++s) {
          const auto spolka = item->Spolka[static_cast<std::size_t>(s)]->Kolumny();
          const auto podatnik = item->Podatnik[static_cast<std::size_t>(s)]->Kolumny();
          for (int c = 0; c < 3; ++c) {
            // The partnership's amount is read before the person's. While it is null, any change
            // notification would empty the person's amount of that rate and column.
            Czytaj(spolka[static_cast<std::size_t>(c)], PoleSekcji(sekcja, PoleB(s, c, polska, false)));
            Czytaj(podatnik[static_cast<std::size_t>(c)], PoleSekcji(sekcja, PoleB(s, c, polska, true)));
          }
        }
      }
    }
  }
}

void TDzialGospRyczaltCol::UpdateForms() {
  // Only the walks below write: the items' own passes write nothing.
  WriteJednoosobowa(kdPod);
  WriteJednoosobowa(kdMal);
  WriteSpolka(kdPod);
  WriteSpolka(kdMal);
}

void TDzialGospRyczaltCol::WriteJednoosobowa(TKogoDane k) {
  THZestaw* holder = GetHolder();
  if (!holder) return;
  // The running index starts at 0 for each person and is both the starting point given to
  // Zalacznik and the place where it hands the index back.
  int biezacy = 0;
  for (int i = 0; i < ItemCount(); ++i) {
    TDzialGospRyczalt* item = Item(i);
    if (!item || item->Kogo() != k || !item->DzialalnoscJednoosobowa->Value()) continue;
    // The return is asked for with creation only once a matching item is found, so a person
    // without a sole proprietorship gets no PIT-28 from this walk.
    THolder* pit28 = holder->FHolder<THPIT28>(k, true, 0);
    if (!pit28) continue;
    const bool polska = item->Polska();
    THolder* a = zwk::Zalacznik(
        pit28, THolderClass::Of<THPIT28A>(), biezacy,
        [&](TFormularz* f) {
          // The test sees what earlier items of this walk have written. After a domestic item, a
          // foreign one of the same kind and place still passes, while a second domestic one with
          // revenue is refused. Amounts left from an earlier pass would refuse an item its own
          // annex too, so ClearForms has to come first.
          return TenSam(Pole(f, kRodzaj), item->RodzajDzialal) && TenSam(Pole(f, kMiejsce), item->MiejsceDzialal) &&
                 !PrzychodA(f, polska);
        },
        &biezacy);
    TFormularz* f = a ? a->Form() : nullptr;
    if (!f) continue;
    Zapisz(item->RodzajDzialal, Pole(f, kRodzaj));
    Zapisz(item->MiejsceDzialal, Pole(f, kMiejsce));
    for (int s = 0; s < kRyczaltStawki; ++s) {
      const auto kolumny = item->Podatnik[static_cast<std::size_t>(s)]->Kolumny();
      for (int c = 0; c < 3; ++c) Zapisz(kolumny[static_cast<std::size_t>(c)], Pole(f, PoleA(s, c, polska)));
    }
  }
}

void TDzialGospRyczaltCol::WriteSpolka(TKogoDane k) {
  THZestaw* holder = GetHolder();
  if (!holder) return;
  // Sections (annex index, section number) taken in this walk.
  std::set<std::pair<int, int>> zajete;
  int licznik = 0;
  for (int i = 0; i < ItemCount(); ++i) {
    TDzialGospRyczalt* item = Item(i);
    if (!item || item->Kogo() != k || !item->DzialalnoscSpolka->Value()) continue;
    THolder* pit28 = holder->FHolder<THPIT28>(k, true, 0);
    if (!pit28) continue;
    const bool polska = item->Polska();
    TFormNode* sekcja = nullptr;
    // The first search looks at existing annexes only, without creating any. It stops at the first
    // section with the same name and NIP and a free side, and records it so that the count below
    // skips it.
    for (int n = 0; !sekcja; ++n) {
      THolder* b = pit28->FHolder<THPIT28B>(kdUndef, false, n);
      if (!b) break;
      for (int sek : {1, 2}) {
        TFormNode* s = b->Form() ? b->Form()->FindMember(Sekcja(sek)) : nullptr;
        if (!s || zajete.count({n, sek})) continue;
        if (TenSam(PoleSekcji(s, kNazwa), item->NazwaSpolki) && TenSam(PoleSekcji(s, kNip), item->NipSpolki) &&
            !PrzychodB(s, polska)) {
          sekcja = s;
          zajete.insert({n, sek});
          break;
        }
      }
    }
    // The count gives 0: annex 0 section 1, 1: annex 0 section 2, 2: annex 1 section 1. It is kept
    // between items and goes up before the test for taken sections, so each round moves on and the
    // loop ends. Here annexes are created as needed; if one or its section cannot be had, the item
    // is left unwritten.
    while (!sekcja) {
      const int n = licznik / 2;
      const int sek = licznik % 2 == 0 ? 1 : 2;
      ++licznik;
      if (zajete.count({n, sek})) continue;
      THolder* b = pit28->FHolder<THPIT28B>(kdUndef, true, n);
      if (!b || !b->Form()) break;
      sekcja = b->Form()->FindMember(Sekcja(sek));
      if (!sekcja) break;
      zajete.insert({n, sek});
    }
    if (!sekcja) continue;
    Zapisz(item->NazwaSpolki, PoleSekcji(sekcja, kNazwa));
    Zapisz(item->NipSpolki, PoleSekcji(sekcja, kNip));
    Zapisz(item->UdzialPodatnika, PoleSekcji(sekcja, kUdzial));
    for (int s = 0; s < kRyczaltStawki; ++s) {
      const auto spolka = item->Spolka[static_cast<std::size_t>(s)]->Kolumny();
      const auto podatnik = item->Podatnik[static_cast<std::size_t>(s)]->Kolumny();
      for (int c = 0; c < 3; ++c) {
        Zapisz(spolka[static_cast<std::size_t>(c)], PoleSekcji(sekcja, PoleB(s, c, polska, false)));
        Zapisz(podatnik[static_cast<std::size_t>(c)], PoleSekcji(sekcja, PoleB(s, c, polska, true)));
      }
    }
  }
}

void TDzialGospRyczaltCol::ClearForms() {
  TZwkKogoCollection::ClearForms();
  // Goes through the returns of both persons, since the walks of UpdateForms write to both and
  // need the sides free.
  for (THolder* h : zwk::Zeznania(GetHolder(), THolderClass::Of<THPIT28>())) {
    for (int n = 0;; ++n) {
      THolder* a = h->FHolder<THPIT28A>(kdUndef, false, n);
      if (!a) break;
      TFormularz* f = a->Form();
      if (!f) continue;
      QStringList wiersze = {kRodzaj, kMiejsce, WierszArt17("20")};
      // Whole rows are emptied, which covers the domestic and the foreign boxes in one step.
      for (int s = 0; s < kRyczaltStawki; ++s) wiersze << WierszDG(s) << WierszArt17(kStawki[s]);
      for (const QString& w : wiersze) {
        // A row the form does not have is skipped.
        if (TFormNode* node = f->FindMember(w)) node->SetDeepEmpty(true);
      }
    }
    for (int n = 0;; ++n) {
      THolder* b = h->FHolder<THPIT28B>(kdUndef, false, n);
      if (!b) break;
      for (int sek : {1, 2}) {
        if (TFormNode* s = b->Form() ? b->Form()->FindMember(Sekcja(sek)) : nullptr) s->SetDeepEmpty(true);
      }
    }
  }
}

TEnumRodzajRozliczenia TDzialGospRyczaltCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  // The spouse's vote is passed before the taxpayer's; the two weigh differently, so the order
  // matters.
  return zwk::GlosOsobno(pValue, HasItem(kdMal), HasItem(kdPod));
}

QStringList TDzialGospRyczaltCol::SciezkiPIT28A() {
  // Gives 38 paths: kind and place, then 2 sides by 6 rates by 3 columns.
  QStringList out = {kRodzaj, kMiejsce};
  for (bool polska : {true, false}) {
    for (int s = 0; s < kRyczaltStawki; ++s) {
      for (int c = 0; c < 3; ++c) out << PoleA(s, c, polska);
    }
  }
  return out;
}

QStringList TDzialGospRyczaltCol::SciezkiPIT28B() {
  QStringList out;
  for (int sek : {1, 2}) {
    // Each section gives 75 paths, 3 for the partnership's data and 2 sides by 6 rates by 3
    // columns by 2 owners, so 150 together.
    const QString p = Sekcja(sek) + u'.';
    out << p + kNazwa << p + kNip << p + kUdzial;
    for (bool polska : {true, false}) {
      for (int s = 0; s < kRyczaltStawki; ++s) {
        for (int c = 0; c < 3; ++c) out << p + PoleB(s, c, polska, false) << p + PoleB(s, c, polska, true);
      }
    }
  }
  return out;
}
