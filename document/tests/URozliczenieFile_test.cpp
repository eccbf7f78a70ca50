/*
 * Checks how a settlement becomes XML text, how that text becomes the bytes of a file, and how
 * both steps are undone and verified. GetXML yields the text with its digest in the CRC attribute,
 * SaveRozliczenieFile encodes and stores it, and OpenRozliczenie decodes, checks and rebuilds the
 * settlement, reporting through the services object. Filled supplies a settlement with content,
 * while Packed, WithCrc and Altered craft files whose digest fits or fails on purpose. Further
 * tests go through the XML writer and the encoders position by position, kill a save midway and
 * feed mutated bytes to the reader.
 */
#include "document/TRXmlNode.h"
#include "document/URozliczenieFile.h"
#include "document/tests/DocumentTesting.h"
#include "platform/CodePage.h"
#include "testing/FuzzMutator.h"
#include "testing/TempFolder.h"
#include "vosk2lib/MessageDigest_5.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace URozliczenieFile_test {

using namespace document_test;
using namespace dokumenty;
using koltar::testing::TempFolder;

namespace {

const char* const kNazwisko = "PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst";

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  // A file that can't be opened reads as empty, so it shows up as a mismatch in the tests that
  // compare the bytes.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A settlement with forms of both persons (where the kind has two), a
// note of several lines and a receipt record.
std::unique_ptr<TRozliczenie> Filled(TDataTransfer_RodzajRozliczenia kind, const QString& surname = QStringLiteral("Nowak")) {
  auto r = NewRozliczenie(kind);
  r->PIT37Collection()->AddExternal(kogo_podatnika);
  r->PIT11Collection()->AddExternal(kogo_podatnika);
  r->PIT11Collection()->AddExternal(kogo_malzonka);
  r->UPOCollection()->AddExternal(kogo_podatnika);
  TPITFormul* pit37 = r->PIT37Collection()->GetFormul(0);
  TIntf<IDataTransferItem> item = pit37->DataTransferForm()->FindItemByAnalytic(QString::fromUtf8(kNazwisko));
  item->SetAsString(surname);
  // Holds a CR LF, a tab, a lone LF and XML's special characters. Raw breaks and tabs in an
  // attribute are turned into spaces by XML's rules, so the note comes back whole only if each was
  // written as a reference.
  item->SetNote(QStringLiteral("pierwsza linia\r\ndruga\tz tabulatorem\ntrzecia \"cytat\" & <znak>"));
  // Form 0 exists only if the collection took the one added above, hence the check before it is
  // used.
  if (r->UPOCollection()->Count()) r->UPOCollection()->GetFormul(0)->SetUPOData(QStringLiteral("Type=UPO\r\nStates=200"));
  return r;
}

TIntf<IDataTransferItem> Surname(TRozliczenie& r) {
  // Needs a PIT-37 at index 0, which Filled provides.
  return r.PIT37Collection()->GetFormul(0)->DataTransferForm()->FindItemByAnalytic(QString::fromUtf8(kNazwisko));
}

// --- the text -------------------------------------------------------------------------------------

class KindTest : public ::testing::TestWithParam<TDataTransfer_RodzajRozliczenia> {};

TEST_P(KindTest, TextReadAndWrittenAgainIsTheSameAndKeepsItsDigestOnDisk) {
  auto live = Filled(GetParam());
  // The text of a settlement never read is already the one read back: the
  // choices' options carry the marks that reading their choice gives them.
  const QString text = live->GetXML();
  auto first = TRozliczenie::Recreate(text, false, nullptr, Services());
  EXPECT_EQ(first->GetXML(), text);
  // A second round from the rewritten text shows that writing has settled and that reading adds
  // nothing new each time.
  auto second = TRozliczenie::Recreate(first->GetXML(), false, nullptr, Services());
  EXPECT_EQ(second->GetXML(), text);
  EXPECT_TRUE(CheckRozliczenieCRC(text));
  EXPECT_EQ(second->PIT11Collection()->Count(), live->PIT11Collection()->Count());
  EXPECT_EQ(Surname(*second)->GetNote(), Surname(*live)->GetNote());
  EXPECT_EQ(Surname(*second)->GetAsString(), u"Nowak");
  if (live->UPOCollection()->Count()) {
    EXPECT_EQ(second->UPOCollection()->GetFormul(0)->GetUPOData(), u"Type=UPO\r\nStates=200");
  }

  TempFolder temp;
  const QString path = temp.FilePath(QStringLiteral("r.Koltar2017"));
  ASSERT_TRUE(SaveRozliczenieFile(path, text));
  const QByteArray bytes = ReadAll(path);
  // The text itself has no closing break; saving adds it, and the text of the opened settlement
  // must be free of it again.
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  auto services = Services();
  auto opened = OpenRozliczenie(path, false, services);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(services->Shown.empty());
  // Rebuilding a settlement sets its fields, and that must not count as a change by the user.
  EXPECT_FALSE(opened->Modified());
  EXPECT_EQ(opened->GetXML(), text);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindTest,
                         ::testing::Values(rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem,
                                           rrMalzonkowOsobno));

TEST(TextTest, ANewSettlementIsOneRootWithItsPersonsAndEighteenEmptyCollections) {
  auto r = NewRozliczenie(rrPodatnika);
  const QString text = r->GetXML();
  // All on one line; line breaks belong to the file and come in only on saving.
  EXPECT_FALSE(text.contains(u'\n'));
  EXPECT_TRUE(text.startsWith(u"<ROZLICZENIE VERSION=\"0.4\" ROKROZLICZENIA=\"2017\" RODZAJROZLICZENIA=\"1\" "
                              u"DEFAULTOPPKRS=\"\" DEFAULTOPPNAME=\"\" CRC=\""));
  std::unique_ptr<TRXmlNode> root = ParseRXml(text);
  ASSERT_TRUE(root);
  // The two persons, each with 31 attributes, and then the data element holding the collections.
  ASSERT_EQ(root->Children().size(), 3u);
  EXPECT_EQ(root->Children()[0]->Attributes().size(), 31u);
  EXPECT_EQ(root->Children()[1]->Attributes().size(), 31u);
  const TRXmlNode* data = root->Child(QStringLiteral("ROZLICZENIEDATA"));
  ASSERT_EQ(data->Children().size(), 18u);
  QStringList names;
  for (const auto& c : data->Children()) {
    // An empty collection is written as a lone element with just its NAME, not left out.
    EXPECT_EQ(c->Attributes().size(), 1u);
    EXPECT_TRUE(c->Children().empty());
    names.append(c->Attribute(QStringLiteral("NAME")));
  }
  // Pinning the first, the eleventh and the last name catches a collection that was added, dropped
  // or moved.
  EXPECT_EQ(names.first(), u"P36_25");
  EXPECT_EQ(names.at(10), u"UPO_4S1");
  EXPECT_EQ(names.last(), u"PWZ_1");
  // The digest is the MD5 of the root without its CRC.
  const QString crc = root->Attribute(QStringLiteral("CRC"));
  root->RemoveAttribute(QStringLiteral("CRC"));
  EXPECT_EQ(MD5String(root->Xml()), crc);
  QString changed = text;
  // A single digit changed deep in the tree while the CRC stays: the digest covers the children as
  // well as the root's attributes.
  changed.replace(QStringLiteral("NAME=\"PWZ_1\""), QStringLiteral("NAME=\"PWZ_2\""));
  EXPECT_FALSE(CheckRozliczenieCRC(changed));
}

TEST(TextTest, AmountInputsAreWrittenWithoutTheirSumAndCurrencyMarks) {
  auto r = NewRozliczenie(rrPodatnika);
  r->PIT11Collection()->AddExternal(kogo_podatnika);
  IDataTransferForm* f = r->PIT11Collection()->GetFormul(0)->DataTransferForm().get();
  TIntf<IDataTransferItem> a = f->FindItemByAnalytic(QStringLiteral("PIT11.PIT11_SPKraj.PIT11_PrzychodSPKraj.Kwota"));
  TIntf<IDataTransferItem> b = f->FindItemByAnalytic(QStringLiteral("PIT11.PIT11_SP.PIT11_ZaliczkaSP.Kwota"));
  ASSERT_TRUE(a && b);
  a->SetAsCurr(Currency::FromUnits(12));
  // Comes out as "12", and "Suma=5 ZŁ" below as "5": the leading sum mark goes, and the currency
  // mark goes in either letter case. VALUE is written from the amount, not from this input.
  a->SetInputValue(QStringLiteral("12 zł"));
  b->SetAsCurr(Currency::FromUnits(5));
  b->SetInputValue(QStringLiteral("Suma=5 ZŁ"));
  const QString text = r->GetXML();
  EXPECT_TRUE(text.contains(u"ANALYTIC=\"PIT11.PIT11_SPKraj.PIT11_PrzychodSPKraj.Kwota\" INPUTVALUE=\"12\" VALUE=\"12\""))
      << text.toStdString();
  EXPECT_TRUE(text.contains(u"ANALYTIC=\"PIT11.PIT11_SP.PIT11_ZaliczkaSP.Kwota\" INPUTVALUE=\"5\""));
}

TEST(TextTest, ACharacterOutsideWindows1250IsKeptInUtf8AndTheDigestHolds) {
  // The last two characters have no windows-1250 byte, which moves the whole file to UTF-8 with a
  // mark in front.
  auto r = Filled(rrPodatnika, QStringLiteral("Nowak-日本"));
  const QString text = r->GetXML();
  TempFolder temp;
  const QString path = temp.FilePath(QStringLiteral("r.Koltar2017"));
  ASSERT_TRUE(SaveRozliczenieFile(path, text));
  EXPECT_TRUE(ReadAll(path).startsWith("\xEF\xBB\xBF"));
  auto services = Services();
  auto opened = OpenRozliczenie(path, false, services);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(services->Shown.empty());
  EXPECT_EQ(Surname(*opened)->GetAsString(), u"Nowak-日本");
  // Polish letters alone stay in windows-1250.
  EXPECT_EQ(EncodeRozliczenieFile(QStringLiteral("<A B=\"żółć\"/>")), UnicodeToCp1250(QStringLiteral("<A B=\"żółć\"/>\r\n")));
}

// Value goes into an attribute, and Written is what must stand between its quotes.
struct TEscapeCase {
  const char16_t* Value;
  const char16_t* Written;
};

class SerialisationTest : public ::testing::TestWithParam<TEscapeCase> {};

// The serialiser writes plain runs as they are and every special, break
// and forbidden character its own way, wherever it stands in the value.
TEST_P(SerialisationTest, WritesTheValue) {
  TRXmlNode node(QStringLiteral("F"));
  node.AppendAttribute(QStringLiteral("V"), QStringView(GetParam().Value).toString());
  EXPECT_EQ(node.Xml(), u"<F V=\"" + QStringView(GetParam().Written).toString() + u"\"/>");
}

// Literals such as u"a\x01" u"b\x1F" are split because a hex escape swallows every hex digit after
// it, so \x01b would be one character. Control characters and halves of a surrogate pair standing
// alone vanish, as in \xD83D, x, \xDE00, which leaves x, while a proper pair is kept.
INSTANTIATE_TEST_SUITE_P(
    Values, SerialisationTest,
    ::testing::Values(TEscapeCase{u"", u""}, TEscapeCase{u"Zażółć gęślą", u"Zażółć gęślą"},
                      TEscapeCase{u"a&b<c>d\"e", u"a&amp;b&lt;c&gt;d&quot;e"},
                      TEscapeCase{u"\r\n\tx\t", u"&#13;&#10;&#9;x&#9;"}, TEscapeCase{u"a\x01" u"b\x1F", u"ab"},
                      TEscapeCase{u"\xFFFE" u"x\xFFFF", u"x"}, TEscapeCase{u"\U0001F600!", u"\U0001F600!"},
                      TEscapeCase{u"\xD83D" u"x\xDE00", u"x"}));

// Long values are scanned in blocks: a character written its own way is
// caught at every position of a block and of the tail after the blocks, and
// the characters at the edges of the plain ranges are told apart.
TEST(SerialisationTest, WritesEachCharacterTheSameWayAtEveryPosition) {
  // Neighbours on either side of a limit: 0x1F is dropped but the space after it kept, and 0xD7FF
  // and 0xE000 are kept while 0xDE00 between them, alone here, is dropped.
  const TEscapeCase kinds[] = {{u"&", u"&amp;"},     {u"\"", u"&quot;"},   {u"\n", u"&#10;"},
                               {u"\x1F", u""},       {u" ", u" "},          {u"\xD7FF", u"\xD7FF"},
                               {u"\xE000", u"\xE000"}, {u"\xFFFE", u""},     {u"\xDE00", u""},
                               {u"\U0001F600", u"\U0001F600"}};
  for (const TEscapeCase& k : kinds) {
    for (int length = 1; length <= 27; ++length) {
      for (int at = 0; at < length; ++at) {
        // Different letters before and after show a run that was copied to the wrong side. With
        // length 5 and at 2 the value is aa&zz, expected as aa&amp;zz.
        const QString before(at, QLatin1Char('a'));
        const QString after(length - at - 1, QLatin1Char('z'));
        TRXmlNode node(QStringLiteral("F"));
        node.AppendAttribute(QStringLiteral("V"), before + QStringView(k.Value) + after);
        ASSERT_EQ(node.Xml(), u"<F V=\"" + before + QStringView(k.Written) + after + u"\"/>")
            << "length " << length << ", at " << at;
      }
    }
  }
}

// Names and plain runs of every length up to past the short copies come out
// character for character (each character of a text differs from its
// neighbours, so a block copied to the wrong place shows).
TEST(SerialisationTest, NamesAndPlainValuesOfEveryLengthAreCopiedWhole) {
  const auto text = [](int length, char16_t from) {
    QString t;
    // Steps of 7 round the 26 letters: 7 and 26 share no factor, so a letter returns only after 26
    // places. From A the run goes A, H, O, V and then, as 28 % 26 is 2, C.
    for (int i = 0; i < length; ++i) t += QChar(char16_t(from + (i * 7) % 26));
    return t;
  };
  for (int length = 1; length <= 40; ++length) {
    const QString name = text(length, u'A');
    const QString value = text(length, u'a');
    TRXmlWriter w;
    w.StartElement(name);
    w.Attribute(name, value);
    w.StartElement(name);
    w.EndElement();
    w.EndElement();
    // The outer element has a child and so gets an end tag, while the inner one closes on its own.
    // For length 1 the text is <A A="a"><A/></A>.
    ASSERT_EQ(w.Take(), u'<' + name + u' ' + name + u"=\"" + value + u"\"><" + name + u"/></" + name + u'>')
        << "length " << length;
  }
}

TEST(SerialisationTest, TheDigestTextLeavesOutOneAttribute) {
  TRXmlNode root(QStringLiteral("R"));
  root.AppendAttribute(QStringLiteral("A"), QStringLiteral("1"));
  root.AppendAttribute(QStringLiteral("CRC"), QStringLiteral("X"));
  root.AppendAttribute(QStringLiteral("B"), QStringLiteral("2"));
  root.AddChild(QStringLiteral("C"))->AppendAttribute(QStringLiteral("CRC"), QStringLiteral("kept"));
  // Only the root's own attribute is left out; the child's CRC stays, and so does the order of the
  // others. The node itself isn't changed, as the next check shows.
  EXPECT_EQ(root.XmlWithout(QStringLiteral("CRC")), u"<R A=\"1\" B=\"2\"><C CRC=\"kept\"/></R>");
  EXPECT_EQ(root.Attribute(QStringLiteral("CRC")), u"X");
}

// The settlement's writers write straight into the text: elements close
// on their own without children and with an end tag after them, and a text
// already there is continued; a long value of references grows the room.
TEST(SerialisationTest, TheWriterNestsElementsAndGrowsItsRoom) {
  TRXmlWriter w(QStringLiteral("x"));
  w.StartElement(u"ROOT");
  w.Attribute(u"A", u"1");
  w.StartElement(u"EMPTY");
  w.EndElement();
  w.StartElement(u"FULL");
  w.StartElement(u"IN");
  // Each quote takes six characters when written, so 5000 of them need 30000, far more than the
  // value's own length.
  w.Attribute(u"Q", QString(5000, QLatin1Char('"')));
  w.EndElement();
  w.EndElement();
  w.EndElement();
  QString quotes;
  for (int i = 0; i < 5000; ++i) quotes += u"&quot;";
  EXPECT_EQ(w.Take(), u"x<ROOT A=\"1\"><EMPTY/><FULL><IN Q=\"" + quotes + u"\"/></FULL></ROOT>");
  // Take hands the text over and leaves the writer empty and usable, so the next text starts
  // without the old one or the initial x.
  w.StartElement(u"NEXT");
  w.EndElement();
  EXPECT_EQ(w.Take(), u"<NEXT/>");
}

// Pieces handed over while writing are the text's beginning, each ending at
// an element's end, never inside a start tag still open.
TEST(SerialisationTest, ThePiecesHandedOverAreTheBeginningOfTheText) {
  for (qsizetype pieceSize : {1, 7, 40, 1000}) {
    TRXmlWriter w;
    QString pieces;
    int count = 0;
    w.SetPieceListener(pieceSize, [&](QStringView piece) {
      EXPECT_TRUE(piece.endsWith(u'>')) << pieceSize;
      // The piece is only a view of characters held elsewhere, so they are copied while the call
      // lasts.
      pieces += piece;
      ++count;
    });
    w.StartElement(u"ROOT");
    w.Attribute(u"A", u"1");
    for (int i = 0; i < 20; ++i) {
      w.StartElement(u"F");
      const QString value = QString::number(i) + u" \"<>&";
      w.Attribute(u"V", value);
      w.StartElement(u"G");
      w.EndElement();
      w.EndElement();
    }
    w.EndElement();
    const QString text = w.Take();
    // What is written after the last piece comes only with Take, so the pieces may stop short of
    // the end but must not differ from the text before it.
    ASSERT_TRUE(text.startsWith(pieces)) << pieceSize;
    if (pieceSize == 1000) {
      // The whole text has 769 characters: 12 for the root's start tag, ten elements of 37, ten of
      // 38 with two-digit numbers, and 7 for the end tag. A piece of 1000 is therefore never full.
      EXPECT_EQ(count, 0);
    } else {
      EXPECT_GT(count, 1) << pieceSize;
    }
    // Pieces of one character at least: everything up to the root's end.
    if (pieceSize == 1) {
      EXPECT_EQ(pieces, text);
    }
  }
}

// A file's text long enough to be digested in pieces while it is written
// carries the digest of the whole.
TEST(TextTest, TheDigestOfALongTextTakenWhileItIsWrittenIsTheWholeTextsDigest) {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  // Even rounds add a form for the taxpayer and odd ones for the spouse, twelve each.
  for (int i = 0; i < 24; ++i) r->PIT11Collection()->AddExternal(i % 2 ? kogo_malzonka : kogo_podatnika);
  const QString text = r->GetXML();
  // More than 196608 characters. Should the forms ever get shorter, the test fails here and
  // doesn't quietly pass on a text too short to be digested in pieces.
  ASSERT_GT(text.size(), 3 * 64 * 1024);
  EXPECT_TRUE(CheckRozliczenieCRC(text));
  EXPECT_TRUE(RozliczenieTextDigestHolds(text));
}

// The file is read a block of bytes at a time: every byte reads as the
// code-page unit reads it, inside a block, at its edges and in the tail.
TEST(FileBytesTest, EveryByteReadsAsTheCodePageReadsIt) {
  for (int b = 0; b <= 0xFF; ++b) {
    // Positions 15, 16 and 17 lie around a multiple of 16, 31 is the last place before the next
    // one, and 40 is the last byte of the array.
    for (int at : {0, 7, 15, 16, 17, 31, 40}) {
      QByteArray bytes(41, 'a');
      bytes[at] = char(b);
      ASSERT_EQ(DecodeRozliczenieFile(bytes), Cp1250ToUnicode(bytes)) << "byte " << b << " at " << at;
    }
  }
}

// The file is written a block of characters at a time: a line break, a
// character of the code page, one without a byte there (the whole file
// becomes UTF-8) and the highest ASCII one, at every place of a block, at its
// edges and in the tail, come out as the plain definition writes them.
TEST(FileBytesTest, EveryCharacterIsWrittenAsTheCodePageWritesIt) {
  // The plain, slow definition that the encoder is measured against. CR LF must be folded before a
  // lone CR: the other way round, each CR LF would turn into two breaks. So a, CR LF, b becomes a,
  // LF, b, gains a final LF, and then has both widened to CR LF.
  const auto expected = [](QString t) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    if (!t.endsWith(u'\n')) t += u'\n';
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const QByteArray cp = UnicodeToCp1250(t);
    // Going to the code page and back changes the text if a character has no byte there, and then
    // the whole file is written as a mark and UTF-8.
    return Cp1250ToUnicode(cp) == t ? cp : QByteArray("\xEF\xBB\xBF") + t.toUtf8();
  };
  // LF followed by CR isn't a pair but two breaks, so it comes out as CR LF twice.
  for (const char16_t* special : {u"\r", u"\n", u"\r\n", u"\n\r", u"ą", u"€", u"ж", u"\x7F", u"\x80"}) {
    for (int at = 0; at <= 40; ++at) {
      QString text(41, u'a');
      // One letter gives way to the special, so a two-character one makes the text 42 long.
      text.replace(at, 1, QString::fromUtf16(special));
      ASSERT_EQ(EncodeRozliczenieFile(text), expected(text)) << "at " << at << " of " << QString::fromUtf16(special).toStdString();
    }
  }
}

struct TLineCase {
  const char* Text;
  QByteArray Bytes;
};

class FileBytesTest : public ::testing::TestWithParam<TLineCase> {};

// Every line break becomes CR LF and the file ends with one.
TEST_P(FileBytesTest, LineBreaks) {
  EXPECT_EQ(EncodeRozliczenieFile(QString::fromUtf8(GetParam().Text)), GetParam().Bytes);
}

// An empty text still gives one CR LF, while "a\rb\n\n" keeps both closing breaks and gets no
// third: a break is added only when the text doesn't end with one.
INSTANTIATE_TEST_SUITE_P(Texts, FileBytesTest,
                         ::testing::Values(TLineCase{"", "\r\n"}, TLineCase{"<A/>", "<A/>\r\n"},
                                           TLineCase{"a\nb", "a\r\nb\r\n"}, TLineCase{"a\r\nb\r\n", "a\r\nb\r\n"},
                                           TLineCase{"a\rb\n\n", "a\r\nb\r\n\r\n"},
                                           TLineCase{"ą\n", "\xB9\r\n"}));

// --- opening --------------------------------------------------------------------------------------------

QByteArray Packed(const QString& text, bool alter) {
  // The compressed payload follows the opening tag directly, with no end tag. The digest in that
  // tag is taken over the compressed bytes, not over the text inside them.
  QByteArray payload = ZLibCompress(UnicodeToCp1250(text));
  TMD5 md5;
  md5.Update(payload.constData(), size_t(payload.size()));
  const QString crc = md5.AsString();
  // Done after the digest is taken, so the two no longer agree. An XOR with a value other than
  // zero changes the byte whatever it was.
  if (alter) payload[payload.size() / 2] = char(payload[payload.size() / 2] ^ 0x55);
  return "<ROZLICZENIE ZIP=\"True\" CRC=\"" + crc.toLatin1() + "\">" + payload;
}

QString WithCrc(QString text) {
  std::unique_ptr<TRXmlNode> root = ParseRXml(text);
  // The old CRC has to go before the digest is taken, since the digest covers the root without it.
  // An edited text made valid this way gets past the digest check and reaches a later one. The
  // text must be well formed, as the parsed root is used at once.
  root->RemoveAttribute(QStringLiteral("CRC"));
  root->AppendAttribute(QStringLiteral("CRC"), RozliczenieDigest(root->Xml()));
  return root->Xml();
}

struct OpenCase {
  const char* what;
  const char* file;
  std::function<QByteArray(const QString& text)> bytes;  // empty: no file
  const char* answer;
  bool opens;
  const char* message;  // the start of the one message shown; empty: none
};

class OpenTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenTest, TheChecksComeInTheirOrderWithTheirMessages) {
  const OpenCase& c = GetParam();
  // Built once and shared by all the cases, which get it by const reference and edit a copy.
  static const QString text = [] { return NewRozliczenie(rrPodatnika)->GetXML(); }();
  TempFolder temp;
  const QString path = temp.FilePath(QString::fromUtf8(c.file));
  // Without a bytes function nothing is written, and the path leads to a missing file.
  if (c.bytes) temp.Write(QString::fromUtf8(c.file), c.bytes(text));
  auto services = Services();
  services->Answer = QString::fromUtf8(c.answer);
  auto r = OpenRozliczenie(path, false, services);
  EXPECT_EQ(bool(r), c.opens);
  const QString expected = QString::fromUtf8(c.message);
  if (expected.isEmpty()) {
    EXPECT_TRUE(services->Shown.empty());
  } else {
    // Exactly one message: the first check that fails ends the opening and no later one adds its
    // own.
    ASSERT_EQ(services->Shown.size(), 1u);
    // Only the start is compared, so a message may go on with details.
    EXPECT_TRUE(services->Shown[0].Text.startsWith(expected)) << services->Shown[0].Text.toStdString();
  }
}

const char* const kStructure = "Błąd podczas odczytu danych.\r\nStruktura pliku jest nieprawidłowa.";
const char* const kAsk =
    "Uwaga: suma kontrola pliku nie zgadza się.\r\nPlik mógł zostać uszkodzony lub modyfikowany ręcznie.\r\n\r\nCzy "
    "kontynuować?";
// The same warning without its closing question, expected where the digest of a packed file fails.
const char* const kPackedDigest =
    "Uwaga: suma kontrola pliku nie zgadza się.\r\nPlik mógł zostać uszkodzony lub modyfikowany ręcznie.";
// Expected for a file with another year's extension, and also where the year inside the text is a
// different one.
const char* const kExtension = "Zeznawik PIT 2017 służy do otwierania plików z rozszerzeniem \".Koltar2017\".";

QByteArray Altered(const QString& t) {
  QString x = t;
  // The text stays well formed and keeps its old CRC, so only the digest check objects and the
  // user's answer decides whether it opens.
  x.replace(QStringLiteral("NAME=\"PWZ_1\""), QStringLiteral("NAME=\"PWZ_9\""));
  return UnicodeToCp1250(x);
}

INSTANTIATE_TEST_SUITE_P(
    Openings, OpenTest,
    ::testing::Values(
        OpenCase{"missing", "r.Koltar2017", nullptr, "", false, "Nie odnaleziono pliku."},
        OpenCase{"not XML", "r.Koltar2017", [](const QString&) -> QByteArray { return QByteArray("<ROZLICZENIE"); }, "", false,
                 kStructure},
        OpenCase{"digest, yes", "r.Koltar2017", Altered, "Tak", true, kAsk},
        OpenCase{"digest, no", "r.Koltar2017", Altered, "Nie", false, kAsk},
        OpenCase{"extension", "r.Koltar2016", [](const QString& t) -> QByteArray { return UnicodeToCp1250(t); }, "", false, kExtension},
        OpenCase{"year", "r.koltar2017",
                 [](const QString& t) -> QByteArray {
                   QString x = t;
                   x.replace(QStringLiteral("ROKROZLICZENIA=\"2017\""), QStringLiteral("ROKROZLICZENIA=\"2016\""));
                   // Without a renewed digest the edit would bring up the digest question, and the
                   // year wouldn't be what is tested.
                   return UnicodeToCp1250(WithCrc(x));
                 },
                 "", false, kExtension},
        OpenCase{"laid out otherwise", "r.Koltar2017",
                 [](const QString& t) -> QByteArray {
                   QString x = t;
                   // The CRC still dates from the text on one line, yet no question is expected:
                   // white space between elements doesn't enter the digest of the parsed tree.
                   x.replace(QStringLiteral("><"), QStringLiteral(">\r\n  <"));
                   return UnicodeToCp1250(x);
                 },
                 "", true, ""},
        OpenCase{"packed", "r.Koltar2017", [](const QString& t) -> QByteArray { return Packed(t, false); }, "", true, ""},
        OpenCase{"packed, altered", "r.Koltar2017", [](const QString& t) -> QByteArray { return Packed(t, true); }, "", false,
                 kPackedDigest},
        OpenCase{"packed, not a stream", "r.Koltar2017",
                 [](const QString&) -> QByteArray {
                   // The digest given in the tag is the right one for these bytes, so the fault to
                   // be reported lies in unpacking them.
                   const QByteArray junk("not zlib at all");
                   TMD5 md5;
                   md5.Update(junk.constData(), size_t(junk.size()));
                   return "<ROZLICZENIE zip=\"TRUE\" CRC=\"" + md5.AsString().toLatin1() + "\">" + junk;
                 },
                 "", false, kStructure},
        OpenCase{"UTF-8 mark", "r.Koltar2017", [](const QString& t) -> QByteArray { return QByteArray("\xEF\xBB\xBF") + t.toUtf8(); },
                 "", true, ""},
        OpenCase{"version 0.1 without digest", "r.Koltar2017",
                 [](const QString&) -> QByteArray {
                   // A missing digest is accepted for version 0.1, whereas the same root with
                   // version 0.4 below leads to the question.
                   return QByteArray("<ROZLICZENIE VERSION=\"0.1\" ROKROZLICZENIA=\"2017\" RODZAJROZLICZENIA=\"1\"/>");
                 },
                 "", true, ""},
        OpenCase{"version 0.4 without digest", "r.Koltar2017",
                 [](const QString&) -> QByteArray {
                   return QByteArray("<ROZLICZENIE VERSION=\"0.4\" ROKROZLICZENIA=\"2017\" RODZAJROZLICZENIA=\"1\"/>");
                 },
                 "Nie", false, kAsk}));

// The digest read straight from the text answers as the check of the
// parsed tree wherever it answers at all.
TEST(OpenFileTest, TheTextsOwnDigestAgreesWithTheTreesWhereTheWriterLaidItOut) {
  const QString text = Filled(rrMalzonkowRazem)->GetXML();
  QString otherwise = text;
  otherwise.replace(QStringLiteral("><"), QStringLiteral("> <"));
  QString altered = text;
  altered.replace(QStringLiteral("Nowak"), QStringLiteral("Nowal"));
  QString lower = text;
  // The six characters of the search text are skipped, which leaves crc at the first of the MD5's
  // 32 hex digits.
  const qsizetype crc = lower.indexOf(u" CRC=\"") + 6;
  lower.replace(crc, 32, lower.mid(crc, 32).toLower());
  struct Case {
    const char* what;
    QString text;
    // What the check straight from the text and the check of the parsed tree must answer, in that
    // order.
    bool fromText;
    bool fromTree;
  };
  // The two differ only for the text laid out otherwise, where the text check says false and the
  // tree says true; a false from the text alone thus doesn't prove a bad digest. Lower-case digits
  // fail both, so the comparison minds the letter case.
  for (const Case& c : {Case{"as written", text, true, true}, Case{"with the file's line break", text + u"\r\n", true, true},
                        Case{"laid out otherwise", otherwise, false, true}, Case{"altered", altered, false, false},
                        Case{"digits in lower case", lower, false, false},
                        Case{"no digest", NewRozliczenie(rrPodatnika)->GetXML().remove(QRegularExpression(" CRC=\"[^\"]*\"")),
                             false, false}}) {
    EXPECT_EQ(RozliczenieTextDigestHolds(c.text), c.fromText) << c.what;
    EXPECT_EQ(CheckRozliczenieCRC(c.text), c.fromTree) << c.what;
  }
}

TEST(OpenFileTest, TheExtensionIsAddedOnceAndTheImportYearFallsBackToTheExtension) {
  EXPECT_EQ(AddExtToFileName(QStringLiteral("a")), u"a.Koltar2017");
  // The extension is recognised in any case and the name is left in its own spelling.
  EXPECT_EQ(AddExtToFileName(QStringLiteral("a.KOLTAR2017")), u"a.KOLTAR2017");
  // The text has no year here, so 2016 comes from the extension; in the next check the text's 2015
  // wins over it. With neither, the answer is 0.
  EXPECT_EQ(GetImportedRozliczenieRok(QStringLiteral("a.Koltar2016"), QStringLiteral("<ROZLICZENIE/>")), 2016);
  EXPECT_EQ(GetImportedRozliczenieRok(QStringLiteral("a.Koltar2016"), QStringLiteral("<ROZLICZENIE ROKROZLICZENIA=\"2015\"/>")),
            2015);
  EXPECT_EQ(GetImportedRozliczenieRok(QStringLiteral("a.txt"), QStringLiteral("x")), 0);
}

// --- saving ---------------------------------------------------------------------------------------------

TEST(SaveTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
  TempFolder temp;
  // A folder where the file should be: nothing can be renamed over it.
  const QString path = temp.FilePath(QStringLiteral("folder.Koltar2017"));
  ASSERT_TRUE(QDir().mkpath(path));
  QString error;
  EXPECT_FALSE(SaveRozliczenieFile(path, QStringLiteral("<ROZLICZENIE/>"), &error));
  // The caller learns of the failure twice, from the result and from a text it can show.
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(SaveTest, KillingTheSaveAtAnyPointLeavesTheOldOrTheNewFile) {
  TempFolder temp;
  const QString path = temp.FilePath(QStringLiteral("r.Koltar2017"));
  // The surnames differ, so the old and the new file can be told apart byte for byte.
  const QString a = Filled(rrMalzonkowRazem, QStringLiteral("Stary"))->GetXML();
  const QString b = Filled(rrMalzonkowRazem, QStringLiteral("Nowy"))->GetXML();
  // A whole file has to be there before the first kill, or an early one could leave no file at
  // all.
  ASSERT_TRUE(SaveRozliczenieFile(path, a));
  const QByteArray bytesA = EncodeRozliczenieFile(a);
  const QByteArray bytesB = EncodeRozliczenieFile(b);
  // The fixed seed gives the same row of delays in every run, though the point that a save has
  // reached by then still varies.
  std::mt19937 rng(7);
  for (int round = 0; round < 8; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop, writing b first and then a and b in turn, so it can't
      // run on into the parent's part of the test.
      for (int i = 0;; ++i) SaveRozliczenieFile(path, i % 2 ? a : b);
    }
    // Waits 500 to 20499 microseconds, so that the kills fall at different points of the child's
    // work.
    usleep(useconds_t(500 + rng() % 20000));
    // SIGKILL can't be caught, so the child gets no chance to finish or tidy up.
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped nothing writes to the path any more, and the file can be read and
    // compared.
    waitpid(child, &status, 0);
    const QByteArray now = ReadAll(path);
    EXPECT_TRUE(now == bytesA || now == bytesB) << "round " << round << ", " << now.size() << " bytes";
  }
}

// --- outside input ----------------------------------------------------------------------------------------

TEST(FuzzTest, TheReaderSurvivesDamagedPlainAndPackedFiles) {
  const QString text = Filled(rrMalzonkowRazem)->GetXML();
  const QByteArray plain = UnicodeToCp1250(text);
  const QByteArray packed = Packed(text, false);
  // The fragments are bits of the format itself, some with values out of range such as KOGO -1 and
  // VALUESTATE 99, and go in together with a plain and a packed file.
  koltar::testing::SeededMutator mutator(
      41, {"<FORMUL NAME=\"P11_23\" KOGO=\"", "\"", "<", ">", "/>", "&#10;", "KOGO=\"-1\"", "VALUESTATE=\"99\"",
           "RODZAJROZLICZENIA=\"4\"", "VERSION=\"0\"", "VERSION=\"0.1\"", "EMPTY=\"true\"", "ZIP=\"TRUE\" "},
      {plain, packed});
  for (int run = 0; run < 120; ++run) {
    const QByteArray input = mutator.Next();
    QString decoded;
    // A refusal by the decoder or by the XML check ends the run, so the steps below get only text
    // that has passed both.
    if (RozliczenieTextFromBytes(input, decoded) != TLoadTextResult::Ok) continue;
    if (!IsValidXMLText(decoded)) continue;
    // The answer is ignored on purpose: a mutated text seldom keeps its digest, and stopping here
    // would leave the rebuilding below nearly untried.
    CheckRozliczenieCRC(decoded);
    try {
      // The second argument alternates from run to run, so both of its settings meet damaged
      // input.
      auto r = TRozliczenie::Recreate(decoded, run % 2 == 0, nullptr, Services());
      // Writing it out again walks through whatever odd state the damaged text has left in the
      // settlement.
      r->GetXML();
    } catch (const std::exception&) {
      // A refusal is a sound answer; a crash is not.
    }
  }
}

}  // namespace

}  // namespace URozliczenieFile_test
