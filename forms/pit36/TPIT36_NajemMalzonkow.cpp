#include "forms/pit36/TPIT36_NajemMalzonkow.h"

namespace {
QString Pole(const QString& pSlowo) { return DochodyNajemCaption() + QStringLiteral("\r\n") + pSlowo; }
}  // namespace

QString DochodyNajemCaption() { return QString::fromUtf8("Najem lub dzierżawa"); }

void TPIT36_PrzychNajem::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppPrzychNajem, TPIT36_ppPrzychNajem, this, QString::fromUtf8("Przychód uzyskany na terytorium RP"),
                true);
  KOLTAR_MEMBER(PIT36_pp1PrzychNajem, TPIT36_pp1PrzychNajem, this,
                QString::fromUtf8("Przychód uzyskany z zagranicy wykazany w informacji PIT/ZG"), true);
}

void TPIT36_KosztyNajem::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppKosztyNajem, TPIT36_ppKosztyNajem, this,
                QString::fromUtf8("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów "
                                  "uzyskanych na terytorium RP"),
                true);
  KOLTAR_MEMBER(PIT36_pp1KosztyNajem, TPIT36_pp1KosztyNajem, this,
                QString::fromUtf8("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów z "
                                  "zagranicy wykazanych w informacji PIT/ZG"),
                true);
}

void TPIT36_Najem::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36_PrzychNajem, TPIT36_PrzychNajem, this, Pole(QString::fromUtf8("Przychód")), true);
  KOLTAR_MEMBER(PIT36_KosztyNajem, TPIT36_KosztyNajem, this, Pole(QString::fromUtf8("Koszty uzyskania przychodów")),
                true);
  KOLTAR_MEMBER(PIT36_DochodNajem, TPIT36_DochodNajem, this, Pole(QString::fromUtf8("Dochód")), true);
  KOLTAR_MEMBER(PIT36_StrataNajem, TPIT36_StrataNajem, this, Pole(QString::fromUtf8("Strata")), true);
  KOLTAR_MEMBER(PIT36_ZalNajem, TPIT36_ZalNajem, this, Pole(dochody::ZaliczkaCaption(false)), true);
}
