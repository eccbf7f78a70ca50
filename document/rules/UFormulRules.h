#pragma once

// The per-field answers of the form documents: one rules object per
// document class, found by the class's constant facts. The documents pass
// every field question of the form view through it; a rules object that
// does not know a field gives the base answer of TPITFormul.
//
// Identifiers are compared ignoring letter case unless a rule says exact.

#include "document/UFormul.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

namespace dokumenty {

struct TFormulInfo;

class TFormulRules {
 public:
  virtual ~TFormulRules() = default;

  virtual void GetFieldsOrder(TPITFormul& F, QStringList& Value) const;
  virtual bool FilterChar(TPITFormul& F, const QString& Analytic) const;
  virtual TListType GetListType(TPITFormul& F, const QString& Analytic) const;
  virtual TStringArray GetAdresRefFields(TPITFormul& F, const QString& Analytic) const;
  virtual bool SubFieldsIsVisible(TPITFormul& F, const QString& Analytic) const;
  virtual bool FieldIsVisible(TPITFormul& F, const QString& Analytic) const;
  virtual TIMGRecord IMGHelp(TPITFormul& F, const QString& Analytic) const;
  virtual TFormulTooltipType GetTooltipType(TPITFormul& F, const QString& Analytic) const;
  virtual bool GetIsFieldEnabled(TPITFormul& F, const QString& Analytic) const;
  virtual bool VisibleBackgroundField(TPITFormul& F, const QString& Analytic) const;
  virtual TIntegerRecord GetFieldMaxLength(TPITFormul& F, const QString& Analytic) const;
  virtual TFormulTextAlign TextAlign(TPITFormul& F, const QString& Analytic, bool SubField) const;
  virtual QString FormatText(TPITFormul& F, const QString& Analytic, const QString& Value, bool SubField,
                             TFormatAction Action) const;

  // --- helpers of the rules ----------------------------------------------------------------
  static bool Same(const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) == 0; }
  // The logical field is true; a missing item is false.
  static bool Checked(TPITFormul& F, const QString& Analytic);
  static TDataTransfer_RodzajRozliczenia Kind(const TPITFormul& F);
  static bool SpouseKind(const TPITFormul& F);
  // The owner of an annex; nil for a top-level document.
  static TPITFormul* Owner(const TPITFormul& F);
  // The identifier prefix of a PIT-36 or PIT-37 with its closing point;
  // empty for other documents.
  static QString ScalePrefix(const TPITFormul* F);
  // The taxation choice Option ("OpodatkowIndywidualne", ...) of a PIT-36
  // or PIT-37 is ticked; false for other documents.
  static bool ScaleChoice(TPITFormul& Return, const QString& Option);
  // What the document brought from an imported file, and writing an amount
  // into an amount field (an empty amount writes nothing).
  static TCurrencyRecord ImportedAmount(TPITFormul& F, const QString& Analytic);
  static void SetAmount(TPITFormul& F, const TCurrencyRecord& Amount, const QString& Analytic);
};

// The rules of the table kind: sets of identifiers with their answers.
// Keys are kept in lower case, so a look-up ignores letter case.
class TTableRules : public TFormulRules {
 public:
  using TOrder = std::function<void(TPITFormul&, QStringList&)>;

  TTableRules& Filter(std::initializer_list<QString> Fields);
  TTableRules& Filter(const QStringList& Fields);
  TTableRules& List(TListType Type, std::initializer_list<QString> Fields);
  TTableRules& List(TListType Type, const QStringList& Fields);
  // A group of linked fields, answered in the order given.
  TTableRules& Group(const QStringList& Fields);
  TTableRules& Tooltip(TFormulTooltipType Type, const QStringList& Fields);
  TTableRules& Disabled(std::initializer_list<QString> Fields);
  // Blocks that are always added, in order.
  TTableRules& Blocks(std::initializer_list<const char*> Guids);
  TTableRules& Order(TOrder Order);

  void GetFieldsOrder(TPITFormul& F, QStringList& Value) const override;
  bool FilterChar(TPITFormul& F, const QString& Analytic) const override;
  TListType GetListType(TPITFormul& F, const QString& Analytic) const override;
  TStringArray GetAdresRefFields(TPITFormul& F, const QString& Analytic) const override;
  TFormulTooltipType GetTooltipType(TPITFormul& F, const QString& Analytic) const override;
  bool GetIsFieldEnabled(TPITFormul& F, const QString& Analytic) const override;

 private:
  QSet<QString> FFilter;
  QHash<QString, TListType> FLists;
  std::vector<QStringList> FGroups;
  QHash<QString, int> FGroupOf;
  QHash<QString, TFormulTooltipType> FTooltips;
  QSet<QString> FDisabled;
  QStringList FBlocks;
  TOrder FOrder;
};

// "Prefix1Suffix" .. "PrefixNSuffix".
QStringList IndexRange(const QString& Prefix, int First, int Last, const QString& Suffix);
// The four address fields Base + ".Kraj.Tekst", ".Wojewodztwo.Tekst",
// ".Powiat.Tekst", ".Gmina.Tekst".
QStringList AddressFields(const QString& Base);

// The integer a field of the document reads; Missing when the item is
// missing or its text is no number.
int FieldInteger(TPITFormul& F, const QString& Analytic, int Missing);

// The rules of the document class whose facts these are; the base answers
// for a class without rules of its own.
const TFormulRules& FormulRules(const TFormulInfo& Info);

// The families' tables, each adding its classes.
using TRulesRegistry = QHash<const TFormulInfo*, const TFormulRules*>;
void RegisterReturnRules(TRulesRegistry& R);
void RegisterFlatRateRules(TRulesRegistry& R);
void RegisterAnnexRules(TRulesRegistry& R);
void RegisterOrderRules(TRulesRegistry& R);

}  // namespace dokumenty
