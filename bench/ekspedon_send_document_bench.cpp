// One return on its way to the gateway: the e-declaration XML of a PIT-37
// (the program's own definition and a representative form-data text), its
// check against the form's schema with libxml2, and its XAdES signature with
// an RSA 2048 key from a PKCS#12 file made for the run. The goal is under
// 50 ms for the three together.

#include "ekspedonlib/engine/DigXEncoding.h"
#include "ekspedonlib/engine/UDataXSDXML.h"
#include "ekspedonlib/engine/UFormulData.h"
#include "ekspedonlib/engine/XmlDoc.h"
#include "ekspedonlib/sending/USignDataEDeklaracje.h"
#include "platform/ProgramResources.h"
#include "testing/TestPki.h"
#include "tools/edekl/EDeklGen.h"
#include "vosk2lib/UKwitlokBinding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <libxml/xmlschemas.h>

#include <benchmark/benchmark.h>

#include "BenchMain.h"

namespace {

const QString kSource = QStringLiteral(EDEKL_SOURCE_DIR);
const QString kTables = QStringLiteral(EDEKL_TABLES_DIR);
const QString kWendokDir = QStringLiteral(EDEKL_WENDOK_DIR);

// Returns an empty string when the program holds no resource named after the symbol with the _DIGX
// ending.
QString Definition(const QString& symbol) {
  QByteArray packed;
  return FindProgramResource(symbol + QStringLiteral("_DIGX"), packed) ? DigXResourceText(packed) : QString();
}

// The form's schema, parsed once; documents are checked against it.
class TSchema {
 public:
  // The parser context is needed only while the file is read, so it is freed at once and the
  // schema stays. A failure at either step leaves FSchema null, which Parsed reports. The path
  // goes through encodeName because libxml2 takes it as bytes.
  explicit TSchema(const QString& file) {
    const QByteArray path = QFile::encodeName(file);
    xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(path.constData());
    if (p) {
      FSchema = xmlSchemaParse(p);
      xmlSchemaFreeParserCtxt(p);
    }
  }
  // The object owns the schema through a raw pointer, so it must not be copied: two copies would
  // free the same schema.
  ~TSchema() {
    if (FSchema) xmlSchemaFree(FSchema);
  }
  bool Parsed() const { return FSchema != nullptr; }
  // Call this only after Parsed has returned true. Text that is not well-formed XML counts as not
  // valid. xmlSchemaValidateDoc returns 0 for a valid document, a positive code for a mismatch and
  // a negative one for an internal error, so only 0 passes.
  bool Valid(const QByteArray& xml) const {
    XmlDoc doc = XmlDoc::Parse(xml);
    if (!doc) return false;
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(FSchema);
    // The empty handler swallows the messages, which would otherwise be printed during the run.
    xmlSchemaSetValidStructuredErrors(v, [](void*, xmlErrorPtr) {}, nullptr);
    const bool ok = xmlSchemaValidateDoc(v, doc.get()) == 0;
    xmlSchemaFreeValidCtxt(v);
    return ok;
  }

 private:
  xmlSchemaPtr FSchema = nullptr;
};

// Everything the three steps need is prepared before the loop: schemas, definition, form data and
// key. Each preparation that can be checked ends the run on failure, so the loop starts with a
// parsed schema.
void BM_BuildCheckAndSignPit37(benchmark::State& state) {
  edekl::TFormularz form;
  // The symbol is looked up by form code. If several forms carried the code the last would win,
  // and an empty symbol afterwards means none did.
  for (const edekl::TFormularz& f : edekl::Formularze(kSource, kTables))
    if (f.Kod == u"PIT-37") form = f;
  if (form.Symbol.isEmpty()) {
    state.SkipWithError("no PIT-37 definition");
    return;
  }
  QTemporaryDir dir;
  const QString schemas = dir.filePath(QStringLiteral("schemas"));
  QDir().mkpath(schemas);
  // Generuj returns a list of problems, so an empty list is success. The schemas go to a folder of
  // their own, from which TSchema reads the form's file.
  if (!edekl::Generuj(kSource, kTables, schemas).isEmpty()) {
    state.SkipWithError("the schemas were not written");
    return;
  }
  if (!edekl::KatalogUrzedowy(edekl::FolderUrzedowy(kSource))) {
    state.SkipWithError("the official catalog was not read");
    return;
  }
  const TSchema schema(QDir(schemas).filePath(form.SchemaFile()));
  if (!schema.Parsed()) {
    state.SkipWithError("the schema was not read");
    return;
  }

  ekspedon::TGlobalRec wendok(kWendokDir, kWendokDir, QStringLiteral("libekspedonlib.so"));
  TKwitlokLibrary kwitlok(dir.path());
  ekspedon::TZestawFormularzy set;
  set.LoadFromStrings(edekl::TekstPrzykladowy(form, false));
  ekspedon::TDataXSDXML data;
  data.SetProgramFolder(dir.path());
  data.SetKodUSLibraries(&wendok, &kwitlok);
  data.AddDigX(form.Symbol, Definition(form.Symbol));

  // The folder has to exist before the PKCS#12 file is written into it. The path given to
  // WritePkcs12 is relative to the folder handed to the pki object, which is the one StoreFolder
  // is built from.
  QDir(dir.path()).mkpath(QStringLiteral("store/My"));
  koltar::testing::TTestPki pki(dir.path());
  koltar::testing::TTestPki::TLeafOptions o;
  o.Name = QStringLiteral("bench");
  o.Signing = true;
  o.Rsa = true;
  pki.WritePkcs12(pki.IssueLeaf(o), QStringLiteral("store/My/bench.p12"), QString(), QStringLiteral("Benchmark"));
  ekspedon::TSignerOptions options;
  options.StoreFolder = dir.filePath(QStringLiteral("store"));
  ekspedon::TSignDataEDeklaracje signer(options);
  // The store holds the single certificate written above, so its index is 0.
  signer.CertIndex = 0;

  qsizetype bytes = 0;
  for (auto _ : state) {
    QString xml, forUser;
    bool userBreak = false;
    data.SetMainFormulDataToXML(set.Items(0));
    if (!data.GenerateXML(false, true, xml, forUser, userBreak)) {
      state.SkipWithError("no document");
      break;
    }
    // The same bytes are checked and then signed, so the signature covers exactly what the schema
    // accepted.
    const QByteArray document = xml.toUtf8();
    if (!schema.Valid(document)) {
      state.SkipWithError("the document does not match its schema");
      break;
    }
    QByteArray signedData;
    if (!signer.Sign(document, false, signedData)) {
      state.SkipWithError("signing failed");
      break;
    }
    // Records the size before signing; it stays 0 if the first round already fails.
    bytes = document.size();
    benchmark::DoNotOptimize(signedData.data());
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_BuildCheckAndSignPit37)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplicationOf<QCoreApplication>(argc, argv); }
