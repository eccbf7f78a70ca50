#pragma once

// The annex lists of a tax-scale return. Per person: PIT/B, PIT/Z, PIT/ZG,
// PIT/M, SPR/MT, SSE-R, PIT/DS, PIT/BR and PIT/TP (list pairs); once per
// return: PIT/D, PIT-2K, PIT/O, ORD-ZU and USPW.
//
// The lists create their annexes by registered class name and report
// refusals through LastError and LastErrorMessage (TListaZalacznikow of the
// tax year, which also holds the ORD-ZU and USPW lists).

#include "forms/pit36/TParaMalzonkow.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"

#include <QString>

class TPITSkala;
class TZestawFormularzy;

// A list of annexes of one class on a tax-scale return: the annex lists of
// the tax year with the return's own refusals.
class TPITSkala_ListaZalacznikow : public TListaZalacznikow {
 public:
  using TListaZalacznikow::TListaZalacznikow;

  // The list is the second column of a list pair.
  bool DrugaKolumna() const { return FDrugaKolumna; }
  void SetDrugaKolumna(bool Value) { FDrugaKolumna = Value; }

  TPITSkala* PIT() const;

 protected:
  // The checks every per-person add of PIT-36-only annexes starts with: the
  // form's kind must be chosen, and a spouse's list needs a joint settlement.
  // True when the add may go on (false: refused, state set).
  bool SprawdzRodzajIKolumne();

 private:
  bool FDrugaKolumna = false;
};

// A list pair: the first list for the form owner, the second for the other
// person, captioned with the annex symbol.
template <class TLista>
class TPITSkala_ParaListZalacznikow : public TParaMalzonkow<TLista> {
 public:
  using TParaMalzonkow<TLista>::TParaMalzonkow;

 protected:
  // The annex symbol ("PIT/B") and the spouse word of the column captions.
  virtual QString Symbol() const = 0;
  virtual QString Malzonek() const { return QStringLiteral("malzonek"); }
  QString KolumnaCaption(int k) const override {
    return Symbol() + (k == 1 ? QStringLiteral(" podatnik") : QLatin1Char(' ') + Malzonek());
  }
  void InitializeChilds() override {
    TParaMalzonkow<TLista>::InitializeChilds();
    this->Kolumna(2)->SetDrugaKolumna(true);
  }
};

// The pairs whose lists are usable only on a PIT-36, the spouse's only in a
// joint settlement of spouses.
template <class TLista>
class TPITSkala_ParaListPIT36 : public TPITSkala_ParaListZalacznikow<TLista> {
 public:
  using TPITSkala_ParaListZalacznikow<TLista>::TPITSkala_ParaListZalacznikow;

 protected:
  void DoCalculate() override;
};

// Value pass, with a set of forms above: the first list is enabled exactly on
// a PIT-36, the second on a PIT-36 of a joint settlement.
void UstawDostepnoscListPIT36(TFormNode* pPara, TFormNode* pPierwsza, TFormNode* pDruga);

template <class TLista>
void TPITSkala_ParaListPIT36<TLista>::DoCalculate() {
  TPITSkala_ParaListZalacznikow<TLista>::DoCalculate();
  UstawDostepnoscListPIT36(this, this->Kolumna(1), this->Kolumna(2));
}

// --- per-person lists ------------------------------------------------------------------

class TPIT36_PITyB : public TPITSkala_ListaZalacznikow {
 public:
  using TPITSkala_ListaZalacznikow::TPITSkala_ListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PITB; }
  TFormNode* AddPITB() { return Dodaj(); }
  // The person's last PIT/B stays while the person has a PIT/Z or a PIT/BR.
  bool RemoveItem(int index) override;

 protected:
  TFormNode* Dodaj() override;
};

class TPIT36_PITyZ : public TPITSkala_ListaZalacznikow {
 public:
  using TPITSkala_ListaZalacznikow::TPITSkala_ListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PITZ; }
  TFormNode* AddPITZ() { return Dodaj(); }

 protected:
  TFormNode* Dodaj() override;
};

class TPIT36_PITyZG : public TPITSkala_ListaZalacznikow {
 public:
  using TPITSkala_ListaZalacznikow::TPITSkala_ListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PITZG; }
  TFormNode* AddPITZG() { return Dodaj(); }

 protected:
  TFormNode* Dodaj() override;
};

class TPIT36_PITyM : public TPITSkala_ListaZalacznikow {
 public:
  using TPITSkala_ListaZalacznikow::TPITSkala_ListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PITM; }
  TFormNode* AddPITM() { return Dodaj(); }

 protected:
  TFormNode* Dodaj() override;
};

class TPIT36_SPRMTy : public TPITSkala_ListaZalacznikow {
 public:
  using TPITSkala_ListaZalacznikow::TPITSkala_ListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::SPRMT; }
  TFormNode* AddSPRMT() { return Dodaj(); }

 protected:
  TFormNode* Dodaj() override;
};

class TPIT36_SSERy : public TPITSkala_ListaZalacznikow {
 public:
  using TPITSkala_ListaZalacznikow::TPITSkala_ListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::SSER; }
  TFormNode* AddSSER() { return Dodaj(); }

 protected:
  // Only on a return acting as PIT-36.
  TFormNode* Dodaj() override;
};

// PIT/DS: on a PIT-36 only, the spouse's only in a joint settlement.
class TPIT36_PITyDS : public TPITSkala_ListaZalacznikow {
 public:
  using TPITSkala_ListaZalacznikow::TPITSkala_ListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PITDS; }
  TFormNode* AddPITDS() { return Dodaj(); }

 protected:
  TFormNode* Dodaj() override;
};

// PIT/BR: as PIT/DS, and only after a PIT/B of the same person.
class TPIT36_PITyBR : public TPITSkala_ListaZalacznikow {
 public:
  using TPITSkala_ListaZalacznikow::TPITSkala_ListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PITBR; }
  TFormNode* AddPITBR() { return Dodaj(); }

 protected:
  TFormNode* Dodaj() override;
};

// PIT/TP: on a PIT-36 only, one per person; the spouse's list follows no
// settlement-kind rule.
class TPIT36_PITyTP : public TPITSkala_ListaZalacznikow {
 public:
  using TPITSkala_ListaZalacznikow::TPITSkala_ListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PITTP; }
  QString CaptionZalacznika() const override { return QStringLiteral("PIT/TP"); }
  TFormNode* AddPITTP() { return Dodaj(); }

 protected:
  TFormNode* Dodaj() override;
};

// --- the pairs --------------------------------------------------------------------------

class TPIT36_PITyBMalzonkow : public TPITSkala_ParaListPIT36<TPIT36_PITyB> {
 public:
  using TPITSkala_ParaListPIT36::TPITSkala_ParaListPIT36;
  TPIT36_PITyB* GetPITyB(int k) const { return Kolumna(k); }
  TPIT36_PITyB* PITyBOsoby(TKogoDane k) const { return KolumnaOsoby(k); }

 protected:
  QString Symbol() const override { return QStringLiteral("PIT/B"); }
};

class TPIT36_PITyZMalzonkow : public TPITSkala_ParaListPIT36<TPIT36_PITyZ> {
 public:
  using TPITSkala_ParaListPIT36::TPITSkala_ParaListPIT36;
  TPIT36_PITyZ* GetPITyZ(int k) const { return Kolumna(k); }
  TPIT36_PITyZ* PITyZOsoby(TKogoDane k) const { return KolumnaOsoby(k); }

 protected:
  QString Symbol() const override { return QStringLiteral("PIT/Z"); }
};

class TPIT36_PITyZGMalzonkow : public TPITSkala_ParaListPIT36<TPIT36_PITyZG> {
 public:
  using TPITSkala_ParaListPIT36::TPITSkala_ParaListPIT36;
  TPIT36_PITyZG* GetPITyZG(int k) const { return Kolumna(k); }
  TPIT36_PITyZG* PITyZGOsoby(TKogoDane k) const { return KolumnaOsoby(k); }

 protected:
  QString Symbol() const override { return QStringLiteral("PIT/ZG"); }
};

class TPIT36_PITyMMalzonkow : public TPITSkala_ParaListPIT36<TPIT36_PITyM> {
 public:
  using TPITSkala_ParaListPIT36::TPITSkala_ParaListPIT36;
  TPIT36_PITyM* GetPITyM(int k) const { return Kolumna(k); }
  TPIT36_PITyM* PITyMOsoby(TKogoDane k) const { return KolumnaOsoby(k); }

 protected:
  QString Symbol() const override { return QStringLiteral("PIT/M"); }
  QString Malzonek() const override { return QStringLiteral("ma\u0142\u017conek"); }
};

class TPIT36_SPRMTyMalzonkow : public TPITSkala_ParaListPIT36<TPIT36_SPRMTy> {
 public:
  using TPITSkala_ParaListPIT36::TPITSkala_ParaListPIT36;
  TPIT36_SPRMTy* GetSPRMTy(int k) const { return Kolumna(k); }
  TPIT36_SPRMTy* SPRMTyOsoby(TKogoDane k) const { return KolumnaOsoby(k); }

 protected:
  QString Symbol() const override { return QStringLiteral("SPR/MT"); }
};

// The SSE-R lists follow no availability rule; the spouse's annexes get the
// spouse-data message while spouse data is not allowed.
class TSSERyMalzonkow : public TPITSkala_ParaListZalacznikow<TPIT36_SSERy> {
 public:
  using TPITSkala_ParaListZalacznikow::TPITSkala_ParaListZalacznikow;
  TPIT36_SSERy* GetSSERy(int k) const { return Kolumna(k); }
  TPIT36_SSERy* SSERyOsoby(TKogoDane k) const { return KolumnaOsoby(k); }

 protected:
  QString Symbol() const override { return QStringLiteral("SSE-R"); }
  QString Malzonek() const override { return QStringLiteral("ma\u0142\u017conek"); }
  void DoCheck() override;
};

class TPIT36_PITyDSMalzonkow : public TPITSkala_ParaListZalacznikow<TPIT36_PITyDS> {
 public:
  using TPITSkala_ParaListZalacznikow::TPITSkala_ParaListZalacznikow;
  TPIT36_PITyDS* GetPITyDS(int k) const { return Kolumna(k); }
  TPIT36_PITyDS* PITyDSOsoby(TKogoDane k) const { return KolumnaOsoby(k); }

 protected:
  QString Symbol() const override { return QStringLiteral("PIT/DS"); }
};

class TPIT36_PITyBRMalzonkow : public TPITSkala_ParaListZalacznikow<TPIT36_PITyBR> {
 public:
  using TPITSkala_ParaListZalacznikow::TPITSkala_ParaListZalacznikow;
  TPIT36_PITyBR* GetPITyBR(int k) const { return Kolumna(k); }
  TPIT36_PITyBR* PITyBROsoby(TKogoDane k) const { return KolumnaOsoby(k); }

 protected:
  QString Symbol() const override { return QStringLiteral("PIT/BR"); }
};

class TPIT36_PITyTPMalzonkow : public TPITSkala_ParaListZalacznikow<TPIT36_PITyTP> {
 public:
  using TPITSkala_ParaListZalacznikow::TPITSkala_ParaListZalacznikow;
  TPIT36_PITyTP* GetPITyTP(int k) const { return Kolumna(k); }
  TPIT36_PITyTP* PITyTPOsoby(TKogoDane k) const { return KolumnaOsoby(k); }

 protected:
  QString Symbol() const override { return QStringLiteral("PIT/TP"); }
};

// --- lists of the return ------------------------------------------------------------------

// PIT/D: one in the whole settlement; the last one stays while a PIT-2K exists.
class TPIT36_PITyD : public TPITSkala_ListaZalacznikow {
 public:
  using TPITSkala_ListaZalacznikow::TPITSkala_ListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PITD; }
  TFormNode* AddPITD() { return Dodaj(); }
  bool RemoveItem(int index) override;

 protected:
  TFormNode* Dodaj() override;
};

// PIT-2K: one in the whole settlement, on the return that holds the PIT/D.
class TPIT36_PITy2K : public TPITSkala_ListaZalacznikow {
 public:
  using TPITSkala_ListaZalacznikow::TPITSkala_ListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PIT2K; }
  TFormNode* AddPIT2K() { return Dodaj(); }

 protected:
  TFormNode* Dodaj() override;
};

// PIT/O: the annexes are numbered by their position, so a new one also
// marks the set's generator of cross-form values (which reads annex 1) and a
// removal the whole set for calculation.
class TPIT36_TPITyO : public TPITSkala_ListaZalacznikow {
 public:
  using TPITSkala_ListaZalacznikow::TPITSkala_ListaZalacznikow;
  QString KlasaZalacznika() const override { return Tq2017::Klasa::PITO; }
  TFormNode* AddPITO() { return Dodaj(); }
  bool RemoveItem(int index) override;

 protected:
  TFormNode* Dodaj() override;
};
