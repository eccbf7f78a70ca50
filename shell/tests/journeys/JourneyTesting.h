#pragma once

// What a journey through the whole program needs: private settings and data
// folders of its own, the stand-in gateway with the test authority trusted
// and the sending library pointed at it, the program started as main()
// starts it (over the test offices' addresses), the program's questions
// answered by a message-box script and its pickers by a tooltip script, and
// pictures of the main steps kept as test artefacts.

#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uProgramStart.h"
#include "formview/tooltip/uTooltipServicesIntf.h"
#include "testing/StandInGateway.h"
#include "testing/TestPki.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;
class TMainForm;

namespace koltar::testing {

// Saves a picture of `w` as <program>_<step>.png in the folder that
// KOLTAR_SCREENSHOT_DIR names (the temporary folder without it) and answers
// its path; "" when it could not be written.
QString SaveJourneyScreenshot(QWidget* w, const QString& step);

class TJourneyTest : public ::testing::Test {
 protected:
  TJourneyTest();
  ~TJourneyTest() override;

  // Fresh folders, the gateway's trust and addresses, the program's
  // services, then the program started.
  void SetUp() override;
  // The program ended as at exit.
  void TearDown() override;

  // A start of the program over the journey's folders (options.Arguments
  // empty unless given; the address module over the test offices).
  void Start(TProgramStartOptions options = {});
  // The session ended: the settlement put away, the core freed.
  void Stop();
  // Ended and started again over the same folders, `file` opened when given.
  void Restart(const QString& file = {});

  TProgramSession& Session() const { return *FSession; }
  TMainForm* Window() const { return FSession ? FSession->Window() : nullptr; }

  // The number of documents the gateway received.
  int DocumentsSent() const;
  // The gateway accepts the next document under `ref`, its status is 200.
  void ScriptAcceptedSend(const QString& ref);

  // The journey's own folder (files saved, printed, keys).
  QString Folder;
  // The date the program takes for today.
  QDate Today{2018, 3, 1};
  // The file the program's save and open dialogs answer.
  QString DialogAnswer;
  TTestPki Pki;
  TStandInGateway Gateway;
  // The program's questions; each journey adds its answers.
  TMessageBoxScript Boxes;
  // The pickers (tax offices, localities); each journey scripts them.
  TTooltipScript Pickers;

 private:
  std::unique_ptr<TProgramSession> FSession;
};

}  // namespace koltar::testing
