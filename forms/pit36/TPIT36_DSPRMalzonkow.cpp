#include "forms/pit36/TPIT36_DSPRMalzonkow.h"

namespace {
QString Pole(const QString& pSlowo) { return DochodyDSPRCaption() + QStringLiteral("\r\n") + pSlowo; }
}  // namespace

QString DochodyDSPRCaption() { return QString::fromUtf8("Działy specjalne produkcji rolnej"); }

void TPIT36_PrzychDSPR::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  const QString p = dochody::SlowoOsoby(GetContextClass<TFormulKogoData>());
  KOLTAR_MEMBER(PIT36_pp1PrzychDSPR, TPIT36_pp1PrzychDSPR, this,
                QString::fromUtf8("Przychód ") + p + QString::fromUtf8(" nieprowadzącego ksiąg"), true);
  KOLTAR_MEMBER(PIT36_pp2PrzychDSPR, TPIT36_pp2PrzychDSPR, this,
                QString::fromUtf8("Kwoty zwiększające przychód z tytułu utraty przez ") + p +
                    QString::fromUtf8(" prawa do ulg inwestycyjnych, w związku z art. 7 ust. 19 i 20 ustawy z dnia "
                                      "9 listopada 2000 r. (Dz. U. Nr 104, poz. 1104, z późn. zm.)"),
                true);
  KOLTAR_MEMBER(PIT36_pp3PrzychDSPR, TPIT36_pp3PrzychDSPR, this,
                QString::fromUtf8("Przychód ") + p + QString::fromUtf8(" prowadzącego księgi wykazany w informacji PIT/DS"),
                true);
}

void TPIT36_DSPR::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36_PrzychDSPR, TPIT36_PrzychDSPR, this, Pole(QString::fromUtf8("Przychód")), true);
  KOLTAR_MEMBER(PIT36_KosztyDSPR, TPIT36_KosztyDSPR, this, Pole(QString::fromUtf8("Koszty uzyskania przychodów")),
                true);
  KOLTAR_MEMBER(PIT36_DochodDSPR, TPIT36_DochodDSPR, this, Pole(QString::fromUtf8("Dochód")), true);
  KOLTAR_MEMBER(PIT36_StrataDSPR, TPIT36_StrataDSPR, this, Pole(QString::fromUtf8("Strata")), true);
  KOLTAR_MEMBER(PIT36_ZalDSPR, TPIT36_ZalDSPR, this,
                Pole(QString::fromUtf8("Należna zaliczka, w tym zaliczka pobrana przez płatnika")), true);
}
