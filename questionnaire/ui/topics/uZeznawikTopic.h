#pragma once

// What every questionnaire topic shares: the table of all topics (class,
// variant, captions, menu place, kind, GUIDs), read once, and the
// collection and item bases that answer from their table row. A topic unit
// supplies only the model side (its interfaces, how a new model item is
// made) and its frame, built of the plain and link labels, amount edits
// and check boxes made below.

#include "questionnaire/ui/uZeznawikClasses.h"

#include "questionnaire/model/uZwkInterfaces.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <vector>

namespace uZeznawik {
class TZeznawik;
}

// Which collection of a topic a row describes: a topic without variants,
// or the domestic or the foreign collection of a topic that has both.
enum TZeznawikTopicVariant : unsigned char { tvJeden, tvPolska, tvZagranica };

struct TZeznawikTopicInfo {
  QString ClassName;
  TZeznawikTopicVariant Variant = tvJeden;
  QString CaptionPodatnik, CaptionMalzonek;
  // ItemCaption before the person-name suffix (NameSuffix) and the item's
  // number, which the item adds itself when MaxCount is not 1.
  QString ItemCaptionPodatnik, ItemCaptionMalzonek;
  bool NameSuffix = true;
  QString TreeCaptionPodatnik, TreeCaptionMalzonek;
  // The items' tree entries are "Przychód", a line break and the country.
  bool TreeCaptionCountry = false;
  int MaxCount = 1;
  TMenuID MenuID = item_Unknown;
  // The text as it stands, quotation marks included.
  QString MenuPath;
  TZeznawikCollectionType CollectionType = actOdliczenia;
  bool ShowInMenu = true;
  QString GUIDPodatnik, GUIDMalzonek;
  // The topic feeds a separate return of the spouse: a deceased spouse gets
  // no item.
  bool SeparateSpouseReturn = false;
  // One collection per person (false: one for both persons, or a nested
  // collection of an item).
  bool PerPerson = true;

  bool Domestic() const { return Variant != tvZagranica; }
};

// Every row, in the order of the topics.
const std::vector<TZeznawikTopicInfo>& ZeznawikTopicTable();
// The row of that collection class and variant (Domestic is ignored for a
// topic without variants); nil when there is none.
const TZeznawikTopicInfo* FindZeznawikTopic(const QString& ClassName, bool Domestic = true);

// The texts of a row for one person: the spouse's for kdMal, the
// taxpayer's for kdPod; a per-person row gives empty texts for any other
// person, a row for both persons its one text.
QString ZeznawikTopicCaption(const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
QString ZeznawikTopicItemCaption(const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
QString ZeznawikTopicTreeCaption(const TZeznawikTopicInfo& Topic, TKogoDane Kogo);
QString ZeznawikTopicGUID(const TZeznawikTopicInfo& Topic, TKogoDane Kogo);

// A topic's collection of one person (and variant). Its properties come
// from its table row; adding asks the spouse confirmations first.
class TZeznawikTopicCollection : public TZeznawikCollection {
 public:
  // The person and the row are stored before the base loads the model's
  // items, so LoadItem already knows them.
  TZeznawikTopicCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                           const TZeznawikTopicInfo& Topic, TKogoDane Kogo);

  TKogoDane Kogo() const { return FKogo; }
  bool Polska() const { return FTopic->Domestic(); }
  const TZeznawikTopicInfo& Topic() const { return *FTopic; }

  // A model collection of another kind leaves the collection detached.
  void AssignIntf(const TIntf<IZezNode>& Node) override;
  // For the spouse: the deceased-spouse refusal (topics of a separate
  // return), then the spouse confirmation; a refusal or a model that adds
  // nothing gives nil.
  TZeznawikItem* CreateNewItem() override;
  TZeznawikItem* LoadItem(const TIntf<IZezNode>& Item) override;
  QString GetCaption() override;
  // The caption and the person's whole name in brackets.
  QString GetItemCaption() override;
  QString GetTreeItemCaption() override;
  int GetMaxCount() override { return FTopic->MaxCount; }
  QString GetMenuPath() override { return FTopic->MenuPath; }
  TZeznawikCollectionType GetCollectionType() override { return FTopic->CollectionType; }
  bool GetShowInMenu() override { return FTopic->ShowInMenu; }
  TMenuID GetMenuID() override { return FTopic->MenuID; }
  TKogoDane GetMenuKogo() override { return FKogo; }
  QString GetGUID() override;

  // The model item belongs to this collection: the topic's item interface,
  // the collection's person and variant.
  virtual bool BelongsHere(const TIntf<IZezNode>& Item) = 0;

 protected:
  // The model collection is the topic's own.
  virtual bool AcceptsCollection(const TIntf<IZezNode>& Node) = 0;
  // Asks the model for a new item of the collection's person and variant.
  virtual TIntf<IZezNode> NewModelItem() = 0;
  // A new item object over the model item, owned by the collection.
  virtual TZeznawikItem* WrapItem(const TIntf<IZezNode>& Item) = 0;

 private:
  const TZeznawikTopicInfo* FTopic;
  TKogoDane FKogo;
};

// A topic's item: rebinding takes only a model item its collection would
// load, and makes the fields anew from it.
class TZeznawikTopicItem : public TZeznawikItem {
 public:
  using TZeznawikItem::TZeznawikItem;
  void AssignIntf(const TIntf<IZezNode>& Node) override;
  TZeznawikTopicCollection* TopicCollection() const;
  // The person of the owning collection (kdUndef without one).
  TKogoDane Kogo() const;
};

namespace zeznawik_topic_detail {
template <class T>
concept HasPolska = requires(T* t) { t->GetPolska(); };
template <class T>
concept HasKogo = requires(T* t) { t->GetKogo(); };
template <class C>
concept HasAddVariants = requires(C& c, TKogoDane k) {
  c.AddPolska(k);
  c.AddZagranica(k);
};
template <class C>
concept HasAddKogoPolska = requires(C& c, TKogoDane k) { c.Add(k, true); };
template <class C>
concept HasAddKogo = requires(C& c, TKogoDane k) { c.Add(k); };
}  // namespace zeznawik_topic_detail

// The collection of a topic whose model collection is ColIntf and whose
// items are ItemIntf, wrapped in TItem objects; NewItem makes the model
// item, by default as the model collection offers it: the domestic
// collection of a topic with both variants by AddPolska and the foreign one
// by AddZagranica, else Add with the person (and the variant), or Add alone
// for a collection of no person.
template <class ColIntf, class ItemIntf, class TItem>
class TZeznawikTopicCollectionOf : public TZeznawikTopicCollection {
 public:
  using TNewItem = std::function<TIntf<IZezNode>(ColIntf& Col, TKogoDane Kogo, bool Polska)>;
  TZeznawikTopicCollectionOf(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                             const TZeznawikTopicInfo& Topic, TKogoDane Kogo, TNewItem NewItem = &AddModelItem)
      : TZeznawikTopicCollection(Owner, Collection, Topic, Kogo), FNewItem(std::move(NewItem)) {}

  static TIntf<IZezNode> AddModelItem(ColIntf& Col, TKogoDane Kogo, bool Polska) {
    using namespace zeznawik_topic_detail;
    if constexpr (HasAddVariants<ColIntf>)
      return Polska ? TIntf<IZezNode>(Col.AddPolska(Kogo)) : TIntf<IZezNode>(Col.AddZagranica(Kogo));
    else if constexpr (HasAddKogoPolska<ColIntf>)
      return TIntf<IZezNode>(Col.Add(Kogo, Polska));
    else if constexpr (HasAddKogo<ColIntf>)
      return TIntf<IZezNode>(Col.Add(Kogo));
    else
      return TIntf<IZezNode>(Col.Add());
  }

  bool BelongsHere(const TIntf<IZezNode>& Node) override {
    TIntf<ItemIntf> p = Supports<ItemIntf>(Node);
    if (!p) return false;
    if constexpr (zeznawik_topic_detail::HasKogo<ItemIntf>) {
      if (Topic().PerPerson && p->GetKogo() != Kogo()) return false;
    }
    if constexpr (zeznawik_topic_detail::HasPolska<ItemIntf>) {
      if (Topic().Variant != tvJeden && p->GetPolska() != Polska()) return false;
    }
    return true;
  }

 protected:
  bool AcceptsCollection(const TIntf<IZezNode>& Node) override { return static_cast<bool>(Supports<ColIntf>(Node)); }
  TIntf<IZezNode> NewModelItem() override {
    TIntf<ColIntf> col = Supports<ColIntf>(ZezCollection());
    return col && FNewItem ? FNewItem(*col, Kogo(), Polska()) : TIntf<IZezNode>();
  }
  TZeznawikItem* WrapItem(const TIntf<IZezNode>& Node) override { return Make<TItem>(this, Node); }

 private:
  TNewItem FNewItem;
};

// Registers the collection class of a table row with the controller for
// every person and variant it has; Make builds one collection.
using TZeznawikTopicMaker = std::function<TZeznawikCollection*(
    uZeznawik::TZeznawik* Owner, const TIntf<IZezCollection>& Collection, const TZeznawikTopicInfo& Topic,
    TKogoDane Kogo)>;
void RegisterZeznawikTopic(const QString& ClassName, TZeznawikTopicMaker Make);

// Registers a topic whose collections are TCollection objects, each built
// from the owner, the model collection, the row and the person.
template <class TCollection>
void RegisterZeznawikTopicOf(const QString& ClassName) {
  RegisterZeznawikTopic(ClassName, [](uZeznawik::TZeznawik* Owner, const TIntf<IZezCollection>& Col,
                                      const TZeznawikTopicInfo& Topic, TKogoDane Kogo) -> TZeznawikCollection* {
    return TZeznawikBaseClass::Make<TCollection>(Owner, Col, Topic, Kogo);
  });
}

// Takes back a topic's collection class and, when it has one, the item
// class its modal view makes.
void UnregisterZeznawikTopic(const QString& ClassName, const QString& ItemClassName = {});

// --- the controls the topic frames build their bodies of ---------------------------------------------

class QHBoxLayout;
class QLabel;
class QWidget;
namespace uZeznawikControls {
class TCheckBox;
class TEdit;
class TLabel;
}  // namespace uZeznawikControls

// A label showing Text as plain text (never as rich text), bold and word
// wrapped where asked.
QLabel* ZeznawikPlainLabel(const QString& Text, QWidget* Parent, bool Bold = false, bool WordWrap = false);
// A plain label named Name (left without a name when Name is empty).
QLabel* ZeznawikNamedLabel(const QString& Text, QWidget* Parent, const QString& Name);
// A link label (its links open their help entries).
uZeznawikControls::TLabel* ZeznawikLinkLabel(const QString& Text, QWidget* Parent);
// A link label naming a provision: its one help entry "Podstawa prawna" is
// the legal-basis text ElementId.
uZeznawikControls::TLabel* ZeznawikLegalLink(const QString& Text, const QString& ElementId, QWidget* Parent);
// An amount edit 150 wide; Tag orders the focus.
uZeznawikControls::TEdit* ZeznawikAmountEdit(QWidget* Parent, int Tag);
uZeznawikControls::TCheckBox* ZeznawikCheckBox(const QString& Text, QWidget* Parent, int Tag);
// The widgets in one line, 3 apart, then the stretch.
QHBoxLayout* ZeznawikLine(std::initializer_list<QWidget*> Widgets);

// A panel painted with the standard light gradient.
class TZeznawikGradientPanel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent* Event) override;
};
