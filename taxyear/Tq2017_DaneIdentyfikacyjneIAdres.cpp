/*
 * Extends the personal-data section of a form with a residence address and takes part in both
 * passes: calculation fills in defaults for the identifier and the birth date, and checking posts
 * messages about the identity first, then the address.
 */
#include "taxyear/Tq2017_DaneIdentyfikacyjneIAdres.h"

void TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::InitializeChilds() {
  TCustomDaneIdentyfikacyjneOsobyFizycznej::InitializeChilds();
  KOLTAR_MEMBER(AdresZamieszkania, TAdresZKrajem, this, QStringLiteral("Adres z krajem"), true);
}

void TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::CheckAdresZamieszkania() {
  TAdresZKrajem* a = AdresZamieszkania;
  a->CheckWojewodztwo();
  a->CheckPowiat();
  a->CheckGmina();
  a->CheckPoczta();
  a->CheckKodPocztowy();
  a->CheckKraj();
  a->CheckNrDomu();
  a->CheckMiejscowosc();
}

void TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::DoCalculate() {
  TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::DoCalculate();
  // The base calculation runs in any case; the defaults are filled in only while the settings
  // allow calculation.
  if (!GlobalSettings()->Calculation()) return;
  NrIdent->SetDefaultSkreslenia();
  SetDefaultDataUrodzenia();
}

void TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::DoCheck() {
  TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::DoCheck();
  NrIdent->CheckNumerIdentyfikacyjny();
  CheckNazwisko();
  CheckPierwszeImie();
  CheckDataUrodzenia();
  CheckAdresZamieszkania();
}
