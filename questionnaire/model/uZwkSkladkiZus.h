#pragma once

// Social and health contributions: one item per settlement with a part for
// the taxpayer and one for the spouse, each with a section for the tax
// scale (PIT-36/PIT-37), the flat rate (PIT-36L) and the lump sum (PIT-28).
// A section is editable only while the person has income or contributions
// under its form of taxation; the item cannot be deleted while income
// sources or information forms with contributions exist.

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkStateCheck.h"
#include "questionnaire/model/uZwkTopics.h"

#include <memory>

namespace ZeznawikIID {
inline const QUuid ISkladkiZusCol{QStringLiteral("{1DC836C0-6AF9-4017-B774-0124E292DAAF}")};
inline const QUuid ISkladkiZusItem{QStringLiteral("{CEBDCBC9-2BD3-4276-8F6C-B5E29B72A6C0}")};
inline const QUuid ISkladkiZusPodatnika{QStringLiteral("{504171C9-366C-429E-80EC-F6FD267E8CE2}")};
inline const QUuid ISkladkiZus{QStringLiteral("{587E14FA-D53E-4630-BCD9-8BB0F0144C5C}")};
}  // namespace ZeznawikIID

class ISkladkiZus : public virtual IZezNode {
 public:
  virtual TIntf<IZezCurrency> GetSpoleczne() = 0;
  virtual TIntf<IZezCurrency> GetSpoleczneZagranica() = 0;
  virtual TIntf<IZezCurrency> GetZdrowotne() = 0;
  virtual TIntf<IZezCurrency> GetZdrowotneZagranica() = 0;
  virtual TIntf<IZezCurrency> GetDochodDoOpodatkowania() = 0;
  virtual TIntf<IZezCurrency> GetPodatekNalezny() = 0;
};

class ISkladkiZusPodatnika : public virtual IZezNode {
 public:
  virtual TIntf<ISkladkiZus> GetSkala() = 0;
  virtual TIntf<ISkladkiZus> GetLiniowka() = 0;
  virtual TIntf<ISkladkiZus> GetRyczalt() = 0;
};

class ISkladkiZusItem : public virtual IZezNode {
 public:
  virtual TIntf<ISkladkiZusPodatnika> GetPodatnik() = 0;
  virtual TIntf<ISkladkiZusPodatnika> GetMalzonek() = 0;
  // Podatnik for kdPod, Malzonek for kdMal, nil otherwise.
  virtual TIntf<ISkladkiZusPodatnika> SkladkiPodatnika(TKogoDane pKogo) = 0;
};

// Add (of IZezCollection) answers the existing item when there is one.
class ISkladkiZusCol : public virtual IZezCollection {};

// A contribution paid abroad: the limit messages of its box are not taken
// over (the questionnaire asks the amount as paid).
class TSkladkaZdrowotnaZagraniczna : public TZezCurrency {
 public:
  using TZezCurrency::TZezCurrency;
  bool AcceptCalcError(TError* pError) override;
};

// One section: the four contributions and, shown, the return's taxable
// income and tax due.
class TSkladkiZus : public TSubNode, public virtual ISkladkiZus {
 public:
  using TSubNode::TSubNode;

  TZezCurrency* Spoleczne = nullptr;
  TSkladkaZdrowotnaZagraniczna* SpoleczneZagranica = nullptr;
  TZezCurrency* Zdrowotne = nullptr;
  TSkladkaZdrowotnaZagraniczna* ZdrowotneZagranica = nullptr;
  TZezCurrency* DochodDoOpodatkowania = nullptr;
  TZezCurrency* PodatekNalezny = nullptr;

  void CreateChilds() override;
  // Every answer enabled or not; disabling empties the two shown amounts.
  void AktywujPola(bool pEnabled);
  // The four contributions in the order of their boxes.
  TZezCurrency* Skladka(zwk::TRodzajSkladki pRodzaj) const;

  TIntf<IZezCurrency> GetSpoleczne() override { return TIntf<IZezCurrency>(Spoleczne); }
  TIntf<IZezCurrency> GetSpoleczneZagranica() override { return TIntf<IZezCurrency>(SpoleczneZagranica); }
  TIntf<IZezCurrency> GetZdrowotne() override { return TIntf<IZezCurrency>(Zdrowotne); }
  TIntf<IZezCurrency> GetZdrowotneZagranica() override { return TIntf<IZezCurrency>(ZdrowotneZagranica); }
  TIntf<IZezCurrency> GetDochodDoOpodatkowania() override { return TIntf<IZezCurrency>(DochodDoOpodatkowania); }
  TIntf<IZezCurrency> GetPodatekNalezny() override { return TIntf<IZezCurrency>(PodatekNalezny); }
};

// One person's three sections.
class TSkladkiZusPodatnika : public TKogoNode, public virtual ISkladkiZusPodatnika {
 public:
  using TKogoNode::TKogoNode;

  TSkladkiZus* Skala = nullptr;
  TSkladkiZus* Liniowka = nullptr;
  TSkladkiZus* Ryczalt = nullptr;

  void CreateChilds() override;
  TSkladkiZus* Sekcja(TFormaOpodatkowania pForma) const;
  // Each section editable while the person has income or contributions
  // under its form of taxation.
  void AktualizujAktywnoscSekcji(const TStateCheck& pStateCheck);
  // The sections read back from the returns (none is created).
  void Czytaj();
  void UpdateForms() override;
  void ClearForms() override;

  TIntf<ISkladkiZus> GetSkala() override { return TIntf<ISkladkiZus>(Skala); }
  TIntf<ISkladkiZus> GetLiniowka() override { return TIntf<ISkladkiZus>(Liniowka); }
  TIntf<ISkladkiZus> GetRyczalt() override { return TIntf<ISkladkiZus>(Ryczalt); }

 private:
  // The person whose scale return holds this person's rows.
  TKogoDane OsobaZeznaniaSkala() const;
};

class TSkladkiZusItem : public TSubNode, public virtual ISkladkiZusItem {
 public:
  using TSubNode::TSubNode;
  ~TSkladkiZusItem() override;

  TSkladkiZusPodatnika* Podatnik = nullptr;
  TSkladkiZusPodatnika* Malzonek = nullptr;

  void CreateChilds() override;
  void Update() override;
  using TZezNode::Update;
  void UpdateForms() override;
  // The deceased spouse's amounts bound for his own flat-rate or lump-sum
  // return.
  void CheckErrors() override;
  // Refused with a message while income sources or information forms with
  // contributions exist.
  void Delete() override;
  TPITSkalaRodzajPowiazan RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) override;
  const TStateCheck* StateCheck() const { return FStateCheck.get(); }

  TIntf<ISkladkiZusPodatnika> GetPodatnik() override { return TIntf<ISkladkiZusPodatnika>(Podatnik); }
  TIntf<ISkladkiZusPodatnika> GetMalzonek() override { return TIntf<ISkladkiZusPodatnika>(Malzonek); }
  TIntf<ISkladkiZusPodatnika> SkladkiPodatnika(TKogoDane pKogo) override;

  // The deceased-spouse message (with "##NazwaFormatkiZeznawik##" left for
  // the user interface).
  static QString KomunikatMalzonekZmarl();
  static QString KomunikatUsuwania();

 protected:
  void Construct() override;

 private:
  std::unique_ptr<TStateCheck> FStateCheck;
};

class TSkladkiZusCol : public TZwkKogoCollection, public virtual ISkladkiZusCol {
 public:
  using TZwkKogoCollection::TZwkKogoCollection;
  ~TSkladkiZusCol() override;

  int GetItemMax() override { return 1; }
  const TZezNodeClass* GetItemClass() override { return TZezNodeClass::Of<TSkladkiZusItem>(); }
  TSkladkiZusItem* Item() const;
  // The existing item, else a new one.
  TIntf<IZezNode> Add() override;
  // The item's update; without one, an item is made when either person has
  // income sources, contributions on the returns or contributions on the
  // information forms.
  void Update() override;
  using TZezNode::Update;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;
  const TStateCheck* StateCheck() const { return FStateCheck.get(); }

 protected:
  void Construct() override;

 private:
  std::unique_ptr<TStateCheck> FStateCheck;
};
