#pragma once

// The dictionary lists the windows read, copied once from the program's
// dictionaries into plain arrays by a thread of their own: the fixed lists
// first (the special economic zones, their cost kinds, the kinds of
// personal identifier, the agricultural choices of PIT/DS), then the
// voivodeships, the Ministry's communes, the tax offices (their missing
// micro-accounts built from the base account), the counties, the PIT/TP
// country list and the countries. Without the dictionaries' interface the
// plain fallback lists ("<TABLE>_ATR") are read instead and the PIT/TP
// country list stays empty. A getter of a list still loading waits for it
// in 10 ms steps; freeing the module stops the thread and waits for it.

#include "dictionaries/DictionaryRecords.h"

#include <QString>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class IAdrDictIntf;

struct TMiejscowoscRecord {
  QString NazwaMiejscowosci;
  QString KodGminy;
  QString NazwaGminy;
  QString NazwaPowiatu;
  QString NazwaWojewodztwa;
};

class IUrzadSkarbowy;

// The record of an office row of the dictionaries (its accounts as stored).
TUrzadSkarbowyRecord UrzadSkarbowyRecord(const IUrzadSkarbowy& us);

// Fills the empty CIT, VAT, PIT and IND accounts of an office whose base
// account (RachDoch) is set with the tax micro-accounts built from it.
void CompleteTaxOfficeAccounts(TUrzadSkarbowyRecord& record);

// The PIT/TP form's country codes, in the form's order (253).
const std::vector<QString>& KrajePITTPCodes();

class TDictionaryModule : public IDictionaryModule {
 public:
  // Starts loading at once; `intf` may be none.
  explicit TDictionaryModule(std::shared_ptr<IAdrDictIntf> intf);
  ~TDictionaryModule() override;
  TDictionaryModule(const TDictionaryModule&) = delete;
  TDictionaryModule& operator=(const TDictionaryModule&) = delete;

  IAdrDictIntf* AdrDictIntf() const { return FAdrDictIntf.get(); }

  bool IsLoaded(TDictionaryTable table) const override;
  const std::vector<TUrzadSkarbowyRecord>& UrzedySkarbowe() const override;
  const std::vector<TKrajRecord>& Kraje() const override;
  const std::vector<TKrajRecord>& KrajePITTP() const override;
  const std::vector<TWojewodztwoRecord>& Wojewodztwa() const override;
  const std::vector<TPowiatRecord>& Powiaty() const override;
  const std::vector<TGminaRecord>& Gminy() const override;
  const std::vector<TSSERecord>& SSEY() const override { return FSSEY; }
  const std::vector<TSSERodzajKosztuRecord>& SSERodzajKosztuRecords() const override {
    return FSSERodzajKosztuRecords;
  }
  const std::vector<TTypIdentyfikatoraOsobyRecord>& TypIdentyfikatoraOsoby() const override {
    return FTypIdentyfikatoraOsoby;
  }
  const std::vector<TNumerWyboruDSPR>& NumerWyboruDSPRRecords() const override { return FNumerWyboruDSPRRecords; }

  // The locality array (the loader leaves it empty).
  const std::vector<TMiejscowoscRecord>& GetMiejscowosci() const;
  // The localities of one commune (by the names), kept as the locality
  // array. Call only after the loader has ended.
  const std::vector<TMiejscowoscRecord>& GetMiejscowosci(const QString& woj, const QString& powiat,
                                                         const QString& gmina);

  // Whether the loading thread has ended (every flag is clear then).
  bool Finished() const { return FFinished.load(); }

 private:
  void Execute();
  void FillFixedLists();
  void LoadFromInterface();
  void LoadFromATRResources();
  bool Terminated() const { return FTerminated.load(std::memory_order_relaxed); }
  static void WaitWhileLoading(const std::atomic<bool>& flag);
  void ClearFlags();

  std::shared_ptr<IAdrDictIntf> FAdrDictIntf;
  std::vector<TKrajRecord> FKraje, FKrajePITTP;
  std::vector<TWojewodztwoRecord> FWojewodztwa;
  std::vector<TPowiatRecord> FPowiaty;
  std::vector<TGminaRecord> FGminy;
  std::vector<TMiejscowoscRecord> FMiejscowosci;
  std::vector<TUrzadSkarbowyRecord> FUrzedySkarbowe;
  std::vector<TSSERecord> FSSEY;
  std::vector<TSSERodzajKosztuRecord> FSSERodzajKosztuRecords;
  std::vector<TTypIdentyfikatoraOsobyRecord> FTypIdentyfikatoraOsoby;
  std::vector<TNumerWyboruDSPR> FNumerWyboruDSPRRecords;
  std::atomic<bool> FKrajeLoading{true}, FWojewodztwaLoading{true}, FPowiatyLoading{true}, FGminyLoading{true},
      FUrzedySkarboweLoading{true}, FMiejscowosciLoading{true};
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FFinished{false};
  std::thread FThread;
};
