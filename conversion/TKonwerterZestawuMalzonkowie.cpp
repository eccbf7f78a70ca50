// The scale returns of spouses jointly: one joint return made from the two
// spouses' separate returns, and one person's own return (a PIT-36 or a
// PIT-37) taken out of a joint return.

#include "conversion/KonwersjaSciezki.h"
#include "conversion/KonwersjaWezly.h"
#include "conversion/TKonwerterZestawu.h"
#include "conversion/TTrzymanyObiekt.h"
#include "engine/TFormulDataList.h"
#include "engine/TPoleFormularza.h"
#include "forms/ordzu/uORDZU.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITImpl.h"

#include <utility>
#include <vector>

using namespace Konwersja;
using L = QLatin1StringView;

namespace {

TPoleFormularza* Pole(TFormNode* pNode, QLatin1StringView pPath = {}) {
  return dynamic_cast<TPoleFormularza*>(Wezel(pNode, pPath));
}

TDataTransferPITSkala* Skala(const TTrzymanyObiekt<IDataTransferPITSkala>& pRef) {
  return dynamic_cast<TDataTransferPITSkala*>(pRef.get());
}

// Only the letters a to z are upper-cased: the remark texts compare so.
QString WielkieAscii(QString pText) {
  // A Polish letter such as ż is left as it is: "ulga ż" gives "ULGA ż", so two remarks that
  // differ only in the case of ż count as different.
  for (QChar& c : pText) {
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
  }
  return pText;
}

// The spouse's remark S joins the joint return's T unless it says the same.
void PolaczUwagi(TFormNode* pCel, TFormNode* pZrodlo) {
  TPoleFormularza* t = Pole(pCel);
  TPoleFormularza* s = Pole(pZrodlo);
  if (!t || !s || s->GetEmpty()) return;
  const QString tekstT = t->GetAsVariant().toString();
  const QString tekstS = s->GetAsVariant().toString();
  // The whole texts are compared, not their parts. "leki" and "LEKI" leave the target as it is,
  // "leki" and "internet" give "leki, internet", and an empty target takes the spouse's text
  // without the comma.
  if (WielkieAscii(tekstT) == WielkieAscii(tekstS)) return;
  t->SetAsVariant(tekstT.isEmpty() ? tekstS : tekstT + QStringLiteral(", ") + tekstS);
}

// The boxes of pCel that are empty take the values of the like boxes of
// pZrodlo (a node of the same class); result boxes are left to the
// calculation.
void UzupelnijPuste(TFormNode* pZrodlo, TFormNode* pCel) {
  if (!pZrodlo || !pCel) return;
  auto* z = dynamic_cast<TPoleFormularza*>(pZrodlo);
  auto* c = dynamic_cast<TPoleFormularza*>(pCel);
  if (z && c && c->GetEmpty() && !z->GetEmpty() && !c->GetIsResultField()) c->SetAsVariant(z->GetAsVariant());
  // Children are paired by index, so the descent stops where the counts differ; otherwise a value
  // could land in an unlike box.
  if (pZrodlo->ChildCount() != pCel->ChildCount()) return;
  for (int i = 0; i < pCel->ChildCount(); ++i) UzupelnijPuste(pZrodlo->GetChilds(i), pCel->GetChilds(i));
}

// The scale returns of the source tree: the last one of each person.
struct TZwrotyZrodla {
  TPITSkala* Podatnik = nullptr;
  TPITSkala* Malzonek = nullptr;
};

TZwrotyZrodla ZwrotyZrodla(TZestawFormularzy* pZestaw) {
  TZwrotyZrodla w;
  for (TFormularzKogoData* f : Formularze(pZestaw)) {
    auto* skala = dynamic_cast<TPITSkala*>(f);
    if (!skala) continue;
    if (skala->GetKogoDane() == kdPod) w.Podatnik = skala;
    if (skala->GetKogoDane() == kdMal) w.Malzonek = skala;
  }
  return w;
}

// Whatever is not a PIT-36 is taken for a PIT-37; pfUndef is not a possible result.
TPopForm PopForm(TPITSkala* pSkala) { return JestemPIT36(pSkala) ? pfPIT36 : pfPIT37; }

// Called after a whole return has been copied, because the copy brings the kind of the source with
// it: a PIT-37 copied into a joint PIT-36 must be marked again.
void UstawRodzaj(TFormNode* pSkala, bool pPIT36) {
  Zaznacz(pSkala, pPIT36 ? L("PITSkala_CzymJestem.JestemPIT36") : L("PITSkala_CzymJestem.JestemPIT37"));
}

// The art. 27g choice of a PIT/O into another.
void KopiujSposobUlgiArt27g(TFormNode* pZrodlo, TFormNode* pCel) {
  for (QLatin1StringView opcja : OpcjeUlgiArt27g()) {
    if (Zaznaczone(Wezel(pZrodlo, kUlgaArt27g), opcja)) {
      Zaznacz(Wezel(pCel, kUlgaArt27g), opcja);
      return;
    }
  }
}

TFormNode* FormularzDT(const TTrzymanyObiekt<IDataTransferForm>& pRef) {
  auto* f = dynamic_cast<TDataTransferForm*>(pRef.get());
  return f ? f->Formularz() : nullptr;
}

TORDZU_Podmiot* Podmiot(TFormNode* pORDZU, TKogoDane pKogo) {
  auto* ordzu = dynamic_cast<TORDZU*>(pORDZU);
  return ordzu && ordzu->ORDZU_Podmioty ? ordzu->ORDZU_Podmioty->GetPodmiotByIndex(pKogo) : nullptr;
}

const L kORDZUUzasadnienie("ORDZU_UzasadnPrzyczynZlozeniaKorekty");

}  // namespace

// --- the joint return from two separate ones -------------------------------------------------------

void TKonwerterZestawu::PolaczPITSkala() {
  // The taxpayer's return is laid down first as the base, and the spouse's is merged onto it. The
  // order matters: the steps for the spouse add to, append to or fill in around what the
  // taxpayer's copy has left in the target, and copying the taxpayer afterwards would overwrite
  // them.
  const TZwrotyZrodla zrodla = ZwrotyZrodla(FSourceZestaw->Zestaw());
  TPITSkala* pod = zrodla.Podatnik;
  TPITSkala* mal = zrodla.Malzonek;
  if (!pod && !mal) return;
  // One PIT-36 is enough to make the joint return a PIT-36: PIT-37 with PIT-36 gives PIT-36, two
  // PIT-37 give PIT-37.
  const bool pit36 = (pod && JestemPIT36(pod)) || (mal && JestemPIT36(mal));
  TTrzymanyObiekt<IDataTransferPITSkala> trzymanyCel =
      Trzymaj(FTargetZestaw->GetPITSkala(kogo_podatnika, true, pit36 ? rp_PIT36 : rp_PIT37));
  TDataTransferPITSkala* cel = Skala(trzymanyCel);
  TPITSkala* skala = cel ? cel->PITSkala() : nullptr;
  if (!skala) return;
  // Keeps the kind each person had before the merge; RozdzielPITSkala reads it when a joint return
  // is split.
  if (pod) skala->PopFormPod = PopForm(pod);
  if (mal) skala->PopFormMal = PopForm(mal);
  TXmlDocument dokument;

  if (pod) {
    KopiujWezel(pod, skala, dokument);
    UstawRodzaj(skala, pit36);
    for (const auto& [lista, rodzaj] : {std::pair{L("PITyD"), PITD}, std::pair{L("PITy2K"), PIT2K}}) {
      const std::vector<TFormNode*> aneksy = Elementy(Lista(pod, lista));
      for (int i = 0; i < static_cast<int>(aneksy.size()); ++i) {
        KopiujAneks(aneksy[static_cast<std::size_t>(i)], cel, rodzaj, kogo_podatnika, i, dokument);
      }
    }
    const std::vector<TFormNode*> pityO = Elementy(Lista(pod, L("PITyO")));
    for (int i = 0; i < static_cast<int>(pityO.size()); ++i) {
      TTrzymanyObiekt<IDataTransferForm> nowy = KopiujAneks(pityO[static_cast<std::size_t>(i)], cel, PITO,
                                                            kogo_podatnika, i, dokument);
      KopiujSposobUlgiArt27g(pityO[static_cast<std::size_t>(i)], FormularzDT(nowy));
    }
    for (const auto& [lista, rodzaj] : {std::pair{L("USPWy"), USPW}, std::pair{L("ORDZUy"), ORDZU}}) {
      const std::vector<TFormNode*> aneksy = Elementy(Lista(pod, lista));
      for (int i = 0; i < static_cast<int>(aneksy.size()); ++i) {
        KopiujAneks(aneksy[static_cast<std::size_t>(i)], cel, rodzaj, kogo_podatnika, i, dokument);
      }
    }
    for (const TAneksPITSkala& a : AneksyOsobyDoWspolnego()) {
      const std::vector<TFormNode*> aneksy = Elementy(dynamic_cast<TFormulDataList*>(Kolumna(Wezel(pod, a.Lista), 1)));
      for (int i = 0; i < static_cast<int>(aneksy.size()); ++i) {
        KopiujAneks(aneksy[static_cast<std::size_t>(i)], cel, a.Rodzaj, kogo_podatnika, i, dokument);
      }
    }
  }

  if (mal) {
    // The spouse's own column is the first of the spouse's return.
    for (const TKolumnaPary& k : KolumnyMalzonka()) {
      TFormNode* z = Kolumna(Wezel(mal, k.Para), 1);
      TFormNode* c = Kolumna(Wezel(skala, k.Para), 2);
      if (k.Pole.isEmpty()) {
        KopiujWezel(z, c, dokument);
      } else {
        KopiujWartosc(Wezel(z, k.Pole), Wezel(c, k.Pole));
      }
    }

    // Boxes the joint return has once for both hold the sum: 100 from the taxpayer's copy and 50
    // from the spouse give 150. Result boxes are passed over and left to be computed.
    for (const TPoleWspolne& p : PolaWspolne()) {
      TPoleFormularza* c = Pole(skala, p.Sciezka);
      TPoleFormularza* z = Pole(mal, p.Sciezka);
      if (!c || !z || c->GetIsResultField()) continue;
      TPoleFormularza* podatnika = pod ? Pole(pod, p.Sciezka) : nullptr;
      // The taxpayer's components are already in the target, so they come first in the merged list
      // and the spouse's follow.
      if (p.Sciezka == kDoliczeniaDoPodatku) {
        PolaczDoliczeniaDoPodatku(z, c);
      } else {
        c->SetAsVariant(SumaWariantow(c->GetAsVariant(), z->GetAsVariant()));
      }
      // A lock on either separate box locks the joint one, so that the sum is not replaced by a
      // computed value.
      c->SetCalcLockByUser((podatnika && podatnika->CalcLockByUser()) || z->CalcLockByUser());
    }

    // PIT/D and PIT-2K: the spouse's at the position of the taxpayer's. In
    // the spouse's annex the spouse is column 1 and the taxpayer column 2.
    // A free position takes the annex whole with its columns swapped; at a
    // position that holds the taxpayer's annex his columns stay, the
    // spouse's column goes to column 2 and his empty boxes are filled from
    // what the spouse gave for him.
    struct TMieszkaniowy {
      L Lista;
      TPITy Rodzaj;
      // Sections with a column for each spouse, which have to change places.
      std::vector<L> Pary;
      bool Kwoty;
    };
    const TMieszkaniowy mieszkaniowe[] = {{L("PITyD"), PITD, {L("PITD_DaneIdentyfikacyjne"), L("PITD_DaneMalzonkow")}, true},
                                          {L("PITy2K"), PIT2K, {L("DaneIdentyfikacyjne"), L("PIT2K_PodpisyMalzonkow")},
                                           false}};
    for (const TMieszkaniowy& m : mieszkaniowe) {
      const std::vector<TFormNode*> aneksy = Elementy(Lista(mal, m.Lista));
      // Counted before the loop, because GetPIT creates annexes in it. With one annex of the
      // taxpayer and two of the spouse, position 0 is occupied and position 1 is free; a count
      // taken later would treat new annexes as the taxpayer's.
      const int zajete = static_cast<int>(Elementy(Lista(skala, m.Lista)).size());
      for (int i = 0; i < static_cast<int>(aneksy.size()); ++i) {
        TFormNode* aneks = aneksy[static_cast<std::size_t>(i)];
        TTrzymanyObiekt<IDataTransferForm> trzymany = Trzymaj(cel->GetPIT(m.Rodzaj, kogo_podatnika, i, true));
        TFormNode* t = FormularzDT(trzymany);
        if (!t) continue;
        // An annex that already belongs to the same person as the joint return has its columns in
        // the right order and is copied without the swap.
        if (KogoDane(aneks) == KogoDane(skala)) {
          KopiujWezel(aneks, t, dokument);
          continue;
        }
        const bool zajety = i < zajete;
        if (!zajety) KopiujWezel(aneks, t, dokument);
        for (L para : m.Pary) {
          TFormNode* pz = Wezel(aneks, para);
          TFormNode* pc = Wezel(t, para);
          if (zajety) {
            UzupelnijPuste(Kolumna(pz, 2), Kolumna(pc, 1));
          } else {
            // The whole annex was copied just before with its columns unswapped. This copy and the
            // next one overwrite both columns straight from the source, so neither has to be saved
            // aside.
            KopiujWezel(Kolumna(pz, 2), Kolumna(pc, 1), dokument);
          }
          KopiujWezel(Kolumna(pz, 1), Kolumna(pc, 2), dokument);
        }
        if (!m.Kwoty) continue;
        TFormNode* dz = Wezel(aneks, L("PITD_DaneMalzonkow"));
        TFormNode* dc = Wezel(t, L("PITD_DaneMalzonkow"));
        for (L kwota : KwotyPITD()) {
          auto* c1 = Pole(Kolumna(dc, 1), kwota);
          // An amount the taxpayer entered wins: with 200 in his box and 180 given for him by the
          // spouse, 200 stays. The spouse's own amount on the next line is copied without a test.
          if (!zajety || (c1 && c1->GetEmpty())) KopiujWartosc(Wezel(Kolumna(dz, 2), kwota), c1);
          KopiujWartosc(Wezel(Kolumna(dz, 1), kwota), Wezel(Kolumna(dc, 2), kwota));
        }
      }
    }

    const std::vector<TFormNode*> pityO = Elementy(Lista(mal, L("PITyO")));
    for (int i = 0; i < static_cast<int>(pityO.size()); ++i) {
      TFormNode* z = pityO[static_cast<std::size_t>(i)];
      // The spouse's first PIT/O gives its sections to the joint return's
      // first (the taxpayer's, else a new one with the spouse's deductions
      // from tax); a further one that holds deductions of the spouse gives
      // them to the joint PIT/O at its own place, so that none is lost.
      if (i > 0 && !MaOdliczeniaWKolumniePITO(z, 1)) continue;
      // Asked before the annex is fetched, because fetching creates it: with one PIT/O in the
      // target, position 0 is the existing one and position 1 is new.
      const bool nowy = cel->PITOCount() <= i;
      TTrzymanyObiekt<IDataTransferPITO> trzymany = Trzymaj(cel->GetDataTransferPITO(i, nowy));
      auto* f = dynamic_cast<TDataTransferForm*>(trzymany.get());
      TFormNode* t = f ? f->Formularz() : nullptr;
      // Only a new annex takes this whole section; in the taxpayer's annex the copy would
      // overwrite his deductions from tax.
      if (nowy) {
        KopiujWezel(Wezel(z, L("PITO_OdliczeniaOdPodatku")), Wezel(t, L("PITO_OdliczeniaOdPodatku")), dokument);
      }
      if (t) {
        for (L para : {L("DaneIdentyfikacyjne"), L("PITO_OdliczeniaOdDochoduMalzonkow"),
                       L("PITO_OdliczeniaOdPodatkuMalzonkow")}) {
          KopiujWezel(Kolumna(Wezel(z, para), 1), Kolumna(Wezel(t, para), 2), dokument);
        }
        for (L uwaga : {L("PITO_InneUlgiOdDochodu_opis"), L("PITO_OdliczeniaOdPodatku.PITO_InneUlgiOdPodatku_opis")}) {
          // In a new annex the remark on deductions from tax has already come with its section, so
          // the texts are equal and it is not doubled.
          PolaczUwagi(Wezel(t, uwaga), Wezel(z, uwaga));
        }
      }
    }
    if (!pityO.empty()) {
      // Gifts and children are taken from each PIT/O of the spouse, also from those the loop above
      // passed over for having no deductions.
      for (TFormNode* pito : pityO) {
        for (L d : DarowiznyPITO()) PrzeniesDarowizneMalzonka(Wezel(pito, d), cel, dokument);
        for (L d : DzieciPITO()) PrzeniesDzieckoMalzonka(Wezel(pito, d), cel, dokument);
      }
    }

    // A spouse's statement goes after the taxpayer's, not over it.
    const std::vector<TFormNode*> uspw = Elementy(Lista(mal, L("USPWy")));
    // The count is read again for each statement: after two of the taxpayer's, the spouse's go to
    // positions 2 and 3.
    for (TFormNode* u : uspw) KopiujAneks(u, cel, USPW, kogo_podatnika, cel->USPWCount(), dokument);

    const std::vector<TFormNode*> ordzu = Elementy(Lista(mal, L("ORDZUy")));
    for (int i = 0; i < static_cast<int>(ordzu.size()); ++i) {
      TTrzymanyObiekt<IDataTransferForm> trzymany = Trzymaj(cel->GetPIT(ORDZU, kogo_podatnika, i, true));
      TFormNode* t = FormularzDT(trzymany);
      if (!t) continue;
      TFormNode* z = ordzu[static_cast<std::size_t>(i)];
      // The spouse is kdPod in the separate ORD-ZU and becomes kdMal in the joint one.
      // UtworzPITOsoby makes the reverse move.
      KopiujWezel(Podmiot(z, kdPod), Podmiot(t, kdMal), dokument);
      PolaczUwagi(Wezel(t, kORDZUUzasadnienie), Wezel(z, kORDZUUzasadnienie));
    }

    for (const TAneksPITSkala& a : AneksyMalzonkaDoWspolnego()) {
      const std::vector<TFormNode*> aneksy = Elementy(dynamic_cast<TFormulDataList*>(Kolumna(Wezel(mal, a.Lista), 1)));
      for (int i = 0; i < static_cast<int>(aneksy.size()); ++i) {
        KopiujAneks(aneksy[static_cast<std::size_t>(i)], cel, a.Rodzaj, kogo_malzonka, i, dokument);
      }
    }
  }

  // Cleared last, so that no amount brought in from a separate return by the copies above remains.
  if (TFormNode* roznica = Wezel(skala, kPrzyslugKwRoznicy)) roznica->SetEmpty(true);
}

// --- one person's return out of a joint one ----------------------------------------------------------

bool TKonwerterZestawu::ZawieraDaneWspolnePodatnika(TPITSkala* pSkala) {
  if (!pSkala) return false;
  for (const TPoleWspolne& p : PolaWspolne()) {
    // Only boxes that a PIT-37 takes count, because RozdzielPITSkala uses this answer to decide
    // whether the taxpayer gets a PIT-37.
    if (p.PIT37 && ZawieraDaneUzytkownika(Wezel(pSkala, p.Sciezka))) return true;
  }
  for (L lista : {L("PITyD"), L("PITy2K")}) {
    for (TFormNode* a : Elementy(Lista(pSkala, lista))) {
      if (KogoDane(a) == kdPod) return true;
    }
  }
  for (TFormNode* pito : Elementy(Lista(pSkala, L("PITyO")))) {
    for (L d : DarowiznyPITO()) {
      if (DarowiznaNalezyDoOsoby(Wezel(pito, d), kdPod)) return true;
    }
    for (L d : DzieciPITO()) {
      if (DzieckoNalezyDoOsoby(Wezel(pito, d), kdPod)) return true;
    }
  }
  return pSkala->PITyOZawierajaDaneOsoby(kdPod);
}

void TKonwerterZestawu::RozdzielPITSkala() {
  // The joint return may be of either kind, so PIT-37 is asked for first and PIT-36 next; with
  // neither there is nothing to split.
  TTrzymanyObiekt<IDataTransferPITSkala> zrodlo = Trzymaj(FSourceZestaw->GetPITSkala(kogo_podatnika, false, rp_PIT37));
  if (!zrodlo) zrodlo = Trzymaj(FSourceZestaw->GetPITSkala(kogo_podatnika, false, rp_PIT36));
  TDataTransferPITSkala* forma = Skala(zrodlo);
  TPITSkala* j = forma ? forma->PITSkala() : nullptr;
  if (!j) return;
  const bool pit36 = JestemPIT36(j);
  // With no recorded kind for either person the taxpayer gets a return in any case, of the same
  // kind as the joint one.
  const bool bezPopForm = j->PopFormPod == pfUndef && j->PopFormMal == pfUndef;
  // The taxpayer of a joint PIT-36 recorded as pfPIT37 and without PIT-36 data gets a PIT-37. If a
  // kind is recorded only for the spouse and nothing in the joint return is the taxpayer's, no
  // return is made for him.
  if (pit36 && (j->PopFormPod == pfPIT36 || DaneWymagajaPIT36(j, kdPod) || bezPopForm)) {
    UtworzPIT36Osoby(j, kdPod);
  } else if (j->PopFormPod == pfPIT37 || ZawieraDaneOsoby(j, kdPod) || bezPopForm ||
             // What the joint return holds once for both reaches only the
             // taxpayer's return: it needs one.
             ZawieraDaneWspolnePodatnika(j)) {
    UtworzPIT37Osoby(j, kdPod);
  }
  // The spouse gets a return in either branch, even without data; it is a PIT-36 only if the joint
  // one is and the recorded kind or the data ask for it.
  if (pit36 && (j->PopFormMal == pfPIT36 || DaneWymagajaPIT36(j, kdMal))) {
    UtworzPIT36Osoby(j, kdMal);
  } else {
    UtworzPIT37Osoby(j, kdMal);
  }
}

void TKonwerterZestawu::UtworzPIT36Osoby(TPITSkala* pSkala, TKogoDane pKogoDane) {
  UtworzPITOsoby(pSkala, pKogoDane, true);
}

void TKonwerterZestawu::UtworzPIT37Osoby(TPITSkala* pSkala, TKogoDane pKogoDane) {
  UtworzPITOsoby(pSkala, pKogoDane, false);
}

void TKonwerterZestawu::UtworzPITOsoby(TPITSkala* pSkala, TKogoDane pKogoDane, bool pPIT36) {
  if (!pSkala) return;
  TPITSkala* j = pSkala;
  const TKogoDane p = pKogoDane;
  const TKogoDanePIT kogo = KogoPIT(p);
  TTrzymanyObiekt<IDataTransferPITSkala> trzymanyCel =
      Trzymaj(FTargetZestaw->GetPITSkala(kogo, true, pPIT36 ? rp_PIT36 : rp_PIT37));
  TDataTransferPITSkala* cel = Skala(trzymanyCel);
  TPITSkala* t = cel ? cel->PITSkala() : nullptr;
  if (!t) return;
  TXmlDocument dokument;

  // Copies the person's lists from the joint return, each annex at its position in the list. It
  // reaches cel, kogo and dokument by reference, so it must not outlive this call.
  const auto aneksyOsoby = [&](std::span<const TAneksPITSkala> pAneksy) {
    for (const TAneksPITSkala& a : pAneksy) {
      const std::vector<TFormNode*> aneksy = Elementy(dynamic_cast<TFormulDataList*>(KolumnaOsoby(Wezel(j, a.Lista), p)));
      for (int i = 0; i < static_cast<int>(aneksy.size()); ++i) {
        KopiujAneks(aneksy[static_cast<std::size_t>(i)], cel, a.Rodzaj, kogo, i, dokument);
      }
    }
  };
  // 2-4: the person's PIT/B and PIT/Z (a PIT-36 also PIT/DS and PIT/BR),
  // the person's PIT/D and PIT-2K at their own positions, PIT/M.
  aneksyOsoby(pPIT36 ? AneksyOsobyPIT36Poczatek() : AneksyOsobyPIT37Poczatek());
  for (const auto& [lista, rodzaj] : {std::pair{L("PITyD"), PITD}, std::pair{L("PITy2K"), PIT2K}}) {
    const std::vector<TFormNode*> aneksy = Elementy(Lista(j, lista));
    for (int i = 0; i < static_cast<int>(aneksy.size()); ++i) {
      // The index is not closed up: a spouse's annex at position 1 goes to position 1 of the
      // spouse's return even if position 0 was the taxpayer's.
      if (KogoDane(aneksy[static_cast<std::size_t>(i)]) != p) continue;
      KopiujAneks(aneksy[static_cast<std::size_t>(i)], cel, rodzaj, kogo, i, dokument);
    }
  }
  static constexpr TAneksPITSkala kPITM[] = {{PITM, L("PITyM"), TMiejsceAneksu::NaOsobe}};
  aneksyOsoby(kPITM);

  // 5: the PIT/O entries of the person.
  const std::vector<TFormNode*> pityO = Elementy(Lista(j, L("PITyO")));
  // The taxpayer gets a first PIT/O when the joint ones hold his data or nobody's; the spouse only
  // when they hold the spouse's. So annexes without either person's data give a header to one
  // return, not to both.
  const bool zNaglowkiem = !pityO.empty() && ((p == kdPod && (j->PITyOZawierajaDaneOsoby(kdPod) ||
                                                              !j->PITyOZawierajaDaneOsoby(kdMal))) ||
                                              (p == kdMal && j->PITyOZawierajaDaneOsoby(kdMal)));
  TTrzymanyObiekt<IDataTransferPITO> pierwszyCelu;
  if (zNaglowkiem) pierwszyCelu = Trzymaj(cel->GetDataTransferPITO(0, true));
  auto* formaPierwszego = dynamic_cast<TDataTransferForm*>(pierwszyCelu.get());
  TFormNode* n = formaPierwszego ? formaPierwszego->Formularz() : nullptr;
  for (int i = 0; i < static_cast<int>(pityO.size()); ++i) {
    TFormNode* pito = pityO[static_cast<std::size_t>(i)];
    if (zNaglowkiem && i == 0 && n) {
      WypelnijNaglowekPITO(n, pito, p, dokument);
      KopiujSposobUlgiArt27g(pito, n);
    } else if (i > 0 && MaOdliczeniaOsobyPITO(pito, p)) {
      // A further joint PIT/O with deductions of the person: they go into
      // the person's PIT/O at the same place, with the identifiers.
      TTrzymanyObiekt<IDataTransferPITO> dalszy = Trzymaj(cel->GetDataTransferPITO(i, true));
      auto* forma = dynamic_cast<TDataTransferForm*>(dalszy.get());
      if (TFormNode* d = forma ? forma->Formularz() : nullptr) {
        WypelnijNaglowekPITO(d, pito, p, dokument);
        KopiujOdliczeniaPITO(d, pito, p, dokument);
      }
    }
    // Entries are placed whether or not the person got a header above, since each one is tested
    // for its owner separately.
    for (L d : DarowiznyPITO()) {
      TFormNode* g = Wezel(pito, d);
      if (g && DarowiznaNalezyDoOsoby(g, p)) UmiescDarowizneOsoby(cel, g, pito, p, dokument);
    }
    for (L d : DzieciPITO()) {
      TFormNode* c = Wezel(pito, d);
      if (c && DzieckoNalezyDoOsoby(c, p)) UmiescDzieckoOsoby(cel, c, pito, p, dokument);
    }
  }
  // The pointer n leads into this annex, so the hold is given up only after the loop that uses it.
  pierwszyCelu.Zwolnij();

  // 6: PIT/ZG, SPR/MT, SSE-R with its own annexes.
  aneksyOsoby(AneksyOsobyKoniec());

  // 7-8: every ORD-ZU and USPW statement goes to each return.
  const std::vector<TFormNode*> ordzu = Elementy(Lista(j, L("ORDZUy")));
  for (int i = 0; i < static_cast<int>(ordzu.size()); ++i) {
    TTrzymanyObiekt<IDataTransferForm> trzymany = Trzymaj(cel->GetPIT(ORDZU, kogo, i, true));
    TFormNode* o = FormularzDT(trzymany);
    if (!o) continue;
    TFormNode* z = ordzu[static_cast<std::size_t>(i)];
    // The person becomes kdPod of the new return, whoever it was in the joint one, while the
    // reason for the correction goes unchanged to each return.
    KopiujWezel(Podmiot(z, p), Podmiot(o, kdPod), dokument);
    KopiujWartosc(Wezel(z, kORDZUUzasadnienie), Wezel(o, kORDZUUzasadnienie));
  }
  const std::vector<TFormNode*> uspw = Elementy(Lista(j, L("USPWy")));
  for (int i = 0; i < static_cast<int>(uspw.size()); ++i) {
    KopiujAneks(uspw[static_cast<std::size_t>(i)], cel, USPW, kogo, i, dokument);
  }

  // 9: PIT/TP.
  static constexpr TAneksPITSkala kPITTP[] = {{PITTP, L("PITyTP"), TMiejsceAneksu::NaOsobe}};
  aneksyOsoby(kPITTP);

  // 10-17: identification, year, method, tax office, purpose, the person's
  // data and additional information.
  const L dane("DaneIdentyfikacyjneOsobyFizycznej");
  TFormNode* daneJ = KolumnaOsoby(Wezel(j, dane), p);
  TFormNode* daneT = Kolumna(Wezel(t, dane), 1);
  for (L pole : IdentyfikatoryOsoby()) KopiujWartosc(Wezel(daneJ, pole), Wezel(daneT, pole));
  // A computed year that the user did not lock is left for the new return to compute.
  if (TPoleFormularza* rok = Pole(j, L("Rok")); rok && (!rok->GetIsResultField() || rok->CalcLockByUser())) {
    KopiujWartosc(rok, Wezel(t, L("Rok")));
  }
  KopiujWartosc(Wezel(j, L("PIT36PIT37_SposOpodatkowania")), Wezel(t, L("PIT36PIT37_SposOpodatkowania")));
  for (const TKolumnaPary& k : KolumnyMalzonka()) {
    if (k.Pole.isEmpty()) continue;
    KopiujWartosc(Wezel(KolumnaOsoby(Wezel(j, k.Para), p), k.Pole), Wezel(Kolumna(Wezel(t, k.Para), 1), k.Pole));
  }
  if (FSourceZestaw->GetBuforDanychIdentyfikacyjnychAktywny()) {
    TPodatnicy* podatnicy = FSourceZestaw->Zestaw()->Podatnicy;
    // With the buffer active the office comes from the person's own entry in Podatnicy; without it
    // both persons get the office of the joint return.
    TFormNode* osoba = podatnicy ? podatnicy->GetPodatnik(KogoDane(t) == kdPod ? kdPod : kdMal) : nullptr;
    KopiujWartosc(Wezel(osoba, L("UrzadSkarbowy")), Wezel(t, L("UrzadSkarbowy")));
  } else {
    KopiujWartosc(Wezel(j, L("UrzadSkarbowy")), Wezel(t, L("UrzadSkarbowy")));
  }
  KopiujWezel(Wezel(j, L("CelZlozenia")), Wezel(t, L("CelZlozenia")), dokument);
  for (L pole : DaneOsobyIAdres()) KopiujWartosc(Wezel(daneJ, pole), Wezel(daneT, pole));
  {
    const L sekcja("DodatkoweInformacje");
    TFormNode* z = KolumnaOsoby(Wezel(j, sekcja), p);
    TFormNode* c = Kolumna(Wezel(t, sekcja), 1);
    std::span<const QLatin1StringView> pola = DodatkoweInformacjeOsoby();
    // A PIT-37 does not get the last box of the table, so the table's order matters: the box meant
    // for PIT-36 alone has to stay last. The table must not be empty, since size() - 1 would then
    // wrap round.
    if (!pPIT36) pola = pola.first(pola.size() - 1);
    for (L pole : pola) KopiujWartosc(Wezel(z, pole), Wezel(c, pole));
  }

  // 18: the person's columns.
  for (L para : KolumnyOsoby()) KopiujWezel(KolumnaOsoby(Wezel(j, para), p), Kolumna(Wezel(t, para), 1), dokument);

  // 19: the contributions of both columns; into separate returns the
  // spouse's return has the spouse first.
  {
    TFormNode* zj = Wezel(j, kDodatkowyZwrotMalzonkow);
    TFormNode* zt = Wezel(t, kDodatkowyZwrotMalzonkow);
    // The swap is done only when a joint set becomes separate returns and the return is the
    // spouse's: 3 - k turns 1 into 2 and 2 into 1. In other cases the columns keep their places.
    const bool zamien = FSourceZestaw->GetRodzajRozliczenia() == rrMalzonkowRazem &&
                        FTargetZestaw->GetRodzajRozliczenia() == rrMalzonkowOsobno && p == kdMal;
    for (int k = 1; k <= 2; ++k) {
      KopiujWezel(Wezel(Kolumna(zj, k), kSkladki), Wezel(Kolumna(zt, zamien ? 3 - k : k), kSkladki), dokument);
    }
  }

  // 20: the person's remaining columns and the organisation.
  if (pPIT36) KopiujWezel(KolumnaOsoby(Wezel(j, kDodatkowyZwrotMalzonkow), p), Kolumna(Wezel(t, kDodatkowyZwrotMalzonkow), 1), dokument);
  for (L para : KolumnyOsobyPoSkladkach()) {
    KopiujWezel(KolumnaOsoby(Wezel(j, para), p), Kolumna(Wezel(t, para), 1), dokument);
  }
  KopiujWezel(Wezel(j, L("PITSkala_OPP")), Wezel(t, L("PITSkala_OPP")), dokument);

  // 21: the kind of additional activity of the paid advances.
  if (pPIT36) {
    TFormNode* z = Wezel(j, kDodatkDzialan);
    // An empty box is not copied, so a value the new return already has is not wiped.
    if (z && !z->GetEmpty()) KopiujWartosc(z, Wezel(t, kDodatkDzialan));
  }

  // 22: what the joint return holds once goes to the taxpayer.
  if (p != kdPod) return;
  for (const TPoleWspolne& pw : PolaWspolne()) {
    if (!(pPIT36 ? pw.PIT36 : pw.PIT37)) continue;
    TPoleFormularza* z = Pole(j, pw.Sciezka);
    TPoleFormularza* c = Pole(t, pw.Sciezka);
    if (!z || !c || z->GetIsResultField()) continue;
    // For a PIT-37 the user's components or the plain amount are merged in and computed components
    // are left to the target; a PIT-36 takes the value as it stands.
    if (!pPIT36 && pw.Sciezka == kDoliczeniaDoPodatku) {
      PolaczDoliczeniaDoPodatku(z, c);
    } else {
      c->SetAsVariant(z->GetAsVariant());
    }
    c->SetCalcLockByUser(z->CalcLockByUser());
  }
}
