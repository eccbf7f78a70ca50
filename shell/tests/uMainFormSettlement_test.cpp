// The main window's settlement: opening, saving, closing, new settlements,
// the kind and undo, driven offscreen with the dialogs and message boxes
// answered by the tests.

#include "document/DocumentServices.h"
#include "document/UFormul.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tree/uFormulTree.h"
#include "formview/uFormView.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "platform/CodePage.h"
#include "platform/TextFormat.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uHistoryOpenFilesModule.h"
#include "shell/uMainForm.h"
#include "testing/TestEnvironment.h"
#include "transfer/DataTransferErrors.h"
#include "vosk2lib/MessageDigest_5.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QMenu>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <QVariantAnimation>

#include <sys/inotify.h>
#include <unistd.h>

#include <stdexcept>

namespace uMainFormSettlement_test {


namespace {

// Paths of the taxpayer's first name and surname, looked up through Item. The surname also serves
// as the mark by which tests recognise that a settlement came through a save, an undo or a failure
// with its data.
const QString kImie = QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst");
const QString kNazwisko = QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst");
const QString kStructure = QStringLiteral("Błąd podczas odczytu danych.\r\nStruktura pliku jest nieprawidłowa.");
// Shown alone when the digest of a packed file is wrong, which ends the opening. For a wrong
// checksum in a plain file the question "Czy kontynuować?" follows it, and the user may go on.
const QString kPackedDigest = QStringLiteral(
    "Uwaga: suma kontrola pliku nie zgadza się.\r\nPlik mógł zostać uszkodzony lub modyfikowany ręcznie.");
const QString kWrongFile =
    QStringLiteral("Zeznawik PIT 2017 służy do otwierania plików z rozszerzeniem \".Koltar2017\".");

// The program's message box behind the settlement's questions, and a
// conversion that makes an empty set of the asked kind.
class TWindowServices : public TDefaultDocumentServices {
 public:
  // Passes the settlement's questions to the program's box, where the test's script answers them.
  // The text of the chosen button is returned to the model as it is.
  QString ShowMessage(const QString& pTitle, const QString& pText, TMessageIcon, const QStringList& pButtons) override {
    TMessageBoxButtons b;
    for (const QString& s : pButtons) b.push_back({s});
    return TMessageBoxForm::Show(nullptr, pTitle, pText, QImage(), b);
  }
  QString ApplicationName() override { return QStringLiteral("Zeznawik PIT 2017"); }
  // With Refusal empty each change is allowed. With a text set, each kind but the individual one
  // is refused and the text becomes the warning's message.
  bool CheckConvertRodzajRozliczenia(const TIntf<IDataTransferSet>&, TDataTransfer_RodzajRozliczenia pRodzaj,
                                     QString& pMessage) override {
    pMessage = Refusal;
    return Refusal.isEmpty() || pRodzaj == rrPodatnika;
  }
  // The incoming data is ignored and an empty set of the asked kind returned. Tests with these
  // services can therefore check the kind, labels, undo and rebuilding after a change, but not
  // whether amounts are carried over.
  TIntf<IDataTransferSet> TransformZestawToRodzajRozliczenia(const TIntf<IDataTransferSet>&,
                                                             TDataTransfer_RodzajRozliczenia pRodzaj) override {
    // The model's own refusal when the program cannot convert yet.
    if (!ConversionError.isEmpty()) throw EDataTransferException(ConversionError);
    return CreateDataTransferSet(pRodzaj);
  }
  // The year is a plain member so that a test can write a file as the 2016 program would and then
  // read it as 2017.
  int GetRokPodatkowy() override { return Rok; }
  QString Refusal;
  QString ConversionError;
  int Rok = 2017;
};

// Looks in the first PIT-37 and gives an empty pointer when there is no settlement or no such
// return. Callers that use the result directly must have made sure of a return first.
TIntf<IDataTransferItem> Item(TRozliczenie* r, const QString& analytic) {
  if (!r || !r->PIT37Collection() || r->PIT37Collection()->Count() == 0) return {};
  return r->PIT37Collection()->GetFormul(0)->DataTransferForm()->FindItemByAnalytic(analytic);
}

// Collects the texts of the boxes shown so far, in order. Comparing the list with the expected one
// checks their number, order and wording at once.
QStringList Texts(const TMessageBoxScript& s) {
  QStringList t;
  for (const TMessageBoxRequest& r : s.Requests()) t << r.Text;
  return t;
}

// Drives a real window over a real core, with the outside world replaced: dialogs take their file
// names from answers, boxes are answered by script, the date comes from today and the settings lie
// in the test's folder. A test queues its answers first and then calls the window, since the calls
// come back only when their questions are settled.
class SettlementWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TMainForm::ScreenOverride = [] { return QRect(0, 0, 1920, 1080); };
    TMainForm::FileDialogOverride = [this](const TMainForm::TFileDialogRequest& r) {
      // Noted before the answer is looked up, so cancelled dialogs count as well and the number of
      // dialogs tells whether a command asked for a name.
      dialogs.push_back(r);
      if (answers.isEmpty()) return QString();
      return answers.takeFirst();
    };
    // Reads the member at each call, so a test can move the date after the window has been made.
    TMainForm::TodayOverride = [this] { return today; };
    TCoreModuleFactory f;
    f.Settings = [this] { return std::make_unique<TSettingsModule>(store); };
    TCoreOptions o;
    o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
    core = std::make_unique<TCore>(f, o);
    w = new TMainForm;
    w->SetDocumentServices(services);
    w->show();
    // The last day is read from the window, so the date can be set only once the window exists.
    // Starting on that very day keeps the late-choice question away from tests that do not ask for
    // it.
    today = LastDay();
  }
  void TearDown() override {
    // The dialog and date overrides point into this fixture and are emptied before it is
    // destroyed.
    TMainForm::FileDialogOverride = {};
    TMainForm::TodayOverride = {};
    TMainForm::ScreenOverride = {};
    script.reset();
    core.reset();
  }
  QDate LastDay() const {
    // The window gives the date as a day number counted from 30 December 1899, with the time of
    // day as its fraction. Rounding down drops the time: 2.5 becomes 1 January 1900.
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(w->DataMant0005656())));
  }
  QString Path(const QString& name) const { return QDir(folder).filePath(name); }
  // A shown individual settlement holding one PIT-37 with the names.
  TRozliczenie* NewWithPit37(const QString& imie, const QString& nazwisko) {
    w->NoweRozliczeniePodatnika();
    TRozliczenie* r = w->Rozliczenie();
    r->PIT37Collection()->AddExternal(kogo_podatnika);
    Item(r, kImie)->SetAsString(imie);
    Item(r, kNazwisko)->SetAsString(nazwisko);
    // Records the filled return as a state of its own. Without it an undo would have no step that
    // takes just these entries back, and the undo tests rely on that.
    r->SaveUndoRedoState();
    w->UpdateFormulTree();  // as after an addition in the forms tree
    return r;
  }
  void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed assertion leaves only this helper, not the test that called it. The file is closed
    // when f goes out of scope, so the bytes are on disk before the window reads them.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // The text of a settlement written by the program of that year.
  QString XmlOf(TDataTransfer_RodzajRozliczenia kind, const QString& nazwisko = QStringLiteral("Nowak"),
                int rok = 2017) {
    services->Rok = rok;
    // Puts the year back to 2017 however the function is left. It is declared before the
    // settlement, so the settlement is written and destroyed while the other year still holds.
    struct TBack {
      TWindowServices& s;
      ~TBack() { s.Rok = 2017; }
    } back{*services};
    TRozliczenie r(kind, services);
    r.PIT37Collection()->AddExternal(kogo_podatnika);
    Item(&r, kNazwisko)->SetAsString(nazwisko);
    return r.GetXML();
  }
  // A new script has no requests yet, so what a test counts starts at the point where it calls
  // this. Tests therefore call it after the preparations whose boxes do not matter.
  void Script() { script = std::make_unique<TMessageBoxScript>(); }

  QString folder = koltar::testing::MakeTempDir(QStringLiteral("settlement"));
  std::shared_ptr<TRegistryStore> store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  std::shared_ptr<TWindowServices> services = std::make_shared<TWindowServices>();
  std::unique_ptr<TCore> core;
  std::unique_ptr<TMessageBoxScript> script;
  TMainForm* w = nullptr;
  QList<TMainForm::TFileDialogRequest> dialogs;
  QStringList answers;
  QDate today;
};

// ---- save, close, reopen ---------------------------------------------------------------------

TEST_F(SettlementWindowTest, OpenEditSaveAndReopenAPit37) {
  Script();
  // The surname holds a path on purpose. In the offered file name each of its characters "/", ".",
  // "." and "/" becomes an underscore, which gives "Kowal____ski", while the document keeps the
  // text as typed, as the reopening below shows.
  TRozliczenie* r = NewWithPit37(QStringLiteral("Jan"), QStringLiteral("Kowal/../ski"));
  EXPECT_TRUE(w->RozliczenieVisible());
  EXPECT_TRUE(r->Modified());
  const QString chosen = Path(QStringLiteral("moje rozliczenie"));
  answers << chosen;
  w->MenuAction(QStringLiteral("Zapisz"))->trigger();  // never saved: asks for a name
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_TRUE(dialogs[0].Save);
  // The names of the boxes cannot lead the file elsewhere.
  EXPECT_EQ(dialogs[0].FileName, QStringLiteral("Rozliczenie - Jan Kowal____ski"));
  EXPECT_EQ(dialogs[0].Filter, QStringLiteral("Pliki programu Zeznawik PIT 2017|*.Koltar2017"));
  // The name was chosen without an extension, and the window adds its own before writing. Title,
  // current name and history must all carry the completed name.
  const QString file = chosen + QStringLiteral(".Koltar2017");
  EXPECT_EQ(w->windowTitle(), u"Zeznawik PIT 2017 - " + file);
  EXPECT_EQ(w->CurrentFileName(), file);
  EXPECT_FALSE(r->Modified());
  EXPECT_EQ(HistoryOpenFiles()->Items(0), file);
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // Opened without the text flag, so line ends are read as written. The file has to start without
  // a UTF-8 byte order mark and end with CR LF.
  const QByteArray bytes = saved.readAll();
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(bytes.endsWith("\r\n"));

  // Saved and unchanged: closes without a question.
  w->MenuAction(QStringLiteral("Zamknij rozliczenie"))->trigger();
  EXPECT_FALSE(w->RozliczenieVisible());
  EXPECT_EQ(w->Rozliczenie(), nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Zeznawik PIT 2017"));
  EXPECT_TRUE(script->Requests().isEmpty()) << Texts(*script).join(u'|').toStdString();

  // The recent-files menu lists it enabled, not ticked after the close.
  QCoreApplication::processEvents();
  QMenu* menu = w->HistoryFilesMainMenu();
  // Makes sure of enough entries before they are read by index below.
  ASSERT_GE(menu->actions().size(), 3);
  EXPECT_EQ(menu->actions()[0]->text(), file);
  EXPECT_TRUE(menu->actions()[0]->isEnabled());
  EXPECT_FALSE(menu->actions()[0]->isChecked());
  EXPECT_EQ(menu->actions().last()->text(), QStringLiteral("Wyczyść historię"));

  // Reopened from the recent files.
  menu->actions()[0]->trigger();
  ASSERT_TRUE(w->RozliczenieVisible());
  // The surname comes back with its slashes and dots: the cleaning applied to the file name alone.
  EXPECT_EQ(Item(w->Rozliczenie(), kNazwisko)->GetAsString(), QStringLiteral("Kowal/../ski"));
  EXPECT_FALSE(w->Rozliczenie()->Modified());
  EXPECT_EQ(w->windowTitle(), u"Zeznawik PIT 2017 - " + file);
  QCoreApplication::processEvents();
  EXPECT_TRUE(w->HistoryFilesMainMenu()->actions()[0]->isChecked());

  // An edit, "Zapisz" writes under the same name without a dialog.
  Item(w->Rozliczenie(), kNazwisko)->SetAsString(QStringLiteral("Żółć"));
  w->Rozliczenie()->SaveUndoRedoState();
  // The settlement already has a file, so the number of dialogs stays at the one from the first
  // save. The new surname consists of Polish letters, which also tests the encoding on the way out
  // and back.
  w->SaveCurrentRozliczenie();
  EXPECT_EQ(dialogs.size(), 1);
  EXPECT_TRUE(w->Saved());
  w->CloseRozliczenie();
  w->OpenFile(file);
  EXPECT_EQ(Item(w->Rozliczenie(), kNazwisko)->GetAsString(), QStringLiteral("Żółć"));
}

TEST_F(SettlementWindowTest, AFailedSaveKeepsTheOldFileAndTheChanges) {
  Script();
  NewWithPit37(QStringLiteral("Jan"), QStringLiteral("Nowak"));
  const QString file = Path(QStringLiteral("a.Koltar2017"));
  answers << file;
  w->SaveRozliczenieAs();
  ASSERT_TRUE(w->Saved());
  // Reads the file inside a lambda so that it is closed again before the next save.
  const QByteArray before = [&] {
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  Item(w->Rozliczenie(), kNazwisko)->SetAsString(QStringLiteral("Inny"));
  // A folder in place of the file: the write cannot replace it.
  const QString blocked = Path(QStringLiteral("zajete.Koltar2017"));
  // A folder cannot be replaced by a file, whatever the permissions are, so the save fails even
  // when the tests run as root.
  QDir().mkpath(blocked);
  answers << blocked;
  w->SaveRozliczenieAs();
  EXPECT_FALSE(w->Saved());
  EXPECT_TRUE(w->Rozliczenie()->Modified());
  // The window stays with the last file that was really written, so a later "Zapisz" does not aim
  // at the blocked name.
  EXPECT_EQ(w->CurrentFileName(), file);
  ASSERT_EQ(script->Requests().size(), 1);
  EXPECT_TRUE(script->Requests()[0].Text.startsWith(QStringLiteral("Nie udało się zapisać pliku")));
  QFile f(file);
  f.open(QIODevice::ReadOnly);
  // Byte for byte the same: the failed save did not touch the earlier file.
  EXPECT_EQ(f.readAll(), before);
}

struct CloseCase {
  const char* name;
  // The text of the button pressed. A null string stands for a box dismissed with Escape and
  // counts as a cancel.
  QString answer;
  // Null and empty differ here: null means that no save dialog is expected, empty means that the
  // dialog is cancelled, and other texts are a file name in the test folder.
  QString dialog;  // the save dialog's answer when asked
  bool staysShown;
};

class CloseModifiedTest : public SettlementWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseModifiedTest, AsksWhetherToSave) {
  const CloseCase& c = GetParam();
  // The settlement is new and never saved, so closing it has something to lose and must ask.
  NewWithPit37(QStringLiteral("Jan"), QStringLiteral("Nowak"));
  Script();
  script->Answer(c.answer);
  // A cancelled dialog is queued as a null string, the same value the override gives for an empty
  // queue.
  if (!c.dialog.isNull()) answers << (c.dialog.isEmpty() ? QString() : Path(c.dialog));
  w->CloseRozliczenie();
  ASSERT_GE(script->Requests().size(), 1);
  EXPECT_EQ(script->Requests()[0].Text, QStringLiteral("Czy zapisać aktualne rozliczenie?"));
  EXPECT_EQ(script->Requests()[0].Buttons,
            QStringList({QStringLiteral("Zapisz"), QStringLiteral("Nie zapisuj"), QStringLiteral("Anuluj")}));
  EXPECT_EQ(w->RozliczenieVisible(), c.staysShown);
  // A settlement that is closed also leaves memory, while one that stays on screen must still be
  // marked as changed. Cancelling the save dialog therefore cancels the closing too.
  EXPECT_EQ(w->Rozliczenie() != nullptr, c.staysShown);
  if (c.staysShown) {
    EXPECT_TRUE(w->Rozliczenie()->Modified());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseModifiedTest,
    ::testing::Values(CloseCase{"Cancel", QStringLiteral("Anuluj"), QString(), true},
                      CloseCase{"Escape", QString(), QString(), true},
                      CloseCase{"SaveWithTheDialogCancelled", QStringLiteral("Zapisz"), QStringLiteral(""), true},
                      CloseCase{"Save", QStringLiteral("Zapisz"), QStringLiteral("z.Koltar2017"), false},
                      CloseCase{"DoNotSave", QStringLiteral("Nie zapisuj"), QString(), false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- openings --------------------------------------------------------------------------------

struct OpenCase {
  // One file and what the window makes of it. Fields left out at the end of an entry keep their
  // defaults: no messages, nothing shown, written by the 2017 program.
  const char* name;
  QString file;  // in the test folder; "" for none written
  // Makes the file's bytes from a valid settlement's text. A null function writes no file, which
  // is the case of a missing one.
  std::function<QByteArray(const QString& xml)> bytes;
  bool import = false;
  QStringList answers;
  // The exact texts expected, in order. An empty list means that the opening must be silent.
  QStringList messages;
  bool shown = false;
  int rok = 2017;  // of the program that wrote the file
};

// Builds a packed settlement: the text in Windows-1250, compressed with zlib and put straight
// after an opening tag that carries the digest. No closing tag follows, so the file as a whole is
// not XML.
QByteArray Packed(const QString& xml, bool rightDigest) {
  const QByteArray z = ZLibCompress(UnicodeToCp1250(xml));
  TMD5 md5;
  // The digest is taken over the compressed bytes, not over the text. Changing the order of
  // packing and digesting would make the valid case fail.
  md5.Update(z.constData(), size_t(z.size()));
  const QByteArray digest = rightDigest ? md5.AsString().toLower().toLatin1() : QByteArray("00FF");
  return "<ROZLICZENIE zip=\"true\" CRC=\"" + digest + "\">" + z;
}

// Exchanges the checksum for another of 32 digits and leaves the rest alone. The file stays
// well-formed, so the checksum is the one thing the opening can object to.
QString WithWrongCrc(const QString& xml) {
  QString s = xml;
  static const QRegularExpression crc(QStringLiteral("CRC=\"[0-9A-Fa-f]+\""));
  return s.replace(crc, QStringLiteral("CRC=\"0123456789ABCDEF0123456789ABCDEF\""));
}

QByteArray kAnsi(const QString& xml) { return UnicodeToCp1250(xml); }

class OpeningTest : public SettlementWindowTest, public ::testing::WithParamInterface<OpenCase> {};

// Writes the case's file, queues its name for the dialog and opens or imports it. The messages,
// the visible state and the settlement in memory are then compared with the case, and the data and
// file name where something is shown.
TEST_P(OpeningTest, ChecksAndNotices) {
  const OpenCase& c = GetParam();
  const QString xml = XmlOf(rrPodatnika, QStringLiteral("Wiśniewski"), c.rok);
  const QString path = Path(c.file);
  if (c.bytes) WriteFile(path, c.bytes(xml));
  Script();
  for (const QString& a : c.answers) script->Answer(a);
  // Queued even when no file was written, so that the missing file is met after the dialog has
  // given its name.
  answers << path;
  if (c.import) w->ImportRozliczenie();
  else w->OpenRozliczenie();
  EXPECT_EQ(Texts(*script), c.messages);
  EXPECT_EQ(w->RozliczenieVisible(), c.shown);
  // Nothing stays in memory unless shown.
  EXPECT_EQ(w->Rozliczenie() != nullptr, c.shown);
  // The remaining checks read from the settlement, which a refused file does not leave behind.
  if (!c.shown) return;
  EXPECT_EQ(Item(w->Rozliczenie(), kNazwisko)->GetAsString(), QStringLiteral("Wiśniewski"));
  // An import is a new, unsaved settlement.
  EXPECT_EQ(w->CurrentFileName(), c.import ? QString() : path);
  // An opened file enters the recent files, an imported one does not, because its settlement has
  // no file of its own yet.
  EXPECT_EQ(HistoryOpenFiles()->Count(), c.import ? 0 : 1);
}


// The year counts as well as the extension. A 2016 text is refused under the 2017 extension and
// under its own when opened, and accepted through the import. The lower-case extension of the
// second entry shows that case does not matter.
INSTANTIATE_TEST_SUITE_P(
    Files, OpeningTest,
    ::testing::Values(
        OpenCase{"Plain", QStringLiteral("r.Koltar2017"), kAnsi, false, {}, {},
                 true},
        OpenCase{"Utf8WithBom", QStringLiteral("r.koltar2017"),
                 [](const QString& x) -> QByteArray { return QByteArray("\xEF\xBB\xBF") + x.toUtf8(); }, false, {}, {}, true},
        OpenCase{"Missing", QStringLiteral("brak.Koltar2017"), nullptr, false, {}, {QStringLiteral("Nie odnaleziono pliku.")}},
        OpenCase{"NotXml", QStringLiteral("r.Koltar2017"), [](const QString&) { return QByteArray("<ROZLICZENIE <<"); },
                 false, {}, {kStructure}},
        OpenCase{"Packed", QStringLiteral("p.Koltar2017"), [](const QString& x) { return Packed(x, true); }, false, {},
                 {}, true},
        OpenCase{"PackedDigestMismatch", QStringLiteral("p.Koltar2017"),
                 [](const QString& x) { return Packed(x, false); }, false, {}, {kPackedDigest}},
        OpenCase{"PackedNotZlib", QStringLiteral("p.Koltar2017"),
                 [](const QString&) { return QByteArray("<ROZLICZENIE ZIP=\"TRUE\">nie-zlib"); }, false, {},
                 {kStructure}},
        OpenCase{"ChecksumRefused", QStringLiteral("c.Koltar2017"),
                 [](const QString& x) { return kAnsi(WithWrongCrc(x)); }, false, {QStringLiteral("Nie")},
                 {kPackedDigest + u"\r\n\r\nCzy kontynuować?"}},
        OpenCase{"ChecksumAccepted", QStringLiteral("c.Koltar2017"),
                 [](const QString& x) { return kAnsi(WithWrongCrc(x)); }, false, {QStringLiteral("Tak")},
                 {kPackedDigest + u"\r\n\r\nCzy kontynuować?"}, true},
        OpenCase{"WrongExtension", QStringLiteral("r.xml"), kAnsi, false, {},
                 {kWrongFile}},
        OpenCase{"EarlierYearOpened", QStringLiteral("r.Koltar2017"),
                 kAnsi, false, {}, {kWrongFile}, false, 2016},
        OpenCase{"EarlierProgramOpened", QStringLiteral("r.Koltar2016"),
                 kAnsi, false, {}, {kWrongFile}, false, 2016},
        OpenCase{"EarlierProgramImported", QStringLiteral("r.Koltar2016"),
                 kAnsi, true, {}, {}, true, 2016}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettlementWindowTest, ImportDialogOffersTheEarlierProgramsFiles) {
  // No answer is queued, so this dialog and the next are cancelled and only their titles and
  // filters are looked at.
  w->ImportRozliczenie();
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_EQ(dialogs[0].Title, QStringLiteral("Import z rozliczenia z poprzednich lat"));
  EXPECT_EQ(dialogs[0].Filter, QStringLiteral("Pliki programu Koltar2016|*.Koltar2016"));
  w->OpenRozliczenie();
  EXPECT_EQ(dialogs[1].Title, QStringLiteral("Otwórz"));
  EXPECT_EQ(dialogs[1].Filter, QStringLiteral("Pliki programu Zeznawik PIT 2017|*.Koltar2017"));
}

TEST_F(SettlementWindowTest, StatementFilesOpenTheirWindowAndLeaveNoSettlement) {
  struct Shown {
    QString file, data;
  };
  // Filled by the two hooks below, which stand in for the statement windows and note the file and
  // text they are given.
  QList<Shown> op, wz;
  Script();
  w->StandaloneWindows.ShowPITOP = [&](const QString& f, const QString& d, TMainForm::TSaveStandaloneFile) {
    op.push_back({f, d});
    // A settlement object exists while the statement's window is called, yet none may remain once
    // the opening is over, as the end of the test checks.
    EXPECT_NE(w->Rozliczenie(), nullptr);  // read for the window
  };
  w->StandaloneWindows.ShowPITWZ = [&](const QString& f, const QString& d, TMainForm::TSaveStandaloneFile) {
    wz.push_back({f, d});
  };
  // Saved by the windows' callbacks: a name with its folder is written at once.
  QString opFile = Path(QStringLiteral("oświadczenie"));
  // The name is passed by reference and comes back completed with the extension.
  ASSERT_TRUE(w->SavePITOPFile(opFile, QStringLiteral("[PITOP]\r\nImie=Ewa")));
  EXPECT_EQ(opFile, Path(QStringLiteral("oświadczenie.Koltar2017")));
  // This name has no folder, so the save goes through the dialog with the name as its proposal,
  // and the variable takes over the chosen path. It is used below to open the file.
  QString wzFile = QStringLiteral("PIT-WZ za 2017 - Ewa Nowak");
  answers << Path(QStringLiteral("wniosek"));
  ASSERT_TRUE(w->SavePITWZFile(wzFile, QStringLiteral("Wniosek ąę"), false));
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_EQ(dialogs[0].FileName, QStringLiteral("PIT-WZ za 2017 - Ewa Nowak"));
  EXPECT_EQ(HistoryOpenFiles()->Count(), 2);
  // Cancelling the dialog writes nothing.
  QString none;
  // An empty name leads to the dialog, and with no answer queued that dialog is cancelled. The
  // history must stay at two entries.
  EXPECT_FALSE(w->SavePITOPFile(none, QStringLiteral("x")));
  EXPECT_EQ(HistoryOpenFiles()->Count(), 2);

  // Both files have the same extension as a settlement, so the extension cannot be what decides
  // which window opens.
  w->OpenFile(opFile);
  w->OpenFile(wzFile);
  ASSERT_EQ(op.size(), 1);
  ASSERT_EQ(wz.size(), 1);
  EXPECT_EQ(op[0].data, QStringLiteral("[PITOP]\r\nImie=Ewa"));
  EXPECT_EQ(wz[0].data, QStringLiteral("Wniosek ąę"));
  EXPECT_EQ(wz[0].file, Path(QStringLiteral("wniosek.Koltar2017")));
  EXPECT_FALSE(w->RozliczenieVisible());
  EXPECT_EQ(w->Rozliczenie(), nullptr);
  EXPECT_TRUE(script->Requests().isEmpty()) << Texts(*script).join(u'|').toStdString();
}

// ---- new settlements -------------------------------------------------------------------------

struct CreateCase {
  const char* name;
  // The numbers of the boxes to tick, in order. As the cases use them: 1 not married, 2 married
  // the whole year, 3 part of the year, 4 spouse died, 5 joint property, 8 separate property, 7
  // single parent.
  std::vector<int> boxes;
  QStringList answers;
  TDataTransfer_RodzajRozliczenia kind;  // rrUndefined: none created
  QString notice;                        // the start of the first message, "" for none
};

class CreateTest : public SettlementWindowTest, public ::testing::WithParamInterface<CreateCase> {};

// Opens the settings pop-up with the first corner button, ticks the case's boxes and decides with
// the fourth. Answers that contradict or are incomplete bring a message and the pop-up again,
// others a settlement of the matching kind.
TEST_P(CreateTest, TworzDecides) {
  const CreateCase& c = GetParam();
  Script();
  for (const QString& a : c.answers) script->Answer(a);
  w->CornerButton1Click();
  EXPECT_TRUE(w->NewRozliczenieSettingPopup()->isVisible());
  // The marriage answer comes before the property answer in the cases, as for a user, because the
  // property group is enabled by it.
  for (int b : c.boxes) w->NewRozliczenieCheckBox(b)->setChecked(true);
  w->CornerButton4Click();
  if (c.notice.isEmpty()) {
    EXPECT_TRUE(script->Requests().isEmpty()) << Texts(*script).join(u'|').toStdString();
  } else {
    ASSERT_FALSE(script->Requests().isEmpty());
    // Just the beginning is compared, since the case holds only the start of the message.
    EXPECT_TRUE(script->Requests()[0].Text.startsWith(c.notice)) << script->Requests()[0].Text.toStdString();
  }
  if (c.kind == rrUndefined) {
    EXPECT_FALSE(w->RozliczenieVisible());
    EXPECT_TRUE(w->NewRozliczenieSettingPopup()->isVisible());  // opened again
    return;
  }
  ASSERT_TRUE(w->RozliczenieVisible());
  EXPECT_EQ(w->Rozliczenie()->RodzajRozliczenia(), c.kind);
  EXPECT_EQ(w->ShownTab(), TMainForm::TShownTab::Zeznawik);
  EXPECT_FALSE(w->NewRozliczenieSettingPopup()->isVisible());
  EXPECT_FALSE(w->PopupRodzajRozliczenia()->isVisible());
  // After the creation the preset kind is the individual one again, whichever kind has just been
  // made.
  EXPECT_EQ(w->NewRodzajRozliczenia(), rrPodatnika);
  TIntf<IPodatnik> malzonek = w->Rozliczenie()->DataTransferSet()->GetPodatnik(kogo_malzonka);
  // Separate returns because of separate property must also tell the spouse's data that there is
  // no joint property. The same kind reached through box 3 is not checked for it.
  if (c.kind == rrMalzonkowOsobno && c.boxes == std::vector<int>{2, 8}) {
    ASSERT_TRUE(malzonek);
    EXPECT_TRUE(malzonek->GetBrakWspolnMajatkow()->GetAsBool());
  }
}

// A message does not always stop the creation. A single parent with separate property gets a
// notice and a settlement, and with joint property the answer "Twórz" or "Powrót" decides.
INSTANTIATE_TEST_SUITE_P(
    Answers, CreateTest,
    ::testing::Values(
        CreateCase{"Nothing", {}, {}, rrUndefined, QStringLiteral("Nie dokonano wyboru(-ów).")},
        CreateCase{"NotMarried", {1}, {}, rrPodatnika, {}},
        CreateCase{"WholeYearWithoutProperty", {2}, {}, rrUndefined,
                   QStringLiteral("Popraw zaznaczenia - wybrano \"cały rok\" a nie podano informacji dotyczącej "
                                  "wspólności majątkowej przez cały 2017 r.")},
        CreateCase{"WholeYearJointProperty", {2, 5}, {}, rrMalzonkowRazem, {}},
        CreateCase{"WholeYearSeparateProperty", {2, 8}, {}, rrMalzonkowOsobno, {}},
        CreateCase{"PartOfTheYear", {3}, {}, rrMalzonkowOsobno, {}},
        CreateCase{"PartOfTheYearSpouseDied", {3, 4}, {}, rrUndefined,
                   QStringLiteral("Popraw zaznaczenia - jeśli współmałżonek zmarł w trakcie lub po upływie 2017 r.")},
        CreateCase{"SingleParent", {7}, {}, rrOsobySamotnieWychowujacejDziecko, {}},
        CreateCase{"SingleParentSeparateProperty", {2, 8, 7}, {}, rrOsobySamotnieWychowujacejDziecko,
                   QStringLiteral("Utwórz dwa oddzielne rozliczenia dla współmałżonków.")},
        CreateCase{"SingleParentJointProperty", {2, 5, 7}, {QStringLiteral("Twórz")},
                   rrOsobySamotnieWychowujacejDziecko, QStringLiteral("Program zaproponuje rozliczenie")},
        CreateCase{"SingleParentJointPropertyBack", {2, 5, 7}, {QStringLiteral("Powrót")}, rrUndefined,
                   QStringLiteral("Program zaproponuje rozliczenie")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettlementWindowTest, MarriageAnswersAreExclusiveAndEnableThePropertyGroup) {
  QCheckBox* wcale = w->NewRozliczenieCheckBox(1);
  QCheckBox* caly = w->NewRozliczenieCheckBox(2);
  QCheckBox* czesc = w->NewRozliczenieCheckBox(3);
  // The group with the property questions, which makes sense only for a marriage of the whole year
  // and is therefore enabled by box 2 alone.
  QWidget* group = w->NewRozliczenieSettingPopup()->findChild<QWidget*>(QStringLiteral("Layout32"));
  EXPECT_EQ(w->NewRozliczenieSettingPopup()->findChild<QWidget*>(QStringLiteral("CheckBox4"))->property("text"),
            QStringLiteral("zaznacz jeśli współmałżonek zmarł w trakcie lub po upływie 2017 r. przed złożeniem "
                           "zeznania podatkowego"));
  EXPECT_FALSE(group->isEnabled());
  caly->setChecked(true);
  EXPECT_TRUE(group->isEnabled());
  // Ticking another marriage answer clears the earlier one, and with the whole-year answer gone
  // the property group is disabled again.
  czesc->setChecked(true);
  EXPECT_FALSE(caly->isChecked());
  EXPECT_FALSE(group->isEnabled());
  wcale->setChecked(true);
  EXPECT_FALSE(czesc->isChecked());
  // setChecked works whether or not the group is enabled, so the exclusion of boxes 5 and 8 is
  // tested here apart from the enabling.
  w->NewRozliczenieCheckBox(5)->setChecked(true);
  w->NewRozliczenieCheckBox(8)->setChecked(true);
  EXPECT_FALSE(w->NewRozliczenieCheckBox(5)->isChecked());
}

struct DeadlineCase {
  const char* name;
  // Days past the last day for choosing the kind. 0 is the last day itself, still in time, and 1
  // is the first day that brings the question.
  int daysAfter;
  TDataTransfer_RodzajRozliczenia kind;
  QString answer;
  bool asked;
  bool created;
};

class DeadlineTest : public SettlementWindowTest, public ::testing::WithParamInterface<DeadlineCase> {};

TEST_P(DeadlineTest, JointAndSingleParentAskAfterTheLastDay) {
  const DeadlineCase& c = GetParam();
  // Set before the new settlement is asked for, because the window takes the date through the
  // override at that moment.
  today = LastDay().addDays(c.daysAfter);
  Script();
  // Queued in each case. Where no question is expected the answer stays unused, and the count of
  // requests below shows it.
  script->Answer(c.answer);
  switch (c.kind) {
    case rrMalzonkowRazem: w->NoweRozliczenieRazem(); break;
    case rrOsobySamotnieWychowujacejDziecko: w->NoweRozliczenieSamotnie(); break;
    case rrMalzonkowOsobno: w->NoweRozliczenieOsobno(); break;
    default: w->NoweRozliczeniePodatnika(); break;
  }
  EXPECT_EQ(script->Requests().size(), c.asked ? 1 : 0);
  if (c.asked) {
    // Formatted with the program's own settings, so the expected text does not depend on the
    // locale of the machine.
    const QString date = DateToStr(LastDay(), core->FormulSettings()->FormatSettings());
    EXPECT_TRUE(script->Requests()[0].Text.contains(u"po dniu " + date + u" r.")) << script->Requests()[0].Text.toStdString();
    EXPECT_EQ(script->Requests()[0].Buttons, QStringList({QStringLiteral("Tak"), QStringLiteral("Nie")}));
  }
  // A refusal and a box closed without an answer both create nothing, as the cases with "Nie" and
  // with a null answer show.
  EXPECT_EQ(w->RozliczenieVisible(), c.created);
  if (c.created) {
    EXPECT_EQ(w->Rozliczenie()->RodzajRozliczenia(), c.kind);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Days, DeadlineTest,
    ::testing::Values(DeadlineCase{"JointOnTheLastDay", 0, rrMalzonkowRazem, {}, false, true},
                      DeadlineCase{"JointAfterRefused", 1, rrMalzonkowRazem, QStringLiteral("Nie"), true, false},
                      DeadlineCase{"JointAfterAccepted", 1, rrMalzonkowRazem, QStringLiteral("Tak"), true, true},
                      DeadlineCase{"SingleParentAfterClosed", 30, rrOsobySamotnieWychowujacejDziecko, {}, true, false},
                      DeadlineCase{"IndividualAfter", 1, rrPodatnika, {}, false, true},
                      DeadlineCase{"SeparateAfter", 1, rrMalzonkowOsobno, {}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- kind and undo ---------------------------------------------------------------------------

TEST_F(SettlementWindowTest, TheCurrentKindChangesNothingAndAnotherIsConverted) {
  TRozliczenie* r = NewWithPit37(QStringLiteral("Jan"), QStringLiteral("Nowak"));
  EXPECT_EQ(w->RodzajRozliczeniaLabel(), QStringLiteral("Rozliczenie indywidualne"));
  EXPECT_EQ(w->CheckedRodzajRozliczenia(), rrPodatnika);
  // Kept to show that choosing the present kind adds no undo step.
  const QStringList states = r->UndoRedoStates();
  int rebuilt = 0;
  // Replaces the rebuilding of the forms view with a counter: none for the present kind, exactly
  // one for a real change.
  w->FormsView.Rebuild = [&] { ++rebuilt; };
  Script();
  // True here means that the settlement has the asked kind, not that something was done.
  EXPECT_TRUE(w->ChangeRodzajRozliczenia(rrPodatnika));
  EXPECT_EQ(w->Rozliczenie(), r);
  EXPECT_EQ(r->UndoRedoStates(), states);
  EXPECT_EQ(rebuilt, 0);
  EXPECT_TRUE(script->Requests().isEmpty());

  EXPECT_TRUE(w->ChangeRodzajRozliczenia(rrMalzonkowOsobno));
  EXPECT_EQ(w->Rozliczenie()->RodzajRozliczenia(), rrMalzonkowOsobno);
  EXPECT_EQ(w->RodzajRozliczeniaLabel(), QStringLiteral("Rozliczenie małżonków osobno"));
  EXPECT_EQ(w->FormsTabCaption(), QStringLiteral("Rozliczenie małżonków osobno"));
  EXPECT_EQ(w->CheckedRodzajRozliczenia(), rrMalzonkowOsobno);
  EXPECT_EQ(rebuilt, 1);

  // Set only now, so that the earlier change passes the check and this one fails it. The list of
  // texts then holds this single message, which also proves that the earlier changes were silent.
  services->Refusal = QStringLiteral("Nie można zmienić rodzaju.");
  EXPECT_FALSE(w->ChangeRodzajRozliczenia(rrMalzonkowRazem));
  EXPECT_EQ(Texts(*script), QStringList{services->Refusal});
  EXPECT_EQ(w->Rozliczenie()->RodzajRozliczenia(), rrMalzonkowOsobno);
}

// The model checks the change and allows it, then fails to carry it out
// (no converter yet): the reason is shown, the settlement keeps its kind,
// data and history, and the forms tab comes back with the same form open.
TEST_F(SettlementWindowTest, AConversionTheModelCannotCarryOutKeepsTheSettlementAndTheView) {
  TRozliczenie* r = NewWithPit37(QStringLiteral("Jan"), QStringLiteral("Nowak"));
  // This answer contradicts a kind with a spouse, so it brings a question and is cleared for the
  // change. That gives the failure below something to put back.
  r->SetPodatnikBezMalzonka(true);
  r->SaveUndoRedoState();
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  ASSERT_NE(w->SelectedFormulTab(), nullptr);
  // The open form, the number of tabs and the undo states are noted now and compared after the
  // failed change.
  TPITFormul* open = w->FormsView.SelectedFormul();
  const int tabs = w->FormulTabControl()->count();
  const QStringList states = r->UndoRedoStates();
  // Refusal is still empty, so the check allows the change and the exception comes only from the
  // conversion itself, when the change is already under way.
  services->ConversionError = QStringLiteral("Zmiana rodzaju rozliczenia z zachowaniem danych jest niedostępna.");

  Script();
  script->Answer(QStringLiteral("Tak"));  // the spouse question
  w->lRodzajRozliczeniaPanelButtonClick();
  ASSERT_TRUE(w->PopupRodzajRozliczenia()->isVisible());
  // The row stands for a kind with a spouse, as the spouse question below confirms.
  auto* row = w->PopupRodzajRozliczenia()->findChild<QPushButton*>(QStringLiteral("rRodzajRow3"));
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton);

  // The spouse question first, then the reason of the failure.
  ASSERT_EQ(script->Requests().size(), 2) << Texts(*script).join(u'|').toStdString();
  EXPECT_EQ(script->Requests()[1].Text, services->ConversionError);
  EXPECT_EQ(w->Rozliczenie(), r);
  EXPECT_EQ(r->RodzajRozliczenia(), rrPodatnika);
  EXPECT_TRUE(r->GetPodatnikBezMalzonka());  // the answer cleared for the change is back
  EXPECT_EQ(Item(r, kNazwisko)->GetAsString(), QStringLiteral("Nowak"));
  EXPECT_EQ(r->UndoRedoStates(), states);
  EXPECT_EQ(w->RodzajRozliczeniaLabel(), QStringLiteral("Rozliczenie indywidualne"));
  EXPECT_EQ(w->CheckedRodzajRozliczenia(), rrPodatnika);
  EXPECT_EQ(w->FormulTabControl()->count(), tabs);
  EXPECT_EQ(w->FormsView.SelectedFormul(), open);
  // The form noted for reselection holds during the change only and must be cleared even when the
  // change fails.
  EXPECT_EQ(w->RedoUndoOpenFormul(), nullptr);
  EXPECT_TRUE(w->isVisible());
}

// Any command of the window whose model code throws: the message box shows
// the reason and the window and its settlement go on.
struct TThrowingCommand {
  // Names the case and holds the way the command is reached, by the menu or by a key.
  const char* Name;
  std::function<void(TMainForm*)> Run;
};

class ThrowingCommandTest : public SettlementWindowTest, public ::testing::WithParamInterface<TThrowingCommand> {};

TEST_P(ThrowingCommandTest, IsReportedAndTheSettlementStays) {
  TRozliczenie* r = NewWithPit37(QStringLiteral("Jan"), QStringLiteral("Nowak"));
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  // Both hooks throw the same error, so each case needs to run just its own command: the menu
  // entry reaches the opening, Ctrl+Z the undo.
  const auto fail = [] { throw EDataTransferException(QStringLiteral("Błąd modelu.")); };
  w->Hooks.Otworz = fail;
  w->Hooks.Undo = fail;
  Script();
  GetParam().Run(w);
  EXPECT_EQ(Texts(*script), QStringList{QStringLiteral("Błąd modelu.")});
  EXPECT_EQ(w->Rozliczenie(), r);
  EXPECT_EQ(Item(r, kNazwisko)->GetAsString(), QStringLiteral("Nowak"));
  EXPECT_TRUE(w->RozliczenieVisible());
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, ThrowingCommandTest,
    ::testing::Values(
        TThrowingCommand{"Menu", [](TMainForm* w) { w->MenuAction(QStringLiteral("Otwórz"))->trigger(); }},
        TThrowingCommand{"Key", [](TMainForm* w) { QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier); }}),
    [](const ::testing::TestParamInfo<TThrowingCommand>& i) { return std::string(i.param.Name); });

TEST_F(SettlementWindowTest, AnUnknownFailureHasAMessageToo) {
  Script();
  // An int is not a standard exception and has no text, so only a general handler can catch it and
  // the message has to be a fixed one. RunCommand answers false after a failure and true
  // otherwise.
  EXPECT_FALSE(w->RunCommand([] { throw 1; }));
  EXPECT_EQ(Texts(*script), QStringList{QStringLiteral("Wystąpił nieoczekiwany błąd programu.")});
  EXPECT_TRUE(w->RunCommand([] {}));
}

// Replacements of one file of a folder (an atomic save renames a finished
// copy over it), counted while the object lives.
class TFileReplacements {
 public:
  // Watches the folder and not the file. A rename over the file arrives as IN_MOVED_TO in the
  // folder, whereas a watch on the file would stay with the copy that was replaced.
  TFileReplacements(const QString& folder, const QString& name) : FName(QFile::encodeName(name)) {
    // Non-blocking, so that Count can read until nothing is left without waiting for further
    // changes.
    FFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (FFd >= 0) ::inotify_add_watch(FFd, QFile::encodeName(folder).constData(), IN_MOVED_TO);
  }
  ~TFileReplacements() {
    if (FFd >= 0) ::close(FFd);
  }
  bool Watching() const { return FFd >= 0; }
  // Reads the waiting events and adds them to the running total. The result counts from the
  // construction of the object, not from the previous call.
  int Count() {
    // The events are read in place through a cast, so the buffer needs the alignment of their
    // structure.
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(FFd, buffer, sizeof buffer);
      // With the queue empty the non-blocking read gives -1, which is the normal way out of the
      // loop.
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        // An event without a name has the length 0. The name is padded with zero bytes, and the
        // comparison ends at the first of them.
        if (e->len > 0 && FName == e->name) ++FCount;
        // The length includes that padding. For "reg.ini" the 8 bytes with the end mark are filled
        // up to 16, so with the 16-byte header the next event starts 32 bytes further on.
        at += ssize_t(sizeof(inotify_event) + e->len);
      }
    }
    return FCount;
  }

 private:
  QByteArray FName;
  int FFd = -1;
  int FCount = 0;
};

TEST_F(SettlementWindowTest, TenOpenAndCloseCyclesWriteTheSettingsAtMostOncePerCycle) {
  Script();
  const QString a = Path(QStringLiteral("a.Koltar2017")), b = Path(QStringLiteral("b.Koltar2017"));
  // Prepares two saved files, so that the cycles can open them in turn.
  for (const QString& file : {a, b}) {
    NewWithPit37(QStringLiteral("Jan"), QStringLiteral("Nowak"));
    answers << file;
    w->SaveRozliczenieAs();
    w->CloseRozliczenie();
  }
  // Lets what the preparation put off to the event loop happen before the counting starts.
  QCoreApplication::processEvents();
  TFileReplacements writes(folder, QStringLiteral("reg.ini"));
  ASSERT_TRUE(writes.Watching());
  for (int cycle = 0; cycle < 10; ++cycle) {
    // The two files in turn: the recent-files list changes every time.
    w->OpenFile(cycle % 2 ? b : a);
    ASSERT_TRUE(w->RozliczenieVisible());
    // The event loop runs after the opening and again after the closing, so a write that was put
    // off falls into its own cycle.
    QCoreApplication::processEvents();
    w->CloseRozliczenie();
    QCoreApplication::processEvents();
  }
  // The lower limit guards the upper one: if the watch saw nothing at all, a count of 0 would
  // otherwise pass as a good result. The upper limit of 10 allows one write for each cycle, though
  // each both opens and closes a file.
  EXPECT_GE(writes.Count(), 1);
  EXPECT_LE(writes.Count(), 10);
  EXPECT_TRUE(script->Requests().isEmpty()) << Texts(*script).join(u'|').toStdString();
  // What was written is what the program holds.
  EXPECT_EQ(TSettingsModule(store).Saved().HistoryFiles, core->SettingsModule()->Saved().HistoryFiles);
}

TEST_F(SettlementWindowTest, NoSpouseAnswerIsAskedAboutBeforeASpousesKind) {
  for (const QString& answer : {QStringLiteral("Nie"), QStringLiteral("Tak")}) {
    // A new settlement for each answer, so the second round does not start with what the first has
    // changed.
    TRozliczenie* r = NewWithPit37(QStringLiteral("Jan"), QStringLiteral("Nowak"));
    r->SetPodatnikBezMalzonka(true);
    ASSERT_TRUE(r->GetPodatnikBezMalzonka());
    Script();
    script->Answer(answer);
    const bool changed = w->ChangeRodzajRozliczenia(rrMalzonkowRazem);
    ASSERT_EQ(script->Requests().size(), 1);
    EXPECT_TRUE(script->Requests()[0].Text.startsWith(
        QStringLiteral("Zaznaczono \"przez cały 2017 rok podatnik nie miał małżonka ...\"")));
    // The result follows the answer: "Tak" carries out the change, "Nie" keeps the individual kind
    // together with the tick about having no spouse.
    EXPECT_EQ(changed, answer == u"Tak");
    EXPECT_EQ(w->Rozliczenie()->RodzajRozliczenia(), changed ? rrMalzonkowRazem : rrPodatnika);
    if (!changed) {
      EXPECT_TRUE(w->Rozliczenie()->GetPodatnikBezMalzonka());
    }
    script.reset();
    // A second script for the closing question. The settlement was never saved, so it has to be
    // thrown away with "Nie zapisuj" before the next round.
    Script();
    script->Answer(QStringLiteral("Nie zapisuj"));
    w->CloseRozliczenie();
  }
}

TEST_F(SettlementWindowTest, UndoInTheFormsTabReselectsTheOpenForm) {
  TRozliczenie* r = NewWithPit37(QStringLiteral("Jan"), QStringLiteral("Nowak"));
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  TPITFormul* open = r->PIT37Collection()->GetFormul(0);
  TPITFormul* reselected = nullptr;
  // Names the open form in place of the real forms view. The window asks this before the undo and
  // offers the form to the rebuilding through RedoUndoOpenFormul.
  w->FormsView.SelectedFormul = [&] { return open; };
  // Reads the form during the rebuilding, the one time it is set. After the undo it must be null
  // again, as checked below.
  w->FormsView.Rebuild = [&] { reselected = w->RedoUndoOpenFormul(); };
  EXPECT_TRUE(w->MenuAction(QStringLiteral("Cofnij dane"))->isEnabled());
  QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
  // The names were recorded as one state, so a single undo returns to the return before they were
  // entered. Redo brings them back.
  EXPECT_NE(Item(w->Rozliczenie(), kNazwisko)->GetAsString(), QStringLiteral("Nowak"));
  EXPECT_EQ(reselected, open);
  EXPECT_EQ(w->RedoUndoOpenFormul(), nullptr);
  EXPECT_TRUE(w->MenuAction(QStringLiteral("Przywróć dane"))->isEnabled());
  QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Item(w->Rozliczenie(), kNazwisko)->GetAsString(), QStringLiteral("Nowak"));
}

TEST_F(SettlementWindowTest, OneUndoAfterAssignReturnsToThePreviousSettlement) {
  NewWithPit37(QStringLiteral("Jan"), QStringLiteral("Nowak"));
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  // Puts another settlement, of another kind, in place of the shown one. It is recorded as one
  // step, so the undo below brings back both the kind and the data.
  w->AssignRozliczenie(XmlOf(rrMalzonkowRazem, QStringLiteral("Razem")));
  EXPECT_EQ(w->Rozliczenie()->RodzajRozliczenia(), rrMalzonkowRazem);
  EXPECT_EQ(w->FormsTabCaption(), QStringLiteral("Rozliczenie małżonków razem"));
  EXPECT_TRUE(w->Rozliczenie()->Modified());
  w->UndoRozliczenie();
  EXPECT_EQ(w->Rozliczenie()->RodzajRozliczenia(), rrPodatnika);
  EXPECT_EQ(Item(w->Rozliczenie(), kNazwisko)->GetAsString(), QStringLiteral("Nowak"));
  EXPECT_EQ(w->RodzajRozliczeniaLabel(), QStringLiteral("Rozliczenie indywidualne"));

  // A text that makes no settlement keeps the one shown.
  TRozliczenie* before = w->Rozliczenie();
  Script();
  // A text broken off in the first tag brings one message and leaves the same settlement object in
  // place.
  w->AssignRozliczenie(QStringLiteral("<ROZLICZENIE"));
  EXPECT_EQ(w->Rozliczenie(), before);
  EXPECT_EQ(script->Requests().size(), 1);
  // Blank text is ignored without a message, so the count stays at one.
  w->AssignRozliczenie(QStringLiteral("   "));
  EXPECT_EQ(script->Requests().size(), 1);
}

TEST_F(SettlementWindowTest, PreFilledReturnThatCannotBeReadGoesBackToTheStartPage) {
  w->PFRServices.OpenFormAndReadXML = [](QString& xml) {
    xml = QStringLiteral("<Deklaracja><niedomknięte>");
    // True tells the window that a text was handed over. It goes on to the conversion, and the
    // failure arises there.
    return true;
  };
  // A null settlement is the conversion's way of saying that the return could not be read.
  w->PFRServices.Convert = [](const QString&) -> std::unique_ptr<TRozliczenie> { return nullptr; };
  Script();
  w->LoadFromPFR();
  EXPECT_EQ(Texts(*script), QStringList{QStringLiteral("Wystąpił błąd podczas odczytu zeznania.")});
  EXPECT_FALSE(w->RozliczenieVisible());
  EXPECT_EQ(w->Rozliczenie(), nullptr);

  // With the same unreadable text a conversion that gives a settlement succeeds, so the window
  // goes by the conversion's result and does not examine the text itself.
  w->PFRServices.Convert = [this](const QString&) {
    return std::make_unique<TRozliczenie>(rrMalzonkowRazem, services);
  };
  w->LoadFromPFR();
  ASSERT_TRUE(w->RozliczenieVisible());
  EXPECT_EQ(w->Rozliczenie()->RodzajRozliczenia(), rrMalzonkowRazem);
  EXPECT_EQ(w->RodzajRozliczeniaLabel(), QStringLiteral("Rozliczenie małżonków razem"));
}

TEST_F(SettlementWindowTest, NewSettlementFromTheMenuOpensTheKindPopup) {
  // The new settlement is individual at first, and the pop-up lets the user pick another kind
  // straight away.
  w->MenuAction(QStringLiteral("Nowe rozliczenie"))->trigger();
  ASSERT_TRUE(w->RozliczenieVisible());
  EXPECT_EQ(w->Rozliczenie()->RodzajRozliczenia(), rrPodatnika);
  EXPECT_TRUE(w->PopupRodzajRozliczenia()->isVisible());
  // The mouse moving over the pop-up must not close it. Left alone, it closes by itself, as a
  // later test checks.
  w->RodzajRozliczeniaPopupMouseEnter();
  EXPECT_TRUE(w->PopupRodzajRozliczenia()->isVisible());
}

}  // namespace

namespace {

TEST_F(SettlementWindowTest, AnImportedFileOfThePreviousYearTellsTheSettlementItsYear) {
  // A 2016 PIT-37 with an amount carried over to the next years.
  services->Rok = 2016;
  QString xml;
  {
    // The settlement lives in its own block, so it is written and destroyed before the year is set
    // back to 2017.
    TRozliczenie r(rrPodatnika, services);
    r.PIT37Collection()->AddExternal(kogo_podatnika);
    TIntf<IDataTransferItem> carried = FindItemByAnalyticText(
        r.PIT37Collection()->GetFormul(0)->DataTransferForm().get(),
        QStringLiteral("PIT37.PIT36PIT37.PIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych.Kwota"));
    ASSERT_TRUE(carried);
    carried->SetAsString(QStringLiteral("1000"));
    xml = r.GetXML();
  }
  // From here on the window works as the 2017 program, which makes the file one of the year
  // before.
  services->Rok = 2017;
  const QString path = Path(QStringLiteral("2016.Koltar2016"));
  WriteFile(path, UnicodeToCp1250(xml));
  Script();
  answers << path;
  w->ImportRozliczenie();
  ASSERT_TRUE(w->RozliczenieVisible());
  // The carried-over amounts' reminder is the one for a file of the year before.
  ASSERT_EQ(script->Requests().size(), 1) << Texts(*script).join(u'|').toStdString();
  // The reminder comes from the amount of 1000 entered above. Had the import not told the
  // settlement the file's year, this text would not be the one shown.
  EXPECT_TRUE(script->Requests()[0].Text.startsWith(QStringLiteral("Pamiętaj o załączeniu PIT/D")));
  EXPECT_TRUE(w->CurrentFileName().isEmpty());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Zeznawik PIT 2017"));
}

TEST_F(SettlementWindowTest, RecentFilesOfDeletedFilesAndClearingTheList) {
  Script();
  NewWithPit37(QStringLiteral("Jan"), QStringLiteral("Nowak"));
  const QString file = Path(QStringLiteral("usuniety.Koltar2017"));
  answers << file;
  w->SaveRozliczenieAs();
  w->CloseRozliczenie();
  // Removed behind the program's back, so the history still lists a file that no longer exists.
  QFile::remove(file);
  w->UpdateHistoryFiles();
  // value(0) gives null for an empty menu, where indexing would be an error, so the next line can
  // report it.
  QAction* entry = w->HistoryFilesMainMenu()->actions().value(0);
  ASSERT_TRUE(entry);
  EXPECT_FALSE(entry->isEnabled());
  // Chosen from the start page's pop-up all the same: the notice.
  ASSERT_FALSE(w->HistoryFilesMenu()->actions().isEmpty());
  EXPECT_EQ(w->HistoryFilesMenu()->actions()[0]->text(), u"  " + file + u"  ");
  // The entry in the start page's pop-up can still be chosen, so the missing file has to be
  // noticed at the opening too.
  w->HistoryFilesMenu()->actions()[0]->trigger();
  EXPECT_EQ(Texts(*script), QStringList{QStringLiteral("Nie odnaleziono pliku.")});
  EXPECT_FALSE(w->RozliczenieVisible());

  // The clearing asks first. "Nie" keeps the one entry, and "Tak" in the second call removes it.
  script->Answer(QStringLiteral("Nie"));
  w->ClearHistoryFiles();
  EXPECT_EQ(HistoryOpenFiles()->Count(), 1);
  script->Answer(QStringLiteral("Tak"));
  w->ClearHistoryFiles();
  EXPECT_EQ(HistoryOpenFiles()->Count(), 0);
  // The menu may follow the emptied list a little later, so the test waits for it instead of
  // looking once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->HistoryFilesMainMenu()->actions().isEmpty(); }))
      << "the recent files' menu kept its entries";
  // The menu entry stays enabled with the list empty.
  EXPECT_TRUE(w->MenuAction(QStringLiteral("Otwierane pliki"))->isEnabled());
}

}  // namespace

namespace {

TEST_F(SettlementWindowTest, TheKindPopupClosesItselfAfterANewSettlementFromTheMenu) {
  w->MenuAction(QStringLiteral("Nowe rozliczenie"))->trigger();
  QFrame* popup = w->PopupRodzajRozliczenia();
  ASSERT_TRUE(popup->isVisible());
  // No mouse enters the pop-up here, so its own closing is at work. The limit of 10 seconds bounds
  // the wait if it never comes.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, 10000)) << "the kind pop-up stayed open";
  // Full size again for the next opening, and the kind button flashes.
  for (QPushButton* row : popup->findChildren<QPushButton*>()) EXPECT_FALSE(row->isHidden());
  auto* flash = w->findChild<QVariantAnimation*>(QStringLiteral("RodzajRozliczeniaGlowFloatAnimation"));
  ASSERT_TRUE(flash);
  // The flash has to be running at this moment, right after the closing, so nothing that lets time
  // pass may be put between the two checks.
  EXPECT_EQ(flash->state(), QAbstractAnimation::Running);
  // A choice of the row of the current kind changes nothing and closes it.
  w->lRodzajRozliczeniaPanelButtonClick();
  ASSERT_TRUE(popup->isVisible());
  TRozliczenie* r = w->Rozliczenie();
  // Row 0 is the individual kind, which the settlement already has, so the same object must still
  // be there afterwards.
  popup->findChild<QPushButton*>(QStringLiteral("rRodzajRow0"))->click();
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(w->Rozliczenie(), r);
}

}  // namespace

namespace {

TEST_F(SettlementWindowTest, ABoxTypedInTheFormsTabIsSavedAndReadBack) {
  Script();
  NewWithPit37(QStringLiteral("Jan"), QStringLiteral("Nowak"));
  const QString file = Path(QStringLiteral("wpisany.Koltar2017"));
  answers << file;
  w->SaveCurrentRozliczenie();
  ASSERT_TRUE(w->Saved());
  ASSERT_EQ(w->ShownTab(), TMainForm::TShownTab::Rozliczenie);
  w->activateWindow();
  // A widget gets the keyboard focus only in an active window, and the test depends on the focus
  // being gained and lost.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  TFormulEdit* edit = nullptr;
  // Finds the box by the path of its document item, not by its place on the page, and keeps the
  // first that matches.
  for (TFormulControl* c : FormulControls())
    if (!edit && c->DataTransferItem() && c->DataTransferItem()->GetAnalytic() == kNazwisko)
      edit = dynamic_cast<TFormulEdit*>(c->ControlInterface());
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit->isVisible(); }, 10000));
  edit->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(edit->hasFocus());
  edit->selectAll();
  // Replaces the selected text in one go, without key events. Typing by keys is tested separately
  // below.
  edit->insert(QStringLiteral("Zieliński"));  // as a paste puts it in
  EXPECT_EQ(edit->text(), QStringLiteral("Zieliński"));
  // The document takes over the text when the box loses the focus, so this step has to come before
  // the value is read.
  edit->clearFocus();
  QApplication::processEvents();
  EXPECT_EQ(Item(w->Rozliczenie(), kNazwisko)->GetAsString(), QStringLiteral("Zieliński"));
  EXPECT_TRUE(w->Rozliczenie()->Modified());
  // Closing asks; "Zapisz" writes under the file's name.
  script->Answer(QStringLiteral("Zapisz"));
  w->CloseRozliczenie();
  EXPECT_EQ(Texts(*script), QStringList{QStringLiteral("Czy zapisać aktualne rozliczenie?")});
  EXPECT_FALSE(w->RozliczenieVisible());
  // Still the one dialog of the first save: the closing wrote to the known file without asking for
  // a name.
  EXPECT_EQ(dialogs.size(), 1);
  w->OpenFile(file);
  ASSERT_TRUE(w->RozliczenieVisible());
  EXPECT_EQ(Item(w->Rozliczenie(), kNazwisko)->GetAsString(), QStringLiteral("Zieliński"));
}

}  // namespace

namespace {

// A user's typing: a click on the box, keys with their text, a Polish
// letter the way a keyboard layout delivers it, then the focus leaves. The
// surname box has a sub-field (the tick of a taxpayer without a spouse)
// and still takes the keys; an amount box with sub-fields only sums them.
TEST_F(SettlementWindowTest, KeysTypedIntoAClickedBoxReachTheDocument) {
  NewWithPit37(QStringLiteral("Jan"), QStringLiteral("Nowak"));
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  ASSERT_EQ(w->ShownTab(), TMainForm::TShownTab::Rozliczenie);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QApplication::processEvents();
  TFormulEdit* edit = nullptr;
  for (TFormulControl* c : FormulControls()) {
    IDataTransferItem* item = c->DataTransferItem().get();
    // Controls without an item and those of sub-fields are passed over, so the surname found is
    // the main box itself.
    if (!item || c->SubField()) continue;
    auto* e = dynamic_cast<TFormulEdit*>(c->ControlInterface());
    if (!edit && item->GetAnalytic() == kNazwisko) edit = e;
  }
  ASSERT_NE(edit, nullptr);
  // Confirms what the test is about: a text box that has a sub-field and yet must accept typing.
  ASSERT_GT(Item(w->Rozliczenie(), kNazwisko)->SubfieldCount(), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit->isVisible(); }, 10000));
  // An amount box with shown sub-fields, its page scrolled into view (a
  // hidden box takes no focus).
  TFormulEdit* sum = nullptr;
  TFormulControl* sumControl = nullptr;
  for (TFormulControl* c : FormulControls()) {
    IDataTransferItem* item = c->DataTransferItem().get();
    if (!item || c->SubField()) continue;
    auto* e = dynamic_cast<TFormulEdit*>(c->ControlInterface());
    // Looks for an amount that is the sum of its sub-fields: a currency item with sub-fields that
    // are shown and that is not a result of the form. Such a box has to refuse typing, unlike the
    // surname.
    if (!sum && e && item->DataType() == dtt_Currency && item->SubfieldCount() > 0 && !item->IsResultField() &&
        c->PITFormul()->SubFieldsIsVisible(item->GetAnalytic())) {
      sum = e;
      sumControl = c;
    }
  }
  QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
  QApplication::processEvents();
  ASSERT_TRUE(edit->hasFocus());
  EXPECT_FALSE(edit->isReadOnly());
  // The old surname is selected, so the first key replaces it.
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("Abc12"));
  // The key code is unknown and the letter comes only as the event's text. A box that went by key
  // codes would lose it.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ń"));
  QApplication::sendEvent(edit, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ń"));
  QApplication::sendEvent(edit, &release);
  QTest::keyClicks(edit, QStringLiteral("z"));
  EXPECT_EQ(edit->text(), QStringLiteral("Abc12ńz"));
  edit->clearFocus();
  QApplication::processEvents();
  EXPECT_EQ(Item(w->Rozliczenie(), kNazwisko)->GetAsString(), QStringLiteral("Abc12ńz"));
  EXPECT_TRUE(w->Rozliczenie()->Modified());
  // Checked only here, so that the typing above is tested even when no such amount box is found.
  ASSERT_NE(sum, nullptr);
  sumControl->StronaFormularza()->SetScrollToPage();
  ASSERT_TRUE(QTest::qWaitFor([&] { return sum->isVisible(); }, 10000));
  // The focus is given as if by a mouse click, and the box must show itself read-only once it has
  // it.
  sum->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(sum->isReadOnly());
}

}  // namespace

namespace {

// Paths of the wages, the organisation's number and the requested amount. The tests enter the
// first two, and the third is worked out by the document.
const QString kPrzychodSP = QStringLiteral("PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota");
const QString kKRS = QStringLiteral("PIT37.PIT36PIT37.KRSOPP.Tekst");
const QString kKwotaOPP = QStringLiteral("PIT37.PIT36PIT37.WnioskowanaKwotaOPP.Kwota");

// What the forms tab shows in the return's box (its page laid out).
QString ShownInBox(const QString& analytic) {
  for (TFormulControl* c : FormulControls()) {
    if (c->SubField() || !c->DataTransferItem() || c->DataTransferItem()->GetAnalytic() != analytic) continue;
    if (auto* e = dynamic_cast<TFormulEdit*>(c->ControlInterface())) return e->GetText();
  }
  // A text no box would show, so a missing box is not mistaken for an empty one.
  return QStringLiteral("<no box>");
}

// The 1% boxes: the organisation's number and the amount show what the
// settlement holds when its file is opened, after an annex's deletion is
// undone with the keys of the forms tab, and after that state is saved and
// opened again.
TEST_F(SettlementWindowTest, TheOnePercentBoxesShowWhatTheFileHoldsAlsoAfterAnUndoneDeletion) {
  Script();
  TRozliczenie* r = NewWithPit37(QStringLiteral("Jan"), QStringLiteral("Nowak"));
  // Wages that lead to tax, without which there would be no amount to pass on and nothing to
  // compare.
  Item(r, kPrzychodSP)->SetAsString(QStringLiteral("60000"));
  Item(r, kKRS)->SetAsString(QStringLiteral("9999000001"));
  auto* pit37 = static_cast<dokumenty::TPIT37*>(r->PIT37Collection()->GetFormul(0));
  TPITFormul* pito = pit37->PITOCollection->Add(kogo_podatnika);
  ASSERT_NE(pito, nullptr);
  // A deduction that lowers the tax, so the deletion changes the amount.
  pito->DataTransferForm()->FindItemByAnalytic(QStringLiteral("PITO.Podatnik.PITO_WplatyNaIKZE.Kwota"))
      ->SetAsString(QStringLiteral("5000"));
  r->SaveUndoRedoState();
  w->UpdateFormulTree();
  const QString file = Path(QStringLiteral("jeden procent.Koltar2017"));
  answers << file;
  w->SaveCurrentRozliczenie();
  ASSERT_TRUE(w->Saved());
  // The amount is taken from the document instead of being written into the test, and then serves
  // as the reference for the three later looks.
  const QString amount = Item(r, kKwotaOPP)->GetAsString();
  ASSERT_FALSE(amount.isEmpty());
  // Closed and opened again, so the first look is at values read from the file and not at those
  // still in memory.
  w->CloseRozliczenie();

  // Compares the document with the stored values and then the boxes with the document, so a
  // failure tells which of the two went wrong. An assertion that fails inside leaves the lambda
  // only.
  const auto expectShown = [&](const char* when) {
    SCOPED_TRACE(when);
    ASSERT_NE(w->Rozliczenie(), nullptr);
    w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
    // Fetched anew each time, because the settlement is opened again between the looks.
    TPITFormul* ret = w->Rozliczenie()->PIT37Collection()->GetFormul(0);
    w->FormulTreeItemClick(w->FormulTree()->ItemOf(ret));
    QApplication::processEvents();
    EXPECT_EQ(Item(w->Rozliczenie(), kKRS)->GetAsString(), QStringLiteral("9999000001"));
    EXPECT_EQ(Item(w->Rozliczenie(), kKwotaOPP)->GetAsString(), amount);
    EXPECT_EQ(ShownInBox(kKRS), QStringLiteral("9999000001"));
    // The box shows the amount formatted, so it is compared with the item's display text and not
    // with its raw value.
    EXPECT_EQ(ShownInBox(kKwotaOPP), GetItemDisplayText(Item(w->Rozliczenie(), kKwotaOPP).get()));
    EXPECT_FALSE(ShownInBox(kKwotaOPP).isEmpty());
  };
  w->OpenFile(file);
  expectShown("opened");

  // The PIT/O deleted in the forms tree, then Ctrl+Z.
  auto* opened = static_cast<dokumenty::TPIT37*>(w->Rozliczenie()->PIT37Collection()->GetFormul(0));
  ASSERT_EQ(opened->PITOCollection->Count(), 1);
  script->Answer(QStringLiteral("Tak"));
  TFormulTree* tree = w->FormulTree();
  // Gives the tree's timers up to 500 waits of 2 ms, about a second, to finish before the deletion
  // is started.
  for (int i = 0; i < 500 && tree->TreeView()->IsTimersEnabled(); ++i) QTest::qWait(2);
  tree->DeleteClick(tree->ItemOf(opened->PITOCollection->GetFormul(0)));
  // Carries out the deletion at once instead of leaving it to a later turn of the event loop, so
  // the count can be checked on the next line.
  tree->RunPendingDelete();
  ASSERT_EQ(opened->PITOCollection->Count(), 0);
  // Without a changed amount the undo would have nothing to bring back, and the comparison after
  // it would prove nothing.
  EXPECT_NE(Item(w->Rozliczenie(), kKwotaOPP)->GetAsString(), amount);  // the tax without the deduction
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  // The undo goes through the key and not through a direct call, so the boxes must be refreshed
  // the way they are for a user.
  QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_EQ(static_cast<dokumenty::TPIT37*>(w->Rozliczenie()->PIT37Collection()->GetFormul(0))->PITOCollection->Count(), 1);
  expectShown("undone");

  // Saves the state reached by the undo under the same name. The last look then shows that it was
  // the restored return that went into the file.
  w->SaveCurrentRozliczenie();
  ASSERT_TRUE(w->Saved());
  w->CloseRozliczenie();
  w->OpenFile(file);
  expectShown("reopened");
}

}  // namespace

}  // namespace uMainFormSettlement_test
