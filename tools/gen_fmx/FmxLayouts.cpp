/*
 * Builds the text of a panel for every manifest item that has an analytic, holds no choices and
 * owns other items. FmxLayouts first indexes the items by owner, then walks each owner's parts
 * with a running y and tab number, and the small helpers append labels, check boxes and inputs to
 * a body. The frame is written around that body afterwards, because its height depends on where
 * the last part ended. Captions are shortened before their lines are counted, and they reach the
 * text through FmxQuoted, which keeps it ASCII.
 */
#include "tools/gen_fmx/FmxLayouts.h"

#include "vosk2lib/MessageDigest_5.h"

#include <QHash>

#include <algorithm>

namespace {

// Controls start at 10 and end at 373, so a margin of 10 remains on both sides. A changed width
// also needs the literal 363, 238 and 135 changed.
constexpr int kWidth = 383;
// A control is 22 high, which leaves a gap of 8 before the next row.
constexpr int kRow = 30;
// The title label takes 8 to 28, so the first part starts below it.
constexpr int kTop = 36;
constexpr int kLine = 16;  // a further line of a wrapped caption
// A check box's caption of one line holds about this many characters.
constexpr int kCheckChars = 52;
// The choices of a choice part stand right of its number.
constexpr double kChoiceX = 50.0;

// QString::number ignores the locale, so the decimal sign stays a point: 36 gives "36.0".
QString Num(double v) { return QString::number(v, 'f', 1); }

void Line(QString& out, int indent, const QString& text) {
  out += QString(indent, QLatin1Char(' ')) + text + QStringLiteral("\r\n");
}

// The three dots count towards the length: 61 characters cut to 60 keep the first 57.
QString Cut(const QString& text, int length) {
  return text.size() > length ? text.left(length - 3) + QStringLiteral("...") : text;
}

// Lines a caption of `chars` per line takes (at most three).
int Lines(const QString& text, int chars) {
  // Rounds up: 52 characters at 52 per line give 1, 53 give 2. An empty text still takes one line,
  // so its control keeps a full row.
  return std::clamp(static_cast<int>((text.size() + chars - 1) / chars), 1, 3);
}

// The part's number as the panel shows it: "$" stands for the box's number,
// so "38b" of box 38 is "$b".
QString PartNumber(const TManifestItem& box, const TManifestItem& part) {
  // A part whose symbol equals the box's is not shortened; its symbol is returned whole.
  if (!box.UserSymbol.isEmpty() && part.UserSymbol.startsWith(box.UserSymbol) &&
      part.UserSymbol.size() > box.UserSymbol.size())
    return QStringLiteral("$") + part.UserSymbol.mid(box.UserSymbol.size());
  return part.UserSymbol.isEmpty() ? QStringLiteral("$") : part.UserSymbol;
}

// The text the form prints for a part: its own caption, or for a part the
// form prints without one its box's.
QString PartCaption(const TManifestItem& box, const TManifestItem& part) {
  return part.Caption.isEmpty() ? box.Caption : part.Caption;
}

// The text of a choice: its option box's caption, else the text the choice
// list gives its user symbol ("userSymbol=caption").
QString ChoiceCaption(const TManifestItem& choice, const TManifestItem& option) {
  if (!option.Caption.isEmpty()) return option.Caption;
  // The first entry with the symbol wins. Everything after the first "=" is the caption, so a
  // caption may itself contain "=". Without a match the result is empty and the check box gets the
  // text ''.
  for (const QString& entry : choice.Choices)
    if (entry.section(QLatin1Char('='), 0, 0) == option.UserSymbol) return entry.section(QLatin1Char('='), 1);
  return {};
}

// The height is fixed at one line, so callers cut long captions instead of counting lines.
void Label(QString& t, double x, double y, double width, const QString& text) {
  Line(t, 2, QStringLiteral("object TFMXEditorLabel"));
  Line(t, 4, QStringLiteral("Position.X = %1").arg(Num(x)));
  Line(t, 4, QStringLiteral("Position.Y = %1").arg(Num(y)));
  Line(t, 4, QStringLiteral("Size.Width = %1").arg(Num(width)));
  Line(t, 4, QStringLiteral("Size.Height = 20.0"));
  Line(t, 4, QStringLiteral("TextAlign = ltaLeft"));
  Line(t, 4, QStringLiteral("Text = ") + FmxQuoted(text));
  Line(t, 2, QStringLiteral("end"));
}

// `lines` must be the same count the caller uses to advance y, or the next control overlaps: two
// lines make the box 38 high and the step 46, keeping the gap of 8.
void CheckBox(QString& t, double x, double y, double width, int lines, int tabOrder, const QString& text,
              const QString& analytic) {
  Line(t, 2, QStringLiteral("object TFMXEditorCheckBox"));
  Line(t, 4, QStringLiteral("Position.X = %1").arg(Num(x)));
  Line(t, 4, QStringLiteral("Position.Y = %1").arg(Num(y)));
  Line(t, 4, QStringLiteral("Size.Width = %1").arg(Num(width)));
  Line(t, 4, QStringLiteral("Size.Height = %1").arg(Num(22 + (lines - 1) * kLine)));
  Line(t, 4, QStringLiteral("TabOrder = %1").arg(tabOrder));
  Line(t, 4, QStringLiteral("Text = ") + FmxQuoted(text));
  Line(t, 4, QStringLiteral("TextSettings.WordWrap = True"));
  Line(t, 4, QStringLiteral("AnalysisClassName = ") + FmxQuoted(QLatin1Char('{') + analytic + QLatin1Char('}')));
  Line(t, 2, QStringLiteral("end"));
}

}  // namespace

// The result serves as both file name and resource alias, so a change to the digest's input or its
// order renames every panel.
QString FmxResourceName(const QString& formSymbol, const QString& analytic) {
  return QStringLiteral("FMX") + MD5String(formSymbol + analytic).toUpper();
}

// Walks UTF-16 units, opening a quoted piece at the first printable character and closing it
// before a code. "zł" becomes 'z'#322 and "a'b" becomes 'a''b'. Line breaks turn into codes too,
// so a literal never spans lines.
QString FmxQuoted(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("''");
  QString out;
  bool open = false;
  for (const QChar c : text) {
    if (c.unicode() >= 32 && c.unicode() < 127) {
      if (!open) {
        out += QLatin1Char('\'');
        open = true;
      }
      if (c == QLatin1Char('\'')) out += QLatin1Char('\'');
      out += c;
    } else {
      if (open) {
        out += QLatin1Char('\'');
        open = false;
      }
      out += QLatin1Char('#') + QString::number(c.unicode());
    }
  }
  if (open) out += QLatin1Char('\'');
  return out;
}

std::vector<TFmxLayout> FmxLayouts(const TManifest& manifest) {
  // The parts of each box, and the option boxes of each choice, by the
  // owner's symbol.
  QHash<QString, std::vector<const TManifestItem*>> children;
  // The pointers refer into manifest.Items, which must stay unchanged while the map is used.
  // Pushing in manifest order keeps the parts and options in that order.
  for (const TManifestItem& item : manifest.Items)
    if (!item.Parent.isEmpty()) children[item.Parent].push_back(&item);
  std::vector<TFmxLayout> out;
  for (const TManifestItem& box : manifest.Items) {
    // A choice also owns items, its options, but these are drawn inside its owner's panel, so it
    // gets none of its own.
    if (box.Analytic.isEmpty() || !box.Choices.isEmpty()) continue;
    auto it = children.constFind(box.Symbol);
    if (it == children.constEnd() || it->empty()) continue;
    QString body;
    double y = kTop;
    int tabOrder = 1;
    for (const TManifestItem* part : *it) {
      const QString number = PartNumber(box, *part);
      const QString caption = PartCaption(box, *part);
      if (!part->Choices.isEmpty()) {
        // A choice: its number (and its caption where the form prints
        // one), then a check box per choice bound to that choice's item.
        const auto options = children.value(part->Symbol);
        // Tests the part's own caption, not the one borrowed from the box. With a caption the
        // label takes a row to itself; without one only the number is printed, and y stays put so
        // that the first option stands beside it.
        if (!part->Caption.isEmpty()) {
          Label(body, 10, y + 2, 363, number + QStringLiteral(". ") + Cut(part->Caption, 60));
          y += kRow;
        } else {
          Label(body, 10, y + 2, kChoiceX - 14, number + QLatin1Char('.'));
        }
        for (const TManifestItem* option : options) {
          // An option without an analytic has nothing to bind to, so it uses up neither a row nor
          // a tab number.
          if (option->Analytic.isEmpty()) continue;
          const QString text = Cut(ChoiceCaption(*part, *option), 3 * kCheckChars);
          const int lines = Lines(text, kCheckChars);
          // The width is 383 - 10 - 50 = 323, which ends at the same right edge, 373, as the other
          // controls.
          CheckBox(body, kChoiceX, y, kWidth - 10 - kChoiceX, lines, tabOrder++, text, option->Analytic);
          y += kRow + (lines - 1) * kLine;
        }
      } else if (part->TypeWord.compare(QLatin1String("Logiczny"), Qt::CaseInsensitive) == 0) {
        const QString text = number + QStringLiteral(". ") + Cut(caption, 3 * kCheckChars);
        // This box is 363 wide against a choice's 323, so it is counted at 60 characters per line.
        // The number is added after the cut, and a full caption with "$b. " has 160 characters,
        // still three lines.
        const int lines = Lines(text, kCheckChars + 8);
        CheckBox(body, 10, y, 363, lines, tabOrder++, text, part->Analytic);
        y += kRow + (lines - 1) * kLine;
      } else {
        // Parts of any other type left at this point get a plain text input.
        const bool amount = part->TypeWord == QLatin1String("Kwota");
        Label(body, 10, y + 2, 220, number + QStringLiteral(". ") + Cut(caption, 60));
        Line(body, 2, QStringLiteral("object TFMXEditorEdit"));
        Line(body, 4, QStringLiteral("Touch.InteractiveGestures = [LongTap, DoubleTap]"));
        Line(body, 4, QStringLiteral("TabOrder = %1").arg(tabOrder++));
        Line(body, 4, QStringLiteral("Position.X = 238.0"));
        Line(body, 4, QStringLiteral("Position.Y = %1").arg(Num(y)));
        Line(body, 4, QStringLiteral("Size.Width = 135.0"));
        Line(body, 4, QStringLiteral("Size.Height = 22.0"));
        Line(body, 4, QStringLiteral("AnalysisClassName = ") + FmxQuoted(QLatin1Char('{') + part->Analytic));
        Line(body, 4, QStringLiteral("EditType = ") + (amount ? QStringLiteral("etCurrency") : QStringLiteral("etText")));
        Line(body, 2, QStringLiteral("end"));
        y += kRow;
      }
    }
    // Leaves room under the last part for the line at y + 6 and what follows it. With a single
    // amount y ends at 66, the line stands at 72 and the height is 118.
    const int height = static_cast<int>(y) + 52;
    QString t;
    Line(t, 0, QStringLiteral("object FMXEditorScheme1: TFMXEditorScheme"));
    Line(t, 2, QStringLiteral("Position.X = 0.0"));
    Line(t, 2, QStringLiteral("Position.Y = 0.0"));
    Line(t, 2, QStringLiteral("Size.Width = %1").arg(Num(kWidth)));
    Line(t, 2, QStringLiteral("Size.Height = %1").arg(Num(height)));
    Line(t, 2, QStringLiteral("StyleLookup = 'FMXEditorScheme1Style1'"));
    Line(t, 2, QStringLiteral("TabOrder = 0"));
    Line(t, 2, QStringLiteral("Title = 'Podpola do poz. $'"));
    Line(t, 2, QStringLiteral("AnalysisClassName = ") + FmxQuoted(QLatin1Char('{') + box.Analytic));
    Line(t, 2, QStringLiteral("object TFMXEditorLabel"));
    Line(t, 4, QStringLiteral("Position.X = 10.0"));
    Line(t, 4, QStringLiteral("Position.Y = 8.0"));
    Line(t, 4, QStringLiteral("Size.Width = 363.0"));
    Line(t, 4, QStringLiteral("Size.Height = 20.0"));
    Line(t, 4, QStringLiteral("StyledSettings = [Family, Size]"));
    Line(t, 4, QStringLiteral("TextSettings.Font.Style = [fsBold]"));
    Line(t, 4, QStringLiteral("Text = 'Podpola do poz. $'"));
    Line(t, 2, QStringLiteral("end"));
    t += body;
    Line(t, 2, QStringLiteral("object TFMXEditorLine"));
    Line(t, 4, QStringLiteral("Position.X = 10.0"));
    Line(t, 4, QStringLiteral("Position.Y = %1").arg(Num(y + 6)));
    Line(t, 4, QStringLiteral("Size.Width = 363.0"));
    Line(t, 4, QStringLiteral("Size.Height = 1.0"));
    Line(t, 4, QStringLiteral("LineType = Top"));
    Line(t, 4, QStringLiteral("Stroke.Color = claGray"));
    Line(t, 4, QStringLiteral("FMXEditorLineType = ltHorizontal"));
    Line(t, 2, QStringLiteral("end"));
    Line(t, 0, QStringLiteral("end"));
    // The values follow the order of TFmxLayout's fields.
    out.push_back({FmxResourceName(manifest.Symbol, box.Analytic), box.Analytic, t});
  }
  return out;
}
