// The gift and child entries of PIT/O annexes between separate and joint
// returns. When two returns are joined, each of the spouse's entries goes
// into the joint entry of the same recipient or child (its spouse column),
// else into the first free entry, else into a new PIT/O. When a joint
// return is split, each entry that belongs to a person goes into that
// person's own return with the person's amount in the first column.

#include "conversion/KonwersjaSciezki.h"
#include "conversion/KonwersjaWezly.h"
#include "conversion/TKonwerterZestawu.h"
#include "conversion/TTrzymanyObiekt.h"
#include "engine/TFormulDataList.h"
#include "engine/TPoleFormularza.h"
#include "forms/pito/TPITO_Pola.h"
#include "taxyear/Tq2017_Rok.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/UDataTransferPITImpl.h"

#include <vector>

using namespace Konwersja;
using L = QLatin1StringView;

namespace {

// A failed cast gives nullptr both for a missing node and for a node that is not a form field.
// Tekst turns that into an empty text, while TeSameDaneDziecka treats it as a mismatch.
TPoleFormularza* Pole(TFormNode* pNode, QLatin1StringView pPath) {
  return dynamic_cast<TPoleFormularza*>(Wezel(pNode, pPath));
}

// A missing node counts as empty here, so callers need no null test before asking whether a box
// holds data.
bool PolePuste(TFormNode* pNode, QLatin1StringView pPath) {
  TFormNode* p = Wezel(pNode, pPath);
  return !p || p->GetEmpty();
}

// The value as a text; empty for a missing field.
QString Tekst(TFormNode* pNode, QLatin1StringView pPath) {
  TPoleFormularza* p = Pole(pNode, pPath);
  return p ? p->GetAsVariant().toString() : QString();
}

// Both sides use the same relative paths, and the values are copied field by field rather than as
// whole nodes.
void KopiujPola(TFormNode* pZrodlo, TFormNode* pCel, std::span<const QLatin1StringView> pPola) {
  for (QLatin1StringView p : pPola) KopiujWartosc(Wezel(pZrodlo, p), Wezel(pCel, p));
}

// The PIT/O annexes of a scale return as they stand.
std::vector<TFormNode*> PITyO(TDataTransferPITSkala* pSkala) {
  return Elementy(Lista(pSkala ? pSkala->Formularz() : nullptr, L("PITyO")));
}

// The entries of one kind of a PIT/O.
std::vector<TFormNode*> Wpisy(TFormNode* pPITO, std::span<const QLatin1StringView> pNazwy) {
  std::vector<TFormNode*> w;
  for (QLatin1StringView n : pNazwy) {
    // Absent entries are skipped, so callers may dereference each pointer in the result. The order
    // of pNazwy is kept, and it decides which entry counts as the first free one.
    if (TFormNode* e = Wezel(pPITO, n)) w.push_back(e);
  }
  return w;
}

// A deduction column of the PIT/O (chosen from each pair section) holds
// something.
template <class TWybor>
bool MaOdliczenia(TFormNode* pPITO, TWybor pKolumna) {
  // Deductions from income and from tax sit in separate pair sections, so both are tried and one
  // filled column is enough. A column that can't be found counts as holding nothing.
  for (QLatin1StringView para : {L("PITO_OdliczeniaOdDochoduMalzonkow"), L("PITO_OdliczeniaOdPodatkuMalzonkow")}) {
    TFormNode* k = pKolumna(Wezel(pPITO, para));
    if (k && !k->DeepNull()) return true;
  }
  return false;
}

// A new PIT/O at the end of the return's list, or nullptr.
TFormNode* NowyPITO(TDataTransferPITSkala* pSkala) {
  if (!pSkala) return nullptr;
  // PITOCount() is one past the last index, so with two annexes index 2 asks for a third. Callers
  // go on using the returned node after this local holder is gone, so the form has to belong to
  // the return itself.
  TTrzymanyObiekt<IDataTransferPITO> nowy = Trzymaj(pSkala->GetDataTransferPITO(pSkala->PITOCount(), true));
  auto* forma = dynamic_cast<TDataTransferForm*>(nowy.get());
  return forma ? forma->Formularz() : nullptr;
}

}  // namespace

// --- identity of the entries -------------------------------------------------------------------

bool TKonwerterZestawu::DaneObdarowanegoPuste(TFormNode* pDarowizna) {
  // Tekst gives an empty text for a missing box, so a gift without the boxes counts as having no
  // recipient. One filled box is enough to return false.
  for (QLatin1StringView p : DaneObdarowanego()) {
    if (!Tekst(pDarowizna, p).isEmpty()) return false;
  }
  return true;
}

// The boxes are compared as text, and a missing box equals an empty one. Two gifts with no
// recipient would therefore match, which is why PrzeniesWpisMalzonka asks DanePuste before it
// calls this.
bool TKonwerterZestawu::TeSameDaneObdarowanego(TFormNode* pA, TFormNode* pB) {
  for (QLatin1StringView p : DaneObdarowanego()) {
    if (Tekst(pA, p) != Tekst(pB, p)) return false;
  }
  return true;
}

// All boxes but the last are tested by their text, the last by its own emptiness: with four boxes
// the loop covers 0 to 2 and back() takes 3. DaneDziecka() must not be empty, since back() needs
// an element.
bool TKonwerterZestawu::DaneDzieckaPuste(TFormNode* pDziecko) {
  const std::span<const QLatin1StringView> d = DaneDziecka();
  for (std::size_t i = 0; i + 1 < d.size(); ++i) {
    if (!Tekst(pDziecko, d[i]).isEmpty()) return false;
  }
  return PolePuste(pDziecko, d.back());
}

// Stricter than the gift comparison: the typed values are compared, not texts, and a box missing
// on either side, or on both, makes the children different.
bool TKonwerterZestawu::TeSameDaneDziecka(TFormNode* pA, TFormNode* pB) {
  for (QLatin1StringView p : DaneDziecka()) {
    TPoleFormularza* a = Pole(pA, p);
    TPoleFormularza* b = Pole(pB, p);
    if (!a || !b || a->GetAsVariant() != b->GetAsVariant()) return false;
  }
  return true;
}

// --- the spouse's entries into the joint return ----------------------------------------------

struct TKonwerterZestawu::TRodzajWpisu {
  std::span<const QLatin1StringView> Wpisy;  // the entries of a PIT/O
  std::span<const QLatin1StringView> Dane;   // the identity boxes
  QLatin1StringView Para;                    // the amount or deduction per person
  // Has to be asked before TeSameDane, because two entries with blank identity boxes can compare
  // as the same.
  bool (*DanePuste)(TFormNode*);
  bool (*TeSameDane)(TFormNode*, TFormNode*);
  // A child entry with any value in it counts, even below a null box: an
  // entry is free, or holds nothing, when deep-null; a gift when deep-empty.
  bool WgNull;

  // Dereferences pWpis, so the caller must pass a real node. PrzeniesWpisMalzonka tests its
  // argument first, and the nodes it takes from Wpisy are never null.
  bool Pusty(TFormNode* pWpis) const { return WgNull ? pWpis->DeepNull() : pWpis->DeepEmpty(); }
};

namespace {

// Declared ahead because the methods below use the two descriptions before their definitions.
// Those definitions need the complete struct and sit in the same unnamed namespace further down.
const TKonwerterZestawu::TRodzajWpisu& Darowizny();
const TKonwerterZestawu::TRodzajWpisu& Dzieci();

}  // namespace

// In the spouse's own return the amount is in column 1, in the joint return in column 2. An amount
// of 300 in the source's first column lands in the target's second, and the taxpayer's column
// stays as it was. pZDanymi is false when the identity boxes already match.
void TKonwerterZestawu::KopiujWpisMalzonka(const TRodzajWpisu& pRodzaj, TFormNode* pZrodlo, TFormNode* pCel,
                                           bool pZDanymi, TXmlDocument& pDokument) {
  if (pZDanymi) KopiujPola(pZrodlo, pCel, pRodzaj.Dane);
  KopiujWezel(Kolumna(Wezel(pZrodlo, pRodzaj.Para), 1), Kolumna(Wezel(pCel, pRodzaj.Para), 2), pDokument);
}

// The search for the same identity runs through all annexes before any free entry is considered.
// If the first PIT/O has a free entry but the second holds the same child with an unused spouse
// column, the entry goes to the second.
void TKonwerterZestawu::PrzeniesWpisMalzonka(const TRodzajWpisu& pRodzaj, TFormNode* pWpis,
                                             TDataTransferPITSkala* pCel, TXmlDocument& pDokument) {
  // Without this test a blank entry would occupy a free place in the joint return, or even cause a
  // new PIT/O to be added.
  if (!pWpis || pRodzaj.Pusty(pWpis)) return;
  // The entry of the same recipient or child whose spouse column is free.
  if (!pRodzaj.DanePuste(pWpis)) {
    for (TFormNode* pito : PITyO(pCel)) {
      for (TFormNode* t : Wpisy(pito, pRodzaj.Wpisy)) {
        TFormNode* kolumna2 = Kolumna(Wezel(t, pRodzaj.Para), 2);
        // A match with a filled spouse column is passed over and amounts are not added up. When
        // the spouse has two gifts to one recipient, the first can join the taxpayer's entry,
        // while the second finds column 2 taken and goes on to another matching or free entry.
        if (pRodzaj.TeSameDane(pWpis, t) && kolumna2 && kolumna2->DeepEmpty()) {
          KopiujWpisMalzonka(pRodzaj, pWpis, t, false, pDokument);
          return;
        }
      }
    }
  }
  // Else the first free entry, else a new PIT/O.
  for (TFormNode* pito : PITyO(pCel)) {
    for (TFormNode* t : Wpisy(pito, pRodzaj.Wpisy)) {
      // Free is judged by the kind's own rule, the same one that decided above whether the source
      // entry holds anything.
      if (pRodzaj.Pusty(t)) {
        KopiujWpisMalzonka(pRodzaj, pWpis, t, true, pDokument);
        return;
      }
    }
  }
  // Reached only when no annex had room. The entry takes the first place of the new PIT/O, so
  // later entries of the same kind find the remaining places free.
  if (TFormNode* pierwszy = Wezel(NowyPITO(pCel), pRodzaj.Wpisy.front())) {
    KopiujWpisMalzonka(pRodzaj, pWpis, pierwszy, true, pDokument);
  }
}

void TKonwerterZestawu::KopiujDarowizneMalzonka(TFormNode* pZrodlo, TFormNode* pCel, bool pZDanymi,
                                                TXmlDocument& pDokument) {
  KopiujWpisMalzonka(Darowizny(), pZrodlo, pCel, pZDanymi, pDokument);
}
void TKonwerterZestawu::KopiujDzieckoMalzonka(TFormNode* pZrodlo, TFormNode* pCel, bool pZDanymi,
                                              TXmlDocument& pDokument) {
  KopiujWpisMalzonka(Dzieci(), pZrodlo, pCel, pZDanymi, pDokument);
}
void TKonwerterZestawu::PrzeniesDarowizneMalzonka(TFormNode* pDarowizna, TDataTransferPITSkala* pCel,
                                                  TXmlDocument& pDokument) {
  PrzeniesWpisMalzonka(Darowizny(), pDarowizna, pCel, pDokument);
}
void TKonwerterZestawu::PrzeniesDzieckoMalzonka(TFormNode* pDziecko, TDataTransferPITSkala* pCel,
                                                TXmlDocument& pDokument) {
  PrzeniesWpisMalzonka(Dzieci(), pDziecko, pCel, pDokument);
}

namespace {

// Built on the first call and then shared. The struct stores spans, not copies, so the arrays
// behind DarowiznyPITO() and DaneObdarowanego() must live as long as the program. The closing
// false selects the deep-empty test.
const TKonwerterZestawu::TRodzajWpisu& Darowizny() {
  static const TKonwerterZestawu::TRodzajWpisu k{DarowiznyPITO(), DaneObdarowanego(), kKwotaDarowizny,
                                                 &TKonwerterZestawu::DaneObdarowanegoPuste,
                                                 &TKonwerterZestawu::TeSameDaneObdarowanego, false};
  return k;
}

// The closing true selects the deep-null test for child entries. As with gifts, the spans need
// arrays that outlive every use of this object.
const TKonwerterZestawu::TRodzajWpisu& Dzieci() {
  static const TKonwerterZestawu::TRodzajWpisu k{DzieciPITO(), DaneDziecka(), kOdliczenieDziecka,
                                                 &TKonwerterZestawu::DaneDzieckaPuste,
                                                 &TKonwerterZestawu::TeSameDaneDziecka, true};
  return k;
}

}  // namespace

// --- one person's entries out of the joint return --------------------------------------------

bool TKonwerterZestawu::OdliczenieNaDziecko(TFormNode* pOdliczenie) {
  // Takes one person's column, not the pair. A null pointer or a node of another type fails the
  // cast and means no deduction.
  auto* d = dynamic_cast<UPITO::TPITO_OdliczeniePITOsoby*>(pOdliczenie);
  if (!d) return false;
  if (d->PITO_OdliczenieCalyRok && d->PITO_OdliczenieCalyRok->GetValue()) return true;
  if (auto* p = d->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci) {
    // The amount may be held by the field itself or by its nested pp field, so an empty outer
    // field alone does not settle the question.
    if (!p->GetEmpty()) return true;
    if (p->PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci && !p->PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci->GetEmpty()) {
      return true;
    }
  }
  if (auto* m = d->PITO_OdliczenieMiesiacami) {
    // Months are counted from 1, and a single one is enough: with only month 7 set the result is
    // true.
    for (int i = 1; i <= 12; ++i) {
      if (m->GetMiesiac(i) && m->GetMiesiac(i)->GetValue()) return true;
    }
  }
  return false;
}

// A child with a deduction in both columns belongs to both persons and so goes into both returns.
// The rest of the method only decides about children without a deduction for the person asked
// about.
bool TKonwerterZestawu::DzieckoNalezyDoOsoby(TFormNode* pDziecko, TKogoDane pKogoDane) {
  TFormNode* para = Wezel(pDziecko, kOdliczenieDziecka);
  if (OdliczenieNaDziecko(KolumnaOsoby(para, pKogoDane))) return true;
  if (pKogoDane != kdPod) return false;
  bool dane = false;
  for (QLatin1StringView p : {L("PITO_ImieDziecka"), L("PITO_NazwiskoDziecka"), L("PITO_DataUrDziecka"),
                              L("PITO_PESELDziecka")}) {
    dane = dane || !PolePuste(pDziecko, p);
  }
  // A child with identity data but no deduction on either side stays with the taxpayer, so it is
  // not lost in the split. If only the spouse's column has a deduction, the answer is false for
  // kdPod and true for kdMal.
  return dane && !OdliczenieNaDziecko(KolumnaOsoby(para, kdMal));
}

// An amount decides first, even without a recipient. With 200 only in the spouse's column the gift
// is the spouse's alone; with a recipient and no amounts it falls to the taxpayer; with two
// amounts it belongs to both.
bool TKonwerterZestawu::DarowiznaNalezyDoOsoby(TFormNode* pDarowizna, TKogoDane pKogoDane) {
  TFormNode* para = Wezel(pDarowizna, kKwotaDarowizny);
  TFormNode* kwota = KolumnaOsoby(para, pKogoDane);
  if (kwota && !kwota->DeepEmpty()) return true;
  if (pKogoDane != kdPod) return false;
  TFormNode* kwotaMalzonka = KolumnaOsoby(para, kdMal);
  return !DaneObdarowanegoPuste(pDarowizna) && (!kwotaMalzonka || kwotaMalzonka->DeepEmpty());
}

// The mirror of KopiujWpisMalzonka: the source column depends on the person, but the target is
// column 1 for either, since each is the first person in their own return. Identity boxes are
// copied each time because the target entry was free.
void TKonwerterZestawu::KopiujWpisOsoby(const TRodzajWpisu& pRodzaj, TFormNode* pZrodlo, TFormNode* pCel,
                                        TKogoDane pKogoDane, TXmlDocument& pDokument) {
  KopiujPola(pZrodlo, pCel, pRodzaj.Dane);
  KopiujWezel(KolumnaOsoby(Wezel(pZrodlo, pRodzaj.Para), pKogoDane), Kolumna(Wezel(pCel, pRodzaj.Para), 1), pDokument);
}

// Entries are not matched by identity here; each takes the first free place, so their order
// follows the order of the calls. pPITO is the joint annex that supplies the header if a new one
// is needed.
void TKonwerterZestawu::UmiescWpisOsoby(const TRodzajWpisu& pRodzaj, TDataTransferPITSkala* pCel, TFormNode* pWpis,
                                        TFormNode* pPITO, TKogoDane pKogoDane, TXmlDocument& pDokument) {
  for (TFormNode* pito : PITyO(pCel)) {
    for (TFormNode* e : Wpisy(pito, pRodzaj.Wpisy)) {
      // The deep-null test applies to gifts as well as children here, whatever WgNull says.
      if (e->DeepNull()) {
        KopiujWpisOsoby(pRodzaj, pWpis, e, pKogoDane, pDokument);
        return;
      }
    }
  }
  TFormNode* nowy = NowyPITO(pCel);
  if (!nowy) return;
  // Only an annex made here gets its header filled. One that was already in the list is left as it
  // is apart from the entry.
  WypelnijNaglowekPITO(nowy, pPITO, pKogoDane, pDokument);
  if (TFormNode* e = Wezel(nowy, pRodzaj.Wpisy.front())) KopiujWpisOsoby(pRodzaj, pWpis, e, pKogoDane, pDokument);
}

void TKonwerterZestawu::KopiujDarowizneOsoby(TFormNode* pZrodlo, TFormNode* pCel, TKogoDane pKogoDane,
                                             TXmlDocument& pDokument) {
  KopiujWpisOsoby(Darowizny(), pZrodlo, pCel, pKogoDane, pDokument);
}
void TKonwerterZestawu::KopiujDzieckoOsoby(TFormNode* pZrodlo, TFormNode* pCel, TKogoDane pKogoDane,
                                           TXmlDocument& pDokument) {
  KopiujWpisOsoby(Dzieci(), pZrodlo, pCel, pKogoDane, pDokument);
}
void TKonwerterZestawu::UmiescDarowizneOsoby(TDataTransferPITSkala* pCel, TFormNode* pDarowizna, TFormNode* pPITO,
                                             TKogoDane pKogoDane, TXmlDocument& pDokument) {
  UmiescWpisOsoby(Darowizny(), pCel, pDarowizna, pPITO, pKogoDane, pDokument);
}
void TKonwerterZestawu::UmiescDzieckoOsoby(TDataTransferPITSkala* pCel, TFormNode* pDziecko, TFormNode* pPITO,
                                           TKogoDane pKogoDane, TXmlDocument& pDokument) {
  UmiescWpisOsoby(Dzieci(), pCel, pDziecko, pPITO, pKogoDane, pDokument);
}

// Turns the two persons round when needed: the return's owner goes into column 1 and the other
// person into column 2. For kdMal the joint return's spouse column therefore becomes the first.
void TKonwerterZestawu::WypelnijNaglowekPITO(TFormNode* pNowy, TFormNode* pPITO, TKogoDane pKogoDane,
                                             TXmlDocument& pDokument) {
  if (!pNowy || !pPITO) return;
  const TKogoDane druga = DrugaOsoba(pKogoDane);
  TFormNode* dane = Wezel(pPITO, L("DaneIdentyfikacyjne"));
  TFormNode* daneNowego = Wezel(pNowy, L("DaneIdentyfikacyjne"));
  // The annex's number follows its place in the person's list; the box
  // itself is computed only after the conversion.
  auto* nr = dynamic_cast<INrZalacznikaPITO*>(pNowy);
  // Only annex number 1 carries the full identification and the deductions. Later annexes, or ones
  // whose number can't be read, get just both NrIdent boxes, and the early return keeps the
  // deductions from being entered twice.
  if (!nr || nr->NrZalacznikaPITO() != 1) {
    KopiujWezel(Wezel(KolumnaOsoby(dane, pKogoDane), L("NrIdent")), Wezel(Kolumna(daneNowego, 1), L("NrIdent")),
                pDokument);
    KopiujWezel(Wezel(KolumnaOsoby(dane, druga), L("NrIdent")), Wezel(Kolumna(daneNowego, 2), L("NrIdent")),
                pDokument);
    return;
  }
  KopiujWezel(KolumnaOsoby(dane, pKogoDane), Kolumna(daneNowego, 1), pDokument);
  KopiujWezel(KolumnaOsoby(dane, druga), Kolumna(daneNowego, 2), pDokument);
  KopiujOdliczeniaPITO(pNowy, pPITO, pKogoDane, pDokument);
}

// Chooses the column by person, for a joint annex, while MaOdliczeniaWKolumniePITO takes a fixed
// column number. Both leave the search to MaOdliczenia.
bool TKonwerterZestawu::MaOdliczeniaOsobyPITO(TFormNode* pPITO, TKogoDane pKogoDane) {
  return MaOdliczenia(pPITO, [pKogoDane](TFormNode* pPara) { return KolumnaOsoby(pPara, pKogoDane); });
}

bool TKonwerterZestawu::MaOdliczeniaWKolumniePITO(TFormNode* pPITO, int pKolumna) {
  return MaOdliczenia(pPITO, [pKolumna](TFormNode* pPara) { return Kolumna(pPara, pKolumna); });
}

// Takes the deductions of one person from the joint annex and writes them as the first person's in
// the new one. Boxes outside the two pair sections need their own steps below.
void TKonwerterZestawu::KopiujOdliczeniaPITO(TFormNode* pNowy, TFormNode* pPITO, TKogoDane pKogoDane,
                                             TXmlDocument& pDokument) {
  if (!pNowy || !pPITO) return;
  const L dochod("PITO_OdliczeniaOdDochoduMalzonkow");
  const L podatek("PITO_OdliczeniaOdPodatkuMalzonkow");
  TFormNode* dochodOsoby = KolumnaOsoby(Wezel(pPITO, dochod), pKogoDane);
  KopiujWezel(dochodOsoby, Kolumna(Wezel(pNowy, dochod), 1), pDokument);
  KopiujWezel(KolumnaOsoby(Wezel(pPITO, podatek), pKogoDane), Kolumna(Wezel(pNowy, podatek), 1), pDokument);
  const bool podatnik = pKogoDane == kdPod;
  for (L ulga : {L("PITO_pp1UlgaNaDzieci"), L("PITO_pp3UlgaNaDzieci")}) {
    TFormNode* z = Wezel(Wezel(pPITO, L("PITO_OdliczeniaOdPodatku")), ulga);
    TFormNode* c = Wezel(Wezel(pNowy, L("PITO_OdliczeniaOdPodatku")), ulga);
    // These parts are told apart by a name suffix, not by a column. For the spouse,
    // PITO_pp1UlgaNaDzieci_mal is read and written to PITO_pp1UlgaNaDzieci_pod, because the
    // target's owner is its first person.
    const QString czesc = QString(ulga) + (podatnik ? L("_pod") : L("_mal"));
    KopiujWezel(z ? z->FindMember(czesc) : nullptr, c ? c->FindMember(QString(ulga) + L("_pod")) : nullptr, pDokument);
  }
  const L okres("PITO_OkresKorzystZUlgiInternet");
  for (L opcja : {L("OkresKorzystZUlgiInternetZaRokUbiegly"), L("OkresKorzystZUlgiInternetZaLataPoprzRokUbiegly")}) {
    // These boxes lie inside the income column copied above, so their values are set after that
    // copy and must stay after it.
    KopiujWartosc(Wezel(Wezel(dochodOsoby, okres), opcja), Wezel(Wezel(Kolumna(Wezel(pNowy, dochod), 1), okres), opcja));
  }
  // A remark goes with the person whose amount it explains; with no amount
  // on either side, with the taxpayer.
  const auto uwaga = [&](L pKolumny, L pKwota) {
    TFormNode* para = Wezel(pPITO, pKolumny);
    if (!PolePuste(KolumnaOsoby(para, pKogoDane), pKwota)) return true;
    // With 500 only in the spouse's column the remark goes to the spouse; with amounts in both
    // columns each return gets it. With both empty only the taxpayer's does, so the text is kept
    // once.
    return podatnik && PolePuste(Kolumna(para, 1), pKwota) && PolePuste(Kolumna(para, 2), pKwota);
  };
  if (uwaga(dochod, L("PITO_InneUlgiOdDochodu.PITO_pp1InneUlgiOdDochodu"))) {
    KopiujWartosc(Wezel(pPITO, L("PITO_InneUlgiOdDochodu_opis")), Wezel(pNowy, L("PITO_InneUlgiOdDochodu_opis")));
  }
  if (uwaga(podatek, L("PITO_InneUlgiOdPodatku.PITO_pp1InneUlgiOdPodatku"))) {
    const L opis("PITO_OdliczeniaOdPodatku.PITO_InneUlgiOdPodatku_opis");
    KopiujWartosc(Wezel(pPITO, opis), Wezel(pNowy, opis));
  }
}
