#pragma once

// The summary report of a settlement (root RAPORT): for each main return of
// each person the amounts that matter (deductions taken, amount to pay,
// overpayment, refunds, amounts carried to next year) and the 1% message,
// and at the root the balance (overpayments and refunds minus amounts to
// pay). Everything is read from the data-transfer set by analytic
// identifiers. The builder touches only the set it is given and its own
// document, so the comparison worker may build reports on its thread.

#include "platform/Currency.h"
#include "transfer/UDataTransferPITIntf.h"

#include <QString>

#include <memory>
#include <unordered_set>
#include <vector>

class TRXmlNode;

namespace uPodsumowanieRaport2017 {
class TFormularz;
}

class TPodsumowanieRaport {
 public:
  explicit TPodsumowanieRaport(TIntf<IDataTransferSet> pDataTransferSet);
  ~TPodsumowanieRaport();
  TPodsumowanieRaport(const TPodsumowanieRaport&) = delete;
  TPodsumowanieRaport& operator=(const TPodsumowanieRaport&) = delete;

  // The report's XML text ("<?xml version="1.0"?>" and the RAPORT element).
  QString GenerateXML();

  const TIntf<IDataTransferSet>& DataTransferSet() const { return FDataTransferSet; }
  TDataTransfer_RodzajRozliczenia RodzajRozliczenia() const { return FRodzaj; }
  TRXmlNode* XMLRaportNode() const { return FXMLRaportNode.get(); }
  Currency& Suma() { return FSuma; }
  const std::vector<uPodsumowanieRaport2017::TFormularz*>& FormularzList() const { return FFormularzList; }

  // A part of this form is already in the report: a set that answers the
  // joint return for both persons yields one part, not two.
  bool Contains(IDataTransferForm* pForm) const;
  // Parts add themselves when made and leave when freed.
  void Add(std::unique_ptr<uPodsumowanieRaport2017::TFormularz> pPart);
  void Remove(uPodsumowanieRaport2017::TFormularz* pPart);

 private:
  TIntf<IDataTransferSet> FDataTransferSet;
  TDataTransfer_RodzajRozliczenia FRodzaj = rrUndefined;
  std::vector<uPodsumowanieRaport2017::TFormularz*> FFormularzList;
  std::vector<std::unique_ptr<uPodsumowanieRaport2017::TFormularz>> FOwned;
  std::unordered_set<const void*> FForms;
  std::unique_ptr<TRXmlNode> FXMLRaportNode;
  Currency FSuma;
};

// The report of the set; empty for a set that is nil.
QString GetPodsumowanieRaportXML(const TIntf<IDataTransferSet>& pDataTransferSet);

// The NAME of a report's root for the settlement kind.
QString PodsumowanieRaportName(TDataTransfer_RodzajRozliczenia pRodzaj);
