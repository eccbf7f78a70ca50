/*
 * Binds the fields of a calculated form to items that callers find by symbol, analytic identifier,
 * item identifier or node number. An adder creates an item, the form takes one reference to it and
 * enters it in the indexes; slice records can replace the caller's symbol and label, so slices
 * have to be added before the boxes. Most item-identifier keys wait in a queue until a lookup
 * needs them. Forms make a tree below a set, with children held as plain pointers that are
 * detached, not freed, when the parent goes. Numbers of changed boxes gather in a list that
 * GetCalcNrPolList hands over and empties.
 */
#include "transfer/TDataTransferForm.h"

#include "engine/NodeKind.h"
#include "engine/TFormulDataList.h"
#include "engine/TPFEnum.h"
#include "engine/TPFLogiczne.h"
#include "transfer/DataTransferErrors.h"
#include "transfer/TCustomDataTransferSet.h"

#include <QStringBuilder>

#include <algorithm>
#include <typeinfo>

namespace {

// The symbol and label a slice record gives.
QString RecordSymbol(const TNrPola_Analytic_Record& rec) {
  // A record with number 45 and no symbol gives the text 45.
  return rec.Symbol.isEmpty() ? QString::number(rec.nrPola) : rec.Symbol;
}
QString RecordUserSymbol(const TNrPola_Analytic_Record& rec) {
  // Falls back to the record's symbol and not to its number, so the label is empty when both texts
  // are.
  return rec.UserSymbol.isEmpty() ? rec.Symbol : rec.UserSymbol;
}

// Member name of the group node made for loose check boxes "P_n": the
// same check boxes bound again find it instead of adding another.
QString GroupNodeName(const QString& prefix) { return QStringLiteral("_grupa_") + prefix; }

}  // namespace

// --- TCalcSymbolList -------------------------------------------------------------------

namespace {

// The number a key is the decimal text of (as QString::number writes it),
// or nothing.
bool KluczLiczbowy(const QString& Key, int& out) {
  bool ok = false;
  const int v = Key.toInt(&ok);
  // Printing the number back rejects other spellings: 007 parses as 7 but prints as 7, so it stays
  // a text key.
  if (!ok || QString::number(v) != Key) return false;
  out = v;
  return true;
}

// The box number a symbol is the decimal text of, or -1.
int NumerSymbolu(const QString& Symbol) {
  int v = 0;
  // The upper bound is what 16 bits hold. A symbol such as 70000 is kept as text, because casting
  // it would give another box's number.
  return KluczLiczbowy(Symbol, v) && v >= 0 && v <= 0xFFFF ? v : -1;
}

// An own item identifier no key of another kind can equal (in any case):
// plain ASCII, not only digits (a node number) and without "_id" (a class
// key). Its keys can wait like those of a node number.
bool KluczOsobny(const QString& Key) {
  bool digitsOnly = true;
  for (QChar c : Key) {
    if (c.unicode() >= 0x80) return false;
    if (c < u'0' || c > u'9') digitsOnly = false;
  }
  // 57_parent passes, 57 alone does not, and an empty key fails because digitsOnly is still true.
  return !digitsOnly && !Key.contains(QLatin1String("_id"), Qt::CaseInsensitive);
}

}  // namespace

void TCalcSymbolList::SetNumber(std::uint16_t nr, bool on) {
  // One bit for each box number, 64 to a word: number 130 is bit 2 of word 2. The vector grows
  // only when a bit is set; clearing one beyond its end has nothing to do.
  const size_t word = nr >> 6;
  const std::uint64_t bit = std::uint64_t(1) << (nr & 63);
  if (on) {
    if (word >= FNumbers.size()) FNumbers.resize(word + 1, 0);
    FNumbers[word] |= bit;
  } else if (word < FNumbers.size()) {
    FNumbers[word] &= ~bit;
  }
}

void TCalcSymbolList::AddNumber(std::uint16_t nr) {
  // The bit set answers this without a walk through the entries, and it must agree with them: each
  // set bit has one live entry.
  if (HasNumber(nr)) return;
  FEntries.push_back(Entry{QString(), nr});
  ++FLive;
  FStringsValid = false;
  SetNumber(nr, true);
}

void TCalcSymbolList::Add(const QString& Symbol) {
  // A numeric text and the number itself are one entry, so adding the symbol 12 after the number
  // 12 changes nothing.
  if (const int nr = NumerSymbolu(Symbol); nr >= 0) {
    AddNumber(static_cast<std::uint16_t>(nr));
    return;
  }
  if (FSort.contains(Symbol)) return;
  // The stored value is a position in FEntries. It stays right because entries are blanked and not
  // erased until the whole list is cleared.
  FSort.insert(Symbol, static_cast<int>(FEntries.size()));
  FEntries.push_back(Entry{Symbol, -1});
  ++FLive;
  FStringsValid = false;
}

void TCalcSymbolList::Add(std::uint16_t nrPola) { AddNumber(nrPola); }

void TCalcSymbolList::Remove(const QString& Symbol) {
  if (const int nr = NumerSymbolu(Symbol); nr >= 0) {
    if (!HasNumber(static_cast<std::uint16_t>(nr))) return;
    SetNumber(static_cast<std::uint16_t>(nr), false);
    for (Entry& entry : FEntries) {
      if (entry.Number == nr) {
        // The slot becomes a blank with no number and no text. Erasing it would shift the
        // positions kept in FSort.
        entry.Number = -1;
        break;
      }
    }
  } else {
    auto it = FSort.find(Symbol);
    if (it == FSort.end()) return;
    FEntries[static_cast<size_t>(*it)].Text.clear();
    FSort.erase(it);
  }
  FStringsValid = false;
  // Blanks pile up while other entries live; when the last live one goes, the list is reset and
  // they go too.
  if (--FLive == 0) Clear();
}

void TCalcSymbolList::Clear() {
  FEntries.clear();
  FLive = 0;
  FSort.clear();
  FNumbers.clear();
  FStrings.clear();
  FStringsValid = true;
}

const QStringList& TCalcSymbolList::Strings() const {
  // The text list is rebuilt only after a change. Blanked entries appear in it as empty strings,
  // so its positions match those of FEntries.
  if (!FStringsValid) {
    FStrings.clear();
    FStrings.reserve(static_cast<qsizetype>(FEntries.size()));
    for (const Entry& entry : FEntries) FStrings.append(entry.Number >= 0 ? QString::number(entry.Number) : entry.Text);
    FStringsValid = true;
  }
  return FStrings;
}

std::vector<std::uint16_t> TCalcSymbolList::Numbers() const {
  std::vector<std::uint16_t> result;
  result.reserve(FEntries.size());
  for (const Entry& entry : FEntries) {
    if (entry.Number >= 0) {
      result.push_back(static_cast<std::uint16_t>(entry.Number));
    } else if (!entry.Text.isEmpty()) {
      // Blanks are skipped here, so the result can be shorter than Strings. The order is that of
      // first addition.
      result.push_back(SymbolNumber(entry.Text));
    }
  }
  return result;
}

// --- creation and destruction ---------------------------------------------------------------

TDataTransferForm::TDataTransferForm(TCustomDataTransferSet* AParent, TFormularz* AFormularz, int AIndex)
    : FIndex(AIndex), FParentSet(AParent) {
  // Runs before the registration, so the set does not see a form that still lacks its calculated
  // form and symbol list.
  Init(AFormularz);
  if (FParentSet) FParentSet->RegisterForm(this);
}

TDataTransferForm::TDataTransferForm(TDataTransferForm* AParent, TFormularz* AFormularz, int AIndex)
    : FIndex(AIndex), FParentForm(AParent) {
  Init(AFormularz);
  // The form keeps only the link to its parent form; Zestaw reaches the set by climbing through
  // it.
  if (FParentForm) FParentForm->AddChildForm(this);
}

void TDataTransferForm::Init(TFormularz* AFormularz) {
  FForm = AFormularz;
  FCalcSymbolList = std::make_unique<TCalcSymbolList>();
}

void TDataTransferForm::BeforeDestruction() {
  // Detach the children (they are not freed here); iterate over a copy, as
  // each removal changes the list.
  const std::vector<TDataTransferForm*> children = FChildForms;
  // Newest first. A removal also takes the child off the set's list when this form hangs directly
  // on a set.
  for (auto it = children.rbegin(); it != children.rend(); ++it) RemoveChildForm(*it);
  // The items go first: none of them may outlive its field.
  FCalcSymbolList.reset();
  ReleaseItems();
  if (FParentForm) {
    FParentForm->RemoveChildForm(this);
  } else if (TCustomDataTransferSet* set = FParentSet) {
    // Detaches this form and so clears FParentSet, which is why the set was copied to a local that
    // the lines below still use.
    set->RemoveChildForm(this);
    // Only a top-level form gets here, so the calculated form of a child is not taken off the data
    // list. With NoRemoveForms the calculated form stays there too.
    if (!set->NoRemoveForms() && FForm) {
      if (TFormulDataList* list = set->GetFormulDataList()) {
        const int index = list->ItemIndex(FForm);
        if (index >= 0) list->RemoveItem(index);
        FForm = nullptr;
      }
    }
  }
  DetachParent();
  TDataTransfer::BeforeDestruction();
}

// Finds nothing left to do when BeforeDestruction has already emptied the form; otherwise it gives
// back the item references.
TDataTransferForm::~TDataTransferForm() { ReleaseItems(); }

void TDataTransferForm::ReleaseItems() {
  std::vector<TDataTransferItem*> items;
  // The list is emptied and the indexes are cleared before any item is released, so no lookup made
  // during a release can meet a freed item. The releases then run from the newest item to the
  // oldest.
  items.swap(FItems);
  FItemIDPending.clear();
  FOwnItemIDs.Clear();
  FItemIDPendingSet.store(false, std::memory_order_release);
  FIndexedParents.clear();
  FItemsSort.Clear();
  FItemsSortByAnalytic.Clear();
  FPlanKeys.reset();
  FItemsSortByItemID.Clear();
  FItemsByNodeID.Clear();
  for (auto it = items.rbegin(); it != items.rend(); ++it) (*it)->_Release();
}

// --- adders ----------------------------------------------------------------------------------------

TDataTransferItem* TDataTransferForm::Add(std::uint16_t nrPola, const QString& AUserSymbol, TPoleFormularza* APF,
                                          const QString& AnalyticID) {
  TDataTransferItem* item = AddItemForField(QString::number(nrPola), AUserSymbol, AnalyticID, QString(), APF);
  // Written after the registration, so the caller's number stands even when a slice record gave
  // the item another symbol.
  if (item) item->FNrPola = nrPola;
  return item;
}

TDataTransferItem* TDataTransferForm::AddNumbered(std::uint16_t nrPola, const QString& NrText,
                                                  const QString& AUserSymbol, TPoleFormularza* APF,
                                                  const QString& AnalyticID) {
  // NrText serves as the symbol and nrPola as the number. They are not compared, so the caller
  // must pass a matching pair.
  TDataTransferItem* item = AddItemForField(NrText, AUserSymbol, AnalyticID, QString(), APF);
  if (item) item->FNrPola = nrPola;
  return item;
}

TDataTransferItem* TDataTransferForm::Add(std::uint16_t nrPola, TPoleFormularza* APF, const QString& AnalyticID) {
  return Add(nrPola, QString::number(nrPola), APF, AnalyticID);
}

TDataTransferItem* TDataTransferForm::Add(TPoleFormularza* APF, const QString& AnalyticID) {
  // Zero is a placeholder: the real symbol is expected from the slice record. The number is then
  // taken from the symbol the item ended up with, since the first call left it at 0.
  TDataTransferItem* item = Add(std::uint16_t(0), QString(), APF, AnalyticID);
  if (item) item->FNrPola = SymbolNumber(item->FSymbol);
  return item;
}

TDataTransferItem* TDataTransferForm::Add(const QString& Symbol, const QString& AUserSymbol, TPFEnum* APF,
                                          const QString& AnalyticID) {
  // A choice field is bound once. Binding it again returns the first item and ignores the new
  // symbol, label and identifier.
  if (TDataTransferBits* existing = FindBitsByField(APF)) return existing;
  return AddItemForField(Symbol, AUserSymbol, AnalyticID, QString(), APF);
}

TDataTransferItem* TDataTransferForm::Add(const QString& Symbol, TPFEnum* APF, const QString& AnalyticID) {
  return Add(Symbol, Symbol, APF, AnalyticID);
}

TPFEnum* TDataTransferForm::GroupNodeFor(TFormNode* parent, const QString& prefix) {
  return GroupNodeNamed(parent, GroupNodeName(prefix));
}

QString TDataTransferForm::GroupItemID(const TFormNode* node) {
  // Node 57 gives 57_parent. The suffix keeps the key apart from the plain node number, and such a
  // key may wait in the queue.
  return QString::number(node->ID()) + QStringLiteral("_parent");
}

TPFEnum* TDataTransferForm::GroupNodeNamed(TFormNode* parent, const QString& name) {
  for (int i = 0; i < parent->ChildCount(); ++i) {
    auto* node = NodeAsKind<TPFEnum>(parent->GetChilds(i));
    // A node made here has no options of its own and carries the prefix in its member name.
    // Requiring both keeps a real choice field from being taken for it.
    if (node && node->EnumCount() == 0 && node->MemberName() == name) return node;
  }
  auto* node = TFormNode::CreateObj<TPFEnum>(parent, QString(), true);
  node->SetMemberName(name);
  return node;
}

// Binds a check box. A symbol without an underscore gives a single item; one such as 20_1 also
// needs a group item with symbol 20, found or made first, to which the box is added as a subfield
// before it is registered as an item of its own.
TDataTransferItem* TDataTransferForm::Add(const QString& Symbol, const QString& AUserSymbol, TPFLogiczne* APF,
                                          const QString& AnalyticID) {
  if (!APF) return nullptr;
  QString symbol = Symbol;
  QString userSymbol = AUserSymbol;
  if (const TNrPola_Analytic_Record* rec = TransferRec(AnalyticID)) {
    userSymbol = RecordUserSymbol(*rec);
    // The symbol is settled before it is split at the underscore, by the same rule as in
    // RegisterItemWithField: a record replaces it only for a field without a parent.
    if (!APF->Parent()) symbol = RecordSymbol(*rec);
  }
  TDataTransferItem* item = nullptr;
  const qsizetype underscore = symbol.indexOf(QLatin1Char('_'));
  if (underscore < 0) {
    item = AddItemForField(symbol, userSymbol, AnalyticID, QString(), APF);
  } else {
    const QString prefix = symbol.left(underscore);
    TDataTransferItem* bylo = FItemsSort.Find(prefix);
    // An item that has this symbol but is not a bits item does not count as the group.
    TDataTransferBits* group = bylo ? bylo->AsBits() : nullptr;
    // When the field sits in a choice field, that field itself backs the group.
    if (auto* choice = dynamic_cast<TPFEnum*>(APF->Parent())) {
      if (!group) {
        group = dynamic_cast<TDataTransferBits*>(
            AddItemForField(prefix, prefix, AnalyticID + QStringLiteral("_parent"), QString(), choice));
      }
      if (group) group->AddSubfield(symbol, userSymbol, static_cast<TPoleFormularza*>(APF), AnalyticID);
      const QString analytic =
          group && group->Analytic() == AnalyticID ? AnalyticID + QStringLiteral("_bit") : AnalyticID;
      item = AddItemForField(symbol, userSymbol, analytic, QString(), APF);
    } else {
      // A loose box has no choice field, so a node is made beside it to carry the group. Without a
      // parent there is nowhere to put the node, and the box stays ungrouped unless a group was
      // found.
      if (!group && APF->Parent()) {
        TPFEnum* node = GroupNodeFor(APF->Parent(), prefix);
        group = dynamic_cast<TDataTransferBits*>(
            AddItemForField(prefix, prefix, AnalyticID + QStringLiteral("_parent"), GroupItemID(node), node));
      }
      if (group) group->AddSubfield(symbol, userSymbol, static_cast<TPoleFormularza*>(APF), AnalyticID);
      item = AddItemForField(symbol, userSymbol, AnalyticID, QString(), APF);
    }
    if (TDataTransferBool* box = item ? item->AsBool() : nullptr) box->SetGroup(group);
  }
  // The part notes the caller's identifier, also where the box was registered with the _bit
  // suffix.
  if (FCurrentFormPart) FCurrentFormPart->Add(AnalyticID);
  return item;
}

TDataTransferItem* TDataTransferForm::Add(const QString& Symbol, TPFLogiczne* APF, const QString& AnalyticID) {
  return Add(Symbol, Symbol, APF, AnalyticID);
}

TDataTransferItem* TDataTransferForm::Add(const QString& Symbol, TDataTransferType DataType,
                                          const QString& AnalyticID) {
  TDataTransferItem* item = CreateItemWithoutField(DataType);
  if (!item) return nullptr;
  // The empty item identifier means that a field-less item gets no keys in the item-identifier
  // index.
  RegisterItemWithoutField(Symbol, QString(), false, AnalyticID, QString(), item);
  return item;
}

TDataTransferItem* TDataTransferForm::Add(std::uint16_t nrPola, TDataTransferType DataType,
                                          const QString& AnalyticID) {
  return Add(QString::number(nrPola), DataType, AnalyticID);
}

TDataTransferItem* TDataTransferForm::Add(TDataTransferType DataType, const QString& AnalyticID) {
  // As with fields, 0 stands in until the slice record supplies the symbol, from which the number
  // is then derived.
  TDataTransferItem* item = Add(std::uint16_t(0), DataType, AnalyticID);
  if (item) item->FNrPola = SymbolNumber(item->FSymbol);
  return item;
}

TDataTransferItem* TDataTransferForm::AddAliasSymbolField(const QString& symbol, TDataTransferItem* item) {
  if (!item) return nullptr;
  // Only the symbol index gets a second key. The form takes no further reference, and the item
  // keeps its own symbol and number.
  FItemsSort.Add(symbol, item);
  item->AddAlias(symbol);
  return item;
}

TDataTransferItem* TDataTransferForm::AA(const QString& symbol, const TIntf<IDataTransferItem>& item) {
  return AddAliasSymbolField(symbol, dynamic_cast<TDataTransferItem*>(item.get()));
}

void TDataTransferForm::AddSectionCountInfo(int SectionCount, const QString& AnalyticID) {
  // Goes to the program-wide list, where a later form using the same identifier replaces the
  // count.
  IntegerValuesList().Add(AnalyticID, SectionCount);
}

TTransferArray::TTransferArray(std::vector<TNrPola_Analytic_Record> pRecords) : FRecords(std::move(pRecords)) {
  FIndex.Reserve(static_cast<int>(FRecords.size()));
  // The index holds positions in FRecords, so the records must keep their order once it is built.
  for (size_t i = 0; i < FRecords.size(); ++i) FIndex.Add(FRecords[i].AnalyticID, static_cast<int>(i));
}

const TNrPola_Analytic_Record* TTransferArray::Find(const QString& Analytic) const {
  return Find(TIndexKey(Analytic));
}

const TNrPola_Analytic_Record* TTransferArray::Find(const TIndexKey& Analytic) const {
  int pos = -1;
  // The pointer leads into FRecords and is good only while this array lives.
  return FIndex.Find(Analytic, pos) ? &FRecords[static_cast<size_t>(pos)] : nullptr;
}

void TDataTransferForm::ReserveFor(int n) {
  // The slice tells how many boxes the binding will add.
  FItemsSort.Reserve(n);
  FItemsSortByAnalytic.Reserve(n);
  FItemsByNodeID.Reserve(n);
  FItemIDPending.reserve(static_cast<size_t>(n));
  FItems.reserve(static_cast<size_t>(n));
}

void TDataTransferForm::AddTransferArray(const std::vector<TNrPola_Analytic_Record>& TransferArray) {
  // Only the first slice sets the sizes to reserve. From the second on, repeated identifiers are
  // ignored, so the earlier slice's record wins.
  const bool pierwszy = !FTransferArray_sort && !FTransferShared;
  if (!FTransferArray_sort) {
    FTransferArray_sort = std::make_unique<TKeyIndex<int>>();
    FTransferArray_sort->Reserve(static_cast<int>(TransferArray.size()));
  }
  if (pierwszy) {
    ReserveFor(static_cast<int>(TransferArray.size()));
  } else {
    FTransferArray_sort->SetIgnoreDuplicates(true);
  }
  FTransferArray.reserve(FTransferArray.size() + TransferArray.size());
  for (const TNrPola_Analytic_Record& rec : TransferArray) {
    // A record of the shared first slice stays (a later slice's is ignored).
    if (FTransferShared && FTransferShared->Find(rec.AnalyticID)) continue;
    FTransferArray.push_back(rec);
    // The record is pushed first because the index stores its position; when the index refuses the
    // identifier, the push is undone and the positions stay in step.
    if (!FTransferArray_sort->Add(rec.AnalyticID, static_cast<int>(FTransferArray.size()) - 1)) {
      FTransferArray.pop_back();
    }
  }
}

void TDataTransferForm::AddTransferArray(const std::shared_ptr<const TTransferArray>& TransferArray) {
  if (!TransferArray) return;
  if (!FTransferArray_sort && !FTransferShared) {
    // The first slice is shared and not copied, so forms of one kind can use the same table.
    // Slices that follow are copied into this form's own list.
    FTransferShared = TransferArray;
    ReserveFor(static_cast<int>(TransferArray->Records().size()));
    return;
  }
  AddTransferArray(TransferArray->Records());
}

const TNrPola_Analytic_Record* TDataTransferForm::TransferRec(const QString& Analytic) const {
  return TransferRec(TIndexKey(Analytic));
}

const TNrPola_Analytic_Record* TDataTransferForm::TransferRec(const TIndexKey& Analytic) const {
  if (FTransferShared) {
    // The shared slice is asked first, which agrees with the skip in AddTransferArray.
    if (const TNrPola_Analytic_Record* rec = FTransferShared->Find(Analytic)) return rec;
  }
  int pos = -1;
  if (!FTransferArray_sort || !FTransferArray_sort->Find(Analytic, pos)) return nullptr;
  // Another AddTransferArray call may move the vector, so the pointer should be used at once and
  // not kept.
  return &FTransferArray[static_cast<size_t>(pos)];
}

bool TDataTransferForm::FindTransferRec(const QString& Analytic, TNrPola_Analytic_Record& rec) const {
  const TNrPola_Analytic_Record* found = TransferRec(Analytic);
  if (!found) return false;
  // On a miss the caller's record is left as it was.
  rec = *found;
  return true;
}

void TDataTransferForm::FormPartBegin(const QString& CaptionShort, const QString& CaptionLong) {
  FFormParts.emplace_back(new TFormPartRec(CaptionShort, CaptionLong));
  // The vector owns the parts through pointers, so this one stays valid when more parts are added.
  // Check boxes bound from here on are noted in this part until the next one begins.
  FCurrentFormPart = FFormParts.back().get();
}

TFormPartRec* TDataTransferForm::Part(int i) const {
  if (i < 0 || i >= static_cast<int>(FFormParts.size())) return nullptr;
  return FFormParts[static_cast<size_t>(i)].get();
}

void TDataTransferForm::AddCalcItem(TDataTransferItem* Item) {
  if (!Item || !FCalcSymbolList) return;
  for (TDataTransferItem* sub : Item->FSubFields) {
    // An item can list itself among its subfields; without this test the recursion would not end.
    if (sub != Item) AddCalcItem(sub);
  }
  std::uint16_t nr = Item->nrPola();
  // A box without a number of its own reports its group's number, since that is the number to be
  // recalculated. If that is 0 as well, nothing is recorded.
  if (nr == 0) {
    if (auto* box = dynamic_cast<TDataTransferBool*>(Item)) {
      if (box->Group()) nr = box->Group()->nrPola();
    }
  }
  if (nr != 0) FCalcSymbolList->Add(nr);
}

namespace {

// The class name of a node, remembered per class on each thread: the keys
// of every registered box carry the names of its field and of the field's
// sections, and the program-wide table of names takes a lock and hashes
// the mangled name on every question.
const QString& NazwaKlasy(const TFormNode* pNode) {
  // Needs no lock, as each thread has its own map. The returned reference stays good because
  // std::unordered_map does not move its elements when it grows.
  thread_local std::unordered_map<const std::type_info*, QString> nazwy;
  // typeid on the dereferenced pointer gives the node's actual class, so pNode must not be null.
  const std::type_info* typ = &typeid(*pNode);
  auto it = nazwy.find(typ);
  if (it == nazwy.end()) it = nazwy.emplace(typ, pNode->ClassName()).first;
  return it->second;
}

// Forms fill their item-identifier index at each registration (for
// comparing with the index made at its first use).
std::atomic<bool> gItemIDsAtRegistration{false};

// Forms are bound from their table's plan when they can.
std::atomic<bool> gBindByPlan{true};

}  // namespace

// --- registration -------------------------------------------------------------------------------------

TDataTransferItem* TDataTransferForm::AddItemForField(const QString& Symbol, const QString& UserSymbol,
                                                      const QString& AnalyticID, const QString& ItemID,
                                                      TPoleFormularza* APF) {
  TDataTransferItemWithPF* item = CreateItemForField(APF);
  if (!item) return nullptr;
  RegisterItemWithField(Symbol, UserSymbol, false, AnalyticID, ItemID, item);
  return item;
}

void TDataTransferForm::RegisterItem(const QString& Symbol, const QString& UserSymbol, bool Duplicate,
                                     const QString& AnalyticID, const QString& ItemID, TDataTransferItem* Item) {
  if (!Item) return;
  // The two paths differ: a field brings node and section keys and can keep the caller's symbol,
  // while an item without one takes its symbol from the record.
  if (TDataTransferItemWithPF* withField = Item->AsItemWithPF()) {
    RegisterItemWithField(Symbol, UserSymbol, Duplicate, AnalyticID, ItemID, withField);
  } else {
    RegisterItemWithoutField(Symbol, UserSymbol, Duplicate, AnalyticID, ItemID, Item);
  }
}

void TDataTransferForm::AppendAndIndex(const QString& Symbol, const QString& UserSymbol, const TIndexKey& Analytic,
                                       TDataTransferItem* Item) {
  const QString& AnalyticID = Analytic.Text();
  // The form holds one reference from here on, also when an index below
  // refuses a duplicate key.
  FItems.push_back(Item);
  Item->_AddRef();
  // Comes before the indexes, so an item that is refused by one of them still knows its form and
  // symbol.
  Item->SetRegistration(Symbol, UserSymbol, SymbolNumber(Symbol), this, AnalyticID);
  FItemsSort.Add(Symbol, Item);
  // The first item keeps an identifier; a sub-box is also found by its
  // owner's identifier and its own.
  Item->FAnalyticHolder = FItemsSortByAnalytic.AddIfAbsent(Analytic, Item) ? this : nullptr;
  if (TDataTransferItem* parent = Item->ParentItem()) {
    // A sub-box B owned by A is entered as A/B as well, which tells apart sub-boxes that share an
    // identifier under different owners.
    const QString analyticKey = parent->Analytic() + QLatin1Char('/') + AnalyticID;
    const TIndexKey key(analyticKey);
    FItemsSortByAnalytic.Add(key, Item);
    // The program-wide list gets only the combined key for a sub-box. The plain identifier is
    // listed there just for items without an owner.
    GlobalAnalyticAndSymbolList().Add(key, Symbol, FormClassName());
  } else {
    GlobalAnalyticAndSymbolList().Add(Analytic, Symbol, FormClassName());
  }
}

void TDataTransferForm::RegisterItemWithField(QString Symbol, QString UserSymbol, bool Duplicate,
                                              const QString& AnalyticID, const QString& ItemID,
                                              TDataTransferItemWithPF* Item) {
  // Hashed once for the slice and the indexes.
  const TIndexKey analytic(AnalyticID);
  TPoleFormularza* field = Item->PF();
  if (const TNrPola_Analytic_Record* rec = TransferRec(analytic)) {
    // A field inside the form's tree keeps the symbol it was bound with; only the label follows
    // the record.
    if (field && !field->Parent()) Symbol = RecordSymbol(*rec);
    UserSymbol = RecordUserSymbol(*rec);
  }
  AppendAndIndex(Symbol, UserSymbol, analytic, Item);
  if (field) RegisterItemIDs(Item, field, Duplicate, ItemID);
}

void TDataTransferForm::RegisterItemIDs(TDataTransferItemWithPF* Item, TPoleFormularza* field, bool Duplicate,
                                        const QString& ItemID) {
  // Keys may wait when they cannot collide with those of another kind. Any other identifier is
  // indexed at once, further down.
  if (!gItemIDsAtRegistration.load(std::memory_order_relaxed) && (ItemID.isEmpty() || KluczOsobny(ItemID))) {
    // The number index is kept now (the recalculation hand-off asks it on
    // every open); the keys wait. A number or an own identifier already
    // there is a key already there: the registration raises as adding the
    // key would.
    bool taken = false;
    if (!Duplicate) {
      // Finds a repeated key now, although the key itself is built later. For an own identifier
      // only its presence counts, so the stored 0 has no meaning.
      taken = ItemID.isEmpty() ? !FItemsByNodeID.TryAdd(field->ID(), Item) : !FOwnItemIDs.AddIfAbsent(ItemID, 0);
    }
    // Queued even when the key is taken, because the item's class key and section keys are still
    // due. KeyTaken later leaves out just the refused one.
    FItemIDPending.push_back({Item, field, ItemID, Duplicate, taken});
    // Set after the push, to pair with the acquiring read in IndexPendingItemIDs. The push takes
    // no lock, so a form must not be bound while another thread looks up its items.
    FItemIDPendingSet.store(true, std::memory_order_release);
    // By now the form holds the item, and the symbol and analytic indexes know it; the exception
    // does not undo that.
    if (taken) throw EStringListError();
    return;
  }
  // The queue goes first, so keys are entered in the order of registration and the earlier item
  // keeps a contested one.
  IndexPendingItemIDs();
  const bool added = IndexItemID(Item, field, Duplicate, ItemID, true);
  if (!Duplicate) {
    if (ItemID.isEmpty()) {
      FItemsByNodeID.TryAdd(field->ID(), Item);
    } else if (added) {
      FOwnItemIDs.AddIfAbsent(ItemID, 0);
      // An own identifier such as 57 reads like a node number, so FindItemByNodeID must answer for
      // it as the text index does.
      if (int n = 0; KluczLiczbowy(ItemID, n)) FItemsByNodeID.TryAdd(n, Item);
    }
  }
}

bool TDataTransferForm::IndexItemID(TDataTransferItem* Item, TPoleFormularza* field, bool Duplicate,
                                    const QString& ItemID, bool WithOwnKey) const {
  // The node number as text is both a key of its own and part of the class key.
  const QString nr = ItemID.isEmpty() ? QString::number(field->ID()) : QString();
  // A field of class K with node number 57 gets K_id57. With an own identifier X, the form's class
  // name takes the place of the field's: F_idX.
  const QString key = ItemID.isEmpty() ? QString(NazwaKlasy(field) % u"_id" % nr)
                                       : QString(FormClassName() % u"_id" % ItemID);
  if (!Duplicate) {
    auto [slot, added] = FItemsSortByItemID.TryAdd(key, Item);
    // An occupied key keeps its item, unless IsSubfield ties the two together; then the new item
    // takes the key over.
    if (!added && Item->IsSubfield(*slot, true)) *slot = Item;
  }
  if (ItemID.isEmpty() && field->Parent() && FIndexedParents.insert(field->Parent()).second) {
    // A node's key is only ever added together with the keys of all its
    // ancestors, so the walk ends at the first key already present (and is
    // not needed at all for a parent walked from before).
    for (TFormNode* n = field->Parent(); n; n = n->Parent()) {
      // The first item bound below a section answers for the section's key, as later ones find it
      // present.
      if (!FItemsSortByItemID.AddIfAbsent(NazwaKlasy(n) % u"_id" % QString::number(n->ID()), Item)) break;
    }
  }
  // The result says only whether an own identifier was added. Duplicates, refused keys and node
  // numbers answer false.
  if (Duplicate || !WithOwnKey) return false;
  if (ItemID.isEmpty()) {
    FItemsSortByItemID.Add(nr, Item);
    return false;
  }
  return FItemsSortByItemID.Add(ItemID, Item);
}

void TDataTransferForm::IndexPendingItemIDs() const {
  // Checked without the lock first, so lookups after the index is built cost one atomic read. The
  // second check, under the lock, catches a thread that waited while another did the work.
  if (!FItemIDPendingSet.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(FItemIDLock);
  if (!FItemIDPendingSet.load(std::memory_order_relaxed)) return;
  std::vector<TItemIDPending> pending;
  pending.swap(FItemIDPending);
  // Allows for two keys from each waiting item, the class key and its own; section keys come on
  // top.
  FItemsSortByItemID.Reserve(FItemsSortByItemID.Count() + 2 * static_cast<int>(pending.size()));
  // Replayed in registration order, which decides who keeps a shared key. A key already refused at
  // registration is left out, as adding it would raise again.
  for (const TItemIDPending& p : pending) IndexItemID(p.Item, p.Field, p.Duplicate, p.ItemID, !p.KeyTaken);
  // Cleared last: a reader that sees false uses the index without the lock, so it must be complete
  // by then.
  FItemIDPendingSet.store(false, std::memory_order_release);
}

std::vector<std::pair<QString, int>> TDataTransferForm::ItemIDIndexEntries() const {
  IndexPendingItemIDs();
  std::unordered_map<const TDataTransferItem*, int> pozycje;
  for (size_t i = 0; i < FItems.size(); ++i) pozycje.try_emplace(FItems[i], static_cast<int>(i));
  std::vector<std::pair<QString, int>> out;
  FItemsSortByItemID.ForEach([&](const QString& key, TDataTransferItem* item) {
    auto it = pozycje.find(item);
    // Items are given by their position in FItems, which can be compared between two forms as
    // pointers cannot; -1 marks an item that is not in that list.
    out.emplace_back(key, it == pozycje.end() ? -1 : it->second);
  });
  std::sort(out.begin(), out.end());
  return out;
}

void TDataTransferForm::SetItemIDIndexAtRegistration(bool Value) {
  // Applies to registrations from now on, in every form. Keys already waiting stay in the queue
  // until a lookup.
  gItemIDsAtRegistration.store(Value, std::memory_order_relaxed);
}

void TDataTransferForm::SetBindByPlan(bool Value) { gBindByPlan.store(Value, std::memory_order_relaxed); }

bool TDataTransferForm::BindByPlan() { return gBindByPlan.load(std::memory_order_relaxed); }

std::vector<std::pair<QString, int>> TDataTransferForm::EntriesOf(
    const TSharedKeyIndex<TDataTransferItem>& index) const {
  // Pairs keys with positions as ItemIDIndexEntries does. The indexes passed here are filled at
  // registration, so there is no queue to work off first.
  std::unordered_map<const TDataTransferItem*, int> pozycje;
  for (size_t i = 0; i < FItems.size(); ++i) pozycje.try_emplace(FItems[i], static_cast<int>(i));
  std::vector<std::pair<QString, int>> out;
  index.ForEach([&](const QString& key, TDataTransferItem* item) {
    auto it = pozycje.find(item);
    out.emplace_back(key, it == pozycje.end() ? -1 : it->second);
  });
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::pair<QString, int>> TDataTransferForm::SymbolIndexEntries() const { return EntriesOf(FItemsSort); }

std::vector<std::pair<QString, int>> TDataTransferForm::AnalyticIndexEntries() const {
  return EntriesOf(FItemsSortByAnalytic);
}

void TDataTransferForm::RegisterItemWithoutField(QString Symbol, QString UserSymbol, bool Duplicate,
                                                 const QString& AnalyticID, const QString& ItemID,
                                                 TDataTransferItem* Item) {
  // Hashed once for the slice and the indexes.
  const TIndexKey analytic(AnalyticID);
  if (const TNrPola_Analytic_Record* rec = TransferRec(analytic)) {
    // With no field whose place in the tree could decide, the record always replaces the symbol
    // here.
    Symbol = RecordSymbol(*rec);
    UserSymbol = RecordUserSymbol(*rec);
  }
  AppendAndIndex(Symbol, UserSymbol, analytic, Item);
  if (!Duplicate && !ItemID.isEmpty()) {
    // Waiting keys were registered earlier and must be entered first, or this item could take a
    // key that belongs to one of them.
    IndexPendingItemIDs();
    FItemsSortByItemID.AddIfAbsent(FormClassName() + QStringLiteral("_id") + ItemID, Item);
  }
}

TDataTransferBits* TDataTransferForm::FindBitsByField(TPFEnum* APF) const {
  if (!APF) return nullptr;
  for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
    // The newest item on the field decides: if it is not a bits item, the answer is null and older
    // items are not tried.
    if ((*it)->PF() == APF) return dynamic_cast<TDataTransferBits*>(*it);
  }
  return nullptr;
}

// --- queries ---------------------------------------------------------------------------------------

TDataTransferItem* TDataTransferForm::Item(int i) const {
  if (i < 0 || i >= static_cast<int>(FItems.size())) return nullptr;
  return FItems[static_cast<size_t>(i)];
}

TDataTransferItem* TDataTransferForm::FindItemByAnalyticObj(const QString& cn) const {
  const TIndexKey key(cn);
  // One hashed key serves both indexes. The analytic identifier comes first, so a symbol is
  // matched only when no identifier is.
  if (TDataTransferItem* item = FItemsSortByAnalytic.Find(key)) return item;
  return FItemsSort.Find(key);
}

TDataTransferItem* TDataTransferForm::FindItemByAnalyticInOrder(const QString& cn, std::size_t& next) const {
  // An item that holds its own analytic, spelt exactly as cn, is what the
  // index answers for cn. A few items are tried, for a reader that skips some.
  std::size_t i = next;
  // Up to four items that are not duplicates are compared from next on. With next at 3 and the
  // match at position 5, next becomes 6; if none fits, next stays as it was and the index is
  // asked.
  for (int tried = 0; tried < 4 && i < FItems.size(); ++i) {
    const TDataTransferItem* item = FItems[i];
    if (item->FIsDuplikat) continue;
    // FAnalyticHolder proves that the index gives this very item for the identifier, so the
    // shortcut cannot answer differently from the lookup.
    if (item->FAnalyticHolder == this && item->FAnatytic == cn) {
      next = i + 1;
      return FItems[i];
    }
    ++tried;
  }
  return FindItemByAnalyticObj(cn);
}

TDataTransferItem* TDataTransferForm::FindItemByItemID(const QString& AID) const {
  IndexPendingItemIDs();
  if (TDataTransferItem* item = FItemsSortByItemID.Find(AID)) return item;
  // The form's own items go before those of its children, and each child searches its whole branch
  // before the next is asked.
  for (TDataTransferForm* child : FChildForms) {
    if (TDataTransferItem* item = child->FindItemByItemID(AID)) return item;
  }
  return nullptr;
}

TDataTransferItem* TDataTransferForm::FindItemByNodeID(int ID) const {
  // This index is filled at registration, so the waiting text keys need not be built for the
  // question.
  if (TDataTransferItem* item = FItemsByNodeID.Find(ID)) return item;
  for (TDataTransferForm* child : FChildForms) {
    if (TDataTransferItem* item = child->FindItemByNodeID(ID)) return item;
  }
  return nullptr;
}

// Widens the search step by step: this form's branch, then the parent's, up to the top form, and
// last the whole set. Branches already searched are asked again, which costs time but does not
// change the answer.
TDataTransferItem* TDataTransferForm::FindItemByItemIDInSet(const QString& AID) const {
  if (TDataTransferItem* item = FindItemByItemID(AID)) return item;
  if (FParentForm) return FParentForm->FindItemByItemIDInSet(AID);
  if (FParentSet) return FParentSet->FindItemByItemIDObj(AID);
  return nullptr;
}

TIntf<IDataTransferItem> TDataTransferForm::FindItem(std::uint16_t nrPola) {
  // Looks only among this form's symbols, aliases included; children are not searched.
  return TIntf<IDataTransferItem>(FItemsSort.Find(QString::number(nrPola)));
}

TIntf<IDataTransferItem> TDataTransferForm::FindItem(const QString& Symbol) {
  return TIntf<IDataTransferItem>(FItemsSort.Find(Symbol));
}

TIntf<IDataTransferItem> TDataTransferForm::FindItemByAnalytic(const QString& cn) {
  return TIntf<IDataTransferItem>(FindItemByAnalyticObj(cn));
}

TCustomDataTransferSet* TDataTransferForm::Zestaw() const {
  // A form made under another form has no direct link to the set and climbs through its parents. A
  // detached form answers null.
  if (FParentSet) return FParentSet;
  return FParentForm ? FParentForm->Zestaw() : nullptr;
}

TDataTransferForm* TDataTransferForm::ChildForm(int i) const {
  // A wrong index raises here, while Item and Part answer null.
  if (i < 0 || i >= static_cast<int>(FChildForms.size())) throw EListError(i);
  return FChildForms[static_cast<size_t>(i)];
}

TIntf<IDataTransferForm> TDataTransferForm::GetChildForm(int i) { return TIntf<IDataTransferForm>(ChildForm(i)); }

bool TDataTransferForm::Modified() {
  return std::any_of(FItems.begin(), FItems.end(), [](TDataTransferItem* item) { return item->GetModified(); });
}

TKogoDane_transfer TDataTransferForm::KogoForm() {
  return FForm ? ToTransferPerson(FForm->GetKogoForm()) : kdtUndef;
}

bool TDataTransferForm::GetCalcEnabled() { return FForm && FForm->CalcEnabled(); }
bool TDataTransferForm::IsKorekta() { return FForm && FForm->IsKorekta(); }
QString TDataTransferForm::GetUPOData() { return FForm ? FForm->UPOData() : QString(); }

void TDataTransferForm::SetUPOData(const QString& Value) {
  if (FForm) {
    FForm->SetUPOData(Value);
  } else if (!Value.isEmpty()) {
    // An empty text has nothing to store, so without a calculated form only a real value is
    // refused.
    throw EDataTransferException(QStringLiteral("Brak formularza do zapisu UPO."));
  }
}

int TDataTransferForm::ErrorCount() { return FForm ? FForm->ErrorCount() : 0; }

TIntf<IDataTransferError> TDataTransferForm::GetError(int i) {
  if (!FForm || i < 0 || i >= FForm->ErrorCount()) return nullptr;
  // In a detached form Zestaw is null, and the caller gets a message object with empty text.
  return MakeDataTransferError(Zestaw(), FForm->Errors()->GetError(i), false, false);
}

// --- changed boxes --------------------------------------------------------------------------------------

std::vector<std::uint16_t> TDataTransferForm::GetCalcNrPolList() {
  // The calculation comes first, so the boxes it changes are in the list handed over. Clearing the
  // list then makes the next call report only newer changes.
  RequestCalculation();
  std::vector<std::uint16_t> result;
  if (!FCalcSymbolList) return result;
  result = FCalcSymbolList->Numbers();
  FCalcSymbolList->Clear();
  return result;
}

void TDataTransferForm::RequestCalculation() {
  // The request climbs to the top form, whose set recalculates; a form attached to nothing does
  // nothing.
  if (FParentSet) {
    FParentSet->Calculate();
  } else if (FParentForm) {
    FParentForm->RequestCalculation();
  }
}

void TDataTransferForm::SetCalcEnabled(bool Value) {
  if (!Value) {
    // Switching off only forgets the changed boxes gathered so far. The set's own state is not
    // touched.
    if (FCalcSymbolList) FCalcSymbolList->Clear();
  } else if (FParentSet) {
    // Off and on again, so the set goes through its switching-on even if it was enabled already. A
    // child form has no direct set link and skips this.
    FParentSet->SetCalcEnabled(false);
    FParentSet->SetCalcEnabled(true);
  }
}

// --- whole form ------------------------------------------------------------------------------------------

void TDataTransferForm::ClearModifiedOf(TDataTransferItem* item) {
  item->ClearModified();
  for (TDataTransferItem* sub : item->FSubFields) {
    // The guard stops endless recursion for an item that lists itself.
    if (sub != item) ClearModifiedOf(sub);
  }
}

void TDataTransferForm::ClearModified() {
  for (TDataTransferItem* item : FItems) ClearModifiedOf(item);
}

int TDataTransferForm::RestoreValuesFromBuffer() {
  int count = 0;
  for (TDataTransferItem* item : FItems) {
    // Only modified items are written back and counted.
    if (!item->GetModified()) continue;
    item->RestoreValueFromBuffer();
    ++count;
  }
  return count;
}

int TDataTransferForm::SetCalcLockAllFields(bool ALock, bool OnlyModifiedValue, bool OnlyResultField) {
  int count = 0;
  for (TDataTransferItem* item : FItems) {
    // A box in a group is neither locked nor counted here, because its group is an item in its own
    // right.
    if (auto* box = dynamic_cast<TDataTransferBool*>(item); box && box->Group()) continue;
    if (OnlyResultField && !item->IsResultField()) continue;
    if (OnlyModifiedValue && !item->GetModified()) continue;
    item->SetCalcLock(ALock);
    ++count;
  }
  return count;
}

void TDataTransferForm::CollectValues(TDataTransferItem* item, TFormValues& out) {
  for (TDataTransferItem* sub : item->FSubFields) {
    // Subfields are put out before their owner, so SetFormValues, which goes in the same order,
    // writes the owner last.
    if (sub != item) CollectValues(sub, out);
  }
  TRFormValue v;
  v.analitics = item->Analytic();
  v.nrPola = item->nrPola();
  v.IsEmpty = item->GetIsEmpty();
  v.DataType = item->DataType();
  // Only the member that matches DataType is filled, so a reader has to look at DataType first.
  switch (v.DataType) {
    case dtt_Text:
      v.AsString = item->GetAsString();
      break;
    case dtt_Integer:
      v.AsInt = item->GetAsInt();
      break;
    case dtt_Float:
      v.AsFloat = item->GetAsFloat();
      break;
    case dtt_Currency:
      v.AsCurr = item->GetAsCurr();
      break;
    case dtt_DateTime:
      v.AsDate = item->GetAsDate();
      break;
    case dtt_Bits:
      v.AsBits = item->GetAsBits();
      break;
    case dtt_Bool:
      v.AsBool = item->GetAsBool();
      break;
  }
  out.push_back(std::move(v));
}

TFormValues TDataTransferForm::GetFormValues() {
  TFormValues values;
  values.reserve(FItems.size());
  for (TDataTransferItem* item : FItems) {
    // Sub-items are reached through their owner; taking them here as well would list them twice.
    if (!item->ParentItem()) CollectValues(item, values);
  }
  return values;
}

void TDataTransferForm::SetFormValues(const TFormValues& FormValues, bool OnlyNoEmpty, bool CalcLockByDifferent) {
  for (const TRFormValue& v : FormValues) {
    if (OnlyNoEmpty && v.IsEmpty) continue;
    // Values whose identifier this form does not know are passed over, so values from a form with
    // other boxes can be applied.
    TDataTransferItem* item = FindItemByAnalyticObj(v.analitics);
    if (!item) continue;
    bool different = false;
    if (v.IsEmpty) {
      // Compared before the write in each branch, as afterwards the old value is gone.
      different = !item->GetIsEmpty();
      item->SetIsEmpty(true);
    } else if (item->DataType() == v.DataType) {
      // Reached only when both types agree. A value of another type is neither written nor
      // converted, and it sets no lock.
      switch (v.DataType) {
        case dtt_Text:
          different = item->GetAsString() != v.AsString;
          item->SetAsString(v.AsString);
          break;
        case dtt_Integer:
          different = item->GetAsInt() != v.AsInt;
          item->SetAsInt(v.AsInt);
          break;
        case dtt_Float:
          different = item->GetAsFloat() != v.AsFloat;
          item->SetAsFloat(v.AsFloat);
          break;
        case dtt_Currency:
          different = item->GetAsCurr() != v.AsCurr;
          item->SetAsCurr(v.AsCurr);
          break;
        case dtt_DateTime:
          different = item->GetAsDate() != v.AsDate;
          item->SetAsDate(v.AsDate);
          break;
        case dtt_Bits:
          different = item->GetAsBits() != v.AsBits;
          item->SetAsBits(v.AsBits);
          break;
        case dtt_Bool:
          different = item->GetAsBool() != v.AsBool;
          item->SetAsBool(v.AsBool);
          break;
      }
    }
    // A box holding 100 that receives 100 is written but not locked; one that receives 120 is
    // locked.
    if (CalcLockByDifferent && different) item->SetCalcLock(true);
  }
}

// --- children ------------------------------------------------------------------------------------------------

void TDataTransferForm::AddChildForm(TDataTransferForm* AChild) {
  if (!AChild) return;
  FChildForms.push_back(AChild);
  // Needs a direct link to the set, so a child of a child form is not on the set's list.
  // Item-identifier searches still reach it through its parents.
  if (FParentSet) FParentSet->RegisterForm(AChild);
}

void TDataTransferForm::RemoveChildForm(TDataTransferForm* AChild) {
  if (!AChild) return;
  // The set detaches the child as well. Without a set, the check at the end of this method clears
  // the link.
  if (FParentSet) FParentSet->RemoveChildForm(AChild);
  auto it = std::find(FChildForms.begin(), FChildForms.end(), AChild);
  // A form that is not a child here has still been taken off the set's list by the call above.
  if (it == FChildForms.end()) return;
  FChildForms.erase(it);
  // A detached child must not reach back to this form.
  if (AChild->FParentForm == this) AChild->DetachParent();
}

void TDataTransferForm::SetChildForm(int i, TDataTransferForm* AForm) {
  if (i < 0 || i >= static_cast<int>(FChildForms.size())) throw EListError(i);
  // Swaps the pointer only: the old child keeps its parent link, and the new one is not registered
  // with the set. The caller has to see to both.
  FChildForms[static_cast<size_t>(i)] = AForm;
}

// Detaches the children, last one first, without freeing them. The form's own items and indexes
// stay as they are.
void TDataTransferForm::Clear() {
  while (!FChildForms.empty()) RemoveChildForm(FChildForms.back());
}
