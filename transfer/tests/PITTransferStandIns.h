#pragma once

// Stand-ins of the returns, annexes and statements whose own units are not
// part of the program yet, for the tests of the tax year's data-transfer
// set: their class names and their annex lists under the member names the
// data-transfer forms read (PIT28_PITyD, InnePrzychody.PITyZG, ORDZUy, ...).
// Each annex carries one amount box "Kwota". The tax-scale return, PIT/O,
// PIT/D, PIT-2K, ORD-ZU and the payers' forms are the real ones.

#include "engine/TEnumItem.h"
#include "engine/TKwota2.h"
#include "engine/TPFEnum.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_ListaZalacznikow.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "forms/zap3/uZAP3.h"
#include "transfer/TDataTransferSet.h"

#include <QString>

namespace pit_transfer_test {

// An annex with one amount box.
class TAneks : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;
  TKwota2* Kwota = nullptr;

 protected:
  void InitializeChilds() override {
    TZalacznikKogoData::InitializeChilds();
    KOLTAR_MEMBER(Kwota, TKwota2, this, QStringLiteral("Kwota"), true);
  }
};

#define PIT_TRANSFER_ANNEX(Name)  \
  class Name : public TAneks {    \
   public:                        \
    using TAneks::TAneks;         \
  };
PIT_TRANSFER_ANNEX(TPITB)
PIT_TRANSFER_ANNEX(TPITZ)
PIT_TRANSFER_ANNEX(TPITZG)
PIT_TRANSFER_ANNEX(TPITM)
PIT_TRANSFER_ANNEX(TPITDS)
PIT_TRANSFER_ANNEX(TPITBR)
PIT_TRANSFER_ANNEX(TPITTP)
PIT_TRANSFER_ANNEX(TSPRMT)
PIT_TRANSFER_ANNEX(TSSERA)
PIT_TRANSFER_ANNEX(TSSEA)
PIT_TRANSFER_ANNEX(TPIT28A)
PIT_TRANSFER_ANNEX(TPIT28B)
#undef PIT_TRANSFER_ANNEX

// A list of annexes of the class given at creation.
class TLista : public TListaZalacznikow {
 public:
  TLista(TFormNode* AParent, const QString& AKlasa) : TListaZalacznikow(AParent), FKlasa(AKlasa) {}
  QString KlasaZalacznika() const override { return FKlasa; }

 private:
  QString FKlasa;
};

// PIT/28B: refused for a single parent and for spouses filing jointly.
class TPITy28B : public TLista {
 public:
  explicit TPITy28B(TFormNode* AParent) : TLista(AParent, QStringLiteral("TPIT28B")) {}

 protected:
  TFormNode* Dodaj() override {
    SetLastError(0, QString());
    TZestawFormularzy* set = Zestaw();
    if (!set) return nullptr;
    const TEnumRodzajRozliczenia kind = set->_RodzajRozliczenia();
    if (kind == rroOsobySamotnieWychowujacejDziecko || kind == rroMalzonkowRazem) {
      return Odmowa(2, QStringLiteral("Niedozwolone przy danym rodzaju rozliczenia"));
    }
    return DodajZalacznik();
  }
};

// The USPW statement: USP-1 or USP-2.
class TCzymJestemUSPW : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TEnumItem* USP1 = nullptr;
  TEnumItem* USP2 = nullptr;

 protected:
  void InitializeChilds() override {
    TPFEnum::InitializeChilds();
    USP1 = AddEnum();
    USP1->SetMemberName(QStringLiteral("USP1"));
    USP2 = AddEnum();
    USP2->SetMemberName(QStringLiteral("USP2"));
  }
};
class TUSPW : public TAneks {
 public:
  using TAneks::TAneks;
  TCzymJestemUSPW* CzymJestemUSPW = nullptr;

 protected:
  void InitializeChilds() override {
    TAneks::InitializeChilds();
    KOLTAR_MEMBER(CzymJestemUSPW, TCzymJestemUSPW, this, QString(), true);
  }
};

// SSE-R with its two lists of annexes.
class TSSER : public TAneks {
 public:
  using TAneks::TAneks;
  TLista* SSERAy = nullptr;
  TLista* SSEAy = nullptr;

 protected:
  void InitializeChilds() override {
    TAneks::InitializeChilds();
    KOLTAR_MEMBER(SSERAy, TLista, this, QStringLiteral("TSSERA"));
    KOLTAR_MEMBER(SSEAy, TLista, this, QStringLiteral("TSSEA"));
  }
};

// --- returns ----------------------------------------------------------------------------------

class TForma : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  TKwota2* Kwota = nullptr;
  TORDZUy* ORDZUy = nullptr;

 protected:
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    KOLTAR_MEMBER(Kwota, TKwota2, this, QStringLiteral("Kwota"), true);
    KOLTAR_MEMBER(ORDZUy, TORDZUy, this);
  }
};

class TFormaZUSPW : public TForma {
 public:
  using TForma::TForma;
  TUSPWy* USPWy = nullptr;

 protected:
  void InitializeChilds() override {
    TForma::InitializeChilds();
    KOLTAR_MEMBER(USPWy, TUSPWy, this);
  }
};

class TPIT28 : public TFormaZUSPW {
 public:
  using TFormaZUSPW::TFormaZUSPW;
  TLista* PIT28_PITy28A = nullptr;
  TPITy28B* PIT28_PITy28B = nullptr;
  TLista* PIT28_PITyD = nullptr;
  TLista* PIT28_PITy2K = nullptr;
  TLista* PIT28_PITyO = nullptr;
  TLista* PIT28_SPRMTy = nullptr;
  // The set of forms counts the housing annexes of a PIT-28.
  TFormulDataList* AnnexList(const QString& pAnnexClass) override {
    if (pAnnexClass == Tq2017::Klasa::PITD) return PIT28_PITyD;
    if (pAnnexClass == Tq2017::Klasa::PIT2K) return PIT28_PITy2K;
    if (pAnnexClass == Tq2017::Klasa::PITO) return PIT28_PITyO;
    return nullptr;
  }

 protected:
  void InitializeChilds() override {
    TFormaZUSPW::InitializeChilds();
    KOLTAR_MEMBER(PIT28_PITy28A, TLista, this, QStringLiteral("TPIT28A"));
    KOLTAR_MEMBER(PIT28_PITy28B, TPITy28B, this);
    KOLTAR_MEMBER(PIT28_PITyD, TLista, this, QStringLiteral("TPITD"));
    KOLTAR_MEMBER(PIT28_PITy2K, TLista, this, QStringLiteral("TPIT2K"));
    KOLTAR_MEMBER(PIT28_PITyO, TLista, this, QStringLiteral("TPITO"));
    KOLTAR_MEMBER(PIT28_SPRMTy, TLista, this, QStringLiteral("TSPRMT"));
  }
};

class TPIT36L : public TFormaZUSPW {
 public:
  using TFormaZUSPW::TFormaZUSPW;
  TLista* PIT36L_PITyB = nullptr;
  TLista* PIT36L_PITyZ = nullptr;
  TLista* PIT36L_PITyZG = nullptr;

 protected:
  void InitializeChilds() override {
    TFormaZUSPW::InitializeChilds();
    KOLTAR_MEMBER(PIT36L_PITyB, TLista, this, QStringLiteral("TPITB"));
    KOLTAR_MEMBER(PIT36L_PITyZ, TLista, this, QStringLiteral("TPITZ"));
    KOLTAR_MEMBER(PIT36L_PITyZG, TLista, this, QStringLiteral("TPITZG"));
  }
};

class TInnePrzychody : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TLista* PITyZG = nullptr;

 protected:
  void InitializeChilds() override {
    TFormNode::InitializeChilds();
    KOLTAR_MEMBER(PITyZG, TLista, this, QStringLiteral("TPITZG"));
  }
};

class TPIT38 : public TFormaZUSPW {
 public:
  using TFormaZUSPW::TFormaZUSPW;
  TInnePrzychody* InnePrzychody = nullptr;

 protected:
  void InitializeChilds() override {
    TFormaZUSPW::InitializeChilds();
    KOLTAR_MEMBER(InnePrzychody, TInnePrzychody, this);
  }
};

class TPIT16A : public TForma {
 public:
  using TForma::TForma;
};
class TPIT19A : public TForma {
 public:
  using TForma::TForma;
};
class TPITCFC : public TFormaZUSPW {
 public:
  using TFormaZUSPW::TFormaZUSPW;
};

// Registers every stand-in with the set's calculation set (a new calculation
// set after a change of kind needs it again).
inline void RejestrujZastepcze(TZestawFormularzy* pZestaw) {
  pZestaw->RegisterFormularzClass(FormularzClass<TPIT28>());
  pZestaw->RegisterFormularzClass(FormularzClass<TPIT36L>());
  pZestaw->RegisterFormularzClass(FormularzClass<TPIT38>());
  pZestaw->RegisterFormularzClass(FormularzClass<TPIT16A>());
  pZestaw->RegisterFormularzClass(FormularzClass<TPIT19A>());
  pZestaw->RegisterFormularzClass(FormularzClass<TPITCFC>());
  RejestrujZAP3(pZestaw);
  pZestaw->RegisterFormularzClass(ZalacznikClass<TPITB>());
  pZestaw->RegisterFormularzClass(ZalacznikClass<TPITZ>());
  pZestaw->RegisterFormularzClass(ZalacznikClass<TPITZG>());
  pZestaw->RegisterFormularzClass(ZalacznikClass<TPITM>());
  pZestaw->RegisterFormularzClass(ZalacznikClass<TPITDS>());
  pZestaw->RegisterFormularzClass(ZalacznikClass<TPITBR>());
  pZestaw->RegisterFormularzClass(ZalacznikClass<TPITTP>());
  pZestaw->RegisterFormularzClass(ZalacznikClass<TSPRMT>());
  pZestaw->RegisterFormularzClass(ZalacznikClass<TSSER>());
  pZestaw->RegisterFormularzClass(ZalacznikClass<TSSERA>());
  pZestaw->RegisterFormularzClass(ZalacznikClass<TSSEA>());
  pZestaw->RegisterFormularzClass(ZalacznikClass<TPIT28A>());
  pZestaw->RegisterFormularzClass(ZalacznikClass<TPIT28B>());
  pZestaw->RegisterFormularzClass(ZalacznikClass<TUSPW>());
}

// A set of the kind with the stand-ins registered.
inline TIntf<TDataTransferSet> NowyZestaw(TDataTransfer_RodzajRozliczenia pRodzaj = rrPodatnika) {
  TIntf<TDataTransferSet> set(new TDataTransferSet(pRodzaj));
  RejestrujZastepcze(set->Zestaw());
  return set;
}

// The set changes its kind and gets the stand-ins again.
inline void ZmienRodzaj(TDataTransferSet* pSet, TDataTransfer_RodzajRozliczenia pRodzaj) {
  pSet->SetRodzajRozliczenia(pRodzaj);
  if (pSet->Zestaw()) RejestrujZastepcze(pSet->Zestaw());
}

// The data-transfer form behind an interface.
template <class I>
TDataTransferForm* Forma(const TIntf<I>& p) {
  return dynamic_cast<TDataTransferForm*>(p.get());
}

}  // namespace pit_transfer_test
