// Tax-office codes: the built-in schema look-ups over small code-list
// schemas in the official textual shape, the address-library loader with a
// fake WENDOK.D32, and the resolution order of a typed office or head.

#include "EngineTestSupport.h"

#include "ekspedonlib/engine/UHTAFiles.h"
#include "ekspedonlib/engine/UKodyUS.h"
#include "testing/TestEnvironment.h"
#include "vosk2lib/UKwitlokBinding.h"
#include "vosk2lib/ekspedon/UVosk2LIBCodePage.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace UKodyUS_test {

using namespace ekspedon;

namespace {

// An office keeps its code in the value attribute and its name in the documentation element,
// unlike the heads, whose value holds both.
QByteArray OfficeEnum(const char* code, const char* name) {
  return QByteArray("<xsd:enumeration value=\"") + code + "\">\n<xsd:annotation>\n<xsd:documentation>" + name +
         "</xsd:documentation>\n</xsd:annotation>\n</xsd:enumeration>\n";
}

QByteArray OfficeSchema(const QList<std::pair<const char*, const char*>>& offices) {
  QByteArray s("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xsd:schema "
               "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n<xsd:simpleType name=\"TKodUS\">\n"
               "<xsd:restriction base=\"xsd:string\">\n");
  for (const auto& [code, name] : offices) s += OfficeEnum(code, name);
  return s + "</xsd:restriction>\n</xsd:simpleType>\n</xsd:schema>\n";
}

// Each value joins code and name as "0202 - NACZELNIK ...", so one entry serves the look-ups that
// return the name alone and those that return the full text.
QByteArray HeadSchema() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
         "<xsd:simpleType name=\"TKodNaczelnika\">\n<xsd:restriction base=\"xsd:string\">\n"
         "<xsd:enumeration value=\"0202 - NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU\"/>\n"
         "<xsd:enumeration value=\"1471 - NACZELNIK PIERWSZEGO URZĘDU SKARBOWEGO WARSZAWA-ŚRÓDMIEŚCIE\"/>\n"
         "</xsd:restriction>\n</xsd:simpleType>\n</xsd:schema>\n";
}

// The v3 office schema gives 0202 a different name, which lets a look-up in the wrong version be
// noticed. In v4 the name of 2206 is a prefix of the name of 2207, the source of the ambiguous
// Gdańsk cases below.
QByteArray Archive() {
  const QList<std::pair<QByteArray, QByteArray>> entries{
      {"KodyUrzedowSkarbowych_v3-0E.xsd", OfficeSchema({{"0202", "URZĄD SKARBOWY W BOLESŁAWCU (v3)"}})},
      {"KodyUrzedowSkarbowych_v4-0E.xsd",
       OfficeSchema({{"0202", "URZĄD SKARBOWY W BOLESŁAWCU"},
                     {"1471", "PIERWSZY URZĄD SKARBOWY WARSZAWA-ŚRÓDMIEŚCIE"},
                     {"2206", "URZĄD SKARBOWY W GDAŃSKU"},
                     {"2207", "URZĄD SKARBOWY W GDAŃSKU-OLIWIE"}})},
      {"KodyNaczelnikowUS_v2-1E.xsd", HeadSchema()},
  };
  return MakeHtaArchive(entries);
}

// Both folders come from macros set by the build. They must expand to string literals, since
// QStringLiteral needs a literal and the second one is joined to "/upoa4" at compile time.
const QString kWendokDir = QStringLiteral(KOLTAR_FAKE_WENDOK_DIR);
const QString kKwitlokDir = QStringLiteral(KOLTAR_FAKE_KWITLOK_DIR "/upoa4");

// Present points to the folder of the fake library, Missing to an empty temporary folder, and
// Broken to a folder where WENDOK.D32 is a plain text file that cannot be loaded.
enum class Wendok { Present, Missing, Broken };

// One form-data object's worth of look-ups, with recording handlers.
struct Fixture {
  // Builds the parts in the order they are needed: the archive, the address library, the receipt
  // library and last the resolver that works with them. The handlers capture this, so a Fixture
  // must stay where it was constructed and must not be moved. With the default empty kwitlokDir
  // the built-in schema look-ups answer.
  explicit Fixture(Wendok wendok, const QString& kwitlokDir = QString()) {
    const QByteArray bytes = Archive();
    hta.LoadFromStream(&bytes);
    QString dir = koltar::testing::MakeTempDir();
    if (wendok == Wendok::Present) dir = kWendokDir;
    if (wendok == Wendok::Broken) {
      // The file object goes out of scope at the end of this block, so the text is on disk before
      // TGlobalRec gets the folder.
      QFile f(dir + "/WENDOK.D32");
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("to nie jest biblioteka");
    }
    rec = std::make_unique<TGlobalRec>(dir, dir, QStringLiteral("libekspedonlib.so"));
    // Records what would have been shown to the user, so tests can tell a quiet failure from a
    // visible one.
    rec->SetShowError([this](const QString& text, const QString& caption) {
      shownErrors << text;
      EXPECT_EQ(caption, QStringLiteral("UWAGA!"));
    });
    kwitlok = std::make_unique<TKwitlokLibrary>(kwitlokDir);
    TKodUSContext c;
    // Apart from RAISE, which imitates a failing field read, the symbol is ignored and the current
    // field text is returned. The P_10 passed by the helpers is therefore arbitrary.
    c.FieldText = [this](const QString& symbol) {
      if (symbol == "RAISE") throw std::runtime_error("no field");
      return field;
    };
    c.ShortCaption = QStringLiteral("PIT-37");
    c.OnMessageBox = [this](void*, const QString& text, const QString&, TMessageBoxType, TMessageBoxButtons) {
      messages << text;
      return answer;
    };
    // An empty pick plays a user who closes the list without choosing, which sends the resolver on
    // to the input box. The title and the items are recorded in either case.
    c.OnListboxSelectItem = [this](const QString& title, const QStringList& items, QString& picked) {
      picks << title;
      offered = items;
      picked = pick;
      return !pick.isEmpty();
    };
    // An empty typed text counts as a cancelled box. Caption and label are stored as one string,
    // so a single comparison checks both.
    c.OnInputBox = [this](const QString& caption, const QString& label, QString& value) {
      inputs << caption + "|" + label;
      value = typed;
      return !typed.isEmpty();
    };
    c.OnAddRaport = [this](const QString& line) { reports << line; };
    c.AddError = [this](const QString& line) { errors << line; };
    // Settles the alias on one schema version. The bare office alias would match both v3 and v4 in
    // the archive, as ArchiveEntriesByAliasName shows.
    c.SchemaTexts = [this](const QString& alias) {
      const QString resolved = alias == "KodyUrzedowSkarbowych" ? QStringLiteral("KodyUrzedowSkarbowych_v4-0E")
                                                               : QStringLiteral("KodyNaczelnikowUS_v2-1E");
      return SchemaEntryTexts(hta, resolved);
    };
    resolver = std::make_unique<TKodUSResolver>(c, *rec, *kwitlok);
  }

  // Sets the field text first, because the resolver reads the name through FieldText and does not
  // take it as an argument.
  QString Office(const QString& text, bool quiet = false, TKodUSResolver::TPerson p = TKodUSResolver::Podatnik) {
    field = text;
    return resolver->UstalKodUS("P_10", quiet, p);
  }
  QString Head(const QString& text, TKodUSResolver::TPerson p = TKodUSResolver::Podatnik) {
    field = text;
    return resolver->UstalKodNaczelnikaUS("P_10", p);
  }

  // The resolver is declared after the archive and the two libraries, so it is destroyed before
  // the objects it was built from.
  tHTAFile hta;
  std::unique_ptr<TGlobalRec> rec;
  std::unique_ptr<TKwitlokLibrary> kwitlok;
  std::unique_ptr<TKodUSResolver> resolver;
  QString field;
  // OK is the default, so a test that sets nothing passes the message box and reaches the list.
  TMessageBoxResult answer = TMessageBoxResult::mbr_OK;
  QString pick;
  QString typed;
  QStringList messages, picks, offered, inputs, reports, errors, shownErrors;
};

}  // namespace

TEST(TKodyUS, KeyIgnoresCaseAndSpacesAndTheFirstAnswerStays) {
  TKodyUS k;
  k.SetKod("Urząd Skarbowy w Bolesławcu", "0202");
  k.SetKod("URZĄD SKARBOWY W BOLESŁAWCU", "9999");
  // An empty name or an empty code is not stored, which is why the count below stays at 1.
  k.SetKod("", "1");
  k.SetKod("x", "");
  EXPECT_EQ(k.GetKod("urządskarbowy w  bolesławcu"), QStringLiteral("0202"));
  EXPECT_EQ(k.Count(), 1);
}

TEST(KodyUSSchemas, BuiltInLookUps) {
  const QString offices = AnsiToString(OfficeSchema({{"0202", "URZĄD SKARBOWY W BOLESŁAWCU"},
                                                     {"2206", "URZĄD SKARBOWY W GDAŃSKU"},
                                                     {"2207", "URZĄD SKARBOWY W GDAŃSKU-OLIWIE"}}));
  // The search ignores case and accepts a name that fits the start of exactly one office.
  EXPECT_EQ(DajKodUrzeduBuiltIn("urząd skarbowy w bolesławcu", offices), QStringLiteral("0202"));
  EXPECT_EQ(DajKodUrzeduBuiltIn("URZĄD SKARBOWY W GDAŃSKU-OLIWIE", offices), QStringLiteral("2207"));
  // This text equals the full name of 2206, yet it also begins 2207, and the look-up gives no code
  // instead of preferring the exact match.
  EXPECT_EQ(DajKodUrzeduBuiltIn("Urząd Skarbowy w Gdańsku", offices), QString()) << "a prefix of two offices";
  EXPECT_EQ(DajKodUrzeduBuiltIn("Urząd Skarbowy w Opolu", offices), QString());
  // An empty name gets no code either, even though it would be a prefix of each office.
  EXPECT_EQ(DajKodUrzeduBuiltIn("", offices), QString());

  const QString heads = AnsiToString(HeadSchema());
  EXPECT_EQ(DajNazweNaczelnikaUSBuiltIn("0202", heads), QStringLiteral("NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU"));
  EXPECT_EQ(DajPelnyKodNaczelnikaUSBuiltIn("0202", heads),
            QStringLiteral("0202 - NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU"));
  // Text that matches no head comes back unchanged, so a caller cannot recognise a miss by an
  // empty result.
  EXPECT_EQ(DajNazweNaczelnikaUSBuiltIn("9999", heads), QStringLiteral("9999"));
  EXPECT_EQ(DajPelnyKodNaczelnikaUSBuiltIn("inny tekst", heads), QStringLiteral("inny tekst"));
}

TEST(KodyUSSchemas, Utf8RecoveryOnlyForCompleteSequences) {
  // The input is UTF-8 whose bytes were each read as a code-page character, so ń arrives as two
  // wrong characters and must be joined again.
  EXPECT_EQ(RecoverSchemaText(AnsiToString(QStringLiteral("Gdańsk").toUtf8())), QStringLiteral("Gdańsk"));
  const QString ansi = AnsiToString(StringToAnsi(QStringLiteral("Gdańsk")));
  // Here ń is a single byte followed by a plain s, which cannot continue a UTF-8 sequence, so the
  // text must not be decoded a second time.
  EXPECT_EQ(RecoverSchemaText(ansi), QStringLiteral("Gdańsk")) << "8-bit text stays as it is";
  EXPECT_EQ(RecoverSchemaText(AnsiToString("ab\xC5")), AnsiToString("ab\xC5")) << "a lead byte at the end";
}

TEST(KodyUSSchemas, ArchiveEntriesByAliasName) {
  Fixture f(Wendok::Missing);
  // The bare alias matches by the start of the entry name and finds v3 and v4. The full name
  // below, in lower case, finds one entry.
  EXPECT_EQ(SchemaEntryTexts(f.hta, "KodyUrzedowSkarbowych").size(), 2);
  EXPECT_EQ(SchemaEntryTexts(f.hta, "kodynaczelnikowus_v2-1e").size(), 1);
}

// Both strings are UTF-8, and an empty code means that the office stays unresolved.
struct OfficeCase {
  const char* text;
  const char* code;
};

class UstalKodUS : public ::testing::TestWithParam<OfficeCase> {};

// Besides the code, this checks that a quiet look-up opens no message, list or input box, even
// when it finds nothing.
TEST_P(UstalKodUS, ResolvesQuietly) {
  Fixture f(Wendok::Present);
  EXPECT_EQ(f.Office(QString::fromUtf8(GetParam().text), true), QString::fromUtf8(GetParam().code))
      << GetParam().text;
  EXPECT_TRUE(f.messages.isEmpty() && f.picks.isEmpty() && f.inputs.isEmpty());
}

// 1435 is in neither office schema, so its code and its name both depend on the address library.
// The case with \xC2\xA0 holds no-break spaces in UTF-8, which must count as ordinary spaces. In
// such literals the character after the escape must not be a hex digit, or it would become part of
// the escape.
INSTANTIATE_TEST_SUITE_P(
    All, UstalKodUS,
    ::testing::Values(OfficeCase{"1471 Pierwszy Urząd Skarbowy", "1471"},  // listed code, schema not asked
                      OfficeCase{"1435", "1435"},
                      OfficeCase{"9999 Pierwszy Urząd Skarbowy", ""},  // an unlisted code is no answer
                      OfficeCase{"URZĄD SKARBOWY W BOLESŁAWCU", "0202"},
                      OfficeCase{"  urząd  skarbowy w bolesławcu ", "0202"},
                      OfficeCase{"\xC2\xA0Urząd Skarbowy\xC2\xA0w Bolesławcu", "0202"},
                      OfficeCase{"Urząd Skarbowy Wendokowy", "1435"},  // only the address library knows it
                      OfficeCase{"Urząd Skarbowy w Bolesławcu, ul. Polna 1", "0202"},
                      OfficeCase{"Urząd Skarbowy w Gdańsku", ""},  // ambiguous prefix falls through
                      OfficeCase{"", ""}));

// Both words are codes from the schema, but with two candidates neither is taken. The whole text
// is then treated as a name, the message is confirmed, the list is left without a choice, and the
// typed 7777 is returned although no schema here has it.
TEST(UstalKodUSOrder, TwoFourDigitWordsAreResolvedByName) {
  Fixture f(Wendok::Present);
  f.typed = "7777";
  EXPECT_EQ(f.Office("0202 1471 urząd"), QStringLiteral("7777"));
  EXPECT_EQ(f.inputs, QStringList{"Wprowadź kod Urzędu Skarbowego 0202 1471 urząd|Kod Urzędu Skarbowego:"});
}

TEST(UstalKodUSOrder, AListedCodeIsNotCachedAndAFailedFieldReadIsAnEmptyName) {
  Fixture f(Wendok::Present);
  EXPECT_EQ(f.Office("1471 Pierwszy Urząd Skarbowy"), QStringLiteral("1471"));
  // Just the answers found for a name need keeping; a code read from the text costs no question to
  // the user.
  EXPECT_EQ(f.resolver->Cache(TKodUSResolver::Podatnik).Count(), 0);
  // The exception from FieldText must not leave the resolver. It is treated as an empty name,
  // which a quiet look-up answers with no code.
  EXPECT_EQ(f.resolver->UstalKodUS("RAISE", true, TKodUSResolver::Podatnik), QString());
}

// Follows one ambiguous name through both caches. The taxpayer picks 1435 from the list and is not
// asked again; the spouse starts with an empty cache, declines the list and types 2206, which is
// then kept in the same way.
TEST(UstalKodUSOrder, UserIsAskedAtMostOncePerNameAndPerson) {
  Fixture f(Wendok::Present);
  f.pick = "Urząd Skarbowy Wendokowy";
  EXPECT_EQ(f.Office("Urząd Skarbowy w Gdańsku"), QStringLiteral("1435"));
  ASSERT_EQ(f.messages.size(), 1);
  EXPECT_EQ(f.messages[0], QStringLiteral("Program nie potrafi rozpoznać Urzędu Skarbowego wg. wpisanej "
                                          "nazwy:\n\n\"Urząd Skarbowy w Gdańsku\".\n\nPo naciśnięciu [OK] pojawi się "
                                          "lista Urzędów Skarbowych.\nProszę wybrać właściwy Urząd Skarbowy."));
  EXPECT_EQ(f.picks, QStringList{"Wybór Urzędu Skarbowego"});
  // The list comes from the address library: it has Wendokowy, which the schemas lack, and leaves
  // out the offices of Gdańsk.
  EXPECT_EQ(f.offered, (QStringList{"URZĄD SKARBOWY W BOLESŁAWCU", "Urząd Skarbowy Wendokowy"}));
  // Other letter case and a trailing space still give the same cache key, so the earlier answer is
  // found.
  EXPECT_EQ(f.Office("URZĄD SKARBOWY W GDAŃSKU "), QStringLiteral("1435"));
  EXPECT_EQ(f.picks.size(), 1) << "the answer is kept for the name";
  f.pick.clear();
  f.typed = "2206";
  EXPECT_EQ(f.Office("Urząd Skarbowy w Gdańsku", false, TKodUSResolver::Malzonek), QStringLiteral("2206"));
  EXPECT_EQ(f.picks.size(), 2) << "the spouse has a cache of her own";
  EXPECT_EQ(f.inputs.size(), 1);
  EXPECT_EQ(f.Office("Urząd Skarbowy w Gdańsku", false, TKodUSResolver::Malzonek), QStringLiteral("2206"));
  EXPECT_EQ(f.inputs.size(), 1);
}

TEST(UstalKodUSOrder, CancelEndsWithoutACodeAndNoBoxGoesToTheErrors) {
  Fixture f(Wendok::Present);
  // A typed code is made ready as well, so an empty result proves that Cancel stops before the
  // list and the input box.
  f.answer = TMessageBoxResult::mbr_Cancel;
  f.typed = "2206";
  EXPECT_EQ(f.Office("Urząd Skarbowy w Gdańsku"), QString());
  EXPECT_TRUE(f.picks.isEmpty() && f.inputs.isEmpty());

  // Context gives access to the live handlers. Without a message box the text goes to AddError and
  // the flow continues as after OK, so the Cancel set above has no effect here.
  f.resolver->Context().OnMessageBox = nullptr;
  f.pick = "URZĄD SKARBOWY W BOLESŁAWCU";
  EXPECT_EQ(f.Office(""), QStringLiteral("0202")) << "an empty name takes the picked office";
  EXPECT_EQ(f.errors, QStringList{"Nie wpisano nazwy Urzędu Skarbowego PIT-37. Po naciśnięciu [OK] pojawi się "
                                  "lista Urzędów Skarbowych.\nProszę wybrać Urząd Skarbowy podatnika."});
}

TEST(UstalKodUSOrder, MissingAddressLibraryAcceptsAFourDigitCodeUnchecked) {
  Fixture f(Wendok::Missing);
  // The same code gives no answer when the library is present, because it can then be checked and
  // is not listed. Without the library it is accepted and the report says that it was not checked.
  EXPECT_EQ(f.Office("9999 Urząd", true), QStringLiteral("9999"));
  ASSERT_EQ(f.reports.size(), 2);
  EXPECT_TRUE(f.reports[0].startsWith("libekspedonlib.so: Brak biblioteki urzędów skarbowych: ")) << f.reports[0].toStdString();
  EXPECT_TRUE(f.reports[0].endsWith("/WENDOK.D32.")) << "both folders are the same: one line";
  EXPECT_EQ(f.reports[1], QStringLiteral("Poprawność kodu: \"9999\" nie została sprawdzona!"));
  EXPECT_TRUE(f.shownErrors.isEmpty()) << "the quiet look-up shows nothing";
  // The failed load is remembered, so this call does not try again and has no fresh failure that
  // would let the code through.
  EXPECT_EQ(f.Office("8888 Urząd", true), QString()) << "only during the look-up that failed to load";
  // This call is not quiet, yet no box is needed, since the name is found in the schema.
  EXPECT_EQ(f.Office("URZĄD SKARBOWY W BOLESŁAWCU"), QStringLiteral("0202")) << "the schemas still answer";
}

TEST(UstalKodUSOrder, BrokenAddressLibraryIsALoadError) {
  Fixture f(Wendok::Broken);
  QString error;
  EXPECT_FALSE(f.rec->LoadLib(false, error));
  EXPECT_TRUE(error.startsWith("libekspedonlib.so: Błąd ładowania biblioteki urzędów skarbowych: ")) << error.toStdString();
  // The returned text and the shown text must be the same, so a caller that reports the error
  // itself would repeat it.
  EXPECT_EQ(f.shownErrors, QStringList{error});
  // The second call still reports failure, but must not show the error again.
  EXPECT_FALSE(f.rec->LoadLib(false, error));
  EXPECT_EQ(f.shownErrors.size(), 1) << "loaded once per process";
}

TEST(UstalKodUSOrder, ReceiptLibraryAnswersTheSchemaLookUp) {
  Fixture f(Wendok::Present, kKwitlokDir);
  // The name is in neither schema, and the U: in front of it is the mark of the fake receipt
  // library. Its answer is passed on as it is, without a check for four digits.
  EXPECT_EQ(f.Office("Urząd Skarbowy w Opolu", true), QStringLiteral("U:Urząd Skarbowy w Opolu"));
}

TEST(UstalKodNaczelnikaUS, FromATypedCodeAndFromAHeadsName) {
  Fixture f(Wendok::Present);
  // A bare code is widened to the full schema entry, and a head's name given in mixed case leads
  // to the same entry.
  EXPECT_EQ(f.Head("0202"), QStringLiteral("0202 - NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU"));
  EXPECT_EQ(f.Head("Naczelnik Urzędu Skarbowego w Bolesławcu"),
            QStringLiteral("0202 - NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU"));
  EXPECT_EQ(f.Head("Inny tekst"), QStringLiteral("Inny tekst")) << "the built-in look-ups keep other text";
  EXPECT_TRUE(f.messages.isEmpty());
}

// Head has no quiet mode, so the load error reaches the user, in contrast to the quiet office
// look-up. The code is still widened from the schema, and the second look-up must not show the
// error again.
TEST(UstalKodNaczelnikaUS, MissingAddressLibraryShowsItsErrorOnce) {
  Fixture f(Wendok::Missing);
  EXPECT_EQ(f.Head("1471"), QStringLiteral("1471 - NACZELNIK PIERWSZEGO URZĘDU SKARBOWEGO WARSZAWA-ŚRÓDMIEŚCIE"));
  EXPECT_EQ(f.shownErrors.size(), 1);
  EXPECT_EQ(f.Head("0202"), QStringLiteral("0202 - NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU"));
  EXPECT_EQ(f.shownErrors.size(), 1);
}

TEST(UstalKodNaczelnikaUS, EmptyNameAsksTheUser) {
  Fixture f(Wendok::Present);
  f.pick = "NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU";
  // The person changes the wording of the question to the spouse's form. The picked name is then
  // resolved to the full entry with its code, just like a typed one.
  EXPECT_EQ(f.Head("", TKodUSResolver::Malzonek), QStringLiteral("0202 - NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU"));
  ASSERT_EQ(f.messages.size(), 1);
  EXPECT_EQ(f.messages[0], QStringLiteral("Nie wpisano nazwy Naczelnika Urzędu Skarbowego małżonka. Po naciśnięciu "
                                          "[OK] pojawi się lista Naczelników Urzędów Skarbowych.\nProszę wybrać "
                                          "Naczelnika Urzędu Skarbowego małżonka."));
  EXPECT_EQ(f.picks, QStringList{"Wybór Naczelnika Urzędu Skarbowego"});
  // One head is offered although the schema has two, so the list is not taken from the schema.
  EXPECT_EQ(f.offered, QStringList{"NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU"});
}

}  // namespace UKodyUS_test
