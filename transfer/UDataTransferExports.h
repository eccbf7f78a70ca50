#pragma once

// The data-transfer layer's exported functions, as the program's own
// callers reach them: a new settlement set, the conversion to another
// settlement kind, box labels and numbers by analytic identifier, message
// texts with their box references expanded, the engine's date format, the
// current receipt of a stored send record. CreateVarFieldsTree
// (TVarFieldTree.h) and GetSendToEDeklaracje / GetSendToEDeklaracjeInt
// (ISendToEDeklaracje.h) are the other three. The same functions are
// exported by name for outside callers (UDataTransferExportsC.h).
//
// Failures of the code these call reach the caller as exceptions, except in
// ExtractCurrentUPO and ExtractLastSendState, which answer "" on any failure.

#include "taxyear/TPITGlobalSettings.h"
#include "transfer/UDataTransferPITIntf.h"

class TDataTransferSet;

#include <QChar>
#include <QHash>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

// A new, empty set of that settlement kind.
TIntf<IDataTransferSet> CreateDataTransferSet(TDataTransfer_RodzajRozliczenia ARodzajRozliczenia);

// Whether the set may be converted to that kind (the conversion's strict
// check); OutputMessage gets the reasons when it may not, and is empty
// otherwise. A message of white space only counts as none.
bool CheckConvertRodzajRozliczenia(const TIntf<IDataTransferSet>& pDataTransferSet,
                                   TDataTransfer_RodzajRozliczenia pRodzajRozliczenia, QString& OutputMessage);

// A new set holding the settlement converted to that kind; nil for the
// target rrUndefined, a set of undefined kind or a set of that kind already.
// The source is left as it was; callers check the conversion first.
TIntf<IDataTransferSet> TransformZestawToRodzajRozliczenia(const TIntf<IDataTransferSet>& pDataTransferSet,
                                                          TDataTransfer_RodzajRozliczenia pRodzajRozliczenia);

// The printed label of the box with that analytic identifier (letter case
// ignored); for an identifier no box of the reference settlement carries,
// the label of the analytic table, else "".
QString ConvertAnalyticToFieldNumber(const QString& Analytic);

// An integer registered for the symbol as a section count, else the box
// number of the analytic identifier; false (Value cleared, or untouched for
// a query nested in the lookups' build) when there is none.
bool FindIntegerValue(const QString& Symbol, std::int32_t& Value);

// The message text with its box references expanded into box labels, each
// followed by the form's caption and, where it matters, the person.
// AppendFormCaption is accepted and not consulted (its one caller passes
// true).
QString ConvertErrorText(const TIntf<ICustomDataTransferSet>& zestaw, const QString& ErrorText,
                         bool AppendFormCaption);

// The engine's date separator and short date format; trees made afterwards
// take them.
void SetDateFormatSettings(QChar DateSeparator, const QString& ShortDateFormat);

// The most inflated bytes a stored receipt is unpacked to.
inline constexpr qsizetype kMaxInflatedReceiptSize = qsizetype(8) * 1024 * 1024;

// The receipt entry of the last accepted state ("200") of a stored send
// record (plain or as a hex dump); "" when there is none or on any failure
// (a damaged record, a packed receipt beyond kMaxInflatedReceiptSize).
QString ExtractCurrentUPO(const QString& UPOData);

// The reference number and status of a stored send record's last state,
// accepted or not, as comma text "idRef=...,statusNo=...,statusTx=..."
// (the last items of IdRefs and States, the description from that state's
// entry, empty when the entry cannot be read); "" when the record has no
// state, its lists do not run parallel, or its last document never reached
// the gateway (no identifier, or a temporary one beginning with "?"), and
// on any failure.
QString ExtractLastSendState(const QString& UPOData);

// The box-label and box-number lookups over the items of a reference
// settlement of separate spouses' returns (every form once). They are built
// on the first query, once: another thread asking meanwhile waits for the
// build and then reads; a query made on the building thread during the
// build (the reference forms quoting boxes in their texts) answers empty.
// Afterwards they are read-only.
class TBoxLabelLookups {
 public:
  using TAddForm = std::function<void(const TIntf<IDataTransferForm>& pForm)>;

  TBoxLabelLookups() = default;
  virtual ~TBoxLabelLookups() = default;
  TBoxLabelLookups(const TBoxLabelLookups&) = delete;
  TBoxLabelLookups& operator=(const TBoxLabelLookups&) = delete;

  // "" for a query nested in the build; for an identifier no reference box
  // carries, the analytic table's label (or "").
  QString Label(const QString& pAnalytic);
  // The section count registered for the symbol, else its box number.
  bool Number(const QString& pSymbol, std::int32_t& Value);
  // How many times the lookups were built (0 or 1).
  int BuildCount() const { return FBuildCount.load(); }
  int LabelCount() const { return FReady.load() ? static_cast<int>(FLabels.size()) : 0; }

 protected:
  // Creates the reference forms in the set (a set of separate spouses'
  // returns, marked as an auxiliary copy) and hands each to pAdd, whose
  // items then go into the lookups: the taxpayer's PIT-36 with its first
  // annex of every kind, the spouse's PIT-37, then the taxpayer's other
  // returns and information forms.
  virtual void AddReferenceForms(TDataTransferSet& pSet, const TAddForm& pAdd);

 private:
  // Builds the lookups when nobody has; false for a query on the building
  // thread during the build.
  bool Prepare();
  void Build();

  std::mutex FLock;
  std::condition_variable FBuilt;
  bool FBuilding = false;
  std::thread::id FBuilder;
  std::atomic<bool> FReady{false};
  std::atomic<int> FBuildCount{0};
  QHash<QString, QString> FLabels;        // lower-cased identifier -> label
  QHash<QString, QString> FExactLabels;   // identifier as bound -> label
  QHash<QString, std::int32_t> FNumbers;  // lower-cased identifier -> box number
};

// The lookups of the program (the ones the exports answer from).
TBoxLabelLookups& GlobalBoxLabelLookups();

// The box-number service every settlement set installs on its calculation
// set: ConvertAnalyticToFieldNumber above.
std::shared_ptr<const IAnalyticFieldNumbers> ExportedAnalyticFieldNumbers();
