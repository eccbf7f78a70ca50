#include "transfer/TAnalyticFieldNumbers.h"

#include "transfer/TCustomDataTransferSet.h"

namespace {

// Answers from the program-wide list the bindings fill: the symbol of the
// identifier's box when it is a box number.
class TAnalyticFieldNumbers : public IAnalyticFieldNumbers {
 public:
  QString ConvertAnalyticToFieldNumber(const QString& pAnalytic) const override {
    const QString symbol = GlobalAnalyticAndSymbolList().FindSymbolByAnalytic(pAnalytic);
    bool ok = false;
    const uint n = symbol.toUInt(&ok);
    return ok && n > 0 ? symbol : QString();
  }
};

}  // namespace

std::shared_ptr<const IAnalyticFieldNumbers> AnalyticFieldNumbers() {
  static const std::shared_ptr<const IAnalyticFieldNumbers> numbers = std::make_shared<TAnalyticFieldNumbers>();
  return numbers;
}
