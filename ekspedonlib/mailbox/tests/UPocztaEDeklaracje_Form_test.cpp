// The mailbox window against the stand-in gateway, offscreen, with instant
// waits: resending while the gateway answers 101, polling (once without
// pauses, at most seven seconds a round), the automatic and "do skutku"
// rounds, the thread limit, errors reported once, the connection message,
// the status callback, filling and signing, saving, and closing while an
// exchange stalls.

#include "ekspedonlib/mailbox/UPocztaEDeklaracje_Form.h"

#include "MailboxTesting.h"
#include "ekspedonlib/mailbox/UPocztaViews.h"
#include "vosk2lib/ekspedon/UVosk2LIBRegistry.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace UPocztaEDeklaracje_Form_test {

using namespace ekspedon;
using namespace mailbox_test;

namespace {

// Each test scripts the answers of a local gateway, opens a real window over a document list,
// starts sending and pumps the event loop until the window is idle. It then compares the requests
// the gateway received with the documents' statuses, the grid, the buttons and the dialogs that
// were raised. Status changes arrive through a plain function pointer, so they are gathered in a
// file-wide list that the fixture empties before each test. Scripts, timing and engine mode have
// to be set before the window opens or sends, because it takes them up from there.
std::vector<std::pair<QByteArray, QByteArray>> gCallbacks;
// The window takes a plain function, which cannot capture the fixture, so the calls land in the
// global list. Storing QByteArray values copies both strings, so the records do not depend on how
// long the caller's pointers stay valid.
void RecordCallback(const char* temp, const char* ref) { gCallbacks.emplace_back(temp, ref); }

// Shared ground for the window tests: it builds ready-to-send documents, opens a configured window
// and tells when that window has come to rest. Parameterized suites below derive from it and add
// their own case type.
class MailboxWindow : public MailboxTest {
 protected:
  void SetUp() override {
    MailboxTest::SetUp();
    // The list outlives a single test, so records left from the previous one would upset the exact
    // counts checked later.
    gCallbacks.clear();
  }
  // A document ready to send (its authorization data already put in).
  static TXMLData* AddSigned(TXMLDataList& list, const QByteArray& title = {}) {
    // AddXMLData appends, so the new document is the last item. The signed data is then the XML
    // itself in UTF-8, which lets a test call Wyslij without going through SignAll first.
    AddXMLData(list, PitWithAuthorization(), {}, 0, title);
    TXMLData* d = list.Item(list.Count() - 1);
    d->SetSignedData(d->FXML.toUtf8());
    return d;
  }
  // Sets every option before handing over the list and showing the window. That order matters: a
  // list holding a document with status 301 starts polling without any call to Wyslij, so the test
  // mode, the parameter and the callback must already be in place.
  std::unique_ptr<TPocztaEDeklaracje_Form> Open(TXMLDataList& list, quint16 param = 0, bool doSkutku = false) {
    auto w = std::make_unique<TPocztaEDeklaracje_Form>();
    // Synapse is used when the current engine mode allows exactly one sending thread. The mode is
    // read here, so a test that changes it must do so before calling Open.
    w->SetUseSynapse(MaxSendThreadsFor(EngineMode()) == 1);
    w->SetTest(true);
    w->SetSWNParam(param);
    w->SetOnChangeStatusProc(&RecordCallback);
    // Keeps the path the window wants to show, so that a test can check which file was picked. The
    // lambda holds the fixture pointer, and the fixture outlives the windows, which are local to
    // the test bodies.
    w->ShowInExplorer = [this](const QString& f) { Shown << f; };
    w->DoSkutku->setChecked(doSkutku);
    // The window receives the address of the list. The tests therefore declare the list before the
    // window, so that the window is destroyed first.
    w->SetXMLDataList(&list);
    w->show();
    return w;
  }
  // Both halves are needed: the threads may all have ended while the window still counts as
  // sending, a state that some tests below wait through in two steps.
  static bool Idle(const TPocztaEDeklaracje_Form& w) { return !w.IsSending() && w.RunningThreads() == 0; }
  QStringList Shown;
};

TEST_F(MailboxWindow, ResendsWhileTheGatewayAnswers101ThenPolls) {
  TXMLDataList list;
  TXMLData* d = AddSigned(list);
  // All three sends are answered 101 and no fourth follows. The window then turns to polling R101,
  // which yields 301 and then 200, so the expected totals are three sends and two polls.
  Server->ScriptSends({Sent(101, "R101"), Sent(101, "R101"), Sent(101, "R101")});
  Server->ScriptStatus(QStringLiteral("R101"), {TGatewayStep::Status(301), TGatewayStep::Accepted()});
  auto w = Open(list);
  w->Wyslij();
  ASSERT_TRUE(PumpUntil([&] { return Idle(*w); }));
  const QList<TGatewayRequest> r = NewRequests();
  // The second argument of CountRequests picks the kind of request: false counts sends, true
  // counts status polls.
  EXPECT_EQ(CountRequests(r, false), 3);
  EXPECT_EQ(CountRequests(r, true), 2);
  EXPECT_EQ(d->Status(), 200);
  EXPECT_EQ(d->RefId(), QByteArray("R101"));
  EXPECT_TRUE(d->UPO().contains("Potwierdzenie"));
  EXPECT_EQ(w->Grid->item(0, 1)->text(), QStringLiteral("przyjęte"));
  EXPECT_EQ(w->Grid->item(0, 3)->text(), QStringLiteral("200"));
  EXPECT_TRUE(w->Grid->item(0, 3)->font().bold());
  // Status changes reach the caller with both identifiers: 101, then 301, then 200.
  ASSERT_EQ(gCallbacks.size(), 3u);
  // Five answers give three records, because a 101 that repeats the status the document already
  // has is not reported again. The first string is the temporary identifier, the second the
  // gateway's reference.
  EXPECT_EQ(gCallbacks[0].first, d->FRefIdTemp);
  EXPECT_EQ(gCallbacks[2].second, QByteArray("R101"));
  EXPECT_FALSE(w->BreakButton->isVisibleTo(w.get()));
}

// A message the gateway could not process (status 100) is not taken for
// sent: the document is refused with the gateway's text, never polled, and
// not sent again, not even "do skutku".
TEST_F(MailboxWindow, ASendAnswered100IsRefusedNeitherPolledNorSentAgain) {
  TXMLDataList list;
  TXMLData* d = AddSigned(list);
  Server->ScriptSends({TGatewayStep::Status(100)});
  // The third argument ticks "do skutku", the setting under which the window goes on longest, so a
  // single send here shows that a refusal ends the matter even then.
  auto w = Open(list, 0, true);
  w->Wyslij();
  ASSERT_TRUE(PumpUntil([&] { return Idle(*w); }));
  const QList<TGatewayRequest> r = NewRequests();
  EXPECT_EQ(CountRequests(r, false), 1);
  EXPECT_EQ(CountRequests(r, true), 0);
  EXPECT_EQ(d->Status(), 100);
  EXPECT_EQ(d->State(), TXMLDataState::ds_IsNotAccept);
  EXPECT_EQ(QString::fromUtf8(d->Result().StatusTxt), QStringLiteral("Błędny komunikat SOAP"));
  EXPECT_EQ(w->Grid->item(0, 1)->text(), QStringLiteral("odrzucone"));
}

TEST_F(MailboxWindow, WithoutWaitingPollsOnceWithoutAPause) {
  TXMLDataList list;
  TXMLData* d = AddSigned(list);
  Server->ScriptSends({Sent(301, "RNOWAIT")});
  Server->ScriptStatus(QStringLiteral("RNOWAIT"), {TGatewayStep::Status(302)});
  std::atomic<int> pauses{0};
  TMailboxTiming timing = InstantTiming();
  // Counts the one-second waits, the pause between polls, and moves the fake clock on by the time
  // asked for instead of sleeping. The counter is atomic because the wait may be called from a
  // sending thread while the test reads it.
  timing.Wait = [&pauses](int ms, const std::atomic<bool>*) {
    if (ms == 1000) ++pauses;
    tFakeNow += ms;
  };
  SetMailboxTiming(timing);
  // With this parameter the window does not offer "do skutku" at all, which is checked before
  // sending begins.
  auto w = Open(list, kSwnNoWaitForStatus);
  EXPECT_FALSE(w->DoSkutku->isVisibleTo(w.get()));
  w->Wyslij();
  // Asking for a loop count of 2 as well as idleness makes sure that the totals below cover both
  // rounds.
  ASSERT_TRUE(PumpUntil([&] { return Idle(*w) && w->SendLoop() >= 2; }));
  // Each of the two rounds sends or polls once: no pause anywhere.
  EXPECT_EQ(CountRequests(NewRequests(), false), 1);
  // The send answered 301 is not repeated, so two rounds give one send and two polls. The single
  // scripted 302 answers both polls.
  EXPECT_EQ(CountRequests(NewRequests(), true), 2);
  EXPECT_EQ(pauses.load(), 0);
  EXPECT_EQ(d->Status(), 302);
}

TEST_F(MailboxWindow, PollingEndsAfterSevenSecondsAndOneMoreRoundLeavesKontynuuj) {
  TXMLDataList list;
  TXMLData* d = AddSigned(list);
  Server->ScriptSends({Sent(301, "R7S")});
  // This one step answers all 14 polls, so the document stays at 301 however long the window asks.
  Server->ScriptStatus(QStringLiteral("R7S"), {TGatewayStep::Status(301)});
  auto w = Open(list);
  w->Wyslij();
  ASSERT_TRUE(PumpUntil([&] { return Idle(*w) && w->SendLoop() >= 2; }));
  // Handles events that were still queued when the wait ended, so that the buttons are read in
  // their final state.
  QCoreApplication::processEvents();
  // Seven polls a second apart in each of the two rounds.
  EXPECT_EQ(CountRequests(NewRequests(), true), 14);
  EXPECT_EQ(w->SendLoop(), 2);
  // The document is still waiting when the rounds run out. That is not an error: the window stays
  // open, offers to continue and may also be closed.
  EXPECT_EQ(d->State(), TXMLDataState::ds_DataExpect);
  EXPECT_TRUE(w->BreakButton->isVisibleTo(w.get()));
  EXPECT_EQ(w->BreakButton->text(), QStringLiteral("Kontynuuj"));
  EXPECT_TRUE(w->DoSkutku->isVisibleTo(w.get()));
  EXPECT_TRUE(w->ZamknijButton->isEnabled());
}

// The parameter tells whether "do skutku" is ticked.
class Rounds : public MailboxWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(Rounds, DoSkutkuPollsTheWaitingDocumentUntilItIsAnswered) {
  const bool doSkutku = GetParam();
  TXMLDataList list;
  AddXMLData(list, "<a/>", "RDONE", 200, "przyjęty");
  TXMLData* waiting = AddSigned(list, "czeka");
  Server->ScriptSends({Sent(301, "RWAIT")});
  QList<TGatewayStep> steps;
  // Twenty waiting answers exceed what two automatic rounds can use up, 2 x 7 = 14 polls, so
  // without "do skutku" the document is left at 301. With it, polling runs on through all twenty
  // and the 21st poll brings the receipt.
  for (int i = 0; i < 20; ++i) steps << TGatewayStep::Status(301);
  steps << TGatewayStep::Accepted();
  Server->ScriptStatus(QStringLiteral("RWAIT"), steps);
  auto w = Open(list, 0, doSkutku);
  w->Wyslij();
  // The end of the work is recognized differently in the two cases: by the final status with "do
  // skutku", and by the number of rounds without it.
  ASSERT_TRUE(PumpUntil([&] { return Idle(*w) && (doSkutku ? waiting->Status() == 200 : w->SendLoop() >= 2); }));
  EXPECT_EQ(waiting->Status(), doSkutku ? 200 : 301);
  EXPECT_EQ(CountRequests(NewRequests(), true), doSkutku ? 21 : 14);
  EXPECT_EQ(list.Item(0)->Status(), 200);  // never asked again
  for (const TGatewayRequest& r : NewRequests()) EXPECT_NE(r.NrRef, QStringLiteral("RDONE"));
}

INSTANTIATE_TEST_SUITE_P(Mailbox, Rounds, ::testing::Bool());

// Each case holds more documents than its limit, 20 against 15 and 4 against 1, so the limit has a
// chance to be exceeded.
struct TLimitCase {
  TEngineMode mode;
  int limit;
  int documents;
};

class ThreadLimit : public MailboxWindow, public ::testing::WithParamInterface<TLimitCase> {};

TEST_P(ThreadLimit, NeverRunsMoreThreadsThanTheModeAllows) {
  // Must come before Open, which derives the Synapse setting from the mode.
  SetEngineMode(GetParam().mode);
  TXMLDataList list;
  for (int i = 0; i < GetParam().documents; ++i) AddSigned(list);
  QList<TGatewayStep> sends;
  for (int i = 0; i < GetParam().documents; ++i) {
    TGatewayStep s = TGatewayStep::Accepted();
    // The short delay makes exchanges overlap. With immediate answers a thread could end before
    // the next one starts, and the peak would say little about the limit.
    s.DelayMs = 20;
    sends << s;
  }
  Server->ScriptSends(sends);
  auto w = Open(list);
  w->Wyslij();
  ASSERT_TRUE(PumpUntil([&] { return Idle(*w); }));
  // The peak depends on scheduling, so it is bounded from above rather than compared exactly. The
  // lower bound shows that the counter registered at least one thread.
  EXPECT_LE(w->PeakThreads(), GetParam().limit);
  EXPECT_GE(w->PeakThreads(), 1);
  // Documents beyond the limit must still get their turn. Together with the send count below, this
  // shows that each was accepted and none was sent twice.
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Item(i)->Status(), 200) << i;
  EXPECT_EQ(CountRequests(NewRequests(), false), GetParam().documents);
}

INSTANTIATE_TEST_SUITE_P(Mailbox, ThreadLimit,
                         ::testing::Values(TLimitCase{TEngineMode::em_SecureBB, 15, 20},
                                           TLimitCase{TEngineMode::em_synapse, 1, 4}));

// The sending threads' exchanges are at the gateway at once: the document
// whose answer is delayed less is accepted first.
TEST_F(MailboxWindow, TwoSendsFinishInTheOrderOfTheirDelays) {
  TXMLDataList list;
  AddSigned(list, "pierwszy");
  AddSigned(list, "drugi");
  TGatewayStep slow = Sent(200, QStringLiteral("RSLOW"));
  slow.DelayMs = 1500;
  TGatewayStep fast = Sent(200, QStringLiteral("RFAST"));
  fast.DelayMs = 100;
  // The first send to arrive gets the slow answer. If the exchanges ran one after the other, RSLOW
  // would finish first; at the gateway together, RFAST overtakes it by about 1400 ms. The checks
  // go by reference number and not by document, because either thread may reach the gateway first.
  Server->ScriptSends({slow, fast});
  auto w = Open(list);
  w->Wyslij();
  ASSERT_TRUE(PumpUntil([&] { return Idle(*w); }));
  ASSERT_EQ(gCallbacks.size(), 2u);
  EXPECT_EQ(gCallbacks[0].second, QByteArray("RFAST"));
  EXPECT_EQ(gCallbacks[1].second, QByteArray("RSLOW"));
  EXPECT_EQ(w->PeakThreads(), 2);
  // Looks at just the last two entries, so any earlier answers of the gateway do not matter.
  const QStringList answers = Server->AnswerOrder();
  EXPECT_EQ(answers.mid(answers.size() - 2), QStringList({QStringLiteral("RFAST"), QStringLiteral("RSLOW")}));
}

TEST_F(MailboxWindow, TwoIdenticalErrorsAreReportedOnce) {
  TXMLDataList list;
  TXMLData* a = AddSigned(list);
  TXMLData* b = AddSigned(list);
  TGatewayStep fault;
  fault.Kind = TGatewayStep::TKind::Fault;
  fault.StatusOpis = QStringLiteral("Serwer przeciazony");
  Server->ScriptSends({fault, fault});
  TDialogScript script;
  script.Answer(IDOK);
  auto w = Open(list);
  w->Wyslij();
  // Both threads end before the window hears of either.
  ASSERT_TRUE(PumpUntil([&] { return CountRequests(NewRequests(), false) == 2; }));
  // No events meanwhile: an ended thread is freed only through the loop.
  const QList<TSendThread*> threads = w->Threads();
  // Waiting on the threads directly blocks the test's own thread without running its event loop,
  // so both errors are already there when the window gets to handle the first one.
  for (TSendThread* t : threads) ASSERT_TRUE(t->wait(30000));
  ASSERT_TRUE(PumpUntil([&] { return !script.Requests().isEmpty() && w->RunningThreads() == 0; }));
  // Up to twenty more passes of the event loop give a second dialog the chance to appear before
  // the count is checked.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Caption, QStringLiteral("UWAGA!"));
  EXPECT_EQ(script.Requests()[0].Text, ConnectionProblemText(QStringLiteral("Serwer przeciazony")));
  EXPECT_TRUE(a->LastError() && b->LastError());
  // Once told, the round ends with nothing running: neither is sent again.
  ASSERT_TRUE(PumpUntil([&] { return Idle(*w); }, 5000));
  EXPECT_EQ(w->BreakButton->text(), QStringLiteral("Kontynuuj"));
  EXPECT_EQ(CountRequests(NewRequests(), false), 2);
}

// The online flag decides which message is expected, and the answer decides whether sending goes
// on.
struct TNoAnswerCase {
  bool online;
  int answer;
  QString text;
};

class NoAnswer : public MailboxWindow, public ::testing::WithParamInterface<TNoAnswerCase> {};

TEST_P(NoAnswer, AnEmptyAnswerAsksToStopOrGoOn) {
  const TNoAnswerCase& c = GetParam();
  SetMailboxOnlineCheck([online = c.online] { return online; });
  TXMLDataList list;
  TXMLData* d = AddSigned(list);
  TGatewayStep empty;
  empty.Kind = TGatewayStep::TKind::Empty;
  // The second step is used if the user presses OK. After Cancel it stays unused and the gateway
  // has seen one send.
  Server->ScriptSends({empty, Sent(200, "RAFTER")});
  TDialogScript script;
  script.Answer(c.answer);
  auto w = Open(list);
  w->Wyslij();
  ASSERT_TRUE(PumpUntil([&] { return !script.Requests().isEmpty() && Idle(*w); }));
  EXPECT_EQ(script.Requests()[0].Caption, QStringLiteral("UWAGA!"));
  EXPECT_EQ(script.Requests()[0].Text, c.text + QStringLiteral("\r\nSzczegóły błędu: ") + NoAnswerText());
  // The low four bits of message box flags hold the button set; masking leaves out the icon and
  // other options.
  EXPECT_EQ(script.Requests()[0].Flags & 0xF, MB_OKCANCEL);
  if (c.answer == IDOK) {
    // OK goes on: the document is sent again.
    EXPECT_EQ(d->Status(), 200);
    EXPECT_FALSE(w->UserBreak());
  } else {
    EXPECT_EQ(CountRequests(NewRequests(), false), 1);
    EXPECT_TRUE(w->UserBreak());
    EXPECT_EQ(w->Grid->item(0, 1)->text(), QStringLiteral("przerwane"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mailbox, NoAnswer,
    ::testing::Values(
        TNoAnswerCase{true, IDOK, QStringLiteral("Nie można nawiązać połączenia z serwerem. Proszę usunąć blokadę.")},
        TNoAnswerCase{false, IDCANCEL, QStringLiteral("Brak połączenia z internetem. Proszę podłączyć internet.")}));

TEST_F(MailboxWindow, RefusedConnectionIsReportedWithTheTransportsText) {
  // Nothing listens on a free port, so the connection is refused at once. The other settings stay
  // those of the running gateway, and just the address is replaced.
  const int port = koltar::testing::FreeLocalPort();
  SetMailboxGatewaySettings([port] {
    TGatewaySettings s = SettingsFor(*Server, *Pki);
    s.EdekTestUrl = QStringLiteral("https://127.0.0.1:%1/uslugi").arg(port);
    return s;
  });
  TXMLDataList list;
  TXMLData* d = AddSigned(list);
  TDialogScript script;
  script.Answer(IDOK);
  auto w = Open(list);
  w->Wyslij();
  ASSERT_TRUE(PumpUntil([&] { return !script.Requests().isEmpty() && w->RunningThreads() == 0; }));
  ASSERT_TRUE(d->LastError());
  // The same error id is expected in the last test of this file, where the exchange is aborted
  // while it waits. Here the dialog shows the error's text unchanged and offers OK alone, with no
  // choice to go on.
  EXPECT_EQ(d->LastError()->Id(), 2);
  EXPECT_EQ(script.Requests()[0].Text, d->LastError()->Text());
  EXPECT_EQ(script.Requests()[0].Flags & 0xF, MB_OK);
}

struct TFailedSendCase {
  const char* name;
  TGatewayStep::TKind kind;
  quint16 param;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case by name;
// without it, it would fall back to dumping the object's bytes.
void PrintTo(const TFailedSendCase& c, std::ostream* os) { *os << c.name; }

class FailedSend : public MailboxWindow, public ::testing::WithParamInterface<TFailedSendCase> {};

// A send that fails otherwise than by a lost connection, once told, ends the
// sending with nothing running: "Kontynuuj" instead of "Przerwij",
// "Zamknij" enabled, the document not sent again by itself (the window
// that closes when sending stops closes); "Kontynuuj" sends it again.
TEST_P(FailedSend, EndsTheSendingOnceTold) {
  TXMLDataList list;
  TXMLData* d = AddSigned(list);
  TGatewayStep failure = TGatewayStep::Of(GetParam().kind);
  failure.StatusOpis = QStringLiteral("Awaria bramki");
  // The second step answers the send made after "Kontynuuj". If the window sent again by itself,
  // it would use up that step too early and the count of 1 below would fail.
  Server->ScriptSends({failure, Sent(200, "RPOTEM")});
  TDialogScript script;
  script.Answer(IDOK);
  auto w = Open(list, GetParam().param);
  w->Wyslij();
  ASSERT_TRUE(PumpUntil([&] { return !script.Requests().isEmpty() && w->RunningThreads() == 0; }));
  ASSERT_TRUE(d->LastError());
  // Keeps the case to what this test is about: error 3 would mean a failure of another sort.
  EXPECT_NE(d->LastError()->Id(), 3);
  // The window that closes by itself may already be hidden when this is checked, so either outcome
  // ends the wait.
  ASSERT_TRUE(PumpUntil([&] { return !w->IsSending() || !w->isVisible(); }, 5000)) << "still sending";
  // Lets the event loop run on for a moment, so that an unwanted second send or second dialog
  // would show up in the counts.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(CountRequests(NewRequests(), false), 1);
  EXPECT_EQ(script.Requests().size(), 1);
  // The closing window leaves no buttons to check, so this case ends once it is hidden.
  if (GetParam().param & kSwnAutoClose) {
    ASSERT_TRUE(PumpUntil([&] { return !w->isVisible(); }, 5000));
    return;
  }
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->BreakButton->text(), QStringLiteral("Kontynuuj"));
  EXPECT_TRUE(w->BreakButton->isVisibleTo(w.get()));
  EXPECT_TRUE(w->ZamknijButton->isEnabled());
  // The same button that interrupts a running sending now resumes it: the failed document goes out
  // a second time and is accepted.
  w->BreakButton->click();
  ASSERT_TRUE(PumpUntil([&] { return d->Status() == 200 && Idle(*w); }));
  EXPECT_EQ(CountRequests(NewRequests(), false), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Mailbox, FailedSend,
    ::testing::Values(TFailedSendCase{"ErrorPage", TGatewayStep::TKind::Html, 0},
                      TFailedSendCase{"Fault", TGatewayStep::TKind::Fault, 0},
                      TFailedSendCase{"ErrorPageClosingByItself", TGatewayStep::TKind::Html, kSwnAutoClose}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MailboxWindow, OneDocumentHidesTheListsAndShowsItsPreview) {
  TXMLDataList list;
  AddXMLData(list, PitWithAuthorization(QStringLiteral("JEDYNY")), {}, 0, "PIT-37");
  auto w = Open(list);
  EXPECT_EQ(w->CurrentPage(), 0);
  EXPECT_FALSE(w->ListPanelToSign->isVisibleTo(w.get()));
  EXPECT_TRUE(w->ViewerToSign->toPlainText().contains(QStringLiteral("JEDYNY")));
  EXPECT_FALSE(w->SaveAllAction->isEnabled());
  // SignAll moves the window from page 0, the documents to sign, to page 1, the signed ones. The
  // authorization data is in the XML, so no dialog is expected on the way.
  ASSERT_TRUE(w->SignAll());
  EXPECT_EQ(w->CurrentPage(), 1);
  EXPECT_FALSE(w->ListPanelSigned->isVisibleTo(w.get()));
  EXPECT_TRUE(w->ViewerSigned->toPlainText().contains(QStringLiteral("Podpisano danymi XML")));

  // The counterpart with two documents: the list appears and saving all becomes available, both of
  // which a single document does without.
  TXMLDataList two;
  AddXMLData(two, PitWithAuthorization(), {}, 0, "A");
  AddXMLData(two, PitWithAuthorization(), {}, 0, "B");
  auto w2 = Open(two);
  EXPECT_TRUE(w2->ListPanelToSign->isVisibleTo(w2.get()));
  EXPECT_EQ(w2->ListToSign->count(), 2);
  EXPECT_TRUE(w2->SaveAllAction->isEnabled());
}

TEST_F(MailboxWindow, ADocumentAwaitingItsStatusGoesStraightToPolling) {
  TXMLDataList list;
  AddXMLData(list, "<a/>", "R301", 301, "czeka");
  Server->ScriptStatus(QStringLiteral("R301"), {TGatewayStep::Accepted()});
  // Wyslij is not called: opening the window over a document that has a reference and status 301
  // is enough to start polling. The document has nothing left to sign, so the signing list is
  // empty and the window ends on page 2.
  auto w = Open(list);
  EXPECT_EQ(w->ListToSign->count(), 0);
  EXPECT_TRUE(w->AwaitingStatusMark());
  ASSERT_TRUE(PumpUntil([&] { return w->CurrentPage() == 2 && Idle(*w); }));
  EXPECT_EQ(CountRequests(NewRequests(), false), 0);
  EXPECT_EQ(CountRequests(NewRequests(), true), 1);
  EXPECT_EQ(list.Item(0)->Status(), 200);
  ASSERT_EQ(gCallbacks.size(), 1u);
  EXPECT_EQ(gCallbacks[0].second, QByteArray("R301"));
}

// Polls answered by an error page and a fault bring no news: the waiting
// document keeps its status (no status change is reported) and polling
// goes on until the receipt comes.
TEST_F(MailboxWindow, PollsAnsweredByAPageOrAFaultKeepTheStatusAndPollingGoesOn) {
  TXMLDataList list;
  AddXMLData(list, "<a/>", "RPAGE", 301, "czeka");
  TXMLData* d = list.Item(0);
  // The page and the fault use up the first two polls and leave the status at 301; the third poll
  // brings 200. That makes three polls, one callback and no error left on the document.
  Server->ScriptStatus(QStringLiteral("RPAGE"),
                       {TGatewayStep::Of(TGatewayStep::TKind::Html), TGatewayStep::Of(TGatewayStep::TKind::Fault),
                        TGatewayStep::Accepted()});
  auto w = Open(list);
  ASSERT_TRUE(PumpUntil([&] { return w->CurrentPage() == 2 && Idle(*w); }));
  EXPECT_EQ(CountRequests(NewRequests(), true), 3);
  EXPECT_EQ(d->Status(), 200);
  EXPECT_TRUE(d->UPO().contains("Potwierdzenie"));
  EXPECT_FALSE(d->LastError());
  ASSERT_EQ(gCallbacks.size(), 1u) << "only the accepted status is a change";
}

// Authorization data in the XML signs the document by itself. Without it a certificate is needed,
// and the chooser must open.
struct TSignCase {
  const char* name;
  bool withAuthorization;
  bool chooserShown;
};

class Signing : public MailboxWindow, public ::testing::WithParamInterface<TSignCase> {};

TEST_P(Signing, TheCertificateChooserOnlyForCertificateDocuments) {
  TXMLDataList list;
  AddXMLData(list, GetParam().withAuthorization ? PitWithAuthorization() : PitWithoutAuthorization(), {}, 0, "X");
  TDialogScript script;
  script.Answer(0);  // "Anuluj" in the chooser
  auto w = Open(list);
  const bool signedAll = w->SignAll();
  // The test for an empty list comes first, because no request exists when the chooser stays away.
  // The dialog kind tells the chooser from a plain message.
  const bool chooser = !script.Requests().isEmpty() && script.Requests()[0].Kind == TDialogKind::Modal;
  EXPECT_EQ(chooser, GetParam().chooserShown);
  EXPECT_EQ(signedAll, !GetParam().chooserShown);
  // Cancelling the chooser leaves everything as it was: page 0 and a document still to be signed.
  // A successful signing leads to page 1, from where Cofnij goes back.
  EXPECT_EQ(w->CurrentPage(), GetParam().chooserShown ? 0 : 1);
  EXPECT_EQ(list.Item(0)->State(), GetParam().chooserShown ? TXMLDataState::ds_ToSign : TXMLDataState::ds_Signed);
  if (signedAll) {
    EXPECT_TRUE(list.Item(0)->SignedData().contains("DaneAutoryzujace"));
    w->Cofnij();
    EXPECT_EQ(w->CurrentPage(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Mailbox, Signing,
                         ::testing::Values(TSignCase{"Authorization", true, false},
                                           TSignCase{"Certificate", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MailboxWindow, SavesEveryDocumentUnderItsCaptionAndRemembersTheFolder) {
  const QString folder = koltar::testing::MakeTempDir(QStringLiteral("mailbox-save"));
  TXMLDataList list;
  AddXMLData(list, "<a>\n1\n</a>", {}, 0, "PIT-37");
  // The slash cannot stand in a file name, so this caption is saved as PIT_OXML.
  AddXMLData(list, "<b/>", {}, 0, "PIT/O");
  TDialogScript script;
  script.Answer(1, folder);
  auto w = Open(list);
  w->SaveAll();
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Caption, QStringLiteral("Wybierz folder dla plików XML"));
  QFile first(QDir(folder).filePath(QStringLiteral("PIT-37XML")));
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  // Every line ends in CR LF in the saved file, including the last one, which had no line end in
  // the document.
  EXPECT_EQ(first.readAll(), QByteArray("<a>\r\n1\r\n</a>\r\n"));
  EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("PIT_OXML"))));
  // Two files are saved but one is shown, the last.
  ASSERT_EQ(Shown.size(), 1);
  EXPECT_TRUE(Shown[0].endsWith(QStringLiteral("PIT_OXML")));
  TRegIniFile reg(QStringLiteral("Software\\Morvik"));
  // The chosen folder is kept in the registry, so it can be read back independently of the window.
  EXPECT_EQ(reg.ReadString(QStringLiteral("Listonar"), QStringLiteral("XMLSaveLastPath"), QString()), folder);
}

TEST_F(MailboxWindow, FindsTextAndSaysWhenItIsNotThere) {
  TXMLDataList list;
  AddXMLData(list, PitWithAuthorization(QStringLiteral("SZUKANY")), {}, 0, "A");
  TDialogScript script;
  script.Answer(IDOK);
  auto w = Open(list);
  EXPECT_TRUE(w->ViewerToSign->FindText(QStringLiteral("SZUKANY")));
  EXPECT_FALSE(w->ViewerToSign->FindText(QStringLiteral("brak-tego")));
  // The search that succeeds raises no dialog, so the single request belongs to the text that is
  // missing.
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Nie znaleziono tekstu brak-tego!"));
  EXPECT_EQ(script.Requests()[0].Caption, QStringLiteral("Informacja"));
  const int before = w->ViewerToSign->document()->defaultFont().pointSize();
  w->ViewerToSign->Zoom(3);
  EXPECT_EQ(w->ViewerToSign->document()->defaultFont().pointSize(), before + 3);
  // Switching zoom off blocks further steps but does not undo the earlier one, so the size stays
  // at the original plus 3.
  w->ViewerToSign->SetZoomEnabled(false);
  w->ViewerToSign->Zoom(3);
  EXPECT_EQ(w->ViewerToSign->document()->defaultFont().pointSize(), before + 3);
}

// Closing while an exchange stalls: the exchange is aborted and the window
// closes, instead of waiting for the gateway's answer.
TEST_F(MailboxWindow, ClosingAbortsAStalledExchange) {
  // A gateway of its own holds back its answer for 600000 ms, ten minutes. It is declared before
  // the window and so outlives it.
  TStandInGateway stalled(*Pki);
  SetMailboxGatewaySettings([&stalled] { return SettingsFor(stalled, *Pki, 600000); });
  SetMailboxTiming({});  // real waits: the abort must end the thread
  TGatewayStep slow = TGatewayStep::Accepted();
  slow.DelayMs = 600000;
  stalled.ScriptSends({slow});
  TXMLDataList list;
  TXMLData* d = AddSigned(list);
  TDialogScript script;
  script.Answer(IDYES);
  auto w = Open(list);
  w->Wyslij();
  // Waits until the request has arrived, so that closing hits an exchange in progress and not one
  // that has yet to begin.
  ASSERT_TRUE(PumpUntil([&] { return stalled.Requests().size() == 1; }));
  // Closing during a sending asks first; the scripted Yes confirms it. The window may hide only
  // after the thread has ended, which the checks below verify.
  w->reject();
  ASSERT_TRUE(PumpUntil([&] { return !w->isVisible(); }));
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Czy przerwać wysyłanie?"));
  EXPECT_EQ(w->RunningThreads(), 0);
  // The thread ended with the aborted exchange's error before the window
  // closed (it was not left waiting for the gateway).
  ASSERT_TRUE(d->LastError());
  EXPECT_EQ(d->LastError()->Id(), 2);
  EXPECT_NE(d->Status(), 200);
}

}  // namespace

}  // namespace UPocztaEDeklaracje_Form_test
