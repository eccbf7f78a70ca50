/*
 * Calculates and checks the PIT-40A/11A form, whose two title boxes decide how the other boxes
 * behave. A box finds its form through its context, reads the boxes it depends on and writes its
 * own amount. TrybPIT40A() is the state they share: when it holds, the base, the differences and
 * the adjusted advance are computed from revenue, refund, tax due and advance; otherwise those
 * boxes are emptied. The adjusted advance reads the two differences, so it is right only once they
 * are calculated.
 */
#include "forms/pit40a11a/TPIT40A11A.h"

#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_Kwoty.h"

using namespace Tq2017;

namespace {

// Decodes the literal as UTF-8, which the Polish letters need, and leaves the second part of the
// message empty.
TUserMsg Msg(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

// The callers treat a null result as "not inside this form" and test for it before they touch
// another box.
TPIT40A11A* Formularz(const TFormNode* pNode) { return pNode->GetContextClass<TPIT40A11A>(); }

const char* const kNiePodanoPrzychodu = "Nie podano kwoty przychodu (dochodu).";
// The text asks for a 0 because the checks look at Empty(): a typed 0 counts as given, a blank box
// does not.
const char* const kNiePodanoZaliczki =
    "Nie podano kwoty zaliczki pobranej i odprowadzonej przez płatnika. Jeśli płatnik nie pobrał i nie odprowadził "
    "zaliczki, wpisz 0.";

// The box's form when it is in PIT-40A mode; otherwise the box, which only
// that mode fills, is emptied and there is nothing to compute.
TPIT40A11A* FormularzWTrybiePIT40A(TPFKwotowe* pPole) {
  // Null has two causes here, no form or the other mode, and the callers stop on both. Only in the
  // second case is the box emptied, so that no amount from PIT-40A mode lingers after the titles
  // change.
  TPIT40A11A* pit = Formularz(pPole);
  if (pit && !pit->TrybPIT40A()) {
    pPole->SetEmpty(true);
    return nullptr;
  }
  return pit;
}

// What a exceeds b by; 0 when it does not or both are empty.
KwotaPola NadwyzkaLubZero(const KwotaPola& a, const KwotaPola& b) { return Nadwyzka(a, b).value_or(Currency()); }

}  // namespace

// --- title switches ----------------------------------------------------------------

void TSkreslenieTytulu::DoCalculate() {
  TPFLogiczne::DoCalculate();
  TPFLogiczne* drugi = Drugi();
  if (!drugi) return;
  // The box that gives way is the one whose partner holds a short lock, so the newer tick wins:
  // with PIT-40A ticked, ticking PIT-11A makes the PIT-40A box clear itself. Each switch changes
  // only its own value. A calculation lock on this box prevents the clearing; both titles then
  // stay struck, and the check of the PIT-40A box reports it.
  if (GetValue() && drugi->ShortLock() && drugi->GetValue() && !CalcLock()) SetValue(false);
  // The value may just have been set by calculation, yet the box remains the user's to tick, so it
  // must not count as a result. The check pass leaves this mark alone.
  if (!InCheckPass()) SetIsResultField(false);
}

// Each switch names the other one as its partner, which lets the shared DoCalculate work in both
// directions.
TPFLogiczne* TSkresleniePIT40A::Drugi() const {
  TPIT40A11A* pit = Formularz(this);
  return pit ? pit->SkresleniePIT11A : nullptr;
}

TPFLogiczne* TSkresleniePIT11A::Drugi() const {
  TPIT40A11A* pit = Formularz(this);
  return pit ? pit->SkresleniePIT40A : nullptr;
}

// Only this switch has the check, so a wrong pair gives one message and not one per box.
void TSkresleniePIT40A::DoCheck() {
  TSkreslenieTytulu::DoCheck();
  TPFLogiczne* pit11a = Drugi();
  if (!pit11a) return;
  if (!GetValue() && !pit11a->GetValue()) {
    AddErr(errLow, Msg("Nie skreślono żadnej możliwości: \"PIT-40A\" lub \"PIT-11A\"."));
  } else if (GetValue() && pit11a->GetValue()) {
    AddErr(errMid, Msg("Skreślono jednocześnie: \"PIT-40A\" i \"PIT-11A\"."));
  }
}

// Ticked for PIT-40A struck alone, the mirror image of TrybPIT40A(). With neither or both titles
// struck, this title and the next one are both unticked.
void TSkreslenieRoczneObliczPodatku::DoCalculate() {
  TPFLogiczne::DoCalculate();
  if (TPIT40A11A* pit = Formularz(this)) {
    SetValue(pit->SkresleniePIT40A->GetValue() && !pit->SkresleniePIT11A->GetValue());
  }
}

void TSkreslenieInforOdOrgRentowego::DoCalculate() {
  TPFLogiczne::DoCalculate();
  if (TPIT40A11A* pit = Formularz(this)) SetValue(pit->TrybPIT40A());
}

// --- boxes 38-41 -------------------------------------------------------------------

void TPrzychodEmerytKraj::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPIT40A11A* pit = Formularz(this);
  // Depends on CheckAllErrors(), unlike the missing advance of the same row, which is reported
  // regardless.
  if (pit && CheckAllErrors() && !pit->ZaliczkaEmerytKraj->Empty() && Empty()) AddErr(errLow, Msg(kNiePodanoPrzychodu));
}

void TZaliczkaEmerytKraj::DoCheck() {
  TKwotaCNieujemna::DoCheck();
  TPIT40A11A* pit = Formularz(this);
  if (pit && !pit->PrzychodEmerytKraj->Empty() && Empty()) AddErr(errLow, Msg(kNiePodanoZaliczki));
}

namespace {

// Benefits typed in PIT-40A mode: the message on box 40, or on box 41 when
// box 40 is empty.
void ZasilkiWTrybiePIT40A(TPIT40A11A* pit, TFormNode* pPole) {
  if (!pit->TrybPIT40A()) return;
  // Both boxes of the row call this with themselves as pPole, and only the chosen one passes the
  // next test, so the row yields one message. Revenue 100 and advance 10 put it on the revenue
  // box, advance 10 alone on the advance box; with both blank the chosen box is empty and nothing
  // is reported.
  TFormNode* cel = pit->PrzychodZasilekPieniezny->Empty() ? static_cast<TFormNode*>(pit->ZaliczkaZasilekPieniezny)
                                                          : pit->PrzychodZasilekPieniezny;
  if (cel != pPole || cel->Empty()) return;
  pPole->AddErr(errMid,
                Msg("Niepotrzebnie podano dane w wierszu \"Zasiłki pieniężne z ubezpieczenia społecznego\" (skreślono "
                    "\"PIT-11A\" w poz. %s - patrz przypisy)."),
                {pit->SkresleniePIT11A->NumerPola()});
}

}  // namespace

void TPrzychodZasilekPieniezny::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPIT40A11A* pit = Formularz(this);
  if (!pit) return;
  // The row may be filled whenever PIT-40A mode is off, which includes neither or both titles
  // struck. In PIT-40A mode this test is skipped, because the helper below objects to the row as a
  // whole.
  if (CheckAllErrors() && !pit->TrybPIT40A() && !pit->ZaliczkaZasilekPieniezny->Empty() && Empty()) {
    AddErr(errLow, Msg(kNiePodanoPrzychodu));
  }
  ZasilkiWTrybiePIT40A(pit, this);
}

void TZaliczkaZasilekPieniezny::DoCheck() {
  TKwotaCNieujemna::DoCheck();
  TPIT40A11A* pit = Formularz(this);
  if (!pit) return;
  // Here the missing advance does depend on CheckAllErrors(), unlike in the pension row.
  if (CheckAllErrors() && !pit->TrybPIT40A() && !pit->PrzychodZasilekPieniezny->Empty() && Empty()) {
    AddErr(errLow, Msg(kNiePodanoZaliczki));
  }
  ZasilkiWTrybiePIT40A(pit, this);
}

// --- boxes 46-50 -------------------------------------------------------------------

void TPodstObliczPodatku::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPIT40A11A* pit = FormularzWTrybiePIT40A(this);
  if (!pit) return;
  // Revenue 30000 less a refund of 500 gives 29500; revenue 300 with a refund of 500 gives 0, not
  // a negative base.
  UstawKwote(this, NadwyzkaLubZero(Kwota(pit->PrzychodEmerytKraj), Kwota(pit->ZwrotPotracenieArt34Ust10Ust10b)));
}

void TPodatekNalezny::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPIT40A11A* pit = Formularz(this);
  if (!pit) return;
  // The user types this box in PIT-40A mode, so its value is kept and only a blank is reported,
  // from the calculation itself instead of a DoCheck. In the other mode it is emptied and marked
  // as a result. That is why it does not use FormularzWTrybiePIT40A(), which would leave the mark
  // unchanged.
  if (pit->TrybPIT40A()) {
    if (!InCheckPass()) SetIsResultField(false);
    if (Empty()) AddErr(errLow, Msg("Nie podano kwoty podatku należnego."));
  } else {
    SetEmpty(true);
    if (!InCheckPass()) SetIsResultField(true);
  }
}

void TRoznicaPodatekNalAZaliczka::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPIT40A11A* pit = FormularzWTrybiePIT40A(this);
  if (!pit) return;
  // Tax 4200 against advance 4000 gives 200 to pay; against 4500 it gives 0, and the next box
  // shows the 300 overpaid.
  UstawKwote(this, NadwyzkaLubZero(Kwota(pit->PodatekNalezny), Kwota(pit->ZaliczkaEmerytKraj)));
}

void TRoznicaZaliczkaAPodatekNal::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPIT40A11A* pit = FormularzWTrybiePIT40A(this);
  if (!pit) return;
  UstawKwote(this, NadwyzkaLubZero(Kwota(pit->ZaliczkaEmerytKraj), Kwota(pit->PodatekNalezny)));
}

void TZaliczkaNaPodatekZNadplZapl::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPIT40A11A* pit = FormularzWTrybiePIT40A(this);
  if (!pit) return;
  const KwotaPola zaliczka = Kwota(pit->ZaliczkaEmerytKraj);
  const KwotaPola doZaplaty = Kwota(pit->RoznicaPodatekNalAZaliczka);
  const KwotaPola nadplata = Kwota(pit->RoznicaZaliczkaAPodatekNal);
  // The differences subtract the same two boxes in opposite directions, so at most one is above 0.
  // Advance 4000 plus 200 to pay is 4200, and advance 4500 less 300 overpaid is 4200 too: the
  // result meets the tax due. With no difference the advance is taken over unchanged.
  if (Wartosc(doZaplaty) > Currency()) {
    UstawKwote(this, Suma(zaliczka, doZaplaty));
  } else if (Wartosc(nadplata) > Currency()) {
    UstawKwote(this, Roznica(zaliczka, nadplata));
  } else {
    UstawKwote(this, zaliczka);
  }
}

// --- the form ----------------------------------------------------------------------

TPIT40A11A::TPIT40A11A(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable,
                       TXmlElement pNode)
    : TFormularzKogoData(AParent, AKogoDane, ACaption, AEnable, pNode) {
  TCalcPodatnik::NowyFormularzPlatnika(AParent, AKogoDane);
}

// Fills the member pointers, which are null at first. The calculations and checks use them without
// a null test, so a box they read must be created here.
void TPIT40A11A::InitializeChilds() {
  TFormularzKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT-40A/11A"));
  SetVersion(QStringLiteral("18"));
  KOLTAR_MEMBER(SkresleniePIT40A, TSkresleniePIT40A, this, QStringLiteral("Skreśl \"PIT-40A\""), true);
  KOLTAR_MEMBER(SkresleniePIT11A, TSkresleniePIT11A, this, QStringLiteral("Skreśl \"PIT-11A\""), true);
  KOLTAR_MEMBER(SkreslenieRoczneObliczPodatku, TSkreslenieRoczneObliczPodatku, this,
                QStringLiteral("Skreśl \"ROCZNE OBLICZENIE PODATKU PRZEZ ORGAN RENTOWY\""), true);
  KOLTAR_MEMBER(SkreslenieInforOdOrgRentowego, TSkreslenieInforOdOrgRentowego, this,
                QStringLiteral("Skreśl: \"INFORMACJA O DOCHODACH UZYSKANYCH OD ORGANU RENTOWEGO\""), true);
  KOLTAR_MEMBER(RokPodatkowy, TRokPodatkowy, this, QStringLiteral("Rok"), true);
  KOLTAR_MEMBER(NazwaOpisPlatnika, TNazwaOpisPlatnika, this,
                QStringLiteral("Dane skrótowe (opis) płatnika (np. nazwa organu rentowego, nazwa skrócona, REGON)"),
                true);
  KOLTAR_MEMBER(DaneIdentOsFiz, TDaneIdentOsFiz, this, QString(), true);
  // The captions of boxes 38-41 join a row text with a column text, so editing one of these
  // strings alters two captions.
  const QString emerytury =
      QStringLiteral("Emerytury - renty oraz inne krajowe świadczenia, o których mowa w art. 34 ust. 7 ustawy - ");
  const QString zasilki = QStringLiteral("Zasiłki pieniężne z ubezpieczenia społecznego - ");
  const QString przychod = QStringLiteral("Przychód (Dochód)");
  const QString zaliczka = QStringLiteral("Zaliczka na podatek pobrana i odprowadzona przez płatnika");
  KOLTAR_MEMBER(PrzychodEmerytKraj, TPrzychodEmerytKraj, this, emerytury + przychod, true);
  KOLTAR_MEMBER(ZaliczkaEmerytKraj, TZaliczkaEmerytKraj, this, emerytury + zaliczka, true);
  KOLTAR_MEMBER(PrzychodZasilekPieniezny, TPrzychodZasilekPieniezny, this, zasilki + przychod, true);
  KOLTAR_MEMBER(ZaliczkaZasilekPieniezny, TZaliczkaZasilekPieniezny, this, zasilki + zaliczka, true);
  KOLTAR_MEMBER(ZwrotPotracenieArt34Ust10Ust10b, TZwrotPotracenieArt34Ust10Ust10b, this,
                QStringLiteral("Kwota dokonanego w roku podatkowym zwrotu (potrącenia), o którym mowa w art. 34 ust. "
                               "10-10b ustawy, nieuwzględniona przy poborze zaliczek przez organ rentowy - odliczenie "
                               "od dochodu"),
                true);
  KOLTAR_MEMBER(SkladkaZdrowotna, uPIT40A11A::TSkladkaZdrowotna, this,
                QStringLiteral("Kwota składki na ubezpieczenie zdrowotne, o której mowa w art. 27b ustawy, tj. do "
                               "wysokości 7,75% podstawy jej wymiaru - odliczenie od podatku"),
                true);
  KOLTAR_MEMBER(ZwrotSkladkaZdrowotna, TZwrotSkladkaZdrowotna, this,
                QStringLiteral("Zwrot uprzednio zapłaconej i odliczonej składki na ubezpieczenie zdrowotne, "
                               "otrzymany bezpośrednio od organu rentowego - doliczenie do podatku"),
                true);
  KOLTAR_MEMBER(PrzychodZwolArt21Ust1Pkt2Pkt75Pkt100, TPrzychodZwolArt21Ust1Pkt2Pkt75Pkt100, this,
                QStringLiteral("Przychód zwolniony od podatku na podstawie art. 21 ust. 1 pkt 2, 75 i 100 ustawy, np. "
                               "renty przyznane na podstawie odrębnych przepisów o zaopatrzeniu inwalidów wojennych i "
                               "wojskowych oraz ich rodzin, renty wypłacane osobom represjonowanym i członkom ich "
                               "rodzin"),
                true);
  KOLTAR_MEMBER(PodstObliczPodatku, TPodstObliczPodatku, this, QStringLiteral("Podstawa obliczenia podatku"), true);
  KOLTAR_MEMBER(PodatekNalezny, TPodatekNalezny, this, QStringLiteral("Podatek należny"), true);
  KOLTAR_MEMBER(RoznicaPodatekNalAZaliczka, TRoznicaPodatekNalAZaliczka, this,
                QStringLiteral("Różnica pomiędzy podatkiem należnym a sumą pobranych zaliczek, DO ZAPŁATY"), true);
  KOLTAR_MEMBER(RoznicaZaliczkaAPodatekNal, TRoznicaZaliczkaAPodatekNal, this,
                QStringLiteral("Różnica pomiędzy sumą pobranych zaliczek a podatkiem należnym, NADPŁATA"), true);
  KOLTAR_MEMBER(ZaliczkaNaPodatekZNadplZapl, TZaliczkaNaPodatekZNadplZapl, this,
                QStringLiteral("Kwota zaliczki na podatek od emerytur - rent oraz innych krajowych świadczeń, o "
                               "których mowa w art. 34 ust. 7 ustawy, uwzględniająca rozliczenie kwoty do zapłaty "
                               "(nadpłaty)"),
                true);
}

// Neither title, both titles or PIT-40A alone all give false, so a false result does not by itself
// mean that PIT-40A is struck.
bool TPIT40A11A::TrybPIT40A() { return SkresleniePIT11A->GetValue() && !SkresleniePIT40A->GetValue(); }
