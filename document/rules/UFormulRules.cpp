/*
 * Answers each field question in up to three layers: a table look-up, the plain TFormulRules
 * answer, and last the TPITFormul method of the document itself. FormulRules chooses the rules
 * object by the address of the class facts and fills its registry on the first call by running the
 * four family registrations. Tables are filled through chained calls while they are built and are
 * const once registered. They keep no state of a document: it comes in as an argument, and
 * conditions such as a ticked box are read from its form when the question is asked.
 */
#include "document/rules/UFormulRules.h"

#include "document/ItemValueText.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "platform/TextFormat.h"

namespace dokumenty {

// --- base answers ------------------------------------------------------------------------------

void TFormulRules::GetFieldsOrder(TPITFormul&, QStringList&) const {}
// The qualified call F.TPITFormul::FilterChar switches off virtual dispatch. The documents send
// their field questions to the rules, so a plain virtual call could come straight back here and
// recurse without end. The other base answers below follow the same pattern.
bool TFormulRules::FilterChar(TPITFormul& F, const QString& A) const { return F.TPITFormul::FilterChar(A); }
TListType TFormulRules::GetListType(TPITFormul& F, const QString& A) const { return F.TPITFormul::GetListType(A); }
TStringArray TFormulRules::GetAdresRefFields(TPITFormul& F, const QString& A) const {
  return F.TPITFormul::GetAdresRefFields(A);
}
bool TFormulRules::SubFieldsIsVisible(TPITFormul& F, const QString& A) const {
  return F.TPITFormul::SubFieldsIsVisible(A);
}
bool TFormulRules::FieldIsVisible(TPITFormul& F, const QString& A) const { return F.TPITFormul::FieldIsVisible(A); }
TIMGRecord TFormulRules::IMGHelp(TPITFormul& F, const QString& A) const { return F.TPITFormul::IMGHelp(A); }
TFormulTooltipType TFormulRules::GetTooltipType(TPITFormul& F, const QString& A) const {
  return F.TPITFormul::GetTooltipType(A);
}
bool TFormulRules::GetIsFieldEnabled(TPITFormul& F, const QString& A) const {
  return F.TPITFormul::GetIsFieldEnabled(A);
}
bool TFormulRules::VisibleBackgroundField(TPITFormul& F, const QString& A) const {
  return F.TPITFormul::VisibleBackgroundField(A);
}
TIntegerRecord TFormulRules::GetFieldMaxLength(TPITFormul& F, const QString& A) const {
  return F.TPITFormul::GetFieldMaxLength(A);
}
TFormulTextAlign TFormulRules::TextAlign(TPITFormul& F, const QString& A, bool SubField) const {
  return F.TPITFormul::TextAlign(A, SubField);
}
QString TFormulRules::FormatText(TPITFormul& F, const QString& A, const QString& Value, bool SubField,
                                 TFormatAction Action) const {
  return F.TPITFormul::FormatText(A, Value, SubField, Action);
}

bool TFormulRules::Checked(TPITFormul& F, const QString& Analytic) {
  return IsFieldChecked(F.DataTransferForm().get(), Analytic);
}

// The settlement pointer is used directly, so the document must already belong to a settlement.
TDataTransfer_RodzajRozliczenia TFormulRules::Kind(const TPITFormul& F) { return F.Rozliczenie()->RodzajRozliczenia(); }

// True for the joint and the separate settlement alike. A rule meant for the joint one alone has
// to compare Kind with rrMalzonkowRazem.
bool TFormulRules::SpouseKind(const TPITFormul& F) {
  const auto k = Kind(F);
  return k == rrMalzonkowRazem || k == rrMalzonkowOsobno;
}

TPITFormul* TFormulRules::Owner(const TPITFormul& F) {
  auto* zal = dynamic_cast<const TPITFormulZal*>(&F);
  return zal ? zal->OwnerFormul() : nullptr;
}

// A null F is allowed: dynamic_cast of a null pointer gives null, so both tests fail and the
// prefix is empty.
QString TFormulRules::ScalePrefix(const TPITFormul* F) {
  if (dynamic_cast<const TPIT37*>(F)) return QStringLiteral("PIT37.PIT36PIT37.");
  if (dynamic_cast<const TPIT36*>(F)) return QStringLiteral("PIT36.PIT36PIT37.");
  return {};
}

// For a PIT-37 and "OpodatkowIndywidualne" the field read is
// "PIT37.PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne.Logiczny". An empty prefix
// ends the test before any field is read.
bool TFormulRules::ScaleChoice(TPITFormul& Return, const QString& Option) {
  const QString p = ScalePrefix(&Return);
  return !p.isEmpty() && Checked(Return, p + u"PIT36PIT37_SposOpodatkowania." + Option + u".Logiczny");
}

TCurrencyRecord TFormulRules::ImportedAmount(TPITFormul& F, const QString& Analytic) {
  return F.GetImportedAmount(Analytic);
}

void TFormulRules::SetAmount(TPITFormul& F, const TCurrencyRecord& Amount, const QString& Analytic) {
  F.SetAmountByAnalytic(Amount, Analytic);
}

// An unbound document, a missing item and text that does not convert all end in Missing, so the
// caller should pass a number the field cannot hold if it must tell them apart from a real value.
int FieldInteger(TPITFormul& F, const QString& Analytic, int Missing) {
  if (!F.DataTransferForm()) return Missing;
  TIntf<IDataTransferItem> item = F.DataTransferForm()->FindItemByAnalytic(Analytic);
  if (!item) return Missing;
  int n = 0;
  return TryStrToInt(GetItemValueText(item.get()).trimmed(), n) ? n : Missing;
}

// --- tables ------------------------------------------------------------------------------------------

TTableRules& TTableRules::Filter(std::initializer_list<QString> Fields) {
  // Keys go in lower case and the look-ups lower the question the same way; both sides have to
  // change together or no field would match.
  for (const QString& f : Fields) FFilter.insert(f.toLower());
  return *this;
}

TTableRules& TTableRules::Filter(const QStringList& Fields) {
  for (const QString& f : Fields) FFilter.insert(f.toLower());
  return *this;
}

TTableRules& TTableRules::List(TListType Type, std::initializer_list<QString> Fields) {
  // Inserting an existing key replaces its value, so a field named in two List calls keeps the
  // later type.
  for (const QString& f : Fields) FLists.insert(f.toLower(), Type);
  return *this;
}

TTableRules& TTableRules::List(TListType Type, const QStringList& Fields) {
  for (const QString& f : Fields) FLists.insert(f.toLower(), Type);
  return *this;
}

TTableRules& TTableRules::Group(const QStringList& Fields) {
  FGroups.push_back(Fields);
  // The group was pushed just before, so its index is the new size less one: 0 for the first
  // group, 1 for the second. A field in two groups answers with the later one. FGroups keeps the
  // original letter case because its names are handed out as answers.
  for (const QString& f : Fields) FGroupOf.insert(f.toLower(), int(FGroups.size()) - 1);
  return *this;
}

TTableRules& TTableRules::Tooltip(TFormulTooltipType Type, const QStringList& Fields) {
  for (const QString& f : Fields) FTooltips.insert(f.toLower(), Type);
  return *this;
}

TTableRules& TTableRules::Disabled(std::initializer_list<QString> Fields) {
  for (const QString& f : Fields) FDisabled.insert(f.toLower());
  return *this;
}

TTableRules& TTableRules::Blocks(std::initializer_list<const char*> Guids) {
  for (const char* g : Guids) FBlocks.append(QString::fromLatin1(g));
  return *this;
}

TTableRules& TTableRules::Order(TOrder Order) {
  FOrder = std::move(Order);
  return *this;
}

// Fixed blocks come first, then whatever the function adds. Value is appended to, not cleared. An
// empty std::function would throw when called, hence the test.
void TTableRules::GetFieldsOrder(TPITFormul& F, QStringList& Value) const {
  Value.append(FBlocks);
  if (FOrder) FOrder(F, Value);
}

bool TTableRules::FilterChar(TPITFormul& F, const QString& A) const {
  // The table can only add to the base answer: a field it does not list may still be filtered by
  // the base.
  return FFilter.contains(A.toLower()) || TFormulRules::FilterChar(F, A);
}

TListType TTableRules::GetListType(TPITFormul& F, const QString& A) const {
  auto it = FLists.constFind(A.toLower());
  return it != FLists.constEnd() ? *it : TFormulRules::GetListType(F, A);
}

// The base's fields come first and the group follows, including the field asked about. Duplicates
// between the two are not removed.
TStringArray TTableRules::GetAdresRefFields(TPITFormul& F, const QString& A) const {
  TStringArray r = TFormulRules::GetAdresRefFields(F, A);
  auto it = FGroupOf.constFind(A.toLower());
  if (it != FGroupOf.constEnd()) {
    for (const QString& f : FGroups[size_t(*it)]) r.append(f);
  }
  return r;
}

TFormulTooltipType TTableRules::GetTooltipType(TPITFormul& F, const QString& A) const {
  auto it = FTooltips.constFind(A.toLower());
  return it != FTooltips.constEnd() ? *it : TFormulRules::GetTooltipType(F, A);
}

bool TTableRules::GetIsFieldEnabled(TPITFormul& F, const QString& A) const {
  // A listed field is disabled whatever the base says, while an unlisted one is enabled only if
  // the base agrees.
  return !FDisabled.contains(A.toLower()) && TFormulRules::GetIsFieldEnabled(F, A);
}

// Both ends are included; First above Last gives an empty list.
QStringList IndexRange(const QString& Prefix, int First, int Last, const QString& Suffix) {
  QStringList r;
  for (int i = First; i <= Last; ++i) r.append(Prefix + QString::number(i) + Suffix);
  return r;
}

QStringList AddressFields(const QString& Base) {
  return {Base + u".Kraj.Tekst", Base + u".Wojewodztwo.Tekst", Base + u".Powiat.Tekst", Base + u".Gmina.Tekst"};
}

// --- registry -------------------------------------------------------------------------------------------

const TFormulRules& FormulRules(const TFormulInfo& Info) {
  // The initialiser runs once, at the first call. A class entered by two families would keep the
  // later entry, since insert replaces.
  static const TRulesRegistry registry = [] {
    TRulesRegistry r;
    RegisterReturnRules(r);
    RegisterFlatRateRules(r);
    RegisterAnnexRules(r);
    RegisterOrderRules(r);
    return r;
  }();
  static const TFormulRules base;
  // The key is an address, not the contents: a copy of a kInfo object would not be found and would
  // get the base answers.
  const TFormulRules* rules = registry.value(&Info, nullptr);
  return rules ? *rules : base;
}

}  // namespace dokumenty
