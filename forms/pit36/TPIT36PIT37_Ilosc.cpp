/*
 * Counts the annexes attached to a tax-scale return and words the answer to a number that
 * disagrees with them. In a calculation pass the count boxes that calculate themselves read the
 * annex lists of the return and store the number through UstawIlosc, which leaves the box empty
 * for zero. ValueNotEqualMessage reads the lists again and chooses between annexes that exist and
 * a number typed without any, and a null result means no message. The PIT/D and PIT-2K boxes get
 * no number here and only supply messages, and PIT-2K is also checked against the PIT/D box and
 * the mortgage-interest relief.
 */
#include "forms/pit36/TPIT36PIT37_Ilosc.h"
#include "forms/pit36/TOdliczeniaOdDochodu.h"

#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"

namespace {

std::unique_ptr<TError> Komunikat(TErrorWeight pWeight, const QString& pText) {
  return std::make_unique<TError>(pWeight, TUserMsg{pText, QString()});
}

std::unique_ptr<TError> Niezgodna(const QString& pSymbol) {
  return Komunikat(errHigh, QStringLiteral("Podano liczb\u0119 za\u0142\u0105cznik\u00f3w niezgodn\u0105 z ilo\u015bci\u0105 "
                                           "faktycznie za\u0142\u0105czonych ") +
                                pSymbol + QStringLiteral(" do tego PIT-36."));
}

std::unique_ptr<TError> BrakZalacznikow(const QString& pSymbol) {
  return Komunikat(errHigh, QStringLiteral("Podano liczb\u0119 za\u0142\u0105cznik\u00f3w ") + pSymbol +
                                QStringLiteral(" a faktycznie nie za\u0142\u0105czono do zestawu \u017cadnego "
                                               "za\u0142\u0105cznika ") +
                                pSymbol + QLatin1Char('.'));
}

// The annexes of both lists of a pair: all of them, or only the enabled ones.
template <class TPara>
int IloscWPara(TPara* pPara, bool pTylkoAktywne) {
  if (!pPara) return 0;
  int n = 0;
  // Kolumna numbers the columns from 1, and both lists must exist because they are used without a
  // null test. With two annexes in column 1, one of them disabled, and one in column 2, the result
  // is 3, or 2 when only enabled ones count.
  for (int k : {1, 2}) {
    auto* list = pPara->Kolumna(k);
    n += pTylkoAktywne ? list->CountEnabled() : list->Count();
  }
  return n;
}

int Ilosc(TFormulDataList* pList, bool pTylkoAktywne) {
  if (!pList) return 0;
  return pTylkoAktywne ? pList->CountEnabled() : pList->Count();
}

// The pattern of the PIT-36 counts: some annexes, or none and a number typed.
std::unique_ptr<TError> KomunikatPIT36(TPITSkala* pForm, int pWszystkie, int pWartosc, const QString& pSymbol) {
  // The two numbers are not compared here, so the caller must already know that they differ. With
  // 3 annexes and 5 typed the answer is the mismatch text, with 0 annexes and 2 typed it is the
  // text about no annex attached, and with 0 and 0 there is none. Without a form, or on a return
  // other than PIT-36, nothing is reported.
  if (!pForm || !pForm->JestPIT36()) return nullptr;
  if (pWszystkie > 0) return Niezgodna(pSymbol);
  if (pWartosc > 0) return BrakZalacznikow(pSymbol);
  return nullptr;
}

}  // namespace

// --- the base -----------------------------------------------------------------------------

QString TPITSkala_Ilosc::CaptionIlosci(const QString& pSymbol) {
  return pSymbol + QStringLiteral("\r\n... nale\u017cy poda\u0107 liczb\u0119 za\u0142\u0105cznik\u00f3w");
}

TPITSkala* TPITSkala_Ilosc::PIT() const { return PITSkalaZKontekstu(this); }

void TPITSkala_Ilosc::UstawIlosc(int pIlosc) {
  // No annexes means an empty box, not a printed 0. A box that is already empty is left untouched.
  if (pIlosc == 0) {
    if (!GetIsEmptyWithoutCalculation()) SetEmpty(true);
  } else {
    SetValue(pIlosc);
  }
}

// --- PIT/B ---------------------------------------------------------------------------------

void TPIT36_IloscPITB::DoCalculate() {
  TPITSkala_Ilosc::DoCalculate();
  TPITSkala* form = PIT();
  if (!GlobalSettings()->Calculation() || !form) return;
  // On a return other than PIT-36 the 0 is passed on purpose, because UstawIlosc then empties a
  // number left in the box. Disabled annexes count too.
  UstawIlosc(form->JestPIT36() ? IloscWPara(form->PITyB, false) : 0);
}

std::unique_ptr<TError> TPIT36_IloscPITB::ValueNotEqualMessage() {
  TPITSkala* form = PIT();
  return KomunikatPIT36(form, form ? IloscWPara(form->PITyB, false) : 0, GetValue(), QStringLiteral("PIT/B"));
}

// --- PIT/M ---------------------------------------------------------------------------------

void TPIT36_IloscPITM::DoCalculate() {
  TPITSkala_Ilosc::DoCalculate();
  TPITSkala* form = PIT();
  if (!GlobalSettings()->Calculation() || !form) return;
  // Only enabled annexes enter the box, and a return other than PIT-36 empties it.
  UstawIlosc(form->JestPIT36() ? IloscWPara(form->PITyM, true) : 0);
}

std::unique_ptr<TError> TPIT36_IloscPITM::ValueNotEqualMessage() {
  TPITSkala* form = PIT();
  // Disabled annexes count here, unlike in DoCalculate. With two PIT/M, both disabled, the
  // computed number is 0, yet a typed 2 gets the mismatch text, since the text about no annex
  // attached would be untrue.
  return KomunikatPIT36(form, form ? IloscWPara(form->PITyM, false) : 0, GetValue(), QStringLiteral("PIT/M"));
}

// --- PIT/ZG --------------------------------------------------------------------------------

void TPIT36_IloscPITZG::DoCalculate() {
  TPITSkala_Ilosc::DoCalculate();
  TPITSkala* form = PIT();
  if (!GlobalSettings()->Calculation() || !form) return;
  // Enabled annexes only, as for PIT/M, while the message below also counts the disabled ones.
  UstawIlosc(form->JestPIT36() ? IloscWPara(form->PITyZG, true) : 0);
}

std::unique_ptr<TError> TPIT36_IloscPITZG::ValueNotEqualMessage() {
  TPITSkala* form = PIT();
  return KomunikatPIT36(form, form ? IloscWPara(form->PITyZG, false) : 0, GetValue(), QStringLiteral("PIT/ZG"));
}

// --- SSE-R ---------------------------------------------------------------------------------

void TPIT36_IloscSSER::DoCalculate() {
  TPITSkala_Ilosc::DoCalculate();
  TPITSkala* form = PIT();
  // The PIT-36 test belongs to the early return, so on another return UstawIlosc is not reached
  // and the box keeps its number. The PIT/B, PIT/M and PIT/ZG boxes are emptied in that case.
  if (!GlobalSettings()->Calculation() || !form || !form->JestPIT36()) return;
  UstawIlosc(IloscWPara(form->SSERy, false));
}

std::unique_ptr<TError> TPIT36_IloscSSER::ValueNotEqualMessage() {
  TPITSkala* form = PIT();
  return KomunikatPIT36(form, form ? IloscWPara(form->SSERy, false) : 0, GetValue(), QStringLiteral("SSE-R"));
}

// --- PIT/O ---------------------------------------------------------------------------------

void TPIT36PIT37_IloscPITO::DoCalculate() {
  TPITSkala_Ilosc::DoCalculate();
  TPITSkala* form = PIT();
  if (!GlobalSettings()->Calculation() || !form) return;
  // PIT/O is one list for the whole return, not a pair of columns, and there is no PIT-36 test
  // because both returns use this box.
  UstawIlosc(Ilosc(form->PITyO, true));
}

std::unique_ptr<TError> TPIT36PIT37_IloscPITO::ValueNotEqualMessage() {
  TPITSkala* form = PIT();
  if (!form) return nullptr;
  // KomunikatPIT36 can't be used here, as it is silent on a PIT-37 and its text names PIT-36. The
  // mismatch text below takes the symbol from the form instead.
  if (Ilosc(form->PITyO, false) == 0) {
    if (GetValue() > 0) return BrakZalacznikow(QStringLiteral("PIT/O"));
    return nullptr;
  }
  return Komunikat(errHigh, QStringLiteral("Podano liczb\u0119 za\u0142\u0105cznik\u00f3w niezgodn\u0105 z ilo\u015bci\u0105 "
                                           "faktycznie za\u0142\u0105czonych PIT/O do tego ") +
                                form->SymbolFormularza() + QLatin1Char('.'));
}

// --- PIT/Z ---------------------------------------------------------------------------------

void TPIT36_IloscPITZ::DoCalculate() {
  TPITSkala_Ilosc::DoCalculate();
  TPITSkala* form = PIT();
  if (!GlobalSettings()->Calculation() || !form || !form->JestPIT36()) return;
  UstawIlosc(IloscWPara(form->PITyZ, false));
}

std::unique_ptr<TError> TPIT36_IloscPITZ::ValueNotEqualMessage() {
  TPITSkala* form = PIT();
  if (!form || !form->JestPIT36()) return nullptr;
  const int n = IloscWPara(form->PITyZ, false);
  const int v = GetValue();
  if (n == 0) {
    if (v > 0) return BrakZalacznikow(QStringLiteral("PIT/Z"));
    return nullptr;
  }
  // Puts the box number and the typed value in front of the rule. It is used when the typed value
  // differs from the attached number, so that the user sees which entry is meant.
  auto wpisano = [&](const QString& pText) {
    return std::make_unique<TError>(errLow, TUserMsg{QStringLiteral("W poz. %s wpisano %d. ") + pText, QString()},
                                    std::initializer_list<TFormatArg>{NumerPola(), v});
  };
  // Without joint taxation one PIT/Z is the limit. With n = 2 and v = 2 the rule stands alone, and
  // with n = 2 and v = 1 the text first says that 1 was entered.
  if ((form->OpodatkowanieIndywidualne() || form->OsobaSamotnieWychowujaca()) && n >= 2) {
    const QString text = QStringLiteral("Mo\u017cna za\u0142\u0105czy\u0107 tylko jeden PIT/Z, je\u015bli podatnik nie "
                                        "rozlicza si\u0119 razem z ma\u0142\u017conkiem.");
    return n == v ? Komunikat(errLow, text) : wpisano(text);
  }
  // Joint taxation allows one PIT/Z for each spouse, so n = 2 passes and n = 3 is reported. The
  // limit is tested on the total of both columns.
  if (form->OpodatkowanieWspolne() && n > 2) {
    const QString text = QStringLiteral("Mo\u017cna za\u0142\u0105czy\u0107 tylko dwa PIT/Z (po jednym dla podatnika i "
                                        "ma\u0142\u017conka), je\u015bli podatnik rozlicza si\u0119 wsp\u00f3lnie z "
                                        "ma\u0142\u017conkiem.");
    return n == v ? Komunikat(errLow, text) : wpisano(text);
  }
  return nullptr;
}

// --- SPR/MT --------------------------------------------------------------------------------

void TPIT36_IloscSprOUstalaniuCeny::DoCalculate() {
  TPITSkala_Ilosc::DoCalculate();
  TPITSkala* form = PIT();
  if (!form) return;
  // There is no test of Calculation() or of the return type before this, so the number is set in
  // both passes and on either return.
  UstawIlosc(IloscWPara(form->SPRMTy, false));
}

std::unique_ptr<TError> TPIT36_IloscSprOUstalaniuCeny::ValueNotEqualMessage() {
  TPITSkala* form = PIT();
  // These messages are low in weight and appear only when all errors are asked for, unlike those
  // of the other counts.
  if (!form || !CheckAllErrors()) return nullptr;
  if (IloscWPara(form->SPRMTy, false) > 0) {
    return Komunikat(errLow, QStringLiteral("Podano liczb\u0119 za\u0142\u0105cznik\u00f3w niezgodn\u0105 z ilo\u015bci\u0105 "
                                            "faktycznie za\u0142\u0105czonych sprawozda\u0144 o realizacji uznanej metody "
                                            "ustalania ceny transakcyjnej do tego PIT-36."));
  }
  if (GetValue() > 0) {
    return Komunikat(errLow, QStringLiteral("Podano liczb\u0119 za\u0142\u0105cznik\u00f3w sprawozda\u0144 o realizacji "
                                            "uznanej metody ustalania ceny transakcyjnej a faktycznie nie "
                                            "za\u0142\u0105czono do zestawu \u017cadnego za\u0142\u0105cznika SPR/MT."));
  }
  return nullptr;
}

// --- PIT/D and PIT-2K ------------------------------------------------------------------------

std::unique_ptr<TError> TPIT36PIT37_IloscPITD::ValueNotEqualMessage() {
  TPITSkala* form = PIT();
  if (!form) return nullptr;
  const int v = GetValue();
  if (Ilosc(form->PITyD, false) == 0) {
    if (v > 0) {
      return Komunikat(errMid, QStringLiteral("Podano liczb\u0119 za\u0142\u0105cznik\u00f3w PIT/D a faktycznie nie "
                                              "za\u0142\u0105czono do zestawu za\u0142\u0105cznika PIT/D."));
    }
    return nullptr;
  }
  // With a PIT/D attached, only a value of 2 or more is reported, so 0 and 1 give no message here.
  if (v >= 2) {
    return std::make_unique<TError>(
        errMid, TUserMsg{QStringLiteral("Liczba za\u0142\u0105cznik\u00f3w PIT/D w poz. %s jest r\u00f3\u017cna od 1."),
                         QString()},
        std::initializer_list<TFormatArg>{NumerPola()});
  }
  return nullptr;
}

std::unique_ptr<TError> TPIT36PIT37_IloscPIT2K::ValueNotEqualMessage() {
  TPITSkala* form = PIT();
  if (!form) return nullptr;
  const int v = GetValue();
  // Same pattern as for PIT/D: a number typed without an attached PIT-2K is reported first, then a
  // number of 2 or more.
  if (Ilosc(form->PITy2K, false) == 0) {
    if (v > 0) {
      return Komunikat(errMid, QStringLiteral("Podano liczb\u0119 za\u0142\u0105cznik\u00f3w PIT-2K a faktycznie nie "
                                              "za\u0142\u0105czono do zestawu za\u0142\u0105cznika PIT-2K."));
    }
    return nullptr;
  }
  if (v >= 2) {
    return std::make_unique<TError>(
        errMid, TUserMsg{QStringLiteral("Liczba za\u0142\u0105cznik\u00f3w PIT-2K w poz. %s jest r\u00f3\u017cna od 1."),
                         QString()},
        std::initializer_list<TFormatArg>{NumerPola()});
  }
  return nullptr;
}

void TPIT36PIT37_IloscPIT2K::DoCheck() {
  TPITSkala_Ilosc::DoCheck();
  TPITSkala* form = PIT();
  // Both checks below read the PIT/D count, so they are skipped when the form doesn't have that
  // field.
  if (!form || !form->PIT36PIT37_IloscPITD) return;
  TPIT36PIT37_IloscPITD* pitd = form->PIT36PIT37_IloscPITD;
  if (CheckAllErrors() && pitd->Empty() && !Empty()) {
    AddErr(errLow, TUserMsg{QStringLiteral("Nie podano liczby załączników PIT/D a podano liczbę "
                                           "załączników PIT-2K."),
                            QString()});
  }
  TFormNode* odsetki = form->OdliczeniaOdDochodu ? form->OdliczeniaOdDochodu->PIT36PIT37_OdsetkiOdKredytu : nullptr;
  // A hint, not an error: interest is deducted and a PIT/D count is given, but no PIT-2K is
  // attached or counted. It needs a filled PIT/D count and the check above an empty one, so the
  // two never appear together. It doesn't depend on CheckAllErrors().
  if (Ilosc(form->PITy2K, false) == 0 && GetValue() == 0 && odsetki && !odsetki->Empty() && !pitd->Empty()) {
    AddErr(errInfo,
           TUserMsg{QStringLiteral("Jeśli odliczenie wydatków na spłatę odsetek od kredytu "
                                   "(pożyczki) wystąpiło pierwszy raz, to do zeznania należy "
                                   "dołączyć informację PIT-2K i w poz. %s należy wpisać 1."),
                    QString()},
           {NumerPola()});
  }
}

// --- the research-and-development relief's lists ------------------------------------------

#define PIT36_ILOSC_PIT36(Klasa, Para, Symbol)                                             \
  void Klasa::DoCalculate() {                                                              \
    TPITSkala_Ilosc::DoCalculate();                                                        \
    TPITSkala* form = PIT();                                                               \
    if (!GlobalSettings()->Calculation() || !form || !form->JestPIT36()) return;           \
    UstawIlosc(IloscWPara(form->Para, false));                                             \
  }                                                                                        \
  std::unique_ptr<TError> Klasa::ValueNotEqualMessage() {                                  \
    TPITSkala* form = PIT();                                                               \
    return KomunikatPIT36(form, form ? IloscWPara(form->Para, false) : 0, GetValue(),      \
                          QStringLiteral(Symbol));                                         \
  }
// Each line defines DoCalculate and ValueNotEqualMessage of one class. The second argument is the
// member of the form that holds the pair of lists, and the third must be a string literal because
// QStringLiteral takes it. Disabled annexes count in both methods, and on a return other than
// PIT-36 the box is left as it is.
PIT36_ILOSC_PIT36(TPIT36_IloscPITBR, PITyBR, "PIT/BR")
PIT36_ILOSC_PIT36(TPIT36_IloscPITDS, PITyDS, "PIT/DS")
PIT36_ILOSC_PIT36(TPIT36_IloscPITTP, PITyTP, "PIT/TP")
#undef PIT36_ILOSC_PIT36
