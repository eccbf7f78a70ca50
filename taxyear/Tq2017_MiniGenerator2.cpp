// The set's second generator. It knows the forms only by class name, annex
// list and member path, and runs in both passes:
//   2. the abolition relief (art. 27g) of every PIT/O number 1 whose method
//      is the program's: the copy of the settlement rewritten as if the
//      qualifying foreign income were taxed by exemption with progression,
//      its tax against the return's, the difference split by the columns'
//      movements (value pass only, never inside a copy);
//   3. the payment orders of every return filled from the return;
//   4. forms filled for a deceased spouse;
//   5. PIT/28A revenues against the joint and single-parent settlement;
//   6. SSE-R together with the research-and-development relief of PIT/BR.
// Writes are made in the value pass (writes of the check pass are ignored by
// the fields); the messages are attached in the check pass.

#include "taxyear/Tq2017_MiniGenerator2.h"
#include "engine/NodeKind.h"

#include "engine/CheckCRC.h"
#include "engine/IKogoDane.h"
#include "engine/TEnumItem.h"
#include "engine/TFormulDataList.h"
#include "engine/TGlobalSettings.h"
#include "engine/TPFEnum.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFTekst.h"
#include "engine/TPoleFormularza.h"
#include "taxyear/ICzyWykonacObliczenia.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_KopiaZestawu.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <QUuid>

#include <array>
#include <memory>
#include <vector>

namespace Klasa = Tq2017::Klasa;

namespace Tq2017 {

namespace {

// The nearest integer of pNum / pDen (pDen > 0), ties to even.
__int128 DzielDoParzystej(__int128 pNum, __int128 pDen) {
  // C++ division truncates toward zero, so a negative remainder is shifted up and the quotient
  // lowered, which turns the pair into a floor division with 0 <= r < pDen. The rounding test
  // below relies on that range. For -7 / 2 the pair -3, -1 becomes -4, 1.
  __int128 q = pNum / pDen;
  __int128 r = pNum % pDen;
  if (r < 0) {
    r += pDen;
    --q;
  }
  const __int128 twice = 2 * r;
  // On an exact half the quotient moves up only when it is odd: 5 / 2 has q = 2 and stays 2, 7 / 2
  // has q = 3 and becomes 4, and -5 / 2 has q = -3 and becomes -2.
  if (twice > pDen || (twice == pDen && (q % 2 != 0))) ++q;
  return q;
}

}  // namespace

// Gives the taxpayer's share of pD in proportion to the two movements. The spouse's part is not
// returned: the caller takes it as what is left of pD. ObliczUlge passes sums of absolute values,
// so the divisor is positive, as DzielDoParzystej requires.
TPodzialUlgiAbolicyjnej PodzielUlgeAbolicyjna(Currency pRuchPodatnika, Currency pRuchMalzonka, Currency pD) {
  TPodzialUlgiAbolicyjnej wynik;
  // The sum and the products below are formed in 128 bits because a product of two 64-bit raw
  // amounts can leave the 64-bit range long before the divided result does.
  const __int128 suma = static_cast<__int128>(pRuchPodatnika.Raw()) + pRuchMalzonka.Raw();
  // With no movement on either side there is nothing to divide by, and the result goes back as it
  // was constructed.
  if (suma == 0) return wynik;
  // The share to four decimal places, held in the amount's own scale.
  const __int128 udzial = DzielDoParzystej(static_cast<__int128>(pRuchPodatnika.Raw()) * Currency::kScale, suma);
  wynik.Udzial = Currency::FromRaw(static_cast<std::int64_t>(udzial));
  // The relief is taken from the already rounded share, so the two steps can't be merged without
  // changing results. With movements 1 and 2 and pD = 100, the share is 0.3333 and the relief
  // 33.33, not 33.3333.
  wynik.Ulga = Currency::FromRaw(static_cast<std::int64_t>(DzielDoParzystej(udzial * pD.Raw(), Currency::kScale)));
  return wynik;
}

// Joins name, foreign country, town, street, numbers and post office, adding a separator only
// beside a part that has text. Name A B, town T, street S, numbers 5 and 3, code 00-000 and post
// office P give "A B, T, S 5/3, 00-000 P". The country is left out when it is Poland in any letter
// case.
QString LiniaPlatnika(const TDanePlatnika& p) {
  QString line = QString(p.Nazwisko + QLatin1Char(' ') + p.Imie).trimmed();
  if (!line.isEmpty()) line += QStringLiteral(", ");
  if (p.KrajWypelniony && p.Kraj.toUpper() != QStringLiteral("POLSKA")) line += p.Kraj + QStringLiteral(", ");
  line += p.Miejscowosc;
  if (!p.Ulica.trimmed().isEmpty() && !p.Miejscowosc.trimmed().isEmpty()) line += QStringLiteral(", ");
  line += p.Ulica.trimmed();
  if (!QString(p.Ulica + p.Miejscowosc).trimmed().isEmpty()) line += QLatin1Char(' ');
  line += p.NrDomu;
  if (!p.NrLokalu.trimmed().isEmpty()) line += QLatin1Char('/') + p.NrLokalu;
  if (!QString(p.NrDomu + p.NrLokalu).trimmed().isEmpty()) line += QStringLiteral(", ");
  line += p.KodPocztowy;
  if (!p.KodPocztowy.trimmed().isEmpty()) line += QLatin1Char(' ');
  if (!line.isEmpty() || p.PocztaWypelniona) return line + p.Poczta;
  // The null string, as opposed to an empty one, tells WpiszTekst to empty the target field.
  return QString();
}

}  // namespace Tq2017

namespace {

using Tq2017::TDanePlatnika;

TUserMsg Tekst(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

// A descendant of pNode by member name: the children first, then their
// branches in order.
TFormNode* Potomek(TFormNode* pNode, QLatin1StringView pName) {
  // Null passes straight through here and in the helpers below, so lookups can be nested without a
  // check at each level.
  if (!pNode) return nullptr;
  const int n = pNode->ChildCount();
  for (int i = 0; i < n; ++i) {
    TFormNode* c = pNode->GetChilds(i);
    if (c->MemberName() == pName) return c;
  }
  // Each branch is searched to its full depth before the next one, so when a name repeats, a deep
  // match in an earlier branch wins over a shallower one in a later branch. Where A and B sides
  // share member names, use Sciezka with an exact path.
  for (int i = 0; i < n; ++i) {
    if (TFormNode* f = Potomek(pNode->GetChilds(i), pName)) return f;
  }
  return nullptr;
}
TFormNode* Potomek(TFormNode* pNode, const char* pName) { return Potomek(pNode, QLatin1StringView(pName)); }

TFormNode* Sciezka(TFormNode* pNode, const char* pPath) {
  return pNode ? pNode->FindMember(QLatin1String(pPath)) : nullptr;
}
// The two parts are joined with nothing between them, so a prefix that names a section has to end
// with its own dot.
TFormNode* Sciezka(TFormNode* pNode, const char* pPrefix, const char* pName) {
  return pNode ? pNode->FindMember(QLatin1String(pPrefix) + QLatin1String(pName)) : nullptr;
}

// The k-th person column (1 or 2, by position) of the pair section pPara.
TFormNode* Kolumna(TFormNode* pNode, const char* pPara, int k) {
  TFormNode* para = Sciezka(pNode, pPara);
  if (!para) return nullptr;
  int n = 0;
  for (int i = 0; i < para->ChildCount(); ++i) {
    TFormNode* c = para->GetChilds(i);
    // Only children that carry a person are counted, so other members may stand between the
    // columns without moving their numbers. The counter grows only after the cast has succeeded.
    if (NodeCast<IKogoDane>(c) && ++n == k) return c;
  }
  return nullptr;
}

TPFKwotowe* Kwota(TFormNode* p) { return NodeCast<TPFKwotowe>(p); }
TPoleFormularza* Pole(TFormNode* p) { return NodeCast<TPoleFormularza>(p); }

bool Wybrana(TFormNode* pOpcja) {
  auto* o = NodeCast<TEnumItem>(pOpcja);
  return o && o->GetValue();
}

// Selects the option of its choice by the option's position.
void Wybierz(TFormNode* pOpcja) {
  auto* item = NodeCast<TEnumItem>(pOpcja);
  auto* choice = item ? NodeCast<TPFEnum>(item->Parent()) : nullptr;
  if (!choice) return;
  for (int i = 0; i < choice->EnumCount(); ++i) {
    if (choice->GetItems(i) == item) {
      choice->SetAsVariant(i);
      return;
    }
  }
}

bool Wypelnione(TFormNode* p) {
  auto* pole = Pole(p);
  return pole && !pole->Empty();
}

// A missing node, a node of another type and an empty field all give the null string. Callers pass
// it on to WpiszTekst, where null means "empty the field".
QString Tresc(TFormNode* p) {
  auto* t = NodeCast<TPFTekst>(p);
  return t && !t->Empty() ? t->GetValue() : QString();
}

void Oproznij(TFormNode* p) {
  if (auto* pole = Pole(p)) pole->SetEmpty(true);
}

// Missing and empty amounts both read as zero. Where empty and zero must stay apart, test Empty()
// or Wypelnione first.
Currency Wartosc(TPFKwotowe* p) { return p && !p->Empty() ? p->GetValue() : Currency(); }

Currency Abs(Currency c) { return c < Currency() ? -c : c; }

// The forms of the set in list order.
std::vector<TFormularzKogoData*> Formy(TZestawFormularzy* pSet) {
  std::vector<TFormularzKogoData*> v;
  const int n = pSet->Count();
  v.reserve(n);
  for (int i = 0; i < n; ++i) {
    if (auto* f = NodeCast<TFormularzKogoData>(pSet->GetItem(i))) v.push_back(f);
  }
  return v;
}

// Copies the pointers out of the list, and turns a null list into an empty vector, so callers can
// loop without a check of their own.
std::vector<TFormNode*> Elementy(TFormulDataList* pList) {
  std::vector<TFormNode*> v;
  if (!pList) return v;
  const int n = pList->Count();
  for (int i = 0; i < n; ++i) v.push_back(pList->GetItem(i));
  return v;
}

int Liczba(TFormulDataList* pList) { return pList ? pList->Count() : 0; }

bool JestPIT36(TFormNode* pForm) { return Wybrana(Sciezka(pForm, "PITSkala_CzymJestem.JestemPIT36")); }
bool JestPIT37(TFormNode* pForm) { return Wybrana(Sciezka(pForm, "PITSkala_CzymJestem.JestemPIT37")); }

// --- 2. the abolition relief --------------------------------------------------------

// The relief box of a PIT/O column (1 taxpayer, 2 spouse).
TPFKwotowe* UlgaKolumny(TFormNode* pPITO, int k) {
  return Kwota(Sciezka(Kolumna(pPITO, "PITO_OdliczeniaOdPodatkuMalzonkow", k), "PITO_UlgaArt27g.PITO_pp1UlgaArt27g"));
}
TPFKwotowe* SkladkiKolumny(TFormNode* pPITO, int k) {
  return Kwota(Sciezka(Kolumna(pPITO, "PITO_OdliczeniaOdPodatkuMalzonkow", k),
                       "PITO_UlgaArt27g.PITO_ppSkladkSpolecznDotUlgArt27g"));
}

// True for a field that exists and that its form lets the program compute. A form without the
// ICzyWykonacObliczenia interface sets no limit. Since a null field gives false, callers may
// dereference the field after a true answer.
bool Oblicza(TFormNode* pPITO, TFormNode* pPole) {
  auto* bramka = NodeCast<ICzyWykonacObliczenia>(pPITO);
  return pPole && (!bramka || bramka->CzyWykonacObliczenia(pPole));
}

// The relief cleared: a box the program filled is emptied and the user's.
void WyczyscUlge(TFormNode* pPITO) {
  for (int k : {1, 2}) {
    TPFKwotowe* box = UlgaKolumny(pPITO, k);
    // The result mark separates the program's figure from one typed by the user: an unmarked box
    // is left alone, so switching to the user's method doesn't wipe an entered amount.
    if (box && box->IsResultField()) {
      box->SetEmpty(true);
      box->SetIsResultField(false);
    }
  }
}

int NumerZalacznika(TFormNode* pPITO) {
  auto* nr = NodeCast<TPFNumeryczne>(Sciezka(pPITO, "PITO_NrZalacznika"));
  // An annex without a number gives 0, so it is never taken for number 1, the one that carries the
  // relief.
  return nr && !nr->Empty() ? static_cast<int>(nr->GetValue()) : 0;
}

bool MetodaProgramu(TFormNode* pPITO) {
  return Wybrana(Sciezka(pPITO, "PITO_ppSposobObliczeniaUlgaArt27g.UlgaArt27gObliczanaPrzezProgram"));
}

TFormNode* MetodaPodatnika(TFormNode* pPITO) {
  return Sciezka(pPITO, "PITO_ppSposobObliczeniaUlgaArt27g.PITO_ppSposobObliczeniaUlgaArt27g_pod");
}

// The annex lists of the return's two columns, the taxpayer's first.
std::array<TFormulDataList*, 2> ListyKolumn(TFormularzKogoData* pForm, const QString& pKlasa) {
  const TKogoDane k = pForm->KogoDane();
  return {pForm->AnnexListOfPerson(pKlasa, k), pForm->AnnexListOfPerson(pKlasa, TZestawFormularzy::Malzonek(k))};
}

// A PIT/ZG of a country that is no tax haven for 2017 with something on
// its B side.
bool Kwalifikujacy(TFormNode* pZG) {
  if (::JestRajemPodatkowym(Tresc(Sciezka(pZG, "Panstwo")), 2017)) return false;
  TFormNode* pit36 = Sciezka(pZG, "PIT36");
  // Only the part of the annex meant for PIT-36 is looked at; without it the annex does not
  // qualify.
  if (!pit36) return false;
  TFormNode* sp = Sciezka(pit36, "StosunekPracy");
  TFormNode* dg = Sciezka(pit36, "DG");
  TFormNode* dzial = Sciezka(pit36, "DzialOsob");
  TFormNode* prawa = Sciezka(pit36, "Prawa");
  // One filled box is enough. For "Prawa" the boxes of the abolition share count, not the whole B
  // side, so B revenue entered there without a share does not make the annex qualify.
  return Wypelnione(Sciezka(sp, "PITZG_BDochodSP")) || Wypelnione(Sciezka(sp, "PITZG_PodatekSP")) ||
         Wypelnione(Sciezka(dg, "PITZG_BDochodDG")) || Wypelnione(Sciezka(dg, "PITZG_BPodatekDG")) ||
         Wypelnione(Sciezka(dzial, "PITZG_BDochodDzialOsob")) ||
         Wypelnione(Sciezka(dzial, "PITZG_BPodatekDzialOsob")) ||
         Wypelnione(Potomek(prawa, "PITZG_ppBPrzychPrawaWTymDoUlgiAbolicyjn")) ||
         Wypelnione(Potomek(prawa, "PITZG_ppBKosztyPrawaWTymDoUlgiAbolicyjn")) ||
         Wypelnione(Potomek(prawa, "PITZG_ppBPrzychPrawa50ProcKosztyWTymDoUlgiAbolicyjn")) ||
         Wypelnione(Potomek(prawa, "PITZG_ppBKosztyPrawa50ProcWTymDoUlgiAbolicyjn")) ||
         Wypelnione(Potomek(prawa, "PITZG_BPodatekPrawaWTymDoUlgiAbolicyjn"));
}

bool MaKwalifikujacyPITZG(TFormularzKogoData* pForm) {
  for (TFormulDataList* list : ListyKolumn(pForm, Klasa::PITZG)) {
    for (TFormNode* zg : Elementy(list)) {
      if (Kwalifikujacy(zg)) return true;
    }
  }
  return false;
}

// An amount pair moved from B into A: A := A + B, B emptied.
void PrzeniesKwote(TFormNode* pSekcja, const char* pA, const char* pB) {
  TPFKwotowe* a = Kwota(Potomek(pSekcja, pA));
  TPFKwotowe* b = Kwota(Potomek(pSekcja, pB));
  if (!a || !b) return;
  // An empty B leaves A as it is, so an empty A does not turn into a zero. An empty A with B = 100
  // becomes 100, and A = 50 with B = 100 becomes 150.
  if (!b->Empty()) a->SetValue(Wartosc(a) + b->GetValue());
  b->SetEmpty(true);
}

// A choice pair moved from B into A by the option named: selected on A when
// it is selected on either side, otherwise A takes B's choice (a B without
// a choice leaves A's); B emptied.
void PrzeniesWybor(TFormNode* pSekcja, const char* pA, const char* pB, const char* pOpcja) {
  auto* a = NodeCast<TPFEnum>(Potomek(pSekcja, pA));
  auto* b = NodeCast<TPFEnum>(Potomek(pSekcja, pB));
  if (!a || !b) return;
  TFormNode* opcjaA = Sciezka(a, pOpcja);
  TFormNode* opcjaB = Sciezka(b, pOpcja);
  // The named option outranks the others: once it is selected on either side it must survive the
  // merge, whatever the other side says. Both sides have to be read before A is written.
  if (Wybrana(opcjaA) || Wybrana(opcjaB)) {
    Wybierz(opcjaA);
  } else if (!b->Empty()) {
    // The raw value is carried over, so both choices must give a value the same meaning.
    a->SetAsVariant(b->GetAsVariant());
  }
  b->SetEmpty(true);
}

// The B side of the PIT/ZG's part for the PIT-36 moved into its A side.
void PrzeniesBDoA(TFormNode* pZG) {
  TFormNode* pit36 = Sciezka(pZG, "PIT36");
  if (!pit36) return;
  if (TFormNode* sp = Sciezka(pit36, "StosunekPracy")) {
    // These members have the same names on the A and B sides, so a search by name through Potomek
    // would find one side for both. The full paths keep the sides apart.
    for (const char* n : {"PrzychSP", "KosztySPKw", "KosztySPBilety", "KosztySPAutorskie"}) {
      TPFKwotowe* a = Kwota(Sciezka(sp, "PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.", n));
      TPFKwotowe* b = Kwota(Sciezka(sp, "PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.", n));
      if (a && b) {
        if (!b->Empty()) a->SetValue(Wartosc(a) + b->GetValue());
        b->SetEmpty(true);
      }
    }
    TFormNode* infA = Sciezka(sp, "PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PITZG_ppAKosztySPBezAutorskDodatkInf");
    TFormNode* infB = Sciezka(sp, "PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBezAutorskDodatkInf");
    // Each pair holds a choice and the option that wins when either side has it, the same rule as
    // in PrzeniesWybor. It is written out here because the two sides share the choice's name and
    // differ only in their path.
    const std::array<std::pair<const char*, const char*>, 3> wybory{{{"KosztySPIloscSP", "ZWieluSP"},
                                                                      {"KosztySPDodatekZaRozlake", "BylWyplDodatekZaRozlake"},
                                                                      {"KosztySPInfoDojazd", "ZDojazdem"}}};
    for (const auto& [pole, opcja] : wybory) {
      auto* a = NodeCast<TPFEnum>(Sciezka(infA, pole));
      auto* b = NodeCast<TPFEnum>(Sciezka(infB, pole));
      if (!a || !b) continue;
      if (Wybrana(Sciezka(a, opcja)) || Wybrana(Sciezka(b, opcja))) {
        Wybierz(Sciezka(a, opcja));
      } else if (!b->Empty()) {
        a->SetAsVariant(b->GetAsVariant());
      }
      b->SetEmpty(true);
    }
    // Revenue with 50 percent costs lies in a separate subsection of each side and is added to its
    // own counterpart, so it does not mix with the ordinary costs above.
    for (const char* n : {"PrzychSP50ProcKoszty", "KosztySP50Proc"}) {
      TPFKwotowe* a = Kwota(Sciezka(sp, "PITZG_ADochodSP.PITZG_ppASPZAutors50Proc.", n));
      TPFKwotowe* b = Kwota(Sciezka(sp, "PITZG_BDochodSP.PITZG_ppBSPZAutors50Proc.", n));
      if (a && b) {
        if (!b->Empty()) a->SetValue(Wartosc(a) + b->GetValue());
        b->SetEmpty(true);
      }
    }
    Oproznij(Sciezka(sp, "PITZG_PodatekSP"));
  }
  if (TFormNode* dg = Sciezka(pit36, "DG")) {
    PrzeniesKwote(dg, "PITZG_ppAPrzychDG", "PITZG_ppBPrzychDG");
    PrzeniesKwote(dg, "PITZG_ppAKosztyDG", "PITZG_ppBKosztyDG");
    Oproznij(Sciezka(dg, "PITZG_BPodatekDG"));
  }
  if (TFormNode* dz = Sciezka(pit36, "DzialOsob")) {
    PrzeniesKwote(dz, "PITZG_ppAPrzychDzialOsob", "PITZG_ppBPrzychDzialOsob");
    // Merging the choice follows the same rule for each of the three articles:
    // "ZKilkuStosunkowPrawnych" on either side stays selected on A. The amounts beside it are
    // simply added.
    PrzeniesWybor(dz, "PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm", "PITZG_ppBKosztyDzialOsob_Art13Pkt5IloscPodm",
                  "ZKilkuStosunkowPrawnych");
    PrzeniesKwote(dz, "PITZG_ppAKosztyDzialOsob_Art13Pkt5Kw", "PITZG_ppBKosztyDzialOsob_Art13Pkt5Kw");
    PrzeniesWybor(dz, "PITZG_ppAKosztyDzialOsob_Art13Pkt7IloscPodm", "PITZG_ppBKosztyDzialOsob_Art13Pkt7IloscPodm",
                  "ZKilkuStosunkowPrawnych");
    PrzeniesKwote(dz, "PITZG_ppAKosztyDzialOsob_Art13Pkt7Kw", "PITZG_ppBKosztyDzialOsob_Art13Pkt7Kw");
    PrzeniesWybor(dz, "PITZG_ppAKosztyDzialOsob_Art13Pkt9IloscPodm", "PITZG_ppBKosztyDzialOsob_Art13Pkt9IloscPodm",
                  "ZKilkuStosunkowPrawnych");
    PrzeniesKwote(dz, "PITZG_ppAKosztyDzialOsob_Art13Pkt9Kw", "PITZG_ppBKosztyDzialOsob_Art13Pkt9Kw");
    PrzeniesKwote(dz, "PITZG_ppAKosztyDzialOsob_Art13Pkt2i4i6i8Kw", "PITZG_ppBKosztyDzialOsob_Art13Pkt2i4i6i8Kw");
    Oproznij(Sciezka(dz, "PITZG_BPodatekDzialOsob"));
  }
  if (TFormNode* pr = Sciezka(pit36, "Prawa")) {
    // Only the abolition share of the B side moves.
    struct Para {
      const char* a;
      const char* b;
      const char* udzial;
    };
    // Each row names the A box, the B box and the share of B that moves. The last row has no A
    // box: the tax share is taken off B and added nowhere.
    const std::array<Para, 5> pary{{{"PITZG_ppAPrzychPrawa", "PITZG_ppBPrzychPrawa", "PITZG_ppBPrzychPrawaWTymDoUlgiAbolicyjn"},
                                    {"PITZG_ppAKosztyPrawa", "PITZG_ppBKosztyPrawa", "PITZG_ppBKosztyPrawaWTymDoUlgiAbolicyjn"},
                                    {"PITZG_ppAPrzychPrawa50ProcKoszty", "PITZG_ppBPrzychPrawa50ProcKoszty",
                                     "PITZG_ppBPrzychPrawa50ProcKosztyWTymDoUlgiAbolicyjn"},
                                    {"PITZG_ppAKosztyPrawa50Proc", "PITZG_ppBKosztyPrawa50Proc",
                                     "PITZG_ppBKosztyPrawa50ProcWTymDoUlgiAbolicyjn"},
                                    {nullptr, "PITZG_BPodatekPrawa", "PITZG_BPodatekPrawaWTymDoUlgiAbolicyjn"}}};
    for (const Para& p : pary) {
      TPFKwotowe* udzial = Kwota(Potomek(pr, p.udzial));
      // Without a share nothing moves, and the whole B amount stays under the proportional method.
      if (!udzial || udzial->Empty()) continue;
      const Currency u = udzial->GetValue();
      if (p.a) {
        if (TPFKwotowe* a = Kwota(Potomek(pr, p.a))) a->SetValue(Wartosc(a) + u);
      }
      // With A = 50, B = 1000 and a share of 300, A becomes 350 and B 700.
      if (TPFKwotowe* b = Kwota(Potomek(pr, p.b))) b->SetValue(Abs(Wartosc(b) - u));
    }
    for (const Para& p : pary) Oproznij(Potomek(pr, p.udzial));
  }
}

// Choices emptied in both columns of the copy before the program's own computation is selected, so
// answers carried over from the user's set don't stand beside the rewritten annexes. kProporcjon
// lists the counterparts for the other method; a new choice belongs in both lists.
const char* const kProgres[] = {"PIT36_ZagranicaKosztySPIloscSPMetProgres",
                                "PIT36_ZagranicaKosztySPInfoDojazdMetProgres",
                                "PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres",
                                "PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres",
                                "PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres",
                                "PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres"};
const char* const kProporcjon[] = {"PIT36_ZagranicaKosztySPIloscSPMetProporcjon",
                                   "PIT36_ZagranicaKosztySPInfoDojazdMetProporcjon",
                                   "PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon",
                                   "PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon",
                                   "PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon",
                                   "PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProporcjon"};
// The position in this list is the index i of DochodKolumny and the second index of the remembered
// incomes. The loops and array sizes elsewhere use the literal 4, so a change in length has to be
// made there too.
const char* const kDochodyProporcjon[] = {"PIT36_ZagranicaDochodSPMetProporcjon", "PIT36_ZagranicaDochodDGMetProporcjon",
                                          "PIT36_ZagranicaDochodDzialOsobMetProporcjon",
                                          "PIT36_ZagranicaDochodPrawaAutorskieMetProporcjon"};

// The copy rewritten as if the qualifying foreign income were taxed by
// exemption with progression.
void ZmianyKopii(TZestawFormularzy* pKopia) {
  const std::vector<TFormularzKogoData*> formy = Formy(pKopia);
  for (TFormularzKogoData* t : formy) {
    if (!TZestawFormularzy::IsPITSkala(t)) continue;
    for (int k : {1, 2}) {
      TFormNode* kol = Kolumna(t, "ObliczeniePodatkuMalzonkow", k);
      TFormNode* progres = Potomek(kol, "PIT36_DochodyOsiagnieteZaGranica");
      TFormNode* proporcjon = Potomek(kol, "PIT36_PodatekZaplaconyZaGranica");
      for (const char* n : kProgres) Oproznij(Potomek(progres, n));
      for (const char* n : kProporcjon) Oproznij(Potomek(proporcjon, n));
    }
    // The switch to "computed by the program" is set in the first column only, while the clearing
    // above covers both columns.
    TFormNode* kol1 = Kolumna(t, "ObliczeniePodatkuMalzonkow", 1);
    Wybierz(Sciezka(Potomek(kol1, "PIT36_ppDochodyOsiagnieteZaGranica"), "DochodyOsiagnieteZaGranicaPrzezProgram"));
    Wybierz(Sciezka(Potomek(kol1, "PIT36_pp1aPodatekZaplaconyZaGranica"),
                    "DochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram"));
    const std::vector<TFormNode*> pityO = Elementy(t->AnnexList(Klasa::PITO));
    if (!pityO.empty()) {
      TFormNode* o = pityO.front();
      for (int k : {1, 2}) {
        TPFKwotowe* skladki = SkladkiKolumny(o, k);
        if (!skladki || skladki->Empty()) continue;
        // The amount entered beside the relief is taken off the contribution boxes of the same
        // column, never below zero. With 500 to take off, a box of 800 becomes 300 and a box of
        // 300 becomes 0.
        const Currency odjemna = skladki->GetValue();
        TFormNode* kol = Kolumna(t, "OdliczeniaOdDochoduStratMalzonkow", k);
        for (const char* n : {"PIT36PIT37_ppSkladkaZUS", "PIT36PIT37_ppZagranicznaSkladkaZUS"}) {
          if (TPFKwotowe* zus = Kwota(Potomek(kol, n))) {
            const Currency reszta = Wartosc(zus) - odjemna;
            zus->SetValue(reszta < Currency() ? Currency() : reszta);
          }
        }
      }
      // The amounts have now been used in the deductions, so their source boxes are emptied in
      // both columns.
      for (int k : {1, 2}) {
        if (TPFKwotowe* skladki = SkladkiKolumny(o, k)) skladki->SetEmpty(true);
      }
    }
  }
  for (TFormularzKogoData* t : formy) {
    if (!TZestawFormularzy::IsPITSkala(t)) continue;
    for (TFormulDataList* list : ListyKolumn(t, Klasa::PITZG)) {
      for (TFormNode* zg : Elementy(list)) {
        // The same country test as in Kwalifikujacy: an annex of a tax haven keeps its B side, so
        // its income doesn't add to the difference in tax.
        if (!::JestRajemPodatkowym(Tresc(Sciezka(zg, "Panstwo")), 2017)) PrzeniesBDoA(zg);
      }
    }
  }
}

// Read with the same path from the return and from its copy, so that the two taxes compared in
// ObliczUlge are the same figure of the form.
TPFKwotowe* PodatekZwrotu(TFormNode* pForm) { return Kwota(Sciezka(pForm, "ObliczeniePodatku.PIT36PIT37_Podatek")); }

void UstawUlge(TFormNode* pPITO, int k, Currency pWartosc) {
  if (TPFKwotowe* box = UlgaKolumny(pPITO, k)) box->SetValue(pWartosc);
}

// k is the person column from 1, i the index into kDochodyProporcjon from 0. A missing box counts
// as zero.
Currency DochodKolumny(TFormNode* pR, int k, int i) {
  TFormNode* s = Potomek(Kolumna(pR, "ObliczeniePodatkuMalzonkow", k), "PIT36_PodatekZaplaconyZaGranica");
  return Wartosc(Kwota(Potomek(s, kDochodyProporcjon[i])));
}

}  // namespace

// What the copy of the settlement gave for one PIT/O: the tax of the return's
// copy and its four proportional-method incomes per column. Kept until the
// generator's next run in the check pass: a run again in the same value pass
// (the engine runs a node again when something it read changed meanwhile)
// takes them instead of a second copy, since the copy depends only on what
// the user entered, which a pass does not change.
struct TMiniGenerator2Kroki::TPamiec {
  struct Wynik {
    // The PIT/O the result belongs to and the structure version it was computed under. ObliczUlge
    // reuses an entry only when both agree, so a change in the version leads to a new copy.
    QUuid pito;
    std::uint64_t ksztalt = 0;
    Currency podatek;
    // Indexed by column from 0 and then by position in kDochodyProporcjon; the person columns
    // elsewhere count from 1.
    std::array<std::array<Currency, 4>, 2> dochody{};
  };
  std::vector<Wynik> wyniki;
};

TMiniGenerator2Kroki::TMiniGenerator2Kroki(TFormNode* AParent, const QString& ACaption, bool AEnabled)
    : TMiniGenerator2(AParent, ACaption, AEnabled), FPamiec(std::make_unique<TPamiec>()) {}

// Defaulted here, below the definition of TPamiec, because the unique_ptr needs the complete type
// to delete it.
TMiniGenerator2Kroki::~TMiniGenerator2Kroki() = default;

namespace {

using TWynikKopii = TMiniGenerator2Kroki::TPamiec::Wynik;

// The copy of the set rewritten and computed, and what the relief needs of
// it.
TWynikKopii ObliczKopie(TZestawFormularzy* pSet, TFormularzKogoData* pR) {
  TWynikKopii w;
  std::unique_ptr<TZestawFormularzy> kopia = Tq2017::KopiaZestawu(pSet);
  ZmianyKopii(kopia.get());
  Tq2017::KoniecObliczenKopii(kopia.get());
  // The return's twin is looked up by class and person, as pointers into the user's set lead to
  // the original forms and not to the copy.
  TFormularzKogoData* kopiaR = kopia->FormularzKlasyOsoby(pSet->FormularzClassByName(pR->ClassName()), pR->KogoDane());
  w.podatek = Wartosc(PodatekZwrotu(kopiaR));
  for (int k = 0; k < 2; ++k) {
    for (int i = 0; i < 4; ++i) w.dochody[k][i] = DochodKolumny(kopiaR, k + 1, i);
  }
  return w;
}

// The relief of PIT/O pPITO of return pR computed on a copy of the set.
void ObliczUlge(TZestawFormularzy* pSet, TFormularzKogoData* pR, TFormNode* pPITO,
                std::vector<TWynikKopii>& pWyniki) {
  bool z = false;
  for (TFormulDataList* list : ListyKolumn(pR, Klasa::PITZ)) z = z || Liczba(list) > 0;
  for (int k : {1, 2}) {
    if (TPFKwotowe* box = UlgaKolumny(pPITO, k)) box->SetIsResultField(false);
  }
  if (!z && MaKwalifikujacyPITZG(pR)) {
    const std::uint64_t ksztalt = pSet->GlobalSettings()->StructureVersion();
    const TWynikKopii* w = nullptr;
    for (const TWynikKopii& x : pWyniki) {
      if (x.pito == pPITO->ObjGuid() && x.ksztalt == ksztalt) w = &x;
    }
    // Making the copy means computing the whole set again, so it is done only when no remembered
    // result fits. The pointer is taken after push_back, because growing the vector moves its
    // elements and would leave an earlier pointer dangling.
    if (!w) {
      pWyniki.push_back(ObliczKopie(pSet, pR));
      pWyniki.back().pito = pPITO->ObjGuid();
      pWyniki.back().ksztalt = ksztalt;
      w = &pWyniki.back();
    }
    // The return's tax is read afresh on each run while the copy's comes from memory, so a rerun
    // in the same pass follows a changed return without a new copy. With taxes of 5000 and 4200
    // the relief to split is 800.
    const Currency d = Wartosc(PodatekZwrotu(pR)) - w->podatek;
    TPFKwotowe* drugi = UlgaKolumny(pPITO, 2);
    // Whether the spouse's box is to be computed as well. If not, it is left unwritten in this
    // branch.
    const bool obaj = Oblicza(pPITO, drugi);
    // When exemption would give the same or a higher tax there is no relief. The boxes get an
    // explicit zero, which shows that the program did compute them.
    if (d <= Currency()) {
      UstawUlge(pPITO, 1, Currency());
      if (obaj) UstawUlge(pPITO, 2, Currency());
      return;
    }
    std::array<Currency, 2> ruch{};
    for (int k = 0; k < 2; ++k) {
      // Absolute values are summed income by income so that opposite changes don't cancel out:
      // +300 and -100 count as a movement of 400, not 200. This also keeps the divisor of the
      // split from being negative.
      for (int i = 0; i < 4; ++i) ruch[k] += Abs(DochodKolumny(pR, k + 1, i) - w->dochody[k][i]);
    }
    const Tq2017::TPodzialUlgiAbolicyjnej podzial = Tq2017::PodzielUlgeAbolicyjna(ruch[0], ruch[1], d);
    UstawUlge(pPITO, 1, podzial.Ulga);
    // The spouse gets the remainder, measured against what the first box really holds after the
    // write, so the two boxes add up to d. With d = 100 and a first box of 33.33, the second gets
    // 66.67.
    if (obaj) UstawUlge(pPITO, 2, d - Wartosc(UlgaKolumny(pPITO, 1)));
    return;
  }
  // Reached without a computed relief. Oblicza also filters out a missing box, which makes the
  // writes below valid.
  for (int k : {1, 2}) {
    TPFKwotowe* box = UlgaKolumny(pPITO, k);
    if (!Oblicza(pPITO, box)) continue;
    if (z) {
      box->SetEmpty(true);
    } else {
      box->SetValue(Currency());
    }
  }
}

void UlgaAbolicyjna(TZestawFormularzy* pSet, const std::vector<TFormularzKogoData*>& pFormy,
                    std::vector<TWynikKopii>& pWyniki) {
  // Computing a copy can run this same generator on the copied set. Without this stop each copy
  // could make another copy of itself.
  if (pSet->Mirror) return;
  const bool wartosci = pSet->GlobalSettings()->Calculation();
  for (TFormularzKogoData* r : pFormy) {
    if (!TZestawFormularzy::IsPITSkala(r)) continue;
    for (TFormNode* o : Elementy(r->AnnexList(Klasa::PITO))) {
      if (NumerZalacznika(o) != 1) continue;
      // When the user computes the relief, the value pass removes what the program wrote earlier,
      // and the check pass has nothing to report.
      if (!MetodaProgramu(o)) {
        if (wartosci) WyczyscUlge(o);
        continue;
      }
      bool zg = false;
      // Any PIT/ZG counts here, qualifying or not. Whether it gives a right to the relief is
      // decided later in ObliczUlge, which writes a zero if it does not.
      for (TFormulDataList* list : ListyKolumn(r, Klasa::PITZG)) zg = zg || Liczba(list) > 0;
      if (zg) {
        if (wartosci) ObliczUlge(pSet, r, o, pWyniki);
        continue;
      }
      if (!wartosci) {
        if (TFormNode* metoda = MetodaPodatnika(o)) {
          // The message depends on the form: on PIT-37 the way out is a change to PIT-36, as the
          // annex can't be added there, while on PIT-36 correcting the data is enough.
          metoda->AddErr(errMid, JestPIT37(r) ? Tekst("Wybrano obliczenie ulgi, o której mowa w art. 27g ustawy, przez "
                                                      "program (tj. kwota będzie obliczona automatycznie na podstawie "
                                                      "danych z załącznika(-ów) PIT/ZG) a nie załączono załącznika(-ów) "
                                                      "PIT/ZG - należy zmienić rodzaj formularza na PIT-36 i dołączyć do "
                                                      "niego załączniki PIT/ZG lub zmienić sposób obliczenia ulgi "
                                                      "abolicyjnej.")
                                              : Tekst("Wybrano obliczenie ulgi, o której mowa w art. 27g ustawy, przez "
                                                      "program (tj. kwota będzie obliczona automatycznie na podstawie "
                                                      "danych z załącznika(-ów) PIT/ZG) a nie załączono załącznika(-ów) "
                                                      "PIT/ZG - popraw wprowadzone dane."));
        }
      } else {
        // The last PIT/ZG may have been removed since an earlier run, so the amount computed from
        // it must not stay in the box.
        WyczyscUlge(o);
      }
    }
  }
  // The PIT-28 part below only attaches messages, so the value pass ends here.
  if (wartosci) return;
  for (TFormularzKogoData* f : pFormy) {
    if (f->ClassName() != Klasa::PIT28) continue;
    for (TFormNode* o : Elementy(f->AnnexList(Klasa::PITO))) {
      if (NumerZalacznika(o) != 1 || !MetodaProgramu(o)) continue;
      if (TFormNode* metoda = MetodaPodatnika(o)) {
        metoda->AddErr(errMid, Tekst("W zestawie PIT/O z PIT-28 program nie jest w stanie (ze względu na ograniczoną "
                                     "ilość podanych danych tj. brak możliwości załączenia PIT/ZG do PIT-28) obliczyć "
                                     "ulgi, o której mowa w art. 27g ustawy - odznacz obliczenie przez program (tj. "
                                     "obliczenie automatyczne)."));
      }
    }
  }
}

// --- 3. the payment orders ----------------------------------------------------------------

struct Sekcja {
  TFormNode* dane = nullptr;   // the identification section (name, identifier)
  TFormNode* adres = nullptr;  // its address of residence, when it has one
};

// The name is left out on request because a PIT-36L takes its name from its own section and its
// address from another form. The filled flags for country and post office are read separately, as
// the text alone doesn't show whether the field was filled.
TDanePlatnika DanePlatnika(const Sekcja& s, bool zNazwiskiem) {
  TDanePlatnika p;
  if (zNazwiskiem) {
    p.Nazwisko = Tresc(Sciezka(s.dane, "Nazwisko"));
    p.Imie = Tresc(Sciezka(s.dane, "PierwszeImie"));
  }
  TFormNode* a = s.adres;
  p.Kraj = Tresc(Sciezka(a, "Kraj"));
  p.KrajWypelniony = Wypelnione(Sciezka(a, "Kraj"));
  p.Miejscowosc = Tresc(Sciezka(a, "Miejscowosc"));
  p.Ulica = Tresc(Sciezka(a, "Ulica"));
  p.NrDomu = Tresc(Sciezka(a, "NrDomu"));
  p.NrLokalu = Tresc(Sciezka(a, "NrLokalu"));
  p.KodPocztowy = Tresc(Sciezka(a, "KodPocztowy"));
  p.Poczta = Tresc(Sciezka(a, "Poczta"));
  p.PocztaWypelniona = Wypelnione(Sciezka(a, "Poczta"));
  return p;
}

Sekcja SekcjaIAdres(TFormNode* pDane) { return {pDane, Sciezka(pDane, "AdresZamieszkania")}; }

// The identification section of a tax-scale return's column by person
// position (1 the return's own person).
Sekcja SekcjaSkali(TFormNode* pForm, int k) {
  return SekcjaIAdres(Kolumna(pForm, "DaneIdentyfikacyjneOsobyFizycznej", k));
}

// The identification section of the return of kind pKlasa (or any form
// when empty), as the payer's section.
Sekcja SekcjaZwrotu(TFormularzKogoData* pForm) {
  // The identification section sits in three different places: in the first person column of a
  // tax-scale return, directly under "DaneIdentyfikacyjne" on PIT-36L and PIT-CFC, and under
  // "DaneIdentyfikacyjneIAdres" on the rest. A new kind of return with another layout needs its
  // own branch.
  const QString c = pForm->ClassName();
  if (TZestawFormularzy::IsPITSkala(pForm)) return SekcjaSkali(pForm, 1);
  if (c == Klasa::PIT36L || c == Klasa::PITCFC) return SekcjaIAdres(Sciezka(pForm, "DaneIdentyfikacyjne"));
  return SekcjaIAdres(Sciezka(pForm, "DaneIdentyfikacyjneIAdres"));
}

void WpiszIdentyfikator(TFormNode* pUSPW, const Sekcja& s) {
  auto* id = Pole(Sciezka(pUSPW, "USPW_Identyfikator"));
  auto* typ = NodeCast<TPFTekst>(Sciezka(pUSPW, "USPW_TypIdentyfikatora"));
  auto* zrodlo = Pole(Sciezka(s.dane, "NrIdent.NumerIdentyfikacyjnyOsobyFizycznej"));
  if (!id || !typ) return;
  if (zrodlo && !zrodlo->Empty()) {
    id->SetAsVariant(zrodlo->GetAsVariant());
    // The text is read back from the target and not from the source, so the type is judged by what
    // the payment order will show. A number that passes neither check is still copied, but its
    // type is left empty.
    const QString tekst = id->Empty() ? QString() : id->GetAsVariant().toString();
    if (CheckNIP(tekst)) {
      typ->SetValue(QStringLiteral("N"));
    } else if (CheckPESEL(tekst)) {
      typ->SetValue(QStringLiteral("P"));
    } else {
      typ->SetEmpty(true);
    }
    return;
  }
  // With no identifier on the return, a value left by an earlier calculation is removed, while one
  // the user typed into the payment order stays.
  if (id->LastUpdateBy() == lubCalculations) id->SetEmpty(true);
  if (typ->LastUpdateBy() == lubCalculations) typ->SetEmpty(true);
}

// A null string empties the field, while an empty but non-null one is written as a value. Callers
// therefore turn empty text into QString() when the field should end up empty.
void WpiszTekst(TFormNode* pPole, const QString& pTekst) {
  auto* t = NodeCast<TPFTekst>(pPole);
  if (!t) return;
  if (pTekst.isNull()) {
    t->SetEmpty(true);
  } else {
    t->SetValue(pTekst);
  }
}

// Takes the result mark off the field after the program has written it; the text itself stays.
void ZwolnijDlaUzytkownika(TFormNode* p) {
  if (auto* pole = Pole(p)) pole->SetIsResultField(false);
}

// The address section of person p for a PIT-36L's payment order.
Sekcja AdresOsoby(TZestawFormularzy* pSet, const std::vector<TFormularzKogoData*>& pFormy, TKogoDane p) {
  const TEnumRodzajRozliczenia rodzaj = pSet->_RodzajRozliczenia();
  auto szukaj = [&](auto&& pasuje) -> Sekcja {
    for (TFormularzKogoData* f : pFormy) {
      Sekcja s = pasuje(f);
      // A form is accepted once its identification section exists. The address inside it may still
      // be missing or blank, and the search does not go on for that reason.
      if (s.dane) return s;
    }
    return {};
  };
  // The loop over classes is the outer one, so the class order outranks the order of forms in the
  // set: a PIT-38 wins even when a PIT-39 stands before it.
  for (const QString& klasa : {QString(Klasa::PIT38), QString(Klasa::PIT39), QString(Klasa::PITCFC)}) {
    Sekcja s = szukaj([&](TFormularzKogoData* f) -> Sekcja {
      if (f->ClassName() != klasa || f->KogoDane() != p) return {};
      return SekcjaZwrotu(f);
    });
    if (s.dane) return s;
  }
  Sekcja s = szukaj([&](TFormularzKogoData* f) -> Sekcja {
    if (!TZestawFormularzy::IsPITSkala(f)) return {};
    // In a joint settlement both spouses share one return, so a person who is not its own person
    // is looked for in the second column. In other settlements a return serves only its own
    // person.
    if (rodzaj == rroMalzonkowRazem) return SekcjaSkali(f, f->KogoDane() == p ? 1 : 2);
    if (f->KogoDane() == p) return SekcjaSkali(f, 1);
    return {};
  });
  if (s.dane) return s;
  return szukaj([&](TFormularzKogoData* f) -> Sekcja {
    if (f->ClassName() != Klasa::PIT28 || f->KogoDane() != p) return {};
    return SekcjaZwrotu(f);
  });
}

// Fills each payment order attached to r with the same data. pKwotaPusta keeps an empty amount
// apart from a zero: when it is true pKwota is ignored and the box is emptied.
void WypelnijUSPW(TZestawFormularzy* pSet, const std::vector<TFormularzKogoData*>& pFormy, TFormularzKogoData* r,
                  Currency pKwota, bool pKwotaPusta, const QString& pSymbol) {
  const std::vector<TFormNode*> polecenia = Elementy(r->AnnexList(Klasa::USPW));
  if (polecenia.empty()) return;
  const bool pit36l = r->ClassName() == Klasa::PIT36L;
  const Sekcja s = SekcjaZwrotu(r);
  const QString urzad = Tresc(Sciezka(r, "UrzadSkarbowy"));
  for (TFormNode* u : polecenia) {
    if (TPFKwotowe* kwota = Kwota(Sciezka(u, "USPW_Kwota"))) {
      if (pKwotaPusta) {
        kwota->SetEmpty(true);
      } else {
        kwota->SetValue(pKwota);
      }
    }
    WpiszTekst(Sciezka(u, "USPW_SymbolFormularza"), pSymbol);
    WpiszTekst(Sciezka(u, "USPW_US1"), urzad.isEmpty() ? QString() : urzad);
    ZwolnijDlaUzytkownika(Sciezka(u, "USPW_US1"));
    // The second line of the tax office is not written by the program, only released.
    ZwolnijDlaUzytkownika(Sciezka(u, "USPW_US2"));
    TFormNode* nazwa = Sciezka(u, "USPW_Nazwa1");
    if (!pit36l) {
      WpiszTekst(nazwa, Tq2017::LiniaPlatnika(DanePlatnika(s, true)));
      ZwolnijDlaUzytkownika(nazwa);
      WpiszIdentyfikator(u, s);
      continue;
    }
    const QString nazwisko = Tresc(Sciezka(s.dane, "Nazwisko"));
    const QString imie = Tresc(Sciezka(s.dane, "PierwszeImie"));
    QString line;
    // The name enters the line only when both surname and first name have text; half a name is
    // left out.
    if (!nazwisko.trimmed().isEmpty() && !imie.trimmed().isEmpty()) {
      line = nazwisko + QLatin1Char(' ') + imie + QStringLiteral(", ");
    }
    WpiszIdentyfikator(u, s);
    // The payer's line of a PIT-36L is put together here and not in LiniaPlatnika, because name
    // and address come from different forms. The identifier above still comes from the return
    // itself.
    const Sekcja adres = AdresOsoby(pSet, pFormy, r->KogoDane());
    if (adres.dane) {
      const TDanePlatnika a = DanePlatnika(adres, false);
      if (a.KrajWypelniony && a.Kraj.toUpper() != QStringLiteral("POLSKA")) line += a.Kraj + QStringLiteral(", ");
      line += a.Miejscowosc;
      if (!a.Ulica.isEmpty()) line += QStringLiteral(", ") + a.Ulica;
      if (!a.NrDomu.isEmpty()) line += QLatin1Char(' ') + a.NrDomu;
      if (!a.NrLokalu.isEmpty()) line += QLatin1Char('/') + a.NrLokalu;
      // The code and post office are added when there is anything to show; with no name, address,
      // code or post office the line stays null and the field ends up empty.
      if (!line.isEmpty() || !a.KodPocztowy.isEmpty() || a.PocztaWypelniona) {
        line += QStringLiteral(", ") + a.KodPocztowy + QLatin1Char(' ') + a.Poczta;
      } else {
        line = QString();
      }
    }
    WpiszTekst(nazwa, line.isEmpty() ? QString() : line);
    ZwolnijDlaUzytkownika(nazwa);
  }
}

// Each kind of return supplies its own amount field and symbol, and WypelnijUSPW does the rest.
// Returns without a payment order attached are skipped before the amount is read.
void PoleceniaZaplaty(TZestawFormularzy* pSet, const std::vector<TFormularzKogoData*>& pFormy) {
  auto kwota = [](TFormNode* f, const char* path, Currency& out) {
    TPFKwotowe* k = Kwota(Sciezka(f, path));
    // The answer tells whether the amount was filled. If not, out keeps its initial zero, and the
    // callers pass on the negated answer as pKwotaPusta.
    if (!k || k->Empty()) return false;
    out = k->GetValue();
    return true;
  };
  auto forKind = [&](auto&& is, auto&& fill) {
    for (TFormularzKogoData* f : pFormy) {
      if (is(f) && Liczba(f->AnnexList(Klasa::USPW)) > 0) fill(f);
    }
  };
  auto prosty = [&](const QLatin1StringView klasa, const char* path, const char* symbol) {
    forKind([&](TFormularzKogoData* f) { return f->ClassName() == klasa; },
            [&](TFormularzKogoData* f) {
              Currency c;
              const bool jest = kwota(f, path, c);
              WypelnijUSPW(pSet, pFormy, f, c, !jest, QLatin1String(symbol));
            });
  };
  prosty(Klasa::PIT28, "PIT28_KwotaDoZaplaty", "PIT-28");
  prosty(Klasa::PIT36L, "PIT36L_KwotaDoZaplaty", "PIT-36L");
  // PIT-37 is the one kind with a computed amount: the tax to pay less the total refund, not below
  // zero. 500 less 200 gives 300, and 100 less 250 gives 0. The box is always filled here, with a
  // zero where the other kinds would leave it empty.
  forKind([&](TFormularzKogoData* f) { return TZestawFormularzy::IsPITSkala(f) && JestPIT37(f); },
          [&](TFormularzKogoData* f) {
            const Currency doZaplaty =
                Wartosc(Kwota(Sciezka(f, "ObliczenieZobowiazaniaPodatkowego.PIT37_KwotaDoZaplaty")));
            const Currency zwrot = Wartosc(Kwota(Sciezka(f, "DodatkowyZwrotZTytuluUlgiNaDzieci.PIT37_LacznaKwZwrotu")));
            const Currency c = doZaplaty - zwrot;
            WypelnijUSPW(pSet, pFormy, f, c > Currency() ? c : Currency(), false, QStringLiteral("PIT-37"));
          });
  forKind([&](TFormularzKogoData* f) { return TZestawFormularzy::IsPITSkala(f) && JestPIT36(f); },
          [&](TFormularzKogoData* f) {
            Currency c;
            const bool jest = kwota(f, "KwDoZaplaty.PIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy", c);
            WypelnijUSPW(pSet, pFormy, f, c, !jest, QStringLiteral("PIT-36"));
          });
  prosty(Klasa::PIT38, "PIT38_KwotaDoZaplaty", "PIT-38");
  prosty(Klasa::PIT39, "PIT39_KwotaDoZaplaty", "PIT-39");
  prosty(Klasa::PITCFC, "PITCFC_PodatekNaleznyPoOdliczZaRokPodatk", "PIT-CFC");
}

// --- 4-6. the checks ------------------------------------------------------------------

void FormyZmarlego(TZestawFormularzy* pSet, const std::vector<TFormularzKogoData*>& pFormy) {
  static const std::array<std::pair<QLatin1StringView, const char*>, 8> symbole{{{Klasa::PIT38, "PIT-38"},
                                                                                  {Klasa::PIT39, "PIT-39"},
                                                                                  {Klasa::PIT19A, "PIT-19A"},
                                                                                  {Klasa::PIT16A, "PIT-16A"},
                                                                                  {Klasa::PIT36L, "PIT-36L"},
                                                                                  {Klasa::PIT28, "PIT-28"},
                                                                                  {Klasa::ZAP3, "ZAP-3"},
                                                                                  {Klasa::PITCFC, "PIT-CFC"}}};
  for (TFormularzKogoData* r : pFormy) {
    if (!TZestawFormularzy::IsPITSkala(r)) continue;
    if (!Wybrana(r->SposOpodatkowania().OpodatkowWspolnieZMalzonkiemZmarlym)) continue;
    QString lista;
    for (TFormularzKogoData* f : pFormy) {
      // Forms of the return's own person are allowed, as the surviving spouse may file them. The
      // symbols follow the order of the set, and two forms of one kind are named twice.
      if (f->KogoDane() == r->KogoDane()) continue;
      const QString c = f->ClassName();
      for (const auto& [klasa, symbol] : symbole) {
        if (c != klasa) continue;
        if (!lista.isEmpty()) lista += QStringLiteral(", ");
        lista += QLatin1String(symbol);
      }
    }
    if (lista.isEmpty()) continue;
    pSet->AddErr(errMid,
                 Tekst("Na PIT-36 / PIT-37 wybrano sposób opodatkowania \"wspólnie z małżonkiem, zgodnie z wnioskiem, o "
                       "którym mowa w art. 6a ust. 1 ustawy\" (tj. z małżonkiem zmarłym) i jednocześnie wypełniono "
                       "formularze %s dla osoby zmarłej (pełniącej rolę \"małżonek\" na PIT-36 / PIT-37). Dla osoby "
                       "zmarłej nie wypełnia się tych formularzy."),
                 {lista});
  }
}

// With pWypelniony false the mere presence of a PIT/28A is enough; with true at least one of the
// listed revenue fields must be filled. The two callers need different answers, so the flag must
// not be merged away.
bool MaPIT28A(const std::vector<TFormularzKogoData*>& pFormy, bool pWypelniony) {
  // The revenues that rule out the joint and single-parent settlement. A revenue field missing
  // from this list does not trigger the message, so new ones that should do so have to be added
  // here.
  static const char* const pola[] = {"PIT28A_PrzychDG30",
                                     "PIT28A_PrzychDG55",
                                     "PIT28A_PrzychDG85",
                                     "PIT28A_PrzychDG100",
                                     "PIT28A_PrzychDG170",
                                     "PIT28A_PrzychDG200",
                                     "PIT28A_Przych30art17",
                                     "PIT28A_Przych55art17",
                                     "PIT28A_ppPrzych85art17DGPolska",
                                     "PIT28A_ppPrzych85art17DGZagranica",
                                     "PIT28A_Przych100art17",
                                     "PIT28A_Przych170art17",
                                     "PIT28A_Przych200art17",
                                     "PIT28A_PrzychSprzedProdRosliZwierz20",
                                     "PIT28A_Przych20art17"};
  for (TFormularzKogoData* f : pFormy) {
    if (f->ClassName() != Klasa::PIT28) continue;
    for (TFormNode* a : Elementy(f->AnnexList(Klasa::PIT28A))) {
      if (!pWypelniony) return true;
      for (const char* n : pola) {
        if (Wypelnione(Potomek(a, n))) return true;
      }
    }
  }
  return false;
}

void PrzychodyPIT28A(TZestawFormularzy* pSet, const std::vector<TFormularzKogoData*>& pFormy, TEnumRodzajRozliczenia k) {
  if (k != rroOsobySamotnieWychowujacejDziecko && k != rroMalzonkowRazem) return;
  if (!MaPIT28A(pFormy, true)) return;
  pSet->AddErr(errHigh,
               k == rroOsobySamotnieWychowujacejDziecko
                   ? Tekst("Wybrano rozliczenie osoby samotnie wychowującej dziecko i jednocześnie na PIT-28/A wykazano "
                           "inne przychody niż z najmu, podnajmu, dzierżawy, poddzierżawy - w takim przypadku nie można "
                           "skorzystać z rozliczenia osoby samotnie wychowującej dziecko.")
                   : Tekst("Wybrano rozliczenie małżonków RAZEM i jednocześnie na PIT-28/A wykazano inne przychody niż "
                           "z najmu, podnajmu, dzierżawy, poddzierżawy - w takim przypadku nie można skorzystać z "
                           "rozliczenia małżonków RAZEM."));
}

void SSERZPITBR(const std::vector<TFormularzKogoData*>& pFormy, TEnumRodzajRozliczenia k) {
  // In these two settlements an attached PIT/28A ends the check at once, even when its revenue
  // fields are blank.
  if ((k == rroOsobySamotnieWychowujacejDziecko || k == rroMalzonkowRazem) && MaPIT28A(pFormy, false)) return;
  for (TFormularzKogoData* r : pFormy) {
    if (!TZestawFormularzy::IsPITSkala(r) || !JestPIT36(r)) continue;
    const std::array<TFormulDataList*, 2> sser = ListyKolumn(r, Klasa::SSER);
    const std::array<TFormulDataList*, 2> br = ListyKolumn(r, Klasa::PITBR);
    // The spouse's column is checked only in a joint settlement; otherwise only the return's own
    // person can receive the message.
    for (int c = 0; c < (k == rroMalzonkowRazem ? 2 : 1); ++c) {
      if (Liczba(sser[c]) == 0 || Liczba(br[c]) == 0) continue;
      TPFKwotowe* koszty = Kwota(Sciezka(br[c]->GetItem(0), "PITBR_KwKosztKwalifikPodlegOdlicz"));
      // An attached PIT/BR with no costs, or with zero, claims no relief, so there is no conflict
      // with the SSE-R to report. The figure is read from the first PIT/BR of the column.
      if (!koszty || Wartosc(koszty) <= Currency()) continue;
      koszty->AddErr(errHigh,
                     Tekst("Prawo do odliczenia nie przysługuje %s, jeżeli w roku podatkowym prowadził działalność na "
                           "terenie specjalnej strefy ekonomicznej na podstawie zezwolenia (art. 26e ust. 6 ustawy) - "
                           "załączono SSE-R; popraw wprowadzone dane."),
                     {c == 0 ? QStringLiteral("podatnikowi") : QStringLiteral("małżonkowi")});
    }
  }
}

}  // namespace

void TMiniGenerator2Kroki::DoCalculate() {
  // The base generator's steps run first, before this class reads or writes anything.
  TMiniGenerator2::DoCalculate();
  auto* set = NodeCast<TZestawFormularzy>(Parent());
  if (!set) return;
  const std::vector<TFormularzKogoData*> formy = Formy(set);
  // Clearing in the check pass makes the next value pass start with a new copy, since the user may
  // have changed the data in between. Clearing in the value pass would make each rerun copy and
  // compute the whole set again.
  if (!GlobalSettings()->Calculation()) FPamiec->wyniki.clear();
  UlgaAbolicyjna(set, formy, FPamiec->wyniki);
  PoleceniaZaplaty(set, formy);
  // The checks below only attach messages, so they are left to the check pass. The two steps above
  // run in both passes.
  if (GlobalSettings()->Calculation()) return;
  const TEnumRodzajRozliczenia rodzaj = set->_RodzajRozliczenia();
  FormyZmarlego(set, formy);
  PrzychodyPIT28A(set, formy, rodzaj);
  SSERZPITBR(formy, rodzaj);
}
