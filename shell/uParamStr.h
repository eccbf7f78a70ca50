#pragma once

// The program's command line as a list of arguments without the program
// path. A switch is an argument "name=value" with the equals sign present
// (the value may be empty); names are compared without regard to case, so
// "/remove=" and "/REMOVE=" are the same switch and "/REMOVE" alone is none.

#include <QString>
#include <QStringList>

#include <optional>

class TParamStr {
 public:
  // The process's arguments 1 .. n, read on first use.
  TParamStr() = default;
  // A given list (tests, and callers that hold the arguments already).
  explicit TParamStr(QStringList arguments) : FList(std::move(arguments)) {}

  int Count() const;
  // The argument at a zero-based index; "" outside the list.
  QString GetItems(int index) const;
  // Some argument has the form name=value.
  bool Exists(const QString& name) const;
  // The text after the first "=" of the first argument named `name`; ""
  // when there is none.
  QString Values(const QString& name) const;

 private:
  const QStringList& List() const;
  // The index of the first argument named `name`, -1 when none.
  int IndexOfName(const QString& name) const;

  mutable std::optional<QStringList> FList;
};

// The one command line of the process.
const TParamStr& GetParamStr();

// The self-update copy switch is on the command line: this process is a
// freshly downloaded new version that replaces the old program file. The
// program then builds no core.
bool IsCopyAndRun();
bool IsCopyAndRun(const TParamStr& params);

inline const QString kSwitchRemove = QStringLiteral("/REMOVE");
inline const QString kSwitchCopyAndRun = QStringLiteral("/CopyAndRun");
inline const QString kSwitchDeleteFile = QStringLiteral("/DeleteFile");
