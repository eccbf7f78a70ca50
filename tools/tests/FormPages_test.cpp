// The generated form pages and control layouts: every layout line reads,
// every box finds its item in freshly bound documents, the boxes lie on the
// page without overlapping, the templates load with every label in their
// text, a rerun gives the same bytes, official files replace the pair only
// together; the manifest format; a bounded fuzz run of the line reader over
// the generated layouts.

#include "document/DocumentServices.h"
#include "document/UFormul.h"
#include "document/URozliczenie.h"
#include "formview/uCIFLayout.h"
#include "formview/uCIFText.h"
#include "platform/CodePage.h"
#include "testing/FuzzMutator.h"
#include "testing/TestEnvironment.h"
#include "tools/formdump/FormDump.h"
#include "tools/gen_formpages/FormPages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <map>
#include <memory>

namespace FormPages_test {

namespace {

const QStringList& Symbols() {
  static const QStringList s = QString::fromLatin1(KOLTAR_FORM_SYMBOLS).split(QLatin1Char(','));
  return s;
}

// The forms with an individual rendition, and the names of those renditions.
const QStringList& IndividualSymbols() {
  static const QStringList s = QString::fromLatin1(KOLTAR_INDIVIDUAL_FORM_SYMBOLS).split(QLatin1Char(','));
  return s;
}
const QStringList& IndividualNames() {
  static const QStringList s = [] {
    QStringList names;
    for (const QString& symbol : IndividualSymbols()) names << symbol + QStringLiteral("_IND");
    return names;
  }();
  return s;
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Generated(const QString& name) { return QStringLiteral(KOLTAR_FORMPAGES_DIR "/") + name; }

struct TLayout {
  QStringList Lines;  // without the first
  QString First;
  std::vector<TCIFSettings> Settings;
  QString Error;
};

const TLayout& Layout(const QString& symbol) {
  static std::map<QString, TLayout> cache;
  auto it = cache.find(symbol);
  if (it != cache.end()) return it->second;
  TLayout l;
  const QStringList lines = CIFLayoutLines(Cp1250ToUnicode(ReadFile(Generated(symbol + "_CIF"))));
  if (!lines.isEmpty()) l.First = lines.front();
  l.Lines = lines.mid(1);
  for (const QString& line : l.Lines) {
    try {
      l.Settings.push_back(ReadCIFSettings(line));
    } catch (const EConvertError& e) {
      l.Error = QString::fromUtf8(e.what()) + " w wierszu " + line;
      break;
    }
  }
  return cache.emplace(symbol, std::move(l)).first->second;
}

// Every document of each settlement kind, bound once for all tests.
class BoundSettlements {
 public:
  // Kept for the whole run: the settlements go with the process, after the
  // application object.
  static BoundSettlements& Get() {
    static BoundSettlements* b = new BoundSettlements;
    return *b;
  }
  // Whether some document of the layout symbol in the settlement of kind
  // `kind` has an item of that symbol; -1 when the kind has no such document.
  bool Has(TDataTransfer_RodzajRozliczenia kind, const QString& layout) { return !FDocs[kind][layout].empty(); }
  int Finds(TDataTransfer_RodzajRozliczenia kind, const QString& layout, const QString& symbol) {
    bool any = false;
    for (TPITFormul* doc : FDocs[kind][layout]) {
      any = true;
      if (doc->DataTransferForm()->FindItem(symbol)) return 1;
    }
    return any ? 0 : -1;
  }

 private:
  BoundSettlements() {
    for (auto kind : {rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem, rrMalzonkowOsobno}) {
      auto r = std::make_unique<TRozliczenie>(kind, std::make_shared<TDefaultDocumentServices>());
      AddEveryDocument(*r);
      ForEachDocument(*r, [this, kind](TPITFormul* doc) {
        FDocs[kind][LayoutSymbol(doc->FormulName().Symbol)].push_back(doc);
      });
      FSettlements.push_back(std::move(r));
      // The PIT-36 beside a PIT-37 is bound to that one's form: its own
      // boxes are those of a PIT-36 that is the person's scale return.
      auto own = std::make_unique<TRozliczenie>(kind, std::make_shared<TDefaultDocumentServices>());
      AddPit36Returns(*own);
      ForEachDocument(*own, [this, kind](TPITFormul* doc) {
        if (doc->FormulName().Symbol == QLatin1String("P36_25")) FDocs[kind][doc->FormulName().Symbol].push_back(doc);
      });
      FSettlements.push_back(std::move(own));
    }
  }
  std::vector<std::unique_ptr<TRozliczenie>> FSettlements;
  std::map<int, std::map<QString, std::vector<TPITFormul*>>> FDocs;
};

class FormLayoutTest : public ::testing::TestWithParam<QString> {};

TEST_P(FormLayoutTest, EveryLineReadsAndLiesOnItsPage) {
  const TLayout& l = Layout(GetParam());
  ASSERT_EQ(l.First, "1500,2120");
  ASSERT_TRUE(l.Error.isEmpty()) << l.Error.toStdString();
  ASSERT_FALSE(l.Settings.empty());
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(Generated(GetParam() + "_PDF")), QPdfDocument::Error::None);
  const int pages = pdf.pageCount();
  ASSERT_GE(pages, 1);
  ASSERT_LE(pages, 6);
  std::vector<const TCIFSettings*> fields;
  for (const TCIFSettings& s : l.Settings) {
    EXPECT_GE(s.PageNr, 0);
    EXPECT_LT(s.PageNr, pages) << s.Symbol.toStdString();
    const QRectF r(s.PosX, s.PosY, s.Width, s.Height);
    EXPECT_TRUE(QRectF(0, 0, 1500, 2121).contains(r)) << s.Symbol.toStdString();
    EXPECT_GT(s.Width, 0);
    EXPECT_GT(s.Height, 0);
    if (IsCIFFormulField(s)) fields.push_back(&s);
  }
  for (size_t a = 0; a < fields.size(); ++a)
    for (size_t b = a + 1; b < fields.size(); ++b) {
      if (fields[a]->PageNr != fields[b]->PageNr) continue;
      const QRectF ra(fields[a]->PosX, fields[a]->PosY, fields[a]->Width, fields[a]->Height);
      const QRectF rb(fields[b]->PosX, fields[b]->PosY, fields[b]->Width, fields[b]->Height);
      EXPECT_FALSE(ra.intersects(rb)) << fields[a]->Symbol.toStdString() << " / " << fields[b]->Symbol.toStdString();
    }
}

TEST_P(FormLayoutTest, TemplateLoadsWithEqualPagesAndEveryLabel) {
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(Generated(GetParam() + "_PDF")), QPdfDocument::Error::None);
  const QSizeF first = pdf.pagePointSize(0);
  EXPECT_NEAR(first.width(), 595.3, 1.0);
  EXPECT_NEAR(first.height(), 841.9, 1.0);
  std::vector<QString> text(static_cast<size_t>(pdf.pageCount()));
  for (int p = 0; p < pdf.pageCount(); ++p) {
    EXPECT_EQ(pdf.pagePointSize(p), first) << p;
    text[static_cast<size_t>(p)] = pdf.getAllText(p).text();
  }
  ASSERT_FALSE(text.empty());
  EXPECT_TRUE(text[0].contains(QString::fromUtf8(formpages::kFooter)));
  for (const TCIFSettings& s : Layout(GetParam()).Settings) {
    if (!IsCIFFormulField(s) || s.TextNrp.isEmpty() || s.PageNr >= pdf.pageCount()) continue;
    EXPECT_TRUE(text[static_cast<size_t>(s.PageNr)].contains(s.TextNrp))
        << s.TextNrp.toStdString() << " on page " << s.PageNr;
  }
}

// The layouts are drawn from the union of the documents of every kind: each
// box is bound by a document of its form in at least one kind.
TEST_P(FormLayoutTest, EveryBoxFindsItsItemInAFreshlyBoundDocument) {
  const auto kinds = {rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem, rrMalzonkowOsobno};
  for (const TCIFSettings& s : Layout(GetParam()).Settings) {
    if (!IsCIFFormulField(s)) continue;
    bool found = false;
    QString form = GetParam();
    if (form.endsWith(QLatin1String("_IND"))) form.chop(4);
    for (auto kind : kinds) found = found || BoundSettlements::Get().Finds(kind, form, s.Symbol) == 1;
    EXPECT_TRUE(found) << "box " << s.Symbol.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, FormLayoutTest, ::testing::ValuesIn(Symbols().begin(), Symbols().end()),
                         [](const auto& info) { return info.param.toStdString(); });
INSTANTIATE_TEST_SUITE_P(Individual, FormLayoutTest, ::testing::ValuesIn(IndividualNames().begin(), IndividualNames().end()),
                         [](const auto& info) { return info.param.toStdString(); });

TEST(FormLayouts, ThirtyFiveLayoutsAndEveryReaderPathSomewhere) {
  ASSERT_EQ(Symbols().size(), 35);
  struct TPath {
    const char* name;
    const char* symbol;  // "" any layout
    std::function<bool(const QString& line, const TCIFSettings&)> holds;
  };
  const std::vector<TPath> paths = {
      {"shaded rectangle", "", [](const QString&, const TCIFSettings& s) { return s.Rectangle && s.Symbol.isEmpty(); }},
      {"PIT/O label -1", "PO_22A", [](const QString&, const TCIFSettings& s) { return s.Rectangle && s.Symbol == "-1"; }},
      {"PIT-11 label -2", "P11_23", [](const QString&, const TCIFSettings& s) { return s.Rectangle && s.Symbol == "-2"; }},
      {"PIT-11 rectangle -1", "P11_23", [](const QString&, const TCIFSettings& s) { return s.Rectangle && s.Symbol == "-1"; }},
      {"PIT-40A/11A label -2", "p40a_11a", [](const QString&, const TCIFSettings& s) { return s.Rectangle && s.Symbol == "-2"; }},
      {"PIT-8C label -2", "P8C_8", [](const QString&, const TCIFSettings& s) { return s.Rectangle && s.Symbol == "-2"; }},
      {"link of the sample group", "",
       [](const QString&, const TCIFSettings& s) { return s.Link == formpages::kLinkSampleB && s.LinkID == formpages::kLinkGroupSample; }},
      {"unknown link", "", [](const QString&, const TCIFSettings& s) { return s.Link == formpages::kLinkUnknown; }},
      {"hidden in print", "", [](const QString&, const TCIFSettings& s) { return !s.ShowInPrintMode; }},
      {"decimal comma", "", [](const QString& line, const TCIFSettings&) { return line.contains(QRegularExpression("Pos[XY]=\\d+,\\d")); }},
      {"no trailing keys", "", [](const QString& line, const TCIFSettings&) { return !line.contains("Rectangle="); }},
      {"two trailing keys missing", "PB_15",
       [](const QString& line, const TCIFSettings&) { return line.contains("ShowInPrintMode=") && !line.contains("Link="); }},
      {"strike-out box", "", [](const QString&, const TCIFSettings& s) { return !s.Zaznaczenie && s.Symbol.contains('_'); }},
      {"check box", "", [](const QString&, const TCIFSettings& s) { return s.Zaznaczenie && s.Symbol.contains('_'); }},
      {"multi-line text", "", [](const QString&, const TCIFSettings& s) { return s.MaxLines >= 2 && s.MaxLines <= 4; }},
      {"identifier cells", "", [](const QString&, const TCIFSettings& s) { return s.MaxLength == 11 && s.Symbol1 == "nip,pesel,nip_pesel"; }},
      {"date cells", "", [](const QString&, const TCIFSettings& s) { return s.MaxLength == 10; }},
      {"year cells", "", [](const QString&, const TCIFSettings& s) { return s.MaxLength == 4; }},
      {"result box", "", [](const QString&, const TCIFSettings& s) { return s.LowOpacity && IsCIFFormulField(s); }},
      {"surname history", "", [](const QString&, const TCIFSettings& s) { return s.Symbol1 == "nazwisko"; }},
  };
  for (const TPath& path : paths) {
    bool found = false;
    for (const QString& symbol : Symbols()) {
      if (*path.symbol && symbol != QLatin1String(path.symbol)) continue;
      const TLayout& l = Layout(symbol);
      for (size_t k = 0; k < l.Settings.size() && !found; ++k) found = path.holds(l.Lines[k], l.Settings[k]);
      if (found) break;
    }
    EXPECT_TRUE(found) << path.name;
  }
  for (const TCIFSettings& s : Layout("UPO_4S1").Settings) EXPECT_FALSE(s.Enabled) << s.Symbol.toStdString();
}

// ---- the pages as the settlement kinds meet them ----------------------------------------

TManifest ManifestOf(const QString& name) {
  TManifest m;
  ReadManifest(QString::fromUtf8(ReadFile(Generated("manifests/" + name + ".manifest"))), m);
  return m;
}

// An identifier in place of words: one run of letters and digits that
// changes from lower to upper case inside ("OpodatkowIndywidualne").
bool LooksLikeAnIdentifier(const QString& caption) {
  static const QRegularExpression id(QStringLiteral("^[A-Za-z0-9_]*[a-z][A-Z][A-Za-z0-9_]*$"));
  return id.match(caption).hasMatch();
}

// Every form laid out from its manifests, the joint and the individual one:
// no caption is an identifier, every taxpayer's box stands on one row with
// its spouse's twin, no row repeats one caption over different boxes.
class FormRulesTest : public ::testing::TestWithParam<QString> {};

TEST_P(FormRulesTest, CaptionsTwinsAndRows) {
  QStringList names{GetParam()};
  if (IndividualSymbols().contains(GetParam())) names << GetParam() + "_IND";
  for (const QString& name : names) {
    const TManifest m = ManifestOf(name);
    ASSERT_FALSE(m.Items.empty()) << name.toStdString();
    const formpages::TFormPages pages = formpages::LayOut(m);
    QHash<QString, const formpages::TPiece*> bySymbol;
    for (const formpages::TPiece& p : pages.Pieces) {
      EXPECT_FALSE(LooksLikeAnIdentifier(p.Caption)) << name.toStdString() << ": " << p.Caption.toStdString();
      if (!p.Line.isEmpty()) bySymbol.insert(GetCIFValue(p.Line, QStringLiteral("Symbol=")), &p);
    }
    QHash<QString, const TManifestItem*> byPath;
    for (const TManifestItem& i : m.Items) byPath.insert(i.Analytic, &i);
    QSet<const formpages::TPiece*> twins;
    for (const TManifestItem& i : m.Items) {
      // Top-level boxes (a choice's options stand with their choice).
      if (i.Person != "P" || !i.Parent.isEmpty() || !i.Analytic.contains(".Podatnik.")) continue;
      const TManifestItem* spouse = byPath.value(QString(i.Analytic).replace(".Podatnik.", ".Malzonek."));
      const formpages::TPiece* a = bySymbol.value(i.Symbol);
      const formpages::TPiece* b = spouse ? bySymbol.value(spouse->Symbol) : nullptr;
      if (!a || !b || a->Look == formpages::TPiece::Look::Memo || b->Look == formpages::TPiece::Look::Memo) continue;
      EXPECT_EQ(a->Page, b->Page) << name.toStdString() << ": " << i.Symbol.toStdString();
      EXPECT_EQ(a->Frame.top(), b->Frame.top()) << name.toStdString() << ": " << i.Symbol.toStdString() << " / "
                                                << spouse->Symbol.toStdString();
      twins << a << b;
    }
    // One row: boxes of one page and top (twins aside) whose captions begin
    // alike for longer than a box shows, and end alike, would read the same
    // (a box shows the beginning and the end of a long caption).
    std::map<std::pair<int, int>, QStringList> rows;
    for (const formpages::TPiece& p : pages.Pieces)
      if (!p.Line.isEmpty() && !twins.contains(&p) && !p.Caption.isEmpty() &&
          (p.Look == formpages::TPiece::Look::Box || p.Look == formpages::TPiece::Look::Cells))
        rows[{p.Page, int(p.Frame.top())}] << p.Caption;
    for (const auto& [at, captions] : rows)
      for (qsizetype a = 0; a < captions.size(); ++a)
        for (qsizetype b = a + 1; b < captions.size(); ++b) {
          if (captions[a] == captions[b]) continue;  // boxes the form itself captions alike
          qsizetype n = 0;
          while (n < captions[a].size() && n < captions[b].size() && captions[a][n] == captions[b][n]) ++n;
          const bool sameEnd = captions[a].right(20) == captions[b].right(20);
          EXPECT_TRUE(n < 45 || !sameEnd) << name.toStdString() << " page " << at.first << ": " << captions[a].toStdString()
                           << " | " << captions[b].toStdString();
        }
  }
}

// A caption naming another box prints that box's number, never the
// engine's reference to it (PIT-38's box 34 named boxes 35 and 36 so).
TEST_P(FormRulesTest, CaptionsPrintTheBoxesTheyName) {
  for (const TManifestItem& i : ManifestOf(GetParam()).Items) {
    EXPECT_FALSE(i.Caption.contains(QLatin1String("<poz"))) << GetParam().toStdString() << ": " << i.Caption.toStdString();
    for (const QString& choice : i.Choices)
      EXPECT_FALSE(choice.contains(QLatin1String("<poz"))) << GetParam().toStdString() << ": " << choice.toStdString();
  }
}

// A choice prints the number its options print before their "_<n>" (the
// options of PIT-36L's box 11a print "11a_1", the choice "11a.", not the
// number the data gives it).
TEST_P(FormRulesTest, AChoicePrintsTheNumberOfItsOptions) {
  const formpages::TFormPages pages = formpages::LayOut(ManifestOf(GetParam()));
  for (size_t k = 0; k < pages.Pieces.size(); ++k) {
    const formpages::TPiece& choice = pages.Pieces[k];
    if (choice.Look != formpages::TPiece::Look::Choice) continue;
    QString prefix;
    bool shared = true;
    size_t n = 0;
    for (size_t j = k + 1; j < pages.Pieces.size(); ++j, ++n) {
      const formpages::TPiece& o = pages.Pieces[j];
      if (o.Look != formpages::TPiece::Look::Check || o.Page != choice.Page || !choice.Frame.contains(o.Frame)) break;
      const qsizetype at = o.Label.lastIndexOf(QLatin1Char('_'));
      const QString own = at > 0 ? o.Label.left(at) : QString();
      if (own.isEmpty() || !own.front().isDigit() || (!prefix.isEmpty() && own != prefix)) shared = false;
      prefix = own;
    }
    if (n == 0 || !shared) continue;
    EXPECT_EQ(choice.Label, prefix + QLatin1Char('.')) << GetParam().toStdString() << ": " << choice.Caption.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, FormRulesTest, ::testing::ValuesIn(Symbols().begin(), Symbols().end()),
                         [](const auto& info) { return info.param.toStdString(); });

// The individual renditions: the forms a joint settlement makes joint have
// one; no box of the spouse column on their pages, their title the
// individual form's name, every box found in a document of a kind without
// a joint return.
TEST(IndividualRenditions, NoSpouseBoxesAndTheIndividualName) {
  for (const QString& symbol : Symbols())
    EXPECT_EQ(IndividualSymbols().contains(symbol), ManifestOf(symbol).Name.contains(QStringLiteral("wspólny")))
        << symbol.toStdString();
  const auto kinds = {rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowOsobno};
  for (const QString& symbol : IndividualSymbols()) {
    const QString name = symbol + "_IND";
    const TManifest m = ManifestOf(name);
    EXPECT_FALSE(m.Name.contains(QStringLiteral("wspólny"))) << name.toStdString();
    ASSERT_FALSE(m.Items.empty()) << name.toStdString();
    for (const TManifestItem& i : m.Items) EXPECT_FALSE(IsSpouseBox(i)) << name.toStdString() << " " << i.Symbol.toStdString();
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(Generated(name + "_PDF")), QPdfDocument::Error::None) << name.toStdString();
    EXPECT_FALSE(pdf.getAllText(0).text().contains(QStringLiteral("wspólny"))) << name.toStdString();
    const TLayout& l = Layout(name);
    ASSERT_TRUE(l.Error.isEmpty()) << l.Error.toStdString();
    for (const TCIFSettings& s : l.Settings) {
      if (!IsCIFFormulField(s)) continue;
      bool found = false;
      for (auto kind : kinds) found = found || BoundSettlements::Get().Finds(kind, symbol, s.Symbol) == 1;
      EXPECT_TRUE(found) << name.toStdString() << " box " << s.Symbol.toStdString();
    }
  }
}

// ---- the generator as a program --------------------------------------------------------

int RunGenerator(const QString& out, const QString& official, const QStringList& symbols) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("KOLTAR_OFFICIAL_DIR"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // The program fixes its own hash order; a seed left to chance must not
  // change its bytes.
  env.remove(QStringLiteral("QT_HASH_SEED"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(GEN_FORMPAGES_PROGRAM),
          QStringList{QStringLiteral(KOLTAR_FORMPAGES_DIR "/manifests"), out, official} + symbols);
  if (!p.waitForFinished(120000)) return -1;
  return p.exitCode();
}

TEST(FormPagesGenerator, RerunWritesIdenticalBytes) {
  const QString first = koltar::testing::MakeTempDir(QStringLiteral("first"));
  const QString again = koltar::testing::MakeTempDir(QStringLiteral("again"));
  const QStringList symbols = {QStringLiteral("P37_24"), QStringLiteral("PO_22A"), QStringLiteral("P11_23")};
  ASSERT_EQ(RunGenerator(first, QString(), symbols), 0);
  ASSERT_EQ(RunGenerator(again, QString(), symbols), 0);
  // Two runs here and the build's own: each template embeds two fonts, whose
  // order a varying hash would swap in about every other run.
  for (const QString& s : symbols) {
    for (const char* kind : {"_CIF", "_PDF"}) {
      const QByteArray bytes = ReadFile(first + "/" + s + kind);
      ASSERT_FALSE(bytes.isEmpty()) << s.toStdString() << kind;
      EXPECT_TRUE(bytes == ReadFile(again + "/" + s + kind)) << s.toStdString() << kind;
      EXPECT_TRUE(bytes == ReadFile(Generated(s + kind))) << s.toStdString() << kind;
    }
  }
}

TEST(FormPagesGenerator, OfficialFilesReplaceThePairOnlyTogether) {
  const QString official = koltar::testing::MakeTempDir(QStringLiteral("official"));
  const QString out = koltar::testing::MakeTempDir(QStringLiteral("out"));
  auto write = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  write(official + "/P37_24_PDF", "%PDF-official");
  write(official + "/P37_24_CIF", "1500,2122\r\n");
  write(official + "/PO_22A_PDF", "%PDF-alone");
  ASSERT_EQ(RunGenerator(out, official, {QStringLiteral("P37_24"), QStringLiteral("PO_22A")}), 0);
  EXPECT_EQ(ReadFile(out + "/P37_24_PDF"), "%PDF-official");
  EXPECT_EQ(ReadFile(out + "/P37_24_CIF"), "1500,2122\r\n");
  EXPECT_TRUE(ReadFile(out + "/PO_22A_PDF").startsWith("%PDF-1.6"));
  EXPECT_EQ(ReadFile(out + "/PO_22A_CIF"), ReadFile(Generated("PO_22A_CIF")));
}

// The reviewed picture of PIT-37 page 0; the page rendered now is kept
// beside the test's temporary files.
TEST(FormPagesGenerator, Pit37FirstPageMatchesTheReviewedPicture) {
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(Generated("P37_24_PDF")), QPdfDocument::Error::None);
  const QImage now = pdf.render(0, QSize(750, 1061)).convertToFormat(QImage::Format_RGB32);
  const QString shot = koltar::testing::MakeTempDir(QStringLiteral("golden")) + "/P37_24_page0.png";
  now.save(shot, "PNG");
  std::printf("page picture: %s\n", qPrintable(shot));
  const QImage golden = QImage(koltar::testing::TestDataPath("P37_24_page0.png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(golden.size(), now.size());
  qint64 differing = 0;
  for (int y = 0; y < now.height(); ++y)
    for (int x = 0; x < now.width(); ++x) {
      const QRgb a = now.pixel(x, y), b = golden.pixel(x, y);
      if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 96) ++differing;
    }
  EXPECT_LT(differing, now.width() * now.height() / 200) << shot.toStdString();
}

// ---- manifest text ---------------------------------------------------------------------

TEST(Manifest, TextReadsBack) {
  TManifest m;
  m.Symbol = "P37_24";
  m.Name = "PIT-37";
  TManifestItem a;
  a.NrPola = 12;
  a.Symbol = "12";
  a.UserSymbol = "12";
  a.Analytic = "X.Y.Kwota";
  a.TypeWord = "Kwota";
  a.Person = "P";
  a.Section = "C. DANE";
  a.Caption = "Przychód\tz\npracy";
  a.Choices = {"1=tak", "2=nie|może"};
  a.Result = true;
  m.Items = {a, TManifestItem{}};
  TManifest back;
  QString error;
  ASSERT_TRUE(ReadManifest(ManifestText(m), back, &error)) << error.toStdString();
  EXPECT_EQ(back.Symbol, "P37_24");
  ASSERT_EQ(back.Items.size(), 2u);
  EXPECT_EQ(back.Items[0].Caption, "Przychód z pracy");
  EXPECT_EQ(back.Items[0].Choices, QStringList({"1=tak", "2=nie/może"}));
  EXPECT_TRUE(back.Items[0].Result);
  EXPECT_EQ(back.Items[0].Person, "P");
  EXPECT_TRUE(back.Items[1].Choices.isEmpty());
}

TEST(Manifest, MalformedTextsFail) {
  for (const char* text : {"", "x\ty\tz\n", "form\tA\tB\n1\t2\n", "form\tA\tB\nq\t\t\t\t\t\t\t\t\t\t0\n",
                           "form\tA\tB\n1\t\t\t\t\t\t\t\t\t\t7\n"}) {
    TManifest m;
    EXPECT_FALSE(ReadManifest(QString::fromUtf8(text), m)) << text;
  }
}

// ---- fuzz driver of the line reader ----------------------------------------------------

TEST(CIFLineFuzz, MutatedLayoutLinesReadOrFailWithAConversionError) {
  std::vector<QByteArray> seeds;
  for (const QString& symbol : Symbols()) {
    const QStringList& lines = Layout(symbol).Lines;
    for (qsizetype k = 0; k < lines.size(); k += 37) seeds.push_back(lines[k].toUtf8());
  }
  ASSERT_FALSE(seeds.empty());
  const QByteArray alphabet("=,\" \t-01,9.xX_");
  std::vector<QByteArray> tokens = koltar::testing::CharTokens(alphabet);
  for (const char* key : kCIFLineKeys) tokens.emplace_back(key);
  tokens.emplace_back(kCIFControlTypeKey);
  koltar::testing::SeededMutator mutator(20170105u, tokens, seeds);
  int read = 0;
  for (int run = 0; run < 4000; ++run) {
    const QString line = mutator.NextText();
    try {
      const TCIFSettings s = ReadCIFSettings(line);
      ++read;
      EXPECT_EQ(s.Symbol, GetCIFValue(line, "Symbol=")) << run;
      const int type = static_cast<int>(s.ControlType);
      EXPECT_TRUE(type >= 0 && type <= 4) << run;
      const QString again = SetCIFValue(line, "nrTx=", s.TextNrp + "\" ,x");
      EXPECT_EQ(GetCIFValue(again, "nrTx="), s.TextNrp + "\" ,x") << run;
    } catch (const EConvertError&) {
    }
  }
  EXPECT_GT(read, 100);
}

}  // namespace

}  // namespace FormPages_test
