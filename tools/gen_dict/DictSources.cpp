/*
 * Reads the territorial register from delimited files, an ISO subdivision list and a translation
 * catalogue, and converts it into dictionary tables whose rows are laid out by position. Delimited
 * files go through ReadCsv, which unpacks, decodes and splits them into a TCsv; ConvertRegister
 * joins those by code. Two callers feed it: one for a folder of official files and one for the
 * carried files, which bring no streets. The count and link checks run on finished tables and
 * gather their faults into a single error, whereas the readers stop at the first.
 */
#include "tools/gen_dict/DictSources.h"

#include "platform/CodePage.h"
#include "platform/TextFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtEndian>

#include <lzma.h>

#include <algorithm>
#include <map>

namespace gen_dict {

namespace {

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw EGenDictError(QStringLiteral("cannot read %1").arg(path));
  return f.readAll();
}

// The bytes of an .xz file, inflated (at most 256 MiB).
QByteArray ReadXzFile(const QString& path) {
  const QByteArray packed = ReadFile(path);
  lzma_stream strm = LZMA_STREAM_INIT;
  // The decoder's memory limit is lifted here; the size of the output is bounded by kLimit in the
  // loop instead.
  if (lzma_stream_decoder(&strm, UINT64_MAX, 0) != LZMA_OK)
    throw EGenDictError(QStringLiteral("%1: cannot start the xz decoder").arg(path));
  QByteArray out;
  constexpr qsizetype kLimit = qsizetype(256) * 1024 * 1024;
  char buffer[1 << 16];
  strm.next_in = reinterpret_cast<const uint8_t*>(packed.constData());
  strm.avail_in = static_cast<size_t>(packed.size());
  lzma_ret ret = LZMA_OK;
  while (ret == LZMA_OK) {
    strm.next_out = reinterpret_cast<uint8_t*>(buffer);
    strm.avail_out = sizeof buffer;
    // LZMA_FINISH tells the decoder that no more input follows, so truncated data ends in an error
    // code instead of a wait for more.
    ret = lzma_code(&strm, LZMA_FINISH);
    out.append(buffer, static_cast<qsizetype>(sizeof buffer - strm.avail_out));
    // Borrowing a library error code ends the loop and leads through the common clean-up below.
    // The test comes after the append, so the text may pass the limit by up to 64 KiB.
    if (out.size() > kLimit) ret = LZMA_MEMLIMIT_ERROR;
  }
  // Frees the decoder before the result is judged, so that the exception below does not leak its
  // memory.
  lzma_end(&strm);
  if (ret != LZMA_STREAM_END)
    throw EGenDictError(QStringLiteral("%1: damaged or truncated xz data (after %2 bytes of text, error %3)")
                            .arg(path)
                            .arg(out.size())
                            .arg(int(ret)));
  return out;
}

// Bytes that form valid UTF-8 are read as such and others as Windows-1250. Plain ASCII reads the
// same either way.
QString DecodeFile(QByteArray bytes) {
  // Left in place, the three mark bytes would become stray characters before the first header name
  // in the Windows-1250 case, and that column would not be found.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  return IsValidUtf8(bytes) ? QString::fromUtf8(bytes) : Cp1250ToUnicode(bytes);
}

// The file of that name in the folder, any letter case; "" when none.
QString FileIn(const QString& folder, const QString& name) {
  const QDir dir(folder);
  if (!dir.exists()) return {};
  for (const QString& entry : dir.entryList(QDir::Files))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
  return {};
}

TDictColumn Col(const char* name, int kind = 13, bool search = false) {
  return TDictColumn{QByteArray(name), kind, search};
}

const QString kWojewodztwa = QStringLiteral("WOJEWODZTWA_DICT");
const QString kPowiaty = QStringLiteral("POWIATY_DICT");
const QString kGminyGus = QStringLiteral("GMINYGUS_DICT");
const QString kGminyMf = QStringLiteral("GMINYMF_DICT");
const QString kMiejscowosci = QStringLiteral("MIEJSCOWOSCI_DICT");
const QString kUlice = QStringLiteral("ULICE_DICT");

// Gives null for an absent table; the count checks take that as zero rows and the link checks skip
// it. The pointer refers into the caller's vector.
const TDictTable* Find(const std::vector<TDictTable>& tables, const QString& resource) {
  for (const TDictTable& t : tables)
    if (t.Resource == resource) return &t;
  return nullptr;
}

// The faults found, reported together.
class TFaults {
 public:
  explicit TFaults(QString what) : FWhat(std::move(what)) {}
  // Counts each fault but keeps the text of the first twenty, so that a badly broken table gives a
  // readable message with the true total.
  void Add(const QString& fault) {
    ++FCount;
    if (FList.size() < 20) FList << fault;
  }
  void Raise() const {
    if (FCount == 0) return;
    throw EGenDictError(QStringLiteral("%1: %2 fault(s):\n  %3").arg(FWhat).arg(FCount).arg(FList.join(QStringLiteral("\n  "))));
  }

 private:
  QString FWhat;
  QStringList FList;
  int FCount = 0;
};

// Words of the register's kinds of locality.
QString LocalityKind(const QString& rm) {
  static const QHash<QString, QString> kinds = {
      {QStringLiteral("00"), QStringLiteral("część miejscowości")},
      {QStringLiteral("01"), QStringLiteral("wieś")},
      {QStringLiteral("02"), QStringLiteral("kolonia")},
      {QStringLiteral("03"), QStringLiteral("przysiółek")},
      {QStringLiteral("04"), QStringLiteral("osada")},
      {QStringLiteral("05"), QStringLiteral("osada leśna")},
      {QStringLiteral("06"), QStringLiteral("osiedle")},
      {QStringLiteral("07"), QStringLiteral("schronisko turystyczne")},
      {QStringLiteral("95"), QStringLiteral("dzielnica m. st. Warszawy")},
      {QStringLiteral("96"), QStringLiteral("miasto")},
      {QStringLiteral("98"), QStringLiteral("delegatura")},
      {QStringLiteral("99"), QStringLiteral("część miasta")},
  };
  return kinds.value(rm);
}

QString CommuneKindWords(const QString& kind) {
  if (kind == QLatin1String("1")) return QStringLiteral("gmina miejska");
  if (kind == QLatin1String("2")) return QStringLiteral("gmina wiejska");
  if (kind == QLatin1String("3")) return QStringLiteral("gmina miejsko-wiejska");
  return {};
}

// UPDATENAME: "T" on every commune whose name another commune of the
// table shares.
void MarkSharedNames(TDictTable& t) {
  const int name = t.Column("NAZWAGMINY");
  const int update = t.Column("UPDATENAME");
  QHash<QString, int> uses;
  // Names are counted over the entire table before a row is marked, so the first of two equal
  // names gets its "T" as well: A, B, A gives "T", empty, "T". The comparison tells letter case
  // apart.
  for (const QStringList& row : t.Rows) ++uses[row[name]];
  for (QStringList& row : t.Rows) row[update] = uses.value(row[name]) > 1 ? QStringLiteral("T") : QString();
}

}  // namespace

// --- delimited files and catalogues -----------------------------------------

QString TCsv::Where(std::size_t row) const {
  return QStringLiteral("%1:%2").arg(Path).arg(row < Lines.size() ? Lines[row] : 0);
}

// Raises for an unknown name, where TDictTable's Column gives a negative index that callers test.
// The readers can thus use the result on a row at once.
int TCsv::Column(const QString& name) const {
  for (qsizetype i = 0; i < Header.size(); ++i)
    if (Header[i].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  throw EGenDictError(QStringLiteral("%1: no column %2").arg(Path, name));
}

// Skips blank lines and lines starting with "#", takes the first remaining line as the header and
// the rest as rows. In either mode a row has at least as many cells as the header, so an index
// from Column() is in range.
TCsv ReadCsv(const QString& path, QChar delimiter, bool strict) {
  TCsv csv;
  csv.Path = path;
  const QString text =
      DecodeFile(path.endsWith(QLatin1String(".xz"), Qt::CaseInsensitive) ? ReadXzFile(path) : ReadFile(path));
  bool header = true;
  int number = 0;
  for (const QString& line : TextLines(text)) {
    // Counted before the skip, so that numbers in messages agree with the lines of the file.
    ++number;
    if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    QStringList cells = FromDelimitedText(line, delimiter, QLatin1Char('"'), true);
    for (QString& c : cells) c = c.trimmed();
    if (header) {
      csv.Header = cells;
      header = false;
      continue;
    }
    // Strict mode also refuses rows that are too long; otherwise those keep their extra cells and
    // short ones are filled with empty cells.
    if (strict && cells.size() != csv.Header.size())
      throw EGenDictError(QStringLiteral("%1:%2: %3 cells, %4 expected (the file is damaged or truncated)")
                              .arg(path)
                              .arg(number)
                              .arg(cells.size())
                              .arg(csv.Header.size()));
    while (cells.size() < csv.Header.size()) cells << QString();
    csv.Rows.push_back(std::move(cells));
    // Goes in step with Rows: entry n is the file line of row n, which Where() relies on.
    csv.Lines.push_back(number);
  }
  if (header) throw EGenDictError(QStringLiteral("%1: no header").arg(path));
  return csv;
}

QHash<QString, QString> ReadMoCatalog(const QString& path) {
  const QByteArray mo = ReadFile(path);
  // The header is seven 32-bit words, 28 bytes, so the magic number can be read below without a
  // range check.
  if (mo.size() < 28) throw EGenDictError(QStringLiteral("%1: not a catalogue").arg(path));
  const auto* p = reinterpret_cast<const uchar*>(mo.constData());
  // The magic number also tells the byte order: if it reads true as little-endian the further
  // words do too, otherwise it must read true as big-endian.
  const quint32 magic = qFromLittleEndian<quint32>(p);
  const bool little = magic == 0x950412deU;
  if (!little && qFromBigEndian<quint32>(p) != 0x950412deU)
    throw EGenDictError(QStringLiteral("%1: not a catalogue").arg(path));
  auto word = [&](qsizetype at) -> quint32 {
    if (at < 0 || at + 4 > mo.size()) throw EGenDictError(QStringLiteral("%1: damaged catalogue").arg(path));
    return little ? qFromLittleEndian<quint32>(p + at) : qFromBigEndian<quint32>(p + at);
  };
  auto text = [&](qsizetype table, quint32 i) {
    // A table entry is eight bytes, length then offset. For a table at 28 and i = 2 the length is
    // read at 44 and the offset at 48.
    const quint32 length = word(table + 8 * qsizetype(i));
    const quint32 offset = word(table + 8 * qsizetype(i) + 4);
    // The operands are widened before they are added, so that on a 64-bit build two large 32-bit
    // values cannot wrap round to a small sum.
    if (qsizetype(offset) + qsizetype(length) > mo.size())
      throw EGenDictError(QStringLiteral("%1: damaged catalogue").arg(path));
    // The first form (plural forms follow after a zero byte).
    QByteArray bytes = mo.mid(offset, length);
    if (const qsizetype zero = bytes.indexOf('\0'); zero >= 0) bytes.truncate(zero);
    return QString::fromUtf8(bytes);
  };
  // The words at 8, 12 and 16 are the number of entries and the starts of the two tables; equal
  // indices in them form a pair.
  const quint32 count = word(8);
  const qsizetype originals = word(12);
  const qsizetype translations = word(16);
  QHash<QString, QString> catalogue;
  for (quint32 i = 0; i < count; ++i) {
    const QString original = text(originals, i);
    // The entry with an empty original holds the catalogue's own metadata, not a translation.
    if (!original.isEmpty()) catalogue.insert(original, text(translations, i));
  }
  return catalogue;
}

// --- the register's tables ------------------------------------------------

std::vector<TDictTable> RegisterSchemas() {
  // The order of the columns is a contract: ConvertRegister writes cells and CheckRegisterLinks
  // reads them by position, with no names involved.
  std::vector<TDictTable> t(6);
  t[0].Resource = kWojewodztwa;
  t[0].Columns = {Col("KODWOJEWODZTWA"), Col("NAZWAWOJEWODZTWA", 13, true), Col("OPIS")};
  t[1].Resource = kPowiaty;
  t[1].Columns = {Col("NAZWAWOJEWODZTWA", 13, true), Col("KODPOWIATU"), Col("NAZWAPOWIATU", 13, true), Col("OPIS")};
  t[2].Resource = kGminyGus;
  t[2].Columns = {Col("NAZWAWOJEWODZTWA", 13, true), Col("NAZWAPOWIATU", 13, true), Col("KODGMINY"),
                  Col("NAZWAGMINY", 13, true), Col("OPIS"), Col("UPDATENAME", 1)};
  // Copies the columns of GMINYGUS_DICT, so it must follow their assignment. Both commune tables
  // keep one layout, and ConvertRegister can put the same row in either.
  t[3] = t[2];
  t[3].Resource = kGminyMf;
  t[4].Resource = kMiejscowosci;
  t[4].Columns = {Col("NAZWAWOJEWODZTWA", 13, true), Col("NAZWAPOWIATU", 13, true), Col("SYM"), Col("SYMPOD"),
                  Col("NAZWAMIEJSCOWOSCI", 13, true), Col("KODGMINY"), Col("NAZWAGMINY", 13, true), Col("OPIS")};
  t[5].Resource = kUlice;
  t[5].Columns = {Col("KOD"), Col("SYM"), Col("MIEJSCOWOSC"), Col("CECHA"), Col("NAZWAUL", 13, true), Col("SYMUL"),
                  Col("SYMPODD")};
  return t;
}

TDictTable RegisterSchema(const QString& resource) {
  for (TDictTable& t : RegisterSchemas())
    if (t.Resource == resource) return t;
  throw EGenDictError(QStringLiteral("no table %1").arg(resource));
}

TDictTable ReadVoivodeships(const QString& iso31662Json, const QString& moCatalog) {
  const QJsonDocument doc = QJsonDocument::fromJson(ReadFile(iso31662Json));
  const QJsonArray list = doc.object().value(QStringLiteral("3166-2")).toArray();
  if (list.isEmpty()) throw EGenDictError(QStringLiteral("%1: no subdivisions").arg(iso31662Json));
  const QHash<QString, QString> polish = ReadMoCatalog(moCatalog);
  TDictTable t = RegisterSchema(kWojewodztwa);
  // The sorted map puts the rows in order of code and lets a repeated code replace the earlier
  // entry instead of adding a row.
  std::map<QString, QString> byCode;
  for (const QJsonValue& v : list) {
    const QJsonObject o = v.toObject();
    const QString code = o.value(QStringLiteral("code")).toString();
    if (!code.startsWith(QLatin1String("PL-"))) continue;
    const QString number = code.mid(3);
    // "PL-02" gives "02" and is kept; codes that are not two digits are passed over, since the
    // register's keys are two-digit.
    if (number.size() != 2 || !number[0].isDigit() || !number[1].isDigit()) continue;
    const QString name = o.value(QStringLiteral("name")).toString();
    const QString translated = polish.value(name);
    byCode[number] = translated.isEmpty() ? LowerCasePL(name) : translated;
  }
  for (const auto& [code, name] : byCode) t.Rows.push_back({code, name, QStringLiteral("województwo")});
  if (t.Rows.size() != 16)
    throw EGenDictError(QStringLiteral("%1: %2 voivodeships, 16 expected").arg(iso31662Json).arg(t.Rows.size()));
  return t;
}

std::vector<TDictTable> ReadRegisterSeeds(const QString& folder) {
  std::vector<TDictTable> tables;
  for (TDictTable& t : RegisterSchemas()) {
    if (t.Resource == kWojewodztwa) continue;
    const QString base = t.Resource.left(t.Resource.size() - 5);  // without "_DICT"
    const QString path = FileIn(folder, base + QStringLiteral(".csv"));
    if (path.isEmpty()) throw EGenDictError(QStringLiteral("%1: no %2.csv").arg(folder, base));
    TCsv csv = ReadCsv(path);
    QStringList expected;
    for (const TDictColumn& c : t.Columns) expected << QString::fromLatin1(c.Name);
    if (csv.Header.join(QLatin1Char(';')).compare(expected.join(QLatin1Char(';')), Qt::CaseInsensitive) != 0)
      throw EGenDictError(QStringLiteral("%1: columns %2, expected %3")
                              .arg(path, csv.Header.join(QLatin1Char(';')), expected.join(QLatin1Char(';'))));
    for (QStringList& row : csv.Rows) {
      row = row.mid(0, static_cast<qsizetype>(t.Columns.size()));
      t.Rows.push_back(std::move(row));
    }
    tables.push_back(std::move(t));
  }
  return tables;
}

QStringList RegisterSourceFiles(const QString& folder, bool official) {
  const QStringList names = official ? QStringList{QStringLiteral("TERC.csv"), QStringLiteral("SIMC.csv"),
                                                   QStringLiteral("ULIC.csv"), QStringLiteral("GMINYMF.csv"),
                                                   QStringLiteral("WMRODZ.csv")}
                                     : QStringList{QStringLiteral("POWIATY.csv"), QStringLiteral("GMINYGUS.csv"),
                                                   QStringLiteral("GMINYMF.csv"), QStringLiteral("MIEJSCOWOSCI.csv"),
                                                   QStringLiteral("ULICE.csv")};
  QStringList files;
  for (const QString& name : names)
    if (const QString path = FileIn(folder, name); !path.isEmpty()) files << path;
  return files;
}

// --- the official register ----------------------------------------------------

bool HasOfficialRegister(const QString& folder) {
  // WMRODZ.csv is not required, because ConvertRegister falls back to the words in LocalityKind.
  const QStringList required = {QStringLiteral("TERC.csv"), QStringLiteral("SIMC.csv"), QStringLiteral("ULIC.csv"),
                                QStringLiteral("GMINYMF.csv")};
  QStringList present, missing;
  for (const QString& name : required) (FileIn(folder, name).isEmpty() ? missing : present) << name;
  if (present.isEmpty()) return false;
  // A partly filled folder raises instead of counting as absent, so that it is not passed over
  // without notice.
  if (!missing.isEmpty())
    throw EGenDictError(QStringLiteral("%1: the official register is incomplete, %2 missing").arg(folder, missing.join(QStringLiteral(", "))));
  return true;
}

namespace {

// Compares with "0" to "9" directly, since QChar::isDigit would also accept digits of other
// scripts.
bool Digits(const QString& text, qsizetype count) {
  if (text.size() != count) return false;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// The register's checks of one row's codes: "" when they hold.
QString TercFault(const QString& woj, const QString& pow, const QString& gmi, const QString& rodz, const QString& name) {
  if (!Digits(woj, 2)) return QStringLiteral("WOJ \"%1\" is not two digits").arg(woj);
  // Empty codes are legal here: a TERC row with neither county nor commune is a voivodeship, one
  // with a county alone is a county. A commune without a county is refused, and RODZ matters only
  // with a commune.
  if (!pow.isEmpty() && !Digits(pow, 2)) return QStringLiteral("POW \"%1\" is not two digits").arg(pow);
  if (!gmi.isEmpty() && (pow.isEmpty() || !Digits(gmi, 2))) return QStringLiteral("GMI \"%1\" without a county or not two digits").arg(gmi);
  if (!gmi.isEmpty() && !Digits(rodz, 1)) return QStringLiteral("RODZ \"%1\" is not one digit").arg(rodz);
  if (name.isEmpty()) return QStringLiteral("no NAZWA");
  return {};
}

}  // namespace

TDictTable VoivodeshipsFromTerc(const TCsv& terc) {
  const int tWoj = terc.Column(QStringLiteral("WOJ")), tPow = terc.Column(QStringLiteral("POW")),
            tNazwa = terc.Column(QStringLiteral("NAZWA"));
  TDictTable t = RegisterSchema(kWojewodztwa);
  for (std::size_t i = 0; i < terc.Rows.size(); ++i) {
    const QStringList& r = terc.Rows[i];
    if (!r[tPow].isEmpty()) continue;
    if (const QString fault = TercFault(r[tWoj], {}, {}, {}, r[tNazwa]); !fault.isEmpty())
      throw EGenDictError(terc.Where(i) + QStringLiteral(": ") + fault);
    t.Rows.push_back({r[tWoj], LowerCasePL(r[tNazwa]), QStringLiteral("województwo")});
  }
  return t;
}

// Terc and Simc must be set, as they are used without a test. Wmrodz, Ulic and GminyMf may be
// null, which gives built-in kind words, an empty street table and communes picked from Terc. The
// result holds five tables, without the voivodeships.
std::vector<TDictTable> ConvertRegister(const TRegisterInputs& in, const TDictTable& voivodeships) {
  QHash<QString, QString> wojName;
  for (const QStringList& row : voivodeships.Rows) wojName.insert(row[0], row[1]);

  // Units: counties and communes of the statistical office.
  const TCsv& terc = *in.Terc;
  const int tWoj = terc.Column(QStringLiteral("WOJ")), tPow = terc.Column(QStringLiteral("POW")),
            tGmi = terc.Column(QStringLiteral("GMI")), tRodz = terc.Column(QStringLiteral("RODZ")),
            tNazwa = terc.Column(QStringLiteral("NAZWA")), tDod = terc.Column(QStringLiteral("NAZWA_DOD"));
  TDictTable powiaty = RegisterSchema(kPowiaty);
  TDictTable gminyGus = RegisterSchema(kGminyGus);
  TDictTable gminyMf = RegisterSchema(kGminyMf);
  QHash<QString, QString> powName, gmiName;
  // A first pass checks the rows and gathers names, so the second finds a county's name even if
  // its row comes after its communes.
  for (std::size_t i = 0; i < terc.Rows.size(); ++i) {
    const QStringList& r = terc.Rows[i];
    const QString woj = r[tWoj], pow = r[tPow], gmi = r[tGmi];
    if (const QString fault = TercFault(woj, pow, gmi, r[tRodz], r[tNazwa]); !fault.isEmpty())
      throw EGenDictError(terc.Where(i) + QStringLiteral(": ") + fault);
    // Names from the given table come first; the register's own name fills in only codes that
    // table lacks.
    if (pow.isEmpty() && !wojName.contains(woj)) wojName.insert(woj, LowerCasePL(r[tNazwa]));
    if (!pow.isEmpty() && gmi.isEmpty()) powName.insert(woj + pow, r[tNazwa]);
  }
  for (const QStringList& r : terc.Rows) {
    const QString woj = r[tWoj], pow = r[tPow], gmi = r[tGmi];
    if (pow.isEmpty()) continue;
    if (gmi.isEmpty()) {
      powiaty.Rows.push_back({wojName.value(woj), woj + pow, r[tNazwa], r[tDod]});
    } else {
      // Seven digits, two each for voivodeship, county and commune and one for the kind: "02",
      // "01", "03" and "2" give "0201032".
      const QString code = woj + pow + gmi + r[tRodz];
      gmiName.insert(code, r[tNazwa]);
      // UPDATENAME, the last cell, stays empty until MarkSharedNames has seen the full table.
      QStringList row{wojName.value(woj), powName.value(woj + pow), code, r[tNazwa], r[tDod], QString()};
      // The Ministry's communes, where no list of its own is given: the
      // communes proper (urban, rural, urban-rural), without their towns,
      // rural areas, the capital's districts and the delegations.
      if (!in.GminyMf && (r[tRodz] == u"1" || r[tRodz] == u"2" || r[tRodz] == u"3")) gminyMf.Rows.push_back(row);
      gminyGus.Rows.push_back(std::move(row));
    }
  }
  MarkSharedNames(gminyGus);

  // The Ministry's own list of communes.
  if (in.GminyMf) {
    const TCsv& mf = *in.GminyMf;
    const int mWoj = mf.Column(QStringLiteral("WOJ")), mPow = mf.Column(QStringLiteral("POW")),
              mGmi = mf.Column(QStringLiteral("GMI")), mRodz = mf.Column(QStringLiteral("RODZ")),
              mNazwa = mf.Column(QStringLiteral("NAZWA"));
    // Looked up by hand because Column() would raise, and this column may be absent.
    int mDod = -1;
    for (qsizetype i = 0; i < mf.Header.size(); ++i)
      if (mf.Header[i].compare(QLatin1String("NAZWA_DOD"), Qt::CaseInsensitive) == 0) mDod = static_cast<int>(i);
    for (const QStringList& r : mf.Rows) {
      const QString woj = r[mWoj], pow = r[mPow];
      // A filled NAZWA_DOD wins; otherwise the kind digit gives the words. The test on mDod comes
      // first so that -1 is not used as an index.
      const QString opis = mDod >= 0 && !r[mDod].isEmpty() ? r[mDod] : CommuneKindWords(r[mRodz]);
      // Voivodeship and county names come from the maps filled above, so both commune tables carry
      // the same spelling; a code not found there leaves the name empty.
      gminyMf.Rows.push_back({wojName.value(woj), powName.value(woj + pow), woj + pow + r[mGmi] + r[mRodz],
                              r[mNazwa], opis, QString()});
    }
  }
  MarkSharedNames(gminyMf);

  // Localities.
  QHash<QString, QString> kinds;
  if (in.Wmrodz) {
    const TCsv& k = *in.Wmrodz;
    const int kRm = k.Column(QStringLiteral("RM")), kName = k.Column(QStringLiteral("NAZWA_RM"));
    for (const QStringList& r : k.Rows) kinds.insert(r[kRm], r[kName]);
  }
  const TCsv& simc = *in.Simc;
  const int sWoj = simc.Column(QStringLiteral("WOJ")), sPow = simc.Column(QStringLiteral("POW")),
            sGmi = simc.Column(QStringLiteral("GMI")), sRodz = simc.Column(QStringLiteral("RODZ_GMI")),
            sRm = simc.Column(QStringLiteral("RM")), sNazwa = simc.Column(QStringLiteral("NAZWA")),
            sSym = simc.Column(QStringLiteral("SYM")), sSymPod = simc.Column(QStringLiteral("SYMPOD"));
  // Names and parents must be known for the entire file before descriptions are built, as a part
  // may stand ahead of its parent.
  QHash<QString, QString> locName, locParent;
  for (std::size_t i = 0; i < simc.Rows.size(); ++i) {
    const QStringList& r = simc.Rows[i];
    QString fault = TercFault(r[sWoj], r[sPow], r[sGmi], r[sRodz], r[sNazwa]);
    // TercFault accepts an empty county or commune, which a locality must have. Each further test
    // runs only if none before it failed, so the first fault is reported.
    if (fault.isEmpty() && (r[sPow].isEmpty() || r[sGmi].isEmpty())) fault = QStringLiteral("no county or commune");
    if (fault.isEmpty() && (!Digits(r[sSym], 7) || !Digits(r[sSymPod], 7)))
      fault = QStringLiteral("SYM \"%1\" or SYMPOD \"%2\" is not seven digits").arg(r[sSym], r[sSymPod]);
    if (fault.isEmpty() && !Digits(r[sRm], 2)) fault = QStringLiteral("RM \"%1\" is not two digits").arg(r[sRm]);
    if (!fault.isEmpty()) throw EGenDictError(simc.Where(i) + QStringLiteral(": ") + fault);
    locName.insert(r[sSym], r[sNazwa]);
    locParent.insert(r[sSym], r[sSymPod]);
  }
  TDictTable miejscowosci = RegisterSchema(kMiejscowosci);
  miejscowosci.Rows.reserve(simc.Rows.size());
  for (const QStringList& r : simc.Rows) {
    const QString woj = r[sWoj], pow = r[sPow], code = woj + pow + r[sGmi] + r[sRodz];
    QString opis = kinds.value(r[sRm]);
    if (opis.isEmpty()) opis = LocalityKind(r[sRm]);
    // A part of a locality or city also names what it belongs to: kind "00" under a parent named
    // Zalesie gives "część miejscowości Zalesie". One that is its own parent gets the kind alone.
    if ((r[sRm] == QLatin1String("00") || r[sRm] == QLatin1String("99")) && r[sSymPod] != r[sSym])
      opis += QLatin1Char(' ') + locName.value(r[sSymPod]);
    miejscowosci.Rows.push_back({wojName.value(woj), powName.value(woj + pow), r[sSym], r[sSymPod], r[sNazwa], code,
                                 gmiName.value(code), opis.trimmed()});
  }

  // Streets, when the street register is given.
  TDictTable ulice = RegisterSchema(kUlice);
  if (in.Ulic) {
    const TCsv& ulic = *in.Ulic;
    const int uWoj = ulic.Column(QStringLiteral("WOJ")), uPow = ulic.Column(QStringLiteral("POW")),
              uGmi = ulic.Column(QStringLiteral("GMI")), uRodz = ulic.Column(QStringLiteral("RODZ_GMI")),
              uSym = ulic.Column(QStringLiteral("SYM")), uSymUl = ulic.Column(QStringLiteral("SYM_UL")),
              uCecha = ulic.Column(QStringLiteral("CECHA")), uN1 = ulic.Column(QStringLiteral("NAZWA_1")),
              uN2 = ulic.Column(QStringLiteral("NAZWA_2"));
    ulice.Rows.reserve(ulic.Rows.size());
    for (const QStringList& r : ulic.Rows) {
      // NAZWA_2 goes first: "Mickiewicza" in NAZWA_1 and "Adama" in NAZWA_2 give "Adama
      // Mickiewicza". With NAZWA_2 empty, trimming removes the leading blank.
      const QString name = QString(r[uN2] + QLatin1Char(' ') + r[uN1]).trimmed();
      // The last cell is the parent of the street's locality, not of the street. A SYM missing
      // from SIMC leaves it and the locality name empty.
      ulice.Rows.push_back({r[uWoj] + r[uPow] + r[uGmi] + r[uRodz], r[uSym], locName.value(r[uSym]), r[uCecha], name,
                            r[uSymUl], locParent.value(r[uSym])});
    }
  }

  std::vector<TDictTable> tables;
  tables.push_back(std::move(powiaty));
  tables.push_back(std::move(gminyGus));
  tables.push_back(std::move(gminyMf));
  tables.push_back(std::move(miejscowosci));
  tables.push_back(std::move(ulice));
  return tables;
}

std::vector<TDictTable> ConvertOfficialRegister(const QString& folder, const TDictTable& voivodeships) {
  const TCsv terc = ReadCsv(FileIn(folder, QStringLiteral("TERC.csv")));
  const TCsv mf = ReadCsv(FileIn(folder, QStringLiteral("GMINYMF.csv")));
  const TCsv simc = ReadCsv(FileIn(folder, QStringLiteral("SIMC.csv")));
  const TCsv ulic = ReadCsv(FileIn(folder, QStringLiteral("ULIC.csv")));
  TCsv wmrodz;
  const QString wmrodzPath = FileIn(folder, QStringLiteral("WMRODZ.csv"));
  if (!wmrodzPath.isEmpty()) wmrodz = ReadCsv(wmrodzPath);
  // A null pointer, not an empty TCsv, stands for the absent file, since ConvertRegister would
  // look for columns in an empty one and raise.
  return ConvertRegister({&terc, &simc, wmrodzPath.isEmpty() ? nullptr : &wmrodz, &ulic, &mf}, voivodeships);
}

std::vector<TDictTable> ConvertCarriedRegister(const QString& tercPath, const QString& simcPath,
                                               const QString& wmrodzPath) {
  const TCsv terc = ReadCsv(tercPath, QLatin1Char(';'), true);
  const TCsv simc = ReadCsv(simcPath, QLatin1Char(';'), true);
  const TCsv wmrodz = ReadCsv(wmrodzPath, QLatin1Char(';'), true);
  std::vector<TDictTable> tables;
  tables.push_back(VoivodeshipsFromTerc(terc));
  // The reference to tables.front() is used up before the loop appends anything, so growth of the
  // vector cannot leave the call with a stale reference.
  for (TDictTable& t : ConvertRegister({&terc, &simc, &wmrodz, nullptr, nullptr}, tables.front()))
    tables.push_back(std::move(t));
  return tables;
}

void CheckCarriedCounts(const std::vector<TDictTable>& tables) {
  TFaults faults(QStringLiteral("the register of 2 January 2018"));
  // Counts rows whose commune code ends in one of the digits in `kind`, or simply all rows when
  // `kind` is empty: for "123" the code "0201032" counts, "0201034" does not. A missing table
  // counts as zero.
  const auto count = [&](const QString& resource, std::size_t expected, const QString& kind = {}) {
    const TDictTable* t = Find(tables, resource);
    std::size_t rows = 0;
    if (t) {
      const int code = t->Column("KODGMINY");
      for (const QStringList& r : t->Rows) rows += kind.isEmpty() || (code >= 0 && kind.contains(r[code].right(1)));
    }
    if (rows != expected)
      faults.Add(QStringLiteral("%1%2: %3 rows, %4 expected")
                     .arg(resource, kind.isEmpty() ? QString() : QStringLiteral(" of kind ") + kind)
                     .arg(rows)
                     .arg(expected));
  };
  count(kWojewodztwa, 16);
  count(kPowiaty, 380);
  // The kinds below add up to this total: 2478 + 628 + 628 + 18 + 19 = 3771.
  count(kGminyGus, 3771);
  count(kGminyGus, 2478, QStringLiteral("123"));
  count(kGminyGus, 628, QStringLiteral("4"));
  count(kGminyGus, 628, QStringLiteral("5"));
  count(kGminyGus, 18, QStringLiteral("8"));
  count(kGminyGus, 19, QStringLiteral("9"));
  count(kGminyMf, 2478);
  count(kMiejscowosci, 96196);
  count(kUlice, 0);
  faults.Raise();
}

void CheckOfficialCounts(const std::vector<TDictTable>& tables) {
  const std::pair<QString, std::size_t> expected[] = {
      {kPowiaty, 380}, {kGminyGus, 3771}, {kGminyMf, 2478}, {kMiejscowosci, 102940}, {kUlice, 266991}};
  TFaults faults(QStringLiteral("the official register of 2017"));
  for (const auto& [resource, count] : expected) {
    const TDictTable* t = Find(tables, resource);
    const std::size_t rows = t ? t->Rows.size() : 0;
    if (rows != count) faults.Add(QStringLiteral("%1: %2 rows, %3 expected").arg(resource).arg(rows).arg(count));
  }
  faults.Raise();
}

// Goes from voivodeships to counties, communes, localities and streets, because each level is
// compared with the maps filled by earlier ones.
void CheckRegisterLinks(const std::vector<TDictTable>& tables) {
  TFaults faults(QStringLiteral("register links"));
  QHash<QString, QString> woj, pow, gmi;
  if (const TDictTable* t = Find(tables, kWojewodztwa))
    for (const QStringList& r : t->Rows) woj.insert(r[0], r[1]);
  if (const TDictTable* t = Find(tables, kPowiaty)) {
    for (const QStringList& r : t->Rows) {
      pow.insert(r[1], r[2]);
      if (r[1].size() != 4) faults.Add(QStringLiteral("county code %1").arg(r[1]));
      if (woj.value(r[1].left(2)) != r[0]) faults.Add(QStringLiteral("county %1: voivodeship %2").arg(r[1], r[0]));
    }
  }
  for (const QString& resource : {kGminyGus, kGminyMf}) {
    const TDictTable* t = Find(tables, resource);
    if (!t) continue;
    for (const QStringList& r : t->Rows) {
      const QString& code = r[2];
      if (code.size() != 7) faults.Add(QStringLiteral("%1: commune code %2").arg(resource, code));
      if (woj.value(code.left(2)) != r[0] || pow.value(code.left(4)) != r[1])
        faults.Add(QStringLiteral("%1 %2: voivodeship %3, county %4").arg(resource, code, r[0], r[1]));
      // Localities and streets carry codes of the statistical office's table, which has kinds the
      // Ministry's may lack, so only that table fills the map.
      if (resource == kGminyGus) gmi.insert(code, r[3]);
    }
  }
  QHash<QString, const QStringList*> loc;
  if (const TDictTable* t = Find(tables, kMiejscowosci)) {
    for (const QStringList& r : t->Rows) {
      if (loc.contains(r[2])) faults.Add(QStringLiteral("locality %1 twice").arg(r[2]));
      loc.insert(r[2], &r);
    }
    // Starts after all localities are in `loc`, so a parent may stand later in the table than its
    // child.
    for (const QStringList& r : t->Rows) {
      const QString& code = r[5];
      if (!gmi.contains(code) || gmi.value(code) != r[6] || woj.value(code.left(2)) != r[0] ||
          pow.value(code.left(4)) != r[1])
        faults.Add(QStringLiteral("locality %1: commune %2 %3").arg(r[2], code, r[6]));
      if (!loc.contains(r[3])) {
        faults.Add(QStringLiteral("locality %1: no parent %2").arg(r[2], r[3]));
        continue;
      }
      // The chain of parents ends at an independent locality of the same
      // commune (of the same county for a district of the capital or a
      // delegation, whose parent may be the city).
      const QStringList* top = &r;
      // A top locality names itself as parent, SYMPOD equal to SYM. Eight steps bound the climb,
      // so a loop such as A to B to A ends and is reported by the test below, as is a parent that
      // is missing higher up.
      for (int step = 0; top && (*top)[3] != (*top)[2] && step < 8; ++step) top = loc.value((*top)[3]);
      const bool cityPart = code.endsWith(u'8') || code.endsWith(u'9');
      // For code "1465028" a top with code "1465011" is enough, as both start with "1465"; for a
      // code ending in a digit other than 8 or 9 all seven digits must agree.
      if (!top || (*top)[3] != (*top)[2] || (cityPart ? (*top)[5].left(4) != code.left(4) : (*top)[5] != code))
        faults.Add(QStringLiteral("locality %1: its parents do not end at a locality of commune %2").arg(r[2], code));
    }
  }
  if (const TDictTable* t = Find(tables, kUlice)) {
    for (const QStringList& r : t->Rows) {
      const QStringList* l = loc.value(r[1]);
      if (!gmi.contains(r[0])) faults.Add(QStringLiteral("street %1: commune %2").arg(r[5], r[0]));
      if (!l) {
        faults.Add(QStringLiteral("street %1: no locality %2").arg(r[5], r[1]));
        continue;
      }
      if ((*l)[4] != r[2] || (*l)[3] != r[6] || (*l)[5] != r[0])
        faults.Add(QStringLiteral("street %1 %2: locality %3 %4, parent %5").arg(r[5], r[4], r[1], r[2], r[6]));
    }
  }
  faults.Raise();
}

}  // namespace gen_dict
