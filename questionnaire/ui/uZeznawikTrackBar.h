#pragma once

// The amount-split slider between a tax-scale edit ("Skala(PIT-36/37)")
// and a lump-sum edit ("Ryczałt(PIT-28)"): its position is the lump-sum
// share in percent. Moving it rewrites both edits; once no mouse button is
// held (so keyboard and groove moves count too) the two answers are
// written.

#include "questionnaire/ui/uZeznawikTrackBarSplit.h"

#include <QPointer>
#include <QSlider>
#include <QTimer>

#include <functional>

namespace uZeznawikControls {

class TEdit;

class TTrackBar : public QSlider {
 public:
  inline static const QString kSumatorMessage = QStringLiteral(
      "Użycie sumatora w polu \"Skala(PIT-36/37)\" lub/i \"Ryczałt(PIT-28)\" uniemożliwia podział kwot przy "
      "pomocy \"suwaka\".");

  explicit TTrackBar(QWidget* Parent = nullptr);
  ~TTrackBar() override;

  // Binds the slider to its two edits and places it by their amounts.
  void Update(TEdit* EditSkala, TEdit* EditRyczalt);
  TEdit* EditSkala() const { return FEditSkala; }
  TEdit* EditRyczalt() const { return FEditRyczalt; }
  Currency KwotaSkala() const { return FKwotaSkala; }
  Currency KwotaRyczalt() const { return FKwotaRyczalt; }
  QTimer* Timer() { return &FTimer; }
  // One turn of the 1 ms timer: nothing while the left button is held,
  // else the fields are written.
  void TimerFired();
  // Whether the left mouse button is held (tests replace it).
  static std::function<bool()>& LeftButtonDown();

 private:
  void PositionChanged();
  void ReadAmounts();

  bool FLockChange = false;
  QTimer FTimer;
  Currency FKwotaSkala;
  Currency FKwotaRyczalt;
  QPointer<TEdit> FEditSkala;
  QPointer<TEdit> FEditRyczalt;
  bool FFirstTime = true;
};

}  // namespace uZeznawikControls
