/*
 * Gives tests a dictionary module without files, threads or loading: a test fills the public
 * vectors, and the overridden getters hand out references to those same vectors. Changes to a list
 * are therefore seen at once by code that already holds the module.
 */
#pragma once

// A dictionary module of records a test puts in its public lists, every
// table loaded.

#include "dictionaries/DictionaryRecords.h"

#include <vector>

namespace dict_testing {

class TRecordDictionaries : public IDictionaryModule {
 public:
  // True for whatever table is asked about, even one whose list is empty, so code under test never
  // has to wait.
  bool IsLoaded(TDictionaryTable) const override { return true; }
  const std::vector<TUrzadSkarbowyRecord>& UrzedySkarbowe() const override { return US; }
  const std::vector<TKrajRecord>& Kraje() const override { return Kraje_; }
  // The same countries as Kraje() unless a test says otherwise.
  const std::vector<TKrajRecord>& KrajePITTP() const override { return Kraje_; }
  const std::vector<TWojewodztwoRecord>& Wojewodztwa() const override { return Woj; }
  const std::vector<TPowiatRecord>& Powiaty() const override { return Pow; }
  const std::vector<TGminaRecord>& Gminy() const override { return Gmi; }
  const std::vector<TSSERecord>& SSEY() const override { return SSE; }
  const std::vector<TSSERodzajKosztuRecord>& SSERodzajKosztuRecords() const override { return SSEKoszt; }
  const std::vector<TTypIdentyfikatoraOsobyRecord>& TypIdentyfikatoraOsoby() const override { return TypId; }
  const std::vector<TNumerWyboruDSPR>& NumerWyboruDSPRRecords() const override { return DSPR; }

  // Fill the lists before the code under test keeps references to single records, as a growing
  // vector moves its records.
  std::vector<TUrzadSkarbowyRecord> US;
  std::vector<TKrajRecord> Kraje_;
  std::vector<TWojewodztwoRecord> Woj;
  std::vector<TPowiatRecord> Pow;
  std::vector<TGminaRecord> Gmi;
  std::vector<TSSERecord> SSE;
  std::vector<TSSERodzajKosztuRecord> SSEKoszt;
  std::vector<TTypIdentyfikatoraOsobyRecord> TypId;
  std::vector<TNumerWyboruDSPR> DSPR;
};

}  // namespace dict_testing
