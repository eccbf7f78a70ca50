#pragma once

// What the mailbox window shows, built apart from the window: the plain and
// the signed previews, the grid's texts and status styles, and the names and
// bytes of saved documents.

#include "ekspedonlib/mailbox/UXMLDataList.h"

#include <QList>
#include <QString>

namespace ekspedon {

// One entry of a preview: its caption and the document's text.
struct TPreviewEntry {
  QString Caption;
  QString Title;  // the caller's title ("" when none)
  QString XML;
  QByteArray SignedData;
  TSignatureType Type = TSignatureType::stCert_EDEK;
};

// A list caption: the title, else "XML " and the position from 1.
QString ListCaption(const TXMLData& data, int index);

// Text as HTML: "<" and ">" escaped, character references kept (so they
// show as their characters), line breaks as breaks, runs of spaces as
// non-breaking spaces.
QString PreviewHtmlText(const QString& text);
// The document parsed (safely) and written indented as UTF-8; the text
// itself when it does not parse.
QString PrettyXml(const QString& xml);

// The "HTML" tab: all entries (selected < 0) or the selected one.
QString HtmlPreviewPage(const QList<TPreviewEntry>& entries, int selected);

// The formatted preview's result, cut past 1,000,000 characters with the
// notice appended.
inline constexpr qsizetype kMaxFormPreviewChars = 1000000;
QString CutFormPreview(const QString& html);
QString FormPreviewWaitingText();

// Lines longer than `at` wrapped; with `extendTo` > `at` a break waits up
// to that length for a blank and never splits a character reference.
QString WrapLongLines(const QString& text, int at, int extendTo);
QString SigningKindText(TSignatureType type);
// The signed page. certName/issuer: the certificate's subject and issuer
// texts, empty when no certificate was used.
QString SignedPreviewPage(const QList<TPreviewEntry>& entries, int selected, const QString& certName,
                          const QString& issuer);

// ---- Grid ---------------------------------------------------------------------

QString GridDataText(const TXMLData& data, int index, int count);
QString GridStateText(TXMLDataState state, bool userBreak);
enum class TGridStatusStyle { Plain, BoldGreen, BoldRed };
TGridStatusStyle GridStatusStyle(int status);

// ---- Saving ---------------------------------------------------------------------

// Every character not allowed in a file name made "_".
QString SafeFileName(const QString& name);
// "Wszystkie XML-e": the caption followed by "XML" (documents) or
// "XML.Sign" (signed documents), without a dot in front.
QString SaveAllFileName(const QString& caption, bool signedPage);
// The text as lines ending in CR LF, in its own bytes.
QByteArray CrLfLines(const QByteArray& text);

}  // namespace ekspedon
