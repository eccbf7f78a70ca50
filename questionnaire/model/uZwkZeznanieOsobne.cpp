// The form pass of these topics: domestic items of the taxpayer, of the
// spouse, then the foreign items of each, in collection order. The return
// is always the item's person's own, whatever the settlement kind.

#include "questionnaire/model/uZwkZeznanieOsobne.h"

#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "questionnaire/model/THolder.h"

namespace {

const QString kPanstwo = QStringLiteral("Panstwo");

// A null box is ignored, so ClearForms can hand over the result of a path lookup without testing
// it.
void Wyczysc(TPoleFormularza* pBox) {
  if (pBox) pBox->SetEmpty(true);
}

}  // namespace

// --- the items ---------------------------------------------------------------------------------------

void TZwkPozycjaOsobna::Update() {
  TSubNode::Update();
  // KrajPole may be null, in which case only the answers from Pola are reread.
  if (TZezText* kraj = KrajPole()) kraj->Update(nullptr, true);
  for (TZezField* f : Pola()) f->Update(nullptr, true);
}

void TZwkPozycjaOsobna::CheckErrors() {
  TSubNode::CheckErrors();
  zwk::SprawdzMalzonkaZmarlego(this, FKogo);
  if (TZezText* kraj = KrajPole()) {
    // An item with a country field gets this message when the country entered is Poland, since
    // Polish income belongs to the domestic item.
    if (zwk::KrajPolska(zwk::Tekst(kraj->AsVariant()))) kraj->UserMessageCls()->Add(zwk::KomunikatKrajPolska(), err_Mid);
  }
}

// --- the collection ----------------------------------------------------------------------------------

TKogoDane TZwkZeznanieOsobneCol::KogoOfItem(TZezNode* pItem) const {
  auto* item = dynamic_cast<TZwkPozycjaOsobna*>(pItem);
  // A node of another type yields kdUndef instead of a person.
  return item ? item->Kogo() : kdUndef;
}

TZwkPozycjaOsobna* TZwkZeznanieOsobneCol::Item(int pIndex) const {
  return dynamic_cast<TZwkPozycjaOsobna*>(GetItemObject(pIndex));
}

TZwkPozycjaOsobna* TZwkZeznanieOsobneCol::PozycjaPolska(TKogoDane pKogo) const {
  for (int i = 0; i < ItemCount(); ++i) {
    TZwkPozycjaOsobna* item = Item(i);
    // The first match in collection order wins; foreign items of the same person are passed over.
    if (item && item->Polska() && item->Kogo() == pKogo) return item;
  }
  return nullptr;
}

TZwkPozycjaOsobna* TZwkZeznanieOsobneCol::Dodaj(TKogoDane pKogo, bool pPolska) {
  return dynamic_cast<TZwkPozycjaOsobna*>(AddItemVetoable([this, pKogo, pPolska]() -> TZezNode* {
    TZwkPozycjaOsobna* item = NowaPozycja(pPolska);
    // The person is set inside the factory, so the item already has its owner when AddItemVetoable
    // receives it. The result can be null, which Reconstruct tests for.
    item->SetKogo(pKogo);
    return item;
  }));
}

TZwkPozycjaOsobna* TZwkZeznanieOsobneCol::DodajPolska(TKogoDane pKogo) {
  // Asking twice for the same person returns the existing domestic item, whereas DodajZagranica
  // adds a new one on each call.
  if (TZwkPozycjaOsobna* item = PozycjaPolska(pKogo)) return item;
  return Dodaj(pKogo, true);
}

TZwkPozycjaOsobna* TZwkZeznanieOsobneCol::DodajZagranica(TKogoDane pKogo) { return Dodaj(pKogo, false); }

void TZwkZeznanieOsobneCol::Update() {
  TRootNode* root = GetZeznawik();
  // During reconstruction the items are built from the returns and filled on the spot, so the
  // per-item update below is skipped.
  if (root && root->Reconstruction()) {
    Reconstruct(kdPod);
    Reconstruct(kdMal);
    return;
  }
  for (int i = 0; i < ItemCount(); ++i) GetItemObject(i)->Update();
}

void TZwkZeznanieOsobneCol::Reconstruct(TKogoDane k) {
  THZestaw* holder = GetHolder();
  THolder* ret = holder ? holder->FHolder(KlasaZeznania(), k, false, 0, rp_Default) : nullptr;
  TFormularz* form = ret ? ret->Form() : nullptr;
  if (!form) return;
  const QStringList kraj = SciezkiKraj();
  bool dane = false;
  // One filled box is enough to create the item; the blank ones are then read along with it.
  for (const QString& p : kraj) dane = dane || !zwk::PustyDlaZeznawika(zwk::Pole(form, p));
  if (dane) {
    if (TZwkPozycjaOsobna* item = Dodaj(k, true)) {
      const std::vector<TZezField*> pola = item->Pola();
      // Answers and paths are paired by position, so Pola and SciezkiKraj must keep the same
      // order. If the lengths differ, the surplus of the longer list is ignored.
      for (std::size_t i = 0; i < pola.size() && i < static_cast<std::size_t>(kraj.size()); ++i) {
        zwk::Czytaj(pola[i], zwk::Pole(form, kraj[static_cast<qsizetype>(i)]));
      }
    }
  }
  const QStringList zg = SciezkiZG();
  // Attachments are taken by index until the first missing one. A blank one is skipped without
  // ending the loop: with indexes 0 to 2 present and 1 blank, two items result and n = 3 stops.
  for (int n = 0;; ++n) {
    THolder* a = ret->FHolder<THPITZG>(k, false, n, rp_Default);
    if (!a) break;
    TFormularz* f = a->Form();
    bool zagr = false;
    for (const QString& p : zg) zagr = zagr || !zwk::PustyDlaZeznawika(zwk::Pole(f, p));
    if (!zagr) continue;
    TZwkPozycjaOsobna* item = Dodaj(k, false);
    if (!item) continue;
    zwk::Czytaj(item->KrajPole(), zwk::Pole(f, kPanstwo));
    const std::vector<TZezField*> pola = item->Pola();
    for (std::size_t i = 0; i < pola.size() && i < static_cast<std::size_t>(zg.size()); ++i) {
      zwk::Czytaj(pola[i], zwk::Pole(f, zg[static_cast<qsizetype>(i)]));
    }
  }
}

void TZwkZeznanieOsobneCol::UpdateForms() {
  TZwkKogoCollection::UpdateForms();
  Write(kdPod, true);
  Write(kdMal, true);
  Write(kdPod, false);
  Write(kdMal, false);
}

void TZwkZeznanieOsobneCol::Write(TKogoDane k, bool pPolska) {
  THZestaw* holder = GetHolder();
  if (!holder) return;
  const QStringList sciezki = pPolska ? SciezkiKraj() : SciezkiZG();
  const QString sekcja = SekcjaZG();
  for (int i = 0; i < ItemCount(); ++i) {
    TZwkPozycjaOsobna* item = Item(i);
    // Person and kind must both match, so of the four calls in UpdateForms at most one writes a
    // given item.
    if (!item || item->Kogo() != k || item->Polska() != pPolska) continue;
    // Requested only after the filter, so a person without matching items causes no request for a
    // return here.
    THolder* ret = holder->FHolder(KlasaZeznania(), k, true, 0, rp_Default);
    if (!ret || !ret->Form()) continue;
    TFormularz* cel = ret->Form();
    if (!pPolska) {
      const QString kraj = zwk::Tekst(item->KrajPole()->AsVariant());
      // The predicate accepts an attachment whose section is absent or holds no user data. Once an
      // item has filled the section, a later item for the same country no longer finds it free.
      THolder* zg = zwk::ZalacznikZG(ret, k, kraj, [&sekcja](TFormularz* f) {
        TFormNode* s = f ? f->FindMember(sekcja) : nullptr;
        return !s || s->BrakDanychUzytkownika();
      });
      cel = zg ? zg->Form() : nullptr;
      if (!cel) continue;
      zwk::Zapisz(item->KrajPole(), zwk::Pole(cel, kPanstwo));
    }
    const std::vector<TZezField*> pola = item->Pola();
    for (std::size_t j = 0; j < pola.size() && j < static_cast<std::size_t>(sciezki.size()); ++j) {
      zwk::Zapisz(pola[j], zwk::Pole(cel, sciezki[static_cast<qsizetype>(j)]));
    }
  }
}

void TZwkZeznanieOsobneCol::ClearForms() {
  TZwkKogoCollection::ClearForms();
  const QStringList kraj = SciezkiKraj();
  const QString sekcja = SekcjaZG();
  // Walks the returns rather than the items, so boxes left by an item since deleted are emptied
  // too.
  for (THolder* h : zwk::Zeznania(GetHolder(), KlasaZeznania())) {
    for (const QString& p : kraj) Wyczysc(zwk::Pole(h->Form(), p));
    for (int j = 0; j < h->Count(); ++j) {
      THolder* zg = h->GetItem(j);
      if (!dynamic_cast<THPITZG*>(zg) || !zg->Form()) continue;
      // Only this topic's section is emptied; other sections of the attachment keep their data.
      if (TFormNode* s = zg->Form()->FindMember(sekcja)) s->SetDeepEmpty(true);
    }
  }
}

TEnumRodzajRozliczenia TZwkZeznanieOsobneCol::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  // Only the presence of a spouse's item affects the vote; the taxpayer's items do not.
  return zwk::GlosRodzaj(pValue, HasItem(kdMal));
}
