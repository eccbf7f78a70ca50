// The data resources the program carries from its start: the organisation
// list as the organisation module reads it, and the two seeds.

#include "platform/CodePage.h"
#include "platform/ProgramResources.h"
#include "platform/ui/ProgramResourceImages.h"
#include "help/uHelpFileModule.h"
#include "help/uTematy.h"
#include "help/ui/uHelpSearchForm.h"
#include "shell/uHelpCore.h"
#include "shell/uMainForm.h"
#include "shell/uProgram.h"
#include "shell/uSettingsModule.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <QtEndian>

#include <algorithm>

namespace StartResources_test {

namespace {

// Comma text as the organisation module reads it: items separated by ","
// or blanks outside double quotes, a doubled quote inside standing for one.
QStringList CommaItems(const QString& line) {
  // Traced on `a,"b ""c"""`: the comma closes `a`, the quotes keep the blank, each doubled quote
  // adds one, and the result is `a` and `b "c"`.
  QStringList items;
  QString cur;
  // `any` notes that the last item was begun even if it holds nothing, so a line ending in `""`
  // still yields its empty item.
  bool quoted = false, any = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quoted) {
      // The doubled quote is tested before the closing one, and `++i` steps over its second half;
      // in the other order the item would end too early.
      if (c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) cur += c, ++i;
      else if (c == QLatin1Char('"')) quoted = false;
      else cur += c;
    } else if (c == QLatin1Char('"')) {
      quoted = any = true;
    } else if (c == QLatin1Char(',') || c == QLatin1Char(' ')) {
      // A separator always closes an item, even an empty one: `a,,b` gives three items, and so
      // does `a, b`, because the blank counts as well.
      items << cur;
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  // A trailing comma leaves one more empty item, a trailing blank does not, and an empty line
  // gives no items at all.
  if (any || !cur.isEmpty() || line.endsWith(QLatin1Char(','))) items << cur;
  return items;
}

TEST(StartResources, OrganisationListAsTheModuleReadsIt) {
  QByteArray packed;
  ASSERT_TRUE(FindProgramResource(QStringLiteral("LISTA_OPP"), packed));
  // qUncompress wants a four-byte big-endian length ahead of the zlib data. The resource is stored
  // without one, so a fixed expected size of 1 MiB is put in front.
  QByteArray sized(4, '\0');
  qToBigEndian<quint32>(1 << 20, sized.data());
  const QString text = Cp1250ToUnicode(qUncompress(sized + packed));
  ASSERT_TRUE(text.endsWith(QLatin1String("\r\n")));
  const QStringList lines = text.split(QLatin1String("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 5);
  QByteArray wykazBytes;
  ASSERT_TRUE(FindProgramResource(QStringLiteral("WYKAZ_OPP"), wykazBytes));
  const QString wykaz = Cp1250ToUnicode(wykazBytes);
  QStringList shares, emails;
  int emptyBanners = 0;
  for (const QString& line : lines) {
    const QStringList items = CommaItems(line);
    // An assertion rather than an expectation, because the lines below index the items up to 16.
    ASSERT_EQ(items.size(), 20) << qPrintable(line);
    // The name is looked up together with its quotes, so one that is merely part of a longer name
    // does not match.
    EXPECT_TRUE(wykaz.contains(QLatin1Char('"') + items[1] + QLatin1Char('"'))) << qPrintable(items[1]);
    EXPECT_FALSE(LoadResourceText(items[9]).isEmpty());
    // An item without a banner name is counted; for the others item 11 must equal the real width
    // of the picture.
    if (items[10].isEmpty()) ++emptyBanners;
    else EXPECT_EQ(LoadResourceBitmap(items[10]).width(), items[11].toInt());
    shares << items[16];
    emails << items[7];
  }
  EXPECT_EQ(emptyBanners, 1);
  EXPECT_TRUE(shares.contains(QStringLiteral("0")));
  // At least one share must fail to parse as a number while another is exactly "0", so code
  // reading this column has to cope with both.
  bool anyNotANumber = false;
  for (const QString& s : shares) {
    bool ok = false;
    s.toInt(&ok);
    anyNotANumber |= !ok;
  }
  EXPECT_TRUE(anyNotANumber);
  // A comma inside an address survives only if the item was quoted, so this also shows that the
  // quoting was honoured.
  EXPECT_TRUE(std::any_of(emails.begin(), emails.end(), [](const QString& e) { return e.contains(QLatin1Char(',')); }));
}

TEST(StartResources, LegalTextsAndTheQuestionsAreWellFormedDocuments) {
  QByteArray legal, topics;
  ASSERT_TRUE(FindProgramResource(QStringLiteral("PODSTAWAPRAWNA"), legal));
  ASSERT_TRUE(FindProgramResource(QStringLiteral("OpracPytanUzytkownik2017_XML"), topics));
  EXPECT_FALSE(legal.startsWith("\xEF\xBB\xBF"));
  // Fails only for a text that has line feeds but not a single CRLF; a text on one line passes.
  for (const QByteArray* doc : {&legal, &topics}) EXPECT_FALSE(doc->contains("\n") && !doc->contains("\r\n"));
  // Lists the start tags in document order, with the year attached where there is one, as in
  // `Document=2017`.
  const auto outline = [](const QByteArray& doc) {
    QXmlStreamReader xml(doc);
    QStringList names;
    // The reader is also at its end after an error, so a malformed document stops the loop and is
    // reported by the check after it.
    while (!xml.atEnd())
      if (xml.readNext() == QXmlStreamReader::StartElement) {
        QString name = xml.name().toString();
        if (xml.attributes().hasAttribute(QLatin1String("RokPodatkowy")))
          name += QLatin1Char('=') + xml.attributes().value(QLatin1String("RokPodatkowy"));
        names << name;
      }
    EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    return names;
  };
  const QStringList legalOutline = outline(legal);
  QStringList sections;
  // The names are gathered in the order of this list, so the comparison proves that all four are
  // present, not how they are ordered.
  for (const char* s : {"PodstawaPrawna", "PlikiPomocy", "ReferPodstawa", "ReferPliki"})
    if (legalOutline.contains(QLatin1String(s))) sections << QLatin1String(s);
  EXPECT_EQ(legalOutline.first(), u"Root");
  EXPECT_EQ(sections, QStringList({"PodstawaPrawna", "PlikiPomocy", "ReferPodstawa", "ReferPliki"}));
  // The program's own users' questions: folders and topics under the year.
  const QStringList topicsOutline = outline(topics);
  ASSERT_FALSE(topicsOutline.isEmpty());
  EXPECT_EQ(topicsOutline.first(), u"Document=2017");
  EXPECT_GE(topicsOutline.count(QStringLiteral("node")), 10);
  // Nodes with a `childs` element are folders and the rest carry a text: 12 nodes with 2 `childs`
  // would need 10 `HtmlContent`.
  EXPECT_EQ(topicsOutline.count(QStringLiteral("node")) - topicsOutline.count(QStringLiteral("childs")),
            topicsOutline.count(QStringLiteral("HtmlContent")));
}

// The program's core holds the help-file and users' questions modules: the
// questions' window reads the core's base, the form view learns which forms
// have topics, brochures go into the core's private folder, and the Help
// menu offers the questions and the help sites.
TEST(StartResources, TheProgramsCoreHoldsTheHelpModulesAndTheHelpMenuOffersThem) {
  const QString folder = koltar::testing::MakeTempDir(QStringLiteral("help"));
  const auto store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  // The program's own factory is used, with only the settings replaced so that they stay in the
  // test's folder.
  TCoreModuleFactory f = ProgramModuleFactory();
  f.Settings = [store] { return std::make_unique<TSettingsModule>(store); };
  TCoreOptions o;
  o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
  // Held by pointer so that the core can be destroyed before the test ends and the state after it
  // examined.
  auto core = std::make_unique<TCore>(f, o);
  ASSERT_NE(CoreTematyModule(), nullptr);
  ASSERT_NE(CoreHelpFileModule(), nullptr);
  // Addresses are compared: the search window must use the core's own base, not an equal copy.
  EXPECT_EQ(HelpSearchServices().Tematy, &CoreTematyModule()->Tematy());
  EXPECT_TRUE(CoreTopicExists(QStringLiteral("OpenFormul16e053dacd194f64a7b41e1f232d12b9")));
  EXPECT_FALSE(CoreTopicExists(QString()));
  const QString index = CoreHelpFileModule()->CreateHelpFiles(QStringLiteral("P37_24"), QStringLiteral("6_2"));
  EXPECT_EQ(index, core->TempDirectory() + QStringLiteral("P37_24i.HTM"));
  EXPECT_TRUE(QFile::exists(index));
  CoreHelpFileModule()->DeleteHelpFiles();
  EXPECT_FALSE(QFile::exists(index));
  {
    // The window lives in a block of its own, so it is gone before the core is reset.
    TMainForm window;
    for (const char* caption : {"Pytania użytkowników", "O unikaniu podwójnego opodatkowania",
                                "O podatku dochodowym od osób fizycznych"})
      EXPECT_NE(window.MenuAction(QString::fromUtf8(caption)), nullptr) << caption;
  }
  core.reset();
  // The search services must not keep a pointer into the module that went with the core.
  EXPECT_EQ(HelpSearchServices().Tematy, nullptr);
}

}  // namespace

}  // namespace StartResources_test
