/*
 * Computes and checks the boxes of the PIT/M annex, with the boxes doing the asking. A box finds
 * its annex through the form tree; a computed one takes its value from Wynik, and an entered one
 * looks up its row with WierszPola and checks itself against its neighbours. Values pass from the
 * rows to the block totals, from the totals of block 2 to their halves, and from there to the two
 * results. The rows are not stored: Wiersze builds them from the member pointers, so
 * InitializeChilds must have created the boxes before any of this runs.
 */
#include "forms/pitm/uPITM.h"

#include "engine/TError.h"
#include "engine/TFormularz.h"
#include "engine/TPFLogiczne.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;

namespace {

// Gives null when the box has no TPITM above it, and each caller tests for that before use.
TPITM* Zalacznik(const TFormNode* pNode) { return pNode->GetContextClass<TPITM>(); }

// An empty optional means that the check found nothing, and then no error is added to the box.
void Komunikat(TFormNode* pNa, const std::optional<BoxMessage>& pKomunikat) {
  if (pKomunikat) pNa->AddErr(pKomunikat->Weight, TUserMsg{pKomunikat->Text, QString()});
}

// Half of an amount, rounded by the box that takes it; empty stays empty.
KwotaPola Polowa(const KwotaPola& pKwota) {
  if (!pKwota) return std::nullopt;
  // Works on the raw value: 1 000,00 gives 500,00 and 101,00 gives 50,50.
  return Currency::FromRaw(pKwota->Raw() / 2);
}

}  // namespace

// --- the rows ----------------------------------------------------------------------------

namespace pitm {

// Complains when this box is empty although its row has costs or an advance. The checks of the
// base class run first and stay in force even when no row is found.
void TPrzychod::DoCheck() {
  TPrzychody::DoCheck();
  TPITM* m = Zalacznik(this);
  // WierszPola returns a pointer into this buffer, so the buffer has to live as long as w is used.
  TPITM::Wiersz bufor;
  const TPITM::Wiersz* w = m ? m->WierszPola(this, bufor) : nullptr;
  if (!w) return;
  // A missing costs box marks the pension row, where the advance is the only other amount to
  // compare with.
  if (!w->Koszty) {
    Komunikat(this, SprawdzPrzychodRentyPrzyZaliczce(CheckAllErrors(), Kwota(this), Kwota(w->Zaliczka),
                                                     m->WlascicielPIT37()));
  } else {
    // The check takes the advance by address, hence a named local that outlives the call.
    const KwotaPola zal = Kwota(w->Zaliczka);
    Komunikat(this, SprawdzPrzychodPrzyKosztachLubZaliczce(CheckAllErrors(), Kwota(this), Kwota(w->Koszty), &zal,
                                                           m->WlascicielPIT37()));
  }
}

// Reports revenue entered without costs, on the costs box itself. Costs entered without revenue
// are left to TPrzychod, so one gap is not reported in two places. Pension rows never get here, as
// they have no such box.
void TKoszt::DoCheck() {
  TKoszty::DoCheck();
  TPITM* m = Zalacznik(this);
  TPITM::Wiersz bufor;
  const TPITM::Wiersz* w = m ? m->WierszPola(this, bufor) : nullptr;
  if (w) Komunikat(this, SprawdzKosztyPrzyPrzychodzie(CheckAllErrors(), Kwota(this), Kwota(w->Przychod)));
}

// Reports revenue entered without an advance. It needs just the Przychod of the row, so it serves
// the pension rows as well, and the owner's kind selects the wording of the advance.
void TZaliczka::DoCheck() {
  TZaliczkaNalezna::DoCheck();
  TPITM* m = Zalacznik(this);
  TPITM::Wiersz bufor;
  const TPITM::Wiersz* w = m ? m->WierszPola(this, bufor) : nullptr;
  if (w) {
    Komunikat(this, SprawdzZaliczkePrzyPrzychodzie(CheckAllErrors(), Kwota(this), Kwota(w->Przychod),
                                                   m->WlascicielPIT37()));
  }
}

template <class Base>
void TWynik<Base>::DoCalculate() {
  // The base calculation goes first so that the annex's value is the one that remains. Without an
  // annex the box keeps what the base gave it.
  Base::DoCalculate();
  if (TPITM* m = Zalacznik(this)) UstawKwote(this, m->Wynik(this));
}

// DoCalculate is defined in this unit and merely declared in the header, so every base used with
// TWynik needs its line here. A new box kind on another base would otherwise fail to link.
template class TWynik<TDochod>;
template class TWynik<TStrata>;
template class TWynik<TKwota2Nieujemna>;
template class TWynik<TKwotaCNieujemna>;

}  // namespace pitm

// --- the annex ---------------------------------------------------------------------------

std::array<TPITM::Wiersz, 4> TPITM::Wiersze(int k) const {
  // Any k other than 1 gives block 2; there is no range check.
  if (k == 1) {
    // The values follow the field order of Wiersz: revenue, costs, income, loss, advance. The two
    // nulls are how the rest of the code recognises a pension row, and pensions must stay at index
    // 0, since callers skip that row by its position.
    return {Wiersz{PITM_PrzychRenty, nullptr, PITM_DochodRenty, nullptr, PITM_ZalRenty},
            Wiersz{PITM_PrzychNajem, PITM_KosztyNajem, PITM_DochodNajem, PITM_StrataNajem, PITM_ZalNajem},
            Wiersz{PITM_PrzychPrawa, PITM_KosztyPrawa, PITM_DochodPrawa, PITM_StrataPrawa, PITM_ZalPrawa},
            Wiersz{PITM_PrzychInneZrodla, PITM_KosztyInneZrodla, PITM_DochodInneZrodla, PITM_StrataInneZrodla,
                   PITM_ZalInneZrodla}};
  }
  // The same order of rows and roles as in block 1, which lets one routine total either block.
  return {Wiersz{PITM_PrzychRentyPrawObojRodz, nullptr, PITM_DochodRentyPrawObojRodz, nullptr,
                 PITM_ZalRentyPrawObojRodz},
          Wiersz{PITM_PrzychNajemPrawObojRodz, PITM_KosztyNajemPrawObojRodz, PITM_DochodNajemPrawObojRodz,
                 PITM_StrataNajemPrawObojRodz, PITM_ZalNajemPrawObojRodz},
          Wiersz{PITM_PrzychPrawaPrawObojRodz, PITM_KosztyPrawaPrawObojRodz, PITM_DochodPrawaPrawObojRodz,
                 PITM_StrataPrawaPrawObojRodz, PITM_ZalPrawaPrawObojRodz},
          Wiersz{PITM_PrzychInneZrodlaPrawObojRodz, PITM_KosztyInneZrodlaPrawObojRodz,
                 PITM_DochodInneZrodlaPrawObojRodz, PITM_StrataInneZrodlaPrawObojRodz,
                 PITM_ZalInneZrodlaPrawObojRodz}};
}

// Compares addresses, not names or values. pPole must not be null, because a null would match the
// empty slots of the pension row.
const TPITM::Wiersz* TPITM::WierszPola(const TFormNode* pPole, Wiersz& pBufor) const {
  for (int k = 1; k <= 2; ++k) {
    for (const Wiersz& w : Wiersze(k)) {
      if (pPole == w.Przychod || pPole == w.Koszty || pPole == w.Dochod || pPole == w.Strata ||
          pPole == w.Zaliczka) {
        // The array from Wiersze is a temporary that ends with the loop, so the row is copied to
        // the caller's buffer; a pointer to w itself would dangle.
        pBufor = w;
        return &pBufor;
      }
    }
  }
  // Totals, halves and results end up here, and Wynik relies on that to tell them from row boxes.
  return nullptr;
}

namespace {

// A total of one role over the rows of a block.
KwotaPola SumaBloku(const std::array<TPITM::Wiersz, 4>& pWiersze, TPFKwotowe* TPITM::Wiersz::*pRola) {
  // Starts empty rather than at zero, so a block with nothing entered has an empty total. One row
  // of 500 among empty ones gives 500.
  KwotaPola suma;
  for (const TPITM::Wiersz& w : pWiersze) {
    // Skips a role the row does not have, such as the costs of pensions.
    if (w.*pRola) suma = Suma(suma, Kwota(w.*pRola));
  }
  return suma;
}

}  // namespace

// Finds the formula by the identity of the box: first the row boxes, then the totals, halves and
// results. Inputs are read from the other boxes through Kwota, so a total sees the incomes that
// the row boxes hold and does not work them out again.
KwotaPola TPITM::Wynik(const TFormNode* pPole) const {
  Wiersz bufor;
  if (const Wiersz* w = WierszPola(pPole, bufor)) {
    // Pensions carry their revenue; in the other rows an empty row has no
    // income and no loss, in either block.
    if (!w->Koszty) return Kwota(w->Przychod);
    // Revenue 100 and costs 150 give an empty income here and a loss of 50 below; 150 and 150 give
    // 0,00 in both.
    if (pPole == w->Dochod) return ObliczDochod(Kwota(w->Przychod), Kwota(w->Koszty));
    // Mind the arguments: costs come first here, the reverse of ObliczDochod. Any box of the row
    // other than Dochod reaches this line, which holds because TWynik is used in a row just for
    // income and loss.
    return ObliczStrate(Kwota(w->Koszty), Kwota(w->Przychod));
  }
  const std::array<Wiersz, 4> b1 = Wiersze(1), b2 = Wiersze(2);
  if (pPole == PITM_RazemKwotaPrzych) return SumaBloku(b1, &Wiersz::Przychod);
  if (pPole == PITM_RazemKwotaKoszty) return SumaBloku(b1, &Wiersz::Koszty);
  // Adds incomes only. A loss in one row does not reduce the income of another: an income of 200
  // beside a loss of 50 still totals 200.
  if (pPole == PITM_RazemKwotaDochod) return SumaBloku(b1, &Wiersz::Dochod);
  if (pPole == PITM_RazemKwotaZal) return SumaBloku(b1, &Wiersz::Zaliczka);
  if (pPole == PITM_RazemKwotaPrzychPrawObojRodz) return SumaBloku(b2, &Wiersz::Przychod);
  if (pPole == PITM_RazemKwotaKosztyPrawObojRodz) return SumaBloku(b2, &Wiersz::Koszty);
  if (pPole == PITM_RazemKwotaDochodCalyPrawObojRodz) return SumaBloku(b2, &Wiersz::Dochod);
  if (pPole == PITM_RazemKwotaZalCalyPrawObojRodz) return SumaBloku(b2, &Wiersz::Zaliczka);
  // Halves the value held by the total box, not a fresh sum of the rows, so any rounding made by
  // that box is already in it.
  if (pPole == PITM_RazemKwotaDochodPolPrawObojRodz) return Polowa(Kwota(PITM_RazemKwotaDochodCalyPrawObojRodz));
  if (pPole == PITM_RazemKwotaZalPolPrawObojRodz) return Polowa(Kwota(PITM_RazemKwotaZalCalyPrawObojRodz));
  if (pPole == PITM_RazemDochod) {
    // Block 1 counts in full and block 2 by its half: 200 and 1 000 give 200 + 500 = 700.
    return Suma(Kwota(PITM_RazemKwotaDochod), Kwota(PITM_RazemKwotaDochodPolPrawObojRodz));
  }
  // Built like the income: advances of 30 and 101 give 30 + 50,50 = 80,50.
  if (pPole == PITM_RazemZal) return Suma(Kwota(PITM_RazemKwotaZal), Kwota(PITM_RazemKwotaZalPolPrawObojRodz));
  // A computed box with no branch above stays empty without any error, so a new TWynik box needs
  // its own line in this method.
  return std::nullopt;
}

// Tells whether the main form above the annex is a scale return with its PIT-37 choice ticked.
// With no main form, or one of another class, the answer is false and the messages use the wording
// for the advance due.
bool TPITM::WlascicielPIT37() const {
  const TFormularz* form = FindContextMainForm();
  // The class name is tested before the path is read, since the path belongs to the scale return
  // alone.
  return form && form->ClassName() == Klasa::PITSkala &&
         Zaznaczone(form, QStringLiteral("PITSkala_CzymJestem.JestemPIT37"));
}

void TPITM::InitializeChilds() {
  // The base creates its own members before the annex adds its boxes.
  TZalacznikKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT/M"));
  SetVersion(QStringLiteral("7a"));
  KOLTAR_MEMBER(DaneIdentyfikacyjne, TDaneIdentyfikacyjneOsobyFizycznej, this, QStringLiteral("Dane identyfikacyjne"),
                true);
  // NrIdent exists only after the member above has been created, so these two calls must follow
  // it. Both kinds of number are enabled for the child.
  DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
  DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(true);
  KOLTAR_MEMBER(Rok, TPITM_Rok, this, QStringLiteral("Rok"), true);

  // These row names end with a line break so that a role can be appended: najem + przych shows the
  // source on one line and "Przychód" on the next.
  const QString renty = QStringLiteral("Renty krajowe i zagraniczne\r\n");
  const QString najem = QStringLiteral("Najem lub dzierżawa\r\n");
  const QString prawa = QStringLiteral("Prawa majątkowe\r\n");
  const QString inne = QStringLiteral("Inne źródła, niewymienione w wierszach:\r\n- Renty krajowe i zagraniczne,\r\n- Najem lub dzierżawa,\r\n"
   "- Prawa majątkowe\r\n");
  const QString przych = QStringLiteral("Przychód");
  const QString koszty = QStringLiteral("Koszty uzyskania przychodów");
  const QString dochod = QStringLiteral("Dochód");
  const QString strata = QStringLiteral("Strata");
  const QString zal = QStringLiteral("Należna zaliczka, w tym zaliczka pobrana przez płatnika");

  // Block 1.
  KOLTAR_MEMBER(PITM_PrzychRenty, TPITM_PrzychRenty, this, renty + przych, true);
  // Pensions get three boxes, without costs and loss, which matches the nulls that Wiersze puts in
  // their row.
  KOLTAR_MEMBER(PITM_DochodRenty, TPITM_DochodRenty, this, renty + dochod, true);
  KOLTAR_MEMBER(PITM_ZalRenty, TPITM_ZalRenty, this, renty + zal, true);
  KOLTAR_MEMBER(PITM_PrzychNajem, TPITM_PrzychNajem, this, najem + przych, true);
  KOLTAR_MEMBER(PITM_KosztyNajem, TPITM_KosztyNajem, this, najem + koszty, true);
  KOLTAR_MEMBER(PITM_DochodNajem, TPITM_DochodNajem, this, najem + dochod, true);
  KOLTAR_MEMBER(PITM_StrataNajem, TPITM_StrataNajem, this, najem + strata, true);
  KOLTAR_MEMBER(PITM_ZalNajem, TPITM_ZalNajem, this, najem + zal, true);
  KOLTAR_MEMBER(PITM_PrzychPrawa, TPITM_PrzychPrawa, this, prawa + przych, true);
  KOLTAR_MEMBER(PITM_KosztyPrawa, TPITM_KosztyPrawa, this, prawa + koszty, true);
  KOLTAR_MEMBER(PITM_DochodPrawa, TPITM_DochodPrawa, this, prawa + dochod, true);
  KOLTAR_MEMBER(PITM_StrataPrawa, TPITM_StrataPrawa, this, prawa + strata, true);
  KOLTAR_MEMBER(PITM_ZalPrawa, TPITM_ZalPrawa, this, prawa + zal, true);
  KOLTAR_MEMBER(PITM_PrzychInneZrodla, TPITM_PrzychInneZrodla, this, inne + przych, true);
  KOLTAR_MEMBER(PITM_KosztyInneZrodla, TPITM_KosztyInneZrodla, this, inne + koszty, true);
  KOLTAR_MEMBER(PITM_DochodInneZrodla, TPITM_DochodInneZrodla, this, inne + dochod, true);
  KOLTAR_MEMBER(PITM_StrataInneZrodla, TPITM_StrataInneZrodla, this, inne + strata, true);
  KOLTAR_MEMBER(PITM_ZalInneZrodla, TPITM_ZalInneZrodla, this, inne + zal, true);
  // Block 1 puts RAZEM on the same line as the role, while block 2 puts it on a new one.
  KOLTAR_MEMBER(PITM_RazemKwotaPrzych, TPITM_RazemKwotaPrzych, this, przych + QStringLiteral(" RAZEM"), true);
  KOLTAR_MEMBER(PITM_RazemKwotaKoszty, TPITM_RazemKwotaKoszty, this, koszty + QStringLiteral(" RAZEM"), true);
  KOLTAR_MEMBER(PITM_RazemKwotaDochod, TPITM_RazemKwotaDochod, this, dochod + QStringLiteral(" RAZEM"), true);
  KOLTAR_MEMBER(PITM_RazemKwotaZal, TPITM_RazemKwotaZal, this, zal + QStringLiteral(" RAZEM"), true);

  // Block 2, with the captions of block 1.
  KOLTAR_MEMBER(PITM_PrzychRentyPrawObojRodz, TPITM_PrzychRentyPrawObojRodz, this, renty + przych, true);
  // The captions repeat those of block 1, so a box of this block is told apart by its member name
  // and not by its text.
  KOLTAR_MEMBER(PITM_DochodRentyPrawObojRodz, TPITM_DochodRentyPrawObojRodz, this, renty + dochod, true);
  KOLTAR_MEMBER(PITM_ZalRentyPrawObojRodz, TPITM_ZalRentyPrawObojRodz, this, renty + zal, true);
  KOLTAR_MEMBER(PITM_PrzychNajemPrawObojRodz, TPITM_PrzychNajemPrawObojRodz, this, najem + przych, true);
  KOLTAR_MEMBER(PITM_KosztyNajemPrawObojRodz, TPITM_KosztyNajemPrawObojRodz, this, najem + koszty, true);
  KOLTAR_MEMBER(PITM_DochodNajemPrawObojRodz, TPITM_DochodNajemPrawObojRodz, this, najem + dochod, true);
  KOLTAR_MEMBER(PITM_StrataNajemPrawObojRodz, TPITM_StrataNajemPrawObojRodz, this, najem + strata, true);
  KOLTAR_MEMBER(PITM_ZalNajemPrawObojRodz, TPITM_ZalNajemPrawObojRodz, this, najem + zal, true);
  KOLTAR_MEMBER(PITM_PrzychPrawaPrawObojRodz, TPITM_PrzychPrawaPrawObojRodz, this, prawa + przych, true);
  KOLTAR_MEMBER(PITM_KosztyPrawaPrawObojRodz, TPITM_KosztyPrawaPrawObojRodz, this, prawa + koszty, true);
  KOLTAR_MEMBER(PITM_DochodPrawaPrawObojRodz, TPITM_DochodPrawaPrawObojRodz, this, prawa + dochod, true);
  KOLTAR_MEMBER(PITM_StrataPrawaPrawObojRodz, TPITM_StrataPrawaPrawObojRodz, this, prawa + strata, true);
  KOLTAR_MEMBER(PITM_ZalPrawaPrawObojRodz, TPITM_ZalPrawaPrawObojRodz, this, prawa + zal, true);
  KOLTAR_MEMBER(PITM_PrzychInneZrodlaPrawObojRodz, TPITM_PrzychInneZrodlaPrawObojRodz, this, inne + przych, true);
  KOLTAR_MEMBER(PITM_KosztyInneZrodlaPrawObojRodz, TPITM_KosztyInneZrodlaPrawObojRodz, this, inne + koszty, true);
  KOLTAR_MEMBER(PITM_DochodInneZrodlaPrawObojRodz, TPITM_DochodInneZrodlaPrawObojRodz, this, inne + dochod, true);
  KOLTAR_MEMBER(PITM_StrataInneZrodlaPrawObojRodz, TPITM_StrataInneZrodlaPrawObojRodz, this, inne + strata, true);
  KOLTAR_MEMBER(PITM_ZalInneZrodlaPrawObojRodz, TPITM_ZalInneZrodlaPrawObojRodz, this, inne + zal, true);
  const QString razem = QStringLiteral("\r\nRAZEM");
  // Marks the two half boxes, which otherwise share the role text of the whole amounts they are
  // taken from.
  const QString polowa = QStringLiteral("\r\nPołowa kwoty");
  KOLTAR_MEMBER(PITM_RazemKwotaPrzychPrawObojRodz, TPITM_RazemKwotaPrzychPrawObojRodz, this, przych + razem, true);
  KOLTAR_MEMBER(PITM_RazemKwotaKosztyPrawObojRodz, TPITM_RazemKwotaKosztyPrawObojRodz, this, koszty + razem, true);
  KOLTAR_MEMBER(PITM_RazemKwotaDochodCalyPrawObojRodz, TPITM_RazemKwotaDochodCalyPrawObojRodz, this, dochod + razem,
                true);
  KOLTAR_MEMBER(PITM_RazemKwotaDochodPolPrawObojRodz, TPITM_RazemKwotaDochodPolPrawObojRodz, this, dochod + polowa,
                true);
  KOLTAR_MEMBER(PITM_RazemKwotaZalCalyPrawObojRodz, TPITM_RazemKwotaZalCalyPrawObojRodz, this, zal + razem, true);
  KOLTAR_MEMBER(PITM_RazemKwotaZalPolPrawObojRodz, TPITM_RazemKwotaZalPolPrawObojRodz, this, zal + polowa, true);

  // The return looks up this box and the next by member name, so renaming either would cut the
  // link without a compile error here.
  KOLTAR_MEMBER(PITM_RazemDochod, TPITM_RazemDochod, this, QStringLiteral("Kwota dochodu"), true);
  KOLTAR_MEMBER(PITM_RazemZal, TPITM_RazemZal, this, QStringLiteral("Kwota zaliczki"), true);
}

// Has to run before a PIT/M is added to a return's list. A null set is ignored.
void RejestrujPITM(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(ZalacznikClass<TPITM>());
}
