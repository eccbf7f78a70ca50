#pragma once

// Message boxes of the e-form engine. Model code never shows a window: it
// asks its message event, or else the message hook that the library's
// windows implement.

#include <QString>

#include <functional>

enum class TMessageBoxType { mbb_Error, mbb_Information };
enum class TMessageBoxButtons { mbb_OK, mbb_YesNo, mbb_YesNoCancel, mbb_OKCancel };
enum class TMessageBoxResult { mbr_OK, mbr_Yes, mbr_No, mbr_Cancel };

// (Sender, Text, Caption, MessageType, MessageButtons) -> pressed button.
using TMessageBoxEvent = std::function<TMessageBoxResult(void* sender, const QString& text, const QString& caption,
                                                         TMessageBoxType type, TMessageBoxButtons buttons)>;

// The system message box, implemented by the library's windows.
class IModelMessageHook {
 public:
  virtual ~IModelMessageHook() = default;
  virtual TMessageBoxResult ShowMessageBox(const QString& text, const QString& caption, TMessageBoxType type,
                                           TMessageBoxButtons buttons) = 0;
};

// What a box answers when nothing can show it: the result of closing it.
inline TMessageBoxResult ClosedMessageBoxResult(TMessageBoxButtons buttons) {
  switch (buttons) {
    case TMessageBoxButtons::mbb_OK: return TMessageBoxResult::mbr_OK;
    case TMessageBoxButtons::mbb_YesNo: return TMessageBoxResult::mbr_No;
    default: return TMessageBoxResult::mbr_Cancel;
  }
}
