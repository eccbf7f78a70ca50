#pragma once

// The program's own rendition of a form: its pages as a PDF template and its
// control layout, both made from one geometry so that every box of the
// layout lies on the frame the page prints for it.
//
// The page is 1500 x 2121 layout units on A4 portrait (the painter's window
// is the layout space). Page 0 starts with a title band with the form's name
// and symbol; its top left corner stays free for the users'-questions link,
// and on PIT-40A/11A the area of the strike-out frame at (340,150) stays
// free too. The boxes follow in manifest order under a bar per binding
// section: a taxpayer's box and its spouse's twin on one row, a choice as
// squares with the captions of its options, months as twelve squares, each
// other box a frame with its label, caption and character cells. A form that
// does not fit six pages is laid again with lower rows.

#include "tools/formdump/Manifest.h"

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace formpages {

// One thing drawn on a page, with the layout line of the control over it
// (empty for print only).
struct TPiece {
  enum class Look { Title, Bar, Box, Memo, Check, Choice, Cells, Underline, Shade, Text };
  Look Look = Look::Box;
  int Page = 0;
  QRectF Frame;      // what is printed
  QString Label;     // printed box number
  QString Caption;
  int Cells = 0;     // character cells printed in the field
  QRectF Field;      // the control's area (layout units)
  QString Line;      // the layout line, empty when none
};

struct TFormPages {
  QString Symbol;
  QString Name;
  int PageCount = 0;
  double Scale = 1;  // the row-height factor the form was laid with
  std::vector<TPiece> Pieces;
};

inline constexpr int kPageWidth = 1500;
inline constexpr int kPageHeight = 2121;
inline constexpr int kMaxPages = 6;
inline constexpr char kFooter[] = "Odwzorowanie formularza przez program – nie jest drukiem urzędowym";

// The identifiers of the legal-basis links the layouts carry: two sample
// passages of one hover group, and one that no legal text knows.
inline constexpr char kLinkSampleA[] = "{3B5E2A10-6C1F-4D2B-9E8A-52A1C0F4D701}";
inline constexpr char kLinkSampleB[] = "{3B5E2A10-6C1F-4D2B-9E8A-52A1C0F4D702}";
inline constexpr char kLinkGroupSample[] = "5A3C9E0F1B2D4C6E8F0A1B2C3D4E5F60";
inline constexpr char kLinkUnknown[] = "{00000000-0000-0000-0000-0000000000FF}";
inline constexpr char kLinkGroupUnknown[] = "00000000000000000000000000000FF0";

// Lays the form out; throws std::runtime_error when it does not fit six
// pages even with the lowest rows.
TFormPages LayOut(const TManifest& manifest);

// The layout resource text: "1500,2120" and one line per control, CR LF,
// Windows-1250.
QByteArray LayoutText(const TFormPages& pages);

// The PDF template (needs a QGuiApplication). `fontFamily`: the embedded
// font. The creation date and document identifier are fixed, so equal
// input gives equal bytes.
QByteArray DrawPdf(const TFormPages& pages, const QString& fontFamily);

// The values that vary between runs of the PDF writer (creation dates, the
// document identifier) replaced by fixed ones of the same length.
QByteArray FixVaryingPdfValues(QByteArray pdf, const QString& symbol);

}  // namespace formpages
