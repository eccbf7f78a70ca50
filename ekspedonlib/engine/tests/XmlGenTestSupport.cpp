/*
 * Drives a TMRVXSDXML model in tests without the script interpreter, and supplies one fixture
 * document in several matching forms. Handlers attached to a model answer from the short script
 * notation and log what they were asked. Hand-built models start with NewDocument, which settles
 * the version the other builders copy, grow through Add and end with FinishModel. Fixture models
 * come from ReadFixtureSchema; ApplyFixtureScripts then adds the scripts that belong to
 * FixtureXmlBody, while FixtureDefinition and FixtureFormText do the same job for real binding
 * scripts.
 */
#include "XmlGenTestSupport.h"

#include "ekspedonlib/engine/XSDVariant.h"
#include "ekspedonlib/engine/XmlDoc.h"
#include "platform/Currency.h"
#include "testing/TestEnvironment.h"

#include <libxml/xmlschemas.h>

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

// The test schema: in the engine's own tests/data, or in the folder that a
// test program of another folder names when it compiles this file.
QString FixtureSchemaPath() {
#ifdef KOLTAR_XMLGEN_DATA_DIR
  return QStringLiteral(KOLTAR_XMLGEN_DATA_DIR "/deklaracja.xsd");
#else
  return koltar::testing::TestDataPath(QStringLiteral("xmlgen/deklaracja.xsd"));
#endif
}

// `use` is written just for "clear"; otherwise the caller's flag stays as it came, even when the
// value is Null.
QVariant FakeValue(const QString& script, int itemIndex, bool& use) {
  if (script.isEmpty()) return VarNull();
  if (script == QLatin1String("clear")) {
    use = false;
    return VarNull();
  }
  const QString kind = script.section(u':', 0, 0);
  // Takes everything after the first colon, so texts may hold colons: "s:urn:koltar:test" gives
  // "urn:koltar:test".
  const QString text = script.section(u':', 1);
  if (kind == QLatin1String("l")) {
    const QStringList items = text.split(u'|');
    if (itemIndex < 0 || itemIndex >= items.size()) return VarNull();
    // The picked item is a full script read by the same rules, so it may itself be "clear" or
    // "throw:text". In "l:s:Ala|s:Ola" index 1 picks "s:Ola" and gives "Ola". The split comes
    // first, so no item text can hold '|'.
    return FakeValue(items.at(itemIndex), itemIndex, use);
  }
  if (kind == QLatin1String("s")) return QVariant(text);
  if (kind == QLatin1String("c")) {
    const double d = text.toDouble();
    // Raw units are ten-thousandths. The cast cuts toward zero, so half a unit is first added away
    // from zero: 12.5 becomes 125000.5, then 125000. Without it a product just under a whole
    // number would lose one unit.
    return VarFromCurrency(Currency::FromRaw(qint64(d * 10000.0 + (d < 0 ? -0.5 : 0.5))));
  }
  if (kind == QLatin1String("f")) return QVariant(text.toDouble());
  if (kind == QLatin1String("i")) return QVariant(text.toInt());
  if (kind == QLatin1String("I")) return QVariant(text.toLongLong());
  if (kind == QLatin1String("b")) return QVariant(text == QLatin1String("1"));
  if (kind == QLatin1String("d")) return VarFromDate(QDate::fromString(text, Qt::ISODate));
  if (kind == QLatin1String("throw")) throw EXSDError(text);
  // A script of unknown kind comes back whole as text, so a plain word works without "s:".
  return QVariant(script);
}

bool FakeCondition(const QString& script, int itemIndex) {
  if (script == QLatin1String("t")) return true;
  if (script.startsWith(u'f')) return false;
  if (script.startsWith(QLatin1String("i<"))) return itemIndex < script.mid(2).toInt();
  if (script.startsWith(QLatin1String("throw:"))) throw EXSDError(script.mid(6));
  return true;
}

// The handlers capture `this`, so this object must stay at its address for as long as the model
// may call them.
void FakeScripts::Attach(TMRVXSDXML& model) {
  model.SetOnGetValue([this](TXSDClass* sender, const QString& script, int typeVar, int itemIndex, bool& use,
                             QVariant& value) {
    // Logged before the script is read, so a script that throws still leaves its call in `calls`.
    // A null sender is logged with an empty name.
    calls.push_back({QStringLiteral("value"), sender ? sender->NodeName() : QString(), script, typeVar, itemIndex});
    value = FakeValue(script, itemIndex, use);
  });
  model.SetOnGetCondition([this](TXSDClass* sender, const QString& script, int itemIndex, bool& use) {
    calls.push_back({QStringLiteral("condition"), sender ? sender->NodeName() : QString(), script, 0, itemIndex});
    use = FakeCondition(script, itemIndex);
  });
  model.SetOnErrors([this](TXSDClass*, const QString& name, TXSDClass*, int itemIndex, const QStringList& lines) {
    errors.push_back({name, itemIndex, lines});
  });
}

QStringList FakeScripts::AllErrorLines() const {
  QStringList all;
  for (const FakeError& e : errors) all += e.lines;
  return all;
}

int FakeScripts::CountCalls(const QString& kind, const QString& sender) const {
  int n = 0;
  for (const FakeCall& c : calls)
    if (c.kind == kind && c.sender == sender) ++n;
  return n;
}

std::vector<int> FakeScripts::ItemIndexes(const QString& kind, const QString& sender) const {
  std::vector<int> out;
  for (const FakeCall& c : calls)
    if (c.kind == kind && c.sender == sender) out.push_back(c.itemIndex);
  return out;
}

// The element stays outside the tree until Add puts it under a parent. The model's version is
// copied here, so it must be set earlier, normally by NewDocument.
TXSDClass* NewElement(TMRVXSDXML& m, const QString& title, TXSDType base, int minOccurs, int maxOccurs,
                      const QString& prefix) {
  auto* c = m.NewObject<TXSDClass>();
  c->FName1 = QStringLiteral("element");
  c->FTitle = title;
  c->FPrzestrzenNazw = prefix;
  c->FBaseType = base;
  c->FMinOccurs = minOccurs;
  c->FMaxOccurs = maxOccurs;
  c->FVersion = m.Version();
  return c;
}

// FTitle is not filled here, so Add falls back to Name() for the key. A `kind` other than
// "sequence", "choice" or "complex" leaves all three flags false.
TXSDClass* NewPackage(TMRVXSDXML& m, const QString& kind, int index, int minOccurs, const QString& prefix) {
  auto* c = m.NewObject<TXSDClass>();
  c->FName1 = kind;
  c->FObjectIndex = index;
  c->FPrzestrzenNazw = prefix;
  c->FMinOccurs = minOccurs;
  c->FIsSequencePackage = kind == QLatin1String("sequence");
  c->FIsChoicePackage = kind == QLatin1String("choice");
  c->FIsComplexElement = kind == QLatin1String("complex");
  c->FVersion = m.Version();
  return c;
}

TXSDAttribute* NewAttribute(TMRVXSDXML& m, TXSDClass* owner, const QString& name, bool required, TXSDType type) {
  auto* a = m.NewObject<TXSDAttribute>();
  a->FName = name;
  a->FUse = required;
  a->FType = type;
  owner->AddAtribute(a);
  return a;
}

// Returning the child lets a test build a nested branch in one expression.
TXSDClass* Add(TXSDClass* parent, TXSDClass* child) {
  parent->FChildList.Add(child->FTitle.isEmpty() ? child->Name() : child->FTitle, child);
  return child;
}

TXSDElement* NewDocument(TMRVXSDXML& m, const QString& title) {
  // A version chosen before this call is kept; 0 alone is replaced. This has to come before
  // FVersion is copied below.
  if (m.Version() == 0) m.SetVersion(1);
  auto* root = m.NewObject<TXSDElement>();
  root->FName1 = QStringLiteral("element");
  root->FTitle = title;
  root->FPrzestrzenNazw = QStringLiteral("tns");
  root->FVersion = m.Version();
  m.FDocumentElement = root;
  m.FTargetSpaceName = QStringLiteral("tns");
  m.SetActive(true);
  m.SetVersionDigx(1);
  return root;
}

// Works through the document element, so NewDocument has to come first.
void FinishModel(TMRVXSDXML& m) {
  m.DocumentElement()->SetOnGetValue(m.ValueForwarder());
  m.DocumentElement()->SetOnGetCondition(m.ConditionForwarder());
}

// Cuts after the first "?>", or keeps the whole text when there is none. Blanks inside the
// elements stay and count in comparisons.
QString Body(const QString& xml) {
  const qsizetype end = xml.indexOf(QLatin1String("?>"));
  QString body = end >= 0 ? xml.mid(end + 2) : xml;
  return body.trimmed();
}

void SchemaFiles::Attach(TMRVXSDXML& model) {
  model.SetOnGetXSDStream([this](TMRVXSDXML*, const QString& url, QByteArray& stream) {
    // Logged before the lookup, so `asked` also holds names that were not found. On a miss
    // `stream` is left untouched.
    asked.append(url);
    const auto it = files.constFind(url);
    if (it == files.constEnd()) return false;
    stream = it.value();
    return true;
  });
}

// Scripts are keyed by path: the element a script belongs to keeps its prefix, the elements above
// it are written without one, and an attribute name follows its element. Changes here usually need
// a matching change in FixtureXmlBody.
void ApplyFixtureScripts(TMRVXSDXML& m) {
  const auto value = [&](const char* path, const char* script) {
    m.ValueScripts.Add(QString::fromUtf8(path), QString::fromUtf8(script));
  };
  const auto condition = [&](const char* path, const char* script) {
    m.ConditionScripts.Add(QString::fromUtf8(path), QString::fromUtf8(script));
  };
  value("tns:Deklaracja.xmlns:etd", "s:urn:koltar:test:xmlgen:etd/");
  value("tns:Deklaracja.xmlns:tns", "s:urn:koltar:test:xmlgen/");
  value("Deklaracja.Naglowek.tns:KodFormularza", "s:PIT-X");
  value("Deklaracja.Naglowek.tns:KodFormularza.kodSystemowy", "s:PIT-X (1)");
  value("Deklaracja.Naglowek.tns:KodFormularza.wersjaSchemy", "s:1-0E");
  value("Deklaracja.Naglowek.tns:WariantFormularza", "i:1");
  value("Deklaracja.Naglowek.tns:Rok", "i:2017");
  value("Deklaracja.Naglowek.tns:KodUrzedu", "s:0202");
  value("Deklaracja.tns:Podmiot1.rola", "s:Podatnik");
  // Both alternatives answer true, yet FixtureXmlBody holds OsobaFizyczna alone: the first true
  // alternative is expected to win.
  condition("Deklaracja.Podmiot1.choice.tns:OsobaFizyczna", "t");
  condition("Deklaracja.Podmiot1.choice.tns:OsobaNiefizyczna", "t");
  value("Deklaracja.Podmiot1.OsobaFizyczna.etd:NIP", "s:1234563218");
  value("Deklaracja.Podmiot1.OsobaFizyczna.etd:ImiePierwsze", "s:JAN");
  value("Deklaracja.Podmiot1.OsobaFizyczna.etd:DataUrodzenia", "d:1980-05-17");
  value("Deklaracja.tns:PozycjeSzczegolowe.zalacznik", "b:1");
  value("Deklaracja.PozycjeSzczegolowe.tns:P_1", "c:12345.5");
  value("Deklaracja.PozycjeSzczegolowe.tns:P_3", "d:2017-12-31");
  value("Deklaracja.PozycjeSzczegolowe.tns:P_5", "s:5123456789");
  value("Deklaracja.PozycjeSzczegolowe.tns:P_6", "b:1");
  value("Deklaracja.PozycjeSzczegolowe.tns:P_7", "s:a&<\"'");
  // Admits indexes 0 and 1. The lists below have two items each, so a larger limit without longer
  // lists would give Null values.
  condition("Deklaracja.PozycjeSzczegolowe.tns:Dziecko", "i<2");
  value("Deklaracja.PozycjeSzczegolowe.Dziecko.tns:PESEL", "l:s:12345678901|s:98765432109");
  value("Deklaracja.PozycjeSzczegolowe.Dziecko.tns:Imie", "l:s:Ala|s:Ola");
  // False keeps P_8 out of the expected body. P_9 has conditions under two paths; the one under
  // "choice" is false, so the body goes on to P_10, where "c:7" appears as 7.00.
  condition("Deklaracja.PozycjeSzczegolowe.sequence.tns:P_8", "f");
  condition("Deklaracja.PozycjeSzczegolowe.MinOccchoice.tns:P_9", "t");
  condition("Deklaracja.PozycjeSzczegolowe.choice.tns:P_9", "f");
  condition("Deklaracja.PozycjeSzczegolowe.choice.tns:P_10", "t");
  value("Deklaracja.PozycjeSzczegolowe.tns:P_10", "c:7");
}

QString FixtureXmlBody() {
  return QStringLiteral(
      "<tns:Deklaracja xmlns:etd=\"urn:koltar:test:xmlgen:etd/\" xmlns:tns=\"urn:koltar:test:xmlgen/\">"
      "<tns:Naglowek><tns:KodFormularza kodSystemowy=\"PIT-X (1)\" wersjaSchemy=\"1-0E\">PIT-X</tns:KodFormularza>"
      "<tns:WariantFormularza>1</tns:WariantFormularza><tns:Rok>2017</tns:Rok><tns:KodUrzedu>0202</tns:KodUrzedu>"
      "</tns:Naglowek><tns:Podmiot1 rola=\"Podatnik\"><tns:OsobaFizyczna><etd:NIP>1234563218</etd:NIP>"
      "<etd:ImiePierwsze>JAN</etd:ImiePierwsze><etd:DataUrodzenia>1980-05-17</etd:DataUrodzenia>"
      "</tns:OsobaFizyczna></tns:Podmiot1><tns:PozycjeSzczegolowe wariant=\"A\" zalacznik=\"true\">"
      "<tns:P_1>12345.50</tns:P_1><tns:P_3>2017-12-31</tns:P_3><tns:P_5>5123456789</tns:P_5><tns:P_6>1</tns:P_6>"
      "<tns:P_7>a&amp;&lt;&quot;&apos;</tns:P_7><tns:Dziecko><tns:PESEL>12345678901</tns:PESEL>"
      "<tns:Imie>Ala</tns:Imie></tns:Dziecko><tns:Dziecko><tns:PESEL>98765432109</tns:PESEL><tns:Imie>Ola</tns:Imie>"
      "</tns:Dziecko><tns:P_10>7.00</tns:P_10></tns:PozycjeSzczegolowe></tns:Deklaracja>");
}

void ReadFixtureSchema(TMRVXSDXML& m, QStringList* messages) {
  // Set before LoadXSD so that messages raised while reading reach it. The handler keeps the
  // `messages` pointer, so the list must live as long as the model may still send messages.
  m.SetOnMessageBox([messages](void*, const QString& text, const QString&, TMessageBoxType, TMessageBoxButtons) {
    if (messages)
      messages->append(text);
    else
      ADD_FAILURE() << "message: " << text.toStdString();
    return TMessageBoxResult::mbr_OK;
  });
  m.LoadXSD(FixtureSchemaPath());
  m.SetActive(true);
  try {
    m.ValidateXSD(false, cuoOwns);
  } catch (const EXSDError& e) {
    // This failure is not fatal: the function returns normally and the test goes on with whatever
    // the model holds by then.
    ADD_FAILURE() << "schema not read: " << e.Message().toStdString();
  }
}

// Validates an XML text against the test schema on disk.
QStringList SchemaProblems(const QString& xml) {
  QStringList problems;
  const QByteArray path = QFile::encodeName(FixtureSchemaPath());
  xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewParserCtxt(path.constData());
  xmlSchemaPtr schema = pctxt ? xmlSchemaParse(pctxt) : nullptr;
  if (pctxt) xmlSchemaFreeParserCtxt(pctxt);
  if (!schema) return {QStringLiteral("schema not parsed")};
  QString error;
  XmlDoc doc = XmlDoc::Parse(xml.toUtf8(), &error);
  if (!doc) {
    xmlSchemaFree(schema);
    return {error};
  }
  xmlSchemaValidCtxtPtr vctxt = xmlSchemaNewValidCtxt(schema);
  xmlSchemaSetValidStructuredErrors(
      vctxt, [](void* list, xmlErrorPtr e) { static_cast<QStringList*>(list)->append(QString::fromUtf8(e->message)); },
      &problems);
  // A non-zero result without any message must still yield an entry, since callers read an empty
  // list as a valid document.
  if (xmlSchemaValidateDoc(vctxt, doc.get()) != 0 && problems.isEmpty()) problems.append(QStringLiteral("invalid"));
  // The validation context refers to the schema, so it is freed first.
  xmlSchemaFreeValidCtxt(vctxt);
  xmlSchemaFree(schema);
  return problems;
}

// The fixture schema's model with real binding scripts, saved as a binding
// definition (its bytes).
// `changed` holds scripts ("path=script", value scripts, or "?path=script"
// for conditions) that replace the usual ones.
QByteArray FixtureDefinition(const QString& initialScript, int versionDigx, const QStringList& changed) {
  TMRVXSDXML m;
  ReadFixtureSchema(m);
  for (const QString& line : changed) {
    // Splits at the first '=', so a script may contain more of them, but each line needs at least
    // one. For "?a.b=0" `eq` is 4: the path is the three characters from position 1, "a.b", and
    // the script is "0".
    const qsizetype eq = line.indexOf(u'=');
    if (line.startsWith(u'?'))
      m.ConditionScripts.Add(line.mid(1, eq - 1), line.mid(eq + 1));
    else
      m.ValueScripts.Add(line.left(eq), line.mid(eq + 1));
  }
  // The first script of a path wins, so the changed ones above stay.
  const auto value = [&](const char* path, const char* script) {
    m.ValueScripts.Add(QString::fromUtf8(path), QString::fromUtf8(script));
  };
  const auto condition = [&](const char* path, const char* script) {
    m.ConditionScripts.Add(QString::fromUtf8(path), QString::fromUtf8(script));
  };
  value("tns:Deklaracja.xmlns:etd", "\"urn:koltar:test:xmlgen:etd/");
  value("tns:Deklaracja.xmlns:tns", "\"urn:koltar:test:xmlgen/");
  value("Deklaracja.Naglowek.tns:KodFormularza", "\"PIT-X");
  value("Deklaracja.Naglowek.tns:KodFormularza.kodSystemowy", "\"PIT-X (1)");
  value("Deklaracja.Naglowek.tns:KodFormularza.wersjaSchemy", "\"1-0E");
  value("Deklaracja.Naglowek.tns:WariantFormularza", "1");
  value("Deklaracja.Naglowek.tns:Rok", "Rok(4)");
  value("Deklaracja.Naglowek.tns:KodUrzedu", "LoadChar('0', IntToStr(Numer(9)), 4)");
  value("Deklaracja.tns:Podmiot1.rola", "\"Podatnik");
  condition("Deklaracja.Podmiot1.choice.tns:OsobaFizyczna", "1");
  condition("Deklaracja.Podmiot1.choice.tns:OsobaNiefizyczna", "1");
  value("Deklaracja.Podmiot1.OsobaFizyczna.etd:NIP", "UsunZnaki(Tekst(10), '-')");
  value("Deklaracja.Podmiot1.OsobaFizyczna.etd:ImiePierwsze", "P11");
  value("Deklaracja.Podmiot1.OsobaFizyczna.etd:DataUrodzenia", "Data(12)");
  value("Deklaracja.tns:PozycjeSzczegolowe.zalacznik", "Tak(13, [1])");
  value("Deklaracja.PozycjeSzczegolowe.tns:P_1", "Kwota(1)");
  value("Deklaracja.PozycjeSzczegolowe.tns:P_3", "Data(3)");
  value("Deklaracja.PozycjeSzczegolowe.tns:P_5", "");
  value("Deklaracja.PozycjeSzczegolowe.tns:P_6", "True");
  value("Deklaracja.PozycjeSzczegolowe.tns:P_7", "Tekst(7)");
  condition("Deklaracja.PozycjeSzczegolowe.tns:Dziecko", "Index < 2");
  // Index 0 and 1 give 20 and 21, matching the lines p20 and p21 in FixtureFormText; Imie pairs
  // with p30 and p31 in the same way.
  value("Deklaracja.PozycjeSzczegolowe.Dziecko.tns:PESEL", "Tekst(20 + Index)");
  value("Deklaracja.PozycjeSzczegolowe.Dziecko.tns:Imie", "Tekst(30 + Index)");
  condition("Deklaracja.PozycjeSzczegolowe.sequence.tns:P_8", "0");
  condition("Deklaracja.PozycjeSzczegolowe.MinOccchoice.tns:P_9", "1");
  condition("Deklaracja.PozycjeSzczegolowe.choice.tns:P_9", "0");
  condition("Deklaracja.PozycjeSzczegolowe.choice.tns:P_10", "1");
  value("Deklaracja.PozycjeSzczegolowe.tns:P_10", "Zaokraglij(Kwota(40), 1, 0, False)");
  m.SetInitialScript(initialScript);
  m.SetVersionDigx(std::uint8_t(versionDigx));
  QByteArray bytes;
  QString error;
  // A failed save marks the test as failed but does not stop it; `bytes` is returned either way.
  EXPECT_TRUE(m.SaveDigXToStream(bytes, QString(), &error)) << error.toStdString();
  return bytes;
}

// The form-data text of one form of the fixture definition.
QStringList FixtureFormText(const QString& alias, const QString& extra) {
  // `extra` lands directly before "p1=", so a non-empty one must end with its own line break.
  // Quotes inside a quoted value are doubled, so p7 stands for a&<"'.
  QString text = QStringLiteral(
      "[Form_1]\nsymbol=PITX\nID=1\nAlias=%1\nDIGXName=pitx\n%2"
      "p1=12345,5\np3=31-12-2017\np4=2017\np5=5123456789,VV=5123456789\n"
      "p7=\"a&<\"\"'\"\np9=202\np10=123-456-32-18\np11=jan,VV=JAN\np12=17-05-1980\np13=01\n"
      "p20=12345678901\np21=98765432109\np30=Ala\np31=\"Kowalski & Syn <a> \"\"Ω\"\" ✓ 'x'\"\np40=6,6\n")
                     .arg(alias, extra);
  // The text ends with a line break, so the last item of the list is empty.
  return text.split(QLatin1Char('\n'));
}

