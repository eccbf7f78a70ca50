// The rules of the deductions from tax on PIT/O: the common maximum (the tax
// or lump sum less the health contributions), rows 1, 2, 4 and 5 of both
// columns settled against it in one fixed order, the column totals, the
// method of the art. 27g relief kept in step with its two copies, and the
// checks of the relief against PIT-36, PIT/Z and PIT/ZG. Only annex 1
// computes; every rule runs once the annex's gate admits its field.

#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TObliczeniePodatkuMalzonkow.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuMalzonkow.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "forms/pito/TPITO_Pomocnicze.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Kwoty.h"

#include <QStringList>

#include <array>

using namespace Tq2017;

namespace UPITO {

using namespace Pomocnicze;

namespace {

// The eight cells in the order they are settled: row 1 of both columns,
// then rows 2, 4 and 5.
std::array<TWierszOdPodatku*, 8> Komorki(TPITO* pito) {
  // The position in this array decides priority: a cell may use only what the cells before it have
  // left of the maximum, so reordering the entries changes the amounts. PITO_UlgaNaDzieci is not
  // listed, so it neither uses up the maximum nor is cut by it here, although it does enter the
  // column total.
  TOdliczeniaOdPodatku* c1 = pito->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(1);
  TOdliczeniaOdPodatku* c2 = pito->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(2);
  return {c1->PITO_UlgaZaWyszkolenieUczniow, c2->PITO_UlgaZaWyszkolenieUczniow, c1->PITO_SkladkiZUSAktywiz,
          c2->PITO_SkladkiZUSAktywiz,        c1->PITO_UlgaArt27g,              c2->PITO_UlgaArt27g,
          c1->PITO_InneUlgiOdPodatku,        c2->PITO_InneUlgiOdPodatku};
}

// The tax text of the messages, by the main return.
QString TekstPodatku(TPITO* pito) {
  if (pito->AneksPIT28()) {
    return QStringLiteral("rycza\u0142tu po odj\u0119ciu sk\u0142adek na ubezpieczenie zdrowotne wykazanych w zeznaniu "
                          "PIT-28");
  }
  // If no main return is found, the text falls back to PIT-36.
  TPITSkala* pit = pito->ZeznanieAneksu();
  return QStringLiteral("podatku po odj\u0119ciu sk\u0142adek na ubezpieczenie zdrowotne wykazanych w zeznaniu ") +
         (pit && pit->JestPIT37() ? QStringLiteral("PIT-37") : QStringLiteral("PIT-36"));
}

// Boxes joined by ", " with " i " before the last.
QString Lista(const QStringList& pNumery) {
  // The early return also keeps last() from being called on an empty list. Three boxes 31, 32 and
  // 33 give "31, 32 i 33".
  if (pNumery.size() <= 1) return pNumery.join(QString());
  return pNumery.mid(0, pNumery.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" i ") + pNumery.last();
}

// Indexed by NrWiersza(), so the texts must stay in the order of rows 1, 2, 4, 5. The placeholders
// are filled in order from the list passed in TWierszOdPodatku::Oblicz: the word for the person,
// the entered amount, the tax text.
const char16_t* const kPierwsze[4] = {
    u"Skorygowano kwot\u0119 odliczenia %s z tytu\u0142u ulgi za wyszkolenie uczni\u00f3w (tj. kwot\u0119 %m) do "
    u"wysoko\u015bci %s.",
    u"Skorygowano kwot\u0119 odliczenia %s z tytu\u0142u sk\u0142adek na ubezpieczenia spo\u0142eczne op\u0142aconych "
    u"przez osob\u0119 prowadz\u0105c\u0105 gospodarstwo domowe (tj. kwot\u0119 %m) do wysoko\u015bci %s.",
    u"Skorygowano kwot\u0119 odliczenia %s z tytu\u0142u ulgi, o kt\u00f3rej mowa w art. 27g ustawy (tj. kwot\u0119 %m) "
    u"do wysoko\u015bci %s.",
    u"Skorygowano kwot\u0119 odliczenia %s z tytu\u0142u innych ulg odliczanych od podatku (tj. kwot\u0119 %m) do "
    u"wysoko\u015bci %s.",
};
// Same index order as kPierwsze, with one more %s at the end for the boxes of the cells settled
// earlier.
const char16_t* const kDrugie[4] = {
    u"Skorygowano kwot\u0119 odliczenia %s z tytu\u0142u ulgi za wyszkolenie uczni\u00f3w (tj. kwot\u0119 %m) do "
    u"wysoko\u015bci %s pomniejszonego o inne odliczenia z poz. %s.",
    u"Skorygowano kwot\u0119 odliczenia %s z tytu\u0142u sk\u0142adek na ubezpieczenia spo\u0142eczne op\u0142aconych "
    u"przez osob\u0119 prowadz\u0105c\u0105 gospodarstwo domowe (tj. kwot\u0119 %m) do wysoko\u015bci %s "
    u"pomniejszonego o odliczenia z poz. %s.",
    u"Skorygowano kwot\u0119 odliczenia %s z tytu\u0142u ulgi, o kt\u00f3rej mowa w art. 27g ustawy (tj. kwot\u0119 %m) "
    u"do wysoko\u015bci %s pomniejszonego o odliczenia z poz. %s.",
    u"Skorygowano kwot\u0119 odliczenia %s z tytu\u0142u innych ulg odliczanych od podatku (tj. kwot\u0119 %m) do "
    u"wysoko\u015bci %s pomniejszonego o inne odliczenia z poz. %s.",
};

// Gives the main return only if it is a PIT-36 whose form kind is set, otherwise null, so callers
// can use the result as the condition for the PIT-36 checks. A null annex is accepted.
TPITSkala* Zeznanie36(TPITO* pito) {
  TPITSkala* pit = pito ? pito->ZeznanieAneksu() : nullptr;
  return pit && pit->JestPIT36() && !pit->BrakRodzajuFormularza() ? pit : nullptr;
}

bool MaPITZ(TPITSkala* pit, TKogoDane k) {
  TFormulDataList* l = pit->AnnexListOfPerson(Klasa::PITZ, k);
  return l && l->Count() > 0;
}

}  // namespace

// --- the maximum ----------------------------------------------------------------------------

void TPITO_MaxKwOdliczeniaOdPodatku::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // The gate's list of a PIT-28 leaves the maximum out, which would cut every
  // relief of the lump-sum return to 0.00: annex 1 of a PIT-28 computes it too.
  if (BramkaPola()) {
    Oblicz();
  } else if (TPITO* pito = Aneks(this); pito && pito->AneksPIT28()) {
    Oblicz();
  }
}

// Leaves the field as it was on a later annex or when the main return cannot be found; it does not
// reset the amount.
void TPITO_MaxKwOdliczeniaOdPodatku::Oblicz() {
  TPITO* pito = Aneks(this);
  if (!pito || pito->NrZalacznikaPITO() != 1) return;
  if (pito->AneksPIT28()) {
    TFormularz* pit28 = pito->FindContextMainForm();
    if (!pit28) return;
    // The lump-sum return is reached only as a general TFormularz, so its two amounts are looked
    // up by field name; renaming those fields there would break this calculation. Tax of 1000.00
    // with contributions of 300.00 gives a maximum of 700.00.
    UstawKwote(this, Roznica(Kwota(PITSkala::ZnajdzPoleTypu<TPFKwotowe>(
                                 pit28, QStringLiteral("PIT28_RyczaltOdPrzychodowEwidencjonowanych"))),
                             Kwota(PITSkala::ZnajdzPoleTypu<TPFKwotowe>(pit28, QStringLiteral("PIT28_SkladkaZdrowotna")))));
    return;
  }
  TPITSkala* pit = pito->ZeznanieAneksu();
  if (!pit) return;
  KwotaPola m = Kwota(pit->ObliczeniePodatku->PIT36PIT37_Podatek);
  m = Roznica(m, Kwota(pit->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(1)->PIT36PIT37_SkladkaZdrowotna));
  // One maximum serves both columns, so the second person's contributions also reduce it, except
  // when the return is individual or of a single parent. Tax of 5000.00 with contributions of
  // 1200.00 and 800.00 leaves 3000.00.
  if (!pit->OpodatkowanieIndywidualne() && !pit->OsobaSamotnieWychowujaca()) {
    m = Roznica(m, Kwota(pit->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(2)->PIT36PIT37_SkladkaZdrowotna));
  }
  UstawKwote(this, m);
}

// --- rows 1, 2, 4 and 5 -----------------------------------------------------------------------

void TWierszOdPodatku::Oblicz() {
  // Each cell settles only itself: it takes its entry, subtracts what the earlier cells hold from
  // the common maximum and keeps the smaller of the entry and the rest. With a maximum of 1000.00
  // and 600.00 already used, an entry of 500.00 is cut to 400.00, and the next cell with an entry
  // gets 0.00.
  TPITO* pito = Aneks(this);
  TPFKwotowe* wpis = PoleWpisu();
  if (!pito || !wpis) return;
  if (pito->NrZalacznikaPITO() != 1) {
    // Later annexes carry no amounts (row 4 as its sister rows).
    UstawKwote(this, std::nullopt);
    return;
  }
  const KwotaPola e = Kwota(wpis);
  // No entry leaves the cell empty instead of 0.00; TPITO_InneUlgiOdPodatku_opis::DoCheck relies
  // on this difference.
  if (!e) {
    UstawKwote(this, std::nullopt);
    return;
  }
  const std::array<TWierszOdPodatku*, 8> komorki = Komorki(pito);
  Currency p;
  QStringList przed;
  // Sums the settled amounts of the earlier cells, not their entries, so those cells must be up to
  // date before this one is calculated. Stopping at this cell keeps its own old result out of the
  // sum.
  for (TWierszOdPodatku* k : komorki) {
    if (k == this) break;
    p += Wartosc(Kwota(k));
    przed << k->NumerPola();
  }
  const Currency max = Wartosc(Kwota(pito->PITO_OdliczeniaOdPodatku->PITO_MaxKwOdliczeniaOdPodatku));
  const Currency pozostalo = max - p;
  // An entry exactly equal to the rest is accepted whole and gives no message.
  if (*e <= pozostalo) {
    UstawKwote(this, e);
    return;
  }
  // The rest falls below zero when the earlier cells hold more than the maximum, for example
  // 300.00 less 500.00; the cell then gets 0.00, not a negative deduction.
  UstawKwote(this, pozostalo < Currency() ? Currency() : pozostalo);
  // The cut amount is written in every pass, but the user is told about it only in the check pass.
  if (!InCheckPass()) return;
  auto* kolumna = GetContextClass<TOdliczeniaOdPodatku>();
  const int nr = NrWiersza();
  // The longer text is used only if earlier cells took something. The sum can be above zero only
  // after the loop has passed at least one cell, so the list of boxes is then never empty.
  if (p > Currency()) {
    Komunikat(wpis, errInfo, QString::fromUtf16(kDrugie[nr]), {SlowoOsoby(kolumna), *e, TekstPodatku(pito), Lista(przed)});
  } else {
    Komunikat(wpis, errInfo, QString::fromUtf16(kPierwsze[nr]), {SlowoOsoby(kolumna), *e, TekstPodatku(pito)});
  }
}

void TPITO_RazemOdliczeniaOdPodatku::Oblicz() {
  auto* k = GetContextClass<TOdliczeniaOdPodatku>();
  if (!k) return;
  // Adds the settled cells, not the entries, so the total already reflects the cuts.
  // PITO_UlgaNaDzieci joins the sum here without having been settled against the maximum.
  UstawKwote(this, Suma({Kwota(k->PITO_UlgaZaWyszkolenieUczniow), Kwota(k->PITO_SkladkiZUSAktywiz),
                         Kwota(k->PITO_UlgaNaDzieci), Kwota(k->PITO_UlgaArt27g), Kwota(k->PITO_InneUlgiOdPodatku)}));
}

// --- the art. 27g method ----------------------------------------------------------------------

TPITO_ppSposobObliczeniaUlgaArt27g_pod* TPITO_ppSposobObliczeniaUlgaArt27g::KopiaOsoby(TKogoDane k) const {
  TPITO* pito = Aneks(this);
  // The annex's own person gets the _pod copy; any other person, and also a field without an
  // annex, gets the _mal copy.
  return pito && pito->KogoDane() == k ? PITO_ppSposobObliczeniaUlgaArt27g_pod : PITO_ppSposobObliczeniaUlgaArt27g_mal;
}

void TPITO_ppSposobObliczeniaUlgaArt27g_pod::SetCalcLock(bool Value) {
  TPolePITO::SetCalcLock(Value);
  // The shared field derives from the class of its copies and so inherits this method. It locks
  // only itself, while a copy passes the lock on to its two options as well.
  if (dynamic_cast<TPITO_ppSposobObliczeniaUlgaArt27g*>(this)) return;
  UlgaArt27gObliczanaPrzezProgram->SetCalcLock(Value);
  UlgaArt27gObliczanaSamodzielnie->SetCalcLock(Value);
}

namespace {

// Writes the option (or the empty state) of pSource into pPole when it
// differs.
void Przepisz(TPFEnum* pPole, bool pPuste, std::uint8_t pOpcja) {
  // With pPuste set the option is ignored, so callers pass 0 instead of reading Value() from an
  // empty field.
  if (pPuste) {
    if (!pPole->Empty()) pPole->SetEmpty(true);
  } else if (pPole->Empty() || pPole->Value() != pOpcja) {
    pPole->SetValue(pOpcja);
  }
}

}  // namespace

void TPITO_ppSposobObliczeniaUlgaArt27g::DoCalculate() {
  TPITO_ppSposobObliczeniaUlgaArt27g_pod::DoCalculate();
  TPITO* pito = Aneks(this);
  // Copying between the fields happens only in the value pass of annex 1, so the check pass sees
  // the choices as they stand and can report a mismatch.
  if (!InValuePass() || !pito || pito->NrZalacznikaPITO() != 1) return;
  TPFEnum* pod = PITO_ppSposobObliczeniaUlgaArt27g_pod;
  TPFEnum* mal = PITO_ppSposobObliczeniaUlgaArt27g_mal;
  TPITSkala* pit = pito->ZeznanieAneksu();
  if (pit && pit->OpodatkowanieWspolne()) {
    // Picks the field whose choice wins in a joint return: the shared field if it was edited,
    // otherwise _pod, and _mal only if it was edited and _pod is not locked.
    TPFEnum* zrodlo = Edytowany(this) ? this : (Zablokowany(pod) || !Edytowany(mal)) ? pod : mal;
    // The choice is read before anything is written, because the source may be the shared field
    // itself, which is overwritten from _pod before _mal gets its value.
    const bool puste = zrodlo->Empty();
    const std::uint8_t v = puste ? 0 : zrodlo->Value();
    if (!Zablokowany(pod)) Przepisz(pod, puste, v);
    // The shared field follows _pod, not the source, so a locked _pod still prevails over an edit
    // of the shared field.
    if (!Zablokowany(this)) Przepisz(this, pod->Empty(), pod->Empty() ? 0 : pod->Value());
    if (!Zablokowany(mal)) Przepisz(mal, puste, v);
  } else {
    // Outside joint taxation _mal takes no part: it is neither read as a source nor written.
    TPFEnum* zrodlo = Edytowany(this) ? static_cast<TPFEnum*>(this) : pod;
    const bool puste = zrodlo->Empty();
    const std::uint8_t v = puste ? 0 : zrodlo->Value();
    // Clearing is held back only by a field's own CalcLock, whereas copying a choice below asks
    // Zablokowany.
    if (puste) {
      if (!CalcLock() && !Empty()) SetEmpty(true);
      if (!pod->CalcLock() && !pod->Empty()) pod->SetEmpty(true);
    } else {
      // An edited _pod keeps its own choice even if the shared field was edited too; the next line
      // then brings the shared field into line with it.
      if (!Zablokowany(pod) && !Edytowany(pod)) Przepisz(pod, false, v);
      if (!Zablokowany(this)) Przepisz(this, pod->Empty(), pod->Empty() ? 0 : pod->Value());
    }
  }
  // These fields hold the user's choice even when the code above has just filled them, so the
  // result mark is taken off all three, including a _mal that was not written.
  for (TPFEnum* f : {static_cast<TPFEnum*>(this), pod, mal}) {
    if (f->IsResultField()) f->SetIsResultField(false);
  }
}

void TPITO_ppSposobObliczeniaUlgaArt27g::DoCheck() {
  TPITO_ppSposobObliczeniaUlgaArt27g_pod::DoCheck();
  TPITO* pito = Aneks(this);
  if (!pito || !pito->ZeznanieAneksu() || Rodzaj(this) != rroMalzonkowRazem) return;
  TPFEnum* pod = PITO_ppSposobObliczeniaUlgaArt27g_pod;
  TPFEnum* mal = PITO_ppSposobObliczeniaUlgaArt27g_mal;
  // The copies differ if only one is empty or if both are filled with different options. Value()
  // is compared only when neither is empty.
  const bool rozne = pod->Empty() != mal->Empty() || (!pod->Empty() && pod->Value() != mal->Value());
  if (!rozne) return;
  Komunikat(pod, errHigh,
            QStringLiteral("Wyb\u00f3r w poz. %s nie jest zgodny z wyborem w poz. %s - popraw wprowadzone dane. Program "
                           "do oblicze\u0144 przyjmuje, \u017ce w tych dw\u00f3ch pozycjach wybrano to samo "
                           "(uwzgl\u0119dnia wyb\u00f3r z poz. %s)."),
            {mal->NumerPola(), pod->NumerPola(), pod->NumerPola()});
}

void TPITO_ppSposobObliczeniaUlgaArt27g_pod::DoCheck() {
  TPolePITO::DoCheck();
  auto* wspolne = dynamic_cast<TPITO_ppSposobObliczeniaUlgaArt27g*>(Parent());
  TPITO* pito = Aneks(this);
  // The shared field reaches this method through its own DoCheck, but only a field whose parent is
  // the shared field goes on.
  if (!wspolne || !pito || !BramkaPola() || pito->NrZalacznikaPITO() != 1) return;
  if (!Wybrano(UlgaArt27gObliczanaPrzezProgram)) return;
  TPITSkala* pit = pito->ZeznanieAneksu();
  if (!pit) return;
  if (TPITSkala* pit36 = Zeznanie36(pito)) {
    TObliczeniePodatkuOsoby* k1 = pit36->ObliczeniePodatkuMalzonkow->Kolumna(1);
    TObliczeniePodatkuOsoby* k2 = pit36->ObliczeniePodatkuMalzonkow->Kolumna(2);
    TPIT36_ppDochodyOsiagnieteZaGranica* d1 = k1->PIT36_DochodyOsiagnieteZaGranica->PIT36_ppDochodyOsiagnieteZaGranica;
    TPIT36_ppDochodyOsiagnieteZaGranica* d2 = k2->PIT36_DochodyOsiagnieteZaGranica->PIT36_ppDochodyOsiagnieteZaGranica;
    TPIT36_pp1aPodatekZaplaconyZaGranica* p1 = k1->PIT36_PodatekZaplaconyZaGranica->PIT36_pp1aPodatekZaplaconyZaGranica;
    TPIT36_pp1aPodatekZaplaconyZaGranica* p2 = k2->PIT36_PodatekZaplaconyZaGranica->PIT36_pp1aPodatekZaplaconyZaGranica;
    // One self-calculated amount in either column is enough, whichever person's copy is being
    // checked, and it gives a single message naming all four boxes.
    if (Wybrano(d1->DochodyOsiagnieteZaGranicaSamodzielnie) || Wybrano(d2->DochodyOsiagnieteZaGranicaSamodzielnie) ||
        Wybrano(p1->DochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie) ||
        Wybrano(p2->DochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie)) {
      Komunikat(this, errLow,
                QStringLiteral("Na PIT-36 w poz. %s - %s i/lub %s - %s wybrano \"Kwota b\u0119dzie obliczona "
                               "samodzielnie\" - w takiej sytuacji na PIT/O w poz. %s tak\u017ce nale\u017cy wybra\u0107 "
                               "\"Kwota b\u0119dzie obliczona samodzielnie\"."),
                {d1->NumerPola(), d2->NumerPola(), p1->NumerPola(), p2->NumerPola(), NumerPola()});
    }
  }
  // The PIT/ZG of the copy's column.
  const int kolumna = this == wspolne->PITO_ppSposobObliczeniaUlgaArt27g_pod ? 1 : 2;
  // The person comes from the main return's column, so each copy looks only at the PIT/ZG annexes
  // of its own person. This part lies outside the PIT-36 block and so also runs for other returns
  // that ZeznanieAneksu() gives.
  const TKogoDane kto = pit->OdliczeniaOdPodatkuMalzonkow->Kolumna(kolumna)->GetKogoDane();
  TFormulDataList* zg = pit->AnnexListOfPerson(Klasa::PITZG, kto);
  if (!zg) return;
  // Each PIT/ZG with a matching country gives its own message, so two such annexes give two. An
  // annex without a text field Panstwo is passed over.
  for (int i = 0; i < zg->Count(); ++i) {
    auto* panstwo = dynamic_cast<TPFTekst*>(zg->GetItem(i)->FindMember(QStringLiteral("Panstwo")));
    if (!panstwo) continue;
    const QString tekst = panstwo->Value();
    if (!PanstwoObjeteOstrzezeniem(tekst)) continue;
    Komunikat(this, errLow, OstrzezenieUlgiArt27g(), {tekst});
  }
}

void TPITO_UlgaArt27g::DoCheck() {
  TWierszOdPodatku::DoCheck();
  TPITO* pito = Aneks(this);
  if (!pito || !BramkaPola() || pito->NrZalacznikaPITO() != 1) return;
  TPITSkala* pit36 = Zeznanie36(pito);
  auto* kolumna = GetContextClass<TOdliczeniaOdPodatku>();
  if (!pit36 || !kolumna) return;
  // The message goes to the method field of this column's person, not to the amount, because the
  // choice of method is what has to change.
  TPITO_ppSposobObliczeniaUlgaArt27g_pod* kopia = pito->PITO_ppSposobObliczeniaUlgaArt27g->KopiaOsoby(kolumna->GetKogoDane());
  if (!Wybrano(kopia->UlgaArt27gObliczanaPrzezProgram) || !MaPITZ(pit36, kolumna->GetKogoDane())) return;
  Komunikat(kopia, errHigh,
            QStringLiteral("Zaznaczono spos\u00f3b obliczania ulgi \"abolicyjnej\" przez program i za\u0142\u0105czono PIT/Z "
                           "%s - w takim przypadku nale\u017cy obliczy\u0107 ulg\u0119 samodzielnie."),
            {SlowoOsoby(kolumna)});
}

void TPITO_ppSkladkSpolecznDotUlgArt27g::DoCheck() {
  TPolePITO::DoCheck();
  TPITO* pito = Aneks(this);
  auto* kolumna = GetContextClass<TOdliczeniaOdPodatku>();
  if (!pito || !kolumna || !BramkaPola() || pito->NrZalacznikaPITO() != 1) return;
  if (TPITSkala* pit = pito->ZeznanieAneksu()) {
    // An entered 0.00 makes the field non-empty and ends this reminder, which is what the message
    // tells the user to do if there were no contributions.
    if (Zeznanie36(pito) && CheckAllErrors() && Empty() &&
        Wybrano(pito->PITO_ppSposobObliczeniaUlgaArt27g->UlgaArt27gObliczanaPrzezProgram)) {
      Komunikat(this, errLow,
                QStringLiteral("Nie podano kwoty sk\u0142adki na ubezpieczenia spo\u0142eczne %s odprowadzonej w "
                               "pa\u0144stwach, do kt\u00f3rych stosuje si\u0119 ulg\u0119 (tzw. \"ulg\u0119 na powr\u00f3t\") a "
                               "zaznaczono, \u017ce ulg\u0119 ma obliczy\u0107 program - je\u015bli kwoty nie by\u0142o lub "
                               "nie chcesz jej odliczy\u0107 przy obliczaniu ulgi, wpisz 0,00."),
                {SlowoOsoby(kolumna)});
    }
    TPIT36PIT37_ppZagranicznaSkladkaZUS* zagr = pit->OdliczeniaOdDochoduStratMalzonkow->DochodyOsoby(kolumna->GetKogoDane())
                                                   ->PIT36PIT37_ZagranicznaSkladkaZUS->PIT36PIT37_ppZagranicznaSkladkaZUS;
    // The amount may not exceed the foreign contributions of the same person in the main return:
    // 1200.00 against 1000.00 is reported, while equal amounts pass. Unlike the reminder above,
    // this does not depend on CheckAllErrors().
    if (!Empty() && Wartosc(Kwota(this)) > Wartosc(Kwota(zagr))) {
      Komunikat(this, errHigh,
                QStringLiteral("Kwota sk\u0142adek na ubezpieczenia spo\u0142eczne %s odprowadzonych w pa\u0144stwach, do "
                               "kt\u00f3rych stosuje si\u0119 ulg\u0119 (tzw. \"ulg\u0119 na powr\u00f3t\") przekracza "
                               "kwot\u0119 z poz. %s w %s."),
                {SlowoOsoby(kolumna), zagr->NumerPola(),
                 QString(pit->JestPIT37() ? QStringLiteral("PIT-37") : QStringLiteral("PIT-36"))});
    }
  } else if (pito->AneksPIT28()) {
    TFormularz* pit28 = pito->FindContextMainForm();
    TPFKwotowe* wtym =
        pit28 ? PITSkala::ZnajdzPoleTypu<TPFKwotowe>(pit28, QStringLiteral("PIT28_ppWtymSkladki")) : nullptr;
    // The same limit for a PIT-28, taken from a field found by name; if that field is not found,
    // the comparison is skipped.
    if (wtym && !Empty() && Wartosc(Kwota(wtym)) < Wartosc(Kwota(this))) {
      Komunikat(this, errHigh,
                QStringLiteral("Kwota sk\u0142adek na ubezpieczenia spo\u0142eczne odprowadzonych w pa\u0144stwach, do "
                               "kt\u00f3rych stosuje si\u0119 ulg\u0119 (tzw. \"ulg\u0119 na powr\u00f3t\") przekracza "
                               "kwot\u0119 z poz. %s w PIT-28."),
                {wtym->NumerPola()});
    }
  }
}

void TPITO_InneUlgiOdPodatku_opis::DoCheck() {
  TPolePITO::DoCheck();
  TPITO* pito = Aneks(this);
  if (!pito || !BramkaPola() || pito->NrZalacznikaPITO() != 1 || !CheckAllErrors()) return;
  TOdliczeniaOdPodatku* c1 = pito->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(1);
  TOdliczeniaOdPodatku* c2 = pito->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(2);
  // These are the entered amounts, used below to see whether a described relief has one; the
  // opposite case looks at the settled cells.
  TPFKwotowe* w1 = c1->PITO_InneUlgiOdPodatku->PITO_pp1InneUlgiOdPodatku;
  TPFKwotowe* w2 = c2->PITO_InneUlgiOdPodatku->PITO_pp1InneUlgiOdPodatku;
  if (Empty()) {
    // On annex 1 a cell is emptied only when it has no entry, so a relief cut by the maximum still
    // needs its description.
    if (!c1->PITO_InneUlgiOdPodatku->Empty() || !c2->PITO_InneUlgiOdPodatku->Empty()) {
      Komunikat(this, errMid, QStringLiteral("Nie podano rodzaju ulgi."));
    }
    return;
  }
  if (pito->OpodatkowanieWspolne()) {
    // One description serves both columns, so in a joint return an amount in either is enough.
    // Otherwise only column 1 is examined.
    if (w1->Empty() && w2->Empty()) {
      Komunikat(w1, errMid, QStringLiteral("Nie podano kwoty ulgi w poz. %s lub/i %s.\""),
                {w1->NumerPola(), w2->NumerPola()});
    }
  } else if (w1->Empty()) {
    Komunikat(w1, errMid, QStringLiteral("Nie podano kwoty ulgi w poz. %s."), {w1->NumerPola()});
  }
}

}  // namespace UPITO
