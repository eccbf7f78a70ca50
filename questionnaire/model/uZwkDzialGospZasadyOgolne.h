#pragma once

// The topic of non-agricultural business taxed on the general rules: on
// the tax scale (PIT-36 with PIT/B and PIT/ZG annexes) or at the flat 19%
// rate (PIT-36L with PIT/B annexes), per person, run in Poland or abroad,
// alone or as a share in a partnership.
//
// A domestic item fills a business or partnership section of a PIT/B of
// its person; a foreign item with the proportional deduction fills the
// foreign columns of such a section (joining the section of the same
// business when its foreign part is free) and gets a PIT/ZG of its country
// whose tax box the tax-paid-abroad topic writes; a foreign scale item with
// exemption with progression fills section A of a PIT/ZG of its country.
// Changes of the form, the method and the country of a foreign item keep
// the tax-paid-abroad topic in step.

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkTopics.h"

#include <QStringList>

class TError;
class TFormNode;
class THolder;
class TPodatekZaplaconyZaGranicaCol;

namespace zwk {

// The PIT/ZG of person k below the return whose country is pKraj (compared
// upper-cased) and that pWolny accepts; else one appended after the last,
// its country set to pKraj (nullptr without a return).
THolder* ZalacznikZGKraju(THolder* pReturn, TKogoDane k, const QString& pKraj,
                          const std::function<bool(TFormularz*)>& pWolny);
// The PIT-36/PIT-37 an item of person k on the tax scale lands on, found or
// created: in joint filing the taxpayer's, else the person's own, of the
// kind the root votes for the person who owns it (PIT-36 by default).
THolder* ZeznanieSkalaOsoby(TSubNode* pNode, TKogoDane k);
// The deceased spouse's flat-rate message, the years filled in.
QString KomunikatLiniowkaMalzonekZmarl();
// The reminder to update the tax paid abroad.
QString KomunikatPrzeniesPodatek();

}  // namespace zwk

// The country of a business: its box's "Polska" message is the topic's own.
class TDGKraj : public TZezText {
 public:
  using TZezText::TZezText;
  bool AcceptCalcError(TError* pError) override;
};

class TDzialGospZasadyOgolne : public TSubNode, public virtual IDzialGospZasadyOgolne {
 public:
  TDzialGospZasadyOgolne(TSysNode* pParent, const QString& pTextId);

  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }
  bool Polska() const { return FPolska; }
  // Domestic: "Polska" in Kraj, which is then disabled.
  void SetPolska(bool Value);

  TDGKraj* Kraj = nullptr;
  TZezBoolean* Progresja = nullptr;
  TZezBoolean* Proporcja = nullptr;
  TZezBoolean* FormaOpodatSkala = nullptr;
  TZezBoolean* FormaOpodatLiniowka = nullptr;
  TZezBoolean* DzialalnoscJednoosobowa = nullptr;
  TZezBoolean* DzialalnoscSpolka = nullptr;
  TZezText* RodzajDzialalnosci = nullptr;
  TZezText* Regon = nullptr;
  TZezText* MiejsceProwadzenia = nullptr;
  TZezCurrency* Przychod = nullptr;
  TZezBoolean* IgnorujUdzialProcentPrzych = nullptr;
  TZezCurrency* Koszty = nullptr;
  TZezBoolean* IgnorujUdzialProcentKoszty = nullptr;
  TZezCurrency* DochodStrata = nullptr;
  TZezText* NazwaSpolki = nullptr;
  TZezFloat* Udzial = nullptr;
  TZezText* IdentyfikatorPodatkowy = nullptr;
  TZezCurrency* PrzychodSpolki = nullptr;
  TZezCurrency* KosztySpolki = nullptr;
  TZezCurrency* DochodStrataSpolki = nullptr;

  // The country lower-cased and trimmed.
  QString KrajKey();
  bool Skala() { return FormaOpodatSkala->Value(); }
  bool Liniowka() { return FormaOpodatLiniowka->Value(); }
  bool MaForme() { return Skala() || Liniowka(); }
  // A partnership item (else a business one).
  bool Spolka() { return DzialalnoscSpolka->Value(); }

  void CreateChilds() override;
  // The exclusive pairs and, for the form, the method and the country, the
  // question about separate PIT/ZG annexes and the tax paid abroad kept in
  // step; then on to the parent.
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  void Update() override;
  using TZezNode::Update;
  void CheckErrors() override;
  // A foreign item going reminds of the tax paid abroad.
  void Delete() override;

  // IDzialGospZasadyOgolne
  TKogoDane GetKogo() override { return FKogo; }
  bool GetPolska() override { return FPolska; }
  TIntf<IZezText> GetKraj() override { return TIntf<IZezText>(Kraj); }
  TIntf<IZezBoolean> GetProgresja() override { return TIntf<IZezBoolean>(Progresja); }
  TIntf<IZezBoolean> GetProporcja() override { return TIntf<IZezBoolean>(Proporcja); }
  TIntf<IZezBoolean> GetFormaOpodatSkala() override { return TIntf<IZezBoolean>(FormaOpodatSkala); }
  TIntf<IZezBoolean> GetFormaOpodatLiniowka() override { return TIntf<IZezBoolean>(FormaOpodatLiniowka); }
  TIntf<IZezBoolean> GetDzialalnoscJednoosobowa() override { return TIntf<IZezBoolean>(DzialalnoscJednoosobowa); }
  TIntf<IZezBoolean> GetDzialalnoscSpolka() override { return TIntf<IZezBoolean>(DzialalnoscSpolka); }
  TIntf<IZezText> GetRodzajDzialalnosci() override { return TIntf<IZezText>(RodzajDzialalnosci); }
  TIntf<IZezText> GetRegon() override { return TIntf<IZezText>(Regon); }
  TIntf<IZezText> GetMiejsceProwadzenia() override { return TIntf<IZezText>(MiejsceProwadzenia); }
  TIntf<IZezCurrency> GetPrzychod() override { return TIntf<IZezCurrency>(Przychod); }
  TIntf<IZezBoolean> GetIgnorujUdzialProcentPrzych() override { return TIntf<IZezBoolean>(IgnorujUdzialProcentPrzych); }
  TIntf<IZezCurrency> GetKoszty() override { return TIntf<IZezCurrency>(Koszty); }
  TIntf<IZezBoolean> GetIgnorujUdzialProcentKoszty() override { return TIntf<IZezBoolean>(IgnorujUdzialProcentKoszty); }
  TIntf<IZezCurrency> GetDochodStrata() override { return TIntf<IZezCurrency>(DochodStrata); }
  TIntf<IZezText> GetNazwaSpolki() override { return TIntf<IZezText>(NazwaSpolki); }
  TIntf<IZezFloat> GetUdzial() override { return TIntf<IZezFloat>(Udzial); }
  TIntf<IZezText> GetIdentyfikatorPodatkowy() override { return TIntf<IZezText>(IdentyfikatorPodatkowy); }
  TIntf<IZezCurrency> GetPrzychodSpolki() override { return TIntf<IZezCurrency>(PrzychodSpolki); }
  TIntf<IZezCurrency> GetKosztySpolki() override { return TIntf<IZezCurrency>(KosztySpolki); }
  TIntf<IZezCurrency> GetDochodStrataSpolki() override { return TIntf<IZezCurrency>(DochodStrataSpolki); }
  bool IstniejeJuzDGZagSkalaProgresjaZTakimKrajem() override;

 private:
  // The tax paid abroad kept in step with a change of form (F0: 1 scale,
  // 2 flat rate, 0 none), method (M0: 1 proportional, 2 progression, 0
  // none) or country (K0); false refuses the change.
  bool SynchronizujPodatek(int F0, int M0, const QString& K0);
  TKogoDane FKogo = kdUndef;
  bool FPolska = true;
  bool FProcessing = false;
};

class TDzialGospZasadyOgolneCol : public TZwkKogoCollection, public virtual IDzialGospZasadyOgolneCol {
 public:
  using TZwkKogoCollection::TZwkKogoCollection;

  TKogoDane KogoOfItem(TZezNode* pItem) const override;
  TDzialGospZasadyOgolne* Item(int pIndex) const;
  const TZezNodeClass* GetItemClass() override { return TZezNodeClass::Of<TDzialGospZasadyOgolne>(); }

  TIntf<IDzialGospZasadyOgolne> Add(TKogoDane pKogo, bool pPolska) override;
  using TZwkKogoCollection::Add;
  // An item of the person (any for kdUndef) with the flat rate (pLiniowka)
  // or the scale ticked that is not deep-empty.
  bool HasData(TKogoDane pKogo, bool pLiniowka) override;
  using TZwkKogoCollection::HasData;
  // pDG is a foreign scale item with progression and another such item of
  // its person has the same country.
  bool IstniejeJuzDGZagSkalaProgresjaZTakimKrajem(TDzialGospZasadyOgolne* pDG);
  // Another item of the person than pSkip, proportional, of the country
  // (lower-cased) and, for pForma 1, 2 or 3, of the scale, of the flat rate
  // or of either.
  bool InnaProporcjonalna(const TDzialGospZasadyOgolne* pSkip, TKogoDane k, const QString& pKraj, int pForma = 0) const;
  // The tax-paid-abroad topic of the same root (nullptr outside one).
  TPodatekZaplaconyZaGranicaCol* PodatekZaGranica() const;

  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  void ItemDeleted() override;
  void Update() override;
  void UpdateForms() override;
  void ClearForms() override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;
  TPITSkalaRodzajPowiazan RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) override;

  // The member paths the topic binds, for the tests: below a business and
  // a partnership section of a PIT/B, below a PIT/ZG.
  static QStringList SciezkiDG();
  static QStringList SciezkiSpolka();
  static QStringList SciezkiPITZG();

 private:
  TDzialGospZasadyOgolne* Make(TKogoDane pKogo, bool pPolska);
  void Reconstruct();
  void ReadPITB(THolder* pReturn, TKogoDane k, bool pLiniowka);
  void ReadPITZG(THolder* pReturn, TKogoDane k);
  // The return an item with a form lands on (nullptr without a form).
  THolder* Zeznanie(TDzialGospZasadyOgolne* pItem);
  void WritePITB(TKogoDane k);
  void CreatePITZG(TKogoDane k);
  void WritePITZG(TKogoDane k);
};
