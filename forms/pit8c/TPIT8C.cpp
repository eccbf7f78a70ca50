/*
 * Builds the PIT-8C form, adds up its boxes and checks that related boxes agree. A box reaches the
 * others through its form, reads them as amounts that may be absent and writes its own result, so
 * a blank can be told from 0. The five capital sections share one base class, which lets a single
 * check and a single summing helper serve them all. Their totals feed the income and loss boxes,
 * so these are right only after the totals. In the art. 19 part, the chosen option decides whether
 * the taxable revenue is calculated or typed by the user.
 */
#include "forms/pit8c/TPIT8C.h"

#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Limity.h"

using namespace Tq2017;

namespace {

// Decodes the literal as UTF-8, which the Polish letters need, and leaves the second part of the
// message empty.
TUserMsg Msg(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

// The callers treat a null result as "not inside this form" and test for it before they read other
// boxes.
TPIT8C* Formularz(const TFormNode* pNode) { return pNode->GetContextClass<TPIT8C>(); }

const char* const kNiePodanoPrzychodu = "Nie podano kwoty przychodu.";

// Income or loss of the capital totals: empty when both totals are empty,
// a - b when b <= a, otherwise empty.
KwotaPola NadwyzkaLubBrak(const KwotaPola& a, const KwotaPola& b) {
  if (!a && !b) return std::nullopt;
  // The loss box calls this with the arguments swapped. Revenue 500 and costs 300 give income 200
  // and leave the loss empty; equal totals of 500 pass this test both ways, so income and loss are
  // both 0.
  if (Wartosc(b) <= Wartosc(a)) return Roznica(a, b);
  return std::nullopt;
}

}  // namespace

// --- art. 20 ust. 1 ----------------------------------------------------------------

void TPIT8C_InforPrzychodArt20Ust1::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT8C_RodzajPrzychod, TPIT8C_RodzajPrzychod, this, QStringLiteral("Rodzaj przychodu (wymienić):"),
                true);
  KOLTAR_MEMBER(PIT8C_KwPrzychodArt20Ust1, TPIT8C_KwPrzychodArt20Ust1, this, QStringLiteral("Przychód"), true);
}

void TPIT8C_InforPrzychodArt20Ust1::DoCheck() {
  TFormNode::DoCheck();
  // The check runs on the row, but the message goes to the amount box, where the entry is missing.
  // It works one way only: an amount without a kind of revenue is not reported.
  if (!PIT8C_RodzajPrzychod->Empty() && PIT8C_KwPrzychodArt20Ust1->Empty()) {
    PIT8C_KwPrzychodArt20Ust1->AddErr(errLow, Msg("Nie podano kwoty przychodu pomimo podania rodzaju przychodu w poz. %s."),
                                      {PIT8C_RodzajPrzychod->NumerPola()});
  }
}

void TPIT8C_RazemPrzychodArt20Ust1::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT8C* pit = Formularz(this);
  if (!pit) return;
  // Starts as no amount instead of 0, so a form without any entries does not begin with a
  // typed-looking zero.
  KwotaPola razem;
  for (TPIT8C_InforPrzychodArt20Ust1* w : pit->PIT8C_InforPrzychodArt20Ust1) {
    razem = Suma(razem, Kwota(w->PIT8C_KwPrzychodArt20Ust1));
  }
  UstawKwote(this, razem);
}

// --- scholarship -----------------------------------------------------------------

void TPIT8C_Stypendium::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT8C_WyplaconaKwStypendium, TPIT8C_WyplaconaKwStypendium, this, QStringLiteral("Kwota wypłacona"),
                true);
  KOLTAR_MEMBER(PIT8C_KwWolnaStypendium, TPIT8C_KwWolnaStypendium, this,
                QStringLiteral("Kwota wolna od podatku dochodowego na podstawie art. 21 ust. 1 pkt 40b ustawy"), true);
  KOLTAR_MEMBER(PIT8C_KwStypendiumPoOdliczKwWolnej, TPIT8C_KwStypendiumPoOdliczKwWolnej, this,
                QStringLiteral("Kwota po odliczeniu kwoty wolnej od podatku"), true);
  KOLTAR_MEMBER(PIT8C_StypendiumZalPobranaPrzezPlatnika, TPIT8C_StypendiumZalPobranaPrzezPlatnika, this,
                QStringLiteral("Zaliczka pobrana przez płatnika"), true);
}

// The section calculates on behalf of its child box: 1000 paid out with 600 exempt gives 400. The
// result of Nadwyzka is passed on as it is, without replacing a missing amount by 0.
void TPIT8C_Stypendium::DoCalculate() {
  TFormNode::DoCalculate();
  const KwotaPola wyplacona = Kwota(PIT8C_WyplaconaKwStypendium);
  const KwotaPola wolna = Kwota(PIT8C_KwWolnaStypendium);
  UstawKwote(PIT8C_KwStypendiumPoOdliczKwWolnej, Nadwyzka(wyplacona, wolna));
}

// Filling any of the three typed boxes makes the other two required, and each message goes to the
// blank box. A section left wholly blank passes.
void TPIT8C_Stypendium::DoCheck() {
  TFormNode::DoCheck();
  const bool wyplacona = !PIT8C_WyplaconaKwStypendium->Empty();
  const bool wolna = !PIT8C_KwWolnaStypendium->Empty();
  const bool zaliczka = !PIT8C_StypendiumZalPobranaPrzezPlatnika->Empty();
  if (!wyplacona && (wolna || zaliczka)) {
    PIT8C_WyplaconaKwStypendium->AddErr(errLow, Msg("Nie podano wypłaconej kwoty stypendium."));
  }
  if (!wolna && (wyplacona || zaliczka)) {
    PIT8C_KwWolnaStypendium->AddErr(errLow,
                                    Msg("Nie podano kwoty wolnej od podatku dochodowego na podstawie art. 21 ust. 1 pkt "
                                        "40b ustawy. Jeśli takiej kwoty nie było, wpisz 0,00."));
    // Ends the check, so a missing advance is not reported until the exempt amount has been given.
    // Past this point either the exempt amount is present or all three boxes are blank.
    return;
  }
  // Compared only when both amounts are given. An exempt amount equal to the payment is allowed:
  // 600 of 600 passes, 601 of 600 does not.
  if (wolna && wyplacona && PIT8C_KwWolnaStypendium->Value() > PIT8C_WyplaconaKwStypendium->Value()) {
    PIT8C_KwWolnaStypendium->AddErr(errHigh,
                                    Msg("Kwot wolna na podstawie art. 21 ust. 1 pkt 40b ustawy nie może przekroczyć "
                                        "wypłaconej kwoty stypendium z poz. %s."),
                                    {PIT8C_WyplaconaKwStypendium->NumerPola()});
  }
  // The annual limit of the tax year 2017 (none for that year).
  const TLimitPodatkowy limit = lpLimitRocznyStypendDlaUczniowIStudent;
  // Does not need the amount paid out, so it also runs when that box is blank, and it can add a
  // second message to the same box next to the one above.
  if (wolna && PIT8C_KwWolnaStypendium->Value() > LimitPodatkowyAsCurrency(limit, RokPodatkowy)) {
    PIT8C_KwWolnaStypendium->AddErr(errHigh,
                                    Msg("Kwota wolna na podstawie art. 21 ust. 1 pkt 40b ustawy przekracza roczny limit "
                                        "zwolnienia w wysokości %s zł."),
                                    {LimitPodatkowyJakoTekst(limit, RokPodatkowy)});
  }
  // A typed 0 counts as given; only a blank box is reported.
  if (!zaliczka && (wyplacona || wolna)) {
    PIT8C_StypendiumZalPobranaPrzezPlatnika->AddErr(
        errLow, Msg("Nie podano kwoty zaliczki pobranej przez płatnika. Jeśli płatnik nie pobrał zaliczki, wpisz 0."));
  }
}

// --- capital revenue ---------------------------------------------------------------------

void TPIT8C_SekcjaKapitalowa::DoCheck() {
  TFormNode::DoCheck();
  // One check for all five sections, written against the accessors of the base class. Costs from
  // either source without a revenue are reported on the revenue box; a revenue without costs is
  // accepted.
  if (Przychod()->Empty() && (!KosztPlatnika()->Empty() || !KosztWlasny()->Empty())) {
    Przychod()->AddErr(errLow, Msg(kNiePodanoPrzychodu));
  }
}

// Defines InitializeChilds for one capital section. Nazwa is pasted into both the member and the
// class names, so ZbycieInstrFin yields the member PIT8C_PrzychodZbycieInstrFin of class
// TPIT8C_PrzychodZbycieInstrFin; a new section has to follow that naming for all three boxes.
// Every line but the last must end in its backslash, and a line comment inside would swallow the
// rest of the macro.
#define PIT8C_SEKCJA_DZIECI(Sekcja, Nazwa)                                                                           \
  void Sekcja::InitializeChilds() {                                                                                  \
    TPIT8C_SekcjaKapitalowa::InitializeChilds();                                                                     \
    KOLTAR_MEMBER(PIT8C_Przychod##Nazwa, TPIT8C_Przychod##Nazwa, this, QStringLiteral("Przychód"), true);         \
    KOLTAR_MEMBER(PIT8C_KosztUzyskPrzych##Nazwa, TPIT8C_KosztUzyskPrzych##Nazwa, this,                               \
                  QString::fromUtf8("Koszty uzyskania przychodu wykazane w informacji PIT-8C przez podmiot ją "      \
                                    "sporządzający"),                                                                \
                  true);                                                                                             \
    KOLTAR_MEMBER(PIT8C_InnyKosztUzyskPrzych##Nazwa, TPIT8C_InnyKosztUzyskPrzych##Nazwa, this,                       \
                  QString::fromUtf8("Inne koszty niewykazane w informacji PIT-8C przez podmiot ją sporządzający, "   \
                                    "ustalone na podst. dokumentów posiadanych przez podatnika"),                    \
                  true);                                                                                             \
  }

PIT8C_SEKCJA_DZIECI(TPIT8C_ZbyciePapierWartosc, ZbyciePapierWartosc)
PIT8C_SEKCJA_DZIECI(TPIT8C_PrawaPapierWartosc, PrawaPapierWartosc)
PIT8C_SEKCJA_DZIECI(TPIT8C_ZbycieInstrFin, ZbycieInstrFin)
PIT8C_SEKCJA_DZIECI(TPIT8C_ZbycieUdzialowSpolka, ZbycieUdzialowSpolka)
PIT8C_SEKCJA_DZIECI(TPIT8C_ObjecieUdzialowSpolka, ObjecieUdzialowSpolka)

#undef PIT8C_SEKCJA_DZIECI

namespace {

// The sum of one box of the five capital sections.
template <class Pole>
KwotaPola SumaSekcji(const TFormNode* pNode, Pole pPole) {
  // Without a form the result is no amount, which the callers still write to their box, while the
  // boxes with their own form test return and stay as they are.
  TPIT8C* pit = Formularz(pNode);
  if (!pit) return std::nullopt;
  KwotaPola razem;
  // pPole picks the box to add from each section, so the three totals differ only in the function
  // they pass in.
  for (TPIT8C_SekcjaKapitalowa* s : pit->SekcjeKapitalowe()) razem = Suma(razem, Kwota(pPole(s)));
  return razem;
}

}  // namespace

// Adds the revenue boxes of the sections; both the income and the loss box build on this total.
void TPIT8C_PrzychodRazemArt30bUst2::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  UstawKwote(this, SumaSekcji(this, [](TPIT8C_SekcjaKapitalowa* s) { return s->Przychod(); }));
}

// Adds only the costs that the payer reported, the ones that count towards income and loss.
void TPIT8C_KosztUzyskPrzychRazemArt30bUst2::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  UstawKwote(this, SumaSekcji(this, [](TPIT8C_SekcjaKapitalowa* s) { return s->KosztPlatnika(); }));
}

// Adds the costs the taxpayer documents on their own. They are kept in this total and do not enter
// the income or loss boxes below.
void TPIT8C_InnyKosztUzyskPrzychRazemArt30bUst2::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  UstawKwote(this, SumaSekcji(this, [](TPIT8C_SekcjaKapitalowa* s) { return s->KosztWlasny(); }));
}

void TPIT8C_DochodRazemArt30bUst2::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT8C* pit = Formularz(this);
  if (!pit) return;
  // Revenue 1000 and payer's costs 700 give an income of 300; with costs of 1200 the box is left
  // empty and the loss box shows 200.
  UstawKwote(this, NadwyzkaLubBrak(Kwota(pit->PIT8C_PrzychodRazemArt30bUst2),
                                   Kwota(pit->PIT8C_KosztUzyskPrzychRazemArt30bUst2)));
}

void TPIT8C_StrataRazemArt30bUst2::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT8C* pit = Formularz(this);
  if (!pit) return;
  // The same two totals in reverse order, so income and loss cannot both be above 0.
  UstawKwote(this, NadwyzkaLubBrak(Kwota(pit->PIT8C_KosztUzyskPrzychRazemArt30bUst2),
                                   Kwota(pit->PIT8C_PrzychodRazemArt30bUst2)));
}

// --- art. 19 --------------------------------------------------------------------------------

void TPIT8C_InformPrzychodPapierWartoscAOpodatk::InitializeChilds() {
  // The three options are kept as members because the boxes of this part ask each for its value
  // and attach messages to it.
  TPFEnum::InitializeChilds();
  PodlegaOpodatkCalosc = AddEnum<TPodlegaOpodatkCalosc>();
  PodlegaOpodatkCalosc->SetCaption(QStringLiteral("podlega opodatkowaniu w całości"));
  PodlegaOpodatkCzesc = AddEnum<TPodlegaOpodatkCzesc>();
  PodlegaOpodatkCzesc->SetCaption(QStringLiteral("podlega opodatkowaniu w części"));
  NIEPodlegaOpodatk = AddEnum<TNIEPodlegaOpodatk>();
  NIEPodlegaOpodatk->SetCaption(QStringLiteral("NIE podlega opodatkowaniu"));
}

void TPIT8C_PrzychodZbyciePapierWartoscArt19::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPIT8C* pit = Formularz(this);
  if (!pit) return;
  TPIT8C_InformPrzychodPapierWartoscAOpodatk* wybor = pit->PIT8C_InformPrzychodPapierWartoscAOpodatk;
  // Costs, a chosen option or a taxable amount each imply a sale, so any of them makes the revenue
  // required.
  if (Empty() && (!pit->PIT8C_KosztZbyciePapierWartoscArt19->Empty() || !wybor->Empty() ||
                  !pit->PIT8C_PrzychodOpodatkZbyciePapierWartoscArt19->Empty())) {
    AddErr(errLow,
           Msg("Podano dane dot. odpłatnego zbycia papierów wartościowych w części G a nie podano kwoty przychodu w "
               "poz. %s."),
           {NumerPola()});
  }
  // A revenue of 0 needs no choice. This test requires a filled box and the one above a blank box,
  // so the two never report together.
  if (!Empty() && Value() > Currency() && wybor->Empty()) {
    // The message is put on every option, since any of them would settle the question. The casts
    // give the list one element type.
    for (TEnumItem* opcja : {static_cast<TEnumItem*>(wybor->PodlegaOpodatkCalosc),
                             static_cast<TEnumItem*>(wybor->PodlegaOpodatkCzesc),
                             static_cast<TEnumItem*>(wybor->NIEPodlegaOpodatk)}) {
      opcja->AddErr(errLow, Msg("Nie określono informacji czy przychód z odpłatnego zbycia papierów wartościowych "
                                "wykazany na PIT-8C podlega opodatkowaniu."));
    }
  }
}

void TPIT8C_PrzychodOpodatkZbyciePapierWartoscArt19::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT8C* pit = Formularz(this);
  if (!pit) return;
  TPIT8C_InformPrzychodPapierWartoscAOpodatk* wybor = pit->PIT8C_InformPrzychodPapierWartoscAOpodatk;
  // Fully taxable: revenue 1000 is copied here as 1000, and the box becomes a result. The mark is
  // changed outside the check pass only, as in the other branches.
  if (wybor->PodlegaOpodatkCalosc->GetValue()) {
    UstawKwote(this, Kwota(pit->PIT8C_PrzychodZbyciePapierWartoscArt19));
    if (!InCheckPass()) SetIsResultField(true);
  } else if (wybor->NIEPodlegaOpodatk->GetValue()) {
    // Nothing is taxable, so any amount goes, including one the user typed while another option
    // was chosen.
    SetEmpty(true);
    if (!InCheckPass()) SetIsResultField(true);
  } else {
    // The user's box: only what an earlier calculation left goes.
    if (!Empty() && LastUpdateBy() != lubExternal) SetEmpty(true);
    // Reached for the partly taxable option and also when no option is chosen. On a change from
    // fully to partly taxable the copied 1000 is dropped above, whereas a 400 typed by the user
    // survives later recalculations.
    if (!InCheckPass()) SetIsResultField(false);
  }
}

void TPIT8C_PrzychodOpodatkZbyciePapierWartoscArt19::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPIT8C* pit = Formularz(this);
  if (!pit) return;
  TPIT8C_InformPrzychodPapierWartoscAOpodatk* wybor = pit->PIT8C_InformPrzychodPapierWartoscAOpodatk;
  TPIT8C_PrzychodZbyciePapierWartoscArt19* przychod = pit->PIT8C_PrzychodZbyciePapierWartoscArt19;
  // Only the partly taxable option leaves an amount to judge. A blank revenue is skipped because
  // its own box already reports it.
  if (!wybor->PodlegaOpodatkCzesc->GetValue() || przychod->Empty()) return;
  if (Empty()) {
    AddErr(errLow,
           Msg("W poz. %s zaznaczono kwadrat \"podlega opodatkowaniu w części\" a nie podano kwoty przychodu "
               "podlegającej opodatkowaniu w poz. %s."),
           {wybor->PodlegaOpodatkCzesc->NumerPola(), NumerPola()});
  } else if (Value() > przychod->Value()) {
    AddErr(errMid,
           Msg("W poz. %s zaznaczono kwadrat \"podlega opodatkowaniu w części\" a kwota z poz. %s przekracza kwotę z "
               "poz. %s."),
           {wybor->PodlegaOpodatkCzesc->NumerPola(), NumerPola(), przychod->NumerPola()});
  } else if (Value() == przychod->Value()) {
    AddErr(errMid,
           Msg("W poz. %s zaznaczono kwadrat \"podlega opodatkowaniu w części\" a kwota z poz. %s jest równa kwocie z "
               "poz. %s."),
           {wybor->PodlegaOpodatkCzesc->NumerPola(), NumerPola(), przychod->NumerPola()});
  }
}

// --- the form ----------------------------------------------------------------------

TPIT8C::TPIT8C(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable, TXmlElement pNode)
    : TFormularzKogoData(AParent, AKogoDane, ACaption, AEnable, pNode) {}

// Fills the member pointers that the calculations and checks then use without a null test, so a
// box they read must be created here.
void TPIT8C::InitializeChilds() {
  TFormularzKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT-8C"));
  SetVersion(QStringLiteral("8"));
  KOLTAR_MEMBER(Rok, TRokPodatkowy, this, QStringLiteral("Rok"), true);
  KOLTAR_MEMBER(NazwaOpisPlatnika, TNazwaOpisPlatnika, this, QStringLiteral("Opis składającego"), true);
  KOLTAR_MEMBER(DaneIdentOsFiz, TDaneIdentOsFiz, this, QString(), true);
  for (int w = 1; w <= 3; ++w) {
    // The array counts from 0 and the node names from 1: the first element is named
    // PIT8C_InforPrzychodArt20Ust11, the third PIT8C_InforPrzychodArt20Ust13. The total loops over
    // the whole array and uses each element directly, so none may stay unset.
    PIT8C_InforPrzychodArt20Ust1[static_cast<std::size_t>(w - 1)] =
        TFormNode::CreateNamedObj<TPIT8C_InforPrzychodArt20Ust1>(
            QStringLiteral("PIT8C_InforPrzychodArt20Ust1%1").arg(w), this,
            QStringLiteral("Informacja o wys. przychodów, o których mowa w art. 20 ust. 1 ustawy"), true);
  }
  KOLTAR_MEMBER(PIT8C_RazemPrzychodArt20Ust1, TPIT8C_RazemPrzychodArt20Ust1, this, QStringLiteral("Suma kwot"),
                true);
  KOLTAR_MEMBER(PIT8C_Stypendium, TPIT8C_Stypendium, this,
                QStringLiteral("Informacja o wys. wypłaconego stypendium, o którym mowa w art. 21 ust. 1 pkt 40b "
                               "ustawy"),
                true);
  KOLTAR_MEMBER(PIT8C_ZbyciePapierWartosc, TPIT8C_ZbyciePapierWartosc, this,
                QStringLiteral("Odpłatne zbycie papierów wartościowych"), true);
  KOLTAR_MEMBER(PIT8C_PrawaPapierWartosc, TPIT8C_PrawaPapierWartosc, this,
                QStringLiteral("Realizacja praw wynikających z papierów wartościowych"), true);
  KOLTAR_MEMBER(PIT8C_ZbycieInstrFin, TPIT8C_ZbycieInstrFin, this,
                QStringLiteral("Odpłatne zbycie pochodnych instrumentów finansowych"), true);
  KOLTAR_MEMBER(PIT8C_ZbycieUdzialowSpolka, TPIT8C_ZbycieUdzialowSpolka, this,
                QStringLiteral("Odpłatne zbycie ... udziałów (akcji) w spółkach"), true);
  KOLTAR_MEMBER(PIT8C_ObjecieUdzialowSpolka, TPIT8C_ObjecieUdzialowSpolka, this,
                QStringLiteral("Objęcie udziałów (akcji) w spółkach albo wkładów"), true);
  KOLTAR_MEMBER(PIT8C_PrzychodRazemArt30bUst2, TPIT8C_PrzychodRazemArt30bUst2, this, QStringLiteral("Przychód"),
                true);
  KOLTAR_MEMBER(PIT8C_KosztUzyskPrzychRazemArt30bUst2, TPIT8C_KosztUzyskPrzychRazemArt30bUst2, this,
                QStringLiteral("Koszty uzyskania przychodu"), true);
  KOLTAR_MEMBER(PIT8C_InnyKosztUzyskPrzychRazemArt30bUst2, TPIT8C_InnyKosztUzyskPrzychRazemArt30bUst2, this,
                QStringLiteral("Inne koszty niewykazane w informacji PIT-8C przez podmiot ją sporządzający, ustalone "
                               "na podst. dokumentów posiadanych przez podatnika - RAZEM"),
                true);
  KOLTAR_MEMBER(PIT8C_DochodRazemArt30bUst2, TPIT8C_DochodRazemArt30bUst2, this, QStringLiteral("Dochód"), true);
  KOLTAR_MEMBER(PIT8C_StrataRazemArt30bUst2, TPIT8C_StrataRazemArt30bUst2, this, QStringLiteral("Strata"), true);
  KOLTAR_MEMBER(PIT8C_PrzychodZbyciePapierWartoscArt19, TPIT8C_PrzychodZbyciePapierWartoscArt19, this,
                QStringLiteral("Przychód z odpłatnego zbycia papierów wartościowych"), true);
  KOLTAR_MEMBER(PIT8C_InformPrzychodPapierWartoscAOpodatk, TPIT8C_InformPrzychodPapierWartoscAOpodatk, this,
                QStringLiteral("Przychód:"), true);
  KOLTAR_MEMBER(PIT8C_PrzychodOpodatkZbyciePapierWartoscArt19, TPIT8C_PrzychodOpodatkZbyciePapierWartoscArt19, this,
                QStringLiteral("Przychód podlegający opodatkowaniu"), true);
  KOLTAR_MEMBER(PIT8C_KosztZbyciePapierWartoscArt19, TPIT8C_KosztZbyciePapierWartoscArt19, this,
                QStringLiteral("Koszty uzyskania przychodu (określone na podst. posiadanych przez podatnika "
                               "dokumentów)"),
                true);
}

// The list behind the three capital totals: a section left out here would still be shown and
// checked but would not be added up. A further section needs both an entry and a larger array
// size. The pointers are valid only after InitializeChilds has run.
std::array<TPIT8C_SekcjaKapitalowa*, 5> TPIT8C::SekcjeKapitalowe() const {
  return {PIT8C_ZbyciePapierWartosc, PIT8C_PrawaPapierWartosc, PIT8C_ZbycieInstrFin, PIT8C_ZbycieUdzialowSpolka,
          PIT8C_ObjecieUdzialowSpolka};
}
