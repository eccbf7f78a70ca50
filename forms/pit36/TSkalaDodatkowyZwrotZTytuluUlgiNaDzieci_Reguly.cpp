// The rules of the additional child-relief refund: the contributions of each
// person from the forms of the settlement, the child relief the PIT/O annexes
// entitle to less the relief deducted, the refund capped by the
// contributions and shared between the spouses' separate returns, and the
// totals of the refund on PIT-37 (135) and PIT-36 (225, 227). The PIT/O
// annexes and the other forms are read by member path.

#include "engine/TUserMsg.h"
#include "engine/NodeKind.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_SposOpodatkowania.h"
#include "forms/pit36/TPIT36_KwDoZaplaty.h"
#include "forms/pit36/TPIT36_ObliczenieZobowiazaniaPodatkowego.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "forms/pit36/TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <vector>

using namespace Tq2017;

namespace {

using TKolumnaZwrotu = TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby;

// Does nothing for a null node or while Calculation() is true, so rule methods may call it from
// DoCalculate as well as DoCheck without adding messages during the calculation itself.
void Komunikat(TFormNode* pNa, TErrorWeight pWaga, const QString& pText, std::initializer_list<TFormatArg> pArgs = {}) {
  if (!pNa || pNa->GlobalSettings()->Calculation()) return;
  pNa->AddErr(pWaga, TUserMsg{pText, QString()}, pArgs);
}

// A null option counts as not chosen.
bool Wybrano(TEnumItem* pOpcja) { return pOpcja && pOpcja->Value(); }

// A lock on the enum itself or on a single option is enough to count as edited, because a choice
// can be marked on either level.
bool Edytowany(TPFEnum* pPole) {
  if (pPole->ShortLock()) return true;
  for (int i = 0; i < pPole->EnumCount(); ++i) {
    if (pPole->GetItems(i)->ShortLock()) return true;
  }
  return false;
}

// Can give null when the node has no set above it, so callers test the result before using it.
TZestawFormularzy* Zestaw(const TFormNode* pNode) { return pNode->GetContextClass<TZestawFormularzy>(); }

TEnumRodzajRozliczenia Rodzaj(const TFormNode* pNode) {
  TZestawFormularzy* z = Zestaw(pNode);
  return z ? z->_RodzajRozliczenia() : rroUndefined;
}

// Valid for k of 1 or 2. The section and its pair are followed without null tests, so both must
// already be built when this is called.
TKolumnaZwrotu* Kolumna(TPITSkala* pit, int k) {
  return pit->DodatkowyZwrotZTytuluUlgiNaDzieci->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow
      ->GetDodatkowyZwrotZTytuluUlgiNaDzieci(k);
}

// Whichever column asks, the mode is read from column 1, so one choice governs both columns of a
// return.
TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci* Tryb(TPITSkala* pit) {
  return Kolumna(pit, 1)->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci;
}

// Program mode: column 1's mode chosen so, or not chosen.
bool TrybProgramu(TPITSkala* pit) {
  TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci* t = Tryb(pit);
  // Only an explicit "samodzielnie" ends program mode; an empty choice still lets the program
  // compute.
  return !Wybrano(t->KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie);
}

// The tax-scale returns of the set, in order.
std::vector<TPITSkala*> Zeznania(const TFormNode* pNode) {
  std::vector<TPITSkala*> w;
  TZestawFormularzy* z = Zestaw(pNode);
  if (!z) return w;
  for (int i = 0; i < z->Count(); ++i) {
    // The cast relies on the IsPITSkala test just before it; forms of other kinds in the set must
    // not get past that test.
    if (TZestawFormularzy::IsPITSkala(z->GetItem(i))) w.push_back(static_cast<TPITSkala*>(z->GetItem(i)));
  }
  return w;
}

// The spouse's separate return: a tax-scale return of the other owner.
TPITSkala* Drugie(TPITSkala* pit) {
  for (TPITSkala* r : Zeznania(pit)) {
    // Both tests matter: a second return of the same owner is not the spouse's, and null is the
    // result when the set holds no return of another owner.
    if (r != pit && r->KogoDane() != pit->KogoDane()) return r;
  }
  return nullptr;
}

TFormulDataList* PITyO(TPITSkala* pit) { return pit->AnnexList(Klasa::PITO); }

// The first PIT/O of the return chose the computation by the program with
// every return of the guardians attached (the third option).
bool WszystkieZnane(TPITSkala* pit) {
  TFormulDataList* l = PITyO(pit);
  // Without an annex the answer is no. Callers then leave the user's amount in place instead of
  // writing 0,00, so a doubtful case must give false here.
  if (!l || l->Count() == 0) return false;
  auto* wybor = NodeCast<TPFEnum>(l->GetItem(0)->FindMember(QStringLiteral("PITO_OdliczeniaOdPodatku.PITO_pp1UlgaNaDzieci")));
  // Value() counts from 0, so the third option is 2. Empty() is tested first so that an unset
  // choice is not read as a value.
  return wybor && !wybor->Empty() && wybor->Value() == 2;
}

bool JakikolwiekPITO(const TFormNode* pNode) {
  // Looks through every return of the set, so an annex attached to the spouse's return counts too.
  for (TPITSkala* r : Zeznania(pNode)) {
    TFormulDataList* l = PITyO(r);
    if (l && l->Count() > 0) return true;
  }
  return false;
}

// Column c (1 or 2, by position) of a PIT/O pair node.
TFormNode* KolumnaPary(TFormNode* pPara, int c) {
  // c counts from 1 and GetChilds from 0, so c = 2 needs at least two children and reads
  // GetChilds(1). A missing pair or a pair that is too short gives null.
  return pPara && pPara->ChildCount() >= c ? pPara->GetChilds(c - 1) : nullptr;
}

// The entitled amounts of column c of the child blocks of one PIT/O.
Currency PrzyslugujacePITO(TFormNode* pPITO, int c);

// Passes a null node through as null, so that a missing column can be handed straight on from
// KolumnaPary.
TPFKwotowe* PoleKwoty(TFormNode* pNode, const QString& pSciezka) {
  return pNode ? NodeCast<TPFKwotowe>(pNode->FindMember(pSciezka)) : nullptr;
}

Currency PrzyslugujacePITO(TFormNode* pPITO, int c) {
  static const QString blok = QStringLiteral("PITO_DaneIdentyfikacyjneDziecka");
  static const QString para = QStringLiteral("PITO_OdliczeniePITMalzonkow");
  static const QString przysl = QStringLiteral("PITO_PrzyslugOdliczenieZTytUlgiNaDzieci");
  // One walk over the annex's children: the child blocks are the members
  // named after the block with its number.
  Currency suma;
  for (int i = 0; i < pPITO->ChildCount(); ++i) {
    TFormNode* b = pPITO->GetChilds(i);
    if (!b->MemberName().startsWith(blok)) continue;
    // An annex can carry several child blocks, and each holds its own pair of columns. With 1000
    // and 500 in column 1 of two blocks, c = 1 gives 1500.
    suma += Wartosc(Kwota(PoleKwoty(KolumnaPary(b->FindMember(para), c), przysl)));
  }
  return suma;
}

// The entitled child relief of column c over the returns of the person.
Currency Przyslugujace(const TFormNode* pNode, TKogoDane pOsoba, int c) {
  Currency suma;
  for (TPITSkala* r : Zeznania(pNode)) {
    // Returns of another owner are given a null list and skipped by the next test, so only annexes
    // of pOsoba's returns are added.
    TFormulDataList* l = r->KogoDane() == pOsoba ? PITyO(r) : nullptr;
    if (!l) continue;
    for (int i = 0; i < l->Count(); ++i) suma += PrzyslugujacePITO(l->GetItem(i), c);
  }
  return suma;
}

// The child relief deducted in column c over the returns of the person.
Currency Odliczone(const TFormNode* pNode, TKogoDane pOsoba, int c) {
  Currency suma;
  for (TPITSkala* r : Zeznania(pNode)) {
    TFormulDataList* l = r->KogoDane() == pOsoba ? PITyO(r) : nullptr;
    if (!l) continue;
    for (int i = 0; i < l->Count(); ++i) {
      // The deducted relief sits in one pair directly under the annex, not in the child blocks, so
      // one lookup per annex is enough, unlike for the entitled amounts.
      TFormNode* para = l->GetItem(i)->FindMember(QStringLiteral("PITO_OdliczeniaOdPodatkuMalzonkow"));
      suma += Wartosc(Kwota(PoleKwoty(KolumnaPary(para, c), QStringLiteral("PITO_UlgaNaDzieci"))));
    }
  }
  return suma;
}

// The same over the PIT/O annexes of this return only.
Currency PrzyslugujaceZeznania(TPITSkala* pit, int c) {
  Currency suma;
  TFormulDataList* l = PITyO(pit);
  // The list is tested in the loop condition, so a return without annexes gives a sum of zero.
  for (int i = 0; l && i < l->Count(); ++i) suma += PrzyslugujacePITO(l->GetItem(i), c);
  return suma;
}
Currency OdliczoneZeznania(TPITSkala* pit, int c) {
  Currency suma;
  TFormulDataList* l = PITyO(pit);
  for (int i = 0; l && i < l->Count(); ++i) {
    TFormNode* para = l->GetItem(i)->FindMember(QStringLiteral("PITO_OdliczeniaOdPodatkuMalzonkow"));
    suma += Wartosc(Kwota(PoleKwoty(KolumnaPary(para, c), QStringLiteral("PITO_UlgaNaDzieci"))));
  }
  return suma;
}

// A value the user typed stays; one the calculation wrote goes.
void ZostawUzytkownika(TPoleFormularza* pPole) {
  // lubExternal marks a value that came from the user. Any other non-empty value is a leftover of
  // an earlier calculation and has to go, or it would pass for the user's own once the program
  // stops computing the box.
  if (pPole->LastUpdateBy() != lubExternal && !pPole->Empty()) pPole->SetEmpty(true);
  // The result mark is dropped as well, since the box no longer shows a computed amount; the
  // refund sets this mark in program mode.
  if (pPole->IsResultField()) pPole->SetIsResultField(false);
}

// The difference of column k as a plain amount; an empty box counts as zero, so callers can
// compare and add without testing for emptiness.
Currency D(TPITSkala* pit, int k) {
  return Wartosc(Kwota(Kolumna(pit, k)->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod));
}
TPIT36PIT37_SkladNaUbezpSpoleczIZdrow* S(TPITSkala* pit, int k) { return Kolumna(pit, k)->PIT36PIT37_SkladNaUbezpSpoleczIZdrow; }

}  // namespace

// --- the contributions ----------------------------------------------------------------------------

void TPodpoleSkladek::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!InValuePass()) return;
  auto* razem = NodeCast<TPIT36PIT37_SkladNaUbezpSpoleczIZdrow>(Parent());
  auto* kolumna = GetContextClass<TKolumnaZwrotu>();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  TZestawFormularzy* z = Zestaw(this);
  if (!razem || !kolumna || !pit || !z) return;
  // Only an explicit "Nie" turns the lookup off. An unanswered choice still fetches the amounts,
  // and the check of the choice box asks for the answer separately.
  if (Wybrano(razem->PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow->Nie)) {
    ZostawUzytkownika(this);
    return;
  }
  const TKogoDane osoba = kolumna->GetKogoDane();
  const TZrodlo zrodlo = Zrodlo();
  TFormularz* forma = nullptr;
  if (zrodlo == SpolecznePITSkala || zrodlo == ZdrowotnePITSkala) {
    // In a joint settlement one return serves both spouses, so the first one is taken whoever owns
    // it. The person's own column inside it is picked further down through osoba. Otherwise the
    // return must belong to the person.
    const bool wspolnie = Rodzaj(this) == rroMalzonkowRazem;
    for (TPITSkala* r : Zeznania(this)) {
      if (wspolnie || r->KogoDane() == osoba) {
        forma = r;
        break;
      }
    }
  } else {
    // The two tax-scale sources were handled above, so the last branch of this chain is reached
    // for ZdrowotnePIT19A alone. A new source added to TZrodlo needs its own branch here, or it
    // would be looked up as a PIT-19A.
    const QLatin1StringView klasa = zrodlo == SpolecznePIT28 || zrodlo == ZdrowotnePIT28     ? Klasa::PIT28
                                    : zrodlo == SpolecznePIT36L || zrodlo == ZdrowotnePIT36L ? Klasa::PIT36L
                                    : zrodlo == ZdrowotnePIT16A                              ? Klasa::PIT16A
                                                                                             : Klasa::PIT19A;
    for (int i = 0; i < z->Count(); ++i) {
      auto* f = NodeCast<TFormularzKogoData>(z->GetItem(i));
      // Class and owner must both match, since the spouse's form of the same kind may be in the
      // same set. The first match ends the search.
      if (f && f->ClassName() == klasa && f->KogoDane() == osoba) {
        forma = f;
        break;
      }
    }
  }
  // No form of this kind is in the set. When the PIT/O choice says that every return is attached,
  // that means there were no such contributions and 0,00 is written; otherwise the amount may
  // exist elsewhere and is left to the user.
  if (!forma) {
    if (WszystkieZnane(pit)) {
      UstawKwote(this, Currency());
    } else {
      ZostawUzytkownika(this);
    }
    return;
  }
  auto pole = [&](const QString& n) { return Kwota(PITSkala::ZnajdzPoleTypu<TPFKwotowe>(forma, n)); };
  // Paid less deducted over the months (quarters), the paid amounts at the
  // part of the rate that counts; never below 0.
  auto zdrowotne = [&](const QString& pZaplacona, const QString& pOdliczona, const QStringList& pOkresy) {
    const long double stopa = GlobalSettings()->LimitPodatkowy(lpLimitProcentSkladkiNaUbezpZdrowotne, RokPodatkowy);
    long double suma = 0;
    for (const QString& o : pOkresy) {
      // With a rate of 9, 900 paid counts as 900 * 7.75 / 9 = 775; if 700 was deducted, the period
      // adds 75. A period with more deducted than counted is negative and lowers the others.
      suma += Rzeczywista(pole(pZaplacona + o)) * 7.75L / stopa - Rzeczywista(pole(pOdliczona + o));
    }
    // The limit at zero and the rounding come after the whole sum. Doing either per period would
    // lose the offsetting between periods and let rounding differences add up.
    return suma < 0 ? Currency() : Zaokraglij(suma);
  };
  KwotaPola v;
  switch (zrodlo) {
    // For PIT-28 and PIT-36L the result is the amount of the sub-box less the amount of the main
    // box, for example 500 less 300 gives 200.
    case SpolecznePIT28:
      v = Roznica(pole(QStringLiteral("PIT28_ppSkladkiZUS")), pole(QStringLiteral("PIT28_SkladkiZUS")));
      break;
    case ZdrowotnePIT28:
      v = Roznica(pole(QStringLiteral("PIT28_ppSkladkaZdrowotna")), pole(QStringLiteral("PIT28_SkladkaZdrowotna")));
      break;
    case SpolecznePIT36L:
      v = Roznica(pole(QStringLiteral("PIT36L_pp1SkladkiZUS")), pole(QStringLiteral("PIT36L_SkladkiZUS")));
      break;
    case ZdrowotnePIT36L:
      v = Roznica(pole(QStringLiteral("PIT36L_ppSkladkaZdrowotna")), pole(QStringLiteral("PIT36L_SkladkaZdrowotna")));
      break;
    // On a tax-scale return the sub-box of the person's column is taken as it stands, with no
    // subtraction. The cast holds because forma came from Zeznania for this source.
    case SpolecznePITSkala: {
      auto* r = static_cast<TPITSkala*>(forma);
      v = Kwota(r->OdliczeniaOdDochoduStratMalzonkow->DochodyOsoby(osoba)->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS);
      break;
    }
    case ZdrowotnePITSkala: {
      auto* r = static_cast<TPITSkala*>(forma);
      v = Kwota(r->OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(osoba)->PIT36PIT37_SkladkaZdrowotna
                    ->PIT36PIT37_ppSkladkaZdrowotna);
      break;
    }
    case ZdrowotnePIT16A: {
      QStringList miesiace;
      // The PIT-16A fields are numbered by month, so the suffixes are "1" to "12"; the PIT-19A
      // below has four quarterly fields with Roman suffixes.
      for (int m = 1; m <= 12; ++m) miesiace << QString::number(m);
      v = zdrowotne(QStringLiteral("PIT16A_ZaplaconaKwotaSkladki"), QStringLiteral("PIT16A_OdliczonaKwotaSkladki"),
                    miesiace);
      break;
    }
    case ZdrowotnePIT19A:
      v = zdrowotne(QStringLiteral("PIT19A_ZaplaconaKwotaSkladki"), QStringLiteral("PIT19A_OdliczonaKwotaSkladki"),
                    {QStringLiteral("IKw"), QStringLiteral("IIKw"), QStringLiteral("IIIKw"), QStringLiteral("IVKw")});
      break;
  }
  UstawKwote(this, v);
}

void TPIT36PIT37_SkladNaUbezpSpoleczIZdrow::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit || !InValuePass()) return;
  // With no positive difference in either column there is nothing for the contributions to cap, so
  // the total is emptied. One positive difference is enough to fill the totals of both columns,
  // because the cap is the sum of the two.
  if (TrybProgramu(pit) && D(pit, 1) <= Currency() && D(pit, 2) <= Currency()) {
    UstawKwote(this, std::nullopt);
    return;
  }
  UstawKwote(this, Suma({Kwota(PIT36PIT37_ppSkladNaUbezpSpoleczPIT28), Kwota(PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37),
                         Kwota(PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L), Kwota(PIT36PIT37_ppSkladNaUbezpZdrowPIT16A),
                         Kwota(PIT36PIT37_ppSkladNaUbezpZdrowPIT19A), Kwota(PIT36PIT37_ppSkladNaUbezpZdrowPIT28),
                         Kwota(PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37), Kwota(PIT36PIT37_ppSkladNaUbezpZdrowPIT36L)}));
}

void TPIT36PIT37_SkladNaUbezpSpoleczIZdrow::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  auto* kolumna = GetContextClass<TKolumnaZwrotu>();
  if (!pit || !kolumna || !CheckAllErrors() || !Empty()) return;
  // Contributions are asked for only when some refund depends on them; an empty total is otherwise
  // correct.
  if (D(pit, 1) <= Currency() && D(pit, 2) <= Currency()) return;
  if (kolumna->PodatnikOnForm()) {
    // The message is put on a sub-box and not on the total, because the total is computed from the
    // sub-boxes and the requested 0,00 has to be typed into one of them.
    Komunikat(PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37, errLow,
              QStringLiteral("Nie podano kwoty sk\u0142adek na ubezpieczenia spo\u0142eczne i zdrowotne podatnika. "
                             "Je\u015bli kwoty nie by\u0142o, wpisz 0,00."));
  } else {
    Komunikat(PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37, errLow,
              QStringLiteral("Nie podano kwoty sk\u0142adek na ubezpieczenia spo\u0142eczne i zdrowotne ma\u0142\u017conka "
                             "- patrz przypis. Je\u015bli kwoty nie by\u0142o lub nie ma zastosowania przypis, wpisz 0,00 "
                             "(przynajmniej w jednym z podp\u00f3l)."));
  }
}

void TPIT36PIT37_ppSkladNaUbezpSpoleczIZdrow::DoCheck() {
  TPoleLogiczneTakNie::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  auto* kolumna = GetContextClass<TKolumnaZwrotu>();
  auto* razem = NodeCast<TPIT36PIT37_SkladNaUbezpSpoleczIZdrow>(Parent());
  if (!pit || !kolumna || !razem || !CheckAllErrors() || Wypelniono()) return;
  const bool pierwsza = kolumna->PodatnikOnForm();
  bool brak = false;
  // In program mode the choice matters once a difference is positive. The second column needs it
  // only when spouses settle, jointly or separately, since otherwise there is no second person.
  if (TrybProgramu(pit)) {
    const TEnumRodzajRozliczenia r = Rodzaj(this);
    brak = (D(pit, 1) > Currency() || D(pit, 2) > Currency()) &&
           (pierwsza || r == rroMalzonkowRazem || r == rroMalzonkowOsobno);
  } else {
    // In the user's own mode the choice is asked for only if at least one source is filled; with
    // all eight empty there is nothing it could apply to.
    for (TPFKwotowe* p : std::initializer_list<TPFKwotowe*>{
             razem->PIT36PIT37_ppSkladNaUbezpSpoleczPIT28, razem->PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37,
             razem->PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L, razem->PIT36PIT37_ppSkladNaUbezpZdrowPIT16A,
             razem->PIT36PIT37_ppSkladNaUbezpZdrowPIT19A, razem->PIT36PIT37_ppSkladNaUbezpZdrowPIT28,
             razem->PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37, razem->PIT36PIT37_ppSkladNaUbezpZdrowPIT36L}) {
      brak = brak || p->Wypelniono();
    }
  }
  if (!brak) return;
  Komunikat(this, errLow,
            pierwsza ? QStringLiteral("Nie dokonano wyboru w poz. %s.")
                     : QStringLiteral("Nie dokonano wyboru w poz. %s - patrz przypisy."),
            {NumerPola()});
}

// --- the differences --------------------------------------------------------------------------------

void TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  auto* kolumna = GetContextClass<TKolumnaZwrotu>();
  if (!pit || !kolumna || !InValuePass()) return;
  // In the user's own mode the box keeps what was typed, and an amount left by the program is
  // removed.
  if (!TrybProgramu(pit)) {
    ZostawUzytkownika(this);
    return;
  }
  // Without any PIT/O in the set there is no child relief to compare, so the box is empty and not
  // 0,00.
  if (!JakikolwiekPITO(this)) {
    UstawKwote(this, std::nullopt);
    return;
  }
  const TKogoDane wlasciciel = pit->KogoDane();
  Currency d;
  // Column 1 is the owner of the return. Column 2 is computed only for joint taxation; on a
  // separate return d stays zero there and the box ends up empty.
  if (kolumna->PodatnikOnForm()) {
    d = Przyslugujace(this, wlasciciel, 1) - Odliczone(this, wlasciciel, 1);
  } else if (pit->OpodatkowanieWspolne()) {
    d = Przyslugujace(this, kdPod, 2) - Odliczone(this, wlasciciel, 2);
  }
  // Only a surplus is shown: 1000 entitled and 800 deducted give 200, while 800 and 800, or less
  // entitled than deducted, give an empty box.
  UstawKwote(this, d > Currency() ? KwotaPola(d) : KwotaPola());
}

void TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  auto* kolumna = GetContextClass<TKolumnaZwrotu>();
  if (!pit || !kolumna || !CheckAllErrors()) return;
  const bool wspolnie = pit->OpodatkowanieWspolne();
  // Tested in both modes, because an amount in the second column has no meaning on a return that
  // is not joint.
  if (!kolumna->PodatnikOnForm() && !wspolnie && !Empty()) {
    Komunikat(this, errMid,
              QStringLiteral("Poz. %s wype\u0142nia si\u0119 jedynie w przypadku \u0142\u0105cznego opodatkowania "
                             "dochod\u00f3w ma\u0142\u017conk\u00f3w."),
              {NumerPola()});
  }
  // The remaining test is for the user's own mode with the box still empty; in program mode an
  // empty box is a computed result.
  if (TrybProgramu(pit) || Wypelniono()) return;
  const int c = kolumna->PodatnikOnForm() ? 1 : 2;
  if (c == 2 && !wspolnie) return;
  Currency odliczone;
  for (TPITSkala* r : Zeznania(this)) odliczone += OdliczoneZeznania(r, c);
  const Currency przysl = c == 1 ? PrzyslugujaceZeznania(pit, 1) : Przyslugujace(this, pit->KogoDane(), 2);
  if (przysl > odliczone) {
    Komunikat(this, errLow,
              QStringLiteral("Nie podano kwoty %s - r\u00f3\u017cnicy mi\u0119dzy kwot\u0105 przys\u0142uguj\u0105cego "
                             "odliczenia a kwot\u0105 odliczon\u0105 w zeznaniu podatkowym."),
              {QString(c == 1 ? QStringLiteral("podatnika") : QStringLiteral("ma\u0142\u017conka"))});
  }
}

// --- the mode ---------------------------------------------------------------------------------------

void TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci::DoCalculate() {
  TPFEnum::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  // Only the mode of column 1 is kept equal between the spouses' returns, as it is the one that
  // Tryb reads.
  if (!pit || !InValuePass() || this != Tryb(pit)) return;
  TPITSkala* drugie = Drugie(pit);
  // A choice the user made or locked on this return is never overwritten from the other one.
  if (!drugie || Edytowany(this) || CalcLockByUser()) return;
  TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci* inny = Tryb(drugie);
  // Decides which of the two returns leads. A user's choice or lock on the other return wins; if
  // neither was touched, the lower ID leads, so the two never copy from each other in turn. With
  // untouched IDs 10 and 20, 20 copies from 10 and 10 stays as it is.
  if (!(Edytowany(inny) || inny->CalcLockByUser() || inny->ID() < ID())) return;
  // An empty choice is copied too, so clearing the leading return also clears this one.
  if (inny->Empty()) {
    if (!Empty()) SetEmpty(true);
  } else if (Empty() || Value() != inny->Value()) {
    SetValue(inny->Value());
  }
  if (IsResultField()) SetIsResultField(false);
}

void TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci::DoCheck() {
  TPFEnum::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit || this != Tryb(pit) || !CheckAllErrors() || !Empty()) return;
  // The choice is asked for only when this return leaves some relief undeducted in either column;
  // otherwise there is no refund to compute.
  if (PrzyslugujaceZeznania(pit, 1) > OdliczoneZeznania(pit, 1) ||
      PrzyslugujaceZeznania(pit, 2) > OdliczoneZeznania(pit, 2)) {
    Komunikat(this, errLow, QStringLiteral("Nie dokonano wyboru w poz. %s."), {NumerPola()});
  }
}

// --- the refund -------------------------------------------------------------------------------------

void TPIT36PIT37_PrzyslugKwRoznicy::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit) return;
  const bool program = TrybProgramu(pit);
  // Unlike most rules here, this method does not stop outside the value pass: the correction
  // messages come from the same branches as the amount, so those must run there too. Only the
  // writes are tied to InValuePass.
  if (!program) {
    if (InValuePass()) ZostawUzytkownika(this);
    return;
  }
  const Currency d1 = D(pit, 1), d2 = D(pit, 2);
  TPIT36PIT37_SkladNaUbezpSpoleczIZdrow* s1 = S(pit, 1);
  TPIT36PIT37_SkladNaUbezpSpoleczIZdrow* s2 = S(pit, 2);
  // The cap is taken from both columns together, so one person's contributions can cover the
  // other's difference.
  const Currency s = Wartosc(Kwota(s1)) + Wartosc(Kwota(s2));
  KwotaPola w;
  // A joint return gets the smaller of the two sums. Differences of 300 and 200 with contributions
  // of 450 give 450 and a message; with contributions of 600 they give 500. With no positive
  // difference w stays empty.
  if (pit->OpodatkowanieWspolne()) {
    if (d1 + d2 > Currency()) {
      if (d1 + d2 > s) {
        w = s;
        Komunikat(this, errInfo,
                  QStringLiteral("W poz. %s skorygowano przys\u0142uguj\u0105c\u0105 kwot\u0119 r\u00f3\u017cnicy do sumy "
                                 "kwot z poz. %s i %s."),
                  {NumerPola(), s1->NumerPola(), s2->NumerPola()});
      } else {
        w = d1 + d2;
      }
    }
  } else if (d1 > Currency()) {
    // The taxpayer's return of two separate returns takes the refund first
    // and never reads the spouse's amount, which copies it back.
    const bool pierwszenstwo = pit->KogoDane() == kdPod && Rodzaj(this) == rroMalzonkowOsobno &&
                               Zestaw(this)->IstniejaDwaFormularzePITSkala();
    // The amount already taken on the spouse's return, which uses up part of the same
    // contributions.
    const Currency q = pierwszenstwo ? Currency() : Wartosc(Kwota(PIT36PIT37_ppPrzyslugKwRoznicy));
    // Example for two separate returns with contributions of 1000 each: the taxpayer's difference
    // of 700 is taken whole. The spouse's return then has q = 700 and 300 left, so a difference of
    // 500 is cut to 300 by the last branch.
    const Currency pozostalo = s - q;
    if (d1 + d2 <= pozostalo) {
      w = d1 + d2;
    } else if (pozostalo < Currency()) {
      // The spouse's amount alone exceeds the contributions, for example 600 - 700 = -100, so the
      // refund is 0,00 and never negative. Exactly nothing left falls to the last branch and also
      // gives 0,00.
      w = Currency();
      Komunikat(this, errInfo,
                QStringLiteral("W poz. %s skorygowano kwot\u0119 do 0,00 - suma kwot z poz. %s PIT-36 i poz. %s PIT-37 "
                               "ka\u017cdego z ma\u0142\u017conk\u00f3w nie mo\u017ce przekroczy\u0107 sumy kwot z poz. %s "
                               "i %s."),
                {NumerPola(),
                 ConvertAnalyticToFieldNumber(this, QStringLiteral("PIT36.PIT36PIT37.PIT36PIT37_PrzyslugKwRoznicy.Kwota")),
                 ConvertAnalyticToFieldNumber(this, QStringLiteral("PIT37.PIT36PIT37.PIT36PIT37_PrzyslugKwRoznicy.Kwota")),
                 s1->NumerPola(), s2->NumerPola()});
    } else {
      w = pozostalo;
      Komunikat(this, errInfo,
                QStringLiteral("W poz. %s skorygowano przys\u0142uguj\u0105c\u0105 kwot\u0119 r\u00f3\u017cnicy do sumy "
                               "kwot z poz. %s i %s pomniejszon\u0105 o kwot\u0119 z poz. %s."),
                {NumerPola(), s1->NumerPola(), s2->NumerPola(), PIT36PIT37_ppPrzyslugKwRoznicy->NumerPola()});
    }
  }
  if (InValuePass()) {
    UstawKwote(this, w);
    if (!IsResultField()) SetIsResultField(true);
  }
}

void TPIT36PIT37_PrzyslugKwRoznicy::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  // The program keeps its own result within the contributions, so both tests concern amounts the
  // user typed.
  if (!pit || TrybProgramu(pit)) return;
  TPIT36PIT37_SkladNaUbezpSpoleczIZdrow* s1 = S(pit, 1);
  TPIT36PIT37_SkladNaUbezpSpoleczIZdrow* s2 = S(pit, 2);
  // This excess is reported without asking CheckAllErrors; only the missing amount below depends
  // on it.
  if (Wartosc(Kwota(this)) > Wartosc(Kwota(s1)) + Wartosc(Kwota(s2))) {
    Komunikat(this, errMid, QStringLiteral("Kwota z poz. %s przekracza sum\u0119 kwot z poz. %s i %s."),
              {NumerPola(), s1->NumerPola(), s2->NumerPola()});
  }
  if (CheckAllErrors() && Empty() &&
      (!Kolumna(pit, 1)->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->Empty() ||
       !Kolumna(pit, 2)->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->Empty())) {
    Komunikat(this, errLow, QStringLiteral("Nie podano przys\u0142uguj\u0105cej kwoty r\u00f3\u017cnicy."));
  }
}

void TPIT36PIT37_ppPrzyslugKwRoznicy::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit || !InValuePass()) return;
  const bool program = TrybProgramu(pit);
  switch (Rodzaj(this)) {
    case rroMalzonkowOsobno:
      if (!program) {
        ZostawUzytkownika(this);
      } else if (TPITSkala* drugie = Drugie(pit)) {
        // Reads the refund of the other return. The taxpayer's return does not read this box back
        // when both returns are in the set, which keeps the two refunds from depending on each
        // other in a circle.
        UstawKwote(this, Kwota(drugie->PIT36PIT37_PrzyslugKwRoznicy()));
      } else if (WszystkieZnane(pit)) {
        // No return of the spouse is in the set although every return is said to be attached, so
        // there is no such amount.
        UstawKwote(this, Currency());
      } else {
        ZostawUzytkownika(this);
      }
      break;
    case rroPodatnika:
    case rroOsobySamotnieWychowujacejDziecko:
      // There is no spouse's return to copy from here, so the program can only write 0,00, and
      // only when all the guardians' returns are known.
      if (!program || !WszystkieZnane(pit)) {
        ZostawUzytkownika(this);
      } else {
        UstawKwote(this, Currency());
      }
      break;
    // Other kinds of settlement, the joint one among them, leave the box untouched; the check
    // reports an amount found there on a joint return.
    default:
      break;
  }
}

void TPIT36PIT37_ppPrzyslugKwRoznicy::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit) return;
  const bool wspolnie = pit->OpodatkowanieWspolne();
  const bool program = TrybProgramu(pit);
  if (wspolnie && !Empty()) {
    Komunikat(this, errMid,
              QStringLiteral("Poz. %s nie wype\u0142nia si\u0119 w przypadku wybrania \u0142\u0105cznego opodatkowania "
                             "dochod\u00f3w ma\u0142\u017conk\u00f3w."),
              {NumerPola()});
  }
  if (!wspolnie && !program && Wypelniono()) {
    Komunikat(this, errLow,
              QStringLiteral("Poz. %s nie wype\u0142nia si\u0119 w przypadku zaznaczenia w poz. %s kwadratu "
                             "\"samodzielnie\"."),
              {NumerPola(), Tryb(pit)->NumerPola()});
  }
  // An amount is asked for only when the program needs it and cannot derive it from complete
  // returns.
  if (!CheckAllErrors() || !program || WszystkieZnane(pit)) return;
  const Currency s = Wartosc(Kwota(S(pit, 1))) + Wartosc(Kwota(S(pit, 2)));
  // Without a positive difference or without contributions the refund is not positive whatever the
  // spouse took, so the question is pointless.
  if (D(pit, 1) <= Currency() || s <= Currency()) return;
  if (Rodzaj(this) == rroMalzonkowOsobno) {
    TZestawFormularzy* z = Zestaw(this);
    // If the set has a tax-scale return for the spouse, the amount is copied from it and need not
    // be asked for.
    if (Empty() && z && !z->PITSkalaWKtorymPodatnikWykazujeSwojeDane(TZestawFormularzy::Malzonek(pit->KogoDane()))) {
      Komunikat(this, errLow,
                QStringLiteral("Nie podano przys\u0142uguj\u0105cej kwoty r\u00f3\u017cnicy z odr\u0119bnego PIT-36 / "
                               "PIT-37 ma\u0142\u017conka. Je\u015bli ma\u0142\u017conek nie ma takiej kwoty, wpisz 0,00."));
    }
  } else if (!Wypelniono()) {
    Komunikat(this, errLow,
              QStringLiteral("Nie podano przys\u0142uguj\u0105cej kwoty r\u00f3\u017cnicy z odr\u0119bnego PIT-36 / PIT-37 "
                             "ma\u0142\u017conka. Je\u015bli wskazanej kwoty nie ma, wpisz 0,00."));
  }
}

// --- the totals -------------------------------------------------------------------------------------

namespace {

const char16_t* const kUwagaZwrot =
    u"Uwaga: na zeznaniu wykazano \u0142\u0105czn\u0105 kwot\u0119 zwrotu, kt\u00f3r\u0105 urz\u0105d zwr\u00f3ci "
    u"podatnikowi - cz\u0119\u015b\u0107 tej kwoty dla cel\u00f3w spo\u0142ecznych uznana zostaje za doch\u00f3d. "
    u"Upewnij si\u0119 - czy wykazuj\u0105c wszystkie dane w cz\u0119\u015bci E na PIT/O - nie utracisz prawa do "
    u"ca\u0142o\u015bci lub cz\u0119\u015bci zasi\u0142ku rodzinnego, dodatku do zasi\u0142ku rodzinnego itd. (ustawa z "
    u"dnia 28 listopada 2003 r. o \u015bwiadczeniach rodzinnych; Dz. U. z 2016 r. poz. 1518, z p\u00f3\u017an. zm.).";

void UwagaZwrot(TPFKwotowe* pRazem, TPITSkala* pit) {
  // Both amounts must be positive: a total that comes from an overpayment alone contains no
  // child-relief refund and gets no note.
  if (Wartosc(Kwota(pRazem)) > Currency() && Wartosc(Kwota(pit->PIT36PIT37_PrzyslugKwRoznicy())) > Currency()) {
    Komunikat(pRazem, errInfo, QString::fromUtf16(kUwagaZwrot));
  }
}

}  // namespace

void TPIT37_LacznaKwZwrotu::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit || !InValuePass()) return;
  const bool pit37 = pit->JestPIT37();
  // The section is shared by both kinds of return, so on a PIT-36 this box is emptied and
  // disabled. It is enabled again below in case the return is a PIT-37 later.
  if (!pit37) {
    UstawKwote(this, std::nullopt);
    if (Enabled()) SetEnabled(false);
    return;
  }
  if (!Enabled()) SetEnabled(true);
  UstawKwote(this, Suma(Kwota(pit->ObliczenieZobowiazaniaPodatkowego->PIT37_Nadplata),
                        Kwota(pit->PIT36PIT37_PrzyslugKwRoznicy())));
}

void TPIT37_LacznaKwZwrotu::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  if (TPITSkala* pit = PITSkalaZKontekstu(this); pit && pit->JestPIT37()) UwagaZwrot(this, pit);
}

void TPIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit || !InValuePass() || !pit->KwDoZaplaty) return;
  if (pit->JestPIT37()) {
    UstawKwote(this, std::nullopt);
    return;
  }
  const KwotaPola a = Kwota(pit->KwDoZaplaty->PIT36_KwotaDoZaplaty);
  const KwotaPola r = Kwota(pit->PIT36PIT37_PrzyslugKwRoznicy());
  // Two empty sources leave the box empty; a single filled one is enough to compute, with the
  // other taken as zero.
  if (!a && !r) {
    UstawKwote(this, std::nullopt);
  } else {
    // Tax due of 500 less a refund of 300 leaves 200 to pay. A refund of 700 leaves 0,00 here, and
    // the remaining 200 appears in the total refund computed next.
    UstawKwote(this, Wartosc(r) <= Wartosc(a) ? Wartosc(a) - Wartosc(r) : Currency());
  }
}

void TPIT36_LacznaKwZwrotu::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TPITSkala* pit = PITSkalaZKontekstu(this);
  if (!pit || !InValuePass() || !pit->KwDoZaplaty) return;
  if (pit->JestPIT37()) {
    UstawKwote(this, std::nullopt);
    return;
  }
  const KwotaPola a = Kwota(pit->KwDoZaplaty->PIT36_KwotaDoZaplaty);
  const KwotaPola n = Kwota(pit->KwDoZaplaty->PIT36_Nadplata);
  const KwotaPola r = Kwota(pit->PIT36PIT37_PrzyslugKwRoznicy());
  if (!a && !n && !r) {
    UstawKwote(this, std::nullopt);
    return;
  }
  // The counterpart of the reduced payment above: overpayment and refund together, less the tax
  // due. With 500 due and a refund of 700 it gives 200; with a refund of 300 it gives 0,00, so the
  // two boxes are never both positive.
  const Currency zwrot = Wartosc(n) + Wartosc(r);
  UstawKwote(this, Wartosc(a) <= zwrot ? zwrot - Wartosc(a) : Currency());
}

void TPIT36_LacznaKwZwrotu::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  // Limited to PIT-36, as the PIT-37 total gives the same note from its own check.
  if (TPITSkala* pit = PITSkalaZKontekstu(this); pit && !pit->JestPIT37()) UwagaZwrot(this, pit);
}
