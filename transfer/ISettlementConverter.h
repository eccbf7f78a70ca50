#pragma once

// The converter of a settlement into another settlement kind, as the
// data-transfer exports and the settlement document reach it. The
// settlement conversion implements it over a source set and registers its
// factory at start-up; tests register fakes.

#include "transfer/UDataTransferPITIntf.h"

#include <QString>

#include <functional>
#include <memory>

class TDataTransferSet;

class ISettlementConverter {
 public:
  virtual ~ISettlementConverter() = default;
  // The reasons that prevent converting the source settlement to
  // pRodzajRozliczenia (pAbsolute: the strict check); empty when nothing
  // prevents it, and always empty for a source of undefined kind.
  virtual QString CheckConversionTo(TDataTransfer_RodzajRozliczenia pRodzajRozliczenia, bool pAbsolute) = 0;
  // A new set of that kind holding the source settlement converted form by
  // form; the source is left unchanged.
  virtual TIntf<IDataTransferSet> KonwertujDo(TDataTransfer_RodzajRozliczenia pRodzajRozliczenia) = 0;
};

// Makes a converter over a source set (the converter does not own the set;
// the set outlives it).
using TSettlementConverterFactory = std::function<std::unique_ptr<ISettlementConverter>(TDataTransferSet& pSource)>;

// Installs the factory (an empty function removes it); safe from any thread.
void RegisterSettlementConverterFactory(TSettlementConverterFactory pFactory);

// A converter over pSource from the installed factory, or nullptr when no
// factory is installed.
std::unique_ptr<ISettlementConverter> CreateSettlementConverter(TDataTransferSet& pSource);
