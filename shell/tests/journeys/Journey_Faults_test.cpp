// Faults a taxpayer meets on the way, in the whole program: the gateway
// down, answering an error page or stalling; a wrong password of the key;
// a save into a folder that cannot be written; damaged files, a file of
// another year, a packed file whose payload was altered; closing with
// unsaved changes; two instances of the program at once. Each time the
// user reads a Polish message, nothing typed is lost and the program goes
// on.

#include "document/TRXmlNode.h"
#include "document/URozliczenie.h"
#include "document/URozliczenieFile.h"
#include "document/forms/UPITFormuls.h"
#include "platform/RegistryStore.h"
#include "shell/tests/ProgramSendTesting.h"
#include "shell/tests/journeys/JourneyTesting.h"
#include "shell/uMainForm.h"
#include "shell/uProgram.h"
#include "shell/uZakonczenieTable.h"
#include "testing/TestEnvironment.h"
#include "transfer/UDataTransferExports.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <sys/resource.h>

namespace Journey_Faults_test {

using koltar::testing::SaveJourneyScreenshot;
using koltar::testing::TGatewayStep;
using koltar::testing::TJourneyModalDriver;
using koltar::testing::TJourneyTest;

const QString kNazwisko = QStringLiteral("PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst");
const QString kKeyPassword = QStringLiteral("tajne");

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The program's text of a settlement packed: the root's start tag marking
// it, then one zlib stream whose MD5 the tag carries.
QByteArray Packed(const QByteArray& plain) {
  const QByteArray stream = qCompress(plain).mid(4);  // without Qt's length prefix
  const QByteArray md5 = QCryptographicHash::hash(stream, QCryptographicHash::Md5).toHex().toUpper();
  return "<ROZLICZENIE ZIP=\"TRUE\" CRC=\"" + md5 + "\">" + stream;
}

// The send records (UPO) of every form of a saved settlement that has one.
QStringList SavedSendRecords(const QString& path) {
  QStringList records;
  TParsedRozliczenie parsed = ParseRozliczenieText(DecodeRozliczenieFile(ReadAll(path)));
  if (!parsed.Root) return {QStringLiteral("(no settlement)")};
  std::vector<const TRXmlNode*> todo{parsed.Root.get()};
  while (!todo.empty()) {
    const TRXmlNode* n = todo.back();
    todo.pop_back();
    if (n->Name() == u"FORMUL" && !n->Attribute(QStringLiteral("UPO")).isEmpty())
      records << n->Attribute(QStringLiteral("UPO"));
    for (const auto& c : n->Children()) todo.push_back(c.get());
  }
  return records;
}

// The texts of the sending library's message boxes the driver answered.
QStringList BoxTexts(const TJourneyModalDriver& driver) {
  QStringList texts;
  for (const QString& line : driver.Log)
    if (line.startsWith(QStringLiteral("box: "))) texts << line.mid(5);
  return texts;
}

class JourneyFaultsTest : public TJourneyTest {
 protected:
  void SetUp() override {
    // The program's questions: despite the check's warnings go on, save
    // when asked, never stop a sending; the rest by `Answers` (a text's
    // beginning and the caption), else the first button.
    for (int i = 0; i < 60; ++i)
      Boxes.Then([this](const TMessageBoxRequest& q) {
        Asked << q.Text;
        for (const auto& [start, caption] : Answers)
          if (q.Text.startsWith(start)) return caption;
        const QString usual = koltar::testing::SendingAnswer(q);
        return usual.isEmpty() ? q.Buttons.value(0) : usual;
      });
    PickFirstOffice();
    TJourneyTest::SetUp();
  }

  TMainForm* W() const { return Window(); }

  // A new settlement of one taxpayer with a PIT-37 and the person's data,
  // its own tab shown.
  TRozliczenie* NewPit37(const QString& nazwisko = QStringLiteral("Kowalska")) {
    return koltar::testing::NewJourneyPit37(W(), QString::fromUtf8(koltar::testing::kJourneyEmployee.Urzad), nazwisko);
  }
  // The surname in the shown settlement's PIT-37 ("" without one).
  QString Nazwisko() const {
    TRozliczenie* r = W()->Rozliczenie();
    if (!r || r->PIT37Collection()->Count() == 0) return {};
    return r->PIT37Collection()->GetFormul(0)->DataTransferForm()->FindItemByAnalytic(kNazwisko)->GetAsString();
  }
  // The surname typed anew, as an edit of the user.
  void TypeNazwisko(const QString& value) {
    TRozliczenie* r = W()->Rozliczenie();
    r->PIT37Collection()->GetFormul(0)->DataTransferForm()->FindItemByAnalytic(kNazwisko)->SetAsString(value);
    r->SaveUndoRedoState();
  }
  // The file menu's command by its caption, triggered.
  void Menu(const QString& caption) {
    QAction* a = W()->MenuAction(caption);
    ASSERT_NE(a, nullptr) << caption.toStdString();
    ASSERT_TRUE(a->isEnabled()) << caption.toStdString();
    a->trigger();
  }
  // Saved as `path` by "Zapisz jako...".
  void SaveAs(const QString& path) {
    DialogAnswer = path;
    Menu(QStringLiteral("Zapisz jako..."));
  }
  TZakonczenieTableRow* Pit37Row() {
    W()->SetShownTab(TMainForm::TShownTab::CoDalej);
    for (TZakonczenieTableRow* row : W()->ZakonczenieTable()->Rows())
      if (row->Formul() && row->Formul()->FormulName().Symbol == u"P37_24") return row;
    return nullptr;
  }
  std::string Trace(const TJourneyModalDriver* driver = nullptr) const {
    QStringList lines;
    if (driver) lines << driver->Log;
    lines << QStringLiteral("-- asked:") << Asked;
    return lines.join(u'\n').toStdString();
  }
  // Every address of the sending library set to `url`.
  static void PointSendingLibraryAt(const QString& url) {
    TRegistryStore store(TRegistryStore::DefaultLocation(TRegHive::CurrentUser));
    const QString key = QStringLiteral("Software\\Morvik\\Bramka");
    for (const char* name : {"EdekTest", "EdekProdukcja", "UbdTest", "UbdProdukcja"})
      store.WriteString(key, QString::fromLatin1(name), url);
  }
  static void SetGatewayReadTimeout(int ms) {
    TRegistryStore store(TRegistryStore::DefaultLocation(TRegHive::CurrentUser));
    store.WriteString(QStringLiteral("Software\\Morvik\\Bramka"), QStringLiteral("ReadTimeoutMs"),
                      QString::number(ms));
  }

  // The taxpayer's signing key in the sending library's store.
  void InstallKey() {
    koltar::testing::TTestPki::TLeafOptions o;
    o.Name = QStringLiteral("Anna Kowalska");
    o.Signing = true;
    o.IpAddresses.clear();
    const QString p12 = Pki.WritePkcs12(Pki.IssueLeaf(o), QStringLiteral("anna.p12"), kKeyPassword);
    const QString store = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/Morvik/Certyfikaty/My");
    ASSERT_TRUE(QDir().mkpath(store));
    ASSERT_TRUE(QFile::copy(p12, store + QStringLiteral("/anna.p12")));
  }
  // A driver signing with that key.
  static void Signing(TJourneyModalDriver& driver) {
    driver.WithSignature = true;
    driver.Passwords = {kKeyPassword, kKeyPassword, kKeyPassword};
  }

  QList<std::pair<QString, QString>> Answers;
  QStringList Asked;
};

// ---- sending ---------------------------------------------------------------------------------

enum class TGatewayFault { Down, ErrorPage, Stalled };

struct TSendFaultCase {
  const char* name;
  TGatewayFault fault;
};

void PrintTo(const TSendFaultCase& c, std::ostream* os) { *os << c.name; }

class GatewayFaults : public JourneyFaultsTest, public ::testing::WithParamInterface<TSendFaultCase> {};

// The send fails and says so; the saved settlement keeps every box and
// its row may be sent again.
TEST_P(GatewayFaults, TheSendReportsItAndNothingIsLost) {
  InstallKey();
  ASSERT_NE(NewPit37(), nullptr);
  DialogAnswer = QDir(Folder).filePath(QStringLiteral("PIT-37 Anna Kowalska"));
  const QString saved = DialogAnswer + QStringLiteral(".Koltar2017");
  std::string sendTrace;
  switch (GetParam().fault) {
    case TGatewayFault::Down:
      // Nothing listens on the first port.
      PointSendingLibraryAt(QStringLiteral("https://127.0.0.1:1/uslugi/dokumenty"));
      break;
    case TGatewayFault::ErrorPage:
      Gateway.ScriptSends({TGatewayStep::Of(TGatewayStep::TKind::Html)});
      break;
    case TGatewayFault::Stalled: {
      SetGatewayReadTimeout(2000);
      TGatewayStep stalled = TGatewayStep::Accepted();
      stalled.DelayMs = 60000;
      Gateway.ScriptSends({stalled});
      break;
    }
  }
  {
    TJourneyModalDriver driver;
    Signing(driver);
    // Connection failures are offered again: the user gives up.
    driver.BoxAnswer = [](const QString& text) {
      return text.startsWith(QStringLiteral("Nie można nawiązać")) || text.startsWith(QStringLiteral("Brak połączenia"))
                 ? QMessageBox::Cancel
                 : QMessageBox::NoButton;
    };
    Menu(QStringLiteral("Wyślij"));
    EXPECT_TRUE(driver.SendReturned) << Trace(&driver);
    // The failure was told in Polish.
    sendTrace = Trace(&driver);
    ASSERT_FALSE(BoxTexts(driver).isEmpty()) << sendTrace;
    SaveJourneyScreenshot(W(), QStringLiteral("send_") + QLatin1String(GetParam().name));
  }
  // Nothing went through; the settlement is still open, saved, unchanged.
  ASSERT_NE(W()->Rozliczenie(), nullptr);
  EXPECT_EQ(Nazwisko(), QStringLiteral("Kowalska"));
  EXPECT_EQ(W()->CurrentFileName(), saved);
  ASSERT_TRUE(QFile::exists(saved));
  TZakonczenieTableRow* row = Pit37Row();
  ASSERT_NE(row, nullptr);
  EXPECT_NE(row->StatusNo(), QStringLiteral("200")) << Trace();
  EXPECT_TRUE(row->ButtonAction() == TZakonczenieButtonAction::Send ||
              row->ButtonAction() == TZakonczenieButtonAction::Resend)
      << int(row->ButtonAction());

  // Nothing sent is kept as sent: the file keeps the attempt as the one
  // record of the PIT-37, status 0 under the mailbox's temporary
  // identifier, with no receipt and no reference number of the gateway.
  const QStringList records = SavedSendRecords(saved);
  ASSERT_EQ(records.size(), 1) << sendTrace;
  const QString record = records[0];
  EXPECT_TRUE(record.contains(QStringLiteral("\r\nStates=0\r\n"))) << record.left(300).toStdString();
  EXPECT_TRUE(record.contains(QStringLiteral("\r\nIdRefs=\"?"))) << record.left(300).toStdString();
  EXPECT_TRUE(ExtractCurrentUPO(record).isEmpty()) << record.left(300).toStdString();
  EXPECT_TRUE(ExtractLastSendState(record).isEmpty()) << record.left(300).toStdString();
  EXPECT_TRUE(ReadAll(saved).contains("Kowalska"));

  // The gateway is back: a send again, by the menu or by the row's
  // button, goes through and its receipt is kept.
  if (GetParam().fault == TGatewayFault::Stalled) return;
  ProgramSendTesting::PointSendingLibraryAt(Gateway);
  ScriptAcceptedSend(QStringLiteral("REF-PONOWNIE"));
  const int sentBefore = DocumentsSent();
  {
    TJourneyModalDriver driver;
    Signing(driver);
    if (GetParam().fault == TGatewayFault::Down) Menu(QStringLiteral("Wyślij"));
    else row->AkcjaButton()->click();
    EXPECT_TRUE(driver.SendReturned) << Trace(&driver);
  }
  EXPECT_EQ(DocumentsSent(), sentBefore + 1) << Trace();
  row = Pit37Row();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->IdRef(), QStringLiteral("REF-PONOWNIE")) << Trace();
  EXPECT_EQ(row->StatusNo(), QStringLiteral("200")) << Trace();
  EXPECT_TRUE(ReadAll(saved).contains("REF-PONOWNIE")) << Trace();
}

INSTANTIATE_TEST_SUITE_P(Journey, GatewayFaults,
                         ::testing::Values(TSendFaultCase{"Down", TGatewayFault::Down},
                                           TSendFaultCase{"ErrorPage", TGatewayFault::ErrorPage},
                                           TSendFaultCase{"Stalled", TGatewayFault::Stalled}),
                         [](const auto& info) { return std::string(info.param.name); });

// The gateway took the return, then its status query stalls: the saved
// settlement keeps the send record with the reference number, the closing
// page shows it with its status (no receipt, as there is none yet), and
// the status is read from there once the gateway answers again.
TEST_F(JourneyFaultsTest, AStalledStatusQueryKeepsTheReferenceNumber) {
  InstallKey();
  ASSERT_NE(NewPit37(), nullptr);
  DialogAnswer = QDir(Folder).filePath(QStringLiteral("PIT-37 status"));
  SetGatewayReadTimeout(2000);
  TGatewayStep sent = TGatewayStep::Status(300);
  sent.RefId = QStringLiteral("REF-CZEKA");
  Gateway.ScriptSends({sent});
  TGatewayStep stalled = TGatewayStep::Accepted();
  stalled.DelayMs = 60000;
  Gateway.ScriptStatus(sent.RefId, {stalled});
  {
    TJourneyModalDriver driver;
    Signing(driver);
    driver.BoxAnswer = [](const QString& text) {
      return text.startsWith(QStringLiteral("Nie można nawiązać")) || text.startsWith(QStringLiteral("Brak połączenia"))
                 ? QMessageBox::Cancel
                 : QMessageBox::NoButton;
    };
    Menu(QStringLiteral("Wyślij"));
    EXPECT_TRUE(driver.SendReturned) << Trace(&driver);
  }
  EXPECT_EQ(DocumentsSent(), 1) << Trace();
  TRozliczenie* r = W()->Rozliczenie();
  ASSERT_NE(r, nullptr);
  const QString record = r->PIT37Collection()->GetFormul(0)->GetUPOData();
  EXPECT_TRUE(record.contains(QStringLiteral("IdRefs=REF-CZEKA"))) << record.left(200).toStdString();
  EXPECT_TRUE(record.contains(QStringLiteral("States=300"))) << record.left(200).toStdString();
  EXPECT_TRUE(ReadAll(DialogAnswer + QStringLiteral(".Koltar2017")).contains("REF-CZEKA")) << Trace();
  // The closing page's row keeps the reference number with its status and
  // offers the status query; the stored record names no receipt.
  TZakonczenieTableRow* row = Pit37Row();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->IdRef(), QStringLiteral("REF-CZEKA")) << Trace();
  EXPECT_EQ(row->LabelNrRef()->text(), QStringLiteral("REF-CZEKA"));
  EXPECT_EQ(row->StatusNo(), QStringLiteral("300"));
  // Still being processed: the row's button asks for the status, it never
  // offers to send the return a second time.
  EXPECT_EQ(row->ButtonAction(), TZakonczenieButtonAction::CheckStatus);
  EXPECT_EQ(row->AkcjaButton()->text().trimmed(), QStringLiteral("Sprawdź status"));
  EXPECT_FALSE(row->MenuButtonAkcjaButton()->isHidden());
  EXPECT_TRUE(ExtractCurrentUPO(record).isEmpty());
  SaveJourneyScreenshot(W(), QStringLiteral("status_awaited"));

  // The gateway answers again: "Sprawdź status" of the drop-down reads it.
  Gateway.ScriptStatus(sent.RefId, {TGatewayStep::Accepted()});
  const int sentBefore = DocumentsSent();
  {
    TJourneyModalDriver driver;
    row->MenuButtonAkcjaButton()->click();
    ASSERT_EQ(W()->ZakonczenieTable()->AkcjaMenuRow(), row);
    QAction* check = nullptr;
    for (QAction* a : W()->ZakonczenieTable()->AkcjaMenu()->actions())
      if (a->text() == u"Sprawdź status") check = a;
    ASSERT_NE(check, nullptr);
    check->trigger();
    W()->ZakonczenieTable()->AkcjaMenu()->close();
    EXPECT_EQ(row->StatusNo(), QStringLiteral("200")) << Trace(&driver);
  }
  EXPECT_TRUE(row->LabelStatus()->text().startsWith(QStringLiteral("200"))) << Trace();
  EXPECT_EQ(DocumentsSent(), sentBefore);
}

// A wrong password of the key file is told and asked again; the right one
// signs and the return goes.
TEST_F(JourneyFaultsTest, AWrongKeyPasswordIsToldAndAskedAgain) {
  InstallKey();
  ASSERT_NE(NewPit37(), nullptr);
  DialogAnswer = QDir(Folder).filePath(QStringLiteral("PIT-37 podpis"));
  ScriptAcceptedSend(QStringLiteral("REF-PODPIS"));
  TJourneyModalDriver driver;
  driver.WithSignature = true;
  driver.Passwords = {QStringLiteral("zle-haslo"), kKeyPassword};
  Menu(QStringLiteral("Wyślij"));
  EXPECT_TRUE(driver.SendReturned) << Trace(&driver);
  ASSERT_EQ(driver.PasswordPrompts.size(), 2) << Trace(&driver);
  EXPECT_FALSE(driver.PasswordPrompts[0].contains(QStringLiteral("nieprawidłowe")));
  EXPECT_TRUE(driver.PasswordPrompts[1].contains(QStringLiteral("jest nieprawidłowe"))) << Trace(&driver);
  EXPECT_EQ(DocumentsSent(), 1) << Trace(&driver);
  TZakonczenieTableRow* row = Pit37Row();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->IdRef(), QStringLiteral("REF-PODPIS")) << Trace(&driver);
  EXPECT_EQ(row->StatusNo(), QStringLiteral("200")) << Trace(&driver);
}

// ---- saving ----------------------------------------------------------------------------------

// Saving where nothing can be written, in two ways that hold also for the
// superuser: a folder whose path runs through a regular file, and a write
// cut off by the process's file size limit (the full disk of a user).
TEST_F(JourneyFaultsTest, ASaveThatCannotBeWrittenKeepsTheOldFileAndTheChanges) {
  ASSERT_NE(NewPit37(), nullptr);
  const QString file = QDir(Folder).filePath(QStringLiteral("rozliczenie.Koltar2017"));
  SaveAs(file);
  ASSERT_EQ(W()->CurrentFileName(), file) << Trace();
  const QByteArray before = ReadAll(file);
  ASSERT_FALSE(before.isEmpty());
  TypeNazwisko(QStringLiteral("Nowakowska"));
  ASSERT_TRUE(W()->Rozliczenie()->Modified());

  // "Zapisz jako..." into a folder that is a file.
  ASSERT_TRUE(WriteAll(QDir(Folder).filePath(QStringLiteral("zwykly-plik")), "x"));
  Asked.clear();
  SaveAs(QDir(Folder).filePath(QStringLiteral("zwykly-plik/inne")));
  ASSERT_EQ(Asked.size(), 1) << Trace();
  EXPECT_TRUE(Asked[0].startsWith(QStringLiteral("Nie udało się zapisać pliku"))) << Trace();
  EXPECT_EQ(W()->CurrentFileName(), file);
  EXPECT_TRUE(W()->Rozliczenie()->Modified());
  EXPECT_EQ(Nazwisko(), QStringLiteral("Nowakowska"));
  EXPECT_EQ(ReadAll(file), before);

  // "Zapisz" over the old file while no byte can be written.
  Asked.clear();
  {
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit none = old;
    none.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    W()->SaveCurrentRozliczenie();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
  }
  ASSERT_EQ(Asked.size(), 1) << Trace();
  EXPECT_TRUE(Asked[0].startsWith(QStringLiteral("Nie udało się zapisać pliku"))) << Trace();
  EXPECT_EQ(ReadAll(file), before);
  EXPECT_TRUE(W()->Rozliczenie()->Modified());
  EXPECT_EQ(Nazwisko(), QStringLiteral("Nowakowska"));
  // No temporary file is left beside it.
  EXPECT_EQ(QDir(Folder).entryList(QDir::Files).size(), 2) << QDir(Folder).entryList(QDir::Files).join(u' ').toStdString();
  SaveJourneyScreenshot(W(), QStringLiteral("save_failed"));

  // Where it can be written, the changes are saved.
  W()->SaveCurrentRozliczenie();
  EXPECT_FALSE(W()->Rozliczenie()->Modified());
  EXPECT_TRUE(ReadAll(file).contains("Nowakowska"));
}

// ---- opening ---------------------------------------------------------------------------------

struct TOpenFaultCase {
  const char* name;
  const char* file;
  // The damaged bytes of the good file's bytes.
  QByteArray (*damage)(const QByteArray&);
  const char* message;  // the beginning of the one message shown
};

void PrintTo(const TOpenFaultCase& c, std::ostream* os) { *os << c.name; }

class OpenFaults : public JourneyFaultsTest, public ::testing::WithParamInterface<TOpenFaultCase> {};

// The file is refused with its message; the program shows no settlement,
// leaves the file as it was and keeps it off the recent files; the good
// file still opens.
TEST_P(OpenFaults, TheFileIsRefusedWithItsMessage) {
  ASSERT_NE(NewPit37(), nullptr);
  const QString good = QDir(Folder).filePath(QStringLiteral("dobry.Koltar2017"));
  SaveAs(good);
  Menu(QStringLiteral("Zamknij rozliczenie"));
  ASSERT_EQ(W()->Rozliczenie(), nullptr);
  const QString bad = QDir(Folder).filePath(QString::fromLatin1(GetParam().file));
  const QByteArray damaged = GetParam().damage(ReadAll(good));
  ASSERT_TRUE(WriteAll(bad, damaged));

  Asked.clear();
  DialogAnswer = bad;
  Menu(QStringLiteral("Otwórz"));
  ASSERT_EQ(Asked.size(), 1) << Trace();
  EXPECT_TRUE(Asked[0].startsWith(QString::fromUtf8(GetParam().message))) << Trace();
  EXPECT_EQ(W()->Rozliczenie(), nullptr);
  EXPECT_FALSE(W()->RozliczenieVisible());
  EXPECT_TRUE(W()->CurrentFileName().isEmpty());
  EXPECT_EQ(ReadAll(bad), damaged);
  QAction* recent = W()->MenuAction(QStringLiteral("Otwierane pliki"));
  ASSERT_NE(recent, nullptr);
  ASSERT_NE(recent->menu(), nullptr);
  for (QAction* a : recent->menu()->actions()) EXPECT_NE(a->text(), bad);
  SaveJourneyScreenshot(W(), QStringLiteral("open_") + QLatin1String(GetParam().name));

  DialogAnswer = good;
  Menu(QStringLiteral("Otwórz"));
  EXPECT_EQ(Nazwisko(), QStringLiteral("Kowalska"));
  EXPECT_EQ(W()->CurrentFileName(), good);
}

QByteArray Truncated(const QByteArray& b) { return b.left(b.size() / 2); }
QByteArray Garbage(const QByteArray&) { return QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); }
// As the program of 2016 writes its file: that year, and a digest that holds.
QByteArray OfYear2016(const QByteArray& b) {
  QString text = DecodeRozliczenieFile(b);
  if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
  text.replace(QStringLiteral("ROKROZLICZENIA=\"2017\""), QStringLiteral("ROKROZLICZENIA=\"2016\""));
  static const QRegularExpression crc(QStringLiteral(" CRC=\"[0-9A-Fa-f]{32}\""));
  text.remove(crc);
  text.insert(text.indexOf(u'>'), QStringLiteral(" CRC=\"") + RozliczenieDigest(text) + u'"');
  return EncodeRozliczenieFile(text);
}
QByteArray PackedAltered(const QByteArray& b) {
  QByteArray p = Packed(b);
  p[p.size() - 10] = char(p[p.size() - 10] ^ 0x55);
  return p;
}

const char kStructure[] = "Błąd podczas odczytu danych.\r\nStruktura pliku jest nieprawidłowa.";
const char kOtherYear[] = "Zeznawik PIT 2017 służy do otwierania plików z rozszerzeniem \".Koltar2017\".";
const char kDigest[] = "Uwaga: suma kontrola pliku nie zgadza się.";
const char kTooManyForms[] = "Błąd podczas odczytu danych.\r\nPlik zawiera więcej niż 20000 formularzy";

// One form more than a settlement may hold (a payers' form collection that
// the settlement reads), with a digest that holds.
QByteArray WithTooManyForms(const QByteArray& b) {
  QString text = DecodeRozliczenieFile(b);
  if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
  QString forms = QStringLiteral("<FORMULCOLLECTION NAME=\"P11_23\">");
  forms.reserve(forms.size() + (kMaxRozliczenieFormuls + 1) * 20);
  for (int i = 0; i <= kMaxRozliczenieFormuls; ++i) forms += QStringLiteral("<FORMUL KOGO=\"0\"/>");
  forms += QStringLiteral("</FORMULCOLLECTION>");
  text.insert(text.indexOf(QStringLiteral("</ROZLICZENIEDATA>")), forms);
  static const QRegularExpression crc(QStringLiteral(" CRC=\"[0-9A-Fa-f]{32}\""));
  text.remove(crc);
  text.insert(text.indexOf(u'>'), QStringLiteral(" CRC=\"") + RozliczenieDigest(text) + u'"');
  return EncodeRozliczenieFile(text);
}

INSTANTIATE_TEST_SUITE_P(
    Journey, OpenFaults,
    ::testing::Values(TOpenFaultCase{"Truncated", "uciety.Koltar2017", Truncated, kStructure},
                      TOpenFaultCase{"NotASettlement", "obraz.Koltar2017", Garbage, kStructure},
                      TOpenFaultCase{"OfAnotherYear", "rok2016.Koltar2017", OfYear2016, kOtherYear},
                      TOpenFaultCase{"OfTheEarlierProgram", "stary.Koltar2016", OfYear2016, kOtherYear},
                      TOpenFaultCase{"PackedWithAlteredPayload", "spakowany.Koltar2017", PackedAltered, kDigest},
                      TOpenFaultCase{"TooManyForms", "tysiace.Koltar2017", WithTooManyForms, kTooManyForms}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- closing ---------------------------------------------------------------------------------

struct TCloseCase {
  const char* name;
  const char* answer;  // to "Czy zapisać aktualne rozliczenie?"
  bool unwritable;     // the file's folder gone (a regular file in its place)
  bool closes;
  const char* inFile;  // the surname the file holds afterwards
};

void PrintTo(const TCloseCase& c, std::ostream* os) { *os << c.name; }

class ClosingWithChanges : public JourneyFaultsTest, public ::testing::WithParamInterface<TCloseCase> {};

// The window's close with unsaved changes asks; each answer does what it
// says, and a save that fails keeps the window and the changes.
TEST_P(ClosingWithChanges, TheAnswerDecides) {
  ASSERT_NE(NewPit37(), nullptr);
  const QString sub = QDir(Folder).filePath(QStringLiteral("teczka"));
  ASSERT_TRUE(QDir().mkpath(sub));
  const QString file = QDir(sub).filePath(QStringLiteral("zamykane.Koltar2017"));
  SaveAs(file);
  TypeNazwisko(QStringLiteral("Zmieniona"));
  if (GetParam().unwritable) {
    ASSERT_TRUE(QDir(sub).removeRecursively());
    ASSERT_TRUE(WriteAll(sub, "x"));
  }
  Asked.clear();
  Answers = {{QStringLiteral("Czy zapisać aktualne rozliczenie?"), QString::fromUtf8(GetParam().answer)}};
  EXPECT_EQ(W()->close(), GetParam().closes);
  ASSERT_FALSE(Asked.isEmpty());
  EXPECT_EQ(Asked[0], QStringLiteral("Czy zapisać aktualne rozliczenie?"));
  EXPECT_EQ(W()->isVisible(), !GetParam().closes);
  if (GetParam().closes) {
    EXPECT_EQ(W()->Rozliczenie(), nullptr);
    EXPECT_TRUE(ReadAll(file).contains(GetParam().inFile));
    return;
  }
  // Still open with the change and its file name.
  ASSERT_NE(W()->Rozliczenie(), nullptr);
  EXPECT_EQ(Nazwisko(), QStringLiteral("Zmieniona"));
  EXPECT_TRUE(W()->Rozliczenie()->Modified());
  EXPECT_EQ(W()->CurrentFileName(), file);
  if (GetParam().unwritable) {
    ASSERT_EQ(Asked.size(), 2) << Trace();
    EXPECT_TRUE(Asked[1].startsWith(QStringLiteral("Nie udało się zapisać pliku"))) << Trace();
  } else {
    EXPECT_EQ(Asked.size(), 1) << Trace();
  }
}

INSTANTIATE_TEST_SUITE_P(Journey, ClosingWithChanges,
                         ::testing::Values(TCloseCase{"Save", "Zapisz", false, true, "Zmieniona"},
                                           TCloseCase{"DontSave", "Nie zapisuj", false, true, "Kowalska"},
                                           TCloseCase{"Cancel", "Anuluj", false, false, "Kowalska"},
                                           TCloseCase{"SaveFails", "Zapisz", true, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- two instances ---------------------------------------------------------------------------

// The second instance, started by the next test in a process of its own
// over the same settings: a settlement of its own saved, then it ends.
TEST(JourneyFaultsChild, SecondInstance) {
  const QString file = qEnvironmentVariable("KOLTAR_JOURNEY_SECOND_FILE");
  if (file.isEmpty()) GTEST_SKIP() << "run as the second instance only";
  InstallProgramStartServices();
  TProgramStartOptions o;
  o.Arguments = QStringList();
  o.AdjustModules = [](TCoreModuleFactory& f) {
    f.Mapuk = [](TCore&) { return std::make_unique<ProgramSendTesting::TSendTestMapuk>(); };
  };
  o.Core.LockFile = qEnvironmentVariable("KOLTAR_JOURNEY_SECOND_LOCK");
  TMainForm::FileDialogOverride = [file](const TMainForm::TFileDialogRequest&) { return file; };
  {
    TProgramSession session(std::move(o));
    TMainForm* w = session.Window();
    ASSERT_NE(w, nullptr);
    w->NoweRozliczeniePodatnika();
    TRozliczenie* r = w->Rozliczenie();
    ASSERT_NE(r, nullptr);
    r->PIT37Collection()->AddExternal(kogo_podatnika);
    r->PIT37Collection()->GetFormul(0)->DataTransferForm()->FindItemByAnalytic(kNazwisko)->SetAsString(
        QStringLiteral("Drugainstancja"));
    r->SaveUndoRedoState();
    w->SaveRozliczenieAs();
    EXPECT_FALSE(r->Modified());
    w->ClearFormulTabs();
    w->SetRozliczenie(nullptr);
  }
  FinishProgram();
  TMainForm::FileDialogOverride = {};
}

// Two instances over the same settings at once: both start, each saves its
// own settlement, the first opens the second's file.
TEST_F(JourneyFaultsTest, TwoInstancesRunAtOnce) {
  const QString second = QDir(Folder).filePath(QStringLiteral("druga.Koltar2017"));
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("KOLTAR_JOURNEY_SECOND_FILE"), second);
  env.insert(QStringLiteral("KOLTAR_JOURNEY_SECOND_LOCK"), QDir(Folder).filePath(QStringLiteral("start.lock")));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=JourneyFaultsChild.SecondInstance"), QStringLiteral("--gtest_brief=1")});
  ASSERT_TRUE(child.waitForStarted(10000));

  // Meanwhile the first works on.
  ASSERT_NE(NewPit37(QStringLiteral("Pierwszainstancja")), nullptr);
  const QString first = QDir(Folder).filePath(QStringLiteral("pierwsza.Koltar2017"));
  SaveAs(first);
  EXPECT_FALSE(W()->Rozliczenie()->Modified());

  ASSERT_TRUE(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 60000));
  const QByteArray output = child.readAll();
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(ReadAll(first).contains("Pierwszainstancja"));
  ASSERT_TRUE(ReadAll(second).contains("Drugainstancja")) << output.toStdString();

  DialogAnswer = second;
  Menu(QStringLiteral("Otwórz"));
  EXPECT_EQ(Nazwisko(), QStringLiteral("Drugainstancja")) << Trace();
  EXPECT_EQ(W()->CurrentFileName(), second);
}

}  // namespace Journey_Faults_test
