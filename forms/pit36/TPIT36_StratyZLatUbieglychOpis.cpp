/*
 * Builds the child tree of the loss-source description: the return's text box creates a pair for
 * the two persons, and each person's part creates its own text box, captioned with that person.
 */
#include "forms/pit36/TPIT36_StratyZLatUbieglychOpis.h"

void TPIT36_StratyZLatUbieglychOpisOsoby::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppStratyZLatUbieglychOpis, TPIT36_ppStratyZLatUbieglychOpis, this,
                QStringLiteral("Straty z lat ubiegłych ") + PodatnikCaption(dekDopKogoCzego) +
                    QStringLiteral(" (wymienić źródła):"),
                true);
}

void TPIT36_StratyZLatUbieglychOpis::InitializeChilds() {
  TPFTekst::InitializeChilds();
  KOLTAR_MEMBER(PIT36_StratyZLatUbieglychOpisMalzonkow, TPIT36_StratyZLatUbieglychOpisMalzonkow, this, QString(),
                true);
}
