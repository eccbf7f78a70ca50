// gen_brochures <folder> <manifest folder> <binding tables folder>: the
// program's own short brochures of the forms that carry one: for each
// symbol the main page (one anchor per binding section of the form), the
// index page (a frameset of two rows, the main page in the frame MAIN), the
// contents page, and the field map, all in Windows-1250. The boxes come
// from the form's manifest, their grouping from the sections of its binding
// table, so that every box of the form opens the brochure at its section.
// The texts are the program's own short explanations, not an official
// brochure.

#include "platform/CodePage.h"
#include "tools/bindgen/BindingTables.h"
#include "tools/formdump/Manifest.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct TBrochure {
  const char* Symbol;
  const char* Form;
  const char* Table;    // the binding table's file
  const char* Variant;  // the variant of the table the form binds
};

const TBrochure kBrochures[] = {
    {"P28_20", "PIT-28", "PIT28.txt", "main"},         {"P36L_14", "PIT-36L", "PIT36L.txt", "main"},
    {"P36_25", "PIT-36", "PITSkala.txt", "PIT36"},      {"P37_24", "PIT-37", "PITSkala.txt", "PIT37"},
    {"P38_12", "PIT-38", "PIT38.txt", "main"},         {"P39_8", "PIT-39", "PIT39.txt", "main"},
    {"PD_26A", "PIT/D", "PITD.txt", "main"},           {"PO_22A", "PIT/O", "PITO.txt", "main"},
    {"PZG_5C", "PIT/ZG", "PITZG.txt", "main"},         {"SSE_5A", "SSE-R", "SSER.txt", "main"},
    {"USP1_3S1", "Przelew podat.", "USPW.txt", "main"}, {"USP5_3S1", "Przelew podat.", "USPW.txt", "main"},
};

const char kFooter[] = "<p class=\"stopka\"><i>Opracowanie programu</i> Koltar 2017: krótkie objaśnienia "
                       "programu, nie urzędowa broszura.</p>";

// A section line of the binding table: where it stands and its caption.
struct TTableSection {
  int Line = 0;
  QString Title;
};

// One part of the brochure: consecutive binding sections of one caption.
struct TPart {
  QString Title;
  std::vector<const TManifestItem*> Items;
};

QString Lines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

bool Write(const QString& path, const QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  return file.write(UnicodeToCp1250(text)) >= 0;
}

bool ReadText(const QString& path, QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  bytes = file.readAll();
  return true;
}

// A member name as words: "DaneIdentyfikacyjneIAdres" -> "dane identyfikacyjne
// i adres"; a word in capitals and digits ("PIT36", "DG") stays as it is. A
// numbered member of a repeated block ("...Darowiznie1") names the block.
QString Words(QString name, bool repeated) {
  const qsizetype underscore = name.indexOf(QLatin1Char('_'));
  if (underscore > 0 && underscore + 1 < name.size()) name = name.mid(underscore + 1);
  if (repeated)
    while (name.size() > 1 && name.back().isDigit()) name.chop(1);
  QStringList words;
  QString word;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name[i];
    const bool nextLower = i + 1 < name.size() && name[i + 1].isLower();
    if (!word.isEmpty() && c.isUpper() &&
        (name[i - 1].isLower() || name[i - 1].isDigit() || (name[i - 1].isUpper() && nextLower))) {
      words << word;
      word.clear();
    }
    word += c;
  }
  if (!word.isEmpty()) words << word;
  for (QString& w : words) {
    bool capitals = w.size() > 1;
    for (QChar c : w) capitals = capitals && !c.isLower();
    if (!capitals) w = w.toLower();
  }
  return words.join(QLatin1Char(' '));
}

// The Polish captions of the binding sections, by the words of their
// member names; a name not listed keeps its words.
const std::pair<const char*, const char*> kCaptions[] = {
    {"Dane identyfikacyjne", "Dane identyfikacyjne"},
    {"Dane identyfikacyjne osoby fizycznej", "Dane identyfikacyjne podatnika i małżonka"},
    {"Odliczenia od podatku malzonkow", "Odliczenia od podatku małżonków"},
    {"Odliczenia od dochodu strat malzonkow", "Straty z lat ubiegłych odliczane od dochodu"},
    {"Odliczenia od dochodu malzonkow", "Odliczenia od dochodu małżonków"},
    {"Dane malzonkow", "Dane podatnika i małżonka"},
    {"Dane identyfikacyjne i adres – nr ident", "Identyfikator podatkowy"},
    {"Dane identyfikacyjne i adres – adres zamieszkania", "Adres zamieszkania"},
    {"Dane identyfikacyjne i adres", "Dane identyfikacyjne"},
    {"Zrycz pod doch art44 ust1b", "Zryczałtowany podatek z art. 44 ust. 1b"},
    {"Zrycz pod dochod art44ust1b", "Zryczałtowany podatek z art. 44 ust. 1b"},
    {"Zrycz pod doch art44 ust1b malzonkow", "Zryczałtowany podatek z art. 44 ust. 1b"},
    {"Wsposob przewidziany art29ust4ustawy", "Opodatkowanie w sposób przewidziany w art. 29 ust. 4 ustawy"},
    {"Razem dochody malzonkow", "Razem dochody"},
    {"Pieczec data podpis zobowiazanego", "Data i podpis zobowiązanego"},
    {"Odliczenia od podatku", "Odliczenia od podatku"},
    {"Dochody stosunek pracy", "Dochody ze stosunku pracy"},
    {"Dochody prawa", "Dochody z praw autorskich i innych praw"},
    {"Dochody inne zrodla", "Dochody z innych źródeł"},
    {"Dochody emerytura", "Emerytury i renty"},
    {"Dochody dzial osob", "Działalność wykonywana osobiście"},
    {"Dane identyfikacyjne – nr ident", "Identyfikator podatkowy"},
    {"Zal art44 ust1 pkt1", "Zaliczki z art. 44 ust. 1 pkt 1"},
    {"Przychody PIT8 c", "Przychody wykazane w informacji PIT-8C"},
    {"Podpis malzonkow", "Podpisy"},
    {"PIT39", "Dochody z PIT-39"},
    {"PIT38", "Dochody z PIT-38"},
    {"PIT36 – stosunek pracy", "Dochody z PIT-36: stosunek pracy"},
    {"PIT36 – prawa", "Dochody z PIT-36: prawa autorskie i inne prawa"},
    {"PIT36 – najem", "Dochody z PIT-36: najem"},
    {"PIT36 – inne zrodla", "Dochody z PIT-36: inne źródła"},
    {"PIT36 – dzial osob", "Dochody z PIT-36: działalność wykonywana osobiście"},
    {"PIT36 – DG", "Dochody z PIT-36: działalność gospodarcza"},
    {"PIT36 l", "Dochody z PIT-36L"},
    {"PIT36", "Dochody z PIT-36"},
    {"Odsetki art22e ust1 pkt4 i ust2", "Odsetki z art. 22e"},
    {"Odliczenia od dochodu", "Odliczenia od dochodu"},
    {"Obliczenie zobowiazania podatkowego", "Obliczenie zobowiązania podatkowego"},
    {"Obliczenie podatku", "Obliczenie podatku"},
    {"Inne przychody", "Inne przychody"},
    {"Informacja o obdarowanym i darowiznie", "Obdarowani i darowizny"},
    {"Infor o zalacznikach dane malzonka", "Załączniki małżonka"},
    {"Dodatkowy zwrot z tytulu ulgi na dzieci", "Dodatkowy zwrot z tytułu ulgi na dzieci"},
    {"Dodatkowe informacje", "Informacje dodatkowe"},
    {"Dochody odplat zbyc innych rzeczy", "Odpłatne zbycie innych rzeczy"},
    {"Dochody najem", "Najem i dzierżawa"},
    {"Dochody DSPR", "Działy specjalne produkcji rolnej"},
    {"Dochody DG", "Działalność gospodarcza"},
    {"Dochod maloletnich dzieci malzonkow", "Dochody małoletnich dzieci"},
    {"Dane spolki i adres siedziby", "Dane spółki i adres siedziby"},
    {"Dane identyfikacyjne dziecka", "Dane dzieci"},
    {"OPP", "Organizacja pożytku publicznego"},
    {"Kw do zaplaty", "Kwota do zapłaty"},
    {"Kwota do zaplaty malzonkow", "Kwota do zapłaty"},
    {"Kwoty zwiekszajace podstawe opodatkowania malzonkow", "Kwoty zwiększające podstawę opodatkowania"},
    {"Obliczenie podatku malzonkow", "Obliczenie podatku"},
    {"Odsetki art22e ust1 pkt4 i ust2 malzonkow", "Odsetki z art. 22e"},
    {"Nalezne zal art44 ust1 malzonkow", "Należne zaliczki z art. 44 ust. 1"},
    {"Nalezne zal art44 ust1a1c i7 ustawy malzonkow", "Należne zaliczki z art. 44 ust. 1a–1c i 7"},
};

QString Caption(const QString& words) {
  for (const auto& [name, caption] : kCaptions)
    if (words == QString::fromUtf8(name)) return QString::fromUtf8(caption);
  return words;
}

// The caption of a section line's text (what follows "section ").
QString SectionTitle(const QString& text) {
  if (text.startsWith(QLatin1String("form level"))) return QStringLiteral("Pozycje formularza");
  QString name = text;
  const bool repeated = name.startsWith(QLatin1String("members ")) || name.contains(QLatin1String("(i ="));
  if (name.startsWith(QLatin1String("members "))) name = name.mid(8);
  const qsizetype end = name.indexOf(QRegularExpression(QStringLiteral("[ ,;(]")));
  if (end > 0) name = name.left(end);
  QStringList parts;
  for (const QString& part : name.split(QLatin1Char('.'), Qt::SkipEmptyParts)) parts << Words(part, repeated);
  QString title = parts.join(QStringLiteral(" – "));
  if (!title.isEmpty()) title[0] = title[0].toUpper();
  return Caption(title);
}

// The section lines of one variant of a table, in their order.
std::vector<TTableSection> VariantSections(const QString& table, const QString& variant) {
  std::vector<TTableSection> out;
  const QStringList lines = table.split(QLatin1Char('\n'));
  bool inVariant = false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.startsWith(QLatin1String("variant "))) {
      inVariant = line.section(QLatin1Char(' '), 1, 1) == variant;
    } else if (inVariant && line.startsWith(QLatin1String("section "))) {
      out.push_back({int(i + 1), SectionTitle(line.mid(8).trimmed())});
    }
  }
  return out;
}

// The section a table line belongs to: the last one above it.
int SectionOfLine(const std::vector<TTableSection>& sections, int line) {
  auto it = std::upper_bound(sections.begin(), sections.end(), line,
                             [](int l, const TTableSection& s) { return l < s.Line; });
  return it == sections.begin() ? 0 : int(it - sections.begin()) - 1;
}

// The brochure's parts: every box of the manifest under the section of the
// binding table that binds it (found by its analytic, else its symbol);
// a box the table does not name goes with the box that owns it, else with
// the box before it. Consecutive sections of one caption make one part;
// sections without a box of the form are left out.
std::vector<TPart> Parts(const TManifest& manifest, const bindgen::TForma& forma, const QString& variant,
                         const std::vector<TTableSection>& sections) {
  QHash<QString, int> byAnalytic, bySymbol;
  for (const bindgen::TWariant& w : forma.Warianty) {
    if (QString::fromStdString(w.Nazwa) != variant) continue;
    for (const bindgen::TWywolanie& call : w.Wywolania) {
      const int section = SectionOfLine(sections, call.Linia);
      if (call.Rekord.Jest) {
        byAnalytic.insert(QString::fromStdString(call.Rekord.Rekord.AnalyticID), section);
        const QString symbol = QString::fromStdString(call.Rekord.Rekord.Symbol);
        if (!symbol.isEmpty() && !bySymbol.contains(symbol)) bySymbol.insert(symbol, section);
        if (call.Rekord.Rekord.NrPola && !bySymbol.contains(QString::number(call.Rekord.Rekord.NrPola)))
          bySymbol.insert(QString::number(call.Rekord.Rekord.NrPola), section);
      }
    }
  }
  std::vector<int> group(sections.size());
  std::vector<TPart> groups;
  for (size_t i = 0; i < sections.size(); ++i) {
    if (i == 0 || sections[i].Title != sections[i - 1].Title) groups.push_back({sections[i].Title, {}});
    group[i] = int(groups.size()) - 1;
  }
  if (groups.empty()) groups.push_back({QStringLiteral("Pozycje formularza"), {}});
  // The part of each box the table names; then a choice or an owning box
  // the table does not name goes with its first option or sub-box, an option
  // or sub-box with its owner, and what is left with the box before it.
  const std::vector<TManifestItem>& items = manifest.Items;
  std::vector<int> at(items.size(), -1);
  QHash<QString, size_t> index;
  for (size_t k = 0; k < items.size(); ++k) {
    index.insert(items[k].Symbol, k);
    if (sections.empty()) continue;
    if (auto a = byAnalytic.constFind(items[k].Analytic); a != byAnalytic.constEnd())
      at[k] = group[a.value()];
    else if (auto s = bySymbol.constFind(items[k].Symbol); s != bySymbol.constEnd())
      at[k] = group[s.value()];
  }
  for (size_t k = 0; k < items.size(); ++k) {
    if (items[k].Parent.isEmpty()) continue;
    auto owner = index.constFind(items[k].Parent);
    if (owner != index.constEnd() && at[owner.value()] == -1) at[owner.value()] = -2 - int(k);
  }
  int last = 0;
  for (size_t k = 0; k < items.size(); ++k) {
    if (at[k] <= -2) at[k] = at[size_t(-2 - at[k])];
    if (at[k] < 0 && !items[k].Parent.isEmpty())
      if (auto owner = index.constFind(items[k].Parent); owner != index.constEnd() && owner.value() < k)
        at[k] = at[owner.value()];
    if (at[k] < 0) at[k] = last;
    last = at[k];
    groups[size_t(at[k])].Items.push_back(&items[k]);
  }
  std::vector<TPart> out;
  for (TPart& p : groups)
    if (!p.Items.empty()) out.push_back(std::move(p));
  return out;
}

// Text of the manifest for a page: escaped, and with no angle brackets (the
// pages' escaped brackets are turned into tags when the pages are written).
QString Safe(const QString& text) {
  return text.toHtmlEscaped().replace(QStringLiteral("&lt;"), QStringLiteral("(")).replace(QStringLiteral("&gt;"),
                                                                                         QStringLiteral(")"));
}

// The printed numbers of a part, runs of numbers joined ("1–2, 201–204");
// labels that are not plain numbers follow as they are.
QString Ranges(const QStringList& labels) {
  std::vector<int> numbers;
  QStringList others;
  for (const QString& l : labels) {
    bool ok = false;
    const int n = l.toInt(&ok);
    if (ok && n > 0) numbers.push_back(n);
    else if (!others.contains(l)) others << l;
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  QStringList out;
  for (size_t i = 0; i < numbers.size();) {
    size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    out << (j == i ? QString::number(numbers[i])
                   : QStringLiteral("%1–%2").arg(QString::number(numbers[i]), QString::number(numbers[j])));
    i = j + 1;
  }
  out += others;
  // A long list of labels is cut short: the part's own list names them all.
  if (out.size() > 8) out = out.mid(0, 8) << QStringLiteral("…");
  return out.join(QStringLiteral(", "));
}

QString Label(const TManifestItem& item) { return item.UserSymbol.isEmpty() ? item.Symbol : item.UserSymbol; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: gen_brochures <folder> <manifest folder> <binding tables folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
  const QString manifests = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/');
  const QString tables = QString::fromLocal8Bit(argv[3]) + QLatin1Char('/');
  QDir().mkpath(folder);
  for (const TBrochure& b : kBrochures) {
    const QString symbol = QString::fromLatin1(b.Symbol), form = QString::fromUtf8(b.Form);
    QByteArray manifestBytes, tableBytes;
    TManifest manifest;
    QString error;
    if (!ReadText(manifests + symbol + QStringLiteral(".manifest"), manifestBytes) ||
        !ReadManifest(QString::fromUtf8(manifestBytes), manifest, &error)) {
      std::fprintf(stderr, "gen_brochures: %s: the manifest cannot be read %s\n", b.Symbol, qPrintable(error));
      return 1;
    }
    const QString tablePath = tables + QString::fromLatin1(b.Table);
    if (!ReadText(tablePath, tableBytes)) {
      std::fprintf(stderr, "gen_brochures: %s cannot be read\n", qPrintable(tablePath));
      return 1;
    }
    bindgen::TForma forma;
    try {
      forma = bindgen::CzytajTabele(tablePath.toStdString(), tableBytes.toStdString());
    } catch (const bindgen::TBladTabeli& e) {
      std::fprintf(stderr, "gen_brochures: %s\n", e.what());
      return 1;
    }
    const QString variant = QString::fromLatin1(b.Variant);
    const std::vector<TPart> parts =
        Parts(manifest, forma, variant, VariantSections(QString::fromUtf8(tableBytes), variant));

    QStringList main{
        QStringLiteral("<html><head><meta charset=\"windows-1250\"><title>Objaśnienia %1</title></head><body>").arg(form),
        QStringLiteral("<h2>Objaśnienia do formularza %1 (Koltar 2017)</h2>").arg(form),
        QStringLiteral("<a name=\"zakdom\"></a><h3>Informacje ogólne</h3>"),
        QStringLiteral("<p>Program Koltar 2017 wypełnia formularz %1 z odpowiedzi na pytania i z danych innych "
                       "formularzy rozliczenia, a pozycje wyliczane oblicza sam. Objaśnienia podzielone są na części "
                       "formularza; każda część wymienia swoje pozycje.</p>")
            .arg(form)};
    QStringList contents{QStringLiteral("<html><head><meta charset=\"windows-1250\"></head><body>"),
                         QStringLiteral("<b>%1</b>: spis części").arg(form),
                         QStringLiteral("<br><a href=\"%1.HTM#zakdom\" target=\"MAIN\">Informacje ogólne</a>").arg(symbol)};
    QStringList map{QStringLiteral("nPl=%1").arg(symbol), QStringLiteral("index=%1i.HTM").arg(symbol),
                    QStringLiteral("zakdom=zakdom")};
    int number = 0;
    for (const TPart& part : parts) {
      const QString anchor = QStringLiteral("cz%1").arg(++number);
      const QString title = Safe(part.Title);
      QStringList boxes, labels;
      for (const TManifestItem* item : part.Items) {
        boxes << item->Symbol;
        if (item->Parent.isEmpty()) labels << Label(*item);
      }
      const QString range = labels.isEmpty() ? QString() : QStringLiteral(" (poz. %1)").arg(Safe(Ranges(labels)));
      main << QStringLiteral("<a name=\"%1\"></a><h3>%2%3</h3>").arg(anchor, title, range)
           << QStringLiteral("<p>Część „%1” formularza %2. Program Koltar 2017 wypełnia pozycje tej części z "
                             "odpowiedzi na pytania; pozycje oznaczone jako wyliczane oblicza sam.</p>")
                  .arg(title, form)
           << QStringLiteral("<ul>");
      for (const TManifestItem* item : part.Items) {
        if (!item->Parent.isEmpty()) continue;
        const QString caption = item->Caption.isEmpty() ? QString() : QStringLiteral(": ") + Safe(item->Caption);
        const bool spouse = item->Person == QLatin1String("M") && !item->Caption.contains(QStringLiteral("małżon"));
        const QString who = spouse ? QStringLiteral(" – małżonek") : QString();
        main << QStringLiteral("<li>poz. <b>%1</b>%2%3%4</li>")
                    .arg(Safe(Label(*item)), caption, who,
                         item->Result ? QStringLiteral(" (wyliczana)") : QString());
      }
      main << QStringLiteral("</ul>");
      contents << QStringLiteral("<br><a href=\"%1.HTM#%2\" target=\"MAIN\">%3%4</a>").arg(symbol, anchor, title, range);
      map << boxes.join(QLatin1Char(',')) + QLatin1Char('=') + anchor;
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
