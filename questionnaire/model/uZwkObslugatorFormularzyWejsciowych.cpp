/*
 * Decides from the entered PIT-11, PIT-R, PIT-40A/11A and PIT-8C forms which returns and advance
 * entries each person needs. A test per form type reduces a form to filled or not; Wypelniony
 * picks the test by holder class, and KtoryKolwiek applies it to the forms of one person.
 * UpdateForms acts on the answers by requesting returns and advances, while the two Required
 * methods turn the same answers into votes on the settlement kind and the return type. The answers
 * are worked out anew from the forms at each call, so a change in a form takes effect at the next
 * one.
 */
#include "questionnaire/model/uZwkObslugatorFormularzyWejsciowych.h"

#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "forms/pitr/TPITR.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/model/uZwkZaliczki.h"
#include "taxyear/Tq2017_FormularzKogoData.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace {

// A missing member counts as empty, so the tests below can pass the result of FindMember straight
// in.
bool Pusty(TFormNode* n) { return !n || n->Empty(); }
// A section without anything the user entered (computed and preset boxes
// do not count).
bool GlebokoPusty(TFormNode* n) { return !n || n->DeepEmpty() || n->BrakDanychUzytkownika(); }

// Some box below the node whose member name is one of the names holds a
// value.
bool PotomekWypelniony(TFormNode* n, std::initializer_list<const char*> pNazwy) {
  if (!n) return false;
  for (const char* nazwa : pNazwy) {
    // The node itself is tested before its children, at whatever depth it lies. A matching name
    // with an empty value does not end the search: a second box of that name further down can
    // still give true.
    if (n->MemberName() == QLatin1String(nazwa) && !n->Empty()) return true;
  }
  for (int i = 0; i < n->ChildCount(); ++i) {
    if (PotomekWypelniony(n->GetChilds(i), pNazwy)) return true;
  }
  return false;
}

// A PIT-11 section holds a box the user filled: the country box, the
// income-kind choice, the preset cost-kind choices, computed boxes, the
// PIT-R flag and list and the foreign-aid amounts do not count.
bool SekcjaPIT11Wypelniona(TFormNode* n) {
  // A PIT-R node inside the section is left out with all that lies below it.
  if (!n || dynamic_cast<TPITyR*>(n)) return false;
  static const QStringList kPominiete = {QStringLiteral("SPKraj"),
                                         QStringLiteral("RodzajDzialWykOs"),
                                         QStringLiteral("CzynSpolPITRIstnieje"),
                                         QStringLiteral("RodzajStosKosztPrAutor"),
                                         // the employment's cost-kind choice, preset like the one above
                                         QStringLiteral("RodzajStosKosztSP"),
                                         QStringLiteral("PrzychodZagrArt21Ust1Pkt74"),
                                         QStringLiteral("PrzychodPomocZagrArt21Pkt46")};
  // A match drops the whole branch, not just the one box, and ignores letter case. A section where
  // only SPKraj is set therefore counts as unfilled.
  for (const QString& p : kPominiete) {
    if (n->MemberName().compare(p, Qt::CaseInsensitive) == 0) return false;
  }
  // The computed income boxes (DochodSP, DochodZwolnionyOdPodatku ...).
  if (n->MemberName().startsWith(QStringLiteral("Dochod"), Qt::CaseInsensitive)) return false;
  // Only real form boxes count; a group node is not taken as filled by itself but is searched
  // through its children.
  if (dynamic_cast<TPoleFormularza*>(n) && !n->Empty()) return true;
  for (int i = 0; i < n->ChildCount(); ++i) {
    if (SekcjaPIT11Wypelniona(n->GetChilds(i))) return true;
  }
  return false;
}

bool PIT11Wypelniony(TFormularz* f) {
  // In these sections any user box counts except the ones skipped above, so they are searched in
  // full.
  for (const char* s : {"SP", "NalSpoldzielnia", "EmeryturaRentaZagr", "NalAreszt", "SwZFunduszow", "UmowaAktywiz",
                        "InneZrodla"}) {
    if (SekcjaPIT11Wypelniona(f->FindMember(QLatin1String(s)))) return true;
  }
  // These three sections are judged by an explicit list of direct members instead. A new box in
  // them has no effect on the result until its name is added here.
  static const std::vector<std::pair<const char*, std::vector<const char*>>> sekcje = {
      {"DzialOs",
       {"Przychod", "PrzychodDzialOsKraj", "KosztyUzyskaniaPrzychodu", "KosztyDzialOsKraj", "KosztyFaktyczneDzialOsKraj",
        "IloscStosPrawDzialOsKraj", "RodzajStosKosztDzialOsKraj", "ZaliczkaPobranaPrzezPlatnika"}},
      {"CzynSpol",
       {"RodzajCzynnSpol", "Przychod", "PrzychodCzynnSpolKraj", "KosztyUzyskaniaPrzychodu", "KosztyCzynnSpolKraj",
        "KosztyFaktyczneCzynnSpolKraj", "IloscStosPrawCzynnSpolKraj", "RodzajStosKosztCzynnSpolKraj",
        "ZaliczkaPobranaPrzezPlatnika"}},
      {"PrAutor",
       {"PrzychodPrAutor", "PrzychodPrAutorKraj", "PrzychodZKoszt50ProcPrAutor", "PrzychodZKoszt50ProcPrAutorKraj",
        "Koszty50ProcPrAutor", "Koszty50ProcPrAutorKraj", "KosztyFaktPrAutorKraj",
        "WierszPrzychodKosztyZKosztamiFaktPrAutor", "ZaliczkaPrAutor"}}};
  for (const auto& [sekcja, pola] : sekcje) {
    TFormNode* s = f->FindMember(QLatin1String(sekcja));
    for (const char* p : pola) {
      // A section that the form lacks is passed over, which leaves the remaining sections to
      // decide.
      if (s && !Pusty(s->FindMember(QLatin1String(p)))) return true;
    }
  }
  // The contributions sit directly on the form, outside the sections, and one of them alone makes
  // the form count as filled.
  for (const char* p : {"SkladkaZUS", "SkladkaZdrowotna", "ZagrSkladkaZUS", "ZagrSkladkaZdrowotna"}) {
    if (!Pusty(f->FindMember(QLatin1String(p)))) return true;
  }
  return false;
}

bool PITRWypelniony(TFormularz* f) {
  // Only the monthly list is searched; if it is absent the null node simply gives false.
  return PotomekWypelniony(f->FindMember(QStringLiteral("InforKwWyplMiesiacami")),
                           {"KwWyplaconaKraj", "KwWolnaArt21Ust1Pkt16LitBKraj", "KwWolnaArt21Ust1Pkt17Kraj",
                            "KwPoOdliczKwWolnychKraj"});
}

bool PIT40AWypelniony(TFormularz* f) {
  // The search starts at the form itself, so the listed boxes are found in whichever section they
  // lie.
  return PotomekWypelniony(f, {"PrzychodEmerytKraj", "ZaliczkaEmerytKraj", "PrzychodZasilekPieniezny",
                               "ZaliczkaZasilekPieniezny", "ZwrotPotracenieArt34Ust10Ust10b", "SkladkaZdrowotna",
                               "ZwrotSkladkaZdrowotna", "PrzychodZwolArt21Ust1Pkt2Pkt75Pkt100", "PodstObliczPodatku",
                               "PodatekNalezny", "RoznicaPodatekNalAZaliczka", "RoznicaZaliczkaAPodatekNal",
                               "ZaliczkaNaPodatekZNadplZapl"});
}

bool PIT8CWypelniony(TFormularz* f) {
  // Three steps: the Art. 20 total, then whole sections, then single boxes by name. The sections
  // ignore computed and preset values, whereas the named boxes count with whatever value they
  // hold.
  if (!Pusty(f->FindMember(QStringLiteral("PIT8C_RazemPrzychodArt20Ust1")))) return true;
  for (const char* s : {"PIT8C_Stypendium", "PIT8C_ZbyciePapierWartosc", "PIT8C_PrawaPapierWartosc",
                        "PIT8C_ZbycieInstrFin", "PIT8C_ZbycieUdzialowSpolka", "PIT8C_ObjecieUdzialowSpolka"}) {
    if (!GlebokoPusty(f->FindMember(QLatin1String(s)))) return true;
  }
  return PotomekWypelniony(f, {"PIT8C_PrzychodRazemArt30bUst2", "PIT8C_KosztUzyskPrzychRazemArt30bUst2",
                               "PIT8C_InnyKosztUzyskPrzychRazemArt30bUst2", "PIT8C_DochodRazemArt30bUst2",
                               "PIT8C_StrataRazemArt30bUst2", "PIT8C_PrzychodZbyciePapierWartoscArt19",
                               "PIT8C_InformPrzychodPapierWartoscAOpodatk", "PIT8C_PrzychodOpodatkZbyciePapierWartoscArt19",
                               "PIT8C_KosztZbyciePapierWartoscArt19"});
}

// The holders of the class whose per-person form belongs to k, in list order;
// pTest ends the walk with true.
bool KtoryKolwiek(const THZestaw* pHolder, const THolderClass* pClass, TKogoDane k,
                  const std::function<bool(TFormularz*)>& pTest) {
  if (!pHolder) return false;
  for (int i = 0; i < pHolder->Count(); ++i) {
    THolder* h = pHolder->GetItem(i);
    if (!pClass->IsOf(h)) continue;
    // A holder without a form, or with one that is not kept per person, gives null here and is
    // skipped.
    auto* f = dynamic_cast<TFormularzKogoData*>(h->Form());
    if (f && f->KogoDane() == k && pTest(f)) return true;
  }
  return false;
}

}  // namespace

bool TZwkObslugatorFormularzyWejsciowych::Wypelniony(const THolderClass* pClass, TKogoDane k) const {
  // Stays null for a holder class without a test, and the answer is then false. The classes are
  // compared by pointer, so callers pass the object that THolderClass::Of gives.
  bool (*test)(TFormularz*) = nullptr;
  if (pClass == THolderClass::Of<THPIT11>()) test = PIT11Wypelniony;
  if (pClass == THolderClass::Of<THPITR>()) test = PITRWypelniony;
  if (pClass == THolderClass::Of<THPIT40A11A>()) test = PIT40AWypelniony;
  if (pClass == THolderClass::Of<THPIT8C>()) test = PIT8CWypelniony;
  return test && KtoryKolwiek(GetHolder(), pClass, k, test);
}

bool TZwkObslugatorFormularzyWejsciowych::Wynagrodzenie(TKogoDane k) const {
  // PIT-8C is not part of this group: it leads to no advance entry, and UpdateForms handles it
  // separately.
  return Wypelniony(THolderClass::Of<THPIT11>(), k) || Wypelniony(THolderClass::Of<THPITR>(), k) ||
         Wypelniony(THolderClass::Of<THPIT40A11A>(), k);
}

bool TZwkObslugatorFormularzyWejsciowych::Art20(TKogoDane k) const {
  // Narrower than the PIT-8C test: a form with only securities income is filled, but gives false
  // here and in Stypendium.
  return KtoryKolwiek(GetHolder(), THolderClass::Of<THPIT8C>(), k, [](TFormularz* f) {
    return !Pusty(f->FindMember(QStringLiteral("PIT8C_RazemPrzychodArt20Ust1")));
  });
}

bool TZwkObslugatorFormularzyWejsciowych::Stypendium(TKogoDane k) const {
  return KtoryKolwiek(GetHolder(), THolderClass::Of<THPIT8C>(), k, [](TFormularz* f) {
    return !GlebokoPusty(f->FindMember(QStringLiteral("PIT8C_Stypendium")));
  });
}

void TZwkObslugatorFormularzyWejsciowych::Zeznanie(TKogoDane k, TPITSkalaRodzajPowiazan d) {
  auto* root = ZeznawikOf(this);
  if (THZestaw* holder = GetHolder(); holder && root) {
    // The call is made for its effect of having the return exist; the result is not used. The type
    // d is only a proposal, and what the root answers decides.
    holder->FHolder<THPITSkala>(k, true, 0, root->RequiredSkalaType(k, d));
  }
}

void TZwkObslugatorFormularzyWejsciowych::Zaliczki(TKogoDane k) {
  auto* root = ZeznawikOf(this);
  // UpdateForms can run many times, so an entry is added only when the person has none yet.
  if (root && root->ZaliczkiSkala() && !root->ZaliczkiSkala()->Exist(k)) root->ZaliczkiSkala()->Add(k);
}

void TZwkObslugatorFormularzyWejsciowych::UpdateForms() {
  TSubNode::UpdateForms();
  THZestaw* holder = GetHolder();
  auto* root = ZeznawikOf(this);
  if (!holder || !root) return;
  const TEnumRodzajRozliczenia s = holder->RodzajRozliczenia();
  const bool wPod = Wynagrodzenie(kdPod);
  const bool wMal = Wynagrodzenie(kdMal);
  // On a joint return one spouse's pay is enough. If only the spouse has a filled PIT-11, the
  // return is still the taxpayer's, but the advances entry is made for the spouse alone.
  if (wPod || (s == rroMalzonkowRazem && wMal)) {
    Zeznanie(kdPod, rp_PIT37);
    if (wPod) Zaliczki(kdPod);
    if (s == rroMalzonkowRazem && wMal) Zaliczki(kdMal);
  }
  // With separate settlement the spouse's forms lead to the spouse's own return. Under other kinds
  // than joint or separate, the spouse's pay forms request nothing here.
  if (s == rroMalzonkowOsobno && wMal) {
    Zeznanie(kdMal, rp_PIT37);
    Zaliczki(kdMal);
  }
  const THolderClass* pit8c = THolderClass::Of<THPIT8C>();
  if (Wypelniony(pit8c, kdPod)) {
    const bool razem = root->RequiredRodzajRozliczenia() == rroMalzonkowRazem;
    // Art. 20 income is tested before the scholarship because it needs PIT-36, while a scholarship
    // alone proposes PIT-37. A PIT-8C with neither requests no return here.
    if (Art20(kdPod) || (razem && Art20(kdMal))) {
      Zeznanie(kdPod, rp_PIT36);
    } else if (Stypendium(kdPod) || (razem && Stypendium(kdMal))) {
      Zeznanie(kdPod, rp_PIT37);
    }
  }
  // Needed besides the block above, which is skipped when only the spouse has a filled PIT-8C. In
  // a joint settlement the request still goes to the taxpayer's return.
  if (Wypelniony(pit8c, kdMal)) {
    const bool razem = root->RequiredRodzajRozliczenia() == rroMalzonkowRazem;
    if (Art20(kdMal)) {
      Zeznanie(razem ? kdPod : kdMal, rp_PIT36);
    } else if (Stypendium(kdMal)) {
      Zeznanie(razem ? kdPod : kdMal, rp_PIT37);
    }
  }
}

TEnumRodzajRozliczenia TZwkObslugatorFormularzyWejsciowych::RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) {
  // Only these three kinds can be changed by this vote; a value already set to joint or separate
  // filing is returned untouched.
  if (pValue != rroPodatnika && pValue != rroOsobySamotnieWychowujacejDziecko && pValue != rroUndefined) return pValue;
  for (const THolderClass* c : {THolderClass::Of<THPIT11>(), THolderClass::Of<THPITR>(),
                                THolderClass::Of<THPIT40A11A>(), THolderClass::Of<THPIT8C>()}) {
    // One filled form of the spouse, of any of the four types, is enough to ask for joint filing.
    if (Wypelniony(c, kdMal)) return rroMalzonkowRazem;
  }
  return pValue;
}

TPITSkalaRodzajPowiazan TZwkObslugatorFormularzyWejsciowych::RequiredSkalaType(TKogoDane pKD,
                                                                              TPITSkalaRodzajPowiazan pValue) {
  // The order sets the priority: Art. 20 income of the person, then of the spouse on a joint
  // return, and only then scholarships. A person with both kinds of income therefore gets PIT-36.
  if (Art20(pKD)) return rp_PIT36;
  auto* root = ZeznawikOf(this);
  // The settlement kind the root requires is asked only where it matters.
  auto razem = [root]() { return root && root->RequiredRodzajRozliczenia() == rroMalzonkowRazem; };
  if (Art20(kdMal) && razem()) return rp_PIT36;
  if (Stypendium(pKD)) return rp_PIT37;
  if (Stypendium(kdMal) && razem()) return rp_PIT37;
  return pValue;
}
