/*
 * Checks the help topics from XML to page: loading a base into a tree of folders and topics,
 * searching it by phrase, looking up link ids and building the HTML of one topic. Topic and Base
 * write a small document that TematyTest opens before its tests, and Hits reduces a search result
 * to title letters that can be compared in order. Other tests make their own input: a generated
 * base of 100,000 topics, broken documents, a hand-filled record and the program's own base.
 */
#include "help/uTematy.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <vector>

namespace uTematy_test {

namespace {

// Builds one topic node. The texts go into CDATA, so a link's markup can be passed unescaped, but
// none may contain "]]>", which would end the section early.
QByteArray Topic(const char* title, const char* kw1, const char* kw2, const char* answer, const char* links = "",
                 const char* forum = "") {
  QByteArray t = QByteArray("<node><Tytul><![CDATA[") + title + "]]></Tytul><TytulHtml><![CDATA[" + title +
                 "]]></TytulHtml><Odpowiedz><![CDATA[" + answer + "]]></Odpowiedz><WatekForum><![CDATA[" + forum +
                 "]]></WatekForum><SymbolPrzycisku><![CDATA[" + links + "]]></SymbolPrzycisku>";
  // A null pointer leaves the element out altogether, whereas an empty string would write an empty
  // element.
  if (kw1) t += QByteArray("<Keywords1><![CDATA[") + kw1 + "]]></Keywords1>";
  if (kw2) t += QByteArray("<Keywords2><![CDATA[") + kw2 + "]]></Keywords2>";
  return t + "</node>";
}

// Two top folders, three levels, an empty folder, a topic without Keywords1.
QByteArray Base() {
  return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document RokPodatkowy=\"2017\">") +
         "<node><Tytul>Ulgi</Tytul><childs>" +
         "<node><Tytul>Dzieci</Tytul><childs>" +
         Topic("A: ulga w odpowiedzi", "- internet", nullptr, "ta ULGA NA DZIECI w odpowiedzi") +
         Topic("B: ulga w kluczach", "- ulga na dzieci", nullptr, "ulga na dzieci też w odpowiedzi") +
         "</childs></node>" + "<node><Tytul>Puste</Tytul><childs/></node>" +
         "</childs></node>" + "<node><Tytul>Program</Tytul><childs>" +
         Topic("C: drugie klucze", nullptr, "- Ulga na dzieci", "inna",
               "<br><a href=\"OpenFormul16e053dacd194f64a7b41e1f232d12b9\">PIT-11</a>") +
         Topic("D: słowa osobno", "- dzieci", "- ulga", "ulga dla rodzin, dzieci") +
         Topic("E: Żółć", nullptr, nullptr, "ŻÓŁTY tekst") + "</childs></node></Document>";
}

// Opens a fresh copy of the base before each test; when that fails, the fatal assertion in SetUp
// keeps the test body from running.
class TematyTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(tematy.Open(Base())); }
  // Returns the first letter of each hit's title, in result order, which is why the titles in Base
  // start with distinct letters. Levels are appended to the caller's list without clearing it.
  QStringList Hits(const QString& phrase, QList<TLocationType>* levels = nullptr) {
    QStringList titles;
    const auto result = tematy.Find(phrase);
    for (int i = 0; i < result->Count(); ++i) {
      titles << result->Item(i)->Node()->Tytul().left(1);
      if (levels) *levels << result->Item(i)->LocationType();
    }
    // An index equal to the count must give nullptr, checked here for every search, an empty
    // result included.
    EXPECT_EQ(result->Item(result->Count()), nullptr);
    return titles;
  }
  TTematy tematy;
};

TEST_F(TematyTest, TreeFoldersAndTopics) {
  EXPECT_EQ(tematy.RokPodatkowy(), 2017);
  EXPECT_EQ(tematy.Tytul(), QStringLiteral("Tematy"));
  ASSERT_EQ(tematy.Nodes().Count(), 2);
  const TNode* ulgi = tematy.Nodes().GetNode(0);
  EXPECT_TRUE(ulgi->IsDirectory());
  const TNode* puste = ulgi->Nodes().GetNode(1);
  // An empty childs element still makes a folder, so a folder is not recognised by having
  // children.
  EXPECT_TRUE(puste->IsDirectory());
  EXPECT_EQ(puste->Nodes().Count(), 0);
  const auto* a = dynamic_cast<const TTemat*>(ulgi->Nodes().GetNode(0)->Nodes().GetNode(0));
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->IsDirectory());
  EXPECT_EQ(tematy.Nodes().GetNode(2), nullptr);
  const auto* c = dynamic_cast<const TTemat*>(tematy.Nodes().GetNode(1)->Nodes().GetNode(0));
  ASSERT_NE(c, nullptr);
  // Topic C was written without Keywords1; the missing element must read as empty text.
  EXPECT_TRUE(c->SlowaKluczowe1().isEmpty());
}

TEST_F(TematyTest, HitsByLevelEachOnceIgnoringCase) {
  QList<TLocationType> levels;
  // Tree order is A, B, C, but the level comes first: B matches in its first keywords, C in its
  // second and A only in its answer. B's answer holds the phrase too, yet B is listed once, at its
  // better level.
  EXPECT_EQ(Hits(QStringLiteral("ulga na dzieci"), &levels), QStringList({"B", "C", "A"}));
  EXPECT_EQ(levels, QList<TLocationType>({TLocationType::ltPrimaryKeywords, TLocationType::ltSecondaryKeywords,
                                          TLocationType::ltOther}));
  EXPECT_EQ(Hits(QStringLiteral("ULGA NA DZIECI")), Hits(QStringLiteral("ulga na dzieci")));
  // Polish capitals fold too; two words only where they stand together.
  EXPECT_EQ(Hits(QStringLiteral("żółty")), QStringList({"E"}));
  // D has both words, but apart: "ulga" and "dzieci" stand in different keyword lists, and its
  // answer has other words between them.
  EXPECT_FALSE(Hits(QStringLiteral("ulga na dzieci")).contains(QStringLiteral("D")));
  // An empty phrase must find nothing, although as a substring it would match every topic.
  EXPECT_TRUE(Hits(QString()).isEmpty());
}

// 100,000 topics in ten folders that all hold one word: by the first
// keywords, by the second (and the answer), or by the answer alone. Each is
// listed once, at its first level, in tree order within a level.
TEST(Tematy, AHundredThousandHitsEachListedOnceInOrder) {
  constexpr int kTopics = 100000, kFolders = 10;
  QByteArray base = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document RokPodatkowy=\"2017\">";
  std::vector<int> expected[3];
  // The counter i runs on across the folders, so a topic's title is also its place in tree order.
  for (int f = 0, i = 0; f < kFolders; ++f) {
    base += "<node><Tytul>F</Tytul><childs>";
    for (int k = 0; k < kTopics / kFolders; ++k, ++i) {
      // Topics 0, 3, 6 match by first keywords, 1, 4, 7 by second and 2, 5, 8 by the answer alone.
      // Every answer holds the word, so topics of the first two groups would appear twice if hits
      // were not merged.
      const int level = i % 3;
      base += "<node><Tytul>" + QByteArray::number(i) + "</Tytul><Odpowiedz>o Pit</Odpowiedz>";
      if (level == 0) base += "<Keywords1>- PIT</Keywords1>";
      if (level == 1) base += "<Keywords2>- pit</Keywords2>";
      base += "</node>";
      expected[level].push_back(i);
    }
    base += "</childs></node>";
  }
  base += "</Document>";
  TTematy tematy;
  ASSERT_TRUE(tematy.Open(base));
  const auto result = tematy.Find(QStringLiteral("pit"));
  // Must come before the loop, which takes items by position without checking for nullptr.
  ASSERT_EQ(result->Count(), kTopics);
  int at = 0;
  for (int level = 0; level < 3; ++level) {
    // Level 0 holds 33,334 topics (0 to 99,999 in steps of three), so the item at position 33,334
    // is topic 1, the first of level 1.
    for (int i : expected[level]) {
      const TFindItem* item = result->Item(at++);
      ASSERT_EQ(item->Node()->Tytul(), QString::number(i)) << "hit " << at - 1;
      // Relies on the numeric order of TLocationType: primary keywords 0, secondary 1, other 2.
      ASSERT_EQ(int(item->LocationType()), level) << "hit " << at - 1;
    }
  }
}

TEST_F(TematyTest, GuidExistsThroughTheModule) {
  TTematyModule module(Base());
  // This id occurs only inside the link of topic C, and it is looked up with its OpenFormul
  // prefix.
  EXPECT_TRUE(module.GetIsGUIDExists(QStringLiteral("OpenFormul16e053dacd194f64a7b41e1f232d12b9")));
  EXPECT_FALSE(module.GetIsGUIDExists(QStringLiteral("OpenFormul00000000000000000000000000000000")));
  EXPECT_FALSE(module.GetIsGUIDExists(QString()));
}

TEST(Tematy, BrokenBasesRaise) {
  TTematy t;
  // A null device is reported by the return value, unlike bad data, which throws. The cast picks
  // the device overload.
  EXPECT_FALSE(t.Open(static_cast<QIODevice*>(nullptr)));
  try {
    t.Open(QByteArray("  \r\n"));
    FAIL();
  } catch (const ETematyError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Niepoprawne dane."));
  }
  EXPECT_THROW(t.Open(QByteArray("<Document><node>")), ETematyError);
  QBuffer buffer;
  buffer.setData("<Document RokPodatkowy=\"2016\"><node><Tytul>x</Tytul></node></Document>");
  buffer.open(QIODevice::ReadOnly);
  // The same object that has just refused two documents must still load a good one.
  EXPECT_TRUE(t.Open(&buffer));
  EXPECT_EQ(t.RokPodatkowy(), 2016);
  EXPECT_EQ(t.Nodes().Count(), 1);
}

TEST(HtmlBuilder, BodyBlocksAndDocumentStyle) {
  TTematRec r;
  r.TytulRtf = QStringLiteral("T");
  r.PytanieRtf = QStringLiteral("P?");
  r.OdpowiedzRtf = QStringLiteral("O.");
  r.RokPodatkowy = QStringLiteral("2017");
  r.SymbolPrzycisku = QStringLiteral("<br><a href=\"OpenFormulab\">X</a>");
  // A forum thread of blanks counts as none, so the body must have no forum block.
  r.WatekForum = QStringLiteral("  ");
  const QString body = THtmlBuilder::BodyPart(r);
  EXPECT_TRUE(body.startsWith(QStringLiteral("<div id=\"content\">\r\n<div class=\"tytul\">T</div>\r\n<div>\r\n")));
  EXPECT_TRUE(body.contains(QStringLiteral("<div class=\"inline\">2017.</div>")));
  EXPECT_TRUE(body.contains(QStringLiteral("<div id=\"przycisk\">\r\n<div class=\"naglowek inline\">Otwórz:</div>")));
  EXPECT_FALSE(body.contains(QStringLiteral("forum")));
  EXPECT_FALSE(body.contains(QStringLiteral("podstawa")));
  EXPECT_TRUE(body.endsWith(QStringLiteral("</div>\r\n</div>\r\n")));

  // With the last argument false the buttons are hidden by a style rule only; the body is embedded
  // unchanged and still holds them.
  const QString hidden = THtmlBuilder::HtmlDocument(body, QStringLiteral("Arial"), 90, false);
  EXPECT_TRUE(hidden.startsWith(QStringLiteral(
      "<!DOCTYPE html><html><head><style>#content { margin: 1em 1em; font-size: 90%; font-family: Arial; line-height: 140% }")));
  EXPECT_TRUE(hidden.contains(QStringLiteral("display: inline; }#przycisk { display: none }</style></head><body>")));
  // The body itself has id="przycisk" without the hash, so "#przycisk" can only be found in the
  // style.
  EXPECT_FALSE(THtmlBuilder::HtmlDocument(body, QStringLiteral("Arial"), 90, true).contains(QStringLiteral("#przycisk")));
  EXPECT_TRUE(hidden.endsWith(body + QStringLiteral("</body></html>")));
}

TEST(TematyModule, TheProgramsBaseLoads) {
  TTematyModule module;
  EXPECT_EQ(module.Tematy().RokPodatkowy(), 2017);
  // Only a lower bound, so adding top folders to the program's base does not break the test.
  EXPECT_GE(module.Tematy().Nodes().Count(), 2);
  EXPECT_TRUE(module.GetIsGUIDExists(QStringLiteral("OpenFormul16e053dacd194f64a7b41e1f232d12b9")));
  EXPECT_TRUE(module.GetIsGUIDExists(QStringLiteral("OpenZeznawikC2A554431D0A447489136AEBC31C146F")));
}

}  // namespace

}  // namespace uTematy_test
