/*
 * Builds the tree of the PIT/O annex and settles, node by node, whether a field is computed and
 * which messages it gets. InitializeChilds creates the nodes, then ZbudujRole stores bit masks
 * worked out from the name lists, the column and the place in the tree. CzyWykonacObliczenia sets
 * a node's mask against the annex's number, the kind of return and joint taxation. Messages other
 * than the one on repeated children pass through Dodaj, which drops them in the calculation pass;
 * DoCalculate and DoCheck add those that concern groups of fields. Repeated children are sought
 * across the annexes of one list, starting from annex 1.
 */
#include "forms/pito/TPITO.h"

#include "engine/TError.h"
#include "engine/TFormulDataList.h"
#include "engine/TUserMsg.h"
#include "forms/pit36/TPIT36PIT37_SposOpodatkowania.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

#include <initializer_list>
#include <vector>

using namespace UPITO;

namespace {

// --- the gate's roles ------------------------------------------------------------------
//
// Every node of the annex gets, once the tree is built, the bits of the
// gate's lists it belongs to, so that the gate is a table lookup and a few
// tests of the return.
enum TRola : std::uint64_t {
  rWspolne = 1ull << 0,         // step 1: computed in every annex
  // Kept apart from the strike-outs because the gate tests a number for content but a strike-out
  // for being ticked.
  rNumerMal = 1ull << 1,        // column 2's number
  rSkreslenieMal = 1ull << 2,   // column 2's strike-outs
  rOsoba1 = 1ull << 3,          // column 1's first name, surname, birth date
  rOsoba2 = 1ull << 4,          // column 2's
  rNieWypelniam = 1ull << 5,    // the annex's switch leaving the spouse out
  rBezMalzonka1 = 1ull << 6,    // column 1's "no spouse" box
  rAKwota = 1ull << 7,          // list A: amounts of annex 1
  rAOkres = 1ull << 8,          // list A: the earlier internet use
  rAOpis = 1ull << 9,           // list A: the kinds of other reliefs
  rS = 1ull << 10,              // list S
  rP28 = 1ull << 11,            // list P28
  rP28Dodatkowe = 1ull << 12,   // PIT-28 annex 1 besides list P28
  rC1 = 1ull << 13,             // list C1
  rC2 = 1ull << 14,             // list C2
  rI2 = 1ull << 15,             // list I2
  rN1Dodatkowe = 1ull << 16,    // PIT-36/PIT-37 annex 1 besides list C1
  // The number of children: refused in later annexes, computed in annex 1 through rN1Dodatkowe,
  // which RoleZList sets together with it.
  rLiczbaDzieci = 1ull << 17,
  rUlgaNaDzieci = 1ull << 18,   // the child relief of either column
  rRazemMal = 1ull << 19,       // column 2's totals
  rInfoMalWypelnione = 1ull << 20,  // column 2's extra information, filled
  rInfoMalZaznaczone = 1ull << 21,  // column 2's halving switch, ticked
  rDarowiznaMal = 1ull << 22,   // column 2's donee total
  rDziecko = 1ull << 23,        // a child block and its common boxes
  rDziecko1 = 1ull << 24,       // column 1's part of a child block
  rDziecko2 = 1ull << 25,       // column 2's
};

// The strings must equal the nodes' member names exactly, case included: a name that matches no
// node gives nobody a role, and nothing reports it.
QSet<QString> Nazwy(std::initializer_list<const char*> pNazwy) {
  QSet<QString> s;
  for (const char* n : pNazwy) s.insert(QString::fromLatin1(n));
  return s;
}

// The month is padded to two digits: for month 3 the name is PITO_ppLeki03, or
// PITO_ppLeki03DoOdliczenia when pDoOdliczenia is set.
QSet<QString> Leki(bool pDoOdliczenia) {
  QSet<QString> s;
  for (int m = 1; m <= 12; ++m) {
    s.insert(QStringLiteral("PITO_ppLeki%1").arg(m, 2, 10, QLatin1Char('0')) +
             (pDoOdliczenia ? QStringLiteral("DoOdliczenia") : QString()));
  }
  return s;
}

// The lists overlap, and a node gets the bits of each list that names it for its column. The
// constructor's order matters, because some lists are sums of sets filled before them.
struct TListy {
  QSet<QString> A, AOpis, S, P28, C1, C2, I2, InfoMal;
  TListy() {
    A = Nazwy({"PITO_DarowiznaLimitowanaPozytekPubliczny", "PITO_DarowiznaLimitowanaKultReligijny",
               "PITO_DarowiznaLimitowanaKrwiodawstwo", "PITO_DarowiznaOdrebneUstawy", "PITO_Rehabilitacyjne",
               "PITO_ZwrotSwiadczen", "PITO_UlgaInternetowa", "PITO_Technologie", "PITO_WplatyNaIKZE",
               "PITO_InneUlgiOdDochodu", "PITO_RazemOdliczeniaOdDochodu", "PITO_UlgaZaWyszkolenieUczniow",
               "PITO_SkladkiZUSAktywiz", "PITO_UlgaArt27g", "PITO_InneUlgiOdPodatku", "PITO_RazemOdliczeniaOdPodatku"});
    AOpis = Nazwy({"PITO_InneUlgiOdDochodu_opis", "PITO_InneUlgiOdPodatku_opis"});
    S = Nazwy({"PITO_ppDarowiznaLimitowanaPozytekPublicznyKw", "PITO_ppDarowiznaLimitowanaKultReligijnyKw",
               "PITO_ppDarowiznaLimitowanaKrwiodawstwoKw", "PITO_ppDarowiznaOdrebneUstawyKw", "PITO_KwotaDarowizny",
               "PITO_DarowiznaLimitowanaPozytekPubliczny", "PITO_DarowiznaLimitowanaKultReligijny",
               "PITO_DarowiznaLimitowanaKrwiodawstwo", "PITO_DarowiznaOdrebneUstawy", "PITO_pp1Rehabilitacyjne",
               "PITO_Rehabilitacyjne", "PITO_ZwrotSwiadczen", "PITO_UlgaInternetowa", "PITO_Technologie",
               "PITO_WplatyNaIKZE", "PITO_InneUlgiOdDochodu", "PITO_UlgaNaDzieci", "PITO_UlgaZaWyszkolenieUczniow",
               "PITO_SkladkiZUSAktywiz", "PITO_ppSkladkSpolecznDotUlgArt27g", "PITO_UlgaArt27g",
               "PITO_InneUlgiOdPodatku"});
    // Shared by P28 and C2, and by C1 through P28. It holds both the donation totals and the pp1
    // entries behind them.
    const QSet<QString> darowizny = Nazwy(
        {"PITO_DarowiznaLimitowanaPozytekPubliczny", "PITO_DarowiznaLimitowanaKultReligijny",
         "PITO_DarowiznaLimitowanaKrwiodawstwo", "PITO_DarowiznaOdrebneUstawy",
         "PITO_pp1DarowiznaLimitowanaPozytekPubliczny", "PITO_pp1DarowiznaLimitowanaKultReligijny",
         "PITO_pp1DarowiznaLimitowanaKrwiodawstwo", "PITO_pp1DarowiznaOdrebneUstawy"});
    // Only the DoOdliczenia months are here. The plain PITO_ppLeki01 to PITO_ppLeki12 stand in I2
    // alone, so in column 1 they get no role and the gate refuses to compute them.
    const QSet<QString> rehab = Nazwy({"PITO_MaxKwOdliczeniaOdDochodu", "PITO_Limit6ProcDarowizn",
                                       "PITO_ppRehabNieObliczajAutomatem", "PITO_PiesAsystujacyDoOdliczenia",
                                       "PITO_SamochodOsobowyDoOdliczenia", "PITO_PrzewodnikDoOdliczenia",
                                       "PITO_OdliczeniaRehabilitacyjneBezLimitu"}) +
                                Leki(true);
    P28 = rehab + darowizny +
          Nazwy({"PITO_pp1Rehabilitacyjne", "PITO_Rehabilitacyjne", "PITO_ZwrotSwiadczen",
                 "PITO_OkresKorzystZUlgiInternet", "PITO_InneUlgiOdDochodu_opis", "PITO_UlgaInternetowa",
                 "PITO_Technologie", "PITO_WplatyNaIKZE", "PITO_InneUlgiOdDochodu", "PITO_RazemOdliczeniaOdDochodu",
                 "PITO_UlgaZaWyszkolenieUczniow", "PITO_SkladkiZUSAktywiz", "PITO_ppSposobObliczeniaUlgaArt27g_pod",
                 "PITO_ppSkladkSpolecznDotUlgArt27g", "PITO_UlgaArt27g", "PITO_InneUlgiOdPodatku",
                 "PITO_RazemOdliczeniaOdPodatku"});
    // Has to follow P28, of which it is an extension: a name added to P28 is thereby also computed
    // in annex 1 of a PIT-36 or PIT-37.
    C1 = P28 + Nazwy({"PITO_UlgaNaDzieci", "PITO_pp1UlgaNaDzieci_pod", "PITO_pp3UlgaNaDzieci_pod",
                      "PITO_ppUlgaNaDzieci", "PITO_pp1UlgaArt27g", "PITO_pp2UlgaNaDzieci"});
    // Written out rather than derived from P28: it names the _mal nodes where P28 and C1 name the
    // _pod ones, and it leaves out the two descriptions, which belong to the whole annex.
    C2 = rehab + darowizny +
         Nazwy({"PITO_pp1Rehabilitacyjne", "PITO_Rehabilitacyjne", "PITO_ZwrotSwiadczen",
                "PITO_OkresKorzystZUlgiInternet", "PITO_UlgaInternetowa", "PITO_Technologie", "PITO_WplatyNaIKZE",
                "PITO_InneUlgiOdDochodu", "PITO_RazemOdliczeniaOdDochodu", "PITO_KwotaDarowizny", "PITO_UlgaNaDzieci",
                "PITO_pp1UlgaNaDzieci_mal", "PITO_pp3UlgaNaDzieci_mal", "PITO_ppUlgaNaDzieci",
                "PITO_UlgaZaWyszkolenieUczniow", "PITO_SkladkiZUSAktywiz", "PITO_UlgaArt27g", "PITO_pp1UlgaArt27g",
                "PITO_ppSposobObliczeniaUlgaArt27g_mal", "PITO_ppSkladkSpolecznDotUlgArt27g",
                "PITO_InneUlgiOdPodatku", "PITO_RazemOdliczeniaOdPodatku"});
    // Entries of column 2 that are out of place in annex 1 when the return is not joint. Some,
    // such as the DoOdliczenia months, are in C2 as well: computed under joint taxation, flagged
    // otherwise.
    I2 = Leki(false) + Leki(true) +
         Nazwy({"PITO_PiesAsystujacy", "PITO_SamochodOsobowy", "PITO_Przewodnik",
                "PITO_OdliczeniaRehabilitacyjneBezLimitu", "PITO_pp1DarowiznaLimitowanaPozytekPubliczny",
                "PITO_pp1DarowiznaLimitowanaKultReligijny", "PITO_pp1DarowiznaLimitowanaKrwiodawstwo",
                "PITO_pp1DarowiznaOdrebneUstawy", "PITO_pp1ZwrotSwiadczen", "PITO_pp1UlgaInternetowa",
                "PITO_pp1Technologie", "PITO_ppWplatyNaIKZE", "PITO_pp1InneUlgiOdDochodu",
                "PITO_pp1UlgaZaWyszkolenieUczniow", "PITO_pp1SkladkiZUSAktywiz", "PITO_UlgaNaDzieci",
                "PITO_ppUlgaNaDzieci", "PITO_ppSkladkSpolecznDotUlgArt27g", "PITO_pp1UlgaArt27g",
                "PITO_pp1InneUlgiOdPodatku"});
    InfoMal = Nazwy({"PITO_ppRehabNieObliczajAutomatem", "PITO_OkresKorzystZUlgiInternet", "PITO_pp1UlgaNaDzieci_mal",
                     "PITO_pp3UlgaNaDzieci_mal", "PITO_ppSposobObliczeniaUlgaArt27g_mal"});
  }
};

// The lists are built at the first call and kept for the life of the program, so callers may hold
// the reference.
const TListy& Listy() {
  static const TListy l;
  return l;
}

// The roles a list of names gives a node of column pKolumna (0: a node of
// the whole annex, which a list of either column may name), worked out from
// the lists themselves.
std::uint64_t RoleZList(const QString& n, int k) {
  const TListy& l = Listy();
  std::uint64_t r = 0;
  // Column 0 is left out, so a whole-annex node with a listed name is not taken for an amount.
  if (l.A.contains(n) && k != 0) r |= rAKwota;
  if (n == QLatin1String("PITO_OkresKorzystZUlgiInternet")) r |= rAOkres;
  if (l.AOpis.contains(n)) r |= rAOpis;
  if (k == 2 && l.S.contains(n)) r |= rS;
  // The tests k != 2 and k != 1 let column 0 through, since whole-annex nodes such as the _pod and
  // _mal ones are named in these lists too. Example: PITO_Rehabilitacyjne gets rAKwota, rP28 and
  // rC1 in column 1, but rAKwota, rS and rC2 in column 2.
  if (k != 2 && l.P28.contains(n)) r |= rP28;
  if (k != 2 && l.C1.contains(n)) r |= rC1;
  if (k != 1 && l.C2.contains(n)) r |= rC2;
  if (k == 2 && l.I2.contains(n)) r |= rI2;
  if (n == QLatin1String("PITO_LiczbaDzieci")) r |= rLiczbaDzieci | rN1Dodatkowe;
  // The descriptions are computed in annex 1 of either kind of return; in later annexes their
  // rAOpis bit makes the gate flag them when filled.
  if (n == QLatin1String("PITO_InneUlgiOdDochodu_opis") || n == QLatin1String("PITO_InneUlgiOdPodatku_opis")) {
    r |= rP28Dodatkowe | rN1Dodatkowe;
  }
  if (n == QLatin1String("PITO_MaxKwOdliczeniaOdPodatku")) r |= rN1Dodatkowe;
  if (n == QLatin1String("PITO_UlgaNaDzieci") && k != 0) r |= rUlgaNaDzieci;
  if (k == 2 && (n == QLatin1String("PITO_RazemOdliczeniaOdDochodu") || n == QLatin1String("PITO_RazemOdliczeniaOdPodatku"))) {
    r |= rRazemMal;
  }
  // In column 0 the _mal ending alone tells that a node is the spouse's. A name without it, such
  // as PITO_OkresKorzystZUlgiInternet, occurs for both persons and counts only in column 2.
  if (k != 1 && l.InfoMal.contains(n) && (k == 2 || n.endsWith(QLatin1String("_mal")))) r |= rInfoMalWypelnione;
  // Has a bit of its own because the gate tests this switch for being ticked, not for being
  // filled.
  if (k == 2 && n == QLatin1String("PITO_pp2UlgaNaDzieci")) r |= rInfoMalZaznaczone;
  return r;
}

// The roles of every name some list holds, for columns 0, 1 and 2. A name
// no list holds has no roles in any column.
using TRoleKolumn = std::array<std::uint64_t, 3>;

// Runs RoleZList once per name and column and keeps the result, so that marking the nodes of a new
// annex costs one hash look-up per node instead of a pass through all the lists.
const QHash<QString, TRoleKolumn>& RoleNazw() {
  static const QHash<QString, TRoleKolumn> role = [] {
    const TListy& l = Listy();
    QSet<QString> nazwy = l.A + l.AOpis + l.S + l.P28 + l.C1 + l.C2 + l.I2 + l.InfoMal;
    // The names RoleZList compares literally, some of which are in no list, PITO_LiczbaDzieci for
    // one. A new literal test there needs its name here as well, or the name never reaches
    // RoleZList and gets no role.
    for (const char* n : {"PITO_OkresKorzystZUlgiInternet", "PITO_LiczbaDzieci", "PITO_InneUlgiOdDochodu_opis",
                          "PITO_InneUlgiOdPodatku_opis", "PITO_MaxKwOdliczeniaOdPodatku", "PITO_UlgaNaDzieci",
                          "PITO_RazemOdliczeniaOdDochodu", "PITO_RazemOdliczeniaOdPodatku", "PITO_pp2UlgaNaDzieci"}) {
      nazwy.insert(QString::fromLatin1(n));
    }
    QHash<QString, TRoleKolumn> r;
    r.reserve(nazwy.size());
    for (const QString& n : nazwy) {
      const TRoleKolumn k{RoleZList(n, 0), RoleZList(n, 1), RoleZList(n, 2)};
      // Names without a role in any column are dropped; RoleZNazwy answers 0 for a missing name,
      // so the result is the same.
      if (k[0] || k[1] || k[2]) r.insert(n, k);
    }
    return r;
  }();
  return role;
}

// The roles of name n in column k (0 to 2): one look-up of the name.
std::uint64_t RoleZNazwy(const QString& n, int k) {
  const QHash<QString, TRoleKolumn>& role = RoleNazw();
  const auto it = role.constFind(n);
  return it == role.cend() ? 0 : (*it)[static_cast<std::size_t>(k)];
}

// Bits are added to those already there, so a node can be marked several times in any order. An
// empty mask makes no entry, which leaves nodes without roles out of the map.
void Oznacz(std::unordered_map<const TFormNode*, std::uint64_t>& pRole, const TFormNode* pNode, std::uint64_t pBity) {
  if (pNode && pBity) pRole[pNode] |= pBity;
}

// Walks a subtree: every node gets the roles of its name in column pKolumna
// plus pStale.
void OznaczPoddrzewo(std::unordered_map<const TFormNode*, std::uint64_t>& pRole, const TFormNode* pNode, int pKolumna,
                     std::uint64_t pStale, bool pWlacznie = true) {
  if (!pNode) return;
  // With pWlacznie false just the root of the walk is skipped.
  if (pWlacznie) Oznacz(pRole, pNode, RoleZNazwy(pNode->MemberName(), pKolumna) | pStale);
  // pWlacznie is not handed down, so the descendants are marked even when the root is not.
  for (int i = 0; i < pNode->ChildCount(); ++i) OznaczPoddrzewo(pRole, pNode->GetChilds(i), pKolumna, pStale);
}

// A missing node counts as empty, so the checks can pass a pointer without testing it first.
bool Puste(TFormNode* pNode) { return !pNode || pNode->Empty(); }

// A message record of the annex, made only when a message is added.
TUserMsg Msg(const char16_t* pText) { return TUserMsg{QString::fromUtf16(pText), {}}; }

// Where a text has %s, the caller of Dodaj passes one argument for it, mostly the box number from
// Poz. A text without %s is added without arguments.
const char16_t* const kDaneMalzonkaNieWypelniam =
    u"W poz. %s zaznaczono kwadrat \"Nie wype\u0142niam danych ma\u0142\u017conka na PIT/O\" a podano dane "
    u"ma\u0142\u017conka.";
const char16_t* const kKolejneZalaczniki = u"W kolejnych za\u0142\u0105cznikach PIT/O nie nale\u017cy wype\u0142nia\u0107 poz. %s.";
const char16_t* const kOdliczeniaMalzonka = u"W poz. %s niepotrzebnie wpisano odliczenia ma\u0142\u017conka.";
const char16_t* const kRazemMalzonka =
    u"Nie nale\u017cy wpisywa\u0107 odlicze\u0144 ma\u0142\u017conka, je\u015bli w zeznaniu PIT-36 lub PIT-37 w poz. %s "
    u"nie zaznaczono kwadratu 2 lub 3. Je\u015bli ma\u0142\u017conek sk\u0142ada odr\u0119bne zeznanie, nale\u017cy "
    u"wype\u0142ni\u0107 oddzielny PIT/O i do\u0142\u0105czy\u0107 do zeznania ma\u0142\u017conka.";
const char16_t* const kInfoMalzonka =
    u"W poz. %s niepotrzebnie okre\u015blono dodatkowe informacje dotycz\u0105ce odlicze\u0144 ma\u0142\u017conka.";
const char16_t* const kLiczbaDzieci = u"Liczb\u0119 dzieci nale\u017cy wpisa\u0107 w za\u0142\u0105czniku PIT/O nr 1.";
const char16_t* const kKwotaNr1 = u"Kwot\u0119 odliczenia nale\u017cy wpisa\u0107 w za\u0142\u0105czniku PIT/O nr 1.";
const char16_t* const kRodzajNr1 = u"Rodzaj odliczenia nale\u017cy wpisa\u0107 w za\u0142\u0105czniku PIT/O nr 1.";
// Here %s takes the number of the child's section, 1 to 6, and not a box number.
const char16_t* const kKwadratyMalzonka = u"Niepotrzebnie zaznaczono kwadrat(-y) ma\u0142\u017conka w cz\u0119\u015bci E.%s.";
const char16_t* const kCzescEPIT28 =
    u"Cz\u0119\u015bci E nie wype\u0142niaj\u0105 podatnicy sk\u0142adaj\u0105cy za\u0142\u0105cznik PIT/O wraz z "
    u"zeznaniem PIT-28.";
const char16_t* const kPozPIT28 =
    u"Poz. %s nie wype\u0142niaj\u0105 podatnicy sk\u0142adaj\u0105cy za\u0142\u0105cznik PIT/O wraz z zeznaniem PIT-28.";
const char16_t* const kMalzonekPIT28 =
    u"Nie nale\u017cy wpisywa\u0107 odlicze\u0144 ma\u0142\u017conka, je\u015bli jest wype\u0142niany PIT-28! Osobny "
    u"PIT/O nale\u017cy do\u0142\u0105czy\u0107 do oddzielnego zeznania ma\u0142\u017conka PIT-28, PIT-36 lub PIT-37!";
// This text and the next go together into one TUserMsg record; Msg leaves the second member of the
// record empty for the other texts.
const char16_t* const kPowtorzenieDziecka =
    u"Wyst\u0105pi\u0142o powt\u00f3rzenie danych - Podane dane identyfikacyjne dziecka powielaj\u0105 si\u0119 z danymi "
    u"wykazanymi w innej sekcji(-ach) na PIT/O. Popraw wprowadzone dane!";
const char16_t* const kPowtorzenieDzieckaZez =
    u"Podane dane identyfikacyjne dziecka powielaj\u0105 si\u0119 z danymi wykazanymi w innej sekcji. Popraw "
    u"wprowadzone dane!";

// Gives an empty string for a null node or a node that is not a field.
QString Poz(TFormNode* pNode) {
  auto* pole = dynamic_cast<TPoleFormularza*>(pNode);
  return pole ? pole->NumerPola() : QString();
}

// Dropping the message here lets the gate call this without asking which pass is running. A null
// node is ignored.
void Dodaj(TFormNode* pNa, TErrorWeight pWaga, const char16_t* pText, std::initializer_list<TFormatArg> pArgs = {}) {
  if (!pNa || pNa->GlobalSettings()->Calculation()) return;  // messages belong to the check pass
  pNa->AddErr(pWaga, Msg(pText), pArgs);
}

bool WypelnionePole(TFormNode* pNode) { return pNode && pNode->Wypelniono(); }

}  // namespace

// --- TPITOPodatnik --------------------------------------------------------------------------

TPITO_OdliczeniePITOsoby* TPITOPodatnik::Czesc(int pSekcja) const {
  // Sections count from 1 and the block array from 0: section 1 is block 0, and a section outside
  // 1 to 6 gives null through the getter's range test. Person 1 has the first part of the block,
  // any other value of FKogoDane the second.
  TPITO_DaneIdentyfikacyjneDziecka* blok = FPIT->GetPITO_DaneIdentyfikacyjneDziecka(pSekcja - 1);
  return blok ? blok->GetOdliczeniePIT(FKogoDane == 1 ? 1 : 2) : nullptr;
}

// The node that holds the three income conditions of this person; the accessors below only pick
// one of them.
TPITO_pp3UlgaNaDzieci_pod* TPITOPodatnik::Warunek() const {
  TPITO_pp3UlgaNaDzieci* w = FPIT->PITO_OdliczeniaOdPodatku->PITO_pp3UlgaNaDzieci;
  return FKogoDane == 1 ? w->PITO_pp3UlgaNaDzieci_pod : w->PITO_pp3UlgaNaDzieci_mal;
}

// Null when the section is outside 1 to 6, as in the two accessors that follow.
TPITO_OdliczenieCalyRok* TPITOPodatnik::PITO_OdliczenieCalyRok(int pSekcja) const {
  TPITO_OdliczeniePITOsoby* c = Czesc(pSekcja);
  return c ? c->PITO_OdliczenieCalyRok : nullptr;
}

// Only the section is tested here; the month goes on to GetMiesiac as it was given.
TPITO_Miesiac* TPITOPodatnik::PITO_OdliczenieMiesiac(int pSekcja, int pMiesiac) const {
  TPITO_OdliczeniePITOsoby* c = Czesc(pSekcja);
  return c ? c->PITO_OdliczenieMiesiacami->GetMiesiac(pMiesiac) : nullptr;
}

TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci* TPITOPodatnik::PITO_PrzyslugOdliczenieZTytUlgiNaDzieci(int pSekcja) const {
  TPITO_OdliczeniePITOsoby* c = Czesc(pSekcja);
  return c ? c->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci : nullptr;
}

// The two nodes have different types, and the cast gives both branches the pointer type that is
// returned.
TPITO_pp1UlgaNaDzieci_pod* TPITOPodatnik::PITO_pp1UlgaNaDzieci() const {
  TPITO_pp1UlgaNaDzieci* w = FPIT->PITO_OdliczeniaOdPodatku->PITO_pp1UlgaNaDzieci;
  return FKogoDane == 1 ? static_cast<TPITO_pp1UlgaNaDzieci_pod*>(w->PITO_pp1UlgaNaDzieci_pod)
                        : w->PITO_pp1UlgaNaDzieci_mal;
}

TDochodMalzonkowWZwiazkuPrzezCalyRok* TPITOPodatnik::DochodMalzonkowWZwiazkuPrzezCalyRok() const {
  return Warunek()->DochodMalzonkowWZwiazkuPrzezCalyRok;
}
TDochodOsSamotnieWychowujacejDziecko* TPITOPodatnik::DochodOsSamotnieWychowujacejDziecko() const {
  return Warunek()->DochodOsSamotnieWychowujacejDziecko;
}
TDochodOsNiePozostajacejWZwiazku* TPITOPodatnik::DochodOsNiePozostajacejWZwiazku() const {
  return Warunek()->DochodOsNiePozostajacejWZwiazku;
}

// Empties what this person entered for the child relief: the status, the income conditions and the
// parts of the six child blocks. The relief's amounts in the deduction columns stay. The tree must
// already be built, because the nodes are reached through FPIT's members without a null test.
void TPITOPodatnik::ClearFields() {
  PITO_pp1UlgaNaDzieci()->SetEmpty(true);
  DochodMalzonkowWZwiazkuPrzezCalyRok()->SetEmpty(true);
  DochodOsSamotnieWychowujacejDziecko()->SetEmpty(true);
  DochodOsNiePozostajacejWZwiazku()->SetEmpty(true);
  // The result of Czesc is used untested, which holds only while the loop stays within sections 1
  // to 6.
  for (int s = 1; s <= 6; ++s) {
    TPITO_OdliczeniePITOsoby* c = Czesc(s);
    c->PITO_OdliczenieCalyRok->SetEmpty(true);
    for (int m = 1; m <= 12; ++m) c->PITO_OdliczenieMiesiacami->GetMiesiac(m)->SetEmpty(true);
    c->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci->SetEmpty(true);
  }
}

// --- TPITO: the tree ----------------------------------------------------------------------

TPITO::TPITO(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable)
    : TZalacznikKogoData(AParent, AKogoDane, ACaption, AEnable),
      FPitPodatnik(std::make_unique<TPITOPodatnik>(this, 1)),
      FPitMalznek(std::make_unique<TPITOPodatnik>(this, 2)) {
  SetVersion(QStringLiteral("22"));
}

TPITO::~TPITO() = default;

// The base class builds its part first, then the annex adds its own nodes. The pair nodes receive
// the annex's person k, while the nodes of the whole annex do without it.
void TPITO::InitializeChilds() {
  TZalacznikKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT/O"));
  const TKogoDane k = KogoDane();
  KOLTAR_MEMBER(DaneIdentyfikacyjne, TPITO_DaneIdentyfikacyjneMalzonkow, this, k, true,
                QStringLiteral("Dane identyfikacyjne"), true);
  KOLTAR_MEMBER(PITO_NieWypelniamDanychMalzonkaNaPITO, TPITO_NieWypelniamDanychMalzonkaNaPITO, this,
                QStringLiteral("Nie wype\u0142niam danych ma\u0142\u017conka na PIT/O"), true);
  KOLTAR_MEMBER(Rok, TPITO_Rok, this, QStringLiteral("Rok"), true);
  KOLTAR_MEMBER(PITO_NrZalacznika, TPITO_NrZalacznika, this, QStringLiteral("Nr za\u0142\u0105cznika"), true);
  KOLTAR_MEMBER(PITO_OdliczeniaOdDochoduMalzonkow, UPITO::TOdliczeniaOdDochoduMalzonkow, this, k, true,
                QStringLiteral("Odliczenia od dochodu (przychodu)"), true);
  KOLTAR_MEMBER(PITO_InneUlgiOdDochodu_opis, TPITO_InneUlgiOdDochodu_opis, this, QStringLiteral("Poda\u0107 rodzaj:"),
                true);
  KOLTAR_MEMBER(PITO_OdliczeniaOdPodatkuMalzonkow, UPITO::TOdliczeniaOdPodatkuMalzonkow, this, k, true,
                QStringLiteral("Odliczenia od podatku ma\u0142\u017conk\u00f3w"), true);
  KOLTAR_MEMBER(PITO_OdliczeniaOdPodatku, TPITO_OdliczeniaOdPodatku, this, QStringLiteral("Odliczenia od podatku"),
                true);
  KOLTAR_MEMBER(PITO_ppSposobObliczeniaUlgaArt27g, TPITO_ppSposobObliczeniaUlgaArt27g, this, QString(), true);
  // The blocks are array elements, so their names are given by hand with a number counted from 1:
  // element 0 is PITO_InformacjaOObdarowanymIDarowiznie1.
  static const std::array<QString, 5> kObdarowani = {
      QStringLiteral("PITO_InformacjaOObdarowanymIDarowiznie1"), QStringLiteral("PITO_InformacjaOObdarowanymIDarowiznie2"),
      QStringLiteral("PITO_InformacjaOObdarowanymIDarowiznie3"), QStringLiteral("PITO_InformacjaOObdarowanymIDarowiznie4"),
      QStringLiteral("PITO_InformacjaOObdarowanymIDarowiznie5")};
  for (int i = 0; i < 5; ++i) {
    PITO_InformacjaOObdarowanymIDarowiznie[i] = TFormNode::CreateNamedObj<TPITO_InformacjaOObdarowanymIDarowiznie>(
        kObdarowani[static_cast<std::size_t>(i)], this, QStringLiteral("Informacja o obdarowanym i o darowi\u017anie"),
        true);
  }
  static const std::array<QString, 6> kDzieci = {
      QStringLiteral("PITO_DaneIdentyfikacyjneDziecka1"), QStringLiteral("PITO_DaneIdentyfikacyjneDziecka2"),
      QStringLiteral("PITO_DaneIdentyfikacyjneDziecka3"), QStringLiteral("PITO_DaneIdentyfikacyjneDziecka4"),
      QStringLiteral("PITO_DaneIdentyfikacyjneDziecka5"), QStringLiteral("PITO_DaneIdentyfikacyjneDziecka6")};
  // The captions number the sections from 1, the same way DoCalculate numbers them in its message:
  // element 0 is E.1.
  static const std::array<QString, 6> kSekcjeDzieci = {QStringLiteral("E.1"), QStringLiteral("E.2"),
                                                       QStringLiteral("E.3"), QStringLiteral("E.4"),
                                                       QStringLiteral("E.5"), QStringLiteral("E.6")};
  for (int i = 0; i < 6; ++i) {
    PITO_DaneIdentyfikacyjneDziecka[i] = TFormNode::CreateNamedObj<TPITO_DaneIdentyfikacyjneDziecka>(
        kDzieci[static_cast<std::size_t>(i)], this, kSekcjeDzieci[static_cast<std::size_t>(i)], true);
  }
  KOLTAR_MEMBER(PITO_UlgaNaDzieciObliczanaAutomatycznie, TPITO_UlgaNaDzieciObliczanaAutomatycznie, this,
                QStringLiteral("PITO_UlgaNaDzieciObliczanaAutomatycznie"), true);
  // Must come after the last node is created: it follows pointers into the pairs and blocks, and a
  // node made later would have no entry in FRole, so the gate would refuse it.
  ZbudujRole();
  // An annex stays with the return it was created for.
  FZeznaniePITSkala = PITSkalaZKontekstu(this);
  // PIT-28 is asked about only when there is no PIT-36/PIT-37 return. If both members stay unset,
  // the gate stops after the steps that need no return.
  FNaPIT28 = !FZeznaniePITSkala && NaPIT28();
}

// Fills FRole in two ways: the walks give nodes the roles of their names, and the direct marks add
// what depends on a node's place in the tree. Clearing first means a second call rebuilds the map
// instead of adding to old bits.
void TPITO::ZbudujRole() {
  FRole.clear();
  FRole.reserve(1024);
  // Nodes of the whole annex, then the columns of each pair.
  for (TFormNode* n : std::initializer_list<TFormNode*>{PITO_NieWypelniamDanychMalzonkaNaPITO, Rok, PITO_NrZalacznika,
                                                        PITO_InneUlgiOdDochodu_opis, PITO_OdliczeniaOdPodatku,
                                                        PITO_ppSposobObliczeniaUlgaArt27g,
                                                        PITO_UlgaNaDzieciObliczanaAutomatycznie}) {
    OznaczPoddrzewo(FRole, n, 0, 0);
  }
  Oznacz(FRole, Rok, rWspolne | rP28Dodatkowe | rN1Dodatkowe);
  Oznacz(FRole, PITO_NrZalacznika, rWspolne);
  Oznacz(FRole, PITO_NieWypelniamDanychMalzonkaNaPITO, rNieWypelniam);
  for (int k = 1; k <= 2; ++k) {
    // The columns are walked one at a time because the same member names occur in both, and the
    // column number is what separates their roles.
    OznaczPoddrzewo(FRole, PITO_OdliczeniaOdDochoduMalzonkow->Kolumna(k), k, 0);
    OznaczPoddrzewo(FRole, PITO_OdliczeniaOdPodatkuMalzonkow->Kolumna(k), k, 0);
    TPITO_DaneIdentyfikacyjneOsobyFizycznej* os = DaneIdentyfikacyjne->Kolumna(k);
    TCustomNumerIdenyfikacyjnyOsobyFizycznej* nr = os->NrIdent;
    // The first person's number and strike-outs are common, so they are computed in every annex.
    // The spouse's get bits of their own, because annex 1 can leave the spouse out.
    if (k == 1) {
      for (TFormNode* n : std::initializer_list<TFormNode*>{nr->NumerIdentyfikacyjnyOsobyFizycznej, nr->SkreslenieNIP,
                                                            nr->SkresleniePESEL}) {
        Oznacz(FRole, n, rWspolne);
      }
      for (TFormNode* n : std::initializer_list<TFormNode*>{os->PierwszeImie, os->Nazwisko, os->DataUrodzenia}) {
        Oznacz(FRole, n, rOsoba1);
      }
      Oznacz(FRole, os->PodatnBezMalzonk, rBezMalzonka1);
    } else {
      Oznacz(FRole, nr->NumerIdentyfikacyjnyOsobyFizycznej, rNumerMal);
      Oznacz(FRole, nr->SkreslenieNIP, rSkreslenieMal);
      Oznacz(FRole, nr->SkresleniePESEL, rSkreslenieMal);
      for (TFormNode* n : std::initializer_list<TFormNode*>{os->PierwszeImie, os->Nazwisko, os->DataUrodzenia}) {
        Oznacz(FRole, n, rOsoba2);
      }
    }
  }
  for (TPITO_InformacjaOObdarowanymIDarowiznie* blok : PITO_InformacjaOObdarowanymIDarowiznie) {
    // Every node below a donee block is common, except the spouse's total.
    for (int i = 0; i < blok->ChildCount(); ++i) {
      TFormNode* c = blok->GetChilds(i);
      // The pair of totals is held back for the marks below. With rWspolne on the spouse's total,
      // step 1 of the gate would compute it without asking about joint taxation.
      if (c != blok->PITO_KwotaDarowiznyMalzonkow) OznaczPoddrzewo(FRole, c, 0, rWspolne);
    }
    TPITO_KwotaDarowiznyMalzonkow* para = blok->PITO_KwotaDarowiznyMalzonkow;
    Oznacz(FRole, para, rWspolne);
    OznaczPoddrzewo(FRole, para->Kolumna(1), 1, rWspolne);
    TPITO_KwotaDarowiznyOsoby* druga = para->Kolumna(2);
    Oznacz(FRole, druga, rWspolne);
    // No rWspolne here. The total has the roles of its name in column 2 plus rDarowiznaMal, which
    // lets it be computed in later annexes too, provided the return is joint.
    Oznacz(FRole, druga->PITO_KwotaDarowizny, RoleZNazwy(druga->PITO_KwotaDarowizny->MemberName(), 2) | rDarowiznaMal);
    // The parts of the spouse's total are common again; only the total itself depends on joint
    // taxation.
    for (int i = 0; i < druga->PITO_KwotaDarowizny->ChildCount(); ++i) {
      OznaczPoddrzewo(FRole, druga->PITO_KwotaDarowizny->GetChilds(i), 2, rWspolne);
    }
  }
  for (TPITO_DaneIdentyfikacyjneDziecka* blok : PITO_DaneIdentyfikacyjneDziecka) {
    // Data of the child itself, shared by both parents, hence a bit without a column.
    for (TFormNode* n : std::initializer_list<TFormNode*>{
             blok, blok->PITO_MaxKwUlgiNaDzieckoWspolna, blok->PITO_WymaganeDaneDziecka, blok->PITO_NazwiskoDziecka,
             blok->PITO_PESELDziecka, blok->PITO_ImieDziecka, blok->PITO_DataUrDziecka,
             blok->PITO_DefDataUrodzeniaDziecka}) {
      Oznacz(FRole, n, rDziecko);
    }
    for (int k = 1; k <= 2; ++k) {
      TPITO_OdliczeniePITOsoby* c = blok->GetOdliczeniePIT(k);
      // Column 2 has a separate bit because the gate computes it only for a joint return, while
      // column 1 needs no such test.
      const std::uint64_t bit = k == 1 ? rDziecko1 : rDziecko2;
      for (TFormNode* n : std::initializer_list<TFormNode*>{
               c, c->PITO_OdliczenieCalyRok, c->PITO_MaxKwUlgiNaDzieckoZSekcji, c->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci,
               c->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci->PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci}) {
        Oznacz(FRole, n, bit);
      }
      // False leaves the container itself without a role and marks the nodes below it; the same
      // goes for the next two containers.
      OznaczPoddrzewo(FRole, c->PITO_OdliczenieMiesiacami, k, bit, false);
      OznaczPoddrzewo(FRole, c->PITO_MaxKwUlgiNaDzieckoMiesiacami, k, bit, false);
      OznaczPoddrzewo(FRole, c->PITO_NrDzieckaMiesiacami, k, bit, false);
    }
  }
}

// --- TPITO: what the return and the set ask ---------------------------------------------------

TFormulDataList* TPITO::Lista() const {
  // A list once found is kept, so a later change of parent would go unnoticed. A null result is
  // not kept, and the next call looks again.
  if (!FLista) FLista = dynamic_cast<TFormulDataList*>(Parent());
  return FLista;
}

TZestawFormularzy* TPITO::ZestawAneksu() const {
  // Kept in the same way as the list: looked up until found, then reused.
  if (!FZestaw) FZestaw = GetContextClass<TZestawFormularzy>();
  return FZestaw;
}

TPITO* TPITO::PierwszyZalacznik() const {
  // The count is tested before item 0 is asked for, so an empty list gives null, as does an annex
  // outside a list.
  TFormulDataList* lista = Lista();
  return lista && lista->GetCountWithoutCalcInvok() > 0 ? dynamic_cast<TPITO*>(lista->GetItem(0)) : nullptr;
}

int TPITO::NrZalacznikaPITO() {
  // Numbers start at 1, so the first annex of the list is 1. Without a list the answer is 0, which
  // no test for annex 1 accepts.
  TFormulDataList* lista = Lista();
  return lista ? lista->ItemIndex(this) + 1 : 0;
}

// Looks the return up at each call; the gate uses the pointer stored by InitializeChilds instead.
TPITSkala* TPITO::ZeznaniePITSkala() const { return PITSkalaZKontekstu(this); }

bool TPITO::NaPIT28() const {
  // The return is recognised by its class name; without a main form the answer is false.
  TFormularz* zeznanie = FindContextMainForm();
  return zeznanie && zeznanie->ClassName() == Tq2017::Klasa::PIT28;
}

bool TPITO::OpodatkowanieWspolne() const {
  // Without a PIT-36/PIT-37 return, so on a PIT-28 too, the answer is false.
  TPITSkala* pit = ZeznaniePITSkala();
  return pit && pit->OpodatkowanieWspolne();
}

// Chooses by column: kdPod means column 1 whoever the annex belongs to. Podatnik is the one that
// chooses by person.
TPITOPodatnik* TPITO::PitPodatnik(TKogoDane pKD) const { return pKD == kdPod ? FPitPodatnik.get() : FPitMalznek.get(); }

TPITOPodatnik* TPITO::Podatnik(TKogoDane pKD) const {
  // Column 1 belongs to the annex's own person. In an annex of kdPod, kdPod is column 1; in the
  // other person's annex the columns swap, and asking for kdPod gives column 2.
  if (KogoDane() == kdPod) return PitPodatnik(pKD);
  return pKD == kdPod ? FPitMalznek.get() : FPitPodatnik.get();
}

// The index counts from 0 and anything outside 0 to 5 gives null. The four accessors below count
// from 1 and pass on the null.
TPITO_DaneIdentyfikacyjneDziecka* TPITO::GetPITO_DaneIdentyfikacyjneDziecka(int index) const {
  return index >= 0 && index < 6 ? PITO_DaneIdentyfikacyjneDziecka[index] : nullptr;
}

TPITO_PESELDziecka* TPITO::PITO_PESELDziecka(int pIndex) const {
  auto* b = GetPITO_DaneIdentyfikacyjneDziecka(pIndex - 1);
  return b ? b->PITO_PESELDziecka : nullptr;
}
TPITO_ImieDziecka* TPITO::PITO_ImieDziecka(int pIndex) const {
  auto* b = GetPITO_DaneIdentyfikacyjneDziecka(pIndex - 1);
  return b ? b->PITO_ImieDziecka : nullptr;
}
TPITO_NazwiskoDziecka* TPITO::PITO_NazwiskoDziecka(int pIndex) const {
  auto* b = GetPITO_DaneIdentyfikacyjneDziecka(pIndex - 1);
  return b ? b->PITO_NazwiskoDziecka : nullptr;
}
TPITO_DataUrDziecka* TPITO::PITO_DataUrDziecka(int pIndex) const {
  auto* b = GetPITO_DaneIdentyfikacyjneDziecka(pIndex - 1);
  return b ? b->PITO_DataUrDziecka : nullptr;
}

// Empties the data of the six children and both persons' entries for the relief. Other deductions
// and the donee blocks stay as they are.
void TPITO::ClearFields() {
  for (int i = 1; i <= 6; ++i) {
    PITO_PESELDziecka(i)->SetEmpty(true);
    PITO_ImieDziecka(i)->SetEmpty(true);
    PITO_NazwiskoDziecka(i)->SetEmpty(true);
    PITO_DataUrDziecka(i)->SetEmpty(true);
  }
  FPitPodatnik->ClearFields();
  FPitMalznek->ClearFields();
}

// True as soon as one part with amounts of this person is not DeepNull: deductions from income,
// deductions from tax, donation totals or child blocks. Names, numbers and the children's own data
// are not looked at.
bool TPITO::ZawieraDaneOsoby(TKogoDane pKogo) {
  if (!PITO_OdliczeniaOdDochoduMalzonkow->OdliczeniaOdDochoduOsoby(pKogo)->DeepNull()) return true;
  if (!PITO_OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(pKogo)->DeepNull()) return true;
  for (TPITO_InformacjaOObdarowanymIDarowiznie* blok : PITO_InformacjaOObdarowanymIDarowiznie) {
    if (!blok->PITO_KwotaDarowiznyMalzonkow->KwotaDarowiznyOsoby(pKogo)->DeepNull()) return true;
  }
  for (TPITO_DaneIdentyfikacyjneDziecka* blok : PITO_DaneIdentyfikacyjneDziecka) {
    if (!blok->PITO_OdliczeniePITMalzonkow->OdliczeniePITOsoby(pKogo)->DeepNull()) return true;
  }
  return false;
}

TPITO* PierwszyPITODrugiejOsoby(TZestawFormularzy* pZestaw, const TFormNode* pNode) {
  // Finds the first annex in a return of a person other than the node's. A field tells its person
  // itself; for another node the person is taken from its context.
  if (!pZestaw || !pNode) return nullptr;
  auto* osoba = dynamic_cast<const TPoleFormularza*>(pNode);
  const TKogoDane kto = osoba ? osoba->KogoDane() : TFormulKogoData::KogoDaneFromContext(pNode);
  for (int i = 0; i < pZestaw->GetCountWithoutCalcInvok(); ++i) {
    auto* pit = dynamic_cast<TPITSkala*>(pZestaw->GetItem(i));
    // Skips forms that are not a PIT-36/PIT-37 return and returns of the node's own person.
    if (!pit || pit->KogoDane() == kto) continue;
    TFormulDataList* lista = pit->AnnexList(Tq2017::Klasa::PITO);
    // A return whose list is empty does not end the search; the next return is tried.
    if (lista && lista->GetCountWithoutCalcInvok() > 0) return dynamic_cast<TPITO*>(lista->GetItem(0));
  }
  return nullptr;
}

// --- the gate -----------------------------------------------------------------------------------

bool TPITO::CzyWykonacObliczenia(TFormNode* pPole) {
  const auto it = FRole.find(pPole);
  // A node in none of the lists is never computed and never flagged.
  if (it == FRole.end()) return false;
  const std::uint64_t r = it->second;
  // What the steps need is read only when a step needs it.
  // The annex's number as its box holds it (the box follows the position;
  // reading it keeps every field's dependence on the list to the one box).
  int nr = -1;
  auto N = [&] {
    // An empty box gives 0, and every test of N() below then treats the annex as a later one, not
    // as annex 1.
    if (nr < 0) nr = PITO_NrZalacznika->Empty() ? 0 : PITO_NrZalacznika->GetValue();
    return nr;
  };
  TPITO* F1 = nullptr;
  // The switch is read from annex 1, whichever annex the field is in. The call also sets F1, which
  // the messages need for the box number, so F1 may be used only after this has returned true.
  // Without a first annex the switch counts as not ticked.
  auto bezMalzonka = [&] {
    F1 = PierwszyZalacznik();
    return F1 && Zaznaczone(F1->PITO_NieWypelniamDanychMalzonkaNaPITO);
  };

  // 1. Common fields.
  bool result = (r & rWspolne) != 0;
  // 2. The spouse's number.
  if (!result && (r & (rNumerMal | rSkreslenieMal))) {
    // Applies in every annex, not just the first: the spouse's number is computed unless annex 1
    // leaves the spouse out, and then anything entered is flagged.
    if (bezMalzonka()) {
      const bool podano = (r & rNumerMal) ? !Puste(pPole) : Zaznaczone(pPole);
      if (podano) Dodaj(pPole, errMid, kDaneMalzonkaNieWypelniam, {Poz(F1->PITO_NieWypelniamDanychMalzonkaNaPITO)});
    } else {
      result = true;
    }
  }
  // 3. Names and dates of birth.
  if (!result && (r & (rOsoba1 | rOsoba2 | rNieWypelniam | rBezMalzonka1))) {
    // In annex 1 the first person's data and the two switches are computed outright; the spouse's
    // data need the switch to be off, and are flagged if filled while it is on.
    if (N() == 1) {
      if (r & (rOsoba1 | rNieWypelniam | rBezMalzonka1)) {
        result = true;
      } else if (!bezMalzonka()) {
        result = true;
      } else if (!Puste(pPole)) {
        Dodaj(pPole, errMid, kDaneMalzonkaNieWypelniam, {Poz(F1->PITO_NieWypelniamDanychMalzonkaNaPITO)});
      }
    } else if (((r & (rOsoba1 | rOsoba2)) && !Puste(pPole)) || ((r & rNieWypelniam) && Zaznaczone(pPole))) {
      // Later annexes do not compute these fields, and a filled name or a ticked switch gets a
      // low-weight message. The "no spouse" box, rBezMalzonka1, is neither computed nor flagged
      // there.
      Dodaj(pPole, errLow, kKolejneZalaczniki, {Poz(pPole)});
    }
  }
  // 4. The return.
  TPITSkala* pit = FZeznaniePITSkala;
  // With neither kind of return there are no further rules, so only the common and personal fields
  // can be computed.
  if (!pit && !FNaPIT28) return result;

  // Run only for later annexes: it flags values whose place is annex 1 and leaves the result
  // alone.
  auto listaA = [&] {
    if ((r & rAKwota) && !Puste(pPole)) Dodaj(pPole, errMid, kKwotaNr1);
    if ((r & rAOkres) && !Puste(pPole)) Dodaj(pPole, errLow, kKolejneZalaczniki, {Poz(pPole)});
    if ((r & rAOpis) && !Puste(pPole)) Dodaj(pPole, errMid, kRodzajNr1);
  };
  // Column 2's amounts. The callers decide when they are out of place; the test of joint taxation
  // is not made here.
  auto listaS = [&] {
    if ((r & rS) && !Puste(pPole)) Dodaj(pPole, errMid, kOdliczeniaMalzonka, {Poz(pPole)});
  };

  // On a PIT-28 the lists for column 1 apply in annex 1, and the child bits of step 5 are never
  // reached, so part E is not computed.
  if (!pit) {
    if (N() != 1) {
      listaA();
    } else if (!result) {
      result = (r & (rP28 | rP28Dodatkowe)) != 0;
    }
    // A PIT-28 has no joint taxation, so filled amounts of column 2 are flagged in every annex,
    // whatever was decided above.
    listaS();
    return result;
  }

  // -1 means not asked yet, so the return is queried once at most, and only for a field that
  // depends on it.
  int wsp = -1;
  auto wspolne = [&] {
    if (wsp < 0) wsp = pit->OpodatkowanieWspolne() ? 1 : 0;
    return wsp == 1;
  };
  if (N() != 1) {
    if ((r & rLiczbaDzieci) && !Puste(pPole)) Dodaj(pPole, errMid, kLiczbaDzieci);
    if ((r & rUlgaNaDzieci) && !Puste(pPole)) Dodaj(pPole, errMid, kKwotaNr1);
    listaA();
    // Example: the spouse's PITO_Rehabilitacyjne, filled in annex 2 of a return that is not joint,
    // gets kKwotaNr1 from listaA and kOdliczeniaMalzonka from listaS. On a joint return it gets
    // the first alone. The donee total is the one deduction amount computed here, and only on a
    // joint return.
    if ((r & (rS | rDarowiznaMal)) && !wspolne()) {
      listaS();
    } else if (!result) {
      result = (r & rDarowiznaMal) != 0;
    }
  } else {
    // Column 1 and the whole-annex nodes of annex 1 are computed without regard to joint taxation.
    if (!result) result = (r & (rN1Dodatkowe | rC1)) != 0;
    // Guards the question about joint taxation, so that fields without any of these bits never ask
    // the return.
    constexpr std::uint64_t kMalzonek = rC2 | rI2 | rRazemMal | rInfoMalWypelnione | rInfoMalZaznaczone | rS;
    if (r & kMalzonek) {
      if (wspolne()) {
        // On a joint return C2 decides alone and nothing is flagged: an entry found only in I2,
        // such as PITO_pp1Technologie in column 2, is neither computed nor refused.
        if (!result) result = (r & rC2) != 0;
      } else {
        if ((r & rI2) && !Puste(pPole)) Dodaj(pPole, errMid, kOdliczeniaMalzonka, {Poz(pPole)});
        // The totals point to the return's box for the way of taxation, not to their own box,
        // since that choice is what makes them out of place.
        if ((r & rRazemMal) && !Puste(pPole)) {
          Dodaj(pPole, errMid, kRazemMalzonka, {Poz(pit->PIT36PIT37_SposOpodatkowania)});
        }
        if (((r & rInfoMalWypelnione) && WypelnionePole(pPole)) || ((r & rInfoMalZaznaczone) && Zaznaczone(pPole))) {
          Dodaj(pPole, errMid, kInfoMalzonka, {Poz(pPole)});
        }
        listaS();
      }
    }
  }
  // 5. Children.
  if (!result) result = (r & (rDziecko | rDziecko1)) != 0;
  // No message for the spouse's part here; DoCalculate adds those per section.
  if (!result && (r & rDziecko2)) result = wspolne();
  return result;
}

// --- form-level messages ---------------------------------------------------------------------

void TPITO::DoCalculate() {
  TZalacznikKogoData::DoCalculate();
  // The rest only adds messages, so the calculation pass ends with the base class's work.
  if (GlobalSettings()->Calculation()) return;
  TPITSkala* pit = ZeznaniePITSkala();
  if (pit && !pit->OpodatkowanieWspolne()) {
    for (int k = 0; k < 6; ++k) {
      TPITO_OdliczeniePITOsoby* c = PITO_DaneIdentyfikacyjneDziecka[k]->GetOdliczeniePIT(2);
      // One message per section, at the first ticked year or month box, instead of one at each
      // ticked box. For k = 0 the text names part E.1.
      if (TPFLogiczne* pierwsze = c->FirstCheckedYearOrMonth()) {
        Dodaj(pierwsze, errLow, kKwadratyMalzonka, {QString::number(k + 1)});
      }
      TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci* p = c->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci;
      if (!Puste(p)) Dodaj(p, errMid, kOdliczeniaMalzonka, {Poz(p)});
      if (!Puste(p->PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci)) {
        Dodaj(p->PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci, errMid, kOdliczeniaMalzonka,
              {Poz(p->PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci)});
      }
    }
    return;
  }
  if (pit || !NaPIT28()) return;
  // PIT-28: part E once per annex, at its first filled field.
  [&] {
    // The lambda's return ends just this search after the first message; the checks below it still
    // run.
    for (TPITO_DaneIdentyfikacyjneDziecka* blok : PITO_DaneIdentyfikacyjneDziecka) {
      // The order of this list decides where the message lands: the child's data first, then the
      // year and month boxes of both columns, and the amounts last.
      std::vector<TFormNode*> pola{blok->PITO_PESELDziecka, blok->PITO_ImieDziecka, blok->PITO_NazwiskoDziecka,
                                   blok->PITO_DataUrDziecka};
      for (int k = 1; k <= 2; ++k) {
        TPITO_OdliczeniePITOsoby* c = blok->GetOdliczeniePIT(k);
        pola.push_back(c->PITO_OdliczenieCalyRok);
        for (int m = 1; m <= 12; ++m) pola.push_back(c->PITO_OdliczenieMiesiacami->GetMiesiac(m));
      }
      for (int k = 1; k <= 2; ++k) {
        TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci* p = blok->GetOdliczeniePIT(k)->PITO_PrzyslugOdliczenieZTytUlgiNaDzieci;
        pola.push_back(p);
        pola.push_back(p->PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci);
      }
      for (TFormNode* n : pola) {
        // A logical field counts only when ticked, any other field when it is not empty.
        const bool wypelnione = dynamic_cast<TPFLogiczne*>(n) ? Zaznaczone(n) : !Puste(n);
        if (wypelnione) {
          Dodaj(n, errMid, kCzescEPIT28);
          return;
        }
      }
    }
  }();
  TPITO_OdliczeniaOdPodatku* odp = PITO_OdliczeniaOdPodatku;
  UPITO::TOdliczeniaOdPodatku* p1 = PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(1);
  UPITO::TOdliczeniaOdPodatku* p2 = PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(2);
  // Fields of the child relief outside part E. Unlike part E, each filled one gets its own message
  // with its own box number.
  for (TFormNode* n : std::initializer_list<TFormNode*>{
           odp->PITO_LiczbaDzieci, p1->PITO_UlgaNaDzieci, p1->PITO_UlgaNaDzieci->PITO_ppUlgaNaDzieci,
           odp->PITO_pp1UlgaNaDzieci->PITO_pp1UlgaNaDzieci_pod, odp->PITO_pp3UlgaNaDzieci->PITO_pp3UlgaNaDzieci_pod,
           odp->PITO_pp1UlgaNaDzieci->PITO_pp1UlgaNaDzieci_mal, odp->PITO_pp3UlgaNaDzieci->PITO_pp3UlgaNaDzieci_mal,
           p2->PITO_UlgaNaDzieci, p2->PITO_UlgaNaDzieci->PITO_ppUlgaNaDzieci,
           p1->PITO_UlgaNaDzieci->PITO_pp2UlgaNaDzieci, p2->PITO_UlgaNaDzieci->PITO_pp2UlgaNaDzieci}) {
    if (!Puste(n)) Dodaj(n, errMid, kPozPIT28, {Poz(n)});
  }
  // The checks above concern any annex of a PIT-28, those below only the first.
  if (NrZalacznikaPITO() != 1) return;
  // Annex 1 of a PIT-28: the spouse's column is never computed.
  UPITO::TOdliczeniaOdDochodu* d2 = PITO_OdliczeniaOdDochoduMalzonkow->GetOdliczeniaOdDochodu(2);
  TPITO_pp1Rehabilitacyjne* rehab = d2->PITO_Rehabilitacyjne->PITO_pp1Rehabilitacyjne;
  // Starts with the monthly entries, plain and DoOdliczenia, to which the single fields are added,
  // so that one loop can flag them all.
  std::vector<TFormNode*> wpisy(rehab->PITO_ppLeki.begin(), rehab->PITO_ppLeki.end());
  wpisy.insert(wpisy.end(), rehab->PITO_ppLekiDoOdliczenia.begin(), rehab->PITO_ppLekiDoOdliczenia.end());
  // Entries that list S does not name, so the PIT-28 branch of the gate gives them no message. A
  // field that is in list S would be flagged twice if added here.
  for (TFormNode* n : std::initializer_list<TFormNode*>{
           rehab->PITO_PiesAsystujacy, rehab->PITO_SamochodOsobowy, rehab->PITO_Przewodnik,
           rehab->PITO_OdliczeniaRehabilitacyjneBezLimitu,
           d2->PITO_DarowiznaLimitowanaPozytekPubliczny->PITO_pp1DarowiznaLimitowanaPozytekPubliczny,
           d2->PITO_DarowiznaLimitowanaKultReligijny->PITO_pp1DarowiznaLimitowanaKultReligijny,
           d2->PITO_DarowiznaLimitowanaKrwiodawstwo->PITO_pp1DarowiznaLimitowanaKrwiodawstwo,
           d2->PITO_DarowiznaOdrebneUstawy->PITO_pp1DarowiznaOdrebneUstawy, d2->PITO_ZwrotSwiadczen->PITO_pp1ZwrotSwiadczen,
           d2->PITO_UlgaInternetowa->PITO_pp1UlgaInternetowa, d2->PITO_Technologie->PITO_pp1Technologie,
           d2->PITO_WplatyNaIKZE->PITO_ppWplatyNaIKZE, d2->PITO_InneUlgiOdDochodu->PITO_pp1InneUlgiOdDochodu,
           p2->PITO_UlgaZaWyszkolenieUczniow->PITO_pp1UlgaZaWyszkolenieUczniow,
           p2->PITO_SkladkiZUSAktywiz->PITO_pp1SkladkiZUSAktywiz, p2->PITO_UlgaArt27g->PITO_pp1UlgaArt27g,
           p2->PITO_InneUlgiOdPodatku->PITO_pp1InneUlgiOdPodatku}) {
    wpisy.push_back(n);
  }
  for (TFormNode* n : wpisy) {
    if (!Puste(n)) Dodaj(n, errMid, kOdliczeniaMalzonka, {Poz(n)});
  }
  // The totals get a text about the whole column instead of a box number; the gate looks at
  // rRazemMal only for a PIT-36 or PIT-37.
  for (TFormNode* n : std::initializer_list<TFormNode*>{d2->PITO_RazemOdliczeniaOdDochodu, p2->PITO_RazemOdliczeniaOdPodatku}) {
    if (!Puste(n)) Dodaj(n, errMid, kMalzonekPIT28);
  }
  // These are tested with WypelnionePole, as the gate tests rInfoMalWypelnione, whose branch a
  // PIT-28 does not reach.
  for (TFormNode* n : std::initializer_list<TFormNode*>{
           rehab->PITO_ppRehabNieObliczajAutomatem, d2->PITO_OkresKorzystZUlgiInternet,
           PITO_ppSposobObliczeniaUlgaArt27g->PITO_ppSposobObliczeniaUlgaArt27g_mal}) {
    if (WypelnionePole(n)) Dodaj(n, errMid, kInfoMalzonka, {Poz(n)});
  }
}

void TPITO::DoCheck() {
  TZalacznikKogoData::DoCheck();
  const int N = NrZalacznikaPITO();
  // The position in the list counts here, not the number box the gate reads. An annex outside a
  // list has number 0 and is passed over.
  if (N > 1) {
    TPITO_DaneIdentyfikacyjneOsobyFizycznej* o1 = DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(1);
    TPITO_DaneIdentyfikacyjneOsobyFizycznej* o2 = DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(2);
    for (TFormNode* n : std::initializer_list<TFormNode*>{o1->Nazwisko, o2->Nazwisko, o1->PierwszeImie,
                                                          o2->PierwszeImie, o1->DataUrodzenia, o2->DataUrodzenia}) {
      if (!Puste(n)) Dodaj(n, errLow, kKolejneZalaczniki, {Poz(n)});
    }
  }
}

// Returns the fields at which a repeated child is to be reported. Annexes are taken in list order
// and blocks in section order; a block is compared with the ones kept before it, so the first
// appearance is not reported and each later copy is. With the same child in sections 1, 3 and 5,
// the result holds the fields of sections 3 and 5.
std::vector<TFormNode*> TPITO::PowtorzeniaDzieci() {
  std::vector<TFormNode*> wynik;
  TFormulDataList* lista = Lista();
  if (!lista) return wynik;
  std::vector<TPITO_DaneIdentyfikacyjneDziecka*> widziane;
  // Values compared as values; an empty field equals an empty field.
  auto rowne = [](auto* a, auto* b) {
    if (a->Empty() || b->Empty()) return a->Empty() == b->Empty();
    return a->Value() == b->Value();
  };
  for (int i = 0; i < lista->Count(); ++i) {
    auto* pito = dynamic_cast<TPITO*>(lista->GetItem(i));
    // Only annexes of the same person are compared.
    if (!pito || pito->KogoDane() != KogoDane()) continue;
    for (TPITO_DaneIdentyfikacyjneDziecka* blok : pito->PITO_DaneIdentyfikacyjneDziecka) {
      bool powtorzenie = false;
      // The PESEL is compared first, and only between filled fields, so two children without one
      // do not match by it.
      if (!Puste(blok->PITO_PESELDziecka)) {
        for (TPITO_DaneIdentyfikacyjneDziecka* w : widziane) {
          if (!Puste(w->PITO_PESELDziecka) && w->PITO_PESELDziecka->Value() == blok->PITO_PESELDziecka->Value()) {
            powtorzenie = true;
            break;
          }
        }
        if (powtorzenie) wynik.push_back(blok->PITO_PESELDziecka);
      }
      // Tried when the PESEL gave no match, even if both numbers are filled and differ. At least
      // one of the three fields must be filled, or blank sections would count as copies of each
      // other.
      if (!powtorzenie &&
          (!Puste(blok->PITO_ImieDziecka) || !Puste(blok->PITO_NazwiskoDziecka) || !Puste(blok->PITO_DataUrDziecka))) {
        for (TPITO_DaneIdentyfikacyjneDziecka* w : widziane) {
          // All three must agree. A blank block among those kept cannot match, because the current
          // block has at least one of the fields filled.
          if (rowne(w->PITO_ImieDziecka, blok->PITO_ImieDziecka) &&
              rowne(w->PITO_NazwiskoDziecka, blok->PITO_NazwiskoDziecka) &&
              rowne(w->PITO_DataUrDziecka, blok->PITO_DataUrDziecka)) {
            powtorzenie = true;
            break;
          }
        }
        if (powtorzenie) {
          // The repetition is reported at the first filled field, in the order first name,
          // surname, date of birth.
          wynik.push_back(!Puste(blok->PITO_ImieDziecka)      ? static_cast<TFormNode*>(blok->PITO_ImieDziecka)
                          : !Puste(blok->PITO_NazwiskoDziecka) ? static_cast<TFormNode*>(blok->PITO_NazwiskoDziecka)
                                                              : static_cast<TFormNode*>(blok->PITO_DataUrDziecka));
        }
      }
      // Copies are not kept, so a third appearance is compared with the first and reported once.
      if (!powtorzenie) widziane.push_back(blok);
    }
  }
  return wynik;
}

void TPITO::SprawdzPowtorzenieDziecka(TFormNode* pPole) {
  // Annex 1 gathers the repetitions for the whole list, so a field of a later annex is compared
  // with the earlier annexes too. The search is made anew at each call.
  TPITO* f1 = PierwszyZalacznik();
  if (!f1 || !f1->ZeznaniePITSkala()) return;
  const std::vector<TFormNode*> powtorzenia = f1->PowtorzeniaDzieci();
  // Only a field that stands in the result gets the message; other fields of the same child block
  // stay without one.
  if (std::find(powtorzenia.begin(), powtorzenia.end(), pPole) == powtorzenia.end()) return;
  // This does not go through Dodaj, so the pass is not tested here; the caller has to choose the
  // moment.
  pPole->AddErr(errHigh2, TUserMsg{QString::fromUtf16(kPowtorzenieDziecka), QString::fromUtf16(kPowtorzenieDzieckaZez)});
}
