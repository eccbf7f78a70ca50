#include "forms/pit36/TPITSkala_Pola.h"

#include "engine/TPFKwotowe.h"
#include "forms/pit36/TPIT36PIT37_SposOpodatkowania.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "taxyear/TPITGlobalSettings.h"

namespace {

const QString kKoniecNoty = QStringLiteral("obliczono z zastosowaniem przypisu 8).");

QString UsunNoty(QString pText, const QString& pStart) {
  for (;;) {
    const qsizetype start = pText.indexOf(pStart);
    if (start < 0) break;
    const qsizetype end = pText.indexOf(kKoniecNoty, start + pStart.size());
    if (end < 0) break;
    pText = pText.left(start) + pText.mid(end + kKoniecNoty.size());
  }
  return pText;
}

}  // namespace

// --- other information ------------------------------------------------------------------

QString TPITSkala_InneInformacje::UsunNotyPrzypisu8(QString pText) {
  pText = UsunNoty(pText, QStringLiteral("Kwot\u0119 w poz."));
  return UsunNoty(pText, QStringLiteral("Kwoty w poz."));
}

void TPITSkala_InneInformacje::DoCalculate() {
  TPFTekst::DoCalculate();
  if (!GlobalSettings()->Calculation() || CalcLock() || ShortLock()) return;
  TPITSkala* form = PITSkalaZKontekstu(this);
  if (!form) return;
  QStringList numery;
  if (form->JestPIT36()) {
    static const char* const kAnalityki[] = {
        "PIT36.PIT36PIT37.Podatnik.PIT36_RoznicaPomZryczPodAPodZaplZaGranica.Kwota",
        "PIT36.PIT36PIT37.Malzonek.PIT36_RoznicaPomZryczPodAPodZaplZaGranica.Kwota"};
    for (int k : {1, 2}) {
      auto* box = dynamic_cast<TPFKwotowe*>(
          PITSkala::PoleKolumny(form, QStringLiteral("KwotaDoZaplatyMalzonkow"), k,
                                QStringLiteral("PIT36_RoznicaPomZryczPodAPodZaplZaGranica")));
      if (!box) continue;
      const std::int64_t raw = box->GetValue().Raw();
      if (raw > 0 && raw % 10000 != 0) {
        numery << ConvertAnalyticToFieldNumber(this, QLatin1String(kAnalityki[k - 1]));
      }
    }
  }
  QString nota;
  if (numery.size() == 1) {
    nota = QStringLiteral("Kwot\u0119 w poz. ") + numery[0] + QStringLiteral(" obliczono z zastosowaniem przypisu 8).");
  } else if (numery.size() == 2) {
    nota = QStringLiteral("Kwoty w poz. ") + numery[0] + QStringLiteral(" i ") + numery[1] +
           QStringLiteral(" obliczono z zastosowaniem przypisu 8).");
  }
  const bool empty = Empty();
  const QString current = empty ? QString() : GetValue();
  QString text = UsunNotyPrzypisu8(current).trimmed();
  if (!nota.isEmpty()) text = QString(text + QLatin1Char(' ') + nota).trimmed();
  if (text.isEmpty()) {
    if (!empty && !current.isEmpty()) SetEmpty(true);
  } else if (text != current) {
    SetValue(text);
  }
  SetIsResultField(false);
  FAddErrorValueNotEqual = false;
}

// --- signatures ---------------------------------------------------------------------------

void TPIT36PIT37_Podpis::DoCheck() {
  TPFTekst240::DoCheck();
  if (Empty()) return;
  auto* osoba = GetContextClass<TFormulKogoData>();
  TPITSkala* form = PITSkalaZKontekstu(this);
  if (!osoba || !form) return;
  if (osoba->PodatnikOnForm()) {
    AddErr(errMid, TUserMsg{QStringLiteral("Na formularzu papierowym podatnik powinien z\u0142o\u017cy\u0107 "
                                           "w\u0142asnor\u0119czny podpis."),
                            QString()});
    return;
  }
  TPIT36PIT37_SposOpodatkowania* m = form->PIT36PIT37_SposOpodatkowania;
  if (!m) return;
  if (m->OpodatkowWspolnieZMalzonkiemZyjacym->GetValue()) {
    AddErr(errMid, TUserMsg{QStringLiteral("Na formularzu papierowym ma\u0142\u017conek powinien z\u0142o\u017cy\u0107 "
                                           "w\u0142asnor\u0119czny podpis."),
                            QString()});
  } else if (m->OpodatkowWspolnieZMalzonkiemZmarlym->GetValue()) {
    AddErr(errMid, TUserMsg{QStringLiteral("Nie nale\u017cy wype\u0142nia\u0107 poz. %s."), QString()}, {NumerPola()});
  }
}

void TPITSkala_PodpisOsoby::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_Podpis, TPIT36PIT37_Podpis, this,
                PodatnikOnForm() ? QStringLiteral("Podpis podatnika") : QStringLiteral("Podpis ma\u0142\u017conka"),
                true);
}

void TPITSkala_PodpisMalzonkow::DoCheck() {
  TParaMalzonkow::DoCheck();
  KomunikatyDanychMalzonka();
}
