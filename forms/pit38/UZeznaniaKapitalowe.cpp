/*
 * Calculates the boxes that capital income returns share: sums over PIT/ZG annexes, their count,
 * and the lump-sum tax block with its footnote. The owning form must first set the links, such as
 * Lista, Podpola and Zryczaltowany, since the boxes read their sources through them. In the
 * lump-sum block, foreign tax is set against lump-sum tax pair by pair, and the resulting
 * difference decides whether the footnote text is written.
 */
#include "forms/pit38/UZeznaniaKapitalowe.h"

#include "engine/TError.h"
#include "engine/uMRVarithmetic.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_NotaPrzypisu.h"

using namespace Tq2017;

namespace kapitalowe {

namespace {

std::unique_ptr<TError> Blad(TErrorWeight pWeight, const QString& pText) {
  return std::make_unique<TError>(pWeight, TUserMsg{pText, QString()});
}

}  // namespace

// --- boxes from PIT/ZG -----------------------------------------------------------------------

void TPoleZPITZG::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // Without a list the box keeps what the base class left in it.
  if (!Lista) return;
  KwotaPola suma;
  for (int i = 0; i < Lista->Count(); ++i) {
    TFormNode* zg = Lista->GetItem(i);
    // Disabled annexes add nothing. If none is enabled, the sum is still nothing and the box
    // becomes empty, not 0.
    if (!zg || !zg->Enabled()) continue;
    suma = Suma(suma, Kwota(dynamic_cast<TPFKwotowe*>(zg->FindMember(Sciezka))));
  }
  UstawKwote(this, suma);
}

std::unique_ptr<TError> TPoleZPITZG::ValueNotEqualMessage() {
  QString tekst;
  // With annexes attached, the text tells the user to enter the amount there, worded by Rodzaj;
  // without them it asks to attach one.
  if (Lista && Lista->CountEnabled() > 0) {
    switch (Rodzaj) {
      case RodzajZG::Przychod:
        tekst = QStringLiteral("Do poz. %s zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT/ZG. Proszę "
                               "wpisać kwotę przychodu w załączniku(-ach) PIT/ZG.");
        break;
      case RodzajZG::Koszty:
        tekst = QStringLiteral("Do poz. %s zostanie przeniesiona kwota kosztów uzyskania przychodu z "
                               "załącznika(-ów) PIT/ZG. Proszę wpisać kwotę kosztów uzyskania przychodu w "
                               "załączniku(-ach) PIT/ZG.");
        break;
      case RodzajZG::Amortyzacja:
        tekst = QStringLiteral("Do poz. %s zostanie przeniesiona suma odpisów amortyzacyjnych z załącznika(-ów) "
                               "PIT/ZG. Proszę wpisać kwotę sumy odpisów amortyzacyjnych w załączniku(-ach) PIT/ZG.");
        break;
      case RodzajZG::Podatek:
        tekst = QStringLiteral("Do poz. %s zostanie przeniesiona kwota podatku z załącznika(-ów) PIT/ZG. Proszę "
                               "wpisać kwotę podatku w załączniku(-ach) PIT/ZG.");
        break;
    }
  } else {
    tekst = QStringLiteral("Nie załączono załącznika(-ów) PIT/ZG. Do poz. %s zostanie przeniesiona kwota z "
                           "załącznika(-ów) PIT/ZG - proszę załączyć PIT/ZG i wypełnić na nim odpowiednie pozycje.");
  }
  return Blad(errHigh, tekst.replace(QStringLiteral("%s"), NumerPola()));
}

void TIloscPITZG::DoCalculate() {
  TABSLiczba::DoCalculate();
  if (!Lista || !GlobalSettings()->Calculation()) return;
  const int n = Lista->CountEnabled();
  // No annex is shown as an empty box, not as 0. SetEmpty is called only when the box is not empty
  // yet.
  if (n == 0) {
    if (!GetIsEmptyWithoutCalculation()) SetEmpty(true);
  } else {
    SetValue(n);
  }
}

std::unique_ptr<TError> TIloscPITZG::ValueNotEqualMessage() {
  if (!Lista) return nullptr;
  if (Lista->CountEnabled() > 0) {
    return Blad(errHigh, QStringLiteral("Podano liczbę załączników niezgodną z ilością faktycznie załączonych PIT/ZG "
                                        "do tego ") +
                             Symbol + QLatin1Char('.'));
  }
  // With no annex attached, an empty box or a typed 0 is correct and gives no error.
  if (!Empty() && GetValue() != 0) {
    return Blad(errHigh, QStringLiteral("Podano liczbę załączników PIT/ZG a faktycznie nie załączono do zestawu "
                                        "żadnego załącznika PIT/ZG."));
  }
  return nullptr;
}

// --- the lump-sum block ---------------------------------------------------------------------

void TSumaPodpol::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // Exactly two sub-boxes are expected, and both entries must be set.
  UstawKwote(this, Suma(Kwota(Podpola[0]), Kwota(Podpola[1])));
}

void TPodatekZaplZaGranicaArt30aUst9::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  KwotaPola suma;
  for (std::size_t k = 0; k < 2; ++k) {
    const KwotaPola zapl = Kwota(Podpola[k]);
    if (!zapl) continue;
    const KwotaPola zrycz = Kwota(Zryczaltowany[k]);
    // Each foreign tax is capped by its own lump-sum tax. Paid 150 against 100 counts as 100; paid
    // 80 against 100 counts as 80.
    if (Wartosc(zrycz) < *zapl) {
      suma = Suma(suma, Wartosc(zrycz));
      // The cap holds in every pass; only the message depends on CheckAllErrors.
      if (CheckAllErrors()) {
        Podpola[k]->AddErr(errInfo,
                           TUserMsg{QStringLiteral("Przy obliczaniu wartości w poz. %s skorygowano kwotę z poz. %s "
                                                   "(tj. kwotę %m) do wysokości kwoty z poz. %s (tj. kwoty %m)."),
                                    QString()},
                           {NumerPola(), Podpola[k]->NumerPola(), *zapl, Zryczaltowany[k]->NumerPola(),
                            Wartosc(zrycz)});
      }
    } else {
      suma = Suma(suma, zapl);
    }
  }
  UstawKwote(this, suma);
}

bool TRoznicaPomZryczPodAPodZaplZaGranica::ZPrzypisem(const KwotaPola& pKwota) {
  if (!pKwota || *pKwota <= Currency()) return false;
  // A raw value that is a multiple of 10000 needs no footnote: 120000 gives false, 123400 gives
  // true.
  return pKwota->Raw() % 10000 != 0;
}

void TRoznicaPomZryczPodAPodZaplZaGranica::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  std::array<Currency, 2> czesci{};
  for (std::size_t k = 0; k < 2; ++k) {
    const KwotaPola zrycz = Kwota(Zryczaltowany[k]), zapl = Kwota(Zaplacony[k]);
    if (!zrycz && !zapl) continue;
    // An overpaid pair counts as 0 and does not reduce the other pair.
    if (Wartosc(zapl) > Wartosc(zrycz)) continue;
    const long double r = (Wartosc(zrycz) - Wartosc(zapl)).ToExtended();
    // A difference of 10.40 stays 10.40 in the first pair but becomes 10 in the second, so the box
    // would show 20.40.
    czesci[k] = RoundByTypeCurr(rtNearest, r, k == 0 ? 0.01 : 1.0);
  }
  // The parts are passed on even when they are 0, which overwrites those of an earlier
  // calculation.
  if (Czesci) Czesci(czesci[0], czesci[1]);
  UstawKwote(this, czesci[0] + czesci[1]);
}

void TRoznicaPomZryczPodAPodZaplZaGranica::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  if (!CheckAllErrors() || !ZPrzypisem(Kwota(this))) return;
  AddErr(errInfo, TUserMsg{QStringLiteral("Kwota została obliczona z uwzględnieniem przypisu ") + Przypis +
                               QStringLiteral(" - szczegóły w tekście pomocy dołączonym do pola."),
                           QString()});
}

void TInneInformacje::DoCalculate() {
  TPFTekst240::DoCalculate();
  if (!GlobalSettings()->Calculation() || CalcLock() || ShortLock() || !Roznica) return;
  const QString nota = NotaPrzypisu(ConvertAnalyticToFieldNumber(this, Analityka), Przypis);
  const bool pusty = Empty();
  const QString teraz = pusty ? QString() : GetValue();
  // The note is taken out first and added again only if still needed, so repeated calculations do
  // not pile it up and the user's own text stays.
  QString tekst = UsunNotyPrzypisu(teraz, Przypis);
  if (TRoznicaPomZryczPodAPodZaplZaGranica::ZPrzypisem(Kwota(Roznica))) {
    tekst = tekst.isEmpty() ? nota : tekst + QLatin1Char(' ') + nota;
  }
  if (tekst.isEmpty()) {
    if (!pusty) SetEmpty(true);
  } else if (tekst != teraz) {
    SetValue(tekst);
  }
  // The text is partly the user's, so the field is not treated as a pure result and a difference
  // raises no error.
  SetIsResultField(false);
  FAddErrorValueNotEqual = false;
}

void TPodpisPodatnika::DoCheck() {
  TPFTekst240::DoCheck();
  // A filled signature box only brings a reminder; the text is kept.
  if (!Empty() && !GetValue().isEmpty()) {
    AddErr(errMid, TUserMsg{QStringLiteral("Na formularzu papierowym podatnik powinien złożyć własnoręczny podpis."),
                            QString()});
  }
}

}  // namespace kapitalowe
