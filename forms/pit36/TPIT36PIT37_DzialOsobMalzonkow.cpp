#include "forms/pit36/TPIT36PIT37_DzialOsobMalzonkow.h"

namespace {

QString Pole(const QString& pSlowo) { return DochodyDzialOsobCaption() + QStringLiteral("\r\n") + pSlowo; }

QString KosztyKrajCaption(const char* pPunkty) {
  return QString::fromUtf8("Koszty uzyskania przychodu z Polski z tytułu źródeł przychodów wymienionych w art. 13 "
                           "pkt ") +
         QString::fromUtf8(pPunkty) + QString::fromUtf8(" ustawy\r\n(wybierz właściwe podpole)");
}
QString KosztyZagrCaption(const char* pPunkty) {
  return QString::fromUtf8("Koszty uzyskania przychodu z zagranicy z tytułu źródeł przychodów wymienionych w art. "
                           "13 pkt ") +
         QString::fromUtf8(pPunkty) + QString::fromUtf8(" ustawy\r\n(wybierz właściwe podpole)");
}
// The count's caption of a PIT-36 (a new return is a PIT-36).
QString IloscCaption(const char* pPunkt) {
  return QString::fromUtf8("Ilość podmiotów dotyczących kosztów uzyskania przychodu (łącznie z Polski i zagranicy) "
                           "z tytułu źródeł przychodów wymienionych w art. 13 pkt ") +
         QString::fromUtf8(pPunkt) + QString::fromUtf8(" ustawy\r\n(wybierz właściwe podpole)");
}

}  // namespace

QString DochodyDzialOsobCaption() {
  return QString::fromUtf8(
      "Działalność wykonywana osobiście, o której mowa w art. 13 ustawy (w tym umowy o dzieło i zlecenia)");
}

void TPIT36PIT37_PrzychDzialOsob::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppKrajPrzychDzialOsob, TPIT36PIT37_ppKrajPrzychDzialOsob, this,
                QString::fromUtf8("Przychody z kraju z działalności wykonywanej osobiście, o której mowa w art. 13 "
                                  "ustawy"),
                true);
  KOLTAR_MEMBER(PIT36_ppZagrPrzychDzialOsob, TPIT36_ppZagrPrzychDzialOsob, this,
                QString::fromUtf8("Przychody z zagranicy z działalności wykonywanej osobiście, o której mowa w art. "
                                  "13 ustawy"),
                true);
}

void TDochodyIloscPodm::InitializeChilds() {
  TPFEnum::InitializeChilds();
  ZJednegoStosunkuPrawnego = AddEnum<dochody_dzialosob::TZJednegoStosunkuPrawnego>();
  ZJednegoStosunkuPrawnego->SetCaption(QString::fromUtf8("Z JEDNEGO stosunku prawnego"));
  ZKilkuStosunkowPrawnych = AddEnum<dochody_dzialosob::TZKilkuStosunkowPrawnych>();
  ZKilkuStosunkowPrawnych->SetCaption(QString::fromUtf8(
      "Od więcej niż jednego podmiotu albo od tego samego podmiotu, ale z tytułu KILKU stosunków prawnych"));
}

#define DOCHODY_DZIALOSOB_PUNKT_INIT(N)                                                                          \
  void TPIT36_ppKosztyDzialOsob_Art13Pkt##N::InitializeChilds() {                                               \
    TFormNode::InitializeChilds();                                                                              \
    KOLTAR_MEMBER(PIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##KwKraj, TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##KwKraj, \
                  this, KosztyKrajCaption(#N), true);                                                            \
    KOLTAR_MEMBER(PIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##IloscPodm,                                          \
                  TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt##N##IloscPodm, this, IloscCaption(#N), true);          \
    KOLTAR_MEMBER(PIT36_ppKosztyDzialOsob_Art13Pkt##N##KwZagr, TPIT36_ppKosztyDzialOsob_Art13Pkt##N##KwZagr,    \
                  this, KosztyZagrCaption(#N), true);                                                            \
    KOLTAR_MEMBER(PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt##N##Kw, TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt##N##Kw, \
                  this, QString(), true);                                                                        \
  }

DOCHODY_DZIALOSOB_PUNKT_INIT(5)
DOCHODY_DZIALOSOB_PUNKT_INIT(7)
DOCHODY_DZIALOSOB_PUNKT_INIT(9)
#undef DOCHODY_DZIALOSOB_PUNKT_INIT

void TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj, TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj,
                this, KosztyKrajCaption("2, 4, 6 i 8"), true);
  KOLTAR_MEMBER(PIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr, TPIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr, this,
                KosztyZagrCaption("2, 4, 6 i 8"), true);
  KOLTAR_MEMBER(PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt2i4i6i8Kw, TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt2i4i6i8Kw,
                this, QString(), true);
}

void TPIT36PIT37_KosztyDzialOsob::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppKosztyDzialOsob_Art13Pkt5, TPIT36_ppKosztyDzialOsob_Art13Pkt5, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ppKosztyDzialOsob_Art13Pkt7, TPIT36_ppKosztyDzialOsob_Art13Pkt7, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ppKosztyDzialOsob_Art13Pkt9, TPIT36_ppKosztyDzialOsob_Art13Pkt9, this, QString(), true);
  KOLTAR_MEMBER(PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8, TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8, this,
                QString(), true);
}

void TPIT36PIT37_DzialOsob::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_PrzychDzialOsob, TPIT36PIT37_PrzychDzialOsob, this, Pole(QString::fromUtf8("Przychód")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_KosztyDzialOsob, TPIT36PIT37_KosztyDzialOsob, this,
                Pole(QString::fromUtf8("Koszty uzyskania przychodów")), true);
  KOLTAR_MEMBER(PIT36PIT37_DochodDzialOsob, TPIT36PIT37_DochodDzialOsob, this, Pole(QString::fromUtf8("Dochód")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_StrataDzialOsob, TPIT36PIT37_StrataDzialOsob, this, Pole(QString::fromUtf8("Strata")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_ZalDzialOsob, TPIT36PIT37_ZalDzialOsob, this,
                Pole(dochody::ZaliczkaCaption(false)), true);
}
