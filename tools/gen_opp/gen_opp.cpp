// gen_opp <output folder>: the program's own suggested public-benefit
// organisations (invented; their court-register numbers are those of the
// shipped sample register WYKAZ_OPP):
//   LISTA_OPP          one zlib stream of Windows-1250 comma text, CR LF
//                      lines, twenty items a line;
//   OPP_OPIS<n>        each organisation's description (Windows-1250);
//   OPP_BANER<n>_PNG   the banners the list names (PNG, drawn without fonts).
// The list holds the cases a reader must bear: a share count of 0, one that
// is not a number, an e-mail address written with "," and an empty banner.

#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <zlib.h>

#include <cstdio>

namespace {

// Turns a fixed table of organisations into the files of one output folder. For each row, main
// writes the description and, where the row asks for one, a drawn banner, and appends one line of
// quoted items to a text held in memory. After the last row that text is converted to
// Windows-1250, compressed and written as LISTA_OPP. The list comes last, so a failure on an
// earlier file ends the run with code 1 before a new list is written.
struct TOrganisation {
  const char* krs;
  const char* nazwa;
  const char* ulica;
  const char* kod;
  const char* poczta;
  const char* telefon;
  const char* email;
  const char* www;
  bool banner;
  const char* nip;
  const char* udzialy;
  const char* hta;
  const char* opis;
};

const TOrganisation kList[] = {
    {"9999000001", "Przyk\u0142adowa Fundacja Testowa nr 1", "ul. Pr\u00f3bna 1", "00-001", "Przyk\u0142adowo",
     "22 000 00 01", "biuro@fundacja1.example.pl", "www.fundacja1.example.pl", true, "9990000011", "3", "PFT1",
     "Fundacja wymy\u015blona na potrzeby programu: pomaga dzieciom w nauce."},
    {"9999000002", "Przyk\u0142adowe Stowarzyszenie Testowe, Oddzia\u0142 Pr\u00f3bny", "ul. Testowa 2 m. 5",
     "30-002", "Testowice", "12 000 00 02", "kontakt@stowarzyszenie2,example,pl", "www.stowarzyszenie2.example.pl",
     true, "9990000022", "0", "PST2", "Stowarzyszenie \"Pr\u00f3bne\" wymy\u015blone na potrzeby programu."},
    {"9999000003", "Przyk\u0142adowa Fundacja Testowa \"Zdrowie\"", "ul. Zdrowa 3", "60-003", "Pr\u00f3bno",
     "61 000 00 03", "zdrowie@fundacja3.example.pl", "www.fundacja3.example.pl", false, "9990000033", "du\u017co",
     "PFT3", "Fundacja wymy\u015blona na potrzeby programu: wspiera chorych."},
    {"9999000004", "Przyk\u0142adowe Towarzystwo Testowe", "al. Przyk\u0142adowa 4", "80-004", "Gda\u0144sko",
     "58 000 00 04", "towarzystwo@tt4.example.pl", "www.tt4.example.pl", true, "9990000044", "5", "PTT4",
     "Towarzystwo wymy\u015blone na potrzeby programu: chroni przyrod\u0119."},
    {"9999000005", "Przyk\u0142adowa Fundacja Testowa \u017b\u00f3\u0142w", "ul. Wolna 5", "90-005", "\u0141\u00f3dzko",
     "42 000 00 05", "zolw@fundacja5.example.pl", "www.fundacja5.example.pl", true, "9990000055", "2", "PFT5",
     "Fundacja wymy\u015blona na potrzeby programu: opiekuje si\u0119 zwierz\u0119tami."},
};

// One comma-text item: quoted when it holds a blank, a control character,
// a comma or a double quote (doubled inside).
QString Item(const QString& s) {
  // An empty item stays bare, so an absent value shows as two adjacent commas.
  bool quote = false;
  for (const QChar c : s)
    if (c.unicode() <= 32 || c == QLatin1Char(',') || c == QLatin1Char('"')) quote = true;
  if (!quote) return s;
  QString q = s;
  // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
  // too: a "b" becomes "a ""b""".
  q.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + q + QLatin1Char('"');
}

bool WriteFile(const QDir& out, const QString& name, const QByteArray& bytes) {
  QFile f(out.filePath(name));
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "gen_opp: cannot write %s\n", qPrintable(f.fileName()));
    return false;
  }
  return true;
}

QByteArray Deflate(const QByteArray& data) {
  // compressBound gives the worst-case size, so the buffer cannot be too small. compress2 then
  // overwrites size with the length really used, and the resize below cuts the rest off.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  QByteArray out(static_cast<qsizetype>(size), '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                static_cast<uLong>(data.size()), 9) != Z_OK)
    return {};
  out.resize(static_cast<qsizetype>(size));
  return out;
}

// Draws n + 1 circles 50 pixels apart on a background of the same hue. With n = 5 the last centre
// is at x = 280 and its edge at 298, just inside the 300 pixel width; a sixth banner would run
// over the edge.
QImage Banner(int n) {
  QImage img(300, 80, QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor::fromHsv((n * 67) % 360, 60, 250));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromHsv((n * 67) % 360, 180, 190));
  for (int i = 0; i <= n; ++i) p.drawEllipse(QPointF(30 + i * 50, 40), 18, 18);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_opp <output folder>\n");
    return 2;
  }
  // Must precede the QGuiApplication constructor, which loads the platform plugin; offscreen lets
  // the banners be drawn on a machine without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.mkpath(QStringLiteral("."))) return 1;
  QString text;
  int n = 0;
  for (const TOrganisation& o : kList) {
    ++n;
    const QString banner = o.banner ? QStringLiteral("OPP_BANER%1_PNG").arg(n) : QString();
    const QString opis = QStringLiteral("OPP_OPIS%1").arg(n);
    const QImage img = o.banner ? Banner(n) : QImage();
    // The order is the column order of the list, so an unused column keeps its place as an empty
    // string. Width and height come from the drawn image and stay empty, like the name, when there
    // is no banner.
    const QStringList items = {
        QString::number(n), QString::fromUtf8(o.krs), QString::fromUtf8(o.nazwa), QString::fromUtf8(o.ulica),
        QString::fromUtf8(o.kod), QString::fromUtf8(o.poczta), QString::fromUtf8(o.telefon),
        QString::fromUtf8(o.email), QString::fromUtf8(o.www), opis, banner,
        o.banner ? QString::number(img.width()) : QString(), o.banner ? QString::number(img.height()) : QString(),
        QString(), QString(), QString::fromUtf8(o.nip), QString::fromUtf8(o.udzialy), QString(),
        QStringLiteral("https://") + QString::fromUtf8(o.www), QString::fromUtf8(o.hta)};
    QStringList line;
    for (const QString& item : items) line << Item(item);
    text += line.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    if (!WriteFile(out, opis, UnicodeToCp1250(QString::fromUtf8(o.opis) + QStringLiteral("\r\n")))) return 1;
    // The format is given explicitly because the name ends in _PNG, not in a suffix Qt could
    // deduce it from.
    if (o.banner && !img.save(out.filePath(banner), "PNG")) return 1;
  }
  const QByteArray packed = Deflate(UnicodeToCp1250(text));
  // Even empty input compresses to a few bytes of header and checksum, so an empty array can only
  // mean that Deflate failed.
  if (packed.isEmpty() || !WriteFile(out, QStringLiteral("LISTA_OPP"), packed)) return 1;
  return 0;
}
