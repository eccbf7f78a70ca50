/*
 * Fetches the update server's answer and turns it into a sorted, filtered list of records. The two
 * halves are separate: DownloadListVersions inflates the answer and hands over its text, the sort
 * type and the lower version bound, but builds no records. The caller then runs Filtruj, which
 * parses the text line by line, sorts and drops what the filter excludes. Failures of the download
 * end as a plain false, while a bad date item leaves Filtruj as EConvertError, so the second call
 * needs its own handling.
 */
#include "vosk2lib/UVosk2LIBVerList.h"

#include "vosk2lib/UVosk2LibVerInfo.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <QDate>

#include <algorithm>

namespace {

// The answer is small; anything near these sizes is not an answer.
constexpr qsizetype kAnswerBodyLimit = qsizetype(4) * 1024 * 1024;
// Caps the inflated bytes, whereas the limit above counts the compressed ones, so a small body
// that expands enormously is still refused.
constexpr qsizetype kAnswerTextLimit = qsizetype(16) * 1024 * 1024;

const QString& DescriptionMarker() {
  static const QString marker = QStringLiteral("05.06.2013 - wersja 1.1.1.0 - ");
  return marker;
}

// Comma-separated items; an item that begins with a double quote runs to
// the closing quote (a doubled quote inside stands for one); blanks belong
// to the item.
QStringList SplitItems(const QString& line) {
  // For example, 1.2,"a ""b"", c",x gives three items: 1.2, then a "b", c and then x. An empty
  // line gives one empty item.
  QStringList items;
  const qsizetype n = line.size();
  qsizetype i = 0;
  for (;;) {
    QString item;
    if (i < n && line[i] == QLatin1Char('"')) {
      ++i;
      while (i < n) {
        if (line[i] == QLatin1Char('"')) {
          if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
            item += QLatin1Char('"');
            i += 2;
            continue;
          }
          // Text between the closing quote and the next comma is added to the same item, and
          // without a closing quote the item swallows the rest of the line, commas included.
          ++i;
          break;
        }
        item += line[i++];
      }
    }
    while (i < n && line[i] != QLatin1Char(',')) item += line[i++];
    items << item;
    // The end is tested only after the item is stored, so a trailing comma still yields a last,
    // empty item.
    if (i >= n) break;
    ++i;  // the comma
  }
  return items;
}

bool IsBlank(const QString& line) { return line.trimmed().isEmpty(); }

QStringList AnswerLines(const QString& text) {
  QString t = text;
  // The pairs must go first; replacing single CRs before them would turn each CR LF into two line
  // breaks.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t.split(QLatin1Char('\n'));
}

}  // namespace

bool IsVersionListHeader(const QString& line) { return line.startsWith(QLatin1String("wersja,plik,opis,data")); }

QString DosDateText(qint64 value) {
  // Keeps the low 32 bits, so a number written as negative still gives its bit pattern. 0x46710000
  // has the date half 0x4671: day 17, month 3, year 35 + 1980, hence "2015-03-17".
  const quint32 packed = quint32(quint64(value) & 0xFFFFFFFFu);
  const quint32 date = packed >> 16;
  const int day = int(date & 0x1F);
  const int month = int((date >> 5) & 0x0F);
  const int year = int((date >> 9) & 0x7F) + 1980;
  const QDate d(year, month, day);
  return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

TRecordVersion ParseVersionLine(const QString& line) {
  const QStringList items = SplitItems(line);
  TRecordVersion r;
  // A line with too few items is no error: each missing one reads as empty.
  const auto item = [&](int i) { return i < items.size() ? items.at(i) : QString(); };
  r.wersja = item(0);
  r.url = item(1);
  r.opis = item(2);
  const qsizetype marker = r.opis.indexOf(DescriptionMarker());
  if (marker >= 0) r.opis.remove(marker, DescriptionMarker().size());
  if (items.size() > 3) {
    bool ok = false;
    qint64 number = items.at(3).trimmed().toLongLong(&ok);
    // Zero decodes to month 0 and day 0, so an empty or non-numeric date item ends in the same
    // exception as a number that gives no calendar date.
    if (!ok) number = 0;
    r.data = DosDateText(number);
    if (r.data.isEmpty())
      throw EConvertError("'" + items.at(3).toStdString() + "' nie jest poprawną datą");
  }
  r.AppName = item(4);
  return r;
}

void TListVersions::Filtruj() {
  if (FMainText.isEmpty()) return;
  FVerList.clear();
  for (const QString& line : AnswerLines(FMainText)) {
    // A blank line is no record (it would otherwise stop the whole list).
    if (IsBlank(line) || IsVersionListHeader(line)) continue;
    FVerList.append(ParseVersionLine(line));
  }

  if (FSortType == TSortType::stVersion) {
    // The version number is worked out once per record here instead of anew in each comparison of
    // the sort.
    struct TKeyed {
      bool valid;
      std::int64_t value;
      TRecordVersion record;
    };
    QList<TKeyed> keyed;
    keyed.reserve(FVerList.size());
    for (const TRecordVersion& r : FVerList) {
      bool failed = false;
      const std::int64_t v = StrToVersion(r.wersja, failed, TVersionPrefix::None);
      keyed.append({!failed, v, r});
    }
    // Newest first; texts that are no versions after all others, in the
    // order of the answer.
    std::stable_sort(keyed.begin(), keyed.end(), [](const TKeyed& a, const TKeyed& b) {
      // Two unreadable versions compare as equal, which lets the stable sort keep their order;
      // their partly built values must not take part.
      if (a.valid != b.valid) return a.valid;
      return a.valid && a.value > b.value;
    });
    FVerList.clear();
    for (const TKeyed& k : keyed) FVerList.append(k.record);
  } else {
    // Dates in year-month-day form sort correctly as plain text, and records without a date come
    // last.
    std::stable_sort(FVerList.begin(), FVerList.end(),
                     [](const TRecordVersion& a, const TRecordVersion& b) { return a.data > b.data; });
  }

  const TFiltr& f = FFiltr;
  // CompareVersion answers -2 for a text it cannot read, which counts as not greater. An
  // unreadable version is therefore dropped when FromVersion is set but stays when only ToVersion
  // is.
  const auto greater = [](const QString& a, const QString& b) {
    return CompareVersion(a, b, TVersionPrefix::None) == 1;
  };
  for (qsizetype i = FVerList.size() - 1; i >= 0; --i) {
    const TRecordVersion& r = FVerList.at(i);
    bool remove = false;
    if (!f.FromVersion.isEmpty() && !f.ToVersion.isEmpty())
      remove = !greater(r.wersja, f.FromVersion) || greater(r.wersja, f.ToVersion);
    else if (!f.FromVersion.isEmpty())
      remove = !greater(r.wersja, f.FromVersion);
    else if (!f.ToVersion.isEmpty())
      remove = greater(r.wersja, f.ToVersion);
    if (!remove) {
      // Both date bounds are exclusive. An empty date is less than any other text, so it fails
      // FromDate but passes a lone ToDate.
      if (!f.FromDate.isEmpty() && !f.ToDate.isEmpty())
        remove = !(r.data > f.FromDate) || !(r.data < f.ToDate);
      else if (!f.FromDate.isEmpty())
        remove = !(r.data > f.FromDate);
      else if (!f.ToDate.isEmpty())
        remove = !(r.data < f.ToDate);
    }
    if (remove) FVerList.removeAt(i);
  }
}

QString VersionListRequestUrl(const QString& baseAddress, const QString& Symbol, const QString& UniqueID) {
  return baseAddress + QStringLiteral("/external/ask.php?ask=4&p1=") + Symbol +
         QStringLiteral("&p2=0&arch=zip&ID=\"") + UniqueID + QStringLiteral("\"");
}

bool DownloadListVersions(const QString& Symbol, const QString& UniqueID, TListVersions& Versions,
                          const QString& InternetSettings, const TUpdateRequestSettings& request) {
  try {
    std::unique_ptr<TMainIdHTTP> client = CreateMainIdHTTPFromText(InternetSettings, false, request.InternetOptions);
    TMainIdHTTP* c = client.get();
    client->OnWork = [c](qint64 count) {
      // Breaking the transfer makes Get raise, and the catch below turns that into false.
      if (count > kAnswerBodyLimit) c->Disconnect();
    };
    const QByteArray body = client->Get(VersionListRequestUrl(request.BaseAddress, Symbol, UniqueID));
    client.reset();

    QByteArray inflated;
    if (ZLibInflate(body, inflated, kAnswerTextLimit) != TZLibResult::Ok) return false;
    QString text = QString::fromUtf8(inflated);
    // A mark left in front would hide the header line from IsVersionListHeader; it would then be
    // parsed as a record and Filtruj would raise on its "data" item.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // An empty text must not be handed over, since Filtruj would then keep the records of an
    // earlier answer.
    if (text.isEmpty()) return false;

    QString own = request.OwnFileVersion;
    if (own.isEmpty())
      if (const std::shared_ptr<IVersionInfo> info = GetVersionInfoIntf()) own = info->FileVersion();
    // Versions is untouched up to here. Without a known own version FromVersion becomes empty and
    // sets no lower bound; ToVersion and the date bounds stay as the caller left them.
    Versions.SetSortType(TSortType::stVersion);
    Versions.SetAsString(text);
    Versions.Filtr().FromVersion = own;
    return true;
  } catch (...) {
    return false;
  }
}
