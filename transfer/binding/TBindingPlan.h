#pragma once

// The plan of one variant of a binding table: everything binding a form with
// it makes that does not depend on the particular form, recorded from the
// first form bound call by call and then only read (by any thread). Every
// later form of the variant is bound by replaying it: its items are made
// over its own nodes in the same order with the symbols, labels, analytic
// identifiers, owners, groups and aliases the recorded form ended with, and
// its symbol and analytic indexes are the plan's keys (key -> item position,
// one table for all those forms) with the form's own entries for whatever
// is added later. What does depend on the form is done for each form as
// the binding does it: the item-identifier keys (node numbers), the group
// nodes of loose check boxes in its calculation tree, the check boxes'
// registration with their groups, the initial values and section counts.

#include "transfer/TDataTransferItem.h"
#include "transfer/binding/TBindingData.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

class TDataTransferForm;
class TFormNode;
class TTransferArray;
struct TSharedItemKeys;

// What the binder saw of one call while binding a form call by call.
struct TBindingCallTrace {
  bool LooksUp = false;               // the call looked for its member
  TFormNode* Node = nullptr;          // what it found there
  bool Missing = false;               // it reported the member missing
  TDataTransferItem* Result = nullptr;  // the item it answered (the owner of later calls)
  int ItemsBefore = 0;                // the form's item count before the call
  int ItemsAfter = 0;                 // and after it
};

class TBindingPlan {
 public:
  // What the replay leaves to the binder, call by call.
  class THooks {
   public:
    virtual ~THooks() = default;
    // An initial-value row over the target item of its call.
    virtual void Init(int pCall, TDataTransferItem* pTarget) = 0;
    // A section-count row.
    virtual void Count(int pCall) = 0;
    // A row whose member the form lacks (the recorded form lacked it too).
    virtual void Missing(int pCall) = 0;
  };

  // Whether pForm can be bound by a plan or record one: nothing bound in it
  // yet (no item, key, open part or slice record of its own) and no slice
  // but pSlice's (nullptr: the table hands over none).
  static bool CanStart(const TDataTransferForm* pForm, const TTransferArray* pSlice);

  // The plan of a binding just finished call by call over pForm (which
  // CanStart allowed before its first call and nothing raised in), or
  // nullptr when the binding is not one a plan can repeat. pPartsBefore is
  // the form's part count before the binding.
  static std::shared_ptr<const TBindingPlan> Record(const TBindingVariant& pVariant, const TDataTransferForm* pForm,
                                                    const std::vector<TBindingCallTrace>& pTrace, int pPartsBefore);

  int CallCount() const { return static_cast<int>(FCalls.size()); }
  // Whether call pCall looks for its member.
  bool LooksUp(int pCall) const { return FCalls[static_cast<size_t>(pCall)].LooksUp; }
  int ItemCount() const { return static_cast<int>(FItems.size()); }

  // Whether the members found for a form (pNodes, one per call; those of
  // calls that look for none are not read) are what the recorded form had:
  // of the same classes, with check boxes under parents of the same
  // classes, and, when some were found by their member path
  // (pByPath), the same members where the recorded form had the same.
  bool Fits(const std::vector<TFormNode*>& pNodes, bool pByPath) const;

  // Binds pForm (CanStart, Fits) by the plan: pSlice is the table's slice
  // (nullptr: none).
  void Replay(TDataTransferForm* pForm, const std::vector<TFormNode*>& pNodes,
              const std::shared_ptr<const TTransferArray>& pSlice, THooks& pHooks) const;

 private:
  // Where an item's field comes from.
  enum class TSource : std::uint8_t {
    Node,         // the member of call Ref
    ParentOfNode, // the choice the check box of call Ref is an option of
    GroupNode,    // the group node made (or found) for the loose check boxes of call Ref
    FieldOfItem,  // the field of the earlier item Ref (a box listing itself, a duplicate)
    None,         // no field: a text item
  };
  struct TItem {
    QString Symbol;
    QString UserSymbol;
    QString Analytic;
    QStringList Aliases;
    std::uint16_t nrPola = 0;
    TItemKind Kind = TItemKind::None;
    TSource Source = TSource::None;
    bool Holder = false;  // the analytic index holds it under its own identifier
    int Ref = -1;
    int Parent = -1;       // the owner item (a sub-box)
    int Group = -1;        // the group item of a check box
    int DuplicateOf = -1;  // the item a duplicate lists again
  };
  enum class TStepKind : std::uint8_t { Make, Bit, SelfSub, Init, Count, Missing };
  struct TStep {
    TStepKind Kind;
    int Call;
    int Item;  // Make, SelfSub: the item; Bit: the group item; Init: the target (-1: none)
    int Bit;   // Bit: the entry of FBits
  };
  // A check box's registration with its group.
  struct TBit {
    QString Symbol;
    QString UserSymbol;
    QString Analytic;
    int Option = -1;  // a choice's check box: its option
    int Reserve = 0;  // the first of a group of loose check boxes: the group's bit count
  };
  struct TCall {
    bool LooksUp = false;
    bool CheckBox = false;  // a check box's call that found its member
    const std::type_info* Type = nullptr;        // the member's class (nullptr: none found)
    const std::type_info* ParentType = nullptr;  // check boxes: the member's parent's class
  };
  struct TPart {
    QString CaptionShort;
    QString CaptionLong;
    QStringList Analytics;
  };

  std::vector<TCall> FCalls;
  // Over the members looked for (in call order) and then the check boxes'
  // parents: the first entry with the same node.
  std::vector<int> FFirstSame;
  std::vector<TItem> FItems;
  std::vector<TStep> FSteps;
  std::vector<TBit> FBits;
  std::vector<QString> FGroupNames;  // per call: the group node's member name (loose check boxes)
  std::vector<TPart> FParts;
  int FOpenPart = -1;  // the part left open at the end (of FParts)
  std::shared_ptr<const TSharedItemKeys> FKeys;
};
