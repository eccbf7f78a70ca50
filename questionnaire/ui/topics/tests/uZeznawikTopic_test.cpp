#include "questionnaire/ui/topics/uZeznawikTopic.h"

#include "questionnaire/ui/tests/ZeznawikUiTesting.h"
#include "questionnaire/ui/uZeznawik.h"

#include "document/URozliczenie.h"
#include "questionnaire/model/uZwkSystem.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>

namespace uZeznawikTopic_test {

using namespace uZeznawik;
using namespace zwkui_test;

// A model item of any topic: its person and variant.
class TTopicModelItem : public TFakeItem {
 public:
  TTopicModelItem(TKogoDane k, bool p) : TFakeItem(k), Polska(p) {}
  // True for a domestic item, false for a foreign one. It counts in matching only when the row has
  // separate variants.
  bool Polska;
};

// Its own type is what makes it acceptable: the collection below recognises it by dynamic_cast, so
// a plain TFakeCollection is turned down.
class TTopicModelCollection : public TFakeCollection {
 public:
  // The returned interface refers to the very object stored in Items, so tests can later reach the
  // same item by its position in the order of adding.
  TIntf<IZezNode> Add(TKogoDane k, bool polska) {
    if (Refuse) return {};
    Items.emplace_back(new TTopicModelItem(k, polska));
    return TIntf<IZezNode>(Items.back().get());
  }
  bool Refuse = false;
};

class TTopicItem : public TZeznawikTopicItem {
 public:
  using TZeznawikTopicItem::TZeznawikTopicItem;
  // Returns a factory, not a frame: nothing is built until the factory is called with a parent
  // widget.
  TZeznawikFrameClass GetFrameClass() override {
    return [](QWidget* parent) -> TZeznawikBaseFrame* { return new TStandInFrame(parent); };
  }
};

// A topic collection of a table row over the stand-in model.
class TTopicCollection : public TZeznawikTopicCollection {
 public:
  using TZeznawikTopicCollection::TZeznawikTopicCollection;
  // Filters by type, then person, then variant, skipping the person for a shared row and the
  // variant for a tvJeden row. For a per-person foreign row and kdPod, an item (kdPod, false)
  // passes, (kdMal, false) fails on the person and (kdPod, true) fails on the variant. A node of
  // another type casts to null and is rejected.
  bool BelongsHere(const TIntf<IZezNode>& Node) override {
    auto* m = dynamic_cast<TTopicModelItem*>(Node.get());
    return m && (!Topic().PerPerson || m->Kogo == Kogo()) && (Topic().Variant == tvJeden || m->Polska == Polska());
  }

 protected:
  bool AcceptsCollection(const TIntf<IZezNode>& Node) override {
    return dynamic_cast<TTopicModelCollection*>(Node.get()) != nullptr;
  }
  // The new item gets the collection's own person and variant, so it also passes BelongsHere when
  // the model is loaded again. An empty interface comes back if the bound collection is of another
  // type or the model refuses.
  TIntf<IZezNode> NewModelItem() override {
    auto* c = dynamic_cast<TTopicModelCollection*>(ZezCollection().get());
    return c ? c->Add(Kogo(), Polska()) : TIntf<IZezNode>();
  }
  TZeznawikItem* WrapItem(const TIntf<IZezNode>& Node) override { return Make<TTopicItem>(this, Node); }
};

// A joint settlement whose persons have names, under a controller.
struct TFixture {
  // The settlement must exist before Refresh, which takes its data transfer set, and the
  // controller before SetName, which reaches the person records through it.
  TFixture() : Rozliczenie(std::make_unique<TRozliczenie>(rrMalzonkowRazem)) {
    Z = TZeznawikBaseClass::Make<TZeznawik>([] { return CreateZeznawik(); });
    Z->Refresh(true, Rozliczenie->DataTransferSet());
    SetName(kdPod, "Jan", "Kowalski");
    SetName(kdMal, "Anna", "Nowak");
  }
  // The order matters: collections go first because they were made over the controller, then the
  // controller lets go of the settlement, then it is freed itself. Rozliczenie and Model are
  // members, so they are destroyed after this body and outlive everything released here.
  ~TFixture() {
    for (TZeznawikCollection* c : Made) c->Free();
    Z->FreeZeznawik(Rozliczenie);
    Z->Free();
  }
  // Looks the person's record up and adds one if none matches, so despite being const it can
  // change the settlement's data.
  TIntf<IDaneIdentyfikacyjne> Dane(TKogoDane k) const {
    TIntf<IDaneIdentyfikacyjneCol> col = Z->ZeznawikIntf()->GetDaneIdentyfikacyjne();
    for (int i = 0; i < col->GetItemCount(); ++i)
      if (auto d = Supports<IDaneIdentyfikacyjne>(col->GetItem(i)); d && d->GetKogo() == k) return d;
    return col->Add(k);
  }
  void SetName(TKogoDane k, const char* imie, const char* nazwisko) const {
    Dane(k)->GetImie()->SetAsVariant(QString::fromUtf8(imie));
    Dane(k)->GetNazwisko()->SetAsVariant(QString::fromUtf8(nazwisko));
  }
  // The fixture frees the collection through Made, so a test must not free it. Collections made by
  // one fixture all share Model.
  TTopicCollection* Make(const TZeznawikTopicInfo& t, TKogoDane k) {
    auto* c = TZeznawikBaseClass::Make<TTopicCollection>(Z, TIntf<IZezCollection>(Model.get()), t, k);
    Made.push_back(c);
    return c;
  }
  std::unique_ptr<TRozliczenie> Rozliczenie;
  TZeznawik* Z;
  TIntf<TTopicModelCollection> Model{new TTopicModelCollection};
  std::vector<TZeznawikCollection*> Made;
};

struct TCase {
  std::size_t Row;
  TKogoDane Kogo;
};

// Two cases for each row, the taxpayer first: row 0 gives {0, kdPod} and {0, kdMal}. A row added
// to the table is tested without any change here.
std::vector<TCase> AllCases() {
  std::vector<TCase> v;
  for (std::size_t i = 0; i < ZeznawikTopicTable().size(); ++i)
    for (TKogoDane k : {kdPod, kdMal}) v.push_back({i, k});
  return v;
}

// Test names must be unique within a suite, and a class can have both a domestic and a foreign
// row, so the variant and person are appended. A foreign row X for the spouse becomes
// XZagranicaMalzonek; a tvJeden row gets only the person.
std::string CaseName(const testing::TestParamInfo<TCase>& info) {
  const TZeznawikTopicInfo& t = ZeznawikTopicTable()[info.param.Row];
  std::string s = t.ClassName.toStdString();
  if (t.Variant == tvPolska) s += "Polska";
  if (t.Variant == tvZagranica) s += "Zagranica";
  return s + (info.param.Kogo == kdPod ? "Podatnik" : "Malzonek");
}

class TopicTable : public testing::TestWithParam<TCase> {};

TEST_P(TopicTable, CaptionsNumberingMenuDataAndGUID) {
  const TZeznawikTopicInfo& t = ZeznawikTopicTable()[GetParam().Row];
  const TKogoDane k = GetParam().Kogo;
  TFixture fx;
  TTopicCollection* c = fx.Make(t, k);

  // The person's word ends a per-person caption.
  const QString word = k == kdPod ? QStringLiteral("podatnika") : QStringLiteral("małżonka");
  // Rows with equal captions for both persons name nobody, so they are left out. The trim is
  // needed because some captions end in a blank, such as "skala podatkowa małżonka ".
  if (t.PerPerson && t.CaptionPodatnik != t.CaptionMalzonek) {
    EXPECT_TRUE(c->Caption().trimmed().endsWith(word)) << c->Caption().toStdString();
  }
  EXPECT_FALSE(c->Caption().isEmpty());

  const QString name = k == kdPod ? QStringLiteral(" (Jan Kowalski)") : QStringLiteral(" (Anna Nowak)");
  // ZeznawikTopicItemCaption knows only the row and the person kind; the name in brackets comes
  // from the collection, which can reach the person's record.
  EXPECT_EQ(c->ItemCaption(), ZeznawikTopicItemCaption(t, k) + (t.NameSuffix ? name : QString()));
  EXPECT_FALSE(c->ItemCaption().endsWith(QLatin1Char(' ')));

  EXPECT_EQ(c->MenuKogo(), k);
  EXPECT_GE(c->MenuID(), 0);
  EXPECT_LE(c->MenuID(), 53);
  // A path may stand without quotes, as Rehabilitacja does. If it opens with a quote it must close
  // with one, and a size of at least 3 rules out an empty pair, which has size 2.
  if (!c->MenuPath().isEmpty() && c->MenuPath().startsWith(QLatin1Char('"'))) {
    EXPECT_TRUE(c->MenuPath().endsWith(QLatin1Char('"')));
    EXPECT_GE(c->MenuPath().size(), 3);
  }
  EXPECT_EQ(c->CollectionType(), t.CollectionType);
  EXPECT_EQ(c->MaxCount(), t.MaxCount);
  EXPECT_TRUE(c->MaxCount() == 1 || c->MaxCount() == -1);
  if (!c->GUID().isEmpty()) {
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(c->GUID()).hasMatch())
        << c->GUID().toStdString();
  }

  // Numbering: " nr n" only when more than one item is allowed.
  TMessageBoxScript script;  // a spouse confirmation would answer "" (no)
  // The flag sits on the taxpayer's record even though the collection is the spouse's. False is
  // the opposite of the state that raises the confirmation in SpouseTopic, so AddItem has to
  // succeed without a dialog.
  if (k == kdMal) fx.Dane(kdPod)->GetPodatnikBezMalzonek()->SetAsVariant(false);
  TZeznawikItem* first = c->AddItem();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(script.Requests().isEmpty());
  const QString one = t.MaxCount == 1 ? QString() : QStringLiteral(" nr 1");
  EXPECT_EQ(first->Caption(), c->ItemCaption() + one);
  if (!t.TreeCaptionCountry) {
    EXPECT_EQ(first->TreeItemCaption(), c->GetTreeItemCaption() + one);
  }
  if (t.MaxCount != 1) {
    TZeznawikItem* second = c->AddItem();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Caption(), c->ItemCaption() + QStringLiteral(" nr 2"));
  }
}

// Only a spouse's collection asks.
class SpouseTopic : public testing::TestWithParam<TCase> {};

// Each half builds its own fixture, so the flag set on a person record in the first cannot
// influence the second.
TEST_P(SpouseTopic, RefusedConfirmationsAddNothing) {
  const TZeznawikTopicInfo& t = ZeznawikTopicTable()[GetParam().Row];
  // No spouse the whole year: the spouse confirmation, refused.
  {
    TFixture fx;
    TTopicCollection* c = fx.Make(t, kdMal);
    fx.Dane(kdPod)->GetPodatnikBezMalzonek()->SetAsVariant(true);
    TMessageBoxScript script;
    script.Answer(QStringLiteral("Nie"));
    EXPECT_EQ(c->AddItem(), nullptr);
    EXPECT_EQ(c->Count(), 0);
    // Count alone would not notice a model item that was created but never wrapped, so the model
    // is checked too: the refusal must come before NewModelItem.
    EXPECT_TRUE(fx.Model->Items.empty());
    EXPECT_EQ(script.Requests().size(), 1);
  }
  // A deceased spouse: a topic of a separate return says so and adds
  // nothing; any other topic adds without a question.
  {
    TFixture fx;
    TTopicCollection* c = fx.Make(t, kdMal);
    fx.Dane(kdMal)->GetMalzonekZmarl()->SetAsVariant(true);
    TMessageBoxScript script;
    script.Answer(QStringLiteral("Ok"));
    TZeznawikItem* item = c->AddItem();
    // Checks both directions at once: null for a row with SeparateSpouseReturn, a real item for
    // any other.
    EXPECT_EQ(item == nullptr, t.SeparateSpouseReturn);
    EXPECT_EQ(script.Requests().size(), t.SeparateSpouseReturn ? 1 : 0);
    if (t.SeparateSpouseReturn) {
      // The EXPECT above lets the test run on after a failure, so this ASSERT guards the indexing
      // of the first request.
      ASSERT_EQ(script.Requests().size(), 1);
      EXPECT_TRUE(script.Requests()[0].Text.contains(c->ItemCaption()));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TopicTable, testing::ValuesIn(AllCases()), CaseName);

// The spouse test fixes kdMal itself and reads only Row from its parameter, so keeping the
// taxpayer cases would just repeat each row under a misleading name.
std::vector<TCase> SpouseCases() {
  std::vector<TCase> v;
  for (const TCase& c : AllCases())
    if (c.Kogo == kdMal && ZeznawikTopicTable()[c.Row].PerPerson) v.push_back(c);
  return v;
}
INSTANTIATE_TEST_SUITE_P(Table, SpouseTopic, testing::ValuesIn(SpouseCases()), CaseName);

// The texts of a few rows as they stand (trailing blanks, marks, numbers).
struct TRowCase {
  const char* ClassName;
  // Chooses between rows that share a class name: TZeznawikDzialalnoscOsobistaCollection has
  // MaxCount 1 and MenuID 10 when domestic, -1 and 27 when foreign.
  bool Domestic;
  // The ending of a field name tells which person the text is requested for. Each caption function
  // is compared for one person, the GUID for both.
  const char* CaptionMal;
  const char* ItemCaptionPod;
  const char* TreeCaptionMal;
  int MaxCount;
  int MenuID;
  const char* MenuPath;
  bool ShowInMenu;
  const char* GUIDPod;
  const char* GUIDMal;
};

TEST(TopicRows, TextsAsTheyStand) {
  const TRowCase cases[] = {
      {"TZeznawikDzialalnoscOsobistaCollection", true, "Działalność osobista małżonka",
       "Działalność osobista podatnika", "Działalność osobista małżonka", 1, 10, "\"Działalność osobista\"", true,
       "8D3A9B2143E04A0A98D09EF91C5F8F9C", "483BA51E5EA3470486703C2240406068"},
      {"TZeznawikDzialalnoscOsobistaCollection", false, "Działalność osobista małżonka",
       "Działalność osobista podatnika", "Przychód", -1, 27, "\"Działalność osobista\"", true,
       "8D38873761AE46AB9E89BD9CEF080DCB", "AB5A0C620B0D451E80F93927128DC058"},
      {"TZeznawikDaneIdentyfikacyjneCollection", true, "Dane identyfikacyjne i adres - małżonka",
       "Dane identyfikacyjne i adres - podatnika", "małżonka", 1, 0, "\"Dane identyfikacyjne i adres\"", true,
       "9E6D257F02EB4CD98E79EF34E6B5E9D4", "714D46B40B5B4FE9B6A459E93FF540A6"},
      {"TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagCollection", true,
       "Działy specjalne produkcji rolnej bez ksiąg skala podatkowa małżonka ",
       "Działy specjalne produkcji rolnej bez ksiąg skala podatkowa podatnika",
       "Działy specjalne produkcji rolnej bez ksiąg skala podatkowa małżonka", 1, 12,
       "\"Działy specjalne produkcji rolnej bez ksiąg skala podatkowa \"", true, "DDC42F798CA246D7AB477A7B1D2ECBD3",
       "6A5E58BC7D7040698064A460C2C78E22"},
      {"TRehabilitacjaZeznawikCollection", true, "Rehabilitacje małżonka", "Rehabilitacja podatnika",
       "Rehabilitacja małżonka", 1, 38, "Rehabilitacja", true, "2D2C1DD6A28646ACADA14762E0DC6DCB",
       "7EF15BC5CDD94414B615D792C84D5F01"},
      {"TZeznawikSkladkiZUSCollection", true, "Składki ZUS / KRUS", "Składki ZUS / KRUS", "Składki ZUS / KRUS", 1,
       48, "\"Składki ZUS / KRUS\"", true, "8D529EEE87524D759D1B7F5EC8C442BB", "8D529EEE87524D759D1B7F5EC8C442BB"},
      {"TZeznawikPodatekZaplaconyZaGranicaCollection", true, "Podatek zapłacony za granicą",
       "Podatek zapłacony za granicą - podatnika", "Podatek zapłacony za granicą - małżonka", 1, 0,
       "\"Podatek zapłacony za granicą\"", false, "8178D0FE8926414994040C5D8DBD77B7",
       "B45A20B1B8CB4A2D848021092FFC89F3"},
      {"TZeznawikZaliczkiPIT28Collection", true, "Zaliczki - PIT-28 małżonka", "Zaliczki - PIT-28 podatnika",
       "Zaliczki - PIT-28 małżonka", 1, 53, "\"Zaliczki PIT-28\"", true, "0BFF6E33F27147C4BEB7889E5D7C8259",
       "BDB8D290AF4F424F9362568F571D941D"},
  };
  for (const TRowCase& r : cases) {
    SCOPED_TRACE(r.ClassName);
    const TZeznawikTopicInfo* t = FindZeznawikTopic(QString::fromUtf8(r.ClassName), r.Domestic);
    // Stops the whole test, not just this row, because the checks below dereference t.
    ASSERT_NE(t, nullptr);
    // The literals hold Polish letters in UTF-8, where ł takes two bytes, so a Latin-1 reading
    // would break the comparison. The GUIDs are plain hex digits, so QLatin1String is enough for
    // them.
    EXPECT_EQ(ZeznawikTopicCaption(*t, kdMal), QString::fromUtf8(r.CaptionMal));
    EXPECT_EQ(ZeznawikTopicItemCaption(*t, kdPod), QString::fromUtf8(r.ItemCaptionPod));
    EXPECT_EQ(ZeznawikTopicTreeCaption(*t, kdMal), QString::fromUtf8(r.TreeCaptionMal));
    EXPECT_EQ(t->MaxCount, r.MaxCount);
    EXPECT_EQ(t->MenuID, r.MenuID);
    EXPECT_EQ(t->MenuPath, QString::fromUtf8(r.MenuPath));
    EXPECT_EQ(t->ShowInMenu, r.ShowInMenu);
    EXPECT_EQ(ZeznawikTopicGUID(*t, kdPod), QLatin1String(r.GUIDPod));
    EXPECT_EQ(ZeznawikTopicGUID(*t, kdMal), QLatin1String(r.GUIDMal));
    // Any other person: empty texts for a per-person row.
    if (t->PerPerson) {
      EXPECT_TRUE(ZeznawikTopicCaption(*t, kdUndef).isEmpty());
      EXPECT_TRUE(ZeznawikTopicGUID(*t, kdUndef).isEmpty());
    }
  }
}

TEST(TopicRows, EveryCreationRowHasItsRowsAndEveryGUIDOpensOneCollection) {
  QSet<QString> guids;
  int shared = 0;
  for (const TZeznawikTopicInfo& t : ZeznawikTopicTable()) {
    for (TKogoDane k : {kdPod, kdMal}) {
      const QString g = ZeznawikTopicGUID(t, k);
      if (g.isEmpty()) continue;
      // A shared row is visited for both persons, and its second GUID would look like a duplicate.
      // The ZUS row, for example, enters its GUID in the set for kdPod and only raises shared by 1
      // for kdMal.
      if (!t.PerPerson && k == kdMal) {
        ++shared;
        continue;
      }
      EXPECT_FALSE(guids.contains(g)) << g.toStdString();
      guids.insert(g);
    }
  }
  EXPECT_EQ(shared, 3);  // the child relief, the donations and the contributions
  // Every class the controller creates has its row (both variants where it
  // makes foreign rows).
  for (const TZeznawikRowInfo& r : ZeznawikRowClasses()) {
    // The lookup takes a domestic flag, hence the negation: rows of this section need a foreign
    // entry, those of other sections a domestic one.
    const bool foreign = r.Section == QLatin1String("PrzychodyZagranica");
    EXPECT_NE(FindZeznawikTopic(r.ClassName, !foreign), nullptr) << r.ClassName.toStdString();
  }
}

TEST(TopicCollection, AModelCollectionOfAnotherKindOrItemsOfOthersAreNotTaken) {
  TFixture fx;
  const TZeznawikTopicInfo* t = FindZeznawikTopic(QStringLiteral("TZeznawikDzialalnoscOsobistaCollection"), false);
  ASSERT_NE(t, nullptr);
  TTopicCollection* c = fx.Make(*t, kdPod);
  // Indexes used below: 0 is the taxpayer's foreign item, 1 the spouse's foreign item, 2 the
  // taxpayer's domestic one.
  fx.Model->Add(kdPod, false);
  fx.Model->Add(kdMal, false);
  fx.Model->Add(kdPod, true);
  // The items went straight into the model, past the collection, so it must be detached and
  // assigned again to load them.
  c->RemoveIntf();
  c->AssignIntf(TIntf<IZezNode>(fx.Model.get()));
  ASSERT_EQ(c->Count(), 1);  // the taxpayer's foreign item only
  // Rebinding to a node of another kind leaves the collection detached.
  TIntf<TFakeCollection> other(new TFakeCollection);
  c->RemoveIntf();
  c->AssignIntf(TIntf<IZezNode>(other.get()));
  EXPECT_FALSE(c->ZezCollection());
  // An item takes only a model item its collection would load.
  TZeznawikItem* item = c->Item(0);
  item->RemoveIntf();
  item->AssignIntf(fx.Model->GetItem(1));  // the spouse's
  EXPECT_FALSE(item->ZezNode());
  item->AssignIntf(fx.Model->GetItem(0));
  EXPECT_TRUE(item->ZezNode());
}

TEST(TopicCollection, AfterARebuildTheSameItemsAreReboundAndAnUnpairedOneGoesWithItsFrame) {
  TFixture fx;
  QWidget owner;
  fx.Z->SetOwnerComponent(&owner);
  const TZeznawikTopicInfo* t = FindZeznawikTopic(QStringLiteral("TDGZasadyOgolneZeznawikCollection"), true);
  ASSERT_NE(t, nullptr);
  TTopicCollection* c = fx.Make(*t, kdPod);
  TZeznawikItem* first = c->AddItem();
  TZeznawikItem* second = c->AddItem();
  ASSERT_TRUE(first && second);
  second->CreateFrame(nullptr);
  // QPointer turns null when the frame is destroyed, which makes the deletion visible at the end.
  QPointer<TZeznawikBaseFrame> frame = second->ZeznawikFrame();
  ASSERT_TRUE(frame);
  // The model rebuilt with one item of the person (and one of the spouse).
  TIntf<TTopicModelCollection> rebuilt(new TTopicModelCollection);
  // The spouse's item goes in first on purpose: the taxpayer's then sits at index 1, so pairing by
  // raw model position would bind the wrong node.
  rebuilt->Add(kdMal, true);
  rebuilt->Add(kdPod, true);
  // Detaching keeps the wrappers, and the assignment pairs them with the matching nodes in order.
  // Two wrappers meet one taxpayer item here, so first is rebound and second has nothing left to
  // hold.
  c->RemoveIntf();
  c->AssignIntf(TIntf<IZezNode>(rebuilt.get()));
  ASSERT_EQ(c->Count(), 1);
  EXPECT_EQ(c->Item(0), first);
  EXPECT_EQ(first->ZezNode(), rebuilt->GetItem(1));
  // An object given to deleteLater is destroyed only when its event is delivered, and no event
  // loop runs here, so the pending deletions are delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(frame.isNull());
  // The owner widget is declared after the fixture and so is destroyed before it; the controller
  // must drop the pointer while the widget still exists.
  fx.Z->SetOwnerComponent(nullptr);
}

}  // namespace uZeznawikTopic_test
