#pragma once

// One button of the program's message box: its caption, drawn bold, given
// the focus, enabled. The message box and the stand-alone forms' services
// name their buttons with it.

#include <QString>

#include <vector>

struct TMessageBoxButton {
  QString Text;
  bool BoldText = false;
  bool IsFocused = false;
  bool Enabled = true;

  static TMessageBoxButton Create(const QString& Text, bool BoldText, bool IsFocused, bool Enabled) {
    return {Text, BoldText, IsFocused, Enabled};
  }
};
using TMessageBoxButtons = std::vector<TMessageBoxButton>;
