#pragma once

// The annex lists of the returns. A list creates its annexes through the
// annex class registered with the set of forms under the class name
// (ZalacznikClass<TORDZU>() registered with
// TZestawFormularzy::RegisterFormularzClass), so a return does not depend on
// the annex units. An add or remove that is refused leaves the list as it is,
// returns nothing (false) and keeps the reason in LastError (0 done, 1 a
// needed choice is missing, 2 refused) and LastErrorMessage; both are reset
// at the start of every add and remove.
//
// Every return that may carry them holds one ORD-ZU list (TORDZUy) and one
// list of payment orders (TUSPWy); the business returns hold per-person
// lists of SPR/MT (TSPRMTy) and PIT/TP (TPITyTP). The returns' own lists with
// rules of their kind derive from TListaZalacznikow.

#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

#include <QString>

class TZestawFormularzy;

// A list of annexes of one class.
class TListaZalacznikow : public TFormulDataListKogoData {
 public:
  using TFormulDataListKogoData::TFormulDataListKogoData;

  // The class name of the annexes ("TORDZU").
  virtual QString KlasaZalacznika() const = 0;
  // The caption a new annex gets from the list; empty: the annex's own.
  virtual QString CaptionZalacznika() const { return QString(); }
  // The typed add of the list (AddORDZU and the like).
  TFormNode* AddItem() override { return Dodaj(); }
  using TFormulDataList::AddItem;
  // Resets the refusal state, then the generic remove.
  bool RemoveItem(int index) override;
  // A list that holds an annex holds data of the user.
  bool BrakDanychUzytkownika() override { return GetCountWithoutCalcInvok() == 0; }

  TZestawFormularzy* Zestaw() const;

 protected:
  // The list's add with its refusals; by default the base add.
  virtual TFormNode* Dodaj();
  // The base add: a new annex of the class for the list's person, appended
  // and marked for recalculation; nothing without a set of forms or when the
  // set knows no such class.
  TFormNode* DodajZalacznik();
  // Sets the refusal state and answers nullptr.
  TFormNode* Odmowa(int pError, const QString& pMessage);
};

// The ORD-ZU list of a return: it holds at most one ORD-ZU. A second add is
// refused (nothing added, LastError 2), so a rebuild that lists a refused
// element skips it.
class TORDZUy : public TListaZalacznikow {
 public:
  using TListaZalacznikow::TListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::ORDZU; }
  TFormNode* AddORDZU() { return Dodaj(); }

 protected:
  TFormNode* Dodaj() override;
};

// The payment orders of a return, any number of them.
class TUSPWy : public TListaZalacznikow {
 public:
  using TListaZalacznikow::TListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::USPW; }
  TFormNode* AddUSPW() { return Dodaj(); }
};

// The SPR/MT reports of one person, any number of them.
class TSPRMTy : public TListaZalacznikow {
 public:
  using TListaZalacznikow::TListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::SPRMT; }
  TFormNode* AddSPRMT() { return Dodaj(); }
};

// The PIT/TP annex of one person: at most one. A second add is refused
// (nothing added, LastError 2), as the ORD-ZU list does.
class TPITyTP : public TListaZalacznikow {
 public:
  using TListaZalacznikow::TListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PITTP; }
  QString CaptionZalacznika() const override { return QStringLiteral("PIT/TP"); }
  TFormNode* AddPITTP() { return Dodaj(); }
  // The reason of the refusal of a second PIT/TP.
  static QString TylkoJedenPITTP();

 protected:
  TFormNode* Dodaj() override;
};
