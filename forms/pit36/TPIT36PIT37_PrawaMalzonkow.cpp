#include "forms/pit36/TPIT36PIT37_PrawaMalzonkow.h"

namespace {
QString Pole(const QString& pSlowo) { return DochodyPrawaCaption() + QStringLiteral("\r\n") + pSlowo; }
}  // namespace

QString DochodyPrawaCaption() {
  return QString::fromUtf8("Prawa autorskie i inne prawa, o których mowa w art. 18 ustawy");
}

void TPIT36PIT37_PrzychPrawa50ProcKoszty::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppKrajPrzychPrawa50ProcKoszty, TPIT36PIT37_ppKrajPrzychPrawa50ProcKoszty, this,
                QString::fromUtf8("Przychód, do którego stosuje się 50% koszty uzyskania przychodów na podstawie art. "
                                  "22 ust. 9 pkt 1-3 ustawy - uzyskany na terytorium RP"),
                true);
  KOLTAR_MEMBER(PIT36_ppZagrPrzychPrawa50ProcKoszty, TPIT36_ppZagrPrzychPrawa50ProcKoszty, this,
                QString::fromUtf8("Przychód, do którego stosuje się 50% koszty uzyskania przychodów na podstawie art. "
                                  "22 ust. 9 pkt 1-3 ustawy - uzyskany z zagranicy wykazany w informacji PIT/ZG"),
                true);
}

void TPIT36PIT37_PrzychPrawa::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppKrajPrzychPrawa, TPIT36PIT37_ppKrajPrzychPrawa, this,
                QString::fromUtf8("Przychód uzyskany na terytorium RP"), true);
  KOLTAR_MEMBER(PIT36_ppZagrPrzychPrawa, TPIT36_ppZagrPrzychPrawa, this,
                QString::fromUtf8("Przychód uzyskany z zagranicy wykazany w informacji PIT/ZG"), true);
}

void TPIT36PIT37_KosztyPrawa50Proc::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppKrajKosztyPrawa50Proc, TPIT36PIT37_ppKrajKosztyPrawa50Proc, this,
                QString::fromUtf8("Koszty uzyskania przychodów odliczane na podstawie art. 22 ust. 9 pkt 1-3 ustawy - "
                                  "poniesione w celu osiągnięcia przychodów uzyskane na terytorium RP"),
                true);
  KOLTAR_MEMBER(PIT36_ppZagrKosztyPrawa50Proc, TPIT36_ppZagrKosztyPrawa50Proc, this,
                QString::fromUtf8("Koszty uzyskania przychodów odliczane na podstawie art. 22 ust. 9 pkt 1-3 ustawy - "
                                  "poniesione w celu osiągnięcia przychodów z zagranicy wykazane w informacji PIT/ZG"),
                true);
}

void TPIT36PIT37_KosztyPrawa::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppKrajKosztyPrawa, TPIT36PIT37_ppKrajKosztyPrawa, this,
                QString::fromUtf8("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów "
                                  "uzyskanych na terytorium RP"),
                true);
  KOLTAR_MEMBER(PIT36_ppZagrKosztyPrawa, TPIT36_ppZagrKosztyPrawa, this,
                QString::fromUtf8("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów z "
                                  "zagranicy wykazanych w informacji PIT/ZG"),
                true);
}

void TPIT36PIT37_Prawa::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_PrzychPrawa50ProcKoszty, TPIT36PIT37_PrzychPrawa50ProcKoszty, this,
                Pole(QString::fromUtf8("Przychód, do którego stosuje się 50% koszty uzyskania przychodów na podstawie "
                                       "art. 22 ust. 9 pkt 1-3 ustawy")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_PrzychPrawa, TPIT36PIT37_PrzychPrawa, this, Pole(QString::fromUtf8("Przychód")), true);
  KOLTAR_MEMBER(PIT36PIT37_KosztyPrawa50Proc, TPIT36PIT37_KosztyPrawa50Proc, this,
                Pole(QString::fromUtf8("Koszty uzyskania przychodów odliczane na podstawie art. 22 ust. 9 pkt 1-3 "
                                       "ustawy")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_KosztyPrawa, TPIT36PIT37_KosztyPrawa, this,
                Pole(QString::fromUtf8("Koszty uzyskania przychodów")), true);
  KOLTAR_MEMBER(PIT36PIT37_DochodPrawa, TPIT36PIT37_DochodPrawa, this, Pole(QString::fromUtf8("Dochód")), true);
  KOLTAR_MEMBER(PIT36PIT37_StrataPrawa, TPIT36PIT37_StrataPrawa, this, Pole(QString::fromUtf8("Strata")), true);
  KOLTAR_MEMBER(PIT36PIT37_ZalPrawa, TPIT36PIT37_ZalPrawa, this, dochody::ZaliczkaCaption(false), true);
}
