// The binding-definition skeleton made from a schema: the function behind
// xsd2digx and the program itself.

#include "tools/XSD2DigX.h"

#include "ekspedonlib/engine/UMRVXSDXML3.h"
#include "testing/TestEnvironment.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace XSD2DigX_test {

namespace {

// The path comes from a build definition, which must expand to a string literal for QStringLiteral
// to accept it.
const QString kSchema = QStringLiteral(XSD2DIGX_SCHEMA);
// A fixed date keeps the output repeatable, so it can be searched for in the definition and
// compared between two separate runs.
const QString kData = QStringLiteral("2017-12-01 10:30");

// True only when the path is listed and its script is empty. False therefore covers both a missing
// path and a script with text.
bool HasScript(const TScriptList& list, const QString& path) {
  QString script;
  return list.Find(path, script) && script.isEmpty();
}

TEST(XSD2DigX, WritesAModelWithEmptyScriptsThatReadsBack) {
  TDigXSkeleton skeleton;
  ASSERT_TRUE(MakeDigXSkeleton(kSchema, kData, skeleton)) << skeleton.error.toStdString();
  EXPECT_TRUE(skeleton.messages.isEmpty()) << skeleton.messages.join(u'\n').toStdString();

  TMRVXSDXML model;
  // Loading the generated bytes into the model is the round trip itself. A throw stops the test,
  // since the later checks read this model.
  ASSERT_NO_THROW(model.LoadDigXFromStream(skeleton.definition));
  EXPECT_EQ(model.VersionDigx(), 1);
  EXPECT_EQ(model.Version(), 1);
  EXPECT_EQ(model.HTTPXSDFileName(), QStringLiteral("deklaracja.xsd"));
  EXPECT_EQ(model.XSDFileName(), QStringLiteral("deklaracja.xsd"));
  EXPECT_TRUE(model.Active());
  ASSERT_NE(model.DocumentElement(), nullptr);
  EXPECT_EQ(model.DocumentElement()->FullTitle(), QStringLiteral("tns:Deklaracja"));
  EXPECT_TRUE(skeleton.definition.contains("<Data>2017-12-01 10:30</Data>"));

  // Equal counts show that no script was lost or merged on reading back; the paths below are then
  // only a sample.
  EXPECT_EQ(model.ValueScripts.Count(), skeleton.valueScripts);
  EXPECT_EQ(model.ConditionScripts.Count(), skeleton.conditionScripts);
  // In these paths only the last element keeps its namespace prefix, as in
  // "Deklaracja.Naglowek.tns:KodFormularza". An attribute follows its element, which still keeps
  // the prefix: "Deklaracja.tns:Podmiot1.rola".
  for (const char* path :
       {"tns:Deklaracja.xmlns:etd", "tns:Deklaracja.xmlns:tns", "Deklaracja.Naglowek.tns:KodFormularza",
        "Deklaracja.Naglowek.tns:KodFormularza.kodSystemowy", "Deklaracja.tns:Podmiot1.rola",
        "Deklaracja.Podmiot1.OsobaFizyczna.etd:NIP", "Deklaracja.PozycjeSzczegolowe.tns:P_1",
        "Deklaracja.PozycjeSzczegolowe.Dziecko.tns:PESEL", "Deklaracja.tns:PozycjeSzczegolowe.zalacznik"})
    EXPECT_TRUE(HasScript(model.ValueScripts, QString::fromUtf8(path))) << path;
  // Elements with element children have no value script.
  EXPECT_FALSE(HasScript(model.ValueScripts, QStringLiteral("Deklaracja.tns:Naglowek")));
  // The same element does appear among the condition scripts below, so the two lists are filled by
  // different rules.
  EXPECT_FALSE(HasScript(model.ValueScripts, QStringLiteral("Deklaracja.PozycjeSzczegolowe.tns:Dziecko")));
  // An element inside a nested group has the group as an extra step in its path, such as "choice",
  // "sequence" or "MinOccchoice", while P_2 sits directly under its parent.
  for (const char* path :
       {"Deklaracja.Podmiot1.choice.tns:OsobaFizyczna", "Deklaracja.Podmiot1.choice.tns:OsobaNiefizyczna",
        "Deklaracja.PozycjeSzczegolowe.tns:P_2", "Deklaracja.PozycjeSzczegolowe.tns:Dziecko",
        "Deklaracja.PozycjeSzczegolowe.sequence.tns:P_8", "Deklaracja.PozycjeSzczegolowe.MinOccchoice.tns:P_9",
        "Deklaracja.PozycjeSzczegolowe.choice.tns:P_10"})
    EXPECT_TRUE(HasScript(model.ConditionScripts, QString::fromUtf8(path))) << path;
  // Required elements have no condition script.
  EXPECT_FALSE(HasScript(model.ConditionScripts, QStringLiteral("Deklaracja.PozycjeSzczegolowe.tns:P_1")));
}

TEST(XSD2DigX, ASchemaWithoutDocumentElementGivesNoDefinition) {
  const QString dir = koltar::testing::MakeTempDir(QStringLiteral("xsd2digx"));
  QFile file(dir + QStringLiteral("/pusty.xsd"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"/>");
  // Closing flushes the text to disk before MakeDigXSkeleton opens the file by name.
  file.close();
  TDigXSkeleton skeleton;
  EXPECT_FALSE(MakeDigXSkeleton(file.fileName(), kData, skeleton));
  EXPECT_EQ(skeleton.error, QStringLiteral("Nastąpił błąd odczytu pliku - nie znaleziono głównego elementu!"));
  EXPECT_TRUE(skeleton.definition.isEmpty());

  // The skeleton from the previous failure is reused, so this call must replace the old error text
  // with its own.
  EXPECT_FALSE(MakeDigXSkeleton(dir + QStringLiteral("/brak.xsd"), kData, skeleton));
  EXPECT_EQ(skeleton.error, QStringLiteral("Wybrany plik jest nieprawidlowy"));
}

TEST(XSD2DigX, TheProgramWritesTheSkeletonFile) {
  const QString dir = koltar::testing::MakeTempDir(QStringLiteral("xsd2digx"));
  const QString output = dir + QStringLiteral("/PIT-X.xml");
  QProcess program;
  // The same date is passed as for the direct call below, otherwise the two definitions would
  // differ in their Data element.
  program.start(QStringLiteral(XSD2DIGX_PROGRAM), {kSchema, output, QStringLiteral("--data"), kData});
  // The limit is in milliseconds. Waiting also returns false when the program could not start, so
  // the exit code is read only after a real run.
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  QFile file(output);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  TDigXSkeleton skeleton;
  ASSERT_TRUE(MakeDigXSkeleton(kSchema, kData, skeleton));
  // The comparison is byte for byte, so the program may add nothing of its own to the function's
  // output.
  EXPECT_EQ(file.readAll(), skeleton.definition);

  QProcess failing;
  // A missing schema is a failure of the work itself and gives exit code 1, with the function's
  // error text on standard error.
  failing.start(QStringLiteral(XSD2DIGX_PROGRAM), {dir + QStringLiteral("/brak.xsd"), output});
  ASSERT_TRUE(failing.waitForFinished(30000));
  EXPECT_EQ(failing.exitCode(), 1);
  EXPECT_TRUE(QString::fromLocal8Bit(failing.readAllStandardError()).contains(QStringLiteral("Wybrany plik")));

  QProcess usage;
  // Leaving out the output path is a usage error, kept apart from a failed conversion by exit code
  // 2.
  usage.start(QStringLiteral(XSD2DIGX_PROGRAM), {kSchema});
  ASSERT_TRUE(usage.waitForFinished(30000));
  EXPECT_EQ(usage.exitCode(), 2);
}

}  // namespace

}  // namespace XSD2DigX_test
