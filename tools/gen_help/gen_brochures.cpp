// gen_brochures <folder>: the program's own short brochures of the forms
// that carry one: for each symbol the main page (one anchor per section),
// the index page (a frameset of two rows, the main page in the frame MAIN),
// the contents page, and the field map, all in Windows-1250. The texts are
// the program's own short explanations, not an official brochure.

#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

struct TSection {
  const char* Anchor;
  const char* Title;
  const char* Boxes;  // the map line's box list
};

struct TBrochure {
  const char* Symbol;
  const char* Form;
};

// Every brochure has the same parts, named after the usual parts of a form:
// the boxes of each part are counted from the form's first box on.
const TSection kSections[] = {
    {"zakdom", "Informacje ogólne", nullptr},
    {"ide", "Dane identyfikacyjne", "1,2,3,4,5"},
    {"mal", "Sposób rozliczenia i dane małżonka", "6,6_1,6_2,7,8,9,10"},
    {"doch", "Dochody i przychody", "11,12,13,14,15,16,17,18,19,20"},
    {"odl", "Odliczenia od dochodu", "21,22,23,24,25,26"},
    {"pod", "Obliczenie podatku", "27,28,29,30,31,32,33,34"},
    {"opp", "Organizacja pożytku publicznego", "35,36,37"},
    {"inf", "Informacje dodatkowe", "38,39,40,101"},
};

const TBrochure kBrochures[] = {
    {"P28_20", "PIT-28"}, {"P36L_14", "PIT-36L"}, {"P36_25", "PIT-36"},   {"P37_24", "PIT-37"},
    {"P38_12", "PIT-38"}, {"P39_8", "PIT-39"},    {"PD_26A", "PIT/D"},    {"PO_22A", "PIT/O"},
    {"PZG_5C", "PIT/ZG"}, {"SSE_5A", "PIT/SE"},   {"USP1_3S1", "PIT-2"}, {"USP5_3S1", "PIT-12"},
};

const char kFooter[] = "<p class=\"stopka\"><i>Opracowanie programu</i> Koltar 2017: krótkie objaśnienia "
                       "programu, nie urzędowa broszura.</p>";

QString Lines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

bool Write(const QString& path, const QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  return file.write(UnicodeToCp1250(text)) >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_brochures <folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
  QDir().mkpath(folder);
  for (const TBrochure& b : kBrochures) {
    const QString symbol = QString::fromLatin1(b.Symbol), form = QString::fromUtf8(b.Form);
    QStringList main{QStringLiteral("<html><head><meta charset=\"windows-1250\"><title>Objaśnienia %1</title></head><body>").arg(form),
                     QStringLiteral("<h2>Objaśnienia do formularza %1 (Koltar 2017)</h2>").arg(form)};
    QStringList contents{QStringLiteral("<html><head><meta charset=\"windows-1250\"></head><body>"),
                         QStringLiteral("<b>%1</b>: spis części").arg(form)};
    QStringList map{QStringLiteral("nPl=%1").arg(symbol), QStringLiteral("index=%1i.HTM").arg(symbol),
                    QStringLiteral("zakdom=zakdom")};
    for (const TSection& s : kSections) {
      const QString title = QString::fromUtf8(s.Title);
      main << QStringLiteral("<a name=\"%1\"></a><h3>%2</h3>").arg(QLatin1String(s.Anchor), title)
           << QStringLiteral("<p>Część „%1” formularza %2. Program Koltar 2017 wypełnia pola tej części z "
                             "odpowiedzi na pytania; tu krótko o tym, co się w niej wpisuje.</p>")
                  .arg(title, form);
      if (s.Boxes)
        main << QStringLiteral("<p>Pola: %1.</p>").arg(QString::fromLatin1(s.Boxes).replace(QLatin1Char(','), QStringLiteral(", ")));
      contents << QStringLiteral("<br><a href=\"%1.HTM#%2\" target=\"MAIN\">%3</a>")
                      .arg(symbol, QLatin1String(s.Anchor), title);
      if (s.Boxes) map << QStringLiteral("%1=%2").arg(QLatin1String(s.Boxes), QLatin1String(s.Anchor));
    }
    main << QString::fromUtf8(kFooter) << QStringLiteral("</body></html>");
    contents << QString::fromUtf8(kFooter) << QStringLiteral("</body></html>");
    const QStringList index{
        QStringLiteral("<html><head><meta charset=\"windows-1250\"><title>Objaśnienia %1</title></head>").arg(form),
        QStringLiteral("<frameset rows=\"30%,70%\">"),
        QStringLiteral("<frame name=\"SPIS\" src=\"%1s.HTM\">").arg(symbol),
        QStringLiteral("<frame name=\"MAIN\" src=\"%1.HTM\">").arg(symbol),
        QStringLiteral("</frameset></html>")};
    if (!Write(folder + symbol + QStringLiteral("_HTM"), Lines(main)) ||
        !Write(folder + symbol + QStringLiteral("i_HTM"), Lines(index)) ||
        !Write(folder + symbol + QStringLiteral("s_HTM"), Lines(contents)) ||
        !Write(folder + symbol + QStringLiteral("_HMF"), Lines(map))) {
      std::fprintf(stderr, "gen_brochures: cannot write into %s\n", argv[1]);
      return 1;
    }
  }
  return 0;
}
