#include "taxyear/Tq2017_CelZlozeniaFormularza.h"

#include "engine/TFormulDataList.h"
#include "taxyear/Tq2017_FormularzKogoData.h"

#include <QStringList>

void TCustomCelZlozeniaFormularza::InitializeChilds() {
  TPFEnum::InitializeChilds();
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
  static const QStringList kForms = {QStringLiteral("TPITSkala"), QStringLiteral("TPIT28"),  QStringLiteral("TPIT36L"),
                                     QStringLiteral("TPIT38"),    QStringLiteral("TPIT39"),  QStringLiteral("TPIT16A"),
                                     QStringLiteral("TPIT19A"),   QStringLiteral("TPITCFC")};
  auto* form = dynamic_cast<TFormularzKogoData*>(GetContextForm());
  if (!form || !kForms.contains(form->ClassName())) return;
  TFormulDataList* ordzu = form->AnnexList(QStringLiteral("TORDZU"));
  if (!ordzu || ordzu->Count() < 1) return;
  if (ZlozenieZeznania->GetValue() && !KorektaZeznania->GetValue()) {
    AddErr(errLow,
           TUserMsg{QStringLiteral("Za\u0142\u0105czono ORD-ZU a nie okre\u015blono korekty jako celu z\u0142o\u017cenia "
                                   "formularza."),
                    QString()});
  }
}
