/*
 * Sends a settlement's documents with their annexes through a bridge object and stores the
 * references and receipts that come back. SendToEdek creates one TSendToEdekRun, whose Run
 * collects the documents, joins their multi-line texts, registers them with the bridge and starts
 * the sending. Results are stored by OnSendSaveEdekEvent, called through the notice object or, if
 * that stored nothing, directly after the sending. The texts stay joined in the live forms until
 * the run's destructor restores them, and FSendingToEdek keeps a second run on the same settlement
 * out meanwhile.
 */
#include "document/USendToEdek.h"

#include "document/ItemValueText.h"
#include "document/forms/UPITFormuls.h"
#include "platform/TextFormat.h"
#include "transfer/UDataTransferExports.h"

#include <QStringList>

#include <algorithm>

using namespace dokumenty;

// --- the notice object ------------------------------------------------------------------------

TSendToEdeklaracje_OnSaveData::TSendToEdeklaracje_OnSaveData(bool AutoFree, const std::vector<TPITFormul*>* FormulList,
                                                             TRozliczenie::TNotifyEvent OnSaveSendEvent,
                                                             TSendSaveEdekEvent OnSendSaveEdekEvent)
    : FFormulList(FormulList),
      FOnSaveSendEvent(std::move(OnSaveSendEvent)),
      FOnSendSaveEdekEvent(std::move(OnSendSaveEdekEvent)) {
  // Run passes false and frees the object itself, once the bridge has let go of it.
  SetAutoFree(AutoFree);
}

// The form and text arguments are ignored: each notice stores results for the whole list. The list
// is borrowed and must outlive this object. FSavedData reflects the latest notice only.
void TSendToEdeklaracje_OnSaveData::OnSaveData(const TIntf<ICustomSendToEDeklaracje>& SendToEDeklaracje,
                                               const TIntf<IDataTransferForm>&, const QString&) {
  if (FOnSendSaveEdekEvent && FFormulList) {
    FSavedData = FOnSendSaveEdekEvent(SendToEDeklaracje, *FFormulList, FOnSaveSendEvent);
  } else {
    FSavedData = false;
  }
}

// --- texts ------------------------------------------------------------------------------------

namespace {

// Works in two passes: the first changes the non-blank text items, the second refreshes the
// formatted value of every item, including those the first one skipped.
template <class Change>
void RewriteTexts(IDataTransferForm* Form, Change&& change) {
  if (!Form) return;
  const int n = Form->ItemCount();
  for (int i = 0; i < n; ++i) {
    TIntf<IDataTransferItem> item = Form->GetItem(i);
    const QString text = GetItemValueText(item.get());
    if (item->DataType() != dtt_Text || text.trimmed().isEmpty()) continue;
    const QString changed = change(text);
    // An item whose text stays the same is not set again.
    if (changed != text) item->SetAsString(changed);
  }
  for (int i = 0; i < n; ++i) {
    TIntf<IDataTransferItem> item = Form->GetItem(i);
    item->SetFormattedValue(GetItemValueText(item.get()));
  }
}

}  // namespace

void JoinFormulTextsForSending(IDataTransferForm* Form) {
  // Two lines "a" and "b" become "a", the separator and "b" in one line;
  // RestoreFormulTextsAfterSending turns each separator into CR LF.
  RewriteTexts(Form, [](const QString& text) { return TextLines(text).join(QString::fromUtf16(kSendLineSeparator)); });
}

void RestoreFormulTextsAfterSending(IDataTransferForm* Form) {
  RewriteTexts(Form, [](QString text) {
    return text.replace(QString::fromUtf16(kSendLineSeparator), QStringLiteral("\r\n"));
  });
}

// --- storing the results ------------------------------------------------------------------------

bool OnSendSaveEdekEvent(TRozliczenie& Rozliczenie, const TIntf<ICustomSendToEDeklaracje>& SendToEDeklaracje,
                         const std::vector<TPITFormul*>& FormulList, const TRozliczenie::TNotifyEvent& OnSaveSendEvent) {
  bool result = false;
  if (SendToEDeklaracje) {
    for (TPITFormul* f : FormulList) {
      const TIntf<IDataTransferForm>& form = f->DataTransferForm();
      const QString status = SendToEDeklaracje->eDekStatus(form);
      // No status means the bridge has nothing for this document, so its earlier data stays.
      if (status.isEmpty()) continue;
      const QString record = SendToEDeklaracje->eDekUPOData(form);
      // The receipt of an accepted return is never replaced by a record
      // without one (a status read that brought no receipt).
      if (!ExtractCurrentUPO(f->GetUPOData()).isEmpty() && ExtractCurrentUPO(record).isEmpty()) continue;
      const QString upper = status.toUpper();
      // Other statuses still store the record below but leave the reference number as it was.
      if (upper == u"200" || upper == u"TEST") f->SeteDekNrRef(SendToEDeklaracje->eDekNrRef(form));
      f->SetUPOData(record);
      result = true;
    }
  }
  // Recalculates even when nothing was stored, and before the event, so that the listener sees an
  // up-to-date set.
  if (Rozliczenie.DataTransferSet()) Rozliczenie.DataTransferSet()->Calculate();
  if (result && OnSaveSendEvent) OnSaveSendEvent(&Rozliczenie);
  return result;
}

// --- sending ------------------------------------------------------------------------------------

// One run of SendToEdek: what it holds, released in the destructor on
// every path.
class TSendToEdekRun {
 public:
  // Without Libraries both handles stay empty and the run still proceeds. Loaded handles are held
  // until the destructor's last steps, so they outlast the bridge.
  TSendToEdekRun(TRozliczenie& Rozliczenie, ISendToEdekLibraries* Libraries) : FRozliczenie(Rozliczenie) {
    if (Libraries) {
      FWENDOKLib = Libraries->LoadWENDOKLib();
      FSendToEdekLib = Libraries->LoadSendToEdekLib();
    }
  }
  // The order matters: the bridge is cleared and detached from the notice object before that is
  // freed, texts are restored once the bridge is released, and the libraries go last, in reverse
  // order of loading.
  ~TSendToEdekRun() {
    if (FBridge) {
      Quietly([&] { FBridge->Clear(); });
      // The sending object lets go of the notice object before it is freed.
      if (FNoticeSet) Quietly([&] { FBridge->SetOnSaveData(nullptr); });
    }
    FBridge.reset();
    if (FNotice) FNotice->Free();
    for (TPITFormul* f : FJoined) Quietly([&] { RestoreFormulTextsAfterSending(f->DataTransferForm().get()); });
    // A run that was refused because another is active must not clear the other's flag.
    if (FOwnsFlag) FRozliczenie.FSendingToEdek = false;
    FSendToEdekLib.reset();
    FWENDOKLib.reset();
  }
  TSendToEdekRun(const TSendToEdekRun&) = delete;
  TSendToEdekRun& operator=(const TSendToEdekRun&) = delete;

  bool Run(TEkspedonWindowHandle Handle, const TRozliczenie::TNotifyEvent& OnSendSaveEvent,
           const TOnSendErrorEvent& OnSendErrorEvent);

 private:
  // An exception leaving the destructor would end the program, and one failed step must not keep
  // the remaining ones from running.
  template <class F>
  static void Quietly(F&& f) {
    try {
      f();
    } catch (...) {
    }
  }
  // Appends the document to the sending's list with its texts joined.
  void Take(TPITFormul* f) {
    FList.push_back(f);
    // A document taken twice is listed twice but joined, and later restored, only once.
    if (std::find(FJoined.begin(), FJoined.end(), f) != FJoined.end()) return;
    // Recorded before joining, so that a join that throws halfway is still undone by the
    // destructor.
    FJoined.push_back(f);
    JoinFormulTextsForSending(f->DataTransferForm().get());
  }
  void TakeAnnex(TPITFormul* Main, TPITFormul* Annex) {
    Take(Annex);
    const TFormulSendNameRecord rec = Annex->FormulSendNameRecord();
    // An annex without a name record is not passed to the bridge, but it stays in FList with its
    // texts joined.
    if (rec.IsEmpty()) return;
    FBridge->AddChildForm(Main->DataTransferForm(), Annex->DataTransferForm(), rec.Symbol, rec.Alias, rec.Caption);
  }
  void TakeAnnexes(TPITFormul* Main) {
    for (TFormulCollection* c : Main->SubFormulCollectionList()) {
      for (int i = 0; i < c->Count(); ++i) {
        TPITFormul* annex = c->GetFormul(i);
        TakeAnnex(Main, annex);
        if (auto* sser = dynamic_cast<TSSER*>(annex)) {
          // The casts give both collections the one type that the braced list needs; either may be
          // null.
          for (TFormulCollection* sub : {static_cast<TFormulCollection*>(sser->SSEACollection),
                                         static_cast<TFormulCollection*>(sser->SSERACollection)}) {
            if (!sub) continue;
            // Annexes of a TSSER are attached to the main form, not to the TSSER itself.
            for (int j = 0; j < sub->Count(); ++j) TakeAnnex(Main, sub->GetFormul(j));
          }
        }
      }
    }
  }

  TRozliczenie& FRozliczenie;
  std::shared_ptr<void> FWENDOKLib;
  std::shared_ptr<void> FSendToEdekLib;
  bool FOwnsFlag = false;
  TIntf<ISendToEDeklaracje> FBridge;
  TSendToEdeklaracje_OnSaveData* FNotice = nullptr;
  bool FNoticeSet = false;
  std::vector<TPITFormul*> FList;
  std::vector<TPITFormul*> FJoined;
};

bool TSendToEdekRun::Run(TEkspedonWindowHandle Handle, const TRozliczenie::TNotifyEvent& OnSendSaveEvent,
                         const TOnSendErrorEvent& OnSendErrorEvent) {
  // Returns before FOwnsFlag is set, which leaves the active run's flag alone.
  if (FRozliczenie.FSendingToEdek) return false;
  FRozliczenie.FSendingToEdek = true;
  FOwnsFlag = true;
  if (FRozliczenie.ALLPITFormulList().empty()) return false;
  FBridge = GetSendToEDeklaracje(FRozliczenie.DataTransferSet());
  if (!FBridge) return false;

  TRozliczenie* r = &FRozliczenie;
  // Gets the address of FList while it is still empty; the list is read only when a notice
  // arrives, after the loop below has filled it.
  FNotice = new TSendToEdeklaracje_OnSaveData(
      false, &FList, OnSendSaveEvent,
      [r](const TIntf<ICustomSendToEDeklaracje>& s, const std::vector<TPITFormul*>& l,
          const TRozliczenie::TNotifyEvent& e) { return OnSendSaveEdekEvent(*r, s, l, e); });

  const std::vector<TPITFormul*> all = FRozliczenie.ALLPITFormulList();
  for (TPITFormul* f : all) {
    // TPITFormulZal documents are not sent as main forms; annexes reach the list through
    // TakeAnnexes.
    if (dynamic_cast<TPITFormulZal*>(f) || !f->SendFormul) continue;
    const TFormulSendNameRecord rec = f->FormulSendNameRecord();
    if (rec.IsEmpty()) continue;
    // Comes before AddForm so that the bridge receives the form with its texts already joined.
    Take(f);
    if (!FBridge->AddForm(f->DataTransferForm(), rec.Symbol, rec.Alias, rec.Caption, f->GetUPOData())) {
      int errID = 0;
      QString errText;
      // The event decides: false ends the whole run, true skips this form and its annexes. With no
      // event or no error details the loop also moves on to the next form.
      if (FBridge->GetLastError(errID, errText) && OnSendErrorEvent && !OnSendErrorEvent(r, errID, errText)) {
        return false;
      }
      continue;
    }
    TakeAnnexes(f);
  }
  if (FList.empty()) return false;

  FBridge->SetOnSaveData(TIntf<ISendToEdeklaracje_OnSaveData>(FNotice));
  FNoticeSet = true;
  FBridge->SendToEDeklaracje(Handle);
  // If no notice came, or the last one stored nothing, the results are read from the bridge once
  // more.
  if (FNotice->SavedData()) return true;
  return OnSendSaveEdekEvent(FRozliczenie, FBridge, FList, OnSendSaveEvent);
}

bool SendToEdek(TRozliczenie& Rozliczenie, TEkspedonWindowHandle Handle,
                const TRozliczenie::TNotifyEvent& OnSendSaveEvent, const TOnSendErrorEvent& OnSendErrorEvent,
                ISendToEdekLibraries* Libraries) {
  // A local object, so its destructor cleans up whether Run returns early, finishes or throws.
  TSendToEdekRun run(Rozliczenie, Libraries);
  return run.Run(Handle, OnSendSaveEvent, OnSendErrorEvent);
}
