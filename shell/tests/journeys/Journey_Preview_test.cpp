// The program's own preview of the e-declarations it writes, opened as the
// user opens it: "Tylko pokaż dane XML w formularzach" of the sending
// window's send menu, for a PIT-37 of one taxpayer (living in Poland or
// abroad) and of spouses jointly, each with a PIT/O of two donations and two
// children, and for a PIT-36 with a PIT/B and a PIT/ZG. Every box of the
// document the gateway then receives is in the preview in its form's part,
// at its number, with its value; the persons, the address and the office at
// their captions. The mailbox lists the document and its "Formularz" tab
// shows the form, the year, the purpose and the taxpayer. After the send,
// "Podgląd wysłanych danych w formularzu" shows the window's record of the
// sent document as the preview showed it, and a return's record of a
// document an earlier version of the program sent with its person, address
// and boxes. Pictures of the preview at a laptop's and at a large screen's
// size and of the mailbox.

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "shell/tests/journeys/JourneyTesting.h"
#include "shell/uMainForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <functional>

namespace Journey_Preview_test {

using koltar::testing::AddByFormsMenu;
using koltar::testing::FormOf;
using koltar::testing::SaveJourneyScreenshot;
using koltar::testing::TJourneyModalDriver;
using koltar::testing::TJourneyTest;

const QString kUrzad = QStringLiteral("Urząd Skarbowy w Bolesławcu");

// One row of a table of the preview: the part it stands in ("" for the
// return's own, else the annex's heading, "PIT/O (22) nr 1"), the subject
// or address heading above it, and its cells' texts.
struct TRow {
  QString Part;
  QString Under;
  QStringList Cells;
};

// The rows of the preview as its viewer holds them.
QList<TRow> PreviewRows(QTextDocument* doc) {
  QList<TRow> rows;
  QString part, under;
  std::function<void(QTextFrame*)> walk = [&](QTextFrame* frame) {
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
      if (QTextFrame* child = it.currentFrame()) {
        auto* table = qobject_cast<QTextTable*>(child);
        if (!table) {
          walk(child);
          continue;
        }
        for (int r = 0; r < table->rows(); ++r) {
          TRow row{part, under, {}};
          for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.column() != c) continue;  // a cell spanning several columns, once
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            row.Cells << cursor.selectedText().simplified();
          }
          rows << row;
        }
        continue;
      }
      const QTextBlock block = it.currentBlock();
      const QString text = block.text().simplified();
      switch (block.blockFormat().headingLevel()) {
        case 1:
          part.clear();
          under.clear();
          break;
        case 2:
          part = text == u"Dane identyfikacyjne" || text == u"Pozycje" ? QString() : text;
          under.clear();
          break;
        case 3:
          under = text;
          break;
        default:
          break;
      }
    }
  };
  walk(doc->rootFrame());
  return rows;
}

// A box of a document: its part as the preview heads it, its printed number
// and its value.
struct TBox {
  QString Part;
  QString Number;
  QString Value;
};

// Every detailed box of the document (the return's and each annex's, the
// repeated sections' boxes included).
QList<TBox> DocumentBoxes(const QByteArray& xml) {
  QList<TBox> boxes;
  QXmlStreamReader r(xml);
  QMap<QString, int> seen;
  QString annex, part;
  int occurrence = 0;
  bool inBoxes = false;
  while (!r.atEnd()) {
    r.readNext();
    const QString name = r.name().toString();
    if (r.isStartElement()) {
      if (name.startsWith(QStringLiteral("Zalacznik_"))) {
        annex = name;
        occurrence = ++seen[name];
      } else if (name == u"KodFormularza" && !annex.isEmpty()) {
        part = QStringLiteral("%1 nr %2").arg(r.attributes().value(QStringLiteral("kodSystemowy"))).arg(occurrence);
      } else if (name == u"PozycjeSzczegolowe") {
        inBoxes = true;
      } else if (inBoxes && name.startsWith(QStringLiteral("P_")) && r.attributes().value(QStringLiteral("typ")) != u"G") {
        boxes << TBox{part, name.mid(2), r.readElementText().trimmed()};
      }
    } else if (r.isEndElement()) {
      if (name == u"PozycjeSzczegolowe") inBoxes = false;
      if (name == annex) {
        annex.clear();
        part.clear();
      }
    }
  }
  EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
  return boxes;
}

// A value the user typed, in the preview's part, under its heading, at its
// caption (the row's second cell).
struct TShown {
  const char* Part;
  const char* Under;
  const char* Caption;
  const char* Value;
};

class JourneyPreviewTest;

struct TPreviewCase {
  const char* Name;
  // Makes the settlement in the main window; the return to send.
  std::function<TPITFormul*(JourneyPreviewTest&)> Make;
  const char* FormCode;  // the return's system code
  const char* Caption;   // the document's caption in the mailbox
  QList<TShown> Shown;
};

void PrintTo(const TPreviewCase& c, std::ostream* os) { *os << c.Name; }

class JourneyPreviewTest : public TJourneyTest, public ::testing::WithParamInterface<TPreviewCase> {
 public:
  void SetUp() override {
    AnswerSendingQuestions();
    PickFirstOffice();
    TJourneyTest::SetUp();
  }

  // The form's box by its analytic identifier, set as the form view sets it.
  static bool Set(TPITFormul* f, const QString& analytic, const QString& text) {
    TIntf<IDataTransferItem> item = f ? f->DataTransferForm()->FindItemByAnalytic(analytic) : nullptr;
    EXPECT_TRUE(item) << analytic.toStdString() << " of " << FormOf(f).toStdString();
    if (!item) return false;
    if (item->DataType() == dtt_Currency)  // "150.00": whole złoty and grosze
      item->SetAsCurr(Currency::FromUnits(text.section(u'.', 0, 0).toLongLong(), text.section(u'.', 1).toLongLong() * 100));
    else if (item->DataType() == dtt_DateTime)
      item->SetAsDate(double(QDate(1899, 12, 30).daysTo(QDate::fromString(text, Qt::ISODate))));
    else if (item->DataType() == dtt_Bool) item->SetAsBool(text == u"1");
    else item->SetAsString(text);
    return true;
  }
  // The annex added by the menu of its return's entry in the forms tree.
  TPITFormul* AnnexAdded(TPITFormul* owner, const QString& caption, const QString& form) {
    if (!AddByFormsMenu(Window(), caption, owner)) return nullptr;
    for (TFormulCollection* c : owner->SubFormulCollectionList())
      for (int i = 0; i < c->Count(); ++i)
        if (TPITFormul* f = c->GetFormul(i); FormOf(f) == form) return f;
    return nullptr;
  }
  // The person's identification, the office and the address in the
  // return's boxes (`head` the analytic head, "PIT37.PIT36PIT37.").
  void Identify(TPITFormul* f, const QString& head, const char* who, const char* id, const char* surname,
                const char* name, const char* born) {
    const QString person = head + QLatin1String(who) + QStringLiteral(".DaneIdentyfikacyjneOsobyFizycznej.");
    Set(f, person + QStringLiteral("NumerID.Tekst"), QString::fromLatin1(id));
    Set(f, person + QStringLiteral("Nazwisko.Tekst"), QString::fromUtf8(surname));
    Set(f, person + QStringLiteral("Imie.Tekst"), QString::fromUtf8(name));
    Set(f, person + QStringLiteral("DataUr.Data"), QString::fromLatin1(born));
  }
  // The taxpayer's address in Poland or, `abroad`, in Germany (the boxes
  // a foreign address has no use for left empty).
  void Address(TRozliczenie* r, TPITFormul* f, const QString& head, bool abroad = false) {
    TIntf<IPodatnik> person = r->DataTransferSet()->GetPodatnik(kogo_podatnika);
    const struct {
      const char* Field;
      TIntf<IDataTransferString> Item;
      const char *Value, *Abroad;
    } address[] = {{"Kraj", person->GetKraj(), "POLSKA", "NIEMCY"},
                   {"Wojewodztwo", person->GetWojewodztwo(), "DOLNOŚLĄSKIE", ""},
                   {"Powiat", person->GetPowiat(), "BOLESŁAWIECKI", ""},
                   {"Gmina", person->GetGmina(), "BOLESŁAWIEC", ""},
                   {"Ulica", person->GetUlica(), "GARNCARSKA", "FRIEDRICHSTRASSE"},
                   {"NrDomu", person->GetNrDomu(), "10", "5"},
                   {"NrLokalu", person->GetNrLokalu(), "4", ""},
                   {"Miejscowosc", person->GetMiescowosc(), "BOLESŁAWIEC", "BERLIN"},
                   {"KodPocztowy", person->GetKodPocztowy(), "59-700", "10115"},
                   {"Poczta", person->GetPoczta(), "BOLESŁAWIEC", ""}};
    for (const auto& a : address) {
      const QString value = QString::fromUtf8(abroad ? a.Abroad : a.Value);
      a.Item->SetAsString(value);
      Set(f, head + QStringLiteral("Podatnik.AdresOsobyFizycznej.%1.Tekst").arg(QLatin1String(a.Field)), value);
    }
  }
  // Two donations and two children in the PIT/O.
  void DonationsAndChildren(TPITFormul* pito) {
    const struct {
      const char *Nazwa, *Miejscowosc, *Ulica, *Kod, *Kwota;
    } donations[2] = {{"FUNDACJA ALFA", "WROCŁAW", "LEŚNA", "50-001", "150.00"},
                      {"STOWARZYSZENIE BETA", "OPOLE", "POLNA", "45-002", "240.50"}};
    for (int b = 1; b <= 2; ++b) {
      const auto& d = donations[b - 1];
      const QString at = QStringLiteral("PITO.PITO_InformacjaOObdarowanymIDarowiznie[%1].").arg(b);
      Set(pito, at + QStringLiteral("PITO_NazwaObdarowanego.Tekst"), QString::fromUtf8(d.Nazwa));
      Set(pito, at + QStringLiteral("PITO_KrajObdarowanego.Tekst"), QStringLiteral("POLSKA"));
      Set(pito, at + QStringLiteral("PITO_MiejscObdarowanego.Tekst"), QString::fromUtf8(d.Miejscowosc));
      Set(pito, at + QStringLiteral("PITO_UlicaObdarowanego.Tekst"), QString::fromUtf8(d.Ulica));
      Set(pito, at + QStringLiteral("PITO_NrDomuObdarowanego.Tekst"), QStringLiteral("1"));
      Set(pito, at + QStringLiteral("PITO_KodPocztObdarowanego.Tekst"), QString::fromLatin1(d.Kod));
      Set(pito, at + QStringLiteral("PITO_PocztaObdarowanego.Tekst"), QString::fromUtf8(d.Miejscowosc));
      Set(pito, QStringLiteral("PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[%1].PITO_KwotaDarowizny.PITO_ppDarowiznaLimitowanaPozytekPublicznyKw.Kwota").arg(b),
          QString::fromLatin1(d.Kwota));
    }
    const struct {
      const char *Pesel, *Imie, *Nazwisko, *Urodzone;
    } children[2] = {{"10251401237", "OLA", "KOWALSKA", "2010-05-14"}, {"14222801233", "PIOTR", "KOWALSKI", "2014-02-28"}};
    for (int b = 1; b <= 2; ++b) {
      const auto& c = children[b - 1];
      const QString at = QStringLiteral("PITO.PITO_DaneIdentyfikacyjneDziecka[%1].").arg(b);
      Set(pito, at + QStringLiteral("PITO_PESELDziecka.Tekst"), QString::fromLatin1(c.Pesel));
      Set(pito, at + QStringLiteral("PITO_ImieDziecka.Tekst"), QString::fromUtf8(c.Imie));
      Set(pito, at + QStringLiteral("PITO_NazwiskoDziecka.Tekst"), QString::fromUtf8(c.Nazwisko));
      Set(pito, at + QStringLiteral("PITO_DataUrDziecka.Data"), QString::fromLatin1(c.Urodzone));
    }
    // The first child claimed for the whole year, the second from March.
    const QString claim = QStringLiteral("PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[%1].PITO_OdliczeniePITOsobaFizyczna.");
    Set(pito, claim.arg(1) + QStringLiteral("PITO_OdliczenieCalyRok.Logiczny"), QStringLiteral("1"));
    for (int month = 3; month <= 12; ++month)
      Set(pito, claim.arg(2) + QStringLiteral("PITO_OdliczenieMiesiac.%1.Logiczny").arg(month), QStringLiteral("1"));
  }
  TRozliczenie* NewSettlement(void (TMainForm::*start)()) {
    (Window()->*start)();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window()->LockInterfaceCount() == 0; }, 3000));
    Window()->SetShownTab(TMainForm::TShownTab::Rozliczenie);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window()->LockInterfaceCount() == 0; }, 3000));
    return Window()->Rozliczenie();
  }
  TPITFormul* TheReturn(TFormulCollection* c, const QString& caption) {
    if (c->Count() == 0) {
      EXPECT_TRUE(AddByFormsMenu(Window(), caption)) << caption.toStdString();
    }
    return c->Count() == 1 ? c->GetFormul(0) : nullptr;
  }
  void Done(TRozliczenie* r) {
    r->SaveUndoRedoState();
    Window()->UpdateFormulTree();
  }

  // The preview window the sending window shows (the library's HTML
  // window, titled by the page it shows).
  static QWidget* PreviewWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && QString::fromLatin1(w->metaObject()->className()).endsWith(QLatin1String("TForm_HTML")))
        return w;
    return nullptr;
  }
  static QString TopLevels() {
    QStringList all;
    for (QWidget* w : QApplication::topLevelWidgets())
      all << QStringLiteral("%1 '%2' %3").arg(QLatin1String(w->metaObject()->className()), w->windowTitle()).arg(w->isVisible());
    return all.join(u'\n');
  }
  static QTextBrowser* ViewerOf(QWidget* w) {
    for (QTextBrowser* b : w ? w->findChildren<QTextBrowser*>() : QList<QTextBrowser*>())
      if (b->isVisible()) return b;
    return nullptr;
  }
  QString Asked() const {
    QStringList texts;
    for (const TMessageBoxRequest& q : Boxes.Requests()) texts << q.Text;
    return texts.join(u'\n');
  }
  static bool Ready(QTextBrowser* viewer) {
    const QString text = viewer ? viewer->toPlainText() : QString();
    return !text.isEmpty() && !text.startsWith(QStringLiteral("Proszę czekać"));
  }
  // The preview the wizard's menu item `item` opens, once shown; the
  // window's own questions on the way answered by their default button and
  // kept in `questions` (the driver is busy in the call that asks this).
  static QTextBrowser* OpenPreview(QWidget* wizard, const QString& item, QStringList& questions) {
    QAction* show = nullptr;
    for (QAction* a : wizard->findChildren<QAction*>())
      if (a->text() == item && a->isEnabled()) show = a;
    EXPECT_NE(show, nullptr) << item.toStdString();
    if (!show) return nullptr;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box->property("previewAnswered").toBool()) return;
      box->setProperty("previewAnswered", true);
      questions << box->text();
      if (QAbstractButton* button = box->defaultButton())
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
    });
    answer.start();
    show->trigger();
    QTextBrowser* viewer = nullptr;
    const bool ready = QTest::qWaitFor([&] { return Ready(viewer = ViewerOf(PreviewWindow())); }, 30000);
    EXPECT_TRUE(ready) << (viewer ? viewer->toPlainText().toStdString() : std::string("no preview window")) << "\n"
                       << questions.join(u'\n').toStdString() << TopLevels().toStdString();
    return ready ? viewer : nullptr;
  }
};

TEST_P(JourneyPreviewTest, ThePreviewShowsEveryBoxOfTheDocumentAndTheMailboxListsIt) {
  const TPreviewCase& c = GetParam();
  DialogAnswer = QDir(Folder).filePath(QString::fromLatin1(c.Name));
  TPITFormul* pit = c.Make(*this);
  ASSERT_NE(pit, nullptr);
  const QString ref = QStringLiteral("REF-PODGLAD-") + QString::fromLatin1(c.Name).toUpper();
  ScriptAcceptedSend(ref);

  QList<TRow> preview;
  QString previewText, mailboxText;
  QStringList listed, previewQuestions;
  TJourneyModalDriver driver;
  driver.BeforeSend = [&](QWidget* wizard) {
    // The return chosen in the window's list of documents, by a click.
    auto* documents = wizard->findChild<QTreeWidget*>();
    ASSERT_NE(documents, nullptr);
    ASSERT_GT(documents->topLevelItemCount(), 0);
    QTreeWidgetItem* first = documents->topLevelItem(0);
    QTest::mouseClick(documents->viewport(), Qt::LeftButton, {}, documents->visualItemRect(first).center());
    QTextBrowser* viewer = OpenPreview(wizard, QStringLiteral("Tylko pokaż dane XML w formularzach"), previewQuestions);
    ASSERT_NE(viewer, nullptr);
    preview = PreviewRows(viewer->document());
    previewText = viewer->toPlainText();
    QWidget* window = PreviewWindow();
    const QSize shown = window->size();
    for (const QSize& size : {QSize(1366, 768), QSize(1920, 1080)}) {
      window->resize(size);
      QTest::qWait(50);
      EXPECT_FALSE(SaveJourneyScreenshot(window, QStringLiteral("preview_%1_%2x%3")
                                                     .arg(QLatin1String(c.Name))
                                                     .arg(size.width())
                                                     .arg(size.height()))
                       .isEmpty());
    }
    // The annexes' part at the laptop's size.
    window->resize(1366, 768);
    if (viewer->find(QStringLiteral(" nr 1"))) {
      QTextCursor at = viewer->textCursor();
      at.clearSelection();
      viewer->setTextCursor(at);
      QScrollBar* bar = viewer->verticalScrollBar();
      bar->setValue(bar->value() + viewer->cursorRect().top() - 40);
      QTest::qWait(50);
      EXPECT_FALSE(SaveJourneyScreenshot(window, QStringLiteral("preview_%1_annex").arg(QLatin1String(c.Name))).isEmpty());
    }
    window->resize(shown);
    window->close();
  };
  // The document as sent, from the window's record of it.
  QList<TRow> sent;
  QStringList sentQuestions;
  driver.AfterSend = [&](QWidget* wizard) {
    if (QTextBrowser* viewer = OpenPreview(wizard, QStringLiteral("Podgląd wysłanych danych w formularzu"), sentQuestions)) {
      sent = PreviewRows(viewer->document());
      PreviewWindow()->close();
    }
  };
  driver.BeforeSign = [&](QWidget* mailbox) {
    for (QListWidget* list : mailbox->findChildren<QListWidget*>()) {
      QStringList entries;
      for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
      listed << entries.join(u'|');
    }
    QTabBar* tabs = nullptr;
    for (QTabBar* t : mailbox->findChildren<QTabBar*>())
      if (t->count() == 2 && t->tabText(1) == u"Formularz") tabs = t;
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(1);
    QTextBrowser* viewer = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ready(viewer = ViewerOf(mailbox)); }, 30000));
    mailboxText = viewer->toPlainText();
    EXPECT_FALSE(SaveJourneyScreenshot(mailbox, QStringLiteral("mailbox_%1").arg(QLatin1String(c.Name))).isEmpty());
    tabs->setCurrentIndex(0);
  };
  QAction* send = Window()->MenuAction(QStringLiteral("Wyślij"));
  ASSERT_NE(send, nullptr);
  send->trigger();
  ASSERT_TRUE(driver.SendReturned) << driver.Log.join(u'\n').toStdString() << Asked().toStdString();
  ASSERT_EQ(DocumentsSent(), 1) << driver.Log.join(u'\n').toStdString();
  ASSERT_FALSE(preview.isEmpty()) << driver.Log.join(u'\n').toStdString();

  // The document the gateway received: each of its boxes once in the
  // preview, in its part, at its number, with its value.
  QByteArray document;
  for (const koltar::testing::TGatewayRequest& q : Gateway.Requests())
    if (!q.Document.isEmpty()) document = q.Document;
  const QList<TBox> boxes = DocumentBoxes(document);
  EXPECT_GT(boxes.size(), 10) << document.toStdString();
  QList<TRow> left = preview;
  QStringList missing;
  for (const TBox& b : boxes) {
    const auto at = std::find_if(left.begin(), left.end(), [&](const TRow& r) {
      return r.Part == b.Part && r.Cells.size() == 3 && r.Cells[0] == b.Number && r.Cells[2] == b.Value;
    });
    if (at == left.end()) missing << QStringLiteral("%1 | %2 | %3").arg(b.Part, b.Number, b.Value);
    else left.erase(at);
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
  // Each annex of the document has its part.
  for (const TBox& b : boxes) {
    if (!b.Part.isEmpty()) {
      EXPECT_TRUE(previewText.contains(b.Part)) << b.Part.toStdString();
    }
  }

  // What the user typed, at its caption.
  for (const TShown& s : c.Shown) {
    const bool found = std::any_of(preview.begin(), preview.end(), [&](const TRow& r) {
      return r.Part == QLatin1String(s.Part) && r.Under == QString::fromUtf8(s.Under) && r.Cells.size() == 3 &&
             r.Cells[1] == QString::fromUtf8(s.Caption) && r.Cells[2].startsWith(QString::fromUtf8(s.Value));
    });
    EXPECT_TRUE(found) << s.Part << " / " << s.Under << " / " << s.Caption << " = " << s.Value;
  }

  // Nothing on the way to the preview asked the user anything.
  EXPECT_TRUE(previewQuestions.isEmpty()) << previewQuestions.join(u'\n').toStdString();
  // The record of the sent document shows it as the preview before the send.
  EXPECT_EQ(sent.size(), preview.size()) << sentQuestions.join(u'\n').toStdString();
  for (int i = 0; i < std::min(sent.size(), preview.size()); ++i)
    EXPECT_EQ(sent[i].Cells, preview[i].Cells) << i;
  EXPECT_TRUE(sentQuestions.isEmpty()) << sentQuestions.join(u'\n').toStdString();

  // The mailbox: its document and the form's view of it.
  // Both lists (to sign, signed) hold the one document under its caption.
  EXPECT_EQ(listed, QStringList(2, QString::fromUtf8(c.Caption)));
  for (const QString& part : {QString::fromLatin1(c.FormCode), QStringLiteral("2017"), QStringLiteral("Cel złożenia"),
                              QStringLiteral("złożenie"), QStringLiteral("Kowalska")})
    EXPECT_TRUE(mailboxText.contains(part)) << part.toStdString() << "\n" << mailboxText.toStdString();
  if (HasFailure() || qEnvironmentVariableIsSet("ED_DUMP")) std::printf("preview:\n%s\n", qPrintable(previewText));
}

// The expectations every case shares: the taxpayer, the office, the year
// and the purpose; with the address in Poland or abroad.
const QList<TShown> kInPoland{{"", "Adres zamieszkania", "Województwo", "DOLNOŚLĄSKIE"},
                              {"", "Adres zamieszkania", "Ulica", "GARNCARSKA"},
                              {"", "Adres zamieszkania", "Nr domu", "10"},
                              {"", "Adres zamieszkania", "Nr lokalu", "4"},
                              {"", "Adres zamieszkania", "Kod pocztowy", "59-700"},
                              {"", "Adres zamieszkania", "Poczta", "BOLESŁAWIEC"}};
const QList<TShown> kAbroad{{"", "Adres zamieszkania za granicą", "Kraj", "DE"},
                            {"", "Adres zamieszkania za granicą", "Ulica", "FRIEDRICHSTRASSE"},
                            {"", "Adres zamieszkania za granicą", "Nr domu", "5"},
                            {"", "Adres zamieszkania za granicą", "Miejscowość", "BERLIN"},
                            {"", "Adres zamieszkania za granicą", "Kod pocztowy", "10115"}};
QList<TShown> Taxpayer(QList<TShown> more, const QList<TShown>& address = kInPoland) {
  QList<TShown> shown{{"", "Podatnik", "NIP / PESEL", "44051401359"},
                      {"", "Podatnik", "Nazwisko", "Kowalska"},
                      {"", "Podatnik", "Imię", "Anna"},
                      {"", "Podatnik", "Data urodzenia", "1944-05-14"},
                      {"", "", "Kod urzędu", "0202"},
                      {"", "", "Rok", "2017"},
                      {"", "", "Cel złożenia", "1 – złożenie"}};
  return shown + address + more;
}

const QList<TShown> kPitO{{"PIT/O (22) nr 1", "Podatnik", "Nazwisko", "Kowalska"},
                          {"PIT/O (22) nr 1", "Pozycje", "PITO_NazwaObdarowanego", "FUNDACJA ALFA"},
                          {"PIT/O (22) nr 1", "Pozycje", "PITO_NazwaObdarowanego", "STOWARZYSZENIE BETA"},
                          {"PIT/O (22) nr 1", "Pozycje", "PITO_KodPocztObdarowanego", "45-002"},
                          {"PIT/O (22) nr 1", "Pozycje", "PITO_KwotaDarowizny", "240.50"},
                          {"PIT/O (22) nr 1", "Pozycje", "PITO_PESELDziecka", "10251401237"},
                          {"PIT/O (22) nr 1", "Pozycje", "PITO_ImieDziecka", "PIOTR"},
                          {"PIT/O (22) nr 1", "Pozycje", "PITO_DataUrDziecka", "2014-02-28"},
                          {"PIT/O (22) nr 1", "Pozycje", "PITO_OdliczenieCalyRok", "1"},
                          {"PIT/O (22) nr 1", "Pozycje", "12", "1"}};

TPITFormul* Pit37(JourneyPreviewTest& t, bool joint, bool abroad = false) {
  TRozliczenie* r = t.NewSettlement(joint ? &TMainForm::NoweRozliczenieRazem : &TMainForm::NoweRozliczeniePodatnika);
  if (!r) return nullptr;
  TPITFormul* pit = t.TheReturn(r->PIT37Collection(), QStringLiteral("PIT-37"));
  if (!pit) return nullptr;
  const QString head = QStringLiteral("PIT37.PIT36PIT37.");
  t.Identify(pit, head, "Podatnik", "44051401359", "Kowalska", "Anna", "1944-05-14");
  if (joint) t.Identify(pit, head, "Malzonek", "40010112344", "Kowalski", "Jan", "1940-01-01");
  JourneyPreviewTest::Set(pit, head + QStringLiteral("UrzadAdresowaniaZeznRocznPIT.Tekst"), kUrzad);
  t.Address(r, pit, head, abroad);
  JourneyPreviewTest::Set(pit, head + QStringLiteral("Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota"),
                          QStringLiteral("48000.00"));
  JourneyPreviewTest::Set(pit, head + QStringLiteral("Podatnik.PIT36PIT37_ZalSP.Kwota"), QStringLiteral("4100.00"));
  TPITFormul* pito = t.AnnexAdded(pit, QStringLiteral("PIT/O"), QStringLiteral("PITO"));
  if (!pito) return nullptr;
  t.DonationsAndChildren(pito);
  t.Done(r);
  return pit;
}

TPITFormul* Pit36(JourneyPreviewTest& t) {
  TRozliczenie* r = t.NewSettlement(&TMainForm::NoweRozliczeniePodatnika);
  if (!r) return nullptr;
  TPITFormul* pit = t.TheReturn(r->PIT36Collection(), QStringLiteral("PIT-36"));
  if (!pit) return nullptr;
  const QString head = QStringLiteral("PIT36.PIT36PIT37.");
  t.Identify(pit, head, "Podatnik", "44051401359", "Kowalska", "Anna", "1944-05-14");
  JourneyPreviewTest::Set(pit, head + QStringLiteral("UrzadAdresowaniaZeznRocznPIT.Tekst"), kUrzad);
  t.Address(r, pit, head);
  TPITFormul* b = t.AnnexAdded(pit, QStringLiteral("PIT/B"), QStringLiteral("PITB"));
  if (!b) return nullptr;
  const QString dg = QStringLiteral("PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].");
  JourneyPreviewTest::Set(b, dg + QStringLiteral("PITB_RodzajDG.Tekst"), QStringLiteral("USŁUGI INFORMATYCZNE"));
  JourneyPreviewTest::Set(b, dg + QStringLiteral("PITB_REGONDG.Tekst"), QStringLiteral("123456785"));
  JourneyPreviewTest::Set(b, dg + QStringLiteral("PITB_MiejsceProwadzeniaDG.Tekst"), QStringLiteral("BOLESŁAWIEC"));
  TPITFormul* zg = t.AnnexAdded(pit, QStringLiteral("PIT/ZG"), QStringLiteral("PITZG"));
  if (!zg) return nullptr;
  JourneyPreviewTest::Set(zg, QStringLiteral("PITZG.PITZG_Panstwo.Tekst"), QStringLiteral("NIEMCY"));
  t.Done(r);
  return pit;
}

// A return sent by an earlier version of the program, whose document held
// the person in its own types' namespace and the address among the detailed
// boxes, is shown from the return's record by "Podgląd wysłanych danych w
// formularzu" with the person, the address and the boxes.
TEST_F(JourneyPreviewTest, AReturnSentByAnEarlierVersionIsShownFromItsRecord) {
  DialogAnswer = QDir(Folder).filePath(QStringLiteral("dawny"));
  TPITFormul* pit = Pit37(*this, false);
  ASSERT_NE(pit, nullptr);
  // A send now gives the form's namespace and codes.
  ScriptAcceptedSend(QStringLiteral("REF-TERAZ"));
  {
    TJourneyModalDriver driver;
    Window()->MenuAction(QStringLiteral("Wyślij"))->trigger();
    ASSERT_TRUE(driver.SendReturned) << driver.Log.join(u'\n').toStdString();
  }
  ASSERT_EQ(DocumentsSent(), 1);
  QByteArray document;
  for (const koltar::testing::TGatewayRequest& q : Gateway.Requests())
    if (!q.Document.isEmpty()) document = q.Document;
  QString ns, code, version;
  QXmlStreamReader now(document);
  while (!now.atEnd() && now.readNext() != QXmlStreamReader::Invalid)
    if (now.isStartElement() && now.name() == u"KodFormularza") {
      code = now.attributes().value(QStringLiteral("kodSystemowy")).toString();
      version = now.attributes().value(QStringLiteral("wersjaSchemy")).toString();
      break;
    } else if (now.isStartElement() && ns.isEmpty()) {
      ns = now.namespaceUri().toString();
    }
  ASSERT_FALSE(ns.isEmpty() || code.isEmpty() || version.isEmpty());

  // The record the earlier version left: one accepted send. Its street and
  // postcode in the return's boxes 18 and 22.
  const QString earlier =
      QStringLiteral("<tns:Deklaracja xmlns:tns=\"%1\" xmlns:etd=\"http://koltar2017.invalid/edeklaracje/typy/1-0E/\">"
                     "<tns:Naglowek><tns:KodFormularza kodSystemowy=\"%2\" wersjaSchemy=\"%3\">PIT-37</tns:KodFormularza>"
                     "<tns:WariantFormularza>24</tns:WariantFormularza><tns:CelZlozenia>1</tns:CelZlozenia><tns:Rok>2017</tns:Rok>"
                     "<tns:KodUrzedu>0202</tns:KodUrzedu></tns:Naglowek><tns:Podmiot1 rola=\"Podatnik\"><tns:OsobaFizyczna>"
                     "<etd:PESEL>44051401359</etd:PESEL><etd:ImiePierwsze>ANNA</etd:ImiePierwsze><etd:Nazwisko>DAWNA</etd:Nazwisko>"
                     "<etd:DataUrodzenia>1944-05-14</etd:DataUrodzenia></tns:OsobaFizyczna></tns:Podmiot1><tns:PozycjeSzczegolowe>"
                     "<tns:P_18>ŁĄKOWA</tns:P_18><tns:P_22>59-701</tns:P_22><tns:P_37>51000.00</tns:P_37></tns:PozycjeSzczegolowe>"
                     "</tns:Deklaracja>")
          .arg(ns, code, version);
  const auto quoted = [](QString item) -> QString { return u'"' + item.replace(u'"', QStringLiteral("\"\"")) + u'"'; };
  const QString entry = QStringList{QStringLiteral("idRef=REF-DAWNY"), QStringLiteral("czas=30-04-18 10:00:00"),
                                    QStringLiteral("statusNo=200"), QStringLiteral("statusTx=Przyjęto"),
                                    QStringLiteral("test=0"), quoted(QStringLiteral("XML=") + earlier),
                                    QStringLiteral("CzyKorekta=0"), QStringLiteral("Uzasadnienie="), QStringLiteral("UPO=")}
                            .join(u',');
  pit->SetUPOData(QStringLiteral("Type=01\r\nStates=200\r\nIdRefs=REF-DAWNY\r\nzip=0\r\nData=") + quoted(entry));

  ScriptAcceptedSend(QStringLiteral("REF-TERAZ-2"));
  QList<TRow> shown;
  QStringList questions;
  TJourneyModalDriver driver;
  driver.BeforeSend = [&](QWidget* wizard) {
    auto* documents = wizard->findChild<QTreeWidget*>();
    ASSERT_TRUE(documents && documents->topLevelItemCount() > 0);
    QTreeWidgetItem* first = documents->topLevelItem(0);
    QTest::mouseClick(documents->viewport(), Qt::LeftButton, {}, documents->visualItemRect(first).center());
    QTextBrowser* viewer = OpenPreview(wizard, QStringLiteral("Podgląd wysłanych danych w formularzu"), questions);
    ASSERT_NE(viewer, nullptr);
    shown = PreviewRows(viewer->document());
    if (qEnvironmentVariableIsSet("ED_DUMP")) std::printf("earlier:\n%s\n", qPrintable(viewer->toPlainText()));
    PreviewWindow()->resize(1366, 768);
    QTest::qWait(50);
    EXPECT_FALSE(SaveJourneyScreenshot(PreviewWindow(), QStringLiteral("preview_earlier_version")).isEmpty());
    PreviewWindow()->close();
  };
  Window()->MenuAction(QStringLiteral("Wyślij"))->trigger();
  ASSERT_TRUE(driver.SendReturned) << driver.Log.join(u'\n').toStdString();
  const struct {
    const char *Under, *Number, *Caption, *Value;
  } expected[] = {{"Podatnik", "", "NIP / PESEL", "44051401359"}, {"Podatnik", "", "Nazwisko", "DAWNA"},
                  {"Podatnik", "", "Imię", "ANNA"},             {"", "18", "Ulica", "ŁĄKOWA"},
                  {"", "22", "Kod pocztowy", "59-701"},         {"", "37", "", "51000.00"},
                  {"", "", "Kod urzędu", "0202"}};
  for (const auto& e : expected)
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const TRow& r) {
      return r.Part.isEmpty() && r.Under == QString::fromUtf8(e.Under) && r.Cells.size() == 3 &&
             (!*e.Number || r.Cells[0] == QLatin1String(e.Number)) && (!*e.Caption || r.Cells[1] == QString::fromUtf8(e.Caption)) &&
             r.Cells[2] == QString::fromUtf8(e.Value);
    })) << e.Under << " / " << e.Number << " / " << e.Caption << " = " << e.Value;
}

INSTANTIATE_TEST_SUITE_P(
    Returns, JourneyPreviewTest,
    ::testing::Values(
        TPreviewCase{"pit37", [](JourneyPreviewTest& t) { return Pit37(t, false); }, "PIT-37 (24)", "PIT-37", Taxpayer(kPitO)},
        TPreviewCase{"pit37_joint", [](JourneyPreviewTest& t) { return Pit37(t, true); }, "PIT-37 (24)", "PIT-37 wspólny",
                     Taxpayer(kPitO + QList<TShown>{{"", "Małżonek", "NIP / PESEL", "40010112344"},
                                                    {"", "Małżonek", "Imię", "Jan"},
                                                    {"PIT/O (22) nr 1", "Małżonek", "Nazwisko", "Kowalski"}})},
        TPreviewCase{"pit37_abroad", [](JourneyPreviewTest& t) { return Pit37(t, false, true); }, "PIT-37 (24)", "PIT-37",
                     Taxpayer(kPitO, kAbroad)},
        TPreviewCase{"pit36", [](JourneyPreviewTest& t) { return Pit36(t); }, "PIT-36 (25)", "PIT-36",
                     Taxpayer({{"PIT/B (15) nr 1", "Pozycje", "PITB_RodzajDG", "USŁUGI INFORMATYCZNE"},
                               {"PIT/B (15) nr 1", "Pozycje", "PITB_REGONDG", "123456785"},
                               {"PIT/ZG (5) nr 1", "Podatnik", "Nazwisko", "Kowalska"},
                               {"PIT/ZG (5) nr 1", "Pozycje", "Panstwo", "NIEMCY"}})}),
    [](const ::testing::TestParamInfo<TPreviewCase>& i) { return std::string(i.param.Name); });

}  // namespace Journey_Preview_test
