#include "forms/pit36/TPIT36PIT37_InneZrodlaMalzonkow.h"

namespace {
QString Pole(const QString& pSlowo) { return DochodyInneZrodlaCaption() + QStringLiteral("\r\n") + pSlowo; }
}  // namespace

QString DochodyInneZrodlaCaption() { return QString::fromUtf8("Inne źródła, niewymienione w wierszach powyższych"); }

void TPIT36PIT37_PrzychInneZrodla::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppE1PrzychInneZrodla, TPIT36_ppE1PrzychInneZrodla, this,
                QString::fromUtf8("Emerytury - renty zagraniczne nieubruttowione stosownie do art. 55 ust. 6 "
                                  "ustawy\r\n(prawo do emer. - renty i obowiązek podatkowy istniał w dniu 1 stycznia "
                                  "1992 r. lub po tym dniu)\r\n(wybierz właściwe podpole)"),
                true);
  KOLTAR_MEMBER(PIT36_ppE2PrzychInneZrodla, TPIT36_ppE2PrzychInneZrodla, this,
                QString::fromUtf8("Emerytury - renty zagraniczne, do których nie stosuje się art. 55 ust. 6 "
                                  "ustawy\r\n(prawo do emer. - renty i obowiązek podatkowy istniały przed dniem 1 "
                                  "stycznia 1992 r.)\r\n(wybierz właściwe podpole)"),
                true);
  // The caption of a PIT-36 (a new return is a PIT-36).
  KOLTAR_MEMBER(PIT36PIT37_ppKrajPrzychInneZrodla, TPIT36PIT37_ppKrajPrzychInneZrodla, this,
                QString::fromUtf8("Przychody z kraju z innych źródeł, niewymienionych w wierszach powyższych i w "
                                  "podpolach powyższych\r\n(wybierz właściwe podpole)"),
                true);
  KOLTAR_MEMBER(PIT36_ppZagrPrzychInneZrodla, TPIT36_ppZagrPrzychInneZrodla, this,
                QString::fromUtf8("Przychody z zagranicy z innych źródeł, niewymienionych w wierszach powyższych i w "
                                  "podpolach powyższych\r\n(wybierz właściwe podpole)"),
                true);
  KOLTAR_MEMBER(PIT36_ppE3PrzychInneZrodla, TPIT36_ppE3PrzychInneZrodla, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ppE4PrzychInneZrodla, TPIT36_ppE4PrzychInneZrodla, this, QString(), true);
}

void TPIT36PIT37_KosztyInneZrodla::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppKrajKosztyInneZrodla, TPIT36PIT37_ppKrajKosztyInneZrodla, this,
                QString::fromUtf8("Koszty uzyskania przychodów z kraju z innych źródeł, niewymienionych w wierszach "
                                  "powyższych\r\n(wybierz właściwe podpole)"),
                true);
  KOLTAR_MEMBER(PIT36_ppZagrKosztyInneZrodla, TPIT36_ppZagrKosztyInneZrodla, this,
                QString::fromUtf8("Koszty uzyskania przychodów z zagranicy z innych źródeł, niewymienionych w "
                                  "wierszach powyższych\r\n(wybierz właściwe podpole)"),
                true);
}

void TPIT36PIT37_DochodInneZrodla::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_DochodPozostaleInneZrodla, TPIT36_DochodPozostaleInneZrodla, this,
                QString::fromUtf8("Dochód z wyjątkiem emerytur - rent z zagranicy"), true);
}

void TPIT36PIT37_InneZrodla::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_PrzychInneZrodla, TPIT36PIT37_PrzychInneZrodla, this, Pole(QString::fromUtf8("Przychód")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_KosztyInneZrodla, TPIT36PIT37_KosztyInneZrodla, this,
                Pole(QString::fromUtf8("Koszty uzyskania przychodów")), true);
  KOLTAR_MEMBER(PIT36PIT37_DochodInneZrodla, TPIT36PIT37_DochodInneZrodla, this, Pole(QString::fromUtf8("Dochód")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_StrataInneZrodla, TPIT36PIT37_StrataInneZrodla, this, Pole(QString::fromUtf8("Strata")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_ZalInneZrodla, TPIT36PIT37_ZalInneZrodla, this, dochody::ZaliczkaCaption(false), true);
}
