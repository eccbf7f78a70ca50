#pragma once

// The class names of the tax year's forms, annexes and of the few sections
// that other code recognises by name: the one table every reader compares
// ClassName() with, builds a saved file's element names from, and looks up
// annex lists by. The names are the element names of a saved settlement, so
// they never change.

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

namespace Tq2017::Klasa {

// Returns and statements.
inline constexpr QLatin1StringView PITSkala{"TPITSkala"};
inline constexpr QLatin1StringView PIT28{"TPIT28"};
inline constexpr QLatin1StringView PIT36L{"TPIT36L"};
inline constexpr QLatin1StringView PIT38{"TPIT38"};
inline constexpr QLatin1StringView PIT39{"TPIT39"};
inline constexpr QLatin1StringView PIT16A{"TPIT16A"};
inline constexpr QLatin1StringView PIT19A{"TPIT19A"};
inline constexpr QLatin1StringView PITCFC{"TPITCFC"};
inline constexpr QLatin1StringView ZAP3{"TZAP3"};
inline constexpr QLatin1StringView PITOP{"TPITOP"};
// Payers' information forms.
inline constexpr QLatin1StringView PIT11{"TPIT11"};
inline constexpr QLatin1StringView PIT40A11A{"TPIT40A11A"};
inline constexpr QLatin1StringView PIT8C{"TPIT8C"};
inline constexpr QLatin1StringView PITR{"TPITR"};
// Annexes.
inline constexpr QLatin1StringView PITO{"TPITO"};
inline constexpr QLatin1StringView PITD{"TPITD"};
inline constexpr QLatin1StringView PIT2K{"TPIT2K"};
inline constexpr QLatin1StringView PITB{"TPITB"};
inline constexpr QLatin1StringView PITZ{"TPITZ"};
inline constexpr QLatin1StringView PITZG{"TPITZG"};
inline constexpr QLatin1StringView PITM{"TPITM"};
inline constexpr QLatin1StringView PITBR{"TPITBR"};
inline constexpr QLatin1StringView PITDS{"TPITDS"};
inline constexpr QLatin1StringView PITTP{"TPITTP"};
inline constexpr QLatin1StringView PIT28A{"TPIT28A"};
inline constexpr QLatin1StringView PIT28B{"TPIT28B"};
inline constexpr QLatin1StringView SPRMT{"TSPRMT"};
inline constexpr QLatin1StringView ORDZU{"TORDZU"};
inline constexpr QLatin1StringView USPW{"TUSPW"};
inline constexpr QLatin1StringView SSER{"TSSER"};
inline constexpr QLatin1StringView SSEA{"TSSEA"};
inline constexpr QLatin1StringView SSERA{"TSSERA"};
// Sections recognised by name.
inline constexpr QLatin1StringView ZAP3_AdresDoKorespondencji{"TZAP3_AdresDoKorespondencji"};
inline constexpr QLatin1StringView PITCFC_ZagrSpolkaKontrolowana{"TPITCFC_ZagrSpolkaKontrolowana"};
inline constexpr QLatin1StringView PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim{
    "TPIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim"};

// The forms a saved set holds as its own elements, in the order the set
// reads them.
inline const QStringList& FormyZestawu() {
  static const QStringList k{PIT28, PITSkala, PIT36L, PIT38,     PIT39, PIT16A, PIT19A,
                             PITCFC, ZAP3,    PIT11,  PIT40A11A, PIT8C, PITR};
  return k;
}

// The kinds of form a person may have several of.
inline const QStringList& FormyWielokrotne() {
  static const QStringList k{PITSkala, PITCFC, PIT11, PIT40A11A, PITR, PIT8C};
  return k;
}

// The payers' information forms.
inline const QStringList& Informacje() {
  static const QStringList k{PIT11, PIT40A11A, PIT8C, PITR};
  return k;
}

// The annexes of one person that a return or statement carries.
inline const QStringList& Zalaczniki() {
  static const QStringList k{PIT28A, PIT28B, PIT2K, PITB,  PITD, PITM, PITO, PITZ,
                             PITZG,  SPRMT,  ORDZU, USPW,  SSER, SSEA, SSERA};
  return k;
}

}  // namespace Tq2017::Klasa
