// The HTML frame, the help window and the HTML labels: the serving order,
// the E3K unwrapping and "<ConvertGUID" links, the link rules, one in-memory
// page, the reuse of help windows, bank sections and the label's history.

#include "ekspedonlib/engine/UApliParams.h"
#include "ekspedonlib/engine/UE3K.h"
#include "ekspedonlib/engine/UHTAFiles.h"
#include "ekspedonlib/ui/UFrame_HTML.h"
#include "ekspedonlib/ui/UHtmlLabel.h"
#include "ekspedonlib/ui/model/UHTMLPages.h"
#include "testing/TempFolder.h"
#include "vosk2lib/ekspedon/UMRVClasses2.h"
#include "vosk2lib/ekspedon/UVosk2LIBRegistry.h"
#include "vosk2lib/ui/UDialogSeam.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace UFrame_HTML_test {

using namespace ekspedon;

namespace {
// Checks how help pages are found, unwrapped and shown: first the page functions, then the section
// bank and its label, then the frame and the help windows with their saved placement. Memory
// files, page providers, commands and stored placements live outside the objects under test, so
// tests that add them also remove them. This helper builds the small archives the tests need, and
// clicks on links are imitated by emitting the viewer's anchorClicked signal.
QByteArray MakeHta(const QList<std::pair<QByteArray, QByteArray>>& entries) {
  QByteArray body("HTA01");
  QByteArray index;
  for (const auto& [name, data] : entries) {
    // The offset counts from the start of the archive, five-byte mark included, and must be taken
    // before the data is appended. A first entry "plik.htm" with ten bytes gives "plik.htm=5,10".
    index += name + "=" + QByteArray::number(body.size()) + "," + QByteArray::number(data.size()) + "\r\n";
    body += data;
  }
  // The last six characters hold the index length, padded with zeros, so a reader can find the
  // index from the end. The entry "plik.htm=5,10" with its line end takes 15 bytes, which gives
  // "000015".
  return body + index + QByteArray::number(index.size()).rightJustified(6, '0');
}

// The entry stays after this call and is found by name; the tests delete it themselves when done.
void AddMemFile(const QString& name, const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  MemFileAdd(name, &buffer);
}
}  // namespace

TEST(HtmlPages, TheServingOrder) {
  koltar::testing::TempFolder temp;
  temp.Write(QStringLiteral("plik.htm"), "z pliku");
  // The same name exists on disk and in memory with different text, so the served bytes tell which
  // source won.
  temp.Write(QStringLiteral("pamiec.htm"), "z pliku, nie z pamięci");
  AddMemFile(QStringLiteral("pamiec.htm"), "z pamięci");
  const QByteArray hta = MakeHta({{"plik.htm", "z archiwum"}});
  // Declared after the bytes it loads from, so it is destroyed before them.
  tHTAFile archive;
  archive.LoadFromStream(&hta);

  THtmlPageSources sources;
  sources.Path = temp.Path();
  EXPECT_EQ(ServeHtmlPage(sources, QStringLiteral("plik.htm")), QByteArray("z pliku"));
  EXPECT_EQ(ServeHtmlPage(sources, QStringLiteral("pamiec.htm")), QByteArray("z pamięci"));
  // A path may step out of the folder as long as it ends up inside it again; the next one ends
  // outside and gets an empty page.
  EXPECT_EQ(ServeHtmlPage(sources, QStringLiteral("../") + QFileInfo(temp.Path()).fileName() + "/plik.htm"),
            QByteArray("z pliku"));
  EXPECT_EQ(ServeHtmlPage(sources, QStringLiteral("../../etc/passwd")), QByteArray());
  sources.Archive = &archive;
  EXPECT_EQ(ServeHtmlPage(sources, QStringLiteral("plik.htm")), QByteArray("z archiwum"));
  // With an archive set, a missing page is an exception, not the empty result a folder gives.
  EXPECT_THROW(ServeHtmlPage(sources, QStringLiteral("brak.htm")), EHTAError);
  // The string list comes before the archive and ignores the name asked for.
  sources.StringList = QStringLiteral("<p>lista</p>");
  EXPECT_EQ(ServeHtmlPage(sources, QStringLiteral("cokolwiek.htm")), QByteArray("<p>lista</p>"));
  // A provider answers first; one that fails gives the read-error text.
  RegisterHtmlPageProvider([](const QString& name, QByteArray& content, bool& failed) {
    // Both names tested start with "ze", so both are claimed. For "zepsuty.htm" the content is
    // filled in as well, which shows that the failure flag outweighs it.
    if (name == u"zepsuty.htm") failed = true;
    content = "od dostawcy";
    return name.startsWith(QStringLiteral("ze"));
  });
  EXPECT_EQ(ServeHtmlPage(sources, QStringLiteral("zebra.htm")), QByteArray("od dostawcy"));
  EXPECT_EQ(ServeHtmlPage(sources, QStringLiteral("zepsuty.htm")), QStringLiteral("Błąd odczytu: zepsuty.htm").toUtf8());
  // Providers are registered for the whole process and would go on answering names with "ze" in
  // later tests.
  ClearHtmlPageProviders();
  MemFileDelete(QStringLiteral("pamiec.htm"));
}

TEST(HtmlPages, E3KContentIsUnwrappedAndConvertGuidBecomesALink) {
  TE3KFile container(static_cast<const QByteArray*>(nullptr), true);
  container.SetIdFile("F1");
  container.Clear();
  QByteArray page("<ConvertGUID href=\"OpenFormul0123\">PIT-37</ConvertGUID>");
  container.AddBlock(&page, true, {}, true, "P");
  AddMemFile(QStringLiteral("e3k.htm"), container.SavedBytes());
  // Empty sources give no folder, archive or list, so the page can come only from the memory file.
  EXPECT_EQ(ServeHtmlPage(THtmlPageSources(), QStringLiteral("e3k.htm")),
            QByteArray("<a href=\"OpenFormul0123\">PIT-37</a>"));
  MemFileDelete(QStringLiteral("e3k.htm"));
}

struct LinkCase {
  const char* url;
  TFrameLinkAction action;
};
class FrameLinks : public ::testing::TestWithParam<LinkCase> {};
TEST_P(FrameLinks, Rule) { EXPECT_EQ(FrameLinkAction(QString::fromLatin1(GetParam().url)), GetParam().action); }
// Schemes match in either case and need no slashes, as "ftp:x" shows. Archive links and bare
// anchors stay with the viewer, which handles them itself.
INSTANTIATE_TEST_SUITE_P(HtmlPages, FrameLinks,
                         ::testing::Values(LinkCase{"mailto:pomoc@morvik.pl", TFrameLinkAction::Shell},
                                           LinkCase{"http://a.pl", TFrameLinkAction::Shell},
                                           LinkCase{"HTTPS://a.pl", TFrameLinkAction::Shell},
                                           LinkCase{"ftp:x", TFrameLinkAction::Shell},
                                           LinkCase{"cmd:otworz?1", TFrameLinkAction::Command},
                                           LinkCase{"pomoc.hta/strona.htm", TFrameLinkAction::Viewer},
                                           LinkCase{"#kotwica", TFrameLinkAction::Viewer}));

TEST(HtmlPages, ArchiveLinksAndTheLinkTable) {
  QString archive, page, anchor;
  // The archive name ends at the separator after ".hta", in either case; the rest is cut at "#"
  // into page and anchor, so the page may itself contain folders.
  ASSERT_TRUE(SplitArchiveLink(QStringLiteral("Pomoc.HTA/dzial/strona.htm#punkt"), archive, page, anchor));
  EXPECT_EQ(archive, QStringLiteral("Pomoc.HTA"));
  EXPECT_EQ(page, QStringLiteral("dzial/strona.htm"));
  EXPECT_EQ(anchor, QStringLiteral("punkt"));
  // A backslash separates the archive from the page just as a slash does.
  ASSERT_TRUE(SplitArchiveLink(QStringLiteral("x.hta\\s.htm"), archive, page, anchor));
  EXPECT_FALSE(SplitArchiveLink(QStringLiteral("dzial/strona.htm"), archive, page, anchor));
  // A line without "=" is dropped and spaces around "=" are trimmed, so three lines give two
  // entries.
  const auto table = ParseLinkTable("PIT37=pit.hta/p37.htm\r\nbrak\r\nUPO = upo.hta/upo.htm");
  EXPECT_EQ(table.value(QStringLiteral("PIT37")), QStringLiteral("pit.hta/p37.htm"));
  EXPECT_EQ(table.value(QStringLiteral("UPO")), QStringLiteral("upo.hta/upo.htm"));
  EXPECT_EQ(table.size(), 2);
}

TEST(HtmlBank, SectionsByNameWithEndMarks) {
  THTMLBank bank;
  int changes = 0;
  // The address serves as the key for removing the handler later. A notice with false would add
  // 100, so a total of 1 proves exactly one notice, with true.
  bank.AddChangeEvent(&changes, [&](bool changed) { changes += changed ? 1 : 100; });
  // "#end" closes a section, so "poza" belongs to none; a section without an end mark runs to the
  // end of the text.
  bank.SetText({QStringLiteral("#Wstep"), QStringLiteral("<p>a</p>"), QStringLiteral("<p>b</p>"), QStringLiteral("#end"),
                QStringLiteral("poza"), QStringLiteral("#DRUGI"), QStringLiteral("c")});
  // Names ignore case but not Polish diacritics: "wstęp" does not find "Wstep".
  EXPECT_EQ(bank.Section(QStringLiteral("wstęp")), QString());
  EXPECT_EQ(bank.Section(QStringLiteral("wstep")), QStringLiteral("<p>a</p>\n<p>b</p>"));
  EXPECT_EQ(bank.Section(QStringLiteral("Drugi")), QStringLiteral("c"));
  EXPECT_EQ(bank.Section(QStringLiteral("END")), QString());
  bank.SetText(bank.Text());  // the same text: no notice
  EXPECT_EQ(changes, 1);
  bank.RemoveChangeEvent(&changes);
}

TEST(HtmlLabel, AMissingSectionAndThreeStepsBack) {
  THTMLBank bank;
  QStringList text;
  for (const char* name : {"A", "B", "C", "D"}) {
    text << QStringLiteral("#") + QLatin1String(name);
    // Eighty paragraphs overflow the 100-pixel label, so there is a scroll range whose positions
    // can be restored.
    for (int i = 0; i < 80; ++i) text << QStringLiteral("<p>%1 %2</p>").arg(QLatin1String(name)).arg(i);
  }
  bank.SetText(text);
  THtmlLabel label;
  label.resize(200, 100);
  label.show();
  label.SetHTMLBank(&bank);
  label.SetSectionName(QStringLiteral("brak"));
  EXPECT_EQ(label.Caption(), QString::fromUtf16(kTextNiedostepny));
  label.SetSectionName(QStringLiteral("A"));
  QList<int> positions;
  for (const char* next : {"B", "C", "D"}) {
    // The list grows by one each round, so the label is scrolled to a half, a third and a quarter
    // of the range; distinct places show that each step back restores its own.
    const int pos = label.verticalScrollBar()->maximum() / (positions.size() + 2);
    label.SetScrollPos(pos);
    // Keeps what the label reports rather than what was asked for, as this is the value it must
    // return to.
    positions << label.ScrollPos();
    label.HandleLink(QStringLiteral("#:") + QLatin1String(next));
  }
  EXPECT_TRUE(label.Caption().startsWith(QStringLiteral("<p>D 0</p>")));
  // Goes back through C, B and A, so the saved positions are read from the last to the first.
  for (int i = 2; i >= 0; --i) {
    label.HandleLink(QStringLiteral("back"));
    EXPECT_EQ(label.SectionName(), QString(QChar(u'A' + i)));
    EXPECT_EQ(label.ScrollPos(), positions[i]);
  }
  EXPECT_EQ(label.HistoryListIndex(), 0);  // the missing section shown first is left
  // "help:" opens the help tool window on the same bank.
  label.HandleLink(QStringLiteral("help:c"));
  ASSERT_NE(HTMLWindow(), nullptr);
  EXPECT_TRUE(HTMLWindow()->HTMLView->Caption().startsWith(QStringLiteral("<p>C 0</p>")));
  // The help window shows the local bank, so it must go before the bank is destroyed at the end of
  // the test.
  delete HTMLWindow();
}

TEST(HtmlFrame, OpenHTMLStringKeepsOnePageAndCmdLinksDoNotNavigate) {
  TFrame_HTML frame;
  frame.OpenHTMLString(QStringLiteral("<html><head><title>Pierwsza</title></head><body>raz</body></html>"));
  const QString first = frame.MemPageName();
  EXPECT_EQ(frame.DocumentTitle(), QStringLiteral("Pierwsza"));
  frame.OpenHTMLString(QStringLiteral("<p>Łódź <ConvertGUID href=\"cmd:otworz?7\">link</ConvertGUID></p>"));
  // Opening a second string removes the first one's memory page; otherwise each preview would
  // leave its page behind.
  EXPECT_EQ(MemFileOpen(first), nullptr);
  EXPECT_NE(MemFileOpen(frame.MemPageName()), nullptr);
  EXPECT_TRUE(frame.Viewer1->toPlainText().contains(QStringLiteral("Łódź link")));
  EXPECT_TRUE(frame.Viewer1->toHtml().contains(QStringLiteral("href=\"cmd:otworz?7\"")));
  // A page that declares UTF-8 (a preview made by a stylesheet) keeps its
  // letters too.
  frame.OpenHTMLString(QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
                                      "</head><body>Województwo ŁÓDZKIE – korekta</body></html>"));
  EXPECT_EQ(frame.Viewer1->toPlainText(), QStringLiteral("Województwo ŁÓDZKIE – korekta"));
  frame.OpenHTMLString(QStringLiteral("<p>Łódź <ConvertGUID href=\"cmd:otworz?7\">link</ConvertGUID></p>"));
  QString ran;
  // The name registered is the part between "cmd:" and "?"; what follows the "?" is passed to the
  // handler as its parameter, here "7".
  RegisterHtmlCommand(QStringLiteral("otworz"), [&](const QString& p) { ran = p; });
  const QString before = frame.ActualLink();
  Q_EMIT frame.Viewer1->anchorClicked(QUrl(QStringLiteral("cmd:otworz?7")));
  EXPECT_EQ(ran, QStringLiteral("7"));
  EXPECT_EQ(frame.ActualLink(), before);
  // The handler holds a reference to the local "ran" and must not stay registered after this test.
  ClearHtmlCommands();
  QStringList opened;
  // Catches web links in place of the system's opener; the frame itself must stay on its page.
  frame.ShellOpenLink = [&](const QString& u) {
    opened << u;
    return true;
  };
  Q_EMIT frame.Viewer1->anchorClicked(QUrl(QStringLiteral("https://www.podatki.gov.pl")));
  EXPECT_EQ(opened, QStringList{QStringLiteral("https://www.podatki.gov.pl")});
  EXPECT_EQ(frame.ActualLink(), before);
  // Copy without a selection asks for one.
  TDialogScript script;
  frame.CopyToClip();
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Zaznacz tekst do zapamiętania w schowku Windows."));
  EXPECT_EQ(script.Requests()[0].Caption, QStringLiteral("Informacja"));
}

TEST(HelpWindow, AnOpenArchiveIsReusedAndArchiveLinksOpenTheirPage) {
  koltar::testing::TempFolder temp;
  const QString hta = temp.Write(
      QStringLiteral("pomoc.hta"),
      MakeHta({{"index.htm", "<a href=\"inna.hta/s.htm#p\">dalej</a>"}, {"druga.htm", "<p>druga strona</p>"}}));
  // This archive exists only in memory, so following the link also shows that help windows can
  // open archives from there.
  AddMemFile(QStringLiteral("inna.hta"), MakeHta({{"s.htm", "<p><a name=\"p\"></a>inna</p>"}}));
  TForm_HTML* first = ShowHTMLForm(hta, QStringLiteral("index.htm"));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Frame->Viewer1->toPlainText().contains(QStringLiteral("dalej")));
  // Only the case of the extension changes; the window must be recognised as already open on the
  // same archive and just move to the other page.
  TForm_HTML* again = ShowHTMLForm(hta.chopped(4) + QStringLiteral(".HTA"), QStringLiteral("druga.htm"));
  EXPECT_EQ(again, first);
  EXPECT_TRUE(first->Frame->Viewer1->toPlainText().contains(QStringLiteral("druga strona")));
  // A different target opens another window.
  TForm_HTML* other = ShowHTMLForm(hta, QStringLiteral("index.htm"), {}, {}, QStringLiteral("okno2"));
  EXPECT_NE(other, first);
  // A link into another archive opens a window on that archive at the page.
  Q_EMIT first->Frame->Viewer1->anchorClicked(QUrl(QStringLiteral("inna.hta/s.htm#p")));
  TForm_HTML* inna = nullptr;
  for (TForm_HTML* w : OpenHelpWindows())
    if (w->Frame->HTAFileName() == u"inna.hta") inna = w;
  ASSERT_NE(inna, nullptr);
  EXPECT_EQ(inna->Frame->Viewer1->toPlainText().trimmed(), QStringLiteral("inna"));
  // The reused first window, the one with its own target and the one opened by the link.
  EXPECT_EQ(OpenHelpWindows().size(), 3);
  for (TForm_HTML* w : OpenHelpWindows()) w->close();
  QCoreApplication::processEvents();
  // Qt's processEvents does not run deferred deletions posted outside an event loop, so they are
  // sent explicitly before the list is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(OpenHelpWindows().isEmpty());
  MemFileDelete(QStringLiteral("inna.hta"));
}

TEST(HelpWindow, ThePlacementIsKeptBelowTheLibrarysRootKey) {
  const QString section = QStringLiteral("HTMLForm");
  // A placement left from an earlier run would override the default size checked next.
  TRegIniFile(TForm_HTML::PlacementKey()).EraseSection(section);
  {
    auto* fresh = new TForm_HTML;
    EXPECT_EQ(fresh->size(), QSize(680, 442));
    fresh->setGeometry(30, 40, 500, 300);
    fresh->show();
    fresh->close();  // deletes itself
  }
  EXPECT_EQ(TForm_HTML::PlacementKey(), GetApliParams()->RootName());
  {
    TRegIniFile reg(GetApliParams()->RootName());
    // The default of 0 differs from the expected size, so a value that was never stored fails the
    // check.
    EXPECT_EQ(reg.ReadInteger(section, QStringLiteral("Width"), 0), 500);
    EXPECT_EQ(reg.ReadInteger(section, QStringLiteral("Height"), 0), 300);
  }
  {
    auto* again = new TForm_HTML;
    EXPECT_EQ(again->geometry(), QRect(30, 40, 500, 300));
    delete again;
  }
  // A damaged placement keeps the window's own size.
  TRegIniFile(TForm_HTML::PlacementKey()).WriteInteger(section, QStringLiteral("Width"), -5);
  {
    // Lives on the stack, so it must not be closed: closing makes the window delete itself. The
    // stored height is still 300, so getting 442 back shows that one bad value discards the whole
    // placement.
    TForm_HTML damaged;
    EXPECT_EQ(damaged.size(), QSize(680, 442));
  }
  TRegIniFile(TForm_HTML::PlacementKey()).EraseSection(section);
}

}  // namespace UFrame_HTML_test
