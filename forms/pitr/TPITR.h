#pragma once

// PIT-R: the payer's information on the amounts paid month by month for
// social and civic activities, with the amounts free of tax (diets and cost
// refunds). It stands either as a form of the set of forms or in the PIT-R
// list (PityR) of a PIT-11; its boxes and checks are the same in both places.

#include "engine/TFormNode.h"
#include "engine/TKwota2Nieujemna.h"
#include "taxyear/Tq2017_DaneIdentOsFiz.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Rok.h"
#include "taxyear/Tq2017_UPITClassesNew.h"

#include <array>

class TKwWyplaconaKraj : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
};
class TKwWolnaArt21Ust1Pkt16LitBKraj : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
};
class TKwWolnaArt21Ust1Pkt17Kraj : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
};
// The month's amount after the free amounts: empty while the three boxes are
// empty, 0 when the free amounts exceed the paid one.
class TKwPoOdliczKwWolnychKraj : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// One month's section (boxes 12 + 4(m - 1) to 15 + 4(m - 1)).
class TInforKwWyplMiesiacami : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TKwWyplaconaKraj* KwWyplaconaKraj = nullptr;
  TKwWolnaArt21Ust1Pkt16LitBKraj* KwWolnaArt21Ust1Pkt16LitBKraj = nullptr;
  TKwWolnaArt21Ust1Pkt17Kraj* KwWolnaArt21Ust1Pkt17Kraj = nullptr;
  TKwPoOdliczKwWolnychKraj* KwPoOdliczKwWolnychKraj = nullptr;

 protected:
  void InitializeChilds() override;
  // The month checks, in the domestic scope only.
  void DoCheck() override;
};

// Box 60: the sum of the twelve months' net amounts.
class TRazemKwPoOdliczKwWolnychKraj : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

class TPITR : public TFormularzKogoData {
 public:
  TPITR(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption = QString(), bool AEnable = true,
        TXmlElement pNode = TXmlElement());

  TZakresPIT* Zakres = nullptr;
  TRokPodatkowy* RokPodatkowy = nullptr;
  TNazwaOpisPlatnika* NazwaOpisPlatnika = nullptr;
  TDaneIdentOsFiz* DaneIdentOsFiz = nullptr;
  // Months 1 to 12 at indices 0 to 11 (members InforKwWyplMiesiacami1 to 12).
  std::array<TInforKwWyplMiesiacami*, 12> InforKwWyplMiesiacami{};
  TRazemKwPoOdliczKwWolnychKraj* RazemKwPoOdliczKwWolnychKraj = nullptr;

  // The section of month pMiesiac (1 to 12).
  TInforKwWyplMiesiacami* Miesiac(int pMiesiac) const;
  // The domestic scope is chosen.
  bool Uproszczony();

  // A PIT-R of a PIT-11's list is loaded from its saved element after it was
  // added: its children are found by the element's own identifier offset.
  void LoadFromNode(TXmlElement pNode, int pOfset) override;

 protected:
  void InitializeChilds() override;
};

// The PIT-R list of a PIT-11 (the form's person).
class TPITyR : public TFormulDataListKogoData {
 public:
  using TFormulDataListKogoData::TFormulDataListKogoData;

  // A new PIT-R of the list's person, appended and marked for calculation.
  TPITR* AddPITR();
  TFormNode* AddItem() override { return AddPITR(); }
  using TFormulDataList::AddItem;
  TPITR* PITR(int index) const;
};
