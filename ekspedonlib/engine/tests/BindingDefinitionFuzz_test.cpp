// Fixed-seed mutation runs of the binding-definition reader: whatever the
// bytes, the reader either reads a model or raises EXSDError; a model it
// reads can be written and read back.

#include "EngineTestSupport.h"

#include "ekspedonlib/engine/UMRVXSDXML3.h"
#include "ekspedonlib/engine/XmlDoc.h"
#include "testing/FuzzMutator.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <iterator>

namespace BindingDefinitionFuzz_test {

namespace {

// Each level adds two elements, an L4 and a c3, below the four outer ones. Nested(100) therefore
// puts its last p29 at level 205, under libxml2's usual limit of 256, while Nested(300) goes past
// 600 levels.
QByteArray Nested(int depth) {
  QByteArray open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<L4 cnt=\"1\"><c3 cpt=\"s\"><p29>sequence</p29>";
    close.prepend("</c3></L4>");
  }
  return "<P><Info/><Wartosci/><Warunki/><ObjectModel><c1><c4>" + open + close + "</c4></c1></ObjectModel></P>";
}

// Entity a holds ten characters and each of b to j refers ten times to the one before, so j would
// expand to 10^10 characters from less than a kilobyte of source.
QByteArray EntityBomb() {
  QByteArray dtd = "<!DOCTYPE P [<!ENTITY a \"aaaaaaaaaa\">";
  QByteArray prev = "a";
  for (char c = 'b'; c <= 'j'; ++c) {
    QByteArray refs;
    for (int i = 0; i < 10; ++i) refs += "&" + prev + ";";
    dtd += QByteArray("<!ENTITY ") + c + " \"" + refs + "\">";
    prev = QByteArray(1, c);
  }
  dtd += "]>";
  return dtd + "<P><Info/><SkryptPoczatkowy>&j;</SkryptPoczatkowy><Wartosci><x>&j;</x></Wartosci><Warunki/>"
               "<ObjectModel><c1><p11>&j;</p11><c4><p6>&j;</p6></c4></c1></ObjectModel></P>";
}

// The unedited test definition has to come first, because the saved copy is made from
// seeds.front(). That copy joins the list only when the save succeeds.
std::vector<QByteArray> Seeds() {
  std::vector<QByteArray> seeds;
  seeds.push_back(ReadTestData(QStringLiteral("definicja_test.xml")));
  seeds.push_back(ReadTestData(QStringLiteral("definicja_ansi.xml")));
  {
    auto m = LoadDefinition(seeds.front());
    QByteArray saved;
    if (m->SaveDigXToStream(saved, QStringLiteral("2017-12-01 10:30"))) seeds.push_back(saved);
  }
  seeds.push_back(Nested(100));
  seeds.push_back(Nested(300));
  seeds.push_back(EntityBomb());
  return seeds;
}

// Fragments for the byte mutator: tags the reader knows, broken markup and edge values. 2147483648
// is one past the largest signed 32-bit number, the twenty nines overflow 64 bits too, and "\xC4"
// alone is half of the UTF-8 pair C4 85.
const char* const kTokens[] = {
    "<", ">", "</", "/>", "\"", "=", " cnt=\"", " cpt=\"", "<L4 cnt=\"1\">", "<c3>", "</c3>", "<L9 cnt=\"0\">",
    "<L5 cnt=\"1\"><c5/></L5>", "<L14><c7 cpt=\"UnikalnyPESEL\"/></L14>", "<p35><p51>9</p51></p35>",
    "<p35><L11>\"\"\"</L11></p35>", "<p2>", "</p2>", "-1", "0", "46", "47", "255", "2147483648",
    "99999999999999999999", "&#0;", "&#x10FFFF;", "&amp;", "&#34;", "&e;", "<!DOCTYPE a [<!ENTITY e \"x\">]>",
    "<![CDATA[", "]]>", "<!--", "-->", "\xC4\x85", "\xC4", "\xFF\xFE", "_cln_", ":", "<c4>", "</c4>",
    "<ObjectModel><c1>", "</c1></ObjectModel>", "<Info/>", "<Wartosci/>", "<Warunki/>", "xmlns:x=\"urn:x\"",
};

// A mutated input of the kit's mutator, now and then also cut short.
QByteArray Mutate(koltar::testing::SeededMutator& m, const QByteArray& seed) {
  QByteArray data = m.Mutate(seed);
  // The bound is the size plus one, so the cut can leave anything from nothing to the whole input,
  // and an empty input still passes 1 rather than 0.
  if (m.Pick(8) == 0) data.truncate(m.Pick(int(data.size()) + 1));
  return data;
}

// Mutations of the element tree: the result stays well-formed, so they
// reach the model reader rather than the parser.
QByteArray MutateTree(const QByteArray& data, koltar::testing::SeededMutator& m) {
  const auto pick = [&](int n) { return m.Pick(n); };
  XmlDoc doc = XmlDoc::Parse(data);
  // Input the parser refuses has no tree to change and goes back as it came, so the caller still
  // feeds it to the reader.
  if (!doc || !doc.Root()) return data;
  static const char* const texts[] = {"-1", "0", "1", "2", "46", "47", "300", "99999999999", "abc", "",
                                      "\xC4\x85", "\"a,b\" c", "2017-01-01", "element", "tns:x", "[0-9]+"};
  static const char* const names[] = {"c1", "c3", "c4", "c5", "c6", "c7", "L2", "L3", "L4", "L5", "L6",
                                      "L9", "L10", "L11", "L14", "p2", "p8", "p11", "p35", "p41", "p48",
                                      "p51", "p60", "itm", "Info", "Wartosci", "Warunki", "ObjectModel"};
  static const char* const attributes[] = {"cnt", "count", "cpt", "opis", "clt", "ClassType", "p50", "p49", "p59"};
  const int steps = 1 + pick(3);
  for (int s = 0; s < steps; ++s) {
    // Collected anew in each step, because the step before may have freed, added or moved nodes,
    // and a pointer kept from it could dangle. The root is always in the list, so pick never gets
    // 0.
    std::vector<xmlNodePtr> elements;
    std::vector<xmlNodePtr> stack{doc.Root()};
    while (!stack.empty()) {
      xmlNodePtr n = stack.back();
      stack.pop_back();
      elements.push_back(n);
      for (xmlNodePtr c = XmlFirstElement(n); c; c = XmlNextElement(c)) stack.push_back(c);
    }
    xmlNodePtr target = elements[pick(int(elements.size()))];
    switch (pick(6)) {
      case 0:  // remove an element
        if (target != doc.Root()) {
          // Freeing does not detach a node, so without the unlink its parent and siblings would
          // keep pointing at released memory.
          xmlUnlinkNode(target);
          xmlFreeNode(target);
        }
        break;
      case 1: {  // copy an element next to another
        xmlNodePtr place = elements[pick(int(elements.size()))];
        // A sibling of the root would be a second top-level element, and the output would no
        // longer be well-formed.
        if (place == doc.Root()) break;
        xmlNodePtr copy = xmlDocCopyNode(target, doc.get(), 1);
        if (copy) xmlAddNextSibling(place, copy);
        break;
      }
      case 2:  // new text
        // Setting content drops the existing children, so only leaves are changed and whole
        // subtrees are not lost here. The texts hold no "&" or "<", which this call would not
        // escape.
        if (!XmlHasElementChildren(target)) xmlNodeSetContent(target, BAD_CAST texts[pick(int(std::size(texts)))]);
        break;
      case 3:  // rename
        if (target != doc.Root()) xmlNodeSetName(target, BAD_CAST names[pick(int(std::size(names)))]);
        break;
      case 4:  // set an attribute
        xmlSetProp(target, BAD_CAST attributes[pick(int(std::size(attributes)))],
                   BAD_CAST texts[pick(int(std::size(texts)))]);
        break;
      default: {  // move an element under another one that is not inside it
        xmlNodePtr under = elements[pick(int(elements.size()))];
        if (target == doc.Root()) break;
        bool inside = false;
        // Climbs from the new place to the top. If target is met on the way, or is the place
        // itself, linking would close a loop in the tree and later walks would not end.
        for (xmlNodePtr p = under; p; p = p->parent) inside = inside || p == target;
        if (inside) break;
        xmlUnlinkNode(target);
        xmlAddChild(under, target);
        break;
      }
    }
  }
  const QByteArray out = doc.ToBytes(false);
  // Copied subtrees can double the tree in a step, so a result over 400000 bytes is dropped in
  // favour of the unchanged input.
  return out.size() > 400000 ? data : out;
}

}  // namespace

TEST(BindingDefinitionFuzz, SeedsAreReadOrRefused) {
  for (const QByteArray& seed : Seeds()) {
    TMRVXSDXML m;
    try {
      m.LoadDigXFromStream(seed);
    } catch (const EXSDError&) {
    }
  }
  // The nested seed within the parser's depth is read in full.
  TMRVXSDXML m;
  m.LoadDigXFromStream(Nested(100));
  int depth = 0;
  // Counts classes that have a child: the document element and the first 99 nested ones make 100,
  // since the innermost has none.
  for (TXSDClass* c = m.DocumentElement(); c && c->ChildCount(); c = c->GetChild(0)) ++depth;
  EXPECT_EQ(depth, 100);
  // Entity references are never expanded; a growing chain is refused.
  TMRVXSDXML entity;
  entity.LoadDigXFromStream(
      "<!DOCTYPE P [<!ENTITY e \"xyz\">]><P><Info/><SkryptPoczatkowy>a&e;b</SkryptPoczatkowy>"
      "<Wartosci><x>&e;</x></Wartosci><Warunki/></P>");
  EXPECT_EQ(entity.InitialScript(), QStringLiteral("ab"));
  EXPECT_EQ(entity.ValueScripts.Script(0), QString());
  TMRVXSDXML bomb;
  EXPECT_THROW(bomb.LoadDigXFromStream(EntityBomb()), EXSDError);
  // External entities and DTDs are never loaded.
  const QByteArray file = koltar::testing::TestDataPath(QStringLiteral("definicja_ansi.xml")).toUtf8();
  TMRVXSDXML external;
  try {
    external.LoadDigXFromStream("<!DOCTYPE P [<!ENTITY % d SYSTEM \"" + file + "\"> %d; <!ENTITY e SYSTEM \"" + file +
                                "\">]><P><Info/><SkryptPoczatkowy>&e;</SkryptPoczatkowy><Wartosci/><Warunki/></P>");
  } catch (const EXSDError&) {
  }
  // "Zmienna" occurs in the initial script of the file the entity points to, so finding it would
  // mean the file had been loaded. Refusing the input passes as well.
  EXPECT_FALSE(external.InitialScript().contains(QStringLiteral("Zmienna")));
  TMRVXSDXML dtd;
  dtd.LoadDigXFromStream("<!DOCTYPE P SYSTEM \"" + file + "\"><P><Info/><Wartosci/><Warunki/></P>");
  EXPECT_EQ(dtd.ValueScripts.Count(), 0);
}

TEST(BindingDefinitionFuzz, MutatedDefinitionsNeverCrashTheReader) {
  const std::vector<QByteArray> seeds = Seeds();
  koltar::testing::SeededMutator mutator(20171231u, {std::begin(kTokens), std::end(kTokens)}, seeds);
  int read = 0;
  int refused = 0;
  for (int i = 0; i < 3000; ++i) {
    const QByteArray& seed = seeds[i % seeds.size()];
    // Odd iterations change bytes, even ones change the tree. Both draw from the one seeded
    // mutator, so adding a draw anywhere shifts every later input.
    const QByteArray input = i % 2 ? Mutate(mutator, seed) : MutateTree(seed, mutator);
    TMRVXSDXML m;
    try {
      m.LoadDigXFromStream(input);
      ++read;
    } catch (const EXSDError& e) {
      ++refused;
      ASSERT_FALSE(e.Message().isEmpty());
      continue;
    } catch (const std::exception& e) {
      FAIL() << "unexpected exception " << e.what() << " at iteration " << i;
    }
    // What was read can be written and read back; after one such cycle
    // (the writer leaves out what it never writes) a model stays the same.
    QByteArray saved;
    // A model can be readable and still hold something the writer refuses; there is then nothing
    // to read back.
    if (!m.SaveDigXToStream(saved, QString())) continue;
    TMRVXSDXML back;
    QByteArray again;
    try {
      back.LoadDigXFromStream(saved);
      ASSERT_TRUE(back.SaveDigXToStream(again, QString())) << "iteration " << i;
      TMRVXSDXML twice;
      twice.LoadDigXFromStream(again);
      QByteArray third;
      ASSERT_TRUE(twice.SaveDigXToStream(third, QString())) << "iteration " << i;
      // Compares the second and third generations, not the first with the second, because the
      // first save may already drop parts of what was read.
      ASSERT_EQ(DumpModel(twice), DumpModel(back)) << "iteration " << i;
      ASSERT_EQ(third, again) << "iteration " << i;
    } catch (const EXSDError& e) {
      FAIL() << "written definition not read back at iteration " << i << ": " << e.Message().toStdString();
    }
  }
  // Both outcomes are exercised.
  EXPECT_GT(read, 500);
  // Of 3000 inputs more than 500 must end each way; otherwise the mutations have become too mild
  // or too destructive to test both paths.
  EXPECT_GT(refused, 500);
}

}  // namespace BindingDefinitionFuzz_test
