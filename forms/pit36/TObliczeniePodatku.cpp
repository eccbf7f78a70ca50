/*
 * Works out the tax of an annual return in four linked fields: the income to be taxed, the tax
 * base, the calculated tax and the final tax. Each DoCalculate finds the return through
 * PITSkalaZKontekstu, reads the boxes of the earlier rules and writes its own, so the figures
 * depend on the rules running in that order. A PIT-37 takes a shorter path: its base comes
 * straight from the deductions section and the foreign-income steps are left out. Where the base
 * is half of the income, the tax found on it is doubled back. Several rules treat an empty amount
 * differently from zero.
 */
#include "forms/pit36/TObliczeniePodatku.h"

#include "engine/uMRVarithmetic.h"
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow.h"
#include "forms/pit36/TObliczeniePodatkuMalzonkow.h"
#include "forms/pit36/TOdliczeniaOdDochodu.h"
#include "forms/pit36/TOdliczeniaOdDochoduMalzonkow.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_DzialOsobMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_EmerMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_InneZrodlaMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_PrawaMalzonkow.h"
#include "forms/pit36/TPIT36_DGMalzonkow.h"
#include "forms/pit36/TPIT36_DSPRMalzonkow.h"
#include "forms/pit36/TPIT36_DochodMaloletnichDzieciMalzonkow.h"
#include "forms/pit36/TPIT36_NajemMalzonkow.h"
#include "forms/pit36/TPIT36_OdplatZbycInnychRzeczyMalzonkow.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_Limity.h"

using namespace PITSkala;
using namespace Tq2017;

namespace {

TUserMsg Msg(const QString& pText) { return TUserMsg{pText, QString()}; }

// The columns that take part in the return's arithmetic: the form owner's
// always, the other person's only while spouse data may be entered (an
// individual, a single-parent or a not yet chosen method leaves the second
// column out even when data stand in it).
int LiczbaKolumn(TPITSkala* pit) { return pit->WypelnianiePolMalzonkaDozwolone() ? 2 : 1; }

// The scale of the tax year: the two rates in per cent and the threshold.
struct Skala {
  long double R1;
  long double R2;
  long double P;
};

// The rates come back in per cent, so each formula has to divide R1 and R2 by 100; P is an amount
// and is used as it stands.
Skala SkalaPodatkowa(const TFormNode* pNode) {
  TGlobalSettings* gs = pNode->GlobalSettings();
  return {gs->LimitPodatkowy(lpSkalaPodatkowaPierwszyPrzedzial, RokPodatkowy),
          gs->LimitPodatkowy(lpSkalaPodatkowaDrugiPrzedzial, RokPodatkowy),
          gs->LimitPodatkowy(lpPierwszyProgPodatkowy, RokPodatkowy)};
}

// A real rounded to 0.01 zł, halves away from zero.
long double R2(long double x) { return RoundByType(rtNearest, static_cast<double>(x), 0.01); }

// An empty box and a box holding 0 both give false; a negative amount would count as present.
bool NiezerowaKwota(TPFKwotowe* pPole) {
  const KwotaPola k = Kwota(pPole);
  return k && !k->IsZero();
}

// The revenues of a column whose presence asks for the plain scale.
bool PrzychodyKolumny(TPITSkala* pit, int k, bool pCalaKolumna) {
  auto* sp = pit->DochodyStosunekPracy->GetDochody(k);
  auto* inne = pit->DochodyInneZrodla->GetDochody(k)->PIT36PIT37_PrzychInneZrodla;
  // The order of this table matters: with pCalaKolumna false only the first nine entries are read.
  // A new source put among them must also raise the 9 below.
  TPFKwotowe* zrodla[] = {sp->PIT36PIT37_PrzychSP,
                          sp->PIT36PIT37_PrzychSP50ProcKoszty,
                          pit->DochodyEmerytura->GetDochody(k)->PIT36PIT37_PrzychEmer,
                          pit->DochodyDG->GetDochody(k)->PIT36_PrzychDG,
                          pit->DochodyDSPR->GetDochody(k)->PIT36_PrzychDSPR,
                          pit->DochodyDzialOsob->GetDochody(k)->PIT36PIT37_PrzychDzialOsob,
                          pit->DochodyNajem->GetDochody(k)->PIT36_PrzychNajem,
                          pit->DochodyPrawa->GetDochody(k)->PIT36PIT37_PrzychPrawa,
                          pit->DochodyPrawa->GetDochody(k)->PIT36PIT37_PrzychPrawa50ProcKoszty,
                          inne->PIT36_ppE2PrzychInneZrodla,
                          inne->PIT36PIT37_ppKrajPrzychInneZrodla,
                          inne->PIT36_ppZagrPrzychInneZrodla,
                          pit->DochodyOdplatZbycInnychRzeczy->GetDochody(k)->PIT36_PrzychOdplatZbycInnychRzeczy,
                          inne->PIT36_ppE4PrzychInneZrodla};
  // The first nine are the sources' revenues (step 5 for the first
  // column); the rest are the other-sources parts and the disposal of things.
  const int ile = pCalaKolumna ? static_cast<int>(std::size(zrodla)) : 9;
  for (int i = 0; i < ile; ++i) {
    if (NiezerowaKwota(zrodla[i])) return true;
  }
  return false;
}

// Tests the same five boxes as the tail of the table above, for column 1 only. ppE1 and ppE3 are
// in neither list, because the pension branch of the calculated tax depends on them being the only
// revenues left.
bool PozostalePrzychodyPierwszejKolumny(TPITSkala* pit) {
  auto* inne = pit->DochodyInneZrodla->GetDochody(1)->PIT36PIT37_PrzychInneZrodla;
  return NiezerowaKwota(inne->PIT36_ppE2PrzychInneZrodla) || NiezerowaKwota(inne->PIT36PIT37_ppKrajPrzychInneZrodla) ||
         NiezerowaKwota(inne->PIT36_ppZagrPrzychInneZrodla) ||
         NiezerowaKwota(pit->DochodyOdplatZbycInnychRzeczy->GetDochody(1)->PIT36_PrzychOdplatZbycInnychRzeczy) ||
         NiezerowaKwota(inne->PIT36_ppE4PrzychInneZrodla);
}

}  // namespace

// ---------------------------------------------------------------- rule A: income to be taxed

void TPIT36_DochodDoOpodatkowania::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit || !pit->JestPIT36()) return;
  KwotaPola s;
  KwotaPola zwiekszenia;
  // The increases are summed apart from the income, so that surplus deductions cannot eat into
  // them. With an income of 1000, deductions of 1500 and increases of 200, s is -500 and the
  // result is 200, not -300.
  for (int k = 1; k <= LiczbaKolumn(pit); ++k) {
    auto* straty = pit->OdliczeniaOdDochoduStratMalzonkow->GetDochody(k);
    auto* odliczenia = pit->OdliczeniaOdDochoduMalzonkow->GetDochody(k);
    s = Suma(s, Kwota(straty->PIT36PIT37_DochodPoOdliczeniach));
    s = Roznica(s, Kwota(odliczenia->PIT36PIT37_OdliczeniaOdDochodu));
    s = Roznica(s, Kwota(odliczenia->PIT36_OdliczZTytKosztKwalifikWRokuPodatk));
    s = Roznica(s, Kwota(odliczenia->PIT36_DodatkowaObnizkaDochod));
    s = Roznica(s, Kwota(odliczenia->PIT36_DochodZwolnionyOdPodatku));
    zwiekszenia = Suma(zwiekszenia, Kwota(pit->KwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow->GetDochody(k)
                                              ->PIT36_KwotyWplywNaZwiekszeniePodstOpod));
  }
  // These two deductions belong to the return and not to a column, so they are taken once, after
  // the loop; inside it a joint return would lose them twice.
  s = Roznica(s, Kwota(pit->OdliczeniaOdDochodu->PIT36PIT37_OdsetkiOdKredytu));
  s = Roznica(s, Kwota(pit->OdliczeniaOdDochodu->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu));
  // Only a truly negative remainder is cut and reported to the user. A remainder of exactly 0, or
  // an empty one, takes the other branch without a message.
  if (s && s->Raw() < 0) {
    UstawKwote(this, zwiekszenia);
    AddInfo(Msg(QStringLiteral("W sumowaniu poz. %s skorygowano kwotę odliczeń do wysokości dochodu z poz. %s i %s.")),
            {NumerPola(), pit->OdliczeniaOdDochoduStratMalzonkow->DochodyOsoby(kdPod)->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
             pit->OdliczeniaOdDochoduStratMalzonkow->DochodyOsoby(kdMal)->PIT36PIT37_DochodPoOdliczeniach->NumerPola()});
  } else {
    UstawKwote(this, Suma(s, zwiekszenia));
  }
}

// ---------------------------------------------------------------- rule B: tax base

void TPIT36PIT37_PodstawaObliczeniaPodatku::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  // With calculation switched off the box keeps what the base class step left in it.
  if (!GlobalSettings()->Calculation()) return;
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit) return;
  const KwotaPola dochod = pit->JestPIT37() ? Kwota(pit->OdliczeniaOdDochodu->PIT37_DochodPoOdliczeniach)
                                            : Kwota(pit->ObliczeniePodatku->PIT36_DochodDoOpodatkowania);
  // An empty income is passed on as empty, so the base does not turn into 0. A joint income of
  // 100000 gives a base of 50000, and the calculated tax later makes up for the halving through
  // Podwojony.
  if (!dochod || pit->OpodatkowanieIndywidualne()) {
    UstawKwote(this, dochod);
  } else {
    // Joint filing and single parents: half of the income.
    UstawKwote(this, Zaokraglij(dochod->ToExtended() * 0.5L));
  }
}

// ---------------------------------------------------------------- rule C: calculated tax

namespace {

// The tax-reducing amount for base Q, stored in its box and read back.
long double KwotaZmniejszajaca(TPIT36PIT37_ObliczonyPodatek* pPodatek, Currency pQ) {
  // This also changes state: the box ends up with the amount for the last base asked about, which
  // is the raised income and not the tax base when there is foreign income. Reading it back makes
  // the tax use the amount as the box holds it.
  pPodatek->PIT36PIT37_KwZmniejszajacaPodatek->SetValue(KwotaZmniejszajacaPodatekRoczny(pQ));
  return pPodatek->PIT36PIT37_KwZmniejszajacaPodatek->GetValue().ToExtended();
}

// T of the scale on base B less K; std::nullopt in the lower band when T
// does not exceed 0 (there is no tax then).
std::optional<long double> PodatekWgSkali(const Skala& s, long double b, long double k) {
  // A base equal to the threshold belongs to the lower band; both formulas give the same tax
  // there, so there is no jump.
  if (b <= s.P) {
    const long double t = Zaokraglij(s.R1 / 100 * b - k).ToExtended();
    if (t <= 0) return std::nullopt;
    return t;
  }
  // With made-up rates of 10 and 20 per cent, a threshold of 1000, a base of 1500 and a reduction
  // of 50, this gives 100 + 100 - 50 = 150.
  return Zaokraglij(s.P * (s.R1 / 100) + s.R2 / 100 * (b - s.P) - k).ToExtended();
}

// Expects the tax on the base as rule B left it: whole for an individual, half of the income
// otherwise. Calling it on a tax that is already doubled would double it again.
long double Podwojony(long double t, bool pIndywidualne) {
  return pIndywidualne ? t : Zaokraglij(2 * t).ToExtended();
}

}  // namespace

void TPIT36PIT37_ObliczonyPodatek::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_KwZmniejszajacaPodatek, TPIT36PIT37_KwZmniejszajacaPodatek, this, QString(), true);
}

void TPIT36PIT37_ObliczonyPodatek::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit) return;
  const bool pit37 = pit->JestPIT37();
  // The caption depends on the form kind, so it is set at each calculation, ahead of the branches
  // that return early.
  SetCaption(pit37 ? QStringLiteral("Obliczony podatek - zgodnie z art. 27 ust. 1 ustawy")
                   : QStringLiteral("Obliczony podatek - zgodnie z art. 27 ust. 1-8 ustawy (w przypadku uzyskania dochodów "
                      "wymienionych w poz.: Dochody osiągnięte za granicą, o które zwiększona jest podstawa "
                      "obliczenia podatku do ustalenia stopy procentowej należy obliczyć podatek z zastosowaniem "
                      "stopy procentowej)"));
  const Skala s = SkalaPodatkowa(this);
  const bool indywidualne = pit->OpodatkowanieIndywidualne();
  const Currency podstawa = Wartosc(Kwota(pit->ObliczeniePodatku->PIT36PIT37_PodstawaObliczeniaPodatku));
  const long double b = podstawa.ToExtended();
  const int kolumny = LiczbaKolumn(pit);

  // Shared by the PIT-37 path, the ordinary revenues and the final fallback. A missing tax is
  // stored as 0 here, never as an empty box.
  const auto skalaZwykla = [&] {
    const std::optional<long double> t = PodatekWgSkali(s, b, KwotaZmniejszajaca(this, podstawa));
    SetValue(Zaokraglij(t ? Podwojony(*t, indywidualne) : 0));
  };

  if (pit37) {
    skalaZwykla();
    return;
  }

  // Foreign income exempt with progression raises the rate.
  bool zagranica = false;
  for (int k = 1; k <= kolumny; ++k) {
    zagranica = zagranica ||
                NiezerowaKwota(pit->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(k)->PIT36_DochodyOsiagnieteZaGranica);
  }
  // This branch is tested before the revenue sources, so a single non-zero foreign income decides
  // the method even when ordinary revenues are present.
  if (zagranica) {
    long double q = Rzeczywista(Kwota(pit->ObliczeniePodatku->PIT36_DochodDoOpodatkowania));
    for (int k = 1; k <= kolumny; ++k) {
      q += Rzeczywista(Kwota(pit->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(k)->PIT36_DochodyOsiagnieteZaGranica));
      if (indywidualne) break;  // the first column only
    }
    // The raised income is halved just as the base was, so that the rate is read from the same
    // part of the scale. It is rounded once, and that one figure serves the reducing amount, the
    // scale and the division.
    const Currency qc = Zaokraglij(indywidualne ? q : q / 2);
    const long double qe = qc.ToExtended();
    const long double kz = KwotaZmniejszajaca(this, qc);
    long double u;
    if (qe <= s.P) {
      u = R2(s.R1 / 100 * qe - kz);
      // A total of 0 also ends here as long as the reducing amount is not negative, which keeps
      // the division below from having a zero divisor.
      if (u <= 0) {
        SetValue(Currency());
        return;
      }
    } else {
      u = R2(s.P * s.R1 / 100 + s.R2 / 100 * (qe - s.P) - kz);
    }
    // The rate is found on the raised income but applied to the tax base alone. If the raised
    // income of 50000 carries a tax of 8000, the rate is 16.00 per cent; a base of 30000 then
    // gives 4800, or 9600 when the base was halved.
    const long double stopa = R2(u / qe * 100);
    SetValue(Zaokraglij(indywidualne ? b * stopa / 100 : b * stopa / 100 * 2));
    return;
  }

  // Column 1 is covered by two calls and column 2 by one with the whole table, so both columns are
  // tested for the same fourteen boxes.
  if (PrzychodyKolumny(pit, 1, false) || PozostalePrzychodyPierwszejKolumny(pit) ||
      (kolumny == 2 && PrzychodyKolumny(pit, 2, true))) {
    skalaZwykla();
    return;
  }

  // Foreign pensions only: at least a fifth of the threshold stays after tax.
  long double emerytury = 0;
  const bool wspolne = pit->OpodatkowanieWspolne();
  // The second person's pensions count only in joint filing, even if a second column takes part in
  // the rest of the arithmetic.
  for (int k = 1; k <= (wspolne ? kolumny : 1); ++k) {
    auto* inne = pit->DochodyInneZrodla->GetDochody(k)->PIT36PIT37_PrzychInneZrodla;
    emerytury += Rzeczywista(Kwota(inne->PIT36_ppE1PrzychInneZrodla)) + Rzeczywista(Kwota(inne->PIT36_ppE3PrzychInneZrodla));
  }
  if (emerytury > 0) {
    const long double kz = KwotaZmniejszajaca(this, podstawa);
    const std::optional<long double> t = PodatekWgSkali(s, b, kz);
    if (!t) {
      SetValue(Currency());
      return;
    }
    const long double m = R2(s.P * 0.2L);
    // d is what remains of the base after tax. When it equals m the code goes on to the
    // correction, which then takes off nothing beyond rounding, so the strict comparison creates
    // no step.
    const long double d = Zaokraglij(b - *t).ToExtended();
    if (d > m) {
      SetValue(Zaokraglij(Podwojony(*t, indywidualne)));
      return;
    }
    // The tax is lowered by what is lacking to the floor. With a threshold of 1000 the floor is
    // 200: a base of 210 with a tax of 21 leaves 189, so 11 is taken off and a tax of 10 leaves
    // exactly 200. For a base of 190 with a tax of 19 the result is -10, stored as 0. The floor is
    // applied before doubling.
    const long double t2 = Zaokraglij(*t - (s.P * 0.2L - d)).ToExtended();
    SetValue(t2 > 0 ? Zaokraglij(Podwojony(t2, indywidualne)) : Currency());
    return;
  }

  bool maloletnie = false;
  for (int k = 1; k <= kolumny; ++k) {
    maloletnie = maloletnie || NiezerowaKwota(pit->DochodMaloletnichDzieciMalzonkow->GetDochody(k)->PIT36_DochodMaloletnichDzieci);
  }
  // Income of minor children with a zero base still goes to the plain scale, so the box then shows
  // 0 instead of staying empty.
  if (!maloletnie && podstawa.IsZero()) {
    SetEmpty(true);  // no income at all: no tax, not a tax of 0
    return;
  }
  skalaZwykla();
}

// ---------------------------------------------------------------- rule D: tax

void TPIT36PIT37_Podatek::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit) return;
  const KwotaPola podatek = Suma(Kwota(pit->ObliczeniePodatku->PIT36PIT37_ObliczonyPodatek),
                                 Kwota(pit->ObliczeniePodatku->PIT36PIT37_DoliczeniaDoPodatku));
  if (pit->JestPIT37()) {
    UstawKwote(this, podatek);
    return;
  }
  KwotaPola v = podatek;
  // The foreign tax of each participating column is set against the common tax, not against a
  // share of it per person.
  for (int k = 1; k <= LiczbaKolumn(pit); ++k) {
    v = Roznica(v, Kwota(pit->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(k)->PIT36_PodatekZaplaconyZaGranica));
  }
  // The credit can bring the tax down to 0 but not below: a tax of 500 less 300 and 400 gives
  // -200, stored as 0. An empty result is left empty.
  if (v && v->Raw() < 0) v = Currency();
  UstawKwote(this, v);
}

// ---------------------------------------------------------------- structure

void TObliczeniePodatku::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT36_DochodDoOpodatkowania, TPIT36_DochodDoOpodatkowania, this,
                QStringLiteral("Dochód do opodatkowania"), true);
  KOLTAR_MEMBER(PIT36PIT37_PodstawaObliczeniaPodatku, TPIT36PIT37_PodstawaObliczeniaPodatku, this,
                QStringLiteral("Podstawa obliczenia podatku"), true);
  // The caption of this field is chosen in its DoCalculate, once the form kind is known.
  KOLTAR_MEMBER(PIT36PIT37_ObliczonyPodatek, TPIT36PIT37_ObliczonyPodatek, this, QString(), true);
  KOLTAR_MEMBER(PIT36PIT37_DoliczeniaDoPodatku, TPIT36PIT37_DoliczeniaDoPodatku, this,
                QStringLiteral("Doliczenia do podatku"), true);
  KOLTAR_MEMBER(PIT36PIT37_Podatek, TPIT36PIT37_Podatek, this, QStringLiteral("Podatek"), true);
}

// ---------------------------------------------------------------- PIT/ZG lookup

std::optional<Currency> RazemPrzychArt27Ust8ZPITZG(TPITSkala* pPIT, TKogoDane pKogo) {
  // A missing return or a missing set of annexes gives the same answer as annexes without the
  // amount: nothing.
  TPIT36_PITyZG* lista = pPIT && pPIT->PITyZG ? pPIT->PITyZG->PITyZGOsoby(pKogo) : nullptr;
  if (!lista) return std::nullopt;
  for (int i = 0; i < lista->Count(); ++i) {
    TFormNode* pitzg = lista->GetItem(i);
    for (int j = 0; pitzg && j < pitzg->ChildCount(); ++j) {
      TFormNode* czesc = pitzg->GetChilds(j);
      // The part and its field are found by their names as text, so renaming either elsewhere
      // would still compile but make this search come back with nothing.
      if (czesc->ClassName() != QLatin1String("TDochodyZG_PIT36")) continue;
      const KwotaPola razem =
          Kwota(dynamic_cast<TPFKwotowe*>(czesc->FindMember(QStringLiteral("PITZG_RazemPrzychArt27Ust8"))));
      // The test is for presence, not size: a filled 0 ends the search too, and amounts of later
      // annexes are not added.
      if (razem) return razem;
    }
  }
  return std::nullopt;
}
