#pragma once

// What the stand-alone forms use of the rest of the program: settings,
// field history, the tax-office dictionary, today's date, message boxes,
// pick lists and printing. The shell supplies the real services; tests use
// a fake.

#include "dictionaries/DictionaryRecords.h"
#include "platform/Currency.h"
#include "platform/FieldSymbol.h"
#include "platform/MessageBoxButton.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

enum class TMessagePicture { Information, Warning, Question, Error };

// The address pick lists and what a choice on one of them gives: the
// chosen name and, for a district or commune, the levels above it.
enum class TAddressList { Kraj, Wojewodztwo, Powiat, Gmina };
struct TAddressChoice {
  QString Name;
  QString Wojewodztwo;
  QString Powiat;
};

class IOPWZServices {
 public:
  virtual ~IOPWZServices() = default;

  // Settings of the field history.
  virtual bool AutoComplete() const = 0;
  virtual bool AutoCompleteMoreThan() const = 0;
  virtual int AutoCompleteLength() const = 0;
  // The history entry of a symbol (none when there is no history).
  virtual std::shared_ptr<TFieldSymbol> GetFieldSymbol(const QString& symbol) = 0;

  virtual std::vector<TUrzadSkarbowyRecord> UrzedySkarbowe() = 0;
  virtual QDate Today() = 0;

  // The program's message box: the text of the pressed button, "" when it
  // was closed otherwise.
  virtual QString MessageBox(const QString& title, const QString& text, TMessagePicture picture,
                             const std::vector<TMessageBoxButton>& buttons) = 0;
  // A plain message with an Ok button.
  virtual void ShowMessage(const QString& text) = 0;
  // A Yes/No question: true for Yes.
  virtual bool Confirm(const QString& text) = 0;

  // Pick lists: the index of the chosen office in UrzedySkarbowe (groupItem:
  // the choice was made on a group item); the KRS of the chosen
  // organisation ("" for none); a date.
  virtual std::optional<int> ChooseOffice(const QString& caption, const QString& text, bool& groupItem) = 0;
  virtual QString ChooseOPP(const QString& caption) = 0;
  virtual bool ChooseDate(QDate& date) = 0;
  // The address pick list of a level titled caption, filtered by the
  // text; nothing when closed without a choice (and while the program has
  // no such list).
  virtual std::optional<TAddressChoice> ChooseAddress(TAddressList list, const QString& caption,
                                                      const QString& filter) {
    (void)list;
    (void)caption;
    (void)filter;
    return std::nullopt;
  }
  // The sum editor: true with the new formula when confirmed; the total of
  // a formula. Without a sum editor nothing is chosen.
  virtual bool ChooseSum(QString& formula) {
    (void)formula;
    return false;
  }
  virtual Currency SumatorTotal(const QString& formula) {
    (void)formula;
    return Currency();
  }

  // Printing of name=value texts as a PIT-OP bis form or an official receipt.
  virtual bool PrintPITOPBISFromXML(const QString& text) = 0;
  virtual bool PrintUPOFromXML(const QString& text) = 0;
};
