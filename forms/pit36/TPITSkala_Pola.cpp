/*
 * Fills the footnote text of the other-information field and checks the signatures. In a
 * calculation pass the text field looks at one amount box per spouse and rebuilds its "8)" note
 * from the boxes that qualify, keeping the rest of the text. In a check pass a filled signature
 * gives a message that depends on whose it is and on the chosen way of settling.
 */
#include "forms/pit36/TPITSkala_Pola.h"

#include "engine/TPFKwotowe.h"
#include "forms/pit36/TPIT36PIT37_SposOpodatkowania.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_NotaPrzypisu.h"

// --- other information ------------------------------------------------------------------

QString TPITSkala_InneInformacje::UsunNotyPrzypisu8(QString pText) {
  // Only the program's own notes go: a sentence of the user's that starts
  // like one ("Kwotę w poz. 12 ...") stays.
  return Tq2017::UsunNotyPrzypisu(pText, QStringLiteral("8)"));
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
    // Column 1 is the taxpayer and 2 the spouse, matching the order of kAnalityki; a column
    // without such an amount box is skipped.
    for (int k : {1, 2}) {
      auto* box = dynamic_cast<TPFKwotowe*>(
          PITSkala::PoleKolumny(form, QStringLiteral("KwotaDoZaplatyMalzonkow"), k,
                                QStringLiteral("PIT36_RoznicaPomZryczPodAPodZaplZaGranica")));
      if (!box) continue;
      const std::int64_t raw = box->GetValue().Raw();
      // Raw counts units of 0.0001, so only positive amounts with a fraction of a złoty qualify:
      // 12.50 is 125000 and leaves 5000, while 12.00 leaves 0.
      if (raw > 0 && raw % 10000 != 0) {
        numery << ConvertAnalyticToFieldNumber(this, QLatin1String(kAnalityki[k - 1]));
      }
    }
  }
  // With no qualifying box the note stays empty, and the step below then only removes an old one.
  QString nota;
  if (numery.size() == 1) {
    nota = Tq2017::NotaPrzypisu(numery[0], QStringLiteral("8)"));
  } else if (numery.size() == 2) {
    nota = Tq2017::NotaPrzypisu(numery[0], numery[1], QStringLiteral("8)"));
  }
  const bool empty = Empty();
  const QString current = empty ? QString() : GetValue();
  // The old note is removed before the new one is appended; otherwise each pass would add another
  // copy.
  QString text = UsunNotyPrzypisu8(current);
  if (!nota.isEmpty()) text = QString(text + QLatin1Char(' ') + nota).trimmed();
  if (text.isEmpty()) {
    if (!empty && !current.isEmpty()) SetEmpty(true);
  } else if (text != current) {
    // Written only when the text really changes, so a repeated pass with the same amounts leaves
    // the field alone.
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
  // The taxpayer's signature ends here; the settlement choice matters only for the spouse's.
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
    // With a deceased spouse the message names this field's number. When neither joint option is
    // chosen, no message is added.
    AddErr(errMid, TUserMsg{QStringLiteral("Nie nale\u017cy wype\u0142nia\u0107 poz. %s."), QString()}, {NumerPola()});
  }
}

// The signature sits under the person node, which is where its check finds out whose it is.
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
