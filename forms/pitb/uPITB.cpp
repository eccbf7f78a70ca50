/*
 * Builds, calculates and checks a tax annex made of two business blocks, three partnership blocks
 * and a block of totals. The InitializeChilds methods create the field tree and then link fields
 * across it; DoCalculate and DoCheck later follow those links, so linking has to come after both
 * ends exist. Amounts flow from single boxes into sums, from sums into income or loss, and from
 * all annexes of the list into the totals of the first one. A check starts at one field, which
 * hands itself to Sprawdz of its block when the answer depends on sibling fields. Warnings about
 * missing data need CheckAllErrors, while wrong values are reported without it.
 */
#include "forms/pitb/uPITB.h"
#include "engine/NodeKind.h"

#include "engine/CheckCRC.h"
#include "engine/TFormularz.h"
#include "engine/TUserMsg.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/Tq2017_TekstStaly.h"

using namespace Tq2017;

namespace {

using TBlokDG = TPITB_DaneDotyczaceDzialalnosciGospodarczej;
using TBlokSP = TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce;

QString U8(const char* p) { return QString::fromUtf8(p); }
TUserMsg Msg(const char* p) { return TUserMsg{U8(p), QString()}; }

// The error is attached to the node passed as pNa, so the caller decides which field shows the
// message.
void Dodaj(TFormNode* pNa, TErrorWeight pWaga, const char* pTekst) { pNa->AddErr(pWaga, Msg(pTekst)); }
void Dodaj(TFormNode* pNa, TErrorWeight pWaga, const char* pTekst, std::initializer_list<TFormatArg> pArgs) {
  pNa->AddErr(pWaga, Msg(pTekst), pArgs);
}


// True as soon as one listed field is filled, not when all of them are. The checks use it to ask
// whether a block has been started, so a wholly blank block raises no warnings.
bool Pelne(std::initializer_list<TFormNode*> pPola) {
  for (TFormNode* p : pPola) {
    if (!p->Empty()) return true;
  }
  return false;
}

// The owner-dependent caption: the art. 27 text under a tax-scale return,
// the art. 30c text otherwise.
QString Art(const TFormNode* pNode, const char* pPrzed, const char* pPo) {
  // The choice is made once, while captions are being built in InitializeChilds. The node must
  // already hang under its parents then, because the owner is looked up from the node; with no
  // owner found the art. 30c text is used.
  const char* art = PITB::WlascicielSkala(pNode) ? "art. 27 ust. 9 i 9a" : "art. 30c ust. 4 i 5";
  return Tq2017::TekstStaly(pPrzed) + Tq2017::TekstStaly(art) + Tq2017::TekstStaly(pPo);
}
// The two halves surround the article text that Art inserts, so the space at the end of this one
// and at the start of the next one must stay. Business costs and total costs share both halves;
// the taxpayer's partnership costs reuse only the second.
const char* const kKosztyZagr = "Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów, o "
                                "którym mowa w ";
const char* const kKosztyZagrPo = " ustawy (wykazanych także w informacji PIT/ZG)";

// Callers test the result for null, since an annex whose parent is not a list has no neighbours to
// add up or compare with.
TFormulDataList* Lista(const TPITB* pPITB) { return NodeCast<TFormulDataList>(pPITB->Parent()); }

}  // namespace

bool PITB::WlascicielSkala(const TFormNode* pNode) {
  // A missing main form counts as "not tax scale", so callers need no null test of their own.
  TFormularz* owner = pNode->FindContextMainForm();
  return owner && owner->ClassName() == Klasa::PITSkala;
}

// --- kinds of box -------------------------------------------------------------------------

void TPITB_Suma::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // The running value starts as an empty KwotaPola, not as 0. Only direct children that cast to an
  // amount field are added, so the country text that sits among the revenue boxes is passed over.
  // Any amount field added as a child of a sum box joins the total automatically.
  KwotaPola suma;
  for (int i = 0; i < ChildCount(); ++i) {
    if (auto* pole = NodeCast<TPFKwotowe>(GetChilds(i))) suma = Suma(suma, Kwota(pole));
  }
  UstawKwote(this, suma);
}

// Subtracts FMinus from FOd and, unlike TPITB_Nadwyzka, is built on the amount type that is not
// limited to non-negative values, so one box can show income or loss. Until both links are set the
// box is left as the base class calculated it.
void TPITB_Roznica::DoCalculate() {
  TKwota2::DoCalculate();
  if (FOd && FMinus) UstawKwote(this, Roznica(Kwota(FOd), Kwota(FMinus)));
}

// One class serves both total income and total loss: TPITB_LaczneKwoty links the same two sums in
// opposite order, revenue minus costs for one box and costs minus revenue for the other.
void TPITB_Nadwyzka::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (FOd && FMinus) UstawKwote(this, ObliczDochod(Kwota(FOd), Kwota(FMinus)));
}

// --- business block ----------------------------------------------------------------------------

void TPITB_TekstDG::DoCheck() {
  TPFTekst::DoCheck();
  // The field only knows its own text, so the block compares it with its siblings. Passing itself
  // lets Sprawdz pick the matching rule and attach the warning here.
  if (auto* b = GetContextClass<TBlokDG>()) b->Sprawdz(this);
}

// Revenue and cost boxes of the same origin are linked through FPara, and each reports only its
// own absence. With costs of 500 and a blank revenue box, the revenue box warns; the cost box is
// filled and stays silent. If both are blank, neither warns here.
void TPITB_CzescDG::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  auto* b = GetContextClass<TBlokDG>();
  if (!b || !FPara) return;
  // Only the domestic revenue box asks the block about missing amounts; otherwise the same warning
  // would appear on all four amount boxes.
  if (this == b->PITB_PrzychDG->PITB_ppKrajPrzychDG) b->Sprawdz(this);
  if (!CheckAllErrors() || !Empty() || FPara->Empty()) return;
  if (FPrzychod) {
    // The order of the arguments follows the text: first the box that was filled, then this blank
    // one.
    Dodaj(this, errLow,
          "Podano koszty uzyskania przychodu w poz. %s a nie podano kwoty przychodu w poz. %s. Jeśli przychodu nie "
          "było, wpisz 0,00.",
          {FPara->NumerPola(), NumerPola()});
  } else {
    Dodaj(this, errLow,
          "Podano przychód w poz. %s a nie podano kwoty kosztów uzyskania przychodu w poz. %s. Jeśli kosztów "
          "uzyskania przychodu nie było, wpisz 0,00.",
          {FPara->NumerPola(), NumerPola()});
  }
}

// Decides by the two foreign amounts alone; a country typed without amounts does not make the
// block foreign. TPITB_Kraj::DoCheck counts blocks with this.
bool TBlokDG::Zagraniczne() {
  return !PITB_PrzychDG->PITB_ppZagrPrzychDG->Empty() || !PITB_KosztyDG->PITB_ppZagrKosztyDG->Empty();
}

// Applies the rule for the one field that called, so a pass over the block needs each field to
// call in. The revenue and cost nodes tested here are the sums, which stand for their domestic and
// foreign parts together. A field is reported as missing only if some other field of the block is
// filled.
void TBlokDG::Sprawdz(TFormNode* pPole) {
  TFormNode* p7 = PITB_RodzajDG;
  TFormNode* p8 = PITB_REGONDG;
  TFormNode* p9 = PITB_MiejsceProwadzeniaDG;
  TFormNode* p10 = PITB_PrzychDG;
  TFormNode* p11 = PITB_KosztyDG;
  const bool wszystkie = CheckAllErrors();
  if (pPole == PITB_PrzychDG->PITB_ppKrajPrzychDG) {
    // A filled country with no amounts is left out here because TPITB_Kraj::DoCheck already
    // reports that case on the country field, and the user would get two warnings for one gap.
    if (wszystkie && p10->Empty() && p11->Empty() && Pelne({p7, p8, p9}) && PITB_PrzychDG->PITB_ppZagrKraj->Empty()) {
      Dodaj(pPole, errLow, "Nie podano przychodu i kosztów uzyskania przychodu.");
    }
  } else if (pPole == p7) {
    if (wszystkie && p7->Empty() && Pelne({p8, p9, p10, p11})) Dodaj(p7, errLow, "Nie podano rodzaju działalności.");
  } else if (pPole == p8) {
    if (!p8->Empty()) {
      // A number that was typed is verified even when CheckAllErrors is false; only the missing
      // number waits for the full check.
      if (!CheckREGON(PITB_REGONDG->GetValue())) Dodaj(p8, errMid, "Wpisano błędny REGON.");
    } else if (wszystkie && Pelne({p7, p9, p10, p11})) {
      Dodaj(p8, errLow, "Nie podano numeru REGON.");
    }
  } else if (pPole == p9) {
    if (wszystkie && p9->Empty() && Pelne({p7, p8, p10, p11})) {
      Dodaj(p9, errLow, "Nie podano miejsca prowadzenia działalności.");
    }
  }
}

void TPITB_PrzychDG::InitializeChilds() {
  TPITB_Suma::InitializeChilds();
  KOLTAR_MEMBER(PITB_ppKrajPrzychDG, TPITB_ppKrajPrzychDG, this, QStringLiteral("Przychód uzyskany na terytorium RP"), true);
  KOLTAR_MEMBER(PITB_ppZagrPrzychDG, TPITB_ppZagrPrzychDG, this,
                Art(this, "Przychód uzyskany z zagranicy, o którym mowa w ",
                    " ustawy (wykazany także w informacji PIT/ZG)"),
                true);
  KOLTAR_MEMBER(PITB_ppZagrKraj, TPITB_ppZagrKraj, this,
                QStringLiteral("Kraj uzyskania przychodu i poniesienia kosztów uzyskania przychodów z zagranicy (wykazany także "
                               "w informacji PIT/ZG)"),
                true);
  // On the amount boxes FPrzychod is a flag that selects the revenue wording, while on the country
  // field the same name is a pointer to the foreign revenue box. The country's FKoszty cannot be
  // set here, as the cost boxes belong to a sibling node; the block sets it.
  PITB_ppKrajPrzychDG->FPrzychod = true;
  PITB_ppZagrPrzychDG->FPrzychod = true;
  PITB_ppZagrKraj->FPrzychod = PITB_ppZagrPrzychDG;
}

void TPITB_KosztyDG::InitializeChilds() {
  TPITB_Suma::InitializeChilds();
  KOLTAR_MEMBER(PITB_ppKrajKosztyDG, TPITB_ppKrajKosztyDG, this,
                QStringLiteral("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów uzyskanych na "
                               "terytorium RP"),
                true);
  KOLTAR_MEMBER(PITB_ppZagrKosztyDG, TPITB_ppZagrKosztyDG, this, Art(this, kKosztyZagr, kKosztyZagrPo), true);
}

void TBlokDG::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PITB_RodzajDG, TPITB_RodzajDG, this, QStringLiteral("Rodzaj działalności"), true);
  KOLTAR_MEMBER(PITB_REGONDG, TPITB_REGONDG, this, QStringLiteral("REGON"), true);
  KOLTAR_MEMBER(PITB_MiejsceProwadzeniaDG, TPITB_MiejsceProwadzeniaDG, this, QStringLiteral("Miejsce prowadzenia działalności"),
                true);
  KOLTAR_MEMBER(PITB_PrzychDG, TPITB_PrzychDG, this, QStringLiteral("Przychód"), true);
  KOLTAR_MEMBER(PITB_KosztyDG, TPITB_KosztyDG, this, QStringLiteral("Koszty uzyskania przychodu"), true);
  KOLTAR_MEMBER(PITB_DochodDG, TPITB_DochodDG, this, QStringLiteral("Dochód/strata"), true);
  // These links cross from the revenue node to the cost node, so they wait until both have built
  // their children. Each pair must point both ways: with one direction missing, that box would
  // leave DoCheck early and never report its absence.
  PITB_PrzychDG->PITB_ppKrajPrzychDG->FPara = PITB_KosztyDG->PITB_ppKrajKosztyDG;
  PITB_PrzychDG->PITB_ppZagrPrzychDG->FPara = PITB_KosztyDG->PITB_ppZagrKosztyDG;
  PITB_KosztyDG->PITB_ppKrajKosztyDG->FPara = PITB_PrzychDG->PITB_ppKrajPrzychDG;
  PITB_KosztyDG->PITB_ppZagrKosztyDG->FPara = PITB_PrzychDG->PITB_ppZagrPrzychDG;
  PITB_PrzychDG->PITB_ppZagrKraj->FKoszty = PITB_KosztyDG->PITB_ppZagrKosztyDG;
  PITB_DochodDG->FOd = PITB_PrzychDG;
  PITB_DochodDG->FMinus = PITB_KosztyDG;
}

// --- the countries ---------------------------------------------------------------------------------

void TPITB_Kraj::DoCheck() {
  TPFTekst::DoCheck();
  if (CheckAllErrors() && FPrzychod && FKoszty) {
    if (FPrzychod->Empty() && FKoszty->Empty()) {
      if (!Empty()) {
        Dodaj(this, errLow,
              "Podano kraj a nie podano kwot przychodu i kosztów uzyskania przychodów z zagranicy wykazywanych "
              "także w informacji PIT/ZG.");
      }
    } else if (Empty()) {
      // An empty country is accepted while the list has one block with
      // foreign amounts only.
      int bloki = 0;
      auto* pitb = GetContextClass<TPITB>();
      TFormulDataList* lista = pitb ? Lista(pitb) : nullptr;
      // Without a list the annex is counted alone, so its own five blocks still decide.
      const int n = lista ? lista->Count() : (pitb ? 1 : 0);
      // Counting stops after the annex that brings the number to two, as more would not change the
      // result. Example: foreign revenue in one business block gives 1 and no warning; adding
      // foreign costs in a partnership block of the second annex gives 2, and then each of those
      // blocks without a country warns.
      for (int i = 0; i < n && bloki < 2; ++i) {
        auto* b = lista ? NodeCast<TPITB>(lista->GetItem(i)) : pitb;
        if (!b) continue;
        for (int k = 1; k <= 2; ++k) bloki += b->DG(k)->Zagraniczne() ? 1 : 0;
        for (int k = 1; k <= 3; ++k) bloki += b->Spolka(k)->Zagraniczne() ? 1 : 0;
      }
      if (bloki >= 2) {
        Dodaj(this, errLow,
              FSpolka ? "Nie podano kraju uzyskania przychodu i poniesienia kosztów uzyskania przychodów z zagranicy "
                        "przypadających na podatnika (wykazywanego także w informacji PIT/ZG)."
                      : "Nie podano kraju uzyskania przychodu i poniesienia kosztów uzyskania przychodów z zagranicy "
                        "(wykazywanego także w informacji PIT/ZG).");
      }
    }
  }
  // Runs whether or not CheckAllErrors is set. Case and outer spaces are ignored, so " POLSKA " is
  // caught, but a longer name that merely contains the word is not.
  if (GetValue().trimmed().toLower() == QLatin1String("polska")) {
    Dodaj(this, errMid, "Wpisano \"Polska\" a pole jest na nazwę kraju z zagranicy - popraw wprowadzone dane.");
  }
}

// --- partnership block ----------------------------------------------------------------------------

void TPITB_TekstSP::DoCheck() {
  TPFTekst::DoCheck();
  if (auto* b = GetContextClass<TBlokSP>()) b->Sprawdz(this);
}

void TPITB_Udzial::DoCheck() {
  TPFDouble::DoCheck();
  // Both limits are allowed: 0 and 100 pass, -1 and 100.5 do not. A blank share is skipped here
  // and left to Sprawdz, which reports it only when other fields of the block are filled.
  if (!Empty()) {
    if (GetValue() < 0) {
      Dodaj(this, errMid, "Wpisany procent udziału nie może być ujemny.");
    } else if (GetValue() > 100) {
      Dodaj(this, errMid, "Wpisany procent udziału przekracza 100.");
    }
  }
  if (auto* b = GetContextClass<TBlokSP>()) b->Sprawdz(this);
}

void TPITB_CzescSpolki::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  auto* b = GetContextClass<TBlokSP>();
  // FPierwsza is set on the domestic company revenue box alone, the same box that Sprawdz compares
  // against, so the block-wide warning about missing amounts comes up once.
  if (b && FPierwsza) b->Sprawdz(this);
  if (!CheckAllErrors() || !Empty() || !FPara || !FIgnoruj || !FPodatnika) return;
  // With the percentage ignored, the taxpayer's amount is typed by hand, so it can exist without
  // the company amount and is tested first. With the percentage in use, that amount is derived
  // from this very box and says nothing new, so only the opposite company box, revenue against
  // costs, is compared.
  if (FIgnoruj->GetValue() && !FPodatnika->Empty()) {
    Dodaj(this, errLow,
          FPrzychod ? "Podano przychód przypadający na podatnika w poz. %s a nie podano przychodu spółki w poz. %s."
                    : "Podano koszty uzyskania przychodu przypadające na podatnika w poz. %s a nie podano kosztów "
                      "uzyskania przychodu spółki w poz. %s.",
          {FPodatnika->NumerPola(), NumerPola()});
  } else if (!FPara->Empty()) {
    Dodaj(this, errLow,
          FPrzychod ? "Podano koszty uzyskania przychodu spółki w poz. %s a nie podano kwoty przychodu spółki w poz. "
                      "%s. Jeśli spółka nie osiągnęła przychodu, wpisz 0,00."
                    : "Podano przychód spółki w poz. %s a nie podano kwoty kosztów uzyskania przychodu spółki w poz. "
                      "%s. Jeśli spółka nie miała kosztów uzyskania przychodu, wpisz 0,00.",
          {FPara->NumerPola(), NumerPola()});
  }
}

// Derives the taxpayer's part from the matching company box and the share, unless the ignore box
// is ticked. In that mode the method never computes a value; it only clears one that did not come
// from outside, so a typed amount survives recalculation.
void TPITB_CzescPodatnika::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* b = GetContextClass<TBlokSP>();
  if (!b || !FZrodlo || !FIgnoruj) return;
  if (FIgnoruj->GetValue()) {
    // Typed while the share is ignored: a value the program wrote goes.
    if (LastUpdateBy() != lubExternal) UstawKwote(this, std::nullopt);
    return;
  }
  const KwotaPola zrodlo = Kwota(FZrodlo);
  // A blank company amount or a blank share makes the result blank rather than 0, which keeps "not
  // given" apart from a real zero in the later Empty tests.
  if (!zrodlo || b->PITB_Udzial->Empty()) {
    UstawKwote(this, std::nullopt);
    return;
  }
  // The share is a percentage, hence the division: 2000.00 with a share of 25 gives 2000 * 25 /
  // 100 = 500.00. The product is taken on real numbers and rounded once at the end.
  UstawKwote(this, Zaokraglij(Rzeczywista(zrodlo) * b->PITB_Udzial->GetValue() / 100.0L));
}

void TPITB_CzescPodatnika::AfterCalculate() {
  TKwota2Nieujemna::AfterCalculate();
  // The field counts as a calculated result only while the percentage is in use. This is refreshed
  // after each calculation so that it follows the ignore box when the user switches it.
  if (FIgnoruj) SetIsResultField(!FIgnoruj->GetValue());
}

void TPITB_CzescPodatnika::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  // Matters only in ignore mode, since otherwise DoCalculate fills the field. It mirrors the first
  // branch of TPITB_CzescSpolki::DoCheck; the two cannot both fire for one pair, because each
  // needs its own box blank and the other one filled.
  if (!CheckAllErrors() || !FIgnoruj || !FZrodlo || !FIgnoruj->GetValue() || !Empty() || FZrodlo->Empty()) return;
  Dodaj(this, errLow,
        FPrzychod ? "Podano przychód spółki w poz. %s a nie podano przychodu przypadającego na podatnika w poz. %s. "
                    "Jeśli przychodu nie było, wpisz 0,00."
                  : "Podano koszty uzyskania przychodu spółki w poz. %s a nie podano kosztów uzyskania przychodu "
                    "przypadających na podatnika w poz. %s. Jeśli kosztów uzyskania przychodu nie było, wpisz 0,00.",
        {FZrodlo->NumerPola(), NumerPola()});
}

// Looks at the taxpayer's parts and not at the company's amounts, the same fields that the block's
// country is checked against.
bool TBlokSP::Zagraniczne() {
  return !PITB_PrzychPodatnika->PITB_ppZagrPrzychPodatnika->Empty() ||
         !PITB_KosztyPodatnika->PITB_ppZagrKosztyPodatnika->Empty();
}

// Works like the business block's version: one rule per calling field, and nothing for a wholly
// blank block. Only the company sums take part in the tests; the taxpayer's sums are not
// consulted, so amounts typed there alone do not trigger the warnings below.
void TBlokSP::Sprawdz(TFormNode* pPole) {
  TFormNode* p19 = PITB_NazwaSpolki;
  TFormNode* p20 = PITB_Udzial;
  TFormNode* p21 = PITB_NIPSP;
  TFormNode* p22 = PITB_REGONSP;
  TFormNode* p23 = PITB_MiejsceProwadzeniaSP;
  TFormNode* p24 = PITB_PrzychSP;
  TFormNode* p26 = PITB_KosztySP;
  const bool wszystkie = CheckAllErrors();
  if (pPole == PITB_PrzychSP->PITB_ppKrajPrzychSP) {
    if (wszystkie && p24->Empty() && p26->Empty() && Pelne({p19, p20, p21, p22, p23})) {
      Dodaj(pPole, errLow, "Nie podano przychodu i kosztów uzyskania przychodu spółki.");
    }
  } else if (pPole == p19) {
    if (wszystkie && p19->Empty() && Pelne({p24, p26, p20, p21, p22, p23})) Dodaj(p19, errLow, "Nie podano nazwy spółki.");
  } else if (pPole == p20) {
    if (wszystkie && p20->Empty() && Pelne({p19, p21, p22, p23, p24, p26})) Dodaj(p20, errLow, "Nie podano udziału (w %).");
  } else if (pPole == p21) {
    if (!p21->Empty()) {
      if (!CheckNIP(PITB_NIPSP->GetValue())) Dodaj(p21, errMid, "Wpisano błędny NIP.");
    } else if (wszystkie && Pelne({p19, p20, p22, p23, p24, p26})) {
      Dodaj(p21, errLow, "Nie podano identyfikatora podatkowego NIP.");
    }
  } else if (pPole == p22) {
    if (!p22->Empty()) {
      if (!CheckREGON(PITB_REGONSP->GetValue())) Dodaj(p22, errMid, "Wpisano błędny REGON.");
    } else if (wszystkie && Pelne({p19, p20, p21, p23, p24, p26})) {
      Dodaj(p22, errLow, "Nie podano numeru REGON.");
    }
  } else if (pPole == p23) {
    if (wszystkie && p23->Empty() && Pelne({p19, p20, p21, p22, p24, p26})) {
      Dodaj(p23, errLow, "Nie podano miejsca prowadzenia działalności.");
    }
  }
}

void TPITB_PrzychSP::InitializeChilds() {
  TPITB_Suma::InitializeChilds();
  KOLTAR_MEMBER(PITB_ppKrajPrzychSP, TPITB_ppKrajPrzychSP, this, QStringLiteral("Przychód spółki uzyskany na terytorium RP"), true);
  KOLTAR_MEMBER(PITB_ppZagrPrzychSP, TPITB_ppZagrPrzychSP, this,
                Art(this, "Przychód spółki uzyskany z zagranicy, o którym mowa w ",
                    " ustawy (przeliczony także w informacji PIT/ZG)"),
                true);
}

void TPITB_PrzychPodatnika::InitializeChilds() {
  TPITB_Suma::InitializeChilds();
  // Revenue and costs each have their own ignore box, so the percentage can be dropped for one
  // side and kept for the other.
  KOLTAR_MEMBER(PITB_ppIgnorujUdzialProcentPrzych, TPITB_ppIgnorujUdzialProcentPrzych, this,
                QStringLiteral("Ignoruj udział procentowy"), true);
  KOLTAR_MEMBER(PITB_ppKrajPrzychPodatnika, TPITB_ppKrajPrzychPodatnika, this,
                QStringLiteral("Przychód przypadający na podatnika uzyskany na terytorium RP"), true);
  KOLTAR_MEMBER(PITB_ppZagrPrzychPodatnika, TPITB_ppZagrPrzychPodatnika, this,
                Art(this, "Przychód przypadający na podatnika uzyskany z zagranicy, o którym mowa w ",
                    " ustawy (wykazany także w informacji PIT/ZG)"),
                true);
  // One country field covers both foreign revenue and foreign costs of the taxpayer. It lives
  // under the revenue node, and the block later links it to the cost box.
  KOLTAR_MEMBER(PITB_ppZagrPrzychIKosztPodatnikaKraj, TPITB_ppZagrPrzychIKosztPodatnikaKraj, this,
                QStringLiteral("Kraj uzyskania przychodu i poniesienia kosztów uzyskania przychodów z zagranicy przypadających "
                               "na podatnika (wykazany także w informacji PIT/ZG)"),
                true);
}

void TPITB_KosztySP::InitializeChilds() {
  TPITB_Suma::InitializeChilds();
  KOLTAR_MEMBER(PITB_ppKrajKosztySP, TPITB_ppKrajKosztySP, this,
                QStringLiteral("Kwota kosztów uzyskania przychodu spółki - poniesionych w celu osiągnięcia przychodów uzyskanych "
                               "na terytorium RP"),
                true);
  KOLTAR_MEMBER(PITB_ppZagrKosztySP, TPITB_ppZagrKosztySP, this,
                Art(this,
                    "Kwota kosztów uzyskania przychodu spółki - poniesionych w celu osiągnięcia przychodów, o którym "
                    "mowa w ",
                    " ustawy (przeliczonych także w informacji PIT/ZG)"),
                true);
}

void TPITB_KosztyPodatnika::InitializeChilds() {
  TPITB_Suma::InitializeChilds();
  KOLTAR_MEMBER(PITB_ppIgnorujUdzialProcentKoszty, TPITB_ppIgnorujUdzialProcentKoszty, this,
                QStringLiteral("Ignoruj udział procentowy"), true);
  KOLTAR_MEMBER(PITB_ppKrajKosztyPodatnika, TPITB_ppKrajKosztyPodatnika, this,
                QStringLiteral("Kwota kosztów uzyskania przychodu spółki przypadających na podatnika - poniesionych w celu "
                               "osiągnięcia przychodów uzyskanych na terytorium RP"),
                true);
  KOLTAR_MEMBER(PITB_ppZagrKosztyPodatnika, TPITB_ppZagrKosztyPodatnika, this,
                Art(this,
                    "Kwota kosztów uzyskania przychodu spółki przypadających na podatnika - poniesionych w celu "
                    "osiągnięcia przychodów, o którym mowa w ",
                    kKosztyZagrPo),
                true);
}

void TBlokSP::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PITB_NazwaSpolki, TPITB_NazwaSpolki, this, QStringLiteral("Nazwa spółki"), true);
  KOLTAR_MEMBER(PITB_Udzial, TPITB_Udzial, this, QStringLiteral("Udział"), true);
  KOLTAR_MEMBER(PITB_NIPSP, TPITB_NIPSP, this, QStringLiteral("Identyfikator podatkowy NIP"), true);
  KOLTAR_MEMBER(PITB_REGONSP, TPITB_REGONSP, this, QStringLiteral("REGON"), true);
  KOLTAR_MEMBER(PITB_MiejsceProwadzeniaSP, TPITB_MiejsceProwadzeniaSP, this, QStringLiteral("Miejsce prowadzenia działalności"),
                true);
  KOLTAR_MEMBER(PITB_PrzychSP, TPITB_PrzychSP, this, QStringLiteral("Przychód spółki"), true);
  KOLTAR_MEMBER(PITB_PrzychPodatnika, TPITB_PrzychPodatnika, this, QStringLiteral("Przychód przypadający na podatnika"), true);
  KOLTAR_MEMBER(PITB_KosztySP, TPITB_KosztySP, this, QStringLiteral("Koszty uzyskania przychodu spółki"), true);
  KOLTAR_MEMBER(PITB_KosztyPodatnika, TPITB_KosztyPodatnika, this,
                QStringLiteral("Koszty uzyskania przychodu przypadające na podatnika"), true);
  KOLTAR_MEMBER(PITB_DochodSP, TPITB_DochodSP, this, QStringLiteral("Dochód/strata spółki"), true);
  KOLTAR_MEMBER(PITB_DochodPodatnika, TPITB_DochodPodatnika, this, QStringLiteral("Dochód/strata przypadający na podatnika"),
                true);
  // All nine amount and result nodes exist from here on, so the links between the four sums can be
  // set. Moving this wiring into the sums' own InitializeChilds would reach for siblings not yet
  // created.
  TPITB_PrzychSP* s24 = PITB_PrzychSP;
  TPITB_PrzychPodatnika* s25 = PITB_PrzychPodatnika;
  TPITB_KosztySP* s26 = PITB_KosztySP;
  TPITB_KosztyPodatnika* s27 = PITB_KosztyPodatnika;
  // Ties a taxpayer box to its company source of the same origin and to the ignore box of its own
  // side. DoCalculate does nothing if either pointer is absent.
  auto podatnika = [](TPITB_CzescPodatnika* p, TPFKwotowe* z, TPFLogiczne* ign, bool przychod) {
    p->FZrodlo = z;
    p->FIgnoruj = ign;
    p->FPrzychod = przychod;
  };
  podatnika(s25->PITB_ppKrajPrzychPodatnika, s24->PITB_ppKrajPrzychSP, s25->PITB_ppIgnorujUdzialProcentPrzych, true);
  podatnika(s25->PITB_ppZagrPrzychPodatnika, s24->PITB_ppZagrPrzychSP, s25->PITB_ppIgnorujUdzialProcentPrzych, true);
  podatnika(s27->PITB_ppKrajKosztyPodatnika, s26->PITB_ppKrajKosztySP, s27->PITB_ppIgnorujUdzialProcentKoszty, false);
  podatnika(s27->PITB_ppZagrKosztyPodatnika, s26->PITB_ppZagrKosztySP, s27->PITB_ppIgnorujUdzialProcentKoszty, false);
  // Here para is the company box on the opposite side with the same origin, while pod is the
  // taxpayer box on the same side. Swapping them compiles, as both are amount fields, but the
  // warnings would then name the wrong box.
  auto spolki = [](TPITB_CzescSpolki* p, TPFKwotowe* para, TPFLogiczne* ign, TPFKwotowe* pod, bool przychod) {
    p->FPara = para;
    p->FIgnoruj = ign;
    p->FPodatnika = pod;
    p->FPrzychod = przychod;
  };
  spolki(s24->PITB_ppKrajPrzychSP, s26->PITB_ppKrajKosztySP, s25->PITB_ppIgnorujUdzialProcentPrzych,
         s25->PITB_ppKrajPrzychPodatnika, true);
  spolki(s24->PITB_ppZagrPrzychSP, s26->PITB_ppZagrKosztySP, s25->PITB_ppIgnorujUdzialProcentPrzych,
         s25->PITB_ppZagrPrzychPodatnika, true);
  spolki(s26->PITB_ppKrajKosztySP, s24->PITB_ppKrajPrzychSP, s27->PITB_ppIgnorujUdzialProcentKoszty,
         s27->PITB_ppKrajKosztyPodatnika, false);
  spolki(s26->PITB_ppZagrKosztySP, s24->PITB_ppZagrPrzychSP, s27->PITB_ppIgnorujUdzialProcentKoszty,
         s27->PITB_ppZagrKosztyPodatnika, false);
  s24->PITB_ppKrajPrzychSP->FPierwsza = true;
  TPITB_Kraj* kraj = s25->PITB_ppZagrPrzychIKosztPodatnikaKraj;
  kraj->FPrzychod = s25->PITB_ppZagrPrzychPodatnika;
  kraj->FKoszty = s27->PITB_ppZagrKosztyPodatnika;
  kraj->FSpolka = true;
  // The company result is taken from the full amounts and the taxpayer's result from the partial
  // ones; the latter is not the company result times the share, because either side may ignore the
  // percentage.
  PITB_DochodSP->FOd = s24;
  PITB_DochodSP->FMinus = s26;
  PITB_DochodPodatnika->FOd = s25;
  PITB_DochodPodatnika->FMinus = s27;
}

// --- totals -------------------------------------------------------------------------------------

void TPITB_Laczna::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* pitb = GetContextClass<TPITB>();
  TFormulDataList* lista = pitb ? Lista(pitb) : nullptr;
  if (!lista || !FCzesci || lista->Count() == 0 || lista->GetItem(0) != pitb) return;
  KwotaPola suma;
  for (int i = 0; i < lista->Count(); ++i) {
    auto* b = NodeCast<TPITB>(lista->GetItem(i));
    if (!b) continue;
    for (TPFKwotowe* p : FCzesci(b)) suma = Suma(suma, Kwota(p));
  }
  UstawKwote(this, suma);
}

void TPITB_Laczna::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  auto* pitb = GetContextClass<TPITB>();
  // An annex outside any list is not told off, because Pierwszy also returns false there and would
  // otherwise make every filled total look misplaced.
  if (pitb && Lista(pitb) && !pitb->Pierwszy() && !Empty()) {
    Dodaj(this, errLow, "Poz. %s wypełnia się tylko na pierwszym PIT/B.", {NumerPola()});
  }
}

// Gives the sum boxes the same message as their parts in TPITB_Laczna::DoCheck, so that a value on
// a later annex is explained by its position and not by the base class's mismatch text. On the
// first annex the base message stays.
std::unique_ptr<TError> TPITB_SumaLaczna::ValueNotEqualMessage() {
  auto* pitb = GetContextClass<TPITB>();
  if (pitb && Lista(pitb) && !pitb->Pierwszy() && !Empty()) {
    return std::make_unique<TError>(errLow, Msg("Poz. %s wypełnia się tylko na pierwszym PIT/B."),
                                    std::initializer_list<TFormatArg>{NumerPola()});
  }
  return TPITB_Suma::ValueNotEqualMessage();
}

namespace {

// Returns five borrowed pointers for one annex: two business blocks and three partnership blocks.
// The partnership entries are the taxpayer's parts, since the company's full amounts must not
// enter the taxpayer's totals. The three functions below follow the same pattern, and all must
// keep this signature to fit FCzesci.
std::vector<TPFKwotowe*> KrajPrzych(TPITB* b) {
  std::vector<TPFKwotowe*> v{b->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG, b->DG(2)->PITB_PrzychDG->PITB_ppKrajPrzychDG};
  for (int k = 1; k <= 3; ++k) v.push_back(b->Spolka(k)->PITB_PrzychPodatnika->PITB_ppKrajPrzychPodatnika);
  return v;
}
std::vector<TPFKwotowe*> ZagrPrzych(TPITB* b) {
  std::vector<TPFKwotowe*> v{b->DG(1)->PITB_PrzychDG->PITB_ppZagrPrzychDG, b->DG(2)->PITB_PrzychDG->PITB_ppZagrPrzychDG};
  for (int k = 1; k <= 3; ++k) v.push_back(b->Spolka(k)->PITB_PrzychPodatnika->PITB_ppZagrPrzychPodatnika);
  return v;
}
std::vector<TPFKwotowe*> KrajKoszty(TPITB* b) {
  std::vector<TPFKwotowe*> v{b->DG(1)->PITB_KosztyDG->PITB_ppKrajKosztyDG, b->DG(2)->PITB_KosztyDG->PITB_ppKrajKosztyDG};
  for (int k = 1; k <= 3; ++k) v.push_back(b->Spolka(k)->PITB_KosztyPodatnika->PITB_ppKrajKosztyPodatnika);
  return v;
}
std::vector<TPFKwotowe*> ZagrKoszty(TPITB* b) {
  std::vector<TPFKwotowe*> v{b->DG(1)->PITB_KosztyDG->PITB_ppZagrKosztyDG, b->DG(2)->PITB_KosztyDG->PITB_ppZagrKosztyDG};
  for (int k = 1; k <= 3; ++k) v.push_back(b->Spolka(k)->PITB_KosztyPodatnika->PITB_ppZagrKosztyPodatnika);
  return v;
}

}  // namespace

void TPITB_LacznyPrzych::InitializeChilds() {
  TPITB_SumaLaczna::InitializeChilds();
  KOLTAR_MEMBER(PITB_ppKrajLacznyPrzych, TPITB_ppKrajLacznyPrzych, this, QStringLiteral("Przychody uzyskane na terytorium RP"),
                true);
  KOLTAR_MEMBER(PITB_ppZagrLacznyPrzych, TPITB_ppZagrLacznyPrzych, this,
                Art(this, "Przychody uzyskane z zagranicy, o których mowa w ",
                    " ustawy (wykazane także w informacji PIT/ZG)"),
                true);
  // FCzesci tells the shared calculation which boxes to gather; while it is unset,
  // TPITB_Laczna::DoCalculate leaves the total alone.
  PITB_ppKrajLacznyPrzych->FCzesci = &KrajPrzych;
  PITB_ppZagrLacznyPrzych->FCzesci = &ZagrPrzych;
}

void TPITB_LaczneKoszty::InitializeChilds() {
  TPITB_SumaLaczna::InitializeChilds();
  KOLTAR_MEMBER(PITB_ppKrajLaczneKoszty, TPITB_ppKrajLaczneKoszty, this,
                QStringLiteral("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów uzyskanych na "
                               "terytorium RP"),
                true);
  KOLTAR_MEMBER(PITB_ppZagrLaczneKoszty, TPITB_ppZagrLaczneKoszty, this, Art(this, kKosztyZagr, kKosztyZagrPo), true);
  PITB_ppKrajLaczneKoszty->FCzesci = &KrajKoszty;
  PITB_ppZagrLaczneKoszty->FCzesci = &ZagrKoszty;
}

void TPITB_LaczneKwoty::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PITB_LacznyPrzych, TPITB_LacznyPrzych, this, QStringLiteral("Przychody"), true);
  KOLTAR_MEMBER(PITB_LaczneKoszty, TPITB_LaczneKoszty, this, QStringLiteral("Koszty uzyskania przychodów"), true);
  KOLTAR_MEMBER(PITB_LacznyDochod, TPITB_LacznyDochod, this, QStringLiteral("Dochód"), true);
  KOLTAR_MEMBER(PITB_LacznaStrata, TPITB_LacznaStrata, this, QStringLiteral("Strata"), true);
  // Income and loss use the same two sums in reverse order. With revenue 100 and costs 130, the
  // loss box subtracts 100 from 130, while the income box has more to subtract than it starts
  // with.
  PITB_LacznyDochod->FOd = PITB_LacznyPrzych;
  PITB_LacznyDochod->FMinus = PITB_LaczneKoszty;
  PITB_LacznaStrata->FOd = PITB_LaczneKoszty;
  PITB_LacznaStrata->FMinus = PITB_LacznyPrzych;
}

// --- the annex -----------------------------------------------------------------------------------------

TPITB_DaneDotyczaceDzialalnosciGospodarczej* TPITB::DG(int k) const {
  // There is no range check: any k other than 1 yields the second block. Callers count from 1, not
  // from 0.
  return k == 1 ? PITB_DaneDotyczaceDzialalnosciGospodarczej1 : PITB_DaneDotyczaceDzialalnosciGospodarczej2;
}

TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce* TPITB::Spolka(int k) const {
  // As in DG, numbering starts at 1, and every value besides 1 and 2 falls through to the third
  // block.
  return k == 1   ? PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce1
         : k == 2 ? PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce2
                  : PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce3;
}

bool TPITB::Pierwszy() const {
  TFormulDataList* lista = Lista(this);
  // The count is tested before GetItem(0), so an empty list is never indexed. An annex without a
  // list is not first.
  return lista && lista->GetCountWithoutCalcInvok() > 0 && lista->GetItem(0) == this;
}

bool TPITB::BrakDanychUzytkownika() {
  // The annex has no user data only if all seven parts say so; the first one with data ends the
  // search. Identification data, the year and the tax documentation declarations are not asked, so
  // an annex with only those filled still counts as blank. A new data block must be added here by
  // hand.
  for (TFormNode* n : std::initializer_list<TFormNode*>{
           PITB_LacznaLiczbaPITB, DG(1), DG(2), Spolka(1), Spolka(2), Spolka(3), PITB_LaczneKwoty}) {
    if (!n->BrakDanychUzytkownika()) return false;
  }
  return true;
}

void TPITB::SetEnabled(bool Value) {
  // Has to be worked out before the base call, which may change the state it is compared with.
  // Nothing is marked during a check pass or when the value stays the same.
  const bool zmiana = Value != HasState(s_Enabled) && !InCheckPass();
  TZalacznikKogoData::SetEnabled(Value);
  if (!zmiana) return;
  // The totals on the first annex add up the whole list, so switching one annex has to mark the
  // list and not just this node for calculation.
  if (auto* lista = NodeCast<TFormulDataList>(Parent())) lista->SetToCalculate(true);
}

void TPITB::InitializeChilds() {
  TZalacznikKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT/B"));
  SetVersion(QStringLiteral("15"));
  KOLTAR_MEMBER(DaneIdentyfikacyjne, TDaneIdentyfikacyjneOsobyFizycznej, this, QStringLiteral("Dane identyfikacyjne"),
                true);
  // The identification block is a general one for a natural person; here it is narrowed to NIP, so
  // PESEL is switched off. This must follow its creation, as NrIdent is one of its children.
  DaneIdentyfikacyjne->NrIdent->SetCaption(QStringLiteral("Identyfikator podatkowy NIP"));
  DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
  DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(false);
  KOLTAR_MEMBER(Rok, TPITB_Rok, this, QStringLiteral("Rok"), true);
  KOLTAR_MEMBER(PITB_LacznaLiczbaPITB, TPITB_LacznaLiczbaPITB, this,
                QStringLiteral("Łączna liczba składanych załączników PIT/B"), true);
  // The numbered members must match the order used by DG and Spolka, which the totals, the country
  // count and the blank test rely on.
  KOLTAR_MEMBER(PITB_DaneDotyczaceDzialalnosciGospodarczej1, TPITB_DaneDotyczaceDzialalnosciGospodarczej, this,
                QStringLiteral("Dane dotyczące działalności gospodarczej (1)"), true);
  KOLTAR_MEMBER(PITB_DaneDotyczaceDzialalnosciGospodarczej2, TPITB_DaneDotyczaceDzialalnosciGospodarczej, this,
                QStringLiteral("Dane dotyczące działalności gospodarczej (2)"), true);
  const QString sp = QStringLiteral("Dane dotyczące dochodów / strat podatnika z udziału w spółce (ze współwłasności małżonków)");
  KOLTAR_MEMBER(PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce1,
                TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce, this, sp + QStringLiteral("(1)"), true);
  KOLTAR_MEMBER(PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce2,
                TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce, this, sp + QStringLiteral("(2)"), true);
  KOLTAR_MEMBER(PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce3,
                TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce, this, sp + QStringLiteral("(3)"), true);
  KOLTAR_MEMBER(PITB_LaczneKwoty, TPITB_LaczneKwoty, this,
                QStringLiteral("Łączny przychód, koszty, dochód lub strata podatnika z działalności gospodarczej"), true);
  KOLTAR_MEMBER(OswiadDokumPodatkArt25aUst7, TOswiadDokumPodatkArt25aUst7, this,
                QStringLiteral("Oświadczenie o sporządzeniu dokumentacji podatkowej, o którym mowa w art. 25a ust. 7 ustawy"),
                true);
  KOLTAR_MEMBER(ObowSporzElemDokumPodatkArt25aUst2d, TObowSporzElemDokumPodatkArt25aUst2d, this,
                QStringLiteral("Podatnik był obowiązany do sporządzenia elementu dokumentacji podatkowej, o którym mowa w art. "
                               "25a ust. 2d ustawy"),
                true);
  KOLTAR_MEMBER(ObowSporzElemDokumPodatkArt25aUst2bPkt2, TObowSporzElemDokumPodatkArt25aUst2bPkt2, this,
                QStringLiteral("Podatnik był obowiązany do sporządzenia elementu dokumentacji podatkowej, o którym mowa w art. "
                               "25a ust. 2b pkt 2 ustawy"),
                true);
}

void RejestrujPITB(TZestawFormularzy* pZestaw) {
  // A null form set is ignored. The class is registered, not an instance, so no annex is created
  // at this point.
  if (pZestaw) pZestaw->RegisterFormularzClass(ZalacznikClass<TPITB>());
}
