/*
 * Builds small forms that a TZestawFormularzy can hold, so its rules run without the full returns.
 * There are two layers: taxyear_test has a return with an amount and annex lists, and
 * taxyear_test::osoby derives from those forms and adds named boxes for the per-person rules.
 * Classes with children fill their pointers in InitializeChilds, after the base has done so, and
 * until then the pointers are null. A test adds a form to the set, in the osoby layer with Dodaj,
 * writes to its boxes, calls Drain and reads totals or messages.
 */
#pragma once

// Small stand-ins of the returns, annexes and information forms for the
// tests of the set of forms: just the class names, the annex lists and the
// joint-taxation answer the set reads, and one amount box to carry data;
// a node's messages with their weights. The checked set and the drain of the
// passes are the tax-year test kit's.

#include "engine/TEnumItem.h"
#include "engine/TError.h"
#include "engine/TErrors.h"
#include "engine/TKwota2.h"
#include "engine/TPFData.h"
#include "engine/TPFEnum.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFTekst.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_UPITClassesNew.h"
#include "taxyear/Tq2017_USynchronizacja.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "testing/NodeTesting.h"
#include "testing/taxyear/TaxyearTesting.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace taxyear_test {

// The four annex classes have no boxes of their own; the type alone sets them apart and selects
// the list they live in. The osoby namespace declares a fuller TPITO under the same name.
class TPITO : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;
};
class TPITD : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;
};
class TPIT2K : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;
};
class TPITB : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;
};

// A person-bound annex list of annexes of kind A.
template <class A>
class TTestAnnexList : public TFormulDataListKogoData {
 public:
  using TFormulDataListKogoData::TFormulDataListKogoData;
  // Lets code that knows only the base list add an annex of the right kind. Declaring it hides the
  // base's AddItem that takes an item, so the using line below brings that overload back.
  TFormNode* AddItem() override { return Add(); }
  using TFormulDataList::AddItem;
  // The annex gets the list as its parent and the list's person. It is invalidated after joining
  // the list, when a box that depends on its position, such as TPITO_NrZalacznika, can find it.
  A* Add() {
    A* item = TFormNode::CreateObj<A>(this, GetKogoDane(), QString(), true);
    TFormulDataList::AddItem(item);
    item->InvalidateBranch();
    return item;
  }
};

// A form with one amount box and the three annex lists the set reads.
class TTestReturn : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  TKwota2* Kwota = nullptr;
  TTestAnnexList<TPITO>* PITyO = nullptr;
  TTestAnnexList<TPITD>* PITyD = nullptr;
  TTestAnnexList<TPIT2K>* PITy2K = nullptr;
  // Created like the other lists but not handed out by AnnexList, so tests reach it through this
  // member.
  TTestAnnexList<TPITB>* PITyB = nullptr;
  // A plain flag and not a node: setting it starts no calculation by itself, so set it before the
  // pass that should see it.
  bool joint = false;

  // The class name has to match exactly; for another name the result is nullptr, meaning that the
  // return has no such list.
  TFormulDataList* AnnexList(const QString& pAnnexClass) override {
    if (pAnnexClass == QLatin1String("TPITO")) return PITyO;
    if (pAnnexClass == QLatin1String("TPITD")) return PITyD;
    if (pAnnexClass == QLatin1String("TPIT2K")) return PITy2K;
    return nullptr;
  }
  bool WypelnianiePolMalzonkaDozwolone() override { return joint; }

 protected:
  // The base's children come first. The lists take the return's person from KogoDane(), and Add
  // passes it on to the annexes, so a spouse's return gets the spouse's annexes.
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    Kwota = TFormNode::CreateObj<TKwota2>(this, QString(), true);
    PITyO = TFormNode::CreateObj<TTestAnnexList<TPITO>>(this, KogoDane(), false, QString(), true);
    PITyD = TFormNode::CreateObj<TTestAnnexList<TPITD>>(this, KogoDane(), false, QString(), true);
    PITy2K = TFormNode::CreateObj<TTestAnnexList<TPIT2K>>(this, KogoDane(), false, QString(), true);
    PITyB = TFormNode::CreateObj<TTestAnnexList<TPITB>>(this, KogoDane(), false, QString(), true);
  }
};

// The expansion already ends in a semicolon, so the uses below have none. The inherited
// constructors are all a form needs to be created.
#define TAXYEAR_TEST_FORM(Name)                  \
  class Name : public TTestReturn {              \
   public:                                       \
    using TTestReturn::TTestReturn;              \
  };

// Each name becomes a type of its own with the same content, so forms can be told apart by class
// while sharing TTestReturn.
TAXYEAR_TEST_FORM(TPIT28)
TAXYEAR_TEST_FORM(TPIT36L)
TAXYEAR_TEST_FORM(TPIT38)
TAXYEAR_TEST_FORM(TPIT39)
TAXYEAR_TEST_FORM(TPIT16A)
TAXYEAR_TEST_FORM(TPIT19A)
TAXYEAR_TEST_FORM(TPITCFC)
TAXYEAR_TEST_FORM(TZAP3)
TAXYEAR_TEST_FORM(TPIT40A11A)
TAXYEAR_TEST_FORM(TPIT8C)
TAXYEAR_TEST_FORM(TPITR)
TAXYEAR_TEST_FORM(TPITOP)

#undef TAXYEAR_TEST_FORM

// PIT-11 with the activity and cost-kind choices of its sections DzialOs and
// CzynSpol.
class TPIT11 : public TTestReturn, public IPIT11RodzajKosztow {
 public:
  using TTestReturn::TTestReturn;
  // The two sections have separate choices, although both cost kinds use the same class.
  TRodzajDzialWykOs* RodzajDzialWykOs = nullptr;
  TRodzajKosztFakt20Procent* RodzajStosKosztDzialOsKraj = nullptr;
  TRodzajCzynnSpol* RodzajCzynnSpol = nullptr;
  TRodzajKosztFakt20Procent* RodzajStosKosztCzynnSpolKraj = nullptr;

  // The interface is answered with the child pointers, which are null until InitializeChilds has
  // run.
  TRodzajDzialWykOs* DzialOs_RodzajDzialWykOs() override { return RodzajDzialWykOs; }
  TRodzajKosztFakt20Procent* DzialOs_RodzajStosKosztDzialOsKraj() override { return RodzajStosKosztDzialOsKraj; }
  TRodzajCzynnSpol* CzynSpol_RodzajCzynnSpol() override { return RodzajCzynnSpol; }
  TRodzajKosztFakt20Procent* CzynSpol_RodzajStosKosztCzynnSpolKraj() override { return RodzajStosKosztCzynnSpolKraj; }

 protected:
  void InitializeChilds() override {
    TTestReturn::InitializeChilds();
    RodzajDzialWykOs = TFormNode::CreateObj<TRodzajDzialWykOs>(this, QString(), true);
    RodzajStosKosztDzialOsKraj = TFormNode::CreateObj<TRodzajKosztFakt20Procent>(this, QString(), true);
    RodzajCzynnSpol = TFormNode::CreateObj<TRodzajCzynnSpol>(this, QString(), true);
    RodzajStosKosztCzynnSpolKraj = TFormNode::CreateObj<TRodzajKosztFakt20Procent>(this, QString(), true);
  }
};

// The taxation-method choice of the tax-scale return.
class TPIT36PIT37_SposOpodatkowania : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TEnumItem* OpodatkowIndywidualne = nullptr;
  TEnumItem* OpodatkowWspolnieZMalzonkiemZyjacym = nullptr;
  TEnumItem* OpodatkowWspolnieZMalzonkiemZmarlym = nullptr;
  TEnumItem* OpodatkowJakoOsSamotnieWychowDzieci = nullptr;

 protected:
  void InitializeChilds() override {
    TPFEnum::InitializeChilds();
    // The order of the AddEnum calls is the order of the options; inserting one in the middle
    // would shift those after it.
    OpodatkowIndywidualne = AddEnum();
    OpodatkowWspolnieZMalzonkiemZyjacym = AddEnum();
    OpodatkowWspolnieZMalzonkiemZmarlym = AddEnum();
    OpodatkowJakoOsSamotnieWychowDzieci = AddEnum();
  }
};

class TPITSkala : public TTestReturn {
 public:
  using TTestReturn::TTestReturn;
  TPIT36PIT37_SposOpodatkowania* PIT36PIT37_SposOpodatkowania = nullptr;
  // Index 0 is the taxpayer's address and index 1 the spouse's.
  TAdresZamieszkaniaOsoby Adres[2];

  // Returns a copy of the struct, whose pointers still lead to this form's nodes. A person other
  // than kdMal gets the first address.
  TAdresZamieszkaniaOsoby AdresZamieszkania(TKogoDane k) override { return Adres[k == kdMal ? 1 : 0]; }

  // Hands over the choice itself and then its options by position, so the order must fit the
  // fields of TSposOpodatkowaniaOptions. The choice is read unchecked and has to exist already.
  TSposOpodatkowaniaOptions SposOpodatkowania() override {
    auto* m = PIT36PIT37_SposOpodatkowania;
    return {m, m->OpodatkowIndywidualne, m->OpodatkowWspolnieZMalzonkiemZyjacym, m->OpodatkowWspolnieZMalzonkiemZmarlym,
            m->OpodatkowJakoOsSamotnieWychowDzieci};
  }
  // The flag or either joint option opens the spouse's boxes. With joint false and
  // OpodatkowWspolnieZMalzonkiemZmarlym chosen the answer is true; with individual taxation it is
  // false.
  bool WypelnianiePolMalzonkaDozwolone() override {
    auto* m = PIT36PIT37_SposOpodatkowania;
    return joint || m->OpodatkowWspolnieZMalzonkiemZyjacym->GetValue() ||
           m->OpodatkowWspolnieZMalzonkiemZmarlym->GetValue();
  }

 protected:
  void InitializeChilds() override {
    TTestReturn::InitializeChilds();
    PIT36PIT37_SposOpodatkowania = TFormNode::CreateObj<TPIT36PIT37_SposOpodatkowania>(this, QString(), true);
    // The loops take references, so the new nodes are stored in Adres itself and not in a passing
    // copy.
    for (TAdresZamieszkaniaOsoby& a : Adres) {
      for (TPFTekst*& part : a.Parts) part = TFormNode::CreateObj<TPFTekst>(this, QString(), true);
    }
    // Only the spouse's address gets this box, since it compares that address with the taxpayer's.
    Adres[1].AdresZamieszMalzonkTakiSamJakPodatn = TFormNode::CreateObj<TPFLogiczne>(this, QString(), true);
  }
};

using koltar::testing::CheckedSet;
using koltar::testing::Drain;

// The texts of the node's messages; their weights too when asked.
inline QStringList Messages(TFormNode* n, std::vector<TErrorWeight>* weights = nullptr) {
  // Weights are appended in the order of the errors and the vector is not cleared, so pass an
  // empty one to match them with the texts. ExistingErrors may be null, in which case nothing is
  // added.
  if (weights) {
    if (const TErrors* e = n->ExistingErrors()) {
      for (int i = 0; i < e->Count(); ++i) weights->push_back(e->GetError(i)->Weight());
    }
  }
  return koltar::testing::MessagesOf(n);
}

}  // namespace taxyear_test

// Stand-ins for the set's per-person rules across returns: the same class
// names with the boxes those rules read, under the real forms' member
// names, and PIT/O annexes with both persons' columns.
namespace taxyear_test::osoby {

// A per-person pair: the first column is the owner's, the second the other
// person's.
template <class K>
class TPara : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  // 1 gives the owner's column and any other number the second one; there is no range check.
  K* Kolumna(int pNr) const { return FKolumny[pNr == 1 ? 0 : 1]; }
  // Looks up by person instead of position. On a spouse's form KolumnaOsoby(kdMal) is the first
  // column and KolumnaOsoby(kdPod) the second. A person who is not the first column's gets the
  // second, even kdUndef.
  K* KolumnaOsoby(TKogoDane k) const { return FKolumny[0]->GetKogoDane() == k ? FKolumny[0] : FKolumny[1]; }

 protected:
  void InitializeChilds() override {
    TFormulKogoData::InitializeChilds();
    // The other person is the spouse for a taxpayer's pair and the taxpayer otherwise.
    const TKogoDane druga = KogoDane() == kdPod ? kdMal : kdPod;
    // The flag after the person is true for the owner's column and false for the other one.
    FKolumny[0] = TFormNode::CreateObj<K>(this, KogoDane(), true, QString(), true);
    FKolumny[1] = TFormNode::CreateObj<K>(this, druga, false, QString(), true);
  }

 private:
  K* FKolumny[2] = {nullptr, nullptr};
};

// The personal data the totals need: the names go into the messages and the date of birth
// separates minors from adults.
class TDaneOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPierwszeImie* PierwszeImie = nullptr;
  TNazwisko* Nazwisko = nullptr;
  TDataUrodzenia* DataUrodzenia = nullptr;

 protected:
  void InitializeChilds() override {
    TFormulKogoData::InitializeChilds();
    KOLTAR_MEMBER(PierwszeImie, TPierwszeImie, this, QString(), true);
    KOLTAR_MEMBER(Nazwisko, TNazwisko, this, QString(), true);
    KOLTAR_MEMBER(DataUrodzenia, TDataUrodzenia, this, QString(), true);
  }
};

// One person's column of deductions from income. The set's totals add these boxes up by person, so
// a test writes into the column of the person it means.
class TOdliczeniaOdDochodu : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TKwota2* PITO_UlgaInternetowa = nullptr;
  TKwota2* PITO_WplatyNaIKZE = nullptr;

 protected:
  void InitializeChilds() override {
    TFormulKogoData::InitializeChilds();
    KOLTAR_MEMBER(PITO_UlgaInternetowa, TKwota2, this, QString(), true);
    KOLTAR_MEMBER(PITO_WplatyNaIKZE, TKwota2, this, QString(), true);
  }
};

// The boxes of the child relief (part E and the deductions from tax).
#define OSOBY_OPCJA(Name)            \
  class Name : public TEnumItem {    \
   public:                           \
    using TEnumItem::TEnumItem;      \
  };
// Separate types for the options let code recognise an option by its class and not only by its
// place. The first three belong to TSposob, the last three to TWarunek.
OSOBY_OPCJA(TUlgaNaDzieciObliczanaSamodzielnie)
OSOBY_OPCJA(TUlgaNaDzieciObliczanaPrzezProgram)
OSOBY_OPCJA(TUlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane)
OSOBY_OPCJA(TDochodMalzonkowWZwiazkuPrzezCalyRok)
OSOBY_OPCJA(TDochodOsSamotnieWychowujacejDziecko)
OSOBY_OPCJA(TDochodOsNiePozostajacejWZwiazku)
#undef OSOBY_OPCJA

// A choice of three options; the common field also holds its two copies.
template <class O1, class O2, class O3>
class TWybor3 : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  // Counts from 1, so Opcja(1) is FOpcje[0]; n must lie between 1 and 3.
  TEnumItem* Opcja(int n) const { return FOpcje[n - 1]; }

 protected:
  void InitializeChilds() override {
    TPFEnum::InitializeChilds();
    // The template arguments set the order, which ties Opcja(n) to the n-th type of TSposob or
    // TWarunek.
    FOpcje[0] = AddEnum<O1>();
    FOpcje[1] = AddEnum<O2>();
    FOpcje[2] = AddEnum<O3>();
  }

 private:
  TEnumItem* FOpcje[3] = {nullptr, nullptr, nullptr};
};
using TSposob = TWybor3<TUlgaNaDzieciObliczanaSamodzielnie, TUlgaNaDzieciObliczanaPrzezProgram,
                        TUlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane>;
using TWarunek =
    TWybor3<TDochodMalzonkowWZwiazkuPrzezCalyRok, TDochodOsSamotnieWychowujacejDziecko, TDochodOsNiePozostajacejWZwiazku>;
// The common field is itself a TSposob and holds one more for each person. The copies are plain
// TSposob nodes without copies of their own, so creating them does not recurse.
class TPITO_pp1UlgaNaDzieci : public TSposob {
 public:
  using TSposob::TSposob;
  TSposob* PITO_pp1UlgaNaDzieci_pod = nullptr;
  TSposob* PITO_pp1UlgaNaDzieci_mal = nullptr;

 protected:
  void InitializeChilds() override {
    TSposob::InitializeChilds();
    KOLTAR_MEMBER(PITO_pp1UlgaNaDzieci_pod, TSposob, this, QString(), true);
    KOLTAR_MEMBER(PITO_pp1UlgaNaDzieci_mal, TSposob, this, QString(), true);
  }
};
// Built like TPITO_pp1UlgaNaDzieci, but over the three income conditions.
class TPITO_pp3UlgaNaDzieci : public TWarunek {
 public:
  using TWarunek::TWarunek;
  TWarunek* PITO_pp3UlgaNaDzieci_pod = nullptr;
  TWarunek* PITO_pp3UlgaNaDzieci_mal = nullptr;

 protected:
  void InitializeChilds() override {
    TWarunek::InitializeChilds();
    KOLTAR_MEMBER(PITO_pp3UlgaNaDzieci_pod, TWarunek, this, QString(), true);
    KOLTAR_MEMBER(PITO_pp3UlgaNaDzieci_mal, TWarunek, this, QString(), true);
  }
};

// Derives from TFormNode and not from a per-person class: an annex has one such node for both
// persons, while TOdliczeniaOdPodatku exists once in each column.
class TPITO_OdliczeniaOdPodatku : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TKwota2* PITO_MaxKwOdliczeniaOdPodatku = nullptr;
  TPITO_pp1UlgaNaDzieci* PITO_pp1UlgaNaDzieci = nullptr;
  TPITO_pp3UlgaNaDzieci* PITO_pp3UlgaNaDzieci = nullptr;
  TPFNumeryczne* PITO_LiczbaDzieci = nullptr;

 protected:
  void InitializeChilds() override {
    TFormNode::InitializeChilds();
    KOLTAR_MEMBER(PITO_MaxKwOdliczeniaOdPodatku, TKwota2, this, QString(), true);
    KOLTAR_MEMBER(PITO_pp1UlgaNaDzieci, TPITO_pp1UlgaNaDzieci, this, QString(), true);
    KOLTAR_MEMBER(PITO_pp3UlgaNaDzieci, TPITO_pp3UlgaNaDzieci, this, QString(), true);
    KOLTAR_MEMBER(PITO_LiczbaDzieci, TPFNumeryczne, this, QString(), true);
  }
};

// An amount that has boxes below it: the sum is the node's own value, and the partial amounts and
// the yes/no box are its children. Its base's children are therefore created first.
class TPITO_UlgaNaDzieci : public TKwota2 {
 public:
  using TKwota2::TKwota2;
  TKwota2* PITO_ppUlgaNaDzieci = nullptr;
  TKwota2* PITO_DochodWarunkujacyOdliczUlgiNaDzieci = nullptr;
  TPFLogiczne* PITO_pp2UlgaNaDzieci = nullptr;

 protected:
  void InitializeChilds() override {
    TKwota2::InitializeChilds();
    KOLTAR_MEMBER(PITO_ppUlgaNaDzieci, TKwota2, this, QString(), true);
    KOLTAR_MEMBER(PITO_DochodWarunkujacyOdliczUlgiNaDzieci, TKwota2, this, QString(), true);
    KOLTAR_MEMBER(PITO_pp2UlgaNaDzieci, TPFLogiczne, this, QString(), true);
  }
};

// One person's column of deductions from tax; the child relief is the one entry with boxes of its
// own.
class TOdliczeniaOdPodatku : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TKwota2* PITO_UlgaZaWyszkolenieUczniow = nullptr;
  TKwota2* PITO_SkladkiZUSAktywiz = nullptr;
  TPITO_UlgaNaDzieci* PITO_UlgaNaDzieci = nullptr;
  TKwota2* PITO_UlgaArt27g = nullptr;
  TKwota2* PITO_InneUlgiOdPodatku = nullptr;

 protected:
  void InitializeChilds() override {
    TFormulKogoData::InitializeChilds();
    KOLTAR_MEMBER(PITO_UlgaZaWyszkolenieUczniow, TKwota2, this, QString(), true);
    KOLTAR_MEMBER(PITO_SkladkiZUSAktywiz, TKwota2, this, QString(), true);
    KOLTAR_MEMBER(PITO_UlgaNaDzieci, TPITO_UlgaNaDzieci, this, QString(), true);
    KOLTAR_MEMBER(PITO_UlgaArt27g, TKwota2, this, QString(), true);
    KOLTAR_MEMBER(PITO_InneUlgiOdPodatku, TKwota2, this, QString(), true);
  }
};

// One person's share in the relief for a single child; the amount common to both persons is kept
// on the child's node above it.
class TPITO_OdliczeniePITOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TKwota2* PITO_MaxKwUlgiNaDzieckoZSekcji = nullptr;
  TKwota2* PITO_PrzyslugOdliczenieZTytUlgiNaDzieci = nullptr;

 protected:
  void InitializeChilds() override {
    TFormulKogoData::InitializeChilds();
    KOLTAR_MEMBER(PITO_MaxKwUlgiNaDzieckoZSekcji, TKwota2, this, QString(), true);
    KOLTAR_MEMBER(PITO_PrzyslugOdliczenieZTytUlgiNaDzieci, TKwota2, this, QString(), true);
  }
};

class TPITO_DaneIdentyfikacyjneDziecka : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TKwota2* PITO_MaxKwUlgiNaDzieckoWspolna = nullptr;
  TPFLogiczne* PITO_WymaganeDaneDziecka = nullptr;
  TPFTekst* PITO_NazwiskoDziecka = nullptr;
  TPFTekst* PITO_PESELDziecka = nullptr;
  TPFData* PITO_DataUrDziecka = nullptr;
  TPFTekst* PITO_ImieDziecka = nullptr;
  // A pair within the child's section, so a person's share is reached in two steps: first the
  // child, then KolumnaOsoby.
  TPara<TPITO_OdliczeniePITOsoby>* PITO_OdliczeniePITMalzonkow = nullptr;

 protected:
  void InitializeChilds() override {
    TFormulKogoData::InitializeChilds();
    KOLTAR_MEMBER(PITO_MaxKwUlgiNaDzieckoWspolna, TKwota2, this, QString(), true);
    KOLTAR_MEMBER(PITO_WymaganeDaneDziecka, TPFLogiczne, this, QString(), true);
    KOLTAR_MEMBER(PITO_NazwiskoDziecka, TPFTekst, this, QString(), true);
    KOLTAR_MEMBER(PITO_PESELDziecka, TPFTekst, this, QString(), true);
    KOLTAR_MEMBER(PITO_DataUrDziecka, TPFData, this, QString(), true);
    KOLTAR_MEMBER(PITO_ImieDziecka, TPFTekst, this, QString(), true);
    KOLTAR_MEMBER(PITO_OdliczeniePITMalzonkow, TPara<TPITO_OdliczeniePITOsoby>, this, KogoDane(), true, QString(),
                  true);
  }
};

// The annex's number: its position in its list.
class TPITO_NrZalacznika : public TPFNumeryczne {
 public:
  using TPFNumeryczne::TPFNumeryczne;

 protected:
  // The box must be a direct child of the annex, because the list is looked for two levels up. An
  // annex outside a list fails the cast and keeps its value. Otherwise the zero-based index plus
  // one is written, so the second annex gets 2, and a number entered by hand is replaced in the
  // value pass.
  void DoCalculate() override {
    TPFNumeryczne::DoCalculate();
    auto* lista = dynamic_cast<TFormulDataList*>(Parent()->Parent());
    if (lista && InValuePass()) SetValue(lista->ItemIndex(Parent()) + 1);
  }
};

// Takes the place of the outer TPITO inside this namespace, so TTestAnnexList<TPITO> means this
// class for the osoby returns and the empty one for the outer returns.
class TPITO : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;
  TPara<TDaneOsoby>* DaneIdentyfikacyjne = nullptr;
  TPara<TOdliczeniaOdDochodu>* PITO_OdliczeniaOdDochoduMalzonkow = nullptr;
  TPITO_NrZalacznika* PITO_NrZalacznika = nullptr;
  TPFLogiczne* PITO_UlgaNaDzieciObliczanaAutomatycznie = nullptr;
  TPITO_OdliczeniaOdPodatku* PITO_OdliczeniaOdPodatku = nullptr;
  TPara<TOdliczeniaOdPodatku>* PITO_OdliczeniaOdPodatkuMalzonkow = nullptr;
  // Six sections with fixed places: Dziecko[0] is the child named with 1 and Dziecko[5] the one
  // named with 6.
  TPITO_DaneIdentyfikacyjneDziecka* Dziecko[6] = {};

 protected:
  void InitializeChilds() override {
    TZalacznikKogoData::InitializeChilds();
    KOLTAR_MEMBER(DaneIdentyfikacyjne, TPara<TDaneOsoby>, this, KogoDane(), true, QString(), true);
    KOLTAR_MEMBER(PITO_OdliczeniaOdDochoduMalzonkow, TPara<TOdliczeniaOdDochodu>, this, KogoDane(), true, QString(),
                  true);
    KOLTAR_MEMBER(PITO_NrZalacznika, TPITO_NrZalacznika, this, QString(), true);
    KOLTAR_MEMBER(PITO_UlgaNaDzieciObliczanaAutomatycznie, TPFLogiczne, this, QString(), true);
    KOLTAR_MEMBER(PITO_OdliczeniaOdPodatku, TPITO_OdliczeniaOdPodatku, this, QString(), true);
    KOLTAR_MEMBER(PITO_OdliczeniaOdPodatkuMalzonkow, TPara<TOdliczeniaOdPodatku>, this, KogoDane(), true, QString(),
                  true);
    for (int i = 0; i < 6; ++i) {
      // An array element has no identifier that could serve as a member name, so the name is put
      // together here from the index plus one.
      Dziecko[i] = TFormNode::CreateNamedObj<TPITO_DaneIdentyfikacyjneDziecka>(
          QStringLiteral("PITO_DaneIdentyfikacyjneDziecka%1").arg(i + 1), this, KogoDane(), true, QString(), true);
    }
  }
};

// One person's employment revenue and costs. The IKZE tests fill both, as their difference is the
// income that limits a minor's payments.
class TDochodyStosunekPracy : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TKwota2* PIT36PIT37_PrzychSP = nullptr;
  TKwota2* PIT36PIT37_KosztySP = nullptr;

 protected:
  void InitializeChilds() override {
    TFormulKogoData::InitializeChilds();
    KOLTAR_MEMBER(PIT36PIT37_PrzychSP, TKwota2, this, QString(), true);
    KOLTAR_MEMBER(PIT36PIT37_KosztySP, TKwota2, this, QString(), true);
  }
};

// The boxes of the health-contribution split: the payers' forms and the
// returns' tax, lump sum and entry boxes.
class TJestemPIT36 : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TJestemPIT37 : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
// Two options tell whether the common tax-scale class stands for a PIT-36 or a PIT-37; the types
// of the options make them recognisable.
class TPITSkala_CzymJestem : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TJestemPIT36* JestemPIT36 = nullptr;
  TJestemPIT37* JestemPIT37 = nullptr;

 protected:
  void InitializeChilds() override {
    TPFEnum::InitializeChilds();
    JestemPIT36 = AddEnum<TJestemPIT36>();
    JestemPIT37 = AddEnum<TJestemPIT37>();
  }
};

// An amount box with its entry sub-box.
class TKwotaZWpisem : public TKwota2 {
 public:
  using TKwota2::TKwota2;
  TKwota2* Wpis = nullptr;
  // Wpis is created without a name because it differs from form to form; the owner sets it here.
  // Call this only after the box has been initialised, since Wpis is null before.
  void Nazwij(const QString& pWpis) { Wpis->SetMemberName(pWpis); }

 protected:
  void InitializeChilds() override {
    TKwota2::InitializeChilds();
    Wpis = TFormNode::CreateObj<TKwota2>(this, QString(), true);
  }
};

// One person's column, so joint spouses have separate health contributions and separate entries.
class TOdliczeniaOdPodatkuSkali : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TKwotaZWpisem* PIT36PIT37_SkladkaZdrowotna = nullptr;

 protected:
  void InitializeChilds() override {
    TFormulKogoData::InitializeChilds();
    KOLTAR_MEMBER(PIT36PIT37_SkladkaZdrowotna, TKwotaZWpisem, this, QString(), true);
    // Can follow directly because creating the member has already initialised its children, Wpis
    // among them.
    PIT36PIT37_SkladkaZdrowotna->Nazwij(QStringLiteral("PIT36PIT37_ppSkladkaZdrowotna"));
  }
};

// Not bound to a person: the return has one tax amount, while the contributions are kept in
// columns.
class TObliczeniePodatku : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TKwota2* PIT36PIT37_Podatek = nullptr;

 protected:
  void InitializeChilds() override {
    TFormNode::InitializeChilds();
    KOLTAR_MEMBER(PIT36PIT37_Podatek, TKwota2, this, QString(), true);
  }
};

// A PIT-11 of the domestic scope and a PIT-40A/11A with their health
// contributions.
class TPIT11 : public taxyear_test::TPIT11 {
 public:
  using taxyear_test::TPIT11::TPIT11;
  TZakresPIT* Zakres = nullptr;
  TKwota2* SkladkaZdrowotna = nullptr;

 protected:
  void InitializeChilds() override {
    taxyear_test::TPIT11::InitializeChilds();
    KOLTAR_MEMBER(Zakres, TZakresPIT, this, QString(), true);
    KOLTAR_MEMBER(SkladkaZdrowotna, TKwota2, this, QString(), true);
    // Set during initialisation, so a PIT-11 has its scope before a test touches it; a test of
    // another scope has to change the choice itself.
    Zakres->Uproszczony->SetValue(true);
  }
};
class TPIT40A11A : public taxyear_test::TPIT40A11A {
 public:
  using taxyear_test::TPIT40A11A::TPIT40A11A;
  // Two independent boxes; nothing in this class keeps both from being set or both from being
  // empty.
  TPFLogiczne* SkresleniePIT40A = nullptr;
  TPFLogiczne* SkresleniePIT11A = nullptr;
  TKwota2* SkladkaZdrowotna = nullptr;

 protected:
  void InitializeChilds() override {
    taxyear_test::TPIT40A11A::InitializeChilds();
    KOLTAR_MEMBER(SkresleniePIT40A, TPFLogiczne, this, QString(), true);
    KOLTAR_MEMBER(SkresleniePIT11A, TPFLogiczne, this, QString(), true);
    KOLTAR_MEMBER(SkladkaZdrowotna, TKwota2, this, QString(), true);
  }
};

class TPITSkala : public taxyear_test::TPITSkala {
 public:
  using taxyear_test::TPITSkala::TPITSkala;
  TPara<TDaneOsoby>* DaneIdentyfikacyjneOsobyFizycznej = nullptr;
  TPara<TDochodyStosunekPracy>* DochodyStosunekPracy = nullptr;
  // Hides the base's member of the same name. The base still creates its own list, so a pointer of
  // the base type would lead to that other, empty list; use this class to add annexes.
  TTestAnnexList<TPITO>* PITyO = nullptr;
  TPITSkala_CzymJestem* PITSkala_CzymJestem = nullptr;
  TObliczeniePodatku* ObliczeniePodatku = nullptr;
  TPara<TOdliczeniaOdPodatkuSkali>* OdliczeniaOdPodatkuMalzonkow = nullptr;

  // Must be overridden together with the new PITyO, or the set would be given the base's list.
  // Names other than TPITO get nullptr, so the base's remaining lists are not offered.
  TFormulDataList* AnnexList(const QString& pAnnexClass) override {
    return pAnnexClass == QLatin1String("TPITO") ? PITyO : nullptr;
  }

 protected:
  void InitializeChilds() override {
    taxyear_test::TPITSkala::InitializeChilds();
    KOLTAR_MEMBER(DaneIdentyfikacyjneOsobyFizycznej, TPara<TDaneOsoby>, this, KogoDane(), true, QString(), true);
    KOLTAR_MEMBER(DochodyStosunekPracy, TPara<TDochodyStosunekPracy>, this, KogoDane(), true, QString(), true);
    // The list takes false where the pairs take true after the person, as the lists of TTestReturn
    // do.
    KOLTAR_MEMBER(PITyO, TTestAnnexList<TPITO>, this, KogoDane(), false, QString(), true);
    KOLTAR_MEMBER(PITSkala_CzymJestem, TPITSkala_CzymJestem, this, QString(), true);
    KOLTAR_MEMBER(ObliczeniePodatku, TObliczeniePodatku, this, QString(), true);
    KOLTAR_MEMBER(OdliczeniaOdPodatkuMalzonkow, TPara<TOdliczeniaOdPodatkuSkali>, this, KogoDane(), true, QString(),
                  true);
  }
};

class TPIT28 : public taxyear_test::TPIT28 {
 public:
  using taxyear_test::TPIT28::TPIT28;
  // A single column and not a pair, because this return belongs to one person; a spouse files a
  // PIT-28 of their own.
  TDaneOsoby* DaneIdentyfikacyjneIAdres = nullptr;
  TTestAnnexList<TPITO>* PIT28_PITyO = nullptr;
  TKwota2* PIT28_RyczaltOdPrzychodowEwidencjonowanych = nullptr;
  TKwotaZWpisem* PIT28_SkladkaZdrowotna = nullptr;

  // Gives out the list under its own member name. The PITyO inherited from TTestReturn also
  // exists, but annexes added there would not be found this way.
  TFormulDataList* AnnexList(const QString& pAnnexClass) override {
    return pAnnexClass == QLatin1String("TPITO") ? PIT28_PITyO : nullptr;
  }

 protected:
  void InitializeChilds() override {
    taxyear_test::TPIT28::InitializeChilds();
    KOLTAR_MEMBER(DaneIdentyfikacyjneIAdres, TDaneOsoby, this, KogoDane(), true, QString(), true);
    KOLTAR_MEMBER(PIT28_PITyO, TTestAnnexList<TPITO>, this, KogoDane(), false, QString(), true);
    KOLTAR_MEMBER(PIT28_RyczaltOdPrzychodowEwidencjonowanych, TKwota2, this, QString(), true);
    KOLTAR_MEMBER(PIT28_SkladkaZdrowotna, TKwotaZWpisem, this, QString(), true);
    PIT28_SkladkaZdrowotna->Nazwij(QStringLiteral("PIT28_ppSkladkaZdrowotna"));
  }
};

class TPIT36L : public taxyear_test::TPIT36L {
 public:
  using taxyear_test::TPIT36L::TPIT36L;
  TDaneOsoby* DaneIdentyfikacyjne = nullptr;
  // The payment is entered on the return itself, so the person's IKZE total has to read this box
  // besides those on PIT/O.
  TKwota2* PIT36L_WplatyNaKontoIKZE = nullptr;
  TKwota2* PIT36L_Podatek = nullptr;
  TKwotaZWpisem* PIT36L_SkladkaZdrowotna = nullptr;

  // This return offers no annexes: whatever class is asked for, the lists created by the base stay
  // out of reach here.
  TFormulDataList* AnnexList(const QString&) override { return nullptr; }

 protected:
  void InitializeChilds() override {
    taxyear_test::TPIT36L::InitializeChilds();
    KOLTAR_MEMBER(DaneIdentyfikacyjne, TDaneOsoby, this, KogoDane(), true, QString(), true);
    KOLTAR_MEMBER(PIT36L_WplatyNaKontoIKZE, TKwota2, this, QString(), true);
    KOLTAR_MEMBER(PIT36L_Podatek, TKwota2, this, QString(), true);
    KOLTAR_MEMBER(PIT36L_SkladkaZdrowotna, TKwotaZWpisem, this, QString(), true);
    // The entry's name carries the form's prefix, which keeps it apart from those of PIT-28 and
    // the tax-scale return.
    PIT36L_SkladkaZdrowotna->Nazwij(QStringLiteral("PIT36L_ppSkladkaZdrowotna"));
  }
};

// F must be named in the call, since no argument carries it. The cast is unchecked and relies on
// FormularzClass<F>() asking for exactly F, so the form has to be one the set can create under
// that class. A null result stays null.
template <class F>
F* Dodaj(TZestawFormularzy* pSet, TKogoDane pKogo) {
  return static_cast<F*>(pSet->AddForm(FormularzClass<F>(), pKogo));
}

}  // namespace taxyear_test::osoby
