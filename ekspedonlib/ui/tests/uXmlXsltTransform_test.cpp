// The previews: recognition and file names, the namespace page on a local
// HTTPS stand-in (an http:// namespace is fetched over https first), the
// stylesheet check, the threaded transform with its end handler, Cancel,
// and documents or stylesheets that try to read local files.

#include "ekspedonlib/ui/model/uXmlXsltTransform.h"
#include "testing/LocalServers.h"
#include "testing/TempFolder.h"
#include "testing/TestPki.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

namespace uXmlXsltTransform_test {

using namespace ekspedon;
using koltar::testing::HttpAnswer;
using koltar::testing::TLocalHttpServer;
using koltar::testing::TLocalRequest;

TEST(ZamienTekst, ReplacesWithoutOverlapAndRestartsAfterABrokenMatch) {
  // The third "a" breaks the match begun at the first one, and the search goes on from there
  // without stepping back. The "aab" starting at the second character is therefore not found and
  // the text stays as it is.
  EXPECT_EQ(ZamienTekst(QStringLiteral("aaab"), QStringLiteral("aab"), QStringLiteral("X")), QStringLiteral("aaab"));
  EXPECT_EQ(ZamienTekst(QStringLiteral("abab"), QStringLiteral("ab"), QStringLiteral("X")), QStringLiteral("XX"));
  EXPECT_EQ(ZamienTekst(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("X")), QStringLiteral("Xa"));
  // The inserted text contains the pattern itself. It is not searched again, otherwise the
  // replacement would never end.
  EXPECT_EQ(ZamienTekst(QStringLiteral("<a></a>"), QStringLiteral("</a>"), QStringLiteral("<s/></a>")),
            QStringLiteral("<a><s/></a>"));
  // An empty pattern changes nothing.
  EXPECT_EQ(ZamienTekst(QStringLiteral("abc"), QString(), QStringLiteral("X")), QStringLiteral("abc"));
}

TEST(PreviewNames, ResourceStylesheetsAreReadAndWrittenAgainAsUtf8) {
  // The byte \xb3 is "ł" in windows-1250. The literal is split after it because "a" and "d" are
  // hexadecimal digits and would otherwise be read as part of the escape.
  const QByteArray cp1250 = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n"
                            "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                            "<xsl:template match=\"/\"><p>Zak\xb3" "ad</p></xsl:template></xsl:stylesheet>";
  const QByteArray text = ResourceStylesheetText(cp1250);
  // The declaration has to change together with the bytes, or a parser would read the UTF-8 text
  // as windows-1250.
  EXPECT_TRUE(text.contains("encoding=\"UTF-8\"")) << text.toStdString();
  EXPECT_TRUE(QString::fromUtf8(text).contains(QStringLiteral("Zakład")));
  EXPECT_TRUE(IsStylesheetText(text));
  // Both an empty input and XML that cannot be parsed give an empty result.
  EXPECT_TRUE(ResourceStylesheetText(QByteArray()).isEmpty());
  EXPECT_TRUE(ResourceStylesheetText("<xsl:stylesheet>").isEmpty());
}

TEST(PreviewNames, FileAndResourceNames) {
  // Blanks are dropped from the code, and the version follows after "_v". Xsd1 is built from the
  // third argument, the form code without its variant, and gives a second name for the schema.
  const TPreviewFileNames n = PreviewFileNames(QStringLiteral("PIT-37 (24)"), QStringLiteral("1-0E"), QStringLiteral("PIT-37"));
  EXPECT_EQ(n.Xsl, QStringLiteral("PIT-37(24)_v1-0E.xsl"));
  EXPECT_EQ(n.Xsd, QStringLiteral("PIT-37(24)_v1-0E.xsd"));
  EXPECT_EQ(n.Xsd1, QStringLiteral("PIT-37_v1-0E.xsd"));
  // A slash cannot stand in a file name and becomes a hyphen. A missing version is written as 0-0.
  EXPECT_EQ(PreviewFileNames(QStringLiteral("UPO/A"), QString(), QString()).Xsl, QStringLiteral("UPO-A_v0-0.xsl"));
  // A version that already begins with "v" gets no second one, and without a form code Xsd1 falls
  // back to the first argument.
  EXPECT_EQ(PreviewFileNames(QStringLiteral("X"), QStringLiteral("v2"), QString()).Xsd1, QStringLiteral("X_v2.xsd"));
  // Without any code the name is made from the time, 2018-03-01 and 09:05:07. The time is passed
  // in here so that the expected name is fixed.
  EXPECT_EQ(PreviewFileNames(QString(), QString(), QString(), QDateTime(QDate(2018, 3, 1), QTime(9, 5, 7))).Xsl,
            QStringLiteral("2018-03-01090507_tmp_v0-0.xsl"));
  // Hyphens and the point become underscores, while parentheses stay.
  EXPECT_EQ(PreviewResourceName(QStringLiteral("PIT-37(24)_v1-0E.xsl")), QStringLiteral("PIT_37(24)_v1_0E_xsl"));
  EXPECT_TRUE(IsStylesheetText("<?xml version=\"1.0\" encoding=\"UTF-8\"?><xsl:stylesheet/>"));
  // The root element alone is not enough: without the XML declaration the text is refused. The
  // test of the bad stylesheet below relies on this.
  EXPECT_FALSE(IsStylesheetText("<xsl:stylesheet/>"));
}

namespace {
// In value, reason and third a null pointer means that the part is absent, while an empty string
// is a part that is present and empty.
struct ValidationLineCase {
  const char* name;
  const char* file;
  int line, column;
  const char* value;
  const char* reason;
  const char* third;
  const char* message;
  const char* expected;
};
std::optional<QString> Opt(const char* t) {
  // Null must not become an empty string: an absent part is left out of the line, but an empty one
  // is printed as a pair of quotes.
  if (t == nullptr) return std::nullopt;
  return QString::fromUtf8(t);
}
class ValidationLines : public ::testing::TestWithParam<std::vector<ValidationLineCase>> {};
}  // namespace

// Each sequence runs against one remembered position.
TEST_P(ValidationLines, PartsInOrder) {
  TValidationPosition last;
  // The order of the cases matters, because the file and the position are written only where they
  // differ from the case before.
  for (const ValidationLineCase& c : GetParam()) {
    EXPECT_EQ(ValidationMessageLine(last, QString::fromUtf8(c.file), c.line, c.column, Opt(c.value), Opt(c.reason),
                                    Opt(c.third), QString::fromUtf8(c.message)),
              QString::fromUtf8(c.expected))
        << c.name;
  }
}
// The second case repeats a.xml 7:3 and gives the message alone. The fourth moves to 8:1 in the
// same file, so only the position is written. The last keeps 8:1 but changes the file, and both
// are written again. A value that opens the line loses its three leading spaces, while a reason
// that opens it keeps them. Values, the third text and messages are escaped for HTML.
INSTANTIATE_TEST_SUITE_P(
    Previews, ValidationLines,
    ::testing::Values(
        std::vector<ValidationLineCase>{
            {"first: file and position", "a.xml", 7, 3, nullptr, nullptr, nullptr, "Zły element",
             "Plik: a.xml<br><font color=\"red\">linia: 7   kolumna: 3</font> <br>Zły element<br>"},
            {"same place: message alone", "a.xml", 7, 3, nullptr, nullptr, nullptr, "Drugi",
             "Drugi<br>"},
            {"same place with a value: no leading spaces", "a.xml", 7, 3, "abc", nullptr, nullptr, "M",
             "Wartość: <font color=\"red\">abc</font><br>M<br>"},
            {"position only changes", "a.xml", 8, 1, "", "", nullptr, "M",
             "<font color=\"red\">linia: 8   kolumna: 1</font>   Wartość: <font color=\"red\">\"\"</font>"
             "   Powód błędu: \"\"<br>M<br>"},
            {"reason and third text", "a.xml", 8, 1, nullptr, "za długi", "<t>", "M&",
             "   Powód błędu: za długi<br>  &lt;t&gt;<br>M&amp;<br>"},
            {"another file", "b.xml", 8, 1, "<x>", nullptr, nullptr, "M",
             "Plik: b.xml<br><font color=\"red\">linia: 8   kolumna: 1</font>   Wartość: <font color=\"red\">"
             "&lt;x&gt;</font><br>M<br>"}}));

namespace {
// Events are processed during the wait, since a plain sleep would block whatever is delivered
// through this thread's event loop. The condition is asked once more at the end, so a result that
// arrives just at the limit still counts.
bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

// NS and READ are placeholders that each user of the sheet must replace. NS has to become the
// namespace of the document, because "//d:P_1" finds nothing under any other.
const QByteArray kSheet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
    "xmlns:d=\"NS\"><xsl:output method=\"html\"/>"
    "<xsl:template match=\"/\"><html><body><p>Kwota: <xsl:value-of select=\"//d:P_1\"/></p>"
    "READ</body></html></xsl:template></xsl:stylesheet>\n";
// The stylesheet of "/wzor/2017/" also tries to read a local file.
const QByteArray kRead = "<p>Plik: <xsl:value-of select=\"document('SECRET')\"/></p>";

// The folder, the certificates and the server are created once for the suite and shared, while
// every test gets its own buffer folder and its own preview. Tests may therefore put files into
// the buffer freely, but must count server requests from a baseline.
class Previews : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The order matters: the certificates are written into this folder, and the server needs both
    // the issued certificate and the path of the secret file.
    Temp = new koltar::testing::TempFolder(QStringLiteral("xslt"));
    Pki = new koltar::testing::TTestPki(Temp->Path());
    koltar::testing::TTestPki::TLeafOptions leaf;
    leaf.Name = QStringLiteral("mf");
    const auto issued = Pki->IssueLeaf(leaf);
    // The file lies in the suite's folder, outside every buffer folder. The tests search for its
    // text to see whether anything was read from it.
    Secret = Temp->Write(QStringLiteral("tajne.xml"), "<s>TAJNE-DANE</s>");
    // The handler calls BaseHttp(), which reads Server, so no request may arrive before this
    // assignment is complete.
    Server = new TLocalHttpServer(
        [](const TLocalRequest& r) {
          // The doubled slash in the link is deliberate: a test below expects the address of the
          // stylesheet with a single one. The page lists no schema.
          if (r.Target == "/wzor/2017/")
            return HttpAnswer(200, "OK", "<html><body>\n<a href=\"" + BaseHttp().toUtf8() +
                                             "/wzor//2017/styl.xsl\">Arkusz</a>\n</body></html>");
          if (r.Target == "/typy/Typy.xsd")
            return HttpAnswer(200, "OK",
                              "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:typy\">"
                              "<xs:simpleType name=\"Kwota\"><xs:restriction base=\"xs:decimal\"/></xs:simpleType>"
                              "</xs:schema>");
          if (r.Target == "/tylko/")
            return HttpAnswer(200, "OK", "<a href=\"" + BaseHttp().toUtf8() + "/tylko/styl.xsl\">x</a>\n");
          // Both stylesheet addresses end here. Only the one under "/tylko" comes without the
          // attempt to read a file.
          if (r.Target.endsWith("styl.xsl")) {
            QByteArray sheet = kSheet;
            sheet.replace("NS", Namespace(r.Target.startsWith("/tylko") ? "/tylko/" : "/wzor/2017/").toUtf8());
            sheet.replace("READ", r.Target.startsWith("/tylko") ? QByteArray() : kRead);
            // SECRET enters the sheet only with the READ replacement, so it has to be filled in
            // after it.
            sheet.replace("SECRET", QUrl::fromLocalFile(Secret).toEncoded());
            return HttpAnswer(200, "OK", sheet);
          }
          // Everything else is refused, including any schema name the preview might try on its
          // own.
          return HttpAnswer(404, "Not Found", "");
        },
        {issued.CertFile, issued.KeyFile});
  }
  static void TearDownTestSuite() {
    // The server goes first and the folder last, the reverse of their creation, because the others
    // were built on files in that folder.
    delete Server;
    delete Pki;
    delete Temp;
  }
  // The namespace as documents carry it: plain http, upgraded by the client.
  static QString BaseHttp() { return QStringLiteral("http://127.0.0.1:%1").arg(Server->Port()); }
  static QString Namespace(const char* path) { return BaseHttp() + QLatin1String(path); }
  // The whole document is a single line. The extra text goes between the XML declaration and the
  // root element, the place where a DOCTYPE has to stand.
  static QByteArray Document(const char* path = "/wzor/2017/", const QByteArray& extra = QByteArray()) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + extra + "<Deklaracja xmlns=\"" + Namespace(path).toUtf8() +
           "\"><Naglowek><KodFormularza kodSystemowy=\"PIT-37 (24)\" wersjaSchemy=\"1-0E\">PIT-37</KodFormularza>"
           "</Naglowek><Pozycje><P_1>123</P_1><Puste/></Pozycje></Deklaracja>";
  }

  void SetUp() override {
    Buffer = std::make_unique<koltar::testing::TempFolder>(QStringLiteral("bufor"));
    Preview = std::make_unique<TXMLToHTML>();
    Preview->SetBufferDir(Buffer->Path());
    Preview->InternetSettingsText.clear();
    // The server's certificate is issued by the test authority, so without this entry the client
    // would refuse the connection.
    Preview->ClientOptions.Certificates.AdditionalTrust = {Pki->CaFile()};
    // The handler only records what it receives. Ends tells a test whether it ran at all and
    // whether it ran more than once.
    Preview->OnEndTransform = [this](QObject*, const QByteArray& html, const QString& msg, int count) {
      ++Ends;
      Html = html;
      Msg = msg;
      Count = count;
    };
    // The request list grows over the whole suite, so the count at the start is kept and
    // NewRequests() reports only what this test caused.
    Before = Server->Requests().size();
  }
  int NewRequests() const { return int(Server->Requests().size()) - Before; }

  static koltar::testing::TempFolder* Temp;
  static koltar::testing::TTestPki* Pki;
  static TLocalHttpServer* Server;
  static QString Secret;
  std::unique_ptr<koltar::testing::TempFolder> Buffer;
  // Declared after Buffer, so it is destroyed first, while its folder still exists.
  std::unique_ptr<TXMLToHTML> Preview;
  int Before = 0;
  int Ends = 0;
  QByteArray Html;
  QString Msg;
  int Count = 0;
};
koltar::testing::TempFolder* Previews::Temp = nullptr;
koltar::testing::TTestPki* Previews::Pki = nullptr;
TLocalHttpServer* Previews::Server = nullptr;
QString Previews::Secret;
}  // namespace

TEST_F(Previews, RecognitionOfReceiptsVariantsAndMissingParts) {
  Preview->IsOnline = [] { return false; };
  // The receipt has no kodSystemowy attribute, so the code is put together from the form code and
  // the variant, "UPO (4)". No version is given either, hence the "v0-0" in the file name.
  Preview->SetXML("<POTWIERDZENIE><KodFormularza>UPO</KodFormularza><WariantFormularza>4</WariantFormularza>"
                  "</POTWIERDZENIE>");
  EXPECT_EQ(Preview->KodSystemowy(), QStringLiteral("UPO (4)"));
  EXPECT_EQ(Preview->XslFileName(), QStringLiteral("UPO(4)_v0-0.xsl"));
  // The form is recognised, but without a namespace there is no address at which to look for its
  // files.
  Preview->SetXML("<Deklaracja><KodFormularza>X</KodFormularza></Deklaracja>");
  EXPECT_TRUE(Preview->ErrTx().contains(QStringLiteral("nie odnaleziono lokalizacji URL schematów xls, xsd.")));
  // The element is looked for in a document with a prefix too, and its absence is reported as an
  // error in the input data.
  Preview->SetXML("<a:R xmlns:a=\"urn:x\"><a:Inne/></a:R>");
  EXPECT_TRUE(Preview->ErrTx().contains(QStringLiteral("nie odnaleziono artybutu \"KodFormularza\"")));
  EXPECT_TRUE(Preview->ErrTx().startsWith(QStringLiteral("<font color=\"red\">Błąd przetwarzania danych wejściowych!")));
  Preview->SetXML("nie xml");
  EXPECT_FALSE(Preview->InDataOk());
  EXPECT_TRUE(Preview->ErrTx().contains(QStringLiteral("Błąd przetwarzania danych wejściowych!")));
  // Without SetXML the end handler answers at once.
  TXMLToHTML fresh;
  int ends = 0;
  fresh.OnEndTransform = [&](QObject*, const QByteArray&, const QString& msg, int) {
    ++ends;
    EXPECT_EQ(msg, QStringLiteral("Brak danych xml do wykonania transformacji xslt.<br>"));
  };
  fresh.RunTransform();
  // The event loop has not run since RunTransform(), so the handler must have been called directly
  // from it.
  EXPECT_EQ(ends, 1);
}

TEST_F(Previews, OfflineWithoutFilesFetchesNothing) {
  Preview->IsOnline = [] { return false; };
  // The buffer is empty and there is no connection, so neither the stylesheet nor the schema can
  // be had.
  Preview->ValidateInData = true;
  Preview->SetXML(Document());
  EXPECT_EQ(Preview->KodSystemowy(), QStringLiteral("PIT-37 (24)"));
  // The namespace of the document doubles as the address of the page that lists its files, and it
  // is known even when nothing can be fetched.
  EXPECT_EQ(Preview->URLPath(), Namespace("/wzor/2017/"));
  EXPECT_FALSE(Preview->InDataOk());
  EXPECT_EQ(NewRequests(), 0);
  EXPECT_TRUE(Preview->ErrTx().contains(QStringLiteral("Brak aktywanego połączenia z internetem.<br>")));
}

TEST_F(Previews, APageListingOnlyTheStylesheetPreviewsOnlyWithoutValidation) {
  Preview->ValidateInData = true;
  Preview->SetXML(Document("/tylko/"));
  // With validation on, a schema is required as well, and this page offers only a stylesheet.
  EXPECT_FALSE(Preview->InDataOk());
  EXPECT_TRUE(Preview->ErrTx().contains(QStringLiteral("nie odnalazłem wymaganego pliku \"schemat.xsd\".")));
  Preview->ValidateInData = false;
  // The same object is used again: a new SetXML() starts over and leaves the earlier failure
  // behind.
  Preview->SetXML(Document("/tylko/"));
  ASSERT_TRUE(Preview->InDataOk()) << Preview->ErrTx().toStdString();
  Preview->RunTransform();
  ASSERT_TRUE(WaitFor([&] { return Ends == 1; })) << Preview->ErrTx().toStdString();
  EXPECT_TRUE(Html.contains("Kwota: 123"));
  // The fetched stylesheet is stored under the name that PreviewFileNames gives for the code and
  // version in the document. The tests below use the same name to supply a stylesheet without any
  // network.
  EXPECT_TRUE(QFileInfo::exists(Buffer->FilePath(QStringLiteral("PIT-37(24)_v1-0E.xsl"))));
  // Every request went over TLS to the stand-in (it speaks nothing else).
  EXPECT_EQ(Server->FailedHandshakes(), 0);
}

TEST_F(Previews, TheStylesheetMayNotReadOutsideTheBufferFolder) {
  Preview->SetXML(Document());
  ASSERT_TRUE(Preview->InDataOk()) << Preview->ErrTx().toStdString();
  // The link on the page had a doubled slash, which is reduced to one here.
  EXPECT_EQ(Preview->XslURL(), Namespace("/wzor/2017/styl.xsl"));
  Preview->RunTransform();
  ASSERT_TRUE(WaitFor([&] { return Ends == 1; }));
  // The refused read stops the transform: no preview, and nothing of the file.
  EXPECT_FALSE(Html.contains("TAJNE"));
  EXPECT_TRUE(Msg.contains(QStringLiteral("Błąd transformacji XSLT pliku:"))) << Msg.toStdString();
  // Either wording is accepted, since the text of the refusal comes from below the preview.
  EXPECT_TRUE(Msg.contains(QStringLiteral("refused")) || Msg.contains(QStringLiteral("denied")));
  // The synchronous road gives the same.
  const QByteArray html = Preview->HTML();
  EXPECT_FALSE(html.contains("TAJNE"));
  // The amount is missing as well: after a refused read not even the permitted part of the result
  // is shown.
  EXPECT_FALSE(html.contains("Kwota: 123"));
}

TEST_F(Previews, AnExternalEntityInADocumentReadsNothing) {
  Preview->IsOnline = [] { return false; };
  // The entity points at the secret file, and P_1 is made to consist of that entity alone, so a
  // parser that resolved it would put the secret into the amount.
  const QByteArray doctype = "<!DOCTYPE Deklaracja [<!ENTITY x SYSTEM \"" + QUrl::fromLocalFile(Secret).toEncoded() +
                             "\">]>";
  QByteArray doc = Document("/wzor/2017/", doctype);
  doc.replace("<P_1>123</P_1>", "<P_1>&x;</P_1>");
  // The sheet is copied because replace() works in place. READ is emptied, which leaves the entity
  // as the only way to the secret file.
  Buffer->Write(QStringLiteral("PIT-37(24)_v1-0E.xsl"),
                QByteArray(kSheet).replace("NS", Namespace("/wzor/2017/").toUtf8()).replace("READ", ""));
  Preview->SetXML(doc);
  EXPECT_FALSE(Preview->XML().contains("TAJNE"));
  // Refusing the document is an acceptable outcome too; the preview needs checking only if it was
  // accepted.
  if (Preview->InDataOk()) {
    EXPECT_FALSE(Preview->HTML().contains("TAJNE"));
  }
}

TEST_F(Previews, ABadStylesheetIsDeletedAndNoEndHandlerRuns) {
  // The name is the one expected for this document, so the file is found, but without an XML
  // declaration it fails the text check.
  const QString file = Buffer->Write(QStringLiteral("PIT-37(24)_v1-0E.xsl"), "<xsl:stylesheet/>");
  Preview->IsOnline = [] { return false; };
  Preview->SetXML(Document());
  // The content of the stylesheet has not been judged yet: the file is enough for SetXML(), and
  // its fault shows only after RunTransform().
  ASSERT_TRUE(Preview->InDataOk());
  Preview->RunTransform();
  // No end handler is expected, so the wait is for the thread itself and not for Ends.
  ASSERT_TRUE(WaitFor([&] { return Preview->RunningThreads() == 0; }));
  // One more round delivers anything the thread queued just before it ended. Without it, zero
  // calls could merely mean that a call was still waiting.
  QCoreApplication::processEvents();
  EXPECT_EQ(Ends, 0);
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_TRUE(Preview->ErrTx().contains(QStringLiteral("Nieprawidłowy format arkusza xsl.<br>")));
}

TEST_F(Previews, StylesheetCompileErrorsGoToThePreviewsMessages) {
  // Passes the text check but does not compile.
  Buffer->Write(QStringLiteral("PIT-37(24)_v1-0E.xsl"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                "<xsl:template match=\"/\"><p><xsl:value-of select=\"((\"/></p></xsl:template>"
                "</xsl:stylesheet>\n");
  Preview->IsOnline = [] { return false; };
  Preview->SetXML(Document());
  ASSERT_TRUE(Preview->InDataOk());
  Preview->RunTransform();
  // Unlike the failed text check, a compile error does reach the end handler, with the reason in
  // its message.
  ASSERT_TRUE(WaitFor([&] { return Ends == 1; })) << Preview->ErrTx().toStdString();
  EXPECT_TRUE(Msg.contains(QStringLiteral("Błąd transformacji XSLT pliku:"))) << Msg.toStdString();
  EXPECT_TRUE(Msg.contains(QStringLiteral("value-of"))) << Msg.toStdString();
  // The sheet's select expression is the unfinished "((", so finding it in the message shows that
  // the compiler's own details are passed on.
  EXPECT_TRUE(Msg.contains(QStringLiteral("(("))) << Msg.toStdString();
  // The synchronous road reports the same, on the calling thread.
  EXPECT_TRUE(QString::fromUtf8(Preview->HTML()).contains(QStringLiteral("value-of")));
}

TEST_F(Previews, CancelBeforeTheThreadEndsSuppressesTheEndHandler) {
  Buffer->Write(QStringLiteral("PIT-37(24)_v1-0E.xsl"),
                QByteArray(kSheet).replace("NS", Namespace("/wzor/2017/").toUtf8()).replace("READ", ""));
  Preview->IsOnline = [] { return false; };
  Preview->SetXML(Document());
  ASSERT_TRUE(Preview->InDataOk());
  Preview->RunTransform();
  // No events are processed between the start and Cancel(), so even a thread that has already
  // finished could not have delivered its result through the event loop.
  Preview->Cancel();
  // These rounds give a late result the chance to arrive; without them the zero below would prove
  // nothing.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(Ends, 0);
  EXPECT_EQ(Preview->ErrTx(), QStringLiteral("Anulowano generowanie podglądu dokumentu.<br>"));
  // Cancel also takes back the ready state that SetXML() had reached.
  EXPECT_FALSE(Preview->InDataOk());
}

TEST_F(Previews, TheBlankNodeStylesheetDropsEmptyElements) {
  Preview->IsOnline = [] { return false; };
  // Set before SetXML(), because the test reads the cleaned document directly afterwards, without
  // any transform. The missing stylesheet does not matter for XML().
  Preview->RemoveBlancNode = true;
  Preview->SetXML(Document());
  EXPECT_TRUE(Preview->XML().contains("<P_1>123</P_1>"));
  EXPECT_FALSE(Preview->XML().contains("Puste"));
}

TEST_F(Previews, ValidationReadsSchemaImportsOnlyFromTheBufferFolder) {
  Buffer->Write(QStringLiteral("PIT-37(24)_v1-0E.xsl"),
                QByteArray(kSheet).replace("NS", Namespace("/wzor/2017/").toUtf8()).replace("READ", ""));
  // The form's schema imports its types from the stand-in (plain http in the
  // file, fetched over https into the buffer) and tries a local file too.
  const QByteArray ns = Namespace("/wzor/2017/").toUtf8();
  Buffer->Write(QStringLiteral("PIT-37(24)_v1-0E.xsd"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:t=\"urn:typy\" targetNamespace=\"" + ns +
                    "\" xmlns=\"" + ns + "\" elementFormDefault=\"qualified\">"
                    "<xs:import namespace=\"urn:typy\" schemaLocation=\"" + BaseHttp().toUtf8() + "/typy/Typy.xsd\"/>"
                    "<xs:element name=\"Deklaracja\"><xs:complexType><xs:sequence>"
                    "<xs:element name=\"Naglowek\"><xs:complexType><xs:sequence><xs:element name=\"KodFormularza\">"
                    "<xs:complexType><xs:simpleContent><xs:extension base=\"xs:string\">"
                    "<xs:attribute name=\"kodSystemowy\"/><xs:attribute name=\"wersjaSchemy\"/></xs:extension>"
                    "</xs:simpleContent></xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element>"
                    "<xs:element name=\"Pozycje\"><xs:complexType><xs:sequence>"
                    "<xs:element name=\"P_1\" type=\"t:Kwota\"/><xs:element name=\"Puste\"/>"
                    "</xs:sequence></xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element>"
                    "</xs:schema>");
  Preview->ValidateInData = true;
  QByteArray doc = Document();
  // P_1 has the imported type Kwota, a restriction of xs:decimal, so "abc" can be reported only if
  // the import was really resolved.
  doc.replace("<P_1>123</P_1>", "<P_1>abc</P_1>");
  Preview->SetXML(doc);
  // Validation errors are reported but do not block the preview.
  EXPECT_TRUE(Preview->InDataOk());
  // The imported schema was fetched and is kept in the buffer under the last part of its address.
  EXPECT_TRUE(QFileInfo::exists(Buffer->FilePath(QStringLiteral("Typy.xsd"))));
  EXPECT_TRUE(Preview->ErrTx().contains(QStringLiteral("Walidacja wykazała błędy."))) << Preview->ErrTx().toStdString();
  EXPECT_TRUE(Preview->ErrTx().contains(QStringLiteral("<font color=\"red\">linia: 7   kolumna: 0</font>   Wartość: <font color=\"red\">abc</font><br>Element")))
      << Preview->ErrTx().toStdString();
  EXPECT_TRUE(Preview->ErrTx().contains(QStringLiteral("is not a valid value of the atomic type '{urn:typy}Kwota'")));
  Preview->SetXML(Document());
  // The count is zero although the same object has just reported errors, so each SetXML() starts
  // with an empty list.
  EXPECT_EQ(Preview->ErrCount(), 0) << Preview->ErrTx().toStdString();

  // An import of a file elsewhere is looked for in the buffer folder only.
  Buffer->Write(QStringLiteral("PIT-37(24)_v1-0E.xsd"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"" + ns + "\">"
                "<xs:include schemaLocation=\"" + QUrl::fromLocalFile(Temp->FilePath(QStringLiteral("obcy.xsd"))).toEncoded() +
                "\"/></xs:schema>");
  // The included file does exist, outside the buffer folder. The read error below therefore comes
  // from where the schema is looked for, not from a file that is missing altogether.
  Temp->Write(QStringLiteral("obcy.xsd"), "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>");
  Preview->SetXML(Document());
  EXPECT_TRUE(Preview->ErrTx().contains(QStringLiteral("Błąd odczytu schematu xsd"))) << Preview->ErrTx().toStdString();
}

}  // namespace uXmlXsltTransform_test
