// The node tree: construction, ownership, lookups, deep state, the text of a
// subtree and the cutting of links when a node is freed.

#include "engine/TFormNode.h"

#include "engine/TFormulKogoData.h"
#include "engine/tests/EngineTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <set>

namespace TFormNode_test {

namespace {

using Tree = EngineTreeTest;

// The other tests rely on this numbering: the fixture's set takes 1, its form 2, and the first
// node a test creates gets 3. The class path is read from the root down to the node.
TEST_F(Tree, IdentifiersFollowCreationOrderAndClassPathNamesTheChain) {
  EXPECT_EQ(set->ID(), 1);
  EXPECT_EQ(form->ID(), 2);
  TTestSection* sec = TFormNode::CreateObj<TTestSection>(form, QStringLiteral("s"), true);
  TTestValue* v = Val(QStringLiteral("v"), sec);
  EXPECT_EQ(sec->ID(), 3);
  EXPECT_EQ(v->ID(), 4);
  EXPECT_EQ(v->ClassPath(), QStringLiteral("TTestSet.TTestForm.TTestSection.TTestValue"));
  EXPECT_EQ(set->ClassPath(), QStringLiteral("TTestSet"));
  EXPECT_EQ(v->Obj(), v);
  EXPECT_FALSE(v->ObjGuid().isNull());
  EXPECT_NE(v->ObjGuid(), sec->ObjGuid());
  EXPECT_EQ(sec->ChildCount(), 1);
  EXPECT_EQ(sec->GetChilds(0), v);
  // A node with a child list throws for an index beyond its end, while a leaf answers null for the
  // same question.
  EXPECT_THROW(sec->GetChilds(1), std::out_of_range);
  EXPECT_EQ(v->ChildCount(), 0);
  EXPECT_EQ(v->GetChilds(0), nullptr);  // a leaf has no child list
}

// The three relations treat the node itself differently: ZawieraObiekt counts it as contained,
// IsInContextOf does not count it as its own context, and IsMyChild asks about nodes below, at any
// depth when the flag is true. Null is accepted and gives false.
TEST_F(Tree, RelationsBetweenNodes) {
  TTestSection* sec = TFormNode::CreateObj<TTestSection>(form, QString(), true);
  TTestValue* v = Val(QString(), sec);
  EXPECT_TRUE(form->IsMyChild(sec, false));
  EXPECT_FALSE(form->IsMyChild(v, false));
  EXPECT_TRUE(form->IsMyChild(v, true));
  EXPECT_FALSE(form->IsMyChild(nullptr, true));
  EXPECT_TRUE(form->ZawieraObiekt(form));
  EXPECT_TRUE(form->ZawieraObiekt(v));
  EXPECT_FALSE(sec->ZawieraObiekt(form));
  EXPECT_TRUE(v->IsInContextOf(form));
  EXPECT_FALSE(v->IsInContextOf(v));
  EXPECT_FALSE(v->IsInContextOf(nullptr));
}

TEST_F(Tree, FindMemberWalksDottedMemberPaths) {
  TTestSection* sec = nullptr;
  // The macro builds the node, stores it in the variable and records the variable's name as the
  // member name, which FindMember then compares.
  KOLTAR_MEMBER(sec, TTestSection, form, QString(), true);
  TTestValue* kwota = nullptr;
  KOLTAR_MEMBER(kwota, TTestValue, sec, QString(), true);
  TTestValue* unnamed = Val(QString(), sec);
  EXPECT_EQ(sec->MemberName(), QStringLiteral("sec"));
  EXPECT_EQ(form->FindMember(QStringLiteral("sec.kwota")), kwota);
  EXPECT_EQ(form->FindMember(QStringLiteral("SEC.Kwota")), kwota);  // case does not matter
  EXPECT_EQ(sec->FindMember(QStringLiteral("TestValue")), unnamed);  // unnamed: by class name without "T"
  EXPECT_EQ(form->FindMember(QStringLiteral("kwota")), nullptr);     // direct children only
  // The path ends in an empty segment, which matches no child.
  EXPECT_EQ(form->FindMember(QStringLiteral("sec.")), nullptr);
  // The path goes on below a leaf, so there is nothing left to search.
  EXPECT_EQ(form->FindMember(QStringLiteral("sec.kwota.x")), nullptr);
  EXPECT_EQ(form->FindMember(QString()), nullptr);
  EXPECT_EQ(form->FindDescendantMember(QStringLiteral("KWOTA")), kwota);  // any depth
  EXPECT_EQ(form->FindDescendantMember(QStringLiteral("brak")), nullptr);
  EXPECT_EQ(kwota->FindDescendantMember(QStringLiteral("kwota")), nullptr);  // below the node only
}

// A path segment matches a member name as Qt's case-insensitive comparison
// says: ASCII letters in either case, nothing else folded among ASCII
// characters, other characters by their case folding (the Kelvin sign is a
// "k").
struct TNameCase {
  // Stored as UTF-16, because some of the names use characters outside Latin-1.
  const char16_t* member;
  const char16_t* segment;
  // The expected answer, checked against Qt's own comparison before FindMember is asked.
  bool found;
};
// Joins the tree fixture with a table row, so each row runs against a fresh tree.
class FindMemberCase : public EngineTreeTest, public ::testing::WithParamInterface<TNameCase> {};

TEST_P(FindMemberCase, MatchesAsTheCaseInsensitiveComparison) {
  const TNameCase& c = GetParam();
  const QString member = QString::fromUtf16(c.member);
  const QString segment = QString::fromUtf16(c.segment);
  // Checks the table row against Qt first. A wrong row stops here and is not mistaken for an error
  // in the lookup.
  ASSERT_EQ(QString::compare(member, segment, Qt::CaseInsensitive) == 0, c.found);
  // The Latin-1 overloads can be tried just with characters below 0x100; toLatin1 would replace
  // any other one and search for a different name.
  const bool latin1 = std::all_of(segment.begin(), segment.end(), [](QChar ch) { return ch.unicode() < 0x100; });
  // A short list of children is searched every time, a long one once.
  for (int others : {0, 9}) {
    const QString name = QStringLiteral("sec%1").arg(others);
    TTestSection* sec = TFormNode::CreateNamedObj<TTestSection>(name, form, QString(), true);
    // The fillers X0 to X8 match none of the segments. They merely make the child list long enough
    // for the other way of searching.
    for (int i = 0; i < others; ++i) TFormNode::CreateNamedObj<TTestValue>(QStringLiteral("X%1").arg(i), sec, QString(), true);
    TTestValue* box = TFormNode::CreateNamedObj<TTestValue>(member, sec, QString(), true);
    // The second round repeats each question, so an answer served from something the first lookup
    // prepared must agree with it.
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(sec->FindMember(segment), c.found ? box : nullptr);
      // Goes through the form with the section's name in capitals, so both segments of the path
      // are compared without regard to case.
      EXPECT_EQ(form->FindMember(name.toUpper() + QLatin1Char('.') + segment), c.found ? box : nullptr);
      if (!latin1) continue;
      // The byte arrays are kept in variables because the views below do not own their characters.
      const QByteArray text = segment.toLatin1();
      const QByteArray path = (name + QLatin1Char('.') + segment).toLatin1();
      EXPECT_EQ(sec->FindMember(QLatin1StringView(text)), c.found ? box : nullptr);
      EXPECT_EQ(form->FindMember(QLatin1StringView(path)), c.found ? box : nullptr);
    }
  }
}

// Pairs such as "@" and "`" (0x40 and 0x60) or "[" and "{" (0x5B and 0x7B) differ just by the bit
// that separates capital from small letters, so a comparison that simply ignores that bit would
// match them wrongly. The last two rows contain the path separator, which leaves an empty segment
// at the end or the start.
INSTANTIATE_TEST_SUITE_P(Names, FindMemberCase,
                         ::testing::Values(TNameCase{u"Kwota_1", u"kWOTA_1", true}, TNameCase{u"Kwota_1", u"Kwota_2", false},
                                           TNameCase{u"A@", u"a`", false}, TNameCase{u"a[", u"A{", false},
                                           TNameCase{u"Z", u"z", true}, TNameCase{u"\u017bona", u"\u017cONA", true},
                                           TNameCase{u"k1", u"\u212a1", true}, TNameCase{u"\u0141", u"L", false},
                                           TNameCase{u"\u00c9t", u"\u00e9T", true}, TNameCase{u"a", u"a.", false},
                                           TNameCase{u"a", u".a", false}));

TEST_F(Tree, GetDescriptionFindsTheCaptionByIdentifier) {
  TTestSection* sec = TFormNode::CreateObj<TTestSection>(form, QString(), true);
  TTestValue* v = Val(QStringLiteral("poz. 7"), sec);
  // Asked of the set, the search goes down the whole tree: the value is a grandchild of the form's
  // parent.
  EXPECT_EQ(set->GetDescription(v->ID()), QStringLiteral("poz. 7"));
  EXPECT_EQ(set->GetDescription(sec->ID()), QString());  // empty caption: none
  // An unknown identifier gives an empty text and no exception, the same answer as for a node
  // without a caption.
  EXPECT_EQ(sec->GetDescription(9999), QString());
}

TEST_F(Tree, ContextLookupsStartAtTheParent) {
  // The search starts one step up, so the set does not find itself, and as a root it has nothing
  // above it.
  EXPECT_EQ(set->GetContextClass<TTestSet>(), nullptr);
  EXPECT_EQ(set->GetContextClass<TCustomZestawFormularzy>(), nullptr);
  EXPECT_EQ(form->GetContextClass<TTestSet>(), set.get());
  // The form's parent is the set, which is not a form, so there is no context form.
  EXPECT_EQ(form->GetContextForm(), nullptr);
  TTestValue* v = Val();
  EXPECT_EQ(v->GetContextForm(), form);
  EXPECT_EQ(v->GetContextClass<TFormularz>(), form);
}

TEST_F(Tree, ContextMainFormOfAnAnnexFieldIsTheReturn) {
  TTestAnnex* annex = TFormNode::CreateObj<TTestAnnex>(form, QStringLiteral("annex"), true);
  TTestValue* v = Val(QString(), annex);
  // The nearest form above the value is the annex; the main form is found by passing over annexes
  // up to the return.
  EXPECT_EQ(v->GetContextForm(), annex);
  EXPECT_EQ(v->GetContextMainForm(), form);
  EXPECT_EQ(annex->FormularzGlowny(), form);
  try {
    // Asked of the return itself, the search finds no main form above and throws, where
    // GetContextForm would answer null.
    form->GetContextMainForm();
    FAIL() << "no exception";
  } catch (const ECalcEngineError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Nie odnaleziono g\u0142\u00f3wnego formularza, prawdopodobnie nie "
                                          "okre\u015blono FNodeKind dla formularza"));
  }
}

// The Find variants answer null where GetContextMainForm throws, so they suit callers for which a
// node without a main form is normal.
TEST_F(Tree, ContextLookupsWithoutExceptions) {
  TTestAnnex* annex = TFormNode::CreateObj<TTestAnnex>(form, QStringLiteral("annex"), true);
  TTestValue* v = Val(QString(), annex);
  EXPECT_EQ(v->FindContextMainForm(), form);
  EXPECT_EQ(annex->FindContextMainForm(), form);
  EXPECT_EQ(form->FindContextMainForm(), nullptr);
  // The node itself counts for the class and the class-name lookups.
  EXPECT_EQ(annex->GetSelfOrContextClass<TTestAnnex>(), annex);
  EXPECT_EQ(v->GetSelfOrContextClass<TTestAnnex>(), annex);
  // The annex is below the form, and the search goes upwards, so it is not found.
  EXPECT_EQ(form->GetSelfOrContextClass<TTestAnnex>(), nullptr);
  EXPECT_TRUE(v->InContextOfClassName(annex->ClassName()));
  EXPECT_TRUE(annex->InContextOfClassName(annex->ClassName()));
  EXPECT_TRUE(v->InContextOfClassName(v->ClassName()));
  EXPECT_FALSE(form->InContextOfClassName(annex->ClassName()));
}

TEST_F(Tree, DeepEmptyAndSetDeepEmptyChildrenFirst) {
  TTestSection* sec = TFormNode::CreateObj<TTestSection>(form, QString(), true);
  TTestValue* a = Val(QString(), sec);
  TTestValue* b = Val();
  // Runs the work left over from creating the nodes, so that the checks below see just what the
  // test does.
  Drain();
  EXPECT_TRUE(form->DeepEmpty());
  a->SetValue(4);
  EXPECT_FALSE(form->DeepEmpty());
  EXPECT_FALSE(sec->DeepEmpty());
  // Gives the section a state of its own that is not empty, so that emptying it is a change and
  // its handler is called.
  sec->SetEmpty(false);
  b->SetValue(1);
  std::vector<TFormNode*> order;
  for (TFormNode* n : std::initializer_list<TFormNode*>{a, b, sec}) {
    // Each handler notes its node; the order of the notes is the order in which the nodes were
    // emptied.
    n->SetOnChange([&order, n](bool, const QVariant&) { order.push_back(n); });
  }
  form->SetDeepEmpty(true);
  // The section comes after its child a and before its sibling b: children first, then their
  // parent, then the next branch.
  EXPECT_EQ(order, std::vector<TFormNode*>({a, sec, b}));
  EXPECT_TRUE(form->DeepEmpty());
  EXPECT_TRUE(a->GetIsEmptyWithoutCalculation());
}

// A box summing the enabled children of a section, and a box reading whether
// one child is empty (a disabled node reads as empty), follow the children
// being disabled and enabled again, also through a disabled parent.
TEST_F(Tree, ReadersOfEnabledFollowDisableAndReEnable) {
  TTestSection* sec = TFormNode::CreateObj<TTestSection>(form, QString(), true);
  TTestValue* a = Val(QString(), sec);
  TTestValue* b = Val(QString(), sec);
  TTestValue* c = Val(QString(), sec);
  TTestValue* sum = Val();
  TTestValue* bEmpty = Val();
  a->SetValue(1);
  b->SetValue(2);
  c->SetValue(4);
  // Reading Enabled() during the computation is what makes this box a reader of each child's
  // state; nothing else links them.
  sum->Compute = [sec](TTestValue& self) {
    int total = 0;
    for (int i = 0; i < sec->ChildCount(); ++i) {
      auto* item = static_cast<TTestValue*>(sec->GetChilds(i));
      // A disabled child is skipped before its value is read. In the first run all three count: 1
      // + 2 + 4 = 7.
      if (item->Enabled()) total += item->Value();
    }
    self.SetValue(total);
  };
  bEmpty->Compute = [b](TTestValue& self) { self.SetValue(b->Empty() ? 1 : 0); };
  Drain();
  ASSERT_EQ(sum->StoredValue(), 7);
  ASSERT_EQ(bEmpty->StoredValue(), 0);

  // Without b's 2 the sum falls to 5, and b reads as empty although its value is still stored.
  b->SetEnabled(false);
  Drain();
  EXPECT_EQ(sum->StoredValue(), 5);
  EXPECT_EQ(bEmpty->StoredValue(), 1);

  // Setting the same state again marks nobody.
  const int runs = sum->calcCount;
  // No state changes here, so the sum must be neither marked nor computed again.
  b->SetEnabled(false);
  EXPECT_FALSE(sum->ToCalculate());
  Drain();
  EXPECT_EQ(sum->calcCount, runs);

  b->SetEnabled(true);
  Drain();
  // The sum is 7 again without b being given a new value: disabling hid the 2 and did not erase
  // it.
  EXPECT_EQ(sum->StoredValue(), 7);
  EXPECT_EQ(bEmpty->StoredValue(), 0);

  // The children keep their own flags but read as disabled under a disabled parent, so the total
  // is 0. Readers of the children must be marked even though the switch was thrown on the section.
  sec->SetEnabled(false);
  Drain();
  EXPECT_EQ(sum->StoredValue(), 0);
  EXPECT_EQ(bEmpty->StoredValue(), 1);
  sec->SetEnabled(true);
  Drain();
  EXPECT_EQ(sum->StoredValue(), 7);
  EXPECT_EQ(bEmpty->StoredValue(), 0);
}

// A computation that reads a node's state and then switches it marks the
// node's other readers, not itself.
TEST_F(Tree, ACalculatedSwitchOfEnabledMarksTheOtherReaders) {
  // The flag drives the switcher, the switcher enables or disables the target, and the reader
  // follows the target's state.
  TTestValue* flag = Val();
  TTestValue* target = Val();
  TTestValue* reader = Val();
  TTestValue* switcher = Val();
  flag->SetValue(1);
  target->SetValue(3);
  switcher->Compute = [flag, target](TTestValue& self) {
    const bool on = flag->Value() != 0;
    // The state is read before it is switched, so the switcher is itself a reader of the target.
    // It switches just when the state differs.
    if (target->Enabled() != on) target->SetEnabled(on);
    self.SetValue(on ? 1 : 0);
  };
  reader->Compute = [target](TTestValue& self) { self.SetValue(target->Enabled() ? target->Value() : 0); };
  Drain();
  ASSERT_EQ(reader->StoredValue(), 3);
  flag->SetValue(0);
  // One drain has to settle the chain, whichever of the reader and the switcher is computed first.
  Drain();
  EXPECT_FALSE(target->Enabled());
  EXPECT_EQ(reader->StoredValue(), 0);
  // Had its own switch marked it, the switcher would be waiting for another run here.
  EXPECT_FALSE(switcher->ToCalculate());
  flag->SetValue(1);
  Drain();
  EXPECT_TRUE(target->Enabled());
  EXPECT_EQ(reader->StoredValue(), 3);
}

TEST_F(Tree, DeepNullAndDeepLocks) {
  TTestSection* sec = TFormNode::CreateObj<TTestSection>(form, QString(), true);
  TTestValue* a = Val(QString(), sec);
  // A section whose only value has not been set counts as null all the way up.
  EXPECT_TRUE(form->DeepNull());
  EXPECT_FALSE(form->DeepShortLock());
  EXPECT_FALSE(form->DeepUserLock());
  a->SetValue(1);
  // A value set from outside the calculation leaves a short lock on its node, and the form sees it
  // through the section.
  EXPECT_TRUE(form->DeepShortLock());
  a->SetCalcLockByUser(true);
  // The lock by the user is a separate state from the short lock: it was false until this explicit
  // call.
  EXPECT_TRUE(form->DeepUserLock());
  EXPECT_TRUE(a->CalcLockByUser());
  EXPECT_TRUE(a->CalcLock());
}

// A value that claims to hold user data, whatever is in it; an ordinary test value reports none.
class TUserData : public TTestValue {
 public:
  using TTestValue::TTestValue;
  bool BrakDanychUzytkownika() override { return false; }
};

// The form's answer is gathered from the whole branch: a single node holding user data, here two
// levels down, turns it to false.
TEST_F(Tree, NoUserDataUnlessSomeChildHasSome) {
  TTestSection* sec = TFormNode::CreateObj<TTestSection>(form, QString(), true);
  Val(QString(), sec);
  EXPECT_TRUE(form->BrakDanychUzytkownika());
  TFormNode::CreateObj<TUserData>(sec, QString(), true);
  EXPECT_FALSE(form->BrakDanychUzytkownika());
}

// The answer comes from above: a value is initializing if either its form or the set is. The flags
// do not travel upwards, so a form that is initializing leaves the set's answer false.
TEST_F(Tree, InitializingComesFromTheFormThenTheSet) {
  TTestValue* v = Val();
  EXPECT_FALSE(v->Initializing());
  form->SetInitializing(true);
  EXPECT_TRUE(v->Initializing());
  EXPECT_TRUE(form->Initializing());
  EXPECT_FALSE(set->Initializing());
  form->SetInitializing(false);
  set->SetInitializing(true);
  EXPECT_TRUE(v->Initializing());
  EXPECT_FALSE(form->Initializing());  // a form answers its own flag
  // A section that is the root of its own tree has neither a form nor a set above it and answers
  // false.
  auto lone = TFormNode::CreateRoot<TTestSection>(nullptr);
  EXPECT_FALSE(lone->Initializing());
}

// The set holds the switch and starts with it on. A node without a set above it answers false, so
// the messages are off there.
TEST_F(Tree, IdentificationMessagesSwitchComesFromTheSet) {
  TTestValue* v = Val();
  EXPECT_TRUE(v->GetKomunikatyDanychIdentyfikacyjnychAktywne());
  set->SetKomunikatyDanychIdentyfikacyjnychAktywne(false);
  EXPECT_FALSE(v->GetKomunikatyDanychIdentyfikacyjnychAktywne());
  auto lone = TFormNode::CreateRoot<TTestSection>(nullptr);
  EXPECT_FALSE(lone->GetKomunikatyDanychIdentyfikacyjnychAktywne());
}

// A node whose text also lists another node of the tree.
class TAlias : public TTestSection {
 public:
  using TTestSection::TTestSection;
  // Has to be set before the text is asked for, since GetAsText uses it directly.
  TFormNode* target = nullptr;
  QString GetAsText() override { return target->AsText(); }
};

// The text is one "identifier=value" line for each node with a value, joined by CR LF with none at
// the end. The value takes 3, the alias 4 and the second value 5, so the result is "3=1", a line
// break, "5=2"; the empty node adds nothing.
TEST_F(Tree, AsTextListsEveryNodeOnce) {
  TTestValue* v1 = Val();
  auto* alias = TFormNode::CreateObj<TAlias>(form, QString(), true);
  TTestValue* v2 = Val();
  TTestValue* empty = Val();
  alias->target = v1;
  v1->SetValue(1);
  v2->SetValue(2);
  (void)empty;
  const QString expected = QString::number(v1->ID()) + QStringLiteral("=1\r\n") + QString::number(v2->ID()) +
                           QStringLiteral("=2");
  EXPECT_EQ(form->AsText(), expected);
  // Now the alias lists v2 before its own turn comes. The line must not appear again at v2's own
  // place, so the text is unchanged.
  alias->target = v2;
  EXPECT_EQ(form->AsText(), QString::number(v1->ID()) + QStringLiteral("=1\r\n") + QString::number(v2->ID()) +
                                QStringLiteral("=2"));
  EXPECT_EQ(Val()->AsText(), QString());
}

TEST_F(Tree, SetAsTextAppliesLinesByIdentifierInAnyOrder) {
  TTestValue* v1 = Val();
  TTestValue* v2 = Val();
  TTestForm* other = set->AddTTestForm(QStringLiteral("G"));
  TTestValue* outside = Val(QString(), other);
  outside->SetValue(3);
  // The lines come in reverse order, with both kinds of line end, a line that is no assignment,
  // and the identifier of a node in another form.
  form->SetAsText(QString::number(v2->ID()) + QStringLiteral("=5\r\n") + QString::number(outside->ID()) +
                  QStringLiteral("=9\n") + QStringLiteral("noise\r\n") + QString::number(v1->ID()) +
                  QStringLiteral("=7"));
  EXPECT_EQ(v1->Value(), 7);
  EXPECT_EQ(v2->Value(), 5);
  // The identifier exists in the tree but not below this form, so the line is ignored.
  EXPECT_EQ(outside->Value(), 3);
  // A text round-trips into a fresh tree built the same way.
  const QString text = form->AsText();
  // The values are cleared first, so the 7 and 5 below can come just from the text.
  v1->SetValue(0);
  v2->SetValue(0);
  form->SetAsText(text);
  EXPECT_EQ(v1->Value(), 7);
  EXPECT_EQ(v2->Value(), 5);
}

TEST_F(Tree, FreeingANodeCutsEveryLinkBothWays) {
  // The item lives in a list, because a list can free one of its nodes while the rest of the tree
  // stays.
  auto* list = TFormNode::CreateObj<TTestValueList>(form, QString(), true);
  TTestValue* item = list->AddTTestValue();
  TTestValue* reader = Val();
  TTestValue* writer = Val();
  TTestValue* checker = Val();
  // Three ways of being linked to the item: the reader takes its value, the writer sets it, and
  // the checker reads it and puts an error on it.
  reader->Compute = [item](TTestValue& self) { self.SetValue(item->Value()); };
  writer->Compute = [item](TTestValue&) { item->SetValue(5); };
  checker->Check = [item](TTestValue& self) {
    if (item->Value() > 0) item->AddErr(errLow, TUserMsg{QStringLiteral("x"), QString()});
    (void)self;
  };
  // The links arise while the computations and checks run, so there is nothing to inspect before
  // this.
  Drain();
  EXPECT_TRUE(reader->ParamForCalcProviders().Contains(item));
  EXPECT_TRUE(writer->ValueClients().Contains(item));
  EXPECT_TRUE(checker->CheckClients().Contains(item));
  EXPECT_TRUE(checker->ParamForCheckProviders().Contains(item));

  // Kept just to be compared with the entries of the link sets; after the removal it must not be
  // dereferenced.
  const TFormNode* gone = item;
  // The functions hold the item's address. They are removed before the item is freed, since the
  // drain at the end would run them again.
  reader->Compute = nullptr;
  writer->Compute = nullptr;
  checker->Check = nullptr;
  ASSERT_TRUE(list->RemoveItem(0));
  for (TTestValue* n : {reader, writer, checker}) {
    // Goes through both directions of all four kinds of link. An entry left in any of them would
    // be followed the next time its node is marked.
    for (const TCalcLinks* l :
         {&n->ParamForCalcProviders(), &n->ParamForCheckProviders(), &n->ValueProviders(), &n->CheckProviders(),
          &n->ParamForCalcClients(), &n->ParamForCheckClients(), &n->ValueClients(), &n->CheckClients()}) {
      EXPECT_FALSE(l->Contains(gone));
    }
  }
  // The item could also still be queued for calculation, in the shared settings or in the form, so
  // both queues are searched.
  EXPECT_FALSE(gs()->UpdatedObjectSet().Contains(gone));
  const auto q = form->UpdatedObjects();
  EXPECT_EQ(std::find(q.begin(), q.end(), gone), q.end());
  Drain();  // nothing left refers to the freed node
  EXPECT_EQ(list->Count(), 0);
}

TEST_F(Tree, FreeingAShortLockedNodeClearsTheShortLockList) {
  auto* list = TFormNode::CreateObj<TTestValueList>(form, QString(), true);
  TTestValue* item = list->AddTTestValue();
  // With automatic clearing on, the lock could be gone before the item is freed, and the test
  // would show nothing.
  set->SetAutoClearShortLock(false);
  item->SetValue(3);
  EXPECT_EQ(gs()->ShortLockField(), item);
  // The settings keep a pointer to the locked node, so removing the node has to take it off that
  // list.
  list->RemoveItem(0);
  EXPECT_EQ(gs()->ShortLockFieldCount(), 0);
}

// A node whose children cannot all be built.
class TBrokenSection : public TTestSection {
 public:
  using TTestSection::TTestSection;

 protected:
  // The first child is built and linked to the section, then the second throws because no node
  // above it offers IKogoDane. The failure thus comes when part of the branch already exists.
  void InitializeChilds() override {
    TFormNode::CreateObj<TTestValue>(this, QStringLiteral("ok"), true);
    TFormNode::CreateObj<TFormulKogoData>(this, QStringLiteral("no person"), true);
  }
};

TEST_F(Tree, ANodeThatFailsToBuildLeavesNoTrace) {
  // Empties the queues, so whatever is in them after the failure was put there by the attempt.
  Drain();
  const int children = form->ChildCount();
  try {
    TFormNode::CreateObj<TBrokenSection>(form, QString(), true);
    FAIL() << "no exception";
  } catch (const ECalcEngineError& e) {
    // The message shows that the exception came from the child that needs a person and reached the
    // caller unchanged.
    EXPECT_EQ(e.Message(), QStringLiteral("Nie odnaleziono obiektu przeznaczenie IKogoDane"));
  }
  EXPECT_EQ(form->ChildCount(), children);
  // Only the form itself is left queued (its half-built child had queued it).
  for (TFormNode* n : gs()->UpdatedObjectSet().Items()) EXPECT_TRUE(n == form || n == set.get());
  // A half-built child left in this queue would be a pointer to freed memory for the drain that
  // follows.
  EXPECT_TRUE(form->UpdatedObjects().empty());
  Drain();
}

// A section that takes the mark of a node it has just built, in its
// InitializeChilds or after the inherited AfterConstruction (and then
// invalidates its branch again).
enum class TTakeMark { Nothing, ByReading, ToCalculateOff, ToCheckErrorsOff };

class TMarkTaker : public TTestSection {
 public:
  // Both settings are stored by the constructor, before InitializeChilds and AfterConstruction
  // consult them.
  TMarkTaker(TFormNode* parent, TTakeMark how, bool afterConstruction)
      : TTestSection(parent, QString(), true), how_(how), after_(afterConstruction) {}
  // Sits two levels below this node, inside an inner section, so the marks have to reach a whole
  // branch and not just direct children.
  TTestValue* leaf = nullptr;

 protected:
  void InitializeChilds() override {
    leaf = TFormNode::CreateObj<TTestValue>(TFormNode::CreateObj<TTestSection>(this, QString(), true), QString(), true);
    // Takes the mark while the branch is still being built; the rest of the construction has to
    // put it back.
    if (!after_) Take();
  }
  void AfterConstruction() override {
    // The inherited step runs first, so Take acts on marks that are already in place, and
    // InvalidateBranch has to set them again.
    TTestSection::AfterConstruction();
    if (!after_) return;
    Take();
    InvalidateBranch();
  }

 private:
  // Removes a mark in one of three ways: by computing the leaf, or by switching off either of its
  // two flags directly.
  void Take() {
    switch (how_) {
      case TTakeMark::Nothing:
        break;
      case TTakeMark::ByReading:
        leaf->Value();  // computes it
        break;
      case TTakeMark::ToCalculateOff:
        leaf->SetToCalculate(false);
        break;
      case TTakeMark::ToCheckErrorsOff:
        leaf->SetToCheckErrors(false);
        break;
    }
  }
  TTakeMark how_;
  bool after_;
};

// One row of the table: how the mark is taken, and at which of the two moments.
struct MarkCase {
  TTakeMark how;
  bool afterConstruction;
};

class NewBranchMarks : public EngineTreeTest, public ::testing::WithParamInterface<MarkCase> {};

// Whatever happened to them while the branch was built, its nodes stand
// marked for both passes once it is finished.
TEST_P(NewBranchMarks, EveryNodeOfAFinishedBranchIsMarked) {
  // Without this the form would have work of its own waiting, and the count at the end would be
  // harder to read.
  Drain();
  auto* taker = TFormNode::CreateObj<TMarkTaker>(form, GetParam().how, GetParam().afterConstruction);
  // Covers each level of the branch: the node, its inner section and the leaf. The casts give the
  // list one common element type.
  for (TFormNode* n : {static_cast<TFormNode*>(taker), taker->GetChilds(0), static_cast<TFormNode*>(taker->leaf)}) {
    EXPECT_TRUE(n->ToCalculate()) << n->ClassName().toStdString();
    EXPECT_TRUE(n->ToCheckErrors()) << n->ClassName().toStdString();
  }
  Drain();
  // Reading the leaf during construction computed it once and the drain does so again, giving 2.
  // In the other cases the drain is the first computation.
  EXPECT_EQ(taker->leaf->calcCount, GetParam().how == TTakeMark::ByReading ? 2 : 1);
}

// Seven of the eight combinations: taking nothing after construction is left out, as it differs
// from the first row just by a repeated InvalidateBranch.
INSTANTIATE_TEST_SUITE_P(Tree, NewBranchMarks,
                         ::testing::Values(MarkCase{TTakeMark::Nothing, false}, MarkCase{TTakeMark::ByReading, false},
                                           MarkCase{TTakeMark::ToCalculateOff, false},
                                           MarkCase{TTakeMark::ToCheckErrorsOff, false},
                                           MarkCase{TTakeMark::ByReading, true},
                                           MarkCase{TTakeMark::ToCalculateOff, true},
                                           MarkCase{TTakeMark::ToCheckErrorsOff, true}));

// The entered text is kept as it was given, in both modes; here the flag must not keep a new text
// from replacing the old one.
TEST_F(Tree, ImputValueIsRecordedWhileLoadingData) {
  TTestValue* v = Val();
  v->SetImputValue(QStringLiteral("12,5"));
  EXPECT_EQ(v->ImputValue(), QStringLiteral("12,5"));
  gs()->SetLoadingData(true);
  v->SetImputValue(QStringLiteral("13"));
  gs()->SetLoadingData(false);
  EXPECT_EQ(v->ImputValue(), QStringLiteral("13"));
}

// Zero with an empty message means that nothing was refused. The code and its text are set
// together.
TEST_F(Tree, LastErrorReportsRefusals) {
  EXPECT_EQ(set->LastError(), 0);
  EXPECT_TRUE(set->LastErrorMessage().isEmpty());
  set->SetLastError(3, QStringLiteral("odmowa"));
  EXPECT_EQ(set->LastError(), 3);
  EXPECT_EQ(set->LastErrorMessage(), QStringLiteral("odmowa"));
}

// The raw value counts ten-thousandths: 1.23456 becomes 12345, where rounding would give 12346,
// and the negative number becomes -12345, where rounding down would give -12346. Amounts beyond
// the range end at its limits instead of overflowing.
TEST(TruncToCurrency, CutsTowardZero) {
  EXPECT_EQ(TruncToCurrency(1.23456L).Raw(), 12345);
  EXPECT_EQ(TruncToCurrency(-1.23456L).Raw(), -12345);
  EXPECT_EQ(TruncToCurrency(0.0L).Raw(), 0);
  EXPECT_EQ(TruncToCurrency(1e30L), Currency::Max());
  EXPECT_EQ(TruncToCurrency(-1e30L), Currency::Min());
}

TEST(TreeLifetime, FreeingABigTreeIsQuiet) {
  auto root = TFormNode::CreateRoot<TTestSet>();
  std::vector<TTestValue*> all;
  for (int f = 0; f < 5; ++f) {
    TTestForm* form = root->AddTTestForm(QStringLiteral("F"));
    TTestValue* prev = nullptr;
    for (int i = 0; i < 50; ++i) {
      auto* v = TFormNode::CreateObj<TTestValue>(form);
      // Each value is one more than the one before it, which links the 50 nodes of a form into a
      // chain.
      if (prev) v->Compute = [prev](TTestValue& self) { self.SetValue(prev->Value() + 1); };
      // The first value of each later form copies the last value of the form before it, so the
      // links also cross from form to form.
      if (!all.empty() && i == 0) {
        TTestValue* other = all.back();
        v->Compute = [other](TTestValue& self) { self.SetValue(other->Value()); };
      }
      all.push_back(v);
      prev = v;
    }
  }
  while (root->GetNextModifedObject()) {
  }
  // Each form adds 49 steps to what it takes over: 49, 98, 147, 196 and finally 245. The very
  // first node has no computation and counts as 0.
  EXPECT_EQ(all.back()->StoredValue(), 4 * 49 + 49);
  // Frees 250 nodes joined in one long chain. The test passes if this ends without touching a node
  // already gone.
  root.reset();
}

// Freeing a whole tree does not take its inner links apart one by one; the
// links that lead into another tree are still taken out of it.
TEST(TreeLifetime, LinksIntoAnotherTreeGoWithTheFreedTree) {
  // Declared outside the inner block, so this tree outlives the other one.
  auto kept = TFormNode::CreateRoot<TTestSet>();
  auto* box = TFormNode::CreateObj<TTestValue>(kept->AddTTestForm(QStringLiteral("G")));
  {
    auto gone = TFormNode::CreateRoot<TTestSet>();
    TTestForm* f = gone->AddTTestForm(QStringLiteral("F"));
    auto* reader = TFormNode::CreateObj<TTestValue>(f);
    auto* writer = TFormNode::CreateObj<TTestValue>(f);
    auto* checker = TFormNode::CreateObj<TTestValue>(f);
    // Gives the freed tree an inner link as well, beside those that lead out of it.
    reader->Compute = [writer](TTestValue& self) { self.SetValue(writer->Value()); };
    while (gone->GetNextModifedObject()) {
    }
    // The links between the trees are added by hand, one for each of three kinds, each naming a
    // node of the tree that is about to go.
    box->ParamForCalcClientAdd(reader);
    box->ValueProviderAdd(writer);
    box->CheckProviderAdd(checker);
    ASSERT_TRUE(box->ParamForCalcClients().Contains(reader));
    ASSERT_TRUE(box->ValueProviders().Contains(writer));
    ASSERT_TRUE(box->CheckProviders().Contains(checker));
  }
  // The other tree went at the end of the block, and its nodes had to remove themselves from the
  // sets of this box.
  EXPECT_TRUE(box->ParamForCalcClients().IsEmpty());
  EXPECT_TRUE(box->ValueProviders().IsEmpty());
  EXPECT_TRUE(box->CheckProviders().IsEmpty());
  box->SetValue(7);  // marking walks the link sets: none names a freed node
  while (kept->GetNextModifedObject()) {
  }
  EXPECT_EQ(box->Value(), 7);
}

// A tree freed with work pending (queued nodes, a short lock, a synchronised
// node, messages) goes without touching what it frees.
TEST(TreeLifetime, TreeWithPendingWorkIsFreedWhole) {
  auto root = TFormNode::CreateRoot<TTestSet>();
  TTestForm* f = root->AddTTestForm(QStringLiteral("F"));
  auto* a = TFormNode::CreateObj<TTestValue>(f);
  auto* b = TFormNode::CreateObj<TTestValue>(f);
  b->Compute = [a](TTestValue& self) { self.SetValue(a->Value() + 1); };
  // Leaves a message on the node, so the tree is freed with an error list that is not empty.
  a->Check = [](TTestValue& self) { self.AddErr(errLow, TUserMsg{QStringLiteral("Komunikat."), QString()}); };
  while (root->GetNextModifedObject()) {
  }
  // Makes sure that the message exists before the remaining work is piled up.
  ASSERT_EQ(a->ErrorCount(), 1);
  a->SetValue(3);  // b and the form queued, nothing drained
  // The shared settings now refer to nodes of the tree in several ways: a short lock, a registered
  // synchronised node and the synchronised lock field.
  b->SetShortLock(true);
  root->GlobalSettings()->RegisterSynchro(a);
  root->GlobalSettings()->SetSynchroShortLockField(b);
  // Confirms that work is still waiting, since a drained tree would not test this case.
  EXPECT_FALSE(root->UpdatedObjects().empty());
  root.reset();
}

}  // namespace

}  // namespace TFormNode_test
