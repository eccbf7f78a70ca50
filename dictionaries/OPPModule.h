#pragma once

// The suggested public-benefit organisations: the program's list
// (resource "LISTA_OPP", one zlib stream of Windows-1250 comma text, one
// organisation a line), its items made when first asked for and kept, the
// random pick weighted by the share counts, and the organisation chosen now,
// which new settlements take as their default.

#include "dictionaries/DictionaryRecords.h"
#include "formview/tooltip/uTooltipServicesIntf.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOPPModule : public IOPPModule {
 public:
  // A whole number from 0 to bound - 1.
  using TRandom = std::function<std::uint64_t(std::uint64_t bound)>;

  // The program's list; a missing resource raises EResourceNotFound, a
  // damaged one std::runtime_error. `random` none: the program's generator,
  // seeded once from the clock.
  explicit TOPPModule(TRandom random = {});
  // The list from its packed bytes (the resource's content).
  static std::unique_ptr<TOPPModule> FromPacked(const QByteArray& packed, TRandom random = {});

  int Count() const override { return int(FLines.size()); }
  // The item of a line, made on first request (a banner named but missing
  // raises EResourceNotFound then); nullptr outside 0 .. Count()-1.
  const TOPPItem* GetItem(int index) const override;
  // A random organisation other than `exclude`, each weighted by its share
  // count; nullptr when none outside `exclude` has a positive count.
  const TOPPItem* GetRandomRecord(const TOPPItem* exclude) override;
  // The chosen organisation := a random one.
  void SetRandomRecord();
  TOPPResultRecord OPPRecord() const override { return FOPPRecord; }
  void SetOPPRecord(const TOPPResultRecord& record) { FOPPRecord = record; }

 private:
  struct TFromLines {};
  TOPPModule(TFromLines, QStringList lines, TRandom random);
  void LoadOPPList(const QByteArray& packed);

  QStringList FLines;
  mutable std::vector<std::unique_ptr<TOPPItem>> FItems;  // by line, made on demand
  TOPPResultRecord FOPPRecord;
  TRandom FRandom;
};
