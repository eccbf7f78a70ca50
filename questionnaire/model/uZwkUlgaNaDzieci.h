#pragma once

// The child relief topic: one item per settlement serving both parents.
// Each parent's way of computing the relief, his income situation (asked
// only while PIT/O counts at most one child), the contributions and the
// difference of the additional-refund section of PIT-36/PIT-37 and the
// refund due; the children with their identification and, per parent, the
// months (or the whole year) of the claim and the amount due, written six
// to a PIT/O. The limits of the relief are PIT/O's own.

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkTopics.h"

#include <QStringList>

#include <array>
#include <vector>

class THolder;
class TPITO;
class TPITSkala;
class TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby;
namespace UPITO {
class TPITO_DaneIdentyfikacyjneDziecka;
class TPITO_OdliczeniePITOsoby;
}  // namespace UPITO

class TUlgaNaDzieci;
class TUlgaNaDzieciPodatnik;
class TUlgaNaDzieciDziecko;
class TUlgaNaDzieciDzieckoCol;

// The parts of a parent's Update.
enum TUpdateUlgaNaDzieciPodatnikPart : unsigned {
  uppPrzelaczniki = 1u << 0,
  uppSkladkiZUS = 1u << 1,
  uppPrzyslugKwRoznicy = 1u << 2,
  uppRoznicaKwPrzyslOdliczAKwOdliczWZeznPod = 1u << 3,
};
using TUpdateUlgaNaDzieciPodatnikParts = unsigned;

// One parent's claim for one child: one column of the child block.
class TUlgaNaDzieciDzieckoPodatnikInfo : public TSubNode, public virtual IUlgaNaDzieciDzieckoPodatnikInfo {
 public:
  TUlgaNaDzieciDzieckoPodatnikInfo(TSysNode* pParent, const QString& pTextId) : TSubNode(pParent, pTextId) {}

  TZezBoolean* OdliczenieCalyRok = nullptr;
  std::array<TZezBoolean*, 12> OdliczenieMiesiac{};
  TZezCurrency* PrzyslugujacaKwota = nullptr;
  TZezCurrency* ppPrzyslugujacaKwota = nullptr;

  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }
  TUlgaNaDzieciDziecko* Dziecko() const;
  // The topic's part of this info's person.
  TUlgaNaDzieciPodatnik* Rodzic() const;
  // The whole year or some month is ticked.
  bool ZaznaczonoJedenZPrzelacznikow();
  // The other parent's info of the same child.
  TUlgaNaDzieciDzieckoPodatnikInfo* MalzonekInfo() const;
  // The whole year, the months and both amounts, into or from a column.
  void Zapisz(UPITO::TPITO_OdliczeniePITOsoby* pKolumna);
  void Czytaj(UPITO::TPITO_OdliczeniePITOsoby* pKolumna);
  void Odswiez();

  void CreateChilds() override;
  bool DeepNull() override;
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;

  TIntf<IZezBoolean> GetOdliczenieCalyRok() override { return TIntf<IZezBoolean>(OdliczenieCalyRok); }
  TIntf<IZezBoolean> GetOdliczenieMiesiac(int pIndex) override;
  TIntf<IZezCurrency> GetPrzyslugujacaKwota() override { return TIntf<IZezCurrency>(PrzyslugujacaKwota); }
  TIntf<IZezCurrency> GetppPrzyslugujacaKwota() override { return TIntf<IZezCurrency>(ppPrzyslugujacaKwota); }

 private:
  TKogoDane FKogo = kdPod;
};

// One child.
class TUlgaNaDzieciDziecko : public TSubNode, public virtual IUlgaNaDzieciDziecko {
 public:
  TUlgaNaDzieciDziecko(TSysNode* pParent, const QString& pTextId) : TSubNode(pParent, pTextId) {}

  TZezText* Pesel = nullptr;
  TZezText* Imie = nullptr;
  TZezText* Nazwisko = nullptr;
  TZezDate* DataUrodzenia = nullptr;
  TUlgaNaDzieciDzieckoPodatnikInfo* Podatnik = nullptr;
  TUlgaNaDzieciDzieckoPodatnikInfo* Malzonek = nullptr;

  TUlgaNaDzieciDzieckoCol* Col() const;
  std::array<TZezField*, 4> Identyfikacja() const { return {Pesel, Imie, Nazwisko, DataUrodzenia}; }
  // The four identification answers are all empty / all null.
  bool BezIdentyfikacji() const;
  bool IdentyfikacjaNull() const;
  // The child's info of the parent's person.
  TUlgaNaDzieciDzieckoPodatnikInfo* PodatnikInfoOf(const TUlgaNaDzieciPodatnik* pPodatnik) const;
  // kdPod: the taxpayer's info holds data or the spouse's holds none; kdMal:
  // the spouse's info holds data.
  bool IstniejaDanePodatnika_(TKogoDane pKD);
  // The four identification answers into or from a child block; equal to it.
  void ZapiszIdentyfikacje(UPITO::TPITO_DaneIdentyfikacyjneDziecka* pBlok);
  void CzytajIdentyfikacje(UPITO::TPITO_DaneIdentyfikacyjneDziecka* pBlok);
  bool TaSamaIdentyfikacja(UPITO::TPITO_DaneIdentyfikacyjneDziecka* pBlok);

  void CreateChilds() override;
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  // The automatic first name (only while every error is checked).
  void CheckErrors() override;

  TIntf<IZezText> GetPesel() override { return TIntf<IZezText>(Pesel); }
  TIntf<IZezText> GetImie() override { return TIntf<IZezText>(Imie); }
  TIntf<IZezText> GetNazwisko() override { return TIntf<IZezText>(Nazwisko); }
  TIntf<IZezDate> GetDataUrodzenia() override { return TIntf<IZezDate>(DataUrodzenia); }
  TIntf<IUlgaNaDzieciDzieckoPodatnikInfo> GetPodatnik() override {
    return TIntf<IUlgaNaDzieciDzieckoPodatnikInfo>(Podatnik);
  }
  TIntf<IUlgaNaDzieciDzieckoPodatnikInfo> GetMalzonek() override {
    return TIntf<IUlgaNaDzieciDzieckoPodatnikInfo>(Malzonek);
  }
};

// The children of the topic item.
class TUlgaNaDzieciDzieckoCol : public TZezCollection, public virtual IUlgaNaDzieciDzieckoCol {
 public:
  using TZezCollection::TZezCollection;

  const TZezNodeClass* GetItemClass() override { return TZezNodeClass::Of<TUlgaNaDzieciDziecko>(); }
  TUlgaNaDzieciDziecko* Item(int pIndex) const { return dynamic_cast<TUlgaNaDzieciDziecko*>(GetItemObject(pIndex)); }
  TUlgaNaDzieci* Ulga() const;

  TIntf<IUlgaNaDzieciDziecko> AddDziecko() override;
  // pCount children with one change notification after the last.
  std::vector<TIntf<IUlgaNaDzieciDziecko>> AddDzieci(int pCount) override;
  TIntf<IZezNode> Add() override { return TIntf<IZezNode>(AddDziecko().get()); }

  // Children without identification, and those named automatically, get
  // "dziecko n" by their position.
  void NadajNazwy();

  bool IstniejaDanePodatnika(TKogoDane pKD);
  bool IstniejaDanePodatnika_(TKogoDane pKD);
  bool IstniejaDaneOsobyWarunkujaceOsobneRozliczenieMalzonkow(TKogoDane pKogo);
  bool IstniejaDaneWarunkujaceRozliczenieZMalzonkiem();

  // Outside reconstruction: every child refreshed.
  void Update() override;
  // Every child into a free child block of its return's PIT/O annexes.
  void UpdateForms() override;
  // The children read from the child blocks of every PIT/O.
  void Reconstruct();
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  // The names renumbered, then the change notification.
  void ItemDeleted() override;

 private:
  bool FAddMultiple = false;
};

// One parent.
class TUlgaNaDzieciPodatnik : public TSubNode, public virtual IUlgaNaDzieciPodatnik {
 public:
  TUlgaNaDzieciPodatnik(TSysNode* pParent, const QString& pTextId, bool pPodatnikOnForm);

  TZezBoolean* SposobObliczaniaSamodzielnie = nullptr;
  TZezBoolean* SposobObliczaniaPrzezProgramMiesiace = nullptr;
  TZezBoolean* SposobObliczaniaPrzezProgram = nullptr;
  TZezBoolean* DochodMalzonkowWZwiazkuPrzezCalyRok = nullptr;
  TZezBoolean* DochodOsSamotnieWychowujacejDziecko = nullptr;
  TZezBoolean* DochodOsNiePozostajacejWZwiazku = nullptr;
  TZezCurrency* PIT36PIT37_SkladNaUbezpSpoleczIZdrow = nullptr;
  TZezBoolean* PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowTak = nullptr;
  TZezBoolean* PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowNie = nullptr;
  TZezCurrency* PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37 = nullptr;
  TZezCurrency* PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L = nullptr;
  TZezCurrency* PIT36PIT37_ppSkladNaUbezpSpoleczPIT28 = nullptr;
  TZezCurrency* PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37 = nullptr;
  TZezCurrency* PIT36PIT37_ppSkladNaUbezpZdrowPIT36L = nullptr;
  TZezCurrency* PIT36PIT37_ppSkladNaUbezpZdrowPIT28 = nullptr;
  TZezCurrency* PIT36PIT37_ppSkladNaUbezpZdrowPIT16A = nullptr;
  TZezCurrency* PIT36PIT37_ppSkladNaUbezpZdrowPIT19A = nullptr;
  TZezCurrency* PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod = nullptr;
  TZezCurrency* PIT36PIT37_PrzyslugKwRoznicy = nullptr;
  TZezCurrency* PIT36PIT37_ppPrzyslugKwRoznicy = nullptr;

  TKogoDane KogoDane() const { return FKogoDane; }
  bool PodatnikOnForm() const { return FPodatnikOnForm; }
  TUlgaNaDzieci* Ulga() const;
  // The other parent of the topic.
  TUlgaNaDzieciPodatnik* Malzonek() const;
  // The entitlement check for this parent under the current kind.
  bool PrzyslugujeOdliczenieNaDzieci();

  std::array<TZezBoolean*, 3> Tryby() const {
    return {SposobObliczaniaSamodzielnie, SposobObliczaniaPrzezProgramMiesiace, SposobObliczaniaPrzezProgram};
  }
  std::array<TZezBoolean*, 3> Dochody() const {
    return {DochodMalzonkowWZwiazkuPrzezCalyRok, DochodOsSamotnieWychowujacejDziecko, DochodOsNiePozostajacejWZwiazku};
  }
  // The eight contribution amounts in the order of their boxes.
  std::array<TZezCurrency*, 8> Skladki() const;

  void CreateChilds() override;
  bool DeepNull() override;
  using TZezNode::Update;
  // The parts asked for; uppPrzelaczniki has no handling and raises.
  void Update(TUpdateUlgaNaDzieciPodatnikParts pParts);
  void UpdateForms() override;
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;

  // The parent's additional-refund block: the return it is on (creating it
  // when asked), or nullptr.
  THolder* ZwrotReturn(bool pCreate);
  // The switches into the person block of a PIT/O.
  void ZapiszPrzelaczniki(TPITO* pPITO, TKogoDane pBlok);

  TIntf<IZezBoolean> GetSposobObliczaniaSamodzielnie() override { return TIntf<IZezBoolean>(SposobObliczaniaSamodzielnie); }
  TIntf<IZezBoolean> GetSposobObliczaniaPrzezProgramMiesiace() override {
    return TIntf<IZezBoolean>(SposobObliczaniaPrzezProgramMiesiace);
  }
  TIntf<IZezBoolean> GetSposobObliczaniaPrzezProgram() override { return TIntf<IZezBoolean>(SposobObliczaniaPrzezProgram); }
  TIntf<IZezBoolean> GetDochodMalzonkowWZwiazkuPrzezCalyRok() override {
    return TIntf<IZezBoolean>(DochodMalzonkowWZwiazkuPrzezCalyRok);
  }
  TIntf<IZezBoolean> GetDochodOsSamotnieWychowujacejDziecko() override {
    return TIntf<IZezBoolean>(DochodOsSamotnieWychowujacejDziecko);
  }
  TIntf<IZezBoolean> GetDochodOsNiePozostajacejWZwiazku() override {
    return TIntf<IZezBoolean>(DochodOsNiePozostajacejWZwiazku);
  }
  TIntf<IZezCurrency> GetPIT36PIT37_SkladNaUbezpSpoleczIZdrow() override {
    return TIntf<IZezCurrency>(PIT36PIT37_SkladNaUbezpSpoleczIZdrow);
  }
  TIntf<IZezBoolean> GetPIT36PIT37_ppSkladNaUbezpSpoleczIZdrowTak() override {
    return TIntf<IZezBoolean>(PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowTak);
  }
  TIntf<IZezBoolean> GetPIT36PIT37_ppSkladNaUbezpSpoleczIZdrowNie() override {
    return TIntf<IZezBoolean>(PIT36PIT37_ppSkladNaUbezpSpoleczIZdrowNie);
  }
  TIntf<IZezCurrency> GetPIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37() override {
    return TIntf<IZezCurrency>(PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37);
  }
  TIntf<IZezCurrency> GetPIT36PIT37_ppSkladNaUbezpSpoleczPIT36L() override {
    return TIntf<IZezCurrency>(PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L);
  }
  TIntf<IZezCurrency> GetPIT36PIT37_ppSkladNaUbezpSpoleczPIT28() override {
    return TIntf<IZezCurrency>(PIT36PIT37_ppSkladNaUbezpSpoleczPIT28);
  }
  TIntf<IZezCurrency> GetPIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37() override {
    return TIntf<IZezCurrency>(PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37);
  }
  TIntf<IZezCurrency> GetPIT36PIT37_ppSkladNaUbezpZdrowPIT36L() override {
    return TIntf<IZezCurrency>(PIT36PIT37_ppSkladNaUbezpZdrowPIT36L);
  }
  TIntf<IZezCurrency> GetPIT36PIT37_ppSkladNaUbezpZdrowPIT28() override {
    return TIntf<IZezCurrency>(PIT36PIT37_ppSkladNaUbezpZdrowPIT28);
  }
  TIntf<IZezCurrency> GetPIT36PIT37_ppSkladNaUbezpZdrowPIT16A() override {
    return TIntf<IZezCurrency>(PIT36PIT37_ppSkladNaUbezpZdrowPIT16A);
  }
  TIntf<IZezCurrency> GetPIT36PIT37_ppSkladNaUbezpZdrowPIT19A() override {
    return TIntf<IZezCurrency>(PIT36PIT37_ppSkladNaUbezpZdrowPIT19A);
  }
  TIntf<IZezCurrency> GetPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod() override {
    return TIntf<IZezCurrency>(PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod);
  }
  TIntf<IZezCurrency> GetPIT36PIT37_PrzyslugKwRoznicy() override { return TIntf<IZezCurrency>(PIT36PIT37_PrzyslugKwRoznicy); }
  TIntf<IZezCurrency> GetPIT36PIT37_ppPrzyslugKwRoznicy() override {
    return TIntf<IZezCurrency>(PIT36PIT37_ppPrzyslugKwRoznicy);
  }

 private:
  void WriteSkladki(TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* pBlok);
  void WriteRoznica();
  void WritePrzyslug();
  // The eight contribution amounts that are result fields reset.
  void ResetWynikowe();

  TKogoDane FKogoDane;
  bool FPodatnikOnForm;
};

// The topic item.
class TUlgaNaDzieci : public TSubNode, public virtual IUlgaNaDzieci {
 public:
  TUlgaNaDzieci(TSysNode* pParent, const QString& pTextId) : TSubNode(pParent, pTextId) {}

  TZezBoolean* PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzeProgram = nullptr;
  TZezBoolean* PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciSamodzielnie = nullptr;
  TUlgaNaDzieciPodatnik* Podatnik = nullptr;
  TUlgaNaDzieciPodatnik* Malzonek = nullptr;
  TZezBoolean* KwotaDzielonaMiedzyMalzonkow = nullptr;
  TUlgaNaDzieciDzieckoCol* Dzieci = nullptr;

  TEnumRodzajRozliczenia Rodzaj() const;
  TUlgaNaDzieciPodatnik* Czesc(TKogoDane k) const { return k == kdMal ? Malzonek : Podatnik; }
  // The person's PIT-36/PIT-37 found, or made when asked.
  THolder* Zeznanie(TKogoDane k, bool pCreate) const;
  // The first PIT/O of the person's return (nullptr for none).
  TPITO* PierwszyPITO(TKogoDane k) const;
  // The person has children data (taxpayer: also a child without claims).
  bool MaDaneDzieci(TKogoDane k) const;
  bool ZwrotSamodzielnie() const;

  void CreateChilds() override;
  void Update() override;
  void UpdateForms() override;
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;
  TPITSkalaRodzajPowiazan RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) override;

  // Which answers are enabled (each one that is not is a result field).
  void AktywacjaPol();
  // Which claim amounts of the children are editable.
  void UstawEdytowalneKwoty();

  TIntf<IZezBoolean> GetPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzeProgram() override {
    return TIntf<IZezBoolean>(PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzeProgram);
  }
  TIntf<IZezBoolean> GetPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciSamodzielnie() override {
    return TIntf<IZezBoolean>(PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciSamodzielnie);
  }
  TIntf<IUlgaNaDzieciPodatnik> GetPodatnik() override { return TIntf<IUlgaNaDzieciPodatnik>(Podatnik); }
  TIntf<IUlgaNaDzieciPodatnik> GetMalzonek() override { return TIntf<IUlgaNaDzieciPodatnik>(Malzonek); }
  TIntf<IZezBoolean> GetKwotaDzielonaMiedzyMalzonkow() override { return TIntf<IZezBoolean>(KwotaDzielonaMiedzyMalzonkow); }
  TIntf<IUlgaNaDzieciDzieckoCol> GetDzieci() override { return TIntf<IUlgaNaDzieciDzieckoCol>(Dzieci); }

 private:
  void Reconstruct();
  void UpdateDochody();
  void ZapiszTrybZwrotu(THolder* pReturn);
  void Wyrownaj();
  // The spouse's three ways and the married-all-year answer set from the
  // taxpayer's.
  void MalzonekJakPodatnik();
  // In joint filing, before the spouse writes: a spouse without any way of
  // computing takes the taxpayer's (with the topic's change handling off).
  void UzupelnijTrybMalzonka();
};

// The topic collection: at most one item.
class TUlgaNaDzieciCol : public TZwkKogoCollection, public virtual IUlgaNaDzieciCol {
 public:
  using TZwkKogoCollection::TZwkKogoCollection;

  int GetItemMax() override { return 1; }
  const TZezNodeClass* GetItemClass() override { return TZezNodeClass::Of<TUlgaNaDzieci>(); }
  TUlgaNaDzieci* Item() const { return ItemCount() > 0 ? dynamic_cast<TUlgaNaDzieci*>(GetItemObject(0)) : nullptr; }

  TIntf<IUlgaNaDzieci> AddUlga() override;
  TIntf<IZezNode> Add() override { return TIntf<IZezNode>(AddUlga().get()); }

  void Update() override;
  // The answers drop their boxes; with the item, every return's relief
  // boxes are emptied; every PIT/O's child boxes are.
  void ClearForms() override;

  // The member paths the topic uses, for the tests: below a PIT/O, below a
  // child block's column, below a person's additional-refund block, below
  // the additional-refund section.
  static QStringList SciezkiPITO();
  static QStringList SciezkiKolumnyDziecka();
  static QStringList SciezkiZwrotuOsoby();
  static QStringList SciezkiZwrotu();
};

// The entitlement check: whether a parent may claim the relief at all.
class TSprawdzCzyUlgaNaDzieciPrzyslugujePodatnikowi {
 public:
  TSprawdzCzyUlgaNaDzieciPrzyslugujePodatnikowi(TEnumRodzajRozliczenia pRodzajRozliczenia, TUlgaNaDzieci* pUlgaNaDzieci)
      : FRodzajRozliczenia(pRodzajRozliczenia), FUlgaNaDzieci(pUlgaNaDzieci), FRef(pUlgaNaDzieci) {}
  bool PrzyslugujeUlgaNaDzieci(TUlgaNaDzieciPodatnik* pPodatnik);

 private:
  static bool WlasneOdliczenie(TUlgaNaDzieciPodatnik* pPodatnik, TUlgaNaDzieciDzieckoPodatnikInfo* pInfo);

  TEnumRodzajRozliczenia FRodzajRozliczenia;
  TUlgaNaDzieci* FUlgaNaDzieci;
  TIntf<IUlgaNaDzieci> FRef;
};
