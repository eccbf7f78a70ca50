#pragma once

// Advances on the tax-scale return: one item per person, a snapshot of the
// person's rows of PIT-36/PIT-37. For nine sources of income it shows what
// the income topics put on the return (read only) and asks the advance paid
// on the source; it also asks the sum of advances paid with its yes/no
// supplement, and four monthly tables that exist on PIT-36 only.

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkTopics.h"

#include <array>
#include <vector>

class TFormNode;
class TPITSkala;

// An amount that never shows the engine's messages of its box.
class TPoleDisabled : public TZezCurrency {
 public:
  using TZezCurrency::TZezCurrency;
  bool AcceptCalcError(TError*) override { return false; }
};

// One source of income of an item: revenue, costs, income and loss as the
// return shows them.
class TZaliczkiZrodloBase : public TSubNode, public virtual IZaliczkiZrodloBase {
 public:
  using TSubNode::TSubNode;

  TPoleDisabled* Przychod = nullptr;
  TPoleDisabled* Koszty = nullptr;
  TPoleDisabled* Dochod = nullptr;
  TPoleDisabled* Strata = nullptr;

  void CreateChilds() override;
  // The inherited pass, then every answer reads back its bound box.
  void Update() override;
  using TZezNode::Update;
  // The answers in declaration order.
  const std::vector<TZezField*>& Answers() const { return FAnswers; }
  // Every answer unassigned, without notifications.
  void ClearSource();

  TIntf<IZezCurrency> GetPrzychod() override { return TIntf<IZezCurrency>(Przychod); }
  TIntf<IZezCurrency> GetKoszty() override { return TIntf<IZezCurrency>(Koszty); }
  TIntf<IZezCurrency> GetDochod() override { return TIntf<IZezCurrency>(Dochod); }
  TIntf<IZezCurrency> GetStrata() override { return TIntf<IZezCurrency>(Strata); }

 protected:
  template <class T>
  T* Answer(const QString& pTextId, bool pReadOnly) {
    T* f = Make<T>(this, pTextId);
    f->SetReadOnly(pReadOnly);
    FAnswers.push_back(f);
    return f;
  }

 private:
  std::vector<TZezField*> FAnswers;
};

class TZaliczkiZrodlo : public TZaliczkiZrodloBase, public virtual IZaliczkiZrodlo {
 public:
  using TZaliczkiZrodloBase::TZaliczkiZrodloBase;
  TZezCurrency* Zaliczka = nullptr;
  void CreateChilds() override;
  TIntf<IZezCurrency> GetZaliczka() override { return TIntf<IZezCurrency>(Zaliczka); }
};

class TZaliczkiZrodloArt22Ust9 : public TZaliczkiZrodlo, public virtual IZaliczkiZrodloArt22Ust9 {
 public:
  using TZaliczkiZrodlo::TZaliczkiZrodlo;
  TPoleDisabled* Przychod50Proc = nullptr;
  TPoleDisabled* Koszty50Proc = nullptr;
  void CreateChilds() override;
  TIntf<IZezCurrency> GetPrzychod50Proc() override { return TIntf<IZezCurrency>(Przychod50Proc); }
  TIntf<IZezCurrency> GetKoszty50Proc() override { return TIntf<IZezCurrency>(Koszty50Proc); }
};

class TZaliczkiDzialGosp : public TZaliczkiZrodloBase, public virtual IZaliczkiDzialGosp {
 public:
  using TZaliczkiZrodloBase::TZaliczkiZrodloBase;
  TZezCurrency* DochodDG = nullptr;
  TZezCurrency* Zaliczka = nullptr;
  TZezCurrency* SumaNaleznychZaliczek = nullptr;
  TZezCurrency* ZaliczkiMetodaUproszczona = nullptr;
  void CreateChilds() override;
  TIntf<IZezCurrency> GetDochodDG() override { return TIntf<IZezCurrency>(DochodDG); }
  TIntf<IZezCurrency> GetZaliczka() override { return TIntf<IZezCurrency>(Zaliczka); }
  TIntf<IZezCurrency> GetSumaNaleznychZaliczek() override { return TIntf<IZezCurrency>(SumaNaleznychZaliczek); }
  TIntf<IZezCurrency> GetZaliczkiMetodaUproszczona() override {
    return TIntf<IZezCurrency>(ZaliczkiMetodaUproszczona);
  }
};

// The base of every advances item.
class TZaliczki : public TSubNode, public virtual IZaliczki {
 public:
  using TSubNode::TSubNode;
  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }
  TKogoDane GetKogo() override { return FKogo; }

 private:
  TKogoDane FKogo = kdUndef;
};

class TZaliczkiCollection : public TZwkKogoCollection {
 public:
  using TZwkKogoCollection::TZwkKogoCollection;
  TKogoDane KogoOfItem(TZezNode* pItem) const override;
};

// The four monthly tables.
enum TMiesiaceTabela { mtPodatekArt44ust1b, mtOdsetkiArt22eUst1, mtZaliczkiArt44ust1, mtZaliczkiArt44ust1a };

class TZaliczkiSkala : public TZaliczki, public virtual IZaliczkiSkala {
 public:
  using TZaliczki::TZaliczki;

  TZaliczkiZrodloArt22Ust9* StosunekPracy = nullptr;
  TZaliczkiZrodlo* EmeryturaKraj = nullptr;
  TZaliczkiDzialGosp* DzialGosp = nullptr;
  TZaliczkiZrodlo* DSPR = nullptr;
  TZaliczkiZrodlo* DzialOsob = nullptr;
  TZaliczkiZrodlo* Najem = nullptr;
  TZaliczkiZrodloArt22Ust9* PrawaAutor = nullptr;
  TZaliczkiZrodlo* OdplatneZbycie = nullptr;
  TZaliczkiZrodlo* InneZrodla = nullptr;
  TZezCurrency* ZaliczkiWplacone = nullptr;
  TZezBoolean* ZaliczkiWplacone_DodatkDzialan_Tak = nullptr;
  TZezBoolean* ZaliczkiWplacone_DodatkDzialan_Nie = nullptr;
  // [table][month - 1]
  std::array<std::array<TZezCurrency*, 12>, 4> Miesiace{};

  // The user typed the sum of advances paid (through the questionnaire);
  // the calculation would otherwise replace it.
  bool SumaWpisana() const { return FSumaWpisana; }

  // The source with that text identifier (nullptr for none).
  TZaliczkiZrodloBase* Zrodlo(const QString& pTextId) const;
  // Some month answer holds a value.
  bool MiesiaceNiepuste() const;

  void CreateChilds() override;
  // The supplement's exclusive pair, "Nie" emptying the sum, and the
  // employment advance copied to the person's first domestic employment.
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  void Update() override;
  using TZezNode::Update;
  // On a PIT-37 with nothing answered in the sum group the group is
  // disabled.
  void CheckErrors() override;
  // Refused (with a message) while another topic needs the item.
  void Delete() override;

  TIntf<IZaliczkiZrodloArt22Ust9> GetStosunekPracy() override;
  TIntf<IZaliczkiZrodlo> GetEmeryturaKraj() override;
  TIntf<IZaliczkiDzialGosp> GetDzialGosp() override;
  TIntf<IZaliczkiZrodlo> GetDSPR() override;
  TIntf<IZaliczkiZrodlo> GetDzialOsob() override;
  TIntf<IZaliczkiZrodlo> GetNajem() override;
  TIntf<IZaliczkiZrodloArt22Ust9> GetPrawaAutor() override;
  TIntf<IZaliczkiZrodlo> GetOdplatneZbycie() override;
  TIntf<IZaliczkiZrodlo> GetInneZrodla() override;
  TIntf<IZezCurrency> GetZaliczkiWplacone() override { return TIntf<IZezCurrency>(ZaliczkiWplacone); }
  TIntf<IZezBoolean> GetZaliczkiWplacone_DodatkDzialan_Tak() override {
    return TIntf<IZezBoolean>(ZaliczkiWplacone_DodatkDzialan_Tak);
  }
  TIntf<IZezBoolean> GetZaliczkiWplacone_DodatkDzialan_Nie() override {
    return TIntf<IZezBoolean>(ZaliczkiWplacone_DodatkDzialan_Nie);
  }
  TIntf<IZezCurrency> GetPodatekArt44ust1b(TMiesiac m) override { return Miesiac(mtPodatekArt44ust1b, m); }
  TIntf<IZezCurrency> GetOdsetkiArt22eUst1(TMiesiac m) override { return Miesiac(mtOdsetkiArt22eUst1, m); }
  TIntf<IZezCurrency> GetZaliczkiArt44ust1(TMiesiac m) override { return Miesiac(mtZaliczkiArt44ust1, m); }
  TIntf<IZezCurrency> GetZaliczkiArt44ust1a(TMiesiac m) override { return Miesiac(mtZaliczkiArt44ust1a, m); }

 private:
  TIntf<IZezCurrency> Miesiac(TMiesiaceTabela t, TMiesiac m) const;
  std::vector<TZaliczkiZrodloBase*> FZrodla;
  bool FSumaWpisana = false;
};

class TZaliczkiSkalaCol : public TZaliczkiCollection, public virtual IZaliczkiSkalaCol {
 public:
  using TZaliczkiCollection::TZaliczkiCollection;

  TIntf<IZaliczkiSkala> Add(TKogoDane pKogo) override;
  using TZezCollection::Add;
  bool Exist(TKogoDane pKogo) override { return ItemOfKogo(pKogo) != nullptr; }
  TZaliczkiSkala* ItemOfKogo(TKogoDane pKogo) const;
  TZezNode* AddKogo(TKogoDane pKogo) override;

  // The advance of the source (by its text identifier) of every item of the
  // person becomes unassigned, without notifications.
  void ClearSourceAdvance(TKogoDane pKogo, const QString& pZrodlo);
  // Just before the recalculation: the boxes of the sums the user typed
  // keep their short lock, so that the calculation leaves them.
  void ZachowajWpisaneSumy();
  bool LockRequiredSkalatype() const { return FLockRequiredSkalatype; }
  void SetLockRequiredSkalatype(bool Value) { FLockRequiredSkalatype = Value; }

  // In joint filing the sum group of one spouse's item is copied into the
  // other's: the two stand for one box of the joint return.
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  void Update() override;
  void ClearForms() override;
  void UpdateForms() override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;
  TPITSkalaRodzajPowiazan RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) override;

  // The member paths the topic reads and writes below a person's rows, the
  // return and its monthly tables, for the tests.
  static QStringList Sciezki();

 private:
  TPITSkalaRodzajPowiazan VoteOfPerson(TKogoDane k);
  void ReconstructSkala(THolder* pReturn, TKogoDane k);
  void WriteSkala(TKogoDane k);
  bool FLockRequiredSkalatype = false;
};
