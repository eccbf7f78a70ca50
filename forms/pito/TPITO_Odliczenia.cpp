// The rules of the deductions from income on PIT/O: the income cap and the
// 6 % limit, the chain of rows 1 to 11 with the limits of rows 8 and 10, the
// total; the donee blocks summed into the donation rows; the rehabilitation
// details summed into row 5. Every rule runs once the annex's gate admits its
// field (TPolePITO::Oblicz), which keeps the rows to annex 1 and the spouse's
// column to joint taxation.

#include "engine/CheckCRC.h"
#include "engine/TError.h"
#include "engine/TFormulDataList.h"
#include "engine/TUserMsg.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_RazemDochodyMalzonkow.h"
#include "forms/pit36/TPIT36_DGMalzonkow.h"
#include "forms/pit36/TPIT36_DochodMaloletnichDzieciMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "forms/pito/TPITO.h"
#include "forms/pito/TPITO_Pola.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_LekiMiesiaca.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_TekstyMiesiecy.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <array>

using namespace Tq2017;

namespace UPITO {

namespace {

// The cast gives null when the context form is not a PIT/O, so callers test the result before
// using it.
TPITO* Aneks(const TFormNode* pNode) { return dynamic_cast<TPITO*>(pNode->GetContextForm()); }

TOdliczeniaOdDochodu* Sekcja(const TFormNode* pNode) { return pNode->GetContextClass<TOdliczeniaOdDochodu>(); }

// "podatnika" / "małżonka" by the column (the section's PodatnikOnForm).
QString P(const TFormulKogoData* pSekcja) {
  // A null section falls back to the taxpayer's wording, so a message can still be built without
  // one. The form returned is the genitive, which the message sentences around it need.
  return pSekcja && !pSekcja->PodatnikOnForm() ? QStringLiteral("ma\u0142\u017conka") : QStringLiteral("podatnika");
}

// A null node or one that is not a form field gives an empty string, so a box found by name can be
// passed in without testing it first.
QString Poz(TFormNode* pNode) {
  auto* pole = dynamic_cast<TPoleFormularza*>(pNode);
  return pole ? pole->NumerPola() : QString();
}

// A message of the check pass (the value pass discards messages anyway; the
// texts are built only when they are kept).
void Komunikat(TFormNode* pNa, TErrorWeight pWaga, const QString& pText, std::initializer_list<TFormatArg> pArgs = {}) {
  // This overload tests the pass before it builds anything, but the caller has already evaluated
  // the arguments by then.
  if (!pNa || !pNa->InCheckPass()) return;
  pNa->AddErr(pWaga, TUserMsg{pText, QString()}, pArgs);
}

// This overload does not test the pass itself. InfoDochod and Info6Proc do that before they build
// the BoxMessage they hand in.
void Komunikat(TFormNode* pNa, const std::optional<BoxMessage>& pMsg) {
  if (pMsg && pNa) pNa->AddErr(pMsg->Weight, TUserMsg{pMsg->Text, QString()});
}

// An annex to a tax-scale return counts as PIT-36 unless that return says it is a PIT-37. A PIT36
// or PIT37 result therefore implies that ZeznanieAneksu() is not null, which the row 9 check
// relies on.
MainReturn RodzajZeznania(TPITO* pito) {
  if (!pito) return MainReturn::Other;
  if (TPITSkala* pit = pito->ZeznanieAneksu()) return pit->JestPIT37() ? MainReturn::PIT37 : MainReturn::PIT36;
  return pito->AneksPIT28() ? MainReturn::PIT28 : MainReturn::Other;
}

// A box of the PIT-28 the annex belongs to, by its member name.
TPFKwotowe* PolePIT28(TPITO* pito, const char* pNazwa) {
  // The box is looked up by a string at run time, so the compiler will not notice a renamed
  // member: the names passed in must be kept in step with the PIT-28 class by hand.
  TFormularz* pit28 = pito ? pito->FindContextMainForm() : nullptr;
  return pit28 ? PITSkala::ZnajdzPoleTypu<TPFKwotowe>(pit28, QLatin1String(pNazwa)) : nullptr;
}

KwotaPola KwotaPIT28(TPITO* pito, const char* pNazwa) { return Kwota(PolePIT28(pito, pNazwa)); }

// The rows of the section by number (1 to 11; 7 is the choice, no amount).
std::array<TPFKwotowe*, 12> Wiersze(TOdliczeniaOdDochodu* s) {
  // The index is the row number, so the order here is also the order in which rows use up the
  // income. Slots 0 and 7 are null and each loop over the array must skip them.
  return {nullptr,
          s->PITO_DarowiznaLimitowanaPozytekPubliczny,
          s->PITO_DarowiznaLimitowanaKultReligijny,
          s->PITO_DarowiznaLimitowanaKrwiodawstwo,
          s->PITO_DarowiznaOdrebneUstawy,
          s->PITO_Rehabilitacyjne,
          s->PITO_ZwrotSwiadczen,
          nullptr,
          s->PITO_UlgaInternetowa,
          s->PITO_Technologie,
          s->PITO_WplatyNaIKZE,
          s->PITO_InneUlgiOdDochodu};
}

// S: the values of the rows above row pNr (row 7 is none), and whether one
// of them is not empty.
struct TPowyzej {
  Currency Suma;
  bool Niepuste = false;
};
// Row pNr itself is left out, so row 1 gets an empty sum. The amounts read are the rows' own
// values, already cut to their limits, not what the user entered.
TPowyzej Powyzej(TOdliczeniaOdDochodu* s, int pNr) {
  TPowyzej w;
  const std::array<TPFKwotowe*, 12> wiersze = Wiersze(s);
  for (int i = 1; i < pNr; ++i) {
    if (!wiersze[i]) continue;
    const KwotaPola k = Kwota(wiersze[i]);
    // An empty row is skipped, but a row holding zero still sets Niepuste. That flag does not
    // affect the amount, only the wording of the notice about a cut.
    if (!k) continue;
    w.Suma += *k;
    w.Niepuste = true;
  }
  return w;
}

// The two notices of a cut row.
void InfoDochod(TPITO* pito, TOdliczeniaOdDochodu* s, TPFKwotowe* pWpis, bool pPowyzej) {
  if (!pWpis->InCheckPass()) return;
  Komunikat(pWpis, InfoSkorygowanoDoWysokosciDochodu(pPowyzej, RodzajZeznania(pito), pWpis->NumerPola(),
                                                     s->PodatnikOnForm()));
}

// The notice names the boxes that make up the base of the 6 % limit: the two revenue boxes on a
// PIT-28, otherwise the person's total income and the minors' income. Both numbers stay empty when
// the annex belongs to neither kind of return.
void Info6Proc(TPITO* pito, TOdliczeniaOdDochodu* s, TPFKwotowe* pWpis, bool pPowyzej) {
  if (!pWpis->InCheckPass()) return;
  const MainReturn rodzaj = RodzajZeznania(pito);
  QString a, b;
  if (rodzaj == MainReturn::PIT28) {
    a = Poz(PolePIT28(pito, "PIT28_RazemOgolemPrzychody"));
    b = Poz(PolePIT28(pito, "PIT28_Art17PrzychodyOgolem"));
  } else if (TPITSkala* pit = pito->ZeznanieAneksu()) {
    const TKogoDane k = s->GetKogoDane();
    a = Poz(pit->RazemDochodyMalzonkow->DochodyOsoby(k)->PIT36PIT37_RazemDochod);
    b = Poz(pit->DochodMaloletnichDzieciMalzonkow->DochodyOsoby(k)->PIT36_DochodMaloletnichDzieci);
  }
  Komunikat(pWpis, InfoSkorygowanoDo6ProcentDochodu(pPowyzej, rodzaj, pWpis->NumerPola(), s->PodatnikOnForm(), a, b));
}

// The row of the chain with base M (rows 4 to 6, 8 to 11 and the internet
// and IKZE rows while their limits do not bind).
void LancuchDochodu(TPITO* pito, TOdliczeniaOdDochodu* s, TWierszPITO* pWiersz, TPFKwotowe* pWpis, Currency pE,
                    Currency pM, const TPowyzej& pS) {
  // What is left of the income after the rows above. With M = 1000 and S = 700, 300 is left: an
  // entry of 200 passes whole, while an entry of 500 becomes 300 and gets the notice.
  const Currency a = pM - pS.Suma;
  // A negative remainder gives zero without a notice. A remainder of exactly zero goes on to the
  // tests below, so a positive entry is then cut to zero with the notice.
  if (a < Currency()) {
    UstawKwote(pWiersz, Currency());
  } else if (pE <= a) {
    UstawKwote(pWiersz, pE);
  } else {
    UstawKwote(pWiersz, a);
    InfoDochod(pito, s, pWpis, pS.Niepuste);
  }
}

QString TekstLimitu(TLimitPodatkowy pLimit) { return LimitPodatkowyJakoTekst(pLimit, RokPodatkowy); }

// Fields outside a deductions section, such as those in the donee blocks, have no section to ask,
// so the person is then taken from the node's context.
TKogoDane KogoSekcji(const TFormNode* pNode) {
  TOdliczeniaOdDochodu* s = Sekcja(pNode);
  return s ? s->GetKogoDane() : TFormulKogoData::KogoDaneFromContext(pNode);
}

// Every PIT/O of every tax-scale return and PIT-28 of the set, in order.
template <class F>
void KazdyPITOZestawu(TFormNode* pNode, F&& pF) {
  // Without a set in the context nothing is visited. Items of other classes, returns without a
  // PIT/O list and list entries that are not a PIT/O are skipped, so the callback always gets a
  // valid annex.
  auto* zestaw = pNode->GetContextClass<TZestawFormularzy>();
  if (!zestaw) return;
  for (int i = 0; i < zestaw->Count(); ++i) {
    auto* zeznanie = dynamic_cast<TFormularzKogoData*>(zestaw->GetItem(i));
    if (!zeznanie) continue;
    if (!TZestawFormularzy::IsPITSkala(zeznanie) && zeznanie->ClassName() != Klasa::PIT28) continue;
    TFormulDataList* lista = zeznanie->AnnexList(Klasa::PITO);
    if (!lista) continue;
    for (int j = 0; j < lista->Count(); ++j) {
      if (auto* pito = dynamic_cast<TPITO*>(lista->GetItem(j))) pF(pito);
    }
  }
}

}  // namespace

// --- the income cap and the 6 % limit ----------------------------------------------------------

void TPITO_MaxKwOdliczeniaOdDochodu::Oblicz() {
  // On a tax-scale return the cap is the person's income after the earlier deductions. On a PIT-28
  // it is built from revenue: with totals of 50000 and 10000, losses of 5000 and contributions of
  // 3000 it is 52000. The spouse's column of a PIT-28 annex is left untouched.
  TPITO* pito = Aneks(this);
  TOdliczeniaOdDochodu* s = Sekcja(this);
  if (!pito || !s) return;
  if (TPITSkala* pit = pito->ZeznanieAneksu()) {
    UstawKwote(this, Kwota(pit->OdliczeniaOdDochoduStratMalzonkow->DochodyOsoby(s->GetKogoDane())
                               ->PIT36PIT37_DochodPoOdliczeniach));
  } else if (pito->AneksPIT28() && s->PodatnikOnForm()) {
    const KwotaPola przychody =
        Suma(KwotaPIT28(pito, "PIT28_RazemOgolemPrzychody"), KwotaPIT28(pito, "PIT28_Art17PrzychodyOgolem"));
    const KwotaPola odliczenia =
        Suma(KwotaPIT28(pito, "PIT28_StratyZLatUbieglych"), KwotaPIT28(pito, "PIT28_SkladkiZUS"));
    UstawKwote(this, Roznica(przychody, odliczenia));
  }
}

// The base differs from that of the income cap: it is the total income before deductions, or on a
// PIT-28 the revenue without subtracting losses and contributions. The 6 % limit can therefore be
// larger than the cap when deductions use up most of the income, which is why rows 1 to 3 compare
// the two.
void TPITO_Limit6ProcDarowizn::Oblicz() {
  TPITO* pito = Aneks(this);
  TOdliczeniaOdDochodu* s = Sekcja(this);
  if (!pito || !s) return;
  KwotaPola baza;
  if (TPITSkala* pit = pito->ZeznanieAneksu()) {
    const TKogoDane k = s->GetKogoDane();
    baza = Kwota(pit->RazemDochodyMalzonkow->DochodyOsoby(k)->PIT36PIT37_RazemDochod);
    // The minors' income is a PIT-36 box that keeps its value while the
    // return is a PIT-37: it counts only on a PIT-36.
    if (pit->JestPIT36()) {
      baza = Suma(baza, Kwota(pit->DochodMaloletnichDzieciMalzonkow->DochodyOsoby(k)->PIT36_DochodMaloletnichDzieci));
    }
  } else if (pito->AneksPIT28() && s->PodatnikOnForm()) {
    baza = Suma(KwotaPIT28(pito, "PIT28_RazemOgolemPrzychody"), KwotaPIT28(pito, "PIT28_Art17PrzychodyOgolem"));
  } else {
    return;
  }
  // With no base the limit is left empty rather than set to zero, so the box does not show an
  // amount that was never worked out.
  if (!baza) {
    UstawKwote(this, std::nullopt);
    return;
  }
  // The product is computed in long double and rounded once at the end. A base of 50000 gives a
  // limit of 3000.
  UstawKwote(this, Zaokraglij(0.06L * baza->ToExtended()));
}

// --- the chain -------------------------------------------------------------------------------------

void TWierszPITO::Oblicz() {
  // The row and its entry are two fields: the user's or summed amount is in the entry, and the row
  // receives the part that may be deducted. The entry is never changed here, so the row can be
  // worked out again when the income or a row above changes.
  TPITO* pito = Aneks(this);
  TOdliczeniaOdDochodu* s = Sekcja(this);
  TPFKwotowe* wpis = PoleWpisu();
  const int nr = NrWiersza();
  if (!pito || !s || !wpis || nr < 1) return;
  const KwotaPola e = Kwota(wpis);
  const Currency m = Wartosc(Kwota(s->PITO_MaxKwOdliczeniaOdDochodu));

  if (nr == 8) {
    // Internet: 760 zł a year, nothing when the relief was used in the years
    // before the last one.
    if (!wpis->Wypelniono()) {
      // An empty entry makes the row empty, not zero, so the rows below do not count it as used.
      UstawKwote(this, std::nullopt);
      return;
    }
    TPITO_OkresKorzystZUlgiInternet* okres = s->PITO_OkresKorzystZUlgiInternet;
    // This test comes before the yearly limit and the income cap and ends the calculation, because
    // no amount can be deducted whatever the entry is. The row becomes zero, not empty, and the
    // message explains why.
    if (Zaznaczone(okres->OkresKorzystZUlgiInternetZaLataPoprzRokUbiegly)) {
      UstawKwote(this, Currency());
      Komunikat(this, errInfo,
                QStringLiteral("Odliczenie wydatk\u00f3w poniesionych z tytu\u0142u u\u017cytkowania sieci Internet %s "
                               "nie przys\u0142uguje, poniewa\u017c w poz. %s zaznaczono kwadrat nr 2."),
                {P(s), okres->NumerPola()});
      return;
    }
  } else if (!e) {
    UstawKwote(this, std::nullopt);
    return;
  }
  const Currency E = Wartosc(e);
  const TPowyzej S = Powyzej(s, nr);

  // Rows 1 to 3 share a single 6 % limit, since S holds only the donation rows above. With a limit
  // of 3000, a cap of 40000 and 2000 already in row 1, an entry of 1500 in row 2 is cut to 1000.
  if (nr <= 3) {
    const KwotaPola l6 = Kwota(s->PITO_Limit6ProcDarowizn);
    const Currency L6 = Wartosc(l6);
    // The smaller of the two bounds applies, and the flag also selects the notice. When both are
    // equal the income cap is named as the reason.
    const bool baza6 = L6 < m;
    const Currency a = (baza6 ? L6 : m) - S.Suma;
    if (a < Currency()) {
      UstawKwote(this, Currency());
    } else if (E <= a) {
      UstawKwote(this, E);
    } else {
      UstawKwote(this, a);
      if (baza6) {
        Info6Proc(pito, s, wpis, nr > 1 && S.Niepuste);
      } else {
        InfoDochod(pito, s, wpis, nr > 1 && S.Niepuste);
      }
    }
    // Row 4 is also a donation, but it is not held to the 6 % limit and goes through the plain
    // chain below.
    return;
  }
  if (nr == 8 || nr == 10) {
    const TLimitPodatkowy limit = nr == 8 ? lpLimitRocznyWydatekNaInternet : lpLimitMAXKwotaWplatNaIKZE;
    const Currency L = LimitPodatkowyAsCurrency(limit, RokPodatkowy);
    const Currency a = m - S.Suma;
    // The tighter of the yearly limit and the remaining income decides. With a limit of 760 and
    // 500 of income left, the chain cuts to 500 and reports the income. With 5000 left, an entry
    // of 900 becomes 760 and the limit is reported.
    if (L >= a) {
      LancuchDochodu(pito, s, this, wpis, E, m, S);
    } else if (E <= L) {
      // Here the limit is below the remaining income, so an entry within the limit also fits the
      // income and needs no second test.
      UstawKwote(this, E);
    } else {
      UstawKwote(this, L);
      if (nr == 8) {
        Komunikat(wpis, errInfo,
                  QStringLiteral("Skorygowano kwot\u0119 wydatk\u00f3w poniesionych z tytu\u0142u u\u017cytkowania sieci "
                                 "Internet %s do %s z\u0142."),
                  {P(s), TekstLimitu(limit)});
      } else {
        Komunikat(wpis, errInfo,
                  QStringLiteral("W poz. %s kwot\u0119 wp\u0142at %s na indywidualne konto zabezpieczenia emerytalnego "
                                 "(IKZE) skorygowano do g\u00f3rnego limitu %s z\u0142."),
                  {NumerPola(), P(s), TekstLimitu(limit)});
      }
    }
    return;
  }
  LancuchDochodu(pito, s, this, wpis, E, m, S);

  // The row is already set at this point. These checks only add messages and do not change the
  // amount, and an empty entry has returned before reaching them.
  if (nr == 9 && InCheckPass()) {
    // New technologies: deductible only from business income.
    const MainReturn rodzaj = RodzajZeznania(pito);
    // The value just stored in the row is read back, so the tests below judge the amount after the
    // cut to the income, not the entry.
    const Currency wiersz = Wartosc(Kwota(this));
    if (rodzaj == MainReturn::PIT28) {
      if (s->PodatnikOnForm()) {
        Komunikat(wpis, errMid,
                  QStringLiteral("Poz. %s nie wype\u0142niaj\u0105 podatnicy sk\u0142adaj\u0105cy za\u0142\u0105cznik "
                                 "PIT/O wraz z zeznaniem PIT-28."),
                  {wpis->NumerPola()});
      }
    } else if (rodzaj == MainReturn::PIT37) {
      if (wiersz > Currency()) {
        Komunikat(wpis, errMid,
                  QStringLiteral("Kwot\u0119 wydatk\u00f3w %s na nabycie nowych technologii mo\u017cna odliczy\u0107 "
                                 "tylko od dochod\u00f3w osi\u0105gni\u0119tych z pozarolniczej dzia\u0142alno\u015bci "
                                 "gospodarczej."),
                  {P(s)});
      }
    } else if (rodzaj == MainReturn::PIT36) {
      TPITSkala* pit = pito->ZeznanieAneksu();
      const Currency dg = Wartosc(Kwota(pit->DochodyDG->DochodyOsoby(s->GetKogoDane())->PIT36_DochodDG));
      // The income cap covers all of the person's income, so a row within it can still exceed the
      // business part. With business income of 3000 and a row of 5000 the message appears and the
      // row stays at 5000.
      if (wiersz > dg) {
        Komunikat(this, errMid,
                  QStringLiteral("Kwota w poz. %s przekracza kwot\u0119 dochodu uzyskanego przez %s z pozarolniczej "
                                 "dzia\u0142alno\u015bci gospodarczej (wykazan\u0105 w cz\u0119\u015bci %s na PIT-36)."),
                  {NumerPola(), P(s), QString(s->PodatnikOnForm() ? QStringLiteral("D.1") : QStringLiteral("D.2"))});
      }
    }
  }
}

// The general check runs for each row; the rest concerns row 11 alone and is the counterpart of
// TPITO_InneUlgiOdDochodu_opis::DoCheck, which reports an amount without a kind.
void TWierszPITO::DoCheck() {
  TPolePITO::DoCheck();
  if (NrWiersza() != 11 || !CheckAllErrors()) return;
  // Row 11: a kind of relief given without an amount.
  TPITO* pito = Aneks(this);
  if (!pito || pito->NrZalacznikaPITO() != 1 || !Bramka(this)) return;
  if (pito->PITO_InneUlgiOdDochodu_opis->Empty()) return;
  TOdliczeniaOdDochoduMalzonkow* para = pito->PITO_OdliczeniaOdDochoduMalzonkow;
  TPFKwotowe* wpis1 = para->GetOdliczeniaOdDochodu(1)->PITO_InneUlgiOdDochodu->PITO_pp1InneUlgiOdDochodu;
  TPFKwotowe* wpis2 = para->GetOdliczeniaOdDochodu(2)->PITO_InneUlgiOdDochodu->PITO_pp1InneUlgiOdDochodu;
  // In joint taxation one description serves both columns, so an amount in either of them is
  // enough. The message goes to the first column's entry but names both boxes.
  if (pito->OpodatkowanieWspolne()) {
    if (wpis1->Empty() && wpis2->Empty()) {
      Komunikat(wpis1, errMid, QStringLiteral("Nie podano kwoty ulgi w poz. %s lub/i %s."),
                {wpis1->NumerPola(), wpis2->NumerPola()});
    }
  } else if (wpis1->Empty()) {
    Komunikat(wpis1, errMid, QStringLiteral("Nie podano kwoty ulgi w poz. %s."), {wpis1->NumerPola()});
  }
}

// When the gate is closed only the basic field check runs, without the one TPolePITO adds. The
// check for a missing kind of relief is then skipped too.
void TPITO_InneUlgiOdDochodu_opis::DoCheck() {
  if (!Bramka(this)) {
    TPoleFormularza::DoCheck();
    return;
  }
  TPolePITO::DoCheck();
  TPITO* pito = Aneks(this);
  if (!CheckAllErrors() || !pito || pito->NrZalacznikaPITO() != 1 || !Empty()) return;
  TOdliczeniaOdDochoduMalzonkow* para = pito->PITO_OdliczeniaOdDochoduMalzonkow;
  bool jest = !para->GetOdliczeniaOdDochodu(1)->PITO_InneUlgiOdDochodu->Empty();
  // The second column counts only in joint taxation. Otherwise an amount left there from an
  // earlier choice would demand a description.
  if (!jest && pito->OpodatkowanieWspolne()) jest = !para->GetOdliczeniaOdDochodu(2)->PITO_InneUlgiOdDochodu->Empty();
  if (jest) Komunikat(this, errMid, QStringLiteral("Nie podano rodzaju ulgi."));
}

void TPITO_OkresKorzystZUlgiInternet::DoCheck() {
  if (Bramka(this)) {
    TPolePITO::DoCheck();
  } else {
    TPoleFormularza::DoCheck();
  }
}

// The option asks the gate about its parent choice, not about itself, so that the options and the
// choice are checked or passed over together. With no parent choice or no annex the normal option
// check runs.
void TOpcjaOkresuInternetu::DoCheck() {
  auto* wybor = dynamic_cast<TPITO_OkresKorzystZUlgiInternet*>(Parent());
  TPITO* pito = Aneks(this);
  if (!wybor || !pito || pito->CzyWykonacObliczenia(wybor)) {
    TEnumItem::DoCheck();
  } else {
    TPoleFormularza::DoCheck();
  }
}

void TPITO_RazemOdliczeniaOdDochodu::Oblicz() {
  TOdliczeniaOdDochodu* s = Sekcja(this);
  TPITO* pito = Aneks(this);
  if (!s || !pito) return;
  // Annexes after the first get an empty total, as their rows carry no amounts.
  if (pito->NrZalacznikaPITO() != 1) {
    UstawKwote(this, std::nullopt);
    return;
  }
  // The rows hold amounts already cut to the limits, so their sum needs no limit of its own.
  KwotaPola suma;
  for (TPFKwotowe* w : Wiersze(s)) {
    if (w) suma = Suma(suma, Kwota(w));
  }
  UstawKwote(this, suma);
}

// --- donations -------------------------------------------------------------------------------------

TPFKwotowe* TPITO_KwotaDarowizny::Rodzaj(int r) const {
  // The order of kinds is the order of donation rows 1 to 4, counted from zero. TWpisDarowizny
  // uses the same numbers to pick its part from each donee block, so both must change together.
  switch (r) {
    case 0: return PITO_ppDarowiznaLimitowanaPozytekPublicznyKw;
    case 1: return PITO_ppDarowiznaLimitowanaKultReligijnyKw;
    case 2: return PITO_ppDarowiznaLimitowanaKrwiodawstwoKw;
    case 3: return PITO_ppDarowiznaOdrebneUstawyKw;
    default: return nullptr;
  }
}

// This is the total of one person for one donee block. The donation rows do not read it: they take
// the four parts separately, because each kind belongs to a different row.
void TPITO_KwotaDarowizny::Oblicz() {
  KwotaPola suma;
  for (int r = 0; r < 4; ++r) suma = Suma(suma, Kwota(Rodzaj(r)));
  UstawKwote(this, suma);
}

// A block counts as used as soon as one donee field or one amount of either person is filled in.
// Both columns are examined whatever the way of taxation.
bool TPITO_InformacjaOObdarowanymIDarowiznie::SekcjaJestPusta() {
  for (TFormNode* n : std::initializer_list<TFormNode*>{
           PITO_NazwaObdarowanego, PITO_KrajObdarowanego, PITO_MiejscObdarowanego, PITO_UlicaObdarowanego,
           PITO_NrDomuObdarowanego, PITO_NrLokObdarowanego, PITO_KodPocztObdarowanego, PITO_PocztaObdarowanego}) {
    if (!n->Null()) return false;
  }
  for (int k = 1; k <= 2; ++k) {
    TPITO_KwotaDarowizny* razem = PITO_KwotaDarowiznyMalzonkow->GetKwotaDarowizny(k)->PITO_KwotaDarowizny;
    if (!razem->Null()) return false;
    for (int r = 0; r < 4; ++r) {
      if (!razem->Rodzaj(r)->Null()) return false;
    }
  }
  return true;
}

// This looks for a donee described without any amount. The opposite case, an amount without the
// donee's data, is left to SprawdzPoleObdarowanego.
void TPITO_KwotaDarowizny::DoCheck() {
  TPolePITO::DoCheck();
  if (!CheckAllErrors() || !Bramka(this)) return;
  auto* blok = GetContextClass<TPITO_InformacjaOObdarowanymIDarowiznie>();
  TPITO* pito = Aneks(this);
  if (!blok || !pito) return;
  bool dane = false;
  for (TFormNode* n : std::initializer_list<TFormNode*>{
           blok->PITO_NazwaObdarowanego, blok->PITO_KrajObdarowanego, blok->PITO_MiejscObdarowanego,
           blok->PITO_UlicaObdarowanego, blok->PITO_NrDomuObdarowanego, blok->PITO_NrLokObdarowanego,
           blok->PITO_KodPocztObdarowanego, blok->PITO_PocztaObdarowanego}) {
    dane = dane || !n->Null();
  }
  if (!dane) return;
  TPITO_KwotaDarowiznyMalzonkow* para = blok->PITO_KwotaDarowiznyMalzonkow;
  TPITO_KwotaDarowizny* k1 = para->GetKwotaDarowizny(1)->PITO_KwotaDarowizny;
  TPITO_KwotaDarowizny* k2 = para->GetKwotaDarowizny(2)->PITO_KwotaDarowizny;
  // The message is put on the first kind of the first person, an input field, because the total is
  // itself computed from such parts.
  TFormNode* cel = k1->PITO_ppDarowiznaLimitowanaPozytekPublicznyKw;
  // Comparing the pointers tells which column this total belongs to. On a PIT-28 only the first
  // column may report, as the spouse has no part in that return.
  const bool pierwsza = GetContextClass<TPITO_KwotaDarowiznyOsoby>() == para->GetKwotaDarowizny(1);
  if (pito->AneksPIT28()) {
    if (pierwsza && Empty()) {
      Komunikat(cel, errLow, QStringLiteral("Nie podano kwoty darowizny w odpowiednim podpolu do poz. %s."),
                {k1->NumerPola()});
    }
  } else if (pito->OpodatkowanieWspolne()) {
    if (k1->Empty() && k2->Empty()) {
      Komunikat(cel, errLow, QStringLiteral("Nie podano kwoty darowizny w odpowiednim podpolu do poz. %s i/lub poz. %s."),
                {k1->NumerPola(), k2->NumerPola()});
    }
  } else if (k1->Empty()) {
    Komunikat(cel, errLow, QStringLiteral("Nie podano kwoty darowizny w odpowiednim podpolu do poz. %s."),
              {k1->NumerPola()});
  }
}

// The codes follow the order of the donee fields in SekcjaJestPusta: 0 is the name, 1 the country,
// 2 the town, 4 the house number, 6 the postal code and 7 the post office.
void SprawdzPoleObdarowanego(TPoleFormularza* pPole, int pRodzaj) {
  if (!pPole->CheckAllErrors()) return;
  auto* blok = pPole->GetContextClass<TPITO_InformacjaOObdarowanymIDarowiznie>();
  // An untouched block is not an error. Once anything in it is filled in, the required fields are
  // asked for.
  if (!blok || blok->SekcjaJestPusta()) return;
  const bool puste = pPole->Null();
  const QString kraj = blok->PITO_KrajObdarowanego->Value().trimmed();
  // Spaces around the name and letter case are ignored, so " polska " counts as Poland. An empty
  // country does not, and then neither the code's format nor the post office is checked.
  const bool polska = kraj.compare(QStringLiteral("Polska"), Qt::CaseInsensitive) == 0;
  switch (pRodzaj) {
    case 0:
      if (puste) Komunikat(pPole, errLow, QStringLiteral("Nie podano nazwy pe\u0142nej."));
      break;
    case 1:
      if (puste) Komunikat(pPole, errLow, QStringLiteral("Nie podano kraju."));
      break;
    case 2:
      if (puste) Komunikat(pPole, errLow, QStringLiteral("Nie podano miejscowo\u015bci."));
      break;
    case 4:
      if (puste) Komunikat(pPole, errLow, QStringLiteral("Nie podano numeru domu."));
      break;
    case 6:
      // A missing code is reported for every country, but its format is tested only for Poland,
      // since foreign codes are built differently.
      if (puste) {
        Komunikat(pPole, errLow, QStringLiteral("Nie podano kodu pocztowego."));
      } else if (polska && !CheckKodPocztowyFormat(blok->PITO_KodPocztObdarowanego->Value())) {
        Komunikat(pPole, errLow, QStringLiteral("Wpisano niepoprawny kod pocztowy."));
      }
      break;
    case 7:
      if (polska && puste) Komunikat(pPole, errLow, QStringLiteral("Nie podano poczty."));
      break;
    default:
      break;  // the street and the flat have no check of their own
  }
}

// Donee blocks may continue on further annexes, so the whole list is read, not only this annex.
// With 300 in a block on the first PIT/O and 200 on the second, the entry for that kind is 500.
void TWpisDarowizny::Oblicz() {
  TPITO* pito = Aneks(this);
  TFormulDataList* lista = pito ? pito->Lista() : nullptr;
  if (!lista) return;
  // The person is settled once and used to find the column in each block, so one person's
  // donations do not reach the other's rows.
  const TKogoDane k = KogoSekcji(this);
  KwotaPola suma;
  for (int i = 0; i < lista->Count(); ++i) {
    auto* aneks = dynamic_cast<TPITO*>(lista->GetItem(i));
    if (!aneks) continue;
    for (TPITO_InformacjaOObdarowanymIDarowiznie* blok : aneks->PITO_InformacjaOObdarowanymIDarowiznie) {
      suma = Suma(suma, Kwota(blok->PITO_KwotaDarowiznyMalzonkow->KwotaDarowiznyOsoby(k)->PITO_KwotaDarowizny->Rodzaj(
                            Rodzaj())));
    }
  }
  UstawKwote(this, suma);
}

// The text tells the user that the amount comes from part D. Annexes after the first return null,
// since the summed rows are kept only on the first.
std::unique_ptr<TError> TWpisDarowizny::ValueNotEqualMessage() {
  TPITO* pito = Aneks(this);
  if (!pito || pito->NrZalacznikaPITO() != 1) return nullptr;
  return std::make_unique<TError>(
      errMid,
      TUserMsg{QStringLiteral("Kwota w poz. %s zostanie obliczona na podstawie kwot wpisanych w cz\u0119\u015bci(-ach) "
                              "D. Prosz\u0119 wype\u0142ni\u0107 cz\u0119\u015b\u0107(-ci) D na PIT/O."),
               QString()},
      std::initializer_list<TFormatArg>{NumerPola()});
}

// --- rehabilitation ----------------------------------------------------------------------------------

void ObliczLekiMiesiaca(TPolePITO<TKwota2Nieujemna>* pPole, int pMiesiac) {
  auto* rehab = dynamic_cast<TPITO_pp1Rehabilitacyjne*>(pPole->Parent());
  TPITO* pito = Aneks(pPole);
  // The month must be checked before the array is indexed below. Months count from 1 and the array
  // from 0, so month 3 reads element 2.
  if (!rehab || !pito || !Tq2017::MiesiacWRoku(pMiesiac) || pito->NrZalacznikaPITO() != 1) return;
  // The cut to the monthly limit is done by the shared helper. It gets the expense, the field to
  // fill, the switch that turns off automatic calculation, and the set and person it needs for the
  // check.
  ObliczLekiMiesiacaDoOdliczenia(dynamic_cast<TPFKwotowe*>(rehab->PITO_ppLeki[pMiesiac - 1]), pPole,
                                 rehab->PITO_ppRehabNieObliczajAutomatem,
                                 LimitPodatkowyAsCurrency(lpLimitMiesiecznyWydatekNaLeki, RokPodatkowy),
                                 KogoSekcji(pPole), pPole->GetContextClass<TZestawFormularzy>(), pPole->CheckAllErrors(),
                                 pMiesiac, pito->FindContextMainForm());
}

namespace {

// The two texts take their arguments in opposite order: Skorygowano the person and then the limit,
// Przekroczono the limit and then the person. They also need different grammatical cases of the
// person.
struct TRehabRoczna {
  TLimitPodatkowy Limit;
  const char16_t* Skorygowano;
  const char16_t* Przekroczono;
};

// The position is the kind of expense: 0 the dog, 1 the car, 2 the guide. WydatekRoczny and
// DoOdliczeniaRoczne use the same numbers, so a new or moved entry must be matched in both, and in
// the range test of Oblicz.
const std::array<TRehabRoczna, 3> kRehabRoczne{{
    {lpLimitRocznyUtrzymaniePsaPrzewodnika,
     u"Skorygowano odliczenia rehabilitacyjne %s dotycz\u0105ce psa asystuj\u0105cego do limitu %s z\u0142.",
     u"Odliczenia rehabilitacyjne dotycz\u0105ce psa asystuj\u0105cego przekraczaj\u0105 %s z\u0142 - z "
     u"wprowadzonych danych wynika, \u017ce \u0142\u0105cznie na wszystkich PIT/O %s chce odliczy\u0107 wi\u0119cej "
     u"ni\u017c limit."},
    {lpLimitRocznyWydatekNaSamochodOsobowy,
     u"Skorygowano odliczenia rehabilitacyjne %s dotycz\u0105ce samochodu osobowego do limitu %s z\u0142.",
     u"Odliczenia rehabilitacyjne dotycz\u0105ce samochodu osobowego przekraczaj\u0105 %s z\u0142 - z wprowadzonych "
     u"danych wynika, \u017ce \u0142\u0105cznie na wszystkich PIT/O %s chce odliczy\u0107 wi\u0119cej ni\u017c "
     u"limit."},
    {lpLimitRocznyOplaceniePrzewodnikow,
     u"Skorygowano odliczenia rehabilitacyjne %s dotycz\u0105ce przewodnika do limitu %s z\u0142.",
     u"Odliczenia rehabilitacyjne dotycz\u0105ce przewodnika przekraczaj\u0105 %s z\u0142 - z wprowadzonych danych "
     u"wynika, \u017ce \u0142\u0105cznie na wszystkich PIT/O %s chce odliczy\u0107 wi\u0119cej ni\u017c limit."},
}};

// The default branch stands for kind 2. Other numbers would also end there, so the caller must
// check the range first.
TPFKwotowe* WydatekRoczny(TPITO_pp1Rehabilitacyjne* r, int pRodzaj) {
  switch (pRodzaj) {
    case 0: return r->PITO_PiesAsystujacy;
    case 1: return r->PITO_SamochodOsobowy;
    default: return r->PITO_Przewodnik;
  }
}

TPFKwotowe* DoOdliczeniaRoczne(TPITO_pp1Rehabilitacyjne* r, int pRodzaj) {
  switch (pRodzaj) {
    case 0: return r->PITO_PiesAsystujacyDoOdliczenia;
    case 1: return r->PITO_SamochodOsobowyDoOdliczenia;
    default: return r->PITO_PrzewodnikDoOdliczenia;
  }
}

}  // namespace

void TPITO_RehabRocznaDoOdliczenia::Oblicz() {
  auto* rehab = dynamic_cast<TPITO_pp1Rehabilitacyjne*>(Parent());
  TPITO* pito = Aneks(this);
  const int rodzaj = Rodzaj();
  // The range test protects both the table lookup and the two switches, whose default would take a
  // wrong number for the guide.
  if (!rehab || !pito || rodzaj < 0 || rodzaj > 2) return;
  const TRehabRoczna& r = kRehabRoczne[static_cast<std::size_t>(rodzaj)];
  const Currency limit = LimitPodatkowyAsCurrency(r.Limit, RokPodatkowy);
  TPFKwotowe* wydatek = WydatekRoczny(rehab, rodzaj);
  const TKogoDane kto = KogoSekcji(this);
  // Only the first annex gets an amount. Later ones skip this part but still go on to the check
  // over the whole set.
  if (pito->NrZalacznikaPITO() == 1) {
    const KwotaPola w = Kwota(wydatek);
    if (!w) {
      UstawKwote(this, std::nullopt);
    } else if (*w <= limit) {
      UstawKwote(this, w);
    } else {
      // The deductible amount stops at the limit while the expense field keeps what was entered,
      // and the notice is put on the expense. If the limit were 2000, an expense of 2500 would
      // give 2000, and 1800 would pass unchanged.
      UstawKwote(this, limit);
      Komunikat(wydatek, errInfo, QString::fromUtf16(r.Skorygowano),
                {QString(kto == kdPod ? QStringLiteral("podatnika") : QStringLiteral("ma\u0142\u017conka")),
                 TekstLimitu(r.Limit)});
    }
  }
  // The sum below visits every PIT/O of the set and serves only a message, so the value pass
  // leaves it out.
  if (!InCheckPass()) return;
  // The person's parts of this kind over every PIT/O of the set.
  Currency suma;
  // One person may deduct on several returns, and the limit above works on each alone. If the
  // limit were 2000, then 1500 on a PIT-36 and 1500 on a PIT-28 would both pass there, but
  // together they make 3000 and are reported here.
  KazdyPITOZestawu(this, [&](TPITO* aneks) {
    TPITO_pp1Rehabilitacyjne* inny = aneks->PITO_OdliczeniaOdDochoduMalzonkow->OdliczeniaOdDochoduOsoby(kto)
                                         ->PITO_Rehabilitacyjne->PITO_pp1Rehabilitacyjne;
    // The amounts added are those after the cut, so a single annex cannot cause this message by
    // its expense alone.
    suma += Wartosc(Kwota(DoOdliczeniaRoczne(inny, rodzaj)));
  });
  if (suma > limit) {
    Komunikat(wydatek, errMid, QString::fromUtf16(r.Przekroczono),
              {TekstLimitu(r.Limit),
               QString(kto == kdPod ? QStringLiteral("podatnik") : QStringLiteral("ma\u0142\u017conek"))});
  }
}

// The sum takes the deductible amounts, not the expenses, so the monthly and yearly limits are
// already applied. Only the expenses without a limit enter as given. The income cap comes later,
// in the chain of TWierszPITO.
void TPITO_pp1Rehabilitacyjne::Oblicz() {
  TPITO* pito = Aneks(this);
  if (!pito || pito->NrZalacznikaPITO() != 1) return;
  KwotaPola suma;
  // The medicine fields are held as general form fields, so each is cast to an amount field before
  // it is read.
  for (TPoleFormularza* m : PITO_ppLekiDoOdliczenia) suma = Suma(suma, Kwota(dynamic_cast<TPFKwotowe*>(m)));
  for (TPFKwotowe* p : std::initializer_list<TPFKwotowe*>{PITO_PiesAsystujacyDoOdliczenia,
                                                          PITO_SamochodOsobowyDoOdliczenia, PITO_PrzewodnikDoOdliczenia,
                                                          PITO_OdliczeniaRehabilitacyjneBezLimitu}) {
    suma = Suma(suma, Kwota(p));
  }
  UstawKwote(this, suma);
}

}  // namespace UPITO
