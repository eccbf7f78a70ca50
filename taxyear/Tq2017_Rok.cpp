/*
 * Fills year fields with the tax year and checks what they hold. There are two parallel chains,
 * one on TABSRok and one on UPITClassesNew::TRok; in both the base class checks for four digits
 * and the derived class compares with kRokPodatkowy. Each derived DoCheck calls its base first, so
 * one wrong year can collect two errors.
 */
#include "taxyear/Tq2017_Rok.h"

#include "engine/TError.h"
#include "engine/TFormularz.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace Klasa = Tq2017::Klasa;

namespace {

constexpr int kRokPodatkowy = 2017;

TUserMsg Msg(const QString& pText) { return TUserMsg{pText, QString()}; }

const QString kNieprawidlowyRok = QStringLiteral("Wprowadzony rok nie jest prawid\u0142owy.");
const QString kBrakRokuRozliczenia =
    QStringLiteral("Nie podano roku podatkowego, za kt\u00f3ry dokonywane jest rozliczenie.");

}  // namespace

// TPFNumeryczne::DoCheck is bypassed on purpose; calling it here would bring the number range
// check back.
void TABSRok::DoCheck() {
  // The field base's check only: a year has no number range of its own.
  TPoleFormularza::DoCheck();
  if (!Empty() && (Value() < 1000 || Value() > 9999)) AddErr(errMid, Msg(kNieprawidlowyRok));
}

void TRok::DoCalculate() {
  TABSRok::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  SetCalculatedValue(kRokPodatkowy);
}

// Shares its text and level with the empty-year branch of DoCheck, so both ways of reporting a
// missing year read the same.
std::unique_ptr<TError> TRok::GetRequiredError() { return std::make_unique<TError>(errLow, Msg(kBrakRokuRozliczenia)); }

void TRok::DoCheck() {
  TABSRok::DoCheck();
  TFormNode* form = GetContextForm();
  // On a PIT/O annex numbered other than 1 the tax year is neither required nor compared; the
  // four-digit check above has already run.
  if (form && form->ClassName() == Klasa::PITO) {
    auto* annex = dynamic_cast<INrZalacznikaPITO*>(form);
    if (annex && annex->NrZalacznikaPITO() != 1) return;
  }
  if (!Empty()) {
    // For example, 2016 passes the four-digit check and gets only this error, while 999 gets
    // errMid from the base and errHigh here.
    if (Value() != kRokPodatkowy) {
      AddErr(errHigh,
             Msg(QStringLiteral("Wpisano nieprawid\u0142owy rok podatkowy, za kt\u00f3ry dokonywane jest rozliczenie. "
                                "Formularz s\u0142u\u017cy do rozliczenia %d roku.")),
             {kRokPodatkowy});
    }
  } else if (CheckAllErrors()) {
    AddErr(errLow, Msg(kBrakRokuRozliczenia));
  }
}

void UPITClassesNew::TRok::DoCheck() {
  TPFNumeryczne::DoCheck();
  if (!Empty() && QString::number(Value()).length() != 4) AddErr(errMid, Msg(kNieprawidlowyRok));
}

void TRokPodatkowy::DoCalculate() {
  UPITClassesNew::TRok::DoCalculate();
  // SetValue writes the year directly, so a field under ShortLock is left alone until a later
  // calculation.
  if (!GlobalSettings()->Calculation() || ShortLock()) return;
  SetValue(kRokPodatkowy);
}

void TRokPodatkowy::DoCheck() {
  UPITClassesNew::TRok::DoCheck();
  // A missing year is reported only when all errors are asked for, a wrong one in every check.
  if (Empty()) {
    if (CheckAllErrors()) AddErr(errLow, Msg(QStringLiteral("Nie podano roku podatkowego.")));
  } else if (Value() != kRokPodatkowy) {
    AddErr(errHigh,
           Msg(QStringLiteral("Wpisano nieprawid\u0142owy rok podatkowy. Formularz s\u0142u\u017cy do wykazania danych "
                              "dotycz\u0105cych %d roku.")),
           {kRokPodatkowy});
  }
}
