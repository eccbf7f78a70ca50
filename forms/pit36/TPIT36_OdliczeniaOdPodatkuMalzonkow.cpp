/*
 * Decides how much of each person's health contributions and PIT/O deductions may lower the tax of
 * the return. All of them draw on one tax in a fixed order: contributions of column 1,
 * contributions of column 2, PIT/O deductions of column 1, then those of column 2, each capped by
 * what the earlier ones leave. The box of contributions paid writes its parent box, and the
 * deductions box reads those capped results through the shared PIT36_ functions. These functions
 * give an empty amount for column 2 while spouse data is not allowed, so figures left there do not
 * reduce the tax. The checks then report amounts entered from outside that should come from PIT/O
 * or exceed the tax.
 */
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuMalzonkow.h"

#include "engine/IKogoDane.h"
#include "engine/TFormulDataList.h"
#include "engine/TPFNumeryczne.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuObliczenia.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace Klasa = Tq2017::Klasa;

using namespace PITSkala;
using namespace Tq2017;

namespace {

TUserMsg Msg(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

// The column of the PIT/O annex that belongs to the person: the PIT/O pair
// of deductions from tax holds one column per person.
TPFKwotowe* RazemOdliczeniaOdPodatkuPITO(TFormNode* pPITO, TKogoDane pKogo, int pKolumna) {
  TFormNode* para = pPITO->FindMember(QStringLiteral("PITO_OdliczeniaOdPodatkuMalzonkow"));
  if (!para) return nullptr;
  TFormNode* kolumna = nullptr;
  // The column is matched by the person it reports, not by its position, so the order of the
  // annex's columns does not matter as long as one of them names the person.
  for (int i = 0; i < para->ChildCount(); ++i) {
    auto* k = dynamic_cast<IKogoDane*>(para->GetChilds(i));
    if (k && k->GetKogoDane() == pKogo) {
      kolumna = para->GetChilds(i);
      break;
    }
  }
  // When no column reports the person, the position decides. Column numbers start at 1 and child
  // indexes at 0, so column 2 takes child 1, and only if the pair has at least two children.
  if (!kolumna && pKolumna <= para->ChildCount()) kolumna = para->GetChilds(pKolumna - 1);
  if (!kolumna) return nullptr;
  // A missing member or one of another type both come out as nullptr here.
  return dynamic_cast<TPFKwotowe*>(kolumna->FindMember(QStringLiteral("PITO_RazemOdliczeniaOdPodatku")));
}

// The column number (1 or 2) of the node's person section.
int NumerKolumny(const TFormNode* pNode) {
  // A node outside any person section counts as column 1; only a section that is not the
  // taxpayer's gives 2.
  const auto* osoba = pNode->GetContextClass<TFormulKogoData>();
  return osoba && !osoba->PodatnikOnForm() ? 2 : 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Reads shared by the deductions and the tax liability.

TPIT36_OdliczeniaOdPodatkuOsoby* PIT36_OdliczeniaOdPodatkuKolumny(TPITSkala* pPIT, int k) {
  if (!pPIT || !pPIT->OdliczeniaOdPodatkuMalzonkow) return nullptr;
  return pPIT->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(k);
}

KwotaPola PIT36_SkladkaZdrowotna(TPITSkala* pPIT, int k) {
  // A null return has to be caught here for column 2, because the permission is asked of the
  // return itself. For column 1 the column lookup deals with null.
  if (k == 2 && (!pPIT || !pPIT->WypelnianiePolMalzonkaDozwolone())) return {};
  TPIT36_OdliczeniaOdPodatkuOsoby* kolumna = PIT36_OdliczeniaOdPodatkuKolumny(pPIT, k);
  return kolumna ? Kwota(kolumna->PIT36PIT37_SkladkaZdrowotna) : KwotaPola{};
}

KwotaPola PIT36_OdliczeniaOdPodatkuPITO(TPITSkala* pPIT, int k) {
  if (k == 2 && (!pPIT || !pPIT->WypelnianiePolMalzonkaDozwolone())) return {};
  TPIT36_OdliczeniaOdPodatkuOsoby* kolumna = PIT36_OdliczeniaOdPodatkuKolumny(pPIT, k);
  return kolumna ? Kwota(kolumna->PIT36PIT37_OdliczeniaOdPodatku) : KwotaPola{};
}

// ---------------------------------------------------------------------------
// Health contributions.

void TPIT36PIT37_ppSkladkaZdrowotna::CalculateStep() {
  // Outside a calculation the ordinary step of the base class applies. During one, this method
  // replaces that step, so it has to call DoCalculate and AfterCalculate itself.
  if (!GlobalSettings()->Calculation()) {
    TKwota2Nieujemna::CalculateStep();
    return;
  }
  // The providers must come first, because DoCalculate reads this box at once and caps the parent
  // from it. In the opposite order the parent would be set from the amount held before the update.
  for (TFormNode* pisarz : ValueProviders().Items()) pisarz->Calculate(true);
  DoCalculate();
  AfterCalculate();
}

void TPIT36PIT37_ppSkladkaZdrowotna::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  // The result goes into the parent box; this box keeps the amount paid. Under a parent of another
  // type nothing is written.
  auto* h = dynamic_cast<TPIT36PIT37_SkladkaZdrowotna*>(Parent());
  if (!pit || !h) return;
  const KwotaPola zaplacone = Kwota(this);
  TPFKwotowe* poleT = PIT36_PolePodatku(pit);
  const Currency t = Wartosc(PIT36_Podatek(pit));

  if (NumerKolumny(this) == 1) {
    // Nothing paid empties the parent, which is not the same as a contribution of 0.
    if (!zaplacone) {
      h->SetEmpty(true);
    } else if (t < *zaplacone) {
      // With a tax of 500 and 700 paid, the parent gets 500 and an info message names the tax box,
      // while this box still shows 700. If both are equal, the amount passes unchanged and without
      // a message.
      h->SetValue(t);
      h->AddInfo(Msg("Skorygowano kwotę składek na ubezpieczenie zdrowotne podatnika do wysokości podatku z poz. %s."),
                 {poleT ? poleT->NumerPola() : QString()});
    } else {
      h->SetValue(*zaplacone);
    }
    return;
  }
  // The spouse's column counts only under the joint method; otherwise its
  // boxes keep what they hold and get the spouse-data message instead.
  if (!pit->WypelnianiePolMalzonkaDozwolone()) return;
  if (!zaplacone) {
    h->SetEmpty(true);
    return;
  }
  // Needed only for the box number quoted in the message; the amount itself is read on the next
  // line.
  TPIT36_OdliczeniaOdPodatkuOsoby* kolumna1 = PIT36_OdliczeniaOdPodatkuKolumny(pit, 1);
  // The second column gets what the first one left, so the first must already be capped. With a
  // tax of 500 and 300 used in column 1, 200 remains: 250 paid is cut to 200, and 150 paid is
  // taken whole. If column 1 used the whole tax, column 2 gets 0.
  const Currency pozostalo = t - Wartosc(PIT36_SkladkaZdrowotna(pit, 1));
  if (pozostalo >= *zaplacone) {
    h->SetValue(*zaplacone);
  } else {
    h->SetValue(pozostalo);
    h->AddInfo(Msg("Skorygowano kwotę składek na ubezpieczenie zdrowotne małżonka do wysokości podatku z poz. %s "
                   "pomniejszonego o kwotę z poz. %s."),
               {poleT ? poleT->NumerPola() : QString(),
                kolumna1 ? kolumna1->PIT36PIT37_SkladkaZdrowotna->NumerPola() : QString()});
  }
}

void TPIT36PIT37_SkladkaZdrowotna::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  // The caption says whose contributions these are, so the wording follows the person of this
  // column.
  const QString p = OsobaDopelniacz(KogoDane() == kdPod);
  KOLTAR_MEMBER(PIT36PIT37_ppSkladkaZdrowotna, TPIT36PIT37_ppSkladkaZdrowotna, this,
                QStringLiteral("Składki na ubezpieczenie zdrowotne ") + p + QStringLiteral("\r\n") +
                    QStringLiteral("Kwota składek na ubezpieczenie zdrowotne ") + p +
                    QStringLiteral(", o które zmniejsza się podatek, nie może przekroczyć 7,75% podstawy "
                                   "wymiaru tych składek."),
                true);
}

void TPIT36PIT37_ZagraniczneSkladkaZdrowotna::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  // Without a person section the caption falls back to the taxpayer's wording, in line with
  // NumerKolumny.
  const auto* osoba = GetContextClass<TFormulKogoData>();
  KOLTAR_MEMBER(PIT36PIT37_ppZagraniczneSkladkaZdrowotna, TPIT36PIT37_ppZagraniczneSkladkaZdrowotna, this,
                QStringLiteral("w tym zagraniczne ") + OsobaDopelniacz(!osoba || osoba->PodatnikOnForm()) +
                    QStringLiteral(", o których mowa w art. 27b ust. 1 pkt 2 ustawy"),
                true);
}

// ---------------------------------------------------------------------------
// Deductions from tax carried over from PIT/O.

void TPIT36PIT37_OdliczeniaOdPodatku::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit) return;
  const int k = NumerKolumny(this);
  // The spouse's column is carried over only under the joint method.
  if (k == 2 && !pit->WypelnianiePolMalzonkaDozwolone()) return;
  TFormulDataList* lista = pit->AnnexList(Klasa::PITO);
  // Having no PIT/O at all clears the box. This differs from the case below, where annexes exist
  // but none is number 1 and the earlier value stays.
  if (!lista || lista->Count() == 0) {
    SetEmpty(true);
    return;
  }
  TFormNode* pito = pit->PierwszyPITONr1();
  if (!pito) return;  // no annex numbered 1: the box keeps its value
  const KwotaPola razem = Kwota(RazemOdliczeniaOdPodatkuPITO(pito, KogoDane(), k));

  // Both persons' contributions come off the tax before any PIT/O deduction, even for column 1, so
  // the contributions of both columns must be settled first.
  KwotaPola pozostalo =
      Roznica(Roznica(PIT36_Podatek(pit), PIT36_SkladkaZdrowotna(pit, 1)), PIT36_SkladkaZdrowotna(pit, 2));
  // Column 2 also gives way to the deductions already granted to column 1. With a tax of 1000 and
  // contributions of 300 and 200, 500 is left; if column 1 deducts 350, column 2 may take at most
  // 150.
  if (k == 2) pozostalo = Roznica(pozostalo, PIT36_OdliczeniaOdPodatkuPITO(pit, 1));
  const Currency reszta = Wartosc(pozostalo);
  // An empty annex total is passed on as empty, and a total that fits is copied in full; neither
  // case gives a message. Only a real cut goes on to the code below.
  if (!razem || reszta >= *razem) {
    UstawKwote(this, razem);
    return;
  }
  SetValue(reszta);
  TPIT36_OdliczeniaOdPodatkuOsoby* k1 = PIT36_OdliczeniaOdPodatkuKolumny(pit, 1);
  TPIT36_OdliczeniaOdPodatkuOsoby* k2 = PIT36_OdliczeniaOdPodatkuKolumny(pit, 2);
  TPFKwotowe* poleT = PIT36_PolePodatku(pit);
  const QString nT = poleT ? poleT->NumerPola() : QString();
  // The two texts differ because the limit does: for column 2 the message must also quote the
  // deductions box of column 1.
  if (k == 1) {
    AddInfo(Msg("Skorygowano kwotę w poz. %s do wysokości kwoty podatku z poz. %s pomniejszonej o kwoty z poz. %s i %s."),
            {NumerPola(), nT, k1->PIT36PIT37_SkladkaZdrowotna->NumerPola(),
             k2->PIT36PIT37_SkladkaZdrowotna->NumerPola()});
  } else {
    AddInfo(Msg("Skorygowano kwotę w poz. %s do wysokości kwoty podatku z poz. %s pomniejszonej o kwoty z poz. %s, %s "
                "i %s."),
            {NumerPola(), nT, k1->PIT36PIT37_SkladkaZdrowotna->NumerPola(),
             k2->PIT36PIT37_SkladkaZdrowotna->NumerPola(), k1->PIT36PIT37_OdliczeniaOdPodatku->NumerPola()});
  }
}

// Checks a deduction entered from outside. It can raise a reminder that the amount is carried over
// from PIT/O, and an error when the deductions exceed the tax left after contributions. Which of
// them apply depends on the column and on the method of taxation.
void TPIT36PIT37_OdliczeniaOdPodatku::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit || LastUpdateBy() != lubExternal || !Wypelniono()) return;
  TPIT36_OdliczeniaOdPodatkuOsoby* k1 = PIT36_OdliczeniaOdPodatkuKolumny(pit, 1);
  TPIT36_OdliczeniaOdPodatkuOsoby* k2 = PIT36_OdliczeniaOdPodatkuKolumny(pit, 2);
  // Both columns are required even when only one is checked, since the messages quote box numbers
  // from each.
  if (!k1 || !k2) return;
  TPFKwotowe* poleT = PIT36_PolePodatku(pit);
  const QString nT = poleT ? poleT->NumerPola() : QString();
  TPIT36PIT37_OdliczeniaOdPodatku* d1 = k1->PIT36PIT37_OdliczeniaOdPodatku;
  TPIT36PIT37_OdliczeniaOdPodatku* d2 = k2->PIT36PIT37_OdliczeniaOdPodatku;
  const QString nH1 = k1->PIT36PIT37_SkladkaZdrowotna->NumerPola();
  const QString nH2 = k2->PIT36PIT37_SkladkaZdrowotna->NumerPola();

  // Unlike in the calculation, the deductions of column 1 are not taken off here, because this
  // balance is compared with the sum of both columns.
  const Currency pozostalo =
      Wartosc(Roznica(Roznica(PIT36_Podatek(pit), PIT36_SkladkaZdrowotna(pit, 1)), PIT36_SkladkaZdrowotna(pit, 2)));
  const Currency suma = Wartosc(Suma(PIT36_OdliczeniaOdPodatkuPITO(pit, 1), PIT36_OdliczeniaOdPodatkuPITO(pit, 2)));
  // The error is attached to the box of column 2 whichever column is being checked. With 500 left
  // and deductions of 350 and 200, the sum of 550 is over by 50, and that excess is the last
  // argument. A sum equal to the balance passes.
  auto sumaOdliczen = [&] {
    if (suma > pozostalo) {
      d2->AddErr(errMid,
                 Msg("Suma odliczeń z poz. %s i %s jest większa od kwoty podatku z poz. %s pomniejszonego o kwotę "
                     "składek z poz. %s i %s o %m! Należy skorygować kwoty odliczeń."),
                 {d1->NumerPola(), d2->NumerPola(), nT, nH1, nH2, suma - pozostalo});
    }
  };
  // Reports in both branches; the annex list only decides whether the user is asked to attach a
  // PIT/O or to fill in the one already attached.
  auto przeniesienie = [&] {
    TFormulDataList* lista = pit->AnnexList(Klasa::PITO);
    if (!lista || lista->Count() == 0) {
      AddErr(errHigh,
             Msg("Nie załączono załącznika(-ów) PIT/O. Do poz. %s zostanie przeniesiona kwota z załącznika PIT/O - "
                 "proszę załączyć PIT/O i wypełnić na nim odpowiednie pozycje."),
             {NumerPola()});
    } else {
      AddErr(errHigh,
             Msg("Do poz. %s zostanie przeniesiona kwota odliczeń z załącznika PIT/O. Proszę wypełnić odpowiednie "
                 "pozycje w załączniku(-ach) PIT/O."),
             {NumerPola()});
    }
  };

  // An empty taxation method counts as the individual one.
  const bool osobno = pit->OpodatkowanieIndywidualne() || pit->OsobaSamotnieWychowujaca();
  // Column 1 gets the reminder under every method. For a person taxed alone or a single parent its
  // own amount is then held against the balance, otherwise the sum of both columns is.
  if (NumerKolumny(this) == 1) {
    przeniesienie();
    if (osobno) {
      const Currency d = Wartosc(Kwota(d1));
      if (d > pozostalo) {
        AddErr(errMid,
               Msg("Kwota odliczeń podatnika z poz. %s jest większa od kwoty podatku z poz. %s pomniejszonego o kwotę "
                   "składek z poz. %s i %s o %m! Należy skorygować kwotę odliczeń podatnika."),
               {NumerPola(), nT, nH1, nH2, d - pozostalo});
      }
    } else {
      sumaOdliczen();
    }
    return;
  }
  // For column 2 the two conditions are separate: the sum is tested whenever the method is not one
  // of the single-person ones, while the reminder requires joint taxation.
  if (!osobno) sumaOdliczen();
  if (pit->OpodatkowanieWspolne()) przeniesienie();
}

// ---------------------------------------------------------------------------
// The column and the pair.

void TPIT36_OdliczeniaOdPodatkuOsoby::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_SkladkaZdrowotna, TPIT36PIT37_SkladkaZdrowotna, this,
                QStringLiteral("Składki na ubezpieczenie zdrowotne"), true);
  KOLTAR_MEMBER(PIT36PIT37_ZagraniczneSkladkaZdrowotna, TPIT36PIT37_ZagraniczneSkladkaZdrowotna, this,
                QStringLiteral("w tym zagraniczne, o których mowa w art. 27b ust. 1 pkt 2 ustawy"), true);
  KOLTAR_MEMBER(PIT36PIT37_OdliczeniaOdPodatku, TPIT36PIT37_OdliczeniaOdPodatku, this,
                QStringLiteral("Odliczenia od podatku - wykazane w części: odliczenia od podatku załącznika PIT/O"),
                true);
}

void TPIT36_OdliczeniaOdPodatkuMalzonkow::UstawPodpisySkladekZagranicznych() {
  static const char* const kPoczatek[2] = {
      "w tym zagraniczne podatnika, o których mowa w art. 27b ust. 1 pkt 2 ustawy - w wysokości nieprzekraczającej "
      "kwoty z poz. ",
      "w tym zagraniczne małżonka, o których mowa w art. 27b ust. 1 pkt 2 ustawy - w wysokości nieprzekraczającej "
      "kwoty z poz. "};
  for (int k = 1; k <= 2; ++k) {
    // Replaces the general caption given when the column was built. The table counts from 0 and
    // the columns from 1, hence k - 1.
    TPIT36_OdliczeniaOdPodatkuOsoby* kolumna = GetOdliczeniaOdPodatku(k);
    kolumna->PIT36PIT37_ZagraniczneSkladkaZdrowotna->SetCaption(QString::fromUtf8(kPoczatek[k - 1]) +
                                                                kolumna->PIT36PIT37_SkladkaZdrowotna->NumerPola());
  }
}

void TPIT36_OdliczeniaOdPodatkuMalzonkow::InitializeChilds() {
  TParaMalzonkow::InitializeChilds();
  // Has to follow the base call, because the loop uses both columns and their boxes directly.
  UstawPodpisySkladekZagranicznych();
}

void TPIT36_OdliczeniaOdPodatkuMalzonkow::DoCheck() {
  TParaMalzonkow::DoCheck();
  KomunikatyDanychMalzonka();
}
