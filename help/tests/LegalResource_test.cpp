// The program's own legal-text document as the build ships it (the resource
// PODSTAWAPRAWNA written by tools/gen_legal).

#include "help/uDataWrap.h"
#include "help/uPodstawaPrawna.h"
#include "platform/ProgramResources.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace LegalResource_test {

namespace {

// A missing resource is only recorded as a failure here, so the caller still gets the array and
// must cope with an empty one.
QByteArray Shipped() {
  QByteArray bytes;
  EXPECT_TRUE(FindProgramResource(QLatin1String(kLegalTextResourceName), bytes));
  return bytes;
}

TEST(LegalResourceTest, WrittenAsTheStoreExpectsIt) {
  const QByteArray bytes = Shipped();
  ASSERT_FALSE(bytes.isEmpty());
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\"?>\r\n<!--"));
  const QString text = QString::fromUtf8(bytes);
  // Only the text before the first comment end is kept, so the phrases below must stand in the
  // opening comment; the same words in a passage would not count.
  const QString header = text.section(QStringLiteral("-->"), 0, 0);
  EXPECT_TRUE(header.contains(QStringLiteral("program's own short explanation")));
  EXPECT_TRUE(header.contains(QStringLiteral("never the wording of a statute")));
  EXPECT_TRUE(header.contains(QStringLiteral("(omówienie programu)")));
  // Equal counts mean that no line feed stands without its carriage return.
  EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
  int previous = 0;
  for (const QString& line : text.split(QStringLiteral("\r\n"))) {
    // Text blocks and their continuation lines carry no indentation of the tree, so only lines
    // that begin with a tag are measured.
    if (line.startsWith(QLatin1String("<![CDATA[")) || !line.trimmed().startsWith(QLatin1Char('<'))) continue;
    // The indentation is the length lost by removing the leading spaces: "    <Title>" has 11
    // characters, 7 without them, which gives 4.
    const int indent = int(line.size() - QString(line).remove(QRegularExpression(QStringLiteral("^ +"))).size());
    ASSERT_EQ(indent % 2, 0) << qPrintable(line);
    // A tag may lie one level deeper than the tag line before it, or any number of levels back:
    // after 2, an indentation of 4 passes and 6 fails.
    ASSERT_LE(indent, previous + 2) << qPrintable(line);
    previous = indent;
  }
}

TEST(LegalResourceTest, HoldsEveryKindOfNodeTheProgramReads) {
  const QByteArray bytes = Shipped();
  QXmlStreamReader xml(bytes);
  QStringList open, rootChildren;
  int deepestAct = 0, diags = 0, tables = 0, groups = 0, withoutText = 0;
  // Runs parallel to the stack of open elements: pushed and popped together, so the last entry
  // counts the text blocks directly inside the innermost one.
  std::vector<int> cdataCount;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      const QString name = xml.name().toString();
      if (name == QLatin1String("Title")) {
        // This reads past the closing tag of the title, so a title is never pushed and its end
        // never reaches the pop below.
        const QString title = xml.readElementText();
        tables += title == QLatin1String("TABELA");
        groups += title.toUpper() == QLatin1String("PRZYPIS");
        continue;
      }
      // Tested before the push: one open element means that only the root encloses this one.
      if (open.size() == 1) rootChildren << name;
      int packs = 0;
      // Only enclosing packs count, not the elements between them: a passage inside three nested
      // packs gives 3.
      for (const QString& o : open) packs += o.startsWith(QLatin1String("Pack"));
      if (name.startsWith(QLatin1String("Elem"))) deepestAct = std::max(deepestAct, packs);
      diags += name.startsWith(QLatin1String("Diag"));
      open << name;
      cdataCount.push_back(0);
    } else if (token == QXmlStreamReader::Characters && xml.isCDATA()) {
      ++cdataCount.back();
    } else if (token == QXmlStreamReader::EndElement) {
      if (open.last().startsWith(QLatin1String("Elem")) && cdataCount.back() == 0) ++withoutText;
      open.removeLast();
      cdataCount.pop_back();
    }
  }
  // The loop also ends at a parse error, which would leave the counts below incomplete.
  ASSERT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
  EXPECT_EQ(rootChildren, QStringList({"PodstawaPrawna", "PlikiPomocy", "ReferPodstawa", "ReferPliki"}));
  EXPECT_GE(deepestAct, 3);
  EXPECT_GE(diags, 1);
  EXPECT_GE(tables, 1);
  EXPECT_GE(groups, 2);
  EXPECT_GE(withoutText, 1);
  // Searched in the raw bytes, so the escaped markup must be stored exactly in this form.
  for (const char* piece : {"&lt;rok&gt;", "&lt;limit&gt;", "&lt;nr_pola&gt;", "&lt;ConvertGUID href=", "<NKraj>",
                            "Condition=\"Dotyczy ", "Condition=\"Nie dotyczy ",
                            "DynamicCondition=\"Nie dotyczy PIT36PIT37.CzymJestem.PIT36.\""})
    EXPECT_TRUE(bytes.contains(piece)) << piece;
}

TEST(LegalResourceTest, EveryPassageIsTheProgramsOwnExplanation) {
  TLegalTextStore store(Shipped());
  int passages = 0;
  for (const TLegalTextIndex* index : {&store.LegalBasisIndex(), &store.HelpIndex(), &store.FootnoteIndex()})
    for (int i = 0; i < index->Count(); ++i, ++passages)
      EXPECT_TRUE(index->At(i).Data().trimmed().endsWith(QStringLiteral("(omówienie programu)"))) << qPrintable(index->At(i).FGuid);
  // An empty store would pass the loop without checking anything; the lower bound rules that out.
  EXPECT_GT(passages, 60);
  EXPECT_GT(store.FootnoteIndex().Count(), 0);
}

// Every link a passage carries leads to a page, as link resolution asks for
// it (the GUID as element id, its braces removed by the legal-text module).
TEST(LegalResourceTest, EveryStoredLinkHasALegalBasis) {
  TLegalTextStore store(Shipped());
  // The capture leaves out the braces that follow the escaped tag, since the look-up below takes
  // the bare 36 characters.
  static const QRegularExpression link(QStringLiteral("&lt;ConvertGUID href=\"[^\"]*\"&gt;\\{([0-9A-Fa-f-]{36})\\}"));
  int links = 0;
  for (const TLegalTextIndex* index : {&store.LegalBasisIndex(), &store.HelpIndex(), &store.FootnoteIndex()})
    for (int i = 0; i < index->Count(); ++i)
      for (auto it = link.globalMatch(index->At(i).Data()); it.hasNext(); ++links) {
        const QString guid = it.next().captured(1);
        EXPECT_FALSE(GetPodstawaPrawnaPage(store, guid, {}, nullptr).isEmpty()) << qPrintable(guid);
      }
  // Without this bound the test would also pass if the pattern matched no link at all.
  EXPECT_GE(links, 3);
}

}  // namespace

}  // namespace LegalResource_test
