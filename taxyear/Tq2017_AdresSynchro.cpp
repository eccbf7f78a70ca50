/*
 * Copies address values between both persons' buffers, the tax-scale return and the other forms on
 * the set's list. Each source is first wrapped in a TBlokAdresu with the same ten slots, so the
 * helpers can pair parts by position whatever the source. DoCalculate takes the first case that
 * fits and stops there: a whole-set rewrite goes through the snapshots FPodAdr and FMalAdr and
 * RozeslijMigawke, a single edit through RozeslijWartosc. Both walk the list and write with
 * UstawPole, matching fields by person and type key. The cases depend on their order, since an
 * earlier one takes edits that would also fit a later one.
 */
#include "taxyear/Tq2017_AdresSynchro.h"

#include "engine/TPFLogiczne.h"
#include "engine/TPFTekst.h"
#include "taxyear/Tq2017_Adres.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjnePodatnika.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

#include <vector>

namespace Klasa = Tq2017::Klasa;

namespace {


// A null pointer or a field that is no check box reads as unticked, so callers may pass the box of
// an empty block untested.
bool WartoscPrzelacznika(TPoleFormularza* pBox) {
  auto* box = dynamic_cast<TPFLogiczne*>(pBox);
  return box && box->GetValue();
}

// The node as a T, or nullptr when it is not one (dynamic_cast's answer):
// taken from the tree's remembered context look-ups, since every run of the
// synchroniser asks it of the same edited field.
template <class T>
T* Jako(TFormNode* pNode) {
  if (!pNode) return nullptr;
  T* self = pNode->GetSelfOrContextClass<T>();
  // The look-up may answer an ancestor instead of the node itself. Asked for a TAdres, a street
  // field gets its enclosing block, which is not pNode, so the result is nullptr.
  return static_cast<TFormNode*>(self) == pNode ? self : nullptr;
}

// The key of the "same address" box is not among the ten, so an edit of that box does not count as
// an edit of an address part.
bool KluczAdresu(const QString& pKey) { return TypyKluczyAdresu().contains(pKey); }

// The slots must follow the order of TypyKluczyAdresu, because blocks are compared and copied slot
// by slot. A null address gives a block whose Istnieje() is false.
TBlokAdresu BlokZAdresu(TAdresZKrajem* pAdres) {
  TBlokAdresu b;
  if (!pAdres) return b;
  b.Czesci = {pAdres->Kraj,     pAdres->Wojewodztwo, pAdres->Powiat,      pAdres->Gmina,       pAdres->Ulica,
              pAdres->NrDomu,   pAdres->NrLokalu,    pAdres->Miejscowosc, pAdres->KodPocztowy, pAdres->Poczta};
  b.Przelacznik = pAdres->AdresZamieszMalzonkTakiSamJakPodatn;
  b.Wezel = pAdres;
  return b;
}

// A person's address on a tax-scale return as the return answers it.
TBlokAdresu BlokZPITSkala(TFormularzKogoData* pSkala, TKogoDane pKogo) {
  TBlokAdresu b;
  if (!pSkala) return b;
  const TAdresZamieszkaniaOsoby a = pSkala->AdresZamieszkania(pKogo);
  // The return lists Kraj, Wojewodztwo, Powiat, Gmina, Ulica, Miejscowosc,
  // NrDomu, NrLokalu, KodPocztowy, Poczta.
  static constexpr int kKolejnosc[10] = {0, 1, 2, 3, 4, 6, 7, 5, 8, 9};
  // The return puts the locality before the two numbers, the block after them: slot 5 (house
  // number) takes the return's part 6, slot 6 (flat number) its part 7, and slot 7 (locality) its
  // part 5.
  for (int i = 0; i < 10; ++i) b.Czesci[static_cast<std::size_t>(i)] = a.Parts[static_cast<std::size_t>(kKolejnosc[i])];
  b.Przelacznik = a.AdresZamieszMalzonkTakiSamJakPodatn;
  // Without a country part the whole block is dropped, its box included, so S.Przelacznik is null
  // whenever block S does not exist.
  if (!b.Istnieje()) return TBlokAdresu{};
  // The parts of a real address block share it as their parent.
  if (auto* adres = dynamic_cast<TAdres*>(b.Czesci[0]->Parent())) {
    bool wspolny = true;
    // One missing part or one with another parent leaves Wezel null, and Zawiera then tests the
    // parts one by one.
    for (TPFTekst* p : b.Czesci) wspolny = wspolny && p && p->Parent() == adres;
    if (wspolny) b.Wezel = adres;
  }
  return b;
}

}  // namespace

// --- records and blocks ------------------------------------------------------------------

const QVariant* TAdresRec::Czesc(const QString& pTypeKey) const {
  const QStringList& keys = TypyKluczyAdresu();
  const QVariant* parts[10] = {&Kraj, &Wojewodztwo, &Powiat, &Gmina, &Ulica, &NrDomu, &NrLokalu, &Miejscowosc,
                               &KodPocztowy, &Poczta};
  // An unknown key gives index -1 and so nullptr, which RozeslijMigawke takes as a sign to skip
  // the field.
  const qsizetype i = keys.indexOf(pTypeKey);
  return i >= 0 ? parts[i] : nullptr;
}

bool TBlokAdresu::Zawiera(const TFormNode* pNode) const {
  if (!pNode) return false;
  // With a node set, everything below it counts as inside. For a person's buffer this takes in the
  // identity fields as well, which is why DoCalculate tests those separately.
  if (Wezel) return pNode == Wezel || pNode->IsInContextOf(Wezel);
  auto pod = [pNode](const TFormNode* f) { return f && (pNode == f || pNode->IsInContextOf(f)); };
  for (TPFTekst* p : Czesci) {
    if (pod(p)) return true;
  }
  return pod(Przelacznik);
}

TAdresRec TAdresSynchro::Migawka(const TBlokAdresu& A) {
  TAdresRec r;
  // A missing block yields a record of unassigned values. Istnieje() looks at the country part
  // alone, so a block that has one must have the other nine too, as they are read without a test.
  if (!A.Istnieje()) return r;
  QVariant* parts[10] = {&r.Kraj, &r.Wojewodztwo, &r.Powiat, &r.Gmina, &r.Ulica, &r.NrDomu, &r.NrLokalu,
                         &r.Miejscowosc, &r.KodPocztowy, &r.Poczta};
  for (int i = 0; i < 10; ++i) *parts[i] = A.Czesci[static_cast<std::size_t>(i)]->AsVariant();
  if (A.Przelacznik) r.AdresMalzonkaTakiSam = A.Przelacznik->AsVariant();
  return r;
}

// --- what the run reads ----------------------------------------------------------------

TZestawFormularzy* TAdresSynchro::Zestaw() const { return GetContextClass<TZestawFormularzy>(); }

// The taxpayer's buffer, or nullptr without a set or its persons. DoCalculate checks this and MB()
// before any case runs, and the cases rely on that.
TDaneIdentyfikacyjnePodatnika* TAdresSynchro::PB() const {
  TZestawFormularzy* set = Zestaw();
  TCalcPodatnik* osoba = set && set->Podatnicy ? set->Podatnicy->GetPodatnik(kdPod) : nullptr;
  return osoba ? osoba->DaneIdentyfikacyjne : nullptr;
}

TDaneIdentyfikacyjnePodatnika* TAdresSynchro::MB() const {
  TZestawFormularzy* set = Zestaw();
  TCalcPodatnik* osoba = set && set->Podatnicy ? set->Podatnicy->GetPodatnik(kdMal) : nullptr;
  return osoba ? osoba->DaneIdentyfikacyjne : nullptr;
}

TBlokAdresu TAdresSynchro::Bufor(TDaneIdentyfikacyjnePodatnika* pBufor) const {
  TBlokAdresu b;
  if (!pBufor) return b;
  // The buffer must hand over at least ten parts, already in the slot order of TBlokAdresu.
  const std::vector<TPFTekst*> parts = pBufor->CzesciAdresu();
  for (std::size_t i = 0; i < b.Czesci.size(); ++i) b.Czesci[i] = parts[i];
  b.Przelacznik = pBufor->AdresZamieszMalzonkTakiSamJakPodatn;
  b.Wezel = pBufor;
  return b;
}

bool TAdresSynchro::Wspolnie() const {
  TZestawFormularzy* set = Zestaw();
  return set && set->_RodzajRozliczenia() == rroMalzonkowRazem;
}

bool TAdresSynchro::IstniejePITSkala() const {
  TZestawFormularzy* set = Zestaw();
  TCalcPodatnik* osoba = set && set->Podatnicy ? set->Podatnicy->GetPodatnik(kdPod) : nullptr;
  return osoba && osoba->PITSkala();
}

TBlokAdresu TAdresSynchro::BlokT() const {
  TZestawFormularzy* set = Zestaw();
  TCalcPodatnik* osoba = set && set->Podatnicy ? set->Podatnicy->GetPodatnik(kdPod) : nullptr;
  return BlokZPITSkala(osoba ? osoba->PITSkala() : nullptr, kdPod);
}

// The spouse's address is asked of the taxpayer's return, since the joint return holds both
// persons' blocks; just the person passed on differs from BlokT.
TBlokAdresu TAdresSynchro::BlokS() const {
  TZestawFormularzy* set = Zestaw();
  TCalcPodatnik* osoba = set && set->Podatnicy ? set->Podatnicy->GetPodatnik(kdPod) : nullptr;
  return BlokZPITSkala(osoba ? osoba->PITSkala() : nullptr, kdMal);
}

// The field holding the short lock is taken as the one being edited; nullptr means that no edit is
// under way.
TFormNode* TAdresSynchro::EdytowanePole() const { return GlobalSettings()->ShortLockField(); }

// --- the operations of the synchroniser ---------------------------------------------------

bool TAdresSynchro::TakiSamAdresMalzonka() {
  if (!Wspolnie() || !IstniejePITSkala()) return false;
  const TBlokAdresu S = BlokS();
  // While the return's own box is being edited its value is newer than the buffer's, which case 3
  // of DoCalculate updates last. Otherwise the buffer's box decides.
  if (S.Przelacznik && S.Przelacznik == EdytowanePole()) return WartoscPrzelacznika(S.Przelacznik);
  TDaneIdentyfikacyjnePodatnika* mb = MB();
  return mb && WartoscPrzelacznika(mb->AdresZamieszMalzonkTakiSamJakPodatn);
}

bool TAdresSynchro::AdresMalzonkaWBuforzeZawieraDaneIJestInny() {
  const TBlokAdresu mb = Bufor(MB());
  const TBlokAdresu pb = Bufor(PB());
  if (!mb.Istnieje() || !pb.Istnieje()) return false;
  // Compared in the order country, voivodeship, district, commune, locality,
  // street, house number, flat number, postal code, post office.
  static constexpr int kKolejnosc[10] = {0, 1, 2, 3, 7, 4, 5, 6, 8, 9};
  // Both conditions are needed: an empty spouse's address differs from a filled one but is not an
  // address of its own. All parts empty against a taxpayer's "Polna" gives false; "Leśna" against
  // "Polna" gives true.
  bool dane = false;
  bool inny = false;
  for (int i : kKolejnosc) {
    const QString m = mb.Czesci[static_cast<std::size_t>(i)]->Value();
    if (!m.isEmpty()) dane = true;
    if (m != pb.Czesci[static_cast<std::size_t>(i)]->Value()) inny = true;
  }
  return dane && inny;
}

TBlokAdresu TAdresSynchro::AdresMalzonkaNaPITSkala() const {
  if (!Wspolnie() || !IstniejePITSkala()) return TBlokAdresu{};
  return BlokS();
}

bool TAdresSynchro::EdytowanoAdresMalzonka() {
  auto* pole = Jako<TPoleFormularza>(EdytowanePole());
  if (!pole) return false;
  // These two blocks hold addresses other than the residence, so typing in them must not spread to
  // the spouse's copies.
  if (pole->InContextOfClassName(Klasa::ZAP3_AdresDoKorespondencji) || pole->InContextOfClassName(Klasa::PITCFC_ZagrSpolkaKontrolowana)) {
    return false;
  }
  return pole->KogoDane() == kdMal && KluczAdresu(pole->SynchroTypes());
}

bool TAdresSynchro::EdytowanoAdresMalzonkaNaPITSkala() {
  if (!Wspolnie() || !IstniejePITSkala()) return false;
  TFormNode* edytowane = EdytowanePole();
  if (!edytowane) return false;
  const TBlokAdresu S = BlokS();
  // The box is left out although it lies inside the block, because its own edit is handled as case
  // 3.
  return S.Istnieje() && WartoscPrzelacznika(S.Przelacznik) && S.Zawiera(edytowane) && edytowane != S.Przelacznik;
}

bool TAdresSynchro::AdresyRowne(const TBlokAdresu& A, const TBlokAdresu& B) {
  // A missing address equals nothing, not even another missing one, whereas AdresPusty calls a
  // missing address empty.
  if (!A.Istnieje() || !B.Istnieje()) return false;
  for (std::size_t i = 0; i < A.Czesci.size(); ++i) {
    if (A.Czesci[i]->Value() != B.Czesci[i]->Value()) return false;
  }
  return true;
}

bool TAdresSynchro::AdresPusty(const TBlokAdresu& A) {
  if (!A.Istnieje()) return true;
  for (TPFTekst* p : A.Czesci) {
    if (!p->Value().isEmpty()) return false;
  }
  return true;
}

void TAdresSynchro::UstawPole(TPoleFormularza* F, const QVariant& v) {
  if (!F) return;
  // A part that does not follow the person's address holds none of it.
  F->SetAsVariant(F->Synchronizowane() ? v : QVariant());
  F->SetIsResultField(false);
}

void TAdresSynchro::WyczyscPole(TPoleFormularza* F) {
  // Unlike UstawPole, which empties a field that is not synchronised, this leaves such a field as
  // it stands.
  if (!F || !F->Synchronizowane()) return;
  F->SetEmpty(true);
  F->SetIsResultField(false);
}

// Gives the value of Z to the listed fields with the same type key. The person kdUndef stands for
// both persons, and fields inside the block poza are passed over. Z itself is not written.
void TAdresSynchro::RozeslijWartosc(TPoleFormularza* Z, TKogoDane osoba, const TBlokAdresu* poza) {
  TZestawFormularzy* set = Zestaw();
  if (!Z || !set) return;
  const QString key = Z->SynchroTypes();
  const QVariant value = Z->AsVariant();
  // The loop runs over a copy, so a change of the set's list during the writes cannot upset it.
  const std::vector<TPoleFormularza*> lista = set->FListaDanychAdresowych;
  for (TPoleFormularza* F : lista) {
    if (poza && poza->Zawiera(F)) continue;
    if (osoba != kdUndef && F->KogoDane() != osoba) continue;
    if (F != Z && F->SynchroTypes() == key) UstawPole(F, value);
  }
}

void TAdresSynchro::RozeslijMalzonkowi(const TBlokAdresu& X, const TBlokAdresu* poza) {
  if (!X.Istnieje()) return;
  // An empty block has nothing to exclude and is passed on as no exclusion, so callers may hand
  // over block S without checking it.
  const TBlokAdresu* wylaczony = poza && (poza->Istnieje() || poza->Wezel) ? poza : nullptr;
  for (TPFTekst* p : X.Czesci) RozeslijWartosc(p, kdMal, wylaczony);
}

// --- snapshots ---------------------------------------------------------------------------

void TAdresSynchro::PobierzMigawke() {
  FPodAdr = Migawka(Bufor(PB()));
  TZestawFormularzy* set = Zestaw();
  const TBlokAdresu S = BlokS();
  // Wspolnie() must come first: it is true only with a set, which makes the later use of set
  // valid. The spouse takes over the taxpayer's snapshot unless the spouse has a different
  // address.
  if (Wspolnie() && IstniejePITSkala() && WartoscPrzelacznika(S.Przelacznik) &&
      !set->AdresZamieszMalzonkZawieraDaneIJestInnyOdAdresuPodatnika()) {
    FMalAdr = FPodAdr;
  } else {
    FMalAdr = Migawka(Bufor(MB()));
  }
  RozeslijMigawke(false);
}

void TAdresSynchro::SynchronizujZBuforow() {
  TDaneIdentyfikacyjnePodatnika* pb = PB();
  TDaneIdentyfikacyjnePodatnika* mb = MB();
  if (!pb || !mb) return;
  const TBlokAdresu PBb = Bufor(pb);
  const TBlokAdresu MBb = Bufor(mb);
  const bool wspolnyPIT = Wspolnie() && IstniejePITSkala();
  // A ticked box with an empty spouse's buffer fills that buffer from the taxpayer's, part by
  // part, before any snapshot is taken.
  if (wspolnyPIT && WartoscPrzelacznika(mb->AdresZamieszMalzonkTakiSamJakPodatn) && AdresPusty(MBb)) {
    // In the order country, voivodeship, district, commune, locality, street,
    // house number, flat number, postal code, post office.
    static constexpr int kKolejnosc[10] = {0, 1, 2, 3, 7, 4, 5, 6, 8, 9};
    for (int i : kKolejnosc) {
      const auto k = static_cast<std::size_t>(i);
      MBb.Czesci[k]->SetAsVariant(PBb.Czesci[k]->AsVariant());
    }
  } else if (wspolnyPIT && EdytowanePole() == mb->AdresZamieszMalzonkTakiSamJakPodatn && AdresyRowne(PBb, MBb)) {
    // The box was just edited while both addresses were equal, for instance unticked after an
    // earlier copy. Emptying the spouse's parts keeps the taxpayer's address from staying behind
    // as the spouse's own.
    for (TPFTekst* p : MBb.Czesci) p->SetEmpty(true);
  }
  // Migawka would overwrite the taxpayer's box value with the buffer's, so the one from the
  // previous snapshot is carried over.
  const QVariant taki = FPodAdr.AdresMalzonkaTakiSam;
  FPodAdr = Migawka(PBb);
  FPodAdr.AdresMalzonkaTakiSam = taki;
  // Compared after the copying or emptying above, so an address copied in this run already counts
  // as equal.
  if (wspolnyPIT && WartoscPrzelacznika(mb->AdresZamieszMalzonkTakiSamJakPodatn) && AdresyRowne(PBb, MBb)) {
    FMalAdr = FPodAdr;
    FMalAdr.AdresMalzonkaTakiSam = true;
  } else {
    FMalAdr = Migawka(MBb);
  }
  RozeslijMigawke(true);
}

void TAdresSynchro::RozeslijMigawke(bool pZBuforow) {
  TZestawFormularzy* set = Zestaw();
  TDaneIdentyfikacyjnePodatnika* mb = MB();
  if (!set || !mb) return;
  const QString kluczPrzelacznika = TypKluczaAdresMalzonkaTakiSam();
  const std::vector<TPoleFormularza*> lista = set->FListaDanychAdresowych;
  for (TPoleFormularza* F : lista) {
    const bool podatnik = F->KogoDane() == kdPod;
    // A field of any person other than the taxpayer gets the spouse's record.
    const TAdresRec& rec = podatnik ? FPodAdr : FMalAdr;
    const QString key = F->SynchroTypes();
    if (key == kluczPrzelacznika) {
      // From the buffers, both persons' boxes follow their record. After a form was added, just
      // the spouse's boxes are set, from the buffer's present value, and the taxpayer's are left
      // alone.
      if (pZBuforow) {
        UstawPole(F, rec.AdresMalzonkaTakiSam);
      } else if (F->KogoDane() == kdMal) {
        UstawPole(F, mb->AdresZamieszMalzonkTakiSamJakPodatn->AsVariant());
      }
      continue;
    }
    const QVariant* value = rec.Czesc(key);
    if (!value) continue;
    if (!podatnik) {
      const TBlokAdresu chroniony = AdresMalzonkaNaPITSkala();
      if (chroniony.Istnieje()) {
        const bool taki = pZBuforow ? WartoscPrzelacznika(mb->AdresZamieszMalzonkTakiSamJakPodatn)
                                    : TakiSamAdresMalzonka();
        // With the box ticked and no differing spouse's address, the spouse's block on the joint
        // return is not filled, as the address is not to be shown there twice. Both answers are
        // asked anew for each field because the writes of this loop can reach the buffers.
        if (taki && chroniony.Zawiera(F) && !AdresMalzonkaWBuforzeZawieraDaneIJestInny()) continue;
      }
    }
    UstawPole(F, *value);
  }
}

// --- the passes ---------------------------------------------------------------------------

void TAdresSynchro::DoCalculate() {
  TFormNode::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  TZestawFormularzy* set = Zestaw();
  if (!set || !set->Podatnicy || !PB() || !MB()) return;

  // 1. The questionnaire drives the set: the buffers are the source.
  if (set->ZeznawikAktywny()) {
    SynchronizujZBuforow();
    return;
  }
  // 2. A form or annex was added: every member is rewritten from the buffers.
  if (set->FDodananoFormularz) {
    const std::vector<TPoleFormularza*> lista = set->FListaDanychAdresowych;
    for (TPoleFormularza* F : lista) (void)F->Empty();
    PobierzMigawke();
    // Cleared once the rewrite is done, so the next run goes on to the single-edit cases.
    set->FDodananoFormularz = false;
    return;
  }

  TFormNode* edytowane = EdytowanePole();
  auto* pole = Jako<TPoleFormularza>(edytowane);
  // S and T hold pointers to the fields, not values, so tests further down see what was written in
  // the meantime.
  const TBlokAdresu S = BlokS();
  const TBlokAdresu T = BlokT();

  // 3. The spouse's "same address" box of a return was edited.
  if (Jako<TAdresZamieszMalzonkTakiSamJakPodatn>(edytowane) && IstniejePITSkala()) {
    if (WartoscPrzelacznika(S.Przelacznik)) {
      // The spouse's block on the return is blanked and then excluded, while the spouse's other
      // copies receive the taxpayer's address.
      for (TPFTekst* p : S.Czesci) WyczyscPole(p);
      RozeslijMalzonkowi(T, &S);
    } else if (!set->AdresZamieszMalzonkZawieraDaneIJestInnyOdAdresuPodatnika()) {
      // After unticking, the block's present content, usually blank, replaces the taxpayer's
      // address in the spouse's other copies. A different address of the spouse's own is kept.
      RozeslijMalzonkowi(S, nullptr);
    }
    TDaneIdentyfikacyjnePodatnika* mb = MB();
    UstawPole(mb->AdresZamieszMalzonkTakiSamJakPodatn, S.Przelacznik ? S.Przelacznik->AsVariant() : QVariant());
    return;
  }
  // 4. The spouse's block of the joint return was typed into with the box set.
  if (EdytowanoAdresMalzonkaNaPITSkala()) {
    // Once the last typed part is deleted the block is empty again and the taxpayer's address
    // returns to the spouse's other copies. Excluding S keeps the typed text from being
    // overwritten.
    RozeslijMalzonkowi(AdresPusty(S) ? T : S, &S);
    return;
  }
  // 5. Another address part of the spouse was edited.
  if (EdytowanoAdresMalzonka()) {
    if (auto* blok = pole->GetContextClass<TAdresZKrajem>()) {
      // All ten parts of the edited block are sent, not just the edited one, so the spouse's
      // copies end up with one whole address.
      RozeslijMalzonkowi(BlokZAdresu(blok), nullptr);
    } else if (auto* bufor = pole->GetContextClass<TDaneIdentyfikacyjnePodatnika>()) {
      const bool chroniony = Wspolnie() && IstniejePITSkala() && WartoscPrzelacznika(S.Przelacznik);
      RozeslijMalzonkowi(Bufor(bufor), chroniony ? &S : nullptr);
    }
    return;
  }
  // 6. The spouse lives at the taxpayer's address (box set on the joint
  // return).
  if (set->AdresZamieszMalzonkTakiSamJakPodatn()) {
    const TBlokAdresu PBb = Bufor(PB());
    const TBlokAdresu MBb = Bufor(MB());
    if (set->AdresZamieszMalzonkZawieraDaneIJestInnyOdAdresuPodatnika()) {
      if (edytowane) edytowane->SetShortLock(false);
      // The edit goes to its own person first, as it may remove the difference. If the spouse has
      // "Polna" and the taxpayer's "Leśna", the sole difference, is changed to "Polna", the second
      // test finds no different address and the taxpayer's parts go out to the spouse. The short
      // lock is off meanwhile and set again afterwards.
      if (auto* czesc = Jako<TAdresPole>(edytowane)) RozeslijWartosc(czesc, czesc->KogoDane(), nullptr);
      if (set->AdresZamieszMalzonkTakiSamJakPodatn() &&
          !set->AdresZamieszMalzonkZawieraDaneIJestInnyOdAdresuPodatnika()) {
        RozeslijMalzonkowi(PBb, &MBb);
      }
      if (edytowane) edytowane->SetShortLock(true);
    }
    TDaneIdentyfikacyjnePodatnika* mb = MB();
    const bool wMB = edytowane && MBb.Zawiera(edytowane);
    const bool tozsamosc = edytowane == mb->NrIdent || edytowane == mb->DataUrodzenia || edytowane == mb->Nazwisko ||
                           edytowane == mb->PierwszeImie;
    // An edit inside the spouse's buffer, identity fields aside, while the addresses do not
    // differ: the taxpayer's address goes to the spouse's copies outside that buffer.
    if (wMB && !tozsamosc && !set->AdresZamieszMalzonkZawieraDaneIJestInnyOdAdresuPodatnika()) {
      RozeslijMalzonkowi(PBb, &MBb);
      return;
    }
    // Reached by an identity field or by a differing spouse's address; here the buffer's own parts
    // are the source, and the return's block S stays untouched.
    if (wMB) {
      RozeslijMalzonkowi(MBb, &S);
      return;
    }
    if (!set->AdresZamieszMalzonkZawieraDaneIJestInnyOdAdresuPodatnika() && pole) {
      // With the box set an edited address part reaches both persons.
      pole->SetShortLock(false);
      RozeslijWartosc(pole, kdUndef, &S);
      pole->SetShortLock(true);
    } else if (auto* czesc = Jako<TAdresPole>(edytowane)) {
      // The spouse has a different address, so the edit stays with the person it belongs to.
      RozeslijWartosc(czesc, czesc->KogoDane(), nullptr);
    }
    return;
  }
  // 7. Any other edit of an address part reaches the like parts of the
  // person.
  if (pole && !pole->InContextOfClassName(Klasa::ZAP3_AdresDoKorespondencji) &&
      !pole->InContextOfClassName(Klasa::PITCFC_ZagrSpolkaKontrolowana) &&
      !pole->InContextOfClassName(Klasa::PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim) &&
      (Jako<TAdresPole>(pole) || Jako<TAdresPodatnikaPole>(pole))) {
    // The blocks ruled out above hold addresses other than the residence, which must not overwrite
    // it.
    RozeslijWartosc(pole, pole->KogoDane(), nullptr);
  }
}

void TAdresSynchro::DoCheck() {
  TFormNode::DoCheck();
  TZestawFormularzy* set = Zestaw();
  if (!set || !set->Podatnicy || !set->AdresZamieszMalzonkTakiSamJakPodatn()) return;
  const TBlokAdresu S = BlokS();
  for (TPFTekst* p : S.Czesci) {
    // One error is enough: it goes on the first filled part and the check ends. The parts are null
    // when there is no block S, hence the pointer test.
    if (p && !p->Empty()) {
      p->AddErr(errHigh, TUserMsg{QStringLiteral("Zaznaczono przełącznik \"Aktualny adres zamieszkania małżonka "
                                                 "jest taki sam jak podatnika, więc nie chcę wykazywać go jeszcze "
                                                 "raz\" i podano adres małżonka - popraw dane."),
                                  QString()});
      return;
    }
  }
}
