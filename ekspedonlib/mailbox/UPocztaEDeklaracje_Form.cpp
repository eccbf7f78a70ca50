/*
 * Shows the mailbox window and does its work in three pages: documents to sign, signed documents,
 * and a grid that follows the sending. SignAll prepares the data, StartSending opens a round, and
 * RunScheduler gives waiting documents to TSendThread workers up to the thread limit. A worker
 * changes only its document and reaches the window through OnWindow; its end comes back through
 * ThreadEnded, which calls for the scheduler again or gathers errors for ShowErrors. Closing
 * always stops the workers first and detaches those that do not end in time.
 */
#include "ekspedonlib/mailbox/UPocztaEDeklaracje_Form.h"

#include "ekspedonlib/mailbox/UPocztaViews.h"
#include "ekspedonlib/sending/USignDataEDeklaracje.h"
#include "ekspedonlib/sending/ui/UCertList_Form.h"
#include "ekspedonlib/ui/model/uXmlXsltTransform.h"
#include "vosk2lib/ekspedon/UVosk2LIBRegistry.h"
#include "vosk2lib/ui/UDialogSeam.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace ekspedon {

namespace {

const QString kRegistryKey = QStringLiteral("Software\\Morvik");
const QString kWarning = QStringLiteral("UWAGA!");
// A private event type, so that PostAction can put off work until the event loop runs again
// instead of doing it inside the current handler.
constexpr QEvent::Type kActionEvent = QEvent::Type(QEvent::User + 1);

class TActionEvent : public QEvent {
 public:
  explicit TActionEvent(int action) : QEvent(kActionEvent), Action(action) {}
  int Action;
};

// The banner: the project's own drawing, no picture file.
QPixmap BannerPixmap(int width) {
  QPixmap pix(width, 56);
  QPainter p(&pix);
  QLinearGradient g(0, 0, width, 0);
  g.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
  g.setColorAt(1, QColor(0x6F, 0xA8, 0xDC));
  p.fillRect(pix.rect(), g);
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setBold(true);
  f.setPointSize(16);
  p.setFont(f);
  // 16 pixels are left free on both sides, hence the width less 32.
  p.drawText(QRect(16, 0, width - 32, 56), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Poczta: e-Deklaracje"));
  return pix;
}

QString LastSavePath() {
  TRegIniFile reg(kRegistryKey);
  return reg.ReadString(QStringLiteral("Listonar"), QStringLiteral("XMLSaveLastPath"), QString());
}

void StoreSavePath(const QString& folder) {
  TRegIniFile reg(kRegistryKey);
  reg.WriteString(QStringLiteral("Listonar"), QStringLiteral("XMLSaveLastPath"), folder);
}

}  // namespace

// ---- Sending thread ---------------------------------------------------------------------

TSendThread::TSendThread(std::shared_ptr<TXMLData> data, TPocztaEDeklaracje_Form* form)
    : FXMLData(std::move(data)), FForm(form) {
  FTest = form->FTest;
  FSWNParam = form->FSWNParam;
  // With one thread and several documents, a document just sent is not waited for and the next one
  // gets its turn. With more threads, or a single document, the worker stays to ask for the
  // status.
  FPollAlways = form->MaxSendThreads() > 1 || (form->FXMLDataList && form->FXMLDataList->Count() == 1);
  FHasCallback = form->FOnChangeStatusProc != nullptr;
}

// Waits for run to end, because run uses this object's locks and fields up to its last step.
TSendThread::~TSendThread() {
  RequestStop(true);
  wait();
}

void TSendThread::RequestStop(bool abort) {
  // Set before the lock is taken. Either the client is already registered and gets aborted here,
  // or run registers it later and then sees the flag itself, so a stop request cannot fall between
  // the two.
  FStop = true;
  if (!abort) return;
  std::lock_guard<std::mutex> lock(FClientLock);
  if (FClient) FClient->Abort();
}

// After this OnWindow does nothing, and a call already queued finds no form and returns, which
// frees the waiting worker.
void TSendThread::Detach() {
  std::lock_guard<std::mutex> lock(FFormLock);
  FForm = nullptr;
}

void TSendThread::OnWindow(const std::function<void(TPocztaEDeklaracje_Form*)>& fn) {
  {
    std::lock_guard<std::mutex> lock(FFormLock);
    if (!FForm) return;
  }
  // The call is queued to the application object, which outlives every
  // window, and finds the window again on the window's thread: a window
  // detached meanwhile is simply not called (and this thread goes on).
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(
      app,
      [this, fn] {
        TPocztaEDeklaracje_Form* f = nullptr;
        {
          std::lock_guard<std::mutex> lock(FFormLock);
          f = FForm.data();
        }
        // Called with the lock released, so fn may run code that takes the lock again, such as
        // Detach.
        if (f) fn(f);
      },
      Qt::BlockingQueuedConnection);
}

// Has two parts: sending, for a signed document without a gateway number, and then asking for the
// status. A document that already has a number skips straight to the second part.
void TSendThread::run() {
  TXMLData* doc = FXMLData.get();
  TSendDataEDeklaracje client;
  client.Settings() = MailboxGatewaySettings();
  client.GatewayTest = FTest;
  client.SignatureType = doc->FSignatureType;
  {
    std::lock_guard<std::mutex> lock(FClientLock);
    FClient = &client;
    if (FStop) client.Abort();
  }
  // Declared after the client and therefore destroyed before it on every way out, so RequestStop
  // can never reach a client that is gone.
  struct TRelease {
    TSendThread* self;
    ~TRelease() {
      std::lock_guard<std::mutex> lock(self->FClientLock);
      self->FClient = nullptr;
    }
  } release{this};
  // An error left by an earlier attempt would otherwise be reported again by ThreadEnded.
  doc->SetLastError(nullptr);

  const auto copyResult = [&](bool withUpo) {
    TXMLDataResult r;
    r.RefId = client.NrRef.toLatin1();
    r.Status = client.Status;
    r.StatusTxt = client.StatusOpis.toUtf8();
    // After a plain send the receipt already stored is kept; the client's output is used only when
    // there is none.
    r.UPO = withUpo ? client.OutputData.toUtf8() : doc->UPO();
    if (r.UPO.isEmpty()) r.UPO = client.OutputData.toUtf8();
    return doc->SetResult(r);
  };
  const auto statusChanged = [&] {
    // Without a callback the worker does not stop for the window at each change; the row is
    // refreshed when the worker ends.
    if (!FHasCallback) return;
    OnWindow([doc](TPocztaEDeklaracje_Form* f) {
      f->RefreshRow(doc);
      f->CallStatusProc(doc);
    });
  };

  const QByteArray ref = doc->RefId();
  const TXMLDataState state = doc->State();
  bool sentNothing = true;
  bool sendFailed = false;
  // A reference beginning with "?" is not a gateway number, so both "" and "?5" count as not sent
  // yet.
  const bool sentBefore = !ref.isEmpty() && !ref.startsWith('?');
  const bool prepared = state == TXMLDataState::ds_Signed || state == TXMLDataState::ds_WhenSending;
  if (!sentBefore && prepared) {
    OnWindow([doc](TPocztaEDeklaracje_Form* f) { f->RefreshRow(doc); });
    const QByteArray data = doc->SignedData();
    const int t = int(doc->FSignatureType);
    // Signature types 0, 3 and 6 are sent with a certificate, the same three for which SignAll
    // asks the user to choose one.
    const bool withCert = t == 0 || t == 3 || t == 6;
    for (int attempt = 1; !FStop; ++attempt) {
      sentNothing = false;
      FResult = withCert ? client.SendDataWithCert(data) : client.SendDataWithoutCert(data);
      if (FResult && copyResult(false)) statusChanged();
      if (std::shared_ptr<IError> error = client.LastError()) {
        // The thread ends at once; its end reports the error.
        doc->SetLastError(error);
        // Leaves without RecordSent, so the document stays unhandled and ShowErrors decides
        // whether it is tried again.
        return;
      }
      // At most three sends: after the first and second a resend status leads to a pause and
      // another try, after the third the loop ends whatever the status.
      if (!ResendAfterStatus(client.Status) || FStop || attempt >= 3) break;
      MailboxWait(1000, &FStop);
    }
    sendFailed = !FResult;
    OnWindow([doc](TPocztaEDeklaracje_Form* f) { f->RefreshRow(doc); });
  }
  // A document sent just now is polled only when FPollAlways allows it. One that came with a
  // number is always polled, so a document passed over in one round gets its status when a later
  // round starts it again.
  if (!sendFailed && (FPollAlways || sentNothing)) {
    const qint64 start = MailboxMs();
    const bool once = FSWNParam & kSwnNoWaitForStatus;
    client.NrRef = QString::fromLatin1(doc->RefId());
    while (!FStop) {
      const TXMLDataState s = doc->State();
      if (s != TXMLDataState::ds_WhenSending && s != TXMLDataState::ds_DataExpect) break;
      // The division drops the fraction, so polling goes on at 6999 ms and ends from 7000 ms.
      if ((MailboxMs() - start) / 1000 >= 7) break;
      // With the no-wait flag a single question is asked at once and the loop ends after it;
      // otherwise a pause comes before every question.
      if (!once) MailboxWait(1000, &FStop);
      if (FStop) break;
      client.NrRef = QString::fromLatin1(doc->RefId());
      if (!client.RefreshStatusAndUPO()) {
        doc->SetLastError(client.LastError());
        // Ends the polling but not the method: the document is still recorded below, so this round
        // does not start it again by itself.
        FStop = true;
      } else if (client.AnswerHadStatus() && copyResult(true)) {
        // An answer without a status (an error page, a fault) is no news:
        // the document keeps its status and receipt, and polling goes on.
        statusChanged();
      }
      if (once) break;
    }
  }
  // The call blocks, so the document is on the handled list before the thread finishes and
  // ThreadEnded can run the scheduler.
  OnWindow([doc](TPocztaEDeklaracje_Form* f) {
    f->RefreshRow(doc);
    f->RecordSent(doc);
  });
}

// ---- Viewer -------------------------------------------------------------------------------

TMailboxViewer::TMailboxViewer(QWidget* parent) : QTextBrowser(parent) {
  // Links are not followed by the browser itself. Only links within the page are acted on, and any
  // other click does nothing.
  setOpenLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (url.hasFragment() && url.path().isEmpty()) {
      LastAnchor = url.fragment();
      scrollToAnchor(LastAnchor);
    }
  });
  const auto add = [this](const QString& text, const QKeySequence& keys, auto slot) {
    auto* a = new QAction(text, this);
    a->setShortcut(keys);
    // Works only while this viewer has the focus, so the window's two viewers can carry the same
    // keys without a clash.
    a->setShortcutContext(Qt::WidgetShortcut);
    connect(a, &QAction::triggered, this, slot);
    addAction(a);
    return a;
  };
  ZoomInAction = add(QStringLiteral("Powiększ"), QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)),
                     [this] { Zoom(3); });
  ZoomOutAction = add(QStringLiteral("Pomniejsz"), QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus)),
                      [this] { Zoom(-3); });
  CopyAction = add(QStringLiteral("Kopiuj"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { CopyAll(); });
  FindAction = add(QStringLiteral("Szukaj"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] { FindAsk(); });
  PrintAction = add(QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintAsk(); });
}

void TMailboxViewer::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addActions(actions());
  menu.exec(event->globalPos());
}

void TMailboxViewer::SetZoomEnabled(bool enabled) {
  ZoomInAction->setEnabled(enabled);
  ZoomOutAction->setEnabled(enabled);
}

void TMailboxViewer::Zoom(int points) {
  // SetZoomEnabled only disables the actions; this check makes the rule hold for direct calls too.
  if (!ZoomInAction->isEnabled()) return;
  QFont f = document()->defaultFont();
  // A font sized in pixels reports no point size, so 10 is assumed. The lower limit is 4: from 10,
  // zooming out gives 7, then 4, and then stays there.
  const int size = f.pointSize() > 0 ? f.pointSize() : 10;
  f.setPointSize(std::max(4, size + points));
  document()->setDefaultFont(f);
  // The new size moves the text, so the view goes back to the anchor last followed.
  if (!LastAnchor.isEmpty()) scrollToAnchor(LastAnchor);
}

void TMailboxViewer::CopyAll() {
  const QString selected = textCursor().selectedText();
  QString text = selected.isEmpty() ? toPlainText() : selected;
  // Qt separates paragraphs in a selection with U+2029, which other programs would not show as a
  // line break.
  text.replace(QChar(0x2029), QLatin1Char('\n'));
  QGuiApplication::clipboard()->setText(text);
}

bool TMailboxViewer::FindText(const QString& text) {
  if (text.isEmpty()) return false;
  // The search runs from the cursor and selects the hit, so asking for the same text again moves
  // on to the next one.
  if (find(text)) return true;
  DialogMessageBox(this, QStringLiteral("Nie znaleziono tekstu %1!").arg(text), QStringLiteral("Informacja"),
                   MB_OK | MB_ICONINFORMATION);
  return false;
}

void TMailboxViewer::FindAsk() {
  QString text;
  if (DialogInputBox(this, QStringLiteral("Szukaj"), QStringLiteral("Szukany tekst:"), text)) FindText(text);
}

void TMailboxViewer::PrintAsk() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  // At least 1, so that the range given to the print dialog is never empty.
  const int pages = std::max(1, document()->pageCount());
  dialog.setMinMax(1, pages);
  dialog.setFromTo(1, pages);
  if (DialogExec(&dialog) != QDialog::Accepted) return;
  print(&printer);
}

// ---- Window ----------------------------------------------------------------------------------

TPocztaEDeklaracje_Form::TPocztaEDeklaracje_Form(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Poczta: e-Deklaracje"));
  resize(706, 539);
  setMinimumSize(500, 350);
  // Held as a function so that it can be replaced; the saving methods test it for being empty
  // before they call it.
  ShowInExplorer = [](const QString& file) { ShowFileInExplorer(file); };

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 6);
  Banner = new QLabel(this);
  Banner->setPixmap(BannerPixmap(706));
  Banner->setScaledContents(true);
  Banner->setFixedHeight(56);
  root->addWidget(Banner);
  Pages = new QStackedWidget(this);
  root->addWidget(Pages, 1);

  // Builds a heading with a list below it and passes the list back through the reference, so that
  // whole panels can be hidden by Fill while the lists stay in use.
  const auto listPanel = [](QWidget* parent, const QString& heading, QListWidget*& list) {
    auto* panel = new QWidget(parent);
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(heading, panel));
    list = new QListWidget(panel);
    l->addWidget(list);
    return panel;
  };

  // Documents to sign.
  auto* page0 = new QWidget(Pages);
  auto* l0 = new QVBoxLayout(page0);
  SplitterToSign = new QSplitter(Qt::Vertical, page0);
  ListPanelToSign = listPanel(SplitterToSign, QStringLiteral("  Lista danych do podpisania:"), ListToSign);
  auto* previewPanel = new QWidget(SplitterToSign);
  auto* lp = new QVBoxLayout(previewPanel);
  lp->setContentsMargins(0, 0, 0, 0);
  PreviewTabs = new QTabBar(previewPanel);
  PreviewTabs->addTab(QStringLiteral("HTML"));
  PreviewTabs->addTab(QStringLiteral("Formularz"));
  lp->addWidget(PreviewTabs);
  ViewerToSign = new TMailboxViewer(previewPanel);
  lp->addWidget(ViewerToSign, 1);
  l0->addWidget(SplitterToSign, 1);
  auto* b0 = new QHBoxLayout;
  ZapiszXMLButton = new QPushButton(QStringLiteral("Zapisz XML"), page0);
  PodpiszButton = new QPushButton(QStringLiteral("Podpisz"), page0);
  PodpiszButton->setDefault(true);
  b0->addWidget(ZapiszXMLButton);
  b0->addStretch(1);
  b0->addWidget(PodpiszButton);
  l0->addLayout(b0);
  Pages->addWidget(page0);

  // Signed documents.
  auto* page1 = new QWidget(Pages);
  auto* l1 = new QVBoxLayout(page1);
  SplitterSigned = new QSplitter(Qt::Vertical, page1);
  ListPanelSigned =
      listPanel(SplitterSigned, QStringLiteral("  Lista danych podpisanych i gotowych do wysłania:"), ListSigned);
  ViewerSigned = new TMailboxViewer(SplitterSigned);
  l1->addWidget(SplitterSigned, 1);
  auto* b1 = new QHBoxLayout;
  CofnijButton = new QPushButton(QStringLiteral("Cofnij"), page1);
  ZapiszSignButton = new QPushButton(QStringLiteral("Zapisz XML.Sign"), page1);
  WyslijButton = new QPushButton(QStringLiteral("Wyślij"), page1);
  WyslijButton->setDefault(true);
  b1->addWidget(CofnijButton);
  b1->addWidget(ZapiszSignButton);
  b1->addStretch(1);
  b1->addWidget(WyslijButton);
  l1->addLayout(b1);
  Pages->addWidget(page1);

  // Sending.
  auto* page2 = new QWidget(Pages);
  auto* l2 = new QVBoxLayout(page2);
  Grid = new QTableWidget(0, 5, page2);
  Grid->setHorizontalHeaderLabels({QStringLiteral("dane"), QStringLiteral("stan"), QStringLiteral("identyfikator"),
                                   QStringLiteral("status"), QStringLiteral("opis")});
  Grid->horizontalHeader()->setFixedHeight(20);
  Grid->horizontalHeader()->setStretchLastSection(true);
  Grid->verticalHeader()->setDefaultSectionSize(35);
  Grid->verticalHeader()->hide();
  Grid->setWordWrap(true);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  l2->addWidget(Grid, 1);
  auto* b2 = new QHBoxLayout;
  BreakButton = new QPushButton(QStringLiteral("Przerwij"), page2);
  DoSkutku = new QCheckBox(QStringLiteral("&do skutku"), page2);
  ZamknijButton = new QPushButton(QStringLiteral("Zamknij"), page2);
  b2->addWidget(BreakButton);
  b2->addWidget(DoSkutku);
  b2->addStretch(1);
  b2->addWidget(ZamknijButton);
  l2->addLayout(b2);
  Pages->addWidget(page2);

  // One menu serves both save buttons. The save methods look at the current page to choose between
  // plain XML and signed data.
  auto* saveMenu = new QMenu(this);
  SaveSelectedAction = saveMenu->addAction(QStringLiteral("Wybrany XML"), this, [this] { SaveSelected(); });
  SaveAllAction = saveMenu->addAction(QStringLiteral("Wszystkie XML-e"), this, [this] { SaveAll(); });
  ZapiszXMLButton->setMenu(saveMenu);
  ZapiszSignButton->setMenu(saveMenu);

  connect(PodpiszButton, &QPushButton::clicked, this, [this] { SignAll(); });
  connect(CofnijButton, &QPushButton::clicked, this, [this] { Cofnij(); });
  connect(WyslijButton, &QPushButton::clicked, this, [this] { Wyslij(); });
  connect(BreakButton, &QPushButton::clicked, this, [this] { BreakOrContinue(); });
  connect(ZamknijButton, &QPushButton::clicked, this, [this] { Zamknij(); });
  connect(ListToSign, &QListWidget::currentRowChanged, this, [this] { ShowPreview(); });
  connect(ListSigned, &QListWidget::currentRowChanged, this, [this] { ShowSignedPreview(); });
  connect(PreviewTabs, &QTabBar::currentChanged, this, [this] { ShowPreview(); });

  FErrorTimer = new QTimer(this);
  // Each start within the 100 ms begins the wait anew, so errors of workers that end close
  // together are shown in one message.
  FErrorTimer->setSingleShot(true);
  FErrorTimer->setInterval(100);
  connect(FErrorTimer, &QTimer::timeout, this, [this] { ShowErrors(); });
  FAutoCloseTimer = new QTimer(this);
  FAutoCloseTimer->setInterval(100);
  connect(FAutoCloseTimer, &QTimer::timeout, this, [this] { AutoCloseTick(); });
}

TPocztaEDeklaracje_Form::~TPocztaEDeklaracje_Form() {
  // Set first, so that ThreadEnded still takes finished workers off the list but leaves buttons,
  // timers and posted actions alone.
  FDestroying = true;
  FSendThreadsTerminate = true;
  StopThreads(true);
  WaitForThreads(CloseTimeoutMs);
  // Workers that outlast the time limit are let go, because they must not call a form that no
  // longer exists.
  DetachThreads();
}

// The checkbox is cleared as well as hidden, because RunScheduler looks at its state and not at
// its visibility.
void TPocztaEDeklaracje_Form::SetSWNParam(quint16 param) {
  FSWNParam = param;
  if (FSWNParam & kSwnNoWaitForStatus) {
    DoSkutku->setChecked(false);
    DoSkutku->setVisible(false);
  }
}

int TPocztaEDeklaracje_Form::CurrentPage() const { return Pages->currentIndex(); }

void TPocztaEDeklaracje_Form::PostAction(int action) {
  // Qt owns the posted event and deletes it after delivery; events still waiting when the window
  // is destroyed are dropped.
  QCoreApplication::postEvent(this, new TActionEvent(action));
}

bool TPocztaEDeklaracje_Form::event(QEvent* e) {
  if (e->type() == kActionEvent) {
    switch (static_cast<TActionEvent*>(e)->Action) {
      case acSchedule: RunScheduler(); break;
      case acShowErrors: ShowErrors(); break;
      case acFocus: Focus(); break;
      // Posted by Fill when there is nothing to sign and some document only waits for its status,
      // so the signing pages are skipped.
      case acSend:
        Pages->setCurrentIndex(2);
        Wyslij();
        break;
      default: break;
    }
    return true;
  }
  return QDialog::event(e);
}

void TPocztaEDeklaracje_Form::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  PostAction(acFocus);
}

void TPocztaEDeklaracje_Form::Focus() {
  QListWidget* list = Pages->currentIndex() == 1 ? ListSigned : ListToSign;
  QWidget* viewer = Pages->currentIndex() == 1 ? static_cast<QWidget*>(ViewerSigned) : ViewerToSign;
  if (Pages->currentIndex() == 2)
    Grid->setFocus();
  else if (list->isVisibleTo(this) && list->isEnabled())
    list->setFocus();
  else
    viewer->setFocus();
}

// ---- Filling and previews ------------------------------------------------------------------

void TPocztaEDeklaracje_Form::SetXMLDataList(TXMLDataList* list) {
  FXMLDataList = list;
  Fill();
}

// FToSign and the two list widgets are filled together, so a row number in either list is also an
// index into FToSign. The index in the data list can differ, because documents that need no
// signature are left out.
void TPocztaEDeklaracje_Form::Fill() {
  ListToSign->clear();
  ListSigned->clear();
  FToSign.clear();
  FAwaitingStatus = false;
  FHasToSign = false;
  if (!FXMLDataList) return;
  for (int i = 0; i < FXMLDataList->Count(); ++i) {
    TXMLData* d = FXMLDataList->Item(i);
    const TXMLDataState s = d->State();
    const QByteArray ref = d->RefId();
    // Still marked as to be signed but already numbered by the gateway: such a document needs its
    // status and not a second signature.
    if (s == TXMLDataState::ds_ToSign && !ref.isEmpty() && !ref.startsWith('?')) {
      FAwaitingStatus = true;
    } else if (s == TXMLDataState::ds_ToSign || s == TXMLDataState::ds_Signed) {
      const QString caption = ListCaption(*d, i);
      ListToSign->addItem(caption);
      ListSigned->addItem(caption);
      FToSign << d;
      FHasToSign = true;
    } else if (s == TXMLDataState::ds_DataExpect) {
      FAwaitingStatus = true;
    }
  }
  const bool many = FXMLDataList->Count() > 1;
  ListPanelToSign->setVisible(many);
  ListPanelSigned->setVisible(many);
  SaveAllAction->setEnabled(ListToSign->count() > 1);
  Pages->setCurrentIndex(0);
  if (FHasToSign) {
    ListToSign->setCurrentRow(0);
    ShowPreview();
  } else if (FAwaitingStatus) {
    // Posted, not called, so that the sending starts from the event loop after the caller has
    // finished setting up the window.
    PostAction(acSend);
  }
}

QList<TXMLData*> TPocztaEDeklaracje_Form::EntriesOf(bool) const { return FToSign; }

int TPocztaEDeklaracje_Form::SelectedEntry(bool signedPage) const {
  return (signedPage ? ListSigned : ListToSign)->currentRow();
}

namespace {
QList<TPreviewEntry> PreviewEntries(const QList<TXMLData*>& docs, const TXMLDataList* list) {
  QList<TPreviewEntry> entries;
  for (TXMLData* d : docs) {
    TPreviewEntry e;
    // The caption takes the position in the whole data list, as Fill does, so previews and lists
    // name a document alike.
    e.Caption = ListCaption(*d, list ? list->IndexOf(d) : 0);
    e.Title = d->TitleText();
    e.XML = d->FXML;
    e.SignedData = d->SignedData();
    e.Type = d->FSignatureType;
    entries << e;
  }
  return entries;
}
}  // namespace

void TPocztaEDeklaracje_Form::ShowPreview() {
  if (PreviewTabs->currentIndex() == 1) return ShowFormPreview();
  ViewerToSign->SetZoomEnabled(true);
  // A single document is shown whether or not a row is selected; -1 is passed when there is none
  // to show.
  const int row = FToSign.size() > 1 ? ListToSign->currentRow() : 0;
  ViewerToSign->setHtml(HtmlPreviewPage(PreviewEntries(FToSign, FXMLDataList), FToSign.isEmpty() ? -1 : row));
}

void TPocztaEDeklaracje_Form::ShowFormPreview() {
  ViewerToSign->SetZoomEnabled(false);
  const int row = std::max(0, ListToSign->currentRow());
  if (row >= FToSign.size()) return;
  const QString xml = FToSign[row]->FXML;
  // Only the last result is kept, which saves the transformation when the user switches between
  // the tabs for one document.
  if (xml == FLastXML && !FLastHTML.isEmpty()) {
    ViewerToSign->setHtml(FLastHTML);
    return;
  }
  if (!FXMLToHTML) FXMLToHTML = new TXMLToHTML(this);
  ViewerToSign->setHtml(FormPreviewWaitingText());
  FXMLToHTML->ValidateInData = true;
  FXMLToHTML->RemoveBlancNode = true;
  // The result arrives through a callback, possibly after the window has closed, so the callback
  // holds a guarded pointer and its own copy of the XML the answer belongs to.
  QPointer<TPocztaEDeklaracje_Form> self(this);
  FXMLToHTML->OnEndTransform = [self, xml](QObject*, const QByteArray& html, const QString& err, int) {
    if (!self) return;
    self->FLastXML = xml;
    // When no page came back, the error text takes its place and is remembered like a page.
    self->FLastHTML = CutFormPreview(html.isEmpty() ? err : QString::fromUtf8(html));
    if (self->PreviewTabs->currentIndex() == 1) self->ViewerToSign->setHtml(self->FLastHTML);
  };
  FXMLToHTML->SetXML(xml.toUtf8());
  FXMLToHTML->RunTransform();
}

void TPocztaEDeklaracje_Form::ShowSignedPreview() {
  const int row = FToSign.size() > 1 ? ListSigned->currentRow() : 0;
  // CertIndex is -1 unless this signing chose a certificate; the names are then left out, since
  // they may come from an earlier one.
  const bool cert = FXMLDataList && FXMLDataList->CertIndex >= 0;
  ViewerSigned->setHtml(SignedPreviewPage(PreviewEntries(FToSign, FXMLDataList), FToSign.isEmpty() ? -1 : row,
                                          cert ? FXMLDataList->CertName : QString(),
                                          cert ? FXMLDataList->Issuer : QString()));
}

// ---- Signing -------------------------------------------------------------------------------

bool TPocztaEDeklaracje_Form::SignAll() {
  if (!FXMLDataList) return false;
  FXMLDataList->CertIndex = -1;
  if (FToSign.isEmpty()) return false;
  const auto waiting = [](TXMLData* d) {
    const TXMLDataState s = d->State();
    return s == TXMLDataState::ds_ToSign || s == TXMLDataState::ds_Signed;
  };
  // One signer, and so one choice of certificate, serves all documents: the loop stops at the
  // first that needs it. If none does, the signer stays null and PrepareDocument gets no signer.
  std::unique_ptr<TSignDataEDeklaracje> signer;
  for (int i = 0; i < FXMLDataList->Count(); ++i) {
    TXMLData* d = FXMLDataList->Item(i);
    const int t = int(d->FSignatureType);
    if (waiting(d) && (t == 0 || t == 3 || t == 6)) {
      signer = std::make_unique<TSignDataEDeklaracje>();
      QWidget* active = QApplication::activeWindow();
      if (!TCertList_Form::Choose(*signer, active ? active : this)) return false;
      FXMLDataList->CertIndex = signer->CertIndex;
      if (signer->CertIndex >= 0 && signer->CertIndex < signer->CertificateCount()) {
        FXMLDataList->CertName = signer->Cert(signer->CertIndex).NameFull();
        FXMLDataList->Issuer = signer->Cert(signer->CertIndex).IssuerFull();
      }
      // Reached once at most, so the user is asked a single time however many documents need the
      // certificate.
      break;
    }
  }
  BeginWaitCursor();
  for (int i = 0; i < FXMLDataList->Count(); ++i) {
    TXMLData* d = FXMLDataList->Item(i);
    if (!waiting(d)) continue;
    QByteArray prepared;
    if (!PrepareDocument(d->FSignatureType, d->FXML.toUtf8(), d->FSigData, signer.get(), prepared)) {
      // The signer's own error is preferred; the general text names the document when there is no
      // signer or it gave no reason.
      std::shared_ptr<IError> error = signer ? signer->LastError() : nullptr;
      if (!error)
        error = std::make_shared<TError>(
            1, QStringLiteral("Nie udało się przygotować do wysłania dokumentu \"%1\".").arg(ListCaption(*d, i)));
      FXMLDataList->SetLastError(error);
      // The wait cursor ends before the message opens, so the user does not answer it under a busy
      // pointer.
      EndWaitCursor();
      DialogMessageBox(this, error->Text(), kWarning, MB_OK | MB_ICONERROR);
      return false;
    }
    d->SetSignedData(prepared);
  }
  EndWaitCursor();
  const int row = ListToSign->currentRow();
  Pages->setCurrentIndex(1);
  // Both lists have the same rows, so the document chosen on the first page stays chosen here;
  // Cofnij does the same in the other direction.
  ListSigned->setCurrentRow(row);
  ShowSignedPreview();
  PostAction(acFocus);
  return true;
}

void TPocztaEDeklaracje_Form::Cofnij() {
  const int row = ListSigned->currentRow();
  Pages->setCurrentIndex(0);
  ListToSign->setCurrentRow(row);
  ShowPreview();
}

void TPocztaEDeklaracje_Form::Wyslij() {
  RebuildGrid();
  Pages->setCurrentIndex(2);
  StartSending();
}

// ---- Grid -----------------------------------------------------------------------------------

void TPocztaEDeklaracje_Form::RebuildGrid() {
  const int count = FXMLDataList ? FXMLDataList->Count() : 0;
  Grid->setRowCount(count);
  for (int i = 0; i < count; ++i) RefreshRow(FXMLDataList->Item(i));
}

void TPocztaEDeklaracje_Form::RefreshRow(TXMLData* data) {
  if (!FXMLDataList) return;
  // Grid rows follow the whole data list and not FToSign. A document no longer in the list, or a
  // grid not yet built, makes the call do nothing.
  const int row = FXMLDataList->IndexOf(data);
  if (row < 0 || row >= Grid->rowCount()) return;
  const TXMLDataResult r = data->Result();
  const QStringList texts = {GridDataText(*data, row, FXMLDataList->Count()),
                             GridStateText(data->State(), FUserBreak), QString::fromLatin1(r.RefId),
                             QString::number(r.Status), QString::fromUtf8(r.StatusTxt)};
  for (int c = 0; c < texts.size(); ++c) {
    auto* item = Grid->item(row, c);
    if (!item) {
      item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignVCenter | Qt::AlignLeft);
      Grid->setItem(row, c, item);
    }
    // Cells are made once and then only given new text, so frequent updates from the workers keep
    // the grid's items and selection.
    item->setText(texts[c]);
    if (c == 3) {
      const TGridStatusStyle style = GridStatusStyle(r.Status);
      QFont f = Grid->font();
      f.setBold(style != TGridStatusStyle::Plain);
      item->setFont(f);
      item->setForeground(style == TGridStatusStyle::BoldGreen ? QBrush(Qt::darkGreen)
                          : style == TGridStatusStyle::BoldRed ? QBrush(Qt::red)
                                                               : QBrush());
    }
  }
}

// ---- Sending --------------------------------------------------------------------------------

bool TPocztaEDeklaracje_Form::Handled(TXMLData* data) const {
  return FListOfSentData.contains(data) || IsFinalState(data->State());
}

bool TPocztaEDeklaracje_Form::HasThread(TXMLData* data) const {
  for (TSendThread* t : FSendThreadList)
    if (t->XMLData() == data) return true;
  return false;
}

bool TPocztaEDeklaracje_Form::AnyPending() const {
  if (!FXMLDataList) return false;
  for (int i = 0; i < FXMLDataList->Count(); ++i)
    if (IsPendingState(FXMLDataList->Item(i)->State())) return true;
  return false;
}

void TPocztaEDeklaracje_Form::StartSending(bool resetLoop) {
  RebuildGrid();
  // StopSending may have started the timer at the end of the last round, and the window would
  // otherwise close during this one.
  FAutoCloseTimer->stop();
  // Kept when the scheduler opens its own second round, which is how it knows not to open a third.
  if (resetLoop) FSendLoop = 0;
  FStopAfterRound = false;
  FIsSend = true;
  ZamknijButton->setEnabled(false);
  UpdateButtons();
  bool all = true;
  for (int i = 0; FXMLDataList && i < FXMLDataList->Count(); ++i)
    if (!Handled(FXMLDataList->Item(i))) all = false;
  // The handled list is cleared only when everything is done with, which begins a fresh round. If
  // two of five documents were handled before a break, continuing takes up the other three.
  if (all) FListOfSentData.clear();
  RunScheduler();
  // The scheduler may already have found nothing to do and ended the round, and the busy cursor
  // would then stay on.
  if (FIsSend) Grid->setCursor(Qt::BusyCursor);
}

void TPocztaEDeklaracje_Form::StopThreads(bool abort) {
  for (TSendThread* t : FSendThreadList) t->RequestStop(abort);
}

// Keeps handling events, because a worker may be waiting in OnWindow for this very thread; a plain
// wait on the thread would block both.
void TPocztaEDeklaracje_Form::WaitForThreads(int timeoutMs) {
  const qint64 start = MailboxMs();
  while (!FSendThreadList.isEmpty() && MailboxMs() - start < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Goes through a copy, since ThreadEnded takes the thread off the list. Asking isFinished
    // means the wait does not depend on the queued finished signal arriving.
    for (TSendThread* t : QList<TSendThread*>(FSendThreadList))
      if (t->isFinished()) ThreadEnded(t);
    if (!FSendThreadList.isEmpty()) MailboxWait(10);
  }
}

void TPocztaEDeklaracje_Form::DetachThreads() {
  for (TSendThread* t : FSendThreadList) {
    t->Detach();
    t->setParent(nullptr);
    // A thread that outlives the window frees itself when it ends.
    connect(t, &QThread::finished, t, &QObject::deleteLater);
    // For a thread that finished before the connection above was made, the signal will not come
    // any more.
    if (t->isFinished()) t->deleteLater();
  }
  FSendThreadList.clear();
}

void TPocztaEDeklaracje_Form::StopSending(bool maskAutoClose) {
  // Without abort: a worker finishes the call it is in and then stops, so an answer already on its
  // way is still stored.
  StopThreads(false);
  if (!FSendThreadList.isEmpty()) WaitForThreads(1000);
  FIsSend = false;
  UpdateButtons();
  if ((FSWNParam & kSwnAutoClose) && !maskAutoClose) FAutoCloseTimer->start();
  // Needed a second time, because the buttons are also disabled while the auto-close timer runs,
  // and it may have just started.
  UpdateButtons();
  // The state texts depend on FUserBreak, so all rows are written again and not only those that
  // changed.
  RebuildGrid();
  Grid->unsetCursor();
}

void TPocztaEDeklaracje_Form::StartThread(int index) {
  // The shared pointer goes to the worker, so the document lives on even if the list is cleared
  // while a detached worker still uses it.
  std::shared_ptr<TXMLData> doc = FXMLDataList->Shared(index);
  // Marked before the thread exists, so the grid and the pending check see it as being sent from
  // this moment.
  doc->SetWhenSending();
  auto* t = new TSendThread(doc, this);
  FSendThreadList << t;
  FPeakThreads = std::max(FPeakThreads, int(FSendThreadList.size()));
  // Queued to the thread object itself, so an end still pending when the
  // object goes is dropped with it.
  QPointer<TPocztaEDeklaracje_Form> self(this);
  connect(t, &QThread::finished, t, [self, t] { if (self) self->ThreadEnded(t); }, Qt::QueuedConnection);
  t->start();
}

// Called after every end of a worker. It first fills the free places, then, once each document is
// started or done with, decides whether the round is over and whether another follows.
void TPocztaEDeklaracje_Form::RunScheduler() {
  if (!FXMLDataList) return;
  if (FIsSend && !FSendThreadsTerminate && FSendThreadList.size() < MaxSendThreads()) {
    bool allHandled = true;
    for (int i = 0; i < FXMLDataList->Count(); ++i) {
      TXMLData* d = FXMLDataList->Item(i);
      if (FListOfSentData.contains(d) || HasThread(d) || IsFinalState(d->State())) continue;
      // Looked at again for every document, because processEvents below can end a worker, open a
      // message or let the user press the break button.
      if (FSendThreadList.size() >= MaxSendThreads() || FSendThreadsTerminate || !FIsSend) {
        allHandled = false;
        break;
      }
      StartThread(i);
      MailboxWait(1);
      QCoreApplication::processEvents();
    }
    if (allHandled && FIsSend) {
      bool someLeft = !FSendThreadList.isEmpty();
      for (int i = 0; i < FXMLDataList->Count(); ++i)
        if (!Handled(FXMLDataList->Item(i))) someLeft = true;
      if (someLeft) {
        // Workers still running need nothing here: their end posts this action again.
        if (FSendThreadList.isEmpty()) {
          StopSending(false);
          if (DoSkutku->isChecked() && !FStopAfterRound && AnyPending()) StartSending();
        }
      } else {
        StopSending(false);
        if (FStopAfterRound) {
          // A failure was told: no round of its own.
        } else if (DoSkutku->isChecked()) {
          // With the checkbox set rounds go on until nothing is pending or the user breaks off.
          if (!FUserBreak && AnyPending()) StartSending();
        } else {
          ++FSendLoop;
          // Without it there is one extra round. The first end raises the counter from 0 to 1 and
          // starts again, the second raises it to 2 and stops.
          if (FSendLoop < 2 && !FUserBreak && AnyPending()) StartSending(false);
        }
      }
    }
  }
  UpdateButtons();
}

void TPocztaEDeklaracje_Form::RecordSent(TXMLData* data) {
  if (!FListOfSentData.contains(data)) FListOfSentData << data;
}

void TPocztaEDeklaracje_Form::CallStatusProc(TXMLData* data) {
  if (!FOnChangeStatusProc) return;
  const QByteArray ref = data->RefId();
  // Without a reference there is nothing to report. The callback gets the temporary key as well,
  // so the caller can match the new number to the document it added.
  if (ref.isEmpty()) return;
  const QByteArray temp = data->FRefIdTemp;
  FOnChangeStatusProc(temp.constData(), ref.constData());
}

void TPocztaEDeklaracje_Form::ThreadEnded(TSendThread* thread) {
  // One end can be noticed twice, by WaitForThreads and by the queued signal; only the first finds
  // the thread on the list.
  if (!FSendThreadList.contains(thread)) return;
  FSendThreadList.removeAll(thread);
  if (std::shared_ptr<IError> error = thread->XMLData()->LastError()) {
    bool known = false;
    // Errors equal in number and text are kept once, so ten documents failing for one reason give
    // one message.
    for (const auto& e : FLastErrors)
      if (e->Id() == error->Id() && e->Text() == error->Text()) known = true;
    if (!known) FLastErrors << error;
  }
  thread->wait();
  thread->deleteLater();
  if (FDestroying) return;
  // With errors waiting the scheduler is not called; ShowErrors does that after the user has
  // answered.
  if (!FLastErrors.isEmpty() && !FSendThreadsTerminate) FErrorTimer->start();
  if (FLastErrors.isEmpty() && !FSendThreadsTerminate) PostAction(acSchedule);
  UpdateButtons();
}

void TPocztaEDeklaracje_Form::ShowErrors() {
  const QList<std::shared_ptr<IError>> errors = FLastErrors;
  // Emptied before the message opens, because its event loop lets other workers end and add
  // errors, which must stay for the next message.
  FLastErrors.clear();
  if (errors.isEmpty()) return;
  // A lone error numbered 3 is treated as a lost connection. The document was not recorded as
  // handled, so after OK the scheduler starts it again; Cancel counts as a break by the user.
  if (errors.size() == 1 && errors[0]->Id() == 3) {
    QString text = MailboxIsOnline() ? QStringLiteral("Nie można nawiązać połączenia z serwerem. Proszę usunąć blokadę.")
                                     : QStringLiteral("Brak połączenia z internetem. Proszę podłączyć internet.");
    if (!errors[0]->Text().isEmpty()) text += QStringLiteral("\r\nSzczegóły błędu: ") + errors[0]->Text();
    if (DialogMessageBox(this, text, kWarning, MB_OKCANCEL | MB_ICONERROR) == IDCANCEL) {
      FUserBreak = true;
      StopSending(false);
    } else {
      PostAction(acSchedule);
    }
  } else {
    // Not a connection to wait for: the failed documents are not sent again
    // by themselves (one the gateway may have taken would go twice); the
    // round goes on for the others and then ends, "Kontynuuj" left to the
    // user.
    FStopAfterRound = true;
    for (int i = 0; FXMLDataList && i < FXMLDataList->Count(); ++i) {
      TXMLData* d = FXMLDataList->Item(i);
      if (d->LastError() && !HasThread(d)) RecordSent(d);
    }
    if (errors.size() == 1) {
      DialogMessageBox(this, errors[0]->Text(), kWarning, MB_OK);
    } else {
      QStringList texts;
      for (const auto& e : errors) texts << e->Text();
      DialogMessageBox(this, texts.join(QStringLiteral("\r\n\r\n")),
                       QStringLiteral("UWAGA! Wystąpiły następujące błędy:"), MB_OK);
    }
    PostAction(acSchedule);
  }
}

void TPocztaEDeklaracje_Form::UpdateButtons() {
  // With the keep flag set, the break button and the checkbox keep the text and visibility they
  // have, whatever the sending does.
  if (!(FSWNParam & kSwnKeepStopButton)) {
    const bool noWait = FSWNParam & kSwnNoWaitForStatus;
    if (FIsSend) {
      BreakButton->setText(QStringLiteral("Przerwij"));
      BreakButton->setVisible(true);
      DoSkutku->setVisible(!noWait);
    } else {
      const bool pending = AnyPending();
      BreakButton->setText(QStringLiteral("Kontynuuj"));
      BreakButton->setVisible(pending);
      DoSkutku->setVisible(!noWait && pending);
    }
  }
  const bool closing = FAutoCloseTimer->isActive();
  BreakButton->setEnabled(!closing);
  DoSkutku->setEnabled(!closing);
  // Closing by this button is possible only without workers; the window's own close goes through
  // done, which can stop them.
  ZamknijButton->setEnabled(FSendThreadList.isEmpty());
}

void TPocztaEDeklaracje_Form::BreakOrContinue() {
  if (FIsSend) {
    // Set before StopSending, which writes the grid's state texts with it. The true argument holds
    // back auto-close, so the window stays open for "Kontynuuj".
    FUserBreak = true;
    StopSending(true);
  } else {
    FSendThreadsTerminate = false;
    FUserBreak = false;
    StartSending();
  }
}

void TPocztaEDeklaracje_Form::AutoCloseTick() {
  // The timer repeats every 100 ms, so closing is only put off until the last worker has left the
  // list.
  if (!FSendThreadList.isEmpty()) return;
  FAutoCloseTimer->stop();
  // Tells done that closing is decided, so it does not ask the user about breaking off.
  FClosing = true;
  done(Pages->currentIndex() == 2 && !FUserBreak ? QDialog::Accepted : QDialog::Rejected);
}

void TPocztaEDeklaracje_Form::Zamknij() {
  const qint64 start = MailboxMs();
  while (!FSendThreadList.isEmpty() && MailboxMs() - start < CloseTimeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    MailboxWait(100);
  }
  FClosing = true;
  done(FIsSend || FUserBreak ? QDialog::Rejected : QDialog::Accepted);
}

// All ways of closing meet here. During sending the first pass only asks, stops the workers and
// starts the timer; AutoCloseTick then calls again with FClosing set, and that second pass really
// closes.
void TPocztaEDeklaracje_Form::done(int r) {
  if (FIsSend && !FClosing) {
    if (DialogMessageBox(this, QStringLiteral("Czy przerwać wysyłanie?"), kWarning, MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
      return;
    FUserBreak = true;
    for (int i = 0; FXMLDataList && i < FXMLDataList->Count(); ++i)
      if (int(FXMLDataList->Item(i)->State()) > int(TXMLDataState::ds_Signed)) FUserBreak = false;
    FClosing = true;
    FSendThreadsTerminate = true;
    StopThreads(true);
    StopSending(true);
    FAutoCloseTimer->start();
    UpdateButtons();
    return;
  }
  FClosing = true;
  FSendThreadsTerminate = true;
  FAutoCloseTimer->stop();
  FErrorTimer->stop();
  StopThreads(true);
  WaitForThreads(CloseTimeoutMs);
  DetachThreads();
  // On the sending page a finished, unbroken sending counts as accepted, even if the window was
  // closed in a way that means rejection.
  if (Pages->currentIndex() == 2 && !FUserBreak && !FIsSend) r = QDialog::Accepted;
  FIsSend = false;
  QDialog::done(r);
}

// ---- Saving ---------------------------------------------------------------------------------

bool TPocztaEDeklaracje_Form::WriteDocument(const QString& file, const QByteArray& bytes, QString& error) {
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed save
  // leaves an existing file as it was.
  QSaveFile f(file);
  if (!f.open(QIODevice::WriteOnly) || f.write(CrLfLines(bytes)) < 0 || !f.commit()) {
    error = QStringLiteral("Nie można zapisać pliku \"%1\": %2").arg(QDir::toNativeSeparators(file), f.errorString());
    return false;
  }
  return true;
}

void TPocztaEDeklaracje_Form::SaveSelected() {
  const bool signedPage = Pages->currentIndex() == 1;
  // Without a selection the row is -1, and the first document is taken.
  const int row = std::max(0, SelectedEntry(signedPage));
  if (row >= FToSign.size()) return;
  TXMLData* d = FToSign[row];
  const QString caption = (signedPage ? ListSigned : ListToSign)->item(row)->text();
  const QString ext = signedPage ? QStringLiteral(".Sign") : QStringLiteral(".XML");
  const QString filter = signedPage ? QStringLiteral("Plik Sign|*.Sign|Plik tekstowy|*.txt|Wszystkie|*.*")
                                    : QStringLiteral("Plik XML|*.XML|Plik tekstowy|*.txt|Wszystkie|*.*");
  const QString last = LastSavePath();
  QString file = SafeFileName(caption + ext);
  if (!last.isEmpty()) file = QDir(last).filePath(file);
  // The default extension is passed without its dot, so ".XML" becomes "XML".
  if (!DialogSaveFile(this, QString(), filter, ext.mid(1), file)) return;
  QString error;
  if (!WriteDocument(file, signedPage ? d->SignedData() : d->FXML.toUtf8(), error)) {
    DialogMessageBox(this, error, kWarning, MB_OK | MB_ICONERROR);
    return;
  }
  // Remembered only after a successful save, and shared with SaveAll as its starting folder.
  StoreSavePath(QFileInfo(file).absolutePath());
  if (ShowInExplorer) ShowInExplorer(file);
}

bool TPocztaEDeklaracje_Form::ChooseFolder(const QString& start, QString& folder) {
  const QString caption = QStringLiteral("Wybierz folder dla plików XML");
  // With a dialog script active no folder window opens. The script is asked as for an open-file
  // dialog, and a missing answer, a 0 result or an empty value counts as cancelled.
  if (TDialogScript* script = ActiveDialogScript()) {
    TDialogRequest request;
    request.Kind = TDialogKind::OpenFile;
    request.Caption = caption;
    request.Value = start;
    TDialogAnswer answer;
    if (!script->Take(request, answer) || answer.Result == 0 || answer.Value.isEmpty()) return false;
    folder = answer.Value;
    return true;
  }
  folder = QFileDialog::getExistingDirectory(this, caption, start);
  return !folder.isEmpty();
}

void TPocztaEDeklaracje_Form::SaveAll() {
  const bool signedPage = Pages->currentIndex() == 1;
  QString folder;
  if (!ChooseFolder(LastSavePath(), folder)) return;
  StoreSavePath(folder);
  QListWidget* list = signedPage ? ListSigned : ListToSign;
  QString lastFile;
  for (int i = 0; i < list->count() && i < FToSign.size(); ++i) {
    const QString file = QDir(folder).filePath(SaveAllFileName(list->item(i)->text(), signedPage));
    QString error;
    if (WriteDocument(file, signedPage ? FToSign[i]->SignedData() : FToSign[i]->FXML.toUtf8(), error)) {
      lastFile = file;
      continue;
    }
    // After the last file there is nothing to continue with, so the error is only told. With three
    // files, a failure on the second asks whether to go on and one on the third does not.
    if (i + 1 == list->count()) {
      DialogMessageBox(this, error, kWarning, MB_OK | MB_ICONERROR);
    } else if (DialogMessageBox(this, error + QStringLiteral("\r\n\r\nCzy kontynuować zapis kolejnych plików?"),
                                kWarning, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      break;
    }
  }
  // Only the last file written successfully is shown, so a run in which all saves failed shows
  // nothing.
  if (!lastFile.isEmpty() && ShowInExplorer) ShowInExplorer(lastFile);
}

// ---- Opening -----------------------------------------------------------------------------------

bool ShowPocztaEDeklaracje(QWidget* owner, bool test, quint16 param, TChangeStatusEvent onChangeStatus) {
  try {
    TPocztaEDeklaracje_Form form(owner);
    form.SetUseSynapse(MaxSendThreadsFor(EngineMode()) == 1);
    form.SetTest(test);
    form.SetSWNParam(param);
    form.SetOnChangeStatusProc(onChangeStatus);
    // Comes after the other settings, because filling the window can already post the start of
    // sending, and workers copy the test flag and parameters when they are made.
    form.SetXMLDataList(&GlobalXMLDataList());
    return DialogExec(&form) == QDialog::Accepted;
  } catch (...) {
    return false;
  }
}

}  // namespace ekspedon
