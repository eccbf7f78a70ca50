#include "forms/pit36/TPIT36_StratyZLatUbieglychOpis.h"

void TPIT36_StratyZLatUbieglychOpisOsoby::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppStratyZLatUbieglychOpis, TPIT36_ppStratyZLatUbieglychOpis, this,
                QString::fromUtf8("Straty z lat ubiegłych ") + PodatnikCaption(dekDopKogoCzego) +
                    QString::fromUtf8(" (wymienić źródła):"),
                true);
}

void TPIT36_StratyZLatUbieglychOpis::InitializeChilds() {
  TPFTekst::InitializeChilds();
  KOLTAR_MEMBER(PIT36_StratyZLatUbieglychOpisMalzonkow, TPIT36_StratyZLatUbieglychOpisMalzonkow, this, QString(),
                true);
}
