/*
 * Turns the mailbox's documents into what the user sees: HTML preview pages, grid texts and
 * colours, and names and bytes for saving. A page opens with PageStart, takes one block per
 * document and closes with kPageEnd. Plain documents pass through PrettyXml and signed ones
 * through WrapLongLines; both then go through PreviewHtmlText, which must come last because it
 * turns the text into markup. Nothing is kept between calls, so the results depend on the
 * arguments alone.
 */
#include "ekspedonlib/mailbox/UPocztaViews.h"

#include "platform/SafeXml.h"

#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace ekspedon {

namespace {

// Leaves body and html open, so whatever is built on it has to end with kPageEnd.
QString PageStart(const QString& title) {
  return QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + title.toHtmlEscaped() +
         QStringLiteral("</title></head><body style=\"font-family: Verdana\">");
}

const QString kPageEnd = QStringLiteral("</body></html>");

// Takes finished markup and escapes nothing; raw document text has to pass through PreviewHtmlText
// first.
QString Block(const QString& html) {
  return QStringLiteral("<div style=\"background-color: #FFF7D2\"><tt>") + html + QStringLiteral("</tt></div>");
}

// The label and value of one certificate line as a bullet.
QString CertificateItems(const QString& text) {
  QString items;
  for (const QString& raw : text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    // An equals sign wins even when a colon stands before it: "a:b=c" gives the label "a:b" and
    // the value "c". A line with neither becomes one bold item.
    qsizetype cut = line.indexOf(QLatin1Char('='));
    if (cut < 0) cut = line.indexOf(QLatin1Char(':'));
    if (cut < 0)
      items += QStringLiteral("<li><b>") + line.toHtmlEscaped() + QStringLiteral("</b></li>");
    else
      items += QStringLiteral("<li>") + line.left(cut).trimmed().toHtmlEscaped() + QStringLiteral(": <b>") +
               line.mid(cut + 1).trimmed().toHtmlEscaped() + QStringLiteral("</b></li>");
  }
  return QStringLiteral("<ul>") + items + QStringLiteral("</ul>");
}

}  // namespace

QString ListCaption(const TXMLData& data, int index) {
  const QString title = data.TitleText();
  return title.isEmpty() ? QStringLiteral("XML ") + QString::number(index + 1) : title;
}

QString PreviewHtmlText(const QString& text) {
  QString out;
  out.reserve(text.size() + text.size() / 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('<')) {
      out += QStringLiteral("&lt;");
    } else if (c == QLatin1Char('>')) {
      out += QStringLiteral("&gt;");
    } else if (c == QLatin1Char('\r')) {
      // CR LF counts as one break, so the LF is skipped here; a lone CR or LF gives one break as
      // well.
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
      out += QStringLiteral("<br>");
    } else if (c == QLatin1Char('\n')) {
      out += QStringLiteral("<br>");
    } else if (c == QLatin1Char(' ')) {
      // HTML folds a run of blanks into one, which would lose the indentation, so runs become
      // non-breaking. A single space stays plain and lets the browser wrap there.
      qsizetype n = 1;
      while (i + n < text.size() && text[i + n] == QLatin1Char(' ')) ++n;
      if (n == 1) {
        out += c;
      } else {
        for (qsizetype k = 0; k < n; ++k) out += QStringLiteral("&nbsp;");
      }
      // The loop's own step adds the last one: a run of 4 starting at 10 sets i to 13, and the
      // next pass reads 14.
      i += n - 1;
    } else {
      out += c;
    }
  }
  return out;
}

QString PrettyXml(const QString& xml) {
  const QByteArray bytes = xml.toUtf8();
  // Blank-only nodes are dropped because libxml2 does not indent an element that still holds
  // whitespace text.
  xmlDocPtr doc = ParseXmlSafely(bytes, nullptr, nullptr, XML_PARSE_NOBLANKS);
  if (!doc) return xml;
  xmlChar* out = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(doc, &out, &size, "UTF-8", 1);
  const QString result = QString::fromUtf8(reinterpret_cast<const char*>(out), size);
  // The buffer belongs to libxml2 and is released with its own xmlFree, after the text has been
  // copied into the QString.
  xmlFree(out);
  xmlFreeDoc(doc);
  return result.trimmed();
}

QString HtmlPreviewPage(const QList<TPreviewEntry>& entries, int selected) {
  QString html = PageStart(QStringLiteral("XML do wysłania"));
  const bool many = entries.size() > 1;
  // The list of links appears only when several documents are shown together; a single one gets
  // its caption in the heading instead.
  if (many && selected < 0) {
    html += QStringLiteral("<h3>Dane XML przed podpisaniem:</h3><ul>");
    for (int i = 0; i < entries.size(); ++i)
      html += QStringLiteral("<li><a href=\"#xml%1\">").arg(i) + entries[i].Caption.toHtmlEscaped() +
              QStringLiteral("</a></li>");
    html += QStringLiteral("</ul>");
  } else if (entries.size() == 1) {
    html += QStringLiteral("<h3>\"") + entries[0].Caption.toHtmlEscaped() +
            QStringLiteral("\"<br>Dane XML przed podpisaniem:</h3>");
  }
  for (int i = 0; i < entries.size(); ++i) {
    // Anchors keep the index in the whole list, so with entry 2 selected the page still holds
    // "xml2" and not "xml0".
    if (selected >= 0 && i != selected) continue;
    html += QStringLiteral("<a name=\"xml%1\"></a>").arg(i);
    if (many) html += QStringLiteral("<h2>") + entries[i].Caption.toHtmlEscaped() + QStringLiteral("</h2>");
    // Indenting has to come before escaping, since escaped text would no longer parse as XML.
    html += Block(PreviewHtmlText(PrettyXml(entries[i].XML)));
  }
  return html + kPageEnd;
}

QString FormPreviewWaitingText() { return QStringLiteral("Proszę czekać, trwa tworzenie formularza."); }

QString CutFormPreview(const QString& html) {
  // A text of exactly the limit passes whole; a cut one ends up longer than the limit by the
  // notice.
  if (html.size() <= kMaxFormPreviewChars) return html;
  return html.left(kMaxFormPreviewChars) + QStringLiteral("... Zbyt dużo danych do wyświetlenia!");
}

QString WrapLongLines(const QString& text, int at, int extendTo) {
  QString out;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype l = 0; l < lines.size(); ++l) {
    QString line = lines[l];
    // Each pass removes at least `at` characters, so `at` must be positive for the loop to end.
    // With 200 and 200, a line of 450 becomes 200, 200 and 50.
    while (line.size() > at) {
      int cut = at;
      if (extendTo > at) {
        // Past `at`, wait for a blank, but never inside "&...;".
        int blank = -1;
        for (int i = at; i < extendTo && i < line.size(); ++i)
          if (line[i] == QLatin1Char(' ')) {
            // The blank stays at the end of the upper line: found at 260, it makes the cut 261.
            blank = i + 1;
            break;
          }
        if (blank > 0) {
          cut = blank;
        } else {
          const qsizetype amp = line.lastIndexOf(QLatin1Char('&'), at - 1);
          if (amp >= 0) {
            const qsizetype semi = line.indexOf(QLatin1Char(';'), amp);
            // With 250 and 300, an "&" at 248 closed by ";" at 252 moves the cut to 253. A
            // reference closed before `at` is already whole and changes nothing.
            if (semi >= at && semi < extendTo) cut = int(semi + 1);
          }
        }
      }
      // When the cut takes in the whole rest, no break is added, which would leave an empty line
      // behind.
      if (cut >= line.size()) break;
      out += line.left(cut) + QLatin1Char('\n');
      line = line.mid(cut);
    }
    out += line;
    if (l + 1 < lines.size()) out += QLatin1Char('\n');
  }
  return out;
}

QString SigningKindText(TSignatureType type) {
  switch (type) {
    case TSignatureType::stPIT_EDEK:
    case TSignatureType::stPIT_UBD:
      return QStringLiteral("Podpisano danymi XML");
    case TSignatureType::stMPO_EDEK:
    case TSignatureType::stMPO_UBD:
      return QStringLiteral("Podpisano danymi MPO");
    case TSignatureType::stCertZ_UBD:
      return QStringLiteral("Dokument zbiorczy podpisano ceryfikatem");
    case TSignatureType::stPITZ_UBD:
      return QStringLiteral("Dokument zbiorczy podpisano danymi XML");
    case TSignatureType::stCert_EDEK:
    case TSignatureType::stCert_UBD:
      // Both certificate kinds leave the switch and share the text below it.
      break;
  }
  return QStringLiteral("Podpisano ceryfikatem");
}

QString SignedPreviewPage(const QList<TPreviewEntry>& entries, int selected, const QString& certName,
                          const QString& issuer) {
  QString html = PageStart(QStringLiteral("Podpisany XML do wysłania"));
  html += QStringLiteral("<h3>Podpisane dane są gotowe do wysłania.</h3>");
  // One known text is enough for the table; the other cell then holds an empty list.
  if (!certName.isEmpty() || !issuer.isEmpty()) {
    html += QStringLiteral("<p>Do podpisywania użyto certyfikat wystawiony:</p>"
                           "<table><tr><th>dla:</th><th>przez:</th></tr><tr><td valign=\"top\">") +
            CertificateItems(certName) + QStringLiteral("</td><td valign=\"top\">") + CertificateItems(issuer) +
            QStringLiteral("</td></tr></table>");
  }
  html += QStringLiteral("<p>Podgląd danych:</p>");
  if (selected < 0) {
    html += QStringLiteral("<ul>");
    // The number is filled into the literal alone, before joining, so a "%1" inside a caption
    // stays untouched.
    for (int i = 0; i < entries.size(); ++i)
      html += QStringLiteral("<li>") + entries[i].Caption.toHtmlEscaped() +
              QStringLiteral(" - <a href=\"#sig%1\">podpisane</a> i <a href=\"#b64%1\">zakodowane</a></li>").arg(i);
    html += QStringLiteral("</ul>");
  }
  for (int i = 0; i < entries.size(); ++i) {
    if (selected >= 0 && i != selected) continue;
    const TPreviewEntry& e = entries[i];
    html += QStringLiteral("<a name=\"sig%1\"></a><h3>").arg(i) + e.Caption.toHtmlEscaped() + QStringLiteral(" - ") +
            SigningKindText(e.Type) + QStringLiteral("</h3>");
    // Wrapping runs before escaping, so the lengths count the document's characters and not those
    // of the markup.
    html += Block(PreviewHtmlText(WrapLongLines(QString::fromUtf8(e.SignedData), 250, 300)));
    const QString b64Caption = entries.size() == 1 && e.Title.isEmpty() ? QStringLiteral("XML") : e.Caption;
    html += QStringLiteral("<a name=\"b64%1\"></a><h3>").arg(i) + b64Caption.toHtmlEscaped() +
            QStringLiteral(" - Podpisano i zakodowano xBase64</h3>");
    // Base64 has neither blanks nor references, so equal limits switch the search off and lines
    // break at exactly 200.
    html += Block(PreviewHtmlText(WrapLongLines(QString::fromLatin1(e.SignedData.toBase64()), 200, 200)));
  }
  return html + kPageEnd;
}

// ---- Grid -----------------------------------------------------------------------

QString GridDataText(const TXMLData& data, int index, int count) {
  const QString title = data.TitleText();
  if (!title.isEmpty()) return title;
  // The number is shown only among several documents: the second of three untitled ones reads
  // "Dane XML 2".
  return count == 1 ? QStringLiteral("Dane XML") : QStringLiteral("Dane XML ") + QString::number(index + 1);
}

QString GridStateText(TXMLDataState state, bool userBreak) {
  switch (state) {
    case TXMLDataState::ds_WhenSending:
      return userBreak ? QStringLiteral("przerwane") : QStringLiteral("nadawanie");
    case TXMLDataState::ds_DataExpect:
      return userBreak ? QStringLiteral("odbieranie przerwane") : QStringLiteral("odbieranie");
    case TXMLDataState::ds_SentAccept:
      return QStringLiteral("przyjęte");
    case TXMLDataState::ds_IsNotAccept:
      return QStringLiteral("odrzucone");
    // Documents not yet being sent, signed or not, end up here.
    default:
      return userBreak ? QStringLiteral("przerwane") : QStringLiteral("oczekiwanie");
  }
}

TGridStatusStyle GridStatusStyle(int status) {
  // Only 200 itself is green; 201 to 399 stay plain, as does anything below 200.
  if (status == 200) return TGridStatusStyle::BoldGreen;
  if (status >= 400) return TGridStatusStyle::BoldRed;
  return TGridStatusStyle::Plain;
}

// ---- Saving ------------------------------------------------------------------------

QString SafeFileName(const QString& name) {
  QString out = name;
  for (QChar& c : out)
    if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char('_');
  // These two names contain no forbidden character but mean directories, so ".." becomes "__".
  if (out == QLatin1String(".") || out == QLatin1String("..")) out.fill(QLatin1Char('_'));
  return out;
}

QString SaveAllFileName(const QString& caption, bool signedPage) {
  // The ending is joined first so that the whole name is cleaned: "A/1" gives "A_1XML".
  return SafeFileName(caption + (signedPage ? QStringLiteral("XML.Sign") : QStringLiteral("XML")));
}

QByteArray CrLfLines(const QByteArray& text) {
  QByteArray out;
  out.reserve(text.size() + text.size() / 40 + 2);
  QList<QByteArray> lines = text.split('\n');
  // A final LF leaves an empty last piece, which would be written as an extra blank line. Empty
  // input therefore gives empty output.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QByteArray line : lines) {
    // Lines that already end in CR LF lose their CR here, so it is not doubled.
    if (line.endsWith('\r')) line.chop(1);
    out += line + "\r\n";
  }
  return out;
}

}  // namespace ekspedon
