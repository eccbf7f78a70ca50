/*
 * Drives the PFR window through a fake browser and checks the text decoder behind it. A test gives
 * the fake an address and escaped HTML, the load callback makes the form read both back, and the
 * test then looks at the panels, the XML taken and the questions asked. Browser factory, start
 * error, date and shown-hook are global state, so they are set before the form that uses them is
 * built or opened, and the fixture resets them. The decoder is compared with fixed cases and with
 * a slow step-by-step model on generated texts.
 */
#include "summary/uPFRForm.h"

#include "shell/messagebox/uMessageBoxForm.h"
#include "testing/FuzzMutator.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cstdint>
#include <iterator>

namespace uPFRForm_test {

// The browser of a test: a page is "loaded" by giving its address and text.
class TFakePFRBrowser : public IPFRBrowser {
 public:
  // The view is a child of the given parent, so Qt deletes it with that parent and the fake never
  // does.
  explicit TFakePFRBrowser(QWidget* parent) : FView(new QWidget(parent)) {}
  QWidget* Widget() override { return FView; }
  // The outcome is decided by StartError alone: empty means started, anything else is handed back
  // as the reason for the failure.
  bool Start(QString& error) override {
    error = StartError;
    return StartError.isEmpty();
  }
  // Only records the address. No load follows by itself, so the form keeps waiting until the test
  // calls Load.
  void Navigate(const QUrl& url) override { Navigated << url; }
  QUrl Url() const override { return PageUrl; }
  // Answers at once, inside the call, so a test can check the form right after Load without
  // running an event loop.
  void RootHtml(std::function<void(const QString&)> done) override { done(Html); }
  // Address and text are stored before the callback runs, because the form may ask for either of
  // them from within it. Reversing the order would show the form the previous page.
  void Load(const QString& url, const QString& html) {
    PageUrl = QUrl(url);
    Html = html;
    if (OnLoadFinished) OnLoadFinished(true);
  }

  QWidget* FView;
  QString StartError;
  QList<QUrl> Navigated;
  QUrl PageUrl;
  QString Html;
};

// The fake made last. It is a plain pointer to an object handed over to the factory's caller, so
// it may be used only while that form lives.
TFakePFRBrowser* gFakePFRBrowser = nullptr;
// Copied into each new fake by the factory, so it must be set before the form is constructed.
QString gFakePFRStartError;

const QString kService = QStringLiteral("https://pfr.example.gov.pl/pfr/");

// A page of the service showing the declaration `xml` as text.
QString PFRPageWith(const QString& escapedXml) {
  return QStringLiteral("<head><title>PFR</title></head><body><div id=\"x\">") + escapedXml +
         QStringLiteral("</div></body>");
}

// The markup is escaped once, as a page shows XML as text; `name` goes in as given, so it must not
// contain characters that need escaping.
QString Declaration(const QString& name) {
  return QStringLiteral("&lt;Deklaracja xmlns=&quot;http://crd.gov.pl/wzor/2017/&quot;&gt;&lt;Imie&gt;") + name +
         QStringLiteral("&lt;/Imie&gt;&lt;/Deklaracja&gt;");
}

// Installs the fake browser and a fixed date for each test. The hooks are static and would
// otherwise carry over into the next test.
class PFRFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The start error is filled in and the global pointer set before the browser is returned, so
    // both are ready by the time the form can call Start.
    SetPFRBrowserFactory([](QWidget* parent) {
      auto browser = std::make_unique<TFakePFRBrowser>(parent);
      browser->StartError = gFakePFRStartError;
      gFakePFRBrowser = browser.get();
      return browser;
    });
    TPFRForm::TodayOverride = [] { return QDate(2018, 3, 1); };
  }
  void TearDown() override {
    // An empty factory takes the fake away again; the last test block on browser failure uses the
    // same state on purpose.
    SetPFRBrowserFactory({});
    TPFRForm::TodayOverride = nullptr;
    TPFRForm::OnShown = nullptr;
    gFakePFRBrowser = nullptr;
    gFakePFRStartError.clear();
  }
};

// Follows the window's three stages: waiting before any load, instructions after the first load,
// and the bare page after the button. The pages hold no declaration, so the finish button and the
// margins must stay off throughout.
TEST_F(PFRFormTest, WaitsThenShowsTheInstructionsUntilDalej) {
  TPFRForm form;
  form.SetURL(kService);
  form.show();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Odczyt wstępnie wypełnionego zeznania podatkowego"));
  EXPECT_EQ(form.size(), QSize(1040, 750));
  EXPECT_EQ(form.minimumSize(), QSize(600, 430));
  ASSERT_NE(gFakePFRBrowser, nullptr);
  EXPECT_EQ(gFakePFRBrowser->Navigated, QList<QUrl>{QUrl(kService)});
  EXPECT_TRUE(form.WaitPanel()->isVisible());
  EXPECT_FALSE(form.InfoPanel()->isVisible());
  EXPECT_FALSE(form.ZakonczButton()->isVisible());
  // The year whose income the service asks for: two before this one.
  auto* year = form.InfoPanel()->findChild<QLabel*>(QStringLiteral("YearLine"));
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(year->text(), QStringLiteral("oraz kwotę  przychodu z 2016 roku;"));

  gFakePFRBrowser->Load(kService, QStringLiteral("<body>Logowanie</body>"));
  EXPECT_TRUE(form.Complete());
  EXPECT_FALSE(form.WaitPanel()->isVisible());
  EXPECT_TRUE(form.InfoPanel()->isVisible());
  gFakePFRBrowser->Load(kService + QStringLiteral("krok2"), QStringLiteral("<body>Krok 2</body>"));
  EXPECT_TRUE(form.InfoPanel()->isVisible()) << "only the first load shows the instructions";
  QTest::mouseClick(form.DalejButton(), Qt::LeftButton);
  EXPECT_FALSE(form.InfoPanel()->isVisible());
  EXPECT_FALSE(form.ZakonczButton()->isVisible());
  EXPECT_FALSE(form.MarginsOn());
}

TEST_F(PFRFormTest, TakesTheDeclarationOnlyFromTheServicesPages) {
  TMessageBoxScript script;
  // The answers are used up in order, one for each question: Jan's page, the page with reversed
  // markers, then Anna's page, where "Tak" ends the window.
  script.Answer(QStringLiteral("Nie")).Answer(QStringLiteral("Nie")).Answer(QStringLiteral("Tak"));
  TPFRForm form;
  form.SetURL(kService);
  form.show();
  ASSERT_NE(gFakePFRBrowser, nullptr);
  // No markers, one marker, another host, another scheme, another port:
  // nothing taken, nothing asked.
  gFakePFRBrowser->Load(kService, PFRPageWith(QStringLiteral("Dane podatnika")));
  gFakePFRBrowser->Load(kService, PFRPageWith(QStringLiteral("&lt;Deklaracja xmlns=&quot;x&quot;&gt;")));
  // These three pages carry a complete declaration, so only the address can be the reason for
  // refusing them. The last one differs just by port 8443, where the service's address implies the
  // https default of 443.
  gFakePFRBrowser->Load(QStringLiteral("https://obca.example.org/pfr/"), PFRPageWith(Declaration(QStringLiteral("Obcy"))));
  gFakePFRBrowser->Load(QStringLiteral("http://pfr.example.gov.pl/pfr/"), PFRPageWith(Declaration(QStringLiteral("Obcy"))));
  gFakePFRBrowser->Load(QStringLiteral("https://pfr.example.gov.pl:8443/"), PFRPageWith(Declaration(QStringLiteral("Obcy"))));
  EXPECT_TRUE(script.Requests().isEmpty());
  EXPECT_TRUE(form.HTMLXML().isEmpty());
  EXPECT_FALSE(form.ZakonczButton()->isVisible());

  // Both markers: the XML decoded, the question asked; "Nie" stays.
  gFakePFRBrowser->Load(kService + QStringLiteral("wynik"), PFRPageWith(Declaration(QStringLiteral("Jan"))) +
                                                                 QStringLiteral("&lt;/Deklaracja&gt;"));
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Title, QStringLiteral("PFR"));
  EXPECT_EQ(script.Requests()[0].Text,
            QStringLiteral("W tym momencie mamy już potrzebne dane!\n\nCzy zakończyć działanie strony PFR?"));
  EXPECT_EQ(script.Requests()[0].Buttons, (QStringList{QStringLiteral("Tak"), QStringLiteral("Nie")}));
  EXPECT_EQ(form.HTMLXML(),
            QStringLiteral("<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2017/\"><Imie>Jan</Imie></Deklaracja>"))
      << "from the first opening to the end of the first closing marker";
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.ZakonczButton()->isVisible());
  EXPECT_TRUE(form.MarginsOn());
  EXPECT_EQ(gFakePFRBrowser->Widget()->height(), form.height() - 50);

  // A closing marker before the opening one: an empty XML, still asked.
  gFakePFRBrowser->Load(kService, PFRPageWith(QStringLiteral("&lt;/Deklaracja&gt; i &lt;Deklaracja a")));
  // Both markers are present, so the question comes, but no text runs from the opening to a later
  // closing one. The empty result also replaces Jan's XML from the page before.
  EXPECT_EQ(script.Requests().size(), 2);
  EXPECT_TRUE(form.HTMLXML().isEmpty());

  // A later page replaces the XML; "Tak" closes with OK.
  gFakePFRBrowser->Load(kService, PFRPageWith(Declaration(QStringLiteral("Anna"))));
  EXPECT_EQ(script.Requests().size(), 3);
  EXPECT_TRUE(form.HTMLXML().contains(QStringLiteral("<Imie>Anna</Imie>")));
  EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

TEST_F(PFRFormTest, AnOversizedDeclarationIsNotTaken) {
  TMessageBoxScript script;
  TPFRForm form;
  form.SetURL(kService);
  ASSERT_NE(gFakePFRBrowser, nullptr);
  // The filler alone is as long as the limit, so with the tags around it the declaration exceeds
  // it even after decoding: "<Deklaracja a>" and "</Deklaracja>" add 27 characters.
  const QString huge = QStringLiteral("&lt;Deklaracja a&gt;") + QString(TPFRForm::kMaxDeclarationLength, QLatin1Char('x')) +
                       QStringLiteral("&lt;/Deklaracja&gt;");
  gFakePFRBrowser->Load(kService, huge);
  EXPECT_TRUE(script.Requests().isEmpty());
  EXPECT_TRUE(form.HTMLXML().isEmpty());
}

TEST_F(PFRFormTest, OpenFormAndReadXMLReturnsWhatTheWindowClosedWith) {
  // Starts with old text so that the checks show the call writes the result itself.
  QString xml = QStringLiteral("stare");
  {
    // "Nie", then "Zakończ": the XML found last.
    TMessageBoxScript script;
    script.Answer(QStringLiteral("Nie"));
    // The hook acts as the user while the window is open, since the call returns its result only
    // after the window has closed.
    TPFRForm::OnShown = [](TPFRForm* f) {
      gFakePFRBrowser->Load(kService, PFRPageWith(Declaration(QStringLiteral("Jan"))));
      EXPECT_TRUE(f->isVisible());
      QTest::mouseClick(f->ZakonczButton(), Qt::LeftButton);
    };
    EXPECT_TRUE(TPFRForm::OpenFormAndReadXML(0, kService, xml));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Imie>Jan</Imie>")));
  }
  {
    // Closed another way: false and no XML, though one was found.
    TMessageBoxScript script;
    script.Answer(QStringLiteral("Nie"));
    TPFRForm::OnShown = [](TPFRForm* f) {
      gFakePFRBrowser->Load(kService, PFRPageWith(Declaration(QStringLiteral("Jan"))));
      f->reject();
    };
    // `xml` still holds Jan's declaration from the block above, so finding it empty proves that a
    // cancelled window clears the caller's text.
    EXPECT_FALSE(TPFRForm::OpenFormAndReadXML(0, kService, xml));
    EXPECT_TRUE(xml.isEmpty());
  }
  {
    // Over an owner window.
    QWidget owner;
    owner.setGeometry(100, 100, 1200, 900);
    owner.show();
    TMessageBoxScript script;
    script.Answer(QStringLiteral("Tak"));
    TPFRForm::OnShown = [&owner](TPFRForm* f) {
      EXPECT_EQ(f->parentWidget(), &owner);
      // Having a parent would normally embed a widget in it; the form must remain a window of its
      // own.
      EXPECT_TRUE(f->isWindow());
      gFakePFRBrowser->Load(kService, PFRPageWith(Declaration(QStringLiteral("Ewa"))));
    };
    EXPECT_TRUE(TPFRForm::OpenFormAndReadXML(quintptr(owner.winId()), kService, xml));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Imie>Ewa</Imie>")));
  }
}

TEST_F(PFRFormTest, ABrowserThatCannotStartIsToldAndGivesNothing) {
  gFakePFRStartError = QStringLiteral("Brak składnika przeglądarki.");
  {
    TMessageBoxScript script;
    TPFRForm::OnShown = [](TPFRForm* f) {
      EXPECT_TRUE(f->BrowserFailed());
      EXPECT_TRUE(f->WaitPanel()->isVisible());
      EXPECT_TRUE(f->WaitLabel()->text().contains(QStringLiteral("Nie można uruchomić przeglądarki")));
      EXPECT_TRUE(f->WaitLabel()->text().contains(QStringLiteral("Brak składnika przeglądarki.")));
      EXPECT_TRUE(gFakePFRBrowser->Navigated.isEmpty());
      // A load that still comes changes nothing.
      gFakePFRBrowser->Load(kService, PFRPageWith(Declaration(QStringLiteral("Jan"))));
      EXPECT_FALSE(f->ZakonczButton()->isVisible());
      f->close();
    };
    QString xml;
    EXPECT_FALSE(TPFRForm::OpenFormAndReadXML(0, kService, xml));
    EXPECT_TRUE(xml.isEmpty());
    // The failure is told in the wait panel's label, not in a message box.
    EXPECT_TRUE(script.Requests().isEmpty());
  }
  // No browser at all.
  SetPFRBrowserFactory({});
  TPFRForm form;
  EXPECT_TRUE(form.BrowserFailed());
  EXPECT_TRUE(form.WaitLabel()->text().startsWith(QStringLiteral("Nie można uruchomić przeglądarki")));
}

// The page text is outside input: a bounded run of mutated pages around
// the markers and escapes never crashes, the decoded text is never longer
// than what it decodes, and a declaration is only taken with both markers.
TEST_F(PFRFormTest, MutatedPagesAreReadSafely) {
  TMessageBoxScript script;  // every question closed
  TPFRForm form;
  form.SetURL(kService);
  ASSERT_NE(gFakePFRBrowser, nullptr);
  koltar::testing::SeededMutator mutator(
      2017,
      {"&lt;Deklaracja ", "&lt;/Deklaracja&gt;", "&amp;", "&nbsp;", "&quot;", "&lt;", "&gt;", "&#x", ";", "&#x4", "41;",
       "&#xFF;", "&#x00;", "&#xD8;"},
      koltar::testing::Utf8(std::vector<QString>{PFRPageWith(Declaration(QStringLiteral("Jan"))),
                                                 PFRPageWith(QStringLiteral("&lt;/Deklaracja&gt;&lt;Deklaracja x")),
                                                 QStringLiteral("&amp;#x41;&#x4;&#x&nbsp;")}));
  for (int run = 0; run < 3000; ++run) {
    const QString page = mutator.NextText();
    // Each escape decodes to a single character and is longer than that, for instance "&#x41;"
    // shrinks from six to one, so the text can never grow.
    ASSERT_LE(UnescapeHTMLEntities(page).size(), page.size()) << "run " << run;
    // Taken before the load, so each run is judged by its own question and not by the total so
    // far.
    const int asked = int(script.Requests().size());
    gFakePFRBrowser->Load(kService, page);
    // Looks for the markers in the still escaped page, the opening one with its trailing space.
    // Their order does not matter, as reversed markers still raise the question, while a doubly
    // escaped "&amp;lt;Deklaracja " does not count.
    const bool both = page.contains(QLatin1String("&lt;Deklaracja ")) && page.contains(QLatin1String("&lt;/Deklaracja&gt;"));
    ASSERT_EQ(int(script.Requests().size()), asked + (both ? 1 : 0)) << "run " << run;
    if (both) {
      ASSERT_LE(form.HTMLXML().size(), page.size()) << "run " << run;
    }
  }
}

struct TUnescapeCase {
  const char* Text;
  const char* Decoded;
};
class PFRUnescape : public ::testing::TestWithParam<TUnescapeCase> {};

TEST_P(PFRUnescape, DecodesInItsOrder) {
  EXPECT_EQ(UnescapeHTMLEntities(QString::fromUtf8(GetParam().Text)), QString::fromUtf8(GetParam().Decoded))
      << GetParam().Text;
}

// Most cases pin the order of decoding. "&amp;lt;" first becomes "&lt;" and then "<", but
// "&amp;amp;" stops at "&amp;" because the text produced by a replacement is not searched again
// for the same escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, PFRUnescape,
    ::testing::Values(TUnescapeCase{"a&nbsp;b", "a b"}, TUnescapeCase{"&quot;x&quot;", "\"x\""},
                      TUnescapeCase{"&lt;a&gt;", "<a>"}, TUnescapeCase{"&amp;lt;", "<"},       // doubly escaped
                      TUnescapeCase{"&amp;amp;", "&amp;"},                                      // one pass
                      TUnescapeCase{"&#x41;", "A"}, TUnescapeCase{"&#x4a;&#x4A;", "JJ"},
                      TUnescapeCase{"&#x4;", "&#x4;"},                                          // one digit
                      TUnescapeCase{"&#x41", "&#x41"}, TUnescapeCase{"&#xZZ;", "&#xZZ;"},
                      TUnescapeCase{"&#x+1;", "&#x+1;"}, TUnescapeCase{"&amp;#x42;", "B"},
                      TUnescapeCase{"&#x26;lt;", "<"},                                          // & then lt
                      TUnescapeCase{"&#xF3;", "ó"}, TUnescapeCase{"&AMP;", "&AMP;"}));          // case-sensitive

// The decoding's steps as they are given, each over the whole text in turn
// (quadratic, for short texts only): the one-pass decoder must give the same
// text for every input.
QString UnescapeByTheSteps(QString s) {
  s.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
  // Runs before the quote and angle bracket steps, so "&amp;quot;" ends as a quote. The space step
  // is already over, so "&amp;nbsp;" has to wait for the second round below.
  s.replace(QLatin1String("&amp;"), QLatin1String("&"));
  s.replace(QLatin1String("&quot;"), QLatin1String("\""));
  s.replace(QLatin1String("&lt;"), QLatin1String("<"));
  s.replace(QLatin1String("&gt;"), QLatin1String(">"));
  // Accepts ASCII hex digits only, so a sign as in "&#x+1;" leaves the reference as plain text.
  const auto hex = [](QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
  };
  // The search resumes one past the replaced place, so a decoded "&" cannot begin a new reference:
  // "&#x26;#x41;" becomes "&#x41;" and stays so.
  for (qsizetype i = s.indexOf(QLatin1String("&#x")); i >= 0; i = s.indexOf(QLatin1String("&#x"), i + 1)) {
    // A reference is exactly six characters, with digits at i+3 and i+4 and the semicolon at i+5.
    // The length test comes first and keeps the index inside the text: "&#x41" has five characters
    // and is left alone.
    if (i + 5 < s.size() && s.at(i + 5) == u';' && hex(s.at(i + 3)) && hex(s.at(i + 4)))
      s.replace(i, 6, QChar(char16_t(s.mid(i + 3, 2).toUInt(nullptr, 16))));
  }
  // Catches escapes completed by the hex step, such as "&#x26;lt;". Ampersand and quote are not
  // repeated, so "&#x26;amp;" ends as "&amp;".
  s.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
  s.replace(QLatin1String("&lt;"), QLatin1String("<"));
  s.replace(QLatin1String("&gt;"), QLatin1String(">"));
  return s;
}

TEST(PFRUnescapeSteps, TheOnePassDecoderGivesWhatTheStepsGive) {
  // Texts put together from pieces of escapes, so that escapes meet,
  // overlap and are completed by what an earlier step decodes.
  const char* pieces[] = {"&",      "amp;",   "&amp;", "#x",     "&#x",    "4",      "1",       "A",
                          "f",      "g",      ";",     "nbsp;",  "&nbsp;", "lt;",    "&lt;",    "gt;",
                          "&gt;",   "quot;",  "x",     " ",      "&#x26;", "&#x3B;", "&#x6C;",  "&#x41;",
                          "&#x23;", "&#x78;", "&#x3b", "ó",      "&#xó1;", "&amp;#x", "&#x4;", "&AMP;"};
  const int count = int(std::size(pieces));
  // A fixed seed gives the same texts on every run, so a failure can be repeated.
  std::uint32_t seed = 2017;
  const auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    // Drops the low eight bits, which repeat with short periods in a generator of this kind; the
    // lowest one merely alternates.
    return int((seed >> 8) % std::uint32_t(n));
  };
  for (int run = 0; run < 20000; ++run) {
    QString text;
    // Joins 1 to 24 pieces, since next(24) gives 0 to 23.
    for (int k = 1 + next(24); k > 0; --k) text += QString::fromUtf8(pieces[next(count)]);
    ASSERT_EQ(UnescapeHTMLEntities(text), UnescapeByTheSteps(text)) << qPrintable(text);
  }
  // Chosen so that one step finishes what another began: "&#x26;&#x6C;t;" turns into "&lt;" and
  // then "<", while "&&#x23;x41;" yields "&#x41;", which is not decoded further.
  for (const char* text : {"&amp;#x41;", "&#x41;&#x42;", "&#x26;#x41;", "&#x26;amp;", "&#x26;&#x6C;t;",
                           "&lt&#x3B;", "&&#x23;x41;", "&amp;amp;lt;", "&amp;nbsp;", "&#x26;nbsp;", "&#x41"})
    EXPECT_EQ(UnescapeHTMLEntities(QString::fromUtf8(text)), UnescapeByTheSteps(QString::fromUtf8(text))) << text;
}

// A page of 100,000 references (each a step of its own) decodes whole; the
// time it takes grows with the text (bench_outside_input_growth).
TEST(PFRUnescapeSteps, ADeclarationOfAHundredThousandReferencesDecodes) {
  // The tail "&amp;#x42;" needs two steps to become "B", which shows that chained decoding still
  // works after the long run.
  const QString text = QStringLiteral("&lt;Imie&gt;") + QStringLiteral("&#x41;").repeated(100000) +
                       QStringLiteral("&amp;#x42;&lt;/Imie&gt;");
  EXPECT_EQ(UnescapeHTMLEntities(text),
            QStringLiteral("<Imie>") + QString(100000, u'A') + QStringLiteral("B</Imie>"));
}

}  // namespace uPFRForm_test
