#pragma once

// Rehabilitation expenses of a disabled person, per person and per return
// kind (scale, lump sum): the medicines of each month with their deductible
// part, the assistance dog, the car, the guide, the expenses without a
// limit and PIT/O's "Nie obliczaj automatycznie". PIT/O applies the limits.

#include "questionnaire/model/uZwkOdliczeniaOdDochodu.h"

#include <array>

namespace ZeznawikIID {
inline const QUuid IRehabilitacjaCol{QStringLiteral("{7D9CBB18-6180-40A6-A907-0A35246E3826}")};
inline const QUuid IRehabilitacjaForma{QStringLiteral("{7D77AD6D-0A94-46C2-AB22-1D28E5B1E068}")};
inline const QUuid IRehabilitacja{QStringLiteral("{D2FCDF37-16D7-4544-82A3-916117C30E5A}")};
}  // namespace ZeznawikIID

using TMonthsRange = int;

class IRehabilitacja : public virtual IZezNode {
 public:
  // nil outside 1..12.
  virtual TIntf<IZezCurrency> GetLeki(TMonthsRange pMonth) = 0;
  virtual TIntf<IZezCurrency> GetLekiDoOdliczenia(TMonthsRange pMonth) = 0;
  virtual TIntf<IZezCurrency> GetPies() = 0;
  virtual TIntf<IZezCurrency> GetSamochod() = 0;
  virtual TIntf<IZezCurrency> GetPrzewodnik() = 0;
  virtual TIntf<IZezCurrency> GetNielimitowane() = 0;
  virtual TIntf<IZezBoolean> GetRehabNieObliczajAutomatem() = 0;
};

class IRehabilitacjaForma : public virtual IOdliczenieOsoby {
 public:
  virtual TIntf<IRehabilitacja> GetSkala() = 0;
  virtual TIntf<IRehabilitacja> GetRyczalt() = 0;
};

// Add answers the person's item when there is one.
class IRehabilitacjaCol : public virtual IOdliczeniaOsobCol<IRehabilitacjaForma> {};

// One return kind's answers.
class TRehabilitacja : public TSubNode, public virtual IRehabilitacja {
 public:
  using TSubNode::TSubNode;
  using TLekiArray = std::array<TZezCurrency*, 12>;
  TLekiArray FLeki{};
  TLekiArray FLekiDoOdlicz{};
  TZezCurrency* FPies = nullptr;
  TZezCurrency* FSamochod = nullptr;
  TZezCurrency* FPrzewodnik = nullptr;
  TZezCurrency* FNielimitowane = nullptr;
  TZezBoolean* FRehabNieObliczajAutomatem = nullptr;

  void CreateChilds() override;
  // The inherited pass, then the 29 answers refreshed.
  void Update() override;
  using TZezNode::Update;
  // Written in the block of a PIT/O column: the flag first, then the
  // medicines, their deductible parts and the other expenses.
  void Zapisz(TFormNode* pBlok);
  void Czytaj(TFormNode* pBlok);
  // The amounts in the order of the messages (not the flag).
  std::vector<TZezCurrency*> Kwoty() const;

  TIntf<IZezCurrency> GetLeki(TMonthsRange pMonth) override;
  TIntf<IZezCurrency> GetLekiDoOdliczenia(TMonthsRange pMonth) override;
  TIntf<IZezCurrency> GetPies() override { return TIntf<IZezCurrency>(FPies); }
  TIntf<IZezCurrency> GetSamochod() override { return TIntf<IZezCurrency>(FSamochod); }
  TIntf<IZezCurrency> GetPrzewodnik() override { return TIntf<IZezCurrency>(FPrzewodnik); }
  TIntf<IZezCurrency> GetNielimitowane() override { return TIntf<IZezCurrency>(FNielimitowane); }
  TIntf<IZezBoolean> GetRehabNieObliczajAutomatem() override {
    return TIntf<IZezBoolean>(FRehabNieObliczajAutomatem);
  }

  // The block's member path below a PIT/O column and the boxes' paths
  // below the block, for the tests.
  static QString SciezkaBloku();
  static QStringList SciezkiPol();
};

class TRehabilitacjaForma : public TOdliczenieOsoby, public virtual IRehabilitacjaForma {
 public:
  using TOdliczenieOsoby::TOdliczenieOsoby;
  TRehabilitacja* Skala = nullptr;
  TRehabilitacja* Ryczalt = nullptr;
  void CreateChilds() override;
  void Update() override;
  using TZezNode::Update;
  void CheckErrors() override;
  TKogoDane GetKogo() override { return Kogo(); }
  TIntf<IRehabilitacja> GetSkala() override { return TIntf<IRehabilitacja>(Skala); }
  TIntf<IRehabilitacja> GetRyczalt() override { return TIntf<IRehabilitacja>(Ryczalt); }
};

class TRehabilitacjaCol : public TOdliczeniaOsobColIntf<IRehabilitacjaForma, TRehabilitacjaForma>,
                          public virtual IRehabilitacjaCol {
 public:
  using TOdliczeniaOsobColIntf::TOdliczeniaOsobColIntf;
  int GetItemMax() override { return 2; }
  // The person's item when there is one, else a new one.
  TZezNode* AddKogo(TKogoDane pKogo) override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;

 protected:
  TOdliczenieOsoby* NowyElement() override;
  bool Dany(TOdliczenieOsoby* pItem, TCelOdliczenia pCel) override;
  void Zapisz(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) override;
  bool MaDane(TFormularz* pPITO, TFormNode* pKolumna) override;
  void Czytaj(TOdliczenieOsoby* pItem, TCelOdliczenia pCel, TFormularz* pPITO, TFormNode* pKolumna) override;
  void Wyczysc(TFormularz* pPITO, TFormNode* pKolumna) override;
};
