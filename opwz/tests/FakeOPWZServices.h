/*
 * Stands in for the program's service interface with canned answers held in public fields. A test
 * sets the answer fields before driving a form, the form calls the interface, and the test then
 * reads the recording lists. Questions return at once instead of waiting for a user, and the lists
 * grow in call order and are not cleared here, so a test that reuses one object must clear them
 * itself.
 */
#pragma once

// The program's services as the stand-alone forms' tests set them: answers
// chosen by the test, every message and print recorded.

#include "opwz/UOPWZServices.h"

#include <QMap>

#include <functional>

namespace opwz_test {

class TFakeServices : public IOPWZServices {
 public:
  bool AutoComplete() const override { return autoComplete; }
  bool AutoCompleteMoreThan() const override { return autoCompleteMoreThan; }
  int AutoCompleteLength() const override { return autoCompleteLength; }
  // The first request for a symbol creates its entry and later ones return the same object, so a
  // test can fill the history beforehand or inspect it afterwards through the map.
  std::shared_ptr<TFieldSymbol> GetFieldSymbol(const QString& symbol) override {
    auto& entry = history[symbol];
    if (!entry) entry = std::make_shared<TFieldSymbol>();
    return entry;
  }
  std::vector<TUrzadSkarbowyRecord> UrzedySkarbowe() override { return offices; }
  QDate Today() override { return today; }
  QString MessageBox(const QString& title, const QString& text, TMessagePicture, const std::vector<TMessageBoxButton>&) override {
    // Title and text are joined, so title "A" with text "B" is recorded as "A: B"; the other two
    // message methods record the bare text.
    messages << title + QStringLiteral(": ") + text;
    return messageAnswer;
  }
  void ShowMessage(const QString& text) override { messages << text; }
  bool Confirm(const QString& text) override {
    messages << text;
    return confirmAnswer;
  }
  std::optional<int> ChooseOffice(const QString&, const QString& text, bool& groupItem) override {
    officeQueries << text;
    // Written even when no office is chosen.
    groupItem = officeGroupItem;
    return officeChoice;
  }
  QString ChooseOPP(const QString&) override { return oppChoice; }
  bool ChooseDate(QDate& date) override {
    // An invalid date, the default, plays a cancelled dialog and leaves the caller's date
    // untouched.
    if (!dateChoice.isValid()) return false;
    date = dateChoice;
    return true;
  }
  bool ChooseSum(QString& formula) override {
    // Recorded before the formula is overwritten, so the list holds what the caller passed in,
    // cancelled calls included.
    sumQueries << formula;
    // Tests null, not empty: a non-null "" counts as an accepted empty formula.
    if (sumChoice.isNull()) return false;
    formula = sumChoice;
    return true;
  }
  // A formula missing from the map gives a default-constructed Currency.
  Currency SumatorTotal(const QString& formula) override { return sumTotals.value(formula); }
  std::optional<TAddressChoice> ChooseAddress(TAddressList, const QString& caption, const QString& filter) override {
    addressQueries << caption + QStringLiteral(": ") + filter;
    return addressChoice;
  }
  bool PrintPITOPBISFromXML(const QString& text) override {
    printedPITOP << text;
    return printResult;
  }
  bool PrintUPOFromXML(const QString& text) override {
    printedUPO << text;
    return printResult;
  }

  bool autoComplete = true;
  bool autoCompleteMoreThan = false;
  int autoCompleteLength = 4;
  QMap<QString, std::shared_ptr<TFieldSymbol>> history;
  static TUrzadSkarbowyRecord Office(const char* kod, const char* nazwa, const char* naczelnik, const char* adres) {
    TUrzadSkarbowyRecord r;
    r.KodUS = QString::fromUtf8(kod);
    r.Nazwa = QString::fromUtf8(nazwa);
    r.Naczelnik = QString::fromUtf8(naczelnik);
    r.Adres = QString::fromUtf8(adres);
    return r;
  }
  std::vector<TUrzadSkarbowyRecord> offices{
      Office("9901", "Urząd Skarbowy w Przykładowie", "Naczelnik US w Przykładowie", "US PRZYKŁADOWO"),
      Office("9902", "Pierwszy Urząd Skarbowy w Łękowie", "Naczelnik PUS w Łękowie", "PUS ŁĘKÓW")};
  QDate today{2018, 3, 1};
  QStringList messages;
  QString messageAnswer;
  bool confirmAnswer = true;
  QStringList officeQueries;
  std::optional<int> officeChoice;
  bool officeGroupItem = true;
  QString oppChoice;
  QDate dateChoice;
  QStringList sumQueries;
  QString sumChoice;  // null: the sum editor is cancelled
  QMap<QString, Currency> sumTotals;
  QStringList addressQueries;
  std::optional<TAddressChoice> addressChoice;
  // Shared by both print methods, which record their text even when this is false.
  bool printResult = true;
  QStringList printedPITOP;
  QStringList printedUPO;
};

}  // namespace opwz_test
