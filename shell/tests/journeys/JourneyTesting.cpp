/*
 * Runs the program as a user would, from its start to a sent document, and checks the amounts
 * reached. The fixture prepares private folders, a test PKI and a gateway before it starts a
 * session, since the program reads them from then on. Dialogs block the journey's own call, so a
 * timer-driven object looks at the active modal window and answers it from inside that window's
 * event loop. The free functions fill a settlement directly or through keys and menus, wait for
 * the form view to settle, and compare boxes with the shared tables.
 */
#include "shell/tests/journeys/JourneyTesting.h"
#include "shell/tests/journeys/JourneyHouseholdsBoxes.h"

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tree/uFormulMenu.h"
#include "formview/tree/uFormulTree.h"
#include "formview/uFormView.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uSubFieldPanel.h"
#include "formview/uWidokStronFormularzy.h"
#include "shell/tests/ProgramSendTesting.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"
#include "shell/uProgram.h"
#include "testing/TestEnvironment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <utility>
#include <map>

namespace koltar::testing {

namespace {

// The folder of the pictures: KOLTAR_SCREENSHOT_DIR, else one temporary
// folder per run.
QString ScreenshotFolder() {
  // A configured folder wins; otherwise the static keeps all pictures of one run in the same
  // temporary folder.
  const QString configured = qEnvironmentVariable("KOLTAR_SCREENSHOT_DIR");
  if (!configured.isEmpty()) return configured;
  static const QString fallback = MakeTempDir(QStringLiteral("journey-shots"));
  return fallback;
}

// The folders the journey gives its own place.
const char* const kXdgVariables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};

}  // namespace

// Returns the path of the picture, or an empty string if there is no widget, the folder cannot be
// made or the file cannot be written. The program's name leads the file name, so test programs
// sharing a folder do not overwrite each other's steps; a step `1/2 sent` becomes `1_2_sent`.
QString SaveJourneyScreenshot(QWidget* w, const QString& step) {
  if (!w) return {};
  const QString folder = ScreenshotFolder();
  if (!QDir().mkpath(folder)) return {};
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  QString name = step;
  // A step's name is a file name's part, never a path.
  for (QChar& c : name)
    if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_')) c = QLatin1Char('_');
  const QString path = QDir(folder).filePath(program + QLatin1Char('_') + name + QStringLiteral(".png"));
  // grab() renders the widget itself, so windows lying over it do not appear in the picture.
  if (!w->grab().toImage().save(path, "PNG")) return {};
  std::printf("journey picture: %s\n", qPrintable(path));
  return path;
}

// Each driver numbers its own property prefix, such as `journeyDone2_`, so marks left on a window
// by an earlier driver do not count for this one. The timer looks every 20 ms, also inside the
// event loop of a modal dialog.
TJourneyModalDriver::TJourneyModalDriver() {
  static int drivers = 0;
  FDonePrefix = "journeyDone" + QByteArray::number(++drivers) + '_';
  FTimer.setInterval(20);
  connect(&FTimer, &QTimer::timeout, this, [this] { Step(); });
  FTimer.start();
}

TJourneyModalDriver::~TJourneyModalDriver() = default;

// Marked on the window itself, not by its address: a message box is made
// on its caller's stack, so the next box of the same caller takes the last
// one's address, and it is a new window to answer.
bool TJourneyModalDriver::Done(QWidget* modal, const char* action) const {
  // A property that was never set reads as false, so a new window starts with nothing done.
  return modal->property(QByteArray(FDonePrefix + action).constData()).toBool();
}

// Tests and marks in one go: true the first time for this window and action, false at every later
// look. Callers check that the button is there first where it may appear late, so the mark is not
// spent in vain.
bool TJourneyModalDriver::Once(QWidget* modal, const char* action) {
  if (Done(modal, action)) return false;
  modal->setProperty(QByteArray(FDonePrefix + action).constData(), true);
  return true;
}

namespace {
// The click is queued so that Step() returns before it runs. A direct click that opens another
// dialog would keep Step() on the stack for as long as that dialog lasts, and nobody would answer
// it.
void Click(QAbstractButton* b) { QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection); }
}  // namespace

// One look at the topmost modal window. The first branch that recognises it handles it and
// returns, so a window gets at most one action per look, and a window with several stages is moved
// on over several looks.
void TJourneyModalDriver::Step() {
  using ProgramSendTesting::VisibleButtonOf;
  // The note is taken away at every look and put back only by the mailbox branch, so it matches
  // only when the look just before found the same window ready to close.
  QWidget* const settled = std::exchange(FMailboxSettled, nullptr);
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible()) return;
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    if (!Once(modal, "box")) return;
    Log << QStringLiteral("box: ") + box->text();
    // Any message box counts, whatever its text; the mailbox branch uses this to tell a sending
    // that has reported something from one still running.
    FBoxSinceSend = true;
    // The journey's own answer comes first. If it has none, or the box lacks that button, Yes is
    // taken, then OK, and a box with neither is rejected.
    const QMessageBox::StandardButton wanted = BoxAnswer ? BoxAnswer(box->text()) : QMessageBox::NoButton;
    if (wanted != QMessageBox::NoButton)
      if (QAbstractButton* button = box->button(wanted)) {
        Click(button);
        return;
      }
    for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::Ok})
      if (QAbstractButton* button = box->button(b)) {
        Click(button);
        return;
      }
    QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
    return;
  }
  const QString kind = QString::fromLatin1(modal->metaObject()->className());
  if (modal->objectName() == u"CertificatePassword") {
    // Each prompt is a window of its own, often at the last one's address.
    if (modal->property("journeyAnswered").toBool()) return;
    // This mark has no driver prefix, so a prompt answered once is left alone by every driver.
    modal->setProperty("journeyAnswered", true);
    Log << QStringLiteral("password");
    QLabel* prompt = modal->findChild<QLabel*>();
    PasswordPrompts << (prompt ? prompt->text() : QString());
    // Passwords are used up in order, one per prompt: a wrong one followed by the right one plays
    // a failed first try. Once the list is empty the prompt is cancelled.
    if (Passwords.isEmpty()) {
      QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
      return;
    }
    if (auto* edit = modal->findChild<QLineEdit*>()) edit->setText(Passwords.takeFirst());
    if (QPushButton* ok = VisibleButtonOf(modal, QStringLiteral("OK"))) Click(ok);
    return;
  }
  if (modal->objectName() == u"CertList_Form") {
    if (!Once(modal, "certificate")) return;
    Log << QStringLiteral("certificate");
    auto* list = modal->findChild<QListWidget*>();
    // A first row that cannot be selected is treated like an empty list, and the choice is
    // cancelled.
    if (list && list->count() > 0 && (list->item(0)->flags() & Qt::ItemIsSelectable)) {
      list->item(0)->setSelected(true);
      if (QPushButton* b = VisibleButtonOf(modal, QStringLiteral("Wybierz"))) Click(b);
    } else if (QPushButton* b = VisibleButtonOf(modal, QStringLiteral("Anuluj"))) {
      Click(b);
    }
    return;
  }
  if (modal->findChild<QPushButton*>(QStringLiteral("rPrintButton"))) {
    if (!Once(modal, "print")) return;
    Log << QStringLiteral("print");
    // `Printed` is set after click() returns, so it becomes true only when the work done inside
    // the click is over.
    if (QPushButton* b = VisibleButtonOf(modal, QStringLiteral("Drukuj wszystko wybrane")))
      QMetaObject::invokeMethod(b, [this, b] {
        b->click();
        Printed = true;
      }, Qt::QueuedConnection);
    return;
  }
  // The class name may carry a namespace, hence the search for a part of it instead of an
  // equality.
  if (kind.contains(QLatin1String("TSelectFormulToSend_Form"))) {
    // The wizard is met twice: first to send, then, once the send's click has returned, to be
    // closed. `AfterSend` sees it before it closes.
    if (SendReturned) {
      if (!Once(modal, "close")) return;
      Log << QStringLiteral("wizard: close");
      if (AfterSend) AfterSend(modal);
      if (QPushButton* b = VisibleButtonOf(modal, QStringLiteral("Zamknij"))) Click(b);
      else QMetaObject::invokeMethod(modal, "close", Qt::QueuedConnection);
      return;
    }
    QPushButton* send = VisibleButtonOf(modal, QStringLiteral("Wyślij >>"));
    // The button is looked for before the mark is set, so a wizard that is not ready yet is tried
    // again at the next look.
    if (!send || !Once(modal, "send")) return;
    Log << QStringLiteral("wizard: send");
    if (BeforeSend) BeforeSend(modal);
    // The whole send runs inside the button's click.
    QMetaObject::invokeMethod(send, [this, send] {
      // Dialogs opened during the send are answered by later looks while this click is still
      // running; `SendReturned` turns true only after it has come back.
      send->click();
      SendReturned = true;
    }, Qt::QueuedConnection);
    return;
  }
  if (kind.contains(QLatin1String("TEditPodpis_Form"))) {
    if (!Once(modal, "authorization")) return;
    Log << QStringLiteral("authorization");
    // With a signature the form is passed on as it stands; without one its first edit gets the
    // amount 0 before the unsigned send is pressed.
    if (WithSignature) {
      if (QPushButton* b = VisibleButtonOf(modal, QStringLiteral("Wyślij z podpisem >>"))) Click(b);
      return;
    }
    if (auto* amount = modal->findChild<QLineEdit*>()) amount->setText(QStringLiteral("0"));
    if (QPushButton* b = VisibleButtonOf(modal, QStringLiteral("Wyślij bez podpisu >>"))) Click(b);
    return;
  }
  if (kind.contains(QLatin1String("TPocztaEDeklaracje_Form"))) {
    QPushButton* b = nullptr;
    // Signing and sending are separate looks: the send button is tried only when there is no
    // signing left to do.
    if ((b = VisibleButtonOf(modal, QStringLiteral("Podpisz"))) && Once(modal, "sign")) {
      Log << QStringLiteral("mailbox: sign");
      if (BeforeSign) BeforeSign(modal);
      Click(b);
      return;
    }
    if ((b = VisibleButtonOf(modal, QStringLiteral("Wyślij"))) && Once(modal, "mailsend")) {
      Log << QStringLiteral("mailbox: send");
      // Cleared before the queued click runs, so only boxes shown from this sending on count as
      // its outcome.
      FBoxSinceSend = false;
      Click(b);
      return;
    }
    // The sending ended (or stopped) and the window stayed: closed. A
    // sending that failed leaves the window "sending" with nothing running
    // once its error was told: closed too (the stop's question confirmed).
    // A look can come inside the loop of a message box that has just been
    // answered, before the window went on from it (the round it posts, the
    // end of the sending): the window is closed only when it is still
    // ready at the next look, after what it posted for itself.
    if (Done(modal, "mailsend") &&
        !VisibleButtonOf(modal, QStringLiteral("Wyślij")) &&
        (FBoxSinceSend || !VisibleButtonOf(modal, QStringLiteral("Przerwij"))) &&
        (b = VisibleButtonOf(modal, QStringLiteral("Zamknij")))) {
      if (settled != modal) {
        FMailboxSettled = modal;
        return;
      }
      if (Once(modal, "mailclose")) {
        Log << QStringLiteral("mailbox: close");
        Click(b);
      }
    }
    return;
  }
  // Windows of no known kind go to the journey's own handler, at every look until it returns true.
  // One that nobody handles is logged once and left open.
  if (Other && Other(modal)) return;
  if (Once(modal, "unexpected")) Log << QStringLiteral("unexpected: ") + kind + u' ' + modal->windowTitle();
}

// The gateway is built from the PKI, so the class must declare `Pki` ahead of `Gateway`; members
// are initialised in the order of declaration.
TJourneyTest::TJourneyTest()
    : Folder(MakeTempDir(QStringLiteral("journey"))),
      Pki(MakeTempDir(QStringLiteral("journey-pki"))),
      Gateway(Pki) {}

TJourneyTest::~TJourneyTest() = default;

void TJourneyTest::SetUp() {
  // Settings, data and cache of the journey's own, before anything reads them.
  const QString home = MakeTempDir(QStringLiteral("journey-home"));
  // These stay the same for the whole test, so a restarted program finds the settings and data of
  // its previous run.
  qputenv(kXdgVariables[0], QFile::encodeName(home + QStringLiteral("/config")));
  qputenv(kXdgVariables[1], QFile::encodeName(home + QStringLiteral("/data")));
  qputenv(kXdgVariables[2], QFile::encodeName(home + QStringLiteral("/cache")));
  // The desktop's shortcuts too (the uninstall path deletes them).
  QDir().mkpath(home + QStringLiteral("/home"));
  qputenv("HOME", QFile::encodeName(home + QStringLiteral("/home")));
  // The screen size is copied here, so changing `Screen` later has no effect. The date and the
  // file dialog's answer are read through `this` at each call, so a journey can change them while
  // the program runs.
  if (Screen.isNull()) TMainForm::ScreenOverride = {};
  else TMainForm::ScreenOverride = [screen = Screen] { return screen; };
  TMainForm::TodayOverride = [this] { return Today; };
  TMainForm::FileDialogOverride = [this](const TMainForm::TFileDialogRequest&) { return DialogAnswer; };
  // The trusted root and the gateway are set before the program starts, so its first sending
  // already goes to the test's gateway.
  ProgramSendTesting::TrustSendingRoot(Pki);
  ProgramSendTesting::PointSendingLibraryAt(Gateway);
  InstallProgramStartServices();
  Start();
}

// The session ends first, while the overrides still work. They are then cleared because two of
// them hold this fixture's address, which is about to become invalid.
void TJourneyTest::TearDown() {
  Stop();
  FinishProgram();
  TMainForm::FileDialogOverride = {};
  TMainForm::TodayOverride = {};
  TMainForm::ScreenOverride = {};
}

void TJourneyTest::Start(TProgramStartOptions options) {
  ASSERT_FALSE(FSession) << "the program runs already";
  if (!options.Arguments) options.Arguments = QStringList();
  // The caller's hook is taken out and called after the test module is set, so it can still
  // replace that module or others.
  auto adjust = std::move(options.AdjustModules);
  options.AdjustModules = [adjust](TCoreModuleFactory& f) {
    f.Mapuk = [](TCore&) { return std::make_unique<ProgramSendTesting::TSendTestMapuk>(); };
    if (adjust) adjust(f);
  };
  // Unless the caller names one, the lock lies in the journey's folder and is the same file after
  // every restart.
  if (options.Core.LockFile.isEmpty()) options.Core.LockFile = QDir(Folder).filePath(QStringLiteral("start.lock"));
  FSession = std::make_unique<TProgramSession>(std::move(options));
  ASSERT_NE(FSession->Window(), nullptr);
}

// Does nothing without a session, so a journey may stop the program itself before TearDown() does.
// The form tabs go before the settlement they show, and both before the session.
void TJourneyTest::Stop() {
  if (!FSession) return;
  if (TMainForm* w = FSession->Window(); w && w->Rozliczenie()) {
    w->ClearFormulTabs();
    w->SetRozliczenie(nullptr);
  }
  FSession.reset();
}

void TJourneyTest::Restart(const QString& file) {
  Stop();
  Start();
  // A failed assertion in Start() only leaves Start(), so the window is checked again before a
  // file is opened in it.
  if (!file.isEmpty() && Window()) Window()->OpenFile(file);
}

// Returns the path of the installed key, or an empty string when any step fails. The store lies
// under the generic data location, which SetUp() moved into the journey's own folder.
QString TJourneyTest::InstallSigningKey(const QString& person, const QString& password) {
  TTestPki::TLeafOptions o;
  o.Name = person;
  o.Signing = true;
  o.IpAddresses.clear();
  const QString p12 = Pki.WritePkcs12(Pki.IssueLeaf(o), QStringLiteral("signing.p12"), password);
  const QString store =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Morvik/Certyfikaty/My");
  if (p12.isEmpty() || !QDir().mkpath(store)) return {};
  const QString target = store + QStringLiteral("/signing.p12");
  // QFile::copy() refuses to overwrite, so the old file is removed first; a second call thus
  // replaces the first key.
  QFile::remove(target);
  return QFile::copy(p12, target) ? target : QString();
}

// Only requests that carry a document are counted, so other requests to the gateway do not raise
// the number.
int TJourneyTest::DocumentsSent() const {
  int sends = 0;
  for (const TGatewayRequest& r : Gateway.Requests())
    if (!r.Document.isEmpty()) ++sends;
  return sends;
}

void TJourneyTest::ScriptAcceptedSend(const QString& ref) {
  // The send is answered with status 300 and the reference, and asking by that same reference then
  // gives the acceptance; both scripts must use the same `ref`.
  TGatewayStep sent = TGatewayStep::Status(300);
  sent.RefId = ref;
  Gateway.ScriptSends({sent});
  Gateway.ScriptStatus(ref, {TGatewayStep::Accepted()});
}

// Puts `count` answers in the queue, one per question. A question that SendingAnswer() does not
// know gets its first button.
void TJourneyTest::AnswerSendingQuestions(int count) {
  for (int i = 0; i < count; ++i)
    Boxes.Then([](const TMessageBoxRequest& q) {
      const QString usual = SendingAnswer(q);
      return usual.isEmpty() ? q.Buttons.value(0) : usual;
    });
}

void TJourneyTest::PickFirstOffice() {
  Pickers.Always([](TTooltipRequest& r) {
    r.Index = 0;
    r.OfficeLine = true;
    return true;
  });
}

// An empty result means the question is not one of these, and the caller decides what to press.
QString SendingAnswer(const TMessageBoxRequest& q) {
  if (q.Text.startsWith(QStringLiteral("Uwaga: na rozliczeniu"))) return QStringLiteral("Nie");
  if (q.Text.contains(QStringLiteral("Czy zapisać"))) return QStringLiteral("Zapisz");
  if (q.Text.contains(QStringLiteral("Czy przerwać?"))) return QStringLiteral("Nie");
  return {};
}

void SetJourneyAddress(TRozliczenie* r) { ProgramSendTesting::SetSendingAddress(r); }

// Fills the model directly, without typing, and returns null if no settlement was opened. The
// first and last steps go through the window so that it shows what was filled in.
TRozliczenie* NewJourneyPit37(TMainForm* window, const QString& urzad, const QString& nazwisko) {
  window->NoweRozliczeniePodatnika();
  TRozliczenie* r = window->Rozliczenie();
  if (!r) return nullptr;
  r->PIT37Collection()->AddExternal(kogo_podatnika);
  const QString osoba = QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.");
  TIntf<IDataTransferForm> form = r->PIT37Collection()->GetFormul(0)->DataTransferForm();
  form->FindItemByAnalytic(osoba + QStringLiteral("Imie.Tekst"))->SetAsString(QString::fromUtf8(kJourneyEmployee.Imie));
  form->FindItemByAnalytic(osoba + QStringLiteral("Nazwisko.Tekst"))->SetAsString(nazwisko);
  form->FindItemByAnalytic(osoba + QStringLiteral("NumerID.Tekst"))->SetAsString(QString::fromLatin1(kJourneyEmployee.Pesel));
  // Dates are passed as the number of days since 30 December 1899, so 1 January 1900 would be 2.
  form->FindItemByAnalytic(osoba + QStringLiteral("DataUr.Data"))
      ->SetAsDate(double(QDate(1899, 12, 30).daysTo(kJourneyEmployee.Urodzona)));
  form->FindItemByAnalytic(QStringLiteral("PIT37.PIT36PIT37.UrzadAdresowaniaZeznRocznPIT.Tekst"))->SetAsString(urzad);
  SetJourneyAddress(r);
  // Nothing was typed, so the undo state is saved and the tree refreshed by hand before the new
  // form's tab is selected.
  r->SaveUndoRedoState();
  window->UpdateFormulTree();
  window->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  window->SelectFormulTab(r->PIT37Collection()->GetFormul(0));
  return r;
}

void ExpectJourneyEmployeeBoxes(TRozliczenie* r) {
  ASSERT_NE(r, nullptr);
  // The currency boxes of all forms go into one map. emplace() keeps the first value, so if two
  // forms hold the same analytic the earlier form in the list counts.
  std::map<QString, Currency> boxes;
  for (TPITFormul* f : r->ALLPITFormulList()) {
    TIntf<IDataTransferForm> form = f->DataTransferForm();
    for (int i = 0; form && i < form->ItemCount(); ++i)
      if (TIntf<IDataTransferItem> item = form->GetItem(i); item && item->DataType() == dtt_Currency)
        boxes.emplace(item->GetAnalytic(), item->GetAsCurr());
  }
  for (const TJourneyBox& b : kJourneyEmployee.Pit37) {
    const auto at = boxes.find(QString::fromLatin1(b.Analytic));
    // A missing box ends the check, because its iterator could not be read; a wrong amount only
    // fails and the next box is still compared.
    ASSERT_NE(at, boxes.end()) << b.Analytic;
    EXPECT_EQ(at->second, Currency::FromUnits(b.Zloty, b.Fraction)) << b.Analytic;
  }
}

void TypeKeys(const QString& text) {
  for (QChar c : text) {
    // The focus is looked up for every character, since a key may move it or open an editor;
    // typing stops silently when nothing has the focus.
    QWidget* f = QApplication::focusWidget();
    if (!f) return;
    // keyClick() takes a plain char, so only ASCII goes that way. A letter such as `ł` (U+0142) is
    // sent as the text of an event with an unknown key.
    if (c.unicode() < 0x80) QTest::keyClick(f, char(c.unicode()));
    else QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

QString ActiveBoxAnalytic() {
  TFormulControl* c = GetActiveFormulControl();
  return c && c->DataTransferItem() ? c->DataTransferItem()->GetAnalytic() : QString();
}

bool TabUntil(QWidget* window, const std::function<bool()>& done, int presses) {
  // The condition is tested before each press and once more after the last, so nothing is pressed
  // if it holds already. Without a focused widget the window itself gets the Tab.
  for (int i = 0; i < presses && !done(); ++i) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f ? f : window, Qt::Key_Tab);
  }
  return done();
}

// Goes the keyboard's way: Escape, Tab as far as the field for box numbers, then the number and
// Return. True means that some box became active, not that its number was compared.
bool JumpToBox(QWidget* window, const QString& number) {
  if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, Qt::Key_Escape);
  if (!TabUntil(window, [] {
        QWidget* f = QApplication::focusWidget();
        return f && f->objectName() == QStringLiteral("ComboFieldNumber");
      }))
    return false;
  QTest::keyClicks(QApplication::focusWidget(), number);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  return GetActiveFormulControl() != nullptr;
}

bool TypeInBox(QWidget* window, const QString& number, const QString& text) {
  if (!JumpToBox(window, number)) return false;
  TypeKeys(text);
  // The focus is looked up again because typing may have moved it; the Tab then leaves the box.
  QWidget* f = QApplication::focusWidget();
  QTest::keyClick(f ? f : window, Qt::Key_Tab);
  return true;
}

namespace {

// The page shows its boxes again (they stand hidden while it is drawn and
// for a moment after the view scrolls): most of them are visible.
bool BoxesShown(TStronaFormularza* page) {
  int all = 0, shown = 0;
  for (TFormulControl* c : page->ControlList())
    if (c->ControlInterface()) {
      ++all;
      if (c->ControlInterface()->GetControl()->isVisible()) ++shown;
    }
  // A strict majority is needed: 5 of 9 is enough, 4 of 8 is not. A page with no built controls
  // counts as not shown.
  return 2 * shown > all;
}

}  // namespace

QString SaveFormViewScreenshot(TMainForm* window, const QString& step) {
  TPITTabItem* tab = window ? window->SelectedFormulTab() : nullptr;
  TWidokStronFormularzy* view = tab ? tab->FWidokStronFormularzy : nullptr;
  if (view)
    (void)QTest::qWaitFor([&] {
      // The viewport and the pages are brought into the window's coordinates before they are
      // compared, so pages scrolled out of sight are not waited for.
      const QRect shown(view->viewport()->mapTo(window, QPoint(0, 0)), view->viewport()->size());
      for (const auto& formularz : view->Formularze())
        for (TStronaFormularza* page : formularz->StronyFormularza())
          if (page->isVisible() && shown.intersects(QRect(page->mapTo(window, QPoint(0, 0)), page->size())) &&
              (page->Bitmap().isNull() || !BoxesShown(page)))
            return false;
      return true;
    }, 10000);
  // The picture is taken even when the wait ran out after 10 seconds, so a page that never settles
  // can still be looked at.
  return SaveJourneyScreenshot(window, step);
}

bool AddByFormsMenu(TMainForm* window, const QString& caption, TPITFormul* owner) {
  TFormulTree* tree = window->FormulTree();
  TFormulMenuItem* entry = nullptr;
  // The tree fills its menu once the settlement is shown in it.
  (void)QTest::qWaitFor([&] {
    // With an owner the menu is the one of its item in the tree, otherwise the general one. It is
    // opened anew at every try.
    if (owner) tree->AddFormulClick(tree, tree->ItemOf(owner));
    else tree->OpenAddMenu();
    for (TFormulMenuItem* i : tree->FormulMenu()->Items())
      if (i->Text() == caption && i->isEnabled()) entry = i;
    // A menu without the entry is closed before the next try; with the entry it stays open, as the
    // click below needs it. A disabled entry counts as absent.
    if (!entry) tree->ClosePopupMenu();
    return entry != nullptr;
  }, 5000);
  if (entry) entry->ItemClick();
  return entry != nullptr;
}

bool ChooseKind(TMainForm* window, int row) {
  auto* button = window->findChild<QPushButton*>(QStringLiteral("rRodzajRozliczeniaPanel"));
  if (!button) return false;
  button->click();
  // The rows are found by object name, so row 2 is `rRodzajRow2`; false means the button or the
  // row does not exist.
  auto* entry = window->findChild<QPushButton*>(QStringLiteral("rRodzajRow%1").arg(row));
  if (!entry) return false;
  entry->click();
  // The tree ignores clicks while its list timers run.
  (void)QTest::qWaitFor([window] { return !window->FormulTree()->TreeView()->IsTimersEnabled(); }, 1000);
  return true;
}

bool ShowFormTab(TMainForm* window, TPITFormul* formul) {
  window->SelectFormulTab(formul);
  if (!QTest::qWaitFor([&] { return window->SelectedFormulTab() && window->SelectedFormulTab()->FPITFormul == formul; },
                       5000))
    return false;
  // Typed keys go to the focused widget, so the window must be active before a journey types into
  // the form.
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

// The form's name is the first part of its first item's analytic: `PIT37.PIT36PIT37.Podatnik`
// gives `PIT37`. No document or no items gives an empty string.
QString FormOf(TPITFormul* f) {
  TIntf<IDataTransferForm> d = f ? f->DataTransferForm() : TIntf<IDataTransferForm>();
  return d && d->ItemCount() > 0 ? d->GetItem(0)->GetAnalytic().section(QLatin1Char('.'), 0, 0) : QString();
}

void ExpectBoxes(TPITFormul* f, const THouseholdsBox* table, std::size_t count, const char* form) {
  ASSERT_NE(f, nullptr) << form;
  for (std::size_t k = 0; k < count; ++k) {
    const THouseholdsBox& b = table[k];
    // A box that is not on the form is compared as -999999, so it shows up as a failure with its
    // number while the remaining boxes are still checked.
    TIntf<IDataTransferItem> box = f->DataTransferForm() ? f->DataTransferForm()->FindItem(b.Box) : nullptr;
    EXPECT_EQ(box ? box->GetAsCurr() : Currency::FromUnits(-999999), Currency::FromUnits(b.Zloty, b.Fraction))
        << form << " box " << b.Box;
  }
}

TFormulControl* FindBoxControl(TWidokStronFormularzy* view, const QString& analytic) {
  if (!view) return nullptr;
  // Only controls that have an interface are returned, so the caller can use the result on the
  // screen; an item known to the page but without one is passed over.
  const auto find = [&](TStronaFormularza* page) -> TFormulControl* {
    for (TFormulControl* c : page->ControlList())
      if (c->DataTransferItem() && c->DataTransferItem()->GetAnalytic() == analytic && c->ControlInterface())
        return c;
    return nullptr;
  };
  for (const auto& f : view->Formularze())
    for (TStronaFormularza* page : f->StronyFormularza()) {
      // The page's own controls come first, then those of its sub-field panels that are open at
      // the moment. A box inside a closed panel is not found.
      if (TFormulControl* box = find(page)) return box;
      for (TFormulControl* c : page->ControlList())
        if (c->SubFieldPanel() && c->SubFieldPanel()->isVisible() && c->SubFieldPanel()->StronaFormularza())
          if (TFormulControl* box = find(c->SubFieldPanel()->StronaFormularza())) return box;
    }
  return nullptr;
}

}  // namespace koltar::testing
