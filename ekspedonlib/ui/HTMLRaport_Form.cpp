/*
 * Keeps report lines in one process-wide list and shows them in a single window made on demand.
 * AddRaport stores a line and passes it to the window, which appends it to its own HTML text and
 * renders it a moment later through a short timer. The stored list outlives hide mode, so a window
 * made later is filled from it. Closing the window or calling ClearRaport empties the list. The
 * window pointer and the flags are plain shared state with no locking, and the widgets tie these
 * calls to the GUI thread.
 */
#include "ekspedonlib/ui/HTMLRaport_Form.h"

#include "vosk2lib/ekspedon/UVosk2LIBCodePage.h"
#include "vosk2lib/ekspedon/UVosk2LIBRegistry.h"
#include "vosk2lib/ui/UDialogSeam.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace ekspedon::raport {

namespace {
// A QPointer, so it turns null by itself once the window is deleted.
QPointer<Tform_Raport> gWindow;
// Set by ShowRaport alone; a window that AddRaport brought up does not count as shown.
bool gShownModeless = false;

// A new window is given every stored line at once, so a caller that has just stored a line must
// not add it again.
Tform_Raport* EnsureWindow() {
  if (gWindow.isNull()) {
    gWindow = new Tform_Raport();
    for (const QString& line : Raport().Lines) gWindow->AddLine(line);
  }
  return gWindow.data();
}
}  // namespace

QString SupportAddress() {
  TRegIniFile ini(QStringLiteral("Software\\Morvik"));
  return ini.ReadString(QStringLiteral("Raport"), QStringLiteral("AdresPomocy"),
                        QString::fromUtf16(kDefaultSupportAddress));
}

TRaport& Raport() {
  static TRaport raport;
  return raport;
}

Tform_Raport::Tform_Raport(QWidget* owner) : TMRVForm(owner) {
  setWindowTitle(QStringLiteral("Raport"));
  setMinimumWidth(440);
  // The window can pop up in the middle of other work, so it must not take the keyboard focus.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setModal(false);
  HTMLViewer1 = new QTextBrowser(this);
  QFont font(QStringLiteral("Arial"), 10);
  HTMLViewer1->setFont(font);
  // A clicked link would otherwise replace the report in the viewer.
  HTMLViewer1->setOpenLinks(false);
  b_Zapisz = new QPushButton(QStringLiteral("&Zapisz"), this);
  b_Zapisz->setToolTip(QStringLiteral("Zapisuje do pliku cały tekst raportu"));
  b_Kopiuj = new QPushButton(QStringLiteral("&Kopiuj"), this);
  b_Kopiuj->setToolTip(QStringLiteral("Kopiuje do schowka cały tekst lub wybraną jego część."));
  b_Drukuj = new QPushButton(QStringLiteral("&Drukuj raport"), this);
  b_Drukuj->setToolTip(QStringLiteral("Drukuje cały tekst raportu."));
  b_WyslijRaport = new QPushButton(QStringLiteral("Wyślij raport"), this);
  b_WyslijRaport->setToolTip(QStringLiteral("Wysyła e-mailem do pomocy technicznej cały raport lub zaznaczoną część."));
  // In a dialog, Enter would otherwise press one of these buttons.
  for (QPushButton* b : {b_Zapisz, b_Kopiuj, b_Drukuj, b_WyslijRaport}) b->setAutoDefault(false);
  connect(b_Zapisz, &QPushButton::clicked, this, &Tform_Raport::Zapisz);
  connect(b_Kopiuj, &QPushButton::clicked, this, &Tform_Raport::Kopiuj);
  connect(b_Drukuj, &QPushButton::clicked, this, &Tform_Raport::Drukuj);
  connect(b_WyslijRaport, &QPushButton::clicked, this, &Tform_Raport::WyslijRaport);

  PopupMenu = new QMenu(this);
  PopupMenu->addAction(QStringLiteral("Zapisz do pliku"), this, &Tform_Raport::Zapisz);
  PopupMenu->addAction(QStringLiteral("Zapisz do schowka"), this, &Tform_Raport::Kopiuj);
  PopupMenu->addAction(QStringLiteral("Drukuj"), this, &Tform_Raport::Drukuj);
  PopupMenu->addAction(QStringLiteral("Wyslij raport pocztą"), this, &Tform_Raport::WyslijRaport);
  PopupMenu->addSeparator();
  PopupMenu->addAction(QStringLiteral("Zamknij raport"), this, &QWidget::close);
  HTMLViewer1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(HTMLViewer1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu->popup(HTMLViewer1->viewport()->mapToGlobal(p)); });

  // Each added line restarts the 10 ms wait, so a quick burst of lines is rendered once, after the
  // last of them.
  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(10);
  connect(Timer1, &QTimer::timeout, this, &Tform_Raport::Reload);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {b_Zapisz, b_Kopiuj, b_Drukuj, b_WyslijRaport}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(HTMLViewer1);
  layout->addLayout(buttons);
  resize(560, 400);
}

Tform_Raport::~Tform_Raport() = default;

void Tform_Raport::AddLine(const QString& line) {
  memo1 += line + QStringLiteral("<br>");
  Timer1->start();
}

// With "A&lt;br&gt;" shown, FShown is 5; after "B" is added the text has 10 characters and only
// mid(5), "B&lt;br&gt;", is inserted. An unchanged text just scrolls to the end.
void Tform_Raport::Reload() {
  Timer1->stop();
  if (FShown == 0 || FShown > memo1.size()) {
    HTMLViewer1->setHtml(memo1);
  } else if (FShown < memo1.size()) {
    // Each line is a whole fragment, so the lines appended after the text
    // shown read as the whole text would.
    QTextCursor end(HTMLViewer1->document());
    // A separate cursor, so the insertion does not replace what the user has selected in the
    // viewer.
    end.movePosition(QTextCursor::End);
    end.insertHtml(memo1.mid(FShown));
  }
  FShown = memo1.size();
  HTMLViewer1->verticalScrollBar()->setValue(HTMLViewer1->verticalScrollBar()->maximum());
}

// Built from memo1 and not from the viewer, so lines still waiting for the timer are included. The
// title is filled in before memo1 is joined on, which leaves a "%1" inside a report line
// untouched. The charset named here must agree with the code page StringToAnsi writes.
QByteArray Tform_Raport::FileText() const {
  const QString head = QStringLiteral(
                           "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                           "charset=windows-1250\"><title>%1</title></head><body>")
                           .arg(QString::fromUtf16(kApplicationTitle));
  return StringToAnsi(head + memo1 + QStringLiteral("</body></html>"));
}

void Tform_Raport::Zapisz() {
  const bool wasVisible = isVisible();
  hide();
  QString file;
  const bool chosen = DialogSaveFile(this, QStringLiteral("Zapisz raport do pliku"),
                                     QStringLiteral("Pliki html|*.html|Wszystkie pliki|*.*"), QStringLiteral("HTML"),
                                     file);
  // Comes before the check, so a cancelled dialog brings the window back too.
  if (wasVisible) show();
  if (!chosen) return;
  // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as it
  // was.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(FileText()) < 0 || !out.commit())
    ActiveMessageBox(QStringLiteral("Nie można zapisać pliku \"%1\".").arg(file), QStringLiteral("Błąd"),
                     MB_OK | MB_ICONERROR);
}

// Reads the rendered document, so callers run Reload first or the newest lines could be absent.
QString Tform_Raport::SelectedOrAllText() const {
  const QString selected = HTMLViewer1->textCursor().selectedText();
  if (!selected.isEmpty()) return QString(selected).replace(QChar(0x2029), QLatin1Char('\n'));
  return HTMLViewer1->toPlainText();
}

void Tform_Raport::Kopiuj() {
  Reload();
  QGuiApplication::clipboard()->setText(SelectedOrAllText());
}

void Tform_Raport::Drukuj() {
  Reload();
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (DialogExec(&dialog) != QDialog::Accepted) return;
  HTMLViewer1->document()->print(&printer);
}

void Tform_Raport::WyslijRaport() {
  Reload();
  // Taken before the question, so lines arriving while the box is open do not change what is sent.
  const QString text = SelectedOrAllText();
  const int answer = ActiveMessageBox(QStringLiteral("Czy wysłać raport do Pomocy technicznej MRV?"),
                                      QStringLiteral("Wysyłanie raportu."),
                                      MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
  // Yes fills in the support address, No leaves the recipient empty, and any other answer sends
  // nothing.
  if (answer != IDYES && answer != IDNO) return;
  SendMapiMail(answer == IDYES ? SupportAddress() : QString(), QString(),
               QStringLiteral("Raport z programu: ") + QString::fromUtf16(kApplicationTitle),
               text.split(QLatin1Char('\n')), QString(), true, this);
}

// Deletion is deferred because Qt still uses the object after this handler returns.
void Tform_Raport::closeEvent(QCloseEvent* event) {
  Raport().Lines.clear();
  gShownModeless = false;
  event->accept();
  deleteLater();
}

Tform_Raport* RaportWindow() { return gWindow.data(); }

void AddRaport(const QString& line) {
  // Stored first, because EnsureWindow fills a new window from this list.
  Raport().Lines.append(line);
  // In hide mode an existing window still gets the line, but none is created or shown.
  if (Raport().HideMode) {
    if (!gWindow.isNull()) gWindow->AddLine(line);
    return;
  }
  if (gWindow.isNull()) {
    EnsureWindow();
  } else {
    gWindow->AddLine(line);
  }
  if (!gWindow->isVisible()) gWindow->show();
}

// For long work that does not return to the event loop, where the timer could not fire. User input
// is handled here too, so the report may be closed and its lines emptied during the call.
void RefreshRaport() {
  if (gWindow.isNull()) return;
  gWindow->Reload();
  gWindow->repaint();
  QCoreApplication::processEvents();
}

void ClearRaport() {
  Raport().Lines.clear();
  gShownModeless = false;
  if (!gWindow.isNull()) {
    Tform_Raport* w = gWindow.data();
    // Let go before the deferred deletion, so the next line gets a fresh window and not the one
    // about to go. HideMode stays as it was.
    gWindow.clear();
    w->hide();
    w->deleteLater();
  }
}

void ResetRaport() { ClearRaport(); }

void HideRaport() {
  if (!gWindow.isNull()) gWindow->hide();
  Raport().HideMode = true;
}

// Creates no window; lines gathered without one appear at the next AddRaport or ShowRaport.
void UnhideRaport() {
  Raport().HideMode = false;
  if (!gWindow.isNull()) gWindow->show();
}

void ShowRaport() {
  UnhideRaport();
  Tform_Raport* w = EnsureWindow();
  w->Reload();
  w->show();
  w->raise();
  gShownModeless = true;
}

void ShowRaportModal() {
  Raport().HideMode = false;
  Tform_Raport* w = EnsureWindow();
  w->Reload();
  w->show();
  w->raise();
  // Qt applies a change of modality only to a hidden window, so it must be hidden before setModal.
  w->hide();
  gShownModeless = false;
  // Closing the window schedules its deletion, so it may be gone when the dialog loop returns.
  QPointer<Tform_Raport> guard(w);
  w->setModal(true);
  DialogExec(w);
  if (!guard.isNull()) w->setModal(false);
}

bool IsRaportShown() { return gShownModeless; }

}  // namespace ekspedon::raport
