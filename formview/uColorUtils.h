#pragma once

// The program's shared colours: message-type schemes, field-state colours and
// the gradients of panels, buttons and frames (as Qt brushes). Colours are
// 32-bit ARGB values, alpha first.

#include <QBrush>
#include <QFont>
#include <QList>
#include <QRgb>

#include <cstdint>

using TAlphaColor = quint32;

enum class TMessageTypeEnum { mteHigh, mteMid, mteLow, mteInfo, mteNote, mteSumator, mteNull };

struct TMessageTypeRec {
  TMessageTypeEnum MessageTypeEnum = TMessageTypeEnum::mteNull;
  TAlphaColor BackGroundColor = 0;
  TAlphaColor BackgroundFieldColor = 0;
  TAlphaColor UnfocusColor = 0;
  TAlphaColor TextColor = 0;
  float FontSize = 0;
  bool Bold = false;
  bool Italic = false;

  static TMessageTypeRec Create(TMessageTypeEnum type, TAlphaColor background, TAlphaColor backgroundField,
                                TAlphaColor unfocus, TAlphaColor text, float fontSize, bool bold, bool italic);
};

// Shared field colours by role.
namespace TFieldColors {
inline constexpr TAlphaColor FieldOrderGreen = 0xFFE4FBE4;
inline constexpr TAlphaColor EditWhite = 0xFFFFFFFF;
inline constexpr TAlphaColor MouseOverYellow = 0xFFFAFAD2;
inline constexpr TAlphaColor FocusYellow = 0xFFFFFFA0;
inline constexpr TAlphaColor Navy = 0xFF000080;
inline constexpr TAlphaColor ResultWhite = 0xFFFFFFFF;
inline constexpr TAlphaColor LightGrey = 0xFFD3D3D3;
inline constexpr TAlphaColor NoteBlue = 0xFFA7EEFA;
inline constexpr TAlphaColor SubFieldGrey = 0xFFE0E0E0;
}  // namespace TFieldColors

// The colour scheme of the questionnaire's topic frames (1 at start) and its
// two further colours, which nothing sets.
inline constexpr int ZeznawikColorScheme = 1;
inline constexpr TAlphaColor ZeznawikSchemeColor1 = 0;
inline constexpr TAlphaColor ZeznawikSchemeColor2 = 0;

TAlphaColor MakeAlphaColor(quint8 r, quint8 g, quint8 b, quint8 a);
inline QColor ToQColor(TAlphaColor c) { return QColor::fromRgba(c); }

// The message-type table (mteNote, mteSumator, mteInfo, mteLow, mteMid,
// mteHigh at start; mteNull has no record).
const QList<TMessageTypeRec>& MessageTypeRecs();
// Appends unless a record of that type is there; its position either way.
qsizetype AddMessageTypeRec(const TMessageTypeRec& rec);
bool GetMessageTypeRec(TMessageTypeEnum type, TMessageTypeRec& rec);
TAlphaColor GetMessageTypeBackgroundFieldColor(TMessageTypeEnum type);
TAlphaColor GetMessageTypeUnfocusColor(TMessageTypeEnum type);
QFont MessageTypeFont(const TMessageTypeRec& rec);
// The height of a message text word-wrapped at width in its type's font
// (fallback where the type has no record), as a plain-text label with word
// wrap measures itself. Heights of typed texts are measured once per type,
// width and text.
int MessageTextHeight(TMessageTypeEnum type, const QFont& fallback, int width, const QString& text);
// Forgets the measured heights (tests and benchmarks).
void ClearMessageTextHeights();

// Gradients in the filled rectangle's own coordinates (0..1 across it).
QBrush SetLinearGradient(TAlphaColor color1, TAlphaColor color2, double offset1, double offset2);
QBrush SetDefaultGradient();
QBrush SetSkyRadialGradient();
QBrush SetWhiteToSkyGradient();
QBrush SetSkyToWhiteGradient();
