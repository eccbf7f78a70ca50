/*
 * Turns the finished binding of one form into a reusable plan and applies that plan to later
 * forms. Record reads the bound form's items, indexes and parts together with the trace of each
 * call, and writes them down as positions, types and steps, with no pointer to the form or its
 * members. CanStart tells whether a form is empty enough to be filled this way, and Fits whether
 * the members found for it match the recorded ones. Replay then walks the steps in order, making
 * items directly instead of going through the binding calls, and leaves initial values, counts and
 * missing members to the caller's hooks. Replay checks neither the form nor the nodes itself, so
 * CanStart and Fits have to come first.
 */
#include "transfer/binding/TBindingPlan.h"

#include "engine/TPFEnum.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPoleFormularza.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferItem.h"

#include <QStringBuilder>

#include <unordered_map>

namespace {

bool IsCheckBoxCall(TBindingOpKind pOp) { return pOp == bo_Chk || pOp == bo_ChkUser; }

// The calls that hang a sub-box under their target (and may find the
// target itself as its own sub-box).
bool IsSubfieldCall(TBindingOpKind pOp) {
  switch (pOp) {
    case bo_Sub:
    case bo_SubNr:
    case bo_SubNrUser:
    case bo_Dup:
    case bo_Self:
    case bo_SelfUser:
      return true;
    default:
      return false;
  }
}

// Two nulls count as the same type and a null never matches a type. The objects are compared by
// value when the pointers differ, since one type may have more than one type_info object.
bool SameType(const std::type_info* a, const std::type_info* b) { return a == b || (a && b && *a == *b); }

// The dynamic class of the node, not its declared one; null for a member that was not found, so
// that absence can be compared like a type.
const std::type_info* TypeOf(const TFormNode* pNode) { return pNode ? &typeid(*pNode) : nullptr; }

// The data type an item of the kind answers.
TDataTransferType DataTypeOf(TItemKind pKind) {
  switch (pKind) {
    case TItemKind::Integer: return dtt_Integer;
    case TItemKind::Float: return dtt_Float;
    case TItemKind::Currency: return dtt_Currency;
    case TItemKind::Date: return dtt_DateTime;
    case TItemKind::Bits: return dtt_Bits;
    case TItemKind::Bool: return dtt_Bool;
    case TItemKind::Text:
    case TItemKind::None: break;
  }
  return dtt_Text;
}

// Record takes a choice field standing beside a check box for the box's group node only when its
// member name starts with this.
const QString kGroupNodePrefix = QStringLiteral("_grupa_");

}  // namespace

// True when the form holds no items, index entries, pending or registered IDs and no open part.
// Replay uses plan positions directly as indexes into the form's item list and shares whole key
// tables, so anything already there would shift or mix with them.
bool TBindingPlan::CanStart(const TDataTransferForm* pForm, const TTransferArray* pSlice) {
  const TDataTransferForm& f = *pForm;
  if (!f.FItems.empty() || f.FItemsSort.Shares() || f.FItemsSort.Count() != 0 ||
      f.FItemsSortByAnalytic.Count() != 0 || f.FCurrentFormPart) {
    return false;
  }
  if (!f.FItemIDPending.empty() || f.FItemsByNodeID.Count() != 0 || f.FItemsSortByItemID.Count() != 0 ||
      f.FOwnItemIDs.Count() != 0 || !f.FIndexedParents.empty()) {
    return false;
  }
  // The slice records a binding finds are those of the table's slice alone.
  if (!f.FTransferArray.empty()) return false;
  // Either the form already shares exactly this slice (or neither has one), or it has none at all
  // and Replay will hand it over.
  return f.FTransferShared.get() == pSlice || (pSlice && !f.FTransferShared && !f.FTransferArray_sort);
}

// Builds the plan from a form just bound call by call, or returns nullptr as soon as it meets
// something that Replay could not reproduce exactly. pTrace must hold one entry per call of the
// variant, in call order; pPartsBefore is the number of form parts that existed before the binding
// began.
std::shared_ptr<const TBindingPlan> TBindingPlan::Record(const TBindingVariant& pVariant,
                                                         const TDataTransferForm* pForm,
                                                         const std::vector<TBindingCallTrace>& pTrace,
                                                         int pPartsBefore) {
  const size_t calls = static_cast<size_t>(pVariant.CallCount);
  if (pTrace.size() != calls) return nullptr;
  const TDataTransferForm& f = *pForm;
  const std::vector<TDataTransferItem*>& items = f.FItems;
  const size_t n = items.size();
  auto plan = std::make_shared<TBindingPlan>();

  // Positions stand in for item pointers throughout the plan, because the items of a later form
  // are different objects in the same order.
  std::unordered_map<const TDataTransferItem*, int> pozycje;
  pozycje.reserve(n);
  for (size_t k = 0; k < n; ++k) {
    // An item listed twice (registered again) is not something to repeat.
    if (!pozycje.emplace(items[k], static_cast<int>(k)).second) return nullptr;
  }
  // The position of an item (-1 for none, -2 for one not in the list).
  auto pozycja = [&](const TDataTransferItem* pItem) -> int {
    if (!pItem) return -1;
    auto it = pozycje.find(pItem);
    return it == pozycje.end() ? -2 : it->second;
  };

  // The calls: what each looked for and found, and which items it made.
  plan->FCalls.resize(calls);
  plan->FGroupNames.resize(calls);
  std::vector<int> callOf(n, -1);
  int expected = 0;
  for (size_t c = 0; c < calls; ++c) {
    const TBindingCallTrace& t = pTrace[c];
    // The calls must cover the item list without gaps or overlaps: if one call took it from 0 to 2
    // items, the next has to start at 2.
    if (t.ItemsBefore != expected || t.ItemsAfter < t.ItemsBefore) return nullptr;
    for (int k = t.ItemsBefore; k < t.ItemsAfter; ++k) callOf[static_cast<size_t>(k)] = static_cast<int>(c);
    expected = t.ItemsAfter;
    TCall& pc = plan->FCalls[c];
    pc.LooksUp = t.LooksUp;
    // A member looked for and not found is stored as a null type, so Fits accepts only forms that
    // lack it as well.
    pc.Type = t.LooksUp ? TypeOf(t.Node) : nullptr;
    pc.CheckBox = IsCheckBoxCall(pVariant.Calls[c].Op) && t.Node;
    if (pc.CheckBox) pc.ParentType = TypeOf(t.Node->Parent());
  }
  // Items added after the last call belong to no call and could not be placed in a step.
  if (static_cast<size_t>(expected) != n) return nullptr;

  // The items as the binding left them.
  plan->FItems.resize(n);
  for (size_t k = 0; k < n; ++k) {
    const TDataTransferItem* it = items[k];
    TItem& p = plan->FItems[k];
    // State that the plan has no place for; an item carrying any of it cannot be remade.
    if (it->FForm != &f || it->FZestawInternal || !it->FNote.isEmpty() || !it->FFormattedValue.isEmpty() ||
        it->FDataTransferSumator) {
      return nullptr;
    }
    p.Symbol = it->FSymbol;
    p.UserSymbol = it->FUserSymbol;
    p.Analytic = it->FAnatytic;
    p.Aliases = it->FAliases;
    p.nrPola = it->FNrPola;
    // Kept as a flag, since the pointer would name the recorded form; Replay sets it to the form
    // being filled.
    p.Holder = it->FAnalyticHolder == &f;
    p.Parent = pozycja(it->FParent);
    // A parent must come earlier in the list, because Replay looks it up while making this item.
    // The lower bound also turns away -2, a parent outside the list. Groups and the sources of
    // duplicates are held to the same rule.
    if (p.Parent < -1 || p.Parent >= static_cast<int>(k)) return nullptr;
    if (const TDataTransferBool* box = const_cast<TDataTransferItem*>(it)->AsBool()) {
      p.Group = pozycja(box->Group());
      if (p.Group < -1 || p.Group >= static_cast<int>(k)) return nullptr;
    }
    if (it->FIsDuplikat) {
      p.DuplicateOf = pozycja(dynamic_cast<const TDataTransferItem*>(it->FSourceItem.get()));
      if (p.DuplicateOf < 0 || p.DuplicateOf >= static_cast<int>(k)) return nullptr;
    } else if (it->FSourceItem) {
      return nullptr;
    }
    TPoleFormularza* field = it->PF();
    const int c = callOf[k];
    const TBindingCallTrace& t = pTrace[static_cast<size_t>(c)];
    if (!field) {
      // A text item without a field (an item over a field always has one).
      if (const_cast<TDataTransferItem*>(it)->AsItemWithPF() || !dynamic_cast<const TDataTransferStringWithoutPF*>(it)) {
        return nullptr;
      }
      p.Source = TSource::None;
      continue;
    }
    p.Kind = ItemKindFor(field);
    // Replay creates the item from the kind alone, so the kind worked out from the field must lead
    // to the data type this item really answers.
    if (p.Kind == TItemKind::None || const_cast<TDataTransferItem*>(it)->DataType() != DataTypeOf(p.Kind)) return nullptr;
    const bool checkBox = plan->FCalls[static_cast<size_t>(c)].CheckBox;
    // Where a later form gets this item's field from: the member the call found, the parent of a
    // found check box, a group node beside that box, or else the field of an earlier item. Ref is
    // a call number in the first three cases and an item position in the last.
    if (t.Node && field == t.Node) {
      p.Source = TSource::Node;
      p.Ref = c;
    } else if (checkBox && field == t.Node->Parent()) {
      p.Source = TSource::ParentOfNode;
      p.Ref = c;
    } else if (checkBox && field->Parent() == t.Node->Parent() && dynamic_cast<TPFEnum*>(field) &&
               field->MemberName().startsWith(kGroupNodePrefix)) {
      p.Source = TSource::GroupNode;
      p.Ref = c;
      plan->FGroupNames[static_cast<size_t>(c)] = field->MemberName();
    } else {
      // The first earlier item over the same field will do, as only its field is taken. An item
      // whose field is found in none of these ways ends the recording.
      for (size_t j = 0; j < k; ++j) {
        if (items[j]->PF() == field) {
          p.Source = TSource::FieldOfItem;
          p.Ref = static_cast<int>(j);
          break;
        }
      }
      if (p.Source != TSource::FieldOfItem) return nullptr;
    }
  }

  // The steps, in the order the binding took them.
  std::unordered_map<const TDataTransferBits*, int> bitsTaken;  // loose groups: entries taken so far
  for (size_t c = 0; c < calls; ++c) {
    const TBindingCall& d = pVariant.Calls[c];
    const TBindingCallTrace& t = pTrace[c];
    const int call = static_cast<int>(c);
    if (t.Missing) plan->FSteps.push_back({TStepKind::Missing, call, -1, -1});
    const int b = t.ItemsBefore;
    const int e = t.ItemsAfter;
    if (IsCheckBoxCall(d.Op) && e > b) {
      TDataTransferItem* last = items[static_cast<size_t>(e - 1)];
      TDataTransferBool* box = last->AsBool();
      TDataTransferBits* group = box ? box->Group() : nullptr;
      // With items 4 and 5 made by one call, 4 must be the choice and 5 its check box; the steps
      // become Make 4, Bit, Make 5.
      if (e - b == 2) {
        // The choice item made with the group's first check box.
        if (!group || items[static_cast<size_t>(b)] != group) return nullptr;
        plan->FSteps.push_back({TStepKind::Make, call, b, -1});
      } else if (e - b != 1) {
        return nullptr;
      }
      if (group) {
        auto* node = static_cast<TPFLogiczne*>(box->PF());
        TBit bit;
        auto entry = [&](size_t i) {
          bit.Symbol = group->FBitSymbols.value(static_cast<qsizetype>(i));
          bit.UserSymbol = group->FUserSymbols.value(static_cast<qsizetype>(i));
          bit.Analytic = group->FAnalytics.value(static_cast<qsizetype>(i));
        };
        if (group->HasOptions()) {
          // The entry of its option (none when it is not one: ignored again).
          for (size_t i = 0; i < group->FBits.size(); ++i) {
            if (group->FBits[i] != node) continue;
            entry(i);
            bit.Option = static_cast<int>(i);
            break;
          }
        } else {
          // Without options the entries are matched by order: the first box recorded for the group
          // must be entry 0, the next entry 1, and so on. With three entries, the first step also
          // carries Reserve 3 so that Replay makes room for them once.
          const size_t i = static_cast<size_t>(bitsTaken[group]++);
          if (i >= group->FBits.size() || group->FBits[i] != node) return nullptr;
          entry(i);
          if (i == 0) bit.Reserve = static_cast<int>(group->FBits.size());
        }
        const int groupPos = pozycja(group);
        // The Bit step passes on the member its call found, so the box must stand over that very
        // member.
        if (groupPos < 0 || box->PF() != t.Node) return nullptr;
        plan->FSteps.push_back({TStepKind::Bit, call, groupPos, static_cast<int>(plan->FBits.size())});
        plan->FBits.push_back(std::move(bit));
      }
      plan->FSteps.push_back({TStepKind::Make, call, e - 1, -1});
    } else {
      for (int k = b; k < e; ++k) plan->FSteps.push_back({TStepKind::Make, call, k, -1});
      // The call added nothing and gave back its own target, which means the target was entered
      // among its own sub-boxes.
      if (e == b && IsSubfieldCall(d.Op) && t.Result && d.Target >= 0 &&
          t.Result == pTrace[static_cast<size_t>(d.Target)].Result) {
        // The owner listed in its own sub-boxes.
        const int owner = pozycja(t.Result);
        if (owner < 0) return nullptr;
        plan->FSteps.push_back({TStepKind::SelfSub, call, owner, -1});
      }
    }
    // The target is -1 when the call it refers to gave no item; Replay then passes nullptr to the
    // hook. An item outside the list (-2) ends the recording.
    if (d.Op == bo_Init && d.Target >= 0) {
      const int target = pozycja(pTrace[static_cast<size_t>(d.Target)].Result);
      if (target < -1) return nullptr;
      plan->FSteps.push_back({TStepKind::Init, call, target, -1});
    }
    if (d.Op == bo_Count) plan->FSteps.push_back({TStepKind::Count, call, -1, -1});
  }
  // Loose groups took every entry they hold.
  for (const auto& [group, taken] : bitsTaken) {
    if (static_cast<size_t>(taken) != group->FBits.size()) return nullptr;
  }

  // The sub-box lists the steps give are those the binding left.
  {
    // Rehearses the pushes Replay will make and compares them with the real lists, order included.
    // For example, Make 3 with parent 1 followed by SelfSub 1 must match a list of items 3 and 1
    // under item 1.
    std::vector<std::vector<int>> subs(n);
    for (const TStep& s : plan->FSteps) {
      if (s.Kind == TStepKind::Make && plan->FItems[static_cast<size_t>(s.Item)].Parent >= 0) {
        subs[static_cast<size_t>(plan->FItems[static_cast<size_t>(s.Item)].Parent)].push_back(s.Item);
      } else if (s.Kind == TStepKind::SelfSub) {
        subs[static_cast<size_t>(s.Item)].push_back(s.Item);
      }
    }
    for (size_t k = 0; k < n; ++k) {
      const std::vector<TDataTransferItem*>& own = items[k]->FSubFields;
      if (own.size() != subs[k].size()) return nullptr;
      for (size_t i = 0; i < own.size(); ++i) {
        if (pozycja(own[i]) != subs[k][i]) return nullptr;
      }
    }
  }

  // The parts the binding opened.
  if (pPartsBefore < 0 || static_cast<size_t>(pPartsBefore) > f.FFormParts.size()) return nullptr;
  // Parts opened earlier are not the binding's own and stay out of the plan. The open part is
  // counted from pPartsBefore: with 1 part before and the open one at index 3, it is stored as 2.
  for (size_t i = static_cast<size_t>(pPartsBefore); i < f.FFormParts.size(); ++i) {
    const TFormPartRec* part = f.FFormParts[i].get();
    if (part == f.FCurrentFormPart) plan->FOpenPart = static_cast<int>(i) - pPartsBefore;
    plan->FParts.push_back({part->FCaptionShort, part->FCaptionLong, part->FAnalytics});
  }
  // The open part is not among those the binding added, so the plan could not name it.
  if (f.FCurrentFormPart && plan->FOpenPart < 0) return nullptr;

  // The keys of the two indexes.
  auto keys = std::make_shared<TSharedItemKeys>();
  keys->Symbols.Reserve(f.FItemsSort.Count());
  keys->Analytics.Reserve(f.FItemsSortByAnalytic.Count());
  bool ok = true;
  f.FItemsSort.ForEach([&](const QString& key, TDataTransferItem* item) {
    const int p = pozycja(item);
    if (p < 0 || !keys->Symbols.AddIfAbsent(key, p)) ok = false;
  });
  f.FItemsSortByAnalytic.ForEach([&](const QString& key, TDataTransferItem* item) {
    const int p = pozycja(item);
    if (p < 0 || !keys->Analytics.AddIfAbsent(key, p)) ok = false;
  });
  if (!ok) return nullptr;
  plan->FKeys = std::move(keys);

  // Which members are the same one: the members looked for, then the check
  // boxes' parents.
  std::unordered_map<const TFormNode*, int> first;
  // Each entry holds the index of the first entry with the same node, or -1 for none: looking up
  // A, B, A and a missing member gives 0, 1, 0, -1.
  auto same = [&](const TFormNode* pNode) {
    if (!pNode) {
      plan->FFirstSame.push_back(-1);
      return;
    }
    plan->FFirstSame.push_back(first.try_emplace(pNode, static_cast<int>(plan->FFirstSame.size())).first->second);
  };
  for (size_t c = 0; c < calls; ++c) {
    if (pTrace[c].LooksUp) same(pTrace[c].Node);
  }
  for (size_t c = 0; c < calls; ++c) {
    if (plan->FCalls[c].CheckBox) same(pTrace[c].Node->Parent());
  }
  return plan;
}

// pNodes holds one node per call, null where none was found. Classes are compared in any case;
// with pByPath, it is also checked that members which coincided in the recorded form coincide
// here, and that distinct ones stay distinct.
bool TBindingPlan::Fits(const std::vector<TFormNode*>& pNodes, bool pByPath) const {
  if (pNodes.size() != FCalls.size()) return false;
  for (size_t c = 0; c < FCalls.size(); ++c) {
    const TCall& pc = FCalls[c];
    if (!pc.LooksUp) continue;
    const TFormNode* node = pNodes[c];
    if (!SameType(TypeOf(node), pc.Type)) return false;
    // The node is not null here: a call is marked CheckBox only if its member was found, and the
    // type check above has already turned away a missing one.
    if (pc.CheckBox && !SameType(TypeOf(node->Parent()), pc.ParentType)) return false;
  }
  if (!pByPath) return true;
  // Members found by their paths: the same member where the recorded form
  // had the same (found by the recorded positions they are so anyway).
  std::unordered_map<const TFormNode*, int> first;
  // Runs along FFirstSame, so the two loops below must visit nodes in the order Record wrote them:
  // first the members looked for, then the check boxes' parents.
  size_t e = 0;
  auto same = [&](const TFormNode* pNode) {
    const int want = FFirstSame[e];
    const int got = pNode ? first.try_emplace(pNode, static_cast<int>(e)).first->second : -1;
    ++e;
    return want == got;
  };
  for (size_t c = 0; c < FCalls.size(); ++c) {
    if (FCalls[c].LooksUp && !same(pNodes[c])) return false;
  }
  for (size_t c = 0; c < FCalls.size(); ++c) {
    if (FCalls[c].CheckBox && !same(pNodes[c]->Parent())) return false;
  }
  return e == FFirstSame.size();
}

// Fills a form that CanStart accepted from nodes that Fits accepted; the casts below rely on the
// classes checked there. Items are made in recorded order, so each position a step refers to is
// already filled when it is needed.
void TBindingPlan::Replay(TDataTransferForm* pForm, const std::vector<TFormNode*>& pNodes,
                          const std::shared_ptr<const TTransferArray>& pSlice, THooks& pHooks) const {
  TDataTransferForm& f = *pForm;
  if (pSlice && !f.FTransferShared) f.FTransferShared = pSlice;
  const int n = static_cast<int>(FItems.size());
  f.FItems.reserve(f.FItems.size() + FItems.size());
  f.FItemsByNodeID.Reserve(n);
  f.FItemIDPending.reserve(FItems.size());
  // The form keeps its own share of the key tables, because the two indexes below only point into
  // them; they outlive the plan if it is dropped.
  f.FPlanKeys = FKeys;
  f.FItemsSort.Share(&FKeys->Symbols);
  f.FItemsSortByAnalytic.Share(&FKeys->Analytics);
  for (const TStep& s : FSteps) {
    switch (s.Kind) {
      case TStepKind::Make: {
        const TItem& p = FItems[static_cast<size_t>(s.Item)];
        TPoleFormularza* field = nullptr;
        switch (p.Source) {
          case TSource::Node:
            field = static_cast<TPoleFormularza*>(pNodes[static_cast<size_t>(p.Ref)]);
            break;
          case TSource::ParentOfNode:
            field = static_cast<TPFEnum*>(pNodes[static_cast<size_t>(p.Ref)]->Parent());
            break;
          case TSource::GroupNode:
            // Asks this form for the node by its recorded name, under the parent of its own check
            // box.
            field = f.GroupNodeNamed(pNodes[static_cast<size_t>(p.Ref)]->Parent(),
                                     FGroupNames[static_cast<size_t>(p.Ref)]);
            break;
          case TSource::FieldOfItem:
            field = f.FItems[static_cast<size_t>(p.Ref)]->PF();
            break;
          case TSource::None:
            break;
        }
        TDataTransferItemWithPF* withField = nullptr;
        TDataTransferItem* item = nullptr;
        if (p.Source == TSource::None) {
          item = CreateItemWithoutField(dtt_Text);
        } else {
          withField = CreateItemOfKind(p.Kind, field);
          item = withField;
        }
        item->FSymbol = p.Symbol;
        item->FUserSymbol = p.UserSymbol;
        item->FNrPola = p.nrPola;
        item->FAnatytic = p.Analytic;
        item->FAliases = p.Aliases;
        item->FForm = &f;
        item->FAnalyticHolder = p.Holder ? &f : nullptr;
        if (p.Parent >= 0) item->FParent = f.FItems[static_cast<size_t>(p.Parent)];
        if (p.DuplicateOf >= 0) {
          item->FIsDuplikat = true;
          item->FSourceItem = TIntf<IDataTransferItem>(f.FItems[static_cast<size_t>(p.DuplicateOf)]);
        }
        // The form holds one reference from here on, as a registration does.
        f.FItems.push_back(item);
        item->_AddRef();
        // This push order is the one Record compared with the original sub-box lists.
        if (item->FParent) item->FParent->FSubFields.push_back(item);
        if (p.Group >= 0) {
          if (TDataTransferBool* box = item->AsBool()) box->SetGroup(f.FItems[static_cast<size_t>(p.Group)]->AsBits());
        }
        // Items without a field have nothing to register. Duplicates are flagged as such, and an
        // item over a group node passes an ID derived from that node.
        if (withField) {
          f.RegisterItemIDs(withField, field, p.DuplicateOf >= 0,
                            p.Source == TSource::GroupNode ? TDataTransferForm::GroupItemID(field) : QString());
        }
        break;
      }
      case TStepKind::Bit: {
        const TBit& b = FBits[static_cast<size_t>(s.Bit)];
        if (TDataTransferBits* group = f.FItems[static_cast<size_t>(s.Item)]->AsBits()) {
          // Set only on the first entry of a group without options, so the room is made before any
          // of its entries goes in.
          if (b.Reserve) group->ReserveBits(b.Reserve);
          group->RegisterBit(b.Option, b.Symbol, b.UserSymbol, static_cast<TPFLogiczne*>(pNodes[static_cast<size_t>(s.Call)]),
                             b.Analytic);
        }
        break;
      }
      case TStepKind::SelfSub: {
        TDataTransferItem* owner = f.FItems[static_cast<size_t>(s.Item)];
        owner->FSubFields.push_back(owner);
        break;
      }
      case TStepKind::Init:
        // The hook runs at the step's recorded place, when the items of later calls do not exist
        // yet.
        pHooks.Init(s.Call, s.Item >= 0 ? f.FItems[static_cast<size_t>(s.Item)] : nullptr);
        break;
      case TStepKind::Count:
        pHooks.Count(s.Call);
        break;
      case TStepKind::Missing:
        pHooks.Missing(s.Call);
        break;
    }
  }
  // Taken before the new parts are added, so that the relative index of the open part lands on
  // this form's own part even if it already had some.
  const size_t before = f.FFormParts.size();
  for (const TPart& part : FParts) {
    f.FFormParts.emplace_back(new TFormPartRec(part.CaptionShort, part.CaptionLong, part.Analytics));
  }
  if (FOpenPart >= 0) f.FCurrentFormPart = f.FFormParts[before + static_cast<size_t>(FOpenPart)].get();
}
