#pragma once

// Sending the returns of the open settlement as e-declarations: the
// documents are named for the sending object, its wizard runs modally, and
// the status, the reference number and the send record that come back are
// stored in each sent document (box 600 and the document's receipt data).
//
// Everything here runs on the main thread.

#include "document/URozliczenie.h"
#include "transfer/ISendToEDeklaracje.h"
#include "transfer/TMainInterfacedObject.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Answers whether sending goes on after the sending object refused a form.
using TOnSendErrorEvent = std::function<bool(TRozliczenie* Sender, int ErrorID, const QString& ErrorText)>;
// Stores the results of every document of the list (OnSendSaveEdekEvent).
using TSendSaveEdekEvent = std::function<bool(const TIntf<ICustomSendToEDeklaracje>& SendToEDeklaracje,
                                              const std::vector<TPITFormul*>& FormulList,
                                              const TRozliczenie::TNotifyEvent& OnSaveSendEvent)>;

// The sending object's notice that it read one form's send record: every
// notice re-reads the results of all documents of the sending.
class TSendToEdeklaracje_OnSaveData : public DataTransfer::TMainInterfacedObject,
                                      public virtual ISendToEdeklaracje_OnSaveData {
 public:
  // The list is not owned and must outlive the object's use.
  TSendToEdeklaracje_OnSaveData(bool AutoFree, const std::vector<TPITFormul*>* FormulList,
                                TRozliczenie::TNotifyEvent OnSaveSendEvent, TSendSaveEdekEvent OnSendSaveEdekEvent);

  void OnSaveData(const TIntf<ICustomSendToEDeklaracje>& SendToEDeklaracje, const TIntf<IDataTransferForm>& Form,
                  const QString& Data) override;
  // The answer of the last notice; false before the first.
  bool SavedData() const { return FSavedData; }

 private:
  const std::vector<TPITFormul*>* FFormulList;
  TRozliczenie::TNotifyEvent FOnSaveSendEvent;
  TSendSaveEdekEvent FOnSendSaveEdekEvent;
  bool FSavedData = false;
};

// The two outside libraries kept loaded while the wizard runs: the
// tax-office address library ("WENDOK.D32") and the sending library
// ("EkspedonLib.DLL"). Each call loads one (from beside the program or
// extracted from its resources, reporting a missing one itself); dropping
// the handle unloads it and deletes an extracted copy.
class ISendToEdekLibraries {
 public:
  virtual ~ISendToEdekLibraries() = default;
  virtual std::shared_ptr<void> LoadWENDOKLib() = 0;
  virtual std::shared_ptr<void> LoadSendToEdekLib() = 0;
};

// Sends the settlement's returns (documents that are no annex, chosen for
// sending and with a send record) with their annexes through the sending
// object over the settlement's set. True when at least one document got a
// result. False at once while a sending runs, for a settlement without
// documents, without a sending object, or with nothing to send; and when
// OnSendErrorEvent answers false after a refusal. Multi-line texts of the
// documents handed over are joined for the wizard and restored afterwards,
// on every path. Without Libraries no outside library is loaded.
bool SendToEdek(TRozliczenie& Rozliczenie, TEkspedonWindowHandle Handle,
                const TRozliczenie::TNotifyEvent& OnSendSaveEvent, const TOnSendErrorEvent& OnSendErrorEvent,
                ISendToEdekLibraries* Libraries = nullptr);

// Stores each document's results: a non-empty status stores the send
// record as the document's receipt data, and "200" or "TEST" (any case)
// also the reference number; a document that holds the receipt of an
// accepted return keeps its data when the record brings no receipt. The
// set recalculates; OnSaveSendEvent is told when anything was stored.
bool OnSendSaveEdekEvent(TRozliczenie& Rozliczenie, const TIntf<ICustomSendToEDeklaracje>& SendToEDeklaracje,
                         const std::vector<TPITFormul*>& FormulList, const TRozliczenie::TNotifyEvent& OnSaveSendEvent);

// The separator that stands for a line break in texts handed to the wizard.
inline constexpr char16_t kSendLineSeparator[] = u"\u02D9\u0163";

// Joins the lines of every non-empty text item of the form with the
// separator, then sets each item's formatted value to its display text.
void JoinFormulTextsForSending(IDataTransferForm* Form);
// The reverse: the separator becomes CR LF again, and the formatted values
// follow.
void RestoreFormulTextsAfterSending(IDataTransferForm* Form);
