#pragma once

// The mailbox window "Poczta: e-Deklaracje": the documents to sign with
// their previews, the signed documents, and the sending grid. Sending and
// status polling run on sending threads, one per document, at most
// MaxSendThreads at once. A thread writes only its own document (whose
// changing fields are guarded) and reaches the window only through blocking
// queued calls; its end reaches the window as a queued signal. Closing asks
// every thread to stop, aborts the exchanges in progress and waits a bounded
// time; a thread still running after that is detached and never touches the
// window again.

#include "ekspedonlib/mailbox/UXMLDataList.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTextBrowser>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QTimer;

namespace ekspedon {

class TPocztaEDeklaracje_Form;
class TXMLToHTML;

// The caller's status callback (reference numbers as 8-bit texts).
using TChangeStatusEvent = void (*)(const char* RefIdTemp, const char* RefId);

// SWNParam bits.
inline constexpr quint16 kSwnNoWaitForStatus = 1;
inline constexpr quint16 kSwnKeepStopButton = 2;
inline constexpr quint16 kSwnAutoClose = 4;

class TSendThread : public QThread {
  Q_OBJECT
 public:
  TSendThread(std::shared_ptr<TXMLData> data, TPocztaEDeklaracje_Form* form);
  ~TSendThread() override;
  TXMLData* XMLData() const { return FXMLData.get(); }
  // Cooperative stop; with `abort` the exchange in progress ends too.
  void RequestStop(bool abort);
  bool Stopped() const { return FStop; }
  // The window goes: no further calls reach it.
  void Detach();

 protected:
  void run() override;

 private:
  // Runs `fn` on the window's thread and waits; nothing once detached.
  void OnWindow(const std::function<void(TPocztaEDeklaracje_Form*)>& fn);
  std::shared_ptr<TXMLData> FXMLData;
  std::mutex FFormLock;
  QPointer<TPocztaEDeklaracje_Form> FForm;
  bool FTest = false;
  quint16 FSWNParam = 0;
  bool FPollAlways = false;  // more than one thread may run, or one document
  bool FHasCallback = false;
  std::atomic<bool> FStop{false};
  std::mutex FClientLock;
  TSendDataEDeklaracje* FClient = nullptr;
  bool FResult = false;
};

// A document viewer with the shared menu: zoom, copy, find, print.
class TMailboxViewer : public QTextBrowser {
  Q_OBJECT
 public:
  explicit TMailboxViewer(QWidget* parent = nullptr);
  void Zoom(int points);
  void CopyAll();
  // False (with the information message) when the text is not found.
  bool FindText(const QString& text);
  void FindAsk();
  void PrintAsk();
  void SetZoomEnabled(bool enabled);
  QAction* ZoomInAction = nullptr;
  QAction* ZoomOutAction = nullptr;
  QAction* CopyAction = nullptr;
  QAction* FindAction = nullptr;
  QAction* PrintAction = nullptr;
  QString LastAnchor;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
};

class TPocztaEDeklaracje_Form : public QDialog {
  Q_OBJECT
  friend class TSendThread;

 public:
  explicit TPocztaEDeklaracje_Form(QWidget* owner = nullptr);
  ~TPocztaEDeklaracje_Form() override;

  // Fills the window from the list (the global list when opened by the
  // interface).
  void SetXMLDataList(TXMLDataList* list);
  void SetTest(bool test) { FTest = test; }
  void SetSWNParam(quint16 param);
  void SetOnChangeStatusProc(TChangeStatusEvent proc) { FOnChangeStatusProc = proc; }
  void SetUseSynapse(bool value) { FUseSynapse = value; }
  int MaxSendThreads() const { return FUseSynapse ? 1 : 15; }

  // Window actions (the message WM_USER+1 of the original).
  enum TAction { acSchedule = 1, acShowErrors = 2, acFocus = 3, acSend = 4 };
  void PostAction(int action);

  bool SignAll();
  void Cofnij();
  void Wyslij();
  void BreakOrContinue();
  void Zamknij();
  void SaveSelected();
  void SaveAll();

  // State for the tests and the interface.
  int CurrentPage() const;
  bool IsSending() const { return FIsSend; }
  bool UserBreak() const { return FUserBreak; }
  int RunningThreads() const { return int(FSendThreadList.size()); }
  const QList<TSendThread*>& Threads() const { return FSendThreadList; }
  int PeakThreads() const { return FPeakThreads; }
  int SendLoop() const { return FSendLoop; }
  bool AwaitingStatusMark() const { return FAwaitingStatus; }
  // Replaceable: shows a saved file in the file manager.
  std::function<void(const QString& file)> ShowInExplorer;
  // The longest time closing waits for the threads (10 s).
  int CloseTimeoutMs = 10000;

  QStackedWidget* Pages = nullptr;
  QLabel* Banner = nullptr;
  QSplitter* SplitterToSign = nullptr;
  QSplitter* SplitterSigned = nullptr;
  QWidget* ListPanelToSign = nullptr;
  QWidget* ListPanelSigned = nullptr;
  QListWidget* ListToSign = nullptr;
  QListWidget* ListSigned = nullptr;
  QTabBar* PreviewTabs = nullptr;
  TMailboxViewer* ViewerToSign = nullptr;
  TMailboxViewer* ViewerSigned = nullptr;
  QPushButton* ZapiszXMLButton = nullptr;
  QPushButton* PodpiszButton = nullptr;
  QPushButton* CofnijButton = nullptr;
  QPushButton* ZapiszSignButton = nullptr;
  QPushButton* WyslijButton = nullptr;
  QTableWidget* Grid = nullptr;
  QPushButton* BreakButton = nullptr;
  QCheckBox* DoSkutku = nullptr;
  QPushButton* ZamknijButton = nullptr;
  QAction* SaveSelectedAction = nullptr;
  QAction* SaveAllAction = nullptr;

 public:
  void done(int r) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* e) override;

 private:
  void Fill();
  void ShowPreview();
  void ShowFormPreview();
  void ShowSignedPreview();
  void RebuildGrid();
  void RefreshRow(TXMLData* data);
  void StartSending(bool resetLoop = true);
  void StopSending(bool maskAutoClose);
  void RunScheduler();
  void StartThread(int index);
  void ThreadEnded(TSendThread* thread);
  void ShowErrors();
  void UpdateButtons();
  void AutoCloseTick();
  void CallStatusProc(TXMLData* data);
  void RecordSent(TXMLData* data);
  bool AnyPending() const;
  bool Handled(TXMLData* data) const;
  bool HasThread(TXMLData* data) const;
  void StopThreads(bool abort);
  void WaitForThreads(int timeoutMs);
  void DetachThreads();
  void Focus();
  QList<TXMLData*> EntriesOf(bool signedPage) const;
  int SelectedEntry(bool signedPage) const;
  bool ChooseFolder(const QString& start, QString& folder);
  bool WriteDocument(const QString& file, const QByteArray& bytes, QString& error);

  TXMLDataList* FXMLDataList = nullptr;
  bool FIsSend = false;
  QList<TSendThread*> FSendThreadList;
  QList<TXMLData*> FListOfSentData;
  bool FTest = false;
  quint16 FSWNParam = 0;
  QList<std::shared_ptr<IError>> FLastErrors;
  bool FUserBreak = false;
  bool FSendThreadsTerminate = false;
  TChangeStatusEvent FOnChangeStatusProc = nullptr;
  int FSendLoop = 0;
  bool FUseSynapse = false;
  TXMLToHTML* FXMLToHTML = nullptr;
  QString FLastHTML;
  QString FLastXML;

  QList<TXMLData*> FToSign;  // the entries of both lists
  bool FAwaitingStatus = false;
  // A failure other than a connection's was told in this round: the round
  // ends without an automatic repeat.
  bool FStopAfterRound = false;
  bool FHasToSign = false;
  bool FClosing = false;
  bool FDestroying = false;
  int FPeakThreads = 0;
  QTimer* FErrorTimer = nullptr;
  QTimer* FAutoCloseTimer = nullptr;
};

// Opens the mailbox window on the global list (owner may be none): true
// when it closed with OK; an exception while shown gives false.
bool ShowPocztaEDeklaracje(QWidget* owner, bool test, quint16 param, TChangeStatusEvent onChangeStatus);

}  // namespace ekspedon
