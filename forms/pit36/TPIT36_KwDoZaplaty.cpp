/*
 * Works out the final settlement of a PIT-36. The advances paid are taken from the advances due or
 * left to the user, depending on the answer to a yes/no question. The tax due plus the flat-rate
 * taxes is then set against them: the excess of tax goes to the amount payable, the excess of
 * advances to the overpayment. The question's caption quotes box numbers from two sections, so it
 * can be set only once both exist.
 */
#include "forms/pit36/TPIT36_KwDoZaplaty.h"

#include "forms/pit36/TPIT36_KwotaDoZaplatyMalzonkow.h"
#include "forms/pit36/TPIT36_ObliczenieZobowiazaniaPodatkowego.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuObliczenia.h"
#include "forms/pit36/TPITSkala.h"

using namespace PITSkala;
using namespace Tq2017;

namespace {

TUserMsg Msg(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

// The advances due (box 207), or nullptr outside a return.
TPFKwotowe* SumaNaleznychZaliczek(TPITSkala* pPIT) {
  // A non-null result implies that the return exists too, so callers that have tested it may use
  // the return's pointer without a further test.
  return pPIT && pPIT->ObliczenieZobowiazaniaPodatkowego
             ? pPIT->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_SumaNaleznychZaliczek
             : nullptr;
}

// F: the tax due with the flat-rate taxes of both columns (the spouse's
// column only while spouse data may be entered).
KwotaPola PodatekIZryczaltowane(TPITSkala* pPIT) {
  KwotaPola f;
  // Without the tax section the total starts as no amount, not as 0.
  if (pPIT->ObliczenieZobowiazaniaPodatkowego) f = Kwota(pPIT->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_PodatekNalezny);
  if (!pPIT->KwotaDoZaplatyMalzonkow) return f;
  for (int k = 1; k <= 2; ++k) {
    // Column 2 is the spouse's; while it is closed, amounts left in it must not enter the total.
    if (k == 2 && !pPIT->WypelnianiePolMalzonkaDozwolone()) break;
    TPIT36_KwotaDoZaplatyOsoby* kolumna = pPIT->KwotaDoZaplatyMalzonkow->GetKwotaDoZaplaty(k);
    // With tax of 5000, 120 and 30 in the first column and 50 and 0 in the second, the total is
    // 5200; with the spouse's column closed it is 5150.
    f = Suma({f, Kwota(kolumna->PIT36_ZryczPodDochArt29_30_30a),
              Kwota(kolumna->PIT36_RoznicaPomZryczPodAPodZaplZaGranica)});
  }
  return f;
}

}  // namespace

// ---------------------------------------------------------------------------
// Advances paid.

void TPIT36_SumaWplaconychZaliczek_DodatkDzialan::DoCheck() {
  TPoleLogiczneTakNie::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TPFKwotowe* a = SumaNaleznychZaliczek(pit);
  // The question is created as a child of the advances-paid box, so its parent supplies the number
  // quoted in the message.
  auto* wplacone = dynamic_cast<TPIT36_SumaWplaconychZaliczek*>(Parent());
  // Concerns an unanswered question only; the answer "Nie" is dealt with by the check of the
  // advances-paid box.
  if (!CheckAllErrors() || !a || !wplacone || pit->JestPIT37() || !Empty()) return;
  if (a->Value() <= Currency()) return;
  // The four %s are the question, the advances due, the advances paid and the question again, in
  // that order.
  AddErr(errLow,
         Msg("Nie dokonano wyboru w poz. %s. Kwotę z poz. %s przeniesiono do poz. %s. Aby usunąć komunikat ustaw w "
             "poz. %s \"Tak\" lub \"Nie\" i wpisz kwotę zaliczek wpłaconych."),
         {NumerPola(), a->NumerPola(), wplacone->NumerPola(), NumerPola()});
}

void TPIT36_SumaWplaconychZaliczek::InitializeChilds() {
  TKwotaCNieujemna::InitializeChilds();
  // The caption is empty for now, since it quotes box numbers; UstawPodpisPytania fills it in.
  KOLTAR_MEMBER(PIT36_SumaWplaconychZaliczek_DodatkDzialan, TPIT36_SumaWplaconychZaliczek_DodatkDzialan, this,
                QString(), true);
}

void TPIT36_SumaWplaconychZaliczek::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TPFKwotowe* a = SumaNaleznychZaliczek(pit);
  if (!a) return;
  TPIT36_SumaWplaconychZaliczek_DodatkDzialan* pytanie = PIT36_SumaWplaconychZaliczek_DodatkDzialan;
  const bool tak = pytanie->Tak->Value();
  if (tak) {
    // "Tak" copies the advances due and, while all errors are checked, also tells the user about
    // the transfer.
    UstawKwote(this, Kwota(a));
    if (CheckAllErrors()) AddInfo(Msg("Przeniesiono kwotę z poz. %s do poz. %s."), {a->NumerPola(), NumerPola()});
  } else if (pytanie->Nie->Value()) {
    // Only what the calculation carried over goes; a typed amount stays.
    if (LastUpdateBy() == lubCalculations) SetEmpty(true);
  } else {
    // With no answer yet the amount is carried over as well, but the box is not marked as a result
    // field below.
    UstawKwote(this, Kwota(a));
  }
  // The mark follows the answer "Tak" and is left alone during a check pass.
  if (!InCheckPass()) SetIsResultField(tak);
}

void TPIT36_SumaWplaconychZaliczek::DoCheck() {
  TKwotaCNieujemna::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TPFKwotowe* a = SumaNaleznychZaliczek(pit);
  if (!CheckAllErrors() || !a || pit->JestPIT37() || !Empty()) return;
  // After "Nie" the user has to give the amount, even if it is 0, as long as there are advances
  // due.
  if (a->Value() > Currency() && PIT36_SumaWplaconychZaliczek_DodatkDzialan->Nie->Value()) {
    AddErr(errLow, Msg("Nie podano sumy wpłaconych zaliczek oraz pobranych przez płatników. Jeśli zaliczki nie były "
                       "wpłacane oraz pobrane przez płatników, wpisz 0."));
  }
}

// ---------------------------------------------------------------------------
// Amount payable and overpayment.

void TPIT36_KwotaDoZaplaty::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit || pit->JestPIT37() || !pit->KwDoZaplaty) return;
  const KwotaPola f = PodatekIZryczaltowane(pit);
  const KwotaPola w = Kwota(pit->KwDoZaplaty->PIT36_SumaWplaconychZaliczek);
  // With a total tax of 5200 and advances of 4800 the amount payable is 400.
  UstawKwote(this, Nadwyzka(f, w));
}

void TPIT36_Nadplata::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // Outside the value pass the overpayment keeps the amount it has.
  if (!InValuePass()) return;
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit || pit->JestPIT37() || !pit->KwDoZaplaty) return;
  const KwotaPola f = PodatekIZryczaltowane(pit);
  const KwotaPola w = Kwota(pit->KwDoZaplaty->PIT36_SumaWplaconychZaliczek);
  // The same two amounts with their order reversed: tax of 5200 and advances of 6000 give 800.
  // They are gathered anew rather than taken from the amount payable, so the two boxes do not
  // depend on each other's order.
  UstawKwote(this, Nadwyzka(w, f));
}

// ---------------------------------------------------------------------------
// The section.

void TPIT36_KwDoZaplaty::UstawPodpisPytania() {
  TPFKwotowe* a = SumaNaleznychZaliczek(PITSkalaZKontekstu(this));
  // Until the tax section exists the caption stays unset, and this method has to be called again
  // afterwards.
  if (!a) return;
  PIT36_SumaWplaconychZaliczek->PIT36_SumaWplaconychZaliczek_DodatkDzialan->SetCaption(
      QStringLiteral("Czy kwota zaliczek FAKTYCZNIE ZAPŁACONYCH i pobranych przez płatników jest równa kwocie "
                     "zaliczek NALEŻNYCH?\r\nJeśli tak, to do poz. ") +
      PIT36_SumaWplaconychZaliczek->NumerPola() + QStringLiteral(" można przenieść kwotę z poz. ") +
      a->NumerPola() + QStringLiteral(".") + QStringLiteral("\r\n\r\n") + QStringLiteral("Czy przenieść tę kwotę?"));
}

void TPIT36_KwDoZaplaty::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT36_SumaWplaconychZaliczek, TPIT36_SumaWplaconychZaliczek, this,
                QStringLiteral("Suma wpłaconych zaliczek oraz pobranych przez płatników"), true);
  KOLTAR_MEMBER(PIT36_KwotaDoZaplaty, TPIT36_KwotaDoZaplaty, this, QStringLiteral("KWOTA DO ZAPŁATY"), true);
  KOLTAR_MEMBER(PIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy, TPIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy, this,
                QStringLiteral("Kwota do zapłaty pomniejszona o przysługującą kwotę różnicy"), true);
  KOLTAR_MEMBER(PIT36_Nadplata, TPIT36_Nadplata, this, QStringLiteral("NADPŁATA"), true);
  KOLTAR_MEMBER(PIT36_LacznaKwZwrotu, TPIT36_LacznaKwZwrotu, this, QStringLiteral("Łączna kwota zwrotu"), true);
  // Must follow the creation of the advances-paid box, because the method goes through it to the
  // question without testing the pointers.
  UstawPodpisPytania();
}
