// The donations topic.
//
// Form pass: the lump-sum groups into the PIT/O annexes of each person's
// PIT-28, then the scale groups: in joint filing both persons' into the
// joint return (the spouse's in the second column of the same block),
// otherwise each person's into his own return. Each return numbers its
// blocks from the first block of its first PIT/O; the sixth donee opens a
// second PIT/O. Every block is emptied before each pass, so the donees fill
// the blocks without gaps.

#include "questionnaire/model/uZwkDarowizny.h"

#include "engine/IKogoDane.h"
#include "engine/TFormularz.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPoleFormularza.h"
#include "forms/pito/TPITO.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkSystem.h"

using UPITO::TPITO_InformacjaOObdarowanymIDarowiznie;
using UPITO::TPITO_KwotaDarowizny;

namespace {

// The order of the eight boxes must match TDarowizna::Obdarowany(), because answers and boxes are
// paired by index alone: entry 2 is the place in both lists, entry 3 the street. The block is
// dereferenced without a test, so callers pass an existing one.
std::array<TPoleFormularza*, 8> PolaObdarowanego(TPITO_InformacjaOObdarowanymIDarowiznie* s) {
  return {s->PITO_NazwaObdarowanego,  s->PITO_KrajObdarowanego,  s->PITO_MiejscObdarowanego,
          s->PITO_UlicaObdarowanego,  s->PITO_NrDomuObdarowanego, s->PITO_NrLokObdarowanego,
          s->PITO_KodPocztObdarowanego, s->PITO_PocztaObdarowanego};
}

// Column k (1 the owner's, 2 the other's) of a block.
TPITO_KwotaDarowizny* Kolumna(TPITO_InformacjaOObdarowanymIDarowiznie* s, int k) {
  // A missing block, pair or person gives nullptr all the way through, and TKwotyDarowizny::Zapisz
  // and Czytaj take a null column as nothing to do. Callers can therefore nest the calls without
  // tests of their own.
  auto* para = s ? s->PITO_KwotaDarowiznyMalzonkow : nullptr;
  auto* osoba = para ? para->GetKwotaDarowizny(k) : nullptr;
  return osoba ? osoba->PITO_KwotaDarowizny : nullptr;
}

using zwk::AneksyPITO;
using zwk::PITOOf;

// These four one-line pickers exist to be passed as the pGrupa pointer of WriteBlocks, so that one
// loop serves the scale and the lump-sum groups of both persons.
TKwotyDarowizny* GrupaPodatnikSkala(TDarowizna* d) { return d->PodatnikSkala; }
TKwotyDarowizny* GrupaPodatnikRyczalt(TDarowizna* d) { return d->PodatnikRyczalt; }
TKwotyDarowizny* GrupaMalzonekSkala(TDarowizna* d) { return d->MalzonekSkala; }
TKwotyDarowizny* GrupaMalzonekRyczalt(TDarowizna* d) { return d->MalzonekRyczalt; }

}  // namespace

// --- one person's amounts ------------------------------------------------------------------------------

TKwotyDarowizny::TKwotyDarowizny(TSysNode* pParent, TFormDest pFormDest, const QString& pTextId)
    : TSubNode(pParent, pTextId), FFormDest(pFormDest) {}

void TKwotyDarowizny::CreateChilds() {
  TSubNode::CreateChilds();
  // KwotaDarowizny is not part of Kategorie(), so Zapisz and Czytaj pass it by; the four category
  // answers below are the ones exchanged with a column.
  KwotaDarowizny = Make<TZezCurrency>(this, QStringLiteral("FKwotaDarowizny"));
  DarowiznaLimitowanaPozytekPublicznyKw = Make<TZezCurrency>(this, QStringLiteral("FDarowiznaLimitowanaPozytekPublicznyKw"));
  DarowiznaLimitowanaKultReligijnyKw = Make<TZezCurrency>(this, QStringLiteral("FDarowiznaLimitowanaKultReligijnyKw"));
  DarowiznaLimitowanaKrwiodawstwoKw = Make<TZezCurrency>(this, QStringLiteral("FDarowiznaLimitowanaKrwiodawstwoKw"));
  DarowiznaOdrebneUstawyKw = Make<TZezCurrency>(this, QStringLiteral("FDarowiznaOdrebneUstawyKw"));
}

void TKwotyDarowizny::Zapisz(TPITO_KwotaDarowizny* pKolumna) {
  if (!pKolumna) return;
  // Index r pairs Kategorie() with Rodzaj(r) for 0 to 3. Reordering Kategorie() alone would put,
  // say, the religious-cult amount into the public-benefit box, and Czytaj would have to change
  // with it.
  const auto k = Kategorie();
  for (int r = 0; r < 4; ++r) zwk::Zapisz(k[r], pKolumna->Rodzaj(r));
}

void TKwotyDarowizny::Czytaj(TPITO_KwotaDarowizny* pKolumna) {
  if (!pKolumna) return;
  const auto k = Kategorie();
  for (int r = 0; r < 4; ++r) zwk::Czytaj(k[r], pKolumna->Rodzaj(r));
}

// --- one donee ---------------------------------------------------------------------------------------

TDarowizna::TDarowizna(TSysNode* pParent, TFormDest pFormDest, const QString& pTextId)
    : TSubNode(pParent, pTextId), FFormDest(pFormDest) {}

void TDarowizna::CreateChilds() {
  TSubNode::CreateChilds();
  NazwaObdarowanego = Make<TZezText>(this, QStringLiteral("FNazwaObdarowanego"));
  KrajObdarowanego = Make<TZezText>(this, QStringLiteral("FKrajObdarowanego"));
  MiejscObdarowanego = Make<TZezText>(this, QStringLiteral("FMiejscObdarowanego"));
  UlicaObdarowanego = Make<TZezText>(this, QStringLiteral("FUlicaObdarowanego"));
  NrDomuObdarowanego = Make<TZezText>(this, QStringLiteral("FNrDomuObdarowanego"));
  NrLokObdarowanego = Make<TZezText>(this, QStringLiteral("FNrLokObdarowanego"));
  KodPocztObdarowanego = Make<TZezText>(this, QStringLiteral("FKodPocztObdarowanego"));
  PocztaObdarowanego = Make<TZezText>(this, QStringLiteral("FPocztaObdarowanego"));
  // The scale and the lump-sum group of one person carry the same text id and the same form
  // destination. Code that must tell them apart has to go by the member pointer, as HasAmounts and
  // the four pickers do.
  PodatnikSkala = Make<TKwotyDarowizny>(this, FFormDest, QStringLiteral("FPodatnik"));
  PodatnikRyczalt = Make<TKwotyDarowizny>(this, FFormDest, QStringLiteral("FPodatnik"));
  MalzonekSkala = Make<TKwotyDarowizny>(this, FFormDest, QStringLiteral("FMalzonek"));
  MalzonekRyczalt = Make<TKwotyDarowizny>(this, FFormDest, QStringLiteral("FMalzonek"));
}

// Donees are the same when all eight texts agree exactly; a different house number alone makes
// another donee. Two blank donees would also agree, which is why Reconstruct asks for a filled
// donee box before it compares.
bool TDarowizna::TenSamObdarowany(TPITO_InformacjaOObdarowanymIDarowiznie* pSekcja) {
  const auto odp = Obdarowany();
  const auto pola = PolaObdarowanego(pSekcja);
  for (int i = 0; i < 8; ++i) {
    if (zwk::Tekst(odp[i]->AsVariant()) != zwk::Tekst(pola[i]->AsVariant())) return false;
  }
  return true;
}

void TDarowizna::ZapiszObdarowanego(TPITO_InformacjaOObdarowanymIDarowiznie* pSekcja) {
  const auto odp = Obdarowany();
  const auto pola = PolaObdarowanego(pSekcja);
  for (int i = 0; i < 8; ++i) zwk::Zapisz(odp[i], pola[i]);
}

bool TDarowizna::ZeznanieUzytkownika() const {
  THZestaw* holder = GetHolder();
  if (!holder) return false;
  // Both lookups pass false, so asking does not make a return. The casts give the two holder kinds
  // one type for the loop.
  for (THolder* h : {static_cast<THolder*>(holder->FHolder<THPITSkala>(kdUndef, false, 0, rp_Default)),
                     static_cast<THolder*>(holder->FHolder<THPIT28>(kdUndef, false, 0, rp_Default))}) {
    if (h && h->Form() && !h->Form()->CreatedByZeznawik()) return true;
  }
  return false;
}

void TDarowizna::Update(TPITO_InformacjaOObdarowanymIDarowiznie* pSekcja) {
  TSubNode::Update();
  // This branch reads the name and address only. The amounts depend on whose return the block lies
  // in and on its column, so Reconstruct reads them afterwards into the group it chooses.
  if (pSekcja) {
    const auto odp = Obdarowany();
    const auto pola = PolaObdarowanego(pSekcja);
    for (int i = 0; i < 8; ++i) zwk::Czytaj(odp[i], pola[i]);
    return;
  }
  // The donee's name and address open for editing once one of the four groups holds an amount, or
  // when the user made a return himself. Until then the eight answers are disabled and not
  // refreshed.
  const bool edytowalne = ZeznanieUzytkownika() || !PodatnikSkala->DeepEmpty() || !PodatnikRyczalt->DeepEmpty() ||
                          !MalzonekSkala->DeepEmpty() || !MalzonekRyczalt->DeepEmpty();
  for (TZezText* t : Obdarowany()) {
    if (edytowalne) t->Update(nullptr, true);
    t->SetEnabled(edytowalne);
  }
  for (TKwotyDarowizny* g : {PodatnikSkala, PodatnikRyczalt, MalzonekSkala, MalzonekRyczalt}) {
    for (TZezCurrency* c : g->Kategorie()) c->Update(nullptr, true);
  }
}

void TDarowizna::CheckErrors() {
  TSubNode::CheckErrors();
  if (!zwk::MalzonekZmarl(GetHolder())) return;
  // Only the spouse's lump-sum group is looked at: it goes to a PIT-28 of the spouse's own, while
  // the scale amounts can still go into the second column of a joint return.
  for (TZezCurrency* c : MalzonekRyczalt->Kategorie()) {
    if (!c->Empty()) c->UserMessageCls()->Add(zwk::KomunikatKwotaMalzonkaZmarlego(), err_Mid);
  }
}

// --- the collection ----------------------------------------------------------------------------------

TIntf<IDarowizna> TDarowiznaCol::AddDarowizna() {
  // The item is made inside the callback handed to AddItemVetoable. When the addition is refused
  // there is no item, the cast yields nullptr and the caller gets an empty interface, which
  // Reconstruct tests for.
  TZezNode* item = AddItemVetoable([this]() -> TZezNode* {
    return TSysInterfaced::Make<TDarowizna>(this, QStringLiteral("TDarowizna"));
  });
  return TIntf<IDarowizna>(dynamic_cast<TDarowizna*>(item));
}

bool TDarowiznaCol::HasAmounts(TKogoDane pKogo, bool pRyczalt) {
  for (int i = 0; i < ItemCount(); ++i) {
    TDarowizna* d = Item(i);
    if (!d || d->DeepEmpty()) continue;
    // Any person other than kdMal is answered from the taxpayer's groups. UpdateForms calls this
    // before it asks for a return, so that a person without amounts gets none made.
    TKwotyDarowizny* g = pKogo == kdMal ? (pRyczalt ? d->MalzonekRyczalt : d->MalzonekSkala)
                                        : (pRyczalt ? d->PodatnikRyczalt : d->PodatnikSkala);
    if (!g->DeepEmpty()) return true;
  }
  return false;
}

bool TDarowiznaCol::HasSpouseData() { return HasAmounts(kdMal, false) || HasAmounts(kdMal, true); }

void TDarowiznaCol::Update() {
  TZwkKogoCollection::Update();
  TRootNode* root = GetZeznawik();
  if (root && root->Reconstruction()) {
    Reconstruct();
    return;
  }
  for (int i = 0; i < ItemCount(); ++i) Item(i)->Update(nullptr);
}

// Walks the PIT/O blocks of every return in the set and joins blocks of one donee into one item. A
// donee found on both a PIT-37 and a PIT-28 of the taxpayer becomes one item with PodatnikSkala
// and PodatnikRyczalt filled.
void TDarowiznaCol::Reconstruct() {
  THZestaw* holder = GetHolder();
  if (!holder) return;
  const bool razem = holder->RodzajRozliczenia() == rroMalzonkowRazem;
  for (int h = 0; h < holder->Count(); ++h) {
    THolder* ret = holder->GetItem(h);
    const bool ryczalt = dynamic_cast<THPIT28*>(ret) != nullptr;
    auto* kogo = ret && ret->Form() ? dynamic_cast<IKogoDane*>(ret->Form()) : nullptr;
    // A return whose form is missing or names no person counts as the taxpayer's.
    const bool podatnik = !kogo || kogo->GetKogoDane() != kdMal;
    for (TPITO* pito : AneksyPITO(ret)) {
      for (TPITO_InformacjaOObdarowanymIDarowiznie* s : pito->PITO_InformacjaOObdarowanymIDarowiznie) {
        if (!s || s->DeepNull()) continue;
        TDarowizna* item = nullptr;
        bool jestObdarowany = false;
        // A block with amounts but no donee text gets an item of its own. Without this test it
        // would match any earlier item whose donee is blank and mix two donations.
        for (TPoleFormularza* p : PolaObdarowanego(s)) jestObdarowany = jestObdarowany || !p->DeepNull();
        for (int i = 0; jestObdarowany && !item && i < ItemCount(); ++i) {
          if (Item(i)->TenSamObdarowany(s)) item = Item(i);
        }
        if (!item) item = dynamic_cast<TDarowizna*>(AddDarowizna().get());
        if (!item) continue;
        item->Update(s);
        if (podatnik && ryczalt) {
          item->PodatnikRyczalt->Czytaj(Kolumna(s, 1));
        } else if (podatnik) {
          item->PodatnikSkala->Czytaj(Kolumna(s, 1));
          // The second column belongs to the spouse only in joint filing; otherwise the spouse's
          // amounts are read from column 1 of the spouse's own return, in the branches below.
          if (razem) item->MalzonekSkala->Czytaj(Kolumna(s, 2));
        } else if (ryczalt) {
          item->MalzonekRyczalt->Czytaj(Kolumna(s, 1));
        } else {
          item->MalzonekSkala->Czytaj(Kolumna(s, 1));
        }
      }
    }
  }
}

void TDarowiznaCol::UpdateForms() {
  TZwkKogoCollection::UpdateForms();
  THZestaw* holder = GetHolder();
  uZwkSystem::TZeznawik* root = ZeznawikOf(this);
  if (!holder || !root) return;
  // HasAmounts comes first because FHolder is called with true, which makes a missing return. The
  // lump-sum groups go to each person's own PIT-28 whatever the kind of settlement.
  if (HasAmounts(kdPod, true)) WriteBlocks(holder->FHolder<THPIT28>(kdPod, true, 0), kdPod, &GrupaPodatnikRyczalt);
  if (HasAmounts(kdMal, true)) WriteBlocks(holder->FHolder<THPIT28>(kdMal, true, 0), kdMal, &GrupaMalzonekRyczalt);
  const bool podSkala = HasAmounts(kdPod, false);
  const bool malSkala = HasAmounts(kdMal, false);
  if (holder->RodzajRozliczenia() == rroMalzonkowRazem && (podSkala || malSkala)) {
    // PIT-37 is the starting proposal, and the root answers with the kind the return must have.
    // The business topic, for one, asks for PIT-36 when the person has scale business data.
    const TPITSkalaRodzajPowiazan t = root->RequiredSkalaType(kdPod, rp_PIT37);
    WriteJoint(holder->FHolder<THPITSkala>(kdPod, true, 0, t));
    // Leaving here keeps the spouse's scale amounts, already in column 2 of the joint return, from
    // being written again on a separate one.
    return;
  }
  if (podSkala) {
    const TPITSkalaRodzajPowiazan t = root->RequiredSkalaType(kdPod, rp_PIT37);
    WriteBlocks(holder->FHolder<THPITSkala>(kdPod, true, 0, t), kdPod, &GrupaPodatnikSkala);
  }
  if (malSkala) {
    const TPITSkalaRodzajPowiazan t = root->RequiredSkalaType(kdMal, rp_PIT37);
    WriteBlocks(holder->FHolder<THPITSkala>(kdMal, true, 0, t), kdMal, &GrupaMalzonekSkala);
  }
}

namespace {

// Block number pNr (from 0 over the annexes of the return, five to an
// annex), its PIT/O made when missing.
TPITO_InformacjaOObdarowanymIDarowiznie* Blok(THolder* pReturn, int pNr) {
  // Example: block 7 is index 2 of annex 1, as 7 / 5 = 1 and 7 % 5 = 2. The annex is created by
  // the same call, so asking for a block number can add a PIT/O.
  THolder* h = pReturn ? pReturn->FHolder<THPITO>(kdUndef, true, pNr / 5, rp_Default) : nullptr;
  TPITO* pito = PITOOf(h);
  return pito ? pito->PITO_InformacjaOObdarowanymIDarowiznie[pNr % 5] : nullptr;
}

}  // namespace

void TDarowiznaCol::WriteBlocks(THolder* pReturn, TKogoDane /*pKogo*/, TKwotyDarowizny* (*pGrupa)(TDarowizna*)) {
  if (!pReturn) return;
  // c counts written blocks, not items. With three donees of which the second has no amount in
  // this group, the first takes block 0 and the third block 1, so the return shows no gap.
  int c = 0;
  for (int i = 0; i < ItemCount(); ++i) {
    TDarowizna* d = Item(i);
    TKwotyDarowizny* g = pGrupa(d);
    if (d->DeepEmpty() || g->DeepEmpty()) continue;
    TPITO_InformacjaOObdarowanymIDarowiznie* s = Blok(pReturn, c);
    if (!s) break;
    d->ZapiszObdarowanego(s);
    g->Zapisz(Kolumna(s, 1));
    ++c;
  }
}

// One donee takes one block for both persons. With 100 from the taxpayer and 50 from the spouse,
// the donee's data is written once, 100 goes to column 1 and 50 to column 2.
void TDarowiznaCol::WriteJoint(THolder* pReturn) {
  if (!pReturn) return;
  int c = 0;
  for (int i = 0; i < ItemCount(); ++i) {
    TDarowizna* d = Item(i);
    if (d->PodatnikSkala->DeepEmpty() && d->MalzonekSkala->DeepNull()) continue;
    TPITO_InformacjaOObdarowanymIDarowiznie* s = Blok(pReturn, c);
    if (!s) break;
    d->ZapiszObdarowanego(s);
    d->PodatnikSkala->Zapisz(Kolumna(s, 1));
    d->MalzonekSkala->Zapisz(Kolumna(s, 2));
    ++c;
  }
}

// The writers fill as many blocks as there are donees and leave later ones alone. After three
// donees shrink to two, the third block would keep the removed donee if it were not emptied here,
// on returns of every kind in the set.
void TDarowiznaCol::ClearForms() {
  TZwkKogoCollection::ClearForms();
  THZestaw* holder = GetHolder();
  for (int h = 0; holder && h < holder->Count(); ++h) {
    for (TPITO* pito : AneksyPITO(holder->GetItem(h))) {
      for (TPITO_InformacjaOObdarowanymIDarowiznie* s : pito->PITO_InformacjaOObdarowanymIDarowiznie) {
        if (s) s->SetDeepEmpty(true);
      }
    }
  }
}

TEnumRodzajRozliczenia TDarowiznaCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  // Separate filing is kept as proposed, since each spouse can then deduct on an own return. Any
  // other proposal becomes joint filing as soon as the spouse has an amount, for example
  // rroPodatnika turns into rroMalzonkowRazem.
  if (HasSpouseData() && pValue != rroMalzonkowOsobno) return rroMalzonkowRazem;
  return pValue;
}

QStringList TDarowiznaCol::SciezkiBloku() {
  const QString b = QStringLiteral("PITO_InformacjaOObdarowanymIDarowiznie1.");
  QStringList out;
  for (const char* n : {"PITO_NazwaObdarowanego", "PITO_KrajObdarowanego", "PITO_MiejscObdarowanego",
                        "PITO_UlicaObdarowanego", "PITO_NrDomuObdarowanego", "PITO_NrLokObdarowanego",
                        "PITO_KodPocztObdarowanego", "PITO_PocztaObdarowanego", "PITO_KwotaDarowiznyMalzonkow"}) {
    out << b + QLatin1String(n);
  }
  return out;
}

QStringList TDarowiznaCol::SciezkiKolumny() {
  QStringList out;
  // The four names follow the order of TKwotyDarowizny::Kategorie().
  for (const char* n : {"PITO_ppDarowiznaLimitowanaPozytekPublicznyKw", "PITO_ppDarowiznaLimitowanaKultReligijnyKw",
                        "PITO_ppDarowiznaLimitowanaKrwiodawstwoKw", "PITO_ppDarowiznaOdrebneUstawyKw"}) {
    out << QStringLiteral("PITO_KwotaDarowizny.") + QLatin1String(n);
  }
  return out;
}
