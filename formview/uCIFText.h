#pragma once

// Single keys of a control-layout line ("_CIF" resources): a line is a comma
// text (platform/TextFormat.h) of items "Key=Value". Header-only, so the
// build tools that write layouts use the very routines that read them.
//
// A key is given with its "=" and matched case-sensitively as the prefix of
// an item, so "Link=" never matches an item that begins with "LinkID=".

#include "platform/TextFormat.h"

#include <QString>
#include <QStringList>

#include <array>

// The keys of a layout line in their stored order (the order BuildCIFLine
// writes them in).
inline constexpr std::array<const char*, 19> kCIFLineKeys = {
    "PageNr=",     "Symbol=",  "PosX=",        "PosY=",      "Width=",     "Height=",    "UnderLine=",
    "Enabled=",    "LowOpacity=", "MaxLines=", "MaxLength=", "Zaznaczenie=", "symbol1=", "nrTx=",
    "RightMargin=", "Rectangle=", "ShowInPrintMode=", "Link=", "LinkID="};

// The key of the forced control kind, written only for the controls of a
// sub-field panel.
inline constexpr char kCIFControlTypeKey[] = "cCIFControlType=";

// The rest of the first of `items` (a line already split) that begins with
// `key`; "" when none does.
template <class Key>
inline QString CIFItemValue(const QStringList& items, const Key& key) {
  for (const QString& item : items)
    if (item.startsWith(key)) return item.mid(key.size());
  return QString();
}

// The rest of the first item of `line` that begins with `key`; "" when no
// item does.
inline QString GetCIFValue(const QString& line, const QString& key) {
  return CIFItemValue(FromCommaText(line), key);
}

// `line` with the first item that begins with `key` replaced by key+value,
// or with such an item appended when none does; the whole list is written
// back (so every item is quoted by the writing rule).
inline QString SetCIFValue(const QString& line, const QString& key, const QString& value) {
  QStringList items = FromCommaText(line);
  bool found = false;
  for (QString& item : items) {
    if (item.startsWith(key)) {
      item = key + value;
      found = true;
      break;
    }
  }
  if (!found) items.append(key + value);
  return ToCommaText(items);
}

// The values of a whole line, one per key of kCIFLineKeys, in that order.
using TCIFLineValues = std::array<QString, kCIFLineKeys.size()>;

// SetCIFValue for every key in stored order: keys that `line` already holds
// keep their place, the others are appended in stored order. From an empty
// line the result holds exactly the 19 keys in stored order.
inline void BuildCIFLine(const TCIFLineValues& values, QString& line) {
  for (std::size_t k = 0; k < kCIFLineKeys.size(); ++k)
    line = SetCIFValue(line, QString::fromLatin1(kCIFLineKeys[k]), values[k]);
}

inline void BuildCIFLine(const QString& PageNr, const QString& Symbol, const QString& PosX, const QString& PosY,
                         const QString& Width, const QString& Height, const QString& UnderLine,
                         const QString& Enabled, const QString& LowOpacity, const QString& MaxLines,
                         const QString& MaxLength, const QString& Zaznaczenie, const QString& symbol1,
                         const QString& nrTx, const QString& RightMargin, const QString& Rectangle,
                         const QString& ShowInPrintMode, const QString& Link, const QString& LinkID,
                         QString& Line) {
  BuildCIFLine(TCIFLineValues{PageNr, Symbol, PosX, PosY, Width, Height, UnderLine, Enabled, LowOpacity,
                              MaxLines, MaxLength, Zaznaczenie, symbol1, nrTx, RightMargin, Rectangle,
                              ShowInPrintMode, Link, LinkID},
               Line);
}
