/*
 * Turns a form's manifest into placed boxes, then into the layout text that locates its fields and
 * a PDF with the same geometry. LayOut runs a fresh TLayouter at shrinking scales until the page
 * count fits. The layouter moves a cursor down the page and appends pieces, each a printed frame
 * with, where it has one, its layout line. LayoutText joins those lines, and DrawPdf paints each
 * page's shapes before its texts. The PDF bytes then pass through FixVaryingPdfValues, which
 * replaces dates and identifiers with values that depend on nothing but the form's symbol.
 */
#include "tools/gen_formpages/FormPages.h"

#include "formview/uCIFText.h"
#include "platform/CodePage.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace formpages {

namespace {

// These are page units, which DrawPdf maps onto the A4 sheet through the painter's window. Each of
// the four columns comes out (1440 - 60 - 3 * 8) / 4 = 339 units wide.
constexpr double kLeft = 60;
constexpr double kRight = 1440;
constexpr int kColumns = 4;
constexpr double kGap = 8;
constexpr double kBottom = 2030;
constexpr double kTopOther = 70;
// Page 0: the users'-questions link sits at (0,0), 50 units high; the title
// band comes below it.
constexpr double kTitleTop = 60;
constexpr double kTitleHeight = 80;
// PIT-40A/11A: the strike-out frame's area at (340,150) stays free.
const QRectF kStrikeOutArea(340, 150, 1100, 170);

// ---- what the manifest says of a box -------------------------------------------

bool Has(const QString& s, const char* word) { return s.contains(QLatin1String(word), Qt::CaseInsensitive); }

// The analytic without its form prefix and type word: the member path.
QString PathOf(const TManifestItem& i) {
  // The dot belongs to the test, so only a whole last segment is cut: "A.Imie.Tekst" with the type
  // word "Tekst" gives "A.Imie".
  QString a = i.Analytic;
  if (!i.TypeWord.isEmpty() && a.endsWith(QLatin1Char('.') + i.TypeWord)) a.chop(i.TypeWord.size() + 1);
  return a;
}

bool IsText(const TManifestItem& i) { return i.TypeWord == QLatin1String("Tekst"); }

// MaxLengthOf and HistorySymbolOf both rest on this test, so a word added here changes the box's
// cells, its width in columns and its history symbol together. The ".NIP" and ".PESEL" tests want
// a whole last segment in that exact case; the others match anywhere in the path, in either case.
bool IsIdentifier(const TManifestItem& i) {
  const QString p = PathOf(i);
  return IsText(i) && (Has(p, "NumerIdentyfikacyjny") || Has(p, "NumerID") || p.endsWith(QLatin1String(".NIP")) ||
                       p.endsWith(QLatin1String(".PESEL")) || Has(p, "NIPPlatnika") || Has(p, "IdentyfikatorPodatkowy"));
}

// The number of characters the box takes, or 0 for no limit. Anything above 0 makes PlaceBox draw
// cells (signatures apart), holds the box to one line and helps to choose its columns.
int MaxLengthOf(const TManifestItem& i) {
  const QString p = PathOf(i);
  if (i.TypeWord == QLatin1String("Data")) return 10;
  if (i.TypeWord == QLatin1String("Rok")) return 4;
  if (!IsText(i)) return 0;
  // Stands before the identifier test, so a path that matches both gets 10 cells and not 11.
  if (Has(p, "KRS")) return 10;
  if (IsIdentifier(i)) return 11;
  if (Has(p, "Rachun") || Has(p, "NrRach")) return 26;
  if (Has(p, "KodKraju")) return 2;
  return 0;
}

QString HistorySymbolOf(const TManifestItem& i) {
  if (IsIdentifier(i)) return QStringLiteral("nip,pesel,nip_pesel");
  const QString p = PathOf(i);
  const QString last = p.mid(p.lastIndexOf(QLatin1Char('.')) + 1);
  // Tested before the type word is looked at, so a box of any type can get this symbol.
  if (Has(i.Symbol, "NrRef") || Has(last, "NrRef")) return QStringLiteral("NrRef");
  if (!IsText(i) && i.TypeWord != QLatin1String("Data")) return QString();
  struct TRule {
    const char* word;
    const char* symbol;
  };
  // The words match the start of the last path segment, so "ImieOjca" also gets "imie". No word
  // here begins with another one, so their order does not matter yet; a longer word that does must
  // go above the shorter one.
  static const TRule rules[] = {
      {"DataUrodzenia", "data_ur"}, {"Nazwisko", "nazwisko"}, {"PierwszeImie", "imie"}, {"Imie", "imie"},
      {"KodPocztowy", "kod_p"},     {"Miejscowosc", "miejscowosc"}, {"Ulica", "ulica"}, {"NrDomu", "nr_domu"},
      {"NrLokalu", "nr_lokalu"},    {"Gmina", "gmina"},             {"Powiat", "powiat"},
      {"Wojewodztwo", "wojewodztwo"}, {"Poczta", "poczta"}};
  for (const TRule& r : rules)
    if (last.startsWith(QLatin1String(r.word), Qt::CaseInsensitive)) return QString::fromLatin1(r.symbol);
  // Compared as a whole segment, unlike the table above: "KrajUrodzenia" gets no symbol.
  if (last.compare(QLatin1String("Kraj"), Qt::CaseInsensitive) == 0) return QStringLiteral("kraj");
  return QString();
}

int MaxLinesOf(const TManifestItem& i) {
  // A box with a character limit stays on one line, because cells and several lines exclude each
  // other in PlaceBox.
  if (!IsText(i) || MaxLengthOf(i) > 0) return 1;
  const QString p = PathOf(i);
  const QString last = p.mid(p.lastIndexOf(QLatin1Char('.')) + 1);
  // The larger counts are tested first, so a name that matches several words takes the most lines:
  // "OpisInformacji" gets 4 and not 3.
  if (Has(last, "Uzasadnien") || Has(last, "Informacj")) return 4;
  if (Has(last, "Opis")) return 3;
  if (Has(last, "Nazwa") || Has(last, "Adres")) return 2;
  return 1;
}

bool IsSignature(const TManifestItem& i) { return Has(i.Caption, "podpis") || Has(PathOf(i), "Podpis"); }

QString LabelOf(const TManifestItem& i) { return i.UserSymbol.isEmpty() ? i.Symbol : i.UserSymbol; }

// The printed number label ("12.", "skr.1/1").
QString NumberLabelOf(const TManifestItem& i) {
  const QString l = LabelOf(i);
  // The empty test has to come before front(), which needs a character to read. "12" becomes
  // "12.", while a label that starts with a letter stays as it is.
  if (l.isEmpty() || l.startsWith(QLatin1String("skr.")) || !l.front().isDigit()) return l;
  return l + QLatin1Char('.');
}

// A choice's printed number: its own, unless only its options carry the
// printed one before their "_<n>" (box 11a's options "11a_1" under the
// choice the data numbers 211).
QString ChoiceLabelOf(const TManifestItem& i, const std::vector<const TManifestItem*>& options) {
  if (options.empty()) return NumberLabelOf(i);
  QString prefix;
  for (const TManifestItem* o : options) {
    const QString l = LabelOf(*o);
    const qsizetype at = l.lastIndexOf(QLatin1Char('_'));
    // Falls back to the choice's own number as soon as one option has no underscore, starts with
    // it, or has another prefix than the ones before. With "11a_1" and "11a_2" the prefix stays
    // "11a" and the result is "11a.". An accepted prefix is never empty, which front() below
    // relies on.
    if (at <= 0 || (!prefix.isEmpty() && l.left(at) != prefix)) return NumberLabelOf(i);
    prefix = l.left(at);
  }
  return prefix.front().isDigit() ? prefix + QLatin1Char('.') : NumberLabelOf(i);
}

// ---- layout lines ---------------------------------------------------------------------

QString Num(double v) {
  // Quarters of a unit are exact in a single float; the stored layouts
  // write them with a decimal comma.
  const double q = std::round(v * 4) / 4;
  // Two decimals hold each quarter exactly: 12.3 rounds to 12.25 and is written "12,25". The fixed
  // decimals also put a point in whole numbers, where the stripping of zeros stops: "1440.00"
  // becomes "1440." and then "1440", not "144".
  QString s = QString::number(q, 'f', 2);
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  s.replace(QLatin1Char('.'), QLatin1Char(','));
  // A small negative such as -0.1 rounds to minus zero, which may be printed with its sign.
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  return s;
}

QString B(bool v) { return v ? QStringLiteral("-1") : QStringLiteral("0"); }

// One layout line before it becomes text. The defaults describe a plain enabled one-line box, so
// callers set just what differs.
struct TLayoutLine {
  QString Symbol;
  QRectF Field;
  bool UnderLine = false;
  bool Enabled = true;
  bool LowOpacity = false;
  int MaxLines = 1;
  int MaxLength = 0;
  bool Zaznaczenie = true;
  QString Symbol1;
  QString NrTx;
  bool Rectangle = false;
  bool ShowInPrintMode = true;
  QString Link;
  QString LinkID;
  int TrailingKeysDropped = 0;  // 0, 2 or 4 of the last keys left out
};

// The values go in by position, so their order here must follow TCIFLineValues. Booleans are
// written as -1 and 0.
QString LineOf(int page, const TLayoutLine& s) {
  const TCIFLineValues v{QString::number(page), s.Symbol, Num(s.Field.x()), Num(s.Field.y()), Num(s.Field.width()),
                         Num(s.Field.height()), B(s.UnderLine), B(s.Enabled), B(s.LowOpacity),
                         QString::number(s.MaxLines), QString::number(s.MaxLength), B(s.Zaznaczenie), s.Symbol1,
                         s.NrTx, QStringLiteral("0"), B(s.Rectangle), B(s.ShowInPrintMode), s.Link, s.LinkID};
  QString line;
  BuildCIFLine(v, line);
  if (s.TrailingKeysDropped > 0) {
    QStringList items = FromCommaText(line);
    items = items.mid(0, items.size() - s.TrailingKeysDropped);
    line = ToCommaText(items);
  }
  return line;
}

// ---- the layout engine --------------------------------------------------------------

class TLayouter {
 public:
  // FChildren keeps addresses of the manifest's own items, as the rows and the caption table do
  // later. The manifest must therefore outlive the layouter and its item list must not change
  // meanwhile.
  TLayouter(const TManifest& m, double scale) : FManifest(m), FScale(scale) {
    FForm.Symbol = m.Symbol;
    FForm.Name = m.Name;
    FForm.Scale = scale;
    FIsUPO = m.Symbol.startsWith(QLatin1String("UPO"), Qt::CaseInsensitive);
    // How many trailing keys this form's plain lines leave out: four on forms whose symbol starts
    // with UPO, two on PB_15, none on the others. Add applies the number.
    FDropped = FIsUPO ? 4 : (m.Symbol == QLatin1String("PB_15") ? 2 : 0);
    for (const TManifestItem& i : m.Items)
      if (!i.Parent.isEmpty()) FChildren[i.Parent].push_back(&i);
  }

  // PageZero has to run first, because it sets the height at which LayItems goes on. The pages are
  // moved out at the end, so an object can be run once. FPage counts from 0, hence the + 1.
  TFormPages Run() {
    PageZero();
    LayItems();
    FForm.PageCount = FPage + 1;
    return std::move(FForm);
  }

 private:
  // Scales heights, squares and cells. Column widths, margins and the top part of page 0 stay
  // fixed, so a smaller scale packs more rows on a page but no more columns.
  double S(double v) const { return v * FScale; }
  double ColumnWidth() const { return (kRight - kLeft - (kColumns - 1) * kGap) / kColumns; }
  double ColumnX(int col) const { return kLeft + col * (ColumnWidth() + kGap); }
  // The gaps between the joined columns belong to the span: two columns take 2 * 339 + 8 = 686
  // units.
  double SpanWidth(int cols) const { return cols * ColumnWidth() + (cols - 1) * kGap; }

  // Stamps the piece with the current page, so Need must have been called before its frame was
  // worked out. Taking Field from the layout line keeps the drawn field and the one in the layout
  // text the same. A piece without a line is drawn but leaves nothing in the layout text.
  void Add(TPiece p, const TLayoutLine* line = nullptr) {
    p.Page = FPage;
    if (line) {
      p.Field = line->Field;
      TLayoutLine s = *line;
      if (FIsUPO) s.Enabled = false;
      // A line that is a rectangle, has a link or is hidden in print keeps all its keys, because
      // those values stand last in the list and would go with the dropped ones.
      if (s.TrailingKeysDropped == 0 && !s.Rectangle && s.Link.isEmpty() && s.ShowInPrintMode) s.TrailingKeysDropped = FDropped;
      p.Line = LineOf(FPage, s);
    }
    FForm.Pieces.push_back(std::move(p));
  }

  void NewPage() {
    ++FPage;
    FY = kTopOther;
  }

  // Room for `h` more units on this page, or a new page.
  void Need(double h) {
    // A box that ends exactly at kBottom still fits. Callers pass the height of the whole block
    // they want kept together.
    if (FY + h > kBottom) NewPage();
  }

  // All sizes here are unscaled, so this part takes the same room at each scale LayOut tries.
  void PageZero() {
    FPage = 0;
    TPiece title;
    title.Look = TPiece::Look::Title;
    title.Frame = QRectF(kLeft, kTitleTop, 1000, kTitleHeight);
    title.Label = FManifest.Symbol;
    title.Caption = FManifest.Name;
    Add(title);

    // The office's area, shaded by its layout line and left out in print.
    TPiece office;
    office.Look = TPiece::Look::Shade;
    office.Frame = QRectF(1080, kTitleTop, kRight - 1080, kTitleHeight);
    office.Caption = QStringLiteral("Wypełnia urząd");
    TLayoutLine shade;
    shade.Field = office.Frame;
    shade.Rectangle = true;
    shade.ShowInPrintMode = false;
    Add(office, &shade);

    // The band ends at 60 + 80 = 140, so the content starts at 150. On p40a_11a the reserved area
    // reaches down to 150 + 170 = 320, which moves the start to 330.
    FY = kTitleTop + kTitleHeight + 10;
    if (FManifest.Symbol.compare(QLatin1String("p40a_11a"), Qt::CaseInsensitive) == 0)
      FY = std::max(FY, kStrikeOutArea.bottom() + 10);

    // The legal basis: two passages of one hover group and one identifier no
    // legal text knows.
    TPiece basis;
    basis.Look = TPiece::Look::Text;
    basis.Frame = QRectF(kLeft, FY, kRight - kLeft, 30);
    basis.Caption = QStringLiteral("Podstawa prawna: art. 45 ust. 1 ustawy; art. 27 ust. 1 ustawy; objaśnienia");
    Add(basis);
    const double linkY = FY;
    // The first link starts at 60 + 250.5 = 310.5, so the layout text holds a coordinate with a
    // decimal comma.
    const struct {
      double x, w;
      const char* id;
      const char* group;
    } links[] = {{kLeft + 250.5, 250, kLinkSampleA, kLinkGroupSample},
                 {kLeft + 520, 250, kLinkSampleB, kLinkGroupSample},
                 {kLeft + 790, 160, kLinkUnknown, kLinkGroupUnknown}};
    for (const auto& l : links) {
      TLayoutLine line;
      line.Field = QRectF(l.x, linkY, l.w, 30);
      line.Link = QString::fromLatin1(l.id);
      line.LinkID = QString::fromLatin1(l.group);
      TPiece area;
      area.Look = TPiece::Look::Text;
      // The null frame makes DrawPiece skip this piece: the link gets its layout line, and the
      // words under it were already printed by the basis text.
      area.Frame = QRectF();
      Add(area, &line);
    }
    FY += 40;

    // Labelled rectangles over special boxes. The form view sizes their bold
    // label from the box's height (height - 3, or height - 10 on PIT-40A/11A),
    // so the box is kept low enough for the longest caption to fit its width.
    auto labelled = [this](const QString& symbol, const QString& caption) {
      TPiece p;
      p.Look = TPiece::Look::Shade;
      p.Frame = QRectF(kLeft, FY, 700, 28);
      p.Caption = caption;
      TLayoutLine line;
      line.Symbol = symbol;
      line.Field = p.Frame;
      line.Rectangle = true;
      Add(p, &line);
      // 28 units of box and 10 of gap, so a form that gets two rectangles has them one below the
      // other.
      FY += 38;
    };
    const QString sym = FManifest.Symbol;
    // The spouse's column is told by the member path of the items, so PO_22A gets its rectangle
    // only when the manifest holds such a box.
    const bool spouseColumn = std::any_of(FManifest.Items.begin(), FManifest.Items.end(), [](const TManifestItem& i) {
      return i.Analytic.contains(QLatin1String(".Malzonek."));
    });
    if (sym == QLatin1String("PO_22A") && spouseColumn) labelled(QStringLiteral("-1"), QStringLiteral("Nie wypełniam danych małżonka"));
    if (sym == QLatin1String("P11_23") || sym.compare(QLatin1String("p40a_11a"), Qt::CaseInsensitive) == 0 ||
        sym == QLatin1String("P8C_8"))
      labelled(QStringLiteral("-2"), sym == QLatin1String("P8C_8") ? QStringLiteral("7-9. Opis składającego")
                                                                     : QStringLiteral("7-9. Opis płatnika"));
    if (sym == QLatin1String("P11_23")) labelled(QStringLiteral("-1"), QStringLiteral("Miejsce na dane płatnika"));
  }

  void Bar(const QString& caption) {
    // Boxes still waiting in the row belong above the bar, so they have to be placed before the
    // bar takes FY.
    FlushRow();
    // Asks for the bar with its gap (34 + 6) and for a one-line box with its gap (64 + 6), so that
    // a bar does not end up alone at the foot of a page.
    Need(S(40) + S(70));
    TPiece bar;
    bar.Look = TPiece::Look::Bar;
    bar.Frame = QRectF(kLeft, FY, kRight - kLeft, S(34));
    bar.Caption = caption;
    Add(bar);
    FY += S(34) + S(6);
  }

  // ---- rows of columns -------------------------------------------------------------
  struct TCell {
    const TManifestItem* Item;
    int Col;
    int Cols;
  };
  // The row being gathered. Its boxes wait here so that the page break is decided once for all of
  // them. They share FRowHeight, and FNextCol is the column a box without a wish of its own goes
  // to; FlushRow resets the three together.
  std::vector<TCell> FRow;
  double FRowHeight = 0;
  int FNextCol = 0;

  // Has to run before anything else is placed at FY, or the waiting boxes would later land below
  // what they should precede. An empty row changes nothing.
  void FlushRow() {
    if (FRow.empty()) return;
    Need(FRowHeight);
    for (const TCell& c : FRow) PlaceBox(*c.Item, QRectF(ColumnX(c.Col), FY, SpanWidth(c.Cols), FRowHeight));
    FY += FRowHeight + S(6);
    FRow.clear();
    FNextCol = 0;
    FRowHeight = 0;
  }

  // Memos and 26-character numbers take the full width, 11-character identifiers and signatures
  // half of it. The rest, with dates of 10 characters among them, take one column.
  int ColsOf(const TManifestItem& i) const {
    if (MaxLinesOf(i) > 1) return 4;
    const int len = MaxLengthOf(i);
    if (len > 11) return 4;
    if (len == 11 || IsSignature(i)) return 2;
    return 1;
  }

  // A memo adds 26 units a line to the 40 for its caption and margins: four lines give 40 + 4 * 26
  // = 144 at scale 1.
  double HeightOf(const TManifestItem& i) const {
    if (IsCheck(i)) return S(44);
    const int lines = MaxLinesOf(i);
    if (lines > 1) return S(40) + lines * S(26);
    return S(64);
  }

  static bool IsCheck(const TManifestItem& i) { return i.Symbol.contains(QLatin1Char('_')) && i.Choices.isEmpty(); }

  // Puts a box into the current row at `col` (or the next free column); a
  // box that does not fit the row, or is of another height, starts a new one.
  void Put(const TManifestItem& i, int col = -1) {
    const int cols = ColsOf(i);
    const double h = HeightOf(i);
    if (col < 0) col = FNextCol;
    // One row has one height, so a check square of 44 cannot join a row of 64. The loop below adds
    // the overlap test, in which cells that merely touch do not clash: columns 0-1 and a box at 2
    // go together.
    bool clash = col + cols > kColumns || (!FRow.empty() && h != FRowHeight);
    for (const TCell& c : FRow)
      if (col < c.Col + c.Cols && c.Col < col + cols) clash = true;
    if (clash) {
      FlushRow();
      // After a full row FNextCol is 4, so the next box overruns the edge and goes back to column
      // 0. A box that clashed for another reason keeps the column asked for.
      if (col + cols > kColumns) col = 0;
    }
    FRow.push_back({&i, col, cols});
    FRowHeight = h;
    FNextCol = col + cols;
  }

  // ---- one box ---------------------------------------------------------------------
  TLayoutLine LayoutLineOf(const TManifestItem& i, const QRectF& field) const {
    TLayoutLine s;
    // The layout line is keyed by the manifest's Symbol, while NrTx below holds the printed
    // number, which prefers UserSymbol. The two can differ for one box.
    s.Symbol = i.Symbol;
    s.Field = field;
    s.UnderLine = IsSignature(i);
    s.LowOpacity = i.Result;
    s.MaxLines = MaxLinesOf(i);
    s.MaxLength = MaxLengthOf(i);
    s.Zaznaczenie = !i.UserSymbol.startsWith(QLatin1String("skr."));
    s.Symbol1 = HistorySymbolOf(i);
    s.NrTx = NumberLabelOf(i);
    return s;
  }

  // The frame is the printed box with its caption; the field worked out inside it is the area that
  // the layout line gives and that is drawn white or underlined.
  void PlaceBox(const TManifestItem& i, const QRectF& frame) {
    TPiece p;
    p.Frame = frame;
    p.Label = NumberLabelOf(i);
    p.Caption = CaptionOf(i);
    if (IsCheck(i)) {
      p.Look = TPiece::Look::Check;
      const double q = S(26);
      // The square is centred in the height of the row: at scale 1 it leaves (44 - 26) / 2 = 9
      // units above and below.
      const QRectF square(frame.x() + 4, frame.y() + (frame.height() - q) / 2, q, q);
      TLayoutLine s = LayoutLineOf(i, square);
      Add(p, &s);
      return;
    }
    // The part above the field is kept for label and caption. A one-line box gives it 42% of its
    // height, about 27 of 64 units. A four-line memo of 144 keeps 144 - 34 - 4 = 106 for the
    // field, enough for its 4 * 26 = 104.
    const double top = MaxLinesOf(i) > 1 ? frame.y() + S(34) : frame.y() + frame.height() * 0.42;
    QRectF field(frame.x() + 4, top, frame.width() - 8, frame.bottom() - 4 - top);
    // Tested first, so a signature box is underlined even where its path would also give it
    // several lines or cells.
    if (IsSignature(i)) {
      p.Look = TPiece::Look::Underline;
      field = QRectF(frame.x() + 4, frame.bottom() - S(30), frame.width() - 8, S(28));
    } else if (MaxLinesOf(i) > 1) {
      p.Look = TPiece::Look::Memo;
    } else if (const int len = MaxLengthOf(i); len > 0) {
      p.Look = TPiece::Look::Cells;
      p.Cells = len;
      // Cells are at most 30 units wide at scale 1 and are set against the right edge. Eleven
      // cells in a two-column box could be 678 / 11 = 61 wide, are held to 30, and so fill the
      // last 330 units.
      const double cell = std::min(S(30), (frame.width() - 8) / len);
      field = QRectF(frame.right() - 4 - cell * len, top, cell * len, frame.bottom() - 4 - top);
    } else {
      p.Look = TPiece::Look::Box;
    }
    TLayoutLine s = LayoutLineOf(i, field);
    Add(p, &s);
  }

  // A choice: its label and caption on top, a square per option below.
  void PlaceChoice(const TManifestItem& i) {
    FlushRow();
    const std::vector<const TManifestItem*> options = OptionsOf(i);
    const int n = static_cast<int>(options.size());
    // Twelve options are taken for months: they stand on a single line and print their number
    // without a caption, since a cell is just 1372 / 12 = 114 units wide.
    const bool months = n == 12;
    const int perLine = months ? 12 : 4;
    // Rounds up, so five options at four a line take (5 + 3) / 4 = 2 lines.
    const int lines = std::max(1, (n + perLine - 1) / perLine);
    const double lineH = S(38);
    const double h = S(34) + lines * lineH;
    // Asks for the whole block, so a choice is not parted from its options by a page break.
    Need(h);
    TPiece p;
    p.Look = TPiece::Look::Choice;
    p.Frame = QRectF(kLeft, FY, kRight - kLeft, h);
    p.Label = ChoiceLabelOf(i, options);
    p.Caption = CaptionOf(i);
    // Added without a layout line: the choice is just printed, and each option below brings a line
    // of its own.
    Add(p);
    const double cellW = (kRight - kLeft - 8) / perLine;
    for (int k = 0; k < n; ++k) {
      const TManifestItem& o = *options[static_cast<size_t>(k)];
      const double x = kLeft + 4 + (k % perLine) * cellW;
      const double y = FY + S(34) + (k / perLine) * lineH;
      const double q = S(24);
      const QRectF square(x, y + (lineH - q) / 2, q, q);
      TPiece opt;
      opt.Look = TPiece::Look::Check;
      opt.Frame = QRectF(x, y, cellW - 6, lineH);
      opt.Label = NumberLabelOf(o);
      opt.Caption = months ? QString() : OptionCaption(i, k, o);
      TLayoutLine s = LayoutLineOf(o, square);
      Add(opt, &s);
    }
    FY += h + S(6);
  }

  // The options come in manifest order, because the constructor filled FChildren in that order.
  // OptionCaption depends on it when it pairs them with Choices by position. Sub-boxes without an
  // underscore in their symbol are left out.
  std::vector<const TManifestItem*> OptionsOf(const TManifestItem& i) const {
    std::vector<const TManifestItem*> out;
    auto it = FChildren.find(i.Symbol);
    if (it == FChildren.end()) return out;
    for (const TManifestItem* c : it->second)
      if (c->Symbol.contains(QLatin1Char('_'))) out.push_back(c);
    return out;
  }

  static QString OptionCaption(const TManifestItem& choice, int k, const TManifestItem& option) {
    // An entry such as "1=tak" prints what follows the first equals sign, "tak"; one without the
    // sign is printed whole. With too few entries, or nothing after the sign, the option's own
    // caption is used.
    if (k < choice.Choices.size()) {
      const QString c = choice.Choices[k];
      const qsizetype eq = c.indexOf(QLatin1Char('='));
      const QString caption = eq >= 0 ? c.mid(eq + 1) : c;
      if (!caption.isEmpty()) return Words(caption);
    }
    return Words(option.Caption);
  }

  // A caption the bound items give as a member name ("OpodatkowIndywidualne")
  // printed in words: the rendition's own wording of the known ones, the
  // others split where their words begin.
  static QString Words(const QString& caption) {
    // Takes only a single word of plain letters, digits and underscores in which a small letter is
    // followed directly by a capital. A caption with a space or a Polish letter, or a simple word
    // such as "Imie", is returned unchanged.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9_]*[a-z][A-Z][A-Za-z0-9_]*$"));
    if (!identifier.match(caption).hasMatch()) return caption;
    static const std::map<QString, QString> known = {
        {QStringLiteral("OpodatkowIndywidualne"), QStringLiteral("indywidualnie")},
        {QStringLiteral("OpodatkowWspolnieZMalzonkiemZyjacym"), QStringLiteral("wspólnie z małżonkiem")},
        {QStringLiteral("OpodatkowWspolnieZMalzonkiemZmarlym"), QStringLiteral("wspólnie z małżonkiem zmarłym")},
        {QStringLiteral("OpodatkowJakoOsSamotnieWychowDzieci"),
         QStringLiteral("w sposób przewidziany dla osób samotnie wychowujących dzieci")},
    };
    if (auto it = known.find(caption); it != known.end()) return it->second;
    QString out;
    for (qsizetype k = 0; k < caption.size(); ++k) {
      const QChar c = caption[k];
      if (c == QLatin1Char('_')) {
        out += QLatin1Char(' ');
        continue;
      }
      // A space goes in only where a capital follows a small letter, so a run of capitals stays
      // together: "SumaNIP" becomes "Suma nip".
      if (k > 0 && c.isUpper() && caption[k - 1].isLower()) out += QLatin1Char(' ');
      out += out.isEmpty() ? c : c.toLower();
    }
    return out;
  }

  // The caption a box shows: a column of a row the heading above names
  // shows only what its column holds.
  QString CaptionOf(const TManifestItem& i) const {
    // Looked up by address, so it works for the manifest's own items and not for copies. An item
    // without an entry, or whose entry is empty, shows its full caption.
    const QString shown = FColumnCaptions.value(&i);
    return shown.isEmpty() ? Words(i.Caption) : shown;
  }

  // Boxes in a row of one source of income repeat the row's long caption
  // and end with their column ("... Koszty uzyskania przychodów", "... Dochód").
  static QString SharedHeading(const QString& a, const QString& b) {
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    // Equal captions give no heading, as nothing would be left to tell the columns apart.
    if (n == a.size() && n == b.size()) return QString();
    while (n > 0 && !a[n - 1].isSpace()) --n;
    // The shared part was first cut back to the end of a whole word, so captions that go on with
    // "Koszty" and "Kwota" do not leave a stray "K" in the heading. Fewer than 30 characters, the
    // last space included, are not worth a heading.
    return n >= 30 ? a.left(n) : QString();
  }
  void Heading(const QString& text) {
    FlushRow();
    // Keeps the heading on the page of the row below it, by the same 70 units that Bar reserves.
    Need(S(26) + S(70));
    TPiece p;
    p.Look = TPiece::Look::Text;
    p.Frame = QRectF(kLeft, FY, kRight - kLeft, S(24));
    p.Caption = text.trimmed();
    Add(p);
    FY += S(26);
  }
  // What is left of a caption once the heading above its row is taken off. LayItems has to fill
  // this before it places the boxes, because CaptionOf reads it while they are placed.
  QHash<const TManifestItem*, QString> FColumnCaptions;

  // ---- all boxes -------------------------------------------------------------------
  // The spouse's box that stands beside a taxpayer's box: the one whose
  // member path names the spouse where the taxpayer's names the taxpayer
  // ("...Podatnik.Imie.Tekst" and "...Malzonek.Imie.Tekst").
  static QString SpousePathOf(const TManifestItem& i) {
    QString a = i.Analytic;
    const QString p = QStringLiteral(".Podatnik.");
    const qsizetype at = a.indexOf(p);
    // An empty path finds no twin, because LayItems leaves boxes without an analytic out of its
    // table.
    if (at < 0) return QString();
    return a.replace(at, p.size(), QStringLiteral(".Malzonek."));
  }

  // Works in three passes: pair the twins, find the shared headings, then place the boxes. The
  // first two only decide, since a box needs its twin and its shortened caption at the moment it
  // is placed.
  void LayItems() {
    // Top-level boxes in manifest order; options of a choice go with it, the
    // other sub-boxes belong to sub-field panels.
    std::vector<const TManifestItem*> top;
    for (const TManifestItem& i : FManifest.Items)
      if (i.Parent.isEmpty()) top.push_back(&i);
    QHash<QString, const TManifestItem*> byPath;
    // Where two top-level boxes have the same analytic, the later one replaces the earlier in this
    // table.
    for (const TManifestItem* i : top)
      if (!i->Analytic.isEmpty()) byPath.insert(i->Analytic, i);
    // Each taxpayer's box takes its spouse's twin onto its row, wherever the
    // twin stands in the binding order.
    QHash<const TManifestItem*, const TManifestItem*> twinOf;
    QSet<const TManifestItem*> spouseTwins;
    for (const TManifestItem* i : top) {
      if (i->Person != QLatin1String("P") || IsChoice(*i)) continue;
      const TManifestItem* m = byPath.value(SpousePathOf(*i));
      // The last test keeps a spouse's box from being given to two taxpayer's boxes, which would
      // place it twice.
      if (!m || m->Person != QLatin1String("M") || IsChoice(*m) || spouseTwins.contains(m)) continue;
      // Each twin has to fit its half of the row, two columns. With that limit both have one line,
      // so only a check square beside an ordinary box could still differ in height and break the
      // row apart.
      if (ColsOf(*i) > 2 || ColsOf(*m) > 2 || IsCheck(*i) != IsCheck(*m)) continue;
      twinOf.insert(i, m);
      spouseTwins.insert(m);
    }
    // The boxes in the order they are placed, and the runs of them whose
    // captions share a long beginning: the heading printed once above the
    // run, each box showing the rest of its caption.
    std::vector<const TManifestItem*> placed;
    // Twins are left out here because they are placed together with their taxpayer's box.
    for (const TManifestItem* i : top)
      if (!spouseTwins.contains(i)) placed.push_back(i);
    QHash<const TManifestItem*, QString> headingBefore;
    // There is no step in the loop head: one branch moves on by a box, the other past the whole
    // run. Writing k + 1 < size() rather than subtracting 1 also holds for an empty list, where an
    // unsigned size would wrap round.
    for (size_t k = 0; k + 1 < placed.size();) {
      const TManifestItem* a = placed[k];
      // Boxes of different sections share no heading, as the section's bar would come between
      // them.
      const QString heading =
          IsChoice(*a) || IsCheck(*a) || a->Section != placed[k + 1]->Section ? QString() : SharedHeading(a->Caption, placed[k + 1]->Caption);
      if (heading.isEmpty()) {
        ++k;
        continue;
      }
      // The run goes on while each box shares just this heading with the
      // one before it.
      size_t last = k + 1;
      // Each box is compared with its neighbour, and the shared part must equal the heading
      // exactly. A pair that shares more words, or fewer, ends the run.
      while (last + 1 < placed.size() && placed[last + 1]->Section == a->Section && !IsChoice(*placed[last + 1]) &&
             !IsCheck(*placed[last + 1]) && SharedHeading(placed[last]->Caption, placed[last + 1]->Caption) == heading)
        ++last;
      headingBefore.insert(a, heading);
      // The twins are not in placed, so their captions are shortened here along with the
      // taxpayer's. A twin whose caption starts otherwise keeps it whole, and a missing twin is a
      // null pointer that the test skips.
      for (size_t r = k; r <= last; ++r)
        for (const TManifestItem* box : {placed[r], twinOf.value(placed[r])})
          if (box && box->Caption.startsWith(heading)) FColumnCaptions.insert(box, box->Caption.mid(heading.size()).trimmed());
      k = last + 1;
    }
    QString section;
    for (const TManifestItem* i : placed) {
      if (i->Section != section) {
        // Needed even though Bar flushes too: a change to an empty section prints no bar, and its
        // boxes must still not join the row above.
        FlushRow();
        section = i->Section;
        if (!section.isEmpty()) Bar(section);
      }
      if (const QString heading = headingBefore.value(i); !heading.isEmpty()) Heading(heading);
      if (IsChoice(*i)) {
        PlaceChoice(*i);
        continue;
      }
      if (const TManifestItem* twin = twinOf.value(i)) {
        // The taxpayer's box in the left half, the spouse's twin in the right.
        const int cols = std::max(ColsOf(*i), ColsOf(*twin));
        int col = FNextCol;
        // Decided here for the pair as a whole, because Put looks at one box at a time and could
        // otherwise send the second twin to a new row alone.
        if (col >= 2 || col + cols > 2 || (!FRow.empty() && HeightOf(*i) != FRowHeight)) {
          FlushRow();
          col = 0;
        }
        Put(*i, col);
        Put(*twin, col + 2);
        // Put has left FNextCol behind the twin, in the right half, so it is set back to the left.
        // One-column pairs thus fill columns 0 and 2, then 1 and 3; the third pair finds col at 2
        // and starts a new row.
        FNextCol = col + cols;
        continue;
      }
      Put(*i);
    }
    // Without this the boxes still waiting in the last row would never be placed.
    FlushRow();
  }

  // Needs both the list of choices and sub-boxes to carry the squares. An item with choices but no
  // such sub-boxes is placed as an ordinary box.
  bool IsChoice(const TManifestItem& i) const { return !i.Choices.isEmpty() && !OptionsOf(i).empty(); }

  const TManifest& FManifest;
  double FScale;
  TFormPages FForm;
  bool FIsUPO = false;
  int FDropped = 0;
  int FPage = 0;
  // The top of the next free strip on page FPage. Whatever places a block moves it down by the
  // block's height and gap.
  double FY = 0;
  std::map<QString, std::vector<const TManifestItem*>> FChildren;
};

}  // namespace

// Tries 1, 0.9, 0.81 and so on; the tenth and last try is 0.9 to the ninth power, about 0.39. The
// first scale that fits is the largest of them and wins. Each try needs a new TLayouter, because a
// run uses up its cursor and its pages. Throws when even the last one takes too many pages.
TFormPages LayOut(const TManifest& manifest) {
  for (double scale = 1.0; scale > 0.35; scale *= 0.9) {
    TFormPages pages = TLayouter(manifest, scale).Run();
    if (pages.PageCount <= kMaxPages) return pages;
  }
  throw std::runtime_error("formularz " + manifest.Symbol.toStdString() + " nie mieści się na 6 stronach");
}

QByteArray LayoutText(const TFormPages& pages) {
  // The first line gives the page size, its height one less than the one DrawPdf uses for the
  // painter's window. The other lines follow in the order the pieces were placed, and the whole
  // text is encoded in code page 1250.
  QString text = QStringLiteral("%1,%2\r\n").arg(kPageWidth).arg(kPageHeight - 1);
  for (const TPiece& p : pages.Pieces)
    if (!p.Line.isEmpty()) text += p.Line + QStringLiteral("\r\n");
  return UnicodeToCp1250(text);
}

// ---- drawing ----------------------------------------------------------------------------

namespace {

QFont FontOf(const QString& family, double pixels, bool bold = false) {
  QFont f(family);
  // A pixel size is measured in the painter's logical units, so the text scales with the page
  // window; a point size would follow the resolution instead. Qt accepts only sizes above zero,
  // hence the lower bound of 1.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(false);
  return f;
}

// The page is drawn as a few paths, one per look of frame (every paper
// frame of the page in one path, every white field in another, ...), and
// then every text: a viewer renders a path per look several times faster
// than a path per box.
enum class TLayer { Shapes, Texts };

struct TShapes {
  // The winding rule keeps overlapping rectangles of one path filled. With the default odd-even
  // rule the part they share would come out as a hole.
  QPainterPath Titles, Bars, Shades, Frames, Fields, CellLines, Underlines;
  TShapes() {
    for (QPainterPath* p : {&Titles, &Bars, &Shades, &Frames, &Fields, &CellLines, &Underlines})
      p->setFillRule(Qt::WindingFill);
  }
};

// Called twice for each piece. The shapes pass just gathers outlines into the shared paths and
// leaves the painter alone; the texts pass writes on top of what DrawShapes has painted from them.
void DrawPiece(QPainter& g, TShapes& shapes, const TPiece& p, const QString& family, double s, TLayer layer) {
  const QColor ink(0x20, 0x30, 0x20);
  const bool drawShapes = layer == TLayer::Shapes;
  switch (p.Look) {
    case TPiece::Look::Title: {
      if (drawShapes) {
        shapes.Titles.addRect(p.Frame);
        break;
      }
      g.setPen(ink);
      g.setFont(FontOf(family, 40, true));
      g.drawText(p.Frame.adjusted(16, 0, -16, 0), Qt::AlignLeft | Qt::AlignVCenter, p.Caption);
      g.setFont(FontOf(family, 20));
      g.drawText(p.Frame.adjusted(16, 4, -16, -4), Qt::AlignRight | Qt::AlignBottom, p.Label);
      break;
    }
    case TPiece::Look::Bar: {
      if (drawShapes) {
        shapes.Bars.addRect(p.Frame);
        break;
      }
      g.setPen(ink);
      // Text shrinks with the layout only down to a floor, to stay readable. At a scale of 0.5 the
      // factor is still 0.8, so the size is 18 * 0.8 = 14.4, rounded to 14.
      g.setFont(FontOf(family, 18 * std::max(s, 0.8), true));
      g.drawText(p.Frame.adjusted(10, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 QFontMetricsF(g.font()).elidedText(p.Caption, Qt::ElideRight, p.Frame.width() - 20));
      break;
    }
    case TPiece::Look::Shade: {
      if (drawShapes) {
        shapes.Shades.addRect(p.Frame);
        break;
      }
      g.setPen(ink);
      g.setFont(FontOf(family, 17));
      g.drawText(p.Frame.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, p.Caption);
      break;
    }
    case TPiece::Look::Text: {
      if (drawShapes || p.Frame.isNull()) break;
      g.setPen(ink);
      g.setFont(FontOf(family, 16));
      g.drawText(p.Frame, Qt::AlignLeft | Qt::AlignVCenter, p.Caption);
      break;
    }
    case TPiece::Look::Choice: {
      if (drawShapes) {
        shapes.Frames.addRect(p.Frame);
        break;
      }
      g.setPen(ink);
      g.setFont(FontOf(family, 17 * std::max(s, 0.7), true));
      const QRectF head = p.Frame.adjusted(6, 2, -6, 0);
      g.drawText(head, Qt::AlignLeft | Qt::AlignTop, p.Label);
      // Measured while the bold label font is still set; after the next setFont the width would be
      // wrong and the caption could run into the label.
      const double lw = QFontMetricsF(g.font()).horizontalAdvance(p.Label) + 10;
      g.setFont(FontOf(family, 14 * std::max(s, 0.7)));
      g.drawText(head.adjusted(lw, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                 QFontMetricsF(g.font()).elidedText(p.Caption, Qt::ElideRight, head.width() - lw));
      break;
    }
    case TPiece::Look::Check: {
      if (drawShapes) {
        shapes.Fields.addRect(p.Field);
        break;
      }
      g.setPen(ink);
      // The text begins 6 units to the right of the square and ends at the right edge of the
      // option's frame.
      const QRectF text(p.Field.right() + 6, p.Frame.y(), p.Frame.right() - p.Field.right() - 6, p.Frame.height());
      g.setFont(FontOf(family, 15 * std::max(s, 0.7), true));
      g.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, p.Label);
      const double lw = QFontMetricsF(g.font()).horizontalAdvance(p.Label) + 6;
      g.setFont(FontOf(family, 13 * std::max(s, 0.7)));
      // A long label can use up the whole width, so the room left for the caption is held at zero
      // or more.
      g.drawText(text.adjusted(lw, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 QFontMetricsF(g.font()).elidedText(p.Caption, Qt::ElideRight, std::max(0.0, text.width() - lw)));
      break;
    }
    case TPiece::Look::Box:
    case TPiece::Look::Memo:
    case TPiece::Look::Cells:
    case TPiece::Look::Underline: {
      if (!drawShapes) {
        g.setPen(ink);
        const QRectF head = p.Frame.adjusted(5, 2, -5, 0);
        g.setFont(FontOf(family, 15 * std::max(s, 0.7), true));
        g.drawText(head, Qt::AlignLeft | Qt::AlignTop, p.Label);
        const double lw = QFontMetricsF(g.font()).horizontalAdvance(p.Label) + 6;
        // Elided in the middle: boxes of one row that differ only at the end
        // of their captions (the column they hold) still read apart.
        g.setFont(FontOf(family, 13 * std::max(s, 0.7)));
        g.drawText(head.adjusted(lw, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                   QFontMetricsF(g.font()).elidedText(p.Caption, Qt::ElideMiddle, std::max(0.0, head.width() - lw)));
        break;
      }
      shapes.Frames.addRect(p.Frame);
      // A signature gets no white field, just a line along the bottom edge of its area.
      if (p.Look == TPiece::Look::Underline) {
        shapes.Underlines.moveTo(p.Field.left(), p.Field.bottom());
        shapes.Underlines.lineTo(p.Field.right(), p.Field.bottom());
        break;
      }
      shapes.Fields.addRect(p.Field);
      if (p.Look == TPiece::Look::Cells) {
        const double cell = p.Field.width() / p.Cells;
        // Draws the inner dividers only, 10 of them for 11 cells, as the field's rectangle already
        // gives the outer edges. They cover the lower 45% of the height.
        for (int c = 1; c < p.Cells; ++c) {
          const double x = p.Field.left() + c * cell;
          shapes.CellLines.moveTo(x, p.Field.top() + p.Field.height() * 0.55);
          shapes.CellLines.lineTo(x, p.Field.bottom());
        }
      }
      break;
    }
  }
}

// Frames under the fields they hold, lines over both.
void DrawShapes(QPainter& g, const TShapes& shapes) {
  const QPen thin(QColor(0x20, 0x20, 0x20), 1.5);
  const QColor ink(0x20, 0x30, 0x20);
  auto draw = [&g](const QPainterPath& path, const QPen& pen, const QBrush& brush) {
    if (path.isEmpty()) return;
    g.setPen(pen);
    g.setBrush(brush);
    g.drawPath(path);
  };
  draw(shapes.Titles, Qt::NoPen, QColor(0xD9, 0xE8, 0xC8));
  draw(shapes.Bars, Qt::NoPen, QColor(0xB8, 0xD0, 0xA0));
  draw(shapes.Shades, thin, QColor(0xE6, 0xE6, 0xE6));
  draw(shapes.Frames, thin, QColor(0xF4, 0xF8, 0xEC));
  draw(shapes.Fields, thin, Qt::white);
  draw(shapes.CellLines, thin, Qt::NoBrush);
  draw(shapes.Underlines, QPen(ink, 1.5, Qt::DotLine), Qt::NoBrush);
}

}  // namespace

QByteArray DrawPdf(const TFormPages& pages, const QString& fontFamily) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer lives in a block of its own so that painter and writer are both finished, and the
    // document fully written to the buffer, before the bytes are read below.
    QPdfWriter writer(&buffer);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(pages.Name + QStringLiteral(" (") + pages.Symbol + QLatin1Char(')'));
    writer.setCreator(QStringLiteral("Koltar2017"));
    QPainter g(&writer);
    g.setRenderHint(QPainter::Antialiasing);
    for (int page = 0; page < pages.PageCount; ++page) {
      if (page > 0) writer.newPage();
      g.setViewport(0, 0, writer.width(), writer.height());
      // Maps page units onto the device, so pieces are drawn with the very coordinates that go
      // into the layout text, whatever resolution is set above.
      g.setWindow(0, 0, kPageWidth, kPageHeight);
      TShapes shapes;
      // All shapes of the page are painted before its first text, so a frame cannot cover the
      // words of a neighbouring piece.
      for (TLayer layer : {TLayer::Shapes, TLayer::Texts}) {
        for (const TPiece& p : pages.Pieces)
          if (p.Page == page) DrawPiece(g, shapes, p, fontFamily, pages.Scale, layer);
        if (layer == TLayer::Shapes) DrawShapes(g, shapes);
      }
      g.setPen(QColor(0x40, 0x40, 0x40));
      g.setFont(FontOf(fontFamily, 16));
      g.drawText(QRectF(kLeft, kPageHeight - 70, kRight - kLeft, 30), Qt::AlignCenter,
                 QString::fromUtf8(kFooter) + QStringLiteral("   ·   %1 / %2").arg(page + 1).arg(pages.PageCount));
    }
    g.end();
  }
  return FixVaryingPdfValues(bytes, pages.Symbol);
}

// Two runs for one form thus agree in these values, while another symbol gives other identifiers.
// The hexadecimal digest has 32 digits, just what an entry of the /ID pair holds.
QByteArray FixVaryingPdfValues(QByteArray pdf, const QString& symbol) {
  const QByteArray digest = QCryptographicHash::hash(symbol.toUtf8(), QCryptographicHash::Md5).toHex();
  // Only the uncompressed parts hold these (the document information, the
  // metadata stream and the trailer); every replacement keeps the length,
  // so the cross-reference offsets stay right.
  auto replaceAll = [&pdf](const QRegularExpression& re, const std::function<QByteArray(const QByteArray&)>& with) {
    // Latin-1 turns each byte into one character, so a position in the text is also a position in
    // the bytes, even within binary streams.
    const QString text = QString::fromLatin1(pdf);
    QRegularExpressionMatchIterator it = re.globalMatch(text);
    while (it.hasNext()) {
      const QRegularExpressionMatch m = it.next();
      const QByteArray old = m.captured(0).toLatin1();
      const QByteArray now = with(old);
      // Matches come from a copy made before the first replacement. Their positions stay valid
      // only because each new value is as long as the old one; a value of another length is not
      // written.
      if (now.size() == old.size()) pdf.replace(m.capturedStart(0), now.size(), now);
    }
  };
  // "D:20180101000000" and ISO dates of the metadata: 2018-01-01 00:00:00.
  replaceAll(QRegularExpression(QStringLiteral("D:\\d{14}")), [](const QByteArray&) { return QByteArray("D:20180101000000"); });
  replaceAll(QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d")),
             [](const QByteArray&) { return QByteArray("2018-01-01T00:00:00"); });
  // Time-zone parts after them: UTC.
  replaceAll(QRegularExpression(QStringLiteral("(?<=D:20180101000000)[+-]\\d\\d'\\d\\d'")),
             [](const QByteArray&) { return QByteArray("+00'00'"); });
  // This pattern and the one before it look behind for the fixed date, so they have to run after
  // the two replacements that put it there.
  replaceAll(QRegularExpression(QStringLiteral("(?<=2018-01-01T00:00:00)[+-]\\d\\d:\\d\\d")),
             [](const QByteArray&) { return QByteArray("+00:00"); });
  // Identifiers: uuid:... in the metadata and the trailer's /ID pair.
  const QByteArray uuid = digest.left(8) + '-' + digest.mid(8, 4) + '-' + digest.mid(12, 4) + '-' + digest.mid(16, 4) +
                          '-' + digest.mid(20, 12);
  // The digest's 32 digits are cut into groups of 8, 4, 4, 4 and 12, which with four hyphens make
  // the 36 characters of the pattern.
  replaceAll(QRegularExpression(QStringLiteral("uuid:[0-9a-fA-F-]{36}")), [&uuid](const QByteArray&) { return "uuid:" + uuid; });
  // Matches the first entry of the trailer's pair, right after its opening bracket; the next
  // pattern takes the second, between "> <" and the closing bracket. Both get the same digest.
  replaceAll(QRegularExpression(QStringLiteral("(?<=/ID \\[<)[0-9a-fA-F]{32}(?=>)")), [&digest](const QByteArray&) { return digest; });
  replaceAll(QRegularExpression(QStringLiteral("(?<=> <)[0-9a-fA-F]{32}(?=>\\])")), [&digest](const QByteArray&) { return digest; });
  return pdf;
}

}  // namespace formpages
