#pragma once

// Address blocks of the returns and their ten text fields.
//
// TAdres is an address without a country, TAdresZKrajem one with a country
// (its first child). Each block enters its fields into the address list of
// the set of forms when it is built and takes them out again when it is
// destroyed; the ZAP-3 correspondence address never enters the list. The set
// offers that list through IListaDanychAdresowych; a set without it simply
// keeps no list.

#include "engine/TFormNode.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFTekst240.h"

#include <QString>
#include <QStringList>

#include <vector>

class TPoleFormularza;

// What the set of forms offers the address fields: the non-owning list of
// every address part and spouse-address check box of the forms' address
// blocks and of both persons' buffers, in the order they were added. A field
// finds the list through its nearest ancestor that offers it.
class IListaDanychAdresowych {
 public:
  virtual ~IListaDanychAdresowych() = default;
  virtual std::vector<TPoleFormularza*>& ListaDanychAdresowych() = 0;
};

// The list of the nearest ancestor of pNode that offers one, or nullptr.
IListaDanychAdresowych* ListaDanychAdresowychZKontekstu(const TFormNode* pNode);
// The field enters / leaves the list of its context (nothing without one).
void DodajDoListyDanychAdresowych(TPoleFormularza* pPole);
void UsunZListyDanychAdresowych(TPoleFormularza* pPole);

// Type keys of the ten address parts (shared by the forms' address fields and
// the persons' buffers) and of the spouse-address check boxes.
QString TypKluczaKraj();
QString TypKluczaWojewodztwo();
QString TypKluczaPowiat();
QString TypKluczaGmina();
QString TypKluczaUlica();
QString TypKluczaNrDomu();
QString TypKluczaNrLokalu();
QString TypKluczaMiejscowosc();
QString TypKluczaKodPocztowy();
QString TypKluczaPoczta();
QString TypKluczaAdresMalzonkaTakiSam();
// The ten address keys in the order country, voivodeship, district, commune,
// street, house number, flat number, locality, postal code, post office.
const QStringList& TypyKluczyAdresu();

// The common part of the ten address fields: they leave the synchronisation
// of like fields, answer the person key and their type key, say whether the
// address synchronisation keeps them equal, and copy a loaded text into the
// person's buffer.
class TAdresPole : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;

  QString GetContextData() override;
  QString SynchroTypes() override;
  bool Synchronizowane() override;
  void SetValue(const QString& v) override;

  // The type key of the field's datum.
  virtual QString TypeKey() const = 0;

 protected:
  void DoCalculate() override;
  // Fields of the voivodeship, district, commune and post office.
  virtual bool CzescAdministracyjna() const { return false; }
};

class TKraj : public TAdresPole {
 public:
  using TAdresPole::TAdresPole;
  QString TypeKey() const override;
  void SetEmpty(bool Value) override { TAdresPole::SetEmpty(Value); }

 protected:
  void InitializeChilds() override;
};
class TWojewodztwo : public TAdresPole {
 public:
  using TAdresPole::TAdresPole;
  QString TypeKey() const override;
  QString GetValue() override { return TAdresPole::GetValue(); }

 protected:
  bool CzescAdministracyjna() const override { return true; }
};
class TPowiat : public TAdresPole {
 public:
  using TAdresPole::TAdresPole;
  QString TypeKey() const override;
  void SetEmpty(bool Value) override { TAdresPole::SetEmpty(Value); }

 protected:
  bool CzescAdministracyjna() const override { return true; }
};
class TGmina : public TAdresPole {
 public:
  using TAdresPole::TAdresPole;
  QString TypeKey() const override;

 protected:
  bool CzescAdministracyjna() const override { return true; }
};
class TUlica : public TAdresPole {
 public:
  using TAdresPole::TAdresPole;
  QString TypeKey() const override;
};
class TNrDomu : public TAdresPole {
 public:
  using TAdresPole::TAdresPole;
  QString TypeKey() const override;
};
class TNrLokalu : public TAdresPole {
 public:
  using TAdresPole::TAdresPole;
  QString TypeKey() const override;
};
class TMiejscowosc : public TAdresPole {
 public:
  using TAdresPole::TAdresPole;
  QString TypeKey() const override;

 protected:
  void InitializeChilds() override;
};
class TKodPocztowy : public TAdresPole {
 public:
  using TAdresPole::TAdresPole;
  QString TypeKey() const override;
};
class TPoczta : public TAdresPole {
 public:
  using TAdresPole::TAdresPole;
  QString TypeKey() const override;

 protected:
  bool CzescAdministracyjna() const override { return true; }
};

// "The spouse's address is the same as the taxpayer's" box of an address
// block. The address synchronisation keeps it equal to the person's buffer
// only on a tax-scale return, and there only in a joint settlement or in the
// block of the form's own person; a value read from a saved set also goes to
// the person's buffer.
class TAdresZamieszMalzonkTakiSamJakPodatn : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
  QString GetContextData() override;
  QString SynchroTypes() override;
  bool Synchronizowane() override;
  void SetValue(bool v) override;
  using TPFLogiczne::SetValue;
};

// An address without a country.
class TAdres : public TFormNode {
 public:
  using TFormNode::TFormNode;
  ~TAdres() override;

  TWojewodztwo* Wojewodztwo = nullptr;
  TPowiat* Powiat = nullptr;
  TGmina* Gmina = nullptr;
  TUlica* Ulica = nullptr;
  TNrDomu* NrDomu = nullptr;
  TNrLokalu* NrLokalu = nullptr;
  TMiejscowosc* Miejscowosc = nullptr;
  TKodPocztowy* KodPocztowy = nullptr;
  TPoczta* Poczta = nullptr;
  TAdresZamieszMalzonkTakiSamJakPodatn* AdresZamieszMalzonkTakiSamJakPodatn = nullptr;

  virtual void CheckKodPocztowy();
  void CheckNrDomu();
  void CheckMiejscowosc();

  // The missing-field checks are skipped for an address on a joint tax-scale
  // return whose spouse's address is marked the same as the taxpayer's.
  bool WyjatekTakiSamAdres();

 protected:
  void InitializeChilds() override;
  // The block's fields enter the set's address list.
  bool NaLiscieAdresow() const;
  void DodajDoListy(TPoleFormularza* pPole);
  void UsunZListy(TPoleFormularza* pPole);
  // A missing value under the identification gate.
  void BrakPola(TAdresPole* pPole, const QString& pTekst);
  bool BramkaIdentyfikacji() const;
};

// An address with a country.
class TAdresZKrajem : public TAdres {
 public:
  using TAdres::TAdres;
  ~TAdresZKrajem() override;

  TKraj* Kraj = nullptr;

  void CheckWojewodztwo();
  void CheckPowiat();
  void CheckGmina();
  void CheckPoczta();
  void CheckKraj();
  void CheckKodPocztowy() override;

  // The country is "Polska", whatever the letter case.
  bool Polska();

 protected:
  void InitializeChilds() override;

 private:
  void BrakPolaWPolsce(TAdresPole* pPole, const QString& pTekst);
};
