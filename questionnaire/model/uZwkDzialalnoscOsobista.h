#pragma once

// The personal activity topic: income from activity performed personally
// (art. 13), per person, with its costs by point (2-4-6-8, 5, 7, 9) and the
// number of legal relationships for points 5, 7 and 9. A domestic item
// writes the person's block of the personal-activity row of PIT-36/PIT-37;
// a foreign item the personal-activity section of a PIT/ZG of its country.

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkZrodlaSkala.h"

#include <QStringList>

class TDzialalnoscOsobista : public TZwkZrodloItem, public virtual IDzialalnoscOsobista {
 public:
  TDzialalnoscOsobista(TSysNode* pParent, const QString& pTextId, bool pPolska)
      : TZwkZrodloItem(pParent, pTextId, pPolska) {}

  TZezCurrency* Przychod = nullptr;
  TZezCurrency* KosztyArt2 = nullptr;
  TZezCurrency* KosztyArt5 = nullptr;
  TZezBoolean* KosztyArt5IloscStosunkowJeden = nullptr;
  TZezBoolean* KosztyArt5IloscStosunkowWiele = nullptr;
  TZezCurrency* KosztyArt7 = nullptr;
  TZezBoolean* KosztyArt7IloscStosunkowJeden = nullptr;
  TZezBoolean* KosztyArt7IloscStosunkowWiele = nullptr;
  TZezCurrency* KosztyArt9 = nullptr;
  TZezBoolean* KosztyArt9IloscStosunkowJeden = nullptr;
  TZezBoolean* KosztyArt9IloscStosunkowWiele = nullptr;

  void CreateChilds() override;
  // The method pair of a foreign item, then the three relationship pairs
  // (one rule per notification), then on to the parent.
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  void Update() override;
  using TZezNode::Update;

  TKogoDane GetKogo() override { return Kogo(); }
  bool GetPolska() override { return Polska(); }
  TIntf<IZezCurrency> GetPrzychod() override { return TIntf<IZezCurrency>(Przychod); }
  TIntf<IZezCurrency> GetKosztyArt2() override { return TIntf<IZezCurrency>(KosztyArt2); }
  TIntf<IZezCurrency> GetKosztyArt5() override { return TIntf<IZezCurrency>(KosztyArt5); }
  TIntf<IZezBoolean> GetKosztyArt5IloscStosunkowJeden() override { return TIntf<IZezBoolean>(KosztyArt5IloscStosunkowJeden); }
  TIntf<IZezBoolean> GetKosztyArt5IloscStosunkowWiele() override { return TIntf<IZezBoolean>(KosztyArt5IloscStosunkowWiele); }
  TIntf<IZezCurrency> GetKosztyArt7() override { return TIntf<IZezCurrency>(KosztyArt7); }
  TIntf<IZezBoolean> GetKosztyArt7IloscStosunkowJeden() override { return TIntf<IZezBoolean>(KosztyArt7IloscStosunkowJeden); }
  TIntf<IZezBoolean> GetKosztyArt7IloscStosunkowWiele() override { return TIntf<IZezBoolean>(KosztyArt7IloscStosunkowWiele); }
  TIntf<IZezCurrency> GetKosztyArt9() override { return TIntf<IZezCurrency>(KosztyArt9); }
  TIntf<IZezBoolean> GetKosztyArt9IloscStosunkowJeden() override { return TIntf<IZezBoolean>(KosztyArt9IloscStosunkowJeden); }
  TIntf<IZezBoolean> GetKosztyArt9IloscStosunkowWiele() override { return TIntf<IZezBoolean>(KosztyArt9IloscStosunkowWiele); }

 protected:
  // The method pair of a foreign item (nothing here); true when it fired.
  virtual bool ApplyOwnPair(TSysNode* /*Node*/) { return false; }
};

class TDzialalnoscOsobistaPolska : public TDzialalnoscOsobista, public virtual IDzialalnoscOsobistaPolska {
 public:
  TDzialalnoscOsobistaPolska(TSysNode* pParent, const QString& pTextId) : TDzialalnoscOsobista(pParent, pTextId, true) {}

  TZezCurrency* Dochod = nullptr;
  TZezCurrency* Strata = nullptr;
  // Only read from the return: the scale-advances topic writes its box.
  TZezCurrency* Zaliczka = nullptr;

  void CreateChilds() override;
  void Update() override;
  using TZezNode::Update;

  TIntf<IZezCurrency> GetDochod() override { return TIntf<IZezCurrency>(Dochod); }
  TIntf<IZezCurrency> GetStrata() override { return TIntf<IZezCurrency>(Strata); }
  TIntf<IZezCurrency> GetZaliczka() override { return TIntf<IZezCurrency>(Zaliczka); }
};

class TDzialalnoscOsobistaZagranica : public TDzialalnoscOsobista, public virtual IDzialalnoscOsobistaZagranica {
 public:
  TDzialalnoscOsobistaZagranica(TSysNode* pParent, const QString& pTextId)
      : TDzialalnoscOsobista(pParent, pTextId, false) {}

  TZezText* Kraj = nullptr;
  TZezBoolean* Proporcja = nullptr;
  TZezBoolean* Progresja = nullptr;
  TZezCurrency* Podatek = nullptr;

  void CreateChilds() override;
  void Update() override;
  using TZezNode::Update;
  void CheckErrors() override;

  TIntf<IZezText> GetKraj() override { return TIntf<IZezText>(Kraj); }
  TIntf<IZezBoolean> GetProporcja() override { return TIntf<IZezBoolean>(Proporcja); }
  TIntf<IZezBoolean> GetProgresja() override { return TIntf<IZezBoolean>(Progresja); }
  TIntf<IZezCurrency> GetPodatek() override { return TIntf<IZezCurrency>(Podatek); }

 protected:
  bool ApplyOwnPair(TSysNode* Node) override;
};

class TDzialalnoscOsobistaCol
    : public TZwkZrodlaSkalaCol<TDzialalnoscOsobista, TDzialalnoscOsobistaPolska, TDzialalnoscOsobistaZagranica>,
      public virtual IDzialalnoscOsobistaCol {
 public:
  using TZwkZrodlaSkalaCol::TZwkZrodlaSkalaCol;

  TIntf<IDzialalnoscOsobistaPolska> AddPolska(TKogoDane pKogo) override;
  TIntf<IDzialalnoscOsobistaZagranica> AddZagranica(TKogoDane pKogo) override;
  bool HasData(TKogoDane pKogo) override { return TZwkKogoCollection::HasData(pKogo); }
  using TZwkKogoCollection::HasData;

  void ClearForms() override;

  // The member paths the topic writes, for the tests: below a person's
  // block of the personal-activity row, and below a PIT/ZG.
  static QStringList SciezkiPITSkala();
  static QStringList SciezkiPITZG();

 protected:
  void Rebuild(TKogoDane k, THolder* pReturn, int pNr) override;
  void WritePolska(TDzialalnoscOsobistaPolska* pItem) override;
  void WriteZagranica(TDzialalnoscOsobistaZagranica* pItem) override;
};
