#include "forms/pit36/TPIT36_OdplatZbycInnychRzeczyMalzonkow.h"

namespace {
QString Pole(const QString& pSlowo) {
  return DochodyOdplatZbycInnychRzeczyCaption() + QStringLiteral("\r\n") + pSlowo;
}
}  // namespace

QString DochodyOdplatZbycInnychRzeczyCaption() {
  return QString::fromUtf8("Odpłatne zbycie rzeczy określonych w art. 10 ust. 1 pkt 8 lit. d ustawy");
}

void TPIT36_PrzychOdplatZbycInnychRzeczy::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppKrajPrzychOdplatZbycInnychRzeczy, TPIT36_ppKrajPrzychOdplatZbycInnychRzeczy, this,
                QString::fromUtf8("Przychód uzyskany na terytorium RP"), true);
  KOLTAR_MEMBER(PIT36_ppZagrPrzychOdplatZbycInnychRzeczy, TPIT36_ppZagrPrzychOdplatZbycInnychRzeczy, this,
                QString::fromUtf8("Przychód uzyskany z zagranicy wykazany w informacji PIT/ZG"), true);
}

void TPIT36_KosztyOdplatZbycInnychRzeczy::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppKrajKosztyOdplatZbycInnychRzeczy, TPIT36_ppKrajKosztyOdplatZbycInnychRzeczy, this,
                QString::fromUtf8("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów "
                                  "uzyskanych na terytorium RP"),
                true);
  KOLTAR_MEMBER(PIT36_ppZagrKosztyOdplatZbycInnychRzeczy, TPIT36_ppZagrKosztyOdplatZbycInnychRzeczy, this,
                QString::fromUtf8("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów z "
                                  "zagranicy wykazanych w informacji PIT/ZG"),
                true);
}

void TPIT36_OdplatZbycInnychRzeczy::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36_PrzychOdplatZbycInnychRzeczy, TPIT36_PrzychOdplatZbycInnychRzeczy, this,
                Pole(QString::fromUtf8("Przychód")), true);
  KOLTAR_MEMBER(PIT36_KosztyOdplatZbycInnychRzeczy, TPIT36_KosztyOdplatZbycInnychRzeczy, this,
                Pole(QString::fromUtf8("Koszty uzyskania przychodów")), true);
  KOLTAR_MEMBER(PIT36_DochodOdplatZbycInnychRzeczy, TPIT36_DochodOdplatZbycInnychRzeczy, this,
                Pole(QString::fromUtf8("Dochód")), true);
  KOLTAR_MEMBER(PIT36_StrataOdplatZbycInnychRzeczy, TPIT36_StrataOdplatZbycInnychRzeczy, this,
                Pole(QString::fromUtf8("Strata")), true);
}
