#include "transfer/TAnalyticFieldNumbers.h"

#include "transfer/TCustomDataTransferSet.h"
#include "transfer/binding/TBindingData.h"

#include <QHash>

namespace {

// Answers from the analytic table the binding tables give (the label a box
// is shown under: its user symbol, else its symbol, else its number), and
// for an identifier the table does not hold from the program-wide list the
// bindings fill (the symbol of its box when that is a box number).
class TAnalyticFieldNumbers : public IAnalyticFieldNumbers {
 public:
  TAnalyticFieldNumbers() {
    FEtykiety.reserve(kAnalyticTableSize);
    for (int i = 0; i < kAnalyticTableSize; ++i) {
      const TAnalyticRecordData& r = kAnalyticTable[i];
      QString etykieta = QString::fromUtf8(r.UserSymbol);
      if (etykieta.isEmpty()) etykieta = QString::fromUtf8(r.Symbol);
      if (etykieta.isEmpty() && r.nrPola) etykieta = QString::number(r.nrPola);
      FEtykiety.insert(QString::fromUtf8(r.AnalyticID).toLower(), etykieta);
    }
  }

  QString ConvertAnalyticToFieldNumber(const QString& pAnalytic) const override {
    auto it = FEtykiety.constFind(pAnalytic.toLower());
    if (it != FEtykiety.constEnd()) return *it;
    const QString symbol = GlobalAnalyticAndSymbolList().FindSymbolByAnalytic(pAnalytic);
    bool ok = false;
    const uint n = symbol.toUInt(&ok);
    return ok && n > 0 ? symbol : QString();
  }

 private:
  QHash<QString, QString> FEtykiety;
};

}  // namespace

std::shared_ptr<const IAnalyticFieldNumbers> AnalyticFieldNumbers() {
  static const std::shared_ptr<const IAnalyticFieldNumbers> numbers = std::make_shared<TAnalyticFieldNumbers>();
  return numbers;
}
