/*
 * Builds the PIT/ZG annex for foreign income and tax, computes its totals and checks its boxes.
 * The InitializeChilds methods create the tree and link related boxes by pointer, and the later
 * DoCalculate and DoCheck methods read those links. Amounts, typed or taken from PIT/B, flow
 * through the income boxes into the totals of C.1. WlascicielZalacznika names the owning return,
 * which decides the part that applies: C.1 goes with PIT-36, C.2 with PIT-36L, C.3 with PIT-38 and
 * C.4 with PIT-39. Filled boxes of a part that does not suit the owner are reported, normally once
 * per part.
 */
#include "forms/pitzg/UPITZG.h"
#include "engine/NodeKind.h"

#include "engine/TFormularz.h"
#include "engine/TFormulDataList.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_TekstStaly.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;

namespace pitzg {

namespace {

// Placeholders stay in the text and are filled from the argument list given to AddErr, in order.
// Texts reported with arguments therefore write a literal percent sign as %%, while captions use a
// single one.
TUserMsg Msg(const QString& pText) { return TUserMsg{pText, QString()}; }
TUserMsg Msg(const char* pText) { return Msg(QString::fromUtf8(pText)); }

// Reported at a revenue box when the tax box linked to it is filled but its income is not.
const char* const kBrakDochodu =
    "Nie podano dochodu, o którym mowa w art. 27 ust. 9 i 9a ustawy, a podano kwotę podatku zapłaconego za granicą.";
// Reported at a tax box left empty although income linked to it is filled; an entered 0,00 answers
// it.
const char* const kBrakPodatku =
    "Nie podano kwoty podatku zapłaconego za granicą. Jeśli nie zapłacono podatku za granicą, wpisz 0,00.";
const char* const kKomunikatC1 =
    "Jeśli wypełniono część C.1 na PIT/ZG, załącznik PIT/ZG dołącza się do zeznania PIT-36.";

// The rule functions return an optional message, and this attaches it to the box with the weight
// the rule chose. An empty optional means there is nothing to report.
void Komunikat(TFormNode* pPole, const std::optional<BoxMessage>& pMsg) {
  if (pMsg) pPole->AddErr(pMsg->Weight, Msg(pMsg->Text));
}

// The checks that run only under PIT-36 with every check on.
bool PodPIT36(const TFormNode* pNode) {
  // A scale return counts only when it is marked as PIT-36, so the questions that use this test
  // stay silent under PIT-37.
  return pNode->CheckAllErrors() && WlascicielZalacznika(pNode) == Wlasciciel::PIT36;
}

// Keeps "not answered" apart from option 0: a null or empty box gives nullopt, while the first
// option gives 0. Callers that want a default have to add it themselves, as WyboryKolumny does.
std::optional<int> Wybor(TPFEnum* pPole) {
  if (!pPole || pPole->Empty()) return std::nullopt;
  return pPole->GetValue();
}

// Tests emptiness and not the amount, so an entered 0,00 counts as filled. The messages that ask
// the user to enter 0,00 depend on this.
bool Wypelnione(TKwota2Nieujemna* p) { return p && !p->Empty(); }

// Creates a child amount box of kind T with the member name.
template <class T = TKwota2Nieujemna>
T* Pole(TFormNode* pParent, const QString& pNazwa, const char* pCaption) {
  return TFormNode::CreateNamedObj<T>(pNazwa, pParent, TekstStaly(pCaption), true);
}
// Puts the column letter into a member name: "PITZG_%1DochodSP" with 'A' gives PITZG_ADochodSP,
// and "PITZG_pp%1SPBezAutors50Proc" with 'B' gives PITZG_ppBSPBezAutors50Proc.
QString N(const char* pNazwa, QChar pKolumna) { return NazwaStala(pNazwa).arg(pKolumna); }

}  // namespace

// Classifies the owner by the class name of the enclosing main form. Brak means there is no form
// at all, and the part checks then stay silent; Inny is a form of another class, which those
// checks treat as an unsuitable owner.
Wlasciciel WlascicielZalacznika(const TFormNode* pNode) {
  const TFormularz* form = pNode ? pNode->FindContextMainForm() : nullptr;
  if (!form) return Wlasciciel::Brak;
  const QString klasa = form->ClassName();
  if (klasa == Klasa::PITSkala) {
    // One class serves both PIT-36 and PIT-37, so its checkbox tells them apart. A box that is not
    // ticked gives PIT37.
    return Zaznaczone(form, QStringLiteral("PITSkala_CzymJestem.JestemPIT36")) ? Wlasciciel::PIT36 : Wlasciciel::PIT37;
  }
  if (klasa == Klasa::PIT36L) return Wlasciciel::PIT36L;
  if (klasa == Klasa::PIT38) return Wlasciciel::PIT38;
  if (klasa == Klasa::PIT39) return Wlasciciel::PIT39;
  return Wlasciciel::Inny;
}

// Compares two names character by character, ignoring case for the letters A to Z only. "NIEMCY"
// equals "niemcy", but "ŁOTWA" differs from "łotwa" because Ł and ł lie outside that range. Two
// empty names are equal, which matters when TKwotaZPITB::Oblicz matches sections to the annex.
bool TenSamKraj(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    const char16_t x = a[i].unicode(), y = b[i].unicode();
    if (x == y) continue;
    // Upper and lower case differ by 32 in this range, for example A is 65 and a is 97.
    auto lower = [](char16_t c) -> char16_t { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
    const bool ascii = (x < 128 && QChar(x).isLetter()) && (y < 128 && QChar(y).isLetter());
    if (!ascii || lower(x) != lower(y)) return false;
  }
  return true;
}

// --- employment ------------------------------------------------------------------------

namespace {

// Finds the column, A or B, that encloses the box. The same box classes serve both columns, so
// each rule has to reach its siblings through this lookup.
TDochodSP* KolumnaSP(const TFormNode* p) { return p->GetContextClass<TDochodSP>(); }

// Collects the answers that set the cost limit of one column. Option numbers are written out here,
// so they must stay in step with the creation order in TIloscSP and TInfoDojazd. Without a column
// the default choices are returned.
EmployeeCostChoices WyboryKolumny(TDochodSP* k) {
  EmployeeCostChoices w;
  if (!k) return w;
  TKosztySPBezAutorskDodatkInf* inf = k->BezAutors->DodatkInf;
  // Options in creation order: ZJednegoSP 0, ZWieluSP 1; BezDojazdu 0, ZDojazdem 1.
  w.OneEmployment = 0;
  w.SeveralEmployments = 1;
  w.WithoutCommuting = 0;
  w.WithCommuting = 1;
  // An unanswered count is one employment, unanswered commuting is without.
  w.Employments = Wybor(inf->KosztySPIloscSP).value_or(0);
  w.Commuting = Wybor(inf->KosztySPInfoDojazd).value_or(0);
  return w;
}

}  // namespace

void TIloscSP::InitializeChilds() {
  TPFEnum::InitializeChilds();
  // This option must be created first and ZWieluSP second: their order gives them the numbers 0
  // and 1 that WyboryKolumny uses. A new option belongs after both.
  ZJednegoSP = Opcja<TZJednegoSP>(this, "ZJednegoSP", "Z jednego stosunku pracy");
  ZWieluSP = Opcja<TZWieluSP>(this, "ZWieluSP", "Z wielu stosunków pracy");
}
void TIloscSP::DoCheck() {
  TPFEnum::DoCheck();
  TDochodSP* k = KolumnaSP(this);
  if (!k) return;
  // The answer is passed as it stands, so the rule can see that none was given. WyboryKolumny
  // would have turned a missing answer into 0.
  Komunikat(this, SprawdzIloscStosunkowPracy(CheckAllErrors(), Kwota(k->BezAutors->KosztySPKw), Wybor(this)));
}

void TInfoDojazd::InitializeChilds() {
  TPFEnum::InitializeChilds();
  BezDojazdu = Opcja<TBezDojazdu>(this, "BezDojazdu", "Bez dojazdu z innej miejscowości");
  // Must remain the second option, because number 1 stands for commuting both in WyboryKolumny and
  // in TDodatekZaRozlake::DoCheck.
  ZDojazdem = Opcja<TZDojazdem>(this, "ZDojazdem", "Dojazd z innej miejscowości");
}
void TInfoDojazd::DoCheck() {
  TPFEnum::DoCheck();
  TDochodSP* k = KolumnaSP(this);
  if (!k) return;
  Komunikat(this, SprawdzInfoDojazd(CheckAllErrors(), Kwota(k->BezAutors->KosztySPKw), Wybor(this)));
  // Higher commuting costs and a paid separation allowance exclude each other. The conflict is
  // reported whenever both are marked, without asking CheckAllErrors, and the user has to change
  // one of the two answers.
  if (ZDojazdem->GetValue() && k->BezAutors->DodatkInf->KosztySPDodatekZaRozlake->BylWyplDodatekZaRozlake->GetValue()) {
    AddErr(errHigh,
           Msg("Ponieważ był wypłacany dodatek za rozłąkę, nie można zastosować podwyższonych kosztów z tytułu dojazdów! "
               "Zmień zaznaczenie na \"bez dojazdu\" z innej miejscowości (tj. program nie uwzględni dojazdu z innej "
               "miejscowości) lub zaznacz kwadrat \"nie był wypłacany\" dodatek za rozłąkę (jeśli chcesz skorzystać z "
               "podwyższenia limitu kosztów ze względu na dojazd)."));
  }
}

void TDodatekZaRozlake::InitializeChilds() {
  TPFEnum::InitializeChilds();
  NieBylWyplDodatekZaRozlake =
      Opcja<TNieBylWyplDodatekZaRozlake>(this, "NieBylWyplDodatekZaRozlake", "Nie był wypłacany dodatek za rozłąkę");
  BylWyplDodatekZaRozlake =
      Opcja<TBylWyplDodatekZaRozlake>(this, "BylWyplDodatekZaRozlake", "Był wypłacany dodatek za rozłąkę");
}
void TDodatekZaRozlake::DoCheck() {
  TPFEnum::DoCheck();
  TDochodSP* k = KolumnaSP(this);
  if (!k) return;
  // The literal 1 is the number of ZDojazdem. It lets the rule relate the allowance question to
  // the commuting answer passed just before it.
  Komunikat(this, SprawdzDodatekZaRozlake(CheckAllErrors(), Kwota(k->BezAutors->KosztySPKw),
                                          Wybor(k->BezAutors->DodatkInf->KosztySPInfoDojazd), 1, Wybor(this)));
}

// Tells the user when the limit has affected the costs. The typed amount in this box is left
// alone; the limited amount is read from KosztySPKwPoLimicie, where it was calculated.
void TKosztySPKw::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TDochodSP* k = KolumnaSP(this);
  if (!k) return;
  TSPBezAutors50Proc* s = k->BezAutors;
  Komunikat(this, InfoKosztySPOgraniczoneDoLimitu(WyboryKolumny(k), Kwota(this), Kwota(s->KosztySPBilety),
                                                  Kwota(s->KosztySPKwPoLimicie)));
}

// Holds the costs after the limit in a box of its own, so that what the user typed is preserved.
// TDochodSP takes this amount into the income, and TKosztySPKw::DoCheck compares it for its
// message.
void TKosztySPKwPoLimicie::DoCalculate() {
  TZmienna::DoCalculate();
  TDochodSP* k = KolumnaSP(this);
  if (!k) return;
  UstawKwote(this, ObliczKosztySPWLimicie(WyboryKolumny(k), Kwota(k->BezAutors->KosztySPKw)));
}

namespace {

// The text and the amount below use the same limit and tax year, so a message quotes the figure
// that was tested. Change them together.
QString Limit50() { return LimitPodatkowyJakoTekst(lpLimitRocznyKUPPrawaAutorskieIPokrewne, RokPodatkowy); }
Currency Limit50Kwota() { return LimitPodatkowyAsCurrency(lpLimitRocznyKUPPrawaAutorskieIPokrewne, RokPodatkowy); }
// Counts the filled boxes among the four that share the yearly 50% limit. The count decides who
// checks the limit: the box itself for one, the whole part C.1 for two or more.
int Uzyte50(const TDochodyZG_PIT36* c) {
  int n = 0;
  for (TKwota2Nieujemna* p : c->Koszty50Proc()) n += Wypelnione(p) ? 1 : 0;
  return n;
}
// The single-box 50% limit test (only when the box is the only one used).
void Limit50JednegoPola(TKwota2Nieujemna* pPole, bool pPkt3) {
  auto* c = pPole->GetContextClass<TDochodyZG_PIT36>();
  // With two or more boxes in use this test steps aside, because TDochodyZG_PIT36::DoCheck
  // compares their sum with the limit. Without the count the same excess could be reported twice.
  if (!c || !Wypelnione(pPole) || Uzyte50(c) != 1) return;
  // An amount exactly equal to the limit is accepted.
  if (pPole->Value() <= Limit50Kwota()) return;
  pPole->AddErr(errLow,
                Msg(pPkt3 ? "Przekroczono limit %s zł dla kosztów uzyskania przychodów, dla których można zastosować 50%% "
                            "koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy - wpisana kwota może "
                            "pozostać w poz. %s, jeśli są to koszty uzyskania przychodów faktycznie poniesione."
                          : "Przekroczono limit %s zł dla kosztów uzyskania przychodów, dla których można zastosować 50%% "
                            "koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy - wpisana kwota może "
                            "pozostać w poz. %s, jeśli są to koszty uzyskania przychodów faktycznie poniesione."),
                {Limit50(), pPole->NumerPola()});
}

}  // namespace

void TKosztySP50Proc::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TDochodSP* k = KolumnaSP(this);
  if (!k) return;
  if (auto m = SprawdzPodpolaKosztowAutorskich(Kwota(k->BezAutors->KosztySPAutorskie), Kwota(this), k->NumerPola())) {
    // Both placeholders name the income box.
    AddErr(m->Weight, Msg(m->Text.replace(QStringLiteral("%s"), k->NumerPola())));
  }
  // The flag selects the wording for art. 22 ust. 9 pkt 3, the provision used for author's costs
  // under employment.
  Limit50JednegoPola(this, true);
}

// Asks for the income when foreign tax is given but all the boxes in Puste are empty. The question
// needs both links: a box whose Podatek or Puste was never set, such as the revenue boxes of
// column A, never raises it.
void TPytajacyPrzychod::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  if (!Podatek || Puste.empty() || !PodPIT36(this)) return;
  for (TKwota2Nieujemna* p : Puste) {
    if (Wypelnione(p)) return;
  }
  if (Wypelnione(Podatek)) AddErr(errLow, Msg(kBrakDochodu));
}

// The reverse of the question in TPytajacyPrzychod: income is given but the tax is not. One filled
// box in Dochody is enough, and the return after the first keeps it to a single message.
void TPodatekZG::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  if (Dochody.empty() || Wypelnione(this) || !PodPIT36(this)) return;
  for (TKwota2Nieujemna* p : Dochody) {
    if (Wypelnione(p)) {
      AddErr(errLow, Msg(kBrakPodatku));
      return;
    }
  }
}

// Brings together the amounts of both sub-groups, with and without the 50% costs. The ordinary
// costs go in twice, as typed and after the limit, so KosztySPKwPoLimicie has to be passed along
// with KosztySPKw.
void TDochodSP::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TSPBezAutors50Proc* s = BezAutors;
  UstawKwote(this, ObliczDochodSP(Kwota(s->PrzychSP), Kwota(s->KosztySPKw), Kwota(s->KosztySPBilety),
                                  Kwota(s->KosztySPAutorskie), Kwota(ZAutors->PrzychSP50ProcKoszty),
                                  Kwota(ZAutors->KosztySP50Proc), Kwota(s->KosztySPKwPoLimicie)));
}

// Revenue minus costs, never below zero: 1000 and 300 give 700, while 300 and 1000 give 0, not
// -700. A loss is therefore not visible in this box.
void TDochodProsty::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  const KwotaPola p = Kwota(Przychod), k = Kwota(Koszty);
  // The result is empty only if both inputs are. One filled input, even 0,00, gives a filled
  // result, and the checks that look for missing income tell these cases apart.
  if (!p && !k) return UstawKwote(this, std::nullopt);
  UstawKwote(this, Wartosc(k) <= Wartosc(p) ? Wartosc(p) - Wartosc(k) : Currency());
}

// --- personal activity ---------------------------------------------------------------------

void TIloscPodm::InitializeChilds() {
  TPFEnum::InitializeChilds();
  ZJednegoStosunkuPrawnego = Opcja<TZJednegoStosunkuPrawnego>(this, "ZJednegoStosunkuPrawnego", "Z JEDNEGO stosunku prawnego");
  ZKilkuStosunkowPrawnych = Opcja<TZKilkuStosunkowPrawnych>(
      this, "ZKilkuStosunkowPrawnych",
      "Od więcej niż jednego podmiotu albo od tego samego podmiotu, ale z tytułu KILKU stosunków prawnych");
}
void TIloscPodm::DoCheck() {
  TPFEnum::DoCheck();
  // The question is put only when costs were typed for the same point of art. 13, since the answer
  // serves to choose the limit for those costs.
  if (!CheckAllErrors() || !Empty() || !Wypelnione(Kwota)) return;
  AddErr(errLow, Msg(QStringLiteral("Nie określono ilości stosunków prawnych dotyczących kosztów uzyskania przychodu "
                                    "z tytułu źródeł przychodów wymienionych w art. 13 pkt %1 ustawy.")
                         .arg(Punkt)));
}

namespace {
// Without an answer the limit for a single contract applies; the limit for several needs the
// second option to be marked. The calculation and the message both come here, so they agree on the
// limit.
TLimitPodatkowy LimitPunktu(TIloscPodm* p) {
  return p && p->ZKilkuStosunkowPrawnych->GetValue() ? lpLimitRocznyKUPDzialOsobistaKilkaPodmiotow
                                                     : lpLimitRocznyKUPDzialOsobistaJedenPodmiot;
}
}  // namespace

// Returns the typed costs cut to the limit and leaves the box itself unchanged. If the limit were
// 1000, a typed 1200 would still show as 1200 but enter the total as 1000. An empty box stays
// empty.
KwotaPola TKwotaPunktu::Ograniczona() {
  const KwotaPola k = Kwota(this);
  if (!k) return k;
  const Currency limit = LimitPodatkowyAsCurrency(LimitPunktu(Ilosc), RokPodatkowy);
  return *k <= limit ? *k : limit;
}

// Informs the user that Ograniczona has cut the amount. An amount equal to the limit gives no
// message, as nothing was cut.
void TKwotaPunktu::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  if (!Wypelnione(this)) return;
  const TLimitPodatkowy lp = LimitPunktu(Ilosc);
  if (Value() <= LimitPodatkowyAsCurrency(lp, RokPodatkowy)) return;
  const QString tekst =
      lp == lpLimitRocznyKUPDzialOsobistaKilkaPodmiotow
          ? QStringLiteral("Kwotę kosztów uzyskania przychodu z kilku stosunków prawnych art. 13 pkt %1 ustawy (tj. "
                           "kwotę %m) ograniczono do przysługującego limitu kosztów w wysokości %s zł.")
          : QStringLiteral("Kwotę kosztów uzyskania przychodu z tytułu jednego stosunku prawnego art. 13 pkt %1 "
                           "ustawy (tj. kwotę %m) ograniczono do przysługującego limitu kosztów w wysokości %s zł.");
  // Two kinds of placeholder are filled in turn: arg() puts in the point number for %1, then
  // AddErr takes the typed amount for %m and the limit for %s. The order of the list has to follow
  // the text.
  AddErr(errInfo, Msg(tekst.arg(Punkt)), {Value(), LimitPodatkowyJakoTekst(lp, RokPodatkowy)});
}

// Adds the costs of points 5, 7 and 9, each after its own limit, to the unlimited costs of the
// remaining points. If the limit were 1000, 1200 typed for point 5 and 300 in the unlimited box
// would give 1300.
void TKosztyDzialOsob::DoCalculate() {
  TZmienna::DoCalculate();
  auto* d = GetContextClass<TDochodDzialOsob>();
  if (!d) return;
  // Points 2, 4, 6 and 8 share one box without a limit, so its amount enters as typed.
  KwotaPola k = Kwota(d->Kwota2i4i6i8);
  bool cos = k.has_value();
  for (TKwotaPunktu* p : d->Kwoty) {
    const KwotaPola o = p->Ograniczona();
    cos = cos || o.has_value();
    k = Suma(k, o);
  }
  // The flag records whether at least one input was filled; with none, the total is left empty
  // instead of showing zero.
  UstawKwote(this, cos ? k : KwotaPola());
}

// Works like TDochodProsty, but its Koszty box is itself calculated and already contains the
// limited costs. The limits must not be applied here again.
void TDochodDzialOsob::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  const KwotaPola p = Kwota(Przychod), k = Kwota(Koszty);
  if (!p && !k) return UstawKwote(this, std::nullopt);
  UstawKwote(this, Wartosc(k) <= Wartosc(p) ? Roznica(p, k) : KwotaPola(Currency()));
}

// --- rights --------------------------------------------------------------------------------

void TKosztyPrawa50Proc::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  // The flag selects the wording for art. 22 ust. 9 pkt 1-3, the provisions quoted for income from
  // rights.
  Limit50JednegoPola(this, false);
}

// The four sub-boxes are read by position: revenue, costs, 50% revenue, 50% costs. They are netted
// together before the floor at zero, so a loss in one pair lowers the other: 100 and 300 with 500
// and 100 give 600 - 400 = 200, where separate floors would give 400.
void TDochodPrawa::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  const KwotaPola a = Kwota(Podpola[0]), b = Kwota(Podpola[1]), c = Kwota(Podpola[2]), d = Kwota(Podpola[3]);
  if (!a && !b && !c && !d) return UstawKwote(this, std::nullopt);
  const Currency r = (Wartosc(a) + Wartosc(c)) - (Wartosc(b) + Wartosc(d));
  UstawKwote(this, r < Currency() ? Currency() : r);
}

namespace {
TPITZG_Prawa* SekcjaPrawa(const TFormNode* p) { return p->GetContextClass<TPITZG_Prawa>(); }
}  // namespace

// Part of the parent box that counts for the relief of art. 27g. While the "whole income" checkbox
// is ticked, it is a result field that copies the parent; otherwise it is open for typing. The box
// must be a direct child of the amount it is a part of.
void TUdzialUlgi::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITZG_Prawa* s = SekcjaPrawa(this);
  if (!s) return;
  auto* rodzic = NodeCast<TKwota2Nieujemna>(Parent());
  if (s->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn->Zaznaczona()) {
    SetIsResultField(true);
    UstawKwote(this, Kwota(rodzic));
    return;
  }
  // After the checkbox is cleared the box still holds the copy made by calculation, and that copy
  // is removed here. An amount typed by the user has a different last update and is kept on later
  // passes.
  if (LastUpdateBy() == lubCalculations) UstawKwote(this, std::nullopt);
  SetIsResultField(false);
}

void TUdzialUlgi::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  auto* rodzic = NodeCast<TKwota2Nieujemna>(Parent());
  if (!rodzic || !Wypelnione(this)) return;
  // A part cannot exceed its whole. An empty parent counts as zero here, so a positive part under
  // an empty parent is reported too.
  if (Value() > Wartosc(Kwota(rodzic))) {
    AddErr(errMid, Msg("Kwota z poz. %s nie może być wyższa od kwoty z poz. %s."), {NumerPola(), rodzic->NumerPola()});
  }
}

}  // namespace pitzg

using namespace pitzg;

// Passes a change of this sub-box on to the whole group. The own value is stored first, so Ustaw
// finds this box already up to date and only writes to the others that differ.
void TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod::SetValue(bool v) {
  auto* ulga = NodeCast<TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn>(Parent());
  TPFLogiczne::SetValue(v);
  if (ulga) ulga->Ustaw(false, v);
}
void TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod::SetEmpty(bool Value) {
  auto* ulga = NodeCast<TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn>(Parent());
  TPFLogiczne::SetEmpty(Value);
  // Only clearing is passed on. SetEmpty(false) brings no value with it, so there is nothing to
  // copy to the other boxes.
  if (ulga && Value) ulga->Ustaw(true, false);
}

void TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn::InitializeChilds() {
  TPFLogiczne::InitializeChilds();
  KOLTAR_MEMBER(PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod,
                TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod, this, Caption(), true);
  KOLTAR_MEMBER(PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek,
                TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek, this, Caption(), true);
}

// Gives the main checkbox and its two sub-boxes one common state, either empty or the given value.
// Whichever of them a change starts from, all three must end up equal.
void TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn::Ustaw(bool pEmpty, bool pValue) {
  // The setters called below can lead back here, as those of the income sub-box do. The flag ends
  // such nested calls, which would otherwise start another round through the group.
  if (FUstawianie) return;
  FUstawianie = true;
  for (TPFLogiczne* p : {static_cast<TPFLogiczne*>(this),
                         static_cast<TPFLogiczne*>(PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod),
                         static_cast<TPFLogiczne*>(PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek)}) {
    // Each box is written only if its state really differs, so repeating the same state causes no
    // further writes.
    if (pEmpty) {
      if (!p->Empty()) p->SetEmpty(true);
    } else if (p->Empty() || p->GetValue() != pValue) {
      p->SetValue(pValue);
    }
  }
  FUstawianie = false;
}

// An empty checkbox counts as not ticked, so the share boxes are open for typing until the user
// decides otherwise.
bool TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn::Zaznaczona() { return !Empty() && GetValue(); }

// Opens the share boxes for typing when the checkbox is not ticked. In the ticked state nothing is
// done here, because each TUdzialUlgi marks itself as a result field when it copies its parent.
void TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn::DoCalculate() {
  TPFLogiczne::DoCalculate();
  if (Zaznaczona()) return;
  if (TPITZG_Prawa* s = SekcjaPrawa(this)) {
    for (TUdzialUlgi* u : s->Udzialy) {
      if (u) u->SetIsResultField(false);
    }
  }
}

namespace pitzg {

// --- other sources ------------------------------------------------------------------------

void TDochodInneZrodla::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  bool cos = false;
  Currency suma;
  for (TKwota2Nieujemna* p : Przychody) {
    const KwotaPola k = Kwota(p);
    cos = cos || k.has_value();
    suma += Wartosc(k);
  }
  for (const auto& para : Pary) {
    const KwotaPola p = Kwota(para[0]), k = Kwota(para[1]);
    // A pair that ends in a loss adds nothing to the sum but still counts as filled, so the box
    // then shows zero and not an empty field.
    cos = cos || p.has_value() || k.has_value();
    if (Wartosc(k) <= Wartosc(p)) suma += Wartosc(p) - Wartosc(k);
  }
  UstawKwote(this, cos ? KwotaPola(suma) : KwotaPola());
}

void TPodatekInneZrodla::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  UstawKwote(this, Suma({Kwota(Podpola[0]), Kwota(Podpola[1]), Kwota(Podpola[2])}));
}

// --- totals -------------------------------------------------------------------------------

void TRazemC1::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  KwotaPola s;
  for (TKwota2Nieujemna* p : Skladniki) s = Suma(s, Kwota(p));
  UstawKwote(this, s);
}

void TRazemC1::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  const Wlasciciel w = WlascicielZalacznika(this);
  // Under PIT-36 this part is expected, and an annex without an owner cannot be judged yet. For
  // all other owners, PIT-37 included, a filled total means that the annex is attached to the
  // wrong return.
  if (w == Wlasciciel::Brak || w == Wlasciciel::PIT36 || !Wypelnione(this)) return;
  auto* c = GetContextClass<TDochodyZG_PIT36>();
  if (!c) return;
  // One message for the part: on 28, else 27, else 26.
  if (Numer <= 27 && Wypelnione(c->PITZG_RazemPodatekZaplaconyZaGranica)) return;
  // If 26 and 27 are filled and 28 is empty, 26 stops here and 27 gives the message. With 28
  // filled, both have already returned above.
  if (Numer == 26 && Wypelnione(c->PITZG_RazemPrzychArt27Ust9i9a)) return;
  AddErr(errHigh, Msg(kKomunikatC1));
}

}  // namespace pitzg

// --- the sections of part C.1 -------------------------------------------------------------

namespace {

// Creates box 8 / 9 with its sub-boxes; pKolumna 'A' or 'B'.
TDochodSP* UtworzSP(TFormNode* pSekcja, QChar k) {
  // Both columns get the same structure. The column letter appears in the names of the income box
  // and the groups, whereas inner boxes such as KosztySPKw have equal names in A and B and differ
  // only by their parent.
  auto* d = Pole<TDochodSP>(pSekcja, N("PITZG_%1DochodSP", k),
                            k == u'A' ? "Dochód, o którym mowa w art. 27 ust. 8 ustawy"
                                      : "Dochód, o którym mowa w art. 27 ust. 9 i 9a ustawy");
  auto* s = TFormNode::CreateNamedObj<TSPBezAutors50Proc>(
      N("PITZG_pp%1SPBezAutors50Proc", k), d,
      QStringLiteral("Należności ze stosunku pracy ..., do których osoba NIE stosuje 50% kosztów uzyskania "
                     "przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy"),
      true);
  // The rules of the column follow BezAutors, DodatkInf and ZAutors without testing for null. Any
  // other place that creates a TDochodSP has to set these links in the same way.
  d->BezAutors = s;
  s->PrzychSP = Pole<TPrzychSP>(s, QStringLiteral("PrzychSP"), "Przychód - należności ze stosunku pracy ...");
  s->KosztySPKw = Pole<TKosztySPKw>(s, QStringLiteral("KosztySPKw"), "Koszty uzyskania przychodów");
  s->KosztySPKwPoLimicie = Pole<TKosztySPKwPoLimicie>(s, QStringLiteral("KosztySPKwPoLimicie"), "");
  auto* inf = TFormNode::CreateNamedObj<TKosztySPBezAutorskDodatkInf>(
      N("PITZG_pp%1KosztySPBezAutorskDodatkInf", k), s,
      QStringLiteral("Informacje dotyczące kosztów uzyskania przychodów"), true);
  s->DodatkInf = inf;
  inf->KosztySPIloscSP = TFormNode::CreateNamedObj<TIloscSP>(QStringLiteral("KosztySPIloscSP"), inf, QString(), true);
  inf->KosztySPInfoDojazd =
      TFormNode::CreateNamedObj<TInfoDojazd>(QStringLiteral("KosztySPInfoDojazd"), inf, QString(), true);
  inf->KosztySPDodatekZaRozlake =
      TFormNode::CreateNamedObj<TDodatekZaRozlake>(QStringLiteral("KosztySPDodatekZaRozlake"), inf, QString(), true);
  s->KosztySPBilety = Pole(s, QStringLiteral("KosztySPBilety"),
                           "Wydatki (udokumentowane wyłącznie imiennymi biletami okresowymi) na dojazd do zakładu lub "
                           "zakładów pracy środkami transportu autobusowego, kolejowego, promowego lub komunikacji "
                           "miejskiej");
  s->KosztySPAutorskie =
      Pole(s, QStringLiteral("KosztySPAutorskie"),
           "Faktycznie poniesione koszty uzyskania przychodów (art. 22 ust. 9 pkt 3 ustawy) z tytułu korzystania przez "
           "twórców z praw autorskich i artystów wykonawców z praw pokrewnych, w rozumieniu odrębnych przepisów, lub "
           "rozporządzania przez nich tymi prawami");
  auto* z = TFormNode::CreateNamedObj<TSPZAutors50Proc>(
      N("PITZG_pp%1SPZAutors50Proc", k), d,
      QStringLiteral("Przychody, do których osoba stosuje 50% koszty uzyskania przychodów na podstawie art. 22 ust. "
                     "9 pkt 3 ustawy"),
      true);
  d->ZAutors = z;
  z->PrzychSP50ProcKoszty =
      Pole(z, QStringLiteral("PrzychSP50ProcKoszty"),
           "Przychód, do którego stosuje się 50% koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy - "
           "należności ze stosunku pracy ...");
  // Must be of this class: it is one of the four boxes returned by Koszty50Proc, and its check
  // covers the limit when it is the only one filled.
  z->KosztySP50Proc = Pole<TKosztySP50Proc>(
      z, QStringLiteral("KosztySP50Proc"),
      "Koszty uzyskania przychodu, do których można zastosować odliczenie kosztów uzyskania przychodów na podstawie art. "
      "22 ust. 9 pkt 3 ustawy, tj. z tytułu korzystania przez twórców z praw autorskich i artystów wykonawców z praw "
      "pokrewnych, w rozumieniu odrębnych przepisów, lub rozporządzania przez nich tymi prawami");
  return d;
}

const char* const kDochodA = "Dochód, o którym mowa w art. 27 ust. 8 ustawy";
const char* const kDochodB = "Dochód, o którym mowa w art. 27 ust. 9 i 9a ustawy";
const char* const kPodatekB = "Podatek zapłacony za granicą od dochodów, o których mowa w art. 27 ust. 9 i 9a ustawy";

// An income box of revenue minus costs with its two typed sub-boxes.
TDochodProsty* UtworzProsty(TFormNode* pSekcja, const QString& pNazwa, bool pB, const QString& pPrzych,
                            const QString& pKoszty, const char* pCapPrzych, const char* pCapKoszty) {
  auto* d = Pole<TDochodProsty>(pSekcja, pNazwa, pB ? kDochodB : kDochodA);
  // The class allows the question about missing income, but the links for it are left unset here.
  // The caller adds them for column B, which has a tax box; in column A the box stays silent.
  d->Przychod = Pole<TPytajacyPrzychod>(d, pPrzych, pCapPrzych);
  d->Koszty = Pole(d, pKoszty, pCapKoszty);
  return d;
}

}  // namespace

void TPITZG_StosunekPracy::InitializeChilds() {
  TFormNode::InitializeChilds();
  PITZG_ADochodSP = UtworzSP(this, u'A');
  PITZG_BDochodSP = UtworzSP(this, u'B');
  PITZG_PodatekSP = Pole<TPodatekZG>(this, QStringLiteral("PITZG_PodatekSP"), kPodatekB);
  // Lets the tax box ask for the tax once the column B income is filled. The opposite link follows
  // below, where the revenue box asks for income if only the tax is given.
  PITZG_PodatekSP->Dochody = {PITZG_BDochodSP};
  auto* przych = PITZG_BDochodSP->BezAutors->PrzychSP;
  przych->Puste = {PITZG_BDochodSP};
  przych->Podatek = PITZG_PodatekSP;
}

void TPITZG_DG::InitializeChilds() {
  TFormNode::InitializeChilds();
  PITZG_ADochodDG = UtworzProsty(this, QStringLiteral("PITZG_ADochodDG"), false, QStringLiteral("PITZG_ppAPrzychDG"),
                                 QStringLiteral("PITZG_ppAKosztyDG"), "Przychód - pozarolnicza działalność gospodarcza",
                                 "Koszty uzyskania przychodu - pozarolnicza działalność gospodarcza");
  // 12a and 12b come from the person's PIT/B annexes.
  auto* d = Pole<TDochodProsty>(this, QStringLiteral("PITZG_BDochodDG"), kDochodB);
  PITZG_BDochodDG = d;
  PITZG_ppBPrzychDG = Pole<TPITZG_ppBPrzychDG>(d, QStringLiteral("PITZG_ppBPrzychDG"),
                                               "Przychód - pozarolnicza działalność gospodarcza");
  PITZG_ppBKosztyDG = Pole<TPITZG_ppBKosztyDG>(d, QStringLiteral("PITZG_ppBKosztyDG"),
                                               "Koszty uzyskania przychodu - pozarolnicza działalność gospodarcza");
  PITZG_ppBPrzychDGObliczenie =
      TFormNode::CreateNamedObj<TPITZG_ppBPrzychDGObliczenie>(QStringLiteral("PITZG_ppBPrzychDGObliczenie"), d, QString(), true);
  PITZG_ppBKosztyDGObliczenie =
      TFormNode::CreateNamedObj<TPITZG_ppBKosztyDGObliczenie>(QStringLiteral("PITZG_ppBKosztyDGObliczenie"), d, QString(), true);
  d->Przychod = PITZG_ppBPrzychDG;
  d->Koszty = PITZG_ppBKosztyDG;
  for (TKwotaZPITB* b : {static_cast<TKwotaZPITB*>(PITZG_ppBPrzychDG), static_cast<TKwotaZPITB*>(PITZG_ppBKosztyDG)}) {
    // Makes the box follow the rules for 12a and 12b in TKwotaZPITB: it depends on PIT-36 or
    // PIT-37 as the owner and reads the PIT/B annexes of this annex's person only.
    b->FKolumnaB = true;
  }
  // The calculated amount is kept in a second box, so it remains available when the visible box is
  // locked and shows something else.
  PITZG_ppBPrzychDG->FObliczenie = PITZG_ppBPrzychDGObliczenie;
  // Switches the box from revenue to costs; both boxes share the class and the gathering code.
  PITZG_ppBKosztyDG->FPrzychod = false;
  PITZG_ppBKosztyDG->FObliczenie = PITZG_ppBKosztyDGObliczenie;
  PITZG_BPodatekDG = Pole<TPodatekZG>(this, QStringLiteral("PITZG_BPodatekDG"), kPodatekB);
  PITZG_BPodatekDG->Dochody = {PITZG_BDochodDG};
  // Only the revenue box gets the links. The cost box inherits the same question, and linking it
  // as well would raise the message twice.
  PITZG_ppBPrzychDG->Puste = {PITZG_BDochodDG};
  PITZG_ppBPrzychDG->Podatek = PITZG_BPodatekDG;
}

namespace {

TDochodDzialOsob* UtworzDzialOsob(TFormNode* pSekcja, QChar k) {
  auto* d = Pole<TDochodDzialOsob>(pSekcja, N("PITZG_%1DochodDzialOsob", k), k == u'A' ? kDochodA : kDochodB);
  d->Przychod = Pole<TPytajacyPrzychod>(d, N("PITZG_pp%1PrzychDzialOsob", k),
                                        "Przychód - działalność wykonywana osobiście ...");
  d->Koszty = Pole<TKosztyDzialOsob>(d, N("PITZG_pp%1KosztyDzialOsob", k),
                                     "Koszty uzyskania przychodu - działalność wykonywana osobiście ...");
  // Position i of this table is also the position in Ilosci and Kwoty. The point number becomes
  // part of the member names, as in PITZG_ppAKosztyDzialOsob_Art13Pkt5Kw, and of the messages.
  const int punkty[3] = {5, 7, 9};
  for (int i = 0; i < 3; ++i) {
    const QString pkt = QString::number(punkty[i]);
    auto* il = TFormNode::CreateNamedObj<TIloscPodm>(
        N("PITZG_pp%1KosztyDzialOsob_Art13Pkt", k) + pkt + QStringLiteral("IloscPodm"), d,
        QStringLiteral("Ilość podmiotów dotyczących kosztów uzyskania przychodu z tytułu źródeł przychodów "
                       "wymienionych w art. 13 pkt %1 ustawy")
            .arg(pkt),
        true);
    auto* kw = TFormNode::CreateNamedObj<TKwotaPunktu>(
        N("PITZG_pp%1KosztyDzialOsob_Art13Pkt", k) + pkt + QStringLiteral("Kw"), d,
        QStringLiteral("Koszty uzyskania przychodu z zagranicy z tytułu źródeł przychodów wymienionych w art. 13 pkt "
                       "%1 ustawy")
            .arg(pkt),
        true);
    il->Punkt = kw->Punkt = punkty[i];
    // The two boxes need each other: the question is raised only if costs are given, and the limit
    // for the costs depends on the answer. Each pair has to be linked in both directions.
    il->Kwota = kw;
    kw->Ilosc = il;
    d->Ilosci[i] = il;
    d->Kwoty[i] = kw;
  }
  // Kept apart from the Kwoty array on purpose of the calculation: amounts in that array are
  // limited, and this one is added in full.
  d->Kwota2i4i6i8 = Pole(d, N("PITZG_pp%1KosztyDzialOsob_Art13Pkt2i4i6i8Kw", k),
                         "Koszty uzyskania przychodu z zagranicy z tytułu źródeł przychodów wymienionych w art. 13 pkt "
                         "2, 4, 6 i 8 ustawy");
  return d;
}

}  // namespace

void TPITZG_DzialOsob::InitializeChilds() {
  TFormNode::InitializeChilds();
  PITZG_ADochodDzialOsob = UtworzDzialOsob(this, u'A');
  PITZG_BDochodDzialOsob = UtworzDzialOsob(this, u'B');
  PITZG_BPodatekDzialOsob = Pole<TPodatekZG>(this, QStringLiteral("PITZG_BPodatekDzialOsob"), kPodatekB);
  PITZG_BPodatekDzialOsob->Dochody = {PITZG_BDochodDzialOsob};
  // The cast is valid because UtworzDzialOsob creates this box as TPytajacyPrzychod. If the class
  // changes there, this line has to change with it.
  auto* p = static_cast<TPytajacyPrzychod*>(PITZG_BDochodDzialOsob->Przychod);
  p->Puste = {PITZG_BDochodDzialOsob};
  p->Podatek = PITZG_BPodatekDzialOsob;
}

void TPITZG_Najem::InitializeChilds() {
  TFormNode::InitializeChilds();
  PITZG_ADochodNajem = UtworzProsty(this, QStringLiteral("PITZG_ADochodNajem"), false,
                                    QStringLiteral("PITZG_ppAPrzychNajem"), QStringLiteral("PITZG_ppAKosztyNajem"),
                                    "Przychód - najem lub dzierżawa", "Koszty uzyskania przychodu - najem lub dzierżawa");
  PITZG_BDochodNajem = UtworzProsty(this, QStringLiteral("PITZG_BDochodNajem"), true,
                                    QStringLiteral("PITZG_ppBPrzychNajem"), QStringLiteral("PITZG_ppBKosztyNajem"),
                                    "Przychód - najem lub dzierżawa", "Koszty uzyskania przychodu - najem lub dzierżawa");
  PITZG_BPodatekNajem = Pole<TPodatekZG>(this, QStringLiteral("PITZG_BPodatekNajem"), kPodatekB);
  PITZG_BPodatekNajem->Dochody = {PITZG_BDochodNajem};
  // Valid only as long as UtworzProsty creates the revenue box as TPytajacyPrzychod; the cast
  // itself does not test the type.
  auto* p = static_cast<TPytajacyPrzychod*>(PITZG_BDochodNajem->Przychod);
  p->Puste = {PITZG_BDochodNajem};
  p->Podatek = PITZG_BPodatekNajem;
}

void TPITZG_Prawa::InitializeChilds() {
  TFormNode::InitializeChilds();
  const char* przych = "Przychód - prawa autorskie i inne prawa, o których mowa w art. 18 ustawy";
  const char* przych50 =
      "Przychód z tytułu praw autorskich i innych praw, do którego osoba stosuje 50% koszty uzyskania przychodów na "
      "podstawie art. 22 ust. 9 pkt 1-3 ustawy";
  const char* koszty50 =
      "Koszty uzyskania przychodu, do którego osoba stosuje 50% koszty uzyskania przychodów na podstawie art. 22 ust. 9 "
      "pkt 1-3 ustawy";
  PITZG_ADochodPrawa = Pole<TDochodPrawa>(this, QStringLiteral("PITZG_ADochodPrawa"), kDochodA);
  {
    TDochodPrawa* d = PITZG_ADochodPrawa;
    // The positions matter: TDochodPrawa adds sub-boxes 0 and 2 and subtracts 1 and 3, and
    // Koszty50Proc takes number 3 as the 50% costs.
    d->Podpola[0] = Pole(d, QStringLiteral("PITZG_ppAPrzychPrawa"), przych);
    d->Podpola[1] = Pole(d, QStringLiteral("PITZG_ppAKosztyPrawa"), "");
    // The caption quotes the number of the revenue box, so that box has to be created first and
    // the text cannot be a constant.
    d->Podpola[1]->SetCaption(QStringLiteral("Koszty uzyskania przychodu z poz.") + d->Podpola[0]->NumerPola());
    d->Podpola[2] = Pole(d, QStringLiteral("PITZG_ppAPrzychPrawa50ProcKoszty"), przych50);
    d->Podpola[3] = Pole<TKosztyPrawa50Proc>(d, QStringLiteral("PITZG_ppAKosztyPrawa50Proc"), koszty50);
  }
  PITZG_BDochodPrawa = Pole<TDochodPrawa>(this, QStringLiteral("PITZG_BDochodPrawa"), kDochodB);
  TDochodPrawa* d = PITZG_BDochodPrawa;
  auto* a = Pole<TPytajacyPrzychod>(d, QStringLiteral("PITZG_ppBPrzychPrawa"), przych);
  d->Podpola[0] = a;
  // Created below the revenue box and not beside it, since TUdzialUlgi takes its parent as the
  // amount to copy and as the upper bound. The other four shares follow the same pattern.
  Udzialy[0] = Pole<TUdzialUlgi>(a, QStringLiteral("PITZG_ppBPrzychPrawaWTymDoUlgiAbolicyjn"),
                                 "Kwota przychodu (dot. praw autorskich i innych praw, o których mowa w art. 18 ustawy) "
                                 "umożliwiająca obliczenie ulgi, o której mowa w art. 27g ustawy");
  d->Podpola[1] = Pole(d, QStringLiteral("PITZG_ppBKosztyPrawa"), "");
  d->Podpola[1]->SetCaption(QStringLiteral("Koszty uzyskania przychodu z poz. ") + a->NumerPola());
  Udzialy[1] = Pole<TUdzialUlgi>(d->Podpola[1], QStringLiteral("PITZG_ppBKosztyPrawaWTymDoUlgiAbolicyjn"),
                                 "Kwota kosztów (dot. praw autorskich i innych praw, o których mowa w art. 18 ustawy) "
                                 "umożliwiająca obliczenie ulgi, o której mowa w art. 27g ustawy");
  d->Podpola[2] = Pole(d, QStringLiteral("PITZG_ppBPrzychPrawa50ProcKoszty"), przych50);
  Udzialy[2] = Pole<TUdzialUlgi>(
      d->Podpola[2], QStringLiteral("PITZG_ppBPrzychPrawa50ProcKosztyWTymDoUlgiAbolicyjn"),
      "Kwota przychodu (dot. praw autorskich i innych praw, do których osoba stosuje 50% koszty uzyskania przychodów na "
      "podstawie art. 22 ust. 9 pkt 1-3 ustawy) umożliwiająca obliczenie ulgi, o której mowa w art. 27g ustawy");
  d->Podpola[3] = Pole<TKosztyPrawa50Proc>(d, QStringLiteral("PITZG_ppBKosztyPrawa50Proc"), koszty50);
  Udzialy[3] = Pole<TUdzialUlgi>(
      d->Podpola[3], QStringLiteral("PITZG_ppBKosztyPrawa50ProcWTymDoUlgiAbolicyjn"),
      "Kwota kosztów (dot. praw autorskich i innych praw, do których osoba stosuje 50% koszty uzyskania przychodów na "
      "podstawie art. 22 ust. 9 pkt 1-3 ustawy) umożliwiająca obliczenie ulgi, o której mowa w art. 27g ustawy");
  PITZG_BPodatekPrawa = Pole<TPodatekZG>(this, QStringLiteral("PITZG_BPodatekPrawa"), kPodatekB);
  PITZG_BPodatekPrawa->Dochody = {PITZG_BDochodPrawa};
  // The fifth share belongs to the tax and not to the income, so it hangs below the tax box.
  Udzialy[4] = Pole<TUdzialUlgi>(PITZG_BPodatekPrawa, QStringLiteral("PITZG_BPodatekPrawaWTymDoUlgiAbolicyjn"),
                                 "Kwota podatku od dochodu umożliwiającego obliczenie ulgi, o której mowa w art. 27g "
                                 "ustawy");
  a->Puste = {PITZG_BDochodPrawa};
  a->Podatek = PITZG_BPodatekPrawa;
  // Lists the parents in the order of Udzialy: position i here is the box that contains share i.
  // Keep both arrays in step.
  Rodzice = {d->Podpola[0], d->Podpola[1], d->Podpola[2], d->Podpola[3], PITZG_BPodatekPrawa};
  // Created after the five shares, whose state its DoCalculate changes through the Udzialy array.
  KOLTAR_MEMBER(PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn,
                TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn, this,
                QStringLiteral("Cały dochód i podatek zapłacony za granicą z tego tytułu umożliwia obliczenie ulgi, o "
                               "której mowa w art. 27g ustawy"),
                true);
}

void TPITZG_InneZrodlaIEmer::InitializeChilds() {
  TFormNode::InitializeChilds();
  const char* zbycieP = "Odpłatne zbycie rzeczy określonych w art. 10 ust. 1 pkt 8 lit. d ustawy - przychód";
  const char* zbycieK =
      "Odpłatne zbycie rzeczy określonych w art. 10 ust. 1 pkt 8 lit. d ustawy - koszty uzyskania przychodu";
  const char* inneP = "Pozostałe inne źródła - przychód";
  const char* inneK = "Pozostałe inne źródła - koszty uzyskania przychodu";
  auto* a = Pole<TDochodInneZrodla>(this, QStringLiteral("PITZG_ADochodInneZrodlaIEmer"), kDochodA);
  // The foreign pension has no cost box and enters the income in full, while the two pairs after
  // it are revenue with costs.
  a->Przychody = {Pole(a, QStringLiteral("PITZG_pp1APrzychEmer"), "Emerytury - renty zagraniczne - przychód")};
  a->Pary[0] = {Pole(a, QStringLiteral("PITZG_pp4AInneZrodla"), zbycieP),
                Pole(a, QStringLiteral("PITZG_pp5AInneZrodla"), zbycieK)};
  a->Pary[1] = {Pole(a, QStringLiteral("PITZG_pp6AInneZrodla"), inneP),
                Pole(a, QStringLiteral("PITZG_pp7AInneZrodla"), inneK)};
  PITZG_ADochodInneZrodlaIEmer = a;
  auto* b = Pole<TDochodInneZrodla>(this, QStringLiteral("PITZG_BDochodInneZrodlaIEmer"), kDochodB);
  auto* b1 = Pole<TPytajacyPrzychod>(
      b, QStringLiteral("PITZG_pp1BPrzychEmer"),
      "Emerytury - renty zagraniczne nieubruttowione stosownie do art. 55 ust. 6 ustawy (prawo do emer. - renty i "
      "obowiązek podatkowy istniały w dniu 1 stycznia 1992 r. lub po tym dniu) (wybierz właściwe podpole)");
  // A plain amount box: the question about missing pension income is asked once, at the box before
  // it, on behalf of both.
  auto* b2 = Pole(b, QStringLiteral("PITZG_pp2BPrzychEmer"),
                  "Emerytury - renty zagraniczne, do których nie stosuje się art. 55 ust. 6 ustawy (prawo do emer. - "
                  "renty i obowiązek podatkowy istniały przed dniem 1 stycznia 1992 r.) (wybierz właściwe podpole)");
  auto* b3 = Pole<TPytajacyPrzychod>(b, QStringLiteral("PITZG_pp5BInneZrodla"), zbycieP);
  auto* b4 = Pole(b, QStringLiteral("PITZG_pp6BInneZrodla"), zbycieK);
  auto* b5 = Pole<TPytajacyPrzychod>(b, QStringLiteral("PITZG_pp7BInneZrodla"), inneP);
  auto* b6 = Pole(b, QStringLiteral("PITZG_pp8BInneZrodla"), inneK);
  // The order within each pair is revenue, then costs, as TDochodInneZrodla subtracts the second
  // from the first.
  b->Przychody = {b1, b2};
  b->Pary[0] = {b3, b4};
  b->Pary[1] = {b5, b6};
  PITZG_BDochodInneZrodlaIEmer = b;
  auto* t = Pole<TPodatekInneZrodla>(this, QStringLiteral("PITZG_PodatekInneZrodlaIEmer"), kPodatekB);
  t->Podpola[0] = Pole<TPodatekZG>(t, QStringLiteral("PITZG_pp1PodatekEmerytury"),
                                   "Emerytury - renty zagraniczne - podatek zapłacony za granicą od dochodów, o których "
                                   "mowa w art. 27 ust. 9 i 9a ustawy");
  t->Podpola[1] = Pole<TPodatekZG>(t, QStringLiteral("PITZG_pp2PodatekOdplatneZbycie"),
                                   "Odpłatne zbycie rzeczy określonych w art. 10 ust. 1 pkt 8 lit. d ustawy - podatek "
                                   "zapłacony za granicą od dochodów, o których mowa w art. 27 ust. 9 i 9a ustawy");
  t->Podpola[2] = Pole<TPodatekZG>(t, QStringLiteral("PITZG_pp3PodatekInneZrodla"),
                                   "Pozostałe inne źródła - podatek zapłacony za granicą od dochodów, o których mowa w "
                                   "art. 27 ust. 9 i 9a ustawy");
  // The tax is linked for each kind of source separately, so a pension without its tax is noticed
  // even if tax was given for other sources. The lists of the pairs also contain the cost box, so
  // costs alone are enough to ask for the tax.
  t->Podpola[0]->Dochody = {b1, b2};
  t->Podpola[1]->Dochody = {b3, b4};
  t->Podpola[2]->Dochody = {b5, b6};
  // The list includes the box itself, so pension tax is questioned only when both pension boxes
  // are empty.
  b1->Puste = {b1, b2};
  b1->Podatek = t->Podpola[0];
  b3->Puste = {b3, b4};
  b3->Podatek = t->Podpola[1];
  b5->Puste = {b5, b6};
  b5->Podatek = t->Podpola[2];
  PITZG_PodatekInneZrodlaIEmer = t;
}

// --- part C.1 -------------------------------------------------------------------------

std::array<TKwota2Nieujemna*, 4> TDochodyZG_PIT36::Koszty50Proc() const {
  // The order is fixed: employment A and B, then rights A and B. The check below recognises
  // employment by positions 0 and 1. The sections must already exist, as the pointers are followed
  // without a test.
  return {StosunekPracy->PITZG_ADochodSP->ZAutors->KosztySP50Proc,
          StosunekPracy->PITZG_BDochodSP->ZAutors->KosztySP50Proc, Prawa->PITZG_ADochodPrawa->Podpola[3],
          Prawa->PITZG_BDochodPrawa->Podpola[3]};
}

void TDochodyZG_PIT36::InitializeChilds() {
  TFormNode::InitializeChilds();
  // The sections come before the totals because the lists of the totals point to boxes inside
  // them.
  KOLTAR_MEMBER(StosunekPracy, TPITZG_StosunekPracy, this,
                QStringLiteral("Należności ze stosunku: pracy, służbowego, spółdzielczego i z pracy nakładczej, a "
                               "także zasiłki pieniężne z ubezpieczenia społecznego, wypłacone przez zakład pracy"),
                true);
  KOLTAR_MEMBER(DG, TPITZG_DG, this, QStringLiteral("Pozarolnicza działalność gospodarcza"), true);
  KOLTAR_MEMBER(DzialOsob, TPITZG_DzialOsob, this,
                QStringLiteral("Działalność wykonywana osobiście, o której mowa w art. 13 ustawy (w tym umowy o "
                               "dzieło i zlecenia)"),
                true);
  KOLTAR_MEMBER(Najem, TPITZG_Najem, this, QStringLiteral("Najem lub dzierżawa"), true);
  KOLTAR_MEMBER(Prawa, TPITZG_Prawa, this,
                QStringLiteral("Prawa autorskie i inne prawa, o których mowa w art. 18 ustawy"), true);
  QString inne = QStringLiteral("Inne źródła, niewymienione w wierszach:");
  // The caption of the last section names the five others, so they have to exist by now. Taking
  // their captions keeps the list true to the headings when these change.
  const TFormNode* sekcje[5] = {StosunekPracy, DG, DzialOsob, Najem, Prawa};
  for (int i = 0; i < 5; ++i) {
    inne += QStringLiteral("\r\n- ") + sekcje[i]->Caption() + (i < 4 ? QStringLiteral(",") : QString());
  }
  inne += QStringLiteral("\r\n\r\n(w tym emerytury - renty, stypendia z zagranicy)");
  KOLTAR_MEMBER(InneZrodla, TPITZG_InneZrodlaIEmer, this, inne, true);
  KOLTAR_MEMBER(PITZG_RazemPrzychArt27Ust8, TRazemC1, this, TekstStaly(kDochodA), true);
  KOLTAR_MEMBER(PITZG_RazemPrzychArt27Ust9i9a, TRazemC1, this, TekstStaly(kDochodB), true);
  KOLTAR_MEMBER(PITZG_RazemPodatekZaplaconyZaGranica, TRazemC1, this, TekstStaly(kPodatekB), true);
  // Each total receives the six boxes of its own column. A box put into the wrong list would be
  // added to the wrong total without any message.
  PITZG_RazemPrzychArt27Ust8->Skladniki = {StosunekPracy->PITZG_ADochodSP,  DG->PITZG_ADochodDG,
                                           DzialOsob->PITZG_ADochodDzialOsob, Najem->PITZG_ADochodNajem,
                                           Prawa->PITZG_ADochodPrawa,          InneZrodla->PITZG_ADochodInneZrodlaIEmer};
  PITZG_RazemPrzychArt27Ust9i9a->Skladniki = {StosunekPracy->PITZG_BDochodSP,  DG->PITZG_BDochodDG,
                                              DzialOsob->PITZG_BDochodDzialOsob, Najem->PITZG_BDochodNajem,
                                              Prawa->PITZG_BDochodPrawa,          InneZrodla->PITZG_BDochodInneZrodlaIEmer};
  PITZG_RazemPodatekZaplaconyZaGranica->Skladniki = {
      StosunekPracy->PITZG_PodatekSP, DG->PITZG_BPodatekDG,   DzialOsob->PITZG_BPodatekDzialOsob,
      Najem->PITZG_BPodatekNajem,     Prawa->PITZG_BPodatekPrawa, InneZrodla->PITZG_PodatekInneZrodlaIEmer};
  // These numbers are compared in TRazemC1::DoCheck, where they decide which of the three totals
  // reports an unsuitable owner.
  PITZG_RazemPrzychArt27Ust8->Numer = 26;
  PITZG_RazemPrzychArt27Ust9i9a->Numer = 27;
  PITZG_RazemPodatekZaplaconyZaGranica->Numer = 28;
}

// Applies the common 50% limit to the sum of the four boxes. If the limit were 100, entries of 60
// and 70 would each pass alone, but their sum of 130 is reported.
void TDochodyZG_PIT36::DoCheck() {
  TFormNode::DoCheck();
  const std::array<TKwota2Nieujemna*, 4> pola = Koszty50Proc();
  std::vector<TKwota2Nieujemna*> uzyte;
  Currency suma;
  for (TKwota2Nieujemna* p : pola) {
    if (!Wypelnione(p)) continue;
    uzyte.push_back(p);
    suma += p->Value();
  }
  // A single filled box is left to its own check in Limit50JednegoPola, which also gives a message
  // worded for one amount.
  if (uzyte.size() < 2 || suma <= Limit50Kwota()) return;
  // When the two filled boxes are exactly those of employment, the text can quote the narrower pkt
  // 3. Any box from rights requires the general wording for pkt 1-3 below.
  if (uzyte.size() == 2 && uzyte[0] == pola[0] && uzyte[1] == pola[1]) {
    pola[1]->AddErr(errLow,
                    Msg("Przekroczono limit %s zł dla kosztów uzyskania przychodów, dla których można zastosować 50%% "
                        "koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy - wpisane kwoty mogą "
                        "pozostać w poz. %s i %s, jeśli są to koszty uzyskania przychodów faktycznie poniesione."),
                    {Limit50(), pola[0]->NumerPola(), pola[1]->NumerPola()});
    return;
  }
  QString lista;
  for (std::size_t i = 0; i < uzyte.size(); ++i) {
    // Joins the numbers as in a Polish sentence: boxes 1, 2 and 3 become "1, 2 i 3", with "i" only
    // before the last.
    if (i > 0) lista += (i + 1 == uzyte.size()) ? QStringLiteral(" i ") : QStringLiteral(", ");
    lista += uzyte[i]->NumerPola();
  }
  // The message appears once, at the last filled box, and the joined list fills a single
  // placeholder whatever its length.
  uzyte.back()->AddErr(errLow,
                       Msg("Przekroczono limit %s zł dla kosztów uzyskania przychodów, dla których można zastosować "
                           "50%% koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy - wpisane kwoty "
                           "mogą pozostać w poz. %s, jeśli są to koszty uzyskania przychodów faktycznie poniesione."),
                       {Limit50(), lista});
}

// --- parts C.3 and C.4 ---------------------------------------------------------------------

void TPITZG_PoleCzesci::DoCheck() {
  // Serves two opposite cases. Under its own return the box is required and its absence is
  // reported; under another return a filled box is what gets reported. Without an owner neither
  // can be decided.
  TKwota2Nieujemna::DoCheck();
  const Wlasciciel w = WlascicielZalacznika(this);
  if (w == Wlasciciel::Brak) return;
  if (w == Swoj) {
    // Brak here is the member with the text for a missing amount, not the owner value of the same
    // name used above.
    if (CheckAllErrors() && !Wypelnione(this)) AddErr(errLow, Msg(Brak));
    return;
  }
  if (!Wypelnione(this)) return;
  // Under an unsuitable owner only the first filled box of the part speaks. With revenue empty and
  // both costs and tax filled, the costs report it and the tax stays silent.
  for (TKwota2Nieujemna* p : Poprzednie) {
    if (Wypelnione(p)) return;
  }
  AddErr(errHigh, Msg(Komunikat));
}

namespace {

const char* const kBrakPrzychodu =
    "Nie podano kwoty przychodu z zagranicy. Jeśli przychodu nie było, wpisz 0,00.";
const char* const kBrakKosztow =
    "Nie podano kwoty kosztów uzyskania przychodu z zagranicy. Jeśli kosztów uzyskania przychodu nie było, wpisz 0,00.";

template <class T>
T* PoleCzesci(TFormNode* pParent, const QString& pNazwa, const char* pCaption, Wlasciciel pSwoj, const char* pBrak,
              const char* pKomunikat, std::vector<TKwota2Nieujemna*> pPoprzednie) {
  T* p = Pole<T>(pParent, pNazwa, pCaption);
  // The owner, both texts and the earlier boxes are what distinguishes the boxes of C.3 and C.4.
  // The earlier boxes are stored as pointers, so they have to be created before the box that lists
  // them.
  p->Swoj = pSwoj;
  p->Brak = TekstStaly(pBrak);
  p->Komunikat = TekstStaly(pKomunikat);
  p->Poprzednie = std::move(pPoprzednie);
  return p;
}

const char* const kKomunikatC3 = "Jeśli wypełniono część C.3 na PIT/ZG, załącznik PIT/ZG dołącza się do zeznania PIT-38.";
const char* const kKomunikatC4 = "Jeśli wypełniono część C.4 na PIT/ZG, załącznik PIT/ZG dołącza się do zeznania PIT-39.";

}  // namespace

void TPITZG_DochodPapiery::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  PITZG_ppBPrzychPapiery = PoleCzesci<TPITZG_ppBPrzychPapiery>(
      this, QStringLiteral("PITZG_ppBPrzychPapiery"), "Przychód", Wlasciciel::PIT38, kBrakPrzychodu, kKomunikatC3, {});
  PITZG_ppBKosztyPapiery = PoleCzesci<TPITZG_ppBKosztyPapiery>(
      this, QStringLiteral("PITZG_ppBKosztyPapiery"), "Koszty uzyskania przychodu", Wlasciciel::PIT38, kBrakKosztow,
      kKomunikatC3, {PITZG_ppBPrzychPapiery});
}

// Same rule as in TDochodProsty: 300 of revenue with 500 of costs gives 0, and the box is empty
// only when both are.
void TPITZG_DochodPapiery::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  const KwotaPola p = Kwota(PITZG_ppBPrzychPapiery), k = Kwota(PITZG_ppBKosztyPapiery);
  if (!p && !k) return UstawKwote(this, std::nullopt);
  UstawKwote(this, Wartosc(k) <= Wartosc(p) ? Wartosc(p) - Wartosc(k) : Currency());
}

void TDochodyZG_PIT38::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PITZG_DochodPapiery, TPITZG_DochodPapiery, this,
                QStringLiteral("Dochód, o którym mowa w art. 30b ust. 5a i 5b ustawy"), true);
  // The income box must already have its sub-boxes, since their pointers are copied into the list
  // here. The tax is last in the part and stays silent if either of them is filled.
  PITZG_PodatekPapiery = PoleCzesci<TPITZG_PodatekPapiery>(
      this, QStringLiteral("PITZG_PodatekPapiery"), "Podatek zapłacony za granicą", Wlasciciel::PIT38, kBrakPodatku,
      kKomunikatC3, {PITZG_DochodPapiery->PITZG_ppBPrzychPapiery, PITZG_DochodPapiery->PITZG_ppBKosztyPapiery});
}

void TPITZG_DochodNieruchomosci::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  PITZG_ppBPrzychNieruchomosci = PoleCzesci<TPITZG_ppBPrzychNieruchomosci>(
      this, QStringLiteral("PITZG_ppBPrzychNieruchomosci"), "Przychód", Wlasciciel::PIT39, kBrakPrzychodu, kKomunikatC4,
      {});
  PITZG_ppBKosztyNieruchomosci = PoleCzesci<TPITZG_ppBKosztyNieruchomosci>(
      this, QStringLiteral("PITZG_ppBKosztyNieruchomosci"), "Koszty uzyskania przychodu", Wlasciciel::PIT39,
      kBrakKosztow, kKomunikatC4, {PITZG_ppBPrzychNieruchomosci});
  PITZG_ppBSumaOdpisowAmort = PoleCzesci<TPITZG_ppBSumaOdpisowAmort>(
      this, QStringLiteral("PITZG_ppBSumaOdpisowAmort"), "Suma odpisów amortyzacyjnych", Wlasciciel::PIT39,
      "Nie podano sumy odpisów amortyzacyjnych. Jeśli kwoty odpisów amortyzacyjnych nie było, wpisz 0,00.",
      kKomunikatC4, {PITZG_ppBPrzychNieruchomosci, PITZG_ppBKosztyNieruchomosci});
}

void TPITZG_DochodNieruchomosci::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  const KwotaPola p = Kwota(PITZG_ppBPrzychNieruchomosci), k = Kwota(PITZG_ppBKosztyNieruchomosci),
                  a = Kwota(PITZG_ppBSumaOdpisowAmort);
  // Depreciation alone is enough to make the result filled, so all three inputs are tested.
  if (!p && !k && !a) return UstawKwote(this, std::nullopt);
  // Depreciation is added back to the income: 500 - 450 + 100 = 150. The floor comes after all
  // three amounts, so 100 - 300 + 50 = -150 ends as 0.
  const Currency r = Wartosc(p) - Wartosc(k) + Wartosc(a);
  UstawKwote(this, r < Currency() ? Currency() : r);
}

void TDochodyZG_PIT39::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PITZG_DochodNieruchomosci, TPITZG_DochodNieruchomosci, this,
                QStringLiteral("Dochód, o którym mowa w art. 30e ust. 8 i 9 ustawy"), true);
  TPITZG_DochodNieruchomosci* d = PITZG_DochodNieruchomosci;
  // The tax box lists all three sub-boxes as earlier ones, depreciation included, and so reports
  // an unsuitable owner only if it is the sole box filled.
  PITZG_PodatekNieruchomosci = PoleCzesci<TPITZG_PodatekNieruchomosci>(
      this, QStringLiteral("PITZG_PodatekNieruchomosci"), "Podatek zapłacony za granicą", Wlasciciel::PIT39,
      kBrakPodatku, kKomunikatC4,
      {d->PITZG_ppBPrzychNieruchomosci, d->PITZG_ppBKosztyNieruchomosci, d->PITZG_ppBSumaOdpisowAmort});
}

// --- the country -------------------------------------------------------------------------

void TPITZG_Panstwo::DoCheck() {
  // Requires a country and allows it once per list. Amounts from one country belong on one annex,
  // so a second annex with the same name is reported.
  TPFTekst240::DoCheck();
  if (Empty() || GetValue().isEmpty()) {
    if (CheckAllErrors()) AddErr(errLow, Msg("Nie podano nazwy państwa uzyskania dochodu."));
    return;
  }
  auto* ten = GetContextClass<TPITZG>();
  auto* lista = ten ? NodeCast<TFormulDataList>(ten->Parent()) : nullptr;
  if (!lista) return;
  const QString kraj = GetValue();
  for (int i = 0; i < lista->GetCountWithoutCalcInvok(); ++i) {
    auto* inny = NodeCast<TPITZG>(lista->GetItem(i));
    // Skips the annex itself and annexes without a country. Names are compared by TenSamKraj, so
    // "Niemcy" and "NIEMCY" count as the same country.
    if (!inny || inny == ten || inny->Panstwo->Empty() || !TenSamKraj(kraj, inny->Panstwo->GetValue())) continue;
    const Wlasciciel w = WlascicielZalacznika(this);
    QString osoba, symbol;
    switch (w) {
      case Wlasciciel::PIT36:
      case Wlasciciel::PIT37:
        // The scale return can carry annexes of both spouses, so the text says whose annex it is.
        // For the other owners this part stays empty and the sentence reads on without it.
        osoba = inny->KogoDane() == kdMal ? QStringLiteral(" małżonka") : QStringLiteral(" podatnika");
        symbol = QStringLiteral("PIT-36");
        break;
      case Wlasciciel::PIT36L:
        symbol = QStringLiteral("PIT-36L");
        break;
      case Wlasciciel::PIT38:
        symbol = QStringLiteral("PIT-38");
        break;
      case Wlasciciel::PIT39:
        symbol = QStringLiteral("PIT-39");
        break;
      default:
        break;
    }
    AddErr(errMid,
           Msg("Istnieje już PIT/ZG%s załączony do %s z taką samą nazwą państwa uzyskania dochodu - kwoty z jednego "
               "kraju należy podawać łącznie."),
           {osoba, symbol});
    // One message is enough even if several annexes share the name.
    return;
  }
}

// --- part C.2 (PIT-36L) ---------------------------------------------------------------------

namespace {

// One foreign section of a PIT/B: its country and foreign revenue and costs.
struct SekcjaZagr {
  // These are member paths for FindMember: Sekcja is looked up below a PIT/B, and the other three
  // below the section found.
  const char* Sekcja;
  const char* Kraj;
  const char* Przychod;
  const char* Koszty;
};
// Two sections of own business and three of shares in partnerships, whose boxes have different
// names. A section that cannot be found is skipped without a message, so the names must match the
// members of PIT/B exactly.
constexpr SekcjaZagr kSekcjeZagr[5] = {
    {"PITB_DaneDotyczaceDzialalnosciGospodarczej1", "PITB_PrzychDG.PITB_ppZagrKraj", "PITB_PrzychDG.PITB_ppZagrPrzychDG",
     "PITB_KosztyDG.PITB_ppZagrKosztyDG"},
    {"PITB_DaneDotyczaceDzialalnosciGospodarczej2", "PITB_PrzychDG.PITB_ppZagrKraj", "PITB_PrzychDG.PITB_ppZagrPrzychDG",
     "PITB_KosztyDG.PITB_ppZagrKosztyDG"},
    {"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce1", "PITB_PrzychPodatnika.PITB_ppZagrPrzychIKosztPodatnikaKraj",
     "PITB_PrzychPodatnika.PITB_ppZagrPrzychPodatnika", "PITB_KosztyPodatnika.PITB_ppZagrKosztyPodatnika"},
    {"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce2", "PITB_PrzychPodatnika.PITB_ppZagrPrzychIKosztPodatnikaKraj",
     "PITB_PrzychPodatnika.PITB_ppZagrPrzychPodatnika", "PITB_KosztyPodatnika.PITB_ppZagrKosztyPodatnika"},
    {"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce3", "PITB_PrzychPodatnika.PITB_ppZagrPrzychIKosztPodatnikaKraj",
     "PITB_PrzychPodatnika.PITB_ppZagrPrzychPodatnika", "PITB_KosztyPodatnika.PITB_ppZagrKosztyPodatnika"},
};

// A null node, a node that is not a text box and an empty box all give an empty string, so the
// caller can compare countries without further tests.
QString TekstPola(TFormNode* p) {
  auto* t = NodeCast<TPFTekst>(p);
  return t && !t->Empty() ? t->GetValue() : QString();
}

// The letters A to Z in lower case, nothing else changed.
QString MaleAZ(const QString& s) {
  QString out = s;
  for (QChar& c : out) {
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  }
  return out;
}

const char* const kC2 = "Jeśli wypełniono część C.2 na PIT/ZG, załącznik PIT/ZG dołącza się do zeznania PIT-36L.";

}  // namespace

void TKwotaZPITB::DoCalculate() {
  TPytajacyPrzychod::DoCalculate();
  // The boxes of C.2 are calculated at once; the mirror rule and the result marking below concern
  // 12a and 12b only.
  if (!FKolumnaB) {
    Oblicz();
    return;
  }
  // A mirror copy keeps what the copy's own changes left in 12a and 12b.
  auto* zestaw = GetContextClass<TZestawFormularzy>();
  if (zestaw && zestaw->Mirror) return;
  Oblicz();
  // Marks 12a as a result field; the cost box 12b is not marked here.
  if (FPrzychod) SetIsResultField(true);
}

// Gathers the foreign amounts of the PIT/B annexes for this annex's country and compares them with
// the box. The calculated amount is always stored in FObliczenie, while the visible box takes it
// only if it is not locked. Where the two still differ, the last part either restores the
// calculated amount or explains what is needed on PIT/B.
void TKwotaZPITB::Oblicz() {
  auto* zg = GetContextClass<TPITZG>();
  if (!zg) return;
  const Wlasciciel w = WlascicielZalacznika(this);
  // C.2 applies under PIT-36L alone. Box 12a applies under PIT-36 and PIT-37, but 12b only under
  // PIT-36.
  const bool stosuje = !FKolumnaB ? w == Wlasciciel::PIT36L
                                  : (w == Wlasciciel::PIT36 || (FPrzychod && w == Wlasciciel::PIT37));
  if (!stosuje) {
    // Under any other owner the box is emptied, so an amount from an earlier owner does not
    // remain.
    UstawKwote(this, std::nullopt);
    return;
  }
  auto* f = NodeCast<TFormularzKogoData>(FindContextMainForm());
  // 12a and 12b take the PIT/B annexes of the annex's person, so spouses are kept apart. C.2 takes
  // the whole PIT/B list of the return.
  TFormulDataList* lista = !f ? nullptr
                           : FKolumnaB ? f->AnnexListOfPerson(QLatin1String(Klasa::PITB), zg->KogoDane())
                                       : f->AnnexList(Klasa::PITB);
  const QString osoba = !FKolumnaB              ? QString()
                        : zg->KogoDane() == kdPod ? QStringLiteral(" podatnika")
                                                  : QStringLiteral(" małżonka");
  const QString kraj = TekstPola(zg->Panstwo);
  KwotaPola obliczona, wszystkie;
  int wypelnione = 0;
  bool nazwany = false;
  // Counted with the list's bookkeeping: a PIT/B added or removed later
  // recomputes the box.
  const int n = lista ? lista->Count() : 0;
  for (int i = 0; i < n; ++i) {
    TFormNode* b = lista->GetItem(i);
    for (const SekcjaZagr& s : kSekcjeZagr) {
      TFormNode* sekcja = b->FindMember(QLatin1String(s.Sekcja));
      if (!sekcja) continue;
      const KwotaPola przych = Kwota(NodeCast<TPFKwotowe>(sekcja->FindMember(QLatin1String(s.Przychod))));
      const KwotaPola koszty = Kwota(NodeCast<TPFKwotowe>(sekcja->FindMember(QLatin1String(s.Koszty))));
      const KwotaPola kwota = FPrzychod ? przych : koszty;
      const QString krajSekcji = TekstPola(sekcja->FindMember(QLatin1String(s.Kraj)));
      // A section counts as filled if it has revenue or costs, whichever of them this box
      // collects. The revenue and the cost box therefore count the same sections.
      if (przych || koszty) {
        ++wypelnione;
        // Records that a filled section names a foreign country; it need not be the country of
        // this annex.
        if (!krajSekcji.isEmpty() && MaleAZ(krajSekcji) != QStringLiteral("polska")) nazwany = true;
      }
      // Two sums are kept: all sections, and those of this annex's country. With 100 for Niemcy
      // and 50 for Czechy, an annex for Niemcy gets 150 in the first and 100 in the second.
      wszystkie = Suma(wszystkie, kwota);
      // Two empty names match as well, so sections without a country go to an annex that has none
      // yet.
      if (TenSamKraj(krajSekcji, kraj)) obliczona = Suma(obliczona, kwota);
    }
  }
  if (FObliczenie) UstawKwote(FObliczenie, obliczona);
  // A box locked by the user or by the short lock keeps its own amount. This is how it can differ
  // from the calculated one in the comparison below.
  if (!ShortLock() && !CalcLockByUser()) UstawKwote(this, obliczona);
  // Compared as amounts, with empty counting as zero, so an empty box against 0,00 is no
  // difference.
  const bool rozne = Wartosc(obliczona) != Wartosc(Kwota(this));
  if (!rozne) return;
  const QString nr = NumerPola();
  // No PIT/B at all: the user is asked to attach one. The arguments repeat the person because the
  // text names it three times.
  if (n == 0) {
    AddErr(errHigh,
           Msg("Nie załączono załącznika(-ów) PIT/B%s. Do poz. %s zostanie przeniesiona kwota z załącznika PIT/B%s - "
               "proszę załączyć PIT/B%s i wypełnić na nim odpowiednie pozycje."),
           {osoba, nr, osoba, osoba});
    return;
  }
  // Counted over all PIT/B annexes together. With several filled sections the locked amount is
  // left in place and only the general message at the end is given.
  const bool jedna = wypelnione == 1;
  if (jedna && nazwany) {
    // The only filled section names its country: the computed amount goes back.
    if (ShortLock()) SetShortLock(false);
    UstawKwote(this, obliczona);
    return;
  }
  // The amount agrees with the only filled section, but that section names no foreign country and
  // so was not matched. With 500 there, an annex for Niemcy and 500 in the locked box, what is
  // lacking is the country, not the amount.
  if (jedna && Wartosc(Kwota(this)) == Wartosc(wszystkie)) {
    AddErr(errHigh,
           Msg("Nie podano nazwy państwa uzyskania dochodu z zagranicy na PIT/B - uzupełnij brakujące dane (poz. %s jest "
               "obliczana na podstawie danych z PIT/B)."),
           {nr});
    return;
  }
  AddErr(errHigh,
         FPrzychod ? Msg("Do poz. %s zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT/B%s. Proszę wypełnić "
                         "odpowiednie pozycje w załączniku(-ach) PIT/B%s.")
                   : Msg("Do poz. %s zostanie przeniesiona kwota kosztów uzyskania przychodu z załącznika(-ów) PIT/B%s. "
                         "Proszę wpisać kwotę kosztów uzyskania przychodu w załączniku(-ach) PIT/B%s."),
         {nr, osoba, osoba});
}

void TKwotaZPITB::DoCheck() {
  // 12a and 12b: only the question of 12a when the income is missing.
  TPytajacyPrzychod::DoCheck();
  if (FKolumnaB) return;
  const Wlasciciel w = WlascicielZalacznika(this);
  if (w == Wlasciciel::Brak || w == Wlasciciel::PIT36L || !Wypelnione(this)) return;
  auto* d = GetContextClass<TPITZG_DochodDGLin>();
  // Revenue always reports an unsuitable owner, costs only when the revenue is empty.
  // TPITZG_PodatekDGLin continues the chain, so C.2 gives one message.
  if (FPrzychod || (d && !Wypelnione(d->PITZG_ppBPrzychDGLin))) AddErr(errHigh, Msg(kC2));
}

void TPITZG_DochodDGLin::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  PITZG_ppBPrzychDGLin = TFormNode::CreateNamedObj<TPITZG_ppBPrzychDGLin>(QStringLiteral("PITZG_ppBPrzychDGLin"), this,
                                                                          QStringLiteral("Przychód"), true);
  PITZG_ppBKosztyDGLin = TFormNode::CreateNamedObj<TPITZG_ppBKosztyDGLin>(
      QStringLiteral("PITZG_ppBKosztyDGLin"), this, QStringLiteral("Koszty uzyskania przychodu"), true);
  PITZG_ppBPrzychDGLinObliczenie = TFormNode::CreateNamedObj<TPITZG_ppBPrzychDGLinObliczenie>(
      QStringLiteral("PITZG_ppBPrzychDGLinObliczenie"), this, QString(), true);
  PITZG_ppBKosztyDGLinObliczenie = TFormNode::CreateNamedObj<TPITZG_ppBKosztyDGLinObliczenie>(
      QStringLiteral("PITZG_ppBKosztyDGLinObliczenie"), this, QString(), true);
  // FKolumnaB is not set here, unlike in TPITZG_DG, so both boxes follow the rules of C.2 and read
  // the full PIT/B list.
  PITZG_ppBPrzychDGLin->FObliczenie = PITZG_ppBPrzychDGLinObliczenie;
  PITZG_ppBKosztyDGLin->FPrzychod = false;
  PITZG_ppBKosztyDGLin->FObliczenie = PITZG_ppBKosztyDGLinObliczenie;
}

void TPITZG_DochodDGLin::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  UstawKwote(this, ObliczDochod(Kwota(PITZG_ppBPrzychDGLin), Kwota(PITZG_ppBKosztyDGLin)));
}

void TPITZG_PodatekDGLin::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  const Wlasciciel w = WlascicielZalacznika(this);
  if (w == Wlasciciel::Brak) return;
  if (w == Wlasciciel::PIT36L) {
    // Under PIT-36L the tax must be stated even if it is zero, but the question waits until every
    // check is on.
    if (CheckAllErrors() && !Wypelnione(this)) {
      AddErr(errLow, Msg("Nie podano kwoty podatku zapłaconego za granicą. Jeśli nie zapłacono podatku za granicą, "
                         "wpisz 0,00."));
    }
    return;
  }
  auto* c = GetContextClass<TDochodyZG_PIT36L>();
  // Last in the chain for C.2: the tax reports an unsuitable owner only when both revenue and
  // costs are empty, as otherwise one of them already has.
  if (Wypelnione(this) && c && !Wypelnione(c->PITZG_DochodDGLin->PITZG_ppBPrzychDGLin) &&
      !Wypelnione(c->PITZG_DochodDGLin->PITZG_ppBKosztyDGLin)) {
    AddErr(errHigh, Msg(kC2));
  }
}

void TDochodyZG_PIT36L::InitializeChilds() {
  TFormNode::InitializeChilds();
  PITZG_DochodDGLin = TFormNode::CreateNamedObj<TPITZG_DochodDGLin>(
      QStringLiteral("PITZG_DochodDGLin"), this, QStringLiteral("Dochód, o którym mowa w art. 30c ust. 4 i 5 ustawy"),
      true);
  PITZG_PodatekDGLin = TFormNode::CreateNamedObj<TPITZG_PodatekDGLin>(
      QStringLiteral("PITZG_PodatekDGLin"), this, QStringLiteral("Podatek zapłacony za granicą"), true);
}

// --- the annex -----------------------------------------------------------------------------

void TPITZG::SetEnabled(bool Value) {
  // Compared before the base setter runs, because afterwards the state would already equal the new
  // value. Changes made during the check pass are left out.
  const bool zmiana = !InCheckPass() && Value != HasState(s_Enabled);
  TZalacznikKogoData::SetEnabled(Value);
  // Registers the change with the parent, since a switched annex alters what its list offers even
  // though no amount was written.
  if (zmiana && Parent()) Parent()->RegisterWrite(true, 0);
}

void TPITZG::InitializeChilds() {
  SetCaption(QStringLiteral("PIT/ZG"));
  SetVersion(QStringLiteral("5b"));
  TZalacznikKogoData::InitializeChilds();
  KOLTAR_MEMBER(DaneIdentyfikacyjne, TDaneIdentyfikacyjneOsobyFizycznej, this,
                QStringLiteral("Dane identyfikacyjne osoby fizycznej"), true);
  DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
  DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(true);
  KOLTAR_MEMBER(RokPodatkowy, TPITZG_Rok, this, QStringLiteral("Rok"), true);
  KOLTAR_MEMBER(Panstwo, TPITZG_Panstwo, this, QStringLiteral("Państwo uzyskania dochodu"), true);
  // All four parts are created whatever the owner is. The owner can change later, so it is looked
  // up again in each calculation and check and not fixed here.
  KOLTAR_MEMBER(PIT36, TDochodyZG_PIT36, this,
                QStringLiteral("Dochody i podatek rozliczane w zeznaniu podatkowym PIT-36"), true);
  KOLTAR_MEMBER(PIT36L, TDochodyZG_PIT36L, this,
                QStringLiteral("Dochody i podatek rozliczane w zeznaniu podatkowym PIT-36L"), true);
  KOLTAR_MEMBER(PIT38, TDochodyZG_PIT38, this,
                QStringLiteral("Dochody i podatek rozliczane w zeznaniu podatkowym PIT-38"), true);
  KOLTAR_MEMBER(PIT39, TDochodyZG_PIT39, this,
                QStringLiteral("Dochody i podatek rozliczane w zeznaniu podatkowym PIT-39"), true);
}
