// The set's first generator. It knows the returns only by class name, annex
// list and member path:
//   - the yearly cost limits of the PIT-36 over its domestic and foreign
//     sections (messages on the form node);
//   - the PIT/D and PIT-2K counts of the PIT-28 and of the tax-scale return,
//     and the message for a PIT/D said to be attached to the own return;
//   - who attaches the PIT/D, to which return, and the spouse's identifier,
//     name and office when the spouse attaches it;
//   - the housing deductions carried from the right PIT/D into each return,
//     the interest relief cut to the income it may reduce.
//
// Values are written in the value pass through the fields' write protocol (a
// value the user holds refuses the write and the field reports the
// difference itself); messages are attached in the check pass. A box the
// generator stops filling is released: emptied and the user's again, when it
// is still a result field.
//
// The boxes are found by member path once per form and kept in the
// generator's memory, keyed by the form node and checked against the node's
// identifier, so a form removed and another created at the same address is
// looked up anew.

#include "engine/IKogoDane.h"
#include "engine/TEnumItem.h"
#include "engine/TError.h"
#include "engine/TFormulDataList.h"
#include "engine/TGlobalSettings.h"
#include "engine/TPFEnum.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFTekst.h"
#include "engine/TPoleFormularza.h"
#include "engine/uMRVarithmetic.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <QUuid>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Klasa = Tq2017::Klasa;
using Tq2017::Kwota;

// One box found by member path, with the kinds the rules read it as.
struct Cel {
  // Does not own the node; the pointers below are views of the same object, and each is null when
  // the object is not of that kind.
  TFormNode* wezel = nullptr;
  TPoleFormularza* pole = nullptr;
  TPFKwotowe* kwota = nullptr;
  TPFEnum* wybor = nullptr;
  TEnumItem* opcja = nullptr;

  // A path that was not found arrives as nullptr, and dynamic_cast of nullptr gives nullptr, so
  // the fields end up null together. Callers therefore test just the kind they need.
  void Ustaw(TFormNode* pWezel) {
    wezel = pWezel;
    pole = dynamic_cast<TPoleFormularza*>(pWezel);
    kwota = dynamic_cast<TPFKwotowe*>(pole);
    wybor = dynamic_cast<TPFEnum*>(pole);
    opcja = dynamic_cast<TEnumItem*>(pole);
  }
};

// The memory outlives the Generator object, which is built anew for each run, so the look-ups of
// one run serve the next ones.
struct TMiniGenerator::TPamiec {
  struct Wpis {
    QUuid guid;
    // Keyed by Klucz: the address of the path text together with a column number, not the text
    // itself.
    std::unordered_map<std::uintptr_t, Cel> wezly;
    int rodzaj = -1;  // the form's kind for the rules, once known
  };
  // Holds entries not just for forms but also for person columns and PIT/D annexes, because paths
  // are looked up from those nodes as well. The key pointer is compared and never followed.
  std::unordered_map<const TFormNode*, Wpis> wpisy;
  // The messages of the last full run in the check pass, in order, with the
  // node each went to. The engine runs the generator again in the same pass
  // for every node it wrote or gave a message (that node's messages were
  // cleared): while nothing the generator read has changed since, those
  // runs add the same messages again without computing them.
  std::vector<std::pair<TFormNode*, std::unique_ptr<TError>>> komunikaty;
  bool komunikatyWazne = false;
  // Shortcut for repeated look-ups in the same node. The entry pointer next to it stays valid
  // while the map grows, because an unordered_map does not move its elements on a rehash; clearing
  // the map is what ends it.
  const TFormNode* ostatni = nullptr;
  Wpis* ostatniWpis = nullptr;

  // Returns the entry of the node, creating or resetting it as needed. pNode must not be null. The
  // reference is good until a later call clears the map, so take what is needed from it before
  // asking for another node.
  Wpis& WpisWezla(TFormNode* pNode) {
    if (pNode == ostatni && ostatniWpis->guid == pNode->ObjGuid()) return *ostatniWpis;
    // Bounds the memory: entries of removed nodes are not deleted one by one, so the whole map is
    // dropped once it passes 1024. The shortcut has to be reset with it, otherwise ostatniWpis
    // would point to a destroyed entry.
    if (wpisy.size() > 1024) {
      wpisy.clear();
      ostatni = nullptr;
    }
    Wpis& w = wpisy[pNode];
    // A new entry carries a null identifier and takes the node's here. An old entry with another
    // identifier belongs to an earlier node at the same address, so its boxes and its kind are
    // forgotten.
    if (w.guid != pNode->ObjGuid()) {
      w.guid = pNode->ObjGuid();
      w.wezly.clear();
      w.rodzaj = -1;
    }
    ostatni = pNode;
    ostatniWpis = &w;
    return w;
  }
  // Leaves room for k from 0 to 3: 0 is a direct member, 1 and 2 are person columns. A path at
  // address 1000 gives key 4000 as a member and 4001 as the first column. The path must be a
  // literal or another text that lives as long as the program, because a reused buffer address
  // would return the box of a different path.
  static std::uintptr_t Klucz(const char* pPath, int k) { return reinterpret_cast<std::uintptr_t>(pPath) * 4 + k; }

  // Looks the path up once and answers from memory afterwards. A miss is remembered too, as an
  // entry with null pointers, so the members have to exist by the first look-up. A null node gives
  // the shared empty entry, which lets look-ups be chained without checks.
  const Cel& Wezel(TFormNode* pNode, const char* pPath) {
    static const Cel brak;
    if (!pNode) return brak;
    Wpis& w = WpisWezla(pNode);
    auto [it, nowy] = w.wezly.try_emplace(Klucz(pPath, 0));
    if (nowy) it->second.Ustaw(pNode->FindMember(QLatin1String(pPath)));
    return it->second;
  }
  // The k-th person column (1 or 2, by position) of a pair section.
  TFormNode* Kolumna(TFormNode* pNode, const char* pPara, int k) {
    // Finds the column by counting children that implement IKogoDane and passing over the others:
    // with a caption, person, person the call with k 2 gives the third child. When there are fewer
    // persons than k, the result is nullptr and is remembered as such.
    if (!pNode) return nullptr;
    Wpis& w = WpisWezla(pNode);
    auto [it, nowy] = w.wezly.try_emplace(Klucz(pPara, k));
    if (nowy) {
      if (TFormNode* para = pNode->FindMember(QLatin1String(pPara))) {
        int n = 0;
        for (int i = 0; i < para->ChildCount(); ++i) {
          TFormNode* c = para->GetChilds(i);
          if (dynamic_cast<IKogoDane*>(c) && ++n == k) {
            it->second.Ustaw(c);
            break;
          }
        }
      }
    }
    return it->second.wezel;
  }
};

TMiniGenerator::TMiniGenerator(TFormNode* AParent, const QString& ACaption, bool AEnabled)
    : TZestawFormularzyPart(AParent, ACaption, AEnabled), FPamiec(std::make_unique<TPamiec>()) {}

// Defined here because the unique_ptr member needs the complete TPamiec to destroy it, and that
// type is defined in this source file.
TMiniGenerator::~TMiniGenerator() = default;

namespace {

TUserMsg Tekst(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

// A null or non-field node gives an empty text, so a message can still be built when a box it
// mentions does not exist.
QString Numer(TFormNode* pNode) {
  auto* p = dynamic_cast<TPoleFormularza*>(pNode);
  return p ? p->NumerPola() : QString();
}

// A count: 1 when the annex is there, otherwise empty.
void UstawLicznik(TPoleFormularza* p, bool pJest) {
  if (!p) return;
  if (pJest) {
    p->SetAsVariant(1);
  } else {
    p->SetEmpty(true);
  }
}

// Released: a box the generator filled is emptied and the user's again; a
// write refused by the user's lock leaves it a result field, so it is
// emptied once the lock is gone.
void Zwolnij(TPoleFormularza* p) {
  // A box that is not a result field holds an entry of the user and is left untouched.
  if (!p || !p->IsResultField()) return;
  p->SetEmpty(true);
  if (p->GetIsEmptyWithoutCalculation()) p->SetIsResultField(false);
}

// Selects the option by writing its position into the choice.
void Wybierz(TPFEnum* pEnum, TEnumItem* pItem) {
  if (!pEnum || !pItem) return;
  // Compares addresses, so an option belonging to another choice selects nothing. The third option
  // is written as 2, since positions start at 0.
  for (int i = 0; i < pEnum->EnumCount(); ++i) {
    if (pEnum->GetItems(i) == pItem) {
      pEnum->SetAsVariant(i);
      return;
    }
  }
}

// Null, a node of another kind and an empty field give the same answer, an empty text.
QString TekstPola(TFormNode* p) {
  auto* t = dynamic_cast<TPFTekst*>(p);
  return t && !t->Empty() ? t->GetValue() : QString();
}

// The kind of a form the rules tell apart.
enum class Rodzaj { Inny, PIT28, PITSkala };

// One return of the set with its kind; the pointer is borrowed from the set.
struct Forma {
  TFormularzKogoData* f;
  Rodzaj rodzaj;
};

// The names of the boxes on either return kind.
struct Nazwy {
  // The order of the fields is part of the contract: both tables below are filled by position, so
  // a new name has to be inserted at the same place in each of them.
  const char* iloscPITD;
  const char* zalacznikDolacza;
  const char* dolaczaPodatnik;
  const char* dolaczaMalzonek;
  const char* kod;
  const char* kod28;
  const char* kod36;
  const char* kod37;
  const char* numerID;
  const char* imieNazwisko;
  const char* us;
};
// The paths starting with the name of a choice and a dot are the options of that choice. Being
// constants, they keep one address each and so are stable keys for the memory.
constexpr Nazwy kNazwy28{"PIT28_IloscPITD",
                         "PIT28_ZalacznikPITDDolacza",
                         "PIT28_ZalacznikPITDDolacza.Podatnik",
                         "PIT28_ZalacznikPITDDolacza.Malzonek",
                         "PIT28_KodFormularzaDlaPITD",
                         "PIT28_KodFormularzaDlaPITD.PIT28",
                         "PIT28_KodFormularzaDlaPITD.PIT36",
                         "PIT28_KodFormularzaDlaPITD.PIT37",
                         "PIT28_InforOZalacznikachDaneMalzonka.PIT28_ppNumerIDMalzonka",
                         "PIT28_InforOZalacznikachDaneMalzonka.PIT28_ppImieNazwiskoMalzonka",
                         "PIT28_InforOZalacznikachDaneMalzonka.PIT28_ppUSMalzonka"};
constexpr Nazwy kNazwySkala{"PIT36PIT37_IloscPITD",
                            "PIT36PIT37_ZalacznikPITDDolacza",
                            "PIT36PIT37_ZalacznikPITDDolacza.Podatnik",
                            "PIT36PIT37_ZalacznikPITDDolacza.Malzonek",
                            "PIT36PIT37_KodFormularzaDlaPITD",
                            "PIT36PIT37_KodFormularzaDlaPITD.PIT28",
                            "PIT36PIT37_KodFormularzaDlaPITD.PIT36",
                            "PIT36PIT37_KodFormularzaDlaPITD.PIT37",
                            "PIT36PIT37_InforOZalacznikachDaneMalzonka.PIT36PIT37_NumerIDMalzonka",
                            "PIT36PIT37_InforOZalacznikachDaneMalzonka.PIT36PIT37_ppImieNazwiskoMalzonka",
                            "PIT36PIT37_InforOZalacznikachDaneMalzonka.PIT36PIT37_ppUSMalzonka"};

// Relative to the tax-scale return. This pair of options is how a PIT-36 is told from a PIT-37,
// because both have the kind PITSkala.
constexpr const char* kJestemPIT36 = "PITSkala_CzymJestem.JestemPIT36";
constexpr const char* kJestemPIT37 = "PITSkala_CzymJestem.JestemPIT37";

// The cost-limit checks: one pair of a domestic and a foreign box.
struct ParaKosztow {
  const char* kraj;        // in the column of DochodyDzialOsob
  const char* zagranica;   // in the column of ObliczeniePodatkuMalzonkow
  const char* komunikat;   // M1..M3
};
// Filled in two steps: QString::arg replaces %1 with the point number and leaves each %s, which
// TError fills with the limit and the person.
const char* const kKomunikatArt13 =
    "Łączna (tj. z Polski i z zagranicy dla źródeł przychodów z metodą proporcjonalną i metodą wyłączenia z "
    "progresją) kwota kosztów uzyskania przychodu z kilku stosunków prawnych art. 13 pkt %1 ustawy przekracza "
    "przysługujący limit kosztów w wysokości %s zł - popraw wprowadzone dane dla %s.";
// The third text of an entry is the number for %1: "5" turns the message into one about art. 13
// pkt 5. The two paths start from different columns, so they cannot be swapped.
const std::array<ParaKosztow, 3> kArt13{{
    {"PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt5.PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt5Kw",
     "PIT36_DochodyOsiagnieteZaGranica.PIT36_ZagranicaDochodDzialOsobMetProgres."
     "PIT36_ZagranicaKosztyDzialOsobMetProgres.PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres",
     "5"},
    {"PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt7.PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt7Kw",
     "PIT36_DochodyOsiagnieteZaGranica.PIT36_ZagranicaDochodDzialOsobMetProgres."
     "PIT36_ZagranicaKosztyDzialOsobMetProgres.PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres",
     "7"},
    {"PIT36PIT37_KosztyDzialOsob.PIT36_ppKosztyDzialOsob_Art13Pkt9.PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt9Kw",
     "PIT36_DochodyOsiagnieteZaGranica.PIT36_ZagranicaDochodDzialOsobMetProgres."
     "PIT36_ZagranicaKosztyDzialOsobMetProgres.PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres",
     "9"},
}};


// One cell of the table below, picked as [several employments][commuting]. The single-employment
// texts carry a condition about overlapping periods and get errLow, while those for several
// employments are unconditional and get errHigh.
struct LimitSP {
  TLimitPodatkowy limit;
  TErrorWeight waga;
  const char* komunikat;
};
// By several employments, then commuting.
const LimitSP kLimitySP[2][2] = {
    {{lpLimitRocznyKUPSPJedenStosunekBezDojazdu, errLow,
      "Łączna (tj. z Polski i z zagranicy dla źródeł przychodów z metodą proporcjonalną i metodą wyłączenia z "
      "progresją) kwota kosztów uzyskania przychodu z jednego stosunku pracy przekracza przysługujący limit kosztów "
      "w wysokości %s zł - popraw wprowadzone dane dla %s, jeśli przedziały czasowe uzyskiwania poszczególnych "
      "przychodów ze stosunku pracy nie zazębiają się."},
     {lpLimitRocznyKUPSPJedenStosunekDojazd, errLow,
      "Łączna (tj. z Polski i z zagranicy dla źródeł przychodów z metodą proporcjonalną i metodą wyłączenia z "
      "progresją) kwota kosztów uzyskania przychodu z jednego stosunku pracy z dojazdem przekracza przysługujący "
      "limit kosztów w wysokości %s zł - popraw wprowadzone dane dla %s, jeśli przedziały czasowe uzyskiwania "
      "poszczególnych przychodów ze stosunku pracy nie zazębiają się."}},
    {{lpLimitRocznyKUPSPKilkaStosunkowBezDojazdu, errHigh,
      "Łączna (tj. z Polski i z zagranicy dla źródeł przychodów z metodą proporcjonalną i metodą wyłączenia z "
      "progresją) kwota kosztów uzyskania przychodu z wielu stosunków pracy przekracza przysługujący limit kosztów w "
      "wysokości %s zł - popraw wprowadzone dane dla %s."},
     {lpLimitRocznyKUPSPKilkaStosunkowDojazd, errHigh,
      "Łączna (tj. z Polski i z zagranicy dla źródeł przychodów z metodą proporcjonalną i metodą wyłączenia z "
      "progresją) kwota kosztów uzyskania przychodu z wielu stosunków pracy z dojazdem przekracza przysługujący "
      "limit kosztów w wysokości %s zł - popraw wprowadzone dane dla %s."}},
};

// One run over the set in one pass. It reads the state of the set in the constructor and must not
// be kept for a later run, since forms may have been added or removed by then.
class Generator {
 public:
  // Fixes the pass for the whole run, sorts the forms by kind and picks the first PIT/D, so the
  // rules below do not search the set again.
  Generator(TZestawFormularzy* pSet, TMiniGenerator::TPamiec& pPamiec) : set(pSet), pamiec(pPamiec) {
    TGlobalSettings* gs = set->GlobalSettings();
    obliczenia = gs->Calculation();
    wszystkie = gs->CheckAllErrors();
    for (int i = 0; i < set->Count(); ++i) {
      auto* f = dynamic_cast<TFormularzKogoData*>(set->GetItem(i));
      if (!f) continue;
      // A reference into the memory: the kind found here is stored for later runs, and the class
      // name is compared once per form. The value -1 means not yet known and differs from Inny,
      // which is 0.
      int& znany = pamiec.WpisWezla(f).rodzaj;
      if (znany < 0) {
        znany = static_cast<int>(f->ClassName() == Klasa::PIT28     ? Rodzaj::PIT28
                                 : TZestawFormularzy::IsPITSkala(f) ? Rodzaj::PITSkala
                                                                     : Rodzaj::Inny);
      }
      const auto r = static_cast<Rodzaj>(znany);
      formy.push_back({f, r});
      // The first PIT/D in the order of the set decides where the annex is said to be, whoever's
      // return holds it. With a PIT-28 without a PIT/D followed by a PIT-36 with one, the PIT-36
      // is remembered.
      if (r != Rodzaj::Inny && !pierwszyPITD) {
        if (TFormNode* d = PierwszyPITD(f)) {
          pierwszyPITD = d;
          zwrotPierwszegoPITD = formy.back();
        }
      }
    }
  }

  // The cost limits look at each suitable tax-scale return, while the remaining rules treat at
  // most one PIT-28 and one tax-scale return per person, the first in the set.
  void Wykonaj() {
    if (!obliczenia && wszystkie) LimityKosztow();
    for (TKogoDane k : {kdPod, kdMal}) {
      if (TFormularzKogoData* r = Pierwszy(k, Rodzaj::PIT28)) Zeznanie(r, true);
    }
    for (TKogoDane k : {kdPod, kdMal}) {
      if (TFormularzKogoData* r = Pierwszy(k, Rodzaj::PITSkala)) Zeznanie(r, false);
    }
  }

 private:
  TZestawFormularzy* set;
  TMiniGenerator::TPamiec& pamiec;
  // True in the value pass, when boxes are written, and false in the check pass, when messages are
  // attached. Each rule below branches on it.
  bool obliczenia = false;
  bool wszystkie = false;
  std::vector<Forma> formy;
  // Null when no PIT-28 and no tax-scale return holds a PIT/D; zwrotPierwszegoPITD names the
  // return it was found on.
  TFormNode* pierwszyPITD = nullptr;
  Forma zwrotPierwszegoPITD{nullptr, Rodzaj::Inny};

  // A message of the check pass, kept for the runs that repeat it.
  void Dodaj(TFormNode* pCel, TErrorWeight pWaga, const TUserMsg& pTekst, std::initializer_list<TFormatArg> pArgs) {
    // Makes calls in the value pass harmless, so a rule may call this without testing the pass
    // itself. A missing target box drops the message.
    if (obliczenia || !pCel || pTekst.Def.isEmpty()) return;
    auto e = std::make_unique<TError>(pWaga, pTekst, pArgs);
    // The copy has to be taken before the original is moved to the node. It is what DoCalculate
    // hands out again when nothing has changed.
    pamiec.komunikaty.emplace_back(pCel, e->Duplicate());
    pCel->AddErr(std::move(e));
  }

  // --- look-ups ---------------------------------------------------------------------------

  TFormNode* Wezel(TFormNode* f, const char* pPath) { return pamiec.Wezel(f, pPath).wezel; }
  TPoleFormularza* Pole(TFormNode* f, const char* pPath) { return pamiec.Wezel(f, pPath).pole; }
  TPFKwotowe* PoleKwoty(TFormNode* f, const char* pPath) { return pamiec.Wezel(f, pPath).kwota; }
  TPFEnum* Wybor(TFormNode* f, const char* pPath) { return pamiec.Wezel(f, pPath).wybor; }
  TEnumItem* Opcja(TFormNode* f, const char* pPath) { return pamiec.Wezel(f, pPath).opcja; }
  // A missing option counts as not selected, so rules can ask about members that one kind of
  // return lacks.
  bool Zaznaczone(TFormNode* f, const char* pPath) {
    TEnumItem* e = Opcja(f, pPath);
    return e && e->GetValue();
  }
  TFormNode* Kolumna(TFormNode* f, const char* pPara, int k) { return pamiec.Kolumna(f, pPara, k); }
  // Two steps through the memory: the column is found from the form, then the box from the column.
  // A missing column gives nullptr here.
  TPFKwotowe* PoleKolumny(TFormNode* f, const char* pPara, int k, const char* pPole) {
    return PoleKwoty(Kolumna(f, pPara, k), pPole);
  }
  // For sums and comparisons, where a plain amount is needed; Pusta answers the separate question
  // whether the box holds an amount.
  Currency Wartosc(TFormNode* f, const char* pPath) { return Tq2017::Wartosc(Kwota(PoleKwoty(f, pPath))); }
  bool Pusta(TFormNode* f, const char* pPath) { return !Kwota(PoleKwoty(f, pPath)); }

  // Accepts a null return, a return without such an annex list and an empty list, so it can be
  // wrapped directly around Pierwszy and ZPITD.
  static TFormNode* PierwszyPITD(TFormularzKogoData* f) {
    TFormulDataList* l = f ? f->AnnexList(Klasa::PITD) : nullptr;
    return l && l->Count() > 0 ? l->GetItem(0) : nullptr;
  }
  static bool MaZalacznik(TFormularzKogoData* f, QLatin1StringView pKlasa) {
    TFormulDataList* l = f ? f->AnnexList(pKlasa) : nullptr;
    return l && l->Count() > 0;
  }
  TFormularzKogoData* Pierwszy(TKogoDane k, Rodzaj pRodzaj) const {
    for (const Forma& f : formy) {
      if (f.rodzaj == pRodzaj && f.f->KogoDane() == k) return f.f;
    }
    return nullptr;
  }
  // The first return of the kind and person that holds a PIT/D.
  TFormularzKogoData* ZPITD(TKogoDane k, Rodzaj pRodzaj) const {
    // Unlike Pierwszy it passes over returns without the annex: when a person's first PIT-36 has
    // none and the second has one, Pierwszy gives the first and this gives the second.
    for (const Forma& f : formy) {
      if (f.rodzaj == pRodzaj && f.f->KogoDane() == k && MaZalacznik(f.f, Klasa::PITD)) return f.f;
    }
    return nullptr;
  }
  bool JakikolwiekPITD() const { return pierwszyPITD != nullptr; }

  // The person recorded on column k (1 the filer's, 2 the spouse's) of the
  // first PIT/D's identification.
  TKogoDane OsobaPITD(int k) {
    // kdUndef covers both a set without a PIT/D and an identification section without column k.
    auto* c = dynamic_cast<IKogoDane*>(Kolumna(pierwszyPITD, "PITD_DaneIdentyfikacyjne", k));
    return c ? c->GetKogoDane() : kdUndef;
  }

  // --- the cost limits of the PIT-36 ------------------------------------------------------

  Currency Limit(TLimitPodatkowy n) {
    // Converted to Currency so that the limit is compared with the sums in the same type.
    return ExtendedToCurrency(set->GlobalSettings()->LimitPodatkowy(n, RokPodatkowy));
  }
  QString LimitTekst(TLimitPodatkowy n) {
    return set->GlobalSettings()->LimitPodatkowyAsText(n, RokPodatkowy);
  }

  void LimityKosztow() {
    for (const Forma& fo : formy) {
      // A tax-scale return is skipped only when PIT-37 is selected, so one with neither option
      // selected is still checked.
      if (fo.rodzaj != Rodzaj::PITSkala || Zaznaczone(fo.f, kJestemPIT37)) continue;
      // The second column is read only if the return may have its spouse fields filled in;
      // otherwise amounts there would raise messages about a person who is not part of the return.
      const int kolumny = fo.f->WypelnianiePolMalzonkaDozwolone() ? 2 : 1;
      for (int k = 1; k <= kolumny; ++k) LimityKolumny(fo.f, k);
    }
  }

  // Checks one person's column. The messages go to the form node, not to a box, because each sum
  // is made of boxes in different sections.
  void LimityKolumny(TFormularzKogoData* f, int k) {
    const QString osoba = k == 1 ? QStringLiteral("podatnika") : QStringLiteral("małżonka");
    TFormNode* dzialOsob = Kolumna(f, "DochodyDzialOsob", k);
    TFormNode* podatek = Kolumna(f, "ObliczeniePodatkuMalzonkow", k);
    TFormNode* sp = Kolumna(f, "DochodyStosunekPracy", k);
    TFormNode* prawa = Kolumna(f, "DochodyPrawa", k);

    for (const ParaKosztow& p : kArt13) {
      // Each point of art. 13 is compared with the limit by itself. If the limit were 100,
      // domestic costs of 60 and foreign costs of 50 under one point would give 110 and a message;
      // exactly 100 gives none, and 60 under one point with 50 under another gives none either.
      const Currency suma = Wartosc(dzialOsob, p.kraj) + Wartosc(podatek, p.zagranica);
      if (suma > Limit(lpLimitRocznyKUPDzialOsobistaKilkaPodmiotow)) {
        Dodaj(f, errHigh2, TUserMsg{QString::fromUtf8(kKomunikatArt13).arg(QLatin1String(p.komunikat)), QString()},
                  {LimitTekst(lpLimitRocznyKUPDzialOsobistaKilkaPodmiotow), osoba});
      }
    }

    const Currency autorskie =
        Wartosc(podatek,
                "PIT36_DochodyOsiagnieteZaGranica.PIT36_ZagranicaDochodPrawaAutorskieMetProgres."
                "PIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres") +
        Wartosc(podatek,
                "PIT36_DochodyOsiagnieteZaGranica.PIT36_ZagranicaDochodSPMetProgres."
                "PIT36_ZagranicaSPZAutors50ProcMetProgres.PIT36_Zagranica50ProcKosztySPMetProgres") +
        Wartosc(sp, "PIT36PIT37_KosztySP50Proc") + Wartosc(prawa, "PIT36PIT37_KosztyPrawa50Proc");
    if (autorskie > Limit(lpLimitRocznyKUPPrawaAutorskieIPokrewne)) {
      // The arguments follow the order of the text: here the person comes first and the limit
      // second, the reverse of the other limit messages. The doubled percent sign prints as one.
      Dodaj(f, errLow,
                Tekst("Łączna (tj. z Polski i z zagranicy dla źródeł przychodów z metodą proporcjonalną i metodą "
                      "wyłączenia z progresją) kwota kosztów uzyskania przychodów %s, dla których można zastosować "
                      "50%% koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy przekracza "
                      "przysługujący limit kosztów w wysokości %s zł - wpisane kwoty mogą pozostać na zeznaniu, jeśli "
                      "są to koszty uzyskania przychodów faktycznie poniesione."),
                {osoba, LimitTekst(lpLimitRocznyKUPPrawaAutorskieIPokrewne)});
    }

    const Currency zgloszone =
        Wartosc(sp, "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPKw") + Wartosc(podatek, kZagrKw);
    const Currency bilety =
        Wartosc(sp, "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBilety") + Wartosc(podatek, kZagrBilety);
    // When the reported employment costs do not exceed the ticket costs, the flat limits are not
    // checked: 1500 against 1500 ends here, 1501 against 1500 goes on. This leaves the method, so
    // a check unrelated to employment costs has to stand above it.
    if (zgloszone <= bilety) return;
    // One selection, at home or abroad, is enough for the whole column. Several employments marked
    // in the domestic section and commuting in the foreign one lead to kLimitySP[1][1].
    const bool wiele =
        Zaznaczone(sp, "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPIloscSP."
                       "ZWieluSP") ||
        Zaznaczone(podatek, kZagrWiele);
    const bool dojazd =
        Zaznaczone(sp, "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPInfoDojazd."
                       "ZDojazdem") ||
        Zaznaczone(podatek, kZagrDojazd);
    const LimitSP& l = kLimitySP[wiele ? 1 : 0][dojazd ? 1 : 0];
    const Currency poLimicie =
        Wartosc(sp, "PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPKwPoLimicie") + Wartosc(podatek, kZagrPoLimicie);
    if (poLimicie > Limit(l.limit)) Dodaj(f, l.waga, Tekst(l.komunikat), {LimitTekst(l.limit), osoba});
  }

  // These paths start from the person's column of ObliczeniePodatkuMalzonkow, not from the form.
  static constexpr const char* kZagrKw =
      "PIT36_DochodyOsiagnieteZaGranica.PIT36_ZagranicaDochodSPMetProgres.PIT36_ZagranicaSPBezAutors50ProcMetProgres."
      "PIT36_ZagranicaKosztySPKwMetProgres";
  static constexpr const char* kZagrBilety =
      "PIT36_DochodyOsiagnieteZaGranica.PIT36_ZagranicaDochodSPMetProgres.PIT36_ZagranicaSPBezAutors50ProcMetProgres."
      "PIT36_ZagranicaKosztySPBiletyMetProgres";
  static constexpr const char* kZagrPoLimicie =
      "PIT36_DochodyOsiagnieteZaGranica.PIT36_ZagranicaDochodSPMetProgres.PIT36_ZagranicaSPBezAutors50ProcMetProgres."
      "PIT36_ZagranicaKosztySPKwPoLimicieMetProgres";
  static constexpr const char* kZagrWiele =
      "PIT36_DochodyOsiagnieteZaGranica.PIT36_ZagranicaDochodSPMetProgres.PIT36_ZagranicaSPBezAutors50ProcMetProgres."
      "PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres.PIT36_ZagranicaKosztySPIloscSPMetProgres.ZWieluSP";
  static constexpr const char* kZagrDojazd =
      "PIT36_DochodyOsiagnieteZaGranica.PIT36_ZagranicaDochodSPMetProgres.PIT36_ZagranicaSPBezAutors50ProcMetProgres."
      "PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres.PIT36_ZagranicaKosztySPInfoDojazdMetProgres.ZDojazdem";

  // --- one return ---------------------------------------------------------------------------

  void Zeznanie(TFormularzKogoData* r, bool pPIT28) {
    // Runs the rules for one return. The order matters: KtoDolacza and DoJakiegoZeznania write the
    // choices that PITDDoWlasnego, DaneMalzonka and the housing deductions then read, so moving
    // those forward would make them work from the previous choices.
    const Nazwy& n = pPIT28 ? kNazwy28 : kNazwySkala;
    if (pPIT28) {
      LicznikiPIT28(r);
    } else if (obliczenia) {
      UstawLicznik(Pole(r, n.iloscPITD), MaZalacznik(r, Klasa::PITD));
      UstawLicznik(Pole(r, "PIT36PIT37_IloscPIT2K"), MaZalacznik(r, Klasa::PIT2K));
    }
    KtoDolacza(r, n);
    DoJakiegoZeznania(r, n, pPIT28);
    PITDDoWlasnego(r, n, pPIT28);
    DaneMalzonka(r, n, pPIT28);
    if (pPIT28) {
      MieszkaniowePIT28(r);
    } else {
      MieszkaniowePITSkala(r);
    }
  }

  void LicznikiPIT28(TFormularzKogoData* r) {
    TPoleFormularza* iloscPITD = Pole(r, "PIT28_IloscPITD");
    TPoleFormularza* ilosc2K = Pole(r, "PIT28_IloscPIT2K");
    if (obliczenia) UstawLicznik(iloscPITD, MaZalacznik(r, Klasa::PITD));
    // The rest of the method concerns the PIT-2K count alone and has nothing to do without its
    // box.
    if (!ilosc2K) return;
    if (MaZalacznik(r, Klasa::PIT2K)) {
      // A number just typed stays; the field reports a number other than 1.
      if (obliczenia && !ilosc2K->ShortLock()) ilosc2K->SetAsVariant(1);
    } else if (!ilosc2K->Empty() && ilosc2K->AsVariant().toInt() > 0) {
      // Emptied in the value pass; a number the user holds stays and the
      // field reports that no PIT-2K is attached.
      if (obliczenia) ilosc2K->SetEmpty(true);
    } else if (!obliczenia && iloscPITD && !iloscPITD->Empty() && !Pusta(r, "PIT28_UlgaOdsetkowa")) {
      // Reached when no PIT-2K is attached and its count is empty or not above 0. The reminder
      // needs both a filled PIT/D count and an entered interest relief.
      Dodaj(ilosc2K, errInfo,
                      Tekst("Jeśli odliczenie wydatków na spłatę odsetek od kredytu (pożyczki) wystąpiło pierwszy "
                            "raz, to do zeznania należy dołączyć informację PIT-2K i w poz. %s należy wpisać 1."),
                      {ilosc2K->NumerPola()});
    }
  }

  void PITDDoWlasnego(TFormularzKogoData* r, const Nazwy& n, bool pPIT28) {
    // Looks for a contradiction: the return says that the person attaches the PIT/D to this very
    // kind of return, yet it holds none.
    if (obliczenia || !wszystkie || MaZalacznik(r, Klasa::PITD)) return;
    TPoleFormularza* iloscPITD = Pole(r, n.iloscPITD);
    if (!iloscPITD || !Zaznaczone(r, n.dolaczaPodatnik)) return;
    QString symbol;
    if (pPIT28) {
      // Another target means that the PIT/D sits on a different return of the person, which is no
      // contradiction.
      if (!Zaznaczone(r, n.kod28)) return;
      Dodaj(iloscPITD, errMid,
                        Tekst("Jeżeli podatnik dołącza do swojego PIT-28 załącznik PIT/D, to w poz. %s wpisuje \"1\" "
                              "i nie zaznacza przełączników w poz. %s i %s - załącz PIT/D i usuń zaznaczenia."),
                        {iloscPITD->NumerPola(), Numer(Wezel(r, n.zalacznikDolacza)), Numer(Wezel(r, n.kod))});
      return;
    }
    // The type of the return and the selected target have to agree. A PIT-37 pointing at PIT-37
    // gets the message, a PIT-37 pointing at PIT-36 does not.
    if (Zaznaczone(r, kJestemPIT37) && Zaznaczone(r, n.kod37)) {
      symbol = QStringLiteral("PIT-37");
    } else if (Zaznaczone(r, kJestemPIT36) && Zaznaczone(r, n.kod36)) {
      symbol = QStringLiteral("PIT-36");
    } else {
      return;
    }
    Dodaj(iloscPITD, errMid,
                      Tekst("Jeżeli podatnik dołącza do swojego %s załącznik PIT/D, to w poz. %s wpisuje \"1\" i "
                            "nie zaznacza przełączników w poz. %s i %s - załącz PIT/D i usuń zaznaczenia."),
                      {symbol, iloscPITD->NumerPola(), Numer(Wezel(r, n.zalacznikDolacza)), Numer(Wezel(r, n.kod))});
  }

  // --- where the PIT/D is -------------------------------------------------------------------

  void Komunikat(TPoleFormularza* p, const char* pTekst) {
    // The text must contain a single %s, which receives the number of the box. Calls from the
    // value pass do nothing.
    if (!obliczenia && wszystkie && p) Dodaj(p, errLow, Tekst(pTekst), {p->NumerPola()});
  }

  static constexpr const char* kN1 =
      "Poz. %s wypełniają podatnicy, którzy załącznik PIT/D dołączyli do innego niż składane zeznanie.";

  // Who attaches the PIT/D: the person or the spouse.
  void KtoDolacza(TFormularzKogoData* r, const Nazwy& n) {
    // Three cases: no PIT/D in the set releases the choice, a PIT/D on this return releases it and
    // reports a remaining selection, and a PIT/D on another return decides the selection by the
    // persons named on it.
    TPFEnum* box = Wybor(r, n.zalacznikDolacza);
    if (!box) return;
    if (!JakikolwiekPITD()) {
      if (obliczenia) Zwolnij(box);
      return;
    }
    const bool podatnik = Zaznaczone(r, n.dolaczaPodatnik);
    const bool malzonek = Zaznaczone(r, n.dolaczaMalzonek);
    if (MaZalacznik(r, Klasa::PITD)) {
      // The value pass releases the choice, and Zwolnij leaves the user's own entries alone, so a
      // selection seen here in the check pass is one that the release did not remove.
      if (podatnik || malzonek) Komunikat(box, kN1);
      if (obliczenia) Zwolnij(box);
      return;
    }
    const TKogoDane p = r->KogoDane();
    // Column 1 of the PIT/D stands for the person who attaches it. If column 1 names kdPod and
    // column 2 names kdMal, a return of kdPod gets the option Podatnik and a return of kdMal the
    // option Malzonek. A person in neither column leaves the choice as it is.
    if (OsobaPITD(1) == p) {
      if (obliczenia) Wybierz(box, Opcja(r, n.dolaczaPodatnik));
      // Read again instead of using the flag from above, because the selection may just have been
      // written.
      if (Zaznaczone(r, n.dolaczaMalzonek)) {
        Komunikat(box,
                  "W poz. %s zaznaczono kwadrat nr 2 a z wprowadzonych danych wynika, że załącznik PIT/D dołącza do "
                  "swojego zeznania podatnik.");
      }
    } else if (OsobaPITD(2) == p) {
      if (obliczenia) Wybierz(box, Opcja(r, n.dolaczaMalzonek));
      if (Zaznaczone(r, n.dolaczaPodatnik)) {
        Komunikat(box,
                  "W poz. %s zaznaczono kwadrat nr 1 a z wprowadzonych danych wynika, że załącznik PIT/D dołącza do "
                  "swojego zeznania małżonek.");
      }
    }
  }

  // To which kind of return the PIT/D is attached.
  void DoJakiegoZeznania(TFormularzKogoData* r, const Nazwy& n, bool pPIT28) {
    // Follows the same three cases as KtoDolacza, but the last one is decided by the kind of the
    // return that holds the first PIT/D.
    TPFEnum* box = Wybor(r, n.kod);
    if (!box) return;
    if (!JakikolwiekPITD()) {
      if (obliczenia) Zwolnij(box);
      return;
    }
    const bool z28 = Zaznaczone(r, n.kod28);
    const bool z36 = Zaznaczone(r, n.kod36);
    const bool z37 = Zaznaczone(r, n.kod37);
    if (MaZalacznik(r, Klasa::PITD)) {
      if (z28 || z36 || z37) Komunikat(box, kN1);
      if (obliczenia) Zwolnij(box);
      return;
    }
    const char* cel = nullptr;
    const char* komunikat = nullptr;
    bool inne = false;
    bool zaznaczony = false;
    // Each branch fills the option to select, whether it is already selected, whether one of the
    // other two is, and the message for that conflict.
    if (zwrotPierwszegoPITD.rodzaj == Rodzaj::PIT28) {
      cel = n.kod28;
      zaznaczony = z28;
      inne = z36 || z37;
      komunikat = "W poz. %s zaznaczono inny kwadrat niż nr 1 a z wprowadzonych danych wynika, że załącznik PIT/D "
                  "dołączono do zeznania PIT-28.";
    } else if (zwrotPierwszegoPITD.rodzaj == Rodzaj::PITSkala && Zaznaczone(zwrotPierwszegoPITD.f, kJestemPIT36)) {
      cel = n.kod36;
      zaznaczony = z36;
      inne = z28 || z37;
      komunikat = "W poz. %s zaznaczono inny kwadrat niż nr 2 a z wprowadzonych danych wynika, że załącznik PIT/D "
                  "dołączono do zeznania PIT-36.";
    } else if (zwrotPierwszegoPITD.rodzaj == Rodzaj::PITSkala && Zaznaczone(zwrotPierwszegoPITD.f, kJestemPIT37)) {
      cel = n.kod37;
      zaznaczony = z37;
      inne = z28 || z36;
      komunikat = "W poz. %s zaznaczono inny kwadrat niż nr 3 a z wprowadzonych danych wynika, że załącznik PIT/D "
                  "dołączono do zeznania PIT-37.";
    }
    // Stays null when the PIT/D is on a tax-scale return with neither type selected; the choice is
    // then left alone.
    if (!cel) return;
    // A tax-scale return leaves an already selected target alone.
    if (!pPIT28 && zaznaczony) return;
    if (obliczenia) Wybierz(box, Opcja(r, cel));
    // Uses the flags read before the write. With the PIT/D on a PIT-36 and option PIT-37 held by
    // the user, the write cannot take hold, and the check pass then finds z37 and reports it.
    if (inne) Komunikat(box, komunikat);
  }

  // The spouse's identifier, name and office when the spouse attaches the
  // PIT/D. Value pass only: no messages here.
  void DaneMalzonka(TFormularzKogoData* r, const Nazwy& n, bool pPIT28) {
    if (!obliczenia) return;
    TPoleFormularza* numer = Pole(r, n.numerID);
    TPoleFormularza* nazwisko = Pole(r, n.imieNazwisko);
    TPoleFormularza* us = Pole(r, n.us);
    // The three boxes are filled as a group, so a return lacking one of them is passed over.
    if (!numer || !nazwisko || !us) return;
    // The data belong on the return only while the spouse is marked as attaching the PIT/D and
    // this return has none of its own.
    if (MaZalacznik(r, Klasa::PITD) || !Zaznaczone(r, n.dolaczaMalzonek)) {
      if (pPIT28) {
        Zwolnij(numer);
      } else if (numer->LastUpdateBy() != lubExternal) {
        // On a tax-scale return the identifier is emptied even if it is not a result field, unless
        // its last update was external. That is why Zwolnij, which stops at such a field, is not
        // used here.
        numer->SetEmpty(true);
        numer->SetIsResultField(false);
      }
      Zwolnij(nazwisko);
      Zwolnij(us);
      return;
    }
    // The spouse is marked, but there is no PIT/D to read from, so the data are sought among the
    // registered fields of the set.
    if (!JakikolwiekPITD()) {
      DaneMalzonkaZPolPodobnych(r, numer, nazwisko, pPIT28);
      return;
    }
    TFormNode* kolumna = Kolumna(pierwszyPITD, "PITD_DaneIdentyfikacyjne", 1);
    if (auto* id = Pole(kolumna, "NrIdent.NumerIdentyfikacyjnyOsobyFizycznej")) numer->SetAsVariant(id->AsVariant());
    // Surname first, then the first name. The trim removes the joining space when one part is
    // missing, so a surname alone has no trailing blank and two missing parts give an empty text.
    const QString nazwa =
        QString(TekstPola(Wezel(kolumna, "Nazwisko")) + QLatin1Char(' ') + TekstPola(Wezel(kolumna, "PierwszeImie")))
            .trimmed();
    if (nazwa.isEmpty()) {
      nazwisko->SetEmpty(true);
    } else {
      nazwisko->SetAsVariant(nazwa);
    }
    // The office is not taken from the PIT/D but from a return of the person in its first column,
    // of the kind selected as the target.
    const TKogoDane q = OsobaPITD(1);
    TFormularzKogoData* zrodlo = nullptr;
    if (Zaznaczone(r, n.kod28)) {
      zrodlo = Pierwszy(q, Rodzaj::PIT28);
    } else if (Zaznaczone(r, n.kod36) || Zaznaczone(r, n.kod37)) {
      zrodlo = Pierwszy(q, Rodzaj::PITSkala);
    }
    // Without a selected target or a matching return the source is null, Pole answers nullptr, and
    // the office box keeps its content.
    if (auto* urzad = Pole(zrodlo, "UrzadSkarbowy")) us->SetAsVariant(urzad->AsVariant());
  }

  // The first registered text of the key with a person other than pKogo and
  // a value that is not blank.
  QString PodobnePole(const QString& pKlucz, TKogoDane pKogo, bool& pJest) {
    // Goes through the fields in the order GetSychroObjects gives them and stops at the first
    // usable one. pJest is set on both ways out, so the caller need not rely on its earlier value.
    std::vector<TFormNode*> pola;
    set->GlobalSettings()->GetSychroObjects(pKlucz, pola);
    for (TFormNode* n : pola) {
      auto* t = dynamic_cast<TPFTekst*>(n);
      // Skips the person's own fields, since the data of the other person are wanted.
      if (!t || t->KogoDane() == pKogo || t->Empty()) continue;
      const QString v = t->GetValue();
      if (v.trimmed().isEmpty()) continue;
      pJest = true;
      return v;
    }
    pJest = false;
    return QString();
  }

  void DaneMalzonkaZPolPodobnych(TFormularzKogoData* r, TPoleFormularza* numer, TPoleFormularza* nazwisko,
                                 bool pPIT28) {
    const TKogoDane p = r->KogoDane();
    bool jestId = false;
    bool jestImie = false;
    bool jestNazwisko = false;
    // The identifier, first name and surname are searched for separately, so one can be found
    // while another is missing.
    const QString id = PodobnePole(TypKluczaNumerIdentyfikacyjny(), p, jestId);
    const QString imie = PodobnePole(TypKluczaPierwszeImie(), p, jestImie);
    const QString nazw = PodobnePole(TypKluczaNazwisko(), p, jestNazwisko);
    // The kinds differ when nothing is found: a PIT-28 releases the box, a tax-scale return leaves
    // it unchanged. The same holds for the name below.
    if (jestId) {
      numer->SetAsVariant(id);
    } else if (pPIT28) {
      Zwolnij(numer);
    }
    const QString nazwa = QString(nazw + QLatin1Char(' ') + imie).trimmed();
    if (pPIT28) {
      if (!jestImie && !jestNazwisko) {
        Zwolnij(nazwisko);
      } else if (nazwa.isEmpty()) {
        nazwisko->SetEmpty(true);
      } else {
        nazwisko->SetAsVariant(nazwa);
      }
    } else if (!QString(nazw + imie).trimmed().isEmpty()) {
      nazwisko->SetAsVariant(nazwa);
    }
  }

  // --- the housing deductions -----------------------------------------------------------------

  // Kind k of the PIT/D: the single amount and the per-person amount, for
  // the PIT-28 or the tax-scale return.
  static const char* Pojedyncza(int k, bool pPIT28) {
    // Valid for k from 1 to 3, mapped to indexes 0 to 2. The order interest, acquired rights,
    // deduction from tax has to match Osobowa and the target tables of both housing methods, which
    // use the same k.
    static const std::array<const char*, 3> p28{"PITD_OdliczOdDoch_Odsetki_PIT28", "PITD_OdliczOdDoch_PrawaNabyte_PIT28",
                                                "PITD_OdliczOdPod_PIT28"};
    static const std::array<const char*, 3> p36{"PITD_OdliczOdDoch_Odsetki_PIT36PIT37",
                                                "PITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37", "PITD_OdliczOdPod_PIT36PIT37"};
    return (pPIT28 ? p28 : p36)[k - 1];
  }
  static const char* Osobowa(int k, bool pPIT28) {
    static const std::array<const char*, 3> p28{"PITD_KwotaOdliczOdDoch_Odsetki_PIT28",
                                                "PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28", "PITD_KwotaOdliczOdPod_PIT28"};
    static const std::array<const char*, 3> p36{"PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37",
                                                "PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37",
                                                "PITD_KwotaOdliczOdPod_PIT36PIT37"};
    return (pPIT28 ? p28 : p36)[k - 1];
  }
  // The PIT/D's per-person box of kind k in the column of person pKogo.
  TPoleFormularza* PoleOsoby(TFormNode* d, int k, bool pPIT28, TKogoDane pKogo) {
    // kdPod selects column 1 and any other person column 2.
    return Pole(Kolumna(d, "PITD_DaneMalzonkow", pKogo == kdPod ? 1 : 2), Osobowa(k, pPIT28));
  }
  // One filled per-person box is enough to call the amount of kind k split; the callers then read
  // a person's column instead of the single amount.
  bool Podzielone(TFormNode* d, int k, bool pPIT28) {
    for (TKogoDane o : {kdPod, kdMal}) {
      TPoleFormularza* p = PoleOsoby(d, k, pPIT28, o);
      if (p && !p->Empty()) return true;
    }
    return false;
  }

  void MieszkaniowePIT28(TFormularzKogoData* r) {
    static const std::array<const char*, 3> cele{"PIT28_UlgaOdsetkowa", "PIT28_OdliczeniaMieszkanioweOdPrzychodu",
                                                 "PIT28_OdliczeniaMieszkanioweOdRyczaltu"};
    const bool a = JakikolwiekPITD();
    // Empties what an earlier run filled before choosing the source, so a kind that is no longer
    // carried does not keep its old amount. With a PIT/D in the set the boxes remain result
    // fields, without one they return to the user.
    if (obliczenia) {
      for (const char* c : cele) {
        TPoleFormularza* p = Pole(r, c);
        if (p && p->IsResultField()) {
          p->SetEmpty(true);
          p->SetIsResultField(a);
        }
      }
    }
    if (!a) return;
    const TKogoDane ja = r->KogoDane();
    const TKogoDane inny = TZestawFormularzy::Malzonek(ja);
    TFormNode* d = nullptr;
    bool malzonka = false;
    // An attached PIT/D of the return's own comes before what the choices say. Otherwise the
    // person's tax-scale return or a return of the spouse is taken, as the two choices direct; an
    // incomplete selection leaves d null and nothing is carried.
    if (TFormNode* wlasny = PierwszyPITD(r)) {
      d = wlasny;
    } else if (Zaznaczone(r, "PIT28_ZalacznikPITDDolacza.Podatnik")) {
      if (Zaznaczone(r, "PIT28_KodFormularzaDlaPITD.PIT37") || Zaznaczone(r, "PIT28_KodFormularzaDlaPITD.PIT36")) {
        d = PierwszyPITD(Pierwszy(ja, Rodzaj::PITSkala));
      }
    } else if (Zaznaczone(r, "PIT28_ZalacznikPITDDolacza.Malzonek")) {
      TFormularzKogoData* z = nullptr;
      if (Zaznaczone(r, "PIT28_KodFormularzaDlaPITD.PIT28")) {
        z = ZPITD(inny, Rodzaj::PIT28);
      } else if (Zaznaczone(r, "PIT28_KodFormularzaDlaPITD.PIT37") || Zaznaczone(r, "PIT28_KodFormularzaDlaPITD.PIT36")) {
        z = ZPITD(inny, Rodzaj::PITSkala);
      }
      d = PierwszyPITD(z);
      malzonka = true;
    }
    if (!d) return;
    for (int k = 1; k <= 3; ++k) {
      const bool podzielone = Podzielone(d, k, true);
      // The spouse's PIT/D gives this person something only when the amount is split, because an
      // undivided amount does not say which part is this person's.
      if (malzonka && !podzielone) continue;
      // Columns 300 and 200 give 300 to a return that reads its own person's PIT/D and 200 to one
      // that reads the spouse's. With both columns empty, the own case takes the single amount.
      TPoleFormularza* zrodlo = podzielone ? PoleOsoby(d, k, true, malzonka ? kdMal : kdPod) : Pole(d, Pojedyncza(k, true));
      TPoleFormularza* cel = Pole(r, cele[k - 1]);
      if (!zrodlo || !cel) continue;
      if (k == 1) {
        TPFKwotowe* przychod = PoleKwoty(r, "PIT28_PrzychodPoOdliczeniach");
        const KwotaPola z = Kwota(dynamic_cast<TPFKwotowe*>(zrodlo));
        // Interest may not exceed the revenue left after deductions: 900 against 700 is written as
        // 700 in the value pass and explained in the check pass. An empty source skips the test
        // and is copied below.
        if (z && *z > Tq2017::Wartosc(Kwota(przychod))) {
          if (obliczenia) {
            Tq2017::UstawKwote(dynamic_cast<TPFKwotowe*>(cel), Tq2017::Wartosc(Kwota(przychod)));
          } else {
            Dodaj(cel, errInfo, Tekst("Skorygowano kwotę w poz. %s do wysokości kwoty z poz. %s."),
                        {cel->NumerPola(), Numer(przychod)});
          }
          // Without this jump the copy at the end of the loop would replace the cut amount with
          // the full one.
          continue;
        }
      }
      if (obliczenia) cel->SetAsVariant(zrodlo->AsVariant());
    }
  }

  // Works in three stages: choose the PIT/D and the rule, collect the three amounts, then cut the
  // interest. Both passes compute the same, so the check pass knows whether the value pass had to
  // cut.
  void MieszkaniowePITSkala(TFormularzKogoData* r) {
    static const std::array<const char*, 3> cele{"OdliczeniaOdDochodu.PIT36PIT37_OdsetkiOdKredytu",
                                                 "OdliczeniaOdDochodu.PIT36PIT37_OdliczeniaMieszkanioweOdDochodu",
                                                 "OdliczeniaOdPodatku.PIT36PIT37_OdliczeniaMieszkanioweOdPodatku"};
    const bool a = JakikolwiekPITD();
    const TKogoDane ja = r->KogoDane();
    const TKogoDane inny = TZestawFormularzy::Malzonek(ja);

    // The PIT/D to take each kind from and the rule: 1 own (joint -> the
    // single amount), 2 the taxpayer column when split, 3 the spouse column
    // only when split.
    TFormNode* d = nullptr;
    int zasada = 0;
    if (a) {
      const bool kod28 = Zaznaczone(r, "PIT36PIT37_KodFormularzaDlaPITD.PIT28");
      if (TFormNode* wlasny = PierwszyPITD(r)) {
        d = wlasny;
        zasada = 1;
      } else if (Zaznaczone(r, "PIT36PIT37_ZalacznikPITDDolacza.Podatnik")) {
        // A tax-scale return marked with Podatnik but without its own PIT/D takes the amounts from
        // the person's PIT-28, and only when that is the selected target.
        if (kod28) {
          d = PierwszyPITD(ZPITD(ja, Rodzaj::PIT28));
          zasada = 2;
        }
      } else if (Zaznaczone(r, "PIT36PIT37_ZalacznikPITDDolacza.Malzonek")) {
        const bool kodSkala = Zaznaczone(r, "PIT36PIT37_KodFormularzaDlaPITD.PIT36") ||
                              Zaznaczone(r, "PIT36PIT37_KodFormularzaDlaPITD.PIT37");
        const bool razem = set->_RodzajRozliczenia() == rroMalzonkowRazem;
        // The order of the branches decides. A PIT/D on the spouse's PIT-28 is read by the spouse
        // column in separate settlement, but as if it were this return's own in joint settlement,
        // where the couple's amount is wanted.
        if (kod28 && ZPITD(inny, Rodzaj::PIT28) && !razem) {
          d = PierwszyPITD(ZPITD(inny, Rodzaj::PIT28));
          zasada = 3;
        } else if (kodSkala && ZPITD(inny, Rodzaj::PITSkala)) {
          d = PierwszyPITD(ZPITD(inny, Rodzaj::PITSkala));
          zasada = 3;
        } else if (kod28 && ZPITD(inny, Rodzaj::PIT28) && razem) {
          d = PierwszyPITD(ZPITD(inny, Rodzaj::PIT28));
          zasada = 1;
        }
      }
    }

    std::array<KwotaPola, 3> wartosc;
    std::array<bool, 3> pisz{false, false, false};
    // Applies to rule 1 alone and covers taxation with a living spouse as well as with a deceased
    // one.
    const bool wspolnie = d && zasada == 1 &&
                          (Zaznaczone(r, "PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZyjacym") ||
                           Zaznaczone(r, "PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZmarlym"));
    for (int k = 1; d && k <= 3; ++k) {
      const bool podzielone = Podzielone(d, k, false);
      TPoleFormularza* zrodlo = nullptr;
      if (zasada == 1) {
        // With a single amount of 500 and columns of 300 and 200, a joint return takes 500 and an
        // individual one 300. If neither column is filled, both take the single amount.
        zrodlo = (wspolnie || !podzielone) ? Pole(d, Pojedyncza(k, false)) : PoleOsoby(d, k, false, kdPod);
      } else if (zasada == 2) {
        zrodlo = podzielone ? PoleOsoby(d, k, false, kdPod) : Pole(d, Pojedyncza(k, false));
      } else if (zasada == 3 && podzielone) {
        zrodlo = PoleOsoby(d, k, false, kdMal);
      }
      if (!zrodlo) continue;
      wartosc[k - 1] = Kwota(dynamic_cast<TPFKwotowe*>(zrodlo));
      // Set even when the source box is empty, so that the emptiness is carried over too. A kind
      // left at false has no source, and its target is treated separately below.
      pisz[k - 1] = true;
    }

    // The interest relief is cut to the income it may reduce.
    bool przekracza = false;
    bool pit37 = false;
    // Declared outside the block because the message at the end prints their box numbers. They are
    // filled before przekracza can become true.
    TPFKwotowe* dpo[2] = {nullptr, nullptr};
    TPFKwotowe* o[2] = {nullptr, nullptr};
    TPFKwotowe* rd[2] = {nullptr, nullptr};
    if (pisz[0] && wartosc[0]) {
      for (int k = 0; k < 2; ++k) {
        dpo[k] = PoleKolumny(r, "OdliczeniaOdDochoduStratMalzonkow", k + 1, "PIT36PIT37_DochodPoOdliczeniach");
        o[k] = PoleKolumny(r, "OdliczeniaOdDochoduMalzonkow", k + 1, "PIT36PIT37_OdliczeniaOdDochodu");
      }
      // Both persons' columns count together: incomes of 1000 and 400 less deductions of 100 and
      // 50 give a bound of 1250.
      const Currency granica = Tq2017::Wartosc(Kwota(dpo[0])) + Tq2017::Wartosc(Kwota(dpo[1])) -
                               Tq2017::Wartosc(Kwota(o[0])) - Tq2017::Wartosc(Kwota(o[1]));
      if (*wartosc[0] > granica) {
        przekracza = true;
        pit37 = Zaznaczone(r, kJestemPIT37);
        Currency ciecie = granica;
        if (!pit37) {
          for (int k = 0; k < 2; ++k) {
            rd[k] = PoleKolumny(r, "OdliczeniaOdDochoduMalzonkow", k + 1, "PIT36_OdliczZTytKosztKwalifikWRokuPodatk");
            // A return that is not a PIT-37 also gives way to these deductions. With the bound of
            // 1250, a relief of 1500 and deductions of 200 and 30, the relief becomes 1020; on a
            // PIT-37 it becomes 1250.
            ciecie = ciecie - Tq2017::Wartosc(Kwota(rd[k]));
          }
        }
        wartosc[0] = ciecie;
      }
    }

    if (obliczenia) {
      for (int k = 0; k < 3; ++k) {
        TPoleFormularza* cel = Pole(r, cele[k]);
        if (!cel) continue;
        if (pisz[k]) {
          Tq2017::UstawKwote(dynamic_cast<TPFKwotowe*>(cel), wartosc[k]);
        } else if (cel->LastUpdateBy() != lubExternal) {
          // With no source for this kind an old amount is removed, unless the last update of the
          // box was external.
          cel->SetEmpty(true);
        }
        // Done after the write or the emptying, for each target box that exists: a result field
        // while the set holds a PIT/D, the user's otherwise.
        cel->SetIsResultField(a);
      }
    } else if (przekracza) {
      TPoleFormularza* cel = Pole(r, cele[0]);
      if (!cel) return;
      if (pit37) {
        // Five box numbers for five placeholders; the other message has seven, as it also names
        // the two boxes subtracted for a PIT-36.
        Dodaj(cel, errInfo,
                    Tekst("Skorygowano kwotę w poz. %s do wysokości sumy kwot z poz. %s i %s pomniejszonej o kwoty z "
                          "poz. %s i %s."),
                    {cel->NumerPola(), Numer(dpo[0]), Numer(dpo[1]), Numer(o[0]), Numer(o[1])});
      } else {
        Dodaj(cel, errInfo,
                    Tekst("Skorygowano kwotę w poz. %s do wysokości sumy kwot z poz. %s i %s pomniejszonej o kwoty z "
                          "poz. %s, %s, %s i %s."),
                    {cel->NumerPola(), Numer(dpo[0]), Numer(dpo[1]), Numer(o[0]), Numer(o[1]), Numer(rd[0]),
                     Numer(rd[1])});
      }
    }
  }
};

}  // namespace

// Either runs the rules or, in a repeated check pass, hands out the messages of the last run
// again.
void TMiniGenerator::DoCalculate() {
  TZestawFormularzyPart::DoCalculate();
  auto* set = GetContextClass<TZestawFormularzy>();
  if (!set) return;
  TPamiec& p = *FPamiec;
  if (GlobalSettings()->Calculation()) {
    // Values may change in this pass, so messages computed before it must not be repeated. The
    // list is cleared together with the flag because it holds plain pointers to nodes.
    p.komunikatyWazne = false;
    p.komunikaty.clear();
  } else if (p.komunikatyWazne && !ToCalculate()) {
    // Copies are handed out because the node takes over what it is given, and the list has to
    // serve further repeats.
    for (const auto& [cel, e] : p.komunikaty) cel->AddErr(e->Duplicate());
    return;
  } else {
    // Dodaj appends to the list, so leftovers of an earlier run would be repeated next to the new
    // messages.
    p.komunikaty.clear();
  }
  Generator(set, p).Wykonaj();
  // Set after the run, when the list is complete; a run in the value pass collects no messages and
  // leaves it false.
  if (!GlobalSettings()->Calculation()) p.komunikatyWazne = true;
}
