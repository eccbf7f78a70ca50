#include "sending/UWypelnijUPO.h"
#include "sending/UWypelnijUPO_Impl.h"

#include "platform/CodePage.h"
#include "platform/GatewayReceipt.h"
#include "testing/StandInGateway.h"

#include <gtest/gtest.h>

#include <functional>

namespace UWypelnijUPO_test {

using namespace upo_impl;

namespace {

// UTF-8 text read one byte per character, as the gateway's answers arrive.
QString Garbled(const QString& s) { return Cp1250ToUnicode(s.toUtf8()); }

// Wraps the body as the gateway does; the filler must take out only what stands inside ns:upo.
QString Receipt(const QString& body) {
  return QStringLiteral("<ns:Potwierdzenie><ns:upo>") + body + QStringLiteral("</ns:upo></ns:Potwierdzenie>");
}

// 0202 is listed twice with different names. The first entry wins, which is how a newer list
// placed in front overrides an older one.
const QString kCodes = QStringLiteral(
    "<xsd:enumeration value=\"0202\"><xsd:annotation><xsd:documentation>Urząd Skarbowy w Bolesławcu (v4)"
    "</xsd:documentation></xsd:annotation></xsd:enumeration>\r\n"
    "<xsd:enumeration value=\"0202\"><xsd:annotation><xsd:documentation>Urząd Skarbowy w Bolesławcu (v3)"
    "</xsd:documentation></xsd:annotation></xsd:enumeration>\r\n"
    "<xsd:enumeration value=\"1438\"><xsd:annotation><xsd:documentation>URZĄD SKARBOWY WARSZAWA-URSYNÓW"
    "</xsd:documentation></xsd:annotation></xsd:enumeration>");

// Splits at the first "=" only, so a Base64 value keeps its closing "=". The map sorts its keys
// and would keep the last of two equal ones, so order is checked through Keys instead.
QMap<QString, QString> Values(const QStringList& lines) {
  QMap<QString, QString> m;
  for (const QString& l : lines) m.insert(l.section('=', 0, 0), l.section('=', 1));
  return m;
}

QStringList Keys(const QStringList& lines) {
  QStringList k;
  for (const QString& l : lines) k << l.section('=', 0, 0);
  return k;
}

TEST(ReceiptFillerTest, AFullReceiptGivesEveryLineInItsOrder) {
  // NIP1 is present but empty and PESEL1 is filled, so the first identifier must fall through to
  // the PESEL. The office name is put in garbled, as it would arrive.
  const QString upo = Receipt(QStringLiteral(
      "<NazwaPodmiotuPrzyjmujacego>") + Garbled("Ministerstwo Finansów") + QStringLiteral(
      "</NazwaPodmiotuPrzyjmujacego><NumerReferencyjny>ab12</NumerReferencyjny>"
      "<DataWplyniecia>2018-03-01</DataWplyniecia><SkrotDokumentu>s1</SkrotDokumentu>"
      "<SkrotZlozonejStruktury>s2</SkrotZlozonejStruktury><NazwaStrukturyLogicznej>PIT-37(24)</NazwaStrukturyLogicznej>"
      "<NIP1></NIP1><PESEL1>44051401458</PESEL1><NIP2>1234563218</NIP2><KodUrzedu>0202</KodUrzedu>"
      "<StempelCzasu>2018-03-01T10:00</StempelCzasu><etsi:SigningTime>2018-03-01T10:01</etsi:SigningTime>"
      "<KodFormularza>PIT-37</KodFormularza>"));
  // The declaration supplies the name and the period: the blanks around the first name must go,
  // and Rok and Miesiac join to 2017-03.
  const QString xml = QStringLiteral(
      "<Deklaracja>\r\n<Naglowek><KodFormularza>PIT-37</KodFormularza><Rok>2017</Rok><Miesiac>03</Miesiac></Naglowek>"
      "<Podmiot1 rola=\"Podatnik\"><etd:OsobaFizyczna><etd:ImiePierwsze> JAN </etd:ImiePierwsze>"
      "<etd:Nazwisko>KOWALSKI</etd:Nazwisko></etd:OsobaFizyczna></Podmiot1></Deklaracja>");
  QStringList out;
  // A result other than zero means the lines were filled.
  EXPECT_NE(WypelnijUPOWbudowane(out, xml, upo, kCodes, QString(), 0), 0);
  EXPECT_EQ(Keys(out), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "24", "23",
                                    "25", "21", "22"}));
  const auto v = Values(out);
  EXPECT_EQ(v["1"], u"Ministerstwo Finansów");
  EXPECT_EQ(v["21"], v["1"]);
  EXPECT_EQ(v["7"], u"Numer PESEL");
  EXPECT_EQ(v["8"], u"44051401458");
  EXPECT_EQ(v["9"], u"Numer NIP");
  EXPECT_EQ(v["10"], u"1234563218");
  EXPECT_EQ(v["11"], u"Urząd Skarbowy w Bolesławcu (v4)");
  EXPECT_EQ(v["13"], u"2018-03-01T10:01");
  EXPECT_EQ(v["23"], u"JAN KOWALSKI");
  EXPECT_EQ(v["24"], u"PIT-37");
  EXPECT_EQ(v["25"], u"2017-03");
}

// ---- The receipt of a stored status answer, however it was stored ---------------------

using koltar::testing::TGatewayStep;
using koltar::testing::TStandInGateway;

QByteArray DocumentedAnswer() {
  return TStandInGateway::ReadOfficialFile(QStringLiteral("soap/requestUPO_response_200_with_UPO.xml"));
}
QString DocumentedReceipt() {
  const QByteArray a = DocumentedAnswer();
  // Nine is the length of the CDATA opening, so the copy starts at the first character of the
  // receipt.
  const qsizetype from = a.indexOf("<![CDATA[") + 9;
  return QString::fromUtf8(a.mid(from, a.indexOf("]]>") - from));
}

// stored is a function, so the gateway's answer is read when the case runs and not while the list
// of parameters is being built.
struct StoredCase {
  const char* what;
  std::function<QString()> stored;
};

class StoredReceiptTest : public ::testing::TestWithParam<StoredCase> {};

// Every consumer reads the same receipt: out of its CDATA wrapper, its
// fields found by namespace and local name whatever the prefixes, a receipt
// kept by older versions (escaped inside the answer, or on its own) too.
TEST_P(StoredReceiptTest, ReadsTheSameReceiptValues) {
  // A sample file that cannot be read stops the test here, before it could show up as a list of
  // wrong values.
  ASSERT_FALSE(DocumentedAnswer().isEmpty());
  const QString stored = GetParam().stored();
  QStringList out;
  WypelnijUPOWbudowane(out, QString(), stored, kCodes, QString(), 0);
  const auto v = Values(out);
  EXPECT_EQ(v["1"], u"Ministerstwo Finansów");
  EXPECT_EQ(v["2"], u"3be2b2540e9b5d106833000a78e3404d");
  EXPECT_EQ(v["3"], u"2018-07-02T08:01:21.000+02:00");
  EXPECT_EQ(v["4"], u"PEgwjvxWhV3tPDdcdAw+gAFUzOw= [BF684DD6F58FD734FC29AA31C2A771A0]");
  EXPECT_EQ(v["7"], u"Numer NIP");
  EXPECT_EQ(v["8"], u"1111111111");
  // The receipt has a single identifier. The lines for a second one are left out, not written
  // empty.
  EXPECT_FALSE(v.contains("9"));
  EXPECT_EQ(v["11"], u"URZĄD SKARBOWY WARSZAWA-URSYNÓW");
  EXPECT_EQ(v["12"], u"MjAxOC0wNy0wMlQwODowMToyMS4wMDArMDI6MDA=");
  EXPECT_EQ(v["13"], u"2018-07-02T10:02:23+02:00");
  EXPECT_EQ(v["24"], u"VAT-7");
  // The receipt's own content, without the answer around it or a wrapper.
  const QString own = QString(v["22"]).remove(QStringLiteral("\r\n"));
  EXPECT_TRUE(own.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><"))) << own.left(80).toStdString();
  EXPECT_TRUE(own.endsWith(QLatin1String("Signature>"))) << own.right(80).toStdString();
  EXPECT_FALSE(own.contains(QLatin1String("CDATA")));
  EXPECT_FALSE(own.contains(QLatin1String("requestUPOResponse")));
}

// The same receipt in seven shapes, all checked against one set of values, so a reader that
// depends on a prefix or a wrapper fails in at least one of them.
INSTANTIATE_TEST_SUITE_P(
    Stored, StoredReceiptTest,
    ::testing::Values(
        StoredCase{"documented_answer", [] { return QString::fromUtf8(DocumentedAnswer()); }},
        StoredCase{"prefix_n1",
                   [] { return QString::fromUtf8(TStandInGateway::WithPrefix(DocumentedAnswer(), TGatewayStep::TPrefix::N1)); }},
        StoredCase{"default_namespace",
                   [] {
                     return QString::fromUtf8(
                         TStandInGateway::WithPrefix(DocumentedAnswer(), TGatewayStep::TPrefix::Default));
                   }},
        StoredCase{"receipt_with_other_prefixes",
                   [] {
                     QString a = QString::fromUtf8(DocumentedAnswer());
                     // Opening tags, closing tags and declarations are renamed together, for
                     // example <ds: to <sig: and xmlns:ds= to xmlns:sig=. Changing only some of
                     // them would leave a prefix undeclared.
                     for (const auto& [from, to] : {std::pair{"xades", "xa"}, std::pair{"ds", "sig"}})
                       for (const char* form : {"<%1:", "</%1:", "xmlns:%1="})
                         a.replace(QString::fromLatin1(form).arg(QLatin1String(from)),
                                   QString::fromLatin1(form).arg(QLatin1String(to)));
                     return a;
                   }},
        StoredCase{"escaped_by_an_older_version",
                   []() -> QString {
                     // Here the receipt is text inside the answer, with its markup escaped, so it
                     // has to be unescaped before its fields can be found.
                     return QStringLiteral(
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                                "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:ns=\"urn:requestUPO\">"
                                "<SOAP-ENV:Body><ns:requestUPOResponse><ns:upo>") +
                            DocumentedReceipt().toHtmlEscaped() +
                            QStringLiteral("</ns:upo><ns:status>200</ns:status></ns:requestUPOResponse></SOAP-ENV:Body>"
                                           "</SOAP-ENV:Envelope>");
                   }},
        StoredCase{"the_receipt_alone", [] { return DocumentedReceipt(); }},
        StoredCase{"the_receipt_in_its_wrapper",
                   []() -> QString { return QStringLiteral("\r\n  <![CDATA[") + DocumentedReceipt() + QStringLiteral("]]>\n"); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(StoredReceiptTest, AnAnswerWithoutAReceiptHasNone) {
  // A rejection is a well-formed answer too, but it carries no receipt. The result must be empty,
  // not the answer itself.
  const QString rejected = QString::fromUtf8(
      TStandInGateway::ReadOfficialFile(QStringLiteral("soap/requestUPO_response_419_en.xml")));
  ASSERT_FALSE(rejected.isEmpty());
  EXPECT_EQ(ReceiptOfStoredAnswer(rejected), QString());
  EXPECT_EQ(ReceiptOfStoredAnswer(QStringLiteral("  ")), QString());
  // Well-formed XML is not enough to count as a receipt.
  EXPECT_FALSE(IsReceiptDocument("<a/>"));
  EXPECT_TRUE(IsReceiptDocument(DocumentedReceipt().toUtf8()));
}

struct FillCase {
  const char* what;
  QString xml;
  QString upo;
  int decodeName;
  QMap<QString, QString> expected;  // "-" for a line that must be absent
};

class ReceiptLinesTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ReceiptLinesTest, Lines) {
  QStringList out;
  WypelnijUPOWbudowane(out, GetParam().xml, GetParam().upo, kCodes, QString(), GetParam().decodeName);
  const auto v = Values(out);
  for (auto it = GetParam().expected.begin(); it != GetParam().expected.end(); ++it) {
    if (it.value() == u"-")
      EXPECT_FALSE(v.contains(it.key())) << it.key().toStdString();
    else
      EXPECT_EQ(v.value(it.key(), "<none>"), it.value()) << it.key().toStdString();
  }
}

// An unknown office code is printed as it is, and of two signing times the first is taken. Only
// references with exactly two hexadecimal digits are resolved: &#x42; becomes B, while &#x4; and
// &#x044; stay. &amp;lt; ends as "<" because it is unescaped twice. A Podmiot1 marked with rola is
// preferred over an earlier one without it, and a quarter is joined to the year as 2017-2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiptLinesTest,
    ::testing::Values(
        FillCase{"no_identifier_and_unknown_office",
                 "",
                 Receipt("<NIP2>111</NIP2><KodUrzedu>7777</KodUrzedu><xades:SigningTime>T1</xades:SigningTime>"
                         "<etsi:SigningTime>T2</etsi:SigningTime>"),
                 0,
                 {{"7", "-"}, {"8", "-"}, {"9", "Numer NIP"}, {"10", "111"}, {"11", "7777"}, {"13", "T1"},
                  {"23", ""}, {"25", ""}}},
        FillCase{"receipt_without_own_element_is_taken_whole",
                 "",
                 "<a>x</a>",
                 0,
                 {{"22", "<a>x</a>\r\n"}}},
        FillCase{"escaped_receipt_and_two_digit_character_references_only",
                 "",
                 "&lt;ns:upo&gt;A&#x42;C&#x4;D&#x044;E&amp;lt;F&lt;/ns:upo&gt;",
                 0,
                 {{"22", "ABC&#x4;D&#x044;E<F\r\n"}}},
        FillCase{"other_prefix_company_name_and_quarter",
                 "<x:Deklaracja><x:Naglowek><x:Rok>2017</x:Rok><x:Kwartal>2</x:Kwartal></x:Naglowek>"
                 "<x:Podmiot1><x:OsobaNiefizyczna><x:PelnaNazwa> FIRMA </x:PelnaNazwa></x:OsobaNiefizyczna>"
                 "</x:Podmiot1></x:Deklaracja>",
                 "",
                 0,
                 {{"23", "FIRMA"}, {"25", "2017-2"}}},
        FillCase{"person_under_the_rola_subject_with_tns_names",
                 "<Podmiot1><tns:OsobaFizyczna><tns:ImiePierwsze>A</tns:ImiePierwsze><tns:Nazwisko>B"
                 "</tns:Nazwisko></tns:OsobaFizyczna></Podmiot1><Podmiot1 rola=\"Podatnik\"><tns:OsobaFizyczna>"
                 "<tns:ImiePierwsze>ANNA</tns:ImiePierwsze><tns:Nazwisko>NOWAK</tns:Nazwisko></tns:OsobaFizyczna>"
                 "</Podmiot1>",
                 "",
                 0,
                 {{"23", "ANNA NOWAK"}}},
        FillCase{"name_repaired_only_on_request",
                 "<Podmiot1><OsobaFizyczna><ImiePierwsze>" + Garbled("ŁUCJA") +
                     "</ImiePierwsze><Nazwisko>X</Nazwisko></OsobaFizyczna></Podmiot1>",
                 Receipt("<KodUrzedu>0202</KodUrzedu>" + Garbled("Zażółć")),
                 1,
                 {{"23", "ŁUCJA X"}, {"22", "<KodUrzedu>0202</KodUrzedu>Zażółć\r\n"}}},
        FillCase{"name_left_alone_without_request",
                 "<Podmiot1><OsobaFizyczna><ImiePierwsze>" + Garbled("ŁUCJA") +
                     "</ImiePierwsze><Nazwisko>X</Nazwisko></OsobaFizyczna></Podmiot1>",
                 "",
                 0,
                 {{"23", Garbled("ŁUCJA") + " X"}}}),
    [](const auto& info) { return std::string(info.param.what); });

// An empty separator stands for a plain line break, as the first three cases show.
struct WrapCase {
  const char* what;
  QString text;
  QString separator;
  QString expected;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, Pieces) { EXPECT_EQ(WrapReceiptText(GetParam().text, GetParam().separator), GetParam().expected); }

// A piece is 150 characters, stretched by up to ten if a blank comes within them. With 154 letters
// and a blank, the first piece has 155 characters; with 161 letters the blank is too far, so the
// cut stays at 150 and 11 letters move on. <br> in either case also ends a piece, and the
// separator follows the last piece too.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    ::testing::Values(WrapCase{"letters_cut_at_150", QString(160, 'a'), "",
                               QString(150, 'a') + "\r\n" + QString(10, 'a') + "\r\n"},
                      WrapCase{"blank_within_the_next_ten_goes_with_the_piece",
                               QString(154, 'a') + " " + QString(20, 'b'), "",
                               QString(154, 'a') + " \r\n" + QString(20, 'b') + "\r\n"},
                      WrapCase{"blank_beyond_the_next_ten", QString(161, 'a') + " b", "",
                               QString(150, 'a') + "\r\n" + QString(11, 'a') + " b\r\n"},
                      WrapCase{"br_marks_and_separator", "x<br>y<BR>z", "|", "x|y|z|"}),
    [](const auto& info) { return std::string(info.param.what); });

// Character references become their characters in one pass: a character
// made from one never starts another, and malformed ones stay as written.
TEST(ReceiptPiecesTest, CharacterReferencesAreResolvedOnceEach) {
  // The order of the steps shows in two cases. &amp; is unescaped before the references are read,
  // so &amp;#x41; becomes A; but the "&" made from &#x26; comes out of that pass itself and is not
  // read again, leaving &#x41;. A wrong digit, a capital X or a missing semicolon leaves the text
  // as it was.
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("a&#x41;&#x42;b"), QStringLiteral("aABb")},
      {QStringLiteral("&#x26;#x41;"), QStringLiteral("&#x41;")},
      {QStringLiteral("&amp;#x41;"), QStringLiteral("A")},
      {QStringLiteral("&#x4g;&#X41;&#x41"), QStringLiteral("&#x4g;&#X41;&#x41")},
      {QStringLiteral("&&#x41;;"), QStringLiteral("&A;")},
      {QStringLiteral("&#x0A;&#xff;"), QStringLiteral("\n\u00ff")},
      {QString(), QString()},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(PrepareUPO(in), out) << in.toStdString();
  QString many;
  // A long run of references with nothing between them: each must be resolved, with none skipped
  // after a replacement.
  for (int i = 0; i < 20000; ++i) many += QStringLiteral("&#x5A;");
  EXPECT_EQ(PrepareUPO(many), QString(20000, u'Z'));
}

TEST(ReceiptPiecesTest, RepairTouchesOnlyTextWithUtf8Sequences) {
  EXPECT_EQ(RepairUtf8(Garbled("Łódź")), u"Łódź");
  // Text that is already correct must come through unchanged, so the repair may be applied without
  // knowing whether it is needed.
  EXPECT_EQ(RepairUtf8(QStringLiteral("Łódź")), u"Łódź");
  EXPECT_EQ(RepairUtf8(QStringLiteral("plain")), u"plain");
  // Receipt elements are matched without regard to case, even between the opening and the closing
  // tag. An element that is never closed gives an empty text.
  EXPECT_EQ(ReceiptElement("<A>1</a>", "a"), u"1");
  EXPECT_EQ(ReceiptElement("<a>1", "a"), u"");
  // An element with exactly the requested name is preferred, even when a prefixed one stands
  // before it. Only without an exact match does another prefix do, as in the next check.
  EXPECT_EQ(DocumentElement("<r><p:Rok>1</p:Rok><Rok>2</Rok></r>", "Rok"), u"2");
  EXPECT_EQ(DocumentElement("<r><p:Rok>1</p:Rok></r>", "q:Rok"), u"1");
  // Inner elements of the same name are counted, so the text runs to the closing tag that belongs
  // to the outer one and not to the first one found.
  EXPECT_EQ(DocumentElement("<a><a>x</a>y</a>", "a"), u"<a>x</a>y");
}

TEST(OfficeCodeListsTest, BothShippedListsNameTheirOfficesAndVersionFourComesFirst) {
  const QString v3 = KodyUrzedowSkarbowychV3().join("\r\n");
  const QString v4 = KodyUrzedowSkarbowychV4().join("\r\n");
  // Equal addresses: repeated calls return the same list and do not build a new one.
  EXPECT_EQ(&KodyUrzedowSkarbowychV4(), &KodyUrzedowSkarbowychV4());
  // The Ministry's lists: office 3214 was renamed in version 4.
  EXPECT_EQ(OfficeName(v3, "3214"), u"URZĄD SKARBOWY W STARGARDZIE SZCZECIŃSKIM");
  EXPECT_EQ(OfficeName(v4, "3214"), u"URZĄD SKARBOWY W STARGARDZIE");
  // The joined text has version 4 in front, and since the first entry for a code wins, the new
  // name is found. Codes listed nowhere come back as they are, like 0000 below.
  EXPECT_EQ(OfficeName(KodyUrzedowSkarbowychText(), "3214"), u"URZĄD SKARBOWY W STARGARDZIE");
  EXPECT_EQ(OfficeName(KodyUrzedowSkarbowychText(), "1427"), u"URZĄD SKARBOWY W SIERPCU");
  EXPECT_EQ(OfficeName(KodyUrzedowSkarbowychText(), "0000"), u"0000");

  // Without the outside library the built-in filler answers.
  QStringList out;
  EXPECT_NE(WypelnijUPO(out, "", Receipt("<KodUrzedu>0202</KodUrzedu>"), KodyUrzedowSkarbowychText(), "", 0), 0);
  // The name in capitals comes from the shipped list; the test's own kCodes writes this office in
  // mixed case.
  EXPECT_TRUE(out.contains(QStringLiteral("11=URZĄD SKARBOWY W BOLESŁAWCU")));
}

}  // namespace

}  // namespace UWypelnijUPO_test
