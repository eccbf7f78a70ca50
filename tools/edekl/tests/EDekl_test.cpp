// The program's own e-declaration files: every binding definition found in
// the program's resources, read, written back unchanged and turned into a
// valid document of its form; the code lists, their archive and the
// address-library stand-in; the lint of the scripts; and the shipped
// resources being exactly what the generator makes.

#include "tools/edekl/EDeklGen.h"

#include "conversion/TTrzymanyObiekt.h"
#include "document/URozliczenie.h"
#include "document/USendToEdek.h"
#include "document/forms/UPITFormuls.h"
#include "tools/edekl/tests/TypedPitWz.h"
#include "conversion/uGenerateSetFromXML.h"
#include "ekspedonlib/engine/DigXEncoding.h"
#include "ekspedonlib/engine/UDataXSDXML.h"
#include "ekspedonlib/engine/UHTAFiles.h"
#include "ekspedonlib/engine/UKodyUS.h"
#include "ekspedonlib/engine/UMRVXSDXML3.h"
#include "ekspedonlib/engine/XmlDoc.h"
#include "ekspedonlib/ui/model/uXmlXsltTransform.h"
#include "platform/ProgramResources.h"
#include "sending/UFormDataWriter.h"
#include "sending/USendToEDeklaracje.h"
#include "sending/tests/SendingLibrary.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferItem.h"
#include "transfer/TDataTransferSet.h"
#include "testing/TestEnvironment.h"
#include "vosk2lib/UKwitlokBinding.h"
#include "vosk2lib/UVosk2ZLib.h"
#include "vosk2lib/ekspedon/UVosk2ResourceMan.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <vector>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <gtest/gtest.h>

namespace EDekl_test {

using namespace ekspedon;

namespace {

const QString kSource = QStringLiteral(EDEKL_SOURCE_DIR);
const QString kTables = QStringLiteral(EDEKL_TABLES_DIR);
const QString kOut = QStringLiteral(EDEKL_OUT_DIR);
const QString kWendokDir = QStringLiteral(EDEKL_WENDOK_DIR);
const QString kOfficial = QStringLiteral(EDEKL_OFFICIAL_DIR);
const QString kManifests = QStringLiteral(EDEKL_MANIFEST_DIR);

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The forms with their boxes and annexes, as the generator reads them.
const QList<edekl::TFormularz>& Forms() {
  static const QList<edekl::TFormularz> forms = edekl::Formularze(kSource, kTables);
  return forms;
}

const edekl::TFormularz& Form(const QString& symbol) {
  for (const edekl::TFormularz& f : Forms())
    if (f.Symbol == symbol) return f;
  throw std::runtime_error("no form " + symbol.toStdString());
}

// The other spelling of a definition symbol: "PIT" at its head loses "IT",
// a "P" gains it.
QString OtherSpelling(const QString& symbol) {
  if (symbol.startsWith(QStringLiteral("PIT"), Qt::CaseInsensitive)) return symbol.left(1) + symbol.mid(3);
  if (symbol.startsWith(u'P', Qt::CaseInsensitive)) return symbol.left(1) + QStringLiteral("IT") + symbol.mid(1);
  return symbol;
}

// The definition text of a resource: "zipdeflate:" and a zlib stream of
// UTF-16LE, or the text itself.
QString DefinitionText(const QByteArray& resource) {
  QByteArray utf16 = resource;
  if (resource.startsWith("zipdeflate:")) {
    utf16.clear();
    EXPECT_EQ(ZLibInflate(QByteArrayView(resource).sliced(11), utf16), TZLibResult::Ok);
  }
  QString text;
  for (qsizetype i = 0; i + 1 < utf16.size(); i += 2)
    text += QChar(char16_t(uchar(utf16[i]) | (uchar(utf16[i + 1]) << 8)));
  return text;
}

// Finds the definition resource under its symbol or the other spelling.
QString ProgramDefinition(const QString& symbol) {
  QByteArray bytes;
  if (!FindProgramResource(symbol + QStringLiteral("_DIGX"), bytes) || bytes.isEmpty())
    FindProgramResource(OtherSpelling(symbol) + QStringLiteral("_DIGX"), bytes);
  return bytes.isEmpty() ? QString() : DefinitionText(bytes);
}

void CollectError(void* ctx, xmlErrorPtr error) {
  static_cast<QStringList*>(ctx)->append(QString::fromUtf8(error->message).trimmed());
}

// The Ministry's addresses of the common types resolve to the official
// files carried in the project, through their catalog, and nothing is
// fetched.
void OfflineCatalog() { EXPECT_TRUE(edekl::KatalogUrzedowy(kOfficial)); }

// What libxml2 finds wrong with the document against the schema file (its
// imports of the Ministry's types read offline through the catalog).
QStringList SchemaProblems(const QByteArray& xml, const QString& schemaFile) {
  OfflineCatalog();
  QStringList problems;
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(QFile::encodeName(schemaFile).constData());
  xmlSchemaSetParserStructuredErrors(pc, CollectError, &problems);
  xmlSchemaPtr schema = xmlSchemaParse(pc);
  xmlSchemaFreeParserCtxt(pc);
  if (!schema) return problems << QStringLiteral("schema not read");
  xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "document.xml", nullptr, XML_PARSE_NONET);
  if (!doc) {
    xmlSchemaFree(schema);
    return problems << QStringLiteral("document not read");
  }
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
  xmlSchemaSetValidStructuredErrors(vc, CollectError, &problems);
  if (xmlSchemaValidateDoc(vc, doc) != 0 && problems.isEmpty()) problems << QStringLiteral("invalid");
  xmlSchemaFreeValidCtxt(vc);
  xmlFreeDoc(doc);
  xmlSchemaFree(schema);
  return problems;
}

// The preview of the document through the form's stylesheet shipped in the
// library's resources ("" when it cannot be made).
QString Preview(const QByteArray& xml, const QString& stylesheetFile) {
  QByteArray xsl;
  if (!LoadPackedResource(stylesheetFile, &xsl)) return QString();
  EXPECT_TRUE(xsl.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  EXPECT_TRUE(xsl.contains("<xsl:stylesheet"));
  EXPECT_TRUE(xsl.contains("koltar2017.invalid"));
  xmlDocPtr styleDoc = xmlReadMemory(xsl.constData(), int(xsl.size()), "preview.xsl", nullptr, XML_PARSE_NONET);
  if (!styleDoc) return QString();
  xsltStylesheetPtr style = xsltParseStylesheetDoc(styleDoc);
  if (!style) {
    xmlFreeDoc(styleDoc);
    return QString();
  }
  QString out;
  if (xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "document.xml", nullptr, XML_PARSE_NONET)) {
    if (xmlDocPtr result = xsltApplyStylesheet(style, doc, nullptr)) {
      xmlChar* text = nullptr;
      int size = 0;
      if (xsltSaveResultToString(&text, &size, result, style) == 0 && text)
        out = QString::fromUtf8(reinterpret_cast<const char*>(text), size);
      xmlFree(text);
      xmlFreeDoc(result);
    }
    xmlFreeDoc(doc);
  }
  xsltFreeStylesheet(style);
  return out;
}

// Builds the document of the form-data text through the definition text,
// with the address-library stand-in and no receipt library.
bool Build(const edekl::TFormularz& f, const QStringList& formText, const QString& definition, QString& xml,
           bool* offered = nullptr, QString* caption = nullptr) {
  const QString dir = koltar::testing::MakeTempDir(QStringLiteral("edekl"));
  TGlobalRec wendok(kWendokDir, kWendokDir, QStringLiteral("libekspedonlib.so"));
  TKwitlokLibrary kwitlok(dir);
  ekspedon::TZestawFormularzy set;
  set.LoadFromStrings(formText);
  if (set.Count() < 1) return false;
  TDataXSDXML data;
  data.SetProgramFolder(dir);
  data.SetKodUSLibraries(&wendok, &kwitlok);
  if (!data.AddDigX(f.Symbol, definition)) return false;
  TFormulData* main = set.Items(0);
  if (offered) {
    QString text;
    data.SetMainFormulDataToXML(main);
    *offered = data.GetCzyBezPodpisu(main, text, true) == 1;
    if (caption) *caption = text;
  }
  QString forUser;
  bool userBreak = false;
  data.SetMainFormulDataToXML(main);
  const bool ok = data.GenerateXML(false, true, xml, forUser, userBreak);
  EXPECT_TRUE(ok) << data.ListaBledowXML().join(u'\n').toStdString();
  return ok;
}

class DefinitionTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DefinitionTest, IsFoundReadsBackAndBuildsAValidDocument) {
  const edekl::TFormularz& f = Form(QString::fromLatin1(GetParam()));
  // Found under its name, and under the other spelling of its symbol.
  const QString text = ProgramDefinition(f.Symbol);
  ASSERT_FALSE(text.isEmpty());
  EXPECT_EQ(ProgramDefinition(OtherSpelling(f.Symbol)), text);

  TMRVXSDXML model;
  ASSERT_NO_THROW(model.LoadDigXFromStream(DigXTextToBytes(text)));
  EXPECT_EQ(model.Version(), 1);
  EXPECT_EQ(model.VersionDigx(), 1);
  EXPECT_EQ(model.ObjectNameVersion(), 1);
  EXPECT_EQ(model.HTTPXSDFileName(), f.SchemaFile());
  EXPECT_TRUE(model.InitialScript().contains(
      QStringLiteral("AddResAlias('KodyUrzedowSkarbowych', 'KodyUrzedowSkarbowych_v4-0E')")));
  EXPECT_EQ(edekl::Lint(model, edekl::WszystkieSymbole(f)), QStringList());
  // Written and read back, the model and scripts stay as they were.
  QByteArray once, twice;
  ASSERT_TRUE(model.SaveDigXToStream(once, QString::fromLatin1(edekl::kDataText)));
  TMRVXSDXML again;
  ASSERT_NO_THROW(again.LoadDigXFromStream(once));
  ASSERT_TRUE(again.SaveDigXToStream(twice, QString::fromLatin1(edekl::kDataText)));
  if (once != twice) {
    qsizetype d = 0;
    while (d < once.size() && d < twice.size() && once[d] == twice[d]) ++d;
    ADD_FAILURE() << "differs at " << d << ":\n" << once.mid(std::max<qsizetype>(0, d - 300), 600).toStdString() << "\n----\n"
                  << twice.mid(std::max<qsizetype>(0, d - 300), 600).toStdString();
  }

  QString xml;
  bool offered = false;
  QString caption;
  EXPECT_TRUE(Build(f, edekl::TekstPrzykladowy(f), text, xml, &offered, &caption));
  EXPECT_EQ(offered, f.BezPodpisu);
  EXPECT_EQ(caption.contains(f.KodSystemowy), f.BezPodpisu) << caption.toStdString();
  EXPECT_EQ(SchemaProblems(xml.toUtf8(), kOut + u'/' + f.SchemaFile()), QStringList()) << xml.toStdString();
  const QString preview = Preview(xml.toUtf8(), f.StylesheetFile());
  QStringList shown{QStringLiteral("KOWALSKI"), QStringLiteral("JAN"), QStringLiteral("0202")};
  if (!f.DataUr.isEmpty()) shown << QStringLiteral("1980-05-17");
  if (!f.Adres.isEmpty()) shown << QStringLiteral("GARNCARSKA") << QStringLiteral("59-700");
  if (!f.IdM.isEmpty()) shown << QStringLiteral("KOWALSKA") << QStringLiteral("82010112345");
  // Every box of the document is shown, the annexes' too.
  for (const edekl::TPozycja& p : f.Pozycje)
    if (xml.contains(QStringLiteral("<tns:%1>").arg(p.Nazwa()))) shown << QStringLiteral("<td>%1</td>").arg(p.Nazwa().mid(2));
  for (const edekl::TZalacznik& z : f.Zalaczniki) {
    shown << z.KodSystemowy;
    for (const edekl::TPozycja& p : z.Pozycje)
      if (xml.contains(QStringLiteral("<%1:%2>").arg(z.Prefix(), p.Nazwa())))
        shown << QStringLiteral("<td>%1</td>").arg(p.Nazwa().mid(2));
    for (const edekl::TGrupa& g : z.Grupy)
      for (const edekl::TPoleGrupy& field : g.Pola)
        if (xml.contains(QStringLiteral("<%1:%2>").arg(z.Prefix(), field.Element)))
          shown << QStringLiteral("<td>%1</td>").arg(field.Element.mid(2));
  }
  for (const QString& part : shown) EXPECT_TRUE(preview.contains(part)) << part.toStdString() << "\n" << preview.toStdString();
  // The official header, subjects and address.
  const QString person = f.DataUr.isEmpty() ? QStringLiteral("tns") : QStringLiteral("etd");
  QStringList parts{QStringLiteral("kodPodatku=\"PIT\""), QStringLiteral("rodzajZobowiazania=\"Z\""),
                    QStringLiteral("kodSystemowy=\"%1\"").arg(f.KodSystemowy),
                    QStringLiteral("<tns:KodUrzedu>0202</tns:KodUrzedu>"),
                    QStringLiteral("<tns:Podmiot1 rola=\"Podatnik\"><%1:OsobaFizyczna><%1:NIP>1234563218</%1:NIP>"
                                   "<%1:ImiePierwsze>JAN</%1:ImiePierwsze><%1:Nazwisko>KOWALSKI</%1:Nazwisko>")
                        .arg(person),
                    QStringLiteral("</tns:PozycjeSzczegolowe><tns:Pouczenia>1</tns:Pouczenia>")};
  if (!f.Cel.isEmpty()) parts << QStringLiteral("<tns:CelZlozenia poz=\"P_%1\">2</tns:CelZlozenia>").arg(f.Cel);
  if (!f.DataUr.isEmpty()) parts << QStringLiteral("<etd:DataUrodzenia>1980-05-17</etd:DataUrodzenia>");
  if (!f.Adres.isEmpty())
    parts << QStringLiteral("<%1:AdresZamieszkania rodzajAdresu=\"RAD\"><etd:AdresPol><etd:KodKraju>PL</etd:KodKraju>"
                            "<etd:Wojewodztwo>DOLNOŚLĄSKIE</etd:Wojewodztwo><etd:Powiat>BOLESŁAWIECKI</etd:Powiat>"
                            "<etd:Gmina>BOLESŁAWIEC</etd:Gmina><etd:Ulica>GARNCARSKA</etd:Ulica><etd:NrDomu>10</etd:NrDomu>"
                            "<etd:NrLokalu>2</etd:NrLokalu><etd:Miejscowosc>BOLESŁAWIEC</etd:Miejscowosc>"
                            "<etd:KodPocztowy>59-700</etd:KodPocztowy><etd:Poczta>BOLESŁAWIEC</etd:Poczta></etd:AdresPol>"
                            "</%1:AdresZamieszkania></tns:Podmiot1>")
                 .arg(person);
  for (const QString& part : parts) EXPECT_TRUE(xml.contains(part)) << part.toStdString() << "\n" << xml.toStdString();
  EXPECT_EQ(xml.contains(QStringLiteral("<tns:Podmiot2 rola=\"Małżonek\"><tns:OsobaFizyczna><etd:PESEL>82010112345</etd:PESEL>"
                                        "<etd:ImiePierwsze>ANNA</etd:ImiePierwsze><etd:Nazwisko>KOWALSKA</etd:Nazwisko>"
                                        "<etd:DataUrodzenia>1982-01-01</etd:DataUrodzenia></tns:OsobaFizyczna></tns:Podmiot2>")),
            !f.IdM.isEmpty())
      << xml.toStdString();
  // Neither the program's own types, nor an annex number, nor an address box
  // among the detailed boxes.
  EXPECT_FALSE(xml.contains(QStringLiteral("koltar2017.invalid/edeklaracje/typy")));
  EXPECT_FALSE(xml.contains(QStringLiteral("numer=")));
  for (const QString& box : f.Adres) EXPECT_FALSE(xml.contains(QStringLiteral("<tns:P_%1>").arg(box))) << box.toStdString();
  if (f.MaDzieci()) {
    EXPECT_TRUE(xml.contains(QStringLiteral("<tns:Dziecko><tns:PESEL>12345678901</tns:PESEL><tns:ImiePierwsze>ALA")) &&
                xml.contains(QStringLiteral("<tns:PESEL>23456789012</tns:PESEL>")) &&
                xml.contains(QStringLiteral("<tns:Miesiace>111111111111</tns:Miesiace>")) &&
                xml.contains(QStringLiteral("<tns:CalyRok>1</tns:CalyRok><tns:Kwota>")))
        << xml.toStdString();
  } else if (!f.Pozycje.isEmpty()) {
    EXPECT_TRUE(xml.contains(QStringLiteral("<tns:P_"))) << "the detailed boxes are written";
  }
  // Each annex is its own document, written from its own form, a
  // repeatable one twice: its header, its subjects, its boxes.
  for (const edekl::TZalacznik& z : f.Zalaczniki) {
    const QString start = QStringLiteral("<%1:%2").arg(z.Prefix(), z.NazwaElementu());
    const QString end = QStringLiteral("</%1:%2>").arg(z.Prefix(), z.NazwaElementu());
    EXPECT_EQ(xml.count(start), std::min(z.Najwiecej, 2)) << start.toStdString() << "\n" << xml.toStdString();
    for (qsizetype at = xml.indexOf(start); at >= 0; at = xml.indexOf(start, at + 1)) {
      const QString body = xml.mid(at, xml.indexOf(end, at) - at);
      EXPECT_TRUE(body.contains(QStringLiteral("<%1:Naglowek><%1:KodFormularza kodSystemowy=\"%2\" wersjaSchemy=\"1-0E\">%3"
                                               "</%1:KodFormularza><%1:WariantFormularza>%4</%1:WariantFormularza>")
                                    .arg(z.Prefix(), z.KodSystemowy, z.Kod.toHtmlEscaped(), z.WariantFormularza)))
          << body.toStdString();
      if (!z.Id.isEmpty()) {
        EXPECT_TRUE(body.contains(QStringLiteral("<%1:Podmiot1 rola=\"Podatnik\"><%1:OsobaFizyczna><etd:NIP>1234563218</etd:NIP>")
                                      .arg(z.Prefix())))
            << body.toStdString();
      }
      EXPECT_EQ(body.contains(QStringLiteral("<%1:Podmiot2 rola=\"Małżonek\"><%1:OsobaFizyczna><etd:PESEL>82010112345")
                                  .arg(z.Prefix())),
                z.MaMalzonka())
          << body.toStdString();
      if (!z.Pozycje.isEmpty()) {
        EXPECT_TRUE(std::any_of(z.Pozycje.begin(), z.Pozycje.end(), [&](const edekl::TPozycja& p) {
          return body.contains(QStringLiteral("<%1:%2>").arg(z.Prefix(), p.Nazwa()));
        })) << body.toStdString();
      }
      EXPECT_FALSE(body.contains(QStringLiteral(">123.45<"))) << "nothing of the main form in the annex";
      // The first two blocks of each repeated section, one group each.
      for (const edekl::TGrupa& g : z.Grupy)
        EXPECT_EQ(body.count(QStringLiteral("<%1:%2 typ=\"G\">").arg(z.Prefix(), g.Nazwa)), std::min(g.Bloki(), 2))
            << body.toStdString();
    }
  }
  // The authorisation data appended as the last child validates, and the
  // block itself validates against the Ministry's schema of it.
  TVariantList values;
  TExportValuesRec rec(values);
  rec.SetText("NIP", QStringLiteral("1234563218"));
  rec.SetText("IMIE", QStringLiteral("JAN"));
  rec.SetText("NAZWISKO", QStringLiteral("KOWALSKI"));
  rec.SetDATAUR(QDate(1980, 5, 17));
  rec.SetKwotaPOP(Currency::FromRaw(123450000));
  QStringList signedXml{xml};
  QStringList block;
  TDataXSDXML::AppendPodpis(&rec, signedXml, block);
  ASSERT_EQ(block.size(), 1);
  EXPECT_EQ(SchemaProblems(signedXml.join(QString()).toUtf8(), kOut + u'/' + f.SchemaFile()), QStringList());
  EXPECT_EQ(SchemaProblems(block.first().toUtf8(), kOfficial + QStringLiteral("/Podpis_DaneAutoryzujace.xsd")), QStringList());
}

INSTANTIATE_TEST_SUITE_P(EveryForm, DefinitionTest,
                         ::testing::Values("PIT37_24", "PIT36_25", "P28_20", "P36L_14", "PIT38_12", "PIT39_8",
                                           "PCFC_2", "PIT16A_9A", "PIT19A_8A", "PITOP_1", "PITOP_1A", "PITWZ_1A",
                                           "ZAP3_3", "ZAP3_4"));

TEST(JointReturn, WithoutTheSpousesDataThereIsNoSecondSubject) {
  const edekl::TFormularz& f = Form(QStringLiteral("PIT37_24"));
  QString xml;
  ASSERT_TRUE(Build(f, edekl::TekstPrzykladowy(f, false), ProgramDefinition(f.Symbol), xml));
  EXPECT_FALSE(xml.contains(QStringLiteral("Podmiot2")));
  EXPECT_EQ(SchemaProblems(xml.toUtf8(), kOut + u'/' + f.SchemaFile()), QStringList());
}

// ---- Every form the program sends, from its real forms --------------------------------------

// What a user types into the boxes of a settlement's documents, by the member
// a box binds; amounts go into every amount box the user may fill (falling
// down the form, so that a part stays below the total it is a part of), so
// every box the forms offer reaches the document.
void TypeLikeAUser(TRozliczenie& r) {
  for (TPITFormul* f : r.ALLPITFormulList()) {
    int amount = 0;
    IDataTransferForm* form = f->DataTransferForm().get();
    const bool ownerSpouse = f->Kogo() == kogo_malzonka;
    for (int i = 0; i < form->ItemCount(); ++i) {
      TIntf<IDataTransferItem> item = form->GetItem(i);
      if (!item || item->IsResultField() || item->GetIsDuplikat() || !item->GetEnabled()) continue;
      const QString a = item->GetAnalytic();
      const bool spouse = a.contains(QStringLiteral(".Malzonek.")) || (ownerSpouse && !a.contains(QStringLiteral(".Podatnik.")));
      const auto is = [&](const QByteArray& member) { return a.endsWith(QLatin1String(member)); };
      const auto text = [&](const QString& value) { item->SetAsString(value); };
      if (item->DataType() == dtt_Text) {
        if (is("PESELDziecka.Tekst")) text(QStringLiteral("15271212340"));
        else if (is("ImieDziecka.Tekst")) text(QStringLiteral("ALA"));
        else if (is("NazwiskoDziecka.Tekst")) text(QStringLiteral("KOWALSKA"));
        else if (is("NumerID.Tekst") || is("NumerIdentyfikacyjnyOsobyFizycznej.Tekst") || is("IdPESELLubNIP.Tekst"))
          text(spouse ? QStringLiteral("82010112345") : QStringLiteral("1234563218"));
        else if (is(".Nazwisko.Tekst") || is("NazwaPelnaNazwisko.Tekst")) text(spouse ? QStringLiteral("KOWALSKA") : QStringLiteral("KOWALSKI"));
        else if (is(".Imie.Tekst") || is(".PierwszeImie.Tekst") || is("NazwaSkrocPierwszeImie.Tekst")) text(spouse ? QStringLiteral("ANNA") : QStringLiteral("JAN"));
        else if (is("Kraj.Tekst") && a.contains(QStringLiteral("Adres"))) text(QStringLiteral("POLSKA"));
        else if (is("Wojewodztwo.Tekst")) text(QStringLiteral("DOLNOŚLĄSKIE"));
        else if (is("Powiat.Tekst")) text(QStringLiteral("BOLESŁAWIECKI"));
        else if (is("Gmina.Tekst")) text(QStringLiteral("BOLESŁAWIEC"));
        else if (is("Ulica.Tekst")) text(QStringLiteral("GARNCARSKA"));
        else if (is("NrDomu.Tekst")) text(QStringLiteral("10"));
        else if (is("NrLokalu.Tekst")) text(QStringLiteral("2"));
        else if (is("Miejscowosc.Tekst")) text(QStringLiteral("BOLESŁAWIEC"));
        else if (is("KodPocztowy.Tekst")) text(QStringLiteral("59-700"));
        else if (is("Poczta.Tekst")) text(QStringLiteral("BOLESŁAWIEC"));
        else if (a.contains(QStringLiteral("Naczelnik"))) text(QStringLiteral("Naczelnik Urzędu Skarbowego w Bolesławcu"));
        else if (a.contains(QStringLiteral("Urzad")) || is("_US.Tekst")) text(QStringLiteral("Urząd Skarbowy w Bolesławcu"));
        else if (a.contains(QStringLiteral("Obdarowan"))) text(QStringLiteral("FUNDACJA POMOCY"));
      } else if (item->DataType() == dtt_DateTime) {
        const auto date = [&](const QDate& d) { item->SetAsDate(double(QDate(1899, 12, 30).daysTo(d))); };
        if (is("DataUrDziecka.Data")) date(QDate(2015, 7, 12));
        else if (is("DataUr.Data") || is("DataUrodzenia.Data")) date(spouse ? QDate(1982, 1, 1) : QDate(1980, 5, 17));
        else if (is("DataOd.Data")) date(QDate(2017, 1, 1));
        else if (is("DataDo.Data")) date(QDate(2017, 12, 31));
      } else if (item->DataType() == dtt_Bool) {
        // The first child for the whole year, the second for January to June.
        if (is("[1].PITO_OdliczeniePITOsobaFizyczna.PITO_OdliczenieCalyRok.Logiczny") && !spouse) item->SetAsBool(true);
        for (int m = 1; m <= 6; ++m)
          if (is(QStringLiteral("[2].PITO_OdliczeniePITOsobaFizyczna.PITO_OdliczenieMiesiac.%1.Logiczny").arg(m).toLatin1()) && !spouse)
            item->SetAsBool(true);
      } else if (item->DataType() == dtt_Currency && (!a.startsWith(QStringLiteral("SSER.")) || a.contains(QStringLiteral("Koszt")))) {
        // (SSE-R: the costs only, so that the aid stays within them)
        item->SetAsCurr(Currency::FromUnits(90000 - 150 * amount++));
      }
    }
  }
  r.ToCalculate();
}

// The form-data text the program hands to the sending library for the
// settlement, and the binding definitions with it, through the program's
// own sending bridge and the recording stand-in of the library.
QString SentText(TRozliczenie& r, QMap<QString, QString>& definitions) {
  sending_test::TFakeLibrary library;
  InstallSendToEDeklaracjeFactory();
  SendToEdek(r, 0, nullptr, nullptr, nullptr);
  definitions = library.State().DigX;
  return library.State().Data.value(0);
}

// The document the sending library generates from a return's form data
// with its binding definition.
QString GeneratedDocument(TFormulData* main, const QString& definition) {
  const QString dir = koltar::testing::MakeTempDir(QStringLiteral("edekl"));
  TGlobalRec wendok(kWendokDir, kWendokDir, QStringLiteral("libekspedonlib.so"));
  TKwitlokLibrary kwitlok(dir);
  TDataXSDXML data;
  data.SetProgramFolder(dir);
  data.SetKodUSLibraries(&wendok, &kwitlok);
  EXPECT_TRUE(data.AddDigX(main->DigXName(), definition));
  data.SetMainFormulDataToXML(main);
  QString xml, forUser;
  bool userBreak = false;
  EXPECT_TRUE(data.GenerateXML(false, true, xml, forUser, userBreak)) << data.ListaBledowXML().join(u'\n').toStdString();
  return xml;
}

// The printed box labels of a form page ("11", "148a", "D.1.01", "E.1.5"):
// the boxes without a parent and the options of a check-box group; an
// internal sub-box (a box under another) has none.
QSet<QString> PrintedLabels(const QString& layoutSymbol) {
  QSet<QString> labels;
  QFile file(kManifests + u'/' + layoutSymbol + QStringLiteral(".manifest"));
  if (!file.open(QIODevice::ReadOnly)) return labels;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
    const QStringList c = line.split(u'\t');
    if (c.size() < 6 || c[0] == u"form") continue;
    if (!c[5].isEmpty() && c[0] != u"0") continue;
    // A check box's label names its box ("E.29_1" and "11a_1": boxes 29
    // and 11a), a box of a section may carry the section's letter.
    static const QRegularExpression option(QStringLiteral("^(?:[A-Z]\\.)?([0-9]+[a-z]?)(?:_[0-9]+)?$"));
    const QString label = QString(c[2]).remove(u'=');
    labels.insert(label);
    if (const QRegularExpressionMatch m = option.match(label); m.hasMatch()) labels.insert(m.captured(1));
  }
  return labels;
}

// A box element names a printed box: "P_148a" box 148a, "P_42_1" box 42.1;
// a group's child "P_E5" box E.<block>.5 ("P_E5_3" one of its options).
bool IsPrintedBox(const QString& element, const QString& group, const QSet<QString>& labels) {
  const QString box = element.mid(2);
  if (group.isEmpty()) {
    if (labels.contains(box)) return true;
    static const QRegularExpression part(QStringLiteral("^([0-9]+)_([0-9]+)$"));
    const QRegularExpressionMatch m = part.match(box);
    return m.hasMatch() && labels.contains(m.captured(1) + u'.' + m.captured(2));
  }
  const QString letter = group.mid(2);
  static const QRegularExpression field(QStringLiteral("^([A-Z])([0-9]+)(?:_([0-9]+))?$"));
  const QRegularExpressionMatch m = field.match(box);
  if (!m.hasMatch() || m.captured(1) != letter) return false;
  const QRegularExpression printed(QStringLiteral("^%1\\.[0-9]+\\.0*%2%3$")
                                       .arg(letter, m.captured(2), m.captured(3).isEmpty() ? QString() : QStringLiteral("[a-z]?")));
  return std::any_of(labels.begin(), labels.end(), [&](const QString& l) { return printed.match(l).hasMatch(); });
}

// The form pages of the documents (the layout symbol the program draws them
// with), by the definition or annex symbol they are sent under.
QString LayoutOf(const QString& symbol) {
  static const QMap<QString, QString> layouts{
      {QStringLiteral("PIT37_24"), QStringLiteral("P37_24")},   {QStringLiteral("PIT36_25"), QStringLiteral("P36_25")},
      {QStringLiteral("P28_20"), QStringLiteral("P28_20")},     {QStringLiteral("P36L_14"), QStringLiteral("P36L_14")},
      {QStringLiteral("PIT38_12"), QStringLiteral("P38_12")},   {QStringLiteral("PIT39_8"), QStringLiteral("P39_8")},
      {QStringLiteral("PCFC_2"), QStringLiteral("PCFC_2")},     {QStringLiteral("PIT16A_9A"), QStringLiteral("P16A_9")},
      {QStringLiteral("PIT19A_8A"), QStringLiteral("P19A_8")},  {QStringLiteral("PITOP_1"), QStringLiteral("POP_1")},
      {QStringLiteral("PITOP_1A"), QStringLiteral("POP_1")},    {QStringLiteral("ZAP3_3"), QStringLiteral("Z3_4")},
      {QStringLiteral("ZAP3_4"), QStringLiteral("Z3_4")},       {QStringLiteral("PITO_22A"), QStringLiteral("PO_22A")},
      {QStringLiteral("PITD_26A"), QStringLiteral("PD_26A")},   {QStringLiteral("PIT2K_8C"), QStringLiteral("P2K_8B")},
      {QStringLiteral("ORZU_2B"), QStringLiteral("ORZU_2B")},   {QStringLiteral("PITB_15"), QStringLiteral("PB_15")},
      {QStringLiteral("PITZ_6B"), QStringLiteral("PZ_6A")},     {QStringLiteral("PITZG_5C"), QStringLiteral("PZG_5C")},
      {QStringLiteral("PITM_7B"), QStringLiteral("PM_7A")},     {QStringLiteral("PITDS_2"), QStringLiteral("PDS_2")},
      {QStringLiteral("P28A_17"), QStringLiteral("P28A_17")},   {QStringLiteral("P28B_14A"), QStringLiteral("P28B_14")},
      {QStringLiteral("PITBR_2"), QStringLiteral("PBR_2")},     {QStringLiteral("PITTP_1"), QStringLiteral("PTP_1")},
      {QStringLiteral("SPROF_1"), QStringLiteral("SPRMT_1")},   {QStringLiteral("SSER_5A"), QStringLiteral("SSE_5A")}};
  return layouts.value(symbol);
}

struct SentCase {
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  // Adds the documents of the settlement, every annex the return carries
  // included.
  std::function<void(TRozliczenie&)> make;
  // A form sent on its own, not from the settlement: its form-data text (and
  // the definitions it goes with).
  std::function<QString(QMap<QString, QString>&)> alone = nullptr;
};

void PrintTo(const SentCase& c, std::ostream* os) { *os << c.name; }

QString TypedPitWz(QMap<QString, QString>& definitions) {
  definitions.insert(QStringLiteral("PITWZ_1A"), ProgramDefinition(QStringLiteral("PITWZ_1A")));
  return edekl_test::TypedPitWzText();
}

// Adds the taxpayer's return with one annex of every kind it carries, and in
// a joint settlement the spouse's own annexes too (PIT/O and PIT/D are one
// annex of both spouses).
template <class Collection>
void WithEveryAnnex(TRozliczenie& r, Collection* returns) {
  TPITFormul* main = returns->AddFormul(kogo_podatnika);
  ASSERT_NE(main, nullptr);
  const bool joint = r.RodzajRozliczenia() == rrMalzonkowRazem;
  for (TFormulCollection* c : std::vector<TFormulCollection*>(main->SubFormulCollectionList())) {
    c->AddExternal(kogo_podatnika);
    if (joint && !dynamic_cast<dokumenty::TPITOCollection*>(c) && !dynamic_cast<dokumenty::TPITDCollection*>(c))
      c->AddExternal(kogo_malzonka);
  }
}

class SentDocumentTest : public ::testing::TestWithParam<SentCase> {};

// The documents a settlement sends, typed as a user types them and handed to
// the library by the program's sending bridge: each validates against its
// schema with the Ministry's common types, carries no type of the program's
// own, no annex number and no box the form does not print.
TEST_P(SentDocumentTest, ValidatesAndNamesOnlyPrintedBoxes) {
  TRozliczenie r(GetParam().kind, nullptr);
  QMap<QString, QString> definitions;
  QString text;
  if (GetParam().alone) {
    text = GetParam().alone(definitions);
  } else {
    GetParam().make(r);
    TypeLikeAUser(r);
    text = SentText(r, definitions);
  }
  ASSERT_FALSE(text.isEmpty());
  ekspedon::TZestawFormularzy set;
  set.LoadFromStrings(text.split(QStringLiteral("\r\n")));
  int documents = 0;
  for (int i = 0; i < set.Count(); ++i) {
    TFormulData* main = set.Items(i);
    if (main->MainDataCount() > 0) continue;
    ++documents;
    SCOPED_TRACE(main->ProjectSymbol().toStdString());
    const QString definition = definitions.value(main->DigXName());
    ASSERT_FALSE(definition.isEmpty()) << main->DigXName().toStdString();
    TMRVXSDXML model;
    model.LoadDigXFromStream(DigXTextToBytes(definition));
    const QString xml = GeneratedDocument(main, definition);
    EXPECT_EQ(SchemaProblems(xml.toUtf8(), kOut + u'/' + model.HTTPXSDFileName()), QStringList()) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("koltar2017.invalid/edeklaracje/typy")));
    EXPECT_FALSE(xml.contains(QStringLiteral(" numer=")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<tns:KodUrzedu>0202</tns:KodUrzedu>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral(":NIP>1234563218</"))) << xml.toStdString();
    // A number goes out as the form prints it: a count whole, an amount or
    // a percentage with two decimals at most.
    static const QRegularExpression longDecimal(QStringLiteral(">-?[0-9]+\\.[0-9]{3,}<"));
    EXPECT_FALSE(xml.contains(longDecimal)) << xml.toStdString();
    // Every box element is a box its form page prints: the main form's
    // under the detailed boxes, each annex's under its own.
    XmlDoc doc = XmlDoc::Parse(xml.toUtf8());
    ASSERT_TRUE(doc);
    const auto check = [&](xmlNodePtr boxes, const QString& layout) {
      if (layout.isEmpty()) return;  // PIT-WZ: its boxes are the program's own list, it has no form page
      const QSet<QString> labels = PrintedLabels(layout);
      ASSERT_FALSE(labels.isEmpty()) << layout.toStdString();
      for (xmlNodePtr n = XmlFirstElement(boxes); n; n = XmlNextElement(n)) {
        const QString name = QString::fromUtf8(XmlName(n));
        if (XmlFirstElement(n)) {
          for (xmlNodePtr c = XmlFirstElement(n); c; c = XmlNextElement(c)) {
            const QString child = QString::fromUtf8(XmlName(c));
            EXPECT_TRUE(IsPrintedBox(child, name, labels)) << layout.toStdString() << " " << name.toStdString() << "/" << child.toStdString();
          }
        } else {
          EXPECT_TRUE(IsPrintedBox(name, QString(), labels)) << layout.toStdString() << " " << name.toStdString();
        }
      }
    };
    QStringList kinds;
    for (int s = 0; s < main->SubDataCount(); ++s) kinds << main->SubData(s)->ProjectSymbol();
    const edekl::TFormularz* form = nullptr;
    for (const edekl::TFormularz& f : Forms())
      if (f.SchemaFile() == model.HTTPXSDFileName()) form = &f;
    ASSERT_NE(form, nullptr) << model.HTTPXSDFileName().toStdString();
    int annexes = 0;
    for (xmlNodePtr n = XmlFirstElement(xmlDocGetRootElement(doc.get())); n; n = XmlNextElement(n)) {
      if (XmlName(n) == "PozycjeSzczegolowe") check(n, LayoutOf(form->Symbol));
      if (XmlName(n) != "Zalaczniki") continue;
      // PIT-WZ's children are its own "Dziecko" elements, four to a form of
      // its children's annex.
      if (form->MaDzieci()) {
        EXPECT_EQ(XmlElementChildCount(n), 2);
        EXPECT_TRUE(xml.contains(QStringLiteral("<tns:Dziecko><tns:ImiePierwsze>Ola</tns:ImiePierwsze><tns:Nazwisko>"
                                                "Kowalska</tns:Nazwisko><tns:DataUrodzenia>2015-06-05<")) &&
                    xml.contains(QStringLiteral("<tns:Dziecko><tns:PESEL>16291512347</tns:PESEL><tns:CalyRok>")));
        annexes = main->SubDataCount();
        continue;
      }
      for (xmlNodePtr z = XmlFirstElement(n); z; z = XmlNextElement(z), ++annexes) {
        EXPECT_EQ(xmlHasProp(z, BAD_CAST "numer"), nullptr);
        const edekl::TZalacznik* annex = nullptr;
        for (const edekl::TZalacznik& a : form->Zalaczniki)
          if (a.NazwaElementu().toUtf8() == XmlName(z)) annex = &a;
        ASSERT_NE(annex, nullptr) << XmlName(z).toStdString();
        if (xmlNodePtr boxes = XmlFirstChildElement(z, "PozycjeSzczegolowe")) check(boxes, LayoutOf(annex->SymbolFormy));
        // Each annex identifies its person (the taxpayer, or the spouse in a
        // spouse's own annex) as the return does.
        xmlNodePtr subject = XmlFirstChildElement(z, "Podmiot1");
        const QByteArray who = subject ? XmlTextContent(subject) : QByteArray();
        EXPECT_TRUE(who.contains("1234563218JANKOWALSKI") || who.contains("82010112345ANNAKOWALSKA"))
            << XmlName(z).toStdString() << " " << who.toStdString();
      }
    }
    // PIT/O's children: the ticked months and the whole year inside each
    // child's group, never as boxes of their own.
    if (xml.contains(QStringLiteral("<zpito:P_E typ=\"G\">"))) {
      EXPECT_TRUE(xml.contains(QStringLiteral("<zpito:P_E4>2015-07-12</zpito:P_E4><zpito:P_E5>1</zpito:P_E5>")))
          << xml.toStdString();
      EXPECT_FALSE(xml.contains(QStringLiteral("<zpito:P_E5_7>"))) << xml.toStdString();
      EXPECT_TRUE(xml.contains(QStringLiteral("<zpito:P_E4>2015-07-12</zpito:P_E4><zpito:P_E5_1>1</zpito:P_E5_1>"
                                              "<zpito:P_E5_2>1</zpito:P_E5_2><zpito:P_E5_3>1</zpito:P_E5_3>"
                                              "<zpito:P_E5_4>1</zpito:P_E5_4><zpito:P_E5_5>1</zpito:P_E5_5>"
                                              "<zpito:P_E5_6>1</zpito:P_E5_6>")))
          << xml.toStdString();
    }
    // Every annex the settlement sends with the return is in its document.
    EXPECT_EQ(annexes, main->SubDataCount()) << kinds.join(u' ').toStdString() << "\n" << xml.toStdString();
  }
  EXPECT_GE(documents, 1);
}


INSTANTIATE_TEST_SUITE_P(
    EveryForm, SentDocumentTest,
    ::testing::Values(
        SentCase{"PIT37", rrPodatnika, [](TRozliczenie& r) { WithEveryAnnex(r, r.PIT37Collection()); }},
        SentCase{"PIT37Joint", rrMalzonkowRazem, [](TRozliczenie& r) { WithEveryAnnex(r, r.PIT37Collection()); }},
        SentCase{"PIT36", rrPodatnika, [](TRozliczenie& r) { WithEveryAnnex(r, r.PIT36Collection()); }},
        SentCase{"PIT36Joint", rrMalzonkowRazem, [](TRozliczenie& r) { WithEveryAnnex(r, r.PIT36Collection()); }},
        SentCase{"PIT28", rrPodatnika, [](TRozliczenie& r) { WithEveryAnnex(r, r.PIT28Collection()); }},
        SentCase{"PIT36L", rrPodatnika, [](TRozliczenie& r) { WithEveryAnnex(r, r.PIT36LCollection()); }},
        SentCase{"PIT38", rrPodatnika, [](TRozliczenie& r) { WithEveryAnnex(r, r.PIT38Collection()); }},
        SentCase{"PIT39", rrPodatnika, [](TRozliczenie& r) { WithEveryAnnex(r, r.PIT39Collection()); }},
        SentCase{"PITCFC", rrPodatnika, [](TRozliczenie& r) { WithEveryAnnex(r, r.PITCFCCollection()); }},
        SentCase{"PIT16A", rrPodatnika, [](TRozliczenie& r) { WithEveryAnnex(r, r.PIT16ACollection()); }},
        SentCase{"PIT19A", rrPodatnika, [](TRozliczenie& r) { WithEveryAnnex(r, r.PIT19ACollection()); }},
        SentCase{"PITOP", rrPodatnika, [](TRozliczenie& r) { WithEveryAnnex(r, r.PITOPCollection()); }},
        SentCase{"ZAP3", rrPodatnika, [](TRozliczenie& r) { WithEveryAnnex(r, r.ZAP3Collection()); }},
        SentCase{"PITWZ", rrPodatnika, nullptr, TypedPitWz}),
    [](const ::testing::TestParamInfo<SentCase>& i) { return std::string(i.param.name); });

// ---- A taxpayer living abroad ---------------------------------------------------------------

struct TAbroadCase {
  const char* Name;
  const char* Country;  // as the country box holds it
  const char* Code;     // the document's country code
};

class AbroadTest : public ::testing::TestWithParam<TAbroadCase> {};

// A PIT-37 of a taxpayer whose address is abroad: the country's name in the
// address box gives the Ministry's country code in etd:AdresZagr and the
// document validates. The names are the program's country table's (the
// Ministry's), in any letter case, and those its earlier table gave, which
// settlements saved then hold.
TEST_P(AbroadTest, TheCountrysNameGivesItsCodeAndTheDocumentValidates) {
  TRozliczenie r(rrPodatnika, nullptr);
  ASSERT_NE(r.PIT37Collection()->AddFormul(kogo_podatnika), nullptr);
  TypeLikeAUser(r);
  for (TPITFormul* f : r.ALLPITFormulList()) {
    IDataTransferForm* form = f->DataTransferForm().get();
    for (int i = 0; i < form->ItemCount(); ++i) {
      TIntf<IDataTransferItem> item = form->GetItem(i);
      const QString a = item ? item->GetAnalytic() : QString();
      if (!a.contains(QStringLiteral(".Podatnik.AdresOsobyFizycznej.")) || item->DataType() != dtt_Text) continue;
      const QString box = a.section(u'.', -2, -2);
      static const QMap<QString, QString> abroad{{QStringLiteral("Ulica"), QStringLiteral("VINOHRADSKÁ")},
                                                 {QStringLiteral("NrDomu"), QStringLiteral("12")},
                                                 {QStringLiteral("Miejscowosc"), QStringLiteral("PRAHA")},
                                                 {QStringLiteral("KodPocztowy"), QStringLiteral("12000")}};
      item->SetAsString(box == u"Kraj" ? QString::fromUtf8(GetParam().Country) : abroad.value(box));
    }
  }
  r.ToCalculate();
  QMap<QString, QString> definitions;
  const QString text = SentText(r, definitions);
  ASSERT_FALSE(text.isEmpty());
  ekspedon::TZestawFormularzy set;
  set.LoadFromStrings(text.split(QStringLiteral("\r\n")));
  TFormulData* main = set.Count() > 0 ? set.Items(0) : nullptr;
  ASSERT_NE(main, nullptr);
  const QString definition = definitions.value(main->DigXName());
  ASSERT_FALSE(definition.isEmpty()) << main->DigXName().toStdString();
  TMRVXSDXML model;
  model.LoadDigXFromStream(DigXTextToBytes(definition));
  const QString xml = GeneratedDocument(main, definition);
  EXPECT_TRUE(xml.contains(QStringLiteral("<etd:AdresZagr><etd:KodKraju>%1</etd:KodKraju>").arg(QLatin1String(GetParam().Code))))
      << xml.toStdString();
  EXPECT_FALSE(xml.contains(QStringLiteral("AdresPol"))) << xml.toStdString();
  EXPECT_EQ(SchemaProblems(xml.toUtf8(), kOut + u'/' + model.HTTPXSDFileName()), QStringList()) << xml.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Pit37, AbroadTest,
    ::testing::Values(TAbroadCase{"CzechRepublic", "REPUBLIKA CZESKA", "CZ"},
                      TAbroadCase{"UnitedStates", "STANY ZJEDNOCZONE AMERYKI", "US"},
                      TAbroadCase{"HungaryInSmallLetters", "Węgry", "HU"},
                      TAbroadCase{"CzechRepublicSavedEarlier", "Czechy", "CZ"},
                      TAbroadCase{"UnitedStatesSavedEarlier", "Stany Zjednoczone", "US"},
                      TAbroadCase{"NetherlandsSavedEarlier", "Holandia", "NL"}),
    [](const ::testing::TestParamInfo<TAbroadCase>& i) { return std::string(i.param.Name); });

// ---- The pre-filled return import reads what the program writes ----------------------------

// A joint PIT-37 with a PIT/O of two donations and two children, written by
// the program and read back by the pre-filled return import: the persons,
// the address and every block of the groups come back to their boxes.
TEST(PreFilledImport, AWrittenPit37WithTwoChildrenAndTwoDonationsReadsBack) {
  const edekl::TFormularz& f = Form(QStringLiteral("PIT37_24"));
  QString xml;
  ASSERT_TRUE(Build(f, edekl::TekstPrzykladowy(f), ProgramDefinition(f.Symbol), xml));
  ASSERT_EQ(xml.count(QStringLiteral("<zpito:P_D typ=\"G\">")), 2) << xml.toStdString();
  ASSERT_EQ(xml.count(QStringLiteral("<zpito:P_E typ=\"G\">")), 2) << xml.toStdString();
  ASSERT_EQ(xml.count(QStringLiteral("<zpito:P_E5>1</zpito:P_E5><zpito:P_E5_1>1</zpito:P_E5_1>")), 2) << xml.toStdString();
  TXMLRozliczenie::TServices services;
  const TIntf<IDataTransferSet> set = GenerateSetFromXML(xml, services);
  ASSERT_TRUE(set);
  const auto text = [](IDataTransferForm* form, const QString& analytic) {
    IDataTransferItem* item = form ? form->FindItemByAnalytic(analytic).get() : nullptr;
    if (!item) return QStringLiteral("<no box %1>").arg(analytic);
    return item->GetIsEmpty() ? QStringLiteral("<empty>") : item->GetAsString();
  };
  TTrzymanyObiekt<IDataTransferPITSkala> skala(set->GetPITSkala(kogo_podatnika, false, rp_Default));
  ASSERT_TRUE(skala);
  IDataTransferForm* pit = skala.get();
  for (const auto& [box, value] : {std::pair{"NazwiskoPodatnika", "KOWALSKI"}, std::pair{"ImiePodatnika", "JAN"},
                                   std::pair{"NumerIdentPodatnika", "1234563218"}, std::pair{"UliPodatnika", "GARNCARSKA"},
                                   std::pair{"KodPPodatnika", "59-700"}, std::pair{"KrajPodatnika", "<empty>"},
                                   std::pair{"NumerIdentMalzonka", "82010112345"}, std::pair{"ImieMalzonka", "ANNA"}})
    EXPECT_EQ(text(pit, QString::fromLatin1(box)), QString::fromUtf8(value)) << box;
  TTrzymanyObiekt<IDataTransferPITO> pito(skala->GetDataTransferPITO(0, false));
  ASSERT_TRUE(pito);
  for (int b = 1; b <= 3; ++b) {
    const QString block = b <= 2 ? QStringLiteral("Blok%1").arg(b) : QStringLiteral("<empty>");
    const auto donation = [&](const char* box) {
      return text(pito.get(), QStringLiteral("PITO.PITO_InformacjaOObdarowanymIDarowiznie[%1].%2").arg(b).arg(QLatin1String(box)));
    };
    const auto child = [&](const char* box) {
      return text(pito.get(), QStringLiteral("PITO.PITO_DaneIdentyfikacyjneDziecka[%1].%2").arg(b).arg(QLatin1String(box)));
    };
    for (const char* box : {"PITO_NazwaObdarowanego.Tekst", "PITO_KrajObdarowanego.Tekst", "PITO_MiejscObdarowanego.Tekst",
                            "PITO_UlicaObdarowanego.Tekst", "PITO_KodPocztObdarowanego.Tekst"})
      EXPECT_EQ(donation(box), block) << b << " " << box;
    for (const char* box : {"PITO_PESELDziecka.Tekst", "PITO_ImieDziecka.Tekst", "PITO_NazwiskoDziecka.Tekst"})
      EXPECT_EQ(child(box), block) << b << " " << box;
    // The whole year and the first month of each written child, inside its
    // group, come back to its check boxes.
    for (const char* box : {"PITO_OdliczenieCalyRok.Logiczny", "PITO_OdliczenieMiesiac.1.Logiczny"}) {
      IDataTransferItem* ticked = pito->FindItemByAnalytic(
          QStringLiteral("PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[%1].PITO_OdliczeniePITOsobaFizyczna.%2")
              .arg(b)
              .arg(QLatin1String(box))).get();
      ASSERT_TRUE(ticked) << box;
      EXPECT_EQ(ticked->GetAsBool(), b <= 2) << b << " " << box;
    }
    IDataTransferItem* amount = pito->FindItemByAnalytic(
        QStringLiteral("PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[%1].PITO_KwotaDarowizny.Kwota").arg(b)).get();
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->GetAsCurr(), b <= 2 ? Currency::FromRaw((10 + b) * 10000 + 5000) : Currency()) << b;
  }
}

// ---- The purpose of filing from a real form -------------------------------------------------

// A data-transfer form of the program read by the form-data writer.
class TRealItem : public IFormDataSourceItem {
 public:
  explicit TRealItem(TDataTransferItem* item) : item_(item) {}
  QString GetSymbol() const override { return item_->Symbol(); }
  TFormDataItemType DataType() const override { return TFormDataItemType(item_->DataType()); }
  QString GetAsString() const override { return item_->GetAsString(); }
  double GetAsDate() const override { return item_->GetAsDate(); }
  QString FormattedValue() const override { return item_->GetFormattedValue(); }

 private:
  TDataTransferItem* item_;
};

class TRealForm : public IFormDataSourceForm {
 public:
  TRealForm(TDataTransferForm* form, const QString& purpose) : form_(form) {
    for (int i = 0; i < form->ItemCount(); ++i) {
      TDataTransferItem* item = form->Item(i);
      if (item->Symbol() == purpose || item->Symbol().startsWith(purpose + u'_')) items_.emplace_back(item);
    }
  }
  int ItemCount() const override { return int(items_.size()); }
  const IFormDataSourceItem* GetItem(int index) const override { return &items_.at(size_t(index)); }
  bool IsKorekta() const override { return false; }
  QString ClassName() const override { return form_->FormClassName(); }

 private:
  TDataTransferForm* form_;
  std::vector<TRealItem> items_;
};

struct PurposeCase {
  const char* definition;
  std::function<TIntf<IDataTransferForm>(TDataTransferSet*)> form;
};

class PurposeTest : public ::testing::TestWithParam<PurposeCase> {};

// The purpose check boxes are written only through their choice item (its
// bits, with an empty display text); a ticked correction of the real form
// reaches the document as purpose 2, a ticked filing as purpose 1.
TEST_P(PurposeTest, TheChoiceOfTheRealFormGivesThePurpose) {
  const edekl::TFormularz& f = Form(QString::fromLatin1(GetParam().definition));
  ASSERT_FALSE(f.Cel.isEmpty());
  for (int option : {2, 1}) {
    TIntf<TDataTransferSet> set(new TDataTransferSet(rrPodatnika));
    TIntf<IDataTransferForm> hold = GetParam().form(set.get());
    auto* form = dynamic_cast<TDataTransferForm*>(hold.get());
    ASSERT_TRUE(form);
    TDataTransferItem* box = form->FindItemObj(f.Cel + u'_' + QString::number(option));
    ASSERT_TRUE(box && box->AsBool());
    box->SetAsBool(true);
    const TRealForm source(form, f.Cel);
    TFormDataWriter writer;
    writer.WriteFormSection({QStringLiteral("1"), f.Symbol, QString(), QString(), QString(), &source, {}});
    QStringList purpose;
    for (const QString& line : writer.Text().split(QStringLiteral("\r\n")))
      if (line.startsWith(u'p')) purpose << line;
    ASSERT_FALSE(purpose.isEmpty()) << "the choice item is written";

    QStringList text;
    int section = 0;  // the main form's purpose only: an annex has boxes of the same number
    for (const QString& line : edekl::TekstPrzykladowy(f)) {
      if (line.startsWith(u'[')) ++section;
      if (section == 1 && line.startsWith(QStringLiteral("p%1=").arg(f.Cel))) continue;
      text << line;
      if (line == u"Type=01" && text.size() == 7) text << purpose;
    }
    QString xml;
    ASSERT_TRUE(Build(f, text, ProgramDefinition(f.Symbol), xml));
    EXPECT_TRUE(xml.contains(QStringLiteral("<tns:CelZlozenia poz=\"P_%1\">%2</tns:CelZlozenia>").arg(f.Cel).arg(option)))
        << purpose.join(u' ').toStdString() << "\n" << xml.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Returns, PurposeTest,
    ::testing::Values(
        PurposeCase{"P28_20", [](TDataTransferSet* s) { return TIntf<IDataTransferForm>(s->GetPIT28(kogo_podatnika, true)); }},
        PurposeCase{"P36L_14", [](TDataTransferSet* s) { return TIntf<IDataTransferForm>(s->GetPIT36L(kogo_podatnika, true)); }},
        PurposeCase{"PIT38_12", [](TDataTransferSet* s) { return TIntf<IDataTransferForm>(s->GetPIT38(kogo_podatnika, true)); }},
        PurposeCase{"PIT39_8", [](TDataTransferSet* s) { return TIntf<IDataTransferForm>(s->GetPIT39(kogo_podatnika, true)); }},
        PurposeCase{"PCFC_2",
                    [](TDataTransferSet* s) { return TIntf<IDataTransferForm>(s->GetPITCFC(kogo_podatnika, 0, true)); }},
        PurposeCase{"PIT16A_9A", [](TDataTransferSet* s) { return TIntf<IDataTransferForm>(s->GetPIT16A(kogo_podatnika, true)); }},
        PurposeCase{"PIT19A_8A", [](TDataTransferSet* s) { return TIntf<IDataTransferForm>(s->GetPIT19A(kogo_podatnika, true)); }},
        PurposeCase{"PIT37_24",
                    [](TDataTransferSet* s) { return TIntf<IDataTransferForm>(s->GetPITSkala(kogo_podatnika, true, rp_PIT37)); }},
        PurposeCase{"PIT36_25",
                    [](TDataTransferSet* s) { return TIntf<IDataTransferForm>(s->GetPITSkala(kogo_podatnika, true, rp_PIT36)); }}),
    [](const ::testing::TestParamInfo<PurposeCase>& i) { return std::string(i.param.definition); });

// ---- Previews -------------------------------------------------------------------------------

// Offline, a declaration of the program's own previews (validated) through
// the shipped stylesheet and schemas copied into the buffer folder; a
// stylesheet already in the folder (one fetched from a namespace page) is
// kept and used.
TEST(Preview, ShippedFilesServeOfflineAndFilesInTheBufferAreKept) {
  const edekl::TFormularz& f = Form(QStringLiteral("P28_20"));
  QString xml;
  ASSERT_TRUE(Build(f, edekl::TekstPrzykladowy(f), ProgramDefinition(f.Symbol), xml));
  for (bool fetched : {false, true}) {
    const QString dir = koltar::testing::MakeTempDir(QStringLiteral("edekl-preview"));
    TXMLToHTML preview;
    preview.SetBufferDir(dir);
    preview.IsOnline = [] { return false; };
    preview.ValidateInData = !fetched;
    const QString xsl = preview.BufferDir() + PreviewFileNames(f.KodSystemowy, f.WersjaSchemy, f.Kod).Xsl;
    if (fetched) {
      QFile file(xsl);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><xsl:stylesheet version=\"1.0\" "
                 "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:template match=\"/\"><p>Pobrany</p>"
                 "</xsl:template></xsl:stylesheet>");
    }
    preview.SetXML(xml.toUtf8());
    EXPECT_TRUE(preview.InDataOk()) << preview.ErrTx().toStdString();
    EXPECT_EQ(preview.ErrCount(), 0) << preview.ErrTx().toStdString();
    const QString html = QString::fromUtf8(preview.HTML());
    EXPECT_EQ(html.contains(QStringLiteral("KOWALSKI")), !fetched) << html.toStdString();
    EXPECT_EQ(html.contains(QStringLiteral("Pobrany")), fetched) << html.toStdString();
  }
}

// A copy of the program's own stylesheet and schema left in the buffer
// folder by an earlier version (they carry its label) gives way to the files
// shipped now: the preview shows the document as it is written today and the
// document validates against today's schema.
TEST(Preview, AnEarlierVersionsCopyOfTheProgramsOwnFilesGivesWay) {
  const edekl::TFormularz& f = Form(QStringLiteral("PIT37_24"));
  QString xml;
  ASSERT_TRUE(Build(f, edekl::TekstPrzykladowy(f), ProgramDefinition(f.Symbol), xml));
  const QString dir = koltar::testing::MakeTempDir(QStringLiteral("edekl-preview-old"));
  TXMLToHTML preview;
  preview.SetBufferDir(dir);
  preview.IsOnline = [] { return false; };
  preview.ValidateInData = true;
  const TPreviewFileNames names = PreviewFileNames(f.KodSystemowy, f.WersjaSchemy, f.Kod);
  const QByteArray label = QStringLiteral("<!-- Koltar2017: własne odwzorowanie programu, wygenerowane przy budowie "
                                          "programu; nie jest plikiem Ministerstwa Finansów. -->\n").toUtf8();
  const QByteArray oldSheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + label +
                              "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" xmlns:tns=\"" +
                              f.Namespace().toUtf8() + "\"><xsl:template match=\"/\"><p>Stara</p></xsl:template></xsl:stylesheet>";
  const QByteArray oldSchema = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + label +
                               "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"" +
                               f.Namespace().toUtf8() + "\"><xsd:element name=\"Inna\"/></xsd:schema>";
  for (const auto& [name, text] : {std::pair{names.Xsl, oldSheet}, std::pair{names.Xsd, oldSchema}}) {
    QFile file(preview.BufferDir() + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  preview.SetXML(xml.toUtf8());
  EXPECT_TRUE(preview.InDataOk()) << preview.ErrTx().toStdString();
  EXPECT_EQ(preview.ErrCount(), 0) << preview.ErrTx().toStdString();
  const QString html = QString::fromUtf8(preview.HTML());
  EXPECT_TRUE(html.contains(QStringLiteral("KOWALSKI"))) << html.toStdString();
  EXPECT_FALSE(html.contains(QStringLiteral("Stara")));
  QByteArray shipped;
  ASSERT_TRUE(LoadPackedResource(f.StylesheetFile(), &shipped));
  EXPECT_EQ(ReadAll(preview.BufferDir() + names.Xsl), shipped);
}

// A document an earlier version of the program wrote (its persons in the
// program's own types, the address among the detailed boxes, an annex as
// the form's element with its number and the boxes by their symbols) is
// still shown whole by today's stylesheet.
TEST(Preview, ADocumentOfAnEarlierVersionShowsItsPersonsAddressAndAnnex) {
  const edekl::TFormularz& f = Form(QStringLiteral("PIT37_24"));
  const edekl::TZalacznik* pito = nullptr;
  for (const edekl::TZalacznik& z : f.Zalaczniki)
    if (z.Element == u"PIT_O") pito = &z;
  ASSERT_TRUE(pito && !pito->Grupy.isEmpty() && !pito->Pozycje.isEmpty());
  const QString street = f.Adres.value(QStringLiteral("Ulica")), code = f.Adres.value(QStringLiteral("KodPocztowy"));
  ASSERT_FALSE(street.isEmpty() || code.isEmpty());
  const edekl::TPoleGrupy& donee = pito->Grupy.first().Pola.first();
  const QString box = pito->Pozycje.first().Symbol, blockBox = donee.Symbole.value(1);
  const QString xml =
      QStringLiteral("<tns:Deklaracja xmlns:tns=\"%1\" xmlns:etd=\"http://koltar2017.invalid/edeklaracje/typy/1-0E/\" "
                     "xmlns:zpito=\"%2\"><tns:Naglowek><tns:KodFormularza kodSystemowy=\"PIT-37 (24)\" wersjaSchemy=\"1-0E\">"
                     "PIT-37</tns:KodFormularza><tns:WariantFormularza>24</tns:WariantFormularza><tns:CelZlozenia>1</tns:CelZlozenia>"
                     "<tns:Rok>2017</tns:Rok><tns:KodUrzedu>0202</tns:KodUrzedu></tns:Naglowek><tns:Podmiot1><tns:OsobaFizyczna>"
                     "<etd:PESEL>44051401359</etd:PESEL><etd:ImiePierwsze>ANNA</etd:ImiePierwsze><etd:Nazwisko>KOWALSKA</etd:Nazwisko>"
                     "<etd:DataUrodzenia>1944-05-14</etd:DataUrodzenia></tns:OsobaFizyczna></tns:Podmiot1><tns:PozycjeSzczegolowe>"
                     "<tns:P_%3>ŁĄKOWA</tns:P_%3><tns:P_%4>59-700</tns:P_%4><tns:P_37>48000.00</tns:P_37></tns:PozycjeSzczegolowe>"
                     "<tns:Zalaczniki><tns:PIT_O numer=\"1\"><zpito:P_%5>2017</zpito:P_%5><zpito:P_%6>FUNDACJA BETA</zpito:P_%6>"
                     "</tns:PIT_O></tns:Zalaczniki></tns:Deklaracja>")
          .arg(f.Namespace(), pito->Namespace(), street, code, box, blockBox);
  const QString html =
      Preview(xml.toUtf8(), f.StylesheetFile()).replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
  const auto row = [](const QString& number, const QString& caption, const QString& value) {
    return QStringLiteral("<td>%1</td><td>%2</td><td>%3</td>").arg(number, caption.toHtmlEscaped(), value);
  };
  for (const QString& part : {row(f.Id, QStringLiteral("NIP / PESEL"), QStringLiteral("44051401359")),
                              row(f.Nazwisko, QStringLiteral("Nazwisko"), QStringLiteral("KOWALSKA")),
                              row(street, QStringLiteral("Ulica"), QStringLiteral("ŁĄKOWA")),
                              row(code, QStringLiteral("Kod pocztowy"), QStringLiteral("59-700")),
                              QStringLiteral("<td>48000.00</td>"),
                              QStringLiteral("PIT/O (22) nr 1"), row(box, pito->Pozycje.first().Opis, QStringLiteral("2017")),
                              row(blockBox, donee.Wzor.Opis, QStringLiteral("FUNDACJA BETA"))})
    EXPECT_TRUE(html.contains(part)) << part.toStdString() << "\n" << html.toStdString();
}

// ---- Code lists ----------------------------------------------------------------------------

tHTAFile& Archive() {
  static tHTAFile archive;
  if (!archive.IsLoaded()) {
    QByteArray bytes;
    EXPECT_TRUE(LoadPackedResource(QStringLiteral("xsdFiles.hta"), &bytes));
    archive.LoadFromStream(&bytes);
  }
  return archive;
}

TEST(CodeLists, TheArchiveCarriesTheHeadListsAndTheOfficialFilesUnchanged) {
  QStringList names;
  for (const QString& line : Archive().HTAList()) names << line.section(u'=', 0, 0);
  EXPECT_EQ(names, (QStringList{QStringLiteral("KodyNaczelnikowUrzedowSkarbowych_v3-1E.xsd"),
                                QStringLiteral("KodyNaczelnikowUrzedowSkarbowych_v4-0E.xsd"),
                                QStringLiteral("KodyNaczelnikowUS_v2-1E.xsd")} +
                    edekl::PlikiUrzedowe()));
  for (const QString& name : edekl::PlikiUrzedowe()) {
    QByteArray entry;
    Archive().CopyToStream(&entry, name.toLower());
    EXPECT_EQ(entry, ReadAll(kOfficial + u'/' + name)) << name.toStdString();
  }
  QByteArray entry, resource;
  Archive().CopyToStream(&entry, QStringLiteral("kodyurzedowskarbowych_v4-0e.xsd"));
  ASSERT_TRUE(FindProgramResource(QStringLiteral("KodyUrzedowSkarbowych_v4_0E_xsd"), resource));
  EXPECT_EQ(entry, resource) << "the program's copy is the archive's entry";
  EXPECT_FALSE(entry.contains("koltar2017.invalid"));
  EXPECT_EQ(entry.count("<xsd:enumeration value="), 400);
}

// An office the official list lacks is refused: the office table finds no
// code for it, the document's own validation names box KodUrzedu, and the
// document is not built.
TEST(CodeLists, AnOfficeOutsideTheOfficialListIsRefusedNamingKodUrzedu) {
  const edekl::TFormularz& f = Form(QStringLiteral("PIT37_24"));
  QStringList text;
  for (const QString& line : edekl::TekstPrzykladowy(f))
    text << (line.startsWith(QStringLiteral("p%1=").arg(f.Urzad)) ? QStringLiteral("p%1=Urząd Skarbowy w Przykładowie").arg(f.Urzad)
                                                                   : line);
  const QString dir = koltar::testing::MakeTempDir(QStringLiteral("edekl"));
  TGlobalRec wendok(kWendokDir, kWendokDir, QStringLiteral("libekspedonlib.so"));
  TKwitlokLibrary kwitlok(dir);
  ekspedon::TZestawFormularzy set;
  set.LoadFromStrings(text);
  TDataXSDXML data;
  data.SetProgramFolder(dir);
  data.SetKodUSLibraries(&wendok, &kwitlok);
  ASSERT_TRUE(data.AddDigX(f.Symbol, ProgramDefinition(f.Symbol)));
  data.SetMainFormulDataToXML(set.Items(0));
  QString xml, forUser;
  bool userBreak = false;
  EXPECT_FALSE(data.GenerateXML(false, true, xml, forUser, userBreak));
  const QString errors = data.ListaBledowXML().join(u'\n');
  EXPECT_TRUE(errors.contains(QStringLiteral("KodUrzedu"))) << errors.toStdString();
  EXPECT_TRUE(errors.contains(QStringLiteral("nie można odczytać urzędu skarbowego"))) << errors.toStdString();
  EXPECT_FALSE(SchemaProblems(xml.toUtf8(), kOut + u'/' + f.SchemaFile()).isEmpty()) << "the gateway would refuse it too";
}

// Every box element of every generated schema is a box the form page
// prints: no internal sub-box, no symbol the form does not print.
TEST(Schemas, BoxElementsAreThePrintedBoxNumbers) {
  static const QRegularExpression element(QStringLiteral("<xsd:element name=\"(P_[^\"]+)\""));
  static const QRegularExpression group(QStringLiteral("<xsd:element name=\"(P_[A-Z])\" minOccurs"));
  for (const edekl::TFormularz& f : Forms()) {
    QList<QPair<QString, QByteArray>> schemas{{f.Symbol, ReadAll(kOut + u'/' + f.SchemaFile())}};
    for (const edekl::TZalacznik& z : f.Zalaczniki) schemas.append({z.SymbolFormy, ReadAll(kOut + u'/' + z.SchemaFile())});
    for (const auto& [symbol, bytes] : schemas) {
      const QString text = QString::fromUtf8(bytes);
      ASSERT_FALSE(text.isEmpty()) << symbol.toStdString();
      EXPECT_FALSE(text.contains(QStringLiteral("koltar2017.invalid/edeklaracje/typy"))) << symbol.toStdString();
      EXPECT_FALSE(text.contains(QStringLiteral("\"numer\""))) << symbol.toStdString();
      EXPECT_TRUE(text.contains(QStringLiteral("schemaLocation=\"%1\"").arg(QString::fromLatin1(edekl::kEtdLocation))));
      const QString layout = LayoutOf(symbol);
      if (layout.isEmpty()) continue;  // PIT-WZ: its boxes are the program's own list, it has no form page
      const QSet<QString> labels = PrintedLabels(layout);
      ASSERT_FALSE(labels.isEmpty()) << layout.toStdString();
      QSet<QString> groups;
      for (auto it = group.globalMatch(text); it.hasNext();) groups.insert(it.next().captured(1));
      for (auto it = element.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (groups.contains(name)) continue;
        const QString inGroup = name.size() > 3 && groups.contains(name.left(3)) ? name.left(3) : QString();
        EXPECT_TRUE(IsPrintedBox(name, inGroup, labels)) << symbol.toStdString() << " " << name.toStdString();
      }
    }
  }
  // The internal sub-boxes of PIT-37 and their printed numbers.
  const QString pit37 = QString::fromUtf8(ReadAll(kOut + QStringLiteral("/PIT37_24.xsd")));
  for (const char* internal : {"P_11a", "P_249", "P_248", "P_38a", "P_600"})
    EXPECT_FALSE(pit37.contains(QStringLiteral("name=\"%1\"").arg(QLatin1String(internal)))) << internal;
  for (const char* shown : {"P_148a", "P_148b", "P_148c"})
    EXPECT_TRUE(pit37.contains(QStringLiteral("name=\"%1\"").arg(QLatin1String(shown)))) << shown;
}

// A choice of check boxes is described by the member its options belong to,
// not by its first option; a single check box by its own member.
TEST(Schemas, AChoiceIsDescribedByWhatItChooses) {
  for (const auto& [schema, doc] :
       {std::pair{"PIT37_24.xsd", "Poz. 6: PIT36PIT37_SposOpodatkowania"},
        std::pair{"PIT37_24.xsd", "Poz. 147: PIT36PIT37_KodFormularzaDlaPITD"},
        std::pair{"PIT37_24.xsd", "Poz. 140: PrzekazanieOPPDanych"},
        std::pair{"Zalacznik_PITDS_2.xsd", "Poz. 29: OswiadDokumPodatkArt25aUst7"},
        std::pair{"Zalacznik_PITTP_1.xsd", "Poz. 21: PITTP_Finanse"}})
    EXPECT_TRUE(QString::fromUtf8(ReadAll(kOut + u'/' + QLatin1String(schema)))
                    .contains(QStringLiteral("<xsd:documentation>%1</xsd:documentation>").arg(QLatin1String(doc))))
        << schema << " " << doc;
}

struct LookUpCase {
  const char* name;
  const char* schema;  // archive entry
  int kind;            // 0 code by name, 1 head's name by code, 2 full head code by code
  const char* key;
  const char* expected;
};

class CodeListLookUpTest : public ::testing::TestWithParam<LookUpCase> {};

TEST_P(CodeListLookUpTest, AnswersFromTheGeneratedSchema) {
  const LookUpCase& c = GetParam();
  const QStringList texts = SchemaEntryTexts(Archive(), QString::fromUtf8(c.schema));
  ASSERT_EQ(texts.size(), 1);
  const QString key = QString::fromUtf8(c.key);
  const QString got = c.kind == 0   ? DajKodUrzeduBuiltIn(key, texts[0])
                      : c.kind == 1 ? DajNazweNaczelnikaUSBuiltIn(key, texts[0])
                                    : DajPelnyKodNaczelnikaUSBuiltIn(key, texts[0]);
  EXPECT_EQ(got, QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Offices, CodeListLookUpTest,
    ::testing::Values(
        LookUpCase{"ByName", "KodyUrzedowSkarbowych_v4-0E", 0, "URZĄD SKARBOWY W BOLESŁAWCU", "0202"},
        LookUpCase{"SpacesAndCase", "KodyUrzedowSkarbowych_v4-0E", 0, "urząd skarbowyw  bolesławcu", "0202"},
        LookUpCase{"PrefixOfAnotherIsAmbiguous", "KodyUrzedowSkarbowych_v4-0E", 0, "Urząd Skarbowy w Biał", ""},
        LookUpCase{"OlderNameInVersion3", "KodyUrzedowSkarbowych_v3-0E", 0, "Urząd Skarbowy w Stargardzie Szczecińskim",
                   "3214"},
        LookUpCase{"RenamedInVersion4", "KodyUrzedowSkarbowych_v4-0E", 0, "Urząd Skarbowy w Stargardzie Szczecińskim", ""},
        LookUpCase{"NotOfficial", "KodyUrzedowSkarbowych_v4-0E", 0, "Urząd Skarbowy w Przykładowie", ""},
        LookUpCase{"HeadsName", "KodyNaczelnikowUS_v2-1E", 1, "0202", "NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU"},
        LookUpCase{"FullHeadCode", "KodyNaczelnikowUS_v2-1E", 2, "1435",
                   "1435 - NACZELNIK PIERWSZEGO URZĘDU SKARBOWEGO WARSZAWA-ŚRÓDMIEŚCIE"},
        LookUpCase{"InventedOfficeHasNoHead", "KodyNaczelnikowUS_v2-1E", 2, "9902", "9902"},
        LookUpCase{"UnknownCodeStays", "KodyNaczelnikowUS_v2-1E", 2, "0101", "0101"}),
    [](const auto& info) { return std::string(info.param.name); });

// The stand-in answers from the program's one office table: the Ministry's
// code list of 400 offices, names in its capitals, matched in any case and
// spacing.
TEST(WendokStandIn, AnswersItsFunctionsFromTheOfficeTable) {
  TGlobalRec wendok(kWendokDir, kWendokDir, QStringLiteral("libekspedonlib.so"));
  QString error;
  ASSERT_TRUE(wendok.LoadLib(true, error)) << error.toStdString();
  const QStringList codes = wendok.ListaKodowUS(true);
  ASSERT_EQ(codes.size(), 400);
  EXPECT_EQ(codes.first(), QStringLiteral("0202"));
  EXPECT_EQ(codes.last(), QStringLiteral("3271"));
  EXPECT_FALSE(codes.contains(QStringLiteral("9901")));
  const struct {
    const char* name;
    bool head;
    const char* code;
  } lookUps[] = {
      {"urząd skarbowy w  BOLESŁAWCU", false, "0202"},
      {"Pierwszy Urząd Skarbowy Warszawa-Śródmieście", false, "1435"},
      {"Naczelnik Pierwszego Urzędu Skarbowego Warszawa-Śródmieście", true, "1435"},
      {"NACZELNIK ZACHODNIOPOMORSKIEGO URZĘDU SKARBOWEGO W SZCZECINIE", true, "3271"},
      {"Urząd Skarbowy w Przykładowie", false, ""},
      {"URZĄD SKARBOWY W BOLESŁAWCU", true, ""},
  };
  for (const auto& l : lookUps) {
    const QString name = QString::fromUtf8(l.name);
    EXPECT_EQ(l.head ? wendok.DajKodUSWgNazwyNaczelnikaUSWS(name, true) : wendok.DajKodUSWgNazwyUSWS(name, true),
              QString::fromLatin1(l.code))
        << l.name;
  }
  const QStringList offices = wendok.TabWyboru_USNazwaWS();
  EXPECT_EQ(offices.size(), 400);
  EXPECT_TRUE(offices.contains(QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU")));
  EXPECT_TRUE(wendok.TabWyboru_USNaczelnikWS().contains(QStringLiteral("NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU")));
}

// ---- Lint ------------------------------------------------------------------------------------

struct LintCase {
  const char* name;
  bool condition;       // the change is to a condition script
  const char* path;     // "" for the first entry of its list
  const char* script;   // nullptr: the entry is removed
  const char* problem;  // part of the expected problem
};

class LintTest : public ::testing::TestWithParam<LintCase> {};

TEST_P(LintTest, FindsTheFault) {
  const LintCase& c = GetParam();
  const edekl::TFormularz& f = Form(QStringLiteral("PIT39_8"));
  TMRVXSDXML model;
  model.LoadDigXFromStream(DigXTextToBytes(ProgramDefinition(f.Symbol)));
  TScriptList& list = c.condition ? model.ConditionScripts : model.ValueScripts;
  QList<QPair<QString, QString>> entries;
  for (int i = 0; i < list.Count(); ++i) entries.append({list.Path(i), list.Script(i)});
  list.Clear();
  const QString target = *c.path ? QString::fromUtf8(c.path) : entries.first().first;
  for (const auto& [path, script] : entries) {
    if (path != target) list.Add(path, script);
    else if (c.script) list.Add(path, QString::fromUtf8(c.script));
  }
  const QStringList problems = edekl::Lint(model, edekl::WszystkieSymbole(f));
  if (!*c.problem) {
    EXPECT_EQ(problems, QStringList());
    return;
  }
  ASSERT_EQ(problems.size(), 1) << problems.join(u'\n').toStdString();
  EXPECT_TRUE(problems[0].contains(QString::fromUtf8(c.problem))) << problems[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LintTest,
    ::testing::Values(
        LintCase{"ConstantConditionsAreFine", true, "Deklaracja.PozycjeSzczegolowe.tns:P_20", "1", ""},
        LintCase{"ConditionReadOnlyByItsFirstCharacter", true, "Deklaracja.PozycjeSzczegolowe.tns:P_20",
                 "10 > Kwota(20)", "zaczyna się od \"1\""},
        LintCase{"ConditionReadingAnUnknownBox", true, "Deklaracja.PozycjeSzczegolowe.tns:P_20", "Kwota(999) > 0",
                 "czyta pole 999"},
        LintCase{"ValueReadingAnUnknownBox", false, "Deklaracja.PozycjeSzczegolowe.tns:P_20", "Tekst('77b')",
                 "czyta pole 77b"},
        LintCase{"ShortcutToAnUnknownBox", false, "Deklaracja.PozycjeSzczegolowe.tns:P_20", "P999", "czyta pole 999"},
        LintCase{"MissingValueEntry", false, "Deklaracja.PozycjeSzczegolowe.tns:P_21", nullptr, "brak wpisu wartości"},
        LintCase{"EmptyScriptOfAHeaderElement", false, "Deklaracja.Naglowek.tns:KodUrzedu", "", "pusty skrypt"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The shipped resources -----------------------------------------------------------------

TEST(ShippedResources, AreWhatTheGeneratorMakesFromTheSources) {
  const QString dir = koltar::testing::MakeTempDir(QStringLiteral("edekl-gen"));
  ASSERT_EQ(edekl::Generuj(kSource, kTables, dir, kOfficial), QStringList());
  int compared = 0;
  for (const QFileInfo& file : QDir(dir).entryInfoList(QDir::Files)) {
    const QByteArray made = ReadAll(file.filePath());
    const QString name = file.fileName();
    QByteArray shipped;
    if (name.endsWith(QStringLiteral("_DIGX"))) {
      ASSERT_TRUE(FindProgramResource(name, shipped)) << name.toStdString();
    } else if (edekl::PlikiUrzedowe().contains(name) && !name.startsWith(QStringLiteral("KodyUrzedow"))) {
      shipped = ReadAll(kOfficial + u'/' + name);  // unchanged, and in the archive
    } else if (name.startsWith(QStringLiteral("KodyUrzedow")) ||
               name.startsWith(QStringLiteral("KodyNaczelnikow"))) {
      if (name.startsWith(QStringLiteral("KodyUrzedow")))
        ASSERT_TRUE(FindProgramResource(name.chopped(4).replace(u'-', u'_') + QStringLiteral("_xsd"), shipped));
      else
        shipped = ReadAll(kOut + u'/' + name);
    } else {
      ASSERT_TRUE(LoadPackedResource(name, &shipped)) << name.toStdString();
    }
    EXPECT_EQ(shipped, made) << name.toStdString();
    ++compared;
  }
  EXPECT_EQ(compared, 14 * 3 + 15 + 3 + 5 + 1);
}

}  // namespace

}  // namespace EDekl_test
