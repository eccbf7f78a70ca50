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

#include <QByteArray>
#include <QDate>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QWidget;
class TMainForm;

class TRozliczenie;
class TPITFormul;
class TFormulControl;
class TWidokStronFormularzy;

namespace koltar::testing {

// Saves a picture of `w` as <program>_<step>.png in the folder that
// KOLTAR_SCREENSHOT_DIR names (the temporary folder without it) and answers
// its path; "" when it could not be written.
QString SaveJourneyScreenshot(QWidget* w, const QString& step);

// Answers the program's and the sending library's modal windows as a user
// would, each once, and logs them: message boxes by Yes/OK (or `BoxAnswer`),
// the print window by printing everything chosen, the choice of returns by
// its send button (closed once the send returned), the authorization with
// the signature (`WithSignature`) or without one, a key file's password
// from `Passwords` in turn, the first certificate of the list, the mailbox
// by signing, sending and closing it once the sending ended. Any other
// window goes to `Other` first when set (true: answered).
class TJourneyModalDriver : public QObject {
 public:
  TJourneyModalDriver();
  ~TJourneyModalDriver() override;

  bool WithSignature = false;
  QStringList Passwords;
  std::function<QMessageBox::StandardButton(const QString&)> BoxAnswer;
  std::function<bool(QWidget*)> Other;
  // Called with the choice of returns just before its send button is
  // clicked (the user's last look at the window).
  std::function<void(QWidget*)> BeforeSend;
  // Called with the choice of returns after the send, before it is closed.
  std::function<void(QWidget*)> AfterSend;
  // Called with the mailbox just before its "Podpisz" is clicked.
  std::function<void(QWidget*)> BeforeSign;
  QStringList Log;
  // The key file password prompts' texts, in turn.
  QStringList PasswordPrompts;
  bool SendReturned = false;
  bool Printed = false;

 private:
  void Step();
  // True the first time for this window and action (then false).
  bool Once(QWidget* modal, const char* action);
  bool Done(QWidget* modal, const char* action) const;

  QTimer FTimer;
  // The name of the properties this driver marks the windows it answered
  // with (its own, so a later driver answers them anew).
  QByteArray FDonePrefix;
  bool FBoxSinceSend = false;
  // The mailbox found ready to close at the last look; it is closed at the
  // next look when it still is (see Step).
  QPointer<QWidget> FMailboxSettled;
};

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

  // A signing certificate of the test authority for `person`, its key in a
  // PKCS#12 file under `password`, put in the sending library's own store
  // ("My"); answers the file's path there, "" on failure.
  QString InstallSigningKey(const QString& person, const QString& password);
  // The number of documents the gateway received.
  int DocumentsSent() const;
  // The gateway accepts the next document under `ref`, its status is 200.
  void ScriptAcceptedSend(const QString& ref);
  // The next `count` questions answered as on the way to a send
  // (SendingAnswer), any other by its first button.
  void AnswerSendingQuestions(int count = 60);
  // Every pick list answers its first office line.
  void PickFirstOffice();

  // The journey's own folder (files saved, printed, keys).
  QString Folder;
  // The date the program takes for today.
  QDate Today{2018, 3, 1};
  // The screen the main window takes for its own (set before SetUp); an
  // empty one: the screen the program is shown on.
  QRect Screen{0, 0, 1280, 1024};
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

// The employee's year, once for every journey that settles it (through the
// questionnaire or in the form view): the taxpayer, the two employers'
// forms, the child claimed for the whole year, and the PIT-37 boxes that
// either road must reach. The 1 % organisation is the second one of the
// program's list.
struct TJourneyPayer {
  const char* Nazwa;
  int Przychod, Koszty, Zaliczka;  // whole złoty
};
struct TJourneyBox {
  const char* Analytic;
  long long Zloty, Fraction;  // the amount: whole złoty and ten-thousandths
};
struct TJourneyEmployee {
  const char* Imie = "Anna";
  const char* Nazwisko = "Kowalska";
  const char* Pesel = "44051401359";
  QDate Urodzona{1944, 5, 14};
  // An office of the Ministry's list, which the document's code type
  // refuses any other office of.
  const char* Urzad = "Urząd Skarbowy w Bolesławcu";
  TJourneyPayer Platnicy[2] = {{"Huta Przykładowo S.A.", 48000, 1335, 4100}, {"Sklep Mały sp. z o.o.", 12000, 1335, 900}};
  // Employed by both at once: each payer's form ticks "more than one
  // employment" in its costs' box 28.
  const char* WieleStosunkowPracy = "PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.WiecejNizJeden.Logiczny";
  const char* DzieckoImie = "Ola";
  const char* DzieckoNazwisko = "Kowalska";
  const char* DzieckoPesel = "10251401237";
  // Two employments' costs: 2670 stated, capped at the several
  // employments' limit 2002,05; 60000 less it, the base 57998; 18 % of it
  // less 556,02; the child's 1112,04; advances 5000; 1 % of the tax due
  // rounded down to 10 grosz.
  TJourneyBox Pit37[12] = {
      {"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota", 60000, 0},
      {"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.Kwota", 2002, 500},
      {"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_DochodSP.Kwota", 57997, 9500},
      {"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_ZalSP.Kwota", 5000, 0},
      {"PIT37.PIT36PIT37.PIT36PIT37_PodstawaObliczeniaPodatku.Kwota", 57998, 0},
      {"PIT37.PIT36PIT37.PIT36PIT37_Podatek.Kwota", 9883, 6200},
      {"PITO.Podatnik.PITO_UlgaNaDzieci.Kwota", 1112, 400},
      {"PIT37.PIT36PIT37.PIT36PIT37_PodatekNalezny.Kwota", 8772, 0},
      {"PIT37.PIT36PIT37.PIT36PIT37_SumaNaleznychZaliczek.Kwota", 5000, 0},
      {"PIT37.PIT36PIT37.PIT37_KwotaDoZaplaty.Kwota", 3772, 0},
      {"PIT37.PIT36PIT37.PIT37_Nadplata.Kwota", 0, 0},
      {"PIT37.PIT36PIT37.WnioskowanaKwotaOPP.Kwota", 87, 7000},
  };
};
inline const TJourneyEmployee kJourneyEmployee{};

// The taxpayer's address, the settlement's own and in its PIT-37's boxes
// 14-23 (the e-declaration's subject requires it), the same for every
// journey that sends one.
void SetJourneyAddress(TRozliczenie* r);

// The usual answer to the program's questions on the way to a send:
// despite the check's warnings go on, save when asked, never stop a
// sending; "" for any other question.
QString SendingAnswer(const TMessageBoxRequest& q);

// A new settlement of one taxpayer made by the main window, with a PIT-37
// and the person's data of kJourneyEmployee addressed to `urzad`, its tab
// shown; nullptr when none was made.
TRozliczenie* NewJourneyPit37(TMainForm* window, const QString& urzad, const QString& nazwisko = QStringLiteral("Kowalska"));

// Every amount box of kJourneyEmployee.Pit37 holds its amount in the
// settlement (the same check for the questionnaire's road and the form
// view's).
void ExpectJourneyEmployeeBoxes(TRozliczenie* r);

// The keyboard in the form view as a user works it: the keys go to the
// focused widget (to `window` when none has the focus).
// Typed key by key (letters outside ASCII as the text of their key).
void TypeKeys(const QString& text);
// The analytic identifier of the box that has the keyboard ("" for none).
QString ActiveBoxAnalytic();
// Tab pressed until `done`, at most `presses` times.
bool TabUntil(QWidget* window, const std::function<bool()>& done, int presses = 40);
// Escape leaves the box, Tab goes on to the box-number field of the
// toolbar; the number typed there and Enter put the keyboard in the box.
bool JumpToBox(QWidget* window, const QString& number);
// The box by its number, `text` typed in it, Tab to leave it (which keeps
// what was typed).
bool TypeInBox(QWidget* window, const QString& number, const QString& text);
// A picture of the main window once the pages in sight of its shown form
// are drawn with their boxes; answers its path ("" when not written).
QString SaveFormViewScreenshot(TMainForm* window, const QString& step);
// A return added by the forms tree's menu as a click on its entry adds it,
// an annex by the menu of its return's entry in the tree (`owner`).
bool AddByFormsMenu(TMainForm* window, const QString& caption, TPITFormul* owner = nullptr);
// The form's tab selected, the window active for the keys.
bool ShowFormTab(TMainForm* window, TPITFormul* formul);
// The kind chosen as a user chooses it: the top bar's kind button, then the
// pop-up's row of the kind (0 individual, 1 single parent, 2 spouses
// separately, 3 jointly); the forms tree's list timers run out after it.
bool ChooseKind(TMainForm* window, int row);

// The control of the box of `analytic` on the pages of `view`, or on a
// page of a sub-box panel shown there; nullptr when there is none.
TFormulControl* FindBoxControl(TWidokStronFormularzy* view, const QString& analytic);

// The form's name as its boxes' analytic identifiers begin ("PITO"; "" for
// a document without boxes).
QString FormOf(TPITFormul* f);

}  // namespace koltar::testing
