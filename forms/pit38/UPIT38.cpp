/*
 * Computes a capital income return from its sources to the amount payable. Sums from the person's
 * PIT-8C forms and from the PIT/ZG annexes feed the revenue and cost boxes; totals, income or
 * loss, tax base, tax, foreign tax credit and the final amount follow from them. InitializeChilds
 * builds the tree and links boxes to the annex list, and the total and tax boxes then reach each
 * other through the enclosing form, so the tree must be complete before a calculation. An empty
 * amount is kept apart from zero along the way. The checks report errors and leave the amounts as
 * they are.
 */
#include "forms/pit38/UPIT38.h"

#include "engine/FieldVariant.h"
#include "engine/TError.h"
#include "engine/TSumator.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;
using namespace kapitalowe;

namespace {

// Finds the PIT-38 that encloses a node. FormyPIT8C tests the result for null, but the total and
// tax boxes dereference it at once, so those classes work only inside a TPIT38 tree.
TPIT38* Formularz(const TFormNode* p) { return p->GetContextClass<TPIT38>(); }
// The literals hold Polish letters and must reach this function as UTF-8 bytes.
TUserMsg Msg(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

// The PIT-8C forms of the form's person, in set order (enabled or not).
std::vector<TFormNode*> FormyPIT8C(const TFormNode* pPole) {
  std::vector<TFormNode*> formy;
  TPIT38* pit = Formularz(pPole);
  auto* zestaw = pPole->GetContextClass<TZestawFormularzy>();
  // Outside a form or a set, or while the set has no Podatnicy, the list stays empty, which
  // SumaPIT8C treats like a person without PIT-8C.
  if (!pit || !zestaw || !zestaw->Podatnicy) return formy;
  TCalcPodatnik* osoba = zestaw->Podatnicy->GetPodatnik(pit->KogoDane());
  if (osoba) osoba->PIT8CExists(&formy);
  return formy;
}

// Adds the boxes named by pSciezki, looked up in each PIT-8C form in turn. With two paths and two
// forms that hold 300 and 20, then 100 and 5, the result is 425.
KwotaPola SumaPIT8C(const TFormNode* pPole, std::initializer_list<const char*> pSciezki, bool pTylkoOpodatkowane) {
  const std::vector<TFormNode*> formy = FormyPIT8C(pPole);
  if (formy.empty()) return std::nullopt;
  // The sum starts as nothing, not as 0. If the filter below skips every form, the caller gets
  // nothing and adds no component.
  KwotaPola suma;
  for (TFormNode* f : formy) {
    // One of the two marks, taxable in whole or in part, is enough for the form to count; it is
    // skipped when neither is ticked.
    if (pTylkoOpodatkowane &&
        !Zaznaczone(f, QStringLiteral("PIT8C_InformPrzychodPapierWartoscAOpodatk.PodlegaOpodatkCalosc")) &&
        !Zaznaczone(f, QStringLiteral("PIT8C_InformPrzychodPapierWartoscAOpodatk.PodlegaOpodatkCzesc")))
      continue;
    for (const char* s : pSciezki) suma = Suma(suma, Kwota(dynamic_cast<TPFKwotowe*>(f->FindMember(QLatin1String(s)))));
  }
  return suma;
}

const char* const kBrakPrzychodu =
    "Podano koszty uzyskania przychodu, a nie podano kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00.";
const char* const kBrakKosztow =
    "Podano przychód, a nie podano kwoty kosztów uzyskania przychodu. Jeśli kosztów uzyskania przychodu nie było, "
    "wpisz 0,00.";

// Reports a pair of boxes of which just one is filled; the error goes to the empty one. Revenue
// 500 with empty costs puts kBrakKosztow on the costs box, while two empty boxes pass. The amounts
// stay untouched, so the user has to enter the zero.
void SprawdzPare(TFormNode* pSekcja, TPFKwotowe* pPrzychod, TPFKwotowe* pKoszty) {
  if (!pSekcja->CheckAllErrors()) return;
  if (pPrzychod->Empty() && !pKoszty->Empty()) pPrzychod->AddErr(errLow, Msg(kBrakPrzychodu));
  if (pKoszty->Empty() && !pPrzychod->Empty()) pKoszty->AddErr(errLow, Msg(kBrakKosztow));
}

}  // namespace

// --- the PIT-8C boxes ------------------------------------------------------------------------

void TPolePIT8C::DoCalculate() {
  // The base class runs first; the PIT-8C component is then put beside the user's own components
  // through the summator.
  TPrzychody::DoCalculate();
  if (!InValuePass()) return;
  // Clearing comes before the amount is known, and happens even if there is none. Otherwise a
  // component from an earlier pass would stay after the person's last PIT-8C is gone, or would be
  // counted twice when a new one is added.
  Sumator()->ClearCalculated(this, ID());
  const KwotaPola z = ZPIT8C();
  if (z) SumatorAdd(CurrencyVariant(*z), QStringLiteral("Dane z PIT-8C"), true);
}

// The four ZPIT8C methods differ in the PIT-8C boxes they add and in the filter. The two for art.
// 30b take every form of the person, whatever its tax marks.
KwotaPola TPIT38_PrzychPIT8C::ZPIT8C() { return SumaPIT8C(this, {"PIT8C_PrzychodRazemArt30bUst2"}, false); }
KwotaPola TPIT38_KosztyPIT8C::ZPIT8C() {
  // Costs stand in two separate boxes of the PIT-8C, so both paths are added for each form.
  return SumaPIT8C(this, {"PIT8C_KosztUzyskPrzychRazemArt30bUst2", "PIT8C_InnyKosztUzyskPrzychRazemArt30bUst2"}, false);
}
KwotaPola TPIT38_ppInnePrzychody_Przych::ZPIT8C() {
  // Revenue of this kind counts only from forms marked as taxable. The costs below must use the
  // same filter, or costs of a skipped form would lower the income from the others.
  return SumaPIT8C(this, {"PIT8C_PrzychodOpodatkZbyciePapierWartoscArt19"}, true);
}
KwotaPola TPIT38_ppInnePrzychody_Koszty::ZPIT8C() {
  return SumaPIT8C(this, {"PIT8C_KosztZbyciePapierWartoscArt19"}, true);
}

void TPrzychodyPIT8C::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT38_PrzychPIT8C, TPIT38_PrzychPIT8C, this, QStringLiteral("Przychód"), true);
  KOLTAR_MEMBER(PIT38_KosztyPIT8C, TPIT38_KosztyPIT8C, this, QStringLiteral("Koszty uzyskania przychodów"), true);
}
void TPrzychodyPIT8C::DoCheck() {
  TFormNode::DoCheck();
  // Both boxes of this section go into the pair check whole, with the user's components and the
  // PIT-8C component together.
  SprawdzPare(this, PIT38_PrzychPIT8C, PIT38_KosztyPIT8C);
}

void TPIT38_InnePrzychody_Przych::InitializeChilds() {
  // The sub-boxes are created after the base class has set up its own children, and Podpola is
  // filled last because it copies their pointers.
  TSumaPodpol::InitializeChilds();
  KOLTAR_MEMBER(PIT38_ppInnePrzychody_Przych, TPIT38_ppInnePrzychody_Przych, this,
                QStringLiteral("Przychód - inne przychody"), true);
  KOLTAR_MEMBER(PIT38_ppInnePrzychody_PrzychZZagranicy, TPoleZPITZG, this,
                QStringLiteral("Przychód uzyskany z zagranicy, o którym mowa w art. 30b ust. 5a i 5b ustawy "
                               "wykazany w informacji PIT/ZG"),
                true);
  // TPoleZPITZG looks this path up in each enabled annex, so it is relative to the annex and not
  // to this form. Rodzaj only selects the wording of the mismatch message.
  PIT38_ppInnePrzychody_PrzychZZagranicy->Sciezka = QStringLiteral("PIT38.PITZG_DochodPapiery.PITZG_ppBPrzychPapiery");
  PIT38_ppInnePrzychody_PrzychZZagranicy->Rodzaj = RodzajZG::Przychod;
  // TSumaPodpol reads both entries by index, so both must be set before the first calculation.
  Podpola = {PIT38_ppInnePrzychody_Przych, PIT38_ppInnePrzychody_PrzychZZagranicy};
}
void TPIT38_InnePrzychody_Koszty::InitializeChilds() {
  TSumaPodpol::InitializeChilds();
  KOLTAR_MEMBER(PIT38_ppInnePrzychody_Koszty, TPIT38_ppInnePrzychody_Koszty, this,
                QStringLiteral("Koszty uzyskania przychodów - inne przychody"), true);
  KOLTAR_MEMBER(PIT38_ppInnePrzychody_KosztyZZagranicy, TPoleZPITZG, this,
                QStringLiteral("Koszty uzyskania przychodów z zagranicy, o których mowa w art. 30b ust. 5a i 5b "
                               "ustawy wykazany w informacji PIT/ZG"),
                true);
  // The path and Rodzaj must name the same quantity as this box. A revenue path here would turn
  // foreign revenue into costs without any error.
  PIT38_ppInnePrzychody_KosztyZZagranicy->Sciezka = QStringLiteral("PIT38.PITZG_DochodPapiery.PITZG_ppBKosztyPapiery");
  PIT38_ppInnePrzychody_KosztyZZagranicy->Rodzaj = RodzajZG::Koszty;
  Podpola = {PIT38_ppInnePrzychody_Koszty, PIT38_ppInnePrzychody_KosztyZZagranicy};
}

void TInnePrzychody::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT38_InnePrzychody_Przych, TPIT38_InnePrzychody_Przych, this,
                QStringLiteral("Inne przychody - przychód"), true);
  KOLTAR_MEMBER(PIT38_InnePrzychody_Koszty, TPIT38_InnePrzychody_Koszty, this,
                QStringLiteral("Inne przychody - koszty uzyskania przychodów"), true);
  KOLTAR_MEMBER(PITyZG, TPITyZG, this, QStringLiteral("PIT/ZG"), true);
  // The foreign boxes get their annex list here because PITyZG is created after them. Until Lista
  // is set, their calculation returns early and takes over nothing. Both boxes share one list, so
  // revenue and costs come from the same annexes.
  PIT38_InnePrzychody_Przych->PIT38_ppInnePrzychody_PrzychZZagranicy->Lista = PITyZG;
  PIT38_InnePrzychody_Koszty->PIT38_ppInnePrzychody_KosztyZZagranicy->Lista = PITyZG;
}
void TInnePrzychody::DoCheck() {
  TFormNode::DoCheck();
  // Only the domestic sub-boxes are compared. Foreign revenue without foreign costs therefore
  // raises no message here.
  SprawdzPare(this, PIT38_InnePrzychody_Przych->PIT38_ppInnePrzychody_Przych,
              PIT38_InnePrzychody_Koszty->PIT38_ppInnePrzychody_Koszty);
}

// --- totals and tax -----------------------------------------------------------------------

void TPIT38_RazemPrzych::DoCalculate() {
  TPrzychody::DoCalculate();
  TPIT38* f = Formularz(this);
  // Adds the PIT-8C revenue and the other revenue, the latter already holding its domestic and
  // foreign sub-boxes. With 1000 from PIT-8C, 200 domestic and 300 foreign the total is 1500.
  UstawKwote(this, Suma(Kwota(f->PrzychodyPIT8C->PIT38_PrzychPIT8C), Kwota(f->InnePrzychody->PIT38_InnePrzychody_Przych)));
}
void TPIT38_RazemKoszty::DoCalculate() {
  TKoszty::DoCalculate();
  TPIT38* f = Formularz(this);
  UstawKwote(this, Suma(Kwota(f->PrzychodyPIT8C->PIT38_KosztyPIT8C), Kwota(f->InnePrzychody->PIT38_InnePrzychody_Koszty)));
}
void TPIT38_RazemDochod::DoCalculate() {
  TDochod::DoCalculate();
  TPIT38* f = Formularz(this);
  // Income and loss are two boxes fed by the same two totals.
  UstawKwote(this, ObliczDochod(Kwota(f->PIT38_RazemPrzych), Kwota(f->PIT38_RazemKoszty)));
}
void TPIT38_RazemStrata::DoCalculate() {
  TStrata::DoCalculate();
  TPIT38* f = Formularz(this);
  // The costs come first here, the reverse of the argument order in the income box.
  UstawKwote(this, ObliczStrate(Kwota(f->PIT38_RazemKoszty), Kwota(f->PIT38_RazemPrzych)));
}

void TPIT38_StratyZLatUbieglych::DoCheck() {
  TStrata::DoCheck();
  TPIT38* f = Formularz(this);
  // Losses equal to the income pass; only a larger amount is reported. The typed loss is not cut
  // down here, the tax base deals with the excess by stopping at 0.
  if (Wartosc(Kwota(f->PIT38_RazemDochod)) < Wartosc(Kwota(this))) {
    AddErr(errHigh, Msg("Kwota straty z lat ubiegłych przekracza dochód z poz. %s."), {f->PIT38_RazemDochod->NumerPola()});
  }
}

void TPIT38_PodstawaObliczeniaPodatku::DoCalculate() {
  TPodstawaObliczeniaPodatku::DoCalculate();
  TPIT38* f = Formularz(this);
  const KwotaPola d = Kwota(f->PIT38_RazemDochod), s = Kwota(f->PIT38_StratyZLatUbieglych);
  // Without income and past losses the base stays empty, which in turn leaves the tax empty.
  if (!d && !s) return UstawKwote(this, std::nullopt);
  // The base never goes below 0. Income 5000 with losses 1200 gives 3800; income 1000 with losses
  // 1200 gives 0.
  UstawKwote(this, Wartosc(d) < Wartosc(s) ? Currency() : Wartosc(d) - Wartosc(s));
}

void TPIT38_StawkaPodatku::DoCalculate() {
  TPFProcent::DoCalculate();
  TPIT38* f = Formularz(this);
  // The requirement is set anew in each calculation, in both directions, so it is lifted again
  // when the base falls back to 0.
  SetRequired(Wartosc(Kwota(f->PIT38_PodstawaObliczeniaPodatku)) > Currency());
}
std::unique_ptr<TError> TPIT38_StawkaPodatku::GetRequiredError() {
  return std::make_unique<TError>(errLow, Msg("Nie podano stawki podatku."));
}

void TPIT38_PodatekOdDochArt30b::DoCalculate() {
  TPodatekWGr::DoCalculate();
  TPIT38* f = Formularz(this);
  const KwotaPola podstawa = Kwota(f->PIT38_PodstawaObliczeniaPodatku);
  TPIT38_StawkaPodatku* stawka = f->PIT38_StawkaPodatku;
  // A missing base or rate gives an empty tax, not 0, so an untyped rate cannot pass for a
  // computed zero tax. A base of 0 with a rate does go on to the formula.
  if (!podstawa || stawka->Empty()) return UstawKwote(this, std::nullopt);
  // The rate is a percentage, hence the division by 100: a base of 3800 at a rate of 19 gives 722.
  // Rounding is applied once, to the finished product.
  UstawKwote(this, Zaokraglij(podstawa->ToExtended() * stawka->GetValue() / 100.0L));
}

void TPIT38_PodatekZaplZaGranicaArt30bUst5a5b::InitializeChilds() {
  // The sub-box collects the foreign tax from the annexes. Its Lista is set later by
  // TPIT38::InitializeChilds, which can reach the list under InnePrzychody.
  TPodatekWGr::InitializeChilds();
  KOLTAR_MEMBER(PIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b, TPoleZPITZG, this,
                QStringLiteral("Podatek zapłacony za granicą przeliczony na złote (art. 30b ust. 5a i 5b ustawy)"),
                true);
  PIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b->Sciezka = QStringLiteral("PIT38.PITZG_PodatekPapiery");
  PIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b->Rodzaj = RodzajZG::Podatek;
}

void TPIT38_PodatekZaplZaGranicaArt30bUst5a5b::DoCalculate() {
  // The credit is the foreign tax, but at most the part of the Polish tax that falls on the
  // foreign income. The tests below run from missing data to the formula, and each early return
  // sets the box, so no old credit remains.
  TPodatekWGr::DoCalculate();
  TPIT38* f = Formularz(this);
  TPoleZPITZG* pZagr = f->InnePrzychody->PIT38_InnePrzychody_Przych->PIT38_ppInnePrzychody_PrzychZZagranicy;
  const KwotaPola t = Kwota(PIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b);
  const KwotaPola p = Kwota(pZagr);
  const KwotaPola k = Kwota(f->InnePrzychody->PIT38_InnePrzychody_Koszty->PIT38_ppInnePrzychody_KosztyZZagranicy);
  const TUserMsg m1 = Msg("Nie wykazano kwoty przychodu uzyskanego za granicą, pomimo podania kwoty podatku.");
  // This test comes first so that a return without foreign tax gets an empty box and no message
  // about missing foreign revenue.
  if (!t) return UstawKwote(this, std::nullopt);
  // Tax without foreign revenue and costs is an error. It is attached to the revenue box, where
  // the amount is missing, while this box becomes 0.
  if (!p && !k) {
    pZagr->AddErr(errHigh, m1);
    return UstawKwote(this, Currency());
  }
  // Foreign costs above foreign revenue leave no foreign income, so there is no credit. The
  // message is added only if the revenue box is empty, since a real foreign loss is valid input.
  if (Wartosc(k) > Wartosc(p)) {
    if (!p) pZagr->AddErr(errHigh, m1);
    return UstawKwote(this, Currency());
  }
  const KwotaPola dochod = Kwota(f->PIT38_RazemDochod);
  // This return also protects the division below: past it the total income is present and above 0.
  if (Wartosc(dochod) <= Currency()) return UstawKwote(this, Currency());
  // With foreign revenue 10000, foreign costs 6000, total income 8000 and tax 1520, the foreign
  // part is 4000 * 1520 / 8000 = 760.
  const long double czesc = (Wartosc(p) - Wartosc(k)).ToExtended() *
                            Wartosc(Kwota(f->PIT38_PodatekOdDochArt30b)).ToExtended() / dochod->ToExtended();
  const Currency limit = Zaokraglij(czesc);
  // The smaller amount wins. Against a limit of 760, foreign tax of 900 gives 760 and foreign tax
  // of 500 gives 500.
  UstawKwote(this, *t < limit ? *t : limit);
}

void TPIT38_PodatekNalezny::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPIT38* f = Formularz(this);
  const KwotaPola a = Kwota(f->PIT38_PodatekOdDochArt30b), b = Kwota(f->PIT38_PodatekZaplZaGranicaArt30bUst5a5b);
  // Empty only if both the tax and the credit are empty; one filled box is enough for a number.
  if (!a && !b) return UstawKwote(this, std::nullopt);
  const Currency r = Wartosc(a) - Wartosc(b);
  // A credit above the tax gives 0 and no refund: tax 100.00 less credit 130.00 is set as 0.
  UstawKwote(this, r < Currency() ? Currency() : r);
}

void TPIT38_KwotaDoZaplaty::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT38* f = Formularz(this);
  // Adds the tax due, the lump-sum tax not collected by a payer and the lump-sum difference after
  // foreign tax. The sums of lump-sum tax and foreign tax are left out because the difference
  // already contains them.
  UstawKwote(this, Suma({Kwota(f->PIT38_PodatekNalezny), Kwota(f->PIT38_ZryczPodDochArt29_30_30a),
                         Kwota(f->PIT38_RoznicaPomZryczPodAPodZaplZaGranica)}));
}

QString TPIT38_ZryczPodDochodArt44ust1b::PodpisMiesiaca(int pMiesiac) const {
  // The text is the same for all months, so the number at its end is what tells the captions
  // apart.
  return QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 44 ust. 1b ustawy - Kwota podatku ") +
         Tq2017::RzymskiNumerMiesiaca(pMiesiac);
}

// --- the form ----------------------------------------------------------------------------

TPIT38::TPIT38(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable, TXmlElement pNode)
    : TFormularzKogoData(AParent, AKogoDane, ACaption, AEnable, pNode) {}

// CelZlozenia is null until InitializeChilds has created it; a form in that state counts as no
// correction.
bool TPIT38::IsKorekta() { return CelZlozenia && CelZlozenia->KorektaZeznania->GetValue(); }

TFormulDataList* TPIT38::AnnexList(const QString& pAnnexClass) {
  // The PIT/ZG list hangs under InnePrzychody and the other two directly under the form.
  // InitializeChilds must have run, as InnePrzychody is dereferenced untested. An unknown class
  // name gives null.
  if (pAnnexClass == Klasa::PITZG) return InnePrzychody->PITyZG;
  if (pAnnexClass == Klasa::ORDZU) return ORDZUy;
  if (pAnnexClass == Klasa::USPW) return USPWy;
  return nullptr;
}

void TPIT38::InitializeChilds() {
  // Creates the boxes and then wires them. Order matters: a pointer can be handed to another box
  // only once its target exists, so moving a member up can store a null pointer in Podpola, Lista
  // or Roznica.
  TFormularzKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT-38"));
  SetVersion(QStringLiteral("12"));
  KOLTAR_MEMBER(NrDokumentu, TNrDokumentu, this, QStringLiteral("Nr dokumentu"), true);
  KOLTAR_MEMBER(PIT38_Rok, TPIT38_Rok, this, QStringLiteral("Rok"), true);
  PIT38_Rok->SetRequired(true);
  KOLTAR_MEMBER(UrzadSkarbowy, TUrzadSkarbowy, this,
                QStringLiteral("Urząd ...\r\n(ustalony według miejsca zamieszkania w ostatnim dniu roku "
                               "podatkowego, a gdy zamieszkanie na terytorium Rzeczypospolitej Polskiej ustało przed "
                               "tym dniem - według ostatniego miejsca zamieszkania na jej terytorium; urząd skarbowy "
                               "właściwy w sprawach opodatkowania osób zagranicznych)"),
                true);
  KOLTAR_MEMBER(CelZlozenia, TCelZlozeniaFormularza, this, QStringLiteral("Cel złożenia formularza"), true);
  KOLTAR_MEMBER(DaneIdentyfikacyjneIAdres, TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania, this,
                QStringLiteral("Dane identyfikacyjne"), true);
  // Both kinds of identifier are enabled for the person on this form.
  DaneIdentyfikacyjneIAdres->NrIdent->SetNIPEnabled(true);
  DaneIdentyfikacyjneIAdres->NrIdent->SetPESELEnabled(true);
  KOLTAR_MEMBER(PrzychodyPIT8C, TPrzychodyPIT8C, this,
                QStringLiteral("Przychody wykazane w części \"Informacja o wysokości dochodów, o których mowa w art. "
                               "30b ust. 2 ustawy\" informacji PIT-8C"),
                true);
  KOLTAR_MEMBER(InnePrzychody, TInnePrzychody, this, QStringLiteral("Inne przychody"), true);
  KOLTAR_MEMBER(PIT38_RazemPrzych, TPIT38_RazemPrzych, this, QStringLiteral("Razem przychód"), true);
  KOLTAR_MEMBER(PIT38_RazemKoszty, TPIT38_RazemKoszty, this, QStringLiteral("Razem koszty uzyskania przychodów"),
                true);
  KOLTAR_MEMBER(PIT38_RazemDochod, TPIT38_RazemDochod, this, QStringLiteral("Razem dochód"), true);
  KOLTAR_MEMBER(PIT38_RazemStrata, TPIT38_RazemStrata, this, QStringLiteral("Razem strata"), true);
  KOLTAR_MEMBER(PIT38_StratyZLatUbieglych, TPIT38_StratyZLatUbieglych, this,
                QStringLiteral("Straty z lat ubiegłych"), true);
  KOLTAR_MEMBER(PIT38_PodstawaObliczeniaPodatku, TPIT38_PodstawaObliczeniaPodatku, this,
                QStringLiteral("Podstawa obliczenia podatku"), true);
  KOLTAR_MEMBER(PIT38_StawkaPodatku, TPIT38_StawkaPodatku, this, QStringLiteral("Stawka podatku"), true);
  KOLTAR_MEMBER(PIT38_PodatekOdDochArt30b, TPIT38_PodatekOdDochArt30b, this,
                QStringLiteral("Podatek od dochodów, o których mowa w art. 30b ustawy"), true);
  KOLTAR_MEMBER(PIT38_PodatekZaplZaGranicaArt30bUst5a5b, TPIT38_PodatekZaplZaGranicaArt30bUst5a5b, this,
                QStringLiteral("Podatek zapłacony za granicą, o którym mowa w art. 30b ust. 5a i 5b ustawy"), true);
  // This box reads the same annexes as the foreign revenue and costs, which the credit formula
  // relies on when it compares the three.
  PIT38_PodatekZaplZaGranicaArt30bUst5a5b->PIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b->Lista = InnePrzychody->PITyZG;
  KOLTAR_MEMBER(PIT38_PodatekNalezny, TPIT38_PodatekNalezny, this, QStringLiteral("Podatek należny"), true);
  // Box 34 and its sub-boxes get their captions once box 35 and 36 exist.
  KOLTAR_MEMBER(PIT38_ZryczPodDochArt29_30_30a, TSumaPodpol, this, QString(), true);
  // The sub-boxes have the sum box as their parent, although the form keeps the pointers to them.
  KOLTAR_MEMBER(PIT38_pp1ZryczPodDochArt29_30_30a, TKwota2WGore, PIT38_ZryczPodDochArt29_30_30a, QString(), true);
  KOLTAR_MEMBER(PIT38_pp2ZryczPodDochArt29_30_30a, TKwotaCNieujemna, PIT38_ZryczPodDochArt29_30_30a, QString(), true);
  PIT38_ZryczPodDochArt29_30_30a->Podpola = {PIT38_pp1ZryczPodDochArt29_30_30a, PIT38_pp2ZryczPodDochArt29_30_30a};
  KOLTAR_MEMBER(PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5, TSumaPodpol, this,
                QStringLiteral("Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art. 30a "
                               "ust. 1 pkt 1-5 ustawy, uzyskanych poza granicami Rzeczypospolitej Polskiej"),
                true);
  KOLTAR_MEMBER(PIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5, TKwota2WGore, PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5,
                QStringLiteral("Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art. 30a "
                               "ust. 1 pkt 1-3 ustawy, uzyskanych poza granicami Rzeczypospolitej Polskiej"),
                true);
  KOLTAR_MEMBER(PIT38_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5, TKwota2Nieujemna, PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5,
                QStringLiteral("Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art. 30a "
                               "ust. 1 pkt 1-5 (Z WYJĄTKIEM art. 30a ust. 1 pkt 1-3) ustawy, uzyskanych poza "
                               "granicami Rzeczypospolitej Polskiej"),
                true);
  // The order, points 1-3 first and the rest second, is used again below: the credit box and the
  // difference box match their entries by index with this one.
  PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5->Podpola = {PIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5,
                                                       PIT38_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5};
  KOLTAR_MEMBER(PIT38_PodatekZaplZaGranicaArt30aUst9, TPodatekZaplZaGranicaArt30aUst9, this,
                QStringLiteral("Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 ustawy - możliwy do "
                               "odliczenia przeliczony na złote"),
                true);
  KOLTAR_MEMBER(PIT38_pp1PodatekZaplZaGranicaArt30aUst9, TKwota2Nieujemna, PIT38_PodatekZaplZaGranicaArt30aUst9,
                QStringLiteral("Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 ustawy (przeliczony na "
                               "złote) dotyczący przychodów (dochodów) wymienionych w art. 30a ust. 1 pkt 1-3 ustawy"),
                true);
  KOLTAR_MEMBER(PIT38_pp2PodatekZaplZaGranicaArt30aUst9, TKwota2Nieujemna, PIT38_PodatekZaplZaGranicaArt30aUst9,
                QStringLiteral("Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 ustawy (przeliczony na "
                               "złote) dotyczący przychodów (dochodów) INNYCH NIŻ wymienione w art. 30a ust. 1 pkt 1-3 "
                               "ustawy"),
                true);
  PIT38_PodatekZaplZaGranicaArt30aUst9->Podpola = {PIT38_pp1PodatekZaplZaGranicaArt30aUst9,
                                                   PIT38_pp2PodatekZaplZaGranicaArt30aUst9};
  // Each foreign tax in Podpola is capped by the lump-sum tax at the same index. Swapping the
  // entries of one array alone would cap a tax by the wrong kind of income.
  PIT38_PodatekZaplZaGranicaArt30aUst9->Zryczaltowany = {PIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5,
                                                         PIT38_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5};
  KOLTAR_MEMBER(PIT38_RoznicaPomZryczPodAPodZaplZaGranica, TRoznicaPomZryczPodAPodZaplZaGranica, this,
                QStringLiteral("Różnica pomiędzy zryczałtowanym podatkiem a podatkiem zapłaconym za granicą"), true);
  {
    // The difference box takes the same two pairs, again matched by index. The order also decides
    // the rounding: the first pair goes to 0.01 and the second to whole units.
    TRoznicaPomZryczPodAPodZaplZaGranica* r = PIT38_RoznicaPomZryczPodAPodZaplZaGranica;
    r->Zryczaltowany = {PIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5, PIT38_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5};
    r->Zaplacony = {PIT38_pp1PodatekZaplZaGranicaArt30aUst9, PIT38_pp2PodatekZaplZaGranicaArt30aUst9};
    r->Przypis = QStringLiteral("5)");
    // Copies the two rounded parts into the form on each calculation of the box, as the box itself
    // holds only their sum. The lambda captures the form, which must therefore outlive the box.
    r->Czesci = [this](Currency a, Currency b) {
      PIT38_pp1RoznicaPomZryczPodAPodZaplZaGranica = a;
      PIT38_pp2RoznicaPomZryczPodAPodZaplZaGranica = b;
    };
  }
  KOLTAR_MEMBER(PIT38_KwotaDoZaplaty, TPIT38_KwotaDoZaplaty, this, QStringLiteral("KWOTA DO ZAPŁATY"), true);
  KOLTAR_MEMBER(PIT38_ZryczPodDochodArt44ust1b, TPIT38_ZryczPodDochodArt44ust1b, this,
                QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 44 ust. 1b ustawy"), true);
  KOLTAR_MEMBER(PIT38_DochodyArt45Ust3c, TKwota2Nieujemna, this, QStringLiteral("Kwota dochodów (przychodów)"), true);
  KOLTAR_MEMBER(PIT38_OPP, TOPP, this,
                QStringLiteral("Wniosek o przekazanie 1% podatku należnego na rzecz organizacji pożytku publicznego "
                               "(OPP)"),
                true);
  KOLTAR_MEMBER(PIT38_InneInformacje, TInneInformacje, this,
                QStringLiteral("... dodatkowe informacje, np. ułatwiające kontakt z podatnikiem (telefon, e-mail)"),
                true);
  // The additional information box watches the difference box and writes the footnote text for it.
  // Analityka is the path from which the field number in that text is found, and Przypis should
  // match the mark given to the difference box above.
  PIT38_InneInformacje->Roznica = PIT38_RoznicaPomZryczPodAPodZaplZaGranica;
  PIT38_InneInformacje->Analityka = QStringLiteral("PIT38.PIT38_RoznicaPomZryczPodAPodZaplZaGranica.Kwota");
  PIT38_InneInformacje->Przypis = QStringLiteral("5)");
  KOLTAR_MEMBER(PIT38_IloscPITZG, TIloscPITZG, this, QStringLiteral("PIT/ZG ... należy podać liczbę załączników"),
                true);
  // The counter uses the list that the amounts come from, so the number of annexes and the sums
  // agree. Symbol only completes its error message.
  PIT38_IloscPITZG->Lista = InnePrzychody->PITyZG;
  PIT38_IloscPITZG->Symbol = QStringLiteral("PIT-38");
  KOLTAR_MEMBER(PIT38_PodpisPodatnika, TPodpisPodatnika, this, QStringLiteral("Podpis podatnika"), true);
  KOLTAR_MEMBER(PIT38_ImieINazwiskoPelnomocnika, TPFTekst240, this,
                QStringLiteral("Imię i nazwisko oraz podpis pełnomocnika"), true);
  KOLTAR_MEMBER(ORDZUy, TORDZUy, this, QString(), true);
  KOLTAR_MEMBER(USPWy, TUSPWy, this, QStringLiteral("USPWy"), true);

  // The captions that name boxes 35 and 36.
  const QString koniec = PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5->NumerPola() + QStringLiteral(" i ") +
                         PIT38_PodatekZaplZaGranicaArt30aUst9->NumerPola() + QStringLiteral(" oraz w części F");
  // The three captions share the ending built above, which takes the box numbers from NumerPola,
  // so a renumbered box needs no change in these texts.
  PIT38_ZryczPodDochArt29_30_30a->SetCaption(
      QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a ustawy, jeżeli podatek ten "
                     "nie został pobrany przez płatnika, z wyjątkiem podatku wykazanego w poz.") +
      koniec);
  PIT38_pp1ZryczPodDochArt29_30_30a->SetCaption(
      QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 30a ust. 1 pkt 1-3 ustawy, jeżeli podatek "
                     "ten nie został pobrany przez płatnika, z wyjątkiem podatku wykazanego w poz.") +
      koniec);
  PIT38_pp2ZryczPodDochArt29_30_30a->SetCaption(
      QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a (Z WYJĄTKIEM art. 30a ust. 1 "
                     "pkt 1-3) ustawy, jeżeli podatek ten nie został pobrany przez płatnika, z wyjątkiem podatku "
                     "wykazanego w poz.") +
      koniec);
}
