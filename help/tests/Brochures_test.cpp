// The shipped brochures against the forms' manifests: every box a form
// shows opens its brochure at a section that the main page has.

#include "help/uHelpFileModule.h"

#include "platform/ProgramResources.h"
#include "tools/formdump/Manifest.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <string>

namespace Brochures_test {

const char* const kBrochureSymbols[] = {"P28_20", "P36L_14", "P36_25", "P37_24", "P38_12",   "P39_8",
                                        "PD_26A", "PO_22A",  "PZG_5C", "SSE_5A", "USP1_3S1", "USP5_3S1"};

// The boxes of a form's manifest, the individual settlement's drawing too.
std::vector<TManifestItem> BrochureBoxes(const QString& symbol) {
  std::vector<TManifestItem> out;
  for (const QString& name : QStringList{symbol, symbol + QStringLiteral("_IND")}) {
    QFile file(QStringLiteral(KOLTAR_BROCHURE_MANIFESTS "/") + name + QStringLiteral(".manifest"));
    if (!file.open(QIODevice::ReadOnly)) continue;
    TManifest manifest;
    QString error;
    EXPECT_TRUE(ReadManifest(QString::fromUtf8(file.readAll()), manifest, &error)) << qPrintable(error);
    out.insert(out.end(), manifest.Items.begin(), manifest.Items.end());
  }
  return out;
}

QSet<QString> BrochureAnchors(const QString& symbol) {
  QSet<QString> anchors;
  static const QRegularExpression name(QStringLiteral("<a name=\"([^\"]+)\""));
  for (auto it = name.globalMatch(LoadResourceText(symbol + QStringLiteral("_HTM"))); it.hasNext();)
    anchors.insert(it.next().captured(1));
  return anchors;
}

class BrochureOfForm : public ::testing::TestWithParam<const char*> {};

// Each map line lists whole box numbers: the box's own line is the one the
// look-up answers, whatever longer numbers begin with it ("10" against
// "101" and "10_1"), and its anchor stands in the main page.
TEST_P(BrochureOfForm, EveryBoxOpensASectionOfTheMainPage) {
  const QString symbol = QString::fromLatin1(GetParam());
  const std::vector<TManifestItem> boxes = BrochureBoxes(symbol);
  ASSERT_FALSE(boxes.empty()) << "no manifest of " << GetParam();
  const QSet<QString> anchors = BrochureAnchors(symbol);
  ASSERT_TRUE(anchors.contains(QStringLiteral("zakdom")));

  const QStringList lines = LoadResourceText(symbol + QStringLiteral("_HMF")).split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[0], QStringLiteral("nPl=") + symbol);
  EXPECT_EQ(lines[1], QStringLiteral("index=") + symbol + QStringLiteral("i.HTM"));
  EXPECT_EQ(lines[2], QStringLiteral("zakdom=zakdom"));
  QHash<QString, QString> lineOf;
  QSet<QString> used;
  for (qsizetype i = 3; i < lines.size(); ++i) {
    if (lines[i].isEmpty()) continue;
    const qsizetype eq = lines[i].indexOf(QLatin1Char('='));
    ASSERT_GT(eq, 0) << lines[i].toStdString();
    const QString anchor = lines[i].mid(eq + 1);
    EXPECT_TRUE(anchors.contains(anchor)) << anchor.toStdString();
    used.insert(anchor);
    for (const QString& box : lines[i].left(eq).split(QLatin1Char(','))) {
      EXPECT_FALSE(lineOf.contains(box)) << "box " << box.toStdString() << " listed twice";
      lineOf.insert(box, anchor);
    }
  }
  // One section per binding section of the form: more than the general part.
  EXPECT_GE(used.size(), 2);
  for (const TManifestItem& box : boxes) {
    ASSERT_TRUE(lineOf.contains(box.Symbol)) << GetParam() << " box " << box.Symbol.toStdString();
    EXPECT_EQ(THelpFileModule::GetMapField(symbol, box.Symbol), lineOf.value(box.Symbol))
        << GetParam() << " box " << box.Symbol.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, BrochureOfForm, ::testing::ValuesIn(kBrochureSymbols),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The contents page leads to every section of the main page.
TEST(BrochureContents, LinksEverySection) {
  for (const char* s : kBrochureSymbols) {
    const QString symbol = QString::fromLatin1(s);
    const QString contents = LoadResourceText(symbol + QStringLiteral("s_HTM"));
    for (const QString& anchor : BrochureAnchors(symbol))
      EXPECT_TRUE(contents.contains(QStringLiteral("href=\"%1.HTM#%2\" target=\"MAIN\"").arg(symbol, anchor)))
          << s << " " << anchor.toStdString();
    EXPECT_TRUE(contents.contains(QStringLiteral("Opracowanie programu"))) << s;
    EXPECT_TRUE(LoadResourceText(symbol + QStringLiteral("_HTM")).contains(QStringLiteral("Koltar 2017"))) << s;
  }
}

}  // namespace Brochures_test
