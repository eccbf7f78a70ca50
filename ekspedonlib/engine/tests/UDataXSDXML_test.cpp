// The form data of one document bound to its definition: definition and
// schema sources, preparation, "P" bindings, the functions of binding
// scripts, the authorization-data services and the building of the XML.

#include "ekspedonlib/engine/UDataXSDXML.h"

#include "EngineTestSupport.h"
#include "XmlGenTestSupport.h"
#include "ekspedonlib/engine/DigXEncoding.h"
#include "ekspedonlib/engine/XSDVariant.h"
#include "testing/TestEnvironment.h"
#include "vosk2lib/UKwitlokBinding.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace UDataXSDXML_test {

using namespace ekspedon;

namespace {

// Creates the parent folders first, since opening a file for writing does not. The file is closed
// when f goes out of scope, so the bytes are on disk for the next reader. A failed ASSERT leaves
// this helper but not the calling test.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Holds one data object, the forms it works on and the host's side of its events. The data object
// keeps pointers to forms owned by set; set is declared first and therefore destroyed after data.
// The folders lie in a fresh temporary directory, so definitions and schemas are found only where
// a test puts them.
class DataXSDXMLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = koltar::testing::MakeTempDir(QStringLiteral("dataxsdxml"));
    data.SetProgramFolder(dir + QStringLiteral("/program"));
    data.SetResourceFolder(dir + QStringLiteral("/resources"));
    data.OnAddRaport = [this](const QString& line) { raport << line; };
    // Answers OK at once and records "caption: text", so a test can check both which messages came
    // and that none did.
    data.OnMessageBox = [this](void*, const QString& text, const QString& caption, TMessageBoxType,
                               TMessageBoxButtons) {
      boxes << caption + QStringLiteral(": ") + text;
      return TMessageBoxResult::mbr_OK;
    };
  }

  // The first form becomes the main form, or null when the lines hold none. Tests that load again
  // on the same fixture clear the set first, because Items(0) must be the new form.
  TFormulData* LoadForms(const QStringList& lines) {
    set.LoadFromStrings(lines);
    TFormulData* main = set.Count() ? set.Items(0) : nullptr;
    data.SetMainFormulDataToXML(main);
    return main;
  }

  // Stores the definition as text under "pitx", the name the fixture form asks for in its DIGXName
  // line. A test that needs other bindings calls AddDigX itself, since the first definition of a
  // name is the one kept.
  void AddFixtureDefinition(const QString& initialScript = QString(), int versionDigx = 1) {
    ASSERT_TRUE(data.AddDigX(QStringLiteral("pitx"), DigXBytesToText(FixtureDefinition(initialScript, versionDigx))));
  }

  // Runs an expression as a script of the prepared interpreter on the main form.
  QString Eval(const QString& expression) {
    TMRVPasInterpreter& in = data.PasInterpreter();
    in.SetPas({QStringLiteral("function Main: Variant;"), QStringLiteral("begin"),
               QStringLiteral("Result := ") + expression + u';', QStringLiteral("end;")});
    // The current form is put back to the main form before the run, because an earlier script may
    // have left it on an annex through UstawFormularz.
    data.SetCurrentFormulData(data.MainFormulDataToXML());
    return VarToStr(in.Run(QStringLiteral("Main")));
  }

  QString dir;
  TZestawFormularzy set;
  TDataXSDXML data;
  QStringList raport;
  QStringList boxes;
};

// The document expected from the fixture form, compared byte for byte by several tests, closing
// line break included. It holds the five predefined XML escapes and characters outside ASCII.
// Dziecko occurs twice, which the SetMaxCount tests rely on when they expect a single one.
const char kGoldenXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<tns:Deklaracja xmlns:etd=\"urn:koltar:test:xmlgen:etd/\" xmlns:tns=\"urn:koltar:test:xmlgen/\">"
    "<tns:Naglowek><tns:KodFormularza kodSystemowy=\"PIT-X (1)\" wersjaSchemy=\"1-0E\">PIT-X</tns:KodFormularza>"
    "<tns:WariantFormularza>1</tns:WariantFormularza><tns:Rok>2017</tns:Rok><tns:KodUrzedu>0202</tns:KodUrzedu>"
    "</tns:Naglowek><tns:Podmiot1 rola=\"Podatnik\"><tns:OsobaFizyczna><etd:NIP>1234563218</etd:NIP>"
    "<etd:ImiePierwsze>JAN</etd:ImiePierwsze><etd:DataUrodzenia>1980-05-17</etd:DataUrodzenia>"
    "</tns:OsobaFizyczna></tns:Podmiot1><tns:PozycjeSzczegolowe wariant=\"A\" zalacznik=\"true\">"
    "<tns:P_1>12345.50</tns:P_1><tns:P_3>2017-12-31</tns:P_3><tns:P_5>5123456789</tns:P_5><tns:P_6>1</tns:P_6>"
    "<tns:P_7>a&amp;&lt;&quot;&apos;</tns:P_7><tns:Dziecko><tns:PESEL>12345678901</tns:PESEL>"
    "<tns:Imie>Ala</tns:Imie></tns:Dziecko><tns:Dziecko><tns:PESEL>98765432109</tns:PESEL>"
    "<tns:Imie>Kowalski &amp; Syn &lt;a&gt; &quot;Ω&quot; ✓ &apos;x&apos;</tns:Imie>"
    "</tns:Dziecko><tns:P_10>7.00</tns:P_10></tns:PozycjeSzczegolowe></tns:Deklaracja>\r\n";

}  // namespace

// ---- The whole road --------------------------------------------------------------------

TEST_F(DataXSDXMLTest, GoldenDocumentKeepsEveryCharacterAndIsValid) {
  AddFixtureDefinition();
  LoadForms(FixtureFormText());
  QString xml, forUser;
  // Starts as true so that the check below shows GenerateXML clearing it, not merely leaving it
  // alone.
  bool userBreak = true;
  std::vector<std::pair<QString, bool>> events;
  // The first flag is the batch switch and the second the silent mode. Both events are told
  // whether the schema is local, and the build still counts as running while the end event is
  // handled.
  const bool ok = data.GenerateXML(
      false, true, xml, forUser, userBreak, [&](bool isLocal) { events.emplace_back(QStringLiteral("begin"), isLocal); },
      [&](bool isLocal) {
        events.emplace_back(QStringLiteral("end"), isLocal);
        EXPECT_TRUE(data.IsCreationXML());
      });
  EXPECT_TRUE(ok) << data.ListaBledowXML().join(u'\n').toStdString();
  EXPECT_FALSE(userBreak);
  EXPECT_EQ(xml.toUtf8(), QByteArray(kGoldenXml));
  EXPECT_EQ(SchemaProblems(xml), QStringList());
  EXPECT_EQ(events, (std::vector<std::pair<QString, bool>>{{QStringLiteral("begin"), true}, {QStringLiteral("end"), true}}));
  EXPECT_FALSE(data.IsCreationXML());
  EXPECT_EQ(data.XSDXML(), nullptr) << "the model is freed after every build";
  // A second build of the same form prepares it afresh.
  QString again;
  EXPECT_TRUE(data.GenerateXML(false, true, again, forUser, userBreak));
  EXPECT_EQ(again, xml);
}

// Documents built one after another read a kept parse of their definition:
// one per definition, at most kKeptDefinitions, and never a parse of bytes
// the list no longer holds.
TEST_F(DataXSDXMLTest, DefinitionsAreParsedOnceKeptBoundedAndFollowTheirBytes) {
  const QString definition = DigXBytesToText(FixtureDefinition());
  QStringList form = FixtureFormText();
  // The position of the name line is looked up once; build then overwrites that line, so the same
  // form can ask for any definition name.
  const qsizetype nameLine = form.indexOf(QStringLiteral("DIGXName=pitx"));
  ASSERT_GE(nameLine, 0);
  const auto build = [&](const QString& name) {
    form[nameLine] = QStringLiteral("DIGXName=") + name;
    // Without Clear the earlier form could stay first in the set and be built again under its old
    // name.
    set.Clear();
    LoadForms(form);
    QString xml, forUser;
    bool userBreak = false;
    EXPECT_TRUE(data.GenerateXML(false, true, xml, forUser, userBreak)) << name.toStdString();
    return xml.toUtf8();
  };
  ASSERT_TRUE(data.AddDigX(QStringLiteral("pitx"), definition));
  EXPECT_EQ(build(QStringLiteral("pitx")), QByteArray(kGoldenXml));
  EXPECT_EQ(build(QStringLiteral("pitx")), QByteArray(kGoldenXml));
  // Two builds under one name leave one kept parse, so the second build added nothing.
  EXPECT_EQ(data.KeptDefinitionCount(), 1);

  // Two names more than the limit, on top of pitx, force kept parses to be dropped. The loop
  // builds pitx0 before the other numbered names, so it is among those let go, and building it
  // again must parse it anew without raising the count.
  const int names = TDataXSDXML::kKeptDefinitions + 2;
  for (int i = 0; i < names; ++i) ASSERT_TRUE(data.AddDigX(QStringLiteral("pitx%1").arg(i), definition));
  for (int i = 0; i < names; ++i) EXPECT_EQ(build(QStringLiteral("pitx%1").arg(i)), QByteArray(kGoldenXml));
  EXPECT_EQ(data.KeptDefinitionCount(), TDataXSDXML::kKeptDefinitions);
  EXPECT_EQ(build(QStringLiteral("pitx0")), QByteArray(kGoldenXml)) << "parsed again after it was let go";
  EXPECT_EQ(data.KeptDefinitionCount(), TDataXSDXML::kKeptDefinitions);

  // Other bytes under a kept name are parsed, not the kept tree read.
  data.ListaDigX().Clear();
  // The list had to be cleared first: AddDigX keeps the first definition of a name, so pitx0 would
  // otherwise go on giving the old bytes.
  ASSERT_TRUE(data.AddDigX(QStringLiteral("pitx0"),
                           DigXBytesToText(FixtureDefinition(
                               QString(), 1, {QStringLiteral("?Deklaracja.PozycjeSzczegolowe.tns:Dziecko=SetMaxCount(1)")}))));
  // The new definition limits Dziecko to one, while the old one gives two; a stale parse would
  // show up as a count of 2.
  EXPECT_EQ(build(QStringLiteral("pitx0")).count("<tns:Dziecko>"), 1);
  EXPECT_EQ(data.KeptDefinitionCount(), TDataXSDXML::kKeptDefinitions);
}

TEST_F(DataXSDXMLTest, AMissingDefinitionIsReportedAndNoEventRuns) {
  LoadForms(FixtureFormText());
  QString xml, forUser;
  bool userBreak = false;
  // One counter serves both events, so 0 proves that neither the begin nor the end handler ran.
  int events = 0;
  EXPECT_FALSE(data.GenerateXML(false, false, xml, forUser, userBreak, [&](bool) { ++events; }, [&](bool) { ++events; }));
  EXPECT_EQ(events, 0);
  EXPECT_TRUE(xml.isEmpty());
  // The build is not silent here, so the same message is expected twice: as a warning box and as a
  // red line in the report.
  EXPECT_EQ(boxes, QStringList{QStringLiteral("UWAGA!: Nie odnaleziono danych pitx.DIGX.")});
  EXPECT_EQ(raport.last(), QStringLiteral("<b><font color=\"Red\">Błąd: Nie odnaleziono danych pitx.DIGX.</font></b>"));
}

TEST_F(DataXSDXMLTest, ADefinitionOfANewerFormatIsRefused) {
  // The definition is stored with format version 15. The build is silent, so the refusal is read
  // from the XML error list and not from a message box.
  AddFixtureDefinition(QString(), 15);
  LoadForms(FixtureFormText());
  QString xml, forUser;
  bool userBreak = false;
  EXPECT_FALSE(data.GenerateXML(false, true, xml, forUser, userBreak));
  EXPECT_EQ(data.ListaBledowXML(),
            QStringList{QStringLiteral("<b>Do przetwarzania danych wymagana jest nowsza wersja programu!</b>")});
}

// ---- Definitions without a stored format version ---------------------------------------

struct UnversionedCase {
  // Also the suffix of the test's name, so it may hold only letters and digits, or underscores.
  const char* name;
  const char* http;      // the definition's schema name (a URL, a script statement or nothing)
  // Passed as the second flag of GenerateXML; the progress line must appear in the report exactly
  // when this is false.
  bool silent;
  bool isLocal;          // what both events are told
  const char* fileName;  // the model's schema file name during the build ("<program>/" for the program folder)
};

// WithParamInterface adds the parameter without a second test base. TestWithParam would bring in
// ::testing::Test again next to the one from DataXSDXMLTest.
class UnversionedDefinitionTest : public DataXSDXMLTest, public ::testing::WithParamInterface<UnversionedCase> {};

// A definition of VersionDigx 0 carries no model: the schema is read at every
// build, from the program folder when its name leads to a file there, else
// from the name itself.
TEST_P(UnversionedDefinitionTest, TakesTheLocalSchemaOrTheAddress) {
  const UnversionedCase& c = GetParam();
  // The schema and its two companions lie in the program folder in every case. What varies is
  // whether the definition's schema name leads to deklaracja.xsd.
  for (const char* file : {"deklaracja.xsd", "etd_typy.xsd", "tns_typy.xsd"}) {
    QFile source(koltar::testing::TestDataPath(QStringLiteral("xmlgen/") + QString::fromLatin1(file)));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    WriteFile(dir + QStringLiteral("/program/") + QString::fromLatin1(file), source.readAll());
  }
  TMRVXSDXML m;
  // Version 0 and the schema name are set on an otherwise empty model, which is then saved and
  // added like any other definition.
  m.SetVersionDigx(0);
  m.SetHTTPXSDFileName(QString::fromUtf8(c.http));
  QByteArray bytes;
  QString error;
  ASSERT_TRUE(m.SaveDigXToStream(bytes, QString(), &error)) << error.toStdString();
  ASSERT_TRUE(data.AddDigX(QStringLiteral("pitx"), DigXBytesToText(bytes)));
  LoadForms(FixtureFormText());

  QString xml, forUser;
  bool userBreak = false;
  std::vector<bool> events;
  QString fileName;
  // The result is deliberately not compared, because the cases without a local schema have nothing
  // to build from. The events, the file name and the report are what counts.
  data.GenerateXML(
      false, c.silent, xml, forUser, userBreak,
      [&](bool isLocal) {
        events.push_back(isLocal);
        // The name must be read inside the event: the model exists only during the build, and
        // XSDXML() is null afterwards.
        fileName = data.XSDXML()->XSDFileName();
      },
      [&](bool isLocal) { events.push_back(isLocal); });
  // Both events run once, begin and end, also when no local schema was found; only the flag they
  // receive differs.
  EXPECT_EQ(events, (std::vector<bool>{c.isLocal, c.isLocal}));
  // The temporary folder is known only at run time, so the table writes "<program>" and the real
  // path is put in here.
  EXPECT_EQ(fileName, QString::fromUtf8(c.fileName).replace(QStringLiteral("<program>"), dir + QStringLiteral("/program")));
  EXPECT_EQ(raport.contains(QStringLiteral("Trwa tworzenie danych XML\".")), !c.silent) << raport.join(u'\n').toStdString();
  if (c.isLocal) {
    // The schema itself came from the program folder and the document was built from it.
    EXPECT_TRUE(raport.contains(QStringLiteral("Czytanie pliku:\"%1\".")
                                    .arg(QDir::toNativeSeparators(dir + QStringLiteral("/program/deklaracja.xsd")))))
        << raport.join(u'\n').toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<tns:Deklaracja"))) << xml.toStdString();
  }
  EXPECT_FALSE(data.IsCreationXML());
  EXPECT_EQ(data.XSDXML(), nullptr);
}

// An address and a computed name such as 'wzor/deklaracja' + '.xsd' both lose their folder part
// and end at deklaracja.xsd in the program folder. brak.xsd has no file there, so the address
// itself stays as the name, and an empty name stays empty. In the last two cases the events are
// told false.
INSTANTIATE_TEST_SUITE_P(
    Sources, UnversionedDefinitionTest,
    ::testing::Values(
        UnversionedCase{"FileInTheProgramFolder", "http://crd.example/wzor/deklaracja.xsd", false, true,
                        "<program>/deklaracja.xsd"},
        UnversionedCase{"NameGivenByAStatement", "Result := 'wzor/deklaracja' + '.xsd';", true, true,
                        "<program>/deklaracja.xsd"},
        UnversionedCase{"AddressOnly", "http://crd.example/wzor/brak.xsd", false, false,
                        "http://crd.example/wzor/brak.xsd"},
        UnversionedCase{"NoName", "", true, false, ""}),
    [](const ::testing::TestParamInfo<UnversionedCase>& info) { return std::string(info.param.name); });

// ---- Definitions ------------------------------------------------------------------------

struct SourceCase {
  const char* name;
  // Selects the single place where the test puts the definition, so a successful build proves that
  // this source was consulted.
  const char* where;  // "list", "event", "program", "digx", "resource"
  // The start of the report lines joined with "|", with "<dir>" for the temporary folder. Empty
  // means that no line at all may be reported, as for the list and the event.
  const char* raport;
};

class DefinitionSourceTest : public DataXSDXMLTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(DefinitionSourceTest, FindsTheDefinition) {
  const SourceCase& c = GetParam();
  const QByteArray bytes = FixtureDefinition();
  const QString where = QString::fromUtf8(c.where);
  // The name is a path, but the content is passed along, so no such file has to exist. The build
  // then finds the definition as pitx, without folder and extension.
  if (where == u"list") data.AddDigX(QStringLiteral("C:/defs/pitx.digx"), DigXBytesToText(bytes));
  if (where == u"event")
    data.OnLoadDIGX = [&](const QString& name, QByteArray& stream) {
      // The handler is asked for the bare name. It answers false for other names, which tells the
      // caller that it supplied nothing.
      if (name != u"pitx") return false;
      stream = bytes;
      return true;
    };
  if (where == u"program") WriteFile(dir + QStringLiteral("/program/pitx.DIGX"), bytes);
  if (where == u"digx") WriteFile(dir + QStringLiteral("/program/DigX/pitx.DIGX"), bytes);
  // The resource name is in upper case, with an underscore in place of the dot: pitx.DIGX becomes
  // PITX_DIGX.
  if (where == u"resource") WriteFile(dir + QStringLiteral("/resources/PITX_DIGX"), bytes);
  // The form also names the batch definition zbiorczy, which is nowhere to be found. The build
  // must succeed all the same, because the batch switch is off.
  LoadForms(FixtureFormText(QStringLiteral("PITX"), QStringLiteral("DIGXNameZ=zbiorczy\n")));
  QString xml, forUser;
  bool userBreak = false;
  EXPECT_TRUE(data.GenerateXML(false, true, xml, forUser, userBreak)) << data.ListaBledowXML().join(u'\n').toStdString();
  EXPECT_EQ(xml.toUtf8(), QByteArray(kGoldenXml));
  QString expected = QString::fromUtf8(c.raport);
  expected.replace(QStringLiteral("<dir>"), QDir::toNativeSeparators(dir));
  if (expected.isEmpty())
    EXPECT_EQ(raport, QStringList());
  else
    EXPECT_TRUE(raport.join(u'|').startsWith(expected)) << raport.join(u'|').toStdString();
  // Whatever the source, the definition ends up in the list, where names are matched without
  // regard to case.
  EXPECT_TRUE(data.ListaDigX().DigXExists(QStringLiteral("PITX")));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DefinitionSourceTest,
    ::testing::Values(SourceCase{"List", "list", ""}, SourceCase{"Event", "event", ""},
                      SourceCase{"ProgramFolder", "program",
                                 "Czytanie pliku definicji: <dir>/program/pitx.DIGX|Czytanie zakończone (wielkość pliku: "},
                      SourceCase{"DigXFolder", "digx", "Czytanie pliku definicji: <dir>/program/DigX/pitx.DIGX|"},
                      SourceCase{"Resource", "resource",
                                 "Czytanie pliku definicji: res.pitx.DIGX|Czytanie zakończone"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataXSDXMLTest, AddDigXKeepsTheFirstDefinitionOfAName) {
  const QString file = dir + QStringLiteral("/defs/pitx.digx");
  WriteFile(file, FixtureDefinition());
  // With empty content the first argument is a file to read, and the definition is listed under
  // its base name.
  EXPECT_TRUE(data.AddDigX(file, QString()));
  EXPECT_TRUE(data.ListaDigX().DigXExists(QStringLiteral("pitx")));
  // A copy of the bytes is taken so that the comparison below does not depend on what the second
  // AddDigX does to the list.
  const QByteArray first = *data.ListaDigX().DIGXByID(QStringLiteral("PITX"));
  // A repeated name counts as success although its content is ignored. "other" is no definition,
  // so the build at the end would fail if it had replaced the first.
  EXPECT_TRUE(data.AddDigX(QStringLiteral("pitx"), QStringLiteral("other")));
  EXPECT_EQ(*data.ListaDigX().DIGXByID(QStringLiteral("pitx")), first);
  EXPECT_FALSE(data.AddDigX(dir + QStringLiteral("/defs/missing.digx"), QString()));
  // A definition name with the extension is looked up without it.
  LoadForms(FixtureFormText(QStringLiteral("PITX"), QStringLiteral("DIGXName=pitx.digx\n")));
  QString xml, forUser;
  bool userBreak = false;
  EXPECT_TRUE(data.GenerateXML(false, true, xml, forUser, userBreak));
}

struct BatchCase {
  // Further lines for the form: the name of the batch definition, or nothing.
  const char* extra;
  bool batch;
  bool builds;  // only the batch definition "zbiorczy" is missing
};

class BatchDefinitionTest : public DataXSDXMLTest, public ::testing::WithParamInterface<BatchCase> {};

// Three combinations are tried. The name without the switch builds, and so does the switch without
// a name. Just both together fail, because they ask for zbiorczy, which no source holds.
TEST_P(BatchDefinitionTest, TheBatchNameNeedsTheSwitch) {
  AddFixtureDefinition();
  LoadForms(FixtureFormText(QStringLiteral("PITX"), QString::fromUtf8(GetParam().extra)));
  QString xml, forUser;
  bool userBreak = false;
  EXPECT_EQ(data.GenerateXML(GetParam().batch, true, xml, forUser, userBreak), GetParam().builds);
}

INSTANTIATE_TEST_SUITE_P(Batch, BatchDefinitionTest,
                         ::testing::Values(BatchCase{"DIGXNameZ=zbiorczy\n", true, false},
                                           BatchCase{"DIGXNameZ=zbiorczy\n", false, true},
                                           BatchCase{"", true, true}));

struct SpouseCase {
  const char* alias;
  bool spouse;
};

class SpouseSwitchTest : public DataXSDXMLTest, public ::testing::WithParamInterface<SpouseCase> {};

TEST_P(SpouseSwitchTest, TheAliasDecides) {
  AddFixtureDefinition();
  LoadForms(FixtureFormText(QString::fromUtf8(GetParam().alias)));
  QString caption;
  // Called for its side effect: preparing the form sets the value that KogoMainFormulXML returns.
  // The answer about the signature and the caption are not used.
  data.GetCzyBezPodpisu(data.MainFormulDataToXML(), caption, true);
  EXPECT_EQ(data.KogoMainFormulXML(), GetParam().spouse);
}

// PIT37_24_M and ZAP3_MAL select the spouse, while PIT37_24, the first alias without its _M, does
// not.
INSTANTIATE_TEST_SUITE_P(Aliases, SpouseSwitchTest,
                         ::testing::Values(SpouseCase{"PIT37_24_M", true}, SpouseCase{"ZAP3_MAL", true},
                                           SpouseCase{"PIT37_24", false}));

// ---- Schema files ------------------------------------------------------------------------

TEST_F(DataXSDXMLTest, SchemaFilesNeverComeFromTheCurrentFolder) {
  // The current folder belongs to the whole process, so it is remembered here and restored before
  // the checks. An ASSERT that returned early would otherwise leave later tests in the planted
  // folder.
  const QString old = QDir::currentPath();
  const QString planted = dir + QStringLiteral("/cwd");
  WriteFile(planted + QStringLiteral("/planted.xsd"), "<planted/>");
  WriteFile(dir + QStringLiteral("/program/own.xsd"), "<own/>");
  // Each source holds one file of its own: the event, the program folder, the resources (res.xsd
  // as RES_XSD) and the archive among the resources. planted.xsd exists only in the current
  // folder, so bytes for it could come from nowhere else.
  WriteFile(dir + QStringLiteral("/resources/RES_XSD"), "<res/>");
  WriteFile(dir + QStringLiteral("/resources/XSDFILES_HTA"), MakeHtaArchive({{"arch.xsd", "<arch/>"}}));
  ASSERT_TRUE(QDir::setCurrent(planted));
  AddFixtureDefinition();
  LoadForms(FixtureFormText());
  QString caption;
  data.GetCzyBezPodpisu(data.MainFormulDataToXML(), caption, true);
  // A model is prepared again to ask it for files.
  QString xml, forUser;
  bool userBreak = false;
  QHash<QString, QByteArray> got;
  data.OnLoadXSD = [&](const QString& url, QByteArray& stream) {
    if (url != u"http://x/event.xsd") return false;
    stream = "<event/>";
    return true;
  };
  // The requests are made in the begin event, because the model and its stream event exist only
  // while a build runs.
  data.GenerateXML(false, true, xml, forUser, userBreak, [&](bool) {
    for (const char* url : {"http://x/event.xsd", "http://x/own.xsd", "res.xsd", "http://x/arch.xsd", "http://x/planted.xsd"}) {
      QByteArray stream;
      // The model's stream event is the data object's schema source.
      data.XSDXML()->FOnGetXSDStream(data.XSDXML(), QString::fromUtf8(url), stream);
      got.insert(QString::fromUtf8(url), stream);
    }
  });
  QDir::setCurrent(old);
  // Guards the last check: had the event not run, the missing entry for planted.xsd would also
  // read as empty bytes and look like a pass.
  ASSERT_EQ(got.size(), 5) << "every request answered";
  EXPECT_EQ(got.value(QStringLiteral("http://x/event.xsd")), QByteArray("<event/>"));
  EXPECT_EQ(got.value(QStringLiteral("http://x/own.xsd")), QByteArray("<own/>"));
  EXPECT_EQ(got.value(QStringLiteral("res.xsd")), QByteArray("<res/>"));
  EXPECT_EQ(got.value(QStringLiteral("http://x/arch.xsd")), QByteArray("<arch/>"));
  EXPECT_EQ(got.value(QStringLiteral("http://x/planted.xsd")), QByteArray());
  EXPECT_TRUE(raport.contains(QStringLiteral("Trwa odczyt pliku:\"http://x/planted.xsd\"."))) << raport.join(u'\n').toStdString();
}

// ---- "P" bindings ------------------------------------------------------------------------

struct BindingCase {
  const char* name;
  const char* line;     // the item line of field 7
  // Null leaves the field as the item line made it, so the display text comes from the VV part or
  // is missing.
  const char* display;  // a display text set on the field afterwards, or none
  bool orgValue;
  bool upperCase;  // the form asks for upper case
  int typeVar;
  bool present;
  const char* value;  // VarToStr of the value, "<null>" for Null
};

class BindingTest : public DataXSDXMLTest, public ::testing::WithParamInterface<BindingCase> {};

// Reads field 7 of a one-field form with the given switches. Both the answer and the value are
// checked, since ReadBindingField also sets the value when it reports the field as absent.
TEST_P(BindingTest, ReadsTheField) {
  const BindingCase& c = GetParam();
  TFormulData* form = LoadForms({QStringLiteral("[Form_1]"), QStringLiteral("ID=1"), QString::fromUtf8(c.line)});
  ASSERT_NE(form, nullptr);
  if (c.display) form->GetField(QStringLiteral("7"), QString(), true)->SetValueVisible(QString::fromUtf8(c.display));
  form->SetUpperCaseDoc(c.upperCase);
  // The switches and the current form have to be set before the read, which takes both from the
  // data object.
  data.SetIsOrgValue(c.orgValue);
  data.SetCurrentFormulData(form);
  QVariant value;
  EXPECT_EQ(data.ReadBindingField(QStringLiteral("7"), c.typeVar, value), c.present);
  EXPECT_EQ(VarIsNull(value) ? QStringLiteral("<null>") : VarToStr(value), QString::fromUtf8(c.value));
}

// Without the original-value switch the display text decides: p7=jan alone counts as absent, and
// "5,00 zł" is returned as text even for a currency. The VV part with a comma is quoted, because
// commas separate the parts. A line break and a no-break space each become one space. With the
// switch on, 12,5 is read as the number 12.5, and an absent field gives Null for a date, 0 for an
// integer and "" for text.
INSTANTIATE_TEST_SUITE_P(
    Bindings, BindingTest,
    ::testing::Values(BindingCase{"NoDisplayText", "p7=jan", nullptr, false, false, varString, false, ""},
                      BindingCase{"DisplayText", "p7=jan,VV=JAN", nullptr, false, false, varString, true, "JAN"},
                      BindingCase{"DisplayTextForANumber", "p7=5,\"VV=5,00 zł\"", nullptr, false, false, varCurrency,
                                  true, "5,00 zł"},
                      BindingCase{"LineBreakAndNbsp", "p7=x", "a\r\nb\u00A0c", false, false, varString, true, "a b c"},
                      BindingCase{"FormUpperCase", "p7=x,VV=żółw", nullptr, false, true, varString, true, "ŻÓŁW"},
                      BindingCase{"OrgValueTyped", "p7=12,5", nullptr, true, false, varCurrency, true, "12.5"},
                      BindingCase{"OrgValueText", "p7=ala,VV=ALA", nullptr, true, false, varString, true, "ala"},
                      BindingCase{"EmptyDate", "p1=x", nullptr, true, false, varDate, false, "<null>"},
                      BindingCase{"EmptyInteger", "p1=x", nullptr, true, false, varInteger, false, "0"},
                      BindingCase{"EmptyText", "p1=x", nullptr, true, false, varString, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataXSDXMLTest, TestModeGivesTheFieldSymbol) {
  TFormulData* form = LoadForms({QStringLiteral("[Form_1]"), QStringLiteral("ID=1"), QStringLiteral("p7=x,VV=X")});
  form->GetField(QStringLiteral("7"))->SetLinkSymbols(QStringLiteral("8,9"));
  // In test mode the field's own symbol and its linked symbols replace the value: 7 with the links
  // "8,9" gives "7 8 9", not the display text X.
  data.SetTESTXML(true);
  data.SetCurrentFormulData(form);
  QVariant value;
  EXPECT_TRUE(data.ReadBindingField(QStringLiteral("7"), varString, value));
  EXPECT_EQ(VarToStr(value), QStringLiteral("7 8 9"));
}

// ---- Functions of binding scripts ---------------------------------------------------------

struct FunctionCase {
  const char* expression;
  // For the cases with an error this is empty: the failed function leaves no result.
  const char* result;
  const char* error;  // the start of the one error line, "" for none
};

// A main form and one annex, no address library, no receipt library.
class ScriptFormsTest : public DataXSDXMLTest {
 protected:
  // The base SetUp must run first, since it creates the folder the two libraries are pointed at.
  void SetUp() override {
    DataXSDXMLTest::SetUp();
    // No address library, no receipt library: the office look-ups find nothing.
    wendok = std::make_unique<TGlobalRec>(dir, dir, QStringLiteral("EkspedonLib.so"));
    // Swallows the library's error messages, so its absence shows only in the results of the
    // scripts.
    wendok->SetShowError([](const QString&, const QString&) {});
    kwitlok = std::make_unique<TKwitlokLibrary>(dir);
    data.SetKodUSLibraries(wendok.get(), kwitlok.get());
    // The fields feed the function cases: p17 and p45 with a comma and a point as decimal sign, p3
    // and p4 as switch rows with and without a 1, p6 and p7 as a real and a zero date, and p8 with
    // a display text that differs from its value. Fields 54 and 55 exist only on the annex, so a
    // sum over them on the main form is 0.
    LoadForms({QStringLiteral("[Form_1]"), QStringLiteral("ID=1"), QStringLiteral("symbol=PIT37"),
               QStringLiteral("Alias=PIT37"), QStringLiteral("p17=1234,56"), QStringLiteral("p45=10.5"),
               QStringLiteral("p3=0010"), QStringLiteral("p4=0000"), QStringLiteral("p5=2017"),
               QStringLiteral("p6=15-03-2017"), QStringLiteral("p7=00-00-0000"), QStringLiteral("p8=jan,VV=Jan\u00A0Maria"),
               QStringLiteral("[Form_1_1]"), QStringLiteral("ID=1_1"), QStringLiteral("MDID=1"),
               QStringLiteral("symbol=ORDZU"), QStringLiteral("Alias=ORDZU1"), QStringLiteral("p13=uzasadnienie"),
               QStringLiteral("p54=1"), QStringLiteral("p55=2,345")});
  }
  std::unique_ptr<TGlobalRec> wendok;
  std::unique_ptr<TKwitlokLibrary> kwitlok;
};

class ScriptFunctionTest : public ScriptFormsTest, public ::testing::WithParamInterface<FunctionCase> {};

TEST_P(ScriptFunctionTest, GivesTheResult) {
  const FunctionCase& c = GetParam();
  // The expression has to be run before the errors are read, because the run is what fills the
  // list.
  EXPECT_EQ(Eval(QString::fromUtf8(c.expression)), QString::fromUtf8(c.result));
  const QString error = QString::fromUtf8(c.error);
  QStringList& errors = data.PasInterpreter().Errors();
  if (error.isEmpty()) {
    EXPECT_EQ(errors, QStringList());
  } else {
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors[0].startsWith(error)) << errors.join(u'\n').toStdString();
  }
}

// Zaokraglij rounds halves away from zero (2.5 to 3, -2.5 to -3); True as the last argument cuts
// down, so 2.349 gives 2.34, and step 0 rounds to the given digits. "Maria - Kowalska" counts as
// one word, so IleSlow gives 2 and the missing word 3 is skipped. SumaTx joins texts: "0010",
// nothing and "2017" give 00102017. A missing field reads as 0 without an error, while an unknown
// alias is an error. Names are Case plus index, as expressions are not valid test names.
INSTANTIATE_TEST_SUITE_P(
    Functions, ScriptFunctionTest,
    ::testing::Values(
        FunctionCase{"Zaokraglij(2.5, 1, 0, False)", "3", ""}, FunctionCase{"Zaokraglij(-2.5, 1, 0, False)", "-3", ""},
        FunctionCase{"Zaokraglij(2.346, 0.01, 2, False)", "2.35", ""},
        FunctionCase{"Zaokraglij(2.349, 0.01, 2, True)", "2.34", ""},
        FunctionCase{"Zaokraglij(1234, 100, 0, False)", "1200", ""},
        FunctionCase{"Zaokraglij(1.23456, 0, 3, False)", "1.235", ""},
        FunctionCase{"Zaokraglij(Suma([54,55]) + 0, 0.01, 2, False)", "0", ""},
        FunctionCase{"LoadChar('0', '123', 5)", "00123", ""}, FunctionCase{"LoadChar('', '123', 5)", "123", ""},
        FunctionCase{"DajSlowa('Jan  Maria - Kowalska', [2,1,3])", "Maria-Kowalska Jan", ""},
        FunctionCase{"IleSlow('Jan  Maria - Kowalska')", "2", ""},
        FunctionCase{"DajBezSlow('Jan Maria, Kowalska', [2])", "Jan Kowalska", ""},
        FunctionCase{"UsunZnaki('12-34 5', '- ')", "12345", ""}, FunctionCase{"UpperCase('żółć')", "ŻÓŁĆ", ""},
        FunctionCase{"Copy('abcdef', 2, 3) + IntToStr(Pos('cd', 'abcdef')) + IntToStr(Length('abc'))", "bcd33", ""},
        FunctionCase{"StrToInt('x') + StrToInt('12')", "12", ""},
        FunctionCase{"CheckModuleVersion(14, 'x')", "True", ""},
        FunctionCase{"CheckModuleVersion(15, 'Za stary program')", "", "Wystąpił błąd: Za stary program"},
        FunctionCase{"Kwota(17)", "1234.56", ""}, FunctionCase{"Kwota('ORDZU1', 55)", "2.345", ""},
        FunctionCase{"Kwota(1, 2, 3)", "", "W Kwota nieprawidłowe argumenty."},
        FunctionCase{"KwotaEx('PIT99', 17)", "", "Wystąpił błąd: Nieznany alias formularza: PIT99"},
        FunctionCase{"Kwota(99)", "0", ""},
        FunctionCase{"DajNumerPrzelacznika(3)", "2", ""}, FunctionCase{"DajNumerPrzelacznika(4)", "0", ""},
        FunctionCase{"Rok(5)", "2017", ""}, FunctionCase{"Miesiac(6)", "3", ""}, FunctionCase{"Dzien(6)", "15", ""},
        FunctionCase{"Tekst(8)", "Jan Maria", ""}, FunctionCase{"Tekst(DajGlownyAlias, 8)", "Jan\u00A0Maria", ""},
        FunctionCase{"TekstEx('ORDZU1', 'p13') + Tekst('ORDZU1', 13)", "uzasadnienie", ""},
        FunctionCase{"Procent(45)", "10.5", ""}, FunctionCase{"Numer(5)", "2017", ""},
        FunctionCase{"CzyJestFormularz('ordzu1') and not CzyJestFormularz('X')", "True", ""},
        FunctionCase{"DajAliasFormularza('ordzu', 1) + DajAliasFormularza('ordzu', 2)", "ORDZU1", ""},
        FunctionCase{"Import('NIP')", "", ""},
        FunctionCase{"UsunCRLF('a'#13#10'b'#10'c'#13'd')", "a b c d", ""},
        FunctionCase{"'[' + Trim(#9'  x '#13) + ']'", "[x]", ""},
        FunctionCase{"SumaTx([3, 99, 5])", "00102017", ""},
        FunctionCase{"SumaTx('ORDZU1', [13, 54])", "uzasadnienie1", ""},
        FunctionCase{"UtworzPole(98) and UtworzPole('ORDZU1', 'p77')", "True", ""},
        FunctionCase{"UtworzPoleEx('PIT99', 1)", "", "Wystąpił błąd: Nieznany alias formularza: PIT99"},
        FunctionCase{"ExtProc('Cokolwiek', [1, 'a'])", "", ""},
        FunctionCase{"EdytujMemo('Uzasadnienie', 'bez zmian')", "bez zmian", ""},
        FunctionCase{"DajKodUs(99)", "", "W formularzu PIT37 nie można odczytać urzędu skarbowego."},
        FunctionCase{"DajKodNaczelnikaUs('ORDZU1', 99)", "",
                     "W formularzu ORDZU nie można odczytać naczelnika urzędu skarbowego."}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The switches stay as a script set them; AddResAlias binds a code-list alias.
TEST_F(ScriptFormsTest, SwitchesOfTheTextReaders) {
  TMRVPasInterpreter& in = data.PasInterpreter();
  // Reads field 8 four times in one run, changing one switch between the reads, so each part of
  // the result shows the effect of the switches set so far.
  in.SetPas({QStringLiteral("function Main: Variant;"), QStringLiteral("begin"), QStringLiteral("Result := Tekst(8);"),
             QStringLiteral("SetUpperCaseAll(True);"), QStringLiteral("Result := Result + '|' + Tekst(8);"),
             QStringLiteral("NoUpperCase(True);"), QStringLiteral("Result := Result + '|' + Tekst(8);"),
             QStringLiteral("OrgValueGetTekst(True);"), QStringLiteral("Result := Result + '|' + Tekst(8);"),
             QStringLiteral("AddResAlias('KodyUrzedowSkarbowych', 'KodyUrzedowSkarbowych_v4-0E');"),
             QStringLiteral("end;")});
  data.SetCurrentFormulData(data.MainFormulDataToXML());
  // Field 8 holds "jan" with the display text "Jan Maria". The parts are the display text, its
  // upper case, the display text again once NoUpperCase overrules that, and finally the stored
  // value.
  EXPECT_EQ(VarToStr(in.Run(QStringLiteral("Main"))), QStringLiteral("Jan Maria|JAN MARIA|Jan Maria|jan"));
  EXPECT_EQ(in.Errors(), QStringList());
  EXPECT_EQ(data.ResAlias(QStringLiteral("KodyUrzedowSkarbowych")), QStringLiteral("KodyUrzedowSkarbowych_v4-0E"));
  // A name that was never bound comes back unchanged, so callers need no check of their own.
  EXPECT_EQ(data.ResAlias(QStringLiteral("Inne")), QStringLiteral("Inne"));
}

TEST_F(ScriptFormsTest, EdytujMemoGoesThroughTheHost) {
  QString heading;
  data.OnEditMemo = [&](const QString& caption, QStringList& lines) {
    heading = caption;
    // The handler edits the list in place and returns true to accept it. The lines are joined with
    // CR LF for the script. Without a handler the text comes back as it was, which a case in the
    // table above covers.
    lines.append(QStringLiteral("dopisane"));
    return true;
  };
  EXPECT_EQ(Eval(QStringLiteral("EdytujMemo('Uzasadnienie', 'pierwsze')")), QStringLiteral("pierwsze\r\ndopisane"));
  EXPECT_EQ(heading, QStringLiteral("Uzasadnienie"));
}

TEST_F(DataXSDXMLTest, AssignmentsExportsAndTheCurrentForm) {
  LoadForms({QStringLiteral("[Form_1]"), QStringLiteral("ID=1"), QStringLiteral("symbol=PIT37"),
             QStringLiteral("Alias=PIT37"), QStringLiteral("[Form_1_1]"), QStringLiteral("ID=1_1"),
             QStringLiteral("MDID=1"), QStringLiteral("symbol=ORDZU"), QStringLiteral("Alias=ORDZU1")});
  TMRVPasInterpreter& in = data.PasInterpreter();
  // The assignments depend on order: Tekst(5) is written to the main form, and after
  // UstawFormularz the same call with 6 writes to the annex. The target fields are not in the
  // loaded lines, so assigning creates them. Import finds the value exported as 'NIP' under 'nip'.
  in.SetPas({QStringLiteral("function Main: Variant;"), QStringLiteral("begin"),
             QStringLiteral("Tekst(DajGlownyAlias, 'ORDZU_P13') := 'x';"), QStringLiteral("Tekst(5) := 'y';"),
             QStringLiteral("Eksport('NIP') := '123';"), QStringLiteral("UstawFormularz('ORDZU1');"),
             QStringLiteral("Tekst(6) := 'z';"), QStringLiteral("AddErr('blad');"), QStringLiteral("AddInfo('uwaga');"),
             QStringLiteral("Result := Import('nip');"), QStringLiteral("end;")});
  data.SetCurrentFormulData(data.MainFormulDataToXML());
  EXPECT_EQ(VarToStr(in.Run(QStringLiteral("Main"))), QStringLiteral("123"));
  EXPECT_EQ(in.Errors(), QStringList());
  TFormulData* main = set.Items(0);
  EXPECT_EQ(main->GetField(QStringLiteral("ORDZU_P13"))->AsString(), QStringLiteral("x"));
  EXPECT_EQ(main->GetField(QStringLiteral("5"))->AsString(), QStringLiteral("y"));
  EXPECT_EQ(set.Items(1)->GetField(QStringLiteral("6"))->AsString(), QStringLiteral("z"));
  // The run leaves the current form where the script put it; nothing resets it to the main form.
  EXPECT_EQ(data.CurrentFormulData(), set.Items(1));
  EXPECT_EQ(data.ListaBledowXML(), QStringList{QStringLiteral("blad")});
  // The note is preceded by an empty line in the info list, whereas the error list holds just the
  // error.
  EXPECT_EQ(data.ListaInfoXML(), (QStringList{QString(), QStringLiteral("uwaga")}));
}

TEST_F(DataXSDXMLTest, NextFormAndKomunikatGoThroughTheHostsEvents) {
  LoadForms({QStringLiteral("[Form_1]"), QStringLiteral("ID=1"), QStringLiteral("symbol=PIT37"),
             QStringLiteral("[Form_2]"), QStringLiteral("ID=2"), QStringLiteral("symbol=PIT37")});
  EXPECT_EQ(Eval(QStringLiteral("NextForm")), QStringLiteral("False")) << "without a handler";
  // The handler hands over the form through the reference and says by its return value how to use
  // it. With gnfr_AddFirst the second form becomes both the main and the current form.
  data.OnGetNextForm = [&](TDataXSDXML*, TFormulData*& next) {
    next = set.Items(1);
    return gnfr_AddFirst;
  };
  EXPECT_EQ(Eval(QStringLiteral("NextForm")), QStringLiteral("True"));
  EXPECT_EQ(data.MainFormulDataToXML(), set.Items(1));
  EXPECT_EQ(data.CurrentFormulData(), set.Items(1));
  // Komunikat shows its text through the message box event and also returns it to the script.
  EXPECT_EQ(Eval(QStringLiteral("Komunikat('Uwaga')")), QStringLiteral("Uwaga"));
  EXPECT_EQ(boxes, QStringList{QStringLiteral("Informacja: Uwaga")});
  EXPECT_EQ(data.PasInterpreter().Errors(), QStringList());
}

// The script must go on instead of stopping: the unknown name is reported in one box, the result
// is empty, and one error naming the form is recorded. The expected box text ends in a space.
TEST_F(DataXSDXMLTest, SzukajKodWithoutACodeListTellsTheUserAndGoesOn) {
  LoadForms({QStringLiteral("[Form_1]"), QStringLiteral("ID=1"), QStringLiteral("symbol=PIT37")});
  // No code list: a message, an empty code and the form's error.
  EXPECT_EQ(Eval(QStringLiteral("SzukajKod('TKodKraju', 0, 'Niemcy', 'kraj')")), QString());
  EXPECT_EQ(boxes, QStringList{QStringLiteral(
                       "Tworzenie danych do wysłania...: Program nie może rozpoznać wpisanej nazwy (\"Niemcy\") dla: "
                       "\"kraj\" ")});
  ASSERT_EQ(data.PasInterpreter().Errors().size(), 1);
  EXPECT_TRUE(data.PasInterpreter().Errors()[0].startsWith(QStringLiteral("W formularzu")));
}

TEST_F(DataXSDXMLTest, SzukajKodFindsANamePicksFromTheEnumerationAndRemembers) {
  // The binding of the office code is replaced by a SzukajKod call on field 9, so the typed name
  // decides which code the document carries.
  data.AddDigX(QStringLiteral("pitx"),
               DigXBytesToText(FixtureDefinition(
                   QString(), 1, {QStringLiteral("Deklaracja.Naglowek.tns:KodUrzedu=SzukajKod('TKodUS', 1, Tekst(9), 'urząd')")})));
  QStringList titles, shown;
  // Picks the first entry by index and leaves the text argument alone. The list shown is ordered
  // by name, so index 0 is the second office with code 0203.
  data.OnListboxSelectItem = [&](const QString& caption, const QStringList& lista, QString&, int) {
    titles << caption;
    shown = lista;
    return 0;
  };
  const auto kod = [&](const char* name) {
    set.Clear();
    // Only field 9 changes between the calls; the data object stays the same, so what it
    // remembered from one document is there for the next.
    LoadForms(FixtureFormText().replaceInStrings(QStringLiteral("p9=202"), QStringLiteral("p9=") + QString::fromUtf8(name)));
    QString xml, forUser;
    bool userBreak = false;
    data.GenerateXML(false, true, xml, forUser, userBreak);
    const qsizetype at = xml.indexOf(QLatin1String("<tns:KodUrzedu>"));
    // The opening tag is 15 characters long, so the four digits after it are the code. An absent
    // element gives an empty string.
    return at < 0 ? QString() : xml.mid(at + 15, 4);
  };
  // A name that differs from the enumeration only in case is found, and a code is accepted as it
  // stands. Neither may open the list, which the empty titles prove.
  EXPECT_EQ(kod("urząd skarbowy w testowie"), QStringLiteral("0202"));
  EXPECT_EQ(kod("0203"), QStringLiteral("0203"));
  EXPECT_TRUE(titles.isEmpty());
  EXPECT_EQ(kod("Nowy urząd"), QStringLiteral("0203"));
  EXPECT_EQ(titles, QStringList{QStringLiteral("Wybór urząd")});
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Drugi Urząd Skarbowy w Testowie - 0203"),
                                QStringLiteral("Urząd Skarbowy w Testowie - 0202")}));
  // The pick is remembered for the name, also for later documents.
  EXPECT_EQ(kod("Nowy urząd"), QStringLiteral("0203"));
  // Still one title after the second request for the same name: the pick was reused without
  // asking.
  EXPECT_EQ(titles.size(), 1);
}

TEST_F(DataXSDXMLTest, SetMaxCountLimitsTheRepetitionsOfTheElement) {
  // The "?" in front of the path makes the line a condition script, the only place where
  // SetMaxCount takes effect. The form has two children, and the limit of 1 drops the second
  // without making the build fail.
  data.AddDigX(QStringLiteral("pitx"),
               DigXBytesToText(FixtureDefinition(
                   QString(), 1, {QStringLiteral("?Deklaracja.PozycjeSzczegolowe.tns:Dziecko=SetMaxCount(1)")})));
  LoadForms(FixtureFormText());
  QString xml, forUser;
  bool userBreak = false;
  EXPECT_TRUE(data.GenerateXML(false, true, xml, forUser, userBreak)) << data.ListaBledowXML().join(u'\n').toStdString();
  EXPECT_EQ(xml.count(QLatin1String("<tns:Dziecko>")), 1);
  EXPECT_EQ(Eval(QStringLiteral("SetMaxCount(3)")), QStringLiteral("False")) << "outside a condition script";
}

// ---- Office choices and validation errors during a build ---------------------------------

struct OfficeChoiceCase {
  // Serves as the test's name as well.
  const char* name;
  const char* script;   // the value script of the office code
  const char* typed;    // what the form holds
  const char* pick;     // what the user picks
  const char* caption;  // the list's caption
  const char* result;   // the creation object's Result after the pick
  const char* code;     // the office code in the document
};

class OfficeChoiceTest : public DataXSDXMLTest, public ::testing::WithParamInterface<OfficeChoiceCase> {};

// DajKodUs picks through WyborUSProc, DajKodNaczelnikaUs through
// WyborNaczelnikaUSProc: each leaves its name and its own code on the
// creation object.
TEST_P(OfficeChoiceTest, EachFunctionHasItsOwnChoice) {
  // Uses the stand-alone test address library, because the choice opens only when there are
  // offices to list. The receipt library is given an ordinary temporary folder.
  const OfficeChoiceCase& c = GetParam();
  TGlobalRec wendok(QStringLiteral(KOLTAR_FAKE_WENDOK_DIR), QStringLiteral(KOLTAR_FAKE_WENDOK_DIR),
                    QStringLiteral("libekspedonlib.so"));
  TKwitlokLibrary kwitlok(dir);
  data.SetKodUSLibraries(&wendok, &kwitlok);
  // The value script of the case replaces the binding of the office code, so the function runs as
  // part of a normal build.
  ASSERT_TRUE(data.AddDigX(QStringLiteral("pitx"),
                           DigXBytesToText(FixtureDefinition(
                               QString(), 1,
                               {QStringLiteral("Deklaracja.Naglowek.tns:KodUrzedu=") + QString::fromUtf8(c.script)}))));
  // The head code list of the library's schema archive.
  WriteFile(dir + QStringLiteral("/resources/XSDFILES_HTA"),
            MakeHtaArchive({{"KodyNaczelnikowUS_v2-1E.xsd",
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xsd:schema "
                             "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n<xsd:simpleType name=\"TKodNaczelnika\">\n"
                             "<xsd:restriction base=\"xsd:string\">\n<xsd:enumeration value=\"0202 - NACZELNIK URZĘDU "
                             "SKARBOWEGO W BOLESŁAWCU\"/>\n</xsd:restriction>\n</xsd:simpleType>\n</xsd:schema>\n"}}));
  // The typed office goes into field 50, where the script looks for it. In the Head case the field
  // is empty.
  LoadForms(FixtureFormText(QStringLiteral("PITX"), QStringLiteral("p50=%1\n").arg(QString::fromUtf8(c.typed))));
  QStringList captions;
  data.OnListboxSelectItem = [&](const QString& caption, const QStringList& lista, QString& picked, int) {
    captions << caption;
    picked = QString::fromUtf8(c.pick);
    // Returns the position of the wanted entry, or -1 if the list does not hold exactly that text,
    // so a wrong list also fails the test.
    return int(lista.indexOf(picked));
  };
  QString nazwaUS;
  QString result;
  QString xml, forUser;
  bool userBreak = false;
  // The creation object is read in the end event, while the build still holds it; the copies are
  // checked afterwards.
  const bool ok = data.GenerateXML(false, true, xml, forUser, userBreak, {}, [&](bool) {
    nazwaUS = data.CreateXML()->nazwaUS;
    result = VarToStr(data.CreateXML()->Result);
  });
  EXPECT_TRUE(ok) << data.ListaBledowXML().join(u'\n').toStdString();
  EXPECT_EQ(captions, QStringList{QString::fromUtf8(c.caption)});
  EXPECT_EQ(nazwaUS, QString::fromUtf8(c.pick));
  EXPECT_EQ(result, QString::fromUtf8(c.result));
  EXPECT_TRUE(xml.contains(QStringLiteral("<tns:KodUrzedu>%1</tns:KodUrzedu>").arg(QString::fromUtf8(c.code))))
      << xml.toStdString();
  ASSERT_EQ(boxes.size(), 1) << "the user is told a list follows";
}

// The office typed in the first case is not one the library can resolve, so the list opens and the
// picked name leads to 0202. For the head the list shows the name without the "0202 - " that the
// schema entry carries, and Copy keeps the first four characters of what the function returns.
INSTANTIATE_TEST_SUITE_P(
    Functions, OfficeChoiceTest,
    ::testing::Values(OfficeChoiceCase{"Office", "DajKodUs(50)", "Urząd Skarbowy w Gdańsku", "URZĄD SKARBOWY W BOLESŁAWCU",
                                       "Wybór Urzędu Skarbowego", "0202", "0202"},
                      OfficeChoiceCase{"Head", "Copy(DajKodNaczelnikaUs(50), 1, 4)", "",
                                       "NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU",
                                       "Wybór Naczelnika Urzędu Skarbowego", "0202", "0202"}),
    [](const ::testing::TestParamInfo<OfficeChoiceCase>& info) { return std::string(info.param.name); });

// The offices are available, but no list handler is set, so no choice can be offered. Both
// functions then return nothing, and the box announcing a list must not appear.
TEST_F(DataXSDXMLTest, WithoutAListTheUserIsNotPromisedOne) {
  TGlobalRec wendok(QStringLiteral(KOLTAR_FAKE_WENDOK_DIR), QStringLiteral(KOLTAR_FAKE_WENDOK_DIR),
                    QStringLiteral("libekspedonlib.so"));
  TKwitlokLibrary kwitlok(dir);
  data.SetKodUSLibraries(&wendok, &kwitlok);
  LoadForms({QStringLiteral("[Form_1]"), QStringLiteral("ID=1"), QStringLiteral("symbol=PIT37"),
             QStringLiteral("Alias=PIT37"), QStringLiteral("p50=Urząd Skarbowy w Gdańsku")});
  EXPECT_EQ(Eval(QStringLiteral("DajKodUs(50) + DajKodNaczelnikaUs(50)")), QString());
  EXPECT_EQ(boxes, QStringList());
}

TEST_F(DataXSDXMLTest, ValidationErrorsHaveOneHeadingPerDocument) {
  // Both replaced bindings, for the year and for an amount, give values the schema does not
  // accept, so at least two errors are expected.
  ASSERT_TRUE(data.AddDigX(QStringLiteral("pitx"),
                           DigXBytesToText(FixtureDefinition(QString(), 1,
                                                             {QStringLiteral("Deklaracja.Naglowek.tns:Rok=\"dwa"),
                                                              QStringLiteral("Deklaracja.PozycjeSzczegolowe.tns:P_1=\"x")}))));
  LoadForms(FixtureFormText());
  QStringList told;
  // Collects the error lines as the host hears them, which is without the heading that the error
  // list gets.
  data.OnAddXMLError = [&](const QString& line) { told << line; };
  QString xml, forUser;
  bool userBreak = false;
  EXPECT_FALSE(data.GenerateXML(false, true, xml, forUser, userBreak));
  // A copy is needed here, because the second build appends to the same list.
  const QStringList first = data.ListaBledowXML();
  ASSERT_GE(told.size(), 2) << first.join(u'\n').toStdString();
  EXPECT_EQ(first, QStringList{QStringLiteral("[Błędy walidacji danych]")} + told);
  // The next document opens its own block.
  EXPECT_FALSE(data.GenerateXML(false, true, xml, forUser, userBreak));
  // The list is not emptied between builds: it holds heading and errors twice, so the host has to
  // clear it if it wants just the last document.
  EXPECT_EQ(data.ListaBledowXML(), first + first);
}

// ---- Sending with authorization data --------------------------------------------------------

TEST_F(DataXSDXMLTest, GetCzyBezPodpisuThenGenerateXMLBuilds) {
  // The definition's initial script answers through exports: JESTBEZPODPISU becomes the return
  // value and OPISBEZPODPISU the caption.
  AddFixtureDefinition(QStringLiteral(
      "procedure Start;\nbegin\n  Eksport('JESTBEZPODPISU') := 1;\n  Eksport('OPISBEZPODPISU') := 'x';\nend;"));
  TFormulData* main = LoadForms(FixtureFormText());
  QString caption;
  EXPECT_EQ(data.GetCzyBezPodpisu(main, caption, true), 1);
  EXPECT_EQ(caption, QStringLiteral("x"));
  // The question prepares a model of its own and frees it again, so the build that follows starts
  // anew and must still give the full document.
  EXPECT_EQ(data.XSDXML(), nullptr);
  QString xml, forUser;
  bool userBreak = false;
  EXPECT_TRUE(data.GenerateXML(false, true, xml, forUser, userBreak));
  EXPECT_EQ(xml.toUtf8(), QByteArray(kGoldenXml));

  TDataXSDXML other;
  other.SetProgramFolder(dir);
  other.AddDigX(QStringLiteral("pitx"), DigXBytesToText(FixtureDefinition()));
  // This definition has no initial script, so the answer is 0. The caption still holds "x" from
  // the first call, which shows that it is cleared and not left over.
  EXPECT_EQ(other.GetCzyBezPodpisu(main, caption, true), 0);
  EXPECT_TRUE(caption.isEmpty());
}

struct PodpisCase {
  const char* name;
  const char* nip;
  const char* pesel;
  const char* surname;
  const char* document;
  const char* expected;  // the document afterwards; <B> stands for the block
  const char* id;        // the identifier element of the block
};

class AppendPodpisTest : public ::testing::TestWithParam<PodpisCase> {};

TEST_P(AppendPodpisTest, PutsTheBlockIntoTheDocumentOnly) {
  const PodpisCase& c = GetParam();
  TVariantList values;
  TExportValuesRec rec(values);
  rec.SetText("NIP", QString::fromUtf8(c.nip));
  rec.SetText("PESEL", QString::fromUtf8(c.pesel));
  // The outer blanks must go and the tab must become a single space in the block.
  rec.SetText("IMIE", QStringLiteral(" Jan\tŁukasz "));
  rec.SetText("NAZWISKO", QString::fromUtf8(c.surname));
  rec.SetDATAUR(QDate(1980, 5, 17));
  // The raw amount has four decimal places, and the block carries two, so 12345.6789 is expected
  // as 12345.68.
  rec.SetKwotaPOP(Currency::FromRaw(123456789));  // 12345.6789
  // The document is passed as lines, as the function edits it line by line in place; joining with
  // the same separator gives the text to compare.
  QStringList xml = QString::fromUtf8(c.document).split(QStringLiteral("\r\n"));
  QStringList block;
  // A static call: the block is made from the exported values alone, without a definition or a
  // prepared form.
  TDataXSDXML::AppendPodpis(&rec, xml, block);
  const QString expectedBlock =
      QStringLiteral("<podp:DaneAutoryzujace xmlns:podp=\"http://e-deklaracje.mf.gov.pl/Repozytorium/Definicje/Podpis/\">") +
      QString::fromUtf8(c.id) +
      QStringLiteral("<podp:ImiePierwsze>Jan Łukasz</podp:ImiePierwsze><podp:Nazwisko>%1</podp:Nazwisko>"
                     "<podp:DataUrodzenia>1980-05-17</podp:DataUrodzenia><podp:Kwota>12345.68</podp:Kwota>"
                     "</podp:DaneAutoryzujace>")
          .arg(QString::fromUtf8(c.name) == u"Escapes" ? QStringLiteral("O&apos;Brien &amp; &lt;Syn&gt;")
                                                       : QStringLiteral("Nowak-Kowalska Ø"));
  // The block is returned as one line, also when the document has no place for it.
  EXPECT_EQ(block, QStringList{expectedBlock});
  QString expected = QString::fromUtf8(c.expected);
  expected.replace(QStringLiteral("<B>"), expectedBlock);
  EXPECT_EQ(xml.join(QStringLiteral("\r\n")), expected);
  // Without values there is nothing to build from, and null is refused with an exception.
  EXPECT_THROW(TDataXSDXML::AppendPodpis(nullptr, xml, block), std::logic_error);
}

// NIP comes first; a blank one gives way to PESEL, and with neither the block has no identifier.
// The block goes in front of a closing Deklaracja tag with or without the tns prefix, so the
// second document receives it twice. "<x/>" and the empty document stay as they are. Spaces around
// the hyphen of a surname are removed, and special characters are escaped.
INSTANTIATE_TEST_SUITE_P(
    Blocks, AppendPodpisTest,
    ::testing::Values(
        PodpisCase{"Nip", " 1234563218 ", "", "Nowak - Kowalska Ø", "<a>\r\n</tns:Deklaracja>",
                   "<a>\r\n<B></tns:Deklaracja>", "<podp:NIP>1234563218</podp:NIP>"},
        PodpisCase{"PeselWhenNipIsBlank", "   ", "80051712345", "Nowak -Kowalska Ø",
                   "<Deklaracja></Deklaracja><x></tns:Deklaracja>", "<Deklaracja><B></Deklaracja><x><B></tns:Deklaracja>",
                   "<podp:PESEL>80051712345</podp:PESEL>"},
        PodpisCase{"Escapes", "", "", "O'Brien & <Syn>", "<x/>", "<x/>", ""},
        PodpisCase{"NoDocument", "1", "", "Nowak-Kowalska Ø", "", "", "<podp:NIP>1</podp:NIP>"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace UDataXSDXML_test
