/*
 * Builds the PIT-OP form from its fields and gives the office and the two signature boxes checks
 * of their own. The organisation's number, default and look-up are left to TDaneOPP, so the form
 * itself only creates nodes. The checks add low or middle messages and change no values.
 */
#include "taxyear/Tq2017_PITOP.h"

#include "engine/TCustomZestawFormularzy.h"

void TPITOP_US::DoCheck() {
  // Only this check: the office message of the returns does not apply.
  if (!CheckAllErrors() || !Empty()) return;
  // Outside a set of forms, or when the set has its identification messages off, a missing office
  // is not reported.
  auto* set = GetContextClass<TCustomZestawFormularzy>();
  if (set && set->KomunikatyDanychIdentyfikacyjnychAktywne())
    AddErr(errLow, TUserMsg{QStringLiteral("Nie podano urzędu skarbowego."), QString()});
}

void TPITOP_PodpisPodatnika::DoCheck() {
  TPFTekst::DoCheck();
  // The message comes with a filled box, not an empty one: typed text does not replace the
  // signature by hand on paper.
  if (!Empty())
    AddErr(errMid, TUserMsg{QStringLiteral("Na formularzu papierowym podatnik powinien złożyć własnoręczny podpis."),
                            QString()});
}

void TPITOP_PodpisReprezent::DoCheck() {
  TPFTekst::DoCheck();
  if (!Empty())
    AddErr(errMid,
           TUserMsg{QStringLiteral("Na formularzu papierowym osoba reprezentująca podatnika powinna złożyć własnoręczny podpis."),
                    QString()});
}

void TPITOP::InitializeChilds() {
  TFormularzKogoData::InitializeChilds();
  KOLTAR_MEMBER(DaneIdentOsFiz, TDaneIdentOsFiz, this, QString(), true);
  KOLTAR_MEMBER(NrDokumentu, TNrDokumentu, this, QStringLiteral("Nr dokumentu"), true);
  KOLTAR_MEMBER(RokPodatkowy, TRokPodatkowy, this, QStringLiteral("Rok"), true);
  KOLTAR_MEMBER(UrzadSkarbowy, TPITOP_US, this,
                QStringLiteral("Urząd skarbowy, do którego adresowane jest oświadczenie"), true);
  KOLTAR_MEMBER(DaneOPP, TDaneOPP, this, QString(), true);
  // A separate node from the purpose inside DaneOPP; the shared name is told apart by the parent.
  KOLTAR_MEMBER(CelSzczegolowyOPP, UPITClassesNew::TCelSzczegolowyOPP, this, QStringLiteral("Cel szczegółowy 1%"),
                true);
  KOLTAR_MEMBER(PrzekazanieOPPDanych, UPITClassesNew::TPrzekazanieOPPDanych, this, QStringLiteral("Wyrażam zgodę"),
                true);
  KOLTAR_MEMBER(PITOP_InneInformacje, TPITOP_InneInformacje, this,
                QStringLiteral("... informacje ułatwiające kontakt urzędu skarbowego z podatnikiem, np. telefon, "
                               "e-mail."),
                true);
  KOLTAR_MEMBER(PITOP_PodpisPodatnika, TPITOP_PodpisPodatnika, this, QString(), true);
  KOLTAR_MEMBER(PITOP_PodpisReprezent, TPITOP_PodpisReprezent, this, QString(), true);
}
