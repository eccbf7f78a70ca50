/*
 * Computes amounts, checks box entries and words the Polish messages for the 2017 tax forms, as
 * free functions that keep no state between calls beyond constant tables and texts. Amounts arrive
 * as KwotaPola, where an empty box differs from a typed 0.00, and many results turn on that
 * difference. The functions feed one another through the caller: capped employee costs go into the
 * income calculation, and the limit messages compare the same figures again. Checks return a
 * message or nothing and change no box, so the caller decides what to show. Statutory figures are
 * read by limit name for the tax year, not written here.
 */
#include "taxyear/Tq2017_Funkcje.h"

#include <initializer_list>

#include "engine/uMRVarithmetic.h"
#include "platform/TextFormat.h"
#include "taxyear/Tq2017_Limity.h"

namespace {

// Binds each limit lookup in these calculations to RokPodatkowy, so they cannot mix figures of
// different years.
Currency Limit2017(TLimitPodatkowy limit) { return LimitPodatkowyAsCurrency(limit, RokPodatkowy); }

// Treats an empty box as zero for arithmetic. The difference between empty and 0.00 is lost here,
// so functions that care about it test the box before calling this.
Currency Val(const KwotaPola& k) { return k.value_or(Currency()); }

// r(a x b / c) of the tax-reducing amount: the product on the amounts'
// scaled values in extended precision, brought back to złoty and rounded to
// the grosz.
Currency RoundedShare(Currency a, Currency b, Currency c) {
  // Raw values carry a factor of 10000. Multiplying two and dividing by the third leaves one such
  // factor: for 100, 50 and 200 this is 1000000 x 500000 / 2000000 = 250000. The product is formed
  // in floating point because it could outgrow a 64-bit integer. The divisor c must not be zero.
  const long double scaled =
      static_cast<long double>(a.Raw()) * static_cast<long double>(b.Raw()) / static_cast<long double>(c.Raw());
  // Removes the remaining factor, so 250000 becomes 25.00. Rounding happens once, after the
  // division, which keeps intermediate steps from adding their own error.
  return RoundByTypeCurr(rtNearest, scaled / 10000.0L, 0.01);
}

// Accepts only 0 to 9. QChar::isDigit would also accept digits of other scripts.
bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Whether every character is an ASCII digit, except "-" at the given indexes.
bool DigitsWithDashesAt(const QString& s, std::initializer_list<int> dashes) {
  // The length is not checked here: an empty string passes, and a dash index beyond the end is
  // ignored. Callers compare the size first.
  for (qsizetype i = 0; i < s.size(); ++i) {
    bool dash = false;
    for (int d : dashes) dash = dash || d == i;
    // A listed position must hold a dash and any other position a digit, so a digit in a dash
    // position fails too.
    if (dash ? s[i] != QLatin1Char('-') : !IsAsciiDigit(s[i])) return false;
  }
  return true;
}

// Both words are in the genitive, as the message sentences need; they are inserted without further
// inflection.
QString PersonWord(bool podatnik) {
  return podatnik ? QStringLiteral("podatnika") : QStringLiteral("ma\u0142\u017conka");
}

// Genitive phrases again, so one phrase fits both "kwoty %s" and "%s nie było" in the advance
// messages.
QString AdvanceWord(bool doPIT37) {
  return doPIT37 ? QStringLiteral("zaliczki pobranej przez p\u0142atnika") : QStringLiteral("nale\u017cnej zaliczki");
}

BoxMessage Msg(TErrorWeight waga, const QString& tekst) { return BoxMessage{waga, tekst}; }

// Day numbers, not years: they lie 29950 days apart, which is 82 years of 365 days plus 20 leap
// days. The year filter in ListaRajowPodatkowych does not use them but the separate year fields.
constexpr double k2017_01_01 = 42736;
constexpr double k2099_01_01 = 72686;

// Pastes the u prefix onto the literal, giving the UTF-16 text that QString::fromUtf16 reads
// later. The same name fills the first two fields, and every row gets the same validity period.
#define RAJ(n) \
  { u##n, u##n, k2017_01_01, k2099_01_01, 2017, 2099 }
// The size must match the rows. An extra row does not compile, but a removed row with 27 left
// unchanged would leave a zero-filled entry, whose years of 0 count as unlimited in
// ListaRajowPodatkowych.
const std::array<TaxHavenEntry, 27> kRajePodatkowe = {{
    RAJ("Andora"),
    RAJ("Anguilla"),
    RAJ("Antigua i Barbuda"),
    RAJ("Sint Maarten"),
    RAJ("Curacao"),
    RAJ("Bahrajn"),
    RAJ("Wyspy Dziewicze-W.B."),
    RAJ("Wyspy Cooka"),
    RAJ("Dominika"),
    RAJ("Grenada"),
    RAJ("Sark"),
    RAJ("Hongkong"),
    RAJ("Liberia"),
    RAJ("Makau"),
    RAJ("Malediwy"),
    RAJ("Wyspy Marshalla"),
    RAJ("Mauritius"),
    RAJ("Monako"),
    RAJ("Nauru"),
    RAJ("Niue"),
    RAJ("Panama"),
    RAJ("Samoa"),
    RAJ("Seszele"),
    RAJ("Saint Lucia"),
    RAJ("Tonga"),
    RAJ("Wyspy Dziewicze-USA"),
    RAJ("Vanuatu"),
}};
#undef RAJ

}  // namespace

// ---------------------------------------------------------------- tax-reducing amount

Currency KwotaZmniejszajacaPodatekRoczny(Currency podstawa) {
  // The bands are tested from the lowest up, so each test relies on the earlier ones having
  // failed, and the thresholds must ascend. A threshold itself belongs to the lower band. A
  // negative base also lands here and gets the full first amount.
  if (podstawa <= Limit2017(lpPodstObliczPodatRocznegoPierwszyPrzedz))
    return Limit2017(lpKwZmniejszPodatRocznOblPodatPierwszyPrzedz);
  // The amount falls linearly inside this band. With illustrative factors of 600 and 3000 and a
  // base 1000 above the first threshold, 600 x 1000 / 3000 = 200.00 is taken off the first amount.
  if (podstawa <= Limit2017(lpPodstObliczPodatRocznegoDrugiPrzedz))
    return Limit2017(lpKwZmniejszPodatRocznOblPodatPierwszyPrzedz) -
           RoundedShare(Limit2017(lpKwZmniejszPodatRocznOblPodatDrugiPrzedzWspol1),
                        podstawa - Limit2017(lpPodstObliczPodatRocznegoPierwszyPrzedz),
                        Limit2017(lpKwZmniejszPodatRocznOblPodatDrugiPrzedzWspol2));
  // A flat stretch: the amount stays constant until the third threshold.
  if (podstawa <= Limit2017(lpPodstObliczPodatRocznegoTrzeciPrzedz))
    return Limit2017(lpKwZmniejszPodatRocznOblPodatTrzeciPrzedz);
  // Falls linearly again, this time from the flat amount and measured from the third threshold,
  // with its own pair of factors.
  if (podstawa <= Limit2017(lpPodstObliczPodatRocznegoCzwartyPrzedz))
    return Limit2017(lpKwZmniejszPodatRocznOblPodatTrzeciPrzedz) -
           RoundedShare(Limit2017(lpKwZmniejszPodatRocznOblPodatCzwartyPrzedzWspol1),
                        podstawa - Limit2017(lpPodstObliczPodatRocznegoTrzeciPrzedz),
                        Limit2017(lpKwZmniejszPodatRocznOblPodatCzwartyPrzedzWspol2));
  // Above the fourth threshold nothing reduces the tax.
  return Currency();
}

// ---------------------------------------------------------------- medicines

MedicinesDeductibleWrite ObliczLekiMiesiacaDoOdliczenia(KwotaPola wydatek, bool nieObliczajAutomatem,
                                                        bool odliczenieZObliczen, Currency limit) {
  // The result tells the caller what to do with the deductible box: whether the user may edit it,
  // whether to write it, and the value, where empty means clear the box.
  MedicinesDeductibleWrite w;
  if (nieObliczajAutomatem) {
    w.Editable = true;
    w.Write = odliczenieZObliczen;  // emptied; a typed value stays
    return w;
  }
  // In automatic mode the box is always written. An empty expense therefore clears an earlier
  // result instead of leaving it behind.
  w.Write = true;
  if (!wydatek) return w;
  // Only the excess over the limit is deductible. With a limit of 100, an expense of 130 gives 30,
  // and 100 or less gives a filled 0.00, not an empty box.
  w.Value = *wydatek <= limit ? Currency() : *wydatek - limit;
  return w;
}

// Counts annexes whose deductible box is filled, a typed 0.00 included. CheckMedicinesMonth
// chooses its set of messages by this count.
int LiczbaWypelnionychLekowMiesiaca(const std::vector<MedicinesMonthBoxes>& zalaczniki) {
  int n = 0;
  for (const auto& z : zalaczniki)
    if (z.Deductible) ++n;
  return n;
}

// Compares the month's totals over zalaczniki first, then the two boxes of ten alone. The boxes of
// ten enter the totals only if the caller has put them in zalaczniki as well. One call can return
// both a total message and a pairing message.
std::vector<MedicinesMessage> CheckMedicinesMonth(bool checkAllErrors, const MedicinesMonthBoxes& ten,
                                                  const std::vector<MedicinesMonthBoxes>& zalaczniki, Currency limit,
                                                  bool doPIT3637, const TFormatSettings& fs) {
  std::vector<MedicinesMessage> out;
  if (!checkAllErrors) return out;
  Currency e, d;
  for (const auto& z : zalaczniki) {
    e += Val(z.Expense);
    d += Val(z.Deductible);
  }
  // This counts filled deductible boxes, not annexes: two annexes of which one claims a deduction
  // are handled as the single case.
  const int n = LiczbaWypelnionychLekowMiesiaca(zalaczniki);
  auto naOdliczenie = [&](const QString& tekst) { out.push_back({MedicinesBox::Deductible, Msg(errMid, tekst)}); };
  const QString mniejNizLimit =
      Format(QStringLiteral("Na leki wydano w danym miesi\u0105cu mniej ni\u017c %f z\u0142 - odliczenie za dany "
                            "miesi\u0105c nie przys\u0142uguje."),
             {limit}, fs);
  // With a count of 0 the total d is zero as well, so no message of this branch can arise; in
  // effect it serves exactly one claiming annex.
  if (n <= 1) {
    if (limit > e) {
      if (d > Currency()) naOdliczenie(mniejNizLimit);
    } else if (n == 1) {
      // The order matters, because a deduction above the whole expense also exceeds the surplus.
      // With a limit of 100 and an expense of 250, a deduction of 150 passes, 200 gets the surplus
      // message and 260 this one.
      if (d > e) {
        naOdliczenie(
            QStringLiteral("Kwota do odliczenia za dany miesi\u0105c przekracza kwot\u0119 wydan\u0105 "
                           "na leki w danym miesi\u0105cu."));
      } else if (e - limit - d < Currency()) {
        // The message names the other return, not the current one: with doPIT3637 set it mentions
        // PIT-28, since the limit may already have been used up in an annex there.
        naOdliczenie(Format(QStringLiteral("W danym miesi\u0105cu mo\u017cna odliczy\u0107 tylko nadwy\u017ck\u0119 "
                                           "ponad %f z\u0142 - je\u015bli nie odliczy\u0142e\u015b %f z\u0142 przy "
                                           "innym PIT/O za\u0142\u0105czonym do %s to popraw kwot\u0119."),
                            {limit, limit, doPIT3637 ? QStringLiteral("PIT-28") : QStringLiteral("PIT-36/PIT-37")},
                            fs));
      }
    }
  } else {
    // With several claims the limit is taken off the joint expense once, not per annex. Expenses
    // of 80 and 70 with a limit of 100 allow 50 in total, although neither reaches the limit
    // alone.
    if (limit > e) {
      if (d > Currency()) naOdliczenie(mniejNizLimit);
    } else if (e - limit - d < Currency()) {
      naOdliczenie(Format(QStringLiteral("Suma kwot do odliczenia za dany miesi\u0105c przekracza sum\u0119 kwot "
                                         "wydan\u0105 na leki w danym miesi\u0105cu pomniejszon\u0105 o %f z\u0142."),
                          {limit}, fs));
    }
  }
  // Only presence counts here, so typing 0 in the missing box settles the message. The two cases
  // exclude each other.
  if (ten.Expense && !ten.Deductible) {
    out.push_back({MedicinesBox::Deductible,
                   Msg(errLow, QStringLiteral("Podano kwot\u0119 wydan\u0105 na leki a nie podano kwoty do odliczenia "
                                              "za ten sam miesi\u0105c - je\u015bli kwoty nie chcesz odlicza\u0107, "
                                              "wpisz 0."))});
  } else if (!ten.Expense && ten.Deductible) {
    out.push_back({MedicinesBox::Expense,
                   Msg(errLow, QStringLiteral("Podano kwot\u0119 do odliczenia a nie podano kwoty wydanej na leki za "
                                              "ten sam miesi\u0105c."))});
  }
  return out;
}

// ---------------------------------------------------------------- employee income and cost limits

KwotaPola ObliczDochodSP(KwotaPola przychod, KwotaPola koszty, KwotaPola kosztyBiletow, KwotaPola kosztyAutorskie,
                         KwotaPola przychod50, KwotaPola koszty50, KwotaPola kosztyWLimicie) {
  // The capped costs are left out of this test: on their own they do not produce a result. With
  // the other six boxes empty the income stays empty rather than 0.00.
  if (!przychod && !koszty && !kosztyBiletow && !kosztyAutorskie && !przychod50 && !koszty50) return std::nullopt;
  // Ticket costs replace the capped costs when they are higher; the two are never added.
  const Currency k = Val(kosztyBiletow) > Val(kosztyWLimicie) ? Val(kosztyBiletow) : Val(kosztyWLimicie);
  // For example, revenue 50000 and 1000, tickets 1500 against capped costs of 1300, author's costs
  // 2000 and 500: 51000 - 4000 = 47000.
  const Currency dochod = (Val(przychod) + Val(przychod50)) - (k + Val(kosztyAutorskie) + Val(koszty50));
  // Costs above the revenue give zero, never a negative income.
  return dochod < Currency() ? Currency() : dochod;
}

// Maps two choices, each of which may be unanswered, to one cost limit. A missing number of
// employments counts as one if commuting is chosen or also unanswered. An explicit "without
// commuting" with no number of employments matches no case and gives None.
EmployeeCostCase FindEmployeeCostCase(const EmployeeCostChoices& w) {
  const bool zDojazdem = w.Commuting == w.WithCommuting;
  const bool bezDojazdu = w.Commuting == w.WithoutCommuting;
  const bool dojazdNieWybrany = !w.Commuting;
  const bool kilka = w.Employments == w.SeveralEmployments;
  const bool jeden = w.Employments == w.OneEmployment;
  const bool iloscNieWybrana = !w.Employments;
  if (zDojazdem && kilka) return EmployeeCostCase::SeveralWithCommuting;
  if (zDojazdem && (jeden || iloscNieWybrana)) return EmployeeCostCase::OneWithCommuting;
  if (kilka && (bezDojazdu || dojazdNieWybrany)) return EmployeeCostCase::SeveralWithoutCommuting;
  if ((jeden && (bezDojazdu || dojazdNieWybrany)) || (iloscNieWybrana && dojazdNieWybrany))
    return EmployeeCostCase::OneWithoutCommuting;
  return EmployeeCostCase::None;
}

namespace {

// None ends as lpUnknown, which callers must test before they look up a limit.
TLimitPodatkowy CaseLimit(EmployeeCostCase p) {
  switch (p) {
    case EmployeeCostCase::SeveralWithCommuting:
      return lpLimitRocznyKUPSPKilkaStosunkowDojazd;
    case EmployeeCostCase::OneWithCommuting:
      return lpLimitRocznyKUPSPJedenStosunekDojazd;
    case EmployeeCostCase::SeveralWithoutCommuting:
      return lpLimitRocznyKUPSPKilkaStosunkowBezDojazdu;
    case EmployeeCostCase::OneWithoutCommuting:
      return lpLimitRocznyKUPSPJedenStosunekBezDojazdu;
    case EmployeeCostCase::None:
      break;
  }
  return lpUnknown;
}

}  // namespace

// Returns the lower of the costs and the limit of the chosen case. With a limit of 1000, costs of
// 1200 give 1000 and 800 stay 800. Empty costs or an undecided case give an empty box, not zero.
KwotaPola ObliczKosztySPWLimicie(const EmployeeCostChoices& wybory, KwotaPola koszty) {
  if (!koszty) return std::nullopt;
  const TLimitPodatkowy lp = CaseLimit(FindEmployeeCostCase(wybory));
  if (lp == lpUnknown) return std::nullopt;
  const Currency limit = Limit2017(lp);
  return *koszty <= limit ? *koszty : limit;
}

// Answers true only for a single employment; several employments fall to the default and give
// false. Compare InfoKosztySPOgraniczoneDoLimitu, which covers all four cases.
bool KosztySPPrzekraczajaLimit(const EmployeeCostChoices& wybory, KwotaPola koszty, KwotaPola kosztyBiletow,
                               KwotaPola kosztyWLimicie) {
  // When ticket costs win in ObliczDochodSP, the capped amount plays no part in the income, so
  // exceeding the limit is not reported.
  if (!koszty || Val(kosztyBiletow) > Val(kosztyWLimicie)) return false;
  switch (FindEmployeeCostCase(wybory)) {
    case EmployeeCostCase::OneWithCommuting:
      return *koszty > Limit2017(lpLimitRocznyKUPSPJedenStosunekDojazd);
    case EmployeeCostCase::OneWithoutCommuting:
      return *koszty > Limit2017(lpLimitRocznyKUPSPJedenStosunekBezDojazdu);
    default:
      return false;
  }
}

std::optional<BoxMessage> InfoKosztySPOgraniczoneDoLimitu(const EmployeeCostChoices& wybory, KwotaPola koszty,
                                                          KwotaPola kosztyBiletow, KwotaPola kosztyWLimicie,
                                                          const TFormatSettings& fs) {
  if (!koszty || Val(kosztyBiletow) > Val(kosztyWLimicie)) return std::nullopt;
  const EmployeeCostCase p = FindEmployeeCostCase(wybory);
  const TLimitPodatkowy lp = CaseLimit(p);
  // Costs equal to the limit were not cut, so there is nothing to report.
  if (lp == lpUnknown || *koszty <= Limit2017(lp)) return std::nullopt;
  QString poczatek;
  switch (p) {
    case EmployeeCostCase::SeveralWithCommuting:
      poczatek = QStringLiteral(
          "Kwot\u0119 koszt\u00f3w uzyskania przychodu ograniczono do przys\u0142uguj\u0105cego "
          "limitu koszt\u00f3w z wielu stosunk\u00f3w pracy z dojazdem w wysoko\u015bci ");
      break;
    case EmployeeCostCase::OneWithCommuting:
      poczatek = QStringLiteral(
          "Kwot\u0119 koszt\u00f3w uzyskania przychodu ograniczono do przys\u0142uguj\u0105cego "
          "limitu koszt\u00f3w z jednego stosunku pracy z dojazdem w wysoko\u015bci ");
      break;
    case EmployeeCostCase::SeveralWithoutCommuting:
      poczatek = QStringLiteral(
          "Kwot\u0119 koszt\u00f3w uzyskania przychodu ograniczono do przys\u0142uguj\u0105cego "
          "limitu koszt\u00f3w z wielu stosunk\u00f3w pracy w wysoko\u015bci ");
      break;
    // Only OneWithoutCommuting can get here, because None has already left through lpUnknown.
    default:
      poczatek = QStringLiteral(
          "Kwot\u0119 koszt\u00f3w uzyskania przychodu ograniczono do przys\u0142uguj\u0105cego "
          "limitu koszt\u00f3w z jednego stosunku pracy w wysoko\u015bci ");
      break;
  }
  return Msg(errInfo, poczatek + LimitPodatkowyJakoTekst(lp, RokPodatkowy, fs) + QStringLiteral(" z\u0142."));
}

// The text is built in two parts: the return decides the sentence, and ponizejWierszy decides
// whether its ending mentions the deductions of the rows above. MainReturn::Other gives no
// message.
std::optional<BoxMessage> InfoSkorygowanoDoWysokosciDochodu(bool ponizejWierszy, MainReturn zeznanie,
                                                            const QString& pozycja, bool podatnik) {
  const QString koniec =
      ponizejWierszy ? QStringLiteral(" pomniejszonego o odliczenia z wierszy powy\u017cszych cz\u0119\u015bci B.")
                     : QStringLiteral(".");
  const QString osoba = PersonWord(podatnik);
  QString tekst;
  switch (zeznanie) {
    // The PIT-28 sentence always speaks of the taxpayer; the podatnik argument has no effect on
    // it.
    case MainReturn::PIT28:
      tekst = Format(QStringLiteral("Skorygowano kwot\u0119 odliczenia podatnika z poz. %s do wysoko\u015bci przychodu "
                                    "podatnika po odliczeniu strat i sk\u0142adek na ubezpieczenie spo\u0142eczne z "
                                    "zeznania PIT-28"),
                     {pozycja});
      break;
    case MainReturn::PIT36:
      tekst = Format(QStringLiteral("Skorygowano kwot\u0119 odliczenia %s z poz. %s do wysoko\u015bci sumy "
                                    "dochod\u00f3w %s po odliczeniu dochodu zwolnionego, strat i sk\u0142adek na "
                                    "ubezpieczenie spo\u0142eczne z zeznania PIT-36"),
                     {osoba, pozycja, osoba});
      break;
    case MainReturn::PIT37:
      tekst = Format(QStringLiteral("Skorygowano kwot\u0119 odliczenia %s z poz. %s do wysoko\u015bci dochodu %s po "
                                    "odliczeniu dochodu zwolnionego, strat i sk\u0142adek na ubezpieczenie "
                                    "spo\u0142eczne z zeznania PIT-37"),
                     {osoba, pozycja, osoba});
      break;
    case MainReturn::Other:
      return std::nullopt;
  }
  return Msg(errInfo, tekst + koniec);
}

// Sibling of InfoSkorygowanoDoWysokosciDochodu for the 6 percent cap. In the format strings %%
// prints a single percent sign. PIT-28 and PIT-36 name two source positions, while PIT-37 uses
// pozycjaA and ignores pozycjaB.
std::optional<BoxMessage> InfoSkorygowanoDo6ProcentDochodu(bool ponizejWierszy, MainReturn zeznanie,
                                                           const QString& pozycja, bool podatnik,
                                                           const QString& pozycjaA, const QString& pozycjaB) {
  const QString koniec =
      ponizejWierszy ? QStringLiteral(" pomniejszonego o odliczenia z wierszy powy\u017cszych cz\u0119\u015bci B.")
                     : QStringLiteral(".");
  const QString osoba = PersonWord(podatnik);
  QString tekst;
  switch (zeznanie) {
    case MainReturn::PIT28:
      tekst = Format(QStringLiteral("Skorygowano kwot\u0119 odliczenia podatnika z poz. %s do wysoko\u015bci 6%% "
                                    "przychodu podatnika z poz. %s i %s zeznania PIT-28"),
                     {pozycja, pozycjaA, pozycjaB});
      break;
    case MainReturn::PIT36:
      tekst = Format(QStringLiteral("Skorygowano kwot\u0119 odliczenia %s z poz. %s do wysoko\u015bci 6%% sumy "
                                    "dochod\u00f3w %s z poz. %s i %s zeznania PIT-36"),
                     {osoba, pozycja, osoba, pozycjaA, pozycjaB});
      break;
    case MainReturn::PIT37:
      tekst = Format(QStringLiteral("Skorygowano kwot\u0119 odliczenia %s z poz. %s do wysoko\u015bci 6%% dochodu %s "
                                    "z poz. %s zeznania PIT-37"),
                     {osoba, pozycja, osoba, pozycjaA});
      break;
    case MainReturn::Other:
      return std::nullopt;
  }
  return Msg(errInfo, tekst + koniec);
}

// ---------------------------------------------------------------- identifier shapes

bool JestFormatemNIP(const QString& tekst) {
  // Checks the shape only, with no check digit. Besides ten plain digits it accepts 123-456-78-90
  // (dashes at 3, 7, 10) and 123-45-67-890 (dashes at 3, 6, 9). Spaces or a country prefix fail.
  if (tekst.size() == 10) return DigitsWithDashesAt(tekst, {});
  if (tekst.size() == 13) return DigitsWithDashesAt(tekst, {3, 7, 10}) || DigitsWithDashesAt(tekst, {3, 6, 9});
  return false;
}

// Eleven digits and nothing else; neither the check digit nor the encoded birth date is verified.
bool JestFormatemPESEL(const QString& tekst) { return tekst.size() == 11 && DigitsWithDashesAt(tekst, {}); }

// ---------------------------------------------------------------- countries with harmful tax competition

const std::array<TaxHavenEntry, 27>& RajePodatkowe() { return kRajePodatkowe; }

// Replaces the contents of lista, so earlier entries are lost. A year of 0 leaves that end of the
// period open, and both ends are inclusive: 2017 and 2099 give the whole table, 2016 gives an
// empty list.
void ListaRajowPodatkowych(int rok, QStringList& lista) {
  lista.clear();
  for (const TaxHavenEntry& r : kRajePodatkowe) {
    if ((r.FromYear == 0 || r.FromYear <= rok) && (r.ToYear == 0 || r.ToYear >= rok))
      lista.append(QString::fromUtf16(r.Name));
  }
}

// The year counts as much as the name: outside the table's period no country matches. The list is
// rebuilt on every call.
bool JestRajemPodatkowym(const QString& nazwa, int rok) {
  QStringList lista;
  ListaRajowPodatkowych(rok, lista);
  for (const QString& n : lista)
    if (SameTextPL(n, nazwa)) return true;
  return false;
}

// ---------------------------------------------------------------- the art. 27g relief warning

bool PanstwoObjeteOstrzezeniem(const QString& pPanstwo) {
  // Must stay in lower case, because the country is lowered before the search.
  static const QString kLista =
      QStringLiteral("bahamy, barbados, liechtenstein, saint kitts i nevis, saint vincent i grenadyny");
  const QString p = pPanstwo.trimmed().toLower();
  // The entered text is looked for inside the list, not the other way round, so the shorter "Saint
  // Kitts" matches while a name with extra words does not. The empty test is needed because every
  // string contains the empty one.
  return !p.isEmpty() && kLista.contains(p);
}

// Returns a template: the caller still has to put the country in place of %s.
const QString& OstrzezenieUlgiArt27g() {
  static const QString k = QStringLiteral(
      "UWAGA: dla dochod\u00f3w uzyskanych w \"%s\" w okresie od 01.01.2017 r. do 22.05.2017 r. nie mo\u017cna "
      "zastosowa\u0107 odliczenia ulgi, o kt\u00f3rej mowa w art. 27g ustawy. Program obliczy\u0142 ulg\u0119 z "
      "za\u0142o\u017ceniem, \u017ce dochody na tym terytorium zosta\u0142y uzyskane w ca\u0142o\u015bci poza tym "
      "okresem. Je\u015bli za\u0142o\u017cenie to nie jest prawdziwe, to oblicz ulg\u0119 samodzielnie.");
  return k;
}

// ---------------------------------------------------------------- income and loss

KwotaPola ObliczDochod(KwotaPola przychod, KwotaPola koszty) {
  // Pairs with ObliczStrate on the same two amounts. Revenue 100 and costs 130 leave the income
  // empty and give a loss of 30; equal amounts give 0.00 in both; two empty boxes give neither.
  if (!przychod && !koszty) return std::nullopt;
  if (Val(przychod) >= Val(koszty)) return Val(przychod) - Val(koszty);
  return std::nullopt;
}

// Takes the costs first, the reverse of ObliczDochod. Both parameters have the same type, so
// swapping them compiles and silently yields the wrong sign of result.
KwotaPola ObliczStrate(KwotaPola koszty, KwotaPola przychod) {
  if (!przychod && !koszty) return std::nullopt;
  if (Val(koszty) >= Val(przychod)) return Val(koszty) - Val(przychod);
  return std::nullopt;
}

// ---------------------------------------------------------------- checks

std::optional<BoxMessage> SprawdzIloscStosunkowPracy(bool checkAllErrors, KwotaPola koszty,
                                                     std::optional<int> iloscStosunkow) {
  // A cost of 0.00 counts as given, so the question about employments is still asked.
  if (!checkAllErrors || !koszty || iloscStosunkow) return std::nullopt;
  return Msg(errMid, QStringLiteral("Nie okre\u015blono, czy koszty uzyskania przychod\u00f3w dotyczy\u0142y jednego "
                                    "lub wielu stosunk\u00f3w pracy."));
}

std::optional<BoxMessage> SprawdzInfoDojazd(bool checkAllErrors, KwotaPola koszty, std::optional<int> dojazd) {
  if (!checkAllErrors || !koszty || dojazd) return std::nullopt;
  return Msg(errMid, QStringLiteral("Nie okre\u015blono, czy by\u0142 dojazd z innej miejscowo\u015bci."));
}

std::optional<BoxMessage> SprawdzDodatekZaRozlake(bool checkAllErrors, KwotaPola koszty, std::optional<int> dojazd,
                                                  int zDojazdem, std::optional<int> dodatekZaRozlake) {
  // An unanswered commuting question differs from zDojazdem and ends here, so it is reported by
  // SprawdzInfoDojazd alone.
  if (!checkAllErrors || !koszty || dojazd != zDojazdem || dodatekZaRozlake) return std::nullopt;
  return Msg(errMid,
             QStringLiteral("Nie okre\u015blono, czy by\u0142 wyp\u0142acany dodatek za roz\u0142\u0105k\u0119."));
}

std::optional<BoxMessage> SprawdzPodpolaKosztowAutorskich(KwotaPola kosztyAutorskie, KwotaPola koszty50,
                                                          const QString& pozycja) {
  // Takes no checkAllErrors flag, so the conflict is reported whenever both boxes are filled, even
  // with 0.00.
  if (!kosztyAutorskie || !koszty50) return std::nullopt;
  return Msg(errLow,
             Format(QStringLiteral("Nale\u017cy wype\u0142ni\u0107 tylko jedn\u0105 kwot\u0119 koszt\u00f3w uzyskania "
                                   "przychod\u00f3w z tytu\u0142u praw autorskich w ramach stosunku pracy, tj. jedno z "
                                   "podp\u00f3l w poz. %s a nie dwa podpola w poz. %s na koszty z praw autorskich."),
                    {pozycja, pozycja}));
}

std::optional<BoxMessage> SprawdzPrzychodPrzyKosztachLubZaliczce(bool checkAllErrors, KwotaPola przychod,
                                                                 KwotaPola koszty, const KwotaPola* zaliczka,
                                                                 bool doPIT37) {
  if (!checkAllErrors || przychod) return std::nullopt;
  // Costs are examined before the advance, so when both are filled without revenue only the
  // message about costs appears.
  if (koszty)
    return Msg(errLow, QStringLiteral("Podano koszty uzyskania przychodu, a nie podano kwoty przychodu. Je\u015bli "
                                      "przychodu nie by\u0142o, wpisz 0,00."));
  // A null pointer means there is no advance to examine; a pointer to an empty box means it was
  // not filled. Neither gives a message.
  if (zaliczka && *zaliczka)
    return Msg(errLow, Format(QStringLiteral("Podano kwot\u0119 %s, a nie podano kwoty przychodu. Je\u015bli "
                                             "przychodu nie by\u0142o, wpisz 0,00."),
                              {AdvanceWord(doPIT37)}));
  return std::nullopt;
}

std::optional<BoxMessage> SprawdzKosztyPrzyPrzychodzie(bool checkAllErrors, KwotaPola koszty, KwotaPola przychod) {
  // The mirror of the preceding check: revenue without costs. A typed 0.00 in the costs satisfies
  // it, as the message advises.
  if (!checkAllErrors || koszty || !przychod) return std::nullopt;
  return Msg(errLow, QStringLiteral("Podano przych\u00f3d, a nie podano kwoty koszt\u00f3w uzyskania przychodu. "
                                    "Je\u015bli koszt\u00f3w uzyskania przychodu nie by\u0142o, wpisz 0,00."));
}

std::optional<BoxMessage> SprawdzPrzychodRentyPrzyZaliczce(bool checkAllErrors, KwotaPola przychodRenty,
                                                           KwotaPola zaliczka, bool doPIT37) {
  // Here the advance alone triggers the message; costs play no part.
  if (!checkAllErrors || przychodRenty || !zaliczka) return std::nullopt;
  return Msg(errLow, Format(QStringLiteral("Podano kwot\u0119 %s, a nie podano kwoty przychodu. Je\u015bli przychodu "
                                           "nie by\u0142o, wpisz 0,00."),
                            {AdvanceWord(doPIT37)}));
}

std::optional<BoxMessage> SprawdzZaliczkePrzyPrzychodzie(bool checkAllErrors, KwotaPola zaliczka, KwotaPola przychod,
                                                         bool doPIT37) {
  // The reverse of the check above: revenue is present and the advance is missing.
  if (!checkAllErrors || zaliczka || !przychod) return std::nullopt;
  const QString slowo = AdvanceWord(doPIT37);
  return Msg(errLow, Format(QStringLiteral("Podano przych\u00f3d, a nie podano kwoty %s. Je\u015bli %s nie by\u0142o, "
                                           "wpisz 0."),
                            {slowo, slowo}));
}
