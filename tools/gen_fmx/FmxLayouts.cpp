#include "tools/gen_fmx/FmxLayouts.h"

#include "vosk2lib/MessageDigest_5.h"

#include <QHash>

namespace {

constexpr int kWidth = 383;
constexpr int kRow = 30;
constexpr int kTop = 36;

// The guid of a legal basis some panels' links carry.
constexpr char kLegalGuid[] = "{B1D7A2C4-5E6F-4A1B-9C3D-7E8F9A0B1C2D}";

QString Num(double v) { return QString::number(v, 'f', 1); }

void Line(QString& out, int indent, const QString& text) {
  out += QString(indent, QLatin1Char(' ')) + text + QStringLiteral("\r\n");
}

}  // namespace

QString FmxResourceName(const QString& formSymbol, const QString& analytic) {
  return QStringLiteral("FMX") + MD5String(formSymbol + analytic).toUpper();
}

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
  QHash<QString, std::vector<const TManifestItem*>> children;
  for (const TManifestItem& item : manifest.Items)
    if (!item.Parent.isEmpty()) children[item.Parent].push_back(&item);
  std::vector<TFmxLayout> out;
  int counter = 0;
  for (const TManifestItem& box : manifest.Items) {
    if (box.Analytic.isEmpty() || !box.Choices.isEmpty()) continue;
    auto it = children.constFind(box.Symbol);
    if (it == children.constEnd() || it->empty()) continue;
    ++counter;
    const bool link = counter % 5 == 1;
    const int rows = static_cast<int>(it->size());
    const int height = kTop + rows * kRow + (link ? 26 : 0) + 52;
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
    int row = 0;
    for (const TManifestItem* sub : *it) {
      const double y = kTop + row * kRow;
      const QChar letter = QChar(u'a' + (row % 26));
      const bool check = sub->TypeWord.compare(QLatin1String("Logiczny"), Qt::CaseInsensitive) == 0;
      QString caption = sub->Caption.isEmpty() ? sub->TypeWord : sub->Caption;
      if (caption.size() > 60) caption = caption.left(57) + QStringLiteral("...");
      if (check) {
        Line(t, 2, QStringLiteral("object TFMXEditorCheckBox"));
        Line(t, 4, QStringLiteral("Position.X = 10.0"));
        Line(t, 4, QStringLiteral("Position.Y = %1").arg(Num(y)));
        Line(t, 4, QStringLiteral("Size.Width = 363.0"));
        Line(t, 4, QStringLiteral("Size.Height = 22.0"));
        Line(t, 4, QStringLiteral("TabOrder = %1").arg(row + 1));
        Line(t, 4, QStringLiteral("Text = ") + FmxQuoted(QStringLiteral("$") + letter + QStringLiteral(". ") + caption));
        Line(t, 4, QStringLiteral("TextSettings.WordWrap = True"));
        Line(t, 4, QStringLiteral("AnalysisClassName = ") + FmxQuoted(QLatin1Char('{') + sub->Analytic + QLatin1Char('}')));
        Line(t, 2, QStringLiteral("end"));
      } else {
        const bool amount = sub->TypeWord == QLatin1String("Kwota");
        Line(t, 2, QStringLiteral("object TFMXEditorLabel"));
        Line(t, 4, QStringLiteral("Position.X = 10.0"));
        Line(t, 4, QStringLiteral("Position.Y = %1").arg(Num(y + 2)));
        Line(t, 4, QStringLiteral("Size.Width = 220.0"));
        Line(t, 4, QStringLiteral("Size.Height = 20.0"));
        Line(t, 4, QStringLiteral("TextAlign = ltaLeft"));
        Line(t, 4, QStringLiteral("Text = ") + FmxQuoted(QStringLiteral("$") + letter + QStringLiteral(". ") + caption));
        Line(t, 2, QStringLiteral("end"));
        Line(t, 2, QStringLiteral("object TFMXEditorEdit"));
        Line(t, 4, QStringLiteral("Touch.InteractiveGestures = [LongTap, DoubleTap]"));
        Line(t, 4, QStringLiteral("TabOrder = %1").arg(row + 1));
        Line(t, 4, QStringLiteral("Position.X = 238.0"));
        Line(t, 4, QStringLiteral("Position.Y = %1").arg(Num(y)));
        Line(t, 4, QStringLiteral("Size.Width = 135.0"));
        Line(t, 4, QStringLiteral("Size.Height = 22.0"));
        Line(t, 4, QStringLiteral("AnalysisClassName = ") + FmxQuoted(QLatin1Char('{') + sub->Analytic));
        Line(t, 4, QStringLiteral("EditType = ") + (amount ? QStringLiteral("etCurrency") : QStringLiteral("etText")));
        Line(t, 2, QStringLiteral("end"));
      }
      ++row;
    }
    double y = kTop + rows * kRow;
    if (link) {
      Line(t, 2, QStringLiteral("object TFMXEditorLabel"));
      Line(t, 4, QStringLiteral("Position.X = 300.0"));
      Line(t, 4, QStringLiteral("Position.Y = %1").arg(Num(y)));
      Line(t, 4, QStringLiteral("Size.Width = 73.0"));
      Line(t, 4, QStringLiteral("Size.Height = 20.0"));
      Line(t, 4, QStringLiteral("Text = ") + FmxQuoted(QStringLiteral("więcej >")));
      Line(t, 4, QStringLiteral("IsLink = True"));
      Line(t, 4, QStringLiteral("TextAlign = ltaRight"));
      Line(t, 4, QStringLiteral("Description = ") +
                     FmxQuoted(QStringLiteral("title=Dodatkowe informacje do poz. $")) + QStringLiteral("+#13#10+") +
                     FmxQuoted(QStringLiteral("Podpola poz. $ składają się na kwotę tej pozycji.")));
      Line(t, 4, QStringLiteral("GUID = ") + FmxQuoted(QString::fromLatin1(kLegalGuid)));
      Line(t, 2, QStringLiteral("end"));
      y += 26;
    }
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
    out.push_back({FmxResourceName(manifest.Symbol, box.Analytic), box.Analytic, t});
  }
  return out;
}
