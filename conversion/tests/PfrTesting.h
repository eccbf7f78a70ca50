#pragma once

// Helpers of the pre-filled return tests: the fixtures (the program's own
// renditions in the Ministry's element names, tests/data/pfr), a small
// country and tax-office list, and the boxes of an imported set read by
// analytic identifier.

#include "conversion/uGenerateSetFromXML.h"
#include "dictionaries/DictionaryRecords.h"
#include "transfer/UDataTransferPITIntf.h"

#include <QString>

#include <vector>

namespace pfr_test {

// The fixture's text; the running test fails when it cannot be read.
QString Fixture(const QString& pName);

// Countries PL, DE and CZ; the offices 9901 and 0202.
class TPfrTestDictionary : public IDictionaryModule {
 public:
  TPfrTestDictionary();
  bool IsLoaded(TDictionaryTable) const override { return true; }
  const std::vector<TUrzadSkarbowyRecord>& UrzedySkarbowe() const override { return FUrzedy; }
  const std::vector<TKrajRecord>& Kraje() const override { return FKraje; }
  const std::vector<TKrajRecord>& KrajePITTP() const override { return FKraje; }
  const std::vector<TWojewodztwoRecord>& Wojewodztwa() const override { return FWoj; }
  const std::vector<TPowiatRecord>& Powiaty() const override { return FPow; }
  const std::vector<TGminaRecord>& Gminy() const override { return FGmi; }
  const std::vector<TSSERecord>& SSEY() const override { return FSSE; }
  const std::vector<TSSERodzajKosztuRecord>& SSERodzajKosztuRecords() const override { return FSSEK; }
  const std::vector<TTypIdentyfikatoraOsobyRecord>& TypIdentyfikatoraOsoby() const override { return FTyp; }
  const std::vector<TNumerWyboruDSPR>& NumerWyboruDSPRRecords() const override { return FDSPR; }

 private:
  std::vector<TUrzadSkarbowyRecord> FUrzedy;
  std::vector<TKrajRecord> FKraje;
  std::vector<TWojewodztwoRecord> FWoj;
  std::vector<TPowiatRecord> FPow;
  std::vector<TGminaRecord> FGmi;
  std::vector<TSSERecord> FSSE;
  std::vector<TSSERodzajKosztuRecord> FSSEK;
  std::vector<TTypIdentyfikatoraOsobyRecord> FTyp;
  std::vector<TNumerWyboruDSPR> FDSPR;
};

const TPfrTestDictionary& TestDictionary();
// The import's services with the test lists.
TXMLRozliczenie::TServices TestServices();

// The set made from the text with the test lists.
TIntf<IDataTransferSet> Import(const QString& pXML);

// A form of the set, its reference dropped without freeing it.
IDataTransferForm* PITSkala(const TIntf<IDataTransferSet>& pSet, TKogoDanePIT pKogo = kogo_podatnika);
IDataTransferForm* PITOForm(const TIntf<IDataTransferSet>& pSet, int pIndex, TKogoDanePIT pKogo = kogo_podatnika);

// The box of the form (analytic identifier or symbol); nullptr and a
// failure of the running test when it has none.
IDataTransferItem* Box(IDataTransferForm* pForm, const QString& pAnalytic);
// Its text ("" for none), "<empty>" for an empty box.
QString BoxText(IDataTransferForm* pForm, const QString& pAnalytic);

// The same for the box of that printed number.
IDataTransferItem* BoxNr(IDataTransferForm* pForm, int pNumber);
QString BoxNrText(IDataTransferForm* pForm, int pNumber);

// A minimal declaration around the given "PozycjeSzczegolowe" children.
QString Declaration(const QString& pKod, const QString& pPozycje, const QString& pRola1 = QStringLiteral("Podatnik"),
                    const QString& pExtra = QString());

}  // namespace pfr_test
