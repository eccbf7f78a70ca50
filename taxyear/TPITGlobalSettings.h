#pragma once

#include "engine/TGlobalSettings.h"
#include "engine/uBazaKRSOPP.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

class TFormNode;

// The printed box number of a box named by a dotted analytic identifier
// ("PITBR.PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG.Kwota"), for
// messages and captions that quote another form's box. The data-transfer
// layer provides the real table; tests install a small one.
class IAnalyticFieldNumbers {
 public:
  virtual ~IAnalyticFieldNumbers() = default;
  // The box number as text; empty when the identifier is unknown.
  virtual QString ConvertAnalyticToFieldNumber(const QString& pAnalytic) const = 0;
};

// The settings object of every set of forms of the tax year: answers the tax
// limits from the table of the tax year (Tq2017_Limity.h), the box numbers
// of analytic identifiers and today's date.
class TPITGlobalSettings : public TGlobalSettings {
 public:
  using TGlobalSettings::TGlobalSettings;

  // The value alone (a year without a value gives BrakWartosciLimitu);
  // lpUnknown or an identifier above 51 raises ELimitPodatkowyError.
  long double LimitPodatkowy(std::uint8_t pLimit, int pRok) override;
  // LimitPodatkowyJakoTekst in the Polish number format.
  QString LimitPodatkowyAsText(std::uint8_t pLimit, int pRok) override;

  void SetAnalyticFieldNumbers(std::shared_ptr<const IAnalyticFieldNumbers> pNumbers) {
    FAnalyticFieldNumbers = std::move(pNumbers);
  }
  const IAnalyticFieldNumbers* AnalyticFieldNumbers() const { return FAnalyticFieldNumbers.get(); }
  // The installed lookup itself, for another tree that is to use the same.
  std::shared_ptr<const IAnalyticFieldNumbers> SharedAnalyticFieldNumbers() const { return FAnalyticFieldNumbers; }

  // Today's date; the real clock unless a test sets another.
  QDate Today() const { return FClock ? FClock() : QDate::currentDate(); }
  void SetClock(std::function<QDate()> pClock) { FClock = std::move(pClock); }
  // The clock a test set (empty: the real clock).
  const std::function<QDate()>& Clock() const { return FClock; }

  // The register of public-benefit organisations the tree looks numbers up
  // in: the program's shared register unless a test sets another.
  const TBazaKRS& BazaKRS() const { return FBazaKRS ? *FBazaKRS : GetBazaKRS(); }
  void SetBazaKRS(std::shared_ptr<const TBazaKRS> pBaza) { FBazaKRS = std::move(pBaza); }

 private:
  std::shared_ptr<const IAnalyticFieldNumbers> FAnalyticFieldNumbers;
  std::function<QDate()> FClock;
  std::shared_ptr<const TBazaKRS> FBazaKRS;
};

// The tax-year settings of the node's tree, or nullptr for a tree that is not
// a tax-year set of forms.
TPITGlobalSettings* PITGlobalSettings(const TFormNode* pNode);

// The box number of the analytic identifier through the node's tree; empty
// when no table is installed or the identifier is unknown.
QString ConvertAnalyticToFieldNumber(const TFormNode* pNode, const QString& pAnalytic);

// Today's date through the node's tree (the real clock outside a tax-year
// set of forms).
QDate DzisiejszaData(const TFormNode* pNode);
