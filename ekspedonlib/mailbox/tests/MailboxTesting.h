#pragma once

// The mailbox tests' shared set-up: one test authority and stand-in gateway
// for the program, the mailbox's components pointed at it, instant waits on
// a clock of each thread's own, and helpers to build documents and to pump
// the event loop until something has happened.

#include "ekspedonlib/mailbox/UPocztaEDeklaracje_Form.h"
#include "ekspedonlib/mailbox/UXMLDataList.h"
#include "testing/StandInGateway.h"
#include "testing/TestEnvironment.h"
#include "testing/TestPki.h"
#include "vosk2lib/ui/UDialogSeam.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>

namespace mailbox_test {

using koltar::testing::TGatewayRequest;
using koltar::testing::TGatewayStep;
using koltar::testing::TStandInGateway;
using koltar::testing::TTestPki;

inline thread_local qint64 tFakeNow = 0;

// Waits take no time: each thread's clock moves on by the wait.
inline ekspedon::TMailboxTiming InstantTiming() {
  ekspedon::TMailboxTiming t;
  t.NowMs = [] { return tFakeNow; };
  t.Wait = [](int ms, const std::atomic<bool>*) {
    tFakeNow += ms;
    QThread::yieldCurrentThread();
  };
  return t;
}

inline ekspedon::TGatewaySettings SettingsFor(TStandInGateway& server, TTestPki& pki, int readTimeoutMs = 10000) {
  ekspedon::TGatewaySettings s;
  s.EdekTestUrl = server.Endpoint(QStringLiteral("EDEK"), true);
  s.EdekProductionUrl = server.Endpoint(QStringLiteral("EDEK"), false);
  s.UbdTestUrl = server.Endpoint(QStringLiteral("UBD"), true);
  s.UbdProductionUrl = server.Endpoint(QStringLiteral("UBD"), false);
  s.UbdNamespace = TStandInGateway::UbdNamespace();
  s.AdditionalTrust = {pki.CaFile()};
  s.ConnectTimeoutMs = 5000;
  s.ReadTimeoutMs = readTimeoutMs;
  return s;
}

// A personal return with an authorization block (sent without a certificate).
inline QByteArray PitWithAuthorization(const QString& name = QStringLiteral("TESTOWY")) {
  return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2017/test/\" "
          "xmlns:podp=\"http://e-deklaracje.mf.gov.pl/Repozytorium/Definicje/Podpis/\">"
          "<Naglowek><KodFormularza>PIT-37</KodFormularza><KodUrzedu>1471</KodUrzedu></Naglowek>"
          "<Podmiot1><Nazwisko>" +
          name +
          "</Nazwisko></Podmiot1>"
          "<podp:DaneAutoryzujace><podp:NIP>1111111111</podp:NIP><podp:ImiePierwsze>JAN</podp:ImiePierwsze>"
          "<podp:Nazwisko>FIKCYJNY</podp:Nazwisko><podp:DataUrodzenia>1970-01-01</podp:DataUrodzenia>"
          "<podp:Kwota>0.00</podp:Kwota></podp:DaneAutoryzujace></Deklaracja>")
      .toUtf8();
}

inline QByteArray PitWithoutAuthorization() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2017/test/\">"
         "<Naglowek><KodFormularza>PIT-37</KodFormularza></Naglowek></Deklaracja>";
}

// Pumps the loop until `done`; a safety bound only (a hang fails the test
// instead of stopping the suite).
inline bool PumpUntil(const std::function<bool()>& done, int limitMs = 60000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > limitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

// Drives a mailbox window shown modally: sign, send, wait until it closes.
inline ekspedon::TDialogStep SignAndSend() {
  return [](const ekspedon::TDialogRequest& r) -> ekspedon::TDialogAnswer {
    auto* w = qobject_cast<ekspedon::TPocztaEDeklaracje_Form*>(r.Dialog);
    if (!w) return {QDialog::Rejected, {}};
    QPointer<ekspedon::TPocztaEDeklaracje_Form> guard(w);
    if (w->CurrentPage() == 0) w->PodpiszButton->click();
    if (guard && w->CurrentPage() == 1) w->WyslijButton->click();
    PumpUntil([&] { return !guard || !w->isVisible(); });
    return {guard ? w->result() : QDialog::Rejected, {}};
  };
}

inline int CountRequests(const QList<TGatewayRequest>& requests, bool status) {
  int n = 0;
  for (const TGatewayRequest& r : requests)
    if (!r.Generation.isEmpty() && (r.Operation.contains(QLatin1String("Upo"), Qt::CaseInsensitive) == status)) ++n;
  return n;
}

class MailboxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Pki = new TTestPki(koltar::testing::MakeTempDir(QStringLiteral("mailbox-pki")));
    Server = new TStandInGateway(*Pki);
  }
  static void TearDownTestSuite() {
    ekspedon::SetMailboxGatewaySettings(nullptr);
    delete Server;
    delete Pki;
  }
  void SetUp() override {
    ekspedon::SetMailboxGatewaySettings([] { return SettingsFor(*Server, *Pki); });
    ekspedon::SetMailboxTiming(InstantTiming());
    ekspedon::SetMailboxOnlineCheck(nullptr);
    ekspedon::SetEngineMode(ekspedon::TEngineMode::em_SecureBB);
    ekspedon::GlobalXMLDataList().Clear();
    Server->ScriptSends({});
    Before = Server->Requests().size();
  }
  void TearDown() override {
    ekspedon::GlobalXMLDataList().Clear();
    ekspedon::SetMailboxTiming({});
    ekspedon::SetMailboxClock(nullptr);
  }
  QList<TGatewayRequest> NewRequests() const { return Server->Requests().mid(Before); }

  static TGatewayStep Sent(int status, const QString& ref) {
    TGatewayStep s = TGatewayStep::Status(status, QStringLiteral("Opis %1").arg(status));
    s.RefId = ref;
    return s;
  }

  static inline TTestPki* Pki = nullptr;
  static inline TStandInGateway* Server = nullptr;
  qsizetype Before = 0;
};

}  // namespace mailbox_test
