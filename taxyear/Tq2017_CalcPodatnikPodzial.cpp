// The splits of the payers' totals between the person's tax-scale return and
// PIT-28: the deductions of PIT-40A/11A (to the returns' PIT/O) and the social
// contributions of PIT-11 (to the returns' contribution boxes). The returns
// receive the parts as calculated components of their entry boxes; the
// tax-scale return is filled first up to its room, then PIT-28 up to its
// room, and what exceeds both stays with the tax-scale return.

#include "engine/FieldVariant.h"
#include "engine/TFormulDataList.h"
#include "engine/TSumator.h"
#include "engine/uMRVarithmetic.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;

namespace {

// Follows an exact path from the given node, unlike KwotaPIT28, which searches all descendants. A
// null node or a member of another type gives nullptr, so lookups can be nested without tests
// between them.
TPFKwotowe* KwotaW(const TFormNode* pNode, const char* pSciezka) {
  return pNode ? dynamic_cast<TPFKwotowe*>(pNode->FindMember(QLatin1String(pSciezka))) : nullptr;
}
// A box of a PIT-28 by its member name, wherever in the form it sits.
TPFKwotowe* KwotaPIT28(const TFormNode* pPIT28, const char* pNazwa) {
  return pPIT28 ? dynamic_cast<TPFKwotowe*>(pPIT28->FindDescendantMember(QLatin1String(pNazwa))) : nullptr;
}
Currency W(TPFKwotowe* pPole) { return Wartosc(Kwota(pPole)); }

// The sum of the components the user entered (the box's value when it has
// none); 0 for no box.
Currency Wpisane(TPFKwotowe* pPole) {
  if (!pPole) return Currency();
  Currency c;
  // Components handed over by Przekaz are calculated ones and are left out here. Otherwise a part
  // given to a box in one calculation would reduce the room found for it in the next. A sum that
  // does not convert to an amount counts as 0.
  return VariantToCurrency(pPole->Sumator()->SumNotCalculated(), c) ? c : Currency();
}

Currency Zaokraglona(Currency c) { return RoundByTypeCurr(rtNearest, c.ToExtended(), 0.01); }
Currency Podloga(Currency c) { return c < Currency() ? Currency() : c; }

// The first PIT/O of a return's list, or nullptr.
TFormNode* PierwszyPITO(const TFormNode* pZeznanie, const char* pLista) {
  auto* lista = pZeznanie ? dynamic_cast<TFormulDataList*>(pZeznanie->FindMember(QLatin1String(pLista))) : nullptr;
  // Only the first annex in the list is used, both for measuring the room and for handing over the
  // part.
  return lista && lista->Count() > 0 ? lista->GetItem(0) : nullptr;
}

// The person's column of the PIT/O's deductions from income.
TFormNode* KolumnaPITO(const TCalcPodatnik* pOsoba, const TFormNode* pPITO) {
  return pPITO ? pOsoba->KolumnaOsoby(pPITO->FindMember(QStringLiteral("PITO_OdliczeniaOdDochoduMalzonkow"))) : nullptr;
}

// What the PIT/O can still deduct: its cap less the donations, the
// rehabilitation expenses and what the user entered as the refund of
// benefits; rounded to the grosz, not below 0.
Currency MiejsceNaPITO(const TCalcPodatnik* pOsoba, const TFormNode* pPITO) {
  // For example, a cap of 1000 with donations of 200, rehabilitation expenses of 100 and 50
  // entered by the user as a refund leaves room for 650.
  TFormNode* k = KolumnaPITO(pOsoba, pPITO);
  // Without the person's column there is nowhere to deduct, so the room is 0.
  if (!k) return Currency();
  Currency zajete;
  for (const char* p : {"PITO_DarowiznaLimitowanaPozytekPubliczny", "PITO_DarowiznaLimitowanaKultReligijny",
                        "PITO_DarowiznaLimitowanaKrwiodawstwo", "PITO_DarowiznaOdrebneUstawy", "PITO_Rehabilitacyjne"}) {
    zajete += W(KwotaW(k, p));
  }
  // Takes only the user's own entries from the box, since this is the very box that Przekaz fills
  // with the calculated part.
  zajete += Wpisane(KwotaW(k, "PITO_ZwrotSwiadczen.PITO_pp1ZwrotSwiadczen"));
  return Podloga(Zaokraglona(W(KwotaW(k, "PITO_MaxKwOdliczeniaOdDochodu")) - zajete));
}

// The person's column of a per-person pair of the tax-scale return.
TFormNode* KolumnaSkali(const TCalcPodatnik* pOsoba, const char* pPara) {
  TFormularzKogoData* skala = pOsoba->PITSkala();
  return skala ? pOsoba->KolumnaOsoby(skala->FindMember(QLatin1String(pPara))) : nullptr;
}

void SetCzesc(TCzescPodzialuPITWejsc* pPole, const KwotaPola& pKwota) { UstawKwote(pPole, pKwota); }

// Adds the part to the entry box as a calculated component.
void Przekaz(TPFKwotowe* pPole, TCzescPodzialuPITWejsc* pCzesc, const QString& pOpis) {
  if (!pPole) return;
  const KwotaPola k = Kwota(pCzesc);
  // Tests whether there is an amount, not whether it differs from 0; an empty part adds no
  // component.
  if (k) pPole->SumatorAdd(CurrencyVariant(*k), pOpis, true);
}

// Tells a part supplied from outside from one written by the calculation, which carries
// lubCalculations.
bool Wpisana(TCzescPodzialuPITWejsc* pCzesc) { return pCzesc->LastUpdateBy() == lubExternal; }

TUserMsg Tekst(const char* pTekst) { return TUserMsg{QString::fromUtf8(pTekst), QString()}; }

}  // namespace

// --- the of-which parts -------------------------------------------------------------------------

TPFLogiczne* TCzescPodzialuPITWejsc::Automatycznie() const {
  // The part may sit under a TPodzialPITWejsc or under the health contributions node, which keeps
  // its own switch. Under another parent there is no switch, and the callers then leave the part
  // alone.
  if (auto* p = dynamic_cast<TPodzialPITWejsc*>(Parent())) return p->ObliczAuto();
  if (auto* h = dynamic_cast<TPodzialSkladekZdrowotnychRazemPITWejsc*>(Parent()))
    return h->PodzialKwSkladekZdrowotnychPITWejscObliczAuto;
  return nullptr;
}

void TCzescPodzialuPITWejsc::AfterCalculate() {
  TKwota2::AfterCalculate();
  // With the automatic split on, the part is marked as a result; with it off, it becomes an
  // ordinary box again.
  if (TPFLogiczne* a = Automatycznie()) SetIsResultField(a->GetValue());
}

void TCzescPodzialuPITWejsc::DoCalculate() {
  TKwota2::DoCalculate();
  TPFLogiczne* a = Automatycznie();
  auto* osoba = GetContextClass<TCalcPodatnik>();
  if (!a || !osoba || !InValuePass()) return;
  // With no PIT-11 or PIT-40A/11A and the automatic split off, nothing is left to divide, so the
  // part is emptied and released from being a result.
  if (!osoba->PIT11Istnieje() && !osoba->PIT40A11AIstnieje() && !a->GetValue()) {
    SetEmpty(true);
    SetIsResultField(false);
  }
}

// --- the common step -------------------------------------------------------------------------------

TCalcPodatnik* TPodzialPITWejsc::Osoba() const { return GetContextClass<TCalcPodatnik>(); }

// Removes only parts last written by the calculation, so amounts the user typed survive.
void TPodzialPITWejsc::WyczyscObliczone() {
  for (TCzescPodzialuPITWejsc* c : {CzescPIT36PIT37(), CzescPIT28()}) {
    if (c->LastUpdateBy() == lubCalculations && !c->Empty()) c->SetEmpty(true);
  }
}

// Runs the steps shared by both kinds of split: withdraw the old components, store the total,
// decide whether to split, divide, and hand over. The subclasses supply the total, the conditions,
// the division rule and the target boxes through ObliczRazem, DzielicDlaOsoby, JestZeznanie,
// DzielAutomatycznie and Przekaz.
void TPodzialPITWejsc::DoCalculate() {
  TFormNode::DoCalculate();
  TCalcPodatnik* osoba = Osoba();
  if (!osoba || !InValuePass()) return;
  // The components this node handed over before.
  for (TFormNode* n : ValueClients().Items()) {
    // Done ahead of the early returns that follow, so a return keeps no component from an earlier
    // run when the split no longer applies.
    if (auto* pole = dynamic_cast<TPoleFormularza*>(n)) pole->Sumator()->ClearCalculated(this, ID());
  }
  // The total is stored before the person is tested, so it is shown even for someone whose amount
  // is not split.
  UstawKwote(Razem(), ObliczRazem(osoba));
  if (!DzielicDlaOsoby(osoba)) return;
  TCzescPodzialuPITWejsc* p36 = CzescPIT36PIT37();
  TCzescPodzialuPITWejsc* p28 = CzescPIT28();
  const bool automatycznie = ObliczAuto()->GetValue();
  // Must be read before the parts are rewritten below, because writing to them can change who
  // updated them last.
  const bool wpisana = Wpisana(p36) || Wpisana(p28);
  const KwotaPola razem = Kwota(Razem());
  if (!razem) {
    if (wpisana) {
      // Without a total, typed parts are dropped only when the split is automatic. In manual mode
      // they stay, and DoCheck reports them as parts without a total.
      if (automatycznie) {
        p36->SetEmpty(true);
        p28->SetEmpty(true);
      }
      return;
    }
    WyczyscObliczone();
    return;
  }
  // There is a total but no return to receive it: calculated parts go, typed ones stay, and
  // nothing is handed over.
  if (!JestZeznanie(osoba)) {
    WyczyscObliczone();
    return;
  }
  if (automatycznie) {
    // The automatic split replaces typed parts as well.
    DzielAutomatycznie(osoba, *razem);
  } else {
    // In manual mode leftovers of an earlier automatic split are removed first. The hand-over then
    // goes ahead only if the user has entered at least one part.
    WyczyscObliczone();
    if (!wpisana) return;
  }
  Przekaz(osoba);
}

void TPodzialPITWejsc::DoCheck() {
  TFormNode::DoCheck();
  TCzescPodzialuPITWejsc* p36 = CzescPIT36PIT37();
  TCzescPodzialuPITWejsc* p28 = CzescPIT28();
  // Messages about the parts are attached to the first filled one, so that they appear at a box
  // the user can correct.
  TCzescPodzialuPITWejsc* pierwsza = !p36->Empty() ? p36 : p28;
  const TKomunikaty k = Komunikaty();
  const KwotaPola razem = Kwota(Razem());
  const bool czesci = !p36->Empty() || !p28->Empty();
  if (!razem) {
    if (czesci) pierwsza->AddErr(errHigh, Tekst(k.BrakRazem));
    return;
  }
  // A missing split is reported only in manual mode and only when all errors are wanted, because
  // the automatic mode fills the parts itself.
  if (!czesci && !ObliczAuto()->GetValue() && CheckAllErrors()) Razem()->AddErr(errLow, Tekst(k.BrakPodzialu));
  // Only an excess is an error. With a total of 100, parts of 60 and 50 are reported, while 60 and
  // 30 pass.
  if (*razem < W(p36) + W(p28)) pierwsza->AddErr(errHigh, Tekst(k.SumaPrzekracza));
}

// --- deductions from PIT-40A/11A ----------------------------------------------------------------------

void TPodzialOdliczOdDochPrzychRazemPITWejsc::InitializeChilds() {
  TPodzialPITWejsc::InitializeChilds();
  KOLTAR_MEMBER(RazemKwOdliczenOdDochPrzychPITWejsc, TRazemKwOdliczenOdDochPrzychPITWejsc, this,
                QStringLiteral("Łączna kwota odliczeń od dochodu / przychodu (wykazanych na form. wejściowych np. "
                               "PIT-40A)"),
                true);
  KOLTAR_MEMBER(KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37,
                TKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37, this,
                QStringLiteral("z tego kwota odliczana: od dochodu na PIT/O dołączonym do PIT-36 / PIT-37"), true);
  KOLTAR_MEMBER(KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28, TKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28,
                this, QStringLiteral("z tego kwota odliczana: od przychodu na PIT/O dołączonym do PIT-28"), true);
  KOLTAR_MEMBER(PodzialKwOdliczenOdDochPrzychPITWejscObliczAuto, TPodzialKwOdliczenOdDochPrzychPITWejscObliczAuto, this,
                QStringLiteral("Łączną kwotę odliczeń podziel na kwoty \"z tego\" automatycznie"), true);
}

TPodzialPITWejsc::TKomunikaty TPodzialOdliczOdDochPrzychRazemPITWejsc::Komunikaty() const {
  // The texts are given by position and must keep the order no total, no split, parts above the
  // total, which DoCheck reads as BrakRazem, BrakPodzialu and SumaPrzekracza.
  return {"Podano kwotę odliczeń odliczaną od dochodu na PIT-36/PIT-37 lub/i od przychodu na PIT-28 a nie wykazano "
          "kwoty odliczeń na formularzu(-ach) PIT-40A/11A.",
          "Nie podano podziału łącznej kwoty odliczeń od dochodu / przychodu.",
          "Suma kwot \"z tego\" odliczeń odliczanych od dochodu na PIT-36/PIT-37 lub/i od przychodu na PIT-28 "
          "przekracza łączną kwotę odliczeń od dochodu/przychodu."};
}

KwotaPola TPodzialOdliczOdDochPrzychRazemPITWejsc::ObliczRazem(TCalcPodatnik* pOsoba) const {
  std::vector<TFormNode*> formy;
  pOsoba->PIT40A11AExists(&formy);
  KwotaPola suma;
  for (TFormNode* f : formy) {
    const bool s40A = Zaznaczone(f, QStringLiteral("SkresleniePIT40A"));
    const bool s11A = Zaznaczone(f, QStringLiteral("SkresleniePIT11A"));
    // A form counts only when exactly one of its two marks is set. With both or neither set it is
    // not settled which of the two forms it is, and its amount is left out.
    if (s40A == s11A) continue;
    suma = Suma(suma, Kwota(KwotaW(f, "ZwrotPotracenieArt34Ust10Ust10b")));
  }
  return suma;
}

// A return of either kind is enough even without a PIT/O. The parts are then calculated and shown,
// but Przekaz finds no annex box to put them in.
bool TPodzialOdliczOdDochPrzychRazemPITWejsc::JestZeznanie(TCalcPodatnik* pOsoba) const {
  return PierwszyPITO(pOsoba->PITSkala(), "PITyO") || PierwszyPITO(pOsoba->PIT28(), "PIT28_PITyO") ||
         pOsoba->PIT37Istnieje() || pOsoba->PIT36Istnieje() || pOsoba->PIT28();
}

// Divides the total t by the room on each return, r36 and r28. With r36 = 60 and r28 = 30, a total
// of 50 gives 50 and nothing for PIT-28, 80 gives 60 and 20, and 100 gives 70 and 30. If only one
// of the two has room, it takes the whole total.
void TPodzialOdliczOdDochPrzychRazemPITWejsc::DzielAutomatycznie(TCalcPodatnik* pOsoba, Currency t) {
  TCzescPodzialuPITWejsc* p36 = KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37;
  TCzescPodzialuPITWejsc* p28 = KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28;
  TFormularzKogoData* pit28 = pOsoba->PIT28();
  KwotaPola c36;
  KwotaPola c28;
  if (pOsoba->PIT37Istnieje() || pOsoba->PIT36Istnieje()) {
    TFormNode* pito36 = PierwszyPITO(pOsoba->PITSkala(), "PITyO");
    // An attached PIT/O sets the room by its own cap. Without one, the income after deductions on
    // the tax-scale return is used, which is not floored at 0; hence the test for r36 at or below
    // 0 further down.
    const Currency r36 =
        pito36 ? MiejsceNaPITO(pOsoba, pito36)
               : W(KwotaW(KolumnaSkali(pOsoba, "OdliczeniaOdDochoduStratMalzonkow"), "PIT36PIT37_DochodPoOdliczeniach"));
    // With no PIT-28 the tax-scale return takes the total whatever its room, since there is
    // nowhere else to put the rest.
    if (t <= r36 || !pit28) {
      c36 = t;
    } else {
      TFormNode* pito28 = PierwszyPITO(pit28, "PIT28_PITyO");
      // Without a PIT/O on PIT-28 the room is its revenue, including the Art17 revenue, less the
      // losses of past years and the contributions.
      const Currency r28 =
          pito28 ? MiejsceNaPITO(pOsoba, pito28)
                 : Podloga(W(KwotaPIT28(pit28, "PIT28_RazemOgolemPrzychody")) +
                           W(KwotaPIT28(pit28, "PIT28_Art17PrzychodyOgolem")) -
                           W(KwotaPIT28(pit28, "PIT28_StratyZLatUbieglych")) - W(KwotaPIT28(pit28, "PIT28_SkladkiZUS")));
      if (r28 <= Currency()) {
        c36 = t;
      } else if (r36 <= Currency()) {
        c28 = t;
      } else if (t - r36 <= r28) {
        c36 = r36;
        c28 = t - r36;
      } else {
        // Both rooms are too small: PIT-28 is filled to its limit and the surplus goes to the
        // tax-scale part, so the two still add up to t.
        c36 = t - r28;
        c28 = r28;
      }
    }
  } else if (pit28) {
    c28 = t;
  } else {
    c36 = t;
  }
  // Both parts are written every time. The one that received nothing is passed as empty, which
  // replaces its amount from an earlier split.
  SetCzesc(p36, c36);
  SetCzesc(p28, c28);
}

// Puts each part in the refund box of the matching PIT/O. The calls need the leading :: because
// this member function hides the free helper of the same name.
void TPodzialOdliczOdDochPrzychRazemPITWejsc::Przekaz(TCalcPodatnik* pOsoba) {
  const QString opis = QStringLiteral("Dane z PIT-40A/11A");
  const char* sciezka = "PITO_ZwrotSwiadczen.PITO_pp1ZwrotSwiadczen";
  if (TFormNode* pito = PierwszyPITO(pOsoba->PITSkala(), "PITyO")) {
    ::Przekaz(KwotaW(KolumnaPITO(pOsoba, pito), sciezka), KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37, opis);
  }
  if (TFormNode* pito = PierwszyPITO(pOsoba->PIT28(), "PIT28_PITyO")) {
    ::Przekaz(KwotaW(KolumnaPITO(pOsoba, pito), sciezka), KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28, opis);
  }
}

// --- social contributions of PIT-11 ------------------------------------------------------------------------

void TPodzialSkladekZUSRazemPITWejsc::InitializeChilds() {
  TPodzialPITWejsc::InitializeChilds();
  KOLTAR_MEMBER(RazemKwSkladekZUSPITWejsc, TRazemKwSkladekZUSPITWejsc, this,
                QStringLiteral("Łączna kwota składek na ubezpieczenie społeczne (wykazanych na form. wejściowych "
                               "np. PIT-11)"),
                true);
  KOLTAR_MEMBER(KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37, TKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37, this,
                QStringLiteral("z tego kwota składki na ubezpieczenie społeczne odliczana: od dochodu na PIT-36 / "
                               "PIT-37"),
                true);
  KOLTAR_MEMBER(KwSkladekZUSPITWejscZTegoOdliczNaPIT28, TKwSkladekZUSPITWejscZTegoOdliczNaPIT28, this,
                QStringLiteral("z tego kwota składki na ubezpieczenie społeczne odliczana: od przychodu na PIT-28"),
                true);
  KOLTAR_MEMBER(PodzialKwSkladekZUSPITWejscObliczAuto, TPodzialKwSkladekZUSPITWejscObliczAuto, this,
                QStringLiteral("Łączną kwotę składek podziel na kwoty \"z tego\" automatycznie"), true);
}

TPodzialPITWejsc::TKomunikaty TPodzialSkladekZUSRazemPITWejsc::Komunikaty() const {
  return {"Podano kwotę składek na ubezpieczenia społeczne odliczaną od dochodu na PIT-36/PIT-37 lub/i od przychodu "
          "na PIT-28 a nie wykazano kwoty składek na formularzu(-ach) PIT-11.",
          "Nie podano podziału łącznej kwoty składek na ubezpieczenia społeczne.",
          "Suma kwot \"z tego\" składek na ubezpieczenia społeczne odliczanych od dochodu na PIT-36/PIT-37 i/lub od "
          "przychodu na PIT-28 przekracza łączną kwotę składek społecznych."};
}

KwotaPola TPodzialSkladekZUSRazemPITWejsc::ObliczRazem(TCalcPodatnik* pOsoba) const {
  std::vector<TFormNode*> formy;
  pOsoba->PIT11Exists(&formy);
  KwotaPola suma;
  for (TFormNode* f : formy) suma = Suma(suma, Kwota(KwotaW(f, "SkladkaZUS")));
  return suma;
}

// The taxpayer's contributions are always split, a spouse's only when the spouses settle together
// or separately as a couple. Without a form set the kind is undefined and a spouse gets no split.
bool TPodzialSkladekZUSRazemPITWejsc::DzielicDlaOsoby(TCalcPodatnik* pOsoba) const {
  if (pOsoba->GetKogoDane() == kdPod) return true;
  TZestawFormularzy* set = pOsoba->Zestaw();
  const TEnumRodzajRozliczenia rodzaj = set ? set->_RodzajRozliczenia() : rroUndefined;
  return rodzaj == rroMalzonkowRazem || rodzaj == rroMalzonkowOsobno;
}

bool TPodzialSkladekZUSRazemPITWejsc::JestZeznanie(TCalcPodatnik* pOsoba) const {
  // No PIT/O is looked for here, because contributions are deducted in boxes of the returns
  // themselves.
  return pOsoba->PIT37Istnieje() || pOsoba->PIT36Istnieje() || pOsoba->PIT28();
}

// Works out only the tax-scale part; PIT-28 gets the remainder, so the parts always add up to t
// when there is a PIT-28. With r36 = 60 and r28 = 30, a total of 80 gives 60 and 20, and 100 gives
// 70 and 30. With r28 = 0 the whole total stays on the tax-scale return.
void TPodzialSkladekZUSRazemPITWejsc::DzielAutomatycznie(TCalcPodatnik* pOsoba, Currency t) {
  TFormularzKogoData* pit28 = pOsoba->PIT28();
  KwotaPola c36;
  if (pOsoba->PIT36Istnieje() || pOsoba->PIT37Istnieje()) {
    if (pit28) {
      TFormNode* odliczenia = KolumnaSkali(pOsoba, "OdliczeniaOdDochoduStratMalzonkow");
      Currency r36 = W(KwotaW(KolumnaSkali(pOsoba, "RazemDochodyMalzonkow"), "PIT36PIT37_RazemDochod"));
      // These three amounts exist only on PIT-36: the children's income widens the room, while the
      // exempt income and past losses narrow it.
      if (pOsoba->PIT36Istnieje()) {
        r36 += W(KwotaW(KolumnaSkali(pOsoba, "DochodMaloletnichDzieciMalzonkow"), "PIT36_DochodMaloletnichDzieci"));
        r36 -= W(KwotaW(odliczenia, "PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a"));
        r36 -= W(KwotaW(odliczenia, "PIT36_StratyZLatUbieglych"));
      }
      // Contributions typed by the user take up the room first. The part handed over earlier is a
      // calculated component and is not subtracted.
      r36 -= Wpisane(KwotaW(odliczenia, "PIT36PIT37_SkladkaZUS.PIT36PIT37_ppSkladkaZUS"));
      r36 = Podloga(Zaokraglona(r36));
      if (t <= r36) {
        c36 = t;
      } else {
        // The room on PIT-28 is needed only when the total exceeds r36. It is built like r36, from
        // revenue less losses and the user's own contributions, and is floored at 0.
        const Currency r28 = Podloga(Zaokraglona(
            W(KwotaPIT28(pit28, "PIT28_RazemOgolemPrzychody")) + W(KwotaPIT28(pit28, "PIT28_Art17PrzychodyOgolem")) -
            W(KwotaPIT28(pit28, "PIT28_StratyZLatUbieglych")) - Wpisane(KwotaPIT28(pit28, "PIT28_ppSkladkiZUS"))));
        c36 = t - r36 <= r28 ? r36 : t - r28;
      }
    } else {
      c36 = t;
    }
  }
  SetCzesc(KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37, c36);
  // Without a tax-scale return c36 is still empty, so the whole total falls to PIT-28. Without a
  // PIT-28 this part is emptied instead of being set to 0.
  SetCzesc(KwSkladekZUSPITWejscZTegoOdliczNaPIT28, pit28 ? KwotaPola(t - Wartosc(c36)) : KwotaPola());
}

void TPodzialSkladekZUSRazemPITWejsc::Przekaz(TCalcPodatnik* pOsoba) {
  const QString opis = QStringLiteral("Dane z PIT-11");
  // The targets are the same boxes whose typed components DzielAutomatycznie subtracts, so both
  // methods must keep using the same paths.
  if (pOsoba->PIT36Istnieje() || pOsoba->PIT37Istnieje()) {
    ::Przekaz(KwotaW(KolumnaSkali(pOsoba, "OdliczeniaOdDochoduStratMalzonkow"),
                     "PIT36PIT37_SkladkaZUS.PIT36PIT37_ppSkladkaZUS"),
              KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37, opis);
  }
  if (TFormularzKogoData* pit28 = pOsoba->PIT28()) {
    ::Przekaz(KwotaPIT28(pit28, "PIT28_ppSkladkiZUS"), KwSkladekZUSPITWejscZTegoOdliczNaPIT28, opis);
  }
}
