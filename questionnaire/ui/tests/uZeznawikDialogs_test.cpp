/*
 * Checks what the user is asked, and what each answer does, when the questionnaire's model or
 * controller needs a decision. A fixture builds a joint settlement with a controller and the
 * installed dialogs. A message box script, set up before the call under test, then supplies the
 * answer and records each request for checking. Questions shown as real windows are answered by a
 * click queued beforehand. The tests also follow the state around a question: the deferred opening
 * of the tax-paid-abroad item, the undo snapshots and the locks held while a spouse's data is
 * deleted.
 */
#include "questionnaire/ui/uZeznawikDialogs.h"

#include "questionnaire/ui/tests/ZeznawikUiTesting.h"
#include "questionnaire/ui/uZeznawik.h"

#include "document/URozliczenie.h"
#include "formview/uComponents.h"
#include "questionnaire/model/uZwkSystem.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <stdexcept>

namespace uZeznawikDialogs_test {

using namespace uZeznawik;
using namespace zwkui_test;

// A joint settlement attached to a controller that asks the program's
// questions.
struct TFixture {
  TFixture() : Rozliczenie(std::make_unique<TRozliczenie>(rrMalzonkowRazem)) {
    // Plain coloured squares stand in for icons, which lets the tests expect an image in the box.
    // The source is set globally, so the destructor has to clear it again.
    SetFormViewIconSource([](const QString& name) {
      QImage image(16, 16, QImage::Format_ARGB32);
      image.fill(name == QLatin1String("Question") ? Qt::blue : Qt::red);
      return image;
    });
    Z = TZeznawikBaseClass::Make<TZeznawik>([] { return CreateZeznawik(); });
    // Has to run before any test uses Dialogs(), which casts the controller's ZeznawikDialogs to
    // the installed implementation.
    InstallZeznawikDialogs(Z);
    Z->Refresh(true, Rozliczenie->DataTransferSet());
  }
  ~TFixture() {
    // The settlement is still alive here, because members are destroyed only after the destructor
    // body. The controller lets go of it first and is freed next.
    Z->FreeZeznawik(Rozliczenie);
    Z->Free();
    SetFormViewIconSource(nullptr);
  }
  TZeznawikDialogsImpl& Dialogs() const { return *dynamic_cast<TZeznawikDialogsImpl*>(Z->ZeznawikDialogs.get()); }
  TIntf<IDataTransferSet> Set() const { return Z->ZeznawikIntf()->GetZestaw(); }
  // The person's identification-data item of the model (made when missing).
  TIntf<IDaneIdentyfikacyjne> Dane(TKogoDane k) const {
    TIntf<IDaneIdentyfikacyjneCol> col = Z->ZeznawikIntf()->GetDaneIdentyfikacyjne();
    for (int i = 0; i < col->GetItemCount(); ++i)
      if (auto d = Supports<IDaneIdentyfikacyjne>(col->GetItem(i)); d && d->GetKogo() == k) return d;
    return col->Add(k);
  }
  int PIT11Count(TKogoDanePIT k) const {
    // Indexes are tried from 0 upwards and the first one without a form ends the loop, so n is
    // also the count. With two forms, 0 and 1 are found, 2 is not, and the result is 2.
    int n = 0;
    while (Set()->GetPIT11(k, n, false)) ++n;
    return n;
  }
  std::unique_ptr<TRozliczenie> Rozliczenie;
  // A raw pointer released by Free() in the destructor, so tests must not delete it or keep it
  // beyond the fixture.
  TZeznawik* Z;
};

QStringList Captions(const TMessageBoxRequest& r) { return r.Buttons; }

// --- the model's questions ---------------------------------------------------------------------------

enum class TTimer { Restored, Stopped, Untouched };

struct TQuestionCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores, as GoogleTest demands.
  const char* Name;
  std::function<int(TZeznawikDialogsImpl&)> Ask;
  // Caption of the button to press; an empty string means the box is closed without pressing one.
  const char* Answer;
  int Expected;
  const char* Title;
  QStringList Buttons;
  // What happens to a deferred opening that was pending before the question. Restored: off while
  // the box is up, pending again afterwards. Stopped: off while the box is up and still off
  // afterwards. Untouched: pending throughout.
  TTimer Timer;
  int Snapshots;  // taken by the question
  // "Caption" of a disabled button, of the focused one (empty: none).
  QString Disabled = {};
  QString Focused = {};
};

class ModelQuestions : public ::testing::TestWithParam<TQuestionCase> {};

TEST_P(ModelQuestions, ButtonsAnswersTimerAndSnapshots) {
  const TQuestionCase c = GetParam();
  TFixture fx;
  // Starts the deferred opening, so that the question has something to suspend, stop or leave
  // alone.
  fx.Z->OpenPodatekZaplaconyZaGranicaDeferred(kdMal);
  const int snapshots = static_cast<int>(fx.Z->RedoUndoXMLList().size());
  // The callback below overwrites this while the question is being asked. If no box came up it
  // would keep its initial value, but the check for exactly one request catches that.
  bool pendingWhileAsked = true;
  TMessageBoxScript script;
  script.Then([&](const TMessageBoxRequest&) {
    pendingWhileAsked = fx.Z->OpenPodatekZaplaconyZaGranicaPending();
    return QString::fromUtf8(c.Answer);
  });
  EXPECT_EQ(c.Ask(fx.Dialogs()), c.Expected);
  // Asserted rather than expected, because the next line reads element 0.
  ASSERT_EQ(script.Requests().size(), 1);
  const TMessageBoxRequest& r = script.Requests()[0];
  EXPECT_EQ(r.Title, QString::fromUtf8(c.Title));
  EXPECT_EQ(Captions(r), c.Buttons);
  EXPECT_TRUE(r.HadImage);
  for (const TMessageBoxButton& b : r.Details) {
    // An empty Disabled equals no caption, so all buttons must then be enabled. In ConvertWspolne
    // it is "Osobne": that button must be disabled, while "Wspólne" and "Anuluj" must be enabled.
    // Focused works the same way, with an empty value meaning that no button has the focus.
    EXPECT_EQ(b.Enabled, b.Text != c.Disabled) << b.Text.toStdString();
    EXPECT_EQ(b.IsFocused, b.Text == c.Focused) << b.Text.toStdString();
    EXPECT_FALSE(b.BoldText);
  }
  EXPECT_EQ(pendingWhileAsked, c.Timer == TTimer::Untouched);
  EXPECT_EQ(fx.Z->OpenPodatekZaplaconyZaGranicaPending(), c.Timer != TTimer::Stopped);
  // Counted as a difference, so entries already in the undo list before the question don't matter.
  EXPECT_EQ(static_cast<int>(fx.Z->RedoUndoXMLList().size()) - snapshots, c.Snapshots);
  // The change flag goes together with the snapshot: both appear when a conversion is chosen,
  // neither when the question is cancelled or closed.
  EXPECT_EQ(fx.Z->RodzajRozliczeniaChanged, c.Snapshots > 0);
}

// The two flags say which conversions are allowed. With both false the box offers only "Ok" and
// "Anuluj"; otherwise it shows "Wspólne" and "Osobne" and disables the one whose flag is false.
// Note that osobne comes first here, while its button comes second.
int Convert(TZeznawikDialogsImpl& d, bool osobne, bool wspolne) {
  return d.ShowConvertRozliczenieDialog(QStringLiteral("Konwersja?"), osobne, wspolne);
}

// These lists are compared as a whole, so they fix the order of the buttons as well as their
// captions.
const QStringList kWspolneOsobne = {QStringLiteral("Wspólne"), QStringLiteral("Osobne"), QStringLiteral("Anuluj")};
const QStringList kOkAnuluj = {QStringLiteral("Ok"), QStringLiteral("Anuluj")};
const QStringList kTakNie = {QStringLiteral("Tak"), QStringLiteral("Nie")};
const QStringList k5234 = {QStringLiteral("Usunąć"), QStringLiteral("Przenieść"), QStringLiteral("Anuluj")};
const QStringList k5928 = {QStringLiteral("Osobno"), QStringLiteral("Podatnika"), QStringLiteral("Anuluj")};
const QStringList k6357 = {QStringLiteral("PIT-37"), QStringLiteral("PIT-OP"), QStringLiteral("Anuluj")};
const char* kRodzaj = "Rodzaj rozliczenia";
const char* kZeznawik = "Zeznawik";

// Binds the two flags, in the order osobne, wspolne, to get the one-argument form that the table's
// Ask needs.
auto C(bool o, bool w) {
  return [o, w](TZeznawikDialogsImpl& d) { return Convert(d, o, w); };
}
int Kraj(TZeznawikDialogsImpl& d) { return d.ShowAcceptKraj(QStringLiteral("Drugi kraj?")) ? 1 : 0; }
int Q5234(TZeznawikDialogsImpl& d) { return d.ShowDialogMantis0005234(QStringLiteral("Co zrobić?")); }
// The table holds only the refusing answers to this question. "Ok" starts an opening for the
// person asked about, which fits none of the timer outcomes fully and has its own test below.
int Q5063(TZeznawikDialogsImpl& d) { return d.ShowDialogMantis0005063(QStringLiteral("Przejść?"), kdPod); }
// With osobno false the "Osobno" button is disabled, as the Podatnika5928 row expects.
auto Q5928(bool osobno) {
  return [osobno](TZeznawikDialogsImpl& d) { return int(d.ShowDialogMantis0005928(osobno)); };
}
int Q6357(TZeznawikDialogsImpl& d) { return d.ShowDialogMantis0006357(); }
// A notice has no answer to return, so the fixed 0 merely satisfies the table's Expected column.
int Info(TZeznawikDialogsImpl& d) {
  d.ShowInfoMessage(QStringLiteral("Nie można usunąć."));
  return 0;
}

// Closing a box must give the same result as its refusing button, which the rows with an empty
// answer pin down for each kind of question. Only an accepted conversion takes a snapshot.
INSTANTIATE_TEST_SUITE_P(
    Table, ModelQuestions,
    ::testing::Values(
        TQuestionCase{"ConvertOk", C(false, false), "Ok", crdOk, kRodzaj, kOkAnuluj, TTimer::Restored, 1, {}, "Anuluj"},
        TQuestionCase{"ConvertOkCancelled", C(false, false), "Anuluj", crdAnuluj, kRodzaj, kOkAnuluj,
                      TTimer::Restored, 0, {}, "Anuluj"},
        TQuestionCase{"ConvertOkClosed", C(false, false), "", crdAnuluj, kRodzaj, kOkAnuluj, TTimer::Restored, 0, {},
                      "Anuluj"},
        TQuestionCase{"ConvertWspolne", C(false, true), "Wspólne", crdWspolne, kRodzaj, kWspolneOsobne,
                      TTimer::Restored, 1, "Osobne", "Anuluj"},
        TQuestionCase{"ConvertOsobne", C(true, false), "Osobne", crdOsobne, kRodzaj, kWspolneOsobne, TTimer::Restored,
                      1, "Wspólne", "Anuluj"},
        TQuestionCase{"ConvertBothClosed", C(true, true), "", crdAnuluj, kRodzaj, kWspolneOsobne, TTimer::Restored, 0,
                      {}, "Anuluj"},
        TQuestionCase{"KrajTak", Kraj, "Tak", 1, kZeznawik, kTakNie, TTimer::Restored, 0},
        TQuestionCase{"KrajNie", Kraj, "Nie", 0, kZeznawik, kTakNie, TTimer::Restored, 0},
        TQuestionCase{"KrajClosed", Kraj, "", 0, kZeznawik, kTakNie, TTimer::Restored, 0},
        TQuestionCase{"Wybor5234Usunac", Q5234, "Usunąć", wdrUsunac, kZeznawik, k5234, TTimer::Restored, 0, {},
                      "Anuluj"},
        TQuestionCase{"Wybor5234Przeniesc", Q5234, "Przenieść", wdrPrzeniesc, kZeznawik, k5234, TTimer::Restored, 0,
                      {}, "Anuluj"},
        TQuestionCase{"Wybor5234Closed", Q5234, "", wdrAnuluj, kZeznawik, k5234, TTimer::Restored, 0, {}, "Anuluj"},
        TQuestionCase{"Podatek5063Anuluj", Q5063, "Anuluj", Cancel, kZeznawik, kOkAnuluj, TTimer::Stopped, 0},
        TQuestionCase{"Podatek5063Closed", Q5063, "", Cancel, kZeznawik, kOkAnuluj, TTimer::Stopped, 0},
        TQuestionCase{"Osobno5928", Q5928(true), "Osobno", MalzonkowOsobno5928, kZeznawik, k5928, TTimer::Restored,
                      0},
        TQuestionCase{"Podatnika5928", Q5928(false), "Podatnika", Podatnika5928, kZeznawik, k5928,
                      TTimer::Restored, 0, "Osobno"},
        TQuestionCase{"Closed5928", Q5928(true), "", Cancel5928, kZeznawik, k5928, TTimer::Restored, 0},
        TQuestionCase{"PIT37_6357", Q6357, "PIT-37", PIT37_6357, kZeznawik, k6357, TTimer::Untouched, 0},
        TQuestionCase{"PITOP_6357", Q6357, "PIT-OP", PITOP_6357, kZeznawik, k6357, TTimer::Untouched, 0},
        TQuestionCase{"Closed6357", Q6357, "", Cancel_6357, kZeznawik, k6357, TTimer::Untouched, 0},
        TQuestionCase{"Info", Info, "Ok", 0, kZeznawik, {QStringLiteral("Ok")}, TTimer::Untouched, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// The opening is first deferred for kdPod and the question is then asked about kdMal. Seeing kdMal
// afterwards proves that "Ok" replaced the earlier request instead of just restoring it. This
// plain test can share the suite name because the table's cases run under "Table/ModelQuestions".
TEST(ModelQuestions, OkToTaxPaidAbroadOpensThatPersonsItemLater) {
  TFixture fx;
  fx.Z->OpenPodatekZaplaconyZaGranicaDeferred(kdPod);
  TMessageBoxScript script;
  script.Answer(QStringLiteral("Ok"));
  EXPECT_EQ(fx.Dialogs().ShowDialogMantis0005063(QStringLiteral("Przejść?"), kdMal), Ok);
  EXPECT_TRUE(fx.Z->OpenPodatekZaplaconyZaGranicaPending());
  EXPECT_EQ(fx.Z->OpenPodatekZaplaconyZaGranicaKogo(), kdMal);
}

TEST(ModelQuestions, TaxPaidAbroadQuestionIsSilentWhileLocked) {
  TFixture fx;
  TMessageBoxScript script;
  // "Ok" is scripted on purpose: if the box did appear, the result would be Ok and not Cancel.
  script.Answer(QStringLiteral("Ok"));
  fx.Dialogs().Locked = true;
  EXPECT_EQ(fx.Dialogs().ShowDialogMantis0005063(QStringLiteral("Przejść?"), kdMal), Cancel);
  EXPECT_TRUE(script.Requests().isEmpty());
  EXPECT_FALSE(fx.Z->OpenPodatekZaplaconyZaGranicaPending());
}

TEST(ModelQuestions, NoCommunityOfPropertyNamesTheTaxYear) {
  TFixture fx;
  TMessageBoxScript script;
  // Only the wording matters here, so no answer is scripted and the result is ignored.
  fx.Dialogs().ShowDialogMantis0005928(true);
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Text,
            QStringLiteral("Zaznaczono \"Między małżonkami NIE było wspólności majątkowej przez cały 2017 r.\" - w "
                           "takim przypadku nie jest możliwe wspólne rozliczenie małżonków.\r\nWymagana jest "
                           "konwersja na rozliczenie MAŁŻONKÓW OSOBNO lub PODATNIKA."));
}

// Presses the named button of the modal dialog once it is shown.
void PressWhenShown(const QString& Button) {
  // The call only queues the click, which runs once an event loop spins, and the modal dialog's
  // own loop does that. It must therefore come before the call that opens the dialog. Button is
  // captured by value because this function has returned by then.
  QTimer::singleShot(0, [Button] {
    QWidget* d = QApplication::activeModalWidget();
    if (!d) {
      ADD_FAILURE() << "no dialog";
      return;
    }
    if (auto* b = d->findChild<QPushButton*>(Button)) {
      // Selects the lump-sum option first in a dialog that has one, since the button pressed next
      // accepts the current choice. Other dialogs have no such child and skip this.
      if (auto* r = d->findChild<QRadioButton*>(QStringLiteral("RyczaltRadioButton"))) r->click();
      b->click();
    } else {
      ADD_FAILURE() << "no button " << Button.toStdString();
      // Without closing it, the dialog would go on waiting for input and the test would hang
      // instead of failing.
      d->close();
    }
  });
}

TEST(InstalledQuestions, TheControllerAndItsModelRootAskThroughTheWindows) {
  TFixture fx;
  // Controller and model root must hold the same dialogs object, so questions from either side
  // reach the same windows.
  EXPECT_EQ(fx.Z->ZeznawikIntf()->GetZeznawikDialogs(), fx.Z->ZeznawikDialogs);
  PressWhenShown(QStringLiteral("BtnCancel"));
  ASSERT_TRUE(fx.Z->ItemAcceptCancelDialog);
  EXPECT_EQ(fx.Z->ItemAcceptCancelDialog(), aiacdCancel);
  PressWhenShown(QStringLiteral("btn10A"));
  ASSERT_TRUE(fx.Z->AdderQuestions.PIT40A11ADialog);
  EXPECT_EQ(fx.Z->AdderQuestions.PIT40A11ADialog(), TPIT40A11AChoice::PIT11A);
  PressWhenShown(QStringLiteral("BtnCreate"));
  EXPECT_EQ(fx.Dialogs().ShowCreateSkalaRyczaltDialogResult(), csrdrRyczalt);
}

// --- the controller's questions ------------------------------------------------------------------------

struct TSpouseCase {
  const char* Answer;
  bool Expected;
  // Value of the "no spouse" flag after the question: "Tak" clears it, while "Nie" or closing the
  // box leaves it set.
  bool FlagAfter;
};

class SpouseConfirmation : public ::testing::TestWithParam<TSpouseCase> {};

TEST_P(SpouseConfirmation, AskedOnlyWhenNoSpouseWasAnswered) {
  const TSpouseCase c = GetParam();
  TFixture fx;
  TIntf<IZezBoolean> bez = fx.Dane(kdPod)->GetPodatnikBezMalzonek();
  ASSERT_TRUE(bez);
  TMessageBoxScript script;
  script.Answer(QString::fromUtf8(c.Answer));
  EXPECT_TRUE(ShowDialogMantis0005674(fx.Z));  // answered "had a spouse": no question
  EXPECT_TRUE(script.Requests().isEmpty());
  // From here on the question has a reason to appear. The single request checked below belongs to
  // the second call, as the first one made none.
  bez->SetValue(true);
  EXPECT_EQ(ShowDialogMantis0005674(fx.Z), c.Expected);
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Title, QStringLiteral("Zeznawik PIT 2017"));
  EXPECT_EQ(script.Requests()[0].Buttons, kTakNie);
  EXPECT_EQ(script.Requests()[0].Text,
            QStringLiteral("Zaznaczono \"przez cały 2017 rok podatnik nie miał małżonka ...\" i jednocześnie "
                           "próbowano otworzyć moduł / dodać dane małżonka.\r\nCzy kontynuować?\r\n\r\nUwaga: jeśli "
                           "wybierzesz \"Tak\", przełącznik \"przez cały 2017 rok podatnik nie miał małżonka ...\" "
                           "zostanie odznaczony."));
  EXPECT_EQ(bez->GetValue(), c.FlagAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, SpouseConfirmation,
                         ::testing::Values(TSpouseCase{"Tak", true, false}, TSpouseCase{"Nie", false, true},
                                           TSpouseCase{"", false, true}));

TEST(SpouseConfirmation, ThePayersFormAdderAsksIt) {
  TFixture fx;
  fx.Dane(kdPod)->GetPodatnikBezMalzonek()->SetValue(true);
  // Answers the adder's other check without a window, leaving the spouse question to decide
  // whether the form is added.
  fx.Z->AdderQuestions.CheckDialog = [] { return true; };
  TMessageBoxScript script;
  script.Answer(QStringLiteral("Nie"));
  EXPECT_FALSE(ZeznawikDodajPIT11(fx.Z, kogo_malzonka, false));
  EXPECT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(fx.PIT11Count(kogo_malzonka), 0);
}

struct TDeadCase {
  bool (*Ask)(TZeznawik*, const QString&);
  // The words the notice puts before the quoted topic name, for example: utworzyć moduł "Najem" -
  // za osobę zmarłą.
  const char* Action;
};

class DeadSpouse : public ::testing::TestWithParam<TDeadCase> {};

TEST_P(DeadSpouse, NoticeOnlyForASpouseWhoDied) {
  const TDeadCase c = GetParam();
  TFixture fx;
  TMessageBoxScript script;
  EXPECT_TRUE(c.Ask(fx.Z, QStringLiteral("Najem")));
  EXPECT_TRUE(script.Requests().isEmpty());
  // The flag sits on the spouse's own identification item, not on the taxpayer's.
  fx.Dane(kdMal)->GetMalzonekZmarl()->SetValue(true);
  EXPECT_FALSE(c.Ask(fx.Z, QStringLiteral("Najem")));
  ASSERT_EQ(script.Requests().size(), 1);
  const QString text = script.Requests()[0].Text;
  EXPECT_TRUE(text.startsWith(QStringLiteral(
      "Określono, że małżonek zmarł w trakcie 2017 r. lub po upływie 2017 r. przed złożeniem zeznania podatkowego i "
      "próbowano ")));
  EXPECT_TRUE(text.contains(QString::fromUtf8(c.Action) + QStringLiteral(" \"Najem\" - za osobę zmarłą")));
  // The year placeholder must have been replaced in the text, whatever its letter case.
  EXPECT_FALSE(text.contains(QStringLiteral("<rok>"), Qt::CaseInsensitive));
  EXPECT_EQ(script.Requests()[0].Buttons, QStringList{QStringLiteral("Ok")});
}

INSTANTIATE_TEST_SUITE_P(Table, DeadSpouse,
                         ::testing::Values(TDeadCase{ShowDialogMantis0005927a, "utworzyć moduł"},
                                           TDeadCase{ShowDialogMantis0005927b,
                                                     "zaznaczyć \"podatek liniowy\" na module"}));

// --- deleting the spouse's data ----------------------------------------------------------------------

// A spouse's model item whose deletion asks the model's tax-paid-abroad
// question (as a deletion in the model may), or fails.
class TAskingItem : public TFakeItem {
 public:
  TAskingItem(TZeznawik* Z, bool Fail) : TFakeItem(kdMal), FZ(Z), FFail(Fail) {}
  void Delete() override {
    // Thrown before the counter is raised, so a failed deletion leaves Deleted unchanged.
    if (FFail) throw std::runtime_error("deletion failed");
    ++Deleted;
    Answer = FZ->ZeznawikDialogs->ShowDialogMantis0005063(QStringLiteral("Przejść?"), kdMal);
  }
  // Starts as Ok so that a later Cancel can only come from the question having been asked during
  // Delete().
  TOKCancelDialogResult Answer = Ok;

 private:
  TZeznawik* FZ;
  bool FFail;
};

// The fixture with a topic row of each person: the taxpayer's item holds a
// spouse's amount, the spouse's row one item.
struct TSpouseDataFixture : TFixture {
  explicit TSpouseDataFixture(bool Fail = false) {
    TIntf<TAskingItem> spouse(new TAskingItem(Z, Fail));
    // Kept with its concrete type so that a test can still read Deleted and Answer after the row
    // has been removed.
    SpouseModel = spouse;
    PodModel->Items.emplace_back(new TFakeItem(kdPod));
    MalModel->Items.push_back(TIntf<TFakeItem>(spouse.get()));
    Pod = TZeznawikBaseClass::Make<TStandInCollection>(Z, TIntf<IZezCollection>(PodModel.get()), kdPod);
    Mal = TZeznawikBaseClass::Make<TStandInCollection>(Z, TIntf<IZezCollection>(MalModel.get()), kdMal);
    Pod->Load();
    Mal->Load();
    // Assigns the amount to the spouse although the item belongs to the taxpayer. Deleting the
    // spouse's data must therefore clear this amount but keep the item.
    SpouseAmount()->SetKogo(kdMal);
    SpouseAmount()->SetAsText(QStringLiteral("150"));
    // Read back from the field, because the text it returns need not be the "150" that was typed
    // in.
    AmountText = SpouseAmount()->AsText();
  }
  QString AmountText;
  TZeznawikField* SpouseAmount() const { return static_cast<TStandInItem*>(Pod->Item(0))->Kwota; }
  TIntf<TFakeCollection> PodModel{new TFakeCollection};
  TIntf<TFakeCollection> MalModel{new TFakeCollection};
  TIntf<TAskingItem> SpouseModel;
  TStandInCollection* Pod = nullptr;
  TStandInCollection* Mal = nullptr;
};

TEST(DeleteMalzonekData, WithoutSpouseDataNothingIsAsked) {
  TFixture fx;
  TMessageBoxScript script;
  EXPECT_EQ(DeleteMalzonekData(fx.Z), dmdNoData);
  EXPECT_TRUE(script.Requests().isEmpty());
}

TEST(DeleteMalzonekData, RefusedChangesNothing) {
  // Each answer gets a fresh fixture, so the second pass does not depend on what the first one
  // left behind.
  for (const char* answer : {"Nie", ""}) {
    TSpouseDataFixture fx;
    ASSERT_TRUE(fx.Z->ZeznawikIntf()->DodajPIT11(kogo_malzonka));
    TMessageBoxScript script;
    script.Answer(QString::fromUtf8(answer));
    EXPECT_EQ(DeleteMalzonekData(fx.Z), dmdNoDeleted);
    ASSERT_EQ(script.Requests().size(), 1);
    EXPECT_EQ(script.Requests()[0].Text,
              QStringLiteral("Utworzono moduł(-y) / podano kwoty małżonka i jednocześnie próbowano zaznaczyć "
                             "\"przez cały 2017 rok podatnik nie miał małżonka ...\".\r\nCzy kontynuować?\r\n\r\n"
                             "UWAGA: jeśli wybierzesz \"Tak\", moduł(-y) / kwoty małżonka zostaną usunięte."));
    EXPECT_EQ(fx.PIT11Count(kogo_malzonka), 1);
    EXPECT_EQ(fx.Mal->Count(), 1);
    // Makes the next comparison meaningful: two empty texts would also be equal.
    EXPECT_FALSE(fx.AmountText.isEmpty());
    EXPECT_EQ(fx.SpouseAmount()->AsText(), fx.AmountText);
  }
}

TEST(DeleteMalzonekData, AcceptedDeletesFormsItemsAndAmountsSilently) {
  TSpouseDataFixture fx;
  ASSERT_TRUE(fx.Z->ZeznawikIntf()->DodajPIT11(kogo_malzonka));
  // A second form of the same kind checks that deletion does not stop after the first. The
  // taxpayer's own form, added below, must survive.
  ASSERT_TRUE(fx.Z->ZeznawikIntf()->DodajPIT11(kogo_malzonka));
  ASSERT_TRUE(fx.Z->ZeznawikIntf()->DodajPIT8C(kogo_malzonka));
  ASSERT_TRUE(fx.Z->ZeznawikIntf()->DodajPIT11(kogo_podatnika));
  TMessageBoxScript script;
  script.Answer(QStringLiteral("Tak"));
  EXPECT_EQ(DeleteMalzonekData(fx.Z), dmdDeleted);
  EXPECT_EQ(script.Requests().size(), 1);  // the deletion's own question went without a box
  EXPECT_EQ(fx.SpouseModel->Deleted, 1);
  // The item asked its question while the deletion had the dialogs locked, so it got Cancel
  // although "Tak" was scripted.
  EXPECT_EQ(fx.SpouseModel->Answer, Cancel);
  EXPECT_EQ(fx.PIT11Count(kogo_malzonka), 0);
  EXPECT_FALSE(fx.Set()->GetPIT8C(kogo_malzonka, 0, false));
  EXPECT_EQ(fx.PIT11Count(kogo_podatnika), 1);
  EXPECT_EQ(fx.Mal->Count(), 0);
  EXPECT_EQ(fx.Pod->Count(), 1);
  EXPECT_TRUE(fx.SpouseAmount()->AsText().isEmpty());
  EXPECT_FALSE(fx.Dialogs().Locked);
  EXPECT_FALSE(fx.Z->LockUpdateControls());
  // A second call finds nothing left to delete, which confirms that forms, rows and amounts are
  // all gone.
  EXPECT_EQ(DeleteMalzonekData(fx.Z), dmdNoData);
}

TEST(DeleteMalzonekData, AFailedDeletionRestoresTheLocks) {
  TSpouseDataFixture fx(true);
  TMessageBoxScript script;
  script.Answer(QStringLiteral("Tak"));
  // Baseline for the last check: the controls must be refreshed even when the deletion ends in an
  // exception, which still reaches the caller.
  const int refreshes = fx.Z->UpdateCount;
  EXPECT_THROW(DeleteMalzonekData(fx.Z), std::runtime_error);
  EXPECT_FALSE(fx.Dialogs().Locked);
  EXPECT_FALSE(fx.Z->LockUpdateControls());
  EXPECT_GT(fx.Z->UpdateCount, refreshes);
}

}  // namespace uZeznawikDialogs_test
