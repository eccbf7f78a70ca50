/*
 * Builds, for each person of the pair, the tree of fields that describes income earned abroad and
 * the tax paid on it; no amounts are calculated here. Under each person stand two roots:
 * TPIT36_DochodyOsiagnieteZaGranica for the progression method and
 * TPIT36_PodatekZaplaconyZaGranica for the proportional one. Below them lie two largely parallel
 * sets of nodes with names ending in MetProgres and MetProporcjon. Each InitializeChilds calls its
 * base class first and then creates its own children, so the trees grow from the top down. The tax
 * computation reads the amounts of the two roots: the first raises the tax rate, the second is
 * subtracted from the tax.
 */
#include "forms/pit36/TObliczeniePodatkuMalzonkow.h"

#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "taxyear/Tq2017_TekstStaly.h"

namespace {

// The caption of the program option of 188a / 193a: five lines, the second
// empty; pMetoda names the method in the two lines of exceptions.
QString OpisObliczaniaPrzezProgram(const QString& pMetoda) {
  // The finished text still holds one %1 marker, in the first of the two exceptions, so each
  // caller has to complete it with one arg call. pMetoda is joined in before that and therefore
  // must not contain such a marker itself.
  const QString crlf = QStringLiteral("\r\n");
  return QStringLiteral("Kwota dochodu będzie obliczona automatycznie na podstawie danych z dołączonego(-ych) "
          "załącznika(-ów) PIT/ZG") +
         crlf + crlf +
         QStringLiteral("W przypadkach wymienionych poniżej należy wpisać samodzielnie obliczoną kwotę dochodu z zagranicy:") +
         crlf +
         QStringLiteral("- osiągnięto przychody i poniesiono koszty uzyskania przychodów z \"Należności ze stosunku: pracy "
          "...\" w więcej niż jednym z państw, dla których stosuje się ") +
         pMetoda +
         QStringLiteral(" a przedziały czasowe%1uzyskiwania tych przychodów \"zazębiają się\" (chodzi o zasadność zastosowania "
          "podwyższonych limitów kosztów uzyskania przychodów a dokonane wybory \"Z jednego stosunku pracy\" na "
          "poszczególnych PIT/ZG),") +
         crlf +
         QStringLiteral("- osiągnięto przychody i poniesiono koszty uzyskania przychodów z \"Działalność wykonywana osobiście "
          "...\" wymienionej w art. 13 pkt 5, 7 i 9 ustawy w więcej niż jednym z państw, dla których stosuje się ") +
         pMetoda +
         QStringLiteral(" a przedziały czasowe uzyskiwania tych przychodów \"zazębiają się\" (chodzi o zasadność zastosowania "
          "podwyższonych limitów kosztów uzyskania przychodów a dokonane wybory \"Z JEDNEGO stosunku prawnego\" na "
          "poszczególnych PIT/ZG).");
}

// The caption is put together from a fixed beginning, the point of the article and a fixed ending:
// "pkt 5" gives a text that closes with "art. 13 pkt 5 ustawy". pPunkt has to bring the word "pkt"
// along, as it is not added here.
QString IloscPodmiotowCaption(const char* pPunkt, bool pProporcjonalna) {
  // Both beginnings end in a space, which separates them from pPunkt. The proportional one differs
  // by the bracketed remark that the number covers all countries of that method, so the user can
  // tell the two questions apart.
  return Tq2017::TekstStaly(pProporcjonalna
                               ? "Ilość podmiotów dotyczących kosztów uzyskania przychodu (z zagranicy dla wszystkich "
                                 "państw dot. metody proporcjonalnej) z tytułu źródeł przychodów wymienionych w art. 13 "
                               : "Ilość podmiotów dotyczących kosztów uzyskania przychodu z tytułu źródeł przychodów "
                                 "wymienionych w art. 13 ") +
         Tq2017::TekstStaly(pPunkt) + QStringLiteral(" ustawy");
}

}  // namespace

// ---------------------------------------------------------------- the choice kinds

void zagranica::TPIT36_IloscStosunkowPracy::InitializeChilds() {
  // The four choice kinds follow one pattern: the base class is set up, each option is added by
  // its own type, and the returned pointer is kept in a member so that code can name an option
  // without relying on its position.
  TPFEnum::InitializeChilds();
  ZJednegoSP = AddEnum<TZJednegoSP>();
  // OpisObliczaniaPrzezProgram quotes this caption word for word when it explains the exceptions,
  // so the two texts have to be changed together.
  ZJednegoSP->SetCaption(QStringLiteral("Z jednego stosunku pracy"));
  ZWieluSP = AddEnum<TZWieluSP>();
  ZWieluSP->SetCaption(QStringLiteral("Z wielu stosunków pracy"));
}

void zagranica::TPIT36_InfoDojazd::InitializeChilds() {
  TPFEnum::InitializeChilds();
  BezDojazdu = AddEnum<TBezDojazdu>();
  BezDojazdu->SetCaption(QStringLiteral("Bez dojazdu z innej miejscowości"));
  ZDojazdem = AddEnum<TZDojazdem>();
  ZDojazdem->SetCaption(QStringLiteral("Dojazd z innej miejscowości"));
}

// Both answers are options of their own, so "not paid" is something the user states and can be
// told from a question left unanswered.
void zagranica::TPIT36_DodatekZaRozlake::InitializeChilds() {
  TPFEnum::InitializeChilds();
  BylWyplDodatekZaRozlake = AddEnum<TBylWyplDodatekZaRozlake>();
  BylWyplDodatekZaRozlake->SetCaption(QStringLiteral("Był wypłacany dodatek za rozłąkę"));
  NieBylWyplDodatekZaRozlake = AddEnum<TNieBylWyplDodatekZaRozlake>();
  NieBylWyplDodatekZaRozlake->SetCaption(QStringLiteral("Nie był wypłacany dodatek za rozłąkę"));
}

// The members have the same names as in TPIT36_IloscStosunkowPracy, but the options here concern
// legal relationships and not employment. They are separate types, so the two kinds cannot be
// exchanged.
void zagranica::TPIT36_IloscStosunkowPrawnych::InitializeChilds() {
  TPFEnum::InitializeChilds();
  ZJednegoSP = AddEnum<TZJednegoSP>();
  // This text, capitals included, is also quoted in OpisObliczaniaPrzezProgram and has to stay the
  // same in both places.
  ZJednegoSP->SetCaption(QStringLiteral("Z JEDNEGO stosunku prawnego"));
  ZWieluSP = AddEnum<TZWieluSP>();
  // The second option is wider than "several payers": several legal relationships with one and the
  // same payer belong here as well.
  ZWieluSP->SetCaption(QStringLiteral("Od więcej niż jednego podmiotu albo od tego samego podmiotu, ale z tytułu KILKU stosunków prawnych"));
}

// ---------------------------------------------------------------- progression method

void TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres::InitializeChilds() {
  // The three questions about employment costs are grouped under a plain TFormNode, which holds no
  // amount of its own and serves only as their parent.
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ZagranicaKosztySPIloscSPMetProgres, TPIT36_ZagranicaKosztySPIloscSPMetProgres, this, QString(),
                true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztySPInfoDojazdMetProgres, TPIT36_ZagranicaKosztySPInfoDojazdMetProgres, this,
                QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres, TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres,
                this, QString(), true);
}

// Employment revenue outside the 50 per cent costs. KosztySPKw and KosztySPKwPoLimicie are
// separate nodes, so code that needs a cost amount has to choose deliberately between them.
void TPIT36_ZagranicaSPBezAutors50ProcMetProgres::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ZagranicaPrzychodSPMetProgres, TPIT36_ZagranicaPrzychodSPMetProgres, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztySPKwMetProgres, TPIT36_ZagranicaKosztySPKwMetProgres, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztySPKwPoLimicieMetProgres, TPIT36_ZagranicaKosztySPKwPoLimicieMetProgres, this,
                QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres,
                TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztySPBiletyMetProgres, TPIT36_ZagranicaKosztySPBiletyMetProgres, this, QString(),
                true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztySPAutorskieMetProgres, TPIT36_ZagranicaKosztySPAutorskieMetProgres, this,
                QString(), true);
}

// The 50 per cent part has a revenue of its own next to its costs. It has no node for a limit, for
// tickets or for the additional questions, unlike the part above.
void TPIT36_ZagranicaSPZAutors50ProcMetProgres::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ZagranicaPrzychodSP50ProcMetProgres, TPIT36_ZagranicaPrzychodSP50ProcMetProgres, this,
                QString(), true);
  KOLTAR_MEMBER(PIT36_Zagranica50ProcKosztySPMetProgres, TPIT36_Zagranica50ProcKosztySPMetProgres, this, QString(),
                true);
}

// Employment is the one source split into two subgroups, so its revenue and cost nodes lie one
// level deeper than those of the other sources. Code that walks the tree cannot assume the same
// depth everywhere.
void TPIT36_ZagranicaDochodSPMetProgres::InitializeChilds() {
  TPIT36_ZmiennaFormularza::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ZagranicaSPBezAutors50ProcMetProgres, TPIT36_ZagranicaSPBezAutors50ProcMetProgres, this,
                QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaSPZAutors50ProcMetProgres, TPIT36_ZagranicaSPZAutors50ProcMetProgres, this, QString(),
                true);
}

// The user picks here who works out the foreign income: himself or the program from the PIT/ZG
// annexes. The caption of the second option lists the cases in which the first must be used.
void TPIT36_ppDochodyOsiagnieteZaGranica::InitializeChilds() {
  TPFEnum::InitializeChilds();
  DochodyOsiagnieteZaGranicaSamodzielnie = AddEnum<TDochodyOsiagnieteZaGranicaSamodzielnie>();
  DochodyOsiagnieteZaGranicaSamodzielnie->SetCaption(QStringLiteral("Kwota będzie obliczona samodzielnie."));
  DochodyOsiagnieteZaGranicaPrzezProgram = AddEnum<TDochodyOsiagnieteZaGranicaPrzezProgram>();
  DochodyOsiagnieteZaGranicaPrzezProgram->SetCaption(
      OpisObliczaniaPrzezProgram(QStringLiteral("metodę wyłączenia z progresją")).arg(QString()));
}

void TPIT36_ZagranicaDochodDGMetProgres::InitializeChilds() {
  TPIT36_ZmiennaFormularza::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ZagranicaPrzychodDGMetProgres, TPIT36_ZagranicaPrzychodDGMetProgres, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztyDGMetProgres, TPIT36_ZagranicaKosztyDGMetProgres, this, QString(), true);
}

// The nodes come in pairs of costs and income for four groups of art. 13: point 5, point 7, point
// 9, and points 2, 4, 6 and 8 together. In this method the income nodes hang below the costs node,
// whereas the proportional method puts them directly under its root, so a path that works for one
// does not work for the other.
void TPIT36_ZagranicaKosztyDzialOsobMetProgres::InitializeChilds() {
  TPIT36_ZmiennaFormularza::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres,
                TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres,
                TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres,
                TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres,
                TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres,
                TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres,
                TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres,
                TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres,
                TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres, this, QString(), true);
}

// Revenue stands here as a single node for the whole source, while the costs node branches further
// into the groups of art. 13.
void TPIT36_ZagranicaDochodDzialOsobMetProgres::InitializeChilds() {
  TPIT36_ZmiennaFormularza::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ZagranicaPrzychodDzialOsobMetProgres, TPIT36_ZagranicaPrzychodDzialOsobMetProgres, this,
                QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztyDzialOsobMetProgres, TPIT36_ZagranicaKosztyDzialOsobMetProgres, this, QString(),
                true);
}

void TPIT36_ZagranicaDochodNajemMetProgres::InitializeChilds() {
  TPIT36_ZmiennaFormularza::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ZagranicaPrzychodNajemMetProgres, TPIT36_ZagranicaPrzychodNajemMetProgres, this, QString(),
                true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztyNajemMetProgres, TPIT36_ZagranicaKosztyNajemMetProgres, this, QString(), true);
}

// One revenue node is shared by two cost nodes, the ordinary one and the 50 per cent one.
// Employment does this differently and gives the 50 per cent costs a revenue of their own.
void TPIT36_ZagranicaDochodPrawaAutorskieMetProgres::InitializeChilds() {
  TPIT36_ZmiennaFormularza::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ZagranicaPrzychodPrawaAutorskieMetProgres, TPIT36_ZagranicaPrzychodPrawaAutorskieMetProgres,
                this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztyPrawaAutorskieMetProgres, TPIT36_ZagranicaKosztyPrawaAutorskieMetProgres, this,
                QString(), true);
  KOLTAR_MEMBER(PIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres,
                TPIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres, this, QString(), true);
}

void TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres::InitializeChilds() {
  TPIT36_ZmiennaFormularza::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres,
                TPIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres, TPIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres,
                this, QString(), true);
}

// Disposal of things has its own node and is not part of the other sources above, which matches
// the separate revenue box that the tax computation checks.
void TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres::InitializeChilds() {
  TPIT36_ZmiennaFormularza::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres,
                TPIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres,
                TPIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres, this, QString(), true);
}

// The root is itself an amount field, and the nodes below it supply the details by source. The
// computation of the tax looks at the root's amount alone, so a value in a detail node has no
// effect there until it reaches the root.
void TPIT36_DochodyOsiagnieteZaGranica::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ZagranicaDochodSPMetProgres, TPIT36_ZagranicaDochodSPMetProgres, this, QString(), true);
  // The choice between own calculation and calculation by the program stands beside the sources,
  // so it holds for the whole amount of this person and not for a single source.
  KOLTAR_MEMBER(PIT36_ppDochodyOsiagnieteZaGranica, TPIT36_ppDochodyOsiagnieteZaGranica, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodDGMetProgres, TPIT36_ZagranicaDochodDGMetProgres, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodDzialOsobMetProgres, TPIT36_ZagranicaDochodDzialOsobMetProgres, this, QString(),
                true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodNajemMetProgres, TPIT36_ZagranicaDochodNajemMetProgres, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodPrawaAutorskieMetProgres, TPIT36_ZagranicaDochodPrawaAutorskieMetProgres, this,
                QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodEmerytRentMetProgres, TPIT36_ZagranicaDochodEmerytRentMetProgres, this,
                QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres, TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres,
                this, QString(), true);
  // The numbers of payers are asked for points 5, 7 and 9 only; the joint group of points 2, 4, 6
  // and 8 has no such node. They hang directly under the root and not under the node of the source
  // they concern.
  KOLTAR_MEMBER(PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres,
                TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres, this,
                IloscPodmiotowCaption("pkt 5", false), true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres,
                TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres, this,
                IloscPodmiotowCaption("pkt 7", false), true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres,
                TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres, this,
                IloscPodmiotowCaption("pkt 9", false), true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres,
                TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres, this, QString(), true);
}

// ---------------------------------------------------------------- proportional method

void TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon::InitializeChilds() {
  // The same three questions as in the progression tree, kept as separate nodes because a person
  // may have income under both methods and answer differently for each.
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ZagranicaKosztySPIloscSPMetProporcjon, TPIT36_ZagranicaKosztySPIloscSPMetProporcjon, this,
                QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztySPInfoDojazdMetProporcjon, TPIT36_ZagranicaKosztySPInfoDojazdMetProporcjon, this,
                QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon,
                TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon, this, QString(), true);
}

// This class name and its member lack the "Met" that the neighbouring names have. The name has to
// be used as it stands, and a search for the MetProporcjon ending will not find it.
void TPIT36_ZagranicaSPBezAutors50ProcProporcjon::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ZagranicaPrzychodSPMetProporcjon, TPIT36_ZagranicaPrzychodSPMetProporcjon, this, QString(),
                true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztySPKwMetProporcjon, TPIT36_ZagranicaKosztySPKwMetProporcjon, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon, TPIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon,
                this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon,
                TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztySPBiletyMetProporcjon, TPIT36_ZagranicaKosztySPBiletyMetProporcjon, this,
                QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaKosztySPAutorskieMetProporcjon, TPIT36_ZagranicaKosztySPAutorskieMetProporcjon, this,
                QString(), true);
}

// As in the progression tree, the 50 per cent part consists of just its revenue and its costs.
void TPIT36_ZagranicaSPZAutors50ProcMetProporcjon::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ZagranicaPrzychodSP50ProcMetProporcjon, TPIT36_ZagranicaPrzychodSP50ProcMetProporcjon, this,
                QString(), true);
  KOLTAR_MEMBER(PIT36_Zagranica50ProcKosztySPMetProporcjon, TPIT36_Zagranica50ProcKosztySPMetProporcjon, this,
                QString(), true);
}

// Joins the two employment parts under one form variable, so both methods keep the same depth for
// this source.
void TPIT36_ZagranicaDochodSPMetProporcjon::InitializeChilds() {
  TPIT36_ZmiennaFormularza::InitializeChilds();
  KOLTAR_MEMBER(PIT36_ZagranicaSPBezAutors50ProcProporcjon, TPIT36_ZagranicaSPBezAutors50ProcProporcjon, this,
                QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaSPZAutors50ProcMetProporcjon, TPIT36_ZagranicaSPZAutors50ProcMetProporcjon, this,
                QString(), true);
}

// This is a type of its own and not the one from the progression tree, so each person can let the
// program work out one method and enter the other by hand.
void TPIT36_pp1aPodatekZaplaconyZaGranica::InitializeChilds() {
  TPFEnum::InitializeChilds();
  DochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie = AddEnum<TDochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie>();
  DochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie->SetCaption(
      QStringLiteral("Kwota będzie obliczona samodzielnie."));
  DochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram = AddEnum<TDochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram>();
  // The marker left in the text is filled with a space here, which keeps the words "czasowe" and
  // "uzyskiwania" apart.
  DochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram->SetCaption(
      OpisObliczaniaPrzezProgram(QStringLiteral("metodę proporcjonalną")).arg(QStringLiteral(" ")));
}

void TPIT36_PodatekZaplaconyZaGranica::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  // The wording for the person is taken from the column this node stands in, so one class serves
  // both persons. It is read once, while the tree is built, and goes into the two captions below
  // as fixed text.
  const QString p = PITSkala::OsobaKolumny(this);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodSPMetProporcjon, TPIT36_ZagranicaDochodSPMetProporcjon, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodDGMetProporcjon, TPIT36_ZagranicaDochodDGMetProporcjon, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodDzialOsobMetProporcjon, TPIT36_ZagranicaDochodDzialOsobMetProporcjon, this,
                QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodNajemMetProporcjon, TPIT36_ZagranicaDochodNajemMetProporcjon, this, QString(),
                true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodPrawaAutorskieMetProporcjon, TPIT36_ZagranicaDochodPrawaAutorskieMetProporcjon,
                this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodEmerytRentMetProporcjon, TPIT36_ZagranicaDochodEmerytRentMetProporcjon, this,
                QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon,
                TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon, this, QString(), true);
  KOLTAR_MEMBER(PIT36_pp1aPodatekZaplaconyZaGranica, TPIT36_pp1aPodatekZaplaconyZaGranica, this, QString(), true);
  // The proportional method needs two amounts, the foreign income and the tax paid on it, each
  // already converted into złoty as the captions say. The root above them holds only the part of
  // the tax that may be deducted.
  KOLTAR_MEMBER(PIT36_pp1PodatekZaplaconyZaGranica, TPIT36_pp1PodatekZaplaconyZaGranica, this,
                QStringLiteral("Dochód ") + p + QStringLiteral(" uzyskany za granicą przeliczony na złote"), true);
  KOLTAR_MEMBER(PIT36_pp2PodatekZaplaconyZaGranica, TPIT36_pp2PodatekZaplaconyZaGranica, this,
                QStringLiteral("Podatek ") + p + QStringLiteral(" zapłacony za granicą przeliczony na złote"),
                true);
  // Passing true selects the caption that speaks of all countries of the proportional method. The
  // progression root asks for the same three points with false, and mixing them up would show the
  // user the wrong question.
  KOLTAR_MEMBER(PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon,
                TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon, this,
                IloscPodmiotowCaption("pkt 5", true), true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon,
                TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon, this,
                IloscPodmiotowCaption("pkt 7", true), true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProporcjon,
                TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProporcjon, this,
                IloscPodmiotowCaption("pkt 9", true), true);
  // These four income nodes are direct children of the root, in contrast to the progression tree,
  // where they lie below the costs of the source. Only income is kept here; there are no matching
  // cost nodes beside them.
  KOLTAR_MEMBER(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon,
                TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon,
                TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProporcjon,
                TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProporcjon, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon,
                TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon, this, QString(), true);
  KOLTAR_MEMBER(PIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon,
                TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon, this, QString(), true);
}

// ---------------------------------------------------------------- the pair

void TObliczeniePodatkuOsoby::InitializeChilds() {
  // Runs once for each person, so each one gets a full set of both trees. The tax computation
  // reaches them by column number through GetObliczeniePodatku.
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36_DochodyOsiagnieteZaGranica, TPIT36_DochodyOsiagnieteZaGranica, this,
                QStringLiteral("Dochody osiągnięte za granicą, o które jest zwiększona podstawa obliczenia podatku "
                               "do ustalenia stopy procentowej"),
                true);
  // This amount is limited to what may be deducted, as the caption says; the tax actually paid
  // abroad has its own node, pp2PodatekZaplaconyZaGranica, below it. Rule D subtracts this one.
  KOLTAR_MEMBER(PIT36_PodatekZaplaconyZaGranica, TPIT36_PodatekZaplaconyZaGranica, this,
                QStringLiteral("Podatek zapłacony za granicą - zgodnie z art. 27 ust. 9 i 9a ustawy - możliwy do "
                               "odliczenia przeliczony na złote"),
                true);
}

// The checks common to pairs run first and the messages about the spouse's data follow. This
// happens in the check step, apart from any calculation, and changes no amount here.
void TObliczeniePodatkuMalzonkow::DoCheck() {
  TParaMalzonkow::DoCheck();
  KomunikatyDanychMalzonka();
}
