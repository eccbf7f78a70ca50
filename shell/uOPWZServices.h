#pragma once

// The program's services for the PIT-OP and PIT-WZ windows: the program's
// message box, today from the main window's clock, the auto-completion
// settings, the tax-office table and the OPP register, and simple choice
// The pickers are the form view's windows: the office and address lists,
// the organisations, the calendar and the sumator. What the program cannot
// do yet (printing, the field history) answers "nothing" and, for printing,
// says so.

#include "opwz/UOPWZServices.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class TMainForm;

class TShellOPWZServices : public IOPWZServices {
 public:
  // `owner`: the parent of the dialogs; `today`: the window's clock.
  TShellOPWZServices(QWidget* owner, std::function<QDate()> today);

  bool AutoComplete() const override;
  bool AutoCompleteMoreThan() const override;
  int AutoCompleteLength() const override;
  std::shared_ptr<TFieldSymbol> GetFieldSymbol(const QString& symbol) override;
  std::vector<TUrzadSkarbowyRecord> UrzedySkarbowe() override;
  QDate Today() override;
  QString MessageBox(const QString& title, const QString& text, TMessagePicture picture,
                     const std::vector<TMessageBoxButton>& buttons) override;
  void ShowMessage(const QString& text) override;
  bool Confirm(const QString& text) override;
  std::optional<int> ChooseOffice(const QString& caption, const QString& text, bool& groupItem) override;
  QString ChooseOPP(const QString& caption) override;
  bool ChooseDate(QDate& date) override;
  std::optional<TAddressChoice> ChooseAddress(TAddressList list, const QString& caption,
                                              const QString& filter) override;
  bool ChooseSum(QString& formula) override;
  Currency SumatorTotal(const QString& formula) override;
  bool PrintPITOPBISFromXML(const QString& text) override;
  bool PrintUPOFromXML(const QString& text) override;

 private:
  QPointer<QWidget> FOwner;
  std::function<QDate()> FToday;
};

// Sets the window's PIT-OP and PIT-WZ hooks to show the statement windows
// with services owned by the window.
void InstallStandaloneWindows(TMainForm& window);

// The program's message box for the services (in a unit of its own, as its
// button type shares the services' button type's name): the caption of the
// pressed button, "" when closed otherwise.
QString ShowOPWZMessageBox(const QString& title, const QString& text, int picture, const QStringList& captions,
                           const QList<int>& flags);
