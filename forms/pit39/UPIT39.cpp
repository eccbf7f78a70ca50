/*
 * Builds the boxes of PIT-39 and calculates them: revenue less costs plus depreciation gives an
 * income or a loss, the housing exemption lowers the income to the tax base, and 19% of the base
 * less the capped foreign tax is the tax due. The calculations hold no results of their own; they
 * read other boxes through the enclosing TPIT39 and write only their own box. An amount without a
 * value is kept apart from zero, and many branches depend on that. TPIT39::InitializeChilds
 * creates the boxes and connects them by raw pointers, so a box must exist before another is
 * pointed at it.
 */
#include "forms/pit39/UPIT39.h"

#include "engine/TError.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Kwoty.h"

using namespace Tq2017;
using namespace kapitalowe;

namespace {

// Finds the form around a box, which is how a box reaches amounts in other branches of the tree.
TPIT39* Formularz(const TFormNode* p) { return p->GetContextClass<TPIT39>(); }
TUserMsg Msg(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }
// Zero passes and an unset amount does not, so the income and the loss are both written when they
// come out as exactly zero.
bool Nieujemna(const KwotaPola& k) { return k && *k >= Currency(); }

}  // namespace

// --- revenue, costs, depreciation ------------------------------------------------------------

void TPIT39_ppPrzychod::DoCheck() {
  TPrzychody::DoCheck();
  TPIT39* f = Formularz(this);
  // Only an empty box is of interest here: a typed 0.00 counts as filled in and ends the message.
  if (!CheckAllErrors() || !Empty() || !f) return;
  // Costs are looked at first and depreciation only without them, so at most one of the two
  // messages appears for the same missing revenue.
  const bool koszty = !f->PIT39_Koszty->PIT39_ppKoszty->Empty();
  if (koszty) {
    AddErr(errLow, Msg("Podano koszty uzyskania przychodu, a nie podano kwoty przychodu. Jeśli przychodu nie było, "
                       "wpisz 0,00."));
  } else if (!f->PIT39_SumaOdpisowAmortyzacyjnych->PIT39_ppSumaOdpisowAmortyzacyjnych->Empty()) {
    AddErr(errLow, Msg("Podano sumę odpisów amortyzacyjnych a nie podano kwoty przychodu. Jeśli przychodu nie było, "
                       "wpisz 0,00."));
  }
}

// The counterpart of the revenue check. It needs the revenue filled in while the other needs it
// empty, so the two never complain at the same time.
void TPIT39_ppKoszty::DoCheck() {
  TKoszty::DoCheck();
  TPIT39* f = Formularz(this);
  if (!CheckAllErrors() || !Empty() || !f || f->PIT39_Przychod->PIT39_ppPrzychod->Empty()) return;
  AddErr(errLow, Msg("Podano przychód, a nie podano kwoty kosztów uzyskania przychodu. Jeśli kosztów uzyskania "
                     "przychodu nie było, wpisz 0,00."));
}

// Creates the domestic and the foreign sub-box and hands both to the inherited sum. The annex list
// of the foreign one is not set here, because the form creates that list only after this box;
// TPIT39::InitializeChilds connects it.
void TPIT39_Przychod::InitializeChilds() {
  TSumaPodpol::InitializeChilds();
  KOLTAR_MEMBER(PIT39_ppPrzychod, TPIT39_ppPrzychod, this, QStringLiteral("Przychód (uzyskany w Polsce)"), true);
  KOLTAR_MEMBER(PIT39_ppPrzychodZZagranicy, TPoleZPITZG, this,
                QStringLiteral("Przychód uzyskany z zagranicy, o którym mowa w art. 30e ust. 8 i 9 ustawy wykazany "
                               "w informacji PIT/ZG"),
                true);
  // The path is plain text that starts at the annex, so the compiler does not notice when a member
  // on it is renamed.
  PIT39_ppPrzychodZZagranicy->Sciezka = QStringLiteral("PIT39.PITZG_DochodNieruchomosci.PITZG_ppBPrzychNieruchomosci");
  PIT39_ppPrzychodZZagranicy->Rodzaj = RodzajZG::Przychod;
  // The pointers can be filled in only once both members above exist.
  Podpola = {PIT39_ppPrzychod, PIT39_ppPrzychodZZagranicy};
}
// Costs are built in the same way as revenue; the foreign sub-box differs in the annex path it
// reads and in the wording of its messages.
void TPIT39_Koszty::InitializeChilds() {
  TSumaPodpol::InitializeChilds();
  KOLTAR_MEMBER(PIT39_ppKoszty, TPIT39_ppKoszty, this, QStringLiteral("Koszty uzyskania przychodów (w Polsce)"),
                true);
  KOLTAR_MEMBER(PIT39_ppKosztyZZagranicy, TPoleZPITZG, this,
                QStringLiteral("Koszty uzyskania przychodów z zagranicy, o których mowa w art. 30e ust. 8 i 9 "
                               "ustawy wykazanych w informacji PIT/ZG"),
                true);
  PIT39_ppKosztyZZagranicy->Sciezka = QStringLiteral("PIT39.PITZG_DochodNieruchomosci.PITZG_ppBKosztyNieruchomosci");
  PIT39_ppKosztyZZagranicy->Rodzaj = RodzajZG::Koszty;
  Podpola = {PIT39_ppKoszty, PIT39_ppKosztyZZagranicy};
}
void TPIT39_SumaOdpisowAmortyzacyjnych::InitializeChilds() {
  TSumaPodpol::InitializeChilds();
  // The domestic sub-box has no check of its own: depreciation without revenue is reported by
  // TPIT39_ppPrzychod.
  KOLTAR_MEMBER(PIT39_ppSumaOdpisowAmortyzacyjnych, TKwota2Nieujemna, this,
                QStringLiteral("Suma odpisów amortyzacyjnych (ze źródeł w Polsce)"), true);
  KOLTAR_MEMBER(PIT39_ppSumaOdpisowAmortyzacyjnychZagranica, TPoleZPITZG, this,
                QStringLiteral("Suma odpisów amortyzacyjnych od źródła przychodu z zagranicy wykazana w informacji "
                               "PIT/ZG"),
                true);
  PIT39_ppSumaOdpisowAmortyzacyjnychZagranica->Sciezka =
      QStringLiteral("PIT39.PITZG_DochodNieruchomosci.PITZG_ppBSumaOdpisowAmort");
  PIT39_ppSumaOdpisowAmortyzacyjnychZagranica->Rodzaj = RodzajZG::Amortyzacja;
  Podpola = {PIT39_ppSumaOdpisowAmortyzacyjnych, PIT39_ppSumaOdpisowAmortyzacyjnychZagranica};
}

// --- income, exemption, tax --------------------------------------------------------------------

void TPIT39_Dochod::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT39* f = Formularz(this);
  // Depreciation is added back to the income: revenue of 100000, costs of 80000 and depreciation
  // of 5000 give 25000.
  const KwotaPola d = Suma(Roznica(Kwota(f->PIT39_Przychod), Kwota(f->PIT39_Koszty)),
                           Kwota(f->PIT39_SumaOdpisowAmortyzacyjnych));
  // A negative result leaves the income empty, not zero; the amount then appears in the loss box.
  UstawKwote(this, Nieujemna(d) ? d : KwotaPola());
}

void TPIT39_Strata::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT39* f = Formularz(this);
  // This is the income formula with its sign turned, so depreciation makes the loss smaller: costs
  // of 100000, revenue of 80000 and depreciation of 5000 give 15000. A change to one of the two
  // formulas must be made in the other as well.
  const KwotaPola s = Roznica(Roznica(Kwota(f->PIT39_Koszty), Kwota(f->PIT39_Przychod)),
                              Kwota(f->PIT39_SumaOdpisowAmortyzacyjnych));
  UstawKwote(this, Nieujemna(s) ? s : KwotaPola());
}

void TPIT39_DochodZwolnionyArt21Ust1Pkt131::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT39_ppWlasneCeleMieszkaniowe, TKwota2Nieujemna, this,
                QStringLiteral("Wydatki poniesione na własne cele mieszkaniowe od dnia odpłatnego zbycia, nie później "
                               "niż w okresie dwóch lat od końca roku podatkowego, w którym nastąpiło odpłatne zbycie "
                               "(wydatki za kwotę przychodu uzyskanego ze zbycia tej nieruchomości lub tego prawa "
                               "majątkowego)"),
                true);
}

// The exempt income is the income times the housing expenses divided by the revenue, with the
// expenses counted at most up to the revenue. An income of 25000, expenses of 40000 and revenue of
// 100000 give 25000 * 40000 / 100000 = 10000.
void TPIT39_DochodZwolnionyArt21Ust1Pkt131::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT39* f = Formularz(this);
  const KwotaPola w = Kwota(PIT39_ppWlasneCeleMieszkaniowe);
  // Without typed expenses no exemption is claimed, so the box stays empty.
  if (!w) return UstawKwote(this, std::nullopt);
  const Currency p = Wartosc(Kwota(f->PIT39_Przychod)), d = Wartosc(Kwota(f->PIT39_Dochod));
  const TUserMsg m1 = Msg("Wydatki poniesione na własne cele mieszkaniowe uwzględniono do wysokości przychodu z "
                          "odpłatnego zbycia nieruchomości i praw majątkowych - przy obliczaniu dochodu zwolnionego na "
                          "podstawie art. 21 ust. 1 pkt 131 ustawy.");
  // There is no income to exempt, so the result is zero whatever was spent.
  if (d <= Currency()) {
    PIT39_ppWlasneCeleMieszkaniowe->AddErr(errInfo, m1);
    return UstawKwote(this, Currency());
  }
  // Expenses above the revenue exempt the whole income and tell the user about the cap. Expenses
  // equal to the revenue go on to the proportion, which gives the same amount without a message.
  if (*w > p) {
    PIT39_ppWlasneCeleMieszkaniowe->AddErr(errInfo, m1);
    return UstawKwote(this, d);
  }
  // Guards the division below. Zero revenue can get this far when depreciation above the costs
  // produced an income and the typed expenses are zero.
  if (p == Currency()) return UstawKwote(this, Currency());
  UstawKwote(this, Zaokraglij(d.ToExtended() * w->ToExtended() / p.ToExtended()));
}

void TPIT39_PodstawaObliczeniaPodatku::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  TPIT39* f = Formularz(this);
  // The exemption as calculated is a share of the income and so does not exceed it, but an amount
  // typed over it can, which is why the base is stopped at zero below.
  const KwotaPola r = Roznica(Kwota(f->PIT39_Dochod), Kwota(f->PIT39_DochodZwolnionyArt21Ust1Pkt131));
  // An unset base is passed on as unset, and the tax box then stays empty too.
  if (!r) return UstawKwote(this, std::nullopt);
  UstawKwote(this, *r < Currency() ? Currency() : *r);
}

void TPIT39_PodatekOdDochArt30e::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT39* f = Formularz(this);
  const KwotaPola podstawa = Kwota(f->PIT39_PodstawaObliczeniaPodatku);
  if (!podstawa) return UstawKwote(this, std::nullopt);
  // The rate is fixed at 19%, unlike PIT-38, where it is read from a box: a base of 15000 gives
  // 2850.
  UstawKwote(this, Zaokraglij(podstawa->ToExtended() * 19 / 100.0L));
}

// The sub-box holds the full foreign tax taken from the annexes, while this box holds the part of
// it that may be credited.
void TPIT39_PodatekZaplZaGranicaArt30eUst8i9::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT39_pp1PodatekZaplZaGranicaArt30eUst8i9, TPoleZPITZG, this,
                QStringLiteral("Podatek zapłacony za granicą przeliczony na złote (art. 30e ust. 8 i 9 ustawy)"),
                true);
  PIT39_pp1PodatekZaplZaGranicaArt30eUst8i9->Sciezka = QStringLiteral("PIT39.PITZG_PodatekNieruchomosci");
  PIT39_pp1PodatekZaplZaGranicaArt30eUst8i9->Rodzaj = RodzajZG::Podatek;
}

// The credit is capped by the share of the tax that falls on the foreign income. With a foreign
// income of 20000 in a total of 50000 and a tax of 9500 the cap is 20000 * 9500 / 50000 = 3800, so
// 5000 paid abroad counts as 3800 and 3000 counts in full.
void TPIT39_PodatekZaplZaGranicaArt30eUst8i9::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT39* f = Formularz(this);
  const KwotaPola t = Kwota(PIT39_pp1PodatekZaplZaGranicaArt30eUst8i9);
  if (!t) return UstawKwote(this, std::nullopt);
  const KwotaPola p = Kwota(f->PIT39_Przychod->PIT39_ppPrzychodZZagranicy);
  const KwotaPola k = Kwota(f->PIT39_Koszty->PIT39_ppKosztyZZagranicy);
  const KwotaPola a = Kwota(f->PIT39_SumaOdpisowAmortyzacyjnych->PIT39_ppSumaOdpisowAmortyzacyjnychZagranica);
  // The test is for unset amounts, not for zeros: a single foreign amount, even 0.00, is enough to
  // avoid the message.
  if (!p && !k && !a) {
    PIT39_pp1PodatekZaplZaGranicaArt30eUst8i9->AddErr(
        errHigh, Msg("Nie wykazano kwoty przychodu uzyskanego za granicą, pomimo podania kwoty podatku."));
    return UstawKwote(this, Currency());
  }
  // Foreign income follows the same rule as the total: revenue less costs plus depreciation.
  const Currency fz = Wartosc(p) - Wartosc(k) + Wartosc(a);
  const Currency dochod = Wartosc(Kwota(f->PIT39_Dochod));
  // Without a positive foreign income there is nothing to credit against, and a total of zero
  // would make the division below impossible.
  if (fz <= Currency() || dochod <= Currency()) return UstawKwote(this, Currency());
  // The tax in this product is already reduced by the housing exemption while the divisor is the
  // income before it, so a larger exemption also lowers the cap.
  const Currency limit =
      Zaokraglij(fz.ToExtended() * Wartosc(Kwota(f->PIT39_PodatekOdDochArt30e)).ToExtended() / dochod.ToExtended());
  UstawKwote(this, *t < limit ? *t : limit);
}

// The box stays empty only when both amounts are missing. Otherwise the credit is taken off and
// the result stops at zero: 9500 less 3800 gives 5700.
void TPIT39_PodatekNalezny::DoCalculate() {
  TPodatek::DoCalculate();
  TPIT39* f = Formularz(this);
  const KwotaPola a = Kwota(f->PIT39_PodatekOdDochArt30e), b = Kwota(f->PIT39_PodatekZaplZaGranicaArt30eUst8i9);
  if (!a && !b) return UstawKwote(this, std::nullopt);
  const Currency r = Wartosc(a) - Wartosc(b);
  UstawKwote(this, r < Currency() ? Currency() : r);
}

void TPIT39_KwotaDoZaplaty::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPIT39* f = Formularz(this);
  // The difference box always carries a value, so one term is present even on an untouched return.
  // The monthly amounts and the box of art. 45 ust. 3c do not enter this sum.
  UstawKwote(this, Suma({Kwota(f->PIT39_PodatekNalezny), Kwota(f->PIT39_ZryczPodDochArt29_30_30a),
                         Kwota(f->PIT39_RoznicaPomZryczPodAPodZaplZaGranica)}));
}

// The month is given in Arabic digits here, while the captions of PIT-38 use Roman ones. The base
// class calls this with 1 to 12 while it creates the boxes.
QString TPIT39_ZryczPodDochArt44Ust1b::PodpisMiesiaca(int pMiesiac) const {
  return QStringLiteral("Miesiąc ") + QString::number(pMiesiac);
}

// --- the form ----------------------------------------------------------------------------

TPIT39::TPIT39(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable, TXmlElement pNode)
    : TFormularzKogoData(AParent, AKogoDane, ACaption, AEnable, pNode) {}

// The first test covers a call made before InitializeChilds has created the member; such a form
// does not count as a correction.
bool TPIT39::IsKorekta() { return CelZlozenia && CelZlozenia->KorektaZeznania->GetValue(); }

// Maps the class name of an annex to the list that holds such annexes. For any other class the
// answer is null, so the caller has to test it.
TFormulDataList* TPIT39::AnnexList(const QString& pAnnexClass) {
  if (pAnnexClass == Klasa::PITZG) return PIT39_PITyZG;
  if (pAnnexClass == Klasa::ORDZU) return ORDZUy;
  if (pAnnexClass == Klasa::USPW) return USPWy;
  return nullptr;
}

// The order of creation matters: the sub-boxes of a section exist as soon as the section is
// created, but links between sections can be set only when both ends exist. The captions that
// quote box numbers therefore come last.
void TPIT39::InitializeChilds() {
  TFormularzKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT-39"));
  SetVersion(QStringLiteral("8"));
  KOLTAR_MEMBER(NrDokumentu, TNrDokumentu, this, QStringLiteral("Nr dokumentu"), true);
  KOLTAR_MEMBER(PIT39_Rok, TPIT39_Rok, this, QStringLiteral("Rok"), true);
  PIT39_Rok->SetRequired(true);
  KOLTAR_MEMBER(UrzadSkarbowy, TUrzadSkarbowy, this, QStringLiteral("Urząd ..."), true);
  KOLTAR_MEMBER(CelZlozenia, TCelZlozeniaFormularza, this, QStringLiteral("Cel złożenia formularza"), true);
  KOLTAR_MEMBER(DaneIdentyfikacyjneIAdres, TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania, this,
                QStringLiteral("Dane identyfikacyjne i aktualny adres zamieszkania"), true);
  // Either identifier is accepted for the taxpayer, so both have to be switched on.
  DaneIdentyfikacyjneIAdres->NrIdent->SetNIPEnabled(true);
  DaneIdentyfikacyjneIAdres->NrIdent->SetPESELEnabled(true);
  KOLTAR_MEMBER(PIT39_Przychod, TPIT39_Przychod, this, QStringLiteral("Przychód"), true);
  KOLTAR_MEMBER(PIT39_Koszty, TPIT39_Koszty, this, QStringLiteral("Koszty uzyskania przychodów"), true);
  KOLTAR_MEMBER(PIT39_SumaOdpisowAmortyzacyjnych, TPIT39_SumaOdpisowAmortyzacyjnych, this,
                QStringLiteral("Suma odpisów amortyzacyjnych"), true);
  KOLTAR_MEMBER(PIT39_Dochod, TPIT39_Dochod, this, QStringLiteral("Dochód"), true);
  KOLTAR_MEMBER(PIT39_Strata, TPIT39_Strata, this, QStringLiteral("Strata"), true);
  KOLTAR_MEMBER(PIT39_PITyZG, TPITyZG, this, QStringLiteral("PIT/ZG"), true);
  // The three foreign sub-boxes already exist inside their sections and can be given the list now.
  // All of them must get the same list, or the amounts would come from different annexes.
  PIT39_Przychod->PIT39_ppPrzychodZZagranicy->Lista = PIT39_PITyZG;
  PIT39_Koszty->PIT39_ppKosztyZZagranicy->Lista = PIT39_PITyZG;
  PIT39_SumaOdpisowAmortyzacyjnych->PIT39_ppSumaOdpisowAmortyzacyjnychZagranica->Lista = PIT39_PITyZG;
  KOLTAR_MEMBER(PIT39_DochodZwolnionyArt21Ust1Pkt131, TPIT39_DochodZwolnionyArt21Ust1Pkt131, this,
                QStringLiteral("Kwota dochodu zwolnionego na podstawie art. 21 ust. 1 pkt 131 ustawy"), true);
  KOLTAR_MEMBER(PIT39_PodstawaObliczeniaPodatku, TPIT39_PodstawaObliczeniaPodatku, this,
                QStringLiteral("Podstawa obliczenia podatku"), true);
  KOLTAR_MEMBER(PIT39_PodatekOdDochArt30e, TPIT39_PodatekOdDochArt30e, this,
                QStringLiteral("Podatek od dochodów, o których mowa w art. 30e ustawy"), true);
  KOLTAR_MEMBER(PIT39_PodatekZaplZaGranicaArt30eUst8i9, TPIT39_PodatekZaplZaGranicaArt30eUst8i9, this,
                QStringLiteral("Podatek zapłacony za granicą, o którym mowa w art. 30e ust. 8 i 9 ustawy"), true);
  // Connected separately, because this box is created later than the three above.
  PIT39_PodatekZaplZaGranicaArt30eUst8i9->PIT39_pp1PodatekZaplZaGranicaArt30eUst8i9->Lista = PIT39_PITyZG;
  KOLTAR_MEMBER(PIT39_PodatekNalezny, TPIT39_PodatekNalezny, this, QStringLiteral("Podatek należny"), true);
  // The captions of this box and its two sub-boxes stay empty until the end of the method, since
  // they quote the numbers of boxes that do not exist yet.
  KOLTAR_MEMBER(PIT39_ZryczPodDochArt29_30_30a, TSumaPodpol, this, QString(), true);
  // In the tree the sub-boxes belong to the section passed as their parent, although the pointers
  // to them are members of the form. The two also differ in type and so in rounding: this one
  // rounds up to the grosz.
  KOLTAR_MEMBER(PIT39_pp1ZryczPodDochArt29_30_30a, TKwota2WGore, PIT39_ZryczPodDochArt29_30_30a, QString(), true);
  KOLTAR_MEMBER(PIT39_pp2ZryczPodDochArt29_30_30a, TKwotaCNieujemna, PIT39_ZryczPodDochArt29_30_30a, QString(), true);
  // TSumaPodpol creates no children of its own, so without this line the section would have
  // nothing to add up.
  PIT39_ZryczPodDochArt29_30_30a->Podpola = {PIT39_pp1ZryczPodDochArt29_30_30a, PIT39_pp2ZryczPodDochArt29_30_30a};
  KOLTAR_MEMBER(PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5, TSumaPodpol, this,
                QStringLiteral("Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art. 30a "
                               "ust. 1 pkt 1-5 ustawy, uzyskanych poza granicami Rzeczypospolitej Polskiej"),
                true);
  KOLTAR_MEMBER(PIT39_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5, TKwota2WGore, PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5,
                QStringLiteral("Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art. 30a "
                               "ust. 1 pkt 1-3 ustawy, uzyskanych poza granicami Rzeczypospolitej Polskiej"),
                true);
  KOLTAR_MEMBER(PIT39_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5, TKwota2Nieujemna, PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5,
                QStringLiteral("Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art. 30a "
                               "ust. 1 pkt 1-5 (Z WYJĄTKIEM art. 30a ust. 1 pkt 1-3) ustawy, uzyskanych poza "
                               "granicami Rzeczypospolitej Polskiej"),
                true);
  PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5->Podpola = {PIT39_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5,
                                                       PIT39_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5};
  KOLTAR_MEMBER(PIT39_PodatekZaplZaGranicaArt30aUst9, TPodatekZaplZaGranicaArt30aUst9, this,
                QStringLiteral("Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 ustawy - możliwy do "
                               "odliczenia przeliczony na złote"),
                true);
  KOLTAR_MEMBER(PIT39_pp1PodatekZaplZaGranicaArt30aUst9, TKwota2Nieujemna, PIT39_PodatekZaplZaGranicaArt30aUst9,
                QStringLiteral("Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 ustawy (przeliczony na "
                               "złote) dotyczący przychodów (dochodów) wymienionych w art. 30a ust. 1 pkt 1-3 ustawy"),
                true);
  KOLTAR_MEMBER(PIT39_pp2PodatekZaplZaGranicaArt30aUst9, TKwota2Nieujemna, PIT39_PodatekZaplZaGranicaArt30aUst9,
                QStringLiteral("Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 ustawy (przeliczony na "
                               "złote) dotyczący przychodów (dochodów) INNYCH NIŻ wymienione w art. 30a ust. 1 pkt 1-3 "
                               "ustawy"),
                true);
  PIT39_PodatekZaplZaGranicaArt30aUst9->Podpola = {PIT39_pp1PodatekZaplZaGranicaArt30aUst9,
                                                   PIT39_pp2PodatekZaplZaGranicaArt30aUst9};
  // The two arrays are paired by index: each foreign tax is capped by the lump-sum tax at the same
  // position, so both must list pp1 before pp2.
  PIT39_PodatekZaplZaGranicaArt30aUst9->Zryczaltowany = {PIT39_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5,
                                                         PIT39_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5};
  KOLTAR_MEMBER(PIT39_RoznicaPomZryczPodAPodZaplZaGranica, TRoznicaPomZryczPodAPodZaplZaGranica, this,
                QStringLiteral("Różnica pomiędzy zryczałtowanym podatkiem a podatkiem zapłaconym za granicą"), true);
  // The position also decides the rounding: the first pair is kept to the grosz and the second
  // goes to whole złoty. A difference of 50.50 stays 50.50 in the first pair and becomes 51 in the
  // second.
  PIT39_RoznicaPomZryczPodAPodZaplZaGranica->Zryczaltowany = {PIT39_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5,
                                                              PIT39_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5};
  // These are the sub-boxes as typed, not the capped total, so the difference has to handle a
  // foreign tax above the lump-sum tax by itself.
  PIT39_RoznicaPomZryczPodAPodZaplZaGranica->Zaplacony = {PIT39_pp1PodatekZaplZaGranicaArt30aUst9,
                                                          PIT39_pp2PodatekZaplZaGranicaArt30aUst9};
  // Must be the same text as the Przypis of PIT39_InneInformacje below, as the message on this box
  // and the note in the additional information speak of one footnote.
  PIT39_RoznicaPomZryczPodAPodZaplZaGranica->Przypis = QStringLiteral("3)");
  KOLTAR_MEMBER(PIT39_KwotaDoZaplaty, TPIT39_KwotaDoZaplaty, this, QStringLiteral("KWOTA DO ZAPŁATY"), true);
  KOLTAR_MEMBER(PIT39_ZryczPodDochArt44Ust1b, TPIT39_ZryczPodDochArt44Ust1b, this,
                QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 44 ust. 1b ustawy"), true);
  KOLTAR_MEMBER(PIT39_DochPrzychWykazNaPodstArt45Ust3c, TKwota2Nieujemna, this,
                QStringLiteral("Kwota dochodów (przychodów)"), true);
  KOLTAR_MEMBER(PIT39_OPP, TOPP, this, QStringLiteral("OPP"), true);
  KOLTAR_MEMBER(PIT39_InneInformacje, TInneInformacje, this,
                QStringLiteral("... dodatkowe informacje, np. ułatwiające kontakt z podatnikiem (telefon, e-mail)"),
                true);
  // The note depends on this box, so the difference has to be created before the additional
  // information is connected.
  PIT39_InneInformacje->Roznica = PIT39_RoznicaPomZryczPodAPodZaplZaGranica;
  // The key by which the number of the difference box is looked up. It is plain text, and a key
  // missing from the table leaves the place of the number in the note empty.
  PIT39_InneInformacje->Analityka = QStringLiteral("PIT39.PIT39_RoznicaPomZryczPodAPodZaplZaGranica.Kwota");
  PIT39_InneInformacje->Przypis = QStringLiteral("3)");
  KOLTAR_MEMBER(PIT39_IloscPITZG, TIloscPITZG, this, QStringLiteral("PIT/ZG"), true);
  // The count uses the same list as the foreign sub-boxes, so the number of annexes and the
  // amounts taken from them agree.
  PIT39_IloscPITZG->Lista = PIT39_PITyZG;
  PIT39_IloscPITZG->Symbol = QStringLiteral("PIT-39");
  KOLTAR_MEMBER(ORDZUy, TORDZUy, this, QString(), true);
  KOLTAR_MEMBER(USPWy, TUSPWy, this, QStringLiteral("USPWy"), true);
  KOLTAR_MEMBER(PIT39_PodpisPodatnika, TPodpisPodatnika, this, QStringLiteral("Podpis podatnika"), true);
  KOLTAR_MEMBER(PIT39_ImieINazwiskoPelnomocnika, TPFTekst240, this,
                QStringLiteral("Imię i nazwisko oraz podpis pełnomocnika"), true);

  // The shared ending of the three captions below. It is read here because both quoted boxes must
  // exist before they can give their numbers.
  const QString koniec = PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5->NumerPola() + QStringLiteral(", ") +
                         PIT39_PodatekZaplZaGranicaArt30aUst9->NumerPola() + QStringLiteral(" oraz w części F");
  PIT39_ZryczPodDochArt29_30_30a->SetCaption(
      QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a ustawy, jeżeli podatek ten "
                     "nie został pobrany przez płatnika, z wyjątkiem podatku wykazanego w poz. ") +
      koniec);
  PIT39_pp1ZryczPodDochArt29_30_30a->SetCaption(
      QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 30a ust. 1 pkt 1-3 ustawy, jeżeli podatek "
                     "ten nie został pobrany przez płatnika, z wyjątkiem podatku wykazanego w poz. ") +
      koniec);
  // Covers what the first sub-box leaves out, so the two captions together describe the whole
  // section and have to be changed together.
  PIT39_pp2ZryczPodDochArt29_30_30a->SetCaption(
      QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a (Z WYJĄTKIEM art. 30a ust. 1 "
                     "pkt 1-3) ustawy, jeżeli podatek ten nie został pobrany przez płatnika, z wyjątkiem podatku "
                     "wykazanego w poz. ") +
      koniec);
}
