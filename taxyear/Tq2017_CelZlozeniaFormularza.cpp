/*
 * Offers the choice between a first filing and a correction and checks that it is made and fits
 * the annexes. The base class builds the two options. The derived class reports a missing choice
 * while calculating, then in its check compares the choice with the ORD-ZU list of the form it
 * belongs to.
 */
#include "taxyear/Tq2017_CelZlozeniaFormularza.h"

#include "engine/TFormulDataList.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

#include <QStringList>

namespace Klasa = Tq2017::Klasa;

void TCustomCelZlozeniaFormularza::InitializeChilds() {
  TPFEnum::InitializeChilds();
  // A caption set beforehand is kept.
  if (FCaption.isEmpty()) SetCaption(QStringLiteral("Cel z\u0142o\u017cenia formularza"));
  ZlozenieZeznania = AddEnum<TZlozenieZeznania>();
  ZlozenieZeznania->SetCaption(QStringLiteral("Z\u0142o\u017cenie zeznania"));
  KorektaZeznania = AddEnum<TKorektaZeznania>();
  KorektaZeznania->SetCaption(QStringLiteral("Korekta zeznania"));
}

void TCelZlozeniaFormularza::DoCalculate() {
  TCustomCelZlozeniaFormularza::DoCalculate();
  // Runs in both passes; the check pass keeps the message.
  if (Empty() && CheckAllErrors()) {
    AddErr(errLow, TUserMsg{QStringLiteral("Nie podano celu z\u0142o\u017cenia formularza."), QString()});
  }
}

void TCelZlozeniaFormularza::DoCheck() {
  TCustomCelZlozeniaFormularza::DoCheck();
  if (!CheckAllErrors()) return;
  static const QStringList kForms = {Klasa::PITSkala, Klasa::PIT28,  Klasa::PIT36L,
                                     Klasa::PIT38,    Klasa::PIT39,  Klasa::PIT16A,
                                     Klasa::PIT19A,   Klasa::PITCFC};
  auto* form = dynamic_cast<TFormularzKogoData*>(GetContextForm());
  // Only the listed return classes are tested for the annex.
  if (!form || !kForms.contains(form->ClassName())) return;
  TFormulDataList* ordzu = form->AnnexList(Klasa::ORDZU);
  if (!ordzu || ordzu->Count() < 1) return;
  // An empty choice passes here, as DoCalculate already reports it.
  if (ZlozenieZeznania->GetValue() && !KorektaZeznania->GetValue()) {
    AddErr(errLow,
           TUserMsg{QStringLiteral("Za\u0142\u0105czono ORD-ZU a nie okre\u015blono korekty jako celu z\u0142o\u017cenia "
                                   "formularza."),
                    QString()});
  }
}
