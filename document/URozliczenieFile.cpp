#include "document/URozliczenieFile.h"

#include "platform/CodePage.h"
#include "platform/TextFormat.h"
#include "vosk2lib/MessageDigest_5.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

QString AddExtToFileName(const QString& FileName) {
  const QString ext = u'.' + QString::fromLatin1(kRozliczenieExt);
  return FileName.endsWith(ext, Qt::CaseInsensitive) ? FileName : FileName + ext;
}

bool CheckRozliczenieFileRok(const QString& FileName, const QString& Text, int RokPodatkowy) {
  const QString ext = u'.' + QFileInfo(FileName).suffix();
  if (ext.toUpper() != (u'.' + QString::fromLatin1(kRozliczenieExt)).toUpper()) return false;
  const QString rok = GetRozliczenieRok(Text);
  return rok.isEmpty() || rok == QString::number(RokPodatkowy);
}

int GetImportedRozliczenieRok(const QString& FileName, const QString& Text) {
  int rok = 0;
  if (TryStrToInt(GetRozliczenieRok(Text), rok)) return rok;
  static const QRegularExpression year(QStringLiteral("(\\d{4})$"));
  const QRegularExpressionMatch m = year.match(QFileInfo(FileName).suffix());
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QByteArray EncodeRozliczenieFile(const QString& Text) {
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  QString body;
  for (const QString& line : Text.split(breaks)) body += line + u"\r\n";
  if (Text.endsWith(u'\n') || Text.endsWith(u'\r')) body.chop(2);
  const QByteArray ansi = UnicodeToCp1250(body);
  if (Cp1250ToUnicode(ansi) == body) return ansi;
  return QByteArray("\xEF\xBB\xBF") + body.toUtf8();
}

QString DecodeRozliczenieFile(const QByteArray& Bytes) {
  if (Bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(Bytes.mid(3));
  if (Bytes.startsWith("\xFF\xFE")) {
    QStringDecoder d(QStringDecoder::Utf16LE);
    return d(Bytes.mid(2));
  }
  if (Bytes.startsWith("\xFE\xFF")) {
    QStringDecoder d(QStringDecoder::Utf16BE);
    return d(Bytes.mid(2));
  }
  return Cp1250ToUnicode(Bytes);
}

bool SaveRozliczenieFile(const QString& FileName, const QString& Text, QString* Error) {
  QSaveFile file(FileName);
  if (!file.open(QIODevice::WriteOnly)) {
    if (Error) *Error = file.errorString();
    return false;
  }
  const QByteArray bytes = EncodeRozliczenieFile(Text);
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    if (Error) *Error = file.errorString();
    file.cancelWriting();
    return false;
  }
  return true;
}

TLoadTextResult RozliczenieTextFromBytes(const QByteArray& Bytes, QString& Text) {
  const qsizetype close = Bytes.indexOf('>');
  const QByteArray startTag = close < 0 ? QByteArray() : Bytes.left(close + 1);
  const QString tag = Cp1250ToUnicode(startTag);
  if (!tag.toUpper().contains(u"ZIP=\"TRUE\"")) {
    Text = DecodeRozliczenieFile(Bytes);
    return TLoadTextResult::Ok;
  }
  QString attrs = tag;
  const qsizetype rootAt = attrs.indexOf(u"<ROZLICZENIE", 0, Qt::CaseInsensitive);
  if (rootAt >= 0) attrs.remove(rootAt, 12);
  const qsizetype gt = attrs.indexOf(u'>');
  if (gt >= 0) attrs.remove(gt, 1);
  attrs = attrs.trimmed();
  QString crc;
  bool hasCrc = false;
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
  if (hasCrc) {
    TMD5 md5;
    md5.Update(payload.constData(), size_t(payload.size()));
    if (md5.AsString().toUpper() != crc.toUpper()) return TLoadTextResult::DigestMismatch;
  }
  QByteArray inflated;
  if (ZLibInflate(payload, inflated, kMaxRozliczenieBytes) != TZLibResult::Ok) return TLoadTextResult::Corrupt;
  Text = Cp1250ToUnicode(inflated);
  return TLoadTextResult::Ok;
}

namespace {

const QString kStructureError = QStringLiteral("Błąd podczas odczytu danych.\r\nStruktura pliku jest nieprawidłowa.");
const QString kPackedDigest = QStringLiteral(
    "Uwaga: suma kontrola pliku nie zgadza się.\r\nPlik mógł zostać uszkodzony lub modyfikowany ręcznie.");

}  // namespace

bool LoadRozliczenieFileText(const QString& FileName, QString& Text, IDocumentServices& Services) {
  QFile file(FileName);
  const QString close = QStringLiteral("Zamknij");
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxRozliczenieBytes) {
    Services.ShowMessage(Services.ApplicationName(), kStructureError, TMessageIcon::Error, {close});
    return false;
  }
  const QByteArray bytes = file.readAll();
  switch (RozliczenieTextFromBytes(bytes, Text)) {
    case TLoadTextResult::Ok:
      return true;
    case TLoadTextResult::DigestMismatch:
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
  if (!IsValidXMLText(text)) {
    s.ShowMessage(title, kStructureError, TMessageIcon::Error, {close});
    return nullptr;
  }
  if (!CheckRozliczenieCRC(text)) {
    const QString answer = s.ShowMessage(title, kPackedDigest + u"\r\n\r\nCzy kontynuować?", TMessageIcon::Warning,
                                         {QStringLiteral("Tak"), QStringLiteral("Nie")});
    if (answer != u"Tak") return nullptr;
  }
  const int rok = s.CalcModule().GetRokPodatkowy();
  if (!Import && !CheckRozliczenieFileRok(FileName, text, rok)) {
    QString m = QStringLiteral("Zeznawik PIT %rok% służy do otwierania plików z rozszerzeniem \".%ext%\".");
    m.replace(QStringLiteral("%ext%"), QString::fromLatin1(kRozliczenieExt));
    m.replace(QStringLiteral("%rok%"), QString::number(rok));
    s.ShowMessage(title, m, TMessageIcon::Error, {close});
    return nullptr;
  }
  // Recreate takes the unsaved-changes baseline of what it read.
  std::unique_ptr<TRozliczenie> r = TRozliczenie::Recreate(text, Import, nullptr, Services);
  if (Import) r->AfterImport(GetImportedRozliczenieRok(FileName, text));
  return r;
}
