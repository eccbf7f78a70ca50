// Node persistence in the engine's XML element tree: element names (node +
// identifier, forms by class with "kogodata"), which nodes write a value,
// annexes left out or kept, loading with the identifier offset, the
// conversion variant, faults of a saved tree, and the loaded-value memory
// the data-transfer layer re-applies after one recalculation.

#include "engine/TFormNode.h"

#include "engine/EConversionError.h"
#include "engine/TKwota2.h"
#include "engine/TKwotaC.h"
#include "engine/TSumator.h"
#include "engine/tests/FieldTestFixture.h"
#include "testing/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace TFormNodePersistence_test {

namespace {

// An annex with a single box. RecreateZalaczniki does nothing but count, so a test can tell that
// loading an annex reached this hook, and how often.
class TSavedAnnex : public TCustomZalacznikKogoData {
 public:
  using TCustomZalacznikKogoData::TCustomZalacznikKogoData;
  // Set when InitializeChilds runs, while CreateObj is building the annex; null until then.
  TKwota2* Kwota = nullptr;
  int recreated = 0;
  void RecreateZalaczniki(TXmlElement) override { ++recreated; }

 protected:
  // The box hangs directly under the annex, so its element is a direct child of the annex's
  // element in a saved tree.
  void InitializeChilds() override { Kwota = TFormNode::CreateObj<TKwota2>(this, QStringLiteral("z1"), true); }
};

// The list passes on the person of the form above it. It implements IKogoDane itself because the
// annexes are built with the list as their parent and look there for their person; the loading
// test expects kdMal on an annex of a kdMal form.
class TSavedAnnexList : public TFormulDataList, public IKogoDane {
 public:
  // The parent has to implement IKogoDane, since the result of the cast is used at once. The
  // person is copied here, so it must be known before the list is created.
  TSavedAnnexList(TFormNode* parent, const QString& caption, bool enabled)
      : TFormulDataList(parent, caption, enabled), kogo_(dynamic_cast<IKogoDane*>(parent)->GetKogoDane()) {}
  TKogoDane GetKogoDane() const override { return kogo_; }
  // The untyped and the typed add build the same class. The using line below keeps the inherited
  // AddItem overloads visible, which this override would otherwise hide.
  TFormNode* AddItem() override { return AddTSavedAnnex(); }
  using TFormulDataList::AddItem;
  TSavedAnnex* AddTSavedAnnex() { return AddItemOf<TSavedAnnex>(QStringLiteral("PIT/X")); }

 private:
  TKogoDane kogo_;
};

// A return with a few boxes, a section and an annex list; it rebuilds its
// annexes from its saved element the way the returns do.
class TSavedForm : public TCustomFormularzKogoData {
 public:
  using TCustomFormularzKogoData::TCustomFormularzKogoData;
  // These pointers are filled by InitializeChilds and belong to the node tree; the form uses them
  // as shortcuts to its children.
  TKwota2* A = nullptr;
  TTestSection* Sec = nullptr;
  TKwota2* B = nullptr;
  TKwotaC* C = nullptr;
  TKwota2* D = nullptr;
  TKwota2* E = nullptr;
  TSavedAnnexList* Annexes = nullptr;
  // Counts the calls of RecreateZalaczniki: a second call for one load would build each annex
  // twice.
  int recreated = 0;

 protected:
  // Identifiers follow the order of creation, and loading shifts them all by one offset. The order
  // of these lines is therefore part of the saved format: inserting or swapping a box sends values
  // of an older saved tree to the wrong nodes.
  void InitializeChilds() override {
    A = TFormNode::CreateObj<TKwota2>(this, QStringLiteral("A"), true);
    Sec = TFormNode::CreateObj<TTestSection>(this, QStringLiteral("sec"), true);
    // B and C get the section as parent, not the form, so their elements lie one level deeper and
    // loading has to descend to find them.
    B = TFormNode::CreateObj<TKwota2>(Sec, QStringLiteral("B"), true);
    C = TFormNode::CreateObj<TKwotaC>(Sec, QStringLiteral("C"), true);
    D = TFormNode::CreateObj<TKwota2>(this, QStringLiteral("D"), true);
    E = TFormNode::CreateObj<TKwota2>(this, QStringLiteral("E"), true);
    Annexes = TFormNode::CreateObj<TSavedAnnexList>(this, QStringLiteral("annexes"), true);
  }
  // Annexes are not built by InitializeChilds, because their number is known only from the saved
  // element. This walks that element depth first and adds one annex for each TSavedAnnex element
  // met.
  void RecreateZalaczniki() override {
    ++recreated;
    // A std::function, because the lambda has to call itself by name. It captures by reference,
    // which holds as it is used only within this call.
    std::function<void(TXmlElement)> walk = [&](TXmlElement parent) {
      for (TXmlElement e = parent.FirstChildElement(); e; e = e.NextSiblingElement()) {
        if (e.NameIs("TSavedAnnex")) {
          // The offset passed is 0 although the new annex has other identifiers than the saved
          // one. An annex element, like a form element, lets the node work out its own offset from
          // the first child.
          Annexes->AddTSavedAnnex()->LoadFromNode(e, 0);
        } else {
          // Annex elements lie inside the list's element, not directly under the form, hence the
          // descent. An annex element itself is not searched further.
          walk(e);
        }
      }
    };
    walk(FNode);
  }
};

class Persistence : public FieldTest {
 protected:
  // With the default null element this makes a fresh form; with a saved element the form loads
  // itself while CreateObj builds it. AddItem comes after that, so a load that throws does not
  // reach the set's list.
  TSavedForm* AddSavedForm(TTestSet* into, TKogoDane kd, TXmlElement saved = TXmlElement()) {
    auto* f = TFormNode::CreateObj<TSavedForm>(static_cast<TFormNode*>(into), kd, QStringLiteral("PIT-X"), true, saved);
    into->AddItem(f);
    return f;
  }

  // A filled return: A typed by the user, B left empty, C disabled, D locked
  // by the user after a calculation, E calculated, one annex with a value.
  TSavedForm* FilledForm() {
    // The person kdMal is what the tests expect back in the "kogodata" attribute of both the
    // return and its annex.
    TSavedForm* f = AddSavedForm(set.get(), kdMal);
    // Text entered outside a calculation counts as the user's own, which is saved as lastupdateby
    // "1".
    f->A->SetAsText(QStringLiteral("12,5"));
    // C gets its 4 before it is disabled, so the tests can show that a disabled box writes no
    // value to the tree.
    f->C->SetValue(Currency::FromUnits(4));
    f->C->SetEnabled(false);
    Settle();
    // Values written inside the value pass are recorded as the work of the calculation: E is later
    // saved with lastupdateby "2".
    InValuePass([f] {
      f->D->SetValue(Currency::FromUnits(30));
      f->E->SetValue(Currency::FromUnits(40));
    });
    // The lock follows the calculated 30, so D is at once a calculated result and a value held by
    // the user. The conversion treats that mix differently from E, which has no lock.
    f->D->SetCalcLockByUser(true);
    TSavedAnnex* z = f->Annexes->AddTSavedAnnex();
    z->Kwota->SetValue(Currency::FromUnits(3));
    Settle();
    return f;
  }

  // Builds the element name of a node: identifier 7 gives "node7", and with an offset of 993 it
  // gives "node1000". The offset imitates a tree saved with other identifiers.
  static QString NodeName(const TFormNode* n, int ofset = 0) {
    return QStringLiteral("node") + QString::number(n->ID() + ofset);
  }
};

TEST_F(Persistence, ElementsAreNamedAfterIdentifiersAndFormsAfterTheirClass) {
  TSavedForm* f = FilledForm();
  TXmlDocument doc;
  // A null parent element makes the saved node the root of the document, as the next check
  // confirms. The final true asks for the annexes.
  const TXmlElement root = set->SaveToNode(&doc, TXmlElement(), true);
  EXPECT_EQ(root, doc.DocumentElement());
  EXPECT_EQ(root.NodeName(), QStringLiteral("TTestSet"));
  EXPECT_FALSE(root.HasAttribute(QStringLiteral("kogodata")));
  EXPECT_TRUE(root.FirstChildElement().NameIs(NodeName(form).toUtf8().constData()));  // a plain form

  // A form with a person is named by its class instead of its number, so a reader knows which form
  // to build before any identifiers exist.
  const TXmlElement fe = root.ChildElement(QStringLiteral("TSavedForm"));
  ASSERT_FALSE(fe.IsNull());
  EXPECT_EQ(fe.Attribute(QStringLiteral("kogodata")), QStringLiteral("kdMal"));
  QStringList names;
  for (TXmlElement e = fe.FirstChildElement(); e; e = e.NextSiblingElement()) names << e.NodeName();
  // The list proves that children are written in creation order. B and C do not appear because
  // they are nested in the section's element.
  EXPECT_EQ(names, (QStringList{NodeName(f->A), NodeName(f->Sec), NodeName(f->D), NodeName(f->E),
                                NodeName(f->Annexes)}));

  const TXmlElement a = fe.ChildElement(NodeName(f->A));
  EXPECT_EQ(a.Attribute(QStringLiteral("value")), QStringLiteral("12,5"));
  EXPECT_EQ(a.Attribute(QStringLiteral("lastupdateby")), QStringLiteral("1"));
  // The component list is written beside the value, while "locked" appears just for a box the user
  // has locked.
  EXPECT_TRUE(a.HasAttribute(QStringLiteral("sumator")));
  EXPECT_FALSE(a.HasAttribute(QStringLiteral("locked")));
  const TXmlElement sec = fe.ChildElement(NodeName(f->Sec));
  EXPECT_FALSE(sec.ChildElement(NodeName(f->B)).HasAttribute(QStringLiteral("value")));  // empty
  EXPECT_FALSE(sec.ChildElement(NodeName(f->C)).HasAttribute(QStringLiteral("value")));  // disabled
  const TXmlElement d = fe.ChildElement(NodeName(f->D));
  EXPECT_EQ(d.Attribute(QStringLiteral("locked")), QStringLiteral("true"));
  // E differs from A in its writer: "2" for the calculation against "1" for the user. Loading
  // brings this back through LastUpdateBy.
  EXPECT_EQ(fe.ChildElement(NodeName(f->E)).Attribute(QStringLiteral("lastupdateby")), QStringLiteral("2"));

  const TXmlElement annex = fe.ChildElement(NodeName(f->Annexes)).FirstChildElement();
  ASSERT_TRUE(annex.NameIs("TSavedAnnex"));
  EXPECT_EQ(annex.Attribute(QStringLiteral("kogodata")), QStringLiteral("kdMal"));
  // GetItem returns the base type; the cast holds because every item of this list was added as a
  // TSavedAnnex.
  TSavedAnnex* z = static_cast<TSavedAnnex*>(f->Annexes->GetItem(0));
  EXPECT_EQ(annex.ChildElement(NodeName(z->Kwota)).Attribute(QStringLiteral("value")), QStringLiteral("3"));
}

TEST_F(Persistence, AnnexesAreLeftOutUnlessAsked) {
  TSavedForm* f = FilledForm();
  TXmlDocument without;
  // The form is saved on its own here, so its element becomes the root, still under the class
  // name.
  const TXmlElement fe = f->SaveToNode(&without, TXmlElement(), false);
  EXPECT_EQ(fe.NodeName(), QStringLiteral("TSavedForm"));
  // The list's own element is still written, just without children, so the identifiers of the
  // form's direct children stay complete.
  EXPECT_FALSE(fe.ChildElement(NodeName(f->Annexes)).HasChildElements());
  EXPECT_FALSE(fe.ChildElement(NodeName(f->A)).IsNull());  // the return's own boxes are there

  TXmlDocument setWithout;
  // The flag works on the level it meets: asked of a return it drops the annexes, asked of the set
  // it drops the returns themselves.
  const TXmlElement root = set->SaveToNode(&setWithout, TXmlElement(), false);
  EXPECT_FALSE(root.HasChildElements());  // the set's children are all forms
}

TEST_F(Persistence, AFormBuiltLaterInAnotherTreeLoadsEveryBoxIntoTheRightNode) {
  TSavedForm* f = FilledForm();
  TXmlDocument doc;
  f->SaveToNode(&doc, TXmlElement(), true);

  auto other = TFormNode::CreateRoot<TTestSet>();
  // The fillers use up identifiers, so the new form cannot get the numbers of the saved one and a
  // load without an offset would miss its boxes.
  for (int i = 0; i < 5; ++i) other->AddTTestForm(QStringLiteral("filler"));  // later identifiers
  TSavedForm* g = AddSavedForm(other.get(), kdMal, doc.DocumentElement());
  // A precondition of the test: with equal identifiers the offset would be zero and the checks
  // below would prove little.
  ASSERT_GT(g->ID(), f->ID());
  // 12,5 is 12 units and 5000 ten-thousandths.
  EXPECT_EQ(g->A->InputValue(), Currency::FromUnits(12, 5000));
  EXPECT_EQ(g->A->LastUpdateBy(), lubExternal);
  EXPECT_TRUE(g->B->Empty());
  EXPECT_TRUE(g->C->Empty());  // saved disabled: no value
  // The disabled state is not carried by the tree: C comes back enabled, as InitializeChilds
  // created it, and without its 4.
  EXPECT_TRUE(g->C->Enabled());
  EXPECT_EQ(g->D->Value(), Currency::FromUnits(30));
  EXPECT_TRUE(g->D->CalcLockByUser());
  EXPECT_EQ(g->E->Value(), Currency::FromUnits(40));
  // The writer comes from the saved attribute. Without it, a loaded calculation result would look
  // like something the user had typed.
  EXPECT_EQ(g->E->LastUpdateBy(), lubCalculations);
  EXPECT_EQ(g->recreated, 1);
  ASSERT_EQ(g->Annexes->GetCountWithoutCalcInvok(), 1);
  auto* z = static_cast<TSavedAnnex*>(g->Annexes->GetItem(0));
  EXPECT_EQ(z->Kwota->Value(), Currency::FromUnits(3));
  EXPECT_EQ(z->KogoDane(), kdMal);
  // The annex's own hook ran once, as part of its LoadFromNode.
  EXPECT_EQ(z->recreated, 1);

  // And the tree computes normally afterwards.
  while (other->GetNextModifedObject()) {
  }
  EXPECT_EQ(g->A->Value(), Currency::FromUnits(12, 5000));
}

TEST_F(Persistence, ComponentsTravelAsTheListAndCalculatedOnesOnlyWhileLoadingData) {
  auto* f = Field<TKwota2>();
  f->SetValue(Currency::FromUnits(200));
  Settle();
  // Adds a second component of 50 that counts as calculated. Its computation is then removed so
  // that it does not run again and disturb the lists compared below.
  Collector(f, Currency::FromUnits(50), QStringLiteral("z PIT-8C"))->Compute = nullptr;
  TXmlDocument doc;
  const TXmlElement e = f->SaveToNode(&doc, TXmlElement(), true);
  // With more than one component the plain value is left out and the list in "sumator" carries the
  // amounts.
  EXPECT_FALSE(e.HasAttribute(QStringLiteral("value")));
  EXPECT_FALSE(e.Attribute(QStringLiteral("sumator")).isEmpty());

  auto* g = Field<TKwota2>(QStringLiteral("g"));
  // The offset is source minus target. Outside data loading the calculated 50 is dropped and just
  // the user's 200 remains; otherwise the next calculation would count the 50 twice.
  g->LoadFromNode(e, f->ID() - g->ID());
  ASSERT_EQ(g->Sumator()->Count(), 1);  // the calculation adds its own again
  EXPECT_EQ(g->Value(), Currency::FromUnits(200));

  auto* h = Field<TKwota2>(QStringLiteral("h"));
  // The flag belongs to the settings shared by the tree, so it is switched off straight after the
  // load.
  gs()->SetLoadingData(true);
  h->LoadFromNode(e, 0);
  gs()->SetLoadingData(false);
  // While data is being loaded both components are kept, so the value is 200 + 50 = 250.
  ASSERT_EQ(h->Sumator()->Count(), 2);
  EXPECT_EQ(h->Sumator()->GetItem(1)->Description(), QStringLiteral("z PIT-8C"));
  EXPECT_TRUE(h->Sumator()->GetItem(1)->Calculated());
  EXPECT_EQ(h->Value(), Currency::FromUnits(250));
}

TEST_F(Persistence, LoadingMatchesElementsByNameInAnyOrderAndIgnoresTheRest) {
  auto other = TFormNode::CreateRoot<TTestSet>();
  auto* probe = AddSavedForm(other.get(), kdPod);
  // Chosen so that A is saved as "node1000". If the probe's A had identifier 4, the offset would
  // be 996 and a D with identifier 8 would be saved as "node1004".
  const int ofset = 1000 - probe->A->ID();
  // A saved form whose elements came in another order, with a stray element
  // and a second element of one name.
  TXmlDocument doc;
  TXmlElement root = doc.CreateRootElement(QStringLiteral("TSavedForm"));
  // Adds an element for the node directly under the root, named with the shifted identifier.
  auto add = [&](const TFormNode* n, const char16_t* value) {
    TXmlElement e = root.AddChild(NodeName(n, ofset));
    e.SetAttribute(QStringLiteral("value"), QString::fromUtf16(value));
    return e;
  };
  // This line has to come first. With E's element in front, the loader would take E's number for
  // A's and look for every other box under a wrong name.
  root.AddChild(NodeName(probe->A, ofset));  // the first child names the offset: A without a value
  add(probe->E, u"5");
  add(probe->D, u"4");
  root.AddChild(QStringLiteral("node99999")).SetAttribute(QStringLiteral("value"), QStringLiteral("1"));
  add(probe->D, u"8");  // a second element of D's name: the first counts
  TXmlElement sec = root.AddChild(NodeName(probe->Sec, ofset));
  // C's element sits in the section's element, matching the nesting of the nodes.
  sec.AddChild(NodeName(probe->C, ofset)).SetAttribute(QStringLiteral("value"), QStringLiteral("7"));

  TSavedForm* g = AddSavedForm(set.get(), kdPod, root);
  EXPECT_EQ(g->E->Value(), Currency::FromUnits(5));
  EXPECT_EQ(g->D->Value(), Currency::FromUnits(4));
  EXPECT_EQ(g->C->Value(), Currency::FromUnits(7));
  EXPECT_TRUE(g->A->Empty());
  EXPECT_TRUE(g->B->Empty());  // no element: it keeps its state
}

TEST_F(Persistence, AFormElementWithoutANodeNumberStopsTheLoad) {
  TXmlDocument doc;
  TXmlElement root = doc.CreateRootElement(QStringLiteral("TSavedForm"));
  // The text after "node" is converted to a number to find the offset; "X" cannot be converted.
  root.AddChild(QStringLiteral("nodeX"));
  // Taken before the attempt, to show that the failed form was also removed from the set's
  // children.
  const int before = set->ChildCount();
  try {
    AddSavedForm(set.get(), kdPod, root);
    // Without this line a load that throws nothing would pass unnoticed.
    FAIL() << "no exception";
  } catch (const EConversionError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("'X' is not a valid integer value"));
  }
  EXPECT_EQ(set->ChildCount(), before);  // the half-built form is gone
}

TEST_F(Persistence, LockAttributes) {
  auto* f = Field<TKwota2>();
  TXmlDocument doc;
  TXmlElement root = doc.CreateRootElement(QStringLiteral("r"));
  TXmlElement emptyLock = root.AddChild(QStringLiteral("a"));
  emptyLock.SetAttribute(QStringLiteral("locked"), QString());
  // The lock is set first, so that an attribute wrongly read as "no" would show up as a lost lock.
  f->SetCalcLockByUser(true);
  // A single box takes the element it is handed and does not look at its name, which is why "a",
  // "b" and "c" with offset 0 will do here.
  f->LoadFromNode(emptyLock, 0);
  EXPECT_TRUE(f->CalcLockByUser());  // present but empty: ignored
  TXmlElement unlocked = root.AddChild(QStringLiteral("b"));
  unlocked.SetAttribute(QStringLiteral("locked"), QStringLiteral("false"));
  f->LoadFromNode(unlocked, 0);
  EXPECT_FALSE(f->CalcLockByUser());
  TXmlElement odd = root.AddChild(QStringLiteral("c"));
  odd.SetAttribute(QStringLiteral("lastupdateby"), QStringLiteral("7"));
  // A known writer is set beforehand, so the check can tell "kept" from "reset".
  f->SetLastUpdateBy(lubExternal);
  f->LoadFromNode(odd, 0);
  EXPECT_EQ(f->LastUpdateBy(), lubExternal);  // no such writer: kept
}

// --- the conversion variant ----------------------------------------------------------

TEST_F(Persistence, TheConversionCopiesTheUsersValuesAndNotTheCalculatedResults) {
  // The conversion sorts the boxes by who owns the value: A is the user's, B and E are free
  // results, D is a result under the user's lock, and C is disabled.
  TSavedForm* f = FilledForm();
  InValuePass([f] { f->B->SetValue(Currency::FromUnits(9)); });  // an unlocked result
  f->C->SetEnabled(true);
  f->C->SetEnabled(false);
  TXmlDocument doc;
  const TXmlElement fe = f->SaveToNodeConvert(&doc, TXmlElement(), false);
  EXPECT_EQ(fe.Attribute(QStringLiteral("kogodata")), QStringLiteral("kdMal"));
  const TXmlElement sec = fe.ChildElement(NodeName(f->Sec));
  const TXmlElement b = sec.ChildElement(NodeName(f->B));
  // A free result is marked as calculated and written without a value, so the reader knows that
  // the box exists but that its number has to be worked out anew.
  EXPECT_EQ(b.Attribute(QStringLiteral("calculated")), QStringLiteral("true"));
  EXPECT_FALSE(b.HasAttribute(QStringLiteral("value")));
  const TXmlElement c = sec.ChildElement(NodeName(f->C));
  EXPECT_TRUE(c.HasAttribute(QStringLiteral("value")));  // the user's box, whatever its flags
  EXPECT_EQ(c.Attribute(QStringLiteral("value")), QString());
  const TXmlElement d = fe.ChildElement(NodeName(f->D));
  EXPECT_EQ(d.Attribute(QStringLiteral("locked")), QStringLiteral("true"));
  // The user's lock makes the 30 worth copying, although the calculation produced it.
  EXPECT_EQ(d.Attribute(QStringLiteral("value")), QStringLiteral("30"));
  EXPECT_EQ(d.Attribute(QStringLiteral("calculated")), QStringLiteral("true"));
  const TXmlElement e = fe.ChildElement(NodeName(f->E));
  EXPECT_FALSE(e.HasAttribute(QStringLiteral("value")));
  EXPECT_FALSE(fe.ChildElement(NodeName(f->Annexes)).HasChildElements());

  // Loaded into a form of another tree with the source-minus-target offset.
  auto other = TFormNode::CreateRoot<TTestSet>(rroMalzonkowRazem);
  other->AddTTestForm(QStringLiteral("filler"));
  TSavedForm* g = AddSavedForm(other.get(), kdMal);
  // Both boxes start at 1, so the load shows what it overwrites: B has no "value" attribute and
  // keeps 1, C has an empty one and is cleared.
  g->B->SetValue(Currency::FromUnits(1));
  g->C->SetValue(Currency::FromUnits(1));
  // This form was built without a saved element, so the caller supplies the offset. Added to a
  // target identifier it gives the number to look for in the tree.
  g->LoadFromNode(fe, f->ID() - g->ID());
  EXPECT_EQ(g->A->Value(), Currency::FromUnits(12, 5000));
  EXPECT_EQ(g->B->Value(), Currency::FromUnits(1));  // not copied
  // The amount stays but the writer changes, so the next calculation may treat B as its own
  // result.
  EXPECT_EQ(g->B->LastUpdateBy(), lubCalculations);
  EXPECT_TRUE(g->C->Empty());
  EXPECT_EQ(g->D->Value(), Currency::FromUnits(30));
  EXPECT_TRUE(g->D->CalcLockByUser());
  EXPECT_TRUE(g->E->Empty());
}

// --- whole sets in files ----------------------------------------------------------------

TEST_F(Persistence, SaveToFileWritesTheWholeSet) {
  TSavedForm* f = FilledForm();
  const QString path = koltar::testing::MakeTempDir(QStringLiteral("set")) + QStringLiteral("/set.xml");
  ASSERT_TRUE(set->SaveToFile(path));
  QFile in(path);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  // Pins the exact head of the file: the declaration, the root at the margin and children indented
  // by two spaces. The first child is the fixture's plain form, hence "<node".
  EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TTestSet>\n  <node"));
  TXmlDocument back = TXmlDocument::Parse(bytes);
  ASSERT_TRUE(back.IsValid());
  const TXmlElement fe = back.DocumentElement().ChildElement(QStringLiteral("TSavedForm"));
  ASSERT_FALSE(fe.IsNull());
  EXPECT_TRUE(fe.ChildElement(NodeName(f->Annexes)).HasChildElements());  // the annex is in the file
}

// --- damaged saved trees --------------------------------------------------------------

TEST_F(Persistence, DamagedSavedTreesNeverBreakTheLoader) {
  TSavedForm* f = FilledForm();
  // Two components with quotes, commas and an empty name give the damage a nested text format to
  // hit, not just plain numbers.
  f->B->Sumator()->SetValue(QStringLiteral("\"a b,1,false\",\",2,false\""));
  TXmlDocument doc;
  f->SaveToNode(&doc, TXmlElement(), true);
  const QByteArray seed = doc.ToBytes();
  // Made of markup signs, digits and letters from the saved names, so that an edit often yields
  // text that is almost right and gets past the parser.
  const QByteArray alphabet = "<>/=\"&;, 0123456789-eE.nodeTSavedAnnexvaluelockedtrue";
  // A fixed start value gives the same 1500 damaged texts in every run, so a failure can be
  // repeated.
  std::uint32_t state = 20171231u;
  auto next = [&state] {
    // Unsigned arithmetic wraps at 32 bits by definition. The shift drops the low bits, which
    // repeat after a few steps in a generator of this kind and would spoil the small remainders
    // taken below.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  int parsed = 0;
  for (int round = 0; round < 1500; ++round) {
    QByteArray text = seed;
    const int edits = 1 + static_cast<int>(next() % 4);
    for (int i = 0; i < edits; ++i) {
      // The remainder needs a text that is not empty. Four edits remove at most 4 * 8 = 32 bytes,
      // far less than the saved form holds.
      const qsizetype at = static_cast<qsizetype>(next() % static_cast<std::uint32_t>(text.size()));
      const char c = alphabet.at(static_cast<qsizetype>(next() % static_cast<std::uint32_t>(alphabet.size())));
      switch (next() % 3) {
        case 0:
          text[at] = c;
          break;
        case 1:
          text.insert(at, c);
          break;
        default:
          // Removes 1 to 8 bytes; near the end QByteArray cuts the count down to what is left.
          text.remove(at, 1 + static_cast<qsizetype>(next() % 8));
          break;
      }
    }
    TXmlDocument damaged = TXmlDocument::Parse(text);
    // Text that is no longer XML never reaches the loader, so it is skipped and not counted.
    if (!damaged.IsValid()) continue;
    ++parsed;
    // Each round loads into a fresh tree, so that damage from one round cannot affect the next.
    auto other = TFormNode::CreateRoot<TTestSet>();
    try {
      TSavedForm* g = AddSavedForm(other.get(), kdPod, damaged.DocumentElement());
      // Loading alone is not enough: the values it accepted must also survive a full calculation.
      while (other->GetNextModifedObject()) {
      }
      (void)g->A->Value();
    } catch (const EConversionError&) {
      // a number that is no number stops the load, as it must
    }
  }
  // Guards the test itself: if nearly all damaged texts failed to parse, the loop would pass
  // without trying the loader.
  EXPECT_GT(parsed, 100);
}

// --- the loaded-value memory ---------------------------------------------------------------

TEST_F(Persistence, LoadedValuesArePutBackAfterTheFirstRecalculation) {
  TSavedForm* f = AddSavedForm(set.get(), kdPod);
  // B starts with a value, so that emptying it during the load is a real change to remember.
  f->B->SetValue(Currency::FromUnits(5));
  Settle();

  // The data-transfer layer loads a settlement.
  f->ClearLoadedValueBranch();
  // From here until the flag is cleared, what is written to the boxes is remembered: a value with
  // its entered text for A, emptiness for B and a fraction for C.
  gs()->SetLoadingData(true);
  f->A->SetValue(Currency::FromUnits(100));
  f->A->SetImputValue(QStringLiteral("100,00"));
  f->B->SetEmpty(true);
  f->C->SetAsText(QStringLiteral("7,5"));
  gs()->SetLoadingData(false);

  // One recalculation overwrites them.
  Settle();
  TTestValue* writer = Val(QStringLiteral("writer"));
  writer->Compute = [f](TTestValue& self) {
    // Writes just while the settings report a calculation, so other runs of this computation leave
    // the boxes alone.
    if (!self.GlobalSettings()->Calculation()) return;
    f->A->SetValue(Currency::FromUnits(7));
    f->B->SetValue(Currency::FromUnits(9));
    f->C->SetValue(Currency::FromUnits(2));
  };
  Drain();
  // The three values have to be overwritten first, or putting them back would prove nothing.
  ASSERT_EQ(f->A->Value(), Currency::FromUnits(7));
  ASSERT_EQ(f->B->Value(), Currency::FromUnits(9));
  ASSERT_EQ(f->C->Value(), Currency::FromUnits(2));

  // The loaded values go back, each keeping its short lock against the
  // next calculation.
  set->SetAutoClearShortLock(false);
  f->SetLoadedValueBranch();
  // The writer still wants 7, 9 and 2. With automatic clearing switched off the short locks last
  // through this run, and the loaded values stand.
  Drain();
  set->SetAutoClearShortLock(true);
  EXPECT_EQ(f->A->Value(), Currency::FromUnits(100));
  EXPECT_EQ(f->A->ImputValue(), QStringLiteral("100,00"));
  EXPECT_TRUE(f->B->Empty());
  EXPECT_EQ(f->C->InputValue(), Currency::FromUnits(7, 5000));
  EXPECT_EQ(Messages(f->A), QStringList{NotEqualText(f->A)});  // the calculation wanted 7
  // Stops the writer, which would otherwise go on overwriting the values the last part sets by
  // hand.
  writer->Compute = nullptr;

  // Forgotten memory puts nothing back.
  f->ClearLoadedValueBranch();
  f->A->SetValue(Currency::FromUnits(1));
  f->B->SetValue(Currency::FromUnits(1));
  // The memory was cleared just before, so both boxes keep the 1 written after the load.
  f->SetLoadedValueBranch();
  EXPECT_EQ(f->A->Value(), Currency::FromUnits(1));
  EXPECT_EQ(f->B->Value(), Currency::FromUnits(1));
}

TEST_F(Persistence, OutsideLoadingNothingIsRecorded) {
  TSavedForm* f = AddSavedForm(set.get(), kdPod);
  f->ClearLoadedValueBranch();
  // The loading flag is off, so neither this value nor its text enters the memory; the later 4
  // must stay.
  f->A->SetValue(Currency::FromUnits(3));
  f->A->SetImputValue(QStringLiteral("3"));
  f->A->SetValue(Currency::FromUnits(4));
  f->SetLoadedValueBranch();
  EXPECT_EQ(f->A->Value(), Currency::FromUnits(4));
  EXPECT_TRUE(f->A->ImputValue().isEmpty());
  // With nothing recorded, putting values back still reports true.
  EXPECT_TRUE(f->SetLoadedValue());
}

}  // namespace

}  // namespace TFormNodePersistence_test
