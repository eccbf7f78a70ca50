/*
 * Answers questions about the command line from a list taken from Qt on first use and then kept;
 * lookups by name go through IndexOfName.
 */
#include "shell/uParamStr.h"

#include <QCoreApplication>

const QStringList& TParamStr::List() const {
  // Qt needs its application object for this, so the first lookup must come after that is made; an
  // earlier one would keep an empty list.
  if (!FList) FList = QCoreApplication::arguments().mid(1);
  return *FList;
}

int TParamStr::Count() const { return int(List().size()); }

QString TParamStr::GetItems(int index) const {
  const QStringList& list = List();
  return index >= 0 && index < list.size() ? list[index] : QString();
}

int TParamStr::IndexOfName(const QString& name) const {
  const QStringList& list = List();
  for (int i = 0; i < list.size(); ++i) {
    const qsizetype eq = list[i].indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    if (QStringView(list[i]).left(eq).compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

bool TParamStr::Exists(const QString& name) const { return IndexOfName(name) >= 0; }

QString TParamStr::Values(const QString& name) const {
  const int i = IndexOfName(name);
  if (i < 0) return {};
  const QString& arg = List()[i];
  // Cuts at the first "=" only: "/REMOVE=a=b" has it at index 7, so the value is "a=b".
  return arg.mid(arg.indexOf(QLatin1Char('=')) + 1);
}

const TParamStr& GetParamStr() {
  static const TParamStr params;
  return params;
}

bool IsCopyAndRun(const TParamStr& params) { return params.Exists(kSwitchCopyAndRun); }
bool IsCopyAndRun() { return IsCopyAndRun(GetParamStr()); }
