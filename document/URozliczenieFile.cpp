/*
 * Converts settlement text to file bytes and back, and opens a settlement from disk with the
 * checks the user sees. Saving passes the text through EncodeRozliczenieFile into a QSaveFile.
 * Opening takes the file's bytes through RozliczenieTextFromBytes, which decodes or unpacks them,
 * then parses the text once and hands the tree to TRozliczenie::Recreate. The encoder and decoder
 * share nothing but the code-page converter, from which each builds its own lookup table on first
 * use. The byte and text functions only return results; LoadRozliczenieFileText and
 * OpenRozliczenie turn those into message boxes.
 */
#include "document/URozliczenieFile.h"

#include "document/TRXmlNode.h"
#include "platform/CodePage.h"
#include "platform/TextFormat.h"
#include "vosk2lib/MessageDigest_5.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <vector>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// "jan.koltar2017" is returned unchanged, while "jan.xml" becomes "jan.xml.Koltar2017": another
// extension is kept, not replaced.
QString AddExtToFileName(const QString& FileName) {
  const QString ext = u'.' + QString::fromLatin1(kRozliczenieExt);
  return FileName.endsWith(ext, Qt::CaseInsensitive) ? FileName : FileName + ext;
}

namespace {

// ROKROZLICZENIA of a parsed settlement root (empty for another root).
QString RokOfRoot(const TRXmlNode* Root) {
  return Root && Root->Name() == u"ROZLICZENIE" ? Root->Attribute(QStringLiteral("ROKROZLICZENIA")) : QString();
}

// The suffix is what follows the last dot, so "a.b.Koltar2017" passes. The year is compared as
// text, and an empty one passes because such a settlement states no year to contradict.
bool FileRokOk(const QString& FileName, const QString& Rok, int RokPodatkowy) {
  const QString ext = u'.' + QFileInfo(FileName).suffix();
  if (ext.toUpper() != (u'.' + QString::fromLatin1(kRozliczenieExt)).toUpper()) return false;
  return Rok.isEmpty() || Rok == QString::number(RokPodatkowy);
}

// The year in the text wins over the file name. With no usable year there, "x.Koltar2016" gives
// 2016 and "x.xml" gives 0, which callers must read as unknown.
int ImportedRok(const QString& FileName, const QString& Rok) {
  int rok = 0;
  if (TryStrToInt(Rok, rok)) return rok;
  static const QRegularExpression year(QStringLiteral("(\\d{4})$"));
  const QRegularExpressionMatch m = year.match(QFileInfo(FileName).suffix());
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace

// For callers that hold only the text. OpenRozliczenie already has the parsed root and calls
// FileRokOk directly, which saves a second reading of the text.
bool CheckRozliczenieFileRok(const QString& FileName, const QString& Text, int RokPodatkowy) {
  return FileRokOk(FileName, GetRozliczenieRok(Text), RokPodatkowy);
}

int GetImportedRozliczenieRok(const QString& FileName, const QString& Text) {
  return ImportedRok(FileName, GetRozliczenieRok(Text));
}

namespace {

// The windows-1250 byte of each character above ASCII that has one and
// reads back as that character; 0 for the others.
const std::array<unsigned char, 0x10000>& Cp1250Bytes() {
  // Built once, on the first call, and read-only afterwards. The index is a UTF-16 unit, so a
  // lookup needs no range check. Zero can mean "no byte" because only values from 0x80 up are ever
  // stored.
  static const std::array<unsigned char, 0x10000> table = [] {
    std::array<unsigned char, 0x10000> t{};
    for (int b = 0x80; b <= 0xFF; ++b) {
      const QString u = Cp1250ToUnicode(QByteArray(1, char(b)));
      // Characters below 0x80 are left out because the encoder writes them itself and never looks
      // them up here.
      if (u.size() != 1 || u[0].unicode() < 0x80) continue;
      // The trip back guards against bytes that convert one way only: a character gets a byte only
      // if a saved file will read back as the same text.
      const QByteArray back = UnicodeToCp1250(u);
      if (back.size() == 1 && static_cast<unsigned char>(back[0]) == b) t[u[0].unicode()] = static_cast<unsigned char>(b);
    }
    return t;
  }();
  return table;
}

// The text with every line break (CR LF, CR or LF) as CR LF and ending with
// one.
QString WithCrLf(const QString& Text) {
  QString body;
  body.reserve(Text.size() + 2);
  const QChar* d = Text.constData();
  const qsizetype n = Text.size();
  // run is the start of the stretch not yet copied. For "a\r\nb" the break at 1 appends "a" and CR
  // LF, skips the LF at 2 and sets run to 3, so "b" is copied after the loop.
  qsizetype run = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = d[i].unicode();
    if (c != u'\r' && c != u'\n') continue;
    body.append(d + run, i - run);
    body.append(u"\r\n");
    if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n') ++i;
    run = i + 1;
  }
  body.append(d + run, n - run);
  if (!Text.endsWith(u'\n') && !Text.endsWith(u'\r')) body.append(u"\r\n");
  return body;
}

}  // namespace

QByteArray EncodeRozliczenieFile(const QString& Text) {
  // Every line break becomes CR LF and the text ends with one; each
  // character above ASCII must have its own windows-1250 byte that reads
  // back as that character, else the whole file is UTF-8. One pass writes
  // the bytes (at most two per character: a lone CR or LF grows to CR LF).
  const std::array<unsigned char, 0x10000>& bytes = Cp1250Bytes();
  const char16_t* d = reinterpret_cast<const char16_t*>(Text.constData());
  const qsizetype n = Text.size();
  // The worst case is a text of nothing but line feeds, which doubles to 2n bytes; the extra two
  // hold the closing CR LF, needed even when n is 0.
  QByteArray out(2 * n + 2, Qt::Uninitialized);
  char* o = out.data();
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi16(u'\r');
  const __m128i lf = _mm_set1_epi16(u'\n');
  // Any bit of this mask set in a UTF-16 unit means a value of 0x80 or more, that is, not ASCII.
  const __m128i high = _mm_set1_epi16(short(0xFF80));
#endif
  for (qsizetype i = 0; i < n;) {
#if defined(__SSE2__)
    // Sixteen characters at a time while they are ASCII other than CR and
    // LF: each is its own byte. The output never runs ahead of twice the
    // input, so the sixteen bytes stored have room.
    if (i + 16 <= n) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + 8));
      const __m128i breaks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(a, cr), _mm_cmpeq_epi16(a, lf)),
                                          _mm_or_si128(_mm_cmpeq_epi16(b, cr), _mm_cmpeq_epi16(b, lf)));
      // ORing both halves first lets one comparison test all sixteen characters, since a high bit
      // in either survives the OR.
      const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(a, b), high), _mm_setzero_si128());
      // The mask is full only if every lane is ASCII in both halves and neither half has a CR or
      // LF there. One exception sends the whole block to the loop below.
      if (_mm_movemask_epi8(_mm_andnot_si128(breaks, ascii)) == 0xFFFF) {
        // Packing saturates at 255, but every value here is under 0x80, so it simply drops the
        // zero high bytes.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(a, b));
        o += 16;
        i += 16;
        continue;
      }
    }
#endif
    // The next sixteen characters (or the rest) one by one.
    for (const qsizetype stop = std::min(n, i + 16); i < stop; ++i) {
      const char16_t c = d[i];
      if (c < 0x80) {
        if (c == u'\r') {
          *o++ = '\r';
          *o++ = '\n';
          // The LF of a pair is skipped so that the pair gives one break. This may carry i one
          // past stop when the pair straddles the block; the outer loop continues from i, so
          // nothing is written twice.
          if (i + 1 < n && d[i + 1] == u'\n') ++i;
        } else if (c == u'\n') {
          *o++ = '\r';
          *o++ = '\n';
        } else {
          *o++ = char(c);
        }
        continue;
      }
      const unsigned char b = bytes[c];
      // One character without a byte discards everything written so far and encodes the text again
      // from the start, because a file cannot mix the two encodings. Halves of surrogate pairs end
      // up here too.
      if (b == 0) return QByteArray("\xEF\xBB\xBF") + WithCrLf(Text).toUtf8();
      *o++ = char(b);
    }
  }
  // An empty text has no last character to look at and becomes a single CR LF.
  if (n == 0 || (d[n - 1] != u'\n' && d[n - 1] != u'\r')) {
    *o++ = '\r';
    *o++ = '\n';
  }
  // The buffer was allocated uninitialized for the worst case, so the unused tail must be cut off.
  out.truncate(o - out.constData());
  return out;
}

namespace {

// The character of each windows-1250 byte, as the code-page unit reads the
// byte alone; empty when some byte does not read as exactly one character.
const std::optional<std::array<char16_t, 256>>& Cp1250Chars() {
  // Unlike the encoder's table this one covers all 256 bytes, so mixed blocks can be decoded
  // without testing for ASCII.
  static const std::optional<std::array<char16_t, 256>> table = []() -> std::optional<std::array<char16_t, 256>> {
    std::array<char16_t, 256> t{};
    for (int b = 0; b <= 0xFF; ++b) {
      const QString u = Cp1250ToUnicode(QByteArray(1, char(b)));
      if (u.size() != 1) return std::nullopt;
      t[size_t(b)] = u[0].unicode();
    }
    return t;
  }();
  return table;
}

// The windows-1250 text of the bytes, a byte at a time as the code-page unit
// reads it; runs of ASCII are widened sixteen bytes at a time.
QString DecodeCp1250Bytes(const QByteArray& Bytes) {
  const std::optional<std::array<char16_t, 256>>& table = Cp1250Chars();
  // Without a one-to-one table the output length is not known in advance, so the converter handles
  // the whole array.
  if (!table) return Cp1250ToUnicode(Bytes);
  const qsizetype n = Bytes.size();
  // Each byte gives exactly one character, so the length is final and input and output share the
  // index i.
  QString out(n, Qt::Uninitialized);
  const auto* in = reinterpret_cast<const unsigned char*>(Bytes.constData());
  auto* o = reinterpret_cast<char16_t*>(out.data());
  qsizetype i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  while (i + 16 <= n) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    // The mask collects the top bit of each byte; zero means all sixteen are below 0x80.
    if (_mm_movemask_epi8(x) == 0) {
      // Interleaving with zero bytes widens each byte to a UTF-16 unit: 0x41 becomes 0x0041. The
      // low half gives the first eight characters, the high half the next eight.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), _mm_unpacklo_epi8(x, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i + 8), _mm_unpackhi_epi8(x, zero));
      i += 16;
      continue;
    }
    // A block with any higher byte goes through the table as a whole, after which the fast path is
    // tried again.
    for (const qsizetype end = i + 16; i < end; ++i) o[i] = (*table)[in[i]];
  }
#endif
  // Handles the last bytes, fewer than sixteen, or the whole input where SSE2 is not available.
  for (; i < n; ++i) o[i] = (*table)[in[i]];
  return out;
}

}  // namespace

QString DecodeRozliczenieFile(const QByteArray& Bytes) {
  // EncodeRozliczenieFile writes this mark when it falls back to UTF-8, so its files return
  // through this branch. The mark itself is cut off and does not become part of the text.
  if (Bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(Bytes.mid(3));
  if (Bytes.startsWith("\xFF\xFE")) {
    QStringDecoder d(QStringDecoder::Utf16LE);
    return d(Bytes.mid(2));
  }
  if (Bytes.startsWith("\xFE\xFF")) {
    QStringDecoder d(QStringDecoder::Utf16BE);
    return d(Bytes.mid(2));
  }
  return DecodeCp1250Bytes(Bytes);
}

bool SaveRozliczenieFile(const QString& FileName, const QString& Text, QString* Error) {
  QSaveFile file(FileName);
  if (!file.open(QIODevice::WriteOnly)) {
    if (Error) *Error = file.errorString();
    return false;
  }
  const QByteArray bytes = EncodeRozliczenieFile(Text);
  // A short write skips commit, so a truncated file never replaces the old one. The error text is
  // taken before cancelWriting.
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    if (Error) *Error = file.errorString();
    file.cancelWriting();
    return false;
  }
  return true;
}

TLoadTextResult RozliczenieTextFromBytes(const QByteArray& Bytes, QString& Text) {
  // Only the bytes up to the first '>' decide between ordinary and packed. With no '>' the tag is
  // empty and the bytes are decoded as ordinary text.
  const qsizetype close = Bytes.indexOf('>');
  const QByteArray startTag = close < 0 ? QByteArray() : Bytes.left(close + 1);
  const QString tag = Cp1250ToUnicode(startTag);
  if (!tag.toUpper().contains(u"ZIP=\"TRUE\"")) {
    Text = DecodeRozliczenieFile(Bytes);
    return TLoadTextResult::Ok;
  }
  QString attrs = tag;
  const qsizetype rootAt = attrs.indexOf(u"<ROZLICZENIE", 0, Qt::CaseInsensitive);
  // 12 is the length of "<ROZLICZENIE"; with it and the '>' gone, only the attributes remain.
  if (rootAt >= 0) attrs.remove(rootAt, 12);
  const qsizetype gt = attrs.indexOf(u'>');
  if (gt >= 0) attrs.remove(gt, 1);
  attrs = attrs.trimmed();
  QString crc;
  bool hasCrc = false;
  // Splitting at a quote followed by a space keeps spaces inside values intact: ZIP="TRUE"
  // CRC="ab12" gives two pieces, and removing the quotes leaves CRC=ab12 in the second.
  for (QString line : attrs.split(QStringLiteral("\" "))) {
    line.remove(u'"');
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    if (line.left(eq).trimmed().compare(u"CRC", Qt::CaseInsensitive) == 0) {
      crc = line.mid(eq + 1).trimmed();
      hasCrc = true;
    }
  }
  const QByteArray payload = Bytes.mid(close + 1);
  // A tag without CRC is not checked, but an empty CRC counts as present and cannot match. The
  // digest covers the packed bytes, everything after '>', so it is compared before inflating.
  if (hasCrc) {
    TMD5 md5;
    md5.Update(payload.constData(), size_t(payload.size()));
    if (md5.AsString().toUpper() != crc.toUpper()) return TLoadTextResult::DigestMismatch;
  }
  QByteArray inflated;
  // The limit bounds the memory that a small stream can expand to. Every result but Ok is reported
  // as Corrupt, and Text stays untouched, as it does on a digest mismatch.
  if (ZLibInflate(payload, inflated, kMaxRozliczenieBytes) != TZLibResult::Ok) return TLoadTextResult::Corrupt;
  Text = DecodeCp1250Bytes(inflated);
  return TLoadTextResult::Ok;
}

namespace {

// One message serves files that cannot be read, are too large, do not unpack or do not parse.
const QString kStructureError = QStringLiteral("Błąd podczas odczytu danych.\r\nStruktura pliku jest nieprawidłowa.");
const QString kPackedDigest = QStringLiteral(
    "Uwaga: suma kontrola pliku nie zgadza się.\r\nPlik mógł zostać uszkodzony lub modyfikowany ręcznie.");

}  // namespace

int LiczbaFormularzyRozliczenia(const TRXmlNode& pRoot) {
  static const QString kFormul = QStringLiteral("FORMUL");
  // Without recursion: a deep file does not deepen the stack.
  int count = 0;
  std::vector<const TRXmlNode*> todo{&pRoot};
  // The cap is tested between nodes, so one node's children are always counted to the end and the
  // result may pass the cap by more than one. Use it only to compare with the cap, not as a total.
  // pRoot itself is not counted.
  while (!todo.empty() && count <= kMaxRozliczenieFormuls) {
    const TRXmlNode* n = todo.back();
    todo.pop_back();
    for (const auto& c : n->Children()) {
      if (c->Name() == kFormul) ++count;
      // The stack borrows pointers from the tree, which must not change during the walk.
      todo.push_back(c.get());
    }
  }
  return count;
}

QString KomunikatZbytWieluFormularzy() {
  return QStringLiteral("B\u0142\u0105d podczas odczytu danych.\r\nPlik zawiera wi\u0119cej ni\u017c %1 formularzy i "
                        "za\u0142\u0105cznik\u00f3w - tylu program nie otwiera.")
      .arg(kMaxRozliczenieFormuls);
}

bool LoadRozliczenieFileText(const QString& FileName, QString& Text, IDocumentServices& Services) {
  QFile file(FileName);
  const QString close = QStringLiteral("Zamknij");
  // The size is checked before reading, so the 64 MiB limit also applies to ordinary files and to
  // the packed bytes themselves.
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxRozliczenieBytes) {
    Services.ShowMessage(Services.ApplicationName(), kStructureError, TMessageIcon::Error, {close});
    return false;
  }
  const QByteArray bytes = file.readAll();
  switch (RozliczenieTextFromBytes(bytes, Text)) {
    case TLoadTextResult::Ok:
      return true;
    case TLoadTextResult::DigestMismatch:
      // A packed file that fails its digest is refused outright; the question whether to continue
      // is asked only in OpenRozliczenie, for the digest found by parsing.
      Services.ShowMessage(Services.ApplicationName(), kPackedDigest, TMessageIcon::Error, {close});
      return false;
    case TLoadTextResult::Corrupt:
      break;
  }
  Services.ShowMessage(Services.ApplicationName(), kStructureError, TMessageIcon::Error, {close});
  return false;
}

std::unique_ptr<TRozliczenie> OpenRozliczenie(const QString& FileName, bool Import,
                                              std::shared_ptr<IDocumentServices> Services) {
  if (!Services) Services = DefaultDocumentServices();
  IDocumentServices& s = *Services;
  const QString title = s.ApplicationName();
  const QString close = QStringLiteral("Zamknij");
  if (!QFileInfo::exists(FileName)) {
    s.ShowMessage(title, QStringLiteral("Nie odnaleziono pliku."), TMessageIcon::Warning, {close});
    return nullptr;
  }
  QString text;
  if (!LoadRozliczenieFileText(FileName, text, s)) return nullptr;
  // The text is parsed once: the structure, the digest, the year and the
  // settlement itself are all read from that one tree.
  TParsedRozliczenie parsed = ParseRozliczenieText(text);
  // Only the tree is moved out; parsed.DigestHolds is still read below.
  std::unique_ptr<TRXmlNode> root = std::move(parsed.Root);
  if (!root) {
    s.ShowMessage(title, kStructureError, TMessageIcon::Error, {close});
    return nullptr;
  }
  if (!RozliczenieWGranicachFormularzy(*root)) {
    s.ShowMessage(title, KomunikatZbytWieluFormularzy(), TMessageIcon::Error, {close});
    return nullptr;
  }
  if (!parsed.DigestHolds) {
    const QString answer = s.ShowMessage(title, kPackedDigest + u"\r\n\r\nCzy kontynuować?", TMessageIcon::Warning,
                                         {QStringLiteral("Tak"), QStringLiteral("Nie")});
    // Only "Tak" goes on; any other answer stops the opening.
    if (answer != u"Tak") return nullptr;
  }
  const int rok = s.CalcModule().GetRokPodatkowy();
  // Read before the root is moved into Recreate, since the import step below still needs the year.
  const QString rokTekstu = RokOfRoot(root.get());
  // With tax year 2017, a file stating 2016 is refused here but gets through as an import.
  if (!Import && !FileRokOk(FileName, rokTekstu, rok)) {
    QString m = QStringLiteral("Zeznawik PIT %rok% służy do otwierania plików z rozszerzeniem \".%ext%\".");
    m.replace(QStringLiteral("%ext%"), QString::fromLatin1(kRozliczenieExt));
    m.replace(QStringLiteral("%rok%"), QString::number(rok));
    s.ShowMessage(title, m, TMessageIcon::Error, {close});
    return nullptr;
  }
  // Recreate takes the unsaved-changes baseline of what it read.
  std::unique_ptr<TRozliczenie> r = TRozliczenie::Recreate(text, std::move(root), Import, nullptr, Services);
  // Receives the year of the source file, not the program's tax year; 0 when neither text nor
  // extension gives one.
  if (Import) r->AfterImport(ImportedRok(FileName, rokTekstu));
  return r;
}
