#pragma once

// The person's own buffer of identification data (identifier, names, birth
// date, the ten parts of the residence address, the statements about the
// spouse and the spouse-address check box) and the person's tax office, kept
// on the person node independently of any form.
//
// The buffer fields answer the same person and type keys as the like fields
// of the forms. While the set's BuforDanychIdentyfikacyjnychAktywny is on the
// identity fields, the address parts and the tax office follow the forms
// through the synchronisation of like fields; the address parts and the check
// box are members of the set's address list, which the address synchroniser
// keeps in step with every address block. The buffer, not the form fields,
// posts a person's required-data messages.

#include "engine/TFormNode.h"
#include "engine/TPFData.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFTekst.h"
#include "taxyear/Tq2017_StanCywilny.h"

#include <QString>

#include <vector>

class TCalcPodatnik;
class TDaneIdentyfikacyjnePodatnika;

// What the buffer fields share: the person key and the person's node.
namespace PolaPodatnika {
// The person node above the field, or nullptr.
TCalcPodatnik* Podatnik(const TFormNode* pNode);
// The buffer above the field, or nullptr.
TDaneIdentyfikacyjnePodatnika* Bufor(const TFormNode* pNode);
// The required-data rule of the identity fields: messages on (or the spouse's
// data on an annex) and a form of the person in the set.
bool RegulaDanychOsobowych(const TFormNode* pNode);
// The required-data rule of the address parts.
bool RegulaAdresu(const TFormNode* pNode);
// The required-data rule of the tax office.
bool RegulaUrzedu(const TFormNode* pNode);
}  // namespace PolaPodatnika

// --- identity -------------------------------------------------------------------------

class TNumerIdentyfikacyjnyPodatnika : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
  QString GetContextData() override;
  QString SynchroTypes() override;

 protected:
  void DoCheck() override;
};

// The birth date; an empty date is filled from a valid PESEL of the buffer.
class TDataUrodzeniaPodatnika : public TPFData {
 public:
  using TPFData::TPFData;
  QString GetContextData() override;
  QString SynchroTypes() override;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

class TNazwiskoPodatnika : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
  QString GetContextData() override;
  QString SynchroTypes() override;

 protected:
  void DoCheck() override;
};

class TPierwszeImiePodatnika : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
  QString GetContextData() override;
  QString SynchroTypes() override;

 protected:
  void DoCheck() override;
};

// --- address --------------------------------------------------------------------------

// An address part of the buffer: a member of the set's address list for its
// whole life, always accepting values of the address synchroniser.
class TAdresPodatnikaPole : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
  ~TAdresPodatnikaPole() override;

  QString GetContextData() override;
  QString SynchroTypes() override { return TypeKey(); }
  bool Synchronizowane() override { return true; }
  virtual QString TypeKey() const = 0;

 protected:
  void AfterConstruction() override;
  void DoCheck() override;
  // When the part is required: never, always, or only in a Polish address.
  enum class TWymagane { Nie, Zawsze, WPolsce };
  virtual TWymagane Wymagane() const { return TWymagane::Nie; }
  virtual QString KomunikatBraku() const { return QString(); }
};

class TKrajPodatnika : public TAdresPodatnikaPole {
 public:
  using TAdresPodatnikaPole::TAdresPodatnikaPole;
  QString TypeKey() const override;
  void SetValue(const QString& v) override { TAdresPodatnikaPole::SetValue(v); }
  using TAdresPodatnikaPole::SetValue;

 protected:
  TWymagane Wymagane() const override { return TWymagane::Zawsze; }
  QString KomunikatBraku() const override;
};
class TWojewodztwoPodatnika : public TAdresPodatnikaPole {
 public:
  using TAdresPodatnikaPole::TAdresPodatnikaPole;
  QString TypeKey() const override;
  QString GetValue() override { return TAdresPodatnikaPole::GetValue(); }
  void SetValue(const QString& v) override { TAdresPodatnikaPole::SetValue(v); }
  using TAdresPodatnikaPole::SetValue;

 protected:
  TWymagane Wymagane() const override { return TWymagane::WPolsce; }
  QString KomunikatBraku() const override;
};
class TPowiatPodatnika : public TAdresPodatnikaPole {
 public:
  using TAdresPodatnikaPole::TAdresPodatnikaPole;
  QString TypeKey() const override;

 protected:
  TWymagane Wymagane() const override { return TWymagane::WPolsce; }
  QString KomunikatBraku() const override;
};
class TGminaPodatnika : public TAdresPodatnikaPole {
 public:
  using TAdresPodatnikaPole::TAdresPodatnikaPole;
  QString TypeKey() const override;

 protected:
  TWymagane Wymagane() const override { return TWymagane::WPolsce; }
  QString KomunikatBraku() const override;
};
class TUlicaPodatnika : public TAdresPodatnikaPole {
 public:
  using TAdresPodatnikaPole::TAdresPodatnikaPole;
  QString TypeKey() const override;
};
class TNrDomuPodatnika : public TAdresPodatnikaPole {
 public:
  using TAdresPodatnikaPole::TAdresPodatnikaPole;
  QString TypeKey() const override;

 protected:
  TWymagane Wymagane() const override { return TWymagane::Zawsze; }
  QString KomunikatBraku() const override;
};
class TNrLokaluPodatnika : public TAdresPodatnikaPole {
 public:
  using TAdresPodatnikaPole::TAdresPodatnikaPole;
  QString TypeKey() const override;
};
class TMiejscowoscPodatnika : public TAdresPodatnikaPole {
 public:
  using TAdresPodatnikaPole::TAdresPodatnikaPole;
  QString TypeKey() const override;

 protected:
  TWymagane Wymagane() const override { return TWymagane::Zawsze; }
  QString KomunikatBraku() const override;
};
class TKodPocztowyPodatnika : public TAdresPodatnikaPole {
 public:
  using TAdresPodatnikaPole::TAdresPodatnikaPole;
  QString TypeKey() const override;

 protected:
  TWymagane Wymagane() const override { return TWymagane::Zawsze; }
  QString KomunikatBraku() const override;
};
class TPocztaPodatnika : public TAdresPodatnikaPole {
 public:
  using TAdresPodatnikaPole::TAdresPodatnikaPole;
  QString TypeKey() const override;

 protected:
  TWymagane Wymagane() const override { return TWymagane::WPolsce; }
  QString KomunikatBraku() const override;
};

// The buffer's "the spouse's address is the same as the taxpayer's" box: a
// member of the set's address list that always accepts the synchroniser's
// values.
class TAdrZamieszMalzonkTakiSamJakPodatn : public TPFLogiczne {
 public:
  using TPFLogiczne::TPFLogiczne;
  ~TAdrZamieszMalzonkTakiSamJakPodatn() override;

  QString GetContextData() override;
  QString SynchroTypes() override;
  bool Synchronizowane() override { return true; }
  void SetValue(bool v) override { TPFLogiczne::SetValue(v); }
  void SetEmpty(bool Value) override { TPFLogiczne::SetEmpty(Value); }
  using TPFLogiczne::SetValue;

 protected:
  void AfterConstruction() override;
};

// --- the buffer -------------------------------------------------------------------------

class TDaneIdentyfikacyjnePodatnika : public TFormNode {
 public:
  using TFormNode::TFormNode;

  TNumerIdentyfikacyjnyPodatnika* NrIdent = nullptr;
  TDataUrodzeniaPodatnika* DataUrodzenia = nullptr;
  TNazwiskoPodatnika* Nazwisko = nullptr;
  TPierwszeImiePodatnika* PierwszeImie = nullptr;
  TKrajPodatnika* Kraj = nullptr;
  TWojewodztwoPodatnika* Wojewodztwo = nullptr;
  TPowiatPodatnika* Powiat = nullptr;
  TGminaPodatnika* Gmina = nullptr;
  TUlicaPodatnika* Ulica = nullptr;
  TNrDomuPodatnika* NrDomu = nullptr;
  TNrLokaluPodatnika* NrLokalu = nullptr;
  TMiejscowoscPodatnika* Miejscowosc = nullptr;
  TKodPocztowyPodatnika* KodPocztowy = nullptr;
  TPocztaPodatnika* Poczta = nullptr;
  TPodatnBezMalzonk* PodatnikBezMalzonek = nullptr;
  TMalzonekZmarl* MalzonekZmarl = nullptr;
  TBrakWspolnMajatkow* BrakWspolnMajatkow = nullptr;
  TAdrZamieszMalzonkTakiSamJakPodatn* AdresZamieszMalzonkTakiSamJakPodatn = nullptr;

  // The fourteen fields that follow BuforDanychIdentyfikacyjnychAktywny (the
  // person's tax office is the fifteenth), in the order the set switches
  // them: identifier, birth date, surname, first name, then the ten address
  // parts.
  std::vector<TFormNode*> PolaSynchronizowane() const;
  // The ten address parts in the order country, voivodeship, district,
  // commune, street, house number, flat number, locality, postal code, post
  // office.
  std::vector<TPFTekst*> CzesciAdresu() const;
  // The buffer's country is Poland ("polska" in any letter case).
  bool Polska();

 protected:
  void InitializeChilds() override;
  // The format check of a Polish postal code.
  void DoCheck() override;
};

// The person's tax office across forms.
class TUrzadSkarbowyPodatnika : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
  QString GetContextData() override;
  QString SynchroTypes() override;

 protected:
  void DoCheck() override;
};

// The spouse's data appear on the first PIT/O (or else the first PIT/D) of
// some PIT-36/PIT-37 or PIT-28 of the set.
bool DaneMalzonkaNaZalacznikach(TFormNode* pSet);
// The spouse's data are filled on the PIT/O (unless its box says they are not
// filled there) / on the PIT/D (unless it has a separation ruling).
bool DaneMalzonkaNaPITO(TFormNode* pPITO);
bool DaneMalzonkaNaPITD(TFormNode* pPITD);
