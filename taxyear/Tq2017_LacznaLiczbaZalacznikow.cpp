/*
 * Fills an annex's box with the size of the list the annex sits in and words the complaints about
 * that box. The calculation and the check each run the TABSLiczba step first and then add their
 * own part.
 */
#include "taxyear/Tq2017_LacznaLiczbaZalacznikow.h"

#include "engine/TFormularz.h"
#include "engine/TUserMsg.h"
#include "engine/TFormulDataList.h"

void TLacznaLiczbaZalacznikow::DoCalculate() {
  TABSLiczba::DoCalculate();
  TFormularz* zalacznik = GetContextForm();
  auto* lista = zalacznik ? dynamic_cast<TFormulDataList*>(zalacznik->Parent()) : nullptr;
  // The main form is only tested for presence; without it, or without the list, the box keeps what
  // the base calculation left.
  if (lista && FindContextMainForm()) SetValue(lista->Count());
}

std::unique_ptr<TError> TLacznaLiczbaZalacznikow::ValueNotEqualMessage() {
  if (Empty()) return nullptr;
  return std::make_unique<TError>(
      errHigh, TUserMsg{QStringLiteral("Podano liczbę składanych załączników ") + SymbolZalacznika() +
                            QStringLiteral(" niezgodną z ilością faktycznie załączonych."),
                        QString()});
}

void TLacznaLiczbaZalacznikow::DoCheck() {
  TABSLiczba::DoCheck();
  if (Empty()) {
    if (CheckAllErrors()) {
      AddErr(errLow, TUserMsg{QStringLiteral("Nie podano łącznej liczby składanych załączników ") +
                                  SymbolZalacznika() + QStringLiteral("."),
                              QString()});
    }
  } else if (GetValue() >= 100) {
    // 100 is the first number with three digits, so 99 still passes.
    AddErr(errLow, TUserMsg{QStringLiteral("W poz. ") + NumerPola() +
                                QStringLiteral(" tekst jest zbyt długi. Maksymalna długość tekstu to 2 zn."),
                            QString()});
  }
}
