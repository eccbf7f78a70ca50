#pragma once

// The bindings as data: the calls each form's binding makes, in order,
// generated at build time from the binding tables (transfer/binding/tables)
// by tools/bindgen, and the analytic table derived from them. Read-only;
// the same for every set and thread.

#include <cstdint>

enum TBindingOpKind : std::uint8_t {
  bo_Num,          // Add(nrPola, field, id)
  bo_NumUser,      // Add(nrPola, user, field, id)
  bo_Chk,          // Add(symbol, check box, id)
  bo_ChkUser,      // Add(symbol, user, check box, id)
  bo_Enum,         // Add(symbol, choice, id)
  bo_EnumUser,     // Add(symbol, user, choice, id)
  bo_Nopf,         // Add(symbol or nrPola, data type, id)
  bo_Sub,          // owner.AddSubfield(symbol, field, id)
  bo_SubNr,        // owner.AddSubfield(nrPola, field, id)
  bo_SubNrUser,    // owner.AddSubfield(nrPola, user, field, id)
  bo_Dup,          // owner.AddSubfield(symbol, earlier item, id)
  bo_Self,         // item.AddSubfield(its nrPola, its field, its id)
  bo_SelfUser,     // the same with a user symbol
  bo_Alias,        // form.AA(symbol, item)
  bo_AliasChoice,  // form.AA(symbol, the choice item found by nrPola)
  bo_Init,         // the item starts true (InitValue, then the conditions)
  bo_Exclude,      // item.SetExcludeValue(true)
  bo_Count,        // form.AddSectionCountInfo(nrPola, the pattern in AnalyticID)
  bo_PartBegin,    // form.FormPartBegin(short caption in Symbol, long in UserSymbol)
  bo_PartEnd,      // form.FormPartEnd()
};

// Conditions of an initial value, tested after InitValue in this order.
enum TBindingInitCondition : std::uint8_t {
  bic_Joint = 1,          // the set's settlement is spouses jointly
  bic_MainNotPIT28 = 2,   // the annex's main form is not a PIT-28
  bic_PIT36Main = 4,      // the annex's main form is a PIT-36
};

struct TBindingCall {
  TBindingOpKind Op;
  std::uint8_t Conditions;
  std::uint16_t nrPola;
  int Target;      // the call whose item is the owner / the target; -1
  int Source;      // bo_Dup: the call whose item is listed again; -1
  int Line;        // the row's line in its table file
  const char* Symbol;
  const char* UserSymbol;
  const char* Path;        // member path from the form; "@1"/"@2": a pair's column
  const char* TypeWord;
  const char* AnalyticID;
};

struct TBindingVariant {
  const char* Name;
  const char* Prefix;
  const char* When;  // member path of the check box that selects it; "": otherwise
  const TBindingCall* Calls;
  int CallCount;
};

struct TAnalyticRecordData {
  std::uint16_t nrPola;
  const char* Symbol;
  const char* UserSymbol;
  const char* AnalyticID;
};

struct TBindingFormData {
  const char* CalcClass;
  const char* TransferClass;
  const char* File;
  int SliceStart;  // first record in kAnalyticTable; -1: the form hands over no slice
  int SliceSize;
  const TBindingVariant* Variants;
  int VariantCount;
};

extern const TAnalyticRecordData kAnalyticTable[];
extern const int kAnalyticTableSize;
extern const TBindingFormData kBindingForms[];
extern const int kBindingFormCount;
